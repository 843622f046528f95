#pragma once
// The two reports of the anthropometric results. The spreadsheet report runs a fixed analysis
// script over the survey: descriptive statistics of every variable for all children, per
// cluster, per sex and per age group, as TAB-separated lines. The word-processor report fills
// the marks of the report template (six characters such as "#02-03" or "#age01") with the
// survey's figures: age and sex table, prevalences with their intervals, age tables of
// malnutrition, the oedema table, the death rates and the age groups.
//
// The figures come from the survey statistics and the mortality computation as one record of
// results, formatted once into the marks; nothing is read from the window. Both reports take the
// age groups and the analysis options from the survey's options, as the graphs do.
#include "survey/Statistik.h"
#include "survey/Survey.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Berichtsvorlage = "model_nutrition_assessment_report.rtf";
inline constexpr const char* Ergebnisueberschrift = "3.1 Anthropometric results: children";

// ---- Marks ------------------------------------------------------------------------------------

struct Markenwert {
    std::string marke;  // six characters
    std::string wert;   // what takes its place; empty deletes the mark
    int vorkommen = 1;  // occurrences filled from the first; 0 every occurrence
    bool operator==(const Markenwert&) const = default;
};
// Replaces the first occurrences of the mark; a mark the text lacks changes nothing.
void FuelleMarke(std::string& text, const Markenwert& m);
// A passage of the template between two marks: kept without the marks, or left out with them.
// Every such passage counts; an opening mark without its closing one is only deleted.
void MarkenAbschnitt(std::string& text, const std::string& anfang, const std::string& ende, bool behalten);
std::string FuelleMarken(std::string text, const std::vector<Markenwert>& marken);

// ---- The results the marks are filled from ------------------------------------------------------

struct AlterGeschlecht {
    int jungen = 0, maedchen = 0;
};
struct Altersklasse {
    int kinder = 0, schwer = 0, maessig = 0, normal = 0, oedem = 0;
};

struct Berichtsergebnisse {
    // Lower and upper bound of the five age groups (months, both inclusive as whole months).
    std::array<int, 10> altersgrenzen{};
    // Age groups 1..5 and, last, all ages from the first lower to the last upper bound.
    std::array<AlterGeschlecht, 6> alterGeschlecht{};
    // WHZ with oedema: all children, boys, girls; and weight-for-height per cent of median.
    Praevalenzergebnis whzAlle, whzJungen, whzMaedchen, median;
    // Age tables by WHZ and by per cent of median, of the children whzAlle and median count; the
    // last entry, the total, holds all of them.
    std::array<Altersklasse, 6> nachWhz{}, nachMedian{};
    // Oedema with WHZ below -3, oedema with WHZ -3 or more, no oedema below -3, none -3 or more,
    // of the children whzAlle counts.
    std::array<int, 4> oedemtabelle{};
    // Crude and under-five death rate with their intervals; empty when not computable.
    std::string sterberate, sterberateUnter5;
    bool SterberatenGegeben() const { return !sterberate.empty() || !sterberateUnter5.empty(); }
    char referenz = 'N';
    // Rows with measurements but no cluster, or with a cluster but no oedema value, were counted
    // with cluster "1" and oedema "n" (the survey itself is not changed).
    bool standardwerte = false;
};

// The figures of the survey with its own options (age groups, age restriction, exclusion, oedema
// coding).
Berichtsergebnisse BerechneBerichtsergebnisse(const Survey& s);
// Every mark of the template with its value (counts as whole numbers, per cents with one
// decimal, interval bounds inside 0..100); marks of a table without children are deleted, a
// death rate that cannot be computed reads "not computable".
std::vector<Markenwert> Berichtsmarken(const Berichtsergebnisse& e);
// Passages of the template shown only with death rates ("#09-03" to "#09-04") or only without
// them ("#09-05" to "#09-06"), so that a survey without mortality data says so in words.
inline constexpr const char* MitSterberatenAnfang = "#09-03";
inline constexpr const char* MitSterberatenEnde = "#09-04";
inline constexpr const char* OhneSterberatenAnfang = "#09-05";
inline constexpr const char* OhneSterberatenEnde = "#09-06";
// The template with the reference named after the results heading, the passages of the death
// rates chosen and every mark filled.
std::string WortBericht(const std::string& vorlage, const Berichtsergebnisse& e);

// ---- Spreadsheet report -------------------------------------------------------------------------

// The lines of the fixed script (LF between lines). `name` follows the first line's title;
// `fortschritt` gets the text of each step for the window caption.
std::string TabellenBericht(const Survey& s, const std::string& name,
                            const std::function<void(const std::string&)>& fortschritt = {});

// The category list of a text column: "{" + per distinct non-empty text, in order of first
// appearance, text + "] " + text + " ; " + "}". TAB, CR and LF of a cell become blanks.
std::string Kategorienliste(const SurveyTabelle& t, int spalte);

}  // namespace kestrum
