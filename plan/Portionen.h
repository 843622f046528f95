#pragma once
// The portion window: the amount rows of LebensmittelPuffer (standard portion, named portions,
// further amount), factors 1-9 per day, week or month, or another amount typed. The result is
// GewaehlteMenge (grams, 0 = nothing) and Uebergabetext2 (the portion text), applied by the
// opener when the window closes (the closing callback) or when it is activated again.
// PortionsModus 'w' (the interview) offers no weekly or monthly amounts.
//
// TPortionSize: the 30 portion pictures "portionen/1.jpg" .. "30.jpg" in five groups of six;
// a click makes the weight under a picture the standard portion of LebensmittelPuffer.
#include "plan/Auswahlfenster.h"
#include "plan/Portionsrechnung.h"
#include <QDialog>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kestrum {

class StringGrid;

class TPortionen : public Auswahlfenster {
    Q_OBJECT
public:
    explicit TPortionen(QWidget* opener = nullptr);

    StringGrid* StringGrid2;
    QGroupBox* GroupBox1;
    QRadioButton* daily;
    QRadioButton* weekly;
    QRadioButton* monthly;
    QToolButton* SpeedButton[10];  // 1..9
    QLineEdit* Edit1;
    QPushButton* Button1;  // other amount
    QPushButton* Button2;  // pictures
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel

    void FormActivate();
    void BitBtn1Click();
    void SpeedButtonClick(int faktor);
    void Button2Click();
    // A character typed into the grid (Enter as '\r').
    void Taste(char z);

    const std::vector<Portionszeile>& Zeilen() const { return zeilen_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    const Portionszeile* AktuelleZeile() const;
    void Anwenden(const Portionsergebnis& e);
    std::vector<Portionszeile> zeilen_;
};

class TPortionSize : public QDialog {
    Q_OBJECT
public:
    explicit TPortionSize(QWidget* parent = nullptr);
    void ZeigeGruppe(int gruppe);      // 1..5
    void BildClick(int bild);          // 1..6 of the group shown
    int Gruppe() const { return gruppe_; }
    int BilderGeladen() const;         // pictures found (0..30)

    QLabel* Shape[7];       // 1..6: the large pictures
    QLabel* Gewicht[7];     // the weights under them
    QLabel* Auswahl[6];     // 1..5: the group selectors (two thumbnails each)

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QImage bilder_[31];
    int gruppe_ = 1;
};

// Creates the portion window for LebensmittelPuffer and PortionsModus and shows it (modeless).
// An open earlier portion window is closed.
TPortionen* ZeigePortionen(QWidget* opener, std::function<void()> beimSchliessen = {});

}  // namespace kestrum
