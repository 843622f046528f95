/*
 * Builds the filtered analysis copy of a survey table and computes from it descriptive statistics,
 * category counts, prevalences with cluster-based confidence intervals, the design effect and the
 * lines of the text results. SG6_uebergabe selects rows by the auto-fill row, age and an optional
 * filter cell, and for one column marks values outside the bounds as excluded. Every later reader
 * goes through the copy's Zelle and Wert, which hide unselected rows and excluded values. Wert
 * converts a whole column once into werte_, and SG6_uebergabe then overwrites the excluded entries
 * of that cache. TextResults writes default cluster and oedema cells into the table before
 * counting, and the copy reads them through its pointer to that table.
 */
#include "survey/Statistik.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace kestrum {

namespace {

// Zelle returns hidden cells by reference, so the empty text must be an object that outlives every
// call.
const std::string leer;

// True for an empty text and for one made only of blanks.
bool LeerOhneEndblanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A number of a cell, or nothing (empty, or a text that is no number).
bool Zahl(const std::string& s, float& x) {
    // ZellenZahl reports both an empty cell and a non-number as Ungueltig, so comparing with it is
    // the whole test.
    x = ZellenZahl(s);
    return x != Ungueltig;
}

// A bound of the variable table: an empty or unreadable bound is no bound.
bool Schranke(const std::string& s, float& x) { return Zahl(s, x); }

// Alle takes every row. Text takes cells equal to g.text but never a blank cell. Bereich takes
// values in the half-open range from von to bis: with von 6 and bis 12 it takes 6 and 11.9 but not
// 12.
bool GruppeNimmt(const Analysekopie& k, const Gruppenwahl& g, int r) {
    switch (g.art) {
    case Gruppenwahl::Art::Alle:
        return true;
    case Gruppenwahl::Art::Text: {
        const std::string& s = k.Zelle(g.spalte, r);
        return !LeerOhneEndblanks(s) && s == g.text;
    }
    case Gruppenwahl::Art::Bereich: {
        const float x = k.Wert(g.spalte, r);
        return x != Ungueltig && g.von <= x && x < g.bis;
    }
    }
    return false;
}

bool GeschlechtPasst(const Analysekopie& k, Geschlecht g, int r) {
    if (g == Geschlecht::Alle) return true;
    // The comparison is exact: "M" or "m " belongs to neither sex and is counted only under Alle.
    return k.Zelle(spalte::SEX, r) == (g == Geschlecht::Jungen ? "m" : "f");
}

// This reads the totals, so it runs after every Zaehle of a prevalence. Only clusters holding at
// least one child are counted.
void Halbbreiten(Praevalenzergebnis& e) {
    for (int c = 1; c <= MaxCluster; ++c)
        if (e.cluster[static_cast<size_t>(c)].kinder > 0) ++e.clusterAnzahl;
    e.halbbreiteGlobal = ClusterHalbbreite(e.cluster, &Clusterzeile::global, e.n, e.faelleGlobal);
    e.halbbreiteMaessig = ClusterHalbbreite(e.cluster, &Clusterzeile::maessig, e.n, e.faelleMaessig);
    e.halbbreiteSchwer = ClusterHalbbreite(e.cluster, &Clusterzeile::schwer, e.n, e.faelleSchwer);
}

// One child of a prevalence: its cluster, and whether it is a case of each kind.
void Zaehle(Praevalenzergebnis& e, int cluster, bool global, bool maessig, bool schwer) {
    // Callers pass only cluster numbers 1..MaxCluster, so the number indexes the vector directly
    // and entry 0 stays unused.
    Clusterzeile& z = e.cluster[static_cast<size_t>(cluster)];
    ++e.n;
    ++z.kinder;
    if (global) ++e.faelleGlobal, ++z.global;
    if (maessig) ++e.faelleMaessig, ++z.maessig;
    if (schwer) ++e.faelleSchwer, ++z.schwer;
}

// The vector has MaxCluster + 1 entries so that cluster numbers 1..MaxCluster are valid indexes.
Praevalenzergebnis NeuePraevalenz() {
    Praevalenzergebnis e;
    e.cluster.assign(static_cast<size_t>(MaxCluster) + 1, Clusterzeile{});
    return e;
}

}  // namespace

