// The nutrient ranking: contributions of the rows (recipes by their ingredients without the
// yield, plan files per day), merged by food or group, ranked, laid out; drawn on screen and at
// the printer's scale; and the window over the current plan and over chosen files.
#include "test_mehrplan_welt.h"

#include "core/Befehle.h"
#include "core/Start.h"
#include "diets/MehrplanAuswahl.h"
#include "diets/Ranking.h"
#include "diets/RankingFenster.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace kestrum::test {
namespace {

constexpr int kVitaminC = 37;

void VitaminC(const char* code, float wert) { LebensmittelTabelle[SucheCode(code)].wert[kVitaminC] = wert; }

class Ranking_ : public MehrplanWelt {
protected:
    Rezeptaufloesung rezepte;

    void SetUp() override {
        MehrplanWelt::SetUp();
        VitaminC("B100001", 10);  // apple
        VitaminC("G300001", 20);  // milk
        VitaminC("C200001", 2);   // bread
        rezepte = Rezeptaufloesung::Lade();
    }

    Rankingbild AusPlan(const std::vector<std::pair<const char*, const char*>>& zeilen, bool gruppen = false) {
        PlanModell p;
        int r = 0;
        for (auto [code, menge] : zeilen) Zeile(p, ++r, code, menge);
        return BaueRanking(RankingAusPlan(p, kVitaminC, rezepte), gruppen, "Title", "plan.epl");
    }
    static std::vector<std::string> Texte(const Rankingbild& m) {
        std::vector<std::string> t;
        for (const Rankingbalken& b : m.balken) t.push_back(b.beschriftung + " " + std::to_string(b.laenge) + " " + b.prozent);
        return t;
    }
};

TEST_F(Ranking_, BarsRankTheFoodsByTheirShareOfTheNutrient) {
    // 100 g x 10 mg / 100 g and 50 g x 20 mg / 100 g: 10 mg each, two bars of 200 units.
    EXPECT_EQ(Texte(AusPlan({{"B100001", "100"}, {"G300001", "50"}})),
              (std::vector<std::string>{"Apple, raw 200 (50%)", "Milk, whole 200 (50%)"}));
    // The same food twice is one bar; the largest comes first; a row without an amount, an
    // unknown code and a missing value (alcohol of the apple is unknown) give nothing.
    EXPECT_EQ(Texte(AusPlan({{"G300001", "10"}, {"B100001", "100"}, {"G300001", "20"}, {"Q999999", "50"},
                             {"S400001", ""}})),
              (std::vector<std::string>{"Apple, raw 250 (63%)", "Milk, whole 150 (38%)"}));
    // By food group: one bar per letter, labelled with the last group text of that letter.
    Sprachtexte[175] = "(B) Baked goods";
    Rankingbild g = AusPlan({{"B100001", "100"}, {"G300001", "50"}, {"C200001", "100"}, {"G300001", "50"}}, true);
    EXPECT_EQ(Texte(g), (std::vector<std::string>{"(G) Vegetables 250 (63%)", "(B) Bread 125 (31%)",
                                                 "(C) Cereals 25 (6%)"}));
    EXPECT_FLOAT_EQ(g.summe, 32);
}

TEST_F(Ranking_, ARecipeGivesABarPerIngredientWithoutTheYield) {
    // 250 g of the 500 g cake: apple 200 / 500 x 10 / 100 x 250 = 10 mg, bread 3 mg (yield 0.8
    // not applied).
    Rankingbild m = AusPlan({{"_000001", "250"}});
    EXPECT_EQ(Texte(m), (std::vector<std::string>{"Apple, raw 308 (77%)", "Bread, wholemeal 92 (23%)"}));
    EXPECT_FLOAT_EQ(m.summe, 13);
}

TEST_F(Ranking_, PlanFilesAreDividedByTheirDaysAndAnUnknownCodeIsAskedAbout) {
    Plan("f1.epl", {"100\tB100001\tApple\t"}, Person(1));
    Plan("f7.epl", {"700\tG300001\tMilk\t", "\t\tLunch", "5\tQ999999\tMystery\t", "700\tC200001\tBread\t"}, Person(7));
    std::vector<Mehrplan> p = {LiesMehrplan(Pfad("f1.epl"), person_typ{}), LiesMehrplan(Pfad("f7.epl"), person_typ{})};
    std::vector<std::string> gefragt;
    auto frage = [&](bool weiter) {
        return [&, weiter](const Mehrplanzeile& z, const Mehrplan& plan) {
            gefragt.push_back(plan.name + " " + z.name);
            return weiter;
        };
    };
    // OK goes on: milk 140 mg / 7 = 20, apple 10, bread 14 mg / 7 = 2.
    Rankingbild m = BaueRanking(RankingAusDateien(p, kVitaminC, rezepte, frage(true)), false, "T", "f1.epl, f7.epl");
    EXPECT_EQ(Texte(m), (std::vector<std::string>{"Milk, whole 250 (63%)", "Apple, raw 125 (31%)", "Bread, wholemeal 25 (6%)"}));
    EXPECT_EQ(gefragt, std::vector<std::string>{"f7.epl Mystery"});
    // Cancel ends the reading of that plan.
    m = BaueRanking(RankingAusDateien(p, kVitaminC, rezepte, frage(false)), false, "T", "");
    EXPECT_EQ(Texte(m), (std::vector<std::string>{"Milk, whole 267 (67%)", "Apple, raw 133 (33%)"}));
}

TEST_F(Ranking_, ANutrientNoFoodHasDrawsTheTitleOnly) {
    VitaminC("S400001", 0);
    Rankingbild leer = AusPlan({{"S400001", "5"}});
    EXPECT_TRUE(leer.balken.empty());
    Rankingbild voll = AusPlan({{"B100001", "100"}});
    auto schwarzInZeile = [](const QImage& img, int y, int von, int bis) {
        for (int x = von; x < bis; ++x)
            if (qGray(img.pixel(x, y)) < 60) return true;
        return false;
    };
    const QImage a = Rankingbild96(leer, RankingBildbreite, 200), b = Rankingbild96(voll, RankingBildbreite, 200);
    EXPECT_TRUE(schwarzInZeile(a, 18, 10, 100));  // the title
    EXPECT_FALSE(schwarzInZeile(a, 50, 160, 560));
    EXPECT_TRUE(schwarzInZeile(b, 50, 160, 560));  // the hatched 100 % bar
    EXPECT_EQ(b.pixel(300, 72), QColor(0, 128, 0).rgb());  // the one bar, full length
    EXPECT_EQ(a.pixel(300, 72), QColor(Qt::white).rgb());
}

TEST_F(Ranking_, ThePrinterScaleMultipliesEveryCoordinateButTheLabels) {
    Rankingbild m = AusPlan({{"B100001", "100"}, {"G300001", "25"}});  // 10 and 5 mg
    ASSERT_EQ(m.balken.size(), 2u);
    const int s = 7;
    QImage img(RankingBildbreite * s, 140 * s, QImage::Format_RGB32);
    img.setDotsPerMeterX(23622);  // 600 dpi, as the printer
    img.setDotsPerMeterY(23622);
    {
        QPainter p(&img);
        ZeichneRanking(p, m, s, RankingBildbreite, 140);
    }
    const QRgb gruen = QColor(0, 128, 0).rgb();
    // Bar 0 from x 160 x 7 for 267 units, bar 1 at y (22 + 62) x 7 for 133 units.
    EXPECT_EQ(img.pixel(170 * s, 70 * s), gruen);
    EXPECT_EQ(img.pixel((160 + 260) * s, 70 * s), gruen);
    EXPECT_NE(img.pixel((160 + 275) * s, 70 * s), gruen);
    EXPECT_EQ(img.pixel((160 + 130) * s, (84 + 10) * s), gruen);
    EXPECT_NE(img.pixel((160 + 140) * s, (84 + 10) * s), gruen);
    // The label of bar 0 starts at x 10, not at 70.
    bool tinte = false;
    for (int y = 62 * s; y < 83 * s && !tinte; ++y)
        for (int x = 10; x < 70 && !tinte; ++x) tinte = qGray(img.pixel(x, y)) < 100;
    EXPECT_TRUE(tinte);
    // As many pages as the bars need, every page from its own first bar.
    EXPECT_EQ(RankingBalkenJeSeite(1000.0 * s), 42);
}

class RankingFenster_ : public MehrplanFenster {
protected:
    void SetUp() override {
        MehrplanFenster::SetUp();
        SetzeAuswahl({1, 3, kVitaminC});
        VitaminC("B100001", 10);
        VitaminC("G300001", 20);
        Sprachtexte[47] = "is not in the food table.";
        Sprachtexte[462] = "Copied.";
    }
    TGrafikFormN* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Naehrstoffranking));
        TGrafikFormN* f = Einzelfenster<TGrafikFormN>::Instanz();
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findData(kVitaminC));
        f->ComboBox1Change();
        return f;
    }
};

