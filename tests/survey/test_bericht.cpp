// The survey reports: the marks of the word-processor template filled for a fixture survey, the
// rules of filling, the groupings of the spreadsheet report, and both reports of the example
// survey in every choice of their options.
#include "core/Anthro.h"
#include "core/Rtf.h"
#include "core/Sprachdatei.h"
#include "survey/Bericht.h"
#include "survey/Filter.h"
#include "survey/Planung.h"
#include "survey/Statistik.h"
#include "survey/SurveyDatei.h"
#include "survey/SurveyOptionen.h"
#include "survey/Zeilenrechnung.h"
#include "tests/survey/StatistikHilfen.h"

#include <regex>
#include <sstream>
#include "tests/Gerendert.h"
#include "tests/Rtfpruefung.h"

namespace kestrum {
namespace {

using kestrum::test::GanzesDokument;

using SurveyBericht = test::SurveyStatistikTest;
using test::Kind;

std::vector<std::string> Zeilen(const std::string& text);

// Six children in two clusters; the first has no cluster. Weights and heights give, with the
// NCHS reference, the WHZ cells shown (per cent of median 104, 77, 86, 64, 110, 88).
Survey Fixture() {
    auto kind = [](const char* cluster, const char* team, const char* sex, const char* monate, const char* gewicht,
                   const char* groesse, const char* oedem, const char* whz) {
        return Kind{{spalte::CLUSTER, cluster}, {spalte::TEAM, team},     {spalte::SEX, sex},
                    {spalte::MONTHS, monate},   {spalte::WEIGHT, gewicht}, {spalte::HEIGHT, groesse},
                    {spalte::EDEMA, oedem},     {spalte::WHZ, whz}};
    };
    Survey s;  // the default options: age groups 6-17 ... 54-59, no exclusion, oedema y/n
    s.referenz = 'N';
    s.daten = test::Tabelle({
        kind("", "3", "m", "10.00", "8.9", "70.0", "n", "0.422"),
        kind("1", "3", "f", "18.00", "7.9", "78.0", "n", "-2.778"),  // moderate
        kind("1", "1", "m", "24.50", "9.5", "80.0", "y", ""),        // oedema
        kind("2", "1", "f", "30.00", "7.6", "85.0", "n", "-4.083"),  // severe
        kind("2", "1", "f", "56.00", "17.5", "102.0", "n", "0.939"),
        kind("1", "1", "m", "12.00", "8.0", "72.0", "n", "-1.402"),
    });
    return s;
}

TEST_F(SurveyBericht, MarkFillingRules) {
    struct Fall {
        const char* was;
        std::string text;
        Markenwert marke;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"first occurrence only", "a #02-01 b #02-01", {"#02-01", "7", 1}, "a 7 b #02-01"},
        {"two occurrences", "#02-03|#02-03|#02-03", {"#02-03", "12.5", 2}, "12.5|12.5|#02-03"},
        {"every occurrence", "#age01 and #age01", {"#age01", "6-17", 0}, "6-17 and 6-17"},
        {"no value deletes", "[#03-10]", {"#03-10", "", 1}, "[]"},
        {"absent mark", "no marks", {"#06-01", "3", 1}, "no marks"},
        {"value holding its own mark", "#09-01 #09-01", {"#09-01", "#09-01!", 0}, "#09-01! #09-01!"},
    };
    for (const Fall& f : faelle) {
        std::string t = f.text;
        FuelleMarke(t, f.marke);
        EXPECT_EQ(t, f.erwartet) << f.was;
    }
}

TEST_F(SurveyBericht, TemplateFilledForTheFixture) {
    const std::string vorlage =
        "{\\rtf1 {\\b 3.1 Anthropometric results: children}\\par "
        "#age01: #01-01 boys (#01-02 %), #01-03 girls, ratio [#01-07]\\par "
        "#age04: #01-22 (#01-23 %) [#01-28]\\par "
        "All: #01-36 of #01-40, ratio #01-42\\par "
        "GAM #02-03 % (#02-04-#02-05); again #02-03 (#02-04-#02-05); third #02-03\\par "
        "n #02-01 cases #02-02 moderate #02-07 (#02-08 to #02-09) severe #02-11 oedema #02-14 %\\par "
        "#age02: #03-10|#03-11|#03-12|#03-13|#03-14|#03-15|#03-16|#03-17|#03-18\\par "
        "#age04: [#03-28#03-29#03-30#03-31#03-32#03-33#03-34#03-35#03-36]\\par "
        "boys #04-01 #04-03 (#04-04-#04-05) girls #05-01 #05-03 (#05-04-#05-05) median #07-03\\par "
        "#06-01/#06-02 #06-03/#06-04 #06-05/#06-06 #06-07/#06-08\\par "
        "#08-01|#08-02|#08-03|#08-06|#08-07\\par "
        "CDR [#09-01] #age01";
    const Berichtsergebnisse e = BerechneBerichtsergebnisse(Fixture());
    EXPECT_TRUE(e.standardwerte);  // the first child counts as cluster 1
    // All children: 6, of them 3 global cases (moderate, oedema, severe); clusters 1 (4 children,
    // 2 cases) and 2 (2 children, 1 case) have the same prevalence: no interval width. Moderate
    // 1 of 6 with cluster rates 25 % and 0 %: half-width 1.96 sqrt(((25 - 16.67)^2 + (0 -
    // 16.67)^2) / 2) = 25.83. Boys all in cluster 1: the binomial 1.96 x 100 x sqrt(1/3 x 2/3 / 3)
    // = 53.34; girls 2 of 3 in clusters of 100 % and 50 %: 51.65. The bounds stay inside 0..100.
    EXPECT_EQ(WortBericht(vorlage, e),
              "{\\rtf1 {\\b 3.1 Anthropometric results: children (based on NCHS reference 1977)}\\par "
              "6-17: 2 boys (100.0 %), 0 girls, ratio []\\par "
              "42-53: 0 (0 %) []\\par "
              "All: 3 of 6, ratio 1.0\\par "
              "GAM 50.0 % (50.0-50.0); again 50.0 (50.0-50.0); third #02-03\\par "
              "n 6 cases 3 moderate 16.7 (0.0 to 42.5) severe 33.3 oedema 16.7 %\\par "
              "18-29: 2|0|  0.0|1| 50.0|0|  0.0|1| 50.0\\par "
              "42-53: []\\par "
              "boys 3 33.3 (0.0-86.7) girls 3 66.7 (15.0-100.0) median 50.0\\par "
              "0/0.0 1/16.7 1/16.7 4/66.7\\par "
              "2|0|  0.0|2|100.0\\par "
              "CDR [not computable] 6-17");
}

TEST_F(SurveyBericht, DeathRatePassagesFollowTheMortalityData) {
    const std::string vorlage = "#09-03The crude death rate was #09-01 and the under-five rate #09-02.#09-04"
                                "#09-05Death rates were not surveyed.#09-06|#09-01|#09-02";
    EXPECT_EQ(WortBericht(vorlage, BerechneBerichtsergebnisse(Fixture())),
              "Death rates were not surveyed.|not computable|not computable");
    // Two clusters of 100 members with a death each, 90 days: 1.11, no width. Under five one
    // death among 20 in cluster 1, none among 20 in cluster 2: the interval starts at 0.
    Survey s = Fixture();
    s.mortalitaet.haushalte = {{"1", "1", "100", "20", "", "", "", "", "", "1", "1"},
                               {"2", "2", "100", "20", "", "", "", "", "", "1", "0"}};
    const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
    EXPECT_EQ(e.sterberate, "1.11 (1.11-1.11)");
    EXPECT_EQ(e.sterberateUnter5, "2.74 (0.00-8.06)");
    EXPECT_EQ(WortBericht(vorlage, e), "The crude death rate was 1.11 (1.11-1.11) and the under-five rate 2.74 "
                                       "(0.00-8.06).|1.11 (1.11-1.11)|2.74 (0.00-8.06)");
    // A count that is no whole number: the report names the household instead of a rate.
    s.mortalitaet.haushalte[1][2] = "1O0";
    const Berichtsergebnisse falsch = BerechneBerichtsergebnisse(s);
    EXPECT_EQ(falsch.sterberate.substr(falsch.sterberate.size() - 3), ": 2") << falsch.sterberate;
    EXPECT_EQ(falsch.sterberateUnter5, falsch.sterberate);
    // A passage without its closing mark: only the mark goes.
    std::string offen = "a #09-03b";
    MarkenAbschnitt(offen, MitSterberatenAnfang, MitSterberatenEnde, false);
    EXPECT_EQ(offen, "a b");
}

TEST_F(SurveyBericht, GradedOedemaCountsInTheReportWhereYDoes) {
    for (const bool grade : {false, true}) {
        SCOPED_TRACE(grade ? "coded 0,1,2,3" : "coded y/n");
        Survey s = Fixture();
        s.optionen.oedemJaNein = !grade;
        s.daten.Setze(spalte::EDEMA, 5, "3");  // WHZ 0.939, 110 % of the median, 56 months
        const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
        EXPECT_EQ((std::vector<int>{e.whzAlle.faelleGlobal, e.whzAlle.faelleSchwer, e.whzAlle.faelleOedem}),
                  grade ? (std::vector<int>{4, 3, 2}) : (std::vector<int>{3, 2, 1}));
        EXPECT_EQ((std::vector<int>{e.median.faelleGlobal, e.median.faelleSchwer}),
                  grade ? (std::vector<int>{4, 3}) : (std::vector<int>{3, 2}));
        EXPECT_EQ(e.nachWhz[4].oedem, grade ? 1 : 0);
        EXPECT_EQ(e.oedemtabelle, grade ? (std::array<int, 4>{0, 2, 1, 3}) : (std::array<int, 4>{0, 1, 1, 4}));
        const auto z = Zeilen(TabellenBericht(s, ""));
        const std::string edema = grade ? "EDEMA (n=6):\t0 (n= 0)\t0.0 %\t1 (n= 0)\t0.0 %\t2 (n= 0)\t0.0 %\t3 (n= 1)\t16.7 "
                                          "%\ty (n= 1)\t16.7 %\tn (n= 4)\t66.7 %\t"
                                        : "EDEMA (n=5):\ty (n= 1)\t20.0 %\tn (n= 4)\t80.0 %\t";
        EXPECT_NE(std::find(z.begin(), z.end(), edema), z.end()) << edema;
    }
}

TEST_F(SurveyBericht, ResultsOfTheFixtureByTable) {
    Survey s = Fixture();
    const SurveyTabelle vorher = s.daten;
    const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
    // The defaults for the child without cluster live in the report only.
    EXPECT_EQ(s.daten.Zelle(spalte::CLUSTER, 1), "");
    for (int r = 0; r < vorher.Zeilen(); ++r)
        for (int c = 0; c < vorher.Spalten(); ++c) ASSERT_EQ(s.daten.Zelle(c, r), vorher.Zelle(c, r));

    // Age and sex per group: 6-17 two boys; 18-29 one each (18.00 is in it); 30-41 one girl
    // (30.00); 42-53 none; 54-59 one girl; all ages three and three.
    const int jungen[6] = {2, 1, 0, 0, 0, 3}, maedchen[6] = {0, 1, 1, 0, 1, 3};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(e.alterGeschlecht[static_cast<size_t>(g)].jungen, jungen[g]) << g;
        EXPECT_EQ(e.alterGeschlecht[static_cast<size_t>(g)].maedchen, maedchen[g]) << g;
    }
    // Age tables: {children, severe, moderate, normal, oedema}. The child with oedema has no
    // weight-for-height (its weight is not what it would be without the fluid): it counts as a
    // child and in the oedema column only, in both tables.
    const int whz[6][5] = {{2, 0, 0, 2, 0}, {2, 0, 1, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0},
                           {6, 1, 1, 3, 1}};
    const int median[6][5] = {{2, 0, 0, 2, 0}, {2, 0, 1, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0},
                              {6, 1, 1, 3, 1}};
    for (int g = 0; g < 6; ++g) {
        const Altersklasse& a = e.nachWhz[static_cast<size_t>(g)];
        const Altersklasse& b = e.nachMedian[static_cast<size_t>(g)];
        EXPECT_EQ((std::array<int, 5>{a.kinder, a.schwer, a.maessig, a.normal, a.oedem}),
                  (std::array<int, 5>{whz[g][0], whz[g][1], whz[g][2], whz[g][3], whz[g][4]}))
            << "WHZ group " << g;
        EXPECT_EQ((std::array<int, 5>{b.kinder, b.schwer, b.maessig, b.normal, b.oedem}),
                  (std::array<int, 5>{median[g][0], median[g][1], median[g][2], median[g][3], median[g][4]}))
            << "median group " << g;
    }
    // Oedema table: the child with oedema is not severely wasted, one child is, four are neither.
    EXPECT_EQ(e.oedemtabelle, (std::array<int, 4>{0, 1, 1, 4}));
    EXPECT_EQ(e.sterberate, "");
}

