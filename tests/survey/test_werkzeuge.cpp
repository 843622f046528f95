// The tools of the survey table: filter with its backup, sort, merge of survey files, the
// double-entry check, paste of TAB text and the table for the spreadsheet.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Fehler.h"
#include "survey/Doppelerfassung.h"
#include "survey/Filter.h"
#include "survey/ImportTabellen.h"
#include "survey/Sortieren.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "survey/Zusammenfuehren.h"

#include <functional>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

struct Werkzeuge : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }

    // A survey of children given as {column, value} lists, one a row; ID is the row's number.
    static Survey Kinder(const std::vector<std::vector<std::pair<int, std::string>>>& zeilen) {
        Survey s;
        s.referenz = 'W';
        s.Neu("01.01.2024");
        s.daten.Leeren();
        s.daten.StandardnamenSetzen();
        s.daten.SetzeZeilen(static_cast<int>(zeilen.size()) + 20);
        for (size_t r = 0; r < zeilen.size(); ++r) {
            s.daten.Setze(spalte::ID, static_cast<int>(r) + 1, std::to_string(r + 1));
            for (const auto& [c, w] : zeilen[r]) s.daten.Setze(c, static_cast<int>(r) + 1, w);
        }
        s.daten.Nummerieren();
        return s;
    }
    // The IDs of the rows that hold one, in order.
    static std::vector<std::string> Ids(const SurveyTabelle& t) {
        std::vector<std::string> ids;
        for (int r = 1; r < t.Zeilen(); ++r)
            if (!t.Zelle(spalte::ID, r).empty()) ids.push_back(t.Zelle(spalte::ID, r));
        return ids;
    }
    static std::vector<std::string> Spalte(const SurveyTabelle& t, int c, int bis) {
        std::vector<std::string> v;
        for (int r = 1; r <= bis; ++r) v.push_back(t.Zelle(c, r));
        return v;
    }
    static bool Gleich(const SurveyTabelle& a, const SurveyTabelle& b) {
        if (a.Spalten() != b.Spalten() || a.Zeilen() != b.Zeilen()) return false;
        for (int r = 0; r < a.Zeilen(); ++r)
            for (int c = 0; c < a.Spalten(); ++c)
                if (a.Zelle(c, r) != b.Zelle(c, r)) return false;
        return true;
    }
};

using S = std::vector<std::string>;

// ---- Filter ------------------------------------------------------------------------------------

TEST_F(Werkzeuge, FilterPassesKeepWhatTheirConditionsSay) {
    using namespace spalte;
    Survey vorlage = Kinder({{{CLUSTER, "1"}, {SEX, "m"}, {MONTHS, "10.5"}},
                                   {{CLUSTER, "2"}, {SEX, "f"}, {MONTHS, "12"}},
                                   {{CLUSTER, "1"}, {WEIGHT, "9.1"}},
                                   {{SEX, "f"}, {MONTHS, " 30.00"}},
                                   {{CLUSTER, "3"}, {SEX, "m"}, {MONTHS, "11.99"}}});
    BerechneAlleZeilen(vorlage);
    auto mit = [](auto setze) {
        Filterbedingung b;
        setze(b);
        return b;
    };
    const struct {
        const char* was;
        int spalte;
        Filterbedingung b;
        S ids;
        int zeilen;  // the table's rows afterwards (row 0 included)
    } faelle[] = {
        // The empty second and third edits stand for the empty text: rows without a cluster stay.
        {"= 1", CLUSTER, mit([](Filterbedingung& b) { b.gleich[0] = "1"; }), {"1", "3", "4"}, 25 - 2},
        {"= 1 2 3", CLUSTER, mit([](Filterbedingung& b) { b.gleich = {"1", "2", "3"}; }), {"1", "2", "3", "5"}, 5 + 15},
        {">= 12", MONTHS, mit([](Filterbedingung& b) { b.mindestens = "12"; }), {"2", "3", "4"}, 25 - 2},
        {"<= 12", MONTHS, mit([](Filterbedingung& b) { b.hoechstens = "12"; }), {"1", "2", "3", "5"}, 25 - 1},
        {">= 10 and <= 12", MONTHS, mit([](Filterbedingung& b) { b.mindestens = "10"; b.hoechstens = "12,0"; }), {"1", "2", "3", "5"}, 25 - 1},
        {"<> m", SEX, mit([](Filterbedingung& b) { b.ungleich[0] = "m"; }), {"2", "4"}, 3 + 15},
        {">= not a number", MONTHS, mit([](Filterbedingung& b) { b.mindestens = "abc"; }), {"1", "2", "3", "4", "5"}, 25},
    };
    for (const auto& f : faelle) {
        Survey s = vorlage;
        FilterAnwenden(s, f.spalte, f.b);
        EXPECT_EQ(Ids(s.daten), f.ids) << f.was;
        EXPECT_EQ(s.daten.Zeilen(), f.zeilen) << f.was;
        EXPECT_EQ(s.daten.Zelle(0, 2), "2") << f.was;
        EXPECT_TRUE(s.filterAktiv);
        EXPECT_TRUE(FilterEntfernbar(s));
        FilterEntfernen(s);
        EXPECT_TRUE(Gleich(s.daten, vorlage.daten)) << f.was;
        EXPECT_FALSE(s.filterAktiv);
        EXPECT_FALSE(FilterEntfernbar(s));
    }
}

