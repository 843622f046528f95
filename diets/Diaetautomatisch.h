#pragma once
// The automatic diet without a window: the meal template "autodiet.dat", the flag word of the
// user's choices, the random composition of day plans from the template, the scaling of each
// meal to its share of the day's energy, the passes towards a further nutrient's target, minimum
// amounts and steps, and the plan rows and RTF listing of the result. No Qt Widgets here; the
// random numbers come from a source the caller passes in.
//
// Template (fixed columns, column 1 the first character of a line):
//   lines 1-6   the six meals: share of the day's energy in per cent in columns 1-2 (0 = not
//               used), the name from column 6 (at most 40 characters); each line holds a "%"
//   line 7      columns 1-2: the share of energy from carbohydrate in per cent (bread units)
//   per meal    a block, in any order: its header is the first line of the file that holds the
//               meal's name and no "%"; the line after it is not read; then the weights of the
//               seven variants (variant v in columns 51+4v .. 54+4v); a line not read; the food
//               lines up to the first empty line
//   food line   column 1 the group (consecutive lines with the same first character), 2-8 the
//               code, 36-46 the flags, 48-50 the minimum, 51-53 the step, 51+4v .. 54+4v the
//               amount in variant v (blank or 0: not in that variant)
#include "core/Feld.h"
#include "core/Fehler.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Diaetvorlagendatei = "autodiet.dat";
inline constexpr const char* Diaetautomatischplan = "dietauto.epl";
inline constexpr int VorlagenMahlzeiten = 6;
inline constexpr int Varianten = 7;
inline constexpr int MaxGruppen = 20;              // groups of a meal
inline constexpr int MaxGruppenLebensmittel = 30;  // foods of a group in one variant
inline constexpr int MaxPlaneintraege = 40;        // entries of a plan, the empty ones included
inline constexpr int MaxAutomatikplaene = 7;
inline constexpr int Versuche = 21;                // attempts per meal and tries per group
inline constexpr int MaxPaesse = 201;
inline constexpr double EnergieGrenzeR = 6688;     // kJ: below it the diet is energy-reduced

// ---------------------------------------------------------------- random numbers

// The random numbers of the composition: a real in [0, 1) for the variant, a whole number below
// n for the food of a group. Tests pass a fixed sequence.
class Diaetzufall {
public:
    virtual ~Diaetzufall() = default;
    virtual double Real01() = 0;
    virtual int Unter(int n) = 0;  // 0 .. n - 1, for n >= 1
};
// The program's own generator: one for the whole program, seeded once when first used.
Diaetzufall& ProgrammZufall();

// ---------------------------------------------------------------- template

struct Vorlagenlebensmittel {
    std::string code;
    std::string flags;  // columns 36-46 as they stand (blanks count)
    std::array<int, Varianten> menge{};  // grams per variant, 0 = not in it
    int minimum = 0;
    int schritt = 0;
    size_t zeile = 0;  // 1-based line of the file
};

struct Vorlagengruppe {
    char zeichen = ' ';
    std::vector<Vorlagenlebensmittel> lebensmittel;  // every line of the group, in file order
};

struct Vorlagenmahlzeit {
    int anteil = 0;         // per cent of the day's energy
    std::string name;       // as it stands, trailing blanks included
    size_t kopfzeile = 0;   // 1-based line of the block's header, 0 when the meal is not used
    std::array<int, Varianten> gewichte{};
    std::vector<Vorlagengruppe> gruppen;
};

struct Diaetvorlage {
    std::array<Vorlagenmahlzeit, VorlagenMahlzeiten> mahlzeiten;
    int khAnteil = 0;  // per cent of the energy from carbohydrate
};

// A template that cannot be used: the 1-based line, what is wrong, and the line itself.
struct Vorlagenfehler : KonvertierungsFehler {
    Vorlagenfehler(size_t zeile, const std::string& grund, const std::string& text);
    size_t zeile;
    std::string grund;
    std::string text;
};

// The carbohydrate share of line 7 alone (what the window needs before OK): columns 1-2 as a
// whole number, 0 when the line is missing or holds none.
int KohlenhydratAnteil(const std::vector<std::string>& zeilen);
// The whole template. Every meal with a share above 0 needs its block. Throws Vorlagenfehler for
// a missing or incomplete block, a number that cannot be read, a meal line without "%" or name,
// more than 20 groups in a meal, more than 30 foods of one group in a variant, and a template
// whose plan could need more than 40 entries.
Diaetvorlage LiesDiaetvorlage(const std::vector<std::string>& zeilen);

// ---------------------------------------------------------------- the user's choices

enum class Diaetart { Keine, Optimal, Moderat, Ueblich };