TEST_F(SurveyBericht, OedemaTableLeavesOutRowsThatDoNotConvert) {
    Survey s = Fixture();
    // A weight that is no number has no WHZ: the row is in neither the prevalence nor the table.
    s.daten.Setze(spalte::WEIGHT, 4, "7,6kg");
    s.daten.Setze(spalte::WHZ, 4, "");
    EXPECT_EQ(BerechneBerichtsergebnisse(s).oedemtabelle, (std::array<int, 4>{0, 1, 0, 4}));
    // A child with oedema whose weight is no number still counts, as it does in the prevalence,
    // but is not taken as severely wasted by another row's weight.
    s.daten.Setze(spalte::WEIGHT, 3, "9,5kg");
    const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
    EXPECT_EQ(e.oedemtabelle, (std::array<int, 4>{0, 1, 0, 4}));
    EXPECT_EQ(e.whzAlle.n, 5);
    // All rows left out: the table's marks are deleted, not filled with zeros.
    Survey leer;
    leer.daten = test::Tabelle({});
    const std::string t = WortBericht("[#06-01][#06-02][#01-01]", BerechneBerichtsergebnisse(leer));
    EXPECT_EQ(t, "[][][0]");
}

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::stringstream s(text);
    std::string zeile;
    while (std::getline(s, zeile)) z.push_back(zeile);
    return z;
}

