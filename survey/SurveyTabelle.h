#pragma once
// The survey's data table, what the window shows in its grid PG: row 0 holds the variable names,
// column 0 the row numbers, cell (c, r) for c, r >= 1 variable c of child r as text (Windows-1252
// bytes). Columns 1..15 are the standard variables in a fixed order, added variables follow from
// column 16. Plain data: no widget, no file, no computation.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kestrum {

// Columns of the standard variables.
namespace spalte {
inline constexpr int SURVDATE = 1, CLUSTER = 2, TEAM = 3, ID = 4, HH = 5, SEX = 6, BIRTHDAT = 7,
                     MONTHS = 8, WEIGHT = 9, HEIGHT = 10, EDEMA = 11, MUAC = 12, WAZ = 13, HAZ = 14,
                     WHZ = 15;
inline constexpr int LetzteStandard = 15;
inline constexpr int ErsteZusatz = 16;
}  // namespace spalte

// The grid never has more columns than this (column 0 included).
inline constexpr int MaxSurveySpalten = 255;

// Standard names, index = column (index 0 is empty).
extern const std::array<const char*, 16> StandardNamen;

// Cells a user typed into since their last correction (weight, height, oedema, a date typed as
// digits): the correction runs once after an edit, never again on a later pass through the cell.
namespace korrektur {
inline constexpr uint8_t Gewicht = 1;  // clothes weight and the /10 aid of WEIGHT
inline constexpr uint8_t Groesse = 2;  // the /10 aid of HEIGHT
inline constexpr uint8_t Oedem = 4;    // the oedema factor (after WEIGHT or EDEMA was typed)
inline constexpr uint8_t Erhebungsdatum = 8;  // the completion of SURVDATE when its cell is left
inline constexpr uint8_t Geburtsdatum = 16;   // the completion of BIRTHDAT when its cell is left
}  // namespace korrektur

class SurveyTabelle {
public:
    // The grid of a new survey: 25 columns, 20 rows (row 0 and 19 empty rows).
    SurveyTabelle() : SurveyTabelle(25, 20) {}
    SurveyTabelle(int spalten, int zeilen);

    int Spalten() const { return spalten_; }
    int Zeilen() const { return static_cast<int>(zeilen_.size()); }
    // At least 1 column and 1 row; cells of removed rows or columns are dropped.
    void SetzeSpalten(int n);
    void SetzeZeilen(int n);

    // The cell's text; the empty text outside the table.
    const std::string& Zelle(int c, int r) const {
        if (c < 0 || r < 0 || c >= spalten_ || r >= Zeilen()) return leer_;
        return zeilen_[static_cast<size_t>(r)].zellen[static_cast<size_t>(c)];
    }
    // Throws the range error outside the table. A changed cell ends the row's auto-fill mark.
    void Setze(int c, int r, std::string text);
    std::string& Bezug(int c, int r);
    const std::string& Name(int c) const { return Zelle(c, 0); }

    // Every cell empty (sizes kept).
    void Leeren();
    // Writes the standard names into row 0, columns 1..15.
    void StandardnamenSetzen();
    // Column 0 gets 1, 2, ... from row 1 on.
    void Nummerieren();

    // The number of names from column 1 up to the first empty one.
    int AnzahlNamen() const;
    // The last column (from the last down, not below 1) whose name is not empty.
    int LetzteBenannteSpalte() const;
    // The last row r >= 1 whose cell in one of the given columns is not empty; 0 when none.
    int LetzteZeileMit(std::initializer_list<int> spalten) const;
    // The first row from 1 whose cells in all the given columns are empty; Zeilen() when none.
    int ErsteZeileOhne(std::initializer_list<int> spalten) const;
    bool ZeileLeer(int r) const;

    // Rows: the row r and all below move down by one; r is empty afterwards (one row more).
    void ZeileEinfuegen(int r);
    // Rows von..bis go, everything below closes up; the row count stays (empty rows at the end).
    void ZeilenLoeschen(int von, int bis);
    // Swaps two rows with their pending corrections (for sorting).
    void TauscheZeilen(int a, int b);

    // Columns: von..bis-1 move one to the right (so bis receives bis-1), von is emptied.
    void SpaltenNachRechts(int von, int bis);
    // Every column after c moves one to the left; the last column is emptied.
    void SpalteEntfernen(int c);

    // Corrections still to run for a row (bits of namespace korrektur).
    uint8_t OffeneKorrekturen(int r) const;
    void MarkiereKorrektur(int r, uint8_t bits);
    void ErledigeKorrektur(int r, uint8_t bits);

    // A row whose only content is what the auto-fill of a new row put there: the place to type the
    // next child, neither saved nor analysed. Any change of its cells, or a user's typing into it
    // (Bearbeitet), makes it a row like the others; the mark moves with the row.
    void MarkiereAutomatisch(int r);
    bool NurAutomatisch(int r) const;
    void Bearbeitet(int r);

    // Which row of an earlier state of the table a row is (0: none, as for a row added since):
    // set when a filter hides rows, it moves with the row through sorts, insertions and deletions
    // so that edits under the filter can be put back into the rows they were made on.
    uint32_t Herkunft(int r) const;
    void SetzeHerkunft(int r, uint32_t id);
    // Appends row r of `von` (same number of columns) with everything it carries.
    void HaengeZeileAn(const SurveyTabelle& von, int r);

private:
    struct Zeile {
        std::vector<std::string> zellen;
        uint8_t offen = 0;
        bool automatisch = false;
        uint32_t herkunft = 0;
    };
    Zeile LeereZeile() const { return Zeile{std::vector<std::string>(static_cast<size_t>(spalten_)), 0, false, 0}; }
    void Pruefe(int c, int r) const;

    int spalten_;
    std::vector<Zeile> zeilen_;
    static const std::string leer_;
};

}  // namespace kestrum