// Edits under a filter go back into the whole survey only while every column named before the
// filter keeps its name and place; a variable named where there was none is new, empty in the
// rows hidden.
TEST_F(Werkzeuge, EditsUnderAFilterGoBackOnlyIntoTheSameColumns) {
    const struct {
        const char* was;
        int spalte;
        const char* name;
        bool zurueck;
    } faelle[] = {
        {"a variable added", spalte::ErsteZusatz, "VISIT", true},
        {"a standard column renamed", spalte::CLUSTER, "GROUP", false},
        {"a variable added over a hidden row's unnamed value", spalte::ErsteZusatz + 1, "VISIT", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Survey s = Kinder({{{spalte::CLUSTER, "1"}}, {{spalte::CLUSTER, "2"}}, {{spalte::CLUSTER, "2"}}});
        s.daten.Setze(spalte::ErsteZusatz + 1, 1, "stray");
        Filterbedingung b;
        b.gleich = {"2", "", ""};
        FilterAnwenden(s, spalte::CLUSTER, b);
        s.daten.Setze(spalte::WEIGHT, 1, "9.9");
        s.daten.Setze(fall.spalte, 0, fall.name);
        s.daten.Setze(fall.spalte, 2, "x");
        ASSERT_EQ(AenderungenZurueckfuehrbar(s), fall.zurueck);
        if (!fall.zurueck) continue;
        ASSERT_TRUE(FilterEntfernenMitAenderungen(s));
        EXPECT_FALSE(s.filterAktiv);
        EXPECT_EQ(Ids(s.daten), (S{"1", "2", "3"}));
        EXPECT_EQ(s.daten.Zelle(spalte::WEIGHT, 2), "9.9");
        EXPECT_EQ(s.daten.Zelle(fall.spalte, 3), "x");
        EXPECT_EQ(s.daten.Zelle(fall.spalte, 1), "");
        EXPECT_EQ(s.daten.Zelle(spalte::ErsteZusatz + 1, 1), "stray");
        EXPECT_TRUE(s.geaendert);
    }

    // An edit made before a second filter is still a change under the filter.
    Survey s = Kinder({{{spalte::CLUSTER, "2"}, {spalte::SEX, "m"}}, {{spalte::CLUSTER, "2"}, {spalte::SEX, "f"}}});
    Filterbedingung b;
    b.gleich = {"2", "", ""};
    FilterAnwenden(s, spalte::CLUSTER, b);
    s.daten.Setze(spalte::WEIGHT, 1, "9.9");
    Filterbedingung m;
    m.gleich = {"f", "", ""};
    FilterAnwenden(s, spalte::SEX, m);
    EXPECT_TRUE(GeaendertSeitFilter(s));
    ASSERT_TRUE(FilterEntfernenMitAenderungen(s));
    EXPECT_EQ(s.daten.Zelle(spalte::WEIGHT, 1), "9.9");
}

TEST_F(Werkzeuge, TheFilterBackupBelongsToItsSurvey) {
    Survey s = Kinder({{{spalte::CLUSTER, "1"}, {spalte::SEX, "m"}}, {{spalte::CLUSTER, "2"}, {spalte::SEX, "f"}},
                       {{spalte::CLUSTER, "2"}, {spalte::SEX, "m"}}});
    const SurveyTabelle vorher = s.daten;
    Filterbedingung b;
    b.gleich = {"2", "2", "2"};
    int gezaehlt = 0;
    FilterAnwenden(s, spalte::CLUSTER, b, [&](int n) { gezaehlt = n; });
    EXPECT_EQ(gezaehlt, 22);
    EXPECT_EQ(Ids(s.daten), (S{"2", "3"}));
    EXPECT_FALSE(GeaendertSeitFilter(s));
    // A second filter works on what the first left; removing it brings back the very first rows.
    Filterbedingung m;
    m.ungleich = {"m", "x", "x"};
    FilterAnwenden(s, spalte::SEX, m);
    EXPECT_EQ(Ids(s.daten), (S{"2"}));
    s.daten.Setze(spalte::WEIGHT, 1, "9.9");
    EXPECT_TRUE(GeaendertSeitFilter(s));
    FilterEntfernen(s);
    EXPECT_TRUE(Gleich(s.daten, vorher));

    // New, Open (a new record) and Save as end the filter of the survey it was made on.
    FilterAnwenden(s, spalte::CLUSTER, b);
    Survey kopie = s;
    kopie.Neu("02.01.2024");
    EXPECT_FALSE(FilterEntfernbar(kopie));
    s.filterAktiv = false;  // what Save as does
    EXPECT_FALSE(FilterEntfernbar(s));
    FilterEntfernen(s);
    EXPECT_EQ(Ids(s.daten), (S{"2", "3"}));
}

// Removing a filter gives back the survey before it: changes to the filtered rows are gone, so
// the mark is what it was then, unless something the filter keeps no copy of changed meanwhile.
TEST_F(Werkzeuge, RemovingAFilterGivesBackTheMarkOfTheSurveyBeforeIt) {
    Filterbedingung b;
    b.gleich = {"2", "2", "2"};
    for (bool vorher : {false, true}) {
        Survey s = Kinder({{{spalte::CLUSTER, "1"}}, {{spalte::CLUSTER, "2"}}});
        s.geaendert = vorher;
        FilterAnwenden(s, spalte::CLUSTER, b);
        s.daten.Setze(spalte::WEIGHT, 1, "9.9");
        s.geaendert = MarkeNach(SurveyEreignis::Tippen, s.geaendert);
        FilterEntfernen(s);
        EXPECT_EQ(s.geaendert, vorher);
    }
    const auto anders = std::vector<std::function<void(Survey&)>>{
        [](Survey& s) { s.planung.clustertabelle.push_back({"Kasa", "1200", ""}); },
        [](Survey& s) { s.mortalitaet.haushalte.resize(2); },
        [](Survey& s) { s.training.zellen[0][0] = "12.5"; },
        [](Survey& s) { s.ergebnisse.m_b = "4"; },
        [](Survey& s) { s.optionen.altersgruppen[2] = "20"; },
        [](Survey& s) { s.referenz = 'N'; },
    };
    for (const auto& aendern : anders) {
        Survey s = Kinder({{{spalte::CLUSTER, "1"}}, {{spalte::CLUSTER, "2"}}});
        FilterAnwenden(s, spalte::CLUSTER, b);
        aendern(s);
        s.geaendert = true;
        FilterEntfernen(s);
        EXPECT_TRUE(s.geaendert);
    }
}

// ---- Sort --------------------------------------------------------------------------------------

TEST_F(Werkzeuge, SortOrdersNumbersTextsAndTwoKeysStably) {
    using namespace spalte;
    auto ordnung = [](Survey s, int k1, int k2) {
        EXPECT_TRUE(SortiereSurvey(s, k1, k2));
        return Ids(s.daten);
    };
    // Empty weights first, equal weights in their order.
    EXPECT_EQ(ordnung(Kinder({{{WEIGHT, "9.5"}}, {{SEX, "m"}}, {{WEIGHT, "10"}}, {{WEIGHT, "9.5"}}, {{SEX, "f"}}, {{WEIGHT, "8"}}}),
                      WEIGHT, 0),
              (S{"2", "5", "6", "1", "4", "3"}));
    // Texts by the alphabet, lower-cased: ab before b, B beside b.
    const int area = 16;
    Survey texte = Kinder({{{area, "b"}, {SEX, "m"}}, {{area, "ab"}, {SEX, "m"}}, {{area, "B"}, {SEX, "m"}},
                           {{area, "a"}, {SEX, "m"}}, {{SEX, "m"}}});
    texte.daten.Setze(area, 0, "AREA");
    EXPECT_EQ(ordnung(texte, area, 0), (S{"5", "4", "2", "1", "3"}));
    // Dates by the day, in the system's order, two-digit years by the program's rule; cells
    // without a date first, as empty numbers are. A variable of the type date the same.
    const std::vector<std::string> tage = {"01.02.2024", "05.01.2024", "12.03.2023", "", "31.02.2024", "3.1.24", "x"};
    std::vector<std::vector<std::pair<int, std::string>>> mitDatum;
    for (const auto& d : tage) mitDatum.push_back({{SURVDATE, d}, {SEX, "m"}, {area, d}});
    Survey daten = Kinder(mitDatum);
    daten.daten.Setze(area, 0, "VISIT");
    daten.variablen.Setze(vsg::Name, area, "VISIT");
    daten.variablen.Setze(vsg::Typ, area, vsg::Datum);
    for (int k : {SURVDATE, area}) EXPECT_EQ(ordnung(daten, k, 0), (S{"4", "5", "7", "3", "6", "2", "1"})) << k;
    daten.variablen.Setze(vsg::Typ, area, vsg::Zeichen);  // as text, day first
    EXPECT_EQ(ordnung(daten, area, 0), (S{"4", "1", "2", "3", "6", "5", "7"}));
    // Numbers beyond the digits of a single keep their order.
    Survey gross = Kinder({{{HH, "16777217"}}, {{HH, "16777216"}}, {{HH, "16777218"}}});
    ASSERT_TRUE(SortiereSurvey(gross, HH, 0));
    EXPECT_EQ(Spalte(gross.daten, HH, 3), (S{"16777216", "16777217", "16777218"}));

    // CLUSTER, then HH within each run of equal cluster texts: "01" and "1" are runs of their own.
    Survey zwei = Kinder({{{CLUSTER, "1"}, {HH, "5"}}, {{CLUSTER, "01"}, {HH, "3"}}, {{CLUSTER, "2"}, {HH, "1"}},
                          {{CLUSTER, "1"}, {HH, "2"}}, {{CLUSTER, "01"}, {HH, "4"}}, {{CLUSTER, "1"}, {HH, "10"}}});
    zwei.daten.Setze(spalte::SURVDATE, 8, "01.01.24");  // a row with only a date is no child: it stays
    ASSERT_TRUE(SortiereSurvey(zwei, CLUSTER, HH));
    EXPECT_EQ(Spalte(zwei.daten, CLUSTER, 6), (S{"01", "01", "1", "1", "1", "2"}));
    EXPECT_EQ(Spalte(zwei.daten, HH, 6), (S{"3", "4", "2", "5", "10", "1"}));
    EXPECT_EQ(zwei.daten.Zelle(spalte::SURVDATE, 8), "01.01.24");
    EXPECT_EQ(zwei.daten.Zelle(0, 1), "1");
    EXPECT_TRUE(zwei.geaendert);

    Survey nichts = Kinder({{{WEIGHT, "9"}}, {{WEIGHT, "8"}}});
    EXPECT_FALSE(SortiereSurvey(nichts, 0, WEIGHT));
    EXPECT_EQ(Ids(nichts.daten), (S{"1", "2"}));
    EXPECT_FALSE(nichts.geaendert);
}

// ---- Merge -------------------------------------------------------------------------------------

const std::string M = "\xA5";
// Survey A: no TEAM column, the dates day first; one household in the current layout.
const std::string DateiA =
    "dmy\r\n"
    "SURVDATE\tCLUSTER\tID\tHH\tSEX\tBIRTHDAT\tMONTHS\tWEIGHT\tHEIGHT\tEDEMA\tMUAC\tWAZ\tHAZ\tWHZ\tVILLAGE\t\r\n"
    "12.03.2024\t1\t1\t1\tf\t07.03.2023\t\t8.1\t71.3\tn\t13.8\t9.999\t\t\tKasa\t\r\n"
    "12.03.2024\t1\t2\t2\tm\t24.02.2022\t\t11.9\t82.1\tn\t14.1\t\t\t\tKasa\t\r\n" +
    M + "Mortality_new:\r\n1\t1\t5\t2\t1\t\t\t\t\t\t\t\r\n" + M + "Results:\r\n";
// Survey B: another order of columns, an added HB, dates month first, the old mortality layout.
const std::string DateiB =
    "mdy\r\n"
    "SURVDATE\tCLUSTER\tTEAM\tID\tHH\tSEX\tBIRTHDAT\tMONTHS\tWEIGHT\tHEIGHT\tEDEMA\tMUAC\tHB\tVILLAGE\t\r\n"
    "03.13.2024\t2\t2\t11\t11\tf\t04.26.2022\t\t10.8\t78.7\tn\t15.1\t9.9\tSt. Mary\t\r\n"
    "03.13.2024\t2\t2\t12\t12\tm\t09.18.2022\t\t10.3\t81.0\tn\t14.7\t11.1\tSt. Mary\t\r\n" +
    M + "Mortality\r\n1\t4\t0\t1\t0\t\t\t\t\t\t\r\n2\t6\t1\t2\t1\t\t\t\t\t\t\r\n";

TEST_F(Werkzeuge, MergeTakesTheUnionOfTheVariablesAndEveryRow) {
    Survey s;
    s.referenz = 'W';
    s.Neu("01.01.2024");
    const ZusammenfuehrenErgebnis e = Zusammenfuehren(s, {{"a.as", DateiA}, {"b.as", DateiB}});
    EXPECT_EQ(e.kinder, 4);
    EXPECT_EQ(e.haushalte, 3);
    const SurveyTabelle& t = s.daten;
    EXPECT_EQ(t.Name(16), "VILLAGE");
    EXPECT_EQ(t.Name(17), "HB");
    EXPECT_EQ(t.Name(18), "");
    EXPECT_EQ(Spalte(t, 16, 4), (S{"Kasa", "Kasa", "St. Mary", "St. Mary"}));
    EXPECT_EQ(Spalte(t, 17, 4), (S{"", "", "9.9", "11.1"}));
    EXPECT_EQ(Spalte(t, spalte::TEAM, 4), (S{"", "", "2", "2"}));  // row 1 keeps nothing of the new survey
    EXPECT_EQ(Spalte(t, spalte::SURVDATE, 4), (S{"12.03.2024", "12.03.2024", "13.3.2024", "13.3.2024"}));
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 3), "26.4.2022");
    EXPECT_EQ(t.Zelle(spalte::ID, 5), "");
    // Every row computed with the survey's reference, the file's old z-score replaced.
    EXPECT_NE(t.Zelle(spalte::WAZ, 1), "9.999");
    EXPECT_FALSE(t.Zelle(spalte::WAZ, 1).empty());
    EXPECT_FALSE(t.Zelle(spalte::WHZ, 4).empty());
    EXPECT_EQ(t.Zelle(spalte::MONTHS, 1), " 12.19");
    EXPECT_EQ(s.variablen.Name(17), "HB");
    // The households of the old layout are numbered on from those before them.
    ASSERT_EQ(s.mortalitaet.haushalte.size(), 3u);
    EXPECT_EQ(s.mortalitaet.haushalte[0][2], "5");
    EXPECT_EQ(s.mortalitaet.haushalte[1][0], "2");
    EXPECT_EQ(s.mortalitaet.haushalte[2][0], "3");
    EXPECT_EQ(s.mortalitaet.haushalte[2][1], "2");
    EXPECT_TRUE(s.geaendert);
    EXPECT_TRUE(s.datei.empty());
}