float ZellenZahl(const std::string& text) {
    // Plain decimals ("-12.345") go straight to the conversion StrToZahl ends in; anything else
    // (blanks, a comma, an exponent, a sign "+") takes the general way.
    const size_t n = text.size();
    if (n == 0) return Ungueltig;
    if (n <= 24) {
        size_t i = text[0] == '-' ? 1 : 0;
        // The fast path takes an optional leading '-', digits, at most one '.' and at least one
        // digit. "-12.345" and ".5" take it. "-" alone, "1.2.3", " 5" and "1e3" go to StrToZahl.
        bool ziffer = false, punkt = false, schlicht = i < n;
        for (; i < n && schlicht; ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') ziffer = true;
            else if (c == '.' && !punkt) punkt = true;
            else schlicht = false;
        }
        float x = 0;
        if (schlicht && ziffer) {
            const auto [p, ec] = std::from_chars(text.data(), text.data() + n, x, std::chars_format::general);
            // If from_chars fails (for example on a value out of range) or stops early, the text
            // still goes to StrToZahl.
            if (ec == std::errc() && p == text.data() + n) return x;
        }
    }
    return StrToZahl(text);
}

// Unusable age bounds become 6 and 59.99. Any exclusion other than 'v' or 'p' becomes 'n'. The z
// bounds are taken only as a valid pair with zMin < zMax; otherwise o keeps its own defaults.
Analyseoptionen AnalyseoptionenAus(const SurveyOptionen& s) {
    Analyseoptionen o;
    o.altersBeschraenkung = s.altersBeschraenkung;
    o.alterVon = GueltigesAlterVon(s.alterVon).value_or(6.0f);
    o.alterBis = GueltigesAlterBis(s.alterBis, o.alterVon).value_or(59.99f);
    o.ausschluss = (s.ausschluss == 'v' || s.ausschluss == 'p') ? s.ausschluss : 'n';
    const std::optional<float> zMin = GueltigeZGrenze(s.zMin), zMax = GueltigeZGrenze(s.zMax);
    if (zMin && zMax && *zMin < *zMax) {
        o.zMin = *zMin;
        o.zMax = *zMax;
    }
    o.oedem = Codierung(s);
    return o;
}

// ---- The analysis copy -----------------------------------------------------------------------

const std::string& Analysekopie::Zelle(int c, int r) const {
    // A cell reads as empty without a table, in an unselected row, or outside columns 0..Spalten()
    // - 2, so the table's last column is never read.
    if (!t_ || !Gewaehlt(r) || c < 0 || c >= t_->Spalten() - 1) return leer;
    // Only the analysed column has exclusion flags. spalte_ is set after entfernt_ is filled, so
    // this test applies only once the copy is complete.
    if (c == spalte_ && entfernt_[static_cast<size_t>(r)]) return leer;
    return t_->Zelle(c, r);
}

float Analysekopie::Wert(int c, int r) const {
    if (!t_ || c < 0 || c >= t_->Spalten() - 1 || r < 0 || r >= t_->Zeilen()) return Ungueltig;
    // The cache grows per column as columns are first read; an empty vector means the column is
    // not yet converted. The whole column is converted from Zelle, so unselected rows cache
    // Ungueltig. The values reflect the table at the time of the first read.
    if (werte_.size() <= static_cast<size_t>(c)) werte_.resize(static_cast<size_t>(c) + 1);
    std::vector<float>& w = werte_[static_cast<size_t>(c)];
    if (w.empty()) {
        w.resize(static_cast<size_t>(t_->Zeilen()));
        for (int z = 0; z < t_->Zeilen(); ++z) {
            const std::string& s = Zelle(c, z);
            w[static_cast<size_t>(z)] = ZellenZahl(s);
        }
    }
    return w[static_cast<size_t>(r)];
}

