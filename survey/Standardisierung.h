#pragma once
// The standardisation test of the enumerators: a supervisor and up to twenty enumerators measure
// the same ten children twice for weight and height. Precision is the sum of squares of each
// measurer's own two measurements (W2 - W1), accuracy the sum of squares of the difference
// between the enumerator's and the supervisor's sums; an enumerator is OK in precision up to twice
// the supervisor's sum of squares and in accuracy up to three times it. Plain code over the
// training data of the survey (survey/Survey.h, Trainingsdaten).
#include "survey/Survey.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrum {

inline constexpr int TrainingKinder = 10;
inline constexpr int TrainingEnumeratoren = 20;
// A sum above this holds an empty or invalid measurement.
inline constexpr float TrainingFehlergrenze = 100000.0f;

// One sum of squares with the numbers of differences above and below 0.
struct Quadratsumme {
    float summe = 0;
    int plus = 0, minus = 0;
    bool Fehler() const { return summe > TrainingFehlergrenze; }
};

struct Enumeratorergebnis {
    int nummer = 0;  // 1..20
    Quadratsumme praezision, genauigkeit;
};

struct Standardisierungsergebnis {
    int kinder = 0;                          // children 1..kinder are evaluated
    Quadratsumme supervisor;
    std::vector<Enumeratorergebnis> enumeratoren;  // those with a first measurement of child 1
};

// The sums of one measure ("Weight": the columns W1, W2 of each measurer; height otherwise).
// The children are 1 to the last whose first supervisor measurement is given; an empty or invalid
// cell counts -99999 (so its sums read as errors). Differences and sums in single precision.
Standardisierungsergebnis Standardisierung(const Trainingsdaten& t, bool gewicht);

// The report part of one measure: heading, the supervisor's line and one line per enumerator.
// An enumerator is rated " OK" or " POOR" only against a valid supervisor sum; with the
// supervisor's sum in error the rating is " -".
std::string Trainingwh(const Trainingsdaten& t, const std::string& measure);
// The whole report: title, weight, height and the four lines on the rating.
std::string StandardisierungsBericht(const Trainingsdaten& t);

// The training grid: rows 2..11 are the children, columns 1..84 the measurers (4 each). Enter
// moves one row down; from the last child to child 1 of the next column; in the last cell it
// stays. Returns the new (column, row).
std::pair<int, int> TrainingEnter(int spalte, int zeile);

}  // namespace kestrum
