/*
 * Holds the option rules as free functions and the options window that edits the shared
 * Einstellungen record. The constructor builds the layout, connects every handler through the
 * guard, and fills the controls; Fuelle copies the record into them and stores that state as the
 * snapshot gefuellt_. OK compares what is shown now with the snapshot and writes back only the
 * fields that differ, then announces EinstellungenGeaendert and saves. The graphics-print box, the
 * extra-nutrient buttons and Reset write the record at once, so Cancel does not undo them. While
 * shown, the window hears every settings announcement and refills itself only when the user has
 * changed nothing, ignoring its own announcement through meldet_.
 */
#include "fenster/Optionen.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Start.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Hilfe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace kestrum {

namespace {

// The cast to unsigned char keeps bytes above 127 valid for toupper; only single-byte case mapping
// is done, on a copy.
std::string Gross(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Any number outside 1..MaxNaehrstoffe, KeinNaehrstoff included, yields an empty name, which
// clears the field showing it.
QString Langname(int nr) {
    if (nr < 1 || nr > MaxNaehrstoffe) return {};
    return VonCp1252(NaehrstoffTabelle[nr].name);
}

constexpr int KeinNaehrstoff = MaxNaehrstoffe + 1;  // 225

}  // namespace

// --- Rules ---

void SetzeEnergieeinheit(bool inKJ) {
    // A factor of zero or less counts as kcal; the factor is 1 for kJ and 4.184 for kcal.
    const float alt = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 4.184f;
    // Example: kcal to kJ turns 1500 into lrint(1500 * 4.184 / 1 / 100) = lrint(62.76) = 63, so
    // 6300; back to kcal, 6300 / 4.184 / 100 = 15.06 rounds to 15, so 1500 again; never below 100.
    const float neu = inKJ ? 1.0f : 4.184f;
    // The two reduced diets are kept in the display unit: they keep their energy, not their
    // number (1000 kcal would otherwise become a diet of 1000 kJ). Whole hundreds, as their edits step.
    if (alt != neu)
        for (int32_t* d : {&Einstellungen.diaetEnergie1, &Einstellungen.diaetEnergie2})
            *d = std::max<int32_t>(100, static_cast<int32_t>(std::lrint(*d * alt / neu / 100.0)) * 100);
    // Set only after the conversion, which reads the old factor.
    Einstellungen.energieFaktor = neu;
    // Nutrient 1 carries the energy unit, so its unit text follows the new factor.
    NaehrstoffTabelle[1].einheit = EnergieEinheitText(Einstellungen.energieFaktor);
}

// position is the 0-based place the combo box stores (k - 1), so nr is the nutrient number; e.g.
// position 4 gives nr 5, refused if the other column already shows 5. The top position gives
// KeinNaehrstoff, the empty choice. On refusal ziel stays unchanged.
bool WaehleDruckNaehrstoff(int position, uint8_t andererNaehrstoff, uint8_t& ziel) {
    // Nutrient 0 lies outside every table the printout indexes.
    if (position < 0 || position > MaxNaehrstoffe) return false;
    int nr = position + 1;
    if (nr == andererNaehrstoff) return false;
    ziel = static_cast<uint8_t>(nr);
    return true;
}

// Case-insensitive substring test on the program path.
bool VorlageMoeglich(const std::string& textprogramm) {
    return Gross(textprogramm).find("WINWORD") != std::string::npos;
}

// The error_code overload makes an unreadable path count as absent instead of throwing, giving an
// empty string.
std::string OfficeImProgrammordner() {
    std::string pfad = Programmordner + "oo/program/swriter";
    std::error_code ec;
    return std::filesystem::is_regular_file(pfad, ec) ? pfad : std::string();
}

// bytes is filled even on refusal; a character Windows-1252 cannot hold does not survive the round
// trip, so the decoded bytes differ from text. The capacity is counted in bytes.
bool PasstInFeld(const QString& text, size_t kapazitaet, std::string& bytes) {
    bytes = ZuCp1252(text);
    return bytes.size() <= kapazitaet && VonCp1252(bytes) == text;
}

// --- The window ---

TOptionen::TOptionen() : Fenster("TOptionen", QSize(780, 520)) {
    setWindowTitle(Beschriftung(238, "Options"));

    GroupBox1 = new QGroupBox(Beschriftung(643, "Print output in"), this);
    RadioButton3 = new QRadioButton(Beschriftung(644, "Word processor (with templates)"), GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Label1 = new QLabel(Beschriftung(753, "Template for printouts:"), GroupBox1);
    Edit2 = new QLineEdit(GroupBox1);
    // Kept with its own type so its Gewaehlt signal can be connected below.
    auto* vorlagen = new Auswahlliste(GroupBox1);
    FileListBox1 = vorlagen;
    FileListBox1->setMaximumHeight(90);
    CheckBox6 = new QCheckBox(Beschriftung(767, "Print with graphics"), GroupBox1);
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addWidget(RadioButton3);
    g1->addWidget(Edit1);
    g1->addWidget(Label1);
    g1->addWidget(Edit2);
    g1->addWidget(FileListBox1);
    g1->addWidget(CheckBox6);

    GroupBox5 = new QGroupBox(this);
    RadioButton1 = new QRadioButton(QStringLiteral("Open Office"), GroupBox5);
    Edit5 = new QLineEdit(GroupBox5);
    auto* g5 = new QVBoxLayout(GroupBox5);
    g5->addWidget(RadioButton1);
    g5->addWidget(Edit5);

    // The two kinds sit in different boxes but exclude each other.
    programme_ = new QButtonGroup(this);
    programme_->addButton(RadioButton3);
    programme_->addButton(RadioButton1);

    GroupBox6 = new QGroupBox(Beschriftung(779, "Extra nutrients in the plan printout"), this);
    ComboBox1 = new QComboBox(GroupBox6);
    // Only nutrients the description file names: an unnamed one would print a blank column.
    // Each entry holds its nutrient's place in the table, as the choice rule takes it.
    for (int k = 1; k <= MaxNaehrstoffe; ++k)
        if (!Langname(k).isEmpty()) ComboBox1->addItem(Langname(k), k - 1);
    // The last, empty entry carries KeinNaehrstoff - 1 (224), so choosing it stores KeinNaehrstoff
    // (225) and clears that column.
    ComboBox1->addItem(QString(), KeinNaehrstoff - 1);
    ComboBox1->setCurrentIndex(0);
    Button3 = new QPushButton(QStringLiteral(">"), GroupBox6);
    Button4 = new QPushButton(QStringLiteral(">"), GroupBox6);
    Edit3 = new QLineEdit(GroupBox6);
    Edit4 = new QLineEdit(GroupBox6);
    // Read-only: the names come only from the buttons, and Fenster's character check passes these
    // fields by.
    Edit3->setReadOnly(true);
    Edit4->setReadOnly(true);
    Button5 = new QPushButton(Beschriftung(155, "Clear both"), GroupBox6);
    auto* g6 = new QGridLayout(GroupBox6);
    g6->addWidget(ComboBox1, 0, 0, 1, 2);
    g6->addWidget(Button3, 1, 0);
    g6->addWidget(Edit3, 1, 1);
    g6->addWidget(Button4, 2, 0);
    g6->addWidget(Edit4, 2, 1);
    g6->addWidget(Button5, 3, 1, Qt::AlignRight);

    GroupBox2 = new QGroupBox(Beschriftung(656, "Energy unit"), this);
    kcal = new QRadioButton(QStringLiteral("k&cal"), GroupBox2);
    kJ = new QRadioButton(QStringLiteral("k&J"), GroupBox2);
    auto* g2 = new QHBoxLayout(GroupBox2);
    g2->addWidget(kcal);
    g2->addWidget(kJ);

    GroupBox3 = new QGroupBox(Beschriftung(653, "Reference for energy, protein, fat and carbohydrate"), this);
    RadioButton4 = new QRadioButton(Beschriftung(654, "Fixed values of the person group"), GroupBox3);
    RadioButton5 = new QRadioButton(Beschriftung(655, "Computed from the person's energy requirement"), GroupBox3);
    auto* g3 = new QVBoxLayout(GroupBox3);
    g3->addWidget(RadioButton4);
    g3->addWidget(RadioButton5);

    CheckBox5 = new QCheckBox(Beschriftung(782, "Show portions in an extra column of the plan"), this);

    BitBtn1 = new QPushButton(Beschriftung(461, "&OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
    Button1 = new QPushButton(QStringLiteral("Reset"), this);
    // Enter anywhere in the window triggers OK.
    BitBtn1->setDefault(true);

    Verbinde(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    Verbinde(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    Verbinde(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Verbinde(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    // Mouse clicks and key moves in the template list run the same handler.
    Verbinde(vorlagen, &Auswahlliste::Gewaehlt, this, [this] { FileListBox1Click(); });
    Verbinde(CheckBox6, &QCheckBox::clicked, this, [this] { CheckBox6Click(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Verbinde(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* links = new QVBoxLayout;
    links->addWidget(GroupBox1);
    links->addWidget(GroupBox5);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(GroupBox2);
    rechts->addWidget(GroupBox3);
    rechts->addWidget(CheckBox5);
    rechts->addWidget(GroupBox6);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knoepfe);

    // First fill; BeimOeffnen repeats both steps when a closed window opens again.
    FuelleDateiliste();
    Fuelle();
}

void TOptionen::BeimOeffnen() {
    // The settings may have changed since (nutrient selection, the letter's options, a reset).
    FuelleDateiliste();
    Fuelle();
}

void TOptionen::MeldeEinstellungen() {
    // The rollback restores meldet_ however Melde ends, also on an exception.
    const QScopedValueRollback<bool> ende(meldet_, true);
    Melde(ereignisse::EinstellungenGeaendert);
}

void TOptionen::EinstellungenAufnehmen() {
    // Set while this window announces, so its own announcement does not refill it. Otherwise only
    // the nutrient fields are refreshed, since their buttons store at once and the rest would
    // overwrite the user's edits.
    if (meldet_) return;
    // What the user is changing stays; OK stores only that.
    if (Gezeigt() == gefuellt_) Fuelle();
    else ZeigeDruckNaehrstoffe();
}

// Covers exactly what OK writes back; the graphics box and the extra nutrients are left out
// because their handlers store them directly.
TOptionen::Stand TOptionen::Gezeigt() const {
    Stand s;
    s.kJ = kJ->isChecked();
    s.microsoft = RadioButton3->isChecked();
    s.office = RadioButton1->isChecked();
    s.referenzGruppe = RadioButton4->isChecked();
    s.portionen = CheckBox5->isChecked();
    s.programmMicrosoft = Edit1->text();
    s.programmOffice = Edit5->text();
    s.vorlage = Edit2->text();
    return s;
}

// Cleared first so a refill does not list files twice; only *.dot files of the program folder,
// sorted by name.
void TOptionen::FuelleDateiliste() {
    FileListBox1->clear();
    QDir ordner(VonDateisystem(Programmordner));
    const QStringList namen = ordner.entryList({QStringLiteral("*.dot")}, QDir::Files, QDir::Name);
    for (const QString& n : namen) FileListBox1->addItem(n);
}

void TOptionen::ZeigeDruckNaehrstoffe() {
    Edit3->setText(Langname(Einstellungen.druckNaehrstoff1));
    Edit4->setText(Langname(Einstellungen.druckNaehrstoff2));
}

// The buttons share an exclusive group, so checking one unchecks the other.
void TOptionen::WaehleOffice(bool microsoft) {
    (microsoft ? RadioButton3 : RadioButton1)->setChecked(true);
}

// Only the kcal factor (4.184) exceeds 2; kJ is 1.
void TOptionen::Fuelle() {
    const einstellung_typ& e = Einstellungen;
    (e.energieFaktor > 2 ? kcal : kJ)->setChecked(true);
    // A kind the record does not know selects neither.
    programme_->setExclusive(false);
    // An exclusive group will not uncheck its checked button, hence exclusivity is off for these
    // two calls.
    RadioButton3->setChecked(false);
    RadioButton1->setChecked(false);
    programme_->setExclusive(true);
    Edit2->clear();
    if (e.textprogrammArt == "ww") {
        WaehleOffice(true);
        // The click handler clears the other kind's path; the searched path it puts in Edit1 is
        // then replaced by the stored one.
        RadioButton3Click();
        Edit1->setText(VonCp1252(e.textprogramm));
        // Set after Edit1: changing Edit1 runs Edit1Change, which may clear Edit2, and would wipe
        // the stored template if the order were reversed.
        Edit2->setText(VonCp1252(e.wordVorlage));
    } else if (e.textprogrammArt == "oo") {
        WaehleOffice(false);
        RadioButton1Click();
        Edit5->setText(VonCp1252(e.textprogramm));
    }
    CheckBox6->setChecked(e.grafikDruck == 'g');
    (e.referenzModus == 'D' ? RadioButton4 : RadioButton5)->setChecked(true);
    CheckBox5->setChecked(e.portionsSpalte != 0);
    ZeigeDruckNaehrstoffe();
    // Taken last, after every control is set, so the snapshot equals what is shown.
    gefuellt_ = Gezeigt();
}

void TOptionen::RadioButton3Click() {
    WaehleOffice(true);
    // The search may return an empty path, which leaves Edit1 empty.
    Edit1->setText(VonCp1252(SucheWinword()));
    Edit5->clear();
}

void TOptionen::RadioButton1Click() {
    WaehleOffice(false);
    // Here the suite installed on the system counts as well as one in the program folder.
    std::string office = OfficeImProgrammordner();
    // Falls back to the same search RadioButton3Click uses.
    if (office.empty()) office = SucheWinword();
    if (!office.empty()) {
        Edit5->setText(VonCp1252(office));
        Edit1->clear();
        return;
    }
    // Nothing found: after the message the window switches to the other kind.
    ZeigeMeldung(Text(433));
    RadioButton3Click();
}

void TOptionen::Edit1Change() {
    // Runs on every change of Edit1, also when Fuelle or a click handler sets it.
    if (!VorlageMoeglich(ZuCp1252(Edit1->text()))) Edit2->clear();
}

void TOptionen::FileListBox1Click() {
    Edit2->clear();
    QListWidgetItem* item = FileListBox1->currentItem();
    // The file system's name of the listed file (the listing's decoding reversed).
    std::string name = item && item->isSelected() ? InsDateisystem(item->text()) : std::string();
    // Accepts the name when it contains ".DOT" anywhere, in any letter case.
    if (name.empty() || Gross(name).find(".DOT") == std::string::npos) {
        Dlg().Meldung(Text(389), MeldungsArt::Information, Knoepfe::Ok);
        return;
    }
    WaehleOffice(true);
    Edit5->clear();
    // The template is stored as a full path in the program folder.
    Edit2->setText(VonCp1252(Programmordner + name));
}

void TOptionen::CheckBox6Click() {
    // Written to the record at once, not on OK, and not part of the snapshot.
    if (CheckBox6->isChecked()) {
        Einstellungen.grafikDruck = 'g';
        WaehleOffice(true);
        Edit5->clear();
        // Graphic printouts need a template: the standard one when none is chosen.
        if (Edit2->text().isEmpty()) Edit2->setText(VonCp1252(Programmordner + StandardVorlage));
    } else {
        Einstellungen.grafikDruck = 'n';
    }
}

// -1 when the combo box is empty, which WaehleDruckNaehrstoff refuses.
int TOptionen::GewaehltePosition() const {
    const int i = ComboBox1->currentIndex();
    return i < 0 ? -1 : ComboBox1->itemData(i).toInt();
}

void TOptionen::Button3Click() {
    // Stored in the record at once; refused when it equals the second column's nutrient.
    if (WaehleDruckNaehrstoff(GewaehltePosition(), Einstellungen.druckNaehrstoff2, Einstellungen.druckNaehrstoff1))
        ZeigeDruckNaehrstoffe();
}

void TOptionen::Button4Click() {
    if (WaehleDruckNaehrstoff(GewaehltePosition(), Einstellungen.druckNaehrstoff1, Einstellungen.druckNaehrstoff2))
        ZeigeDruckNaehrstoffe();
}

void TOptionen::Button5Click() {
    // Both columns become KeinNaehrstoff, whose name is empty.
    Einstellungen.druckNaehrstoff1 = KeinNaehrstoff;
    Einstellungen.druckNaehrstoff2 = KeinNaehrstoff;
    ZeigeDruckNaehrstoffe();
}

void TOptionen::BitBtn1Click() {
    // Checked first, so that a refused path leaves every setting as it was.
    bool oo = RadioButton1->isChecked(), ww = RadioButton3->isChecked();
    std::string programm, vorlage;
    // With neither kind checked no program path is checked or stored.
    QLineEdit* programmfeld = oo ? Edit5 : Edit1;
    if ((oo || ww) && !PasstInFeld(programmfeld->text(), einstellung_typ::KapTextprogramm, programm)) {
        ZeigeFehler(Text(1185) + " " + ZuCp1252(programmfeld->text()));
        programmfeld->setFocus();
        return;
    }
    // The template field is checked always, even when empty.
    if (!PasstInFeld(Edit2->text(), einstellung_typ::KapWordVorlage, vorlage)) {
        ZeigeFehler(Text(1185) + " " + ZuCp1252(Edit2->text()));
        Edit2->setFocus();
        return;
    }
    // Only what the user changed here: another window may have changed the rest meanwhile.
    einstellung_typ& e = Einstellungen;
    const Stand jetzt = Gezeigt();
    // Only when the choice changed, so the diet energies are converted only for an actual switch.
    if (jetzt.kJ != gefuellt_.kJ) SetzeEnergieeinheit(jetzt.kJ);
    const bool programmGeaendert = jetzt.microsoft != gefuellt_.microsoft || jetzt.office != gefuellt_.office ||
                                   jetzt.programmMicrosoft != gefuellt_.programmMicrosoft ||
                                   jetzt.programmOffice != gefuellt_.programmOffice;
    // The path is stored only when a kind is chosen and either the kind or a path field differs
    // from the snapshot.
    if (programmGeaendert && (oo || ww)) {
        e.textprogrammArt = oo ? "oo" : "ww";
        e.textprogramm = programm;
    }
    if (jetzt.vorlage != gefuellt_.vorlage) e.wordVorlage = vorlage;
    if (jetzt.referenzGruppe != gefuellt_.referenzGruppe) e.referenzModus = jetzt.referenzGruppe ? 'D' : 'B';
    // 100 is the value stored for "column shown".
    if (jetzt.portionen != gefuellt_.portionen) e.portionsSpalte = jetzt.portionen ? 100 : 0;
    // With the snapshot matching what is shown, the settings announcement below counts as no user
    // change.
    gefuellt_ = jetzt;
    // The grid shows energy in the unit just chosen.
    MeldeEinstellungen();
    SpeichereEinstellungen();
    close();
}

// Leaves the record as it is; what the graphics box, the nutrient buttons or Reset stored already
// stays.
void TOptionen::BitBtn2Click() { close(); }

void TOptionen::BitBtn3Click() { ZeigeHilfe("optionen.html"); }

void TOptionen::Button1Click() {
    // Copied, since StandardEinstellungen overwrites the record.
    const std::string empfehlungen = Einstellungen.empfehlungsDatei;
    {
        // The wait cursor covers only resetting the defaults and is back before the file load
        // below.
        Sanduhr sanduhr;
        StandardEinstellungen();
    }
    // The defaults name the delivered recommendation file: the table in memory becomes its groups,
    // or an editor's save would write the groups of the file before into it.
    if (Einstellungen.empfehlungsDatei != empfehlungen) {
        try {
            LadeEmpfehlungen(Einstellungen.empfehlungsDatei);
            GruppennamenGeaendert = 'y';
        } catch (const EinAusgabeFehler&) {
            // Without that file the table stays the one it was, under its own name.
            Einstellungen.empfehlungsDatei = empfehlungen;
            // Saved so the stored settings name the table that stays in memory.
            SpeichereEinstellungen();
        }
    }
    // The defaults change the unit and the selection: the grid follows at once, also when the
    // window is then cancelled.
    NaehrstoffTabelle[1].einheit = EnergieEinheitText(Einstellungen.energieFaktor);
    MeldeEinstellungen();
    // Refilling also renews the snapshot, so a later OK writes only what is changed after the
    // reset.
    Fuelle();
}

namespace {
// Registers the window as the options command when the program loads.
FensterRegistrierung<TOptionen> registrierung(befehle::Optionen);

// Every settings announcement reaches the options window, but only while it is shown.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] { GezeigtesFensterFolgt(&TOptionen::EinstellungenAufnehmen); });
}  // namespace

}  // namespace kestrum
