#pragma once
// The plan report: title, the plan rows with amount, portion and up to two printout nutrients,
// a subtotal after each block, and the analysis section that compares the totals per day with
// the person's reference intake. Built as RTF in `Dokument`; shown through ZeigeRtf.
// Data text (names, portions, the person's name) goes through RtfText.
#include "plan/PlanModell.h"
#include <cstddef>
#include <string>
#include <vector>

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

// A table that no page break separates from its heads: the title (kept with the table), then
// an RTF table of one cell a row, the heads marked to repeat on each page, every row unsplit and
// every paragraph but the last row's kept with the next, so that a part that does not fit on the
// page starts on the next one. A table of more rows than a page holds is cut into parts of
// ZeilenJeTabellenteil rows, each after the first under the heads again. `koepfe` and `zeilen`
// are paragraph contents without their end; `format` (tab stops, font size) leads every row.
// Ends with "\pard", outside the table.
inline constexpr size_t ZeilenJeTabellenteil = 40;
inline constexpr int Tabellenbreite = 9640;  // twips: A4 less the reports' margins of 1133
std::string RtfTabelleBeisammen(const std::string& titel, const std::vector<std::string>& koepfe,
                                const std::string& format, const std::vector<std::string>& zeilen);

// --- Names in report columns ---
// The reports are set in Times New Roman; these measure CP1252 text by its character widths
// (in twips at a size in half points), so that a long food name wraps before the tab that
// follows it would have to jump to the next column.
double Textbreite(const std::string& cp1252, int halbpunkte);
// The text, or its longest start followed by "..." (the CP1252 ellipsis) that is at most `twips`
// wide (blanks and commas before the mark dropped).
std::string AufBreite(const std::string& cp1252, double twips, int halbpunkte);
// The text broken at its blanks into lines at most `twips` wide; a word wider than that alone is
// broken between its characters. The blanks at a break are dropped.
std::vector<std::string> Umbrechen(const std::string& cp1252, double twips, int halbpunkte);
// Where a decimal stop divides `text`: the length of what stands left of it, leading blanks and
// the number up to its decimal mark (Dezimalzeichen) or its end. The rest runs on to the right.
size_t VorDemStopp(const std::string& text);
// A name before a tab to the stop `tabstopp` (twips) and the text `danach` up to the next tab.
// The stops of the reports are decimal: the part of `danach` before the stop (VorDemStopp) ends
// there. The name keeps a gap of two blanks before that part and at least a third of the column;
// a longer one is wrapped within that width. As RTF: `erste` begins the row, `weitere` (each line
// led by "\line") goes after the row's last column, before its paragraph ends.
struct Spaltenname {
    std::string erste;
    std::string weitere;

    // The row: the name, `spalten` (its columns), the name's further lines and `ende`, which
    // ends the paragraph. A row of more lines is not split by a page break.
    std::string Zeile(const std::string& spalten, const std::string& ende) const {
        if (weitere.empty()) return erste + spalten + ende;
        return "{\\keep " + erste + spalten + weitere + ende + "}";
    }
};
Spaltenname NameFuerSpalte(const std::string& name, int tabstopp, const std::string& danach, int halbpunkte);
// The portion text after the amount `menge` ("150 g"), as "menge (portion)" stands at the decimal
// stop `tabstopp`: cut so that what follows the number's part before the stop ends before the
// numbers of the next stop `naechster`.
std::string PortionFuerSpalte(const std::string& menge, const std::string& portion, int tabstopp, int naechster,
                              int halbpunkte);

}  // namespace kestrum
