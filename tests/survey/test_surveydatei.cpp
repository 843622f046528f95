// The survey file: our own files come back byte for byte, foreign files are read by their
// names, the sections and their limits, the writer's rules and the safe save.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Datum.h"
#include "platform/Fehler.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace kestrum {

// Readable sections in the messages of a failed comparison.
void PrintTo(const Planungsdaten& p, std::ostream* o) {
    *o << p.name << " | " << p.cluster << " | " << p.sc_a << " " << p.sc_b << " " << p.sc_c << " " << p.sc_d << " | "
       << p.sm_a << " " << p.sm_p << " " << p.sm_b << " " << p.sm_c << " " << p.sm_d << " | " << p.clusterzahl;
    for (const auto& z : p.clustertabelle) *o << " | " << z[0] << "," << z[1] << "," << z[2];
}
void PrintTo(const Mortalitaetsdaten& m, std::ostream* o) {
    for (const auto& h : m.haushalte) {
        for (const auto& c : h) *o << c << ",";
        *o << " | ";
    }
}
void PrintTo(const Trainingsdaten& t, std::ostream* o) {
    for (const auto& z : t.zellen) {
        for (const auto& c : z) *o << c << ",";
        *o << " | ";
    }
}

namespace {

const std::string A(1, SurveyMarke);

std::string Datei(std::initializer_list<std::string> zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

struct SurveyDateiTest : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }

    static Survey Lies(const std::string& inhalt, SurveyLesebericht* bericht = nullptr, char referenz = 'W') {
        Survey s;
        s.referenz = referenz;
        s.Neu("01.01.2024");
        SurveyLesebericht b = LiesSurvey(inhalt, s);
        EXPECT_TRUE(b.kopfGefunden);
        BerechneAlleZeilen(s);
        if (bericht) *bericht = b;
        return s;
    }
    static std::vector<std::string> Zeile(const Survey& s, int r, int bis) {
        std::vector<std::string> z;
        for (int c = 1; c <= bis; ++c) z.push_back(s.daten.Zelle(c, r));
        return z;
    }
    static std::vector<std::string> Spalte(const Survey& s, int c, int bis) {
        std::vector<std::string> z;
        for (int r = 1; r <= bis; ++r) z.push_back(s.daten.Zelle(c, r));
        return z;
    }
};

