/*
 * Builds the list of headings to pick from and turns the user's pick into NeueUeberschrift for the
 * plan window. The list is rebuilt from Ueberschriftstexte whenever the window opens. OK, a double
 * click and a confirmed list all end in OKBtnClick, which stores the pick before it activates the
 * plan window.
 */
#include "plan/Ueberschriften.h"
#include "core/Befehle.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "plan/Main.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Windows-1252 bytes: "FRÜHSTÜCK" and the other built-in headings.
const char* const kVorgaben[] = {
    "FR\xDCHST\xDC" "CK", "1. ZWISCHENMAHLZEIT", "MITTAGESSEN", "2. ZWISCHENMAHLZEIT", "ABENDESSEN", "ZWISCHENDURCH",
};

}  // namespace

std::vector<std::string> Ueberschriftsliste(const Feld<std::string, 1, 30>& texte) {
    std::vector<std::string> items(std::begin(kVorgaben), std::end(kVorgaben));
    for (int i = 1; i <= 30; ++i) {
        size_t pos = static_cast<size_t>(i - 1);
        if (pos < items.size())
            items[pos] = texte[i];
        else
            items.push_back(texte[i]);
        // Example: texte[1] = "SUPPE" and texte[2] empty give SUPPE, an empty item, then
        // MITTAGESSEN to ZWISCHENDURCH; the empty text is kept as an item before the loop stops.
        if (texte[i].empty()) break;
    }
    return items;
}

TUberschriften::TUberschriften() : Fenster("TUberschriften", QSize(340, 420)) {
    setWindowTitle(Beschriftung(247, "Choose a heading"));
    auto* liste = new Auswahlliste(this);
    Uberschr = liste;
    FuelleListe();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    OKBtn->setDefault(true);
    Verbinde(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    Verbinde(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    Verbinde(Uberschr, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    Verbinde(liste, &Auswahlliste::Bestaetigt, this, [this] { OKBtnClick(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Uberschr, 1);
    haupt->addLayout(knoepfe);
}

void TUberschriften::FuelleListe() {
    Uberschr->clear();
    // Clearing first keeps a second fill, from BeimOeffnen, from doubling the items.
    for (const std::string& s : Ueberschriftsliste(Ueberschriftstexte)) Uberschr->addItem(VonCp1252(s));
}

void TUberschriften::BeimOeffnen() { FuelleListe(); }

void TUberschriften::OKBtnClick() {
    QListWidgetItem* item = Uberschr->currentItem();
    // Without a selected item OK does nothing and the window stays open.
    if (!item || !item->isSelected()) return;
    std::string text = ZuCp1252(item->text());
    // The cut comes after conversion, so the limit is 40 Windows-1252 bytes, one per character.
    if (text.size() > 40) text.resize(40);
    // Stored before the plan window is activated below, so the heading is already there when that
    // window inserts it.
    NeueUeberschrift = text;
    close();
    // The plan window inserts the heading at its cursor row now.
    if (Main) Main->FormActivate();
}

void TUberschriften::CancelBtnClick() { close(); }

namespace {
FensterRegistrierung<TUberschriften> registrierung(befehle::Ueberschriften);
}  // namespace

}  // namespace kestrum
