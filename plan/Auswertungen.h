#pragma once
// Evaluations of the plan beyond the analysis box: the box as a printout, the plan's nutrient
// table with block subtotals and shares, the deficit-coverage report, the distribution over the
// food groups of "gruppen.dat", and the adjustment of every amount to a target energy.
// Plain functions that build the text of Dokument from plain data; the plan-window commands
// ("DruckKasten", "Defizitdeckung", "Lebensmittelgruppen", "EnergieEinstellen") in the .cpp
// only read the window, call these and hand the result to ZeigeRtf / ZeigeTabelle.
//
// "gruppen.dat": 23 groups of 13 lines: the group's title, one unused line, ten subgroup lines
// (the first two characters are a food-code prefix, the whole line the label), one unused line.
#include "core/Person.h"
#include "core/Rezeptdatei.h"
#include "plan/Analyse.h"
#include "plan/PlanModell.h"
#include "plan/Beratungsbrief.h"
#include <string>
#include <utility>
#include <vector>

namespace kestrum {

inline constexpr const char* Gruppendateiname = "gruppen.dat";
inline constexpr const char* Ausbeutedateiname = "ausbeute.dat";
inline constexpr int Gruppenzahl = 23;
inline constexpr int Untergruppenzahl = 10;

// The frame every report of these commands starts with (A4, margins 1133, Times New Roman), up
// to "\pard\f0"; the caller goes on with the font size.
inline constexpr const char* AuswertungRtfKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133"
    "\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0";

// --- Box printout ---
// One box line as an RTF line: the label, a tab and a blank, then the value (its last number,
// or the "-" of a missing one) with its unit; data text escaped. A line without a number stays
// text.
std::string Kastenzeile(const std::string& zeile);
// The printout of the box in mode "GA", "G%", "EA" or "ZA" (box lines as BaueAnalysebox gives
// them: title, empty line, one line per nutrient). zeilenname is the cursor row's food name (EA).
std::string KastenDruck(const std::string& modus, const std::vector<std::string>& box,
                        const std::string& dateiname, const std::string& zeilenname);

// --- Plan nutrient table ---
// The TAB table of the plan rows up to the last row with an amount: headings by their name,
// food rows with amount and nutrient cells, after every block of rows with amounts its subtotal
// and its shares of the plan, then the totals per day. LF line ends, system decimal mark.
std::string Plannaehrstoffe(const PlanModell& plan, int tage, const std::string& dateiname);

// --- Deficit coverage ---
// The report: for every list of the file, in file order, whose header is exactly the long name
// of a selected nutrient, the foods that would cover that nutrient's shortfall.
std::string Defizitdeckung(const PlanModell& plan, int tage, const Feld<float, 1, 224>& referenz,
                           const std::vector<Deckungsliste>& listen);

// --- Food-group distribution ---
struct Lebensmittelgruppe {
    std::string titel;
    std::vector<std::string> untergruppen;  // Untergruppenzahl lines; the label and prefix source
};
// Always Gruppenzahl groups; groups missing at the end of a short file are empty.
std::vector<Lebensmittelgruppe> LiesGruppen(const std::vector<std::string>& zeilen);
// A code (foods added by the user, "Z...", as "Z000000") belongs to a subgroup when it begins
// with the line's first two characters; a line shorter than two characters takes no food.
bool InUntergruppe(const std::string& code, const std::string& untergruppe);

// The yield of a recipe from the lines of "ausbeute.dat": field 3 of the first line whose first
// field is the code, 1 when there is none or it is not above 0.
float RezeptAusbeute(const std::vector<std::string>& ausbeute, const std::string& code);

// The plan as (code, grams): each row with an amount whose code is in the food table; a recipe
// or dish row is split into its ingredients (ingredient g / (recipe weight x yield) x row amount,
// ingredients in the food table only). A recipe or dish without a recipe block, or whose weight
// is not above 0, counts as the food itself.
std::vector<std::pair<std::string, float>> PlanMengen(const PlanModell& plan, const RecipeFile& rezepte,
                                                      const std::vector<std::string>& ausbeute);

// The distribution table followed by the plan nutrient table; empty when the plan's energy is
// not above 0.
std::string Gruppenverteilung(const PlanModell& plan, int tage, const std::vector<Lebensmittelgruppe>& gruppen,
                              const RecipeFile& rezepte, const std::vector<std::string>& ausbeute,
                              const std::string& dateiname);

// --- Energy adjustment ---
// The plan's energy per day in the display unit.
double PlanEnergie(const PlanModell& plan, int tage);
// An amount scaled from energy e to the target: round(menge x ziel / e), halves to even.
double AngepassteMenge(double menge, double e, double ziel);
// Scales every row whose code is in the food table and that has an amount; a row whose new
// amount is below 1 loses its code; every such row loses its portion text. Does nothing and
// returns false for a target that is not above 0 or a plan whose energy is not above 0.
bool EnergieAnpassen(PlanModell& plan, int tage, double ziel);

}  // namespace kestrum
