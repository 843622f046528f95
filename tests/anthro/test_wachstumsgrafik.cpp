// The growth chart's geometry: the child's point, the fixed axes, the ranges of the development
// charts, rows and curve points that are left out, and the printer's factor.
#include "anthro/Wachstumsgrafik.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>

namespace kestrum {
namespace {

struct Wachstumsgrafik : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }

    static Wachstumseingabe Einzel(int tage, int32_t laenge, int32_t gewicht, bool junge = true, char ref = 'N') {
        Wachstumseingabe e;
        e.junge = junge;
        e.referenz = ref;
        e.alterTage = tage;
        e.laenge = laenge;
        e.gewicht = gewicht;
        return e;
    }
    static Kind Kind_(bool junge, const char* geburt, std::vector<Messzeile> zeilen) {
        Kind k;
        k.junge = junge;
        k.geburtsdatum = geburt;
        k.zeilen = std::move(zeilen);
        return k;
    }
    static bool HatStrich(const Wachstumsmodell& m, Strecke s) {
        return std::find(m.striche.begin(), m.striche.end(), s) != m.striche.end();
    }
    static bool HatText(const Wachstumsmodell& m, Grafiktext t) {
        return std::find(m.skala.begin(), m.skala.end(), t) != m.skala.end();
    }
};

TEST_F(Wachstumsgrafik, TheChildsPointOnTheFixedAxes) {
    // 730 days, 12 kg: x = round(730 / 30.4375000001 x 29.444444 / 12) + 30, y = 345 - round(40).
    Wachstumseingabe e = Einzel(730, 87000, 12000);
    Wachstumsmodell wa = BerechneWachstum(Wachstumsmodus::WA, e);
    ASSERT_EQ(wa.kind.size(), 1u);
    EXPECT_EQ(wa.kind[0], (Punkt{89, 305}));
    // The same child on the other two charts: 87 cm at y = 345 - round(37 x 300 / 140).
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::HA, e).kind.at(0), (Punkt{89, 266}));
    // 87 cm: x = round(37 x 5.3) + 30 = round(196.1) + 30; 12 kg at 345 - round(80).
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::WH, e).kind.at(0), (Punkt{226, 265}));

    // 75 cm: 25 x 5.3 is exactly 132.5, which goes to the even 132 (not 133).
    Wachstumsmodell wh = BerechneWachstum(Wachstumsmodus::WH, Einzel(300, 75000, 9000));
    EXPECT_EQ(wh.kind.at(0), (Punkt{162, 285}));
    ASSERT_EQ(wh.kurven.size(), 81u);  // 55 .. 135 cm
    EXPECT_EQ(wh.kurven[0].x, 56);      // 55 cm: 26.5 -> 26
    EXPECT_EQ(wh.kurven[20].x, 162);    // 75 cm
    EXPECT_TRUE(wh.einsSD);
    EXPECT_FALSE(wa.einsSD);

    // Nothing measured, nothing drawn; an age that is no age neither.
    EXPECT_TRUE(BerechneWachstum(Wachstumsmodus::WA, Einzel(730, 87000, 0)).kind.empty());
    EXPECT_TRUE(BerechneWachstum(Wachstumsmodus::HA, Einzel(-1, 87000, 12000)).kind.empty());
}

