/*
 * Tests the recommendation editor window TEmpfehlungen against the files in the program folder.
 * Each test starts from a reset global state with three recommendation files, loads test.rcd as
 * the current file, and then drives the editor's grid with simulated keys and typing. The test
 * answers the expected message boxes in order through SkriptDialogeScope. Results are checked by
 * decoding the written file with Datei(), so stored values are compared rather than their grid
 * text. The tests cover layout, saving, dropping or keeping edits on close, row cut, copy and
 * insert, reset from the restore copy, choosing another file, and following changes made by other
 * windows.
 */
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "plan/Empfehlungseditor.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// Fixture shared by all editor tests; SetUp writes the files the editor lists and loads, and
// TearDown resets the globals again.
class Empfehlungseditor : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the reset, groups, settings or texts of a previous test would leak into the grid
        // and the files.
        ResetGlobalState();
        ordner_ = testordner_.Pfad();
        // A comma as decimal sign is why the grid shows "8000,0" and why typed text such as "55,5"
        // is read as 55.5.
        Dezimalzeichen = ',';
        // Each slot gets a short name "N<k>", unit mg and one decimal, so the header and cell
        // texts are predictable; slot 1 still shows kJ as its unit in the grid.
        for (int k = 1; k <= MaxNaehrstoffe; ++k) {
            NaehrstoffTabelle[k].kurzname = "N" + std::to_string(k);
            NaehrstoffTabelle[k].einheit = "mg";
            NaehrstoffTabelle[k].dezimalen = 1;
        }
        // With two decimals, slot 24's stored 0.003 displays as "0,00", which lets tests tell a
        // stored value from its rounded display.
        NaehrstoffTabelle[24].dezimalen = 2;
        // The dialog texts that the scripted answers are matched against; the tests match some of
        // them by a part only, such as "too long".
        Sprachtexte[117] = "Save the changes?";
        Sprachtexte[200] = "Person group";
        Sprachtexte[253] = "Load and use the recommendation file";
        Sprachtexte[288] = "Reset this table?";
        Sprachtexte[1191] = "This file name is too long.";
        Sprachtexte[1192] = "The last row of the table holds a group.";
        // test.rcd is the current file, test.org serves as its restore copy for the reset, and
        // other.rcd is the second file offered in the list.
        Einstellungen.empfehlungsDatei = "test.rcd";
        SpeichereEmpfehlungen("test.rcd", {Gruppe("Women", 8000), Gruppe("Men", 10000), Gruppe("Girls", 7000)});
        SpeichereEmpfehlungen("test.org", {Gruppe("Delivered 1", 1), Gruppe("Delivered 2", 2)});
        SpeichereEmpfehlungen("other.rcd", {Gruppe("Other", 5)});
        // Fills EmpfehlungsTabelle, whose groups start at index 1: after this load, entry 1 is
        // "Women" and entry 3 is "Girls".
        LadeEmpfehlungen("test.rcd");
    }
    void TearDown() override { ResetGlobalState(); }
    // Slot 3 is energy / 200, so "Women" with 8000 holds 40 there; that 40 is the untouched value
    // the close and file-choice cases expect.
    static empfehlung_typ Gruppe(const std::string& name, float energie) {
        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = name;
        g.wert[1] = energie;
        g.wert[3] = energie / 200;
        g.wert[24] = 0.003f;  // shown as 0,00 with two decimals
        g.wert[40] = 2.4f;
        return g;
    }
    // Decodes the bytes as they stand on disk; the flag filled in by LiesEmpfehlungsBytes is not
    // looked at here.
    std::vector<empfehlung_typ> Datei(const std::string& name = "test.rcd") {
        bool alt = false;
        return LiesEmpfehlungsBytes(LiesDateiBytes(Programmordner + name), alt);
    }
    test::Testordner testordner_;
    fs::path ordner_;
};

