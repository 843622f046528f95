/*
 * Provides a spreadsheet-like grid of CP1252 texts on a QTableView, with fixed rows and columns at
 * its top and left. StringGridModel exposes the Zellspeicher store. It maps the first fixed row
 * and column, or all of them when festeImKopf_ is set, into the view's headers, which
 * StringGridKopf can draw in several parts; all other cells are model items. StringGridDelegate
 * builds each column's editor, and edits reach the store at once through BenutzerSetzt, which
 * calls OnSetEditText. Changes that move the header row or column reset the model, so the grid
 * saves and restores column widths and hidden columns around them.
 */
#include "platform/StringGrid.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Datumsfeld.h"
#include "platform/Locale.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>

namespace kestrum {

namespace {

const QColor kFestGrau(0xE8, 0xE8, 0xE8);

// Valid colours get the lowest alpha bit set so none encodes as 0, which the store uses for "no
// colour". For example, QColor(0,0,0,0) becomes 0x01000000, and an invalid QColor gives 0.
uint32_t Argb(QColor f) { return f.isValid() ? (f.rgba() | 0x01000000u) : 0u; }  // never 0 when valid
QColor AusArgb(uint32_t a) { return QColor::fromRgba(a); }

// The same system pattern both shows and parses dates, so a date a picker writes reads back into
// it.
QString Datumsmuster() { return QString::fromStdString(SystemDatumsmuster()); }

}  // namespace

// The first fixed row is the horizontal header and the first fixed column the vertical header;
// model index (i, j) is grid cell (j + hc, i + hr).
class StringGridModel : public QAbstractTableModel {
public:
    // The store starts at 5 by 5. grid_ is the owning grid, whose fixed counts and flags drive the
    // whole mapping.
    explicit StringGridModel(StringGrid* g) : QAbstractTableModel(g), grid_(g) { z.SetzeGroesse(5, 5); }

    Zellspeicher z;
    // While this is above zero, changes send no signals; StringGrid::EndUpdate refreshes
    // everything when it returns to zero.
    int aktualisierung = 0;  // BeginUpdate depth

    // These are the rows taken by the horizontal header: all fixed rows when they sit in the
    // header, otherwise at most the first. With three fixed rows and festeImKopf_ off, hr() is 1,
    // and grid rows 1 and 2 are ordinary model rows drawn grey. hc() does the same for columns.
    int hr() const { return grid_->festeImKopf_ ? grid_->fixedRows_ : std::min(grid_->fixedRows_, 1); }
    int hc() const { return grid_->festeImKopf_ ? grid_->fixedCols_ : std::min(grid_->fixedCols_, 1); }

    // A store smaller than the header gives zero rows instead of a negative count. Only the root
    // index has children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, z.Zeilen() - hr()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(0, z.Spalten() - hc()); }

    // Chooses the signal by region: cells of the header row refresh a horizontal section, cells of
    // the header column a vertical one, and all others one item. A cell where header row and
    // header column meet sends nothing, because the corner is painted by StringGrid::eventFilter.
    void geaendert(int c, int r) {
        if (aktualisierung > 0) return;
        if (r < hr()) {
            if (c >= hc()) emit headerDataChanged(Qt::Horizontal, c - hc(), c - hc());
        } else if (c < hc()) {
            emit headerDataChanged(Qt::Vertical, r - hr(), r - hr());
        } else {
            QModelIndex i = index(r - hr(), c - hc());
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
    }
    void setzeZelle(int c, int r, const std::string& t) {
        // SetzeText reports whether the text changed, so setting the same text again sends no
        // signal.
        if (z.SetzeText(c, r, t)) geaendert(c, r);
    }
    // For body cells only the background and alignment roles change, while header cells need a
    // header refresh.
    void look(int c, int r) {
        if (aktualisierung > 0) return;
        if (r < hr() || c < hc()) {
            geaendert(c, r);
        } else {
            QModelIndex i = index(r - hr(), c - hc());
            emit dataChanged(i, i, {Qt::BackgroundRole, Qt::TextAlignmentRole});
        }
    }
    void alles() {
        if (aktualisierung > 0) return;
        // Empty dimensions are skipped, because index(0,0) would be invalid there.
        if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    // A change of shape the views cannot follow step by step (the header row or column moves).
    template <class F>
    void neuAufbauen(F&& f) {
        // The reset makes the view forget column widths and hidden columns, which the callers put
        // back afterwards.
        beginResetModel();
        f();
        endResetModel();
    }

    void zeilenEinfuegen(int vor, int n) {
        // The position is clamped to 0..Zeilen, so an insert past the end appends.
        vor = std::clamp(vor, 0, z.Zeilen());
        if (n <= 0) return;
        // Inserting above the header row changes which row the header shows, so the view is reset
        // instead. With hr() 1, vor 3 and n 2, the view gets model rows 2 and 3.
        if (vor < hr()) return neuAufbauen([&] { z.ZeilenEinfuegen(vor, n); });
        beginInsertRows({}, vor - hr(), vor - hr() + n - 1);
        z.ZeilenEinfuegen(vor, n);
        endInsertRows();
    }
    void zeilenLoeschen(int ab, int n) {
        ab = std::clamp(ab, 0, z.Zeilen());
        // The count is cut to the rows that exist: with 10 rows, ab 8 and n 5, two rows are
        // deleted; a start past the end deletes nothing.
        n = std::min(n, z.Zeilen() - ab);
        if (n <= 0) return;
        if (ab < hr()) return neuAufbauen([&] { z.ZeilenLoeschen(ab, n); });
        beginRemoveRows({}, ab - hr(), ab - hr() + n - 1);
        z.ZeilenLoeschen(ab, n);
        endRemoveRows();
    }
    void spaltenEinfuegen(int vor, int n) {
        vor = std::clamp(vor, 0, z.Spalten());
        if (n <= 0) return;
        if (vor < hc()) return neuAufbauen([&] { z.SpaltenEinfuegen(vor, n); });
        beginInsertColumns({}, vor - hc(), vor - hc() + n - 1);
        z.SpaltenEinfuegen(vor, n);
        endInsertColumns();
    }
    void spaltenLoeschen(int ab, int n) {
        ab = std::clamp(ab, 0, z.Spalten());
        n = std::min(n, z.Spalten() - ab);
        if (n <= 0) return;
        if (ab < hc()) return neuAufbauen([&] { z.SpaltenLoeschen(ab, n); });
        beginRemoveColumns({}, ab - hc(), ab - hc() + n - 1);
        z.SpaltenLoeschen(ab, n);
        endRemoveColumns();
    }

    // Background priority is the cell's own colour, then its column's colour, then grey for any
    // fixed cell. Otherwise no value is returned, so the view's base colour shows.
    QVariant hintergrund(int c, int r) const {
        if (uint32_t f = z.Farbe(c, r)) return AusArgb(f);
        if (c < z.Spalten())
            if (uint32_t f = z.SpaltenAttribute(c).farbe) return AusArgb(f);
        if (c < grid_->fixedCols_ || r < grid_->fixedRows_) return kFestGrau;
        return {};
    }
    // Alignment follows the same cascade, with 0 meaning unset; the fallback is left-aligned and
    // vertically centred.
    int ausrichtung(int c, int r) const {
        if (int a = z.Ausrichtung(c, r)) return a;
        if (c < z.Spalten())
            if (int a = z.SpaltenAttribute(c).ausrichtung) return a;
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }

    QVariant data(const QModelIndex& i, int role) const override {
        // Model indices are shifted by the header offsets to reach grid coordinates.
        int c = i.column() + hc(), r = i.row() + hr();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Texts are stored as CP1252 bytes and converted for both display and editing.
            return VonCp1252(z.Text(c, r));
        case Qt::BackgroundRole:
            return hintergrund(c, r);
        case Qt::TextAlignmentRole:
            return ausrichtung(c, r);
        default:
            return {};
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        // Horizontal section s is grid cell (s + hc, 0) and vertical section s is grid cell (0, s
        // + hr). Further header parts are drawn by StringGridKopf straight from the store.
        int c = o == Qt::Horizontal ? s + hc() : 0;
        int r = o == Qt::Horizontal ? 0 : s + hr();
        // Without a header row or column, sections get empty text instead of Qt's default section
        // numbers.
        if (o == Qt::Horizontal ? !hr() : !hc()) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return VonCp1252(z.Text(c, r));
        case Qt::BackgroundRole:
            if (uint32_t f = z.Farbe(c, r)) return AusArgb(f);
            return {};
        case Qt::TextAlignmentRole:
            if (int a = z.Ausrichtung(c, r)) return a;
            return {};
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Editability follows ZelleEditierbar, so read-only columns and fixed cells never open an
        // editor.
        if (grid_->ZelleEditierbar(i.column() + hc(), i.row() + hr())) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole) return false;
        // Goes through BenutzerSetzt, so an unchanged text is dropped and a changed one calls
        // OnSetEditText; true is returned either way.
        grid_->BenutzerSetzt(i.column() + hc(), i.row() + hr(), ZuCp1252(v.toString()));
        return true;
    }

private:
    StringGrid* grid_;
};

class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* g) : QStyledItemDelegate(g), grid_(g) {}

