#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Nchs.h"
#include "core/Zustand.h"
#include "platform/BinIO.h"
#include "platform/Datei.h"
#include <algorithm>
#include <cmath>

namespace kestrum {

anthro_typ AnthroDaten;
float P3WA = 0, P50WA = 0, P97WA = 0;
float P3HA = 0, P50HA = 0, P97HA = 0;
float P3WH = 0, P50WH = 0, P97WH = 0;
Feld<who_typ, 1, WhoZeilen> WhoTabelle;

double RundeHalbGerade(long double wert) {
    // rint rounds halves to even in the default rounding mode (nearbyint likewise, but it
    // saves the floating-point state and costs as much as the rest of the engine).
    return static_cast<double>(std::rint(wert));
}

namespace {

bool endlich(long double v) { return std::isfinite(v); }

// A value kept in single precision must fit; an overflow there is an arithmetic failure.
bool alsSingle(long double v, float& ziel) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return false;
    ziel = f;
    return true;
}

struct Lms {
    long double l, m, s;
};

// Curve value of the LMS distribution at z0; the Box-Cox limit where L is 0. Powers are taken
// in double precision: the results are kept in single precision, where extended powers would
// not change them, and the extended functions would cost most of the engine's time.
bool LmsWert(const Lms& t, long double z0, long double& wert) {
    if (t.l == 0) {
        wert = t.m * std::exp(static_cast<double>(t.s * z0));
    } else {
        const long double basis = 1 + t.l * t.s * z0;
        if (!(basis > 0)) return false;
        wert = t.l == 1 ? t.m * basis : t.m * std::pow(static_cast<double>(basis), static_cast<double>(1 / t.l));
    }
    return endlich(wert);
}

// The curve has a value at z0 (checked without computing it).
bool LmsDefiniert(const Lms& t, long double z0) { return t.l == 0 || 1 + t.l * t.s * z0 > 0; }

// Where an index goes; the curve pointers are null for BMI-for-age.
struct Indexziel {
    float& z;
    double& perzentil;
    double* median;
    float* p3;
    float* p50;
    float* p97;
};

// The LMS steps for one index with WHO's restricted tails beyond +-3. Returns false on an
// arithmetic failure; curve values stored before the failure stay.
bool LmsIndex(const Lms& t, long double x, Indexziel ziel) {
    if (!endlich(t.l) || !endlich(t.m) || !endlich(t.s) || !endlich(x) || t.m == 0) return false;
    const long double q = x / t.m;
    if (!(q > 0)) return false;
    long double z;
    if (t.l == 0) {
        if (t.s == 0) return false;
        z = std::log(static_cast<double>(q)) / t.s;
    } else {
        const long double ls = t.l * t.s;
        if (ls == 0) return false;
        const long double potenz = t.l == 1 ? q : std::pow(static_cast<double>(q), static_cast<double>(t.l));
        z = (potenz - 1) / ls;
    }
    float zSingle;
    if (!endlich(z) || !alsSingle(z, zSingle)) return false;
    const float perzentil = NormalPerzentil(zSingle);

    // The +-2 and +-3 values serve the tails only; where the curve has none the index fails.
    if (!LmsDefiniert(t, -3) || !LmsDefiniert(t, -2) || !LmsDefiniert(t, 2) || !LmsDefiniert(t, 3)) return false;
    if (ziel.p3) {
        long double v3, v97;
        if (!LmsWert(t, -1.88L, v3) || !alsSingle(v3, *ziel.p3)) return false;
        if (!alsSingle(t.m, *ziel.p50)) return false;
        if (!LmsWert(t, 1.88L, v97) || !alsSingle(v97, *ziel.p97)) return false;
    }

    if (z < -3) {
        long double vm3, vm2;
        if (!LmsWert(t, -3, vm3) || !LmsWert(t, -2, vm2) || vm2 == vm3) return false;
        z = -3 - (vm3 - x) / (vm2 - vm3);
    } else if (z > 3) {
        long double vp3, vp2;
        if (!LmsWert(t, 3, vp3) || !LmsWert(t, 2, vp2) || vp3 == vp2) return false;
        z = 3 + (x - vp3) / (vp3 - vp2);
    }
    float zEnde;
    if (!endlich(z) || !alsSingle(z, zEnde)) return false;
    double median = 0;
    if (ziel.median) {
        const long double anteil = 100 * x / t.m;
        if (!endlich(anteil)) return false;
        median = RundeHalbGerade(anteil);
    }
    ziel.z = zEnde;
    ziel.perzentil = perzentil;
    if (ziel.median) *ziel.median = median;
    return true;
}

void NichtBerechnen(float& z, double& perzentil, double* median) {
    z = NichtBerechnet;
    perzentil = 0;
    if (median) *median = 0;
}

Lms Zeile(int r) {
    const who_typ& w = WhoTabelle[r];
    return {w.l, w.m, w.s};
}

// One function per indicator over the shared LMS steps.

void WhoGewichtFuerAlter(anthro_typ& a, int tag, referenzkurven_typ& k) {
    const int basis = a.geschlecht == 'm' ? who::WaJungen : who::WaMaedchen;
    if (!LmsIndex(Zeile(basis + tag), a.gewicht / 1000.0L,
                  {a.zWA, a.perzentilWA, &a.medianWA, &k.P3WA, &k.P50WA, &k.P97WA}))
        NichtBerechnen(a.zWA, a.perzentilWA, &a.medianWA);
}

void WhoLaengeFuerAlter(anthro_typ& a, int tag, referenzkurven_typ& k) {
    const int basis = a.geschlecht == 'm' ? who::HaJungen : who::HaMaedchen;
    if (!LmsIndex(Zeile(basis + tag), a.laenge / 1000.0L,
                  {a.zHA, a.perzentilHA, &a.medianHA, &k.P3HA, &k.P50HA, &k.P97HA}))
        NichtBerechnen(a.zHA, a.perzentilHA, &a.medianHA);
}

void WhoGewichtFuerLaenge(anthro_typ& a, referenzkurven_typ& k) {
    const bool liegend = a.lage == 'l';
    const int32_t von = liegend ? 45000 : 65000;
    const int32_t bis = liegend ? 110000 : 120000;
    if (a.laenge < von || a.laenge > bis) return;
    const int basis = a.geschlecht == 'm' ? (liegend ? who::WflJungen : who::WfhJungen)
                                          : (liegend ? who::WflMaedchen : who::WfhMaedchen);
    // Whole 0.1-cm steps above the start, and the rest below the millimetre.
    const int r = basis + (a.laenge - von) / 100;
    const long double f = (a.laenge % 100) / 100.0L;
    const Lms u = Zeile(r), o = Zeile(r + 1);
    const Lms t{u.l + f * (o.l - u.l), u.m + f * (o.m - u.m), u.s + f * (o.s - u.s)};
    if (!LmsIndex(t, a.gewicht / 1000.0L, {a.zWH, a.perzentilWH, &a.medianWH, &k.P3WH, &k.P50WH, &k.P97WH}))
        NichtBerechnen(a.zWH, a.perzentilWH, &a.medianWH);
}

float BmiWert(const anthro_typ& a) {
    const long double m = a.laenge / 100000.0L;
    return static_cast<float>((a.gewicht / 1000.0L) / (m * m));
}

void WhoBmiFuerAlter(anthro_typ& a, int tag) {
    a.bmi = BmiWert(a);
    const int basis = a.geschlecht == 'm' ? who::BmiJungen : who::BmiMaedchen;
    if (!LmsIndex(Zeile(basis + tag), a.bmi, {a.zBMI, a.perzentilBMI, nullptr, nullptr, nullptr, nullptr})) {
        NichtBerechnen(a.zBMI, a.perzentilBMI, nullptr);
        a.bmi = 0;
    }
}

void Who(anthro_typ& a, double alter, referenzkurven_typ& k) {
    // Compared as a real first: a huge age must not reach the integer conversion.
    if (alter > who::MaxTage + 0.5) return;
    const bool alterGegeben = alter >= 0;
    const int tag = alterGegeben ? static_cast<int>(RundeHalbGerade(alter)) : -1;
    if (a.geschlecht != 'm' && a.geschlecht != 'w') return;

    if (alterGegeben) a.lage = tag < 731 ? 'l' : 'h';
    else a.lage = a.laenge < 87000 ? 'l' : 'h';

    const bool oedem = a.oedem == 'y';
    if (a.gewicht > 0 && alterGegeben && !oedem) WhoGewichtFuerAlter(a, tag, k);
    if (a.laenge > 0 && alterGegeben) WhoLaengeFuerAlter(a, tag, k);
    if (a.gewicht > 0 && a.laenge > 0 && !oedem) WhoGewichtFuerLaenge(a, k);
    if (a.gewicht > 0 && a.laenge > 0 && alterGegeben && !oedem) WhoBmiFuerAlter(a, tag);
    // The BMI value is there even where its z-score is not.
    if (a.gewicht > 0 && a.laenge > 0) a.bmi = BmiWert(a);
}

}  // namespace

