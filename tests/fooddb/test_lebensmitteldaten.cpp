// The food table editor without its window: grid row <-> record, the next "Z" code, the name
// search, the save checks, the recipe-ingredient rule; and the food notes file.
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lesebericht.h"
#include "core/Rezeptdatei.h"
#include "core/Zustand.h"
#include "fooddb/LebensmitteleditorDaten.h"
#include "fooddb/LebensmitteleditorNotizen.h"
#include "platform/Datei.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <map>

using namespace kestrum;

namespace {

class Editordaten : public ::testing::Test {
protected:
    // Each test starts and ends with ResetGlobalState, so the decimal comma and the nutrient rows
    // set here never reach another test. Nutrient 4 is left without a name, which is what makes
    // its column hidden.
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = ',';
        // With 0 decimals the stored 2999.5 of nutrient 1 is shown as "3000", rounded half away
        // from zero.
        NaehrstoffTabelle[1].dezimalen = 0;
        NaehrstoffTabelle[3] = {"Protein", "g", "", 1, "Protein"};
        // The unit is stored with trailing blanks, and EditorEinheit is expected to return it as
        // "mg".
        NaehrstoffTabelle[37] = {"Vitamin C", "mg  ", "", 0, "Vit C"};
    }
    void TearDown() override { ResetGlobalState(); }

    // Several values are finer than their columns show: protein 0.85 with one decimal gives "0,9",
    // and vitamin C 0.35 with none gives "0". These let the tests check that a cell shown rounded
    // keeps its exact stored value.
    static lebensmittel_typ Alt() {
        lebensmittel_typ l;
        l.code = "M001001";
        l.name = "Butter, salted";
        l.name2 = "BUTTER,WITH SALT";
        // Every nutrient not set below stays Fehlwert, so its cell is "", for example nutrient 4.
        l.wert.fuellen(Fehlwert);
        l.wert[1] = 2999.5f;
        l.wert[3] = 0.85f;
        l.wert[37] = 0.35f;
        l.normalportion = 5;
        l.zusatzmenge = 12.5f;
        l.portion[1] = 14;
        l.portionsname[1] = 7;
        l.portion[2] = 227;
        l.portionsname[2] = 9;
        l.quelle = 'B';
        l.bild = 1;
        return l;
    }
    // Feeds UebernimmZeile a cell reader over the map: a listed column returns its text and any
    // other column returns nullopt. Only the listed cells count as typed, and every other field
    // comes from basis.
    static lebensmittel_typ Mit(std::map<int, std::string> zellen, lebensmittel_typ basis = Alt()) {
        return UebernimmZeile(basis, [&](int c) -> std::optional<std::string> {
            auto it = zellen.find(c);
            // nullopt marks a cell the user did not touch, so the record keeps its stored value,
            // not the rounded text the grid shows.
            if (it == zellen.end()) return std::nullopt;
            return it->second;
        });
    }
};

TEST_F(Editordaten, ColumnsShowTheFoodAsTheGridHoldsIt) {
    lebensmittel_typ l = Alt();
    const std::vector<std::pair<int, std::string>> faelle = {
        {SpalteCode, "M001001"},   {SpalteName, "Butter, salted"}, {SpalteName2, "BUTTER,WITH SALT"},
        {SpalteNaehrstoff(1), "3000"},  // 0 decimals, half away from zero
        {SpalteNaehrstoff(3), "0,9"},   {SpalteNaehrstoff(37), "0"},   {SpalteNaehrstoff(4), ""},  // unknown
        {SpalteZusatzmenge, "12,5"},    {SpalteNormalportion, "5"},    {SpaltePortionsname(1), "7"},
        {SpaltePortion(2), "227"},      {SpaltePortionsname(8), "0"},  {245, ""}};
    for (const auto& [c, t] : faelle) EXPECT_EQ(EditorZelle(l, c), t) << "column " << c;
    // An unknown standard portion is shown as an empty cell, never as the Fehlwert number.
    l.normalportion = Fehlwert;
    EXPECT_EQ(EditorZelle(l, SpalteNormalportion), "");
    EXPECT_EQ(EditorKopf(SpalteNaehrstoff(37)), "Vit C");
    EXPECT_EQ(EditorEinheit(SpalteNaehrstoff(37)), "mg");
    EXPECT_EQ(EditorEinheit(SpaltePortion(3)), "g");
    EXPECT_TRUE(EditorSpalteVerborgen(SpalteNaehrstoff(4))) << "a nutrient without a name";
    EXPECT_FALSE(EditorSpalteVerborgen(SpalteNaehrstoff(3)));
    EXPECT_FALSE(EditorSpalteVerborgen(SpaltePortion(8)));
    // Column 249 lies past the known columns; it is hidden, and column 245 gives "".
    EXPECT_TRUE(EditorSpalteVerborgen(249));
}

