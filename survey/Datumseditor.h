#pragma once
// The date picker of the survey grid's SURVDATE and BIRTHDAT cells ("with Pull Down Editors").
// Its text is the date as the survey writes and reads it: the system's order and separator, the
// year as the system writes it. A locale whose short format names the month ("3 Aug 1994") would
// otherwise put a text into the cell that the row computation takes for no date, and a cell's
// date that the picker cannot read would show as today and be overwritten by the first step.
// A year typed with one or two digits follows the rule of platform/Datum.h when the typing ends
// (Enter, Tab, leaving the cell); Qt took it for an unfinished year and kept the one shown.
// A date is typed from its first part on, as in the child window's picker: any mark between the
// parts moves on, except right after a part its digits completed ("14." does not skip the month).
#include <QDateEdit>
#include <QString>

namespace kestrum {

// The picker's display format: "dd.MM.yyyy", "MM/dd/yyyy", "yyyy-MM-dd" by the system's order
// and separator.
QString SurveyDatumsformat();

class SurveyDatumEdit : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString Datumstext READ Datumstext WRITE SetDatumstext NOTIFY DatumstextGeaendert USER true)
public:
    explicit SurveyDatumEdit(QWidget* parent = nullptr);
    QString Datumstext() const;
    // A text that is no date shows today's date; nothing reaches the cell until a date is picked.
    void SetDatumstext(const QString& text);
    // The typed text taken as a date when it is one (a short year by the program's rule).
    void UebernimmGetippt();

signals:
    void DatumstextGeaendert(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool weitergerueckt_ = false;  // the last digit completed its part and moved on
};

}  // namespace kestrum
