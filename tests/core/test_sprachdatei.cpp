/*
 * Tests the reader and writer of the language description file: five-line nutrient records, then
 * portion names, headings and two activity lists, each closed by a line holding the end marker
 * byte, then numbered text lines. Each test builds a file from a Vorlage. It then parses it with
 * ParseSprachdatei, or loads it into the global tables through LiesSprachdatei or LadeSprachdatei,
 * and checks the resulting slots or the line number of the thrown SprachdateiFehler. The fixture
 * gives each test its own temporary folder and restores KESTRUM_HOME, Programmordner and the
 * global state afterwards. The writer tests check that the rebuilt sections, plus the copied text
 * section, read back the same.
 */
#include "core/Global.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Datei.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// The single end marker byte. A line holding it closes sections 1 to 5; the tests also put it
// inside fields to check where it is not taken as an end.
const std::string E(1, '\xA5');

// A small description file as lines: two nutrients, three portions, two headings, one
// activity in each list and a few texts.
struct Vorlage {
    // Each nutrient takes five lines: long name, short name, two units and the number of decimals.
    // These ten lines land in nutrient slots 1 and 2.
    std::vector<std::string> abschnitt1 = {"Energy", "Energy", "kJ", "kcal", "0",
                                           "Protein", "Prot.", "g", "g", "1"};
    std::vector<std::string> abschnitt2 = {"cup", "slice", "piece"};
    std::vector<std::string> abschnitt3 = {"Breakfast", "Lunch"};
    std::vector<std::string> abschnitt4 = {"[ 0] Sleeping", "[ 6] Walking"};
    std::vector<std::string> abschnitt5 = {"[29] Running"};
    // A text line starts with a four-digit number that picks its slot. The repeated 0007 checks
    // that a later line overwrites an earlier one; the bare 0012 checks that a number without text
    // leaves the slot empty.
    std::vector<std::string> abschnitt6 = {"0044 No food found.", "0007 first", "0007 second", "0012"};
    // End lines written after sections 1 to 5; setting an entry to the empty string drops that
    // line from the file, which is how cases cut a file short.
    std::vector<std::string> ende = {E, E, E, E, E};

    std::vector<std::string> zeilen() const {
        std::vector<std::string> z;
        const std::vector<std::string>* teile[] = {&abschnitt1, &abschnitt2, &abschnitt3, &abschnitt4, &abschnitt5};
        for (int i = 0; i < 5; ++i) {
            z.insert(z.end(), teile[i]->begin(), teile[i]->end());
            if (!ende[static_cast<size_t>(i)].empty()) z.push_back(ende[static_cast<size_t>(i)]);
        }
        z.insert(z.end(), abschnitt6.begin(), abschnitt6.end());
        return z;
    }
    std::string text() const { return VerbindeZeilen(zeilen()); }
};

