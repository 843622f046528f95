// The survey statistics: selection, descriptive statistics, cluster prevalences, design effect
// and the text results, with worked numbers.
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Sprachdatei.h"
#include "platform/Datei.h"
#include "survey/ImportTabellen.h"
#include "survey/Statistik.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/survey/StatistikHilfen.h"

#include <cmath>
#include <cstring>

namespace kestrum {
namespace {

using test::K;
using test::Kind;
using test::Tabelle;

using SurveyStatistik = test::SurveyStatistikTest;

Analysekopie Alle(const SurveyTabelle& t, int spalte = -1, char modus = 'n',
                  Oedemcodierung oedem = Oedemcodierung::JaNein) {
    static const Variablentabelle v;
    Analyseoptionen o;
    o.ausschluss = modus;
    o.oedem = oedem;
    return SG6_uebergabe(t, v, o, -1, std::string(), spalte);
}

std::vector<Kind> Werte(const std::vector<std::string>& z) {
    std::vector<Kind> k;
    for (const auto& w : z) k.push_back(K("1", "m", spalte::WHZ, w));
    return k;
}

TEST_F(SurveyStatistik, MedianIsTheLowerMiddleValueAndSdUsesNMinusOne) {
    const struct {
        std::vector<std::string> werte;
        double median, mittel, sd, min, max;
    } faelle[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 5, 5, std::sqrt(7.5), 1, 9},
        {{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}, 5, 5.5, std::sqrt(55.0 / 6), 1, 10},
        {{"7"}, 7, 7, 0, 7, 7},
    };
    for (const auto& f : faelle) {
        const SurveyTabelle t = Tabelle(Werte(f.werte));
        const Statistikergebnis s = DeskripStatCont(Alle(t), spalte::WHZ);
        EXPECT_EQ(s.anzahl, static_cast<int>(f.werte.size()));
        EXPECT_EQ(s.median, f.median);
        EXPECT_DOUBLE_EQ(s.mittelwert, f.mittel);
        EXPECT_NEAR(s.standardabweichung, f.sd, 1e-12);
        EXPECT_EQ(s.minimum, f.min);
        EXPECT_EQ(s.maximum, f.max);
    }
}

TEST_F(SurveyStatistik, CellsAreReadAsTheNumberHelperReadsThem) {
    for (char marke : {'.', ','}) {
        Dezimalzeichen = marke;
        for (const char* s : {"1", "-2.5", "0.125", "-0", ".5", "5.", "12,3", " 1.5", "1.5 ", "+1", "1e2", "-", ".", "",
                              "abc", "1.2.3", "--1", "3.40282e39", "-99999", "123456789012345678901234567"}) {
            const float a = ZellenZahl(s), b = StrToZahl(s);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << s << " " << a << " " << b;
        }
    }
}

TEST_F(SurveyStatistik, SharesAndCellsThatAreNoNumber) {
    // -3.5 and -2.5 below -2, -3.5 below -3, 2.5 above 2; "abc" and "-" are no values.
    const SurveyTabelle t = Tabelle(Werte({"-3.5", "-2.5", "-2", "0", "2", "2.5", "abc", "-", ""}));
    const Statistikergebnis s = DeskripStatCont(Alle(t), spalte::WHZ);
    EXPECT_EQ(s.anzahl, 6);
    EXPECT_DOUBLE_EQ(s.anteilUnterMinus2, 100.0 * 2 / 6);
    EXPECT_DOUBLE_EQ(s.anteilUnterMinus3, 100.0 / 6);
    EXPECT_DOUBLE_EQ(s.anteilUeber2, 100.0 / 6);
}

TEST_F(SurveyStatistik, GroupsByValueRangeByTextOrAll) {
    // Ages and WHZ: 17.99 -> 1, 18.00 -> 2, 29.99 -> 3, 30.00 -> 4, and a row without age.
    std::vector<Kind> k;
    const char* alter[] = {"17.99", "18.00", "29.99", "30.00", ""};
    for (int i = 0; i < 5; ++i) {
        Kind kind = K(i < 2 ? "1" : "2", "m", spalte::WHZ, std::to_string(i + 1));
        if (*alter[i]) kind[spalte::MONTHS] = alter[i];
        k.push_back(kind);
    }
    const SurveyTabelle t = Tabelle(k);
    const Analysekopie a = Alle(t);
    const Statistikergebnis g = DeskripStatCont(a, spalte::WHZ, Gruppenwahl::Bereich(spalte::MONTHS, 18, 30));
    EXPECT_EQ(g.anzahl, 2);
    EXPECT_DOUBLE_EQ(g.mittelwert, 2.5);
    EXPECT_NEAR(g.standardabweichung, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ, Gruppenwahl::Bereich(spalte::MONTHS, 30, 42)).anzahl, 1);
    // A symmetric range is a range like any other.
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ, Gruppenwahl::Bereich(spalte::MONTHS, -30, 30)).anzahl, 3);
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ, Gruppenwahl::Nach(spalte::CLUSTER, "2")).anzahl, 3);
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ, Gruppenwahl::Nach(spalte::CLUSTER, "")).anzahl, 0);
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ).anzahl, 5);
}

