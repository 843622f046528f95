// The grid's cell store, its lazy mode and the spreadsheet behaviour (editors per column, keys,
// rows and columns, clipboard text).
#include "platform/Locale.h"
#include "platform/StringGrid.h"
#include "platform/StringGridSpeicher.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

// A source that names each cell by its source position, so moved rows show where they came from.
std::string Name(int c, int r) { return "s" + std::to_string(c) + "." + std::to_string(r); }

}  // namespace

// With a source set, Text reads through to it, so (1,2) shows "s1.2" while no cell is stored and
// BelegteZellen stays 0. SetzeText returns true only when the shown text changes, and a cell is
// Eigen only while its text differs from the source's.
TEST(Zellspeicher, LazyCellsFollowTheirRowsAndOnlyRealChangesCount) {
    Zellspeicher z;
    z.SetzeGroesse(3, 5);
    z.SetzeQuelle(Name);
    EXPECT_EQ(z.Text(1, 2), "s1.2");
    EXPECT_EQ(z.BelegteZellen(), 0u);

    EXPECT_FALSE(z.SetzeText(1, 2, "s1.2")) << "the text it already shows";
    EXPECT_TRUE(z.SetzeText(1, 2, ""));
    EXPECT_TRUE(z.Eigen(1, 2)) << "an emptied source cell is a change";
    EXPECT_EQ(z.Text(1, 2), "");
    EXPECT_TRUE(z.SetzeText(1, 2, "s1.2"));
    EXPECT_FALSE(z.Eigen(1, 2)) << "back to the source's text is no change any more";
    z.SetzeText(2, 3, "typed");
    z.SetzeFarbe(0, 1, 0xFFFF0000u);
    EXPECT_FALSE(z.ZeileHatEigene(1)) << "a colour is no text";

    z.ZeilenEinfuegen(1, 2);  // rows: 0 new new 1 2 3 4
    z.ZeilenLoeschen(4, 1);   // row 2 of the source goes
    // Trace of source rows: 0 1 2 3 4, after the insert 0 -1 -1 1 2 3 4, after deleting index 4 0
    // -1 -1 1 3 4; the reorder gives new row i the old row order[i], so 3 1 -1 -1 0 4.
    z.ZeilenUmordnen(0, {4, 3, 2, 1, 0, 5});
    const std::vector<int> quelle = {3, 1, -1, -1, 0, 4};
    for (int r = 0; r < z.Zeilen(); ++r) EXPECT_EQ(z.QuellZeile(r), quelle[static_cast<size_t>(r)]) << r;
    // Source row 3 now sits at row 0, so its source text and the text typed at (2,3) are read at
    // row 0; the colour set on row 1 stays at row 1, where source row 1 landed.
    EXPECT_EQ(z.Text(1, 0), "s1.3");
    EXPECT_EQ(z.Text(2, 0), "typed") << "the typed text moved with its row";
    EXPECT_EQ(z.Farbe(0, 1), 0xFFFF0000u);
    EXPECT_EQ(z.Text(1, 2), "") << "an inserted row has no source";
    // A repeated index is no permutation.
    EXPECT_THROW(z.ZeilenUmordnen(0, {0, 0, 1, 2, 3, 4}), std::invalid_argument);
    // Four rows from row 3 reach row 6, past the last of the six rows.
    EXPECT_THROW(z.ZeilenUmordnen(3, {3, 4, 5, 6}), std::invalid_argument);
}

