// The food table as "lebensmittel.txt": the numbers and lines the export writes, the whole
// delivered table out and back in to the same bytes, UTF-8 and Windows-1252 files alike, and the
// files the import refuses without touching the table.
#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fooddb/Textaustausch.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace kestrum;

namespace {

class Textaustausch : public ::testing::Test {
protected:
    std::unique_ptr<test::Testordner> ordner;

    void SetUp() override {
        ResetGlobalState();
        ordner = std::make_unique<test::Testordner>();
        Dezimalzeichen = ',';
        Sprachtexte[105] = "Food table";
        Sprachtexte[106] = "Name";
        Sprachtexte[499] = "Second name";
        Sprachtexte[157] = "Standard portion";
        Sprachtexte[158] = "Further amount";
        NaehrstoffTabelle[1] = {"Energy", "kJ", "kcal", 0, "Energy"};
        NaehrstoffTabelle[2] = {"Water", "g", "g", 1, "Water"};
        NaehrstoffTabelle[3] = {"Protein", "g", "g", 1, "Protein"};
    }
    void TearDown() override {
        ordner.reset();
        ResetGlobalState();
    }

    // A file with this program's header and the given food lines (CRLF).
    static std::string Datei(const std::vector<std::string>& foods, const std::string& kopf = ExportKopfzeile()) {
        std::string s = "Food table\r\n" + kopf + "\r\n\t\t\tkJ\t\r\n";
        for (const auto& f : foods) s += f + "\r\n";
        return s;
    }
    // A food line: code, name, then the first nutrients; the rest of the line empty.
    static std::string Zeile(const std::string& code, const std::string& name, std::vector<std::string> werte = {}) {
        std::string z = code + "\t" + name + "\t\t";
        for (const auto& w : werte) z += w + "\t";
        return z;
    }
    // The same line with every field the export writes (the rest empty, the last a 0).
    static std::string GanzeZeile(const std::string& code, const std::string& name) {
        std::string z = Zeile(code, name);
        for (int f = 3; f < TextFelder - 1; ++f) z += "\t";
        return z + "0\t";
    }
};

// A whole file in one read (a 10 MB table).
std::string Ganz(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::string s(static_cast<size_t>(std::filesystem::file_size(pfad)), '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

std::string RecordBytes(const lebensmittel_typ& l) {
    unsigned char b[LebensmittelGroesse];
    SchreibeLebensmittel(l, b);
    return std::string(reinterpret_cast<char*>(b), sizeof b);
}

TEST_F(Textaustausch, NumbersKeepThreeDecimalsAndAsManyMoreAsTheSingleNeeds) {
    const struct {
        float wert;
        const char* text;
    } faelle[] = {
        {1.5f, "        1,500"},   {0.1f, "        0,100"},   {0.0f, "        0,000"},
        {0.0004f, "       0,0004"}, {0.12345f, "      0,12345"}, {1234567.0f, "  1234567,000"},
        {1e-20f, "        1e-20"},
    };
    for (const auto& f : faelle) EXPECT_EQ(ExportZahl(f.wert), f.text) << f.wert;
    Dezimalzeichen = '.';
    EXPECT_EQ(ExportZahl(1.5f), "        1.500");
    EXPECT_EQ(ExportWert(-1e-7f), "");
    EXPECT_EQ(ExportWert(-3.0f), "");
    // Whatever the value, the text gives the same Single back.
    for (float v : {3.14159274f, 1e-6f, 7.5e-5f, 0.33333334f, 16777215.0f, 2.5e-38f, 1e30f}) {
        float zurueck = StrToZahl(ExportZahl(v));
        EXPECT_EQ(std::memcmp(&zurueck, &v, 4), 0) << v << " -> " << ExportZahl(v);
    }
}

TEST_F(Textaustausch, ExportWritesTitleHeaderUnitsAnd245FieldsPerFood) {
    lebensmittel_typ l;
    l.code = "B000001";
    l.name = "Bread, rye";
    l.wert.fuellen(Fehlwert);
    l.wert[1] = 1000;
    l.wert[3] = 8.25f;
    l.zusatzmenge = 10;
    l.normalportion = 30;
    l.portion[1] = 30;
    l.portionsname[1] = 3;
    const std::vector<std::string> z = TeileZeilen(ExportText(&l, 1));
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], "Food table");
    EXPECT_EQ(z[1], "Code\tName\tSecond name\tEnergy\tWater\tProtein\t" + std::string(221, '\t') +
                        "Further amount\tStandard portion");
    EXPECT_EQ(z[2], "\t\t\tkJ\tg\tg\t" + std::string(221, '\t'));
    std::string food = "B000001\tBread, rye\t\t     1000,000\t\t        8,250\t" + std::string(221, '\t') +
                       "       10,000\t       30,000\t       30,000\t3\t";
    for (int j = 2; j <= 8; ++j) food += "        0,000\t0\t";
    EXPECT_EQ(z[3], food);
    EXPECT_EQ(std::count(z[3].begin(), z[3].end(), '\t'), TextFelder);
    EXPECT_EQ(ExportText(&l, 1).substr(0, 12), "Food table\r\n");
}

TEST_F(Textaustausch, TheDeliveredTableComesBackAsTheSameBytes) {
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    LiesSprachdatei(bin + "sprache.dat");
    const std::string original = Ganz(bin + "bls.dat");
    ordner->Schreibe("bls.dat", original);
    ASSERT_TRUE(LadeBls());
    const int anzahl = LebensmittelAnzahl;

    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok);
    ASSERT_TRUE(FuehreBefehlAus(befehle::LebensmittelAusgeben));
    ASSERT_TRUE(DateiExistiert(ordner->Datei("lebensmittel.txt")));
    // Forget the table: it must come back from the text alone.
    for (int i = 1; i <= anzahl; ++i) LebensmittelTabelle[i] = lebensmittel_typ{};
    LebensmittelAnzahl = 0;
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok);
    ASSERT_TRUE(FuehreBefehlAus(befehle::LebensmittelEinlesen));
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LebensmittelAnzahl, anzahl);
    const std::string neu = Ganz(ordner->Datei("bls.dat"));
    EXPECT_EQ(neu.size(), original.size());
    EXPECT_TRUE(neu == original) << "bls.dat differs after export and import";
    EXPECT_TRUE(Ganz(ordner->Datei("bls.bak")) == original);
}

