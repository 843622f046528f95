#pragma once
// The date picker of the survey grid's SURVDATE and BIRTHDAT cells ("with Pull Down Editors").
// Its text is the date as the survey writes and reads it: the system's order and separator, the
// year as the system writes it. A locale whose short format names the month ("3 Aug 1994") would
// otherwise put a text into the cell that the row computation takes for no date, and a cell's
// date that the picker cannot read would show as today and be overwritten by the first step.
// Typing follows platform/Datumsfeld.h: the text typed is read as the row computation reads it,
// and a text that is no date is refused with a message.
#include "platform/Datumsfeld.h"

namespace kestrum {

class SurveyDatumEdit : public Datumsfeld {
    Q_OBJECT
    Q_PROPERTY(QString Datumstext READ Datumstext WRITE SetDatumstext NOTIFY DatumstextGeaendert USER true)
public:
    explicit SurveyDatumEdit(QWidget* parent = nullptr);

signals:
    void DatumstextGeaendert(const QString& text);

protected:
    void DatumGeaendert(const QString& text) override { emit DatumstextGeaendert(text); }
    std::optional<Kalenderdatum> LiesDatum(const std::string& text) const override;
    std::string DatumAlsText(const Kalenderdatum& d) const override;
    std::string KeinDatumMeldung(const std::string& text) const override;
};

}  // namespace kestrum
