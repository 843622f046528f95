/*
 * Checks the growth-index calculation against WHO LMS rows, the NCHS reference, the normal-curve
 * helpers, and the loading of the binary WHO table. The WhoSynthetisch fixture fills the global
 * WhoTabelle with one hand-checkable row per block. Kind writes a child into the global
 * AnthroDaten, and AnthroIndizes then fills its z-scores, percentiles, percent-of-median values
 * and global curve values such as P50WA from those rows. The WhoDatei tests load the delivered
 * table and compare it with the source text files, with published SD lines, and with measurements
 * rebuilt from the LMS formula. Both fixtures empty the table on teardown.
 */
#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Zustand.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

// Percentile of the engine, written out here from Abramowitz and Stegun 26.2.16.
double NP(double z) {
    // Folds z to its absolute value and takes the upper-tail area q from the polynomial in t. At z
    // = 0, t is 1 and q comes to 0.5, so the result is 50.
    const double a = std::fabs(z), t = 1 / (1 + 0.33267 * a);
    const double q = std::exp(-a * a / 2) / std::sqrt(6.283185308) * (0.4361836 * t - 0.1201676 * t * t + 0.937298 * t * t * t);
    // For z above 0 this is the lower area 100 (1 - q). Otherwise 100 - 100 (1 - q) reduces to 100
    // q, the area below a negative z.
    return z > 0 ? 100 * (1 - q) : 100 - 100 * (1 - q);
}

// WHO's LMS curve value at z, and its restricted-tail continuation beyond +-3.
double LmsWert(double l, double m, double s, double z) {
    // L = 0 is the limit of the power form, m e^(s z), which the RowWithLZeroUsesTheLogarithm test
    // relies on.
    if (l == 0) return m * std::exp(s * z);
    // Inverts the LMS transform: with L 0.5, M 10, S 0.1 and z 3 this gives 10 x 1.15^2 = 13.225.
    return m * std::pow(1 + l * s * z, 1 / l);
}
double WhoMessWert(double l, double m, double s, double z) {
    // Above +3 the curve continues in a straight line whose slope per unit z is the distance from
    // z 2 to z 3. For the synthetic weight row that is 13.225 + (z - 3) x 1.125.
    if (z > 3) return LmsWert(l, m, s, 3) + (z - 3) * (LmsWert(l, m, s, 3) - LmsWert(l, m, s, 2));
    // Below -3 the slope is the distance from -3 to -2, which is 8.1 - 7.225 = 0.875 for that row,
    // so 7 kg lies at -3 - 0.225 / 0.875.
    if (z < -3) return LmsWert(l, m, s, -3) - (-3 - z) * (LmsWert(l, m, s, -2) - LmsWert(l, m, s, -3));
    return LmsWert(l, m, s, z);
}

// Writes the same row into anzahl consecutive table entries, starting at von.
void Block(int von, int anzahl, who_typ w) {
    for (int r = von; r < von + anzahl; ++r) WhoTabelle[r] = w;
}

// A small synthetic table: every block holds the same simple row, so that expected values can be
// worked out by hand, and a few rows carry marks that show which row was used.
class WhoSynthetisch : public ::testing::Test {
protected:
    // Each block is filled for twice its per-sex count, so the girls' rows that follow the boys'
    // rows carry the same values. Weight rows (L 0.5, M 10, S 0.1) and height rows (L 1, M 80, S
    // 0.05) then give closed forms such as z = (x / 80 - 1) / 0.05.
    void SetUp() override {
        ResetGlobalState();
        WhoTabelle.fuellen({});
        Block(who::WaJungen, 2 * 1857, {0.5, 10, 0.1});
        Block(who::HaJungen, 2 * 1857, {1, 80, 0.05});
        Block(who::WflJungen, 2 * 651, {0.5, 10, 0.1});
        Block(who::WfhJungen, 2 * 551, {0.5, 10, 0.1});
        Block(who::BmiJungen, 2 * 1857, {-0.5, 16, 0.08});
        AnthroDaten = anthro_typ{};
    }
    // Empties the table again so tests outside this fixture do not compute against the synthetic
    // rows.
    void TearDown() override { WhoTabelle.fuellen({}); }

