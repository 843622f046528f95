#pragma once
// The dietary interview without a window: the outline of food groups and foods ("intervie.dat",
// saved interviews "*.int"), the fixed columns of a food item, the frequency keys, and the
// one-day plan that the answers give ("intervie.epl"). No Qt Widgets here.
//
// Outline file: CP1252 text, CRLF, one item per line; an item of level n has n - 1 leading TABs.
// A food item's text (columns from 1):
//   1-7   the food code (its second character a digit; headings have none there)
//   8-40  a blank and the food's name, padded with blanks
//   41-44 the frequency per week, "d.dd" with a point ("0.00", "0.25", "1.00" .. "7.00", up to "9.75")
//   45-50 the grams per serving, right-aligned in six characters
// A food item without a frequency is at most 40 characters long.
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"

#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Interviewvorlage = "intervie.dat";
inline constexpr const char* Interviewplan = "intervie.epl";
inline constexpr size_t Punktbreite = 40;     // code, blank and name
inline constexpr size_t Haeufigkeitsende = 44;  // the frequency ends in column 44
inline constexpr double HoechsteViertelstufe = 9.7;  // the quarter step stops at 9.75

struct Gliederungspunkt {
    int ebene = 1;  // 1 for the top items
    std::string text;
};

struct Gliederung {
    std::vector<Gliederungspunkt> punkte;  // in display order
    // The first fault of the file's structure (1-based line and what was wrong), empty when the
    // file was sound: a first item below level 1 or a jump of more than one level. Such an item
    // is put under the deepest parent there is, so every item is kept.
    std::string problem;
};

// Reads the file's bytes (CRLF, LF or CR alone). Empty lines carry no item and are passed over.
Gliederung LiesGliederung(const std::string& inhalt);
// The outline as its file holds it (an empty first line when the first item begins with the
// bytes of a byte-order mark, so the next read keeps them).
std::string GliederungText(const std::vector<Gliederungspunkt>& punkte);
// The template cut as the interview shows it: every item's text to its first 40 characters.
void SchneideVorlage(std::vector<Gliederungspunkt>& punkte);

// The item's second character is a digit (food items only; headings have a letter there).
bool IstLebensmittelpunkt(const std::string& text);
// The food code of an item: its first 7 characters without trailing blanks.
std::string Punktcode(const std::string& text);
// Index of the item's food in the food table, 0 when the item is no food of the table.
int PunktLebensmittel(const std::string& text);
// The frequency in columns 41-44 as written, empty when the item has none.
std::string Haeufigkeitsfeld(const std::string& text);
// F and G of the transfer: the number in columns 41-44 and the number from column 45 on; 0 when
// there is none or it is not a number.
double Haeufigkeit(const std::string& text);
double GrammProPortion(const std::string& text);

// The text of a new food item: code, blank, name, cut to 40 characters like the template.
std::string NeuerPunkt(const lebensmittel_typ& lm);

// A frequency key: '0' to '7', or 'v' for the quarter step.
struct Haeufigkeitswahl {
    std::string text;          // the item's new text
    bool geaendert = false;    // false: the key changes nothing (the quarter step at 9.75)
    bool grammFragen = false;  // a frequency was set anew: ask for the grams per serving
};
// '0' gives "0.00" and '1'..'7' give "1.00".."7.00": the text padded or cut to 40 characters
// with the frequency after it, any grams dropped. 'v' on an item without a frequency (or with
// "0.00") sets "0.25" the same way; on a frequency below 9.7 it adds 0.25 in columns 41-44 and
// keeps the grams. Grams are asked for whenever a frequency other than "0.00" was set anew.
Haeufigkeitswahl WaehleHaeufigkeit(const std::string& text, char taste);
// The grams per serving into columns 45-50 (replacing any there). The text keeps its frequency;
// an item without one is returned unchanged.
std::string MitGramm(const std::string& text, int gramm);

// An expanded heading gets a leading "#", unless it is a food item, has one, or is shorter
// than two characters.
std::string Aufgeklappt(const std::string& text);

// The daily amount of a food item: G x F / 7 as a whole number (the number-to-text helper's
// rounding), without leading blanks.
std::string InterviewMenge(double gramm, double haeufigkeit);
// The plan rows of "intervie.epl" without its person lines: a deeper item gives a food row when
// it is a food of the table with a frequency (longer than 40 characters): daily amount, TAB,
// code, TAB, the table's name. Before the first food row of a top item's group: an empty row, a
// heading row with the top item's text (without the "#" of an opened group) and another empty
// row. Every other item, and a group without food rows, is left out.
std::vector<std::string> InterviewPlanzeilen(const std::vector<Gliederungspunkt>& punkte);

// The information lists: the nutrients of a food per 100 g (heading, name, an empty line, energy
// in the display unit, then the 2nd to last nutrient of the selection), and the ingredients of
// a recipe food (those whose code is in the food table).
std::vector<std::string> Naehrstoffzeilen(const lebensmittel_typ& lm, const std::string& ueberschrift);
std::vector<std::string> Rezeptzeilen(const lebensmittel_typ& lm, const RecipeFile& rezepte,
                                      const std::string& ueberschrift);

}  // namespace kestrum
