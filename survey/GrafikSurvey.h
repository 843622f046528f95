#pragma once
// The graphs of the Results page: the distribution of a z-score index, smoothed by a kernel
// estimate and drawn against the standard normal curve (all children, or girls and boys), and
// bars of the mean and standard deviation of the index per cluster or per age group.
//
// A graph is built as a list of drawing elements in the pixels of the 449 x 345 picture, then
// drawn by one routine for the screen (scale 1), the printer (scale 7) and the clipboard (the
// screen picture). The computations (density, the points' pixels, axis ticks, bar geometry)
// are plain functions.
#include "survey/Statistik.h"
#include "survey/Survey.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace kestrum {

inline constexpr int SurveygrafikBreite = 449, SurveygrafikHoehe = 345;
// Tops of the chart title (12 points bold, centred) and of the y title (8 points) above the plot.
inline constexpr int TitelY = 1, YTitelY = 19;

// ---- Kernel density ----------------------------------------------------------------------------

// The number of distinct values; values within 0.00001 of each other count once.
int VerschiedeneWerte(std::vector<double> werte);
// Epanechnikov kernel: 0.75 (1 - t^2/5) / sqrt(5) for |t| < sqrt(5), else 0.
double Epanechnikov(double t);
double Normaldichte(double z);

struct Dichtekurve {
    bool zuWenigeWerte = false;  // fewer than 13 distinct values: no curve
    double bandbreite = 0;       // 0.9 s n^-0.2
    double schritt = 0;          // 10 / min(n, 50)
    std::vector<std::pair<double, double>> punkte;  // (z, density) from -5 to 5
};
Dichtekurve Kerndichte(const std::vector<double>& werte);

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};
// A point of the density plot: z from -5 to 5 over x 29..429, the density from 0 to yBis per
// cent over y 310..40.
Pixel KurvenPunkt(double z, double dichte, double yBis = 45);
// The top of the density axis: 45 per cent, or the highest of the curves rounded up to a
// multiple of 5 when a curve rises above that (values in a narrow z range).
double DichteAchseBis(const std::vector<Dichtekurve>& kurven, bool mitNormalkurve);

// ---- Axis ticks -------------------------------------------------------------------------------

struct Teilstrich {
    double wert = 0;
    int pixel = 0;
    std::string text;  // the label, without leading blanks
};
// Ticks of the x axis (400 pixels from x 30) or of the y axis (270 pixels down from y 40) for
// the range min..max: a step of 1, 2, 5, 10 or 20 giving 6 to 12 intervals, else the smallest
// round step (1, 2 or 5 times a power of ten) giving at most 12. Ticks stand at the multiples of
// the step above min up to max, so 0 has its label when the range spans it. No ticks for a range
// of (almost) 0.
std::vector<Teilstrich> Achsenteilung(double min, double max, bool xAchse);

// ---- Bars -------------------------------------------------------------------------------------

struct Balkengruppe {
    std::string label;
    int n = 0;
    double mittel = 0, sd = 0;
};
struct Balken {
    int links = 0, rechts = 0, mitte = 0;
    int basis = 0, ende = 0;    // the bar from the zero line to the mean
    int whisker = 0;            // end of the line to mean + SD (or - SD below 0)
    bool nachOben = true;
    int nText = 0;              // top of the "n=" text, centred on the whisker beyond its end
};
// Room the "n=" text takes beyond a whisker's end: the 8-point line and the gaps around it.
inline constexpr int NTextRaum = 16;
struct Balkendiagramm {
    bool leer = true;      // nothing to scale: no bars
    bool negativ = false;  // some mean below 0: a zero line of its own
    int nullLinie = 310;
    double M = 0, E = 0;   // largest mean + SD above, largest |mean| + SD below 0
    double achseVon = 0, achseBis = 0;  // the y axis: M and -E with the room for the "n=" texts
    std::vector<Balken> balken;  // one per group; groups without values get none drawn
};
// The bars of G groups over x 35..435: slot 400/G, width 400/G - 20 + G while that fits the
// slot (up to 20 groups), the slot less 2 pixels beyond. The longest whisker up (down) ends
// NTextRaum pixels inside the plot's top (bottom), so that its "n=" text stands beyond it and
// clear of every bar.
Balkendiagramm Balkengeometrie(const std::vector<Balkengruppe>& gruppen);

// The groupings of the bar graphs: "CLUSTER {1] 1 ; 2] 2 ; }" from the distinct CLUSTER texts in
// order of appearance, and "MONTHS {6;18;30;42;54;}" from the lower bounds of the age groups.
std::string ClusterGruppierung(const SurveyTabelle& t);
std::string AltersGruppierung(const SurveyOptionen& o);
// The groups of a grouping text (by categories with "]" or by value ranges) with the statistics
// of column `spalte` of the copy; nothing when the copy has no column of the grouping's name.
std::vector<Balkengruppe> GruppenAus(const Analysekopie& k, const std::string& gruppierung, int spalte);
// The class bounds of a range grouping "{6;18;}": the lower and the upper sentinel around the
// listed bounds, and the labels "< 6", "6 to 18", ">= 18".
struct Klasse {
    float von = 0, bis = 0;
    std::string label;
};
std::vector<Klasse> Klassen(const std::string& gruppierung);

// ---- The picture ------------------------------------------------------------------------------

struct Zeichenelement {
    enum class Art { Linie, Linienzug, Rechteck, Kreis, Text };
    enum class Ausrichtung { Links, Mitte, Rechts };
    Art art = Art::Linie;
    std::vector<Pixel> punkte;  // line: 2; polyline: any; rectangle: 2 corners; circle: centre
    uint32_t farbe = 0xff000000;  // pen, ARGB
    uint32_t fuellung = 0;        // rectangle fill; 0 none
    int stift = 1;                // pen width
    int radius = 0;
    std::string text;             // CP1252
    int punkt = 8;                // font size in points
    bool fett = false;
    Ausrichtung ausrichtung = Ausrichtung::Links;  // x of the text is its left, centre or right
    bool mitteSenkrecht = false;                   // y of the text is its middle, not its top
    bool imDiagramm = false;                       // clipped to the plot area
};

enum class Grafikgruppierung { Alle, Geschlecht, Cluster, Alter };

struct Surveygrafik {
    std::vector<Zeichenelement> elemente;
    bool zuWenigeWerte = false;  // a distribution had fewer than 13 distinct values
};

// The graph of index column `spalte` (13 WAZ, 14 HAZ, 15 WHZ) of the survey, with the analysis
// selection of the survey's options and its growth reference.
Surveygrafik BaueSurveygrafik(const Survey& s, int spalte, Grafikgruppierung g);

// Where a text element stands when drawn at `druckfaktor`: its box from the top of the ascent to
// the bottom of the descent.
QRect TextRechteck(const Zeichenelement& z, int druckfaktor);
// Draws the graph with every coordinate and font size times `druckfaktor`, after filling the
// whole picture white.
void ZeichneSurveygrafik(QPainter& p, const Surveygrafik& g, int druckfaktor);
// The screen picture, 449 x 345.
QImage SurveygrafikBild(const Surveygrafik& g);
// Prints the graph at scale 7 on a printer set to 600 dpi. False when printing cannot start.
bool DruckeSurveygrafik(QPrinter& drucker, const Surveygrafik& g);

}  // namespace kestrum