bool Enthaelt(const std::vector<std::string>& zeilen, const std::string& zeile) {
    return std::find(zeilen.begin(), zeilen.end(), zeile) != zeilen.end();
}

TEST_F(SurveyBericht, SpreadsheetReportOverItsFourGroupings) {
    std::vector<std::string> fortschritt;
    const std::string bericht =
        TabellenBericht(Fixture(), "Example", [&](const std::string& t) { fortschritt.push_back(t); });
    const auto z = Zeilen(bericht);
    ASSERT_GT(z.size(), 40u);
    EXPECT_EQ(fortschritt.size(), 4u);
    EXPECT_NE(fortschritt[1].find("Processing of CLUSTER"), std::string::npos);

    // The groupings in their order.
    std::vector<std::string> gruppen;
    for (const auto& zeile : z)
        if (zeile.rfind("###### ", 0) == 0) gruppen.push_back(zeile.substr(zeile.rfind(' ', zeile.size() - 8) + 1));
    EXPECT_EQ(gruppen, (std::vector<std::string>{"ALL ######", "CLUSTER ######", "SEX ######", "MONTHS ######"}));

    // All children: the clusters of all rows although the first has none; the teams in the
    // order they come ("3" first).
    for (const char* zeile : {
             "CLUSTER (n=5):\t1  (n= 3)\t60.0 %\t2  (n= 2)\t40.0 %\t",
             "TEAM (n=6):\t3  (n= 2)\t33.3 %\t1  (n= 4)\t66.7 %\t",
             "SEX (n=6):\tMale (n= 3)\t50.0 %\tFemale (n= 3)\t50.0 %\t",
             "EDEMA (n=6):\ty (n= 1)\t16.7 %\tn (n= 5)\t83.3 %\t",
             // 10, 12, 18, 24.5, 30, 56: mean 25.08, SD 16.91, interval 25.08 -+ 1.96 x 16.91 / sqrt 6.
             "MONTHS (n=6):\t25.08 \xB1 16.91\t(10.00 - 56.00)\t(11.56 - 38.61) 95% CI\tmedian: 18.00",
             // Five WHZ values, mean -1.38; two below -2, one below -3.
             "WHZ (n=5):\t-1.38 \xB1 2.11\t(-4.08 - 0.94)\t(-3.23 - 0.47) 95% CI\tmedian: -1.40\t 40.0 % wasted "
             "(< -2z)\t  0.0 % obese (> 2z)\t 20.0 % severe wasted (< -3z)",
             // By cluster: cluster 1 holds rows 2, 3 and 6.
             "1  (n=3):\tMale (n = 2)\t66.7 %\tFemale (n = 1)\t33.3 %\t",
             // By sex: the boys' ages 10, 24.5 and 12.
             "m (n=3):\t15.50 \xB1 7.86\t(10.00 - 24.50)\t(6.61 - 24.39) 95% CI\tmedian: 12.00",
             // By age: 18.00 is in 18 to 30, 30.00 is not.
             "group 18 to 30 (n=2)\ty (n = 1)\t50.0 %\tn (n = 1)\t50.0 %\t",
             "group >= 54 (n=1)\ty (n = 0)\t0.0 %\tn (n = 1)\t100.0 %\t",
             "group < 6 (n=0)\t",
             "group < 6 (n=0):\t0.00 \xB1 0.00\t(0.00 - 0.00)\tmedian: 0.00\t  0.0 % wasted (< -2z)\t  0.0 % obese "
             "(> 2z)\t  0.0 % severe wasted (< -3z)",
         })
        EXPECT_TRUE(Enthaelt(z, zeile)) << zeile;
    // Six age groups below "EDEMA" of the age grouping, in order.
    const auto edema = std::find(z.rbegin(), z.rend(), "EDEMA");
    ASSERT_NE(edema, z.rend());
    const auto erste = edema.base();
    const char* koepfe[6] = {"group < 6 ", "group 6 to 18 ", "group 18 to 30 ", "group 30 to 42 ", "group 42 to 54 ",
                             "group >= 54 "};
    for (int i = 0; i < 6; ++i) EXPECT_EQ((erste + i)->rfind(koepfe[i], 0), 0u) << *(erste + i);
}

