#pragma once
// What the meal editor computes without a screen: the energy cell of a component, the nutrient
// statistics of a meal type, and a meal as rows of the row clipboard "zwischen.dat" (the plan
// window's copy and paste format) and back.
#include "diets/Diaetdatei.h"

#include <string>
#include <vector>

namespace kestrum {

// The energy of a component in the display unit as a whole number (halves to the even one);
// empty when the code is not in the food table or the amount is empty or unreadable.
std::string Energiezelle(const std::string& code, const std::string& menge);

// The amount a component adds to sums: the amount in g when it reads as a number above 0,
// otherwise 0 (an unreadable amount adds nothing).
float Summenmenge(const std::string& menge);

// One row of the statistics: nutrient k of the open meal and of the meals of the type.
struct Statistikzeile {
    int naehrstoff = 0;
    float offen = 0;         // the open meal as the grid shows it
    bool mitTyp = false;     // false: the type has no meal with a block (cells stay empty)
    float mittel = 0;        // over the meals listed for the type, as the diet file holds them
    float minimum = 0;
    float maximum = 0;
};
// For each nutrient of the selection (its order). Components count when their code is in the
// food table and their amount is above 0. With energy first in the selection, that row is in
// the display unit (divided by the energy factor); every other row is in the table's unit.
std::vector<Statistikzeile> Mahlzeitenstatistik(const Diaetdatei& datei, const std::string& typ,
                                                const std::vector<Diaetkomponente>& offen,
                                                const std::vector<int>& auswahl);

// A meal as row clipboard text for a plan grid of `spalten` columns: the row count, a heading
// row with the meal's name, one row per component (code, name, amount, portion), then the hint
// lines, which only the meal editor reads back.
std::string Zwischenablagetext(const Diaetmahlzeit& m, int spalten);

struct Zwischenablageinhalt {
    std::string name;                          // the last heading that is not empty
    std::vector<Diaetkomponente> komponenten;  // the rows with a code
    std::vector<std::string> hinweise;         // lines after the counted rows
};
// Reads row clipboard lines. The first line must be a whole number n >= 0. The column count
// of the rows is not stored: the counts in `spalten` are tried in turn (the one the window wrote
// the file with, the plan grid's), then the count that n rows fill exactly (rows the plan window
// copied under another selection). The first under which every row ends with its empty line and
// holds a code and an amount that can be such is taken; none gives no rows.
Zwischenablageinhalt LiesZwischenablage(const std::vector<std::string>& zeilen, const std::vector<int>& spalten);

// A name for a new meal from a heading: blanks at both ends and the marks "#" and "*" at its
// start removed; "Clipboard" when nothing is left.
std::string NameAusUeberschrift(const std::string& ueberschrift);

}  // namespace kestrum
