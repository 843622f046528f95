// The automatic diet without a window: flag word and eligibility, the variant draw, bread units,
// the meal scaling, the further-nutrient passes, minimum and step, the template reader with its
// limits, the composition on a fixed random sequence, the two output forms, and the delivered
// template.
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "diets/Diaetautomatisch.h"
#include "platform/Datei.h"
#include "tests/plan/PlanFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kestrum::test {
namespace {

// A fixed sequence of random numbers, repeated from the start when it runs out.
class Folge : public Diaetzufall {
public:
    Folge(std::vector<double> reals, std::vector<int> ganze) : reals_(std::move(reals)), ganze_(std::move(ganze)) {}
    double Real01() override { return reals_.empty() ? 0.0 : reals_[r_++ % reals_.size()]; }
    int Unter(int n) override {
        const int k = ganze_.empty() ? 0 : ganze_[g_++ % ganze_.size()];
        return k % n;
    }

private:
    std::vector<double> reals_;
    std::vector<int> ganze_;
    size_t r_ = 0, g_ = 0;
};

class Zufallszahlen : public Diaetzufall {
public:
    explicit Zufallszahlen(unsigned saat) : gen_(saat) {}
    double Real01() override { return std::uniform_real_distribution<double>(0, 1)(gen_); }
    int Unter(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937 gen_;
};

// Template lines written column by column, as a counsellor would type them.
std::string Spalte(std::string s, size_t breite) {
    s.resize(breite, ' ');
    return s;
}
std::string Rechts(int zahl, size_t breite) {
    if (zahl == 0) return std::string(breite, ' ');
    std::string s = std::to_string(zahl);
    return std::string(breite - s.size(), ' ') + s;
}
// Group, code (2-8), a name (9-35), flags (36-46), blank, minimum (48-50), step (51-53), blank,
// the amounts of the variants (55-58, 59-62, ...).
std::string Lebensmittelzeile(char gruppe, const std::string& code, const std::string& flags, int minimum,
                              int schritt, const std::vector<int>& mengen) {
    std::string z = std::string(1, gruppe) + Spalte(code, 7) + Spalte("food", 27) + Spalte(flags, 11) + " " +
                    Rechts(minimum, 3) + Rechts(schritt, 3) + " ";
    for (int m : mengen) z += Rechts(m, 4);
    return z;
}
std::string Gewichtszeile(const std::vector<int>& gewichte) {
    std::string z = Spalte("weights", 54);
    for (int g : gewichte) z += Rechts(g, 4);
    return z;
}

const std::string kAlle = "RPDOMUVCTG ";

// Breakfast: two groups; snack: one group; lunch two groups over two variants; dinner one.
std::vector<std::string> Vorlage() {
    return {
        "25 % Breakfast",
        "10 % Snack",
        " 0 % Unused meal",
        "35 % Lunch",
        "30 % Dinner",
        " 0 % Late",
        "50 % carbohydrate",
        "",
        "== Breakfast ==",
        "not read",
        Gewichtszeile({1}),
        "not read",
        Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {60}),
        Lebensmittelzeile('B', "G300001", kAlle, 0, 0, {200}),
        "",
        "== Lunch ==",
        "not read",
        Gewichtszeile({0, 0, 3, 1}),
        "not read",
        Lebensmittelzeile('A', "X500001", kAlle, 0, 0, {0, 0, 100, 0}),
        Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {0, 0, 0, 80}),
        Lebensmittelzeile('B', "B100001", kAlle, 0, 0, {0, 0, 150, 150}),
        "",
        "== Snack ==",
        "not read",
        Gewichtszeile({1}),
        "not read",
        Lebensmittelzeile('F', "B100001", kAlle, 0, 0, {150}),
        "",
        "== Dinner ==",
        "not read",
        Gewichtszeile({1}),
        "not read",
        Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {100}),
        Lebensmittelzeile('B', "G300001", kAlle, 0, 0, {250}),
    };
}

class Automatisch : public PlanTest {};

// ---------------------------------------------------------------- choices

