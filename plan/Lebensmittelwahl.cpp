/*
 * Shows the current hit list of a food search as a table for picking one food.
 * LebensmittelwahlModell holds each hit's food number and code and formats a cell only when the
 * view asks for it. FixierteTabelle lays a second view over the left columns, so code, number and
 * name stay in place while the nutrient columns scroll. TLebensmittelwahl builds the list on its
 * first activation, leaves the chosen food in GewaehltesLebensmittel and closes, and follows
 * changed settings or a changed food table through observers. FrageNachLebensmittel runs a search
 * and skips the list when it finds exactly one food.
 */
#include "plan/Lebensmittelwahl.h"
#include "plan/Auswahlfenster.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "fenster/Fenster.h"
#include "plan/LM_bild.h"
#include "plan/Suche.h"
#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "platform/Cp1252.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kestrum {

namespace {

constexpr int KopfSpalten = 4;  // code, number, name, second name

// The entries of the current selection before its first 0.
int GewaehlteNaehrstoffe() {
    int n = 0;
    while (n < 224 && Einstellungen.auswahl[n + 1] != 0) ++n;
    return n;
}

}  // namespace

// The grid's cells, computed when the view asks for them: a full table of 30000 foods and
// more than 200 nutrients is never turned into texts all at once.
class LebensmittelwahlModell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Trefferliste counts from 1 and Trefferzahl is one past its last hit, so Trefferzahl 4 gives
    // three rows; at most MaxLebensmittel hits are taken.
    void Neu() {
        beginResetModel();
        treffer_.clear();
        codes_.clear();
        for (int i = 1; i < Trefferzahl && i <= MaxLebensmittel; ++i) {
            treffer_.push_back(Trefferliste[i]);
            const int lm = Trefferliste[i];
            // A number outside the table keeps an empty code, and its row shows blank.
            codes_.push_back(lm >= 1 && lm <= LebensmittelAnzahl ? LebensmittelTabelle[lm].code : std::string());
        }
        // The columns are taken afresh inside the reset, so the view sees rows and columns change
        // in one step.
        Spalten();
        endResetModel();
    }

    // The settings changed: the nutrient columns and the energy unit as they are now.
    void NeueSpalten() {
        beginResetModel();
        Spalten();
        endResetModel();
    }

    // The food table changed: each hit is its food again by its code (the numbers may have moved);
    // a food no longer in the table leaves the list. The row of `zeile` afterwards, or -1.
    int NeueTabelle(int zeile) {
        // Example: rows with codes A, B, C, current row 2 (C), and B gone: A and C remain, and 1
        // is returned.
        beginResetModel();
        std::vector<uint16_t> treffer;
        std::vector<std::string> codes;
        int neueZeile = -1;
        for (size_t k = 0; k < codes_.size(); ++k) {
            // An empty code is not searched; it is passed on as 0.
            const int i = codes_[k].empty() ? 0 : SucheCode(codes_[k]);
            if (!CodeGefunden(i)) continue;
            if (static_cast<int>(k) == zeile) neueZeile = static_cast<int>(treffer.size());
            treffer.push_back(static_cast<uint16_t>(i));
            codes.push_back(codes_[k]);
        }
        treffer_ = std::move(treffer);
        codes_ = std::move(codes);
        endResetModel();
        return neueZeile;
    }

    int rowCount(const QModelIndex& p = {}) const override {
        // A flat table: only the invisible root has rows.
        return p.isValid() ? 0 : static_cast<int>(treffer_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : KopfSpalten + static_cast<int>(naehrstoffe_.size());
    }

    // 0 when the row holds no food of the table.
    int Lebensmittel(int zeile) const {
        if (zeile < 0 || zeile >= static_cast<int>(treffer_.size())) return 0;
        int i = treffer_[static_cast<size_t>(zeile)];
        // Checked against the table's size at every read.
        return (i >= 1 && i <= LebensmittelAnzahl) ? i : 0;
    }

    std::string Zelle(int spalte, int zeile) const {
        int i = Lebensmittel(zeile);
        if (i == 0) return {};
        const lebensmittel_typ& lm = LebensmittelTabelle[i];
        switch (spalte) {
            case 0: return lm.code;
            case 1: return std::to_string(i);
            case 2: return lm.name;
            case 3: return lm.name2;
            // Column 4 always shows value 1 divided by faktor_, turning kJ into the display unit;
            // a negative value means none and shows blank.
            case 4: return lm.wert[1] < 0 ? std::string() : ZahlToStr(lm.wert[1] / faktor_, 6, 1);
        }
        // Columns from 4 on map to the selected nutrients in order.
        size_t k = static_cast<size_t>(spalte - KopfSpalten);
        if (k >= naehrstoffe_.size()) return {};
        int nr = naehrstoffe_[k];
        if (nr < 1 || nr > MaxNaehrstoffe) return {};
        float v = lm.wert[nr];
        return v < 0 ? std::string() : ZahlToStr(v, 6, 1);
    }

    QVariant data(const QModelIndex& idx, int role) const override {
        if (!idx.isValid()) return {};
        if (role == Qt::DisplayRole) return VonCp1252(Zelle(idx.column(), idx.row()));
        // The number column and every nutrient column are right-aligned.
        if (role == Qt::TextAlignmentRole && (idx.column() == 1 || idx.column() >= KopfSpalten))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Vertical headings count from 1, though both views hide them.
        if (o == Qt::Vertical) return s + 1;
        switch (s) {
            case 0: return QStringLiteral("Code");
            case 1: return VonCp1252(Text(145));
            case 2: return VonCp1252(Text(146));
            case 3: return VonCp1252(Text(499));
        }
        size_t k = static_cast<size_t>(s - KopfSpalten);
        if (k >= naehrstoffe_.size()) return {};
        int nr = naehrstoffe_[k];
        if (nr < 1 || nr > 225) return {};
        return VonCp1252(NaehrstoffTabelle[nr].kurzname);
    }

private:
    // faktor_ falls back to 1 when the setting is zero or negative, so Zelle never divides by
    // zero.
    void Spalten() {
        naehrstoffe_.clear();
        int n = GewaehlteNaehrstoffe();
        for (int k = 1; k <= n; ++k) naehrstoffe_.push_back(Einstellungen.auswahl[k]);
        faktor_ = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f;
    }

    // Food numbers of the hits, one per row.
    std::vector<uint16_t> treffer_;
    std::vector<std::string> codes_;  // of the hits, to find them again in a changed table
    // Nutrient numbers of the columns after the first four.
    std::vector<int> naehrstoffe_;
    float faktor_ = 1;
};

