#pragma once
// The survey file "*.as": Windows-1252 text with CRLF line ends.
//
//   line 1        the date order of the file's dates ("dmy", "mdy" or "ymd")
//   header        the names of the columns 1 .. last named, each followed by TAB
//   data          one line per child, the same columns, each cell followed by TAB
//   0xA5 "Planning:"       11 lines, then the cluster table (3 cells + TAB a row)
//   0xA5 "Training:"       10 lines of 84 cells + TAB
//   0xA5 "Mortality_new:"  one line of 11 cells + TAB per household (old "Mortality": 10 cells)
//   0xA5 "Results:"        5 lines
//   0xA5 "Options"         16 lines
//   0xA5 "Variables"       one line of 11 cells + TAB per variable-table row
//
// A line starts a section only as 0xA5 followed by a section's word; a mark that lost or changed
// a byte (or is in UTF-8) still starts its section when no intact one is there, and is named. The
// data run to the first mark; every section reads to the next mark. The read report names a mark
// of an unknown word, a line with more or fewer cells than its section's layout, a fixed-line
// section with more or fewer lines, an empty line in a table section (skipped), 0xA5 inside a value
// (read as a blank), a date that is none, a file re-saved as UTF-8 (read as Windows-1252) and the
// last line of a file cut inside it; what a save would not write back is marked as lost.
//
// The reader is tolerant of foreign files: no date-order line ("dmy"), title lines before the
// header (the first line naming WEIGHT, HEIGHT or SEX), names in any case, columns in any order.
// The standard names (SURVDATE .. WHZ) are mapped by name to their columns, every other name
// gets a column from 16; an empty name becomes "VAR" + its position. Dates are converted from the
// file's order to the system's, numbers of numeric columns to the system's decimal separator.
#include "core/Lesebericht.h"
#include "survey/Survey.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr char SurveyMarke = '\xA5';

// The read report, and whether the file named the variables at all.
struct SurveyLesebericht : Lesebericht {
    bool kopfGefunden = false;
    bool alteMortalitaet = false;  // the households are in the old layout, numbered by the reader
};

// Reads a survey file's content into s, which the caller has made new (Survey::Neu): the data
// replace the table, each section found replaces its page's data, a section not found leaves
// them. Computes nothing: the caller computes the rows. Without a header (language text 851)
// nothing but the report is valid.
// `datei` names the file in the report.
SurveyLesebericht LiesSurvey(const std::string& inhalt, Survey& s, const std::string& datei = "survey");

// The file's content. Repeated names (in any case) get a leading "_" (in the table too, so the
// survey shows what was written); a row is written when one of columns 2-6 or 8-12 holds
// something and it is not the auto-fill's alone; the cluster table, the households and the
// variable table are written up to their last row that holds something, rows without a name or a
// number among them, so the reader gets back every row the window shows; TAB, CR, LF and the
// marker byte 0xA5 inside a value become blanks; in numeric columns only the cells that read as
// numbers get the system's decimal mark.
std::string SchreibeSurvey(Survey& s);

// A line that starts a section as the writer writes it: the marker byte and a section's word.
bool IstSurveyAbschnittsmarke(const std::string& zeile);

// The fields of a TAB line: a TAB ends each field, so a last TAB gives no extra empty field.
std::vector<std::string> SurveyFelder(const std::string& zeile);

// Open: the file read into a new survey that keeps the current one's page inputs, options and
// reference; its rows computed, the mark cleared. Throws EinAusgabeFehler when the file cannot be
// read; nothing (and bericht.kopfGefunden false) when it has no header. Either way the current
// survey is untouched.
std::optional<Survey> OeffneSurveyDatei(const std::string& pfad, const Survey& aktuell, SurveyLesebericht& bericht);
// Writes the survey to pfad through the ".bak" rotation (the old file becomes name.bak only once
// the new one is complete). Throws EinAusgabeFehler; the old file then stays as it was.
void SpeichereSurveyDatei(Survey& s, const std::string& pfad);
// The name the survey goes by (caption, reports): its file, or for an imported survey that was
// not yet saved the file it came from.
const std::string& SurveyName(const Survey& s);
// What Save as proposes: the survey's file; for an imported survey not yet saved "<source>.as"
// beside the source (north.dbf -> north.as), which Save as asks about, so the source stays; for
// the rows shown under a filter the first free "<name>_1.as", "<name>_2.as", ... beside the file.
std::string SpeichernVorschlag(const Survey& s);

// After a save that wrote the file: 20 rows more when fewer than 20 follow the last child, the
// file first in the recent list, the mark cleared.
void NachDemSpeichern(Survey& s, Feld<std::string, 1, 4>& zuletzt);

// The message shown when the first survey date of a file is no date in the system's format.
inline constexpr const char* ImportDatumsformatMeldung =
    "If this survey was imported please select the correct date format in the Import Window";

}  // namespace kestrum
