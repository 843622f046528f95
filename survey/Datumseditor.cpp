/*
 * Adapts the generic date field to survey dates. The field order comes from the system date
 * format, the separator from SurveyDatumstrenner and the year width from SystemJahrVierstellig, so
 * the picker writes dates with the survey's order, separator and year width.
 */
#include "survey/Datumseditor.h"
#include "core/Hilfen.h"
#include "fenster/Fenster.h"
#include "survey/Zeilenrechnung.h"

namespace kestrum {

namespace {

std::string Ordnung() {
    // Any other system format, such as "ydm", falls back to dmy.
    return SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd" ? SystemDatumsformat : std::string("dmy");
}

}  // namespace

SurveyDatumEdit::SurveyDatumEdit(QWidget* parent)
    : Datumsfeld(Ordnung(), SurveyDatumstrenner(), parent) {
    // No survey day or birth lies beyond the years a two-digit year can name.
    setMaximumDate(QDate(AktuellesJahr() + 1, 12, 31));
}

std::optional<Kalenderdatum> SurveyDatumEdit::LiesDatum(const std::string& text) const { return SystemDatum(text, 0); }

std::string SurveyDatumEdit::DatumAlsText(const Kalenderdatum& d) const {
    return Kurzdatum(d, Ordnung(), SurveyDatumstrenner(), SystemJahrVierstellig());
}

std::string SurveyDatumEdit::KeinDatumMeldung(const std::string& text) const {
    return Ersetze(Meldungstext(794, "\"%1\" is no date. The date stays as it was."), {text});
}

}  // namespace kestrum