TEST_F(Editordaten, ChangedCellsBecomeTheRecordAndNothingElseChanges) {
    const lebensmittel_typ alt = Alt();
    lebensmittel_typ u = Mit({});
    // Vitamin C shows as "0", but an untouched cell keeps 0.35 exactly; source and picture are not
    // grid columns and survive too.
    EXPECT_FLOAT_EQ(u.wert[37], 0.35f) << "a value the grid shows as 0 keeps its exact value";
    EXPECT_EQ(u.quelle, 'B');
    EXPECT_EQ(u.bild, 1);

    struct Fall {
        const char* was;
        std::map<int, std::string> zellen;
        // Starts from a copy of Alt() and applies only the changes the case expects; everything
        // else must stay equal.
        std::function<void(lebensmittel_typ&)> erwartet;  // applied to the old record
    };
    // Texts are cut to a fixed length: the 120-character names become 100 characters, and the
    // eight-character code "Z0000012" becomes the seven characters "Z000001".
    const std::string lang(120, 'x');
    // Portions are read slot by slot, and the first bad cell ends the reading. In the 256 case,
    // weight 20 is taken for slot 1; the name number 256 lies outside 0 to 255, so slot 2's weight
    // 99 is never taken.
    const std::vector<Fall> faelle = {
        {"an emptied nutrient is unknown", {{SpalteNaehrstoff(3), ""}}, [](lebensmittel_typ& l) { l.wert[3] = Fehlwert; }},
        {"a nutrient typed with a point or a comma", {{SpalteNaehrstoff(3), "1.25"}, {SpalteNaehrstoff(37), "7,5"}},
         [](lebensmittel_typ& l) { l.wert[3] = 1.25f; l.wert[37] = 7.5f; }},
        {"a nutrient that is no number is unknown", {{SpalteNaehrstoff(1), "abc"}}, [](lebensmittel_typ& l) { l.wert[1] = Fehlwert; }},
        {"texts are cut", {{SpalteCode, "Z0000012"}, {SpalteName, lang}, {SpalteName2, lang}},
         [&](lebensmittel_typ& l) { l.code = "Z000001"; l.name = std::string(100, 'x'); l.name2 = std::string(100, 'x'); }},
        {"a further amount below 0 keeps the old one", {{SpalteZusatzmenge, "-3"}}, [](lebensmittel_typ&) {}},
        {"an emptied further amount keeps the old one", {{SpalteZusatzmenge, ""}}, [](lebensmittel_typ&) {}},
        {"a further amount of 0", {{SpalteZusatzmenge, "0"}}, [](lebensmittel_typ& l) { l.zusatzmenge = 0; }},
        {"an emptied standard portion is unknown", {{SpalteNormalportion, ""}}, [](lebensmittel_typ& l) { l.normalportion = Fehlwert; }},
        {"portions taken in order", {{SpaltePortionsname(3), "12"}, {SpaltePortion(3), " 30 "}},
         [](lebensmittel_typ& l) { l.portionsname[3] = 12; l.portion[3] = 30; }},
        {"an emptied portion cell keeps its value", {{SpaltePortion(1), ""}}, [](lebensmittel_typ&) {}},
        {"a weight that is no whole number ends the portions",
         {{SpaltePortion(1), "12,5"}, {SpaltePortionsname(2), "4"}},
         [](lebensmittel_typ&) {}},
        {"a name number above 255 ends the portions",
         {{SpaltePortion(1), "20"}, {SpaltePortionsname(2), "256"}, {SpaltePortion(2), "99"}},
         [](lebensmittel_typ& l) { l.portion[1] = 20; }},
        {"a negative name number ends the portions", {{SpaltePortionsname(1), "-1"}, {SpaltePortion(1), "9"}},
         [](lebensmittel_typ&) {}},
    };
    // The records are compared through their serialized bytes, so a change to any field fails the
    // case, even one the case does not name.
    for (const Fall& f : faelle) {
        lebensmittel_typ erwartet = alt;
        f.erwartet(erwartet);
        lebensmittel_typ neu = Mit(f.zellen);
        unsigned char a[LebensmittelGroesse], b[LebensmittelGroesse];
        SchreibeLebensmittel(erwartet, a);
        SchreibeLebensmittel(neu, b);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(a), sizeof a), std::string(reinterpret_cast<char*>(b), sizeof b)) << f.was;
    }
}

