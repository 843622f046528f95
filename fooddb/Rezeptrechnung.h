#pragma once
// The nutrient values of recipe foods ("_", "X", "Y") computed from their recipes: the saving of
// one recipe from the recipe window and the recompute of every recipe of "rezepte.dat", with the
// yield file "ausbeute.dat" and the two check reports. No widget here; the window hands over
// what its controls hold.
//
// One rule for both: the values per 100 g of the dish are the ingredients' values weighted by
// amount / recipe weight, divided by the weight yield and multiplied by each nutrient's
// retention factor; then water is what the other gram components leave of 100 g. So a saved
// recipe comes out of a recompute unchanged.
//
// "ausbeute.dat": CP1252, CRLF, one line per recipe, every field followed by a TAB:
//   code, name, yield as typed, then the retention factors of nutrients 1..224 as text.
//   An empty field, "0", or a text that is no number above 0 means 1.
#include "core/Feld.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrum {

inline constexpr const char* Ausbeutedateiname = "ausbeute.dat";
inline constexpr const char* AusbeuteBakname = "ausbeute.bak";
inline constexpr const char* Rezeptfehlerdateiname = "rezfehler.txt";
inline constexpr const char* Vergleichsdateiname = "vergleich.txt";
inline constexpr const char* Referenztabellenname = "gesamter_bls.fta";
inline constexpr float RezeptHoechstgewicht = 99999;
// No food holds this much of any nutrient per 100 g in any unit of the table (100 g are 1e8 ug):
// a recipe value beyond it comes from an absurd yield or retention factor.
inline constexpr float RezeptWertGrenze = 1e8f;

// The gram components that water by difference subtracts: protein, fat, carbohydrate, ash and
// alcohol. The delivered table's carbohydrate is by difference and already holds the fibre, so
// fibre (6) is not taken twice; 8 is unused and 55 is a carotenoid in micrograms.
inline constexpr int WasserDifferenz[] = {3, 4, 5, 7, 9};
inline constexpr int Wassernummer = 2;

// Weight yields outside this range no cooking gives (reduced to a tenth, swollen tenfold): the
// window asks before it saves one.
inline constexpr float MinAusbeute = 0.1f;
inline constexpr float MaxAusbeute = 10.0f;

// The weight yield of a yield-file or yield-field text: a number above 0, else 1.
float AusbeuteWert(const std::string& text);
// A retention factor of a yield-file field: a number above 0, else 1.
float FaktorWert(const std::string& text);

struct Ausbeutezeile {
    std::string code;
    std::string name;
    std::string ausbeute;
    Feld<std::string, 1, MaxNaehrstoffe> faktor;  // texts as stored; empty = 1
    std::vector<std::string> weitere = {};         // fields after the last factor, kept as they were

    static Ausbeutezeile AusText(const std::string& zeile);
    // Every field followed by a TAB.
    std::string Text() const;
};

class AusbeuteDatei {
public:
    AusbeuteDatei() = default;
    explicit AusbeuteDatei(std::vector<std::string> zeilen);
    // The file of the program folder; a missing file is an empty one. Throws EinAusgabeFehler
    // when it exists but cannot be read.
    static AusbeuteDatei Lade();

    const std::vector<std::string>& Zeilen() const { return z_; }
    // The recipe's line: the first whose first field is the code. A recipe without one gets
    // its line appended by Setze.
    std::optional<size_t> Finde(const std::string& code) const;
    std::optional<Ausbeutezeile> Zeile(const std::string& code) const;
    // Code, name, yield and a factor per nutrient: a line of another count was damaged (a stray
    // TAB shifts every factor), and its fields belong to no nutrient.
    static constexpr size_t Felder = 3 + static_cast<size_t>(MaxNaehrstoffe);
    size_t Feldzahl(size_t zeile) const;
    bool Intakt(size_t zeile) const;
    // The code's line damaged: named in the report (a save that replaces it loses it); true then.
    bool Pruefe(const std::string& code, Lesebericht& bericht) const;
    // Every other line that is damaged (field count, a first field that is no recipe code): named,
    // written back as it stands. `ausser`: the recipe whose own line Pruefe names.
    void PruefeDatei(Lesebericht& bericht, const std::string& ausser = {}) const;
    // The line of the code replaced by the new one, or appended when there is none.
    void Setze(const Ausbeutezeile& z);
    // Rewrites the file of the program folder through "ausbeute.bak".
    void Speichere() const;

private:
    std::vector<std::string> z_;
    std::unordered_map<std::string, size_t> erste_;  // first field -> first line
};

