#pragma once
// The child anthropometry window Tanth_cf: one child at a time (names, sex, birth date, notes)
// with the measurement grid PG (date, kg, cm, oedema; WAZ, HAZ, WHZ, BMI, BMIZ computed per
// row), the result panel of the current row (percentile bars, per cent of median, coloured
// z-scores, warnings, age in months), the subject list of "anthro_data.dat" and the growth
// charts. It computes with the reference it shows (NCHS at the start, or WHO 2005) and writes
// that choice into the settings, as the survey reads it; it never touches the plan's person
// data or the engine's shared record. Its own record of the child is what the controls show.
//
// Weight and height are edited with the decimal spin edit, the dates with a date picker (the
// grid's text editor in a row below a row without a date). Typed values keep their precision;
// a computation only normalises the display of cells that are not being edited.
#include "anthro/Kinddatei.h"
#include "anthro/Kindrechnung.h"
#include "fenster/Fenster.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kestrum {

class StringGrid;
class TDatumEdit;
class TSpinEdit;
struct GridEditor;

// Columns of the measurement grid.
namespace kindspalte {
inline constexpr int Datum = 0, Gewicht = 1, Groesse = 2, Oedem = 3;
inline constexpr int WAZ = 4, HAZ = 5, WHZ = 6, BMI = 7, BMIZ = 8;
inline constexpr int Anzahl = 9;
}  // namespace kindspalte

// The percentile bar: 150 x 17 in RGB(240, 240, 50), the diamond in RGB(135, 206, 250) at x.
QImage Perzentilbalken(std::optional<int> raute);

class Tanth_cf : public Fenster {
    Q_OBJECT
public:
    Tanth_cf();
    // Each run of the command: the first activation fills the child defaults.
    void Oeffnen(const Befehlsargumente& argumente);

    // --- Controls (names as the program's own) ---
    QToolButton *SpeedButton3, *Save, *Zeile_einfuegen, *SpeedButton7, *SpeedButton1, *SpeedButton5;
    QLabel* Label48;
    QLineEdit *familyname, *firstname;
    QRadioButton *girl, *boy;
    TDatumEdit* birthdate;
    QPlainTextEdit* Memo1;
    QListWidget* ListBox1;
    StringGrid* PG;
    QRadioButton *NCHS_button, *WHO_button;
    QLabel *Image1, *Image2, *Image9;     // percentile bars WA, HA, WH
    QLabel *Label49, *Label50, *Label51;  // percentiles
    QLabel *Label36, *Label37, *Label38;  // per cent of median
    QLabel *Label55, *Label56, *Label57;  // z-scores
    QLabel *Label43, *Label44, *Label45;  // warnings
    QLabel *Months, *Lage;
    QPushButton *Chart_single, *Chart_multi, *BitBtn1, *BitBtn2;

    // --- What the handlers and the tests read ---
    // The child as the controls show it (rows up to the last one that holds something).
    Kind Angezeigt() const;
    bool Geaendert() const;
    char Referenz() const;
    const std::optional<Kindschluessel>& Geladen() const { return geladen_; }
    // A cell's text (empty outside the grid).
    std::string P_(int col, int row) const;

    // --- Handlers ---
    void FormActivate();
    // Computes every row and the current row's panel.
    void WertAnthroChange();
    void ListBox1Update();
    void ListBox1Click(int index);
    // Saves the shown child; false when nothing was saved (no name given, or the write failed).
    bool SavesubjectClick();
    void DeleteSubjectClick();
    void NeuePersonClick();
    void Zeile_einfuegenClick();
    void DeleteRow1Click();
    void PGClick();
    void PGKeyPress(char& taste);
    void DruckenClick();
    void Chart_singleClick();
    void Chart_multiClick();
    // Sorts the grid's rows by date; nothing is dropped.
    void SortString();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Zeige(const Kind& k);
    std::vector<Messzeile> Zeilen() const;
    void SetzeZeilen(const std::vector<Messzeile>& zeilen);
    void ZeigeErgebnis(const Zeilenergebnis& e);
    void SetzeGeaendert(bool ja);
    void SetzeTitel(const std::string& name);
    void EditorFuer(int col, int row, GridEditor& e);
    void Spinschritt(TSpinEdit* s, float grenze);
    bool ImEditor(int col, int row) const;
    // Asks whether to save a changed child; false when the command must not go on.
    bool FrageSpeichern(bool mitAbbrechen);
    Kindeintrag* Eintrag(int index);

    Kinddatei datei_;
    std::vector<Kindeintrag> liste_;
    std::optional<Kindschluessel> geladen_;
    bool erste_ = true;      // the first activation is still to come
    int laden_ = 0;          // the program fills the controls (Ladevorgang)
    std::string letzterFehler_;  // the last file error shown on activation
    // The date cell a click filled from the row above, and whether the child was changed before.
    struct VonOben {
        int zeile;
        bool geaendert;
    };
    std::optional<VonOben> vonOben_;
    void DatumAbgelehnt(int zeile);
    std::string letzterBericht_; // the read report last shown for the file
};

}  // namespace kestrum
