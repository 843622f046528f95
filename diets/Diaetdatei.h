#pragma once
// The diet file "*.die": a ready-made diet as a collection of alternative meals per meal type.
// CP1252 text, CRLF line ends:
//
//   title
//   #type                    one section per meal type, in file order
//   (a line no reader uses)
//   meal name                the type's meals, one per line,
//   ...                      ended by an empty line
//   (empty)
//   *meal name               one block per meal of the type:
//   (empty)
//   amount TAB code TAB name TAB portion      the components,
//   ...                                       ended by an empty line
//   (empty)
//   label:                   the hint label (language text 324 + ":"), then the hint lines
//   hint line ...
//   (empty)
//
// The model keeps the file as its lines, so that what it does not touch (the unused line after a
// type line, the other blocks, lines it cannot make sense of) is written back byte for byte.
// Meal types and meals are found by exact comparison: the type line "#" + type, the block line
// "*" + meal within the type's section (up to the next type line). The hint label is the first
// line after the components' empty line, whatever it says.
//
// Used by the diet composition (Diaetplan.h), the meal editor and the diet windows built on them:
//   Diaetdatei d = Diaetdatei::Lies(pfad);            // EinAusgabeFehler when unreadable
//   for (auto& typ : d.Typen()) for (auto& m : d.Mahlzeiten(typ)) d.Mahlzeit(typ, m) ...
//   d.SchreibeMahlzeit(typ, alterName, mahlzeit); d.Schreibe(pfad);  // write-then-rename
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

class Lesebericht;

// One component line, split at its first three TABs (what follows the third belongs to the
// portion text, so a line with more fields is written back as it was read).
struct Diaetkomponente {
    std::string menge;    // amount in g as written ("150", "12,5")
    std::string code;     // food code
    std::string name;     // the name the diet's author wrote
    std::string portion;  // portion text, may be empty

    static Diaetkomponente AusZeile(const std::string& zeile);
    std::string Zeile() const;
    bool Leer() const { return menge.empty() && code.empty() && name.empty() && portion.empty(); }
    bool operator==(const Diaetkomponente&) const = default;
};

struct Diaetmahlzeit {
    std::string name;
    std::vector<Diaetkomponente> komponenten;
    std::string hinweislabel;            // as read; empty: the block had none
    std::vector<std::string> hinweise;   // the hint lines, trailing empty lines removed
    bool operator==(const Diaetmahlzeit&) const = default;
};

// Why a meal name cannot be used.
enum class Namensfehler { Keiner, Leer, Vorhanden, Zeichen };

class Diaetdatei {
public:
    Diaetdatei() = default;
    explicit Diaetdatei(std::vector<std::string> zeilen) : zeilen_(std::move(zeilen)) {}

    // The file's lines; throws EinAusgabeFehler naming the file when it cannot be read.
    static Diaetdatei Lies(const std::string& pfad);
    // The same read for the editor's Open: a cut last line, and every meal block that a save of
    // the meal would not write back as it stands (its layout damaged), go into the report.
    static Diaetdatei Lies(const std::string& pfad, Lesebericht& bericht);
    // Writes every line with CRLF through a temporary file (the old file stays on failure);
    // throws EinAusgabeFehler.
    void Schreibe(const std::string& pfad) const;
    std::string Text() const;

    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    // Line 1; empty for an empty file.
    std::string Titel() const;

    // The names of the meal types (the text after "#" of each type line), in file order. The
    // title line never counts as a type line.
    std::vector<std::string> Typen() const;
    bool HatTyp(const std::string& typ) const { return Typzeile(typ) >= 0; }
    // The meal list of a type: from the second line after the type line up to the first empty
    // line (a line beginning with "#" or "*" ends it too: no meal is named so).
    std::vector<std::string> Mahlzeiten(const std::string& typ) const;
    // The meal's block within the type's section; empty when the type or the block is missing.
    std::optional<Diaetmahlzeit> Mahlzeit(const std::string& typ, const std::string& name) const;

    // The open meal written back: its list line alterName becomes m.name, its block is replaced
    // by m in the block layout (a missing list line or block is added at the end of the type's
    // section, a missing type at the end of the file). Lines of other blocks are not touched.
    void SchreibeMahlzeit(const std::string& typ, const std::string& alterName, const Diaetmahlzeit& m);
    // Removes the list line and the block; false when the meal is not listed.
    bool LoescheMahlzeit(const std::string& typ, const std::string& name);
    // Adds m before the meal vorName (list line and block), or at the end of the type's section
    // when vorName is not there.
    void FuegeMahlzeitEin(const std::string& typ, const std::string& vorName, const Diaetmahlzeit& m);

    // Whether `name` may name a meal of the type, the meal now called alterName excepted: not
    // empty (blanks only count as empty), not beginning with "#" or "*", not another meal's name.
    Namensfehler PruefeName(const std::string& typ, const std::string& name, const std::string& alterName) const;
    // basis when that is free in the type, else "basis 2", "basis 3", ...
    std::string EindeutigerName(const std::string& typ, const std::string& basis) const;

    // The lines of a block as written: "*" + name, empty, the components (rows left wholly empty
    // are dropped), empty, the label (m.hinweislabel, or standardLabel when it has none), the hint
    // lines, empty. A component or hint line that would begin with "#" or "*" gets a leading
    // blank, so it reads back as what it is; TAB, CR and LF inside a cell become blanks. A
    // component, label or hint line that reads as it does in `gelesen` (the lines of the block
    // it replaces) is written as it stands there.
    static std::vector<std::string> Blockzeilen(const Diaetmahlzeit& m, const std::string& standardLabel,
                                                const std::vector<std::string>& gelesen = {});
    // Language text 324 + ":" (an English default when the description file has none).
    static std::string StandardLabel();

private:
    struct Bereich {
        size_t anfang = 0, ende = 0;  // [anfang, ende)
    };
    int Typzeile(const std::string& typ) const;  // index of the line "#" + typ, -1 when none
    size_t Abschnittsende(size_t typzeile) const;  // the next type line, or the end
    Bereich Liste(size_t typzeile) const;
    std::optional<Bereich> Block(size_t typzeile, const std::string& name) const;
    // Makes sure the type has its unused line and a meal list ended by an empty line, so that
    // lines added to it keep the layout; returns the type line (added when missing).
    size_t RichteTypEin(const std::string& typ);

    std::vector<std::string> zeilen_;
};

}  // namespace kestrum
