// Household mortality: sums per cluster, death rates with cluster intervals and design effects,
// the random-sample calculator, the rows of the household grid and its table.
#include "core/Sprachdatei.h"
#include "survey/Bericht.h"
#include "survey/Mortalitaet.h"
#include "tests/survey/StatistikHilfen.h"

namespace kestrum {
namespace {

using Haushalt = std::array<std::string, 11>;
using SurveyMortalitaet = test::SurveyStatistikTest;

Mortalitaetsdaten Daten(std::vector<Haushalt> h) {
    Mortalitaetsdaten d;
    d.haushalte = std::move(h);
    return d;
}

Mortalitaetsergebnis Raten(const Mortalitaetsdaten& d, const std::string& tage = "90") {
    return Calculate_Mortality_Rate(MortDataTransfer(d).cluster, tage);
}

TEST_F(SurveyMortalitaet, EqualClustersGiveAnIntervalOfNoWidth) {
    // Two clusters of 100 with one death each in 90 days: P_c = 100.5, rate 2 / 201 x 10000 / 90.
    const Mortalitaetsdaten d = Daten({{"1", "1", "100", "20", "", "", "", "", "", "1", "0"},
                                       {"2", "2", "100", "20", "", "", "", "", "", "1", "0"}});
    const Mortalitaetsergebnis e = Raten(d);
    EXPECT_EQ(e.k, 2);
    EXPECT_NEAR(e.roh.rate, 2.0 / 201 * 10000 / 90, 1e-12);
    EXPECT_EQ(e.roh.halbbreite, 0.0);
    EXPECT_EQ(e.panel4, "1.11 (1.11-1.11)");
    EXPECT_EQ(e.panel6, "0.00");
    // No death under five: rate 0; its design effect divides by a variance of 0 and stays empty.
    EXPECT_EQ(e.panel8, "0.00 (0.00-0.00)");
    EXPECT_EQ(e.panel9, "");
}

TEST_F(SurveyMortalitaet, RatesOfTwoClustersByHand) {
    // Cluster 1: current 200 (40 under five), joined 4 (2), left 6 (2), births 8, deaths 3 (2);
    // cluster 2: current 100 (20), births 2, deaths 1 (1). Mid-period populations:
    // P1 = 200 + 1.5 - 4 - 2 + 3 = 198.5, P1<5 = 40 + 1 - 4 - 1 + 1 = 37 (births reduce it);
    // P2 = 99.5, P2<5 = 19.5; totals P = 298, P<5 = 56.5.
    // Crude: r = 4/298, 1.491 per 10,000 per day; half-width 1.96 sqrt(((3/198.5 - r)^2 +
    // (1/99.5 - r)^2) / 2) x 10000/90 = 0.581; deff 2 (0.3356^2 x 2) / 298^2 / (r (1 - r) / 298) = 0.114.
    // Under five: r = 3/56.5, 5.900; half-width 0.316.
    const Mortalitaetsdaten d = Daten({{"1", "1", "120", "25", "4", "2", "6", "2", "5", "2", "1"},
                                       {"2", "01", "80", "15", "", "", "", "", "3", "1", "1"},
                                       {"3", "2", "100", "20", "", "", "", "", "2", "1", "1"}});
    const Mortalitaetsergebnis e = Raten(d);
    EXPECT_TRUE(e.summenGueltig);
    EXPECT_EQ(e.summen, (std::array<long long, 9>{300, 4, 6, 60, 2, 2, 10, 4, 3}));
    EXPECT_EQ(e.panel4, "1.49 (0.91-2.07)");
    EXPECT_EQ(e.panel6, "0.11");
    EXPECT_EQ(e.panel8, "5.90 (5.58-6.22)");
    EXPECT_NEAR(e.unter5.deff, 0.0017644, 1e-6);
    EXPECT_EQ(e.panel9, "0.00");
}

TEST_F(SurveyMortalitaet, ClusterSumsInOnePass) {
    // A household without counts takes no part; one with counts whose cluster is empty, outside
    // 1..500 or no whole number (a typo like 999999999 costs nothing) or with a count that is no
    // whole number adds nothing and is named.
    const Mortalitaetsdaten d = Daten({{"1", "3", "5", "1", "", "", "", "", "", "", ""},
                                       {"2", "03", "4", "x", "1", "", "", "", "1", "", ""},
                                       {"3", "", "7", "", "", "", "", "", "", "", ""},
                                       {"4", "999999999", "7", "", "", "", "", "", "", "", ""},
                                       {"5", "A", "7", "", "", "", "", "", "", "", ""},
                                       {"6", "500", "2", "", "", "", "", "", "", "", "1"},
                                       {"7", "", "", "", "", "", "", "", "", "", ""}});
    const Clusteruebertragung u = MortDataTransfer(d);
    EXPECT_EQ(u.ungueltig, (std::vector<int>{2, 3, 4, 5}));
    ASSERT_EQ(u.cluster.size(), 500u);
    EXPECT_EQ(u.cluster[2], (std::array<std::string, 9>{"5", "", "", "1", "", "", "", "", ""}));
    EXPECT_EQ(u.cluster[499][0], "2");
    EXPECT_EQ(u.cluster[499][8], "1");
    EXPECT_EQ(u.cluster[0][0], "");
}

TEST_F(SurveyMortalitaet, ACountThatIsNoWholeNumberStopsTheRates) {
    // Two clusters of 100 with a death each: 1.11 (1.11-1.11). The second household's cluster or
    // a count typed in another way: what the rates cannot use is named on the page and in the
    // word report alike, never left out of the rates without a word.
    struct Fall {
        int spalte;
        const char* text;
        bool gueltig;
    };
    const Fall faelle[] = {{mor::AKTUELL, "100", true},   {mor::AKTUELL, " 100", true},  {mor::AKTUELL, "0100", true},
                           {mor::AKTUELL, "100 ", true},  {mor::AKTUELL, "1O0", false},  {mor::AKTUELL, "100.", false},
                           {mor::AKTUELL, "100,0", false}, {mor::AKTUELL, "B", false},   {mor::AKTUELL, "10 0", false},
                           {mor::AKTUELL, "1e2", false},  {mor::AKTUELL, "-8", false},   {mor::TOTE, "-1", false},
                           {mor::TOTE5, "0", true},       {mor::CLUSTER, "2", true},     {mor::CLUSTER, "02", true},
                           {mor::CLUSTER, "2.", false},   {mor::CLUSTER, "1O", false},   {mor::CLUSTER, "0", false},
                           {mor::CLUSTER, "501", false},  {mor::CLUSTER, "-2", false},   {mor::CLUSTER, "", false},
                           {mor::CLUSTER, "  ", false}};
    Survey s;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.spalte) + " '" + f.text + "'");
        Haushalt zweiter{"2", "2", "100", "", "", "", "", "", "", "1", ""};
        zweiter[static_cast<size_t>(f.spalte - 1)] = f.text;
        s.mortalitaet = Daten({{"1", "1", "100", "", "", "", "", "", "", "1", ""}, zweiter});
        s.ergebnisse.tage = "90";
        EXPECT_EQ(HaushaltZelleUngueltig(zweiter, f.spalte), !f.gueltig);
        const Clusteruebertragung u = MortDataTransfer(s.mortalitaet);
        const Mortalitaetsergebnis e = Calculate_Mortality_Rate(u.cluster, "90");
        const Berichtsergebnisse b = BerechneBerichtsergebnisse(s);
        if (f.gueltig) {
            EXPECT_TRUE(u.ungueltig.empty());
            EXPECT_EQ(e.panel4, "1.11 (1.11-1.11)");
            EXPECT_EQ(UngueltigeHaushalteText(u.ungueltig), "");
            EXPECT_EQ(b.sterberate, e.panel4);
        } else {
            // The household is named, never counted as one of nobody nor left out.
            EXPECT_EQ(u.ungueltig, std::vector<int>{2});
            const std::string t = UngueltigeHaushalteText(u.ungueltig);
            EXPECT_EQ(t.substr(t.size() - 3), ": 2") << t;
            EXPECT_EQ(b.sterberate, t);
            EXPECT_EQ(b.sterberateUnter5, t);
        }
    }
    // Every count column is checked; the household number is no count, a cluster is checked as
    // a cluster, blanks are an empty cell; an empty cluster is a fault only where there are counts.
    for (int c = mor::AKTUELL; c <= mor::TOTE5; ++c) {
        EXPECT_TRUE(MorZelleUngueltig(c, "8.")) << c;
        EXPECT_TRUE(MorZelleUngueltig(c, "-3")) << c;
    }
    EXPECT_FALSE(MorZelleUngueltig(mor::HH, "12a"));
    EXPECT_TRUE(MorZelleUngueltig(mor::CLUSTER, "1O"));
    EXPECT_FALSE(MorZelleUngueltig(mor::TOTE, "  "));
    const Haushalt ohneZahlen{"7", "", "", "", "", "", "", "", "", "", ""};
    EXPECT_FALSE(HaushaltZelleUngueltig(ohneZahlen, mor::CLUSTER));
    EXPECT_TRUE(MortDataTransfer(Daten({ohneZahlen})).ungueltig.empty());
}