TEST_F(RankingFenster_, TheCurrentPlanRankedByVitaminCFollowsThePlanAndFilesAreAskedAboutOnce) {
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "B100001", "100");
    Zeile(m->Plan(), 2, "G300001", "25");
    m->ZeigePlan();
    const Planstand vorher = Stand();

    TGrafikFormN* f = Oeffne();
    EXPECT_EQ(GrafikNOffen, 'y');
    EXPECT_EQ(f->ComboBox1->currentText(), "Vitamin C");
    EXPECT_EQ(f->Bild().titel, "Current plan by Vitamin C");
    ASSERT_EQ(f->Bild().balken.size(), 2u);
    EXPECT_EQ(f->Bild().balken[0].prozent, "(67%)");

    // An edit of the plan redraws the chart through the plan window.
    Zeile(m->Plan(), 2, "G300001", "100");
    m->ZeigePlan();
    AngezeigteEnergie = -1;
    m->FormActivate();
    ASSERT_EQ(f->Bild().balken.size(), 2u);
    EXPECT_EQ(f->Bild().balken[0].beschriftung, "Milk, whole");
    EXPECT_EQ(f->Bild().balken[0].prozent, "(67%)");

    // Chosen files: the unknown code is asked about once, not again on a redraw or another
    // nutrient; the plan window's person data stay.
    Plan("f7.epl", {"700\tG300001\tMilk\t", "5\tQ999999\tMystery\t"}, Person(7, "Seven"));
    f->Auswahl->SetzeOrdner(ordner);
    f->Auswahl->Waehle({"f7.epl"});
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "Mystery");
        f->FileListBox1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
        FuehreBefehlAus(befehle::RankingNeuZeichnen);
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findData(3));
        f->ComboBox1Change();
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findData(kVitaminC));
        f->RadioButton2->click();
    }
    EXPECT_TRUE(f->AusDateien());
    EXPECT_EQ(f->Bild().titel, "Chosen plans by Vitamin C");
    EXPECT_EQ(f->Bild().quelle, "f7.epl");
    ASSERT_EQ(f->Bild().balken.size(), 1u);
    EXPECT_FLOAT_EQ(f->Bild().balken[0].wert, 20);  // 140 mg over 7 days
    EXPECT_EQ(Personendaten.PersonName, vorher.person.PersonName);
    EXPECT_EQ(Personendaten.Tage, vorher.person.Tage);

    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "Copied.");
        f->Button1->click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    f->close();
    EXPECT_EQ(GrafikNOffen, 'n');
    // Opened again, it starts from the current plan.
    f = Oeffne();
    EXPECT_FALSE(f->AusDateien());
    EXPECT_EQ(GrafikNOffen, 'y');
    EXPECT_EQ(f->Bild().quelle, "");  // a new plan has no file yet
}