    // Starts from a blank record so no index or flag from the previous case survives. Weight is in
    // grams and length in 1/1000 cm (75000 is 75 cm). The returned reference is the global
    // AnthroDaten itself.
    static anthro_typ& Kind(char g, int gramm, int laenge, double tage, char oedem = 'n') {
        AnthroDaten = anthro_typ{};
        AnthroDaten.geschlecht = g;
        AnthroDaten.gewicht = gramm;
        AnthroDaten.laenge = laenge;
        AnthroDaten.alterTage = tage;
        AnthroDaten.oedem = oedem;
        return AnthroDaten;
    }
    // 99 marks a z-score that was not computed; 0 marks a percentile or percent of median that was
    // not.
    static void AlleNichtBerechnet(const anthro_typ& a) {
        for (float z : {a.zWA, a.zHA, a.zWH, a.zBMI}) EXPECT_EQ(z, 99.0f);
        for (double p : {a.perzentilWA, a.perzentilHA, a.perzentilWH, a.perzentilBMI, a.medianWA, a.medianHA,
                         a.medianWH, a.medianBMI})
            EXPECT_EQ(p, 0.0);
    }
};

}  // namespace

TEST_F(WhoSynthetisch, LmsStepsWorkedByHand) {
    // L 0.5, M 10, S 0.1 and 11 kg: z = (1.1^0.5 - 1) / 0.05.
    AnthroIndizes('W');
    // 11 kg at 100 days gives z = (sqrt(1.1) - 1) / (0.5 x 0.1) = 0.976177 and a percent of median
    // of 110. The 3rd and 97th curve values put z = -1.88 and +1.88 into M (1 + L S z)^(1/L).
    Kind('m', 11000, 0, 100);
    AnthroIndizes('W');
    const anthro_typ& a = AnthroDaten;
    EXPECT_NEAR(a.zWA, 0.976177, 1e-5);
    EXPECT_NEAR(a.perzentilWA, NP(0.976177), 1e-4);
    EXPECT_EQ(a.medianWA, 110);
    EXPECT_NEAR(P3WA, 10 * std::pow(1 - 0.05 * 1.88, 2), 1e-5);
    EXPECT_FLOAT_EQ(P50WA, 10);
    EXPECT_NEAR(P97WA, 10 * std::pow(1 + 0.05 * 1.88, 2), 1e-5);
    // At 100 days the child is measured lying.
    EXPECT_EQ(a.lage, 'l');
}

TEST_F(WhoSynthetisch, PerCentOfMedianRoundsHalvesToEven) {
    // Percent of median rounds halves to even: 102.5 gives 102 and 107.5 gives 108, while 102.6
    // gives 103 and 99.49 gives 99.
    for (auto [gramm, median] : {std::pair{10250, 102.0}, {10750, 108.0}, {10260, 103.0}, {9949, 99.0}}) {
        SCOPED_TRACE(gramm);
        Kind('m', gramm, 0, 200);
        AnthroIndizes('W');
        EXPECT_EQ(AnthroDaten.medianWA, median);
    }
}

TEST_F(WhoSynthetisch, RestrictedTails) {
    struct Fall {
        int gramm;
        double z, perzentilVonZ;
    };
    // v(-3) = 7.225, v(-2) = 8.1, v(2) = 12.1, v(3) = 13.225 kg.
    const Fall faelle[] = {
        {7000, -3 - 0.225 / 0.875, -3.2667995},  // below -3: stretched by the -2..-3 distance
        {14000, 3 + 0.775 / 1.125, 3.6643191},   // above +3
        {7225, -3, -3},                          // exactly -3 is kept
        {13225, 3, 3},
    };
    // Each case's percentile comes from the plain LMS z. For 7 kg that is (sqrt(0.7) - 1) / 0.05 =
    // -3.2668, whereas zWA takes the stretched tail, -3 - 0.225 / 0.875 = -3.2571.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gramm);
        Kind('w', f.gramm, 0, 400);
        AnthroIndizes('W');
        EXPECT_NEAR(AnthroDaten.zWA, f.z, 2e-5);
        // The percentile is that of the LMS z before the tail correction.
        EXPECT_NEAR(AnthroDaten.perzentilWA, NP(f.perzentilVonZ), 1e-4);
    }
}

TEST_F(WhoSynthetisch, RowWithLZeroUsesTheLogarithm) {
    // At 30 days the boys' weight row 30 is used, so this single L = 0 row decides the result: z =
    // ln(5 / 4) / 0.12 = 1.8595 and percent of median 125.
    WhoTabelle[who::WaJungen + 30] = {0, 4, 0.12};
    Kind('m', 5000, 0, 30);
    AnthroIndizes('W');
    EXPECT_NEAR(AnthroDaten.zWA, std::log(5.0 / 4) / 0.12, 1e-5);
    EXPECT_NEAR(P97WA, 4 * std::exp(0.12 * 1.88), 1e-5);
    EXPECT_EQ(AnthroDaten.medianWA, 125);
}

