/*
 * Checks the start-up of the program: how a date text gives an order and separator, the energy
 * unit label, how activity texts are read, the reset to a default person, the command-line
 * arguments, and the whole start over a temporary program folder. Pure helpers are checked against
 * tables of cases. The other tests write into shared globals such as Personendaten, Einstellungen,
 * Sprachtexte and the food and recommendation tables, so their fixtures call ResetGlobalState
 * before and after each test. The Programmstart_ tests build files in a temporary folder and
 * script the expected message boxes in the order they must appear. Tests that reach the program's
 * end swap in a function that throws.
 */
#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"

#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <QDate>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

TEST(Datumsform, SiebzehnFormenUndTrenner) {
    struct Fall {
        const char* text;
        const char* format;
        const char* trenner;
    };
    const Fall faelle[] = {
        {"03.08.1994", "dmy", "."}, {"3.8.1994", "dmy", "."},   {"03.08.94", "dmy", "."},
        {"03/08/1994", "dmy", "/"}, {"3-8-1994", "dmy", "-"},   {"8/3/1994", "mdy", "/"},
        {"08/03/1994", "mdy", "/"}, {"1994-08-03", "ymd", "-"}, {"94.08.03", "ymd", "."},
        {"1994/08/03", "ymd", "/"},
        // No known form: the order stays empty, the separator follows the last-found rule.
        {"3-8-94", "", "-"}, {"8/3/94", "", "/"}, {"3.8-94/x", "", "/"}, {"", "", ""},
    };
    // Each row's text goes into the failure message, so a failing row names its input.
    for (const Fall& f : faelle) {
        Datumsform d = ErkenneDatumsform(f.text);
        EXPECT_EQ(d.format, f.format) << f.text;
        EXPECT_EQ(d.trenner, f.trenner) << f.text;
    }
}

// Unlike ErkenneDatumsform, BestimmeDatumsform always gives an order. "8/3/94" and "3-8-94" had
// none above; here they give "mdy" and "dmy", read from the digit groups. A text that cannot be
// read falls back to "dmy" with ".".
TEST(Datumsform, ProgrammNutztNieEineLeereOrdnung) {
    struct Fall {
        const char* text;
        const char* format;
        const char* trenner;
    };
    const Fall faelle[] = {
        {"03.08.1994", "dmy", "."},  // a known form wins
        {"8/3/94", "mdy", "/"},      // US short date: read from the digit groups
        {"3-8-94", "dmy", "-"},
        {"94-8-3", "ymd", "-"},
        {"3 Aug 1994", "dmy", "."},  // month in words: cannot tell, the default
        {"", "dmy", "."},
    };
    for (const Fall& f : faelle) {
        Datumsform d = BestimmeDatumsform(f.text);
        EXPECT_EQ(d.format, f.format) << f.text;
        EXPECT_EQ(d.trenner, f.trenner) << f.text;
    }
}

// The label follows the factor. 1.0 and 2.0 give "kJ" padded with two spaces to the width of
// "kcal", while 4.184 and 2.0001 give "kcal", so the boundary lies just above 2.0.
TEST(Start, EnergieEinheit) {
    EXPECT_EQ(EnergieEinheitText(4.184f), "kcal");
    EXPECT_EQ(EnergieEinheitText(1.0f), "kJ  ");
    EXPECT_EQ(EnergieEinheitText(2.0f), "kJ  ");
    EXPECT_EQ(EnergieEinheitText(2.0001f), "kcal");
}

// The bracketed number is the rate. Spaces may pad it on either side ("[ 5]", "[2 ]"), and the
// bracket may also end the text. A text with no brackets still succeeds, with an empty name and
// rate 0. A non-digit or empty bracket fails.
TEST(Start, AktivitaetText) {
    struct Fall {
        const char* text;
        bool ok;
        const char* name;
        int rate;
    };
    const Fall faelle[] = {
        {"[ 5] Walking", true, "[ 5] Walking", 5},
        {"[12] Cycling", true, "[12] Cycling", 12},
        {"Sitting [2 ]", true, "Sitting [2 ]", 2},
        {"Sitting", true, "", 0},  // no brackets: no activity
        {"[x5] Broken", false, "", 0},
        {"[] Empty", false, "", 0},
    };
    for (const Fall& f : faelle) {
        // The outputs start at sentinel values and are compared only on success, so the test does
        // not check what a failing call leaves there.
        std::string name = "unchanged";
        int rate = -7;
        EXPECT_EQ(LiesAktivitaetText(f.text, name, rate), f.ok) << f.text;
        if (f.ok) {
            EXPECT_EQ(name, f.name) << f.text;
            EXPECT_EQ(rate, f.rate) << f.text;
        }
    }
}