TEST_F(SurveyMortalitaet, WhatCannotBeComputedStaysEmpty) {
    const Mortalitaetsdaten zwei = Daten({{"1", "1", "100", "20", "", "", "", "", "", "1", "0"},
                                          {"2", "2", "100", "20", "", "", "", "", "", "1", "0"}});
    // One cluster with data: nothing, not even the totals.
    const Mortalitaetsergebnis eins = Raten(Daten({zwei.haushalte[0]}));
    EXPECT_FALSE(eins.summenGueltig);
    EXPECT_EQ(eins.panel4 + eins.panel6 + eins.panel8 + eins.panel9, "");
    // A recall period that is no whole number above 0: no rates, the design effects stay.
    for (const char* tage : {"x", "0", "", "-90"}) {
        const Mortalitaetsergebnis e = Raten(zwei, tage);
        EXPECT_EQ(e.panel4, "") << tage;
        EXPECT_EQ(e.panel8, "") << tage;
        EXPECT_EQ(e.panel6, "0.00") << tage;
    }
    // A cluster without children under five: the crude rate stands, the under-five one cannot.
    Mortalitaetsdaten ohne = zwei;
    ohne.haushalte[1][3] = "0";
    const Mortalitaetsergebnis e = Raten(ohne);
    EXPECT_EQ(e.panel4, "1.11 (1.11-1.11)");
    EXPECT_EQ(e.panel8, "");
    // A cell of the cluster grid typed as no whole number: nothing is computed.
    Clustersummen c = MortDataTransfer(zwei).cluster;
    c[1][7] = "1.5";
    EXPECT_FALSE(Calculate_Mortality_Rate(c, "90").summenGueltig);
}

