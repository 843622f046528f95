/*
 * Edits the portions of every food in LebensmittelTabelle as one long grid. Portionsraster keeps a
 * flat list of rows: each food's head row holds its standard portion and is followed by its named
 * portion rows, with spare empty rows at the end; it also records the codes of the foods edited.
 * PortionsModell shows the rows as a three-column Qt table and wraps every change in the model's
 * signals. TPortionsgroessen types weights through its key filter, inserts a named row from a
 * list, removes rows and searches by text. Saving turns the edited foods' rows into portion sets,
 * writes them to the table and stores it, and then notifies other windows; open editors reload but
 * keep the foods they changed.
 */
#include "plan/Portionseditor.h"
#include "fenster/Fenster.h"

#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "plan/Auswertungen.h"
#include "plan/Main.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kestrum {

namespace {

// Returned by reference where there is no code or weight to give.
const std::string kLeer;

// Uppercases byte by byte so that Suche ignores case. ASCII letters and certain upper-range bytes
// are moved by fixed offsets; the length never changes.
std::string Gross(std::string s) {
    for (char& c : s) {
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return s;
}

// True for an empty text and for a text of spaces only.
bool LeererText(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A weight cell as whole grams: nullopt for an empty or blank cell, -1 for a text that is no
// whole number a portion can hold.
std::optional<long long> Gramm(const std::string& text) {
    if (LeererText(text)) return std::nullopt;
    std::string s = OhneEndLeer(OhneAnfLeer(text));
    // A sign, decimal point or other character gives -1, and so do more than ten digits. Ten
    // digits still fit in a long long for stoll, so "2147483648" is read and then refused below.
    if (s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    long long g = std::stoll(s);
    if (g > std::numeric_limits<int32_t>::max()) return -1;
    return g;
}


}  // namespace

// The text a stored weight shows in the grid. Auswerten compares against this text to tell whether
// a cell is still untouched.
std::string Portionsgewicht(float gramm) {
    std::string s = ZahlToStr(gramm, 4, 0);
    // Very large weights would come out in exponent form, which no save could read back.
    if (s.find_first_of("eE") != std::string::npos) s = FestZahl(gramm, 4, 0, '.');
    return s;
}

// --- The grid's content ---

void Portionsraster::Lade() {
    // Drops every recorded change and builds all rows from the table.
    geaendert_.clear();
    Fuelle({});
}

// Keeps the rows of each changed food, from its head row down to the next head row, so a reload
// after another window saves does not lose unsaved edits. Only the first block of a code is kept.
void Portionsraster::Neuladen() {
    std::unordered_map<std::string, Block> behalten;
    for (int r = 1; r <= Reihen(); ++r) {
        const Reihe& z = R(r);
        if (z.lm < 0) continue;
        const std::string& code = koepfe_[static_cast<size_t>(z.lm)].code;
        if (!geaendert_.count(code) || behalten.count(code)) continue;
        Block b{z, {}};
        for (int k = r + 1; k <= Reihen() && R(k).lm < 0; ++k) b.portionen.push_back(R(k));
        // The spare rows after the last food are no rows of it.
        while (!b.portionen.empty() && b.portionen.back().name == 0 && LeererText(b.portionen.back().gewicht))
            b.portionen.pop_back();
        behalten.emplace(code, std::move(b));
    }
    Fuelle(behalten);
}

// Rebuilds koepfe_ and the rows from the table. A kept block replaces the table's values for its
// food, and its head gets the new koepfe_ index because the indexes are rebuilt.
void Portionsraster::Fuelle(const std::unordered_map<std::string, Block>& behalten) {
    reihen_.clear();
    koepfe_.clear();
    koepfe_.reserve(static_cast<size_t>(LebensmittelAnzahl));
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        koepfe_.push_back({l.code, l.code + " " + l.name});
        const int kopf = static_cast<int>(koepfe_.size()) - 1;
        auto b = behalten.find(l.code);
        if (b != behalten.end()) {
            reihen_.push_back(b->second.kopf);
            reihen_.back().lm = kopf;
            reihen_.insert(reihen_.end(), b->second.portionen.begin(), b->second.portionen.end());
            continue;
        }
        auto gelesen = [](int lm, int name, float g) {
            std::string t = Portionsgewicht(g);
            return Reihe{lm, static_cast<uint8_t>(name), t, true, g, t};
        };
        // Stored rows carry the float weight and the text it was shown as. Auswerten later uses
        // that pair.
        reihen_.push_back(gelesen(kopf, 0, l.normalportion));
        for (int k = 1; k <= 8; ++k) {
            const int n = l.portionsname[k];
            // Only slots 1..8 are read, and a slot becomes a row only if it has a nonzero weight
            // and a name number from 1 to 200.
            if (l.portion[k] == 0 || n < 1 || n > 200) continue;
            reihen_.push_back(gelesen(-1, n, l.portion[k]));
        }
    }
    reihen_.resize(reihen_.size() + PortionsReserve);
}

int Portionsraster::Lebensmittelreihe(int reihe) const {
    // Walks up to the nearest head row; a row past the end starts from the last row. Example: with
    // rows H, P, P, H, row 3 gives 1. If there is no head above, the result is 0.
    for (int r = std::min(reihe, Reihen()); r >= 1; --r)
        if (reihen_[static_cast<size_t>(r - 1)].lm >= 0) return r;
    return 0;
}

// Linear search; the first head row with the code wins, and 0 means it is absent.
int Portionsraster::ReiheVon(const std::string& code) const {
    for (int r = 1; r <= Reihen(); ++r) {
        const Reihe& z = reihen_[static_cast<size_t>(r - 1)];
        if (z.lm >= 0 && koepfe_[static_cast<size_t>(z.lm)].code == code) return r;
    }
    return 0;
}

const std::string& Portionsraster::Code(int lebensmittelreihe) const {
    const Reihe& z = R(lebensmittelreihe);
    // A portion row has no code of its own and gives the empty string.
    return z.lm >= 0 ? koepfe_[static_cast<size_t>(z.lm)].code : kLeer;
}

void Portionsraster::MerkeAenderung(int lebensmittelreihe) {
    // A row with no food above it, given as 0, records no change.
    if (lebensmittelreihe >= 1) geaendert_.insert(Code(lebensmittelreihe));
}

const Portionsraster::Reihe& Portionsraster::R(int reihe) const {
    // Rows are numbered from 1. Any other number throws BereichsFehler, which is why callers check
    // the range first where they must not throw.
    if (reihe < 1 || reihe > Reihen()) throw BereichsFehler("Row " + std::to_string(reihe) + " is outside the grid.");
    return reihen_[static_cast<size_t>(reihe - 1)];
}

Portionsraster::Reihe& Portionsraster::R(int reihe) {
    return const_cast<Reihe&>(static_cast<const Portionsraster*>(this)->R(reihe));
}

bool Portionsraster::IstLebensmittelreihe(int reihe) const { return reihe >= 1 && reihe <= Reihen() && R(reihe).lm >= 0; }

// Column 0 shows "code name" only on head rows. Column 1 shows a fixed label on head rows and the
// portion's name elsewhere. Column 2 shows the text as typed.
std::string Portionsraster::Zelle(int spalte, int reihe) const {
    if (reihe < 1 || reihe > Reihen()) return {};
    const Reihe& r = R(reihe);
    switch (spalte) {
    case 0: return r.lm >= 0 ? koepfe_[static_cast<size_t>(r.lm)].anzeige : std::string();
    case 1:
        if (r.lm >= 0) return Text(157);
        return r.name >= 1 && r.name <= 200 ? Portionsnamen[r.name] : std::string();
    case 2: return r.gewicht;
    default: return {};
    }
}

const std::string& Portionsraster::Gewicht(int reihe) const {
    return reihe >= 1 && reihe <= Reihen() ? R(reihe).gewicht : kLeer;
}

void Portionsraster::SetzeGewicht(int reihe, const std::string& text) {
    R(reihe).gewicht = text;
    // Marks the food that owns the row, so editing either a head row or a portion row rebuilds
    // that food on save.
    MerkeAenderung(Lebensmittelreihe(reihe));
}

bool Portionsraster::Entferne(int reihe) {
    // Head rows cannot be removed. The removed row is replaced by an empty row at the end, so the
    // row count stays the same.
    if (reihe < 1 || reihe > Reihen() || R(reihe).lm >= 0) return false;
    MerkeAenderung(Lebensmittelreihe(reihe));
    reihen_.erase(reihen_.begin() + (reihe - 1));
    reihen_.emplace_back();
    return true;
}

void Portionsraster::FuegeEin(int reihe, int name) {
    reihe = std::clamp(reihe, 1, Reihen() + 1);
    // Rows move down rather than over the end: an unfinished row at the bottom is never lost,
    // and the grid grows when the spare rows are used up.
    reihen_.insert(reihen_.begin() + (reihe - 1), Reihe{-1, static_cast<uint8_t>(std::clamp(name, 0, 255)), {}, false, 0, {}});
    MerkeAenderung(Lebensmittelreihe(reihe));
}

int Portionsraster::Suche(int nach, const std::string& text) const {
    // Searches the "code name" of head rows only, starting after row nach, without wrapping, and
    // ignoring case. An empty text or no match gives 0.
    if (text.empty()) return 0;
    const std::string t = Gross(text);
    for (int r = std::max(nach + 1, 1); r <= Reihen(); ++r) {
        const Reihe& z = reihen_[static_cast<size_t>(r - 1)];
        if (z.lm >= 0 && Gross(koepfe_[static_cast<size_t>(z.lm)].anzeige).find(t) != std::string::npos) return r;
    }
    return 0;
}

Portionsraster::Ergebnis Portionsraster::Auswerten() const {
    Ergebnis e;
    e.saetze.resize(static_cast<size_t>(std::max(LebensmittelAnzahl, 0)));
    // Name to number, the lowest number where names repeat.
    std::unordered_map<std::string, int> namen;
    // emplace keeps the first entry, so a repeated name maps to its lowest number. A row named
    // with a later duplicate is stored under that lowest number.
    for (int n = 1; n <= 200; ++n)
        if (!Portionsnamen[n].empty()) namen.emplace(Portionsnamen[n], n);
    // The food's row by its code, in one pass; the first row of a code counts.
    std::unordered_map<std::string, int> reiheVon;
    for (int r = 1; r <= Reihen(); ++r) {
        const Reihe& z = reihen_[static_cast<size_t>(r - 1)];
        if (z.lm >= 0) reiheVon.emplace(koepfe_[static_cast<size_t>(z.lm)].code, r);
    }
    // A cell still showing what the table held gives the stored weight (decimals, a portion
    // under half a gram); otherwise the whole grams typed.
    auto gewicht = [](const Reihe& z) -> std::optional<double> {
        if (z.gespeichert && z.gewicht == z.gezeigt) return z.wert;
        std::optional<long long> g = Gramm(z.gewicht);
        if (!g) return std::nullopt;
        return static_cast<double>(*g);
    };
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        // Only the foods changed here are rebuilt; every other keeps its portions as stored.
        if (!geaendert_.count(LebensmittelTabelle[i].code)) continue;
        auto gefunden = reiheVon.find(LebensmittelTabelle[i].code);
        if (gefunden == reiheVon.end()) continue;
        const int f = gefunden->second;
        Portionssatz s;
        std::optional<double> g = gewicht(R(f));
        // Gramm gives -1 for a weight that cannot be stored. That row is reported, and the result
        // so far is returned before any table write.
        if (g && *g < 0) {
            e.fehlerReihe = f;
            return e;
        }
        // An empty head weight stores a standard portion of 0.
        s.normalportion = g ? static_cast<float>(*g) : 0.0f;
        int k = 0;
        for (int r = f + 1; r <= Reihen() && R(r).lm < 0; ++r) {
            const Reihe& z = R(r);
            // A row without name or weight is left out; the portions after it stay.
            const std::string& name = z.name >= 1 && z.name <= 200 ? Portionsnamen[z.name] : kLeer;
            std::optional<double> w = gewicht(z);
            if (name.empty() || !w) continue;
            auto n = namen.find(name);
            // Portions after the eighth one that counts are skipped, because the table holds only
            // eight slots.
            if (n == namen.end() || k == 8) continue;
            if (*w < 0) {
                e.fehlerReihe = r;
                return e;
            }
            ++k;
            s.portion[k] = static_cast<float>(*w);
            s.portionsname[k] = static_cast<uint8_t>(n->second);
        }
        e.saetze[static_cast<size_t>(i - 1)] = s;
    }
    return e;
}

int Portionsraster::Anwenden(const std::function<void(int, int)>& fortschritt) const {
    // Evaluates everything first, so an invalid weight leaves the table unchanged. The result is 0
    // on success or the offending row number.
    Ergebnis e = Auswerten();
    if (e.fehlerReihe > 0) return e.fehlerReihe;
    const int n = static_cast<int>(e.saetze.size());
    for (int i = 1; i <= n && i <= LebensmittelAnzahl; ++i) {
        // Reports progress every 100 foods, for example 100, 200 and so on.
        if (i % 100 == 0 && fortschritt) fortschritt(i, LebensmittelAnzahl);
        const auto& s = e.saetze[static_cast<size_t>(i - 1)];
        if (!s) continue;
        lebensmittel_typ& l = LebensmittelTabelle[i];
        l.normalportion = s->normalportion;
        l.portion = s->portion;
        l.portionsname = s->portionsname;
    }
    return 0;
}

// --- The model ---

PortionsModell::PortionsModell(Portionsraster& raster, QObject* parent) : QAbstractTableModel(parent), raster_(raster) {}

// A flat table: child indexes have no rows or columns.
int PortionsModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : raster_.Reihen(); }
int PortionsModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant PortionsModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model rows start at 0 and raster rows at 1.
    if (role == Qt::DisplayRole) return VonCp1252(raster_.Zelle(index.column(), index.row() + 1));
    if (role == Qt::TextAlignmentRole && index.column() == 2)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PortionsModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1, like the raster.
    if (orientation == Qt::Vertical) return section + 1;
    static const int texte[] = {37, 156, 38};
    static const char* const vorgaben[] = {"Food", "Portion", "Grams"};
    if (section < 0 || section > 2) return {};
    return Beschriftung(texte[section], vorgaben[section]);
}

