#pragma once
// The recommendation editor TEmpfehlungen: the groups of the current recommendation file in a
// grid (one group a row, energy in kJ), the choice of the current file among the "*.rcd" files
// of the program folder, Cut/Copy/Insert of rows, saving on OK and the reset from the file's
// restore copy. Opened by the plan window's menu through the command befehle::Empfehlungseditor.
#include "core/Empfehlung.h"
#include "fenster/Fenster.h"
#include <array>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class StringGrid;

class TEmpfehlungen : public Fenster {
    Q_OBJECT
public:
    static constexpr int Spalten = 250;
    static constexpr int Zeilen = 32;        // 2 fixed rows, 30 group rows
    static constexpr int ErsteGruppe = 2;

    TEmpfehlungen();
    ~TEmpfehlungen() override;

    StringGrid* StringGrid1;
    QLabel* Label1;
    QGroupBox* GroupBox1;
    QListWidget* FileListBox1;
    QPushButton* Button1;    // fix the name column
    QPushButton* Button2;    // reset from the restore copy
    QPushButton* Cutrow;
    QPushButton* Copyrow;
    QPushButton* Insertrow;
    QPushButton* BitBtn3;    // OK
    QPushButton* BitBtn1;    // Cancel
    QPushButton* BitBtn2;    // Help

    void BaueGitter();
    void FuelleDateiliste();
    // Selects the file in the list (none when it is not listed).
    void MarkiereDatei(const std::string& dateiname);
    void DateiGewaehlt(const std::string& dateiname);
    void BitBtn3Click();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void CutrowClick();
    void CopyrowClick();
    void InsertrowClick();
    void BitBtn2Click();

    bool Geaendert() const { return geaendert_; }
    // A grid without edits takes up the file and groups as they are now.
    void NimmStandAuf();
    // The group of a grid row as it would be saved.
    empfehlung_typ LiesZeile(int row) const;

protected:
    void hideEvent(QHideEvent* e) override;
    // Closed by the title bar or at program end with edits: asks whether to save them.
    void closeEvent(QCloseEvent* e) override;
    // Back after it was closed: the file and its groups as they are now, no edit left over.
    void BeimOeffnen() override;
    // Coming back to the window: a grid without edits takes up what another window stored.
    void changeEvent(QEvent* e) override;

private:
    // What a group row showed when it was filled: a cell still showing that text keeps the stored
    // value, so saving never rounds a value to its display decimals.
    struct Zeilenstand {
        bool belegt = false;
        empfehlung_typ werte = empfehlung_typ::Leer();
        std::array<std::string, 225> texte{};
    };
    void SchreibeZeile(int row, const empfehlung_typ& g);
    void LeereZeile(int row);
    void Verschiebe(int von, int nach);  // row contents and state
    void Tastendruck(int key, bool& handled);
    // Writes the grid's groups into the file they came from; false when the user kept them.
    bool Speichere();
    void Schliesse();  // closes without the question (OK and Cancel decided already)

    std::vector<Zeilenstand> stand_;
    std::optional<empfehlung_typ> puffer_;
    bool geaendert_ = false;
    bool schliessen_ = false;
    std::string datei_;               // the file the grid was filled from
    unsigned empfehlungenStand_ = 0;  // EmpfehlungenStand() when the grid was filled
};

}  // namespace kestrum
