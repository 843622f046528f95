#pragma once
// Recommendation tables: the reference intakes of up to 50 person groups, one name and one
// value per nutrient each, kept in "*.rcd" files of 957-byte records in the program folder.
#include "core/Feld.h"
#include "platform/BinIO.h"
#include <string>
#include <vector>

namespace kestrum {

struct empfehlung_typ {
    static constexpr size_t Groesse = 957;
    static constexpr size_t AltGroesse = 617;  // older layout: name and nutrients 1..139
    static constexpr size_t KapName = 60;
    static constexpr int AltWerte = 139;

    std::string name;
    Feld<float, 1, 224> wert{};  // per day, in the nutrient's unit (energy in kJ); < 0: none

    // An empty group: no name, no recommendation for any nutrient.
    static empfehlung_typ Leer();
    // daten must hold Groesse (AltGroesse) bytes.
    static empfehlung_typ AusBytes(const unsigned char* daten);
    static empfehlung_typ AusAltBytes(const unsigned char* daten);
    Bytes ZuBytes() const;
};

inline constexpr int MaxEmpfehlungsgruppen = 50;
// Groups offered by the plan window, the client window and the editor.
inline constexpr int AngeboteneEmpfehlungsgruppen = 30;

extern Feld<empfehlung_typ, 1, MaxEmpfehlungsgruppen> EmpfehlungsTabelle;
// The reference values last computed for the plan's person.
extern empfehlung_typ AktuelleEmpfehlung;
// Number of groups of the file loaded last (at most 50).
extern int Hilfszahl3;

// The groups of a file's bytes: 957-byte records, or 617-byte records of the older layout
// (then alt is set). The layout follows from the size; a size that fits neither is refused
// with EinAusgabeFehler. Every record of the file is returned, even beyond 50.
std::vector<empfehlung_typ> LiesEmpfehlungsBytes(const Bytes& b, bool& alt);
// The same, and whole current records followed by a few bytes more (a file cut inside its last
// record) give their whole records, `rest` the bytes after them.
std::vector<empfehlung_typ> LiesEmpfehlungsBytes(const Bytes& b, bool& alt, size_t& rest);
Bytes EmpfehlungsBytes(const std::vector<empfehlung_typ>& gruppen);

// Loads the file (name in the program folder) into EmpfehlungsTabelle: all 50 entries are
// cleared first, at most 50 groups taken, Hilfszahl3 set. An older-layout file is rewritten at
// once in the current layout. Throws EinAusgabeFehler (table unchanged) when the file cannot be
// read or is no recommendation file.
// Returns the message for a file the table does not hold whole (more than 50 groups, or an
// incomplete last record), else "": the caller shows it. What is not held is kept for the file
// (EmpfehlungsRest) and written back by a save that asks for it.
std::string LadeEmpfehlungen(const std::string& dateiname);
// The bytes of that file after the groups the table holds, as they stood; empty for another file.
const Bytes& EmpfehlungsRest(const std::string& dateiname);
// Start-up: loads the file the settings name; when that fails, the default file once (which then
// becomes the current file). When that fails too, FatalMeldung with language text 35.
void LadeEmpfehlungenBeimStart();
// Writes the groups as the file (write-then-rename). Throws EinAusgabeFehler.
// restBehalten: the bytes the table did not hold at loading (EmpfehlungsRest) follow the groups.
void SpeichereEmpfehlungen(const std::string& dateiname, const std::vector<empfehlung_typ>& gruppen,
                           bool restBehalten = false);
// Goes up each time a recommendation file is loaded into the table or written. A window that works
// on a copy of the groups compares it, so that it never writes its copy over another window's change.
unsigned EmpfehlungenStand();
// The restore copy of a file: its last three characters replaced by "org".
std::string EmpfehlungsOrgName(const std::string& dateiname);
// Replaces the file by its restore copy as a whole. Throws EinAusgabeFehler.
void StelleEmpfehlungenWiederHer(const std::string& dateiname);
// A name fits the settings field (20 characters) and names a file in the program folder.
bool EmpfehlungsDateinameGueltig(const std::string& dateiname);

// Text of a value for the grid: "-" when negative, else fixed with the given decimals.
std::string EmpfehlungswertText(float wert, int dezimalen);
// Decimals used for nutrient nr: energy 1, the others as the description file gives them.
int EmpfehlungsDezimalen(int nr);
// A cell read back: "-", empty or not a number give -1.
float LiesEmpfehlungswert(const std::string& text);

}  // namespace kestrum
