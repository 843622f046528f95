// The survey graphs: kernel density, the pixels of the plot, axis ticks, bar geometry, the
// groupings, and the one drawing routine on screen and printer scale. The WHZ distribution of
// the example survey is written as a picture into the test's output folder.
#include "core/Global.h"
#include "platform/Datei.h"
#include "survey/Bericht.h"
#include "survey/GrafikSurvey.h"
#include "survey/SurveyDatei.h"
#include "survey/SurveyOptionen.h"
#include "tests/survey/StatistikHilfen.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <random>

namespace kestrum {
namespace {

using SurveyGrafik = test::SurveyStatistikTest;

TEST_F(SurveyGrafik, KernelIntegratesToOne) {
    EXPECT_NEAR(Epanechnikov(0), 0.75 / std::sqrt(5.0), 1e-15);
    EXPECT_EQ(Epanechnikov(std::sqrt(5.0)), 0);
    EXPECT_EQ(Epanechnikov(-3), 0);
    double flaeche = 0;
    const int n = 200000;
    const double a = -3, b = 3, dx = (b - a) / n;
    for (int i = 0; i < n; ++i) flaeche += Epanechnikov(a + (i + 0.5) * dx) * dx;
    EXPECT_NEAR(flaeche, 1.0, 1e-9);
    EXPECT_NEAR(Normaldichte(0), 0.3989422804, 1e-10);
}

std::vector<double> Werte(int n, double von, double schritt) {
    std::vector<double> w;
    for (int i = 0; i < n; ++i) w.push_back(von + i * schritt);
    return w;
}

TEST_F(SurveyGrafik, KernelDensityOfThirteenValues) {
    // -1.2, -1.0, ..., 1.2: mean 0, s = sqrt(0.04 x 182 / 12) = 0.77889, h = 0.9 s / 13^0.2 =
    // 0.41969. At 0 the values up to 0.8 lie within sqrt(5) h = 0.93846: f(0) = 0.75 / sqrt(5) x
    // (1 + 2 (0.95458 + 0.81833 + 0.59124 + 0.27331)) / (13 h) = 0.385754.
    const Dichtekurve d = Kerndichte(Werte(13, -1.2, 0.2));
    ASSERT_FALSE(d.zuWenigeWerte);
    EXPECT_NEAR(d.bandbreite, 0.419690, 1e-6);
    EXPECT_NEAR(d.schritt, 10.0 / 13, 1e-12);
    ASSERT_EQ(d.punkte.size(), 14u);  // -5, -5 + 10/13, ..., 5
    EXPECT_DOUBLE_EQ(d.punkte.front().first, -5);
    EXPECT_NEAR(d.punkte.back().first, 5, 1e-9);
    // The grid misses 0; the density is symmetric about it and vanishes beyond 1.2 + 0.94.
    for (size_t i = 0; i < d.punkte.size(); ++i)
        EXPECT_NEAR(d.punkte[i].second, d.punkte[d.punkte.size() - 1 - i].second, 1e-12);
    EXPECT_EQ(d.punkte[2].second, 0);  // z = -3.46
    EXPECT_NEAR(Kerndichte(Werte(40, -4, 0.2)).schritt, 0.25, 1e-12);
    EXPECT_NEAR(Kerndichte(Werte(200, -2, 0.02)).schritt, 0.2, 1e-12);

    // Four times the same 13 values: s = sqrt(0.04 x 182 x 4 / 51) = 0.755632, h = 0.9 s / 52^0.2
    // = 0.308569, and the grid of step 0.2 holds 0. Within sqrt(5) h = 0.69 lie 0, +-0.2, +-0.4,
    // +-0.6: f(0) = 0.75 / sqrt(5) x (1 + 2 (0.91598 + 0.66391 + 0.24379)) / (13 h) = 0.388591.
    std::vector<double> vier;
    for (int i = 0; i < 4; ++i) {
        const auto w = Werte(13, -1.2, 0.2);
        vier.insert(vier.end(), w.begin(), w.end());
    }
    const Dichtekurve v = Kerndichte(vier);
    EXPECT_NEAR(v.bandbreite, 0.308569, 1e-6);
    ASSERT_EQ(v.punkte.size(), 51u);
    EXPECT_NEAR(v.punkte[25].first, 0, 1e-12);
    EXPECT_NEAR(v.punkte[25].second, 0.388591, 1e-6);
}

TEST_F(SurveyGrafik, TooFewDistinctValuesGiveNoCurve) {
    // Twelve distinct values, one of them twice within the tolerance: no curve; thirteen: curve.
    std::vector<double> w = Werte(12, -1, 0.1);
    w.push_back(-1 + 0.000005);
    EXPECT_EQ(VerschiedeneWerte(w), 12);
    EXPECT_TRUE(Kerndichte(w).zuWenigeWerte);
    w.push_back(3);
    EXPECT_EQ(VerschiedeneWerte(w), 13);
    EXPECT_FALSE(Kerndichte(w).zuWenigeWerte);
}

TEST_F(SurveyGrafik, PointsOfThePlot) {
    struct Fall {
        double z, f;
        Pixel p;
    };
    const Fall faelle[] = {{-5, 0, {29, 310}}, {5, 0, {429, 310}}, {0, 0.45, {229, 40}}, {-1.96, 0.05, {150, 280}},
                           {0.3, 0.3989, {241, 71}}};
    for (const Fall& f : faelle) EXPECT_EQ(KurvenPunkt(f.z, f.f), f.p) << f.z << " " << f.f;
    // On an axis to 60 per cent a density of 0.6 reaches the top, 0.3 the middle.
    EXPECT_EQ(KurvenPunkt(0, 0.6, 60), (Pixel{229, 40}));
    EXPECT_EQ(KurvenPunkt(0, 0.3, 60), (Pixel{229, 175}));
}

std::vector<std::pair<std::string, int>> Teilung(double min, double max, bool x) {
    std::vector<std::pair<std::string, int>> t;
    for (const Teilstrich& s : Achsenteilung(min, max, x)) t.emplace_back(s.text, s.pixel);
    return t;
}

TEST_F(SurveyGrafik, AxisTicks) {
    using T = std::vector<std::pair<std::string, int>>;
    // y 0..45: step 5, labels 45 down to 5, 30 pixels apart from y 40.
    EXPECT_EQ(Teilung(0, 45, false),
              (T{{"45", 40}, {"40", 70}, {"35", 100}, {"30", 130}, {"25", 160}, {"20", 190}, {"15", 220}, {"10", 250}, {"5", 280}}));
    // x -5..5: step 1, labels -4 to 5, 40 pixels apart.
    EXPECT_EQ(Teilung(-5, 5, true), (T{{"-4", 70}, {"-3", 110}, {"-2", 150}, {"-1", 190}, {"0", 230}, {"1", 270},
                                       {"2", 310}, {"3", 350}, {"4", 390}, {"5", 430}}));
    // y 0..30: step 5 (6 intervals).
    EXPECT_EQ(Teilung(0, 30, false), (T{{"30", 40}, {"25", 85}, {"20", 130}, {"15", 175}, {"10", 220}, {"5", 265}}));
    // Ranges no step of 1 to 20 divides into 6 to 12: the round step of 1, 2 or 5 x 10^n with at
    // most 12 intervals, the labels at its multiples, 0 among them when the range spans it.
    // y -1.3..1.3 (a bar graph with negative means), 103.8 pixels a unit: step 0.5.
    EXPECT_EQ(Teilung(-1.3, 1.3, false), (T{{"1.0", 71}, {"0.5", 123}, {"0.0", 175}, {"-0.5", 226}, {"-1.0", 278}}));
    // y -0.35..0.12: step 0.05 (9.4 intervals), the zero line at 40 + 0.12 x 574.5.
    const auto klein = Teilung(-0.35, 0.12, false);
    ASSERT_EQ(klein.size(), 9u);
    EXPECT_EQ(klein[0], (std::pair<std::string, int>{"0.10", 51}));
    EXPECT_EQ(klein[2], (std::pair<std::string, int>{"0.00", 108}));
    EXPECT_EQ(klein[8], (std::pair<std::string, int>{"-0.30", 281}));
    // y 0..1: step 0.1, labels 1.0 down to 0.1.
    const auto eins = Teilung(0, 1, false);
    ASSERT_EQ(eins.size(), 10u);
    EXPECT_EQ(eins[0], (std::pair<std::string, int>{"1.0", 40}));
    EXPECT_EQ(eins[1], (std::pair<std::string, int>{"0.9", 67}));
    // y 0..450: step 50.
    EXPECT_EQ(Teilung(0, 450, false).front(), (std::pair<std::string, int>{"450", 40}));
    // x 0..1.3: step 0.2 from 0.2.
    const auto x = Teilung(0, 1.3, true);
    ASSERT_EQ(x.size(), 6u);
    EXPECT_EQ(x[0], (std::pair<std::string, int>{"0.2", 91}));
    EXPECT_TRUE(Teilung(0, 0, true).empty());
    EXPECT_TRUE(Teilung(2, 2 + 1e-10, false).empty());
}

TEST_F(SurveyGrafik, BarGeometry) {
    // Three groups, all means above 0: M = 1.5 + 0.5 = 2 over 270 - 16 pixels (the room of the
    // "n=" text above the longest whisker), 127 pixels per unit from y 310; slot 133.3, width
    // 133.3 - 20 + 3 = 116.3. The axis reaches 2 + 16 / 127 at y 40.
    const Balkendiagramm d = Balkengeometrie({{"1", 10, 1.5, 0.5}, {"2", 8, 0.4, 0.2}, {"3", 0, 0, 0}});
    ASSERT_FALSE(d.leer);
    EXPECT_FALSE(d.negativ);
    EXPECT_EQ(d.M, 2);
    EXPECT_EQ(d.nullLinie, 310);
    EXPECT_DOUBLE_EQ(d.achseBis, 2 + 16.0 / 127);
    EXPECT_EQ(d.achseVon, 0);
    ASSERT_EQ(d.balken.size(), 3u);
    const Balken& a = d.balken[0];
    EXPECT_EQ((std::array<int, 6>{a.links, a.rechts, a.mitte, a.ende, a.whisker, a.nText}),
              (std::array<int, 6>{35, 151, 93, 120, 56, 41}));
    const Balken& b = d.balken[1];
    EXPECT_EQ((std::array<int, 4>{b.links, b.rechts, b.ende, b.whisker}), (std::array<int, 4>{168, 284, 260, 234}));

    // Every mean below 0: the zero line at y 40, bars down from it, "n=" below the whisker end.
    const Balkendiagramm n = Balkengeometrie({{"1", 5, -1, 0.5}, {"2", 5, -0.5, 0.25}});
    EXPECT_TRUE(n.negativ);
    EXPECT_EQ(n.M, 0);
    EXPECT_EQ(n.E, 1.5);
    EXPECT_EQ(n.nullLinie, 40);
    EXPECT_EQ(n.achseBis, 0);
    for (const Balken& z : n.balken) {
        EXPECT_FALSE(z.nachOben);
        EXPECT_EQ(z.basis, 40);
        EXPECT_GT(z.ende, 40);
        EXPECT_EQ(z.nText, z.whisker + 2);
    }
    EXPECT_EQ(n.balken[0].ende, 209);     // 40 + 1 x 254 / 1.5
    EXPECT_EQ(n.balken[0].whisker, 294);  // 40 + 254, 16 pixels above the plot's bottom
    EXPECT_EQ(n.balken[1].ende, 124);

    // Mixed: M = 1, E = 2 over 270 - 2 x 16 pixels, 79.3 per unit; the zero line at
    // trunc(1 x 79.3) + 40 + 16 = 135.
    const Balkendiagramm m = Balkengeometrie({{"a", 3, 0.5, 0.5}, {"b", 3, -1.5, 0.5}});
    EXPECT_EQ(m.nullLinie, 135);
    EXPECT_EQ(m.balken[0].whisker, 56);
    EXPECT_EQ(m.balken[1].whisker, 293);

    // No group with values: nothing to draw.
    EXPECT_TRUE(Balkengeometrie({{"1", 0, 0, 0}}).leer);
    EXPECT_TRUE(Balkengeometrie({}).leer);
}

TEST_F(SurveyGrafik, BarsNeverOverlapWithManyClusters) {
    for (int G : {20, 21, 30, 60, 200}) {
        std::vector<Balkengruppe> g(static_cast<size_t>(G), Balkengruppe{"c", 4, 0.5, 0.3});
        const Balkendiagramm d = Balkengeometrie(g);
        for (size_t i = 0; i + 1 < d.balken.size(); ++i)
            EXPECT_LE(d.balken[i].rechts, d.balken[i + 1].links) << G << " groups, bar " << i + 1;
        EXPECT_LE(d.balken.back().rechts, 435) << G;
        for (const Balken& b : d.balken) EXPECT_GE(b.rechts, b.links) << G;
    }
    // Up to 20 groups the width is 400/G - 20 + G: with 10 groups 30 pixels.
    const Balkendiagramm zehn = Balkengeometrie(std::vector<Balkengruppe>(10, Balkengruppe{"c", 4, 0.5, 0.3}));
    EXPECT_EQ(zehn.balken[0].rechts - zehn.balken[0].links, 30);
    EXPECT_EQ(zehn.balken[1].links, 75);
}

TEST_F(SurveyGrafik, Groupings) {
    const SurveyTabelle t =
        test::Tabelle({{{spalte::CLUSTER, ""}}, {{spalte::CLUSTER, "7"}}, {{spalte::CLUSTER, "2"}}, {{spalte::CLUSTER, "7"}}});
    EXPECT_EQ(ClusterGruppierung(t), "CLUSTER {7] 7 ; 2] 2 ; }");
    EXPECT_EQ(AltersGruppierung(StandardOptionen()), "MONTHS {6;18;30;42;54;}");
    std::vector<std::string> labels;
    for (const Klasse& k : Klassen(AltersGruppierung(StandardOptionen()))) labels.push_back(k.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"< 6", "6 to 18", "18 to 30", "30 to 42", "42 to 54", ">= 54"}));

