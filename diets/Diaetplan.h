#pragma once
// A one-day plan composed from a diet file: one chosen meal per meal type becomes the plan
// rows of "diet.epl" (a heading per meal, then its foods), the RTF listing of the meals with
// their hints and, on request, the nutrient analysis of that day. No Qt Widgets here.
//
// How the diet composition uses it:
//   Diaetangebot a = Angebot(datei);                       // the lists of the dialog
//   Diaetplan p = StelleZusammen(datei, wahl, mitBeschreibung);
//   SchreibeDateiSicher(Programmordner + "diet.epl", Plantext(p, NeuePlanperson(), NeuesPlankind()));
//   Dokument = p.rtf; if (mitAnalyse) DiaetAnalyse(p.summe, NeuePlanperson());
//   ZeigeRtf(); UebergibPlan(...)                           // DiaetUebergabe.h
#include "core/Person.h"
#include "diets/Diaetdatei.h"
#include "plan/Analyse.h"
#include "plan/Plandatei.h"

#include <string>
#include <vector>

namespace kestrum {

// The dialog offers the first six meal types of a file.
inline constexpr size_t AngeboteneTypen = 6;
inline constexpr const char* Diaetplandateiname = "diet.epl";

// The meal types offered and their meal lists, each list ending with an empty entry (choosing
// it leaves the type out).
struct Diaetangebot {
    std::vector<std::string> typen;
    std::vector<std::vector<std::string>> mahlzeiten;
};
Diaetangebot Angebot(const Diaetdatei& datei);

struct Diaetwahl {
    std::string typ;
    std::string mahlzeit;  // empty: the type is left out
};

struct Diaetplan {
    std::vector<std::string> planzeilen;  // the plan rows as "diet.epl" holds them
    std::string rtf;                      // the listing, without its closing brace
    Naehrstoffvektor summe{};             // every nutrient of the foods with an amount above 0
    std::vector<std::string> unbekannteCodes;  // components left out: code not in the food table
    std::vector<std::string> unbekannt;        // the same as "name (code)", for the message naming them
};

// The RTF head of the listing with the diet's title.
std::string DiaetRtfKopf(const std::string& titel);

// Each chosen meal in turn: a heading (type, with mitBeschreibung ": " and the meal) in plan and
// listing, then its components. A component whose code is in the food table becomes a plan row
// with the table's code and name; every component is listed with the diet file's name. The
// hint follows in the listing up to its first empty line. A meal that is not in the file adds
// nothing.
Diaetplan StelleZusammen(const Diaetdatei& datei, const std::vector<Diaetwahl>& wahl, bool mitBeschreibung);

// The person and the child data a new plan starts with (what New gives the plan window), as
// values: the shared person data stay as they are.
person_typ NeuePlanperson();
AnthroFelder NeuesPlankind();

// The whole "diet.epl": the plan rows, then the person lines.
std::string Plantext(const Diaetplan& plan, const person_typ& person, const AnthroFelder& kind);

// Appends the analysis section of the day to `Dokument`: the totals of `summe` against the
// reference intake of `person`. The plan window's totals, person data and reference values are
// put back afterwards.
void DiaetAnalyse(const Naehrstoffvektor& summe, const person_typ& person);

}  // namespace kestrum
