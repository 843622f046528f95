// A damaged survey file: every section is found and read to its end, what the reader could not
// place is named in the read report, and a save that would write less asks first.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Kodierung.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "survey/Doppelerfassung.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/Testordner.h"
#include "tests/survey/SurveyFensterTest.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string A(1, SurveyMarke);

std::string Beispiel() { return test::Testordner::Lies(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as"); }

// The example with `alt` (once) replaced by `neu`.
std::string Ersetzt(const std::string& alt, const std::string& neu) {
    std::string s = Beispiel();
    const size_t p = s.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    if (p != std::string::npos) s.replace(p, alt.size(), neu);
    return s;
}

// Every byte above 0x7F as UTF-8 (what an editor's "save as UTF-8" does to a Windows-1252 file).
std::string AlsUtf8(const std::string& cp) {
    std::string r;
    for (char c : cp) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) r += c;
        else r += {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
    }
    return r;
}

struct SurveySchaden : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }

    static Survey Lies(const std::string& inhalt, SurveyLesebericht& b) {
        Survey s;
        s.referenz = 'W';
        s.Neu("01.01.2024");
        b = LiesSurvey(inhalt, s, "example.as");
        EXPECT_TRUE(b.kopfGefunden);
        BerechneAlleZeilen(s);
        return s;
    }
    static int Kinder(const Survey& s) { return s.daten.LetzteZeileMit({spalte::SEX}); }
    // The report names line `zeile` (1-based); `verloren`: as a loss.
    static bool Nennt(const Lesebericht& b, long zeile, bool verloren) {
        for (const auto& f : b.Befunde())
            if (f.ort == Lesebefund::Ort::Zeile && f.stelle == zeile && f.verloren == verloren) return true;
        return false;
    }
    static long ZeileVon(const std::string& inhalt, const std::string& text) {
        const auto z = TeileZeilen(inhalt);
        for (size_t i = 0; i < z.size(); ++i)
            if (z[i] == text) return static_cast<long>(i + 1);
        ADD_FAILURE() << text;
        return 0;
    }
};

// A mark that lost its marker byte, has another byte there, or one letter changed, still starts
// its section: nothing is read as children, the section is read whole, and the save writes the
// file as it was before the damage, with the damage named.
TEST_F(SurveySchaden, ADamagedSectionMarkStillStartsItsSection) {
    SurveyLesebericht heil;
    const Survey original = Lies(Beispiel(), heil);
    ASSERT_TRUE(heil.Leer()) << heil.Text();
    const std::string marken[] = {"Planning:", "Training:", "Mortality_new:", "Results:", "Options", "Variables"};
    for (const std::string& wort : marken) {
        std::string wortFehler = wort;
        wortFehler[wortFehler.size() - 2] = 'x';  // "Mortality_nex:", "Option", ...
        for (const std::string& schaden : {"q" + wort, "X" + wort, wort, A + wortFehler}) {
            SCOPED_TRACE(Gesehen(schaden));
            const std::string inhalt = Ersetzt(A + wort + "\r\n", schaden + "\r\n");
            SurveyLesebericht b;
            Survey s = Lies(inhalt, b);
            EXPECT_TRUE(Nennt(b, ZeileVon(inhalt, schaden), false)) << b.Text();
            EXPECT_EQ(Kinder(s), 30);
            EXPECT_EQ(s.mortalitaet.haushalte.size(), 9u);
            EXPECT_EQ(s.planung.clustertabelle.size(), 3u);
            EXPECT_EQ(s.planung.name, original.planung.name);
            EXPECT_EQ(s.ergebnisse.tage, "90");
            EXPECT_EQ(s.variablen.Zelle(vsg::Text1, 17), "Haemoglobin");
            EXPECT_EQ(SchreibeSurvey(s), Beispiel());
        }
    }
}

// A mark of a word no section has ends the section before it; its lines are named as not read.
TEST_F(SurveySchaden, AMarkOfAnUnknownWordIsNamedAndItsLinesAreALoss) {
    const std::string inhalt = Ersetzt(A + "Results:\r\n", A + "Results:\r\n" + A + "Notes\r\nsomething\r\n");
    SurveyLesebericht b;
    Survey s = Lies(inhalt, b);
    EXPECT_TRUE(Nennt(b, ZeileVon(inhalt, A + "Notes"), true)) << b.Text();
    EXPECT_TRUE(b.Verlust());
    EXPECT_EQ(s.mortalitaet.haushalte.size(), 9u);
}

