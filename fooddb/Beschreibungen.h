#pragma once
// The description editor TBeschreibungen: four pages for the nutrient descriptions, the plan-row
// headings and the two activity lists of "sprache.dat", and the deficit-coverage lists of
// "deckung.dat". The pages are filled from the files each time the window opens, so a second
// OK in the same run never writes older texts back; the tables in memory keep their values until
// the next start. OK rewrites "sprache.dat" (the previous file becoming "sprache.bak") and
// "deckung.dat"; a renamed nutrient takes its blocks in "deckung.dat" and "comment.dat" along.
// Reset restores "sprache.dat" from "sprache.org".
#include "fenster/Fenster.h"
#include "fooddb/BeschreibungenDaten.h"

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kestrum {

class StringGrid;

class TBeschreibungen : public Fenster {
    Q_OBJECT
public:
    TBeschreibungen();
    ~TBeschreibungen() override;

    QTabWidget* PageControl1;
    StringGrid* StringGrid1;  // nutrients
    StringGrid* StringGrid2;  // headings
    StringGrid* StringGrid3;  // the two activity lists
    QComboBox* ComboBox3;     // the nutrient whose coverage list is shown
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    StringGrid* dsg;          // the coverage list
    QPushButton* Button5;     // add a food
    QPushButton* Button6;     // delete
    QPushButton* BitBtn1;     // OK
    QPushButton* CancelBtn;
    QPushButton* Button1;     // reset from "sprache.org"
    QPushButton* BitBtn2;     // help

    // Fills every page from the files of the program folder.
    void FormCreate();
    void FillFormDefizit();  // another nutrient chosen
    void FormActivate();     // places a pending food
    void Button5Click();
    void Button6Click();
    void BitBtn1Click();
    void Button1Click();
    void PageControl1Change();

    // The codes of the shown coverage list and its nutrient (number 1..224).
    const std::vector<std::string>& Liste() const { return liste_; }
    int GezeigterNaehrstoff() const { return gezeigt_; }
    void WaehleNaehrstoff(int nr);
    // The shown list's names and values from the food table as it stands.
    void ZeigeListe();

    // An edit of a page or of a coverage list since the pages were filled.
    bool Geaendert() const { return geaendert_; }

protected:
    void BeimOeffnen() override { FormCreate(); }
    void changeEvent(QEvent* e) override;
    // Closed by the title bar or at program end with edits: asks whether to save them.
    void closeEvent(QCloseEvent* e) override;

private:
    // Writes both files from the pages; false when the user kept the edits in the window.
    bool Speichere(const SprachdateiAenderung& aenderung);
    void Schliesse();  // closes without the question (OK, Cancel and Reset decided already)
    void ZeigeBlock(int nr);
    void ListeZurueck();
    Beschreibungsseiten SeitenAusGrids() const;
    SprachdateiAenderung Pruefe();  // a cell that cannot be written is made current, then reported

    Beschreibungsseiten seiten_;      // as the pages were filled
    std::vector<std::string> namen_;  // the long names the pages were filled with
    bool dateiLesbar_ = true;
    Deckungsdatei deckung_;
    std::vector<std::string> deckungGelesen_;  // "deckung.dat" as the pages were filled
    std::vector<std::string> liste_;
    std::vector<std::string> listeGezeigt_;  // liste_ as the block gave it
    int gezeigt_ = 0;
    bool geaendert_ = false;
    bool schliessen_ = false;
};

}  // namespace kestrum
