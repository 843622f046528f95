#pragma once
// The filter dialog (TFilter_Form) of the survey window: a variable, the conditions "=" (three
// values), ">=", "<=" and "<>" (three values), OK, and "Remove Filter" while the survey has a
// backup of its rows. Command befehle::SurveyFilter.
#include "fenster/Fenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrum {

class SurveyTabelle;

// A list of the names of columns 1 to the last named one, each name once, the column as item
// data; an empty entry last (column 0) when asked for; the current column chosen.
void FuelleSurveyVariablen(QComboBox* c, const SurveyTabelle& t, int aktuelleSpalte, bool leererEintrag);

class TFilter_Form : public Fenster {
    Q_OBJECT
public:
    TFilter_Form();
    void Oeffnen(const Befehlsargumente& argumente);
    void FormActivate();
    void BitBtn1Click();
    void Button5Click();

    QLabel *Label1, *Label2, *Label3;
    QComboBox* ComboBox1;  // item data: the column
    QLineEdit *g1, *g2, *g3, *gr, *kl, *u1, *u2, *u3;
    QPushButton *Button5, *BitBtn1;
};

}  // namespace kestrum
