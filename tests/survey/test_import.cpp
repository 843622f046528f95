// Import of EpiInfo and dBase files: the readers on files written from a description (damaged
// headers, cut records, memo fields), the assignment, the values the survey gets, a real survey
// of 786 children through both formats, and random damage to both formats.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Fehler.h"
#include "survey/Dateneingabe.h"
#include "survey/DbfDatei.h"
#include "survey/EpiInfo.h"
#include "survey/Import.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/survey/test_import_dateien.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace kestrum {
namespace {

using test::Dbf;
using test::Dbfbeschreibung;
using test::Rec;

struct Import : ::testing::Test {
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

    static Survey Aktuell(char referenz = 'W') {
        Survey s;
        s.referenz = referenz;
        s.Neu("01.01.2024");
        return s;
    }
    static std::string Fehlertext(const std::function<void()>& f) {
        try {
            f();
        } catch (const EinAusgabeFehler& e) {
            return e.what();
        }
        return "(no error)";
    }
    static int Spalte(const SurveyTabelle& t, const std::string& name) {
        for (int c = 1; c < t.Spalten(); ++c)
            if (t.Name(c) == name) return c;
        return 0;
    }
};

// ---- EpiInfo -----------------------------------------------------------------------------------

TEST_F(Import, EpiInfoFieldCountWidthsAndLinesPerRecord) {
    // The count is what stands before the first blank of line 1.
    // A byte-order mark before the count (a file saved as UTF-8) is no part of it.
    for (const char* erste : {"3 xyz", "3", "  3 1", "\xEF\xBB\xBF" "3 1"}) {
        const Importdatei d = LiesEpiInfo(Rec({{"ID", 3}, {"NAME", 10}, {"WEIGHT", 5}}, {{"12", "Ama", "9.5"}}, erste), "a.rec");
        ASSERT_EQ(d.felder.size(), 3u) << erste;
        EXPECT_EQ(d.felder[1].name, "NAME");
        EXPECT_EQ((std::array{d.felder[0].start, d.felder[1].start, d.felder[2].start}), (std::array{1, 4, 14}));
        ASSERT_EQ(d.saetze.size(), 1u);
        EXPECT_EQ(d.saetze[0], "12 Ama       9.5  ");
    }

    const struct {
        int breite, zeilen;
    } proSatz[] = {{0, 1}, {1, 1}, {78, 1}, {79, 2}, {156, 2}, {157, 3}, {235, 4}, {240, 4}};
    for (const auto& p : proSatz) EXPECT_EQ(EpiZeilenProSatz(p.breite), p.zeilen) << p.breite;

    // 79 characters: two lines a record, and every later record still starts where it should.
    const Importdatei breit = LiesEpiInfo(Rec({{"LANG", 78}, {"SEX", 1}}, {{"a", "m"}, {"b", "f"}, {"c", "m"}}), "b.rec");
    ASSERT_EQ(breit.saetze.size(), 3u);
    EXPECT_EQ(breit.saetze[1].substr(78), "f");
    EXPECT_EQ(breit.saetze[2].substr(0, 1), "c");

    // 300 fields announced: all are skipped as the header, the first 240 are offered.
    std::vector<test::Recfeld> viele;
    for (int i = 1; i <= 300; ++i) viele.push_back({"F" + std::to_string(i), 1});
    std::vector<std::string> werte(300, "x");
    werte[0] = "a";
    werte[239] = "z";
    const Importdatei v = LiesEpiInfo(Rec(viele, {werte, werte}), "c.rec");
    EXPECT_EQ(v.felder.size(), 240u);
    ASSERT_EQ(v.saetze.size(), 2u);
    EXPECT_EQ(v.saetze[1][0], 'a');
    EXPECT_EQ(v.saetze[1][239], 'z');
    EXPECT_EQ(v.hinweise.size(), 1u);
}

TEST_F(Import, BrokenEpiInfoFilesAreRefusedWithTheirReason) {
    const std::string zwei = Rec({{"ID", 3}, {"SEX", 1}}, {});
    std::string breiteX = zwei;
    breiteX.replace(breiteX.find("\r\n") + 2 + 38, 2, "xx");
    std::string breiteMinus = zwei;
    breiteMinus.replace(breiteMinus.find("\r\n") + 2 + 38, 2, "-1");
    const struct {
        std::string inhalt, grund;
    } faelle[] = {
        {"", "empty"},
        {"abc\r\n", "number of fields"},
        {"-3 1\r\n", "number of fields"},
        {"99999999999999999999 1\r\n", "number of fields"},
        {"5 1\r\n" + zwei.substr(zwei.find("\r\n") + 2), "announces 5 fields"},
        {breiteX, "width of field 1"},
        {breiteMinus, "width of field 1"},
    };
    for (const auto& f : faelle) {
        const std::string text = Fehlertext([&] { LiesEpiInfo(f.inhalt, "/data/north.rec"); });
        EXPECT_NE(text.find("File could not be read: /data/north.rec"), std::string::npos) << text;
        EXPECT_NE(text.find(f.grund), std::string::npos) << text;
    }
}

TEST_F(Import, AnEpiInfoFileCutInsideARecordGivesWhatItHolds) {
    std::string inhalt = Rec({{"NAME", 78}, {"WEIGHT", 22}}, {{"Ama", "9.5"}, {"Kofi", "10.1"}, {"Esi", "8.7"}});
    inhalt.resize(inhalt.rfind("!\r\n", inhalt.size() - 4) + 3);  // the last line of the last record is gone
    const Importdatei d = LiesEpiInfo(inhalt, "cut.rec");
    ASSERT_EQ(d.saetze.size(), 3u);
    ASSERT_EQ(d.hinweise.size(), 1u);
    EXPECT_NE(d.hinweise[0].find("incomplete"), std::string::npos);
    const Importergebnis e = Importiere(d, KeineZuordnung(), "dmy", Aktuell());
    EXPECT_EQ(e.survey.daten.Zelle(16, 3), "Esi");
    EXPECT_EQ(e.survey.daten.Zelle(17, 2), "10.1");
    EXPECT_EQ(e.survey.daten.Zelle(17, 3), "");
}

// ---- dBase -------------------------------------------------------------------------------------

Dbfbeschreibung Klein() {
    Dbfbeschreibung d;
    d.felder = {{"CLUSTER", 'N', 8}, {"SEX", 'C', 3}, {"WEIGHT", 'N', 5}};
    d.saetze = {{"12", "m", "9.5"}, {"12", "f", "10.1"}, {"13", "m", "8.7"}};
    return d;
}

TEST_F(Import, DbaseFieldsStartAfterTheDeletionMarkAndDeletedRecordsStayOut) {
    Dbfbeschreibung b = Klein();
    b.geloescht = {false, true, false};
    const Importdatei d = LiesDbase(Dbf(b), "k.dbf");
    ASSERT_EQ(d.felder.size(), 3u);
    EXPECT_EQ((std::array{d.felder[0].start, d.felder[1].start, d.felder[2].start}), (std::array{2, 10, 13}));
    EXPECT_EQ((std::array{d.felder[0].breite, d.felder[1].breite, d.felder[2].breite}), (std::array{8, 3, 5}));
    EXPECT_EQ(d.felder[0].typ, 'N');
    ASSERT_EQ(d.saetze.size(), 2u);
    EXPECT_EQ(d.saetze[1], "       13m    8.7");
    ASSERT_EQ(d.hinweise.size(), 1u);
    EXPECT_NE(d.hinweise[0].find("1 record is marked as deleted"), std::string::npos);

    b.saetze.clear();
    b.geloescht.clear();
    const Importdatei leer = LiesDbase(Dbf(b), "k.dbf");
    EXPECT_TRUE(leer.saetze.empty());
    EXPECT_EQ(Importiere(leer, Vorauswahl(leer.felder), "dmy", Aktuell()).survey.daten.Zelle(spalte::SEX, 1), "");
}

// A character field wider than 255 bytes: bytes 16 and 17 give its width, so the fields after it
// are read where they are. A writer that keeps a character field's decimals in byte 17 is read by
// byte 16 when only that width makes the record.
TEST_F(Import, AWideCharacterFieldTakesItsWidthFromTwoBytes) {
    Dbfbeschreibung b;
    b.felder = {{"NOTE", 'C', 300}, {"SEX", 'C', 1}, {"WEIGHT", 'N', 5}};
    b.saetze = {{std::string(299, 'a') + "z", "m", "12.5"}, {"short", "f", "9.1"}};
    const Importdatei d = LiesDbase(Dbf(b), "wide.dbf");
    ASSERT_EQ(d.felder.size(), 3u);
    EXPECT_EQ((std::array{d.felder[0].breite, d.felder[1].start, d.felder[2].start}), (std::array{300, 302, 303}));
    const Importergebnis e = Importiere(d, Vorauswahl(d.felder), "dmy", Aktuell());
    EXPECT_EQ(e.survey.daten.Zelle(spalte::SEX, 1), "m");
    EXPECT_EQ(e.survey.daten.Zelle(spalte::WEIGHT, 2), "9.1");
    EXPECT_EQ(e.survey.daten.Zelle(16, 1).size(), 300u);

    Dbfbeschreibung c = Klein();
    Bytes formatiert = Dbf(c);
    formatiert[32 + 32 + 17] = 2;  // SEX, 3 bytes wide, "2 decimals"
    const Importdatei f = LiesDbase(formatiert, "decimals.dbf");
    EXPECT_EQ(f.felder[1].breite, 3);
    EXPECT_EQ(Importiere(f, Vorauswahl(f.felder), "dmy", Aktuell()).survey.daten.Zelle(spalte::WEIGHT, 2), "10.1");
}

TEST_F(Import, AMemoFieldIsListedButNotImported) {
    Dbfbeschreibung b = Klein();
    b.felder.insert(b.felder.begin() + 1, {"NOTES", 'M', 10});
    for (auto& s : b.saetze) s.insert(s.begin() + 1, "         1");
    const Importdatei d = LiesDbase(Dbf(b), "memo.dbf");
    ASSERT_EQ(d.felder.size(), 4u);
    EXPECT_TRUE(IstMemofeld(d.felder[1]));
    EXPECT_EQ(d.felder[2].start, 20);  // the memo's ten bytes still count for the positions
    const Zuordnung z = Vorauswahl(d.felder);
    EXPECT_EQ(z[spalte::CLUSTER], 0);
    EXPECT_EQ(NichtZugeordnet(d.felder, z), std::vector<std::string>{});
    const Importergebnis e = Importiere(d, z, "dmy", Aktuell());
    EXPECT_EQ(e.survey.daten.Name(16), "");
    EXPECT_EQ(e.survey.daten.Zelle(spalte::WEIGHT, 3), "8.7");
    ASSERT_EQ(e.hinweise.size(), 1u);
    EXPECT_NE(e.hinweise[0].find("NOTES"), std::string::npos);
}

TEST_F(Import, BrokenDbaseFilesAreRefusedWithTheirReason) {
    auto mit = [](auto aendern) {
        Dbfbeschreibung b = Klein();
        aendern(b);
        return Dbf(b);
    };
    Bytes ohneFeld = Dbf(Klein());
    ohneFeld[32] = 0x0D;
    const struct {
        Bytes inhalt;
        std::string grund;
    } faelle[] = {
        {Bytes(20, 3), "shorter (20 bytes)"},
        {mit([](Dbfbeschreibung& b) { b.kopflaenge = 40; }), "leaves no room"},
        {mit([](Dbfbeschreibung& b) { b.kopflaenge = 5000; }), "beyond the end"},
        {mit([](Dbfbeschreibung& b) { b.satzlaenge = 1; }), "holds no field"},
        {mit([](Dbfbeschreibung& b) { b.satzlaenge = 10; }), "16 bytes wide"},
        {ohneFeld, "describes no field"},
    };
    for (const auto& f : faelle) {
        const std::string text = Fehlertext([&] { LiesDbase(f.inhalt, "/data/north.dbf"); });
        EXPECT_NE(text.find("File could not be read: /data/north.dbf"), std::string::npos) << text;
        EXPECT_NE(text.find(f.grund), std::string::npos) << text;
    }

    // Field widths that do not make the record length, longer or shorter: refused, never read from
    // the wrong offsets.
    EXPECT_NE(Fehlertext([&] { LiesDbase(mit([](Dbfbeschreibung& b) { b.satzlaenge = 40; }), "x.dbf"); })
                  .find("16 bytes wide, which with the deletion mark does not make its record length of 40"),
              std::string::npos);

    // Records announced beyond the end: the complete ones are read, and the user is told.
    Dbfbeschreibung b = Klein();
    b.satzzahl = 5;
    b.abschneiden = 1 + 8;  // the end mark and half of the last record
    const Importdatei d = LiesDbase(Dbf(b), "cut.dbf");
    EXPECT_EQ(d.saetze.size(), 2u);
    ASSERT_EQ(d.hinweise.size(), 1u);
    EXPECT_NE(d.hinweise[0].find("announces 5 records, but the file ends after 2"), std::string::npos);
    // A count far beyond the file reads no more than is there.
    b.satzzahl = 0xFFFFFFFFLL;
    b.abschneiden = 0;
    EXPECT_EQ(LiesDbase(Dbf(b), "huge.dbf").saetze.size(), 3u);

    // More bytes than the header's records: a count too small, or a byte that got in, is named.
    b = Klein();
    b.satzzahl = 2;
    const Importdatei kurz = LiesDbase(Dbf(b), "short.dbf");
    EXPECT_EQ(kurz.saetze.size(), 2u);
    ASSERT_EQ(kurz.hinweise.size(), 1u);
    EXPECT_NE(kurz.hinweise[0].find("2 records of"), std::string::npos) << kurz.hinweise[0];
    Bytes verschoben = Dbf(Klein());
    // A stray byte among the records, after the header (offset 8: the header's length).
    const long kopf = verschoben[8] | (verschoben[9] << 8);
    verschoben.insert(verschoben.begin() + kopf + 2, 'x');
    EXPECT_EQ(LiesDbase(verschoben, "stray.dbf").hinweise.size(), 1u);
    EXPECT_TRUE(LiesDbase(Dbf(Klein()), "k.dbf").hinweise.empty());
}

TEST_F(Import, ANamedFileIsReadByItsRealExtension) {
    test::Testordner ordner;
    const std::string rec = ordner.Schreibe("north.data.REC", Rec({{"SEX", 1}}, {{"m"}}));
    EXPECT_EQ(LiesImportdatei(rec).art, Importart::EpiInfo);
    const Bytes dbf = Dbf(Klein());
    const std::string pfad = ordner.Schreibe("rec.dbf", std::string(dbf.begin(), dbf.end()));
    EXPECT_EQ(LiesImportdatei(pfad).art, Importart::DBase);
    const std::string fehlt = Fehlertext([&] { LiesImportdatei(ordner.Datei("gone.dbf")); });
    EXPECT_NE(fehlt.find("gone.dbf"), std::string::npos);
}

// ---- Assignment and values ---------------------------------------------------------------------

TEST_F(Import, PreselectionByExactNamesTheLaterFieldWinning) {
    std::vector<import_typ> felder;
    for (const char* n : {"cluster", "CLUSTER", "OEDEMA", "AGE", "SEX", "SEX", "HAZ", "Weight"}) felder.push_back({n});
    const Zuordnung z = Vorauswahl(felder);
    EXPECT_EQ(z[spalte::CLUSTER], 1);
    EXPECT_EQ(z[spalte::EDEMA], 2);
    EXPECT_EQ(z[spalte::MONTHS], 3);
    EXPECT_EQ(z[spalte::SEX], 5);
    EXPECT_EQ(z[spalte::WEIGHT], -1);
    EXPECT_EQ(z[spalte::SURVDATE], -1);
    // A standard name in another case gets its "_" too: the survey file's reader would take it for
    // the standard variable. The names are those the survey gets, upper-cased.
    EXPECT_EQ(NichtZugeordnet(felder, z), (std::vector<std::string>{"_CLUSTER", "_SEX", "_HAZ", "_WEIGHT"}));
}

TEST_F(Import, ValuesAreRecodedForTheSurvey) {
    // Oedema under the y/n coding and under the graded one: a code whose meaning is not certain
    // (a grade, a missing-value code) stays for the range check, an empty cell stays empty.
    const struct {
        std::string wert, sex, oedemJaNein, oedemGrade;
    } werte[] = {{"1", "m", "y", "1"}, {"M", "m", "M", "M"}, {"m", "m", "m", "m"}, {"2", "f", "n", "2"},
                 {"F", "f", "F", "F"}, {"f", "f", "f", "f"}, {"0", "f", "n", "0"}, {"", "", "", ""},
                 {"9", "9", "9", "9"}, {"3", "3", "3", "3"}, {"y", "y", "y", "y"}, {"Y", "Y", "y", "y"},
                 {"n", "n", "n", "n"}, {"N", "N", "n", "n"}};
    for (const auto& w : werte) {
        EXPECT_EQ(SexAusImport(w.wert), w.sex) << w.wert;
        EXPECT_EQ(OedemAusImport(w.wert, true), w.oedemJaNein) << w.wert;
        EXPECT_EQ(OedemAusImport(w.wert, false), w.oedemGrade) << w.wert;
    }
    // Dates come in the system's short date format, as every other date of the survey: those of
    // dBase date fields and the text dates of both formats. Text that is no date stays as it is.
    auto jahr = [](const std::string& vier) { return SystemJahrVierstellig() ? vier : vier.substr(2); };
    const struct {
        std::string wert;
        bool dbase, datumsfeld;
        std::string format, system, trenner, erwartet;
    } daten[] = {
        {"20040315", true, false, "ymd", "dmy", ".", "15.03." + jahr("2004")},  // year, month, day in a text field
        {"20040315", true, true, "dmy", "dmy", ".", "15.03." + jahr("2004")},   // a date field is year-month-day
        {"20240521", true, true, "dmy", "dmy", "/", "21/05/" + jahr("2024")},   // not 21/5/2024
        {"20240521", true, true, "ymd", "mdy", "/", "05/21/" + jahr("2024")},
        {"19250315", true, true, "dmy", "dmy", ".", "15.03.1925"},               // two digits would say 2025
        {"20241345", true, true, "dmy", "dmy", ".", "45.13.2024"},               // no date: left for the range check
        {"03/15/2004", false, false, "mdy", "dmy", ".", "15.03." + jahr("2004")},  // not 15.3.2004
        {"15/03/2004", false, false, "dmy", "dmy", ".", "15.03." + jahr("2004")},
        {"5.3.04", false, false, "dmy", "dmy", ".", "05.03." + jahr("2004")},
        {"2004-3-5", false, false, "ymd", "mdy", "/", "03/05/" + jahr("2004")},
        {"15/3/1925", false, false, "dmy", "dmy", ".", "15.03.1925"},
        {"21/5/2024", true, false, "dmy", "dmy", "/", "21/05/" + jahr("2024")},     // a dBase text field
        {"13/05/2004", false, false, "mdy", "dmy", ".", "5.13.2004"},  // month 13: still no date, not 13 May
        {"n/a", false, false, "dmy", "dmy", ".", "n/a"},
        {"n/a", true, false, "mdy", "dmy", ".", "n/a"},
        {"3/2004", false, false, "dmy", "dmy", ".", "3/2004"},
        {"unknown", false, false, "mdy", "dmy", ".", "unknown"},
        {"", true, true, "dmy", "dmy", ".", ""},
    };
    for (const auto& d : daten) {
        SystemDatumsformat = d.system;
        SystemDatumstrenner = d.trenner;
        EXPECT_EQ(DatumAusImport(d.wert, d.dbase, d.datumsfeld, d.format), d.erwartet) << d.wert;
    }
}

// An EpiInfo file's text dates, in the order chosen for the file, read as the survey's own dates;
// a birth date that is no date stays for the range check, and other columns keep their text.
TEST_F(Import, TextDatesOfAnEpiInfoFileComeAsTheSurveysDates) {
    const Importdatei d = LiesEpiInfo(Rec({{"SURVDATE", 10}, {"BIRTHDAT", 10}, {"VISIT", 10}, {"SEX", 1}},
                                          {{"3/15/2004", "11/2/02", "3/15/2004", "f"}, {"3/16/2004", "n/a", "-", "m"}}),
                                      "dates.rec");
    const SurveyTabelle t = Importiere(d, Vorauswahl(d.felder), "mdy", Aktuell()).survey.daten;
    auto jahr = [](const std::string& vier) { return SystemJahrVierstellig() ? vier : vier.substr(2); };
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), "15.03." + jahr("2004"));
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), "02.11." + jahr("2002"));
    EXPECT_EQ(t.Zelle(spalte::MONTHS, 1), " 16.39");  // 499 days
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 2), "n/a");
    EXPECT_EQ(t.Zelle(Spalte(t, "VISIT"), 1), "3/15/2004");
    EXPECT_EQ(t.Zelle(Spalte(t, "VISIT"), 2), "-");

    // Partial dates of an EpiInfo text, and texts of three parts that are no numbers, come as they
    // stand and stay so after Save and Open.
    for (const char* ordnung : {"dmy", "mdy", "ymd"}) {
        const Importdatei teil = LiesEpiInfo(Rec({{"SURVDATE", 10}, {"BIRTHDAT", 10}, {"SEX", 1}, {"WEIGHT", 4}},
                                                 {{"12/03", "3/2020", "f", "9.1"}, {"/2020", "15-2020", "m", "8.0"},
                                                  {"12/03/20x", "3-x-2020", "f", "7.0"}}),
                                             "partial.rec");
        Survey s = Importiere(teil, Vorauswahl(teil.felder), ordnung, Aktuell()).survey;
        Survey wieder = Aktuell();
        ASSERT_TRUE(LiesSurvey(SchreibeSurvey(s), wieder).kopfGefunden);
        const std::array<std::string, 6> erwartet{"12/03", "3/2020", "/2020", "15-2020", "12/03/20x", "3-x-2020"};
        for (const Survey* x : {&s, &wieder})
            EXPECT_EQ((std::array{x->daten.Zelle(spalte::SURVDATE, 1), x->daten.Zelle(spalte::BIRTHDAT, 1),
                                  x->daten.Zelle(spalte::SURVDATE, 2), x->daten.Zelle(spalte::BIRTHDAT, 2),
                                  x->daten.Zelle(spalte::SURVDATE, 3), x->daten.Zelle(spalte::BIRTHDAT, 3)}),
                      erwartet)
                << ordnung << (x == &s ? ", imported" : ", after Save and Open");
    }
}