TEST_F(SurveyBericht, SpreadsheetReportSkipsVariablesTheSurveyLacks) {
    Survey s = Fixture();
    s.daten.SetzeSpalten(15);  // the analysis copy leaves out the last column: no HAZ, no WHZ
    const auto z = Zeilen(TabellenBericht(s, ""));
    int waz = 0, haz = 0, whz = 0;
    for (const auto& zeile : z) {
        waz += zeile.rfind("WAZ", 0) == 0;
        haz += zeile.rfind("HAZ", 0) == 0;
        whz += zeile.rfind("WHZ", 0) == 0;
    }
    EXPECT_GT(waz, 0);
    EXPECT_EQ(haz, 0);
    EXPECT_EQ(whz, 0);
}


struct SurveyBerichtBeispiel : SurveyBericht {
    void SetUp() override {
        SurveyBericht::SetUp();
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
        SurveyLesebericht gelesen;
        std::optional<Survey> s = OeffneSurveyDatei(std::string(KESTRUM_BIN_DIR) + "/example.as", Survey(), gelesen);
        ASSERT_TRUE(s);
        ASSERT_FALSE(s->mortalitaet.haushalte.empty());
        beispiel = *s;
    }
    Survey beispiel;
    // Age groups other than the defaults: 0-11, 12-23, 24-35, 36-47, 48-59.
    const std::array<std::string, 10> eigeneGruppen{"0", "11", "12", "23", "24", "35", "36", "47", "48", "59"};
};

