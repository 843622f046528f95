/*
 * A dialog that shows the fields of an EpiInfo or dBase file and lets the user assign them to the
 * twelve standard survey variables, then replaces the survey window's data with the import.
 * ImportClick picks the file and runs the command; Oeffnen reads it with LiesImportdatei;
 * FormCreate fills the combo boxes and applies Vorauswahl. Geaendert keeps each field in at most
 * one row, and BitBtn1Click runs Importiere with the chosen date order. The flag fuellen_ mutes
 * Geaendert while the code itself sets the boxes.
 */
#include "survey/Importdialog.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Hilfe.h"
#include "survey/Anthro_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

namespace kestrum {

namespace {

// Ties Tepif to befehle::SurveyImport, which ImportClick runs with the chosen path as the only
// argument.
FensterRegistrierung<Tepif> registrierung(befehle::SurveyImport);

// In the same order as the radio buttons "ddmmyy", "mmddyy" and "yymmdd", so a button's index
// gives the order Importiere expects.
const char* const Ordnungen[3] = {"dmy", "mdy", "ymd"};

// Puts "\n" between the lines with none at the end; an empty list gives an empty text.
std::string Verbunden(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += (s.empty() ? "" : "\n") + z;
    return s;
}

}  // namespace

Tepif::Tepif() : Fenster("Tepif", QSize(560, 600)) {
    setWindowTitle(Beschriftung(1031, "Import EPI Info File"));
    // The survey is replaced on OK: nothing else may change it while the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    auto* haupt = new QVBoxLayout(this);
    Label3 = new QLabel(Beschriftung(1074, "Please change the assignment if it is not correct"), this);
    QFont f = Label3->font();
    f.setBold(true);
    Label3->setFont(f);
    haupt->addWidget(Label3);

    auto* raster = new QGridLayout;
    Label2 = new QLabel(Beschriftung(1099, "Survey variables"), this);
    Label1 = new QLabel(this);
    raster->addWidget(Label2, 0, 0);
    raster->addWidget(Label1, 0, 1);
    for (int k = 0; k < 12; ++k) {
        // Row k of the grid shows StandardNamen[k + 1], because the assignment rows are numbered
        // 1..12.
        Edit[k] = new QLineEdit(QString::fromLatin1(StandardNamen[static_cast<size_t>(k + 1)]), this);
        // The standard names stand as the program's side of the assignment: readable, not editable.
        Edit[k]->setReadOnly(true);
        Edit[k]->setFocusPolicy(Qt::NoFocus);
        Edit[k]->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
        Edit[k]->setMaximumWidth(140);
        ComboBox[k] = new QComboBox(this);
        ComboBox[k]->setObjectName(QStringLiteral("ComboBox%1").arg(k + 1));
        ComboBox[k]->setMinimumWidth(220);
        raster->addWidget(Edit[k], k + 1, 0);
        raster->addWidget(ComboBox[k], k + 1, 1);
        // Passes the 1-based row, matching Zuordnung.
        Verbinde(ComboBox[k], &QComboBox::currentIndexChanged, this, [this, k](int) { Geaendert(k + 1); });
    }
    raster->setColumnStretch(1, 1);
    haupt->addLayout(raster);

    RadioGroup1 = new QGroupBox(Beschriftung(1100, "Date format"), this);
    auto* r = new QHBoxLayout(RadioGroup1);
    const char* namen[3] = {"ddmmyy", "mmddyy", "yymmdd"};
    for (int i = 0; i < 3; ++i) {
        Datumsformat[i] = new QRadioButton(QString::fromLatin1(namen[i]), RadioGroup1);
        r->addWidget(Datumsformat[i]);
    }
    haupt->addWidget(RadioGroup1);

    NichtZugeordnetLabel = new QLabel(this);
    NichtZugeordnetLabel->setWordWrap(true);
    haupt->addWidget(NichtZugeordnetLabel);
    Hinweise = new QLabel(this);
    Hinweise->setWordWrap(true);
    Hinweise->setStyleSheet(QStringLiteral("QLabel { color: #8a2b00; }"));
    haupt->addWidget(Hinweise);
    haupt->addStretch();

    auto* knoepfe = new QHBoxLayout;
    HilfeKnopf = new QPushButton(Beschriftung(0, "Help"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "OK"), this);
    Abbrechen = new QPushButton(Beschriftung(0, "Cancel"), this);
    BitBtn1->setDefault(true);
    knoepfe->addWidget(HilfeKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(Abbrechen);
    haupt->addLayout(knoepfe);
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(Abbrechen, &QPushButton::clicked, this, [this](bool) { close(); });
    Verbinde(HilfeKnopf, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("survey-tools.html"); });
}

void Tepif::Oeffnen(const Befehlsargumente& argumente) {
    // Without a path the dialog is left empty.
    if (argumente.empty()) return;
    try {
        Sanduhr sanduhr;
        datei_ = LiesImportdatei(argumente[0]);
    } catch (const EinAusgabeFehler& e) {
        // On a read error the file is cleared and the dialog closed before the message, which
        // already names the file, is shown.
        datei_ = {};
        close();
        ZeigeMeldung(e.what());
        return;
    }
    FormCreate();
    if (const QScreen* schirm = screen()) move(schirm->availableGeometry().center() - rect().center());
}

void Tepif::FormCreate() {
    // Filling fires currentIndexChanged many times; with fuellen_ set, Geaendert does not clear
    // rows against a half-filled state.
    fuellen_ = true;
    Label1->setText(datei_.art == Importart::EpiInfo ? QStringLiteral("EPI Info 6") : QStringLiteral("DBase"));
    // Any system order other than "mdy" or "ymd" checks ddmmyy.
    const int ordnung = SystemDatumsformat == "mdy" ? 1 : SystemDatumsformat == "ymd" ? 2 : 0;
    Datumsformat[ordnung]->setChecked(true);
    for (QComboBox* c : ComboBox) {
        c->clear();
        // The blank first item carries -1 as "none". Memo fields get no item, but the others keep
        // their index in datei_.felder as data, so the data always points into felder.
        c->addItem(QString(), -1);
        for (size_t i = 0; i < datei_.felder.size(); ++i)
            if (!IstMemofeld(datei_.felder[i])) c->addItem(VonCp1252(datei_.felder[i].name), static_cast<int>(i));
    }
    const Zuordnung z = Vorauswahl(datei_.felder);
    for (int k = 1; k <= 12; ++k) Waehle(k, z[static_cast<size_t>(k)]);
    std::vector<std::string> hinweise = datei_.hinweise;
    for (const auto& f : datei_.felder)
        if (IstMemofeld(f)) hinweise.push_back("The field " + f.name + " keeps its text in a separate memo file; it is not imported.");
    Hinweise->setText(VonCp1252(Verbunden(hinweise)));
    Hinweise->setVisible(!hinweise.empty());
    setWindowTitle(Beschriftung(1031, "Import EPI Info File") + QStringLiteral(" - ") +
                   VonCp1252(std::filesystem::path(datei_.name).filename().string()));
    fuellen_ = false;
    // Called after fuellen_ is cleared, once, for the finished preselection.
    ZeigeNichtZugeordnet();
}

void Tepif::Waehle(int zeile, int feld) {
    if (zeile < 1 || zeile > 12) return;
    QComboBox* c = ComboBox[zeile - 1];
    // A field without an item (-1, or a memo field) is not found, and the row shows the blank
    // item.
    const int i = c->findData(feld);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

Zuordnung Tepif::AktuelleZuordnung() const {
    Zuordnung z = KeineZuordnung();
    // Entry 0 keeps what KeineZuordnung gives it; only rows 1..12 come from the boxes.
    for (int k = 1; k <= 12; ++k) z[static_cast<size_t>(k)] = ComboBox[k - 1]->currentData().toInt();
    return z;
}

void Tepif::Geaendert(int zeile) {
    if (fuellen_) return;
    // A field goes to one variable: choosing it here takes it from the row that had it.
    const int feld = ComboBox[zeile - 1]->currentData().toInt();
    // Choosing field 3 for HEIGHT while WEIGHT holds field 3 blanks WEIGHT. Choosing the blank
    // item clears nothing. fuellen_ keeps these resets from calling Geaendert again.
    if (feld >= 0) {
        fuellen_ = true;
        for (int k = 1; k <= 12; ++k)
            if (k != zeile && ComboBox[k - 1]->currentData().toInt() == feld) ComboBox[k - 1]->setCurrentIndex(0);
        fuellen_ = false;
    }
    ZeigeNichtZugeordnet();
}

void Tepif::ZeigeNichtZugeordnet() {
    const Zuordnung z = AktuelleZuordnung();
    std::string leer;
    for (int k = 1; k <= 12; ++k)
        if (z[static_cast<size_t>(k)] < 0) leer += std::string(leer.empty() ? "" : ", ") + StandardNamen[static_cast<size_t>(k)];
    std::string fremd;
    for (const auto& n : NichtZugeordnet(datei_.felder, z)) fremd += (fremd.empty() ? "" : ", ") + n;
    std::string text;
    // The first line lists fields no row takes and the second lists rows no field fills; the label
    // is empty when neither exists.
    if (!fremd.empty()) text += "Fields no variable takes, imported as variables of their own from column 16: " + fremd + ".";
    if (!leer.empty()) text += std::string(text.empty() ? "" : "\n") + "Variables no field fills: " + leer + ".";
    NichtZugeordnetLabel->setText(VonCp1252(text));
}

void Tepif::BitBtn1Click() {
    TAnthro_f* anthro = Einzelfenster<TAnthro_f>::Instanz();
    // Without the survey window there is nothing to replace, so the dialog just closes.
    if (!anthro) {
        close();
        return;
    }
    const Zuordnung z = AktuelleZuordnung();
    std::string ordnung = "dmy";
    // The checked button decides; "dmy" stands when none is checked.
    for (int i = 0; i < 3; ++i)
        if (Datumsformat[i]->isChecked()) ordnung = Ordnungen[i];
    std::vector<std::string> hinweise;
    {
        Sanduhr sanduhr;
        // The current survey is passed so the new one keeps its options, reference and page
        // inputs; it is then moved in whole, and the cursor goes to cell (1, 1).
        Importergebnis e = Importiere(datei_, z, ordnung, anthro->Daten());
        hinweise = std::move(e.hinweise);
        anthro->Daten() = std::move(e.survey);
        anthro->Ereignis(SurveyEreignis::Import);
        anthro->PG->SetCurrent(1, 1);
        anthro->Aktualisieren();
    }
    close();
    // The notes appear only after the dialog has closed.
    if (!hinweise.empty()) ZeigeMeldung(Verbunden(hinweise));
}

// ---- The survey window's command ---------------------------------------------------------------

void TAnthro_f::ImportClick() {
    PageControl1->setCurrentWidget(General);
    PageControl2->setCurrentIndex(0);
    // The import replaces the survey, so a false answer from FrageSpeichern stops here, before any
    // file is chosen.
    if (!FrageSpeichern(false)) return;
    auto pfad = Dlg().DateiOeffnen(Meldungstext(1031, "Import EPI Info File"), Einstellungen.letzterOrdner,
                                   "EPI-Info-6, DBase (*.rec *.dbf *.REC *.DBF)");
    if (!pfad || pfad->empty()) return;
    const std::string ordner = std::filesystem::path(*pfad).parent_path().string();
    // A folder longer than KapLetzterOrdner is not stored, and the last folder stays as it was.
    if (ordner.size() <= einstellung_typ::KapLetzterOrdner) Einstellungen.letzterOrdner = ordner;
    FuehreBefehlAus(befehle::SurveyImport, {*pfad});
}

}  // namespace kestrum
