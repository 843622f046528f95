#pragma once
// The survey window TAnthro_f: the home of the anthropometric survey. Its pages: Planning,
// Training, Data Entry Anthropometry (the data grid PG with the result box of the current child,
// and the Variable View vsg), Results Anthropometry, Data Entry Mortality, Results Mortality and
// Options. The window shows the open survey (survey/Survey.h) and keeps no data of its own: the
// handlers read the widgets, call the survey's plain functions and show the result.
//
// Later windows of the survey (statistics, plausibility, mortality, reports, graphs, planning,
// import, filter, sort, merge) work on Daten() and call Aktualisieren() after changing it.
#include "fenster/Fenster.h"
#include "platform/StringGrid.h"
#include "survey/Survey.h"
#include "survey/ImportTabellen.h"
#include "survey/Zeilenrechnung.h"

#include <map>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace kestrum {

class TAnthro_f : public Fenster {
    Q_OBJECT
public:
    TAnthro_f();
    ~TAnthro_f() override;

    // The open survey and a cell of its data table (the empty text outside it).
    Survey& Daten() { return survey_; }
    const Survey& Daten() const { return survey_; }
    std::string P_(int c, int r) const { return survey_.daten.Zelle(c, r); }
    // The modified mark: the enabled state of the save button.
    bool Geaendert() const { return survey_.geaendert; }
    void Ereignis(SurveyEreignis e);
    // After the survey was changed from outside: grid, colours, caption, result box.
    void Aktualisieren();

    // Data entry
    void Anthropometrie_Line(int r);
    void sd_dayChange();
    void LinePlausibility(int r);
    void Plausibility_TableClick();
    void coloring();
    void Caption_Anthro();
    void NewDataClick();
    void InsertRowClick();
    void deletebClick();
    void GeheZuErster();
    void GeheZuLetzter();
    void GeheZuId();
    // Survey file
    void NewSurvey1Click();
    void OpenSurvey1Click();
    void N4Click(int eintrag);  // recent file 1..4
    bool SaveClick();           // true when the survey was written
    bool Saveas1Click();
    void DateiListe();
    void Exit1Click();
    void FormActivate();
    // Variables, options, reference
    void VSG_New();
    void AddVariableClick();
    void DeleteVariableClick();
    void PageControl2Change(int seite);
    void WHO_buttonClick(char referenz);
    void Options_New();
    void SaveOptionsClick();
    void ResetOptionsClick();
    void Edit24Change();
    // Before an analysis: edits still open on the options page are checked and stored, as
    // leaving the page does, so that the analysis takes what the page shows.
    void OptionenInKraft();
    // Before a save: the same for edits open on the options page; false when one was refused
    // (named in a message, the page stays open, nothing is saved).
    bool OptionenVorDemSpeichern();
    // The exclusion mode chosen on the results page: the survey's, the settings' and the options
    // page's twin buttons.
    void AusschlussSetzen(char modus);
    // Import and the tools of the table (survey/Importdialog.cpp, Filterfenster.cpp,
    // Sortierfenster.cpp, Zusammenfuehrenfenster.cpp, Doppelfenster.cpp, ImportTabellenFenster.cpp)
    void ImportClick();
    void FilterClick();
    void FilterBeschriftung();        // the Filter button's caption by the survey's filter state
    // Before a save under a filter that hides rows in no file: says so and offers to remove the
    // filter and save the whole survey; false when the user cancels (nothing is saved).
    bool FilterVorDemSpeichern();
    void SortClick();
    void SortSurvey(int k1, int k2);  // grid columns; k2 = 0: one variable only
    void Mergingofsurveys1Click();
    void doubleentryClick();
    void ApasteClick();
    void CopytoExcel1Click();
    // The text of the clipboard for a paste, once the user agreed to paste it at the current
    // cell; nothing when the user declined or the clipboard holds no text (which is said).
    std::optional<std::string> EinfuegeText();
    // After a paste: the message when the text did not fit.
    static void EinfuegenAbgeschnitten(const Einfuegeergebnis& e);

    // The result box of the current row, as shown.
    const Ergebnisbox& Ergebnis() const { return ergebnis_; }

