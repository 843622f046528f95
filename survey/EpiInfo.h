#pragma once
// EpiInfo 6 data files (".rec"), text:
//
//   line 1            the number of fields: the characters before the first blank (leading
//                     blanks skipped); more than 240 are read, the first 240 imported
//   one line a field  the name in characters 2..13, the width in characters 39..40
//   then the records  each the values of all fields in field order, every value exactly its
//                     width, continued over ceil(W / 78) lines (at least one) of which the
//                     first 78 characters are record text; W is the sum of the widths
//
// A line shorter than 78 characters counts as filled with blanks. The data end at the end of
// the file or at a DOS end-of-file byte (0x1A); empty lines at the end are no records.
#include "survey/Import.h"

#include <string>

namespace kestrum {

inline constexpr int EpiZeichenProZeile = 78;

// The number of lines one record takes.
int EpiZeilenProSatz(int satzbreite);

// The content of a ".rec" file. `name` is the file as messages name it. Throws EinAusgabeFehler
// for a field list that is broken or longer than the file.
Importdatei LiesEpiInfo(const std::string& inhalt, const std::string& name);

}  // namespace kestrum