// Fields named like standard variables in another case (spreadsheets write "Weight", "Sex"): the
// unassigned ones get their "_" as the exact names do, so the survey file's reader, which maps
// names without regard to case, gives them back as the variables they are after Save and Open.
TEST_F(Import, AFieldNamedLikeAStandardOneInAnotherCaseKeepsItsOwnColumn) {
    Dbfbeschreibung b;
    b.felder = {{"SEX", 'C', 1}, {"WEIGHT", 'N', 5}, {"Weight", 'N', 5}, {"BIrTHDAT", 'C', 8},
                {"CLUsTER", 'N', 3}, {"HEIGHT", 'N', 5}, {"Sex", 'C', 1}};
    b.saetze = {{"f", "12.5", "58.0", "x", "7", "85.0", "m"}, {"m", "10.1", "61.5", "y", "8", "80.0", "f"}};
    const Importdatei d = LiesDbase(Dbf(b), "mixed.dbf");
    const Importergebnis e = Importiere(d, Vorauswahl(d.felder), "dmy", Aktuell());
    // The names as the survey file keeps them: upper-cased, the same after Save and Open.
    EXPECT_EQ((std::array{e.survey.daten.Name(16), e.survey.daten.Name(17), e.survey.daten.Name(18), e.survey.daten.Name(19)}),
              (std::array<std::string, 4>{"_WEIGHT", "_BIRTHDAT", "_CLUSTER", "_SEX"}));
    for (int c = 16; c <= 19; ++c) EXPECT_EQ(e.survey.variablen.Name(c), e.survey.daten.Name(c));
    Survey s = e.survey;
    Survey wieder = Aktuell();
    ASSERT_TRUE(LiesSurvey(SchreibeSurvey(s), wieder).kopfGefunden);
    BerechneAlleZeilen(wieder);
    const SurveyTabelle& t = wieder.daten;
    EXPECT_EQ((std::array{t.Zelle(spalte::WEIGHT, 1), t.Zelle(spalte::WEIGHT, 2)}), (std::array<std::string, 2>{"12.5", "10.1"}));
    EXPECT_EQ((std::array{t.Zelle(spalte::SEX, 1), t.Zelle(spalte::BIRTHDAT, 1), t.Zelle(spalte::CLUSTER, 1)}),
              (std::array<std::string, 3>{"f", "", ""}));
    EXPECT_EQ(t.Zelle(spalte::WAZ, 1), e.survey.daten.Zelle(spalte::WAZ, 1));
    EXPECT_EQ((std::array{t.Name(16), t.Zelle(16, 2), t.Name(19), t.Zelle(19, 1)}),
              (std::array<std::string, 4>{"_WEIGHT", "61.5", "_SEX", "m"}));
    for (int c = 16; c <= 19; ++c) EXPECT_EQ(t.Name(c), e.survey.daten.Name(c)) << c;

    // A name in mixed case that is no standard name: as after Save and Open from the start.
    Dbfbeschreibung m;
    m.felder = {{"SEX", 'C', 1}, {"NAmE", 'C', 6}, {"area", 'C', 4}};
    m.saetze = {{"f", "Amina", "east"}};
    const Importdatei dm = LiesDbase(Dbf(m), "names.dbf");
    Survey importiert = Importiere(dm, Vorauswahl(dm.felder), "dmy", Aktuell()).survey;
    EXPECT_EQ(importiert.daten.Name(16), "NAME");
    EXPECT_EQ(importiert.daten.Name(17), "AREA");
    Survey gelesen = Aktuell();
    ASSERT_TRUE(LiesSurvey(SchreibeSurvey(importiert), gelesen).kopfGefunden);
    for (int c = 16; c <= 17; ++c) {
        EXPECT_EQ(gelesen.daten.Name(c), importiert.daten.Name(c));
        EXPECT_EQ(gelesen.variablen.Name(c), importiert.variablen.Name(c));
        EXPECT_EQ(gelesen.daten.Zelle(c, 1), importiert.daten.Zelle(c, 1));
    }
}