    // Groups by cluster with the statistics of their WHZ.
    const SurveyTabelle w = test::Tabelle({test::K("7", "m", spalte::WHZ, "-1"), test::K("2", "f", spalte::WHZ, "1"),
                                           test::K("7", "f", spalte::WHZ, "-2"), test::K("2", "m", spalte::WHZ, "")});
    const Analysekopie k = SG6_uebergabe(w, Variablentabelle{}, Analyseoptionen{}, -1, {}, spalte::WHZ);
    const auto g = GruppenAus(k, ClusterGruppierung(w), spalte::WHZ);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].label, "7 ");
    EXPECT_EQ(g[0].n, 2);
    EXPECT_DOUBLE_EQ(g[0].mittel, -1.5);
    EXPECT_EQ(g[1].n, 1);
    EXPECT_TRUE(GruppenAus(k, "VILLAGE {a] a ; }", spalte::WHZ).empty());  // no such column
}

Survey Beispielsurvey() {
    SurveyLesebericht bericht;
    std::optional<Survey> s =
        OeffneSurveyDatei(std::string(KESTRUM_BIN_DIR) + "/example.as", Survey{}, bericht);
    EXPECT_TRUE(s);
    return s ? *s : Survey{};
}

int Anzahl(const Surveygrafik& g, Zeichenelement::Art art, uint32_t farbe) {
    return static_cast<int>(std::count_if(g.elemente.begin(), g.elemente.end(), [&](const Zeichenelement& z) {
        return z.art == art && z.farbe == farbe;
    }));
}

