/*
 * The recipe window: a list of recipe foods, an ingredient grid, notes, a yield field, a factor
 * grid and cooking-scheme buttons. Choosing an item loads its recipe through LadeRezeptentwurf.
 * faktoren_ keeps every nutrient's factor, indexed by nutrient number, while the grid shows only
 * the selected nutrients in naehrstoffe_. Inhalt reads the widgets back into an OffenesRezept,
 * which BitBtn1Click checks, asks about and saves. geladen_ is the loaded list index, or -1 when
 * none is loaded. The Save button's enabled state is the "changed" flag. Food and portion choices
 * made in other windows return through globals that FormActivate checks against the recipe and row
 * they were meant for.
 */
#include "fooddb/Rezepte.h"

#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Lesebericht.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Main.h"
#include "plan/PlanModell.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "plan/Suche.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

namespace {

FensterRegistrierung<TRezepte> registrierung(befehle::Rezepte);

// The same code-prefix test Rezeptliste uses; an empty code is never a recipe.
bool IstRezeptOderGericht(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

// The selection without numbers beyond the table's nutrients, which would have no factor.
std::vector<int> Auswahl() {
    std::vector<int> v = AktuelleAuswahl();
    std::erase_if(v, [](int k) { return k > MaxNaehrstoffe; });
    return v;
}

// Nutrient numbers 1..MaxNaehrstoffe in order, so entry i of a result built from it belongs to
// nutrient i+1. LadeRezept and NEClick rely on that mapping.
std::vector<int> AlleNaehrstoffe() {
    std::vector<int> v;
    for (int k = 1; k <= MaxNaehrstoffe; ++k) v.push_back(k);
    return v;
}

// A shown window follows the food table and the settings while it is open.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] { GezeigtesFensterFolgt(&TRezepte::NimmTabelleAuf); });
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert,
                                      [] { GezeigtesFensterFolgt(&TRezepte::NimmEinstellungenAuf); });

}  // namespace

