/*
 * Builds and runs the double-entry dialog: two survey file lists side by side, check boxes for the
 * parts to compare, and Help and OK buttons. The window is registered for the command
 * befehle::SurveyDoppelerfassung. Oeffnen refreshes both lists each time the dialog opens.
 * BitBtn1Click reads the chosen files, passes them to Doppelerfassung, stores the report in
 * Dokument and shows it with ZeigeRtf. The survey window's command switches to its General page,
 * then runs the same command.
 */
#include "survey/Doppelfenster.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Dokumentausgabe.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "survey/Anthro_f.h"
#include "survey/Doppelerfassung.h"
#include "survey/Zusammenfuehrenfenster.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {
FensterRegistrierung<Tdoublef> registrierung(befehle::SurveyDoppelerfassung);

QString Gerahmt(int n, const char* vorgabe) { return QStringLiteral(" ") + Beschriftung(n, vorgabe) + QStringLiteral(" "); }
}  // namespace

Tdoublef::Tdoublef() : Fenster("Tdoublef", QSize(760, 480)) {
    setWindowTitle(Beschriftung(1065, "Check of Double Entry"));
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel(Beschriftung(1068, "Please select the two files which should be compared and press OK"), this);
    haupt->addWidget(Label1);
    auto* dateien = new QHBoxLayout;
    GroupBox1 = new QGroupBox(Gerahmt(1069, "File 1"), this);
    GroupBox2 = new QGroupBox(Gerahmt(1070, "File 2"), this);
    Datei1 = new SurveyDateiwahl(false, GroupBox1);
    Datei2 = new SurveyDateiwahl(false, GroupBox2);
    (new QVBoxLayout(GroupBox1))->addWidget(Datei1);
    (new QVBoxLayout(GroupBox2))->addWidget(Datei2);
    dateien->addWidget(GroupBox1);
    dateien->addWidget(GroupBox2);
    haupt->addLayout(dateien, 1);
    CheckBox1 = new QCheckBox(Beschriftung(1066, "Anthropometric Data"), this);
    CheckBox2 = new QCheckBox(Beschriftung(1098, "Mortality Data"), this);
    // Only the anthropometric part is compared unless the user also ticks the mortality box.
    CheckBox1->setChecked(true);
    haupt->addWidget(CheckBox1);
    haupt->addWidget(CheckBox2);
    auto* knoepfe = new QHBoxLayout;
    HilfeKnopf = new QPushButton(Beschriftung(0, "Help"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "OK"), this);
    BitBtn1->setDefault(true);
    knoepfe->addWidget(HilfeKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    haupt->addLayout(knoepfe);
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(HilfeKnopf, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("survey-tools.html"); });
}

void Tdoublef::Oeffnen(const Befehlsargumente&) {
    // Each list is read again: a second entry saved since the last check is there. The folder
    // and the file chosen in a list stay while they exist.
    for (SurveyDateiwahl* d : {Datei1, Datei2}) {
        const std::vector<std::string> gewaehlt = d->Gewaehlte();
        // A list with no folder yet starts in the last folder from the settings; otherwise it
        // keeps its own.
        d->SetzeOrdner(d->Ordner().empty() ? Einstellungen.letzterOrdner : d->Ordner());
        d->Waehle(gewaehlt);
    }
}

void Tdoublef::BitBtn1Click() {
    const auto p1 = Datei1->Gewaehlt(), p2 = Datei2->Gewaehlt();
    // If either list has no selection, a message is shown and the dialog closes without a report.
    if (p1.empty() || p2.empty()) {
        ZeigeMeldung(Meldungstext(1072, "Please select a file in both lists."));
        close();
        return;
    }
    {
        // The hourglass lasts for this block, while both files are read and compared, and is gone
        // before the dialog closes.
        Sanduhr sanduhr;
        auto name = [](const SurveyDateiwahl* w) {
            // The entry shown in the list is converted from the local 8-bit encoding to
            // Windows-1252, and the report names the file with it.
            return ZuCp1252(QString::fromLocal8Bit(w->Gewaehlte().front().c_str()));
        };
        // Only the first selected entry of each list is compared.
        const Doppelergebnis e = Doppelerfassung({name(Datei1), LiesDateiText(p1.front())},
                                                 {name(Datei2), LiesDateiText(p2.front())}, CheckBox1->isChecked(),
                                                 CheckBox2->isChecked());
        Dokument = e.rtf;
    }
    // The dialog closes before the report window opens.
    close();
    ZeigeRtf();
}

// ---- The survey window's command ---------------------------------------------------------------

void TAnthro_f::doubleentryClick() {
    PageControl1->setCurrentWidget(General);
    FuehreBefehlAus(befehle::SurveyDoppelerfassung);
}

}  // namespace kestrum