// Cell takes (column, row): row 0 holds the names and row 1 the units, both fixed, and rows 2 to
// 31 hold the 30 editable groups.
TEST_F(Empfehlungseditor, GridShowsTheGroupsOfTheCurrentFile) {
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    EXPECT_EQ(g.ColCount(), 250);
    EXPECT_EQ(g.RowCount(), 32);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.Cell(0, 0), "Person group");
    EXPECT_EQ(g.Cell(1, 0), "N1");
    EXPECT_EQ(g.Cell(1, 1), "kJ") << "energy is edited in kJ";
    EXPECT_EQ(g.Cell(2, 1), "mg");
    EXPECT_EQ(g.Cell(0, 2), "Women");
    EXPECT_EQ(g.Cell(1, 2), "8000,0");
    EXPECT_EQ(g.Cell(24, 2), "0,00");
    // Gruppe never sets slot 2, and the grid shows such a slot as "-".
    EXPECT_EQ(g.Cell(2, 2), "-");
    EXPECT_EQ(g.Cell(0, 4), "Girls");
    EXPECT_EQ(g.Cell(0, 5), "");
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(w.Label1->text(), QString(" test.rcd "));
    QStringList dateien;
    for (int i = 0; i < w.FileListBox1->count(); ++i) dateien << w.FileListBox1->item(i)->text();
    // Only .rcd files are listed, in name order; test.org is not offered.
    EXPECT_EQ(dateien, (QStringList{"other.rcd", "test.rcd"}));
    EXPECT_FALSE(w.Geaendert());
}

// A slot without a nutrient shows no blank column; its values still go back into the file.
TEST_F(Empfehlungseditor, SlotsWithoutANutrientAreNoColumn) {
    // Slot 8 has neither a short nor a long name and is hidden, while slot 9 keeps a long name and
    // stays visible.
    NaehrstoffTabelle[8].kurzname = "";
    NaehrstoffTabelle[8].name = "";
    NaehrstoffTabelle[9].kurzname = "";
    NaehrstoffTabelle[9].name = "Alcohol";  // named, only its short name missing
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    EXPECT_TRUE(g.ColHidden(8));
    EXPECT_FALSE(g.ColHidden(9));
    EXPECT_FALSE(g.ColHidden(7));
    g.SetCurrent(7, 2);
    g.setFocus();
    // Moving right from column 7 skips the hidden column 8 and lands on 9.
    g.SimuliereTaste(Qt::Key_Right);
    EXPECT_EQ(g.Col(), 9);
    g.SimuliereEingabe("7,5");
    g.SimuliereTaste(Qt::Key_Return);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Save the changes?");
        // BitBtn3 is the OK button; with edits it asks the save question, and Yes writes the file.
        w.BitBtn3Click();
    }
    std::vector<empfehlung_typ> d = Datei();
    ASSERT_EQ(d.size(), 3u);
    // The value typed into column 9 and those of other slots both come back from the file after
    // the save.
    EXPECT_FLOAT_EQ(d[0].wert[9], 7.5f);
    EXPECT_FLOAT_EQ(d[0].wert[1], 8000);
    EXPECT_FLOAT_EQ(d[0].wert[40], 2.4f);
}

// The command shows the single instance that Einzelfenster holds. Cancel (BitBtn1) hides it, and
// opening it again reloads the file and rereads the folder, so the rename is gone and three files
// are listed.
TEST_F(Empfehlungseditor, OpenedAgainByItsCommandItShowsTheFileNotTheCancelledEdit) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Empfehlungseditor));
    TEmpfehlungen* w = Einzelfenster<TEmpfehlungen>::Instanz();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->StringGrid1->SetCurrent(0, 2);
    w->StringGrid1->SimuliereEingabe("Typed and cancelled");
    w->StringGrid1->SimuliereTaste(Qt::Key_Return);
    w->BitBtn1Click();
    EXPECT_FALSE(w->isVisible());
    // Another file appeared meanwhile.
    SpeichereEmpfehlungen("third.rcd", {Gruppe("Third", 1)});
    ASSERT_TRUE(FuehreBefehlAus(befehle::Empfehlungseditor));
    EXPECT_EQ(Einzelfenster<TEmpfehlungen>::Instanz(), w);
    EXPECT_EQ(w->StringGrid1->Cell(0, 2), "Women");
    EXPECT_FALSE(w->Geaendert());
    EXPECT_EQ(w->FileListBox1->count(), 3);
}