    // Looks up the cell's editor kind through EditorFuer and builds the widget. Choice lists, date
    // pickers and line edits each push every change into the cell at once through EditorText. A
    // custom editor that does not write itself gets its user property's notify signal joined to
    // EigenerEditorGeaendert. When no custom widget is made, a line edit is used instead.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        int c = i.column() + grid_->model_->hc(), r = i.row() + grid_->model_->hr();
        GridEditor art = grid_->EditorFuer(c, r);
        QWidget* w = nullptr;
        auto* g = grid_;
        switch (art.art) {
        case GridEditor::Art::Auswahl: {
            auto* cb = new QComboBox(parent);
            // With free input, the user may type a text that is not in the list.
            cb->setEditable(art.freieEingabe);
            cb->addItems(art.eintraege);
            QObject::connect(cb, &QComboBox::currentTextChanged, g, [g, c, r](const QString& t) { g->EditorText(c, r, t); });
            w = cb;
            break;
        }
        case GridEditor::Art::Datum: {
            auto* d = new QDateEdit(parent);
            d->setCalendarPopup(true);
            d->setDisplayFormat(Datumsmuster());
            QObject::connect(d, &QDateEdit::dateChanged, g,
                             [g, c, r](QDate t) { g->EditorText(c, r, t.toString(Datumsmuster())); });
            w = d;
            break;
        }
        case GridEditor::Art::Eigen:
            if (art.erzeuge) w = art.erzeuge(parent);
            if (w) {
                w->setParent(parent);
                QMetaProperty p = w->metaObject()->userProperty();
                if (!art.schreibtSelbst && p.isValid() && p.hasNotifySignal()) {
                    // The slot is looked up by its signature because the notify signal is known
                    // only as a QMetaMethod at run time.
                    int slot = g->metaObject()->indexOfSlot("EigenerEditorGeaendert()");
                    QObject::connect(w, p.notifySignal(), g, g->metaObject()->method(slot));
                }
                break;
            }
            // A custom kind that produced no widget falls through to the plain text editor.
            art.art = GridEditor::Art::Text;
            [[fallthrough]];
        case GridEditor::Art::Text: {
            auto* e = new QLineEdit(parent);
            e->setFrame(false);
            PruefeCp1252(e);  // a pasted character the cell cannot hold is refused and named
            QObject::connect(e, &QLineEdit::textEdited, g, [g, c, r](const QString& t) { g->EditorText(c, r, t); });
            w = e;
            break;
        }
        }
        // Records the editor and its cell so that EndEdit, EditorTaste and closeEditor know which
        // cell the open editor writes.
        grid_->EditorGeoeffnet(w, c, r, art);
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        QString t = i.data(Qt::EditRole).toString();
        QSignalBlocker ruhe(editor);  // showing the cell is no change of it
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            // Only a differing text is set, so a line edit keeps its cursor position while being
            // typed in.
            if (e->text() != t) e->setText(t);
        } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            if (cb->currentText() == t) return;
            // findText gives -1 for a text not in the list, which clears the selection; an
            // editable list then shows the text itself.
            cb->setCurrentIndex(cb->findText(t));
            if (cb->isEditable()) cb->setEditText(t);
        } else if (auto* d = qobject_cast<QDateEdit*>(editor); d && d->metaObject() == &QDateEdit::staticMetaObject) {
            // The grid's own picker; a window's picker (derived) reads its cell through its user property.
            QDate dt = QDate::fromString(t, Datumsmuster());
            // An empty or unreadable date shows today, but with signals blocked that date is not
            // written into the cell.
            d->setDate(dt.isValid() ? dt : QDate::currentDate());
        } else if (!grid_->editorSchreibtSelbst_) {
            QMetaProperty p = editor->metaObject()->userProperty();
            if (p.isValid() && p.read(editor).toString() != t) p.write(editor, t);
        }
    }
    // Every change reached the cell as it was made; closing writes nothing more (a date picker
    // opened on an empty cell must not leave today's date behind) but a date still being typed.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
        // Only a Datumsfeld writes here, taking over a date that is still half typed.
        if (auto* d = dynamic_cast<Datumsfeld*>(editor)) d->UebernimmGetippt();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // The delegate filters its editors' events, so keys in an open editor pass EditorTaste
        // first, and a true result swallows the key.
        if (ev->type() == QEvent::KeyPress && grid_->EditorTaste(static_cast<QKeyEvent*>(ev))) return true;
        if (ev->type() == QEvent::KeyRelease && grid_->OnKeyUp) grid_->OnKeyUp(static_cast<QKeyEvent*>(ev));
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    StringGrid* grid_;
};

