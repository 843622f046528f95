// Fits the NCHS growth reference polynomials (P3, P50, P97 of weight-for-age,
// length/height-for-age, weight-for-length and weight-for-height) over the program's fixed
// segments and writes the coefficient table core/NchsKoeffizienten.inc to standard output.
// A report of the fit goes to standard error: per segment the largest deviation from the
// source in kg or cm and the join to the next segment, then per index, sex and segment the
// error of a child's z-score at the source points, and any place where a curve falls.
//   fitnchs <data folder>      (reads nchs-1977/*.tsv and cdc-2000/*.csv in it)
//
// Sources: the 1977 NCHS percentiles P5..P95 (0 to 119 months, 49 to 100 cm lying, 65 to 137 cm
// standing); P3 and P97 are P50 -/+ 1.8807936 times the SD below / above the median, each the
// mean of the three SDs implied by P5/P10/P25 (P95/P90/P75). Beyond 119 months the CDC 2000 P3,
// P50, P97 continue the curves, shifted at 119 months onto the 1977 values and joining the CDC
// values smoothly over 60 months. Where no source covers a segment (lying 100-103 cm, standing
// 55-65 cm and boys' 137-145 cm) the fitted curve is extended; below 65 cm standing it follows
// the lying curve's shape, moved onto the standing curve at 65 cm. The infant curves, whose
// tables end at 23 months, are carried on to 24 months at the slope of their last months.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double Z97 = 1.8807936;

struct Drei {
    double p3, p50, p97;
};
// t (months or cm) -> curves. Points that no table gives (weight-for-height below 65 cm) are
// marked as made here, so the report can tell them from the source.
struct Wert : Drei {
    bool gemacht = false;
    bool genau = false;  // CDC 2000, given to many digits; the 1977 tables to 0.1
};
using Kurve = std::map<double, Wert>;

double Zahl(const std::string& t) {
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) throw std::runtime_error("not a number: '" + t + "'");
    return v;
}

