/*
 * Defines the shared program state declared in core/Global.h, with its start values. Two
 * Startwerte objects are built from these globals: one for the session state and one for the
 * energy-factor group. StandardEnergiefaktoren restores only the second.
 */
#include "core/Global.h"
#include "core/Zustand.h"

namespace kestrum {

std::string Programmordner;
std::string Programmstatus;

Feld<naehrstoff_typ, 1, 225> NaehrstoffTabelle;
Feld<std::string, 1, 200> Portionsnamen;
Feld<std::string, 1, 30> Ueberschriftstexte;
Feld<std::string, 1, 150> Aktivitaetsliste1;
Feld<std::string, 1, 150> Aktivitaetsliste2;
// Text reads this table only for n in 1..MaxSprachtexte, so an entry left empty by the description
// file comes back as an empty string.
Feld<std::string, 1, MaxSprachtexte> Sprachtexte;

uint16_t GewaehltesLebensmittel = 0;
uint16_t GewaehlteMenge = 0;
uint16_t AktuelleZeile = 0;
char PortionsModus = 'd';
std::string NeueUeberschrift;
std::string RezeptZumLaden;
std::string DateiZumOeffnen;
std::string AllesNeuBerechnen;
char GruppennamenGeaendert = 'n';
std::string Anzeigemodus = "GA";
char GrafikOffen = 'n';
char GrafikNOffen = 'n';

std::string Uebergabetext;
std::string Uebergabetext2;
std::string Uebergabetext3;

float EnergiefaktorEiweiss = 17;
float EnergiefaktorFett = 37;
float EnergiefaktorKohlenhydrate = 17;
float EnergiefaktorAlkohol = 29;
Feld<uint8_t, 1, 4> Energienaehrstoffe = [] {
    Feld<uint8_t, 1, 4> f;
    f[1] = 3; f[2] = 4; f[3] = 5; f[4] = 9;
    return f;
}();
float GrammProBE = 12.5f;

int Druckfaktor = 1;

std::string Zeile;
std::string Dokument;
Feld<std::string, 0, 30000> Zeilenpuffer;

Feld<uint16_t, 1, MaxLebensmittel> Trefferliste;
// Hits are entries 1..Trefferzahl-1, so the start value 1 means no hits.
int Trefferzahl = 1;

// An n outside 1..MaxSprachtexte returns a reference to a static empty string instead of raising
// Feld's range error. For example, Text(0) and Text(1201) both give "".
const std::string& Text(int n) {
    static const std::string leer;
    if (n < 1 || n > MaxSprachtexte) return leer;
    return Sprachtexte[n];
}

namespace {
// Programmordner stays: it describes where the program runs, not the session.
Startwerte startwerte(Programmstatus, NaehrstoffTabelle, Portionsnamen, Ueberschriftstexte, Aktivitaetsliste1,
                      Aktivitaetsliste2, Sprachtexte, GewaehltesLebensmittel, GewaehlteMenge, AktuelleZeile,
                      PortionsModus, NeueUeberschrift, RezeptZumLaden, DateiZumOeffnen, AllesNeuBerechnen,
                      GruppennamenGeaendert, Anzeigemodus, GrafikOffen, GrafikNOffen, Uebergabetext, Uebergabetext2,
                      Uebergabetext3, Druckfaktor, Zeile, Dokument, Zeilenpuffer, Trefferliste, Trefferzahl);
// The energy-factor group has its own Startwerte so that StandardEnergiefaktoren can reset the
// factors without touching the session state. Both objects come after the globals in this file, so
// those globals are already initialised when the objects are built.
Startwerte energiefaktoren(EnergiefaktorEiweiss, EnergiefaktorFett, EnergiefaktorKohlenhydrate, EnergiefaktorAlkohol,
                           Energienaehrstoffe, GrammProBE);
}  // namespace

void StandardEnergiefaktoren() { energiefaktoren.Wiederherstellen(); }

}  // namespace kestrum