// With several fixed rows (columns) in the header, each section is drawn as one cell per fixed row
// (column), so they all stay in view.
class StringGridKopf : public QHeaderView {
public:
    StringGridKopf(Qt::Orientation o, StringGrid* g) : QHeaderView(o, g), grid_(g) {}

    // This is the number of header parts: fixed rows in the horizontal header and fixed columns in
    // the vertical one.
    int Teile() const { return orientation() == Qt::Horizontal ? grid_->model_->hr() : grid_->model_->hc(); }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        int n = Teile();
        if (n <= 1) return s;
        // With two parts and a base height of 22, the header asks for 44. The vertical header's
        // width is the sum of its fixed column widths.
        if (orientation() == Qt::Horizontal) s.setHeight(s.height() * n);
        else s.setWidth(grid_->KopfBreite());
        return s;
    }

    // One fixed cell in the look of a header section.
    void ZeichneZelle(QPainter* p, const QRect& teil, int c, int r, int section) const {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        // The base palette is kept across the per-section setup, so all parts share the header's
        // colours unless the cell has its own. Section -1, the corner, skips that setup.
        QPalette grund = opt.palette;
        if (section >= 0) initStyleOptionForIndex(&opt, section);
        opt.palette = grund;
        opt.rect = teil;
        opt.text = grid_->CellText(c, r);
        // Every part is styled as a middle section without a sort arrow, so the parts look alike.
        opt.position = QStyleOptionHeader::Middle;
        opt.sortIndicator = QStyleOptionHeader::None;
        if (uint32_t f = grid_->model_->z.Farbe(c, r)) {
            opt.palette.setBrush(QPalette::Button, AusArgb(f));
            opt.palette.setBrush(QPalette::Window, AusArgb(f));
        }
        int a = grid_->model_->z.Ausrichtung(c, r);
        // An unset cell alignment falls back to the header's default alignment.
        opt.textAlignment = a ? Qt::Alignment(a) : defaultAlignment();
        p->save();
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        p->restore();
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        int n = Teile();
        if (n <= 1) return QHeaderView::paintSection(p, rect, section);
        if (orientation() == Qt::Horizontal) {
            for (int k = 0; k < n; ++k) {
                // The bands split the section height by integer division, so together they cover
                // it without gaps: height 45 in two parts gives 0 to 22 and 22 to 45.
                int y0 = rect.height() * k / n, y1 = rect.height() * (k + 1) / n;
                ZeichneZelle(p, QRect(rect.left(), rect.top() + y0, rect.width(), y1 - y0), section + grid_->model_->hc(), k, section);
            }
        } else {
            int x = rect.left();
            for (int k = 0; k < n; ++k) {
                // Vertical parts take the widths of the fixed columns, laid out left to right.
                int w = grid_->ColWidth(k);
                ZeichneZelle(p, QRect(x, rect.top(), w, rect.height()), k, section + grid_->model_->hr(), section);
                x += w;
            }
        }
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this)) {
    setHorizontalHeader(new StringGridKopf(Qt::Horizontal, this));
    setVerticalHeader(new StringGridKopf(Qt::Vertical, this));
    setModel(model_);
    // The table view's corner button gets this grid as its event filter, so the grid can paint the
    // corner cells.
    if (auto* ecke = findChild<QAbstractButton*>()) ecke->installEventFilter(this);
    setItemDelegate(new StringGridDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Editing stays off until SetEditierbar turns it on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows keep a fixed height until SetRowsResizable allows resizing.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
    // The user scrolled: the view is no longer the one the grid opened with.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { oeffnend_ = false; });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { oeffnend_ = false; });
}

StringGrid::~StringGrid() = default;

namespace {

// Column widths by grid column, kept across a model reset (the header forgets them).
struct Breiten {
    // Widths are read through ColWidth, so header columns are included.
    StringGrid* g;
    std::vector<int> w;
    explicit Breiten(StringGrid* grid) : g(grid) {
        for (int c = 0; c < g->ColCount(); ++c) w.push_back(g->ColWidth(c));
    }
    void zurueck() {
        // Only columns that exist both before and after the change are restored.
        for (int c = 0; c < std::min<int>(g->ColCount(), static_cast<int>(w.size())); ++c)
            g->SetColWidth(c, w[static_cast<size_t>(c)]);
    }
};

}  // namespace

const Zellspeicher& StringGrid::Speicher() const { return model_->z; }
void StringGrid::SetSpeicher(Zellspeicher zellen) {
    // The open editor is closed first so that it writes into the old store, not the new one.
    EndEdit();
    int col = Col(), row = Row();
    // Editors belong to the grid: keep each column's editor by position.
    std::vector<int> editoren;
    // Editor indexes point into editoren_, which belongs to the grid, so the new store's values
    // are overwritten column by column with the old ones.
    for (int c = 0; c < ColCount(); ++c) editoren.push_back(model_->z.SpaltenAttribute(c).editor);
    Breiten b(this);
    model_->neuAufbauen([&] { model_->z = std::move(zellen); });
    for (int c = 0; c < std::min<int>(ColCount(), static_cast<int>(editoren.size())); ++c)
        model_->z.SpaltenAttribute(c).editor = editoren[static_cast<size_t>(c)];
    b.zurueck();
    SpaltenAnwenden();
    // SetCurrent ignores a position that the new store lacks.
    SetCurrent(col, row);
}

std::string StringGrid::Cell(int col, int row) const { return model_->z.Text(col, row); }
void StringGrid::SetCell(int col, int row, const std::string& text) { model_->setzeZelle(col, row, text); }
QString StringGrid::CellText(int col, int row) const { return VonCp1252(Cell(col, row)); }
void StringGrid::SetCellText(int col, int row, const QString& text) { SetCell(col, row, ZuCp1252(text)); }
// Only texts are cleared; colours and alignment stay until ClearCellLook.
void StringGrid::ClearAll() {
    model_->z.TexteLeeren();
    model_->alles();
}

// The handlers are dropped before clearing, so nothing the grid does afterwards calls back into
// their owner.
void StringGrid::Abkoppeln() {
    OnGetEditor = nullptr;
    OnKeyDown = nullptr;
    OnKeyPress = nullptr;
    OnKeyUp = nullptr;
    OnSelectCell = nullptr;
    OnSetEditText = nullptr;
    OnClick = nullptr;
    OnDblClick = nullptr;
    ClearAll();
}

void StringGrid::SetQuelle(ZellenQuelle quelle) {
    // The source supplies texts lazily, and any cell may now read differently, so every view is
    // refreshed.
    model_->z.SetzeQuelle(std::move(quelle));
    model_->alles();
}
bool StringGrid::CellGeaendert(int col, int row) const { return model_->z.Eigen(col, row); }
bool StringGrid::RowGeaendert(int row) const { return model_->z.ZeileHatEigene(row); }
int StringGrid::QuellZeile(int row) const { return model_->z.QuellZeile(row); }

// Brackets nest, and each BeginUpdate needs one EndUpdate.
void StringGrid::BeginUpdate() { ++model_->aktualisierung; }
void StringGrid::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing.
    if (model_->aktualisierung == 0) return;
    // Also when no cell was set: the bracket stands for changes the grid cannot see (what its
    // lazy source reads, such as a window's marks).
    if (--model_->aktualisierung == 0) model_->alles();
}

