#pragma once
// A date picker that takes a date as users type it, for the in-place editors of the grids and the
// date fields of the windows. Its user property is the date as text, so a grid of
// platform/StringGrid.h can host it as its own editor; how a text reads as a date and how a date
// is written is the window's (a subclass gives both, in CP1252 text).
//
// A date is typed from its first part on, also after the click that brings the focus (the cursor
// left where the click landed made "11.03.2020" the 2nd of March). Any mark between the parts
// moves on to the next one, except right after a part whose digits completed it ("14." does not
// skip the month). A year typed with one or two digits is read by the window's
// rule (platform/Datum.h) when Enter, Tab or leaving the field ends the typing: Qt keeps
// "14.09.25" as an unfinished four-digit year and falls back to the year shown.
#include "platform/Datum.h"

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <optional>
#include <string>

namespace kestrum {

QDate AlsQDate(const Kalenderdatum& d);
Kalenderdatum AlsKalenderdatum(const QDate& d);

// The display format of a date order ("dmy", "mdy", "ymd"; any other is "dmy") and separator,
// with a four-digit year: "dd.MM.yyyy", "MM/dd/yyyy", "yyyy-MM-dd".
QString Datumsanzeigeformat(const std::string& ordnung, const std::string& trenner);

// A picker declares, with its Q_OBJECT, the user property and its change signal:
//   Q_PROPERTY(QString Datumstext READ Datumstext WRITE SetDatumstext NOTIFY DatumstextGeaendert USER true)
//   signals: void DatumstextGeaendert(const QString& text);
// and emits the signal from DatumGeaendert. The meta-object is the picker's own, so a grid, a
// test or qobject_cast knows the window's class.
class Datumsfeld : public QDateEdit {
public:
    Datumsfeld(const QString& anzeigeformat, QWidget* parent);

    QString Datumstext() const;
    // A text that is no date shows today's date; nothing reaches the cell until a date is picked.
    void SetDatumstext(const QString& text);
    // The typed text taken as a date when it is one (a short year by the window's rule).
    void UebernimmGetippt();

protected:
    // Every change of the date, with its text.
    virtual void DatumGeaendert(const QString& text) = 0;
    // The date a text stands for, nothing when it is none; the text of a date.
    virtual std::optional<Kalenderdatum> LiesDatum(const std::string& text) const = 0;
    virtual std::string DatumAlsText(const Kalenderdatum& d) const = 0;

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ZumErstenTeil();
    bool weitergerueckt_ = false;  // the last digit completed its part and moved on
    bool mausfokus_ = false;       // the focus came with a click that is not over yet
};

}  // namespace kestrum
