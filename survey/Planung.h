#pragma once
// Planning a survey before the field work: the sample size of an anthropometric and of a
// mortality survey, the assignment of clusters to places by probability proportional to size,
// a table of random numbers and the blank data forms. Plain code over the texts of the planning
// page (survey/Survey.h, Planungsdaten); the reports are RTF without the final brace, as the
// document output expects them.
#include "survey/Survey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestrum {

// Where the planning draws its random numbers from. Tests give a fixed sequence.
class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    // A whole number drawn uniformly from 0 to n - 1 (n >= 1).
    virtual int64_t Ganzzahl(int64_t n) = 0;
};

// The survey's own generator: seeded from the clock, or from a seed the user gives, which then
// yields the same numbers on every run and every machine (the reduction to 0..n-1 is ours, not
// the library's).
class Zufallsgenerator : public Zufallsquelle {
public:
    Zufallsgenerator();
    explicit Zufallsgenerator(uint64_t seed);
    int64_t Ganzzahl(int64_t n) override;

private:
    std::mt19937_64 g_;
};

// The seed field of the planning page: empty for the clock; otherwise a whole number from 0 up.
// Throws the conversion error for any other text.
Zufallsgenerator GeneratorAus(const std::string& seed);

// The head of the planning reports: fonts, A4 paper with margins, the title's font (the title
// follows).
inline constexpr const char* PlanungsKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
    "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b ";

// ---- Sample sizes -----------------------------------------------------------------------------

// Children to be included: n = N A / ((c/100)^2 (N - 1) + A) x deff with A = 1.96^2 p (1 - p),
// p = b/100; A and n in single precision, n rounded half to even. Empty when an input is empty or
// no number, or when the result is no sample size (not finite, negative, too large).
std::string StichprobeAnthropometrie(const Planungsdaten& p);
// Persons to be included in a mortality survey: p = rate x recall / 10000, d = precision x
// recall / 10000, n = P A / ((P - 1) d^2 + A) x deff; same rules.
std::string StichprobeMortalitaet(const Planungsdaten& p);
// The design effects the kind of sampling sets: "1" for random, "2" for cluster sampling.
void Stichprobenart(Planungsdaten& p, bool zufall);

// ---- Clusters by probability proportional to size ---------------------------------------------

inline constexpr int MaxClusterzuordnung = 500;  // the survey's cluster numbers run 1..500

struct Clusterzuordnung {
    std::vector<std::string> cluster;  // the new third column, one entry per row of the table
    int64_t gesamt = 0;                // total population
    double intervall = 0;              // sampling interval
    int64_t start = 0;                 // random start
};

// Systematic sampling with a random start: the selection point of cluster j is
// start + (j - 1) x interval along the cumulated populations; a place receives the clusters whose
// points lie from the population before it (inclusive) to the population through it (exclusive).
// Every input is checked first: a number of clusters that is no whole number from 1 to 500, or a
// population that is no whole number, throws the conversion error and nothing is assigned.
Clusterzuordnung OrdneClusterZu(const std::vector<std::array<std::string, 3>>& tabelle, const std::string& anzahl,
                                Zufallsquelle& zufall);
// The table as a report: place, population and clusters per row; rows without any text left out.
std::string ClusterBericht(const std::vector<std::array<std::string, 3>>& tabelle);

// ---- Random number table ---------------------------------------------------------------------

inline constexpr int64_t MaxZufallszahlen = 10000;
inline constexpr int64_t MaxZufallsgrenze = 10000000;

// m different whole numbers from lo to hi in the order drawn. Nothing (the message that the
// range or the number is not valid) for an empty bound or count, bounds that are negative, not
// whole or above 10,000,000, a lower bound above the upper, a count of 0 or above 10,000, or more
// numbers than the range holds. A count that is no whole number throws the conversion error.
std::optional<std::vector<int64_t>> Zufallszahlen(const std::string& von, const std::string& bis,
                                                  const std::string& anzahl, Zufallsquelle& zufall);
// The report of a drawn table; the three inputs as typed.
std::string ZufallszahlenBericht(const std::string& von, const std::string& bis, const std::string& anzahl,
                                 const std::vector<int64_t>& zahlen);

// ---- Blank data forms ----------------------------------------------------------------------------

enum class Datenformular { Anthropometrie, MortalitaetErweitert, MortalitaetEinfach };
const char* FormularDatei(Datenformular f);

// A text file read line by line and the lines joined without a separator (the report template and
// the data forms are RTF written for it); nothing when it cannot be read.
std::optional<std::string> LiesVerbunden(const std::string& pfad);

}  // namespace kestrum
