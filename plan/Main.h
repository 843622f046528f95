#pragma once
// The plan window TMain: the program's main window and hub. It shows the plan model in the grid
// StringGrid1, the analysis box ListBox1, the group list, the days field and the tool bar, and
// its menu opens the windows of every subsystem.
//
// Commands of other modules. The menu and the tool buttons run them by the constants of
// core/Befehlsnamen.h (FuehreBefehlAus(befehle::X, {arguments})); an entry whose command no
// module offers yet shows language text 1195. Arguments: befehle::Diaetauswahl gets the full path
// of the chosen diet file. A change of the settings (ereignisse::EinstellungenGeaendert) makes
// the window rebuild its columns and recompute every row; a changed food table
// (ereignisse::LebensmittelGeaendert) recomputes the rows and the box; person data changed in
// another window (ereignisse::PersonGeaendert) show in the days, the group and the box. The
// window announces a new or opened plan (ereignisse::PlanGewechselt) and the days, group and
// plan information it changed (ereignisse::PersonGeaendert).
// A window that leaves pending values (PendingAction) for the plan window calls
// Main->FormActivate() when it closes or hides, so they are applied at once. The plan's
// modified mark is Main->Geaendert() / SetzeGeaendert() (the save button's enabled state); the
// plan itself is Main->Plan(), the days Personendaten.Tage, the group Personendaten.Empfehlungsgruppe.
#include "core/Befehle.h"
#include "core/Lesebericht.h"
#include "plan/Analyse.h"
#include "plan/PlanModell.h"

#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kestrum {

class StringGrid;
class TMain;

