#pragma once
// The row filter of the survey table: rows are removed by conditions on one column, the rows
// there were before are kept with the survey, and removing the filter brings exactly those back.
// The backup belongs to the survey it was made on: a new, opened, imported or merged survey has
// none, and "Save as" makes the filtered rows a survey of their own (Survey::filterAktiv).
#include "survey/Survey.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrum {

// The texts of the dialog's edits. An empty edit of "=" or "<>" stands for the empty text.
struct Filterbedingung {
    std::array<std::string, 3> gleich;    // g1, g2, g3
    std::string mindestens, hoechstens;   // gr (>=), kl (<=): ignored when no number
    std::array<std::string, 3> ungleich;  // u1, u2, u3
};

struct Filtersicherung {
    SurveyTabelle daten;           // every row and column before the first filter
    Variablentabelle variablen;
    uint64_t gefiltert = 0;        // fingerprint of the survey right after the last filter
    bool geaendertVorher = false;  // changed under an earlier filter, before the last one
    // The modified mark before the first filter, and what else the survey file holds then:
    // removing the filter gives that survey back, modified only when it was or when one of these
    // changed meanwhile.
    bool geaendert = false;
    bool inDatei = false;  // every row before the first filter is in the survey's file
    Planungsdaten planung;
    Trainingsdaten training;
    Mortalitaetsdaten mortalitaet;
    Ergebnisdaten ergebnisse;
    std::vector<std::string> optionen;  // the options section's lines
    char referenz = 'N';
    // Rows are told apart by their Herkunft: 1.. the rows of `daten`, from `naechsteId` on rows
    // added under the filter. `versteckt` holds every row a filter hid, as it was then.
    uint32_t naechsteId = 0;
    SurveyTabelle versteckt{1, 1};
};

// A text that is a number, as the filter and the sort see it.
bool IstFilterzahl(const std::string& text);

// Runs the four passes ("=", ">=", "<=", "<>") over rows 1..last on column `spalte`; the rows
// removed close up. The first filter of a survey keeps a backup of everything. Then 15 empty rows
// follow when one of the last three rows has a value in the column. `zaehler` is told the number
// of rows examined so far (over all passes). Returns the number of rows removed.
int FilterAnwenden(Survey& s, int spalte, const Filterbedingung& b,
                   const std::function<void(int)>& zaehler = {});

// A backup of this survey exists (Remove Filter is possible).
bool FilterEntfernbar(const Survey& s);
// The filtered rows or the variables changed since the filter was applied.
bool GeaendertSeitFilter(const Survey& s);
// A filter hides rows that are in no file: the survey had no file, or unsaved changes, when it
// was first filtered, or a row changed or added under a filter was hidden by a later one. Saving
// only the rows shown would leave those rows nowhere.
bool VerborgeneZeilenUngesichert(const Survey& s);
// Every column named before the first filter has its name and place, so each row shown can go
// back into the whole survey (FilterEntfernenMitAenderungen); the variables are those shown.
bool AenderungenZurueckfuehrbar(const Survey& s);
// The whole survey with what was done under the filter: the rows shown replace the rows they
// came from, rows deleted under the filter are gone, rows added follow the row above them, rows
// hidden stay as they were hidden. The survey is modified; the filter state ends. Nothing when
// AenderungenZurueckfuehrbar does not hold.
bool FilterEntfernenMitAenderungen(Survey& s);
// Every row and column as before the first filter, computed with the survey's reference; the
// filter state ends. The modified mark is the one before the filter, set when the pages, the
// options or the reference changed meanwhile: changes to the filtered rows are gone with them.
void FilterEntfernen(Survey& s);

// Fingerprint of the data and the variable table.
uint64_t Fingerabdruck(const Survey& s);

}  // namespace kestrum