// Texts and column attributes are kept per column, so inserting and deleting columns carries them
// to their new numbers.
TEST(Zellspeicher, ColumnsKeepTheirCellsWhenOthersComeAndGo) {
    Zellspeicher z;
    z.SetzeGroesse(4, 2);
    for (int c = 0; c < 4; ++c) z.SetzeText(c, 1, std::string(1, static_cast<char>('a' + c)));
    z.SpaltenAttribute(3).ausrichtung = 2;  // d
    z.SpaltenEinfuegen(1, 2);  // a _ _ b c d
    z.SpaltenLoeschen(4, 1);   // a _ _ b d
    std::string zeile;
    for (int c = 0; c < z.Spalten(); ++c) zeile += z.Text(c, 1).empty() ? "_" : z.Text(c, 1);
    EXPECT_EQ(zeile, "a__bd");
    EXPECT_EQ(z.SpaltenAttribute(4).ausrichtung, 2) << "the column's look moved with it";
    EXPECT_EQ(z.BelegteZellen(), 3u) << "the deleted column's cell is gone";
    // Shrinking to two columns drops b and d with their cells, so growing back to five brings up
    // empty columns.
    z.SetzeGroesse(2, 2);
    z.SetzeGroesse(5, 2);
    EXPECT_EQ(z.Text(3, 1), "") << "a column made anew is empty";
    // Reads outside the grid give an empty text, and a write outside it returns false.
    EXPECT_EQ(z.Text(-1, 0), "");
    EXPECT_EQ(z.Text(0, 9), "");
    EXPECT_FALSE(z.SetzeText(7, 0, "x"));
}

// 250 columns by 30001 rows are about 7.5 million cells; the counter shows the grid asks the
// source only for what it shows at the top and after scrolling to the bottom, while Cell still
// reads any cell through the source.
TEST(StringGrid, LazyGridAsksOnlyForWhatIsShown) {
    StringGrid g;
    g.resize(800, 600);
    g.SetColCount(250);
    g.SetRowCount(30001);
    long fragen = 0;
    g.SetQuelle([&](int c, int r) {
        ++fragen;
        return Name(c, r);
    });
    g.show();
    // Events are processed after show and after the scroll, so both screens are laid out before
    // the count is read.
    QApplication::processEvents();
    g.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(fragen, 0);
    EXPECT_LT(fragen, 20000) << "the grid produced far more cells than a screen shows";
    EXPECT_EQ(g.Cell(249, 30000), "s249.30000");

    // Trace: the edit at row 100 moves to 101 with the row inserted at 50, then to 98 when rows 10
    // to 12 go; the inserted row moves from 50 to 47 and has no source, hence -1.
    g.SetCell(5, 100, "edited");
    g.InsertRows(50, 1);
    g.DeleteRows(10, 3);
    EXPECT_EQ(g.Cell(5, 98), "edited");
    EXPECT_TRUE(g.CellGeaendert(5, 98));
    EXPECT_FALSE(g.CellGeaendert(6, 98));
    EXPECT_EQ(g.QuellZeile(98), 100);
    EXPECT_EQ(g.QuellZeile(47), -1);
    // Only a row with an edited cell counts as changed; row 97 comes unchanged from the source.
    EXPECT_TRUE(g.RowGeaendert(98));
    EXPECT_FALSE(g.RowGeaendert(97));
}

