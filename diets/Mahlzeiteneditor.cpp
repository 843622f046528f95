/*
 * The diet meal editor: a list of the "*.die" files in the program folder, the meal types of the
 * chosen file as radio buttons, the meals of the checked type, and the open meal as a name, a
 * component grid (code, name, amount, portion, energy) and a preparation hint. A file read goes
 * whole into datei_, with gelesen_ as the snapshot of its lines. The open meal is named by feld1_
 * (type) and feld2_ (meal). Edits stay in the widgets until Update_Clp writes them into datei_,
 * which happens before any other file, type or meal opens and before saving or closing. The Save
 * button's enabled state is the single change mark, and Naehrstoffberechnung refreshes the
 * statistics grid after each step.
 */
#include "diets/Mahlzeiteneditor.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Lesebericht.h"
#include "diets/Mahlzeitenmodell.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Main.h"
#include "plan/PlanModell.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "plan/Suche.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

namespace kestrum {

namespace {

FensterRegistrierung<Tdie_zuordnung> registrierung(befehle::Mahlzeiteneditor);

// The energy cells and the statistics come from the food table and the settings (nutrients
// chosen, energy unit, portion column).
void NeuBerechnen() {
    // Does nothing while no instance of the window exists; otherwise NimmTabelleAuf refreshes the
    // energy cells and the statistics.
    if (Tdie_zuordnung* e = Einzelfenster<Tdie_zuordnung>::Instanz()) Bewacht([e] { e->NimmTabelleAuf(); });
}
// Both events share one refresh, so changing the food table or the settings redraws the same
// parts.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, NeuBerechnen);
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, NeuBerechnen);

// SetzeZeilen adds one more row whenever the components need it, so an empty row always follows
// the last one.
constexpr int Grundzeilen = 24;  // component rows shown at least

// The file system's name of a listed diet file (the listing's decoding reversed).
std::string Dateisystemname(const QListWidgetItem& i) { return InsDateisystem(i.text()); }

// The first character of a language text dropped ("&Copy" -> "Copy" in the original's texts);
// here the accelerator mark is what goes.
QString OhneErstes(const QString& s) { return s.startsWith('&') ? s.mid(1) : s; }

// Each hint line is converted to CP1252. Trailing empty lines are dropped, so a hint ending in a
// line break gains no empty lines, and an empty memo gives no lines at all.
std::vector<std::string> MemoZeilen(const QPlainTextEdit* memo) {
    std::vector<std::string> zeilen;
    const QStringList teile = memo->toPlainText().split('\n');
    for (const QString& t : teile) zeilen.push_back(ZuCp1252(t));
    while (!zeilen.empty() && zeilen.back().empty()) zeilen.pop_back();
    return zeilen;
}

// Codes beginning with '_', 'X' or 'Y'; LebensmittelAnwenden refuses such foods with Text(101)
// instead of adding them as components.
bool IstGericht(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

}  // namespace

// Builds the three columns and connects the signals, then calls Neu so the window starts with an
// empty diet and the six default meal types.
Tdie_zuordnung::Tdie_zuordnung() : Fenster("Tdie_zuordnung", QSize(1240, 740)) {
    setWindowTitle(Beschriftung(174, "Edit the meals of the diets"));
    auto* haupt = new QHBoxLayout(this);

    // Left: diet, meal type, meal.
    auto* links = new QVBoxLayout;
    Label1 = new QLabel(Beschriftung(321, "Choose a diet, then the meal you want to change."), this);
    Label1->setWordWrap(true);
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    links->addWidget(Label1);
    Label2 = new QLabel(Beschriftung(320, "Diet"), this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setMaximumHeight(120);
    Label2->setBuddy(FileListBox1);
    links->addWidget(Label2);
    links->addWidget(FileListBox1);
    RadioGroup1 = new QGroupBox(this);
    typenLayout_ = new QVBoxLayout(RadioGroup1);
    typen_ = new QButtonGroup(this);
    links->addWidget(RadioGroup1);
    Label11 = new QLabel(Beschriftung(322, "Meals of this type"), this);
    ListBox1 = new QListWidget(this);
    Label11->setBuddy(ListBox1);
    links->addWidget(Label11);
    links->addWidget(ListBox1, 1);
    haupt->addLayout(links, 2);

    // Middle: the open meal.
    auto* mitte = new QVBoxLayout;
    Label9 = new QLabel(Beschriftung(323, "Name of the meal"), this);
    Edit1 = new QLineEdit(this);
    Label9->setBuddy(Edit1);
    mitte->addWidget(Label9);
    mitte->addWidget(Edit1);
    Label12 = new QLabel(Beschriftung(506, "Components of the meal"), this);
    StringGrid1 = new StringGrid(this);
    Label12->setBuddy(StringGrid1);
    StringGrid1->SetColCount(6);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetEditierbar(true);
    // The hidden code column and the energy column are computed, so only name, amount and portion
    // can be typed into.
    StringGrid1->SetColumnReadOnly(1, true);
    StringGrid1->SetColumnReadOnly(5, true);
    mitte->addWidget(Label12);
    mitte->addWidget(StringGrid1, 3);

    auto* knopfzeile = new QHBoxLayout;
    GroupBox2 = new QGroupBox(Beschriftung(37, "Food"), this);
    auto* lm = new QHBoxLayout(GroupBox2);
    L_Hinzufuegen = new QPushButton(Beschriftung(584, "&Add"), GroupBox2);
    L_Loeschen = new QPushButton(Beschriftung(449, "&Delete"), GroupBox2);
    L_Portion = new QPushButton(Beschriftung(557, "Portion"), GroupBox2);
    for (QPushButton* b : {L_Hinzufuegen, L_Loeschen, L_Portion}) lm->addWidget(b);
    GroupBox1 = new QGroupBox(Beschriftung(500, "Meal").trimmed(), this);
    auto* mz = new QHBoxLayout(GroupBox1);
    M_Kopieren = new QPushButton(OhneErstes(Beschriftung(510, "&Copy")), GroupBox1);
    M_Einfuegen = new QPushButton(Beschriftung(661, "Insert"), GroupBox1);
    M_Loeschen = new QPushButton(Beschriftung(449, "&Delete"), GroupBox1);
    for (QPushButton* b : {M_Kopieren, M_Einfuegen, M_Loeschen}) mz->addWidget(b);
    knopfzeile->addWidget(GroupBox2);
    knopfzeile->addWidget(GroupBox1);
    mitte->addLayout(knopfzeile);

    Label10 = new QLabel(Beschriftung(324, "Preparation hint"), this);
    Memo1 = new QPlainTextEdit(this);
    Label10->setBuddy(Memo1);
    mitte->addWidget(Label10);
    mitte->addWidget(Memo1, 1);
    haupt->addLayout(mitte, 5);

    // Right: statistics and the buttons.
    auto* rechts = new QVBoxLayout;
    StringGrid2 = new StringGrid(this);
    StringGrid2->SetColCount(5);
    StringGrid2->SetFixedCols(1);
    StringGrid2->SetFixedRows(1);
    const QString kopf[] = {
        Beschriftung(165, "Nutrient"),
        Beschriftung(550, "This") + " " + Beschriftung(615, "meal"),
        Beschriftung(597, "Mean of") + " " + Beschriftung(617, "the type"),
        Beschriftung(636, "Minimum"),
        Beschriftung(663, "Maximum"),
    };
    for (int c = 0; c < 5; ++c) {
        StringGrid2->SetCellText(c, 0, kopf[c]);
        // Column 0 holds the nutrient names; column 2's header is the longest of the value
        // headers.
        StringGrid2->SetColWidth(c, c == 0 ? 92 : c == 2 ? 104 : 70);
        if (c > 0) StringGrid2->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    rechts->addWidget(StringGrid2, 1);
    auto* unten = new QHBoxLayout;
    BitBtn1 = new QPushButton(Beschriftung(589, "&Save"), this);
    BitBtn2 = new QPushButton(Beschriftung(0, "&Close"), this);
    BitBtn3 = new QPushButton(Beschriftung(0, "&Help"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) unten->addWidget(b);
    rechts->addLayout(unten);
    haupt->addLayout(rechts, 4);

    // Component grid: row numbers, hidden code, name, amount, portion, energy.
    const int breiten[] = {30, 0, 300, 56, Einstellungen.portionsSpalte != 0 ? 100 : 0, 50};
    for (int c = 0; c < 6; ++c) StringGrid1->SetColWidth(c, breiten[c]);
    StringGrid1->SetCell(2, 0, Text(37));
    StringGrid1->SetCell(3, 0, Text(38));
    StringGrid1->SetCell(4, 0, Text(432));
    ZeigeEinheit();
    StringGrid1->SetColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    StringGrid1->SetColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    // With no components this gives 24 numbered rows below the header.
    SetzeZeilen(0);

    // The amount cell takes what the plan grid's does: at most 5 digits and decimal marks.
    StringGrid1->OnKeyPress = [this](char& key) {
        // Only the amount column is filtered. Backspace, Enter, Tab, Escape and an already dropped
        // key pass unchanged.
        if (StringGrid1->Col() != 3 || key == 8 || key == 13 || key == 9 || key == 27 || key == 0) return;
        const bool ziffer = (key >= '0' && key <= '9') || key == ',' || key == '.';
        int laenge = 0;
        if (auto* e = qobject_cast<QLineEdit*>(StringGrid1->Editor()))
            laenge = static_cast<int>(e->text().size() - e->selectedText().size());
        // Setting the key to 0 drops it.
        if (!ziffer || laenge >= MaxMengeZeichen) key = 0;
    };
    // What the user types is a change to save, before it is written back into the diet.
    StringGrid1->OnGetEditor = [this](int c, int r, GridEditor&) {
        // A row whose portion text went with an earlier edit keeps the note of that text.
        if (c != 3) return;
        // Records the row's amount and portion as editing of the amount starts. A row that already
        // has a note and an empty portion cell keeps its note, so a later edit can still use the
        // portion text an earlier edit removed.
        auto it = portionZurMenge_.find(r);
        if (it == portionZurMenge_.end() || !StringGrid1->Cell(4, r).empty())
            portionZurMenge_[r].Merke(r, StringGrid1->Cell(3, r), StringGrid1->Cell(4, r));
    };
    StringGrid1->OnSetEditText = [this](int c, int r, const std::string& text) {
        Bewacht([&] {
            // operator[] creates a default note for a row without one. The portion cell takes
            // whatever the note returns for the new amount.
            if (c == 3) StringGrid1->SetCell(4, r, portionZurMenge_[r].Portion(r, text));
            SetzeGeaendert(true);
            BerechneZeile(r);
            Naehrstoffberechnung();
        });
    };
    StringGrid1->OnKeyUp = [this](QKeyEvent*) {
        Bewacht([&] {
            // Also covers keys in the name and portion columns, which OnSetEditText passes through
            // without changing the portion.
            BerechneZeile(StringGrid1->Row());
            Naehrstoffberechnung();
        });
    };

    // A file or meal chosen with the keys opens as a click does. A click first makes the item
    // current (which opens it); the click itself then opens only what is not open yet.
    Verbinde(FileListBox1, &QListWidget::currentItemChanged, this,
             [this](QListWidgetItem*, QListWidgetItem*) { FileListBox1Click(); });
    // Opening on a click would run twice with currentItemChanged. Only a click on the current item
    // that is not the open file opens it again, for example after the save question kept the old
    // file.
    Verbinde(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        if (i == FileListBox1->currentItem() && !IstOffeneDatei(i)) FileListBox1Click();
    });
    Verbinde(typen_, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
    Verbinde(ListBox1, &QListWidget::currentItemChanged, this,
             [this](QListWidgetItem*, QListWidgetItem*) { ListBox1Click(); });
    Verbinde(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        // Same rule for meals: a click reopens only when the current item is not the open meal.
        if (i == ListBox1->currentItem() && ZuCp1252(i->text()) != feld2_) ListBox1Click();
    });
    Verbinde(L_Hinzufuegen, &QPushButton::clicked, this, [this](bool) { L_HinzufuegenClick(); });
    Verbinde(L_Loeschen, &QPushButton::clicked, this, [this](bool) { L_LoeschenClick(); });
    Verbinde(L_Portion, &QPushButton::clicked, this, [this](bool) { L_PortionClick(); });
    Verbinde(M_Kopieren, &QPushButton::clicked, this, [this](bool) { M_KopierenClick(); });
    Verbinde(M_Einfuegen, &QPushButton::clicked, this, [this](bool) { M_EinfuegenClick(); });
    Verbinde(M_Loeschen, &QPushButton::clicked, this, [this](bool) { M_LoeschenClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this](bool) { BitBtn3Click(); });
    // textEdited fires for typing only, so setText in ListBox1Click and Update_Clp does not mark a
    // change.
    Verbinde(Edit1, &QLineEdit::textEdited, this, [this](const QString&) { SetzeGeaendert(true); });
    // Only the user's typing: the hint is filled with the signal blocked.
    Verbinde(Memo1, &QPlainTextEdit::textChanged, this, [this] { SetzeGeaendert(true); });
    Neu();
}

// ---------------------------------------------------------------- state

void Tdie_zuordnung::Neu() {
    // The empty state: no path, no snapshot, no type or meal open, and no pending food choice.
    datei_ = Diaetdatei();
    pfad_.clear();
    gelesen_.clear();
    feld1_.clear();
    feld2_.clear();
    GewaehltesLebensmittel = 0;
    FuelleDateiliste();
    std::vector<std::string> vorgabe;
    // The default meal types are Ueberschriftstexte[1] to [6].
    for (int i = 1; i <= 6; ++i) vorgabe.push_back(Ueberschriftstexte[i]);
    FuelleTypen(vorgabe);
    ListBox1->clear();
    LeereMahlzeit();
    SetzeGeaendert(false);
    Naehrstoffberechnung();
}

void Tdie_zuordnung::Oeffnen(const Befehlsargumente&) {
    // The state is reset only on the first open after a close (closeEvent clears offen_). Running
    // the command again while the window is open keeps its meal.
    if (!offen_) Neu();
    offen_ = true;
}

// The change mark has no flag of its own; SetzeGeaendert only enables or disables the Save button.
bool Tdie_zuordnung::Geaendert() const { return BitBtn1->isEnabled(); }

void Tdie_zuordnung::ZeigeEinheit() {
    StringGrid1->SetCell(5, 0, NaehrstoffTabelle[1].einheit);
    // Also applied on settings changes, so the portion column appears or disappears without
    // reopening the window.
    StringGrid1->SetColWidth(4, Einstellungen.portionsSpalte != 0 ? 100 : 0);
}

void Tdie_zuordnung::NimmTabelleAuf() {
    ZeigeEinheit();
    // Row 0 is the header; every component row's energy is computed again from its code and
    // amount.
    for (int r = 1; r < StringGrid1->RowCount(); ++r) BerechneZeile(r);
    Naehrstoffberechnung();
}

void Tdie_zuordnung::SetzeGeaendert(bool ja) { BitBtn1->setEnabled(ja); }

void Tdie_zuordnung::SetzeZustand() {
    // Without an open meal, whatever the grid would take could never reach the file.
    const bool offen = !feld2_.empty();
    // The meal insert and delete buttons stay enabled; they show a message when no meal is open.
    for (QPushButton* b : {L_Hinzufuegen, L_Loeschen, L_Portion, M_Kopieren}) b->setEnabled(offen);
    StringGrid1->SetEditierbar(offen);
    Edit1->setEnabled(offen);
    Memo1->setEnabled(offen);
}

void Tdie_zuordnung::FuelleDateiliste() {
    // Blocked so that clearing and refilling does not reach FileListBox1Click through
    // currentItemChanged.
    const QSignalBlocker stumm(FileListBox1);
    FileListBox1->clear();
    QDir ordner(QString::fromLocal8Bit(Programmordner.c_str()));
    // Only regular files matching "*.die", sorted by name.
    for (const QString& d : ordner.entryList({"*.die"}, QDir::Files, QDir::Name)) FileListBox1->addItem(d);
    MarkiereOffeneDatei();
}

void Tdie_zuordnung::MarkiereOffeneDatei() {
    // pfad_ is Programmordner plus the file name, so cutting off the folder's length leaves the
    // name; std::min keeps substr in range. A name no longer listed gives nullptr and clears the
    // current item.
    QListWidgetItem* i = pfad_.empty() ? nullptr : Dateieintrag(pfad_.substr(std::min(pfad_.size(), Programmordner.size())));
    const QSignalBlocker stumm(FileListBox1);
    FileListBox1->setCurrentItem(i);
}

QListWidgetItem* Tdie_zuordnung::Dateieintrag(const std::string& name) const {
    // VonDateisystem turns the file-system name into the listed text; Dateisystemname reverses it
    // for the comparison in IstOffeneDatei.
    const auto treffer = FileListBox1->findItems(VonDateisystem(name), Qt::MatchExactly);
    return treffer.isEmpty() ? nullptr : treffer.front();
}

bool Tdie_zuordnung::IstOffeneDatei(const QListWidgetItem* i) const {
    return i && !pfad_.empty() && Programmordner + Dateisystemname(*i) == pfad_;
}

void Tdie_zuordnung::FuelleTypen(const std::vector<std::string>& typen) {
    // Old buttons leave the group and are deleted before the new ones come. Ids run from 0 in the
    // order of typen, which lets FileListBox1Click check button(0) as the first type.
    for (QAbstractButton* b : typen_->buttons()) {
        typen_->removeButton(b);
        delete b;
    }
    int id = 0;
    for (const std::string& t : typen) {
        auto* b = new QRadioButton(VonCp1252(t), RadioGroup1);
        typen_->addButton(b, id++);
        typenLayout_->addWidget(b);
    }
}

void Tdie_zuordnung::LeereMahlzeit() {
    Edit1->clear();
    {
        // Blocked so that clearing the hint is not taken as the user's typing.
        const QSignalBlocker stumm(Memo1);
        Memo1->clear();
    }
    offenesLabel_.clear();
    // Also drops the portion notes. SetzeZustand then follows feld2_, which callers set or clear
    // before this call.
    ZeigeKomponenten({});
    SetzeZustand();
}

void Tdie_zuordnung::SetzeZeilen(int komponenten) {
    // For example, 30 components give 31 rows plus the header; 5 components give the minimum of 24
    // plus the header.
    const int zeilen = std::max(Grundzeilen, komponenten + 1);
    StringGrid1->SetRowCount(zeilen + 1);
    for (int r = 1; r <= zeilen; ++r) StringGrid1->SetCell(0, r, std::to_string(r));
}

void Tdie_zuordnung::ZeigeKomponenten(const std::vector<Diaetkomponente>& k) {
    // Other rows, or another meal: the notes were about what the grid showed before.
    portionZurMenge_.clear();
    StringGrid1->BeginUpdate();
    // Every old cell is cleared before the row count changes, so no text from the meal before
    // stays in a row that is kept.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        for (int c = 1; c <= 5; ++c) StringGrid1->SetCell(c, r, "");
    SetzeZeilen(static_cast<int>(k.size()));
    for (size_t i = 0; i < k.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        StringGrid1->SetCell(1, r, k[i].code);
        StringGrid1->SetCell(2, r, k[i].name);
        StringGrid1->SetCell(3, r, k[i].menge);
        StringGrid1->SetCell(4, r, k[i].portion);
        BerechneZeile(r);
    }
    StringGrid1->EndUpdate();
}

void Tdie_zuordnung::BerechneZeile(int r) {
    // Header rows and rows past the grid are ignored.
    if (r < 1 || r >= StringGrid1->RowCount()) return;
    StringGrid1->SetCell(5, r, Energiezelle(StringGrid1->Cell(1, r), StringGrid1->Cell(3, r)));
}

std::vector<Diaetkomponente> Tdie_zuordnung::Komponenten() const {
    // Components run up to the last row with a code. A row with an empty code between two others
    // is still taken: codes in rows 1 and 3 give three components.
    int letzte = 0;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cell(1, r).empty()) letzte = r;
    std::vector<Diaetkomponente> k;
    for (int r = 1; r <= letzte; ++r)
        k.push_back({StringGrid1->Cell(3, r), StringGrid1->Cell(1, r), StringGrid1->Cell(2, r), StringGrid1->Cell(4, r)});
    return k;
}

Diaetmahlzeit Tdie_zuordnung::OffeneMahlzeit() const {
    // The meal as the window shows it: the typed name, the grid's components, the hint label kept
    // from the file, and the hint lines.
    return {ZuCp1252(Edit1->text()), Komponenten(), offenesLabel_, MemoZeilen(Memo1)};
}

int Tdie_zuordnung::PlanSpalten() const {
    // Without the main window, the column count is the plan's fixed columns plus one per selected
    // nutrient. The row clipboard is written and read with this count.
    return Main ? Main->Plan().Spalten() : PlanFesteSpalten + static_cast<int>(AktuelleAuswahl().size());
}

// ---------------------------------------------------------------- choosing

void Tdie_zuordnung::WaehleDatei(const std::string& name) {
    // A name not in the list gives nullptr, which closes the open meal through FileListBox1Click.
    QListWidgetItem* i = Dateieintrag(name);
    // A new current item opens by itself, as with the keys; the current one as a click on it.
    if (i != FileListBox1->currentItem()) FileListBox1->setCurrentItem(i);
    else FileListBox1Click();
}

void Tdie_zuordnung::WaehleTyp(const std::string& typ) {
    // Every button whose text matches is checked; the click handler runs even when none matches.
    for (QAbstractButton* b : typen_->buttons())
        if (ZuCp1252(b->text()) == typ) b->setChecked(true);
    RadioGroup1Click();
}

void Tdie_zuordnung::WaehleMahlzeit(const std::string& name) {
    const auto treffer = ListBox1->findItems(VonCp1252(name), Qt::MatchExactly);
    QListWidgetItem* i = treffer.isEmpty() ? nullptr : treffer.front();
    if (i != ListBox1->currentItem()) ListBox1->setCurrentItem(i);
    else ListBox1Click();
}

void Tdie_zuordnung::FileListBox1Click() {
    // The name is taken before anything else, because the save step below can move the current
    // item back.
    QListWidgetItem* gewaehlt = FileListBox1->currentItem();
    const std::string name = gewaehlt ? Dateisystemname(*gewaehlt) : std::string();
    // Writes the open meal back first, so the change mark also covers edits not yet in datei_.
    if (!feld2_.empty()) Update_Clp();
    // BitBtn1Click returns false only when the write was refused or failed; answering No drops the
    // mark and lets the new file open.
    if (Geaendert() && !BitBtn1Click()) {
        // The other file waits until this one is safe.
        MarkiereOffeneDatei();
        return;
    }
    // No item: the open meal closes, but datei_ and pfad_ stay.
    if (name.empty()) {
        feld2_.clear();
        SetzeZustand();
        MarkiereOffeneDatei();
        return;
    }
    Diaetdatei neu;
    Lesebericht bericht;
    try {
        // The read report collects what was found in the file and is shown once the file is in the
        // window.
        neu = Diaetdatei::Lies(Programmordner + name, bericht);
    } catch (const EinAusgabeFehler& e) {
        // Nothing of the file before stays under the new name.
        Neu();
        ZeigeMeldung(Meldungstext(1143, "The diet file cannot be read:") + "\n" + e.what());
        return;
    }
    datei_ = std::move(neu);
    pfad_ = Programmordner + name;
    // The snapshot DarfSchreiben compares with the file on disk before writing.
    gelesen_ = datei_.Zeilen();
    // Saving the file before refilled the list with that one marked.
    MarkiereOffeneDatei();
    feld2_.clear();
    LeereMahlzeit();
    ListBox1->clear();
    FuelleTypen(datei_.Typen());
    SetzeGeaendert(false);
    ZeigeLesebericht(bericht);
    // A file without meal types leaves nothing to choose; the statistics are cleared.
    if (typen_->buttons().isEmpty()) {
        feld1_.clear();
        Naehrstoffberechnung();
        return;
    }
    // Checking the first type and calling the handler opens its meal list with no meal open.
    typen_->button(0)->setChecked(true);
    RadioGroup1Click();
}

void Tdie_zuordnung::RadioGroup1Click() {
    // The open meal is written back under the old type before feld1_ changes.
    if (!feld2_.empty()) Update_Clp();
    feld2_.clear();
    LeereMahlzeit();
    QAbstractButton* b = typen_->checkedButton();
    feld1_ = b ? ZuCp1252(b->text()) : std::string();
    // -1 leaves no meal selected, so the grid stays empty until a meal is chosen.
    FuelleMahlzeiten(-1);
    Naehrstoffberechnung();
}

void Tdie_zuordnung::FuelleMahlzeiten(int auswahl) {
    // Blocked so that refilling does not open a meal through currentItemChanged; an index of -1 or
    // out of range leaves none current.
    const QSignalBlocker stumm(ListBox1);
    ListBox1->clear();
    for (const std::string& m : datei_.Mahlzeiten(feld1_)) ListBox1->addItem(VonCp1252(m));
    if (auswahl >= 0 && auswahl < ListBox1->count()) ListBox1->setCurrentRow(auswahl);
}

void Tdie_zuordnung::ListBox1Click() {
    // The row is taken before Update_Clp because a rename refills the list and loses its current
    // item.
    const int zeile = ListBox1->currentRow();
    if (!feld2_.empty()) {
        Update_Clp();
        const QSignalBlocker stumm(ListBox1);
        ListBox1->setCurrentRow(zeile);  // a rename refilled the list
    }
    QListWidgetItem* gewaehlt = ListBox1->currentItem();
    feld2_ = gewaehlt ? ZuCp1252(gewaehlt->text()) : std::string();
    LeereMahlzeit();
    if (feld2_.empty()) {
        Naehrstoffberechnung();
        return;
    }
    Edit1->setText(VonCp1252(feld2_));
    // A meal not found leaves the grid and hint empty, though the name field and editing are
    // enabled.
    if (std::optional<Diaetmahlzeit> m = datei_.Mahlzeit(feld1_, feld2_)) {
        ZeigeKomponenten(m->komponenten);
        offenesLabel_ = m->hinweislabel;
        QStringList zeilen;
        for (const std::string& h : m->hinweise) zeilen << VonCp1252(h);
        const QSignalBlocker stumm(Memo1);
        Memo1->setPlainText(zeilen.join('\n'));
    }
    SetzeZustand();
    Naehrstoffberechnung();
}

// ---------------------------------------------------------------- write-back and statistics

void Tdie_zuordnung::Update_Clp() {
    // Without an open type and meal there is nothing to write back.
    if (feld2_.empty() || feld1_.empty()) return;
    Diaetmahlzeit m = OffeneMahlzeit();
    if (m.name != feld2_) {
        // A rename is checked against the type's meals. On any fault the old name is kept and put
        // back into the name field, with a message for that fault.
        const Namensfehler f = datei_.PruefeName(feld1_, m.name, feld2_);
        if (f != Namensfehler::Keiner) {
            m.name = feld2_;
            Edit1->setText(VonCp1252(feld2_));
            if (f == Namensfehler::Leer) ZeigeMeldung(Meldungstext(1140, "A meal needs a name. The old name is kept."));
            else if (f == Namensfehler::Vorhanden)
                ZeigeMeldung(Meldungstext(1141, "This meal type already has a meal of that name. The old name is kept."));
            else
                ZeigeMeldung(Meldungstext(1142, "A meal name cannot begin with # or *, which mark the meal types and "
                                                "meals in the diet file. The old name is kept."));
        }
    }
    // Lines are compared before and after, so writing back an unchanged meal does not set the
    // change mark.
    const std::vector<std::string> vorher = datei_.Zeilen();
    datei_.SchreibeMahlzeit(feld1_, feld2_, m);
    if (datei_.Zeilen() != vorher) SetzeGeaendert(true);
    // After a rename the list is refilled at the same row, so the renamed meal stays selected.
    if (m.name != feld2_) {
        const int zeile = ListBox1->currentRow();
        feld2_ = m.name;
        FuelleMahlzeiten(zeile);
    }
    // The label is read back from the file after writing; if the meal is not found there, the old
    // label stays.
    offenesLabel_ = datei_.Mahlzeit(feld1_, feld2_) ? datei_.Mahlzeit(feld1_, feld2_)->hinweislabel : offenesLabel_;
}

void Tdie_zuordnung::Naehrstoffberechnung() {
    const std::vector<int> auswahl = AktuelleAuswahl();
    // The components come from the grid, not from datei_, so the statistics follow typing before
    // any write-back.
    const std::vector<Statistikzeile> zeilen = Mahlzeitenstatistik(datei_, feld1_, Komponenten(), auswahl);
    StringGrid2->BeginUpdate();
    StringGrid2->SetRowCount(static_cast<int>(zeilen.size()) + 1);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Statistikzeile& z = zeilen[i];
        // A nutrient index outside 1..MaxNaehrstoffe gives a row without a name or a value for
        // this meal.
        const bool gueltig = z.naehrstoff >= 1 && z.naehrstoff <= MaxNaehrstoffe;
        StringGrid2->SetCell(0, r, gueltig ? NaehrstoffTabelle[z.naehrstoff].kurzname : std::string());
        auto zahl = [](float v) { return OhneAnfLeer(ZahlToStr(v, 6, 1)); };  // the column aligns them
        StringGrid2->SetCell(1, r, gueltig ? zahl(z.offen) : std::string());
        // Without a type (mitTyp false) the mean, minimum and maximum cells stay empty.
        StringGrid2->SetCell(2, r, z.mitTyp ? zahl(z.mittel) : std::string());
        StringGrid2->SetCell(3, r, z.mitTyp ? zahl(z.minimum) : std::string());
        StringGrid2->SetCell(4, r, z.mitTyp ? zahl(z.maximum) : std::string());
    }
    StringGrid2->EndUpdate();
}

// ---------------------------------------------------------------- components

void Tdie_zuordnung::L_HinzufuegenClick() {
    // Without an open meal a chosen food would have no meal to go to.
    if (feld2_.empty()) return;
    // The chosen food goes to the row that was current when the question was asked.
    const int zeile = StringGrid1->Row();
    // The key of the meal (path, TAB, meal name) is checked in the callback, which can run after
    // other steps in the window.
    const std::string mahlzeit = pfad_ + '\t' + feld2_;
    FrageNachLebensmittel(this, Meldungstext(300, "Add a food"),
                          Meldungstext(301, "Name, beginning of the name or code of the food:"),
                          [this, zeile, mahlzeit] { LebensmittelAnwenden(zeile, mahlzeit); });
}

void Tdie_zuordnung::LebensmittelAnwenden(int zeile, const std::string& mahlzeit) {
    // The shared choice is reset at once, so a later callback cannot use the same food again.
    const int i = GewaehltesLebensmittel;
    GewaehltesLebensmittel = 0;
    if (feld2_.empty() || !CodeGefunden(i)) return;
    // Another meal opened meanwhile: the food was chosen for the one it was asked for.
    if (pfad_ + '\t' + feld2_ != mahlzeit) {
        ZeigeMeldung(TextOder(256, "The row this choice was made for has changed since the window was opened (it "
                                   "was moved, deleted or holds another food). Nothing was changed: open the window "
                                   "again from that row."));
        return;
    }
    const lebensmittel_typ& lm = LebensmittelTabelle[i];
    if (IstGericht(lm.code)) {
        ZeigeMeldung(Text(101));
        return;
    }
    const std::vector<Diaetkomponente> k = Komponenten();
    // Keeps the row within the grid's component rows (1 to RowCount - 1).
    int r = std::clamp(zeile, 1, StringGrid1->RowCount() - 1);
    std::vector<Diaetkomponente> neu = k;
    Diaetkomponente dazu{"", lm.code, lm.name, ""};
    // On a component row the food is inserted before it; on any other row it is appended. With 3
    // components and row 2 current, the food becomes row 2 and the old rows 2 and 3 move to 3 and
    // 4; with row 10 current it becomes row 4.
    if (r <= static_cast<int>(k.size()) && !StringGrid1->Cell(1, r).empty()) {
        neu.insert(neu.begin() + (r - 1), dazu);
    } else {
        r = static_cast<int>(k.size()) + 1;
        neu.push_back(dazu);
    }
    ZeigeKomponenten(neu);
    // The new row has no amount yet, so its energy is 0 and the cursor goes to the amount cell.
    StringGrid1->SetCell(5, r, "0");
    StringGrid1->SetCurrent(3, r);
    StringGrid1->setFocus();
    SetzeGeaendert(true);
    Naehrstoffberechnung();
}

void Tdie_zuordnung::L_LoeschenClick() {
    const int r = StringGrid1->Row();
    std::vector<Diaetkomponente> k = Komponenten();
    // Only rows holding a component can be deleted; empty rows below the last component are
    // ignored.
    if (r < 1 || r > static_cast<int>(k.size())) return;
    k.erase(k.begin() + (r - 1));
    ZeigeKomponenten(k);
    // The cursor stays on the same row number, or on the last row when fewer rows remain.
    StringGrid1->SetCurrent(2, std::min(r, StringGrid1->RowCount() - 1));
    SetzeGeaendert(true);
    Naehrstoffberechnung();
}

void Tdie_zuordnung::L_PortionClick() {
    const int r = StringGrid1->Row();
    const int i = SucheCode(StringGrid1->Cell(1, r));
    // A row without a code, or with a code not in the food table, opens no portion window.
    if (r < 1 || StringGrid1->Cell(1, r).empty() || !CodeGefunden(i)) return;
    // Shared values that ZeigePortionen works from: the row's food, no amount chosen yet, and mode
    // 'd'.
    LebensmittelPuffer = LebensmittelTabelle[i];
    GewaehlteMenge = 0;
    PortionsModus = 'd';
    // QPointer lets the callback see whether the window was deleted before the portion window
    // returned.
    QPointer<Tdie_zuordnung> ich(this);
    const std::string ziel = PortionsZiel(r);
    ZeigePortionen(this, [ich, r, ziel] {
        if (ich) Bewacht([&] { ich->MengeAnwenden(r, ziel); });
    });
}

std::string Tdie_zuordnung::PortionsZiel(int r) const {
    // The key of a row: path, meal and the row's code, each separated by a TAB.
    return pfad_ + '\t' + feld2_ + '\t' + StringGrid1->Cell(1, r);
}

void Tdie_zuordnung::MengeAnwenden(int r, const std::string& ziel) {
    const int menge = GewaehlteMenge;
    GewaehlteMenge = 0;
    // 0 means the portion window returned no amount.
    if (menge == 0) return;
    // Deleted, moved or another meal opened: one food's portion must not land in another's row.
    if (r < 1 || r >= StringGrid1->RowCount() || StringGrid1->Cell(1, r).empty() || PortionsZiel(r) != ziel) {
        ZeigeMeldung(TextOder(256, "The row this choice was made for has changed since the window was opened (it "
                                   "was moved, deleted or holds another food). Nothing was changed: open the window "
                                   "again from that row."));
        return;
    }
    // The amount is written as whole grams, and the portion text comes from the shared
    // Uebergabetext2.
    StringGrid1->SetCell(3, r, std::to_string(menge));
    StringGrid1->SetCell(4, r, Uebergabetext2);
    BerechneZeile(r);
    SetzeGeaendert(true);
    Naehrstoffberechnung();
}

// ---------------------------------------------------------------- meals

void Tdie_zuordnung::M_LoeschenClick() {
    // The meal deleted is the open one, the one the grid shows.
    const auto offen = feld2_.empty() ? QList<QListWidgetItem*>() : ListBox1->findItems(VonCp1252(feld2_), Qt::MatchExactly);
    // The last meal of a type cannot be deleted, and neither can a meal that is not the open one.
    if (offen.isEmpty() || ListBox1->count() < 2) {
        ZeigeMeldung(Meldungstext(325, "Choose the meal to delete first. The last meal of a meal type cannot be deleted."));
        return;
    }
    const int zeile = ListBox1->row(offen.front());
    datei_.LoescheMahlzeit(feld1_, feld2_);
    feld2_.clear();
    SetzeGeaendert(true);
    // Reloads the type's list with no meal open; feld2_ is already empty, so nothing is written
    // back.
    RadioGroup1Click();
    // The meal now at the deleted one's row, the one after it, opens. When the last row was
    // deleted, no meal opens.
    if (zeile < ListBox1->count()) {
        {
            const QSignalBlocker stumm(ListBox1);
            ListBox1->setCurrentRow(zeile);
        }
        ListBox1Click();
    }
}

void Tdie_zuordnung::M_KopierenClick() {
    if (feld2_.empty()) return;
    const int spalten = PlanSpalten();
    // The copy goes to the shared row clipboard file and is kept in memory with its column count,
    // so the window can recognise its own copy.
    const std::string text = Zwischenablagetext(OffeneMahlzeit(), spalten);
    SchreibeDateiSicher(Zwischendatei(), text);
    zwischenText_ = text;
    zwischenSpalten_ = spalten;
}

void Tdie_zuordnung::M_EinfuegenClick() {
    // Insertion needs a place: the new meal goes before the open one in the open type of a file
    // with a path.
    if (pfad_.empty() || feld1_.empty() || feld2_.empty()) {
        ZeigeMeldung(Meldungstext(326, "Choose a diet, a meal type and a meal first: the copied rows are inserted as a "
                                       "new meal before it."));
        return;
    }
    // The open meal is written back first, because the list and datei_ change below.
    Update_Clp();
    std::string text;
    try {
        // A missing clipboard file leaves the text empty, and so nothing is inserted.
        text = LiesDateiText(Zwischendatei());
    } catch (const EinAusgabeFehler&) {
        // No row clipboard yet: nothing to insert.
    }
    std::vector<int> spalten;
    // If the file still holds this window's own copy, the column count it was made with is passed
    // first; the current plan's count always follows.
    if (!zwischenText_.empty() && text == zwischenText_) spalten.push_back(zwischenSpalten_);
    spalten.push_back(PlanSpalten());
    const Zwischenablageinhalt inhalt = LiesZwischenablage(TeileZeilen(text), spalten);
    // The name of the meal the new one is inserted before.
    const std::string vor = feld2_;
    feld2_.clear();
    LeereMahlzeit();
    // Nothing readable: the meal closes and the type's list is shown with none selected.
    if (inhalt.komponenten.empty()) {
        FuelleMahlzeiten(-1);
        Naehrstoffberechnung();
        return;
    }
    // The name comes from the clipboard's heading and is made unique within the type.
    Diaetmahlzeit m{datei_.EindeutigerName(feld1_, NameAusUeberschrift(inhalt.name)), inhalt.komponenten, "",
                    inhalt.hinweise};
    datei_.FuegeMahlzeitEin(feld1_, vor, m);
    SetzeGeaendert(true);
    // The new meal is open at once, so what is typed next is kept.
    FuelleMahlzeiten(-1);
    // Opens the inserted meal at once, through currentItemChanged or ListBox1Click.
    WaehleMahlzeit(m.name);
}

// ---------------------------------------------------------------- saving and closing

bool Tdie_zuordnung::BitBtn1Click() {
    // Writes back first, so the question and the write cover the latest edits.
    if (!feld2_.empty()) Update_Clp();
    // No clears the change mark without writing; datei_ still holds the edits.
    if (!FrageJaNein(Speicherfrage())) {
        SetzeGeaendert(false);
        return true;
    }
    // With no file path there is nowhere to write; this counts as done.
    if (pfad_.empty()) return true;
    // False when the user refused to write over a file that changed on disk.
    if (!DarfSchreiben()) return false;
    try {
        Schreibe();
    } catch (const EinAusgabeFehler& e) {
        ZeigeFehler(Meldungstext(1144, "The diet file was not saved, the changes are still in the window:") + "\n" +
                    e.what());
        return false;
    }
    SetzeGeaendert(false);
    // The list is refilled so a new file appears, with the saved file marked again.
    FuelleDateiliste();
    return true;
}

std::string Tdie_zuordnung::Speicherfrage() const {
    std::string frage = Meldungstext(319, "Do you want to save the changes to the diet file?");
    if (pfad_.empty()) return frage;
    // The name shown in the question is the file name without the program folder.
    const std::string name = pfad_.substr(std::min(pfad_.size(), Programmordner.size()));
    return frage + "\n" + ZuCp1252(VonDateisystem(name));
}

// The window holds the whole file: written over a file another window stored meanwhile (diets
// taken over from an earlier version), it would undo that.
bool Tdie_zuordnung::DarfSchreiben() {
    std::vector<std::string> jetzt;
    try {
        // A missing file is simply written. Errors while checking are left for the write to
        // report.
        if (!std::filesystem::is_regular_file(pfad_)) return true;
        jetzt = LiesZeilen(pfad_);
    } catch (const std::exception&) {
        return true;  // the write reports what is wrong with the file
    }
    // The file is unchanged since it was read or last written by this window, so no question is
    // asked.
    if (jetzt == gelesen_) return true;
    return FrageJaNein(Meldungstext(1153, "The diet file was changed in another window after this editor read it "
                                          "(diets taken over from an earlier version). Saving the editor's copy now "
                                          "would undo those changes. Save it anyway?"));
}

void Tdie_zuordnung::Schreibe() {
    datei_.Schreibe(pfad_);
    // The snapshot now matches the file, so the next save does not ask again.
    gelesen_ = datei_.Zeilen();
}

void Tdie_zuordnung::BitBtn2Click() { close(); }

void Tdie_zuordnung::BitBtn3Click() { ZeigeHilfe("mahlzeiteneditor.html"); }

void Tdie_zuordnung::closeEvent(QCloseEvent* e) {
    bool schliessen = true;
    Bewacht([&] {
        // Yes writes (when there is a path), No closes without writing, and Cancel keeps the
        // window open; so do a refused overwrite and a failed write.
        if (!feld2_.empty()) Update_Clp();
        if (!Geaendert()) return;
        Knopf k = FrageJaNeinAbbrechen(Speicherfrage());
        if (k == Knopf::Abbrechen) {
            schliessen = false;
        } else if (k == Knopf::Ja && !pfad_.empty()) {
            if (!DarfSchreiben()) {
                schliessen = false;
                return;
            }
            try {
                Schreibe();
            } catch (const EinAusgabeFehler& f) {
                ZeigeFehler(Meldungstext(1144, "The diet file was not saved, the changes are still in the window:") +
                            "\n" + f.what());
                schliessen = false;
            }
        }
    });
    if (!schliessen) {
        e->ignore();
        return;
    }
    // The mark is cleared and offen_ reset, so the next Oeffnen starts from Neu.
    SetzeGeaendert(false);
    offen_ = false;
    Fenster::closeEvent(e);
}

}  // namespace kestrum
