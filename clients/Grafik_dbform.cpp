/*
 * Builds the progress chart window and draws its picture. Zeige takes the single window, stores
 * the progress data and puts in the three texts, then draws once. Any later edit of the title or
 * an axis text redraws at once into bild_. The clipboard button copies that image, so the copy
 * always matches the texts shown.
 */
#include "clients/Grafik_dbform.h"

#include "clients/Klientendatei.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrum {

namespace {
// A program reset removes the single chart window, so the next Zeige creates it again.
ResetRegistrierung reset([] { Einzelfenster<TGrafik_dbform>::Entferne(); });
}

TGrafik_dbform::TGrafik_dbform() : Fenster("TGrafik_dbform", QSize(480, 500)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(Beschriftung(215, "Chart"));
    Image1 = new QLabel(this);
    // The label is exactly as large as the image GrafikErstellen1 draws, so the pixmap is shown
    // unscaled.
    Image1->setFixedSize(VerlaufsBreite, VerlaufsHoehe);
    Titel = new QLineEdit(this);
    yAchse = new QLineEdit(this);
    xAchse = new QLineEdit(this);
    Zwischenablage = new QPushButton(QStringLiteral("&Clipboard"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "&Close"), this);

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(Beschriftung(457, "Title"), this), 0, 0);
    felder->addWidget(Titel, 0, 1);
    felder->addWidget(new QLabel(Beschriftung(458, "Axis texts (vertical, horizontal)"), this), 1, 0);
    auto* achsen = new QHBoxLayout;
    achsen->addWidget(yAchse);
    achsen->addWidget(xAchse);
    felder->addLayout(achsen, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Zwischenablage);
    knoepfe->addWidget(BitBtn1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Image1, 0, Qt::AlignHCenter);
    l->addLayout(felder);
    l->addLayout(knoepfe);

    for (QLineEdit* e : {Titel, yAchse, xAchse})
        Verbinde(e, &QLineEdit::textChanged, this, [this](const QString&) { GrafikErstellen1(); });
    Verbinde(Zwischenablage, &QPushButton::clicked, this, [this](bool) { ZwischenablageClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });
}

TGrafik_dbform* TGrafik_dbform::Zeige(const Klientenverlauf& g, const Verlaufstexte& t) {
    TGrafik_dbform* w = Einzelfenster<TGrafik_dbform>::Zeige();
    w->grafik_ = g;
    {
        // The blockers keep the three setText calls from each redrawing through textChanged; the
        // one drawing follows after the block.
        const QSignalBlocker a(w->Titel), b(w->yAchse), c(w->xAchse);
        w->Titel->setText(VonCp1252(t.titel));
        w->yAchse->setText(VonCp1252(t.yAchse));
        w->xAchse->setText(VonCp1252(t.xAchse));
    }
    w->GrafikErstellen1();
    return w;
}

void TGrafik_dbform::GrafikErstellen1() {
    // A fresh image on every call; the texts go back to Windows-1252 for ZeichneVerlauf, drawn at
    // factor 1.
    bild_ = QImage(VerlaufsBreite, VerlaufsHoehe, QImage::Format_RGB32);
    QPainter p(&bild_);
    ZeichneVerlauf(p, grafik_, {ZuCp1252(Titel->text()), ZuCp1252(yAchse->text()), ZuCp1252(xAchse->text())}, 1);
    p.end();
    Image1->setPixmap(QPixmap::fromImage(bild_));
}

void TGrafik_dbform::ZwischenablageClick() {
    // This is the last image drawn, with the current title and axis texts.
    QApplication::clipboard()->setImage(bild_);
    ZeigeMeldung(TextOder(462, "The chart has been copied to the clipboard."));
}

}  // namespace kestrum