TEST_F(Werkzeuge, MergeReadsTheOldMortalityLayoutWhateverTheLineEnds) {
    // Lines ended by CR alone, and a later section that happens to hold the word "new".
    std::string b = DateiB + M + "Results:\r\nnew clinic opened\r\n";
    for (size_t i = b.find("\r\n"); i != std::string::npos; i = b.find("\r\n", i)) b.erase(i + 1, 1);
    Survey s;
    s.referenz = 'W';
    s.Neu("01.01.2024");
    const ZusammenfuehrenErgebnis e = Zusammenfuehren(s, {{"a.as", DateiA}, {"b.as", b}});
    EXPECT_EQ(e.kinder, 4);
    ASSERT_EQ(s.mortalitaet.haushalte.size(), 3u);
    EXPECT_EQ(s.mortalitaet.haushalte[2][0], "3");  // numbered on, as the old layout is
    EXPECT_EQ(s.mortalitaet.haushalte[2][1], "2");
}

// The merge reads each file as Open does: children after an empty line are merged too.
TEST_F(Werkzeuge, MergeTakesTheChildrenAfterAnEmptyLine) {
    std::string a = DateiA;
    const size_t zweite = a.find("12.03.2024\t1\t2\t");
    a.insert(zweite, "\r\n");
    a.insert(a.find(M + "Mortality"), "\r\n12.03.2024\t1\t3\t3\tf\t01.01.2023\t\t8.8\t72.0\tn\t13.0\t\t\t\tKasa\t\r\n");
    Survey s;
    s.referenz = 'W';
    s.Neu("01.01.2024");
    const ZusammenfuehrenErgebnis e = Zusammenfuehren(s, {{"a.as", a}, {"b.as", DateiB}});
    EXPECT_EQ(e.kinder, 5);
    EXPECT_EQ(Ids(s.daten), (S{"1", "2", "3", "11", "12"}));
    // Only the results section of a.as, which holds none of its five lines, is named.
    ASSERT_EQ(e.hinweise.size(), 1u);
    EXPECT_NE(e.hinweise[0].find("a.as, line"), std::string::npos) << e.hinweise[0];
    EXPECT_NE(e.hinweise[0].find("Results:"), std::string::npos) << e.hinweise[0];
    EXPECT_EQ(s.mortalitaet.haushalte.size(), 3u);
}