TEST_F(WhoSynthetisch, AgeLimitsAndSexF) {
    // The last rows of the girls' blocks carry their own median.
    WhoTabelle[3714] = {1, 20, 0.1};
    WhoTabelle[7428] = {1, 100, 0.05};
    WhoTabelle[13546] = {1, 15, 0.1};
    // Ages up to 1856.5 days select row 1856, the last of each girls' block. Weight z is (21 / 20
    // - 1) / 0.1 = 0.5, height z is (105 / 100 - 1) / 0.05 = 1, and BMI is 21 / 1.05^2 = 19.05
    // against M 15. Sex 'f' comes back as 'w'.
    for (double tage : {1856.0, 1856.4, 1856.5}) {
        SCOPED_TRACE(tage);
        Kind('f', 21000, 105000, tage);
        AnthroIndizes('W');
        EXPECT_EQ(AnthroDaten.geschlecht, 'w');
        EXPECT_NEAR(AnthroDaten.zWA, 0.5, 1e-6);
        EXPECT_NEAR(AnthroDaten.zHA, 1.0, 1e-6);
        const double bmi = 21 / (1.05 * 1.05);
        EXPECT_NEAR(AnthroDaten.bmi, bmi, 1e-4);
        EXPECT_NEAR(AnthroDaten.zBMI, (bmi / 15 - 1) / 0.1, 1e-4);
        EXPECT_EQ(AnthroDaten.lage, 'h');
    }
    // From 1856.6 days up to infinity no index is computed, and neither the BMI nor the curve
    // values are filled.
    for (double tage : {1856.6, 1857.0, 1e300, double(INFINITY)}) {
        SCOPED_TRACE(tage);
        Kind('w', 21000, 105000, tage);
        AnthroIndizes('W');
        AlleNichtBerechnet(AnthroDaten);
        EXPECT_EQ(AnthroDaten.bmi, 0.0f);
        EXPECT_EQ(P50HA, 0.0f);
    }
}

TEST_F(WhoSynthetisch, AgeNotGiven) {
    // A negative or NaN age leaves the age-based indices uncomputed, but weight-for-length is
    // still computed. The child counts as lying, and BMI is 9 / 0.8^2 = 14.06.
    for (double tage : {-1.0, double(NAN), -1e300}) {
        SCOPED_TRACE(tage);
        Kind('m', 9000, 80000, tage);
        AnthroIndizes('W');
        EXPECT_EQ(AnthroDaten.zWA, 99.0f);
        EXPECT_EQ(AnthroDaten.zHA, 99.0f);
        EXPECT_EQ(AnthroDaten.zBMI, 99.0f);
        EXPECT_NE(AnthroDaten.zWH, 99.0f);
        EXPECT_EQ(AnthroDaten.lage, 'l');
        EXPECT_NEAR(AnthroDaten.bmi, 9 / 0.64, 1e-4);
    }
    // Without an age, length alone decides the position: below 87 cm lying, from 87 cm standing.
    Kind('m', 9000, 86999, -1);
    AnthroIndizes('W');
    EXPECT_EQ(AnthroDaten.lage, 'l');
    Kind('m', 9000, 87000, -1);
    AnthroIndizes('W');
    EXPECT_EQ(AnthroDaten.lage, 'h');
    EXPECT_NE(AnthroDaten.zWH, 99.0f);
}

TEST_F(WhoSynthetisch, PositionAndLengthRanges) {
    struct Fall {
        double tage;
        int laenge;
        char lage;
        bool wh;
    };
    // Age rounds with halves going down, so up to 730.5 days the child is lying and
    // weight-for-length covers 45 to 110 cm. From 730.6 days the child is standing and the range
    // is 65 to 120 cm. Outside these ranges the index and its median curve value stay unset.
    const Fall faelle[] = {
        {730, 80000, 'l', true},   {730.5, 80000, 'l', true},  // 730.5 rounds to 730
        {730.6, 80000, 'h', true}, {731, 80000, 'h', true},
        {100, 44900, 'l', false},  {100, 45000, 'l', true},  {100, 110000, 'l', true}, {100, 110100, 'l', false},
        {731, 64900, 'h', false},  {731, 65000, 'h', true},  {731, 120000, 'h', true}, {731, 120100, 'h', false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.tage << " days, " << f.laenge);
        Kind('w', 9000, f.laenge, f.tage);
        AnthroIndizes('W');
        EXPECT_EQ(AnthroDaten.lage, f.lage);
        EXPECT_EQ(AnthroDaten.zWH != 99.0f, f.wh);
        EXPECT_EQ(P50WH != 0.0f, f.wh);
    }
}

