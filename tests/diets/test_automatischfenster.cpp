// The automatic diet offscreen: three day plans of 2000 kcal from the delivered template and
// food table land in the plan window; bread units fill the energy and the target; a template
// that cannot be used writes nothing; the messages about meals that failed stop after a No.
#include "DiaetFixture.h"
#include "core/Befehle.h"
#include "core/Lebensmittel.h"
#include "diets/Dietautomatisch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>
#include <random>

namespace kestrum::test {
namespace {

class Saat : public Diaetzufall {
public:
    explicit Saat(unsigned s) : gen_(s) {}
    double Real01() override { return std::uniform_real_distribution<double>(0, 1)(gen_); }
    int Unter(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

class Automatikfenster : public DiaetFenster {
protected:
    Saat zufall{2024};
    void SetUp() override {
        DiaetFenster::SetUp();
        TDietautomatisch::Zufall = &zufall;
        Sprachtexte[114] = "A meal could not be composed.";
        Sprachtexte[715] = "The template cannot be used (%1, line %2):";
    }
    void TearDown() override {
        TDietautomatisch::Zufall = nullptr;
        DiaetFenster::TearDown();
    }
    TDietautomatisch* Fenster() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Diaetautomatisch));
        return Einzelfenster<TDietautomatisch>::Instanz();
    }
    void GelieferteVorlage() {
        std::filesystem::copy_file(std::string(KESTRUM_BIN_DIR) + "/autodiet.dat", Pfad("autodiet.dat"));
    }
};

TEST_F(Automatikfenster, ThreeDayPlansOfTheDeliveredTemplateLandInThePlanWindow) {
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    GelieferteVorlage();
    OeffnePlanfenster();
    TDietautomatisch* d = Fenster();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MaskEdit1->text(), "2000");  // 8368 kJ in kcal
    EXPECT_EQ(d->KhAnteil(), 50);
    ASSERT_EQ(d->ComboBox1->count(), 5);      // the selected nutrients
    EXPECT_EQ(d->ComboBox1->itemText(1), "Protein (g)");
    EXPECT_EQ(d->ComboBox1->currentIndex(), -1);
    d->Edit2->setValue(3);
    d->OKBtn->click();

    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m->Dateiname(), Programmordner + "dietauto.epl");
    EXPECT_EQ(Personendaten.Tage, 3);
    EXPECT_EQ(m->Edit1->value(), 3);
    EXPECT_FALSE(m->Geaendert());
    // The days one after the other, each starting with the first meal's heading; every day
    // within 10 % of 2000 kcal.
    const PlanModell& p = m->Plan();
    std::vector<double> tage;
    for (int r = 1; r <= PlanZeilen; ++r) {
        if (p[r].code.empty()) {
            if (p[r].name == "Breakfast") tage.push_back(0);
            continue;
        }
        ASSERT_FALSE(tage.empty());
        tage.back() += LebensmittelTabelle[SucheCode(p[r].code)].wert[1] / 100.0 * StrToZahl(p[r].menge) / 4.184;
    }
    ASSERT_EQ(tage.size(), 3u);
    for (double kcal : tage) {
        EXPECT_GT(kcal, 1800);
        EXPECT_LT(kcal, 2200);
    }
    // The listing went to the word processor.
    ASSERT_EQ(gestartet.size(), 1u);
    const std::string rtf = LiesDateiText(Programmordner + "noname.rtf");
    EXPECT_NE(rtf.find("\\b 3. Day plan with 2000 kcal.\\b0\\par \\par Breakfast\\par "), std::string::npos);
}

