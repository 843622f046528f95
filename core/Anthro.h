#pragma once
// The anthropometric index engine: z-scores, percentiles and per cent of median of one child
// against the NCHS reference (built-in polynomials, core/Nchs.h) or the WHO 2005 reference
// (LMS table loaded from "anthro_who2005.dat"). Callers fill AnthroDaten, call
// AnthroIndizes and read the outputs before the next call.
#include "core/Feld.h"
#include "core/Lesebericht.h"
#include <cstdint>
#include <string>

namespace kestrum {

struct anthro_typ {
    // Dates are kept here for the callers; the engine does not read them.
    uint16_t gebTag = 0, gebMonat = 0, gebJahr = 0;
    uint16_t messTag = 0, messMonat = 0, messJahr = 0;
    char geschlecht = ' ';   // 'm', 'w' ('f' becomes 'w'); anything else computes nothing
    int32_t gewicht = 0;     // g; 0 or less = not measured
    int32_t laenge = 0;      // cm x 1000; 0 or less = not measured
    char lage = ' ';         // output of the WHO computation: 'l' lying, 'h' standing
    char oedem = ' ';        // 'y' = bilateral oedema
    double alterTage = -1;   // fractional days; negative = not given
    double perzentilWA = 0, perzentilHA = 0, perzentilWH = 0, perzentilBMI = 0;
    double medianWA = 0, medianHA = 0, medianWH = 0, medianBMI = 0;
    float zWA = 99, zHA = 99, zWH = 99, zBMI = 99;  // 99 = not computed
    float bmi = 0;
};

inline constexpr float NichtBerechnet = 99.0f;

extern anthro_typ AnthroDaten;

// Group Referenzkurven: P3, P50, P97 at the age or length of the last call; 0 = not reached.
extern float P3WA, P50WA, P97WA;
extern float P3HA, P50HA, P97HA;
extern float P3WH, P50WH, P97WH;

struct who_typ {
    double l = 0, m = 0, s = 0;
};

inline constexpr int WhoZeilen = 13546;
inline constexpr size_t WhoSatzgroesse = 24;
inline constexpr const char* WhoDateiname = "anthro_who2005.dat";

// First rows of the blocks of WhoTabelle.
namespace who {
inline constexpr int WaJungen = 1, WaMaedchen = 1858;
inline constexpr int HaJungen = 3715, HaMaedchen = 5572;
inline constexpr int WflJungen = 7429, WflMaedchen = 8080;   // 45.0 .. 110.0 cm
inline constexpr int WfhJungen = 8731, WfhMaedchen = 9282;   // 65.0 .. 120.0 cm
inline constexpr int BmiJungen = 9833, BmiMaedchen = 11690;
inline constexpr int MaxTage = 1856;
}  // namespace who

// All zero until loaded; without a table every WHO z-score is not computed.
extern Feld<who_typ, 1, WhoZeilen> WhoTabelle;

enum class WhoLadeergebnis { Geladen, Fehlt, FalscheGroesse, Unplausibel };
// Reads the table file. A missing file or one of another size than 13546 records leaves the
// table all zero; a record whose values no growth curve has (out of range, or a jump against its
// neighbours, as one changed byte gives) stays zero, so its z-scores are not computed rather than
// wrong (Unplausibel). What is missing or wrong is in WhoLesebericht(); the caller tells the user.
WhoLadeergebnis LadeWhoTabelle(const std::string& pfad);
// What the last LadeWhoTabelle found missing or wrong; empty after a good load.
const Lesebericht& WhoLesebericht();
// The table holds the reference (a load happened and was not refused whole).
bool WhoTabelleGeladen();
// The table in the file format, for the tool that writes it and for tests.
who_typ WhoSatzAusBytes(const unsigned char* satz);
void WhoSatzZuBytes(const who_typ& w, unsigned char* satz);

struct referenzkurven_typ {
    float P3WA = 0, P50WA = 0, P97WA = 0;
    float P3HA = 0, P50HA = 0, P97HA = 0;
    float P3WH = 0, P50WH = 0, P97WH = 0;
};

// Pure form: computes one record with the reference given ('N' NCHS, 'W' WHO 2005, anything
// else nothing) and its curve values; reads WhoTabelle and nothing else of the globals.
void BerechneAnthroIndizes(anthro_typ& daten, char referenz, referenzkurven_typ& kurven);

// Computes AnthroDaten by the reference in Einstellungen.wachstumsReferenz.
void AnthroIndizes();
// The same with the reference given: 'N' NCHS, 'W' WHO 2005, anything else nothing.
void AnthroIndizes(char referenz);

// Percentile (0..100) of a z-score (Abramowitz and Stegun 26.2.16).
float NormalPerzentil(float z);
// Percentage of a normal distribution (standardAbweichung, mittelwert) below grenze.
float NormalFlaeche(float standardAbweichung, float mittelwert, float grenze);

// Per cent rounding of the engine: nearest whole number, halves to even.
double RundeHalbGerade(long double wert);

}  // namespace kestrum