TEST_F(Editordaten, NextFreeZCodeSkipsTheNumbersInUse) {
    // With no Z code in use the numbering starts at 1.
    EXPECT_EQ(NaechsterZCode({"B000001", "M001001"}), "Z000001");
    // A gap may be a deleted food's code, which plans and notes still name: never given again.
    EXPECT_EQ(NaechsterZCode({"Z000001", "Z000003", "Z00002", "Z00000A"}), "Z000004");
    // The second argument acts as a lower limit: with Z000001 in use and 7 given, the next code is
    // 8.
    EXPECT_EQ(NaechsterZCode({"Z000001"}, 7), "Z000008");
    // When no number is left after 999999, an empty string is returned instead of a code.
    EXPECT_EQ(NaechsterZCode({"Z999999"}), "");
    // The order of the codes passed in does not matter; the highest one decides.
    EXPECT_EQ(NaechsterZCode({"Z000002", "Z000001"}), "Z000003");
}

TEST_F(Editordaten, NameSearchTakesTheWholeTextOrBothWords) {
    struct Fall {
        const char* name;
        const char* name2;
        const char* suche;
        bool passt;
    };
    const Fall faelle[] = {
        {"Cheese, cheddar", "", "CHEDDAR", true},
        {"Cheese, cheddar", "", "cheddar cheese", true},  // both words, the other way round
        {"Milk, whole", "fluid 3.25%", "whole fluid", true},  // across name and second name
        {"Milk, whole", "", "whole cheese", false},
        {"Cheese, cheddar", "", "cheese ", false},          // a last blank is part of the text
        {"Cheese, cheddar", "", "cheddars", false},         // one word must occur as it stands
        {"Cr\xe8me fra\xee" "che", "", "CR\xc8ME", true},  // accented letters ignore their case
    };
    // A search matches on the whole text, or on two words found in the name and second name
    // together, in either order. The case of letters, accented ones included, is ignored.
    for (const Fall& f : faelle) EXPECT_EQ(NamePasst(f.name, f.name2, f.suche), f.passt) << f.name << " / " << f.suche;
}

TEST_F(Editordaten, SaveRefusesMissingCodesAndNamesAndDoubleCodesAndOrdersByCode) {
    auto lm = [](const char* code, const char* name) {
        lebensmittel_typ l;
        l.code = code;
        l.name = name;
        return l;
    };
    // Rows given as grid row and record.
    std::vector<lebensmittel_typ> halter;
    // All records are copied into halter before any pointer is taken, so no later push_back can
    // move them. halter outlives the call, so the pointers in reihenfolge stay valid for the
    // checks below.
    auto pruefe = [&](std::vector<std::pair<int, lebensmittel_typ>> z) {
        halter.clear();
        for (auto& e : z) halter.push_back(e.second);
        std::vector<std::pair<int, const lebensmittel_typ*>> zeilen;
        for (size_t i = 0; i < z.size(); ++i) zeilen.emplace_back(z[i].first, &halter[i]);
        return PruefeUndOrdne(zeilen);
    };
    // Sorted by byte value of the code: 'B' < 'M' < '_', giving B000001, M000002, _000001.
    EditorTabelle ok = pruefe({{2, lm("M000002", "b")}, {3, lm("B000001", "a")}, {4, lm("_000001", "c")}});
    ASSERT_TRUE(ok.fehler.empty());
    ASSERT_EQ(ok.reihenfolge.size(), 3u);
    EXPECT_EQ(ok.reihenfolge[0]->code, "B000001");
    EXPECT_EQ(ok.reihenfolge[2]->code, "_000001");

    // The messages name the food by its code or name and count the rows as the user does: the
    // first food (grid row 2) is row 1. Blanks alone are no code and no name.
    const struct {
        std::vector<std::pair<int, lebensmittel_typ>> zeilen;
        // The grid row of the refused food, where the editor puts the cursor. The message shows
        // that row minus one.
        int fehlerZeile;
        const char* meldung;
    } faelle[] = {
        {{{2, lm("M000002", "b")}, {3, lm("", "Apple")}}, 3,
         "The food \"Apple\" in row 2 has no code. Every food needs a code; the food table was not saved."},
        {{{2, lm("   ", "Apple")}}, 2, "The food \"Apple\" in row 1 has no code."},
        {{{2, lm("M000002", "b")}, {5, lm("Z000001", "")}}, 5,
         "The food Z000001 in row 4 has no name. Every food needs a name; the food table was not saved."},
        {{{2, lm("M000002", "  ")}}, 2, "The food M000002 in row 1 has no name."},
        {{{2, lm("M000002", "b")}, {8794, lm("", "")}}, 8794,
         "Row 8793 holds values but neither a code nor a name. Give the food a code and a name, or empty the row; "
         "the food table was not saved."},
        {{{2, lm("M000002", "b")}, {3, lm("B000001", "a")}, {7, lm("M000002", "c")}}, 7,
         "The code M000002 stands in row 1 (b) and in row 6 (c). Each food needs a code of its own; the food table "
         "was not saved."},
    };
    // Each case breaks exactly one rule, and the save must stop at it.
    for (const auto& f : faelle) {
        EditorTabelle t = pruefe(f.zeilen);
        EXPECT_EQ(t.fehlerZeile, f.fehlerZeile) << f.meldung;
        // rfind(..., 0) == 0 checks that the message begins with the expected text; more text may
        // follow.
        EXPECT_EQ(t.fehler.rfind(f.meldung, 0), 0u) << t.fehler;
        // A refused save returns no order, so the caller has nothing to write.
        EXPECT_TRUE(t.reihenfolge.empty()) << f.meldung;
    }

    // One row more than MaxLebensmittel, in grid rows 2 onward; only some error is required.
    std::vector<std::pair<int, lebensmittel_typ>> viele(MaxLebensmittel + 1);
    for (int i = 0; i <= MaxLebensmittel; ++i) viele[static_cast<size_t>(i)] = {i + 2, lm("Z", "")};
    EXPECT_FALSE(pruefe(std::move(viele)).fehler.empty());
}