TEST_F(Automatikfenster, AChangedPlanIsReplacedOnlyAfterTheSaveQuestion) {
    GelieferteVorlage();
    OeffnePlanfenster();
    AendereDenPlan();  // with a food of the small table
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    TDietautomatisch* d = Fenster();
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(std::nullopt);
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    // Nothing is written; the changed plan stays in the plan window, this window stays open.
    EXPECT_FALSE(DateiExistiert(Pfad("dietauto.epl")));
    EXPECT_EQ(m->StringGrid1->Cell(1, 1), "C200001");
    EXPECT_TRUE(m->Geaendert());
    EXPECT_EQ(DateiZumOeffnen, "");
    EXPECT_TRUE(d->isVisible());
    {
        // Saved under the very name of the plans file (after an earlier run it is the plan
        // window's own suggestion): the new plans still come in.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(Pfad("dietauto.epl"));
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(m->Plan()[1].code, "");
    EXPECT_EQ(m->Plan()[2].name, "Breakfast");
    EXPECT_EQ(LiesDateiText(Pfad("dietauto.epl")).find("C200001"), std::string::npos);
}

TEST_F(Automatikfenster, BreadUnitsSetTheEnergyAndTheCarbohydrateTarget) {
    GelieferteVorlage();
    TDietautomatisch* d = Fenster();
    d->Edit1->setText("10");
    emit d->Edit1->textEdited("10");
    EXPECT_EQ(d->MaskEdit1->text(), "1016");
    EXPECT_EQ(d->ComboBox1->currentIndex(), 3);  // carbohydrate, the fourth selected nutrient
    EXPECT_EQ(d->MaskEdit3->text(), "125");
    const Diaetwunsch w = d->Wunsch();
    EXPECT_EQ(w.energie, 1016);
    EXPECT_EQ(w.naehrstoff, 5);
    EXPECT_FLOAT_EQ(w.menge, 125);
    EXPECT_EQ(Flagwort(w, 4.184f), "R D     ");
    // Cleared energy: the default.
    d->MaskEdit1->clear();
    EXPECT_EQ(d->Wunsch().energie, 2000);
}

// The nutrient selection and the energy unit changed while the window is open: it offers the
// nutrients now selected, keeps the one chosen, and the energy keeps its meaning.
TEST_F(Automatikfenster, TheNutrientsAndTheEnergyFollowTheSettings) {
    GelieferteVorlage();
    TDietautomatisch* d = Fenster();
    d->ComboBox1->setCurrentIndex(3);
    ASSERT_EQ(d->Naehrstoffe()[3], 5);
    ASSERT_EQ(d->MaskEdit1->text(), "2000");
    SetzeAuswahl({1, 5, 10});
    Einstellungen.energieFaktor = 1;
    NaehrstoffTabelle[1].einheit = "kJ  ";
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(d->Naehrstoffe(), (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(d->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(d->MaskEdit1->text(), "8368");
    EXPECT_TRUE(d->Label2->text().endsWith("kJ")) << d->Label2->text().toStdString();
    EXPECT_EQ(d->Wunsch().naehrstoff, 5);
}

TEST_F(Automatikfenster, ATemplateThatCannotBeUsedWritesNothing) {
    testordner.Schreibe("autodiet.dat", "25 % Breakfast\r\n10 % Snack\r\n0 % a\r\n0 % b\r\n0 % c\r\n0 % d\r\n50\r\n");
    OeffnePlanfenster();
    TDietautomatisch* d = Fenster();
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, "The template cannot be used (autodiet.dat, line 1):");
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(DateiExistiert(Pfad("dietauto.epl")));
    EXPECT_TRUE(gestartet.empty());
}

TEST_F(Automatikfenster, NoToTheFirstMessageSuppressesTheOthers) {
    // Lunch has only foods that are never chosen for a vegetarian diet.
    // Group, code, 27 columns of name, 11 of flags, 8 for the blank, minimum, step and blank.
    auto zeile = [](const char* code, const char* flags, const char* menge) {
        return std::string("A") + code + std::string(27, ' ') + flags + std::string(8, ' ') + menge;
    };
    const std::string gewichte = std::string(54, ' ') + "   1";
    testordner.Schreibe("autodiet.dat", VerbindeZeilen({"40 % Breakfast", " 0 % -", "60 % Lunch", " 0 % -", " 0 % -",
                                                        " 0 % -", "50 %", "Breakfast", "", gewichte, "",
                                                        zeile("B100001", "RPDOMUVCTG ", " 150"), "", "Lunch", "",
                                                        gewichte, "", zeile("C200001", "RPDOMU CTG ", " 100")}));
    OeffnePlanfenster();
    TDietautomatisch* d = Fenster();
    d->Edit2->setValue(3);
    d->CheckBox[1]->setChecked(true);  // vegetarian
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "A meal could not be composed.");
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());  // the lunches of plans 2 and 3 are not reported
    }
    EXPECT_EQ(m->StringGrid1->Cell(2, 2), "Breakfast");
    EXPECT_EQ(m->StringGrid1->Cell(1, 3), "B100001");
    EXPECT_EQ(m->StringGrid1->Cell(2, 5), "Breakfast");  // day 2: no lunch heading before it
}

}  // namespace
}  // namespace kestrum::test
