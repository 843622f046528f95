#pragma once
// The cells of a string grid, without a screen. A grid of 30,000 rows and 250 columns is mostly
// empty or mostly a view of records held elsewhere, so nothing is kept per cell that nobody set:
// each row holds only its own cells (sorted by a column id), and a source (the lazy mode) may
// produce the text of every cell that has no text of its own.
//
// Rows and columns carry their source position with them: after rows are inserted, deleted or
// reordered, a row still reads the source row it was made from, and new rows read nothing.
// Columns are keyed by an id that never changes, so inserting a column moves no cell.
// Texts are CP1252 bytes. Colours are 0xAARRGGBB with 0 meaning "none"; alignments are Qt
// alignment flags with 0 meaning "none".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrum {

class Zellspeicher {
public:
    // The text of a cell without a text of its own, by the source position of its column and row.
    using Quelle = std::function<std::string(int quellSpalte, int quellZeile)>;

    int Spalten() const { return static_cast<int>(spalten_.size()); }
    int Zeilen() const { return static_cast<int>(zeilen_.size()); }
    // Cells of removed rows and columns are dropped; added ones are empty and have no source.
    void SetzeGroesse(int spalten, int zeilen);

    // The empty text outside the grid.
    std::string Text(int c, int r) const;
    // False when the cell already shows that text (nothing changed). A text equal to the
    // source's drops the cell's own text, so that only real changes count as changed.
    bool SetzeText(int c, int r, const std::string& text);
    // The cell holds a text of its own (set, not produced by the source).
    bool Eigen(int c, int r) const;
    // Some cell of the row holds a text of its own.
    bool ZeileHatEigene(int r) const;

    // Every cell of the grid as it stands reads the source from now on; texts set before are
    // dropped (colours and alignments stay). An empty function ends the lazy mode.
    void SetzeQuelle(Quelle q);
    bool HatQuelle() const { return static_cast<bool>(quelle_); }
    int QuellZeile(int r) const;   // -1: a row made after the source was set
    int QuellSpalte(int c) const;  // -1 likewise
    // Every text empty (own and source); look stays.
    void TexteLeeren();

    // `vor` may be the count (append). Out-of-range positions are clamped; n <= 0 does nothing.
    void ZeilenEinfuegen(int vor, int n);
    void ZeilenLoeschen(int ab, int n);
    void SpaltenEinfuegen(int vor, int n);
    void SpaltenLoeschen(int ab, int n);
    // Rows ab .. ab+n-1 take the rows named by `alteZeilen` (n entries, each of that range once);
    // throws std::invalid_argument for anything that is not such a permutation.
    void ZeilenUmordnen(int ab, const std::vector<int>& alteZeilen);
    // Copies text and look of cell (vc, vr) to (nc, nr).
    void Kopiere(int vc, int vr, int nc, int nr);

    uint32_t Farbe(int c, int r) const;
    void SetzeFarbe(int c, int r, uint32_t argb);
    int Ausrichtung(int c, int r) const;
    void SetzeAusrichtung(int c, int r, int flags);
    void LookLeeren();  // every cell's colour and alignment (the columns' stay)

    // Per column; these move with their column.
    struct Spalte {
        int32_t id = 0;
        int32_t quelle = -1;
        uint32_t farbe = 0;
        int ausrichtung = 0;
        bool nurLesen = false;
        bool verborgen = false;
        int editor = -1;  // an index the grid gives meaning to
    };
    const Spalte& SpaltenAttribute(int c) const { return spalten_.at(static_cast<size_t>(c)); }
    Spalte& SpaltenAttribute(int c) { return spalten_.at(static_cast<size_t>(c)); }

    // Cells that hold a text or a look (for tests and the benchmark).
    size_t BelegteZellen() const;

private:
    struct Zelle {
        int32_t id = 0;
        uint32_t farbe = 0;
        uint16_t ausrichtung = 0;
        bool eigen = false;
        std::string text;
        bool Leer() const { return !eigen && farbe == 0 && ausrichtung == 0; }
    };
    struct Zeile {
        int32_t quelle = -1;
        std::vector<Zelle> zellen;  // sorted by id
    };

    bool Gueltig(int c, int r) const { return c >= 0 && r >= 0 && c < Spalten() && r < Zeilen(); }
    const Zelle* Finde(int c, int r) const;
    Zelle& Hole(int c, int r);          // makes the cell when it is missing
    void Aufraeumen(int c, int r);      // drops a cell that holds nothing
    std::string AusQuelle(int c, int r) const;
    bool HatQuellText(int c, int r) const;

    std::vector<Zeile> zeilen_;
    std::vector<Spalte> spalten_;
    int32_t naechsteId_ = 0;
    Quelle quelle_;
};

}  // namespace kestrum