TEST_F(SurveyStatistik, SelectionByAgeFilterAndExclusionMode) {
    // Exclusion around the mean: the mean of -3.6, -3.5, 2.5, 2.6 is -0.5, so -3.5..2.5 stay.
    std::vector<Kind> k = Werte({"-3.6", "-3.5", "2.5", "2.6"});
    k.push_back({{spalte::CLUSTER, "1"}, {spalte::SEX, "f"}});   // measured, no z: missing
    k.push_back({{spalte::CLUSTER, "1"}, {spalte::TEAM, "2"}});  // not measured: neither
    const SurveyTabelle t = Tabelle(k);
    Variablentabelle v;
    Analyseoptionen o;
    o.ausschluss = 'p';
    Analysekopie a = SG6_uebergabe(t, v, o, -1, "", spalte::WHZ);
    EXPECT_EQ(a.Zelle(spalte::WHZ, 1), "");
    EXPECT_EQ(a.Zelle(spalte::WHZ, 2), "-3.5");
    EXPECT_EQ(a.Zelle(spalte::WHZ, 3), "2.5");
    EXPECT_EQ(a.Zelle(spalte::WHZ, 4), "");
    EXPECT_EQ(a.ausgeschlossen, 2);
    EXPECT_EQ(a.fehlend, 1);
    EXPECT_EQ(t.Zelle(spalte::WHZ, 1), "-3.6");  // the survey keeps its value

    // A range of the variable table that leaves out 0: the empty cell is missing only.
    v.Setze(vsg::Min, spalte::WHZ, "1");
    v.Setze(vsg::Max, spalte::WHZ, "");
    o.ausschluss = 'v';
    a = SG6_uebergabe(t, v, o, -1, "", spalte::WHZ);
    EXPECT_EQ(a.ausgeschlossen, 2);
    EXPECT_EQ(a.fehlend, 1);
    EXPECT_EQ(DeskripStatCont(a, spalte::WHZ).anzahl, 2);
    o.ausschluss = 'n';
    EXPECT_EQ(SG6_uebergabe(t, v, o, -1, "", spalte::WHZ).ausgeschlossen, 0);

    // Age restriction (both bounds inclusive) and a filter; row 0 always stays.
    std::vector<Kind> alt;
    for (const char* m : {"5.99", "6.00", "59.99", "60.00", ""}) alt.push_back({{spalte::MONTHS, m}, {spalte::TEAM, "1"}});
    alt[2][spalte::TEAM] = "2";
    const SurveyTabelle ta = Tabelle(alt);
    o.altersBeschraenkung = true;
    a = SG6_uebergabe(ta, v, o, -1, "", -1);
    EXPECT_EQ((std::vector<bool>{a.Gewaehlt(0), a.Gewaehlt(1), a.Gewaehlt(2), a.Gewaehlt(3), a.Gewaehlt(4), a.Gewaehlt(5)}),
              (std::vector<bool>{true, false, true, true, false, false}));
    a = SG6_uebergabe(ta, v, o, spalte::TEAM, "1", -1);
    EXPECT_EQ((std::vector<bool>{a.Gewaehlt(2), a.Gewaehlt(3)}), (std::vector<bool>{true, false}));
    // The last column of the table is not part of the copy.
    SurveyTabelle tl = Tabelle({{{spalte::WHZ, "1"}}});
    tl.Setze(tl.Spalten() - 1, 1, "x");
    EXPECT_EQ(Alle(tl).Zelle(tl.Spalten() - 1, 1), "");
}

