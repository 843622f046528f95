#pragma once
// Text, number and date helpers used by every reader, writer and window. Locale-independent:
// the decimal separator and date order come from the globals below, set at start-up.
#include <string>
#include <vector>

namespace kestrum {

// Locale group, set by the start-up.
extern char Dezimalzeichen;               // system decimal separator, default ','
extern std::string SystemDatumsformat;    // "dmy", "mdy", "ymd"
extern std::string SystemDatumstrenner;   // e.g. "."
extern std::string DateiDatumsformat;     // order of the data being read

inline constexpr float Ungueltig = -99999.0f;
inline constexpr float Fehlwert = -1e-7f;  // a missing nutrient value

float StrToZahl(const std::string& text);
float StrToZahlLeer0(const std::string& text);
std::string ZahlToStr(double wert, int breite, int dezimalen);
std::string ZahlToStrMinus(double wert, int breite, int dezimalen);
// A number as ZahlToStr writes it (its rounding, breite + 1 characters at least), but never in
// exponent form and with the given decimal mark. A result that rounds to zero has no minus sign.
std::string FestZahl(double wert, int breite, int dezimalen, char zeichen);
std::string FuelleRechts(const std::string& text, int laenge);
std::string FuelleLinks(const std::string& text, int laenge);
std::string OhneEndLeer(const std::string& text);
std::string OhneAnfLeer(const std::string& text);
std::string OhneEndNullen(const std::string& text);
std::string NaechstesFeld();  // works on Zeile
std::string ZuDezimalZeichen(const std::string& text);
std::string DatumUmwandeln(const std::string& datum);
int StrToIntVorgabe(const std::string& text, int vorgabe);
int StrToInt0(const std::string& text);

// Language text n, or the English default when the description file has none (messages that
// must never be empty: broken files, the end of the program). The default is UTF-8 source text;
// the result is Windows-1252 like every text of the core.
std::string TextOder(int n, const std::string& vorgabe);
// The text with "%1", "%2", ... replaced by the values (file names in messages).
std::string Ersetze(std::string text, const std::vector<std::string>& werte);

}  // namespace kestrum
