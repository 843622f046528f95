// The diet file model: finding types, meals and blocks exactly, writing a meal back without
// touching its neighbours, renaming, deleting and inserting, and the delivered diet files.
#include "core/Global.h"
#include "core/Lesebericht.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "diets/Diaetdatei.h"
#include "diets/Diaetplan.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"
#include "tests/Gerendert.h"
#include "tests/Testordner.h"
#include "core/Empfehlung.h"
#include "core/Sprachdatei.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <regex>

namespace kestrum {
namespace {

// Two types; "Muesli" comes after a meal whose name begins with it, the type "Fruit" after a
// meal line "*Fruit salad", and both types hold a meal "Soup".
const std::vector<std::string> kDatei = {
    "Test diet",                          // 0
    "#Breakfast",                         // 1
    "about 500 kcal",                     // 2
    "Muesli with fruit",                  // 3
    "Muesli",                             // 4
    "Soup",                               // 5
    "",                                   // 6
    "*Muesli with fruit",                 // 7
    "",                                   // 8
    "60\tC008120\tRolled oats\t",         // 9
    "100\tF009003\tApple\t1 apple",       // 10
    "",                                   // 11
    "Preparation hint:",                  // 12
    "Soak the oats.",                     // 13
    "",                                   // 14
    "*Muesli",                            // 15
    "",                                   // 16
    "50\tC008120\tRolled oats\t",         // 17
    "",                                   // 18
    "Preparation hint:",                  // 19
    "",                                   // 20
    "*Soup",                              // 21
    "",                                   // 22
    "250\tG011549\tTomato soup\t1 bowl",  // 23
    "",                                   // 24
    "Preparation hint:",                  // 25
    "Heat it.",                           // 26
    "",                                   // 27
    "#Fruit",                             // 28
    "",                                   // 29
    "Soup",                               // 30
    "*Fruit salad",                       // 31  (not a list line: ends the list)
    "",
    "*Soup",                              // 33
    "",
    "200\tF009040\tBanana soup\t",
    "",
    "Zubereitungshinweis:",               // a label in another language
    "Blend the banana.",
    "",
};

// Copies the half-open range [von, bis) of the lines; Bereich(z, 7, 17) yields the ten lines at
// indices 7 to 16. Both bounds must lie within z with von <= bis. The casts give the iterator
// arithmetic a signed offset.
std::vector<std::string> Bereich(const std::vector<std::string>& z, size_t von, size_t bis) {
    return {z.begin() + static_cast<long>(von), z.begin() + static_cast<long>(bis)};
}

TEST(Diaetdatei, TypesMealsAndBlocksAreFoundByExactNames) {
    Diaetdatei d(kDatei);
    EXPECT_EQ(d.Titel(), "Test diet");
    EXPECT_EQ(d.Typen(), (std::vector<std::string>{"Breakfast", "Fruit"}));
    EXPECT_EQ(d.Mahlzeiten("Breakfast"), (std::vector<std::string>{"Muesli with fruit", "Muesli", "Soup"}));
    EXPECT_EQ(d.Mahlzeiten("Fruit"), (std::vector<std::string>{"Soup"}));
    // "Fru" is a prefix of the type "Fruit", yet nothing is found: a type is looked up by its
    // whole name only.
    EXPECT_TRUE(d.Mahlzeiten("Fru").empty());

    auto muesli = d.Mahlzeit("Breakfast", "Muesli");
    ASSERT_TRUE(muesli);
    ASSERT_EQ(muesli->komponenten.size(), 1u);
    EXPECT_EQ(muesli->komponenten[0].menge, "50");
    // The line after the label (20) is empty and ends the block, so the hints stay empty while the
    // label line is still kept.
    EXPECT_TRUE(muesli->hinweise.empty());
    EXPECT_EQ(muesli->hinweislabel, "Preparation hint:");

    // The same meal name in two types: each type has its own block.
    EXPECT_EQ(d.Mahlzeit("Breakfast", "Soup")->komponenten[0].name, "Tomato soup");
    // The Fruit type's list is ended by the block line "*Fruit salad" at 31, and its own "*Soup"
    // block at 33 is a different block from Breakfast's at 21.
    auto fruchtsuppe = d.Mahlzeit("Fruit", "Soup");
    ASSERT_TRUE(fruchtsuppe);
    EXPECT_EQ(fruchtsuppe->komponenten[0].name, "Banana soup");
    // The label is the line after the components, whatever its language.
    EXPECT_EQ(fruchtsuppe->hinweislabel, "Zubereitungshinweis:");
    EXPECT_EQ(fruchtsuppe->hinweise, std::vector<std::string>{"Blend the banana."});

    // These are a suffix of a listed name, a block of type Fruit, an empty name and a missing
    // type. None of them may match.
    EXPECT_FALSE(d.Mahlzeit("Breakfast", "oup"));
    EXPECT_FALSE(d.Mahlzeit("Breakfast", "Fruit salad"));  // a block of another type
    EXPECT_FALSE(d.Mahlzeit("Breakfast", ""));
    EXPECT_FALSE(d.Mahlzeit("Lunch", "Soup"));
}

// The cases are a full line, a line of two fields whose missing ones become empty, an empty line,
// and a line with a fifth field. That fifth field stays in the portion together with its TAB.
TEST(Diaetdatei, ComponentLinesKeepEveryField) {
    struct Fall {
        const char* zeile;
        Diaetkomponente k;
    } faelle[] = {
        {"150\tF009003\tApple\t1 apple", {"150", "F009003", "Apple", "1 apple"}},
        {"150\tF009003", {"150", "F009003", "", ""}},
        {"", {"", "", "", ""}},
        {"1\tC1\tOats\tpart\textra", {"1", "C1", "Oats", "part\textra"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(Diaetkomponente::AusZeile(f.zeile), f.k);
    }
    // Zeile() joins the four fields with TABs again, so a line with an extra field comes back
    // unchanged.
    EXPECT_EQ(Diaetkomponente::AusZeile("1\tC1\tOats\tpart\textra").Zeile(), "1\tC1\tOats\tpart\textra");
}

TEST(Diaetdatei, AnUnchangedMealIsWrittenBackAsItWasRead) {
    // Fields after the portion text and TABs in the hint end their line: nothing to merge.
    std::vector<std::string> z = kDatei;
    // A component line of two fields and one of five; the writer would give both four.
    z[9] = "60\tC008120";  // fewer fields than the writer gives
    z[10] = "15\tH012155\tWalnuts\t3 halves\textra field";
    // A TAB in the label and one in a hint line: lines the writer would not produce.
    z[12] = "Preparation hint:\t(short)";
    z[13] = "Soak\tthe oats.";
    Diaetdatei d(z);
    // Writing back the meal exactly as read must leave every line, even these irregular ones, as
    // it was.
    d.SchreibeMahlzeit("Breakfast", "Muesli with fruit", *d.Mahlzeit("Breakfast", "Muesli with fruit"));
    EXPECT_EQ(d.Zeilen(), z);
    // Changed lines are the writer's; a TAB typed into a cell is a blank.
    Diaetmahlzeit m = *d.Mahlzeit("Breakfast", "Muesli with fruit");
    m.komponenten[1].menge = "20";
    // TABs typed into any field or hint of new content become blanks, as the expected "1 5\tC
    // 1\tOats fine\ta b" and "Stir well." show.
    m.komponenten.push_back({"1\t5", "C\t1", "Oats\tfine", "a\tb"});
    m.hinweise.push_back("Stir\twell.");
    d.SchreibeMahlzeit("Breakfast", "Muesli with fruit", m);
    // The range 7..17 runs from the block line to the empty line ending the grown block. The
    // unchanged label and hint lines keep their TABs.
    EXPECT_EQ(Bereich(d.Zeilen(), 7, 17),
              (std::vector<std::string>{"*Muesli with fruit", "", "60\tC008120",
                                        "20\tH012155\tWalnuts\t3 halves extra field", "1 5\tC 1\tOats fine\ta b", "",
                                        "Preparation hint:\t(short)", "Soak\tthe oats.", "Stir well.", ""}));
}

TEST(Diaetdatei, WriteBackGrowsAndShrinksTheBlockAndLeavesItsNeighbours) {
    Diaetdatei d(kDatei);
    Diaetmahlzeit m = *d.Mahlzeit("Breakfast", "Muesli");
    m.komponenten.push_back({"100", "M001117", "Yogurt", "1 pot"});
    m.komponenten.push_back({"10", "H012061", "Almonds", ""});
    m.hinweise = {"Stir in the yogurt.", "", "Top with almonds."};
    d.SchreibeMahlzeit("Breakfast", "Muesli", m);
    const auto& z = d.Zeilen();
    // Before the block and after it, everything as it was.
    EXPECT_EQ(Bereich(z, 0, 15), Bereich(kDatei, 0, 15));
    // The block grows from 6 lines (15..20) to 11. An empty hint line stays an empty line between
    // the two hints.
    EXPECT_EQ(Bereich(z, 15, 26),
              (std::vector<std::string>{"*Muesli", "", "50\tC008120\tRolled oats\t", "100\tM001117\tYogurt\t1 pot",
                                        "10\tH012061\tAlmonds\t", "", "Preparation hint:", "Stir in the yogurt.", "",
                                        "Top with almonds.", ""}));
    // The rest of the file is shifted by the 5 added lines: kDatei[21], "*Soup", now sits at index
    // 26.
    EXPECT_EQ(Bereich(z, 26, z.size()), Bereich(kDatei, 21, kDatei.size()));
    // Reading the written block gives back an equal meal, so writer and reader agree.
    EXPECT_EQ(*d.Mahlzeit("Breakfast", "Muesli"), m);

    // Shrinking: no components, no hint.
    m.komponenten.clear();
    m.hinweise.clear();
    d.SchreibeMahlzeit("Breakfast", "Muesli", m);
    // An empty meal still keeps one empty line where the components were, and its label. The block
    // shrinks from 6 lines to 5, so "*Soup" moves up from 21 to 20.
    EXPECT_EQ(Bereich(d.Zeilen(), 15, 21),
              (std::vector<std::string>{"*Muesli", "", "", "Preparation hint:", "", "*Soup"}));
    // After the shrink, everything from the next block on equals the original shifted by one line.
    EXPECT_EQ(Bereich(d.Zeilen(), 20, d.Zeilen().size()), Bereich(kDatei, 21, kDatei.size()));
    auto leer = d.Mahlzeit("Breakfast", "Muesli");
    EXPECT_TRUE(leer->komponenten.empty());
    EXPECT_TRUE(leer->hinweise.empty());
}

TEST(Diaetdatei, WriteBackRenamesTheListLineAndTheBlockLineOfItsOwnType) {
    Diaetdatei d(kDatei);
    Diaetmahlzeit m = *d.Mahlzeit("Fruit", "Soup");
    m.name = "Banana shake";
    d.SchreibeMahlzeit("Fruit", "Soup", m);
    // The new name replaces the list line under #Fruit as well as the block line.
    EXPECT_EQ(d.Mahlzeiten("Fruit"), std::vector<std::string>{"Banana shake"});
    EXPECT_TRUE(d.Mahlzeit("Fruit", "Banana shake"));
    EXPECT_FALSE(d.Mahlzeit("Fruit", "Soup"));
    // The breakfast soup is untouched.
    EXPECT_EQ(Bereich(d.Zeilen(), 0, 30), Bereich(kDatei, 0, 30));
    // The label in another language is kept.
    EXPECT_EQ(d.Mahlzeit("Fruit", "Banana shake")->hinweislabel, "Zubereitungshinweis:");
}

TEST(Diaetdatei, HintLinesThatLookLikeMarksStayHints) {
    Diaetdatei d(kDatei);
    Diaetmahlzeit m = *d.Mahlzeit("Breakfast", "Soup");
    // Hints beginning with '#' or '*' would read back as a type or a block line.
    m.hinweise = {"#not for children", "*with bread", "Serve hot."};
    m.komponenten[0].portion = "1\tbowl";  // a TAB typed into a cell
    d.SchreibeMahlzeit("Breakfast", "Soup", m);
    // Still two types and three breakfast meals, so the hints did not start new ones.
    EXPECT_EQ(d.Typen(), (std::vector<std::string>{"Breakfast", "Fruit"}));
    EXPECT_EQ(d.Mahlzeiten("Breakfast").size(), 3u);
    auto zurueck = d.Mahlzeit("Breakfast", "Soup");
    // A leading blank is added to such hints on writing; a hint without a mark keeps its text.
    EXPECT_EQ(zurueck->hinweise, (std::vector<std::string>{" #not for children", " *with bread", "Serve hot."}));
    EXPECT_EQ(zurueck->komponenten[0].portion, "1 bowl");
}

TEST(Diaetdatei, AHandWrittenFileWithoutItsLastEmptyLineKeepsItsLastHint) {
    // The last line is a hint with no empty line after it.
    Diaetdatei d({"Diet", "#Snack", "", "Apple", "", "*Apple", "", "150\tF009003\tApple\t", "", "Hint:", "Wash it."});
    Diaetmahlzeit m = *d.Mahlzeit("Snack", "Apple");
    // The end of the file ends the hints, so the final hint is still read.
    EXPECT_EQ(m.hinweise, std::vector<std::string>{"Wash it."});
    d.SchreibeMahlzeit("Snack", "Apple", m);
    // Writing back adds the block's closing empty line, and the hint survives the round trip.
    EXPECT_EQ(d.Zeilen().back(), "");
    EXPECT_EQ(d.Mahlzeit("Snack", "Apple")->hinweise, std::vector<std::string>{"Wash it."});
}

TEST(Diaetdatei, AListedMealWithoutItsBlockGetsOneAtTheEndOfItsType) {
    // "Pear" is listed under #Snack but has no block line.
    Diaetdatei d({"Diet", "#Snack", "", "Apple", "Pear", "", "*Apple", "", "150\tF009003\tApple\t", "", "Hint:", "",
                  "#Lunch", "", "Soup", "", "*Soup", "", "", "Hint:", ""});
    Diaetmahlzeit birne{"Pear", {{"140", "F009252", "Pear", ""}}, "", {}};
    // The third field, the label, is left empty here.
    d.SchreibeMahlzeit("Snack", "Pear", birne);
    // The new block goes at the end of its type, just before "#Lunch", which moves from 12 to 18.
    // With no label given, it receives "Preparation hint:".
    EXPECT_EQ(Bereich(d.Zeilen(), 12, 19),
              (std::vector<std::string>{"*Pear", "", "140\tF009252\tPear\t", "", "Preparation hint:", "", "#Lunch"}));
    // The type after the inserted block is still found.
    EXPECT_TRUE(d.Mahlzeit("Lunch", "Soup"));
}

TEST(Diaetdatei, DeleteAndInsertWorkOnTheirOwnType) {
    Diaetdatei d(kDatei);
    // Deleting takes exact names too: the prefix "Muesli with" removes nothing and reports false.
    EXPECT_FALSE(d.LoescheMahlzeit("Breakfast", "Muesli with"));
    ASSERT_TRUE(d.LoescheMahlzeit("Breakfast", "Soup"));
    EXPECT_EQ(d.Mahlzeiten("Breakfast"), (std::vector<std::string>{"Muesli with fruit", "Muesli"}));
    EXPECT_FALSE(d.Mahlzeit("Breakfast", "Soup"));
    EXPECT_TRUE(d.Mahlzeit("Fruit", "Soup"));
    EXPECT_EQ(d.Zeilen().size(), kDatei.size() - 8);

    Diaetmahlzeit neu{"Clipboard", {{"30", "D018216", "Crispbread", "3 slices"}}, "", {"Crisp."}};
    // The new meal's list line is placed before "Muesli" in its type.
    d.FuegeMahlzeitEin("Breakfast", "Muesli", neu);
    EXPECT_EQ(d.Mahlzeiten("Breakfast"), (std::vector<std::string>{"Muesli with fruit", "Clipboard", "Muesli"}));
    auto z = d.Zeilen();
    auto block = std::find(z.begin(), z.end(), "*Clipboard");
    ASSERT_NE(block, z.end());
    // The new block has seven lines (block line, empty, component, empty, label, hint, empty), so
    // "*Muesli" follows it: the block is placed before the block of the meal named as the
    // insertion point.
    EXPECT_EQ(*(block + 7), "*Muesli");
    EXPECT_EQ(d.Mahlzeit("Breakfast", "Clipboard")->hinweise, std::vector<std::string>{"Crisp."});
}

TEST(Diaetdatei, NamesThatWouldCorruptTheFileAreRefused) {
    Diaetdatei d(kDatei);
    struct Fall {
        const char* name;
        Namensfehler fehler;
    } faelle[] = {
        {"Porridge", Namensfehler::Keiner}, {"Muesli", Namensfehler::Keiner},  // its own name
        {"", Namensfehler::Leer},           {"   ", Namensfehler::Leer},
        {"Soup", Namensfehler::Vorhanden},  {"Muesli with fruit", Namensfehler::Vorhanden},
        {"#Lunch", Namensfehler::Zeichen},  {"*Soup", Namensfehler::Zeichen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The third argument is the meal's current name. Keeping it is allowed, a name of only
        // blanks counts as empty, and a name another meal of the type lists is taken. A leading
        // '#' or '*' is refused because it would read as a mark.
        EXPECT_EQ(d.PruefeName("Breakfast", f.name, "Muesli"), f.fehler);
    }
    // A block without a list line counts as taken; another type's meal does not.
    EXPECT_EQ(d.PruefeName("Fruit", "Fruit salad", "Soup"), Namensfehler::Vorhanden);
    // Names are checked per type: "Muesli" belongs to Breakfast and is free in Fruit.
    EXPECT_EQ(d.PruefeName("Fruit", "Muesli", "Soup"), Namensfehler::Keiner);

    EXPECT_EQ(d.EindeutigerName("Breakfast", "Porridge"), "Porridge");
    d.FuegeMahlzeitEin("Breakfast", "Soup", {"Clipboard", {}, "", {}});
    // With "Clipboard" now listed under Breakfast, the next free name appends " 2". Fruit, which
    // has no such meal, keeps the plain name.
    EXPECT_EQ(d.EindeutigerName("Breakfast", "Clipboard"), "Clipboard 2");
    EXPECT_EQ(d.EindeutigerName("Fruit", "Clipboard"), "Clipboard");
}

TEST(Diaetdatei, AnUnreadableFileIsAFileError) {
    test::Testordner ordner;
    // A file that cannot be opened throws EinAusgabeFehler; no empty diet is returned.
    EXPECT_THROW(Diaetdatei::Lies(ordner.Datei("missing.die")), EinAusgabeFehler);
}

// ---------------------------------------------------------------- the delivered diet files

std::vector<std::string> GelieferteDiaeten() {
    // Collects the names of the .die files in the build's binary folder. They are sorted because
    // the directory order is unspecified.
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(KESTRUM_BIN_DIR))
        if (e.path().extension() == ".die") namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Each delivered diet is read, every listed meal is written back unchanged, and the resulting text
// must match the file byte for byte.
TEST(GelieferteDiaetdateien, ReadAndWriteBackByteForByte) {
    ResetGlobalState();
    const std::vector<std::string> namen = GelieferteDiaeten();
    EXPECT_EQ(namen, (std::vector<std::string>{"diabetic.die", "lowfat.die", "mixed.die", "vegetarian.die"}));
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        const std::string pfad = std::string(KESTRUM_BIN_DIR) + "/" + name;
        const std::string original = test::Testordner::Lies(pfad);
        Diaetdatei d = Diaetdatei::Lies(pfad);
        // Meals are looked up in the unchanged copy d while neu receives the writes, so each write
        // gets the meal as it was read.
        Diaetdatei neu = d;
        for (const std::string& typ : d.Typen())
            for (const std::string& m : d.Mahlzeiten(typ)) neu.SchreibeMahlzeit(typ, m, *d.Mahlzeit(typ, m));
        EXPECT_EQ(neu.Text(), original);
    }
}

// Every delivered diet: six meal types of at least three meals each, every code a food of the
// delivered table, and any day composed from it within 10 % of the energy its title names.
TEST(GelieferteDiaetdateien, HoldRealFoodsAndThePlannedEnergy) {
    ResetGlobalState();
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    for (const std::string& name : GelieferteDiaeten()) {
        SCOPED_TRACE(name);
        Diaetdatei d = Diaetdatei::Lies(std::string(KESTRUM_BIN_DIR) + "/" + name);
        std::smatch treffer;
        const std::string titel = d.Titel();
        // The energy target is taken from the title's first number followed by " kcal"; a title
        // naming "1800 kcal" gives ziel 1800.
        ASSERT_TRUE(std::regex_search(titel, treffer, std::regex("([0-9]+) kcal")));
        const double ziel = std::stod(treffer[1]);
        ASSERT_EQ(d.Typen().size(), 6u);

        double erster = 0, kleinster = 0, groesster = 0;
        for (const std::string& typ : d.Typen()) {
            SCOPED_TRACE(typ);
            std::vector<std::string> mahlzeiten = d.Mahlzeiten(typ);
            EXPECT_GE(mahlzeiten.size(), 3u);
            std::vector<double> kcal;
            for (const std::string& m : mahlzeiten) {
                SCOPED_TRACE(m);
                auto mahlzeit = d.Mahlzeit(typ, m);
                ASSERT_TRUE(mahlzeit);
                ASSERT_FALSE(mahlzeit->komponenten.empty());
                for (const Diaetkomponente& k : mahlzeit->komponenten) {
                    EXPECT_TRUE(CodeGefunden(SucheCode(k.code))) << k.code;
                    // An amount that reads as zero or less is reported together with its whole
                    // component line.
                    EXPECT_GT(StrToZahlLeer0(k.menge), 0) << k.Zeile();
                }
                // The day as the diet composition computes it, one meal at a time.
                Diaetplan p = StelleZusammen(d, {{typ, m}}, true);
                EXPECT_TRUE(p.unbekannteCodes.empty());
                // summe[1] is energy in kJ; dividing by 4.184 gives kcal, so 327 kJ becomes 78.2
                // kcal.
                kcal.push_back(p.summe[1] / 4.184);
            }
            // Three days are summed across the types: the first meal of each, the lowest-energy
            // one and the highest-energy one.
            erster += kcal.front();
            kleinster += *std::min_element(kcal.begin(), kcal.end());
            groesster += *std::max_element(kcal.begin(), kcal.end());
        }
        // With ziel 2000, each of the three sums must lie between 1800 and 2200.
        EXPECT_NEAR(erster, ziel, ziel * 0.10);
        EXPECT_NEAR(kleinster, ziel, ziel * 0.10);
        EXPECT_NEAR(groesster, ziel, ziel * 0.10);
    }
    // Resets the global state so the loaded food table does not carry into later tests.
    ResetGlobalState();
}

// The delivered diets composed as the dialog does it, with and without the meals' descriptions and
// the analysis, as the office suite lays them out: no page ends with a meal's heading.
TEST(GelieferteDiaetdateien, CompositionKeepsHeadingsWithTheirFoodsInTheOfficeSuite) {
    // Rendering needs the office suite; without it the test is skipped and does not fail.
    if (!test::BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    test::Testordner ordner;
    ResetGlobalState();
    const std::string bin = KESTRUM_BIN_DIR;
    LiesSprachdatei(bin + "/sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "/bls.dat"));
    // The recommendation file is copied into the test folder and then loaded by its bare name.
    std::filesystem::copy_file(bin + "/dge2000.rcd", ordner.Datei("dge2000.rcd"));
    LadeEmpfehlungen("dge2000.rcd");
    std::vector<std::string> rtfs, faelle;
    std::vector<std::string> koepfe;
    for (const std::string& name : GelieferteDiaeten()) {
        Diaetdatei d = Diaetdatei::Lies(bin + "/" + name);
        // Headings to look for are the type names of every delivered diet, gathered before any
        // composing.
        for (const std::string& typ : d.Typen()) {
            koepfe.push_back(typ);
        }
        // Per diet this gives 3 days × 2 × 2 = 12 cases. The meal index tag % m.size() rotates
        // through each type: a type of two meals uses meal 0 again on day 2. An empty type gets an
        // empty choice.
        for (size_t tag = 0; tag < 3; ++tag)
            for (const bool beschreibung : {false, true})
                for (const bool analyse : {false, true}) {
                    std::vector<Diaetwahl> wahl;
                    for (const std::string& typ : d.Typen()) {
                        const std::vector<std::string> m = d.Mahlzeiten(typ);
                        wahl.push_back({typ, m.empty() ? std::string() : m[tag % m.size()]});
                    }
                    const Diaetplan p = StelleZusammen(d, wahl, beschreibung);
                    Dokument = p.rtf;
                    // The analysis works on the global Dokument, which is why the composed text is
                    // put there first.
                    if (analyse) DiaetAnalyse(p.summe, NeuePlanperson());
                    // The closing brace is appended before the text is rendered as a document.
                    rtfs.push_back(Dokument + "}");
                    faelle.push_back(name + " day " + std::to_string(tag) + (beschreibung ? " described" : "") +
                                     (analyse ? " analysed" : ""));
                }
    }
    // All cases are rendered in one call; an empty result means the suite did not finish.
    const auto gerendert = test::Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    for (size_t f = 0; f < rtfs.size(); ++f) {
        SCOPED_TRACE(faelle[f]);
        const test::GerenderteSeiten& seiten = (*gerendert)[f];
        ASSERT_FALSE(seiten.empty());
        // The predicate treats a line as a heading when it equals a type or begins with "type:",
        // as in "Breakfast: Apple only". An empty string means no page ends with one.
        EXPECT_EQ(test::SeitenMitKopfAmEnde(seiten,
                                            [&](const std::string& z) {
                                                return std::any_of(koepfe.begin(), koepfe.end(), [&](const std::string& k) {
                                                    return z == k || z.rfind(k + ":", 0) == 0;
                                                });
                                            }),
                  "");
    }
    ResetGlobalState();
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// The editor's Open names what showing a meal would rewrite unasked, and a cut last line; the
// sound file and a sound block with a foreign label read without a word.
TEST(Diaetdatei, OpenNamesBlocksThatShowingAMealWouldRewrite) {
    struct Fall {
        const char* was;
        std::function<void(std::vector<std::string>&)> schade;
        bool genannt;
    };
    const std::vector<Fall> faelle = {
        {"sound", [](std::vector<std::string>&) {}, false},
        {"empty line before the label", [](std::vector<std::string>& z) { z.insert(z.begin() + 12, ""); }, true},
        {"block line doubled", [](std::vector<std::string>& z) { z.insert(z.begin() + 7, z[7]); }, true},
        {"cut in a component line", [](std::vector<std::string>& z) { z.resize(18); z[17] = "50\tC0"; }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<std::string> z = kDatei;
        f.schade(z);
        std::string text = VerbindeZeilen(z);
        // Only the cut case is shortened by two more characters of text, so the file ends
        // mid-line.
        if (std::string(f.was).starts_with("cut")) text.resize(text.size() - 2);
        test::Testordner o;
        o.Schreibe("test.die", text);
        Lesebericht bericht;
        const Diaetdatei d = Diaetdatei::Lies(o.Datei("test.die"), bericht);
        // The report must be non-empty exactly for the damaged cases and empty for the sound one.
        EXPECT_EQ(!bericht.Leer(), f.genannt) << bericht.Text();
        // Reading never alters the lines, whatever it reports: they equal the text split into
        // lines.
        EXPECT_EQ(d.Zeilen(), TeileZeilen(text));
    }
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// The delivered diets open without a word.
TEST(Diaetdatei, DeliveredDietsOpenWithoutAFinding) {
    int gelesen = 0;
    for (const auto& e : std::filesystem::directory_iterator(KESTRUM_BIN_DIR)) {
        if (e.path().extension() != ".die") continue;
        SCOPED_TRACE(e.path().string());
        Lesebericht bericht;
        // The diet is read only for its report; the returned file is discarded.
        Diaetdatei::Lies(e.path().string(), bericht);
        EXPECT_TRUE(bericht.Leer()) << bericht.Text();
        ++gelesen;
    }
    // Guards against passing when no .die file is found in the folder.
    EXPECT_GT(gelesen, 0);
}

}  // namespace
}  // namespace kestrum