TEST_F(SurveyStatistik, CategoriesOfADiscreteVariable) {
    const std::vector<Kategorie> k = KategorienAus("{y] y; n] n; }");
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].label, "y] y");
    EXPECT_EQ(k[1].label, "n] n");
    EXPECT_EQ(KategorienAus("{m] Male; f] Female; }")[1].label, "f] Female");
    EXPECT_TRUE(KategorienAus("{}").empty());
    EXPECT_EQ(KategorienAus("{a] " + std::string(80, 'x') + "; }")[0].label.size(), 60u);

    const SurveyTabelle t = Tabelle({{{spalte::EDEMA, "y"}}, {{spalte::EDEMA, "yes"}}, {{spalte::EDEMA, "n"}},
                                     {{spalte::EDEMA, "y"}}, {{spalte::EDEMA, ""}}});
    const Kategorienergebnis e = DeskripStatDiscret(Alle(t), spalte::EDEMA, "{y] y; n] n; }");
    EXPECT_EQ(e.kategorien[0].anzahl, 2);
    EXPECT_EQ(e.kategorien[1].anzahl, 1);
    EXPECT_EQ(e.anzahl, 3);
}

TEST_F(SurveyStatistik, ClusterNumbersAreWholeNumbersFrom1To500) {
    EXPECT_EQ(ClusterNummer("1"), 1);
    EXPECT_EQ(ClusterNummer("01"), 1);
    EXPECT_EQ(ClusterNummer(" 7 "), 7);
    EXPECT_EQ(ClusterNummer("500"), 500);
    EXPECT_EQ(ClusterNummer("501"), 0);
    EXPECT_EQ(ClusterNummer("0"), 0);
    EXPECT_EQ(ClusterNummer("1.5"), 0);
    EXPECT_EQ(ClusterNummer("A"), 0);
    EXPECT_EQ(ClusterNummer(""), -1);
    EXPECT_EQ(ClusterNummer("  "), -1);
}