// Width, colour and alignment travel with their column and row: one column inserted at 1 and two
// rows at 1 move the cell (3,2) to (4,4) and width 111 to column 4.
TEST(StringGrid, RowsAndColumnsMoveWithTheirLookAndWidth) {
    StringGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetColWidth(3, 111);
    g.SetCell(3, 2, "x");
    g.SetCellColor(3, 2, QColor(218, 112, 214));
    g.SetColumnAlignment(3, Qt::AlignRight);
    g.InsertCols(1);
    g.InsertRows(1, 2);
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(g.Cell(4, 4), "x");
    EXPECT_EQ(g.CellColor(4, 4), QColor(218, 112, 214));
    EXPECT_EQ(g.ColWidth(4), 111);
    // A cell never coloured reads as the palette's Base colour.
    EXPECT_EQ(g.CellColor(4, 5), g.palette().color(QPalette::Base));
    EXPECT_EQ(g.CellColor(0, 3), QColor(0xE8, 0xE8, 0xE8)) << "fixed cells are grey";
    g.DeleteCols(0, 1);  // the header column goes: the grid is rebuilt, widths kept
    EXPECT_EQ(g.Cell(3, 4), "x");
    EXPECT_EQ(g.ColWidth(3), 111);
    // OrderRows takes absolute row numbers: reversing rows 1 to 7 leaves row 4 in place, while
    // reversing rows 2 to 7 gives new row 5 the old row 4 (order[3] = 4).
    g.OrderRows(1, {7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(g.Cell(3, 4), "x");
    g.OrderRows(2, {7, 6, 5, 4, 3, 2});
    EXPECT_EQ(g.Cell(3, 5), "x");
}

// From (1,1) the lines give a b c, then d, then an empty cell and e; c would fall in column 3,
// past the cap of three columns, so it is left out, and the rows grow from 3 to 4.
TEST(StringGrid, PasteWritesTabTextFromTheCurrentCell) {
    StringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCurrent(1, 1);
    GridAuswahl a = g.PasteText("a\tb\tc\r\nd\r\n\te\n", true, 3);
    EXPECT_EQ(g.ColCount(), 3) << "at most three columns";
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(1, 1), "a");
    EXPECT_EQ(g.Cell(2, 1), "b");
    EXPECT_EQ(g.Cell(1, 2), "d");
    EXPECT_EQ(g.Cell(2, 3), "e");
    EXPECT_EQ(a.Left, 1);
    EXPECT_EQ(a.Top, 1);
    EXPECT_EQ(a.Right, 2);
    EXPECT_EQ(a.Bottom, 3);

    StringGrid h;
    h.SetColCount(2);
    h.SetRowCount(2);
    h.SetCurrent(1, 1);
    // Without growing only x fits the 2x2 grid at (1,1); the selection is then that one cell, and
    // SelectionText ends its row with \r\n.
    h.PasteText("x\ty\r\nz", false);
    EXPECT_EQ(h.RowCount(), 2) << "without growing, what lies outside is left out";
    EXPECT_EQ(h.Cell(1, 1), "x");
    EXPECT_EQ(h.SelectionText(), "x\r\n");
}

// OnKeyPress may replace a key or refuse it by setting it to 0, and for Return and Tab it runs
// after the move, so gesehen records the column reached.
TEST(StringGrid, EnterMovesRightAndTheKeyHandlerSeesTheCellReached) {
    StringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetEditierbar(true);
    g.SetEnterNachRechts(true);
    g.show();
    std::vector<std::pair<int, char>> gesehen;
    int keyDowns = 0;
    g.OnKeyDown = [&](QKeyEvent*, bool&) { ++keyDowns; };
    g.OnKeyPress = [&](char& k) {
        gesehen.push_back({g.Col(), k});
        if (k == '.') k = ',';   // a decimal point typed becomes the comma
        if (k == 'x') k = 0;     // refused
    };
    g.SetCurrent(2, 1);
    g.SimuliereTaste(Qt::Key_1, Qt::NoModifier, "1");
    EXPECT_TRUE(g.EditorMode());
    EXPECT_EQ(keyDowns, 1) << "the key that opens the editor is handled once";
    g.SimuliereTaste(Qt::Key_Period, Qt::NoModifier, ".");
    g.SimuliereTaste(Qt::Key_X, Qt::NoModifier, "x");
    g.SimuliereTaste(Qt::Key_5, Qt::NoModifier, "5");
    // Trace: 1, the point turned into a comma, x refused, then 5.
    EXPECT_EQ(g.Cell(2, 1), "1,5");
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.Col(), 3);
    g.SimuliereTaste(Qt::Key_Tab);
    EXPECT_EQ(g.Col(), 1) << "past the last column to the first of the next row";
    EXPECT_EQ(g.Row(), 2);
    // Six keys seen: 1 . x 5 in column 2, then Return at column 3 and Tab at column 1 of the next
    // row.
    ASSERT_EQ(gesehen.size(), 6u);
    EXPECT_EQ(gesehen[4], (std::pair<int, char>{3, '\r'}));
    EXPECT_EQ(gesehen[5], (std::pair<int, char>{1, '\t'}));

    // From (2,2) Return skips column 3, which is hidden and the last, so the cursor wraps to
    // column 1 of row 3.
    g.SetColHidden(3, true);
    g.SetCurrent(2, 2);
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(g.Col(), 1) << "a hidden column is passed over";
    EXPECT_EQ(g.Row(), 3);
    g.SetFixedCols(0);  // the view is rebuilt: the column stays hidden
    EXPECT_TRUE(g.isColumnHidden(3));

    g.SetEntfLeert(true);
    g.SetCurrent(2, 1);
    g.SimuliereTaste(Qt::Key_Delete);
    EXPECT_EQ(g.Cell(2, 1), "");
}