Analysekopie SG6_uebergabe(const SurveyTabelle& t, const Variablentabelle& v, const Analyseoptionen& o,
                           int filterSpalte, const std::string& filterText, int spalte) {
    Analysekopie k;
    k.t_ = &t;
    k.oedem_ = o.oedem;
    const int zeilen = t.Zeilen();
    k.gewaehlt_.assign(static_cast<size_t>(zeilen), 0);
    for (int r = 0; r < zeilen; ++r) {
        bool kandidat = !t.NurAutomatisch(r);  // the auto-fill's row for the next child is no child
        // With the age restriction, a row from 1 on is a candidate exactly when MONTHS is a number
        // from alterVon to alterBis, both ends included. Row 0 keeps the auto-fill test.
        if (o.altersBeschraenkung && r > 0) {
            float m;
            kandidat = Zahl(t.Zelle(spalte::MONTHS, r), m) && o.alterVon <= m && m <= o.alterBis;
        }
        // An empty filter text filters nothing; otherwise the cell must equal it exactly.
        if (kandidat && (filterText.empty() || t.Zelle(filterSpalte, r) == filterText))
            k.gewaehlt_[static_cast<size_t>(r)] = 1;
    }
    if (spalte < 0 || spalte >= t.Spalten() - 1) return k;

    // The mean covers every selected value of the column before any exclusion. The 'p' bounds are
    // mean + zMin and mean + zMax: with a mean of -0.5, zMin -3 and zMax 3, values from -3.5 to
    // 2.5 stay.
    const double mittel = DeskripStatCont(k, spalte).mittelwert;
    float unten = -1e30f, oben = 1e30f;
    double pUnten = -1e30, pOben = 1e30;
    bool v_unten = false, v_oben = false;
    if (o.ausschluss == 'v') {
        // A bound missing from the variable table leaves that side open.
        v_unten = Schranke(v.Minimum(spalte), unten);
        v_oben = Schranke(v.Maximum(spalte), oben);
    } else if (o.ausschluss == 'p') {
        pUnten = mittel + o.zMin;
        pOben = mittel + o.zMax;
    }
    k.entfernt_.assign(static_cast<size_t>(zeilen), 0);
    // Row 0 is never excluded or counted as missing, matching the readers, which all start at row
    // 1.
    for (int r = 1; r < zeilen; ++r) {
        if (!k.Gewaehlt(r)) continue;
        const float x = k.Wert(spalte, r);
        if (x == Ungueltig) {
            // No value: missing when the child was measured at all, and never also excluded.
            for (int c : {spalte::SEX, spalte::WEIGHT, spalte::HEIGHT, spalte::EDEMA})
                if (!k.Zelle(c, r).empty()) {
                    ++k.fehlend;
                    break;
                }
            continue;
        }
        bool bleibt = true;
        // Both bounds are inclusive: a value equal to the minimum stays.
        if (o.ausschluss == 'v') bleibt = (!v_unten || unten <= x) && (!v_oben || x <= oben);
        else if (o.ausschluss == 'p') bleibt = pUnten <= x && x <= pOben;
        if (!bleibt) {
            k.entfernt_[static_cast<size_t>(r)] = 1;
            // The cache entry exists because Wert for this column ran above. Overwriting it makes
            // Wert return no value for the excluded row.
            k.werte_[static_cast<size_t>(spalte)][static_cast<size_t>(r)] = Ungueltig;
            ++k.ausgeschlossen;
        }
    }
    // spalte_ is set last, so Zelle shows the analysed column's cells unhidden while the loop
    // above runs.
    k.spalte_ = spalte;
    return k;
}

// ---- Descriptive statistics -----------------------------------------------------------------

Statistikergebnis StatistikAus(std::vector<double> werte) {
    Statistikergebnis e;
    const int n = static_cast<int>(werte.size());
    e.anzahl = n;
    if (n == 0) return e;
    // The thresholds are strict: -2 is not counted under -2, and -3 is not counted under -3.
    int unter2 = 0, unter3 = 0, ueber2 = 0;
    double summe = 0;
    for (double x : werte) {
        summe += x;
        if (x < -2) ++unter2;
        if (x < -3) ++unter3;
        if (x > 2) ++ueber2;
    }
    e.werte = std::move(werte);
    std::sort(e.werte.begin(), e.werte.end());
    e.minimum = e.werte.front();
    e.maximum = e.werte.back();
    // For an even count this is the lower middle value, with no averaging. n 4 takes index 1 (the
    // second smallest), and n 5 takes index 2.
    e.median = e.werte[static_cast<size_t>((n + 1) / 2 - 1)];
    e.mittelwert = summe / n;
    e.anteilUnterMinus2 = 100.0 * unter2 / n;
    e.anteilUnterMinus3 = 100.0 * unter3 / n;
    e.anteilUeber2 = 100.0 * ueber2 / n;
    // This is the sample deviation with n - 1. For a single value it keeps its default.
    if (n >= 2) {
        double q = 0;
        for (double x : e.werte) q += (x - e.mittelwert) * (x - e.mittelwert);
        e.standardabweichung = std::sqrt(q / (n - 1));
    }
    return e;
}