std::vector<std::vector<std::string>> Tabelle(const std::string& pfad, char trenner) {
    std::ifstream ein(pfad);
    if (!ein) throw std::runtime_error("cannot open " + pfad);
    std::vector<std::vector<std::string>> zeilen;
    std::string z;
    bool kopf = true;
    while (std::getline(ein, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (kopf || z.empty()) { kopf = false; continue; }
        std::vector<std::string> f;
        std::stringstream ss(z);
        for (std::string t; std::getline(ss, t, trenner);) f.push_back(t);
        zeilen.push_back(f);
    }
    return zeilen;
}

// 1977 percentiles to P3/P50/P97 by the SD split.
Kurve Nchs1977(const std::string& pfad, int geschlecht) {
    Kurve k;
    for (const auto& f : Tabelle(pfad, '\t')) {
        if (static_cast<int>(Zahl(f.at(0))) != geschlecht) continue;
        const double p5 = Zahl(f.at(2)), p10 = Zahl(f.at(3)), p25 = Zahl(f.at(4)), p50 = Zahl(f.at(5)),
                     p75 = Zahl(f.at(6)), p90 = Zahl(f.at(7)), p95 = Zahl(f.at(8));
        const double unten = ((p50 - p5) / 1.645 + (p50 - p10) / 1.2816 + (p50 - p25) / 0.6745) / 3;
        const double oben = ((p95 - p50) / 1.645 + (p90 - p50) / 1.2816 + (p75 - p50) / 0.6745) / 3;
        k[Zahl(f.at(1))] = {{p50 - Z97 * unten, p50, p50 + Z97 * oben}};
    }
    return k;
}

Kurve Cdc2000(const std::string& pfad, int geschlecht) {
    Kurve k;
    for (const auto& f : Tabelle(pfad, ',')) {
        if (static_cast<int>(Zahl(f.at(0))) != geschlecht) continue;
        k[Zahl(f.at(1))] = {{Zahl(f.at(5)), Zahl(f.at(9)), Zahl(f.at(13))}};
    }
    return k;
}

double Linear(const Kurve& k, double t, double Drei::* feld) {
    auto o = k.lower_bound(t);
    if (o == k.end() || (o == k.begin() && o->first != t)) throw std::runtime_error("no source around " + std::to_string(t));
    if (o->first == t) return o->second.*feld;
    auto u = std::prev(o);
    const double f = (t - u->first) / (o->first - u->first);
    return u->second.*feld + f * (o->second.*feld - u->second.*feld);
}

// The 1977 curve to 119 months, then CDC 2000 moved onto it at 119 and released smoothly.
Kurve Fortgesetzt(const Kurve& alt, const Kurve& cdc) {
    constexpr double Ende = 119, Uebergang = 60;
    Kurve k = alt;
    Drei abstand{};
    for (auto feld : {&Drei::p3, &Drei::p50, &Drei::p97})
        abstand.*feld = Linear(alt, Ende, feld) - Linear(cdc, Ende, feld);
    for (const auto& [t, w] : cdc) {
        if (t <= Ende) continue;
        const double u = std::min(1.0, (t - Ende) / Uebergang);
        const double anteil = 1 - u * u * (3 - 2 * u);
        Wert v{{w.p3 + anteil * abstand.p3, w.p50 + anteil * abstand.p50, w.p97 + anteil * abstand.p97}};
        v.genau = true;
        k[t] = v;
    }
    return k;
}

struct Polynom {
    double a = 0, b = 0, c = 0, d = 0;
    double operator()(double x) const { return a + x * (b + x * (c + x * d)); }
};

// Solves the normal equations n x = r (Gauss-Jordan with partial pivoting).
std::vector<double> Loese(std::vector<std::vector<double>> n, std::vector<double> r) {
    const size_t k = r.size();
    for (size_t i = 0; i < k; ++i) {
        size_t p = i;
        for (size_t z = i + 1; z < k; ++z)
            if (std::fabs(n[z][i]) > std::fabs(n[p][i])) p = z;
        std::swap(n[i], n[p]);
        std::swap(r[i], r[p]);
        if (std::fabs(n[i][i]) < 1e-300) throw std::runtime_error("too few points for the cubics");
        for (size_t z = 0; z < k; ++z) {
            if (z == i) continue;
            const double q = n[z][i] / n[i][i];
            for (size_t j = i; j < k; ++j) n[z][j] -= q * n[i][j];
            r[z] -= q * r[i];
        }
    }
    for (size_t i = 0; i < k; ++i) r[i] /= n[i][i];
    return r;
}

// A point to fit, as the fixed part of its value and the multiples of the unknowns in it.
struct Zeile {
    double fest = 0;
    std::vector<double> faktor;
    double y = 0, w = 1;
};

// The values that come closest to the rows in the largest weighted deviation: weighted least
// squares whose weights follow the deviations (Lawson's iteration towards the minimax fit).
std::vector<double> Minimax(const std::vector<Zeile>& zeilen, size_t unbekannte) {
    std::vector<double> lambda(zeilen.size(), 1.0 / static_cast<double>(zeilen.size()));
    std::vector<double> loesung(unbekannte, 0.0);
    if (unbekannte == 0) return loesung;
    for (int runde = 0; runde < 400; ++runde) {
        std::vector<std::vector<double>> n(unbekannte, std::vector<double>(unbekannte, 0.0));
        std::vector<double> r(unbekannte, 0.0);
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen[i];
            const double g = lambda[i] * z.w * z.w;
            for (size_t a = 0; a < unbekannte; ++a) {
                if (z.faktor[a] == 0) continue;
                for (size_t b = 0; b < unbekannte; ++b) n[a][b] += g * z.faktor[a] * z.faktor[b];
                r[a] += g * z.faktor[a] * (z.y - z.fest);
            }
        }
        loesung = Loese(n, r);
        double summe = 0;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen[i];
            double v = z.fest;
            for (size_t a = 0; a < unbekannte; ++a) v += z.faktor[a] * loesung[a];
            lambda[i] *= z.w * std::fabs(z.y - v) + 1e-12;
            summe += lambda[i];
        }
        for (double& l : lambda) l /= summe;
    }
    return loesung;
}

enum Index { WA, HA, WHL, WHS };
const char* IndexName[] = {"WA", "HA", "WhLiegend", "WhStehend"};
const char* KurveName[] = {"P3", "P50", "P97"};

