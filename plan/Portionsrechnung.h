#pragma once
// What the portion window computes, apart from the window: the amount rows of a food and the
// amount (with its portion text) that each way of choosing gives.
#include "core/Lebensmittel.h"
#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

// The food whose portions are being chosen: the opener copies the record here before it opens
// the portion window; the picture choice changes its standard portion (here only).
extern lebensmittel_typ LebensmittelPuffer;

// One row of the amount grid below its heading row; rows without a weight are empty.
struct Portionszeile {
    std::string name;     // column 0
    std::string gewicht;  // column 1 as shown; empty = a row without weight
    long long gramm = 0;  // the weight in whole grams as shown; -1 when it is no number
    bool hatGewicht() const { return !gewicht.empty(); }
};

// Rows 1.. of the grid: the standard portion (row 1, empty when there is none), the named
// portions from row 2, and after an empty row the further amount.
std::vector<Portionszeile> Portionszeilen(const lebensmittel_typ& lm);

enum class Zeitraum { Tag, Woche, Monat };

struct Portionsergebnis {
    enum Art {
        Gewaehlt,  // close with menge/text
        Schliessen,  // close, nothing chosen
        Bleiben,     // nothing happens, the window stays open
        Abgelehnt,   // the amount cannot be used: say so, the window stays open
    } art = Bleiben;
    uint16_t menge = 0;
    std::string text;
};

inline constexpr int MaxMenge = 65535;

// A portion text names its amount: it stays while the amount stays and goes when it changes.
// A grid that edits the amount in place notes the row's amount and portion when an editor opens
// on the amount cell; typing back the noted amount within that edit brings the portion back.
struct PortionZurMenge {
    int zeile = 0;
    std::string menge, portion;
    void Merke(int r, const std::string& m, const std::string& p) {
        zeile = r;
        menge = m;
        portion = p;
    }
    // The portion text of row r once its amount reads `neu`.
    std::string Portion(int r, const std::string& neu) const { return r == zeile && neu == menge ? portion : std::string(); }
};

// OK or a double click on row `zeile` (nullptr: a row without weight), with the other-amount
// field's text.
Portionsergebnis WaehleOk(const Portionszeile* zeile, const std::string& andereMenge);
// Factor button 1..9 with the chosen period.
Portionsergebnis WaehleFaktor(const Portionszeile* zeile, int faktor, Zeitraum zeitraum,
                              const std::string& andereMenge);
// A character typed into the grid on a row (not Enter, which chooses as OK does).
Portionsergebnis WaehleTaste(const Portionszeile* zeile, char taste);

// Whole grams divided by the days of the period, to the nearest gram, halves to even.
int TeileGerundet(long long menge, int teiler);

// The portion pictures: 5 groups of 6, numbered 1..30, each with its weight in grams.
inline constexpr int Portionsbildgruppen = 5;
inline constexpr int BilderProGruppe = 6;
int PortionsbildGewicht(int nummer);  // 1..30
int PortionsbildNummer(int gruppe, int bild);  // gruppe 1..5, bild 1..6

}  // namespace kestrum
