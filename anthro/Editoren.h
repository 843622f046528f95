#pragma once
// The child window's in-place editors: the decimal spin edit TSpinEdit (weight and height) and
// the date picker of the measurement dates. Both show and give their cell's text through a user
// property, so the grid of platform/StringGrid.h can host them as its own editors.
#include "platform/Datum.h"

#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QString>
#include <optional>

namespace kestrum {

// The display format of the system's date order and separator, with a four-digit year
// ("dd.MM.yyyy", "MM/dd/yyyy", "yyyy-MM-dd").
QString KindDatumsformat();
QDate AlsQDate(const Kalenderdatum& d);
Kalenderdatum AlsKalenderdatum(const QDate& d);

// A text edit with an up/down button pair: a step adds 0.1, or 0.5 above 40; the value is the
// text as a number rounded to hundredths (the minimum for zero, negative or invalid text); the
// text of a stepped value has one decimal. Only digits, "+", "-" and a decimal mark can be
// typed. The buttons repeat while held: first after 400 ms, then every 100 ms.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextGeaendert USER true)
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    float Value() const;
    // Clamped to MinValue..MaxValue when they differ; the text gets one decimal.
    void SetValue(float wert);
    float MinValue = 0, MaxValue = 0;
    float Increment = 1.0f;  // kept for the form; the steps do not use it
    // False: nothing can be typed, pasted or cut; the buttons still step.
    bool EditorEnabled = true;
    // The value before the last step.
    float SpinVorwert() const { return vorwert_; }

    QString Text() const;
    void SetText(const QString& text);  // no signal of a user's change

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void TextGeaendert(const QString& text);  // every change of the text
    void Getippt(const QString& text);        // a change the user typed
    void Geschritten(float vorwert, float wert);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    float vorwert_ = 0;
};

// The date picker of a measurement cell and of the birth date: its user property is the date as
// the cell's text. A cell that holds no date shows today's date and stays as it is until a date
// is picked. Typing starts at the first part (also after the click that brings the focus), and a
// year typed with one or two digits follows the rule of platform/Datum.h when the typing ends
// (Enter, Tab, leaving the field).
class TDatumEdit : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString Datumstext READ Datumstext WRITE SetDatumstext NOTIFY DatumstextGeaendert USER true)
public:
    explicit TDatumEdit(QWidget* parent = nullptr);
    QString Datumstext() const;
    void SetDatumstext(const QString& text);
    // The typed text taken as a date when it is one (a short year by the program's rule).
    void UebernimmGetippt();

signals:
    void DatumstextGeaendert(const QString& text);

protected:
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