int StringGrid::ColCount() const { return model_->z.Spalten(); }
int StringGrid::RowCount() const { return model_->z.Zeilen(); }
void StringGrid::SetColCount(int n) {
    n = std::max(0, n);
    EndEdit();
    // Growing and shrinking go through InsertCols and DeleteCols, which keep the widths when
    // header columns change.
    if (n < ColCount()) DeleteCols(n, ColCount() - n);
    else InsertCols(ColCount(), n - ColCount());
}
void StringGrid::SetRowCount(int n) {
    n = std::max(0, n);
    if (n < RowCount()) DeleteRows(n, RowCount() - n);
    else InsertRows(RowCount(), n - RowCount());
}


void StringGrid::SetFixedCols(int n) {
    n = std::max(0, n);
    if (n == fixedCols_) return;
    EndEdit();
    int col = Col(), row = Row();
    // The column at the view's left edge; a view at its start stays there, so columns given back
    // by the row headers come into view.
    int links = columnAt(0) >= 0 ? columnAt(0) + model_->hc() : -1;
    if (horizontalScrollBar()->value() == 0) links = 0;
    Breiten b(this);
    // True when the vertical header appears or disappears, that is, when the count moves between
    // zero and non-zero.
    bool kopfWechsel = (n > 0) != (fixedCols_ > 0);
    // The reset wraps only the count change; hc() and the whole mapping follow from it.
    model_->neuAufbauen([&] { fixedCols_ = n; });
    // The vertical header is shown only while there are fixed columns.
    verticalHeader()->setVisible(fixedCols_ > 0);
    // A header sized to its contents gives no width to the column it becomes.
    if (kopfWechsel && !b.w.empty() && (festeBreiten_.empty() || festeBreiten_[0] < 0))
        b.w[0] = horizontalHeader()->defaultSectionSize();
    b.zurueck();
    SpaltenAnwenden();
    // After the reset, the view is put back at its former left column on a column boundary.
    if (links >= 0) ZeigeAbSpalte(links);
    // The cursor is kept out of the fixed cells: (0,0) with one fixed column and one fixed row
    // becomes (1,1).
    SetCurrent(std::max(col, fixedCols_), std::max(row, fixedRows_));
}
// Qt keeps the header's pixel offset when the columns change but the scroll bar value does not
// (the editor opened with its code column cut): the offset follows the value again.
void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    // Only in per-item scrolling does the scroll bar value count columns; per-pixel scrolling is
    // left to Qt.
    if (horizontalScrollMode() != QAbstractItemView::ScrollPerItem) return;
    QScrollBar* sb = horizontalScrollBar();
    const int vorher = horizontalHeader()->offset();
    // At the maximum, the header aligns its last section with the right edge; elsewhere it starts
    // at the column the value counts to.
    if (sb->maximum() > 0 && sb->value() >= sb->maximum()) horizontalHeader()->setOffsetToLastSection();
    else horizontalHeader()->setOffsetToSectionPosition(sb->value());
    if (horizontalHeader()->offset() != vorher) viewport()->update();
    // Layout passes before the user has scrolled bring the view back to its first columns.
    ZeigeAnfang();
}

// Qt scrolls to the cursor while the grid is hidden or just being shown, in the size it has
// then (a few hundred pixels), and the view would open columns past its first ones. Until the
// grid is shown and scrolled by the user or the program, the view starts at its first column
// and goes only as far right as the cursor's cell needs, at every size the layout gives it.
void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // While hidden or being shown, the request is only remembered, and ZeigeAnfang later scrolls
    // just far enough for the cursor.
    if (!isVisible() || imZeigen_) {
        oeffnend_ = true;
        return;
    }
    // A scroll request while visible ends the opening state.
    oeffnend_ = false;
    QTableView::scrollTo(index, hint);
}
bool StringGrid::event(QEvent* e) {
    if (e->type() != QEvent::Show) return QTableView::event(e);
    // imZeigen_ defers the scrollTo calls that Qt makes while it handles the Show event.
    imZeigen_ = true;
    const bool r = QTableView::event(e);
    imZeigen_ = false;
    ZeigeAnfang();
    return r;
}
void StringGrid::ZeigeAnfang() {
    // imAnfang_ stops the recursion that setValue causes through updateGeometries.
    if (!oeffnend_ || !isVisible() || imAnfang_) return;
    imAnfang_ = true;
    horizontalScrollBar()->setValue(0);
    horizontalHeader()->setOffset(0);
    // The base scrollTo is called so that the override does not clear oeffnend_; the view keeps
    // its start through later layout passes.
    if (currentIndex().isValid()) QTableView::scrollTo(currentIndex());
    imAnfang_ = false;
}

// The columns moved between the row headers and the view: the view's offset would stay at the
// old pixel position (the scroll bar value did not change), cutting into a column. The view
// starts again at a column boundary, at the column that stood at its left edge when it is still
// one of the view's.
void StringGrid::ZeigeAbSpalte(int col) {
    updateGeometries();
    // m is the column in view terms: with one header column, grid column 4 is view column 3.
    const int m = std::max(0, col - model_->hc());
    QScrollBar* sb = horizontalScrollBar();
    if (horizontalScrollMode() == QAbstractItemView::ScrollPerItem) {
        int sichtbar = 0;  // the scroll bar counts the shown columns
        // Hidden columns take no scroll step: with view column 1 hidden, going to view column 3
        // sets the value to 2.
        for (int c = 0; c < m && c < model_->columnCount(); ++c)
            if (!isColumnHidden(c)) ++sichtbar;
        sb->setValue(std::min(sichtbar, sb->maximum()));
        if (sb->value() >= sb->maximum() && sb->maximum() > 0) horizontalHeader()->setOffsetToLastSection();
        else horizontalHeader()->setOffsetToSectionPosition(sb->value());
    } else {
        // Per-pixel scrolling goes to the column's pixel position, or to 0 when that column no
        // longer exists.
        sb->setValue(m < model_->columnCount() ? horizontalHeader()->sectionPosition(m) : 0);
        horizontalHeader()->setOffset(sb->value());
    }
    viewport()->update();
}
void StringGrid::SetFesteImKopf(bool ja) {
    if (ja == festeImKopf_) return;
    EndEdit();
    int col = Col(), row = Row();
    Breiten b(this);
    // Toggling changes hr() and hc(), and so the whole mapping, which needs a reset.
    model_->neuAufbauen([&] { festeImKopf_ = ja; });
    b.zurueck();
    SpaltenAnwenden();
    SetCurrent(std::max(col, fixedCols_), std::max(row, fixedRows_));
}
void StringGrid::SetFixedRows(int n) {
    n = std::max(0, n);
    if (n == fixedRows_) return;
    EndEdit();
    int col = Col(), row = Row();
    Breiten b(this);
    model_->neuAufbauen([&] { fixedRows_ = n; });
    // The horizontal header is shown only while there are fixed rows.
    horizontalHeader()->setVisible(fixedRows_ > 0);
    b.zurueck();
    SpaltenAnwenden();
    SetCurrent(std::max(col, fixedCols_), std::max(row, fixedRows_));
}