bool HatText(const Surveygrafik& g, const std::string& text) {
    return std::any_of(g.elemente.begin(), g.elemente.end(),
                       [&](const Zeichenelement& z) { return z.art == Zeichenelement::Art::Text && z.text == text; });
}

TEST_F(SurveyGrafik, ClusterBarsHoldTheChildrenTheTextResultsCount) {
    // Clusters 1 and 2 have bars; "999" and "a" are no cluster numbers of the prevalences, so
    // their three children are left out of the bars too, and the chart says how many.
    Survey s;
    s.daten = test::Tabelle({test::K("1", "m", spalte::WHZ, "-1"), test::K("999", "f", spalte::WHZ, "1"),
                             test::K("2", "f", spalte::WHZ, "-2"), test::K("a", "m", spalte::WHZ, "0.5"),
                             test::K("999", "m", spalte::WHZ, "-0.5"), test::K("2", "m", spalte::WHZ, "")});
    EXPECT_EQ(ClusterGruppierung(s.daten), "CLUSTER {1] 1 ; 2] 2 ; }");
    const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Cluster);
    EXPECT_TRUE(HatText(g, "n=1"));
    EXPECT_TRUE(SurveygrafikBild(g).save(QString::fromStdString(::testing::TempDir() + "survey_cluster_left_out.png")));
    EXPECT_EQ(Anzahl(g, Zeichenelement::Art::Rechteck, 0xff000000), 2);  // two bars
    EXPECT_TRUE(HatText(g, "Children left out (cluster not a whole number from 1 to 500): 3"));
    {
        // A child with oedema and no WHZ in cluster 600: left out in the text results, and the
        // chart, saying the same words, says the same number.
        Survey o = s;
        o.daten.SetzeZeilen(o.daten.Zeilen() + 1);
        const int r = o.daten.Zeilen() - 1;
        o.daten.Setze(spalte::CLUSTER, r, "600");
        o.daten.Setze(spalte::SEX, r, "f");
        o.daten.Setze(spalte::EDEMA, r, "y");
        const std::string zeile = "Children left out (cluster not a whole number from 1 to 500): 4";
        const Surveygrafik og = BaueSurveygrafik(o, spalte::WHZ, Grafikgruppierung::Cluster);
        EXPECT_TRUE(HatText(og, zeile));
        SurveyTabelle t = o.daten;
        const Analysekopie k = SG6_uebergabe(t, o.variablen, AnalyseoptionenAus(o.optionen), -1, {}, spalte::WHZ);
        const std::string text = TextResults(t, k, "WHZ").zeilen[25];  // without the language file
        EXPECT_EQ(text.substr(text.rfind(' ')), " 4") << text;
    }
    // Inside the picture, clear of the titles, on screen and printer.
    for (const Zeichenelement& z : g.elemente) {
        if (z.text.find("left out") == std::string::npos) continue;
        for (const Zeichenelement& t : g.elemente) {
            if (t.art != Zeichenelement::Art::Text || &t == &z) continue;
            for (const int f : {1, 7}) EXPECT_FALSE(TextRechteck(z, f).intersects(TextRechteck(t, f))) << t.text;
        }
        EXPECT_GE(TextRechteck(z, 1).left(), 0);
        EXPECT_LE(TextRechteck(z, 1).right(), SurveygrafikBreite);
    }
    // All clusters valid: no such line.
    for (int r : {2, 4, 5}) s.daten.Setze(spalte::CLUSTER, r, "1");
    for (const Zeichenelement& z : BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Cluster).elemente)
        EXPECT_EQ(z.text.find("left out"), std::string::npos) << z.text;
}

