// The meal editor offscreen: a meal edited, saved and composed again; names that would break the
// file; foods added and deleted; meals copied, inserted and deleted; a save that fails; closing.
#include "DiaetFixture.h"
#include "core/Befehle.h"
#include "diets/Diaetauswahl.h"
#include "diets/Mahlzeiteneditor.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Portionen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <filesystem>
#include <functional>

namespace kestrum::test {
namespace {

class Mahlzeiteneditor_ : public DiaetFenster {
protected:
    void SetUp() override {
        DiaetFenster::SetUp();
        // A comma as decimal mark: the statistics cells are expected as "400,3" and "2675,0", so
        // those expectations depend on this setting.
        Dezimalzeichen = ',';
        // The message texts are set so scripted dialogs can be matched against them: the refused
        // names expect "Needs a name.", "Name taken." or "No # or *.", and the failed save expects
        // "Not saved:".
        Sprachtexte[1140] = "Needs a name.";
        Sprachtexte[1141] = "Name taken.";
        Sprachtexte[1142] = "No # or *.";
        Sprachtexte[1144] = "Not saved:";
    }
    // Runs the editor command and returns the single instance. EXPECT is used rather than ASSERT
    // because gtest's ASSERT macros only work in functions returning void.
    Tdie_zuordnung* Editor() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Mahlzeiteneditor));
        return Einzelfenster<Tdie_zuordnung>::Instanz();
    }
    // Opens the editor on "test.die" with a type and a meal chosen. The check on Feld2 flags a
    // meal name the file does not hold before a test goes on reading the wrong grid.
    Tdie_zuordnung* MitMahlzeit(const std::string& typ, const std::string& mahlzeit) {
        Tdie_zuordnung* e = Editor();
        e->WaehleDatei("test.die");
        e->WaehleTyp(typ);
        e->WaehleMahlzeit(mahlzeit);
        EXPECT_EQ(e->Feld2(), mahlzeit);
        return e;
    }
    // Texts of all list rows in order, so the file and meal lists can be compared against whole
    // vectors.
    static std::vector<std::string> Liste(const QListWidget* l) {
        std::vector<std::string> z;
        for (int i = 0; i < l->count(); ++i) z.push_back(l->item(i)->text().toStdString());
        return z;
    }
    // Types key by key into cell (c, r) so the grid's key filter applies, as the "1x50000" case
    // needs; the key code is the upper-case character and the text the character itself. After
    // EndEdit the tests read the recomputed energy and statistics cells.
    static void Tippe(StringGrid& g, int c, int r, const std::string& text) {
        g.SetCurrent(c, r);
        for (char ch : text) g.SimuliereTaste(QChar(ch).toUpper().unicode(), Qt::NoModifier, QString(QChar(ch)));
        g.EndEdit();
    }
    // Clicks save and answers Yes to the question; AllesBeantwortet fails the test if the question
    // was never asked. The scripted answers end with the scope when the helper returns.
    static void Speichern(Tdie_zuordnung* e) {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the diet?");
        e->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
};

