#include "survey/Datumseditor.h"
#include "core/Hilfen.h"
#include "survey/Zeilenrechnung.h"

namespace kestrum {

namespace {

std::string Ordnung() {
    return SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd" ? SystemDatumsformat : std::string("dmy");
}

}  // namespace

SurveyDatumEdit::SurveyDatumEdit(QWidget* parent)
    : Datumsfeld(Datumsanzeigeformat(Ordnung(), SurveyDatumstrenner()), parent) {}

std::optional<Kalenderdatum> SurveyDatumEdit::LiesDatum(const std::string& text) const { return SystemDatum(text, 0); }

std::string SurveyDatumEdit::DatumAlsText(const Kalenderdatum& d) const {
    return Kurzdatum(d, Ordnung(), SurveyDatumstrenner(), SystemJahrVierstellig());
}

}  // namespace kestrum
