// The plan model: row formulas against the food table, and the row commands with the row
// clipboard file.
#include "PlanFixture.h"
#include "platform/Dialoge.h"

#include <functional>

using namespace kestrum;
using namespace kestrum::test;

namespace {

class PlanModellTest : public PlanTest {};

// Columns of the default selection {1, 3, 4, 5, 10}: 5 energy, 6 protein, 7 fat, 8 carbohydrate,
// 9 sodium.
TEST_F(PlanModellTest, RowFormulasFromTheFoodTable) {
    struct Fall {
        const char* code;
        const char* menge;
        float faktor;
        const char *energie, *kohlenhydrate, *natrium;
    } faelle[] = {
        // 150 g apple: 150 x 218 / (100 x 4.184) kcal; sodium 1.5 mg.
        {"B100001", "150", 4.184f, "   78,2", "   20,7", "    1,5"},
        // "12,5" g bread in kJ: 125 kJ; its sodium is missing, so the cell stays empty.
        {"C200001", "12,5", 1.0f, "  125,0", "    5,6", ""},
        {"C200001", "12.5", 1.0f, "  125,0", "    5,6", ""},
        // No amount, an unreadable amount, a code the table does not have: no values at all.
        {"B100001", "", 4.184f, "", "", ""},
        {"B100001", "1.2.3", 4.184f, "", "", ""},
        {"Q999999", "100", 4.184f, "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.code) + " " + f.menge);
        Einstellungen.energieFaktor = f.faktor;
        PlanModell p;
        Zeile(p, 1, f.code, f.menge);
        EXPECT_EQ(p.Zelle(5, 1), f.energie);
        EXPECT_EQ(p.Zelle(8, 1), f.kohlenhydrate);
        EXPECT_EQ(p.Zelle(9, 1), f.natrium);
    }
}

TEST_F(PlanModellTest, ColumnsFollowTheSelection) {
    PlanModell p;
    EXPECT_EQ(p.Spalten(), 10);
    EXPECT_EQ(p.NaehrstoffDerSpalte(5), 1);
    EXPECT_EQ(p.NaehrstoffDerSpalte(9), 10);
    EXPECT_EQ(p.NaehrstoffDerSpalte(10), 0);
    EXPECT_EQ(p.Kopf(5), "kcal");
    EXPECT_EQ(p.Kopf(9), "Sodium");
    Zeile(p, 1, "G300001", "200");
    p.SetzeAuswahl({1, 10});
    p.BerechneAlle();
    EXPECT_EQ(p.Spalten(), 7);
    EXPECT_EQ(p.Zelle(6, 1), "   88,0");  // sodium now in the first nutrient column
    EXPECT_EQ(p.Zelle(7, 1), "");
}

TEST_F(PlanModellTest, NewFoodOverARowWithAnAmountIsRecomputedAtOnce) {
    PlanModell p;
    Zeile(p, 2, "B100001", "100", "1 medium");
    p.SetzeLebensmittel(2, SucheCode("G300001"));
    EXPECT_EQ(p[2].code, "G300001");
    EXPECT_EQ(p[2].name, "Milk, whole");
    EXPECT_EQ(p[2].portion, "");
    EXPECT_EQ(p.Zelle(9, 2), "   44,0");
}

TEST_F(PlanModellTest, LastUsedRowCountsRowsWithoutAName) {
    PlanModell p;
    EXPECT_EQ(p.LetzteZeile(), 0);
    Zeile(p, 3, "B100001", "100");
    p[7].code = "B100001";  // a code left after the name was cleared
    EXPECT_EQ(p.LetzteZeile(), 7);
    EXPECT_EQ(p.LetzteZeileMitMenge(), 3);
}

TEST_F(PlanModellTest, ClipboardFileHasTheRowLayout) {
    PlanModell p;
    Zeile(p, 1, "B100001", "200", "1 large");
    Ueberschrift(p, 2, "Lunch");
    p.Kopieren(1, 2);
    // n, then per row columns 1..N+4 and one empty line: N + 5 = 10 lines per row.
    std::string erwartet = "2\r\nB100001\r\nApple, raw\r\n200\r\n1 large\r\n  104,2\r\n    0,6\r\n    0,4\r\n"
                           "   27,6\r\n    2,0\r\n\r\n"
                           "\r\nLunch\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(LiesDateiText(Zwischendatei()), erwartet);
}

TEST_F(PlanModellTest, CutRowsThreeAndFourThenPasteAtRowOne) {
    PlanModell p;
    const char* codes[] = {"B100001", "C200001", "G300001", "S400001", "X500001", "B100001"};
    for (int r = 1; r <= 6; ++r) Zeile(p, r, codes[r - 1], std::to_string(r * 10));
    p.Ausschneiden(3, 4);
    EXPECT_EQ(p[3].code, "X500001");
    EXPECT_EQ(p[4].menge, "60");
    EXPECT_TRUE(p[5].Leer());
    EXPECT_TRUE(p[6].Leer());
    EXPECT_EQ(p.Einfuegen(1), 2);
    std::vector<std::string> menge;
    for (int r = 1; r <= 6; ++r) menge.push_back(p[r].menge);
    EXPECT_EQ(menge, (std::vector<std::string>{"30", "40", "10", "20", "50", "60"}));
    EXPECT_EQ(p.Zelle(9, 2), "15503,2");  // 40 g salt, recomputed
}

TEST_F(PlanModellTest, PasteUnderAnotherSelectionRecomputesInsteadOfShiftingColumns) {
    PlanModell vorher;  // five nutrients
    Zeile(vorher, 1, "G300001", "200", "1 glass");
    Ueberschrift(vorher, 2, "Dinner");
    Zeile(vorher, 3, "C200001", "50");
    vorher.Kopieren(1, 3);

    PlanModell p(std::vector<int>{1, 10, 3});  // another selection, fewer columns
    Zeile(p, 1, "S400001", "5");
    EXPECT_EQ(p.Einfuegen(1), 3);
    EXPECT_EQ(Inhalt(p, 4), (std::vector<std::string>{"G300001|Milk, whole|200|1 glass", "|Dinner||",
                                                      "C200001|Bread, wholemeal|50|", "S400001|Salt, iodised|5|"}));
    EXPECT_EQ(p.Zelle(6, 1), "   88,0");  // sodium of 200 g milk
    EXPECT_EQ(p.Zelle(7, 1), "    6,6");  // protein
    EXPECT_EQ(p.Zelle(6, 2), "");
}

TEST_F(PlanModellTest, PasteTakesTheMealEditorLayoutWithHintLines) {
    // A meal editor block: heading row of C lines, food rows of C lines, then hint lines.
    const int c = 10;
    std::vector<std::string> z{"2", "", "Breakfast"};
    z.resize(1 + c, "");
    std::vector<std::string> food{"B100001", "Apple, raw", "120", "1 small"};
    food.resize(c, "");
    z.insert(z.end(), food.begin(), food.end());
    z.push_back("Eat slowly.");
    SchreibeDateiSicher(Zwischendatei(), VerbindeZeilen(z));
    PlanModell p;
    EXPECT_EQ(p.Einfuegen(1), 2);
    EXPECT_EQ(Inhalt(p, 3), (std::vector<std::string>{"|Breakfast||", "B100001|Apple, raw|120|1 small", "|||"}));
}

// Rows the program copied itself paste back as they were: an amount longer than five characters
// (from a plan file or a recipe), and a meal editor block written under another nutrient
// selection, heading first, with its hint lines after the rows.
TEST_F(PlanModellTest, PasteTakesBackEveryClipboardTheProgramWrites) {
    auto meal = [](int c, std::vector<std::string> hinweise) {
        std::vector<std::string> z{"3", "", "Breakfast"};
        z.resize(1 + static_cast<size_t>(c), "");
        for (std::vector<std::string> food : {std::vector<std::string>{"B100001", "Apple, raw", "120", "1 small"},
                                              std::vector<std::string>{"G300001", "Milk, whole", "200", ""}}) {
            food.resize(static_cast<size_t>(c), "");
            z.insert(z.end(), food.begin(), food.end());
        }
        z.insert(z.end(), hinweise.begin(), hinweise.end());
        return VerbindeZeilen(z);
    };
    struct Fall {
        const char* name;
        std::function<void()> kopiere;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"own rows with a long amount",
         [] {
             PlanModell q;
             Zeile(q, 1, "B100001", "1234.5");
             Zeile(q, 2, "C200001", " 150");
             q.Kopieren(1, 2);
         },
         {"B100001|Apple, raw|1234.5|", "C200001|Bread, wholemeal| 150|"}},
        {"a meal of fewer columns with hints", [&] { SchreibeDateiSicher(Zwischendatei(), meal(7, {"Eat slowly."})); },
         {"|Breakfast||", "B100001|Apple, raw|120|1 small", "G300001|Milk, whole|200|"}},
        {"a meal of more columns with hints",
         [&] { SchreibeDateiSicher(Zwischendatei(), meal(14, {"Eat slowly.", "", "No sugar."})); },
         {"|Breakfast||", "B100001|Apple, raw|120|1 small", "G300001|Milk, whole|200|"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.kopiere();
        PlanModell p;
        Zeile(p, 1, "S400001", "5");
        const int n = static_cast<int>(f.erwartet.size());
        EXPECT_EQ(p.Einfuegen(1), n);
        std::vector<std::string> erwartet = f.erwartet;
        erwartet.push_back("S400001|Salt, iodised|5|");
        EXPECT_EQ(Inhalt(p, n + 1), erwartet);
        EXPECT_EQ(p.Zelle(5, 2), n == 2 ? "  358,5" : "   62,5");  // recomputed from the food table
    }
}

// A text cell that holds a food code (a portion text, a hint) must not make paste read the
// program's own clipboard in another layout: the layout it writes under the current selection
// is taken first, the plan's and then the meal editor's.
TEST_F(PlanModellTest, PasteReadsItsOwnLayoutEvenWhenATextCellHoldsACode) {
    const std::vector<int> auswahl{1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16};  // 17 lines a row
    const size_t c = PlanFesteSpalten + auswahl.size();
    auto meal = [&](const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& hinweise) {
        std::vector<std::string> z{std::to_string(rows.size())};
        for (std::vector<std::string> r : rows) {
            r.resize(c, "");
            z.insert(z.end(), r.begin(), r.end());
        }
        z.insert(z.end(), hinweise.begin(), hinweise.end());
        SchreibeDateiSicher(Zwischendatei(), VerbindeZeilen(z));
    };
    struct Fall {
        const char* name;
        std::function<void()> kopiere;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"plan rows, a portion text that is a code",
         [&] {
             PlanModell q(auswahl);
             Ueberschrift(q, 1, "Breakfast");
             Ueberschrift(q, 2, "Tea without sugar");
             q[2].portion = "B100001";
             Ueberschrift(q, 3, "Drink water");
             q.Kopieren(1, 3);
         },
         {"|Breakfast||", "|Tea without sugar||B100001", "|Drink water||"}},
        {"a meal, a portion text that is a code",
         [&] {
             meal({{"", "Porridge"}, {"C200001", "Bread, wholemeal", "50", ""}, {"G300001", "Milk, whole", "", "B100001"}},
                  {"Cook 5 minutes.", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "end"});
         },
         {"|Porridge||", "C200001|Bread, wholemeal|50|", "G300001|Milk, whole||B100001"}},
        {"a meal, hints that are codes",
         [&] {
             meal({{"", "Snack"}, {"C200001", "Bread, wholemeal", "50", ""}},
                  {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "B100001", "", "", "", "", "",
                   "", "", "", "", "", "", "", "", "", "", "", "B100001", "x"});
         },
         {"|Snack||", "C200001|Bread, wholemeal|50|"}},
        {"a meal of a food no longer in the table, its portion text a code",
         [&] { meal({{"", "Snack"}, {"Q999999", "Gone food", "", "B100001"}}, {"a", "", "", "", "", "", "z"}); },
         {"|Snack||", "Q999999|Gone food||B100001"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.kopiere();
        PlanModell p(auswahl);
        const int n = static_cast<int>(f.erwartet.size());
        EXPECT_EQ(p.Einfuegen(1), n);
        EXPECT_EQ(Inhalt(p, n), f.erwartet);
    }
}

// The rows of a clipboard whose count line was damaged fit no layout: the paste is refused as an
// unreadable clipboard is. The same rows pasted after the nutrient selection changed between
// Copy and Paste arrive whole.
TEST_F(PlanModellTest, PasteRefusesADamagedCountAndReadsAnotherSelectionsRows) {
    const std::vector<int> auswahl{1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16};  // 17 lines a row
    auto kopiere = [&] {
        PlanModell q(auswahl);
        Ueberschrift(q, 1, "Breakfast");
        Ueberschrift(q, 2, "Tea without sugar");
        q[2].portion = "B100001";
        Ueberschrift(q, 3, "Drink water");
        Zeile(q, 4, "C200001", "60");
        q.Kopieren(1, 4);
    };
    const std::vector<std::string> erwartet{"|Breakfast||", "|Tea without sugar||B100001", "|Drink water||",
                                            "C200001|Bread, wholemeal|60|"};
    for (const char* zahl : {"7", "6", "5", "3", "2"}) {
        SCOPED_TRACE(std::string("count line ") + zahl);
        kopiere();
        std::string text = LiesDateiText(Zwischendatei());
        text.replace(0, 1, zahl);
        SchreibeDateiSicher(Zwischendatei(), text);
        PlanModell p(auswahl);
        Zeile(p, 1, "S400001", "5");
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "The clipboard cannot be read.");
        EXPECT_EQ(p.Einfuegen(1), 0);
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(Inhalt(p, 2), (std::vector<std::string>{"S400001|Salt, iodised|5|", "|||"}));
    }
    for (const std::vector<int>& andere : {std::vector<int>{1, 3, 4, 5, 10}, std::vector<int>{1, 3},
                                           std::vector<int>{1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}}) {
        SCOPED_TRACE(std::to_string(andere.size()) + " nutrients at paste");
        kopiere();
        PlanModell p(andere);
        EXPECT_EQ(p.Einfuegen(1), 4);
        EXPECT_EQ(Inhalt(p, 4), erwartet);
        EXPECT_EQ(p.Zelle(5, 4), "  143,4");  // recomputed from the food table
    }
}

// A pasted food row is named by the food table, as an opened plan is; a code the table lacks
// keeps the name it came with.
TEST_F(PlanModellTest, PastedFoodsTakeTheTablesName) {
    PlanModell q;
    Zeile(q, 1, "B100001", "120", "1 small");
    q[1].name = "My apple";
    Zeile(q, 2, "Q999999", "30");
    q[2].name = "Home-made jam";
    q.Kopieren(1, 2);
    PlanModell p;
    EXPECT_EQ(p.Einfuegen(1), 2);
    EXPECT_EQ(Inhalt(p, 2), (std::vector<std::string>{"B100001|Apple, raw|120|1 small", "Q999999|Home-made jam|30|"}));
}

TEST_F(PlanModellTest, PasteRefusesWhatDoesNotFitAndChangesNothing) {
    struct Fall {
        const char* name;
        std::string datei;
        bool meldung;
    } faelle[] = {
        {"more rows than the plan", "400\r\n", true},
        {"rows without their lines", "3\r\nB100001\r\nApple\r\n", true},
        {"a code where the count belongs", "B100001\r\n", false},
        {"a negative count", "-2\r\n\r\n", false},
        {"an empty file", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SchreibeDateiSicher(Zwischendatei(), f.datei);
        PlanModell p;
        Zeile(p, 1, "B100001", "100");
        SkriptDialogeScope dlg;
        if (f.meldung) dlg->ErwarteMeldung(Knopf::Ok);
        EXPECT_EQ(p.Einfuegen(1), 0);
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(Inhalt(p, 2), (std::vector<std::string>{"B100001|Apple, raw|100|", "|||"}));
    }
    std::filesystem::remove(Zwischendatei());
    PlanModell p;
    EXPECT_EQ(p.Einfuegen(1), 0);  // no clipboard yet: nothing, no message
}

TEST_F(PlanModellTest, PasteIntoAFullPlanIsRefused) {
    PlanModell p;
    Zeile(p, 1, "B100001", "100");
    p.Kopieren(1, 1);
    Zeile(p, 399, "C200001", "10");
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "do not fit");
    EXPECT_EQ(p.Einfuegen(5), 0);
    EXPECT_EQ(p[399].code, "C200001");
    EXPECT_TRUE(dlg->AllesBeantwortet());
    // With room below, pasting at the last row works.
    p.LeereZeile(399);
    EXPECT_EQ(p.Einfuegen(399), 1);
    EXPECT_EQ(p[399].code, "B100001");
}

TEST_F(PlanModellTest, InsertingRowsAndHeadingsLosesNoRow) {
    PlanModell p;
    Zeile(p, 1, "B100001", "100");
    Zeile(p, 2, "C200001", "50");
    Ueberschrift(p, 3, "Lunch");
    Ueberschrift(p, 4, "Dinner");
    ASSERT_TRUE(p.UeberschriftEinfuegen(2, "Snack"));
    EXPECT_EQ(Inhalt(p, 5), (std::vector<std::string>{"B100001|Apple, raw|100|", "|Snack||",
                                                      "C200001|Bread, wholemeal|50|", "|Lunch||", "|Dinner||"}));
    EXPECT_EQ(p.Zelle(5, 3), "  119,5");  // the moved row keeps its values

    Ueberschrift(p, 399, "Last");
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "full");
    EXPECT_FALSE(p.ZeileEinfuegen(1));
    EXPECT_EQ(p[399].name, "Last");
    EXPECT_EQ(p[1].code, "B100001");
    EXPECT_TRUE(dlg->AllesBeantwortet());
}

TEST_F(PlanModellTest, DeleteEmptyRowsKeepsHeadingsAndTheClipboard) {
    Ueberschriftstexte[1] = "Breakfast";
    Ueberschriftstexte[2] = "Lunch";  // the other slots are empty and must match nothing
    PlanModell p;
    Ueberschrift(p, 1, "Breakfast: at home");
    Zeile(p, 3, "B100001", "100");
    Ueberschrift(p, 5, "A note");
    Zeile(p, 6, "C200001", "0");
    Zeile(p, 8, "G300001", "0,5");
    Ueberschrift(p, 9, "Lunch");
    p.Kopieren(3, 3);
    const std::string clip = LiesDateiText(Zwischendatei());

    PlanModell menue = p;
    menue.LeereZeilenLoeschen(true);
    EXPECT_EQ(Inhalt(menue, 5), (std::vector<std::string>{"|Breakfast: at home||", "B100001|Apple, raw|100|",
                                                          "G300001|Milk, whole|0,5|", "|Lunch||", "|||"}));
    EXPECT_EQ(menue.Zelle(9, 3), "    0,2");

    p.LeereZeilenLoeschen(false);  // plan as recipe: only rows with an amount
    EXPECT_EQ(Inhalt(p, 3), (std::vector<std::string>{"B100001|Apple, raw|100|", "G300001|Milk, whole|0,5|", "|||"}));
    EXPECT_EQ(LiesDateiText(Zwischendatei()), clip);
    EXPECT_EQ(p.Einfuegen(1), 1);
}

TEST_F(PlanModellTest, SortByAColumnKeepsFractionalAmountsLargestFirst) {
    PlanModell p;
    Ueberschrift(p, 1, "Breakfast");
    Zeile(p, 2, "B100001", "100");   // 52.1 kcal
    Zeile(p, 3, "C200001", "50,5");  // 120.7 kcal
    Zeile(p, 4, "G300001", "");      // no amount: dropped
    Zeile(p, 5, "S400001", "5");     // 0 kcal
    Zeile(p, 6, "X500001", "0");     // amount 0: dropped
    Zeile(p, 7, "S400001", "2");     // 0 kcal, after row 5
    p.Kopieren(2, 2);
    const std::string clip = LiesDateiText(Zwischendatei());
    p.SortiereNachSpalte(5);
    EXPECT_EQ(Inhalt(p, 5), (std::vector<std::string>{"C200001|Bread, wholemeal|50,5|", "B100001|Apple, raw|100|",
                                                      "S400001|Salt, iodised|5|", "S400001|Salt, iodised|2|", "|||"}));
    EXPECT_EQ(p.Zelle(5, 1), "  120,7");
    EXPECT_EQ(LiesDateiText(Zwischendatei()), clip);
}

}  // namespace