TRezepte::TRezepte() : Fenster("TRezepte", QSize(1180, 760)) {
    setWindowTitle(Beschriftung(245, "Read and change recipes"));

    auto knopf = [this](QWidget* eltern, const char* name, const QString& text) {
        auto* b = new QPushButton(text, eltern);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    auto beschriftung = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };

    Label1 = beschriftung("Label1", Beschriftung(667,
                                                 "Choose a recipe in the list. Add its ingredients, type their "
                                                 "amounts in grams, set the weight yield and the retention factors "
                                                 "(or click a cooking scheme) and save: the recipe's values per 100 "
                                                 "g are computed from them."));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");

    rz = new StringGrid(this);
    rz->setObjectName("rz");
    // Grid columns: 0 is the row number, 1 the code, 2 the name, 3 the amount, 4 the portion and 5
    // the energy, as SetzeZeile writes them. Row 0 is the header.
    rz->SetColCount(6);
    rz->SetRowCount(RezeptRasterZeilen + 1);
    rz->SetFixedCols(1);
    rz->SetFixedRows(1);
    rz->SetEditierbar(true);
    // Only the amount and portion are typed; the code, name and energy come from the food table.
    for (int c : {1, 2, 5}) rz->SetColumnReadOnly(c, true);
    // The name takes the room left; the code column is never shown.
    // (The header's section 1 is grid column 2: grid column 0 is the row header.)
    rz->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    rz->SetColHidden(1, true);

    Label5 = beschriftung("Label5", QString());
    // Shown only by ZeigeUnbekannte, and only while some ingredient is missing from the food
    // table.
    Label5->setStyleSheet("color: #b00000;");
    Label5->hide();

    Label3 = beschriftung("Label3", Beschriftung(668, "Notes"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");

    Label2 = beschriftung("Label2", Beschriftung(483, "Weight yield and nutrient retention in preparing the recipe"));
    Label4 = beschriftung("Label4", Beschriftung(484, "Weight yield"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(90);

    // The factor grid: column 0 holds the nutrient's short name and column 1 its retention factor.
    // Its rows are set by BaueFaktorraster.
    Ausbeute = new StringGrid(this);
    Ausbeute->setObjectName("Ausbeute");
    Ausbeute->SetColCount(2);
    Ausbeute->SetFixedCols(1);
    Ausbeute->SetFixedRows(1);
    Ausbeute->SetEditierbar(true);
    Ausbeute->SetColWidth(0, 140);
    Ausbeute->SetColWidth(1, 80);

    GroupBox3 = new QGroupBox(Beschriftung(485, " Cooking schemes "), this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox4 = new QGroupBox(Beschriftung(486, " With cooking liquid "), GroupBox3);
    GroupBox4->setObjectName("GroupBox4");
    GroupBox5 = new QGroupBox(Beschriftung(487, " Without cooking liquid "), GroupBox3);
    GroupBox5->setObjectName("GroupBox5");
    GroupBox6 = new QGroupBox(Beschriftung(488, " Breaded, cooked in "), GroupBox3);
    GroupBox6->setObjectName("GroupBox6");
    struct Schema {
        int text;
        const char* vorgabe;
    };
    // Entry 0 is a placeholder, so schemata[k] belongs to button NE[k]. The texts repeat because
    // the same method appears in several groups.
    const Schema schemata[Garschemata + 1] = {
        {0, ""},
        {489, "Boiling"}, {490, "Steaming"}, {491, "Stewing"}, {492, "Pan-frying"}, {493, "Oven roasting"},
        {494, "Deep-frying"},
        {489, "Boiling"}, {490, "Steaming"}, {491, "Stewing"}, {492, "Pan-frying"}, {493, "Oven roasting"},
        {495, "Pan"}, {496, "Oven"}, {494, "Deep-frying"},
        {497, "Baking in the oven"},
    };
    NE[0] = nullptr;
    for (int k = 1; k <= Garschemata; ++k) {
        // The ranges match the knopfgitter calls below. Scheme 15 sits directly in GroupBox3,
        // under the three inner boxes.
        QWidget* eltern = k <= 6    ? GroupBox4
                          : k <= 11 ? GroupBox5
                          : k <= 14 ? GroupBox6
                                    : static_cast<QWidget*>(GroupBox3);
        char name[8];
        // Gives NE01 to NE15; 8 bytes hold "NE", two digits and the terminator.
        std::snprintf(name, sizeof name, "NE%02d", k);
        NE[k] = knopf(eltern, name, Beschriftung(schemata[k].text, schemata[k].vorgabe));
    }
    auto knopfgitter = [this](QGroupBox* box, int von, int bis) {
        auto* g = new QGridLayout(box);
        // Three buttons per row; for example, k=10 in the range 7..11 is at row 1, column 0.
        for (int k = von; k <= bis; ++k) g->addWidget(NE[k], (k - von) / 3, (k - von) % 3);
    };
    knopfgitter(GroupBox4, 1, 6);
    knopfgitter(GroupBox5, 7, 11);
    knopfgitter(GroupBox6, 12, 14);
    auto* schemata3 = new QVBoxLayout(GroupBox3);
    schemata3->addWidget(GroupBox4);
    schemata3->addWidget(GroupBox5);
    schemata3->addWidget(GroupBox6);
    schemata3->addWidget(NE[15]);

    GroupBox1 = new QGroupBox(Beschriftung(109, "Recipe"), this);
    GroupBox1->setObjectName("GroupBox1");
    Button3 = knopf(GroupBox1, "Button3", Beschriftung(619, "&Search"));
    Button4 = knopf(GroupBox1, "Button4", Beschriftung(540, "Recompute &all"));
    Button2 = knopf(GroupBox1, "Button2", Beschriftung(422, "&Print"));
    Button1 = knopf(GroupBox1, "Button1", Beschriftung(670, "Take into &plan"));
    auto* rezeptKnoepfe = new QHBoxLayout(GroupBox1);
    for (QPushButton* b : {Button3, Button4, Button2, Button1}) rezeptKnoepfe->addWidget(b);

    GroupBox2 = new QGroupBox(Beschriftung(37, "Food"), this);
    GroupBox2->setObjectName("GroupBox2");
    Button5 = knopf(GroupBox2, "Button5", Beschriftung(584, "&Add"));
    Button6 = knopf(GroupBox2, "Button6", Beschriftung(449, "&Delete"));
    Button7 = knopf(GroupBox2, "Button7", Beschriftung(557, "Portion"));
    auto* zutatKnoepfe = new QHBoxLayout(GroupBox2);
    for (QPushButton* b : {Button5, Button6, Button7}) zutatKnoepfe->addWidget(b);

    BitBtn1 = knopf(this, "BitBtn1", Beschriftung(589, "&Save"));
    BitBtn2 = knopf(this, "BitBtn2", Beschriftung(0, "Close"));
    BitBtn3 = knopf(this, "BitBtn3", Beschriftung(0, "Help"));

    // Layout: list | ingredients and notes | yield, factors and schemes; commands below.
    auto* links = new QVBoxLayout;
    links->addWidget(ListBox1, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(rz, 3);
    mitte->addWidget(Label5);
    mitte->addWidget(GroupBox2);
    mitte->addWidget(Label3);
    mitte->addWidget(Memo1, 1);
    auto* ausbeuteZeile = new QHBoxLayout;
    ausbeuteZeile->addWidget(Label4);
    ausbeuteZeile->addWidget(Edit1);
    ausbeuteZeile->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label2);
    rechts->addLayout(ausbeuteZeile);
    rechts->addWidget(Ausbeute, 1);
    rechts->addWidget(GroupBox3);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 4);
    spalten->addLayout(mitte, 5);
    spalten->addLayout(rechts, 4);
    auto* unten = new QHBoxLayout;
    unten->addWidget(GroupBox1);
    unten->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) unten->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Label1);
    aussen->addLayout(spalten, 1);
    aussen->addLayout(unten);

    // WaehleListenzeile and FuelleListe block this signal, so only a user's choice reaches
    // ListBox1Click.
    Verbinde(ListBox1, &QListWidget::currentRowChanged, this, [this](int zeile) { ListBox1Click(zeile); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    // Closing goes through closeEvent, which asks about unsaved changes.
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { close(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("rezepte.html"); });
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    Verbinde(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
    Verbinde(Button6, &QPushButton::clicked, this, [this](bool) { Button6Click(); });
    Verbinde(Button7, &QPushButton::clicked, this, [this](bool) { Button7Click(); });
    for (int k = 1; k <= Garschemata; ++k)
        Verbinde(NE[k], &QPushButton::clicked, this, [this, k](bool) { NEClick(k); });
    // textEdited fires only for typing, so Edit1->setText while loading does not mark a change.
    // Memo1 has no such signal, so program changes to it block its signals instead.
    Verbinde(Edit1, &QLineEdit::textEdited, this, [this](const QString&) { SetzeGeaendert(true); });
    Verbinde(Memo1, &QPlainTextEdit::textChanged, this, [this] { SetzeGeaendert(true); });
    // When the amount editor opens, the row's current amount and portion are recorded. The
    // OnSetEditText handler then asks portionZurMenge_ for column 4's text that goes with the
    // newly typed amount.
    rz->OnGetEditor = [this](int c, int r, GridEditor&) {
        if (c == 3) portionZurMenge_.Merke(r, rz->Cell(3, r), rz->Cell(4, r));
    };
    // Any edit marks the recipe changed. An amount edit also refreshes that row's portion and
    // energy.
    rz->OnSetEditText = [this](int c, int r, const std::string& text) {
        SetzeGeaendert(true);
        if (c != 3) return;
        rz->SetCell(4, r, portionZurMenge_.Portion(r, text));
        rz->SetCell(5, r, EnergieText(rz->Cell(1, r), text));
    };
    Ausbeute->OnSetEditText = [this](int, int, const std::string&) { SetzeGeaendert(true); };

    // Fills the list and shows the first recipe; BeimOeffnen repeats this each time the window
    // opens.
    FormCreate();
}

void TRezepte::BeimOeffnen() { FormCreate(); }

// The list rows match liste_ one to one, and geladen_ indexes both. Signals are blocked, so
// clearing the list does not trigger a load.
void TRezepte::FuelleListe() {
    QSignalBlocker b(ListBox1);
    liste_ = Rezeptliste();
    ListBox1->clear();
    for (const Rezepteintrag& e : liste_) ListBox1->addItem(VonCp1252(e.Text()));
}

// The rows follow the current selection. EndEdit comes first, so an open editor does not write
// into the reshaped grid. A caller that must keep grid edits calls UebernimmFaktorraster
// beforehand.
void TRezepte::BaueFaktorraster() {
    naehrstoffe_ = Auswahl();
    Ausbeute->EndEdit();
    Ausbeute->SetRowCount(static_cast<int>(naehrstoffe_.size()) + 1);
    Ausbeute->SetCellText(0, 0, Beschriftung(165, "Nutrient"));
    Ausbeute->SetCellText(1, 0, Beschriftung(335, "Retention"));
    for (size_t i = 0; i < naehrstoffe_.size(); ++i)
        Ausbeute->SetCell(0, static_cast<int>(i) + 1, NaehrstoffTabelle[naehrstoffe_[i]].kurzname);
    ZeigeFaktoren();
}

// Row i+1 shows faktoren_[naehrstoffe_[i]]. faktoren_ is indexed by nutrient number, and this code
// never reads index 0.
void TRezepte::ZeigeFaktoren() {
    for (size_t i = 0; i < naehrstoffe_.size(); ++i)
        Ausbeute->SetCell(1, static_cast<int>(i) + 1, faktoren_[static_cast<size_t>(naehrstoffe_[i])]);
}

// Writes edited grid cells back into faktoren_ and marks them in faktorGesetzt_. This lets Inhalt
// save them even after the selection no longer shows that nutrient. An unchanged cell leaves its
// flag as it was.
void TRezepte::UebernimmFaktorraster() {
    Ausbeute->EndEdit();
    std::vector<bool> gesehen(MaxNaehrstoffe + 1, false);
    for (size_t i = 0; i < naehrstoffe_.size(); ++i) {
        const auto k = static_cast<size_t>(naehrstoffe_[i]);
        // A nutrient shown twice takes its first row, as the save does.
        if (gesehen[k]) continue;
        gesehen[k] = true;
        const std::string text = Ausbeute->Cell(1, static_cast<int>(i) + 1);
        if (text == faktoren_[k]) continue;
        faktoren_[k] = text;
        faktorGesetzt_[k] = true;
    }
}

// The code column gets width 0 and is hidden. The portion column is hidden when the portionsSpalte
// setting is 0. The energy header shows nutrient 1's unit without trailing blanks.
void TRezepte::SetzeRasterspalten() {
    rz->SetColWidth(0, 28);
    rz->SetColWidth(1, 0);
    rz->SetColWidth(2, 230);
    rz->SetColWidth(3, 60);
    rz->SetColWidth(4, Einstellungen.portionsSpalte != 0 ? 90 : 0);
    rz->SetColHidden(4, Einstellungen.portionsSpalte == 0);
    rz->SetColWidth(5, 60);
    rz->SetCellText(2, 0, Beschriftung(37, "Food"));
    rz->SetCellText(3, 0, Beschriftung(38, "Amount"));
    rz->SetCellText(4, 0, Beschriftung(432, "Portion"));
    rz->SetCell(5, 0, OhneEndLeer(NaehrstoffTabelle[1].einheit));
}

// Clears any pending food choice and the search state, then replaces whatever the window held with
// the first recipe.
void TRezepte::FormCreate() {
    FuelleListe();
    BaueFaktorraster();
    SetzeRasterspalten();

    GewaehltesLebensmittel = 0;
    suchtext_.clear();
    sucheVonVorn_ = false;
    ZeigeErstesRezept();
}

// geladen_ is -1 while the view is cleared, so SetzeGeaendert keeps Save disabled. With an empty
// list, the editing controls stay disabled and the title names no recipe.
void TRezepte::ZeigeErstesRezept() {
    geladen_ = -1;
    LeereAnsicht();
    SetzeGeaendert(false);
    BefehleFreigeben(!liste_.empty());
    if (liste_.empty()) {
        SetzeTitel();
        return;
    }
    WaehleListenzeile(0);
    LadeRezept(0);
}

// The list, Recompute all, Save, Close and Help are not in this list, so they stay usable without
// a recipe.
void TRezepte::BefehleFreigeben(bool ja) {
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, GroupBox2, GroupBox3, Edit1, Memo1, rz,
                                                      Ausbeute})
        w->setEnabled(ja);
}

void TRezepte::WaehleListenzeile(int zeile) {
    QSignalBlocker b(ListBox1);
    ListBox1->setCurrentRow(zeile);
}

// Usually RezeptRasterZeilen; more when LadeRezept enlarged the grid for a long recipe.
int TRezepte::Zeilen() const { return rz->RowCount() - 1; }

int TRezepte::LetzteZutat() const {
    // A line without a code but with a name (a damaged file) is an ingredient the save must keep.
    for (int r = Zeilen(); r >= 1; --r)
        if (!rz->Cell(1, r).empty() || !rz->Cell(2, r).empty()) return r;
    return 0;
}

// Recomputes column 5 for each row up to the last ingredient.
void TRezepte::ZeigeEnergien() {
    for (int r = 1; r <= LetzteZutat(); ++r) rz->SetCell(5, r, EnergieText(rz->Cell(1, r), rz->Cell(3, r)));
    ZeigeUnbekannte();
}

// Builds a throwaway recipe from code, amount and name only to ask UnbekannteZutaten; the portion
// does not matter for that question.
void TRezepte::ZeigeUnbekannte() {
    OffenesRezept r;
    for (int z = 1; z <= LetzteZutat(); ++z) r.zutaten.push_back({rz->Cell(1, z), rz->Cell(3, z), {}, rz->Cell(2, z)});
    const std::vector<std::string> unbekannt = UnbekannteZutaten(r);
    if (unbekannt.empty()) {
        Label5->clear();
        Label5->hide();
        return;
    }
    Label5->setText(VonCp1252(Meldungstext(887, "Not in the food table (the line is kept, but the recipe's values "
                                                "cannot be computed until the food is back or the line is deleted):") +
                              " " + ZutatenListe(unbekannt)));
    Label5->show();
}

// The changed state exists only as Save's enabled state. With no recipe loaded,
// SetzeGeaendert(true) still leaves it false.
bool TRezepte::Geaendert() const { return BitBtn1->isEnabled(); }
void TRezepte::SetzeGeaendert(bool ja) { BitBtn1->setEnabled(ja && geladen_ >= 0); }

// Empty when no recipe is loaded or the index is outside the list.
std::string TRezepte::GeladenerCode() const {
    return geladen_ >= 0 && geladen_ < static_cast<int>(liste_.size()) ? liste_[static_cast<size_t>(geladen_)].code
                                                                       : std::string();
}

void TRezepte::SetzeTitel() {
    QString t = Beschriftung(245, "Read and change recipes");
    if (geladen_ >= 0) t += ": " + VonCp1252(liste_[static_cast<size_t>(geladen_)].Text());
    setWindowTitle(t);
}

// Writes columns 1 to 5; the row number in column 0 is left alone.
void TRezepte::SetzeZeile(int r, const Zutatenzeile& z) {
    rz->SetCell(1, r, z.code);
    rz->SetCell(2, r, z.name);
    rz->SetCell(3, r, z.menge);
    rz->SetCell(4, r, z.portion);
    rz->SetCell(5, r, z.energie);
}

Zutatenzeile TRezepte::Zeile(int r) const {
    return {rz->Cell(1, r), rz->Cell(2, r), rz->Cell(3, r), rz->Cell(4, r), rz->Cell(5, r)};
}

// Shrinks the grid back to RezeptRasterZeilen rows, renumbers and blanks them, and clears the
// notes with signals blocked. It resets the yield to "1" and every factor to "1" and unset. It
// changes neither geladen_ nor the Save state.
void TRezepte::LeereAnsicht() {
    rz->EndEdit();
    rz->SetRowCount(RezeptRasterZeilen + 1);
    for (int r = 1; r <= Zeilen(); ++r) {
        rz->SetCell(0, r, std::to_string(r));
        SetzeZeile(r, {});
    }
    {
        QSignalBlocker b(Memo1);
        Memo1->clear();
    }
    Edit1->setText("1");
    Ausbeute->EndEdit();
    std::fill(faktoren_.begin(), faktoren_.end(), std::string("1"));
    std::fill(faktorGesetzt_.begin(), faktorGesetzt_.end(), false);
    ZeigeFaktoren();
    ZeigeUnbekannte();
}

// Both files are read again for every recipe. A missing recipe file acts as an empty one, so the
// recipe shows no rows.
void TRezepte::LadeRezept(int index) {
    const Rezepteintrag& e = liste_.at(static_cast<size_t>(index));
    const RecipeFile rezepte = DateiExistiert(Programmordner + Rezeptdateiname) ? LadeRezeptdatei() : RecipeFile{};
    // Every nutrient's factor, for those the selection shows later.
    const AusbeuteDatei ausbeute = AusbeuteDatei::Lade();
    const Rezeptentwurf entwurf = LadeRezeptentwurf(rezepte, ausbeute, e.code, AlleNaehrstoffe());
    // What the files hold for this recipe that the window cannot show as it stands.
    Lesebericht bericht;
    const std::optional<size_t> kopf = rezepte.FindeRezept(e.code);
    if (kopf) PruefeRezeptblock(rezepte, *kopf, bericht);
    // When GewichtWeicht holds for the stored block, saving later asks first; kopfGewicht_ keeps
    // the block's weight for that question.
    nurMitFrage_ = kopf && GewichtWeicht(rezepte, *kopf);
    kopfGewicht_ = kopf ? rezepte.Block(*kopf).Gewicht() : 0;
    // This recipe's yield-file findings, kept for DarfWenigerSchreiben when saving.
    ausbeuteBericht_.Leeren();
    ausbeute.Pruefe(e.code, ausbeuteBericht_);
    bericht.Uebernimm(ausbeuteBericht_);
    // What is wrong elsewhere in the files is said once, not at every recipe chosen.
    Lesebericht dateien;
    ausbeute.PruefeDatei(dateien, e.code);
    if (DateiExistiert(Programmordner + Rezeptdateiname))
        PruefeRezeptdateiEnde(LiesDateiText(Programmordner + Rezeptdateiname), dateien);
    // The whole-file findings are added only when their text differs from the last ones reported.
    if (dateien.Text() != dateienGemeldet_) {
        dateienGemeldet_ = dateien.Text();
        bericht.Uebernimm(dateien);
    }

    geladen_ = index;
    LeereAnsicht();
    // A recipe longer than the grid gets the rows it needs, so saving it loses no ingredient.
    const int n = static_cast<int>(entwurf.zeilen.size());
    // A recipe with n rows (n ≥ RezeptRasterZeilen) gets n+1 data rows, one left empty; for
    // example, 120 ingredients make 122 grid rows, and rows 101 to 121 get numbers.
    if (n >= RezeptRasterZeilen) {
        rz->SetRowCount(n + 2);
        for (int r = RezeptRasterZeilen + 1; r <= Zeilen(); ++r) rz->SetCell(0, r, std::to_string(r));
    }
    for (int r = 1; r <= n; ++r) SetzeZeile(r, entwurf.zeilen[static_cast<size_t>(r - 1)]);
    {
        QStringList zeilen;
        for (const std::string& z : entwurf.notizen) zeilen << VonCp1252(z);
        QSignalBlocker b(Memo1);
        Memo1->setPlainText(zeilen.join('\n'));
    }
    Edit1->setText(VonCp1252(entwurf.ausbeute));
    // entwurf.faktoren[i] belongs to nutrient i+1, because AlleNaehrstoffe was passed.
    for (size_t i = 0; i < entwurf.faktoren.size(); ++i) faktoren_[i + 1] = entwurf.faktoren[i];
    ZeigeFaktoren();
    ZeigeUnbekannte();
    rz->SetCurrent(3, 1);
    SetzeTitel();
    // Comes after every widget is filled, so the load itself does not count as a change.
    SetzeGeaendert(false);
    ZeigeLesebericht(bericht);
}

// Returns true when the caller may go on: nothing changed, the save worked, or the user declined
// (the edits are then dropped). Returns false only when a save was tried and failed.
bool TRezepte::FrageSpeichern() {
    if (!Geaendert()) return true;
    if (FrageJaNein(Meldungstext(50, "The changes have not been saved yet. Do you want to save them?")))
        return BitBtn1Click();
    SetzeGeaendert(false);
    return true;
}

// Out-of-range rows and the already loaded row are ignored.
void TRezepte::ListBox1Click(int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(liste_.size()) || zeile == geladen_) return;
    // Until the question is answered and the recipe read, the list shows the recipe in the window.
    WaehleListenzeile(geladen_);
    // A failed save leaves the list on the recipe still in the window.
    if (!FrageSpeichern()) return;
    LadeRezept(zeile);
    WaehleListenzeile(zeile);
}

// One entry per memo line, with a trailing '\r' removed. An empty memo gives a single empty entry.
std::vector<std::string> TRezepte::Notizen() const {
    std::vector<std::string> v;
    const QStringList zeilen = Memo1->toPlainText().split('\n');
    for (const QString& z : zeilen) {
        std::string s = ZuCp1252(z);
        if (!s.empty() && s.back() == '\r') s.pop_back();
        v.push_back(s);
    }
    return v;
}

// Ingredients are rows 1 to LetzteZutat, empty rows between them included, with fields in the
// order code, amount, portion, name. A nutrient shown twice adds a factor for each of its rows.
OffenesRezept TRezepte::Inhalt() const {
    OffenesRezept r;
    r.code = GeladenerCode();
    const int letzte = LetzteZutat();
    for (int z = 1; z <= letzte; ++z)
        r.zutaten.push_back({rz->Cell(1, z), rz->Cell(3, z), rz->Cell(4, z), rz->Cell(2, z)});
    r.notizen = Notizen();
    r.ausbeute = ZuCp1252(Edit1->text());
    std::vector<bool> gezeigt(MaxNaehrstoffe + 1, false);
    for (size_t i = 0; i < naehrstoffe_.size(); ++i) {
        r.faktoren.emplace_back(naehrstoffe_[i], Ausbeute->Cell(1, static_cast<int>(i) + 1));
        gezeigt[static_cast<size_t>(naehrstoffe_[i])] = true;
    }
    // Factors set here for nutrients the grid does not show (a cooking scheme's column).
    for (int k = 1; k <= MaxNaehrstoffe; ++k)
        if (faktorGesetzt_[static_cast<size_t>(k)] && !gezeigt[static_cast<size_t>(k)])
            r.faktoren.emplace_back(k, faktoren_[static_cast<size_t>(k)]);
    return r;
}

// Returns whether the recipe was saved. Pending grid edits are committed before Inhalt reads the
// widgets. The questions below are asked only when PruefeOffenesRezept finds nothing, so a recipe
// it rejects reaches SpeichereOffenesRezept, whose message gives the reason. That call also fills
// gesamt for the weight question.
bool TRezepte::BitBtn1Click() {
    if (geladen_ < 0) return false;
    rz->EndEdit();
    UebernimmFaktorraster();
    const OffenesRezept inhalt = Inhalt();
    double gesamt = 0;
    if (nurMitFrage_ && PruefeOffenesRezept(inhalt, gesamt).empty() &&
        !FrageJaNein(Ersetze(Meldungstext(360, "The lines of this recipe weigh %1 g, but the recipe file gave it %2 g "
                                               "when it was opened: a line may be missing, doubled or changed. Save "
                                               "it and compute the dish's values from the lines shown?"),
                             {RezeptGewichtText(gesamt), RezeptGewichtText(kopfGewicht_)})))
        return false;
    // A yield no cooking gives is most likely a typing slip; it multiplies every value.
    if (const float y = StrToZahlLeer0(inhalt.ausbeute);
        PruefeOffenesRezept(inhalt, gesamt).empty() && y > 0 && (y < MinAusbeute || y > MaxAusbeute) &&
        !FrageJaNein(Ersetze(Meldungstext(368, "A weight yield of %1 is outside what cooking gives (%2 to %3): the "
                                               "dish's values per 100 g are divided by it. Save it all the same?"),
                             {OhneEndLeer(OhneAnfLeer(inhalt.ausbeute)), RezeptGewichtText(MinAusbeute), RezeptGewichtText(MaxAusbeute)})))
        return false;
    // May stop the save depending on what LadeRezept found in the yield file for this recipe.
    if (!DarfWenigerSchreiben(ausbeuteBericht_, Ausbeutedateiname)) return false;
    // Asked only of a recipe that could be saved otherwise; the refusals say their own reason.
    const std::vector<std::string> unbekannt = UnbekannteZutaten(inhalt);
    // With unknown ingredients, the lines are saved but the recipe's values are left unchanged.
    const bool ohneWerte = !unbekannt.empty() && PruefeOffenesRezept(inhalt, gesamt).empty();
    if (ohneWerte &&
        !FrageJaNein(Ersetze(Meldungstext(948, "These ingredients are not in the food table: %1. The recipe's values "
                                               "cannot be computed without them. Save the recipe with all its lines "
                                               "and leave its values per 100 g as they are?"),
                             {ZutatenListe(unbekannt)})))
        return false;
    const Rezeptspeicherung s = SpeichereOffenesRezept(inhalt, ohneWerte);
    if (!s.meldung.empty()) ZeigeMeldung(s.meldung);
    if (s.gespeichert) {
        SetzeGeaendert(false);
        // The file now holds what the window showed.
        nurMitFrage_ = false;
        // Cleared so the next save of this recipe is not held back by findings from before this
        // save.
        ausbeuteBericht_.Leeren();
    }
    return s.gespeichert;
}

// Needs the changes saved (or dropped) and the recipe present in the recipe file. RezeptZumLaden
// and Uebergabetext2 pass it on. schliessen_ lets closeEvent skip its question, and
// Main->FormActivate then takes the recipe.
void TRezepte::Button1Click() {
    if (geladen_ < 0 || !FrageSpeichern()) return;
    const std::string code = GeladenerCode();
    const RecipeFile rezepte = DateiExistiert(Programmordner + Rezeptdateiname) ? LadeRezeptdatei() : RecipeFile{};
    if (!rezepte.FindeRezept(code)) {
        ZeigeMeldung(Meldungstext(1173, "This recipe has no ingredients in the recipe file yet. Add and save its "
                                        "ingredients first."));
        return;
    }
    // The recipe in the window, whatever the list shows.
    RezeptZumLaden = code;
    Uebergabetext2 = liste_[static_cast<size_t>(geladen_)].name;
    schliessen_ = true;
    close();
    if (Main) Main->FormActivate();
}

// Prints the grid as it stands, rows up to the last ingredient, with the current notes; the
// document goes through the global Dokument to ZeigeRtf.
void TRezepte::Button2Click() {
    if (geladen_ < 0) return;
    rz->EndEdit();
    std::vector<Zutatenzeile> zeilen;
    for (int r = 1; r <= LetzteZutat(); ++r) zeilen.push_back(Zeile(r));
    Dokument = RezeptRtf(liste_[static_cast<size_t>(geladen_)].name, zeilen, Notizen());
    ZeigeRtf();
}

// The search is case-insensitive and starts after the loaded recipe. For example, with index 3
// loaded it starts at 4; after a failed search the next one starts at 0. A match on the loaded
// recipe itself changes nothing, because ListBox1Click ignores it.
void TRezepte::Button3Click() {
    std::optional<std::string> text =
        Dlg().Eingabe(Meldungstext(130, "Search"), Meldungstext(131, "Text to search for:"), suchtext_);
    if (!text) return;
    suchtext_ = *text;
    const QString gesucht = VonCp1252(suchtext_).toUpper();
    int gefunden = -1;
    {
        Sanduhr sanduhr;
        // With no recipe loaded, max(-1,-1)+1 starts the search at 0.
        const int von = sucheVonVorn_ ? 0 : std::max(geladen_, -1) + 1;
        for (int i = von; i < static_cast<int>(liste_.size()); ++i)
            if (VonCp1252(liste_[static_cast<size_t>(i)].Text()).toUpper().contains(gesucht)) {
                gefunden = i;
                break;
            }
    }
    if (gefunden < 0) {
        ZeigeMeldung(Meldungstext(44, "No food was found for this text. Try a shorter word or another name."));
        sucheVonVorn_ = true;
        return;
    }
    sucheVonVorn_ = false;
    ListBox1Click(gefunden);
}

void TRezepte::Button4Click() {
    if (!FrageJaNein(Meldungstext(
            110,
            "Recompute the values of every recipe food from the recipe file? Each recipe's values per 100 g in the "
            "food table are replaced by those of its ingredients, weight yield and retention factors.")))
        return;
    Neuberechnung e;
    {
        Sanduhr sanduhr;
        const QString titel = Beschriftung(245, "Read and change recipes");
        // Progress goes to the title bar. processEvents leaves out user input, so the window
        // repaints without accepting clicks during the run.
        e = BerechneAlleRezepte(naehrstoffe_, [this, &titel](int n, int von) {
            setWindowTitle(titel + QStringLiteral(": %1 / %2").arg(n).arg(von));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        SetzeTitel();
    }
    // An ingredient may itself be a recipe food.
    ZeigeEnergien();
    // Only a non-empty check report produces this message.
    if (!e.pruefung.bericht.empty())
        Dlg().Meldung(Meldungstext(318, "The check of the recipe file found problems. They are listed in the file "
                                        "rezfehler.txt in the program folder."),
                      MeldungsArt::Bestaetigung, Knoepfe::Ok);
}

// Records which recipe the food is for, so FormActivate can refuse it if another recipe was opened
// meanwhile.
void TRezepte::Button5Click() {
    zutatFuer_ = GeladenerCode();
    FrageNachLebensmittel(this, Meldungstext(300, "Add a food"),
                          Meldungstext(301, "Name, beginning of the name or code of the food:"), [this] { FormActivate(); });
}

// Moves every row below the current one up by one and blanks the last row; the numbers in column 0
// stay.
void TRezepte::Button6Click() {
    rz->EndEdit();
    const int r = rz->Row();
    if (r < 1 || r > Zeilen()) return;
    for (int z = r; z < Zeilen(); ++z) SetzeZeile(z, Zeile(z + 1));
    SetzeZeile(Zeilen(), {});
    ZeigeUnbekannte();
    SetzeGeaendert(true);
}

void TRezepte::Button7Click() {
    const int r = rz->Row();
    const int i = SucheCode(rz->Cell(1, r));
    // Only a row whose code is found in the food table can open the portion window.
    if (r < 1 || rz->Cell(1, r).empty() || !CodeGefunden(i)) return;
    LebensmittelPuffer = LebensmittelTabelle[i];
    GewaehlteMenge = 0;
    PortionsModus = 'd';
    portionsZeile_ = r;
    // The recipe code, a tab and the food code; FormActivate compares it to place the chosen
    // portion only in the same recipe's row for the same food.
    portionsZiel_ = PortionsZiel(r);
    ZeigePortionen(this, [this] { Bewacht([this] { FormActivate(); }); });
}

std::string TRezepte::PortionsZiel(int r) const { return GeladenerCode() + '\t' + rz->Cell(1, r); }

// Marks a change even when the table is missing. Grid edits are committed first, so nutrients
// without a line in the table keep them.
void TRezepte::NEClick(int schema) {
    SetzeGeaendert(true);
    std::optional<Erhaltungstabelle> t = Erhaltungstabelle::Lade();
    if (!t) {
        ZeigeMeldung(Meldungstext(1169, "The retention table Naehrstoff_Erhaltung.dat is not in the program folder, so "
                                        "no cooking scheme can be applied."));
        return;
    }
    UebernimmFaktorraster();
    // The scheme's whole column: the yield file holds every nutrient, the grid shows some.
    std::string ausbeute;
    // Leaves out index 0, so faktoren[k-1] holds nutrient k, matching AlleNaehrstoffe.
    std::vector<std::string> faktoren(faktoren_.begin() + 1, faktoren_.end());
    WendeGarschemaAn(*t, schema, AlleNaehrstoffe(), ausbeute, faktoren);
    Edit1->setText(VonCp1252(ausbeute));
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        const auto i = static_cast<size_t>(k);
        if (!t->Faktor(k, schema)) continue;  // no line for the nutrient: left as it was
        faktoren_[i] = faktoren[i - 1];
        faktorGesetzt_[i] = true;
    }
    ZeigeFaktoren();
}

// Keeps the grid's contents and the changed state; only the list, index, selection, title and
// energies are refreshed.
void TRezepte::NimmTabelleAuf() {
    const std::string code = GeladenerCode();
    const bool geaendert = Geaendert();
    // Rebuilt only when it changed: a save of this window's own recipe announces the table too,
    // while the list may be in the middle of a selection change.
    const std::vector<Rezepteintrag> neu = Rezeptliste();
    // The list is compared by displayed text, so a renamed recipe food also rebuilds it.
    const bool gleich = std::equal(neu.begin(), neu.end(), liste_.begin(), liste_.end(),
                                   [](const Rezepteintrag& a, const Rezepteintrag& b) { return a.Text() == b.Text(); });
    if (!gleich) FuelleListe();
    int index = -1;
    for (size_t i = 0; i < liste_.size(); ++i)
        if (liste_[i].code == code) index = static_cast<int>(i);
    // Unsaved edits are not kept here: ZeigeErstesRezept replaces the view.
    if (index < 0) {
        // The recipe food was deleted (its recipe can no longer be saved), or the first recipe
        // food came.
        ZeigeErstesRezept();
        return;
    }
    geladen_ = index;
    BefehleFreigeben(true);
    WaehleListenzeile(geladen_);
    SetzeTitel();
    // The ingredients' values may have changed, recipes among them.
    ZeigeEnergien();
    SetzeGeaendert(geaendert);
}

// Edits are stored before the grid is rebuilt for the new selection. Columns follow the portion
// setting, and energies follow the energy factor.
void TRezepte::NimmEinstellungenAuf() {
    UebernimmFaktorraster();
    BaueFaktorraster();
    SetzeRasterspalten();
    ZeigeEnergien();
}

// A food goes into the current row when that row is occupied, moving rows r to the last ingredient
// down by one. Otherwise it goes after the last ingredient. For example, with rows 1 to 4 filled
// and the cursor on row 2, rows 2 to 4 move to 3 to 5; with the cursor on empty row 7, the food
// lands in row 5.
void TRezepte::FuegeZutatEin(int lebensmittel) {
    const lebensmittel_typ& l = LebensmittelTabelle[lebensmittel];
    if (IstRezeptOderGericht(l.code)) {
        ZeigeMeldung(Meldungstext(
            101, "A recipe or dish cannot be part of a recipe or a meal here, and a recipe can weigh at most 99999 g "
                 "in all."));
        return;
    }
    rz->EndEdit();
    int r = std::clamp(rz->Row(), 1, Zeilen());
    const int letzte = LetzteZutat();
    if (!rz->Cell(1, r).empty() || !rz->Cell(2, r).empty()) {
        // An insert needs one free row below the last ingredient.
        if (letzte >= Zeilen()) {
            ZeigeMeldung(
                Meldungstext(1168, "The ingredient list is full. Delete an ingredient before you add another."));
            return;
        }
        for (int z = letzte; z >= r; --z) SetzeZeile(z + 1, Zeile(z));
        SetzeZeile(r, {});
    } else {
        r = letzte + 1;
        if (r > Zeilen()) {
            ZeigeMeldung(
                Meldungstext(1168, "The ingredient list is full. Delete an ingredient before you add another."));
            return;
        }
    }
    rz->SetCell(1, r, l.code);
    rz->SetCell(2, r, l.name);
    // The amount cell is empty here, and the energy follows from it.
    rz->SetCell(5, r, EnergieText(l.code, rz->Cell(3, r)));
    rz->SetCurrent(3, r);
    SetzeGeaendert(true);
    rz->setFocus();
}

// Each global is reset before use, so a later activation does not apply the same choice again.
void TRezepte::FormActivate() {
    if (GewaehltesLebensmittel != 0) {
        const int i = GewaehltesLebensmittel;
        GewaehltesLebensmittel = 0;
        // Another recipe opened meanwhile: the food was chosen for the one it was asked for.
        if (CodeGefunden(i) && geladen_ >= 0 && GeladenerCode() != zutatFuer_)
            ZeigeMeldung(TextOder(256, "The row this choice was made for has changed since the window was opened "
                                       "(it was moved, deleted or holds another food). Nothing was changed: open the "
                                       "window again from that row."));
        else if (CodeGefunden(i) && geladen_ >= 0)
            FuegeZutatEin(i);
    }
    if (GewaehlteMenge != 0) {
        const int r = portionsZeile_;
        const std::string menge = std::to_string(GewaehlteMenge);
        GewaehlteMenge = 0;
        // Deleted, moved or another recipe opened: one food's portion must not land in another's row.
        if (r < 1 || r > Zeilen() || rz->Cell(1, r).empty() || PortionsZiel(r) != portionsZiel_) {
            ZeigeMeldung(TextOder(256, "The row this choice was made for has changed since the window was opened "
                                       "(it was moved, deleted or holds another food). Nothing was changed: open the "
                                       "window again from that row."));
        } else {
            rz->SetCell(3, r, menge);
            rz->SetCell(4, r, Uebergabetext2);
            rz->SetCell(5, r, EnergieText(rz->Cell(1, r), menge));
            SetzeGeaendert(true);
        }
    }
}

// schliessen_, set by Button1Click, skips the question. With unsaved edits, the close is ignored
// unless FrageSpeichern allows it. A pending portion amount is cleared so it cannot land in a
// later recipe.
void TRezepte::closeEvent(QCloseEvent* e) {
    if (!schliessen_ && Geaendert()) {
        // The answer decides; a failed save keeps the window and its edits.
        e->ignore();
        bool weiter = false;
        Bewacht([&] { weiter = FrageSpeichern(); });
        if (!weiter) return;
    }
    schliessen_ = false;
    GewaehlteMenge = 0;
    Fenster::closeEvent(e);
}

}  // namespace kestrum