// Runs twice so that the second opening of the same instance is checked too; Button1 toggles the
// fixed first column, and here it is toggled on and off again.
TEST_F(Empfehlungseditor, OpensWithThePersonGroupColumnInView) {
    for (int mal = 1; mal <= 2; ++mal) {
        ASSERT_TRUE(FuehreBefehlAus(befehle::Empfehlungseditor));
        TEmpfehlungen* w = Einzelfenster<TEmpfehlungen>::Instanz();
        QApplication::processEvents();
        StringGrid& g = *w->StringGrid1;
        EXPECT_EQ(g.columnAt(0), 0) << mal;
        EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << mal;
        EXPECT_TRUE(g.viewport()->rect().contains(g.visualRect(g.currentIndex()))) << mal;
        // Fixed and unfixed there, the groups stay in view.
        w->Button1Click();
        w->Button1Click();
        EXPECT_EQ(g.columnAt(0), 0) << mal;
        w->BitBtn1Click();
    }
}

// Enter commits a cell and moves one column right. Typing "-" stores -1, and a cell that was only
// displayed keeps its exact stored value.
TEST_F(Empfehlungseditor, SavingKeepsUntouchedValuesAndTakesTypedOnes) {
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    g.SetCurrent(3, 2);
    g.SimuliereEingabe("55,5");
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(g.Col(), 4) << "Enter moves to the next column";
    g.SetCurrent(40, 3);
    g.SimuliereEingabe("-");
    g.SimuliereTaste(Qt::Key_Return);
    g.SetCurrent(0, 4);
    g.SimuliereEingabe("Girls 9-13 years");
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_TRUE(w.Geaendert());
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Save the changes?");
        w.BitBtn3Click();
    }
    auto d = Datei();
    ASSERT_EQ(d.size(), 3u);
    // Exact float equality holds here because 55.5 is exactly representable.
    EXPECT_EQ(d[0].wert[3], 55.5f);
    EXPECT_EQ(d[0].wert[24], 0.003f) << "an untouched cell keeps its stored value, not its display";
    EXPECT_EQ(d[0].wert[1], 8000.0f);
    EXPECT_EQ(d[1].wert[40], -1.0f);
    EXPECT_EQ(d[2].name, "Girls 9-13 years");
    EXPECT_EQ(d[2].wert[1], 7000.0f);
    // Grid row 4 is group 3, so the rename reaches EmpfehlungsTabelle[3]; it also sets
    // GruppennamenGeaendert to 'y'.
    EXPECT_EQ(EmpfehlungsTabelle[3].name, "Girls 9-13 years");
    EXPECT_EQ(GruppennamenGeaendert, 'y');
}

// No leaves both the file bytes and the in-memory table untouched; a second, unedited window is
// then closed with OK while no answer is scripted.
TEST_F(Empfehlungseditor, AnsweringNoDropsTheChanges) {
    Bytes vorher = LiesDateiBytes(Programmordner + "test.rcd");
    TEmpfehlungen w;
    w.StringGrid1->SetCurrent(0, 2);
    w.StringGrid1->SimuliereEingabe("Renamed");
    // EndEdit commits the typed text without moving the cursor, which is enough to mark the grid
    // as changed.
    w.StringGrid1->EndEdit();
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Nein, "Save the changes?");
        w.BitBtn3Click();
    }
    EXPECT_EQ(LiesDateiBytes(Programmordner + "test.rcd"), vorher);
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Women");
    TEmpfehlungen unveraendert;
    SkriptDialogeScope keine;  // OK without changes asks nothing
    unveraendert.BitBtn3Click();
}

