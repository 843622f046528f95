#pragma once
// TAB-separated tables in and out of the survey: text pasted from the clipboard into the survey
// table, the mortality grid or the cluster table at the current cell, and the tables the
// spreadsheet program gets (the saved survey with three columns of per cent of median, the
// cluster table). Plain code: the window reads the clipboard and calls ZeigeTabelle.
#include "survey/Survey.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

// Pasted text: lines (CR LF or LF), cells separated by TAB. At most this many lines are taken.
inline constexpr size_t MaxEinfuegeZeilen = 60000;
std::vector<std::vector<std::string>> TabellentextZellen(const std::string& text);

struct Einfuegeergebnis {
    int zeilen = 0, spalten = 0;   // the block that was pasted
    bool abgeschnitten = false;    // the text had more rows or columns than fit
};

// Pastes the text into the survey table from cell (spalte, zeile) on (at least (1, 1)). The table
// grows as needed, then by 20 rows and 10 columns (never beyond 255 columns). Cells are trimmed;
// numbers of numeric variables get the system's decimal separator; SEX "1", "M", "male" become
// "m", "2", "0", "F", "female" become "f"; a whole SURVDATE or BIRTHDAT with another date mark
// gets the system's separator, as opening a file gives it. Up to the last column that gets a value, every column
// without a name is named "VAR" + its number, so that saving keeps the values and every column
// keeps its Variable View row. Every row is computed; the mark is set.
Einfuegeergebnis FuegeInSurveyEin(Survey& s, const std::string& text, int spalte, int zeile);
// The mortality grid: grid row 2 is the first household, columns 1..11 its cells.
Einfuegeergebnis FuegeInMortalitaetEin(Survey& s, const std::string& text, int spalte, int zeile);
// The cluster table: grid row 1 is its first place, columns 0..2 (place, population, clusters).
Einfuegeergebnis FuegeInClustertabelleEin(Survey& s, const std::string& text, int spalte, int zeile);

// Column names of the per cent of median added after WHZ.
inline constexpr const char* ProzentMedianNamen[3] = {"WAM", "HAM", "WHM"};

// The saved survey file as the spreadsheet gets it: the header and data lines up to the first
// section, after the 15th field the per cent of median of weight-for-age, height-for-age and
// weight-for-height (rounded, empty when not computed) by the reference `referenz`, the numbers
// of numeric variables (from MONTHS on) with the system's decimal separator, lines ended by LF;
// last the reference used (language text 803 and 963 or 964). A child with oedema by the coding
// `oedem` gets no per cent of median of weight.
std::string SurveyFuerTabellenprogramm(const std::string& dateiinhalt, const Variablentabelle& v, char referenz,
                                       Oedemcodierung oedem = Oedemcodierung::JaNein);

// A table text (Windows-1252, lines ended by LF) as the file the spreadsheet opens holds it: UTF-8
// after a byte-order mark, which the text import of every spreadsheet and word processor
// recognises without being told, and every line ended by CR LF like the line end the output adds.
std::string TabelleFuerTabellenprogramm(const std::string& text);

// The cluster table with its heading row, up to the last row that holds something from column
// 1 on; each cell followed by TAB, lines ended by LF.
std::string ClustertabelleFuerTabellenprogramm(const Planungsdaten& p, const std::array<std::string, 3>& kopf);

}  // namespace kestrum
