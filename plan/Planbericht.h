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

// --- Names in report columns ---
// The reports are set in Times New Roman; these measure CP1252 text by its character widths
// (in twips at a size in half points), so that a long food name can be cut before the tab that
// follows it would have to jump to the next column.
double Textbreite(const std::string& cp1252, int halbpunkte);
// The text, or its longest start followed by "..." (the CP1252 ellipsis) that is at most `twips`
// wide (blanks and commas before the mark dropped).
std::string AufBreite(const std::string& cp1252, double twips, int halbpunkte);
// A name followed by a tab to the stop `tabstopp` (twips) and the text `danach` up to the next
// tab. The stops of the reports are decimal: `danach` ends at the stop, or its decimal mark
// stands there. The name keeps a gap of two blanks before `danach` and at least a third of the
// column.
std::string NameFuerSpalte(const std::string& name, int tabstopp, const std::string& danach, int halbpunkte);
// The portion text after the amount `menge` ("150 g"), as "menge (portion)" stands at the decimal
// stop `tabstopp`: cut so that, without a decimal mark, the whole text leaves the name a third of
// the column (NameFuerSpalte's least) and, with one, what follows the mark ends before the
// numbers of the next stop `naechster`.
std::string PortionFuerSpalte(const std::string& menge, const std::string& portion, int tabstopp, int naechster,
                              int halbpunkte);

}  // namespace kestrum