// Counts the runs of the callback registered through StandardPersonRegistrierung at static
// initialisation; NeuerPlan resets it and expects exactly one run per StandardPerson.
int neuePlaene = 0;
StandardPersonRegistrierung zaehler([] { ++neuePlaene; });

class StartPerson : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        // Text 573 + i - 1 becomes "[i] Activity i", so row i gets rate i; InitAktivitaeten reads
        // these nine texts, 573 to 581.
        for (int i = 0; i < 9; ++i) Sprachtexte[573 + i] = "[" + std::to_string(i + 1) + "] Activity " + std::to_string(i + 1);
    }
    void TearDown() override { ResetGlobalState(); }
};

TEST_F(StartPerson, AktivitaetenAusDenTexten) {
    // Text 575 feeds row 3. Without brackets the row comes out empty with rate 0, while rows 1 and
    // 2 still get 420 and 1020 minutes, 7 and 17 hours, 24 hours together.
    Sprachtexte[575] = "Resting";  // without brackets: empty row 3
    InitAktivitaeten();
    EXPECT_EQ(Personendaten.Aktivitaeten[1].name, "[1] Activity 1");
    EXPECT_EQ(Personendaten.Aktivitaeten[1].minuten, 420);
    EXPECT_EQ(Personendaten.Aktivitaeten[2].minuten, 1020);
    EXPECT_EQ(Personendaten.Aktivitaeten[3].name, "");
    EXPECT_EQ(Personendaten.Aktivitaeten[3].rate, 0);
    EXPECT_EQ(Personendaten.Aktivitaeten[9].rate, 9);
    EXPECT_EQ(Personendaten.PalProzent, 100);
}

TEST_F(StartPerson, UnlesbareRateHaeltDieSchleifeAn) {
    Personendaten.Aktivitaeten[5].name = "kept";
    Personendaten.Aktivitaeten[5].rate = 33;
    // Text 576 feeds row 4. Its rate cannot be read, so reading stops there: row 4 is not filled
    // from the text, and row 5 keeps the values set before the call.
    Sprachtexte[576] = "[zz] Broken";
    InitAktivitaeten();
    EXPECT_EQ(Personendaten.Aktivitaeten[3].rate, 3);
    EXPECT_EQ(Personendaten.Aktivitaeten[4].name, "");  // the broken row is not taken
    EXPECT_EQ(Personendaten.Aktivitaeten[5].name, "kept");
    EXPECT_EQ(Personendaten.Aktivitaeten[5].rate, 33);
    // The day still adds up and the work level is reset.
    EXPECT_EQ(Personendaten.Aktivitaeten[1].minuten, 420);
    EXPECT_EQ(Personendaten.Aktivitaeten[2].minuten, 1020);
    EXPECT_EQ(Personendaten.PalProzent, 100);
}

