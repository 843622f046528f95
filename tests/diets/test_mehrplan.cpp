// The analysis of several plans: plan files read into records of their own, the work files
// (results per day, subgroups, food listing, meals), the mean, the table and the report, the
// option rules, and the window offscreen on plans saved by the plan window.
#include "test_mehrplan_welt.h"

#include "core/Befehle.h"
#include "diets/Einkauf.h"
#include "diets/Manalys.h"
#include "diets/Einkaufsliste.h"
#include "diets/Mehrplananalyse.h"
#include "diets/MehrplanAuswahl.h"
#include "plan/Beratungsbrief.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QThread>
#include <QTreeView>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kestrum::test {
namespace {

std::vector<std::string> Zeilen(const std::string& crlf) {
    std::vector<std::string> z = TeileZeilen(crlf);
    return z;
}

class Mehrplan_ : public MehrplanWelt {
protected:
    Rezeptaufloesung rezepte;

    void SetUp() override {
        MehrplanWelt::SetUp();
        rezepte = Rezeptaufloesung::Lade();
    }

    // Analyses the files (names in the program folder) with the options.
    Mehrplananalyse Analysiere(const std::vector<std::string>& namen, MehrplanOptionen o = {}) {
        Mehrplananalyse a(o, rezepte);
        for (const std::string& n : namen) a.Plan(LiesMehrplan(Pfad(n), person_typ{}));
        return a;
    }
    // The value under a heading of "group.txt" in the line of a plan.
    static std::string Untergruppe(const Mehrplananalyse& a, size_t plan, const std::string& kopf) {
        std::vector<std::string> z = Zeilen(a.Untergruppendatei());
        for (size_t i = 1; !z[1].empty(); ++i) {
            if (Feld_(z[1], i) == kopf) return Feld_(z[2 + plan], i);
            if (Feld_(z[1], i).empty() && i > 1) break;
        }
        return "?";
    }
};

TEST_F(Mehrplan_, RowsEndAtThePersonLineAndAPlanWithoutOneIsOneDayOfTheNewPlanPerson) {
    person_typ vorgabe;
    vorgabe.Tage = 1;
    vorgabe.Gewicht = 65;
    vorgabe.PersonName = "Default";
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        size_t reihen;
        int tage;
        const char* person;
    } faelle[] = {
        // An empty line is an empty row: the rows after it still count, and the person line
        // after them is found.
        {"empty line inside", {"100\tC200001\tBread\t", "", "50\tG300001\tMilk\t", Person(2, "Eve"), "B", "C"}, 3, 2, "Eve"},
        {"no person line", {"100\tC200001\tBread\t"}, 1, 1, "Default"},
        {"zero days", {"100\tC200001\tBread\t", "a 0 1170 6537w#"}, 1, 1, "Default"},
        {"person line first", {Person(5, "Ann")}, 0, 5, "Ann"},
    };
    for (const Fall& f : faelle) {
        Mehrplan p = MehrplanAusZeilen(f.zeilen, "/x/" + std::string(f.name) + ".epl", vorgabe);
        EXPECT_EQ(p.zeilen.size(), f.reihen) << f.name;
        EXPECT_EQ(p.Tage(), f.tage) << f.name;
        EXPECT_EQ(p.person.PersonName, f.person) << f.name;
        EXPECT_EQ(p.name, std::string(f.name) + ".epl");
    }
    // An old heading "0" TAB seven blanks TAB is a heading; a heading of the automatic diet too.
    Mehrplan p = MehrplanAusZeilen({"0\t       \tMorning", "0\t\tNoon", "150\tC200001\tBread\t", "12,5\tG300001\tMilk\t"},
                                   "p.epl", vorgabe);
    EXPECT_TRUE(IstUeberschrift(p.zeilen[0]));
    EXPECT_TRUE(IstUeberschrift(p.zeilen[1]));
    EXPECT_FALSE(IstUeberschrift(p.zeilen[2]));
    EXPECT_FLOAT_EQ(Planmenge(p.zeilen[3].menge), 12.5f);
    EXPECT_FLOAT_EQ(Planmenge("1.2.3"), 0);  // never -99999
    EXPECT_FLOAT_EQ(Planmenge(""), 0);
}

