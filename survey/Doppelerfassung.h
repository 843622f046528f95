#pragma once
// The check of a double data entry: two survey files typed from the same forms are compared line
// by line, and the lines that differ are listed in an RTF report, one row per differing field with
// the line number, the variable and both values at fixed tab stops. The anthropometric part runs
// from the header (line 0) over the children to the first section; the mortality part over the
// households after the "Mortality" marker. Trailing blanks and TABs do not count, nor do lines of
// nothing but blanks (an empty line, a stray CR), which hold no child for the reader. A file with
// more lines than the other has its extra lines listed against the end of the other's part; a
// missing mortality section is reported as such, never as identical data.
#include <string>

namespace kestrum {

struct Doppeldatei {
    std::string name;    // as the report names it (the file name shown in the dialog)
    std::string inhalt;  // the file's bytes
};

struct Doppelergebnis {
    std::string rtf;                  // the report, without the final closing brace (as Dokument)
    int unterschiedeAnthro = 0;       // differing line pairs of the anthropometric part
    int unterschiedeMortalitaet = 0;
    bool mortalitaetFehlt1 = false, mortalitaetFehlt2 = false;
};

Doppelergebnis Doppelerfassung(const Doppeldatei& datei1, const Doppeldatei& datei2, bool anthropometrie,
                               bool mortalitaet);

}  // namespace kestrum
