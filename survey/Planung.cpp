/*
 * Computes the planning results from the page's texts and turns them into RTF reports. The two
 * sample sizes parse the stored inputs and give an empty text whenever they cannot produce a
 * count. Cluster assignment and the random number table draw only through a Zufallsquelle, so a
 * generator seeded by GeneratorAus repeats the same draw. Cluster assignment checks all of its
 * input before it builds a result, and the report functions only format the tables and numbers
 * they are given.
 */
#include "survey/Planung.h"
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"
#include "survey/SurveyOptionen.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kestrum {

// ---- Random source -------------------------------------------------------------------------------

Zufallsgenerator::Zufallsgenerator()
    : g_(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

Zufallsgenerator::Zufallsgenerator(uint64_t seed) : g_(seed) {}

int64_t Zufallsgenerator::Ganzzahl(int64_t n) {
    // Zero, one and negative n have only 0 to give, and no number is taken from the engine then.
    if (n <= 1) return 0;
    // Rejection keeps every value equally likely.
    const uint64_t un = static_cast<uint64_t>(n);
    // grenze is the largest multiple of n not above the engine's maximum, so the accepted values
    // 0..grenze-1 land on each remainder equally often. Scaled down to 8 bits with n = 10: 255 %
    // 10 = 5, so grenze = 250, the draws 250..255 are thrown away, and 0..249 give each remainder
    // 25 times.
    const uint64_t grenze = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % un;
    uint64_t x;
    do x = g_();
    while (x >= grenze);
    return static_cast<int64_t>(x % un);
}

Zufallsgenerator GeneratorAus(const std::string& seed) {
    const std::string s = OhneEndLeer(OhneAnfLeer(seed));
    if (s.empty()) return Zufallsgenerator();
    uint64_t wert = 0;
    // The text is read in base 10 into an unsigned value, so a sign, a fraction, trailing text or
    // a value beyond 64 bits fails here, either through the error code or by stopping short of the
    // end.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert, 10);
    if (ec != std::errc() || p != s.data() + s.size())
        throw KonvertierungsFehler(
            Ersetze(TextOder(1136, "The seed \"%1\" is not a whole number from 0 up. Leave it empty to draw from the clock."),
                    {s}));
    return Zufallsgenerator(wert);
}

// ---- Sample sizes -----------------------------------------------------------------------------

namespace {

// A number of the page; nothing for an empty text or one that is no number.
std::optional<float> Eingabe(const std::string& text) {
    if (OhneAnfLeer(text).empty()) return std::nullopt;
    const float x = StrToZahl(text);
    if (x == Ungueltig) return std::nullopt;
    return x;
}

std::string Stichprobentext(float n) {
    // A result that is not finite, is negative or lies beyond 2e9 gives an empty text, so the cast
    // to int64 below always gets a value in range.
    if (!std::isfinite(n) || n < 0 || n > 2e9f) return {};
    return std::to_string(static_cast<int64_t>(RundeHalbGerade(n)));
}

}  // namespace

std::string StichprobeAnthropometrie(const Planungsdaten& p) {
    // 3.8416 below is 1.96 squared. Worked: N = 1000, b = 50, c = 5 and deff = 1 give A = 0.9604,
    // nenner = 0.0025 x 999 + 0.9604 = 3.4579 and n = 960.4 / 3.4579 = 277.7, shown as 278.
    const auto N = Eingabe(p.sc_a), b = Eingabe(p.sc_b), c = Eingabe(p.sc_c), deff = Eingabe(p.sc_d);
    if (!N || !b || !c || !deff) return {};
    const double anteil = *b / 100.0;
    const float A = static_cast<float>(3.8416 * anteil * (1 - anteil));
    const double genau = *c / 100.0;
    const double nenner = genau * genau * (static_cast<double>(*N) - 1) + A;
    // The denominator is zero only in cases such as a prevalence of 0 % together with a precision
    // of 0 %; the division is skipped then.
    if (nenner == 0) return {};
    const float n = static_cast<float>(static_cast<double>(*N) * A / nenner * *deff);
    return Stichprobentext(n);
}

std::string StichprobeMortalitaet(const Planungsdaten& p) {
    const auto P = Eingabe(p.sm_p), rate = Eingabe(p.sm_a), genau = Eingabe(p.sm_b), deff = Eingabe(p.sm_c),
               tage = Eingabe(p.sm_d);
    if (!P || !rate || !genau || !deff || !tage) return {};
    // The daily rate per 10000 times the recall days gives the proportion dying over the recall
    // period, and the precision is scaled the same way. Worked: rate 1, precision 0.5, 90 days, P
    // = 10000 and deff 2 give anteil 0.009, A = 0.03426, d^2 = 0.00002025, nenner = 0.23674 and n
    // = 1447.3 x 2 = 2894.6, shown as 2895.
    const double anteil = static_cast<double>(*rate) * *tage / 10000.0;
    const float A = static_cast<float>(3.8416 * anteil * (1 - anteil));
    const double d = static_cast<double>(*genau) * *tage / 10000.0;
    const float d2 = static_cast<float>(d * d);
    const double nenner = (static_cast<double>(*P) - 1) * d2 + A;
    if (nenner == 0) return {};
    const float n = static_cast<float>(static_cast<double>(*P) * A / nenner * *deff);
    return Stichprobentext(n);
}

void Stichprobenart(Planungsdaten& p, bool zufall) {
    p.cluster = !zufall;
    p.sc_d = zufall ? "1" : "2";
    p.sm_c = zufall ? "1" : "2";
}

// ---- Clusters by probability proportional to size ---------------------------------------------

Clusterzuordnung OrdneClusterZu(const std::vector<std::array<std::string, 3>>& tabelle, const std::string& anzahl,
                                Zufallsquelle& zufall) {
    const std::optional<int> k = GueltigeGanzzahl(anzahl);
    if (!k || *k < 1 || *k > MaxClusterzuordnung)
        throw KonvertierungsFehler(Ersetze(
            TextOder(1134, "The number of clusters \"%1\" is not a whole number from 1 to 500, so no clusters were assigned."),
            {OhneAnfLeer(anzahl)}));
    // Every population is checked before anything changes, so a bad cell never leaves a
    // half-assigned table behind.
    std::vector<int64_t> bevoelkerung(tabelle.size(), 0);
    Clusterzuordnung z;
    for (size_t r = 0; r < tabelle.size(); ++r) {
        const std::string& text = tabelle[r][1];
        if (OhneAnfLeer(text).empty()) continue;
        const std::optional<int> wert = GueltigeGanzzahl(text);
        if (!wert)
            throw KonvertierungsFehler(Ersetze(TextOder(1135, "The population \"%1\" of row %2 (%3) is not a whole number, "
                                                              "so no clusters were assigned."),
                                               {text, std::to_string(r + 1), tabelle[r][0]}));
        bevoelkerung[r] = *wert;
        if (*wert > 0) z.gesamt += *wert;
    }
    // Worked: populations 300, 500 and 200 with k = 4 give a total of 1000, an interval of 250 and
    // a start from 0 to 249, say 100. The points 100, 350, 600 and 850 then fall to the rows as 1
    // | 2,3 | 4, because 100 < 300, 350 and 600 < 800, and 850 < 1000.
    z.intervall = static_cast<double>(z.gesamt) / *k;
    const int64_t breite = static_cast<int64_t>(RundeHalbGerade(z.intervall));
    // With a total of 0 the interval is 0 and start stays 0. No point then lies below any sum, so
    // every row gets an empty list.
    z.start = breite > 0 ? zufall.Ganzzahl(breite) : 0;

    z.cluster.assign(tabelle.size(), std::string());
    int j = 1;
    // summe holds the cumulated population through row r. It starts with the first row and grows
    // by the next row only after row r has taken its points.
    int64_t summe = tabelle.empty() ? 0 : bevoelkerung[0];
    for (size_t r = 0; r < tabelle.size(); ++r) {
        std::string liste;
        // Exactly k points: rounding of the interval never gives a cluster k + 1.
        while (j <= *k && static_cast<double>(z.start) + (j - 1) * z.intervall < static_cast<double>(summe)) {
            liste += (liste.empty() ? "" : ",") + std::to_string(j);
            ++j;
        }
        z.cluster[r] = liste;
        if (r + 1 < tabelle.size()) summe += bevoelkerung[r + 1];
    }
    return z;
}

std::string ClusterBericht(const std::vector<std::array<std::string, 3>>& tabelle) {
    std::string d = std::string(PlanungsKopf) + RtfText(TextOder(924, "Assignment of clusters (probability "
                                                                      "proportional to size)")) + "\\b0\\fs24\\par " +
                    "\\par " + "\\f0" + "\\tqc\\tx2700\\tqc\\tx5700 " + RtfText(TextOder(925, "Place")) + "\\tab " +
                    RtfText(TextOder(926, "Population")) + "\\tab " + RtfText(TextOder(927, "Clusters")) + " \\par\\par ";
    for (const auto& zeile : tabelle) {
        const std::string z = RtfText(zeile[0]) + "\\tab " + RtfText(zeile[1]) + "\\tab " + RtfText(zeile[2]) + "\\tab ";
        // A row whose three cells yield no RTF text produces only the three tabs and is left out.
        if (z != "\\tab \\tab \\tab ") d += z + "\\par ";
    }
    return d + "\\par\\pard\\par ";
}

// ---- Random number table ---------------------------------------------------------------------

namespace {
// A digit of the 12-point text and the width of the line on A4 with the default margins.
constexpr int ZiffernbreiteTwips = 120, Textbreite = 8300;
}  // namespace

std::optional<std::vector<int64_t>> Zufallszahlen(const std::string& von, const std::string& bis,
                                                  const std::string& anzahl, Zufallsquelle& zufall) {
    double lo = -1, hi = -1;
    int64_t m = -1;
    if (!OhneAnfLeer(von).empty()) lo = StrToZahl(von);
    if (!OhneAnfLeer(bis).empty()) hi = StrToZahl(bis);
    if (!OhneAnfLeer(anzahl).empty()) {
        const std::optional<int> n = GueltigeGanzzahl(anzahl);
        if (!n) throw KonvertierungsFehler("\"" + anzahl + "\" is not a whole number.");
        m = *n;
    }
    // Fractional bounds could hold fewer whole numbers than asked for, and drawing until a new
    // one comes would never end: only whole bounds are taken.
    if (lo < 0 || hi < 0 || lo > MaxZufallsgrenze || hi > MaxZufallsgrenze || lo != std::floor(lo) ||
        hi != std::floor(hi))
        return std::nullopt;
    const int64_t w = static_cast<int64_t>(hi - lo) + 1;
    // A lower bound above the upper makes w zero or negative, and a count above w could never be
    // filled with distinct numbers.
    if (m <= 0 || w <= 0 || w < m || m > MaxZufallszahlen) return std::nullopt;
    // Partial shuffle over lo..hi: each number comes once, every order equally likely.
    const int64_t basis = static_cast<int64_t>(lo);
    // The map records only the slots of the array 0..w-1 that swaps have changed, and an index
    // missing from it holds its own value. Memory therefore grows with the count drawn and not
    // with a range of up to ten million.
    std::unordered_map<int64_t, int64_t> getauscht;
    auto an = [&](int64_t i) {
        auto it = getauscht.find(i);
        return it == getauscht.end() ? i : it->second;
    };
    std::vector<int64_t> zahlen;
    zahlen.reserve(static_cast<size_t>(m));
    for (int64_t i = 0; i < m; ++i) {
        // Worked for lo 5, hi 7 and count 2: w = 3. At i = 0, drawing j = 2 outputs 5 + 2 = 7, and
        // slot 2 now holds 0. At i = 1, j = 2 outputs 5 + 0 = 5, and j = 1 outputs 6.
        const int64_t j = i + zufall.Ganzzahl(w - i);
        const int64_t wi = an(i), wj = an(j);
        // Both slots are read before these writes, so i == j stores the same value twice and
        // leaves the slot as it was.
        getauscht[j] = wi;
        getauscht[i] = wj;
        zahlen.push_back(basis + wj);
    }
    return zahlen;
}

std::string ZufallszahlenBericht(const std::string& von, const std::string& bis, const std::string& anzahl,
                                 const std::vector<int64_t>& zahlen) {
    std::string d =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
        "\\paperw11906\\paperh16838\\pard\\f0\\fs30\\b Random Number table \\b0\\fs24\\par \\par ";
    d += "Range: " + RtfText(von) + " to " + RtfText(bis) + ", Number: " + RtfText(anzahl) + "\\par\\par ";
    // Rows of whole columns, each ended by a paragraph mark: a row left to wrap on its own carries
    // its last tab into the next line and shifts that line by a column.
    size_t ziffern = 1;
    for (int64_t z : zahlen) ziffern = std::max(ziffern, std::to_string(z).size());
    // Each column is as wide as the longest number plus 240 twips of gap. Worked: 7-digit numbers
    // give 7 x 120 + 240 = 1080 twips and 8300 / 1080 = 7 columns, with tab stops from 1080 to
    // 6480; 3-digit numbers would fit 13 columns and are held to 10.
    const int breite = static_cast<int>(ziffern) * ZiffernbreiteTwips + 240;
    const size_t jeZeile = static_cast<size_t>(std::clamp(Textbreite / breite, 1, 10));
    d += "\\pard";
    for (size_t i = 1; i < jeZeile; ++i) d += "\\tx" + std::to_string(static_cast<int>(i) * breite);
    d += " ";
    for (size_t i = 0; i < zahlen.size(); ++i)
        d += std::to_string(zahlen[i]) + (i + 1 == zahlen.size() || (i + 1) % jeZeile == 0 ? "\\par " : "\\tab ");
    return d + "\\pard\\par ";
}

// ---- Blank data forms ----------------------------------------------------------------------------

const char* FormularDatei(Datenformular f) {
    switch (f) {
    case Datenformular::Anthropometrie:
        return "data_form_anthropometric_survey.rtf";
    case Datenformular::MortalitaetErweitert:
        return "data_form_mortality_extended.rtf";
    case Datenformular::MortalitaetEinfach:
        return "data_form_mortality_simple.rtf";
    }
    return "";
}

std::optional<std::string> LiesVerbunden(const std::string& pfad) {
    if (!DateiExistiert(pfad)) return std::nullopt;
    try {
        std::string text;
        for (const std::string& z : LiesZeilen(pfad)) text += z;
        return text;
    } catch (const EinAusgabeFehler&) {
        return std::nullopt;
    }
}

}  // namespace kestrum