TEST_F(Mehrplan_, APlanNamedWithAnUmlautKeepsItsNameInTheReportTheTablesAndTheShoppingList) {
    // The file system holds the name as UTF-8; reports and tables are CP1252.
    Plan("M\xC3\xBCller.epl", {"100\tC200001\tBread\t"}, Person(1));
    const std::string cp1252 = "M\xFC" "ller.epl";
    EXPECT_EQ(LiesMehrplan(Pfad("M\xC3\xBCller.epl"), person_typ{}).name, cp1252);

    MehrplanOptionen o;
    o.ausgabe = MehrplanAusgabe::Text;
    o.lmTabelle = true;
    Mehrplananalyse a = Analysiere({"M\xC3\xBCller.epl"}, o);
    EXPECT_EQ(Feld_(Zeilen(a.Ergebnisdatei())[2], 1), cp1252);
    EXPECT_EQ(Feld_(Zeilen(a.Untergruppendatei())[2], 1), cp1252);
    EXPECT_EQ(Feld_(Zeilen(a.Listendatei())[1], 1), cp1252);
    EXPECT_NE(a.Bericht().find("Plans analysed 1: M\\'fcller.epl\\par "), std::string::npos);

    Einkaufsliste e(rezepte);
    e.Plan(LiesMehrplan(Pfad("M\xC3\xBCller.epl"), person_typ{}));
    EXPECT_NE(e.Rtf(1, "Factor", "1").find("Plans: M\\'fcller.epl\\par"), std::string::npos);
    EXPECT_NE(e.Tabelle(1, "Factor", "1").find("Plans: " + cp1252 + ", "), std::string::npos);
}

TEST_F(Mehrplan_, TwoOneDayPlansAndASevenDayPlanArePerDayAndTheMeanIsInKilojoules) {
    Plan("one.epl", {"100\tC200001\tBread\t"}, Person(1, "Ann"));
    Plan("two.epl", {"200\tG300001\tMilk\t"}, Person(1, "Bob"));
    Plan("week.epl", {"700\tC200001\tBread\t", "350\tK300001\tPotato\t"}, Person(7, "Cy"));

    Mehrplananalyse a = Analysiere({"one.epl", "two.epl"});
    std::vector<std::string> r = Zeilen(a.Ergebnisdatei());
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], "Nutrients per day");
    EXPECT_EQ(r[1], "Plan\t\tDays\tRequirement\tEnergy (kcal)\tProtein (g)\t%\tFat (g)\t%\tCarbohydrate (g)\t%\t"
                    "Sodium (mg)\tName\tAge\tHeight\tWeight\tSex\tBMR (kJ)\tActivity (kJ)\tSum (kJ)");
    // 100 g bread: 1000 kJ = 239.01 kcal; protein 153 kJ, fat 111, carbohydrate 765 of 1029.
    // Requirement of a woman of 37, 170 cm, 65 kg without activities: 6146 kJ = 1468.99 kcal.
    EXPECT_EQ(r[2], "one.epl\t\t1\t1468,99\t239,01\t9,00\t15\t3,00\t11\t45,00\t74\t0,00\tAnn\t37\t170\t65\tw\t"
                    "  6146\t     0\t  6146\t");
    // 200 g milk: 540 kJ = 129.06 kcal; shares 112.2, 266.4 and 163.2 of 541.8 kJ.
    EXPECT_EQ(r[3], "two.epl\t\t1\t1468,99\t129,06\t6,60\t21\t7,20\t49\t9,60\t30\t88,00\tBob\t37\t170\t65\tw\t"
                    "  6146\t     0\t  6146\t");
    const Naehrstoffvektor mittel = a.Mittel();
    EXPECT_NEAR(mittel[1], 770, 0.01);  // (1000 + 540) / 2, in kJ
    EXPECT_NEAR(mittel[3], 7.8, 1e-4);
    EXPECT_NEAR(mittel[10], 44, 1e-4);
    EXPECT_EQ(a.LetztePerson().PersonName, "Bob");

    // Seven days: 100 g bread and 50 g potato per day, also in the subgroups.
    Mehrplananalyse w = Analysiere({"week.epl"});
    EXPECT_EQ(Feld_(Zeilen(w.Ergebnisdatei())[2], 3), "7");
    EXPECT_EQ(Feld_(Zeilen(w.Ergebnisdatei())[2], 5), "274,86");
    EXPECT_NEAR(w.Mittel()[1], 1150, 0.01);
    EXPECT_EQ(Untergruppe(w, 0, "C2"), "  100");
    EXPECT_EQ(Untergruppe(w, 0, "K3"), "   50");
    EXPECT_EQ(w.TageJePlan(), std::vector<int>{7});
}