TEST_F(SurveyGrafik, DistributionOfTheExampleSurvey) {
    const Survey s = Beispielsurvey();
    const Surveygrafik alle = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Alle);
    EXPECT_FALSE(alle.zuWenigeWerte);
    EXPECT_EQ(Anzahl(alle, Zeichenelement::Art::Linienzug, 0xffff0000), 1);  // the red curve
    EXPECT_EQ(Anzahl(alle, Zeichenelement::Art::Kreis, 0xff008000), 1001);   // the normal curve
    const int n = DeskripStatCont(SG6_uebergabe(s.daten, s.variablen, AnalyseoptionenAus(s.optionen), -1, {}, spalte::WHZ),
                                  spalte::WHZ)
                      .anzahl;
    EXPECT_TRUE(HatText(alle, "(n = " + std::to_string(n) + ")"));

    const QImage bild = SurveygrafikBild(alle);
    EXPECT_EQ(bild.size(), QSize(449, 345));
    const std::string pfad = ::testing::TempDir() + "survey_whz_distribution.png";
    EXPECT_TRUE(bild.save(QString::fromStdString(pfad)));
    std::cout << "WHZ distribution: " << pfad << "\n";
}

// A survey larger than the old table of values: the curve is the density of all 35,000 children,
// so it follows N(-0.95, 1.58) over the whole axis, the upper tail included, and the legend's n
// is the n of the curve.
TEST_F(SurveyGrafik, LargeSurveyDrawsItsWholeDistribution) {
    const int n = 35000;
    const double mittel = -0.95, sd = 1.58;
    std::mt19937 zufall(47);
    std::uniform_real_distribution<double> gleich(0.0, 1.0);
    Survey s;
    s.daten = SurveyTabelle(25, n + 1);
    s.daten.StandardnamenSetzen();
    for (int r = 1; r <= n; r += 2) {
        // Box-Muller: two normal values from two uniform ones, the same on every library.
        const double u = 1 - gleich(zufall), v = gleich(zufall);
        const double rad = std::sqrt(-2 * std::log(u));
        const double z[2] = {rad * std::cos(2 * std::numbers::pi * v), rad * std::sin(2 * std::numbers::pi * v)};
        for (int i = 0; i < 2 && r + i <= n; ++i) {
            s.daten.Setze(spalte::CLUSTER, r + i, std::to_string(1 + (r + i) % 30));
            s.daten.Setze(spalte::WHZ, r + i, ZahlToStr(mittel + sd * z[i], 5, 2));
        }
    }
    const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Alle);
    EXPECT_TRUE(HatText(g, "(n = 35000)"));
    EXPECT_TRUE(SurveygrafikBild(g).save(QString::fromStdString(::testing::TempDir() + "survey_35000_children.png")));
    const auto kurve = std::find_if(g.elemente.begin(), g.elemente.end(), [](const Zeichenelement& e) {
        return e.art == Zeichenelement::Art::Linienzug && e.farbe == 0xffff0000;
    });
    ASSERT_NE(kurve, g.elemente.end());
    ASSERT_EQ(kurve->punkte.size(), 51u);  // -5 to 5 in steps of 0.2
    double hoechste = 0;
    for (size_t i = 0; i < kurve->punkte.size(); ++i) {
        const double z = -5 + 0.2 * static_cast<double>(i);
        const double gezeichnet = (310 - kurve->punkte[i].y) / 600.0;  // the axis runs to 45 %
        const double erwartet = Normaldichte((z - mittel) / sd) / sd;
        EXPECT_NEAR(gezeichnet, erwartet, 0.015) << "z = " << z;
        hoechste = std::max(hoechste, gezeichnet);
    }
    // The peak of N(-0.95, 1.58) is 25.2 %; the lower 30,000 values alone peak near 30 %.
    EXPECT_NEAR(hoechste, 0.2525, 0.01);
}

