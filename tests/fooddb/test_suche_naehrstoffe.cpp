// The search by nutrient conditions over a small table of eight foods whose values give round
// results; every expected line is worked out by hand (energy factor 4.184: kcal shown).
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "fooddb/Naehrstoffsuche.h"
#include "plan/Planbericht.h"

#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <vector>

using namespace kestrum;

namespace {

const char* const kRtfKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
    "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 ";

class Naehrstoffsuchtest : public ::testing::Test {
protected:
    std::vector<lebensmittel_typ> t;

    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = ',';
        auto n = [](int k, const char* name, const char* kurz, const char* einheit, int dez) {
            NaehrstoffTabelle[k] = {name, einheit, "", static_cast<uint8_t>(dez), kurz};
        };
        n(1, "Energy", "Energy", "kcal", 0);
        n(3, "Protein", "Protein", "g", 1);
        n(4, "Fat", "Fat", "g", 1);
        n(37, "Vitamin C", "Vit C", "mg", 0);
        Sprachtexte[162] = "Nutrient density:";
        Sprachtexte[163] = "Amount that supplies";
        Sprachtexte[164] = "Foods that meet every condition";
        Sprachtexte[201] = "Foods with";
        Sprachtexte[439] = "Food groups searched:";
        // code, name, kcal, protein, fat, vitamin C (-1 unknown), standard portion
        Lm("B000001", "Bread", 250, 8, 2, 0, 200);
        Lm("F000001", "Orange", 47, 0.9f, 0.1f, 53, 150);
        Lm("G000001", "Pepper, red", 31, 1, 0.3f, 128, 0);
        Lm("G000002", "Cucumber", 15, 0.1f, -1, 2.8f, 100);
        Lm("M000001", "Cheese", 400, 25, 33, -1, 30);
        Lm("M000002", "Milk", 64, 3.3f, 3.6f, 1, 200);
        Lm("N000001", "Water", 0, 0, 0, 0, 0);
        Lm("T000001", "Trout", 150, 20, 6, -1, 0);
    }
    void TearDown() override { ResetGlobalState(); }

    void Lm(const char* code, const char* name, float kcal, float eiweiss, float fett, float vitC, float portion) {
        lebensmittel_typ l;
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        l.wert[1] = kcal * 4.184f;
        l.wert[3] = eiweiss;
        l.wert[4] = fett < 0 ? Fehlwert : fett;
        l.wert[37] = vitC < 0 ? Fehlwert : vitC;
        l.normalportion = portion;
        t.push_back(l);
    }

    static Naehrstoffsuche Suche(char modus) {
        Naehrstoffsuche s;
        s.modus = modus;
        s.energieFaktor = 4.184f;
        s.maxima.assign(225, 0);
        s.maxima[1] = 400;
        s.maxima[3] = 25;
        s.maxima[4] = 33;
        s.maxima[37] = 128;
        s.gruppen = {"(B) Bread", "(F) Fruit", "(M) Milk", "(N) Drinks", "(T) Fish"};
        s.gewaehlt.assign(s.gruppen.size(), false);
        return s;
    }
    Suchergebnis Los(const Naehrstoffsuche& s) { return SucheNachNaehrstoffen(s, t.data(), static_cast<int>(t.size())); }
};

TEST_F(Naehrstoffsuchtest, AmountForAQuantityListsTheSmallestAmountsFirst) {
    Naehrstoffsuche s = Suche('=');
    s.naehrstoff = 3;
    s.menge = 20;
    // 20 g protein: 2000 / protein per 100 g; cucumber (0.1 g) would need 20000 g, water none.
    EXPECT_EQ(Los(s).dokument,
              std::string(kRtfKopf) + "\\b Amount that supplies 20,0 g Protein\\b0\\tqr\\tx700\\tql\\tx900\\tqr\\tx9640\\par\\par " +
                  "\\tab 80 g\\tab Cheese\\tab 400 kcal/100 g\\par "
                  "\\tab 100 g\\tab Trout\\tab 150 kcal/100 g\\par "
                  "\\tab 250 g\\tab Bread\\tab 250 kcal/100 g\\par "
                  "\\tab 606 g\\tab Milk\\tab 64 kcal/100 g\\par "
                  "\\tab 2000 g\\tab Pepper, red\\tab 31 kcal/100 g\\par "
                  "\\tab 2222 g\\tab Orange\\tab 47 kcal/100 g\\par "
                  "\\pard ");

    s.naehrstoff = 1;  // 500 kcal: the amount keeps its blanks, the limit applies to kcal
    s.menge = 500;
    std::string d = Los(s).dokument;
    EXPECT_NE(d.find("\\tab    125 g\\tab Cheese"), std::string::npos);
    EXPECT_NE(d.find("\\tab   3333 g\\tab Cucumber"), std::string::npos);
    EXPECT_EQ(d.find("Water"), std::string::npos);
}