TEST_F(Mahlzeiteneditor_, AMealEditedAndSavedIsWhatTheNextDayIsComposedFrom) {
    // The plan window is opened first because the end of the test composes a day from the saved
    // diet and reads the result in m's grid.
    OeffnePlanfenster();
    Tdie_zuordnung* e = Editor();
    EXPECT_EQ(Liste(e->FileListBox1), std::vector<std::string>{"test.die"});
    e->WaehleDatei("test.die");
    // One radio button per meal type; the diet written by the fixture has Breakfast and Lunch.
    ASSERT_EQ(e->RadioGroup1->findChildren<QAbstractButton*>().size(), 2);
    EXPECT_EQ(e->Feld1(), "Breakfast");
    EXPECT_EQ(Liste(e->ListBox1), (std::vector<std::string>{"Bread and milk", "Apple only"}));
    e->WaehleMahlzeit("Bread and milk");

    StringGrid& g = *e->StringGrid1;
    // Grid columns: 1 code, 2 name, 3 amount, 4 portion text, 5 energy. Row 0 holds the headings,
    // as the energy unit test reads the unit from it.
    EXPECT_EQ(g.Cell(1, 1), "C200001");
    EXPECT_EQ(g.Cell(2, 1), "Wholemeal bread");
    EXPECT_EQ(g.Cell(4, 1), "2 slices");
    EXPECT_EQ(g.Cell(5, 1), "239");  // 1000 kJ / 4.184
    EXPECT_EQ(g.Cell(5, 2), "161");  // 675 kJ / 4.184
    EXPECT_EQ(e->Memo1->toPlainText(), "Toast the bread.");
    // Energy of this meal 400.3 kcal; over the type (the apple meal 327 kJ): mean 239.2,
    // minimum 78.2, maximum 400.3.
    StringGrid& s = *e->StringGrid2;
    // Statistics grid: column 1 is the open meal, and columns 2 to 4 are the mean, minimum and
    // maximum over all meals of the type, as worked out above.
    EXPECT_EQ(s.Cell(0, 1), "Energy");
    EXPECT_EQ(s.Cell(1, 1), "400,3");
    EXPECT_EQ(s.Cell(2, 1), "239,2");
    EXPECT_EQ(s.Cell(3, 1), "78,2");
    EXPECT_EQ(s.Cell(4, 1), "400,3");

    // The amount cell takes digits and decimal marks only, five at most.
    Tippe(g, 3, 1, "1x50000");
    // The 'x' is dropped and the sixth digit is refused, so "1x50000" keeps 1, 5, 0, 0, 0.
    EXPECT_EQ(g.Cell(3, 1), "15000");
    Tippe(g, 3, 1, "150");
    EXPECT_EQ(g.Cell(3, 1), "150");
    EXPECT_EQ(g.Cell(5, 1), "359");  // 1500 kJ / 4.184 = 358.5
    // The meal is now 1500 + 675 = 2175 kJ, and 2175 / 4.184 = 519.8 kcal.
    EXPECT_EQ(s.Cell(1, 1), "519,8");
    EXPECT_EQ(g.Cell(4, 1), "");  // "2 slices" named the 100 g
    e->Edit1->setText("Bread and more milk");
    e->Memo1->setPlainText("Toast the bread.\n\n#Warm the milk.");
    EXPECT_TRUE(e->Geaendert());  // what is typed can be saved at once

    // Choosing another meal writes the open one back, so the list shows its new name and the
    // current row moves to the apple meal at row 1.
    e->WaehleMahlzeit("Apple only");
    EXPECT_EQ(Liste(e->ListBox1), (std::vector<std::string>{"Bread and more milk", "Apple only"}));
    EXPECT_EQ(e->ListBox1->currentRow(), 1);
    EXPECT_TRUE(e->Geaendert());
    Speichern(e);
    EXPECT_FALSE(e->Geaendert());
    const std::string datei = LiesDateiText(Pfad("test.die"));
    // File layout: the meal names of the type, then each meal as a "*" line, one tab-separated
    // line per food (amount, code, name, portion), and the hint after a "Preparation hint:" line.
    // The hint line that began with "#" is written with a leading blank, so it no longer starts
    // with a character that the file's own marker lines use.
    EXPECT_NE(datei.find("Bread and more milk\r\nApple only\r\n\r\n*Bread and more milk\r\n\r\n"
                         "150\tC200001\tWholemeal bread\t\r\n250\tG300001\tMilk\t1 glass\r\n\r\n"
                         "Preparation hint:\r\nToast the bread.\r\n\r\n #Warm the milk.\r\n\r\n*Apple only\r\n"),
              std::string::npos)
        << datei;

    // Composed again, the day has the changed meal.
    ASSERT_TRUE(FuehreBefehlAus(befehle::Diaetauswahl, {Pfad("test.die")}));
    // The diet selection with the saved file offers the renamed meal first in combo 0. OK composes
    // the day, and the bread lands in row 4 of m's grid with the new amount of 150.
    TDietauswahl* d = Einzelfenster<TDietauswahl>::Instanz();
    EXPECT_EQ(d->ComboBox[0]->itemText(0), "Bread and more milk");
    d->OKBtn->click();
    EXPECT_EQ(m->StringGrid1->Cell(1, 4), "C200001");
    EXPECT_EQ(m->StringGrid1->Cell(3, 4), "150");
}


