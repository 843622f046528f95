// The portion window and the portion pictures, offscreen.
#include "core/Global.h"
#include "core/Zustand.h"
#include "plan/Portionen.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <filesystem>

using namespace kestrum;

namespace {

// Global state is reset around each test. The food buffer holds one portion, slot 1 of 150 g named
// "slice" (Portionsnamen[5]), and its standard portion stays 0.
class Portionen : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Sprachtexte[157] = "Standard portion";
        Sprachtexte[158] = "Further amount";
        Sprachtexte[159] = "Portion";
        Sprachtexte[1170] = "Please enter a whole number of grams from 1 to 65535.";
        Portionsnamen[5] = "slice";
        LebensmittelPuffer = lebensmittel_typ{};
        LebensmittelPuffer.portion[1] = 150;
        LebensmittelPuffer.portionsname[1] = 5;
        // 'd' shows the period buttons, as the first test checks. FromTheInterviewNoPeriods
        // switches to 'w', which hides them.
        PortionsModus = 'd';
    }
    void TearDown() override {
        // Pending events of windows still open are handled before the globals they may read are
        // reset.
        QApplication::processEvents();
        ResetGlobalState();
    }
    test::Testordner ordner;  // the program folder: the window remembers its size there
    // Resets the close counter and passes a callback that counts each close. Tests check for
    // exactly one close after a choice.
    TPortionen* Oeffnen() {
        geschlossen = 0;
        return ZeigePortionen(nullptr, [this] { ++geschlossen; });
    }
    int geschlossen = 0;
};

}  // namespace

// Row 0 is the header. Row 1 is the standard portion, left empty because normalportion is 0. Row 2
// is slot 1, where the cursor starts.
TEST_F(Portionen, ShowsTheRowsAndStartsOnTheFirstWeight) {
    TPortionen* w = Oeffnen();
    EXPECT_EQ(w->StringGrid2->Cell(0, 0), "Portion");
    EXPECT_EQ(w->StringGrid2->Cell(1, 0), "  g");
    EXPECT_EQ(w->StringGrid2->Cell(0, 1), "");
    EXPECT_EQ(w->StringGrid2->Cell(0, 2), "slice");
    EXPECT_EQ(w->StringGrid2->Cell(1, 2), " 150");
    EXPECT_EQ(w->StringGrid2->RowCount(), 3);
    EXPECT_EQ(w->StringGrid2->Row(), 2);
    EXPECT_FALSE(w->weekly->isHidden());
    w->close();
}

// Factor 3 of 150 g is 450 g a week. Over 7 days that is 64.3 g, so the amount is 64, and a weekly
// amount carries no portion text.
TEST_F(Portionen, FactorPerWeekIsDividedAndRounded) {
    TPortionen* w = Oeffnen();
    w->weekly->setChecked(true);
    w->SpeedButton[3]->click();
    EXPECT_EQ(GewaehlteMenge, 64);
    EXPECT_EQ(Uebergabetext2, "");
    EXPECT_EQ(geschlossen, 1);
    EXPECT_FALSE(w->isVisible());
}

// The typed 250 g times factor 2 gives 500 g. The text "2 slice" still comes from the current grid
// row.
TEST_F(Portionen, FactorOnATypedAmountKeepsThePortionText) {
    TPortionen* w = Oeffnen();
    w->Edit1->setText("250");
    w->SpeedButton[2]->click();
    EXPECT_EQ(GewaehlteMenge, 500);
    EXPECT_EQ(Uebergabetext2, "2 slice");
    EXPECT_EQ(geschlossen, 1);
}

