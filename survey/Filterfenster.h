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
// The column the list's chosen name has in the table now (the first of that name), 0 for the
// empty entry or a name that is gone: a dialog left open while variables were added, deleted or
// another survey opened acts on the variable it shows, not on a column number of before.
int GewaehlteSurveySpalte(const QComboBox* c, const SurveyTabelle& t);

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

protected:
    // Coming back to the dialog shows the survey's variables and filter state as they now are.
    void changeEvent(QEvent* e) override;
    // Opened again after it was closed: empty conditions.
    void BeimOeffnen() override;

private:
    void Auffrischen();
    bool neu_ = true;  // opened afresh: the variable of the grid's cursor is chosen
};

}  // namespace kestrum