TEST_F(Editordaten, IngredientsOfRecipesStayUnlessThemselvesRecipes) {
    // A recipe is a header line "amount, code, name", then "Zusammensetzung:", then ingredient
    // lines up to an empty line; the free text after that holds notes.
    RecipeFile f({"250\t_000001\tPancake", "Zusammensetzung:", "100\tG000001\tMilk\t", "50\tX000002\tSoup\t", "",
                  "Notes mention C000001 here", "", "", "300\t_000002\tSauce", "Zusammensetzung:", "20\tM000001\tButter\t", ""});
    std::set<std::string> z = ZutatenCodes(f);
    // C000001 appears only in the notes, so it is no ingredient.
    EXPECT_EQ(z, (std::set<std::string>{"G000001", "X000002", "M000001"})) << "a code in the notes is no ingredient";
    // A plain food used as an ingredient may not be deleted.
    EXPECT_TRUE(LoeschenVerboten("G000001", z));
    EXPECT_FALSE(LoeschenVerboten("X000002", z)) << "a dish used in a recipe may go";
    EXPECT_FALSE(LoeschenVerboten("C000001", z));
}

TEST(Lebensmittelnotizen, EntriesAreFoundByTheirHeaderAndKeepEveryLine) {
    const std::vector<std::string> datei = {
        "",
        "\xb0M000001\tButter\t",
        "",
        "Bake at 180 \xb0" "C for 20 minutes",
        "\xb0" "C is what the oven shows",
        "See also G000001 for a lighter spread.",
        "",
        "\xb0G000001\tMargarine\t",
        "",
        "Soft.",
        "",
    };
    EXPECT_EQ(LiesNotiz(datei, "M000001"),
              (std::vector<std::string>{"Bake at 180 \xb0" "C for 20 minutes", "\xb0" "C is what the oven shows",
                                        "See also G000001 for a lighter spread."}));
    EXPECT_EQ(LiesNotiz(datei, "G000001"), (std::vector<std::string>{"Soft."}));
    // Codes are matched as a whole, so a prefix of G000001 finds nothing.
    EXPECT_TRUE(LiesNotiz(datei, "G00000").empty()) << "a code that is the beginning of another finds nothing";

    // Rewriting the margarine leaves the butter's note, which names the margarine's code, whole.
    std::vector<std::string> neu = SchreibeNotiz(datei, "G000001", "Margarine", {"Soft.", "Keep cool.", "", ""});
    // The butter's note, which names G000001 in its text, keeps all three lines.
    EXPECT_EQ(LiesNotiz(neu, "M000001").size(), 3u);
    EXPECT_EQ(LiesNotiz(neu, "G000001"), (std::vector<std::string>{"Soft.", "Keep cool."}));
    // One line more: "Keep cool." is added, and the two trailing empty lines passed in are not
    // written.
    EXPECT_EQ(neu.size(), datei.size() + 1);

    // A new food's notes go to the end, after one empty line, under its own code and name.
    neu = SchreibeNotiz(neu, "Z000001", "My bread", {"Rye, 60 %", "\xb0X\tlooks like a header\t"});
    // The new entry fills the last six lines: an empty line, the header, an empty line, two note
    // lines, and an empty closing line.
    EXPECT_EQ(neu[neu.size() - 6], "");
    EXPECT_EQ(neu[neu.size() - 5], "\xb0Z000001\tMy bread\t");
    // The note line that looks like a header comes back without its last tab. The margarine entry
    // below still reads two lines.
    EXPECT_EQ(LiesNotiz(neu, "Z000001"), (std::vector<std::string>{"Rye, 60 %", "\xb0X\tlooks like a header"}));
    EXPECT_EQ(LiesNotiz(neu, "G000001").size(), 2u);

    // Notes emptied: the entry stays with one empty line.
    neu = SchreibeNotiz(neu, "M000001", "Butter", {});
    // The emptied entry reads as no notes, and the entry after it is untouched.
    EXPECT_TRUE(LiesNotiz(neu, "M000001").empty());
    EXPECT_EQ(LiesNotiz(neu, "G000001").size(), 2u);
}