TEST_F(SurveyDateiTest, TheDeliveredExampleComesBackByteForByte) {
    const std::string pfad = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";
    const std::string original = LiesDateiText(pfad);
    SurveyLesebericht b;
    Survey s = Lies(original, &b);
    EXPECT_TRUE(b.Leer());
    const std::string geschrieben = SchreibeSurvey(s);
    EXPECT_EQ(geschrieben, original);

    // What a new user sees in it: 30 children in 3 clusters, a few values out of range.
    EXPECT_EQ(s.daten.LetzteZeileMit({spalte::SEX}), 30);
    EXPECT_EQ(s.daten.Name(16), "VILLAGE");
    EXPECT_EQ(s.daten.Zelle(16, 15), "St. Mary");
    std::set<std::string> cluster;
    int unplausibel = 0;
    for (int r = 1; r <= 30; ++r) {
        cluster.insert(s.daten.Zelle(spalte::CLUSTER, r));
        unplausibel += !UnplausibleZellen(s.daten, s.variablen, r, Codierung(s.optionen)).empty();
    }
    EXPECT_EQ(cluster, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_GE(unplausibel, 4);
    EXPECT_LE(unplausibel, 8);
    EXPECT_EQ(s.planung.clustertabelle.size(), 3u);
    EXPECT_EQ(s.mortalitaet.haushalte.size(), 9u);
}

TEST_F(SurveyDateiTest, AForeignFileIsReadByItsNamesAndItsZScoresAreRecomputed) {
    const std::string inhalt = Datei({
        "Survey of the northern district",
        "entered by team A",
        "Id\tSex\tWeight\tHeight\tMonths\twhz\tVillage\t\tWAZ\tHaz",
        "1\tM\t12.2\t87.1\t24.02\t-9.99\tKasa\tx\t8.88\t7.77",
        "2\t2\t9.0\t\t24.02\t\tSt. Mary\ty\t\t",
        "",
        "3\tm\t10\t80\t20\t\tafter the empty line\t\t\t",
    });
    Survey s = Lies(inhalt);
    EXPECT_EQ(s.daten.Name(spalte::SEX), "SEX");
    EXPECT_EQ(s.daten.Name(16), "VILLAGE");
    EXPECT_EQ(s.daten.Name(17), "VAR8");
    EXPECT_EQ(s.daten.Name(18), "");
    EXPECT_EQ(Zeile(s, 1, 17), (std::vector<std::string>{"", "", "", "1", "", "m", "", "24.02", "12.2", "87.1", "", "",
                                                        "0.032", "-0.010", "0.011", "Kasa", "x"}));
    EXPECT_EQ(s.daten.Zelle(spalte::SEX, 2), "f");
    EXPECT_EQ(s.daten.Zelle(spalte::WAZ, 2), "-2.037");
    EXPECT_EQ(s.daten.Zelle(16, 2), "St. Mary");
    EXPECT_EQ(s.daten.Zelle(spalte::ID, 3), "3");  // after the empty line
    EXPECT_EQ(s.daten.Zelle(16, 3), "after the empty line");
    EXPECT_EQ(s.daten.Zeilen(), 23);              // three children and 20 rows
    EXPECT_EQ(s.daten.Spalten(), 27);            // 17 variables and ten columns
}

// Empty lines in the data (a hand-edited file, a spreadsheet's empty row) end nothing: every child
// up to the first section is read, the sections after it too, and Save keeps them all. Values
// beyond the names of the header have no column: the report says which lines held them.
TEST_F(SurveyDateiTest, EmptyLinesInTheDataEndNothingAndWhatCannotBeReadIsReported) {
    const std::string inhalt = Datei({"dmy", "ID\tSEX\tWEIGHT\tHEIGHT\t", "1\tm\t12.2\t87.1\t", "2\tf\t9.0\t74.0\t", "",
                                      "3\tm\t10.0\t80.0\t", "\t\t\t\t", "   ", "4\tf\t11.0\t84.0\t", "", "",
                                      A + "Planning:", "North", "Cluster"});
    SurveyLesebericht b;
    Survey s = Lies(inhalt, &b);
    // Only the planning section, two lines of its eleven, is named; nothing would be lost.
    ASSERT_EQ(b.Anzahl(), 1u) << b.Text();
    EXPECT_EQ(b.Befunde()[0].stelle, 12);
    EXPECT_FALSE(b.Verlust());
    EXPECT_EQ(Spalte(s, spalte::ID, 5), (std::vector<std::string>{"1", "2", "3", "4", ""}));
    EXPECT_EQ(s.daten.LetzteZeileMit({spalte::SEX}), 4);
    EXPECT_EQ(s.daten.Zeilen(), 24);
    EXPECT_EQ(s.planung.name, "North");
    Survey wieder = Lies(SchreibeSurvey(s));
    EXPECT_EQ(Spalte(wieder, spalte::ID, 5), (std::vector<std::string>{"1", "2", "3", "4", ""}));
    EXPECT_EQ(Spalte(wieder, spalte::WEIGHT, 4), (std::vector<std::string>{"12.2", "9.0", "10.0", "11.0"}));

    // Without sections the data go on to the end of the file.
    Survey ohne = Lies(Datei({"SEX\tID\t", "m\t1\t", "", "f\t2\t"}));
    EXPECT_EQ(Spalte(ohne, spalte::ID, 3), (std::vector<std::string>{"1", "2", ""}));

    // Line 4 and line 6 hold values where the header names nothing; empty fields there are none.
    SurveyLesebericht mehr;
    Survey m = Lies(Datei({"dmy", "ID\tSEX\t", "1\tm\t\t\t", "2\tf\tx\t", "3\tm\t", "4\tf\t\ty\tz\t"}), &mehr);
    EXPECT_EQ(Spalte(m, spalte::ID, 4), (std::vector<std::string>{"1", "2", "3", "4"}));
    ASSERT_EQ(mehr.Anzahl(), 1u);
    EXPECT_NE(mehr.Befunde()[0].getan.find("In 2 of its lines"), std::string::npos) << mehr.Befunde()[0].getan;
    EXPECT_NE(mehr.Befunde()[0].getan.find("the first is line 4"), std::string::npos) << mehr.Befunde()[0].getan;
}

// A standard name given twice in a foreign header: the later column is the standard variable, the
// earlier one is kept under the name the writer gives a repeated name, and the report says so.
TEST_F(SurveyDateiTest, AStandardNameGivenTwiceKeepsBothColumnsAndIsReported) {
    const std::string inhalt = Datei({"dmy", "ID\tsex\tWEIGHT\tHEIGHT\tMONTHS\tVILLAGE\tSEX\t",
                                      "1\tf\t12.2\t87.1\t24\tKasa\tm\t", "2\tm\t9.0\t74.0\t12\tLake\tf\t"});
    SurveyLesebericht b;
    Survey s = Lies(inhalt, &b);
    ASSERT_EQ(b.Anzahl(), 1u);
    EXPECT_EQ(b.Befunde()[0].getan, "The survey file names SEX in columns 2 and 7: column 7 is read as SEX, column 2 as _SEX.");
    EXPECT_EQ(Spalte(s, spalte::SEX, 2), (std::vector<std::string>{"m", "f"}));
    EXPECT_EQ(s.daten.Name(16), "_SEX");
    EXPECT_EQ(Spalte(s, 16, 2), (std::vector<std::string>{"f", "m"}));
    EXPECT_EQ(s.daten.Name(17), "VILLAGE");

    // Save keeps both; the file written reads back without a word.
    SurveyLesebericht wieder;
    Survey w = Lies(SchreibeSurvey(s), &wieder);
    EXPECT_TRUE(wieder.Leer());
    EXPECT_EQ(Spalte(w, spalte::SEX, 2), (std::vector<std::string>{"m", "f"}));
    EXPECT_EQ(Spalte(w, 16, 2), (std::vector<std::string>{"f", "m"}));

    // Three times, and beside a name the new one would take: each earlier column a name of its own.
    SurveyLesebericht drei;
    Survey d = Lies(Datei({"SEX\t_SEX\tWEIGHT\tSEX\tSEX\t", "a\tb\t10\tc\tm\t"}), &drei);
    EXPECT_EQ(drei.Anzahl(), 2u);
    EXPECT_EQ(d.daten.Zelle(spalte::SEX, 1), "m");
    std::map<std::string, std::string> zusatz;
    for (int c = 16; c < 20; ++c) zusatz[d.daten.Name(c)] = d.daten.Zelle(c, 1);
    EXPECT_EQ(zusatz, (std::map<std::string, std::string>{{"__SEX", "a"}, {"_SEX", "b"}, {"___SEX", "c"}, {"", ""}}));
}

// A spreadsheet's UTF-8 text starts with a byte-order mark: it is skipped, so SEX is the standard
// variable and the z-scores are computed, with or without the date-order line.
TEST_F(SurveyDateiTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    for (const std::string kopf : {"", "dmy\r\n"}) {
        const std::string inhalt = "\xEF\xBB\xBF" + kopf + "SEX\tWEIGHT\tMONTHS\t\r\nm\t12.2\t24.02\t\r\n";
        Survey s = Lies(inhalt);
        EXPECT_EQ(s.daten.Name(16), "") << kopf;
        EXPECT_EQ(s.daten.Zelle(spalte::SEX, 1), "m") << kopf;
        EXPECT_EQ(s.daten.Zelle(spalte::WAZ, 1), "0.032") << kopf;
    }
}

TEST_F(SurveyDateiTest, DatesComeInTheSystemsOrderNumbersWithItsSeparatorTextsUntouched) {
    Dezimalzeichen = ',';
    const std::string inhalt = Datei({
        "mdy",
        "SURVDATE\tSEX\tBIRTHDAT\tWEIGHT\tVILLAGE\tVISIT\tHB\t",
        "03/15/2004\tm\t03/15/2002\t12.2\tSt. Paul\t3.4.2004\t10.5\t",
        A + "Variables",
        "SURVDATE\tdate\t\t\t\t\t\t\t\t\t\t",
    });
    Survey s;
    s.Neu("01.01.2024");
    LiesSurvey(inhalt, s);
    EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 1), "15.3.2004");
    EXPECT_EQ(s.daten.Zelle(spalte::BIRTHDAT, 1), "15.3.2002");
    EXPECT_EQ(s.daten.Zelle(spalte::WEIGHT, 1), "12,2");
    EXPECT_EQ(s.daten.Zelle(16, 1), "St. Paul");    // no type: kept as it stands
    EXPECT_EQ(s.daten.Zelle(17, 1), "3.4.2004");

    const std::string mitTypen = Datei({
        "dmy",
        "SURVDATE\tSEX\tWEIGHT\tVILLAGE\tVISIT\tHB\t",
        "15.03.2004\tm\t12.2\tSt. Paul\t3.4.2004\t10.5\t",
        A + "Variables",
        "SURVDATE\tdate\t\t\t\t\t\t\t\t\t\t", "CLUSTER\tnumeric\t\t\t1\t500\t\t\t\t\t\t", "TEAM\tnumeric\t\t\t\t\t\t\t\t\t\t",
        "ID\tnumeric\t\t\t\t\t\t\t\t\t\t", "HH\tnumeric\t\t\t\t\t\t\t\t\t\t", "SEX\tcharacter\t\t\t\t\t\t\t\t\t\t",
        "BIRTHDAT\tdate\t\t\t\t\t\t\t\t\t\t", "MONTHS\tnumeric\t\t\t\t\t\t\t\t\t\t", "WEIGHT\tnumeric\t\t\t\t\t\t\t\t\t\t",
        "HEIGHT\tnumeric\t\t\t\t\t\t\t\t\t\t", "EDEMA\tcharacter\t\t\t\t\t\t\t\t\t\t", "MUAC\tnumeric\t\t\t\t\t\t\t\t\t\t",
        "WAZ\tnumeric\t\t\t\t\t\t\t\t\t\t", "HAZ\tnumeric\t\t\t\t\t\t\t\t\t\t", "WHZ\tnumeric\t\t\t\t\t\t\t\t\t\t",
        "VILLAGE\tcharacter\t\t\t\t\t\t\t\t\t\t", "VISIT\tdate\t\t\t\t\t\t\t\t\t\t", "HB\tnumeric\t\t\t4\t20\t\t\t\t\t\t",
    });
    Survey t;
    t.Neu("01.01.2024");
    LiesSurvey(mitTypen, t);
    EXPECT_EQ(t.daten.Zelle(16, 1), "St. Paul");
    EXPECT_EQ(t.daten.Zelle(17, 1), "3.4.2004");
    EXPECT_EQ(t.daten.Zelle(18, 1), "10,5");
    // Written on this system: numbers with ",", the text and the date as they are.
    const std::string aus = SchreibeSurvey(t);
    EXPECT_NE(aus.find("\t12,2\t\t\t\t\t\t\tSt. Paul\t3.4.2004\t10,5\t\r\n"), std::string::npos) << aus;
}

