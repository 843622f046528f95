#pragma once
// The bar chart of the analysis: per selected nutrient with a reference, the intake per day in
// per cent of the reference as a horizontal bar (2 units per per cent from x 100, a 100 % line
// at x 298..300), and the energy split of protein, fat and carbohydrate against 12/30/58 %.
// One drawing routine serves the screen (scale 1), the printer (scale 7) and the clipboard.
#include "core/Feld.h"
#include "plan/Analyse.h"
#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace kestrum {

struct Grafikzeile {
    int naehrstoff = 0;
    std::string kurzname;  // CP1252
    float prozent = 0;     // intake in per cent of the reference
    int laenge = 0;        // bar length in units (2 per per cent)
    std::string text;      // "(123%)"
    QColor farbe;
};

struct Grafikmodell {
    std::string titel;
    std::vector<Grafikzeile> zeilen;
    bool mitEnergie = false;  // the red bars of the energy split (E > 0.1)
    int eiweiss = 0, fett = 0, kohlenhydrate = 0;  // their lengths in units
    std::string nameEiweiss, nameFett, nameKohlenhydrate, legendeZiel, legendePlan;
};

// Fill colour of a nutrient's bar.
QColor Balkenfarbe(int naehrstoff);
// Rounding of bar lengths and per-cent texts: half away from zero.
int RundeWeg(double x);

// The chart of the totals `summe` (per day, energy in kJ) against the reference values
// `referenz` (energy in the display unit, as Referenzwerte leaves it; the energy is turned to kJ
// here, on this copy), for the nutrients of `auswahl` in that order.
Grafikmodell BerechneGrafik(const Naehrstoffvektor& summe, const Feld<float, 1, 224>& referenz,
                            const std::vector<int>& auswahl, float energieFaktor, const std::string& personName);
// The same for Naehrstoffsumme, the settings' selection and the reference of Personendaten.
Grafikmodell AktuelleGrafik();

// Height of the picture in units: room for every bar, at least the visible area.
int Bildhoehe(const Grafikmodell& m, int sichtbareHoehe);
// Width of the picture in units: room for the longest bar and its per-cent text, at least the
// visible area.
int Bildbreite(const Grafikmodell& m, int sichtbareBreite);

// Draws the chart with every coordinate x scale (names at x 10 and the per-cent texts' offsets
// stay unscaled). breite/hoehe: the area to clear, in units.
void DrawSign(QPainter& p, const Grafikmodell& m, int scale, int breite, int hoehe);
// The chart as a screen picture (96 dpi) of breite x hoehe pixels.
QImage Grafikbild(const Grafikmodell& m, int breite, int hoehe);
// Prints the chart at scale 7 (the printer set to 600 dpi by the caller), shrunk to the page
// when it would not fit. False when the printer cannot be started.
bool DruckeGrafik(QPrinter& drucker, const Grafikmodell& m, int breite, int hoehe);
// The page of DruckeGrafik on any painter: `seite` is the printable area in device pixels.
void ZeichneDruckseite(QPainter& p, const QRectF& seite, const Grafikmodell& m, int breite, int hoehe);

// "%Vergleich-comb": the chart of the current totals on the clipboard, nothing shown.
void GrafikInZwischenablage();
// Redraws the open charts (the plan window's activation while GrafikOffen is 'y').
void GrafikNeuZeichnen();

class TGrafikForm;
// The chart of given totals per day (energy in kJ) for a person other than the open plan's (the
// analysis of several plans: their mean and the last plan's person), shown like the plan's
// chart. It keeps these values when the plan window redraws its charts.
TGrafikForm* ZeigeVergleichsgrafik(const Naehrstoffvektor& summe, const person_typ& person);

class TGrafikForm : public QWidget {
    Q_OBJECT
public:
    explicit TGrafikForm(QWidget* parent = nullptr);
    // A chart that always shows this model instead of the plan's totals.
    TGrafikForm(Grafikmodell fest, QWidget* parent);
    ~TGrafikForm() override;

    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Button1 = nullptr;  // "&Clipboard"
    QPushButton* BitBtn1 = nullptr;  // close
    QPushButton* BitBtn2 = nullptr;  // help

    // Recomputes and redraws the picture, resized to the rows it now has.
    void DrawSign();
    const QImage& Bild() const { return bild_; }
    void PrintClick();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Aufbauen();
    Grafikmodell Modell() const;
    QImage bild_;
    std::optional<Grafikmodell> fest_;
};

}  // namespace kestrum