// Every value StandardPerson should reset is first set to something other than its default, so
// each check below shows that the call changed it.
TEST_F(StartPerson, NeuerPlan) {
    Personendaten.PersonName = "Someone";
    Personendaten.Tage = 7;
    Personendaten.Aktivitaeten[6].minuten = 60;
    Anzeigemodus = "NA";
    GewaehltesLebensmittel = 12;
    GewaehlteMenge = 150;
    NeueUeberschrift = "Lunch";
    DateiZumOeffnen = "x.epl";
    SurveyDatei = "s.as";
    AngezeigteEnergie = 55;
    Einstellungen.klientenSeite = "tse";
    neuePlaene = 0;
    Einstellungen.ausgabeOption = 'y';
    EnergiefaktorFett = 1;

    StandardPerson();

    const person_typ& p = Personendaten;
    EXPECT_EQ(p.Groesse, 170);
    EXPECT_EQ(p.Gewicht, 65);
    EXPECT_EQ(Wunschgewicht, 70);
    EXPECT_EQ(p.Alter, 37);
    EXPECT_EQ(p.Geschlecht, "w");
    EXPECT_EQ(p.Tage, 1);
    EXPECT_EQ(p.Empfehlungsgruppe, 1);
    EXPECT_EQ(p.PersonName, "");
    EXPECT_EQ(p.Koerperfett + p.Taille + p.Huefte, 0);
    EXPECT_EQ(p.Aktivitaeten[6].minuten, 0);
    EXPECT_EQ(p.Aktivitaeten[2].minuten, 1020);
    EXPECT_EQ(p.PalProzent, 100);
    EXPECT_EQ(Anzeigemodus, "GA");
    EXPECT_EQ(AllesNeuBerechnen, "ja");
    EXPECT_EQ(GewaehltesLebensmittel, 0);
    EXPECT_EQ(GewaehlteMenge, 0);
    EXPECT_EQ(NeueUeberschrift, "");
    EXPECT_EQ(DateiZumOeffnen, "");
    EXPECT_EQ(SurveyDatei, "");
    EXPECT_EQ(AngezeigteEnergie, 1);
    EXPECT_EQ(neuePlaene, 1);  // registered resets ran
    EXPECT_EQ(EnergiefaktorFett, 37);
    EXPECT_EQ(GrammProBE, 12.5f);
    EXPECT_EQ(Einstellungen.klientenSeite, "");
    EXPECT_EQ(Einstellungen.ausgabeOption, ' ');
    QDate heute = QDate::currentDate();
    EXPECT_EQ(AnthroDaten.messJahr, heute.year());
    // The child's dates come from today: measured this year, and born four years earlier on
    // today's month and day.
    EXPECT_EQ(AnthroDaten.gebJahr, heute.year() - 4);
    EXPECT_EQ(AnthroDaten.gebMonat, heute.month());
    EXPECT_EQ(AnthroDaten.gebTag, heute.day());
    EXPECT_EQ(AnthroDaten.laenge, 102000);
    EXPECT_EQ(AnthroDaten.gewicht, 16000);
    EXPECT_EQ(AnthroDaten.geschlecht, 'w');
}

TEST(Start, Argumente) {
    ResetGlobalState();
    // A relative file path is joined to the given home folder, and the second argument becomes the
    // start mode.
    SetzeArgumente({"plans/monday.epl", "SETTINGS2"}, "/home/user");
    EXPECT_EQ(DateiZumOeffnen, "/home/user/plans/monday.epl");
    EXPECT_EQ(Startmodus, "SETTINGS2");
    // ".." parts are resolved, "/data/../data/a.epl" becoming "/data/a.epl", and a missing second
    // argument clears the start mode.
    SetzeArgumente({"/data/../data/a.epl"}, "/home/user");
    EXPECT_EQ(DateiZumOeffnen, "/data/a.epl");
    EXPECT_EQ(Startmodus, "");
    SetzeArgumente({}, "/home/user");
    EXPECT_EQ(DateiZumOeffnen, "");
    ResetGlobalState();
}