TEST_F(Mehrplan_, EnergySharesAlwaysCountAlcoholAndAreEmptyWithoutEnergy) {
    SetzeAuswahl({1, 3, 4, 5});  // alcohol not selected
    Plan("drink.epl", {"100\tX500001\tMacro\t", "100\tP100001\tBeer\t"}, Person(1));
    Plan("salt.epl", {"5\tS400001\tSalt\t"}, Person(1));
    Mehrplananalyse a = Analysiere({"drink.epl", "salt.epl"});
    std::vector<std::string> r = Zeilen(a.Ergebnisdatei());
    // 20.5 g protein, 10 g fat, 53 g carbohydrate and 4 g alcohol: 1735.5 kJ in all.
    EXPECT_EQ(Feld_(r[2], 7), "20");
    EXPECT_EQ(Feld_(r[2], 9), "21");
    EXPECT_EQ(Feld_(r[2], 11), "52");
    for (size_t f : {7u, 9u, 11u}) EXPECT_EQ(Feld_(r[3], f), "") << f;
    EXPECT_EQ(Feld_(r[3], 6), "0,00");
}

TEST_F(Mehrplan_, SubgroupsTakeLetterAndDigitAndRecipesByTheirIngredientsWithYield) {
    // 150 g of K3, 100 g of a food of letter A, 250 g of the apple cake: 200 / 500 x 250 / 0.8 =
    // 125 g of B1 and 300 / 500 x 250 / 0.8 = 187.5 g of C2.
    Plan("mix.epl", {"150\tK300001\tPotato\t", "100\tA100001\tOther\t", "250\t_000001\tApple cake\t"}, Person(1));
    Mehrplananalyse a = Analysiere({"mix.epl"});
    EXPECT_EQ(Untergruppe(a, 0, "K3"), "  150");
    EXPECT_EQ(Untergruppe(a, 0, "B1"), "  125");
    EXPECT_EQ(Untergruppe(a, 0, "C2"), "  188");
    std::vector<std::string> g = Zeilen(a.Untergruppendatei());
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0], "Subgroups");
    EXPECT_EQ(Feld_(g[1], 1), "Plans");
    EXPECT_EQ(Feld_(g[1], 2), "B0");
    EXPECT_EQ(Feld_(g[1], 211), "Z9");
    int belegt = 0;
    for (size_t i = 2; i <= 211; ++i) belegt += Feld_(g[2], i) != "    0";
    EXPECT_EQ(belegt, 3);  // nothing for the A food
    // The nutrients use the recipe's own values: 450 + 100 + 2000 kJ = 609.46 kcal.
    EXPECT_EQ(Feld_(Zeilen(a.Ergebnisdatei())[2], 5), "609,46");
}