// A variable made with Add is numeric; what its cells hold beyond numbers keeps every character
// when the survey is saved on a "," system and opened on a "." system.
TEST_F(SurveyDateiTest, TextInANumericColumnKeepsEveryCharacterAcrossSystems) {
    const struct {
        std::string getippt, inDerDatei, gelesen;
    } zellen[] = {
        {"St. Mary", "St. Mary", "St. Mary"},       {"Ngozi, Nord", "Ngozi, Nord", "Ngozi, Nord"},
        {"12.5", "12,5", "12.5"},                   {" 3,25", " 3,25", " 3.25"},
        {"12.03.2024", "12.03.2024", "12.03.2024"}, {"1.234.5", "1.234.5", "1.234.5"},
        {"-0.5", "-0,5", "-0.5"},                   {"n/a", "n/a", "n/a"},
    };
    Dezimalzeichen = ',';
    Survey s;
    s.Neu("15.03.2024");
    int ziel = 0;
    ASSERT_EQ(VariableHinzufuegen(s.daten, s.variablen, 16, "place", ziel), VariablenErgebnis::Erledigt);
    ASSERT_EQ(s.variablen.Typ(16), vsg::Numerisch);
    int r = 1;
    for (const auto& z : zellen) {
        s.daten.Setze(spalte::ID, r, std::to_string(r));
        s.daten.Setze(16, r++, z.getippt);
    }
    const std::string datei = SchreibeSurvey(s);
    const auto zeilen = TeileZeilen(datei);
    for (size_t i = 0; i < std::size(zellen); ++i) EXPECT_EQ(SurveyFelder(zeilen[i + 2])[15], zellen[i].inDerDatei);

    Dezimalzeichen = '.';
    Survey t;
    t.Neu("01.01.2024");
    ASSERT_TRUE(LiesSurvey(datei, t).kopfGefunden);
    for (size_t i = 0; i < std::size(zellen); ++i) EXPECT_EQ(t.daten.Zelle(16, static_cast<int>(i) + 1), zellen[i].gelesen);
}

