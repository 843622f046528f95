/*
 * Tests the tab-separated recipe file, whose blocks are a header (weight, code, name), a
 * "Zusammensetzung:" heading, ingredient lines and notes. RecipeFile finds headers, ingredient
 * lists and block ends in a vector of lines, and BlockZeilen writes a Rezeptblock back as lines.
 * ErsetzeBlock and BehalteBloecke edit such a vector, and KonvertiereAlteRezepte turns the old
 * fixed-column layout into the tab form. The fixture tests run the file-level functions on
 * rezepte.dat in a scratch folder, resetting global state around each test, and cover backups,
 * failed writes and appends. A seeded random round trip checks that replacing and pruning keep
 * every field of every block.
 */
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <algorithm>
#include <optional>
#include <filesystem>
#include <random>
#include <fstream>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

using Zeilen = std::vector<std::string>;

// One file with every kind of block the writers produce.
Zeilen Beispiel() {
    // The indices in the inner comments are the positions the locator, replace and prune tests
    // below expect, so adding or removing a line here shifts every expected index in those tests.
    return {
        // 0: canonical block, notes with X, _ and the degree sign
        "312,5\t_000001\tApple pie",
        "Zusammensetzung:",
        "250\tJ009003\tApples, raw, with skin\t2 medium",
        "62,5\tP020081\tWheat flour, white\t",
        "",
        "Bake at 180\xB0 for 40 minutes.",
        "Use X-large eggs; serve with _any_ cream, or with tea (_000004).",
        "",
        // 8: a plan-as-recipe block: three empty lines, header weight "    250.00", no notes
        "", "", "",
        "    250.00\tX000002\tPorridge",
        "Zusammensetzung:",
        "200\tA001077\tMilk, whole\t1 cup",
        "50\tP020038\tOats\t",
        "100\t_000001\tApple pie\t",  // a recipe used as an ingredient
        "",
        // 17: a block appended after two empty lines
        "", "",
        "150\tY000003\tSalad",
        "Zusammensetzung:",
        "150\tK011251\tLettuce\t",
        "",
        // 23: the last block, without its closing empty line
        "100\t_000004\tTea",
        "Zusammensetzung:",
        "100\tN014355\tTea, brewed\t1 cup",
    };
}

// The three empty lines ahead of the porridge header (entries 8 to 10) count towards the apple
// pie's block, which is why its block ends at 11 and not at 8.
TEST(Rezeptdatei, LocatorsFindHeadersAndIngredientLists) {
    RecipeFile f(Beispiel());
    // kopf is the header index, zutatenEnde the index after the last ingredient line, blockEnde
    // the next block's header or the file's size, and zutaten the number of ingredients read.
    struct Fall { const char* code; size_t kopf; size_t zutatenEnde; size_t blockEnde; size_t zutaten; };
    const Fall faelle[] = {
        {"_000001", 0, 4, 11, 2},
        {"X000002", 11, 16, 19, 3},
        {"Y000003", 19, 22, 23, 1},
        {"_000004", 23, 26, 26, 1},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.code);
        auto k = f.FindeRezept(c.code);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(*k, c.kopf);
        // The apple pie's code also stands in the second field of entry 15, where it is used as an
        // ingredient, so the expected first match is its header at 0.
        EXPECT_EQ(f.FindeNachFeld2(c.code).value_or(999), c.code == std::string("_000001") ? 0u : c.kopf);
        EXPECT_EQ(f.ZutatenEnde(*k), c.zutatenEnde);
        EXPECT_EQ(f.BlockEnde(*k), c.blockEnde);
        EXPECT_EQ(f.Zutaten(*k).size(), c.zutaten);
    }
    // An unknown code and the empty code both find no header.
    EXPECT_FALSE(f.FindeRezept("_999999").has_value());
    EXPECT_FALSE(f.FindeRezept("").has_value());

    // The tea block ends the file without an empty line, so its last ingredient must be read up to
    // the end of the vector.
    auto tee = f.Rezept("_000004");
    ASSERT_TRUE(tee);
    EXPECT_EQ(tee->zutaten.back().code, "N014355") << "an ingredient on the last line is read";
    EXPECT_EQ(tee->zutaten.back().portion, "1 cup");

    auto kuchen = f.Rezept("_000001");
    ASSERT_TRUE(kuchen);
    EXPECT_EQ(kuchen->notizen, (Zeilen{"Bake at 180\xB0 for 40 minutes.", "Use X-large eggs; serve with _any_ cream, or with tea (_000004)."}));
    EXPECT_EQ(kuchen->zutaten[1].menge, "62,5");
    EXPECT_EQ(kuchen->zutaten[1].portion, "");
}