// SetColumnEditor picks an editor per column and OnGetEditor may replace it for one cell before it
// opens; each editor writes into the cell as its value changes, and OnSetEditText sees each write.
TEST(StringGrid, EditorsChosenPerColumnAndPerCell) {
    StringGrid g;
    g.SetColCount(5);
    g.SetRowCount(4);
    g.SetEditierbar(true);
    GridEditor sex;
    sex.art = GridEditor::Art::Auswahl;
    sex.eintraege = {"m", "f"};
    g.SetColumnEditor(1, sex);
    GridEditor datum;
    datum.art = GridEditor::Art::Datum;
    g.SetColumnEditor(2, datum);
    GridEditor eigen;
    eigen.art = GridEditor::Art::Eigen;
    eigen.erzeuge = [](QWidget* p) { return new QLineEdit(p); };
    g.SetColumnEditor(3, eigen);
    g.OnGetEditor = [](int col, int row, GridEditor& e) {
        if (col == 2 && row == 3) e = GridEditor{};  // this cell takes the plain text editor
    };
    std::vector<std::string> geaendert;
    g.OnSetEditText = [&](int, int, const std::string& t) { geaendert.push_back(t); };
    g.show();

    g.SetCurrent(1, 1);
    g.edit(g.currentIndex());
    auto* cb = qobject_cast<QComboBox*>(g.Editor());
    ASSERT_NE(cb, nullptr);
    // The list writes at once: index 1 of {m, f} puts "f" into the cell before EndEdit.
    cb->setCurrentIndex(1);
    EXPECT_EQ(g.Cell(1, 1), "f");
    g.EndEdit();

    g.SetCurrent(2, 1);
    g.edit(g.currentIndex());
    auto* d = qobject_cast<QDateEdit*>(g.Editor());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(g.Cell(2, 1), "") << "opening the picker on an empty cell writes no date";
    g.EndEdit();
    EXPECT_EQ(g.Cell(2, 1), "");
    g.edit(g.currentIndex());
    d = qobject_cast<QDateEdit*>(g.Editor());
    // A picked date is written in the system's short date format.
    d->setDate(QDate(1994, 8, 3));
    EXPECT_EQ(g.Cell(2, 1), SystemKurzdatum3August1994());
    g.EndEdit();

    // Column 2 has the date picker, but OnGetEditor resets (2,3) to a default GridEditor, which
    // opens a plain line edit.
    g.SetCurrent(2, 3);
    g.edit(g.currentIndex());
    EXPECT_NE(qobject_cast<QLineEdit*>(g.Editor()), nullptr);
    g.EndEdit();

    g.SetCell(3, 2, "16,2");
    g.SetCurrent(3, 2);
    g.edit(g.currentIndex());
    auto* le = qobject_cast<QLineEdit*>(g.Editor());
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), "16,2");
    le->setText("16,3");
    EXPECT_EQ(g.Cell(3, 2), "16,3") << "a widget of the window writes through its user property";
    g.EndEdit();
    // Only changed values reach OnSetEditText: neither the picker opened on the empty cell nor the
    // untouched line edit at (2,3) adds an entry.
    EXPECT_EQ(geaendert, (std::vector<std::string>{"f", SystemKurzdatum3August1994(), "16,3"}));
}

