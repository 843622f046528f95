#pragma once
// The progress chart: a line chart of one column of the progress grid or of the plans grid over
// its rows, in a picture of 449 x 345 at factor 1. One routine draws it for the screen (a QImage)
// and the clipboard, every coordinate multiplied by the factor (7 on a printer page).
#include <QPainter>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int VerlaufsBreite = 449;
inline constexpr int VerlaufsHoehe = 345;

struct Klientenverlaufspunkt {
    double x = 0, y = 0;     // at factor 1
    double wert = 0;
    std::string beschriftung;  // the row's column-0 text
};

struct Klientenverlauf {
    bool zeichenbar = false;  // at least two points and a range above 0
    int dezimalen = 0;
    double minimum = 0, maximum = 0;
    std::vector<std::string> skala;  // six labels from the maximum down
    std::vector<Klientenverlaufspunkt> punkte;
};

// werte: the chosen column's cells of rows 1, 2, ...; rowTexte: column 0's cells; laufSpalte:
// the column that tells how many rows the chart has (column 0 on the progress grid, the path
// column on the plans grid). The chart takes rows 1 .. m, m = 1 + the non-empty cells of the
// run column from row 2 on up to the first empty one; a row whose cell holds no number is left
// out, the others keep their place on the x axis.
Klientenverlauf BerechneVerlauf(const std::vector<std::string>& werte, const std::vector<std::string>& zeilentexte,
                                const std::vector<std::string>& laufSpalte);

struct Verlaufstexte {
    std::string titel, yAchse, xAchse;  // CP1252
};

// Frame, axes, scale, points, lines and the three texts, at factor `faktor`.
void ZeichneVerlauf(QPainter& p, const Klientenverlauf& g, const Verlaufstexte& t, int faktor);

}  // namespace kestrum
