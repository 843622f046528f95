// What the child window computes without a screen: typed dates, measurement texts, one row
// through the engine, the result panel, the spin edit's rules, the row commands and the printout.
#include "anthro/Kindrechnung.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "tests/platform/Datumsfaelle.h"

#include <gtest/gtest.h>
#include <cmath>

namespace kestrum {
namespace {

struct Kindrechnung : ::testing::Test {
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }
};

TEST_F(Kindrechnung, TypedDatesAreCompletedAndRepaired) {
    struct Fall {
        const char* getippt;
        const char* vervollstaendigt;
    } faelle[] = {
        {"011205", "01.12.05"},     {"1122005", "11.22.005"}, {"10199", "01.01.99"},
        {"01122005", "01.12.2005"}, {"01.12.2005", "01.12.2005"}, {"1234", "1234"},
        {"12a45", "12a45"},         {"", ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(VervollstaendigtesDatum(f.getippt), f.vervollstaendigt) << f.getippt;

    // The seven typed digits become a date only through the repair of the 9-character text.
    EXPECT_EQ(RepariertesDatum("11.22.005"), "01.12.2005");
    EXPECT_EQ(RepariertesDatum("01.12.05"), "01.12.05");
    Zeilenergebnis e = BerechneKindzeile({VervollstaendigtesDatum("1122005"), "10", "80"}, Kalenderdatum{2004, 1, 1},
                                         false, 'N', 2026);
    EXPECT_EQ(e.datum, "01.12.2005");
    EXPECT_TRUE(e.datumGueltig);
    EXPECT_EQ(e.alterTage, 700);

    // Two-digit years within the hundred years that end next year.
    EXPECT_EQ(KindDatum("01.12.05", 2026), (Kalenderdatum{2005, 12, 1}));
    EXPECT_EQ(KindDatum("01.12.27", 2026), (Kalenderdatum{2027, 12, 1}));
    EXPECT_FALSE(KindDatum("29.02.2023", 2026));
    EXPECT_EQ(KindDatumText({2005, 12, 1}), "01.12.2005");

    SystemDatumsformat = "mdy";
    SystemDatumstrenner = "/";
    EXPECT_EQ(VervollstaendigtesDatum("120105"), "12/01/05");
    EXPECT_EQ(KindDatumText({2005, 12, 1}), "12/01/2005");
}

// A date typed whole into a date cell without the picker, in every compact form and every date
// order, is the date of the visit once the grid is clicked (eight digits with the year first were
// split after the 2nd and 4th digit, 20250531 as 20-25-0531); an impossible one is refused, never
// moved, the repair of nine characters included.
TEST_F(Kindrechnung, CompactDatesTypedIntoACellReadInEveryDateOrder) {
    const Kalenderdatum unmoeglich[] = {{2024, 2, 31}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 5, 0}};
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        for (const test::KompakteForm& form : test::KompakteFormen) {
            for (const Kalenderdatum& d : test::KompakteDaten) {
                const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                SCOPED_TRACE(std::string(o.ordnung) + ": " + getippt + " typed");
                const Zeilenergebnis e =
                    BerechneKindzeile({VervollstaendigtesDatum(getippt), "10", "80"}, std::nullopt, false, 'N', 2026);
                EXPECT_TRUE(e.datumGueltig) << e.datum;
                EXPECT_EQ(KindDatum(e.datum, 2026), d) << e.datum;
            }
            for (const Kalenderdatum& d : unmoeglich) {
                const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                SCOPED_TRACE(std::string(o.ordnung) + ": " + getippt + " typed");
                const Zeilenergebnis e =
                    BerechneKindzeile({VervollstaendigtesDatum(getippt), "10", "80"}, std::nullopt, false, 'N', 2026);
                EXPECT_FALSE(e.datumGueltig) << e.datum;
            }
        }
    }
}

TEST_F(Kindrechnung, KeysOfADateCellBecomeTheSeparator) {
    for (char k : {'/', ' ', '-', 'a', ':', '\xE4'}) EXPECT_EQ(DatumsTaste(k), '.') << int(k);
    for (char k : {'0', '5', '9', '\b', '\r', '\t'}) EXPECT_EQ(DatumsTaste(k), k) << int(k);
}

TEST_F(Kindrechnung, MeasurementsKeepTheirPrecision) {
    struct Fall {
        const char* zelle;
        int32_t tausendstel;
        const char* anzeige;
    } faelle[] = {
        {"16.000", 16000, "16"}, {"16.25", 16250, "16.25"}, {"102.0", 102000, "102"}, {"3.4567", 3457, "3.457"},
        {"16,5", 16500, "16.5"}, {" 12.30 ", 12300, "12.3"}, {"0", 0, "0"},
        // Halves of a gram go to the even gram.
        {"0.0625", 62, "0.062"}, {"0.1875", 188, "0.188"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Tausendstel(f.zelle), f.tausendstel) << f.zelle;
        EXPECT_EQ(MesswertText(f.zelle), f.anzeige) << f.zelle;
    }
    EXPECT_EQ(Tausendstel(""), 0);
    EXPECT_LT(Tausendstel("abc"), 0);
    EXPECT_EQ(MesswertText("abc"), "abc");  // what the user typed stays to be corrected
    EXPECT_EQ(MesswertText(""), "");
    // Beyond what a measurement can hold: kept as typed and marked, never cut to the limit.
    for (const char* t : {"12345678", "99999999999", "-5", "1e30", "abc"}) {
        EXPECT_TRUE(MesswertUngueltig(t)) << t;
        EXPECT_EQ(MesswertText(t), t);
        EXPECT_LT(Tausendstel(t), 0) << t;
    }
    for (const char* t : {"", "0", "16.5", "2000000"}) EXPECT_FALSE(MesswertUngueltig(t)) << t;
    EXPECT_EQ(Tausendstel("2000000"), 2000000000);
}

TEST_F(Kindrechnung, OneRowAgainstTheNchsReference) {
    const Kalenderdatum geburt{2024, 3, 1};
    // Boy at birth on the NCHS P50 of 3.26804 kg, to the gram: z about 0, 100 % of median.
    Zeilenergebnis e = BerechneKindzeile({"01.03.2024", "3.268", "50"}, geburt, true, 'N');
    Ergebnisanzeige a = Ergebnisse(e);
    EXPECT_NEAR(e.daten.zWA, -0.0000976, 1e-5);
    EXPECT_EQ(a.wa.klasse, ZKlasse::Gruen);
    EXPECT_EQ(a.wa.z, "0.00");
    EXPECT_EQ(a.wa.perzentil, "50");
    EXPECT_EQ(a.wa.median, " 100");
    EXPECT_EQ(a.wa.raute, 75);
    EXPECT_EQ(a.monate, "0.00");
    EXPECT_EQ(a.lage, 'l');
    // On P3 (2.4974 kg read to the gram, 2.497): (2.497 - 3.26804) x 1.8807936 / 0.77064.
    e = BerechneKindzeile({"01.03.2024", "2.4974", "50"}, geburt, true, 'N');
    a = Ergebnisse(e);
    EXPECT_NEAR(e.daten.zWA, -1.881773, 1e-5);
    EXPECT_EQ(a.wa.klasse, ZKlasse::Orange);
    EXPECT_EQ(a.wa.z, "-1.88");
    EXPECT_FALSE(a.wa.warnung);
    e = BerechneKindzeile({"01.03.2024", "2.0", "50"}, geburt, true, 'N');
    EXPECT_TRUE(Ergebnisse(e).wa.warnung);
    EXPECT_EQ(Ergebnisse(e).wa.klasse, ZKlasse::Rot);

    // The default child: 1461 days are 48.00 months; NCHS gives no BMI, the row shows it worked.
    e = BerechneKindzeile({"16.12.2026", "16", "102"}, Kalenderdatum{2022, 12, 16}, false, 'N');
    EXPECT_EQ(Ergebnisse(e).monate, "48.00");
    EXPECT_EQ(e.bmi, "15.4");
    EXPECT_EQ(e.bmiz, "NA");
    EXPECT_EQ(e.daten.lage, ' ');
    EXPECT_EQ(Ergebnisse(e).lage, 'h');
}

TEST_F(Kindrechnung, RowsWithoutADateOrWithoutAValidDate) {
    Zeilenergebnis e = BerechneKindzeile({"", "10", "80"}, Kalenderdatum{2024, 1, 1}, true, 'N');
    EXPECT_FALSE(e.datumGegeben);
    EXPECT_EQ(e.waz + e.haz + e.whz + e.bmi + e.bmiz, "");
    EXPECT_EQ(Ergebnisse(e).wa.z, "NA");

    // No date: the age is not given, so only weight-for-height is computed (lying below 85 cm).
    e = BerechneKindzeile({"soon", "10", "80"}, Kalenderdatum{2024, 1, 1}, true, 'N');
    EXPECT_TRUE(e.datumGegeben);
    EXPECT_FALSE(e.datumGueltig);
    EXPECT_EQ(e.alterTage, -1);
    EXPECT_EQ(e.waz, "NA");
    EXPECT_EQ(e.haz, "NA");
    EXPECT_NE(e.whz, "NA");
    EXPECT_EQ(Ergebnisse(e).monate, "");

    // Oedema: weight-based indices are not computed, height-for-age is.
    e = BerechneKindzeile({"01.07.2024", "7", "66", true}, Kalenderdatum{2024, 1, 1}, true, 'N');
    EXPECT_EQ(e.waz, "NA");
    EXPECT_EQ(e.whz, "NA");
    EXPECT_NE(e.haz, "NA");
}

TEST_F(Kindrechnung, ZScoreClassesAtTheirBorders) {
    struct Fall {
        float z;
        ZKlasse k;
    } faelle[] = {{0, ZKlasse::Gruen},     {0.999f, ZKlasse::Gruen}, {1.0f, ZKlasse::Orange},
                  {-1.0f, ZKlasse::Orange}, {1.999f, ZKlasse::Orange}, {2.0f, ZKlasse::Rot},
                  {-2.0f, ZKlasse::Rot},    {97.9f, ZKlasse::Rot},     {98.0f, ZKlasse::NA},
                  {99.0f, ZKlasse::NA},     {-98.0f, ZKlasse::NA},     {std::nanf(""), ZKlasse::NA}};
    for (const Fall& f : faelle) EXPECT_EQ(KlasseVon(f.z), f.k) << f.z;

    // The bar's diamond from percentile 0 to 100.
    EXPECT_EQ(Raute(75), (std::vector<Punkt>{{75, 1}, {80, 8}, {75, 15}, {70, 8}}));
    Zeilenergebnis e;
    e.datumGegeben = true;
    e.daten.zWA = 2.9f;
    e.daten.perzentilWA = 100;
    e.daten.zHA = -2.9f;
    e.daten.perzentilHA = 0;
    e.daten.zWH = 0.1f;
    e.daten.perzentilWH = 33.33;  // 49.995 -> 50
    Ergebnisanzeige a = Ergebnisse(e);
    EXPECT_EQ(a.wa.raute, 150);
    EXPECT_EQ(a.ha.raute, 0);
    EXPECT_TRUE(a.ha.warnung);
    EXPECT_EQ(a.wh.raute, 50);
    EXPECT_EQ(Ergebnisse(Zeilenergebnis{}).wh.raute, std::nullopt);
}

TEST_F(Kindrechnung, SpinEditSteps) {
    // 0.1 up to 40, 0.5 above: 40.0 -> 40.1 -> 40.6, and down from 40.1 to 39.6.
    float v = 40.0f;
    v = SpinSchritt(SpinWert(SpinText(v), 0), true);
    EXPECT_EQ(SpinText(v), "40.1");
    v = SpinSchritt(SpinWert(SpinText(v), 0), true);
    EXPECT_EQ(SpinText(v), "40.6");
    EXPECT_EQ(SpinText(SpinSchritt(SpinWert("40.1", 0), false)), "39.6");
    EXPECT_EQ(SpinText(SpinSchritt(16, false)), "15.9");

    EXPECT_FLOAT_EQ(SpinWert("40.126", 0), 40.13f);
    EXPECT_FLOAT_EQ(SpinWert("16,25", 0), 16.25f);
    EXPECT_EQ(SpinWert("0", 3), 3);
    EXPECT_EQ(SpinWert("-2", 3), 3);
    EXPECT_EQ(SpinWert("abc", 1), 1);
    EXPECT_EQ(SpinText(16.25f), "16.3");

    // The weight editor writes a step of 0.1 at once, not one of 0.5; the height editor both.
    EXPECT_TRUE(SpinSchrittSchreiben(16.0f, 16.1f, 0.1f));
    EXPECT_FALSE(SpinSchrittSchreiben(45.0f, 45.5f, 0.1f));
    EXPECT_TRUE(SpinSchrittSchreiben(45.0f, 45.5f, 0.5f));
    EXPECT_TRUE(SpinSchrittSchreiben(45.0f, 45.1f, 0.5f));
    EXPECT_EQ(SpinZellwert(45.5f), "45.5");
    EXPECT_EQ(SpinZellwert(16.0f), "16");
}

TEST_F(Kindrechnung, RowCommandsLoseNothing) {
    // A row with a height but no weight below the last weighed row moves down with the others.
    std::vector<Messzeile> z = {{"01.01.2024", "3.5", "50"}, {"01.02.2024", "", "53"}, {"", "", "54.5"}};
    ZeileEinfuegen(z, 1);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[1], (Messzeile{"01.01.2024", "", ""}));
    EXPECT_EQ(z[2].groesse, "53");
    EXPECT_EQ(z[3].groesse, "54.5");
    ZeileEinfuegen(z, 0);
    EXPECT_EQ(z[0], Messzeile{});