TEST_F(Mehrplan_, UnknownCodesAreListedAndTheSharesOfFoodsWithoutAValueFollowThePlan) {
    SetzeAuswahl({1, 3, 4, 5, 9, 10});
    Plan("gaps.epl", {"100\tB100001\tApple\t", "100\tC200001\tBread\t", "50\tQ999999\tMystery food\t"}, Person(1));
    MehrplanOptionen o;
    o.unbekannt = true;
    Mehrplananalyse a = Analysiere({"gaps.epl"}, o);
    // Apple has no alcohol value (218 of 1218 kJ), bread no sodium value (1000 of 1218 kJ).
    std::vector<std::string> r = Zeilen(a.Ergebnisdatei());
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3], "Unknown share\t\t\t\t   0\t   0\t\t   0\t\t   0\t\t  18\t\t  82\t");
    EXPECT_EQ(a.Unbekannt(), std::vector<std::string>{"Unknown: gaps.epl Mystery food"});
    EXPECT_NEAR(a.Mittel()[1], 1218, 0.01);  // the unknown row counts for nothing
}

TEST_F(Mehrplan_, MealBlocksAreDividedByEachPlansOwnDays) {
    Plan("two.epl",
         {"100\tG300001\tMilk\t", "\t\tBreakfast", "200\tC200001\tBread\t", "\t\tSnack", "\t\t  Lunch",
          "300\tK300001\tPotato\t"},
         Person(2));
    Plan("three.epl", {"0\t\tBreakfast", "300\tC200001\tBread\t"}, Person(3));
    Plan("none.epl", {"100\tG300001\tMilk\t"}, Person(1));
    MehrplanOptionen o;
    o.mahlzeiten = true;
    Mehrplananalyse a = Analysiere({"two.epl", "three.epl", "none.epl"}, o);
    const std::vector<std::string> erwartet = {
        "Meal analysis",
        // The milk before the first heading is in no meal; 100 g bread per day of two days.
        "two.epl\t\tBreakfast\t\t239,01\t9,00\t15\t3,00\t11\t45,00\t74\t0,00\t",
        "two.epl\t\tSnack\t\t0,00\t0,00\t\t0,00\t\t0,00\t\t0,00\t",
        // 150 g potato per day: 450 kJ; protein 51, fat 5.55, carbohydrate 433.5 of 490.05 kJ.
        "two.epl\t\tLunch\t\t107,55\t3,00\t10\t0,15\t1\t25,50\t88\t7,50\t",
        "",
        "three.epl\t\tBreakfast\t\t239,01\t9,00\t15\t3,00\t11\t45,00\t74\t0,00\t",
        "",
        "none.epl\t\t\t\t0,00\t0,00\t\t0,00\t\t0,00\t\t0,00\t",
        "",
    };
    EXPECT_EQ(Zeilen(a.Mahlzeitendatei()), erwartet);
}

TEST_F(Mehrplan_, RecipesAreSplitInTheListingWhichMergesEachFoodOnce) {
    Plan("r1.epl", {"250\t_000001\tApple cake\t", "100\tG300001\tMilk\t1 glass"}, Person(1));
    Plan("r2.epl", {"100\tG300001\tMilk\t", "50\tB100001\tApple\t"}, Person(1));
    MehrplanOptionen o;
    o.lmTabelle = o.rezepte = o.zusammengefasst = true;
    Mehrplananalyse a = Analysiere({"r1.epl", "r2.epl"}, o);

    const std::string kopf = "\t\t\tg\tEnergy (kcal)\tProtein (g)\t%\tFat (g)\t%\tCarbohydrate (g)\t%\tSodium (mg)\t";
    std::vector<std::string> lm1 = Zeilen(a.Listendatei1());
    ASSERT_EQ(lm1.size(), 5u);
    EXPECT_EQ(lm1[0], kopf);
    // 250 g of 800 kJ = 478.0 kcal; protein 10 g is 170 of 2000 kJ, 8.5 %.
    EXPECT_EQ(lm1[1], "r1.epl\t_000001\tApple cake\t250\t  478,0\t   10,0\t9\t   25,0\t46\t   75,0\t64\t  125,0");

    std::vector<std::string> lm = Zeilen(a.Listendatei());
    ASSERT_EQ(lm.size(), 6u);
    EXPECT_EQ(lm[0], kopf);
    // 200 / 500 x 250 / 0.8 = 125 g of apple, 187.5 g of bread; their share columns stay empty.
    EXPECT_EQ(lm[1].substr(0, 43), "r1.epl\tB100001\tApple, raw\t   125,00\t   65,1");
    EXPECT_EQ(Feld_(lm[1], 7), "");
    EXPECT_EQ(Feld_(lm[2], 2), "C200001");
    EXPECT_EQ(Feld_(lm[2], 4), "   187,50");
    EXPECT_EQ(Feld_(lm[3], 2), "G300001");

    // Merged: apple 125 + 50 g, bread once as written, milk 100 + 100 g with the values of 200 g.
    std::vector<std::string> z = a.ZusammengefassteListe();
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], kopf);
    EXPECT_EQ(z[1].substr(0, z[1].find('\t', 24)), "B100001\tApple, raw\t\t  175,0");
    EXPECT_EQ(Feld_(z[2], 4), "   187,50");
    EXPECT_EQ(z[3], "G300001\tMilk, whole\t\t  200,0\t  129,1\t    6,6\t21\t    7,2\t49\t    9,6\t30\t   88,0");

    // The work files: "lm1.txt" holds the listing before the split.
    a.SchreibeArbeitsdateien(Programmordner);
    EXPECT_EQ(LiesDateiText(Pfad("lm1.txt")), a.Listendatei1());
    EXPECT_EQ(LiesDateiText(Pfad("lm.txt")), a.Listendatei());
    EXPECT_FALSE(DateiExistiert(Pfad("meals.txt")));
}

