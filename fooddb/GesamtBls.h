#pragma once
// Foods from a reference table into the food table: TFoodselform picks a "*.fta" of the program
// folder, TGesamtBls shows all its foods with their marks (n known, d coverage list, r recipe,
// i interview, m chosen), lets the user mark foods, search names, and imports the marked ones
// (see fooddb/Referenztabelle.h). The table is read once when the window opens; the marks are
// built again whenever the window becomes active, since another window may have changed the
// food table or the list files meanwhile.
#include "fenster/Fenster.h"
#include "fooddb/Referenztabelle.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class StringGrid;

// The name (without folder) of the table chosen last; empty when none was.
extern std::string GewaehlteReferenztabelle;

class TFoodselform : public Fenster {
    Q_OBJECT
public:
    TFoodselform();
    void Oeffnen(const Befehlsargumente& argumente);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* FileListBox1;  // the "*.fta" files of the program folder
    QPushButton* BitBtn1;       // OK
    QPushButton* BitBtn2;       // Cancel

    void FormActivate();
    void BitBtn1Click();

protected:
    void BeimOeffnen() override { FormActivate(); }
};

class TGesamtBls : public Fenster {
    Q_OBJECT
public:
    TGesamtBls();
    // Reads the table `datei` of the program folder and shows it maximised. A table that cannot
    // be read is reported and the window closes.
    void Oeffnen(const std::string& datei);

    StringGrid* StringGrid1;  // the reference table
    StringGrid* StringGrid2;  // the search hits
    QPushButton* Button1;     // mark
    QPushButton* Button3;     // search / return
    QPushButton* Button4;     // all
    QPushButton* BitBtn3;     // import and close
    QPushButton* BitBtn1;     // cancel
    QPushButton* BitBtn2;     // help

    // The marks of every row, built again from the food table and the list files.
    void FormActivate();
    void Button1Click();
    void Button2Click();  // the import
    void Button3Click();
    void Button4Click();
    void BitBtn1Click();

    bool Suchansicht() const { return suchansicht_; }
    const Referenztabelle& Tabelle() const { return tabelle_; }
    const std::vector<std::string>& Marken() const { return marken_; }
    // The row of the shown grid that holds the code (1-based), 0 when none.
    int ZeileMitCode(const std::string& code) const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void Ansicht(bool suche);
    void Neuzeichnen();
    std::string Zelle(const lebensmittel_typ& l, int spalte) const;
    std::string Kopf(int spalte, bool suche) const;
    void MarkenZurueck();  // the search view's m marks into the food view

    std::string datei_;
    Referenztabelle tabelle_;
    std::vector<std::string> marken_;      // food view, row r at r - 1
    std::vector<int> treffer_;             // search view: food rows
    std::vector<std::string> suchMarken_;  // search view, row r at r - 1
    std::string letzteSuche_;
    bool suchansicht_ = false;
    bool inVorbereitung_ = false;
};

}  // namespace kestrum
