// The energy window's computations without a screen: the 1440-minute day, the BMI band and
// bar, the refusal of the weight-loss chart, the weight-gain defaults, the activity choices and
// the energy report.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "diets/Energiebericht.h"
#include "diets/Energierechnung.h"
#include <gtest/gtest.h>
#include <numeric>

using namespace kestrum;

namespace {

class Energierechnung : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Einstellungen.energieFaktor = 4.184f;
        NaehrstoffTabelle[1].einheit = "kcal";
    }
};

// --- The 1440-minute day ---

struct Minutenfall {
    const char* name;
    Tagesminuten alt, neu;
    int pal, zeile;
    Tagesminuten erwartet;
    bool gekuerzt;
};

const Minutenfall minutenfaelle[] = {
    {"60 min of row 3 come from sitting", {420, 1020}, {420, 1020, 60}, 100, 3, {420, 960, 60}, false},
    {"with a work level they come from sleep", {1440, 0}, {1440, 0, 60}, 145, 3, {1380, 0, 60}, false},
    {"a work level takes them from sleep even while sitting is left", {420, 1020}, {420, 1020, 60}, 145, 3,
     {360, 1020, 60}, false},
    {"fewer minutes in a row go back to sitting", {420, 960, 60}, {420, 960, 0}, 100, 3, {420, 1020, 0}, false},
    {"more sitting is taken from sleep", {420, 1020}, {420, 1080}, 100, 2, {360, 1080}, false},
    {"less sitting goes to sleep", {420, 1020}, {420, 900}, 100, 2, {540, 900}, false},
    {"a work level with 1020 min of sitting: sitting 0, sleep the rest", {420, 1020, 60}, {420, 0, 60}, 145, 2,
     {1380, 0, 60}, false},
    {"sitting that holds no more than the excess leaves it to sleep", {1380, 0, 60}, {1380, 0, 60, 30}, 100, 4,
     {1350, 0, 60, 30}, false},
    {"sitting exactly the excess: sleep gives", {1410, 30}, {1410, 30, 30}, 100, 3, {1380, 30, 30}, false},
    {"too many minutes: sleep 0, the typed row cut by the shortfall", {1380, 0, 60}, {1380, 0, 1500}, 145, 3,
     {0, 0, 1440}, true},
    {"too many minutes without a work level: sitting gives before the typed row", {420, 1020}, {420, 1020, 1500},
     100, 3, {0, 0, 1440}, true},
    {"1400 typed into row 3 of the default day: the rest of sitting stays", {420, 1020}, {420, 1020, 1400}, 100, 3,
     {0, 40, 1400}, false},
    {"what sleep cannot give comes from sitting, also with a work level", {100, 300, 1040}, {100, 300, 1200}, 145,
     3, {0, 240, 1200}, false},
    {"too much sitting", {420, 1020}, {420, 2000}, 100, 2, {0, 1440}, true},
    {"a day over 1440 from a file, no row typed: cut from row 9 down", {100, 0, 600, 0, 0, 0, 0, 0, 1020},
     {100, 0, 600, 0, 0, 0, 0, 0, 1020}, 145, 0, {0, 0, 600, 0, 0, 0, 0, 0, 840}, true},
};

TEST_F(Energierechnung, DayKeepsItsMinutes) {
    for (const auto& f : minutenfaelle) {
        SCOPED_TRACE(f.name);
        const Minutenkorrektur k = KorrigiereTagesminuten(f.alt, f.neu, f.pal, f.zeile);
        EXPECT_EQ(k.minuten, f.erwartet);
        EXPECT_EQ(k.gekuerzt, f.gekuerzt);
        EXPECT_EQ(std::accumulate(k.minuten.begin(), k.minuten.end(), 0), 1440);
    }
}

// --- BMI ---

