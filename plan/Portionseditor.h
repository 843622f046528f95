#pragma once
// The portion sizes editor TPortionsgroessen: one long grid over the portions of every food of
// the table (a food row with code, name and standard portion, then one row per shown portion,
// then 99 spare rows), edited through keys and the Insert / Remove buttons only. Saving rebuilds
// the standard portion and the eight portions of every food from the grid.
//
// Portionsraster is the grid's content without a screen; the window shows it through a lazy
// model (a table of 30000 foods has some 100000 rows). The grid holds a snapshot of the codes and
// names: a food added or removed elsewhere while the editor is open keeps its portions. When
// another window changes the table, the grid is built again from it, keeping the rows of every
// food the user changed here, so that a save never writes the snapshot over that change.
#include "core/Lebensmittel.h"
#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QListWidget;
class QPushButton;
class QTableView;

namespace kestrum {

inline constexpr int PortionsReserve = 99;

// Weights as the grid shows them: whole grams right-aligned in five characters ("   12").
std::string Portionsgewicht(float gramm);

class Portionsraster {
public:
    // Rows from the food table as it stands: every food 1..LebensmittelAnzahl, then its portions
    // 1..8 whose weight is not 0 and whose name number is 1..200, then the spare rows.
    void Lade();
    // Rows again from the table as it now stands; the foods whose rows were changed here (a weight
    // typed, a row inserted or removed) keep the rows of the grid.
    void Neuladen();
    // The food row a grid row belongs to (the row itself for a food row), 0 before the first food.
    int Lebensmittelreihe(int reihe) const;
    // The grid row of a food by its code, 0 when the grid holds none.
    int ReiheVon(const std::string& code) const;
    const std::string& Code(int lebensmittelreihe) const;

    // Grid rows 1..Reihen() (row 0 is the heading).
    int Reihen() const { return static_cast<int>(reihen_.size()); }
    // Column 0 code and name (food rows), 1 portion name or language text 157, 2 the weight.
    std::string Zelle(int spalte, int reihe) const;
    bool IstLebensmittelreihe(int reihe) const;
    const std::string& Gewicht(int reihe) const;
    void SetzeGewicht(int reihe, const std::string& text);

    // Removes a portion or spare row (the rows below move up); a food row stays: false.
    bool Entferne(int reihe);
    // A new portion row with name number `name` at `reihe`; the rows from there move down.
    void FuegeEin(int reihe, int name);
    // The first food row after `nach` whose code and name contain the text (both upper-cased);
    // 0 when none does or the text is empty.
    int Suche(int nach, const std::string& text) const;

    // The portions of every food changed here as the grid gives them (a food nobody changed
    // keeps its record as stored), or the first row whose weight is no whole number of grams
    // (empty and blank weights are no weight).
    struct Portionssatz {
        float normalportion = 0;
        Feld<float, 1, 8> portion{};
        Feld<uint8_t, 1, 8> portionsname{};
    };
    struct Ergebnis {
        std::vector<std::optional<Portionssatz>> saetze;  // per food 1..LebensmittelAnzahl (index i-1); empty: unchanged
        int fehlerReihe = 0;                             // > 0: nothing may be applied
    };
    Ergebnis Auswerten() const;
    // Validates, then writes the portions into the table (fortschritt(i, n) every 100 foods).
    // Returns the invalid row, or 0 when the table was changed.
    int Anwenden(const std::function<void(int, int)>& fortschritt = {}) const;

private:
    struct Reihe {
        int lm = -1;           // food row: index into codes_; -1 for portion and spare rows
        uint8_t name = 0;      // portion row: the name number
        std::string gewicht;   // column 2
        // The weight as the table holds it and the text it was shown as: a cell still showing
        // that text saves the stored weight, not its whole grams.
        bool gespeichert = false;
        float wert = 0;
        std::string gezeigt;
    };
    struct Lebensmittelkopf {
        std::string code;
        std::string anzeige;   // code, a blank, name
    };
    // A food's rows as the user left them: its standard portion and its portion rows.
    struct Block {
        Reihe kopf;
        std::vector<Reihe> portionen;
    };
    void Fuelle(const std::unordered_map<std::string, Block>& behalten);
    void MerkeAenderung(int lebensmittelreihe);
    const Reihe& R(int reihe) const;
    Reihe& R(int reihe);
    std::vector<Reihe> reihen_;
    std::vector<Lebensmittelkopf> koepfe_;
    std::unordered_set<std::string> geaendert_;  // codes of the foods changed here
};

class PortionsModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PortionsModell(Portionsraster& raster, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Changes go through the model so that the view follows.
    void SetzeGewicht(int reihe, const std::string& text);
    bool Entferne(int reihe);
    void FuegeEin(int reihe, int name);
    void Neuladen();

private:
    Portionsraster& raster_;
};

class TPortionsgroessen : public QWidget {
    Q_OBJECT
public:
    explicit TPortionsgroessen(QWidget* parent = nullptr);

    QTableView* StringGrid1;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn5;  // Help
    QPushButton* Button5;  // Search
    QPushButton* BitBtn4;  // Insert
    QPushButton* BitBtn3;  // Remove
    QListWidget* ListBox1;

    void FormActivate();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button5Click();
    void ListBox1DblClick();
    // A key typed into the grid ('\b' Backspace, '\r' Enter, or the character).
    void Taste(char z);

    // Grid cursor: row 1.. (0 none), column 0..2.
    int Row() const;
    int Col() const;
    void SetCurrent(int spalte, int reihe);
    bool Geaendert() const { return geaendert_; }
    // The food table changed in another window: the grid shows it, the cursor stays on its food.
    void NimmTabelleAuf();
    const Portionsraster& Raster() const { return raster_; }

    ~TPortionsgroessen() override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Closed by the title bar or at program end with edits: asks whether to save them.
    void closeEvent(QCloseEvent* e) override;

private:
    void Einfuegen();
    // Writes the grid into the table and stores it; false when nothing was stored.
    bool Speichere();
    void Schliesse();  // closes without the question (OK and Cancel decided already)
    Portionsraster raster_;
    PortionsModell* modell_;
    bool geaendert_ = false;
    bool schliessen_ = false;
    bool gespeichert_ = false;  // the table was stored: the other windows hear of it on closing
};

// Creates the editor over the table as it stands and shows it (modeless). An editor left from
// an earlier use is closed first, asking about its edits; one that stays open (Cancel) is
// raised instead.
TPortionsgroessen* ZeigePortionsgroessen(QWidget* parent = nullptr);

}  // namespace kestrum
