#include "anthro/Editoren.h"

#include "anthro/Kindrechnung.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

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

QStyle* Stil() {
    static QPointer<Wiederholstil> stil;
    if (!stil) {
        stil = new Wiederholstil;
        stil->setParent(qApp);  // lives as long as the application, after every widget
    }
    return stil.data();
}

bool Erlaubt(QChar c) {
    return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',' || c.unicode() < 32;
}

}  // namespace

QString KindDatumsformat() {
    const QString t = QString::fromStdString(SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner);
    if (SystemDatumsformat == "mdy") return "MM" + t + "dd" + t + "yyyy";
    if (SystemDatumsformat == "ymd") return "yyyy" + t + "MM" + t + "dd";
    return "dd" + t + "MM" + t + "yyyy";
}

QDate AlsQDate(const Kalenderdatum& d) { return QDate(d.jahr, d.monat, d.tag); }
Kalenderdatum AlsKalenderdatum(const QDate& d) { return {d.year(), d.month(), d.day()}; }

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
    if (MinValue != MaxValue) wert = std::clamp(wert, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    lineEdit()->setText(VonCp1252(SpinText(wert)));
}

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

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
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    for (QChar c : input)
        if (!Erlaubt(c)) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TSpinEdit::keyPressEvent(QKeyEvent* e) {
    const bool bearbeitet = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    if (bearbeitet && (!EditorEnabled || isReadOnly())) {
        QApplication::beep();
        return;
    }
    const QString t = e->text();
    const bool zeichen = t.size() == 1 && (t[0].isPrint() || e->key() == Qt::Key_Backspace) &&
                         !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (zeichen && (!EditorEnabled || (t[0].isPrint() && !Erlaubt(t[0])))) {
        QApplication::beep();
        return;
    }
    QAbstractSpinBox::keyPressEvent(e);
}

void TSpinEdit::focusOutEvent(QFocusEvent* e) {
    if (MinValue != MaxValue && !lineEdit()->text().isEmpty()) SetValue(Value());
    QAbstractSpinBox::focusOutEvent(e);
}

// ---- TDatumEdit ------------------------------------------------------------------------------

TDatumEdit::TDatumEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(KindDatumsformat());
    setDate(QDate::currentDate());
    ZumErstenTeil();
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) { emit DatumstextGeaendert(Datumstext()); });
    lineEdit()->installEventFilter(this);
}

void TDatumEdit::UebernimmGetippt() {
    // Qt keeps "14.09.25" as an unfinished four-digit year and falls back to the year shown.
    if (std::optional<Kalenderdatum> d = KindDatum(ZuCp1252(lineEdit()->text())))
        if (AlsQDate(*d) != date()) setDate(AlsQDate(*d));
}

void TDatumEdit::showEvent(QShowEvent* e) {
    // In a grid the delegate filters the editor's keys and closes it on Enter or Tab before the
    // editor sees them; this filter, installed after the delegate's, runs first.
    installEventFilter(this);
    QDateEdit::showEvent(e);
}

void TDatumEdit::focusInEvent(QFocusEvent* e) {
    mausfokus_ = e->reason() == Qt::MouseFocusReason;
    QDateEdit::focusInEvent(e);
}

bool TDatumEdit::eventFilter(QObject* o, QEvent* e) {
    if (o == this) {
        if (e->type() == QEvent::FocusOut) UebernimmGetippt();
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) UebernimmGetippt();
        }
    } else if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease && mausfokus_) {
        // The click that brought the focus put the cursor where it landed; a date is typed from
        // its first part on.
        mausfokus_ = false;
        ZumErstenTeil();
    }
    return QDateEdit::eventFilter(o, e);
}

QString TDatumEdit::Datumstext() const { return VonCp1252(KindDatumText(AlsKalenderdatum(date()))); }

void TDatumEdit::SetDatumstext(const QString& text) {
    const QSignalBlocker ruhe(this);
    std::optional<Kalenderdatum> d = KindDatum(ZuCp1252(text));
    setDate(d ? AlsQDate(*d) : QDate::currentDate());
    ZumErstenTeil();
}

void TDatumEdit::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool zeichen =
        t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
    if (zeichen && !t[0].isDigit()) {
        // Any mark between the parts moves on to the next one, except right after a part whose
        // last digit moved the cursor on by itself ("14." must not skip the month).
        if (!weitergerueckt_ && currentSectionIndex() + 1 < sectionCount()) {
            setCurrentSectionIndex(currentSectionIndex() + 1);
            setSelectedSection(currentSection());
        }
        weitergerueckt_ = false;
        return;
    }
    const int vorher = currentSectionIndex();
    QDateEdit::keyPressEvent(e);
    weitergerueckt_ = zeichen && currentSectionIndex() > vorher;
}

// A date typed into the cell is typed in the system's order from its first part on, over what
// the picker shows: with the cursor left in the year, "14.09.2025" changed only the year.
void TDatumEdit::ZumErstenTeil() {
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

}  // namespace kestrum