TEST_F(SurveyStatistik, ClusterConfidenceIntervals) {
    // One cluster: the binomial 1.96 x 100 x sqrt(p (1 - p) / n), 3 cases of 10 -> 28.4031.
    std::vector<Kind> eins;
    for (int i = 0; i < 10; ++i) eins.push_back(K("4", "m", spalte::WAZ, i < 3 ? "-2.5" : "0.1"));
    Praevalenzergebnis p = ClusterCI(Alle(test::Tabelle(eins)), Geschlecht::Alle, spalte::WAZ);
    EXPECT_EQ(p.clusterAnzahl, 1);
    EXPECT_NEAR(p.halbbreiteGlobal, 28.4031, 0.0001);

    // Two clusters of equal prevalence, written "1" and "01" once: 0.
    std::vector<Kind> zwei;
    for (int i = 0; i < 10; ++i) zwei.push_back(K(i < 5 ? "1" : (i < 9 ? "2" : "02"), "m", spalte::WAZ, i % 5 == 0 ? "-2.1" : "1"));
    p = ClusterCI(Alle(test::Tabelle(zwei)), Geschlecht::Alle, spalte::WAZ);
    EXPECT_EQ(p.clusterAnzahl, 2);
    EXPECT_EQ(p.cluster[2].kinder, 5);
    EXPECT_EQ(p.faelleGlobal, 2);
    EXPECT_EQ(p.halbbreiteGlobal, 0.0);

    // Three clusters by hand: 1 of 4, 2 of 4, 0 of 2 (25 %, 50 %, 0 %; 30 % overall):
    // deviations -5, 20, -30, sum of squares 1325, / (3 x 2) = 220.833, sqrt 14.86046, x 1.96 = 29.1265.
    std::vector<Kind> drei;
    const char* z1[] = {"-2.5", "0", "0", "0"};
    const char* z2[] = {"-3.5", "-2.2", "1", "1"};
    for (const char* z : z1) drei.push_back(K("1", "f", spalte::HAZ, z));
    for (const char* z : z2) drei.push_back(K("2", "m", spalte::HAZ, z));
    drei.push_back(K("3", "f", spalte::HAZ, "0.5"));
    drei.push_back(K("3", "m", spalte::HAZ, "-1"));
    drei.push_back(K("", "m", spalte::HAZ, "-4"));   // no cluster: takes no part
    drei.push_back(K("600", "m", spalte::HAZ, "-4"));  // outside 1..500: left out, counted
    drei.push_back(K("3", "m", spalte::HAZ, ""));    // no z: no child of the cluster
    p = ClusterCI(Alle(test::Tabelle(drei)), Geschlecht::Alle, spalte::HAZ);
    EXPECT_EQ(p.n, 10);
    EXPECT_EQ(p.faelleGlobal, 3);
    EXPECT_EQ(p.faelleMaessig, 2);
    EXPECT_EQ(p.faelleSchwer, 1);
    EXPECT_EQ(p.ausserhalb, 1);
    EXPECT_EQ(p.cluster[3].kinder, 2);
    EXPECT_NEAR(p.halbbreiteGlobal, 29.1265, 0.0001);
    // Girls only: 1 of 4 and 0 of 1.
    p = ClusterCI(Alle(test::Tabelle(drei)), Geschlecht::Maedchen, spalte::HAZ);
    EXPECT_EQ(p.n, 5);
    EXPECT_EQ(p.faelleGlobal, 1);
    EXPECT_EQ(p.clusterAnzahl, 2);
}

TEST_F(SurveyStatistik, WhzWithOedemaCountingTable) {
    constexpr Oedemcodierung JN = Oedemcodierung::JaNein, G = Oedemcodierung::Grade;
    const struct {
        const char* whz;
        const char* oedem;
        int n, global, maessig, schwer, oedemFaelle;
        Oedemcodierung codierung = JN;
    } faelle[] = {
        {"", "y", 1, 1, 0, 1, 1},       // oedema without WHZ: global and severe, never moderate
        {"-2.5", "y", 1, 1, 0, 1, 1},   // oedema wins over a moderate WHZ
        {"-2", "n", 1, 0, 0, 0, 0},     // -2 is no case
        {"-2.001", "n", 1, 1, 1, 0, 0},
        {"-3", "n", 1, 1, 1, 0, 0},     // -3 is moderate
        {"-3.001", "n", 1, 1, 0, 1, 0},
        {"-20", "n", 0, 0, 0, 0, 0},    // not computed
        {"", "n", 0, 0, 0, 0, 0},
        {"x", "n", 0, 0, 0, 0, 0},      // no number
        // Coded by grades: 1 to 3 are oedema as y is, 0 is none.
        {"", "2", 1, 1, 0, 1, 1, G},
        {"-2.5", "3", 1, 1, 0, 1, 1, G},
        {"0.5", "1", 1, 1, 0, 1, 1, G},
        {"0.5", "y", 1, 1, 0, 1, 1, G},
        {"0.5", "0", 1, 0, 0, 0, 0, G},
        {"-2.5", " 2 ", 1, 1, 0, 1, 1, G},  // blanks around the grade
        {"0.5", "4", 1, 0, 0, 0, 0, G},     // no grade
        {"0.5", "2", 1, 0, 0, 0, 0, JN},    // a grade under the y/n coding
        {"", "2", 0, 0, 0, 0, 0, JN},
    };
    for (const auto& f : faelle) {
        const SurveyTabelle t = Tabelle({K("1", "f", spalte::WHZ, f.whz, f.oedem)});
        const Praevalenzergebnis p = ClusterCI_WHZ(Alle(t, -1, 'n', f.codierung), Geschlecht::Alle);
        EXPECT_EQ((std::vector<int>{p.n, p.faelleGlobal, p.faelleMaessig, p.faelleSchwer, p.faelleOedem}),
                  (std::vector<int>{f.n, f.global, f.maessig, f.schwer, f.oedemFaelle}))
            << f.whz << " " << f.oedem;
        EXPECT_EQ(p.cluster[1].kinder, f.n);
    }
}