// Closed by its frame (or at program end) with a value still being typed: the question decides,
// Cancel keeps the window with the edit; the Cancel button drops it without a question.
TEST_F(Empfehlungseditor, ClosingWithAnEditAsksYesNoCancel) {
    const Bytes vorher = LiesDateiBytes(Programmordner + "test.rcd");
    struct Fall {
        Knopf antwort;
        bool offen;
        float protein;
    };
    // Each case gives the answer, whether the window stays open, and slot 3 of group 1 afterwards:
    // 40 (8000 / 200) unless Yes saved 61.
    for (const Fall& f : {Fall{Knopf::Abbrechen, true, 40}, Fall{Knopf::Nein, false, 40}, Fall{Knopf::Ja, false, 61}}) {
        SCOPED_TRACE(static_cast<int>(f.antwort));
        TEmpfehlungen w;
        w.show();
        w.StringGrid1->SetCurrent(3, 2);
        w.StringGrid1->SimuliereEingabe("61");
        ASSERT_TRUE(w.StringGrid1->EditorMode());
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(f.antwort, "Save the changes?");
        // The question is asked on close() itself, before the window goes.
        EXPECT_EQ(w.close(), !f.offen);
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(w.isVisible(), f.offen);
        EXPECT_EQ(Datei()[0].wert[3], f.protein);
        EXPECT_EQ(EmpfehlungsTabelle[1].wert[3], f.protein);
        if (f.offen) {
            EXPECT_EQ(w.StringGrid1->Cell(3, 2), "61");
        }
        if (f.antwort != Knopf::Ja) {
            EXPECT_EQ(LiesDateiBytes(Programmordner + "test.rcd"), vorher);
        }
        w.hide();
    }
    // The Cancel button drops the open edit "70" without any question; the file keeps 61 from the
    // Yes case of the loop.
    TEmpfehlungen w;
    w.show();
    w.StringGrid1->SetCurrent(3, 2);
    w.StringGrid1->SimuliereEingabe("70");
    SkriptDialogeScope keine;
    w.BitBtn1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Datei()[0].wert[3], 61);
}

// Other windows change the groups while the editor holds its copy: taking recommendations over
// rewrites the current file, the options' defaults or the plan window make another file current.
TEST_F(Empfehlungseditor, GroupsStoredByAnotherWindowAreNeitherOverwrittenUnaskedNorShownStale) {
    TEmpfehlungen w;
    w.show();
    auto tippe = [&w](const std::string& name) {
        w.StringGrid1->SetCurrent(0, 2);
        w.StringGrid1->SimuliereEingabe(QString::fromStdString(name));
        w.StringGrid1->SimuliereTaste(Qt::Key_Return);
    };
    // Taken over meanwhile: a save asks, No writes nothing and keeps the edit in the window.
    SpeichereEmpfehlungen("test.rcd", {Gruppe("Taken over", 9000)});
    LadeEmpfehlungen("test.rcd");
    tippe("Women edited");
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Save the changes?");
        dlg->ErwarteMeldung(Knopf::Nein, "another window");
        w.BitBtn3Click();
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Geaendert());
    EXPECT_EQ(w.StringGrid1->Cell(0, 2), "Women edited");
    ASSERT_EQ(Datei().size(), 1u);
    EXPECT_EQ(Datei()[0].name, "Taken over");
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Taken over");

    // Another file became current meanwhile: Yes writes the groups into the file they came from,
    // never into the current one, whose groups stay in memory.
    Einstellungen.empfehlungsDatei = "other.rcd";
    LadeEmpfehlungen("other.rcd");
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Save the changes?");
        dlg->ErwarteMeldung(Knopf::Ja, "test.rcd");
        w.BitBtn3Click();
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    ASSERT_EQ(Datei().size(), 3u);
    EXPECT_EQ(Datei()[0].name, "Women edited");
    ASSERT_EQ(Datei("other.rcd").size(), 1u);
    EXPECT_EQ(Datei("other.rcd")[0].name, "Other");
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Other");
    EXPECT_EQ(EmpfehlungsTabelle[2].name, "");

    // Without edits, coming back to the window shows the current file as it now stands, and a
    // save of it then asks nothing more than the usual question.
    TEmpfehlungen v;
    v.show();
    SpeichereEmpfehlungen("other.rcd", {Gruppe("Other", 5), Gruppe("Taken over too", 6)});
    LadeEmpfehlungen("other.rcd");
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
    EXPECT_EQ(v.StringGrid1->Cell(0, 3), "Taken over too");
    EXPECT_EQ(v.Label1->text(), QString(" other.rcd "));
    v.StringGrid1->SetCurrent(1, 3);
    v.StringGrid1->SimuliereEingabe("6500");
    v.StringGrid1->SimuliereTaste(Qt::Key_Return);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Save the changes?");
        v.BitBtn3Click();
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    // Because v reloaded on activation, its save asks only the usual question and writes both
    // groups with the new energy.
    ASSERT_EQ(Datei("other.rcd").size(), 2u);
    EXPECT_FLOAT_EQ(Datei("other.rcd")[1].wert[1], 6500);
}