// A recipe food without a block of its own: every line that mentions its code belongs to other
// recipes, and reading after one of them would take their lines as its ingredients.
TEST(Rezeptdatei, ARecipeWithoutABlockIsNotFoundOnOtherRecipesLines) {
    const Zeilen z = {
        "250\t_000001\tTart",                    // 0
        "Zusammensetzung:",
        "200\tX000002\tPorridge\t",             // 2: an ingredient that is the recipe
        "50\tP020081\tFlour X000002\t",         // 3: its code in an ingredient's name
        "",
        "Serve with X000002 or Y000003.",      // 5: notes
        "",
        "300\tY000003\tLike X000002, but green", // 7: another recipe's header
        "Zusammensetzung:",
        "300\tK011251\tLettuce\t",
        "",
        "X000002 and _000004 go well together.",  // 11: notes before a header-like line
        "",
        "  250\t _000004 \tTea, from an older file",  // 13: a header whose code field has blanks
        "Zusammensetzung:",
        "100\tN014355\tTea, brewed\t",
        "",
    };
    // X000002 only appears as an ingredient, inside an ingredient name, in notes and in another
    // header's name, so no entry may be taken as its header.
    const RecipeFile f(z);
    struct Fall {
        const char* code;
        std::optional<size_t> kopf;
        size_t zutaten;
    };
    const Fall faelle[] = {
        {"X000002", std::nullopt, 0}, {"_000004", 13u, 1}, {"Y000003", 7u, 1}, {"_000001", 0u, 2},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(f.FindeRezept(c.code), c.kopf);
        std::optional<Rezeptblock> b = f.Rezept(c.code);
        ASSERT_EQ(b.has_value(), c.kopf.has_value());
        if (b) {
            EXPECT_EQ(b->zutaten.size(), c.zutaten);
        }
    }
    // With false as the second argument only a strict header matches; the tea header has blanks
    // around its code field, so it is found only by the default search.
    EXPECT_FALSE(f.FindeRezept("_000004", false)) << "without the search only a proper header counts";
}

TEST(Rezeptdatei, TheThreeWeightFormsReadAlike) {
    // A comma as decimal sign makes RezeptGewichtText write "312,5", while the plan-as-recipe
    // header keeps its point and its ten-character right-aligned form.
    Dezimalzeichen = ',';
    RecipeFile f(Beispiel());
    // Gewicht reads all three header forms: "    250.00" gives 250, "312,5" gives 312.5, and a
    // plain "250" reads the same way.
    EXPECT_EQ(f.Rezept("X000002")->Gewicht(), 250.0f);
    EXPECT_EQ(f.Rezept("_000001")->Gewicht(), 312.5f);
    EXPECT_EQ(RezeptGewichtText(250), "250");
    EXPECT_EQ(RezeptGewichtText(312.5), "312,5");
    auto plan = PlanRezeptZeilen(250, "_000009", "Plan", {{"250", "A001077", "Milk", ""}});
    EXPECT_EQ(plan[3], "    250.00\t_000009\tPlan");
    // With one ingredient the plan block has seven lines, its header at index 3 after three
    // leading lines.
    EXPECT_EQ(plan.size(), 7u);
}

TEST(Rezeptdatei, ReplacingABlockKeepsEveryOtherLine) {
    // The aggregate order is weight, code, name, ingredients, notes; the code is set per case
    // before the block is written.
    Rezeptblock neu{"80", "", "New", {{"80", "A001077", "Milk, whole", ""}}, {}};
    struct Fall { const char* code; size_t von, bis; };
    // von is the header and bis the block end from the locator test, so each block is replaced
    // together with its trailing empty lines.
    const Fall faelle[] = {{"_000001", 0, 11}, {"X000002", 11, 19}, {"_000004", 23, 26}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.code);
        Zeilen z = Beispiel();
        neu.code = c.code;
        // The expected vector is the untouched prefix, the new block's lines and the untouched
        // suffix; every other code must still have a header afterwards.
        ASSERT_TRUE(ErsetzeBlock(z, c.code, BlockZeilen(neu)));
        Zeilen alt = Beispiel();
        Zeilen erwartet(alt.begin(), alt.begin() + static_cast<long>(c.von));
        for (const auto& l : BlockZeilen(neu)) erwartet.push_back(l);
        erwartet.insert(erwartet.end(), alt.begin() + static_cast<long>(c.bis), alt.end());
        EXPECT_EQ(z, erwartet);
        RecipeFile f(z);
        for (const char* anderer : {"_000001", "X000002", "Y000003", "_000004"})
            EXPECT_TRUE(f.FindeRezept(anderer)) << anderer;
        EXPECT_EQ(f.Rezept(c.code)->name, "New");
    }
    Zeilen z = Beispiel();
    // An unknown code returns false and leaves the lines exactly as they were.
    EXPECT_FALSE(ErsetzeBlock(z, "_999999", {"x"}));
    EXPECT_EQ(z, Beispiel());
}

TEST(Rezeptdatei, ABlockWithoutNotesEndsInThreeEmptyLines) {
    // Notes holding only an empty and a blank line are written as no notes, so the block ends in
    // three empty lines.
    Rezeptblock b{"100", "_000005", "Toast", {{"100", "P018069", "Bread, white", "2 slices"}}, {"", " "}};
    Zeilen z = BlockZeilen(b);
    EXPECT_EQ(z, (Zeilen{"100\t_000005\tToast", "Zusammensetzung:", "100\tP018069\tBread, white\t2 slices", "", "", ""}));

    Zeilen viele;
    for (int i = 0; i < 120; ++i) viele.push_back("note " + std::to_string(i));
    viele[99] = "";
    b.notizen = viele;
    z = BlockZeilen(b);
    // 4 + 120 + 1 adds up the header, heading, ingredient and one separating empty line, all 120
    // notes including the empty one at index 99, and one closing line.
    EXPECT_EQ(z.size(), 4u + 120 + 1) << "every note line the box shows, past the hundredth too";
}