TEST_F(Mehrplan_, TheTableHasTheUnknownNoteOnItsTitleLineAndLineFeedsOnly) {
    Plan("t.epl", {"\t\tBreakfast", "100\tC200001\tBread\t", "50\tQ999999\tMystery {food}\t"}, Person(1));
    MehrplanOptionen o;
    o.mahlzeiten = o.lmTabelle = true;
    Mehrplananalyse a = Analysiere({"t.epl"}, o);
    const std::string t = a.Tabelle({"(B) Bread", "B0 all breads"});
    EXPECT_EQ(t.find('\r'), std::string::npos);
    EXPECT_EQ(t.substr(0, t.find('\n')), "Nutrients per day Unknown: t.epl Mystery {food}");
    const size_t ergebnis = t.find("t.epl\t\t1\t"), mahlzeit = t.find("t.epl\t\tBreakfast"),
                 liste = t.find("t.epl\tC200001"), gruppen = t.find("Subgroups\nPlans\t"),
                 datei = t.find("\n\n\n(B) Bread\nB0 all breads\n");
    EXPECT_LT(ergebnis, mahlzeit);
    EXPECT_LT(mahlzeit, liste);
    EXPECT_LT(liste, gruppen);
    EXPECT_LT(gruppen, datei);
    EXPECT_NE(datei, std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 14), "B0 all breads\n");
}

