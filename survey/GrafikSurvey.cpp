/*
 * Survey graphs are built as lists of drawing elements in a fixed pixel frame of
 * SurveygrafikBreite by SurveygrafikHoehe, and painted only afterwards. BaueSurveygrafik turns the
 * survey into an analysis copy with SG6_uebergabe, then draws either kernel density curves of one
 * z-score index (all children, or girls and boys) over the standard normal curve, or bars of mean
 * plus or minus SD per cluster or age class. Density, axis ticks and bar geometry are computed by
 * free functions that only do arithmetic; the builders place their results. ZeichneSurveygrafik
 * paints the list scaled by a factor, so the screen image (factor 1) and the printout (factor 7)
 * share one layout.
 */
#include "survey/GrafikSurvey.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "survey/Bericht.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrum {

namespace {

constexpr uint32_t Schwarz = 0xff000000, Weiss = 0xffffffff, Rot = 0xffff0000, Blau = 0xff0000ff,
                   Gruen = 0xff008000;
// The most clusters or classes a bar graph gets.
constexpr int MaxGruppen = 500;

// Trims spaces at both ends.
std::string Ohne(const std::string& s) { return OhneEndLeer(OhneAnfLeer(s)); }

}  // namespace

// ---- Kernel density ----------------------------------------------------------------------------

int VerschiedeneWerte(std::vector<double> werte) {
    if (werte.empty()) return 0;
    std::sort(werte.begin(), werte.end());
    int n = 1;
    double letzter = werte.front();
    for (double x : werte)
        if (x - letzter > 0.00001) {
            ++n;
            letzter = x;
        }
    return n;
}

// A kernel that is zero outside plus or minus the square root of 5 and integrates to 1; at t = 0
// it gives 0.75 / 2.236 = 0.335.
double Epanechnikov(double t) {
    static const double wurzel5 = std::sqrt(5.0);
    if (std::fabs(t) >= wurzel5) return 0;
    return 0.75 * (1 - 0.2 * t * t) / wurzel5;
}

double Normaldichte(double z) { return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi); }

// The bandwidth is 0.9 times the standard deviation times n to the power -1/5: 32 values with SD 1
// give 0.9 / 2 = 0.45. The curve is evaluated from z = -5 to 5 in steps of 10 / min(n, 50): 20
// values give steps of 0.5 and 21 points, 50 or more give steps of 0.2 and 51 points. At least 13
// distinct values imply n of at least 13 and an SD above 0, so neither division below is by zero.
Dichtekurve Kerndichte(const std::vector<double>& werte) {
    Dichtekurve d;
    // Every value counts: the values come sorted, so a cut-off list would lose the upper tail.
    const size_t n = werte.size();
    if (n == 0) return d;
    if (VerschiedeneWerte(werte) < 13) {
        d.zuWenigeWerte = true;
        return d;
    }
    double summe = 0;
    for (double x : werte) summe += x;
    const double m = summe / static_cast<double>(n);
    double q = 0;
    for (double x : werte) q += (x - m) * (x - m);
    const double s = std::sqrt(q / static_cast<double>(n - 1));
    d.bandbreite = 0.9 * s / std::pow(static_cast<double>(n), 0.2);
    d.schritt = 10.0 / static_cast<double>(std::min<size_t>(n, 50));
    const double h = d.bandbreite;
    for (int k = 0;; ++k) {
        const double z = -5 + k * d.schritt;
        // The tolerance keeps z = 5 as the last point when -5 + k * step comes out slightly above
        // 5.
        if (z > 5 + 1e-9) break;
        double f = 0;
        for (double x : werte) f += Epanechnikov((z - x) / h);
        d.punkte.emplace_back(z, f / (static_cast<double>(n) * h));
    }
    return d;
}

// Example: z = -5 gives x 29, z = 0 gives 229, z = 5 gives 429; a density equal to yBis / 100
// lands on y 40, the top of the axis.
Pixel KurvenPunkt(double z, double dichte, double yBis) {
    // 270 pixels for yBis per cent: 600 per unit of density on the axis to 45.
    return {static_cast<int>(std::trunc((100 * z + 500) * 0.4)) + 29,
            310 - static_cast<int>(std::trunc(dichte * (27000.0 / yBis)))};
}

