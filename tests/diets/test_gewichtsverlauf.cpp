// The weight-change chart as a model: weight axis, day axis and the two curves, which come from
// one day-by-day loop, so that each curve ends where its axis says.
#include "core/Einstellungen.h"
#include "core/Energie.h"
#include "core/Zustand.h"
#include "diets/Gewichtsverlauf.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>

using namespace kestrum;

namespace {

class Gewichtsverlauf : public ::testing::Test {
protected:
    Verlaufsdaten d;

    void SetUp() override {
        ResetGlobalState();
        person_typ& p = d.person;
        p.Geschlecht = "w";
        p.Alter = 40;
        p.Groesse = 170;
        p.Gewicht = 90;
        p.PalProzent = 100;
        p.Aktivitaeten[1] = {"[ 0] Sleeping", 0, 420};
        p.Aktivitaeten[2] = {"[ 2] Sitting", 2, 1020};
        d.modus = Verlaufsmodus::Abnahme;
        d.ziel = 65;
        d.energien = {1200, 1600};  // both well below the requirement at 65 kg (about 1950 kcal)
        d.hinweis = "wrong side";
    }

    static const Verlaufstext* FindeText(const Verlaufsgrafik& g, const std::string& t) {
        for (const auto& x : g.texte)
            if (x.text == t) return &x;
        return nullptr;
    }
    // The weight ticks (x from 27 to 33), top to bottom.
    static std::vector<int> Kilomarken(const Verlaufsgrafik& g) {
        std::vector<int> y;
        for (const auto& l : g.linien)
            if (l.x1 == 27 && l.x2 == 33) y.push_back(l.y1);
        std::sort(y.begin(), y.end());
        return y;
    }
};

TEST_F(Gewichtsverlauf, WeightAxisForASpanOf25Kilos) {
    const Verlaufsgrafik g = BerechneVerlauf(d);
    ASSERT_TRUE(g.gueltig);
    EXPECT_EQ(g.spanne, 25);
    EXPECT_EQ(g.kgSchritt, 2);
    const std::vector<int> y = Kilomarken(g);
    ASSERT_EQ(y.size(), 26u);
    for (size_t k = 0; k < y.size(); ++k) EXPECT_EQ(y[k], 36 + 12 * static_cast<int>(k));
    // Labels at every second tick, 7 pixels above it: 89 kg at the second tick, 65 at the last.
    const Verlaufstext* l = FindeText(g, "89");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->y, 48 - 7);
    EXPECT_TRUE(FindeText(g, "65"));
    EXPECT_FALSE(FindeText(g, "90"));
    EXPECT_FALSE(FindeText(g, "88"));

    // A gain runs upwards from the present weight at the day axis.
    d.modus = Verlaufsmodus::Zunahme;
    d.person.Gewicht = 50;
    d.ziel = 75;
    d.energien = {2600, 3000};
    const Verlaufsgrafik z = BerechneVerlauf(d);
    const std::vector<int> yz = Kilomarken(z);
    ASSERT_EQ(yz.size(), 26u);
    EXPECT_EQ(yz.front(), 45);
    EXPECT_EQ(yz.back(), 345);
    ASSERT_TRUE(FindeText(z, "51"));
    EXPECT_EQ(FindeText(z, "51")->y, 333 - 7);
}

TEST_F(Gewichtsverlauf, LossCurvesEndAtTheTargetWithinTheAxis) {
    const Verlaufsgrafik g = BerechneVerlauf(d);
    const Verlaufskurve& blau = g.kurven[0];  // 1200 kcal: faster
    const Verlaufskurve& rot = g.kurven[1];   // 1600 kcal: the slower diet sets the axis
    ASSERT_FALSE(rot.punkte.empty());
    EXPECT_GT(rot.tage, blau.tage);

    // The slower curve spans the 530 pixels of the axis and ends just past the target weight.
    EXPECT_EQ(rot.punkte.back().x, 560);
    EXPECT_LT(rot.letztesGewicht, 65.0);
    EXPECT_GT(rot.letztesGewicht, 64.9);
    EXPECT_GE(rot.punkte.back().y, 336);
    EXPECT_LE(rot.punkte.back().y, 345);
    // The faster one ends in proportion to its days.
    const int ende = static_cast<int>(std::lrint(530.0 * blau.tage / rot.tage)) + 30;
    EXPECT_EQ(blau.punkte.back().x, ende);
    EXPECT_LT(ende, 560);

    // The days are those of the forecast of the same intake.
    Personendaten = d.person;
    ZielgewichtAbnahme = 65;
    GewichtAbnahme(static_cast<int64_t>(1600 * 4.184));  // 6694 kJ, as the curve's 6694.4 within a day
    EXPECT_NEAR(Hilfszahl2, rot.tage, 1);

    // Week axis from the slower diet; its last tick at the end of the curve.
    EXPECT_EQ(g.wochen, rot.tage / 7);
    int letzte = 0;
    for (const auto& l : g.linien)
        if (l.y1 == 348 && l.y2 == 342) letzte = std::max(letzte, l.x1);
    EXPECT_EQ(letzte, 560);

    // Each curve is one unbroken line: every column from its start to its end, none twice in a row.
    for (const auto& k : g.kurven) {
        for (size_t i = 1; i < k.punkte.size(); ++i) {
            EXPECT_LE(k.punkte[i].x - k.punkte[i - 1].x, 1);
            EXPECT_GE(k.punkte[i].x, k.punkte[i - 1].x);
            EXPECT_FALSE(k.punkte[i] == k.punkte[i - 1]);
        }
        EXPECT_GE(k.punkte.front().y, 36);
    }
}