TEST_F(Mahlzeiteneditor_, ADietFileNamedBeyondAsciiOpensAsListed) {
    // The name as the file system holds it (UTF-8), listed decoded.
    SchreibeDiaet("Di\xC3\xA4t.die", kFensterDiaet);
    Tdie_zuordnung* e = Editor();
    // Exactly one row shows the decoded name. Opening it must map back to the bytes on disk; Feld1
    // showing "Breakfast" proves the file was read.
    const auto treffer = e->FileListBox1->findItems(QString::fromUtf8("Diät.die"), Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    e->FileListBox1->setCurrentItem(treffer[0]);
    // The click handler is called directly after the row is set, as a mouse click would run it.
    // The row must still be marked afterwards.
    e->FileListBox1Click();
    EXPECT_EQ(e->Feld1(), "Breakfast");
    EXPECT_EQ(e->FileListBox1->currentItem(), treffer[0]);
}
TEST_F(Mahlzeiteneditor_, WhatIsTypedCanBeSavedAtOnceButOpeningMealsIsNoChange) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    e->WaehleMahlzeit("Apple only");
    e->WaehleMahlzeit("Bread and milk");
    // Moving between meals and back writes nothing new, so the save button stays disabled.
    EXPECT_FALSE(e->BitBtn1->isEnabled());

    // Each of the three kinds of typing (grid cell, hint memo, name field) must enable saving at
    // once, without a meal switch, and the saved file must show it.
    Tippe(*e->StringGrid1, 3, 1, "120");
    ASSERT_TRUE(e->BitBtn1->isEnabled());
    Speichern(e);
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("120\tC200001\tWholemeal bread\t"), std::string::npos);

    e->Memo1->moveCursor(QTextCursor::End);
    e->Memo1->insertPlainText(" Serve warm.");
    ASSERT_TRUE(e->BitBtn1->isEnabled());
    Speichern(e);
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("Toast the bread. Serve warm.\r\n"), std::string::npos);

    // The cursor goes to the end of the name. Key events with code 0 carry only their text, which
    // the line edit inserts as typing, so " and jam" is appended to the name.
    e->Edit1->setCursorPosition(static_cast<int>(e->Edit1->text().size()));
    for (QChar ch : QStringLiteral(" and jam")) {
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e->Edit1, &taste);
    }
    ASSERT_TRUE(e->BitBtn1->isEnabled());
    Speichern(e);
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("*Bread and milk and jam\r\n"), std::string::npos);
}

// A portion text belongs to its amount: a new amount takes it away, the same amount typed again
// keeps it, also in a later edit of the cell, and the file holds what the grid shows.
TEST_F(Mahlzeiteneditor_, APortionTextStaysExactlyWhileItsAmountStays) {
    // eingaben are typed in order into the bread amount, portion is the expected portion text, and
    // zeile is the expected file line.
    struct Fall {
        std::vector<const char*> eingaben;
        const char* portion;
        const char* zeile;
    } const faelle[] = {
        {{"90"}, "", "90\tC200001\tWholemeal bread\t\r\n"},
        {{"100"}, "2 slices", "100\tC200001\tWholemeal bread\t2 slices\r\n"},
        {{"90", "100"}, "2 slices", "100\tC200001\tWholemeal bread\t2 slices\r\n"},
        {{"90", "80", "100"}, "2 slices", "100\tC200001\tWholemeal bread\t2 slices\r\n"},
    };
    // Each case rewrites the diet file so earlier saves do not leak into it. The last input is the
    // amount the cell must end with.
    for (const Fall& f : faelle) {
        const char* menge = f.eingaben.back();
        SCOPED_TRACE(std::to_string(f.eingaben.size()) + " edits, last " + menge);
        SchreibeDiaet("test.die", kFensterDiaet);
        Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
        for (const char* eingabe : f.eingaben) Tippe(*e->StringGrid1, 3, 1, eingabe);
        EXPECT_EQ(e->StringGrid1->Cell(3, 1), menge);
        EXPECT_EQ(e->StringGrid1->Cell(4, 1), f.portion);
        // The milk row's portion is untouched by any edit of the bread row.
        EXPECT_EQ(e->StringGrid1->Cell(4, 2), "1 glass");
        Speichern(e);
        EXPECT_NE(LiesDateiText(Pfad("test.die")).find(f.zeile), std::string::npos);
        // No save question is scripted here; the save just before leaves nothing changed to ask
        // about.
        e->close();
    }
}

TEST_F(Mahlzeiteneditor_, NamesThatWouldBreakTheFileAreRefused) {
    struct Fall {
        const char* name;
        const char* meldung;
    } faelle[] = {{"", "Needs a name."}, {"  ", "Needs a name."}, {"Apple only", "Name taken."}, {"#Lunch", "No # or *."},
                  {"*Apple", "No # or *."}};
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case first opens the meal it renames.
        e->WaehleMahlzeit("Bread and milk");
        e->Edit1->setText(f.name);
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, f.meldung);
        // The name is checked when the meal is written back on switching; the one message must
        // come then.
        e->WaehleMahlzeit("Apple only");
        EXPECT_TRUE(s->AllesBeantwortet());
        // A refused name leaves the file's types and the meal list of Breakfast exactly as they
        // were.
        EXPECT_EQ(e->Datei().Typen(), (std::vector<std::string>{"Breakfast", "Lunch"}));
        EXPECT_EQ(e->Datei().Mahlzeiten("Breakfast"), (std::vector<std::string>{"Bread and milk", "Apple only"}));
    }
    // None of the refused renames counts as a change to the diet.
    EXPECT_FALSE(e->Geaendert());
}