// The whole start-up over a temporary program folder.
class Programmstart_ : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = testordner_.Pfad();
        // Set to "kJ" so that OhneDatendateien can see the start put back "kcal".
        NaehrstoffTabelle[1].einheit = "kJ";
    }
    void TearDown() override {
        // Clears the end handler some tests install, so a throwing handler does not outlive its
        // test.
        SetzeProgrammende(nullptr);
        ResetGlobalState();
    }
    void Schreibe(const std::string& name, const Bytes& b) {
        // Parent folders are created first, so names such as "bilder/x.jpg" and "plans/..." can be
        // written; the bytes go out in binary mode.
        fs::create_directories((ordner_ / name).parent_path());
        std::ofstream(ordner_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Writes a food table with the codes in the given order, so the first code is row 1, each
    // named "Food <code>".
    static void Tabelle(const std::vector<std::string>& codes, const std::string& pfad) {
        std::vector<lebensmittel_typ> t;
        for (const auto& c : codes) {
            lebensmittel_typ l;
            l.code = c;
            l.name = "Food " + c;
            t.push_back(l);
        }
        SchreibeLebensmitteldatei(pfad, t);
    }
    // Must stay declared before suchpfad_, whose initialiser uses it; members are built in
    // declaration order.
    test::Testordner testordner_;
    fs::path ordner_;
    // No office suite on this PATH unless a test puts one there.
    test::Suchpfad suchpfad_{testordner_.Datei("bin")};
};

TEST_F(Programmstart_, OhneDatendateien) {
    // With no data files the start still completes. It changes the working folder to the program
    // folder, writes default settings, loads no foods and resolves "week1.epl" against "/home/c".
    Programmstart({"week1.epl", "MORTALITY"}, "/home/c");
    EXPECT_EQ(fs::current_path(), ordner_);
    EXPECT_TRUE(DateiExistiert(Programmordner + Einstellungsdateiname));  // defaults written
    EXPECT_EQ(LebensmittelAnzahl, 0);
    EXPECT_EQ(NaehrstoffTabelle[1].einheit, "kcal");
    EXPECT_EQ(GruppennamenGeaendert, 'y');
    EXPECT_FALSE(SystemDatumsformat.empty());
    EXPECT_FALSE(SystemDatumstrenner.empty());
    EXPECT_TRUE(Dezimalzeichen == ',' || Dezimalzeichen == '.');
    EXPECT_EQ(Personendaten.Groesse, 170);
    EXPECT_EQ(DateiZumOeffnen, "/home/c/week1.epl");
    EXPECT_EQ(Startmodus, "MORTALITY");
    // In fresh settings, selections 1 to 224 start as a copy of list 1.
    for (int k = 1; k <= 224; ++k) ASSERT_EQ(Einstellungen.auswahl[k], Einstellungen.liste[1][k]);
}

TEST_F(Programmstart_, TabelleMitBildernUndEmpfehlungen) {
    Tabelle({"B100001", "F110001", "F110002"}, Programmordner + "bls.dat");
    Schreibe("bilder/f110001.JPG", {1});
    Schreibe("bilder/other_F110001b.jpg", {1});
    Schreibe("bilder/F110002_B100001.jpg", {1});  // two codes: only the first food in the table
    empfehlung_typ g = empfehlung_typ::Leer();
    g.name = "Women 19-30 years";
    Schreibe(StandardEmpfehlungsdatei, EmpfehlungsBytes({g}));
    Programmstart({}, "/");
    ASSERT_EQ(LebensmittelAnzahl, 3);
    // Row 2, F110001, has two candidate files, one of them a lower-case code with an upper-case
    // extension. The file naming two codes marks only B100001, which comes first in the table, so
    // F110002 in row 3 gets 0.
    EXPECT_EQ(LebensmittelTabelle[1].bild, 1);
    EXPECT_EQ(LebensmittelTabelle[2].bild, 1);
    EXPECT_EQ(LebensmittelTabelle[3].bild, 0);
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Women 19-30 years");
    EXPECT_EQ(DateiZumOeffnen, "");
}

// A recommendation file named in the settings that is gone: the delivered one is used, and the
// start says so, naming both.
TEST_F(Programmstart_, AMissingRecommendationFileIsReplacedWithAMessage) {
    Tabelle({"B100001"}, Programmordner + "bls.dat");
    empfehlung_typ g = empfehlung_typ::Leer();
    g.name = "Delivered group";
    Schreibe(StandardEmpfehlungsdatei, EmpfehlungsBytes({g}));
    StandardEinstellungen();
    // The settings name a recommendation file that is not in the folder.
    Einstellungen.empfehlungsDatei = "mytable.rcd";
    SpeichereEinstellungen();
    {
        SkriptDialogeScope d;
        // The message must name the missing file in quotes; the check below also requires the
        // delivered file's name.
        d->ErwarteMeldung(Knopf::Ok, "\"mytable.rcd\"");
        Programmstart({}, "/");
        EXPECT_TRUE(d->AllesBeantwortet());
        ASSERT_EQ(d->Gezeigt().size(), 1u);
        EXPECT_NE(d->Gezeigt()[0].find(StandardEmpfehlungsdatei), std::string::npos) << d->Gezeigt()[0];
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, StandardEmpfehlungsdatei);
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Delivered group");
    // Named and there: no word.
    fs::copy_file(ordner_ / StandardEmpfehlungsdatei, ordner_ / "mytable.rcd");
    Einstellungen.empfehlungsDatei = "mytable.rcd";
    SpeichereEinstellungen();
    SkriptDialogeScope d;
    Programmstart({}, "/");
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "mytable.rcd");
}

