#include "core/Nchs.h"
#include "core/Zustand.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

const NchsPolynom* Suche(NchsIndex i, char g, NchsKurve k, double von) {
    for (int n = 0; n < NchsTabellenlaenge; ++n) {
        const NchsPolynom& p = NchsTabelle[n];
        if (p.index == i && p.geschlecht == g && p.kurve == k && p.von == von) return &p;
    }
    return nullptr;
}

float Kurve(NchsIndex i, char g, NchsKurve k, long double t) {
    float w = -1;
    EXPECT_TRUE(NchsKurvenwert(i, g, k, t, w)) << static_cast<int>(i) << g << static_cast<int>(k) << " at " << static_cast<double>(t);
    return w;
}

anthro_typ Kind(char g, int gramm, int laenge, double tage, char oedem = 'n') {
    anthro_typ a;
    a.geschlecht = g;
    a.gewicht = gramm;
    a.laenge = laenge;
    a.alterTage = tage;
    a.oedem = oedem;
    return a;
}

anthro_typ Nchs(anthro_typ a, referenzkurven_typ& k) {
    BerechneAnthroIndizes(a, 'N', k);
    return a;
}

constexpr NchsKurve P3 = NchsKurve::P3, P50 = NchsKurve::P50, P97 = NchsKurve::P97;

}  // namespace

TEST(NchsTabelle, FixedRowsAsTheReferenceGivesThem) {
    struct Zeile {
        NchsIndex i;
        char g;
        NchsKurve k;
        double von, bis, a, b, c, d;
    };
    const Zeile zeilen[] = {
        {NchsIndex::WA, 'm', P3, 0, 6, 2.4974, 0.462056, 0.0481125, -0.0045889},
        {NchsIndex::WA, 'm', P50, 0, 6, 3.26804, 1.08795, -0.0677657, 0.0022657},
        {NchsIndex::WA, 'm', P97, 0, 6, 4.20915, 1.4591, -0.124212, 0.005467},
        {NchsIndex::HA, 'w', P3, 0, 9, 45.7829, 3.67323, -0.237212, 0.0077933},
        {NchsIndex::HA, 'w', P50, 0, 9, 49.8644, 3.93746, -0.262999, 0.0088478},
        {NchsIndex::HA, 'w', P97, 0, 9, 53.9292, 4.21102, -0.290055, 0.0099537},
        {NchsIndex::HA, 'w', P50, 23.99, 54, 84.4872, 0.877385, -0.0085419, 0.0000727},
        {NchsIndex::HA, 'w', P97, 23.99, 54, 90.5784, 0.973526, -0.0108372, 0.00011},
        {NchsIndex::WhLiegend, 'm', P3, 49, 72, 2.50836, 0.0681768, 0.0126871, -0.0002594},
        {NchsIndex::WhLiegend, 'm', P50, 49, 72, 3.14986, 0.148592, 0.0094768, -0.0002056},
        {NchsIndex::WhLiegend, 'm', P97, 49, 72, 4.09354, 0.188963, 0.0087391, -0.0001934},
        {NchsIndex::WhStehend, 'w', P3, 108, 137, 14.7037, 0.258573, 0.0032529, 0.0000169},
        {NchsIndex::WhStehend, 'w', P50, 108, 137, 17.6216, 0.301222, 0.0026197, 0.0001213},
        {NchsIndex::WhStehend, 'w', P97, 108, 137, 21.1715, 0.365772, 0.003727, 0.0003322},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(z.i) << z.g << static_cast<int>(z.k) << " from " << z.von);
        const NchsPolynom* p = Suche(z.i, z.g, z.k, z.von);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bis, z.bis);
        EXPECT_EQ(p->a, z.a);
        EXPECT_EQ(p->b, z.b);
        EXPECT_EQ(p->c, z.c);
        EXPECT_EQ(p->d, z.d);
    }
    // The girls' later height rows count x from 24 months.
    EXPECT_EQ(Suche(NchsIndex::HA, 'w', P50, 23.99)->xStart, 24);
    EXPECT_EQ(NchsTabellenlaenge, 117);
}