Statistikergebnis DeskripStatCont(const Analysekopie& k, int spalte, const Gruppenwahl& g) {
    std::vector<double> werte;
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r) || !GruppeNimmt(k, g, r)) continue;
        const float f = k.Wert(spalte, r);
        if (f != Ungueltig) werte.push_back(f);
    }
    return StatistikAus(std::move(werte));
}

std::vector<Kategorie> KategorienAus(const std::string& liste) {
    std::vector<Kategorie> k;
    std::string rest = liste;
    // Parsing stops at 499 categories, when fewer than five characters remain, or when no ';' is
    // left. Each label skips the first character of the rest and is at most 60 characters long.
    while (rest.size() >= 5 && k.size() < 499) {
        const size_t semikolon = rest.find(';');
        if (semikolon == std::string::npos) break;
        k.push_back({semikolon == 0 ? std::string() : rest.substr(1, std::min<size_t>(semikolon - 1, 60)), 0});
        // The erase keeps the rest's first character and removes the label, the ';' and the
        // character after it. With "[1]a;[2]b;", the first label is "1]a", the rest becomes
        // "[2]b;", the second label is "2]b", and then only "[" remains.
        rest.erase(1, std::min(semikolon + 1, rest.size() - 1));
    }
    return k;
}

Kategorienergebnis DeskripStatDiscret(const Analysekopie& k, int spalte, const std::string& kategorien,
                                      const Gruppenwahl& g) {
    Kategorienergebnis e;
    e.kategorien = KategorienAus(kategorien);
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r) || !GruppeNimmt(k, g, r)) continue;
        const std::string& s = k.Zelle(spalte, r);
        if (s.empty()) continue;
        // A cell counts for the first label starting with its text and "]". So "2" matches "2]b"
        // but not "12]x". A cell matching no label is counted nowhere, not even in e.anzahl.
        const std::string schluessel = s + "]";
        for (Kategorie& kat : e.kategorien)
            if (kat.label.compare(0, schluessel.size(), schluessel) == 0) {
                ++kat.anzahl;
                ++e.anzahl;
                break;
            }
    }
    return e;
}

// ---- Prevalences -------------------------------------------------------------------------------

int ClusterNummer(const std::string& text) {
    // A blank cell gives -1, and a non-number or a number outside 1..MaxCluster gives 0. Callers
    // count both in ausserhalb.
    if (LeerOhneEndblanks(text)) return -1;
    const int c = StrToIntVorgabe(text, 0);
    return c >= 1 && c <= MaxCluster ? c : 0;
}

Intervall PraevalenzIntervall(double prozent, double halbbreite) {
    // Both ends are clamped to 0..100.
    return {std::clamp(prozent - halbbreite, 0.0, 100.0), std::clamp(prozent + halbbreite, 0.0, 100.0)};
}

double ClusterHalbbreite(const std::vector<Clusterzeile>& cluster, int Clusterzeile::*faelle, int n, int faelleGesamt) {
    if (n <= 0) return 0;
    int k = 0;
    for (const Clusterzeile& z : cluster)
        if (z.kinder > 0) ++k;
    // With several clusters, the half-width is 1.96 times the root of the squared deviations of
    // the cluster rates from the overall rate, divided by k(k - 1). For clusters of 10 with 2
    // cases and 10 with 4, the rates 20 and 40 differ from 30 by 10 each: the sum is 200, divided
    // by 2 gives 100, the root is 10, and the half-width is 19.6.
    if (k > 1) {
        // 100 a / n as one division, so that equal rates give equal numbers.
        const double gesamt = 100.0 * faelleGesamt / n;
        double summe = 0;
        for (const Clusterzeile& z : cluster) {
            if (z.kinder <= 0) continue;
            const double d = 100.0 * (z.*faelle) / z.kinder - gesamt;
            summe += d * d;
        }
        return 1.96 * std::sqrt(summe / (static_cast<double>(k) * (k - 1)));
    }
    // With at most one cluster holding children, the binomial half-width applies: n 100 and 10
    // cases give 1.96 × 100 × √(0.1 × 0.9 / 100) = 5.88.
    const double p = static_cast<double>(faelleGesamt) / n;
    return 1.96 * 100.0 * std::sqrt(p * (1 - p) / n);
}

