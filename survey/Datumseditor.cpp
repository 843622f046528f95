#include "survey/Datumseditor.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datum.h"
#include "survey/Zeilenrechnung.h"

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

void SurveyDatumEdit::SetDatumstext(const QString& text) {
    const QSignalBlocker ruhe(this);
    const std::optional<Kalenderdatum> d = SystemDatum(ZuCp1252(text), 0);
    setDate(d ? QDate(d->jahr, d->monat, d->tag) : QDate::currentDate());
    setCurrentSectionIndex(0);
}

}  // namespace kestrum
