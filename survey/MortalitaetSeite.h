#pragma once
// The two mortality pages of the survey window: Data Entry Mortality with the household grid
// Mor, and Results Mortality with the sums per cluster, the totals, the crude and the under-five
// death rate with their design effects, and the calculator for a simple random sample. The pages
// show the window's survey; the arithmetic is survey/Mortalitaet.h.
#include "survey/Mortalitaet.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kestrum {

class StringGrid;
class TAnthro_f;

class MortalitaetEingabe : public QWidget {
    Q_OBJECT
public:
    explicit MortalitaetEingabe(TAnthro_f& fenster);

    // The page was shown: headings, row numbers, focus on the grid.
    void Zeigen();
    // The survey was replaced or its households changed: the grid shows them again.
    void Aktualisieren();

    void Zeile_einfuegenClick();
    void SpeedButton12Click();
    void Button14Click();
    void TransferMortExcelClick();
    void SpeedButton6Click();  // paste from the clipboard at the current cell

    StringGrid* Mor;
    QLabel *Label30, *Memo1, *Label12;
    QToolButton *SpeedButton7, *Zeile_einfuegen, *SpeedButton12, *SpeedButton6, *TransferMortExcel;
    QPushButton* Button14;

private:
    void Schattiere(int zeile);  // the faults of one household row
    TAnthro_f& f_;
};

class MortalitaetErgebnis : public QWidget {
    Q_OBJECT
public:
    explicit MortalitaetErgebnis(TAnthro_f& fenster);

    // The page was shown: the households are summed per cluster, the rates computed, and the
    // calculator takes the recall period and the totals.
    void Zeigen();
    // The survey was replaced: the inputs of its file are shown.
    void Aktualisieren();

    void MortDataTransfer();
    void Calculate_Mortality_Rate();
    void m_bChange();

    // The last result, numbers and panel texts (the word-processor report takes them from here).
    const Mortalitaetsergebnis& Ergebnis() const { return ergebnis_; }

    QLabel *Label44, *Label39, *Label6, *Label46, *Label58, *Label64, *Label65, *Label13, *Label8, *Label63, *Label62,
        *Label15, *Label7, *Label10, *UngueltigeHaushalte;
    QLineEdit *Edit27, *m_a, *m_b, *m_c, *m_d, *m_e, *m_f;
    StringGrid *StringGrid3, *StringGrid5;
    QLabel *Panel4, *Panel6, *Panel8, *Panel9, *Panel5;

private:
    void Eingaben();  // the survey's stored inputs into the edits
    TAnthro_f& f_;
    Mortalitaetsergebnis ergebnis_;
    std::vector<int> ungueltig_;  // households of the last transfer whose counts are no whole numbers
    bool fuellen_ = false;  // edits are being filled: their change handlers wait
};

}  // namespace kestrum