// Stands in for the program's end. Throwing StartAbbruch unwinds into the test instead of ending
// the process, and it always throws, as [[noreturn]] requires.
[[noreturn]] void WirfStattEnde(int) { throw StartAbbruch("end"); }

TEST_F(Programmstart_, OhneEmpfehlungsdateiEndetDasProgramm) {
    Tabelle({"B100001"}, Programmordner + "bls.dat");
    SetzeProgrammende(WirfStattEnde);
    // Text 35 is given a wording that contains the phrase the scripted message is matched against.
    Sprachtexte[35] = "The recommendation file cannot be read.";
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "recommendation file");
    EXPECT_THROW(Programmstart({}, "/"), StartAbbruch);
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(Programmstart_, BeschaedigteDateienWerdenGemeldet) {
    // Three damaged files are reported in this order: settings, food table, then growth table
    // (text 1196).
    Schreibe("bls.dat", Bytes(1000, 0x41));  // no food table in either layout
    empfehlung_typ g = empfehlung_typ::Leer();
    g.name = "Group";
    Schreibe(StandardEmpfehlungsdatei, EmpfehlungsBytes({g}));
    Schreibe(WhoDateiname, Bytes(100, 0));  // wrong size
    Schreibe(Einstellungsdateiname, Bytes(4455, 0));  // no record: defaults, the file kept
    Sprachtexte[1196] = "The growth reference table is damaged.";
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "winzelv.bak");
    d->ErwarteMeldung(Knopf::Ok, "bls.dat");
    d->ErwarteMeldung(Knopf::Ok, "growth reference");
    Programmstart({}, "/");
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LebensmittelAnzahl, 0);
    // The settings file ends as exactly two records of einstellung_typ::Groesse bytes, not the
    // 4455 zero bytes written.
    EXPECT_EQ(fs::file_size(ordner_ / Einstellungsdateiname), 2 * einstellung_typ::Groesse);
}

TEST_F(Programmstart_, LeereDateienWerdenGemeldetUndResteGehen) {
    // A process number that no longer runs: a child that has ended.
    pid_t tot = fork();
    ASSERT_GE(tot, 0);
    if (tot == 0) _exit(0);
    waitpid(tot, nullptr, 0);
    // Leftovers carry ".kestrum-<pid>.tmp" after a data file's name; with a dead pid they count as
    // abandoned.
    const std::string rest = ".kestrum-" + std::to_string(tot) + ".tmp";
    fs::create_directories(ordner_ / "plans");
    Einstellungen.planDateien[1] = (ordner_ / "plans" / "week.epl").string();
    StandardEinstellungen();
    // StandardEinstellungen resets the settings, so the plan path is set again before the settings
    // file is written.
    Einstellungen.planDateien[1] = (ordner_ / "plans" / "week.epl").string();
    SchreibeEinstellungsdatei();
    Schreibe("bls.dat", {});
    Schreibe(StandardEmpfehlungsdatei, {});
    Schreibe("bls.dat" + rest, Bytes(10, 1));
    Schreibe("plans/week.epl" + rest, Bytes(10, 1));
    Schreibe("plans/notes.tmp", Bytes(3, 1));
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "is empty (0 bytes)");
    d->ErwarteMeldung(Knopf::Ok, "holds no person groups");
    Programmstart({}, "/");
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(fs::exists(ordner_ / ("bls.dat" + rest)));
    EXPECT_FALSE(fs::exists(ordner_ / "plans" / ("week.epl" + rest)));
    // A ".tmp" file without the pid pattern is left alone, and the empty data files are reported
    // but not changed.
    EXPECT_TRUE(fs::exists(ordner_ / "plans" / "notes.tmp"));
    EXPECT_EQ(fs::file_size(ordner_ / "bls.dat"), 0u) << "the files themselves stay as they are";
}