TEST_F(Energierechnung, BandReferenceAndBarByAge) {
    struct Fall {
        int alter;
        const char* band;
        const char* referenz;
        int balken;
    };
    // 35 years: 20.5 and 25.5 round away from zero; from 70 the band and reference are fixed.
    // (The decimal separator is the system's, "," here.)
    const Fall faelle[] = {{30, "BMI (20-25)", "(BMI = 22,5)", 50},
                           {35, "BMI (21-26)", "(BMI = 23,0)", 52},
                           {69, "BMI (24-29)", "(BMI = 26,4)", 66},
                           {70, "BMI (24-29)", "(BMI = 26,5)", 66},
                           {85, "BMI (24-29)", "(BMI = 26,5)", 66}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.alter);
        EXPECT_EQ(BmiBandText(f.alter), f.band);
        EXPECT_EQ(ReferenzBmiText(f.alter), f.referenz);
        EXPECT_EQ(BerechneBmiBalken(22.5f, f.alter).referenz, f.balken);
    }
    EXPECT_EQ(BerechneBmiBalken(24.9f, 30).marke, 60);  // 4 x 24.9 - 40 = 59.6
    EXPECT_EQ(BerechneBmiBalken(150.0f, 30).marke, 50);  // off the bar: the mark stays at the reference
}

TEST_F(Energierechnung, WeightLossChartNeedsMoreThanOneKiloAboveTheBand) {
    person_typ p;
    p.Groesse = 170;
    p.Alter = 30;
    p.Gewicht = 55;  // BMI 19.0; the band starts at 2.89 x 20 = 57.8 kg
    EXPECT_NEAR(UntereBandgewicht(p), 57.8f, 1e-4);
    EXPECT_FALSE(AbnahmeWunschgewicht(p));
    p.Gewicht = 58;  // 0.2 kg above
    EXPECT_FALSE(AbnahmeWunschgewicht(p));
    p.Gewicht = 60;  // lighter than the reference weight 65.025: down to the band
    ASSERT_TRUE(AbnahmeWunschgewicht(p));
    EXPECT_NEAR(*AbnahmeWunschgewicht(p), 57.8f, 1e-4);
    p.Gewicht = 80;
    EXPECT_NEAR(*AbnahmeWunschgewicht(p), 65.025f, 1e-4);
    p.Alter = 75;  // from 70 the band starts at BMI 24: 69.36 kg
    p.Gewicht = 70;
    EXPECT_FALSE(AbnahmeWunschgewicht(p));
}

// --- Weight-gain defaults ---

TEST_F(Energierechnung, GainDefaultsRoundToHundredsHalfToEven) {
    Diaetenergien v = Zunahmevorgaben(8368, 4.184f);  // 2000 kcal
    EXPECT_EQ(v.diaet1, 2500);
    EXPECT_EQ(v.diaet2, 3000);
    // In kJ: 8358 + 2092 = 10450 is halfway between 10400 and 10500 and goes to the even 104.
    v = Zunahmevorgaben(8358, 1.0f);
    EXPECT_EQ(v.diaet1, 10400);
    EXPECT_EQ(v.diaet2, 12500);  // 12542
    v = Zunahmevorgaben(8258, 1.0f);  // 10350: halfway, up to the even 104
    EXPECT_EQ(v.diaet1, 10400);
    // Held to the edits' range, 100 to 10000 kcal.
    v = Zunahmevorgaben(45000, 4.184f);
    EXPECT_EQ(v.diaet2, 10000);
    EXPECT_EQ(MaxDiaetenergie(1.0f), 41800);
}

// --- Activities ---