TEST_F(WhoSynthetisch, LengthInterpolation) {
    // Length rows step by 0.1 cm from 45 cm, so row 303 is 75.3 cm and row 304 is 75.4 cm.
    const int r = who::WflJungen + 303;
    WhoTabelle[r] = {1, 9, 0.1};
    WhoTabelle[r + 1] = {1, 10, 0.2};
    struct Fall {
        int laenge;
        double m, s;
    };
    // L, M and S are interpolated linearly. 75.35 cm lies halfway, giving M 9.5 and S 0.15, and
    // with L 1 the z is (9 / M - 1) / S.
    const Fall faelle[] = {{75300, 9, 0.1}, {75350, 9.5, 0.15}, {75395, 9.95, 0.195}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.laenge);
        Kind('m', 9000, f.laenge, 300);
        AnthroIndizes('W');
        EXPECT_NEAR(P50WH, f.m, 1e-5);
        EXPECT_NEAR(AnthroDaten.zWH, (9 / f.m - 1) / f.s, 1e-5);
    }
    // At the upper end of a block the partner row belongs to the next block, with weight 0.
    WhoTabelle[who::WflJungen + 650] = {1, 18, 0.1};
    // 110 cm gives row (110000 - 45000) / 100 = 650 with no remainder, so the result is that row's
    // M 18 and z 0.
    Kind('m', 18000, 110000, 300);
    AnthroIndizes('W');
    EXPECT_FLOAT_EQ(P50WH, 18);
    EXPECT_NEAR(AnthroDaten.zWH, 0, 1e-6);
}

TEST_F(WhoSynthetisch, OedemaKeepsOnlyHeight) {
    // Oedema 'y' keeps only height-for-age, z = (75 / 80 - 1) / 0.05 = -1.25. BMI is still
    // computed, while the weight curve values stay 0.
    Kind('m', 9000, 75000, 300, 'y');
    AnthroIndizes('W');
    EXPECT_EQ(AnthroDaten.zWA, 99.0f);
    EXPECT_EQ(AnthroDaten.zWH, 99.0f);
    EXPECT_EQ(AnthroDaten.zBMI, 99.0f);
    EXPECT_NEAR(AnthroDaten.zHA, (75.0 / 80 - 1) / 0.05, 1e-5);
    EXPECT_NEAR(AnthroDaten.bmi, 9 / (0.75 * 0.75), 1e-4);
    EXPECT_EQ(P50WA, 0.0f);
    EXPECT_EQ(P50WH, 0.0f);
}

TEST_F(WhoSynthetisch, SexOrReferenceThatComputesNothing) {
    // A blank, unknown or uppercase sex leaves every index, the BMI and the position unset. So
    // does a reference other than 'W' or 'N'.
    for (char g : {' ', 'x', 'M'})
        for (char ref : {'W', 'N', 'X', '\0'}) {
            SCOPED_TRACE(testing::Message() << "sex '" << g << "' reference '" << ref << "'");
            Kind(g, 9000, 75000, 300);
            AnthroIndizes(ref);
            AlleNichtBerechnet(AnthroDaten);
            EXPECT_EQ(AnthroDaten.bmi, 0.0f);
            EXPECT_EQ(AnthroDaten.lage, ' ');
            EXPECT_EQ(P50WA, 0.0f);
        }
    // A valid child with reference 'X' computes nothing either.
    Kind('m', 9000, 75000, 300);
    AnthroIndizes('X');
    AlleNichtBerechnet(AnthroDaten);
}

TEST_F(WhoSynthetisch, WhoThenNchsResetsEverything) {
    Kind('m', 9000, 75000, 300);
    AnthroIndizes('W');
    ASSERT_EQ(AnthroDaten.lage, 'l');
    ASSERT_NE(AnthroDaten.zBMI, 99.0f);
    // The NCHS pass leaves BMI, its z-score and the position unset even though the WHO pass had
    // filled them. It keeps the measurements.
    AnthroIndizes('N');
    EXPECT_EQ(AnthroDaten.lage, ' ');
    EXPECT_EQ(AnthroDaten.bmi, 0.0f);
    EXPECT_EQ(AnthroDaten.zBMI, 99.0f);
    EXPECT_EQ(AnthroDaten.perzentilBMI, 0.0);
    EXPECT_NE(AnthroDaten.zWA, 99.0f);  // NCHS computed its own
    EXPECT_EQ(AnthroDaten.gewicht, 9000);
    EXPECT_EQ(AnthroDaten.laenge, 75000);
}

