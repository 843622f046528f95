#pragma once
// The graph of the Results page of the survey window: the grouping buttons (all children, by
// sex, by cluster, by age group), the picture, and the buttons that copy it to the clipboard,
// print it and start the two reports. The page (survey/StatistikSeite.h) owns the index and the
// exclusion buttons and asks for a new graph after each choice; the graph itself is
// survey/GrafikSurvey.h.
#include "survey/GrafikSurvey.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kestrum {

class TAnthro_f;

class GrafikSeite : public QWidget {
    Q_OBJECT
public:
    // bild: the page's picture label (Image1), 449 x 345.
    GrafikSeite(TAnthro_f& fenster, QLabel* bild, QWidget* eltern);

    // Draws the graph of index column `spalte` (13, 14, 15) for the chosen grouping. True when
    // a distribution had too few distinct values for its curve: the page says so once its
    // results stand beside the picture (MeldeZuWenigeWerte).
    bool Zeichnen(int spalte);
    void MeldeZuWenigeWerte();
    Grafikgruppierung Gruppierung() const;
    const QImage& Bild() const { return bild_; }

    void ClipboardButtonClick();
    void DruckenClick();

    // A grouping button was chosen: the page draws anew.
    std::function<void()> OnGruppierung;

    QGroupBox* GroupBox2;
    QRadioButton *RadioButton14, *RadioButton3, *RadioButton1, *RadioButton2;
    QPushButton *ClipboardButton, *Drucken, *BitBtn2, *Report;

private:
    TAnthro_f& f_;
    QLabel* bildfeld_;
    QImage bild_;
    Surveygrafik grafik_;
};

}  // namespace kestrum
