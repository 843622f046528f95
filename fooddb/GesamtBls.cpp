/*
 * Two windows bring foods from a reference table into the food table. The chooser lists the
 * program folder's "*.fta" files, stores the chosen name in GewaehlteReferenztabelle and opens the
 * single import window, whose Oeffnen reads the table once and shows it through a cell source that
 * reads tabelle_ and marken_ on demand. A search builds a second grid over the hit rows with its
 * own mark copy suchMarken_; its m marks go back into marken_ when the user returns or imports.
 * Activation, and a food-table change while the window is shown, rebuild the marks through
 * FormActivate. OK hands the rows marked m to ImportiereMarkierte and takes the result over as the
 * food table.
 */
#include "fooddb/GesamtBls.h"

#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Zustand.h"
#include "fooddb/ReferenzWechsel.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/Locale.h"
#include "platform/StringGrid.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrum {

// Set by the chooser's OK just before the import window is filled, and emptied by the reset below.
std::string GewaehlteReferenztabelle;

namespace {

// Column c from 3 on shows nutrient c - 2, so column 3 shows nutrient 1 and the last column, 2 +
// MaxNaehrstoffe, shows nutrient MaxNaehrstoffe.
constexpr int Spalten = 3 + MaxNaehrstoffe;  // code, name, marks, nutrients 1..224
// This column shows a row's mark string rather than a nutrient; both cell sources take it from
// their marks vector instead of from Zelle.
constexpr int SpalteMarken = 2;

FensterRegistrierung<TFoodselform> registrierung(befehle::LebensmittelErgaenzen);
// On a reset the single import window is removed and the chosen table name is emptied.
ResetRegistrierung reset([] {
    Einzelfenster<TGesamtBls>::Entferne();
    GewaehlteReferenztabelle.clear();
});
// The n marks are the food table's codes: a shown window follows a change at once.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] { GezeigtesFensterFolgt(&TGesamtBls::FormActivate); });

// Buttons made here do not become the default button when they take focus, so a press of Enter is
// left to the grids' and the list's own handlers.
QPushButton* NeuerKnopf(QWidget* eltern, const char* name, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A row counts as chosen for import when its mark string holds an m anywhere.
bool HatM(const std::string& s) { return s.find('m') != std::string::npos; }

// Names for a message, separated by commas.
std::string Aufzaehlung(const std::vector<std::string>& namen) {
    // Example: {"a.fta", "b.fta"} gives "a.fta, b.fta"; an empty list gives an empty string.
    std::string liste;
    for (const std::string& n : namen) liste += (liste.empty() ? "" : ", ") + n;
    return liste;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The choice of the table

TFoodselform::TFoodselform() : Fenster("TFoodselform", QSize(420, 360)) {
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName("FileListBox1");
    BitBtn1 = NeuerKnopf(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = NeuerKnopf(this, "BitBtn2", Beschriftung(0, "Cancel"));
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    // A double click or Enter on a table takes it, as OK does.
    Verbinde(FileListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { BitBtn1Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Label2);
    aussen->addWidget(Label1);
    aussen->addWidget(FileListBox1, 1);
    aussen->addLayout(knoepfe);
    // The list is filled here already; Oeffnen and BeimOeffnen fill it again on each opening, so
    // tables copied into the folder meanwhile appear.
    FormActivate();
}

void TFoodselform::Oeffnen(const Befehlsargumente&) { FormActivate(); }

void TFoodselform::FormActivate() {
    setWindowTitle(Beschriftung(394, "Import foods from a reference table"));
    Label2->setText(Beschriftung(750, "Choose the reference food table whose foods you want to add to your food "
                                      "table."));
    Label1->setText(Beschriftung(751, "Reference tables in the program folder:"));
    // The selected name survives the refill: it is selected again when that file is still listed,
    // otherwise the first file is, and an empty folder leaves nothing selected.
    const QString vorher = FileListBox1->currentItem() ? FileListBox1->currentItem()->text() : QString();
    FileListBox1->clear();
    QDir ordner(QString::fromStdString(Programmordner));
    // Only files matching "*.fta", sorted by name regardless of case.
    const QStringList namen = ordner.entryList({"*.fta"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : namen) FileListBox1->addItem(n);
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (FileListBox1->item(i)->text() == vorher) FileListBox1->setCurrentRow(i);
    if (!FileListBox1->currentItem() && FileListBox1->count() > 0) FileListBox1->setCurrentRow(0);
}

void TFoodselform::BitBtn1Click() {
    // Cleared first, so with nothing selected it stays empty and no import window is opened; the
    // chooser closes in either case.
    GewaehlteReferenztabelle.clear();
    if (QListWidgetItem* e = FileListBox1->currentItem()) GewaehlteReferenztabelle = e->text().toStdString();
    close();
    if (GewaehlteReferenztabelle.empty()) return;
    // The import window is filled only after the chooser has closed; Oeffnen closes it again and
    // rethrows when the file cannot be read.
    TGesamtBls* w = Einzelfenster<TGesamtBls>::Zeige();
    w->Oeffnen(GewaehlteReferenztabelle);
}

// ---------------------------------------------------------------------------------------------
// The import window

TGesamtBls::TGesamtBls() : Fenster("TGesamtBls", QSize(1200, 800)) {
    setWindowTitle(Beschriftung(120, "Foods of a reference table"));
    // Both grids get one layout: the header row and the code and name columns fixed, nutrient
    // columns right-aligned. The row count of 2 is only a start; Oeffnen and the search set the
    // real one.
    auto grid = [this](const char* name) {
        auto* g = new StringGrid(this);
        g->setObjectName(name);
        g->SetFesteImKopf(true);
        g->SetColCount(Spalten);
        g->SetRowCount(2);
        g->SetFixedRows(1);
        g->SetFixedCols(2);
        // At least 60 pixels, or wider when a seven-character code plus a margin needs more in
        // this font.
        g->SetColWidth(0, std::max(60, g->fontMetrics().horizontalAdvance("W000000") + 12));
        g->SetColWidth(1, 300);
        g->SetColWidth(SpalteMarken, 40);
        for (int c = 3; c < Spalten; ++c) g->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        return g;
    };
    StringGrid1 = grid("StringGrid1");
    StringGrid2 = grid("StringGrid2");
    // Hidden until a search; Ansicht swaps the two grids.
    StringGrid2->hide();

    Button1 = NeuerKnopf(this, "Button1", Beschriftung(620, "&Mark"));
    Button4 = NeuerKnopf(this, "Button4", Beschriftung(749, "Mark &all"));
    Button3 = NeuerKnopf(this, "Button3", Beschriftung(130, "Search"));
    BitBtn3 = NeuerKnopf(this, "BitBtn3", Beschriftung(461, "&OK"));
    BitBtn1 = NeuerKnopf(this, "BitBtn1", Beschriftung(0, "Cancel"));
    BitBtn2 = NeuerKnopf(this, "BitBtn2", Beschriftung(0, "Help"));
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The OK button runs the import, Button2Click.
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { Button2Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [] { ZeigeHilfe("referenzimport.html"); });
    // A double click or Enter marks, as the mark button does.
    for (StringGrid* g : {StringGrid1, StringGrid2}) {
        g->OnDblClick = [this] { Bewacht([this] { Button1Click(); }); };
        g->OnKeyDown = [this](QKeyEvent* e, bool& handled) {
            // Only a plain Return or Enter marks; any other key, or Enter with a modifier, leaves
            // handled false so the grid deals with it.
            if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->modifiers() != Qt::NoModifier) return;
            handled = true;
            Bewacht([this] { Button1Click(); });
        };
    }

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button4, Button3}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    for (QPushButton* b : {BitBtn3, BitBtn1, BitBtn2}) knoepfe->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(StringGrid1, 1);
    aussen->addWidget(StringGrid2, 1);
    aussen->addLayout(knoepfe);
}

// Column 3 is headed "kJ" instead of a short name; from column 4 on the header is
// NaehrstoffTabelle[spalte - 2].kurzname, so column 4 shows nutrient 2's. A column past the end
// has no header, and the search view heads the code column "BLS".
std::string TGesamtBls::Kopf(int spalte, bool suche) const {
    switch (spalte) {
        case 0: return suche ? "BLS" : "Code";
        case 1: return Meldungstext(252, "Name");
        case 2: return Meldungstext(251, "Marks");
        case 3: return "kJ";
        default: return spalte < Spalten ? NaehrstoffTabelle[spalte - 2].kurzname : std::string();
    }
}

std::string TGesamtBls::Zelle(const lebensmittel_typ& l, int spalte) const {
    if (spalte == 0) return l.code;
    if (spalte == 1) return l.name;
    if (spalte < 3 || spalte >= Spalten) return {};
    // Column 3 reads wert[1], column 10 reads wert[8].
    const int k = spalte - 2;
    const float v = l.wert[k];
    // A negative value, or a NaN, which fails every comparison, shows as an empty cell.
    if (!(v >= 0)) return {};
    return OhneAnfLeer(FestZahl(v, 0, NaehrstoffTabelle[k].dezimalen, Dezimalzeichen));
}

void TGesamtBls::Oeffnen(const std::string& datei) {
    Sanduhr sanduhr;
    // Nothing is assigned when the read throws, so the previous table and marks stay; the window
    // closes before the error goes on to the caller.
    try {
        tabelle_ = LiesReferenztabelle(Programmordner + datei);
    } catch (const EinAusgabeFehler&) {
        close();
        throw;
    }
    // Marks, hits and search text of any earlier table go, since its row numbers mean other foods;
    // FormActivate builds the new marks below.
    datei_ = datei;
    marken_.clear();
    treffer_.clear();
    suchMarken_.clear();
    letzteSuche_.clear();
    const int n = tabelle_.Anzahl();
    StringGrid1->BeginUpdate();
    StringGrid1->SetRowCount(n + 1);
    // Row 0 is the header and row r shows record r - 1. Until FormActivate has built marken_ it
    // can be shorter than the table, and the marks cell is empty then.
    StringGrid1->SetQuelle([this](int c, int r) -> std::string {
        if (r == 0) return Kopf(c, false);
        const size_t i = static_cast<size_t>(r - 1);
        if (i >= tabelle_.saetze.size()) return {};
        if (c == SpalteMarken) return i < marken_.size() ? marken_[i] : std::string();
        return Zelle(tabelle_.saetze[i], c);
    });
    StringGrid1->EndUpdate();
    // Nutrients without a name are no column of the table, as in the food table editor.
    for (StringGrid* g : {StringGrid1, StringGrid2})
        for (int c = 4; c < Spalten; ++c) g->SetColHidden(c, NaehrstoffTabelle[c - 2].name.empty());
    Ansicht(false);
    // The whole available screen first, then maximised.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    // Builds marken_ while the food view is shown and puts the file name into the title.
    FormActivate();
    // The cursor goes to the kJ column of the first food; with an empty table, to row 0.
    StringGrid1->SetCurrent(3, std::min(1, n));
    if (!tabelle_.warnung.empty()) ZeigeMeldung(tabelle_.warnung);
    // Read here only to name the missing list files; FormActivate reads them again for the marks.
    const Markenquellen q = LiesMarkenquellen(Programmordner);
    if (!q.fehlend.empty())
        ZeigeMeldung(Ersetze(TextOder(1154, "These files are not in the program folder, so their marks are not shown: %1"),
                             {Aufzaehlung(q.fehlend)}));
    // Every row "n" and no mark possible: without a word the window looks broken.
    if (AlleSchonInTabelle(marken_))
        ZeigeMeldung(Ersetze(TextOder(1108, "Your food table already holds every food of %1, so there is nothing to "
                                            "import from it."),
                             {datei_}));
}

void TGesamtBls::FormActivate() {
    // inVorbereitung_ keeps an activation change during this call from starting it again; an empty
    // table has nothing to mark.
    if (inVorbereitung_ || tabelle_.saetze.empty()) return;
    inVorbereitung_ = true;
    // Ende resets the flag on every way out, also when a call below throws.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{inVorbereitung_};
    // The old marks go in with the table and the list files, and the result replaces them.
    marken_ = BaueMarken(tabelle_, LiesMarkenquellen(Programmordner), marken_);
    if (suchansicht_) {
        // The hits show the food rows' letters with the marks chosen in the search view.
        for (size_t i = 0; i < treffer_.size(); ++i) {
            std::string z = marken_[static_cast<size_t>(treffer_[i] - 1)];
            std::erase(z, 'm');
            if (HatM(suchMarken_[i]) && z.find('n') == std::string::npos) z += 'm';
            suchMarken_[i] = z;
        }
    }
    Neuzeichnen();
    setWindowTitle(Beschriftung(120, "Foods of a reference table") + " - " + QString::fromStdString(datei_));
}

// An update pair with nothing between, so each grid shows its source's cells again as marken_ and
// suchMarken_ now stand.
void TGesamtBls::Neuzeichnen() {
    for (StringGrid* g : {StringGrid1, StringGrid2}) {
        g->BeginUpdate();
        g->EndUpdate();
    }
}

// The search button is also the way back, so its text follows the view; focus goes to the grid now
// shown, where Enter marks.
void TGesamtBls::Ansicht(bool suche) {
    suchansicht_ = suche;
    StringGrid1->setVisible(!suche);
    StringGrid2->setVisible(suche);
    Button3->setText(suche ? Beschriftung(424, "&Back to the whole table") : Beschriftung(130, "Search"));
    (suche ? StringGrid2 : StringGrid1)->setFocus();
}

int TGesamtBls::ZeileMitCode(const std::string& code) const {
    if (!suchansicht_) {
        // A result of NF above Anzahl is taken as absent and gives 0.
        int r = tabelle_.NF(code);
        return r <= tabelle_.Anzahl() ? r : 0;
    }
    // The first hit whose record has the code gives its grid row, counted from 1.
    for (size_t i = 0; i < treffer_.size(); ++i)
        if (tabelle_.saetze[static_cast<size_t>(treffer_[i] - 1)].code == code) return static_cast<int>(i) + 1;
    return 0;
}

void TGesamtBls::Button1Click() {
    // Works on the grid and marks of the view now shown. Example: in the search view row 3 toggles
    // suchMarken_[2]; the food view learns of it only through MarkenZurueck.
    StringGrid* g = suchansicht_ ? StringGrid2 : StringGrid1;
    std::vector<std::string>& m = suchansicht_ ? suchMarken_ : marken_;
    const int r = g->Row();
    // The header row, or a row past the marks, does nothing.
    if (r < 1 || r > static_cast<int>(m.size())) return;
    m[static_cast<size_t>(r - 1)] = UmschalteMarke(m[static_cast<size_t>(r - 1)]);
    Neuzeichnen();
}

void TGesamtBls::Button4Click() {
    // Only the shown view's rows: in the search view, the hits alone.
    for (auto& z : suchansicht_ ? suchMarken_ : marken_) z = MarkiereAlle(z);
    Neuzeichnen();
}

void TGesamtBls::MarkenZurueck() {
    // Only adds an m: a hit whose search mark lost its m leaves the food row's m. Example: hit 0
    // for food row 5 with search mark "m" gives marken_[4] an m if it had none.
    for (size_t i = 0; i < treffer_.size(); ++i) {
        std::string& z = marken_[static_cast<size_t>(treffer_[i] - 1)];
        if (HatM(suchMarken_[i]) && !HatM(z)) z += 'm';
    }
}

void TGesamtBls::Button3Click() {
    // In the search view the button returns: marks carried over first, then the grids swapped and
    // redrawn.
    if (suchansicht_) {
        MarkenZurueck();
        Ansicht(false);
        Neuzeichnen();
        return;
    }
    // The previous search text is offered again; a cancelled dialog changes nothing.
    std::optional<std::string> text =
        Dlg().Eingabe(Meldungstext(130, "Search"), Meldungstext(131, "Text to search for:"), letzteSuche_);
    if (!text) return;
    letzteSuche_ = *text;
    std::vector<int> treffer;
    {
        Sanduhr sanduhr;
        treffer = SucheInNamen(tabelle_, letzteSuche_);
    }
    // Without hits the earlier hits and search marks stay as they were.
    if (treffer.empty()) {
        ZeigeMeldung(Meldungstext(392, "No food of this table has that text in its name."));
        return;
    }
    treffer_ = std::move(treffer);
    suchMarken_.clear();
    // Each hit starts with the marks of its food row; the rows from SucheInNamen count from 1.
    for (int r : treffer_) suchMarken_.push_back(marken_[static_cast<size_t>(r - 1)]);
    StringGrid2->BeginUpdate();
    StringGrid2->SetRowCount(static_cast<int>(treffer_.size()) + 1);
    StringGrid2->SetQuelle([this](int c, int r) -> std::string {
        if (r == 0) return Kopf(c, true);
        const size_t i = static_cast<size_t>(r - 1);
        if (i >= treffer_.size()) return {};
        if (c == SpalteMarken) return suchMarken_[i];
        return Zelle(tabelle_.saetze[static_cast<size_t>(treffer_[i] - 1)], c);
    });
    StringGrid2->EndUpdate();
    // The cursor goes to the kJ column of the first hit.
    StringGrid2->SetCurrent(3, 1);
    Ansicht(true);
}

void TGesamtBls::Button2Click() {
    if (!FrageJaNein(Meldungstext(141, "Save the changes to the food table?"))) return;
    // The import writes the table in memory with the new foods: over a file that did not load
    // whole it would take the place of what could not be read.
    if (BlsUngelesen()) {
        ZeigeFehler(Meldungstext(657, "The food table could not be read when it was loaded, so this editor shows "
                                      "none of its foods and does not write over it. Restore the file from its "
                                      "\".bak\" copy or install the program's data again, and start Kestrum anew.") +
                    "\r\n\r\n" + BlsLuecke());
        return;
    }
    // A table with a gap goes on only once the user accepts it.
    if (!BlsLuecke().empty()) {
        if (!FrageJaNein(BlsLueckeFrage()))
            return;
        BlsLueckeHinnehmen();
    }
    Sanduhr sanduhr;
    // Marks come back from the search view first, so an m set only there is imported too.
    if (suchansicht_) {
        MarkenZurueck();
        Ansicht(false);
        Neuzeichnen();
    }
    // zeilen holds the 1-based rows of the reference table marked m.
    std::vector<int> zeilen;
    for (size_t i = 0; i < marken_.size(); ++i)
        if (HatM(marken_[i])) zeilen.push_back(static_cast<int>(i) + 1);
    std::vector<std::string> rezepteBls;
    // Recipes come along only for a file whose name begins with gesamter_bls in any letter case,
    // and only when the reference recipe file is in the program folder.
    const bool mitRezepten = AsciiKlein(datei_).rfind("gesamter_bls", 0) == 0 &&
                             DateiExistiert(Programmordner + RezeptdateinameBls);
    if (mitRezepten) rezepteBls = LiesZeilen(Programmordner + RezeptdateinameBls);
    // The user's recipe file is loaded only then; otherwise an empty RecipeFile goes in.
    const RecipeFile rezepte = mitRezepten && DateiExistiert(Programmordner + Rezeptdateiname) ? LadeRezeptdatei()
                                                                                                : RecipeFile{};
    ReferenzImport e = ImportiereMarkierte(TabellenKopie(), tabelle_, zeilen, datei_, mitRezepten ? &rezepteBls : nullptr,
                                           &rezepte);
    // The food table is replaced only when at least one food came in; the recipe lines follow it.
    if (!e.neueCodes.empty()) {
        UebernimmTabelle(std::move(e.tabelle), false);
        if (!e.rezeptzeilen.empty()) HaengeRezeptzeilenAn(e.rezeptzeilen, false);
    }
    if (!e.rezeptBehalten.empty())
        ZeigeMeldung(Ersetze(TextOder(1190, "These dishes already have a recipe in rezepte.dat, which was kept; the "
                                            "reference table's recipe was not added a second time: %1"),
                             {Aufzaehlung(e.rezeptBehalten)}));
    if (e.voll > 0)
        ZeigeMeldung(Ersetze(TextOder(1155, "%1 foods were not imported: while importing, the food table holds at "
                                            "most 29998 foods. Delete foods you do not need, then import again."),
                             {std::to_string(e.voll)}));
    // The window closes after the import, also when nothing was imported.
    close();
}

void TGesamtBls::BitBtn1Click() { close(); }

void TGesamtBls::changeEvent(QEvent* e) {
    // The base class sees the event first; only becoming active, not losing activation, rebuilds
    // the marks.
    Fenster::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { FormActivate(); });
}

}  // namespace kestrum
