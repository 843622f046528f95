#pragma once
// The weight-change chart TGrafikFormG, opened by the energy window for a loss (from the
// present weight down to a desired weight) or a gain (up to a target weight). It stays on top;
// the user changes the energies of the two diets, the desired or target weight, the work level
// and an extra activity with its minutes, and the chart is drawn again at once. The work level
// and the extra activity are the energy window's (its row 9), set through that window.
// The loss mode keeps its two diet energies in the settings. Print and clipboard use the same
// drawing routine as the screen.
#include "diets/Gewichtsverlauf.h"
#include "fenster/Fenster.h"

#include <QImage>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kestrum {

class TEnergy;
class Zahlfeld;

class TGrafikFormG : public Fenster {
    Q_OBJECT
public:
    explicit TGrafikFormG(TEnergy* energie);

    // Sets the chart up for the mode, as a new chart: loss from the settings' diet energies
    // towards `wunschgewicht` (rounded), gain from 500 and 1000 kcal above the requirement at the
    // reference weight towards the present weight + 10 kg; the work level and the extra activity
    // show the energy window's. Then shows it.
    void Oeffne(Verlaufsmodus modus, float wunschgewicht = 0);
    // The person data changed: drawn again for them; for another plan's person the chart is set
    // up anew in its mode (a loss chart keeps its desired weight when none is advisable).
    void NimmPersonAuf(bool neuerPlan);

    QScrollArea* ScrollBox1;
    QLabel* Image;
    Zahlfeld* diaet1;
    Zahlfeld* diaet2;
    Zahlfeld* wunschgew;
    QLabel* Label1;  // desired or target weight
    QLabel* Label3;  // the diet energies
    QGroupBox* GroupBox1;
    QRadioButton* sehrleicht;
    QRadioButton* leicht;
    QRadioButton* mittel;
    QRadioButton* schwer;
    QRadioButton* sehrschwer;
    QComboBox* ComboBox1;  // extra activity
    QLabel* Label4;
    Zahlfeld* min;
    QLabel* Label2;
    QPushButton* Print;
    QPushButton* Button1;  // clipboard
    QPushButton* BitBtn1;  // close

    // Draws the chart again from the window's fields and the person data.
    void DrawSign();
    void sehrleichtClick();
    void diaet1Change();
    void wunschgewChange();
    void PrintClick();
    void Button1Click();

    Verlaufsmodus Modus() const { return modus_; }
    const Verlaufsgrafik& Grafik() const { return grafik_; }
    const QImage& Bild() const { return bild_; }
    // The diet energies the chart draws (display unit).
    const std::array<int, 2>& Energien() const { return energien_; }

private:
    void Einrichten(Verlaufsmodus modus, float wunschgewicht);
    void Zielpfeile();
    Verlaufsdaten Daten() const;
    std::array<QRadioButton*, 5> Arbeitsknoepfe() const;
    // The requirement at the desired or target weight, display unit.
    double GrenzeDerDiaeten() const;

    TEnergy* energie_;
    Verlaufsmodus modus_ = Verlaufsmodus::Abnahme;
    bool wirdErzeugt_ = false;  // the chart is being set up: its handlers do nothing
    std::array<int, 2> energien_{};
    Verlaufsgrafik grafik_;
    QImage bild_;
};

}  // namespace kestrum