TEST_F(Textaustausch, Utf8AndWindows1252FilesGiveTheSameFoods) {
    // "Käse, Brié" and a second name with "é", in both encodings.
    const std::string cp = Datei({Zeile("M000001", "K\xE4se, Bri\xE9", {"1500"}) + "\t",
                                  "M000002\tCr\xE8me fra\xEE" "che\tcaf\xE9\t12,5\t"});
    const std::string utf8 = Datei({Zeile("M000001", "K\xC3\xA4se, Bri\xC3\xA9", {"1500"}) + "\t",
                                    "M000002\tCr\xC3\xA8me fra\xC3\xAE" "che\tcaf\xC3\xA9\t12,5\t"});
    TextImport a = LiesLebensmittelText(cp, ExportKopfzeile());
    TextImport b = LiesLebensmittelText(utf8, ExportKopfzeile());
    TextImport c = LiesLebensmittelText("\xEF\xBB\xBF" + utf8, ExportKopfzeile());
    EXPECT_FALSE(a.utf8);
    EXPECT_TRUE(b.utf8);
    EXPECT_TRUE(c.utf8);
    ASSERT_EQ(a.tabelle.size(), 2u);
    ASSERT_EQ(b.tabelle.size(), 2u);
    ASSERT_EQ(c.tabelle.size(), 2u);
    EXPECT_EQ(a.tabelle[0].name, "K\xE4se, Bri\xE9");
    EXPECT_EQ(a.tabelle[1].name2, "caf\xE9");
    EXPECT_FLOAT_EQ(a.tabelle[1].wert[1], 12.5f);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(RecordBytes(a.tabelle[i]), RecordBytes(b.tabelle[i]));
        EXPECT_EQ(RecordBytes(a.tabelle[i]), RecordBytes(c.tabelle[i]));
    }
    // A character Windows-1252 has no byte for is named with its line and column.
    try {
        LiesLebensmittelText(Datei({Zeile("M000003", "Sm\xC3\xB8rrebr\xC3\xB8" "d \xE2\x80\x94 \xC5\x9F")}), ExportKopfzeile());
        FAIL() << "no error";
    } catch (const TextImportFehler& e) {
        EXPECT_EQ(e.zeile, 4);
        EXPECT_EQ(e.spalte, 2);
    }
}