TEST_F(SurveyGrafik, GirlsRedAndBoysBlue) {
    // 15 girls and 16 boys with distinct WHZ values, one child without sex.
    std::vector<test::Kind> kinder;
    for (int i = 0; i < 15; ++i) kinder.push_back(test::K("1", "f", spalte::WHZ, std::to_string(-2 + 0.25 * i)));
    for (int i = 0; i < 16; ++i) kinder.push_back(test::K("2", "m", spalte::WHZ, std::to_string(-1.5 + 0.2 * i)));
    kinder.push_back(test::K("2", "", spalte::WHZ, "0.5"));
    Survey s;
    s.daten = test::Tabelle(kinder);
    const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Geschlecht);
    EXPECT_FALSE(g.zuWenigeWerte);
    EXPECT_EQ(Anzahl(g, Zeichenelement::Art::Linienzug, 0xffff0000), 1);
    EXPECT_EQ(Anzahl(g, Zeichenelement::Art::Linienzug, 0xff0000ff), 1);
    EXPECT_TRUE(HatText(g, "girls (15)"));
    EXPECT_TRUE(HatText(g, "boys (16)"));
    // The counts stand in the legend; the total is not written above the plot.
    EXPECT_FALSE(HatText(g, "(n = 32)"));
    // With twelve boys' values only the girls' curve is drawn.
    for (int i = 0; i < 4; ++i) s.daten.Setze(spalte::WHZ, 16 + i, "0.1");
    const Surveygrafik wenige = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Geschlecht);
    EXPECT_TRUE(wenige.zuWenigeWerte);
    EXPECT_EQ(Anzahl(wenige, Zeichenelement::Art::Linienzug, 0xffff0000), 1);
    EXPECT_EQ(Anzahl(wenige, Zeichenelement::Art::Linienzug, 0xff0000ff), 0);
}

