#pragma once
// The food table editor's content without a screen: what each of the grid's 250 columns shows
// of a food, how a grid row becomes a food record again, the next free code of a food added by
// the user, the name search, and the checks a save makes before anything is written.
//
// Columns: 0 code, 1 name, 2 second name, 3 energy (nutrient 1, kJ), n + 2 nutrient n (2..224),
// 227 further amount, 228 standard portion, 229 + 2(j-1) / 230 + 2(j-1) the name number and the
// weight of portion j (1..8); 245..249 hold nothing. Row 0 holds the headings, row 1 the units,
// food i stands in row i + 1.
#include "core/Lebensmittel.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrum {

class RecipeFile;

inline constexpr int EditorSpalten = 250;
inline constexpr int EditorKopfzeilen = 2;
inline constexpr int EditorReserve = 100;  // empty rows offered beyond the table
inline constexpr int SpalteCode = 0;
inline constexpr int SpalteName = 1;
inline constexpr int SpalteName2 = 2;
inline constexpr int SpalteZusatzmenge = 227;
inline constexpr int SpalteNormalportion = 228;
constexpr int SpalteNaehrstoff(int n) { return n + 2; }
// The number of a grid row as the user counts the foods: the first food is row 1.
constexpr int EditorZeilennummer(int gridZeile) { return gridZeile - EditorKopfzeilen + 1; }
constexpr int SpaltePortionsname(int j) { return 229 + 2 * (j - 1); }
constexpr int SpaltePortion(int j) { return 230 + 2 * (j - 1); }

// Row 0 and row 1 of a column.
std::string EditorKopf(int spalte);
std::string EditorEinheit(int spalte);
// A column that holds nothing to see: a nutrient without a name, and the columns after the
// portions. The grid hides them.
bool EditorSpalteVerborgen(int spalte);

// The text a column shows of a food: nutrients with their own decimals (unknown values empty),
// the further amount with one decimal, the standard portion and the portion weights without
// decimals (an unknown standard portion empty), the name numbers as integers.
std::string EditorZelle(const lebensmittel_typ& l, int spalte);
// A value as a cell that must give it back exactly: with `dezimalen` decimals when those read
// back as the same number, otherwise with as many more as it takes (a paste of a copied food).
std::string EditorWertGenau(float wert, int dezimalen);

// The record of a grid row: `basis` (the row's own record; an empty one for a new row) with the
// cells the user changed taken over. `geaendert(c)` gives the text of column c when it changed.
//  - code, name and second name cut to 7, 100 and 100 characters;
//  - a nutrient or the standard portion that is no number becomes unknown;
//  - a further amount is taken only when it is 0 or more;
//  - portion j (1..8): its name number (0..255) and its weight (whole grams, 0 or more), each only
//    when its cell is not empty; the first cell that holds no such number ends the portion
//    columns of that food, the later ones keep their values.
using GeaenderteZelle = std::function<std::optional<std::string>(int spalte)>;
lebensmittel_typ UebernimmZeile(lebensmittel_typ basis, const GeaenderteZelle& geaendert);
// The first changed nutrient, standard portion or further amount cell that holds text but no
// number ("3o.8"; empty and "-" are a missing value), or 0: the save refuses such a row rather
// than store the value as missing.
int KeineZahlSpalte(const GeaenderteZelle& geaendert);

// The code "Z" + six digits after the highest such number the codes hold and the highest ever
// given (`bisher`), so that no new food gets a code a deleted one had (plans and notes still
// name it); empty when the numbers are used up.
std::string NaechsterZCode(const std::vector<std::string>& codes, int bisher = 0);
// The highest number of a "Z" code the editor ever gave, kept in the settings record (4 bytes,
// little-endian, in the reserved bytes at 0x1145 that nothing else uses and the defaults keep).
int HoechsterZCode();
void MerkeZCode(int nummer);

// The name search: the upper-cased name, a blank and the second name contain the upper-cased
// search text, or, when the text has a blank before its last character, both its words (the
// part before the first blank and the rest) in any order.
bool NamePasst(const std::string& name, const std::string& name2, const std::string& suchtext);
// Upper case of Windows-1252 text, letter by letter (accented letters too).
std::string GrossCp1252(std::string text);

// The foods of the grid checked for a save and ordered by code. `zeilen`: grid row and record
// of every row that holds a food, in grid order. A row without a code or without a name (blanks
// alone are none), a code used twice and more foods than the table holds are refused: `fehler`
// names the food by its code or name and its row as EditorZeilennummer counts it, `fehlerZeile`
// is the grid row; nothing may be written.
// `reihenfolge` points into the records given.
struct EditorTabelle {
    std::vector<const lebensmittel_typ*> reihenfolge;
    std::string fehler;
    int fehlerZeile = 0;
};
EditorTabelle PruefeUndOrdne(const std::vector<std::pair<int, const lebensmittel_typ*>>& zeilen);

// What the user changed against the table the editor was filled with. `zeilen`: for every grid
// row that holds a food, the index into `vorlage` of the food it was filled with (-1 for a row
// the user added) and its record as it would be saved. A row counts as changed when its record
// differs in any byte from the one loaded.
struct EditorAenderungen {
    std::vector<std::pair<std::string, lebensmittel_typ>> geaendert;  // code as loaded, record as saved
    std::vector<lebensmittel_typ> neu;
    std::vector<std::string> geloescht;  // codes as loaded
    bool Leer() const { return geaendert.empty() && neu.empty() && geloescht.empty(); }
};
EditorAenderungen VergleicheMitVorlage(const std::vector<lebensmittel_typ>& vorlage,
                                       const std::vector<std::pair<int, const lebensmittel_typ*>>& zeilen);

// The editor's changes written onto the table as it is now (another window may have stored it
// since the editor was filled), in code order. A food that the other window changed too (or
// removed, or added under the same code) is a conflict, named in `konflikte`; it gets the
// editor's record when `eigeneBeiKonflikt`, else it stays as the table holds it.
struct Zusammenfuehrung {
    std::vector<lebensmittel_typ> tabelle;
    std::vector<std::string> konflikte;  // names
};
Zusammenfuehrung FuehreZusammen(const std::vector<lebensmittel_typ>& jetzt, const std::vector<lebensmittel_typ>& vorlage,
                                const EditorAenderungen& aenderungen, bool eigeneBeiKonflikt);

// The names of the recipes of the file that use the code as an ingredient.
std::vector<std::string> RezepteMitZutat(const RecipeFile& rezepte, const std::string& code);

// The codes that recipes of the file use as ingredients.
std::set<std::string> ZutatenCodes(const RecipeFile& rezepte);
// A food may not leave the table while a recipe uses it, unless it is a recipe or dish itself.
bool LoeschenVerboten(const std::string& code, const std::set<std::string>& zutaten);

}  // namespace kestrum
