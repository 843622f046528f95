#include "platform/StringGrid.h"
#include "platform/Cp1252.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <map>

namespace kestrum {

// The first fixed row is the horizontal header and the first fixed column the vertical header,
// so they stay in view while the grid scrolls; further fixed rows/columns are grey cells.
class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(StringGrid* g) : QAbstractTableModel(g), grid_(g) {}

    int rows = 5, cols = 5;
    std::vector<std::string> zellen = std::vector<std::string>(25);
    std::map<std::pair<int, int>, QColor> farben;
    std::map<std::pair<int, int>, Qt::Alignment> ausrichtung;
    std::map<int, Qt::Alignment> spaltenAusrichtung;

    int hr() const { return grid_->fixedRows_ > 0 ? 1 : 0; }  // grid rows held by the header
    int hc() const { return grid_->fixedCols_ > 0 ? 1 : 0; }

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, rows - hr()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, cols - hc()); }

    const std::string& zelle(int c, int r) const {
        static const std::string leer;
        if (c < 0 || r < 0 || c >= cols || r >= rows) return leer;
        return zellen[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
    }
    void setzeZelle(int c, int r, const std::string& t) {
        if (c < 0 || r < 0 || c >= cols || r >= rows) return;
        std::string& z = zellen[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
        if (z == t) return;
        z = t;
        if (r < hr()) {
            emit headerDataChanged(Qt::Horizontal, c - hc(), c - hc());
        } else if (c < hc()) {
            emit headerDataChanged(Qt::Vertical, r - hr(), r - hr());
        } else {
            QModelIndex i = index(r - hr(), c - hc());
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
    }
    void neueGroesse(int c, int r) {
        beginResetModel();
        std::vector<std::string> neu(static_cast<size_t>(c) * static_cast<size_t>(r));
        for (int y = 0; y < std::min(r, rows); ++y)
            for (int x = 0; x < std::min(c, cols); ++x)
                neu[static_cast<size_t>(y) * static_cast<size_t>(c) + static_cast<size_t>(x)] =
                    std::move(zellen[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)]);
        zellen = std::move(neu);
        rows = r;
        cols = c;
        endResetModel();
    }
    void alles() {
        beginResetModel();
        endResetModel();
    }

    QVariant data(const QModelIndex& i, int role) const override {
        int c = i.column() + hc(), r = i.row() + hr();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return VonCp1252(zelle(c, r));
        case Qt::BackgroundRole: {
            auto it = farben.find({c, r});
            if (it != farben.end()) return it->second;
            if (c < grid_->fixedCols_ || r < grid_->fixedRows_) return QColor(0xE8, 0xE8, 0xE8);
            return {};
        }
        case Qt::TextAlignmentRole: {
            auto it = ausrichtung.find({c, r});
            if (it != ausrichtung.end()) return static_cast<int>(it->second);
            auto s = spaltenAusrichtung.find(c);
            if (s != spaltenAusrichtung.end()) return static_cast<int>(s->second);
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return hr() ? VonCp1252(zelle(s + hc(), 0)) : QVariant(QString());
        return hc() ? VonCp1252(zelle(0, s + hr())) : QVariant(QString());
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        int c = i.column() + hc(), r = i.row() + hr();
        bool fest = c < grid_->fixedCols_ || r < grid_->fixedRows_;
        bool nurLesen = c < static_cast<int>(grid_->spalteNurLesen_.size()) && grid_->spalteNurLesen_[static_cast<size_t>(c)];
        if (grid_->editierbar_ && !fest && !nurLesen) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole) return false;
        int c = i.column() + hc(), r = i.row() + hr();
        std::string t = ZuCp1252(v.toString());
        if (t == zelle(c, r)) return true;
        setzeZelle(c, r, t);
        if (grid_->OnSetEditText) grid_->OnSetEditText(c, r, t);
        return true;
    }

private:
    StringGrid* grid_;
};

class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* g) : QStyledItemDelegate(g), grid_(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        int c = i.column() + grid_->model_->hc(), r = i.row() + grid_->model_->hr();
        QObject::connect(e, &QLineEdit::textEdited, grid_, [g = grid_, c, r](const QString& t) { g->EditorText(c, r, t); });
        grid_->EditorGeoeffnet(e);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        QString t = i.data(Qt::EditRole).toString();
        if (e->text() != t) e->setText(t);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
        m->setData(i, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress && grid_->OnKeyDown) {
            bool handled = false;
            grid_->OnKeyDown(static_cast<QKeyEvent*>(ev), handled);
            if (handled) return true;
        }
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this)) {
    setModel(model_);
    setItemDelegate(new StringGridDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
}

StringGrid::~StringGrid() = default;

const std::string& StringGrid::Cell(int col, int row) const { return model_->zelle(col, row); }
void StringGrid::SetCell(int col, int row, const std::string& text) { model_->setzeZelle(col, row, text); }
QString StringGrid::CellText(int col, int row) const { return VonCp1252(Cell(col, row)); }
void StringGrid::SetCellText(int col, int row, const QString& text) { SetCell(col, row, ZuCp1252(text)); }
void StringGrid::ClearAll() {
    for (auto& z : model_->zellen) z.clear();
    model_->alles();
}

int StringGrid::ColCount() const { return model_->cols; }
int StringGrid::RowCount() const { return model_->rows; }
void StringGrid::SetColCount(int n) {
    std::vector<int> breiten;
    for (int c = 0; c < model_->cols; ++c) breiten.push_back(ColWidth(c));
    model_->neueGroesse(std::max(0, n), model_->rows);
    for (int c = 0; c < std::min<int>(n, static_cast<int>(breiten.size())); ++c) SetColWidth(c, breiten[static_cast<size_t>(c)]);
}
void StringGrid::SetRowCount(int n) {
    int col = Col(), row = Row();
    std::vector<int> breiten;
    for (int c = 0; c < model_->cols; ++c) breiten.push_back(ColWidth(c));
    model_->neueGroesse(model_->cols, std::max(0, n));
    for (int c = 0; c < static_cast<int>(breiten.size()); ++c) SetColWidth(c, breiten[static_cast<size_t>(c)]);
    if (row < n) SetCurrent(col, row);
}
void StringGrid::SetFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    verticalHeader()->setVisible(fixedCols_ > 0);
    model_->alles();
}
void StringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    horizontalHeader()->setVisible(fixedRows_ > 0);
    model_->alles();
}

