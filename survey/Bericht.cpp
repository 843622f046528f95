/*
 * Computes the results of the survey's report and turns them into text. BerechneBerichtsergebnisse
 * takes a Survey and counts age and sex. It computes the WHZ and per cent of median prevalences,
 * fills the age and oedema tables, and gets the mortality rates. Berichtsmarken turns those
 * results into mark/value pairs such as "#02-03". WortBericht then fills them into an RTF
 * template, after adding the reference name and keeping only one of the two mortality sections.
 * TabellenBericht builds a separate TAB-separated text report: it walks a fixed script of four
 * groupings (all, cluster, sex, months) and writes one statistics line per variable and group
 * through ReportSchreiben.
 */
#include "survey/Bericht.h"
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "survey/GrafikSurvey.h"
#include "survey/Mortalitaet.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrum {

namespace {

std::string Ohne(const std::string& s) { return OhneEndLeer(OhneAnfLeer(s)); }

// A cell text in a TAB table: its own TABs and line ends would break the line.
std::string Zellentext(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// Two digits with a leading zero below 10, so 7 gives "07" and 12 gives "12"; the report's marks
// are built from these.
std::string Zwei(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Per cent of a part, ZahlToStr(width, 1 decimal) without leading blanks; "0" for a base of 0.
std::string Prozent(int teil, int basis, int breite = 6) {
    // A base of zero or less gives "0" and never divides by zero.
    if (basis <= 0) return "0";
    // Example: 3 of 8 gives 37.5, formatted "  37.5" at width 6 and returned as "37.5".
    return OhneAnfLeer(ZahlToStr(100.0 * teil / basis, breite, 1));
}

// MONTHS or another number of a cell; nothing when empty; -99999 when it is no number.
std::optional<float> Zahl(const std::string& s) {
    // A cell holding only blanks counts as empty as well.
    if (Ohne(s).empty()) return std::nullopt;
    return StrToZahl(s);
}

// ---- Age groups --------------------------------------------------------------------------------

// Group g (0..4) from its lower to its upper bound as whole months; group 5 all of them.
bool InGruppe(const std::array<int, 10>& a, int g, float monate) {
    // Bounds come in five pairs: group g has its lower bound at 2g and its upper at 2g+1. Group 5
    // runs from the first lower bound to the last upper one.
    const int von = g < 5 ? a[static_cast<size_t>(2 * g)] : a[0];
    const int bis = g < 5 ? a[static_cast<size_t>(2 * g + 1)] : a[9];
    // The upper bound is inclusive as whole months. With bounds 6 and 17, an age of 17.9 months is
    // in the group (below 18), and 18.0 is not.
    return von <= monate && monate < bis + 1;
}

// ---- Prevalence marks ----------------------------------------------------------------------------

void PraevalenzMarken(std::vector<Markenwert>& m, const std::string& marke, const Praevalenzergebnis& p,
                      bool mitOedem) {
    // Marks are named marke-KK. Their values stay empty when the prevalence counted no child. The
    // per cent and interval marks 3, 4, 5, 11, 12 and 13 replace two occurrences; the other marks
    // replace one.
    auto setze = [&](int k, std::string wert) {
        const bool doppelt = k == 3 || k == 4 || k == 5 || k == 11 || k == 12 || k == 13;
        m.push_back({marke + "-" + Zwei(k), p.n > 0 ? std::move(wert) : std::string(), doppelt ? 2 : 1});
    };
    auto zahl = [](double x) { return OhneAnfLeer(ZahlToStr(x, 6, 1)); };
    const double global = p.Prozent(p.faelleGlobal), maessig = p.Prozent(p.faelleMaessig),
                 schwer = p.Prozent(p.faelleSchwer);
    // Each interval comes from the per cent and its half-width.
    const Intervall ig = PraevalenzIntervall(global, p.halbbreiteGlobal),
                    im = PraevalenzIntervall(maessig, p.halbbreiteMaessig),
                    is = PraevalenzIntervall(schwer, p.halbbreiteSchwer);
    // Order of the marks: n; then count, per cent, lower and upper bound for global (2-5),
    // moderate (6-9) and severe (10-13); then 14, the oedema per cent, only when mitOedem.
    setze(1, std::to_string(p.n));
    setze(2, std::to_string(p.faelleGlobal));
    setze(3, zahl(global));
    setze(4, zahl(ig.unten));
    setze(5, zahl(ig.oben));
    setze(6, std::to_string(p.faelleMaessig));
    setze(7, zahl(maessig));
    setze(8, zahl(im.unten));
    setze(9, zahl(im.oben));
    setze(10, std::to_string(p.faelleSchwer));
    setze(11, zahl(schwer));
    setze(12, zahl(is.unten));
    setze(13, zahl(is.oben));
    if (mitOedem) setze(14, zahl(p.Prozent(p.faelleOedem)));
}

// Each of the six groups gets nine marks numbered 9g+k, so group 0 uses 01..09 and the total group
// 5 uses 46..54.
void AltersMarken(std::vector<Markenwert>& m, const std::string& marke, const std::array<Altersklasse, 6>& t) {
    for (int g = 0; g < 6; ++g) {
        const Altersklasse& a = t[static_cast<size_t>(g)];
        // Per cents keep their leading blanks here, as the table's columns expect them.
        auto anteil = [&](int teil) { return a.kinder > 0 ? ZahlToStr(100.0 * teil / a.kinder, 4, 1) : std::string(); };
        const std::string werte[9] = {std::to_string(a.kinder),  std::to_string(a.schwer), anteil(a.schwer),
                                      std::to_string(a.maessig), anteil(a.maessig),        std::to_string(a.normal),
                                      anteil(a.normal),          std::to_string(a.oedem),  anteil(a.oedem)};
        // A group without children leaves all nine of its marks empty.
        for (int k = 1; k <= 9; ++k)
            m.push_back({marke + "-" + Zwei(9 * g + k), a.kinder > 0 ? werte[k - 1] : std::string(), 1});
    }
}

}  // namespace

// ---- Marks ------------------------------------------------------------------------------------

void FuelleMarke(std::string& text, const Markenwert& m) {
    // An empty mark would match at every position, so it is skipped.
    if (m.marke.empty()) return;
    size_t p = 0;
    // vorkommen 0 replaces every occurrence; any other value replaces at most that many, from the
    // left.
    for (int i = 0; m.vorkommen == 0 || i < m.vorkommen; ++i) {
        p = text.find(m.marke, p);
        if (p == std::string::npos) return;
        text.replace(p, m.marke.size(), m.wert);
        // The search goes on after the inserted value, so a value that contains the mark is not
        // replaced again and the loop ends.
        p += m.wert.size();
    }
}

// Each section runs from a start marker to the next end marker. behalten keeps the content and
// drops only the two markers; otherwise the whole section is removed, markers included.
void MarkenAbschnitt(std::string& text, const std::string& anfang, const std::string& ende, bool behalten) {
    if (anfang.empty() || ende.empty()) return;
    // The next search starts again at a, because the text from a onward has moved after the erase.
    for (size_t a = text.find(anfang); a != std::string::npos; a = text.find(anfang, a)) {
        const size_t e = text.find(ende, a + anfang.size());
        // A start marker with no end after it loses only the marker itself.
        if (e == std::string::npos) {
            text.erase(a, anfang.size());
            continue;
        }
        if (behalten) {
            text.erase(e, ende.size());
            text.erase(a, anfang.size());
        } else {
            text.erase(a, e + ende.size() - a);
        }
    }
}

// Marks are applied in the order of the vector, so a later mark also matches any text that earlier
// values put in.
std::string FuelleMarken(std::string text, const std::vector<Markenwert>& marken) {
    for (const Markenwert& m : marken) FuelleMarke(text, m);
    return text;
}

// ---- Results ----------------------------------------------------------------------------------

Berichtsergebnisse BerechneBerichtsergebnisse(const Survey& s) {
    Berichtsergebnisse b;
    b.referenz = s.referenz;
    // Ten age bounds taken from the options, used for the age groups and for the "#age" labels.
    b.altersgrenzen = Altersgrenzen(s.optionen);
    const Analyseoptionen o = AnalyseoptionenAus(s.optionen);
    const Oedemcodierung codierung = o.oedem;

    // Rows measured but without a cluster, or with a cluster but without an oedema value, are
    // counted as cluster 1 and no oedema: in a copy, the survey stays as it is.
    SurveyTabelle t = s.daten;
    {
        // The first analysis copy, taken from the unchanged data, decides which rows the analysis
        // selects.
        const Analysekopie vorher = SG6_uebergabe(s.daten, s.variablen, o, -1, {}, spalte::WHZ);
        // Row 0 holds the column names, so the children start at row 1.
        for (int r = 1; r < t.Zeilen(); ++r) {
            if (!vorher.Gewaehlt(r)) continue;
            const bool gemessen = !vorher.Zelle(spalte::SEX, r).empty() || !vorher.Zelle(spalte::WEIGHT, r).empty() ||
                                  !vorher.Zelle(spalte::HEIGHT, r).empty();
            const bool ohneCluster = vorher.Zelle(spalte::CLUSTER, r).empty();
            const bool ohneOedem = vorher.Zelle(spalte::EDEMA, r).empty();
            // Only a selected row that has a sex, weight or height and lacks a cluster or an
            // oedema value is patched. standardwerte records that defaults were used.
            if (!gemessen || !(ohneCluster || ohneOedem)) continue;
            if (ohneCluster) t.Setze(spalte::CLUSTER, r, "1");
            if (ohneOedem) t.Setze(spalte::EDEMA, r, "n");
            b.standardwerte = true;
        }
    }
    // The analysis copy used for all results, built from the patched table.
    const Analysekopie k = SG6_uebergabe(t, s.variablen, o, -1, {}, spalte::WHZ);

    // Age and sex of the analysed children.
    for (int r = 1; r < k.Zeilen(); ++r) {
        const std::string& sex = k.Zelle(spalte::SEX, r);
        if (sex != "m" && sex != "f") continue;
        const std::optional<float> m = Zahl(k.Zelle(spalte::MONTHS, r));
        if (!m) continue;
        for (int g = 0; g < 6; ++g)
            if (InGruppe(b.altersgrenzen, g, *m)) ++(sex == "m" ? b.alterGeschlecht[static_cast<size_t>(g)].jungen
                                                               : b.alterGeschlecht[static_cast<size_t>(g)].maedchen);
    }

    // WHZ prevalences for all children and for each sex, then per cent of median prevalences under
    // the survey's reference.
    b.whzAlle = ClusterCI_WHZ(k, Geschlecht::Alle);
    b.whzJungen = ClusterCI_WHZ(k, Geschlecht::Jungen);
    b.whzMaedchen = ClusterCI_WHZ(k, Geschlecht::Maedchen);
    b.median = ClusterCI_Median(k, s.referenz);

    // Age tables and the oedema table count the children the prevalences count: the rows of the
    // analysis copy (age restriction, exclusion, filter) with a cluster 1..500 and a z-score that
    // was kept or oedema; the per cent of median is computed afresh per row, as its prevalence
    // does. Each table's total row is all of them, so it agrees with the prevalence's n even for a
    // child outside the age groups.
    SurveyTabelle zeile(spalte::LetzteStandard + 1, 2);
    for (int r = 1; r < k.Zeilen(); ++r) {
        // A row that is not selected, or whose cluster number is not positive, counts in no table.
        if (!k.Gewaehlt(r) || ClusterNummer(k.Zelle(spalte::CLUSTER, r)) <= 0) continue;
        const bool oedem = k.Oedem(r);
        // A WHZ above -20 counts as a kept z-score; anything at or below -20 counts as missing.
        const float whz = k.Wert(spalte::WHZ, r);
        for (int c = 1; c <= spalte::LetzteStandard; ++c) zeile.Setze(c, 1, k.Zelle(c, r));
        const double median = BerechneZeile(zeile, 1, s.referenz, codierung).medianWH;
        const std::optional<float> m = Zahl(k.Zelle(spalte::MONTHS, r));
        for (int g = 0; g < 6; ++g) {
            // Groups 0..4 need an age within the group; group 5, the total, takes every row.
            if (g < 5 && !(m && InGruppe(b.altersgrenzen, g, *m))) continue;
            Altersklasse& w = b.nachWhz[static_cast<size_t>(g)];
            if (whz > -20 || oedem) ++w.kinder;
            // Example: -3.5 is severe, -2.5 moderate, and -2.0 normal, since the test is strictly
            // below -2.
            if (whz > -20) ++(whz < -3 ? w.schwer : whz < -2 ? w.maessig : w.normal);
            if (oedem) ++w.oedem;
            Altersklasse& p = b.nachMedian[static_cast<size_t>(g)];
            if (median > 0 || oedem) ++p.kinder;
            // Median below 70 is severe, 70 to below 80 moderate, otherwise normal. A median of 0
            // or less counts as not computed.
            if (median > 0) ++(median < 70 ? p.schwer : median < 80 ? p.maessig : p.normal);
            if (oedem) ++p.oedem;
        }

        // Oedema against severe wasting: a child without oedema by its WHZ as the prevalence
        // takes it; a child with oedema by its WHZ computed without the oedema, and as not
        // severely wasted when that cannot be computed (a measurement that is no number is no
        // measurement, never another row's value).
        if (!(whz > -20) && !oedem) continue;
        bool schwer = whz < -3;
        if (oedem) {
            anthro_typ a;
            // A blank oedema code makes the indices be computed as if the child had no oedema.
            a.oedem = ' ';
            const std::optional<float> monate = Zahl(k.Zelle(spalte::MONTHS, r));
            const std::optional<float> gewicht = Zahl(k.Zelle(spalte::WEIGHT, r));
            const std::optional<float> groesse = Zahl(k.Zelle(spalte::HEIGHT, r));
            // A value that was present but could not be read as a number makes the row invalid, so
            // the child counts as not severely wasted.
            const bool gueltig = !(monate && *monate == Ungueltig) && !(gewicht && *gewicht == Ungueltig) &&
                                 !(groesse && *groesse == Ungueltig);
            schwer = false;
            if (gueltig) {
                // Months become days via TageProMonat, and a missing age gives -1. Weight and
                // height are scaled by 1000 and rounded half to even; for example 12.3456 gives
                // 12346.
                a.alterTage = monate ? *monate * TageProMonat : -1;
                a.gewicht = gewicht ? static_cast<int32_t>(RundeHalbGerade(static_cast<long double>(*gewicht) * 1000)) : 0;
                a.laenge = groesse ? static_cast<int32_t>(RundeHalbGerade(static_cast<long double>(*groesse) * 1000)) : 0;
                const std::string& sex = k.Zelle(spalte::SEX, r);
                a.geschlecht = sex.empty() ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(sex[0])));
                referenzkurven_typ kurven;
                BerechneAnthroIndizes(a, s.referenz, kurven);
                // A WHZ of magnitude 20 or more counts as not computed.
                schwer = std::fabs(a.zWH) < 20 && a.zWH < -3;
            }
        }
        // Cells: 0 oedema and severe wasting, 1 oedema only, 2 severe wasting only, 3 neither.
        ++b.oedemtabelle[oedem ? (schwer ? 0 : 1) : (schwer ? 2 : 3)];
    }

