// Taking over an earlier version's files: the food table's layouts told apart and converted, the
// line conversions of client databases, diet files, comments, coverage lists and the
// food-frequency template, a whole take-over from a folder of old files, and the window's checks.
// Every old file is made here from the layout tables.
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "fooddb/Import.h"
#include "fooddb/Uebernahme.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace kestrum;

namespace {

using V = std::vector<std::string>;
using B = std::vector<unsigned char>;

// Stores v's four bytes at off in the machine's byte order; off + 4 must stay within b.
void F32(B& b, size_t off, float v) { std::memcpy(b.data() + off, &v, 4); }
// Writes a length-prefixed string: one length byte at off, the characters right after it, no
// terminator. The field needs 1 + s.size() bytes, so a code of up to 7 characters fits before the
// name at 8.
void Kurz(B& b, size_t off, const std::string& s) {
    b[off] = static_cast<unsigned char>(s.size());
    std::memcpy(b.data() + off + 1, s.data(), s.size());
}

// One old food before Satz708 or Satz673 lays it out. Only the values in werte are written, keyed
// by old nutrient number from 1. normal, zusatz and portion1 fill the standard portion, the
// further amount and the first portion, and name1 the first portion's name number.
struct Alt {
    std::string code, name;
    std::map<int, float> werte;  // old nutrient number -> value; the rest 0
    float normal = 0, zusatz = 0, portion1 = 0;
    unsigned char name1 = 0;
};

// A record with only code and name: no values, and every amount and name number 0.
Alt Altsatz(const std::string& code, const std::string& name) {
    Alt a;
    a.code = code;
    a.name = name;
    return a;
}

// The oldest record: code 0, name 8 (60), 140 Singles at 69, standard portion 660, portions 664,
// their name numbers 696, further amount 704.
B Satz708(const Alt& a) {
    // The record starts all zero, so each old nutrient left out of werte reads as 0, not as
    // unknown.
    B b(708, 0);
    Kurz(b, 0, a.code);
    Kurz(b, 8, a.name);
    // Old nutrient k sits at 69 + 4(k - 1): nutrient 1 at 69 and nutrient 140 at 625. The 140
    // values therefore end at 629, where the filler begins.
    for (auto [k, v] : a.werte) F32(b, 69 + 4 * static_cast<size_t>(k - 1), v);
    // The 31 bytes from 629 to 659 get 0xEE instead of 0, so a reader that took them for values or
    // amounts would show non-zero numbers in the results checked below.
    for (size_t i = 629; i < 660; ++i) b[i] = 0xEE;  // the bytes nobody reads
    F32(b, 660, a.normal);
    // The portion Singles take 664 to 695 and their name numbers 696 to 703; only the first of
    // each is set.
    F32(b, 664, a.portion1);
    b[696] = a.name1;
    F32(b, 704, a.zusatz);
    return b;
}

// The older record: code 0, name 8 (60), 139 Singles at 69, standard portion 625, portions 629,
// name numbers 661, further amount 669.
B Satz673(const Alt& a) {
    // The same values at the same places as Satz708, with one value fewer and no filler. Value 139
    // ends at 625, right where the standard portion starts, so each later field sits 35 bytes
    // earlier than in the 708-byte record (660 becomes 625).
    B b(673, 0);
    Kurz(b, 0, a.code);
    Kurz(b, 8, a.name);
    for (auto [k, v] : a.werte) F32(b, 69 + 4 * static_cast<size_t>(k - 1), v);
    F32(b, 625, a.normal);
    F32(b, 629, a.portion1);
    b[661] = a.name1;
    F32(b, 669, a.zusatz);
    return b;
}

// A food in the current layout, LebensmittelGroesse bytes as SchreibeLebensmittel writes them; it
// also gives the expected bytes of the round trip below.
B Aktuell(const lebensmittel_typ& l) {
    B b(LebensmittelGroesse);
    SchreibeLebensmittel(l, b.data());
    return b;
}

// Joins records end to end; the files made here have no header, so their size alone counts the
// records.
B Datei(std::initializer_list<B> saetze) {
    B d;
    for (const auto& s : saetze) d.insert(d.end(), s.begin(), s.end());
    return d;
}

// Every value starts as Fehlwert, so a food made here knows only what the caller sets.
lebensmittel_typ Lm(const std::string& code, const std::string& name) {
    lebensmittel_typ l;
    l.code = code;
    l.name = name;
    l.wert.fuellen(Fehlwert);
    return l;
}

// The bytes unchanged as a string, the form Q and Testordner::Schreibe take for file contents.
std::string Text(const B& b) { return std::string(b.begin(), b.end()); }

// programm is the folder the program saves to and reads from, as SpeichereBls and programm->Datei
// show; quelle stands for the earlier installation whose files Q writes.
class Uebernahme : public ::testing::Test {
protected:
    std::unique_ptr<test::Testordner> programm;
    std::unique_ptr<test::Testordner> quelle;
    void SetUp() override {
        ResetGlobalState();
        programm = std::make_unique<test::Testordner>();
        quelle = std::make_unique<test::Testordner>(false);
    }
    void TearDown() override {
        // Both folders go, in reverse of their making, before the global state is reset.
        quelle.reset();
        programm.reset();
        ResetGlobalState();
    }
    // Writes one file into the source folder and returns its path.
    std::string Q(const std::string& name, const std::string& inhalt) const { return quelle->Schreibe(name, inhalt); }
};

TEST_F(Uebernahme, TheFoodTableLayoutIsToldApartBySizeAndCodes) {
    // A current table whose first food's nutrient 125 is 64: bytes 708 and 709 then look like
    // the code length and a "B" of a second 708-byte record. 177 records fit both sizes.
    lebensmittel_typ l = Lm("F009003", "Apples");
    l.wert[125] = 64.0f;
    B aktuell;
    // The records differ only in their codes, F100000 to F100176, so the table stays in code
    // order. With 177 records the size is divisible by 708, so size alone cannot tell the current
    // layout from the 708-byte one.
    for (int i = 0; i < 177; ++i) {
        l.code = "F" + std::to_string(100000 + i);
        B s = Aktuell(l);
        aktuell.insert(aktuell.end(), s.begin(), s.end());
    }
    ASSERT_EQ(aktuell.size() % 708, 0u);
    // The trap is in place: byte 709 of the current table reads as a B, as it would in a code at
    // the start of a second 708-byte record.
    ASSERT_EQ(aktuell[709], 'B');
    const B alt708 = Datei({Satz708(Altsatz("F000001", "Apple")), Satz708(Altsatz("G000001", "Kale")), Satz708(Altsatz("_010201", "Cake"))});
    const B alt673 = Datei({Satz673(Altsatz("B000001", "Bread")), Satz673(Altsatz("F000001", "Apple")), Satz673(Altsatz("G000001", "Kale"))});
    B kurz = Datei({Aktuell(Lm("B000001", "a")), Aktuell(Lm("B000002", "b"))});
    // Cut 10 bytes short of two whole records. The detector must call this unknown, and the reader
    // must throw EinAusgabeFehler rather than return a partial table.
    kurz.resize(kurz.size() - 10);
    const std::string text = "This is not a food table at all, just some text.";
    const struct {
        const B* d;
        BlsLayout erwartet;
    } faelle[] = {{&aktuell, BlsLayout::Aktuell}, {&alt708, BlsLayout::Alt708}, {&alt673, BlsLayout::Alt673},
                  {&kurz, BlsLayout::Unbekannt}};
    for (const auto& f : faelle) EXPECT_EQ(ErkenneBlsLayout(f.d->data(), f.d->size()), f.erwartet);
    EXPECT_EQ(ErkenneBlsLayout(reinterpret_cast<const unsigned char*>(text.data()), text.size()), BlsLayout::Unbekannt);
    // Plain text and a null pointer of size 0 both give Unbekannt.
    EXPECT_EQ(ErkenneBlsLayout(nullptr, 0), BlsLayout::Unbekannt);
    EXPECT_THROW(LiesAlteLebensmittel(kurz.data(), kurz.size(), "bls.dat", nullptr), EinAusgabeFehler);
}

TEST_F(Uebernahme, The708ByteTableTakesOwnFoodsAsTheyAreAndOthersFromTheReference) {
    // An own food, its code led by an underscore, keeps its old values, renumbered. Old 45 and 50
    // get values here to show that they are dropped.
    Alt eigen{"_010201", "Apple cake", {{1, 1000}, {45, 99}, {46, 4.6f}, {50, 50}, {88, 8.8f}, {91, 9.1f}, {140, 14}}, 150, 20, 30, 5};
    // A standard food found in the reference takes its values and second name from the reference.
    // Its name, standard portion 40, first portion 50 and name number 7 stay as in the old record.
    Alt zutat{"B123456", "Old rye bread", {{1, 5}}, 40, 0, 50, 7};
    // A standard food the reference lacks is left out, and its code is listed in ausgelassen.
    Alt weg{"B999999", "Gone", {}, 0, 0, 0, 0};
    Alt z{"Z00001", "Own muesli", {{3, 12}}, 0, 0, 0, 0};
    const B d = Datei({Satz708(zutat), Satz708(weg), Satz708(eigen), Satz708(z)});
    lebensmittel_typ ref = Lm("B123456", "Bread, rye");
    ref.name2 = "RYE BREAD";
    ref.wert[1] = 1080;
    ref.wert[200] = 2;
    ref.normalportion = 32;
    // The reference holds an unrelated food first, so the match must go by code, not by position.
    const std::vector<lebensmittel_typ> referenz = {Lm("A000001", "x"), ref};

    AlteLebensmittel a = LiesAlteLebensmittel(d.data(), d.size(), "bls.dat", &referenz);
    EXPECT_EQ(a.layout, BlsLayout::Alt708);
    EXPECT_EQ(a.ausgelassen, V{"B999999"});
    // Three of four records remain, in code order: B before Z before underscore in ASCII, so the
    // bread, the muesli, then the cake.
    ASSERT_EQ(a.tabelle.size(), 3u);
    const lebensmittel_typ& b = a.tabelle[0];
    EXPECT_EQ(b.code, "B123456");
    EXPECT_EQ(b.name, "Old rye bread");
    EXPECT_EQ(b.name2, "RYE BREAD");
    // 1080 comes from the reference, not the old 5; nutrient 200, which no old record can hold,
    // comes from the reference too.
    EXPECT_FLOAT_EQ(b.wert[1], 1080);
    EXPECT_FLOAT_EQ(b.wert[200], 2);
    // The old standard portion 40 wins over the reference's 32.
    EXPECT_FLOAT_EQ(b.normalportion, 40);
    EXPECT_FLOAT_EQ(b.portion[1], 50);
    EXPECT_EQ(b.portionsname[1], 7);
    EXPECT_EQ(a.tabelle[1].code, "Z00001");
    EXPECT_FLOAT_EQ(a.tabelle[1].wert[3], 12);
    const lebensmittel_typ& e = a.tabelle[2];
    EXPECT_EQ(e.code, "_010201");
    EXPECT_EQ(e.name, "Apple cake");
    EXPECT_TRUE(e.name2.empty());
    EXPECT_FLOAT_EQ(e.wert[1], 1000);
    // Six old numbers have no place, so the numbers above them move down: old 46 becomes 45 and
    // old 140 becomes 134 (140 old values less 6).
    EXPECT_FLOAT_EQ(e.wert[45], 4.6f);  // old 46
    EXPECT_FLOAT_EQ(e.wert[85], 8.8f);  // old 88
    EXPECT_FLOAT_EQ(e.wert[86], 9.1f);  // old 91
    EXPECT_FLOAT_EQ(e.wert[134], 14);   // old 140
    // Nothing lies beyond new 134 for an own food, so every higher value stays unknown.
    for (int k = 135; k <= MaxNaehrstoffe; ++k) EXPECT_EQ(e.wert[k], Fehlwert) << k;
    EXPECT_FLOAT_EQ(e.normalportion, 150);
    EXPECT_FLOAT_EQ(e.zusatzmenge, 20);
    EXPECT_FLOAT_EQ(e.portion[1], 30);
    EXPECT_EQ(e.portionsname[1], 5);
    EXPECT_EQ(e.quelle, 0);
    // Old 45, 50, 60, 89, 90 and 139 have no place.
    for (int k = 1; k <= 134; ++k) EXPECT_NE(AlterNaehrstoff(k), 0) << k;
    for (int alt : {45, 50, 60, 89, 90, 139})
        for (int k = 1; k <= 224; ++k) EXPECT_NE(AlterNaehrstoff(k), alt);
}

TEST_F(Uebernahme, The673ByteAndTheCurrentTablesAsTheLoaderReadsThem) {
    const B d = Datei({Satz673({"F000001", "Apple", {{20, 0}, {136, 0}, {137, 3}}, 100, 0, 0, 0}),
                       Satz673({"B000001", "Bread", {{1, 900}}, 0, 0, 0, 0})});
    // No reference table is passed, and the 673-byte foods are still taken.
    AlteLebensmittel a = LiesAlteLebensmittel(d.data(), d.size(), "bls.dat", nullptr);
    EXPECT_EQ(a.layout, BlsLayout::Alt673);
    ASSERT_EQ(a.tabelle.size(), 2u);
    EXPECT_EQ(a.tabelle[0].code, "B000001");  // in code order
    const lebensmittel_typ& f = a.tabelle[1];
    // Values keep their numbers in this layout. A 0 at nutrient 20 stays 0, while the 0 at 136
    // becomes Fehlwert, and 140 lies past the 139 stored values, so it is unknown.
    EXPECT_FLOAT_EQ(f.wert[20], 0);
    EXPECT_EQ(f.wert[136], Fehlwert);
    EXPECT_FLOAT_EQ(f.wert[137], 3);
    EXPECT_EQ(f.wert[140], Fehlwert);
    // Foods from this layout carry quelle B, while the own food of the 708-byte case carried 0.
    EXPECT_EQ(f.quelle, 'B');

    lebensmittel_typ l = Lm("M000001", "Milk");
    l.wert[200] = 7;
    const B c = Aktuell(l);
    AlteLebensmittel b = LiesAlteLebensmittel(c.data(), c.size(), "bls.dat", nullptr);
    EXPECT_EQ(b.layout, BlsLayout::Aktuell);
    ASSERT_EQ(b.tabelle.size(), 1u);
    // Reading a current table and writing its food back gives the same bytes, nutrient 200
    // included.
    EXPECT_EQ(Aktuell(b.tabelle[0]), c);
}

TEST_F(Uebernahme, OldClientDatabaseBecomesTheCurrentLayout) {
    // Field names in another order than the general fields, "G" for the sex, two fields of its own.
    V alt = {"Name", "Vorname", "Titel", "G", "Ort", "Land", "PLZ", "Strasse", "Telefon", "Fax", "E-Mail",
             "Geburtsdatum", "Groesse", "Beruf", "Diagnose", "Allergien", "", "", "",
             "Datum", "Gewicht"};
    // Pads the field names to 39 lines; the first client line then starts at index 39, which the
    // indices 39 + n below rely on.
    for (int i = 0; i < 18; ++i) alt.push_back("");
    // Miller's lines in old order: a name line, the sex, the values of the named fields, a
    // comment, plan files joined by a semicolon, and date;value progress lines, one of them empty.
    // For the fields used below, the value of field name k stands at index k - 2, since the name
    // line covers the first three fields.
    V miller = {"\xA5Miller;Anna;Dr.", "w", "Town", "DE", "12345", "Main St 1", "0123", "", "a@b.c", "01.02.1970",
                "165", "Teacher", "Diabetes", "Nuts", "", "", "", "Note one#11#13", "C:\\p1.epl;C:\\p2.epl",
                "01.01.2000;70", "", "01.02.2000;69"};
    // Smith has 19 lines, sex m, and no comment, plans or progress values.
    V smith = {"\xA5Smith;Bob;", "m", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    alt.insert(alt.end(), miller.begin(), miller.end());
    alt.insert(alt.end(), smith.begin(), smith.end());
    EXPECT_FALSE(IstAktuelleKlientendatei(alt));
    std::string warnung;
    // Values follow their field names, not their places. The old order Ort, Land, PLZ, Strasse
    // comes out as street, country, postcode, town on the general line.
    V neu = KonvertiereKlienten(alt, AlteFeldnamen(), warnung);
    EXPECT_TRUE(warnung.empty()) << warnung;
    // Six header lines open the file, each led by the same marker byte; the own fields Diagnose
    // and Allergien stand in the first, the progress fields in the second.
    const V erwartet = {
        "\xA7Stammdaten:\tDiagnose\tAllergien\t\t\t\t\t\t\t\t\t\t\t",
        "\xA7Verlaufsdaten:\tDatum\tGewicht\t",
        "\xA7Textbausteine f\xFCr Stammdaten Allgemein:\t",
        "\xA7Textbausteine f\xFCr Stammdaten Spezifisch:\t",
        "\xA7Textbausteine f\xFCr Anmerkungen:\t",
        "\xA7Textbausteine f\xFCr Verlaufsdaten:\t",
        "\xA5Miller;Anna;Dr.",
        "1\tMain St 1\tDE\t12345\tTown\t0123\t\ta@b.c\t01.02.1970\t165\tTeacher\t",
        "Diabetes\tNuts\t\t\t\t\t\t\t\t\t\t",
        "Note one#11#13",
        "\tC:\\p1.epl\t\t\tC:\\p2.epl\t\t",
        "01.01.2000\t70",
        "01.02.2000\t69",
        "\xA5Smith;Bob;",
        "0\t\t\t\t\t\t\t\t\t\t\t",
        "\t\t\t\t\t\t\t\t\t\t\t",
        "",
        "",
        "",
    };
    // Miller's sex w gives 1 at the head of the general line. The plan files become TAB fields
    // with empty ones between, and the empty progress value drops out, leaving two lines. Smith's
    // m gives 0, and his part ends in three empty lines.
    EXPECT_EQ(neu, erwartet);
    EXPECT_TRUE(IstAktuelleKlientendatei(neu));

    // The comparison group, under its old name or this edition's caption, is the twelfth value
    // of the general line, where the client window reads it; it was dropped.
    Sprachtexte[352] = "Comparison group";
    // A comparison group field, under either name, gets no field of its own. Its value goes to the
    // twelfth place of the general line, counting the sex flag; name 16 pairs with index 39 + 14
    // by the k - 2 rule.
    for (const char* name : {"Vergleichsgruppe", "Comparison group"}) {
        V gruppe = alt;
        gruppe[16] = name;
        gruppe[39 + 14] = "Women 31-50";  // Miller's 17th field
        V g = KonvertiereKlienten(gruppe, AlteFeldnamen(), warnung);
        ASSERT_EQ(g.size(), erwartet.size()) << name;
        EXPECT_EQ(g[0], erwartet[0]) << name << ": no field of its own";
        EXPECT_EQ(g[7], "1\tMain St 1\tDE\t12345\tTown\t0123\t\ta@b.c\t01.02.1970\t165\tTeacher\tWomen 31-50") << name;
        EXPECT_EQ(g[14], erwartet[14]) << name;
    }

    // More named fields than the twelve of a database: the rest are named in the warning.
    V viele = alt;
    // Renaming eight general fields to unknown names makes them own fields too. With Diagnose,
    // Allergien and Extra 16 to 18 that is 13, one beyond twelve, so Extra 18, last by place, must
    // be named in the warning.
    for (int i = 16; i < 19; ++i) viele[static_cast<size_t>(i)] = "Extra " + std::to_string(i);
    viele[4] = "Hobby";
    viele[5] = "Pet";
    viele[6] = "Car";
    viele[7] = "Club";
    viele[8] = "Team";
    viele[9] = "Song";
    viele[10] = "Boat";
    viele[11] = "Bike";
    KonvertiereKlienten(viele, AlteFeldnamen(), warnung);
    EXPECT_NE(warnung.find("Extra 18"), std::string::npos) << warnung;

    // A TAB inside an old name or value would split its field in the new layout (a header the
    // database reader refuses, values under the wrong fields): it becomes a blank.
    V tabs = alt;
    // Tabs go into a field name, an own value, the comment and a progress value. Each becomes one
    // blank, so 70, TAB, blank, kg ends as 70 and two blanks before kg.
    tabs[14] = "Diagnose\tICD";
    tabs[20] = "Gewicht\tkg";
    tabs[39 + 12] = "Diabetes\ttype 2";  // Miller's own first field
    tabs[39 + 17] = "Note\tone#11#13";
    tabs[39 + 19] = "01.01.2000;70\t kg";
    // The previous call's warning is cleared, so the check below sees only this call's.
    warnung.clear();
    V t = KonvertiereKlienten(tabs, AlteFeldnamen(), warnung);
    EXPECT_TRUE(warnung.empty()) << warnung;
    ASSERT_EQ(t.size(), erwartet.size());
    EXPECT_EQ(t[0], "\xA7Stammdaten:\tDiagnose ICD\tAllergien\t\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(t[1], "\xA7Verlaufsdaten:\tDatum\tGewicht kg\t");
    EXPECT_EQ(t[8], "Diabetes type 2\tNuts\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(t[9], "Note one#11#13");
    EXPECT_EQ(t[11], "01.01.2000\t70  kg");
    // The header, general, own-value and Smith's lines keep the TAB count of the plain conversion,
    // so no value moved to another field.
    for (size_t i : {size_t{0}, size_t{7}, size_t{8}, size_t{14}, size_t{15}})
        EXPECT_EQ(std::count(t[i].begin(), t[i].end(), '\t'), std::count(erwartet[i].begin(), erwartet[i].end(), '\t'))
            << i;
}

TEST_F(Uebernahme, DietFilesFoodFrequencyCommentsAndCoverageLines) {
    // Old ingredient lines hold an amount right-aligned in five characters, a seven-character
    // code, a blank, then the name. Meal marks, headings and texts pass unchanged.
    const V diaet = {"Mixed diet", "#Breakfast", "about 500 kcal", "Bread with jam", "", "*Bread with jam", "",
                     "   60B018075 Bread, whole-wheat", "   20S019297 Jam", "", "Hint:", "Toast it.", "", "*Porridge",
                     "", "  250C008120 Oats"};
    const V diaetNeu = {"Mixed diet", "#Breakfast", "about 500 kcal", "Bread with jam", "", "*Bread with jam", "",
                        "60\tB018075\tBread, whole-wheat", "20\tS019297\tJam", "", "Hint:", "Toast it.", "", "*Porridge",
                        "", "250\tC008120\tOats"};
    EXPECT_FALSE(IstAktuelleDiaet(diaet));
    // For example, the line for 60 g of B018075 becomes 60, B018075 and the name joined by TABs.
    EXPECT_EQ(KonvertiereDiaet(diaet), diaetNeu);
    EXPECT_TRUE(IstAktuelleDiaet(diaetNeu));

    // A heading behind blanks gets two empty TAB fields before it, an empty line becomes two TABs,
    // and the bare amount 0 becomes 0 with two empty fields. The expected result has no line for
    // the entry with amount 100.
    const V ff = {"             Bread and cereals", "    0B018075 Bread, whole-wheat", "", "  100B018075 Bread", "    0"};
    EXPECT_EQ(KonvertiereFoodfreq(ff), (V{"\t\tBread and cereals", "0\tB018075\tBread, whole-wheat", "\t\t", "0\t\t"}));
    EXPECT_FALSE(IstAktuelleFoodfreq(ff));

    // Short names Prot and Fett lead to Protein and Fat; Carbohydrate's short name is its long
    // name.
    NaehrstoffTabelle[3] = {"Protein", "g", "g", 1, "Prot"};
    NaehrstoffTabelle[4] = {"Fat", "g", "g", 1, "Fett"};
    NaehrstoffTabelle[5] = {"Carbohydrate", "g", "g", 1, "Carbohydrate"};
    const auto namen = KurzZuLang();
    V kommentar = {"title", "", "", "intro", "Gewicht", "%", "<", "90", "Too light."};
    // The Prot block runs 10 lines. Gewicht is in no name table and stays as it is.
    V block = {"Prot", "%", "<", "80", "Too little #.", ">", "200", "Much.", "", "x"};  // 10 lines
    kommentar.insert(kommentar.end(), block.begin(), block.end());
    kommentar.insert(kommentar.end(), {"Fett", "%", "<", "50"});
    V erwartet = {"title", "", "", "intro", "Gewicht", "%", "<", "90", "Too light.",
                  "Protein", "%", "<", "80", "Too little #.", ">", "200", "Much.", "", "x"};
    // Protein starts at index 9 and Fat now at 34, 25 lines later, where the old file had it 10
    // lines later; these 15 empty lines fill the gap.
    for (int i = 0; i < 15; ++i) erwartet.push_back("");
    erwartet.insert(erwartet.end(), {"Fat", "%", "<", "50"});
    EXPECT_FALSE(IstAktuelleKommentardatei(kommentar, namen));
    EXPECT_EQ(KonvertiereKommentare(kommentar, namen), erwartet);
    EXPECT_TRUE(IstAktuelleKommentardatei(erwartet, namen));

    // Coverage headings carry a marker byte before a short name. Only headings are renamed; codes
    // and empty lines stay.
    const V deckung = {"\xFEProt", "", "B018075", "", "\xFE" "Carbohydrate", "", "C008120", ""};
    const V deckungNeu = {"\xFEProtein", "", "B018075", "", "\xFE" "Carbohydrate", "", "C008120", ""};
    EXPECT_FALSE(IstAktuelleDeckung(deckung, namen));
    EXPECT_EQ(KonvertiereDeckung(deckung, namen), deckungNeu);
    EXPECT_TRUE(IstAktuelleDeckung(deckungNeu, namen));

    // Headings with trailing blanks are the headings the letter and the coverage reader find,
    // in a short name table whose names have trailing blanks too.
    NaehrstoffTabelle[4] = {"Fat ", "g", "g", 1, "Fett  "};
    const auto blanks = KurzZuLang();
    // Prot with a trailing blank still finds Protein, and Fett finds the short name with blanks.
    // The long name is written without its trailing blank, as Fat.
    const V deckungBlanks = {"\xFEProt ", "", "B018075", "", "\xFE" "Fett", "", "C008120", ""};
    const V deckungBlanksNeu = {"\xFEProtein", "", "B018075", "", "\xFE" "Fat", "", "C008120", ""};
    EXPECT_FALSE(IstAktuelleDeckung(deckungBlanks, blanks));
    EXPECT_EQ(KonvertiereDeckung(deckungBlanks, blanks), deckungBlanksNeu);
    // A long name followed by blanks already counts as current.
    EXPECT_TRUE(IstAktuelleDeckung({"\xFEProtein  ", "", "B018075", ""}, blanks));
    const V kommentarBlanks = {"title", "", "", "intro", "Prot  ", "%", "<", "80", "Low."};
    EXPECT_FALSE(IstAktuelleKommentardatei(kommentarBlanks, blanks));
    // The comment file matches the same way: index 4 holds the first nutrient heading.
    EXPECT_EQ(KonvertiereKommentare(kommentarBlanks, blanks)[4], "Protein");
}

TEST_F(Uebernahme, AWholeFolderIsTakenOverAndAFileThatIsMissingIsReported) {
    // The program folder as it was: its own table, recipes and current recommendation file.
    LebensmittelAnzahl = 1;
    LebensmittelTabelle[1] = Lm("Z000009", "Mine");
    SpeichereBls();
    const std::string blsVorher = test::Testordner::Lies(programm->Datei("bls.dat"));
    programm->Schreibe("rezepte.dat", "100\t_000001\tKept\r\nZusammensetzung:\r\n\r\n\r\n\r\n");
    // The settings name this recommendation file, and it exists in the program folder, so it is
    // among the files to replace.
    Einstellungen.empfehlungsDatei = "dge.rcd";
    SpeichereEmpfehlungen("dge.rcd", {empfehlung_typ::Leer()});
    NaehrstoffTabelle[3] = {"Protein", "g", "g", 1, "Prot"};

    // The old installation, with the names an old Windows folder may have.
    Q("BLS.DAT", Text(Datei({Satz673({"B000001", "Bread", {{1, 900}}}), Satz673({"F000001", "Apple", {{1, 200}}})})));
    Q("REZEPTE.DAT", "  250_010201 Apple cake\r\nZusammensetzung:\r\n  100F000001 Apple@1 piece\r\n\r\nBake it.\r\n"
                     "  300_010202 Bread pudding\r\nZusammensetzung:\r\n  200B000001 Bread@2 slices\r\n\r\n");
    // Four field names and 35 empty lines make the 39 header lines; Lee, sex m, follows.
    Q("Klinik.KDB", std::string("Name\r\nVorname\r\nTitel\r\nG\r\n") + std::string(35, '\n') + "\xA5Lee;Kim;\r\nm\r\n");
    Q("Diaet.DIE", "Title\r\n*Meal\r\n\r\n   60B000001 Bread\r\n");
    Q("deckung.dat", "\xFEProt\r\n\r\nB000001\r\n\r\n");
    // Two old recommendation records of 617 bytes, each led by a length-prefixed name. The Single
    // at offset 61 of the second becomes value 1 of the second recommendation.
    B rcd(2 * 617, 0);
    Kurz(rcd, 0, "Women");
    Kurz(rcd, 617, "Men");
    F32(rcd, 617 + 61, 10000);
    Q("dge.rcd", Text(rcd));
    Q("foodfreq.dat", "    0B000001 Bread\r\n");

    Uebernahmeschritte s;
    s.lebensmittel = s.klienten = s.diaeten = s.deckung = s.empfehlungen = s.foodfreq = true;
    // Only files already in the program folder are named for replacement: the table, the recipes
    // and the recommendation file.
    EXPECT_EQ(ZuErsetzendeDateien(quelle->Pfad(), s), (V{"bls.dat", "rezepte.dat", "dge.rcd"}));
    V fortschritt;
    Uebernahmebericht b = Uebernimm(quelle->Pfad(), s, [&](const std::string& t) { fortschritt.push_back(t); });

    // Seven files are taken over, and comment.dat, absent from the source, gives the only message.
    EXPECT_EQ(b.uebernommen, (V{"bls.dat", "rezepte.dat", "Klinik.kdb", "Diaet.die", "deckung.dat", "dge.rcd", "foodfreq.dat"}));
    ASSERT_EQ(b.meldungen.size(), 1u);
    EXPECT_NE(b.meldungen[0].find("comment.dat"), std::string::npos) << b.meldungen[0];
    EXPECT_FALSE(fortschritt.empty());
    // The food table: current layout, in memory too; the previous one kept as bls.bak.
    ASSERT_EQ(LebensmittelAnzahl, 2);
    EXPECT_EQ(LebensmittelTabelle[2].code, "F000001");
    std::vector<lebensmittel_typ> t;
    LebensmittelLadeInfo info = LiesLebensmitteldatei(programm->Datei("bls.dat"), t);
    EXPECT_FALSE(info.altesFormat);
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("bls.bak")), blsVorher);
    // The recipes converted to TAB fields.
    EXPECT_EQ(LiesZeilen(programm->Datei("rezepte.dat"))[0], "250\t_010201\tApple cake");
    EXPECT_EQ(LiesZeilen(programm->Datei("Klinik.kdb"))[6], "\xA5Lee;Kim;");
    EXPECT_EQ(LiesZeilen(programm->Datei("Klinik.kdb"))[7], "0\t\t\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(LiesZeilen(programm->Datei("Diaet.die"))[3], "60\tB000001\tBread");
    EXPECT_EQ(LiesZeilen(programm->Datei("deckung.dat"))[0], "\xFEProtein");
    EXPECT_EQ(LiesZeilen(programm->Datei("foodfreq.dat")), V{"0\tB000001\tBread"});
    // The recommendation file in the current layout, and loaded again as the current one.
    EXPECT_EQ(std::filesystem::file_size(programm->Datei("dge.rcd")), 2u * 957);
    EXPECT_EQ(EmpfehlungsTabelle[2].name, "Men");
    EXPECT_FLOAT_EQ(EmpfehlungsTabelle[2].wert[1], 10000);
    EXPECT_EQ(EmpfehlungsTabelle[2].wert[140], -1);
    EXPECT_EQ(GruppennamenGeaendert, 'y');
}

TEST_F(Uebernahme, CoverageAndCommentsGetTheLongNamesTheDescriptionFileNowHolds) {
    // The program started with the delivered names; the description editor renamed a nutrient
    // since, which takes effect at the next start.
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    // The table starts with the delivered names. The copy written to the program folder renames
    // Dietary fibre to Fibre, total, which the table in memory does not know yet.
    LiesSprachdatei(bin + "sprache.dat");
    ASSERT_EQ(NaehrstoffTabelle[6].name, "Dietary fibre");
    ASSERT_EQ(NaehrstoffTabelle[6].kurzname, "Fibre");
    std::string sprache = test::Testordner::Lies(bin + "sprache.dat");
    const std::string alt = "\r\nDietary fibre\r\n";
    const size_t p = sprache.find(alt);
    ASSERT_NE(p, std::string::npos);
    sprache.replace(p, alt.size(), "\r\nFibre, total\r\n");
    programm->Schreibe("sprache.dat", sprache);

    // A bls.dat makes the folder a source. With only the coverage step chosen, both deckung.dat
    // and comment.dat are converted, and both take the long name from the program folder's file,
    // not from memory.
    Q("bls.dat", "x");
    Q("deckung.dat", "\xFE" "Fibre\r\n\r\nB000001\r\n\r\n");
    Q("comment.dat", "title\r\n\r\n\r\nintro\r\nFibre\r\n%\r\n");
    Uebernahmeschritte s;
    s.deckung = true;
    Uebernahmebericht b = Uebernimm(quelle->Pfad(), s);
    EXPECT_TRUE(b.meldungen.empty());
    EXPECT_EQ(LiesZeilen(programm->Datei("deckung.dat"))[0], "\xFE" "Fibre, total");
    EXPECT_EQ(LiesZeilen(programm->Datei("comment.dat"))[4], "Fibre, total");
}

TEST_F(Uebernahme, A708TableWithoutTheReferenceTableLeavesTheFoodTableAlone) {
    LebensmittelAnzahl = 1;
    LebensmittelTabelle[1] = Lm("Z000009", "Mine");
    // The own table's bytes are kept to show that the refused take-over leaves them as they were.
    SpeichereBls();
    const std::string vorher = test::Testordner::Lies(programm->Datei("bls.dat"));
    // A 708-byte table needs gesamter_bls.fta in the program folder as its reference. There is
    // none here, so nothing is taken and the one message names that file.
    Q("bls.dat", Text(Datei({Satz708(Altsatz("B000001", "Bread")), Satz708(Altsatz("_000001", "Cake"))})));
    Q("rezepte.dat", "");
    Uebernahmeschritte s;
    s.lebensmittel = true;
    Uebernahmebericht b = Uebernimm(quelle->Pfad(), s);
    EXPECT_TRUE(b.uebernommen.empty());
    ASSERT_EQ(b.meldungen.size(), 1u);
    EXPECT_NE(b.meldungen[0].find("gesamter_bls.fta"), std::string::npos) << b.meldungen[0];
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("bls.dat")), vorher);
    EXPECT_EQ(LebensmittelTabelle[1].code, "Z000009");
    // A table of no known layout, likewise.
    Q("bls.dat", "garbage");
    b = Uebernimm(quelle->Pfad(), s);
    EXPECT_NE(b.meldungen.at(0).find("no layout"), std::string::npos) << b.meldungen[0];
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("bls.dat")), vorher);
}

