/*
 * Keeps the mortality households as a vector of eleven-text rows and maps the page's grid rows and
 * columns onto it for editing, inserting and deleting; each change made here trims trailing empty
 * rows. MortDataTransfer checks each household that has counts and adds its counts into
 * per-cluster totals, listing the households it has to skip. Calculate_Mortality_Rate turns those
 * cluster texts and the recall days into crude and under-five rates, interval half-widths and
 * design effects, and RateText formats them. Zufallsstichprobe applies the same mid-period
 * population to totals of a simple random sample, and MorTabelle writes the grid as tab-separated
 * text.
 */
#include "survey/Mortalitaet.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "survey/Statistik.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum {

namespace {

// Shared empty text that MorZelle can return by reference for cells outside the households.
const std::string leer;

// Grid rows 2..9999 are households 0..9997.
constexpr int LetzteZeile = MorZeilen - 1;

// Which cluster-sum column a household column adds to.
constexpr int Ziel[12] = {-1, -1, -1, 0, 3, 1, 4, 2, 5, 6, 7, 8};

bool LeerOhneBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Drops trailing households whose every cell is exactly empty; a cell holding only blanks keeps
// its row, although LeerOhneBlanks treats such a cell as unfilled.
void KuerzeLeereEnde(Mortalitaetsdaten& d) {
    auto& h = d.haushalte;
    while (!h.empty() && std::all_of(h.back().begin(), h.back().end(), [](const std::string& s) { return s.empty(); }))
        h.pop_back();
}

struct Rate {
    bool gueltig = false;
    double wert = 0;
};

std::string Zahl2(double x) { return OhneAnfLeer(ZahlToStr(x, 4, 2)); }

}  // namespace

std::array<std::array<std::string, MorSpalten>, 2> MorKopf() {
    std::array<std::array<std::string, MorSpalten>, 2> k{};
    k[0][mor::HH] = Text(1045);
    k[0][mor::CLUSTER] = Text(846);
    k[0][mor::AKTUELL] = Text(1046);
    k[0][mor::ZU] = Text(1048);
    k[0][mor::WEG] = Text(1049);
    k[0][mor::GEBURTEN] = Text(1062);
    k[0][mor::TOTE] = Text(1063);
    for (int c : {mor::AKTUELL, mor::ZU, mor::WEG, mor::TOTE}) k[1][static_cast<size_t>(c)] = Text(1047);
    for (int c : {mor::AKTUELL5, mor::ZU5, mor::WEG5, mor::TOTE5}) k[1][static_cast<size_t>(c)] = "< 5";
    return k;
}

std::array<std::array<std::string, 10>, 2> ClusterKopf() {
    std::array<std::array<std::string, 10>, 2> k{};
    k[0][0] = Text(846);
    k[0][1] = Text(1087);
    k[0][4] = "< 5";
    k[0][8] = Text(1063);
    k[1][1] = k[1][4] = k[1][8] = Text(1047);
    k[1][2] = k[1][5] = Text(1088);
    k[1][3] = k[1][6] = Text(1089);
    k[1][7] = Text(1062);
    k[1][9] = "<5";
    return k;
}

// Grid row 2 maps to household 0, so zeile 5 with c 1 reads haushalte[3][0]; column 0, the heading
// rows and rows past the stored households give the shared empty text.
const std::string& MorZelle(const Mortalitaetsdaten& d, int c, int zeile) {
    const int k = zeile - MorErsteZeile;
    if (c < 1 || c >= MorSpalten || k < 0 || k >= static_cast<int>(d.haushalte.size())) return leer;
    return d.haushalte[static_cast<size_t>(k)][static_cast<size_t>(c - 1)];
}

bool SetzeMorZelle(Mortalitaetsdaten& d, int c, int zeile, std::string text) {
    if (c < 1 || c >= MorSpalten || zeile < MorErsteZeile || zeile > LetzteZeile) return false;
    const size_t k = static_cast<size_t>(zeile - MorErsteZeile);
    if (k >= d.haushalte.size()) {
        // An empty text beyond the stored households needs no row, so the vector is not grown with
        // rows that would only be trimmed again; it still reports success.
        if (text.empty()) return true;
        d.haushalte.resize(k + 1);
    }
    d.haushalte[k][static_cast<size_t>(c - 1)] = std::move(text);
    KuerzeLeereEnde(d);
    return true;
}

