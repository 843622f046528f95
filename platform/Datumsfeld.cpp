#include "platform/Datumsfeld.h"

#include "platform/Cp1252.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kestrum {

QDate AlsQDate(const Kalenderdatum& d) { return QDate(d.jahr, d.monat, d.tag); }
Kalenderdatum AlsKalenderdatum(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QString Datumsanzeigeformat(const std::string& ordnung, const std::string& trenner) {
    const QString t = VonCp1252(trenner);
    if (ordnung == "mdy") return "MM" + t + "dd" + t + "yyyy";
    if (ordnung == "ymd") return "yyyy" + t + "MM" + t + "dd";
    return "dd" + t + "MM" + t + "yyyy";
}

Datumsfeld::Datumsfeld(const QString& anzeigeformat, QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(anzeigeformat);
    setDate(QDate::currentDate());
    ZumErstenTeil();
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) { DatumGeaendert(Datumstext()); });
    lineEdit()->installEventFilter(this);
}

QString Datumsfeld::Datumstext() const { return VonCp1252(DatumAlsText(AlsKalenderdatum(date()))); }

void Datumsfeld::SetDatumstext(const QString& text) {
    const QSignalBlocker ruhe(this);
    const std::optional<Kalenderdatum> d = LiesDatum(ZuCp1252(text));
    setDate(d ? AlsQDate(*d) : QDate::currentDate());
    ZumErstenTeil();
}

void Datumsfeld::UebernimmGetippt() {
    if (const std::optional<Kalenderdatum> d = LiesDatum(ZuCp1252(lineEdit()->text())))
        if (AlsQDate(*d) != date()) setDate(AlsQDate(*d));
}

void Datumsfeld::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool zeichen =
        t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
    if (zeichen && !t[0].isDigit()) {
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

void Datumsfeld::showEvent(QShowEvent* e) {
    // In a grid the delegate filters the editor's keys and closes it on Enter or Tab before the
    // editor sees them; this filter, installed after the delegate's, runs first.
    installEventFilter(this);
    QDateEdit::showEvent(e);
}

void Datumsfeld::focusInEvent(QFocusEvent* e) {
    mausfokus_ = e->reason() == Qt::MouseFocusReason;
    QDateEdit::focusInEvent(e);
}

bool Datumsfeld::eventFilter(QObject* o, QEvent* e) {
    if (o == this) {
        if (e->type() == QEvent::FocusOut) UebernimmGetippt();
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) UebernimmGetippt();
        }
    } else if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease && mausfokus_) {
        // The click that brought the focus put the cursor where it landed.
        mausfokus_ = false;
        ZumErstenTeil();
    }
    return QDateEdit::eventFilter(o, e);
}

void Datumsfeld::ZumErstenTeil() {
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

}  // namespace kestrum