// Windows-1252 names whose bytes happen to form valid UTF-8 ("JOSÉ’S" is C9 92, "ɒ" in UTF-8)
// are not UTF-8 text; UTF-8 text that holds a character the table cannot store still is.
TEST_F(Textaustausch, TheEncodingIsTheReadingThatGivesTheFoodTablesCharacters) {
    const struct {
        const char* name;      // the bytes in the file
        const char* gelesen;   // the name imported; nullptr: refused
        bool utf8;
    } faelle[] = {
        {"JOS\xC9\x92S TACO", "JOS\xC9\x92S TACO", false},               // Windows-1252, valid UTF-8 by chance
        {"JOS\xC3\x89\xE2\x80\x99S TACO", "JOS\xC9\x92S TACO", true},   // the same name in UTF-8
        {"\xC9\x92 and K\xE4se", "\xC9\x92 and K\xE4se", false},          // not UTF-8 at all
        {"F\xC5\x91zel\xC3\xA9k", nullptr, true},                         // UTF-8 with an o double acute
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", nullptr, true},                 // UTF-8 Polish
        {"\xC9\x81", nullptr, true},  // no Windows-1252 text either: 0x81 is none of its characters
    };
    for (const auto& f : faelle) {
        const std::string datei = Datei({Zeile("B000001", f.name, {"100"})});
        EXPECT_EQ(ErkenneKodierung(datei) != Kodierung::Cp1252, f.utf8) << f.name;
        if (!f.gelesen) {
            EXPECT_THROW(LiesLebensmittelText(datei, ExportKopfzeile()), TextImportFehler) << f.name;
            continue;
        }
        TextImport t = LiesLebensmittelText(datei, ExportKopfzeile());
        ASSERT_EQ(t.tabelle.size(), 1u) << f.name;
        EXPECT_EQ(t.tabelle[0].name, f.gelesen);
        EXPECT_EQ(t.utf8, f.utf8) << f.name;
    }
}

// Whatever Windows-1252 names the table holds, its export reads back to the same names. The
// names are drawn from byte groups that form UTF-8 sequences ("É’", "Ã©", "â€™", "ðŸ’©"), ASCII,
// and, in one round of four, single bytes that no UTF-8 text holds alone.
TEST_F(Textaustausch, AnExportAlwaysImportsAgainWhateverItsNames) {
    const char* const stuecke[] = {"\xC9\x92", "\xC3\xA9", "\xE2\x80\x99", "\xF0\x9F\x92\xA9", "\xC2\x80", "\xC5\xA0",
                                   "A", " ", ",", "\xE9", "\x92"};
    uint32_t zufall = 12345;
    auto naechste = [&](uint32_t n) { return zufall = zufall * 1103515245u + 12345u, (zufall >> 16) % n; };
    std::vector<lebensmittel_typ> t(3);
    int utf8Form = 0;
    for (int runde = 0; runde < 400; ++runde) {
        const uint32_t auswahl = runde % 4 == 0 ? 11 : 9;
        for (size_t i = 0; i < t.size(); ++i) {
            lebensmittel_typ& l = t[i];
            l = lebensmittel_typ{};
            l.code = "B00000" + std::to_string(i + 1);
            l.wert.fuellen(Fehlwert);
            for (int z = static_cast<int>(naechste(6)) + 1; z > 0; --z) l.name += stuecke[naechste(auswahl)];
            if (l.name.find_first_not_of(' ') == std::string::npos) l.name += "A";  // blanks alone are no name
        }
        std::string ohneKennung;
        for (const auto& l : t) ohneKennung += l.name + "\t";
        if (ErkenneKodierung(ohneKennung) != Kodierung::Cp1252) ++utf8Form;
        const std::string text = ExportText(t.data(), t.size());
        TextImport zurueck;
        ASSERT_NO_THROW(zurueck = LiesLebensmittelText(text, ExportKopfzeile())) << t[0].name << " / " << t[1].name;
        ASSERT_EQ(zurueck.tabelle.size(), t.size());
        for (size_t i = 0; i < t.size(); ++i) ASSERT_EQ(zurueck.tabelle[i].name, t[i].name) << runde;
        ASSERT_FALSE(zurueck.utf8) << t[0].name << " / " << t[1].name;
    }
    EXPECT_GT(utf8Form, 100) << "most rounds must give names that read as UTF-8 on their own";
    // Plain names leave the title as the language text gives it.
    t.resize(1);
    t[0].name = "JOS\xC9\x92S TACO";
    EXPECT_EQ(TeileZeilen(ExportText(t.data(), 1))[0], "Food table");
}