// KESTRUM_HOME for the lifetime of the object.
struct Heim {
    // Overwrites any existing value; the destructor removes the variable.
    explicit Heim(const fs::path& p) { setenv("KESTRUM_HOME", p.c_str(), 1); }
    ~Heim() { unsetenv("KESTRUM_HOME"); }
};

TEST_F(Programmstart_, OhneBeschreibungsdateiStartetNichts) {
    // KESTRUM_HOME points at the empty temporary folder. StarteSprachdatei must throw, with a text
    // naming sprache.dat, and ADD_FAILURE records a return.
    Heim heim(ordner_);
    try {
        StarteSprachdatei();
        ADD_FAILURE() << "started without a description file";
    } catch (const StartAbbruch& e) {
        EXPECT_NE(std::string(e.what()).find("sprache.dat"), std::string::npos) << e.what();
    }
}

TEST_F(Programmstart_, BeschreibungsdateiAbgeschnittenStartetMitMeldung) {
    const std::string voll = LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    // Cut inside a text of the last section, and cut before the first text.
    const size_t imText = voll.rfind("\r\n", voll.size() - 3) + 9;
    // Cuts just after the line break that precedes text 0001, so no numbered text remains; the
    // full-length case expects no message.
    const size_t vorDenTexten = voll.find("\r\n0001 ") + 2;
    struct Fall {
        size_t laenge;
        const char* meldung;
    };
    for (const Fall& f : {Fall{imText, "cut short"}, Fall{vorDenTexten, "no numbered texts"}, Fall{voll.size(), ""}}) {
        SCOPED_TRACE(f.laenge);
        Schreibe("sprache.dat", Bytes(voll.begin(), voll.begin() + static_cast<std::ptrdiff_t>(f.laenge)));
        // Built inside the loop, so each case sets the variable and removes it at the end of its
        // iteration.
        Heim heim(ordner_);
        SkriptDialogeScope d;
        if (*f.meldung) d->ErwarteMeldung(Knopf::Ok, f.meldung);
        EXPECT_NO_THROW(StarteSprachdatei());
        EXPECT_TRUE(d->AllesBeantwortet());
    }
}

TEST_F(Programmstart_, MitDenAusgeliefertenDaten) {
    for (const char* name : {"sprache.dat", "bls.dat", "dge2000.rcd", "anthro_who2005.dat"})
        fs::copy_file(fs::path(KESTRUM_BIN_DIR) / name, ordner_ / name);
    {
        // The scope ends before Programmstart, so the variable is unset when the start runs;
        // Programmordner must already name the folder, with a trailing slash.
        Heim heim(ordner_);
        StarteSprachdatei();
    }
    EXPECT_EQ(Programmordner, ordner_.string() + "/");
    Programmstart({}, "/");
    EXPECT_GT(LebensmittelAnzahl, 1000);
    EXPECT_FALSE(EmpfehlungsTabelle[1].name.empty());
    EXPECT_EQ(NaehrstoffTabelle[1].einheit, "kcal");
    // The default day: sleep and rest from the delivered activity texts.
    EXPECT_FALSE(Personendaten.Aktivitaeten[1].name.empty());
    EXPECT_FALSE(Personendaten.Aktivitaeten[2].name.empty());
    // The delivered sleep and rest rows together fill 1440 minutes, one full day.
    EXPECT_EQ(Personendaten.Aktivitaeten[1].minuten + Personendaten.Aktivitaeten[2].minuten, 1440);
    EXPECT_FALSE(Text(44).empty());
    EXPECT_FALSE(Text(1195).empty());
}