// With SetFesteImKopf the fixed rows and columns live in the headers, so a current cell inside
// them moves to the first free column, and the vertical header is as wide as the fixed columns: 60
// + 200 = 260.
TEST(StringGrid, FixedRowsAndColumnsInTheHeadersStayOutOfReach) {
    StringGrid g;
    g.SetColCount(6);
    g.SetRowCount(10);
    g.SetFesteImKopf(true);
    g.SetFixedRows(2);
    g.SetFixedCols(0);
    g.SetCell(1, 1, "mg");
    g.SetColWidth(0, 60);
    g.SetColWidth(1, 200);
    g.SetCurrent(1, 5);
    g.SetFixedCols(2);  // code and name stay in view
    EXPECT_EQ(g.Col(), 2) << "a fixed cell is no current cell";
    EXPECT_EQ(g.Row(), 5);
    g.SetCurrent(1, 1);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Cell(1, 1), "mg");
    EXPECT_EQ(g.ColWidth(1), 200);
    EXPECT_EQ(g.verticalHeader()->sizeHint().width(), 260);
    g.SetFixedCols(0);
    EXPECT_EQ(g.ColWidth(0), 60);
    EXPECT_EQ(g.ColWidth(1), 200);
    g.SetCurrent(0, 2);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Row(), 2);

    // The copy taken here is put back by SetSpeicher, undoing both the deleted rows and the later
    // edit.
    Zellspeicher kopie = g.Speicher();
    g.DeleteRows(2, 5);
    g.SetCell(0, 2, "changed");
    g.SetSpeicher(kopie);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.Cell(0, 2), "");
    EXPECT_EQ(g.Cell(1, 1), "mg");
}

namespace {

// A grid as the windows make one: filled and given its current cell while the window is not yet
// shown (or on a page not yet shown), then shown at its full size.
struct Fenstergrid {
    QWidget fenster;
    QTabWidget* seiten = new QTabWidget(&fenster);
    StringGrid* g = new StringGrid;

    // Everything is set while the window is hidden; with zweiteSeite the grid is on the second tab
    // and is not shown until Zeige selects it.
    Fenstergrid(bool festeImKopf, int fixedRows, bool zweiteSeite) {
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(seiten);
        if (zweiteSeite) seiten->addTab(new QWidget, "first");
        seiten->addTab(g, "grid");
        g->SetFesteImKopf(festeImKopf);
        g->SetColCount(250);
        g->SetRowCount(60);
        g->SetFixedRows(fixedRows);
        g->SetFixedCols(0);
        g->SetEditierbar(true);
        g->SetColWidth(0, 60);
        g->SetColWidth(1, 200);
        for (int c = 0; c < 250; ++c) g->SetCell(c, 0, "c" + std::to_string(c));
    }
    // Shows the window first and selects the grid's page only afterwards, processing events after
    // each step so they happen in that order.
    void Zeige() {
        fenster.resize(1000, 600);
        fenster.show();
        QApplication::processEvents();
        seiten->setCurrentWidget(g);
        QApplication::processEvents();
    }
    int Links() const { return g->columnAt(0); }  // view column at the left edge
    // True when the leftmost visible column starts exactly at the viewport's left edge rather than
    // partly scrolled off.
    bool AmRand() const { return Links() >= 0 && g->columnViewportPosition(Links()) == 0; }
    // The current cell's whole rectangle must lie inside the viewport.
    bool CursorSichtbar() const { return g->viewport()->rect().contains(g->visualRect(g->currentIndex())); }
};

}  // namespace

