#pragma once
// Linked plans of a client: each plan file is read into a record of its own (its rows, the person
// of its person line, the sums per day), so that viewing a client never changes the plan window's
// plan, person data or totals. The plans grid shows one evaluated plan per row: date, path, text,
// weight, height, age, sex, energy requirement, basal rate, body fat, days, then the selected
// nutrients per day.
#include "clients/Klientendatei.h"
#include "core/Energie.h"
#include "core/Lesebericht.h"
#include "core/Person.h"
#include "plan/Analyse.h"

#include <string>
#include <vector>

namespace kestrum {

inline constexpr int PlanFesteSpaltenKlient = 11;  // columns 0..10 before the nutrients
inline constexpr const char* DateiNichtGefunden = "File not found";

struct Planposten {
    std::string menge;    // the amount field as written
    std::string code;
    std::string name;
    std::string portion;
    float gramm = 0;      // 0 for a heading or an unreadable amount
    int lebensmittel = 0; // index into the food table, 0 when the code is not there
};

struct Planauswertung {
    bool gelesen = false;
    std::string pfad;               // as the file was opened
    person_typ person;              // from the person line; days at least 1
    std::vector<Planposten> posten; // the plan rows in order
    std::vector<std::string> fehlend;  // names of rows with an amount whose code is unknown
    Naehrstoffvektor summe{};       // the plan's sums divided by its days; energy in kJ
    bool mitEnergie = false;        // the requirement could be computed (weight above 0)
    Energieergebnis energie;
    Lesebericht bericht;            // what the plan reader could not place
    Lesebericht auswertungsbericht; // the part of it the window shows (Plandaten)
};

// The path a linked plan is opened under: a bare or relative name lies in the program folder.
std::string Planpfad(const std::string& gespeichert);
// The file name of a stored path (after the last "\" or "/").
std::string Plandateiname(const std::string& pfad);

// Reads the plan through the one plan reader (LiesPlandaten, as the plan window does): every row
// before line A, the person of a new plan with line A over it. Sums value / 100 x amount of every
// nutrient for rows with a readable amount above 0 and a known code, divides by the days. A file
// that cannot be read gives gelesen = false.
Planauswertung WertePlanAus(const std::string& gespeichert);

// The headings of the plans grid: language texts 373..383 (columns 7 and 8 with the energy
// unit), then the short names of the selected nutrients.
std::vector<std::string> PlanSpaltenkoepfe(const std::vector<int>& auswahl);
// Cells 3.. of a plans-grid row: weight, height, age, sex (the client window's "female" or
// "male", language texts 358 and 359), requirement, basal rate, body fat,
// days, then each selected nutrient per day (energy in the display unit). An unread plan gives
// "File not found" in the first cell and empty ones after it.
std::vector<std::string> PlanZellen(const Planauswertung& a, const std::vector<int>& auswahl);

}  // namespace kestrum
