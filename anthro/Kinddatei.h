#pragma once
// The child measurement file "anthro_data.dat" in the program folder (backup "anthro_data.bak"):
// line 1 the order of its dates ("dmy", "mdy" or "ymd"), then one block per child, opened by a
// line holding the byte 0xA5: the name line "Family First", "f" or "m", the birth date, "AI: "
// and the notes, then the measurement rows date TAB kg TAB cm (TAB "y" at a visit with
// oedema). One empty line ends the file. CP1252, CRLF.
//
// A child is known by its block, not by its name line, which another child may share: the
// window keeps the key of the block it showed, and saving replaces that block only while the
// key still names it, else appends. Saving writes every date of the file in the system's order
// and line 1 becomes that order; deleting copies the other blocks as they are. Every rewrite goes
// through the ".bak" rotation of platform/Datei.h, so a failed write leaves the file as it was.
// No Qt here.
#include "anthro/Kindrechnung.h"
#include "core/Lesebericht.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* KindDateiname = "anthro_data.dat";
inline constexpr const char* KindBakname = "anthro_data.bak";
inline constexpr char KindMarke = '\xA5';

// The block a shown child was read from or saved to: its place in the file and its name line.
struct Kindschluessel {
    size_t block = 0;
    std::string name;
    bool operator==(const Kindschluessel&) const = default;
};

struct Kindeintrag {
    Kindschluessel schluessel;
    std::string anzeige;  // the name line; with the birth date when another child has the same name
};

// The name line: family and first name without trailing blanks, joined by one blank.
std::string Namenszeile(const std::string& familienname, const std::string& vorname);
// The split at the first blank: the family name keeps that blank ("van Dyke Anna" -> "van ",
// "Dyke Anna"); a line without a blank is all first name.
void TeileName(const std::string& zeile, std::string& familienname, std::string& vorname);
// TAB, CR and LF of a text that goes into the file become blanks.
std::string Dateifeld(const std::string& text);

// The block's lines of a child as the window shows it: the rows that hold a weight or a height
// and a date, in their order. Rows with a measurement but no date are not written; their 1-based
// row numbers go to ohneDatum.
std::vector<std::string> Blockzeilen(const Kind& k, std::vector<int>* ohneDatum = nullptr);

class Kinddatei {
public:
    Kinddatei() = default;
    explicit Kinddatei(std::string pfad) : pfad_(std::move(pfad)) {}
    // The file of the program folder.
    static Kinddatei ImProgrammordner();

    const std::string& Pfad() const { return pfad_; }
    // Reads the file. A missing or empty file holds no child (saving creates it). Throws
    // EinAusgabeFehler naming the file when it cannot be read or its first line names no date
    // order; the object is empty then.
    void Laden();
    // The same from the file's bytes. A line that fits no place of a child (a visit row with more
    // fields than date, kg, cm and oedema, a text between the visits) is kept as it stands, in
    // the file and in its block at a save, and named in the read report; so are a damaged notes
    // mark, a sex that is not "f" or "m" and a damaged or missing mark line before a child's name,
    // sex and birth date (read as the mark). A file in UTF-8 is read as its CP1252 text.
    void AusText(const std::string& text);
    // What the last reading could not take as it stood (empty for a sound file).
    const Lesebericht& Bericht() const { return bericht_; }

    const std::string& Datumsformat() const { return datumsformat_; }
    size_t Anzahl() const { return bloecke_.size(); }
    const std::string& Name(size_t block) const;
    // The children sorted by the first 7 characters of their name lines (equal ones in file order).
    std::vector<Kindeintrag> Liste() const;
    // True while the key names a block of the file with that name line.
    bool Gilt(const Kindschluessel& s) const;
    // The child of a block, every date in the system's order. Throws KonvertierungsFehler when
    // its birth date is missing or no date.
    Kind Lies(size_t block) const;

    // Writes the child: in place of the block of `geladen` while that key is valid and the child
    // keeps its name (a name line that differs from the written one in form alone is kept as it
    // stands) or `umbenennen` is given, else as a new block at the end. Lines of the old block
    // that fit no place of a child follow its visit rows. Every date of the file is written in
    // the system's order. Returns the child's key now. Throws EinAusgabeFehler; the file and this
    // object stay as they were.
    Kindschluessel Speichere(const Kind& k, const std::optional<Kindschluessel>& geladen,
                             std::vector<int>* ohneDatum = nullptr, bool umbenennen = false);
    // True when the child's name differs from the name line of the key in more than its form.
    static bool NameGeaendert(const Kind& k, const Kindschluessel& geladen);
    // Removes the block of the key; the other blocks are copied as they are. False (nothing
    // written) when the key no longer names a block. Throws EinAusgabeFehler.
    bool Loesche(const Kindschluessel& s);

    // The file as it is written: line 1, the blocks, the closing empty line.
    std::string Text() const;

private:
    struct Block {
        std::vector<std::string> zeilen;  // name line first; no empty lines
        std::vector<long> nummern;        // their 0-based lines in the file read (none once written)
    };
    void InSystemformat();
    void Schreibe() const;

    std::string pfad_;
    std::string datumsformat_ = "dmy";
    std::vector<std::string> vorspann_;  // lines between line 1 and the first block
    std::vector<std::string> nachspann_; // a mark line the file ends with
    std::vector<Block> bloecke_;
    Lesebericht bericht_;
};

}  // namespace kestrum
