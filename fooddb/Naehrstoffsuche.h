#pragma once
// The food search by nutrient conditions, without a window: which amount of each food supplies a
// quantity of a nutrient ('='), the nutrient density per 1000 energy units ('d'), the foods below
// or above one limit ('e'), and the foods that meet several conditions at once ('m'). The result
// is the RTF report the search window shows, and the table statistics the window lists.
#include "core/Lebensmittel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int SuchGruppenAnzahl = 24;
inline constexpr int MaxSuchbedingungen = 10;
// The 24 food groups of the search window: language texts 176..199, each "(L) name"; the search
// reads the letter as the second character.
inline constexpr int ErsterGruppentext = 176;

// One row of the condition grid that carries "<" or ">".
struct NaehrstoffBedingung {
    int naehrstoff = 0;     // 1..224
    char bedingung = 0;     // '<' or '>'
    std::string menge;      // as typed, "." as the decimal mark
};

struct Naehrstoffsuche {
    char modus = 'e';       // '=', 'd', 'e', 'm'
    int naehrstoff = 1;     // the current row's nutrient ('=' and 'd')
    double menge = 0;       // the quantity X of '='
    std::vector<NaehrstoffBedingung> bedingungen;  // 'e' and 'm', in row order
    std::vector<std::string> gruppen;  // the group items in list order (CP1252)
    std::vector<bool> gewaehlt;        // per item; none chosen: every food
    bool proPortion = false;           // values per standard portion instead of per 100 g
    bool gruppiert = false;            // report grouped by food group
    float energieFaktor = 1;           // kJ per display unit of energy
    std::vector<float> maxima;         // per nutrient number (index 0 unused): the statistics
};

struct Suchergebnis {
    std::string dokument;  // RTF without the final closing brace (as Dokument holds it)
    int treffer = 0;       // report lines
    bool zuVieleBedingungen = false;  // 'm' with more than MaxSuchbedingungen conditions: no report
};

// Runs the search over entries tabelle[0 .. anzahl-1] (table order). fortschritt(percent) is
// called every fifth food.
Suchergebnis SucheNachNaehrstoffen(const Naehrstoffsuche& s, const lebensmittel_typ* tabelle, int anzahl,
                                   const std::function<void(int)>& fortschritt = {});

// The report's columns: the text of an A4 page less its margins is 9640 twips wide; the last
// column is right-aligned at its edge. In the reports with two value columns the one before it
// stands as far right as the widest text of the last column (`letzte`, twips) and two blanks
// allow, so the names have the rest of the line.
inline constexpr int SuchTextbreite = 9640;
int MittlererStopp(double letzte);

// ZahlToStr(wert, breite, dezimalen) with the same text, faster for the plain values of a report.
std::string SuchZahl(double wert, int breite, int dezimalen);

// The letters of the chosen group items (second character of each).
std::string GruppenBuchstaben(const std::vector<std::string>& gruppen, const std::vector<bool>& gewaehlt);
bool InGruppen(const std::string& code, const std::string& buchstaben);  // empty letters: every food

// The amount as the grid holds it: "." as the decimal mark. No value for anything else.
std::optional<double> LiesSuchmenge(const std::string& text);

// Decimals of a nutrient in the report: 1 when its maximum is 10 or more, else 2; 0 when its
// description sets 0 decimals.
int SuchDezimalen(int naehrstoff, float maximum);

// Largest value (starting from 0) and average per 100 g of each nutrient over the foods of the
// groups; energy in the display unit. The average is over the foods whose value is known
// (0 or more); `bekannt` is their number (no average when it is 0).
struct NaehrstoffStatistik {
    float maximum = 0;
    double mittel = 0;
    int bekannt = 0;
};
std::vector<NaehrstoffStatistik> BerechneSuchstatistik(const std::vector<int>& naehrstoffe, const std::string& buchstaben,
                                                      const lebensmittel_typ* tabelle, int anzahl, float energieFaktor);

// Texts of the statistics columns: the maximum without decimals (with two below 10) and the
// average with two, each padded with blanks to 12 characters; no known value gives an empty
// average.
std::string StatistikMaximumText(const NaehrstoffStatistik& s);
std::string StatistikMittelText(const NaehrstoffStatistik& s);

// The amount the slider sets: maximum x position / 10000, as the amount column holds it (no
// decimals when the maximum is 10 or more, else one, "." as the decimal mark).
std::string SchiebereglerMenge(float maximum, int position);

}  // namespace kestrum