// A logical oedema field holds T and F (and ? for not known): the survey takes them as y and n,
// so a child marked T is computed with oedema; under either coding.
TEST_F(Import, ALogicalOedemaFieldIsYesOrNo) {
    Dbfbeschreibung b;
    b.felder = {{"SEX", 'C', 1}, {"WEIGHT", 'N', 5}, {"HEIGHT", 'N', 5}, {"MONTHS", 'N', 5}, {"OEDEMA", 'L', 1}};
    b.saetze = {{"m", "9.5", "80.0", "24", "T"}, {"m", "9.5", "80.0", "24", "F"}, {"m", "9.5", "80.0", "24", "t"},
                {"m", "9.5", "80.0", "24", "f"}, {"m", "9.5", "80.0", "24", "?"}, {"m", "9.5", "80.0", "24", "Y"}};
    const Importdatei d = LiesDbase(Dbf(b), "logical.dbf");
    Survey graded = Aktuell();
    graded.optionen.oedemJaNein = false;
    for (const Survey& aktuell : {Aktuell(), graded}) {
        const Importergebnis e = Importiere(d, Vorauswahl(d.felder), "dmy", aktuell);
        const SurveyTabelle& t = e.survey.daten;
        std::vector<std::string> oedem;
        for (int r = 1; r <= 6; ++r) oedem.push_back(t.Zelle(spalte::EDEMA, r));
        EXPECT_EQ(oedem, (std::vector<std::string>{"y", "n", "y", "n", "", "y"}));
        EXPECT_EQ(t.Zelle(spalte::WAZ, 1), "");  // with oedema: no weight-based index
        EXPECT_FALSE(t.Zelle(spalte::WAZ, 2).empty());
        EXPECT_TRUE(UnplausibleZellen(t, e.survey.variablen, 1, Codierung(e.survey.optionen)).empty());
    }
}