void BerechneAnthroIndizes(anthro_typ& a, char referenz, referenzkurven_typ& k) {
    a.perzentilWA = a.perzentilHA = a.perzentilWH = a.perzentilBMI = 0;
    a.medianWA = a.medianHA = a.medianWH = a.medianBMI = 0;
    a.zWA = a.zHA = a.zWH = a.zBMI = NichtBerechnet;
    a.bmi = 0;
    k = referenzkurven_typ{};
    a.lage = ' ';
    if (a.geschlecht == 'f') a.geschlecht = 'w';
    // An age that is not a number counts as not given.
    const double alter = std::isnan(a.alterTage) ? -1.0 : a.alterTage;

    if (referenz == 'N' && (a.geschlecht == 'm' || a.geschlecht == 'w')) NchsIndizes(a, alter, k);
    if (referenz != 'W') return;
    Who(a, alter, k);
}

void AnthroIndizes(char referenz) {
    referenzkurven_typ k;
    BerechneAnthroIndizes(AnthroDaten, referenz, k);
    P3WA = k.P3WA; P50WA = k.P50WA; P97WA = k.P97WA;
    P3HA = k.P3HA; P50HA = k.P50HA; P97HA = k.P97HA;
    P3WH = k.P3WH; P50WH = k.P50WH; P97WH = k.P97WH;
}