TEST_F(Werkzeuge, MergeRefusesFilesThatDoNotFitAndChangesNothing) {
    Survey s;
    s.Neu("01.01.2024");
    const SurveyTabelle vorher = s.daten;
    std::string breit1 = "dmy\r\nSEX\t", breit2 = "dmy\r\nSEX\t";
    for (int i = 0; i < 200; ++i) {
        breit1 += "A" + std::to_string(i) + "\t";
        breit2 += "B" + std::to_string(i) + "\t";
    }
    breit1 += "\r\nm\t\r\n";
    breit2 += "\r\nf\t\r\n";
    const struct {
        std::vector<Zusammenfuehrungsquelle> dateien;
        std::string meldung;
    } faelle[] = {
        {{{"a.as", DateiA}, {"notes.as", "dmy\r\nsome notes\r\n"}}, "notes.as"},
        {{{"a.as", breit1}, {"b.as", breit2}}, "more variables than a survey holds"},
    };
    for (const auto& f : faelle) {
        try {
            Zusammenfuehren(s, f.dateien);
            ADD_FAILURE() << "merged " << f.meldung;
        } catch (const EinAusgabeFehler& e) {
            EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
        }
        EXPECT_TRUE(Gleich(s.daten, vorher));
        EXPECT_FALSE(s.geaendert);
    }
}