// One ingredient taken into the computation: its amount in grams and its food.
struct Rezeptanteil {
    float menge = 0;
    const lebensmittel_typ* lm = nullptr;
};

// Sum of amount / weight x value per nutrient, in Single precision; missing (negative) values
// are added as they are.
Feld<float, 1, MaxNaehrstoffe> Rohwerte(const std::vector<Rezeptanteil>& anteile, float gewicht);
// The yield and the retention factors of the line applied, then water by difference (never
// below 0; missing components count as 0).
void WendeAusbeuteAn(Feld<float, 1, MaxNaehrstoffe>& werte, const Ausbeutezeile& z);
float WasserAusDifferenz(const Feld<float, 1, MaxNaehrstoffe>& werte);
// The first nutrient (other than water, which is derived) whose value no food can have: not
// finite, or beyond RezeptWertGrenze either way; 0 when every value is possible.
int UnmoeglicherWert(const Feld<float, 1, MaxNaehrstoffe>& werte);

// --- Saving the open recipe ---

struct OffenesRezept {
    std::string code;  // the recipe food being edited
    struct Zutat {
        std::string code;
        std::string menge;    // as typed
        std::string portion;
        // The name the row shows; written for a code the food table does not hold.
        std::string name = {};
    };
    std::vector<Zutat> zutaten;        // grid rows 1 .. the last with a code
    std::vector<std::string> notizen;
    std::string ausbeute;              // the yield field
    // The nutrient of each factor-grid row (as the grid was built) and the row's text.
    std::vector<std::pair<int, std::string>> faktoren;
};

struct Rezeptspeicherung {
    bool gespeichert = false;
    std::string meldung;  // why the recipe was refused (CP1252)
};

// Checks the recipe; the message (CP1252) that refuses it, or "" when it can be saved.
// gesamt receives the ingredient total in grams.
std::string PruefeOffenesRezept(const OffenesRezept& r, double& gesamt);
// The ingredients whose code the food table does not hold, as "name (code)".
std::vector<std::string> UnbekannteZutaten(const OffenesRezept& r);
// Such names joined for a message ("; ": food names hold commas).
std::string ZutatenListe(const std::vector<std::string>& namen);
// Validates, then writes the recipe's block into "rezepte.dat" (appended when the file or the
// block is missing), its line into "ausbeute.dat" and its values into the food table, which is
// saved. Nothing is written when the recipe is refused. Throws EinAusgabeFehler when a file
// cannot be read or written; the three files and the table are then as they were.
// A recipe with ingredients the table does not hold has no values: it is refused unless
// ohneWerte, which writes the block (every line as it stands) and the yield line and leaves the
// dish's values and the food table as they are.
Rezeptspeicherung SpeichereOffenesRezept(const OffenesRezept& r, bool ohneWerte = false);

// --- Recomputing every recipe ---

struct Rezeptpruefung {
    int berechnet = 0;         // recipe foods whose values were replaced
    std::string bericht;       // the entries of "rezfehler.txt", each ended by LF
};

// Every block of the recipe file recomputed into LebensmittelTabelle (memory only), then the
// weight, documentation and orphan checks. A recipe with an ingredient the table does not hold
// keeps its values and is named in the report, as does one whose ingredients do not reach its
// header's weight, whose code has two blocks, or whose yield line is damaged. fortschritt(n, von)
// runs now and then.
Rezeptpruefung BerechneRezepte(const RecipeFile& rezepte, const AusbeuteDatei& ausbeute,
                               const std::function<void(int, int)>& fortschritt = {});
// "rezfehler.txt" as written: the entries followed by CR LF.
std::string RezeptfehlerInhalt(const std::string& bericht);
// "vergleich.txt": the reference foods that the table also holds, reference and current value
// of each nutrient (the current one only where it deviates by more than 1 %).
std::string Vergleichstext(const std::vector<lebensmittel_typ>& referenz, const std::vector<int>& naehrstoffe);

struct Neuberechnung {
    Rezeptpruefung pruefung;
    bool vergleichMitReferenz = false;  // "gesamter_bls.fta" was there and readable
};
// The recompute on the files of the program folder: a missing recipe or yield file counts as
// empty. Writes the food table, "rezfehler.txt" and "vergleich.txt" (which says so when the
// reference table is missing or damaged). The reference table goes into a table of its own.
// Throws EinAusgabeFehler when a file cannot be read or written; when the food table cannot be
// stored, its recipe foods keep the values they had.
Neuberechnung BerechneAlleRezepte(const std::vector<int>& naehrstoffe,
                                  const std::function<void(int, int)>& fortschritt = {});

}  // namespace kestrum