// Cut removes a row and moves the rows below up, Copy keeps it, and Insert puts the held row above
// the current one. Trace: Women, Men, Girls; cutting row 2 gives Men, Girls; inserting at row 3
// gives Men, Women, Girls; copying Girls and inserting at row 5 appends a second Girls whose bytes
// equal the first.
TEST_F(Empfehlungseditor, CutAndInsertMoveRowsWithTheirValues) {
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    g.SetCurrent(1, 3);
    w.InsertrowClick();
    EXPECT_FALSE(w.Geaendert()) << "Insert without Cut or Copy does nothing";
    g.SetCurrent(1, 2);
    w.CutrowClick();
    EXPECT_EQ(g.Cell(0, 2), "Men");
    EXPECT_EQ(g.Cell(0, 4), "");
    g.SetCurrent(1, 3);
    w.InsertrowClick();
    EXPECT_EQ(g.Cell(0, 3), "Women");
    EXPECT_EQ(g.Cell(0, 4), "Girls");
    g.SetCurrent(1, 4);
    w.CopyrowClick();
    g.SetCurrent(1, 5);
    w.InsertrowClick();
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja);
        w.BitBtn3Click();
    }
    auto d = Datei();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].name, "Men");
    EXPECT_EQ(d[1].name, "Women");
    EXPECT_EQ(d[1].wert[24], 0.003f);
    EXPECT_EQ(d[2].name, "Girls");
    EXPECT_EQ(d[3].name, "Girls");
    EXPECT_EQ(d[3].ZuBytes(), d[2].ZuBytes());
}

// Thirty groups fill rows 2 to 31. An insert would push G30 off the grid, so it is refused with a
// message and every row stays where it was.
TEST_F(Empfehlungseditor, InsertIsRefusedWhenTheLastRowHoldsAGroup) {
    std::vector<empfehlung_typ> dreissig;
    for (int i = 1; i <= 30; ++i) dreissig.push_back(Gruppe("G" + std::to_string(i), static_cast<float>(i)));
    SpeichereEmpfehlungen("test.rcd", dreissig);
    LadeEmpfehlungen("test.rcd");
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    g.SetCurrent(1, 2);
    w.CopyrowClick();
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "The last row of the table holds a group.");
        w.InsertrowClick();
    }
    EXPECT_EQ(g.Cell(0, 31), "G30");
    EXPECT_EQ(g.Cell(0, 3), "G2");
}

// Of 40 stored groups the grid shows 30, ending with G30 in row 31. The save still writes all 40,
// and every group except the edited first one keeps its exact bytes.
TEST_F(Empfehlungseditor, GroupsBeyondTheGridAreWrittenBack) {
    std::vector<empfehlung_typ> vierzig;
    for (int i = 1; i <= 40; ++i) vierzig.push_back(Gruppe("G" + std::to_string(i), static_cast<float>(i)));
    SpeichereEmpfehlungen("test.rcd", vierzig);
    LadeEmpfehlungen("test.rcd");
    TEmpfehlungen w;
    EXPECT_EQ(w.StringGrid1->Cell(0, 31), "G30");
    w.StringGrid1->SetCurrent(1, 2);
    w.StringGrid1->SimuliereEingabe("1,5");
    w.StringGrid1->EndEdit();
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja);
        w.BitBtn3Click();
    }
    auto d = Datei();
    ASSERT_EQ(d.size(), 40u);
    EXPECT_EQ(d[0].wert[1], 1.5f);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(d[i].ZuBytes(), vierzig[i].ZuBytes()) << i;
}