TEST_F(Textaustausch, NamesInQuotesComeBackAsStored) {
    // The import takes a spreadsheet's quotes off a field, so the export quotes every field that
    // begins with one; others stand as they are.
    const struct {
        const char* name;
        const char* feld;
    } faelle[] = {
        {"\"Grandma\" cake \"No. 2\"", "\"\"\"Grandma\"\" cake \"\"No. 2\"\"\""},
        {"\"Quoted\"", "\"\"\"Quoted\"\"\""},
        {"\"\"", "\"\"\"\"\"\""},
        {"\"", "\"\"\"\""},
        {"\"open", "\"\"\"open\""},
        {"Bread \"rye\"", "Bread \"rye\""},
        {"", ""},
    };
    std::vector<lebensmittel_typ> t;
    for (const auto& f : faelle) {
        lebensmittel_typ l;
        l.code = "B00000" + std::to_string(t.size() + 1);
        l.name = "x";
        l.name2 = f.name;
        l.wert.fuellen(Fehlwert);
        const std::string erwartet = l.code + "\tx\t" + f.feld + "\t\t";
        EXPECT_EQ(ExportZeile(l).substr(0, erwartet.size()), erwartet) << f.name;
        if (*f.name) l.name = f.name;  // a food without a name is refused by the import
        t.push_back(l);
    }
    t[0].code = "\"B0\"";  // sorts first
    const TextImport zurueck = LiesLebensmittelText(ExportText(t.data(), t.size()), ExportKopfzeile());
    ASSERT_EQ(zurueck.tabelle.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(zurueck.tabelle[i].code, t[i].code);
        EXPECT_EQ(zurueck.tabelle[i].name, t[i].name);
        EXPECT_EQ(zurueck.tabelle[i].name2, t[i].name2);
    }
}

TEST_F(Textaustausch, WhatTheImportAcceptsAndHowItReadsIt) {
    // Missing values, names with comma and point, empty lines, portions with comma or point,
    // a file sorted by name, fields a spreadsheet quoted, rows it cleared (their TABs alone).
    std::string z1 = Zeile("G000002", "Peas, green. Frozen", {"", "80,5", "-"});
    std::string z2 = Zeile("\"B000001\"", "\"Bread, \"\"rye\"\"\"", {"900.25"});
    z2 += std::string(223, '\t') + "10,5\t30.25\t40\t7\t";
    const std::string geleert(TextFelder, '\t');
    TextImport t = LiesLebensmittelText(Datei({"", z1, geleert, z2, "", "\t\t", geleert}), ExportKopfzeile());
    ASSERT_FALSE(t.fremderKopf);
    ASSERT_EQ(t.tabelle.size(), 2u);
    const lebensmittel_typ& b = t.tabelle[0];  // sorted by code
    const lebensmittel_typ& g = t.tabelle[1];
    EXPECT_EQ(b.code, "B000001");
    EXPECT_EQ(b.name, "Bread, \"rye\"");
    EXPECT_FLOAT_EQ(b.wert[1], 900.25f);
    EXPECT_FLOAT_EQ(b.zusatzmenge, 10.5f);
    EXPECT_FLOAT_EQ(b.normalportion, 30.25f);
    EXPECT_FLOAT_EQ(b.portion[1], 40);
    EXPECT_EQ(b.portionsname[1], 7);
    EXPECT_FLOAT_EQ(b.portion[2], 0);
    EXPECT_EQ(g.name, "Peas, green. Frozen");
    EXPECT_EQ(g.wert[1], Fehlwert);
    EXPECT_FLOAT_EQ(g.wert[2], 80.5f);
    EXPECT_EQ(g.wert[3], Fehlwert);
    EXPECT_EQ(g.wert[224], Fehlwert);
    EXPECT_FLOAT_EQ(g.normalportion, 0);
    // The same file with the line ends of a Macintosh spreadsheet, CR alone.
    std::string cr = Datei({z1, z2});
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    cr.erase(std::unique(cr.begin(), cr.end(), [](char a, char b) { return a == '\r' && b == '\r'; }), cr.end());
    ASSERT_EQ(cr.find('\n'), std::string::npos);
    TextImport mac = LiesLebensmittelText(cr, ExportKopfzeile());
    ASSERT_FALSE(mac.fremderKopf);
    ASSERT_EQ(mac.tabelle.size(), 2u);
    EXPECT_EQ(mac.tabelle[0].name, b.name);
    EXPECT_FLOAT_EQ(mac.tabelle[1].wert[2], 80.5f);
    // Without the unit line, deleted in the spreadsheet, the first food is still a food.
    TextImport ohneEinheiten =
        LiesLebensmittelText("Food table\r\n" + ExportKopfzeile() + "\r\n" + z1 + "\r\n" + z2 + "\r\n", ExportKopfzeile());
    ASSERT_EQ(ohneEinheiten.tabelle.size(), 2u);
    EXPECT_EQ(ohneEinheiten.tabelle[1].code, "G000002");

    // A header a spreadsheet put in quotes and ended with TABs is this program's header.
    std::string kopf = "\"Code\"\t\"Name\"\t\"Second name\"\t\"Energy\"\t\"Water\"\t\"Protein\"\t" + std::string(221, '\t') +
                       "\"Further amount\"\t\"Standard portion\"\t\t\t";
    EXPECT_FALSE(LiesLebensmittelText(Datei({z1}, kopf), ExportKopfzeile()).fremderKopf);
    // Another program's header, or none, is not.
    EXPECT_TRUE(LiesLebensmittelText(Datei({z1}, "Code\tName\tZweitname"), ExportKopfzeile()).fremderKopf);
    EXPECT_TRUE(LiesLebensmittelText("title only\r\n", ExportKopfzeile()).fremderKopf);
    EXPECT_TRUE(LiesLebensmittelText("", ExportKopfzeile()).fremderKopf);
}