TEST_F(SurveyStatistik, GradedOedemaCountsWhereverYDoes) {
    // Five girls of 24 months, 11 kg, 85 cm: by weight and height none is wasted.
    const char* oedem[] = {"", "y", "3", "n", "2"};
    const struct {
        Oedemcodierung codierung;
        std::vector<bool> mitWhz;
        int faelle;
    } faelle[] = {{Oedemcodierung::Grade, {true, false, false, true, false}, 3},
                  {Oedemcodierung::JaNein, {true, false, true, true, true}, 1}};
    for (const auto& f : faelle) {
        std::vector<Kind> kinder;
        for (const char* o : oedem)
            kinder.push_back({{spalte::CLUSTER, "1"}, {spalte::SEX, "f"}, {spalte::MONTHS, "24"},
                              {spalte::WEIGHT, "11"}, {spalte::HEIGHT, "85"}, {spalte::EDEMA, o}});
        SurveyTabelle t = Tabelle(kinder);
        for (int r = 1; r <= 5; ++r) {
            BerechneZeile(t, r, 'N', f.codierung);
            EXPECT_EQ(!t.Zelle(spalte::WHZ, r).empty(), f.mitWhz[static_cast<size_t>(r - 1)]) << r;
            EXPECT_EQ(!t.Zelle(spalte::WAZ, r).empty(), f.mitWhz[static_cast<size_t>(r - 1)]) << r;
            EXPECT_FALSE(t.Zelle(spalte::HAZ, r).empty()) << r;
        }
        const Analysekopie k = Alle(t, -1, 'n', f.codierung);
        const Praevalenzergebnis p = ClusterCI_WHZ(k, Geschlecht::Maedchen);
        EXPECT_EQ((std::vector<int>{p.n, p.faelleGlobal, p.faelleMaessig, p.faelleSchwer, p.faelleOedem}),
                  (std::vector<int>{5, f.faelle, 0, f.faelle, f.faelle}));
        const Praevalenzergebnis m = ClusterCI_Median(k, 'N');
        EXPECT_EQ((std::vector<int>{m.n, m.faelleGlobal, m.faelleSchwer}), (std::vector<int>{5, f.faelle, f.faelle}));
        // The spreadsheet copy gives no weight-for-height per cent of median (field 18) with oedema.
        std::string datei = "dmy\r\n";
        for (int r = 0; r <= 5; ++r) {
            for (int c = 1; c <= spalte::LetzteStandard; ++c) datei += t.Zelle(c, r) + "\t";
            datei += "\r\n";
        }
        const std::string tabelle = SurveyFuerTabellenprogramm(datei, Variablentabelle{}, 'N', f.codierung);
        const std::vector<std::string> zeilen = TeileZeilen(tabelle);
        ASSERT_GE(zeilen.size(), 6u);
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(!SurveyFelder(zeilen[static_cast<size_t>(r)])[17].empty(), f.mitWhz[static_cast<size_t>(r - 1)]) << r;
    }
}

TEST_F(SurveyStatistik, WeightForHeightPerCentOfMedian) {
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    // Boy of 30 months, standing 85.0 cm: the WHO median weight is 11.67 kg (row 8731 + 200).
    const double m = WhoTabelle[8731 + 200].m;
    ASSERT_NEAR(m, 11.6707, 0.0001);
    auto kind = [](const char* gewicht, const char* oedem) {
        return Kind{{spalte::CLUSTER, "1"}, {spalte::SEX, "m"}, {spalte::MONTHS, "30"}, {spalte::WEIGHT, gewicht},
                    {spalte::HEIGHT, "85.0"}, {spalte::EDEMA, oedem}};
    };
    // 9.3 kg is 79.7 -> 80 % of the median (no case), 8.2 kg 70.3 -> 70 % (moderate), 8.1 kg 69 %
    // (severe), 9.2 kg 79 % (moderate); oedema is a global and severe case without a weight.
    SurveyTabelle t = Tabelle({kind("9.3", "n"), kind("8.2", "n"), kind("8.1", "n"), kind("9.2", "n"), kind("", "y"),
                               kind("", "n")});
    const SurveyTabelle vorher = t;
    const Praevalenzergebnis p = ClusterCI_Median(Alle(t), 'W');
    EXPECT_EQ(p.n, 5);
    EXPECT_EQ(p.faelleGlobal, 4);
    EXPECT_EQ(p.faelleMaessig, 2);
    EXPECT_EQ(p.faelleSchwer, 2);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 15; ++c) EXPECT_EQ(t.Zelle(c, r), vorher.Zelle(c, r)) << c << "," << r;
    ResetGlobalState();
}

