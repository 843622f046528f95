#pragma once
// The description file "sprache.dat": nutrient descriptions, portion names, headings, the two
// activity lists and the numbered texts. Read once at start into the Sprachdatei group of
// core/Global.h; rewritten only by the description editor.
#include "core/Fehler.h"
#include "core/Global.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

// A description file that cannot be used. The message names the file and, where there is one,
// the line (1-based; 0 when the file could not be read at all).
struct SprachdateiFehler : EinAusgabeFehler {
    SprachdateiFehler(const std::string& datei, int zeile, const std::string& grund);
    int zeile;
};

// The content of one description file, held apart from the globals until it is complete.
struct SprachdateiInhalt {
    Feld<naehrstoff_typ, 1, 225> naehrstoffe;
    Feld<std::string, 1, 200> portionsnamen;
    Feld<std::string, 1, 30> ueberschriften;
    Feld<std::string, 1, 150> aktivitaeten1;
    Feld<std::string, 1, 150> aktivitaeten2;
    Feld<std::string, 1, MaxSprachtexte> texte;
    int naehrstoffAnzahl = 0;
    // Entries before each section's end line (sections 3 to 5).
    int ueberschriftenAnzahl = 0, aktivitaeten1Anzahl = 0, aktivitaeten2Anzahl = 0;
};

inline constexpr char EndeZeichen = '\xA5';

// Parses the file's bytes; `name` appears in the error messages. Throws SprachdateiFehler.
std::unique_ptr<SprachdateiInhalt> ParseSprachdatei(const std::string& inhalt, const std::string& name);
// Reads the file at `pfad` into the Sprachdatei globals; on any error the globals keep their
// values.
void LiesSprachdatei(const std::string& pfad);
// Start of the program: sets Programmordner, reads Programmordner + "sprache.dat", sets
// Programmstatus to "Start". Throws SprachdateiFehler when the file is unusable. A file that
// reads but looks cut short leaves its warning in SprachdateiWarnung.
void LadeSprachdatei();
// The warning for a description file that reads but was cut short (it ends inside a line, or
// section 6 holds no text): the captions and messages after the cut would be blank. Empty when
// the file looks whole. Fixed English: the language table itself is what is missing.
std::string SprachdateiHinweis(const std::string& inhalt, const SprachdateiInhalt& d, const std::string& name);
extern std::string SprachdateiWarnung;

// What the description editor writes anew. Nutrient rows hold the five lines of a nutrient as
// typed (long name, short name, unit, second unit, decimals).
struct SprachdateiAenderung {
    std::vector<std::array<std::string, 5>> naehrstoffe;  // nutrients 1..224 (or 225)
    std::vector<std::string> ueberschriften;              // at most 29 are written
    struct Aktivitaet {
        std::string rate;  // as typed
        std::string name;
        // An entry the user left alone: the line as the file holds it, written unchanged.
        std::optional<std::string> zeile = std::nullopt;
    };
    std::vector<Aktivitaet> aktivitaeten1;
    std::vector<Aktivitaet> aktivitaeten2;
};
// The change that writes the content back as it is (the editor's starting point).
SprachdateiAenderung AenderungAus(const SprachdateiInhalt& d);

// The activity entry as the file holds it: "[" + rate (trimmed, at least two characters,
// right-aligned) + "] " + name.
std::string AktivitaetsZeile(const std::string& rate, const std::string& name);
// The new file: sections 1, 3, 4 and 5 from `neu`, sections 2 and 6 copied unchanged from the
// old file's lines, whose sections are found the way the reader finds them (a byte 0xA5 in the
// first nutrient name, in a short name or unit, or in the first portion name ends nothing).
// Throws KonvertierungsFehler, writing nothing, for an entry that would not read back as it
// stands: a line break in any entry, the byte 0xA5 in a line the reader takes for an end line
// (a long name after the first, a heading, an activity), decimals that are no number 0..255.
std::string BaueSprachdatei(const std::vector<std::string>& alteZeilen, const SprachdateiAenderung& neu);
// Rewrites the file at `pfad` (normally Programmordner + "sprache.dat"); the previous file
// becomes "sprache.bak". Throws EinAusgabeFehler; on failure the old file is untouched.
void SchreibeSprachdatei(const std::string& pfad, const SprachdateiAenderung& neu);

}  // namespace kestrum
