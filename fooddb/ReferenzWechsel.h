#pragma once
// The food table replaced or grown as a whole (the imports and the take-over of an earlier
// version): the new table is written first and only then made the table in memory, so a failed
// write leaves both as they were. Food numbers held by open windows then point at other foods:
// the pick list closes and the last search hits and a pending choice are dropped.
#include "core/Lebensmittel.h"

#include <vector>

namespace kestrum {

// Writes `neu` (in code order) as "bls.dat" of the program folder, the previous file becoming
// "bls.bak", then makes it the table in memory and calls TabelleGewechselt. With
// markenBehalten, a food whose code the old table held keeps its source mark and picture flag.
// Throws EinAusgabeFehler when the file cannot be written; nothing has changed then.
void UebernimmTabelle(std::vector<lebensmittel_typ> neu, bool markenBehalten);

// Food numbers are indices into the table: after it changed, none held elsewhere is kept.
void TabelleGewechselt();

// Entries 1..LebensmittelAnzahl of the table in memory, as a copy.
std::vector<lebensmittel_typ> TabellenKopie();

}  // namespace kestrum