TEST_F(Wachstumsgrafik, FixedAxes) {
    Wachstumsmodell wa = BerechneWachstum(Wachstumsmodus::WA, Einzel(730, 87000, 12000));
    // Ticks every 5 kg from 90 (y 45) to 0 (y 345), labels every 10 kg at (10, y - 7).
    EXPECT_TRUE(HatStrich(wa, {27, 45, 33, 45}));
    EXPECT_TRUE(HatStrich(wa, {27, 62, 33, 62}));  // 85 kg: 61.67
    EXPECT_TRUE(HatStrich(wa, {27, 345, 33, 345}));
    EXPECT_TRUE(HatText(wa, {10, 38, "90"}));
    EXPECT_TRUE(HatText(wa, {10, 71, "80"}));  // 78.33 - 7
    EXPECT_FALSE(HatText(wa, {10, 55, "85"}));
    // Years 0 to 18: tick at (t + 1) x 29.444444 + 1, label at (t + 1) x 29.444444 - 3.
    EXPECT_TRUE(HatStrich(wa, {30, 348, 30, 342}));
    EXPECT_TRUE(HatStrich(wa, {60, 348, 60, 342}));
    EXPECT_TRUE(HatStrich(wa, {560, 348, 560, 342}));
    EXPECT_TRUE(HatText(wa, {26, 352, "0"}));
    EXPECT_TRUE(HatText(wa, {56, 352, "1"}));
    EXPECT_TRUE(HatText(wa, {556, 352, "18"}));
    EXPECT_EQ(wa.striche.size(), 19u + 19u);
    // Months 1 .. 215 joined; the last month's point is at round(215 x 29.444444 / 12) + 30.
    ASSERT_EQ(wa.kurven.size(), 215u);
    EXPECT_EQ(wa.kurven.back().x, 558);
    EXPECT_EQ(wa.yAchse.text, "kg");

    Wachstumsmodell ha = BerechneWachstum(Wachstumsmodus::HA, Einzel(730, 87000, 12000));
    EXPECT_EQ(ha.kurven.size(), 216u);
    EXPECT_TRUE(HatText(ha, {7, 38, "190"}));
    EXPECT_TRUE(HatText(ha, {7, 338, "50"}));
    EXPECT_EQ(ha.striche.size(), 29u + 19u);

    Wachstumsmodell wh = BerechneWachstum(Wachstumsmodus::WH, Einzel(730, 87000, 12000));
    // Every 5 kg with a label; cm 50 .. 150 with ticks every 5 at (c - 50) x 5.3 + 30.3.
    EXPECT_TRUE(HatText(wh, {10, 105, "35"}));  // 45 + 10 x 300 / 45 = 111.67 -> 112
    EXPECT_TRUE(HatStrich(wh, {30, 348, 30, 342}));
    EXPECT_TRUE(HatStrich(wh, {57, 348, 57, 342}));  // 55 cm: 56.8
    EXPECT_TRUE(HatStrich(wh, {560, 348, 560, 342}));
    EXPECT_TRUE(HatText(wh, {78, 352, "60"}));     // 78.3
    EXPECT_EQ(wh.xAchse.text, "cm");

    // The WHO standards end at five years: the age axis spans 0 to 5 years over the same 530
    // pixels (106 a year), with their curves to month 60; a two-year-old stands at 2/5 of it.
    for (Wachstumsmodus modus : {Wachstumsmodus::WA, Wachstumsmodus::HA}) {
        Wachstumsmodell who = BerechneWachstum(modus, Einzel(730, 87000, 12000, true, 'W'));
        EXPECT_TRUE(HatStrich(who, {30, 348, 30, 342}));
        EXPECT_TRUE(HatStrich(who, {136, 348, 136, 342}));
        EXPECT_TRUE(HatStrich(who, {560, 348, 560, 342}));
        EXPECT_TRUE(HatText(who, {556, 352, "5"}));
        EXPECT_FALSE(HatText(who, {0, 352, "6"}));
        ASSERT_EQ(who.kurven.size(), 60u);
        EXPECT_EQ(who.kurven.back().x, 560);
        EXPECT_TRUE(who.kurven.back().gueltig);
        ASSERT_EQ(who.kind.size(), 1u);
        EXPECT_EQ(who.kind[0].x, 242);  // round(730 / 30.4375 x 106 / 12) + 30 = round(211.85) + 30
    }
}