TEST_F(Mahlzeiteneditor_, FoodsAreAddedWhereTheCursorIsAndDeleted) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    StringGrid& g = *e->StringGrid1;
    {
        SkriptDialogeScope s;
        s->ErwarteEingabe("S400001");       // on a food's row: the new one goes above it
        s->ErwarteEingabe("X500001");       // a dish
        s->ErwarteMeldung(Knopf::Ok, "No recipe or dish here.");
        s->ErwarteEingabe("zzzz");
        s->ErwarteMeldung(Knopf::Ok, "No food was found.");
        s->ErwarteEingabe(std::nullopt);    // cancelled
        // With the cursor on row 2 (milk), each of the four clicks asks for a code. Only the first
        // adds a food, above the milk; the second is a dish and is refused, the third finds
        // nothing, and the fourth is cancelled.
        g.SetCurrent(2, 2);
        for (int i = 0; i < 4; ++i) e->L_Hinzufuegen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(g.Cell(1, 1), "C200001");
    EXPECT_EQ(g.Cell(1, 2), "S400001");
    EXPECT_EQ(g.Cell(2, 2), "Salt, iodised");
    // Salt has no energy, so its energy cell shows 0.
    EXPECT_EQ(g.Cell(5, 2), "0");
    EXPECT_EQ(g.Cell(1, 3), "G300001");
    // The cursor lands on the new row's amount column, ready for typing.
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(e->Geaendert());
    {
        SkriptDialogeScope s;
        s->ErwarteEingabe("B100001");       // on an empty row: after the last food
        // Row 10 lies beyond the last food at row 3, so the new food goes to row 4, not row 10.
        g.SetCurrent(2, 10);
        e->L_Hinzufuegen->click();
    }
    EXPECT_EQ(g.Cell(1, 4), "B100001");
    EXPECT_EQ(g.Row(), 4);

    g.SetCurrent(2, 2);
    // Deleting the salt at row 2 moves the rows below up by one and empties row 4.
    e->L_Loeschen->click();
    EXPECT_EQ(g.Cell(1, 2), "G300001");
    EXPECT_EQ(g.Cell(1, 3), "B100001");
    EXPECT_EQ(g.Cell(1, 4), "");
    // Switching meals writes the grid back: bread, milk and apple remain, three components in all.
    e->WaehleMahlzeit("Apple only");
    EXPECT_EQ(e->Datei().Mahlzeit("Breakfast", "Bread and milk")->komponenten.size(), 3u);
}

template <typename W>
W* OffenesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// The pick list and the portion window hand their result to the row they were opened for,
// wherever the cursor went in the meantime.
TEST_F(Mahlzeiteneditor_, PickListAndPortionReachTheRowTheyWereOpenedFor) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Apple only");
    StringGrid& g = *e->StringGrid1;
    {
        SkriptDialogeScope s;
        // The search "i" has two hits, so a pick list opens instead of a direct insert.
        s->ErwarteEingabe("i");  // "Milk, whole" and "Salt, iodised"
        g.SetCurrent(2, 1);
        e->L_Hinzufuegen->click();
    }
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    // The view's row index 1 is list row 2 for LebensmittelInReihe. The code is read from the
    // table rather than assumed, since the order of the hits is the list's.
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(1, 0));
    const std::string code = LebensmittelTabelle[wahl->LebensmittelInReihe(2)].code;
    // The cursor moves to row 5 before the choice, yet the food must still go to row 1, where the
    // list was opened.
    g.SetCurrent(2, 5);
    wahl->Waehle();
    EXPECT_EQ(g.Cell(1, 1), code);
    // The apple that stood at row 1 is pushed down to row 2.
    EXPECT_EQ(g.Cell(1, 2), "B100001");
    // The hand-over variable is reset once the food is placed.
    EXPECT_EQ(GewaehltesLebensmittel, 0);

    g.SetCurrent(3, 2);
    // The portion window is opened for row 2, which holds the apple (B100001).
    e->L_PortionClick();
    auto* portion = OffenesFenster<TPortionen>();
    ASSERT_NE(portion, nullptr);
    EXPECT_EQ(LebensmittelPuffer.code, "B100001");
    // The cursor moves to row 1 before OK, yet the portion must reach row 2.
    g.SetCurrent(3, 1);
    portion->Edit1->setText("120");
    portion->BitBtn1Click();
    QApplication::processEvents();
    EXPECT_EQ(g.Cell(3, 2), "120");
    EXPECT_EQ(g.Cell(5, 2), "63");  // 120 x 218 kJ / 418.4
    // Row 1, the newly added food, stays without an amount.
    EXPECT_EQ(g.Cell(3, 1), "");
    EXPECT_EQ(GewaehlteMenge, 0);
}