TEST_F(Uebernahme, A708TableOfOnlyFoodsTheReferenceLacksLeavesTableAndRecipesAlone) {
    // An earlier installation whose standard foods all carry codes of another reference table.
    LebensmittelAnzahl = 1;
    LebensmittelTabelle[1] = Lm("Z000009", "Mine");
    SpeichereBls();
    const std::string blsVorher = test::Testordner::Lies(programm->Datei("bls.dat"));
    // Schreibe returns the file's path, read back below to compare the recipes.
    const std::string rezepteVorher = programm->Schreibe("rezepte.dat", "100\t_000001\tKept\r\nZusammensetzung:\r\n\r\n");
    // The reference holds only A000001, so it lacks each of the 40 old foods, B100010 to B100049.
    SchreibeLebensmitteldatei(programm->Datei("gesamter_bls.fta"), {Lm("A000001", "Reference food")});
    B alt;
    for (int i = 0; i < 40; ++i) {
        const B s = Satz708(Altsatz("B1000" + std::to_string(10 + i), "Old food"));
        alt.insert(alt.end(), s.begin(), s.end());
    }
    Q("bls.dat", Text(alt));
    Q("rezepte.dat", "");
    Uebernahmeschritte s;
    s.lebensmittel = true;
    // With no food left, nothing is written: the program's table, its recipes and the memory table
    // stay, though the source has a rezepte.dat as well.
    Uebernahmebericht b = Uebernimm(quelle->Pfad(), s);

    EXPECT_TRUE(b.uebernommen.empty());
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("bls.dat")), blsVorher);
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("rezepte.dat")), test::Testordner::Lies(rezepteVorher));
    ASSERT_EQ(LebensmittelAnzahl, 1);
    EXPECT_EQ(LebensmittelTabelle[1].code, "Z000009");
    ASSERT_EQ(b.meldungen.size(), 2u);
    // The left-out codes are named up to a length a message box can show.
    EXPECT_NE(b.meldungen[0].find("B100010, B100011"), std::string::npos) << b.meldungen[0];
    EXPECT_NE(b.meldungen[0].find("B100039 and 10 more"), std::string::npos) << b.meldungen[0];
    EXPECT_EQ(b.meldungen[0].find("B100040"), std::string::npos) << b.meldungen[0];
    EXPECT_NE(b.meldungen[1].find("none of the 40 foods"), std::string::npos) << b.meldungen[1];
}

