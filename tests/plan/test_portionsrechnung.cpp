// The portion window's arithmetic: which rows a food shows and what each way of choosing gives.
#include "core/Global.h"
#include "core/Zustand.h"
#include "plan/Portionsrechnung.h"

#include <gtest/gtest.h>

using namespace kestrum;

namespace {

// Each test starts from reset globals, with the two row labels and the two portion names that the
// rows are built from. It resets again afterwards, so these entries never reach the next test.
class Portionsrechnung : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Sprachtexte[157] = "Standard portion";
        Sprachtexte[158] = "Further amount";
        Portionsnamen[5] = "slice";
        Portionsnamen[7] = "cup";
    }
    void TearDown() override { ResetGlobalState(); }
};

// A ready-made row with an unpadded weight text, so the choice cases do not depend on the column
// formatting.
Portionszeile Scheibe(long long g = 150) { return {"slice", std::to_string(g), g}; }  // as the grid shows it

}  // namespace

TEST_F(Portionsrechnung, RowsOfAFood) {
    lebensmittel_typ lm;
    lm.portion[1] = 150;
    lm.portionsname[1] = 5;
    lm.portion[2] = 0;  // unused
    lm.portionsname[2] = 7;
    // Portion 2 weighs 0, so only the slice gets a row. Nothing after it is shown: no further
    // amount and no empty spacer row.
    auto z = Portionszeilen(lm);
    // No standard portion: row 1 stays empty, the slice is row 2, nothing follows.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_FALSE(z[0].hatGewicht());
    EXPECT_EQ(z[1].name, "slice");
    EXPECT_EQ(z[1].gewicht, " 150");  // at least width + 1 characters
    EXPECT_EQ(z[1].gramm, 150);

    // 62.5 g appears as 63 in both the text and the grams, so this half is rounded up.
    lm.normalportion = 62.5f;
    lm.portion[2] = 240;
    lm.portion[3] = 30;
    // Portion 3 is skipped for lacking a name number. The 8 g cup therefore moves up to index 3,
    // and the spacer and further amount follow at 4 and 5.
    lm.portionsname[3] = 0;  // no name number: not shown
    lm.portion[4] = 8;
    lm.portionsname[4] = 7;
    lm.zusatzmenge = 12;
    z = Portionszeilen(lm);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0].name, "Standard portion");
    EXPECT_EQ(z[0].gewicht, "  63");  // width 3, no decimals
    EXPECT_EQ(z[0].gramm, 63);
    EXPECT_EQ(z[2].name, "cup");
    EXPECT_EQ(z[2].gramm, 240);
    EXPECT_EQ(z[3].gewicht, "   8");
    EXPECT_FALSE(z[4].hatGewicht());  // the empty row before the further amount
    EXPECT_EQ(z[5].name, "Further amount");
    EXPECT_EQ(z[5].gramm, 12);

    // More digits than the column holds: shown in exponent form, still 1500 g when chosen.
    lm.normalportion = 1500;
    // Only the display changes for an oversized standard portion. The grams stay exact, and OK
    // with nothing typed takes the row's grams.
    z = Portionszeilen(lm);
    EXPECT_EQ(z[0].gramm, 1500);
    EXPECT_EQ(WaehleOk(&z[0], "").menge, 1500);
    EXPECT_EQ(z[5].gewicht, "   12");  // width 4
}

// Ties go to the even neighbour: 45/30 = 1.5 gives 2, 75/30 = 2.5 gives 2, 15/30 = 0.5 gives 0.
// Other quotients round to the nearest whole number: 450/7 ≈ 64.3 gives 64.
TEST_F(Portionsrechnung, HalvesRoundToEven) {
    const struct { long long menge; int teiler; int ergebnis; } faelle[] = {
        {450, 7, 64}, {45, 30, 2}, {75, 30, 2}, {105, 30, 4}, {14, 7, 2}, {3, 7, 0}, {4, 7, 1},
        {0, 30, 0}, {65535, 7, 9362}, {15, 30, 0}, {16, 30, 1},
    };
    for (const auto& f : faelle) EXPECT_EQ(TeileGerundet(f.menge, f.teiler), f.ergebnis) << f.menge << "/" << f.teiler;
}

