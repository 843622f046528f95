// The progress chart: scale, decimals and point positions, and the one drawing routine.
#include "KlientenFixture.h"

#include "clients/Verlaufsgrafik.h"

#include <QImage>
#include <QPainter>

namespace kestrum::test {
namespace {

class Grafik : public KlientenTest {};

TEST_F(Grafik, TwoValuesWithADecimalCommaSpanTheWholeChart) {
    // 1,5 and 2: one decimal; x = 30 and 430, y = 311 and 311 - 270 = 41.
    Klientenverlauf g = BerechneVerlauf({"1,5", "2"}, {"01.01.", "01.02."}, {"01.01.", "01.02."});
    ASSERT_TRUE(g.zeichenbar);
    EXPECT_EQ(g.dezimalen, 1);
    ASSERT_EQ(g.punkte.size(), 2u);
    EXPECT_DOUBLE_EQ(g.punkte[0].x, 30);
    EXPECT_DOUBLE_EQ(g.punkte[0].y, 311);
    EXPECT_DOUBLE_EQ(g.punkte[1].x, 430);
    EXPECT_DOUBLE_EQ(g.punkte[1].y, 41);
    EXPECT_EQ(g.punkte[1].beschriftung, "01.02.");
    // Six labels from the maximum down in steps of a fifth of the range.
    ASSERT_EQ(g.skala.size(), 6u);
    EXPECT_EQ(g.skala[0], "        2,0");
    EXPECT_EQ(g.skala[1], "        1,9");
    EXPECT_EQ(g.skala[5], "        1,5");
}

TEST_F(Grafik, RowsWithoutANumberAreLeftOutAndTheOthersKeepTheirPlace) {
    // Five dated rows; the second has no value, the fourth no number.
    Klientenverlauf g = BerechneVerlauf({"80", "", "78.25", "n/a", "76"}, {"a", "b", "c", "d", "e"},
                                       {"a", "b", "c", "d", "e", ""});
    ASSERT_TRUE(g.zeichenbar);
    EXPECT_EQ(g.dezimalen, 2);
    ASSERT_EQ(g.punkte.size(), 3u);
    EXPECT_DOUBLE_EQ(g.punkte[0].x, 30);
    EXPECT_DOUBLE_EQ(g.punkte[1].x, 230);
    EXPECT_DOUBLE_EQ(g.punkte[2].x, 430);
    // 78.25 lies 2.25 above the minimum 76 of the range 4: 311 - 270 / 4 x 2.25.
    EXPECT_NEAR(g.punkte[1].y, 311 - 270.0 / 4 * 2.25, 1e-4);
    EXPECT_EQ(g.punkte[2].beschriftung, "e");
}

TEST_F(Grafik, TooFewPointsOrNoRangeCannotBeDrawn) {
    struct Fall {
        const char* was;
        std::vector<std::string> werte, lauf;
    };
    const Fall faelle[] = {
        {"one row", {"5"}, {"x"}},
        {"equal values", {"5", "5,0"}, {"x", "y"}},
        {"one number", {"5", "-"}, {"x", "y"}},
        {"no rows at all", {}, {}},
    };
    for (const Fall& f : faelle) EXPECT_FALSE(BerechneVerlauf(f.werte, f.lauf, f.lauf).zeichenbar) << f.was;
}

TEST_F(Grafik, TheSameRoutineDrawsOnScreenAndAtPrinterScale) {
    Klientenverlauf g = BerechneVerlauf({"1,5", "2"}, {"a", "b"}, {"a", "b"});
    for (int faktor : {1, 7}) {
        QImage bild(VerlaufsBreite * faktor, VerlaufsHoehe * faktor, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        QPainter p(&bild);
        ZeichneVerlauf(p, g, {"Weight", "kg", "Date"}, faktor);
        p.end();
        // The first point's red dot at (30, 311) and the white background, scaled alike.
        EXPECT_EQ(bild.pixelColor(30 * faktor, 311 * faktor), QColor(Qt::red)) << faktor;
        EXPECT_EQ(bild.pixelColor(200 * faktor, 200 * faktor), QColor(Qt::white)) << faktor;
        // The axis at x = 30.
        EXPECT_EQ(bild.pixelColor(30 * faktor, 100 * faktor), QColor(Qt::black)) << faktor;
    }
}

}  // namespace
}  // namespace kestrum::test
