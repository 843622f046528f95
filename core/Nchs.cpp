/*
 * Evaluates the NCHS growth reference from the generated coefficient table. An index built once at
 * start records where each index, sex and curve group of rows begins. NchsKurvenwert scans only
 * that group for the segment holding t. NchsZ scales the distance from the median by the spread to
 * P97 above or to P3 below. NchsIndizes fetches the three curves of weight-for-age, height-for-age
 * and weight-for-height through Kurven. It then fills z, percentile and per cent of median through
 * Index, each only when its curves were found and its measurement is positive.
 */
#include "core/Nchs.h"
#include <array>
#include <cmath>

namespace kestrum {

const NchsPolynom NchsTabelle[] = {
#include "core/NchsKoeffizienten.inc"
};
const int NchsTabellenlaenge = static_cast<int>(sizeof(NchsTabelle) / sizeof(NchsTabelle[0]));

namespace {

// Where each (index, sex, curve) group starts in the table, so that a look-up scans only
// the few segments of its own curve.
struct Gruppe {
    int anfang = 0, anzahl = 0;
};
constexpr int Gruppennummer(NchsIndex i, char g, NchsKurve k) {
    // Four indices, two sexes and three curves give 24 groups; e.g. HA, 'w', P97 is (1*2+1)*3+2 =
    // 11. Every sex other than 'm' counts as the second.
    return (static_cast<int>(i) * 2 + (g == 'm' ? 0 : 1)) * 3 + static_cast<int>(k);
}
const std::array<Gruppe, 24> gruppen = [] {
    std::array<Gruppe, 24> g{};
    // Walking backwards leaves anfang at each group's first row; this relies on a group's rows
    // lying together. A group with no rows keeps anzahl 0, so every look-up in it fails.
    for (int n = NchsTabellenlaenge - 1; n >= 0; --n) {
        const NchsPolynom& p = NchsTabelle[n];
        Gruppe& e = g[static_cast<size_t>(Gruppennummer(p.index, p.geschlecht, p.kurve))];
        e.anfang = n;
        ++e.anzahl;
    }
    return g;
}();

bool Kurven(NchsIndex i, char g, long double t, float& p3, float& p50, float& p97) {
    // Stops at the first curve not found; the values fetched before it are already written.
    return NchsKurvenwert(i, g, NchsKurve::P3, t, p3) && NchsKurvenwert(i, g, NchsKurve::P50, t, p50) &&
           NchsKurvenwert(i, g, NchsKurve::P97, t, p97);
}

void Index(long double x, float p3, float p50, float p97, float& z, double& perzentil, double& median) {
    // Guarded: a failure leaves the percentile 0 and z 99, the median what it reached.
    if (p50 == 0) return;
    // Per cent of median, rounded half to even; e.g. 9 kg against a P50 of 12 kg gives 75.
    const long double anteil = 100 * x / p50;
    if (!std::isfinite(anteil)) return;
    median = RundeHalbGerade(anteil);
    float zWert;
    if (!NchsZ(x, p3, p50, p97, zWert)) return;
    z = zWert;
    perzentil = NormalPerzentil(zWert);
}

}  // namespace

bool NchsKurvenwert(NchsIndex index, char geschlecht, NchsKurve kurve, long double t, float& wert) {
    const Gruppe& gr = gruppen[static_cast<size_t>(Gruppennummer(index, geschlecht, kurve))];
    for (int n = gr.anfang; n < gr.anfang + gr.anzahl; ++n) {
        const NchsPolynom& p = NchsTabelle[n];
        // Segments ascend, so one starting above t ends the search. With bisInklusive unset, t
        // equal to bis falls to the next segment.
        if (t < p.von) break;
        if (t < p.bis || (p.bisInklusive && t <= p.bis)) {
            // x is rounded through float before the cubic is evaluated.
            const long double x = static_cast<float>(t - p.xStart);
            wert = static_cast<float>(p.a + p.b * x + p.c * x * x + p.d * x * x * x);
            return true;
        }
    }
    return false;
}

bool NchsZ(long double x, float p3, float p50, float p97, float& z) {
    const long double d = x - p50;
    // Above the median the spread to P97 is used, otherwise that to P3. Example P3 10, P50 12, P97
    // 15, x 13.5: 1.5 * 1.8807936 / 3 gives z 0.9403968.
    const long double nenner = d > 0 ? static_cast<long double>(p97) - p50 : static_cast<long double>(p50) - p3;
    if (nenner == 0) return false;
    const float wert = static_cast<float>(d * NchsZ97 / nenner);
    if (!std::isfinite(wert)) return false;
    z = wert;
    return true;
}

void NchsIndizes(anthro_typ& a, double alter, referenzkurven_typ& k) {
    const char g = a.geschlecht;
    const bool alterGegeben = alter >= 0;
    // d <= 6574 with d the age rounded half to even.
    const bool imAlter = alterGegeben && alter <= 6574.5;
    const long double monate = alter / NchsTageProMonat;
    const long double kg = a.gewicht / 1000.0L;
    // Weight and length are stored in thousandths of kg and cm.
    const long double cm = a.laenge / 1000.0L;
    const bool oedem = a.oedem == 'y';

    if (imAlter && !oedem && Kurven(NchsIndex::WA, g, monate, k.P3WA, k.P50WA, k.P97WA) && a.gewicht > 0)
        Index(kg, k.P3WA, k.P50WA, k.P97WA, a.zWA, a.perzentilWA, a.medianWA);

    if (imAlter && Kurven(NchsIndex::HA, g, monate, k.P3HA, k.P50HA, k.P97HA) && a.laenge > 0)
        Index(cm, k.P3HA, k.P50HA, k.P97HA, a.zHA, a.perzentilHA, a.medianHA);

    // Zero marks weight-for-height as not found, so the final Index is skipped; P3WH and P50WH
    // keep their old values then.
    k.P97WH = 0;
    // Oedema skips weight-for-age and weight-for-height, while height-for-age above is still
    // computed.
    if (oedem) return;
    // Lying below 731 days (d < 731), or below 85 cm when the age is not given.
    const bool liegend = alterGegeben ? alter <= 730.5 : cm < 85;
    float p3 = 0, p50 = 0, p97 = 0;
    bool gefunden = false;
    // Standing curves: boys below 138 months, any other sex up to 120 months; older ones get no
    // weight-for-height.
    if (liegend) gefunden = Kurven(NchsIndex::WhLiegend, g, cm, p3, p50, p97);
    else if (g == 'm' && monate < 138) gefunden = Kurven(NchsIndex::WhStehend, 'm', cm, p3, p50, p97);
    else if (monate <= 120) gefunden = Kurven(NchsIndex::WhStehend, 'w', cm, p3, p50, p97);
    if (gefunden) {
        k.P3WH = p3;
        k.P50WH = p50;
        k.P97WH = p97;
    }
    if (k.P97WH != 0 && a.gewicht > 0 && a.laenge > 0)
        Index(kg, k.P3WH, k.P50WH, k.P97WH, a.zWH, a.perzentilWH, a.medianWH);
}

}  // namespace kestrum