TEST_F(Automatisch, FlagWordFromTheChoices) {
    auto wunsch = [](int e, int n, float a, Diaetart art, bool v, bool c, bool t, bool g) {
        Diaetwunsch w;
        w.energie = e;
        w.naehrstoff = n;
        w.menge = a;
        w.art = art;
        w.vegetarisch = v;
        w.cholesterinarm = c;
        w.tierEiweissfrei = t;
        w.glutenfrei = g;
        return w;
    };
    struct Fall {
        Diaetwunsch w;
        float faktor;
        const char* wort;
    } faelle[] = {
        {wunsch(1598, 0, 0, Diaetart::Keine, false, false, false, false), 4.184f, "R       "},
        {wunsch(1599, 0, 0, Diaetart::Keine, false, false, false, false), 4.184f, "        "},
        {wunsch(6687, 0, 0, Diaetart::Keine, false, false, false, false), 1.0f, "R       "},  // kJ
        {wunsch(2000, 3, 50, Diaetart::Optimal, false, false, false, false), 4.184f, "  PO    "},
        {wunsch(2000, 3, 60, Diaetart::Moderat, false, false, false, false), 4.184f, "   M    "},
        {wunsch(2000, 3, 0, Diaetart::Keine, false, false, false, false), 4.184f, "  P     "},  // no amount: 0
        {wunsch(2000, 5, 250, Diaetart::Ueblich, true, false, false, false), 4.184f, "  DUV   "},
        {wunsch(2000, 4, 50, Diaetart::Keine, false, true, true, false), 4.184f, "     CT "},
        // Gluten-free clears the kind of diet.
        {wunsch(2000, 0, 0, Diaetart::Optimal, true, true, true, true), 4.184f, "    VCTG"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(Flagwort(f.w, f.faktor), f.wort);
    }
}

TEST_F(Automatisch, EveryCharacterOfTheWordMustBeInTheFlagsAndLFoodsNeedGlutenFree) {
    struct Fall {
        const char* flags;
        const char* wort;
        bool glutenfrei;
        bool waehlbar;
    } faelle[] = {
        {"RPDOMUVCTG ", "        ", false, true},
        {"RPDOMUVCTG", "        ", false, false},  // no blank: never
        {"PMUVCT     ", "R       ", false, false},
        {"R  O  V    ", "R  OV   ", false, true},
        {"RO V       ", "R  OVC  ", false, false},
        {"RPDVCTGL   ", "    VCTG", true, true},
        {"RPDOMUVCTL ", "        ", false, false},  // L only with gluten-free
        {"RPDOMUVCTGL", "       G", true, false},   // all letters, but no blank
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.flags) + " / " + f.wort);
        EXPECT_EQ(Waehlbar(f.flags, f.wort, f.glutenfrei), f.waehlbar);
    }
}

TEST_F(Automatisch, VariantsAreDrawnInProportionToTheirWeights) {
    int anzahl[8] = {};
    for (int k = 0; k < 1000; ++k) ++anzahl[WaehleVariante({0, 0, 3, 1, 0, 0, 0}, k / 1000.0)];
    EXPECT_EQ(anzahl[3], 750);
    EXPECT_EQ(anzahl[4], 250);
    EXPECT_EQ(anzahl[1] + anzahl[2] + anzahl[5] + anzahl[6] + anzahl[7], 0);
    EXPECT_EQ(WaehleVariante({0, 0, 0, 0, 0, 0, 0}, 0.7), 1);
    EXPECT_EQ(WaehleVariante({0, 2, 0, 0, 0, 0, 5}, 0.9999999), 7);
}

TEST_F(Automatisch, BreadUnitsGiveEnergyAndCarbohydrate) {
    // 10 units x 12.5 g x 17 kJ = 2125 kJ of carbohydrate, half the energy: 4250 kJ.
    EXPECT_NEAR(EnergieDerBroteinheiten(10, 1.0f, 50), 4250.0, 1e-9);
    EXPECT_EQ(OhneAnfLeer(ZahlToStr(EnergieDerBroteinheiten(10, 4.184f, 50), 4, 0)), "1016");
    EXPECT_DOUBLE_EQ(KohlenhydratDerBroteinheiten(10), 125.0);
}

// ---------------------------------------------------------------- amounts