    // Widgets (the names of the window's design; tests and later dialogs use them).
    QMenuBar* Menue;
    QMenu *Files1, *Extras1;
    QAction *NewSurvey1, *OpenSurvey1, *SaveSurvey1, *Saveas1, *Import, *Exit1;
    QAction *PasteDatefromClipboard1, *CopytoExcel1, *doubleentry, *Mergingofsurveys1;
    QAction* N4[4];
    QTabWidget* PageControl1;
    QWidget *Planning, *Training, *General, *Graphics, *Mortality, *Results_Mortality, *Options;
    QTabWidget* PageControl2;
    QWidget *TabSheet1, *TabSheet2;
    StringGrid* PG;
    StringGrid* vsg;
    QToolButton *SpeedButton3, *SpeedButton1, *SpeedButton2, *Apaste, *SpeedButton4, *SpeedButton5, *SpeedButton15,
        *HilfeKnopf;
    QPushButton *NewData, *InsertRow, *deleteb, *AddVariable, *DeleteVariable, *Sort, *Filter, *Button6, *Button8,
        *Button3, *PlausibilityReport, *Button4;
    QGroupBox* GroupBox4;
    QRadioButton *NCHS_button, *WHO_button;
    QLabel *l_zscore_wa, *l_zscore_ha, *l_zscore_wh, *l_median_wa, *l_median_ha, *l_median_wh, *l_centile_wa,
        *l_centile_ha, *l_centile_wh, *Image2, *Image3, *Image9;
    QPlainTextEdit* Memo2;
    // Options page
    QGroupBox *GroupBox10, *GroupBox11, *GroupBox6, *GroupBox7, *GroupBox13, *GroupBox12, *GroupBox9, *GroupBox14;
    QLabel *l_dataentry, *Label56, *Label31, *Label54, *Label29;
    QCheckBox *a_ID, *a_HH, *a_cluster, *a_team, *a_surveyd, *CheckBox1, *zr;
    QRadioButton *RadioButton10, *RadioButton11, *e_d, *p_d, *RadioButton15, *RadioButton16, *excl2_vv, *excl2_pc,
        *excl2_ne, *NCHS_Button2, *WHO_Button2;
    QLineEdit *Edit26, *Edit22, *Edit23, *zrl, *zrh;
    QLineEdit* AltersEdit[10];  // Edit2 .. Edit11
    QPushButton *ResetOptions, *SaveOption;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BaueDateneingabe();
    void BaueVariablenansicht();
    void BaueOptionen();
    void BaueMenue();

    // Grid <-> survey
    void GitterNeu();                  // counts and every cell from the survey
    void Einfaerben(int r);            // orchid cells of a row after its check
    void ZeigeErgebnis(const anthro_typ& a);
    void ZeigeVariablen();             // vsg grid from the variable table
    void TypGetippt(int r, const std::string& text);  // a type cell left: the type, or a refusal
    void ZeigeOptionen();              // page controls from survey_.optionen
    void LiesOptionenSeite();          // survey_.optionen from the page controls
    std::vector<std::string> OptionenUebernehmen();  // page checked, shown, in the settings; the refusals
    void ReferenzZeigen();
    void VariablenansichtUebernehmen();  // names and types of the Variable View into the survey
    void ZeileRechnen(int r, int bearbeiteteSpalte = -1);
    anthro_typ Zeile(SurveyTabelle& t, int r);  // the row computed with the survey's reference and coding
    void Spaltenbreiten();             // date, household and z-score columns as wide as their texts need
    void SpaltenFuer(int r);           // the columns grown to the values of row r
    int Textbreite(const std::string& text) const;  // a cell's width for the text
    void EnterTab(int ankunft, int zeile);
    bool FrageSpeichern(bool mitAbbrechen);  // true: go on
    bool NeuesSurvey(bool mitAbbrechen);     // false: the user kept the survey
    void Oeffne(const std::string& pfad, bool inDieListe);
    void Startlayout();

    // Grid events
    void PGKeyDown(QKeyEvent* e, bool& handled);
    void PGKeyPress(char& key);
    void PGKeyUp(QKeyEvent* e);
    void PGSetEditText(int c, int r, const std::string& text);
    void PGSelectCell(int c, int r, bool& canSelect);
    // Escape in an open editor: the row as it was when the editor opened, computed again.
    struct Bearbeitung {
        int zeile = -1;
        std::vector<std::string> zellen;
        uint8_t korrekturen = 0;
        bool automatisch = false;
        bool geaendert = false;
    };
    void MerkeVorBearbeitung(int r);
    bool BearbeitungVerwerfen();  // false: no edit of the current row to go back from

    Survey survey_;
    Plausibilitaet plaus_;
    std::map<int, std::vector<int>> gefaerbt_;  // orchid cells: row -> columns
    Ergebnisbox ergebnis_;
    int vorSpalte_ = 1, vorZeile_ = 1;          // the cell where Enter, Tab or Right was pressed
    int zeile_ = 1;                             // the row last made current
    std::optional<Bearbeitung> vorBearbeitung_;  // the row before the open editor's edit
    bool ende_ = false;                         // Exit ends the program: no second question
    int letzteSeite_ = 0;
    bool fuellen_ = false;                      // controls are being filled: no change handlers
};

}  // namespace kestrum