// Text of a table marked with the DOS code pages 437 or 850 (byte 29) is read in that code page;
// a table marked otherwise, or not at all, as Windows-1252.
TEST_F(Import, TextOfATableMarkedWithADosCodePageIsReadInIt) {
    Dbfbeschreibung b;
    b.felder = {{"SEX", 'C', 1}, {"VILLAGE", 'C', 8}, {"NOTE", 'C', 3}};
    // Se\x82var\x82 is "Sévaré" in both DOS code pages; 9B is the cent sign in 437 and ø in 850,
    // B3 a box-drawing line that Windows-1252 cannot hold; 9F is the florin sign in both.
    b.saetze = {{"f", "S\x82var\x82", "\x9B\xB3\x9F"}};
    const struct {
        unsigned char marke;
        const char *dorf, *notiz;
    } faelle[] = {{0x01, "S\xE9var\xE9", "\xA2?\x83"}, {0x02, "S\xE9var\xE9", "\xF8?\x83"},
                  {0x1B, "S\xE9var\xE9", "\xA2?\x83"}, {0x10, "S\xE9var\xE9", "\xF8?\x83"},
                  {0x03, "S\x82var\x82", "\x9B\xB3\x9F"}, {0x00, "S\x82var\x82", "\x9B\xB3\x9F"}};
    for (const auto& f : faelle) {
        Bytes datei = Dbf(b);
        datei[29] = f.marke;
        const Importdatei d = LiesDbase(datei, "sevare.dbf");
        const SurveyTabelle& t = Importiere(d, Vorauswahl(d.felder), "dmy", Aktuell()).survey.daten;
        EXPECT_EQ(t.Zelle(Spalte(t, "VILLAGE"), 1), f.dorf) << int(f.marke);
        EXPECT_EQ(t.Zelle(Spalte(t, "NOTE"), 1), f.notiz) << int(f.marke);
        EXPECT_EQ(t.Zelle(spalte::SEX, 1), "f");
    }
}