// A portion chosen for a row that meanwhile holds another food (a row deleted, another meal
// opened) is refused: one food's portion never lands in another food's row.
TEST_F(Mahlzeiteneditor_, APortionForARowThatChangedIsRefused) {
    // Each case changes row 1 under an open portion window: one deletes the bread row, the other
    // opens another meal.
    const std::pair<const char*, std::function<void(Tdie_zuordnung*)>> faelle[] = {
        {"the row deleted", [](Tdie_zuordnung* e) {
             e->StringGrid1->SetCurrent(2, 1);
             e->L_Loeschen->click();
         }},
        {"another meal opened", [](Tdie_zuordnung* e) { e->WaehleMahlzeit("Apple only"); }},
    };
    for (const auto& [name, tue] : faelle) {
        SCOPED_TRACE(name);
        Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
        StringGrid& g = *e->StringGrid1;
        // The portion window is opened for row 1, the bread.
        g.SetCurrent(3, 1);
        e->L_PortionClick();
        auto* portion = OffenesFenster<TPortionen>();
        ASSERT_NE(portion, nullptr);
        tue(e);
        // Snapshot of code, amount and portion of rows 1 and 2, to prove the refused portion
        // writes nothing.
        std::vector<std::string> vorher;
        for (int r = 1; r <= 2; ++r) vorher.push_back(g.Cell(1, r) + "|" + g.Cell(3, r) + "|" + g.Cell(4, r));
        // Deleting the row marks the diet changed; opening another meal does not. The refusal must
        // keep this flag as it was.
        const bool geaendert = e->Geaendert();
        {
            SkriptDialogeScope s;
            s->ErwarteMeldung(Knopf::Ok, "has changed since the window was opened");
            portion->Edit1->setText("120");
            portion->BitBtn1Click();
            QApplication::processEvents();
            EXPECT_TRUE(s->AllesBeantwortet());
        }
        std::vector<std::string> nachher;
        for (int r = 1; r <= 2; ++r) nachher.push_back(g.Cell(1, r) + "|" + g.Cell(3, r) + "|" + g.Cell(4, r));
        EXPECT_EQ(nachher, vorher);
        EXPECT_EQ(e->Geaendert(), geaendert);
        EXPECT_EQ(GewaehlteMenge, 0);
        SkriptDialogeScope s;
        // The close asks to save only when the case changed the diet. No discards the change, so
        // the next case reads the unchanged file.
        if (geaendert) s->ErwarteMeldung(Knopf::Nein, "Save the diet?");
        e->close();
    }
}

// A food chosen in the pick list after another meal was opened goes into neither meal.
TEST_F(Mahlzeiteneditor_, AFoodChosenForAnotherMealIsRefused) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Apple only");
    StringGrid& g = *e->StringGrid1;
    {
        SkriptDialogeScope s;
        s->ErwarteEingabe("i");  // two hits: the pick list
        g.SetCurrent(2, 1);
        e->L_Hinzufuegen->click();
    }
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    // Another meal is opened while the pick list still belongs to the apple meal.
    e->WaehleMahlzeit("Bread and milk");
    SkriptDialogeScope s;
    s->ErwarteMeldung(Knopf::Ok, "has changed since the window was opened");
    wahl->Waehle();
    EXPECT_TRUE(s->AllesBeantwortet());
    // The bread-and-milk grid keeps its two foods and gains no third row.
    EXPECT_EQ(g.Cell(1, 1) + "|" + g.Cell(1, 2) + "|" + g.Cell(1, 3), "C200001|G300001|");
    EXPECT_FALSE(e->Geaendert());
    EXPECT_EQ(GewaehltesLebensmittel, 0);
    e->WaehleMahlzeit("Apple only");
    // Back in the apple meal, its single food is still alone.
    EXPECT_EQ(g.Cell(1, 1) + "|" + g.Cell(1, 2), "B100001|");
}

TEST_F(Mahlzeiteneditor_, ALongMealGrowsTheGridAndKeepsEveryComponent) {
    // File lines: title, type "#Snack", an empty line, the meal names, an empty line, then the
    // meal "*Many".
    std::vector<std::string> z = {"Long", "#Snack", "", "Many", "Few", "", "*Many", ""};
    for (int i = 1; i <= 30; ++i) z.push_back(std::to_string(i) + "\tB100001\tApple\t");
    // Many ends with a hint, followed by the meal "*Few" with one apple and its own hint.
    for (const char* s : {"", "Hint:", "", "*Few", "", "1\tB100001\tApple\t", "", "Hint:", ""}) z.push_back(s);
    SchreibeDiaet("long.die", z);
    Tdie_zuordnung* e = Editor();
    e->WaehleDatei("long.die");
    e->WaehleMahlzeit("Many");
    // 30 food rows plus the heading row need at least 31 rows; the grid must have grown to hold
    // them.
    EXPECT_GE(e->StringGrid1->RowCount(), 32);
    EXPECT_EQ(e->StringGrid1->Cell(3, 30), "30");
    e->Edit1->setText("Very many");
    // The one-component meal is shown in 25 rows, fewer than the long meal needed.
    e->WaehleMahlzeit("Few");
    EXPECT_EQ(e->StringGrid1->RowCount(), 25);
    // Once the renamed long meal is written back, all 30 components are still there.
    EXPECT_EQ(e->Datei().Mahlzeit("Snack", "Very many")->komponenten.size(), 30u);
}

