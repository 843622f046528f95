#pragma once
// Plan files read for the evaluations over several plans (the analysis of several plans, the
// shopping list, the nutrient ranking): each file goes into a record of its own, with its rows,
// the person of its own person line and its days. The plan window's plan, person data and
// totals are never touched; a plan without a person line counts as one day of the new-plan
// person, never as the person of the plan read before it.
//
// Recipes and dishes ("_", "X", "Y") are split into their ingredients through the one recipe
// locator of "rezepte.dat" (the header whose second field is the code) and the yield of
// "ausbeute.dat" (the line whose first field is the code). A recipe without a block, or whose
// weight is not above 0, is not split: it counts as the food itself.
#include "core/Lesebericht.h"
#include "core/Person.h"
#include "core/Rezeptdatei.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrum {

// One plan row as the file holds it, cut to the widths the evaluations keep.
struct Mehrplanzeile {
    std::string menge;    // amount field as written ("150", "12,5", empty for a heading)
    std::string code;     // the first 7 characters of the code field
    std::string name;     // the first 120 characters of the name field
    std::string portion;  // the first 60 characters of the portion field
};

struct Mehrplan {
    std::string pfad;  // full path of the file
    std::string name;  // its file name as the reports show it (CP1252, see Anzeigename)
    std::vector<Mehrplanzeile> zeilen;  // the rows up to the person line
    person_typ person;                  // the new-plan person with the file's person line over it
    bool mitPerson = false;             // the file had a person line
    Lesebericht bericht;                // what the plan reader could not place
    Lesebericht auswertungsbericht;     // the part of it the window shows (Plandaten)

    int Tage() const { return person.Tage < 1 ? 1 : person.Tage; }
};

// The amount of an amount field in grams: empty, unreadable or negative count as 0.
float Planmenge(const std::string& feld);
// A heading row opens a meal block: a name that is not blank and no amount, or no code (the
// automatic diet writes its headings as "0" TAB TAB name).
bool IstUeberschrift(const Mehrplanzeile& z);
// "_" own recipe, "X" or "Y" dish.
bool IstRezeptOderGerichtCode(const std::string& code);
// The file name of a path.
std::string NurDateiname(const std::string& pfad);
// The file name of a path (in the file system's encoding) as CP1252 text for reports, tables
// and pictures, so that "Müller.epl" is shown as the user named it.
std::string Anzeigename(const std::string& pfad);
// Data text for a TAB table: TAB, CR and LF become blanks.
std::string Tabellentext(const std::string& text);

// Through the one plan reader (LiesPlandatenZeilen, as the plan window reads): the rows are the
// lines before line A; empty lines among them are rows without content. The person starts as
// `vorgabe` (the new-plan person) and takes the person line over it; days below 1 count as 1.
Mehrplan MehrplanAusZeilen(const std::vector<std::string>& zeilen, const std::string& pfad,
                           const person_typ& vorgabe);
// Reads the file by its full path, converting a plan of the old layout first. Throws
// EinAusgabeFehler naming the file when it cannot be read or is no plan file.
Mehrplan LiesMehrplan(const std::string& pfad, const person_typ& vorgabe);

// One ingredient of a recipe block, resolved against the food table.
struct Mehrplanzutat {
    float menge = 0;          // grams in the recipe
    std::string code;         // as written in the recipe file
    std::string name;         // as written in the recipe file
    int lebensmittel = 0;     // index into the food table; 0 when the code is not there
};
struct Mehrplanrezept {
    float gewicht = 0;  // the header weight
    std::vector<Mehrplanzutat> zutaten;
};

// The recipe file and the yield file of one command, looked up once per recipe code.
class Rezeptaufloesung {
public:
    Rezeptaufloesung() = default;  // no recipes: every recipe counts as the food itself
    Rezeptaufloesung(RecipeFile rezepte, const std::vector<std::string>& ausbeute);
    // "rezepte.dat" and "ausbeute.dat" of the program folder; a missing file holds nothing.
    // Throws EinAusgabeFehler when a file exists but cannot be read.
    static Rezeptaufloesung Lade();

    // The recipe of the code when it can be split: a block exists, its weight is above 0, the
    // table holds every ingredient and the lines reach the weight. Otherwise the recipe counts as
    // the dish itself.
    const Mehrplanrezept* Rezept(const std::string& code) const;
    // Field 3 of the yield line whose first field is the code: above 0, else 1.
    float Ausbeute(const std::string& code) const;

private:
    RecipeFile rezepte_;
    std::unordered_map<std::string, float> ausbeute_;
    mutable std::unordered_map<std::string, std::unique_ptr<Mehrplanrezept>> gefunden_;
};

// Amounts per food code in the order the codes first came; the same code adds up.
class Mengenliste {
public:
    void Addiere(const std::string& code, float menge);
    size_t size() const { return eintraege_.size(); }
    bool empty() const { return eintraege_.empty(); }
    const std::vector<std::pair<std::string, float>>& Eintraege() const { return eintraege_; }

private:
    std::vector<std::pair<std::string, float>> eintraege_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace kestrum