TEST_F(Import, AssignedFieldsGoToTheirColumnsTheOthersFrom16) {
    Dezimalzeichen = ',';
    Dbfbeschreibung b;
    // A mislabelled file: its HEIGHT holds the weights and its WEIGHT the heights.
    b.felder = {{"HEIGHT", 'N', 5}, {"WEIGHT", 'N', 6}, {"SEX", 'C', 6},    {"OEDEMA", 'C', 1},
                {"SURVDATE", 'D', 8}, {"BIRTHDAT", 'C', 8}, {"HAZ", 'N', 6}, {"AREA", 'C', 8},
                {"HB", 'C', 5}};
    b.saetze = {{"12.5", "85.0", "M", "Y", "20040315", "20020315", "-1.23", "1.5a", "10.5"},
                {"9.1", "74.2", "9", "", "20040316", "20030110", "", "north", "9.8"}};
    const Importdatei d = LiesDbase(Dbf(b), "mixed.dbf");
    Zuordnung z = Vorauswahl(d.felder);
    z[spalte::WEIGHT] = 0;
    z[spalte::HEIGHT] = 1;
    const Importergebnis e = Importiere(d, z, "ymd", Aktuell());
    const SurveyTabelle& t = e.survey.daten;
    EXPECT_EQ(t.Zelle(spalte::WEIGHT, 1), "12,5");
    EXPECT_EQ(t.Zelle(spalte::HEIGHT, 1), "85,0");
    EXPECT_EQ(t.Zelle(spalte::SEX, 1), "m");
    EXPECT_EQ(t.Zelle(spalte::SEX, 2), "9");  // an unknown code stays for the range check
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 1), "y");
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 2), "");  // not recorded: no "no oedema" made up
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), SystemJahrVierstellig() ? "15.03.2004" : "15.03.04");
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), SystemJahrVierstellig() ? "15.03.2002" : "15.03.02");
    EXPECT_EQ(t.Zelle(spalte::MONTHS, 1), " 24,02");  // 731 days
    EXPECT_EQ(t.Zelle(spalte::WAZ, 1), "");  // oedema: no weight-based index
    EXPECT_FALSE(t.Zelle(spalte::HAZ, 1).empty());
    EXPECT_EQ(t.Zelle(spalte::HAZ, 2), "");  // sex 9: nothing computed
    // The unassigned standard name HAZ keeps its values beside the computed HAZ.
    const int haz = Spalte(t, "_HAZ");
    EXPECT_EQ(haz, 16);
    EXPECT_EQ(t.Zelle(haz, 1), "-1,23");
    EXPECT_EQ(e.survey.variablen.Typ(haz), vsg::Numerisch);
    // Text fields keep every character; a text field of numbers only is a number.
    EXPECT_EQ(t.Zelle(Spalte(t, "AREA"), 1), "1.5a");
    EXPECT_EQ(e.survey.variablen.Typ(Spalte(t, "AREA")), vsg::Zeichen);
    EXPECT_EQ(t.Zelle(Spalte(t, "HB"), 1), "10,5");
    EXPECT_EQ(e.survey.variablen.Typ(Spalte(t, "HB")), vsg::Numerisch);
    EXPECT_EQ(t.Name(19), "");
    EXPECT_EQ(t.Zeilen(), 22);
    EXPECT_EQ(t.Zelle(0, 2), "2");
    // A survey of its own: no file name, not yet saved.
    EXPECT_TRUE(e.survey.datei.empty());
    EXPECT_TRUE(e.survey.geaendert);
}