TEST_F(Energierechnung, ActivityChoicesAndRates) {
    Aktivitaetsliste1[1] = "[ 0] Sleeping";
    Aktivitaetsliste1[2] = "[ 1] Reading";
    Aktivitaetsliste1[3] = "[ 5] Cooking";
    Aktivitaetsliste2[1] = "[37] Running";
    Aktivitaetsliste2[150] = "[99] never offered: the lists end at two empty entries";
    const std::vector<std::string> e = Aktivitaetsauswahl("Activities:", "Sport:");
    const std::vector<std::string> erwartet = {"Activities:", "", "[ 1] Reading", "[ 5] Cooking", "", "Sport:",
                                               "[37] Running", ""};
    EXPECT_EQ(e, erwartet);

    // A full list runs to its end without reading past it: heading, empty, entries 2..150, the
    // empty entry after them, the second heading, its one activity and empty entry.
    for (int i = 1; i <= 150; ++i) Aktivitaetsliste1[i] = "[ 2] x";
    EXPECT_EQ(Aktivitaetsauswahl("", "").size(), 1u + 1u + 149u + 1u + 1u + 1u + 1u);

    EXPECT_EQ(RateAusEintrag("[ 5] Walking"), 5);
    EXPECT_EQ(RateAusEintrag("[37 ] Running"), 37);
    EXPECT_EQ(RateAusEintrag("Activities:"), std::nullopt);
    EXPECT_EQ(RateAusEintrag(""), std::nullopt);
    EXPECT_EQ(RateAusEintrag("[x] odd"), std::nullopt);
    EXPECT_EQ(AktivitaetsName("[ 8] Walking", true), "Walking");
    EXPECT_EQ(AktivitaetsName("[ 0] Sleeping", false), " Sleeping");
}

// --- The report ---

TEST_F(Energierechnung, ReportGolden) {
    const std::pair<int, const char*> texte[] = {
        {67, " % above"},   {68, " % below"},     {69, "Body weight"},   {70, "Weight of"},
        {71, " kg is"},     {72, " Broca of"},    {73, "BMI is"},        {74, "Desirable BMI"},
        {75, " is good."},  {76, "-year-old woman,"}, {77, "-year-old man,"}, {78, "As a"},
        {79, "you need"},   {80, " a day."},      {173, "Body fat"},     {307, "Sex"},
        {308, "Person"},    {309, "Assessment"},  {310, "At the desirable weight:"},
        {311, "min"},       {312, "Activities"},  {330, "Fat is "},      {332, "normal."},
        {386, "WHR"},       {387, " Waist note."}, {562, "Age"},         {563, "Height"},
        {564, "Weight"},    {565, "female"},      {566, "male"},         {567, "Basal rate"},
        {568, "Activity energy"}, {569, "Requirement"}, {704, "Waist"},   {705, "Hip"},
        {743, "Recommended"}, {755, "Work level"}, {756, "light"},       {766, "Name"},
    };
    for (auto [n, t] : texte) Sprachtexte[n] = t;
    // The total carries the unit of energy even when the selection starts with another nutrient.
    Einstellungen.auswahl.fuellen(0);
    Einstellungen.auswahl[1] = 3;
    NaehrstoffTabelle[3].einheit = "g";

    person_typ p;
    p.PersonName = "Anna {Test}";
    p.Geschlecht = "w";
    p.Alter = 30;
    p.Groesse = 170;
    p.Gewicht = 72;
    p.Koerperfett = 30;
    p.Taille = 80;
    p.Huefte = 100;
    p.PalProzent = 145;
    p.Aktivitaeten[1] = {"[ 0] Sleeping", 0, 1380};
    p.Aktivitaeten[2] = {"[ 2] Sitting", 2, 0};
    p.Aktivitaeten[4] = {"[ 8] Walking", 8, 60};

    // Worked by hand: basal 72^0.75 x 275.3 x (1 + (170 / 72^(1/3) - 42.1) x 0.018) = 6653.2 kJ
    // = 1590 kcal; activity 8 x 72 + 0.45 x 6653.2 = 3570.0 kJ = 853 kcal; total 2443 kcal; at the
    // reference weight 65.025 kg 9689.9 kJ = 2316 kcal; walking 8 x 72 / 4.184 = 138 kcal.
    const std::string erwartet =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
        "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b "
        "Body weight \\par\\par "
        "\\f0\\fs26\\b Person\\b0\\fs24\\tql\\tx3200 \\par\\par "
        "Name: \\tab Anna \\{Test\\} \\par "
        "Sex: \\tab female\\par Age: \\tab 30 \\par Height: \\tab 170 \\par Weight: \\tab 72 \\par "
        "Body fat: \\tab 30 \\par Waist: \\tab 80 \\par Hip: \\tab 100 \\par  \\par\\par "
        "Work level: \\tab light \\par\\par "
        "Activities \\tab\\par "
        "Sleeping \\tab 1380 min (0 kcal/day) \\par "  // rows 1 and 2 as flush as the others
        "Walking \\tab 60 min (138 kcal/day) \\par "
        "\\par\\par\\f0\\fs26\\b Energy requirement and body mass index\\b0\\fs24 \\par\\par "
        "BMI (20-25): \\tab 24,9  \\tab\\tab WHR: \\tab 0,80\\par "
        "Basal rate: \\tab 1590 kcal/day \\par "
        "Activity energy: \\tab 853 kcal/day \\par "
        "Requirement: \\tab 2443 kcal/day \\par "
        "Recommended: \\tab 2316 kcal/day \\par \\par\\par "
        "\\f0\\fs26\\b Assessment\\b0\\fs24 \\par\\par "
        "Weight of 72 kg is 3 % above Broca of 70 kg. BMI is 24,9. Desirable BMI 22,5 (65,0 kg) is good. Waist note.\\par "
        "Fat is 30 % normal.\\par "
        "As a 30-year-old woman, you need 2443 kcal a day. At the desirable weight: 2316 kcal/day. \\par\\pard\\par ";
    EXPECT_EQ(BaueEnergiebericht(p, 4.184f), erwartet);
    // A caption that carries its colon gets no second one.
    Sprachtexte[743] = "Recommended:";
    EXPECT_NE(BaueEnergiebericht(p, 4.184f).find("Requirement: \\tab 2443 kcal/day \\par Recommended: \\tab 2316"),
              std::string::npos);
}

