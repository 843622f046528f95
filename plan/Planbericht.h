#pragma once
// The plan report: title, the plan rows with amount, portion and up to two printout nutrients,
// a subtotal after each block, and the analysis section that compares the totals per day with
// the person's reference intake. Built as RTF in `Dokument`; shown through ZeigeRtf.
// Data text (names, portions, the person's name) goes through RtfText.
#include "plan/PlanModell.h"

namespace kestrum {

// The command (Ctrl+P, "Planbericht"): with printing with graphics the chart is put on the
// clipboard first; then the report replaces `Dokument` and is shown.
void GesamtanalyseganzClick(const PlanModell& plan);

// Appends the report body to `Dokument` (starting the RTF header when it is empty).
// fuerBeratung: called from the counselling printout, whose title carries no name.
void Gesamterstellen(const PlanModell& plan, bool fuerBeratung = false);

// Appends the analysis section. Naehrstoffsumme must hold the totals per day; the selection
// and reference mode are the settings'.
void RtfAnalyse();

}  // namespace kestrum
