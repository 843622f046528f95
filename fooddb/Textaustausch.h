#pragma once
// The food table as a TAB-separated text file "lebensmittel.txt" for the spreadsheet: a title,
// a header of the current headings and nutrient short names, a unit line, and one line of 245
// fields per food. The import reads such a file back, checked as a whole before anything changes.
// No widgets: the menu commands are in TextaustauschBefehle.cpp.
#include "core/Lebensmittel.h"
#include "platform/Fehler.h"

#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Textdateiname = "lebensmittel.txt";
inline constexpr int TextFelder = 245;  // 3 + 224 + 2 + 16

// A value as the export writes it: 3 decimals at least, more where 3 would not give the same
// Single back, right-aligned in 13 characters or more, the system decimal separator.
std::string ExportZahl(float wert);
// A nutrient value: empty for a missing (negative) one, else ExportZahl.
std::string ExportWert(float wert);
// Line 2 as the export writes it, from the current language texts and short names.
std::string ExportKopfzeile();
// One food line (each field followed by TAB), without its line end.
std::string ExportZeile(const lebensmittel_typ& l);
// The whole file: title, header, units and the foods, CP1252 with CRLF line ends. When the
// names alone would make the file read as UTF-8, the title ends with ExportKennung.
std::string ExportText(const lebensmittel_typ* erste, size_t anzahl);
inline constexpr const char* ExportKennung = " \x96 Windows-1252";  // an en dash after a blank

// The whole file in one read (the text of a large table is tens of megabytes). Throws
// EinAusgabeFehler when it cannot be opened or read.
std::string LiesGanzeDatei(const std::string& pfad);

// The header compared by the import: trailing TABs and every double quote removed, one TAB appended.
std::string NormierterKopf(const std::string& zeile);

// How the file's bytes read. UTF-8: a byte order mark, or bytes above 0x7F that all form valid
// UTF-8 sequences, unless every character those give is one Windows-1252 does not have while
// every byte is one it does (Windows-1252 text such as "JOS\xC9\x92S" forms valid UTF-8 by
// chance). Anything else is Windows-1252.
enum class Kodierung { Cp1252, Utf8, Utf8MitBom };
Kodierung ErkenneKodierung(const std::string& bytes);

// The file's bytes as Windows-1252: a UTF-8 file (ErkenneKodierung) is converted, anything else
// is taken as it is. A character that Windows-1252 has no byte for throws TextImportFehler
// naming its line and field.
std::string AlsCp1252(const std::string& bytes, bool& warUtf8);

// A file the import refuses as a whole: the message names the line (as a spreadsheet numbers
// it) and the column where that applies.
struct TextImportFehler : KonvertierungsFehler {
    TextImportFehler(const std::string& meldung, int zeile, int spalte)
        : KonvertierungsFehler(meldung), zeile(zeile), spalte(spalte) {}
    int zeile;   // 1-based line of the file, 0 for the file as a whole
    int spalte;  // 1-based field, 0 for the whole line
};

struct TextImport {
    bool fremderKopf = false;               // line 2 is not this program's header: nothing read
    bool utf8 = false;                      // the file was UTF-8
    std::vector<lebensmittel_typ> tabelle;  // sorted by code; quelle and bild 0
    // Signs of a file cut short: the first food line with fewer fields than the export writes
    // (0: none) and its field count, and a last line without its line end.
    int kurzeZeile = 0;
    int kurzeFelder = 0;
    bool ohneZeilenende = false;
    bool Abgeschnitten() const { return kurzeZeile > 0 || ohneZeilenende; }
};

// Parses the file's bytes against the expected header (ExportKopfzeile()). Empty lines are
// skipped; fields a spreadsheet put in double quotes lose them. Throws TextImportFehler for a
// food line that cannot be taken as it stands (an empty or repeated code, a number field that
// holds no number, a portion name number outside 0..255), for more than 30000 foods and for a
// file without any.
TextImport LiesLebensmittelText(const std::string& bytes, const std::string& erwarteterKopf);

// The column name used in messages: "Code", a heading or short name, "portion 3", ...
std::string TextSpaltenname(int spalte);

}  // namespace kestrum