class Sprachdatei : public ::testing::Test {
protected:
    // Wipes the per-test folder first, so leftovers from an earlier run with the same process id
    // and test name cannot change results.
    void SetUp() override {
        ResetGlobalState();
        if (const char* h = std::getenv("KESTRUM_HOME")) altesHome = h;
        alterOrdner = Programmordner;
        ordner = fs::temp_directory_path() / ("kestrum-sprache-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    // KESTRUM_HOME is put back exactly, or unset if it was absent, because the loading tests point
    // it at the test folder.
    void TearDown() override {
        if (altesHome) setenv("KESTRUM_HOME", altesHome->c_str(), 1);
        else unsetenv("KESTRUM_HOME");
        Programmordner = alterOrdner;
        fs::remove_all(ordner);
        ResetGlobalState();
    }
    std::string pfad(const std::string& name) const { return (ordner / name).string(); }
    fs::path ordner;
    // Stays empty when KESTRUM_HOME was not set, so TearDown can tell "unset" from "set to an
    // empty value".
    std::optional<std::string> altesHome;
    std::string alterOrdner;
};

TEST_F(Sprachdatei, LiestAlleAbschnitte) {
    Vorlage v;
    v.abschnitt1[0] = std::string(30, 'L');   // long name cut to 26
    v.abschnitt1[1] = std::string(20, 'k');   // short name cut to 14
    v.abschnitt1[2] = "kJoule";               // units cut to 4
    // Spaces around the decimals are accepted and give 2.
    v.abschnitt1[4] = " 2 ";
    v.abschnitt2[0] = std::string(30, 'p');   // portion name cut to 27
    v.abschnitt3[1] = std::string(45, 'h');   // heading cut to 40
    v.abschnitt4[1] = "[ 6] " + std::string(80, 'w');  // activities stored whole
    // A text in the highest slot, 1200; the byte above 127 is kept as it is.
    v.abschnitt6.push_back("1200 last \xE9");
    v.abschnitt6.push_back("12");  // fewer than four characters: skipped
    // A number followed only by a space leaves slot 99 empty.
    v.abschnitt6.push_back("0099 ");
    auto d = ParseSprachdatei(v.text(), "t");
    EXPECT_EQ(d->naehrstoffAnzahl, 2);
    EXPECT_EQ(d->naehrstoffe[1].name, std::string(26, 'L'));
    EXPECT_EQ(d->naehrstoffe[1].kurzname, std::string(14, 'k'));
    EXPECT_EQ(d->naehrstoffe[1].einheit, "kJou");
    EXPECT_EQ(d->naehrstoffe[1].einheit2, "kcal");
    EXPECT_EQ(d->naehrstoffe[1].dezimalen, 2);
    EXPECT_EQ(d->naehrstoffe[2].name, "Protein");
    EXPECT_EQ(d->naehrstoffe[2].kurzname, "Prot.");
    EXPECT_EQ(d->naehrstoffe[2].dezimalen, 1);
    // Slots after the last nutrient read stay empty.
    EXPECT_EQ(d->naehrstoffe[3].name, "");
    EXPECT_EQ(d->portionsnamen[1], std::string(27, 'p'));
    EXPECT_EQ(d->portionsnamen[3], "piece");
    EXPECT_EQ(d->portionsnamen[4], "");
    EXPECT_EQ(d->ueberschriften[1], "Breakfast");
    EXPECT_EQ(d->ueberschriften[2], std::string(40, 'h'));
    EXPECT_EQ(d->ueberschriften[3], "");  // the end line's slot is emptied
    EXPECT_EQ(d->aktivitaeten1[2], "[ 6] " + std::string(80, 'w'));
    EXPECT_EQ(d->aktivitaeten1[3], "");
    EXPECT_EQ(d->aktivitaeten2[1], "[29] Running");
    EXPECT_EQ(d->aktivitaeten2[2], "");
    EXPECT_EQ(d->texte[44], "No food found.");
    EXPECT_EQ(d->texte[7], "second");  // a later line wins
    EXPECT_EQ(d->texte[12], "");
    EXPECT_EQ(d->texte[99], "");
    EXPECT_EQ(d->texte[1200], "last \xE9");
}

TEST_F(Sprachdatei, GrenzfaelleDerAbschnitte) {
    {   // an end line may hold other characters; LF-only line ends are read too
        Vorlage v;
        // The end line of the headings section carries text around the marker and still ends the
        // section.
        v.ende[2] = "--" + E + "--";
        std::string lf;
        for (const auto& z : v.zeilen()) lf += z + "\n";
        auto d = ParseSprachdatei(lf, "t");
        EXPECT_EQ(d->ueberschriften[2], "Lunch");
        EXPECT_EQ(d->ueberschriften[3], "");
        EXPECT_EQ(d->aktivitaeten1[1], "[ 0] Sleeping");
    }
    {   // exactly 29 headings, 149 activities, 200 portion names and 225 nutrients fit
        Vorlage v;
        // Upper limits: 29 headings plus the emptied end slot fill 30 slots, and 149 activities
        // plus the end fill 150. Portion names reach slot 200 and nutrients reach 225 without
        // error.
        v.abschnitt3.assign(29, "Meal");
        v.abschnitt4.assign(149, "[ 1] x");
        v.abschnitt2.assign(200, "unit");
        v.abschnitt1.clear();
        for (int i = 0; i < 225; ++i) v.abschnitt1.insert(v.abschnitt1.end(), {"n", "n", "g", "g", "0"});
        auto d = ParseSprachdatei(v.text(), "t");
        EXPECT_EQ(d->naehrstoffAnzahl, 225);
        EXPECT_EQ(d->ueberschriften[29], "Meal");
        EXPECT_EQ(d->ueberschriften[30], "");
        EXPECT_EQ(d->aktivitaeten1[149], "[ 1] x");
        EXPECT_EQ(d->portionsnamen[200], "unit");
    }
    {   // the first line of section 2 is always a portion name, even an end line: section 2
        // then swallows the headings, and every later section moves up by one
        Vorlage v;
        // With section 2 empty, its end line becomes the first portion name. Breakfast and Lunch
        // then count as portions, and each later section shifts up by one. The extra end line at
        // the head of the texts closes the now empty section 5, so 0044 is still read.
        v.abschnitt2.clear();
        v.abschnitt6 = {E, "0044 x"};
        auto d = ParseSprachdatei(v.text(), "t");
        EXPECT_EQ(d->portionsnamen[1], E);
        EXPECT_EQ(d->portionsnamen[2], "Breakfast");
        EXPECT_EQ(d->ueberschriften[1], "[ 0] Sleeping");
        EXPECT_EQ(d->aktivitaeten1[1], "[29] Running");
        EXPECT_EQ(d->aktivitaeten2[1], "");
        EXPECT_EQ(d->texte[44], "x");
    }
    {   // a nutrient line holding the end byte is not an end line inside a nutrient
        Vorlage v;
        // A marker inside a short name does not end section 1, so the count stays at 2.
        v.abschnitt1[1] = "a" + E;
        auto d = ParseSprachdatei(v.text(), "t");
        EXPECT_EQ(d->naehrstoffe[1].kurzname, "a" + E);
        EXPECT_EQ(d->naehrstoffAnzahl, 2);
    }
}

TEST_F(Sprachdatei, KaputteDateienWerdenAbgelehnt) {
    struct Fall {
        const char* was;
        void (*aendern)(Vorlage&);
        int zeile;  // of the error
    };
    // Error lines are counted as in Vorlage::zeilen. 11 + 1 + 200 is the line of the 201st portion
    // name. 15 + 31 and 18 + 151 are the end lines that would need a 31st heading slot or a 151st
    // activity slot.
    const Fall faelle[] = {
        {"empty file", [](Vorlage& v) { v = Vorlage{}; v.abschnitt1.clear(); v.abschnitt2.clear();
                                        v.abschnitt3.clear(); v.abschnitt4.clear(); v.abschnitt5.clear();
                                        v.abschnitt6.clear(); v.ende = {"", "", "", "", ""}; }, 1},
        {"nutrient cut short", [](Vorlage& v) { v.abschnitt1.resize(8); v.abschnitt2.clear(); v.abschnitt3.clear();
                                               v.abschnitt4.clear(); v.abschnitt5.clear(); v.abschnitt6.clear();
                                               v.ende = {"", "", "", "", ""}; }, 9},
        {"bad decimals", [](Vorlage& v) { v.abschnitt1[9] = "one"; }, 10},
        {"decimals out of range", [](Vorlage& v) { v.abschnitt1[4] = "256"; }, 5},
        {"226 nutrients", [](Vorlage& v) {
             v.abschnitt1.clear();
             for (int i = 0; i < 226; ++i) v.abschnitt1.insert(v.abschnitt1.end(), {"n", "n", "g", "g", "0"});
         }, 1126},
        {"201 portion names", [](Vorlage& v) { v.abschnitt2.assign(201, "unit"); }, 11 + 1 + 200},
        {"30 headings", [](Vorlage& v) { v.abschnitt3.assign(30, "Meal"); }, 15 + 31},
        {"150 activities", [](Vorlage& v) { v.abschnitt4.assign(150, "[ 1] x"); }, 18 + 151},
        {"150 activities in list 2", [](Vorlage& v) { v.abschnitt5.assign(150, "[ 1] x"); }, 21 + 151},
        {"no end of section 5", [](Vorlage& v) { v.ende[4] = ""; v.abschnitt6.clear(); }, 23},
        {"text number 0000", [](Vorlage& v) { v.abschnitt6.push_back("0000 zero"); }, 28},
        {"text number 1201", [](Vorlage& v) { v.abschnitt6.push_back("1201 too far"); }, 28},
        {"text without number", [](Vorlage& v) { v.abschnitt6.insert(v.abschnitt6.begin(), "Hello"); }, 24},
        {"text number with sign", [](Vorlage& v) { v.abschnitt6.push_back("-001 x"); }, 28},
        {"blank text number", [](Vorlage& v) { v.abschnitt6.push_back("     "); }, 28},
    };
    // Each case starts from a fresh template and must throw SprachdateiFehler with the expected
    // line and a message that names the file.
    for (const auto& f : faelle) {
        Vorlage v;
        f.aendern(v);
        try {
            ParseSprachdatei(v.text(), "sprache.dat");
            ADD_FAILURE() << f.was << ": accepted";
        } catch (const SprachdateiFehler& e) {
            EXPECT_EQ(e.zeile, f.zeile) << f.was << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("sprache.dat"), std::string::npos) << f.was;
        }
    }
}

TEST_F(Sprachdatei, FehlerLaesstDieTabellenUnveraendert) {
    Vorlage gut;
    SchreibeDateiSicher(pfad("gut.dat"), gut.text());
    LiesSprachdatei(pfad("gut.dat"));
    ASSERT_EQ(Text(44), "No food found.");

    Vorlage kaputt;
    kaputt.abschnitt1[0] = "Other";
    kaputt.abschnitt6.push_back("0044 changed");
    kaputt.abschnitt3.assign(30, "Meal");
    SchreibeDateiSicher(pfad("kaputt.dat"), kaputt.text());
    EXPECT_THROW(LiesSprachdatei(pfad("kaputt.dat")), SprachdateiFehler);
    EXPECT_EQ(NaehrstoffTabelle[1].name, "Energy");
    EXPECT_EQ(Text(44), "No food found.");
    // Slot 3 would hold a heading only if the broken file had been taken in.
    EXPECT_EQ(Ueberschriftstexte[3], "");

    try {
        LiesSprachdatei(pfad("fehlt.dat"));
        ADD_FAILURE() << "missing file accepted";
    } catch (const SprachdateiFehler& e) {
        EXPECT_NE(std::string(e.what()).find("fehlt.dat"), std::string::npos) << e.what();
        EXPECT_EQ(e.zeile, 0);
    }
}

TEST_F(Sprachdatei, LadeSprachdateiAusDemProgrammordner) {
    Vorlage v;
    SchreibeDateiSicher(pfad("sprache.dat"), v.text());
    setenv("KESTRUM_HOME", ordner.c_str(), 1);
    LadeSprachdatei();
    // The folder is taken from KESTRUM_HOME and stored with a trailing slash, and the status is
    // set to Start after loading.
    EXPECT_EQ(Programmordner, ordner.string() + "/");
    EXPECT_EQ(Programmstatus, "Start");
    EXPECT_EQ(Portionsnamen[2], "slice");

    fs::remove(pfad("sprache.dat"));
    ResetGlobalState();
    // After the reset, a missing sprache.dat throws and the status is not set to Start.
    EXPECT_THROW(LadeSprachdatei(), SprachdateiFehler);
    EXPECT_NE(Programmstatus, "Start");
}

TEST_F(Sprachdatei, SchreibenErneuertAbschnitteUndKopiertDenRest) {
    Vorlage v;
    v.abschnitt2 = {"cup", "sl\xE9" "ce"};
    SchreibeDateiSicher(pfad("sprache.dat"), v.text());

    // No portion names are given, so the writer copies the old ones, including the non-ASCII byte.
    // Nutrients, headings and both activity lists are replaced.
    SprachdateiAenderung neu;
    neu.naehrstoffe.push_back({"Energy", "Energy", "kJ", "kcal", "0"});
    neu.naehrstoffe.push_back({"Protein", "Protein", "g", "g", "1"});
    neu.ueberschriften = {"", "Snack"};
    // The rate is trimmed and right-aligned in two characters, so " 12 " becomes "[12]" and "5"
    // becomes "[ 5]".
    neu.aktivitaeten1 = {{"5", "Gardening"}, {" 12 ", "Cycling"}};
    // An empty rate becomes "[  ]", and a three-digit rate widens the bracket to "[123]".
    neu.aktivitaeten2 = {{"", "Nothing"}, {"123", "Too much"}};
    SchreibeSprachdatei(pfad("sprache.dat"), neu);

    // the old file is kept as sprache.bak
    EXPECT_EQ(LiesDateiText(pfad("sprache.bak")), v.text());
    std::vector<std::string> z = LiesZeilen(pfad("sprache.dat"));
    // 224 records of five lines make 1120. Add one end line, then portions, headings and the two
    // activity lists, each with two entries plus an end line (12 lines), then the four copied text
    // lines: 1137.
    ASSERT_EQ(z.size(), 224u * 5 + 1 + 3 + 3 + 3 + 3 + v.abschnitt6.size());
    EXPECT_EQ(z[0], "Energy");
    EXPECT_EQ(z[9], "1");
    EXPECT_EQ(z[10], "");        // nutrients not given are written empty
    EXPECT_EQ(z[14], "0");
    // Index 1120, 0-based, is the end line after the 224 records. The record written for nutrient
    // 3 at indexes 10 to 14 has empty fields and decimals "0".
    EXPECT_EQ(z[1120], E);
    EXPECT_EQ(z[1122], "sl\xE9" "ce");
    EXPECT_EQ(z[1124], "");      // an empty first heading is written as such
    EXPECT_EQ(z[1125], "Snack");
    EXPECT_EQ(z[1127], "[ 5] Gardening");
    EXPECT_EQ(z[1128], "[12] Cycling");
    EXPECT_EQ(z[1130], "[  ] Nothing");
    EXPECT_EQ(z[1131], "[123] Too much");
    EXPECT_EQ(z.back(), "0012");
    std::string roh = LiesDateiText(pfad("sprache.dat"));
    // The writer ends every line in CRLF, the last one included.
    EXPECT_EQ(roh.substr(roh.size() - 6), "0012\r\n");

    // what was written reads back
    LiesSprachdatei(pfad("sprache.dat"));
    EXPECT_EQ(NaehrstoffTabelle[2].name, "Protein");
    // Slots not given are written empty and read back empty.
    EXPECT_EQ(NaehrstoffTabelle[224].name, "");
    EXPECT_EQ(Portionsnamen[2], "sl\xE9" "ce");
    EXPECT_EQ(Ueberschriftstexte[2], "Snack");
    EXPECT_EQ(Aktivitaetsliste1[1], "[ 5] Gardening");
    // The text section was copied, so the later 0007 line still wins.
    EXPECT_EQ(Text(7), "second");

    // unchanged content written twice gives the same file
    SchreibeSprachdatei(pfad("sprache.dat"), neu);
    EXPECT_EQ(LiesDateiText(pfad("sprache.dat")), roh);
}

TEST_F(Sprachdatei, SchreibenHaeltDieGrenzenDesLesers) {
    Vorlage v;
    SprachdateiAenderung neu;
    neu.ueberschriften.assign(35, "Meal");
    neu.aktivitaeten1.assign(160, {"1", "x"});
    // The writer keeps to the reader's limits: 35 headings are cut to 29 and 160 activities to
    // 149, and it always writes 224 nutrient records.
    auto d = ParseSprachdatei(BaueSprachdatei(v.zeilen(), neu), "t");
    EXPECT_EQ(d->ueberschriften[29], "Meal");
    EXPECT_EQ(d->aktivitaeten1[149], "[ 1] x");
    EXPECT_EQ(d->naehrstoffAnzahl, 224);
    // Writing needs an existing file to copy from; without one it throws EinAusgabeFehler and
    // creates nothing.
    EXPECT_THROW(SchreibeSprachdatei(pfad("fehlt.dat"), neu), EinAusgabeFehler);
    EXPECT_FALSE(DateiExistiert(pfad("fehlt.dat")));
}

// The delivered file, read exactly as the program reads it at start.
TEST_F(Sprachdatei, GelieferteDatei) {
    const std::string bin = KESTRUM_BIN_DIR;
    ASSERT_TRUE(DateiExistiert(bin + "/sprache.dat"));
    // The delivered file must match sprache.org byte for byte.
    EXPECT_EQ(LiesDateiText(bin + "/sprache.dat"), LiesDateiText(bin + "/sprache.org"));
    setenv("KESTRUM_HOME", bin.c_str(), 1);
    LadeSprachdatei();
    EXPECT_EQ(Programmstatus, "Start");

    std::string roh = LiesDateiText(bin + "/sprache.dat");
    size_t lfOhneCr = 0;
    // Counts line feeds not preceded by a carriage return, a file-start line feed included.
    for (size_t i = 0; i < roh.size(); ++i)
        if (roh[i] == '\n' && (i == 0 || roh[i - 1] != '\r')) ++lfOhneCr;
    EXPECT_EQ(lfOhneCr, 0u) << "every line ends in CRLF";

    EXPECT_EQ(NaehrstoffTabelle[1].name, "Energy");
    // These nutrient slots must hold names containing the given words.
    const std::pair<int, const char*> fest[] = {{3, "Protein"}, {4, "Fat"}, {5, "Carbohydrate"}, {9, "Alcohol"}};
    for (const auto& [nr, wort] : fest)
        EXPECT_NE(NaehrstoffTabelle[nr].name.find(wort), std::string::npos) << nr << " " << NaehrstoffTabelle[nr].name;
    int benannt = 0;
    // Every named nutrient among the 224 slots must also have a short name and a unit, and more
    // than 100 slots must be named.
    for (int i = 1; i <= 224; ++i)
        if (!NaehrstoffTabelle[i].name.empty()) {
            ++benannt;
            EXPECT_FALSE(NaehrstoffTabelle[i].kurzname.empty()) << i;
            EXPECT_FALSE(NaehrstoffTabelle[i].einheit.empty()) << i;
        }
    EXPECT_GT(benannt, 100);

    EXPECT_FALSE(Portionsnamen[1].empty());
    EXPECT_EQ(Ueberschriftstexte[1], "Breakfast");
    // "[" + rate in two characters, right-aligned + "] " + name
    auto istAktivitaet = [](const std::string& a) {
        // Accepts for example "[ 6] Walking" or "[29] Running": a space or a digit, then a digit,
        // the closing bracket, one space, and a name not starting with a space.
        return a.size() > 5 && a[0] == '[' && (a[1] == ' ' || std::isdigit(static_cast<unsigned char>(a[1]))) &&
               std::isdigit(static_cast<unsigned char>(a[2])) && a[3] == ']' && a[4] == ' ' && a[5] != ' ';
    };
    for (const auto* liste : {&Aktivitaetsliste1, &Aktivitaetsliste2}) {
        int n = 0;
        for (const auto& a : *liste) {
            // A list ends at its first empty slot.
            if (a.empty()) break;
            ++n;
            EXPECT_TRUE(istAktivitaet(a)) << a;
        }
        EXPECT_GT(n, 5);
        // the energy window fills both lists into one list of 150 entries
        EXPECT_LT(n, 70);
    }
    // all 1200 text slots are written, one line each after the last end line
    size_t letzteEnde = roh.rfind('\xA5');
    std::vector<std::string> texte = TeileZeilen(roh.substr(roh.find('\n', letzteEnde) + 1));
    ASSERT_EQ(texte.size(), 1200u);
    for (int i = 1; i <= 1200; ++i) {
        std::string nr = std::to_string(i);
        // Pads to four digits; 7 becomes 0007.
        nr.insert(0, 4 - nr.size(), '0');
        EXPECT_EQ(texte[static_cast<size_t>(i - 1)].substr(0, 4), nr);
    }
}

}  // namespace