    // Households whose typed counts are no number end the computation: both rate texts then hold
    // the message naming them.
    const Clusteruebertragung u = MortDataTransfer(s.mortalitaet);
    if (!u.ungueltig.empty()) {
        // A typed count that is no number makes no rate: the report says which households.
        b.sterberate = b.sterberateUnter5 = UngueltigeHaushalteText(u.ungueltig);
        return b;
    }
    // The two rate texts are the panel texts of the mortality computation, over the survey's
    // recall days.
    const Mortalitaetsergebnis mort = Calculate_Mortality_Rate(u.cluster, s.ergebnisse.tage);
    b.sterberate = mort.panel4;
    b.sterberateUnter5 = mort.panel8;
    return b;
}

std::vector<Markenwert> Berichtsmarken(const Berichtsergebnisse& e) {
    std::vector<Markenwert> m;
    // The base for each group's share of children is all boys and girls of the total group 5.
    const int alle = e.alterGeschlecht[5].jungen + e.alterGeschlecht[5].maedchen;
    for (int g = 0; g < 6; ++g) {
        const AlterGeschlecht& a = e.alterGeschlecht[static_cast<size_t>(g)];
        const int kinder = a.jungen + a.maedchen;
        // Seven values per group: boys, their per cent, girls, their per cent, children, their
        // share of all, and the ratio of boys to girls (empty without girls). For example, 60 boys
        // and 40 girls give "1.5". The marks run from #01-01 to #01-42.
        const std::string werte[7] = {
            std::to_string(a.jungen),  Prozent(a.jungen, kinder),   std::to_string(a.maedchen), Prozent(a.maedchen, kinder),
            std::to_string(kinder),    Prozent(kinder, alle),
            a.maedchen > 0 ? OhneAnfLeer(ZahlToStr(static_cast<double>(a.jungen) / a.maedchen, 6, 1)) : std::string()};
        for (int k = 1; k <= 7; ++k) m.push_back({"#01-" + Zwei(7 * g + k), werte[k - 1], 1});
    }
    PraevalenzMarken(m, "#02", e.whzAlle, true);
    AltersMarken(m, "#03", e.nachWhz);
    PraevalenzMarken(m, "#04", e.whzJungen, false);
    PraevalenzMarken(m, "#05", e.whzMaedchen, false);
    // When the oedema table is empty, all eight #06 marks stay empty.
    const int oedemGesamt = e.oedemtabelle[0] + e.oedemtabelle[1] + e.oedemtabelle[2] + e.oedemtabelle[3];
    for (int i = 0; i < 4; ++i) {
        const int n = e.oedemtabelle[static_cast<size_t>(i)];
        m.push_back({"#06-" + Zwei(2 * i + 1), oedemGesamt > 0 ? std::to_string(n) : std::string(), 1});
        m.push_back({"#06-" + Zwei(2 * i + 2), oedemGesamt > 0 ? Prozent(n, oedemGesamt) : std::string(), 1});
    }
    PraevalenzMarken(m, "#07", e.median, false);
    AltersMarken(m, "#08", e.nachMedian);
    const std::string keineRate = TextOder(1113, "not computable");
    // A missing rate is shown as the "not computable" text.
    m.push_back({"#09-01", RtfText(e.sterberate.empty() ? keineRate : e.sterberate), 2});
    m.push_back({"#09-02", RtfText(e.sterberateUnter5.empty() ? keineRate : e.sterberateUnter5), 2});
    // Marks "#age01".."#age05" read "lower-upper", for example "6-17". vorkommen 0 replaces every
    // occurrence.
    for (int g = 0; g < 5; ++g)
        m.push_back({"#age" + Zwei(g + 1),
                     std::to_string(e.altersgrenzen[static_cast<size_t>(2 * g)]) + "-" +
                         std::to_string(e.altersgrenzen[static_cast<size_t>(2 * g + 1)]),
                     0});
    return m;
}

