#pragma once
// The energy window TEnergy (command befehle::Energiebedarf): the person data of the current
// plan with the nine activity rows and the work level, and at once the energy of each row, the
// basal rate, activity energy and total, the recommended energy at the reference BMI, the BMI
// with its band and bar. It opens the weight-loss and weight-gain charts, writes the energy
// report, takes the person data over from a plan file and resets the activities.
//
// Besides the plan window it is the one window that changes the plan's person data: every
// input writes the field it changed into Personendaten at once (and announces it,
// ereignisse::PersonGeaendert), and the plan is marked modified as soon as they differ from what
// they were when the window took them up, so a later exit offers to save. Closing it (button or
// frame) brings the plan window's analysis up to date. A new or opened plan
// (ereignisse::PlanGewechselt) and person data changed in another window show at once, in the
// window and in its chart.
#include "core/Person.h"
#include "diets/Energierechnung.h"
#include "fenster/Fenster.h"

#include <QImage>
#include <QPointer>
#include <QSpinBox>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrum {

class TGrafikFormG;

// A number field with an up-down. The arrows keep to the up-down's range; typing is refused
// outside [tippVon, tippBis] (the previous value stays, and no change is announced while the
// text is incomplete); the program may set any value from 0 to 99999, so a value read from a
// file is shown as it is. leerBeiNull: 0 shows as an empty field, and an empty field is 0.
class Zahlfeld : public QSpinBox {
public:
    Zahlfeld(int pfeilVon, int pfeilBis, int tippVon, int tippBis, int schritt, bool leerBeiNull,
             QWidget* parent = nullptr);
    void stepBy(int schritte) override;
    void SetzePfeilbereich(int von, int bis);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int wert) const override;
    void fixup(QString& text) const override;

private:
    int pfeilVon_, pfeilBis_, tippVon_, tippBis_;
    bool leerBeiNull_;
};

class TEnergy : public Fenster {
    Q_OBJECT
public:
    TEnergy();
    ~TEnergy() override;

    QLineEdit* Name;
    Zahlfeld* Edit1;  // age
    Zahlfeld* Edit2;  // height
    Zahlfeld* Edit3;  // weight
    Zahlfeld* Edit4;  // body fat
    Zahlfeld* Edit5;  // waist
    Zahlfeld* Edit6;  // hip
    QRadioButton* weiblich;
    QRadioButton* maennlich;
    QGroupBox* RadioGroup1;  // work level
    QRadioButton* sehrleicht;
    QRadioButton* leicht;
    QRadioButton* mittel;
    QRadioButton* schwer;
    QRadioButton* sehrschwer;
    // Minutes of rows 1..9 (LZ_Schlafen, LZ_Essen, LZ_Leicht, ..., LZ_Laufen17) at index k - 1.
    std::array<Zahlfeld*, 9> LZ{};
    QLabel* LU_Schlafen;
    QLabel* LU_Essen;
    std::array<QComboBox*, 7> ComboBox{};  // ComboBox1..7: the activities of rows 3..9
    std::array<QLabel*, 9> Panel{};        // energy of rows 1..9 per day
    QLabel* GU_Label;
    QLabel* LU_Label;
    QLabel* Summe_Label;
    QLabel* Empfehlung;
    QLabel* Label52;  // BMI
    QLabel* Label42;  // BMI band
    QLabel* Label60;  // reference BMI
    QLabel* Label16;  // unit per day over the panels
    QLabel* Image1;   // the BMI bar
    QPushButton* Button1;  // weight-loss chart
    QPushButton* Button9;  // weight-gain chart
    QPushButton* Button2;  // report
    QPushButton* Button3;  // reset
    QPushButton* Button5;  // import from a plan
    QPushButton* Info;
    QPushButton* BitBtn1;  // close
    QPushButton* BitBtn2;  // help

    // All inputs from Personendaten, and what they give.
    void FormActivate();
    // The person data were replaced (a new or opened plan) or changed in another window: the
    // window and its chart show them; nothing is written.
    void NimmPersonAuf(bool neuerPlan);
    // The settings changed: values in the energy unit they now give.
    void NimmEinstellungenAuf();
    // The recomputation after an input; `zeile` is the activity row just typed (1..9, 0 none).
    void WertChange(int zeile = 0);
    void ComboBoxChange(int k);  // k = 1..7, row k + 2
    void ArbeitsstufeClick(int palProzent);
    void Button1Click();
    void Button9Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void InfoClick();
    void BitBtn1Click();
    void BitBtn2Click();

    // What the weight chart sets: the work level (100: leave it), and the extra activity in row 9
    // (an empty entry keeps the row's activity) with its minutes; then the recomputation.
    void SetzeArbeitUndZusatz(int palProzent, const std::string& eintrag, int minuten);
    // The entries of the activity drop-downs (the chart's list too).
    const std::vector<std::string>& Aktivitaeten() const { return auswahl_; }
    // The weight chart while it exists.
    TGrafikFormG* Gewichtsgrafik() const { return grafik_.data(); }
    const QImage& Balkenbild() const { return balken_; }

protected:
    void BeimOeffnen() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Anzeige();
    // Asks, then sets the activities and the work level to their defaults and shows them; false
    // when the user declines.
    bool SetzeAktivitaetenZurueck();
    void FuelleFelder();
    void ZeigeAktivitaet(int zeile);
    void ZeichneBalken(const BmiBalken* b);
    void Arbeitsknopf(int palProzent);
    void Uebernommen();
    void NameGeaendert();
    TGrafikFormG* Grafik();
    std::array<QRadioButton*, 5> Arbeitsknoepfe() const;

    bool fuellt_ = false;         // the window writes its own inputs: no recomputation
    person_typ gezeigt_;          // the person data as the window last showed or wrote them
    person_typ vorher_;           // as they were when the window took them up
    std::vector<std::string> auswahl_;
    QImage balken_;
    QPointer<TGrafikFormG> grafik_;
};

// The image of the BMI bar.
QImage BmiBalkenbild(const BmiBalken* b);

}  // namespace kestrum