namespace {

// Every file the reader accepts, written back by the editor's writer with its own content,
// reads the same. Random files near the format: the marker byte inside names and units, end
// lines with other text, short or overlong fields, cut files.
TEST(SprachdateiRundreise, JedeLesbareDateiLiestSichNachDemSchreibenGleich) {
    // A fixed seed makes every failing round repeatable from its number.
    std::mt19937 gen(20261215);
    // Returns 0 to n - 1.
    auto zahl = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    // No CR: the reader takes it for a line end as LF, so it cannot stand inside a field.
    const std::string zeichen = "aZ 09[]#\xA5\xA5\xE9\t;";
    auto text = [&](int maxLaenge) {
        std::string s;
        // Length is 0 to maxLaenge.
        for (int i = zahl(maxLaenge + 1); i > 0; --i) s += zeichen[static_cast<size_t>(zahl(static_cast<int>(zeichen.size())))];
        return s;
    };
    auto ohneMarke = [&](int maxLaenge) {
        std::string s = text(maxLaenge);
        // Nine times in ten the marker is replaced by x; the tenth keeps it, so some fields still
        // carry it.
        if (zahl(10) > 0) std::replace(s.begin(), s.end(), '\xA5', 'x');
        return s;
    };
    // Two end lines in three are the bare marker; the rest wrap it in up to three random
    // characters on each side.
    auto endeZeile = [&] { return zahl(3) ? std::string("\xA5") : text(3) + "\xA5" + text(3); };

    int gelesen = 0;
    for (int runde = 0; runde < 800; ++runde) {
        std::vector<std::string> z;
        // One round in eight has 224 or 225 nutrients, to reach the upper limit; the others have 1
        // to 6.
        const int naehrstoffe = zahl(8) == 0 ? 224 + zahl(2) : 1 + zahl(6);
        for (int k = 1; k <= naehrstoffe; ++k) {
            // Only the first long name keeps the marker every time. BaueSprachdatei accepts the
            // marker there, as the last test shows.
            z.push_back(k == 1 ? text(30) : ohneMarke(30));
            z.push_back(text(20));
            z.push_back(text(6));
            z.push_back(text(6));
            // Nineteen times in twenty, decimals are a number from 0 to 11, with a trailing space
            // one time in four; otherwise they are up to three random characters.
            z.push_back(zahl(20) ? std::to_string(zahl(12)) + (zahl(4) ? "" : " ") : text(3));
        }
        z.push_back(endeZeile());
        z.push_back(text(30));  // the first portion name: never an end line
        for (int i = zahl(4); i > 0; --i) z.push_back(ohneMarke(30));
        z.push_back(endeZeile());
        for (int abschnitt = 3; abschnitt <= 5; ++abschnitt) {
            for (int i = zahl(5); i > 0; --i)
                z.push_back(abschnitt == 3 ? ohneMarke(45) : (zahl(2) ? "[" + std::to_string(zahl(40)) + "] " : "") + ohneMarke(20));
            z.push_back(endeZeile());
        }
        for (int i = zahl(8); i > 0; --i) {
            char nr[16];
            std::snprintf(nr, sizeof nr, "%04d", 1 + zahl(1200));
            // Nine lines in ten carry a random slot number, with text four times in five; the rest
            // are up to three random characters.
            z.push_back(zahl(10) ? std::string(nr) + (zahl(5) ? " " + text(20) : std::string()) : text(3));
        }
        // Line ends are CRLF in three files out of four, otherwise LF.
        std::string datei = VerbindeZeilen(z, zahl(4) ? "\r\n" : "\n");
        // One file in five is cut at a random byte.
        if (zahl(5) == 0) datei.resize(static_cast<size_t>(zahl(static_cast<int>(datei.size()) + 1)));

        std::unique_ptr<SprachdateiInhalt> d;
        try {
            d = ParseSprachdatei(datei, "fuzz");
        } catch (const SprachdateiFehler&) {
            // Files the reader rejects are skipped; only accepted ones must survive the round
            // trip.
            continue;
        }
        ++gelesen;
        std::string neu;
        // The file is rebuilt from its own lines and the content read from it. This must not
        // throw, and the result must read again.
        ASSERT_NO_THROW(neu = BaueSprachdatei(TeileZeilen(datei), AenderungAus(*d))) << runde;
        std::unique_ptr<SprachdateiInhalt> n;
        ASSERT_NO_THROW(n = ParseSprachdatei(neu, "fuzz")) << runde;
        // Compares every slot, including the 225th nutrient, which the writer does not write.
        for (int k = 1; k <= 225; ++k) {
            const naehrstoff_typ &a = d->naehrstoffe[k], &b = n->naehrstoffe[k];
            ASSERT_TRUE(a.name == b.name && a.kurzname == b.kurzname && a.einheit == b.einheit &&
                        a.einheit2 == b.einheit2 && a.dezimalen == b.dezimalen)
                << "round " << runde << ", nutrient " << k;
        }
        for (int i = 1; i <= 200; ++i) ASSERT_EQ(d->portionsnamen[i], n->portionsnamen[i]) << runde;
        for (int i = 1; i <= 30; ++i) ASSERT_EQ(d->ueberschriften[i], n->ueberschriften[i]) << runde;
        for (int i = 1; i <= 150; ++i) {
            ASSERT_EQ(d->aktivitaeten1[i], n->aktivitaeten1[i]) << runde;
            ASSERT_EQ(d->aktivitaeten2[i], n->aktivitaeten2[i]) << runde;
        }
        for (int i = 1; i <= MaxSprachtexte; ++i) ASSERT_EQ(d->texte[i], n->texte[i]) << runde << ", text " << i;
    }
    // Checks that more than 250 of the 800 files were accepted.
    EXPECT_GT(gelesen, 250) << "most files must be readable for the test to mean something";
}

TEST(SprachdateiRundreise, NeueEintraegeDieNichtZurueckgelesenWuerdenWerdenAbgelehnt) {
    Vorlage v;
    struct Fall {
        const char* was;
        void (*aendere)(SprachdateiAenderung&);
    };
    const Fall faelle[] = {
        {"a long name after the first holds the marker", [](SprachdateiAenderung& a) { a.naehrstoffe[1][0] = "Fat \xA5"; }},
        {"a heading holds the marker", [](SprachdateiAenderung& a) { a.ueberschriften = {"Lunch \xA5"}; }},
        {"an activity holds the marker", [](SprachdateiAenderung& a) { a.aktivitaeten2 = {{"5", "Yen\xA5", {}}}; }},
        {"a unit holds a line break", [](SprachdateiAenderung& a) { a.naehrstoffe[0][2] = "k\nJ"; }},
        {"a unit holds a CR, which the reader takes as a line end",
         [](SprachdateiAenderung& a) { a.naehrstoffe[0][2] = "k\rJ"; }},
        {"decimals are no number", [](SprachdateiAenderung& a) { a.naehrstoffe[0][4] = "two"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        SprachdateiAenderung a;
        a.naehrstoffe.push_back({"Energy \xA5", "Energy \xA5", "kJ", "kcal", "0"});  // allowed: never tested
        a.naehrstoffe.push_back({"Protein", "Protein", "g", "g", "1"});
        // The unchanged content must build first, so each throw below comes from that case's
        // change alone.
        ASSERT_NO_THROW(BaueSprachdatei(v.zeilen(), a));
        f.aendere(a);
        // The writer throws KonvertierungsFehler rather than write an entry that would not read
        // back as given.
        EXPECT_THROW(BaueSprachdatei(v.zeilen(), a), KonvertierungsFehler);
    }
}

}  // namespace
