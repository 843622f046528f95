#pragma once
// The start-up: everything from the start of the process until the plan window exists. It fills
// the shared data in a fixed order (description file, locale, settings, food table with picture
// marks, recommendations, recipe conversion, growth table, energy unit, activities, new-plan
// defaults, command line). The intro window and the plan window come after it (app/main.cpp).
#include "core/Fehler.h"
#include <string>
#include <vector>

namespace kestrum {

// Second command-line argument; only the survey window reads it.
extern std::string Startmodus;
// The file name of the survey being worked on; the new-plan defaults empty it.
extern std::string SurveyDatei;
// Energy of the values the plan window's analysis box showed last; -1 forces a rebuild.
// Global because the new-plan defaults set it before the plan window exists.
extern float AngezeigteEnergie;
// State of other modules that the new-plan defaults also reset (the nutrient selection's current
// list, ...): such a module registers its reset from a static object; StandardPerson runs them.
struct StandardPersonRegistrierung {
    explicit StandardPersonRegistrierung(void (*f)());
};

// The start cannot go on (no description file, no recommendation file): main shows the text
// and ends the program.
struct StartAbbruch : Fehler {
    using Fehler::Fehler;
};

// Order and separator of the system's short date, found from the text of 3 August 1994.
struct Datumsform {
    std::string format;  // "dmy", "mdy", "ymd" or empty when no known form matches
    std::string trenner; // ".", "-", "/" (the last of them found in the text) or empty
};
// Exact comparison with the 17 known forms, separator by the "last found wins" rule.
Datumsform ErkenneDatumsform(const std::string& kurzdatum);
// What the program uses: the known forms first; otherwise the order read from the positions of
// day (3), month (8) and year (94 or 1994) in the text; otherwise "dmy". An empty separator
// becomes ".". Files record this order, so it is never left empty.
Datumsform BestimmeDatumsform(const std::string& kurzdatum);

// Unit text of nutrient 1 for an energy factor: "kcal" above 2, else "kJ  " (four characters).
std::string EnergieEinheitText(float energieFaktor);

// One activity text "[ 5] name": rate from between the brackets, the name is the whole text.
// Returns false when the number between the brackets cannot be read. A text without "[" gives
// an empty name and rate 0.
bool LiesAktivitaetText(const std::string& text, std::string& name, int& rate);

// The nine activity rows of the person from language texts 573 to 581.
void InitAktivitaeten();
// The new-plan defaults.
void StandardPerson();
// Of those, the child's record alone (a plan whose child data cannot be read gets it).
void StandardKind();

// Positional command-line arguments (the toolkit's own options already removed); a relative
// first argument is made absolute against the folder the program was started from.
void SetzeArgumente(const std::vector<std::string>& argumente, const std::string& startordner);

// The start-up steps after the description file was read. Throws StartAbbruch when the program
// must end (the recommendation file cannot be loaded).
// startordner: the folder the program was started from (for a relative plan path).
void Programmstart(const std::vector<std::string>& argumente, const std::string& startordner);

// The description file step alone (the program does not start without it). Throws StartAbbruch.
void StarteSprachdatei();

}  // namespace kestrum
