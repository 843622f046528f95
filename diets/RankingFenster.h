#pragma once
// The nutrient ranking chart TGrafikFormN (diets/Ranking.h): the foods or food groups of the
// current plan, or of plan files chosen in the window, ranked by one nutrient of the selection.
// It stays in front of the other windows; while it is open (GrafikNOffen 'y') the plan window's
// redraw (befehle::RankingNeuZeichnen) makes it follow the current plan. The contributions are
// collected when the source, the nutrient or the grouping changes; drawing only paints them, so
// a redraw never reads files or asks anything. Opened as befehle::Naehrstoffranking.
#include "diets/Ranking.h"
#include "fenster/Fenster.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kestrum {

class Planauswahl;
class Rankingflaeche;

class TGrafikFormN : public Fenster {
    Q_OBJECT
public:
    TGrafikFormN();
    ~TGrafikFormN() override;

    QScrollArea* ScrollBox1;
    Rankingflaeche* ImageN;
    QComboBox* ComboBox1;  // the selected nutrients; item data: the nutrient number
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;  // foods
    QRadioButton* RadioButton2;  // food groups
    QLabel* Label1;
    Planauswahl* Auswahl;  // DirectoryListBox1 and FileListBox1
    QPushButton* Button1;  // clipboard
    QPushButton* Print;
    QPushButton* BitBtn1;  // close

    // Each time the command runs: redrawn from the current source.
    void Oeffnen(const Befehlsargumente& argumente);

    void ComboBox1Change();
    void FileListBox1Click();
    void PrintClick();
    void Button1Click();
    // Paints the collected contributions again; in current-plan mode collects them first (the
    // plan window's redraw).
    void DrawSign();

    // The selected nutrients into the list, the chosen one kept while it is still selected.
    void FuelleNaehrstoffe();
    bool AusDateien() const { return ausDateien_; }
    int Naehrstoff() const;
    const Rankingbild& Bild() const { return bild_; }
    // The picture as it goes to the clipboard.
    QImage Bildkopie() const;

protected:
    void BeimOeffnen() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Sammle();
    void Zeige();

    bool ausDateien_ = false;
    std::vector<Rankingeintrag> eintraege_;
    std::string quelle_;
    Rankingbild bild_;
};

}  // namespace kestrum