TEST_F(Wachstumsgrafik, WhoChartsFollowTheReferencesRange) {
    // The WHO standards end at five years and 120 cm: their values stay within 0-30 kg, 40-130 cm
    // and (weight-for-length/height) 0-35 kg over 45-120 cm, and the axes end there.
    struct Fall {
        Wachstumsmodus modus;
        const char* oben;     // the top label, at (x, 38)
        int x;
        size_t striche;       // y ticks + x ticks
        Grafiktext beschriftung;
    } faelle[] = {
        {Wachstumsmodus::WA, "30", 10, 31 + 6, {10, 88, "25"}},     // every kg, labels every 5: 45 + 50 - 7
        {Wachstumsmodus::HA, "130", 7, 19 + 6, {7, 338, "40"}},     // every 5 cm, labels every 10
        {Wachstumsmodus::WH, "35", 10, 36 + 16, {555, 352, "120"}},  // 75 x 530 / 75 + 25.3
    };
    for (const Fall& f : faelle) {
        for (bool junge : {true, false}) {
            Wachstumsmodell m = BerechneWachstum(f.modus, Einzel(730, 87000, 12000, junge, 'W'));
            EXPECT_TRUE(HatText(m, {f.x, 38, f.oben})) << f.oben;
            EXPECT_TRUE(HatText(m, f.beschriftung)) << f.beschriftung.text;
            EXPECT_EQ(m.striche.size(), f.striche) << f.oben;
            // The curves run inside the plot and fill most of its height and all of its width.
            int hoechste = 345, tiefste = 45;
            for (const Kurvenpunkt& k : m.kurven) {
                ASSERT_TRUE(k.gueltig) << f.oben << " x " << k.x;
                for (int y : k.y) {
                    EXPECT_GE(y, 45) << f.oben << " x " << k.x;
                    EXPECT_LE(y, 345) << f.oben << " x " << k.x;
                }
                hoechste = std::min(hoechste, k.y[6]);
                tiefste = std::max(tiefste, k.y[0]);
            }
            EXPECT_LT(hoechste, 105) << f.oben;  // the +3 SD curve reaches the top fifth
            EXPECT_GT(tiefste, 285) << f.oben;   // and -3 SD the bottom fifth
            ASSERT_FALSE(m.kurven.empty());
            EXPECT_EQ(m.kurven.back().x, 560) << f.oben;
        }
    }
    // Weight-for-length/height: 45-120 cm over the same 530 pixels, a point each cm.
    Wachstumsmodell wh = BerechneWachstum(Wachstumsmodus::WH, Einzel(730, 87000, 12000, true, 'W'));
    ASSERT_EQ(wh.kurven.size(), 76u);
    EXPECT_EQ(wh.kurven.front().x, 30);
    EXPECT_TRUE(HatStrich(wh, {30, 348, 30, 342}));
    EXPECT_TRUE(HatStrich(wh, {560, 348, 560, 342}));
    EXPECT_TRUE(HatText(wh, {61, 352, "50"}));  // 5 x 7.0667 + 25.3
    // 87 cm and 12 kg: x = round(42 x 7.0667) + 30, y = 345 - round(12 x 300 / 35).
    EXPECT_EQ(wh.kind.at(0), (Punkt{327, 242}));
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::WA, Einzel(730, 87000, 12000, true, 'W')).kind.at(0), (Punkt{242, 225}));
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::HA, Einzel(730, 87000, 12000, true, 'W')).kind.at(0), (Punkt{242, 188}));
}

TEST_F(Wachstumsgrafik, WeightForAgeDevelopmentRange) {
    // Birth and 730 days: a = -1, b = trunc(23.98) + 1 = 24 months, s = 530 / 25.
    Kind k = Kind_(true, "01.01.2020", {{"01.01.2020", "3.3", "50"}, {"31.12.2021", "12", "86"}});
    Wachstumsmodell m = BerechneWachstum(Wachstumsmodus::WA_is, Wachstumsdaten(k, 'N', std::nullopt, 2026));
    EXPECT_EQ(m.a, -1);
    EXPECT_EQ(m.b, 24);
    ASSERT_EQ(m.kind.size(), 2u);
    EXPECT_EQ(m.kind[0].x, 51);   // round(21.2 x 1) + 30
    EXPECT_EQ(m.kind[1].x, 560);  // round(21.2 x 24.9836) + 30
    EXPECT_TRUE(m.verbunden);
    ASSERT_EQ(m.kurven.size(), 25u);
    EXPECT_EQ(m.kurven[0].x, 51);
    EXPECT_EQ(m.kurven[24].x, 560);
    // x ticks every month (25 / 25 + 1 = 2: every second), labels a + m.
    EXPECT_TRUE(HatText(m, {TickRunden(2 * 21.2 + 27), 352, "1"}));
    EXPECT_FALSE(HatText(m, {TickRunden(1 * 21.2 + 27), 352, "0"}));
    EXPECT_EQ(m.xAchse.text, "months");
}