TEST(NchsTabelle, SegmentsCoverTheirDomains) {
    // Every curve is defined without a gap from 0 to 6574 days and over the length ranges,
    // and nowhere beyond.
    for (char g : {'m', 'w'})
        for (NchsKurve k : {P3, P50, P97}) {
            float w;
            for (int tag = 0; tag <= 6574; ++tag) {
                const long double monate = tag / NchsTageProMonat;
                ASSERT_TRUE(NchsKurvenwert(NchsIndex::WA, g, k, monate, w)) << tag;
                ASSERT_TRUE(NchsKurvenwert(NchsIndex::HA, g, k, monate, w)) << tag;
            }
            const int liegendBis = g == 'm' ? 1030 : 1010, stehendBis = g == 'm' ? 1450 : 1370;
            for (int mm = 490; mm <= liegendBis; ++mm) ASSERT_TRUE(NchsKurvenwert(NchsIndex::WhLiegend, g, k, mm / 10.0L, w)) << mm;
            for (int mm = 550; mm <= stehendBis; ++mm) ASSERT_TRUE(NchsKurvenwert(NchsIndex::WhStehend, g, k, mm / 10.0L, w)) << mm;
            EXPECT_FALSE(NchsKurvenwert(NchsIndex::WhLiegend, g, k, 48.9L, w));
            EXPECT_FALSE(NchsKurvenwert(NchsIndex::WhLiegend, g, k, liegendBis / 10.0L + 0.01L, w));
            EXPECT_FALSE(NchsKurvenwert(NchsIndex::WhStehend, g, k, 54.99L, w));
            EXPECT_FALSE(NchsKurvenwert(NchsIndex::WhStehend, g, k, stehendBis / 10.0L + 0.01L, w));
            EXPECT_FALSE(NchsKurvenwert(NchsIndex::WA, g, k, -0.01L, w));
        }
}

TEST(NchsTabelle, CurvesAreOrderedAndMedianGrowthIsMonotone) {
    for (char g : {'m', 'w'}) {
        float vorHA = 0;
        for (int tag = 0; tag <= 6574; ++tag) {
            const long double m = tag / NchsTageProMonat;
            SCOPED_TRACE(testing::Message() << g << " day " << tag);
            for (NchsIndex i : {NchsIndex::WA, NchsIndex::HA}) {
                const float p3 = Kurve(i, g, P3, m), p50 = Kurve(i, g, P50, m), p97 = Kurve(i, g, P97, m);
                ASSERT_LT(p3, p50);
                ASSERT_LT(p50, p97);
            }
            // Height rises with age, apart from the step from length to height at 24 months.
            const float ha = Kurve(NchsIndex::HA, g, P50, m);
            if (!(m >= 23.99L && m < 24.04L)) {
                ASSERT_GE(ha, vorHA);
            }
            vorHA = ha;
        }
        for (NchsIndex i : {NchsIndex::WhLiegend, NchsIndex::WhStehend}) {
            const int von = i == NchsIndex::WhLiegend ? 490 : 550;
            const int bis = i == NchsIndex::WhLiegend ? (g == 'm' ? 1030 : 1010) : (g == 'm' ? 1450 : 1370);
            float vor = 0;
            for (int mm = von; mm <= bis; ++mm) {
                SCOPED_TRACE(testing::Message() << g << " " << static_cast<int>(i) << " at " << mm / 10.0);
                const float p3 = Kurve(i, g, P3, mm / 10.0L), p50 = Kurve(i, g, P50, mm / 10.0L), p97 = Kurve(i, g, P97, mm / 10.0L);
                ASSERT_LT(p3, p50);
                ASSERT_LT(p50, p97);
                ASSERT_GT(p50, vor);
                vor = p50;
            }
        }
    }
}

TEST(NchsTabelle, NeighbouringSegmentsMeet) {
    for (int n = 1; n < NchsTabellenlaenge; ++n) {
        const NchsPolynom& vor = NchsTabelle[n - 1];
        const NchsPolynom& p = NchsTabelle[n];
        if (vor.index != p.index || vor.geschlecht != p.geschlecht || vor.kurve != p.kurve) continue;
        // At 24 months the reference changes from lying length to standing height.
        const bool alter = p.index == NchsIndex::WA || p.index == NchsIndex::HA;
        if (alter && (p.von == 24 || p.von == 23.99)) continue;
        SCOPED_TRACE(testing::Message() << static_cast<int>(p.index) << p.geschlecht << static_cast<int>(p.kurve) << " at " << p.von);
        const double x = p.von - vor.xStart;
        const double ende = vor.a + vor.b * x + vor.c * x * x + vor.d * x * x * x;
        EXPECT_NEAR(ende, p.a + (p.von - p.xStart) * p.b, 0.03);
    }
}