    std::vector<Messzeile> k = {{"01.01.2024", "3.5", "50"}, {}, {}};
    EXPECT_FALSE(VonObenUebernehmen(k, 0, 0));  // nothing above the first row
    EXPECT_TRUE(VonObenUebernehmen(k, 1, 1));
    EXPECT_EQ(k[1].gewicht, "3.5");
    EXPECT_FALSE(VonObenUebernehmen(k, 1, 1));  // not empty any more
    EXPECT_TRUE(VonObenUebernehmen(k, 1, 0));
    EXPECT_FALSE(VonObenUebernehmen(k, 1, 3));  // oedema is never copied
    k[1].datum.clear();
    EXPECT_FALSE(VonObenUebernehmen(k, 2, 2));  // the row above has no date
}

TEST_F(Kindrechnung, SortingByDate) {
    const std::vector<Messzeile> z = {
        {"03.01.2024", "5", "55"},  // 0
        {"01.01.2024", "4", "54"},  // 1
        {"", "4.5", ""},            // 2 a weight without a date
        {},                         // 3
        {"1.1.24", "4.1", "54.2"},  // 4 the same day as row 1, further down
        {"soon", "6", ""},          // 5
    };
    EXPECT_EQ(DatumsOrdnung(z, 2026), (std::vector<size_t>{1, 4, 0, 2, 5, 3}));
    std::vector<Messzeile> d = ZeilenNachDatum(z, 2026);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].gewicht, "4.1");
    EXPECT_EQ(d[1].gewicht, "5");
}