// 0.2 is stored as 0.200000003: 2000 / that is 9999.9998, which is 10000 g at the precision of
// the stored value, so the food is left out like any other that needs 10000 g.
TEST_F(Naehrstoffsuchtest, AmountOf10000gAtTheStoredPrecisionIsLeftOut) {
    t.clear();
    Lm("G000003", "Lettuce", 15, 0.2f, 0.1f, 9, 0);
    Lm("G000004", "Radish", 16, 0.21f, 0.1f, 15, 0);
    Lm("G000005", "Celery", 14, 0.2001f, 0.1f, 3, 0);
    Naehrstoffsuche s = Suche('=');
    s.gruppen = {"(G) Vegetables"};
    s.gewaehlt.assign(1, false);
    s.naehrstoff = 3;
    s.menge = 20;
    const std::string d = Los(s).dokument;
    EXPECT_NE(d.find("\\tab 9524 g\\tab Radish"), std::string::npos) << d;
    EXPECT_NE(d.find("\\tab 9995 g\\tab Celery"), std::string::npos) << d;
    EXPECT_EQ(d.find("Lettuce"), std::string::npos) << d;
}

TEST_F(Naehrstoffsuchtest, DensityPerThousandEnergyUnitsLeavesOutUnknownValues) {
    Naehrstoffsuche s = Suche('d');
    s.naehrstoff = 37;
    Suchergebnis e = Los(s);
    // 1000 / kcal x vitamin C; cheese and trout have no value, water no energy. The pepper's
    // 128 mg is the widest text of the last column, which ends at the text's right edge.
    const std::string stopps = "\\tqr\\tx" + std::to_string(MittlererStopp(Textbreite("128 mg/100 g", 24))) + "\\tqr\\tx9640";
    EXPECT_EQ(e.dokument, std::string(kRtfKopf) + "\\b Nutrient density: Vitamin C\\b0" + stopps + "\\par\\par " +
                              "Pepper, red\\tab 4129 mg/1000 kcal\\tab 128 mg/100 g\\par "
                              "Orange\\tab 1128 mg/1000 kcal\\tab 53 mg/100 g\\par "
                              "Cucumber\\tab 187 mg/1000 kcal\\tab 3 mg/100 g\\par "
                              "Milk\\tab 16 mg/1000 kcal\\tab 1 mg/100 g\\par "
                              "Bread\\tab 0 mg/1000 kcal\\tab 0 mg/100 g\\par "
                              "\\pard ");
    EXPECT_EQ(e.treffer, 5);
}