TEST_F(Mehrplan_, TheReportAnalysesTheMeanForTheLastPlansPersonAndLeavesTheOpenPlanAlone) {
    Plan("one.epl", {"\t\tMorning", "100\tC200001\tBread {wholemeal}\t2 slices"}, Person(1, "Ann"));
    Plan("two.epl", {"200\tG300001\tMilk\t"}, Person(1, "Bob"));
    OffenerPlan();
    const Planstand vorher = Stand();

    MehrplanOptionen o;
    o.ausgabe = MehrplanAusgabe::Text;
    std::string d = Analysiere({"one.epl", "two.epl"}, o).Bericht();
    EXPECT_EQ(Stand(), vorher);
    EXPECT_EQ(d.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(d.find("Plans analysed 2: one.epl, two.epl\\par "), std::string::npos);
    EXPECT_NE(d.find("\\b\\fs30\\qc Several plans\\fs24"), std::string::npos);  // its own title
    EXPECT_EQ(d.find("Linked plans"), std::string::npos);
    EXPECT_NE(d.find("Nutrient analysis"), std::string::npos);
    // The mean energy 770 kJ = 184.0 kcal.
    EXPECT_NE(d.find("Energy\\tab     184,0 kcal"), std::string::npos) << d;

    // With the listing: every row, the name escaped, the portion, and no list of names.
    o.lmRtf = true;
    d = Analysiere({"one.epl", "two.epl"}, o).Bericht();
    EXPECT_NE(d.find("\\par\\b one.epl\\b0\\par\\par Morning\\par Bread \\{wholemeal\\}\\tab 100 g (2 slices)\\tab   239,0 kcal \\par "),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("\\tqdec\\tx5670\\tqdec\\tx7938 "), std::string::npos);
    EXPECT_NE(d.find("\\qc Several plans\\fs24"), std::string::npos);
    EXPECT_EQ(d.find("Plans analysed"), std::string::npos);
    Einstellungen.portionsSpalte = 100;
    d = Analysiere({"one.epl"}, o).Bericht();
    EXPECT_NE(d.find("\\tqdec\\tx4670\\tqdec\\tx7938 "), std::string::npos);
    EXPECT_EQ(Stand(), vorher);
}

TEST_F(Mehrplan_, TheLetterIsForTheLastPlansPersonAndAppendsNoFiles) {
    Plan("one.epl", {"100\tC200001\tBread\t"}, Person(1, "Ann"));
    Plan("two.epl", {"200\tG300001\tMilk\t"}, Person(1, "Bob"));
    SchreibeDateiSicher(Pfad("old.txt"), "FROM AN EARLIER LETTER\r\n");
    Uebergabetext = "old.txt;";
    Sprachtexte[69] = "Body weight";
    Sprachtexte[70] = "You weigh";
    Einstellungen.mitGewichtBeurteilung = 1;
    OffenerPlan();
    const Planstand vorher = Stand();

    Kommentardatei k = Kommentardatei::AusZeilen({"1", "2", "3", "A letter for you.", "more"});
    MehrplanOptionen o;
    o.ausgabe = MehrplanAusgabe::Text;
    o.kommentar = true;
    Mehrplananalyse a(o, rezepte, Personendaten.PersonName, k.Einleitung());
    for (const char* n : {"one.epl", "two.epl"}) a.Plan(LiesMehrplan(Pfad(n), person_typ{}));
    const std::string d = a.Bericht(&k);
    EXPECT_NE(d.find("\\b Nutrition counselling: Open Person\\b0\\fs24\\par\\par A letter for you.\\par\\par "),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("{\\keepn \\b Body weight\\b0\\par\\par }You weigh 65"), std::string::npos) << d;
    EXPECT_EQ(d.find("EARLIER"), std::string::npos);
    EXPECT_EQ(Stand(), vorher);
}

TEST(MehrplanOptionen_, AClickIsNeverUndoneByTheRulesItStarts) {
    using K = MehrplanKlick;
    using A = MehrplanAusgabe;
    auto mit = [](auto f) {
        MehrplanOptionen o;
        f(o);
        return o;
    };
    struct Fall {
        const char* name;
        MehrplanOptionen vorher;  // with the clicked control already in its new state
        K klick;
        MehrplanOptionen nachher;
    } faelle[] = {
        {"unknown shares with the report listing",
         mit([](auto& o) { o.ausgabe = A::Text; o.lmRtf = true; o.unbekannt = true; }), K::Unbekannt,
         mit([](auto& o) { o.ausgabe = A::Tabelle; o.unbekannt = true; })},
        {"comment with the meal analysis",
         mit([](auto& o) { o.mahlzeiten = true; o.kommentar = true; }), K::Kommentar,
         mit([](auto& o) { o.ausgabe = A::Text; o.kommentar = true; })},
        {"report listing", mit([](auto& o) { o.unbekannt = true; o.lmRtf = true; }), K::LmRtf,
         mit([](auto& o) { o.ausgabe = A::Text; o.lmRtf = true; })},
        {"split recipes checks the listing", mit([](auto& o) { o.ausgabe = A::Text; o.rezepte = true; }), K::Rezepte,
         mit([](auto& o) { o.lmTabelle = true; o.rezepte = true; })},
        {"clearing the listing clears the split", mit([](auto& o) { o.rezepte = true; }), K::LmTabelle,
         mit([](auto&) {})},
        {"chart only", mit([](auto& o) { o.ausgabe = A::Grafik; o.lmRtf = o.kommentar = o.mahlzeiten = o.unbekannt = true; }),
         K::Grafik, mit([](auto& o) { o.ausgabe = A::Grafik; })},
        {"text output", mit([](auto& o) { o.ausgabe = A::Text; o.mahlzeiten = o.lmTabelle = true; }), K::Text,
         mit([](auto& o) { o.ausgabe = A::Text; o.lmTabelle = true; })},
        {"spreadsheet output", mit([](auto& o) { o.lmRtf = o.kommentar = true; }), K::Tabelle, mit([](auto&) {})},
        {"clearing the meal analysis changes nothing", mit([](auto& o) { o.ausgabe = A::Text; }), K::Mahlzeiten,
         mit([](auto& o) { o.ausgabe = A::Text; })},
    };
    for (const Fall& f : faelle) EXPECT_EQ(NachKlick(f.vorher, f.klick), f.nachher) << f.name;
}

class ManalysFenster : public MehrplanFenster {
protected:
    TManalys* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::MehrerePlaene));
        TManalys* d = Einzelfenster<TManalys>::Instanz();
        d->Auswahl->SetzeOrdner(ordner);
        d->Auswahl->Waehle({"a.epl", "b.epl", "c.epl"});
        return d;
    }
};