// Chosen plan files ranked: a changed food table ranks them anew, a changed selection offers its
// nutrients and keeps the one chosen.
TEST_F(RankingFenster_, TheRankingFollowsTheFoodTableAndTheSelection) {
    Plan("a.epl", {"100\tB100001\tApple\t", "100\tG300001\tMilk\t"}, Person(1));
    TGrafikFormN* f = Oeffne();
    f->Auswahl->SetzeOrdner(ordner);
    f->Auswahl->Waehle({"a.epl"});
    f->FileListBox1Click();
    ASSERT_EQ(f->Bild().balken.size(), 2u);
    EXPECT_EQ(f->Bild().balken[0].beschriftung, "Milk, whole");
    VitaminC("B100001", 60);
    Melde(ereignisse::LebensmittelGeaendert);
    ASSERT_EQ(f->Bild().balken.size(), 2u);
    EXPECT_EQ(f->Bild().balken[0].beschriftung, "Apple, raw");
    EXPECT_EQ(f->Bild().balken[0].prozent, "(75%)");
    SetzeAuswahl({1, kVitaminC});
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(f->ComboBox1->count(), 2);
    EXPECT_EQ(f->Naehrstoff(), kVitaminC);
    EXPECT_TRUE(f->AusDateien());
}

TEST_F(RankingFenster_, ChoosingPlanFilesWithTheKeysRanksThemAsAClickDoes) {
    Plan("a.epl", {"100\tB100001\tApple\t"}, Person(1));
    Plan("b.epl", {"100\tG300001\tMilk\t"}, Person(1));
    TGrafikFormN* f = Oeffne();
    f->Auswahl->SetzeOrdner(ordner);
    QListWidget* liste = f->Auswahl->FileListBox1;
    auto taste = [&](int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(liste, &e);
    };
    ASSERT_FALSE(f->AusDateien());
    taste(Qt::Key_A, Qt::ControlModifier);  // all files
    EXPECT_TRUE(f->AusDateien());
    EXPECT_EQ(f->Bild().quelle, "a.epl, b.epl");
    taste(Qt::Key_Home);  // the first file alone
    EXPECT_EQ(f->Bild().quelle, "a.epl");
    ASSERT_EQ(f->Bild().balken.size(), 1u);
    EXPECT_EQ(f->Bild().balken[0].beschriftung, "Apple, raw");
}

}  // namespace
}  // namespace kestrum::test
