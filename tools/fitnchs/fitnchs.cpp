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
// the lying curve's shape, moved onto the standing curve at 65 cm.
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
        k[t] = {{w.p3 + anteil * abstand.p3, w.p50 + anteil * abstand.p50, w.p97 + anteil * abstand.p97}};
    }
    return k;
}

struct Polynom {
    double a = 0, b = 0, c = 0, d = 0;
    double operator()(double x) const { return a + x * (b + x * (c + x * d)); }
};

// A point to fit: x from the segment's start, the reference value, and the weight of its error
// (one over the SD there, so the fit is judged by the error of a child's z-score).
struct Punkt {
    double x, y, w;
};

// Fits a cubic through (0, a) and, where ende is given, through (laenge, *ende), as close as a
// cubic gets to the points in the largest weighted deviation: weighted least squares whose
// weights follow the deviations (Lawson's iteration towards the minimax fit).
Polynom Anpassen(const std::vector<Punkt>& punkte, double a, const double* ende, double laenge) {
    const int k = ende ? 2 : 3;
    std::vector<double> lambda(punkte.size(), 1.0 / static_cast<double>(punkte.size()));
    std::array<double, 3> loesung{};
    auto basis = [&](double u, std::array<double, 3>& f) -> double {
        // Returns the part fixed by the pins; f gets the free basis functions.
        if (ende) {
            f = {u - u * u * u, u * u - u * u * u, 0};
            return a + (*ende - a) * u * u * u;
        }
        f = {u, u * u, u * u * u};
        return a;
    };
    for (int runde = 0; runde < 200; ++runde) {
        double n[3][4] = {};
        for (size_t i = 0; i < punkte.size(); ++i) {
            std::array<double, 3> f;
            const double fest = basis(punkte[i].x / laenge, f);
            const double g = lambda[i] * punkte[i].w * punkte[i].w;
            for (int r = 0; r < k; ++r) {
                for (int c = 0; c < k; ++c) n[r][c] += g * f[static_cast<size_t>(r)] * f[static_cast<size_t>(c)];
                n[r][3] += g * f[static_cast<size_t>(r)] * (punkte[i].y - fest);
            }
        }
        for (int i = 0; i < k; ++i) {  // Gauss-Jordan with partial pivoting
            int p = i;
            for (int r = i + 1; r < k; ++r)
                if (std::fabs(n[r][i]) > std::fabs(n[p][i])) p = r;
            for (int j = 0; j < 4; ++j) std::swap(n[i][j], n[p][j]);
            if (std::fabs(n[i][i]) < 1e-300) throw std::runtime_error("too few points for a cubic");
            for (int r = 0; r < k; ++r) {
                if (r == i) continue;
                const double q = n[r][i] / n[i][i];
                for (int j = i; j < 4; ++j) n[r][j] -= q * n[i][j];
            }
        }
        for (int i = 0; i < k; ++i) loesung[static_cast<size_t>(i)] = n[i][3] / n[i][i];
        double summe = 0;
        for (size_t i = 0; i < punkte.size(); ++i) {
            std::array<double, 3> f;
            double wert = basis(punkte[i].x / laenge, f);
            for (int r = 0; r < k; ++r) wert += loesung[static_cast<size_t>(r)] * f[static_cast<size_t>(r)];
            lambda[i] *= punkte[i].w * std::fabs(punkte[i].y - wert) + 1e-9;
            summe += lambda[i];
        }
        for (double& l : lambda) l /= summe;
    }
    // Back to powers of u, then of x.
    double b, c, d;
    if (ende) {
        b = loesung[0];
        c = loesung[1];
        d = (*ende - a) - loesung[0] - loesung[1];
    } else {
        b = loesung[0];
        c = loesung[1];
        d = loesung[2];
    }
    return {a, b / laenge, c / (laenge * laenge), d / (laenge * laenge * laenge)};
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

// Report for one index and sex: a child at -3, -2, 0, +2 and +3 z of the source at each source
// point, and the z-score the written curves give it.
void Bericht(Index index, char g, const Kurve& q, const std::array<std::vector<Segment>, 3>& kurven) {
    const bool alter = index == WA || index == HA;
    struct Stand {
        double median = 0, tMedian = 0, alle = 0, tAlle = 0, zAlle = 0;
        int n = 0;
    };
    std::map<double, Stand> jeSegment;  // by the P50 segment's start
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
        Stand& st = jeSegment[Suche(kurven[1], t)->von];
        ++st.n;
        for (double z0 : {-3.0, -2.0, 0.0, 2.0, 3.0}) {
            const double x = z0 < 0 ? w.p50 + z0 * (w.p50 - w.p3) / Z97 : w.p50 + z0 * (w.p97 - w.p50) / Z97;
            const double fehler = ZWert(x, f[0], f[1], f[2]) - z0;
            if (z0 == 0 && std::fabs(fehler) > std::fabs(st.median)) st.median = fehler, st.tMedian = t;
            if (std::fabs(fehler) > std::fabs(st.alle)) st.alle = fehler, st.tAlle = t, st.zAlle = z0;
        }
    }
    for (const auto& [von, st] : jeSegment)
        std::fprintf(stderr, "%-9s %c from %6.2f  %3d points  z error at the median %+.3f at %6.1f, within +/-3 z %+.3f at %6.1f (z %+g)\n",
                     IndexName[index], g, von, st.n, st.median, st.tMedian, st.alle, st.tAlle, st.zAlle);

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
                    const Index index = static_cast<Index>(i);
                    const Kurve& q = quelle[{i, g}];
                    double Drei::* feld = k == 0 ? &Drei::p3 : k == 1 ? &Drei::p50 : &Drei::p97;
                    const std::vector<double> gr = Grenzen(index, g, k);
                    const bool alter = index == WA || index == HA;
                    std::vector<Segment>& segmente = geschrieben[{i, g}][static_cast<size_t>(k)];
                    for (size_t s = 0; s + 1 < gr.size(); ++s) {
                        const double von = gr[s], bis = gr[s + 1];
                        const double x0 = von == 23.99 ? 24 : von;
                        const Gegeben* fest = SucheGegeben(index, g, k, von);
                        Polynom p;
                        if (fest) {
                            p = fest->p;
                        } else {
                            // Points of the segment; at 24 months the source changes from lying
                            // length to standing height, so the curve before it stops short.
                            std::vector<Punkt> punkte;
                            const double obere = (alter && (bis == 24 || bis == 23.99)) ? 23.5 : bis;
                            for (const auto& [t, w] : q)
                                if (t >= von && t <= obere) {
                                    const double sd = k == 0 ? w.p50 - w.p3 : k == 2 ? w.p97 - w.p50
                                                                                     : std::min(w.p50 - w.p3, w.p97 - w.p50);
                                    punkte.push_back({t - x0, w.*feld, 1.0});
                                    (void)sd;
                                }
                            // a: the reference value at the start; after a given row its end value.
                            double a;
                            if (s > 0 && segmente.back().gegeben && von != 24)
                                a = segmente.back().p(von - segmente.back().xStart);
                            else
                                a = Linear(q, von, feld);
                            // The end is pinned where the next segment continues the same source.
                            double endwert = 0;
                            const double* ende = nullptr;
                            const bool letztes = s + 2 == gr.size();
                            const bool bruch = alter && (bis == 24 || bis == 23.99);
                            if (!letztes && !bruch) {
                                if (const Gegeben* n = SucheGegeben(index, g, k, bis)) endwert = n->p.a, ende = &endwert;
                                else if (q.count(bis) || (q.lower_bound(bis) != q.end() && q.lower_bound(bis) != q.begin()))
                                    endwert = Linear(q, bis, feld), ende = &endwert;
                            }
                            p = Anpassen(punkte, a, ende, bis - von);
                            p = {Geschrieben(p.a), Geschrieben(p.b), Geschrieben(p.c), Geschrieben(p.d)};
                        }
                        const bool inkl = s + 2 == gr.size() && !alter;
                        segmente.push_back({von, bis, x0, inkl, p, fest != nullptr});
                        // Report.
                        double maxAbw = 0, wo = von;
                        for (const auto& [t, w] : q)
                            if (t >= von && (t < bis || (inkl && t <= bis))) {
                                const double abw = std::fabs(p(t - x0) - w.*feld);
                                if (abw > maxAbw) maxAbw = abw, wo = t;
                            }
                        std::fprintf(stderr, "%-9s %c %-3s %6.2f-%-6.2f %7.3f at %6.1f", IndexName[i], g, KurveName[k],
                                     von, bis, maxAbw, wo);
                        if (s > 0) {
                            const Segment& vor = segmente[s - 1];
                            std::fprintf(stderr, "   join at %.2f: %+.4f", von, p(von - x0) - vor.p(von - vor.xStart));
                        }
                        std::fprintf(stderr, "%s\n", fest ? "   (given)" : "");
                        std::cout << "{NchsIndex::" << IndexName[i] << ", '" << g << "', NchsKurve::" << KurveName[k]
                                  << ", " << Zahlentext(von) << ", " << Zahlentext(bis) << ", " << (inkl ? "true" : "false")
                                  << ", " << Zahlentext(x0) << ", " << Zahlentext(p.a) << ", " << Zahlentext(p.b) << ", "
                                  << Zahlentext(p.c) << ", " << Zahlentext(p.d) << "},\n";
                    }
                }
        std::cerr << "\nz-score of a child on the source's -3, -2, 0, +2, +3 z line, from the written curves"
                     " (weight-for-height below 65 cm has no source)\n";
        for (int i = WA; i <= WHS; ++i)
            for (char g : {'m', 'w'}) Bericht(static_cast<Index>(i), g, quelle[{i, g}], geschrieben[{i, g}]);
    } catch (const std::exception& e) {
        std::cerr << "fitnchs: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