namespace {

// The 1977 source with P3/P97 from the SD split, as in tools/fitnchs.
struct Punkt {
    double t, p3, p50, p97;
};
std::vector<Punkt> Quelle1977(const std::string& datei, int sex) {
    std::ifstream ein(std::string(KESTRUM_SOURCE_DIR) + "/data/nchs-1977/" + datei);
    EXPECT_TRUE(ein) << datei;
    std::vector<Punkt> v;
    std::string z;
    std::getline(ein, z);
    while (std::getline(ein, z)) {
        std::istringstream f(z);
        double s, t, p5, p10, p25, p50, p75, p90, p95;
        if (!(f >> s >> t >> p5 >> p10 >> p25 >> p50 >> p75 >> p90 >> p95) || static_cast<int>(s) != sex) continue;
        const double unten = ((p50 - p5) / 1.645 + (p50 - p10) / 1.2816 + (p50 - p25) / 0.6745) / 3;
        const double oben = ((p95 - p50) / 1.645 + (p90 - p50) / 1.2816 + (p75 - p50) / 0.6745) / 3;
        v.push_back({t, p50 - 1.8807936 * unten, p50, p50 + 1.8807936 * oben});
    }
    return v;
}

}  // namespace

TEST(NchsTabelle, FittedCurvesFollowTheSourcePercentiles) {
    struct Fall {
        const char* datei;
        NchsIndex index;
        double toleranz;
    };
    // Tolerances: the source has one decimal and its P3/P97 are derived; weight-for-age has a
    // wider one where the 1977 tables hand over to CDC 2000 (from 84/96 months on).
    const Fall faelle[] = {{"nchs1977_wfa.tsv", NchsIndex::WA, 0.12},
                           {"nchs1977_lfa.tsv", NchsIndex::HA, 0.3},
                           {"nchs1977_hfa.tsv", NchsIndex::HA, 0.3},
                           {"nchs1977_wfl.tsv", NchsIndex::WhLiegend, 0.1},
                           {"nchs1977_wfh.tsv", NchsIndex::WhStehend, 0.12}};
    for (const Fall& f : faelle)
        for (int sex = 1; sex <= 2; ++sex) {
            const char g = sex == 1 ? 'm' : 'w';
            for (const Punkt& q : Quelle1977(f.datei, sex)) {
                SCOPED_TRACE(testing::Message() << f.datei << " " << g << " at " << q.t);
                const bool alter = f.index == NchsIndex::WA || f.index == NchsIndex::HA;
                const double tol = alter && f.index == NchsIndex::WA && q.t >= (g == 'm' ? 96 : 84) ? 0.2 : f.toleranz;
                // The girls' later height rows take over at 23.99 months; compare from the source's own side.
                const long double t = q.t;
                EXPECT_NEAR(Kurve(f.index, g, P50, t), q.p50, tol);
                EXPECT_NEAR(Kurve(f.index, g, P3, t), q.p3, tol);
                EXPECT_NEAR(Kurve(f.index, g, P97, t), q.p97, tol);
            }
        }
}

TEST(NchsTabelle, NoCurveFallsWhereTheSourceRises) {
    // P3, P50 and P97 rise with age and length everywhere the source does, that is everywhere
    // but the step from lying length to standing height at 24 months. The -3 and +3 SD lines the
    // growth chart draws from them may waver by the rounding of the source (whose own 3 SD lines
    // move by up to 0.13 kg between months), but never dip as a segment's end once did: by
    // 0.64 kg in the last month and a half before 24 months.
    auto pruefe = [](NchsIndex i, char g, const std::vector<long double>& stellen, bool alter) {
        std::array<float, 5> hoch{};
        bool erste = true;
        for (long double t : stellen) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(i) << g << " at " << static_cast<double>(t));
            const float p3 = Kurve(i, g, P3, t), p50 = Kurve(i, g, P50, t), p97 = Kurve(i, g, P97, t);
            const std::array<float, 5> v{p3, p50, p97, p50 - 3 * (p50 - p3) / 1.88f, p50 + 3 * (p97 - p50) / 1.88f};
            if (erste || (alter && t >= 23.99L && t < 24.04L)) {
                hoch = v;
                erste = false;
                continue;
            }
            for (size_t l = 0; l < 3; ++l) {
                ASSERT_GE(v[l], hoch[l]) << "curve " << l;
                hoch[l] = v[l];
            }
            for (size_t l = 3; l < 5; ++l) {
                ASSERT_GT(v[l], hoch[l] - 0.05f) << (l == 3 ? "-3 SD" : "+3 SD");
                hoch[l] = std::max(hoch[l], v[l]);
            }
        }
    };
    for (char g : {'m', 'w'}) {
        std::vector<long double> tage, liegend, stehend;
        for (int tag = 0; tag <= 6574; ++tag) tage.push_back(tag / NchsTageProMonat);
        for (int mm = 490; mm <= (g == 'm' ? 1030 : 1010); ++mm) liegend.push_back(mm / 10.0L);
        for (int mm = 550; mm <= (g == 'm' ? 1450 : 1370); ++mm) stehend.push_back(mm / 10.0L);
        pruefe(NchsIndex::WA, g, tage, true);
        pruefe(NchsIndex::HA, g, tage, true);
        pruefe(NchsIndex::WhLiegend, g, liegend, false);
        pruefe(NchsIndex::WhStehend, g, stehend, false);
    }
}

