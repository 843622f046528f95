/*
 * Window for the shopping list: the user picks plan files in a folder listing, types a factor and
 * can ask for a spreadsheet table instead of the RTF report. OK reads each chosen plan with the
 * new-plan person as its default and collects the read reports into one shown report. It then
 * totals the plans' foods in an Einkaufsliste, with recipes resolved, and puts the result in
 * Dokument before the window closes and shows it.
 */
#include "diets/Einkauf.h"

#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "diets/Diaetplan.h"
#include "diets/Einkaufsliste.h"
#include "diets/MehrplanAuswahl.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {
FensterRegistrierung<TEinkauf> registrierung(befehle::Einkaufsliste);
}  // namespace

TEinkauf::TEinkauf() : Fenster("TEinkauf", QSize(600, 440)) {
    setWindowTitle(Beschriftung(226, "Shopping list"));
    Label1 = new QLabel(Beschriftung(616, "Choose the plans to shop for"), this);
    Label1->setWordWrap(true);
    Auswahl = new Planauswahl(this);
    Label2 = new QLabel(Beschriftung(664, "Factor"), this);
    // The factor starts at 1, which the report treats as no factor and leaves out of its heading.
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setMaximumWidth(90);
    Label2->setBuddy(Edit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Excel"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Help"), this);

    auto* faktor = new QHBoxLayout;
    faktor->addWidget(Label2);
    faktor->addWidget(Edit1);
    faktor->addSpacing(20);
    faktor->addWidget(CheckBox1);
    faktor->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Auswahl, 1);
    l->addLayout(faktor);
    l->addLayout(knoepfe);

    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { close(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("einkauf.html"); });
    // The folder listing starts at Planauswahl's start folder; BeimOeffnen refreshes it on each
    // opening.
    Auswahl->SetzeOrdner(Planauswahl::Startordner());
}

void TEinkauf::BeimOeffnen() { Auswahl->Aktualisiere(); }

void TEinkauf::BitBtn1Click() {
    const std::vector<std::string> pfade = Auswahl->Gewaehlt();
    // Without a chosen file, the window stays open with a message.
    if (pfade.empty()) {
        ZeigeMeldung(Meldungstext(1125, "Please choose at least one plan file in the list."));
        return;
    }
    const std::string faktortext = ZuCp1252(Edit1->text());
    // An invalid or out-of-range factor counts as 1. The typed text is still passed on for the
    // heading.
    const float faktor = Einkaufsfaktor(faktortext);
    {
        Sanduhr sanduhr;
        // Recipes are loaded once per click and shared by all chosen plans.
        const Rezeptaufloesung rezepte = Rezeptaufloesung::Lade();
        Einkaufsliste liste(rezepte);
        const person_typ vorgabe = NeuePlanperson();
        Lesebericht bericht;
        for (const std::string& pfad : pfade) {
            // The same default person serves every plan read.
            const Mehrplan p = LiesMehrplan(pfad, vorgabe);
            bericht.Uebernimm(p.auswertungsbericht);
            liste.Plan(p);
        }
        // The read report is shown before the empty check, so read problems appear even when
        // nothing is listed.
        ZeigeLesebericht(bericht);
        // Returning here keeps the window open.
        if (liste.Leer()) {
            ZeigeMeldung(Meldungstext(1126, "The chosen plans hold no food of the food table, so there is nothing to list."));
            return;
        }
        // The factor's caption with its mnemonic '&' removed, for the heading.
        const std::string beschriftung = ZuCp1252(Label2->text().remove(QLatin1Char('&')));
        Dokument = CheckBox1->isChecked() ? liste.Tabelle(faktor, beschriftung, faktortext)
                                          : liste.Rtf(faktor, beschriftung, faktortext);
    }
    // Closes first, then shows the table or the report just put in Dokument.
    close();
    if (CheckBox1->isChecked()) ZeigeTabelle();
    else ZeigeRtf();
}

}  // namespace kestrum