// ---- Double entry ------------------------------------------------------------------------------

std::string Erfassung(const std::vector<std::string>& kinder, const std::string& mortalitaet) {
    std::string s = "dmy\r\nSURVDATE\tCLUSTER\tTEAM\tID\tHH\tSEX\tBIRTHDAT\tMONTHS\tWEIGHT\tHEIGHT\tVILLAGE\t\r\n";
    for (const auto& k : kinder) s += k + "\r\n";
    s += M + "Planning:\r\nnorth\r\n";
    if (!mortalitaet.empty()) s += M + "Mortality_new:\r\n" + mortalitaet + M + "Results:\r\n90\r\n";
    return s;
}
const std::vector<std::string> Erste = {
    "12.03.2024\t1\t1\t1\t1\tf\t07.03.2023\t12.19\t8.1\t71.3\tKasa\t",
    "12.03.2024\t1\t1\t2\t2\tm\t24.02.2022\t24.54\t11.9\t82.1\tKasa\t",
    "12.03.2024\t1\t1\t3\t2\tm\t01.09.2019\t54.34\t17.9\t104.7\tKasa\t",
    "12.03.2024\t1\t1\t4\t3\tm\t30.06.2022\t20.40\t12.1\t81.4\tKasa\t",
    "12.03.2024\t1\t1\t5\t4\tf\t23.06.2020\t44.62\t14.5\t98.8\tSt. {Mary}\\\t",
    "12.03.2024\t1\t1\t6\t4\tf\t08.06.2020\t45.11\t14.0\t100.2\tKasa\t",
};
const std::string Haushalte = "1\t1\t5\t2\t1\t\t\t\t\t\t\t\r\n2\t1\t3\t1\t0\t\t\t\t\t\t\t\r\n";