// Oedema codes by the survey's coding, and the name an imported survey goes by until it is saved.
TEST_F(Import, OedemaCodesFollowTheCodingAndTheSurveyIsNamedAfterItsSource) {
    Dbfbeschreibung b;
    b.felder = {{"SEX", 'C', 1}, {"OEDEMA", 'C', 1}};
    b.saetze = {{"f", "2"}, {"f", "3"}, {"f", "9"}, {"f", "1"}, {"f", ""}};
    const Importdatei d = LiesDbase(Dbf(b), "/data/north.dbf");
    Survey graded = Aktuell();
    graded.optionen.oedemJaNein = false;
    const struct {
        Survey aktuell;
        std::array<std::string, 5> oedem;
    } faelle[] = {{Aktuell(), {"n", "3", "9", "y", ""}}, {graded, {"2", "3", "9", "1", ""}}};
    for (const auto& f : faelle) {
        const Survey s = Importiere(d, Vorauswahl(d.felder), "dmy", f.aktuell).survey;
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(s.daten.Zelle(spalte::EDEMA, r), f.oedem[static_cast<size_t>(r - 1)]) << r;
    }

    Survey s = Importiere(d, Vorauswahl(d.felder), "dmy", Aktuell()).survey;
    EXPECT_EQ(s.datei, "");
    EXPECT_EQ(SurveyName(s), "/data/north.dbf");
    EXPECT_EQ(SpeichernVorschlag(s), "/data/north.as");
    // The caption names the file the survey will be saved under.
    EXPECT_EQ(SurveyTitel(s, "Survey", "children)"), "Survey /data/north.as (5 children)");
    s.datei = "/surveys/north 2024.as";
    EXPECT_EQ(SurveyName(s), "/surveys/north 2024.as");
    EXPECT_EQ(SpeichernVorschlag(s), "/surveys/north 2024.as");
    s.Neu("01.01.2024");
    EXPECT_EQ(SurveyName(s), "");
    EXPECT_EQ(SpeichernVorschlag(s), "");
}

