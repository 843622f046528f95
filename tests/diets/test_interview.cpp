// The dietary interview without a window: the frequency keys and the columns of a food item,
// the outline file, the plan rows of the transfer, and the delivered food list.
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "diets/Interviewgliederung.h"
#include "platform/Datei.h"
#include "tests/plan/PlanFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrum::test {
namespace {

// "B100001 Apple, raw" padded to 40 columns.
const std::string kApfel = FuelleRechts("B100001 Apple, raw", 39);

class Interviewpunkte : public PlanTest {};

TEST_F(Interviewpunkte, QuarterStepsClimbFromAQuarterToNineThreeQuartersAndStop) {
    Dezimalzeichen = ',';  // the frequency keeps its point whatever the system writes
    Haeufigkeitswahl w = WaehleHaeufigkeit("B100001 Apple, raw", 'v');
    EXPECT_EQ(w.text, kApfel + "0.25");
    EXPECT_TRUE(w.grammFragen);
    std::string text = w.text;
    int schritte = 1;
    for (;;) {
        Haeufigkeitswahl n = WaehleHaeufigkeit(text, 'v');
        if (!n.geaendert) break;
        EXPECT_FALSE(n.grammFragen);
        text = n.text;
        ++schritte;
        ASSERT_LT(schritte, 100);
    }
    EXPECT_EQ(text, kApfel + "9.75");
    EXPECT_EQ(schritte, 39);

    // From 7 a week with 120 g per serving: the grams stay.
    text = kApfel + "7.00   120";
    for (const char* erwartet : {"7.25", "7.50", "7.75"}) {
        text = WaehleHaeufigkeit(text, 'v').text;
        EXPECT_EQ(text, kApfel + erwartet + "   120");
    }
}

TEST_F(Interviewpunkte, FrequencyKeysSetTheColumnsAndDecideWhetherGramsAreAsked) {
    struct Fall {
        std::string text;
        char taste;
        std::string erwartet;
        bool grammFragen;
    } faelle[] = {
        // A digit drops the grams and asks for them again.
        {kApfel + "2.00   150", '3', kApfel + "3.00", true},
        {kApfel + "2.00   150", '0', kApfel + "0.00", false},
        {"B100001 Apple, raw", '7', kApfel + "7.00", true},
        // "0.00" counts as no frequency for the quarter step.
        {kApfel + "0.00", 'v', kApfel + "0.25", true},
        // Only columns 41-44 are the frequency: a name holding "0.00" is stepped on.
        {FuelleRechts("B100001 Apple 0.00 special", 39) + "2.00    50", 'v',
         FuelleRechts("B100001 Apple 0.00 special", 39) + "2.25    50", false},
        // Longer than 40 characters: cut before the frequency.
        {"B100001 " + std::string(40, 'x'), '1', "B100001 " + std::string(32, 'x') + "1.00", true},
        // A heading gets the frequency too; the window does not ask for grams there.
        {"Fruit", '2', FuelleRechts("Fruit", 39) + "2.00", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text + " <- " + f.taste);
        const Haeufigkeitswahl w = WaehleHaeufigkeit(f.text, f.taste);
        EXPECT_TRUE(w.geaendert);
        EXPECT_EQ(w.text, f.erwartet);
        EXPECT_EQ(w.grammFragen, f.grammFragen);
    }
    // Keys that are no frequency, and a frequency column that holds no number, change nothing.
    EXPECT_FALSE(WaehleHaeufigkeit(kApfel, 'x').geaendert);
    EXPECT_FALSE(WaehleHaeufigkeit(kApfel + "ab.c", 'v').geaendert);
}

TEST_F(Interviewpunkte, GramsReplaceThoseOfTheItemAndTheTransferAveragesThemOverTheWeek) {
    const std::string zwei = kApfel + "2.00";
    const std::string mit = MitGramm(zwei, 150);
    EXPECT_EQ(mit, zwei + "   150");
    EXPECT_EQ(MitGramm(mit, 80), zwei + "    80");  // set, never appended a second time
    EXPECT_EQ(MitGramm(kApfel, 80), kApfel);       // no frequency, no grams

    EXPECT_DOUBLE_EQ(Haeufigkeit(mit), 2.0);
    EXPECT_DOUBLE_EQ(GrammProPortion(mit), 150.0);
    EXPECT_DOUBLE_EQ(GrammProPortion(zwei), 0.0);
    EXPECT_EQ(InterviewMenge(150, 2.0), "43");   // 300 / 7 = 42.86
    EXPECT_EQ(InterviewMenge(0, 7.0), "0");       // portion window cancelled
    EXPECT_EQ(InterviewMenge(100, 0.25), "4");    // 3.57
    // Exactly half a gram: the number-to-text helper rounds it away from zero.
    EXPECT_EQ(InterviewMenge(14, 0.25), "1");
}

TEST_F(Interviewpunkte, TheTransferWritesHeadingsAndTheFoodsThatHaveAFrequency) {
    const std::vector<Gliederungspunkt> punkte = {
        {1, "#Sweets"},                                   // opened, nothing answered: left out
        {2, "S400001 Salt"},
        {1, "Fats"},                                      // no food at all
        {1, "#Fruit and bread"},                         // opened: the heading without its mark
        {2, kApfel + "2.00   150"},                      // 43 g a day
        {2, "C200001 Bread, wholemeal"},                 // not asked: left out
        {2, FuelleRechts("Q999999 Unknown", 39) + "7.00   100"},  // not in the table
        {2, "Sub-heading"},
        {3, FuelleRechts("G300001 Milk", 39) + "7.00   200"},     // name from the table
        {1, "Drinks"},
        {2, FuelleRechts("S400001 Salt", 39) + "3.00"},  // frequency without grams: 0 g
    };
    EXPECT_EQ(InterviewPlanzeilen(punkte),
              (std::vector<std::string>{"\t\t", "\t\tFruit and bread", "\t\t", "43\tB100001\tApple, raw",
                                        "200\tG300001\tMilk, whole", "\t\t", "\t\tDrinks", "\t\t",
                                        "0\tS400001\tSalt, iodised"}));
}

TEST_F(Interviewpunkte, ExpandingMarksHeadingsOnly) {
    EXPECT_EQ(Aufgeklappt("Fruit"), "#Fruit");
    EXPECT_EQ(Aufgeklappt("#Fruit"), "#Fruit");
    EXPECT_EQ(Aufgeklappt("B100001 Apple"), "B100001 Apple");
    EXPECT_EQ(Aufgeklappt("F"), "F");
    // New items are cut like the template, so that a long name never reads as a frequency.
    lebensmittel_typ lm;
    lm.code = "B100001";
    lm.name = "Apples, raw, with skin, from the orchard at the end of the lane";
    EXPECT_EQ(NeuerPunkt(lm), "B100001 Apples, raw, with skin, from the");
}

TEST_F(Interviewpunkte, TheNutrientListShowsEnergyInTheDisplayUnitAndTheSelection) {
    const std::vector<std::string> z = Naehrstoffzeilen(LebensmittelTabelle[2], "Per 100 g");
    ASSERT_EQ(z.size(), 8u);  // heading, name, empty line, energy, protein, fat, carbohydrate, sodium
    EXPECT_EQ(z[1], "Bread, wholemeal");
    // Short name in 16 columns, the value in 6.
    EXPECT_EQ(z[3], "Energy" + std::string(10, ' ') + " 239,0 kcal");  // 1000 kJ / 4.184
    EXPECT_EQ(z[4], "Protein" + std::string(9, ' ') + "   9,0 g");
    EXPECT_EQ(z[7], "Sodium" + std::string(10, ' ') + "     - mg");   // missing value
}

// ---------------------------------------------------------------- outline file

TEST(Interviewgliederung, TheOutlineFileReadsBackAsItWasWritten) {
    const std::vector<Gliederungspunkt> punkte = {
        {1, "#Fruit"}, {2, kApfel + "2.00   150"}, {2, "Berries"}, {3, "F000002 Blueberries"}, {1, "Drinks"},
        {2, "N000001 Water"},
    };
    const std::string text = GliederungText(punkte);
    EXPECT_EQ(text.substr(0, 16), "#Fruit\r\n\tB100001");
    EXPECT_NE(text.find("\r\n\t\tF000002 Blueberries\r\nDrinks\r\n"), std::string::npos);
    const Gliederung g = LiesGliederung(text);
    EXPECT_TRUE(g.problem.empty());
    ASSERT_EQ(g.punkte.size(), punkte.size());
    for (size_t i = 0; i < punkte.size(); ++i) {
        EXPECT_EQ(g.punkte[i].ebene, punkte[i].ebene) << i;
        EXPECT_EQ(g.punkte[i].text, punkte[i].text) << i;
    }
    // Bare LF and empty lines are read too; the template is cut to 40 characters, a saved
    // interview is not.
    Gliederung lf = LiesGliederung("Fruit\n\n\t" + kApfel + "2.00   150\n");
    ASSERT_EQ(lf.punkte.size(), 2u);
    EXPECT_EQ(lf.punkte[1].text.size(), 50u);
    SchneideVorlage(lf.punkte);
    EXPECT_EQ(lf.punkte[1].text, kApfel);
}

TEST(Interviewgliederung, AFirstItemThatBeginsWithTheBytesOfAByteOrderMarkKeepsThem) {
    // Read after empty lines the bytes are the item's ("\xEF\xBB\xBF" is "ï»¿" in Windows-1252);
    // written first in the file they must not turn into a mark the next read skips.
    const std::string bytes = "\xEF\xBB\xBF";
    const Gliederung g = LiesGliederung("\r\n\r\n" + bytes + "Fruit\r\n\t" + kApfel + "\r\n");
    ASSERT_EQ(g.punkte.size(), 2u);
    ASSERT_EQ(g.punkte[0].text, bytes + "Fruit");
    std::vector<Gliederungspunkt> punkte = g.punkte;
    for (int runde = 1; runde <= 2; ++runde) {
        const Gliederung wieder = LiesGliederung(GliederungText(punkte));
        ASSERT_EQ(wieder.punkte.size(), 2u) << runde;
        EXPECT_EQ(wieder.punkte[0].text, bytes + "Fruit") << runde;
        EXPECT_EQ(wieder.punkte[1].text, kApfel) << runde;
        EXPECT_TRUE(wieder.problem.empty()) << wieder.problem;
        punkte = wieder.punkte;
    }
    // Any other first item starts the file as before.
    EXPECT_EQ(GliederungText({{1, "Fruit"}}), "Fruit\r\n");
    EXPECT_EQ(GliederungText({{1, "\xEF\xBB" "Fruit"}}), "\xEF\xBB" "Fruit\r\n");
}

TEST(Interviewgliederung, LevelJumpsGoUnderTheDeepestParentAndAreReportedOnce) {
    // The first item at level 2, then a jump from level 1 to level 4.
    const Gliederung g = LiesGliederung("\tFirst\r\nTop\r\n\t\t\tDeep\r\n\t\t\t\tDeeper\r\n\tBack\r\n");
    std::vector<int> ebenen;
    for (const Gliederungspunkt& p : g.punkte) ebenen.push_back(p.ebene);
    EXPECT_EQ(ebenen, (std::vector<int>{1, 1, 2, 3, 2}));
    EXPECT_EQ(g.punkte[2].text, "Deep");
    EXPECT_EQ(g.problem, "line 1: level 2 after the start of the file");
}

// ---------------------------------------------------------------- delivered food list

TEST(GelieferteInterviewvorlage, FoodGroupsOfTheTableWithFoodsThatBothReadersFind) {
    ResetGlobalState();
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    const std::string inhalt = LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/" + Interviewvorlage);
    Gliederung g = LiesGliederung(inhalt);
    EXPECT_TRUE(g.problem.empty()) << g.problem;
    SchneideVorlage(g.punkte);

    int gruppen = 0, lebensmittel = 0;
    for (const Gliederungspunkt& p : g.punkte) {
        SCOPED_TRACE(p.text);
        EXPECT_LE(p.text.size(), Punktbreite);
        if (p.ebene == 1) {
            ++gruppen;
            EXPECT_FALSE(IstLebensmittelpunkt(p.text));
            continue;
        }
        ASSERT_TRUE(IstLebensmittelpunkt(p.text));
        ++lebensmittel;
        const int i = PunktLebensmittel(p.text);
        ASSERT_NE(i, 0);
        EXPECT_EQ(p.text.substr(7, 1), " ");  // code, blank, name
    }
    EXPECT_GE(gruppen, 15);
    EXPECT_GE(lebensmittel, 80);
    EXPECT_LE(lebensmittel, 150);

    // The reader of the food-table import marks a line as a food of the list when its first
    // character sorts below "0": after the leading such characters, a second character below
    // ":" makes the first seven a code. That must hold for the food items exactly.
    for (const std::string& zeile : TeileZeilen(inhalt)) {
        SCOPED_TRACE(zeile);
        const bool kandidat = !zeile.empty() && static_cast<unsigned char>(zeile[0]) < '0';
        std::string rest = zeile;
        while (!rest.empty() && static_cast<unsigned char>(rest[0]) < '0') rest.erase(0, 1);
        const bool code = kandidat && rest.size() >= 2 && static_cast<unsigned char>(rest[1]) < ':';
        const bool food = zeile.find('\t') == 0;
        EXPECT_EQ(code, food);
        if (code) {
            EXPECT_TRUE(CodeGefunden(SucheCode(rest.substr(0, 7))));
        }
    }
}

}  // namespace
}  // namespace kestrum::test
