#pragma once
// What the energy window computes, without a screen: the 1440-minute day, the BMI with its
// age band and bar, the reference and lower band weights, the texts of the window's value
// labels, the activity choices and the defaults of the weight-gain chart. The window and the
// energy report read the same texts from here, so the report says what the window shows.
#include "core/Person.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

// What a typed person value may be: above zero and no wider than the plan's person line holds.
inline constexpr int MinPersonwert = 1;
inline constexpr int MaxTippAlter = 99;
inline constexpr int MaxTippGroesse = 999;
inline constexpr int MaxTippGewicht = 999;
inline constexpr int MaxTippKoerperfett = 99;
inline constexpr int MaxTippUmfang = 999;  // waist, hip
inline constexpr int MinutenProTag = 1440;

// Height and weight above zero: the BMI and the energy requirement can be computed.
bool PersonRechenbar(const person_typ& p);
// Every field of the person data the same.
bool GleichePerson(const person_typ& a, const person_typ& b);

// --- The 1440-minute day ---

// Minutes of the nine activity rows, row k at index k - 1 (row 1 sleep, row 2 sitting).
using Tagesminuten = std::array<int, 9>;

struct Minutenkorrektur {
    Tagesminuten minuten{};
    bool gekuerzt = false;  // the row just typed had to give way (the window beeps)
};

// The day back to 1440 minutes after the rows went from `alt` to `neu`; `zeile` is the row
// just typed (1..9, 0 for none). A change of the sitting row, or any change while a work level
// is chosen (palProzent != 100), is balanced by sleep; otherwise sitting gives or takes the
// excess while it holds more than the excess, else sleep does. When that would leave sleep
// below 0, sleep becomes 0 and sitting gives the shortfall; only what sitting cannot give is cut
// from the row just typed (then from other rows from row 9 down, should it hold too little), so
// no row is negative and the day has 1440.
Minutenkorrektur KorrigiereTagesminuten(const Tagesminuten& alt, const Tagesminuten& neu, int palProzent,
                                        int zeile);
Tagesminuten MinutenVon(const person_typ& p);

// --- BMI ---

// Desirable BMI for the age: 19.5 + 0.1 x age, 26.5 from 70 years.
float ReferenzBmi(int alter);
// "BMI (20-25)": 17 + 0.1 x age to 22 + 0.1 x age, each rounded half away from zero;
// "BMI (24-29)" from 70 years.
std::string BmiBandText(int alter);
// "(BMI = 22.5)"; "(BMI = 26.5)" from 70 years.
std::string ReferenzBmiText(int alter);
// Weight in kg at the lower end of the band: (height/100)^2 x (17 + 0.1 x age), x 24 from 70.
float UntereBandgewicht(const person_typ& p);
// kg / m^2 in single precision; 0 when the height is not above 0.
float Bmi(const person_typ& p);

// The 160 x 20 bar, x = 4 x BMI - 40 (BMI 10 to 50): green from referenz - 10 to referenz + 10,
// red outside, a blue mark from marke - 1 to marke + 1.
inline constexpr int BmiBalkenBreite = 160;
inline constexpr int BmiBalkenHoehe = 20;
struct BmiBalken {
    int referenz = 0;  // x of the reference BMI
    int marke = 0;     // x of the person's BMI (the reference when the BMI is 100 or more)
};
BmiBalken BerechneBmiBalken(float bmi, int alter);

// The desired weight the weight-loss chart starts from: the reference weight when the person is
// heavier, else the lower band weight; none when the weight lies no more than 1 kg above the
// lower band weight (the chart is refused).
std::optional<float> AbnahmeWunschgewicht(const person_typ& p);

// --- Texts of the window's value labels ---

// Unit of nutrient 1 without trailing blanks, and the same followed by the "per day" text.
std::string EnergieEinheit();
std::string EinheitProTag();
// Heading of the window's results and of the report's results section.
std::string ErgebnisUeberschrift();

struct Energieanzeige {
    std::array<std::string, 9> zeilen;  // energy of each row per day, width 4 ("  250")
    std::string grundumsatz;            // "1450 kcal/day"
    std::string leistungsumsatz;
    std::string summe;
    std::string empfehlung;             // the requirement at the reference weight
    float bmi = 0;
    std::string bmiText;                // "22.5 " (width 5, 1 decimal)
    std::string bandText;               // "BMI (20-25)"
    std::string referenzText;           // "(BMI = 22.5)"
    BmiBalken balken;
};
// Everything the window shows for the person (PersonRechenbar must hold; the requirement throws
// ArithmetikFehler otherwise). Energies in the display unit of `energieFaktor`.
Energieanzeige BerechneEnergieanzeige(const person_typ& p, float energieFaktor);
// Energy of one activity row per day in the display unit.
float ZeilenEnergie(const energie_typ& a, int gewicht, float energieFaktor);

// --- Activities ---

// The entries of an activity drop-down: a heading, an empty entry, the first activity list from
// its second entry on, the second heading, the second list; each list up to (and with) the
// first of two empty entries in a row.
std::vector<std::string> Aktivitaetsauswahl(const std::string& ueberschrift1, const std::string& ueberschrift2);
// The rate of an entry: the text between the first "[" and the first "]", trailing blanks
// removed, as a whole number ("[ 5] Walking" gives 5); none for a heading or an empty entry.
std::optional<int> RateAusEintrag(const std::string& eintrag);
// The activity of a row as the report and the chart name it: the entry without its first four
// characters (the bracketed rate), at most 50 characters.
std::string AktivitaetsName(const std::string& eintrag, bool ohneAnfangsleer);

// PAL per cent of the five work levels, lightest first.
inline constexpr std::array<int, 5> Arbeitsstufen = {120, 145, 165, 185, 220};
// Language text of a work level's caption (762, 756, 757, 758, 763); 0 for none.
int ArbeitsstufenText(int palProzent);

// --- The weight-gain chart's defaults ---

struct Diaetenergien {
    int diaet1 = 0;
    int diaet2 = 0;
};
// 500 and 1000 kcal above the requirement `bedarfKj`, in the display unit, each rounded to
// hundreds (half to even) and held to the edits' range.
Diaetenergien Zunahmevorgaben(float bedarfKj, float energieFaktor);
// Range of the diet energy edits in the display unit: 100 to 10000 kcal.
int MinDiaetenergie(float energieFaktor);
int MaxDiaetenergie(float energieFaktor);

}  // namespace kestrum