TEST_F(SurveyDateiTest, ABadOptionsLineFallsBackToItsDefaultAndReadingGoesOn) {
    const std::string inhalt = Datei({
        "dmy",
        "SURVDATE\tSEX\tWEIGHT\t",
        "15.03.2004\tm\t12.2\t",
        A + "Options",
        "no", "yes", "no", "yes", "no", "months", "0,1,2,3",
        "-12", "2.5", "6", "59", "2OO", "20", "x", "42", "54",
        A + "Variables",
        "SURVDATE\tdate\t\t\t\t\t\t\t\t\t\t",
        "CLUSTER\tnumeric\tcluster of the village\t\t1\t30\t\t\t\t\t\t",
    });
    SurveyLesebericht b;
    Survey s;
    s.Neu("01.01.2024");
    s.optionen.autoId = true;  // a switch the file turns off stays off
    b = LiesSurvey(inhalt, s);
    const SurveyOptionen& o = s.optionen;
    EXPECT_FALSE(o.autoId);
    EXPECT_TRUE(o.autoHH);
    EXPECT_TRUE(o.mitMonaten);
    EXPECT_FALSE(o.oedemJaNein);
    EXPECT_EQ(o.zMin, "-3.0");
    EXPECT_EQ(o.zMax, "2.5");
    EXPECT_EQ(o.kleidung, "0");
    EXPECT_EQ(o.altersgruppen, (std::array<std::string, 10>{"6", "19", "20", "29", "30", "41", "42", "53", "54", "59"}));
    EXPECT_EQ(b.Anzahl(), 3u);
    // The variable table after the options was read.
    EXPECT_EQ(s.variablen.Maximum(spalte::CLUSTER), "30");
    EXPECT_EQ(s.variablen.Zelle(vsg::Text1, spalte::CLUSTER), "cluster of the village");
}