int StringGrid::Col() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + model_->hc() : fixedCols_;
}
int StringGrid::Row() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + model_->hr() : fixedRows_;
}
void StringGrid::SetCol(int col) { SetCurrent(col, Row()); }
void StringGrid::SetRow(int row) { SetCurrent(Col(), row); }
void StringGrid::SetCurrent(int col, int row) {
    QModelIndex i = model_->index(row - model_->hr(), col - model_->hc());
    if (!i.isValid()) return;
    inAuswahl_ = true;  // set by the program, not chosen by the user: no OnSelectCell veto
    setCurrentIndex(i);
    inAuswahl_ = false;
}
GridAuswahl StringGrid::Selection() const {
    GridAuswahl a{Col(), Row(), Col(), Row()};
    auto r = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (!r.isEmpty()) {
        const auto& s = r.first();
        a = {s.left() + model_->hc(), s.top() + model_->hr(), s.right() + model_->hc(), s.bottom() + model_->hr()};
        for (const auto& t : r) {
            a.Left = std::min(a.Left, t.left() + model_->hc());
            a.Top = std::min(a.Top, t.top() + model_->hr());
            a.Right = std::max(a.Right, t.right() + model_->hc());
            a.Bottom = std::max(a.Bottom, t.bottom() + model_->hr());
        }
    }
    return a;
}

int StringGrid::ColWidth(int col) const {
    if (col < model_->hc()) return verticalHeader()->width();
    return columnWidth(col - model_->hc());
}
void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= model_->cols) return;
    if (col < model_->hc())
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - model_->hc(), width);
}
void StringGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }

void StringGrid::SetEditierbar(bool ja) {
    editierbar_ = ja;
    setEditTriggers(ja ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
}
void StringGrid::SetColumnReadOnly(int col, bool ja) {
    if (col < 0) return;
    if (static_cast<int>(spalteNurLesen_.size()) <= col) spalteNurLesen_.resize(static_cast<size_t>(col) + 1, false);
    spalteNurLesen_[static_cast<size_t>(col)] = ja;
}
bool StringGrid::EditorMode() const { return editor_ != nullptr; }
void StringGrid::EndEdit() {
    if (!editor_) return;
    QWidget* e = editor_.data();
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
}

void StringGrid::SetCellColor(int col, int row, QColor farbe) {
    model_->farben[{col, row}] = farbe;
    viewport()->update();
}
void StringGrid::SetCellAlignment(int col, int row, Qt::Alignment a) {
    model_->ausrichtung[{col, row}] = a;
    viewport()->update();
}
void StringGrid::SetColumnAlignment(int col, Qt::Alignment a) {
    model_->spaltenAusrichtung[col] = a;
    viewport()->update();
}
void StringGrid::ClearCellLook() {
    model_->farben.clear();
    model_->ausrichtung.clear();
    viewport()->update();
}

void StringGrid::EditorGeoeffnet(QWidget* editor) { editor_ = editor; }
void StringGrid::EditorText(int col, int row, const QString& text) {
    std::string t = ZuCp1252(text);
    if (t == Cell(col, row)) return;
    model_->setzeZelle(col, row, t);
    if (OnSetEditText) OnSetEditText(col, row, t);
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    if (OnKeyDown) {
        bool handled = false;
        OnKeyDown(e, handled);
        if (handled) return;
    }
    QTableView::keyPressEvent(e);
}

bool StringGrid::eventFilter(QObject* obj, QEvent* e) { return QTableView::eventFilter(obj, e); }

void StringGrid::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    if (OnClick) OnClick();
}
void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (OnDblClick) OnDblClick();
    QTableView::mouseDoubleClickEvent(e);
}

bool StringGrid::Waehlbar(int col, int row) {
    if (inAuswahl_ || !OnSelectCell) return true;
    bool ok = true;
    OnSelectCell(col, row, ok);
    return ok;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid() && previous.isValid() && !inAuswahl_ &&
        !Waehlbar(current.column() + model_->hc(), current.row() + model_->hr())) {
        inAuswahl_ = true;
        setCurrentIndex(previous);
        inAuswahl_ = false;
        return;
    }
    QTableView::currentChanged(current, previous);
}

void StringGrid::SimuliereTaste(int key, Qt::KeyboardModifiers mod, const QString& text) {
    QKeyEvent ev(QEvent::KeyPress, key, mod, text);
    QWidget* ziel = editor_ ? editor_.data() : static_cast<QWidget*>(this);
    QApplication::sendEvent(ziel, &ev);
}

void StringGrid::SimuliereEingabe(const QString& text) {
    if (!editor_) {
        QModelIndex i = currentIndex();
        if (!i.isValid() || !(model_->flags(i) & Qt::ItemIsEditable)) return;
        edit(i);
        if (auto* le = qobject_cast<QLineEdit*>(editor_)) le->clear();
    }
    if (auto* le = qobject_cast<QLineEdit*>(editor_)) {
        le->insert(text);  // insert() emits textEdited like typing does
    }
}

}  // namespace kestrum
