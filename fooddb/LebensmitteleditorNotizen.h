#pragma once
// The food notes "lm_info.dat" (program folder, rewritten through "lm_info.bak"): CP1252 text
// with CRLF, one entry per food that has notes:
//   "°" code TAB name TAB      the header (° is the byte 0xB0)
//   (empty line)
//   the note lines
//   (empty line)
// An entry is found by its exact header ("°" + code + TAB), never by a line that merely holds the
// code, and ends at the next header; a degree sign inside a note line is text like any other.
#include <string>
#include <vector>

namespace kestrum {

class Lesebericht;

inline constexpr const char* Notizdateiname = "lm_info.dat";
inline constexpr const char* NotizBakname = "lm_info.bak";

// A line shaped like a header: 0xB0, a code of 1 to 7 characters, TAB, a name, TAB at the end.
bool IstNotizkopf(const std::string& zeile);
std::string NotizKopf(const std::string& code, const std::string& name);

// The notes of a food: the lines after its header up to the next header, without an empty first
// line and without the empty lines at the end. None: empty.
std::vector<std::string> LiesNotiz(const std::vector<std::string>& datei, const std::string& code);
// The file's lines with the food's entry written anew under its code and name (appended after one
// empty line when the food has none yet; a food without an entry and without notes leaves the
// lines as they were): the note lines up to the last non-empty one (all the
// box shows), at least one. A note line shaped like a header loses its final TAB, so that it cannot
// end the entry when the file is read again.
std::vector<std::string> SchreibeNotiz(const std::vector<std::string>& datei, const std::string& code,
                                       const std::string& name, const std::vector<std::string>& notiz);

// The file in the program folder; a missing file holds no notes. The report names a last line
// without its line end and UTF-8 text (read as Windows-1252).
std::vector<std::string> LadeNotizdatei(Lesebericht& bericht);
std::vector<std::string> LadeNotizdatei();
// Throws EinAusgabeFehler when the file cannot be written; the old file stays then.
void SpeichereNotizdatei(const std::vector<std::string>& zeilen);

}  // namespace kestrum