TEST_F(SurveyMortalitaet, RandomSample) {
    // a = 90 days, b = 1000 current, f = 5 deaths: P = 1002.5, r = 0.0049875, rate 0.554,
    // half-width 1.96 sqrt(r (1 - r) / P) x 10000 / 90 = 0.485.
    EXPECT_EQ(Zufallsstichprobe("90", "5", "1000", "0", "0", "0"), "0.55 (0.07-1.04)");
    Dezimalzeichen = ',';
    EXPECT_EQ(Zufallsstichprobe("90", "5", "1000", "0", "0", "0"), "0,55 (0,07-1,04)");
    Dezimalzeichen = '.';
    // Births and joiners lower the population, leavers and deaths raise it by half.
    EXPECT_EQ(Zufallsstichprobe("90", "5", "1000", "10", "0", "0"), Zufallsstichprobe("90", "5", "995", "0", "0", "0"));
    EXPECT_EQ(Zufallsstichprobe("90", "5", "1000", "0", "4", "4"), Zufallsstichprobe("90", "5", "1000", "0", "0", "0"));
    for (const auto& fall : std::vector<std::array<std::string, 6>>{{"", "5", "1000", "0", "0", "0"},
                                                                    {"90", "5", "", "0", "0", "0"},
                                                                    {"0", "5", "1000", "0", "0", "0"},
                                                                    {"90", "5", "x", "0", "0", "0"},
                                                                    {"90", "5", "1000", "0", "", "0"},
                                                                    {"90", "0", "0", "0", "0", "0"},
                                                                    {"90", "10", "0", "0", "0", "0"}})
        EXPECT_EQ(Zufallsstichprobe(fall[0], fall[1], fall[2], fall[3], fall[4], fall[5]), "") << fall[0] << " " << fall[2];
}

