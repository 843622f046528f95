// The delivered food table, recommendation table and questionnaire as a dietitian reads them,
// loaded the way the program loads them.
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Sprachdatei.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <map>

using namespace kestrum;

namespace {

const std::string kBin = std::string(KESTRUM_BIN_DIR) + "/";

class Lieferdaten : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Programmordner = kBin;
        LiesSprachdatei(kBin + "sprache.dat");
        ASSERT_TRUE(LadeBls(kBin + "bls.dat"));
    }
    void TearDown() override { ResetGlobalState(); }

    const lebensmittel_typ& Food(const std::string& code) {
        const int i = SucheCode(code);
        EXPECT_TRUE(CodeGefunden(i)) << code;
        return LebensmittelTabelle[CodeGefunden(i) ? i : 1];
    }
};

TEST_F(Lieferdaten, StandardPortionIsATypicalServing) {
    // The household measure each food's serving comes from, as SR28 gives its weight.
    const std::pair<const char*, float> faelle[] = {
        {"P014003", 356},  // beer: a can, not one fluid ounce
        {"P014084", 148},  // wine: 5 fl oz
        {"P014037", 42},   // spirits: 1.5 fl oz
        {"N014180", 248},  // coffee: a cup
        {"N014210", 30},   // espresso: one fluid ounce, a shot
        {"M001077", 244},  // whole milk: a cup
        {"E001129", 50},   // boiled egg: one large egg, not a cup chopped
        {"F009040", 118},  // banana: medium, not a cup mashed
        {"F009003", 182},  // apple: medium
        {"F009316", 147},  // strawberries: the NLEA serving, not one berry
        {"M001009", 28},   // cheddar: a slice of 1 oz, not a cup diced
        {"H012061", 28},   // almonds: 1 oz
        {"T015237", 85},   // salmon: 3 oz
        {"U023563", 85},   // ground beef patty: 3 oz
        {"Q004053", 14},   // olive oil: a tablespoon (13.5 g)
        {"H016098", 32},   // peanut butter: 2 tablespoons, not a cup
        {"B018075", 32},   // whole-wheat bread: a slice
    };
    for (const auto& [code, gramm] : faelle) EXPECT_EQ(Food(code).normalportion, gramm) << code << " " << Food(code).name;

    // Every alcoholic drink is served at least as a shot; a standard portion is whole grams.
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        if (l.code[0] == 'P') {
            EXPECT_GE(l.normalportion, 40) << l.code << " " << l.name;
        }
        EXPECT_EQ(l.normalportion, std::round(l.normalportion)) << l.code;
        EXPECT_GE(l.normalportion, 0) << l.code;
    }
}

TEST_F(Lieferdaten, QuestionnaireFoodsHaveTheirServing) {
    Planinhalt inhalt;
    ASSERT_TRUE(LiesPlanZeilen(LiesZeilen(kBin + "foodfreq.dat"), inhalt));
    int foods = 0;
    for (int r = 1; r <= PlanZeilen; ++r) {
        const PlanZeile& z = inhalt.plan[r];
        if (z.code.empty()) continue;
        ++foods;
        const lebensmittel_typ& l = Food(z.code);
        SCOPED_TRACE(z.code + " " + z.portion);
        EXPECT_FALSE(z.portion.empty());
        EXPECT_GE(l.normalportion, 4);
        EXPECT_LE(l.normalportion, 400);
        // A drink is asked for by the glass, cup or can.
        if (z.code[0] == 'N' || z.code[0] == 'P' || z.code == "F009206" || z.code.rfind("M00107", 0) == 0 ||
            z.code == "M001082") {
            EXPECT_GE(l.normalportion, 140);
        }
    }
    EXPECT_EQ(foods, 57);
}

TEST_F(Lieferdaten, RecommendationGroupsOfTheNewPlanAndSodiumPotassium2019) {
    LadeEmpfehlungen("dge2000.rcd");
    StandardPerson();
    const person_typ& p = Personendaten;
    ASSERT_EQ(p.Empfehlungsgruppe, 1);
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Women 31-50 years");
    EXPECT_EQ(p.Geschlecht, "w");
    EXPECT_GE(p.Alter, 31);
    EXPECT_LE(p.Alter, 50);

    struct Werte {
        float natrium, kalium;
    };
    const std::map<std::string, Werte> erwartet = {
        {"Women 31-50 years", {1500, 2600}},         {"Women 19-30 years", {1500, 2600}},
        {"Women 51-70 years", {1500, 2600}},         {"Women 71 years and over", {1500, 2600}},
        {"Men 19-30 years", {1500, 3400}},           {"Men 71 years and over", {1500, 3400}},
        {"Infants 0-6 months", {110, 400}},          {"Infants 7-12 months", {370, 860}},
        {"Children 1-3 years", {800, 2000}},         {"Children 4-8 years", {1000, 2300}},
        {"Girls 9-13 years", {1200, 2300}},          {"Boys 9-13 years", {1200, 2500}},
        {"Girls 14-18 years", {1500, 2300}},         {"Boys 14-18 years", {1500, 3000}},
        {"Pregnant women 19-30 years", {1500, 2900}}, {"Pregnant women 31-50 years", {1500, 2900}},
        {"Breastfeeding women 19-30 years", {1500, 2800}}, {"Pregnant girls 14-18 years", {1500, 2600}},
        {"Breastfeeding girls 14-18 years", {1500, 2500}},
    };
    size_t gefunden = 0;
    for (int g = 1; g <= MaxEmpfehlungsgruppen; ++g) {
        auto it = erwartet.find(EmpfehlungsTabelle[g].name);
        if (it == erwartet.end()) continue;
        ++gefunden;
        EXPECT_EQ(EmpfehlungsTabelle[g].wert[10], it->second.natrium) << it->first << " sodium";
        EXPECT_EQ(EmpfehlungsTabelle[g].wert[12], it->second.kalium) << it->first << " potassium";
    }
    EXPECT_EQ(gefunden, erwartet.size());
}

}  // namespace