// ---- frozen columns -------------------------------------------------------------------------

FixierteTabelle::FixierteTabelle(QWidget* parent) : QTableView(parent), fixiertSicht_(new QTableView(this)) {
    // Both views get the same selection mode, no editing and a fixed row height, so their rows
    // line up pixel for pixel.
    for (QTableView* v : {static_cast<QTableView*>(this), fixiertSicht_}) {
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->verticalHeader()->hide();
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        v->horizontalHeader()->setHighlightSections(false);
        v->setWordWrap(false);
    }
    // Scrolls by pixels, so a column can slide partly under the frozen overlay.
    setHorizontalScrollMode(ScrollPerPixel);
    fixiertSicht_->setFocusPolicy(Qt::NoFocus);
    // The overlay never scrolls on its own; the main view's vertical bar drives it.
    fixiertSicht_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixiertSicht_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed cells look fixed: the grey of the headings, only where there are rows.
    fixiertSicht_->setStyleSheet(QStringLiteral(
        "QTableView { border: none; }"
        "QTableView::item { background-color: palette(window); }"
        "QTableView::item:selected { background-color: palette(highlight); color: palette(highlighted-text); }"));
    // Widths are changed only in the main header and copied over by BreiteGeaendert.
    fixiertSicht_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The main viewport lies under the overlay, so the frozen columns paint on top of the
    // scrolling ones.
    viewport()->stackUnder(fixiertSicht_);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FixierteTabelle::BreiteGeaendert);
    // Each vertical bar follows the other; setValue with an unchanged value emits nothing, so the
    // pair does not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixiertSicht_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fixiertSicht_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
}

