#pragma once
// The search window TSearch: for every nutrient of the current selection the largest and the
// average value per 100 g among the foods of the chosen groups, a condition ("<", ">", "=",
// density) and an amount per nutrient, and the search of Naehrstoffsuche.h, whose report goes to
// the word processor or the built-in window. Opened by the plan window's command
// befehle::Lebensmittelsuche; it hides when closed.
#include "fenster/Fenster.h"
#include "fooddb/Naehrstoffsuche.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;

namespace kestrum {

class StringGrid;

class TSearch : public Fenster {
    Q_OBJECT
public:
    TSearch();
    ~TSearch() override;

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* ListBox1;   // food groups
    StringGrid* StringGrid1; // a nutrient a row: name, max, average, condition, amount
    QComboBox* ComboBox1;    // the condition of the current row, over its cell
    QLabel* Label7;
    QSlider* TrackBar1;      // the amount as a share of the maximum
    QCheckBox* CheckBox1;    // per standard portion
    QCheckBox* CheckBox2;    // grouped by food group
    QProgressBar* Gauge1;
    QPushButton* BitBtn1;    // OK
    QPushButton* BitBtn2;    // Cancel
    QPushButton* BitBtn3;    // Help
    QPushButton* Button1;    // Reset

    void FormActivate();
    void StatBerechnen();
    // A key typed into the grid: '\b' Backspace, or the character.
    void Taste(char key);
    void ComboBox1Change(int index);
    void TrackBar1Change(int position);
    void BitBtn1Click();
    void Button1Click();

    // The nutrient of a grid row (1..), 0 outside.
    int Naehrstoff(int row) const;
    const std::vector<NaehrstoffStatistik>& Statistik() const { return statistik_; }

protected:
    void BeimOeffnen() override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Suche(char modus, double menge = 0);
    void FrageMenge();  // "=": the quantity, then the search
    void SetzeCombo();  // over the current cell of the condition column
    std::vector<std::string> Gruppen() const;
    std::vector<bool> Gewaehlt() const;

    std::vector<int> naehrstoffe_;
    std::vector<NaehrstoffStatistik> statistik_;
    int fortschritt_ = -1;
};

}  // namespace kestrum
