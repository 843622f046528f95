#pragma once
// Survey data from other programs: the fields of an EpiInfo 6 data file (".rec", survey/EpiInfo.h)
// or a dBase table (".dbf", survey/DbfDatei.h), their assignment to the twelve input variables of
// the survey table, and the import of every record into a new survey. Plain code: the assignment
// dialog (survey/Importdialog.h) shows and changes what is decided here.
//
// Both readers give the same picture of a file: the fields in file order with their 1-based start
// and width in the record text, and every record as its text. They check every count and length
// of a header against the file's size before they read, and report a broken file with
// EinAusgabeFehler naming the file and what is wrong.
#include "survey/Survey.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

struct import_typ {
    std::string name;   // as written in the file (control characters made blanks, blanks trimmed)
    int start = 0;      // 1-based position of the field's first character in the record text
    int breite = 0;     // width in characters
    int ziel = 0;       // the survey column 1..12 it is assigned to, 0 for none
    char typ = 'C';     // the dBase field type ('C', 'N', 'F', 'D', 'L', 'M', ...); 'C' for EpiInfo
};

inline constexpr int MaxImportfelder = 256;
// More fields than this: language text 805 (the table holds 254 variables).
inline constexpr int VieleImportfelder = 240;
// More records than any survey holds; a file beyond it is read up to here.
inline constexpr size_t MaxImportsaetze = 60000;

enum class Importart { EpiInfo, DBase };

struct Importdatei {
    Importart art = Importart::EpiInfo;
    std::string name;                  // the file, as messages name it
    std::vector<import_typ> felder;    // in file order, at most MaxImportfelder
    std::vector<std::string> saetze;   // record texts, positions as in `felder`
    std::vector<std::string> hinweise; // what was read otherwise than the file announced
};

// The fixed message of a file that cannot be read.
inline constexpr const char* DateiNichtLesbar = "File could not be read";
// "File could not be read: <file>" and the reason on a line of its own.
std::string NichtLesbar(const std::string& name, const std::string& grund);

// Reads a ".rec" or a ".dbf" file by its real extension (any other extension is read as dBase).
// Throws EinAusgabeFehler naming the file.
Importdatei LiesImportdatei(const std::string& pfad);
bool IstEpiInfoDatei(const std::string& pfad);

// ---- Assignment --------------------------------------------------------------------------------

// Rows 1..12 of the assignment: the index of the field in Importdatei::felder, -1 for none.
using Zuordnung = std::array<int, 13>;
Zuordnung KeineZuordnung();

// The field names that preselect each row, by exact (case-sensitive) name; a later field of the
// file replaces an earlier one.
const std::vector<std::string>& VorauswahlNamen(int zeile);
// The preselection: each field in file order (FindName of the dialog).
Zuordnung Vorauswahl(const std::vector<import_typ>& felder);
// Fields the assignment leaves out: the survey gets each as a variable of its own, upper-cased; those that
// carry a standard name get a leading "_". Fields that cannot be imported (memo fields) are not
// in the list.
std::vector<std::string> NichtZugeordnet(const std::vector<import_typ>& felder, const Zuordnung& z);
// A field whose values live outside the record (dBase memo, general, picture, binary fields).
bool IstMemofeld(const import_typ& f);

// ---- Import ------------------------------------------------------------------------------------

// The values as the survey keeps them: SEX "1", "m", "M" -> "m"; "2", "f", "F", "0" -> "f";
// empty stays empty; any other code stays as it is, so that the range check shows it and no
// index is computed for a child of unknown sex.
std::string SexAusImport(const std::string& wert);
// EDEMA or OEDEMA: only the codes whose meaning is certain are recoded: "y", "Y" -> "y" and
// "n", "N" -> "n"; under the y/n coding also "1" -> "y" and "2", "0" -> "n". Every other code
// (a grade 0 to 3 under the graded coding, a missing-value code "9") and the empty text stay as
// they are, so the range check shows what the file meant. A dBase logical field's T and F are y
// and n, its "?" is not recorded.
std::string OedemAusImport(const std::string& wert, bool oedemJaNein);
// A date of the file in the system's order and separator, from the order `datumsformat`. In a
// dBase file eight digits (its date form) get the separator between year, month and day first;
// a dBase date field is always year-month-day, whatever order was chosen for the text dates.
// A real date, of a date field or a text date of either format, is written in the system's short
// date format (day and month with two digits, four digits of the year where the system has them
// or two would read as another year). Three numbers that are no real date keep their numbers in
// the system's order for the range check; any other text stays as the file has it.
std::string DatumAusImport(const std::string& wert, bool dbase, bool datumsfeld, const std::string& datumsformat);

struct Importergebnis {
    Survey survey;
    std::vector<std::string> hinweise;  // language text 805, fields left out
};
// The survey the file gives: a new survey (no file name, the file it came from as Survey::quelle,
// marked modified) that keeps the current
// one's options, reference and page inputs; assigned fields in their columns, the others from
// column 16 in file order under their upper-cased names (each field its own column, also when
// names repeat); values trimmed
// and recoded; every row computed. `datumsformat` is the order of the file's text dates ("dmy",
// "mdy", "ymd"). The caller's survey is not touched.
Importergebnis Importiere(const Importdatei& d, const Zuordnung& z, const std::string& datumsformat,
                          const Survey& aktuell);

}  // namespace kestrum