TEST_F(SurveyDateiTest, WhatTheWriterLeavesOutAndRenames) {
    Survey s;
    s.Neu("15.03.2004");
    SurveyTabelle& t = s.daten;
    t.Setze(spalte::BIRTHDAT, 1, "15.03.2002");  // row 1 then holds only dates
    for (int c : {spalte::CLUSTER, spalte::TEAM, spalte::ID, spalte::HH}) t.Setze(c, 1, "");
    t.Setze(spalte::SURVDATE, 2, "15.03.2004");
    t.Setze(spalte::SEX, 2, "f");
    t.Setze(spalte::MUAC, 2, "13.5");
    int ziel = 0;
    VariableHinzufuegen(t, s.variablen, 16, "sex", ziel);
    t.Setze(16, 2, "with\ttab");
    const std::string aus = SchreibeSurvey(s);
    const auto zeilen = TeileZeilen(aus);
    ASSERT_GE(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0], "dmy");
    EXPECT_EQ(zeilen[1], "SURVDATE\tCLUSTER\tTEAM\tID\tHH\tSEX\tBIRTHDAT\tMONTHS\tWEIGHT\tHEIGHT\tEDEMA\tMUAC\tWAZ\tHAZ\tWHZ\t_SEX\t");
    // Row 1: the birth date was typed, so the row is written with it.
    EXPECT_EQ(zeilen[2], "15.03.2004\t\t\t\t\t\t15.03.2002\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(zeilen[3], "15.03.2004\t\t\t\t\tf\t\t\t\t\t\t13.5\t\t\t\twith tab\t");
    EXPECT_EQ(zeilen[4], A + "Planning:");
    EXPECT_EQ(t.Name(16), "_SEX");
    // An empty survey still writes one mortality line, as readers of the format expect.
    const size_t m = aus.find(A + "Mortality_new:\r\n");
    ASSERT_NE(m, std::string::npos);
    EXPECT_EQ(aus.substr(m + 17, 13), std::string(11, '\t') + "\r\n");
}

TEST_F(SurveyDateiTest, SectionsOldMortalityMarkerAndLimits) {
    std::string kopf = "SEX";
    for (int i = 1; i <= 300; ++i) kopf += "\tV" + std::to_string(i);
    std::string inhalt = Datei({"dmy", kopf, "m", A + "Mortality:", "5\t1\t2\t0\t0\t0\t0\t0\t0\t0\t", "6\t1\t3\t",
                                A + "Planning:", "Name", "Random", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                "Town\t100\t1,2\t"});
    SurveyLesebericht b;
    Survey s = Lies(inhalt, &b);
    EXPECT_EQ(s.daten.Spalten(), MaxSurveySpalten);
    EXPECT_EQ(s.daten.Name(254), "V239");
    // The columns beyond the grid, the header naming more than its one line holds, the household
    // of three cells.
    EXPECT_EQ(b.Anzahl(), 3u);
    ASSERT_EQ(s.mortalitaet.haushalte.size(), 2u);
    EXPECT_EQ(s.mortalitaet.haushalte[0][0], "1");
    EXPECT_EQ(s.mortalitaet.haushalte[0][1], "5");
    EXPECT_EQ(s.mortalitaet.haushalte[1][0], "2");
    EXPECT_EQ(s.mortalitaet.haushalte[1][3], "3");
    EXPECT_FALSE(s.planung.cluster);
    EXPECT_EQ(s.planung.sm_a, "5");
    EXPECT_EQ(s.planung.sm_p, "10000");  // line 7 without a second field keeps the population
    ASSERT_EQ(s.planung.clustertabelle.size(), 1u);
    EXPECT_EQ(s.planung.clustertabelle[0][2], "1,2");
}

// A section shorter than its format ends at the next marker: the training grid does not take the
// mortality marker and households, and Save does not write them into the training block.
TEST_F(SurveyDateiTest, AShortSectionEndsAtTheNextMarker) {
    const std::string inhalt = Datei({"dmy", "SEX\tWEIGHT\t", "m\t12.2\t", A + "Training:", "1\t2\t", "3\t4\t",
                                      A + "Mortality_new:", "1\t1\t6\t2\t", "2\t1\t5\t1\t", A + "Results:", "90", "",
                                      "", "0", "90"});
    Survey s = Lies(inhalt);
    EXPECT_EQ(s.training.zellen[1][1], "4");
    EXPECT_EQ(s.training.zellen[2][0], "");
    ASSERT_EQ(s.mortalitaet.haushalte.size(), 2u);
    const std::string aus = SchreibeSurvey(s);
    const size_t t = aus.find(A + "Training:\r\n"), m = aus.find(A + "Mortality_new:\r\n");
    ASSERT_LT(t, m);
    const std::string block = aus.substr(t, m - t);
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 11);
    EXPECT_EQ(block.find(A, 1), std::string::npos);
    const std::string haushalte = A + "Mortality_new:\r\n1\t1\t6\t2\t" + std::string(7, '\t') + "\r\n2\t1\t5\t1\t";
    EXPECT_EQ(aus.substr(m, haushalte.size()), haushalte);
}

