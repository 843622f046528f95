#pragma once
// What the child window computes without a screen: the measurement rows and their dates as the
// user types them, each row's indices through the engine (by value, with the reference the
// window chose), the result panel of the current row, the decimal spin edit's value rules, the
// row commands (insert, copy-down, sort) and the printout. Dates are read and written in the
// system's short date format (SystemDatumsformat, SystemDatumstrenner), numbers with the
// helpers of core/Hilfen.h. No Qt here.
#include "core/Anthro.h"
#include "platform/Datum.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrum {

// Days per month: 365.25 / 12, a hair above so that whole months do not fall short.
inline constexpr double KindTageProMonat = 30.4375000001;

// One measurement row as the grid and the file hold it: cell texts (CP1252).
struct Messzeile {
    std::string datum, gewicht, groesse;  // kg and cm as typed or normalised
    bool oedem = false;                   // bilateral oedema at this visit
    bool operator==(const Messzeile&) const = default;
    bool Leer() const { return datum.empty() && gewicht.empty() && groesse.empty() && !oedem; }
    // Weight or height given: the row is a measurement.
    bool HatMesswert() const { return !gewicht.empty() || !groesse.empty(); }
};

// One child: the window's own record (never the plan's person data).
struct Kind {
    std::string familienname;  // as split from the name line: with its trailing blank
    std::string vorname;
    bool junge = false;
    std::string geburtsdatum;  // text in the system's short date format
    std::string notizen;       // one line; the memo's lines joined with a blank
    std::vector<Messzeile> zeilen;
    bool operator==(const Kind&) const = default;
};

// The child of a new subject: a girl born four years ago (the same day, 28 February for a
// 29 February), measured today, 16 kg, 102 cm.
Kind KindVorgaben(const Kalenderdatum& heute);

// ---- Dates -----------------------------------------------------------------------------------

// A date text in the system's order and separator; nothing when it is no valid date or lies
// beyond next year.
// aktuellesJahr decides two-digit years (0: this year).
std::optional<Kalenderdatum> KindDatum(const std::string& text, int aktuellesJahr = 0);
// The date in the system's order and separator, with a four-digit year.
std::string KindDatumText(const Kalenderdatum& d);
// The repair of a typed date of exactly 9 characters that is no date: "0" in front, the 4th and
// then the 6th character removed, the separator put before the 3rd and the 6th character
// ("11.22.005" -> "01.12.2005"). Any other text comes back unchanged.
std::string RepariertesDatum(const std::string& text);
// The completion of a typed date on a click: a text of digits only gets a leading "0" when it
// has 5 of them, and the separator before its 3rd and 6th character ("011205" -> "01.12.05",
// "1122005" -> "11.22.005"); eight digits with the year first get it before their 5th and 7th
// ("20250531" -> "2025-05-31"). Texts with a separator, other characters or fewer than 5 digits
// stay as they are.
std::string VervollstaendigtesDatum(const std::string& text);
// A key typed into a date cell: every printable character that is no digit becomes the system
// date separator; digits and control characters stay.
char DatumsTaste(char taste);

// ---- Numbers ---------------------------------------------------------------------------------

// The largest value a measurement can hold: 2,000,000 kg or cm, in thousandths.
inline constexpr double MaxTausendstel = 2.0e9;
// Grams or thousandths of a centimetre of a cell: round(value x 1000), halves to even; 0 for an
// empty cell. An invalid text or a value beyond MaxTausendstel gives a negative value (not
// measured).
int32_t Tausendstel(const std::string& zelle);
// A cell that holds something that cannot be a measurement: no number, below 0 or beyond
// MaxTausendstel. The window shades it as it shades a date that is no date.
bool MesswertUngueltig(const std::string& zelle);
// A measurement as the grid shows it after a computation: the value to the thousandth, without
// blanks and trailing zeros ("16.000" -> "16", "16.25" stays, "3.4567" -> "3.457"), in the
// system decimal separator. Empty texts and those of MesswertUngueltig stay as typed.
std::string MesswertText(const std::string& zelle);

// ---- One row ---------------------------------------------------------------------------------

struct Zeilenergebnis {
    bool datumGegeben = false;  // the date cell is not empty
    bool datumGueltig = false;  // and holds a date
    std::string datum;          // the date text, repaired when the repair made it a date
    double alterTage = -1;      // measurement date - birth date; -1 when not known
    anthro_typ daten;           // the engine's record of the row
    referenzkurven_typ kurven;
    // The grid's result cells: z-scores with 3 decimals ("NA" for an index not computed),
    // the BMI with one decimal (empty without weight or height). All empty for a row without
    // a date.
    std::string waz, haz, whz, bmi, bmiz;
};