void MorZeileEinfuegen(Mortalitaetsdaten& d, int zeile) {
    if (zeile < MorErsteZeile || zeile > LetzteZeile) return;
    auto& h = d.haushalte;
    const size_t k = static_cast<size_t>(zeile - MorErsteZeile);
    // Index 9995, grid row 9997, the third-last. An insert at grid row 9998 or 9999 only empties
    // that row; an insert at a row past the stored households changes nothing, because that row is
    // already empty.
    const size_t drittletzte = static_cast<size_t>(LetzteZeile - 2 - MorErsteZeile);
    if (k > drittletzte) {
        if (k < h.size()) h[k] = {};
    } else if (k < h.size()) {
        // When 9998 households are stored, the insert moves the former second-last household to
        // index 9997 and the former last to 9998; the erase below removes the first of these, so
        // the last returns to index 9997 and the vector to 9998.
        h.insert(h.begin() + static_cast<std::ptrdiff_t>(k), std::array<std::string, 11>{});
        // The second-last row is pushed out; the last row keeps its place.
        if (h.size() > drittletzte + 2) h.erase(h.begin() + static_cast<std::ptrdiff_t>(drittletzte + 2));
    }
    KuerzeLeereEnde(d);
}

void MorZeileLoeschen(Mortalitaetsdaten& d, int zeile) {
    if (zeile < MorErsteZeile || zeile > LetzteZeile) return;
    auto& h = d.haushalte;
    const size_t k = static_cast<size_t>(zeile - MorErsteZeile);
    if (k >= h.size()) return;
    const size_t letzte = static_cast<size_t>(LetzteZeile - MorErsteZeile);
    const bool letzteBelegt = h.size() > letzte;
    h.erase(h.begin() + static_cast<std::ptrdiff_t>(k));
    // After the erase the former last household sits one place up. Pushing a copy of it puts its
    // content back at the last index too, so it then stands in both final rows.
    if (letzteBelegt) h.push_back(h.back());
    KuerzeLeereEnde(d);
}

Clusteruebertragung MortDataTransfer(const Mortalitaetsdaten& d) {
    Clusteruebertragung u;
    // Integer totals per cluster, with a flag per cell so that a sum cell gets text only when some
    // household filled in that count.
    std::vector<std::array<long long, 9>> summe(MortCluster, std::array<long long, 9>{});
    std::vector<std::array<bool, 9>> belegt(MortCluster, std::array<bool, 9>{});
    for (const auto& h : d.haushalte) {
        if (!HaushaltMitDaten(h)) continue;
        // A household the rates cannot place or count is named, never left out without a word.
        bool gueltig = true;
        for (int s = mor::CLUSTER; s <= mor::TOTE5 && gueltig; ++s) gueltig = !HaushaltZelleUngueltig(h, s);
        if (!gueltig) {
            // The pointer difference gives the household's index; adding one gives the number that
            // the grid's first column shows for it.
            u.ungueltig.push_back(static_cast<int>(&h - d.haushalte.data()) + 1);
            continue;
        }
        // Both cluster checks have passed, so ClusterNummer is above 0 here and c - 1 selects the
        // cluster's totals.
        const int c = ClusterNummer(h[mor::CLUSTER - 1]);
        for (int s = mor::AKTUELL; s <= mor::TOTE5; ++s) {
            const std::string& zelle = h[static_cast<size_t>(s - 1)];
            if (LeerOhneBlanks(zelle)) continue;
            const size_t z = static_cast<size_t>(Ziel[s]);
            summe[static_cast<size_t>(c - 1)][z] += StrToInt0(zelle);
            belegt[static_cast<size_t>(c - 1)][z] = true;
        }
    }
    u.cluster.assign(MortCluster, std::array<std::string, 9>{});
    for (size_t c = 0; c < static_cast<size_t>(MortCluster); ++c)
        for (size_t s = 0; s < 9; ++s)
            if (belegt[c][s]) u.cluster[c][s] = std::to_string(summe[c][s]);
    return u;
}

bool MorZelleUngueltig(int c, const std::string& text) {
    if (c == mor::CLUSTER) return ClusterNummer(text) == 0;
    // A count cell of blanks is allowed. Any text that StrToIntVorgabe cannot read falls back to
    // -1 and is invalid, as a negative number is. The household number is never invalid.
    if (c < mor::AKTUELL || c > mor::TOTE5 || LeerOhneBlanks(text)) return false;
    return StrToIntVorgabe(text, -1) < 0;
}

bool HaushaltMitDaten(const std::array<std::string, 11>& h) {
    for (int s = mor::AKTUELL; s <= mor::TOTE5; ++s)
        if (!LeerOhneBlanks(h[static_cast<size_t>(s - 1)])) return true;
    return false;
}

