#pragma once
// The recipe file "rezepte.dat" (and "rezeptebls.dat" of a reference table): one block per
// recipe, CP1252 text with CRLF line ends:
//   weight TAB code TAB name          the header; code "_", "X" or "Y" and six more characters
//   Zusammensetzung:
//   amount TAB code TAB name TAB portion     one line per ingredient
//   (empty line)                       ends the ingredient list
//   notes lines, or one empty line
//   (empty line)
// Every reader and writer finds blocks through RecipeFile, so they all agree on where a block
// begins and ends.
#include "core/Lesebericht.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrum {

inline constexpr const char* Rezeptdateiname = "rezepte.dat";
inline constexpr const char* RezeptBakname = "rezepte.bak";
inline constexpr const char* RezeptdateinameBls = "rezeptebls.dat";
inline constexpr const char* Zusammensetzungszeile = "Zusammensetzung:";
// Ingredients that weigh this much less than the header count as the header's weight.
inline constexpr double RezeptGewichtToleranz = 4.05;

struct RezeptZutat {
    std::string menge;    // as typed ("," or ".")
    std::string code;
    std::string name;
    std::string portion;  // may be empty
    // Fields after the fourth, from the TAB before the fifth on, written back as they were.
    std::string weitere = {};
};

struct Rezeptblock {
    std::string gewicht;  // header weight text as written
    std::string code;
    std::string name;
    std::vector<RezeptZutat> zutaten;
    std::vector<std::string> notizen;  // without trailing empty lines
    // Header fields after the third, from the TAB before the fourth on, written back as they were.
    std::string kopfWeitere = {};
    // The header weight in grams ("250", "312,5" and "    250.00" alike); 0 when empty.
    float Gewicht() const;
};

// A recipe code: 7 characters, the first "_", "X" or "Y".
bool IstRezeptcode(const std::string& code);
// Field n (1-based) of a TAB-separated line; empty when the line has fewer fields.
std::string TabFeld(const std::string& zeile, int n);
// The header weight text: 3 decimals in the system separator, trailing zeros, a trailing decimal
// mark and leading blanks removed (250 -> "250", 312.5 -> "312,5").
std::string RezeptGewichtText(double gramm);

class RecipeFile {
public:
    RecipeFile() = default;
    explicit RecipeFile(std::vector<std::string> zeilen) : z_(std::move(zeilen)) {}
    // Throws EinAusgabeFehler when the file cannot be read.
    static RecipeFile Lade(const std::string& pfad);

    const std::vector<std::string>& Zeilen() const { return z_; }
    size_t size() const { return z_.size(); }

    // Header test: the line's second field is a recipe code and the next line is the composition
    // line. (A notes line or an ingredient that is itself a recipe does not pass.)
    bool IstKopf(size_t i) const;
    // The weaker test of older files: the second field is a recipe code.
    bool IstKopfLose(size_t i) const;

    // The header of the recipe: a header line whose second field is the code; in files not
    // written by this program (only when mitSuche), the first line that contains the code and
    // stands before a composition line, never an ingredient or notes line or another recipe's
    // header. A recipe without a block has none.
    std::optional<size_t> FindeRezept(const std::string& code, bool mitSuche = true) const;
    // FindeRezept(code, false) for every code at once: the block each reader takes when a file
    // holds two for one code.
    std::unordered_map<std::string, size_t> Koepfe() const;
    // The first line whose second field equals the code.
    std::optional<size_t> FindeNachFeld2(const std::string& code) const;
    // First line of the ingredient list (the line after the composition line) and the line
    // that ends it (the first empty line, the header of the next block when no empty line came
    // before it, or size() at the end of the file). Ingredient lines after an empty line still
    // belong to the list while the lines before it do not reach the header's weight; Zutaten
    // skips such empty lines.
    size_t ZutatenAnfang(size_t kopf) const { return kopf + 2; }
    size_t ZutatenEnde(size_t kopf) const;
    // Where the block of the header at kopf ends: the next line after its ingredient list whose
    // second field is a recipe code, or size().
    size_t BlockEnde(size_t kopf) const;
    // The grams of the ingredient lines (an amount that is no number counts 0).
    double ZutatenGewicht(size_t kopf) const;
    // Every header of this program's layout that holds the code, in file order.
    std::vector<size_t> AlleKoepfe(const std::string& code) const;

