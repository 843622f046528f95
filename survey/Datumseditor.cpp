#include "survey/Datumseditor.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datum.h"
#include "survey/Zeilenrechnung.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kestrum {

namespace {

std::string Trenner() { return SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner.substr(0, 1); }

std::string Ordnung() {
    return SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd" ? SystemDatumsformat : std::string("dmy");
}

}  // namespace

QString SurveyDatumsformat() {
    const QString t = QString::fromStdString(Trenner());
    if (Ordnung() == "mdy") return "MM" + t + "dd" + t + "yyyy";
    if (Ordnung() == "ymd") return "yyyy" + t + "MM" + t + "dd";
    return "dd" + t + "MM" + t + "yyyy";
}

SurveyDatumEdit::SurveyDatumEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(SurveyDatumsformat());
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) { emit DatumstextGeaendert(Datumstext()); });
}

QString SurveyDatumEdit::Datumstext() const {
    const QDate d = date();
    return VonCp1252(Kurzdatum({d.year(), d.month(), d.day()}, Ordnung(), Trenner(), SystemJahrVierstellig()));
}

void SurveyDatumEdit::UebernimmGetippt() {
    const std::optional<Kalenderdatum> d = SystemDatum(ZuCp1252(lineEdit()->text()), 0);
    if (d && QDate(d->jahr, d->monat, d->tag) != date()) setDate(QDate(d->jahr, d->monat, d->tag));
}

void SurveyDatumEdit::keyPressEvent(QKeyEvent* e) {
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

void SurveyDatumEdit::showEvent(QShowEvent* e) {
    // The grid's delegate filters the editor's keys and closes it on Enter or Tab before the
    // editor sees them; this filter, installed after the delegate's, runs first.
    installEventFilter(this);
    QDateEdit::showEvent(e);
}

bool SurveyDatumEdit::eventFilter(QObject* o, QEvent* e) {
    if (o == this) {
        if (e->type() == QEvent::FocusOut) UebernimmGetippt();
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) UebernimmGetippt();
        }
    }
    return QDateEdit::eventFilter(o, e);
}

void SurveyDatumEdit::SetDatumstext(const QString& text) {
    const QSignalBlocker ruhe(this);
    const std::optional<Kalenderdatum> d = SystemDatum(ZuCp1252(text), 0);
    setDate(d ? QDate(d->jahr, d->monat, d->tag) : QDate::currentDate());
    // Typed over from the first part on: with the cursor merely put before it, "14" gave 12.
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
}

}  // namespace kestrum
