#pragma once
// The variable table (vsg): row k describes column k of the survey table: name, type
// ("numeric", "date" or "character"), two free texts kept with the survey, minimum and maximum
// (an empty bound is no bound). Row 0 holds the headings of the Variable View. Adding and deleting
// variables moves columns of the survey table and rows of this table together.
#include "survey/SurveyTabelle.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

namespace vsg {
inline constexpr int Zeilen = 255;   // rows 0..254
inline constexpr int Spalten = 6;    // the file holds 11 cells a row; 6..10 are always empty
inline constexpr int Name = 0, Typ = 1, Text1 = 2, Text2 = 3, Min = 4, Max = 5;
inline constexpr const char* Numerisch = "numeric";
inline constexpr const char* Datum = "date";
inline constexpr const char* Zeichen = "character";
}  // namespace vsg

class Variablentabelle {
public:
    Variablentabelle() { Neu(); }

    const std::string& Zelle(int spalte, int zeile) const;
    // Throws the range error outside the table.
    void Setze(int spalte, int zeile, std::string text);

    const std::string& Name(int k) const { return Zelle(vsg::Name, k); }
    const std::string& Typ(int k) const { return Zelle(vsg::Typ, k); }
    const std::string& Minimum(int k) const { return Zelle(vsg::Min, k); }
    const std::string& Maximum(int k) const { return Zelle(vsg::Max, k); }
    // The number of rows from 1 on while the name is not empty.
    int AnzahlBenannt() const;

    // Empties every cell (row 0 included) and writes the defaults of the 15 standard variables:
    // types, and the ranges CLUSTER 1-500, TEAM 1-20, MONTHS 6-59.99, WEIGHT 3-31, HEIGHT 54-124,
    // WAZ -5-5, HAZ -5-3, WHZ -4-5.
    void Neu();
    void Leeren();

    // Rows after k move up one; the last row is emptied.
    void ZeileEntfernen(int k);

private:
    std::array<std::array<std::string, vsg::Spalten>, vsg::Zeilen> z_{};
};

// A cell of a numeric variable with the system's decimal mark, when it reads as a number
// ("12.5", " 24,02"); any other text (a place "St. Mary", a code, a date) keeps every character.
// Readers, the writer, the import, paste and merge convert cells through this one rule.
std::string NumerischeZelle(const std::string& text);
// The type a column of values has when nothing names it: "numeric" when every value that is not
// empty reads as a number, "character" otherwise.
const char* TypNachWerten(const std::vector<std::string>& werte);

// The type a text typed into the type cell names: the type in full or its first letter, in
// either case, blanks around it ignored ("d", "Date", "numeric"); empty when it names none.
std::string GetippterTyp(const std::string& text);

// ---- Adding, deleting and renaming variables ---------------------------------------------------

enum class VariablenErgebnis {
    Erledigt,
    NichtStandard,   // the column is one of the standard variables (messages 878 / 880)
    KeinName,        // empty name or Cancel: nothing happens
    Ungueltig,       // name with TAB, CR or LF: refused
    KeinPlatz,       // the current column is beyond the last possible one
};

// The name an answer of the input box gives: its first 8 characters, upper-cased.
std::string VariablenName(const std::string& antwort);

// Adds a variable at the current column (>= 16). The target is the current column when it has
// a name, else the column after the last named one to its left; the target column and the named
// columns after it move one to the right with their vsg rows, the target gets the name and the
// type "numeric". The table gets one column more (at most 255). zielspalte: where it landed.
VariablenErgebnis VariableHinzufuegen(SurveyTabelle& t, Variablentabelle& v, int aktuelleSpalte,
                                      const std::string& antwort, int& zielspalte);

// Deletes the variable of column c (>= 16) in memory: later columns and vsg rows move up one,
// the last ones are emptied.
VariablenErgebnis VariableLoeschen(SurveyTabelle& t, Variablentabelle& v, int c);

// Showing the Variable View: the names of columns 1 up to the first empty name go into vsg.
void VariablenansichtZeigen(const SurveyTabelle& t, Variablentabelle& v);
// Leaving it, first: a variable followed by named ones keeps a name, so that the file never parts
// the later variables from their rows (a variable is removed with Delete). Every row before the
// last named one whose name was emptied gets back its column's name (the standard name for
// 1..15, else the name the grid shows, "VAR" + its number when that is empty too). Returns the
// rows given back.
std::vector<int> LeereNamenZurueck(const SurveyTabelle& t, Variablentabelle& v);
// Leaving it: the upper-cased vsg names of rows 16.. become the names of those columns (an empty
// vsg name empties the column's name; TAB, CR and LF are dropped from names); a named row without
// a type (a foreign file's column) gets the type its values have (TypNachWerten), any other type
// that is neither "date" nor "character" becomes "numeric". Returns true when a name or a type
// changed.
bool VariablenansichtVerlassen(SurveyTabelle& t, Variablentabelle& v);

// True when a name holds a character that would break the survey file's lines.
bool NameMitSteuerzeichen(const std::string& name);
std::string Grossbuchstaben(std::string s);

}  // namespace kestrum