TEST_F(Automatisch, AMealIsScaledToItsShareOfTheDaysEnergy) {
    // Bread 60 g (600 kJ) and milk 200 g (540 kJ): 1140 kJ. 1800 kcal x 25 % = 450 kcal.
    std::vector<Planeintrag> m = {{2, 60, 0, 0}, {3, 200, 0, 0}};
    ASSERT_TRUE(SkaliereMahlzeit(m, 1800, 25, 4.184f));
    const double faktor = 450 * 4.184 / 1140;
    EXPECT_NEAR(m[0].menge, 60 * faktor, 1e-5);  // the factor is a Single
    EXPECT_NEAR(m[1].menge, 200 * faktor, 1e-5);

    // A food without an energy value counts as 0 kJ; a meal without energy stays as it was.
    LebensmittelTabelle[3].wert[1] = Fehlwert;
    std::vector<Planeintrag> fehlt = {{2, 60, 0, 0}, {3, 200, 0, 0}};
    ASSERT_TRUE(SkaliereMahlzeit(fehlt, 1800, 25, 4.184f));
    EXPECT_NEAR(fehlt[0].menge, 60 * 450 * 4.184 / 600, 1e-5);
    std::vector<Planeintrag> salz = {{4, 5, 0, 0}};
    EXPECT_FALSE(SkaliereMahlzeit(salz, 1800, 25, 4.184f));
    EXPECT_EQ(salz[0].menge, 5);
}

TEST_F(Automatisch, NutrientPassesKeepTheEnergyAndStopWhenTheTargetIsCrossed) {
    // A dense source of the nutrient (20 per 100 g, 1000 kJ) and a poor one (2, 1500 kJ):
    // 22 units and 2500 kJ; the target 15 is crossed in pass 8 (worked by hand, pass by pass).
    std::vector<Passwert> w = {{1000, 20, 100}, {1500, 2, 100}};
    EXPECT_EQ(NaehrstoffPaesse(w, 15), 8);
    EXPECT_NEAR(w[0].g, 58.8149, 1e-3);
    EXPECT_NEAR(w[1].g, 127.4568, 1e-3);
    EXPECT_NEAR(w[0].g * 10 + w[1].g * 15, 2500, 1e-6);   // energy kept
    EXPECT_LT(w[0].g * 0.2 + w[1].g * 0.02, 15);           // crossed

    // Upwards to 30: crossed in pass 13.
    std::vector<Passwert> hoch = {{1000, 20, 100}, {1500, 2, 100}};
    EXPECT_EQ(NaehrstoffPaesse(hoch, 30), 13);
    EXPECT_NEAR(hoch[0].g, 144.4925, 1e-3);
    EXPECT_NEAR(hoch[0].g * 10 + hoch[1].g * 15, 2500, 1e-6);

    // A food far denser than the plan would go below 0 in the first pass: it stays at 0.
    std::vector<Passwert> dicht = {{100, 80, 50}, {1500, 1, 100}};
    EXPECT_EQ(NaehrstoffPaesse(dicht, 1.05), 1);
    EXPECT_EQ(dicht[0].g, 0);
    EXPECT_NEAR(dicht[1].g, 1550.0 / 15, 1e-9);
    // With the target a little lower the second pass would empty the plan: the first pass stays.
    std::vector<Passwert> leer = {{100, 80, 50}, {1500, 1, 100}};
    EXPECT_EQ(NaehrstoffPaesse(leer, 1.0), -1);
    EXPECT_NEAR(leer[1].g, 1550.0 / 15, 1e-9);

    // The target met already: no pass. No food carries the nutrient: not reached.
    std::vector<Passwert> genau = {{1000, 20, 100}, {1500, 2, 100}};
    EXPECT_EQ(NaehrstoffPaesse(genau, 22), 0);
    EXPECT_EQ(genau[0].g, 100);
    std::vector<Passwert> ohne = {{1000, 0, 100}};
    EXPECT_EQ(NaehrstoffPaesse(ohne, 10), -1);
    EXPECT_EQ(ohne[0].g, 100);
}

TEST_F(Automatisch, MinimumThenSteps) {
    struct Fall {
        double menge;
        int minimum, schritt;
        double erwartet;
    } faelle[] = {
        {40, 50, 25, 50},     // the minimum, then two steps
        {10, 0, 25, 25},      // 0 steps become one step
        {37.5, 0, 25, 50},    // 1.5 steps: to the even 2
        {62.5, 0, 25, 50},    // 2.5 steps: to the even 2
        {130, 50, 25, 125},
        {12.4, 0, 0, 12.4},   // no step: as computed
        {3, 5, 0, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menge);
        EXPECT_DOUBLE_EQ(MinimumUndSchritt(f.menge, f.minimum, f.schritt), f.erwartet);
    }
}