TEST_F(Textaustausch, ABadFileIsRefusedNamingItsLineAndColumn) {
    const struct {
        std::vector<std::string> zeilen;
        int zeile, spalte;
    } faelle[] = {
        {{Zeile("B000001", "Bread", {"12x"})}, 4, 4},                       // no number
        {{Zeile("B000001", "Bread", {"1.234,5"})}, 4, 4},                   // thousands mark
        {{Zeile("B000001", "Bread"), Zeile("", "No code")}, 5, 1},          // empty code
        {{Zeile("B000001", "Bread"), Zeile("   ", "Blank code")}, 5, 1},     // blanks are no code
        {{Zeile("B000001", "Bread"), Zeile("B000002", "")}, 5, 2},           // no name
        {{Zeile("B000001", "  "), Zeile("B000002", "Milk")}, 4, 2},         // blanks are no name
        {{Zeile("B000002", "Bread"), "", Zeile("B000002", "Again")}, 6, 1},  // the same code twice
        {{Zeile("B000001", "Bread") + std::string(224, '\t') + "ten\t"}, 4, 228},
        {{Zeile("B000001", "Bread") + std::string(226, '\t') + "1\t300\t"}, 4, 231},
    };
    for (const auto& f : faelle) {
        try {
            LiesLebensmittelText(Datei(f.zeilen), ExportKopfzeile());
            ADD_FAILURE() << "no error for line " << f.zeile;
        } catch (const TextImportFehler& e) {
            EXPECT_EQ(e.zeile, f.zeile) << e.what();
            EXPECT_EQ(e.spalte, f.spalte) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::to_string(f.zeile)), std::string::npos) << e.what();
        }
    }
    // A food without a name is named by its code.
    try {
        LiesLebensmittelText(Datei({Zeile("B000001", "Bread"), Zeile("B000002", " ")}), ExportKopfzeile());
        ADD_FAILURE() << "a food without a name was imported";
    } catch (const TextImportFehler& e) {
        EXPECT_STREQ(e.what(), "Line 5 holds the food B000002 without a name. Every food needs a name; nothing was "
                               "imported.");
    }
    EXPECT_THROW(LiesLebensmittelText(Datei({"", ""}), ExportKopfzeile()), TextImportFehler);  // no food
    std::vector<std::string> viele;
    for (int i = 0; i <= MaxLebensmittel; ++i) viele.push_back("Z" + std::to_string(100000 + i) + "\tx\t");
    EXPECT_THROW(LiesLebensmittelText(Datei(viele), ExportKopfzeile()), TextImportFehler);
}

