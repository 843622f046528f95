#pragma once
// What the description editor TBeschreibungen computes without a screen: the deficit-coverage
// lists of "deckung.dat" held as lines while the window is open, the pages of the description
// file as the file holds them, the typed texts made safe for the file and checked, and the
// renaming of a nutrient's blocks in "deckung.dat" and "comment.dat".
#include "core/Sprachdatei.h"
#include "platform/Fehler.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr char DeckungsKopfzeichen = '\xFE';

// The lines of "deckung.dat": blocks of a header "þ" + long name, one spare line, one food code
// per line and an empty line. Blocks are found and read as the letter reads them
// (plan/Deckungslisten.h), so the editor shows and stores the list the letter uses.
class Deckungsdatei {
public:
    Deckungsdatei() = default;
    explicit Deckungsdatei(std::vector<std::string> zeilen) : z_(std::move(zeilen)) {}

    const std::vector<std::string>& Zeilen() const { return z_; }
    // The codes of the nutrient's first block that the food table holds, in file order.
    std::vector<std::string> Codes(const std::string& langname) const;
    // The block's other codes, those the food table does not hold, in file order.
    std::vector<std::string> CodesOhneLebensmittel(const std::string& langname) const;
    // The block replaced by the codes (header, an empty line, the codes, an empty line), removed
    // for no codes, or appended after the last non-empty line when the file has none yet. Later
    // blocks of the same name go.
    void Speichere(const std::string& langname, const std::vector<std::string>& codes);
    // Every header of an old name gets its new one (all at once, so names may be swapped).
    void Umbenennen(const std::map<std::string, std::string>& namen);

private:
    std::vector<std::string> z_;
};

// Subject headings of "comment.dat" that are the old name, trailing blanks aside as the letter
// reads them, get the new one. True when a line changed.
bool BenenneKommentareUm(std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen);

// A typed text as the description file can hold it: TAB, CR, LF and the section end byte removed.
std::string FuerSprachdatei(const std::string& text);

// One activity row of the editor: rate and name as shown, and the line the file held (empty for
// a row the file did not have).
struct Aktivitaetszeile {
    std::string rate, name;
    std::string zeileImFile;
    bool ausDatei = false;
    std::string rateVorher, nameVorher;  // as shown when the page was filled
};

// A typed value the description file cannot hold: the decimals of nutrient index + 1 (page 1),
// or the rate of activity index + 1 of list 1 or 2 (page 3).
struct SeitenFehler : KonvertierungsFehler {
    SeitenFehler(const std::string& meldung, int seite, int liste, size_t index)
        : KonvertierungsFehler(meldung), seite(seite), liste(liste), index(index) {}
    int seite, liste;
    size_t index;
};

// What the pages show when the editor opens, from the description file's content.
struct Beschreibungsseiten {
    std::vector<std::array<std::string, 5>> naehrstoffe;  // long, short, unit, second unit, decimals
    std::vector<std::string> ueberschriften;
    std::vector<Aktivitaetszeile> aktivitaeten1, aktivitaeten2;
};
Beschreibungsseiten SeitenAus(const SprachdateiInhalt& d);

// The rows of the editor turned into the change the description file's writer takes: texts made
// safe, empty activity rows and empty headings after the first left out, untouched activity rows
// written as the file held them. Throws SeitenFehler for decimals that are no whole number 0..255
// and a rate that is no whole number 0..99 (empty: a heading line).
SprachdateiAenderung AenderungAusSeiten(const Beschreibungsseiten& s);

// Old name -> new name for each nutrient whose long name changed between the two lists (by
// nutrient number), both without trailing blanks; a name that was or becomes empty renames nothing.
std::map<std::string, std::string> Umbenennungen(const std::vector<std::string>& alt, const std::vector<std::string>& neu);

}  // namespace kestrum
