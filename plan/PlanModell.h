#pragma once
// The plan in memory: rows 1..399 of the plan grid with their cell texts, and the row commands
// that need no screen. The plan window's grid shows this model; no Qt Widgets here.
//
// How the plan window uses it:
//  - Hold one PlanModell for the open plan. After every change copy it into StringGrid1:
//    cell (c, r) = Zelle(c, r) for c = 0 .. Spalten() - 1, r = 1 .. PlanZeilen; headers from
//    Kopf(c). Or copy back the few cells a key changed with SetzeZelle and call BerechneZeile.
//  - Columns: 0 row number, 1 code, 2 name, 3 amount text, 4 portion text, 5 energy in the
//    display unit, 6 .. Spalten() - 1 the nutrients auswahl[2 .. N] (N = AnzahlNaehrstoffe).
//  - A changed nutrient selection: SetzeAuswahl(...) then BerechneAlle().
//  - Typed amount / chosen portion: SetzeZelle(3, r, text) (and 4), then BerechneZeile(r).
//  - Food from the pick list or a single hit: SetzeLebensmittel(r, index) (code, name, and the
//    values recomputed at once for the amount the row holds; the portion text is cleared).
//  - Row commands: Kopieren/Ausschneiden/Einfuegen through the row clipboard file,
//    ZeileEinfuegen, UeberschriftEinfuegen, LeereZeile, LeereZeilenLoeschen,
//    SortiereNachSpalte. Each returns whether it changed the plan; refusals (grid full, a
//    clipboard that does not fit) have already told the user through Dlg() and change nothing.
//  - Opening a plan: read into a new PlanModell (plan/Plandatei.h) and move it over this one
//    only when the read succeeded.
#include "core/Einstellungen.h"
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int PlanZeilen = 399;         // plan rows 1..399 (row 0 is the grid's header)
inline constexpr int PlanFesteSpalten = 5;     // columns 0..4 before the value columns
inline constexpr int MaxMengeZeichen = 5;      // the amount cell holds at most 5 characters
inline constexpr const char* Zwischendateiname = "zwischen.dat";

// The nutrient numbers of the columns 5 .. from a selection: the entries before the first 0
// (224 when none is 0). Its size is AnzahlNaehrstoffe.
std::vector<int> AuswahlListe(const Naehrstoffliste& auswahl);
// The same for Einstellungen.auswahl.
std::vector<int> AktuelleAuswahl();

struct PlanZeile {
    std::string code;     // column 1
    std::string name;     // column 2
    std::string menge;    // column 3, as typed ("150", "12,5")
    std::string portion;  // column 4
    std::vector<std::string> werte;  // columns 5 .. (energy, then the selected nutrients)

    bool Leer() const;  // columns 1..4 empty (computed cells do not count)
};

class PlanModell {
public:
    // With the current selection of the settings.
    PlanModell();
    explicit PlanModell(std::vector<int> auswahl);

    // Selection and columns.
    const std::vector<int>& Auswahl() const { return auswahl_; }
    int AnzahlNaehrstoffe() const { return static_cast<int>(auswahl_.size()); }
    int Spalten() const { return PlanFesteSpalten + AnzahlNaehrstoffe(); }  // N + 5
    // Nutrient shown in column c >= 5 (column 5 is always energy, nutrient 1); 0 otherwise.
    int NaehrstoffDerSpalte(int c) const;
    // Changes the value columns; every row's computed cells are emptied (call BerechneAlle).
    void SetzeAuswahl(std::vector<int> auswahl);
    // Header text of column c: 2, 3, 4 language texts 37, 38, 432; 5 the unit of nutrient 1;
    // 6.. the short names of the selected nutrients.
    std::string Kopf(int c) const;

    // Cells. Row 1..PlanZeilen (else range error); column 0..Spalten()-1 (outside: empty text,
    // writes ignored). Column 0 is the row number.
    std::string Zelle(int c, int r) const;
    void SetzeZelle(int c, int r, const std::string& text);
    PlanZeile& operator[](int r);
    const PlanZeile& operator[](int r) const;

    // The last used row L: the highest row with anything in columns 1..4; 0 for an empty plan.
    int LetzteZeile() const;
    // The highest row whose amount cell is not empty; 0 when there is none.
    int LetzteZeileMitMenge() const;

    // Row formulas: from the food found by the row's code and the amount cell.
    // Energy = amount x wert[1] / (100 x energieFaktor); nutrient k = amount x wert[k] / 100,
    // empty when the value is missing; empty amount, unreadable amount or unknown code: all
    // computed cells empty.
    void BerechneZeile(int r);
    void BerechneAlle();
    // Index of the row's food in LebensmittelTabelle, 0 when the code is empty or not found.
    int Lebensmittel(int r) const;
    // The row's amount in g for the analyses; false when the cell is empty or unreadable.
    bool Menge(int r, float& gramm) const;

    // Food index i (1..LebensmittelAnzahl) into row r: code and name from the table, portion
    // text cleared, values recomputed for the amount already in the row.
    void SetzeLebensmittel(int r, int i);
    // Clears columns 1 and beyond of row r.
    void LeereZeile(int r);
    // Clears every row.
    void Leeren();

    // Row commands. Program folder file "zwischen.dat" unless a path is given.
    // Writes rows t..b (clamped to 1..399) in the row clipboard format; throws EinAusgabeFehler.
    void Kopieren(int t, int b, const std::string& pfad = {}) const;
    // Copy, then remove rows t..b; the rows below move up.
    void Ausschneiden(int t, int b, const std::string& pfad = {});
    // Inserts the clipboard rows above row r; code, amount and portion of each row are taken,
    // the name from the food table (the clipboard's name for a code the table lacks, and for a
    // heading), and the values recomputed. Returns the number of rows inserted: 0 for a missing
    // file or an unreadable count, and 0 (with a message) for a clipboard whose rows would not
    // fit or whose layout cannot be read (a damaged count line among them).
    int Einfuegen(int r, const std::string& pfad = {});
    // Moves rows r..L one down and empties row r. False (with a message) when row 399 is in use.
    bool ZeileEinfuegen(int r);
    // The same, and the heading text in column 2 of the new row.
    bool UeberschriftEinfuegen(int r, const std::string& text);
    // Keeps the rows with an amount above 0 and, when vomMenue, rows whose name contains one of
    // the heading texts and, unless mitBeschrifteten, every other row whose name cell holds a
    // text; they close up from row 1. The row clipboard is left alone.
    void LeereZeilenLoeschen(bool vomMenue, bool mitBeschrifteten = true);
    // The rows the menu's delete would lose although their name cell holds a text (a heading of
    // the user's own, a food without an amount).
    int BeschrifteteOhneMenge() const;
    // Keeps the rows with an amount above 0, ordered by the value of column c (largest first;
    // rows of equal value keep their order). Headings are dropped. c must be above 3.
    void SortiereNachSpalte(int c);

private:
    PlanZeile& Z(int r);
    const PlanZeile& Z(int r) const;
    void Verschiebe(int von, int bis, int um);  // moves rows von..bis by um (down > 0)

    std::vector<int> auswahl_;
    std::vector<PlanZeile> zeilen_;  // index 0 unused
};

// The path of the row clipboard in the program folder.
std::string Zwischendatei();

}  // namespace kestrum