TEST_F(WhoSynthetisch, SettingChoosesTheReference) {
    Kind('m', 11000, 0, 100);
    Einstellungen.wachstumsReferenz = 'W';
    // Without an argument the reference comes from Einstellungen.wachstumsReferenz.
    AnthroIndizes();
    EXPECT_NEAR(AnthroDaten.zWA, 0.976177, 1e-5);
    Einstellungen.wachstumsReferenz = 'N';
    // Above the median the NCHS z is the distance from P50, times 1.8807936 (the z of the 97th
    // percentile), divided by the P50 to P97 gap.
    AnthroIndizes();
    // From the boys' 0-6 month rows at 3.2854 months: P50 6.19128, P97 7.85602 kg.
    EXPECT_NEAR(AnthroDaten.zWA, (11 - 6.19128) * 1.8807936 / (7.85602 - 6.19128), 1e-3);
}

TEST_F(WhoSynthetisch, FailuresPerIndex) {
    // Without a table: not computed, the curve values stay 0 (not NaN), the BMI value is there.
    WhoTabelle.fuellen({});
    // Without rows every index fails, yet the BMI of 9 / 0.75^2 = 16 needs no table.
    Kind('m', 9000, 75000, 300);
    AnthroIndizes('W');
    AlleNichtBerechnet(AnthroDaten);
    EXPECT_NEAR(AnthroDaten.bmi, 16, 0.001);
    for (float p : {P3WA, P50WA, P97WA, P3HA, P50HA, P97HA, P3WH, P50WH, P97WH}) EXPECT_EQ(p, 0.0f);

    // One bad row fails its own index only.
    SetUp();
    // A negative M breaks weight-for-age, and a NaN L breaks BMI-for-age, at the row for 300 days.
    // Height-for-age and weight-for-length still succeed.
    WhoTabelle[who::WaJungen + 300] = {0.5, -10, 0.1};
    WhoTabelle[who::BmiJungen + 300] = {std::nan(""), 16, 0.1};
    Kind('m', 9000, 75000, 300);
    AnthroIndizes('W');
    EXPECT_EQ(AnthroDaten.zWA, 99.0f);
    EXPECT_EQ(AnthroDaten.medianWA, 0.0);
    EXPECT_EQ(AnthroDaten.zBMI, 99.0f);
    EXPECT_NEAR(AnthroDaten.bmi, 16, 0.001);  // recomputed after the failed BMI-for-age
    EXPECT_NE(AnthroDaten.zHA, 99.0f);
    EXPECT_NE(AnthroDaten.zWH, 99.0f);

    // A row whose curve has no value at -3 (1 + L S z <= 0): the +-3 values come before the
    // curve values, so nothing of the curve is stored.
    SetUp();
    // L 2 and S 0.2 give 1 + 2 x 0.2 x (-3) = -0.2 at z -3.
    WhoTabelle[who::WaJungen + 300] = {2, 10, 0.2};
    Kind('m', 9000, 75000, 300);
    AnthroIndizes('W');
    EXPECT_EQ(AnthroDaten.zWA, 99.0f);
    EXPECT_EQ(AnthroDaten.perzentilWA, 0.0);
    EXPECT_EQ(P50WA, 0.0f);
}

TEST(NormalPerzentil, AgainstTheExactNormal) {
    EXPECT_NEAR(NormalPerzentil(0), 50, 1e-5);
    EXPECT_NEAR(NormalPerzentil(-1.88f), 3.006, 0.001);
    EXPECT_NEAR(NormalPerzentil(1.88f), 96.994, 0.001);
    for (float z = -6; z <= 6; z += 0.05f) {
        SCOPED_TRACE(z);
        // 50 erfc(-z / sqrt 2) is the standard normal distribution in percent.
        const double exakt = 50 * std::erfc(-z / std::sqrt(2.0));
        // The approximation's own bound is 1e-5 on P; single precision adds a little.
        EXPECT_NEAR(NormalPerzentil(z), exakt, 1.2e-3);
        // Symmetry: the percentiles at z and -z add up to 100.
        EXPECT_NEAR(NormalPerzentil(z) + NormalPerzentil(-z), 100, 1e-4);
    }
}

