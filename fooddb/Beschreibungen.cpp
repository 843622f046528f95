/*
 * A window with four tabs: nutrient descriptions, headings and activities from the description
 * file sprache.dat in three editable grids, plus the deficit-coverage food lists per nutrient from
 * deckung.dat. FormCreate reads both files. When the description file cannot be read, it shows the
 * built-in tables instead, and only the lists are saved. Coverage edits go to liste_, the working
 * copy for the nutrient gezeigt_; ListeZurueck writes it back into deckung_ when another nutrient
 * is chosen and before saving. OK checks the grids (Pruefe), then Speichere writes the files and
 * carries renamed nutrients into deckung.dat and comment.dat. Reset copies sprache.org over the
 * description file.
 */
#include "fooddb/Beschreibungen.h"

#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Suche.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

namespace {

// Ties the window to the command befehle::Beschreibungen.
FensterRegistrierung<TBeschreibungen> registrierung(befehle::Beschreibungen);

// The coverage list shows the foods' names and values (energy in the display unit).
void NimmAuf() {
    // Refreshes only the single instance, and only while it is visible and showing a nutrient. It
    // redraws names and values for the same codes; the list itself is not reread.
    TBeschreibungen* w = Einzelfenster<TBeschreibungen>::Instanz();
    if (w && w->isVisible() && w->GezeigterNaehrstoff() > 0) Bewacht([w] { w->ZeigeListe(); });
}
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, NimmAuf);
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, NimmAuf);

// Fixed grid sizes: 29 heading rows and 149 rows in each activity list.
constexpr int UeberschriftZeilen = 29;  // the description file's limit
constexpr int AktivitaetZeilen = 149;   // likewise
constexpr int ListeMindestens = 12;

std::string SprachPfad() { return Programmordner + "sprache.dat"; }
std::string OrgPfad() { return Programmordner + "sprache.org"; }
std::string DeckungPfad() { return Programmordner + "deckung.dat"; }
std::string KommentarPfad() { return Programmordner + "comment.dat"; }

QPushButton* NeuerKnopf(QWidget* eltern, const char* name, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

StringGrid* NeuesGrid(QWidget* eltern, const char* name) {
    auto* g = new StringGrid(eltern);
    g->setObjectName(name);
    return g;
}

// The long names of a description file's nutrients, as its reader keeps them.
std::vector<std::string> Langnamen(const std::vector<std::array<std::string, 5>>& naehrstoffe) {
    std::vector<std::string> n;
    // Keeps the first 26 characters of each long name. These truncated names key the coverage
    // blocks and the renames.
    for (const auto& e : naehrstoffe) n.push_back(e[0].substr(0, 26));
    return n;
}

// Renames the blocks of the nutrients in "deckung.dat" (lines given) and "comment.dat".
void BenenneDateienUm(const std::map<std::string, std::string>& namen) {
    // Rewrites comment.dat only when BenenneKommentareUm reports a change. Callers rename
    // deckung.dat themselves. An empty map or a missing file does nothing.
    if (namen.empty() || !DateiExistiert(KommentarPfad())) return;
    std::vector<std::string> k = LiesZeilen(KommentarPfad());
    if (BenenneKommentareUm(k, namen)) SchreibeDateiSicher(KommentarPfad(), VerbindeZeilen(k));
}

}  // namespace