// ---- A real survey through both formats --------------------------------------------------------

struct Kind {
    std::string psu, child, age, sex, weight, height, muac, oedema, haz, waz, whz;
};

std::vector<Kind> FlagEx01() {
    std::ifstream in(std::string(KESTRUM_FIXTURES) + "/survey-reference/flag.ex01.csv");
    std::vector<Kind> k;
    std::string z;
    std::getline(in, z);
    while (std::getline(in, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        std::vector<std::string> f;
        std::stringstream ss(z);
        for (std::string x; std::getline(ss, x, ',');) f.push_back(x == "NA" ? "" : x);
        f.resize(11);
        k.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]});
    }
    return k;
}

// The WHO z-scores computed in R: row -> (zwei, zlen, zwfl), NA as empty.
std::map<int, std::array<std::string, 3>> RZscores() {
    std::ifstream in(std::string(KESTRUM_FIXTURES) + "/survey-reference/flag.ex01.who-zscores.tsv");
    std::map<int, std::array<std::string, 3>> m;
    std::string z;
    std::getline(in, z);
    while (std::getline(in, z)) {
        std::vector<std::string> f;
        std::stringstream ss(z);
        for (std::string x; std::getline(ss, x, '\t');) f.push_back(x == "NA" ? "" : x);
        m[std::stoi(f[0])] = {f[3], f[1], f[5]};
    }
    return m;
}