// In per cent, never below 45, otherwise rounded up to a multiple of 5: a peak of 47.3 gives 50,
// and exactly 50 stays 50 thanks to the small subtraction. The normal curve's own peak (39.9)
// alone keeps 45.
double DichteAchseBis(const std::vector<Dichtekurve>& kurven, bool mitNormalkurve) {
    double hoechste = mitNormalkurve ? 100 * Normaldichte(0) : 0;
    for (const Dichtekurve& k : kurven)
        for (const auto& [z, f] : k.punkte) hoechste = std::max(hoechste, 100 * f);
    if (hoechste <= 45) return 45;
    return std::ceil(hoechste / 5 - 1e-9) * 5;
}

// ---- Axis ticks -------------------------------------------------------------------------------

std::vector<Teilstrich> Achsenteilung(double min, double max, bool xAchse) {
    std::vector<Teilstrich> t;
    const double r = std::fabs(max - min);
    if (!(r > 0.000000001) || !std::isfinite(r)) return t;
    if (max < min) std::swap(min, max);
    const double laenge = xAchse ? 400 : 270;
    double schritt = 0;
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0})
        if (r / s > 5 && r / s <= 12) {
            schritt = s;
            break;
        }
    if (schritt == 0) {
        // Another round step: the smallest of 1, 2, 5 times a power of ten with at most 12
        // intervals (a range of 2.6 gets steps of 0.5, not ninths that miss 0).
        const double basis = std::pow(10.0, std::floor(std::log10(r / 12)));
        // For a range of 2.6: basis 0.1, factors 1 and 2 give 26 and 13 intervals, 5 gives 5.2, so
        // the step is 0.5.
        for (double f : {1.0, 2.0, 5.0, 10.0})
            if (r / (f * basis) <= 12 * (1 + 1e-9)) {
                schritt = f * basis;
                break;
            }
    }
    // Enough decimals for the step: 0.5 and 0.2 get 1, 0.05 gets 2.
    const int dezimalen = schritt >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(schritt) - 1e-9));
    // The multiples of the step above min up to max; the axis itself stands at min.
    const double toleranz = 1e-6;
    const long long erster = static_cast<long long>(std::floor(min / schritt + toleranz)) + 1;
    const long long letzter = static_cast<long long>(std::floor(max / schritt + toleranz));
    for (long long i = 0; i <= letzter - erster; ++i) {
        // Y ticks run from the highest value down, so they come in order from the top of the
        // picture.
        const long long k = xAchse ? erster + i : letzter - i;
        const double v = static_cast<double>(k) * schritt;
        const double pixel = xAchse ? 30 + (v - min) * laenge / r : 40 + (max - v) * laenge / r;
        // The small addition keeps a pixel computed as 229.9999999 at 230 when truncated.
        t.push_back({v, static_cast<int>(std::trunc(pixel + 1e-7)), OhneAnfLeer(ZahlToStr(k == 0 ? 0.0 : v, 5, dezimalen))});
    }
    return t;
}

// ---- Bars -------------------------------------------------------------------------------------

