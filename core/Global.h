#pragma once
// The state the whole program shares for its lifetime: the description-file group, the pending
// values through which windows hand results to each other, the hand-over texts, the energy
// factors and the shared text buffers. Globals owned by other modules (food table, settings,
// person data, recommendations, growth reference) are declared in those modules' headers.
#include "core/Feld.h"
#include <cstdint>
#include <string>

namespace kestrum {

struct naehrstoff_typ {
    std::string name;      // at most 26
    std::string einheit;   // at most 4
    std::string einheit2;  // at most 4
    uint8_t dezimalen = 0;
    std::string kurzname;  // at most 14
};

inline constexpr int MaxNaehrstoffe = 224;
inline constexpr int MaxLebensmittel = 30000;
inline constexpr int MaxSprachtexte = 1200;

extern std::string Programmordner;   // with trailing "/"
extern std::string Programmstatus;   // "Start", "Programm"

// Group Sprachdatei
extern Feld<naehrstoff_typ, 1, 225> NaehrstoffTabelle;
extern Feld<std::string, 1, 200> Portionsnamen;
extern Feld<std::string, 1, 30> Ueberschriftstexte;
extern Feld<std::string, 1, 150> Aktivitaetsliste1;
extern Feld<std::string, 1, 150> Aktivitaetsliste2;
extern Feld<std::string, 1, MaxSprachtexte> Sprachtexte;

// Group PendingAction
extern uint16_t GewaehltesLebensmittel;
extern uint16_t GewaehlteMenge;
extern uint16_t AktuelleZeile;
extern char PortionsModus;              // 'w' interview, 'd' otherwise
extern std::string NeueUeberschrift;    // at most 40
extern std::string RezeptZumLaden;      // at most 60
extern std::string DateiZumOeffnen;
extern std::string AllesNeuBerechnen;   // "ja" / "nein"
extern char GruppennamenGeaendert;      // 'y' / 'n'
extern std::string Anzeigemodus;        // "GA", "G%", "EA", "ZA", "NA"
extern char GrafikOffen;                // 'y' / 'n'
extern char GrafikNOffen;               // 'y' / 'n'

// Group Uebergabetexte
extern std::string Uebergabetext;
extern std::string Uebergabetext2;
extern std::string Uebergabetext3;

// Group Energiefaktoren (kJ per gram)
extern float EnergiefaktorEiweiss;
extern float EnergiefaktorFett;
extern float EnergiefaktorKohlenhydrate;
extern float EnergiefaktorAlkohol;
extern Feld<uint8_t, 1, 4> Energienaehrstoffe;  // 3, 4, 5, 9
extern float GrammProBE;
// The group back to its start values (the new-plan defaults; the reset does it too).
void StandardEnergiefaktoren();

extern int Druckfaktor;  // 1 screen, 7 printer

// Shared text buffers
extern std::string Zeile;
extern std::string Dokument;
extern Feld<std::string, 0, 30000> Zeilenpuffer;

// Food search result: hits are entries 1 .. Trefferzahl-1
extern Feld<uint16_t, 1, MaxLebensmittel> Trefferliste;
extern int Trefferzahl;

// Language text n; empty when the description file has none.
const std::string& Text(int n);

}  // namespace kestrum