bool HaushaltZelleUngueltig(const std::array<std::string, 11>& h, int c) {
    if (c == mor::CLUSTER && HaushaltMitDaten(h) && ClusterNummer(h[mor::CLUSTER - 1]) < 0) return true;
    return c >= 1 && c < MorSpalten && MorZelleUngueltig(c, h[static_cast<size_t>(c - 1)]);
}

std::string UngueltigeHaushalteText(const std::vector<int>& zeilen) {
    if (zeilen.empty()) return {};
    std::string s = TextOder(476, "The death rates are not computed: these households (row numbers) hold a cluster "
                                  "that is not a whole number from 1 to 500 or a count that is not a whole number "
                                  "of 0 or more:");
    // The first rows are enough to find them; the shaded cells show the rest.
    const size_t n = std::min<size_t>(zeilen.size(), 20);
    for (size_t i = 0; i < n; ++i) s += (i == 0 ? " " : ", ") + std::to_string(zeilen[i]);
    // With 23 rows listed, the text names the first 20, then ", ... (23)".
    if (zeilen.size() > n) s += ", ... (" + std::to_string(zeilen.size()) + ")";
    return s;
}

std::string RateText(double rate, double halbbreite) {
    // A death rate is never below 0; the interval's lower bound stops there.
    return Zahl2(rate) + " (" + Zahl2(std::max(0.0, rate - halbbreite)) + "-" + Zahl2(rate + halbbreite) + ")";
}

Mortalitaetsergebnis Calculate_Mortality_Rate(const Clustersummen& cluster, const std::string& tage) {
    Mortalitaetsergebnis e;
    struct Cl {
        double p, d, p5, d5;
    };
    std::vector<Cl> daten;
    for (const auto& zeile : cluster) {
        // A cluster takes part only when its first cell, current members of all ages, is filled
        // in; its other blank cells count as 0.
        if (LeerOhneBlanks(zeile[0])) continue;
        std::array<long long, 9> w{};
        for (size_t s = 0; s < 9; ++s) {
            if (LeerOhneBlanks(zeile[s])) continue;
            const int v = StrToIntVorgabe(zeile[s], std::numeric_limits<int>::min());
            // Returns at once with summenGueltig false and no panel texts, so one unreadable cell
            // blanks every result.
            if (v == std::numeric_limits<int>::min()) return e;  // a cell that is no whole number
            w[s] = v;
        }
        for (size_t s = 0; s < 9; ++s) e.summen[s] += w[s];
        // Mid-period population: half of those who died or left were there, half of those born or
        // joined were not. Every birth is an under-five.
        const double p = w[0] + w[7] / 2.0 - w[6] / 2.0 - w[1] / 2.0 + w[2] / 2.0;
        const double p5 = w[3] + w[8] / 2.0 - w[6] / 2.0 - w[4] / 2.0 + w[5] / 2.0;
        daten.push_back({p, static_cast<double>(w[7]), p5, static_cast<double>(w[8])});
    }
    e.k = static_cast<int>(daten.size());
    // With fewer than two clusters, k - 1 would be zero in the interval and in the design effect,
    // so no totals and no rates are returned.
    if (e.k < 2) {
        e.summen = {};
        return e;
    }
    e.summenGueltig = true;
    const auto& S = e.summen;
    const int t = StrToIntVorgabe(tage, 0);
    const double k = e.k;

    // Serves both rates through member pointers to each cluster's persons and deaths. r, the
    // deaths over the persons of all clusters, is the rate per person over the recall period.
    auto rechne = [&](double P, double D, double Cl::*pc, double Cl::*dc) {
        Sterberate s;
        if (!(P != 0)) return s;
        const double r = D / P;
        double abw = 0, quote = 0;
        bool ok = true;
        for (const Cl& c : daten) {
            // A cluster with no persons has no rate of its own. That drops the interval and with
            // it the rate, while the design effect below is still computed.
            if (!(c.*pc != 0)) ok = false;
            else abw += (c.*dc / c.*pc - r) * (c.*dc / c.*pc - r);
            const double q = c.*dc - r * c.*pc;
            quote += q * q;
        }
        if (ok && t > 0) {
            s.rateGueltig = true;
            // Example: 3 deaths among 101.5 persons over 90 days give 3 / 101.5 * 10000 / 90,
            // about 3.28 per 10,000 per day.
            s.rate = r * 10000.0 / t;
            s.halbbreite = 1.96 * std::sqrt(abw / (k * (k - 1))) * 10000.0 / t;
        }
        // The variance of r under simple random sampling; it is 0 when r is 0, so no design effect
        // is given then.
        const double einfach = r * (1 - r) / P;
        if (einfach != 0 && std::isfinite(einfach)) {
            s.deffGueltig = true;
            s.deff = (1 / (P * P)) * (k / (k - 1)) * quote / einfach;
        }
        return s;
    };
    const double P = S[0] + S[7] / 2.0 - S[6] / 2.0 - S[1] / 2.0 + S[2] / 2.0;
    const double P5 = S[3] + S[8] / 2.0 - S[6] / 2.0 - S[4] / 2.0 + S[5] / 2.0;
    e.roh = rechne(P, static_cast<double>(S[7]), &Cl::p, &Cl::d);
    e.unter5 = rechne(P5, static_cast<double>(S[8]), &Cl::p5, &Cl::d5);
    if (e.roh.rateGueltig) e.panel4 = RateText(e.roh.rate, e.roh.halbbreite);
    if (e.roh.deffGueltig) e.panel6 = Zahl2(e.roh.deff);
    if (e.unter5.rateGueltig) e.panel8 = RateText(e.unter5.rate, e.unter5.halbbreite);
    if (e.unter5.deffGueltig) e.panel9 = Zahl2(e.unter5.deff);
    return e;
}

