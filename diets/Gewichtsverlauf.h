#pragma once
// The weight-change chart as a model: how the weight of the person would move day by day on two
// diets of fixed daily energy, down to a desired weight (loss) or up to a target weight (gain),
// with its axes, legend and notes as plain primitives in chart units (613 x 369). One drawing
// routine paints the model on the screen picture (scale 1), the printer (scale 7, font sizes
// unscaled) and the clipboard's picture. The curves and the day axis come from the same
// day-by-day loop, so a curve ends where its axis ends.
#include "core/Person.h"

#include <array>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QPrinter;

namespace kestrum {

enum class Verlaufsmodus { Abnahme, Zunahme };

inline constexpr int VerlaufBreite = 613;
inline constexpr int VerlaufHoehe = 369;
inline constexpr int VerlaufKurvenbreite = 530;  // pixels of the slower diet's curve
inline constexpr float KjProKcal = 4.184f;

// The weights at the end of each day at a daily intake (kJ), from the person's weight towards
// the target: a day is computed at the running weight, then the weight moves by the day's
// difference between intake and requirement / 29310 kg. Stops after the day that passes the
// target, or after a day whose difference (in the direction of the change) is below 1 kJ; at
// the latest after MaxPrognoseTage days. At least one day.
std::vector<double> Tagesgewichte(const person_typ& p, Verlaufsmodus modus, double ziel, double zufuhrKj);

enum class Verlaufsfarbe { Schwarz, Blau, Rot };

struct Verlaufstext {
    int x = 0, y = 0;  // top left
    int punkte = 8;    // font size, points
    bool fett = false;
    Verlaufsfarbe farbe = Verlaufsfarbe::Schwarz;
    std::string text;  // CP1252
};
struct Verlaufslinie {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// A point of a curve: the filled square from (x - 1, y - 1) to (x + 1, y + 1).
struct Verlaufspunkt {
    int x = 0, y = 0;
    bool operator==(const Verlaufspunkt&) const = default;
};
struct Verlaufskurve {
    Verlaufsfarbe farbe = Verlaufsfarbe::Blau;
    int energie = 0;          // display unit
    int tage = 0;             // days computed + 1, as the forecasts count them
    double letztesGewicht = 0;
    double ausdehnung = 0;    // pixels the curve spans (530 for the slower diet)
    std::vector<Verlaufspunkt> punkte;  // gaps filled column by column, repeated points left out
};

// What the chart shows, in the display unit and with the texts of the window.
struct Verlaufsdaten {
    Verlaufsmodus modus = Verlaufsmodus::Abnahme;
    person_typ person;                 // weight, height, age, sex, activities, work level
    int ziel = 0;                      // desired (loss) or target (gain) weight, kg
    std::array<int, 2> energien{};     // diet 1 (blue), diet 2 (red), display unit
    float energieFaktor = KjProKcal;
    std::string einheit = "kcal";      // unit of nutrient 1
    std::string titel;                 // language text 133 (loss) or 160 (gain)
    std::string arbeitTitel;           // work level caption and level, empty without one
    std::string arbeitStufe;
    std::string aktivitaet;            // the extra activity's name and its minutes, empty
    std::string aktivitaetMinuten;     //   without minutes
    std::string wochen;                // language text 134
    std::string hinweis;               // said instead of the curves when the target is wrong
};

struct Verlaufsgrafik {
    bool gueltig = false;              // the target lies on the side the mode moves to
    int spanne = 0;                    // kg from the weight to the target
    double pixelProKg = 0;
    int kgSchritt = 1;                 // a weight label at every kgSchritt-th tick
    int wochen = 0;                    // weeks on the day axis
    double pixelProWoche = 0;
    int wochenSchritt = 1;
    std::vector<Verlaufslinie> linien;  // axes and ticks
    std::vector<Verlaufstext> texte;
    int quadratY = 0;                   // legend: the blue square and the red circle, 6 x 6
    int kreisY = 0;
    int legendeX = 0;
    std::array<Verlaufskurve, 2> kurven;
};

Verlaufsgrafik BerechneVerlauf(const Verlaufsdaten& daten);

// Paints the chart with every coordinate x scale; fonts keep their point sizes.
void DrawSign(QPainter& p, const Verlaufsgrafik& g, int scale);
// The screen picture (613 x 369 at 96 dpi), also what goes to the clipboard.
QImage Verlaufsbild(const Verlaufsgrafik& g);
// Prints the chart at scale 7 on a page of the printer (set to 600 dpi by the caller). False
// when the printer cannot be started.
bool DruckeVerlauf(QPrinter& drucker, const Verlaufsgrafik& g);

}  // namespace kestrum