TEST_F(SurveyStatistik, DesignEffect) {
    // Equal cluster rates: no variance of the ratio, deff 0.
    std::vector<Kind> gleich;
    for (int c = 1; c <= 3; ++c)
        for (int i = 0; i < 10; ++i) gleich.push_back(K(std::to_string(c), "m", spalte::WHZ, i == 0 ? "-2.5" : "0"));
    Designeffekt d = DesignEffect(Alle(Tabelle(gleich)), spalte::WHZ, -2);
    EXPECT_EQ(d.varianzQuote, 0.0);
    EXPECT_EQ(d.deff, 0.0);

    // Every child a case: not computable, 0.
    std::vector<Kind> alle;
    for (int c = 1; c <= 3; ++c) alle.push_back(K(std::to_string(c), "m", spalte::WHZ, "-3"));
    d = DesignEffect(Alle(Tabelle(alle)), spalte::WHZ, -2);
    EXPECT_EQ(d.deff, 0.0);
    EXPECT_EQ(d.varianzEinfach, 0.0);

    // By hand: clusters of 3, 2, 4 values with 1 case each, M = 9, A = 3, r = 1/3:
    // sum (a_i - r n_i)^2 = 0 + 1/9 + 1/9 = 2/9, var_r = (1/81)(3/2)(2/9) = 1/243,
    // var_srs = (1/3)(2/3)/9 = 2/81, deff = 1/6. "1" and "01" are two clusters here.
    std::vector<Kind> hand = {K("1", "m", spalte::WHZ, "-2.5"), K("1", "m", spalte::WHZ, "0"), K("1", "m", spalte::WHZ, "0"),
                              K("2", "m", spalte::WHZ, "-2.5"), K("2", "m", spalte::WHZ, "0"),
                              K("01", "m", spalte::WHZ, "-2.5"), K("01", "m", spalte::WHZ, "0"),
                              K("01", "m", spalte::WHZ, "0"), K("01", "m", spalte::WHZ, "0"),
                              K("2", "m", spalte::WHZ, "")};
    d = DesignEffect(Alle(Tabelle(hand)), spalte::WHZ, -2);
    EXPECT_EQ(d.clusterAnzahl, 3);
    EXPECT_NEAR(d.varianzQuote, 1.0 / 243, 1e-15);
    EXPECT_NEAR(d.varianzEinfach, 2.0 / 81, 1e-15);
    EXPECT_NEAR(d.deff, 1.0 / 6, 1e-12);
    // One cluster only: nothing to compare.
    EXPECT_EQ(DesignEffect(Alle(Tabelle({K("1", "m", spalte::WHZ, "-3"), K("1", "m", spalte::WHZ, "0")})), spalte::WHZ, -2).deff, 0.0);
}

// The text results of a small survey: three clusters, both sexes, one child with oedema, one
// row without an oedema value and one measured child without a cluster.
struct Textergebnisse : test::SurveyStatistikTest {
    void SetUp() override {
        test::SurveyStatistikTest::SetUp();
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    }
    static SurveyTabelle Kleine() {
        return Tabelle({
            K("1", "m", spalte::WHZ, "-2.5"), K("1", "f", spalte::WHZ, "-1.0"), K("1", "m", spalte::WHZ, "0.5"),
            K("2", "f", spalte::WHZ, "-3.2"), K("2", "m", spalte::WHZ, "-1.5"), K("2", "f", spalte::WHZ, "", "y"),
            K("3", "m", spalte::WHZ, "-2.1"), K("3", "f", spalte::WHZ, "0.2", ""), K("3", "m", spalte::WHZ, "-0.4"),
            K("3", "f", spalte::WHZ, "1.0"), Kind{{spalte::SEX, "m"}},
        });
    }
};