void AnthroIndizes() { AnthroIndizes(Einstellungen.wachstumsReferenz); }

float NormalPerzentil(float z) {
    const double a = std::fabs(static_cast<double>(z));
    const double t = 1 / (1 + 0.33267 * a);
    const double q = std::exp(-a * a / 2) / std::sqrt(6.283185308) *
                     (0.4361836 * t - 0.1201676 * t * t + 0.937298 * t * t * t);
    const double p = 1 - q;
    return static_cast<float>(z > 0 ? 100 * p : 100 - 100 * p);
}

float NormalFlaeche(float standardAbweichung, float mittelwert, float grenze) {
    const long double sigma = standardAbweichung, mu = mittelwert, g = grenze;
    if (!std::isfinite(sigma) || !std::isfinite(mu) || !std::isfinite(g) || !(sigma > 0)) return 0;
    // Below 0.2 the steps of the sum jump over the narrow peak; the closed form is exact.
    // Far limits would only add empty strips, so they take the closed form as well.
    if (sigma < 0.2L || g > 1e5L)
        return static_cast<float>(50 * std::erfc((mu - g) / (sigma * std::sqrt(2.0L))));
    const long double wurzel2pi = std::sqrt(2 * 3.14159265358979323846L);
    long double summe = 0, x = -10, schritt = 0.001L;
    do {
        const long double mitte = x + schritt / 2;
        const long double dichte = std::exp(-(mitte - mu) * (mitte - mu) / (2 * sigma * sigma)) / (wurzel2pi * sigma);
        summe += dichte * schritt;
        x += schritt;
        schritt = dichte < 0.01L ? 0.1L : dichte < 0.05L ? 0.05L : dichte < 0.1L ? 0.025L : dichte < 0.4L ? 0.0125L : 0.00625L;
    } while (x <= g);
    return static_cast<float>(100 * summe);
}

who_typ WhoSatzAusBytes(const unsigned char* satz) {
    BinLeser l(satz, WhoSatzgroesse);
    return {l.f64(0), l.f64(8), l.f64(16)};
}

void WhoSatzZuBytes(const who_typ& w, unsigned char* satz) {
    BinSchreiber s(WhoSatzgroesse);
    s.f64(0, w.l);
    s.f64(8, w.m);
    s.f64(16, w.s);
    std::copy(s.bytes().begin(), s.bytes().end(), satz);
}

namespace {

Lesebericht whoBericht;
bool whoGeladen = false;

// Every block runs over days or tenths of a centimetre: from one row to the next the curves
// barely move (M and S below 1.2 %, L below 0.07 against the mean of the two neighbours in the
// delivered table). One changed byte in the upper half of a value moves it far more.
bool Plausibel(const who_typ& w) {
    return std::isfinite(w.l) && std::isfinite(w.m) && std::isfinite(w.s) && std::fabs(w.l) <= 3 && w.m > 0 &&
           w.m <= 200 && w.s > 0 && w.s < 0.5;
}

// How far w lies from what its neighbours expect (erwartet), 1 = the tolerance. Relative to the
// smaller of the two, so a value gone to nearly zero stands out as much as one gone huge.
double Abweichung(const who_typ& w, const who_typ& erwartet) {
    const auto rel = [](double a, double e) {
        const double n = std::min(std::fabs(a), std::fabs(e));
        return n > 0 ? std::fabs(a - e) / n : 1e9;
    };
    return std::max({std::fabs(w.l - erwartet.l) / 0.1, rel(w.m, erwartet.m) / 0.02, rel(w.s, erwartet.s) / 0.02});
}

who_typ Mitte(const who_typ& a, const who_typ& b) { return {(a.l + b.l) / 2, (a.m + b.m) / 2, (a.s + b.s) / 2}; }
who_typ Weiter(const who_typ& a, const who_typ& b) { return {2 * a.l - b.l, 2 * a.m - b.m, 2 * a.s - b.s}; }

}  // namespace