TEST_F(Textaustausch, ARefusedFileLeavesTableAndFileAsTheyWere) {
    LebensmittelAnzahl = 1;
    LebensmittelTabelle[1].code = "F000001";
    LebensmittelTabelle[1].name = "Apple";
    SpeichereBls();
    const std::string vorher = test::Testordner::Lies(ordner->Datei("bls.dat"));
    SkriptDialogeScope d;
    // A foreign header: the message, nothing else.
    ordner->Schreibe("lebensmittel.txt", Datei({Zeile("B000001", "Bread")}, "Code\tBezeichnung"));
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok, "headings");
    FuehreBefehlAus(befehle::LebensmittelEinlesen);
    // A bad line: the error reaches the caller's guard with the line in it.
    ordner->Schreibe("lebensmittel.txt", Datei({Zeile("B000001", "Bread", {"abc"})}));
    d->ErwarteMeldung(Knopf::Ja);
    EXPECT_THROW(FuehreBefehlAus(befehle::LebensmittelEinlesen), TextImportFehler);
    // No file at all.
    std::remove(ordner->Datei("lebensmittel.txt").c_str());
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok, "File not found");
    FuehreBefehlAus(befehle::LebensmittelEinlesen);
    // No at the question reads nothing.
    d->ErwarteMeldung(Knopf::Nein);
    FuehreBefehlAus(befehle::LebensmittelEinlesen);
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LebensmittelAnzahl, 1);
    EXPECT_EQ(LebensmittelTabelle[1].name, "Apple");
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), vorher);
}

TEST_F(Textaustausch, TheImportKeepsSourceMarkAndPictureFlagByCode) {
    LebensmittelAnzahl = 2;
    LebensmittelTabelle[1].code = "B000001";
    LebensmittelTabelle[1].quelle = 'B';
    LebensmittelTabelle[2].code = "F000001";
    LebensmittelTabelle[2].bild = 1;
    ordner->Schreibe("lebensmittel.txt",
                     Datei({GanzeZeile("F000001", "Apple"), GanzeZeile("A000001", "New"), GanzeZeile("B000001", "Rye")}));
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok);
    FuehreBefehlAus(befehle::LebensmittelEinlesen);
    ASSERT_EQ(LebensmittelAnzahl, 3);
    EXPECT_EQ(LebensmittelTabelle[1].code, "A000001");
    EXPECT_EQ(LebensmittelTabelle[2].quelle, 'B');
    EXPECT_EQ(LebensmittelTabelle[3].bild, 1);
    EXPECT_EQ(LebensmittelTabelle[1].quelle, 0);
    EXPECT_EQ(SucheCode("F000001"), 3);
}

}  // namespace

// A file cut short (inside a line, or inside its last line) would replace the table with the part
// read: the import says how many foods the table would hold and replaces it only on Yes.
TEST_F(Textaustausch, ACutFileIsAskedAboutWithTheFoodsTheTableWouldHold) {
    std::vector<lebensmittel_typ> foods;
    for (int i = 1; i <= 30; ++i) {
        lebensmittel_typ l;
        l.code = "F0000" + std::to_string(10 + i);
        l.name = "Food " + std::to_string(i);
        l.wert.fuellen(1.5f);
        l.normalportion = 100;
        foods.push_back(l);
    }
    for (size_t i = 0; i < foods.size(); ++i) LebensmittelTabelle[static_cast<int>(i) + 1] = foods[i];
    LebensmittelAnzahl = static_cast<int>(foods.size());
    SpeichereBls();
    const std::string vorher = test::Testordner::Lies(ordner->Datei("bls.dat"));
    const std::string ganz = ExportText(foods.data(), foods.size());
    const size_t zeile14 = [&] {
        size_t p = 0;
        for (int n = 0; n < 3 + 13; ++n) p = ganz.find('\n', p) + 1;
        return p;
    }();
    struct Fall {
        const char* was;
        std::string datei;
        const char* gemeldet;
    };
    for (const Fall& f : std::vector<Fall>{
             {"inside a line", ganz.substr(0, zeile14 + 300), "line 17 holds"},
             {"inside the last line", ganz.substr(0, ganz.size() - 200), "would hold 30 foods instead of 30"},
             {"before the last line end", ganz.substr(0, ganz.size() - 2), "line 33 holds 245 of the 245"},
         }) {
        SCOPED_TRACE(f.was);
        ordner->Schreibe("lebensmittel.txt", f.datei);
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ja);
        d->ErwarteMeldung(Knopf::Nein, f.gemeldet);
        FuehreBefehlAus(befehle::LebensmittelEinlesen);
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(LebensmittelAnzahl, 30);
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), vorher);
    }
    ordner->Schreibe("lebensmittel.txt", ganz.substr(0, zeile14 + 300));
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ja, "would hold 14 foods instead of 30");
    d->ErwarteMeldung(Knopf::Ok);
    FuehreBefehlAus(befehle::LebensmittelEinlesen);
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LebensmittelAnzahl, 14);
}