// The marker byte 0xA5 opens a section; in a value it becomes a blank in the file, as TAB does, so
// a place "Kasa \xA5" keeps the cluster table and a survey date pasted with it keeps the rows after.
TEST_F(SurveyDateiTest, TheMarkerByteInAValueDoesNotCutTheFile) {
    Survey s;
    s.Neu("12.03.2024");
    int ziel = 0;
    VariableHinzufuegen(s.daten, s.variablen, 16, "village", ziel);
    s.variablen.Setze(vsg::Typ, 16, vsg::Zeichen);
    const char* zeilen[][3] = {{"12.03.2024", "m", "Kasa \xA5"}, {"\xA5" "12.03.2024", "f", "Kasa"}, {"12.03.2024", "f", "Tamale"}};
    for (int r = 1; r <= 3; ++r) {
        s.daten.Setze(spalte::SURVDATE, r, zeilen[r - 1][0]);
        s.daten.Setze(spalte::SEX, r, zeilen[r - 1][1]);
        s.daten.Setze(16, r, zeilen[r - 1][2]);
    }
    s.planung.name = "North \xA5Training:";
    s.planung.clustertabelle = {{"Kasa \xA5", "1200", "1"}, {"Tamale", "950", "2"}};
    s.variablen.Setze(vsg::Text1, 16, "\xA5Options");
    Survey t = Lies(SchreibeSurvey(s));
    EXPECT_EQ(t.daten.LetzteZeileMit({spalte::SEX}), 3);
    EXPECT_EQ(t.daten.Zelle(16, 1), "Kasa  ");
    EXPECT_EQ(t.daten.Zelle(spalte::SURVDATE, 2), " 12.03.2024");
    EXPECT_EQ(t.daten.Zelle(16, 3), "Tamale");
    EXPECT_EQ(t.planung.name, "North  Training:");
    ASSERT_EQ(t.planung.clustertabelle.size(), 2u);
    EXPECT_EQ(t.planung.clustertabelle[1][0], "Tamale");
    EXPECT_EQ(t.variablen.Zelle(vsg::Text1, 16), " Options");
    EXPECT_EQ(t.optionen, s.optionen);
}

// Rows the window shows after a row without a name or a number: a place whose name was cleared,
// a block pasted with a gap, a household typed after empty ones, a variable-table row without a
// name. The file keeps them all, and reading it back gives the same pages again.
TEST_F(SurveyDateiTest, RowsAfterAGapAreWrittenAndReadBack) {
    Survey s = Lies(LiesDateiText(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as"));
    s.planung.clustertabelle = {{"Kasa", "1200", "1"}, {"", "800", ""}, {"", "", ""}, {"Bolo", "500", "2,3"}};
    s.mortalitaet.haushalte.resize(13);
    s.mortalitaet.haushalte[12][2] = "5";
    s.variablen.Setze(vsg::Name, 18, "VISIT");
    s.variablen.Setze(vsg::Typ, 18, vsg::Datum);
    s.variablen.Setze(vsg::Text1, 18, "Date of the visit");
    s.variablen.Setze(vsg::Name, 17, "");  // a name cleared while the Variable View is open
    const std::string datei = SchreibeSurvey(s);
    Survey t = Lies(datei);
    EXPECT_EQ(t.planung.clustertabelle, s.planung.clustertabelle);
    ASSERT_EQ(t.mortalitaet.haushalte.size(), 13u);
    EXPECT_EQ(t.mortalitaet.haushalte, s.mortalitaet.haushalte);
    for (int c = 0; c < vsg::Spalten; ++c)
        for (int k : {17, 18}) EXPECT_EQ(t.variablen.Zelle(c, k), s.variablen.Zelle(c, k)) << c << " " << k;
    EXPECT_EQ(SchreibeSurvey(t), datei);

    // As another program writes it: a place with only a population, households up to the marker
    // with empty lines among them (no households), variables on after an empty line.
    const std::string fremd = Datei({"SEX	WEIGHT	", "m	12.2	", A + "Planning:", "North", "Cluster", "1", "2", "3",
                                     "4", "5	6", "7", "8", "9", "10", "Kasa	1200	", "	950	", "Lake	300	1	",
                                     A + "Mortality_new:", "1	1	", "", "3	2	", "", "", A + "Variables",
                                     "SURVDATE	date	", "	numeric	", "CLUSTER	numeric			1	30	", "",
                                     "TEAM	character	"});
    Survey f = Lies(fremd);
    ASSERT_EQ(f.planung.clustertabelle.size(), 3u);
    EXPECT_EQ(f.planung.clustertabelle[1], (std::array<std::string, 3>{"", "950", ""}));
    EXPECT_EQ(f.planung.clustertabelle[2][0], "Lake");
    ASSERT_EQ(f.mortalitaet.haushalte.size(), 2u);
    EXPECT_EQ(f.mortalitaet.haushalte[1][0], "3");
    EXPECT_EQ(f.variablen.Name(2), "");
    EXPECT_EQ(f.variablen.Maximum(3), "30");
    EXPECT_EQ(f.variablen.Typ(4), vsg::Zeichen);  // after the empty line: still read
}

// Dates that are no whole dates (typed so, or imported from a text field) are read, computed and
// saved as they stand: Open completes nothing.
TEST_F(SurveyDateiTest, DateTextsThatAreNoWholeDatesComeBackAsTheyStand) {
    const std::string inhalt = Datei({"dmy", "SURVDATE\tSEX\tBIRTHDAT\tWEIGHT\t", "12.03\tm\t1.06.\t12.2\t",
                                      "10199\tf\t12.03\t9.0\t", "12.03.2024\tm\t010197\t11.0\t"});
    Survey s = Lies(inhalt);
    EXPECT_EQ(Zeile(s, 1, 7), (std::vector<std::string>{"12.03", "", "", "", "", "m", "1.06."}));
    EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 2), "10199");
    EXPECT_EQ(s.daten.Zelle(spalte::BIRTHDAT, 2), "12.03");
    EXPECT_EQ(s.daten.Zelle(spalte::BIRTHDAT, 3), "010197");
    const std::string gespeichert = SchreibeSurvey(s);
    Survey t = Lies(gespeichert);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Zeile(t, r, 12), Zeile(s, r, 12)) << r;
    EXPECT_NE(gespeichert.find("\r\n12.03\t\t\t\t\tm\t1.06.\t"), std::string::npos) << gespeichert;
}