struct Gegeben {
    Index index;
    char geschlecht;
    int kurve;
    double von;
    Polynom p;
};
// Rows of the reference as given; used exactly.
const Gegeben gegeben[] = {
    {WA, 'm', 0, 0, {2.4974, 0.462056, 0.0481125, -0.0045889}},
    {WA, 'm', 1, 0, {3.26804, 1.08795, -0.0677657, 0.0022657}},
    {WA, 'm', 2, 0, {4.20915, 1.4591, -0.124212, 0.005467}},
    {HA, 'w', 0, 0, {45.7829, 3.67323, -0.237212, 0.0077933}},
    {HA, 'w', 1, 0, {49.8644, 3.93746, -0.262999, 0.0088478}},
    {HA, 'w', 2, 0, {53.9292, 4.21102, -0.290055, 0.0099537}},
    {HA, 'w', 1, 23.99, {84.4872, 0.877385, -0.0085419, 0.0000727}},
    {HA, 'w', 2, 23.99, {90.5784, 0.973526, -0.0108372, 0.00011}},
    {WHL, 'm', 0, 49, {2.50836, 0.0681768, 0.0126871, -0.0002594}},
    {WHL, 'm', 1, 49, {3.14986, 0.148592, 0.0094768, -0.0002056}},
    {WHL, 'm', 2, 49, {4.09354, 0.188963, 0.0087391, -0.0001934}},
    {WHS, 'w', 0, 108, {14.7037, 0.258573, 0.0032529, 0.0000169}},
    {WHS, 'w', 1, 108, {17.6216, 0.301222, 0.0026197, 0.0001213}},
    {WHS, 'w', 2, 108, {21.1715, 0.365772, 0.003727, 0.0003322}},
};

const Gegeben* SucheGegeben(Index i, char g, int k, double von) {
    for (const Gegeben& x : gegeben)
        if (x.index == i && x.geschlecht == g && x.kurve == k && x.von == von) return &x;
    return nullptr;
}

std::vector<double> Grenzen(Index i, char g, int k) {
    switch (i) {
    case WA: return g == 'm' ? std::vector<double>{0, 6, 18, 24, 96, 156, 204, 216}
                             : std::vector<double>{0, 6, 18, 24, 84, 144, 192, 216};
    case HA:
        if (g == 'm') return {0, 9, 24, 138, 168, 204, 216};
        if (k == 0) return {0, 9, 24, 60, 132, 156, 192, 216};
        return {0, 9, 23.99, 54, 132, 156, 192, 216};
    case WHL: return g == 'm' ? std::vector<double>{49, 72, 90, 103} : std::vector<double>{49, 72, 90, 101};
    case WHS: return g == 'm' ? std::vector<double>{55, 80, 115, 145} : std::vector<double>{55, 85, 108, 137};
    }
    return {};
}