TEST(Rezeptdatei, NotesThatMentionCodesStayNotes) {
    Rezeptblock b{"100", "_000005", "Toast", {{"100", "P018069", "Bread", ""}},
                  {"Goes well with X000002.", "see\tY000003\tSalad", "Y and _ and X"}};
    Zeilen z = Beispiel();
    Zeilen block = BlockZeilen(b);
    // end() - 3 is the tea header at 23, so the new block goes between the salad and the tea and
    // the earlier headers keep their indices.
    z.insert(z.end() - 3, block.begin(), block.end());
    RecipeFile f(z);
    auto gelesen = f.Rezept("_000005");
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->notizen.size(), 3u);
    // The note written with tabs reads back with blanks, so it can never be taken for a header or
    // an ingredient line.
    EXPECT_EQ(gelesen->notizen[1], "see Y000003 Salad");
    EXPECT_EQ(*f.FindeRezept("Y000003"), 19u) << "the salad is still found at its own header";
    EXPECT_EQ(*f.FindeRezept("X000002"), 11u);
    // Loaded and saved again: nothing changes.
    Zeilen wieder = z;
    // Writing the block that was read back in its place must reproduce the lines exactly.
    ASSERT_TRUE(ErsetzeBlock(wieder, "_000005", BlockZeilen(*gelesen)));
    EXPECT_EQ(wieder, z);
}

TEST(Rezeptdatei, PruneKeepsTheBlocksOfTheTableInCodeOrder) {
    // The result has the apple pie at 0..10 with its trailing empties, the tea at 11..13 and the
    // porridge from 14, its three ingredients including the apple pie.
    Zeilen z = BehalteBloecke(Beispiel(), {"_000001", "_000004", "X000002"});
    RecipeFile f(z);
    EXPECT_EQ(*f.FindeRezept("_000001"), 0u);
    EXPECT_EQ(*f.FindeRezept("_000004"), 11u);
    EXPECT_EQ(*f.FindeRezept("X000002"), 14u);
    EXPECT_FALSE(f.FindeRezept("Y000003")) << "a block of a code the table does not hold is dropped";
    EXPECT_EQ(f.Rezept("X000002")->zutaten.size(), 3u);
    EXPECT_EQ(f.Rezept("_000001")->notizen.size(), 2u);
    EXPECT_EQ(z.back(), "") << "the porridge block keeps its list end";
}

TEST(Rezeptdatei, OldFixedColumnLayoutIsConverted) {
    Zeilen alt = {
        "  250_010201 Apfelkuchen",
        "Zusammensetzung:",
        "  100B123456 Mehl@1 Tasse",
        "   50B123457 Zucker",
        "",
        "Old note",
        "  300X000002 Kompott",
        "Zusammensetzung:",
        "  300B1",  // shorter than the columns
    };
    // In the old layout the weight fills five columns and the code the next seven, a blank
    // follows, and '@' separates name from portion. Headers become three tab fields and
    // ingredients four; the too-short "  300B1" still gives "300\tB1\t".
    Zeilen neu = KonvertiereAlteRezepte(alt);
    EXPECT_EQ(neu, (Zeilen{"250\t_010201\tApfelkuchen", "Zusammensetzung:", "100\tB123456\tMehl\t1 Tasse",
                           "50\tB123457\tZucker", "", "Old note", "300\tX000002\tKompott", "Zusammensetzung:",
                           "300\tB1\t"}));
    EXPECT_EQ(RecipeFile(neu).Rezept("_010201")->zutaten[0].portion, "1 Tasse");
}

// Each test starts and ends with reset globals and a comma as decimal sign; Pfad builds file names
// under Programmordner.
class RezeptdateiImOrdner : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = testordner_.Pfad();
        Dezimalzeichen = ',';
    }
    void TearDown() override {
        ResetGlobalState();
    }
    std::string Pfad(const char* n = "rezepte.dat") const { return Programmordner + n; }
    void Schreibe(const std::string& inhalt) { std::ofstream(Pfad(), std::ios::binary) << inhalt; }
    test::Testordner testordner_;
    fs::path ordner_;
};

// The old text must reach 128 bytes, since shorter files are not converted.
TEST_F(RezeptdateiImOrdner, StartUpConversionRunsOnceAndOnlyOnOldFiles) {
    std::string alt = "  250_010201 Apfelkuchen\r\nZusammensetzung:\r\n  100B123456 Mehl@1 Tasse\r\n\r\n"
                      "Ein Kuchen aus dem Ofen, mit Mehl und viel Liebe gebacken; dazu Sahne.\r\n\r\n";
    ASSERT_GE(alt.size(), 128u);
    Schreibe(alt);
    // A conversion keeps the old text as rezepte.bak and writes the tab form with the CRLF line
    // ends kept.
    EXPECT_TRUE(RezepteUmstellen());
    EXPECT_EQ(LiesDateiText(Pfad("rezepte.bak")), alt);
    std::string neu = LiesDateiText(Pfad());
    EXPECT_EQ(neu.substr(0, 27), "250\t_010201\tApfelkuchen\r\nZu");
    EXPECT_NE(neu.find("100\tB123456\tMehl\t1 Tasse\r\n"), std::string::npos);
    // Run again on the converted file, it finds nothing to do and leaves the file byte for byte.
    EXPECT_FALSE(RezepteUmstellen()) << "idempotent on the current layout";
    EXPECT_EQ(LiesDateiText(Pfad()), neu);

    std::string kurz = "  250_010201 Apfelkuchen\r\nZusammensetzung:\r\n";
    Schreibe(kurz);
    EXPECT_FALSE(RezepteUmstellen()) << "under 128 bytes";
    EXPECT_EQ(LiesDateiText(Pfad()), kurz);
    fs::remove(Pfad());
    // A missing file is not converted either.
    EXPECT_FALSE(RezepteUmstellen());
    // Without a line end the only line counts as the last line, so a long single line never asks
    // for conversion.
    EXPECT_FALSE(BrauchtUmstellung(std::string(200, 'x'))) << "a single line is the last line";
}