// Button2 asks first, and No changes nothing. Yes copies test.org byte for byte over test.rcd and
// reloads it, so only its two groups remain in the grid.
TEST_F(Empfehlungseditor, ResetReplacesTheFileByItsRestoreCopy) {
    TEmpfehlungen w;
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Nein, "Reset this table?");
        w.Button2Click();
    }
    EXPECT_EQ(Datei().size(), 3u);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Reset this table?");
        w.Button2Click();
    }
    EXPECT_EQ(LiesDateiBytes(Programmordner + "test.rcd"), LiesDateiBytes(Programmordner + "test.org"));
    EXPECT_EQ(w.StringGrid1->Cell(0, 2), "Delivered 1");
    EXPECT_EQ(w.StringGrid1->Cell(0, 4), "") << "no row of the longer edited file is left";
    // Hilfszahl3 holds the number of groups loaded, here the two of test.org; the settings file
    // winzelv.ini exists afterwards.
    EXPECT_EQ(Hilfszahl3, 2);
    EXPECT_EQ(GruppennamenGeaendert, 'y');
    EXPECT_TRUE(fs::exists(Programmordner + "winzelv.ini"));
}

// DateiGewaehlt asks before loading, and No keeps test.rcd current. Yes loads other.rcd, drops
// every group of test.rcd from memory and the grid, and stores the new name in the settings file.
TEST_F(Empfehlungseditor, ChoosingAFileMakesItTheCurrentOne) {
    TEmpfehlungen w;
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Nein, "Load and use the recommendation file other.rcd");
        w.DateiGewaehlt("other.rcd");
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "test.rcd");
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "other.rcd");
        w.DateiGewaehlt("other.rcd");
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "other.rcd");
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Other");
    EXPECT_EQ(EmpfehlungsTabelle[2].name, "") << "no group of the previous file is left";
    EXPECT_EQ(w.StringGrid1->Cell(0, 3), "");
    EXPECT_EQ(w.Label1->text(), QString(" other.rcd "));
    EXPECT_EQ(GruppennamenGeaendert, 'y');
    Bytes ini = LiesDateiBytes(Programmordner + "winzelv.ini");
    ASSERT_EQ(ini.size(), 8910u);
    EXPECT_EQ(BinLeser(ini).kurzString(0xD9F, 20), "other.rcd");

    // A name the settings cannot hold is refused rather than cut, before it is offered at all.
    const std::string lang = "recommendations-2024.rcd";
    SpeichereEmpfehlungen(lang, {Gruppe("Long", 1)});
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "too long");
        w.DateiGewaehlt(lang);
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "other.rcd");

    // A file that is no recommendation file is reported before it is offered; the table stays.
    std::ofstream(Programmordner + "kaputt.rcd", std::ios::binary) << std::string(100, 'x');
    {
        SkriptDialogeScope dlg;
        EXPECT_THROW(w.DateiGewaehlt("kaputt.rcd"), EinAusgabeFehler);
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "other.rcd");
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Other");
}

