/*
 * Implements the two in-place editors of the child window. TSpinEdit keeps its value only as the
 * text of its line edit, read and written through the Cp1252 conversion and the SpinWert/SpinText
 * helpers. Every text change is passed on as TextGeaendert, and only the user's own edits as
 * Getippt. Steps go through stepBy one SpinSchritt at a time, each reported by Geschritten. Typed
 * keys and the validator share one character test, and leaving the field rewrites the text as its
 * clamped value. TDatumEdit only supplies Datumsfeld with the child's way of reading and writing a
 * date and its refusal message.
 */
#include "anthro/Editoren.h"

#include "anthro/Kindrechnung.h"
#include "core/Hilfen.h"
#include "fenster/Fenster.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>

namespace kestrum {

namespace {

// The buttons of the spin edit repeat while held: first after 400 ms, then every 100 ms.
class Wiederholstil : public QProxyStyle {
public:
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        if (h == SH_SpinBox_ClickAutoRepeatThreshold) return 400;
        if (h == SH_SpinBox_ClickAutoRepeatRate) return 100;
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

// One style object is shared by every spin edit; if it is ever deleted, the QPointer turns null
// and the next call makes a new one.
QStyle* Stil() {
    static QPointer<Wiederholstil> stil;
    if (!stil) {
        stil = new Wiederholstil;
        stil->setParent(qApp);  // lives as long as the application, after every widget
    }
    return stil.data();
}

// Characters below code 32 (control characters) count as allowed, so the validator never refuses
// text because of them.
bool Erlaubt(QChar c) {
    return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',' || c.unicode() < 32;
}

}  // namespace

// ---- TSpinEdit -------------------------------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setStyle(Stil());
    setAccelerated(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { emit TextGeaendert(t); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { emit Getippt(t); });
}

float TSpinEdit::Value() const { return SpinWert(ZuCp1252(lineEdit()->text()), MinValue); }

void TSpinEdit::SetValue(float wert) {
    // The bounds may be set in either order, hence min/max. With both at 0 there is no clamping;
    // with MinValue 2 and MaxValue 300, a value of 350 becomes 300.
    if (MinValue != MaxValue) wert = std::clamp(wert, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    lineEdit()->setText(VonCp1252(SpinText(wert)));
}

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

// Each of the |steps| steps reads the current text afresh, so a step of 3 emits three Geschritten
// signals, each with its own before and after values.
void TSpinEdit::stepBy(int steps) {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        vorwert_ = Value();
        SetValue(SpinSchritt(vorwert_, steps > 0));
        emit Geschritten(vorwert_, Value());
    }
    // The whole text is selected so that the next typed character replaces the stepped value.
    lineEdit()->selectAll();
}

// Both directions stay enabled at the bounds; SetValue's clamp is what keeps the value in range.
QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

// Only the characters are checked, so text such as "-" or an empty text is Acceptable; what it
// means as a number is left to Value.
QValidator::State TSpinEdit::validate(QString& input, int&) const {
    for (QChar c : input)
        if (!Erlaubt(c)) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TSpinEdit::keyPressEvent(QKeyEvent* e) {
    // Paste and cut change the text without a printable key, so they are refused on their own
    // check.
    const bool bearbeitet = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    if (bearbeitet && (!EditorEnabled || isReadOnly())) {
        QApplication::beep();
        return;
    }
    const QString t = e->text();
    // A single printable character or Backspace without Control or Meta counts as typing.
    // Shortcuts and arrow keys pass to the base class, so keyboard stepping still works when
    // EditorEnabled is false.
    const bool zeichen = t.size() == 1 && (t[0].isPrint() || e->key() == Qt::Key_Backspace) &&
                         !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (zeichen && (!EditorEnabled || (t[0].isPrint() && !Erlaubt(t[0])))) {
        QApplication::beep();
        return;
    }
    QAbstractSpinBox::keyPressEvent(e);
}

void TSpinEdit::focusOutEvent(QFocusEvent* e) {
    // An empty text is left empty; any other text is rewritten as its value, clamped, with one
    // decimal.
    if (MinValue != MaxValue && !lineEdit()->text().isEmpty()) SetValue(Value());
    QAbstractSpinBox::focusOutEvent(e);
}

// ---- TDatumEdit ------------------------------------------------------------------------------

TDatumEdit::TDatumEdit(QWidget* parent)
    : Datumsfeld(SystemDatumsformat, SystemDatumstrenner.empty() ? "." : SystemDatumstrenner, parent) {
    // No visit or birth lies beyond the years a two-digit year can name.
    setMaximumDate(QDate(AktuellesJahr() + 1, 12, 31));
}

std::optional<Kalenderdatum> TDatumEdit::LiesDatum(const std::string& text) const { return KindDatum(text); }

std::string TDatumEdit::DatumAlsText(const Kalenderdatum& d) const { return KindDatumText(d); }

std::string TDatumEdit::KeinDatumMeldung(const std::string& text) const {
    return Ersetze(Meldungstext(794, "\"%1\" is no date. The date stays as it was."), {text});
}

}  // namespace kestrum