void StringGrid::InsertRows(int row, int n) {
    if (n <= 0) return;
    EndEdit();
    // Inserting above the header row resets the model, so widths and hidden columns are put back
    // afterwards.
    if (row < model_->hr()) {
        Breiten b(this);
        model_->zeilenEinfuegen(row, n);
        b.zurueck();
    SpaltenAnwenden();
    } else {
        model_->zeilenEinfuegen(row, n);
    }
}
void StringGrid::DeleteRows(int row, int n) {
    // A start past the last row deletes nothing.
    if (n <= 0 || row >= RowCount()) return;
    EndEdit();
    if (row < model_->hr()) {
        Breiten b(this);
        model_->zeilenLoeschen(row, n);
        b.zurueck();
    SpaltenAnwenden();
    } else {
        model_->zeilenLoeschen(row, n);
    }
}
void StringGrid::InsertCols(int col, int n) {
    if (n <= 0) return;
    EndEdit();
    col = std::clamp(col, 0, ColCount());
    Breiten b(this);
    model_->spaltenEinfuegen(col, n);
    // Inserting among the header columns reset the model. The saved widths get default entries at
    // the insert point, so later columns keep theirs. In the body, Qt's own column insert keeps
    // the widths.
    if (col < model_->hc()) {
        b.w.insert(b.w.begin() + col, static_cast<size_t>(n), horizontalHeader()->defaultSectionSize());
        b.zurueck();
    SpaltenAnwenden();
    }
}
void StringGrid::DeleteCols(int col, int n) {
    if (n <= 0 || col >= ColCount()) return;
    EndEdit();
    col = std::max(col, 0);
    Breiten b(this);
    model_->spaltenLoeschen(col, n);
    if (col < model_->hc()) {
        // The deleted columns' widths are removed from the saved list, clipped to its length.
        b.w.erase(b.w.begin() + col, b.w.begin() + std::min<int>(col + n, static_cast<int>(b.w.size())));
        b.zurueck();
    SpaltenAnwenden();
    }
}
void StringGrid::OrderRows(int first, const std::vector<int>& alteZeilen) {
    EndEdit();
    // Every cell is refreshed, since any row may have moved.
    model_->z.ZeilenUmordnen(first, alteZeilen);
    model_->alles();
}