TEST_F(Textergebnisse, GoldenTextOfWhz) {
    SurveyTabelle t = Kleine();
    const Textergebnis e = TextResults(t, Alle(t, spalte::WHZ), "WHZ");
    // Worked by hand: 10 children, global 4 (40 %; clusters 1/3, 2/3, 1/4 -> half-width 25.06),
    // moderate 2 (20 %; 19.65), severe 2 (20 %; 43.66); boys 2 of 5 in clusters 1/2, 0/1, 1/2
    // (33.95); girls 2 of 5 in 0/1, 2/2, 0/2 (65.98). WHZ of 9 children: mean -1.00, SD
    // sqrt(16.6 / 8) = 1.44. Design effect (1/81)(3/2)(18/81) / (2/81) = 1/6.
    const std::vector<std::string> golden = {
        "Prevalences and statistics of WHZ:",
        "",
        "Global acute malnutrition",
        "WHZ below -2 z-scores and/or oedema",
        "All children ( 10): (  4) 40.0% (14.9-65.1 C.I.)",
        "Boys         (  5): (  2) 40.0% ( 6.1-73.9 C.I.)",
        "Girls        (  5): (  2) 40.0% ( 0.0-100.0 C.I.)",
        "",
        "Moderate acute malnutrition",
        "WHZ from -3 to below -2 z-scores, no oedema",
        "All children ( 10): (  2) 20.0% ( 0.4-39.6 C.I.)",
        "Boys         (  5): (  2) 40.0% ( 6.1-73.9 C.I.)",
        "Girls        (  5): (  0)  0.0% ( 0.0- 0.0 C.I.)",
        "",
        "Severe acute malnutrition",
        "WHZ below -3 z-scores and/or oedema",
        "All children ( 10): (  2) 20.0% ( 0.0-63.7 C.I.)",
        "Boys         (  5): (  0)  0.0% ( 0.0- 0.0 C.I.)",
        "Girls        (  5): (  2) 40.0% ( 0.0-100.0 C.I.)",
        "",
        "Prevalence of oedema: 10.0% (n=1)",
        "Mean \xB1 SD of WHZ          : -1.00\xB1" "1.44",
        "Design effect of WHZ < -2 : 0.17",
        "Missing z-scores: 2",
        "Z-scores excluded as implausible: 0",
        "",
        "Each line: (children): (cases) prevalence (95% confidence interval of a cluster sample).",
    };
    EXPECT_EQ(e.zeilen, golden);
    // The defaults reach the survey after the results: the row without oedema, the measured
    // child without a cluster.
    EXPECT_TRUE(e.standardwerte);
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 8), "n");
    EXPECT_EQ(t.Zelle(spalte::CLUSTER, 11), "1");
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 11), "n");
    EXPECT_EQ(t.Zelle(spalte::CLUSTER, 12), "");
    EXPECT_FALSE(TextResults(t, Alle(t, spalte::WHZ), "WHZ").standardwerte);
}

TEST_F(Textergebnisse, RowsWithoutMeasurementGetNoDefaults) {
    // The row a team has not typed yet: auto-filled with date, cluster, team, ID and household.
    SurveyTabelle t = Tabelle({K("1", "m", spalte::WHZ, "-2.5", "n"), K("1", "f", spalte::WHZ, "-1.0", "n"),
                               Kind{{spalte::SURVDATE, "12.03.2024"}, {spalte::CLUSTER, "1"}, {spalte::TEAM, "1"},
                                    {spalte::ID, "3"}, {spalte::HH, "2"}}});
    EXPECT_FALSE(TextResults(t, Alle(t, spalte::WHZ), "WHZ").standardwerte);
    EXPECT_EQ(t.Zelle(spalte::EDEMA, 3), "");
}