TEST_F(Mahlzeiteneditor_, ACopiedMealIsInsertedBeforeTheOpenOneAndStaysOpen) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    {
        SkriptDialogeScope s;  // a type shown but no meal open: the insert has no place
        // Choosing the type again shows it with no meal open, so an insert has nowhere to go.
        e->WaehleTyp("Breakfast");
        s->ErwarteMeldung(Knopf::Ok, "Choose a meal first.");
        e->M_Einfuegen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    e->WaehleMahlzeit("Bread and milk");
    e->M_Kopieren->click();
    // The copy goes through the file zwischen.dat; the plan model's Kopieren below fills the same
    // clipboard the editor inserts from.
    EXPECT_EQ(LiesZeilen(Pfad("zwischen.dat")).front(), "3");
    e->WaehleMahlzeit("Apple only");
    e->M_Einfuegen->click();
    // The copy goes before the open apple meal, and because "Bread and milk" is taken it gets " 2"
    // appended.
    EXPECT_EQ(Liste(e->ListBox1), (std::vector<std::string>{"Bread and milk", "Bread and milk 2", "Apple only"}));
    EXPECT_EQ(e->Feld2(), "Bread and milk 2");
    EXPECT_EQ(e->ListBox1->currentRow(), 1);
    EXPECT_EQ(e->StringGrid1->Cell(1, 2), "G300001");
    EXPECT_EQ(e->StringGrid1->Cell(5, 2), "161");
    EXPECT_EQ(e->Memo1->toPlainText(), "Toast the bread.");
    // The inserted meal is open and editable, and switching away writes the edit into it.
    Tippe(*e->StringGrid1, 3, 1, "120");
    e->WaehleMahlzeit("Apple only");
    EXPECT_EQ(e->Datei().Mahlzeit("Breakfast", "Bread and milk 2")->komponenten[0].menge, "120");

    // Rows copied in the plan window: the meal takes the last heading's name.
    PlanModell plan;
    Ueberschrift(plan, 1, "Supper");
    Zeile(plan, 2, "B100001", "80");
    plan.Kopieren(1, 2);
    // The apple meal is open again, so "Supper" is inserted before it and opened.
    e->M_Einfuegen->click();
    EXPECT_EQ(Liste(e->ListBox1),
              (std::vector<std::string>{"Bread and milk", "Bread and milk 2", "Supper", "Apple only"}));
    EXPECT_EQ(e->Feld2(), "Supper");
}

TEST_F(Mahlzeiteneditor_, TheLastMealOfATypeIsNotDeleted) {
    Tdie_zuordnung* e = MitMahlzeit("Lunch", "Salt soup");
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, "Cannot delete the meal.");
        // Lunch has only this one meal, so the delete is refused with a message and the diet stays
        // unchanged.
        e->M_Loeschen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(e->Datei().Mahlzeiten("Lunch"), std::vector<std::string>{"Salt soup"});
    EXPECT_FALSE(e->Geaendert());

    e->WaehleTyp("Breakfast");
    e->WaehleMahlzeit("Bread and milk");
    // Deleting the first of two breakfast meals opens the one that moves into its place.
    e->M_Loeschen->click();
    EXPECT_EQ(Liste(e->ListBox1), std::vector<std::string>{"Apple only"});
    EXPECT_EQ(e->Feld2(), "Apple only");  // the meal now at that place is open
    EXPECT_FALSE(e->Datei().Mahlzeit("Breakfast", "Bread and milk"));
    EXPECT_TRUE(e->Datei().Mahlzeit("Lunch", "Salt soup"));
    EXPECT_TRUE(e->Geaendert());
}