// ---------------------------------------------------------------- template

TEST_F(Automatisch, TheTemplateIsReadByItsColumns) {
    std::vector<std::string> z = Vorlage();
    // A number 0 in an amount column is no amount; a weight beyond the end of its line is 0.
    z.push_back(Lebensmittelzeile('B', "B100001", kAlle, 20, 5, {}) + "   0  90");
    z[10] = Gewichtszeile({2, 3}).substr(0, 61);
    const Diaetvorlage v = LiesDiaetvorlage(z);
    EXPECT_EQ(v.khAnteil, 50);
    EXPECT_EQ(v.mahlzeiten[1].anteil, 10);
    EXPECT_EQ(v.mahlzeiten[1].name, "Snack");
    EXPECT_EQ(v.mahlzeiten[2].kopfzeile, 0u);  // share 0: no block needed
    const Vorlagenmahlzeit& fruehstueck = v.mahlzeiten[0];
    EXPECT_EQ(fruehstueck.kopfzeile, 9u);
    EXPECT_EQ(fruehstueck.gewichte, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 0}));
    const Vorlagenmahlzeit& abend = v.mahlzeiten[4];
    ASSERT_EQ(abend.gruppen.size(), 2u);
    const Vorlagenlebensmittel& l = abend.gruppen[1].lebensmittel.back();
    EXPECT_EQ(l.code, "B100001");
    EXPECT_EQ(l.flags, kAlle);
    EXPECT_EQ(l.minimum, 20);
    EXPECT_EQ(l.schritt, 5);
    EXPECT_EQ(l.menge, (std::array<int, 7>{0, 90, 0, 0, 0, 0, 0}));
    EXPECT_EQ(l.zeile, z.size());
    EXPECT_EQ(KohlenhydratAnteil(z), 50);
    EXPECT_EQ(KohlenhydratAnteil({"a"}), 0);

    // Thirty foods of a variant in each of two groups, and any number of lines in no variant: the
    // limit counts a group's own foods of that variant.
    std::vector<std::string> lang = Vorlage();
    for (int k = 0; k < 29; ++k) {
        lang.insert(lang.begin() + 13, Lebensmittelzeile('B', "G300001", kAlle, 0, 0, {250}));
        lang.insert(lang.begin() + 13, Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {60, 10}));
    }
    for (int k = 0; k < 100; ++k) lang.insert(lang.begin() + 13, Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {}));
    std::stable_sort(lang.begin() + 12, lang.begin() + 12 + 160,
                     [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
    const Diaetvorlage gross = LiesDiaetvorlage(lang);
    const Vorlagenmahlzeit& voll = gross.mahlzeiten[0];
    ASSERT_EQ(voll.gruppen.size(), 2u);
    EXPECT_EQ(voll.gruppen[0].lebensmittel.size(), 130u);
    EXPECT_EQ(voll.gruppen[1].lebensmittel.size(), 30u);
}

TEST_F(Automatisch, AFaultyTemplateIsReportedWithItsLine) {
    struct Fall {
        const char* was;
        std::function<void(std::vector<std::string>&)> aendern;
        size_t zeile;
    };
    const std::vector<Fall> faelle = {
        {"missing block", [](auto& z) { z[15] = "== Midday =="; }, 4},
        {"unreadable weight", [](auto& z) { z[10].replace(54, 4, "  x1"); }, 11},
        {"unreadable amount", [](auto& z) { z[12].replace(54, 4, " 6O "); }, 13},
        {"negative minimum", [](auto& z) { z[12].replace(47, 3, " -5"); }, 13},
        {"meal line without %", [](auto& z) { z[1] = "10   Snack"; }, 2},
        {"meal without name", [](auto& z) { z[4] = "30 %"; }, 5},
        {"too short", [](auto& z) { z.resize(5); }, 6},
        {"block without weights", [](auto& z) { z.resize(30); }, 30},
        {"21 groups",
         [](auto& z) {
             z.resize(15);
             for (int g = 0; g < 21; ++g)
                 z.insert(z.begin() + 12 + g, Lebensmittelzeile(static_cast<char>('a' + g), "C200001", kAlle, 0, 0, {10}));
         },
         33},
        {"31 foods of a group in one variant",
         [](auto& z) {
             for (int k = 0; k < 30; ++k)
                 z.insert(z.begin() + 13, Lebensmittelzeile('A', "C200001", kAlle, 0, 0, {10}));
         },
         43},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<std::string> z = Vorlage();
        f.aendern(z);
        try {
            LiesDiaetvorlage(z);
            ADD_FAILURE() << "read";
        } catch (const Vorlagenfehler& e) {
            EXPECT_EQ(e.zeile, f.zeile);
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(f.zeile)), std::string::npos) << e.what();
        }
    }

    // More than 40 entries: six meals of eight groups each (1 + 6 x 9 = 55).
    std::vector<std::string> voll = {"10 % M1", "10 % M2", "10 % M3", "10 % M4", "10 % M5", "10 % M6", "50 %"};
    for (int m = 1; m <= 6; ++m) {
        for (const std::string& s : {"M" + std::to_string(m), std::string("x"), Gewichtszeile({1}), std::string("x")})
            voll.push_back(s);
        for (int g = 0; g < 8; ++g)
            voll.push_back(Lebensmittelzeile(static_cast<char>('a' + g), "C200001", kAlle, 0, 0, {10}));
        voll.push_back("");
    }
    try {
        LiesDiaetvorlage(voll);
        ADD_FAILURE() << "read";
    } catch (const Vorlagenfehler& e) {
        EXPECT_EQ(e.zeile, 7u + 4 * 13 + 1);  // the fifth meal's header: 1 + 5 x 9 = 46
    }
}

