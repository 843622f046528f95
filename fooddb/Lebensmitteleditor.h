#pragma once
// The food table editor TLebensmittel: the whole food table as one grid (a food a row, a column
// per nutrient, see LebensmitteleditorDaten.h), with delete, copy and paste of a food's values,
// new foods with the next free "Z" code, the name search, two fixed columns, a transposed view
// of one food, its picture, and the food's notes in "lm_info.dat". OK writes the grid back into
// the food table, sorted by code, and keeps only the recipes whose foods remain.
//
// The grid shows a copy of the table taken when the window opens, through the grid's lazy mode:
// every row carries its own record (inserting or deleting rows never moves one food's portions
// or marks onto another), and only cells whose text was changed are read back.
#include "core/Lebensmittel.h"
#include "fenster/Fenster.h"

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestrum {

class StringGrid;

class TLebensmittel : public Fenster {
    Q_OBJECT
public:
    TLebensmittel();
    // Each time the command opens it: maximised.
    void Oeffnen(const Befehlsargumente& argumente);

    StringGrid* StringGrid1;  // the table
    StringGrid* StringGrid2;  // one food, transposed
    QLabel* Label1;
    QPlainTextEdit* Memo1;    // the current food's notes
    QPushButton* BitBtn1;     // OK
    QPushButton* BitBtn2;     // Cancel
    QPushButton* BitBtn3;     // Help
    QPushButton* BitBtn4;     // Picture
    QPushButton* Button1;     // Copy
    QPushButton* Button2;     // Delete
    QPushButton* Button3;     // Paste
    QPushButton* Button4;     // Fix
    QPushButton* Button5;     // Search
    QPushButton* Button6;     // Change view
    QPushButton* Button7;     // Add
    QPushButton* Button8;     // Search again

    void FormCreate();  // fills the grid from the table as it stands
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void StringGrid1Click();
    void Memo1Change();

    // The food a grid row would be saved as (its own record with the changed cells).
    lebensmittel_typ ZeileAlsLebensmittel(int row) const;
    // The last row that holds a name (1 when none: the unit row).
    int LetzteNamenszeile() const;
    // The last row that holds a name, a code or a typed value (1 when none).
    int LetzteBelegteZeile() const;
    bool ZeileLeer(int row) const;  // no food of the table, nothing typed
    bool NotizenGeaendert() const { return notizGeaendert_; }
    // The table as another window stored it, unless this grid or the notes hold edits (the save
    // asks then).
    void NimmTabelleAuf();

protected:
    void BeimOeffnen() override;
    void closeEvent(QCloseEvent* e) override;
    // Coming back to the window: NimmTabelleAuf.
    void changeEvent(QEvent* e) override;

private:
    void AktuelleZelleGewechselt(int altRow);
    void SchreibeNotizen();  // pending notes to the file
    void LadeNotizen();      // the current row's notes into the memo
    void Suche(int abZeile);
    void Sichttausch(bool transponiert);
    void UebernimmTransponiert();
    void Hinweis();
    void Enter();
    int ErsteSpalte() const;  // first column the cursor can take
    bool Speichere(bool uebernehmen);
    bool TabelleGeaendert() const;  // a cell typed or set, a row added or deleted

    std::vector<lebensmittel_typ> vorlage_;  // the table when the window was filled
    unsigned stand_ = 0;                     // LebensmittelStand() of vorlage_
    std::vector<std::string> notizdatei_;    // "lm_info.dat" as last read or written
    bool hinweisOffen_ = true;
    bool notizGeaendert_ = false;
    bool notizLaden_ = false;
    std::string notizCode_, notizName_;
    int notizZeile_ = -1;
    std::string notizGeladen_;  // the code whose notes the memo shows
    std::string suchtext_;
    bool schliessen_ = false;  // OK or Cancel: closing without the question
};

}  // namespace kestrum