TEST_F(ManalysFenster, ThreePlansSavedByThePlanWindowGiveTheReportAndTheTable) {
    SpeichereImPlanfenster("a.epl", {{"", "Breakfast"}, {"C200001", "100"}}, 1);
    SpeichereImPlanfenster("b.epl", {{"", "Breakfast"}, {"G300001", "200"}}, 1);
    SpeichereImPlanfenster("c.epl", {{"", "Breakfast"}, {"C200001", "300"}, {"", "Lunch"}, {"K300001", "300"}}, 3);
    SchreibeDateiSicher(Pfad("notes.txt"), "not a plan\r\n");
    const std::vector<std::string> offen = Inhalt(m->Plan(), 4);
    const Planstand vorher = Stand();
    EXPECT_EQ(vorher.person.Tage, 3);

    TManalys* d = Oeffne();
    ASSERT_EQ(d->Auswahl->FileListBox1->count(), 3);  // plan files only
    d->Textausgabe->click();
    d->OKBtn->click();
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(gestartet.size(), 1u);
    const std::string rtf = LiesDateiText(Pfad("noname.rtf"));
    EXPECT_NE(rtf.find("Plans analysed 3: a.epl, b.epl, c.epl\\par "), std::string::npos);
    // (1000 + 540 + 1000 + 300) / 3 = 946.67 kJ = 226.3 kcal per day.
    EXPECT_NE(rtf.find("Energy\\tab     226,3 kcal"), std::string::npos);
    EXPECT_EQ(Stand(), vorher);
    EXPECT_EQ(Inhalt(m->Plan(), 4), offen);
    EXPECT_EQ(m->Dateiname(), Pfad("c.epl"));

    // The table: a meal line per block, each plan by its own days.
    d = Oeffne();
    d->Excel->click();
    d->Mahlzeitenanalyse->click();
    EXPECT_TRUE(d->Excel->isChecked());
    d->OKBtn->click();
    ASSERT_EQ(gestartet.size(), 2u);
    const std::string t = LiesDateiText(Pfad("excel.txt"));
    EXPECT_NE(t.find("\nc.epl\t\tBreakfast\t\t239,01\t"), std::string::npos);
    EXPECT_NE(t.find("\nc.epl\t\tLunch\t\t71,70\t"), std::string::npos);  // 100 g potato = 300 kJ
    EXPECT_NE(t.find("\nb.epl\t\t1\t"), std::string::npos);
    EXPECT_TRUE(DateiExistiert(Pfad("meals.txt")));
    EXPECT_EQ(Stand(), vorher);
    EXPECT_EQ(Inhalt(m->Plan(), 4), offen);

    // Nothing chosen: a hint, the window stays.
    d = Oeffne();
    d->Auswahl->Waehle({});
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, "at least one plan");
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(gestartet.size(), 2u);
}

