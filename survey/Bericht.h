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
// age groups and the analysis options from the settings record, as the graphs do.
#include "core/Einstellungen.h"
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
    // Age tables of the survey's rows by WHZ and by per cent of median.
    std::array<Altersklasse, 6> nachWhz{}, nachMedian{};
    // Oedema with WHZ below -3, oedema with WHZ -3 or more, no oedema below -3, none -3 or more.
    std::array<int, 4> oedemtabelle{};
    // Crude and under-five death rate with their intervals; empty when not computable.
    std::string sterberate, sterberateUnter5;
    char referenz = 'N';
    // Rows with measurements but no cluster, or with a cluster but no oedema value, were counted
    // with cluster "1" and oedema "n" (the survey itself is not changed).
    bool standardwerte = false;
};

// The five age groups of the settings as bounds (months).
std::array<int, 10> Altersgrenzen(const einstellung_typ& e);

Berichtsergebnisse BerechneBerichtsergebnisse(const Survey& s, const einstellung_typ& e);
// Every mark of the template with its value (counts as whole numbers, per cents with one
// decimal); marks of a table without children are deleted.
std::vector<Markenwert> Berichtsmarken(const Berichtsergebnisse& e);
// The template with the reference named after the results heading and every mark filled.
std::string WortBericht(const std::string& vorlage, const Berichtsergebnisse& e);

// ---- Spreadsheet report -------------------------------------------------------------------------

// The lines of the fixed script (LF between lines). `name` follows the first line's title;
// `fortschritt` gets the text of each step for the window caption.
std::string TabellenBericht(const Survey& s, const einstellung_typ& e, const std::string& name,
                            const std::function<void(const std::string&)>& fortschritt = {});

// The category list of a text column: "{" + per distinct non-empty text, in order of first
// appearance, text + "] " + text + " ; " + "}". TAB, CR and LF of a cell become blanks.
std::string Kategorienliste(const SurveyTabelle& t, int spalte);

}  // namespace kestrum