void FixierteTabelle::setModel(QAbstractItemModel* m) {
    QTableView::setModel(m);
    fixiertSicht_->setModel(m);
    // One selection model for both views: a row chosen in either is highlighted in both, and the
    // current index is shared.
    fixiertSicht_->setSelectionModel(selectionModel());
    // A reset may change the column count, so hidden columns and copied widths are set again after
    // each one.
    connect(m, &QAbstractItemModel::modelReset, this, [this] { SetFixierteSpalten(fixiert_); });
    SetFixierteSpalten(fixiert_);
}

void FixierteTabelle::SetFixierteSpalten(int n) {
    fixiert_ = n;
    if (!model()) return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        // The overlay shows only the first n columns.
        fixiertSicht_->setColumnHidden(c, c >= n);
        fixiertSicht_->setColumnWidth(c, columnWidth(c));
    }
    Ausrichten();
}

void FixierteTabelle::BreiteGeaendert(int spalte, int, int neu) {
    // Only frozen columns matter to the overlay.
    if (spalte < fixiert_) {
        fixiertSicht_->setColumnWidth(spalte, neu);
        Ausrichten();
    }
}

void FixierteTabelle::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    Ausrichten();
}

void FixierteTabelle::Ausrichten() {
    int breite = 0;
    // The frozen count is capped by the model's columns; widths 65 and 40 give an overlay 105
    // wide.
    int spalten = model() ? std::min(fixiert_, model()->columnCount()) : 0;
    for (int c = 0; c < spalten; ++c) breite += columnWidth(c);
    fixiertSicht_->setVisible(spalten > 0);
    // Placed inside the frame and as high as header plus viewport, over the main view's own frozen
    // columns.
    fixiertSicht_->setGeometry(frameWidth(), frameWidth(), breite,
                               viewport()->height() + horizontalHeader()->height());
    // Equal header heights keep the overlay's rows level with the main view's.
    fixiertSicht_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

QModelIndex FixierteTabelle::moveCursor(CursorAction aktion, Qt::KeyboardModifiers mod) {
    QModelIndex i = QTableView::moveCursor(aktion, mod);
    // Moving left into a column hidden under the overlay scrolls it just right of the overlay:
    // with an overlay 105 wide, the cell's left edge at x 60 and the bar at 400, the bar goes to
    // 355.
    if (aktion == MoveLeft && i.column() >= fixiert_ && visualRect(i).topLeft().x() < fixiertSicht_->width()) {
        int neu = horizontalScrollBar()->value() + visualRect(i).topLeft().x() - fixiertSicht_->width();
        horizontalScrollBar()->setValue(neu);
    }
    return i;
}

void FixierteTabelle::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Frozen cells are always in view; moving into them must not scroll the others away.
    if (index.column() >= fixiert_) {
        QTableView::scrollTo(index, hint);
    } else if (index.isValid()) {
        // Scrolls to the row's first unfrozen column instead; with every column frozen the last
        // column is used.
        QTableView::scrollTo(model()->index(index.row(), std::min(fixiert_, model()->columnCount() - 1)), hint);
    }
}

// ---- the window -----------------------------------------------------------------------------

TLebensmittelwahl::TLebensmittelwahl(QWidget* opener) : Auswahlfenster(opener) {
    setObjectName(QStringLiteral("Lebensmittelwahl"));
    // "first" marks the first activation, which builds the list; FormActivate clears it
    // afterwards.
    Uebergabetext = "first";
    modell_ = new LebensmittelwahlModell(this);
    LM_Wahl = new FixierteTabelle(this);
    LM_Wahl->setObjectName(QStringLiteral("LM_Wahl"));
    LM_Wahl->setModel(modell_);
    Button1 = new QPushButton(QStringLiteral("&Sort"), this);
    Button2 = new QPushButton(QStringLiteral("&Freeze names"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Picture"), this);
    // Hidden until the current row's food has a picture; LM_WahlClick decides.
    BitBtn1->hide();
    // None of the buttons becomes the default button when focused.
    for (QPushButton* b : {Button1, Button2, BitBtn1}) b->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LM_Wahl, 1);
    layout->addLayout(knoepfe);
    new Fenstergeometrie(this, "TLebensmittelwahl", QSize(1000, 560));

    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Clicks land in whichever view is under the mouse, so both are wired.
    for (QTableView* v : {static_cast<QTableView*>(LM_Wahl), LM_Wahl->Fixiert()}) {
        Verbinde(v, &QAbstractItemView::doubleClicked, this, [this] { Waehle(); });
        Verbinde(v, &QAbstractItemView::clicked, this, [this] { LM_WahlClick(); });
    }
    // Keyboard moves change the current row without a click; this keeps the picture button right
    // for them too.
    Verbinde(LM_Wahl->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { LM_WahlClick(); });
    LM_Wahl->installEventFilter(this);
}

TLebensmittelwahl::~TLebensmittelwahl() = default;

void TLebensmittelwahl::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormActivate();
}