TEST(Lebensmittelnotizen, AMissingFileHoldsNoNotesAndIsMadeOnTheFirstWrite) {
    ResetGlobalState();
    test::Testordner ordner;
    EXPECT_TRUE(LadeNotizdatei().empty());
    SpeichereNotizdatei(SchreibeNotiz(LadeNotizdatei(), "B000001", "Bread", {"Whole grain"}));
    // The file is written with CRLF line ends: an empty line, the header, an empty line, the note,
    // and a closing empty line.
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei("lm_info.dat")), "\r\n\xb0" "B000001\tBread\t\r\n\r\nWhole grain\r\n\r\n");
    SpeichereNotizdatei(SchreibeNotiz(LadeNotizdatei(), "B000001", "Bread", {"Rye"}));
    EXPECT_EQ(LiesNotiz(LadeNotizdatei(), "B000001"), (std::vector<std::string>{"Rye"}));
    // A later save leaves a .bak copy beside the file.
    EXPECT_TRUE(DateiExistiert(ordner.Datei("lm_info.bak")));
}

TEST(Lebensmittelnotizen, AnEmptyBoxForAFoodWithoutNotesChangesNothing) {
    const std::vector<std::string> datei = {"", "\xb0" "B000001\tBread\t", "", "Rye", ""};
    // Empty lines for a food without an entry leave the file as it was.
    EXPECT_EQ(SchreibeNotiz(datei, "G000001", "Milk", {"", ""}), datei);
    EXPECT_TRUE(SchreibeNotiz({}, "G000001", "Milk", {}).empty()) << "no file made for nothing";
}

// A cut last line and UTF-8 text are named; the UTF-8 headers are still found.
TEST(Lebensmittelnotizen, ACutOrUtf8FileIsNamedInTheReport) {
    // The folder starts without notes left by other tests.
    ResetGlobalState();
    test::Testordner ordner;
    const std::string ganz = "\r\n\xb0" "B000001\tBread\t\r\n\r\nBake at 220 \xb0" "C\r\n\r\n";
    struct Fall {
        const char* name;
        std::string bytes;
        bool benannt;
    };
    // "cut" drops the last six bytes, so the final note line loses its line end. "UTF-8" writes
    // the header marker and the note text as two-byte sequences.
    const std::vector<Fall> faelle = {
        {"whole", ganz, false},
        {"cut", ganz.substr(0, ganz.size() - 6), true},
        {"UTF-8", "\r\n\xc2\xb0" "B000001\tBread\t\r\n\r\nBake at 220 \xc2\xb0" "C\r\n\r\n", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.Schreibe("lm_info.dat", f.bytes);
        Lesebericht bericht;
        const std::vector<std::string> datei = LadeNotizdatei(bericht);
        // The report is empty exactly for the whole file.
        EXPECT_EQ(!bericht.Leer(), f.benannt) << bericht.Text();
        // In all three cases the entry is still found, the UTF-8 header included.
        EXPECT_FALSE(LiesNotiz(datei, "B000001").empty());
    }
}

}  // namespace
