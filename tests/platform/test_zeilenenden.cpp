// Text pasted into a grid splits into rows whatever line ends the other program copied with.
#include "platform/StringGrid.h"
#include "tests/Zeilenenden.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

// Every cell, row by row and column by column, so a whole grid compares in one check.
std::vector<std::vector<std::string>> Zellen(const StringGrid& g) {
    std::vector<std::vector<std::string>> z;
    for (int r = 0; r < g.RowCount(); ++r) {
        z.emplace_back();
        for (int c = 0; c < g.ColCount(); ++c) z.back().push_back(g.Cell(c, r));
    }
    return z;
}

// A 1x1 grid with no fixed cells grows to fit: the blank line gives a row of three empty cells,
// the final line end adds no fifth row, and the block spans columns 0 to 2, rows 0 to 3.
TEST(Zeilenenden, APasteGivesTheSameCellsWithEveryLineEnd) {
    const std::vector<std::vector<std::string>> erwartet = {
        {"a", "b", "c"}, {"", "", ""}, {"d", "", "e"}, {"f", "g", ""}};
    for (const Zeilenendform& f : Zeilenendformen("a\tb\tc\r\n\r\nd\t\te\r\nf\tg\r\n")) {
        SCOPED_TRACE(f.name);
        StringGrid g;
        g.SetColCount(1);
        g.SetRowCount(1);
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.SetCurrent(0, 0);
        const GridAuswahl a = g.PasteText(f.text, true);
        EXPECT_EQ(Zellen(g), erwartet);
        EXPECT_EQ(a.Right, 2);
        EXPECT_EQ(a.Bottom, 3);
    }
}

}  // namespace
}  // namespace kestrum::test