TEST_F(Uebernahme, TheSourceMustBeAnotherFolderWithAFoodTable) {
    EXPECT_FALSE(IstQuellordner(quelle->Pfad()));  // no bls.dat yet
    Q("BLS.DAT", "x");
    // The source needs a bls.dat, found also as BLS.DAT, and a trailing slash makes no difference.
    EXPECT_TRUE(IstQuellordner(quelle->Pfad()));
    EXPECT_TRUE(IstQuellordner(quelle->Pfad() + "/"));
    programm->Schreibe("bls.dat", "x");
    // The program folder itself is refused, also through .. or a directory link, so paths are
    // compared as the folders they lead to, not as strings.
    EXPECT_FALSE(IstQuellordner(programm->Pfad()));
    EXPECT_FALSE(IstQuellordner(programm->Pfad() + "/../" + std::filesystem::path(programm->Pfad()).filename().string()));
    const std::string link = quelle->Datei("link");
    std::filesystem::create_directory_symlink(programm->Pfad(), link);
    EXPECT_FALSE(IstQuellordner(link));
    // A folder that does not exist and an empty path are refused as well.
    EXPECT_FALSE(IstQuellordner(quelle->Datei("none")));
    EXPECT_FALSE(IstQuellordner(""));
}

TEST_F(Uebernahme, TheWindowRefusesWithoutATickOrAnotherFolder) {
    programm->Schreibe("bls.dat", "x");
    TFKonvert w;
    // Each ErwarteMeldung comes before the click that raises its message, giving a text the
    // message must contain and the button that answers it.
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "tick");
    // With no step ticked, the click stops at a message about the tick.
    w.BitBtn7Click();
    w.CheckBox4->setChecked(true);
    w.Ordner->setText(QString::fromStdString(programm->Pfad()));
    d->ErwarteMeldung(Knopf::Ok, "program folder");
    // With CheckBox4 ticked, the program folder as source is refused next.
    w.BitBtn7Click();
    // The question names what will be replaced; No changes nothing.
    Q("bls.dat", "x");
    Q("deckung.dat", "\xFE" "Fat\r\n");
    programm->Schreibe("deckung.dat", "mine");
    w.Ordner->setText(QString::fromStdString(quelle->Pfad()));
    // Both folders hold deckung.dat, so the question names it. Answering No leaves the program's
    // file as it was, and AllesBeantwortet confirms every expected message came.
    d->ErwarteMeldung(Knopf::Nein, "deckung.dat");
    w.BitBtn7Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(test::Testordner::Lies(programm->Datei("deckung.dat")), "mine");
}

}  // namespace
