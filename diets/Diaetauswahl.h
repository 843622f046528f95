#pragma once
// The diet composition TDietauswahl: one meal per meal type of a diet file becomes a one-day
// plan "diet.epl" in the program folder, its listing (and, on request, its analysis) goes to
// the word processor, and the plan window opens the plan (after its save question when the
// open plan has unsaved changes). Opened as the command befehle::Diaetauswahl with the diet
// file as its argument: a name in the program folder or a full path.
#include "diets/Diaetdatei.h"
#include "diets/Diaetplan.h"
#include "fenster/Fenster.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kestrum {

class TDietauswahl : public Fenster {
    Q_OBJECT
public:
    TDietauswahl();

    // Reads the diet file and fills the lists (each time the command runs, never on activation).
    // A file that cannot be read, or holds no meal type, is reported and leaves OK disabled.
    void Oeffnen(const Befehlsargumente& argumente);

    std::array<QLabel*, AngeboteneTypen> Label{};        // the meal types
    std::array<QComboBox*, AngeboteneTypen> ComboBox{};  // their meals, ending with an empty entry
    QLabel* Label7;     // instruction
    QLabel* Label8;     // the diet file's name without its extension
    QCheckBox* CheckBox1;  // name the meal in the headings
    QCheckBox* CheckBox2;  // add the analysis
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BitBtn1;  // help

    void OKBtnClick();
    void CancelBtnClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();
    // The check boxes from the settings.
    void ZeigeEinstellungen();

    const std::string& Pfad() const { return pfad_; }
    // The meal chosen for type k (0-based): empty when the type is left out.
    std::string Gewaehlt(size_t k) const;

private:
    void Leeren();
    Diaetdatei datei_;
    Diaetangebot angebot_;
    std::string pfad_;
};

}  // namespace kestrum