TEST_F(SurveyBerichtBeispiel, WordReportIsOneWholeDocumentHoldingWhatWasChosen) {
    const std::optional<std::string> vorlage = LiesVerbunden(std::string(KESTRUM_BIN_DIR) + "/" + Berichtsvorlage);
    ASSERT_TRUE(vorlage);
    const std::regex marke("#0[1-9]-[0-9][0-9]|#age0[1-5]");
    for (const char referenz : {'N', 'W'})
        for (const char ausschluss : {'v', 'p', 'n'})
            for (const bool alter : {false, true})
                for (const bool jaNein : {true, false})
                    for (const bool sterbedaten : {true, false})
                        for (const bool eigene : {false, true}) {
                            SCOPED_TRACE(testing::Message() << referenz << ausschluss << " age " << alter << " y/n "
                                                            << jaNein << " deaths " << sterbedaten << " own groups " << eigene);
                            Survey s = beispiel;
                            s.referenz = referenz;
                            s.optionen.ausschluss = ausschluss;
                            s.optionen.altersBeschraenkung = alter;
                            s.optionen.oedemJaNein = jaNein;
                            if (!sterbedaten) s.mortalitaet.haushalte.clear();
                            if (eigene) s.optionen.altersgruppen = eigeneGruppen;
                            BerechneAlleZeilen(s);
                            const std::string d = WortBericht(*vorlage, BerechneBerichtsergebnisse(s));
                            ASSERT_TRUE(GanzesDokument(d));
                            EXPECT_FALSE(std::regex_search(d, marke));
                            const QString text = LiesRtf(d + "}").Klartext();
                            EXPECT_TRUE(text.contains(referenz == 'N' ? QStringLiteral("(based on NCHS reference 1977)")
                                                                      : QStringLiteral("(based on WHO standards 2005)")));
                            EXPECT_TRUE(text.contains(eigene ? QStringLiteral("0-11") : QStringLiteral("6-17")));
                            EXPECT_TRUE(text.contains(eigene ? QStringLiteral("48-59") : QStringLiteral("54-59")));
                            EXPECT_EQ(text.contains(QStringLiteral("Death rates were not surveyed")), !sterbedaten);
                            EXPECT_EQ(text.contains(QStringLiteral("deaths per 10,000 persons per day")), sterbedaten);
                        }
}

