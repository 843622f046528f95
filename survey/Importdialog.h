#pragma once
// The assignment dialog of the import (Tepif): the twelve input variables of the survey, each
// beside a list of the file's fields, preselected by exact name; the order of the file's dates;
// the fields that no variable takes, which the survey gets as variables of their own. OK imports
// every record into the survey window as a new, unsaved survey. Command befehle::SurveyImport
// with the file's path; the survey window's import command chooses the file first.
#include "fenster/Fenster.h"
#include "survey/Import.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace kestrum {

class Tepif : public Fenster {
    Q_OBJECT
public:
    Tepif();
    // argumente[0]: the file. A file that cannot be read is reported and the dialog closes.
    void Oeffnen(const Befehlsargumente& argumente);
    // Takes the assignment and the date order, imports, closes.
    void BitBtn1Click();

    // The file as read, and the assignment the lists show.
    const Importdatei& Datei() const { return datei_; }
    Zuordnung AktuelleZuordnung() const;
    // Chooses field `feld` (index into Datei().felder, -1 none) for row 1..12.
    void Waehle(int zeile, int feld);

    QLabel *Label1, *Label2, *Label3, *Hinweise, *NichtZugeordnetLabel;
    QLineEdit* Edit[12];
    QComboBox* ComboBox[12];
    QGroupBox* RadioGroup1;
    QRadioButton* Datumsformat[3];  // ddmmyy, mmddyy, yymmdd
    QPushButton *BitBtn1, *Abbrechen, *HilfeKnopf;

private:
    void FormCreate();
    void Geaendert(int zeile);
    void ZeigeNichtZugeordnet();

    Importdatei datei_;
    bool fuellen_ = false;
};

}  // namespace kestrum