TEST(NormalFlaeche, SumAndClosedForm) {
    struct Fall {
        float sigma, mu, g;
        double erwartet, toleranz;
    };
    // The cases read NormalFlaeche as the percent of a normal with mean mu and spread sigma lying
    // below g. Sigma 1, mu 0, g -2 gives about 2.278, the exact 2.275 within the sum's step error.
    // A zero, negative or NaN spread, a NaN mean, or an infinite limit gives 0.
    const Fall faelle[] = {
        // The stepped sum as it stands for ordinary spreads.
        {1, 0, -2, 2.2782, 0.001},
        {1, -1, -2, 15.887, 0.002},
        {0.8f, -0.5f, -2, 3.0449, 0.001},
        {1, 0, 3, 99.87, 0.2},
        // Narrow spreads: the exact normal area.
        {0.02f, -2.5f, -2, 100, 1e-4},
        {0.01f, -2.5f, -2, 100, 1e-4},
        {0.1f, -2, -2, 50, 1e-4},
        {0.19f, -1.8f, -2, 50 * std::erfc(0.2 / (0.19 * std::sqrt(2.0))), 1e-3},
        // Nothing to integrate.
        {0, 0, -2, 0, 0},
        {-1, 0, -2, 0, 0},
        {float(NAN), 0, -2, 0, 0},
        {1, float(NAN), -2, 0, 0},
        {1, 0, float(INFINITY), 0, 0},
        // A far limit ends at once with all of the area.
        {1, 0, 1e30f, 100, 1e-4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.sigma << " " << f.mu << " " << f.g);
        EXPECT_NEAR(NormalFlaeche(f.sigma, f.mu, f.g), f.erwartet, f.toleranz);
    }
}

// ---- The delivered table ---------------------------------------------------------------

namespace {

// Holds one source text file, the table row its block starts at, and its number of rows per sex.
// The boys' rows come first, then the girls'.
struct Quelle {
    const char* datei;
    int erste;
    int jeGeschlecht;
};
// The blocks lie back to back: 1 + 2 x 1857 = 3715, 3715 + 3714 = 7429, 7429 + 2 x 651 = 8731,
// 8731 + 2 x 551 = 9833, and the BMI block ends at 13546.
const Quelle quellen[] = {{"weianthro.txt", 1, 1857},    {"lenanthro.txt", 3715, 1857}, {"wflanthro.txt", 7429, 651},
                          {"wfhanthro.txt", 8731, 551},  {"bmianthro.txt", 9833, 1857}};

// Returns the path of the built binary table in the build folder.
std::string BinDatei() { return std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname; }

class WhoDatei : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { WhoTabelle.fuellen({}); }
};

}  // namespace

TEST_F(WhoDatei, BuiltTableHoldsTheSourceRowsInOrder) {
    ASSERT_EQ(LadeWhoTabelle(BinDatei()), WhoLadeergebnis::Geladen);
    int geprueft = 0;
    for (const Quelle& q : quellen) {
        // Each text file is read from the source folder, and its rows are compared with the loaded
        // table.
        std::ifstream ein(std::string(KESTRUM_SOURCE_DIR) + "/data/who-growth-2006/" + q.datei);
        ASSERT_TRUE(ein) << q.datei;
        std::string z;
        std::getline(ein, z);  // header
        int n = 0;
        while (std::getline(ein, z)) {
            // Strips a trailing carriage return so CRLF lines parse, then skips blank lines.
            if (!z.empty() && z.back() == '\r') z.pop_back();
            if (z.empty()) continue;
            std::istringstream f(z);
            int sex;
            double schluessel, l, m, s;
            f >> sex >> schluessel >> l >> m >> s;
            // The row index assumes each file lists all boys' rows, then all girls', in key order.
            // For example, the first girls' line of lenanthro (n 1857) goes to 3715 + 1857 + 0 =
            // 5572. The values must match exactly as parsed from text.
            const int zeile = q.erste + (sex - 1) * q.jeGeschlecht + (n % q.jeGeschlecht);
            ++n;
            SCOPED_TRACE(testing::Message() << q.datei << " row " << n);
            EXPECT_EQ(WhoTabelle[zeile].l, l);
            EXPECT_EQ(WhoTabelle[zeile].m, m);
            EXPECT_EQ(WhoTabelle[zeile].s, s);
            ++geprueft;
        }
        // Each file must hold exactly both sexes' rows, and the count over all files must equal
        // WhoZeilen.
        EXPECT_EQ(n, 2 * q.jeGeschlecht);
    }
    EXPECT_EQ(geprueft, WhoZeilen);
}

