// The plausibility report: flagged rows and their hints, the age distribution, digit preference,
// spread, skewness and kurtosis, the team tables and the cases over clusters.
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Rtf.h"
#include "core/Sprachdatei.h"
#include "survey/Plausibilitaet.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/survey/StatistikHilfen.h"

#include <cmath>
#include "tests/Gerendert.h"
#include "tests/Rtfpruefung.h"

namespace kestrum {
namespace {

using kestrum::test::GanzesDokument;

using test::Kind;
using test::Tabelle;

struct SurveyPlausibilitaet : test::SurveyStatistikTest {
    void SetUp() override {
        test::SurveyStatistikTest::SetUp();
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    }
    // The report with its keep-with-next groups unwrapped: what the sections hold, as text.
    static std::string Bericht(const SurveyTabelle& t, Analyseoptionen o = {}) {
        return OhneHaltegruppen(Plausibilitaetsbericht(t, Variablentabelle(), o));
    }
    static std::string OhneHaltegruppen(std::string d) {
        const std::string auf = "{\\keepn ";
        for (size_t p = d.find(auf); p != std::string::npos; p = d.find(auf, p)) {
            int tiefe = 1;
            size_t i = p + auf.size();
            for (; i < d.size() && tiefe > 0; ++i) {
                if (d[i] == '\\') ++i;
                else if (d[i] == '{') ++tiefe;
                else if (d[i] == '}') --tiefe;
            }
            if (tiefe == 0) d.erase(i - 1, 1);
            d.erase(p, auf.size());
        }
        return d;
    }
    // The text between two markers of the report.
    static std::string Zwischen(const std::string& d, const std::string& von, const std::string& bis) {
        const size_t a = d.find(von);
        if (a == std::string::npos) return "<" + von + " missing>";
        const size_t b = d.find(bis, a + von.size());
        return d.substr(a + von.size(), b == std::string::npos ? std::string::npos : b - a - von.size());
    }
};

Kind Z(const char* waz, const char* haz, const char* whz, const char* sex = "m") {
    return {{spalte::SEX, sex}, {spalte::WAZ, waz}, {spalte::HAZ, haz}, {spalte::WHZ, whz}};
}

TEST_F(SurveyPlausibilitaet, FlagsAroundTheMeanWithTheirHints) {
    // Mean WAZ -1.2 with the range -3..3: -4.1 and 1.7 stay, -4.3 and 1.9 are flagged; the row
    // without WAZ is never flagged, rows without SEX are not tested; HAZ and WHZ all 0.
    const SurveyTabelle t = Tabelle({Z("-4.1", "0", "0"), Z("1.7", "0", "0"), Z("-4.3", "0", "0"), Z("1.9", "0", "0"),
                                     Z("", "0", "0"), Z("-9", "0", "0", ""), Z("6.6", "0", "0", "")});
    Analyseoptionen o;
    o.zMin = -3;
    o.zMax = 3;
    const std::string d = Bericht(t, o);
    const std::string flaggen = Zwischen(d, "Z-scores far from the survey mean (mean -3.0, mean +3.0): \\b0\\par\\par ",
                                         "\\par\\par\\b Age");
    // WAZ alone with equal distances of HAZ and WHZ: the age. One tab stop for the list, past the
    // widest line number, so "Line 3:" and "Line 12345:" align; the default stops after it.
    EXPECT_EQ(flaggen, "\\pard\\tx1600 Line 3:\t WAZ (-4.3), the age is probably wrong \\par Line 4:\t WAZ (1.9), the age "
                       "is probably wrong \\par \\pard ");
}

// A code EDEMA does not know under the survey's coding is listed with its row: the child would
// otherwise count as one without oedema unnoticed.
TEST_F(SurveyPlausibilitaet, EdemaCodesTheCodingDoesNotDefineAreListed) {
    SurveyTabelle t = Tabelle({Z("0", "0", "0"), Z("0", "0", "0"), Z("0", "0", "0"), Z("0", "0", "0")});
    t.Setze(spalte::EDEMA, 1, "y");
    t.Setze(spalte::EDEMA, 2, "9");
    t.Setze(spalte::EDEMA, 3, "2");
    Analyseoptionen o;
    const std::string kopf = "EDEMA codes that the oedema coding does not define: \\b0\\par\\par ";
    EXPECT_EQ(Zwischen(Bericht(t, o), kopf, "\\pard"), "Line 2:\t EDEMA (9) \\par Line 3:\t EDEMA (2) \\par ");
    o.oedem = Oedemcodierung::Grade;
    EXPECT_EQ(Zwischen(Bericht(t, o), kopf, "\\pard"), "Line 2:\t EDEMA (9) \\par ");
    t.Setze(spalte::EDEMA, 2, "1");
    EXPECT_EQ(Bericht(t, o).find("EDEMA codes"), std::string::npos);
}

TEST_F(SurveyPlausibilitaet, HintTable) {
    const struct {
        bool waz, haz, whz;
        double dWAZ, dHAZ, dWHZ;
        int hinweis;
    } faelle[] = {
        {true, false, false, 4, 1, 2, 895},   // WAZ, WHZ further than HAZ: weight
        {true, false, false, 4, 2, 1, 896},   // WAZ, HAZ further: age
        {false, true, false, 1, 4, 2, 897},   // HAZ, WHZ further than WAZ: height
        {false, true, false, 2, 4, 1, 896},
        {false, false, true, 1, 2, 4, 897},   // WHZ, HAZ further than WAZ: height
        {false, false, true, 2, 1, 4, 895},
        {true, true, false, 4, 4, 0, 896},
        {true, false, true, 4, 0, 4, 895},
        {false, true, true, 0, 4, 4, 897},
        {true, true, true, 4, 4, 4, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Hinweis(f.waz, f.haz, f.whz, f.dWAZ, f.dHAZ, f.dWHZ), f.hinweis) << f.waz << f.haz << f.whz;
}

TEST_F(SurveyPlausibilitaet, AgeDistribution) {
    // 6.5 months is month 6, 7.5 month 8 (halves to even); the bars start at month 6 at the latest.
    std::vector<Kind> k;
    for (const char* m : {"6.5", "7.5", "7.4", "10", "10.49", "", "x"}) k.push_back({{spalte::MONTHS, m}});
    std::array<int, 73> m = Monatszaehlung(Tabelle(k));
    EXPECT_EQ(m[6], 1);
    EXPECT_EQ(m[7], 1);
    EXPECT_EQ(m[8], 1);
    EXPECT_EQ(m[10], 2);
    const std::string d = Bericht(Tabelle({{{spalte::MONTHS, "10"}}, {{spalte::MONTHS, "11.6"}}}));
    EXPECT_EQ(Zwischen(d, "Age distribution \\b0\\par\\par ", "\\par\\par\\b Digit"),
              "Month 6  : \\par Month 7  : \\par Month 8  : \\par Month 9  : \\par Month 10 : #\\par Month 11 : \\par "
              "Month 12 : #\\par ");
    // 131 children in one month: a scale of 3, 131 / 3 = 43.7 -> 44 marks.
    std::vector<Kind> viele(131, Kind{{spalte::MONTHS, "24"}});
    viele.push_back({{spalte::MONTHS, "1"}});
    const std::string v = Bericht(Tabelle(viele));
    EXPECT_NE(v.find("Month 24 : " + std::string(44, '#') + "\\par "), std::string::npos);
    EXPECT_NE(v.find("Month 1  : \\par "), std::string::npos);  // 1 / 3 rounds to none
}

TEST_F(SurveyPlausibilitaet, DigitsAfterEitherDecimalMark) {
    const struct {
        const char* zelle;
        int ziffer;
    } faelle[] = {{"12,3", 3}, {"12.3", 3}, {"12", 0}, {"12.34", 3}, {" 9.7 ", 7}, {".5", 5},
                  // "12." and "12," are 12.0 as "12" is.
                  {"12,", 0}, {"12.", 0},
                  // A cell that is no number has no digit.
                  {"12.a", -1}, {"", -1}, {"12.3a", -1}, {"abc", -1}, {"-", -1}, {"n/a", -1}, {" ", -1}, {".", -1}};
    for (const auto& f : faelle) EXPECT_EQ(Ziffer(f.zelle), f.ziffer) << f.zelle;

    const SurveyTabelle t = Tabelle({{{spalte::WEIGHT, "10.0"}}, {{spalte::WEIGHT, "10,5"}}, {{spalte::WEIGHT, "11"}},
                                     {{spalte::WEIGHT, "12,"}}, {{spalte::WEIGHT, "n/a"}}, {{spalte::WEIGHT, "-"}},
                                     {{spalte::HEIGHT, "80.5"}}});
    const Ziffernzaehlung z = Ziffern(t, spalte::WEIGHT);
    EXPECT_EQ(z.gesamt, 4);
    EXPECT_EQ(z.anzahl[0], 3);
    EXPECT_EQ(z.anzahl[5], 1);
    const std::string d = Bericht(t);
    EXPECT_NE(d.find("Digit preference Weight: \\b0\\par\\par Digit .0  : ###\\par Digit .1  : \\par "), std::string::npos);
    EXPECT_NE(d.find("Digit .5  : #\\par Digit .6  : \\par Digit .7  : \\par Digit .8  : \\par Digit .9  : \\par "
                     "\\par\\par\\b Digit preference Height"),
              std::string::npos);
}

TEST_F(SurveyPlausibilitaet, SpreadAndPrevalence) {
    // WHZ -3, -1, 1 (mean -1, SD 2); HAZ 0 and 2 (mean 1, SD 1.414).
    const SurveyTabelle t = Tabelle({Z("", "0", "-3"), Z("", "2", "-1"), Z("", "", "1")});
    const std::string d = Bericht(t);
    EXPECT_EQ(Zwischen(d, "Spread and prevalence of WHZ \\b0\\par\\par ", "\\par\\par\\b Spread and prevalence of HAZ"),
              "Standard deviation: 2.000 (The SD should be between 0.80 and 1.20) \\par "
              "Prevalence below -2 z-scores, observed:  33.3% \\par "
              "Prevalence below -2 z-scores expected with the observed mean and SD:  30.9% \\par "
              "Prevalence below -2 z-scores expected with the observed mean and an SD of 1:  15.9% \\par ");
    EXPECT_EQ(Zwischen(d, "Spread and prevalence of HAZ \\b0\\par\\par ", "\\par\\par\\b Skewness"),
              "Standard deviation: 1.414 (The SD should be between 1.10 and 1.30) \\par "
              "Prevalence below -2 z-scores, observed:   0.0% \\par "
              "Prevalence below -2 z-scores expected with the observed mean and SD:   1.7% \\par "
              "Prevalence below -2 z-scores expected with the observed mean and an SD of 1:   0.1% \\par ");
    // A spread of 0: the heading and "not computable".
    const std::string null = Bericht(Tabelle({Z("", "1", "-1"), Z("", "1", "-1")}));
    EXPECT_EQ(Zwischen(null, "Spread and prevalence of WHZ \\b0\\par\\par ", "\\par\\par\\b Spread and prevalence of HAZ"),
              "not computable \\par ");
    // Without WHZ values the section keeps only its heading, the HAZ part included.
    const std::string ohne = Bericht(Tabelle({Z("", "1", "")}));
    EXPECT_NE(ohne.find("Spread and prevalence of WHZ \\b0\\par\\par \\par\\par\\b Skewness"), std::string::npos);
}

TEST_F(SurveyPlausibilitaet, SkewnessAndKurtosis) {
    // Values 0, 0, 0, 4: mean 1, SD 2, z = -0.5 (x3) and 1.5: S3 = 3, S4 = 5.25;
    // G1 = 4 / (3 x 2) x 3 = 2, limit 2 sqrt(6/4) = 2.449; G2 = 20 / 6 x 5.25 - 27 / 2 = 4,
    // limit 2 sqrt(6) = 4.899.
    const Momente m = SchiefeUndWoelbung({0, 0, 0, 4}, 1, 2);
    ASSERT_TRUE(m.berechenbar);
    EXPECT_NEAR(m.g1, 2, 1e-12);
    EXPECT_NEAR(m.g2, 4, 1e-12);
    EXPECT_NEAR(m.grenzeSchiefe, 2 * std::sqrt(1.5), 1e-12);
    EXPECT_NEAR(m.grenzeWoelbung, 2 * std::sqrt(6.0), 1e-12);
    EXPECT_FALSE(SchiefeUndWoelbung({1, 1, 1, 1}, 1, 0).berechenbar);
    EXPECT_FALSE(SchiefeUndWoelbung({0, 1, 2}, 1, 1).berechenbar);

    const std::string vier = Bericht(Tabelle({Z("", "", "0"), Z("", "", "0"), Z("", "", "0"), Z("", "", "4")}));
    EXPECT_EQ(Zwischen(vier, "Skewness and kurtosis of WHZ \\b0\\par\\par ", "\\par\\par\\b Cases"),
              "Skewness:  2.000 => no significant skewness \\par (Beyond twice the square root of 6/n the distribution "
              "is not symmetric: a group of children lies apart, or measurements are wrong.) \\par "
              "Kurtosis:  4.000 => no significant kurtosis \\par(Beyond twice the square root of 24/n the tails are "
              "heavier or lighter than those of a normal distribution.) \\par\\par ");
    const std::string drei = Bericht(Tabelle({Z("", "", "0"), Z("", "", "0"), Z("", "", "4")}));
    EXPECT_EQ(Zwischen(drei, "Skewness and kurtosis of WHZ \\b0\\par\\par ", "\\par\\par\\b Cases"), "");
    const std::string gleich = Bericht(Tabelle({Z("", "", "1"), Z("", "", "1"), Z("", "", "1"), Z("", "", "1")}));
    EXPECT_EQ(Zwischen(gleich, "Skewness and kurtosis of WHZ \\b0\\par\\par ", "\\par\\par\\b Cases"), "not computable \\par ");
}

TEST_F(SurveyPlausibilitaet, TeamTables) {
    // Team "{A}" (escaped in the document) with weights 10.0 and 10.5 and WHZ -1, 1; team "2"
    // with no weight, no height and no WHZ: "-" in its columns.
    std::vector<Kind> k = {{{spalte::TEAM, "{A}"}, {spalte::WEIGHT, "10.0"}, {spalte::WHZ, "-1"}},
                           {{spalte::TEAM, "{A}"}, {spalte::WEIGHT, "10.5"}, {spalte::WHZ, "1"}},
                           {{spalte::TEAM, "2"}, {spalte::SEX, "m"}}};
    const std::string d = Bericht(Tabelle(k));
    EXPECT_NE(d.find("\\par\\b Team \\tab\\tab \\{A\\} \\tab 2 \\tab  \\b0\\par "), std::string::npos);
    EXPECT_NE(d.find("\\b Digit preference of weight by team (%): \\b0\\par .0  : \\tab\\tab 50 \\tab - \\tab \\par "
                     ".1  : \\tab\\tab 0 \\tab - \\tab \\par "),
              std::string::npos);
    EXPECT_NE(d.find(".5  : \\tab\\tab 50 \\tab - \\tab \\par "), std::string::npos);
    EXPECT_NE(d.find("\\b Digit preference of height by team (%): \\b0\\par .0  : \\tab\\tab - \\tab - \\tab \\par "),
              std::string::npos);
    EXPECT_NE(d.find("\\b WHZ by team \\b0\\par SD \\tab\\tab  1.41 \\tab - \\tab  \\par "), std::string::npos);
    // One team only: no team section.
    k[2][spalte::TEAM] = "{A}";
    EXPECT_EQ(Bericht(Tabelle(k)).find("Survey teams"), std::string::npos);
}

TEST_F(SurveyPlausibilitaet, CasesOverClusters) {
    // One WHZ < -2 in each of clusters 1, 2 and 3, two in cluster 04; rows without WHZ and a
    // WHZ of -2 count nowhere.
    std::vector<Kind> k;
    for (const char* c : {"1", "2", "3", "04", "4"}) k.push_back({{spalte::CLUSTER, c}, {spalte::WHZ, "-2.5"}});
    k.push_back({{spalte::CLUSTER, "5"}});
    k.push_back({{spalte::CLUSTER, "5"}, {spalte::WHZ, "-2"}});
    const std::string d = Bericht(Tabelle(k));
    EXPECT_EQ(Zwischen(d, "Cases of WHZ below -2 per cluster \\b0\\par\\par ", "}"),
              "\t\t\t\t\tNumber of clusters \\par 1  case(s) in the cluster:\t###\\par 2  case(s) in the cluster:\t#\\par "
              "\\par ");
}

// Each heading, with the blank line under it, and each short team table keeps with what follows it.
TEST_F(SurveyPlausibilitaet, HeadingsAndTeamTablesKeepWithWhatFollows) {
    std::vector<Kind> k = {{{spalte::TEAM, "A"}, {spalte::WEIGHT, "10.0"}, {spalte::WHZ, "-1"}, {spalte::SEX, "m"},
                            {spalte::WAZ, "-9"}, {spalte::HAZ, "0"}, {spalte::EDEMA, "9"}},
                           {{spalte::TEAM, "B"}, {spalte::WEIGHT, "10.5"}, {spalte::WHZ, "1"}, {spalte::SEX, "m"},
                            {spalte::WAZ, "0"}, {spalte::HAZ, "0"}},
                           {{spalte::TEAM, "B"}, {spalte::WHZ, "1.5"}, {spalte::SEX, "m"}, {spalte::WAZ, "0"}, {spalte::HAZ, "0"}},
                           {{spalte::TEAM, "B"}, {spalte::WHZ, "-2.5"}, {spalte::SEX, "m"}, {spalte::CLUSTER, "1"}}};
    const std::string d = Plausibilitaetsbericht(Tabelle(k), Variablentabelle(), {});
    for (const std::string& kopf :
         {std::string("Z-scores far from the survey mean"), std::string("EDEMA codes"), std::string("Age distribution"),
          std::string("Digit preference Weight"), std::string("Digit preference Height"),
          std::string("Spread and prevalence of WHZ"), std::string("Spread and prevalence of HAZ"),
          std::string("Skewness and kurtosis"), std::string("Survey teams"), std::string("Cases of WHZ below -2")}) {
        SCOPED_TRACE(kopf);
        EXPECT_NE(d.find("\\par\\par{\\keepn \\b " + kopf), std::string::npos);
    }
    EXPECT_NE(d.find("\\b0\\par\\par \t\t\t\t\tNumber of clusters \\par }"), std::string::npos);
    // The team tables: every line but the last of each keeps with the next.
    EXPECT_NE(d.find("{\\keepn \\b Digit preference of weight by team (%): \\b0\\par }{\\keepn .0  : "), std::string::npos);
    EXPECT_NE(d.find("}.9  : \\tab\\tab"), std::string::npos);
    EXPECT_NE(d.find("{\\keepn \\b WHZ by team \\b0\\par }{\\keepn SD "), std::string::npos);
    EXPECT_TRUE(GanzesDokument(d));
}

// More than ten teams: the four team tables are repeated for each group of at most ten, under
// the group's own team line, and the title ends its bold.
TEST_F(SurveyPlausibilitaet, ManyTeamsAreCutIntoGroupsOfTen) {
    std::vector<Kind> k;
    for (int t = 1; t <= 12; ++t)
        k.push_back({{spalte::TEAM, std::to_string(t)}, {spalte::WEIGHT, "10." + std::to_string(t % 10)}, {spalte::WHZ, "-1"},
                     {spalte::SEX, "m"}, {spalte::WAZ, "0"}, {spalte::HAZ, "0"}});
    const std::string d = Plausibilitaetsbericht(Tabelle(k), Variablentabelle(), {});
    std::string erste = "{\\keepn \\b Survey teams \\b0\\par \\par\\b Team \\tab\\tab ";
    for (int t = 1; t <= 10; ++t) erste += std::to_string(t) + " \\tab ";
    EXPECT_NE(d.find(erste + " \\b0\\par }"), std::string::npos);
    EXPECT_NE(d.find("\\par\\par{\\keepn \\b Team \\tab\\tab 11 \\tab 12 \\tab  \\b0\\par }"), std::string::npos);
    for (const char* tabelle : {"Digit preference of weight by team", "Digit preference of height by team", "WHZ by team",
                                "HAZ by team"}) {
        size_t n = 0;
        for (size_t p = d.find(tabelle); p != std::string::npos; p = d.find(tabelle, p + 1)) ++n;
        EXPECT_EQ(n, 2u) << tabelle;
    }
    // Each row of the second group holds the two teams' values only.
    const size_t sd = d.find("SD \\tab\\tab ", d.find("Team \\tab\\tab 11 "));
    ASSERT_NE(sd, std::string::npos);
    const std::string zeile = d.substr(sd + 12, d.find("\\par", sd) - sd - 12);
    size_t tabs = 0;
    for (size_t p = zeile.find("\\tab"); p != std::string::npos; p = zeile.find("\\tab", p + 1)) ++tabs;
    EXPECT_EQ(tabs, 2u) << zeile;
    EXPECT_EQ(d.rfind(SurveyRtfKopf() + "Plausibility check of the survey data \\b0\\fs24\\par", 0), 0u);
    EXPECT_TRUE(GanzesDokument(d));
}

TEST_F(SurveyPlausibilitaet, EmptyAndBrokenSurveysGiveAReport) {
    for (const SurveyTabelle& t : {Tabelle({}), Tabelle({{{spalte::WEIGHT, "12.3a"}, {spalte::HEIGHT, "8,"}, {spalte::WHZ, "x"},
                                                          {spalte::MONTHS, "abc"}, {spalte::SEX, "m"}, {spalte::CLUSTER, "999999999"}}})}) {
        const std::string d = Bericht(t);
        EXPECT_EQ(d.rfind(SurveyRtfKopf() + "Plausibility check of the survey data \\b0\\fs24\\par", 0), 0u);
        // Held without its final brace, which the output adds.
        EXPECT_EQ(d.substr(d.size() - 5), "\\par ");
        EXPECT_NE(d.find("Cases of WHZ below -2 per cluster"), std::string::npos);
    }
}


TEST_F(SurveyPlausibilitaet, TheExampleSurveyIsOneWholeDocumentInEveryChoiceOfItsOptions) {
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    SurveyLesebericht gelesen;
    std::optional<Survey> beispiel =
        OeffneSurveyDatei(std::string(KESTRUM_BIN_DIR) + "/example.as", Survey(), gelesen);
    ASSERT_TRUE(beispiel);
    // A grade the yes/no coding does not know, so that the coding shows in the report.
    beispiel->daten.Setze(spalte::EDEMA, 3, "2");
    for (const char referenz : {'N', 'W'})
        for (const char ausschluss : {'v', 'p', 'n'})
            for (const bool alter : {false, true})
                for (const bool jaNein : {true, false}) {
                    Survey s = *beispiel;
                    s.referenz = referenz;
                    s.optionen.ausschluss = ausschluss;
                    s.optionen.altersBeschraenkung = alter;
                    s.optionen.oedemJaNein = jaNein;
                    s.optionen.zMin = ausschluss == 'p' ? "-2.5" : "-3.0";
                    BerechneAlleZeilen(s);
                    SCOPED_TRACE((std::string{referenz, ' ', ausschluss, ' ', alter ? 'a' : '-', ' ', jaNein ? 'y' : 'g'}));
                    const std::string d = Plausibilitaetsbericht(s.daten, s.variablen, AnalyseoptionenAus(s.optionen));
                    ASSERT_TRUE(GanzesDokument(d)) << d.substr(d.size() - 40);
                    EXPECT_NE(LiesRtf(d + "}").Klartext().indexOf(QStringLiteral("Cases of WHZ below -2 per cluster")), -1);
                    // The z-scores of the chosen reference, the chosen range and coding.
                    EXPECT_NE(d.find("Line 5:\t WAZ (" + s.daten.Zelle(spalte::WAZ, 5) + ")"), std::string::npos);
                    EXPECT_NE(d.find(ausschluss == 'p' ? "(mean -2.5, mean +3.0)" : "(mean -3.0, mean +3.0)"),
                              std::string::npos);
                    EXPECT_EQ(d.find("Line 3:\t EDEMA (2)") != std::string::npos, jaNein);
                }
}

// The example survey's report as the office suite lays it out, in every choice of its options and
// with flag ranges that move its page breaks: no page ends with a heading, a table's head or a
// label of the team tables.
TEST_F(SurveyPlausibilitaet, NoHeadingEndsAPageInTheOfficeSuite) {
    if (!test::BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    SurveyLesebericht gelesen;
    std::optional<Survey> beispiel =
        OeffneSurveyDatei(std::string(KESTRUM_BIN_DIR) + "/example.as", Survey(), gelesen);
    ASSERT_TRUE(beispiel);
    beispiel->daten.Setze(spalte::EDEMA, 3, "2");
    // Teams, so that the team tables are there too.
    for (int r = 1; r < beispiel->daten.Zeilen(); ++r)
        if (beispiel->daten.Zelle(spalte::TEAM, r).empty()) beispiel->daten.Setze(spalte::TEAM, r, r % 3 ? "A" : "B");
    auto ohneRtf = [](int n) { return LiesRtf("{\\rtf1 " + RtfText(Text(n)) + "\\par}").Klartext().trimmed().toStdString(); };
    const std::vector<std::string> ganz = {ohneRtf(898), ohneRtf(899), ohneRtf(905), ohneRtf(906), ohneRtf(915),
                                           ohneRtf(916) + " (%):", ohneRtf(917) + " (%):", ohneRtf(918),
                                           ohneRtf(919), ohneRtf(920), ohneRtf(922), ohneRtf(902), ohneRtf(903),
                                           ohneRtf(904), "Digit preference Weight:", "Digit preference Height:"};
    const std::vector<std::string> anfang = {ohneRtf(894), "EDEMA codes that", "Team "};
    std::vector<std::string> rtfs, faelle;
    for (const char referenz : {'N', 'W'})
        for (const char ausschluss : {'v', 'p', 'n'})
            for (const bool alter : {false, true})
                for (const bool jaNein : {true, false})
                    for (const char* zMax : {"3.0", "2.0", "1.5"}) {
                        if (zMax[0] != '3' && (ausschluss != 'n' || referenz != 'W')) continue;
                        Survey s = *beispiel;
                        s.referenz = referenz;
                        s.optionen.ausschluss = ausschluss;
                        s.optionen.altersBeschraenkung = alter;
                        s.optionen.oedemJaNein = jaNein;
                        s.optionen.zMin = ausschluss == 'p' ? "-2.5" : "-3.0";
                        s.optionen.zMax = zMax;
                        BerechneAlleZeilen(s);
                        rtfs.push_back(Plausibilitaetsbericht(s.daten, s.variablen, AnalyseoptionenAus(s.optionen)) + "}");
                        faelle.push_back(std::string{referenz, ' ', ausschluss, ' ', alter ? 'a' : '-', ' ',
                                                     jaNein ? 'y' : 'g'} + " zMax " + zMax);
                    }
    std::vector<test::GerenderteLaeufe> laeufe;
    const auto gerendert = test::Gerendert(rtfs, &laeufe);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    // Bold is for the title, the headings and the team line, nothing else.
    std::vector<std::string> fettErlaubt = {ohneRtf(893), ohneRtf(915), "Team"};
    for (int r = 1; r < beispiel->daten.Zeilen(); ++r) fettErlaubt.push_back(beispiel->daten.Zelle(spalte::TEAM, r));
    for (size_t f = 0; f < rtfs.size(); ++f) {
        SCOPED_TRACE(faelle[f]);
        const test::GerenderteSeiten& seiten = (*gerendert)[f];
        ASSERT_GE(seiten.size(), 2u);
        std::string fettImText;
        int normal = 0;
        for (const test::GerenderterLauf& l : laeufe[f]) {
            if (!l.fett) {
                ++normal;
                continue;
            }
            const bool kopf = std::find(ganz.begin(), ganz.end(), l.text) != ganz.end() ||
                              std::find(fettErlaubt.begin(), fettErlaubt.end(), l.text) != fettErlaubt.end() ||
                              std::any_of(anfang.begin(), anfang.end(), [&](const std::string& a) { return l.text.rfind(a, 0) == 0; });
            if (!kopf) fettImText += "  " + l.text + "\n";
        }
        EXPECT_GT(normal, 50);
        EXPECT_EQ(fettImText, "") << "printed bold although not a heading";
        EXPECT_EQ(test::SeitenMitKopfAmEnde(seiten,
                                            [&](const std::string& letzte) {
                                                return std::find(ganz.begin(), ganz.end(), letzte) != ganz.end() ||
                                                       std::any_of(anfang.begin(), anfang.end(), [&](const std::string& a) {
                                                           return letzte.rfind(a, 0) == 0;
                                                       });
                                            }),
                  "");
    }
}

// Many teams: the team tables are cut into groups of at most ten columns, each under its own team
// line, and every row holds as many values as its team line has teams, on the same line.
TEST_F(SurveyPlausibilitaet, TeamTablesOfManyTeamsStayAlignedInTheOfficeSuite) {
    if (!test::BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    SurveyLesebericht gelesen;
    std::optional<Survey> beispiel =
        OeffneSurveyDatei(std::string(KESTRUM_BIN_DIR) + "/example.as", Survey(), gelesen);
    ASSERT_TRUE(beispiel);
    const std::vector<int> anzahlen = {12, 30};
    std::vector<std::string> rtfs;
    for (const int n : anzahlen) {
        Survey s = *beispiel;
        for (int r = 1; r < s.daten.Zeilen(); ++r) s.daten.Setze(spalte::TEAM, r, std::to_string((r - 1) % n + 1));
        BerechneAlleZeilen(s);
        rtfs.push_back(Plausibilitaetsbericht(s.daten, s.variablen, AnalyseoptionenAus(s.optionen)) + "}");
    }
    const auto gerendert = test::Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    for (size_t f = 0; f < rtfs.size(); ++f) {
        SCOPED_TRACE(std::to_string(anzahlen[f]) + " teams");
        std::vector<std::string> teamsGesehen;
        size_t spalten = 0;
        int reihen = 0;
        std::string falsch, text;
        for (const auto& seite : (*gerendert)[f])
            for (const std::string& zeile : seite) {
                text += zeile + "\n";
                const QStringList w = QString::fromStdString(zeile).simplified().split(' ');
                if (w[0] == "Team") {
                    spalten = static_cast<size_t>(w.size() - 1);
                    for (qsizetype i = 1; i < w.size(); ++i) teamsGesehen.push_back(w[i].toStdString());
                    if (spalten > 10) falsch += "more than ten teams: " + zeile + "\n";
                    continue;
                }
                if (spalten == 0) continue;
                // The rows of the tables: ".0 :" to ".9 :", "SD" and "%", then their values.
                qsizetype werte = -1;
                if (w[0] == "SD" || w[0] == "%") werte = w.size() - 1;
                else if (w.size() >= 2 && w[0].size() == 2 && w[0][0] == '.' && w[0][1].isDigit() && w[1] == ":")
                    werte = w.size() - 2;
                if (werte < 0) continue;
                ++reihen;
                if (static_cast<size_t>(werte) != spalten)
                    falsch += std::to_string(werte) + " values under " + std::to_string(spalten) + " teams: " + zeile + "\n";
            }
        std::vector<std::string> alle;
        for (int t = 1; t <= anzahlen[f]; ++t) alle.push_back(std::to_string(t));
        EXPECT_EQ(teamsGesehen, alle) << text;
        EXPECT_EQ(reihen, 28 * ((anzahlen[f] + 9) / 10)) << text;
        EXPECT_EQ(falsch, "") << text;
    }
}

}  // namespace
}  // namespace kestrum
