/*
 * Runs the dialog for analysing several plan files: a folder and file chooser, the output kind
 * with its options, and OK, Cancel and Help buttons. Each click on an option button reads all
 * options, passes them through NachKlick with the kind of click, and writes the result back to the
 * controls. OK reads every chosen file into a Mehrplananalyse while the caption names the file
 * being read. It collects one read report, writes the work files and, when at least one plan was
 * read, closes the window before showing a chart, a table or a text document. The caption and the
 * hourglass come back before the table or document is shown.
 */
#include "diets/Manalys.h"

#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "core/Person.h"
#include "diets/Diaetplan.h"
#include "diets/MehrplanAuswahl.h"
#include "plan/Beratungsbrief.h"
#include "plan/Grafik.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Ties this window class to the command befehle::MehrerePlaene.
FensterRegistrierung<TManalys> registrierung(befehle::MehrerePlaene);

// Read from the program folder only for table output; when it is missing, the table gets an empty
// group list.
constexpr const char* kGruppendatei = "gruppen.dat";

// The window's caption comes back however the command ends.
struct TitelZurueck {
    // Destroyed at the end of the block in OKBtnClick, so the caption is restored on the early
    // return when no plan was read as well as on the normal path.
    QWidget* w;
    QString titel;
    ~TitelZurueck() { w->setWindowTitle(titel); }
};

}  // namespace

