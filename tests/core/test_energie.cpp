#include "core/Energie.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace kestrum;

namespace {

class Energie : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Personendaten.Groesse = 170;
        Personendaten.Gewicht = 65;
        Personendaten.Alter = 37;
        Personendaten.Geschlecht.assign(1, 'm');  // not = "m": GCC 12 warns falsely (-Wrestrict)
        Personendaten.PalProzent = 100;
    }
};

// Expected values worked out by hand (double precision) from
// G = W^0.75 k (1 + 0.004 (30 - A) + (H / W^(1/3) - h) c), L = sum(min/60 rate) W + (PAL/100 - 1) G.
struct Fall {
    const char* name;
    const char* geschlecht;
    int groesse, alter, pal;
    float gewicht;
    int minuten1, rate1, minuten2, rate2, minuten9, rate9;
    double grund, leistung;
};

const Fall faelle[] = {
    {"man, no activity", "m", 170, 37, 100, 65, 0, 0, 0, 0, 0, 0, 6552.2837, 0},
    {"w takes the female constants", "w", 170, 37, 100, 65, 0, 0, 0, 0, 0, 0, 6146.2489, 0},
    {"capital M is not male", "M", 170, 37, 100, 65, 0, 0, 0, 0, 0, 0, 6146.2489, 0},
    {"blank sex is female", "", 170, 37, 100, 65, 0, 0, 0, 0, 0, 0, 6146.2489, 0},
    {"f is female", "f", 170, 37, 100, 65, 0, 0, 0, 0, 0, 0, 6146.2489, 0},
    {"PAL 145 adds 45 % of the basal rate", "m", 170, 37, 145, 65, 0, 0, 0, 0, 0, 0, 6552.2837,
     0.45 * 6552.2837},
    {"default rows: 7 h of row 1, 17 h of row 2", "m", 170, 37, 100, 65, 420, 2, 1020, 6, 0, 0,
     6552.2837, 65.0 * (7 * 2 + 17 * 6)},
    {"row 9 counts too", "m", 170, 37, 100, 65, 420, 2, 990, 6, 30, 25, 6552.2837,
     65.0 * (7 * 2 + 16.5 * 6 + 0.5 * 25)},
    {"fractional weight", "w", 160, 45, 100, 72.5f, 0, 0, 0, 0, 0, 0, 5970.5809, 0},
    {"activity and PAL together at a fractional weight", "w", 160, 45, 120, 72.5f, 60, 10, 0, 0, 0, 0,
     5970.5809, 72.5 * 10 + 0.2 * 5970.5809},
};

}  // namespace

TEST_F(Energie, RequirementTable) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Personendaten.Geschlecht = f.geschlecht;
        Personendaten.Groesse = f.groesse;
        Personendaten.Alter = f.alter;
        Personendaten.PalProzent = f.pal;
        for (auto& a : Personendaten.Aktivitaeten) a = {};
        Personendaten.Aktivitaeten[1] = {"Sleeping [ 2]", f.rate1, f.minuten1};
        Personendaten.Aktivitaeten[2] = {"Sitting [ 6]", f.rate2, f.minuten2};
        Personendaten.Aktivitaeten[9] = {"Cycling [25]", f.rate9, f.minuten9};
        Energiebedarf(f.gewicht);
        EXPECT_NEAR(Grundumsatzwert, f.grund, 0.002);
        EXPECT_NEAR(Leistungsumsatzwert, f.leistung, 0.002);
        EXPECT_NEAR(Energiebedarfswert, f.grund + f.leistung, 0.003);
        EXPECT_EQ(Energiebedarfswert, Grundumsatzwert + Leistungsumsatzwert);
    }
}

TEST_F(Energie, PureFormMatchesGlobalsAndLeavesThemAlone) {
    Energieergebnis e = BerechneEnergiebedarf(Personendaten, 65);
    EXPECT_NEAR(e.Energiebedarfswert, 6552.28, 0.01);
    EXPECT_EQ(Energiebedarfswert, 0.0f);
}

TEST_F(Energie, WeightAtOrBelowZeroIsAnArithmeticError) {
    EXPECT_THROW(Energiebedarf(0), ArithmetikFehler);
    EXPECT_THROW(Energiebedarf(-3), ArithmetikFehler);
    EXPECT_THROW(Energiebedarf(NAN), ArithmetikFehler);
    EXPECT_THROW(Energiebedarf(INFINITY), ArithmetikFehler);
}

TEST_F(Energie, LossWithIntakeAboveRequirementStopsAfterOneDay) {
    ZielgewichtAbnahme = 60;
    GewichtAbnahme(8000);
    EXPECT_EQ(Hilfszahl2, 2);
    EXPECT_NEAR(Hilfswert1, 65 + (8000 - 6552.2837) / 29310, 1e-4);
    EXPECT_GT(Hilfswert1, 65);
}

TEST_F(Energie, GainToTargetEqualToStartStopsAfterOneDay) {
    ZielgewichtZunahme = 65;
    GewichtZunahme(6552 + 2000);
    EXPECT_EQ(Hilfszahl2, 2);
    EXPECT_GT(Hilfswert1, 65);
    // The requirement left behind is that of the start weight, the last day computed.
    EXPECT_NEAR(Energiebedarfswert, 6552.28, 0.01);
}

TEST_F(Energie, GainWithIntakeBelowRequirementEndsAfterOneDay) {
    ZielgewichtZunahme = 80;
    GewichtZunahme(5000);
    EXPECT_EQ(Hilfszahl2, 2);
    EXPECT_LT(Hilfswert1, 65);
}

TEST_F(Energie, LossTowardsTargetBelowBalanceStopsOnSmallDeficit) {
    ZielgewichtAbnahme = 20;
    GewichtAbnahme(5000);
    EXPECT_GT(Hilfswert1, 20);
    EXPECT_GT(Hilfszahl2, 100);
    // Stopped just above the weight at which requirement and intake meet.
    Energiebedarf(Hilfswert1);
    EXPECT_GT(Energiebedarfswert, 5000);
    EXPECT_LT(Energiebedarfswert, 5002);
}

TEST_F(Energie, ForecastsCannotRunForever) {
    // Zero intake drives the weight towards 0: the forecast ends, by the small deficit or
    // by the arithmetic error of a weight at or below 0, and never hangs.
    ZielgewichtAbnahme = -1;
    try {
        GewichtAbnahme(0);
        EXPECT_GT(Hilfswert1, -1);
    } catch (const ArithmetikFehler&) {
    }
    // An intake so large that the weight stops changing in the last digits meets the cap.
    ZielgewichtZunahme = 1e30f;
    GewichtZunahme(1000000000000LL);
    EXPECT_EQ(Hilfszahl2, MaxPrognoseTage + 1);
    EXPECT_THROW(GewichtZunahme(-1), BereichsFehler);
    Personendaten.Gewicht = 0;
    EXPECT_THROW(GewichtAbnahme(1000), ArithmetikFehler);
}