TEST_F(Werkzeuge, DoubleEntryOfIdenticalFilesReportsOnlyTheirTitles) {
    // Trailing blanks and TABs of a line do not count.
    std::vector<std::string> zweite = Erste;
    zweite[2] += "\t  ";
    const Doppelergebnis e =
        Doppelerfassung({"north1.as", Erfassung(Erste, Haushalte)}, {"north2.as", Erfassung(zweite, Haushalte)}, true, false);
    EXPECT_EQ(e.unterschiedeAnthro, 0);
    EXPECT_EQ(e.rtf,
              "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\pard\\f0\\fs30\\b "
              "Check of Double Entry \\fs24\\b0\\par\\par \\b Anthropometric Data \\b0\\par\\par "
              "The anthropometric data seem to be identical. \\par\\par \\par ");
}

TEST_F(Werkzeuge, DoubleEntryListsTheLinesThatDiffer) {
    std::vector<std::string> zweite = Erste;
    zweite[4] = "12.03.2024\t1\t1\t5\t4\tf\t23.06.2020\t44.62\t15.4\t89.8\tSt. {Mary}\\\t";  // weight and height
    zweite[1] = "12.03.2024\t1\t1\t2\t2\tf\t24.02.2022\t24.54\t11.9\t82.1\tKasa\t";         // sex
    const std::string haushalte2 = "1\t1\t5\t2\t1\t\t\t\t\t\t\t\r\n2\t1\t3\t1\t1\t\t\t\t\t\t\t\r\n";
    const Doppelergebnis e = Doppelerfassung({"north1.as", Erfassung(Erste, Haushalte)},
                                             {"north2.as", Erfassung(zweite, haushalte2)}, true, true);
    EXPECT_EQ(e.unterschiedeAnthro, 2);
    EXPECT_EQ(e.unterschiedeMortalitaet, 1);
    const std::string& r = e.rtf;
    // One row per differing value at fixed stops: line, variable, file 1, file 2.
    const std::string kopf = "\\pard\\tx1100\\tx3400\\tx6000 \\b Line\\tab Variable\\tab north1.as\\tab north2.as\\b0\\par ";
    EXPECT_NE(r.find("\\b Anthropometric Data \\b0\\par\\par " + kopf + "2\\tab SEX\\tab m\\tab f\\par "
                     "5\\tab WEIGHT\\tab 14.5\\tab 15.4\\par 5\\tab HEIGHT\\tab 98.8\\tab 89.8\\par \\pard\\par "),
              std::string::npos)
        << r;
    EXPECT_EQ(r.find("Kasa"), std::string::npos);  // equal values are not repeated
    EXPECT_EQ(r.find("identical"), std::string::npos);
    // The mortality part counts its households from 1 and names their columns.
    const size_t mort = r.find("Mortality Data");
    ASSERT_NE(mort, std::string::npos);
    EXPECT_NE(r.find(kopf + "2\\tab Joined total\\tab 0\\tab 1\\par \\pard\\par ", mort), std::string::npos) << r;
}

TEST_F(Werkzeuge, DoubleEntryShowsExtraRowsAndMissingSections) {
    std::vector<std::string> mehr = Erste;
    mehr.push_back("12.03.2024\t1\t1\t7\t5\tm\t08.06.2021\t33.11\t13.0\t90.2\tKasa\t");
    const Doppelergebnis e =
        Doppelerfassung({"north1.as", Erfassung(Erste, Haushalte)}, {"north2.as", Erfassung(mehr, "")}, true, true);
    EXPECT_EQ(e.unterschiedeAnthro, 1);
    EXPECT_NE(e.rtf.find("7\\tab SURVDATE\\tab end of the data\\tab 12.03.2024\\par 7\\tab CLUSTER\\tab end of the data\\tab "
                         "1\\par "),
              std::string::npos)
        << e.rtf;
    EXPECT_NE(e.rtf.find("7\\tab VILLAGE\\tab end of the data\\tab Kasa\\par \\pard"), std::string::npos) << e.rtf;
    EXPECT_TRUE(e.mortalitaetFehlt2);
    EXPECT_FALSE(e.mortalitaetFehlt1);
    EXPECT_NE(e.rtf.find("The mortality section is missing in north2.as."), std::string::npos);
    EXPECT_EQ(e.rtf.find("Mortality data seems to be identical"), std::string::npos);
}

// ---- Paste -------------------------------------------------------------------------------------