std::string Zufallsstichprobe(const std::string& tage, const std::string& tote, const std::string& aktuell,
                              const std::string& geburten, const std::string& weg, const std::string& zu) {
    // Recall days, deaths, current residents and births must not be empty; left and joined are
    // checked only by the parse below.
    for (const std::string* s : {&tage, &tote, &aktuell, &geburten})
        if (s->empty()) return {};
    double w[6];
    const std::string* texte[6] = {&tage, &tote, &aktuell, &geburten, &weg, &zu};
    for (int i = 0; i < 6; ++i) {
        const float x = StrToZahl(*texte[i]);
        if (x == Ungueltig) return {};
        w[i] = x;
    }
    const double a = w[0], f = w[1], b = w[2], e = w[3], d = w[4], c = w[5];
    const double P = b + f / 2 - e / 2 + d / 2 - c / 2;
    if (a == 0 || P == 0) return {};
    const double r = f / P;
    const double var = r * (1 - r) / P;
    if (!(var >= 0) || !std::isfinite(var)) return {};
    // Example: 90 days, 3 deaths, 100 current, 2 births, 6 left and 4 joined give P = 101.5, a
    // rate of about 3.28 and a half-width of about 3.66, so RateText clips the lower bound to 0.
    const double rate = 10000.0 / a * r;
    const double halb = 1.96 * std::sqrt(var) * 10000.0 / a;
    return RateText(rate, halb);
}

void HaushalteUebernehmen(Mortalitaetsdaten& d, const SurveyTabelle& t) {
    d.haushalte.clear();
    // Row 0 of the survey table is not taken. Table rows 1..n become households 0..n-1, capped at
    // MaxHaushalte, and an empty table gives n = -1, clamped to no households; the counts of the
    // new rows stay empty.
    const int n = std::min(t.Zeilen() - 1, static_cast<int>(MaxHaushalte));
    d.haushalte.resize(static_cast<size_t>(std::max(0, n)));
    for (int r = 1; r <= n; ++r) {
        auto& h = d.haushalte[static_cast<size_t>(r - 1)];
        h[mor::HH - 1] = t.Zelle(spalte::HH, r);
        h[mor::CLUSTER - 1] = t.Zelle(spalte::CLUSTER, r);
    }
    KuerzeLeereEnde(d);
}

std::string MorTabelle(const Mortalitaetsdaten& d) {
    std::string out;
    auto zeile = [&out](const auto& zellen) {
        for (const std::string& z : zellen) out += z + '\t';
        out += '\n';
    };
    const auto kopf = MorKopf();
    for (const auto& k : kopf) zeile(std::vector<std::string>(k.begin() + 1, k.end()));
    // The table ends with the last row holding a text, searched from the third-last row up.
    const size_t hoechstens = static_cast<size_t>(LetzteZeile - 2 - MorErsteZeile) + 1;
    // At most 9996 households are written (grid rows 2..9997). Trailing empty rows inside that
    // range are skipped too, because the cap can end on an empty row.
    size_t n = std::min(d.haushalte.size(), hoechstens);
    while (n > 0 && std::all_of(d.haushalte[n - 1].begin(), d.haushalte[n - 1].end(),
                                [](const std::string& s) { return s.empty(); }))
        --n;
    for (size_t i = 0; i < n; ++i) zeile(d.haushalte[i]);
    return out;
}

}  // namespace kestrum
