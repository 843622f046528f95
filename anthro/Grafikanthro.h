#pragma once
// The growth chart window TGrafikanthro: the chart of Wachstumsgrafik.h for the data the child
// window handed over, the index switched by three radio buttons within the same kind (one
// time point or development), printed at seven times the size, copied to the clipboard as a
// picture. Stays on top; one window, filled again by each chart button of the child window.
#include "anthro/Wachstumsgrafik.h"
#include "fenster/Fenster.h"

#include <QImage>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kestrum {

class TGrafikanthro : public Fenster {
    Q_OBJECT
public:
    TGrafikanthro();

    // Shows the chart of `modus` for the data (the single window, created on first use).
    static TGrafikanthro* Zeige(Wachstumsmodus modus, const Wachstumseingabe& daten);

    QScrollArea* ScrollBox1;
    QLabel* Image;
    QPushButton *Button1, *Print, *BitBtn1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;

    Wachstumsmodus Modus() const { return modus_; }
    const Wachstumsmodell& Modell() const { return modell_; }
    const QImage& Bild() const { return bild_; }

    void DrawSign();
    void RadioButton1Click(int index);
    void PrintClick();
    void Button1Click();

private:
    Wachstumsmodus modus_ = Wachstumsmodus::WA;
    Wachstumseingabe daten_;
    Wachstumsmodell modell_;
    QImage bild_;
};

// The chart's texts from the language table.
Wachstumstexte WachstumsTexte();

}  // namespace kestrum