Balkendiagramm Balkengeometrie(const std::vector<Balkengruppe>& gruppen) {
    Balkendiagramm b;
    const int G = static_cast<int>(gruppen.size());
    for (const Balkengruppe& g : gruppen) {
        if (g.n <= 0) continue;
        if (g.mittel >= 0) b.M = std::max(b.M, g.mittel + g.sd);
        else {
            b.negativ = true;
            b.E = std::max(b.E, -g.mittel + g.sd);
        }
    }
    if (G == 0 || b.M + b.E <= 0.0000001) return b;
    b.leer = false;
    const double slot = 400.0 / G;
    // Four groups get slots of 100 and bars of 84; twenty groups get bars of 20, the full slot.
    double breite = slot - 20 + G;
    // With more than 20 groups that width would exceed the slot and the bars would overlap.
    if (G > 20) breite = std::max(1.0, slot - 2);
    // Beyond the longest whisker up and the longest down, room for its "n=" text.
    bool oben = false, unten = false;
    for (const Balkengruppe& g : gruppen)
        if (g.n > 0) (g.mittel >= 0 ? oben : unten) = true;
    const int raumOben = oben ? NTextRaum : 0, raumUnten = unten ? NTextRaum : 0;
    const double hoehe = 270 - raumOben - raumUnten;
    const double skala = b.negativ ? hoehe / (b.M + b.E) : hoehe / b.M;
    b.nullLinie = b.negativ ? static_cast<int>(std::trunc(b.M * skala)) + 40 + raumOben : 310;
    b.achseBis = b.M + raumOben / skala;
    b.achseVon = b.negativ ? -(b.E + raumUnten / skala) : 0;
    for (int k = 1; k <= G; ++k) {
        const Balkengruppe& g = gruppen[static_cast<size_t>(k - 1)];
        Balken z;
        // Example with four groups: the second bar spans 135 to 219 with its middle at 177.
        z.links = static_cast<int>(std::trunc(400.0 * (k - 1) / G + 35));
        z.rechts = static_cast<int>(std::trunc(breite + z.links));
        z.mitte = static_cast<int>(std::trunc(breite / 2 + z.links));
        z.basis = b.nullLinie;
        if (g.mittel >= 0) {
            z.nachOben = true;
            z.ende = b.nullLinie - static_cast<int>(std::trunc(skala * g.mittel));
            z.whisker = b.nullLinie - static_cast<int>(std::trunc(skala * (g.mittel + g.sd)));
            z.nText = z.whisker - NTextRaum + 1;
        } else {
            z.nachOben = false;
            z.ende = b.nullLinie + static_cast<int>(std::trunc(skala * -g.mittel));
            z.whisker = b.nullLinie + static_cast<int>(std::trunc(skala * (-g.mittel + g.sd)));
            z.nText = z.whisker + 2;
        }
        b.balken.push_back(z);
    }
    return b;
}

// Clusters in order of first appearance, each once, only those whose ClusterNummer is above 0, at
// most MaxGruppen. Clusters 3 and 7 give "CLUSTER {3] 3 ; 7] 7 ; }": each entry is a value, "]",
// then its label.
std::string ClusterGruppierung(const SurveyTabelle& t) {
    // Only the clusters the prevalences count: a bar of a cluster the text results leave out
    // would show children that figure nowhere else.
    std::vector<std::string> gesehen;
    std::string s = "CLUSTER {";
    for (int r = 1; r < t.Zeilen(); ++r) {
        const std::string& c = t.Zelle(spalte::CLUSTER, r);
        if (ClusterNummer(c) <= 0 || std::find(gesehen.begin(), gesehen.end(), c) != gesehen.end()) continue;
        if (gesehen.size() >= static_cast<size_t>(MaxGruppen)) break;
        gesehen.push_back(c);
        s += c + "] " + c + " ; ";
    }
    return s + "}";
}

// The positive ones among the limits at places 0, 2, 4, 6 and 8 become cut points, such as "MONTHS
// {6;12;}".
std::string AltersGruppierung(const SurveyOptionen& o) {
    const std::array<int, 10> a = Altersgrenzen(o);
    std::string s = "MONTHS {";
    for (size_t i : {0, 2, 4, 6, 8})
        if (a[i] > 0) s += std::to_string(a[i]) + ";";
    return s + "}";
}

