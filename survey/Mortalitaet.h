#pragma once
// Household mortality of a retrospective survey: the household rows of the mortality page summed
// per cluster, the crude and the under-five death rate per 10,000 persons per day with 95 %
// intervals that take the clusters into account and their design effects, the calculator for a
// simple random sample, the take-over of household and cluster numbers from the anthropometric
// data, the rows of the household grid and its table for the spreadsheet. Plain code over the
// survey's mortality data (survey/Survey.h).
#include "survey/Survey.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

// The household grid: 10,000 rows, two heading rows, household k (from 0) in grid row k + 2;
// columns 1..11 as the survey file holds them.
inline constexpr int MorZeilen = 10000;
inline constexpr int MorSpalten = 12;
inline constexpr int MorErsteZeile = 2;
inline constexpr int MortCluster = 500;

// Household columns (grid columns).
namespace mor {
inline constexpr int HH = 1, CLUSTER = 2, AKTUELL = 3, AKTUELL5 = 4, ZU = 5, ZU5 = 6, WEG = 7, WEG5 = 8,
                     GEBURTEN = 9, TOTE = 10, TOTE5 = 11;
}

// The two heading rows of the household grid (columns 0..11).
std::array<std::array<std::string, MorSpalten>, 2> MorKopf();
// The two heading rows of the cluster grid (columns 0..9).
std::array<std::array<std::string, 10>, 2> ClusterKopf();

// A cell of the household grid; the empty text outside the households.
const std::string& MorZelle(const Mortalitaetsdaten& d, int c, int zeile);
// Writes a cell (columns 1..11, rows 2..9999); households up to that row are added as needed.
// False outside the grid's data cells.
bool SetzeMorZelle(Mortalitaetsdaten& d, int c, int zeile, std::string text);

// Insert at a grid row: the rows from there to the third-last move down one (the second-last
// row's content goes, the last row stays) and the row is emptied.
void MorZeileEinfuegen(Mortalitaetsdaten& d, int zeile);
// Delete a grid row: every row below moves up one; the last row keeps its content.
void MorZeileLoeschen(Mortalitaetsdaten& d, int zeile);

// Cluster sums, the cluster grid's columns 1..9 as texts (index c - 1 for cluster c): current,
// joined, left (all ages), current, joined, left (under five), births, deaths, deaths under five.
// A cell stays empty when no household of the cluster has a value in it.
using Clustersummen = std::vector<std::array<std::string, 9>>;
struct Clusteruebertragung {
    Clustersummen cluster;  // 500 clusters
    // Households with data that the rates cannot use (a cluster that is not a whole number from 1
    // to 500, empty included, or a count that is not a whole number of 0 or more), by their row
    // number in the grid's first column: no rate may be computed while there are any.
    std::vector<int> ungueltig;
};
// One pass over the households; a household without any count takes no part, one that cannot be
// used adds nothing and is listed.
Clusteruebertragung MortDataTransfer(const Mortalitaetsdaten& d);

// A cell of the household grid that cannot be counted: a count (columns 3..11) that is neither
// empty nor a whole number of 0 or more (blanks around it and leading zeros are fine), or a
// cluster typed that is no whole number from 1 to 500.
bool MorZelleUngueltig(int c, const std::string& text);
// A household holds data when any of its counts is filled in.
bool HaushaltMitDaten(const std::array<std::string, 11>& h);
// A cell of a household that makes it unusable: as above, and the empty cluster of a household
// with data.
bool HaushaltZelleUngueltig(const std::array<std::string, 11>& h, int c);
// Why the rates are not computed: the text naming the households listed (empty when none).
std::string UngueltigeHaushalteText(const std::vector<int>& zeilen);

struct Sterberate {
    bool rateGueltig = false, deffGueltig = false;
    double rate = 0;        // per 10,000 per day
    double halbbreite = 0;  // of the 95 % interval, same unit
    double deff = 0;
};
struct Mortalitaetsergebnis {
    bool summenGueltig = false;           // two clusters with data or more, every cell a whole number
    int k = 0;                            // clusters with data (current members given)
    std::array<long long, 9> summen{};    // totals in the column order of the cluster sums
    Sterberate roh, unter5;
    // The result panels as shown: rate (lower-upper), design effect; empty when not computable.
    std::string panel4, panel6, panel8, panel9;
};
// The rates from the cluster sums and the recall period in days (a whole number above 0). Each
// rate and each design effect stands alone: what cannot be computed stays empty.
Mortalitaetsergebnis Calculate_Mortality_Rate(const Clustersummen& cluster, const std::string& tage);

// "rate (lower-upper)", each number with two decimals and the system decimal mark; the lower
// bound is at least 0.
std::string RateText(double rate, double halbbreite);

// The crude death rate of a simple random sample from totals: recall days, deaths, current
// residents, births (all four needed), left and joined. Empty when it cannot be computed.
std::string Zufallsstichprobe(const std::string& tage, const std::string& tote, const std::string& aktuell,
                              const std::string& geburten, const std::string& weg, const std::string& zu);

// The household and cluster number of every row of the anthropometric data, one household row
// per child, in place of all households.
void HaushalteUebernehmen(Mortalitaetsdaten& d, const SurveyTabelle& t);

// The household grid for the spreadsheet: the two heading rows and the rows up to the last that
// holds a text (at most the third-last), each cell of columns 1..11 followed by a TAB, each row by
// a line feed.
std::string MorTabelle(const Mortalitaetsdaten& d);

}  // namespace kestrum
