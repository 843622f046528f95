#pragma once
// The double-entry dialog (Tdoublef): two survey files, each chosen from its own folder, and the
// parts to compare (anthropometric data, mortality data); OK shows the report of the lines that
// differ. Command befehle::SurveyDoppelerfassung.
#include "fenster/Fenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kestrum {

class SurveyDateiwahl;

class Tdoublef : public Fenster {
    Q_OBJECT
public:
    Tdoublef();
    void Oeffnen(const Befehlsargumente& argumente);
    void BitBtn1Click();

    QLabel* Label1;
    QGroupBox *GroupBox1, *GroupBox2;
    SurveyDateiwahl *Datei1, *Datei2;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *BitBtn1, *HilfeKnopf;
};

}  // namespace kestrum