// ---------------------------------------------------------------- composition and output

TEST_F(Automatisch, AGroupTakesTheFirstSuitableFoodOfTheTableOrTheAttemptFails) {
    auto essen = [](const char* code, const std::string& flags, int v1, int v2) {
        Vorlagenlebensmittel l;
        l.code = code;
        l.flags = flags;
        l.menge = {v1, v2, 0, 0, 0, 0, 0};
        return l;
    };
    Vorlagenmahlzeit m;
    m.gewichte = {1, 1, 0, 0, 0, 0, 0};
    Vorlagengruppe a{'A', {essen("C200001", "PMUVCT     ", 100, 100),  // not for an energy-reduced diet
                           essen("Q999999", kAlle, 100, 100),           // not in the table
                           essen("X500001", kAlle, 0, 100)}};           // only in variant 2
    Vorlagengruppe b{'B', {essen("B100001", kAlle, 150, 0)}};
    m.gruppen = {a, b};
    // Variant 1 (r = 0.2): food 1 refused by its flags, food 2 not found, 19 more tries fail;
    // the next attempt draws variant 2 (r = 0.7) and takes food 3 on its first try.
    Folge zufall({0.2, 0.7}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2});
    std::vector<Planeintrag> e = StelleMahlzeitZusammen(m, "R       ", false, zufall);
    ASSERT_EQ(e.size(), 1u);  // group B has no food in variant 2
    EXPECT_EQ(LebensmittelTabelle[e[0].lebensmittel].code, "X500001");
    EXPECT_EQ(e[0].menge, 100);

    // No attempt can succeed: the meal stays empty.
    Folge immer({0.2}, {0});
    EXPECT_TRUE(StelleMahlzeitZusammen(m, "R       ", false, immer).empty());
}

