#pragma once
// The statistics of the anthropometric survey: the selection of the rows an analysis works on
// (age range, a filter on one column, implausible z-scores excluded), descriptive statistics of
// a continuous and of a discrete variable, the prevalence of global, moderate and severe
// malnutrition with cluster-based 95 % confidence intervals, the design effect and the text
// results of the Results page. Plain code over the survey table: the window shows the results,
// the reports and the plausibility report call the same functions.
//
// A value that does not parse counts as no value everywhere; nothing here divides by zero or
// throws on a bad cell.
#include "survey/SurveyOptionen.h"
#include "survey/SurveyTabelle.h"
#include "survey/Variablen.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

// Cluster numbers of the prevalences: whole numbers 1..500.
inline constexpr int MaxCluster = 500;

// What an analysis takes from the options: read in one place, from the open survey's options as
// its options page shows them (a value the page would refuse counts with its default), for the
// statistics, the reports, the graphs and the plausibility report alike.
struct Analyseoptionen {
    bool altersBeschraenkung = false;
    float alterVon = 6.0f, alterBis = 59.99f;  // months, both inclusive
    char ausschluss = 'n';                     // 'v' ranges of the variable table, 'p' mean + zMin..zMax, 'n' none
    float zMin = -3.0f, zMax = 3.0f;           // around the mean
    Oedemcodierung oedem = Oedemcodierung::JaNein;
};
Analyseoptionen AnalyseoptionenAus(const SurveyOptionen& o);

// The number of a cell as StrToZahl reads it (-99999 for an empty or invalid text), with a fast
// way for the plain decimals the survey writes.
float ZellenZahl(const std::string& text);

// ---- The analysis copy (SG6) -----------------------------------------------------------------

// The rows of the survey an analysis works on, with the row numbers of the survey: a row that is
// not selected reads empty, an excluded z-score reads empty, the last column of the table is not
// part of the copy. It refers to the table, which must outlive it and stay unchanged while it is
// used.
class Analysekopie {
public:
    Analysekopie() = default;
    const std::string& Zelle(int c, int r) const;
    // The number of a cell as the statistics read it: -99999 (Ungueltig) for an empty cell and
    // for a text that is no number. Each column is read once and kept.
    float Wert(int c, int r) const;
    int Spalten() const { return t_ ? t_->Spalten() : 0; }
    int Zeilen() const { return t_ ? t_->Zeilen() : 0; }
    bool Gewaehlt(int r) const { return r >= 0 && r < static_cast<int>(gewaehlt_.size()) && gewaehlt_[static_cast<size_t>(r)]; }
    const SurveyTabelle* Tabelle() const { return t_; }
    // The child of row r has oedema, by the coding of the options the copy was built with.
    bool Oedem(int r) const { return IstOedem(Zelle(spalte::EDEMA, r), oedem_); }
    Oedemcodierung Codierung() const { return oedem_; }

    // Selected children whose analysed z-score is missing (a row with SEX, WEIGHT, HEIGHT or
    // EDEMA), and z-scores excluded as implausible. An empty z cell is missing, never excluded.
    int fehlend = 0;
    int ausgeschlossen = 0;

private:
    friend Analysekopie SG6_uebergabe(const SurveyTabelle&, const Variablentabelle&, const Analyseoptionen&, int,
                                      const std::string&, int);
    const SurveyTabelle* t_ = nullptr;
    std::vector<unsigned char> gewaehlt_;
    Oedemcodierung oedem_ = Oedemcodierung::JaNein;
    int spalte_ = -1;                      // the column whose excluded cells read empty
    std::vector<unsigned char> entfernt_;  // per row: the cell of spalte_ was excluded
    mutable std::vector<std::vector<float>> werte_;  // per column, filled on first use
};

// Builds the copy: row 0 and, with the age restriction, the rows with alterVon <= MONTHS <=
// alterBis; with a filter text only the rows whose filter column holds exactly that text. With
// spalte >= 0 the z-scores of that column outside the range of the exclusion mode are left out.
Analysekopie SG6_uebergabe(const SurveyTabelle& t, const Variablentabelle& v, const Analyseoptionen& o,
                           int filterSpalte, const std::string& filterText, int spalte);

// ---- Descriptive statistics -----------------------------------------------------------------

// Which rows a statistic takes: all, those whose group column holds a text, or those whose group
// column's number lies in von <= x < bis.
struct Gruppenwahl {
    enum class Art { Alle, Text, Bereich };
    Art art = Art::Alle;
    int spalte = -1;
    std::string text;
    float von = 0, bis = 0;
    static Gruppenwahl Alle() { return {}; }
    static Gruppenwahl Nach(int spalte, std::string text) { return {Art::Text, spalte, std::move(text), 0, 0}; }
    static Gruppenwahl Bereich(int spalte, float von, float bis) { return {Art::Bereich, spalte, {}, von, bis}; }
};

