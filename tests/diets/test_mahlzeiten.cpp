// The meal editor's computations: energy cells, the statistics of a meal type, and meals
// through the row clipboard that the plan window shares.
#include "diets/Mahlzeitenmodell.h"
#include "platform/Datei.h"
#include "tests/plan/PlanFixture.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

using Mahlzeiten_ = PlanTest;

TEST_F(Mahlzeiten_, EnergyCellsAreWholeNumbersInTheDisplayUnit) {
    struct Fall {
        const char* code;
        const char* menge;
        float faktor;
        const char* energie;
    } faelle[] = {
        {"B100001", "150", 4.184f, "78"},   // 150 x 218 / 418.4 = 78.2
        {"C200001", " 12,5", 4.184f, "30"}, // 125 / 4.184 = 29.9
        {"G300001", "5", 1.0f, "14"},       // 13.5: halves go to the even neighbour
        {"G300001", "15", 1.0f, "40"},      // 40.5
        {"G300001", "0", 1.0f, "0"},
        {"G300001", "", 1.0f, ""},
        {"G300001", "1..2", 1.0f, ""},
        {"Q999999", "100", 1.0f, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.code) + " " + f.menge);
        Einstellungen.energieFaktor = f.faktor;
        EXPECT_EQ(Energiezelle(f.code, f.menge), f.energie);
    }
}

const std::vector<std::string> kTypen = {
    "Diet",
    "#Snack", "", "A", "B", "C", "Ghost", "",
    "*A", "", "100\tC200001\tBread\t", "", "Hint:", "",
    "*B", "", "250\tG300001\tMilk\t", "1..2\tB100001\tApple\t", "", "Hint:", "",
    "*C", "", "50\tB100001 \tApple\t", "30\tQ999999\tLost\t", "", "Hint:", "",
    "#Empty", "", "",
};

TEST_F(Mahlzeiten_, StatisticsOfAType) {
    Diaetdatei d(kTypen);
    std::vector<Diaetkomponente> offen{{"200", "C200001", "Bread", ""}, {"x", "G300001", "Milk", ""}};
    // Energy first: the energy row in kcal. A: 1000 kJ, protein 9; B: 675 kJ, 8.25 g (the
    // unreadable amount adds nothing); C: 109 kJ, 0.15 g. "Ghost" has no block but is a meal of
    // the list, so the mean is over four.
    auto z = Mahlzeitenstatistik(d, "Snack", offen, {1, 3});
    ASSERT_EQ(z.size(), 2u);
    EXPECT_TRUE(z[0].mitTyp);
    EXPECT_NEAR(z[0].offen, 2000 / 4.184, 1e-3);
    EXPECT_NEAR(z[0].mittel, 446 / 4.184, 1e-3);
    EXPECT_NEAR(z[0].minimum, 109 / 4.184, 1e-3);
    EXPECT_NEAR(z[0].maximum, 1000 / 4.184, 1e-3);
    EXPECT_EQ(z[1].naehrstoff, 3);
    EXPECT_NEAR(z[1].offen, 18, 1e-4);
    EXPECT_NEAR(z[1].mittel, 4.35, 1e-4);
    EXPECT_NEAR(z[1].minimum, 0.15, 1e-4);
    EXPECT_NEAR(z[1].maximum, 9, 1e-4);

    // Energy not first: every value in the table's unit.
    z = Mahlzeitenstatistik(d, "Snack", offen, {3, 1});
    EXPECT_NEAR(z[1].mittel, 446, 1e-3);
    EXPECT_NEAR(z[1].offen, 2000, 1e-3);

    z = Mahlzeitenstatistik(d, "Empty", {}, {1});
    EXPECT_FALSE(z[0].mitTyp);
    EXPECT_EQ(z[0].offen, 0);
}

