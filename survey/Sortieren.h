#pragma once
// Sorting the survey's children by one or two variables. The rows sorted are 1..n, n the last row
// with something in one of columns 2-6 or 8-12; the empty rows after it stay where they are.
//
// A date column (SURVDATE, BIRTHDAT, a variable of the type "date") is sorted by the day, cells
// without a date first; a column whose non-empty cells are all numbers by value, an empty cell
// first; any other column by its text, lower-cased, byte by byte (so "ab" comes before "b"). Equal values
// whose texts differ ("1" and "01") are ordered by their text, so each text stays one run; rows
// with the same text keep their order (the sort is stable). With a second variable the rows are
// sorted by it within each run of equal texts of the first, each run deciding for itself
// whether its second variable is numbers or text.
#include "survey/Survey.h"

#include <vector>

namespace kestrum {

// The last row that is sorted.
int SortierbareZeilen(const SurveyTabelle& t);
// The old row numbers in their new order (entry i is the row that goes to row i + 1).
// k2 = 0: one variable. k1 = 0: nothing to sort (an empty list).
std::vector<int> SortierReihenfolge(const SurveyTabelle& t, const Variablentabelle& v, int k1, int k2);
// Sorts the survey's rows (with their pending corrections). Returns false when k1 is 0 or no
// column of the table; the survey is then untouched.
bool SortiereSurvey(Survey& s, int k1, int k2);

}  // namespace kestrum