TBeschreibungen::TBeschreibungen() : Fenster("TBeschreibungen", QSize(760, 620)) {
    setWindowTitle(Beschriftung(280, "Descriptions and deficit coverage"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    StringGrid1 = NeuesGrid(this, "StringGrid1");
    // Columns: number, name, short name, unit, second unit, decimals. The row count is set again
    // to the file's nutrient count in FormCreate.
    StringGrid1->SetColCount(6);
    StringGrid1->SetRowCount(MaxNaehrstoffe + 1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetEditierbar(true);
    const int breiten1[] = {50, 200, 200, 50, 0, 100};
    for (int c = 0; c < 6; ++c) StringGrid1->SetColWidth(c, breiten1[c]);
    // The hidden second-unit column is still read back by SeitenAusGrids, so its values survive a
    // save.
    StringGrid1->SetColHidden(4, true);

    StringGrid2 = NeuesGrid(this, "StringGrid2");
    StringGrid2->SetColCount(1);
    // Headings use rows 0..28 with no header row.
    StringGrid2->SetRowCount(UeberschriftZeilen);
    StringGrid2->SetFixedRows(0);
    StringGrid2->SetFixedCols(0);
    StringGrid2->SetEditierbar(true);
    StringGrid2->SetColWidth(0, 250);

    StringGrid3 = NeuesGrid(this, "StringGrid3");
    StringGrid3->SetColCount(4);
    // Two activity lists side by side: columns 0/1 and 2/3, below one header row.
    StringGrid3->SetRowCount(AktivitaetZeilen + 1);
    StringGrid3->SetFixedRows(1);
    StringGrid3->SetFixedCols(0);
    StringGrid3->SetEditierbar(true);
    const int breiten3[] = {200, 50, 200, 50};
    for (int c = 0; c < 4; ++c) StringGrid3->SetColWidth(c, breiten3[c]);

    auto* seite4 = new QWidget(this);
    Label3 = new QLabel(Beschriftung(165, "Nutrient"), seite4);
    ComboBox3 = new QComboBox(seite4);
    ComboBox3->setObjectName("ComboBox3");
    Label4 = new QLabel(Beschriftung(299, "Foods that the counselling letter suggests when a plan provides too "
                                          "little of this nutrient:"), seite4);
    Label4->setWordWrap(true);
    // The list's heading names it already; a second "Food" above it says nothing more.
    GroupBox1 = new QGroupBox(seite4);
    dsg = NeuesGrid(GroupBox1, "dsg");
    // Columns: number, code (hidden), food name, energy, nutrient value.
    dsg->SetColCount(5);
    dsg->SetRowCount(ListeMindestens + 1);
    dsg->SetFixedRows(1);
    dsg->SetFixedCols(1);
    const int breiten4[] = {30, 0, 240, 70, 100};
    for (int c = 0; c < 5; ++c) dsg->SetColWidth(c, breiten4[c]);
    dsg->SetColHidden(1, true);
    dsg->SetColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    dsg->SetColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    Button5 = NeuerKnopf(GroupBox1, "Button5", Beschriftung(584, "&Add"));
    Button6 = NeuerKnopf(GroupBox1, "Button6", Beschriftung(449, "&Delete"));
    auto* listeKnoepfe = new QVBoxLayout;
    listeKnoepfe->addWidget(Button5);
    listeKnoepfe->addWidget(Button6);
    listeKnoepfe->addStretch(1);
    auto* gruppe = new QHBoxLayout(GroupBox1);
    gruppe->addWidget(dsg, 1);
    gruppe->addLayout(listeKnoepfe);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(Label3);
    wahl->addWidget(ComboBox3, 1);
    auto* s4 = new QVBoxLayout(seite4);
    s4->addLayout(wahl);
    s4->addWidget(Label4);
    s4->addWidget(GroupBox1, 1);

    PageControl1->addTab(StringGrid1, Beschriftung(294, "Nutrients"));
    PageControl1->addTab(StringGrid2, Beschriftung(295, "Headings"));
    PageControl1->addTab(StringGrid3, Beschriftung(296, "Activities"));
    PageControl1->addTab(seite4, Beschriftung(521, "&Deficit coverage"));

    BitBtn1 = NeuerKnopf(this, "BitBtn1", QStringLiteral("OK"));
    CancelBtn = NeuerKnopf(this, "CancelBtn", Beschriftung(0, "Cancel"));
    Button1 = NeuerKnopf(this, "Button1", Beschriftung(0, "Reset"));
    BitBtn2 = NeuerKnopf(this, "BitBtn2", Beschriftung(0, "Help"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    for (QPushButton* b : {BitBtn1, CancelBtn, BitBtn2}) knoepfe->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(PageControl1, 1);
    aussen->addLayout(knoepfe);

    Verbinde(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    Verbinde(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int) { FillFormDefizit(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Verbinde(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(CancelBtn, &QPushButton::clicked, this, [this] { Schliesse(); });
    for (StringGrid* g : {StringGrid1, StringGrid2, StringGrid3})
        g->OnSetEditText = [this](int, int, const std::string&) { geaendert_ = true; };
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [] { ZeigeHilfe("beschreibungen.html"); });

    FormCreate();
}

TBeschreibungen::~TBeschreibungen() = default;

void TBeschreibungen::FormCreate() {
    // The coverage lines first: without them the window does not open.
    std::vector<std::string> deckungGelesen = LiesZeilen(DeckungPfad());
    // Built before the description file is tried, and moved into deckung_ only when the rest has
    // succeeded.
    Deckungsdatei deckung(deckungGelesen);
    // The pages show the file as it is now, not the tables the program started with.
    dateiLesbar_ = true;
    try {
        // Only EinAusgabeFehler switches to the built-in tables; any other exception leaves
        // FormCreate.
        seiten_ = SeitenAus(*ParseSprachdatei(LiesDateiText(SprachPfad()), SprachPfad()));
    } catch (const EinAusgabeFehler& e) {
        dateiLesbar_ = false;
        SprachdateiInhalt d;
        d.naehrstoffe = NaehrstoffTabelle;
        d.naehrstoffAnzahl = MaxNaehrstoffe;
        d.ueberschriften = Ueberschriftstexte;
        d.aktivitaeten1 = Aktivitaetsliste1;
        d.aktivitaeten2 = Aktivitaetsliste2;
        // Counts consecutive non-empty entries from index 1, up to max. Example: entries 1..5
        // filled and 6 empty give 5.
        auto anzahl = [](const auto& f, int max) {
            int n = 0;
            while (n < max && !f[n + 1].empty()) ++n;
            return n;
        };
        d.ueberschriftenAnzahl = anzahl(Ueberschriftstexte, 29);
        d.aktivitaeten1Anzahl = anzahl(Aktivitaetsliste1, 149);
        d.aktivitaeten2Anzahl = anzahl(Aktivitaetsliste2, 149);
        seiten_ = SeitenAus(d);
        ZeigeFehler(std::string(e.what()) + "\r\n\r\n" +
                    TextOder(1118, "The pages show the descriptions Kestrum started with, and OK saves only the "
                                   "deficit-coverage lists. Reset restores the description file from sprache.org."));
    }
    deckung_ = std::move(deckung);
    deckungGelesen_ = std::move(deckungGelesen);
    // The coverage blocks are looked up by these truncated long names, in the order of the
    // description pages.
    namen_ = Langnamen(seiten_.naehrstoffe);

    const char* kopf1[] = {"No.", "Name", "Short name", "Unit", "Second unit", "Decimals"};
    // Closes any open cell editor before the cells are refilled.
    StringGrid1->EndEdit();
    StringGrid1->BeginUpdate();
    StringGrid1->SetRowCount(static_cast<int>(seiten_.naehrstoffe.size()) + 1);
    // Header texts use message numbers 281 to 286.
    for (int c = 0; c < 6; ++c) StringGrid1->SetCell(c, 0, Meldungstext(281 + c, kopf1[c]));
    for (size_t i = 0; i < seiten_.naehrstoffe.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        StringGrid1->SetCell(0, r, std::to_string(r));
        for (int c = 1; c <= 5; ++c) StringGrid1->SetCell(c, r, seiten_.naehrstoffe[i][static_cast<size_t>(c - 1)]);
    }
    StringGrid1->EndUpdate();

    StringGrid2->EndEdit();
    // Rows beyond the file's headings are blanked.
    for (int r = 0; r < UeberschriftZeilen; ++r)
        StringGrid2->SetCell(0, r, r < static_cast<int>(seiten_.ueberschriften.size()) ? seiten_.ueberschriften[static_cast<size_t>(r)] : "");

    StringGrid3->EndEdit();
    StringGrid3->BeginUpdate();
    StringGrid3->SetCell(0, 0, Meldungstext(277, "Everyday life and work:"));
    StringGrid3->SetCell(1, 0, Meldungstext(279, "Rate"));
    StringGrid3->SetCell(2, 0, Meldungstext(278, "Sport and exercise:"));
    StringGrid3->SetCell(3, 0, Meldungstext(279, "Rate"));
    for (int r = 1; r <= AktivitaetZeilen; ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        const auto& a1 = seiten_.aktivitaeten1;
        const auto& a2 = seiten_.aktivitaeten2;
        StringGrid3->SetCell(0, r, i < a1.size() ? a1[i].name : "");
        StringGrid3->SetCell(1, r, i < a1.size() ? a1[i].rate : "");
        StringGrid3->SetCell(2, r, i < a2.size() ? a2[i].name : "");
        StringGrid3->SetCell(3, r, i < a2.size() ? a2[i].rate : "");
    }
    StringGrid3->EndUpdate();

    {
        // Signals are blocked while filling, so FillFormDefizit does not run before gezeigt_ is
        // reset. Nutrients with empty names are skipped. The item data holds the 1-based nutrient
        // number, so a combo index need not equal number - 1.
        QSignalBlocker still(ComboBox3);
        ComboBox3->clear();
        for (size_t i = 0; i < namen_.size() && i < static_cast<size_t>(MaxNaehrstoffe); ++i)
            if (!namen_[i].empty()) ComboBox3->addItem(VonCp1252(namen_[i]), static_cast<int>(i) + 1);
    }
    dsg->SetCell(2, 0, Meldungstext(37, "Food"));
    dsg->SetCell(3, 0, NaehrstoffTabelle[1].einheit);
    // Nothing is shown yet, so the first selection has no earlier list to store.
    gezeigt_ = 0;
    WaehleNaehrstoff(3);
    PageControl1->setCurrentIndex(0);
    PageControl1Change();
    // Cleared last, so filling the grids does not count as a user change.
    geaendert_ = false;
}

void TBeschreibungen::WaehleNaehrstoff(int nr) {
    // An unknown number falls back to the first item. With an empty combo, i is 0, which equals
    // count, so nothing is shown.
    int i = std::max(ComboBox3->findData(nr), 0);
    if (i >= ComboBox3->count()) return;
    // Choosing the index that is already current emits no signal, so the block is then shown
    // directly when it differs from the shown one.
    if (ComboBox3->currentIndex() != i) ComboBox3->setCurrentIndex(i);  // FillFormDefizit follows
    else if (gezeigt_ != ComboBox3->itemData(i).toInt()) ZeigeBlock(ComboBox3->itemData(i).toInt());
}

void TBeschreibungen::FillFormDefizit() {
    const int nr = ComboBox3->currentData().toInt();
    // No item, or an item without a number, leaves the current list as it is.
    if (nr <= 0) return;
    // The list leaving the screen is stored before the next one replaces liste_.
    ListeZurueck();
    ZeigeBlock(nr);
}

void TBeschreibungen::ListeZurueck() {
    // A list only looked at stays as the file holds it: its codes that the food table lacks
    // (a table that could not be read lacks them all) are not shown, but are not dropped either.
    if (gezeigt_ < 1 || gezeigt_ > static_cast<int>(namen_.size()) || liste_ == listeGezeigt_) return;
    const std::string& name = namen_[static_cast<size_t>(gezeigt_ - 1)];
    std::vector<std::string> codes = liste_;
    for (const std::string& c : deckung_.CodesOhneLebensmittel(name))
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    deckung_.Speichere(name, codes);
    // Marks the stored state, so a second call without edits writes nothing.
    listeGezeigt_ = liste_;
}

void TBeschreibungen::ZeigeBlock(int nr) {
    gezeigt_ = nr;
    // nr is 1-based; nr - 1 indexes namen_ and seiten_.naehrstoffe and must be in range.
    liste_ = deckung_.Codes(namen_[static_cast<size_t>(nr - 1)]);
    listeGezeigt_ = liste_;
    // The value column is headed with the nutrient's short name.
    dsg->SetCell(4, 0, seiten_.naehrstoffe[static_cast<size_t>(nr - 1)][1]);
    ZeigeListe();
    dsg->SetCurrent(2, 1);
}

void TBeschreibungen::ZeigeListe() {
    // At least 12 rows, and always one empty row after the last food for adding. Example: 15 codes
    // give 16 rows, plus the header row.
    const int zeilen = std::max<int>(ListeMindestens, static_cast<int>(liste_.size()) + 1);
    dsg->BeginUpdate();
    dsg->SetRowCount(zeilen + 1);
    // Energy is divided into the display unit; a factor of zero or less counts as 1. Example:
    // 418.4 with factor 4.184 shows 100.
    const float faktor = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f;
    for (int r = 1; r <= zeilen; ++r) {
        dsg->SetCell(0, r, std::to_string(r));
        const size_t i = static_cast<size_t>(r - 1);
        std::string code, name, energie, wert;
        if (i < liste_.size()) {
            code = liste_[i];
            int k = SucheCode(code);
            // A code missing from the food table keeps its row with empty name and values.
            if (CodeGefunden(k)) {
                const lebensmittel_typ& l = LebensmittelTabelle[k];
                name = l.name;
                energie = l.wert[1] >= 0 ? ZahlToStr(l.wert[1] / faktor, 6, 0) : ZahlToStrMinus(-1, 6, 0);
                // The value of the shown nutrient: gezeigt_ is the same number as the combo's item
                // data.
                wert = ZahlToStrMinus(l.wert[gezeigt_], 6, 1);
            }
        }
        dsg->SetCell(1, r, code);
        dsg->SetCell(2, r, name);
        dsg->SetCell(3, r, energie);
        dsg->SetCell(4, r, wert);
    }
    dsg->EndUpdate();
}

void TBeschreibungen::Button5Click() {
    // The chosen food arrives through GewaehltesLebensmittel and is taken up by FormActivate.
    FrageNachLebensmittel(this, Meldungstext(300, "Add a food"),
                          Meldungstext(301, "Name, beginning of the name or code of the food:"), [this] { FormActivate(); });
}

void TBeschreibungen::FormActivate() {
    if (GewaehltesLebensmittel == 0) return;
    const int k = GewaehltesLebensmittel;
    // Cleared before use, so a later activation of the window does not add the same food again.
    GewaehltesLebensmittel = 0;
    // With no nutrient shown, the pick is dropped.
    if (!CodeGefunden(k) || gezeigt_ == 0) return;
    const std::string code = LebensmittelTabelle[k].code;
    const int r = dsg->Row();
    size_t ziel;
    // Inserts above the current row when that row holds a food, and otherwise appends. Example: in
    // a list of 3 with row 2 current, the new food becomes row 2 and old rows 2 and 3 become 3 and
    // 4.
    if (r >= 1 && static_cast<size_t>(r) <= liste_.size()) {
        ziel = static_cast<size_t>(r - 1);  // the foods from here on move down
    } else {
        ziel = liste_.size();
    }
    liste_.insert(liste_.begin() + static_cast<std::ptrdiff_t>(ziel), code);
    geaendert_ = true;
    ZeigeListe();
    dsg->SetCurrent(2, static_cast<int>(ziel) + 1);
}

void TBeschreibungen::Button6Click() {
    const int r = dsg->Row();
    // The header and empty rows past the list delete nothing.
    if (r < 1 || static_cast<size_t>(r) > liste_.size()) return;
    liste_.erase(liste_.begin() + (r - 1));
    geaendert_ = true;
    ZeigeListe();
    // The cursor stays on the same row number, which now holds the next food or the first empty
    // row.
    dsg->SetCurrent(2, r);
}

Beschreibungsseiten TBeschreibungen::SeitenAusGrids() const {
    // Starts from seiten_, so fields without a grid cell keep their values. All 29 heading rows
    // and all 149 rows of each activity list are read, empty ones included.
    Beschreibungsseiten s = seiten_;
    for (size_t i = 0; i < s.naehrstoffe.size(); ++i)
        for (int c = 1; c <= 5; ++c) s.naehrstoffe[i][static_cast<size_t>(c - 1)] = StringGrid1->Cell(c, static_cast<int>(i) + 1);
    s.ueberschriften.clear();
    for (int r = 0; r < UeberschriftZeilen; ++r) s.ueberschriften.push_back(StringGrid2->Cell(0, r));
    for (int liste = 1; liste <= 2; ++liste) {
        auto& a = liste == 1 ? s.aktivitaeten1 : s.aktivitaeten2;
        a.resize(AktivitaetZeilen);
        const int c = liste == 1 ? 0 : 2;
        for (int r = 1; r <= AktivitaetZeilen; ++r) {
            a[static_cast<size_t>(r - 1)].name = StringGrid3->Cell(c, r);
            a[static_cast<size_t>(r - 1)].rate = StringGrid3->Cell(c + 1, r);
        }
    }
    return s;
}

SprachdateiAenderung TBeschreibungen::Pruefe() {
    try {
        return AenderungAusSeiten(SeitenAusGrids());
    } catch (const SeitenFehler& e) {
        // SeitenFehler carries a 0-based entry index; the grid row is one lower because of the
        // header. Description errors select the decimals column; activity errors select the rate
        // column of list 1 or 2. The rethrow stops the caller.
        const int r = static_cast<int>(e.index) + 1;
        if (e.seite == 1) {
            PageControl1->setCurrentWidget(StringGrid1);
            StringGrid1->SetCurrent(5, r);
        } else {
            PageControl1->setCurrentWidget(StringGrid3);
            StringGrid3->SetCurrent(e.liste == 1 ? 1 : 3, r);
        }
        throw;
    }
}

void TBeschreibungen::BitBtn1Click() {
    // Commits any open cell edit before the grids are read.
    for (StringGrid* g : {StringGrid1, StringGrid2, StringGrid3}) g->EndEdit();
    // A failed check throws out of this handler and leaves the window open with the faulty cell
    // selected.
    SprachdateiAenderung aenderung = Pruefe();
    // No closes without saving. Yes closes only when Speichere succeeds.
    if (FrageJaNein(Meldungstext(287, "Save the descriptions and the deficit-coverage lists? Changed descriptions "
                                      "take effect when Kestrum is started again.")) &&
        !Speichere(aenderung))
        return;
    Schliesse();
}

bool TBeschreibungen::Speichere(const SprachdateiAenderung& aenderung) {
    // The lists are a copy: written over lists taken over from an earlier version meanwhile, they
    // would undo that. No writes nothing and keeps the window open.
    if (DateiExistiert(DeckungPfad()) && LiesZeilen(DeckungPfad()) != deckungGelesen_ &&
        !FrageJaNein(Meldungstext(1139, "The deficit-coverage lists were changed in another window after this "
                                        "editor was filled (taken over from an earlier version). Saving the "
                                        "editor's lists now would undo those changes. Save them anyway?")))
        return false;
    Sanduhr sanduhr;
    // Puts the shown list's edits into deckung_ before it is written.
    ListeZurueck();
    std::vector<std::string> neueNamen;
    for (const auto& e : aenderung.naehrstoffe) neueNamen.push_back(e[0]);
    // Renames follow only from a readable description file. With the built-in tables, neither
    // names nor sprache.dat are written.
    const auto namen = dateiLesbar_ ? Umbenennungen(namen_, neueNamen) : std::map<std::string, std::string>{};
    deckung_.Umbenennen(namen);
    if (dateiLesbar_) SchreibeSprachdatei(SprachPfad(), aenderung);
    // deckung.dat is written on every save that gets past the question.
    SchreibeDateiSicher(DeckungPfad(), VerbindeZeilen(deckung_.Zeilen()));
    BenenneDateienUm(namen);
    geaendert_ = false;
    return true;
}

void TBeschreibungen::Schliesse() {
    // Tells closeEvent not to ask; close() delivers closeEvent before returning, so the flag is
    // reset afterwards.
    schliessen_ = true;
    close();
    schliessen_ = false;
}

void TBeschreibungen::closeEvent(QCloseEvent* e) {
    bool zu = true;
    if (!schliessen_) {
        Bewacht([&] {
            for (StringGrid* g : {StringGrid1, StringGrid2, StringGrid3}) g->EndEdit();
            if (!geaendert_) return;
            const Knopf k = FrageJaNeinAbbrechen(Meldungstext(287, "Save the descriptions and the deficit-coverage "
                                                                   "lists? Changed descriptions take effect when "
                                                                   "Kestrum is started again."));
            if (k == Knopf::Nein) return;
            // The window stays open on Cancel, and on Yes when Pruefe or Speichere does not
            // succeed.
            zu = false;  // also when a page cannot be written
            if (k == Knopf::Ja) zu = Speichere(Pruefe());
        });
    }
    if (!zu) {
        e->ignore();
        return;
    }
    Fenster::closeEvent(e);
}

void TBeschreibungen::Button1Click() {
    // Without sprache.org the button does nothing.
    if (!DateiExistiert(OrgPfad())) return;
    if (!FrageJaNein(Meldungstext(288, "Reset this table to the values delivered with Kestrum? Your changes to it "
                                       "will be lost.")))
        return;
    Sanduhr sanduhr;
    const std::string org = LiesDateiText(OrgPfad());
    // A copy that would not start the program is no restore.
    auto neu = ParseSprachdatei(org, OrgPfad());
    std::map<std::string, std::string> namen;
    try {
        auto alt = ParseSprachdatei(LiesDateiText(SprachPfad()), SprachPfad());
        // Maps current long names to those of the delivered file, truncated the same way as the
        // coverage blocks.
        namen = Umbenennungen(Langnamen(AenderungAus(*alt).naehrstoffe), Langnamen(AenderungAus(*neu).naehrstoffe));
    } catch (const EinAusgabeFehler&) {
        // A damaged file has no names to follow.
    }
    // The delivered file is copied unchanged.
    SchreibeDateiSicher(SprachPfad(), org);
    if (!namen.empty() && DateiExistiert(DeckungPfad())) {
        // Renames the blocks in the file on disk, not in deckung_. The window closes below without
        // asking, so its unsaved list edits are dropped.
        Deckungsdatei d(LiesZeilen(DeckungPfad()));
        d.Umbenennen(namen);
        SchreibeDateiSicher(DeckungPfad(), VerbindeZeilen(d.Zeilen()));
    }
    BenenneDateienUm(namen);
    Dlg().Meldung(Meldungstext(289, "The descriptions delivered with Kestrum were restored. They take effect when "
                                    "Kestrum is started again."),
                  MeldungsArt::Bestaetigung, Knoepfe::Ok);
    Schliesse();
}

void TBeschreibungen::PageControl1Change() {
    // Reset is hidden on the coverage tab (index 3), since it restores only the description file.
    Button1->setVisible(PageControl1->currentIndex() != 3);
}

void TBeschreibungen::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Each activation may deliver a food picked in the search dialog opened by Add.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { FormActivate(); });
}

}  // namespace kestrum