// Another file chosen while the grid holds edits: the question of the close comes first, so the
// edits are saved into their own file, dropped, or kept in the window with their file.
TEST_F(Empfehlungseditor, ChoosingAnotherFileAsksAboutTheEditsFirst) {
    const Bytes vorher = LiesDateiBytes(Programmordner + "test.rcd");
    struct Fall {
        Knopf antwort;
        const char* danach;  // the current file afterwards
        float wasser;        // nutrient 3 of group 1 in test.rcd
    };
    for (const Fall& f : {Fall{Knopf::Abbrechen, "test.rcd", 40}, Fall{Knopf::Nein, "other.rcd", 40},
                          Fall{Knopf::Ja, "other.rcd", 2900}}) {
        SCOPED_TRACE(static_cast<int>(f.antwort));
        // Each case rewrites and reloads test.rcd, so it starts from the same file whatever the
        // case before it saved.
        SpeichereEmpfehlungen("test.rcd", {Gruppe("Women", 8000), Gruppe("Men", 10000), Gruppe("Girls", 7000)});
        Einstellungen.empfehlungsDatei = "test.rcd";
        LadeEmpfehlungen("test.rcd");
        TEmpfehlungen w;
        w.show();
        w.StringGrid1->SetCurrent(3, 2);
        w.StringGrid1->SimuliereEingabe("2900");
        w.StringGrid1->SimuliereTaste(Qt::Key_Return);
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Load and use the recommendation file other.rcd");
        dlg->ErwarteMeldung(f.antwort, "Save the changes?");
        w.DateiGewaehlt("other.rcd");
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(Einstellungen.empfehlungsDatei, f.danach);
        EXPECT_EQ(Datei()[0].wert[3], f.wasser);
        if (f.antwort == Knopf::Abbrechen) {
            EXPECT_EQ(w.StringGrid1->Cell(3, 2), "2900");
            EXPECT_TRUE(w.Geaendert());
        } else {
            EXPECT_EQ(w.StringGrid1->Cell(0, 2), "Other");
            EXPECT_FALSE(w.Geaendert());
        }
        if (f.antwort != Knopf::Ja) {
            EXPECT_EQ(LiesDateiBytes(Programmordner + "test.rcd"), vorher);
        }
        w.hide();
    }
}

// Enter on the last column (249) wraps to column 1 of the next row, and on the last row (31) it
// wraps back to the first group row, 2.
TEST_F(Empfehlungseditor, EnterWrapsToTheNextRowAndBackToTheFirstGroup) {
    TEmpfehlungen w;
    StringGrid& g = *w.StringGrid1;
    g.SetCurrent(249, 5);
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 6);
    g.SetCurrent(249, 31);
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 2);
    // Button1 toggles FixedCols between 1 and 0.
    w.Button1Click();
    EXPECT_EQ(g.FixedCols(), 1) << "the names stay in view";
    w.Button1Click();
    EXPECT_EQ(g.FixedCols(), 0);
}

// A Down key in the file list that moves the selection onto other.rcd leads to the same load
// question and result as a click.
TEST_F(Empfehlungseditor, AFileChosenWithTheKeysIsChosenAsAClickChoosesIt) {
    TEmpfehlungen w;
    w.show();
    ASSERT_EQ(w.FileListBox1->count(), 2);  // other.rcd, test.rcd
    QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "Load and use the recommendation file other.rcd");
        QApplication::sendEvent(w.FileListBox1, &runter);
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "other.rcd");
    EXPECT_EQ(w.StringGrid1->Cell(0, 2), "Other");
}

// Another window made another file current (the options' reset, a file chosen elsewhere) and
// said so: an open editor without edits shows it at once, one with edits keeps them.
TEST_F(Empfehlungseditor, AnOpenEditorFollowsAnAnnouncedChangeOfTheFile) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Empfehlungseditor));
    TEmpfehlungen* w = Einzelfenster<TEmpfehlungen>::Instanz();
    ASSERT_NE(w, nullptr);
    Einstellungen.empfehlungsDatei = "other.rcd";
    LadeEmpfehlungen("other.rcd");
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(w->Label1->text(), QString(" other.rcd "));
    EXPECT_EQ(w->StringGrid1->Cell(0, 2), "Other");
    EXPECT_EQ(w->StringGrid1->Cell(0, 3), "");

    w->StringGrid1->SetCurrent(0, 2);
    w->StringGrid1->SimuliereEingabe("Mine");
    w->StringGrid1->SimuliereTaste(Qt::Key_Return);
    Einstellungen.empfehlungsDatei = "test.rcd";
    LadeEmpfehlungen("test.rcd");
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(w->StringGrid1->Cell(0, 2), "Mine");
    EXPECT_EQ(w->Label1->text(), QString(" other.rcd "));
}

}  // namespace