TEST_F(WhoDatei, MissingOrWrongSizeLeavesTheTableEmpty) {
    const std::string kurz = testing::TempDir() + "/who-kurz.dat";
    {
        std::ofstream o(kurz, std::ios::binary);
        // Writes a file one byte short of the expected size.
        o << std::string(WhoZeilen * WhoSatzgroesse - 1, '\x01');
    }
    // The good file is loaded first so the failed loads after it can be seen to empty the table,
    // checked at row 1 and at the last row, WhoZeilen.
    ASSERT_EQ(LadeWhoTabelle(BinDatei()), WhoLadeergebnis::Geladen);
    EXPECT_EQ(LadeWhoTabelle(kurz), WhoLadeergebnis::FalscheGroesse);
    EXPECT_EQ(WhoTabelle[1].m, 0.0);
    EXPECT_EQ(LadeWhoTabelle(testing::TempDir() + "/gibt-es-nicht.dat"), WhoLadeergebnis::Fehlt);
    EXPECT_EQ(WhoTabelle[WhoZeilen].m, 0.0);
    std::remove(kurz.c_str());
}

TEST_F(WhoDatei, PublishedStandardDeviationLines) {
    ASSERT_EQ(LadeWhoTabelle(BinDatei()), WhoLadeergebnis::Geladen);
    // WHO Child Growth Standards, published z-score tables (-3 .. +3 SD, to 0.1): a child
    // measured on a published line gets that line's z-score, within what the rounding to 0.1
    // allows there.
    enum Art { Gewicht, Laenge, GewichtFuerLaenge };
    struct Fall {
        const char* was;
        char g;
        double tage;
        Art art;
        int laenge;  // for weight-for-length/height
        double sd[7];
    };
    const Fall faelle[] = {
        {"weight-for-age boys, birth", 'm', 0, Gewicht, 0, {2.1, 2.5, 2.9, 3.3, 3.9, 4.4, 5.0}},
        {"weight-for-age girls, birth", 'w', 0, Gewicht, 0, {2.0, 2.4, 2.8, 3.2, 3.7, 4.2, 4.8}},
        {"weight-for-age boys, 60 months", 'm', 1826, Gewicht, 0, {12.4, 14.1, 16.0, 18.3, 21.0, 24.2, 27.9}},
        {"weight-for-age girls, 60 months", 'f', 1826, Gewicht, 0, {12.1, 13.7, 15.8, 18.2, 21.2, 24.9, 29.5}},
        {"length-for-age boys, birth", 'm', 0, Laenge, 0, {44.2, 46.1, 48.0, 49.9, 51.8, 53.7, 55.6}},
        {"length-for-age girls, birth", 'w', 0, Laenge, 0, {43.6, 45.4, 47.3, 49.1, 51.0, 52.9, 54.7}},
        {"height-for-age boys, 60 months", 'm', 1826, Laenge, 0, {96.1, 100.7, 105.3, 110.0, 114.6, 119.2, 123.9}},
        {"height-for-age girls, 60 months", 'w', 1826, Laenge, 0, {95.2, 99.9, 104.7, 109.4, 114.2, 118.9, 123.7}},
        {"weight-for-length boys, 75 cm", 'm', 400, GewichtFuerLaenge, 75000, {7.5, 8.1, 8.8, 9.5, 10.3, 11.3, 12.3}},
        {"weight-for-height girls, 100 cm", 'w', 1000, GewichtFuerLaenge, 100000, {11.8, 12.8, 13.9, 15.2, 16.7, 18.4, 20.3}},
    };
    for (const Fall& f : faelle)
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << f.was << ", " << i - 3 << " SD");
            // Takes the smaller gap to a neighbouring SD line; the outer lines have only one
            // neighbour, and the 1e9 keeps the missing one out. For boys' birth weight at 0 SD the
            // gaps are 0.4 and 0.6, giving 0.4 and a tolerance of 0.15 z.
            const double abstand = std::min(i > 0 ? f.sd[i] - f.sd[i - 1] : 1e9, i < 6 ? f.sd[i + 1] - f.sd[i] : 1e9);
            anthro_typ a;
            a.geschlecht = f.g;
            a.alterTage = f.tage;
            if (f.art == Laenge) {
                // Length is stored in 1/1000 cm and weight in grams, both rounded to whole units.
                a.laenge = static_cast<int>(std::lround(f.sd[i] * 1000));
            } else {
                a.gewicht = static_cast<int>(std::lround(f.sd[i] * 1000));
                a.laenge = f.laenge;
            }
            referenzkurven_typ k;
            // The results are read back from the local record a and the curve struct k, not from
            // the globals.
            BerechneAnthroIndizes(a, 'W', k);
            const float z = f.art == Gewicht ? a.zWA : f.art == Laenge ? a.zHA : a.zWH;
            // Half a rounding step (0.05) over the distance to the neighbouring line, with a margin.
            EXPECT_NEAR(z, i - 3, 0.06 / abstand);
        }
}

