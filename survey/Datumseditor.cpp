#include "survey/Datumseditor.h"
#include "core/Hilfen.h"
#include "survey/Zeilenrechnung.h"

namespace kestrum {

namespace {

std::string Trenner() { return SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner.substr(0, 1); }

std::string Ordnung() {
    return SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd" ? SystemDatumsformat : std::string("dmy");
}

}  // namespace

SurveyDatumEdit::SurveyDatumEdit(QWidget* parent) : Datumsfeld(Datumsanzeigeformat(Ordnung(), Trenner()), parent) {}

std::optional<Kalenderdatum> SurveyDatumEdit::LiesDatum(const std::string& text) const { return SystemDatum(text, 0); }

std::string SurveyDatumEdit::DatumAlsText(const Kalenderdatum& d) const {
    return Kurzdatum(d, Ordnung(), Trenner(), SystemJahrVierstellig());
}

}  // namespace kestrum
