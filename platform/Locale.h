#pragma once
// What the desktop says about numbers and dates.
#include <string>

namespace kestrum {

// The system decimal separator ('.' or ','; ',' when the desktop names none).
char SystemDezimalzeichen();
// 3 August 1994 in the system's short date format, e.g. "03.08.1994" or "8/3/94".
std::string SystemKurzdatum3August1994();
// The system short date format pattern as Qt gives it (e.g. "dd.MM.yy").
std::string SystemDatumsmuster();

// The C library's number and character-class rules back to "C". Qt's application object sets
// them from the desktop, after which printf("%f") writes "1,5" and isalpha() takes "ä" as a
// letter of a control word in a German desktop; call this right after making it. The system's
// own separator and date order are read through Qt (above), not through the C locale.
void SetzeCLocale();

// Byte-wise character classes of ASCII, the same in every locale. Windows-1252 letters above
// 0x7F are no letters here, as in the file formats' rules (codes, control words, keys).
constexpr bool IstAsciiBuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IstAsciiZiffer(char c) { return c >= '0' && c <= '9'; }
constexpr bool IstHexZiffer(char c) { return IstAsciiZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr char AsciiGross(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiKlein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiGross(std::string s);
std::string AsciiKlein(std::string s);

}  // namespace kestrum