TEST_F(Automatisch, DayPlansFollowOneAnotherAndMealsWithoutShareAreLeftOut) {
    const Diaetvorlage v = LiesDiaetvorlage(Vorlage());
    Diaetwunsch w;
    w.energie = 1800;
    w.plaene = 3;
    // Four draws a plan; the lunch of the second plan draws 0.9: variant 4, else variant 3.
    Folge zufall({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.9, 0.1}, {0});
    const Automatikergebnis r = ErstelleAutomatischeDiaet(v, w, 4.184f, zufall);
    ASSERT_EQ(r.plaene.size(), 3u);
    EXPECT_TRUE(r.meldungen.empty());
    for (const Automatikplan& p : r.plaene) {
        EXPECT_TRUE(p.mahlzeiten[2].empty());
        EXPECT_TRUE(p.mahlzeiten[5].empty());
        EXPECT_EQ(p.Eintraege(v), 1 + (2 + 1) + (1 + 1) + (2 + 1) + (2 + 1));
        // Before the steps every meal of share s holds 18 x s kcal.
        for (size_t m : {0u, 1u, 3u, 4u}) {
            double kj = 0;
            for (const Planeintrag& e : p.mahlzeiten[m]) kj += LebensmittelTabelle[e.lebensmittel].wert[1] / 100.0 * e.menge;
            EXPECT_NEAR(kj / 4.184, 18.0 * v.mahlzeiten[m].anteil, 1e-4) << m;
        }
    }
    // Lunch: macro food and apple in the first plan (variant 3), bread and apple in the second.
    EXPECT_EQ(LebensmittelTabelle[r.plaene[0].mahlzeiten[3][0].lebensmittel].code, "X500001");
    EXPECT_EQ(LebensmittelTabelle[r.plaene[1].mahlzeiten[3][0].lebensmittel].code, "C200001");

    // The plan file: each day's meals as two heading rows and their foods, the days one after
    // the other. Breakfast 450 kcal: bread 60 g and milk 200 g scaled by 450 x 4.184 / 1140.
    ASSERT_EQ(r.planzeilen.size(), 3u * (4 * 2 + 7));
    EXPECT_EQ(r.planzeilen[0], "0\t\t");
    EXPECT_EQ(r.planzeilen[1], "0\t\tBreakfast");
    EXPECT_EQ(r.planzeilen[2], "99\tC200001\tBread, wholemeal");   // 99.09
    EXPECT_EQ(r.planzeilen[3], "330\tG300001\tMilk, whole");       // 330.32
    EXPECT_EQ(r.planzeilen[5], "0\t\tSnack");
    EXPECT_EQ(r.planzeilen[8], "0\t\tLunch");
    EXPECT_EQ(r.planzeilen[15], "0\t\t");                           // day 2
    EXPECT_EQ(r.planzeilen[16], "0\t\tBreakfast");

    EXPECT_EQ(r.rtf.rfind(AutomatikRtfKopf(), 0), 0u);
    EXPECT_NE(r.rtf.find("\\b 1. Day plan with 1800 kcal.\\b0\\par \\par Breakfast\\par \\tab 99 g\\tab Bread, "
                         "wholemeal\\par "),
              std::string::npos)
        << r.rtf;
    EXPECT_NE(r.rtf.find("\\b 3. Day plan with 1800 kcal."), std::string::npos);
    EXPECT_EQ(r.rtf.find("Unused"), std::string::npos);
}

TEST_F(Automatisch, MealsGroupTheFoodsOfAllPlansAndTheTargetIsNamedInTheTitle) {
    const Diaetvorlage v = LiesDiaetvorlage(Vorlage());
    Diaetwunsch w;
    w.energie = 2000;
    w.plaene = 2;
    w.tagesplaene = false;
    w.naehrstoff = 3;
    w.menge = 60;
    Folge zufall({0.1}, {0});
    const Automatikergebnis r = ErstelleAutomatischeDiaet(v, w, 4.184f, zufall);
    // Breakfast: three heading rows, each plan's two foods followed by an empty row.
    ASSERT_GE(r.planzeilen.size(), 9u);
    EXPECT_EQ(r.planzeilen[0], "0\t\t");
    EXPECT_EQ(r.planzeilen[1], "0\t\tBreakfast");
    EXPECT_EQ(r.planzeilen[2], "0\t\t");
    EXPECT_EQ(r.planzeilen[3].substr(r.planzeilen[3].find('\t')), "\tC200001\tBread, wholemeal");
    EXPECT_EQ(r.planzeilen[5], "0\t\t");
    EXPECT_EQ(r.planzeilen[8], "0\t\t");
    EXPECT_EQ(r.planzeilen[9], "0\t\t");
    EXPECT_EQ(r.planzeilen[10], "0\t\tSnack");
    EXPECT_NE(r.rtf.find("\\b Diet with 2000 kcal and 60,0 g Protein.\\b0\\par \\par Breakfast\\par\\par \\tab "),
              std::string::npos)
        << r.rtf;
    // Protein: bread 9 %, milk 3.3 %, apple 0.3 %, macro food 20 %: the passes moved each plan
    // towards 60 g and kept its energy.
    for (const Automatikplan& p : r.plaene) {
        double eiweiss = 0, kj = 0;
        for (const auto& m : p.mahlzeiten)
            for (const Planeintrag& e : m) {
                eiweiss += LebensmittelTabelle[e.lebensmittel].wert[3] / 100.0 * e.menge;
                kj += LebensmittelTabelle[e.lebensmittel].wert[1] / 100.0 * e.menge;
            }
        EXPECT_NEAR(kj / 4.184, 2000, 1e-3);  // the shares add up to 100 %
        EXPECT_LE(eiweiss, 60.0 + 1e-9);
        EXPECT_GT(eiweiss, 57.0);  // about 81 g before; the last pass took it just below 60
    }
}

