#pragma once
// A string grid: cells addressed [col][row] with fixed (grey, not editable) rows and columns,
// a current cell, column widths and the events the windows hook. Over QTableView and a model,
// so a window never creates a widget per cell. Texts are CP1252 bytes as the core holds them.
// The first fixed row and the first fixed column are the view's headers, so they stay in view
// while the grid scrolls; further fixed rows and columns are grey cells.
//
// Cells live in a Zellspeicher (StringGridSpeicher.h): only cells that hold something take
// memory, so an empty 30,000 x 250 grid costs a few hundred kilobytes. In the lazy mode
// (SetQuelle) a function produces the text of every cell nobody has set; what the user or the
// program writes is kept beside it, and CellGeaendert tells the two apart.
//
// Editing: typing into an editable cell opens an in-place editor; every change is written to the
// cell at once (OnSetEditText fires), so a key handler sees what has been typed so far. Keys pressed
// in the editor reach OnKeyDown first; a handler that sets handled=true keeps the default away.
// Then OnKeyPress sees the character (Enter 13, Tab 9, Backspace 8, Esc 27, else the CP1252
// byte) and may change it or swallow it (set it to 0). With SetEnterNachRechts, Enter and Tab
// close the editor and move one cell to the right (at the row's end to the first column of the
// next row) before OnKeyPress sees them.
#include "platform/StringGridSpeicher.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

namespace kestrum {

class StringGridModel;

struct GridAuswahl {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The in-place editor of a cell. Text: a line edit. Auswahl: a drop-down of the items (with
// freieEingabe the user may type another text). Datum: a date picker whose text is the system's
// short date format. Eigen: the widget `erzeuge` makes; the grid shows the cell's text in its
// user property and writes that property back as it changes (unless schreibtSelbst: then the
// window's own handlers write the cell and the grid only places and closes the editor; with
// schreibtBeimSchliessen as well, closing the editor writes its user property into the cell as
// the user's change, for a window that writes only some changes while the editor is open).
struct GridEditor {
    enum class Art { Text, Auswahl, Datum, Eigen };
    Art art = Art::Text;
    QStringList eintraege;
    bool freieEingabe = false;
    std::function<QWidget*(QWidget* parent)> erzeuge;
    bool schreibtSelbst = false;
    bool schreibtBeimSchliessen = false;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Cells
    std::string Cell(int col, int row) const;  // empty text outside the grid
    void SetCell(int col, int row, const std::string& text);
    QString CellText(int col, int row) const;  // decoded, for display code
    void SetCellText(int col, int row, const QString& text);
    void ClearAll();  // every cell empty (and the lazy mode ended); colours stay

    // Lazy mode: every cell of the grid as it stands now shows quelle(col, row) until it is set;
    // earlier texts are dropped. Rows and columns keep their source position when rows are
    // inserted, deleted or reordered; rows and columns added later have none (empty).
    using ZellenQuelle = Zellspeicher::Quelle;
    void SetQuelle(ZellenQuelle quelle);
    bool CellGeaendert(int col, int row) const;  // holds a text of its own (set, typed, pasted)
    bool RowGeaendert(int row) const;             // some cell of the row does
    int QuellZeile(int row) const;                // source row of a grid row, -1 for none

    // Many changes at once: between BeginUpdate and EndUpdate the view is told nothing, EndUpdate
    // refreshes it once (always: also for what the lazy source reads). Calls nest.
    void BeginUpdate();
    void EndUpdate();

    int ColCount() const;
    int RowCount() const;
    void SetColCount(int n);  // cells of removed columns are dropped, new ones empty
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    // Every fixed row and column stays in view: the fixed rows are the lines of the column
    // headers, the fixed columns the parts of the row headers (a unit row under the headings,
    // code and name left of 250 columns). Fixed cells are then never the current cell.
    void SetFesteImKopf(bool ja);

    // Rows and columns with their cells, look, column width and editor. The count grows or
    // shrinks by n; positions outside the grid are clamped.
    void InsertRows(int row, int n = 1);
    void DeleteRows(int row, int n = 1);
    void InsertCols(int col, int n = 1);
    void DeleteCols(int col, int n = 1);
    // Rows first .. first+n-1 take the rows listed in `alteZeilen` (a permutation of that range).
    void OrderRows(int first, const std::vector<int>& alteZeilen);

    // Current cell
    int Col() const;
    int Row() const;
    void SetCol(int col);
    void SetRow(int row);
    void SetCurrent(int col, int row);
    GridAuswahl Selection() const;  // the selected rectangle (current cell when one)

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // A hidden column takes no room; the arrow keys and Enter/Tab pass over it.
    void SetColHidden(int col, bool ja);
    bool ColHidden(int col) const;
    void SetDefaultRowHeight(int h);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int h);
    void SetRowsResizable(bool ja);

    // Editing (goEditing): cells outside the fixed area can be edited.
    void SetEditierbar(bool ja);
    bool Editierbar() const { return editierbar_; }
    void SetColumnReadOnly(int col, bool ja);
    bool EditorMode() const;  // an in-place editor is open
    void EndEdit();           // closes an open editor, keeping its text
    QWidget* Editor() const { return editor_.data(); }
    void SetColumnEditor(int col, const GridEditor& editor);  // the column's editor, Text when unset
    // Last word on the editor of one cell, asked each time an editor opens.
    std::function<void(int col, int row, GridEditor& editor)> OnGetEditor;

    // Keys
    void SetEnterNachRechts(bool ja);        // Enter and Tab move one cell right
    void SetEntfLeert(bool ja);              // Delete empties the selected cells
    void SetZwischenablageTasten(bool ja);   // Ctrl+C, Ctrl+X, Ctrl+V (paste within the grid)

    // Clipboard: TAB between cells, CRLF between rows.
    std::string SelectionText() const;
    void CopyToClipboard();
    void CutToClipboard();
    // Writes TAB-separated text (CP1252, lines ended by CRLF or LF) from the current cell on.
    // With wachsen the grid gets the rows and columns it needs (at most maxCols columns when
    // maxCols > 0); otherwise what lies outside the grid is left out. Gives the rectangle written.
    GridAuswahl PasteText(const std::string& text, bool wachsen, int maxCols = 0);
    GridAuswahl PasteFromClipboard(bool wachsen, int maxCols = 0);
    void ClearCells(const GridAuswahl& bereich);  // editable cells of the rectangle

    // Per-cell look (survey and child grids); default: fixed cells grey, others white, left aligned.
    // A cell's colour wins over its column's. Colours and alignments of the first fixed row and
    // column colour and align the headers.
    void SetCellColor(int col, int row, QColor farbe);  // an invalid colour removes it
    QColor CellColor(int col, int row) const;           // what the cell shows
    void SetColumnColor(int col, QColor farbe);
    void SetCellAlignment(int col, int row, Qt::Alignment ausrichtung);
    void SetColumnAlignment(int col, Qt::Alignment ausrichtung);
    void ClearCellLook();  // every cell's colour and alignment (the columns' stay)
    // The headers of the current row and column stand out.
    void SetKopfMarkierung(bool ja);

    // Events
    std::function<void(QKeyEvent* e, bool& handled)> OnKeyDown;
    std::function<void(char& key)> OnKeyPress;
    std::function<void(QKeyEvent* e)> OnKeyUp;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    // A change made by the user: typing, an editor, Delete, cut, paste by key.
    std::function<void(int col, int row, const std::string& text)> OnSetEditText;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // The window that feeds the grid is going (its members may be gone already, while Qt still
    // hides and asks the grid): the source and every handler above are dropped, the cells empty.
    void Abkoppeln();

    // Sends a key as if typed (tests): into the editor when one is open, else to the grid.
    void SimuliereTaste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {});
    // Types text into the current cell as a user would (opens the editor).
    void SimuliereEingabe(const QString& text);

