#pragma once
// The progress chart window: the chart of one column of the client window's progress or plans
// grid, its title and axis texts editable, a copy to the clipboard. Stays on top.
#include "clients/Verlaufsgrafik.h"
#include "fenster/Fenster.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrum {

class TGrafik_dbform : public Fenster {
    Q_OBJECT
public:
    TGrafik_dbform();

    // Shows the chart (the single window, created on first use).
    static TGrafik_dbform* Zeige(const Klientenverlauf& g, const Verlaufstexte& t);

    QLabel* Image1;
    QLineEdit *Titel, *yAchse, *xAchse;
    QPushButton *Zwischenablage, *BitBtn1;

    // The picture as shown (factor 1).
    const QImage& Bild() const { return bild_; }
    void GrafikErstellen1();
    void ZwischenablageClick();

private:
    Klientenverlauf grafik_;
    QImage bild_;
};

}  // namespace kestrum