int StringGrid::Col() const {
    QModelIndex i = currentIndex();
    // With no current cell, the first body column (fixedCols_) is reported; Row likewise gives
    // fixedRows_.
    return i.isValid() ? i.column() + model_->hc() : fixedCols_;
}
int StringGrid::Row() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + model_->hr() : fixedRows_;
}
void StringGrid::SetCol(int col) { SetCurrent(col, Row()); }
void StringGrid::SetRow(int row) { SetCurrent(Col(), row); }
void StringGrid::SetCurrent(int col, int row) {
    // Header cells and positions outside the grid give an invalid index and are ignored.
    QModelIndex i = model_->index(row - model_->hr(), col - model_->hc());
    if (!i.isValid()) return;
    // The previous flag is restored, so nested calls keep an outer caller's setting.
    bool vorher = inAuswahl_;
    inAuswahl_ = true;  // set by the program, not chosen by the user: no OnSelectCell veto
    setCurrentIndex(i);
    inAuswahl_ = vorher;
}
GridAuswahl StringGrid::Selection() const {
    // Without a selection, the result is the current cell alone.
    GridAuswahl a{Col(), Row(), Col(), Row()};
    auto r = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (!r.isEmpty()) {
        const auto& s = r.first();
        a = {s.left() + model_->hc(), s.top() + model_->hr(), s.right() + model_->hc(), s.bottom() + model_->hr()};
        // The result is the bounding rectangle of all ranges, in grid coordinates.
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
    int hc = model_->hc();
    // Body columns report the view's width, and a single header column reports the vertical
    // header's width. With several header columns, the stored width is used, or the default when
    // none was set.
    if (col >= hc) return columnWidth(col - hc);
    if (hc == 1) return verticalHeader()->width();
    int w = col >= 0 && col < static_cast<int>(festeBreiten_.size()) ? festeBreiten_[static_cast<size_t>(col)] : -1;
    return w >= 0 ? w : horizontalHeader()->defaultSectionSize();
}
void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    int hc = model_->hc();
    if (col >= hc) return setColumnWidth(col - hc, width);
    // The storage grows with -1 entries, which mean that no width was set.
    if (static_cast<int>(festeBreiten_.size()) <= col) festeBreiten_.resize(static_cast<size_t>(col) + 1, -1);
    festeBreiten_[static_cast<size_t>(col)] = width;
    // The vertical header is fixed to the one column's width, or to the sum over all header
    // columns.
    verticalHeader()->setFixedWidth(hc == 1 ? width : KopfBreite());
    verticalHeader()->viewport()->update();
}
void StringGrid::SetColHidden(int col, bool ja) {
    if (col < 0 || col >= ColCount()) return;
    // The flag is kept in the column's attributes so SpaltenAnwenden can reapply it after a model
    // reset; for header columns only the flag is kept.
    model_->z.SpaltenAttribute(col).verborgen = ja;
    if (col >= model_->hc()) setColumnHidden(col - model_->hc(), ja);
}
bool StringGrid::ColHidden(int col) const {
    return col >= 0 && col < ColCount() && model_->z.SpaltenAttribute(col).verborgen;
}
void StringGrid::SpaltenAnwenden() {
    for (int c = model_->hc(); c < ColCount(); ++c) setColumnHidden(c - model_->hc(), model_->z.SpaltenAttribute(c).verborgen);
}
int StringGrid::KopfBreite() const {
    int w = 0;
    for (int c = 0; c < model_->hc(); ++c) w += ColWidth(c);
    return w;
}
void StringGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }
int StringGrid::RowHeight(int row) const {
    // Header rows report the whole header's height, even when it has several parts.
    if (row < model_->hr()) return horizontalHeader()->height();
    return rowHeight(row - model_->hr());
}
void StringGrid::SetRowHeight(int row, int h) {
    // Header rows and rows past the end are ignored.
    if (row < model_->hr() || row >= RowCount()) return;
    verticalHeader()->resizeSection(row - model_->hr(), h);
}
void StringGrid::SetRowsResizable(bool ja) {
    verticalHeader()->setSectionResizeMode(ja ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void StringGrid::SetEditierbar(bool ja) {
    editierbar_ = ja;
    // With editing on, any key, a double click or the edit key opens the editor.
    setEditTriggers(ja ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
}
void StringGrid::SetColumnReadOnly(int col, bool ja) {
    if (col < 0 || col >= ColCount()) return;
    model_->z.SpaltenAttribute(col).nurLesen = ja;
}
bool StringGrid::ZelleEditierbar(int col, int row) const {
    // The test uses fixedCols_ and fixedRows_, so fixed cells shown as grey model cells are
    // read-only too.
    if (!editierbar_ || col < fixedCols_ || row < fixedRows_ || col >= ColCount() || row >= RowCount()) return false;
    return !model_->z.SpaltenAttribute(col).nurLesen;
}
bool StringGrid::EditorMode() const { return editor_ != nullptr; }
void StringGrid::EndEdit() {
    if (!editor_) return;
    QWidget* e = editor_.data();
    // commitData reaches the delegate's setModelData, where only a date picker writes; closeEditor
    // may then write an editor's final value.
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    // The state is cleared again, because closeEditor clears it only for the editor it recorded.
    editor_ = nullptr;
    editorCol_ = editorRow_ = -1;
}
void StringGrid::SetColumnEditor(int col, const GridEditor& editor) {
    if (col < 0 || col >= ColCount()) return;
    // Each call adds an entry and the column stores its index, so entries for replaced editors
    // stay in the list.
    editoren_.push_back(editor);
    model_->z.SpaltenAttribute(col).editor = static_cast<int>(editoren_.size()) - 1;
}
GridEditor StringGrid::EditorFuer(int col, int row) const {
    GridEditor e;
    if (col >= 0 && col < ColCount()) {
        int i = model_->z.SpaltenAttribute(col).editor;
        if (i >= 0 && i < static_cast<int>(editoren_.size())) e = editoren_[static_cast<size_t>(i)];
    }
    // OnGetEditor may change the choice for single cells; a column with no entry uses the default
    // GridEditor.
    if (OnGetEditor) OnGetEditor(col, row, e);
    return e;
}

void StringGrid::SetEnterNachRechts(bool ja) { enterNachRechts_ = ja; }
void StringGrid::SetEntfLeert(bool ja) { entfLeert_ = ja; }
void StringGrid::SetZwischenablageTasten(bool ja) { zwischenablage_ = ja; }

std::string StringGrid::SelectionText() const {
    GridAuswahl a = Selection();
    std::string t;
    for (int r = a.Top; r <= a.Bottom; ++r) {
        for (int c = a.Left; c <= a.Right; ++c) {
            // Cells are separated by tabs and every row ends with CR LF, the last one included: a
            // 2 by 2 selection gives "a\tb\r\nc\td\r\n". Texts are the raw CP1252 bytes.
            if (c > a.Left) t += '\t';
            t += Cell(c, r);
        }
        t += "\r\n";
    }
    return t;
}
void StringGrid::CopyToClipboard() { QApplication::clipboard()->setText(VonCp1252(SelectionText())); }
void StringGrid::CutToClipboard() {
    CopyToClipboard();
    // Everything selected is copied, but only editable cells are emptied, through BenutzerSetzt,
    // so OnSetEditText sees each change.
    GridAuswahl a = Selection();
    for (int r = a.Top; r <= a.Bottom; ++r)
        for (int c = a.Left; c <= a.Right; ++c)
            if (ZelleEditierbar(c, r)) BenutzerSetzt(c, r, {});
}

GridAuswahl StringGrid::PasteText(const std::string& text, bool wachsen, int maxCols) {
    std::vector<std::vector<std::string>> zeilen;
    // Each line is split at every tab, so "a\t" gives "a" and "".
    for (const std::string& z : TeileZeilen(text)) {
        std::vector<std::string> felder;
        size_t q = 0;
        for (;;) {
            size_t t = z.find('\t', q);
            felder.push_back(z.substr(q, t == std::string::npos ? std::string::npos : t - q));
            if (t == std::string::npos) break;
            q = t + 1;
        }
        zeilen.push_back(std::move(felder));
    }
    const int c0 = Col(), r0 = Row();
    // The result starts empty, with Right below Left, and grows to the cells written; an empty
    // text returns it empty.
    GridAuswahl a{c0, r0, c0 - 1, r0 - 1};
    if (zeilen.empty()) return a;
    size_t breite = 0;
    for (const auto& z : zeilen) breite = std::max(breite, z.size());
    EndEdit();
    // Growth in columns is capped by maxCols when that is positive; rows are never capped.
    if (wachsen) {
        int spalten = c0 + static_cast<int>(breite);
        if (maxCols > 0) spalten = std::min(spalten, maxCols);
        if (spalten > ColCount()) SetColCount(spalten);
        int reihen = r0 + static_cast<int>(zeilen.size());
        if (reihen > RowCount()) SetRowCount(reihen);
    }
    BeginUpdate();
    for (size_t i = 0; i < zeilen.size(); ++i) {
        int r = r0 + static_cast<int>(i);
        // Fields that fall outside the grid are dropped.
        if (r >= RowCount()) break;
        for (size_t j = 0; j < zeilen[i].size(); ++j) {
            int c = c0 + static_cast<int>(j);
            if (c >= ColCount()) break;
            // SetCell writes without calling OnSetEditText, read-only cells included, and the
            // caller reports the returned rectangle. With the cursor at (1,1) and the lines "x\ty"
            // and "z", cells (1,1), (2,1) and (1,2) are written, returning Left 1, Top 1, Right 2
            // and Bottom 2.
            SetCell(c, r, zeilen[i][j]);
            a.Right = std::max(a.Right, c);
            a.Bottom = std::max(a.Bottom, r);
        }
    }
    EndUpdate();
    return a;
}
GridAuswahl StringGrid::PasteFromClipboard(bool wachsen, int maxCols) {
    return PasteText(ZuCp1252(QApplication::clipboard()->text()), wachsen, maxCols);
}
void StringGrid::ClearCells(const GridAuswahl& b) {
    BeginUpdate();
    // The bounds are clamped to the grid, and only editable cells are cleared, without calling
    // OnSetEditText.
    for (int r = std::max(b.Top, 0); r <= std::min(b.Bottom, RowCount() - 1); ++r)
        for (int c = std::max(b.Left, 0); c <= std::min(b.Right, ColCount() - 1); ++c)
            if (ZelleEditierbar(c, r)) SetCell(c, r, {});
    EndUpdate();
}

void StringGrid::SetCellColor(int col, int row, QColor farbe) {
    // An unchanged colour does nothing, and an invalid QColor clears the cell's own colour.
    if (model_->z.Farbe(col, row) == Argb(farbe)) return;
    model_->z.SetzeFarbe(col, row, Argb(farbe));
    model_->look(col, row);
}
QColor StringGrid::CellColor(int col, int row) const {
    QVariant v = model_->hintergrund(col, row);
    // A cell with no colour at all reports the palette's base colour.
    return v.isValid() ? v.value<QColor>() : palette().color(QPalette::Base);
}
void StringGrid::SetColumnColor(int col, QColor farbe) {
    if (col < 0 || col >= ColCount()) return;
    model_->z.SpaltenAttribute(col).farbe = Argb(farbe);
    // Column colours and alignments repaint only the body viewport, not the headers.
    viewport()->update();
}
void StringGrid::SetCellAlignment(int col, int row, Qt::Alignment a) {
    if (model_->z.Ausrichtung(col, row) == static_cast<int>(a)) return;
    model_->z.SetzeAusrichtung(col, row, static_cast<int>(a));
    model_->look(col, row);
}
void StringGrid::SetColumnAlignment(int col, Qt::Alignment a) {
    if (col < 0 || col >= ColCount()) return;
    model_->z.SpaltenAttribute(col).ausrichtung = static_cast<int>(a);
    viewport()->update();
}
void StringGrid::ClearCellLook() {
    model_->z.LookLeeren();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}
void StringGrid::SetKopfMarkierung(bool ja) {
    horizontalHeader()->setHighlightSections(ja);
    verticalHeader()->setHighlightSections(ja);
}

void StringGrid::EditorGeoeffnet(QWidget* editor, int col, int row, const GridEditor& art) {
    editor_ = editor;
    editorCol_ = col;
    editorRow_ = row;
    // Writing on close counts only for a custom editor that writes itself.
    editorSchreibtSelbst_ = art.art == GridEditor::Art::Eigen && art.schreibtSelbst;
    editorSchreibtBeimSchliessen_ = editorSchreibtSelbst_ && art.schreibtBeimSchliessen;
}
void StringGrid::EditorText(int col, int row, const QString& text) { BenutzerSetzt(col, row, ZuCp1252(text)); }
void StringGrid::EigenerEditorGeaendert() {
    auto* w = qobject_cast<QWidget*>(sender());
    // Signals from an editor that is no longer the open one, or from one that writes itself, are
    // ignored.
    if (!w || w != editor_ || editorSchreibtSelbst_) return;
    QMetaProperty p = w->metaObject()->userProperty();
    if (p.isValid()) EditorText(editorCol_, editorRow_, p.read(w).toString());
}
void StringGrid::BenutzerSetzt(int col, int row, const std::string& text) {
    // An unchanged text writes nothing and calls no handler.
    if (text == Cell(col, row)) return;
    model_->setzeZelle(col, row, text);
    if (OnSetEditText) OnSetEditText(col, row, text);
}

// Translates a key into the character a key handler expects: Enter gives '\r', Tab '\t', Backspace
// '\b' and Escape 27. A printable single character typed without Ctrl or Meta gives its CP1252
// byte. False means the key is no character key.
bool StringGrid::Taste(QKeyEvent* e, char& zeichen) const {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        zeichen = '\r';
        return true;
    case Qt::Key_Tab:
        zeichen = '\t';
        return true;
    case Qt::Key_Backspace:
        zeichen = '\b';
        return true;
    case Qt::Key_Escape:
        zeichen = '\x1b';
        return true;
    default:
        break;
    }
    QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    std::string b = ZuCp1252(t);
    // A character that does not survive the round trip through CP1252 becomes 0 and is named to
    // the user by MeldeFremdzeichen. The key still counts as a character, so the callers swallow
    // it.
    if (b.size() != 1 || VonCp1252(b) != t) {
        zeichen = 0;  // no character a cell can hold
        MeldeFremdzeichen(const_cast<StringGrid*>(this), t);
        return true;
    }
    zeichen = b[0];
    return true;
}

void StringGrid::NaechsteZelle() {
    // Hidden columns are skipped.
    int c = Col() + 1, r = Row();
    while (c < ColCount() && ColHidden(c)) ++c;
    // Past the last column, the move wraps to the first body column of the next row; at the end of
    // the last row the cursor stays put.
    if (c >= ColCount()) {
        if (r + 1 >= RowCount()) return;
        // The first body column is the larger of fixedCols_ and hc().
        c = std::max(fixedCols_, model_->hc());
        while (c < ColCount() && ColHidden(c)) ++c;
        if (c >= ColCount()) return;
        ++r;
    }
    QModelIndex i = model_->index(r - model_->hr(), c - model_->hc());
    if (!i.isValid()) return;
    setCurrentIndex(i);
    scrollTo(i);
}

// Keys pressed in an open editor. True: the key is used up.
bool StringGrid::EditorTaste(QKeyEvent* e) {
    if (weiterleitung_) return false;  // the key that opened the editor: the grid ran the handlers
    bool handled = false;
    // OnKeyDown runs first, and a handled key goes no further.
    if (OnKeyDown) OnKeyDown(e, handled);
    if (handled) return true;
    char k = 0;
    if (!Taste(e, k)) return false;
    bool weiter = enterNachRechts_ && (k == '\r' || k == '\t');
    // With enterNachRechts_, Enter and Tab close the editor, give focus back to the grid and move
    // on. OnKeyPress still sees the key, but it goes no further.
    if (weiter) {
        EndEdit();
        setFocus();
        NaechsteZelle();
    }
    char vorher = k;
    if (OnKeyPress) OnKeyPress(k);
    if (weiter) return true;
    // A key that OnKeyPress set to 0 is swallowed.
    if (k == 0) return true;
    if (k != vorher) {
        // A key that OnKeyPress changed is typed in place of the original. A line edit gets it
        // inserted and a Datumsfeld gets it as a new key event, while other editors get nothing.
        // weiterleitung_ keeps that event from passing through these handlers again.
        if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) {
            if (k == '\b') le->backspace();
            else if (static_cast<unsigned char>(k) >= 32) le->insert(VonCp1252(std::string(1, k)));
        } else if (auto* d = dynamic_cast<Datumsfeld*>(editor_.data()); d && static_cast<unsigned char>(k) >= 32) {
            // A date picker types the key it was changed to (a mark made the separator).
            QKeyEvent neu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, VonCp1252(std::string(1, k)));
            weiterleitung_ = true;
            QApplication::sendEvent(d, &neu);
            weiterleitung_ = false;
        }
        return true;
    }
    // An unchanged key goes on to the editor itself.
    return false;
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    // Keys are handled in this order: OnKeyDown, the clipboard shortcuts, Delete, then character
    // keys through OnKeyPress, and finally Qt's own handling, which may open an editor with the
    // key.
    bool handled = false;
    if (OnKeyDown) OnKeyDown(e, handled);
    if (handled) return;
    if (zwischenablage_) {
        if (e->matches(QKeySequence::Copy)) return CopyToClipboard();
        if (e->matches(QKeySequence::Cut)) {
            if (editierbar_) CutToClipboard();
            return;
        }
        if (e->matches(QKeySequence::Paste)) {
            if (!editierbar_) return;
            // Pasting writes silently, so OnSetEditText is called afterwards for each pasted cell
            // with its new text.
            GridAuswahl a = PasteFromClipboard(false);
            for (int r = a.Top; r <= a.Bottom; ++r)
                for (int c = a.Left; c <= a.Right; ++c)
                    if (OnSetEditText) OnSetEditText(c, r, Cell(c, r));
            return;
        }
    }
    // When enabled, Delete empties the selected editable cells, and each change goes through
    // OnSetEditText.
    if (entfLeert_ && e->key() == Qt::Key_Delete && editierbar_) {
        GridAuswahl a = Selection();
        for (int r = a.Top; r <= a.Bottom; ++r)
            for (int c = a.Left; c <= a.Right; ++c)
                if (ZelleEditierbar(c, r)) BenutzerSetzt(c, r, {});
        return;
    }
    char k = 0;
    if (Taste(e, k)) {
        bool weiter = enterNachRechts_ && (k == '\r' || k == '\t');
        // The cursor moves before OnKeyPress runs.
        if (weiter) NaechsteZelle();
        char vorher = k;
        if (OnKeyPress) OnKeyPress(k);
        if (weiter || k == 0) return;
        if (k != vorher) {
            // A changed key is passed on as a new event carrying the new character, or as
            // Backspace, so the editor opens with it.
            QString t = k == '\b' ? QString() : VonCp1252(std::string(1, k));
            QKeyEvent neu(QEvent::KeyPress, k == '\b' ? Qt::Key_Backspace : Qt::Key_unknown, e->modifiers(), t);
            // weiterleitung_ tells EditorTaste that the handlers have already run for this key,
            // which the newly opened editor also receives.
            weiterleitung_ = true;
            QTableView::keyPressEvent(&neu);
            weiterleitung_ = false;
            return;
        }
    }
    weiterleitung_ = true;
    QTableView::keyPressEvent(e);
    weiterleitung_ = false;
}

