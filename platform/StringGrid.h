#pragma once
// A string grid: cells addressed [col][row] with fixed (grey, not editable) rows and columns,
// a current cell, column widths and the events the windows hook. Over QTableView and a model,
// so a window never creates a widget per cell. Texts are CP1252 bytes as the core holds them.
//
// Editing: typing into an editable cell opens an in-place editor; every change is written to the
// cell at once (OnSetEditText fires), so a key handler sees what has been typed so far. Keys pressed
// in the editor reach OnKeyDown first; a handler that sets handled=true keeps the default away.
#include <QColor>
#include <QPointer>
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

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Cells
    const std::string& Cell(int col, int row) const;  // empty text outside the grid
    void SetCell(int col, int row, const std::string& text);
    QString CellText(int col, int row) const;          // decoded, for display code
    void SetCellText(int col, int row, const QString& text);
    void ClearAll();                                   // every cell empty

    int ColCount() const;
    int RowCount() const;
    void SetColCount(int n);  // cells of removed columns are dropped, new ones empty
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);

    // Current cell
    int Col() const;
    int Row() const;
    void SetCol(int col);
    void SetRow(int row);
    void SetCurrent(int col, int row);
    GridAuswahl Selection() const;  // the selected rectangle (current cell when one)

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int h);

    // Editing (goEditing): cells outside the fixed area can be edited.
    void SetEditierbar(bool ja);
    bool Editierbar() const { return editierbar_; }
    void SetColumnReadOnly(int col, bool ja);
    bool EditorMode() const;  // an in-place editor is open
    void EndEdit();           // closes an open editor, keeping its text

    // Per-cell look (survey and child grids); default: fixed cells grey, others white, left aligned.
    void SetCellColor(int col, int row, QColor farbe);
    void SetCellAlignment(int col, int row, Qt::Alignment ausrichtung);
    void SetColumnAlignment(int col, Qt::Alignment ausrichtung);
    void ClearCellLook();

    // Events
    std::function<void(QKeyEvent* e, bool& handled)> OnKeyDown;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int col, int row, const std::string& text)> OnSetEditText;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // Sends a key as if typed (tests): into the editor when one is open, else to the grid.
    void SimuliereTaste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {});
    // Types text into the current cell as a user would (opens the editor).
    void SimuliereEingabe(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class StringGridDelegate;
    friend class StringGridModel;
    void EditorGeoeffnet(QWidget* editor);
    void EditorText(int col, int row, const QString& text);
    bool Waehlbar(int col, int row);

    StringGridModel* model_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    bool editierbar_ = false;
    bool inAuswahl_ = false;
    std::vector<bool> spalteNurLesen_;
    QPointer<QWidget> editor_;  // nulls itself when Qt deletes the editor
};

}  // namespace kestrum