// Every table of the word report counts the children its prevalence counts, whatever the
// reference, exclusion, age limit, oedema coding, age groups and filter.
TEST_F(SurveyBerichtBeispiel, WordReportTablesCountWhatThePrevalencesCount) {
    const std::string vorlage = "#02-01|#03-46|#06-01|#06-03|#06-05|#06-07|#07-01|#08-46";
    for (const char referenz : {'N', 'W'})
        for (const char ausschluss : {'v', 'p', 'n'})
            for (const bool alter : {false, true})
                for (const bool jaNein : {true, false})
                    for (const bool eigene : {false, true})
                        for (const bool filter : {false, true}) {
                            SCOPED_TRACE(testing::Message() << referenz << ausschluss << " age " << alter << " y/n "
                                                            << jaNein << " own groups " << eigene << " girls " << filter);
                            Survey s = beispiel;
                            s.referenz = referenz;
                            s.optionen.ausschluss = ausschluss;
                            s.optionen.altersBeschraenkung = alter;
                            s.optionen.alterBis = "48";
                            s.optionen.oedemJaNein = jaNein;
                            if (eigene) s.optionen.altersgruppen = eigeneGruppen;
                            BerechneAlleZeilen(s);
                            if (filter) {
                                Filterbedingung b;
                                b.gleich[0] = "f";
                                FilterAnwenden(s, spalte::SEX, b);
                            }
                            const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
                            const Praevalenzergebnis& p = e.whzAlle;
                            ASSERT_GT(p.n, 0);
                            const Altersklasse& whz = e.nachWhz[5];
                            EXPECT_EQ(whz.kinder, p.n);
                            EXPECT_EQ(whz.oedem, p.faelleOedem);
                            EXPECT_EQ(whz.maessig, p.faelleMaessig);
                            EXPECT_EQ(whz.schwer + whz.oedem, p.faelleSchwer);
                            const auto& o = e.oedemtabelle;
                            EXPECT_EQ(o[0] + o[1] + o[2] + o[3], p.n);
                            EXPECT_EQ(o[0] + o[1], p.faelleOedem);
                            EXPECT_EQ(o[2], p.faelleSchwer - p.faelleOedem);
                            const Altersklasse& median = e.nachMedian[5];
                            EXPECT_EQ(median.kinder, e.median.n);
                            EXPECT_EQ(median.maessig, e.median.faelleMaessig);
                            EXPECT_EQ(median.schwer + median.oedem, e.median.faelleSchwer);
                            // No age group holds more children than the total.
                            for (int g = 0; g < 5; ++g) {
                                EXPECT_LE(e.nachWhz[static_cast<size_t>(g)].kinder, whz.kinder);
                                EXPECT_LE(e.nachMedian[static_cast<size_t>(g)].kinder, median.kinder);
                            }
                            // The document prints the same totals.
                            const std::string n = std::to_string(p.n), m = std::to_string(e.median.n);
                            EXPECT_EQ(WortBericht(vorlage, e),
                                      n + "|" + n + "|" + std::to_string(o[0]) + "|" + std::to_string(o[1]) + "|" +
                                          std::to_string(o[2]) + "|" + std::to_string(o[3]) + "|" + m + "|" + m);
                        }
    // The case reported: WHO, exclusion by the variable's range, 6-48 months: the two
    // implausible WHZ values are in no table.
    Survey s = beispiel;
    s.referenz = 'W';
    s.optionen.ausschluss = 'v';
    BerechneAlleZeilen(s);
    const Berichtsergebnisse e = BerechneBerichtsergebnisse(s);
    EXPECT_EQ(e.whzAlle.n, 25);
    EXPECT_EQ(e.nachWhz[5].kinder, 25);
    EXPECT_EQ(e.oedemtabelle[2], e.whzAlle.faelleSchwer - e.whzAlle.faelleOedem);
}

