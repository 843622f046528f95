#pragma once
// The Results Anthropometry page of the survey window: the index (WHZ, WAZ, HAZ), the exclusion
// of implausible z-scores and the text results of the survey statistics. The page works on the
// window's survey and shows what survey/Statistik.h computes. Its graph is survey/GrafikSeite.h.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QGroupBox;

namespace kestrum {

class GrafikSeite;
class TAnthro_f;

class StatistikSeite : public QWidget {
    Q_OBJECT
public:
    explicit StatistikSeite(TAnthro_f& fenster);

    // The page was shown: Weight-for-height is chosen and the results are computed.
    void Zeigen();
    // Sets the exclusion mode ('v', 'p', 'n' or 0 to keep it), then the text results of the
    // chosen index.
    void RadioButton3Click(char ausschluss = 0);
    // The analysed column: 13 WAZ, 14 HAZ, 15 WHZ.
    int AnalyseSpalte() const;

    QLabel* l_diagram;
    QGroupBox *GroupBox17, *GroupBox8;
    QRadioButton *RadioButton7, *RadioButton8, *RadioButton9;
    QRadioButton *excl_vv, *excl_pc, *excl_ne;
    QLabel* Image1;
    GrafikSeite* Grafik;  // the grouping and the buttons of the graph in Image1
    QPlainTextEdit* TR;

private:
    void AusschlussZeigen();
    TAnthro_f& f_;
    bool fuellen_ = false;
};

// Builds the plausibility report of the window's survey and hands it to the rich-text output.
void ZeigePlausibilitaetsbericht(TAnthro_f& fenster);

}  // namespace kestrum
