#pragma once
// The settings record: every user preference in one fixed 4455-byte record, kept in memory as
// `Einstellungen` and stored twice (a spare copy) in "winzelv.ini" in the program folder.
#include "core/Feld.h"
#include "platform/BinIO.h"
#include <cstdint>
#include <string>

namespace kestrum {

// A nutrient list: nutrient numbers in column order, a 0 ends the list.
using Naehrstoffliste = Feld<uint8_t, 1, 224>;

struct einstellung_typ {
    static constexpr size_t Groesse = 4455;

    // Capacities of the string fields (longer texts are cut when the record is written).
    static constexpr size_t KapLetzterOrdner = 80;
    static constexpr size_t KapListenname = 40;
    static constexpr size_t KapPlanDatei = 120;
    static constexpr size_t KapSurveyDatei = 120;
    static constexpr size_t KapTextprogrammArt = 2;
    static constexpr size_t KapTextprogramm = 80;
    static constexpr size_t KapEmpfehlungsDatei = 20;
    static constexpr size_t KapWordVorlage = 80;
    static constexpr size_t KapLpDatei = 80;
    static constexpr size_t KapKlientenDatenbank = 100;
    static constexpr size_t KapKlientenSeite = 3;

    std::string letzterOrdner;                 // 0x000
    float energieFaktor = 0;                   // 0x051 4.184 kcal, 1.0 kJ
    Naehrstoffliste auswahl{};                 // 0x057 current selection
    Feld<std::string, 1, 7> listenname;        // 0x137
    Feld<Naehrstoffliste, 1, 7> liste{};       // 0x256
    Feld<std::string, 1, 4> planDateien;       // 0x876 newest first
    Feld<std::string, 1, 4> surveyDateien;     // 0xA5A newest first
    std::string textprogrammArt;               // 0xC3E "ww" / "oo"
    std::string textprogramm;                  // 0xC41
    char referenzModus = 0;                    // 0xC92 'B' / 'D'
    uint8_t mitEinleitung = 0;                 // 0xC93
    uint8_t mitPlan = 0;                       // 0xC94
    uint8_t mitAnalyse = 0;                    // 0xC95
    uint8_t mitNaehrstoffBeurteilung = 0;      // 0xC96
    uint8_t mitGewichtBeurteilung = 0;         // 0xC97
    uint8_t mitDefizitdeckung = 0;             // 0xC98
    int32_t diaetEnergie1 = 0;                 // 0xC99
    int32_t diaetEnergie2 = 0;                 // 0xC9D
    std::string empfehlungsDatei;              // 0xD9F
    std::string wordVorlage;                   // 0xDE1
    char grafikDruck = 0;                      // 0xE32 'g' / 'n'
    char ausgabeOption = 0;                    // 0xE33 'y' / ' '
    uint8_t druckNaehrstoff1 = 0;              // 0xE34 225 = none
    uint8_t druckNaehrstoff2 = 0;              // 0xE35
    std::string lpDatei1;                      // 0xE36
    std::string lpDatei2;                      // 0xE87
    uint8_t portionsSpalte = 0;                // 0xED8 0 hidden, 100 shown
    std::string klientenDatenbank;             // 0xED9
    int32_t klientenIndex = 0;                 // 0xF3E
    std::string klientenSeite;                 // 0xF42
    uint8_t reportMitPlaenen = 0;              // 0xF46
    uint8_t reportMitLebensmitteln = 0;        // 0xF47
    Feld<uint16_t, 0, 229> spaltenBreite{};    // 0xF48
    uint8_t diaetMitAnalyse = 0;               // 0x1114
    uint8_t diaetMitBeschreibung = 0;          // 0x1115
    uint8_t autoId = 0;                        // 0x1116
    uint8_t autoHH = 0;                        // 0x1117
    uint8_t autoCluster = 0;                   // 0x1118
    uint8_t autoTeam = 0;                      // 0x1119
    uint8_t autoDatum = 0;                     // 0x111A
    char oedemCodierung = 0;                   // 0x111B
    char altersEingabe = 0;                    // 0x111C
    Feld<int32_t, 1, 10> altersgruppen{};      // 0x111D
    char oedemKorrektur = 0;                   // 0x114D
    int32_t kleidungGramm = 0;                 // 0x114E
    float zMin = 0;                            // 0x1152
    float zMax = 0;                            // 0x1156
    uint8_t pullDownEditoren = 0;              // 0x115A
    char ausschlussModus = 0;                  // 0x115C
    char wachstumsReferenz = 0;                // 0x115D 'N' NCHS, 'W' WHO 2005
    uint8_t altersBeschraenkung = 0;           // 0x115E
    float alterVon = 0;                        // 0x115F
    float alterBis = 0;                        // 0x1163