TEST(NchsTabelle, InfantCurvesRunOnToTheStepAt24Months) {
    // The infant tables end at 23 months; each infant curve ends on its last three months (21, 22,
    // 23) carried on at their slope: mean + (v23 - v21) / 2 x (end - 22). Worked from the 1977
    // files (P3 and P97 by the SD split), e.g. boys' weight P50: (12.0 + 12.2 + 12.4) / 3 + 0.2 x 2.
    struct Ende {
        NchsIndex i;
        char g;
        NchsKurve k;
        long double bis;
        double wert;
    };
    const Ende enden[] = {
        {NchsIndex::WA, 'm', P3, 24, 10.0590},  {NchsIndex::WA, 'm', P50, 24, 12.6000},
        {NchsIndex::WA, 'm', P97, 24, 15.0040}, {NchsIndex::WA, 'w', P3, 24, 9.6253},
        {NchsIndex::WA, 'w', P50, 24, 11.8333}, {NchsIndex::WA, 'w', P97, 24, 14.3993},
        {NchsIndex::HA, 'm', P3, 24, 81.4517},  {NchsIndex::HA, 'm', P50, 24, 87.6667},
        {NchsIndex::HA, 'm', P97, 24, 94.0890}, {NchsIndex::HA, 'w', P3, 24, 80.2773},
        {NchsIndex::HA, 'w', P50, 23.99L, 86.4910}, {NchsIndex::HA, 'w', P97, 23.99L, 92.6512},
    };
    for (const Ende& e : enden) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(e.i) << e.g << static_cast<int>(e.k));
        EXPECT_NEAR(Kurve(e.i, e.g, e.k, e.bis - 0.0001L), e.wert, 0.002);
        // Still growing in the last month.
        EXPECT_GT(Kurve(e.i, e.g, e.k, e.bis - 0.0001L), Kurve(e.i, e.g, e.k, e.bis - 0.5L));
        EXPECT_GT(Kurve(e.i, e.g, e.k, e.bis - 0.5L), Kurve(e.i, e.g, e.k, 23));
    }
}