TEST_F(Wachstumsgrafik, WeightForLengthDevelopmentAgainstTheNchsTable) {
    // A boy lying at 49 and 52 cm: a = 48, b = 53, s = 106. At 49 cm the curves are the
    // segment's constants: P3 2.50836, P50 3.14986, P97 4.09354. lo = 3.14986 - 3 x 0.94368 /
    // 1.88 - 1 = 0.64399; at 52 cm P50 3.675376, P97 4.733859, so hi = 6.36445: y(v) =
    // round(345 - v x 300 / 7).
    Kind k = Kind_(true, "01.01.2024", {{"01.01.2024", "3.1", "49"}, {"01.02.2024", "3.7", "52"}});
    Wachstumsmodell m = BerechneWachstum(Wachstumsmodus::WH_is, Wachstumsdaten(k, 'N', std::nullopt, 2026));
    EXPECT_EQ(m.a, 48);
    EXPECT_EQ(m.b, 53);
    EXPECT_NEAR(m.lo, 0.643988, 1e-5);
    EXPECT_NEAR(m.hi, 6.364445, 1e-4);
    ASSERT_EQ(m.kurven.size(), 5u);
    const Kurvenpunkt& p = m.kurven[0];  // 49 cm
    ASSERT_TRUE(p.gueltig);
    EXPECT_EQ(p.x, 136);
    EXPECT_EQ(p.y[3], 210);  // median 3.14986
    EXPECT_EQ(p.y[1], 239);  // -2 SD 2.467413
    EXPECT_EQ(p.y[6], 145);  // +3 SD 4.655732
    ASSERT_EQ(m.kind.size(), 2u);
    EXPECT_EQ(m.kind[0], (Punkt{136, 212}));  // 3.1 kg: 345 - 132.86
    EXPECT_EQ(m.kind[1], (Punkt{454, 186}));  // 52 cm, 3.7 kg: 345 - 158.57
    // y ticks every kg from 1 to 6, x ticks every cm labelled 49 .. 53.
    EXPECT_TRUE(HatText(m, {10, 302 - 7, "1"}));
    EXPECT_TRUE(HatText(m, {10, 88 - 7, "6"}));
    EXPECT_TRUE(HatText(m, {TickRunden(5 * 106 + 27), 352, "53"}));
}

TEST_F(Wachstumsgrafik, VisitsWithoutAnIndexAreLeftOutAndBadRangesRefused) {
    // Visit 3 has no weight: weight-for-age leaves it out and goes on; height-for-age has it.
    Kind k = Kind_(false, "01.01.2023",
                   {{"01.02.2023", "4.2", "54"},
                    {"01.04.2023", "5.6", "59"},
                    {"01.06.2023", "", "62"},
                    {"01.08.2023", "7.2", "64.5"},
                    {"01.10.2023", "7.9", "67"}});
    Wachstumseingabe e = Wachstumsdaten(k, 'N', std::nullopt, 2026);
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::WA_is, e).kind.size(), 4u);
    EXPECT_EQ(BerechneWachstum(Wachstumsmodus::HA_is, e).kind.size(), 5u);

    // The last height 3 cm below the first: no range to divide by, the chart says so.
    Kind falsch = Kind_(false, "01.01.2023", {{"01.02.2025", "12", "85"}, {"01.03.2025", "12.2", "82"}});
    Wachstumsmodell m = BerechneWachstum(Wachstumsmodus::WH_is, Wachstumsdaten(falsch, 'N', std::nullopt, 2026));
    EXPECT_FALSE(m.hinweis.empty());
    EXPECT_TRUE(m.kurven.empty());
    EXPECT_TRUE(m.kind.empty());
    // A middle height beyond the last widens the range instead of leaving the plot.
    Kind mitte = Kind_(false, "01.01.2023",
                       {{"01.02.2025", "12", "85"}, {"01.03.2025", "12.2", "88.4"}, {"01.04.2025", "12.4", "86.1"}});
    m = BerechneWachstum(Wachstumsmodus::WH_is, Wachstumsdaten(mitte, 'N', std::nullopt, 2026));
    EXPECT_EQ(m.a, 84);
    EXPECT_EQ(m.b, 89);
    for (const Punkt& p : m.kind) EXPECT_LE(p.x, 560);

    // No visit with an index: the frame alone.
    Kind leer = Kind_(false, "01.01.2023", {{"01.02.2023", "", ""}});
    m = BerechneWachstum(Wachstumsmodus::WA_is, Wachstumsdaten(leer, 'N', std::nullopt, 2026));
    EXPECT_TRUE(m.kind.empty());
    EXPECT_TRUE(m.kurven.empty());
    EXPECT_TRUE(m.hinweis.empty());
}