    // The record as last read: the reserved bytes and the unused rest of every string field
    // are written back exactly as they were.
    Bytes roh = Bytes(Groesse, 0);

    // daten must hold at least Groesse bytes.
    static einstellung_typ AusBytes(const unsigned char* daten);
    Bytes ZuBytes() const;
};

extern einstellung_typ Einstellungen;
// Scratch integer: the I/O result of the last file operation, handed to FatalMeldung.
extern int Hilfszahl2;

inline constexpr const char* Einstellungsdateiname = "winzelv.ini";
inline constexpr const char* StandardEmpfehlungsdatei = "dge2000.rcd";

// Start-up: reads "winzelv.ini" from the program folder, checks the values read, then makes
// list 1 the current selection. Of the two copies the first of the best kind is used (see
// EinstellungenGuete); a file of the wrong size or whose first copy is not the one used is then
// written anew, the old one kept as ".bak". Without an intact copy the damaged file is kept as
// ".bak", the defaults are written and the user is told once. A missing file gets the defaults
// without a word.
void LadeEinstellungen();
// A copy of the record (Groesse bytes at d): 0 damaged (a string longer than its field, or all
// zero bytes), 1 intact with values that PruefeEinstellungen must put right, 2 intact.
int EinstellungenGuete(const unsigned char* d);
// Puts back the defaults of fields whose stored values cannot be used (nutrient numbers outside
// 1..224 in a list, an energy factor that is not a positive number, a print nutrient outside
// 1..225). Memory only; returns true when anything was changed.
bool PruefeEinstellungen(einstellung_typ& e);
// Every field that has a default gets it; the rest stays. Saves the file afterwards.
void StandardEinstellungen();
// Makes the program folder current, then writes the record twice. Throws EinAusgabeFehler;
// the old file then stays as it was.
void SpeichereEinstellungen();
// The same two-copy write without changing the current folder.
void SchreibeEinstellungsdatei();
// The default content of nutrient list n (1..7), of the nutrients the description file names.
Naehrstoffliste StandardListe(int n);
// The list without the numbers the description file gives no name (they would be blank
// columns), in its order; energy stays first. Unchanged while no description names a nutrient.
Naehrstoffliste NurBenannteNaehrstoffe(const Naehrstoffliste& l);

// Modules owning state that a settings reset also resets (the client field names) register it
// here from a static object; StandardEinstellungen calls them before it saves.
struct StandardEinstellungenRegistrierung {
    explicit StandardEinstellungenRegistrierung(void (*f)());
};

// Shows the text as an error and ends the program when ioErgebnis is not 0; an empty text (the
// language text is missing) is replaced by a fixed English one.
void FatalMeldung(const std::string& text, int ioErgebnis);
// What "ends the program" does (tests replace it; the default exits the process).
using ProgrammendeFunktion = void (*)(int code);
void SetzeProgrammende(ProgrammendeFunktion f);

// The name of the running Windows version; every other platform is "Win32s".
enum class Plattform { NT, Win95, Andere };
std::string WindowsVersionName(Plattform p, int major, int minor);
std::string WindowsVersion();
// Registers the plan file type, which only the listed Windows versions do; here: nothing.
void RegistriereEpl();

// The word processor (lowriter, soffice, libreoffice on PATH); empty when none is found.
std::string SucheWinword();
// The spreadsheet program (localc, soffice on PATH); empty when none is found.
std::string SucheTabellenprogramm();

}  // namespace kestrum