// The plan window while it exists (instance "Main").
extern TMain* Main;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // --- Controls other windows use ---
    StringGrid* StringGrid1;
    QListWidget* ListBox1;   // the analysis box
    QListWidget* ListBox2;   // overlay list of the recipe composition (hidden)
    QPushButton* BitBtn1;    // hides ListBox2
    QComboBox* ComboBox1;    // recommendation group
    QSpinBox* Edit1;         // number of days
    QLabel* Label1;          // caption of the days field
    QLabel* Label2;          // current recommendation file
    QPushButton* Portion;
    QGroupBox* GroupBox1;    // display options
    QToolButton* Sicherb;    // save; enabled = plan modified
    QMenu* PopupMenu1;

    // --- The plan ---
    PlanModell& Plan() { return plan_; }
    const PlanModell& Plan() const { return plan_; }
    bool Geaendert() const;
    void SetzeGeaendert(bool ja);
    // The save dialog's file name: the plan's file, empty for a new plan.
    const std::string& Dateiname() const { return dateiname_; }
    // The open dialog's file name (food-frequency mode while it names "foodfreq.dat").
    std::string OeffnenDateiname;
    bool FoodFrequencyModus() const;
    // Number of nutrient columns the grid was built for; 0 makes the activation rebuild them.
    int SpaltenNaehrstoffe = 0;
    // The days field and the group list show Personendaten.Tage and .Empfehlungsgruppe (a group
    // outside the list leaves the list as it is); no change handler runs.
    void ZeigeTageUndGruppe();
    // Copies the model into the grid (every cell that differs).
    void ZeigePlan();
    void ZeigeZeile(int r);
    // The person data changed in another window: days, group and box follow them.
    void NimmPersonAuf();
    // The food table changed: every row and the box are computed again.
    void NimmTabelleAuf();

    // --- Handlers (names as the program's own) ---
    void FormCreate();
    void FormActivate();
    void FormKeyPress(char& key);
    bool FormClose();  // false: the window stays open
    void Beenden2Click();
    void Info1Click();

    // Plan file commands
    void Neu1Click();
    void ffnen1Click();
    void Speichern2Click();
    void Speichernunter1Click();
    void NClick(int n);  // recent file 1..4
    void TextzumPlan1Click();
    void Dateilesen();   // reads OeffnenDateiname
    void DateiListe();

    // Grid and rows
    void PortionClick();
    void LMGruppen(char gruppe);
    void Ausschneiden1Click(bool ausschneiden);
    void Einfgen2Click();
    void Leerzeile1Click();
    void Lschen1Click();
    void LschenleererZeilen1Click(bool vomMenue = true);
    void berschriften1Click();
    void StringGrid1DblClick();
    void PopupMenu1Popup();
    void Edit1Change();
    void BitBtn1Click();
    void Bild1Click();

    // Analysis box
    void Druck1Click(const std::string& modus);
    void ComboBox1Change();
    void StringGrid1Click();

    // Help
    void Inhalt1Click();
    void Ernhrungshinweise1Click();
    void InteraktionArzneimittelErnhrung1Click();

    // Save questions. Rule A: true when the command may go on (the plan is no longer marked
    // modified). Rule B: the question only, No keeps the mark; the caller opens its window in
    // any case.
    bool FrageSpeichernRegelA();
    void FrageSpeichernRegelB();

    // Menu items by name (tests, other modules): "Neu1", "Einfgen2", "PJ", "M31", ...
    QAction* Aktion(const std::string& name) const;
    // The recent-file items N11..N41 and the diet items M11..M91.
    std::array<QAction*, 4> Zuletzt{};
    std::array<QAction*, 9> Diaeten{};

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BaueMenue();
    void BaueWerkzeugleiste();
    void BaueGrid();
    void BaueSpalten();
    void Befehl(const char* name, const Befehlsargumente& argumente = {});
    void LiesPlanDatei(const std::string& pfad);
    void SpeichereNach(const std::string& pfad);
    void SetzeTitel();
    void Anzeige();
    // A row command is done: the grid shows the plan, the plan is marked modified when its stored
    // cells differ from `vorher` (PlanInhalt before the command), and the box follows.
    void ZeilenBefehlEnde(const std::vector<std::string>& vorher);
    // What the plan file stores of row r (code, name, amount, portion), or of every row. A search
    // text typed over a food is not stored (the typing ends before any save): the food's name is.
    std::string ZeilenInhalt(int r) const;
    std::vector<std::string> PlanInhalt() const;
    // A choice of the pick list or the portion window goes into the row it was opened for: true
    // with the cursor on that row; false (said to the user) when the row no longer holds `vorher`.
    bool AufGewaehlteZeile(int r, const std::string& vorher);
    bool GridHatFokus() const;
    void Rezeptladen();
    void OeffneLebensmittelwahl();
    void OeffnePortionen();
    void GridTaste(QKeyEvent* e, bool& handled);
    // The guidance of a new plan goes with the first edit.
    void FuehrungWeg();
    // A text typed over a food's name is a search, not a name: when it ends without a choice
    // (pick list closed, cursor moved on), the row shows its food's name again. The row r is
    // taken only while its name is still `getippt`.
    void NameDesLebensmittels(int r, const std::string& getippt);
    // Ends the typing in the current cell: a search text over a food gives way to the food's
    // name, and what the amount cell noted is forgotten. Everything that reads or writes the plan
    // (Save, a row command, another window's command, a pending value) runs this first, so no
    // food row leaves the window under another name.
    void TippenBeenden();
    // A row command begins: the typing ends, and what the file stores of every row is returned.
    std::vector<std::string> ZeilenBefehlBeginn();
    void MeldePerson();
    void ZeigeGruppenAktionen();

    PlanModell plan_;
    std::string dateiname_;
    // What the open plan's file held that the plan does not show as it stood; a save over that
    // file asks first, naming it.
    Lesebericht lesebericht_;
    Analysebox gezeigteBox_;
    bool inAktivierung_ = false;
    bool erzeugt_ = false;  // FormCreate has run
    bool schliessen_ = false;  // the close question was answered; really closing
    // The three lines of guidance of a new plan show in the empty rows 1 to 3; they are no rows
    // of the plan.
    bool fuehrung_ = false;
    // The row whose name cell holds a text typed over its food (0: none), and that text.
    int getippt_ = 0;
    std::string getipptName_;
    // The cell being typed into as it was before its first key: a row typed back to it shows
    // its portion text again and carries the mark it had then.
    struct Tippbeginn {
        int zeile = 0, spalte = 0;
        std::string inhalt, menge, portion;
        bool geaendert = false;
    } tippbeginn_;
    // "No" to the save question: the edits may go when the plan is replaced. It holds for the
    // command that asked (until the event loop runs again); the mark stays until then.
    bool verwerfen_ = false;
    bool meldet_ = false;  // the window announces a change of its own
    std::vector<std::pair<std::string, QAction*>> aktionen_;
    std::vector<std::pair<char, QAction*>> gruppenAktionen_;
    std::array<QToolButton*, 5> modusKnoepfe_{};
};

}  // namespace kestrum
