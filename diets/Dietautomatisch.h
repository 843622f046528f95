#pragma once
// The automatic diet TDietautomatisch: the user gives the day's energy (or bread units), an
// optional further nutrient with its target, the kind of diet and its restrictions, the number of
// plans and the form of the output; OK composes the plans from the meal template
// "autodiet.dat" (Diaetautomatisch.h), writes them as "dietauto.epl" in the program folder with
// the current person (its days set to the number of plans), shows the listing and hands the plan
// to the plan window (after its save question when its plan has unsaved changes). A template that
// cannot be used is reported with its line and nothing is written. The command is
// befehle::Diaetautomatisch.
#include "diets/Diaetautomatisch.h"
#include "fenster/Fenster.h"

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kestrum {

class TDietautomatisch : public Fenster {
    Q_OBJECT
public:
    TDietautomatisch();

    void Oeffnen(const Befehlsargumente& argumente);

    QLabel* Label2;
    QLineEdit* MaskEdit1;   // energy of the diet in the display unit
    QLabel* Label3;
    QLineEdit* Edit1;       // bread units
    QLabel* Label4;
    QComboBox* ComboBox1;   // further nutrient: the selected nutrients
    QLabel* Label5;
    QLineEdit* MaskEdit3;   // its target per day
    QLabel* Label7;
    QSpinBox* Edit2;        // number of plans 1..7
    std::array<QRadioButton*, 7> RadioButton{};  // 1..4 kind of diet, 5 day plans, 6 meals
    std::array<QCheckBox*, 5> CheckBox{};        // 1 vegetarian, 2 low cholesterol, 3 no animal protein, 4 gluten-free
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* BitBtn1;   // help

    void FormActivate();
    void Edit1Change();
    void OKBtnClick();
    void CancelBtnClick();
    void BitBtn1Click();

    // The settings changed: the selected nutrients offered (the chosen one kept while it is
    // selected), the energy in the new unit.
    void NimmEinstellungenAuf();

    // The choices as OK reads them.
    Diaetwunsch Wunsch() const;
    int KhAnteil() const { return khAnteil_; }
    // The nutrient numbers behind ComboBox1's entries.
    const std::vector<int>& Naehrstoffe() const { return naehrstoffe_; }

    // Tests put a fixed sequence here; nullptr: the program's generator.
    static inline Diaetzufall* Zufall = nullptr;

protected:
    void BeimOeffnen() override;

private:
    // The energy's unit and the nutrients offered, as the settings give them.
    void ZeigeEinstellungen();
    void FuelleNaehrstoffe();
    std::vector<int> naehrstoffe_;
    int khAnteil_ = 0;
    float faktor_ = 1;  // the energy factor MaskEdit1's value is in
    bool ohneKhGemeldet_ = false;
};

}  // namespace kestrum