// The arrow keys open the meal and the diet they move to, as a click does, after the open meal
// is written back; Delete then deletes the meal the grid shows.
TEST_F(Mahlzeiteneditor_, KeysOpenWhatTheyChooseAndDeleteTakesTheOpenMeal) {
    auto taste = [](QWidget* w, int k) {
        QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
    };
    SchreibeDiaet("zweite.die", kFensterDiaet);
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    StringGrid& g = *e->StringGrid1;
    // The typed 120 is not yet written back; the arrow key below must write it before it opens the
    // next meal.
    Tippe(g, 3, 1, "120");

    taste(e->ListBox1, Qt::Key_Down);
    EXPECT_EQ(e->Feld2(), "Apple only");
    EXPECT_EQ(g.Cell(2, 1), "Apple");
    EXPECT_EQ(e->Datei().Mahlzeit("Breakfast", "Bread and milk")->komponenten[0].menge, "120");
    taste(e->ListBox1, Qt::Key_Up);
    EXPECT_EQ(e->Feld2(), "Bread and milk");
    // Going back up shows the amount that was written back.
    EXPECT_EQ(g.Cell(3, 1), "120");

    taste(e->ListBox1, Qt::Key_Down);
    Tippe(g, 3, 1, "160");
    // The amount 160 was typed into the apple meal's grid, but the delete removes that whole meal.
    // The bread keeps its earlier 120.
    e->M_Loeschen->click();
    EXPECT_EQ(Liste(e->ListBox1), std::vector<std::string>{"Bread and milk"});
    EXPECT_FALSE(e->Datei().Mahlzeit("Breakfast", "Apple only"));
    EXPECT_EQ(e->Datei().Mahlzeit("Breakfast", "Bread and milk")->komponenten[0].menge, "120");

    // The next diet file by the keys: the changed one is offered for saving first.
    {
        SkriptDialogeScope s;
        // No discards the unsaved delete, and the file list still moves on to the next file.
        s->ErwarteMeldung(Knopf::Nein, "Save the diet?");
        taste(e->FileListBox1, Qt::Key_Down);
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(e->FileListBox1->currentItem()->text(), "zweite.die");
    EXPECT_EQ(e->Pfad(), Pfad("zweite.die"));
    EXPECT_EQ(e->Feld1(), "Breakfast");
    EXPECT_EQ(Liste(e->ListBox1), (std::vector<std::string>{"Bread and milk", "Apple only"}));
    // A click on the diet that is open does not read it again.
    e->ListBox1->setCurrentRow(1);
    Tippe(g, 3, 1, "10");
    // The click on the already open file must not reread it, so the 10 typed into the open grid
    // survives.
    emit e->FileListBox1->itemClicked(e->FileListBox1->currentItem());
    EXPECT_EQ(e->Feld2(), "Apple only");
    EXPECT_EQ(g.Cell(3, 1), "10");
}

TEST_F(Mahlzeiteneditor_, TheFileListMarksTheOpenFileAfterAKeyChangeThatSaved) {
    SchreibeDiaet("zweite.die", kFensterDiaet);
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    Tippe(*e->StringGrid1, 3, 1, "120");
    {
        SkriptDialogeScope s;
        // The save question names the file being left.
        s->ErwarteMeldung(Knopf::Ja, "test.die");
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(e->FileListBox1, &runter);
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    // Yes wrote the change into the file being left before the next file was read.
    EXPECT_EQ(Diaetdatei::Lies(Pfad("test.die")).Mahlzeit("Breakfast", "Bread and milk")->komponenten[0].menge, "120");
    EXPECT_EQ(e->Pfad(), Pfad("zweite.die"));
    ASSERT_TRUE(e->FileListBox1->currentItem());
    EXPECT_EQ(e->FileListBox1->currentItem()->text(), "zweite.die");
    // The next save names and writes the file that is marked.
    e->WaehleMahlzeit("Bread and milk");
    Tippe(*e->StringGrid1, 3, 1, "90");
    e->WaehleMahlzeit("Apple only");
    {
        SkriptDialogeScope s;
        // The save question now names the second file, the one marked in the list.
        s->ErwarteMeldung(Knopf::Ja, "zweite.die");
        e->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(e->FileListBox1->currentItem()->text(), "zweite.die");
    EXPECT_EQ(Diaetdatei::Lies(Pfad("zweite.die")).Mahlzeit("Breakfast", "Bread and milk")->komponenten[0].menge, "90");
    // The first file keeps its earlier save of 120 and is not overwritten by the second file's
    // edit.
    EXPECT_EQ(Diaetdatei::Lies(Pfad("test.die")).Mahlzeit("Breakfast", "Bread and milk")->komponenten[0].menge, "120");
}

// The energy cells and the statistics come from the food table and the settings: changed while
// the window is open, they show at once.
TEST_F(Mahlzeiteneditor_, TheMealFollowsTheFoodTableAndTheEnergyUnit) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    StringGrid& g = *e->StringGrid1;
    ASSERT_EQ(g.Cell(5, 1), "239");
    // wert[1] is the food's energy in kJ: 2000 / 4.184 = 478 kcal in the cell.
    LebensmittelTabelle[SucheCode("C200001")].wert[1] = 2000;
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(g.Cell(5, 1), "478");
    EXPECT_EQ(e->StringGrid2->Cell(1, 1), "639,3");  // (2000 + 675) kJ / 4.184
    // With factor 1 and unit kJ the cells show the kJ values unconverted: 2000 for the bread, 2675
    // for the meal.
    Einstellungen.energieFaktor = 1;
    NaehrstoffTabelle[1].einheit = "kJ  ";
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(g.Cell(5, 0), "kJ  ");
    EXPECT_EQ(g.Cell(5, 1), "2000");
    EXPECT_EQ(e->StringGrid2->Cell(1, 1), "2675,0");
    // Redisplays after table or settings changes are no edit of the diet.
    EXPECT_FALSE(e->Geaendert());
}

TEST_F(Mahlzeiteneditor_, ASaveThatFailsIsReportedAndKeepsTheChanges) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    e->Edit1->setText("Toast");
    e->WaehleMahlzeit("Apple only");
    // The file's name now belongs to a folder: the new file cannot take it.
    std::filesystem::remove(Pfad("test.die"));
    // A folder now holds the file's name, so writing the file fails.
    std::filesystem::create_directory(Pfad("test.die"));
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the diet?");
        s->ErwarteMeldung(Knopf::Ok, "Not saved:");
        e->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    // The failed save keeps the changes marked, so nothing is lost.
    EXPECT_TRUE(e->Geaendert());
    // With the folder gone, the second save succeeds and writes the renamed meal.
    std::filesystem::remove(Pfad("test.die"));
    Speichern(e);
    EXPECT_FALSE(e->Geaendert());
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("*Toast\r\n"), std::string::npos);
}

