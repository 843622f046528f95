#pragma once
// The plausibility report of an anthropometric survey, one RTF document: children whose
// z-scores lie far from the survey mean with a hint which measurement is likely wrong, the age
// distribution, the digit preference of weight and height, spread and prevalence of WHZ and HAZ
// against a normal distribution, skewness and kurtosis of WHZ, digit preference and spread per
// survey team, and the distribution of WHZ < -2 cases over the clusters. Plain code: the window
// hands the document to the rich-text output.
//
// The report is built whatever the data: a cell that does not parse counts as no value (and as
// no digit), a spread of 0 shows "not computable", a team without values shows "-".
#include "survey/Statistik.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

// The head of the survey reports: A4, font 0 Times New Roman and font 40 for Turkish text, the
// title size and bold on.
std::string SurveyRtfKopf();

// The digit just after the first decimal mark ("." or ",") of a measurement: "12,3" 3, "12" and
// "12." 0; -1 (no digit) for a cell that is no number: empty, blank, "-", "n/a", "abc".
int Ziffer(const std::string& zelle);

struct Ziffernzaehlung {
    std::array<int, 10> anzahl{};
    int gesamt = 0;
};
// The digits of a column over the data rows; with a team only the rows whose TEAM is that text.
Ziffernzaehlung Ziffern(const SurveyTabelle& t, int spalte, const std::string* team = nullptr);

// Children per month of age 1..72 (index = month; MONTHS taken to the nearest whole month,
// halves to even).
std::array<int, 73> Monatszaehlung(const SurveyTabelle& t);

// The adjusted sample skewness G1 and kurtosis G2 of values with their mean and SD (n - 1),
// with the limits 2 sqrt(6/n) and 2 sqrt(24/n). Not computable below four values or with SD 0.
struct Momente {
    bool berechenbar = false;
    double g1 = 0, g2 = 0, grenzeSchiefe = 0, grenzeWoelbung = 0;
};
Momente SchiefeUndWoelbung(const std::vector<double>& werte, double mittel, double sd);

// The hint of a flagged row by which indices are flagged and how far each value lies from its
// mean: 895 weight, 896 age, 897 height; 0 for none.
int Hinweis(bool waz, bool haz, bool whz, double dWAZ, double dHAZ, double dWHZ);

// The whole report, held without its final brace (the output adds it). The flags use zMin and
// zMax of the options; spreads, prevalences and moments the rows of the age restriction.
std::string Plausibilitaetsbericht(const SurveyTabelle& t, const Variablentabelle& v, const Analyseoptionen& o);

}  // namespace kestrum
