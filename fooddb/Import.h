#pragma once
// TFKonvert: the data of an installation of an earlier version taken over into the program
// folder. The user names the old installation's folder (typed, or chosen in a folder dialog that
// starts in the home folder), ticks what to take over and presses OK; fooddb/Uebernahme.h does
// the work. Files of the program folder that will be replaced are named in a question first.
#include "fenster/Fenster.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrum {

class TFKonvert : public Fenster {
    Q_OBJECT
public:
    TFKonvert();

    QLabel* Label3;
    QLabel* Label1;
    QLineEdit* Ordner;         // the earlier installation's folder
    QPushButton* Waehlen;      // the folder dialog
    QCheckBox* CheckBox1;      // food table and recipes
    QCheckBox* CheckBox2;      // client databases
    QCheckBox* CheckBox3;      // diet files
    QCheckBox* CheckBox4;      // coverage and comment files
    QCheckBox* CheckBox5;      // recommendation files
    QCheckBox* CheckBox6;      // food-frequency template
    QPushButton* BitBtn7;      // OK
    QPushButton* BitBtn8;      // Cancel
    QPushButton* BitBtn9;      // Help

    void WaehlenClick();
    void BitBtn7Click();

protected:
    void BeimOeffnen() override;
};

}  // namespace kestrum
