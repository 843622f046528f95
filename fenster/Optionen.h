#pragma once
// The options window TOptionen: energy unit, word processor and its program, Word template and
// printing with graphics, how the reference intake of energy and the macronutrients is
// obtained, the portion column, the two extra nutrients of the plan printout, and the reset of
// the whole settings record. Opened through the command befehle::Optionen.
//
// After the settings change it announces ereignisse::EinstellungenGeaendert, so that the plan
// window rebuilds its columns in the new unit.
#include "fenster/Fenster.h"
#include <QString>
#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kestrum {

// --- The rules of the window, without a screen ---

// kJ: factor 1 and unit text "kJ  "; otherwise 4.184 and "kcal" (settings and nutrient 1).
void SetzeEnergieeinheit(bool kJ);
// The printout nutrient of a combo position (0-based; the item after the 224 nutrients is
// "none", 225). Nothing changes (false) when no item is chosen or when the nutrient is the
// other field's.
bool WaehleDruckNaehrstoff(int position, uint8_t andererNaehrstoff, uint8_t& ziel);
// Templates need Word: false when the program path, upper-cased, holds no "WINWORD".
bool VorlageMoeglich(const std::string& textprogramm);
// The office suite delivered in the program folder ("oo/program/swriter"); empty when absent.
std::string OfficeImProgrammordner();
// A path for a fixed record field: its Windows-1252 bytes, false when a character has no such
// byte or the bytes exceed the capacity (a cut path would name another program or file).
bool PasstInFeld(const QString& text, size_t kapazitaet, std::string& bytes);

inline constexpr const char* StandardVorlage = "template.dot";

class TOptionen : public Fenster {
    Q_OBJECT
public:
    TOptionen();

    QGroupBox* GroupBox1;     // word processor
    QRadioButton* RadioButton3;  // MS-Office
    QLineEdit* Edit1;         // its program path
    QLabel* Label1;
    QLineEdit* Edit2;         // template path
    QListWidget* FileListBox1;  // "*.dot" in the program folder
    QCheckBox* CheckBox6;     // printing with graphics
    QGroupBox* GroupBox5;
    QRadioButton* RadioButton1;  // Open Office
    QLineEdit* Edit5;         // its program path
    QGroupBox* GroupBox6;     // printout nutrients
    QComboBox* ComboBox1;
    QPushButton* Button3;
    QLineEdit* Edit3;
    QPushButton* Button4;
    QLineEdit* Edit4;
    QPushButton* Button5;
    QGroupBox* GroupBox2;     // energy unit
    QRadioButton* kcal;
    QRadioButton* kJ;
    QGroupBox* GroupBox3;     // reference of energy and macronutrients
    QRadioButton* RadioButton4;  // the group's fixed values
    QRadioButton* RadioButton5;  // computed from the person
    QCheckBox* CheckBox5;     // portion column
    QPushButton* BitBtn1;     // store and close
    QPushButton* BitBtn2;     // Cancel
    QPushButton* BitBtn3;     // Help
    QPushButton* Button1;     // Reset

    // Handlers.
    void RadioButton3Click();
    void RadioButton1Click();
    void Edit1Change();
    void FileListBox1Click();
    void CheckBox6Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button1Click();

    // The settings changed in another window: controls the user has not touched show them.
    void EinstellungenAufnehmen();

protected:
    void BeimOeffnen() override;

private:
    // What the controls that OK stores show, to store only what the user changed there.
    struct Stand {
        bool kJ = false, microsoft = false, office = false, referenzGruppe = false, portionen = false;
        QString programmMicrosoft, programmOffice, vorlage;
        bool operator==(const Stand&) const = default;
    };
    Stand Gezeigt() const;
    void Fuelle();  // the controls from the settings
    void WaehleOffice(bool microsoft);
    void FuelleDateiliste();
    void ZeigeDruckNaehrstoffe();
    // The table place (0-based) of the nutrient chosen in the list, -1 for none.
    int GewaehltePosition() const;

    // Announces the change of the settings; this window takes nothing up from its own.
    void MeldeEinstellungen();

    QButtonGroup* programme_;
    Stand gefuellt_;
    bool meldet_ = false;
};

}  // namespace kestrum
