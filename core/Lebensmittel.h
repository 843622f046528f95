#pragma once
// The food table: one record per food with its nutrient values per 100 g, held in memory
// sorted by code and stored as "bls.dat" (and "*.fta" tables of the same record layout).
#include "core/Feld.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include <cstdint>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr size_t LebensmittelGroesse = 1156;     // current record
inline constexpr size_t LebensmittelAltGroesse = 673;   // older record, converted on loading
inline constexpr size_t CodeKapazitaet = 7;
inline constexpr size_t NameKapazitaet = 100;

// Strings are CP1252 bytes; the writer cuts them to their capacity. Unused bytes of a string
// field are not kept: they are written as 0.
struct lebensmittel_typ {
    std::string code;    // at most 7
    std::string name;    // at most 100
    std::string name2;   // at most 100; searched together with the name
    Feld<float, 1, MaxNaehrstoffe> wert{};   // per 100 g; nutrient 1 energy in kJ; < 0 = missing
    float normalportion = 0;                 // g
    Feld<float, 1, 8> portion{};             // g, 0 = unused
    Feld<uint8_t, 1, 8> portionsname{};      // numbers into Portionsnamen (1..200)
    float zusatzmenge = 0;                   // g
    char quelle = 0;                         // 'B' = converted from the older layout
    uint8_t bild = 0;                        // 1 = a picture exists (set at start)
};

// One record from/to exactly LebensmittelGroesse bytes at p.
void LiesLebensmittel(const unsigned char* p, lebensmittel_typ& l);
void SchreibeLebensmittel(const lebensmittel_typ& l, unsigned char* p);
// The older 673-byte record converted; bild is left as it is in l.
void LiesLebensmittelAlt(const unsigned char* p, lebensmittel_typ& l);

// The table in memory, entries 1..LebensmittelAnzahl, ascending by code.
extern Feld<lebensmittel_typ, 1, MaxLebensmittel> LebensmittelTabelle;
extern int LebensmittelAnzahl;
// SucheCode also leaves its result here.
extern int Hilfszahl4;

struct LebensmittelLadeInfo {
    int anzahl = 0;
    bool altesFormat = false;   // converted from 673-byte records
    bool umsortiert = false;    // the file was not in code order; sorted in memory
    std::string warnung;        // non-empty: loaded, but something was wrong (partial record, too many foods)
    // Records whose code length byte is beyond the field: one line each (read with the code's
    // seven characters, or left out when those are no code), and how many were left out.
    std::string beschaedigt;
    int ausgelassen = 0;
    // Kept as read but doubtful: codes unlike every other of the table, the place out of code order.
    std::string zweifel;
};

// Reads a food table file into ziel (cleared first). Throws EinAusgabeFehler naming the file when
// it cannot be read or is no food table in either layout; ziel is unchanged then.
LebensmittelLadeInfo LiesLebensmitteldatei(const std::string& pfad, std::vector<lebensmittel_typ>& ziel);
// The same check and conversion on bytes already in memory (name only for messages).
LebensmittelLadeInfo LiesLebensmittelBytes(const unsigned char* daten, size_t groesse, const std::string& name,
                                           std::vector<lebensmittel_typ>& ziel);
// Writes records as a table file through the ".bak" rotation (bakPfad empty: name.bak).
void SchreibeLebensmitteldatei(const std::string& pfad, const std::vector<lebensmittel_typ>& quelle,
                               const std::string& bakPfad = {});

// Loads "bls.dat" from the program folder into the table. A missing file leaves the table as it
// was and returns false, without a message. A damaged file is reported (error box) and leaves the
// table as it was; a file with a partial last record loads its whole records and reports the rest,
// and so does one with a few records whose code length byte is beyond the field (each is named).
bool LadeBls();
bool LadeBls(const std::string& pfad);
// Writes entries 1..LebensmittelAnzahl to "bls.dat" in the program folder, the previous file
// becoming "bls.bak". Throws EinAusgabeFehler when the file cannot be written; the old file and
// the table in memory then stay as they were, and the caller keeps its window open and modified
// (a caller that changed the table for the save puts it back).
void SpeichereBls();
void SpeichereBls(const std::string& pfad);
// Goes up each time the table in memory is loaded, stored or replaced. A window that works on a
// copy of the table compares it, so that it never writes its copy over another window's change.
unsigned LebensmittelStand();
// What of "bls.dat" the table in memory lacks since LadeBls: empty when the table holds the whole
// file (or there was none to read). BlsUngelesen: the file was there but gave no table at all.
// While it is not empty, SpeichereBls of "bls.dat" refuses (EinAusgabeFehler saying why); a window
// whose user agreed to write the table without it calls BlsLueckeHinnehmen first.
const std::string& BlsLuecke();
// BlsUngelesen also holds while "bls.dat" is missing or empty and "bls.bak" holds something: the
// table in memory is then not the file's, and no save writes it in the file's place.
bool BlsUngelesen();
// Records of the file are not in the table (damaged, cut off, or the file not read at all).
bool BlsAusgelassen();
void BlsLueckeHinnehmen();
// The Yes/No question a window asks before it writes the table while BlsLuecke is not empty (and
// BlsUngelesen is false): records left out are named as lost, doubtful ones as written as read.
std::string BlsLueckeFrage();
// Non-empty (the message) when the file at pfad is missing or 0 bytes while its ".bak" holds
// something; SpeichereBls(pfad) then refuses whatever the table holds.
std::string BlsFehlt(const std::string& pfad);
void LebensmittelstandErhoehen();

// Index 1..LebensmittelAnzahl of the food with exactly this code, else LebensmittelAnzahl + 1.
int SucheCode(const std::string& code);
inline bool CodeGefunden(int index) { return index >= 1 && index <= LebensmittelAnzahl; }

// Sorts table entries 1..n by code (byte order).
void SortiereLebensmittel(int n);

struct sortier_typ {
    std::string code;   // a code or another short key, at most 7 characters
    float wert = 0;
};
extern Feld<sortier_typ, 1, MaxLebensmittel> Sortierliste;
// Sorts Sortierliste entries 1..n ascending by wert (a NaN sorts above every number) or by code.
void SortiereNachWert(int n);
void SortiereNachCode(int n);

// A free code "_" + 6 digits for an own recipe, or "" when the name's prefix has all 100 taken.
std::string NeuerRezeptCode(const std::string& rezeptname);
inline constexpr const char* RezeptCodeMeldung =
    "Please make sure that the first two letters of a recipe are not always the same!";

// Picture marks: clears every food's bild, then marks for each file name the first food in
// table order whose code (upper-cased) occurs in the name (upper-cased).
void SetzeBildmarken(const std::vector<std::string>& bilddateien);
// The "*.jpg" files (any case of the extension) in ordner, as the folder lists them; empty
// when the folder is missing.
std::vector<std::string> Bilddateien(const std::string& ordner);

}  // namespace kestrum