TEST_F(Mahlzeiten_, AMealGoesThroughTheRowClipboardAndBack) {
    Diaetmahlzeit m{"Porridge", {{"60", "C200001", "Oats", "1 cup"}, {" 250 ", "G300001", "Milk", ""}}, "Hint:",
                    {"Cook it.", "#Stir"}};
    const std::string text = Zwischenablagetext(m, 10);
    std::vector<std::string> z = TeileZeilen(text);
    ASSERT_EQ(z.size(), 1u + 3 * 10 + 2);
    EXPECT_EQ(z[0], "3");
    EXPECT_EQ(std::vector<std::string>(z.begin() + 1, z.begin() + 3), (std::vector<std::string>{"", "Porridge"}));
    EXPECT_EQ(std::vector<std::string>(z.begin() + 21, z.begin() + 25),
              (std::vector<std::string>{"G300001", "Milk", "250", ""}));

    // Read back with the column count it was written with, also when the plan grid has another
    // one by now; without that count the rows and hint lines cannot be told apart.
    EXPECT_TRUE(LiesZwischenablage(z, {8}).komponenten.empty());
    for (std::vector<int> spalten : {std::vector<int>{10}, std::vector<int>{10, 8}, std::vector<int>{12, 10}}) {
        SCOPED_TRACE(spalten.front());
        Zwischenablageinhalt i = LiesZwischenablage(z, spalten);
        EXPECT_EQ(i.name, "Porridge");
        ASSERT_EQ(i.komponenten.size(), 2u);
        EXPECT_EQ(i.komponenten[1], (Diaetkomponente{"250", "G300001", "Milk", ""}));
        EXPECT_EQ(i.hinweise, (std::vector<std::string>{"Cook it.", "#Stir"}));
    }

    // The plan window pastes the heading and the foods and leaves the hint lines; its food rows
    // are named by the food table, as an opened plan's are.
    PlanModell plan;
    SchreibeDateiSicher(Pfad("zwischen.dat"), Zwischenablagetext(m, plan.Spalten()));
    EXPECT_EQ(plan.Einfuegen(1, Pfad("zwischen.dat")), 3);
    EXPECT_EQ(Inhalt(plan, 4), (std::vector<std::string>{"|Porridge||", "C200001|Bread, wholemeal|60|1 cup",
                                                         "G300001|Milk, whole|250|", "|||"}));
}

TEST_F(Mahlzeiten_, RowsCopiedInThePlanWindowBecomeAMeal) {
    PlanModell plan;
    Ueberschrift(plan, 1, "Breakfast");
    Ueberschrift(plan, 2, "");
    Ueberschrift(plan, 3, "Second breakfast");
    Zeile(plan, 4, "B100001", "120", "1 apple");
    Zeile(plan, 5, "G300001", "200");
    plan.Kopieren(1, 5, Pfad("zwischen.dat"));
    const std::vector<std::string> z = LiesZeilen(Pfad("zwischen.dat"));
    for (int spalten : {plan.Spalten(), 7}) {
        Zwischenablageinhalt i = LiesZwischenablage(z, {spalten});
        EXPECT_EQ(i.name, "Second breakfast");
        ASSERT_EQ(i.komponenten.size(), 2u);
        EXPECT_EQ(i.komponenten[0], (Diaetkomponente{"120", "B100001", "Apple, raw", "1 apple"}));
        EXPECT_TRUE(i.hinweise.empty());
    }
    // Without a heading the meal has no name of its own.
    plan.Kopieren(4, 5, Pfad("zwischen.dat"));
    EXPECT_EQ(LiesZwischenablage(LiesZeilen(Pfad("zwischen.dat")), {plan.Spalten()}).name, "");
}

TEST_F(Mahlzeiten_, AClipboardThatIsNoneGivesNoRows) {
    // A meal without components: the count 1 and its heading row; nothing to insert.
    Zwischenablageinhalt leer = LiesZwischenablage(TeileZeilen(Zwischenablagetext({"Nothing", {}, "", {}}, 10)), {10});
    EXPECT_EQ(leer.name, "Nothing");
    EXPECT_TRUE(leer.komponenten.empty());

    const std::vector<std::string> zeile(10, "");
    std::vector<std::vector<std::string>> faelle = {
        {},
        {"x"},
        {"-1", "B100001"},
        {"0"},
        {"3", "B100001", "Apple", "100", "", ""},       // fewer lines than three rows
        {"B100001", "Apple", "100", "", "", "", "", ""},  // "delete empty rows" leaves no count
    };
    for (const auto& f : faelle) EXPECT_TRUE(LiesZwischenablage(f, {8}).komponenten.empty());
}

TEST(Mahlzeitenname, FromAHeading) {
    struct Fall {
        const char* ueberschrift;
        const char* name;
    } faelle[] = {
        {"", "Clipboard"}, {"   ", "Clipboard"}, {"***", "Clipboard"}, {"  Lunch  ", "Lunch"},
        {"#Lunch", "Lunch"}, {"* # Soup", "Soup"}, {"Tea\ttime", "Tea time"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(NameAusUeberschrift(f.ueberschrift), f.name) << f.ueberschrift;
}

}  // namespace
}  // namespace kestrum::test
