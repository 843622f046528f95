#pragma once
// The nutrient ranking: the foods (or food groups) of a plan, or of several plan files, ranked by
// how much of one nutrient they bring, each as a horizontal bar with its per cent of the total,
// under a hatched bar that stands for 100 %. One drawing routine serves the screen (scale 1),
// the printer (scale 7; the label's x position stays unscaled) and the clipboard.
//
// Collecting the contributions (once, when the source, the nutrient or the grouping changes)
// is apart from drawing, which only paints what was collected. Recipes and dishes are split
// into their ingredients in proportion to the recipe weight, without the yield; one without a
// recipe block (or of weight 0) counts as the food itself. Missing values count as 0.
#include "diets/Mehrplandatei.h"
#include "plan/PlanModell.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace kestrum {

struct Rankingeintrag {
    std::string code;
    float wert = 0;  // amount of the nutrient (per day for plan files)
};

// One row's contribution of nutrient n (grams `menge`, food index `lm`), each entry multiplied
// by `faktor` (1 / days of a plan file).
void Rankingbeitrag(std::vector<Rankingeintrag>& ziel, int lm, float menge, int n, const Rezeptaufloesung& rezepte,
                    float faktor = 1);
// The rows of the plan with an amount above 0 and a code in the food table; unknown codes are
// left out without a message.
std::vector<Rankingeintrag> RankingAusPlan(const PlanModell& plan, int n, const Rezeptaufloesung& rezepte);
// The rows of each plan with an amount above 0, divided by the plan's days. A row with a code
// the food table does not know goes to `unbekannt` (row, plan), which returns false to stop
// reading that plan; a row without a code is a heading.
using RankingUnbekannt = std::function<bool(const Mehrplanzeile&, const Mehrplan&)>;
std::vector<Rankingeintrag> RankingAusDateien(const std::vector<Mehrplan>& plaene, int n,
                                              const Rezeptaufloesung& rezepte, const RankingUnbekannt& unbekannt);

struct Rankingbalken {
    std::string beschriftung;  // the food's name, or the group's text (CP1252)
    float wert = 0;
    int laenge = 0;            // bar length in units: value x 400 / total, rounded
    std::string prozent;       // "(50%)"
};

struct Rankingbild {
    std::string titel;   // CP1252
    std::string quelle;  // the plan's file name, or the chosen files
    bool gruppen = false;
    float summe = 0;
    std::vector<Rankingbalken> balken;  // largest first; empty when the total is not above 0
};

// Merges the entries (by code, or with `gruppen` by the code's first letter, labelled with the
// last of language texts 175 to 198 whose second character is that letter), ranks them from the
// largest down (equal values in the order they came) and lays out the bars.
Rankingbild BaueRanking(const std::vector<Rankingeintrag>& eintraege, bool gruppen, std::string titel,
                        std::string quelle);

// Layout in units: bar r (0-based) at y = r x 22 + 62, from x 160; the hatched 100 % bar from
// (160, 40) to (560, 61) with "(100 %)" at (565, 40); the title at (10, 10).
inline constexpr int RankingBalkenX = 160;
inline constexpr int RankingBreite = 400;
inline constexpr int RankingZeile = 22;
inline constexpr int RankingOben = 62;
inline constexpr int RankingBildbreite = 640;
// Height of the picture: every bar and its margin, at least `sichtbar` - 20.
int Rankinghoehe(const Rankingbild& m, int sichtbar);
// The y of bar r in units (before scaling) when the picture starts at bar `erste`.
inline int RankingY(int r, int erste = 0) { return (r - erste) * RankingZeile + RankingOben; }

// Draws bars erste .. erste + anzahl - 1 (anzahl < 0: to the end) under the title, the 100 %
// bar and the source, every coordinate x scale but the labels' x; `hoehe` units are cleared
// white. Bars outside `nurY` (in device units, an empty range draws all) are skipped.
void ZeichneRanking(QPainter& p, const Rankingbild& m, int scale, int breite, int hoehe, int erste = 0,
                    int anzahl = -1, int nurVon = 0, int nurBis = 0);
// The whole picture at 96 dpi, at most `hoechstens` pixels high (the rest of the bars is cut).
QImage Rankingbild96(const Rankingbild& m, int breite, int hoehe, int hoechstens = 16000);
// How many bars a printer page holds at scale 7 below the header.
int RankingBalkenJeSeite(double seitenhoehe);
// Prints at scale 7, as many pages as the bars need, each with the title, the 100 % bar and the
// source. False when the printer cannot be started.
bool DruckeRanking(QPrinter& drucker, const Rankingbild& m);

}  // namespace kestrum