TEST_F(Mahlzeiteneditor_, ADietFileStoredByAnotherWindowIsNotOverwrittenUnasked) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    // Shown so the close tests below can check that the window stays visible.
    e->show();
    // Another window stores the file meanwhile (diets taken over from an earlier version).
    auto uebernimm = [this](const std::string& titel) {
        std::vector<std::string> z = LiesZeilen(Pfad("test.die"));
        z[0] = titel;
        SchreibeDateiSicher(Pfad("test.die"), VerbindeZeilen(z));
        return LiesDateiText(Pfad("test.die"));
    };
    const std::string uebernommen = uebernimm("Taken over");
    Tippe(*e->StringGrid1, 3, 1, "120");
    ASSERT_TRUE(e->BitBtn1->isEnabled());
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the diet?");
        // No to the overwrite question keeps the other window's file and leaves the editor's
        // changes pending.
        s->ErwarteMeldung(Knopf::Nein, "another window");
        e->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(e->Geaendert());
    EXPECT_EQ(LiesDateiText(Pfad("test.die")), uebernommen);
    // Closing asks the same; No keeps the window and its changes.
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the diet?");
        s->ErwarteMeldung(Knopf::Nein, "another window");
        // Closing asks the save question and then the overwrite question; No keeps the window
        // open.
        e->BitBtn2->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(LiesDateiText(Pfad("test.die")), uebernommen);
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the diet?");
        // Yes overwrites the file that the other window stored.
        s->ErwarteMeldung(Knopf::Ja, "another window");
        e->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("120\tC200001\tWholemeal bread\t"), std::string::npos);
    // Its own save is no change by another window.
    Tippe(*e->StringGrid1, 3, 1, "130");
    Speichern(e);
    EXPECT_NE(LiesDateiText(Pfad("test.die")).find("130\tC200001\tWholemeal bread\t"), std::string::npos);
}

TEST_F(Mahlzeiteneditor_, ClosingWithChangesAsksAndANewOpeningStartsAfresh) {
    Tdie_zuordnung* e = MitMahlzeit("Breakfast", "Bread and milk");
    e->show();
    e->Edit1->setText("Crumpets");
    {
        SkriptDialogeScope s;
        // Cancel keeps the window open with its changes.
        s->ErwarteMeldung(Knopf::Abbrechen, "Save the diet?");
        e->BitBtn2->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(e->isVisible());
    {
        SkriptDialogeScope s;
        // No closes the window without writing "Crumpets".
        s->ErwarteMeldung(Knopf::Nein, "Save the diet?");
        e->BitBtn2->click();
    }
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(LiesDateiText(Pfad("test.die")).find("Crumpets"), std::string::npos);
    // The reopened editor has no file, no meals, and the default first heading; nothing carries
    // over from the window that was closed.
    Tdie_zuordnung* wieder = Editor();
    EXPECT_EQ(wieder->Pfad(), "");
    EXPECT_EQ(wieder->ListBox1->count(), 0);
    EXPECT_EQ(wieder->RadioGroup1->findChildren<QAbstractButton*>().front()->text(), "Heading 1");
}

}  // namespace
}  // namespace kestrum::test
