#pragma once
// "deckung.dat", the deficit-coverage lists: blocks of a header (the byte 0xFE followed by a
// nutrient's long name), one unused line, food codes one per line and an empty line. This is the
// one reader of the file for the counselling letter, the evaluations and the coverage editor, so
// that a list the editor shows is the list the letter uses: a header's name counts without its
// trailing blanks and a code without blanks around it; a block ends at a line that is empty or
// blank, at the next header or at the end of the file; the line after a header is passed over
// unless it is a header itself.
#include <cstddef>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Deckungsdateiname = "deckung.dat";
inline constexpr unsigned char Deckungsmarke = 0xFE;

// One block of the deficit-coverage file.
struct Deckungsliste {
    std::string name;                // the header without its marker and trailing blanks
    std::vector<std::string> codes;  // food codes in file order
    size_t anfang = 0, ende = 0;     // its lines [anfang, ende), the closing empty line included
};

bool IstDeckungskopf(const std::string& zeile);
std::vector<Deckungsliste> LiesDeckungslisten(const std::vector<std::string>& zeilen);
// Program folder's "deckung.dat"; missing or unreadable: no lists.
std::vector<Deckungsliste> LadeDeckungslisten();
// The first list whose header is the long name (trailing blanks ignored); nullptr when none.
const Deckungsliste* FindeDeckungsliste(const std::vector<Deckungsliste>& listen, const std::string& langname);

}  // namespace kestrum
