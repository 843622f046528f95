/*
 * Builds the single chart window and draws a growth chart from the data the child window hands
 * over. Zeige stores the mode and the data, checks the mode's radio button with the buttons'
 * signals blocked, and then draws once. DrawSign computes the model from the mode, the data and
 * the language texts, renders it to a picture, and shows the model's note when it has one.
 * Printing uses the stored model and the clipboard uses the stored picture, so both give exactly
 * what was last drawn.
 */
#include "anthro/Grafikanthro.h"

#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrum {

namespace {
// On a program reset the single chart window is removed, so the next Zeige creates a fresh one.
ResetRegistrierung reset([] { Einzelfenster<TGrafikanthro>::Entferne(); });
}

// The texts are looked up on every draw, with the English texts used when the language table has
// none.
Wachstumstexte WachstumsTexte() {
    Wachstumstexte t;
    t.alterMonate = Meldungstext(367, "months");
    t.titelWA = Meldungstext(842, "Weight-for-age");
    t.titelHA = Meldungstext(843, "Height-for-age");
    t.titelWH = Meldungstext(844, "Weight-for-height");
    return t;
}

TGrafikanthro::TGrafikanthro() : Fenster("TGrafikanthro", QSize(685, 437)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(Beschriftung(215, "Chart"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    // The picture label keeps the chart's fixed size and the scroll area does not resize it, so a
    // window smaller than the chart scrolls.
    Image->setFixedSize(WachstumBildBreite, WachstumBildHoehe);
    ScrollBox1->setWidget(Image);
    ScrollBox1->setWidgetResizable(false);

    RadioButton1 = new QRadioButton(Beschriftung(842, "Weight-for-age"), this);
    RadioButton2 = new QRadioButton(Beschriftung(843, "Height-for-age"), this);
    RadioButton3 = new QRadioButton(Beschriftung(844, "Weight-for-height"), this);
    RadioButton1->setChecked(true);
    // The button ids 0 to 2 are the index that RadioButton1Click hands to ModusMitIndex.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(RadioButton1, 0);
    gruppe->addButton(RadioButton2, 1);
    gruppe->addButton(RadioButton3, 2);
    Button1 = new QPushButton(QStringLiteral("&Clipboard"), this);
    Print = new QPushButton(Beschriftung(621, "Print"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(RadioButton1);
    knoepfe->addWidget(RadioButton2);
    knoepfe->addWidget(RadioButton3);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Print);
    knoepfe->addWidget(BitBtn1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ScrollBox1, 1);
    l->addLayout(knoepfe);

    Verbinde(gruppe, &QButtonGroup::idClicked, this, [this](int id) { RadioButton1Click(id); });
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(Print, &QPushButton::clicked, this, [this](bool) { PrintClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });
}

TGrafikanthro* TGrafikanthro::Zeige(Wachstumsmodus modus, const Wachstumseingabe& daten) {
    TGrafikanthro* w = Einzelfenster<TGrafikanthro>::Zeige();
    w->modus_ = modus;
    w->daten_ = daten;
    {
        QRadioButton* knopf[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
        const QSignalBlocker a(w->RadioButton1), b(w->RadioButton2), c(w->RadioButton3);
        // IndexVon maps the mode to the button to check, in the order 0, 1, 2 of the group's ids.
        knopf[IndexVon(modus)]->setChecked(true);
    }
    w->DrawSign();
    return w;
}

void TGrafikanthro::DrawSign() {
    Sanduhr warten;
    modell_ = BerechneWachstum(modus_, daten_, WachstumsTexte());
    bild_ = Wachstumsbild(modell_);
    Image->setPixmap(QPixmap::fromImage(bild_));
    if (!modell_.hinweis.empty()) ZeigeMeldung(modell_.hinweis);
}

void TGrafikanthro::RadioButton1Click(int index) {
    // The new mode is derived from the current one and the button's index, then the chart is drawn
    // again from the stored data.
    modus_ = ModusMitIndex(modus_, index);
    DrawSign();
}

void TGrafikanthro::PrintClick() {
    // The page is A4 landscape at 600 dpi. Cancelling the dialog returns without printing, and a
    // printer that cannot start raises an I/O error.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setResolution(600);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!Dlg().DruckenMit(drucker, Text(621))) return;
    QPainter p;
    if (!p.begin(&drucker)) throw EinAusgabeFehler("The printer could not be started.");
    // Seven times the screen picture; shrunk to the page when the page is smaller.
    const QRectF seite = drucker.pageRect(QPrinter::DevicePixel);
    // The scale is the smallest of 1, the width ratio and the height ratio. If the page is only
    // half the width of seven times the picture, passend is 0.5 and the chart is drawn at half
    // scale. It is never enlarged beyond seven times.
    const double passend = std::min({1.0, seite.width() / (WachstumBildBreite * 7.0),
                                     seite.height() / (WachstumBildHoehe * 7.0)});
    if (passend < 1.0) p.scale(passend, passend);
    ZeichneWachstum(p, modell_, 7);
    p.end();
}

void TGrafikanthro::Button1Click() {
    // The clipboard gets the picture of the last draw; nothing is drawn again.
    QGuiApplication::clipboard()->setImage(bild_);
    ZeigeMeldung(TextOder(838, "The chart has been copied to the clipboard."));
}

}  // namespace kestrum
