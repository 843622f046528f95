// The shopping list: grams per food over the chosen plans, recipes by their ingredients with
// the yield, the factor, the listing by food group; and the window offscreen.
#include "test_mehrplan_welt.h"

#include "core/Befehle.h"
#include "diets/Einkauf.h"
#include "diets/Einkaufsliste.h"
#include "diets/MehrplanAuswahl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kestrum::test {
namespace {

class Einkauf_ : public MehrplanWelt {
protected:
    Rezeptaufloesung rezepte;

    void SetUp() override {
        MehrplanWelt::SetUp();
        // The apple cake as 1000 g of 200 g bread and 800 g milk, yield 0.5.
        SchreibeDateiSicher(Pfad("rezepte.dat"),
                            "  1000.00\t_000001\tApple cake\r\nZusammensetzung:\r\n200\tC200001\tBread\t\r\n"
                            "800\tG300001\tMilk\t1 glass\r\n\r\n");
        SchreibeDateiSicher(Pfad("ausbeute.dat"), "_000001\tApple cake\t0.5\t\r\n");
        // A second vegetable, so that a group holds two foods.
        LebensmittelTabelle[++LebensmittelAnzahl] = LebensmittelTabelle[4];
        LebensmittelTabelle[LebensmittelAnzahl].code = "G300002";
        LebensmittelTabelle[LebensmittelAnzahl].name = "Carrot";
        SortiereLebensmittel(LebensmittelAnzahl);
        rezepte = Rezeptaufloesung::Lade();
        Plan("p1.epl", {"100\tG300001\tMilk\t", "20\tG300002\tCarrot\t"}, Person(1));
        Plan("p2.epl",
             {"\t\tLunch", "100\tG300001\tMilk\t", "0\tB100001\tApple\t", "250\t_000001\tApple cake\t",
              "50\tX500001\tMacro\t", "30\tQ999999\tMystery\t", "x\tK300001\tPotato\t", "\tS400001\tSalt\t"},
             Person(7));
    }

    Einkaufsliste Liste() {
        Einkaufsliste l(rezepte);
        for (const char* n : {"p1.epl", "p2.epl"}) l.Plan(LiesMehrplan(Pfad(n), person_typ{}));
        return l;
    }
};

TEST_F(Einkauf_, AmountsAddUpOverThePlansWithRecipesByTheirIngredientsAndTheFactor) {
    Einkaufsliste l = Liste();
    // Milk 100 + 100 + 250 / (1000 x 0.5) x 800 = 600 g, bread 250 / 500 x 200 = 100 g; the
    // apple with 0 g and the unreadable potato amount as 0 g; the dish without a recipe as it is;
    // the unknown code and the salt without an amount not at all. The days do not divide.
    const std::vector<std::pair<std::string, float>> erwartet = {
        {"G300001", 600}, {"G300002", 20}, {"B100001", 0}, {"C200001", 100}, {"X500001", 50}, {"K300001", 0}};
    EXPECT_EQ(l.Mengen().Eintraege(), erwartet);

    const std::string rtf = l.Rtf(2, "Factor", "2");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\\b Shopping list (Factor 2): \\b0\\fs24\\par\\par Plans: p1.epl, p2.epl\\par\\par "),
              std::string::npos);
    // Groups in the order of their texts; within a group the largest amount first.
    const std::string gruppen = rtf.substr(rtf.find("(B) Bread"));
    EXPECT_EQ(gruppen,
              "(B) Bread\\par\\par 0 g Apple, raw\\par \\par "
              "(C) Cereals\\par\\par 200 g Bread, wholemeal\\par \\par "
              "(G) Vegetables\\par\\par 1200 g Milk, whole\\par 40 g Carrot\\par \\par "
              "(K) Potatoes\\par\\par 0 g Potato, boiled\\par \\par "
              "(X) Dishes\\par\\par 100 g Macro test food\\par \\par ");

    EXPECT_EQ(l.Tabelle(2, "Factor", "2"),
              "Shopping list (Factor 2):\n\nPlans: p1.epl, p2.epl, \n\n"
              "(B) Bread\n0\tg Apple, raw\n(C) Cereals\n200\tg Bread, wholemeal\n"
              "(G) Vegetables\n1200\tg Milk, whole\n40\tg Carrot\n(K) Potatoes\n0\tg Potato, boiled\n"
              "(X) Dishes\n100\tg Macro test food\n");
}