// Each case sets the current cell before the window is shown; once shown, the view must start at
// column 0 on its edge, with the cursor visible and its column kept.
TEST(StringGrid, OpensAtItsFirstColumnWithTheCurrentCellInView) {
    struct Fall {
        const char* was;
        bool festeImKopf;
        int fixedRows, col, row;
        bool zweiteSeite;
    } faelle[] = {
        {"name column of a table with units", true, 2, 1, 2, false},
        {"first column, one heading row", false, 1, 0, 1, false},
        {"first column on a page shown later", false, 1, 0, 1, true},
        {"name column on a page shown later", true, 2, 1, 2, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Fenstergrid w(f.festeImKopf, f.fixedRows, f.zweiteSeite);
        w.g->SetCurrent(f.col, f.row);
        w.Zeige();
        EXPECT_EQ(w.g->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(w.Links(), 0) << "the first column is in view";
        EXPECT_TRUE(w.AmRand());
        EXPECT_TRUE(w.CursorSichtbar());
        EXPECT_EQ(w.g->Col(), f.col);
    }
    // A current cell beyond the first screen: the view goes to it and starts at a column's edge.
    Fenstergrid w(true, 2, false);
    w.g->SetCurrent(150, 2);
    w.Zeige();
    EXPECT_TRUE(w.CursorSichtbar());
    EXPECT_TRUE(w.AmRand());
}

// Changing the fixed columns rebuilds the view; it is checked once at the first column and once
// scrolled to column 120.
TEST(StringGrid, FixAndUnfixKeepTheViewAtAColumnsEdge) {
    Fenstergrid w(true, 2, false);
    w.g->SetCurrent(1, 4);
    w.Zeige();
    // At the first column: fixing puts the first two into the row headers, unfixing brings them
    // back into view where they were.
    w.g->SetFixedCols(2);
    QApplication::processEvents();
    EXPECT_EQ(w.g->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(w.AmRand());
    EXPECT_TRUE(w.CursorSichtbar());
    w.g->SetFixedCols(0);
    QApplication::processEvents();
    EXPECT_EQ(w.Links(), 0) << "the first column is in view again";
    EXPECT_TRUE(w.AmRand());
    EXPECT_TRUE(w.CursorSichtbar());

    // Scrolled: the view stays scrolled, starts at a column's edge and keeps the cursor in view.
    w.g->SetCurrent(120, 4);
    w.g->scrollTo(w.g->currentIndex());
    QApplication::processEvents();
    // Makes sure the scroll really moved past the first columns before the checks below.
    ASSERT_GT(w.Links(), 2);
    for (int feste : {2, 0}) {
        w.g->SetFixedCols(feste);
        QApplication::processEvents();
        EXPECT_TRUE(w.AmRand()) << feste;
        EXPECT_GT(w.Links(), 2) << feste;
        EXPECT_TRUE(w.CursorSichtbar()) << feste;
    }
}

TEST(StringGrid, AViewTheUserScrolledStaysWhenTheGridIsLaidOutAgainOrShownAgain) {
    // The opening view must give way to the user's scrolling, whichever way it came.
    auto rad = [](StringGrid* g, QPoint winkel) {
        // One wheel event at the viewport's centre; -120 on x or y is one notch.
        const QPointF p = g->viewport()->rect().center();
        QWheelEvent e(p, g->viewport()->mapToGlobal(p), QPoint(), winkel, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &e);
    };
    struct Fall {
        const char* was;
        std::function<void(StringGrid*)> scrolle;
    } faelle[] = {
        {"wheel, sideways", [&](StringGrid* g) { for (int i = 0; i < 5; ++i) rad(g, QPoint(-120, 0)); }},
        {"scroll bar page", [](StringGrid* g) {
             for (int i = 0; i < 3; ++i) g->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         }},
        {"wheel down, then sideways", [&](StringGrid* g) {
             rad(g, QPoint(0, -120));
             for (int i = 0; i < 5; ++i) rad(g, QPoint(-120, 0));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Fenstergrid w(true, 2, true);
        w.g->SetCurrent(1, 2);
        w.Zeige();
        // Each way of scrolling must move the opening view, and neither a new layout nor hiding
        // and showing the page may bring it back.
        ASSERT_EQ(w.g->horizontalScrollBar()->value(), 0);
        f.scrolle(w.g);
        QApplication::processEvents();
        const int wert = w.g->horizontalScrollBar()->value();
        ASSERT_GT(wert, 0);
        // Laid out again: a column sized, a row added.
        w.g->SetColWidth(3, 90);
        w.g->SetRowCount(61);
        QApplication::processEvents();
        EXPECT_EQ(w.g->horizontalScrollBar()->value(), wert);
        // Another page and back, nothing asked of the grid meanwhile.
        w.seiten->setCurrentIndex(0);
        QApplication::processEvents();
        w.seiten->setCurrentWidget(w.g);
        QApplication::processEvents();
        EXPECT_EQ(w.g->horizontalScrollBar()->value(), wert);
    }
}