Praevalenzergebnis ClusterCI(const Analysekopie& k, Geschlecht g, int spalte) {
    Praevalenzergebnis e = NeuePraevalenz();
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r)) continue;
        const std::string& cl = k.Zelle(spalte::CLUSTER, r);
        if (cl.empty() || !GeschlechtPasst(k, g, r)) continue;
        const float z = k.Wert(spalte, r);
        // Ungueltig (-99999) and NaN both fail this test, so only z values above -20 count.
        if (!(z > -20)) continue;
        const int c = ClusterNummer(cl);
        if (c <= 0) {
            ++e.ausserhalb;
            continue;
        }
        // A z of -3 is a global and moderate case but not a severe one.
        Zaehle(e, c, z < -2, z >= -3 && z < -2, z < -3);
    }
    Halbbreiten(e);
    return e;
}

Praevalenzergebnis ClusterCI_WHZ(const Analysekopie& k, Geschlecht g) {
    Praevalenzergebnis e = NeuePraevalenz();
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r)) continue;
        const std::string& cl = k.Zelle(spalte::CLUSTER, r);
        if (cl.empty() || !GeschlechtPasst(k, g, r)) continue;
        const float z = k.Wert(spalte::WHZ, r);
        // A child with oedema counts even without a z value. It is always a global and severe
        // case, never a moderate one.
        const bool wert = z > -20;
        const bool oedem = k.Oedem(r);
        if (!wert && !oedem) continue;
        const int c = ClusterNummer(cl);
        if (c <= 0) {
            ++e.ausserhalb;
            continue;
        }
        Zaehle(e, c, (wert && z < -2) || oedem, !oedem && wert && z >= -3 && z < -2, (wert && z < -3) || oedem);
        // Oedema is counted only for children in a valid cluster, like n.
        if (oedem) ++e.faelleOedem;
    }
    Halbbreiten(e);
    return e;
}

Praevalenzergebnis ClusterCI_Median(const Analysekopie& k, char referenz) {
    Praevalenzergebnis e = NeuePraevalenz();
    // Each row is computed in a scratch copy, so the survey's cells stay as they are.
    SurveyTabelle zeile(spalte::LetzteStandard + 1, 2);
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r)) continue;
        const std::string& cl = k.Zelle(spalte::CLUSTER, r);
        if (cl.empty()) continue;
        for (int c = 1; c <= spalte::LetzteStandard; ++c) zeile.Setze(c, 1, k.Zelle(c, r));
        const double w = BerechneZeile(zeile, 1, referenz, k.Codierung()).medianWH;
        const bool oedem = k.Oedem(r);
        if (!(w > 0) && !oedem) continue;
        const int c = ClusterNummer(cl);
        if (c <= 0) {
            ++e.ausserhalb;
            continue;
        }
        const bool wert = w > 0;
        // A median of 0 or below counts as no value. Cases are below 80, moderate from 70 to below
        // 80, and severe below 70.
        Zaehle(e, c, (wert && w < 80) || oedem, !oedem && wert && w >= 70 && w < 80, (wert && w < 70) || oedem);
    }
    Halbbreiten(e);
    return e;
}

