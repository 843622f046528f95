#pragma once
// Taking over the data files of an installation of an earlier version: the food table in any of
// its three layouts with the recipe file, client databases, diet files, the deficit-coverage and
// comment files, recommendation files and the food-frequency template, each turned into this
// version's layout and written into the program folder. Old files are read by explicit paths
// (never through the current folder), their layout is checked before they are read, and a file
// that is already in this version's layout is copied as it is. A file that cannot be read is
// reported and left out; what is in place stays until its replacement has been written.
// No widgets: the window TFKonvert (fooddb/Import.h) runs this.
#include "core/Lebensmittel.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr size_t Lebensmittel708Groesse = 708;

// ---------------------------------------------------------------------------------------------
// The food table

enum class BlsLayout { Aktuell, Alt708, Alt673, Unbekannt };

// The layout whose record size divides the file and whose code fields are plausible (length 1..7,
// printable characters) at every record; the current layout first, then 708, then 673.
BlsLayout ErkenneBlsLayout(const unsigned char* d, size_t n);

// The current nutrient number's place in the 708-byte record (its old number), 0 for none.
int AlterNaehrstoff(int nr);
// An own food of the 708-byte layout as a current record: code, name, nutrients by the mapping,
// nutrients 135..224 missing, the portions; name2 empty, quelle and bild 0.
lebensmittel_typ LiesLebensmittel708(const unsigned char* p);

struct AlteLebensmittel {
    std::vector<lebensmittel_typ> tabelle;  // in code order, each code once
    BlsLayout layout = BlsLayout::Unbekannt;
    std::vector<std::string> ausgelassen;  // 708: standard foods the reference table lacks
    std::string warnung;
};
// The old table in the current layout. For 708-byte records an own food ("_" or "Z" in its code)
// is built from the old record; any other food is the reference table's record (sorted by code)
// with the old name and portions, and left out when the reference lacks it. Throws
// EinAusgabeFehler for a file in no known layout.
AlteLebensmittel LiesAlteLebensmittel(const unsigned char* d, size_t n, const std::string& name,
                                      const std::vector<lebensmittel_typ>* referenz);

// ---------------------------------------------------------------------------------------------
// Line conversions

// Client database: the old layout (19 field names, 20 progress column names, records opened by
// 0xA5) into this version's. `feldnamen[k - 1]` are the names that count as general field k
// (1..19): a column of that name goes to its general place (the comparison group, field 15, is
// the general line's twelfth value); "G" is read as "Geschlecht", whose "m" and "w" become "0"
// and "1". The specific fields are the named columns left, at most 12.
bool IstAktuelleKlientendatei(const std::vector<std::string>& zeilen);
std::vector<std::string> KonvertiereKlienten(const std::vector<std::string>& alt,
                                             const std::array<std::vector<std::string>, 19>& feldnamen,
                                             std::string& warnung);
// The names of general field k: language text 337 + k and the earlier version's own name.
std::array<std::vector<std::string>, 19> AlteFeldnamen();

// Diet files: food lines after each meal line in fixed columns (amount 1-5, code 6-12, text from
// 14) become TAB fields. A file holding a TAB is in this version's layout.
bool IstAktuelleDiaet(const std::vector<std::string>& zeilen);
std::vector<std::string> KonvertiereDiaet(const std::vector<std::string>& alt);

// Food-frequency template: fixed columns into plan rows (headings, foods of amount 0, empty rows).
bool IstAktuelleFoodfreq(const std::vector<std::string>& zeilen);
std::vector<std::string> KonvertiereFoodfreq(const std::vector<std::string>& alt);

// Comment and coverage files name nutrients by their short name in the old layout: `namen` maps
// short names to long names. A heading counts without its trailing blanks, as the letter and the
// coverage reader take it. Comment blocks are padded to 25 lines.
std::map<std::string, std::string> KurzZuLang();
bool IstAktuelleKommentardatei(const std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen);
std::vector<std::string> KonvertiereKommentare(const std::vector<std::string>& alt,
                                               const std::map<std::string, std::string>& namen);
bool IstAktuelleDeckung(const std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen);
std::vector<std::string> KonvertiereDeckung(const std::vector<std::string>& alt,
                                            const std::map<std::string, std::string>& namen);

// ---------------------------------------------------------------------------------------------
// The take-over

struct Uebernahmeschritte {
    bool lebensmittel = false;  // food table and recipes
    bool klienten = false;      // "*.kdb"
    bool diaeten = false;       // "*.die"
    bool deckung = false;       // "deckung.dat" and "comment.dat"
    bool empfehlungen = false;  // "*.rcd"
    bool foodfreq = false;      // "foodfreq.dat"
    bool Keiner() const { return !(lebensmittel || klienten || diaeten || deckung || empfehlungen || foodfreq); }
};

// A file of the folder whose name equals `name` in any case ("BLS.DAT"); empty when none.
std::string FindeDatei(const std::string& ordner, const std::string& name);
// The files of the folder with the extension (any case), sorted by name.
std::vector<std::string> DateienMitEndung(const std::string& ordner, const std::string& endung);

// The source folder holds a food table and is not the program folder (compared as files, so a
// link or another spelling of the same folder is the same folder).
bool IstQuellordner(const std::string& ordner);
// The names of the program folder's files that the steps would replace.
std::vector<std::string> ZuErsetzendeDateien(const std::string& quelle, const Uebernahmeschritte& s);

struct Uebernahmebericht {
    std::vector<std::string> uebernommen;  // file names written
    std::vector<std::string> meldungen;    // what was left out and why
};
// Runs the ticked steps in order, reading from `quelle` and writing into the program folder; the
// food table, the recipe file and the recommendation table in memory follow. `fortschritt` gets
// a short text for the caption while a step runs.
Uebernahmebericht Uebernimm(const std::string& quelle, const Uebernahmeschritte& s,
                            const std::function<void(const std::string&)>& fortschritt = {});

}  // namespace kestrum
