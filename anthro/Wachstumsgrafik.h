#pragma once
// The growth chart: a child's measurements against the reference curves at the median and at
// -3, -2, +2, +3 SD (and -1, +1 SD for weight-for-height). Six modes: one time point (WA, HA,
// WH on fixed axes: the reference's ages, 0-18 years for NCHS and 0-5 for WHO, the lengths 50-150
// and 45-120 cm, the values to match)
// and the development of all visits (WA_is, HA_is, WH_is, on axes from the child's rows). The
// geometry is a plain model worked at factor 1 from values the child window hands over (never
// from its widgets or the shared engine record); one routine draws it on the screen image, the
// printer (every coordinate x 7) and the clipboard. Curves come from the engine with the
// reference the child window chose; curve points without reference values are left out, and no
// line is drawn to a point that is.
#include "anthro/Kindrechnung.h"
#include "core/Anthro.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QImage;

namespace kestrum {

enum class Wachstumsmodus { WA, HA, WH, WA_is, HA_is, WH_is };

bool IstEntwicklung(Wachstumsmodus m);
// 0 weight-for-age, 1 height-for-age, 2 weight-for-height.
int IndexVon(Wachstumsmodus m);
// The mode of index 0..2 of the same kind (one time point or development).
Wachstumsmodus ModusMitIndex(Wachstumsmodus m, int index);

// The picture and the layout: image 613 x 369; the drawing uses the window's width 685 and
// height 440; the plot's base line is y 345, its left edge x 30.
inline constexpr int WachstumBildBreite = 613;
inline constexpr int WachstumBildHoehe = 369;
inline constexpr int WachstumW = 685;
inline constexpr int WachstumH = 440;

// What the child window hands over.
struct Wachstumseingabe {
    bool junge = false;
    char referenz = 'N';
    // One time point: the current row. alterTage is the rounded age in days (negative when the
    // row's date is no date); laenge in cm x 1000 and gewicht in grams, 0 or less when not given.
    int alterTage = -1;
    int32_t laenge = 0;
    int32_t gewicht = 0;
    // Development: the visits by date (one per date), each as the engine computed it.
    std::vector<anthro_typ> zeilen;
};
// The hand-over of a child: the one-time point from row `aktuell` of k.zeilen (when given), the
// visits from ZeilenNachDatum.
Wachstumseingabe Wachstumsdaten(const Kind& k, char referenz, std::optional<size_t> aktuell, int aktuellesJahr = 0);

struct Kurvenpunkt {
    int x = 0;
    std::array<int, 7> y{};  // -3, -2, -1 SD, median, +1, +2, +3 SD
    bool gueltig = false;    // the reference has values here
};
struct Strecke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Strecke&) const = default;
};
struct Grafiktext {
    int x = 0, y = 0;
    std::string text;  // CP1252
    bool operator==(const Grafiktext&) const = default;
};

struct Wachstumstexte {
    std::string titelWA = "Weight-for-age", titelHA = "Height-for-age", titelWH = "Weight-for-height";
    std::string alterJahre = "years", alterMonate = "months";
    // Shown when the weight-for-height development has no range to draw.
    std::string keinBereich = "The heights of the first and the last visit give no range to draw the "
                              "weight-for-height development. Please check the heights (length lying, "
                              "height standing).";
};

struct Wachstumsmodell {
    Wachstumsmodus modus = Wachstumsmodus::WA;
    std::string titel;
    bool einsSD = false;                 // weight-for-height: the +-1 SD curves and their legend
    std::vector<Kurvenpunkt> kurven;     // in order; consecutive valid points are joined
    std::vector<Strecke> striche;        // axis ticks
    std::vector<Grafiktext> skala;       // their labels (8 points)
    Grafiktext xAchse, yAchse;
    std::vector<Punkt> kind;             // centres of the child's squares
    bool verbunden = false;              // development: the squares joined in order
    std::string hinweis;                 // why the chart stays empty
    // Development ranges (months or cm, and the measured value), for the record.
    int a = 0, b = 0;
    double lo = 0, hi = 0;
};

// Rounding of tick positions: the number-to-text helper's (half away from zero).
int TickRunden(double v);
// The years of the one-time-point age axis: the reference's range, 18 for NCHS, 5 for WHO.
int AlterAchseJahre(char referenz);
// A fixed axis of the one-time-point charts: from, to, a tick every `strich`, a label at every
// multiple of `beschriftet` (kg or cm).
struct Festachse {
    int von = 0, bis = 0, strich = 5, beschriftet = 10;
};
// The value axis of index 0..2 and the length axis of weight-for-height, by reference: the NCHS
// axes are fixed whatever the reference covers, the WHO ones follow its range.
Festachse WertAchse(char referenz, int index);
Festachse LaengenAchse(char referenz);

Wachstumsmodell BerechneWachstum(Wachstumsmodus modus, const Wachstumseingabe& e,
                                 const Wachstumstexte& t = Wachstumstexte{});

// Draws the chart with every coordinate x faktor (1 screen and clipboard, 7 printer).
void ZeichneWachstum(QPainter& p, const Wachstumsmodell& m, int faktor);
// The screen picture at 96 dpi.
QImage Wachstumsbild(const Wachstumsmodell& m);

}  // namespace kestrum