TEST_F(Werkzeuge, PastedBlocksTakeTheSystemsDecimalMark) {
    const std::string block = "male\t\t24,5\t12.5\t85,0\tnorth\t1.5\r\nFemale\t\t13.0\t9,1\t74.2\t\t\r\n";
    for (char zeichen : {'.', ','}) {
        Dezimalzeichen = zeichen;
        Survey s = Kinder({{{spalte::CLUSTER, "1"}}});
        s.daten.Setze(16, 0, "AREA");
        s.variablen.Setze(vsg::Name, 16, "AREA");
        s.variablen.Setze(vsg::Typ, 16, vsg::Zeichen);
        const Einfuegeergebnis e = FuegeInSurveyEin(s, block, spalte::SEX, 1);
        EXPECT_EQ(e.zeilen, 2);
        EXPECT_EQ(e.spalten, 7);
        const SurveyTabelle& t = s.daten;
        const std::string k = std::string(1, zeichen);
        EXPECT_EQ(Spalte(t, spalte::SEX, 2), (S{"m", "f"}));
        EXPECT_EQ(Spalte(t, spalte::MONTHS, 2), (S{"24" + k + "5", "13" + k + "0"}));
        EXPECT_EQ(Spalte(t, spalte::WEIGHT, 2), (S{"12" + k + "5", "9" + k + "1"}));
        EXPECT_EQ(Spalte(t, spalte::HEIGHT, 2), (S{"85" + k + "0", "74" + k + "2"}));
        // Columns 11 and 12 hold text and a number: EDEMA is text, MUAC a number.
        EXPECT_EQ(t.Zelle(spalte::EDEMA, 1), "north");
        EXPECT_EQ(t.Zelle(spalte::MUAC, 1), "1" + k + "5");
        EXPECT_FALSE(t.Zelle(spalte::WAZ, 1).empty());  // computed at once
        EXPECT_FALSE(t.Zelle(spalte::HAZ, 2).empty());
        EXPECT_EQ(t.Zeilen(), 21 + 20);
        EXPECT_EQ(t.Spalten(), 25 + 10);
        EXPECT_TRUE(s.geaendert);
    }

    // A text column keeps its text; an unnamed column that gets values gets a name, and so does
    // every unnamed column before it, so that no column parts later ones from their Variable View
    // rows.
    Dezimalzeichen = ',';
    Survey s = Kinder({{{spalte::CLUSTER, "1"}}});
    s.daten.Setze(16, 0, "AREA");
    s.variablen.Setze(vsg::Name, 16, "AREA");
    s.variablen.Setze(vsg::Typ, 16, vsg::Zeichen);
    FuegeInSurveyEin(s, "1.5\t\t2.5\tx\n", 16, 3);
    EXPECT_EQ(s.daten.Zelle(16, 3), "1.5");
    EXPECT_EQ(s.daten.Name(17), "VAR17");
    EXPECT_EQ(s.variablen.Typ(17), vsg::Numerisch);
    EXPECT_EQ(s.daten.Name(18), "VAR18");
    EXPECT_EQ(s.daten.Zelle(18, 3), "2,5");
    EXPECT_EQ(s.variablen.Typ(19), vsg::Zeichen);
    // Pasted past the last named column: the columns between get names too, and the file keeps
    // every column with its Variable View row.
    FuegeInSurveyEin(s, "north\nsouth\n", 22, 1);
    for (int c = 20; c <= 22; ++c) EXPECT_EQ(s.daten.Name(c), "VAR" + std::to_string(c));
    EXPECT_EQ(s.variablen.Typ(20), vsg::Numerisch);
    EXPECT_EQ(s.variablen.Typ(22), vsg::Zeichen);
    s.variablen.Setze(vsg::Text1, 22, "Quarter of the village");
    Survey gelesen;
    gelesen.Neu("01.01.2024");
    ASSERT_TRUE(LiesSurvey(SchreibeSurvey(s), gelesen).kopfGefunden);
    for (int c = 16; c <= 22; ++c) {
        EXPECT_EQ(gelesen.daten.Name(c), s.daten.Name(c));
        for (int k = 0; k < vsg::Spalten; ++k) EXPECT_EQ(gelesen.variablen.Zelle(k, c), s.variablen.Zelle(k, c));
    }
    EXPECT_EQ(gelesen.daten.Zelle(22, 1), "north");
    // A text in a numeric column keeps every character; only numbers take the decimal mark.
    FuegeInSurveyEin(s, "St. Mary\n1.5\n", spalte::MUAC, 4);
    EXPECT_EQ(Spalte(s.daten, spalte::MUAC, 5)[3], "St. Mary");
    EXPECT_EQ(Spalte(s.daten, spalte::MUAC, 5)[4], "1,5");
    // Wider than the table holds: cut at its last column.
    const Einfuegeergebnis breit = FuegeInSurveyEin(s, std::string(300, '\t') + "x", 250, 1);
    EXPECT_TRUE(breit.abgeschnitten);
    EXPECT_EQ(s.daten.Spalten(), MaxSurveySpalten);
}