TEST(NchsTabelle, ChildrenOnTheSourceCurvesAtTheEndsOfEachSegment) {
    // A child on the source's median, on its -3 z and on its +3 z line gets that z-score from the
    // engine, at the start and the end of every segment (both sides of a join, where the next
    // segment continues the same source). Source values worked from the files: the 1977 tables
    // with P3 / P97 = P50 -/+ 1.8807936 x the mean of the SDs implied by P5, P10, P25 (P95, P90,
    // P75); beyond 119 months the CDC 2000 values (integer months: the mean of the two
    // half-month rows) plus (1977 - CDC at 119 months) x (1 - s), s the smoothstep of
    // (months - 119) / 60. The error may be 0.05 at the median and 0.10 on the 3 z lines beyond
    // what the 1977 tables' rounding to 0.1 explains: 0.05 (median) and 0.237 (3 z lines) in kg
    // or cm, over the SD on the child's side; the CDC values are exact.
    struct Punkt {
        NchsIndex i;
        char g;
        double t;
        bool ende, vorne;  // the end of the previous segment too; and the segment starting here
        double p3, p50, p97;
        bool genau;
    };
    constexpr NchsIndex WA = NchsIndex::WA, HA = NchsIndex::HA, WL = NchsIndex::WhLiegend, WS = NchsIndex::WhStehend;
    const Punkt punkte[] = {
        {WA, 'm', 0, false, true, 2.461, 3.300, 4.177, false},
        {WA, 'm', 6, true, true, 6.046, 7.800, 9.696, false},
        {WA, 'm', 18, true, true, 9.260, 11.500, 13.740, false},
        {WA, 'm', 23, false, true, 9.932, 12.400, 14.820, false},
        {WA, 'm', 24, false, true, 10.279, 12.300, 15.559, false},
        {WA, 'm', 96, true, true, 19.448, 25.300, 34.051, false},
        {WA, 'm', 156, true, true, 32.384, 45.417, 68.699, true},
        {WA, 'm', 204, true, true, 49.161, 64.570, 93.601, true},
        {WA, 'm', 215.5, false, true, 51.530, 67.106, 97.018, true},
        {WA, 'w', 0, false, true, 2.323, 3.200, 3.952, false},
        {WA, 'w', 6, true, true, 5.571, 7.200, 8.916, false},
        {WA, 'w', 18, true, true, 8.599, 10.800, 13.001, false},
        {WA, 'w', 23, false, true, 9.460, 11.700, 14.120, false},
        {WA, 'w', 24, false, true, 9.599, 11.800, 14.394, false},
        {WA, 'w', 84, true, true, 16.700, 21.800, 29.767, false},
        {WA, 'w', 144, true, true, 29.083, 41.429, 63.773, true},
        {WA, 'w', 192, true, true, 41.748, 53.883, 84.273, true},
        {WA, 'w', 215.5, false, true, 44.188, 56.141, 87.342, true},
        {HA, 'm', 0, false, true, 46.146, 50.500, 54.723, false},
        {HA, 'm', 9, true, true, 67.325, 72.300, 77.313, false},
        {HA, 'm', 23, false, true, 80.643, 86.800, 93.137, false},
        {HA, 'm', 24, false, true, 79.568, 85.600, 91.539, false},
        {HA, 'm', 138, true, true, 132.524, 145.292, 158.210, true},
        {HA, 'm', 168, true, true, 148.204, 163.740, 178.319, true},
        {HA, 'm', 204, true, true, 161.200, 175.290, 188.587, true},
        {HA, 'm', 215.5, false, true, 162.430, 176.135, 189.404, true},
        {HA, 'w', 0, false, true, 45.764, 49.900, 53.856, false},
        {HA, 'w', 9, true, true, 65.338, 70.400, 75.642, false},
        {HA, 'w', 23, false, true, 79.481, 85.600, 91.719, false},
        {HA, 'w', 24, false, true, 78.430, 84.500, 90.570, false},
        {HA, 'w', 54, true, true, 97.133, 105.100, 112.974, false},  // P50 and P97 join here
        {HA, 'w', 60, true, true, 100.041, 108.400, 116.672, false},  // P3 joins here
        {HA, 'w', 132, true, true, 130.100, 144.197, 157.907, true},
        {HA, 'w', 156, true, true, 143.848, 157.236, 170.066, true},
        {HA, 'w', 192, true, true, 150.402, 162.549, 174.752, true},
        {HA, 'w', 215.5, false, true, 150.920, 163.117, 175.274, true},
        {WL, 'm', 49, false, true, 2.528, 3.100, 4.157, false},
        {WL, 'm', 72, true, true, 7.651, 9.100, 10.729, false},
        {WL, 'm', 90, true, true, 11.104, 13.000, 14.934, false},
        {WL, 'm', 100, false, true, 13.386, 15.500, 17.521, false},  // the last row; the curve goes on to 103
        {WL, 'w', 49, false, true, 2.548, 3.300, 3.910, false},
        {WL, 'w', 72, true, true, 7.271, 8.900, 10.349, false},
        {WL, 'w', 90, true, true, 10.753, 12.600, 14.354, false},
        {WL, 'w', 100, false, true, 13.179, 15.200, 17.221, false},
        {WS, 'm', 65, false, true, 5.653, 7.500, 9.788, false},  // the first row; below it no table
        {WS, 'm', 80, true, true, 9.066, 11.000, 13.725, false},
        {WS, 'm', 115, true, true, 17.134, 20.300, 24.218, false},
        {WS, 'm', 137, false, true, 25.620, 30.900, 39.564, false},
        {WS, 'w', 65, false, true, 5.646, 7.400, 9.688, false},
        {WS, 'w', 85, true, true, 9.866, 11.800, 14.487, false},
        {WS, 'w', 108, true, true, 14.739, 17.600, 21.164, false},
        {WS, 'w', 137, false, true, 25.343, 31.500, 43.025, false},
    };
    const double c = (1 / 1.645 + 1 / 1.2816 + 1 / 0.6745) / 3;
    for (const Punkt& q : punkte)
        for (bool davor : {false, true}) {
            if (davor ? !q.ende : !q.vorne) continue;
            const long double t = davor ? q.t - 0.0001L : q.t;
            SCOPED_TRACE(testing::Message() << static_cast<int>(q.i) << q.g << " at " << static_cast<double>(t));
            const float f3 = Kurve(q.i, q.g, P3, t), f50 = Kurve(q.i, q.g, P50, t), f97 = Kurve(q.i, q.g, P97, t);
            const double sdUnten = (q.p50 - q.p3) / 1.8807936, sdOben = (q.p97 - q.p50) / 1.8807936;
            for (double z0 : {-3.0, 0.0, 3.0}) {
                const double x = z0 < 0 ? q.p50 + z0 * sdUnten : q.p50 + z0 * sdOben;
                float z;
                ASSERT_TRUE(NchsZ(x, f3, f50, f97, z));
                const double rundung = q.genau ? 0 : 0.05 * (std::fabs(1 - c * std::fabs(z0)) + c * std::fabs(z0)) /
                                                         (x < f50 ? sdUnten : sdOben);
                EXPECT_NEAR(z, z0, (z0 == 0 ? 0.05 : 0.10) + rundung) << "child on the source's z " << z0;
            }
        }
}

