#pragma once
// The date picker of the survey grid's SURVDATE and BIRTHDAT cells ("with Pull Down Editors").
// Its text is the date as the survey writes and reads it: the system's order and separator, the
// year as the system writes it. A locale whose short format names the month ("3 Aug 1994") would
// otherwise put a text into the cell that the row computation takes for no date, and a cell's
// date that the picker cannot read would show as today and be overwritten by the first step.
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

signals:
    void DatumstextGeaendert(const QString& text);
};

}  // namespace kestrum