struct Statistikergebnis {
    int anzahl = 0;
    double mittelwert = 0, standardabweichung = 0, minimum = 0, maximum = 0, median = 0;
    double anteilUnterMinus2 = 0, anteilUnterMinus3 = 0, anteilUeber2 = 0;  // per cent of the values
    std::vector<double> werte;  // the values taken, ascending
};
// n, mean, SD (n - 1; 0 below two values), min, max, the lower median (the ceil(n/2)-th value)
// and the shares below -2, below -3 and above +2 of the numbers in column `spalte`.
Statistikergebnis DeskripStatCont(const Analysekopie& k, int spalte, const Gruppenwahl& g = {});
// The same statistics of values given in row order.
Statistikergebnis StatistikAus(std::vector<double> werte);

struct Kategorie {
    std::string label;  // "code] label", at most 60 characters
    int anzahl = 0;
};
struct Kategorienergebnis {
    std::vector<Kategorie> kategorien;
    int anzahl = 0;  // values counted
};
// The categories of a list "{m] Male; f] Female; }" (at most 499).
std::vector<Kategorie> KategorienAus(const std::string& liste);
// Counts the cells of `spalte` per category: a cell counts in the first category whose label
// begins with the cell text followed by "]"; a cell that begins no label counts nowhere.
Kategorienergebnis DeskripStatDiscret(const Analysekopie& k, int spalte, const std::string& kategorien,
                                      const Gruppenwahl& g = {});

// ---- Prevalence with cluster-based confidence intervals ---------------------------------------

enum class Geschlecht { Alle, Jungen, Maedchen };

struct Clusterzeile {
    int kinder = 0, global = 0, maessig = 0, schwer = 0;
};

struct Praevalenzergebnis {
    int n = 0;
    int faelleGlobal = 0, faelleMaessig = 0, faelleSchwer = 0, faelleOedem = 0;
    // Half-widths of the 95 % intervals, percentage points.
    double halbbreiteGlobal = 0, halbbreiteMaessig = 0, halbbreiteSchwer = 0;
    int clusterAnzahl = 0;                 // clusters with at least one child
    int ausserhalb = 0;                    // children left out: cluster not a whole number 1..500
    std::vector<Clusterzeile> cluster;     // index = cluster number, 1..500
    double Prozent(int faelle) const { return n > 0 ? 100.0 * faelle / n : 0.0; }
};

// The cluster number of a CLUSTER text ("01" and "1" are cluster 1); 0 when the text is no whole
// number from 1 to 500; -1 when it is empty.
int ClusterNummer(const std::string& text);

// The bounds of a 95 % interval of a prevalence (per cent), p - half to p + half, kept inside
// 0..100: a share cannot be negative or above all children.
struct Intervall {
    double unten = 0, oben = 0;
};
Intervall PraevalenzIntervall(double prozent, double halbbreite);

// Half-width of a 95 % interval of a prevalence from the cluster counts: with more than one
// cluster 1.96 * sqrt(sum over clusters (100 a/n - 100 A/N)^2 / (k (k - 1))), else the binomial
// 1.96 * 100 * sqrt(p (1 - p) / N); 0 without children.
double ClusterHalbbreite(const std::vector<Clusterzeile>& cluster, int Clusterzeile::*faelle, int n, int faelleGesamt);

// z < -2 of WAZ (13) or HAZ (14): global z < -2, moderate -3 <= z < -2, severe z < -3.
Praevalenzergebnis ClusterCI(const Analysekopie& k, Geschlecht g, int spalte);
// Acute malnutrition by WHZ with oedema (by the coding of the copy): a child with oedema is a
// global and a severe case, never a moderate one, whatever its WHZ.
Praevalenzergebnis ClusterCI_WHZ(const Analysekopie& k, Geschlecht g);
// The same by weight-for-height per cent of median w (global w < 80, moderate 70 <= w < 80,
// severe w < 70, oedema a global and severe case), computed per row with the survey's reference
// without touching the table.
Praevalenzergebnis ClusterCI_Median(const Analysekopie& k, char referenz);

struct Designeffekt {
    double varianzQuote = 0, varianzEinfach = 0, deff = 0;  // all 0 when not computable
    int clusterAnzahl = 0;
};
// Variance of the ratio estimate of the prevalence of values below `schwelle` over the simple
// random sampling variance; clusters are the distinct CLUSTER texts.
Designeffekt DesignEffect(const Analysekopie& k, int spalte, float schwelle);

// ---- Text results -----------------------------------------------------------------------------

struct Textergebnis {
    std::vector<std::string> zeilen;  // the 27 lines of the memo
    bool standardwerte = false;       // CLUSTER "1" or EDEMA "n" was written into the survey
};
// Rows with measurements but no CLUSTER, and rows with a CLUSTER but no EDEMA, get the defaults
// CLUSTER "1" and EDEMA "n"; true when any did.
bool StandardwerteSetzen(SurveyTabelle& t);
// The text results of "WHZ", "WAZ" or "HAZ" over a copy of `t` built with that index as the
// analysed column. The defaults above are written into `t` first, so the results count those rows.
Textergebnis TextResults(SurveyTabelle& t, const Analysekopie& k, const std::string& index);

// The analysed column of an index name: 13 WAZ, 14 HAZ, 15 WHZ (15 for any other).
int IndexSpalte(const std::string& index);

}  // namespace kestrum
