#pragma once
// Form letters: RTF templates with placeholders "[Field]" and choice blocks
// "\{text[Field=value]\}" (the braces as a word processor stores typed braces), merged with client
// records, one letter per record, joined into one document with a page break between them.
//
//   Namenstabelle t = BaueNamenstabelle(record, context);
//   std::string brief = Serienbrief(template text, t);
//   Dokument = VerbindeBriefe({brief1, brief2, ...});  ZeigeRtf();
//
// The engine never expands what it inserted, leaves "[...]" that holds RTF control characters
// alone, compares a block's value exactly and always moves on, so no template or value can make
// it loop or break the document's braces. No Qt here.
#include "clients/Klientendatei.h"
#include "clients/Planauswertung.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int MaxBriefnamen = 899;
inline constexpr int MaxPlatzhalterlaenge = 80;

// Names 1..899 and their values for one record: 1..15 the general captions, 16..27 the specific
// names, 28 the notes caption, 101..355 the progress columns (first progress row), 401..655 the
// plans-grid headings (first linked plan).
struct Namenstabelle {
    std::array<std::string, MaxBriefnamen + 1> name{};
    std::array<std::string, MaxBriefnamen + 1> wert{};
    // The value of the lowest-numbered name equal to n (choice blocks); empty when none.
    std::string WertNiedrigster(const std::string& n) const;
};

struct Briefkontext {
    std::array<std::string, 2> geschlechter;        // the entries of the sex list
    std::vector<std::string> planKoepfe;           // plans-grid headings (column 0 ..)
    std::vector<int> auswahl;                      // the selected nutrients
    std::string notizenName;                       // language text 448
};

// Names from Feldnamen, Verlaufsspalten and the context; values from the record, its first
// progress row and its first linked plan (evaluated when its path is not empty and it can be read).
Namenstabelle BaueNamenstabelle(const klient_typ& k, const Briefkontext& ctx);

// The template's lines joined as RTF reads them: a line end that ends a control word becomes
// the blank that ends it, every other one is dropped.
std::string VerbindeVorlagenzeilen(const std::string& text);
// Trailing blanks, line ends and NULs removed, then the final "}" where it closes the document
// (Dokument is held without it); a template that ends inside its document keeps its braces.
std::string OhneSchlussklammer(std::string rtf);

// One letter: the choice blocks resolved, then the placeholders replaced.
std::string Serienbrief(const std::string& vorlage, const Namenstabelle& t);
std::string LoeseAuswahlbloeckeAuf(const std::string& text, const Namenstabelle& t);
// A placeholder takes the value of the highest-numbered name equal to it, compared by the first
// 80 characters; one without such a name is removed.
std::string SetzePlatzhalterEin(const std::string& text, const Namenstabelle& t);

// The letters as one document without its final brace: each letter's closing "}" dropped where it
// closes its document (OhneSchlussklammer), the "{" of every later letter replaced by " \page ".
std::string VerbindeBriefe(const std::vector<std::string>& briefe);

// A template that lists every placeholder: the general and specific names, the notes, the
// progress columns and the plans-grid headings up to the first empty one.
std::string Briefgeruest(const Briefkontext& ctx);

}  // namespace kestrum