TEST_F(Automatisch, AMealThatCannotBeComposedIsReportedPerPlan) {
    std::vector<std::string> z = Vorlage();
    z[33] = Lebensmittelzeile('A', "C200001", "PMUVCT     ", 0, 0, {100});  // dinner: never "R"
    z[34] = Lebensmittelzeile('B', "G300001", "PMUVCT     ", 0, 0, {250});
    Diaetwunsch w;
    w.energie = 1200;  // energy-reduced
    w.plaene = 2;
    Folge zufall({0.5}, {0});
    const Automatikergebnis r = ErstelleAutomatischeDiaet(LiesDiaetvorlage(z), w, 4.184f, zufall);
    ASSERT_EQ(r.meldungen.size(), 2u);
    EXPECT_EQ(r.meldungen[0].art, Automatikmeldung::MahlzeitFehlt);
    EXPECT_EQ(r.meldungen[0].plan, 1);
    EXPECT_EQ(r.meldungen[0].mahlzeit, 5);
    EXPECT_EQ(r.meldungen[1].plan, 2);
    EXPECT_TRUE(r.plaene[0].mahlzeiten[4].empty());
    EXPECT_EQ(r.rtf.find("Dinner"), std::string::npos);
}

// ---------------------------------------------------------------- delivered template

TEST(GelieferteDiaetvorlage, EveryMealCanBeComposedForEveryChoiceFromFoodsOfTheTable) {
    ResetGlobalState();
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    const std::vector<std::string> z = LiesZeilen(std::string(KESTRUM_BIN_DIR) + "/" + Diaetvorlagendatei);
    const Diaetvorlage v = LiesDiaetvorlage(z);
    int anteile = 0;
    for (const Vorlagenmahlzeit& m : v.mahlzeiten) {
        SCOPED_TRACE(m.name);
        anteile += m.anteil;
        EXPECT_GT(m.anteil, 0);
        EXPECT_LE(m.gruppen.size(), static_cast<size_t>(MaxGruppen));
        for (const Vorlagengruppe& g : m.gruppen)
            for (const Vorlagenlebensmittel& l : g.lebensmittel) {
                EXPECT_TRUE(CodeGefunden(SucheCode(l.code))) << l.code;
                EXPECT_NE(l.flags.find(' '), std::string::npos) << l.zeile;
            }
    }
    EXPECT_EQ(anteile, 100);
    EXPECT_GT(v.khAnteil, 0);

    // Every flag word the window can make: each meal is composed (a fixed sequence, so the
    // test always draws the same).
    Zufallszahlen zufall(19);
    const char sp3[] = {' ', 'P', 'D'};
    const char sp4[] = {' ', 'O', 'M', 'U'};
    for (int bits = 0; bits < 32; ++bits)
        for (char p3 : sp3)
            for (char p4 : sp4) {
                const bool g = bits & 16;
                std::string wort = "        ";
                if (bits & 1) wort[0] = 'R';
                wort[2] = p3;
                if (!g) wort[3] = p4;
                if (bits & 2) wort[4] = 'V';
                if (bits & 4) wort[5] = 'C';
                if (bits & 8) wort[6] = 'T';
                if (g) wort[7] = 'G';
                for (const Vorlagenmahlzeit& m : v.mahlzeiten)
                    EXPECT_FALSE(StelleMahlzeitZusammen(m, wort, g, zufall).empty()) << "[" << wort << "] " << m.name;
            }
}

}  // namespace
}  // namespace kestrum::test