TEST_F(Energierechnung, ReportWithoutBrocaWeight) {
    Sprachtexte[95] = "No Broca weight.";
    person_typ p;
    p.Geschlecht = "m";
    p.Alter = 8;
    p.Groesse = 100;  // Broca weight 0: no percentage to divide by
    p.Gewicht = 25;
    p.PalProzent = 100;
    const std::string d = BaueEnergiebericht(p, 4.184f);
    EXPECT_NE(d.find("No Broca weight.\\par "), std::string::npos);
    EXPECT_EQ(d.find("inf"), std::string::npos);
}

// The delivered description file, read as the program reads it, holds every text the window,
// the chart and the report show, and activities with readable rates.
TEST_F(Energierechnung, DeliveredTextsAndActivities) {
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    const int texte[] = {67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  95,  119, 133, 134,
                         160, 173, 228, 276, 278, 290, 291, 303, 307, 308, 309, 310, 311, 312, 386, 387, 395, 400,
                         422, 462, 560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570, 571, 572, 621, 652, 704,
                         705, 743, 755, 756, 757, 758, 762, 763, 766, 774, 1186, 1187, 1188};
    for (int n : texte) EXPECT_FALSE(Text(n).empty()) << "text " << n;
    InitAktivitaeten();
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(RateAusEintrag(Personendaten.Aktivitaeten[k].name), Personendaten.Aktivitaeten[k].rate);
    EXPECT_EQ(Personendaten.Aktivitaeten[1].rate, 0);  // sleep adds nothing to the basal rate
    int mitRate = 0;
    for (const std::string& e : Aktivitaetsauswahl(Text(276), Text(278)))
        if (RateAusEintrag(e)) ++mitRate;
    EXPECT_GT(mitRate, 60);
}

}  // namespace