    std::vector<RezeptZutat> Zutaten(size_t kopf) const;
    std::vector<std::string> Notizen(size_t kopf) const;
    Rezeptblock Block(size_t kopf) const;
    std::optional<Rezeptblock> Rezept(const std::string& code) const;

private:
    bool IstZutatenzeile(size_t i) const;
    // Amount, a 7-character code and a name: a line that reads as an ingredient wherever it stands.
    bool IstZutatenform(size_t i) const;
    bool IstFremderKopf(size_t i) const;
    std::vector<std::string> z_;
};

// What stands in the way of taking the block at kopf as the recipe of its code: a header not in
// its form, an empty line inside its ingredients, an ingredient line without a code, ingredients
// that do not weigh what the header says, another block for the same code. `datei` names the file in the report.
// True when the dish's values must not be recomputed from the block without a question (the
// weight does not agree, or a line has no code).
// A file whose last line has no line end (the writers always end with one) was cut: named.
void PruefeRezeptdateiEnde(const std::string& inhalt, Lesebericht& bericht,
                           const std::string& datei = Rezeptdateiname);
// The ingredient lines weigh more or less than the header says (beyond RezeptGewichtToleranz).
bool GewichtWeicht(const RecipeFile& f, size_t kopf);
bool PruefeRezeptblock(const RecipeFile& f, size_t kopf, Lesebericht& bericht,
                       const std::string& datei = Rezeptdateiname);

// The lines of a block in the canonical layout (notes cut to their last non-empty line, with an
// empty line before notes that begin with one; no notes: one empty line). A notes line whose second TAB field looks like a
// recipe code has its TABs written as blanks.
std::vector<std::string> BlockZeilen(const Rezeptblock& b);
// The block that the plan-as-recipe command appends: three empty lines, a header whose weight is
// right-aligned in 10 characters with 2 decimals and a point, the ingredients, one empty line.
std::vector<std::string> PlanRezeptZeilen(double gramm, const std::string& code, const std::string& name,
                                          const std::vector<RezeptZutat>& zutaten);

// Pure operations on the lines of a file.
// The older fixed-column layout converted; lines already converted stay as they are only when the
// caller checked BrauchtUmstellung.
std::vector<std::string> KonvertiereAlteRezepte(const std::vector<std::string>& zeilen);
// True for a file of at least 128 bytes in the older layout by its structure: its first non-empty
// line is an old header (weight in columns 1-5, a recipe code in 6-12, a blank in 13, no TAB)
// followed by the composition line, and no line is a header of the current layout.
bool BrauchtUmstellung(const std::string& inhalt);
// Replaces the block of the code by the new lines. Returns false (lines unchanged) when no
// header holds the code.
bool ErsetzeBlock(std::vector<std::string>& zeilen, const std::string& code, const std::vector<std::string>& neu);
// Only the blocks of the given codes, in the given order; codes without a block are skipped. A code
// with two blocks keeps both: which one is the recipe is the user's choice.
std::vector<std::string> BehalteBloecke(const std::vector<std::string>& zeilen, const std::vector<std::string>& codes);

// The file in the program folder. Rewrites go through "rezepte.bak" and never lose the old file.
// The start-up conversion; returns true when the file was converted. A file whose first line is
// no current header but which is not in the old layout either stays as it is, named in `bericht`.
bool RezepteUmstellen(Lesebericht* bericht = nullptr);
// The recipe save: false when the file has no block of the code, or the weight is not above 0
// or above 99999 (the file then stays as it was). Throws EinAusgabeFehler when the file is
// missing or cannot be written.
bool ErsetzeRezept(const std::string& code, const Rezeptblock& neu);
// After the food table was saved: keeps the blocks of these recipe codes (food-table order).
void BehalteRezepte(const std::vector<std::string>& codes);
// The same for the recipe foods ("_", "X", "Y") of LebensmittelTabelle, in table order.
void BehalteRezepteDerTabelle();
// Appends lines: rewritten through "rezepte.bak" (mitBak) or in place (write-then-rename).
void HaengeRezeptzeilenAn(const std::vector<std::string>& zeilen, bool mitBak);
// Reads "rezepte.dat" of the program folder (EinAusgabeFehler when it is missing).
RecipeFile LadeRezeptdatei();
// Whether a new recipe code would meet an old one: a line of "rezepte.dat" whose second field is
// the code, or an entry of the food notes "lm_info.dat" under it.
bool RezeptcodeInDateien(const std::string& code);

}  // namespace kestrum
