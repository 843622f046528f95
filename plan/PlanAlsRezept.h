#pragma once
// The plan and the recipes: the plan stored as an own recipe (a block appended to "rezepte.dat"
// and a "_" food with the plan's values per 100 g added to the food table), the composition of
// the cursor row's recipe, and the food-frequency questionnaire "foodfreq.dat" (a plan file whose
// food rows have the amount 0) with its working copy "noname.epl".
// Plain functions; the plan-window commands ("PlanAlsRezept", "Rezeptzusammensetzung",
// "FoodFrequencyEingeben", "FoodFrequencyAendern", "FoodFrequencyDrucken") are in the .cpp.
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "plan/PlanModell.h"
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* FoodFrequencyDateiname = "foodfreq.dat";
inline constexpr const char* FoodFrequencyKopie = "noname.epl";
inline constexpr size_t MaxRezeptname = 60;
inline constexpr float MaxRezeptgewicht = 99999;

// What a plan (after its empty rows were removed) gives as a recipe.
struct PlanRezept {
    bool abgelehnt = false;            // a recipe or dish row, or more than 99999 g in all
    std::vector<RezeptZutat> zutaten;  // the rows whose code is in the food table
    double gewicht = 0;                // T: the sum of those rows' amounts
    Feld<float, 1, MaxNaehrstoffe> wert{};  // per 100 g; missing values are summed unchanged
    std::vector<std::string> ausgelassen;   // rows whose code the table lacks, as "name (code)"
};
PlanRezept PlanAlsRezept(const PlanModell& plan);

// The name as it goes into the header line: TAB, CR and LF become blanks, at most 60 characters.
std::string Rezeptname(const std::string& eingabe);
// True when an own recipe ("_" code) of the food table has exactly this name.
bool EigenesRezeptVorhanden(const std::string& name);

// Stores the recipe under the name: the code is made first (an empty result stores nothing and
// returns ""), then the block is appended to "rezepte.dat" (through "rezepte.bak"), the food is
// added, the table sorted and saved. Returns the new code. Throws EinAusgabeFehler when either
// file cannot be written: the recipe file then holds what it held before and the table in
// memory and on disk has no new food. BereichsFehler for a full table.
std::string SpeichereRezept(const PlanRezept& rezept, const std::string& name);

// The lines of the composition list of recipe or dish `code` (food index i of the table): the
// heading (language text 109), the food's name, an empty line, then "amount g name" for every
// ingredient in the food table.
std::vector<std::string> Rezeptzusammensetzung(const RecipeFile& datei, int i);

// The printed questionnaire from the lines of "foodfreq.dat" (without the final brace).
std::string Fragebogen(const std::vector<std::string>& zeilen);

// Food frequency "enter": "noname.epl" in the program folder becomes a copy of "foodfreq.dat"
// (an empty file when there is no template). Returns its path. Throws EinAusgabeFehler.
std::string FoodFrequencyArbeitskopie();

}  // namespace kestrum