TEST_F(SurveyMortalitaet, RowsOfTheHouseholdGrid) {
    Mortalitaetsdaten d;
    EXPECT_TRUE(SetzeMorZelle(d, mor::TOTE, 4, "1"));
    EXPECT_EQ(d.haushalte.size(), 3u);
    EXPECT_EQ(MorZelle(d, mor::TOTE, 4), "1");
    EXPECT_EQ(MorZelle(d, mor::TOTE, 40), "");
    EXPECT_FALSE(SetzeMorZelle(d, 0, 4, "x"));
    EXPECT_FALSE(SetzeMorZelle(d, mor::HH, 1, "x"));
    EXPECT_FALSE(SetzeMorZelle(d, mor::HH, MorZeilen, "x"));
    // Emptying the last household drops the empty rows at the end.
    SetzeMorZelle(d, mor::TOTE, 4, "");
    EXPECT_TRUE(d.haushalte.empty());

    // Insert moves the rows from there on down and empties the row; delete moves them up.
    for (int r = 2; r <= 5; ++r) SetzeMorZelle(d, mor::HH, r, std::to_string(r));
    MorZeileEinfuegen(d, 3);
    EXPECT_EQ((std::vector<std::string>{MorZelle(d, 1, 2), MorZelle(d, 1, 3), MorZelle(d, 1, 4), MorZelle(d, 1, 6)}),
              (std::vector<std::string>{"2", "", "3", "5"}));
    MorZeileLoeschen(d, 2);
    EXPECT_EQ((std::vector<std::string>{MorZelle(d, 1, 2), MorZelle(d, 1, 3), MorZelle(d, 1, 5), MorZelle(d, 1, 6)}),
              (std::vector<std::string>{"", "3", "5", ""}));

    // At the grid's end: insert pushes the second-last row out and keeps the last; delete keeps
    // the last row's content in the last row as well.
    Mortalitaetsdaten voll;
    voll.haushalte.resize(MaxHaushalte);
    for (int r = MorZeilen - 4; r < MorZeilen; ++r) SetzeMorZelle(voll, mor::HH, r, std::to_string(r));
    MorZeileEinfuegen(voll, MorZeilen - 4);
    EXPECT_EQ((std::vector<std::string>{MorZelle(voll, 1, 9996), MorZelle(voll, 1, 9997), MorZelle(voll, 1, 9998),
                                        MorZelle(voll, 1, 9999)}),
              (std::vector<std::string>{"", "9996", "9997", "9999"}));
    MorZeileLoeschen(voll, 9996);
    EXPECT_EQ((std::vector<std::string>{MorZelle(voll, 1, 9996), MorZelle(voll, 1, 9997), MorZelle(voll, 1, 9998),
                                        MorZelle(voll, 1, 9999)}),
              (std::vector<std::string>{"9996", "9997", "9999", "9999"}));
    EXPECT_EQ(voll.haushalte.size(), static_cast<size_t>(MaxHaushalte));
}

TEST_F(SurveyMortalitaet, TakeOverAndSpreadsheetTable) {
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    SurveyTabelle t(25, 6);
    t.StandardnamenSetzen();
    const char* hh[] = {"1", "2", "2", ""};
    for (int r = 1; r <= 4; ++r) {
        t.Setze(spalte::HH, r, hh[r - 1]);
        t.Setze(spalte::CLUSTER, r, r < 4 ? "7" : "");
    }
    Mortalitaetsdaten d = Daten({{"9", "9", "50", "", "", "", "", "", "", "", ""}});
    HaushalteUebernehmen(d, t);
    // One row per child, duplicates included; the rest of the old rows is gone.
    ASSERT_EQ(d.haushalte.size(), 3u);
    EXPECT_EQ(d.haushalte[1], (Haushalt{"2", "7", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(d.haushalte[2][0], "2");

    d.haushalte[0][9] = "1";
    d.haushalte.push_back({});
    EXPECT_EQ(MorTabelle(d),
              "Household\tCluster\tCurrent members\t\tJoined\t\tLeft\t\tBirths\tDeaths\t\t\n"
              "\t\ttotal\t< 5\ttotal\t< 5\ttotal\t< 5\t\ttotal\t< 5\t\n"
              "1\t7\t\t\t\t\t\t\t\t1\t\t\n"
              "2\t7" + std::string(10, '\t') + "\n"
              "2\t7" + std::string(10, '\t') + "\n");
}

}  // namespace
}  // namespace kestrum
