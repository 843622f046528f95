#pragma once
// The rules of typing into the survey grid, apart from the widgets: the character filter per
// column, the way Enter and Tab move on (skipping columns by the age-entry mode, running the
// corrections once after an edit, completing a row with a new auto-filled one), new, inserted and
// deleted rows, and the go-to commands.
#include "survey/Survey.h"

#include <functional>
#include <optional>
#include <string>

namespace kestrum {

// ---- Character filter ------------------------------------------------------------------------

struct Tastenfilter {
    char taste = 0;       // the character that goes into the cell
    int meldung = 0;      // language text of the refusal message, 0 when none
    bool trimmen = false; // the cell text is trimmed on both sides first
};
// The filter for a character typed into column `spalte` (not Enter, Tab or Backspace): CLUSTER
// digits only (800); SEX "m"/"f", "1" -> "m", "2" -> "f" (801); EDEMA "y"/"n", with the grade
// coding also "0" to "3" (802); MONTHS, WEIGHT, HEIGHT, MUAC digits and the decimal separator,
// "." and "," both becoming it (1102); SURVDATE and BIRTHDAT: every printable non-digit becomes
// the date separator. A refused character becomes a blank.
Tastenfilter FilterTaste(int spalte, char taste, char dezimalzeichen, char datumstrenner, bool oedemJaNein);

// ---- Enter and Tab ---------------------------------------------------------------------------

struct Weiterschritt {
    int spalte = 1, zeile = 1;     // where the cursor goes
    int verlasseneZeile = 1;       // the row Enter was pressed in
    bool neueZeile = false;        // a new row was made
    bool geaendert = false;        // a correction or the new row changed the survey
    std::string fehler;            // a conversion message of the auto-fill, shown by the caller
};

// Enter or Tab pressed in row r has moved the cursor to column `ankunft` (the grid moves right
// first). The cursor skips BIRTHDAT ("with months") or MONTHS ("with birthday") and the z-score
// columns; leaving WEIGHT, HEIGHT and EDEMA runs their correction once after an edit (the
// oedema factor asks `frageOedem` with the corrected weight first); after the last named column
// the cursor goes to the next row, a new auto-filled one when the next row has no SURVDATE,
// and then to the first empty cell of that row.
Weiterschritt EnterOderTab(Survey& s, int ankunft, int r, const std::function<bool(const std::string&)>& frageOedem);

// A cell the user typed into: the row is the user's (no longer the auto-fill's alone), and the
// corrections it needs are marked (WEIGHT, HEIGHT, EDEMA, the completion of SURVDATE, BIRTHDAT).
void ZelleGetippt(SurveyTabelle& t, int c, int r);
// The dates typed into row r are completed (GetipptesDatum) once, when their cells are left;
// offeneSpalte is the cell whose editor is still open (-1 for none), which keeps what is typed.
// True when a cell changed.
bool DatenVervollstaendigen(SurveyTabelle& t, int r, int offeneSpalte);

// ---- Rows ------------------------------------------------------------------------------------

struct NeueZeileErgebnis {
    int zeile = 1;
    std::string fehler;  // "'x' is not a valid integer value" when ID or HH of the row above is no integer
};
// The first row from 1 with ID and SEX empty becomes the new row; the table gets one row more;
// the auto-fill switches fill it from the row above (ID and HH plus one, CLUSTER, TEAM and
// SURVDATE copied). A previous ID or HH that is no integer stops the auto-fill there. An empty row
// filled so holds only the auto-fill's values (SurveyTabelle::NurAutomatisch) until someone
// types into it.
NeueZeileErgebnis NeueZeile(SurveyTabelle& t, const SurveyOptionen& o);
// An empty row at r; r and every row below move down.
void ZeileEinfuegen(SurveyTabelle& t, int r);
// Exactly the rows von..bis go; everything below closes up.
void ZeilenLoeschen(SurveyTabelle& t, int von, int bis);

// ---- Go to -----------------------------------------------------------------------------------

// ">>": the row before the first row whose SURVDATE and CLUSTER are both empty (row 1 at least).
int LetzteDatenzeile(const SurveyTabelle& t);
// "ID": the first row whose ID equals the text exactly.
std::optional<int> ZeileMitId(const SurveyTabelle& t, const std::string& id);

// The window's caption: language text 807, the file the survey is saved under (an imported
// survey not yet saved: the name Save proposes, SpeichernVorschlag; under a filter the survey's
// own file followed by textFilter), the number of the last row whose SEX is not empty and
// language text 808.
std::string SurveyTitel(const Survey& s, const std::string& text807, const std::string& text808,
                        const std::string& textFilter = "(filter on)");

}  // namespace kestrum
