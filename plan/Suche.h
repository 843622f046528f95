#pragma once
// Finding a food from what the user typed into a grid: a food number, a food code (or its
// beginning), or one or two words of the name. The hits go to Trefferliste / Trefferzahl
// (core/Global.h); the caller takes a single hit at once and opens the pick list for more.
#include <string>

namespace kestrum {

// The first word of the last search, and its second word (during a code search: the
// upper-cased code that was finally looked for). At most 31 characters each.
extern std::string Suchwort1;
extern std::string Suchwort2;

void SucheLebensmittel(const std::string& text);

// True when the first word of a search text is shaped like a food code.
bool IstCodeWort(const std::string& wort);

}  // namespace kestrum