// Computes one row for a child of the given sex and birth date with the reference 'N' or 'W'.
// A row without a date gives empty results; a date that is no date (after the repair) counts as
// an age not given. Weight and height come from the cells as typed (to the gram and the
// hundredth of a millimetre), never from a rounded display.
Zeilenergebnis BerechneKindzeile(const Messzeile& zeile, const std::optional<Kalenderdatum>& geburt, bool junge,
                                 char referenz, int aktuellesJahr = 0);

// ---- The result panel of the current row -----------------------------------------------------

enum class ZKlasse { Gruen, Orange, Rot, NA };
// |z| below 1 green, below 2 orange, below 98 red, from 98 on not computed.
ZKlasse KlasseVon(float z);

struct Indexergebnis {
    ZKlasse klasse = ZKlasse::NA;
    std::string z;          // ZahlToStr(z, 4, 2) without blanks, or "NA"
    std::string perzentil;  // ZahlToStr(percentile, 3, 0) without blanks; empty for NA
    std::string median;     // " " + the rounded per cent of median; empty for NA
    bool warnung = false;   // z below -2
    std::optional<int> raute;  // x of the diamond on the 150-pixel bar, round(1.5 x percentile)
};
struct Ergebnisanzeige {
    Indexergebnis wa, ha, wh;
    std::string monate;  // ZahlToStr(age / 30.4375000001, 5, 2), empty without an age
    char lage = ' ';     // 'l' lying or 'h' standing: the WHO computation's, else by age (731 days)
};
Ergebnisanzeige Ergebnisse(const Zeilenergebnis& z);

// The corners of the diamond of the percentile bar at x: (x,1), (x+5,8), (x,15), (x-5,8).
struct Punkt {
    int x = 0, y = 0;
    bool operator==(const Punkt&) const = default;
};
std::vector<Punkt> Raute(int x);

// ---- The decimal spin edit -------------------------------------------------------------------

// The value of the edit's text: a positive number rounded to hundredths, else the minimum.
float SpinWert(const std::string& text, float minWert);
// The text of a value: one decimal, no leading blanks.
std::string SpinText(float wert);
// One step: 0.5 when the value is above 40, else 0.1.
float SpinSchritt(float wert, bool hoch);
// Whether the window writes a stepped value into the cell at once: the step was at most `grenze`
// (0.1 for the weight, 0.5 for the height).
bool SpinSchrittSchreiben(float vorwert, float wert, float grenze);
// The value written then: round(v x 10) / 10 as the grid shows numbers.
std::string SpinZellwert(float wert);

// ---- Row commands ----------------------------------------------------------------------------

// Insert before row index `vor` (0-based): the rows from there move one down, nothing is lost;
// the new row takes the date of the row above it.
void ZeileEinfuegen(std::vector<Messzeile>& zeilen, size_t vor);
// A click into column 0, 1 or 2 of row index r: an empty cell takes the text of the cell above
// when the row above holds a date (not in the first row). True when it copied.
bool VonObenUebernehmen(std::vector<Messzeile>& zeilen, size_t r, int spalte);

// The order of the rows by date for the grid: dated rows by date (rows of equal dates in their
// order), then the rows whose date is missing or no date, then empty rows. Nothing is dropped.
std::vector<size_t> DatumsOrdnung(const std::vector<Messzeile>& zeilen, int aktuellesJahr = 0);
// The rows the charts and the printout show: the dated rows by date, of rows with the same date
// the one further down the grid.
std::vector<Messzeile> ZeilenNachDatum(const std::vector<Messzeile>& zeilen, int aktuellesJahr = 0);

// ---- Printout --------------------------------------------------------------------------------

struct Ausdrucktexte {
    std::string titel, vorname, familienname, geburtsdatum, geschlecht, messungen, referenz;
    std::vector<std::string> spalten;  // headings of date, kg, cm, oedema, WAZ, HAZ, WHZ
};
// The RTF document of a child (without its final brace, which ZeigeRtf adds): the rows of
// ZeilenNachDatum with their computed z-scores.
std::string KindAusdruck(const Kind& k, char referenz, const Ausdrucktexte& t, int aktuellesJahr = 0);

}  // namespace kestrum