TEST_F(Naehrstoffsuchtest, OneLimitPer100gAndPerPortion) {
    Naehrstoffsuche s = Suche('e');
    s.bedingungen = {{4, '<', "5"}};
    std::string d = Los(s).dokument;
    // 0 < fat < 5, highest first; the cucumber (unknown) and water (0) are not listed. The
    // bread's energy is the widest text of the last column. Text at a right-aligned stop has no
    // leading blanks: a word processor broke the line at them, so that "g" stood alone below.
    const std::string stopps = "\\tqr\\tx" + std::to_string(MittlererStopp(Textbreite("250 kcal/100 g", 24))) + "\\tqr\\tx9640";
    EXPECT_EQ(d, std::string(kRtfKopf) + "\\b Foods with < 5 g Fat/100 g\\b0" + stopps + "\\par\\par " +
                     "Milk\\tab 3,6 g/100 g\\tab 64 kcal/100 g\\par "
                     "Bread\\tab 2,0 g/100 g\\tab 250 kcal/100 g\\par "
                     "Pepper, red\\tab 0,3 g/100 g\\tab 31 kcal/100 g\\par "
                     "Orange\\tab 0,1 g/100 g\\tab 47 kcal/100 g\\par "
                     "\\pard ");

    s.proPortion = true;  // bread: 2 g in 100 g, 4 g in its 200 g portion; milk 7.2 g is out
    d = Los(s).dokument;
    EXPECT_NE(d.find("Foods with < 5 g Fat/Portion"), std::string::npos);
    EXPECT_NE(d.find("Bread\\tab 4,0 g/200 g\\tab 250 kcal/100 g\\par Pepper, red\\tab 0,3 g/100 g"), std::string::npos)
        << "a food without a standard portion is taken per 100 g";
    EXPECT_EQ(d.find("Milk"), std::string::npos);

    s.bedingungen = {{4, '>', ""}};  // no amount: no report lines
    EXPECT_EQ(Los(s).dokument, std::string(kRtfKopf) + "\\pard ");
}

// A name longer than the line is cut with an ellipsis just before the column that follows it;
// the columns end at the text's right edge (9640 twips), so the name has the rest of the page
// (it was cut at 6000, 7000 or 5200 twips, about 35 characters).
TEST_F(Naehrstoffsuchtest, ALongNameIsCutOnlyWhereThePageEnds) {
    const std::string lang = "Cereals ready-to-eat, KELLOGG, KELLOGG'S RAISIN BRAN CRUNCH, with extra almonds and honey "
                             "clusters, low sodium";
    Lm("X000001", lang.c_str(), 40, 1, 1, 1, 0);
    const struct {
        char modus;
        int naehrstoff;
        std::vector<NaehrstoffBedingung> bedingungen;
        int alterStopp;  // where the name had to end
    } faelle[] = {
        {'e', 0, {{4, '<', "1.5"}}, 6000},
        {'d', 37, {}, 6000},
        {'=', 3, {}, 7000},
        {'m', 0, {{4, '<', "1.5"}, {37, '>', "0.5"}}, 5200},
    };
    for (const auto& f : faelle) {
        Naehrstoffsuche s = Suche(f.modus);
        s.naehrstoff = f.naehrstoff;
        s.menge = 20;
        s.bedingungen = f.bedingungen;
        const std::string d = Los(s).dokument;
        // The tab stops of the heading; the name ends before the first right-aligned one.
        std::vector<int> stopps;
        const size_t kopfEnde = d.find("\\par\\par ");
        for (size_t p = d.find("\\tqr\\tx"); p < kopfEnde; p = d.find("\\tqr\\tx", p + 1)) stopps.push_back(std::stoi(d.substr(p + 7)));
        ASSERT_FALSE(stopps.empty()) << f.modus;
        EXPECT_EQ(stopps.back(), SuchTextbreite) << f.modus << ": the last column ends at the page's edge";
        const int stopp = f.modus == '=' ? stopps[1] : stopps[0];
        EXPECT_GE(stopp, f.alterStopp + 1000) << f.modus;

        const size_t auslassung = d.find("\\'85");
        ASSERT_NE(auslassung, std::string::npos) << f.modus << d;
        const size_t zeile = d.rfind("\\par ", auslassung) + 5;
        const size_t anfang = d.find(lang.substr(0, 12), zeile);
        ASSERT_LT(anfang, auslassung) << f.modus;
        const std::string name = d.substr(anfang, auslassung - anfang);
        EXPECT_EQ(lang.compare(0, name.size(), name), 0) << name;
        // What stands before the name ("100 g " in the report of several conditions, the amount
        // at a stop of 900 twips in the amount report) and the number after it.
        const double links = f.modus == '=' ? 900 : Textbreite(d.substr(zeile, anfang - zeile), 24);
        const size_t wert = auslassung + std::string("\\'85\\tab ").size();
        const std::string zahl = d.substr(wert, std::min(d.find("\\tab", wert), d.find("\\par", wert)) - wert);
        const double belegt = links + Textbreite(name + "\x85  " + zahl, 24);
        EXPECT_LE(belegt, stopp) << f.modus << ": " << name << " runs into " << zahl;
        EXPECT_LT(stopp - belegt, Textbreite("MMM", 24)) << f.modus << ": " << name << " was cut early";
    }
    // A runaway number in the last column still leaves the names half the line.
    EXPECT_EQ(MittlererStopp(1e9), SuchTextbreite / 2);
    EXPECT_NE(Los([&] {
                  Naehrstoffsuche s = Suche('e');
                  s.bedingungen = {{4, '<', "1.5"}};
                  return s;
              }()).dokument.find("Orange\\tab 0,1 g/100 g"),
              std::string::npos)
        << "short names stay whole";
}