std::string WortBericht(const std::string& vorlage, const Berichtsergebnisse& e) {
    std::string text = vorlage;
    // The reference is added right after the first occurrence of the results heading. 'N' names
    // NCHS; any other code names the WHO standards.
    const size_t p = text.find(Ergebnisueberschrift);
    if (p != std::string::npos) {
        const std::string referenz =
            e.referenz == 'N' ? TextOder(963, "NCHS reference 1977") : TextOder(964, "WHO standards 2005");
        text.insert(p + std::string(Ergebnisueberschrift).size(), " (based on " + RtfText(referenz) + ")");
    }
    const bool raten = e.SterberatenGegeben();
    // Exactly one of the two sections stays: the one with mortality rates when rates exist,
    // otherwise the one without.
    MarkenAbschnitt(text, MitSterberatenAnfang, MitSterberatenEnde, raten);
    MarkenAbschnitt(text, OhneSterberatenAnfang, OhneSterberatenEnde, !raten);
    // Marks are filled after the sections are cut, so marks inside a dropped section go with it.
    return FuelleMarken(std::move(text), Berichtsmarken(e));
}

// ---- Spreadsheet report -------------------------------------------------------------------------

std::string Kategorienliste(const SurveyTabelle& t, int spalte) {
    // Distinct non-empty values in the order first seen. Example: cells 3, 1, 3 give "{3] 3 ; 1] 1
    // ; }".
    std::vector<std::string> gesehen;
    std::string s = "{";
    for (int r = 1; r < t.Zeilen(); ++r) {
        const std::string c = Zellentext(t.Zelle(spalte, r));
        if (c.empty() || std::find(gesehen.begin(), gesehen.end(), c) != gesehen.end()) continue;
        // The list stops at 499 distinct values.
        if (gesehen.size() >= 499) break;
        gesehen.push_back(c);
        s += c + "] " + c + " ; ";
    }
    return s + "}";
}