TEST_F(Wachstumsgrafik, CurvePointsWithoutReferenceValuesAreNotJoined) {
    // The WHO standards end at 1856 days: month 60 (1826 days) has values, month 61 none; the
    // axis ends at month 60, and a stretch of points without values is drawn as a gap.
    anthro_typ a;
    a.geschlecht = 'm';
    a.gewicht = 10000;
    a.laenge = 80000;
    a.oedem = ' ';
    a.alterTage = 61 * KindTageProMonat;
    referenzkurven_typ k;
    BerechneAnthroIndizes(a, 'W', k);
    EXPECT_EQ(k.P50WA, 0);
    Wachstumsmodell m = BerechneWachstum(Wachstumsmodus::WA, Einzel(730, 87000, 12000, true, 'W'));
    ASSERT_EQ(m.kurven.size(), 60u);
    for (const Kurvenpunkt& k : m.kurven) EXPECT_TRUE(k.gueltig) << k.x;
    for (size_t i = 40; i < 50; ++i) m.kurven[i].gueltig = false;
    QImage bild = Wachstumsbild(m);
    // No line drops to the base line in the gap: no curve colour in the column of month 45.
    const int x = m.kurven[44].x;
    for (int y = 40; y < 345; ++y) {
        QColor c = bild.pixelColor(x, y);
        EXPECT_FALSE(c == QColor(0, 128, 0) || c == QColor(255, 0, 0) || c == QColor(254, 179, 37)) << y;
    }
    // The median outside the gap is drawn.
    bool gruen = false;
    for (int y = 40; y < 345; ++y) gruen = gruen || bild.pixelColor(m.kurven[30].x, y) == QColor(0, 128, 0);
    EXPECT_TRUE(gruen);
}

TEST_F(Wachstumsgrafik, ThePrinterGetsEveryCoordinateSevenTimes) {
    Wachstumsmodell m = BerechneWachstum(Wachstumsmodus::WA, Einzel(730, 87000, 12000));
    auto farbeBei = [&m](int faktor, int x, int y) {
        // A window of the page around (x, y) of the drawing at this factor.
        QImage bild(41, 41, QImage::Format_RGB32);
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.translate(20 - x, 20 - y);
        ZeichneWachstum(p, m, faktor);
        p.end();
        return bild.pixelColor(20, 20);
    };
    const QColor lime(0, 255, 0);
    EXPECT_EQ(farbeBei(1, 89, 305), lime);
    EXPECT_EQ(farbeBei(7, 89 * 7, 305 * 7), lime);
    EXPECT_NE(farbeBei(7, 89, 305), lime);
    EXPECT_EQ(farbeBei(7, 89 * 7 + 20, 305 * 7 + 20), lime);  // the square is 56 units wide
}

TEST_F(Wachstumsgrafik, TheRadioButtonsKeepTheKindOfChart) {
    EXPECT_EQ(ModusMitIndex(Wachstumsmodus::WA, 2), Wachstumsmodus::WH);
    EXPECT_EQ(ModusMitIndex(Wachstumsmodus::WH, 1), Wachstumsmodus::HA);
    EXPECT_EQ(ModusMitIndex(Wachstumsmodus::WA_is, 2), Wachstumsmodus::WH_is);
    EXPECT_EQ(ModusMitIndex(Wachstumsmodus::HA_is, 0), Wachstumsmodus::WA_is);
}

}  // namespace
}  // namespace kestrum
