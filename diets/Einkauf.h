#pragma once
// The shopping list window TEinkauf: plan files chosen in one folder, a factor for every amount
// and the choice of a spreadsheet table instead of the report (diets/Einkaufsliste.h). The open
// plan, its person data and totals are not touched. Opened as befehle::Einkaufsliste.
#include "fenster/Fenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrum {

class Planauswahl;

class TEinkauf : public Fenster {
    Q_OBJECT
public:
    TEinkauf();

    QLabel* Label1;
    Planauswahl* Auswahl;  // DirectoryListBox1 and FileListBox1
    QLabel* Label2;        // caption of the factor
    QLineEdit* Edit1;      // the factor
    QCheckBox* CheckBox1;  // table output
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // cancel
    QPushButton* BitBtn3;  // help

    void BitBtn1Click();

protected:
    void BeimOeffnen() override;
};

}  // namespace kestrum