const Lesebericht& WhoLesebericht() { return whoBericht; }
bool WhoTabelleGeladen() { return whoGeladen; }

WhoLadeergebnis LadeWhoTabelle(const std::string& pfad) {
    WhoTabelle.fuellen({});
    whoBericht.Leeren();
    whoGeladen = false;
    const auto fehlt = [&] {
        whoBericht.Datei(WhoDateiname, TextOder(418, "the WHO growth reference is missing or damaged; WHO z-scores are not computed"),
                         true);
    };
    if (!DateiExistiert(pfad)) {
        fehlt();
        return WhoLadeergebnis::Fehlt;
    }
    Bytes b;
    try {
        b = LiesDateiBytes(pfad);
    } catch (const EinAusgabeFehler&) {
        fehlt();
        return WhoLadeergebnis::Fehlt;
    }
    if (b.size() != static_cast<size_t>(WhoZeilen) * WhoSatzgroesse) {
        whoBericht.Datei(WhoDateiname,
                         Ersetze(TextOder(416, "%1 records of %2 bytes after a header of %3 bytes make %4 bytes; "
                                               "the file holds %5"),
                                 {std::to_string(WhoZeilen), std::to_string(WhoSatzgroesse), "0",
                                  std::to_string(static_cast<size_t>(WhoZeilen) * WhoSatzgroesse), std::to_string(b.size())}),
                         true);
        fehlt();
        return WhoLadeergebnis::FalscheGroesse;
    }
    for (int i = 1; i <= WhoZeilen; ++i)
        WhoTabelle[i] = WhoSatzAusBytes(b.data() + static_cast<size_t>(i - 1) * WhoSatzgroesse);
    whoGeladen = true;
    // Each record against its block's neighbours; a bad one is left out (zero), not used.
    static const int bloecke[] = {who::WaJungen,    who::WaMaedchen,  who::HaJungen,   who::HaMaedchen,
                                  who::WflJungen,   who::WflMaedchen, who::WfhJungen,  who::WfhMaedchen,
                                  who::BmiJungen,   who::BmiMaedchen, WhoZeilen + 1};
    std::vector<int> schlecht;
    for (size_t k = 0; k + 1 < std::size(bloecke); ++k) {
        const int von = bloecke[k], bis = bloecke[k + 1] - 1;
        std::vector<double> d(static_cast<size_t>(bis - von + 1), 0);
        for (int i = von; i <= bis; ++i) {
            const who_typ& w = WhoTabelle[i];
            if (!Plausibel(w)) {
                schlecht.push_back(i);
                continue;
            }
            double& a = d[static_cast<size_t>(i - von)];
            // The ends of a block against the line through their next two rows; the curves bend
            // most at birth, so these get three times the room.
            if (i > von && i < bis) {
                if (Plausibel(WhoTabelle[i - 1]) && Plausibel(WhoTabelle[i + 1]))
                    a = Abweichung(w, Mitte(WhoTabelle[i - 1], WhoTabelle[i + 1]));
            } else if (i == von && i + 2 <= bis) {
                if (Plausibel(WhoTabelle[i + 1]) && Plausibel(WhoTabelle[i + 2]))
                    a = Abweichung(w, Weiter(WhoTabelle[i + 1], WhoTabelle[i + 2]));
            } else if (i == bis && i - 2 >= von) {
                if (Plausibel(WhoTabelle[i - 1]) && Plausibel(WhoTabelle[i - 2]))
                    a = Abweichung(w, Weiter(WhoTabelle[i - 1], WhoTabelle[i - 2]));
            }
        }
        // A jump at one row shows half as much at the rows beside it: the row that stands out most
        // is the damaged one.
        for (size_t j = 0; j < d.size(); ++j)
            if (d[j] > (j == 0 || j + 1 == d.size() ? 3 : 1) && (j == 0 || d[j] >= d[j - 1]) && (j + 1 == d.size() || d[j] >= d[j + 1]))
                schlecht.push_back(von + static_cast<int>(j));
    }
    std::sort(schlecht.begin(), schlecht.end());
    for (int i : schlecht) {
        whoBericht.Satz(WhoDateiname, i,
                        "L " + std::to_string(WhoTabelle[i].l) + " M " + std::to_string(WhoTabelle[i].m) + " S " +
                            std::to_string(WhoTabelle[i].s),
                        TextOder(418, "the WHO growth reference is missing or damaged; WHO z-scores are not computed"),
                        true);
        WhoTabelle[i] = {};
    }
    return schlecht.empty() ? WhoLadeergebnis::Geladen : WhoLadeergebnis::Unplausibel;
}

namespace {
// WhoTabelle is delivered data loaded once at start, not session state: it stays.
Startwerte startwerte(AnthroDaten, P3WA, P50WA, P97WA, P3HA, P50HA, P97HA, P3WH, P50WH, P97WH);
}

}  // namespace kestrum