Designeffekt DesignEffect(const Analysekopie& k, int spalte, float schwelle) {
    Designeffekt d;
    struct Cl {
        int64_t n = 0, a = 0;
    };
    std::vector<Cl> cluster;
    std::unordered_map<std::string, size_t> nummer;
    for (int r = 1; r < k.Zeilen(); ++r) {
        if (!k.Gewaehlt(r)) continue;
        const std::string& text = k.Zelle(spalte::CLUSTER, r);
        if (text.empty()) continue;
        // Clusters are told apart by their exact text, so "1" and "01" are two clusters. A cluster
        // counts once it appears, even when none of its children has a value.
        auto [it, neu] = nummer.try_emplace(text, cluster.size());
        if (neu) cluster.emplace_back();
        const float v = k.Wert(spalte, r);
        if (!(v > -20)) continue;
        Cl& c = cluster[it->second];
        ++c.n;
        if (v < schwelle) ++c.a;
    }
    d.clusterAnzahl = static_cast<int>(cluster.size());
    int64_t M = 0, A = 0;
    for (const Cl& c : cluster) M += c.n, A += c.a;
    const int64_t kz = d.clusterAnzahl;
    // Without values or cases, with one cluster or fewer, or with more than MaxCluster clusters,
    // deff stays at its default. TextResults reads only deff > 0 as computed.
    if (M == 0 || kz <= 1 || A <= 0 || kz > MaxCluster) return d;
    // sum (a_i - r n_i)^2 with r = A / M, from the exact differences a_i M - A n_i.
    long double q = 0;
    for (const Cl& c : cluster) {
        const long double diff = static_cast<long double>(c.a * M - A * c.n);
        q += diff * diff;
    }
    const long double m = static_cast<long double>(M);
    // Dividing q by M^4 gives k/(k - 1) × Σ(a_i - r n_i)² / M². With clusters (10, 2) and (10, 4),
    // M is 20 and A is 6, the differences are -20 and 20, and q is 800. That gives varQuote 0.01,
    // r 0.3, varEinfach 0.0105 and a deff of about 0.95.
    const long double varQuote = static_cast<long double>(kz) / (kz - 1) * q / (m * m * m * m);
    const long double r = static_cast<long double>(A) / m;
    const long double varEinfach = r * (1 - r) / m;
    // Every child a case: no variance to compare with.
    if (!(varEinfach > 0)) return d;
    d.varianzQuote = static_cast<double>(varQuote);
    d.varianzEinfach = static_cast<double>(varEinfach);
    d.deff = static_cast<double>(varQuote / varEinfach);
    return d;
}

// ---- Text results -----------------------------------------------------------------------------

int IndexSpalte(const std::string& index) {
    // Any other index text, the empty text included, means WHZ.
    if (index == "WAZ") return spalte::WAZ;
    if (index == "HAZ") return spalte::HAZ;
    return spalte::WHZ;
}

namespace {

std::string Wertzeile(const Praevalenzergebnis& e, int faelle, double halb) {
    // Without children the line holds nothing after its label. Otherwise it shows n, the cases,
    // the percentage and the interval clamped to 0..100.
    if (e.n <= 0) return {};
    const double p = e.Prozent(faelle);
    const Intervall i = PraevalenzIntervall(p, halb);
    return FuelleLinks(std::to_string(e.n), 2) + "): (" + FuelleLinks(std::to_string(faelle), 2) + ") " +
           ZahlToStr(p, 3, 1) + "% (" + ZahlToStr(i.unten, 3, 1) + "-" + ZahlToStr(i.oben, 3, 1) + " C.I.)";
}

}  // namespace

bool StandardwerteSetzen(SurveyTabelle& t) {
    bool gesetzt = false;
    for (int r = 1; r < t.Zeilen(); ++r) {
        // Only a row with sex, weight or height counts as measured. A measured row without a
        // cluster gets "1" and one without oedema gets "n". The result tells whether any row
        // changed. Row 0 is never touched.
        const bool gemessen = !t.Zelle(spalte::SEX, r).empty() || !t.Zelle(spalte::WEIGHT, r).empty() ||
                              !t.Zelle(spalte::HEIGHT, r).empty();
        const bool ohneCluster = t.Zelle(spalte::CLUSTER, r).empty();
        const bool ohneOedem = t.Zelle(spalte::EDEMA, r).empty();
        // A row without a measurement (the next row a team has not typed yet, auto-filled with
        // its cluster) counts nowhere: it gets no default and no message.
        if (!gemessen || !(ohneCluster || ohneOedem)) continue;
        if (ohneCluster) t.Setze(spalte::CLUSTER, r, "1");
        if (ohneOedem) t.Setze(spalte::EDEMA, r, "n");
        gesetzt = true;
    }
    return gesetzt;
}