    // All cells at once (a backup while rows are filtered, and its restore): counts, texts, look,
    // source. Column widths and editors stay with the grid.
    const Zellspeicher& Speicher() const;
    void SetSpeicher(Zellspeicher zellen);

    // Off: a typed key that opens no editor must never move the current cell to another row
    // whose text begins with it, where the next keys would overwrite that row.
    void keyboardSearch(const QString& search) override;
    // Not shown yet: remembered for the showing (see event).
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Columns sized, hidden or moved after a scroll: the view starts at the scroll bar's column.
    void updateGeometries() override;
    // A grid not shown yet has no size to scroll in: the view waits, and when the grid is shown
    // it starts at its first column and scrolls only as far as the cursor's cell needs.
    bool event(QEvent* e) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private slots:
    void EigenerEditorGeaendert();

private:
    friend class StringGridDelegate;
    friend class StringGridModel;
    friend class StringGridKopf;
    int KopfBreite() const;  // the row headers' width with several fixed columns
    void ZeigeAbSpalte(int col);  // the view starts at this column's left edge
    void EditorGeoeffnet(QWidget* editor, int col, int row, const GridEditor& art);
    void EditorText(int col, int row, const QString& text);
    bool EditorTaste(QKeyEvent* e);
    bool Waehlbar(int col, int row);
    bool ZelleEditierbar(int col, int row) const;
    GridEditor EditorFuer(int col, int row) const;
    void NaechsteZelle();
    void SpaltenAnwenden();  // hidden columns again after the view was rebuilt
    bool Taste(QKeyEvent* e, char& zeichen) const;  // the character OnKeyPress sees
    void BenutzerSetzt(int col, int row, const std::string& text);

    StringGridModel* model_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    bool editierbar_ = false;
    bool festeImKopf_ = false;
    std::vector<int> festeBreiten_;  // widths of the fixed columns, -1 unset
    bool inAuswahl_ = false;
    bool weiterleitung_ = false;  // the grid hands the key that opened an editor on to it
    bool enterNachRechts_ = false;
    bool entfLeert_ = false;
    bool zwischenablage_ = false;
    std::vector<GridEditor> editoren_;
    QPointer<QWidget> editor_;  // nulls itself when Qt deletes the editor
    int editorCol_ = -1, editorRow_ = -1;
    bool editorSchreibtSelbst_ = false;
    bool editorSchreibtBeimSchliessen_ = false;
    void ZeigeAnfang();  // the opening view (see scrollTo) while the grid is opening
    bool oeffnend_ = false;  // scrolled to the cursor while not shown, nothing scrolled since
    bool imZeigen_ = false;
    bool imAnfang_ = false;
};

}  // namespace kestrum