struct Diaetwunsch {
    int energie = 0;           // the day's energy in the display unit
    int naehrstoff = 0;        // the further nutrient's number, 0 = none
    float menge = 0;           // its target per day (0 = no target)
    int plaene = 1;            // 1..7
    Diaetart art = Diaetart::Keine;
    bool vegetarisch = false;
    bool cholesterinarm = false;
    bool tierEiweissfrei = false;
    bool glutenfrei = false;
    bool tagesplaene = true;   // the output as day plans, else grouped by meal
};

// The eight characters the flags of a chosen food must all hold (blanks included):
// "R" below 6688 kJ, a blank, "P" (protein, nutrient 3, below 60) or "D" (carbohydrate, 5),
// the kind "O"/"M"/"U" (a blank when gluten-free), "V", "C", "T", "G".
std::string Flagwort(const Diaetwunsch& w, float energieFaktor);
// Every character of the word occurs in the flags; an "L" food only when gluten-free is chosen.
bool Waehlbar(const std::string& flags, const std::string& wort, bool glutenfrei);
// The variant (1..7) for r in [0, 1): the first whose running sum of weights exceeds r times
// the sum; variant 1 when every weight is 0.
int WaehleVariante(const std::array<int, Varianten>& gewichte, double r);

// Bread units b: the energy they stand for in the display unit (b x 12.5 g x 17 kJ/g / factor
// x 100 / carbohydrate share) and their carbohydrate in grams.
double EnergieDerBroteinheiten(int b, float energieFaktor, int khAnteil);
double KohlenhydratDerBroteinheiten(int b);

// ---------------------------------------------------------------- composition

struct Planeintrag {
    int lebensmittel = 0;  // index into the food table
    double menge = 0;      // grams
    int minimum = 0;
    int schritt = 0;
};

struct Automatikplan {
    // The foods of each meal; empty for a meal not used or not composed.
    std::array<std::vector<Planeintrag>, VorlagenMahlzeiten> mahlzeiten;
    // Entries as the plan table counts them: the first empty one, each composed meal's foods and
    // the empty one after every meal that was tried.
    int Eintraege(const Diaetvorlage& v) const;
};

// What the user is to be told, in the order it happened.
struct Automatikmeldung {
    enum Art {
        MahlzeitFehlt,      // 114: a meal could not be composed in 21 attempts
        ZielVerfehlt,       // 115: the further nutrient's target was not crossed in 201 passes
        MahlzeitOhneEnergie  // a composed meal without energy, left unscaled
    } art;
    int plan = 0;     // 1-based
    int mahlzeit = 0; // 1-based, 0 for the whole plan
};

// One meal of one plan: up to 21 attempts, each with a variant drawn anew and one suitable
// food per group (up to 21 tries per group). Empty when every attempt failed.
std::vector<Planeintrag> StelleMahlzeitZusammen(const Vorlagenmahlzeit& m, const std::string& wort, bool glutenfrei,
                                                Diaetzufall& zufall);

// Scales the meal's amounts to energie x anteil / 100 (display unit). Missing energy values
// count as 0; false (amounts unchanged) when the meal has no energy.
bool SkaliereMahlzeit(std::vector<Planeintrag>& m, double energie, int anteil, float energieFaktor);

// One food in the passes: energy and nutrient per 100 g (missing values as 0) and grams.
struct Passwert {
    double e = 0;
    double v = 0;
    double g = 0;
};
// Shifts the amounts towards the target A of the nutrient while keeping the energy: each pass
// g := g (1 - (v/e)(R/S) D / (10 S)), never below 0, then every amount times E0 / R. Stops when
// the amount S has reached or crossed A (at once when it is already met). Returns the passes
// made, or -1 when 201 passes did not get there (the amounts of the last pass stay) or a pass
// would leave the plan without energy (the amounts before that pass stay).
int NaehrstoffPaesse(std::vector<Passwert>& werte, double ziel);

// The minimum, then the step: (amount / step rounded, halves to even) x step, 0 steps giving one.
double MinimumUndSchritt(double menge, int minimum, int schritt);

struct Automatikergebnis {
    std::vector<Automatikplan> plaene;
    std::vector<Automatikmeldung> meldungen;
    std::vector<std::string> planzeilen;  // "dietauto.epl" without its person lines
    std::string rtf;                      // the listing, without "\pard " and its closing brace
};

// The whole OK command on a template that was read: composition, scaling, the further nutrient,
// minimum and steps, then the plan rows and the listing.
Automatikergebnis ErstelleAutomatischeDiaet(const Diaetvorlage& v, const Diaetwunsch& w, float energieFaktor,
                                            Diaetzufall& zufall);

// The RTF head of the listing.
std::string AutomatikRtfKopf();

}  // namespace kestrum