// A partial date is no whole date in any order: it comes back as it stands at Open and after
// Save and Open, whatever the file's order and the system's order and separator; a whole date of
// the same files comes in the system's order and stays the same day.
TEST_F(SurveyDateiTest, PartialDatesStayAsTheyStandInEveryOrderAndSeparator) {
    const char* const teilweise[] = {"12/03", "/2020", "3/2020", "15.2020", "2020-03", "1.6.", "12.03"};
    const char* const ordnungen[] = {"dmy", "mdy", "ymd"};
    const char* const ganz[] = {"12/03/2020", "03/12/2020", "2020/03/12"};  // 12 March 2020 in each order
    for (int dateiOrdnung = 0; dateiOrdnung < 3; ++dateiOrdnung)
        for (const char* system : ordnungen)
            for (const char* trenner : {".", "/", "-"}) {
                SystemDatumsformat = system;
                SystemDatumstrenner = trenner;
                const std::string fall = std::string(ordnungen[dateiOrdnung]) + " file, " + system + " '" + trenner + "'";
                std::vector<std::string> zeilen = {ordnungen[dateiOrdnung], "SURVDATE\tSEX\tBIRTHDAT\tWEIGHT\t"};
                for (const char* t : teilweise) zeilen.push_back(std::string(t) + "\tm\t" + t + "\t12.2\t");
                zeilen.push_back(std::string(ganz[dateiOrdnung]) + "\tf\t" + ganz[dateiOrdnung] + "\t9.0\t");
                std::string inhalt;
                for (const auto& z : zeilen) inhalt += z + "\r\n";

                Survey s = Lies(inhalt);
                Survey t = Lies(SchreibeSurvey(s));
                for (size_t i = 0; i < std::size(teilweise); ++i) {
                    const int r = static_cast<int>(i) + 1;
                    for (int c : {spalte::SURVDATE, spalte::BIRTHDAT}) {
                        EXPECT_EQ(s.daten.Zelle(c, r), teilweise[i]) << fall << ", at Open";
                        EXPECT_EQ(t.daten.Zelle(c, r), teilweise[i]) << fall << ", after Save and Open";
                    }
                }
                const int r = static_cast<int>(std::size(teilweise)) + 1;
                const auto tag = LiesKurzdatum(s.daten.Zelle(spalte::SURVDATE, r), system, trenner);
                ASSERT_TRUE(tag.has_value()) << fall << ": " << s.daten.Zelle(spalte::SURVDATE, r);
                EXPECT_EQ(*tag, (Kalenderdatum{2020, 3, 12})) << fall;
                EXPECT_EQ(t.daten.Zelle(spalte::SURVDATE, r), s.daten.Zelle(spalte::SURVDATE, r)) << fall;
                EXPECT_EQ(t.daten.Zelle(spalte::BIRTHDAT, r), s.daten.Zelle(spalte::BIRTHDAT, r)) << fall;
            }
}

