#pragma once
// The Training page of the survey window: the training grid of the standardisation test (a
// supervisor and up to twenty enumerators, each measuring ten children twice for weight and
// height) and the report that rates every enumerator. The grid shows the training data of the
// window's survey (survey/Survey.h); the sums and the report are survey/Standardisierung.h.
#include <QWidget>

class QLabel;
class QPushButton;

namespace kestrum {

class StringGrid;
class TAnthro_f;

class StandardisierungSeite : public QWidget {
    Q_OBJECT
public:
    explicit StandardisierungSeite(TAnthro_f& fenster);

    // The page was shown: the headings of the grid.
    void Zeigen();
    // The survey was replaced: the grid shows its training data.
    void Aktualisieren();
    void ReportEnumeratorsClick();

    QLabel *Label49, *Label50, *Label57;
    StringGrid* StringGrid6;
    QPushButton* ReportEnumerators;

private:
    TAnthro_f& f_;
};

}  // namespace kestrum
