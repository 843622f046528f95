#pragma once
// What a reader of a stored file could not place, shifted, cut or left out: one kind for every
// format. The reader fills it and reads on; the window that opened the file shows it once
// (ZeigeLesebericht); a library caller gets it back. A finding marked `verloren` is something the
// next save would not write back as it stood: such a save asks first (DarfWenigerSchreiben).
#include <cstddef>
#include <string>
#include <vector>

namespace kestrum {

struct Lesebefund {
    enum class Ort { Datei, Zeile, Satz, Byte };
    std::string datei;      // the file's name without its folder
    Ort ort = Ort::Datei;   // what `stelle` counts
    long stelle = 0;        // 1-based line or record number, or the byte offset
    std::string gesehen;    // what was seen there (cut to a readable length; may be empty)
    std::string getan;      // what the reader did with it, in the user's words
    bool verloren = false;  // a save would not write it back as it stood
};

class Lesebericht {
public:
    // A line (1-based) that the reader could not place, or placed only in part.
    void Zeile(const std::string& datei, long zeile, const std::string& gesehen, const std::string& getan,
               bool verloren);
    // A record (1-based) of a binary file or of a record-per-line format.
    void Satz(const std::string& datei, long satz, const std::string& gesehen, const std::string& getan,
              bool verloren);
    // A byte offset of a binary file.
    void Byte(const std::string& datei, long offset, const std::string& gesehen, const std::string& getan,
              bool verloren);
    // The file as a whole: missing, empty, cut, in another encoding, more than the program holds.
    void Datei(const std::string& datei, const std::string& getan, bool verloren);
    void Hinzu(Lesebefund b);
    void Uebernimm(const Lesebericht& anderer);  // appends another reader's findings
    void Leeren() { befunde_.clear(); }

    bool Leer() const { return befunde_.empty(); }
    // Something a save would not write back as it stood.
    bool Verlust() const;
    size_t Anzahl() const { return befunde_.size(); }
    const std::vector<Lesebefund>& Befunde() const { return befunde_; }

    // One line a finding ("rezepte.dat, line 12: "90<TAB>U010165…" - read as a note"), at most
    // `hoechstens` of them and then "and N more". Windows-1252 text like every text of the core.
    std::string Text(size_t hoechstens = 20) const;
    // The same, only the findings a save would lose.
    std::string VerlustText(size_t hoechstens = 20) const;

private:
    std::vector<Lesebefund> befunde_;
};

// A finding's place in words: "bls.dat, record 4001", "plan.epl, line 3", "comment.dat".
std::string Ortstext(const Lesebefund& b);
// What was seen, readable in a message: TABs shown as "<TAB>", other control bytes as "?",
// cut after `laenge` bytes with "...".
std::string Gesehen(const std::string& roh, size_t laenge = 60);

// A text file the program writes ends with a line end; one whose last line has none was cut
// (or edited by hand): a finding on that line, which is still read.
void PruefeZeilenende(const std::string& inhalt, const std::string& datei, Lesebericht& bericht);

// Shown once by the window that opened the file (information, OK); nothing when the report is
// empty. `vorspann` (optional) is the first line of the message; the default names the file.
void ZeigeLesebericht(const Lesebericht& bericht, const std::string& vorspann = {});

// Before a save that would write less than the file held (the report has findings marked
// verloren): asks in words that name what goes (warning, Yes/No). True when the save may go on:
// nothing would be lost, or the user answered Yes. `was` names the file or the thing saved.
bool DarfWenigerSchreiben(const Lesebericht& bericht, const std::string& was);

}  // namespace kestrum