TEST_F(WhoDatei, MeasurementsOnTheCurvesGiveTheirZScores) {
    ASSERT_EQ(LadeWhoTabelle(BinDatei()), WhoLadeergebnis::Geladen);
    // Measurements built from the LMS formula (WHO's restricted tails beyond +-3) must come
    // back with their z-score, in every block, at ages and lengths across the range.
    struct Punkt {
        char g;
        double tage;
        int laenge;  // for weight-for-length/height
    };
    // The points cover birth, the lying/standing switch at 730 and 731 days, a half row of length
    // (100.05 cm), the next-to-last lying row (109.9 cm), and the last day and length of the
    // standing ranges.
    const Punkt punkte[] = {{'m', 0, 50000}, {'w', 365, 75000}, {'m', 730, 109900}, {'w', 731, 65000},
                            {'m', 1200, 100050}, {'w', 1856, 120000}};
    for (const Punkt& p : punkte)
        for (double z0 : {-4.0, -3.0, -2.0, -1.0, 0.0, 1.5, 3.0, 3.5}) {
            SCOPED_TRACE(testing::Message() << p.g << " " << p.tage << " days, z " << z0);
            // All ages are whole days, so the day is the row offset within the age blocks.
            const int tag = static_cast<int>(p.tage);
            const bool m = p.g == 'm';
            const who_typ ha = WhoTabelle[(m ? who::HaJungen : who::HaMaedchen) + tag];
            const who_typ wa = WhoTabelle[(m ? who::WaJungen : who::WaMaedchen) + tag];
            // Height-for-age: L = 1, so the measurement is exact in 1/1000 cm.
            anthro_typ a;
            a.geschlecht = p.g;
            a.alterTage = p.tage;
            // Each z0, tails at -4 and 3.5 included, is turned into a measurement with the
            // restricted-tail rule and rounded to 1/1000 cm and to grams.
            a.laenge = static_cast<int>(std::lround(WhoMessWert(ha.l, ha.m, ha.s, z0) * 1000));
            a.gewicht = static_cast<int>(std::lround(WhoMessWert(wa.l, wa.m, wa.s, z0) * 1000));
            referenzkurven_typ k;
            BerechneAnthroIndizes(a, 'W', k);
            // One gram or 1/1000 cm moves z by well under 0.01 here.
            EXPECT_NEAR(a.zHA, z0, 0.002);
            EXPECT_NEAR(a.zWA, z0, 0.01);
            EXPECT_NEAR(k.P50HA, ha.m, 1e-4);
            // Percent of median for height is 100 x length in cm divided by M, rounded to the
            // nearest integer.
            EXPECT_EQ(a.medianHA, std::nearbyint(100 * (a.laenge / 1000.0) / ha.m));

            // Weight-for-length/height at the child's own length.
            anthro_typ b;
            b.geschlecht = p.g;
            b.alterTage = p.tage;
            b.laenge = p.laenge;
            // Under 731 days the length rows from 45 cm apply; otherwise the height rows from 65
            // cm apply. In both, rows are 0.1 cm (100 units) apart.
            const bool liegend = p.tage < 731;
            const int start = liegend ? 45000 : 65000;
            const int basis = m ? (liegend ? who::WflJungen : who::WfhJungen) : (liegend ? who::WflMaedchen : who::WfhMaedchen);
            const int r = basis + (p.laenge - start) / 100;
            // At 100.05 cm standing this gives row 350 and f 0.5, so L, M and S are interpolated
            // halfway between rows 350 and 351.
            const double f = (p.laenge % 100) / 100.0;
            const who_typ u = WhoTabelle[r], o = WhoTabelle[r + 1];
            const double l = u.l + f * (o.l - u.l), mm = u.m + f * (o.m - u.m), s = u.s + f * (o.s - u.s);
            b.gewicht = static_cast<int>(std::lround(WhoMessWert(l, mm, s, z0) * 1000));
            BerechneAnthroIndizes(b, 'W', k);
            EXPECT_NEAR(b.zWH, z0, 0.01);
            EXPECT_NEAR(k.P50WH, mm, 1e-4);
        }
}