Textergebnis TextResults(SurveyTabelle& t, const Analysekopie& k, const std::string& index) {
    // The defaults first, so that these figures already count the rows the message names; the
    // copy reads the cluster and oedema cells from the table as they are now.
    Textergebnis ergebnis;
    ergebnis.standardwerte = StandardwerteSetzen(t);
    const int spalte = IndexSpalte(index);
    // art picks the heading column and whether oedema counts: 0 for WHZ, 1 for WAZ and 2 for HAZ.
    const int art = spalte == spalte::WHZ ? 0 : spalte == spalte::WAZ ? 1 : 2;
    Praevalenzergebnis p[3];
    const Geschlecht gruppen[3] = {Geschlecht::Alle, Geschlecht::Jungen, Geschlecht::Maedchen};
    // p holds all children, boys and girls in that order, the same order as the group texts below.
    for (int i = 0; i < 3; ++i) p[i] = art == 0 ? ClusterCI_WHZ(k, gruppen[i]) : ClusterCI(k, gruppen[i], spalte);

    std::vector<std::string>& z = ergebnis.zeilen;
    z.assign(27, std::string());
    z[0] = Text(809) + " " + index + ":";
    // Headings of the three kinds, per index: WHZ, WAZ, HAZ. The moderate heading of HAZ has a
    // number of its own: the number that would follow names the child window elsewhere.
    const int ueberschrift[3][3] = {{810, 811, 812}, {818, 819, 1111}, {823, 824, 825}};
    const int definition[3][2] = {{813, 814}, {821, 822}, {826, 827}};
    const int gruppe[3] = {815, 816, 817};
    for (int stufe = 0; stufe < 3; ++stufe) {
        const int anfang = 2 + 6 * stufe;  // lines 3, 9, 15
        z[static_cast<size_t>(anfang)] = Text(ueberschrift[stufe][art]);
        // WHZ has its own definitions, while WAZ and HAZ share the second column.
        z[static_cast<size_t>(anfang + 1)] = Text(definition[stufe][art == 0 ? 0 : 1]);
        for (int i = 0; i < 3; ++i) {
            const Praevalenzergebnis& e = p[i];
            const int faelle = stufe == 0 ? e.faelleGlobal : stufe == 1 ? e.faelleMaessig : e.faelleSchwer;
            const double halb = stufe == 0 ? e.halbbreiteGlobal : stufe == 1 ? e.halbbreiteMaessig : e.halbbreiteSchwer;
            z[static_cast<size_t>(anfang + 2 + i)] = Text(gruppe[i]) + Wertzeile(e, faelle, halb);
        }
    }
    if (art != 2) {
        // For WAZ, p holds WAZ counts, so the oedema share comes from a separate WHZ pass over all
        // children. Its base is the children with a WHZ value or oedema in a valid cluster.
        const Praevalenzergebnis w = art == 0 ? p[0] : ClusterCI_WHZ(k, Geschlecht::Alle);
        z[20] = Text(828) + " ";
        if (w.n > 0)
            z[20] += ZahlToStr(100.0 * w.faelleOedem / w.n, 3, 1) + "% (n=" + std::to_string(w.faelleOedem) + ")";
    }
    const Statistikergebnis s = DeskripStatCont(k, spalte);
    z[21] = Text(866) + " of " + index + "          : ";
    if (s.anzahl > 0) z[21] += ZahlToStr(s.mittelwert, 3, 2) + "\xB1" + ZahlToStr(s.standardabweichung, 3, 2);
    const Designeffekt d = DesignEffect(k, spalte, -2);
    z[22] = Text(829) + " " + index + " < -2 : ";
    // When deff was not computed, only the case of more than MaxCluster clusters gets a message;
    // every other case leaves the label alone.
    if (d.deff > 0) z[22] += ZahlToStr(d.deff, 3, 2);
    else if (d.clusterAnzahl > MaxCluster)
        z[22] += TextOder(413, "not computed, more than 500 clusters:") + " " + std::to_string(d.clusterAnzahl);
    z[23] = Text(1112) + " " + std::to_string(k.fehlend);
    z[24] = Text(831) + " " + std::to_string(k.ausgeschlossen);
    // This counts only the all-children pass: rows whose cluster text is blank or outside
    // 1..MaxCluster.
    if (p[0].ausserhalb > 0) z[25] = Text(1114) + " " + std::to_string(p[0].ausserhalb);
    z[26] = Text(832);

    return ergebnis;
}

}  // namespace kestrum