TEST_F(SurveyDateiTest, OpenAndSaveKeepTheOldContentSafe) {
    test::Testordner ordner;
    const std::string pfad = ordner.Schreibe("survey.as", LiesDateiText(std::string(KESTRUM_SOURCE_DIR) +
                                                                           "/data/delivered/example.as"));
    Survey aktuell;
    aktuell.referenz = 'W';
    aktuell.Neu("01.01.2024");
    aktuell.geaendert = true;
    SurveyLesebericht b;
    std::optional<Survey> s = OeffneSurveyDatei(pfad, aktuell, b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->datei, pfad);
    EXPECT_FALSE(s->geaendert);

    // Unreadable or headerless: an error or nothing, and the caller's survey is as it was.
    EXPECT_THROW(OeffneSurveyDatei(ordner.Datei("missing.as"), aktuell, b), EinAusgabeFehler);
    EXPECT_FALSE(OeffneSurveyDatei(ordner.Schreibe("notes.txt", "just some notes\r\n"), aktuell, b));
    EXPECT_FALSE(b.kopfGefunden);

    const std::string vorher = test::Testordner::Lies(pfad);
    s->daten.Setze(spalte::MUAC, 1, "15.5");
    SpeichereSurveyDatei(*s, pfad);
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei("survey.bak")), vorher);
    EXPECT_NE(test::Testordner::Lies(pfad).find("\t15.5\t"), std::string::npos);

    Feld<std::string, 1, 4> zuletzt;
    zuletzt[1] = pfad;
    NachDemSpeichern(*s, zuletzt);
    EXPECT_EQ(zuletzt[1], pfad);
    EXPECT_EQ(zuletzt[2], pfad);  // opened and saved: listed twice
    EXPECT_GE(s->daten.Zeilen() - 30, 20);

    // A save that cannot write leaves the file and reports.
    EXPECT_THROW(SpeichereSurveyDatei(*s, ordner.Datei("no-such-folder/survey.as")), EinAusgabeFehler);
}

// Damaged copies of the example: whatever a copy gives when read is what its save writes, and
// reading that save gives the same survey again (the file, every section and the variables).
TEST_F(SurveyDateiTest, AMutatedExampleThatReadsSavesAndReadsBackTheSame) {
    const std::string original = LiesDateiText(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as");
    const std::vector<std::string> zeilen = TeileZeilen(original);
    static const char* const woerter[] = {"Planning:", "Training:", "Mortality_new:", "Mortality:", "Results:",
                                          "Options", "Variables"};
    static const char zeichen[] = {'\xA5', '\t', '\r', '\n', ',', '.', ' ', '7', 'x', '/', '-', '\0'};
    std::mt19937 zufall(5102);
    // Read as Open reads: every row computed (dates completed, MONTHS, z-scores), so a computed
    // row must save and compute back to itself.
    auto lies = [](const std::string& inhalt, Survey& s) {
        s.Neu("01.01.2024");
        const bool kopf = LiesSurvey(inhalt, s).kopfGefunden;
        BerechneAlleZeilen(s);
        return kopf;
    };
    int gelesen = 0;
    for (int i = 0; i < 1200; ++i) {
        std::vector<std::string> z = zeilen;
        const int schritte = 1 + static_cast<int>(zufall() % 4);
        for (int k = 0; k < schritte && !z.empty(); ++k) {
            const size_t p = zufall() % z.size();
            switch (zufall() % 6) {
            case 0: z.erase(z.begin() + static_cast<long>(p)); break;
            case 1: z.insert(z.begin() + static_cast<long>(p), z[zufall() % z.size()]); break;
            case 2: z.insert(z.begin() + static_cast<long>(p), A + woerter[zufall() % 7]); break;
            case 3: z.insert(z.begin() + static_cast<long>(p), ""); break;
            default: {
                std::string& l = z[p];
                const char c = zeichen[zufall() % sizeof zeichen];
                if (l.empty() || zufall() % 2) l.insert(l.empty() ? 0 : zufall() % l.size(), 1, c);
                else l[zufall() % l.size()] = c;
            }
            }
        }
        std::string mutiert;
        for (const auto& l : z) mutiert += l + "\r\n";
        Survey eins, zwei;
        if (!lies(mutiert, eins)) continue;
        ++gelesen;
        const std::string gespeichert = SchreibeSurvey(eins);
        ASSERT_TRUE(lies(gespeichert, zwei)) << mutiert;
        ASSERT_EQ(SchreibeSurvey(zwei), gespeichert) << "copy " << i << ":\n" << mutiert;
        ASSERT_EQ(zwei.planung, eins.planung) << mutiert;
        ASSERT_EQ(zwei.training, eins.training) << mutiert;
        ASSERT_EQ(zwei.mortalitaet, eins.mortalitaet) << mutiert;
        ASSERT_EQ(zwei.ergebnisse, eins.ergebnisse) << mutiert;
        ASSERT_EQ(zwei.optionen, eins.optionen) << mutiert;
        for (int k = 1; k < vsg::Zeilen; ++k)
            for (int c = 0; c < vsg::Spalten; ++c)
                ASSERT_EQ(zwei.variablen.Zelle(c, k), eins.variablen.Zelle(c, k)) << "row " << k << ":\n" << mutiert;
    }
    EXPECT_GT(gelesen, 950);
}

}  // namespace
}  // namespace kestrum