void PortionsModell::SetzeGewicht(int reihe, const std::string& text) {
    raster_.SetzeGewicht(reihe, text);
    QModelIndex i = index(reihe - 1, 2);
    // Only the weight cell changes, so only that cell is announced.
    emit dataChanged(i, i);
}

bool PortionsModell::Entferne(int reihe) {
    // Repeats the raster's checks, so the remove signals are sent only when a row will really go.
    if (raster_.IstLebensmittelreihe(reihe) || reihe < 1 || reihe > raster_.Reihen()) return false;
    beginRemoveRows({}, reihe - 1, reihe - 1);
    raster_.Entferne(reihe);
    endRemoveRows();
    // The spare row that took its place at the end.
    beginInsertRows({}, raster_.Reihen() - 1, raster_.Reihen() - 1);
    endInsertRows();
    return true;
}

void PortionsModell::Neuladen() {
    // Rows of any food may shift, so the whole model is reset.
    beginResetModel();
    raster_.Neuladen();
    endResetModel();
}

void PortionsModell::FuegeEin(int reihe, int name) {
    // Uses the same clamp as the raster so the announced index matches the row that is inserted.
    reihe = std::clamp(reihe, 1, raster_.Reihen() + 1);
    beginInsertRows({}, reihe - 1, reihe - 1);
    raster_.FuegeEin(reihe, name);
    endInsertRows();
}