TEST_F(Textergebnisse, WazAndHazLines) {
    SurveyTabelle t = Tabelle({K("1", "m", spalte::HAZ, "-2.5", "y"), K("2", "f", spalte::HAZ, "-1"),
                               K("2", "f", spalte::HAZ, "0"), K("", "f", spalte::HAZ, "-1"), K("999", "f", spalte::HAZ, "-1")});
    for (int r = 1; r <= 5; ++r) t.Setze(spalte::WAZ, r, t.Zelle(spalte::HAZ, r));
    SurveyTabelle ohneStandardwerte = t;
    const Textergebnis haz = TextResults(t, Alle(t, spalte::HAZ), "HAZ");
    EXPECT_EQ(haz.zeilen[8], "Moderate stunting");
    // The child without a cluster counts as cluster 1 from these first figures on, as the message
    // says: clusters 1 (1 of 2) and 2 (0 of 2), 1 of 4 overall: half-width 1.96 x sqrt(1250 / 2)
    // = 49.0; the interval -24.0 to 74.0 stops at 0.
    EXPECT_TRUE(haz.standardwerte);
    EXPECT_EQ(haz.zeilen[10], "All children (  4): (  1) 25.0% ( 0.0-74.0 C.I.)");
    EXPECT_EQ(haz.zeilen[20], "");
    EXPECT_EQ(haz.zeilen[25], "Children left out (cluster not a whole number from 1 to 500): 1");
    // The design effect takes the cluster texts as they stand, "999" included, an empty one left
    // out: n 1, 2, 1 with 1, 0, 0 cases, sum (a_i M - A n_i)^2 = 14, var_r = (3/2) 14 / 4^4,
    // var_srs = 3/64: 1.75.
    EXPECT_NEAR(DesignEffect(Alle(ohneStandardwerte, spalte::WAZ), spalte::WAZ, -2).deff, 1.75, 1e-9);
    // WAZ takes the oedema of the WHZ rule; no WHZ value here, the child with oedema counts.
    const Textergebnis waz = TextResults(ohneStandardwerte, Alle(ohneStandardwerte, spalte::WAZ), "WAZ");
    EXPECT_EQ(waz.zeilen[2], "Global underweight");
    EXPECT_EQ(waz.zeilen[20], "Prevalence of oedema: 100.0% (n=1)");
    // With the child without a cluster in cluster 1 at once: n 2, 2, 1, M = 5, sum of squares
    // 9 + 4 + 1, var_r = (3/2) 14 / 5^4, var_srs = 0.2 x 0.8 / 5: 1.05.
    EXPECT_EQ(waz.zeilen[22], "Design effect of WAZ < -2 : 1.05");
    EXPECT_EQ(TextResults(t, Alle(t, spalte::WAZ), "WAZ").zeilen[22], "Design effect of WAZ < -2 : 1.05");
}

TEST_F(Textergebnisse, DesignEffectBeyond500ClustersSaysWhy) {
    // 501 clusters of two children, one a case: the prevalences leave out cluster 501, the
    // design effect (over the cluster texts) is not computed, and its line says why.
    std::vector<Kind> kinder;
    for (int c = 1; c <= 501; ++c) {
        kinder.push_back(K(std::to_string(c), "m", spalte::WHZ, c % 3 ? "-2.5" : "-1"));
        kinder.push_back(K(std::to_string(c), "f", spalte::WHZ, "0"));
    }
    SurveyTabelle t = Tabelle(kinder);
    const Textergebnis e = TextResults(t, Alle(t, spalte::WHZ), "WHZ");
    EXPECT_EQ(e.zeilen[22], "Design effect of WHZ < -2 : not computed, more than 500 clusters: 501");
    EXPECT_EQ(e.zeilen[25], "Children left out (cluster not a whole number from 1 to 500): 2");
    // 500 clusters: the design effect is there.
    t.SetzeZeilen(1001);
    EXPECT_NE(TextResults(t, Alle(t, spalte::WHZ), "WHZ").zeilen[22].find(": 0."), std::string::npos);
}

}  // namespace
}  // namespace kestrum