// A successful save leaves the file's previous text as rezepte.bak.
TEST_F(RezeptdateiImOrdner, RecipeSaveRewritesThroughTheBackup) {
    std::string vorher = VerbindeZeilen(Beispiel());
    Schreibe(vorher);
    Rezeptblock neu{"100", "Y000003", "Green salad", {{"100", "K011251", "Lettuce", ""}}, {"Fresh."}};
    EXPECT_TRUE(ErsetzeRezept("Y000003", neu));
    EXPECT_EQ(LiesDateiText(Pfad("rezepte.bak")), vorher);
    EXPECT_EQ(LadeRezeptdatei().Rezept("Y000003")->notizen, Zeilen{"Fresh."});

    std::string jetzt = LiesDateiText(Pfad());
    neu.gewicht = "0";
    // Weights of 0 and 100000 and an unknown code are refused, and all three leave the file
    // unchanged.
    EXPECT_FALSE(ErsetzeRezept("Y000003", neu)) << "a weight not above 0 is refused";
    neu.gewicht = "100000";
    EXPECT_FALSE(ErsetzeRezept("Y000003", neu));
    neu.gewicht = "100";
    EXPECT_FALSE(ErsetzeRezept("_777777", neu));
    EXPECT_EQ(LiesDateiText(Pfad()), jetzt);

    // A write that fails leaves the file and its backup as they were.
    fs::create_directory(TempName(Pfad()));
    // The directory made at the temporary name forces the write to fail, so the exception must
    // leave both the file and its backup as they were.
    EXPECT_THROW(ErsetzeRezept("Y000003", neu), EinAusgabeFehler);
    EXPECT_EQ(LiesDateiText(Pfad()), jetzt);
    EXPECT_EQ(LiesDateiText(Pfad("rezepte.bak")), vorher);

    // With the folder emptied there is no recipe file at all, and the save throws.
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    EXPECT_THROW(ErsetzeRezept("Y000003", neu), EinAusgabeFehler) << "no recipe file";
}

TEST_F(RezeptdateiImOrdner, PruneAndAppendOnTheFile) {
    Schreibe(VerbindeZeilen(Beispiel()));
    // The table holds _000004 and ordinary foods; the other recipes' blocks go.
    for (const char* c : {"A001077", "J009003", "_000004", "_000009"}) {
        // The count is raised first, so each code is written at the new count's index.
        ++LebensmittelAnzahl;
        LebensmittelTabelle[LebensmittelAnzahl].code = c;
    }
    // Only _000004 is both a recipe and in the table; _000009 has no block, and A001077 and
    // J009003 are not recipes, so one block remains.
    BehalteRezepteDerTabelle();
    EXPECT_EQ(LiesZeilen(Pfad()), (Zeilen{"100\t_000004\tTea", "Zusammensetzung:", "100\tN014355\tTea, brewed\t1 cup"}));

    fs::remove(Pfad("rezepte.bak"));
    // The reference import appends in place; a last line without its line end is ended first.
    std::ofstream(Pfad(), std::ios::binary) << "100\t_000004\tTea\r\nZusammensetzung:\r\n100\tN014355\tTea\t";
    // The file's last line lacks CRLF, so it is ended first: the ingredient stays whole at index
    // 2, and after the two appended empty lines the salad header lands at 5. With false no backup
    // is made.
    HaengeRezeptzeilenAn({"", "", "150\tY000003\tSalad", "Zusammensetzung:", "150\tK011251\tLettuce\t", ""}, false);
    RecipeFile f = LadeRezeptdatei();
    EXPECT_EQ(f.Zeilen()[2], "100\tN014355\tTea\t");
    EXPECT_EQ(*f.FindeRezept("Y000003"), 5u);
    EXPECT_FALSE(fs::exists(Pfad("rezepte.bak")));

    // With true the append first makes rezepte.bak.
    HaengeRezeptzeilenAn(PlanRezeptZeilen(50, "_000010", "Plan", {{"50", "A001077", "Milk", ""}}), true);
    EXPECT_TRUE(fs::exists(Pfad("rezepte.bak")));
    EXPECT_EQ(LadeRezeptdatei().Rezept("_000010")->Gewicht(), 50.0f);
}