// The bounds between the braces, cut to 60 characters and split at semicolons, are trimmed and
// framed by two outer bounds; each neighbouring pair makes one class. "MONTHS {6;12;}" gives "<
// 6", "6 to 12" and ">= 12". Without a "{" there are no classes.
std::vector<Klasse> Klassen(const std::string& gruppierung) {
    const size_t auf = gruppierung.find('{');
    if (auf == std::string::npos) return {};
    const size_t zu = gruppierung.find('}', auf);
    std::string innen = gruppierung.substr(auf + 1, zu == std::string::npos ? std::string::npos : zu - auf - 1);
    innen = innen.substr(0, 60);
    std::vector<std::string> grenzen{"-9999999999999999.78"};
    size_t a = 0;
    while (a <= innen.size()) {
        const size_t b = innen.find(';', a);
        const std::string teil = Ohne(innen.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (!teil.empty()) grenzen.push_back(teil);
        if (b == std::string::npos) break;
        a = b + 1;
    }
    grenzen.push_back("9999999999999997.78");
    std::vector<Klasse> k;
    for (size_t j = 0; j + 1 < grenzen.size(); ++j) {
        Klasse c;
        c.von = StrToZahl(grenzen[j]);
        c.bis = StrToZahl(grenzen[j + 1]);
        // The outer bounds are told apart by comparing them with slightly smaller limits, so only
        // the end classes get the "<" or ">=" label.
        if (c.von < -999999999999999.78f) c.label = "< " + grenzen[j + 1];
        else if (c.bis <= 999999999999997.78f) c.label = grenzen[j] + " to " + grenzen[j + 1];
        else c.label = ">= " + grenzen[j];
        k.push_back(c);
    }
    return k;
}

// The grouping column is found by the word before the first space ("CLUSTER", "MONTHS") among the
// header names in row 0; a missing name or an index column out of range gives no groups. A text
// with "]" is a list of values, each picked by equality; otherwise the classes of Klassen pick
// ranges.
std::vector<Balkengruppe> GruppenAus(const Analysekopie& k, const std::string& gruppierung, int spalte) {
    const std::string name = gruppierung.substr(0, gruppierung.find(' '));
    int gruppenSpalte = -1;
    for (int c = 1; c < k.Spalten() - 1; ++c)
        if (k.Zelle(c, 0) == name) {
            gruppenSpalte = c;
            break;
        }
    if (gruppenSpalte < 0 || spalte < 0 || spalte >= k.Spalten() - 1) return {};
    std::vector<Balkengruppe> g;
    auto statistik = [&](std::string label, const Gruppenwahl& w) {
        const Statistikergebnis s = DeskripStatCont(k, spalte, w);
        g.push_back({std::move(label), s.anzahl, s.mittelwert, s.standardabweichung});
    };
    if (gruppierung.find(']') != std::string::npos) {
        const size_t auf = gruppierung.find('{');
        const size_t zu = gruppierung.rfind('}');
        std::string rest = auf == std::string::npos ? std::string()
                                                    : gruppierung.substr(auf + 1, zu == std::string::npos || zu < auf
                                                                                      ? std::string::npos
                                                                                      : zu - auf - 1);
        // Tracing "3] 3 ; 7] 7 ; ": the entries "3] 3 " and " 7] 7 " give groups 3 and 7, then a
        // single space is left and the loop ends; entries without "]" are skipped.
        while (rest.size() >= 3 && g.size() < static_cast<size_t>(MaxGruppen)) {
            const size_t semikolon = rest.find(';');
            const std::string teil = rest.substr(0, semikolon);
            rest = semikolon == std::string::npos ? std::string() : rest.substr(semikolon + 1);
            const size_t klammer = teil.find(']');
            if (klammer == std::string::npos) continue;
            std::string label = teil.substr(klammer + 1);
            // Drops one leading space of the label.
            if (label.rfind(' ', 0) == 0) label.erase(0, 1);
            statistik(label, Gruppenwahl::Nach(gruppenSpalte, Ohne(teil.substr(0, klammer))));
        }
    } else {
        for (const Klasse& c : Klassen(gruppierung)) {
            if (g.size() >= static_cast<size_t>(MaxGruppen)) break;
            statistik(c.label, Gruppenwahl::Bereich(gruppenSpalte, c.von, c.bis));
        }
    }
    return g;
}

// ---- Building the picture -----------------------------------------------------------------------

namespace {

// Appends elements to the graph's list; Text returns the element just added so the caller can set
// fett or mitteSenkrecht, and that reference is to be used at once, as the next append may move
// the list.
struct Bauer {
    std::vector<Zeichenelement>& e;

    void Linie(int x1, int y1, int x2, int y2, uint32_t farbe = Schwarz, int stift = 1) {
        Zeichenelement z;
        z.art = Zeichenelement::Art::Linie;
        z.punkte = {{x1, y1}, {x2, y2}};
        z.farbe = farbe;
        z.stift = stift;
        e.push_back(std::move(z));
    }
    void Rechteck(int x1, int y1, int x2, int y2, uint32_t rand, uint32_t fuellung) {
        Zeichenelement z;
        z.art = Zeichenelement::Art::Rechteck;
        z.punkte = {{x1, y1}, {x2, y2}};
        z.farbe = rand;
        z.fuellung = fuellung;
        e.push_back(std::move(z));
    }
    Zeichenelement& Text(int x, int y, std::string text, int punkt = 8,
                         Zeichenelement::Ausrichtung a = Zeichenelement::Ausrichtung::Links) {
        Zeichenelement z;
        z.art = Zeichenelement::Art::Text;
        z.punkte = {{x, y}};
        z.text = std::move(text);
        z.punkt = punkt;
        z.ausrichtung = a;
        e.push_back(std::move(z));
        return e.back();
    }
};

std::string TextVon(int n, const char* vorgabe) { return TextOder(n, vorgabe); }

// X ticks cross the base line at 310 with labels centred below; y ticks cross the y axis at 30
// with labels right-aligned at x 25 and centred on the tick. A range of zero, as the bar graphs
// pass for x, gives no ticks.
void Achsen(Bauer& b, double xmin, double xmax, double ymin, double ymax) {
    for (const Teilstrich& t : Achsenteilung(xmin, xmax, true)) {
        b.Linie(t.pixel, 315, t.pixel, 306);
        b.Text(t.pixel, 317, t.text, 8, Zeichenelement::Ausrichtung::Mitte);
    }
    for (const Teilstrich& t : Achsenteilung(ymin, ymax, false)) {
        b.Linie(27, t.pixel, 33, t.pixel);
        b.Text(25, t.pixel, t.text, 8, Zeichenelement::Ausrichtung::Rechts).mitteSenkrecht = true;
    }
}

void Titel(Bauer& b, const std::string& titel, const std::string& yTitel, const std::string& xTitel) {
    // The title on a line of its own and the y title below it: a long title reaches the left
    // edge, so the two must not share a line. The top tick's label starts at about y 33.
    b.Text(SurveygrafikBreite / 2, TitelY, titel, 12, Zeichenelement::Ausrichtung::Mitte).fett = true;
    b.Text(4, YTitelY, yTitel);
    b.Text(225, 329, xTitel, 8, Zeichenelement::Ausrichtung::Mitte);
}

// Index names: 0 WAZ, 1 HAZ, 2 WHZ.
int Indexnummer(int spalte) { return spalte == spalte::WAZ ? 0 : spalte == spalte::HAZ ? 1 : 2; }
// Like Indexnummer, any column other than WAZ and HAZ counts as WHZ.
const char* Indexname(int spalte) { return spalte == spalte::WAZ ? "WAZ" : spalte == spalte::HAZ ? "HAZ" : "WHZ"; }

// One distribution curve over the normal curve's frame.
void Kurve(Bauer& b, const Dichtekurve& d, uint32_t farbe, double yBis) {
    // A curve with too few values has no points and draws nothing.
    if (d.punkte.empty()) return;
    Zeichenelement z;
    z.art = Zeichenelement::Art::Linienzug;
    z.farbe = farbe;
    z.stift = 3;
    z.imDiagramm = true;
    for (const auto& [x, f] : d.punkte) z.punkte.push_back(KurvenPunkt(x, f, yBis));
    b.e.push_back(std::move(z));
}

// 1001 small green circles at steps of 0.01 from -5 to 5, clipped to the diagram.
void Normalkurve(Bauer& b, double yBis) {
    for (int k = -500; k <= 500; ++k) {
        Zeichenelement z;
        z.art = Zeichenelement::Art::Kreis;
        const double x = k / 100.0;
        z.punkte = {KurvenPunkt(x, Normaldichte(x), yBis)};
        z.radius = 2;
        z.farbe = Gruen;
        z.imDiagramm = true;
        b.e.push_back(std::move(z));
    }
}

// Statistics and curves come first, as the y axis must reach the highest curve; axes, legend and
// titles follow, then the curves and the normal curve on top. By sex, girls ("f") are red and boys
// ("m") blue. Too few distinct values drop that curve and set the graph's flag; with no curve at
// all the normal curve is left out too and the axis stays at 45.
void Verteilung(Bauer& b, Surveygrafik& g, const Analysekopie& k, int spalte, bool nachGeschlecht, char referenz) {
    static const int titelAlle[3] = {861, 862, 863}, titelSex[3] = {867, 868, 869};
    static const char* const vorgabeAlle[3] = {"Weight-for-age z-scores of all children",
                                               "Height-for-age z-scores of all children",
                                               "Weight-for-height z-scores of all children"};
    static const char* const vorgabeSex[3] = {"Weight-for-age z-scores of girls and boys",
                                              "Height-for-age z-scores of girls and boys",
                                              "Weight-for-height z-scores of girls and boys"};
    const int i = Indexnummer(spalte);
    const std::string titel =
        nachGeschlecht ? TextVon(titelSex[i], vorgabeSex[i]) : TextVon(titelAlle[i], vorgabeAlle[i]);
    const std::string jungen = TextVon(834, "boys"), maedchen = TextVon(835, "girls");

    const Statistikergebnis alle = DeskripStatCont(k, spalte);
    // The curves first: the y axis reaches the highest of them.
    std::vector<std::pair<Dichtekurve, uint32_t>> kurven;
    Statistikergebnis f, m;
    auto kurve = [&](const Statistikergebnis& s, uint32_t farbe) {
        if (s.anzahl == 0) return;
        Dichtekurve d = Kerndichte(s.werte);
        if (d.zuWenigeWerte) g.zuWenigeWerte = true;
        else kurven.emplace_back(std::move(d), farbe);
    };
    if (!nachGeschlecht) {
        kurve(alle, Rot);
    } else {
        f = DeskripStatCont(k, spalte, Gruppenwahl::Nach(spalte::SEX, "f"));
        m = DeskripStatCont(k, spalte, Gruppenwahl::Nach(spalte::SEX, "m"));
        kurve(f, Rot);
        kurve(m, Blau);
    }
    std::vector<Dichtekurve> nurKurven;
    for (const auto& [d, farbe] : kurven) nurKurven.push_back(d);
    const double yBis = DichteAchseBis(nurKurven, !kurven.empty());

    Achsen(b, -5, 5, 0, yBis);
    b.Rechteck(341, 41, 360, 43, Gruen, Gruen);
    b.Text(364, 35, referenz == 'N' ? TextVon(1093, "NCHS 1977") : TextVon(1094, "WHO 2005"));
    Titel(b, titel, TextVon(1092, "Density (%)"), "Z-score ");
    // Under the reference's name, clear of the y title.
    if (alle.anzahl != 0 && titel.find(jungen) == std::string::npos)
        b.Text(364, 49, "(n = " + std::to_string(alle.anzahl) + ")");
    if (nachGeschlecht) {
        b.Rechteck(341, 81, 360, 83, Rot, Rot);
        b.Text(364, 75, maedchen + " (" + std::to_string(f.anzahl) + ")");
        b.Rechteck(341, 61, 360, 63, Blau, Blau);
        b.Text(364, 55, jungen + " (" + std::to_string(m.anzahl) + ")");
    }
    for (const auto& [d, farbe] : kurven) Kurve(b, d, farbe, yBis);
    if (!kurven.empty()) Normalkurve(b, yBis);
}

// The x title is the grouping's first word with its space ("CLUSTER "). With no bar to draw only
// the titles remain. With downward bars the base line at 310 is painted over in white and a line
// at the zero level drawn instead. Every group keeps its label even without a bar, and only y
// ticks are drawn.
void Balkengrafik(Bauer& b, const Analysekopie& k, int spalte, bool nachCluster, const std::string& gruppierung) {
    static const int titelCluster[3] = {870, 871, 872}, titelAlter[3] = {873, 874, 875};
    static const char* const vorgabeCluster[3] = {"Weight-for-age z-scores by cluster",
                                                  "Height-for-age z-scores by cluster",
                                                  "Weight-for-height z-scores by cluster"};
    static const char* const vorgabeAlter[3] = {"Weight-for-age z-scores by age group",
                                                "Height-for-age z-scores by age group",
                                                "Weight-for-height z-scores by age group"};
    const int i = Indexnummer(spalte);
    const std::string titel =
        nachCluster ? TextVon(titelCluster[i], vorgabeCluster[i]) : TextVon(titelAlter[i], vorgabeAlter[i]);
    Titel(b, titel, TextVon(866, "Mean \xC2\xB1 SD") + " " + Indexname(spalte),
          gruppierung.substr(0, gruppierung.find(' ') + 1));
    const std::vector<Balkengruppe> gruppen = GruppenAus(k, gruppierung, spalte);
    if (nachCluster) {
        // Children whose cluster is no cluster number, counted as the text results count them
        // under the same words (with WHZ a child with oedema counts, though it has no bar value).
        const int ausserhalb = (spalte == spalte::WHZ ? ClusterCI_WHZ(k, Geschlecht::Alle)
                                                      : ClusterCI(k, Geschlecht::Alle, spalte)).ausserhalb;
        if (ausserhalb > 0)
            b.Text(SurveygrafikBreite - 4, YTitelY,
                   TextVon(1114, "Children left out (cluster not a whole number from 1 to 500):") + " " +
                       std::to_string(ausserhalb),
                   8, Zeichenelement::Ausrichtung::Rechts);
    }
    const Balkendiagramm d = Balkengeometrie(gruppen);
    if (d.leer) return;
    if (d.negativ) {
        b.Linie(10, 310, 439, 310, Weiss);
        b.Linie(10, d.nullLinie, 439, d.nullLinie);
    }
    for (size_t j = 0; j < d.balken.size(); ++j) {
        const Balken& z = d.balken[j];
        const Balkengruppe& g = gruppen[j];
        b.Text(z.mitte, 317, g.label, 8, Zeichenelement::Ausrichtung::Mitte);
        if (g.n <= 0) continue;  // a group without values has no bar
        b.Rechteck(z.links, std::min(z.basis, z.ende), z.rechts, std::max(z.basis, z.ende), Schwarz, Rot);
        b.Linie(z.mitte, z.ende, z.mitte, z.whisker);
        b.Linie(z.mitte - 5, z.whisker, z.mitte + 5, z.whisker);
        b.Text(z.mitte, z.nText, "n=" + std::to_string(g.n), 8, Zeichenelement::Ausrichtung::Mitte);
    }
    Achsen(b, 0, 0, d.achseVon, d.achseBis);
}

}  // namespace

// The frame comes first, so a bar graph can paint the base line over in white afterwards.
Surveygrafik BaueSurveygrafik(const Survey& s, int spalte, Grafikgruppierung gruppierung) {
    Surveygrafik g;
    Bauer b{g.elemente};
    // The y axis starts below the y title.
    b.Linie(30, 34, 30, 330);
    b.Linie(10, 310, 439, 310);
    const Analysekopie k = SG6_uebergabe(s.daten, s.variablen, AnalyseoptionenAus(s.optionen), -1, {}, spalte);
    switch (gruppierung) {
    case Grafikgruppierung::Alle:
    case Grafikgruppierung::Geschlecht:
        Verteilung(b, g, k, spalte, gruppierung == Grafikgruppierung::Geschlecht, s.referenz);
        break;
    case Grafikgruppierung::Cluster:
        Balkengrafik(b, k, spalte, true, ClusterGruppierung(s.daten));
        break;
    case Grafikgruppierung::Alter:
        Balkengrafik(b, k, spalte, false, AltersGruppierung(s.optionen));
        break;
    }
    return g;
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

// Sizes are points at 96 dpi times the factor: 8 points give 11 pixels on screen and 75 at factor
// 7.
QFont Schrift(const Zeichenelement& z, int f) {
    QFont schrift(QStringLiteral("Times New Roman"));
    schrift.setStyleHint(QFont::Serif);
    // Points at 96 dpi, so the picture looks the same on any screen.
    schrift.setPixelSize(static_cast<int>(std::lround(z.punkt * 96.0 / 72.0 * f)));
    schrift.setBold(z.fett);
    return schrift;
}

}  // namespace

// The anchor is the left, middle or right end of the text by its alignment, and its top, or its
// vertical middle with mitteSenkrecht; the height is ascent plus descent.
QRect TextRechteck(const Zeichenelement& z, int druckfaktor) {
    const int f = std::max(1, druckfaktor);
    const QFontMetrics m(Schrift(z, f));
    const int breite = m.horizontalAdvance(VonCp1252(z.text));
    int x = z.punkte.empty() ? 0 : z.punkte[0].x * f;
    if (z.ausrichtung == Zeichenelement::Ausrichtung::Mitte) x -= breite / 2;
    if (z.ausrichtung == Zeichenelement::Ausrichtung::Rechts) x -= breite;
    int y = z.punkte.empty() ? 0 : z.punkte[0].y * f;
    if (z.mitteSenkrecht) y -= m.height() / 2;
    return QRect(x, y, breite, m.ascent() + m.descent());
}

// Elements marked imDiagramm are clipped to the plot area (x 31 to 439, y 30 to 311 at factor 1),
// the rest not at all. Only polylines are antialiased; text is placed with its baseline at the
// box's top plus the ascent.
void ZeichneSurveygrafik(QPainter& p, const Surveygrafik& g, int druckfaktor) {
    const int f = std::max(1, druckfaktor);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, SurveygrafikBreite * f, SurveygrafikHoehe * f), Qt::white);
    auto punkt = [f](const Pixel& x) { return QPoint(x.x * f, x.y * f); };
    const QRect diagramm(31 * f, 30 * f, 409 * f, 282 * f);
    for (const Zeichenelement& z : g.elemente) {
        if (z.imDiagramm) p.setClipRect(diagramm);
        else p.setClipping(false);
        QPen stift{QColor::fromRgba(z.farbe)};
        stift.setWidth(z.stift * f);
        p.setPen(stift);
        p.setBrush(Qt::NoBrush);
        switch (z.art) {
        case Zeichenelement::Art::Linie:
            p.drawLine(punkt(z.punkte[0]), punkt(z.punkte[1]));
            break;
        case Zeichenelement::Art::Linienzug: {
            QPolygon l;
            for (const Pixel& x : z.punkte) l << punkt(x);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawPolyline(l);
            p.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        case Zeichenelement::Art::Rechteck: {
            const QRect r(punkt(z.punkte[0]), punkt(z.punkte[1]));
            // A fill of 0 leaves the rectangle hollow.
            if (z.fuellung) p.fillRect(r, QColor::fromRgba(z.fuellung));
            p.drawRect(r);
            break;
        }
        case Zeichenelement::Art::Kreis:
            p.drawEllipse(punkt(z.punkte[0]), z.radius * f, z.radius * f);
            break;
        case Zeichenelement::Art::Text: {
            const QFont schrift = Schrift(z, f);
            p.setFont(schrift);
            p.setPen(QColor::fromRgba(z.farbe));
            const QRect r = TextRechteck(z, f);
            p.drawText(QPoint(r.left(), r.top() + QFontMetrics(schrift).ascent()), VonCp1252(z.text));
            break;
        }
        }
    }
    p.restore();
}

// Painted at factor 1 on a white image of the graph's size, as the label on the page shows it.
QImage SurveygrafikBild(const Surveygrafik& g) {
    QImage bild(SurveygrafikBreite, SurveygrafikHoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    ZeichneSurveygrafik(p, g, 1);
    return bild;
}

// False when painting cannot start on the printer; factor 7 multiplies coordinates, pen widths and
// font sizes alike.
bool DruckeSurveygrafik(QPrinter& drucker, const Surveygrafik& g) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    ZeichneSurveygrafik(p, g, 7);
    p.end();
    return true;
}

}  // namespace kestrum