TEST_F(SurveyGrafik, TenDistinctValuesGiveNoCurve) {
    Survey s;
    std::vector<test::Kind> kinder;
    for (int i = 0; i < 30; ++i) kinder.push_back(test::K("1", i % 2 ? "m" : "f", spalte::WHZ, std::to_string(i % 10 - 5)));
    s.daten = test::Tabelle(kinder);
    const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Alle);
    EXPECT_TRUE(g.zuWenigeWerte);
    EXPECT_EQ(Anzahl(g, Zeichenelement::Art::Linienzug, 0xffff0000), 0);
    EXPECT_TRUE(HatText(g, "(n = 30)"));
}

TEST_F(SurveyGrafik, TitlesStandClearOfEachOtherOnScreenAndPrinter) {
    // The chart title, centred, reaches the left edge when it is long; the y title, the legend,
    // the count and the tick labels must stay clear of it, and the y title of them, at the
    // screen's scale and at the printer's.
    const Survey s = Beispielsurvey();
    // A title as long as the language table may make it: most of the picture's width.
    Sprachtexte[875] = "Weight-for-height z-scores of the children by age group in months";
    for (const Grafikgruppierung gr :
         {Grafikgruppierung::Alle, Grafikgruppierung::Geschlecht, Grafikgruppierung::Cluster, Grafikgruppierung::Alter})
        for (const int spalte : {spalte::WAZ, spalte::HAZ, spalte::WHZ}) {
            const Surveygrafik g = BaueSurveygrafik(s, spalte, gr);
            std::vector<const Zeichenelement*> texte;
            const Zeichenelement *titel = nullptr, *yTitel = nullptr;
            for (const Zeichenelement& z : g.elemente) {
                if (z.art != Zeichenelement::Art::Text) continue;
                texte.push_back(&z);
                if (z.fett) titel = &z;
                if (z.punkte[0] == Pixel{4, YTitelY}) yTitel = &z;
            }
            ASSERT_TRUE(titel && yTitel);
            for (const int f : {1, 7}) {
                for (const Zeichenelement* z : texte) {
                    for (const Zeichenelement* oben : {titel, yTitel}) {
                        if (z == oben) continue;
                        EXPECT_FALSE(TextRechteck(*oben, f).intersects(TextRechteck(*z, f)))
                            << "\"" << oben->text << "\" and \"" << z->text << "\" at scale " << f;
                    }
                }
                // The y title ends above the y axis line.
                EXPECT_LT(TextRechteck(*yTitel, f).bottom(), 34 * f) << yTitel->text;
            }
        }
}