TEST_F(RezeptdateiImOrdner, AnAppendThatFailsPartWayLeavesTheFileAsItWas) {
    Schreibe(VerbindeZeilen(Beispiel()));
    const std::string vorher = LiesDateiText(Pfad());
    // Writes beyond the file's size and a few bytes fail, as on a full disk.
    rlimit alt{};
    // The file-size limit lets the file grow by only ten bytes, and SIGXFSZ is ignored so the
    // failing write returns an error instead of ending the process.
    getrlimit(RLIMIT_FSIZE, &alt);
    auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = alt;
    eng.rlim_cur = vorher.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const Zeilen block = {"", "", "150\tY000009\tSalad", "Zusammensetzung:", "150\tK011251\tLettuce\t", ""};
    // Both append modes must throw and roll back.
    EXPECT_THROW(HaengeRezeptzeilenAn(block, false), EinAusgabeFehler);
    EXPECT_THROW(HaengeRezeptzeilenAn(block, true), EinAusgabeFehler);
    // The limit and the signal handler are restored before the file is read back, so the checks
    // and later tests write normally.
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);
    EXPECT_EQ(LiesDateiText(Pfad()), vorher) << "no half block at the end";
    // No backup, temporary file or half-written copy may be left beside rezepte.dat.
    for (const auto& e : fs::directory_iterator(ordner_)) EXPECT_EQ(e.path().filename(), "rezepte.dat");
}

}  // namespace


namespace {

// Checks the recipe file shipped in the build folder against the food table in bls.dat loaded from
// the same place.
TEST(GelieferteRezepte, EveryBlockBelongsToAFoodOfTheDeliveredTable) {
    ResetGlobalState();
    Programmordner = std::string(KESTRUM_BIN_DIR) + "/";
    std::string inhalt = LiesDateiText(Programmordner + Rezeptdateiname);
    EXPECT_FALSE(BrauchtUmstellung(inhalt)) << "delivered in the current layout";
    ASSERT_TRUE(LadeBls(Programmordner + "bls.dat"));
    RecipeFile f = LadeRezeptdatei();
    int bloecke = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        // The loose header test selects candidate blocks, and each must also pass the strict
        // IstKopf.
        if (!f.IstKopfLose(i)) continue;
        ++bloecke;
        Rezeptblock b = f.Block(i);
        SCOPED_TRACE(b.code);
        EXPECT_TRUE(f.IstKopf(i));
        int nr = SucheCode(b.code);
        // A block whose code is missing from the table would be lost when the table is saved and
        // pruned.
        ASSERT_TRUE(CodeGefunden(nr)) << "the food-table save would drop the block";
        EXPECT_EQ(b.name, LebensmittelTabelle[nr].name);
        float summe = 0;
        for (const auto& z : b.zutaten) {
            int zn = SucheCode(z.code);
            ASSERT_TRUE(CodeGefunden(zn)) << z.code;
            EXPECT_EQ(z.name, LebensmittelTabelle[zn].name);
            summe += StrToZahlLeer0(z.menge);
        }
        // The header weight must equal the sum of the ingredient quantities, with StrToZahlLeer0
        // reading each quantity.
        EXPECT_EQ(b.Gewicht(), summe);
        EXPECT_FALSE(b.notizen.empty());
        // Each block ends at the file's end or right at the next header.
        EXPECT_EQ(f.BlockEnde(i) == f.size() || f.IstKopf(f.BlockEnde(i)), true);
    }
    EXPECT_GE(bloecke, 4);
    // Programmordner was pointed at the build folder, so global state is reset again for the tests
    // that follow.
    ResetGlobalState();
}

}  // namespace