// Typing does not jump to a row that starts with the typed letter; letters open the editor
// instead.
void StringGrid::keyboardSearch(const QString&) {}

void StringGrid::keyReleaseEvent(QKeyEvent* e) {
    if (OnKeyUp) OnKeyUp(e);
    QTableView::keyReleaseEvent(e);
}

// The corner holds the cells where fixed rows and fixed columns meet.
bool StringGrid::eventFilter(QObject* obj, QEvent* e) {
    auto* ecke = qobject_cast<QAbstractButton*>(obj);
    int hr = model_->hr(), hc = model_->hc();
    // The corner is painted here only when the headers hold several parts, and returning true
    // skips the button's own painting.
    if (ecke && e->type() == QEvent::Paint && festeImKopf_ && hr > 0 && hc > 0 && (hr > 1 || hc > 1)) {
        QPainter p(ecke);
        auto* kopf = static_cast<StringGridKopf*>(horizontalHeader());
        int x = 0;
        for (int c = 0; c < hc; ++c) {
            // A single header column fills the corner's width; several take their own widths.
            int w = hc == 1 ? ecke->width() : ColWidth(c);
            for (int r = 0; r < hr; ++r) {
                // Rows are banded by the same integer split as the header parts, so they line up
                // with them.
                int y0 = ecke->height() * r / hr, y1 = ecke->height() * (r + 1) / hr;
                kopf->ZeichneZelle(&p, QRect(x, y0, w, y1 - y0), c, r, -1);
            }
            x += w;
        }
        return true;
    }
    return QTableView::eventFilter(obj, e);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    std::optional<QString> zuletzt;  // what an editor that writes on closing leaves in its cell
    int col = editorCol_, row = editorRow_;
    // Only the recorded editor counts, and its final value is read before Qt deletes the widget.
    if (editor == editor_) {
        QMetaProperty p = editor->metaObject()->userProperty();
        if (editorSchreibtBeimSchliessen_ && p.isValid()) zuletzt = p.read(editor).toString();
        editor_ = nullptr;
        editorCol_ = editorRow_ = -1;
        editorSchreibtBeimSchliessen_ = false;
    }
    QTableView::closeEditor(editor, hint);
    // The value is written after the editor has closed, so OnSetEditText runs with no editor open.
    if (zuletzt) EditorText(col, row, *zuletzt);
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    // OnClick runs after Qt has moved the cursor to the clicked cell.
    if (OnClick) OnClick();
}
void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    // OnDblClick runs before Qt handles the double click, which may open an editor.
    if (OnDblClick) OnDblClick();
    QTableView::mouseDoubleClickEvent(e);
}