TEST(NchsTabelle, OlderChildrenFollowCdc2000) {
    // From about 15 years on the curves are those of CDC 2000.
    std::ifstream ein(std::string(KESTRUM_SOURCE_DIR) + "/data/cdc-2000/wtage.csv");
    ASSERT_TRUE(ein);
    std::string z;
    std::getline(ein, z);
    int n = 0;
    while (std::getline(ein, z)) {
        for (char& c : z)
            if (c == ',') c = ' ';
        std::istringstream f(z);
        double sex, monate, l, m, s, p3, p5, p10, p25, p50, p75, p90, p95, p97;
        f >> sex >> monate >> l >> m >> s >> p3 >> p5 >> p10 >> p25 >> p50 >> p75 >> p90 >> p95 >> p97;
        if (monate < 180 || monate > 215.9) continue;
        const char g = sex == 1 ? 'm' : 'w';
        SCOPED_TRACE(testing::Message() << g << " " << monate);
        EXPECT_NEAR(Kurve(NchsIndex::WA, g, P50, monate), p50, 0.1);
        EXPECT_NEAR(Kurve(NchsIndex::WA, g, P97, monate), p97, 0.1);
        ++n;
    }
    EXPECT_GT(n, 50);
}

TEST(NchsTabelle, ToolReproducesTheTable) {
    const std::string tool = std::string(KESTRUM_BIN_DIR) + "/../tools/fitnchs/fitnchs";
    if (!std::ifstream(tool)) GTEST_SKIP() << "fitnchs not built";
    const std::string befehl = tool + " " + KESTRUM_SOURCE_DIR + "/data 2>/dev/null";
    FILE* p = popen(befehl.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string aus;
    char puffer[4096];
    for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) aus.append(puffer, n);
    ASSERT_EQ(pclose(p), 0);
    std::ifstream ein(std::string(KESTRUM_SOURCE_DIR) + "/core/NchsKoeffizienten.inc", std::ios::binary);
    std::stringstream datei;
    datei << ein.rdbuf();
    EXPECT_EQ(aus, datei.str());
}

// ---- The NCHS computation of AnthroIndizes -------------------------------------------

TEST(NchsIndizes, BoyAtBirth) {
    referenzkurven_typ k;
    anthro_typ a = Nchs(Kind('m', 3268, 50000, 0), k);
    EXPECT_EQ(k.P3WA, 2.4974f);
    EXPECT_EQ(k.P50WA, 3.26804f);
    EXPECT_EQ(k.P97WA, 4.20915f);
    EXPECT_NEAR(a.zWA, (3.268 - 3.26804) * 1.8807936 / (3.26804 - 2.4974), 1e-6);
    EXPECT_NEAR(a.perzentilWA, 50, 0.01);
    EXPECT_EQ(a.medianWA, 100);

    // On the curves themselves the z-score is the 97th percentile's deviate.
    float z;
    ASSERT_TRUE(NchsZ(3.26804L, k.P3WA, k.P50WA, k.P97WA, z));
    EXPECT_NEAR(z, 0, 1e-6);
    ASSERT_TRUE(NchsZ(2.4974L, k.P3WA, k.P50WA, k.P97WA, z));
    EXPECT_NEAR(z, -1.8807936, 1e-5);
    ASSERT_TRUE(NchsZ(4.20915L, k.P3WA, k.P50WA, k.P97WA, z));
    EXPECT_NEAR(z, 1.8807936, 1e-5);

    // Whole grams: 2497 g lies just below P3.
    a = Nchs(Kind('m', 2497, 50000, 0), k);
    EXPECT_NEAR(a.zWA, (2.497 - 3.26804) * 1.8807936 / (3.26804 - 2.4974), 1e-5);
    EXPECT_NEAR(a.perzentilWA, 3.0, 0.05);
    EXPECT_EQ(a.medianWA, 76);
    EXPECT_EQ(a.bmi, 0.0f);
    EXPECT_EQ(a.zBMI, 99.0f);
    EXPECT_EQ(a.lage, ' ');
}

