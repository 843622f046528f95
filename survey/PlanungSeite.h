#pragma once
// The Planning page of the survey window: sample sizes of an anthropometric and of a mortality
// survey, the kind of sampling, the cluster table with the assignment of clusters by probability
// proportional to size, and the random number table. The page shows the planning data of the
// window's survey (survey/Survey.h) and writes every edit back into it; the arithmetic and the
// reports are survey/Planung.h.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kestrum {

class StringGrid;
class TAnthro_f;

class PlanungSeite : public QWidget {
    Q_OBJECT
public:
    explicit PlanungSeite(TAnthro_f& fenster);

    // The page was shown: headings of the cluster table, sample sizes.
    void Zeigen();
    // The survey was replaced: its planning data into the controls.
    void Aktualisieren();

    void sc_aChange();
    void sm_aChange();
    void SamplingRandomClick();
    void AssignClusterClick();
    void RandomNumberTableClick();
    void SpeedButton8Click();   // paste from the clipboard into the cluster table
    void SpeedButton11Click();  // the cluster table to the spreadsheet

    QLabel* Label38;
    QGroupBox *GroupBox14, *GroupBox3, *GroupBox1, *GroupBox15, *GroupBox16;
    QLineEdit *sc_a, *sc_b, *sc_c, *sc_d, *sm_p, *sm_a, *sm_b, *sm_c, *sm_d;
    QLabel *Panel2, *Panel3;
    QRadioButton *SamplingRandom, *SamplingCluster;
    QLineEdit *Edit17, *Edit19, *Edit14, *Edit15, *Edit16;
    QLineEdit* Zufallsstart;  // the seed of the random numbers; empty: from the clock
    StringGrid* ClusterTable;
    QPushButton *AssignCluster, *RandomNumberTable;
    QToolButton *SpeedButton8, *SpeedButton11;

private:
    void Schreiben();  // controls -> the survey's planning data
    TAnthro_f& f_;
    bool fuellen_ = false;
};

}  // namespace kestrum