// A digit on a weighted row acts as the factor: 2 x 150 g = 300 g. Return counts as factor 1. Any
// other key closes with amount 0 and one close call.
TEST_F(Portionen, KeysInTheGrid) {
    TPortionen* w = Oeffnen();
    w->StringGrid2->SimuliereTaste(Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(GewaehlteMenge, 300);
    EXPECT_EQ(Uebergabetext2, "2 slice");
    EXPECT_EQ(geschlossen, 1);

    w = Oeffnen();
    w->StringGrid2->SetRow(1);  // the empty standard-portion row ignores keys
    w->StringGrid2->SimuliereTaste(Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_TRUE(w->isVisible());
    w->StringGrid2->SetRow(2);
    w->StringGrid2->SimuliereTaste(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(GewaehlteMenge, 150);
    EXPECT_EQ(Uebergabetext2, "1 slice");

    w = Oeffnen();
    w->StringGrid2->SimuliereTaste(Qt::Key_X, Qt::NoModifier, "x");  // closes without a choice
    EXPECT_EQ(GewaehlteMenge, 0);
    EXPECT_EQ(geschlossen, 1);
}

// "12.5" is not whole, "70000" exceeds 65535 and "0" is below 1. Each is refused with the window
// left open.
TEST_F(Portionen, UnusableAmountsAreRefusedAndTheWindowStays) {
    SkriptDialogeScope dlg;
    TPortionen* w = Oeffnen();
    for (const char* text : {"12.5", "70000", "0"}) {
        dlg->ErwarteMeldung(Knopf::Ok, "whole number of grams");
        w->Edit1->setText(text);
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible()) << text;
        EXPECT_EQ(GewaehlteMenge, 0);
    }
    // 1 x 3 g per week rounds to nothing: refused as well.
    w->Edit1->setText("3");
    w->weekly->setChecked(true);
    dlg->ErwarteMeldung(Knopf::Ok, "whole number of grams");
    w->SpeedButton[1]->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(geschlossen, 0);
    w->Edit1->setText("80");
    w->BitBtn1Click();
    EXPECT_EQ(GewaehlteMenge, 80);
    EXPECT_EQ(Uebergabetext2, "");
    EXPECT_EQ(geschlossen, 1);
}

// In 'w' mode no period is shown and daily stays checked, so factor 3 gives 3 x 150 g = 450 g with
// the text "3 slice".
TEST_F(Portionen, FromTheInterviewNoPeriods) {
    PortionsModus = 'w';
    TPortionen* w = Oeffnen();
    EXPECT_TRUE(w->daily->isHidden());
    EXPECT_TRUE(w->weekly->isHidden());
    EXPECT_TRUE(w->monthly->isHidden());
    EXPECT_TRUE(w->daily->isChecked());
    w->SpeedButton[3]->click();
    EXPECT_EQ(GewaehlteMenge, 450);
    EXPECT_EQ(Uebergabetext2, "3 slice");
}

// The pictures are linked into the test's program folder. Clicking picture 3 of group 4 sets
// normalportion to 350 and accepts the dialog. FormActivate then shows 350 in the standard row.
TEST_F(Portionen, PictureSetsTheStandardPortion) {
    // The delivered pictures, seen from the test's own program folder.
    std::filesystem::create_directory_symlink(std::string(KESTRUM_BIN_DIR) + "/portionen", ordner.Datei("portionen"));
    TPortionen* w = Oeffnen();
    TPortionSize bilder(w);
    EXPECT_EQ(bilder.BilderGeladen(), 30);
    EXPECT_EQ(bilder.Gewicht[3]->text(), "80 g");
    bilder.ZeigeGruppe(4);
    EXPECT_EQ(bilder.Gewicht[3]->text(), "350 g");
    EXPECT_FALSE(bilder.Shape[3]->pixmap().isNull());
    bilder.BildClick(3);
    EXPECT_EQ(LebensmittelPuffer.normalportion, 350);
    EXPECT_EQ(bilder.result(), QDialog::Accepted);
    w->FormActivate();
    EXPECT_EQ(w->StringGrid2->Cell(0, 1), "Standard portion");
    EXPECT_EQ(w->StringGrid2->Cell(1, 1), " 350");
    w->close();
}

// Built without a parent and without a picture folder: nothing loads, the labels stay empty, and a
// click neither sets a portion nor accepts.
TEST_F(Portionen, MissingPicturesGiveAnEmptyWindow) {
    TPortionSize bilder;
    EXPECT_EQ(bilder.BilderGeladen(), 0);
    EXPECT_EQ(bilder.Gewicht[1]->text(), "");
    bilder.BildClick(1);
    EXPECT_EQ(LebensmittelPuffer.normalportion, 0);
    EXPECT_NE(bilder.result(), QDialog::Accepted);
}
