#pragma once
// The plan's analyses: totals per day, the block subtotal, the values per 100 g of one food,
// the reference intake of the plan's person, and the content of the analysis box in the five
// display modes as plain lines. No Qt Widgets here.
//
// How the plan window uses it (activation handler, display step):
//   Analysebox box = BaueAnalysebox(Anzeigemodus, plan, StringGrid1->Row());
//   if (box.sichtbar && MussNeuAufbauen(box, gezeigteBox, AngezeigteEnergie)) {
//       fill ListBox1 with box.zeilen; redraw the open charts;
//   }
// MussNeuAufbauen keeps the box and the charts when nothing they show changed, rebuilds when
// any line or value differs (the plan totals too, which the charts draw, whatever the mode) or
// AngezeigteEnergie is -1 (mode button, group, days, columns), and then
// stores the box as shown and its energy in AngezeigteEnergie.
#include "core/Feld.h"
#include "core/Person.h"
#include "plan/PlanModell.h"
#include <string>
#include <vector>

namespace kestrum {

// Indexed by nutrient number 1..224 (225 takes the "none" print nutrient harmlessly).
using Naehrstoffvektor = Feld<float, 0, 225>;

// The vector the analyses leave their result in, read by the reports and charts.
extern Naehrstoffvektor Naehrstoffsumme;

// Pure forms: the plan totals per day (days below 1 count as 1) and the totals of the block of
// row `zeile` (not divided). Both hold the selected nutrients, 3, 4, 5, 9 and the two print
// nutrients of the settings; all other entries are 0.
Naehrstoffvektor Plansumme(const PlanModell& plan, int tage);
Naehrstoffvektor Blocksumme(const PlanModell& plan, int zeile);

// Block bounds of row `zeile`: s the heading row above it (the first row upward with an empty
// amount, or row 1), e the last row before the next empty amount (at most 399).
struct Blockgrenzen {
    int anfang = 1;
    int ende = 1;
};
Blockgrenzen BestimmeBlock(const PlanModell& plan, int zeile);
// The title of a block subtotal: language text 40, then the block's heading (row s), with the
// heading above it (row s - 1) in front when that row is a heading too.
std::string Blocktitel(const PlanModell& plan, int zeile);

// Into Naehrstoffsumme: totals per day with the days of Personendaten.
void Gesamtanalyseberechnung(const PlanModell& plan);
// Into Naehrstoffsumme: the totals of the block of AktuelleZeile.
void Zwischenanalyse(const PlanModell& plan);

// The reference intake of a person for its group (Empfehlungsgruppe of the person in
// EmpfehlungsTabelle). Mode 'B' derives energy, protein, fat and carbohydrate from the energy
// requirement at the reference weight; any other mode takes the group's values. Value 1 is in
// the display unit (divided by energieFaktor). A group outside the table is a range error.
Feld<float, 1, 224> BerechneReferenzwerte(const person_typ& person, char modus);
// The reference weight (kg) of mode 'B': reference BMI x height^2.
float Referenzgewicht(const person_typ& person);
// Mode 'B' from an energy requirement e (kJ): value 1 = e / energieFaktor, protein 12 % of e (at
// most 80 g, the energy above going to carbohydrate), fat 30 %, carbohydrate 58 %.
void ReferenzAusEnergiebedarf(double e, Feld<float, 1, 224>& w);
// Fills AktuelleEmpfehlung for Personendaten.
void Referenzwerte(char modus);

// The analysis box of one display mode.
struct Analysebox {
    bool sichtbar = true;             // false in mode "NA"
    std::vector<std::string> zeilen;  // line 1 the title, line 2 empty, then one per nutrient
    Naehrstoffvektor werte{};         // the values shown (totals, per cent, per 100 g, block)
    Naehrstoffvektor plansumme{};     // the plan totals per day, which the charts show
    float energie = 0;                // E = [3] x 17 + [4] x 37 + [5] x 17 + [9] x 29
};
// Mode "GA", "G%", "EA", "ZA" or "NA"; `zeile` is the cursor row (EA, ZA). Uses the person in
// Personendaten, the reference mode of the settings and the plan's selection. Leaves the plan
// totals per day in Naehrstoffsumme in every mode, so that an open chart redrawn afterwards
// shows totals, not per cent or per-100 g values.
Analysebox BaueAnalysebox(const std::string& modus, const PlanModell& plan, int zeile);
// The lines of a box from its values (the layouts of the modes; each line at most 40).
std::vector<std::string> Boxzeilen(const std::string& modus, const std::string& titel,
                                   const Naehrstoffvektor& werte, const std::vector<int>& auswahl);
// Shown energy of a vector of totals.
float GezeigteEnergie(const Naehrstoffvektor& werte);

// True when the box must be refilled; then `gezeigt` becomes `neu` and angezeigteEnergie its E.
bool MussNeuAufbauen(const Analysebox& neu, Analysebox& gezeigt, float& angezeigteEnergie);

}  // namespace kestrum
