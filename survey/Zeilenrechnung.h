#pragma once
// What the survey computes per row: the normalised inputs, the age from the dates, the indices
// through the engine (by value, with the survey's reference), the z-score cells; the range check
// against the variable table; the result box of the current row; the weight, height and oedema
// corrections of data entry. Dates are read in the system's short date format (the globals
// SystemDatumsformat and SystemDatumstrenner), numbers with the helpers of core/Hilfen.h.
#include "core/Anthro.h"
#include "platform/Datum.h"
#include "survey/Survey.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

// Days per month: 365.25 / 12, a hair above so that whole months do not fall short.
inline constexpr double TageProMonat = 30.4375000001;

// A date text in the system's short date format; nothing when it is no valid date or lies
// beyond next year.
std::optional<Kalenderdatum> SystemDatum(const std::string& text, int aktuellesJahr);

// The completion of a typed date: 5 characters get a leading "0"; a text without the system
// separator gets it before its 3rd and its 6th character ("10199" -> "01.01.99"), eight digits
// with the year first before their 5th and 7th ("20250531" -> "2025-05-31"). Only a text of
// digits, separators and blanks is completed, and a completed text completes to itself.
std::string DatumVervollstaendigt(const std::string& text);
// What a text typed into column c becomes when its cell is left: SURVDATE completed, BIRTHDAT
// completed when longer than 4 characters; any other column as typed. Only typing completes a
// date: a file, an import or a paste keeps its date texts as they are.
std::string GetipptesDatum(int c, const std::string& text);

// Computes row r (SEX "1"/"M" -> "m", "2"/"0"/"F" -> "f", EDEMA "N" -> "n", "Y" -> "y", MONTHS
// from the dates, then the indices by `referenz`; WAZ, HAZ, WHZ written, empty when |z| >= 20).
// The date texts are read as they stand, never changed. A child with oedema by the coding gets no
// weight-for-age and no weight-for-height. Returns the engine's record.
// aktuellesJahr decides two-digit years (0: this year).
anthro_typ BerechneZeile(SurveyTabelle& t, int r, char referenz, Oedemcodierung c, int aktuellesJahr = 0);
// Every row from 1 to the last, with the survey's reference and oedema coding.
void BerechneAlleZeilen(Survey& s);

// Range check of row r against the variable table: the columns of the cells that are not
// plausible (ascending). SEX is not plausible when WEIGHT or HEIGHT is given and SEX is neither
// "f" nor "m"; EDEMA is not plausible when it holds a code the oedema coding does not define.
std::vector<int> UnplausibleZellen(const SurveyTabelle& t, const Variablentabelle& v, int r, Oedemcodierung oedem,
                                   int aktuellesJahr = 0);

// Plausibility of every row, kept for the grid's colours.
class Plausibilitaet {
public:
    void PruefeAlle(const Survey& s);
    void PruefeZeile(const Survey& s, int r);
    bool Unplausibel(int c, int r) const;
    // The columns of row r that are not plausible (ascending).
    const std::vector<int>& Spalten(int r) const;
    // Rows moved in the table: the caller checks again (all rows are cheap).
    void Leeren() { zeilen_.clear(); }

private:
    std::vector<std::vector<int>> zeilen_;
};

// ---- Result box of the current row -----------------------------------------------------------

struct Indexanzeige {
    std::string z;          // ZahlToStr(z, 4, 2) or "NA"
    std::string median;     // rounded per cent of median and a blank, or "NA"
    std::string perzentil;  // ZahlToStr(percentile, 3, 1), or "NA"
    bool imBereich = true;  // z within the variable table's range (or not computed)
    bool berechnet = false;
    int markerX = 0;        // Round(1.5 x percentile) on the 150-pixel scale
};
struct Ergebnisbox {
    Indexanzeige wa, ha, wh;
};
// An empty bound of the variable table is no bound.
Ergebnisbox BerechneErgebnisbox(const anthro_typ& a, const Variablentabelle& v);

// ---- Corrections of data entry ---------------------------------------------------------------

// WEIGHT after Enter left it: above 33 divided by 10 (a missing decimal point), not above 0 ->
// empty; minus the clothes weight (grams) when that is above 0. One decimal.
std::string GewichtKorrigiert(const std::string& gewicht, const std::string& kleidungGramm);
// HEIGHT after Enter left it: when above 0, above 220 divided by 10; one decimal. Other texts stay.
std::string GroesseKorrigiert(const std::string& groesse);
// The oedema factor of EDEMA ("y" 0.964, grade 1 0.9732, 2 0.9569, 3 0.9162); 1 when none.
double OedemFaktor(const std::string& oedem);
// The weight corrected for oedema, when the correction is on and it changes the weight.
std::optional<std::string> OedemKorrigiert(const std::string& gewicht, const std::string& oedem, bool korrekturAn);

}  // namespace kestrum
