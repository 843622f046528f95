#pragma once
// The merge of several survey files into the open (new) survey: the union of their variables by
// name, all their children and all their households, in the order of the files. Each file is read
// as Open reads it (its own date order, its own decimal separator and variable types), every row
// is computed with the survey's reference, and the survey is marked modified: it lives in no file
// yet. Variables matched by name: the k-th column of a name in a file goes to the k-th column of
// that name in the survey. An added variable takes its type and range from the first file that
// has it. The other sections of the files (planning, training, results, options) are not taken.
#include "survey/Survey.h"

#include <string>
#include <vector>

namespace kestrum {

struct Zusammenfuehrungsquelle {
    std::string name;    // the file, as messages name it
    std::string inhalt;  // its bytes
};

struct ZusammenfuehrenErgebnis {
    int kinder = 0;
    int haushalte = 0;
    std::vector<std::string> hinweise;  // what the reader could not place, per file, a line each
    Lesebericht bericht;                // the same findings, kept with the survey for its first save
};

// Throws EinAusgabeFehler naming the file when a file holds no survey, or when the variables of
// all files together are more than the table holds; the survey is then untouched.
ZusammenfuehrenErgebnis Zusammenfuehren(Survey& s, const std::vector<Zusammenfuehrungsquelle>& dateien);

}  // namespace kestrum