// More groups than the program uses, or a last record cut short: the loading says how many
// groups are used of how many, and the editor's save writes the rest of the file back as it was.
TEST_F(Empfehlungseditor, WhatTheTableDoesNotHoldIsNamedAtLoadingAndWrittenBack) {
    std::vector<empfehlung_typ> sechzig;
    for (int i = 1; i <= 60; ++i) sechzig.push_back(Gruppe("G" + std::to_string(i), static_cast<float>(i)));
    Bytes lang = EmpfehlungsBytes(sechzig);
    Bytes kurz = EmpfehlungsBytes({Gruppe("Women", 8000), Gruppe("Men", 10000), Gruppe("Girls", 7000)});
    kurz.push_back(0x41);
    kurz.push_back(0x42);
    struct Fall {
        const Bytes& datei;
        const char* gemeldet;
        int gruppen;
    };
    for (const Fall& f : {Fall{lang, "holds 60 whole person groups and 0 bytes more; the program uses the first 50", 50},
                          Fall{kurz, "holds 3 whole person groups and 2 bytes more", 3}}) {
        SCOPED_TRACE(f.gruppen);
        SchreibeDateiSicher(Programmordner + "test.rcd", f.datei);
        {
            // At start: named, and the program goes on.
            SkriptDialogeScope dlg;
            dlg->ErwarteMeldung(Knopf::Ok, f.gemeldet);
            LadeEmpfehlungenBeimStart();
            EXPECT_TRUE(dlg->AllesBeantwortet());
        }
        EXPECT_EQ(Hilfszahl3, f.gruppen);
        TEmpfehlungen w;
        // Row 3, column 1 is the energy of group 2.
        w.StringGrid1->SetCurrent(1, 3);
        w.StringGrid1->SimuliereEingabe("1,5");
        w.StringGrid1->EndEdit();
        {
            SkriptDialogeScope dlg;
            dlg->ErwarteMeldung(Knopf::Ja);
            w.BitBtn3Click();
            EXPECT_TRUE(dlg->AllesBeantwortet());
        }
        Bytes erwartet = f.datei;
        // Serializes a copy of the group as it now stands in memory, which is what the save must
        // have written.
        const Bytes zwei = [&] {
            empfehlung_typ g = EmpfehlungsTabelle[2];
            return g.ZuBytes();
        }();
        // Group 2's record starts at byte Groesse, so the expected file is the original with that
        // one record replaced.
        std::copy(zwei.begin(), zwei.end(), erwartet.begin() + empfehlung_typ::Groesse);
        EXPECT_EQ(EmpfehlungsTabelle[2].wert[1], 1.5f);
        EXPECT_EQ(LiesDateiBytes(Programmordner + "test.rcd"), erwartet);
    }
}

// No, Cancel or a refusal while choosing another file leave the list on the file the grid shows.
TEST_F(Empfehlungseditor, TheListShowsTheLoadedFileAfterAChoiceThatDidNotHappen) {
    TEmpfehlungen w;
    auto markiert = [&] {
        QListWidgetItem* i = w.FileListBox1->currentItem();
        return i ? i->data(Qt::UserRole).toByteArray().toStdString() : std::string();
    };
    auto waehle = [&](const std::string& name) {
        for (int i = 0; i < w.FileListBox1->count(); ++i)
            if (w.FileListBox1->item(i)->data(Qt::UserRole).toByteArray().toStdString() == name)
                w.FileListBox1->setCurrentRow(i);
        w.DateiGewaehlt(name);
    };
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Nein, "other.rcd");
        waehle("other.rcd");
    }
    // After No, the selection goes back to test.rcd, the file the grid still shows.
    EXPECT_EQ(markiert(), "test.rcd");
    w.StringGrid1->SetCurrent(1, 2);
    w.StringGrid1->SimuliereEingabe("1,5");
    w.StringGrid1->EndEdit();
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "other.rcd");
        dlg->ErwarteMeldung(Knopf::Abbrechen);
        // Yes to loading but Cancel to the save question keeps the edits and test.rcd, so the list
        // goes back as well.
        waehle("other.rcd");
    }
    EXPECT_EQ(markiert(), "test.rcd");
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ja, "other.rcd");
        dlg->ErwarteMeldung(Knopf::Nein);
        // Yes then No drops the edits and loads other.rcd, so the selection stays on it.
        waehle("other.rcd");
    }
    EXPECT_EQ(markiert(), "other.rcd");
}