TEST(NchsIndizes, Limits) {
    struct Fall {
        const char* was;
        char g;
        double tage;
        int laenge;
        bool wa, ha, wh;
    };
    const Fall faelle[] = {
        {"last day", 'm', 6574, 170000, true, true, false},
        {"6574.5 days rounds to 6574", 'w', 6574.5, 160000, true, true, false},
        {"6575 days", 'm', 6575, 170000, false, false, false},
        {"boy 730 days lying at 103.0 cm", 'm', 730, 103000, true, true, true},
        {"boy 730 days lying at 103.1 cm", 'm', 730, 103100, true, true, false},
        {"boy 731 days standing at 103.1 cm", 'm', 731, 103100, true, true, true},
        {"girl 730 days lying at 101.0 cm", 'w', 730, 101000, true, true, true},
        {"girl 730 days lying at 101.1 cm", 'w', 730, 101100, true, true, false},
        {"lying from 49 cm", 'm', 10, 49000, true, true, true},
        {"below 49 cm", 'm', 10, 48900, true, true, false},
        {"standing below 55 cm", 'w', 800, 54900, true, true, false},
        {"girl 3652 days at 120 cm", 'w', 3652, 120000, true, true, true},
        {"girl 3653 days at 120 cm", 'w', 3653, 120000, true, true, false},
        {"boy 4200 days", 'm', 4200, 140000, true, true, true},
        {"boy 4201 days", 'm', 4201, 140000, true, true, false},
        {"boy standing at 145 cm", 'm', 4000, 145000, true, true, true},
        {"boy standing above 145 cm", 'm', 4000, 145100, true, true, false},
        {"girl standing at 137 cm", 'w', 3000, 137000, true, true, true},
        {"girl standing above 137 cm", 'w', 3000, 137100, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        referenzkurven_typ k;
        const anthro_typ a = Nchs(Kind(f.g, 20000, f.laenge, f.tage), k);
        EXPECT_EQ(a.zWA != 99.0f, f.wa);
        EXPECT_EQ(a.zHA != 99.0f, f.ha);
        EXPECT_EQ(a.zWH != 99.0f, f.wh);
        EXPECT_EQ(k.P97WH != 0.0f, f.wh);
        EXPECT_EQ(a.medianWH != 0.0, f.wh);
    }
}

TEST(NchsIndizes, PositionWithoutAge) {
    referenzkurven_typ k;
    anthro_typ a = Nchs(Kind('m', 10000, 80000, -1), k);
    EXPECT_EQ(a.zWA, 99.0f);
    EXPECT_EQ(a.zHA, 99.0f);
    EXPECT_EQ(k.P50WH, Kurve(NchsIndex::WhLiegend, 'm', P50, 80));
    EXPECT_NE(a.zWH, 99.0f);
    a = Nchs(Kind('w', 10000, 86000, -1), k);
    EXPECT_EQ(k.P50WH, Kurve(NchsIndex::WhStehend, 'w', P50, 86));
    EXPECT_NE(a.zWH, 99.0f);
    a = Nchs(Kind('w', 10000, 84999, std::nan("")), k);
    EXPECT_EQ(k.P50WH, Kurve(NchsIndex::WhLiegend, 'w', P50, 84.999L));
}

TEST(NchsIndizes, OedemaLeavesOnlyHeight) {
    referenzkurven_typ k;
    const anthro_typ a = Nchs(Kind('w', 9000, 75000, 400, 'y'), k);
    EXPECT_EQ(a.zWA, 99.0f);
    EXPECT_EQ(a.zWH, 99.0f);
    EXPECT_NE(a.zHA, 99.0f);
    for (float p : {k.P3WA, k.P50WA, k.P97WA, k.P3WH, k.P50WH, k.P97WH}) EXPECT_EQ(p, 0.0f);
    EXPECT_NE(k.P50HA, 0.0f);
}

TEST(NchsIndizes, CurveValuesWithoutMeasurements) {
    // The growth chart asks for the curves alone.
    referenzkurven_typ k;
    const anthro_typ a = Nchs(Kind('m', 0, 0, 365), k);
    for (float z : {a.zWA, a.zHA, a.zWH}) EXPECT_EQ(z, 99.0f);
    EXPECT_NE(k.P50WA, 0.0f);
    EXPECT_NE(k.P50HA, 0.0f);
    EXPECT_EQ(k.P97WH, 0.0f);  // the length is not known
}

TEST(NchsIndizes, SegmentStartsAndTheGirlsHeightQuirk) {
    // 6.0 months uses the 6-18 month rows at x = 0; built from days, 6 months land a hair
    // below, where the 0-6 rows end on the same value.
    const NchsPolynom* p = Suche(NchsIndex::WA, 'm', P50, 6);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Kurve(NchsIndex::WA, 'm', P50, 6.0L), static_cast<float>(p->a));
    referenzkurven_typ k;
    Nchs(Kind('m', 8000, 67000, 6 * 30.4375000001), k);
    EXPECT_NEAR(k.P50WA, p->a, 1e-4);

    // Girls, 23.995 months: P50 and P97 from the 24-month rows (x = -0.005), P3 still from 9-24.
    const NchsPolynom* p50 = Suche(NchsIndex::HA, 'w', P50, 23.99);
    const double x = static_cast<float>(23.995L - 24);
    EXPECT_NEAR(Kurve(NchsIndex::HA, 'w', P50, 23.995L), p50->a + p50->b * x + p50->c * x * x + p50->d * x * x * x, 1e-4);
    const NchsPolynom* p3 = Suche(NchsIndex::HA, 'w', P3, 9);
    const double x3 = static_cast<float>(23.995L - 9);
    EXPECT_NEAR(Kurve(NchsIndex::HA, 'w', P3, 23.995L), p3->a + p3->b * x3 + p3->c * x3 * x3 + p3->d * x3 * x3 * x3, 1e-4);
    EXPECT_LT(Kurve(NchsIndex::HA, 'w', P50, 23.995L), 85);  // the child curve, not the infant one
}