// The word report of the example survey as the office suite lays it out, with and without death
// rates and with either age groups: no page ends with a heading or a table's title.
TEST_F(SurveyBerichtBeispiel, WordReportHeadingsStayWithTheirTextInTheOfficeSuite) {
    if (!test::BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    const std::optional<std::string> vorlage = LiesVerbunden(std::string(KESTRUM_BIN_DIR) + "/" + Berichtsvorlage);
    ASSERT_TRUE(vorlage);
    std::vector<std::string> rtfs, faelle;
    for (const bool sterbedaten : {true, false})
        for (const bool eigene : {false, true})
            for (const char referenz : {'N', 'W'}) {
                Survey s = beispiel;
                s.referenz = referenz;
                if (!sterbedaten) s.mortalitaet.haushalte.clear();
                if (eigene) s.optionen.altersgruppen = eigeneGruppen;
                BerechneAlleZeilen(s);
                rtfs.push_back(WortBericht(*vorlage, BerechneBerichtsergebnisse(s)) + "}");
                faelle.push_back(std::string("deaths ") + (sterbedaten ? "y" : "n") + " own groups " +
                                 (eigene ? "y" : "n") + " " + referenz);
            }
    const auto gerendert = test::Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    const std::regex kopf(R"(^(Summary|[1-9]\. [A-Z].*|[1-9]\.[1-9] [A-Z].*|Table [0-9]+\. .*)$)");
    for (size_t f = 0; f < rtfs.size(); ++f) {
        SCOPED_TRACE(faelle[f]);
        const test::GerenderteSeiten& seiten = (*gerendert)[f];
        ASSERT_GE(seiten.size(), 2u);
        EXPECT_EQ(test::SeitenMitKopfAmEnde(seiten, [&](const std::string& z) { return std::regex_match(z, kopf); }), "");
    }
}

TEST_F(SurveyBerichtBeispiel, SpreadsheetReportHoldsWhatWasChosen) {
    for (const char ausschluss : {'v', 'p', 'n'})
        for (const bool alter : {false, true})
            for (const bool jaNein : {true, false})
                for (const bool eigene : {false, true}) {
                    SCOPED_TRACE(testing::Message() << ausschluss << " age " << alter << " y/n " << jaNein << " own groups "
                                                    << eigene);
                    Survey s = beispiel;
                    s.referenz = 'W';
                    s.optionen.ausschluss = ausschluss;
                    s.optionen.altersBeschraenkung = alter;
                    s.optionen.oedemJaNein = jaNein;
                    if (eigene) s.optionen.altersgruppen = eigeneGruppen;
                    BerechneAlleZeilen(s);
                    const auto z = Zeilen(TabellenBericht(s, "Example"));
                    std::vector<std::string> gruppen;
                    for (const auto& zeile : z)
                        if (zeile.rfind("###### ", 0) == 0) gruppen.push_back(zeile);
                    ASSERT_EQ(gruppen.size(), 4u);
                    // 30 children, one of 62 months; 26 WHZ values with the WHO standards (none for the
                    // child of 62 months), two of them outside the variable's range and more than 3
                    // from the mean.
                    const auto anfang = [&](const std::string& a) {
                        return std::find_if(z.begin(), z.end(), [&](const std::string& l) { return l.rfind(a, 0) == 0; }) != z.end();
                    };
                    EXPECT_TRUE(anfang(alter ? "MONTHS (n=29):" : "MONTHS (n=30):"));
                    EXPECT_TRUE(anfang(ausschluss == 'n' ? "WHZ (n=26):" : "WHZ (n=24):"));
                    // Every index of the ALL block excludes by its own range, as the Results page does.
                    for (const int index : {spalte::WAZ, spalte::HAZ, spalte::WHZ}) {
                        const Analysekopie seite = SG6_uebergabe(s.daten, s.variablen, AnalyseoptionenAus(s.optionen),
                                                                 -1, {}, index);
                        const Statistikergebnis st = DeskripStatCont(seite, index);
                        const std::string name = index == spalte::WAZ ? "WAZ" : index == spalte::HAZ ? "HAZ" : "WHZ";
                        const auto zeile = std::find_if(z.begin(), z.end(), [&](const std::string& l) { return l.rfind(name + " (n=", 0) == 0; });
                        ASSERT_NE(zeile, z.end()) << name;
                        EXPECT_EQ(zeile->substr(0, zeile->find(')') + 1), name + " (n=" + std::to_string(st.anzahl) + ")");
                        EXPECT_NE(zeile->find(OhneAnfLeer(ZahlToStr(st.anteilUnterMinus2, 4, 1)) + " % "), std::string::npos)
                            << *zeile;
                    }
                    if (ausschluss == 'v') {
                        EXPECT_TRUE(anfang("WAZ (n=26):")) << "the report found: 26 weight-for-age values kept";
                        EXPECT_TRUE(anfang("HAZ (n=27):"));
                    }
                    // The codes of the oedema coding: y and n, or the grades 0 to 3 before them.
                    const std::string edema = alter ? "EDEMA (n=29):\t" : "EDEMA (n=30):\t";
                    EXPECT_TRUE(anfang(edema + (jaNein ? "y (n= 1)" : "0 (n= 0)")));
                    // The lower bounds above 0 make the groups: the own ones start at 12.
                    EXPECT_TRUE(anfang(eigene ? "group < 12 (n=2)" : "group < 6 (n=0)"));
                    EXPECT_TRUE(anfang(eigene ? "group 36 to 48 " : "group 42 to 54 "));
                    EXPECT_TRUE(anfang(eigene ? "group >= 48 " : "group >= 54 "));
                }
}

TEST_F(SurveyBerichtBeispiel, DataFormsAreWholeDocuments) {
    for (const Datenformular f : {Datenformular::Anthropometrie, Datenformular::MortalitaetErweitert,
                                  Datenformular::MortalitaetEinfach}) {
        const std::optional<std::string> d = LiesVerbunden(std::string(KESTRUM_BIN_DIR) + "/" + FormularDatei(f));
        ASSERT_TRUE(d) << FormularDatei(f);
        EXPECT_TRUE(GanzesDokument(*d)) << FormularDatei(f);
    }
}

}  // namespace
}  // namespace kestrum