TEST_F(SurveyGrafik, OneRoutineClearsAndScales) {
    const Survey s = Beispielsurvey();
    const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, Grafikgruppierung::Cluster);
    // Drawn over a picture full of an old graph: nothing of it stays, also right of x 345.
    QImage alt(449, 345, QImage::Format_RGB32);
    alt.fill(Qt::black);
    {
        QPainter p(&alt);
        ZeichneSurveygrafik(p, g, 1);
    }
    EXPECT_EQ(alt.pixel(440, 100), qRgb(255, 255, 255));
    EXPECT_EQ(alt.pixel(400, 5), qRgb(255, 255, 255));
    EXPECT_EQ(alt.pixel(30, 200), qRgb(0, 0, 0));  // the y axis
    // The same elements seven times as large, as on the printer.
    QImage gross(449 * 7, 345 * 7, QImage::Format_RGB32);
    {
        QPainter p(&gross);
        ZeichneSurveygrafik(p, g, 7);
    }
    EXPECT_EQ(gross.pixel(30 * 7, 200 * 7), qRgb(0, 0, 0));
    EXPECT_EQ(gross.pixel(440 * 7, 100 * 7), qRgb(255, 255, 255));
    // Three clusters, three red bars.
    EXPECT_EQ(Anzahl(g, Zeichenelement::Art::Rechteck, 0xff000000), 3);
}