TEST_F(Import, ARealSurveyOf786ChildrenThroughDbaseAndEpiInfo) {
    const std::vector<Kind> kinder = FlagEx01();
    ASSERT_EQ(kinder.size(), 786u);
    Dbfbeschreibung b;
    b.felder = {{"PSU", 'N', 3},   {"CHILD", 'N', 4},  {"AGE", 'N', 3},    {"SEX", 'N', 1},
                {"WEIGHT", 'N', 5}, {"HEIGHT", 'N', 6}, {"MUAC", 'N', 4},   {"OEDEMA", 'N', 1},
                {"HAZ", 'N', 6},   {"WAZ", 'N', 6},    {"WHZ", 'N', 6},    {"NOTES", 'M', 10}};
    std::vector<test::Recfeld> rec;
    for (size_t i = 0; i + 1 < b.felder.size(); ++i) rec.push_back({b.felder[i].name, b.felder[i].breite});
    std::vector<std::vector<std::string>> saetze;
    for (const Kind& k : kinder)
        saetze.push_back({k.psu, k.child, k.age, k.sex, k.weight, k.height, k.muac, k.oedema, k.haz, k.waz, k.whz});
    std::vector<std::vector<std::string>> recSaetze = saetze;
    for (auto& s : saetze) s.push_back("          ");
    b.saetze = saetze;

    Survey ergebnis[2];
    for (int art = 0; art < 2; ++art) {
        const Importdatei d = art == 0 ? LiesDbase(Dbf(b), "flag.ex01.dbf") : LiesEpiInfo(Rec(rec, recSaetze), "flag.ex01.rec");
        Zuordnung z = Vorauswahl(d.felder);
        z[spalte::CLUSTER] = 0;
        z[spalte::ID] = 1;
        ergebnis[art] = Importiere(d, z, "dmy", Aktuell('W')).survey;
    }
    const SurveyTabelle& t = ergebnis[0].daten;
    EXPECT_EQ(t.Zeilen(), 786 + 20);
    EXPECT_EQ((std::array{t.Name(16), t.Name(17), t.Name(18), t.Name(19)}),
              (std::array<std::string, 4>{"_HAZ", "_WAZ", "_WHZ", ""}));
    for (int r = 0; r < t.Zeilen(); ++r)
        for (int c = 0; c < t.Spalten(); ++c)
            ASSERT_EQ(ergebnis[1].daten.Zelle(c, r), t.Zelle(c, r)) << "column " << c << ", row " << r;

    EXPECT_EQ(t.Zelle(spalte::CLUSTER, 786), "30");
    EXPECT_EQ(t.Zelle(spalte::SEX, 1), "f");
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 176), "y");
    EXPECT_EQ(t.Zelle(spalte::HEIGHT, 8), "");
    // The z-scores of the WHO reference agree with those R's anthro package computed from the same
    // children. R took the age in whole days, rounding half days to even; the children whose age
    // in months lands on a half day (8, 24, 40, 56 months) are left out.
    const auto r = RZscores();
    int verglichen = 0;
    for (int zeile = 1; zeile <= 786; ++zeile) {
        const double tage = std::stod(kinder[static_cast<size_t>(zeile - 1)].age) * 30.4375;
        if (tage - std::floor(tage) == 0.5) continue;
        const auto& erwartet = r.at(zeile);
        const int spalten[3] = {spalte::WAZ, spalte::HAZ, spalte::WHZ};
        for (int i = 0; i < 3; ++i) {
            const std::string& ist = t.Zelle(spalten[i], zeile);
            if (erwartet[static_cast<size_t>(i)].empty()) continue;  // oedema, or no height
            ++verglichen;
            ASSERT_FALSE(ist.empty()) << "row " << zeile;
            EXPECT_NEAR(std::stod(ist), std::stod(erwartet[static_cast<size_t>(i)]), 0.006) << "row " << zeile << ", index " << i;
        }
    }
    EXPECT_GT(verglichen, 1800);
}

// ---- Random damage -----------------------------------------------------------------------------

// Any byte sequence gives data or the file's message, never a crash, a hang or a read outside the
// file (the sanitizer build checks the last).
TEST_F(Import, RandomDamageGivesDataOrAMessage) {
    Dbfbeschreibung b = Klein();
    b.felder.push_back({"NOTES", 'M', 10});
    b.felder.push_back({"SURVDATE", 'D', 8});
    for (auto& s : b.saetze) {
        s.push_back("         1");
        s.push_back("20240315");
    }
    const Bytes dbf = Dbf(b);
    const std::string rec = Rec({{"CLUSTER", 3}, {"SEX", 1}, {"WEIGHT", 5}, {"LANG", 75}},
                                {{"1", "m", "9.5", "x"}, {"2", "f", "10.1", "y"}});
    std::mt19937 zufall(20240315);
    auto beschaedigt = [&](std::string s) {
        const int schritte = 1 + static_cast<int>(zufall() % 6);
        for (int i = 0; i < schritte && !s.empty(); ++i) {
            const size_t p = zufall() % s.size();
            switch (zufall() % 4) {
            case 0: s[p] = static_cast<char>(zufall()); break;
            case 1: s.resize(p); break;
            case 2: s.insert(p, 1 + zufall() % 40, static_cast<char>(zufall())); break;
            default: s[p] = "0123456789 \r\n\x0D\xFF*"[zufall() % 16]; break;
            }
        }
        return s;
    };
    int daten = 0, meldungen = 0;
    for (int i = 0; i < 1500; ++i) {
        for (int art = 0; art < 2; ++art) {
            const std::string roh = beschaedigt(art == 0 ? std::string(dbf.begin(), dbf.end()) : rec);
            try {
                const Importdatei d = art == 0 ? LiesDbase(Bytes(roh.begin(), roh.end()), "x.dbf") : LiesEpiInfo(roh, "x.rec");
                Importiere(d, Vorauswahl(d.felder), "dmy", Aktuell());
                ++daten;
            } catch (const EinAusgabeFehler& e) {
                ASSERT_NE(std::string(e.what()).find("File could not be read: x."), std::string::npos) << e.what();
                ++meldungen;
            }
        }
    }
    EXPECT_GT(daten, 100);
    EXPECT_GT(meldungen, 100);
}

}  // namespace
}  // namespace kestrum