// Dates pasted with another date mark are the dates pasted in the system's form: MONTHS and the
// z-scores are there at once, in every order and separator; a partial date stays as pasted.
TEST_F(Werkzeuge, PastedDatesWithAnotherSeparatorAreComputedAtOnce) {
    const struct {
        const char *ordnung, *messung, *geburt;  // 15 March 2023 and 15 March 2021, with "|" for the mark
    } ordnungen[] = {{"dmy", "15|03|2023", "15|03|2021"}, {"mdy", "03|15|2023", "03|15|2021"},
                     {"ymd", "2023|03|15", "2021|03|15"}};
    auto mit = [](std::string d, const std::string& marke) {
        for (size_t i; (i = d.find('|')) != std::string::npos;) d.replace(i, 1, marke);
        return d;
    };
    for (const auto& o : ordnungen)
        for (const char* trenner : {".", "/", "-"})
            for (const char* marke : {".", "/", "-", ","}) {
                SystemDatumsformat = o.ordnung;
                SystemDatumstrenner = trenner;
                const std::string fall = std::string(o.ordnung) + " '" + trenner + "', pasted with '" + marke + "'";
                auto zeile = [&](const std::string& m) {
                    return mit(o.messung, m) + "\t1\t1\t1\t1\tm\t" + mit(o.geburt, m) + "\t\t12.5\t85\tn\r\n" +
                           "12" + m + "03\t1\t1\t2\t2\tf\t3" + m + "2021\t\t9.5\t75\tn\r\n";
                };
                Survey s = Kinder({});
                FuegeInSurveyEin(s, zeile(marke), 1, 1);
                Survey erwartet = Kinder({});
                FuegeInSurveyEin(erwartet, zeile(trenner), 1, 1);
                EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 1), mit(o.messung, trenner)) << fall;
                EXPECT_EQ(s.daten.Zelle(spalte::BIRTHDAT, 1), mit(o.geburt, trenner)) << fall;
                EXPECT_EQ(s.daten.Zelle(spalte::MONTHS, 1), " 23.98") << fall;
                for (int c : {spalte::WAZ, spalte::HAZ, spalte::WHZ}) {
                    EXPECT_FALSE(s.daten.Zelle(c, 1).empty()) << fall;
                    EXPECT_EQ(s.daten.Zelle(c, 1), erwartet.daten.Zelle(c, 1)) << fall;
                }
                EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 2), std::string("12") + marke + "03") << fall;
                EXPECT_EQ(s.daten.Zelle(spalte::BIRTHDAT, 2), std::string("3") + marke + "2021") << fall;
            }
}

TEST_F(Werkzeuge, PasteIntoTheMortalityGridAndTheClusterTable) {
    Survey s = Kinder({});
    FuegeInMortalitaetEin(s, "4\t5\t2\r\n5\t7\t3\t1\t0\t0\t0\t1\t0\t0\t0\t9\r\n", 2, 3);
    ASSERT_EQ(s.mortalitaet.haushalte.size(), 3u);
    EXPECT_EQ(s.mortalitaet.haushalte[1][1], "4");
    EXPECT_EQ(s.mortalitaet.haushalte[2][10], "0");  // the 12th cell has no column
    EXPECT_EQ(s.mortalitaet.haushalte[0][1], "");
    FuegeInClustertabelleEin(s, "Kasa\t1200\nSt. Mary\t800\t2\textra\n", 0, 1);
    ASSERT_EQ(s.planung.clustertabelle.size(), 2u);
    EXPECT_EQ(s.planung.clustertabelle[1], (std::array<std::string, 3>{"St. Mary", "800", "2"}));
    EXPECT_EQ(ClustertabelleFuerTabellenprogramm(s.planung, {"Place", "Population", "Clusters"}),
              "Place\tPopulation\tClusters\t\nKasa\t1200\t\t\nSt. Mary\t800\t2\t\n");
    EXPECT_TRUE(s.geaendert);
}

// ---- To the spreadsheet ------------------------------------------------------------------------

TEST_F(Werkzeuge, TheSpreadsheetGetsThreeColumnsOfPerCentOfMedianAndTheReference) {
    Dezimalzeichen = ',';
    // A boy of 12 months, 9.7 kg, 75.0 cm: 9.7 / 9.646 (WHO median at 365 days) = 100.6 %, 75.0 /
    // 75.739 = 99.0 %, 9.7 / 9.503 (median at 75.0 cm) = 102.1 %.
    Survey s = Kinder({{{spalte::SEX, "m"}, {spalte::MONTHS, "12,00"}, {spalte::WEIGHT, "9,7"}, {spalte::HEIGHT, "75,0"},
                        {16, "1.5a"}, {17, "2,5"}},
                       {{spalte::SEX, "f"}, {spalte::CLUSTER, "2"}}});
    for (int c : {16, 17}) {
        s.daten.Setze(c, 0, c == 16 ? "AREA" : "HB");
        s.variablen.Setze(vsg::Name, c, s.daten.Name(c));
        s.variablen.Setze(vsg::Typ, c, c == 16 ? vsg::Zeichen : vsg::Numerisch);
    }
    const std::string datei = SchreibeSurvey(s);
    const std::string t = SurveyFuerTabellenprogramm(datei, s.variablen, 'W');
    EXPECT_EQ(t,
              "SURVDATE\tCLUSTER\tTEAM\tID\tHH\tSEX\tBIRTHDAT\tMONTHS\tWEIGHT\tHEIGHT\tEDEMA\tMUAC\tWAZ\tHAZ\tWHZ\t"
              "WAM\tHAM\tWHM\tAREA\tHB\t\n"
              "\t\t\t1\t\tm\t\t12,00\t9,7\t75,0\t\t\t\t\t\t101\t99\t102\t1.5a\t2,5\t\n"
              "\t2\t\t2\t\tf\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
              "Reference: WHO standards 2005\n");
}

}  // namespace
}  // namespace kestrum