namespace {

// Labels are indexed by standard column. "(c)" marks a continuous variable, which ReportSchreiben
// tests for.
const char* const Etiketten[16] = {"",           "SURVDATE",   "CLUSTER",    "TEAM",   "ID (c)",     "HH (c)",
                                   "SEX",        "BIRTHDAT",   "MONTHS (c)", "WEIGHT (c)", "HEIGHT (c)", "EDEMA",
                                   "MUAC (c)",   "WAZ (c)",    "HAZ (c)",    "WHZ (c)"};

std::string Zahl10(double x) { return OhneAnfLeer(ZahlToStr(x, 10, 2)); }

// The line of a continuous variable, from " (n=" on, with the z-score shares for the indices.
std::string Statistikzeile(const Statistikergebnis& s, const std::string& name) {
    std::string z = " (n=" + std::to_string(s.anzahl) + "):\t" + Zahl10(s.mittelwert) + " \xB1 " +
                    Zahl10(s.standardabweichung) + "\t(" + Zahl10(s.minimum) + " - " + Zahl10(s.maximum) + ")";
    if (s.anzahl > 0) {
        // Normal 95% interval of the mean. Example: mean 10, SD 2, n 100 give a half-width of
        // 0.392, so (9.61 - 10.39).
        const double halb = 1.96 * s.standardabweichung / std::sqrt(static_cast<double>(s.anzahl));
        z += "\t(" + Zahl10(s.mittelwert - halb) + " - " + Zahl10(s.mittelwert + halb) + ") 95% CI";
    }
    // The median is written only for fewer than 30000 values.
    if (s.anzahl < 30000) z += "\tmedian: " + Zahl10(s.median);
    auto anteil = [](double x) { return ZahlToStr(x, 4, 1); };
    if (name == "WAZ")
        z += "\t" + anteil(s.anteilUnterMinus2) + " % underweight (< -2z)\t" + anteil(s.anteilUnterMinus3) +
             " % severe underweight (< -3z)";
    else if (name == "HAZ")
        z += "\t" + anteil(s.anteilUnterMinus2) + " % stunted (< -2z)\t" + anteil(s.anteilUnterMinus3) +
             " % severe stunted (< -3z)";
    else if (name == "WHZ")
        // A TAB between the wasted and the obese share keeps each in a column of its own.
        z += "\t" + anteil(s.anteilUnterMinus2) + " % wasted (< -2z)\t" + anteil(s.anteilUeber2) + " % obese (> 2z)\t" +
             anteil(s.anteilUnterMinus3) + " % severe wasted (< -3z)";
    return z + "\n";
}

// The label of a category without its code: the text after "]" and the blank that follows.
std::string OhneCode(const std::string& label) {
    // Example: "1] Male" gives "Male"; a label without "]" stays whole.
    const size_t k = label.find(']');
    std::string s = k == std::string::npos ? label : label.substr(k + 1);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

// Per category: label + " (n" + trenner + count + ")" TAB share " %" TAB.
std::string Kategorienzeile(const Kategorienergebnis& k, const char* trenner) {
    std::string z;
    for (const Kategorie& c : k.kategorien) {
        // The first empty label ends the list.
        if (c.label.empty()) break;
        // Share of the total count, for example 12 of 48 gives "25.0 %".
        z += OhneCode(c.label) + " (n" + trenner + OhneAnfLeer(ZahlToStr(c.anzahl, 5, 0)) + ")\t" +
             OhneAnfLeer(ZahlToStr(k.anzahl > 0 ? 100.0 * c.anzahl / k.anzahl : 0.0, 3, 1)) + " %\t";
    }
    return z;
}

struct Gruppeneintrag {
    std::string code, label;
};

// The items of a grouping by categories, cut from the left while three characters remain.
std::vector<Gruppeneintrag> Gruppeneintraege(std::string rest, size_t laenge) {
    std::vector<Gruppeneintrag> g;
    while (rest.size() >= 3 && g.size() < 499) {
        const size_t semikolon = rest.find(';');
        if (semikolon == std::string::npos) break;
        const std::string teil = rest.substr(1, semikolon - 1);
        rest.erase(1, semikolon);
        const size_t klammer = teil.find(']');
        Gruppeneintrag e;
        e.code = Ohne(teil.substr(0, klammer));
        e.label = klammer == std::string::npos ? std::string() : teil.substr(klammer + 1);
        if (!e.label.empty() && e.label[0] == ' ') e.label.erase(0, 1);
        // Labels are cut to laenge characters: 60 for continuous and 80 for discrete variables, as
        // the caller passes.
        e.label = e.label.substr(0, laenge);
        g.push_back(std::move(e));
    }
    return g;
}

struct Schritt {
    std::string gruppierung;  // ReportText1: the braces part, empty for all children
    std::string kategorien;   // ReportText2
    std::string etikett;      // ReportText3
    std::string name;         // ReportText4
};

// Three shapes. Without grouping, one line is written; a discrete variable with no children writes
// nothing. A grouping with "]" gives one line per category code. Any other grouping gives one line
// per class range from Klassen.
void ReportSchreiben(std::string& d, const Analysekopie& k, const Schritt& s, int gruppenSpalte, int spalte) {
    const bool stetig = s.etikett.find("(c)") != std::string::npos;
    if (s.gruppierung.empty()) {
        if (stetig) {
            d += s.name + Statistikzeile(DeskripStatCont(k, spalte), s.name);
        } else {
            const Kategorienergebnis e = DeskripStatDiscret(k, spalte, s.kategorien);
            if (e.anzahl > 0) d += s.name + " (n=" + std::to_string(e.anzahl) + "):\t" + Kategorienzeile(e, "= ") + "\n";
        }
        return;
    }
    d += s.name + "\n";
    if (s.gruppierung.find(']') != std::string::npos) {
        for (const Gruppeneintrag& g : Gruppeneintraege(s.gruppierung, stetig ? 60 : 80)) {
            const Gruppenwahl w = Gruppenwahl::Nach(gruppenSpalte, g.code);
            if (stetig) {
                d += g.label + Statistikzeile(DeskripStatCont(k, spalte, w), s.name);
            } else {
                const Kategorienergebnis e = DeskripStatDiscret(k, spalte, s.kategorien, w);
                d += g.label + " (n=" + std::to_string(e.anzahl) + "):\t";
                if (e.anzahl > 0) d += Kategorienzeile(e, " = ");
                d += "\n";
            }
        }
        return;
    }
    for (const Klasse& c : Klassen(s.gruppierung)) {
        const Gruppenwahl w = Gruppenwahl::Bereich(gruppenSpalte, c.von, c.bis);
        d += "group " + c.label;
        if (stetig) {
            d += Statistikzeile(DeskripStatCont(k, spalte, w), s.name);
        } else {
            const Kategorienergebnis e = DeskripStatDiscret(k, spalte, s.kategorien, w);
            d += " (n=" + std::to_string(e.anzahl) + ")\t";
            if (e.anzahl > 0) d += Kategorienzeile(e, " = ");
            d += "\n";
        }
    }
}

}  // namespace

std::string TabellenBericht(const Survey& s, const std::string& name,
                            const std::function<void(const std::string&)>& fortschritt) {
    const SurveyTabelle& t = s.daten;
    const Analyseoptionen o = AnalyseoptionenAus(s.optionen);
    // The WHZ copy serves every variable except WAZ and HAZ.
    const Analysekopie k = SG6_uebergabe(t, s.variablen, o, -1, {}, spalte::WHZ);
    // Each index excludes by its own range, as the Results page does.
    const Analysekopie waz = SG6_uebergabe(t, s.variablen, o, -1, {}, spalte::WAZ);
    const Analysekopie haz = SG6_uebergabe(t, s.variablen, o, -1, {}, spalte::HAZ);

    // The variable table: category lists of the discrete variables, labels of the standard
    // columns.
    const std::string cluster = Kategorienliste(t, spalte::CLUSTER);
    // Category lists indexed by column; columns without a list stay empty.
    std::vector<std::string> kategorien(46);
    kategorien[spalte::CLUSTER] = cluster;
    kategorien[spalte::TEAM] = Kategorienliste(t, spalte::TEAM);
    kategorien[spalte::SEX] = "{m] Male; f] Female; }";
    kategorien[spalte::EDEMA] =
        s.optionen.oedemJaNein ? "{y] y; n] n; }" : "{0] 0; 1] 1; 2] 2; 3] 3; y] y; n] n; }";

    const std::string monate = AltersGruppierung(s.optionen);
    const std::string alter = monate.substr(monate.find('{'));
    // Even entries name a grouping ("#N. NAME:" with an optional braces part); odd entries list
    // its variables after "ANTHROPOMETRIC DATA: ". Each later grouping leaves out its own variable
    // and those grouped before it.
    const std::string skript[8] = {
        "#1. ALL:", "ANTHROPOMETRIC DATA: CLUSTER;TEAM;SEX;MONTHS;HEIGHT;WEIGHT;EDEMA;MUAC;WAZ;HAZ;WHZ;",
        "#2. CLUSTER: {" + cluster.substr(1, cluster.size() - 2) + "}",
        "ANTHROPOMETRIC DATA: SEX;MONTHS;HEIGHT;WEIGHT;EDEMA;MUAC;WAZ;HAZ;WHZ;",
        "#3. SEX: {m] m; f] f; }", "ANTHROPOMETRIC DATA: MONTHS;HEIGHT;WEIGHT;EDEMA;MUAC;WAZ;HAZ;WHZ;",
        "#4. MONTHS: " + alter, "ANTHROPOMETRIC DATA: EDEMA;MUAC;WAZ;HAZ;WHZ;"};

    std::string d = Text(881) + " " + Zellentext(name) + "\n\n" + Text(882) + "\n" + Text(883) + "\n" + Text(884) + "\n";
    for (int i = 0; i < 8; i += 2) {
        const std::string& zeile = skript[i];
        // The group name runs from index 4 to the colon: "#2. CLUSTER: {..." gives "CLUSTER".
        const std::string gruppe = zeile.substr(4, zeile.find(':') - 4);
        if (!gruppe.empty()) d += "\n###### " + Text(885) + " " + gruppe + " ######\n\n";
        const size_t auf = zeile.find('{');
        Schritt schritt;
        schritt.gruppierung = auf == std::string::npos ? std::string() : zeile.substr(auf);
        std::string analyse = skript[i + 1];
        const size_t doppelpunkt = analyse.find(':');
        if (fortschritt)
            fortschritt("Anthropometric Survey: Processing of " + gruppe + " " + Text(886) + " " +
                        analyse.substr(0, doppelpunkt));
        // Erasing through ": " leaves "CLUSTER;TEAM;...", where each variable ends with ';'.
        analyse.erase(0, doppelpunkt + 2);
        // The grouping's column: "ALL" none, otherwise the first standard column of its name.
        int gruppenSpalte = gruppe == "ALL" ? 0 : -1;
        for (int c = 1; c <= 17 && gruppenSpalte < 0; ++c)
            if (t.Name(c) == gruppe) gruppenSpalte = c;
        size_t a = 0;
        while (a < analyse.size()) {
            const size_t b = analyse.find(';', a);
            if (b == std::string::npos) break;
            const std::string variable = OhneAnfLeer(analyse.substr(a, b - a));
            a = b + 1;
            int spalte = -1;
            // The variable's column is found by name in row 0 of the analysis copy, searching all
            // columns except the last.
            for (int c = 0; c < k.Spalten() - 1 && spalte < 0; ++c)
                if (!variable.empty() && k.Zelle(c, 0) == variable) spalte = c;
            if (gruppenSpalte < 0 || spalte < 0) continue;
            schritt.kategorien = static_cast<size_t>(spalte) < kategorien.size() ? kategorien[static_cast<size_t>(spalte)]
                                                                               : std::string();
            schritt.etikett = spalte <= spalte::LetzteStandard ? Etiketten[spalte] : "";
            schritt.name = variable;
            // WAZ and HAZ are taken from the copies that exclude by their own range.
            ReportSchreiben(d, spalte == spalte::WAZ ? waz : spalte == spalte::HAZ ? haz : k, schritt, gruppenSpalte,
                            spalte);
        }
        d += "\n";
    }
    return d;
}

}  // namespace kestrum