std::string Zahlentext(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// The coefficient as the table holds it.
double Geschrieben(double v) { return std::strtod(Zahlentext(v).c_str(), nullptr); }

// One written polynomial, evaluated as the engine does: x as a 32-bit real, the sum in extended
// precision, the value as a 32-bit real.
struct Segment {
    double von, bis, xStart;
    bool inklusive;
    Polynom p;
    bool gegeben;
};
float Wie(const Segment& s, long double t) {
    const long double x = static_cast<float>(t - s.xStart);
    return static_cast<float>(s.p.a + s.p.b * x + s.p.c * x * x + s.p.d * x * x * x);
}
const Segment* Suche(const std::vector<Segment>& segmente, long double t) {
    for (const Segment& s : segmente) {
        if (t < s.von) break;
        if (t < s.bis || (s.inklusive && t <= s.bis)) return &s;
    }
    return nullptr;
}

// The z-score of x against three curve values, as the engine forms it.
double ZWert(double x, double p3, double p50, double p97) {
    return x > p50 ? (x - p50) * Z97 / (p97 - p50) : (x - p50) * Z97 / (p50 - p3);
}

// Report for one index and sex, per segment of the median: a child on the source's median and
// on its -3, -2, +2 and +3 z lines at each source point, and the error of the z-score the
// written curves give it; the largest error, the largest mean error over five neighbouring
// points (where the rounding of the table averages out), and the largest error beyond what
// that rounding explains, which the rule limits to 0.05 at the median and 0.10 on the lines.
void Bericht(Index index, char g, const Kurve& q, const std::array<std::vector<Segment>, 3>& kurven) {
    const bool alter = index == WA || index == HA;
    struct Stand {
        double bis = 0;
        std::vector<std::array<double, 2>> fehler;  // per point: median, the line with the largest error
        double linie = 0, tLinie = 0, zLinie = 0, median = 0, tMedian = 0;
        double ueberMedian = 0, ueberLinie = 0;
        int ausserhalb = 0;
    };
    // The 1977 tables give 0.1 kg or cm: a child on the source's line at z moves with the
    // rounding by up to 0.05 x (|1 - c z| + c z), c the mean of 1 / 1.645, 1 / 1.2816 and
    // 1 / 0.6745, since the line is P50 + z times the mean of three distances from P50 (0.05 at
    // the median, 0.14 on the 2 z and 0.24 on the 3 z lines).
    const double c = (1 / 1.645 + 1 / 1.2816 + 1 / 0.6745) / 3;
    std::map<double, Stand> jeSegment;  // by the start of the median's segment
    for (const auto& [t, w] : q) {
        if (w.gemacht) continue;
        float f[3];
        bool da = true;
        for (int k = 0; k < 3; ++k) {
            const Segment* s = Suche(kurven[static_cast<size_t>(k)], t);
            da = da && s;
            if (s) f[k] = Wie(*s, t);
        }
        if (!da) continue;
        const Segment* segment = Suche(kurven[1], t);
        Stand& st = jeSegment[segment->von];
        st.bis = segment->bis;
        std::array<double, 2> hier{0, 0};
        bool aus = false;
        for (double z0 : {-3.0, -2.0, 0.0, 2.0, 3.0}) {
            const double sdUnten = (w.p50 - w.p3) / Z97, sdOben = (w.p97 - w.p50) / Z97;
            const double x = z0 < 0 ? w.p50 + z0 * sdUnten : w.p50 + z0 * sdOben;
            const double fehler = ZWert(x, f[0], f[1], f[2]) - z0;
            // In z, on the side of the median where the engine puts the child.
            const double rundung = w.genau ? 0 : 0.05 * (std::fabs(1 - c * std::fabs(z0)) + c * std::fabs(z0)) /
                                                      (x < f[1] ? sdUnten : sdOben);
            const double ueber = std::fabs(fehler) - rundung;
            if (z0 == 0) {
                hier[0] = fehler;
                if (std::fabs(fehler) > std::fabs(st.median)) st.median = fehler, st.tMedian = t;
                st.ueberMedian = std::max(st.ueberMedian, ueber);
                aus = aus || ueber > 0.05;
            } else {
                if (std::fabs(fehler) > std::fabs(hier[1])) hier[1] = fehler;
                if (std::fabs(fehler) > std::fabs(st.linie)) st.linie = fehler, st.tLinie = t, st.zLinie = z0;
                st.ueberLinie = std::max(st.ueberLinie, ueber);
                aus = aus || ueber > 0.10;
            }
        }
        st.fehler.push_back(hier);
        st.ausserhalb += aus;
    }
    for (const auto& [von, st] : jeSegment) {
        std::array<double, 2> mittel{0, 0};
        for (size_t i = 0; i + 5 <= st.fehler.size(); ++i)
            for (size_t l = 0; l < 2; ++l) {
                double m = 0;
                for (size_t j = i; j < i + 5; ++j) m += st.fehler[j][l] / 5;
                if (std::fabs(m) > std::fabs(mittel[l])) mittel[l] = m;
            }
        std::fprintf(stderr, "%-9s %c %6.2f-%-6.2f %3zu | %+.3f at %6.1f  %+.3f | %+.3f at %6.1f (z %+g)  %+.3f | %.3f  %.3f%s\n",
                     IndexName[index], g, von, st.bis, st.fehler.size(), st.median, st.tMedian, mittel[0], st.linie,
                     st.tLinie, st.zLinie, mittel[1], st.ueberMedian, st.ueberLinie,
                     st.ausserhalb ? ("   OFF at " + std::to_string(st.ausserhalb) + (st.ausserhalb == 1 ? " point" : " points")).c_str() : "");
    }

    // Where a curve or its +/-3 SD line falls, by day of age or by millimetre.
    const double von = kurven[1].front().von, bis = kurven[1].back().bis;
    const int schritte = alter ? static_cast<int>(bis * 30.4375) : static_cast<int>(std::lround((bis - von) * 10));
    auto stelle = [&](int n) -> long double { return alter ? n / 30.4375000001L : von + n / 10.0L; };
    const char* linie[] = {"P3", "P50", "P97", "-3 SD", "+3 SD"};
    for (int l = 0; l < 5; ++l) {
        double tiefster = 0, wo = 0, hoch = 0, woHoch = 0, vonWo = 0;
        for (int n = 0; n <= schritte; ++n) {
            const long double t = stelle(n);
            float f[3];
            bool da = true;
            for (int k = 0; k < 3; ++k) {
                const Segment* s = Suche(kurven[static_cast<size_t>(k)], t);
                da = da && s;
                if (s) f[k] = Wie(*s, t);
            }
            if (!da) continue;
            const float v = l < 3 ? f[l] : l == 3 ? f[1] - 3 * (f[1] - f[0]) / 1.88f : f[1] + 3 * (f[2] - f[1]) / 1.88f;
            // The step at 24 months from lying length to standing height is the reference's own.
            const bool schritt = alter && t >= 23.99L && t < 24.04L;
            if (n == 0 || schritt || v >= hoch) {
                hoch = v, woHoch = static_cast<double>(t);
            } else if (hoch - v > tiefster) {
                tiefster = hoch - v, wo = static_cast<double>(t), vonWo = woHoch;
            }
        }
        if (tiefster > 0)
            std::fprintf(stderr, "%-9s %c %-5s falls by %.4f from %.2f to %.2f\n", IndexName[index], g, linie[l], tiefster,
                         vonWo, wo);
    }
}

// The source's value at t, smoothed: the least-squares quadratic through the points within
// 4 months or cm on either side, taken at t. The P3 and P97 of the 1977 source carry the
// rounding of four table values each; two segments pinned to one of them would both bend with
// its noise.
double Glatt(const Kurve& q, double t, double Drei::* feld) {
    std::vector<std::vector<double>> n(3, std::vector<double>(3, 0.0));
    std::vector<double> r(3, 0.0);
    int anzahl = 0;
    for (auto it = q.lower_bound(t - 4); it != q.end() && it->first <= t + 4; ++it) {
        const double x = it->first - t, f[3] = {1, x, x * x};
        for (size_t a = 0; a < 3; ++a) {
            for (size_t b = 0; b < 3; ++b) n[a][b] += f[a] * f[b];
            r[a] += f[a] * (it->second.*feld);
        }
        ++anzahl;
    }
    if (anzahl < 4) throw std::runtime_error("too few points to smooth at " + std::to_string(t));
    return Loese(n, r)[0];
}

// Fits the segments of one curve: per segment the cubic from its start value to its end value
// that comes closest to the source points in the largest deviation. Given rows are kept as they
// are, and the segments beside them start or end on their values; elsewhere neighbouring
// segments meet on the smoothed source value. A curve starts on the source's own value (at
// birth, at the first length, and after the step at 24 months).
std::vector<Segment> KurveAnpassen(Index index, char g, int k, const Kurve& q) {
    const std::vector<double> gr = Grenzen(index, g, k);
    const bool alter = index == WA || index == HA;
    double Drei::* feld = k == 0 ? &Drei::p3 : k == 1 ? &Drei::p50 : &Drei::p97;
    struct Teil {
        double von, bis, x0;
        const Gegeben* fest;
        bool bruch;
    };
    std::vector<Teil> teile;
    for (size_t s = 0; s + 1 < gr.size(); ++s) {
        const double von = gr[s], bis = gr[s + 1];
        teile.push_back({von, bis, von == 23.99 ? 24 : von, SucheGegeben(index, g, k, von), alter && (bis == 24 || bis == 23.99)});
    }
    std::vector<Segment> segmente;
    for (size_t s = 0; s < teile.size(); ++s) {
        const Teil& t = teile[s];
        const bool letztes = s + 1 == teile.size();
        const bool inkl = letztes && !alter;
        if (t.fest) {
            segmente.push_back({t.von, t.bis, t.x0, inkl, t.fest->p, true});
            continue;
        }
        const Teil* vor = s > 0 ? &teile[s - 1] : nullptr;
        const Teil* nach = letztes ? nullptr : &teile[s + 1];
        double anfang;
        if (vor && vor->fest && !vor->bruch) anfang = vor->fest->p(t.von - vor->x0);
        else if (vor && !vor->bruch) anfang = Glatt(q, t.von, feld);
        else anfang = Linear(q, t.von, feld);
        double ende = 0;
        bool endeFrei = false;
        if (t.bruch) {
            // At 24 months the source changes from lying length to standing height; the infant
            // table ends at 23 months. Its last month is carried on to the end at the slope of
            // the last three months, so the curve keeps growing up to the step instead of
            // bending away where no point holds it.
            const Wert &w21 = q.at(21), &w22 = q.at(22), &w23 = q.at(23);
            const double anstieg = (w23.*feld - w21.*feld) / 2;
            ende = (w21.*feld + w22.*feld + w23.*feld) / 3 + anstieg * (t.bis - 22);
        } else if (nach && nach->fest) {
            ende = nach->fest->p(t.bis - nach->x0);
        } else if (nach) {
            ende = Glatt(q, t.bis, feld);
        } else {
            endeFrei = true;
        }
        // With u from 0 to 1: start (1 - u) + end u + f1 (u - u^2) + f2 (u^2 - u^3), and where
        // the last segment's end is free, + f3 u^3.
        const size_t unbekannte = endeFrei ? 3 : 2;
        std::vector<Zeile> zeilen;
        for (const auto& [x, w] : q) {
            if (x < t.von || x > t.bis || (t.bruch && x >= 23.99)) continue;
            const double u = (x - t.von) / (t.bis - t.von);
            Zeile z;
            z.fest = anfang * (1 - u) + (endeFrei ? anfang * u : ende * u);
            z.faktor = {u - u * u, u * u - u * u * u};
            if (endeFrei) z.faktor.push_back(u * u * u);
            z.y = w.*feld;
            // Points made here below 65 cm standing only hold the shape where no table does.
            z.w = w.gemacht ? 0.2 : 1.0;
            zeilen.push_back(z);
        }
        const std::vector<double> f = Minimax(zeilen, unbekannte);
        // Back to powers of u, then of x.
        const double c1 = endeFrei ? f[0] : ende - anfang + f[0], c2 = f[1] - f[0], c3 = endeFrei ? f[2] - f[1] : -f[1];
        const double l = t.bis - t.von;
        const Polynom p{Geschrieben(anfang), Geschrieben(c1 / l), Geschrieben(c2 / (l * l)), Geschrieben(c3 / (l * l * l))};
        segmente.push_back({t.von, t.bis, t.x0, inkl, p, false});
    }
    return segmente;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fitnchs <data folder>\n";
        return 2;
    }
    try {
        const std::string d = argv[1];
        std::map<std::pair<int, char>, Kurve> quelle;
        for (int s = 1; s <= 2; ++s) {
            const char g = s == 1 ? 'm' : 'w';
            quelle[{WA, g}] = Fortgesetzt(Nchs1977(d + "/nchs-1977/nchs1977_wfa.tsv", s), Cdc2000(d + "/cdc-2000/wtage.csv", s));
            Kurve ha = Nchs1977(d + "/nchs-1977/nchs1977_lfa.tsv", s);
            for (const auto& [t, w] : Nchs1977(d + "/nchs-1977/nchs1977_hfa.tsv", s)) ha[t] = w;
            quelle[{HA, g}] = Fortgesetzt(ha, Cdc2000(d + "/cdc-2000/statage.csv", s));
            quelle[{WHL, g}] = Nchs1977(d + "/nchs-1977/nchs1977_wfl.tsv", s);
            Kurve whs = Nchs1977(d + "/nchs-1977/nchs1977_wfh.tsv", s);
            // Below 65 cm standing: the lying curve's shape, moved onto the standing curve at 65.
            const Kurve& whl = quelle[{WHL, g}];
            const Drei bei65s = whs.at(65), bei65l = whl.at(65);
            for (double t = 55; t < 65; ++t) {
                const Drei& l = whl.at(t);
                Wert w{{l.p3 + bei65s.p3 - bei65l.p3, l.p50 + bei65s.p50 - bei65l.p50, l.p97 + bei65s.p97 - bei65l.p97}};
                w.gemacht = true;
                whs[t] = w;
            }
            quelle[{WHS, g}] = whs;
        }

        std::cout << "// Generated by tools/fitnchs from data/nchs-1977 and data/cdc-2000; do not edit.\n"
                     "// index, sex, curve, from, to, to included, x counted from, a, b, c, d\n";
        std::cerr << "index sex curve segment  max|fit-source| at  join-to-next\n";
        std::map<std::pair<int, char>, std::array<std::vector<Segment>, 3>> geschrieben;
        for (int i = WA; i <= WHS; ++i)
            for (char g : {'m', 'w'})
                for (int k = 0; k < 3; ++k) {
                    const Kurve& q = quelle[{i, g}];
                    double Drei::* feld = k == 0 ? &Drei::p3 : k == 1 ? &Drei::p50 : &Drei::p97;
                    std::vector<Segment>& segmente = geschrieben[{i, g}][static_cast<size_t>(k)];
                    segmente = KurveAnpassen(static_cast<Index>(i), g, k, q);
                    for (size_t s = 0; s < segmente.size(); ++s) {
                        const Segment& sg = segmente[s];
                        const Polynom& p = sg.p;
                        double maxAbw = 0, wo = sg.von, gemacht = -1;
                        for (const auto& [t, w] : q)
                            if (t >= sg.von && (t < sg.bis || (sg.inklusive && t <= sg.bis))) {
                                const double abw = std::fabs(p(t - sg.xStart) - w.*feld);
                                if (w.gemacht) gemacht = std::max(gemacht, abw);
                                else if (abw > maxAbw) maxAbw = abw, wo = t;
                            }
                        std::fprintf(stderr, "%-9s %c %-3s %6.2f-%-6.2f %7.3f at %6.1f", IndexName[i], g, KurveName[k],
                                     sg.von, sg.bis, maxAbw, wo);
                        if (gemacht >= 0) std::fprintf(stderr, "   (%.3f off the points made below 65 cm)", gemacht);
                        if (s > 0) {
                            const Segment& vor = segmente[s - 1];
                            std::fprintf(stderr, "   join at %.2f: %+.4f", sg.von, p(sg.von - sg.xStart) - vor.p(sg.von - vor.xStart));
                        }
                        std::fprintf(stderr, "%s\n", sg.gegeben ? "   (given)" : "");
                        std::cout << "{NchsIndex::" << IndexName[i] << ", '" << g << "', NchsKurve::" << KurveName[k]
                                  << ", " << Zahlentext(sg.von) << ", " << Zahlentext(sg.bis) << ", "
                                  << (sg.inklusive ? "true" : "false") << ", " << Zahlentext(sg.xStart) << ", "
                                  << Zahlentext(p.a) << ", " << Zahlentext(p.b) << ", " << Zahlentext(p.c) << ", "
                                  << Zahlentext(p.d) << "},\n";
                    }
                }
        std::cerr << "\nError of the z-score of a child on the source's median and on its -3, -2, +2, +3 z lines, at the"
                     " source points\n(weight-for-height below 65 cm has none): the largest, the largest mean over five"
                     " neighbouring points,\nand the largest beyond the rounding of the 1977 tables (limit 0.05 at the median,"
                     " 0.10 on the lines)\n"
                     "index     sex segment   points | median: largest  mean of 5 | lines: largest  mean of 5 | beyond rounding\n";
        for (int i = WA; i <= WHS; ++i)
            for (char g : {'m', 'w'}) Bericht(static_cast<Index>(i), g, quelle[{i, g}], geschrieben[{i, g}]);
    } catch (const std::exception& e) {
        std::cerr << "fitnchs: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
