#pragma once
// A date picker that takes a date as users type it, for the in-place editors of the grids and the
// date fields of the windows. Its user property is the date as text, so a grid of
// platform/StringGrid.h can host it as its own editor; how a text reads as a date and how a date
// is written is the window's (a subclass gives both, in CP1252 text).
//
// Typing edits the text, never the date held: Qt's section editing applied each typed part to
// the date shown and clamped or re-split a day the held month lacks (31.03.2024 typed over
// 28.02.2024 became 03.01.2024). The parts typed are kept as text and read as one date by the
// window's rule (a short year too, platform/Datum.h) when Enter, Tab, a click elsewhere or
// leaving the field ends the typing; a text that is no date is refused with a message and the
// picker keeps its date. Typing starts in the part last clicked or selected (the first one when
// the picker opens) and replaces it; a part whose digits complete it moves on to the next, and
// any mark moves on, except right after such a part ("14." does not skip the month). Six digits
// typed at one go with the year first are yy MM dd. The calendar, the arrow keys and the mouse
// wheel set the date at once.
#include "platform/Datum.h"

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <functional>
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
    // ordnung and trenner as the window writes its dates; an order other than "mdy" or "ymd" is "dmy".
    Datumsfeld(const std::string& ordnung, const std::string& trenner, QWidget* parent);

    QString Datumstext() const;
    // A text that is no date shows today's date; nothing reaches the cell until a date is picked
    // or typed (today's too). Typing not yet ended is dropped.
    void SetDatumstext(const QString& text);
    // Ends the typing: the text typed taken as one date. A text that is no date is refused with
    // a message and the date held stays; false then. True when nothing was being typed.
    bool UebernimmGetippt();
    // True while typed text waits to be taken.
    bool Tippt() const { return tippt_; }
    // Runs after a typed text was refused and its message was answered.
    std::function<void()> BeiAblehnung;

    // The typed text is no date yet: Qt must neither correct it nor fall back to the date held.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    // Every change of the date, with its text.
    virtual void DatumGeaendert(const QString& text) = 0;
    // The date a text stands for, nothing when it is none; the text of a date.
    virtual std::optional<Kalenderdatum> LiesDatum(const std::string& text) const = 0;
    virtual std::string DatumAlsText(const Kalenderdatum& d) const = 0;
    // The message that refuses a typed text (CP1252) that is no date.
    virtual std::string KeinDatumMeldung(const std::string& text) const = 0;

    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Beginne();
    void Tippe(QChar c);
    void Loesche();
    void GeheZu(int teil);
    void Zeige();
    void Beende();
    void ZeigeGehaltenes();
    QString Getippt() const;
    QString Gelesen() const;  // the text read when the typing ends
    int Stellen(int teil) const;
    bool Vollstaendig(int teil) const;
    int TeilBei(int position) const;
    void ZumErstenTeil();

    std::string ordnung_;  // "dmy", "mdy" or "ymd": the parts as shown
    QString trenner_;
    bool tippt_ = false;
    QString teile_[3];             // the parts typed so far, in the order shown
    int teil_ = 0;                 // the part typing goes into
    bool frisch_ = false;          // the next digit replaces the part
    bool weitergerueckt_ = false;  // the last digit completed its part and moved on
    QString ziffern_;              // the digits typed from the first part on
    bool nurZiffern_ = false;      // nothing but digits typed since the typing began in the first part
    bool zuViel_ = false;          // a digit was typed into a part already full
    bool ohneDatum_ = false;       // given a text that is no date: the date shown is a placeholder
};

}  // namespace kestrum
