#pragma once
// The sort dialog (TSort_Form) of the survey window: the first variable and an optional second
// one; OK sorts the survey through TAnthro_f::SortSurvey. Command befehle::SurveySortieren.
#include "fenster/Fenster.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kestrum {

class TSort_Form : public Fenster {
    Q_OBJECT
public:
    TSort_Form();
    void Oeffnen(const Befehlsargumente& argumente);
    void BitBtn1Click();

    QLabel *Label1, *Label3, *FV, *SV;
    QComboBox *ComboBox1, *ComboBox2;  // item data: the column, 0 for the empty entry
    QPushButton *BitBtn1, *BitBtn2;

protected:
    // Coming back to the dialog lists the survey's variables as they now are, keeping the choice.
    void changeEvent(QEvent* e) override;
};

}  // namespace kestrum