bool StringGrid::Waehlbar(int col, int row) {
    // Moves made by the program are never vetoed.
    if (inAuswahl_ || !OnSelectCell) return true;
    bool ok = true;
    OnSelectCell(col, row, ok);
    return ok;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only user moves between two valid cells can be refused. A veto puts the cursor back with
    // inAuswahl_ set, so that move back is not asked about again.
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
    // Keys go to the open editor, otherwise to the grid; an editable choice list gets them in its
    // line edit.
    QWidget* ziel = editor_ ? editor_.data() : static_cast<QWidget*>(this);
    if (auto* cb = qobject_cast<QComboBox*>(ziel); cb && cb->isEditable()) ziel = cb->lineEdit();
    QApplication::sendEvent(ziel, &ev);
}

void StringGrid::SimuliereEingabe(const QString& text) {
    if (!editor_) {
        QModelIndex i = currentIndex();
        // Without an open editor, one is opened on the current cell when that cell is editable.
        if (!i.isValid() || !(model_->flags(i) & Qt::ItemIsEditable)) return;
        edit(i);
        // edit() reaches createEditor, which sets editor_. The line edit is then emptied, so the
        // text replaces the cell's text instead of adding to it.
        if (auto* le = qobject_cast<QLineEdit*>(editor_)) le->clear();
    }
    // Editors other than line edits receive no text.
    if (auto* le = qobject_cast<QLineEdit*>(editor_)) {
        le->insert(text);  // insert() emits textEdited like typing does
    }
}

}  // namespace kestrum