TEST_F(Kindrechnung, PrintoutEscapesTheChildsTextsAndListsEachDateOnce) {
    Kind k;
    k.familienname = "M\xFCller ";
    k.vorname = "Lea {2}";
    k.geburtsdatum = "01.01.2024";
    k.zeilen = {{"01.03.2024", "5", "58"}, {"01.02.2024", "4", "54", true}, {"01.03.2024", "5.2", "58.5"}, {"", "6", ""}};
    Ausdrucktexte t{"Anthropometry", "First name", "Family name", "Date of birth", "&girl", "Measurements", "",
                    {"Date", "kg", "cm", "Oedema", "WAZ", "HAZ", "WHZ"}};
    std::string d = KindAusdruck(k, 'N', t, 2026);
    EXPECT_EQ(d.rfind("{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}", 0), 0u);
    EXPECT_NE(d.find("First name: \\tab Lea \\{2\\}\\par "), std::string::npos);
    EXPECT_NE(d.find("Family name: \\tab M\\'fcller\\par "), std::string::npos);
    EXPECT_NE(d.find("girl\\par\\par\\pard "), std::string::npos);
    EXPECT_NE(d.find("\\tqc\\tx2300\\tqc\\tx3700\\tqc\\tx4800\\tqc\\tx5800\\tqc\\tx6800\\tqc\\tx7800\\tqc\\tx8800 "
                     "{\\keepn Date\\tab kg\\tab cm\\tab Oedema\\tab WAZ\\tab HAZ\\tab WHZ\\tab\\par }"),
              std::string::npos);
    // With oedema the weight indices are not computed: NA, not 99.000.
    EXPECT_NE(d.find("01.02.2024\\tab 4\\tab 54\\tab y\\tab NA\\tab "), std::string::npos);
    EXPECT_EQ(d.find("99.000"), std::string::npos);
    const size_t feb = d.find("01.02.2024\\tab 4\\tab 54\\tab y\\tab ");
    const size_t mar = d.find("01.03.2024\\tab 5.2\\tab 58.5\\tab \\tab ");
    EXPECT_NE(feb, std::string::npos);
    EXPECT_NE(mar, std::string::npos);
    EXPECT_LT(feb, mar);
    EXPECT_EQ(d.find("01.03.2024\\tab 5\\tab"), std::string::npos);  // the earlier of the same date
    EXPECT_EQ(d.substr(d.size() - 14), "\\par\\pard\\par ");
    EXPECT_EQ(d.back(), ' ');  // no closing brace: ZeigeRtf adds it
}

TEST_F(Kindrechnung, ChildDefaults) {
    Kind k = KindVorgaben({2026, 12, 16});
    EXPECT_FALSE(k.junge);
    EXPECT_EQ(k.geburtsdatum, "16.12.2022");
    ASSERT_EQ(k.zeilen.size(), 1u);
    EXPECT_EQ(k.zeilen[0], (Messzeile{"16.12.2026", "16", "102"}));
    EXPECT_EQ(KindVorgaben({2028, 2, 29}).geburtsdatum, "29.02.2024");
    EXPECT_EQ(KindVorgaben({2104, 2, 29}).geburtsdatum, "28.02.2100");
}

}  // namespace
}  // namespace kestrum
