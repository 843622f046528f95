#pragma once
// The analysis of several plans TManalys: the user chooses plan files in one folder and how the
// result is shown (spreadsheet table, report, chart only, with their options); OK reads every
// chosen file into a record of its own (diets/Mehrplananalyse.h), writes the work files to the
// program folder and hands the mean per day over the plans to the output. The open plan, its
// person data, days and totals stay as they were. Opened as befehle::MehrerePlaene.
#include "diets/Mehrplananalyse.h"
#include "fenster/Fenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kestrum {

class Planauswahl;

class TManalys : public Fenster {
    Q_OBJECT
public:
    TManalys();

    QLabel* Label1;
    Planauswahl* Auswahl;  // DirectoryListBox1 and FileListBox1
    QRadioButton* Excel;
    QRadioButton* Textausgabe;
    QRadioButton* Grafikausgabe;
    QCheckBox* AusgabeLM;
    QCheckBox* Kommentar1;
    QCheckBox* Mahlzeitenanalyse;
    QCheckBox* Nicht_Berechenbar;
    QGroupBox* GroupBox1;
    QCheckBox* AusgabeLM_Excel;
    QCheckBox* Aufloesung_Rez;
    QRadioButton* Detailliert;      // RadioGroup1, item 0
    QRadioButton* Zusammengefasst;  // RadioGroup1, item 1
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BitBtn1;  // help

    // The choices of the controls, and back.
    MehrplanOptionen Optionen() const;
    void SetzeOptionen(const MehrplanOptionen& o);

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void BeimOeffnen() override;

private:
    void Geklickt(MehrplanKlick k);
};

}  // namespace kestrum