TEST_F(SurveyGrafik, BarCountsStandClearOfBarsAndWhiskers) {
    // Three children per age group, some with a small SD (the "n=" text went over the bar from the
    // whisker's end down), groups up and down, on screen and printer scale.
    const Survey beispiel = Beispielsurvey();
    Survey eng;
    std::vector<test::Kind> kinder;
    const struct {
        const char* monate;
        double whz;
    } werte[] = {{"3", 1.0}, {"3", 1.1}, {"3", 1.2}, {"10", -0.5}, {"10", -0.55}, {"10", -0.6},
                 {"20", 2.0}, {"20", 2.05}, {"20", 2.1}, {"40", -1.8}, {"40", -1.0}, {"40", -1.4}};
    for (const auto& w : werte) {
        test::Kind k = test::K("1", "f", spalte::WHZ, ZahlToStr(static_cast<float>(w.whz), 4, 3));
        k[spalte::MONTHS] = w.monate;
        kinder.push_back(k);
    }
    eng.daten = test::Tabelle(kinder);
    struct Fall {
        const Survey* s;
        Grafikgruppierung gruppierung;
        int spalte;
    };
    const Fall faelle[] = {{&beispiel, Grafikgruppierung::Alter, spalte::WHZ},
                           {&beispiel, Grafikgruppierung::Cluster, spalte::WHZ},
                           {&beispiel, Grafikgruppierung::Alter, spalte::HAZ},
                           {&eng, Grafikgruppierung::Alter, spalte::WHZ}};
    for (const Fall& fall : faelle) {
        const Surveygrafik g = BaueSurveygrafik(*fall.s, fall.spalte, fall.gruppierung);
        std::vector<const Zeichenelement*> texte, balken, striche;
        for (const Zeichenelement& z : g.elemente) {
            if (z.art == Zeichenelement::Art::Text && z.text.rfind("n=", 0) == 0) texte.push_back(&z);
            if (z.art == Zeichenelement::Art::Rechteck && z.fuellung == 0xffff0000) balken.push_back(&z);
            // Whiskers and their cross strokes: the lines inside the plot other than the axes.
            if (z.art == Zeichenelement::Art::Linie && z.punkte[0].x > 33 && z.punkte[1].x < 439) striche.push_back(&z);
        }
        ASSERT_FALSE(texte.empty());
        ASSERT_EQ(texte.size(), balken.size());
        for (const int f : {1, 7}) {
            for (const Zeichenelement* t : texte) {
                const QRect r = TextRechteck(*t, f);
                // Inside the plot, below the titles and above the x axis.
                EXPECT_GE(r.top(), 34 * f) << t->text;
                EXPECT_LE(r.bottom(), 310 * f) << t->text;
                for (const Zeichenelement* b : balken) {
                    const QRect flaeche(QPoint(b->punkte[0].x * f, b->punkte[0].y * f),
                                        QPoint(b->punkte[1].x * f, b->punkte[1].y * f));
                    EXPECT_FALSE(r.intersects(flaeche)) << t->text << " over a bar at scale " << f;
                }
                for (const Zeichenelement* l : striche) {
                    const QRect linie = QRect(QPoint(l->punkte[0].x * f, l->punkte[0].y * f),
                                              QPoint(l->punkte[1].x * f, l->punkte[1].y * f))
                                            .normalized()
                                            .adjusted(0, 0, f, f);
                    EXPECT_FALSE(r.intersects(linie)) << t->text << " over a whisker at scale " << f;
                }
            }
        }
    }
}

TEST_F(SurveyGrafik, TheDensityAxisSpansTheHighestCurve) {
    // Forty WHZ values inside -1..1, excluded outside that range: the density is about 50 per
    // cent, above the 45 of the usual axis; the curve stays inside the frame and the axis reaches it.
    std::vector<test::Kind> kinder;
    for (int i = 0; i < 40; ++i)
        kinder.push_back(test::K("1", i % 2 ? "m" : "f", spalte::WHZ, ZahlToStr(-0.95f + 0.05f * i, 4, 3)));
    Survey s;
    s.daten = test::Tabelle(kinder);
    s.optionen = StandardOptionen();
    s.optionen.ausschluss = 'p';
    s.optionen.zMin = "-1.0";
    s.optionen.zMax = "1.0";
    for (const Grafikgruppierung gr : {Grafikgruppierung::Alle, Grafikgruppierung::Geschlecht}) {
        const Surveygrafik g = BaueSurveygrafik(s, spalte::WHZ, gr);
        int hoechster = 310;
        int kurven = 0;
        for (const Zeichenelement& z : g.elemente)
            if (z.art == Zeichenelement::Art::Linienzug) {
                ++kurven;
                for (const Pixel& p : z.punkte) hoechster = std::min(hoechster, p.y);
            }
        ASSERT_GT(kurven, 0);
        EXPECT_GE(hoechster, 40) << "the curve leaves the frame";
        EXPECT_LT(hoechster, 80) << "the axis is far higher than the curve";
        // The top tick of the y axis (labels right-aligned at x 25) is 50 or more.
        int oben = 0;
        for (const Zeichenelement& z : g.elemente)
            if (z.art == Zeichenelement::Art::Text && z.punkte[0].x == 25 && z.mitteSenkrecht)
                oben = std::max(oben, std::stoi(z.text));
        EXPECT_GE(oben, 50);
    }
    // The usual survey keeps its axis from 0 to 45.
    EXPECT_EQ(DichteAchseBis({Kerndichte(Werte(40, -2, 0.1))}, true), 45);
    Dichtekurve spitz;
    spitz.punkte = {{0, 0.612}};
    EXPECT_EQ(DichteAchseBis({spitz}, true), 65);
}

}  // namespace
}  // namespace kestrum