// --- The window ---

namespace {
// The editor that ZeigePortionsgroessen reuses or replaces. Offene lists every live editor for the
// table observer at the end.
QPointer<TPortionsgroessen> offenerEditor;

std::vector<TPortionsgroessen*>& Offene() {
    static std::vector<TPortionsgroessen*> v;
    return v;
}
}

TPortionsgroessen::TPortionsgroessen(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Portionsgroessen");
    setWindowTitle(Beschriftung(239, "Portion sizes"));
    // Rows are loaded before the model exists, so the model starts with its full row count.
    raster_.Lade();

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName("StringGrid1");
    modell_ = new PortionsModell(raster_, this);
    StringGrid1->setModel(modell_);
    // Cells are never edited in place; typing goes through eventFilter to Taste.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->verticalHeader()->hide();
    // Fixed row heights keep a grid of 100000 rows fast.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setColumnWidth(0, 192);
    StringGrid1->setColumnWidth(1, 150);
    StringGrid1->setColumnWidth(2, 40);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->installEventFilter(this);

    auto* namen = new Auswahlliste(this);
    ListBox1 = namen;
    ListBox1->setObjectName("ListBox1");
    ListBox1->hide();

    auto knopf = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = knopf("BitBtn1", "OK");
    BitBtn2 = knopf("BitBtn2", Beschriftung(0, "Cancel"));
    BitBtn5 = knopf("BitBtn5", Beschriftung(0, "Help"));
    Button5 = knopf("Button5", Beschriftung(619, "&Search"));
    BitBtn4 = knopf("BitBtn4", Beschriftung(661, "Insert"));
    BitBtn3 = knopf("BitBtn3", Beschriftung(662, "Remove"));

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(StringGrid1, 3);
    mitte->addWidget(ListBox1, 1);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Button5, BitBtn4, BitBtn3}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn5}) knoepfe->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(mitte, 1);
    aussen->addLayout(knoepfe);
    // Room for the food's portions and every button; remembered as the user leaves it.
    new Fenstergeometrie(this, "TPortionsgroessen", QSize(780, 640));

    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { Schliesse(); });
    Verbinde(BitBtn5, &QPushButton::clicked, this, [] { ZeigeHilfe("portionsgroessen.html"); });
    Verbinde(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Verbinde(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Verbinde(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    Verbinde(namen, &Auswahlliste::Bestaetigt, this, [this] { ListBox1DblClick(); });

    // Start in the weight column of the first row.
    SetCurrent(2, 1);
    Offene().push_back(this);
}

TPortionsgroessen::~TPortionsgroessen() {
    auto& v = Offene();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Keeps the cursor on the same food at the same distance from its head. Example: row 12 under a
// head at row 10, whose head is now at row 40, goes to row 42. If the food is gone, the cursor
// keeps its row number, clamped.
void TPortionsgroessen::NimmTabelleAuf() {
    const int r = Row(), c = Col();
    const int kopf = raster_.Lebensmittelreihe(r);
    const std::string code = kopf > 0 ? raster_.Code(kopf) : std::string();
    modell_->Neuladen();
    const int neu = code.empty() ? 0 : raster_.ReiheVon(code);
    SetCurrent(c, neu > 0 ? neu + (r - kopf) : r);
}

int TPortionsgroessen::Row() const {
    QModelIndex i = StringGrid1->currentIndex();
    // Row numbers start at 1; 0 means there is no current cell.
    return i.isValid() ? i.row() + 1 : 0;
}

int TPortionsgroessen::Col() const {
    QModelIndex i = StringGrid1->currentIndex();
    return i.isValid() ? i.column() : 0;
}

void TPortionsgroessen::SetCurrent(int spalte, int reihe) {
    // An empty grid has no cell to select.
    if (raster_.Reihen() == 0) return;
    reihe = std::clamp(reihe, 1, raster_.Reihen());
    QModelIndex i = modell_->index(reihe - 1, std::clamp(spalte, 0, 2));
    StringGrid1->setCurrentIndex(i);
    StringGrid1->scrollTo(i);
}

void TPortionsgroessen::FormActivate() { StringGrid1->setFocus(); }

void TPortionsgroessen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormActivate();
}

void TPortionsgroessen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TPortionsgroessen::eventFilter(QObject* obj, QEvent* e) {
    if (obj == StringGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        char z = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            z = '\r';
        else if (k->key() == Qt::Key_Backspace)
            z = '\b';
        else if (!k->text().isEmpty() && k->text()[0].unicode() >= 0x20 &&
                 !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            z = ZuCp1252(k->text().left(1))[0];
        // Other keys, such as arrows, Tab and Ctrl or Alt combinations, go on to the view.
        if (z == 0) return QWidget::eventFilter(obj, e);
        // Typed keys never reach the view, whose type-ahead search would move the cursor.
        Taste(z);
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

void TPortionsgroessen::Taste(char z) {
    const int r = Row();
    // Only the weight column is typed into, on head rows and portion rows alike.
    if (Col() != 2 || r < 1) return;
    // Any typed key marks the window as changed, even Enter or a character that is ignored.
    geaendert_ = true;
    std::string g = raster_.Gewicht(r);
    if (z == '\b') {
        if (!g.empty()) g.pop_back();
        modell_->SetzeGewicht(r, g);
    } else if (z == '\r') {
        if (r < raster_.Reihen()) SetCurrent(2, r + 1);
    } else if (z >= '0' && z <= '9') {
        // Digits are appended: "15" then '9' gives "159". Any other character is dropped.
        modell_->SetzeGewicht(r, g + z);
    }
}

void TPortionsgroessen::BitBtn3Click() {
    Sanduhr sanduhr;
    const int r = Row(), c = Col();
    // The model refuses head rows, and then only the changed flag is set.
    modell_->Entferne(r);
    geaendert_ = true;
    // The cursor stays at the same place, which now shows the next row.
    SetCurrent(c, r);
}

void TPortionsgroessen::BitBtn4Click() {
    ListBox1->clear();
    // The list stops at the first empty name, so list index + 1 is the name number Einfuegen uses.
    for (int n = 1; n <= 200 && !Portionsnamen[n].empty(); ++n) ListBox1->addItem(VonCp1252(Portionsnamen[n]));
    ListBox1->show();
}

void TPortionsgroessen::ListBox1DblClick() { Einfuegen(); }

void TPortionsgroessen::Einfuegen() {
    // With no list row selected, currentRow is -1, so n is 0 and nothing is inserted.
    const int n = ListBox1->currentRow() + 1;
    if (n < 1) return;
    // The new row goes above the cursor's row and pushes it down; with no current cell it goes to
    // row 1.
    const int r = std::max(Row(), 1);
    modell_->FuegeEin(r, n);
    SetCurrent(2, r);
    ListBox1->hide();
    // The list had the keys; the weight is typed next, into the new row.
    StringGrid1->setFocus();
    geaendert_ = true;
}

void TPortionsgroessen::Button5Click() {
    // The last search text is kept in Uebergabetext2 and offered again next time.
    auto text = Dlg().Eingabe(Text(130), Text(131), Uebergabetext2);
    if (!text) return;
    Uebergabetext2 = *text;
    const int c = Col();
    // Searches from the row after the cursor, so searching again finds the next match.
    const int r = raster_.Suche(Row(), *text);
    if (r > 0) {
        SetCurrent(c, r);
        return;
    }
    ZeigeMeldung(Text(44));
    SetCurrent(c, 1);
}

void TPortionsgroessen::BitBtn1Click() {
    // While the name list is open, OK inserts the chosen name instead of closing.
    if (ListBox1->isVisible()) {
        Einfuegen();
        return;
    }
    // No closes without saving. Yes with a failed save keeps the window open.
    if (geaendert_ && FrageJaNein(Text(141)) && !Speichere()) return;
    Schliesse();
}

void TPortionsgroessen::Schliesse() {
    // The flag makes closeEvent skip its question, because BitBtn1Click has already asked or the
    // user cancelled.
    schliessen_ = true;
    close();
    schliessen_ = false;
}

void TPortionsgroessen::closeEvent(QCloseEvent* e) {
    bool zu = true;
    // Yes saves, No discards, and Cancel or a failed save keeps the window open.
    if (!schliessen_ && geaendert_) {
        Bewacht([&] {
            const Knopf k = FrageJaNeinAbbrechen(Text(141));
            zu = k == Knopf::Nein || (k == Knopf::Ja && Speichere());
        });
    }
    if (!zu) {
        e->ignore();
        return;
    }
    // What was not saved is gone with the window.
    geaendert_ = false;
    QWidget::closeEvent(e);
    if (gespeichert_) {
        gespeichert_ = false;
        // Hiding before the notice makes the observer below skip this editor.
        hide();  // this editor is no window that must follow the table
        // Windows that show portions follow the table now.
        Melde(ereignisse::LebensmittelGeaendert);
    }
}

bool TPortionsgroessen::Speichere() {
    // The portions as they were, to put back when the table cannot be stored.
    std::vector<Portionsraster::Portionssatz> vorher(static_cast<size_t>(std::max(LebensmittelAnzahl, 0)));
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        vorher[static_cast<size_t>(i - 1)] = {l.normalportion, l.portion, l.portionsname};
    }
    int fehler = 0;
    {
        Sanduhr sanduhr;
        const QString titel = windowTitle();
        fehler = raster_.Anwenden([this](int i, int n) {
            // Shows the progress in the window title, and the title is restored afterwards.
            setWindowTitle(QString::number(i) + " von " + QString::number(n));
        });
        setWindowTitle(titel);
    }
    if (fehler > 0) {
        // Nothing was applied: the user corrects the weight and saves again.
        const std::string& t = Text(1176);
        // An English sentence is used when Text(1176) gives an empty text. The message quotes the
        // weight that was refused.
        ZeigeMeldung((t.empty() ? std::string("This weight is not a whole number of grams that can be stored:") : t) +
                     " " + OhneAnfLeer(raster_.Zelle(2, fehler)));
        SetCurrent(2, fehler);
        return false;
    }
    try {
        // Anwenden has already changed LebensmittelTabelle, so a failure here must undo those
        // changes.
        SpeichereBls();
    } catch (const EinAusgabeFehler& e) {
        // Nothing was stored: the table gets its portions back and the edits stay in the open
        // window, so the user can save again once the folder can be written.
        for (int i = 1; i <= LebensmittelAnzahl && i <= static_cast<int>(vorher.size()); ++i) {
            lebensmittel_typ& l = LebensmittelTabelle[i];
            const Portionsraster::Portionssatz& v = vorher[static_cast<size_t>(i - 1)];
            l.normalportion = v.normalportion;
            l.portion = v.portion;
            l.portionsname = v.portionsname;
        }
        ZeigeFehler(e.what());
        return false;
    }
    geaendert_ = false;
    gespeichert_ = true;
    return true;
}

TPortionsgroessen* ZeigePortionsgroessen(QWidget* parent) {
    if (offenerEditor) {
        // A visible editor is asked to close. If the user keeps it, because of unsaved changes, it
        // is brought forward and returned.
        if (offenerEditor->isVisible() && !offenerEditor->close()) {
            offenerEditor->raise();
            offenerEditor->activateWindow();
            return offenerEditor;
        }
        // An editor that is hidden after saving, or that agreed to close, is replaced by a new
        // one.
        offenerEditor->deleteLater();
    }
    auto* w = new TPortionsgroessen(parent);
    offenerEditor = w;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

namespace {
BefehlsRegistrierung befehl(befehle::Portionsgroessen, [] { ZeigePortionsgroessen(Main); });

BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] {
    // Iterates a copy, so editors that open or close during the reload do not disturb the loop.
    // Only visible editors reload.
    for (TPortionsgroessen* w : std::vector<TPortionsgroessen*>(Offene()))
        if (w->isVisible()) Bewacht([w] { w->NimmTabelleAuf(); });
});
}

}  // namespace kestrum