// Four outcomes: chosen with an amount, stay open, rejected, or close. A typed whole number from 1
// to 65535 replaces the row's grams. The "n name" text appears only when a daily choice uses the
// row's own weight.
TEST_F(Portionsrechnung, Choices) {
    using A = Portionsergebnis::Art;
    const Portionszeile slice = Scheibe();
    const Portionszeile cup{"cup", "15", 15};
    const Portionszeile gross{"slice", "8000", 8000};
    const Portionszeile leer{};
    const Portionszeile klein{"teaspoon", "  3", 3};
    struct Fall {
        const char* was;
        Portionsergebnis e;
        A art;
        int menge;
        std::string text;
    };
    // Each result is computed here while the array is built; the loop below only compares. The
    // factor multiplies the row or typed grams, then divides weekly by 7 and monthly by 30. For
    // example, 3 × 150 = 450 weekly gives 64.
    const Fall faelle[] = {
        {"OK on a row", WaehleOk(&slice, ""), A::Gewaehlt, 150, "1 slice"},
        {"OK with an amount typed", WaehleOk(&slice, " 250 "), A::Gewaehlt, 250, ""},
        {"OK typed on an empty row", WaehleOk(&leer, "90"), A::Gewaehlt, 90, ""},
        {"OK on an empty row", WaehleOk(&leer, ""), A::Bleiben, 0, ""},
        {"OK without a row", WaehleOk(nullptr, ""), A::Bleiben, 0, ""},
        {"OK typed decimal", WaehleOk(&slice, "12.5"), A::Abgelehnt, 0, ""},
        {"OK typed words", WaehleOk(&slice, "abc"), A::Abgelehnt, 0, ""},
        {"OK typed negative", WaehleOk(&slice, "-5"), A::Abgelehnt, 0, ""},
        {"OK typed too large", WaehleOk(&slice, "65536"), A::Abgelehnt, 0, ""},
        {"OK typed largest", WaehleOk(&slice, "65535"), A::Gewaehlt, 65535, ""},
        {"OK typed zero", WaehleOk(&slice, "0"), A::Abgelehnt, 0, ""},
        {"x3 daily", WaehleFaktor(&slice, 3, Zeitraum::Tag, ""), A::Gewaehlt, 450, "3 slice"},
        {"x3 weekly", WaehleFaktor(&slice, 3, Zeitraum::Woche, ""), A::Gewaehlt, 64, ""},
        {"x2 on typed 250", WaehleFaktor(&slice, 2, Zeitraum::Tag, "250"), A::Gewaehlt, 500, "2 slice"},
        {"x3 monthly 45/30", WaehleFaktor(&cup, 3, Zeitraum::Monat, ""), A::Gewaehlt, 2, ""},
        {"x5 monthly 75/30", WaehleFaktor(&cup, 5, Zeitraum::Monat, ""), A::Gewaehlt, 2, ""},
        // The product is checked before it is divided down to a day.
        {"x9 on 8000 monthly", WaehleFaktor(&gross, 9, Zeitraum::Monat, ""), A::Abgelehnt, 0, ""},
        {"x8 on 8000", WaehleFaktor(&gross, 8, Zeitraum::Tag, ""), A::Gewaehlt, 64000, "8 slice"},
        {"x1 weekly rounding to 0", WaehleFaktor(&klein, 1, Zeitraum::Woche, ""), A::Abgelehnt, 0, ""},
        {"x2 weekly just enough", WaehleFaktor(&klein, 2, Zeitraum::Woche, ""), A::Gewaehlt, 1, ""},
        {"weekly on typed 0", WaehleFaktor(&slice, 4, Zeitraum::Woche, "0"), A::Abgelehnt, 0, ""},
        {"factor on typed words", WaehleFaktor(&slice, 2, Zeitraum::Tag, "x"), A::Abgelehnt, 0, ""},
        {"factor on an empty row", WaehleFaktor(&leer, 2, Zeitraum::Tag, "250"), A::Schliessen, 0, ""},
        {"digit on a row", WaehleTaste(&slice, '3'), A::Gewaehlt, 450, "3 slice"},
        {"digit too large", WaehleTaste(&gross, '9'), A::Abgelehnt, 0, ""},
        {"other character", WaehleTaste(&slice, 'x'), A::Schliessen, 0, ""},
        {"zero is no digit here", WaehleTaste(&slice, '0'), A::Schliessen, 0, ""},
        {"digit on an empty row", WaehleTaste(&leer, '3'), A::Bleiben, 0, ""},
    };
    // The trace names the case, so a failing comparison shows which choice went wrong.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.e.art, f.art);
        EXPECT_EQ(f.e.menge, f.menge);
        EXPECT_EQ(f.e.text, f.text);
    }
}

// Group 1–5 and picture 1–6 combine into a single picture number. Group 4, picture 3 becomes 21,
// whose weight 350 matches the table entry. Numbers outside the range, such as 0 and 31, give a
// weight of 0.
TEST_F(Portionsrechnung, PictureWeights) {
    const int erwartet[5][6] = {
        {20, 40, 80, 50, 100, 200}, {50, 100, 200, 50, 100, 200}, {50, 150, 250, 100, 200, 300},
        {50, 200, 350, 50, 100, 200}, {50, 150, 250, 50, 100, 200},
    };
    for (int g = 1; g <= 5; ++g)
        for (int b = 1; b <= 6; ++b) EXPECT_EQ(PortionsbildGewicht(PortionsbildNummer(g, b)), erwartet[g - 1][b - 1]);
    EXPECT_EQ(PortionsbildNummer(4, 3), 21);
    EXPECT_EQ(PortionsbildGewicht(21), 350);
    EXPECT_EQ(PortionsbildGewicht(0), 0);
    EXPECT_EQ(PortionsbildGewicht(31), 0);
}
