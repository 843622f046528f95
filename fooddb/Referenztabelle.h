#pragma once
// A reference food table "*.fta" as the import window shows it: its foods in file order, the
// marks that tell which of them the system already knows, and the import of the marked ones
// into a copy of the food table (with the dish recipes of "rezeptebls.dat" and the ingredient
// foods those need). No widgets: the window TGesamtBls reads and writes its grid through this.
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"

#include <string>
#include <vector>

namespace kestrum {

// The import keeps two places free, as the table editor needs them.
inline constexpr int ReferenzImportGrenze = MaxLebensmittel - 2;

struct Referenztabelle {
    std::vector<lebensmittel_typ> saetze;  // row r of the grid is saetze[r - 1]
    std::string warnung;                   // read, but something was odd (tail, order)

    int Anzahl() const { return static_cast<int>(saetze.size()); }
    // Row 1..n of the food with exactly this code, n + 1 when none (binary search, byte order).
    int NF(const std::string& code) const;
};

// Reads a table of 1156-byte records. Length bytes beyond their field are clamped; a tail that
// is no whole record is left out and named in `warnung`; a table out of code order is sorted
// (its rows then follow the codes). Throws EinAusgabeFehler when the file cannot be read or
// holds no food.
Referenztabelle LiesReferenztabelle(const std::string& pfad);
Referenztabelle ReferenztabelleAusBytes(const unsigned char* daten, size_t groesse, const std::string& name);

// The list files the marks come from, read from the program folder; a file that is missing or
// unreadable gives no marks of its letter and is named in `fehlend`.
struct Markenquellen {
    std::vector<std::string> deckung;    // "deckung.dat"
    std::vector<std::string> rezepte;    // "rezepte.dat"
    std::vector<std::string> interview;  // "intervie.dat"
    std::vector<std::string> fehlend;    // file names
};
Markenquellen LiesMarkenquellen(const std::string& ordner);

// Column 2 of every row (index r - 1), built from the food table in memory and the list files:
// n (the code is in the table), d, r, i (in the coverage, recipe and interview files), in that
// order, and the user's m after them where the row has no n. `vorher` holds the marks shown so
// far (empty the first time): only its m marks are kept.
std::vector<std::string> BaueMarken(const Referenztabelle& t, const Markenquellen& q,
                                    const std::vector<std::string>& vorher);

// True when every row of the marks holds n: the food table has every food of the reference, so
// nothing can be marked or imported.
bool AlleSchonInTabelle(const std::vector<std::string>& marken);

// The mark command on one cell: nothing on a row with n; else the first m removed, or m added.
std::string UmschalteMarke(const std::string& zelle);
// The all command: m added where neither n nor m stands.
std::string MarkiereAlle(const std::string& zelle);

// Windows-1252 upper case (a-z, the accented letters, š, œ, ž, ÿ).
std::string Gross1252(std::string s);
// Rows (1-based) whose name or code contains the text, upper-cased; an empty text finds nothing.
std::vector<int> SucheInNamen(const Referenztabelle& t, const std::string& text);

struct ReferenzImport {
    std::vector<lebensmittel_typ> tabelle;  // the new food table, in code order
    std::vector<std::string> rezeptzeilen;  // to append to "rezepte.dat" (empty: nothing)
    std::vector<std::string> neueCodes;     // the foods added, in the order they came in
    std::vector<std::string> rezeptBehalten;  // dishes whose block rezepte.dat already had
    int schonDa = 0;      // marked foods whose code the table already held
    int ohneCode = 0;     // marked records without a code
    int voll = 0;         // marked and ingredient foods left out because the table was full
};

// Imports the marked rows (1-based, ascending) of t into a copy of the table (entries 1..n of
// `tabelle`, in code order). A dish (code X or Y) of a table whose file name begins with
// "gesamter_bls" (any case) brings its recipe block from `rezepteBls` (when given: the lines of
// "rezeptebls.dat") and the ingredient foods the table lacks, taken from t. A code the table
// holds already is never added twice. Names lose their trailing blanks. A dish that `rezepte`
// (the recipe file it goes into, when given) has a block for keeps that block: nothing is
// appended, the dish is listed in rezeptBehalten, and the kept block's ingredients are brought.
ReferenzImport ImportiereMarkierte(const std::vector<lebensmittel_typ>& tabelle, const Referenztabelle& t,
                                   const std::vector<int>& zeilen, const std::string& dateiname,
                                   const std::vector<std::string>* rezepteBls, const RecipeFile* rezepte = nullptr);

// The block a dish brings: its header (second field the code, followed by the composition line),
// that line and the ingredient lines, then one empty line. Empty when the file has no such header.
std::vector<std::string> Gerichtsblock(const RecipeFile& f, const std::string& code);

}  // namespace kestrum
