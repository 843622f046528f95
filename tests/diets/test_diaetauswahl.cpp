// The diet composition dialog offscreen: a day composed from a diet file reaches the plan window,
// a changed plan is asked about first, and a file that cannot be read makes nothing.
#include "DiaetFixture.h"
#include "core/Befehle.h"
#include "diets/Diaetauswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kestrum::test {
namespace {

class Diaetauswahl_ : public DiaetFenster {
protected:
    TDietauswahl* Dialog(const std::string& datei = "test.die") {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Diaetauswahl, {Programmordner + datei}));
        return Einzelfenster<TDietauswahl>::Instanz();
    }
};

TEST_F(Diaetauswahl_, ADayComposedFromTheDietOpensInThePlanWindowWithItsListing) {
    OeffnePlanfenster();
    TDietauswahl* d = Dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Label8->text(), "test");
    EXPECT_EQ(d->Label[0]->text(), "Breakfast");
    EXPECT_EQ(d->Label[1]->text(), "Lunch");
    EXPECT_TRUE(d->Label[2]->isHidden());
    ASSERT_EQ(d->ComboBox[0]->count(), 3);  // two meals and the empty entry
    EXPECT_EQ(d->ComboBox[0]->itemText(2), "");
    EXPECT_TRUE(d->OKBtn->isEnabled());

    d->ComboBox[0]->setCurrentIndex(1);  // Apple only
    d->CheckBox1->click();
    d->CheckBox2->click();
    EXPECT_EQ(Einstellungen.diaetMitBeschreibung, 1);
    EXPECT_EQ(Einstellungen.diaetMitAnalyse, 1);
    d->OKBtn->click();

    EXPECT_FALSE(d->isVisible());
    // The plan window holds the day, not modified, under the diet plan's name.
    StringGrid& g = *m->StringGrid1;
    EXPECT_EQ(g.Cell(2, 2), "Breakfast: Apple only");
    EXPECT_EQ(g.Cell(1, 4), "B100001");
    EXPECT_EQ(g.Cell(3, 4), "150");
    EXPECT_EQ(g.Cell(4, 4), "1 apple");
    EXPECT_EQ(g.Cell(2, 6), "Lunch: Salt soup");
    EXPECT_EQ(g.Cell(1, 8), "S400001");
    EXPECT_FALSE(g.Cell(5, 4).empty());  // computed
    EXPECT_EQ(m->Dateiname(), Programmordner + "diet.epl");
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(Personendaten.Tage, 1);

    // The listing went to the word processor, with the analysis of the day: 150 g of apple and
    // 1 g of salt, 327 kJ = 78.2 kcal.
    ASSERT_EQ(gestartet.size(), 1u);
    const std::string rtf = LiesDateiText(Programmordner + "noname.rtf");
    EXPECT_NE(rtf.find("\\par{\\keepn \\i\\b Breakfast: Apple only\\i0\\b0\\par\\par }\\tab 150 g\\tab Apple (1 apple)\\par "),
              std::string::npos);
    EXPECT_NE(rtf.find("Energy\\tab      78"), std::string::npos) << rtf;
}

TEST_F(Diaetauswahl_, AChangedPlanIsReplacedOnlyAfterTheSaveQuestion) {
    OeffnePlanfenster();
    AendereDenPlan();
    {
        // Yes, then the save dialog is cancelled: the changed plan stays.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(std::nullopt);
        Dialog()->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(m->StringGrid1->Cell(1, 1), "C200001");
    EXPECT_TRUE(m->Geaendert());
    EXPECT_EQ(DateiZumOeffnen, "");
    {
        // No: the changes are dropped and the day comes in.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
        Dialog()->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(m->StringGrid1->Cell(2, 2), "Breakfast");
    EXPECT_EQ(m->StringGrid1->Cell(1, 4), "C200001");
    EXPECT_EQ(m->StringGrid1->Cell(3, 4), "100");
    EXPECT_FALSE(m->Geaendert());
}

TEST_F(Diaetauswahl_, AChangedDaySavedUnderItsOwnNameDoesNotReplaceTheNextDay) {
    OeffnePlanfenster();
    Dialog()->OKBtn->click();
    ASSERT_EQ(m->Dateiname(), Programmordner + "diet.epl");
    ASSERT_EQ(m->StringGrid1->Cell(1, 4), "C200001");  // Bread and milk
    AendereDenPlan();
    TDietauswahl* d = Dialog();
    d->ComboBox[0]->setCurrentIndex(1);  // Apple only
    {
        // Yes, and the save dialog's suggestion, the plan's own file diet.epl, is taken.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(Programmordner + "diet.epl");
        d->OKBtn->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(m->StringGrid1->Cell(1, 4), "B100001");
    EXPECT_EQ(m->StringGrid1->Cell(3, 4), "150");
    EXPECT_FALSE(m->Geaendert());
    EXPECT_NE(LiesDateiText(Programmordner + "diet.epl").find("150\tB100001"), std::string::npos);
}

// A component whose code the table lacks is listed in the printout but cannot be a plan row or
// count in the analysis: the composition names it.
TEST_F(Diaetauswahl_, AComponentTheTableLacksIsNamed) {
    OeffnePlanfenster();
    std::vector<std::string> diaet = kFensterDiaet;
    for (std::string& z : diaet)
        if (z.rfind("250\tG300001", 0) == 0) z = "250\tQ999999\tMy own milk\t1 glass";
    SchreibeDiaet("mixed.die", diaet);
    TDietauswahl* d = Dialog("mixed.die");
    SkriptDialogeScope s;
    s->ErwarteMeldung(Knopf::Ok, "My own milk (Q999999)");
    d->OKBtn->click();
    EXPECT_TRUE(s->AllesBeantwortet());
    EXPECT_EQ(m->StringGrid1->Cell(1, 4), "C200001");
}

TEST_F(Diaetauswahl_, AFileThatCannotBeReadMakesNothing) {
    OeffnePlanfenster();
    SchreibeDiaet("empty.die", {"Only a title"});
    for (const char* datei : {"missing.die", "empty.die"}) {
        SCOPED_TRACE(datei);
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, datei);
        TDietauswahl* d = Dialog(datei);
        EXPECT_TRUE(s->AllesBeantwortet());
        EXPECT_FALSE(d->OKBtn->isEnabled());
        EXPECT_TRUE(d->ComboBox[0]->isHidden());
        d->OKBtnClick();
    }
    EXPECT_FALSE(DateiExistiert(Programmordner + "diet.epl"));
    EXPECT_TRUE(gestartet.empty());
    // A readable file afterwards fills the same dialog afresh.
    TDietauswahl* d = Dialog();
    EXPECT_TRUE(d->OKBtn->isEnabled());
    EXPECT_EQ(d->ComboBox[1]->count(), 2);
}

TEST_F(Diaetauswahl_, TheChoiceStaysWhenTheDialogIsShownAgain) {
    Einstellungen.diaetMitBeschreibung = 1;
    TDietauswahl* d = Dialog();
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_FALSE(d->CheckBox2->isChecked());
    d->CheckBox1->click();
    EXPECT_EQ(Einstellungen.diaetMitBeschreibung, 0);
    d->ComboBox[0]->setCurrentIndex(2);
    d->hide();
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->ComboBox[0]->count(), 3);
    EXPECT_EQ(d->Gewaehlt(0), "");
    EXPECT_EQ(d->Gewaehlt(1), "Salt soup");
    // Settings changed elsewhere (the options reset) show at once.
    Einstellungen.diaetMitAnalyse = 1;
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_TRUE(d->CheckBox2->isChecked());
}

}  // namespace
}  // namespace kestrum::test