// The folder tree brings the chooser's folder into view once; folders read later (one the user
// opens) leave it where the user has put it. The choosers open where plans were last chosen,
// unless a plan was saved or opened since.
TEST_F(ManalysFenster, TheFolderTreeShowsItsFolderOnceAndTheChoosersOpenWherePlansWereLastChosen) {
    namespace fs = std::filesystem;
    for (int i = 10; i < 70; ++i) fs::create_directories(Pfad("f" + std::to_string(i) + "/sub"));
    const std::string plaene = Pfad("f40");
    SchreibeDateiSicher(plaene + "/x.epl", "100\tB100001\tApple, raw\t\r\n");
    ASSERT_TRUE(FuehreBefehlAus(befehle::MehrerePlaene));
    TManalys* d = Einzelfenster<TManalys>::Instanz();
    Planauswahl& a = *d->Auswahl;
    QTreeView* baum = a.DirectoryListBox1;
    auto* modell = static_cast<QFileSystemModel*>(baum->model());
    auto warte = [](const std::function<bool()>& erfuellt) {
        for (int i = 0; i < 1000 && !erfuellt(); ++i) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
        return erfuellt();
    };
    a.SetzeOrdner(plaene);
    ASSERT_TRUE(warte([&] { return modell->filePath(baum->currentIndex()) == QString::fromLocal8Bit(plaene.c_str()); }));
    ASSERT_TRUE(warte([&] { return modell->rowCount(modell->index(QString::fromLocal8Bit(ordner.c_str()))) == 60; }));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_TRUE(baum->viewport()->rect().intersects(baum->visualRect(baum->currentIndex())));
    ASSERT_GT(baum->verticalScrollBar()->maximum(), 0);

    // The user scrolls to the top and opens another folder.
    QWheelEvent rad(QPointF(5, 5), baum->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(baum->viewport(), &rad);
    baum->verticalScrollBar()->setValue(0);
    const QModelIndex andere = modell->index(QString::fromLocal8Bit(Pfad("f12").c_str()));
    baum->expand(andere);
    ASSERT_TRUE(warte([&] { return modell->rowCount(andere) == 1; }));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(baum->verticalScrollBar()->value(), 0);
    EXPECT_EQ(a.Ordner(), plaene);

    // Plans chosen there: the choosers open there next, and so does the open dialog.
    a.Waehle({"x.epl"});
    emit a.FileListBox1->itemClicked(a.FileListBox1->item(0));
    EXPECT_EQ(Einstellungen.letzterOrdner, plaene);
    ASSERT_TRUE(FuehreBefehlAus(befehle::Einkaufsliste));
    EXPECT_EQ(Einzelfenster<TEinkauf>::Instanz()->Auswahl->Ordner(), plaene);
    // A plan saved elsewhere since: its folder.
    SpeichereImPlanfenster("a.epl", {{"C200001", "100"}}, 1);
    d->close();
    ASSERT_TRUE(FuehreBefehlAus(befehle::MehrerePlaene));
    EXPECT_EQ(a.Ordner(), ordner);
}

TEST_F(ManalysFenster, TheChartShowsTheMeanAndKeepsItWhenThePlanWindowRedraws) {
    SpeichereImPlanfenster("a.epl", {{"C200001", "100"}}, 1);
    SpeichereImPlanfenster("b.epl", {{"G300001", "200"}}, 1);
    SpeichereImPlanfenster("c.epl", {{"C200001", "300"}}, 3);
    const Planstand vorher = Stand();
    TManalys* d = Oeffne();
    d->Grafikausgabe->click();
    d->OKBtn->click();
    EXPECT_EQ(GrafikOffen, 'y');
    EXPECT_EQ(Uebergabetext, "%Vergleich");
    EXPECT_EQ(Stand(), vorher);
    EXPECT_TRUE(gestartet.empty());
}

}  // namespace
}  // namespace kestrum::test