TEST_F(Naehrstoffsuchtest, SeveralConditionsAllHoldAndUnknownValuesMeetNone) {
    Naehrstoffsuche s = Suche('m');
    s.bedingungen = {{4, '<', "5"}, {37, '>', "2"}, {3, '>', ""}};
    // The cucumber (vitamin C 2.8) has no fat value: it meets no condition on fat.
    EXPECT_EQ(Los(s).dokument,
              std::string(kRtfKopf) + "\\b Foods that meet every condition (< 5,0 g Fat, > 2,0 mg Vit C)\\b0 " +
                  "\\tqr\\tx8440\\tqr\\tx9640\\par\\par \\tab Fat\\tab Vit C\\par\\par " +
                  "100 g Orange\\tab 0,1 g\\tab 53,0 mg\\par "
                  "100 g Pepper, red\\tab 0,3 g\\tab 128,0 mg\\par "
                  "\\pard ");
    s.proPortion = true;
    EXPECT_NE(Los(s).dokument.find("150 g Orange\\tab 0,2 g\\tab 79,5 mg\\par 100 g Pepper"), std::string::npos);

    s.bedingungen.assign(11, {4, '<', "50"});
    EXPECT_TRUE(Los(s).zuVieleBedingungen);
    s.bedingungen = {{4, '<', ""}, {37, '>', ""}};
    EXPECT_EQ(Los(s).dokument, std::string(kRtfKopf) + "\\pard ") << "conditions without amounts select nothing";
}

TEST_F(Naehrstoffsuchtest, GroupedReportAndTheNoteOfTheChosenGroups) {
    Naehrstoffsuche s = Suche('e');
    s.bedingungen = {{4, '<', "5"}};
    s.gruppiert = true;
    std::string d = Los(s).dokument;
    // Groups without hits get no heading; the pepper's letter has no item of its own.
    EXPECT_NE(d.find("(B) Bread\\par\\par Bread\\tab 2,0 g/100 g"), std::string::npos);
    EXPECT_NE(d.find("(F) Fruit\\par\\par Orange"), std::string::npos);
    EXPECT_NE(d.find("(M) Milk\\par\\par Milk"), std::string::npos);
    EXPECT_NE(d.find("Other foods\\par\\par Pepper, red"), std::string::npos);
    EXPECT_EQ(d.find("(N) Drinks"), std::string::npos);
    EXPECT_EQ(d.find("Food groups searched"), std::string::npos);

    s.gruppiert = false;
    s.gewaehlt = {false, false, true, false, false};
    d = Los(s).dokument;
    EXPECT_NE(d.find("Milk\\tab 3,6"), std::string::npos);
    EXPECT_EQ(d.find("Bread"), std::string::npos);
    EXPECT_NE(d.find("\\par\\par\\b Food groups searched:\\par\\par\\b0 (M) Milk\\par \\pard "), std::string::npos);

    s.gruppen.push_back("(G) Vegetables");
    s.gewaehlt.assign(s.gruppen.size(), true);  // every group of the table: no note
    EXPECT_EQ(Los(s).dokument.find("Food groups searched"), std::string::npos);
}