void TLebensmittelwahl::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Runs each time the window becomes active; FormActivate builds the list only the first time.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TLebensmittelwahl::FormActivate() {
    // After the first build, activations leave the list alone unless Uebergabetext is "first"
    // again.
    if (Uebergabetext != "first" && gebaut_) return;
    BaueListe();
    if (Uebergabetext == "first") Uebergabetext.clear();
}

void TLebensmittelwahl::Spaltenbreiten() {
    const int breiten[KopfSpalten] = {65, 40, 250, 150};
    // Widths 65, 40, 250 and 150 for the four heading columns and 75 for each nutrient column.
    for (int c = 0; c < modell_->columnCount(); ++c) LM_Wahl->setColumnWidth(c, c < KopfSpalten ? breiten[c] : 75);
    // Copies the new widths into the overlay.
    LM_Wahl->SetFixierteSpalten(LM_Wahl->FixierteSpalten());
}

void TLebensmittelwahl::ZeigeReihe(int zeile) {
    // Rows count from 0 here; -1 or any other row out of range falls to the first row.
    if (zeile < 0 || zeile >= modell_->rowCount()) zeile = 0;
    if (modell_->rowCount() > 0) {
        QModelIndex i = modell_->index(zeile, 0);
        LM_Wahl->setCurrentIndex(i);
        LM_Wahl->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
    // Runs even with no rows, so the picture button is hidden then.
    LM_WahlClick();
}

void TLebensmittelwahl::EinstellungenAufnehmen() {
    // AktuelleReihe counts from 1 and is 0 without a current row, which gives -1 here and row 0 in
    // ZeigeReihe.
    const int zeile = AktuelleReihe() - 1;
    modell_->NeueSpalten();
    Spaltenbreiten();
    ZeigeReihe(zeile);
}

void TLebensmittelwahl::TabelleAufnehmen() {
    // The current row is found again by its food code.
    const int zeile = modell_->NeueTabelle(AktuelleReihe() - 1);
    ZeigeReihe(zeile);
}

void TLebensmittelwahl::BaueListe() {
    gebaut_ = true;
    setWindowTitle(VonCp1252(Text(235)));
    if (!Text(630).empty()) Button2->setText(VonCp1252(Text(630)));
    modell_->Neu();
    Spaltenbreiten();
    // AktuelleZeile counts from 1: 1 or less starts at row 0, 5 starts at row 4.
    ZeigeReihe(AktuelleZeile >= 2 ? AktuelleZeile - 1 : 0);
}

int TLebensmittelwahl::AktuelleReihe() const {
    QModelIndex i = LM_Wahl->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int TLebensmittelwahl::LebensmittelInReihe(int reihe) const { return modell_->Lebensmittel(reihe - 1); }

int TLebensmittelwahl::Treffer() const { return modell_->rowCount(); }

void TLebensmittelwahl::Waehle() {
    int i = LebensmittelInReihe(AktuelleReihe());
    if (i == 0) return;
    // The choice is left in GewaehltesLebensmittel; a row without a food chooses nothing and keeps
    // the window open.
    GewaehltesLebensmittel = static_cast<uint16_t>(i);
    close();
}

void TLebensmittelwahl::LM_WahlClick() {
    int i = LebensmittelInReihe(AktuelleReihe());
    bool bild = false;
    if (i != 0) {
        // The food is looked up again by its code, and the picture flag is read from the entry
        // found.
        int j = SucheCode(LebensmittelTabelle[i].code);
        bild = CodeGefunden(j) && LebensmittelTabelle[j].bild == 1;
    }
    BitBtn1->setVisible(bild);
}

// Replaces the hits with every food in table order and keeps the current food in view: food 57,
// found at position 57, becomes AktuelleZeile 57, which BaueListe shows as row 56.
void TLebensmittelwahl::Button1Click() {
    int i = LebensmittelInReihe(AktuelleReihe());
    if (i == 0) return;
    int j = SucheCode(LebensmittelTabelle[i].code);
    // When the code is not found, the row's own number is kept.
    if (!CodeGefunden(j)) j = i;
    AktuelleZeile = static_cast<uint16_t>(j);
    for (int k = 1; k <= LebensmittelAnzahl; ++k) Trefferliste[k] = static_cast<uint16_t>(k);
    // One past the last hit, as Neu expects.
    Trefferzahl = LebensmittelAnzahl + 1;
    BaueListe();
}

// Toggles between two and three frozen columns, code and number or these and the name; any other
// count becomes 2.
void TLebensmittelwahl::Button2Click() { LM_Wahl->SetFixierteSpalten(LM_Wahl->FixierteSpalten() == 2 ? 3 : 2); }

void TLebensmittelwahl::BitBtn1Click() {
    int i = LebensmittelInReihe(AktuelleReihe());
    if (i == 0) return;
    // ZeigeLM_bild reads the code from Uebergabetext2.
    Uebergabetext2 = LebensmittelTabelle[i].code;
    ZeigeLM_bild(this);
    Uebergabetext.clear();
}

bool TLebensmittelwahl::eventFilter(QObject* obj, QEvent* e) {
    if (obj == LM_Wahl && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return or Enter picks the current row's food and Escape closes; all other keys go on to
        // the table.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Waehle();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

namespace {
// The list shows hits of the table as it stood and the nutrients of the selection: it follows.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    // Only an open window is updated, and the update runs through Bewacht.
    if (TLebensmittelwahl* w = Einzelfenster<TLebensmittelwahl>::Instanz()) Bewacht([w] { w->EinstellungenAufnehmen(); });
});
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] {
    if (TLebensmittelwahl* w = Einzelfenster<TLebensmittelwahl>::Instanz()) Bewacht([w] { w->TabelleAufnehmen(); });
});
}  // namespace

