#pragma once
// The child window's in-place editors: the decimal spin edit TSpinEdit (weight and height) and
// the date picker of the measurement dates. Both show and give their cell's text through a user
// property, so the grid of platform/StringGrid.h can host them as its own editors.
#include "platform/Datumsfeld.h"

#include <QAbstractSpinBox>
#include <QString>
#include <optional>

namespace kestrum {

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
// the cell's text, in the system's order and separator with a four-digit year. A cell that holds
// no date shows today's date and stays as it is until a date is picked. Typing follows
// platform/Datumsfeld.h: the text typed is read as the child's dates are read, and a text that is
// no date is refused with a message.
class TDatumEdit : public Datumsfeld {
    Q_OBJECT
    Q_PROPERTY(QString Datumstext READ Datumstext WRITE SetDatumstext NOTIFY DatumstextGeaendert USER true)
public:
    explicit TDatumEdit(QWidget* parent = nullptr);

signals:
    void DatumstextGeaendert(const QString& text);

protected:
    void DatumGeaendert(const QString& text) override { emit DatumstextGeaendert(text); }
    std::optional<Kalenderdatum> LiesDatum(const std::string& text) const override;
    std::string DatumAlsText(const Kalenderdatum& d) const override;
    std::string KeinDatumMeldung(const std::string& text) const override;
};

}  // namespace kestrum