// The marker byte inside a value is a value (read as the blank the writer writes for it), named,
// and ends nothing: the children, households and places after it are all read.
TEST_F(SurveySchaden, TheMarkerByteInsideALineEndsNothing) {
    struct Fall {
        const char* alt;
        std::string neu;
    } faelle[] = {
        {"12.03.2024\t1\t1\t9\t", A + "2.03.2024\t1\t1\t9\t"},
        {"3\t1\t7\t2\t0\t0\t0\t0\t1\t0\t0\t", "3\t1\t7\t2" + A + "\t0\t0\t0\t0\t1\t0\t0\t"},
        {"Kasa\t1200\t1\t", "Ka" + A + "a\t1200\t1\t"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.alt);
        const std::string inhalt = Ersetzt(f.alt, f.neu);
        SurveyLesebericht b;
        Survey s = Lies(inhalt, b);
        EXPECT_FALSE(b.Leer());
        EXPECT_EQ(Kinder(s), 30);
        EXPECT_EQ(s.mortalitaet.haushalte.size(), 9u);
        EXPECT_EQ(s.planung.clustertabelle.size(), 3u);
        EXPECT_EQ(s.optionen.zMin, "-3.0");
    }
}

// Re-saved as UTF-8, with or without a byte-order mark: read as the Windows-1252 file it was,
// said so, and saved back as that.
TEST_F(SurveySchaden, AFileReSavedAsUtf8IsReadAsItWas) {
    const std::string utf8 = AlsUtf8(Beispiel());
    ASSERT_NE(utf8, Beispiel());
    EXPECT_EQ(Utf8NachCp1252(utf8), Beispiel());
    EXPECT_FALSE(Utf8NachCp1252(Beispiel()));  // Windows-1252 with 0xA5 is no UTF-8
    EXPECT_FALSE(Utf8NachCp1252("plain\r\n"));
    for (const std::string& inhalt : {utf8, "\xEF\xBB\xBF" + utf8}) {
        SurveyLesebericht b;
        Survey s = Lies(inhalt, b);
        ASSERT_EQ(b.Anzahl(), 1u) << b.Text();
        EXPECT_EQ(b.Befunde()[0].ort, Lesebefund::Ort::Datei);
        EXPECT_EQ(Kinder(s), 30);
        EXPECT_EQ(s.mortalitaet.haushalte.size(), 9u);
        EXPECT_EQ(SchreibeSurvey(s), Beispiel());
    }
}

