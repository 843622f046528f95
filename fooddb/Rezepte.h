#pragma once
// The recipe window TRezepte (command "Rezepte"): one recipe food at a time with its
// ingredients, notes, weight yield and the retention factors of the selected nutrients. Saving
// recomputes the recipe food's values (fooddb/Rezeptrechnung.h); "Recompute all" does so for
// the whole recipe file. The modified mark is the save button's enabled state.
//
// The window holds a retention factor for every nutrient; the factor grid shows those of the
// selected nutrients. A cooking scheme sets its whole column, so the yield file gets the scheme's
// factor also for nutrients not on screen, and a change of the selection only changes which
// factors are shown. A change of the food table or of the settings refreshes the list, the
// energies and the grids without touching what the user typed. The pick list and the portion
// window hand their result back through their closing callback (FormActivate), never through a
// plain activation, so no edit is dropped by a focus change.
#include "fenster/Fenster.h"
#include "fooddb/Rezeptansicht.h"
#include "plan/Portionsrechnung.h"

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kestrum {

class StringGrid;

class TRezepte : public Fenster {
    Q_OBJECT
public:
    TRezepte();

    QListWidget* ListBox1;      // the recipe foods
    QLabel* Label1;             // instructions
    QLabel* Label2;             // heading of the yield and factors
    QLabel* Label3;             // "Notes"
    QLabel* Label4;             // "Weight yield"
    QLabel* Label5;             // the ingredients the food table does not hold; hidden when none
    StringGrid* rz;             // ingredients: 0 number, 1 code (hidden), 2 name, 3 grams, 4 portion, 5 energy
    QPlainTextEdit* Memo1;      // notes
    QLineEdit* Edit1;           // weight yield
    StringGrid* Ausbeute;       // 0 nutrient, 1 retention factor
    QGroupBox* GroupBox1;       // recipe commands
    QGroupBox* GroupBox2;       // ingredient commands
    QGroupBox* GroupBox3;       // cooking schemes, with GroupBox4 to 6
    QGroupBox* GroupBox4;
    QGroupBox* GroupBox5;
    QGroupBox* GroupBox6;
    QPushButton* NE[Garschemata + 1];  // 1..15
    QPushButton* BitBtn1;       // save; enabled = modified
    QPushButton* BitBtn2;       // close
    QPushButton* BitBtn3;       // help
    QPushButton* Button1;       // into the plan
    QPushButton* Button2;       // print
    QPushButton* Button3;       // search
    QPushButton* Button4;       // recompute all
    QPushButton* Button5;       // add an ingredient
    QPushButton* Button6;       // delete an ingredient
    QPushButton* Button7;       // portion

    // Handlers
    void FormCreate();
    void ListBox1Click(int zeile);
    bool BitBtn1Click();  // true when the recipe was saved
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void NEClick(int schema);
    // Applies the food chosen in the pick list and the amount chosen in the portion window.
    void FormActivate();
    // The food table changed: the recipe list, the energies; the recipe in the window stays.
    void NimmTabelleAuf();
    // The settings changed: the factor grid follows the selection, the energy column the unit,
    // the portion column its setting.
    void NimmEinstellungenAuf();

    bool Geaendert() const;
    void SetzeGeaendert(bool ja);
    // The recipe loaded in the window ("" when none).
    std::string GeladenerCode() const;
    std::string PortionsZiel(int r) const;
    const std::vector<int>& Naehrstoffe() const { return naehrstoffe_; }
    // Rows 1.. of the grid (row 0 holds the titles).
    int Zeilen() const;
    int LetzteZutat() const;

protected:
    void BeimOeffnen() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LadeRezept(int index);
    // The list's first recipe loaded, or an empty view when the list has none.
    void ZeigeErstesRezept();
    void LeereAnsicht();
    // The energy column from the food table as it stands.
    void ZeigeEnergien();
    // Label5 names the rows whose food the table does not hold.
    void ZeigeUnbekannte();
    void SetzeTitel();
    void BefehleFreigeben(bool ja);
    void SetzeZeile(int r, const Zutatenzeile& z);
    Zutatenzeile Zeile(int r) const;
    void FuegeZutatEin(int lebensmittel);
    OffenesRezept Inhalt() const;
    std::vector<std::string> Notizen() const;
    // Asks whether to save a modified recipe: true when the caller may go on.
    bool FrageSpeichern();
    void WaehleListenzeile(int zeile);
    void BaueFaktorraster();
    void ZeigeFaktoren();
    // What the user typed into the factor grid goes into the window's factors.
    void UebernimmFaktorraster();
    void SetzeRasterspalten();
    void FuelleListe();

    std::vector<Rezepteintrag> liste_;
    int geladen_ = -1;           // list index of the recipe shown
    std::vector<int> naehrstoffe_;  // the nutrient of each factor-grid row
    // Factor texts by nutrient (index 1..MaxNaehrstoffe) and which of them this window set (a
    // scheme or the user); only those and the grid's rows are written over the stored line.
    std::vector<std::string> faktoren_ = std::vector<std::string>(MaxNaehrstoffe + 1, "1");
    std::vector<bool> faktorGesetzt_ = std::vector<bool>(MaxNaehrstoffe + 1, false);
    std::string suchtext_;
    bool sucheVonVorn_ = false;  // a search found nothing: the next one starts at the top
    int portionsZeile_ = 0;      // the row the portion window was opened for
    std::string portionsZiel_;   // the recipe and the food of that row then
    PortionZurMenge portionZurMenge_;  // the amount cell being edited, with its portion
    std::string zutatFuer_;      // the recipe a food was asked for
    bool schliessen_ = false;    // the save question was answered; really closing
    // The block as read did not weigh what its header says: Save asks before it recomputes.
    bool nurMitFrage_ = false;
    float kopfGewicht_ = 0;
    Lesebericht ausbeuteBericht_;  // the recipe's yield line as read, when it was damaged
    std::string dateienGemeldet_;  // the damage elsewhere in the two files last shown
};

}  // namespace kestrum