TLebensmittelwahl* ZeigeLebensmittelwahl(QWidget* opener, std::function<void()> beimSchliessen) {
    // The window is opened through ZeigeEinzelfenster with GewaehltesLebensmittel and the callback
    // for its closing.
    return ZeigeEinzelfenster<TLebensmittelwahl>(GewaehltesLebensmittel, opener, std::move(beimSchliessen));
}

void FrageNachLebensmittel(QWidget* fenster, const std::string& titel, const std::string& frage,
                           std::function<void()> gewaehlt) {
    std::optional<std::string> text = Dlg().Eingabe(titel, frage, {});
    // A cancelled prompt returns without searching.
    if (!text) return;
    SucheLebensmittel(*text);
    // Trefferzahl is one past the last hit: 1 means none, 2 exactly one.
    if (Trefferzahl <= 1) {
        ZeigeMeldung(Meldungstext(44, "No food was found for this text. Try a shorter word or another name."));
    } else if (Trefferzahl == 2) {
        // A single hit is taken at once, without showing the list.
        GewaehltesLebensmittel = Trefferliste[1];
        gewaehlt();
    } else {
        AktuelleZeile = 1;  // the list starts on its first hit
        // The asking window may be gone when the list closes; the QPointer then keeps the callback
        // from running.
        QPointer<QWidget> da(fenster);
        ZeigeLebensmittelwahl(fenster, [da, gewaehlt = std::move(gewaehlt)] {
            if (da) Bewacht(gewaehlt);
        });
    }
}

}  // namespace kestrum
