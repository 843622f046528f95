/*
 * A dialog that turns one chosen meal per meal type into a plan. Oeffnen reads the diet file,
 * derives the offered types and their meals, and fills one label and list per type. OK collects
 * the choices through Gewaehlt, composes the plan, writes it to the program folder and sets the
 * document listing. It then closes, shows the listing and hands the plan to the plan window. The
 * two check boxes write straight into the settings and are re-read whenever the settings change.
 */
#include "diets/Diaetauswahl.h"

#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "diets/DiaetUebergabe.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {
// Makes the window openable by the command befehle::Diaetauswahl.
FensterRegistrierung<TDietauswahl> registrierung(befehle::Diaetauswahl);
// The two check boxes show settings (reset with the options, for instance).
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    // Only an existing instance is updated; a settings change never creates the window.
    if (TDietauswahl* d = Einzelfenster<TDietauswahl>::Instanz()) d->ZeigeEinstellungen();
});

// The part after the last '/', or the whole text when there is none: "/x/Kost.dat" gives
// "Kost.dat".
std::string Dateiname(const std::string& pfad) {
    size_t s = pfad.find_last_of('/');
    return s == std::string::npos ? pfad : pfad.substr(s + 1);
}
}  // namespace

TDietauswahl::TDietauswahl() : Fenster("TDietauswahl", QSize(560, 340)) {
    setWindowTitle(Beschriftung(0, "Diet composition"));
    auto* senkrecht = new QVBoxLayout(this);

    Label8 = new QLabel(this);
    QFont f = Label8->font();
    f.setBold(true);
    // The heading is drawn at 1.3 times the default point size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label8->setFont(f);
    senkrecht->addWidget(Label8);

    Label7 = new QLabel(Beschriftung(594, "Choose one meal for each meal type. The empty entry at the end of a list "
                                          "leaves that meal type out."),
                        this);
    Label7->setWordWrap(true);
    senkrecht->addWidget(Label7);

    auto* raster = new QGridLayout;
    // All AngeboteneTypen rows are built up front and stay hidden until Oeffnen fills the ones a
    // file offers.
    for (size_t k = 0; k < AngeboteneTypen; ++k) {
        Label[k] = new QLabel(this);
        ComboBox[k] = new QComboBox(this);
        ComboBox[k]->setMinimumContentsLength(30);
        ComboBox[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Label[k]->setBuddy(ComboBox[k]);
        raster->addWidget(Label[k], static_cast<int>(k), 0);
        raster->addWidget(ComboBox[k], static_cast<int>(k), 1);
    }
    raster->setColumnStretch(1, 1);
    senkrecht->addLayout(raster);

    CheckBox1 = new QCheckBox(Beschriftung(466, "Name the chosen meal in the headings"), this);
    CheckBox2 = new QCheckBox(Beschriftung(595, "Add the nutrient analysis"), this);
    senkrecht->addWidget(CheckBox1);
    senkrecht->addWidget(CheckBox2);
    senkrecht->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    OKBtn = new QPushButton(Beschriftung(0, "OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Beschriftung(0, "Cancel"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "&Help"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    knoepfe->addWidget(BitBtn1);
    senkrecht->addLayout(knoepfe);

    Verbinde(OKBtn, &QPushButton::clicked, this, [this](bool) { OKBtnClick(); });
    Verbinde(CancelBtn, &QPushButton::clicked, this, [this](bool) { CancelBtnClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(CheckBox1, &QCheckBox::clicked, this, [this](bool) { CheckBox1Click(); });
    Verbinde(CheckBox2, &QCheckBox::clicked, this, [this](bool) { CheckBox2Click(); });
    // Starts with every row hidden and OK disabled, as if no file were loaded.
    Leeren();
}

void TDietauswahl::Leeren() {
    // Dropping the earlier file and offer means Gewaehlt and OK cannot see a previous file's meal
    // types.
    datei_ = Diaetdatei();
    angebot_ = Diaetangebot();
    for (size_t k = 0; k < AngeboteneTypen; ++k) {
        Label[k]->clear();
        Label[k]->hide();
        ComboBox[k]->clear();
        ComboBox[k]->hide();
    }
    OKBtn->setEnabled(false);
}

void TDietauswahl::Oeffnen(const Befehlsargumente& argumente) {
    Leeren();
    // Only the first argument counts; a bare name without '/' is put after Programmordner.
    pfad_ = argumente.empty() ? std::string() : argumente[0];
    if (!pfad_.empty() && pfad_.find('/') == std::string::npos) pfad_ = Programmordner + pfad_;
    const std::string name = Dateiname(pfad_);
    // The last four characters are cut when the name is longer than four: "Kost.dat" shows "Kost",
    // while a name of four characters or fewer is shown whole.
    Label8->setText(VonCp1252(name.size() > 4 ? name.substr(0, name.size() - 4) : name));
    // The settings are shown before reading, so the check boxes are current even when the file
    // fails.
    ZeigeEinstellungen();
    try {
        // On a read error the early return leaves the state Leeren set: rows hidden, OK disabled.
        datei_ = Diaetdatei::Lies(pfad_);
    } catch (const EinAusgabeFehler& e) {
        ZeigeMeldung(Meldungstext(1143, "The diet file cannot be read:") + "\n" + e.what());
        return;
    }
    angebot_ = Angebot(datei_);
    if (angebot_.typen.empty()) {
        ZeigeMeldung(Meldungstext(1145, "This diet file holds no meal types.") + "\n" + pfad_);
        return;
    }
    // Index 0 is preselected in each list, so OK without any change takes the first meal of every
    // type.
    for (size_t k = 0; k < angebot_.typen.size(); ++k) {
        Label[k]->setText(VonCp1252(angebot_.typen[k]));
        for (const std::string& m : angebot_.mahlzeiten[k]) ComboBox[k]->addItem(VonCp1252(m));
        ComboBox[k]->setCurrentIndex(0);
        Label[k]->show();
        ComboBox[k]->show();
    }
    OKBtn->setEnabled(true);
}

std::string TDietauswahl::Gewaehlt(size_t k) const {
    // An out-of-range type, no current index (-1) or an index past the list all give an empty
    // name, which is the same as leaving the type out.
    if (k >= angebot_.typen.size()) return {};
    int i = ComboBox[k]->currentIndex();
    const auto& liste = angebot_.mahlzeiten[k];
    return i >= 0 && static_cast<size_t>(i) < liste.size() ? liste[static_cast<size_t>(i)] : std::string();
}

void TDietauswahl::OKBtnClick() {
    // Without a loaded file OK is disabled, and a direct call does nothing.
    if (!OKBtn->isEnabled()) return;
    // Asked before diet.epl is written; a cancelled save keeps this dialog and its choice.
    if (!PlanDarfWeichen()) return;
    std::vector<Diaetwahl> wahl;
    // Choices follow the order of the types, with an empty meal for each type left out.
    for (size_t k = 0; k < angebot_.typen.size(); ++k) wahl.push_back({angebot_.typen[k], Gewaehlt(k)});
    const Diaetplan plan = StelleZusammen(datei_, wahl, CheckBox1->isChecked());
    const person_typ person = NeuePlanperson();
    // The target is always the same name in the program folder, so each composition overwrites the
    // previous diet plan.
    const std::string ziel = Programmordner + Diaetplandateiname;
    SchreibeDateiSicher(ziel, Plantext(plan, person, NeuesPlankind()));
    // The listing becomes the document that ZeigeRtf shows once the dialog is closed.
    Dokument = plan.rtf;
    if (CheckBox2->isChecked()) DiaetAnalyse(plan.summe, person);
    // The listing shows them, the plan and the analysis cannot: the user must know what is missing.
    if (!plan.unbekannt.empty()) {
        std::string liste;
        for (const std::string& u : plan.unbekannt) liste += "\n" + u;
        ZeigeMeldung(TextOder(314, "Not in the food table:") + liste);
    }
    close();
    ZeigeRtf();
    // A false result leaves the plan file written but not opened in the plan window.
    UebergibPlan(ziel);
}

void TDietauswahl::CancelBtnClick() { close(); }

void TDietauswahl::ZeigeEinstellungen() {
    // A box is checked only for a stored value of exactly 1.
    CheckBox1->setChecked(Einstellungen.diaetMitBeschreibung == 1);
    CheckBox2->setChecked(Einstellungen.diaetMitAnalyse == 1);
}

// Clicking changes the setting at once, also when the dialog is cancelled afterwards.
void TDietauswahl::CheckBox1Click() { Einstellungen.diaetMitBeschreibung = CheckBox1->isChecked() ? 1 : 0; }

void TDietauswahl::CheckBox2Click() { Einstellungen.diaetMitAnalyse = CheckBox2->isChecked() ? 1 : 0; }

void TDietauswahl::BitBtn1Click() { ZeigeHilfe("diaetauswahl.html"); }

}  // namespace kestrum