TEST_F(Einkauf_, AFactorOutsideZeroToTenThousandCountsAsOneAndIsNotShown) {
    const struct {
        const char* text;
        float faktor;
    } faelle[] = {{"2", 2}, {"0", 0}, {"2,5", 2.5f}, {"10000", 10000}, {"-1", 1}, {"abc", 1}, {"10001", 1}, {"", 1}};
    for (const auto& f : faelle) EXPECT_FLOAT_EQ(Einkaufsfaktor(f.text), f.faktor) << f.text;

    Einkaufsliste l = Liste();
    const std::string eins = l.Rtf(Einkaufsfaktor("abc"), "Factor", "abc");
    EXPECT_NE(eins.find("\\b Shopping list: \\b0"), std::string::npos);
    EXPECT_EQ(eins.find("abc"), std::string::npos);
    EXPECT_EQ(l.Tabelle(1, "Factor", "1").substr(0, 15), "Shopping list\n\n");
    // Factor 0 lists every food with 0 g.
    const std::string null = l.Rtf(0, "Factor", "0");
    EXPECT_NE(null.find("(Factor 0): "), std::string::npos);
    EXPECT_NE(null.find("0 g Milk, whole\\par 0 g Carrot"), std::string::npos);
}

TEST_F(Einkauf_, ARecipeOfWeightZeroOrWithoutABlockIsBoughtAsItIs) {
    SchreibeDateiSicher(Pfad("rezepte.dat"), "0\t_000001\tApple cake\r\nZusammensetzung:\r\n200\tC200001\tBread\t\r\n\r\n");
    rezepte = Rezeptaufloesung::Lade();
    Einkaufsliste l(rezepte);
    l.Plan(MehrplanAusZeilen({"250\t_000001\tApple cake\t"}, "q.epl", person_typ{}));
    EXPECT_EQ(l.Mengen().Eintraege(), (std::vector<std::pair<std::string, float>>{{"_000001", 250}}));
}

// A recipe that cannot be split whole (an ingredient the table lacks, lines lost from its block)
// is bought as the dish itself: split, its salt pork or its missing lines would vanish silently.
TEST_F(Einkauf_, ARecipeThatCannotBeSplitWholeIsBoughtAsTheDish) {
    for (const char* block : {"1000\t_000001\tApple cake\r\nZusammensetzung:\r\n200\tC200001\tBread\t\r\n"
                              "800\tZ999999\tHome milk\t\r\n\r\n",
                              "1000\t_000001\tApple cake\r\nZusammensetzung:\r\n200\tC200001\tBread\t\r\n\r\n"}) {
        SchreibeDateiSicher(Pfad("rezepte.dat"), block);
        rezepte = Rezeptaufloesung::Lade();
        Einkaufsliste l(rezepte);
        l.Plan(MehrplanAusZeilen({"250\t_000001\tApple cake\t"}, "q.epl", person_typ{}));
        EXPECT_EQ(l.Mengen().Eintraege(), (std::vector<std::pair<std::string, float>>{{"_000001", 250}})) << block;
    }
}

class EinkaufFenster : public MehrplanFenster {};

TEST_F(EinkaufFenster, TwoPlansWithFactorTwoGoToTheSpreadsheetAndTheOpenPlanStays) {
    SpeichereImPlanfenster("a.epl", {{"", "Breakfast"}, {"G300001", "100"}, {"C200001", "50"}}, 1);
    SpeichereImPlanfenster("b.epl", {{"G300001", "100"}}, 7);
    const std::vector<std::string> offen = Inhalt(m->Plan(), 2);
    const Planstand vorher = Stand();

    ASSERT_TRUE(FuehreBefehlAus(befehle::Einkaufsliste));
    TEinkauf* e = Einzelfenster<TEinkauf>::Instanz();
    e->Auswahl->SetzeOrdner(ordner);
    e->Auswahl->Waehle({"a.epl", "b.epl"});
    e->Edit1->setText("2");
    e->CheckBox1->setChecked(true);
    e->BitBtn1->click();
    EXPECT_FALSE(e->isVisible());
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(LiesDateiText(Pfad("excel.txt")),
              "Shopping list (Factor 2):\n\nPlans: a.epl, b.epl, \n\n(C) Cereals\n100\tg Bread, wholemeal\n"
              "(G) Vegetables\n400\tg Milk, whole\n\r\n");
    EXPECT_EQ(Stand(), vorher);
    EXPECT_EQ(Inhalt(m->Plan(), 2), offen);

    // Nothing chosen: a hint, nothing shown.
    ASSERT_TRUE(FuehreBefehlAus(befehle::Einkaufsliste));
    e->Auswahl->Waehle({});
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "at least one plan");
        e->BitBtn1->click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(gestartet.size(), 1u);
}

}  // namespace
}  // namespace kestrum::test