// A line with more or fewer cells than its section's layout, or a fixed-line section with more or
// fewer lines, is named; what a save would not write back is named as a loss.
TEST_F(SurveySchaden, LinesOfTheWrongLayoutAreNamed) {
    struct Fall {
        const char* was;
        std::string alt, neu;
        bool verloren;
    } faelle[] = {
        {"a stray TAB in a household", "1\t1\t6\t2\t0", "1\t1\t\t6\t2\t0", true},
        {"a 12th household value", "23\t3\t9\t2\t0\t0\t2\t0\t1\t1\t0\t", "23\t3\t9\t2\t0\t0\t2\t0\t1\t1\t0\t7\t", true},
        {"a 4th cell of a place", "Kasa\t1200\t1\t", "Kasa\t1200\t1\t5\t", true},
        {"a third field on planning line 7", "2\t10000\r\n", "2\t10000\t3\r\n", true},
        {"an empty line in the results", A + "Results:\r\n90\r\n", A + "Results:\r\n\r\n90\r\n", true},
        {"a line missing from the options", "birthdate\r\n", "", true},
        {"a line missing from the results", "0\r\n90\r\n" + A + "Options", "90\r\n" + A + "Options", false},
        {"a household cut short", "22\t3\t3\t1\t0\t0\t0\t0\t0\t0\t0\t", "22\t3\t3\t1\t0\t0", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string inhalt = Ersetzt(f.alt, f.neu);
        SurveyLesebericht b;
        Survey s = Lies(inhalt, b);
        ASSERT_FALSE(b.Leer());
        EXPECT_EQ(b.Verlust(), f.verloren) << b.Text();
        EXPECT_EQ(Kinder(s), 30);
    }
}

// An empty line in the variable table, the households or the cluster table is no row: skipped and
// named, and the rows after it keep their definitions; the save writes the file as it was.
TEST_F(SurveySchaden, AnEmptyLineInATableSectionLosesNothingAfterIt) {
    for (const char* vor : {"VILLAGE\tcharacter", "3\t1\t7\t2", "St. Mary\t950"}) {
        SCOPED_TRACE(vor);
        const std::string inhalt = Ersetzt(vor, std::string("\r\n") + vor);
        SurveyLesebericht b;
        Survey s = Lies(inhalt, b);
        EXPECT_EQ(b.Anzahl(), 1u) << b.Text();
        EXPECT_FALSE(b.Verlust());
        EXPECT_EQ(s.variablen.Zelle(vsg::Text1, 16), "Village of the household");
        EXPECT_EQ(s.variablen.Zelle(vsg::Text2, 17), "g/dl");
        EXPECT_EQ(SchreibeSurvey(s), Beispiel());
    }
}

// Blanks around a header name do not hide the standard variable.
TEST_F(SurveySchaden, HeaderNamesWithBlanksAroundThemAreTheStandardNames) {
    const std::string inhalt = "dmy\r\nSURVDATE\tSEX \tBIRTHDAT\t WEIGHT\tHEIGHT \t\r\n"
                               "12.03.2024\tf\t07.03.2023\t8.1\t71.3\t\r\n";
    SurveyLesebericht b;
    Survey s = Lies(inhalt, b);
    EXPECT_EQ(s.daten.Zelle(spalte::SEX, 1), "f");
    EXPECT_EQ(s.daten.Zelle(spalte::WEIGHT, 1), "8.1");
    EXPECT_EQ(s.daten.Zelle(spalte::HEIGHT, 1), "71.3");
    EXPECT_FALSE(s.daten.Zelle(spalte::WHZ, 1).empty());
}

// A row somebody gave values is written, whichever cells hold them.
TEST_F(SurveySchaden, ARowWithOnlyItsBirthDateAndAnAddedVariableIsWritten) {
    const std::string inhalt = Ersetzt("12.03.2024\t1\t1\t1\t1\tf\t07.03.2023",
                                       "\t\t\t\t\t\t07.08.2021\t\t\t\t\t\t\t\t\tDodo\t\t\r\n12.03.2024\t1\t1\t1\t1\tf\t07.03.2023");
    SurveyLesebericht b;
    Survey s = Lies(inhalt, b);
    const std::string aus = SchreibeSurvey(s);
    EXPECT_NE(aus.find("07.08.2021\t"), std::string::npos);
    EXPECT_NE(aus.find("\tDodo\t"), std::string::npos);
}

// The double-entry check compares the children as the reader reads them: an empty line, or a CR
// before a line end, is no difference.
TEST_F(SurveySchaden, TheDoubleEntryCheckIgnoresLinesThatHoldNoChild) {
    const std::string b = Beispiel();
    for (const std::string& zweite : {Ersetzt("14.03.2024\t3\t3\t28", "\r\n14.03.2024\t3\t3\t28"),
                                      Ersetzt("\tKasa\t10.9\t\r\n", "\tKasa\t10.9\t\r\r\n"),
                                      Ersetzt("\r\n2\t1\t5\t1\t1", "\r\n\r\n2\t1\t5\t1\t1")}) {
        const Doppelergebnis e = Doppelerfassung({"a.as", b}, {"b.as", zweite}, true, true);
        EXPECT_EQ(e.unterschiedeAnthro, 0);
        EXPECT_EQ(e.unterschiedeMortalitaet, 0);
    }
    const Doppelergebnis e = Doppelerfassung({"a.as", b}, {"b.as", Ersetzt("\t8.1\t71.3", "\t8.2\t71.3")}, true, true);
    EXPECT_EQ(e.unterschiedeAnthro, 1);
}

// The window: the report once at Open; a save that would write less asks, No writes nothing (so
// "To spreadsheet", which saves first, does nothing either); Yes writes.
struct SurveySchadenFenster : test::SurveyFensterTest {};

TEST_F(SurveySchadenFenster, ASurveyReadWithLossesAsksBeforeEverySave) {
    const std::string inhalt = Ersetzt("1\t1\t6\t2\t0", "1\t1\t\t6\t2\t0");
    const std::string pfad = ordner.Schreibe("damaged.as", inhalt);
    dialoge->ErwarteOeffnen(pfad);
    dialoge->ErwarteMeldung(Knopf::Ok, "damaged.as, line 60");
    f->OpenSurvey1Click();
    ASSERT_TRUE(dialoge->AllesBeantwortet());
    ASSERT_EQ(f->Daten().datei, pfad);
    f->Daten().geaendert = true;
    dialoge->ErwarteMeldung(Knopf::Nein, "damaged.as, line 60");
    EXPECT_FALSE(f->SaveClick());
    dialoge->ErwarteMeldung(Knopf::Nein, "damaged.as, line 60");
    f->CopytoExcel1Click();
    EXPECT_TRUE(dialoge->AllesBeantwortet());
    EXPECT_EQ(test::Testordner::Lies(pfad), inhalt);
    EXPECT_FALSE(DateiExistiert(BakName(pfad)));
    dialoge->ErwarteMeldung(Knopf::Ja, "damaged.as, line 60");
    EXPECT_TRUE(f->SaveClick());
    EXPECT_NE(test::Testordner::Lies(pfad), inhalt);
    // Once saved, the file holds what the survey shows: no more question.
    EXPECT_TRUE(f->SaveClick());
}

// A WHO survey opened without the growth reference: said at Open, and its save asks, since the
// z-scores of the file would be written empty.
TEST_F(SurveySchadenFenster, WithoutTheWhoTableAWhoSurveySaysSoAtOpen) {
    EXPECT_EQ(LadeWhoTabelle(ordner.Datei("none.dat")), WhoLadeergebnis::Fehlt);
    const std::string pfad = ordner.Schreibe("example.as", Beispiel());
    dialoge->ErwarteOeffnen(pfad);
    dialoge->ErwarteMeldung(Knopf::Ok, WhoDateiname);
    f->OpenSurvey1Click();
    EXPECT_TRUE(dialoge->AllesBeantwortet());
    f->Daten().geaendert = true;
    dialoge->ErwarteMeldung(Knopf::Nein, WhoDateiname);
    EXPECT_FALSE(f->SaveClick());
    EXPECT_EQ(test::Testordner::Lies(pfad), Beispiel());
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
}

// One changed byte in the table: the record is named and left out, so no z-score comes from it;
// the table's other records are used as they are.
TEST(WhoTabelle, ImplausibleRecordsAreNamedAndLeftOut) {
    const std::string echt = std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname;
    ASSERT_EQ(LadeWhoTabelle(echt), WhoLadeergebnis::Geladen);
    EXPECT_TRUE(WhoLesebericht().Leer()) << WhoLesebericht().Text();
    const who_typ vorher = WhoTabelle[who::WaJungen + 600];
    test::Testordner ordner(false);
    const Bytes b = LiesDateiBytes(echt);
    struct Fall {
        int satz;
        size_t byte;  // in the record: L 0..7, M 8..15, S 16..23
        unsigned char xorWert;
    } faelle[] = {{who::WaJungen + 600, 14, 0x01}, {who::WaJungen + 600, 15, 0x40}, {who::HaMaedchen, 6, 0x08},
                  {who::BmiMaedchen + 1856, 22, 0x10}, {who::WflJungen + 300, 7, 0x80}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.satz);
        Bytes k = b;
        k[static_cast<size_t>(f.satz - 1) * WhoSatzgroesse + f.byte] ^= f.xorWert;
        const std::string pfad = ordner.Schreibe("who.dat", std::string(k.begin(), k.end()));
        EXPECT_EQ(LadeWhoTabelle(pfad), WhoLadeergebnis::Unplausibel);
        ASSERT_EQ(WhoLesebericht().Anzahl(), 1u) << WhoLesebericht().Text();
        EXPECT_EQ(WhoLesebericht().Befunde()[0].stelle, f.satz);
        EXPECT_EQ(WhoTabelle[f.satz].m, 0);
        EXPECT_NE(WhoTabelle[f.satz == who::WaJungen + 600 ? f.satz + 1 : who::WaJungen + 600].m, 0);
    }
    const std::string kurz = ordner.Schreibe("who.dat", std::string(b.begin(), b.begin() + 1000));
    EXPECT_EQ(LadeWhoTabelle(kurz), WhoLadeergebnis::FalscheGroesse);
    EXPECT_FALSE(WhoLesebericht().Leer());
    ASSERT_EQ(LadeWhoTabelle(echt), WhoLadeergebnis::Geladen);
    EXPECT_EQ(WhoTabelle[who::WaJungen + 600].m, vorher.m);
}

}  // namespace
}  // namespace kestrum