TEST_F(Gewichtsverlauf, DietAboveTheRequirementAtTheTargetLevelsOff) {
    // 2300 kcal is more than the requirement at 65 kg: the weight levels off above it.
    d.energien = {1200, 2300};
    const Verlaufsgrafik g = BerechneVerlauf(d);
    const Verlaufskurve& rot = g.kurven[1];
    EXPECT_GT(rot.letztesGewicht, 65.0);
    EXPECT_EQ(rot.punkte.back().x, 560);  // still the slower diet, still inside the axis
    EXPECT_LT(rot.punkte.back().y, 336);
    EXPECT_LT(rot.tage, MaxPrognoseTage);
    EXPECT_LT(g.kurven[0].punkte.back().x, 560);
}

TEST_F(Gewichtsverlauf, EnergiesAreInTheDisplayUnit) {
    const Verlaufsgrafik kcal = BerechneVerlauf(d);
    d.energieFaktor = 1.0f;  // kJ shown: the same diets are 5021 and 6694 kJ
    d.einheit = "kJ";
    d.energien = {5021, 6694};
    const Verlaufsgrafik kj = BerechneVerlauf(d);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(kj.kurven[i].tage, kcal.kurven[i].tage, 1);
    EXPECT_TRUE(FindeText(kj, "5021 kJ"));
    EXPECT_TRUE(FindeText(kcal, "1200 kcal"));
}

TEST_F(Gewichtsverlauf, TargetOnTheWrongSideDrawsAHintInsteadOfCurves) {
    struct Fall {
        Verlaufsmodus modus;
        int ziel;
    };
    for (const Fall& f : {Fall{Verlaufsmodus::Abnahme, 90}, Fall{Verlaufsmodus::Abnahme, 95},
                          Fall{Verlaufsmodus::Zunahme, 90}, Fall{Verlaufsmodus::Zunahme, 80}}) {
        d.modus = f.modus;
        d.ziel = f.ziel;
        const Verlaufsgrafik g = BerechneVerlauf(d);
        EXPECT_FALSE(g.gueltig);
        EXPECT_TRUE(g.kurven[0].punkte.empty());
        EXPECT_TRUE(g.kurven[1].punkte.empty());
        EXPECT_TRUE(Kilomarken(g).empty());
        EXPECT_TRUE(FindeText(g, "wrong side"));
    }
}

TEST_F(Gewichtsverlauf, ShortForecastHasOneWeekAndTheSameChartPrinted) {
    // One kilo up at a surplus of some 2400 kJ a day takes about 12 days: one week on the axis.
    d.modus = Verlaufsmodus::Zunahme;
    d.person.Gewicht = 65;
    d.ziel = 66;
    d.energien = {2600, 2600};
    const Verlaufsgrafik g = BerechneVerlauf(d);
    ASSERT_TRUE(g.gueltig);
    EXPECT_LT(g.kurven[0].tage, 21);
    EXPECT_EQ(g.wochen, std::max(1, g.kurven[0].tage / 7));
    EXPECT_EQ(g.kurven[0].punkte.back(), g.kurven[1].punkte.back());  // equal diets: both span 530
    EXPECT_EQ(g.kurven[0].punkte.back().x, 560);

    // The printer gets the same chart with every coordinate times 7.
    const Verlaufspunkt p = g.kurven[1].punkte.back();
    const QImage schirm = Verlaufsbild(g);
    EXPECT_EQ(schirm.pixelColor(p.x, p.y), QColor(255, 0, 0));
    QImage druck(VerlaufBreite * 7, VerlaufHoehe * 7, QImage::Format_RGB32);
    druck.fill(Qt::black);
    {
        QPainter painter(&druck);
        DrawSign(painter, g, 7);
    }
    EXPECT_EQ(druck.pixelColor(p.x * 7 - 3, p.y * 7 - 3), QColor(255, 0, 0));
    EXPECT_EQ(druck.pixelColor(30 * 7 + 2, 200 * 7), QColor(0, 0, 0));  // the weight axis, 7 wide
    EXPECT_EQ(druck.pixelColor(30 * 7 + 10, 200 * 7), QColor(255, 255, 255));
}

}  // namespace