namespace {

// Replacing and pruning keep every field and read each block once, for random files near the
// format: extra fields on headers and ingredient lines, headers right after an ingredient list,
// recipe codes as ingredients, notes, empty lines between blocks.
TEST(RezeptdateiRundreise, ErsetzenUndAusduennenBehaltenJedenBlock) {
    // A fixed seed makes every round repeat, so a failing round number can be reproduced.
    std::mt19937 gen(1215);
    // zahl(n) gives a value from 0 to n - 1; text(max) gives up to max characters from a set with
    // blank, underscore, X, Y, digits, comma, period and one non-ASCII byte.
    auto zahl = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto text = [&](int max) {
        const std::string zeichen = "ab _XY019,.\xE9";
        std::string s;
        for (int i = zahl(max + 1); i > 0; --i) s += zeichen[static_cast<size_t>(zahl(static_cast<int>(zeichen.size())))];
        return s;
    };
    const std::vector<std::string> codes = {"_000001", "_014800", "X000002", "Y000003", "X123456"};
    // Two blocks are equal only if the header fields, the extra header fields, the notes and every
    // ingredient's five fields all match.
    auto gleich = [](const Rezeptblock& a, const Rezeptblock& b) {
        if (a.gewicht != b.gewicht || a.code != b.code || a.name != b.name || a.kopfWeitere != b.kopfWeitere ||
            a.notizen != b.notizen || a.zutaten.size() != b.zutaten.size())
            return false;
        for (size_t i = 0; i < a.zutaten.size(); ++i) {
            const RezeptZutat &x = a.zutaten[i], &y = b.zutaten[i];
            if (x.menge != y.menge || x.code != y.code || x.name != y.name || x.portion != y.portion ||
                x.weitere != y.weitere)
                return false;
        }
        return true;
    };

    int bloecke = 0;
    for (int runde = 0; runde < 1500; ++runde) {
        Zeilen z;
        for (int i = zahl(3); i > 0; --i) z.push_back(zahl(2) ? "" : text(10));
        // Each shuffled code is used at most once per file, so every header's code is unique
        // within a round.
        std::vector<std::string> frei = codes;
        std::shuffle(frei.begin(), frei.end(), gen);
        for (int b = 1 + zahl(4); b > 0; --b) {
            // Header weights come as a plain number, a decimal comma, the plan form or empty.
            const char* gewichte[] = {"250", "312,5", "    250.00", ""};
            std::string kopf = std::string(gewichte[zahl(4)]) + "\t" + frei.back() + "\t" + text(12);
            frei.pop_back();
            if (zahl(4) == 0) kopf += "\t" + text(5) + (zahl(2) ? "\t" + text(5) : "");
            z.push_back(kopf);
            // One heading in five carries a trailing blank.
            z.push_back(zahl(5) ? "Zusammensetzung:" : "Zusammensetzung: ");
            for (int i = zahl(5); i > 0; --i) {
                std::string zeile = zahl(3) ? std::to_string(zahl(300)) : text(4);
                const int felder = 1 + zahl(6);
                for (int f = 2; f <= felder; ++f) {
                    std::string feld = text(8);
                    // Three in four second fields are plain food codes; the rest are recipe codes,
                    // so recipes appear as ingredients.
                    if (f == 2) feld = zahl(4) ? "A00107" + std::to_string(zahl(10)) : codes[static_cast<size_t>(zahl(5))];
                    zeile += "\t" + feld;
                }
                // A line of only blanks and tabs gets an "x", since an empty line would end the
                // ingredient list.
                if (zeile.find_first_not_of(" \t") == std::string::npos) zeile += "x";
                z.push_back(zeile);
            }
            // One block in five has no empty line after its list, so notes or the next header
            // follow the ingredients directly.
            if (zahl(5)) z.push_back("");  // sometimes the next header follows the list directly
            for (int i = zahl(4); i > 0; --i) z.push_back(zahl(3) ? text(15) : text(4) + "\t" + text(4));
            for (int i = zahl(3); i > 0; --i) z.push_back("");
            if (frei.empty()) break;
        }

        const RecipeFile f(z);
        std::vector<size_t> koepfe;
        for (size_t i = 0; i < f.size(); ++i)
            if (f.IstKopf(i)) koepfe.push_back(i);
        // Each block must end at or before the next header.
        for (size_t k = 0; k + 1 < koepfe.size(); ++k)
            ASSERT_LE(f.BlockEnde(koepfe[k]), koepfe[k + 1]) << "round " << runde << ": a block reaches into the next";
        std::vector<std::string> alle;
        for (size_t k : koepfe) alle.push_back(f.Block(k).code);
        const auto alleKoepfe = f.Koepfe();
        // Koepfe and FindeRezept without the search must agree for every code, both absent or at
        // the same index.
        for (const std::string& c : codes)
            ASSERT_EQ(alleKoepfe.count(c) ? std::optional<size_t>(alleKoepfe.at(c)) : std::nullopt,
                      f.FindeRezept(c, false))
                << "round " << runde << ": " << c;
        bloecke += static_cast<int>(koepfe.size());

        // After an edit each original block must still be found by its code and read back field
        // for field.
        auto pruefe = [&](const Zeilen& neu, const char* was) {
            const RecipeFile g(neu);
            for (size_t k : koepfe) {
                const Rezeptblock vorher = f.Block(k);
                auto j = g.FindeRezept(vorher.code, false);
                ASSERT_TRUE(j.has_value()) << "round " << runde << ", " << was << ": " << vorher.code << " lost";
                ASSERT_TRUE(gleich(g.Block(*j), vorher)) << "round " << runde << ", " << was << ": " << vorher.code;
            }
        };
        // Each block is replaced by its own rewritten lines, one block per copy of the file.
        for (size_t k : koepfe) {
            Zeilen neu = z;
            const Rezeptblock b = f.Block(k);
            ASSERT_TRUE(ErsetzeBlock(neu, b.code, BlockZeilen(b)));
            pruefe(neu, "replace");
        }
        pruefe(BehalteBloecke(z, alle), "prune");
    }
    // Over 1500 rounds more than 2000 headers show that the generator yielded enough blocks to
    // test.
    EXPECT_GT(bloecke, 2000);
}

TEST(Rezeptdatei, ExtraFieldsAndAHeaderRightAfterTheListSurviveARewrite) {
    // The lettuce line's fifth field holds its only text: written without it, the line would be
    // empty and end the list; the salad's header follows the porridge list without an empty line.
    const Zeilen z = {"250\tX000002\tPorridge\tkept", "Zusammensetzung:", "200\tA001077\tMilk\t1 cup\tnote",
                      "100\tY000003\tGreen salad", "Zusammensetzung:", "\t\t\t\tLettuce", "50\tK011251\tRadish\t",
                      ""};
    const RecipeFile f(z);
    const Rezeptblock brei = *f.Rezept("X000002");
    ASSERT_EQ(brei.zutaten.size(), 1u) << "the salad's header is not an ingredient of the porridge";
    EXPECT_EQ(brei.kopfWeitere, "\tkept");
    EXPECT_EQ(brei.zutaten[0].weitere, "\tnote");
    const Rezeptblock salat = *f.Rezept("Y000003");
    ASSERT_EQ(salat.zutaten.size(), 2u);
    Zeilen neu = z;
    ASSERT_TRUE(ErsetzeBlock(neu, "X000002", BlockZeilen(brei)));
    // Rewriting the porridge adds three empty lines after its list, which parts it from the
    // salad's header that followed it directly.
    EXPECT_EQ(neu, (Zeilen{"250\tX000002\tPorridge\tkept", "Zusammensetzung:", "200\tA001077\tMilk\t1 cup\tnote", "",
                           "", "", "100\tY000003\tGreen salad", "Zusammensetzung:", "\t\t\t\tLettuce",
                           "50\tK011251\tRadish\t", ""}));
    ASSERT_TRUE(ErsetzeBlock(neu, "Y000003", BlockZeilen(salat)));
    EXPECT_EQ(RecipeFile(neu).Rezept("Y000003")->zutaten.size(), 2u);
    // The lettuce line's extra fields keep its text, so the line is neither emptied nor dropped.
    EXPECT_EQ(RecipeFile(neu).Rezept("Y000003")->zutaten[0].weitere, "\tLettuce");
}

// The sofrito with an empty line after its second ingredient: every ingredient is the recipe's, and
// the report says where the list was broken; a recipe whose weight its lines reach keeps the
// ingredient-shaped lines after its list as notes.
TEST(Rezeptdatei, AnEmptyLineInsideTheIngredientsDoesNotCutTheRecipe) {
    const Zeilen z = {"502\tX006142\tSauce, sofrito", "Zusammensetzung:", "200\tU010141\tPork, cured, ham\t",
                      "90\tU010165\tPork, cured, salt pork, raw\t", "", "70\tG011282\tOnions, raw\t",
                      "70\tG011333\tPeppers, sweet, green, raw\t", "72\tG011215\tGarlic, raw\t", "",
                      "Dice the ham.", "", "100\tX006165\tThin white sauce", "Zusammensetzung:",
                      "100\tA001077\tMilk\t", "", "50\tA001077\tMilk\tfor a thinner sauce", ""};
    const RecipeFile f(z);
    const Rezeptblock b = *f.Rezept("X006142");
    // 200 + 90 + 70 + 70 + 72 gives the header's 502, so the lines after the empty line are still
    // the sofrito's ingredients.
    ASSERT_EQ(b.zutaten.size(), 5u);
    EXPECT_EQ(b.zutaten[2].name, "Onions, raw");
    EXPECT_EQ(b.notizen, Zeilen{"Dice the ham."});
    EXPECT_DOUBLE_EQ(f.ZutatenGewicht(0), 502);
    Lesebericht bericht;
    // The list is read whole, so there is nothing to ask, but the report holds one finding for the
    // break and no loss.
    EXPECT_FALSE(PruefeRezeptblock(f, 0, bericht)) << "read whole: nothing to ask";
    ASSERT_EQ(bericht.Anzahl(), 1u);
    EXPECT_EQ(bericht.Befunde()[0].stelle, 5);
    EXPECT_FALSE(bericht.Verlust());
    // Rewritten, the block has its list whole and its notes where they were.
    Zeilen neu = z;
    ASSERT_TRUE(ErsetzeBlock(neu, "X006142", BlockZeilen(b)));
    EXPECT_EQ(RecipeFile(neu).Rezept("X006142")->zutaten.size(), 5u);
    EXPECT_EQ(RecipeFile(neu).Rezept("X006165")->zutaten.size(), 1u);

    const Rezeptblock sosse = *f.Rezept("X006165");
    // The milk line alone reaches the sauce's 100, so the ingredient-shaped line after the empty
    // line stays a note.
    ASSERT_EQ(sosse.zutaten.size(), 1u) << "the weight is reached: the line after the list is a note";
    EXPECT_EQ(sosse.notizen, Zeilen{"50\tA001077\tMilk\tfor a thinner sauce"});
}

// Lines lost from a block or an ingredient without a code: named, and the caller must ask.
TEST(Rezeptdatei, ABlockShortOfItsWeightOrWithoutACodeIsNamed) {
    struct Fall {
        Zeilen z;
        bool frage;
        size_t befunde;
    };
    // The cases are: lines summing to 290 under a header of 502; a line without a code; 292
    // against 290, which raises nothing; and a second block with the same code, which is reported
    // but needs no question.
    const Fall faelle[] = {
        {{"502\tX006142\tSofrito", "Zusammensetzung:", "200\tU010141\tHam\t", "90\tU010165\tSalt pork\t", ""}, true,
         1},
        {{"290\tX006142\tSofrito", "Zusammensetzung:", "200\tU010141\tHam\t", "90\t\tSalt pork\t", ""}, true, 1},
        {{"290\tX006142\tSofrito", "Zusammensetzung:", "200\tU010141\tHam\t", "92\tU010165\tSalt pork\t", ""}, false,
         0},
        {{"290\tX006142\tSofrito", "Zusammensetzung:", "290\tU010141\tHam\t", "", "", "20\tX006142\tOther",
          "Zusammensetzung:", "20\tU010141\tHam\t", ""},
         false, 1},
    };
    for (const Fall& f : faelle) {
        Lesebericht bericht;
        // f.z[3] names the case in the failure message.
        EXPECT_EQ(PruefeRezeptblock(RecipeFile(f.z), 0, bericht), f.frage) << f.z[3];
        EXPECT_EQ(bericht.Anzahl(), f.befunde) << bericht.Text();
    }
    // The empty-code line stays an ingredient of the block.
    EXPECT_EQ(RecipeFile(faelle[1].z).Rezept("X006142")->zutaten.size(), 2u);
}

// Notes that begin with empty lines keep them through any number of reads and writes.
TEST(Rezeptdatei, NotesBeginningWithEmptyLinesAndLongNotesSurviveRewrites) {
    Rezeptblock b;
    b.gewicht = "100";
    b.code = "_000001";
    b.name = "Tea";
    b.zutaten = {{"100", "A001077", "Milk", ""}};
    b.notizen = {"", "", "Steep 3 minutes."};
    // The 120 extra lines make the notes longer than a hundred lines.
    for (int i = 0; i < 120; ++i) b.notizen.push_back("line " + std::to_string(i));
    Zeilen z = BlockZeilen(b);
    // Three read and write rounds must keep the leading empty lines and every later line.
    for (int runde = 0; runde < 3; ++runde) {
        const Rezeptblock gelesen = *RecipeFile(z).Rezept("_000001");
        ASSERT_EQ(gelesen.notizen, b.notizen) << "round " << runde;
        z = BlockZeilen(gelesen);
    }
    // Older files put an empty line between the list and the notes: it is not a note.
    EXPECT_EQ(RecipeFile(Zeilen{"100\t_000001\tTea", "Zusammensetzung:", "100\tA001077\tMilk\t", "", "", "Hot.", ""})
                  .Rezept("_000001")
                  ->notizen,
              Zeilen{"Hot."});
}

// A code that kept a second block (the pruning question answered No, then the code given again)
// keeps both at every prune: neither recipe is dropped unasked.
TEST(Rezeptdatei, PruningKeepsEveryBlockOfACode) {
    // _014800 has two blocks, the apple pie at 0 and the apricot jam at 6, each followed by three
    // empty lines.
    const Zeilen z = {"300\t_014800\tApple pie", "Zusammensetzung:", "200\tF009003\tApples\t", "", "", "",
                      "300\t_014800\tApricot jam", "Zusammensetzung:", "300\tM001145\tApricots\t", "", "", "",
                      "100\t_020000\tBread", "Zusammensetzung:", "100\tC000001\tFlour\t", "", "", ""};
    const Zeilen neu = BehalteBloecke(z, {"_014800"});
    // Pruning to _014800 keeps both of its blocks, the first 12 lines, and drops the bread.
    EXPECT_EQ(neu, Zeilen(z.begin(), z.begin() + 12));
    // AlleKoepfe lists both headers of the same code.
    EXPECT_EQ(RecipeFile(z).AlleKoepfe("_014800"), (std::vector<size_t>{0, 6}));
}

TEST_F(RezeptdateiImOrdner, ANewRecipeCodeIsFreeInTheRecipeAndNotesFiles) {
    Schreibe("300\t_014800\tApple pie\r\nZusammensetzung:\r\n200\tF009003\tApples\t\r\n\r\n\r\n");
    // _014800 still has a block in the recipe file, so the next code is taken.
    EXPECT_EQ(NeuerRezeptCode("Apricot jam"), "_014801") << "the apple pie's block still holds _014800";
    std::ofstream(Pfad("lm_info.dat"), std::ios::binary) << "\r\n\xB0_014801\tOld food\t\r\n\r\nA note.\r\n\r\n";
    // Once lm_info.dat mentions _014801, that code is taken too, and both files are consulted.
    EXPECT_EQ(NeuerRezeptCode("Apricot jam"), "_014802") << "a note under _014801 would pass to the jam";
    EXPECT_TRUE(RezeptcodeInDateien("_014800"));
    EXPECT_FALSE(RezeptcodeInDateien("_014802"));
}

// A current file with a line above its first header, or a first header whose TABs became blanks,
// is not converted as the old layout: it stays as it is and the report names the line.
TEST_F(RezeptdateiImOrdner, OnlyAnOldFileByItsStructureIsConverted) {
    const std::string aktuell = VerbindeZeilen(Beispiel());
    // The cases are the current file with a title line above its first header, and the current
    // file whose first header has blanks instead of tabs.
    const std::string faelle[] = {
        "My recipes\r\n" + aktuell,
        "312,5 _000001 Apple pie\r\n" + aktuell.substr(aktuell.find("\r\n") + 2),
    };
    for (const std::string& inhalt : faelle) {
        Schreibe(inhalt);
        // Neither case asks for conversion, and each gives exactly one finding with stelle 1 while
        // the file stays as it was.
        EXPECT_FALSE(BrauchtUmstellung(inhalt));
        Lesebericht bericht;
        EXPECT_FALSE(RezepteUmstellen(&bericht));
        EXPECT_EQ(LiesDateiText(Pfad()), inhalt);
        ASSERT_EQ(bericht.Anzahl(), 1u);
        EXPECT_EQ(bericht.Befunde()[0].stelle, 1);
    }
    // The current file as it is: nothing to say.
    Schreibe(aktuell);
    Lesebericht bericht;
    // The unchanged current file is not converted and leaves the report empty.
    EXPECT_FALSE(RezepteUmstellen(&bericht));
    EXPECT_TRUE(bericht.Leer());
}

}  // namespace