// The table output and the detailed table start out checked, so each radio group has a choice from
// the start.
TManalys::TManalys() : Fenster("TManalys", QSize(760, 520)) {
    setWindowTitle(Beschriftung(236, "Analysis of several plans"));
    Label1 = new QLabel(Beschriftung(593, "Please choose the plan files for the analysis of several plans"), this);
    Label1->setWordWrap(true);
    Auswahl = new Planauswahl(this);

    auto* ausgabe = new QGroupBox(this);
    Excel = new QRadioButton(QStringLiteral("&Excel"), ausgabe);
    Textausgabe = new QRadioButton(QStringLiteral("&Text"), ausgabe);
    Grafikausgabe = new QRadioButton(Beschriftung(717, "Chart only"), ausgabe);
    Excel->setChecked(true);
    AusgabeLM = new QCheckBox(Beschriftung(632, "With the foods listed"), ausgabe);
    Kommentar1 = new QCheckBox(Beschriftung(633, "With comments and counselling letter"), ausgabe);
    Mahlzeitenanalyse = new QCheckBox(Beschriftung(36, "Meal analysis"), ausgabe);
    Nicht_Berechenbar = new QCheckBox(Beschriftung(315, "Share of energy from foods without a value"), ausgabe);
    auto* a = new QVBoxLayout(ausgabe);
    a->addWidget(Excel);
    a->addWidget(Textausgabe);
    a->addWidget(Grafikausgabe);
    a->addSpacing(6);
    a->addWidget(AusgabeLM);
    a->addWidget(Kommentar1);
    a->addWidget(Mahlzeitenanalyse);
    a->addWidget(Nicht_Berechenbar);

    GroupBox1 = new QGroupBox(QStringLiteral("Excel"), this);
    AusgabeLM_Excel = new QCheckBox(Beschriftung(632, "With the foods listed"), GroupBox1);
    Aufloesung_Rez = new QCheckBox(Beschriftung(39, "With recipes split into their ingredients"), GroupBox1);
    Detailliert = new QRadioButton(Beschriftung(336, "detailed"), GroupBox1);
    Zusammengefasst = new QRadioButton(Beschriftung(337, "merged"), GroupBox1);
    Detailliert->setChecked(true);
    auto* g = new QVBoxLayout(GroupBox1);
    g->addWidget(AusgabeLM_Excel);
    g->addWidget(Aufloesung_Rez);
    g->addWidget(Detailliert);
    g->addWidget(Zusammengefasst);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Help"), this);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ausgabe);
    rechts->addWidget(GroupBox1);
    rechts->addStretch(1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(Auswahl, 1);
    mitte->addLayout(rechts);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    knoepfe->addWidget(BitBtn1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(mitte, 1);
    l->addLayout(knoepfe);

    // Only the user's clicks run the rules; what a rule sets does not click again.
    const std::pair<QAbstractButton*, MehrplanKlick> regeln[] = {
        {Excel, MehrplanKlick::Tabelle},          {Textausgabe, MehrplanKlick::Text},
        {Grafikausgabe, MehrplanKlick::Grafik},    {AusgabeLM, MehrplanKlick::LmRtf},
        {Kommentar1, MehrplanKlick::Kommentar},    {Mahlzeitenanalyse, MehrplanKlick::Mahlzeiten},
        {Nicht_Berechenbar, MehrplanKlick::Unbekannt}, {AusgabeLM_Excel, MehrplanKlick::LmTabelle},
        {Aufloesung_Rez, MehrplanKlick::Rezepte},
    };
    // klick is copied into the capture because C++17 lambdas cannot capture structured bindings.
    for (auto [knopf, klick] : regeln)
        Verbinde(knopf, &QAbstractButton::clicked, this, [this, klick = klick](bool) { Geklickt(klick); });
    Verbinde(OKBtn, &QPushButton::clicked, this, [this](bool) { OKBtnClick(); });
    Verbinde(CancelBtn, &QPushButton::clicked, this, [this](bool) { CancelBtnClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("manalys.html"); });

    // Only the starting folder is set here; BeimOeffnen lists it again each time the window opens.
    Auswahl->SetzeOrdner(Planauswahl::Startordner());
}

void TManalys::BeimOeffnen() { Auswahl->Aktualisiere(); }

MehrplanOptionen TManalys::Optionen() const {
    MehrplanOptionen o;
    // Text takes precedence over the chart; with neither checked, table output is reported.
    o.ausgabe = Textausgabe->isChecked()     ? MehrplanAusgabe::Text
                : Grafikausgabe->isChecked() ? MehrplanAusgabe::Grafik
                                             : MehrplanAusgabe::Tabelle;
    o.lmRtf = AusgabeLM->isChecked();
    o.kommentar = Kommentar1->isChecked();
    o.mahlzeiten = Mahlzeitenanalyse->isChecked();
    o.unbekannt = Nicht_Berechenbar->isChecked();
    o.lmTabelle = AusgabeLM_Excel->isChecked();
    o.rezepte = Aufloesung_Rez->isChecked();
    o.zusammengefasst = Zusammengefasst->isChecked();
    return o;
}

void TManalys::SetzeOptionen(const MehrplanOptionen& o) {
    (o.ausgabe == MehrplanAusgabe::Text     ? Textausgabe
     : o.ausgabe == MehrplanAusgabe::Grafik ? Grafikausgabe
                                            : Excel)
        ->setChecked(true);
    AusgabeLM->setChecked(o.lmRtf);
    Kommentar1->setChecked(o.kommentar);
    Mahlzeitenanalyse->setChecked(o.mahlzeiten);
    Nicht_Berechenbar->setChecked(o.unbekannt);
    AusgabeLM_Excel->setChecked(o.lmTabelle);
    Aufloesung_Rez->setChecked(o.rezepte);
    (o.zusammengefasst ? Zusammengefasst : Detailliert)->setChecked(true);
}

// All controls are written back from the rule's result. setChecked emits no clicked signal, so
// this does not run again by itself.
void TManalys::Geklickt(MehrplanKlick k) { SetzeOptionen(NachKlick(Optionen(), k)); }

void TManalys::OKBtnClick() {
    const MehrplanOptionen o = Optionen();
    const std::vector<std::string> pfade = Auswahl->Gewaehlt();
    Rezeptaufloesung rezepte;
    Kommentardatei kommentare;
    std::string einleitung;
    // The comment file is only loaded when the letter can be part of the output, which is text
    // output with comments chosen.
    const bool mitBrief = o.kommentar && o.ausgabe == MehrplanAusgabe::Text;
    {
        // The hourglass and the caption guard live only until this block ends, before ZeigeTabelle
        // or ZeigeRtf runs.
        Sanduhr sanduhr;
        TitelZurueck titel{this, windowTitle()};
        rezepte = Rezeptaufloesung::Lade();
        if (mitBrief) {
            kommentare = Kommentardatei::Lade();
            einleitung = kommentare.Einleitung();
        }
        Mehrplananalyse analyse(o, rezepte, Personendaten.PersonName, einleitung);
        // One default person is made once and used for every file read.
        const person_typ vorgabe = NeuePlanperson();
        Lesebericht bericht;
        for (const std::string& pfad : pfade) {
            setWindowTitle(Beschriftung(153, "Reading plan") + QStringLiteral(" ") +
                           QString::fromLocal8Bit(NurDateiname(pfad).c_str()));
            const Mehrplan p = LiesMehrplan(pfad, vorgabe);
            // The reports of all files are merged and shown once, even when no plan was counted.
            bericht.Uebernimm(p.auswertungsbericht);
            analyse.Plan(p);
        }
        ZeigeLesebericht(bericht);
        // The work files are written before the count is checked, so they are written even when no
        // plan was read.
        analyse.SchreibeArbeitsdateien(Programmordner);
        // With no plan counted the window stays open, since close() has not run yet, and the user
        // can change the choice.
        if (analyse.Plaene() == 0) {
            ZeigeMeldung(Meldungstext(1125, "Please choose at least one plan file in the list."));
            return;
        }
        close();
        switch (o.ausgabe) {
            case MehrplanAusgabe::Grafik:
                // The chart path returns without setting Dokument, so neither table nor text is
                // shown afterwards.
                Uebergabetext = "%Vergleich";
                ZeigeVergleichsgrafik(analyse.Mittel(), analyse.LetztePerson());
                return;
            case MehrplanAusgabe::Tabelle: {
                std::vector<std::string> gruppen;
                const std::string g = Programmordner + kGruppendatei;
                if (DateiExistiert(g)) gruppen = LiesZeilen(g);
                Dokument = analyse.Tabelle(gruppen);
                break;
            }
            case MehrplanAusgabe::Text:
                Dokument = analyse.Bericht(mitBrief ? &kommentare : nullptr);
                break;
        }
    }
    // Runs after the block, with the caption restored and the hourglass gone; text output is shown
    // as RTF.
    if (o.ausgabe == MehrplanAusgabe::Tabelle) ZeigeTabelle();
    else ZeigeRtf();
}

void TManalys::CancelBtnClick() { close(); }

}  // namespace kestrum