TEST(NchsIndizes, GivenRowsWorkedByHand) {
    // Girl, 9 months (273.94 days), 70 cm: from the 0-9 rows at x = 9 (hand-worked).
    referenzkurven_typ k;
    const double tage = 9 * 30.4375000001;
    const anthro_typ a = Nchs(Kind('w', 8000, 70000, tage), k);
    const double x = static_cast<float>(tage / 30.4375000001L);
    const double p50 = 49.8644 + 3.93746 * x - 0.262999 * x * x + 0.0088478 * x * x * x;
    const double p3 = 45.7829 + 3.67323 * x - 0.237212 * x * x + 0.0077933 * x * x * x;
    EXPECT_NEAR(p50, 70.4486, 1e-3);
    EXPECT_NEAR(k.P50HA, p50, 1e-3);
    EXPECT_NEAR(a.zHA, (70 - p50) * 1.8807936 / (p50 - p3), 1e-3);
    EXPECT_EQ(a.medianHA, 99);

    // Boy, 72 cm lying: from the 49-72 rows at x = 23 (their end), 9.08 kg median.
    float w;
    NchsKurvenwert(NchsIndex::WhLiegend, 'm', P50, 71.999L, w);
    EXPECT_NEAR(w, 3.14986 + 0.148592 * 22.999 + 0.0094768 * 22.999 * 22.999 - 0.0002056 * 22.999 * 22.999 * 22.999, 1e-3);
    EXPECT_NEAR(w, 9.08, 0.01);
}

TEST(NchsIndizes, GuardedDivisions) {
    float z = 5;
    EXPECT_FALSE(NchsZ(3.0L, 1, 2, 2, z));  // above the median with P97 = P50
    EXPECT_FALSE(NchsZ(1.0L, 2, 2, 3, z));  // below it with P3 = P50
    EXPECT_FALSE(NchsZ(2.0L, 2, 2, 3, z));  // on it, which counts as below
    EXPECT_EQ(z, 5.0f);
    EXPECT_TRUE(NchsZ(2.0L, 1, 2, 2, z));
    EXPECT_EQ(z, 0.0f);
}