TEST_F(Naehrstoffsuchtest, StatisticsOfTheChosenGroups) {
    const std::vector<int> k = {1, 4, 37};
    auto alle = BerechneSuchstatistik(k, "", t.data(), static_cast<int>(t.size()), 4.184f);
    EXPECT_FLOAT_EQ(alle[0].maximum, 400);
    EXPECT_NEAR(alle[0].mittel, 957.0 / 8, 1e-3);
    EXPECT_FLOAT_EQ(alle[1].maximum, 33);
    EXPECT_NEAR(alle[1].mittel, 45.0 / 7, 1e-5) << "the unknown fat of the cucumber is not taken as 0";
    EXPECT_EQ(alle[2].bekannt, 6);
    EXPECT_NEAR(alle[2].mittel, 30.8, 1e-5);
    EXPECT_EQ(StatistikMaximumText(alle[0]), "         400");
    EXPECT_EQ(StatistikMittelText(alle[1]), "        6,43");

    auto milch = BerechneSuchstatistik(k, "M", t.data(), static_cast<int>(t.size()), 4.184f);
    EXPECT_NEAR(milch[0].mittel, 232, 1e-3);
    EXPECT_EQ(StatistikMittelText(milch[0]), "      232,00");
    EXPECT_EQ(milch[2].bekannt, 1);
    auto leer = BerechneSuchstatistik(k, "K", t.data(), static_cast<int>(t.size()), 4.184f);
    EXPECT_EQ(StatistikMaximumText(leer[0]), "           0");
    EXPECT_EQ(StatistikMittelText(leer[0]), "") << "no food, no average";

    // A maximum below 10 keeps its decimals, so a vitamin of at most 0.3 mg is not shown as 0.
    struct Fall {
        float maximum;
        const char* text;
    };
    for (const Fall& f : {Fall{0.3f, "        0,30"}, Fall{9.994f, "        9,99"}, Fall{10, "          10"},
                          Fall{0, "           0"}})
        EXPECT_EQ(StatistikMaximumText({f.maximum, 0, 1}), f.text) << f.maximum;
}

TEST(Naehrstoffsuche, SliderAmountsDecimalsAndTypedAmounts) {
    ResetGlobalState();
    Dezimalzeichen = ',';
    EXPECT_EQ(SchiebereglerMenge(40, 5000), "20");
    EXPECT_EQ(SchiebereglerMenge(900, 5000), "450");
    EXPECT_EQ(SchiebereglerMenge(8, 5000), "4.0") << "below 10: one decimal with a point";
    EXPECT_EQ(SchiebereglerMenge(0.3f, 3333), "0.1");
    EXPECT_EQ(LiesSuchmenge("12.5"), 12.5);
    EXPECT_EQ(LiesSuchmenge("5."), 5.0);
    EXPECT_FALSE(LiesSuchmenge(""));
    EXPECT_FALSE(LiesSuchmenge("1,5"));
    EXPECT_FALSE(LiesSuchmenge("."));
    EXPECT_FALSE(LiesSuchmenge("1.2.3"));
    NaehrstoffTabelle[3].dezimalen = 1;
    NaehrstoffTabelle[20].dezimalen = 0;
    EXPECT_EQ(SuchDezimalen(3, 25), 1);
    EXPECT_EQ(SuchDezimalen(3, 9.9f), 2);
    EXPECT_EQ(SuchDezimalen(20, 25), 0);
    ResetGlobalState();
}

}  // namespace

namespace {

// The report's fast number text must be ZahlToStr's text for every value and layout it meets.
TEST(Naehrstoffsuche, ReportNumbersAreTheNumberHelpersText) {
    ResetGlobalState();
    std::vector<double> werte = {0, -0.0, 0.5, 1.5, 2.5, 0.125, 0.05, 0.15, 1.45, 99.95, 999.5, 9999.96, 99999.6,
                                 123456.7, 1e7, 3e9, -2.5, -0.04, 1e-7, -1e-7, 4129.03, 15.625, 0.0049};
    uint32_t x = 12345;
    for (int i = 0; i < 1000; ++i) {
        x = x * 1664525u + 1013904223u;
        double v = static_cast<double>(x % 20000000) / std::pow(10.0, static_cast<double>(x % 7));
        werte.push_back((x & 1) ? -v : v);
    }
    for (char dz : {',', '.'}) {
        Dezimalzeichen = dz;
        for (double v : werte)
            for (int breite : {4, 5, 6, 7})
                for (int dez = 0; dez <= 4; ++dez)
                    ASSERT_EQ(SuchZahl(v, breite, dez), ZahlToStr(v, breite, dez)) << v << " " << breite << " " << dez;
    }
    ResetGlobalState();
}

}  // namespace
