#pragma once
// The survey options as the options page holds them: auto-fill switches, age entry, oedema
// coding and correction, clothes weight, the z range of the plausibility report, the five age
// groups, the editors, the exclusion mode and the age restriction. Numbers are kept as the texts
// of their edits (the survey file stores them so); the same validation applies wherever a value
// is read (the page, the survey file) and an invalid value falls back to its default with a
// message. The options reach the settings record only through Save or leaving the page.
#include "core/Einstellungen.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

struct SurveyOptionen {
    bool autoId = true, autoHH = true, autoCluster = true, autoTeam = true, autoDatum = true;
    bool mitMonaten = false;     // age entered "with months"; otherwise "with birthday"
    bool oedemJaNein = true;     // oedema coded "y"/"n"; otherwise grades "0" to "3"
    std::string zMin = "-3.0", zMax = " 3.0";    // plausibility z range from the mean
    // Lower and upper bounds of the five age groups (months), Edit2..Edit11. The upper bounds of
    // groups 1 to 4 follow the next group's lower bound (minus one).
    std::array<std::string, 10> altersgruppen{"6", "17", "18", "29", "30", "41", "42", "53", "54", "59"};
    std::string kleidung = "0";  // clothes weight in grams, subtracted from a typed weight
    bool oedemKorrektur = false;
    bool pullDown = false;       // in-place editors with pull-down lists and date pickers
    char ausschluss = 'n';       // 'v' variable ranges, 'p' plausibility range, 'n' none
    bool altersBeschraenkung = false;
    std::string alterVon = " 6.00", alterBis = "59.99";  // months

    bool operator==(const SurveyOptionen&) const = default;
};

// How EDEMA is coded: "y"/"n", or the grades "0" to "3".
enum class Oedemcodierung { JaNein, Grade };
inline Oedemcodierung Codierung(const SurveyOptionen& o) {
    return o.oedemJaNein ? Oedemcodierung::JaNein : Oedemcodierung::Grade;
}
// Whether an EDEMA cell means oedema: "y" under either coding, and under the graded coding also
// the grades "1" to "3" (grade "0" is none). Blanks around the text do not count.
bool IstOedem(const std::string& edema, Oedemcodierung c);
// Whether the coding defines an EDEMA cell: empty, "y" or "n" (either case) under either coding,
// and under the graded coding also "0" to "3". Blanks around the text do not count.
bool OedemDefiniert(const std::string& edema, Oedemcodierung c);

// Limits of the rules below.
inline constexpr float ZGrenzeBetrag = 10.0f;   // z bounds lie strictly between -10 and 10
inline constexpr float AlterHoechstens = 72.0f;  // age bounds in months

// The validation rules, one per kind of value: the value, or nothing when it is refused.
std::optional<float> GueltigeZGrenze(const std::string& text);
std::optional<float> GueltigesAlterVon(const std::string& text);
std::optional<float> GueltigesAlterBis(const std::string& text, float alterVon);
std::optional<int> GueltigeGanzzahl(const std::string& text);
// Clothes weight: empty counts 0; otherwise a whole number of grams.
std::optional<int> GueltigeKleidung(const std::string& text);

// Puts each refused value back to its default (the page then shows what is in force) and
// returns one message per refused value. The upper bounds of groups 1 to 4 follow the lower ones.
std::vector<std::string> PruefeOptionen(SurveyOptionen& o);
// Upper bound of group k (1..4) := lower bound of group k+1 minus one, as the page shows it.
void AltersgruppenNachfuehren(SurveyOptionen& o);

// The five age groups as whole months (lower and upper bound of each, Edit2..Edit11); a bound the
// page would refuse counts with its default.
std::array<int, 10> Altersgrenzen(const SurveyOptionen& o);

// The options of the default settings, written in the page's formats.
SurveyOptionen StandardOptionen();

// Settings record -> page (the numbers written in the page's formats).
SurveyOptionen OptionenAusEinstellungen(const einstellung_typ& e);
// Page -> settings record; the options must have been checked (PruefeOptionen).
void OptionenInEinstellungen(const SurveyOptionen& o, einstellung_typ& e);

// The options section of the survey file: 16 lines.
std::vector<std::string> OptionenZeilen(const SurveyOptionen& o);
// Reads the 16 lines (missing lines count as empty) into o: switches take both states, each
// number that is refused keeps its default and adds a message; reading always goes on.
std::vector<std::string> LiesOptionenZeilen(const std::vector<std::string>& zeilen, SurveyOptionen& o);

}  // namespace kestrum
