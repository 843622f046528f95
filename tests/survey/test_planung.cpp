// Survey planning: sample sizes, clusters by probability proportional to size on a fixed random
// sequence, the random number table, the delivered data forms and the report template's authoring.
#include "core/Rtf.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"
#include "survey/Planung.h"
#include "tests/survey/StatistikHilfen.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>

namespace kestrum {
namespace {

using SurveyPlanung = test::SurveyStatistikTest;

// Gives the numbers it was loaded with and notes each range it was asked for.
struct FesteFolge : Zufallsquelle {
    explicit FesteFolge(std::deque<int64_t> z) : zahlen(std::move(z)) {}
    int64_t Ganzzahl(int64_t n) override {
        bereiche.push_back(n);
        EXPECT_FALSE(zahlen.empty()) << "more numbers drawn than the test gave";
        if (zahlen.empty()) return 0;
        const int64_t z = zahlen.front();
        zahlen.pop_front();
        EXPECT_LT(z, n);
        return z;
    }
    std::deque<int64_t> zahlen;
    std::vector<int64_t> bereiche;
};

TEST_F(SurveyPlanung, SampleSizesOfTheDefaultsAndOfRandomSampling) {
    Planungsdaten p;
    EXPECT_EQ(StichprobeAnthropometrie(p), "480");
    EXPECT_EQ(StichprobeMortalitaet(p), "1547");
    Stichprobenart(p, true);
    EXPECT_EQ(p.sc_d, "1");
    EXPECT_EQ(p.sm_c, "1");
    EXPECT_FALSE(p.cluster);
    EXPECT_EQ(StichprobeAnthropometrie(p), "240");
    EXPECT_EQ(StichprobeMortalitaet(p), "774");
    Stichprobenart(p, false);
    EXPECT_EQ(p.sc_d, "2");
    EXPECT_EQ(StichprobeAnthropometrie(p), "480");
}

TEST_F(SurveyPlanung, SampleSizeInputsThatGiveNoSize) {
    struct Fall {
        const char* was;
        std::string Planungsdaten::*feld;
        std::string text;
        bool anthropometrie;
    };
    const Fall faelle[] = {
        {"empty precision", &Planungsdaten::sc_c, "", true},
        {"precision no number", &Planungsdaten::sc_c, "five", true},
        {"empty population", &Planungsdaten::sc_a, " ", true},
        {"negative design effect", &Planungsdaten::sc_d, "-2", true},
        {"prevalence 0 and precision 0", &Planungsdaten::sc_b, "0", true},
        {"empty recall period", &Planungsdaten::sm_d, "", false},
        {"rate no number", &Planungsdaten::sm_a, "2x", false},
    };
    for (const Fall& f : faelle) {
        Planungsdaten p;
        if (f.feld == &Planungsdaten::sc_b) p.sc_c = "0";
        p.*f.feld = f.text;
        EXPECT_EQ(f.anthropometrie ? StichprobeAnthropometrie(p) : StichprobeMortalitaet(p), "") << f.was;
        // The other panel is not affected.
        EXPECT_EQ(f.anthropometrie ? StichprobeMortalitaet(p) : StichprobeAnthropometrie(p),
                  f.anthropometrie ? "1547" : "480")
            << f.was;
    }
}

std::vector<std::array<std::string, 3>> Orte(std::vector<std::pair<std::string, std::string>> z) {
    std::vector<std::array<std::string, 3>> t;
    for (auto& [ort, n] : z) t.push_back({ort, n, "old"});
    return t;
}

TEST_F(SurveyPlanung, ClustersFallWhereTheirPointsLie) {
    // Interval 1000 / 4 = 250; points start, start + 250, ...; cumulated populations 100, 300,
    // 600, 1000. A point equal to a cumulated population belongs to the next place.
    const auto orte = Orte({{"A", "100"}, {"B", "200"}, {"C", "300"}, {"D", "400"}});
    struct Fall {
        int64_t start;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {120, {"", "1", "2", "3,4"}},  // 120, 370, 620, 870
        {100, {"", "1", "2", "3,4"}},  // 100 is no longer below 100
        {99, {"1", "", "2,3", "4"}},   // 99, 349, 599, 849
        {0, {"1", "2", "3", "4"}},     // 0, 250, 500, 750
    };
    for (const Fall& f : faelle) {
        FesteFolge z({f.start});
        const Clusterzuordnung c = OrdneClusterZu(orte, "4", z);
        EXPECT_EQ(c.cluster, f.erwartet) << "start " << f.start;
        EXPECT_EQ(c.gesamt, 1000);
        EXPECT_EQ(c.intervall, 250);
        EXPECT_EQ(z.bereiche, std::vector<int64_t>{250}) << "start drawn from 0..249";
    }
}

TEST_F(SurveyPlanung, ClusterAssignmentOverGapsAndLargePlaces) {
    // An empty row and a place without population take no cluster; a place larger than the
    // interval takes several. Interval 900 / 3 = 300, start 10: points 10, 310, 610.
    const auto orte = Orte({{"North", "50"}, {"", ""}, {"Market town", "800"}, {"Well", ""}, {"South", "50"}});
    FesteFolge z({10});
    const Clusterzuordnung c = OrdneClusterZu(orte, " 3", z);
    EXPECT_EQ(c.cluster, (std::vector<std::string>{"1", "", "2,3", "", ""}));

    // Above 2^24 people the points stay exact: two places, two clusters, one each.
    FesteFolge gross({16777216});
    const Clusterzuordnung g = OrdneClusterZu(Orte({{"X", "16777217"}, {"Y", "16777219"}}), "2", gross);
    EXPECT_EQ(g.gesamt, 33554436);
    EXPECT_EQ(g.cluster, (std::vector<std::string>{"1", "2"}));
}

TEST_F(SurveyPlanung, ClusterAssignmentRefusesBadInputBeforeDrawing) {
    const auto gut = Orte({{"A", "100"}, {"B", "200"}});
    for (const char* k : {"0", "-3", "", "4.5", "x", "501"}) {
        FesteFolge z({});
        EXPECT_THROW(OrdneClusterZu(gut, k, z), KonvertierungsFehler) << k;
        EXPECT_TRUE(z.bereiche.empty()) << k;
    }
    FesteFolge z({});
    try {
        OrdneClusterZu(Orte({{"A", "100"}, {"Hill", "20.5"}}), "2", z);
        ADD_FAILURE() << "a population of 20.5 was taken";
    } catch (const KonvertierungsFehler& e) {
        EXPECT_NE(std::string(e.what()).find("row 2 (Hill)"), std::string::npos) << e.what();
    }
}

TEST_F(SurveyPlanung, ClusterReportListsEveryRowWithText) {
    const std::vector<std::array<std::string, 3>> t = {
        {"Kasa {east}", "120", "1,2"}, {"", "", ""}, {"", "40", ""}, {"Lower Bend", "", ""}};
    const std::string r = ClusterBericht(t);
    const std::string kopf =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
        "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b ";
    ASSERT_EQ(r.substr(0, kopf.size()), kopf);
    const std::string zeilen = " \\par\\par Kasa \\{east\\}\\tab 120\\tab 1,2\\tab \\par \\tab 40\\tab \\tab \\par "
                               "Lower Bend\\tab \\tab \\tab \\par \\par\\pard\\par ";
    EXPECT_EQ(r.substr(r.size() - zeilen.size()), zeilen);
}

TEST_F(SurveyPlanung, RandomNumbersAreDrawnWithoutRepeats) {
    // The shuffle over 1..5 with the draws 4, 0, 2 (from 5, 4 and 3 remaining): 5, then 2, then
    // the 1 that the first swap moved to the end.
    FesteFolge z({4, 0, 2});
    EXPECT_EQ(Zufallszahlen("1", "5", "3", z), (std::vector<int64_t>{5, 2, 1}));
    EXPECT_EQ(z.bereiche, (std::vector<int64_t>{5, 4, 3}));

    Zufallsgenerator g(7);
    auto zehn = Zufallszahlen("1", "10", "10", g);
    ASSERT_TRUE(zehn);
    auto sortiert = *zehn;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(sortiert, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // One seed, one table.
    Zufallsgenerator a = GeneratorAus("2024"), b = GeneratorAus(" 2024 ");
    EXPECT_EQ(Zufallszahlen("0", "999", "50", a), Zufallszahlen("0", "999", "50", b));
    EXPECT_THROW(GeneratorAus("twelve"), KonvertierungsFehler);
}

TEST_F(SurveyPlanung, RandomNumberInputsThatAreRefused) {
    const std::vector<std::array<std::string, 3>> falsch = {
        {"1", "10", "11"},        // more than the range holds
        {"5", "3", "1"},          // bounds reversed
        {"", "10", "3"},          // no lower bound
        {"1", "10", ""},          // no count
        {"1", "10", "0"},         // nothing to draw
        {"0.5", "2.5", "3"},      // fractional bounds hold only two whole numbers
        {"-1", "10", "3"},
        {"1", "x", "3"},
        {"0", "20000", "10001"},  // more than the table takes
        {"0", "20000000", "3"},
    };
    for (const auto& f : falsch) {
        FesteFolge z({});
        EXPECT_FALSE(Zufallszahlen(f[0], f[1], f[2], z)) << f[0] << ".." << f[1] << " x " << f[2];
    }
    FesteFolge z({});
    EXPECT_THROW(Zufallszahlen("1", "10", "2.5", z), KonvertierungsFehler);
}

TEST_F(SurveyPlanung, RandomNumberReport) {
    const std::string kopf =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
        "\\paperw11906\\paperh16838\\pard\\f0\\fs30\\b Random Number table \\b0\\fs24\\par \\par ";
    // Whole rows at fixed tab stops as wide as the longest number needs (one digit: 360 twips),
    // ten to a row: a row never wraps on its own and shifts the next.
    std::string stopps = "\\pard";
    for (int i = 1; i < 10; ++i) stopps += "\\tx" + std::to_string(360 * i);
    EXPECT_EQ(ZufallszahlenBericht("1", "9", "3", {4, 9, 1}),
              kopf + "Range: 1 to 9, Number: 3\\par\\par " + stopps + " 4\\tab 9\\tab 1\\par \\pard\\par ");
    std::vector<int64_t> zwoelf;
    for (int64_t i = 1; i <= 12; ++i) zwoelf.push_back(i);
    const std::string r = ZufallszahlenBericht("1", "12", "12", zwoelf);
    EXPECT_NE(r.find(" 1\\tab 2\\tab 3\\tab 4\\tab 5\\tab 6\\tab 7\\tab 8\\tab 9\\tab 10\\par 11\\tab 12\\par \\pard"),
              std::string::npos)
        << r;
    // Seven digits take 1080 twips: seven numbers fill a row of the page.
    EXPECT_NE(ZufallszahlenBericht("1000000", "9999999", "8", std::vector<int64_t>(8, 1234567))
                  .find("1234567\\par 1234567\\par "),
              std::string::npos);
}

// A delivered RTF that is read line by line and joined without separators: it opens with the
// RTF head, lacks exactly its final brace and has no control word cut by a line end.
void PruefeVerbundenesRtf(const std::string& datei) {
    SCOPED_TRACE(datei);
    const std::string pfad = std::string(KESTRUM_BIN_DIR) + "/" + datei;
    const std::vector<std::string> zeilen = LiesZeilen(pfad);
    ASSERT_FALSE(zeilen.empty());
    const std::regex steuerwortAmEnde(R"(\\[a-zA-Z]+-?[0-9]*$)");
    for (size_t i = 0; i + 1 < zeilen.size(); ++i) {
        // "\\" before the control word would make it text; the files have no such pair.
        EXPECT_FALSE(std::regex_search(zeilen[i], steuerwortAmEnde)) << "line " << i + 1 << ": " << zeilen[i];
    }
    const std::optional<std::string> text = LiesVerbunden(pfad);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->rfind("{\\rtf1", 0), 0u);
    int tiefe = 0, tiefste = 1;
    for (size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == '\\') {
            ++i;  // an escaped brace or backslash
            continue;
        }
        if (c == '{') ++tiefe;
        if (c == '}') --tiefe;
        if (i > 0) tiefste = std::min(tiefste, tiefe);
    }
    EXPECT_EQ(tiefe, 1) << "the document output adds the last brace";
    EXPECT_GE(tiefste, 1) << "the document closes before its end";
    const RtfDokument d = LiesRtf(*text + "}");
    EXPECT_FALSE(d.klartext);
    EXPECT_GT(d.absaetze.size(), 10u);
}

TEST_F(SurveyPlanung, DeliveredFormsAndTemplateAreWrittenForJoining) {
    for (Datenformular f : {Datenformular::Anthropometrie, Datenformular::MortalitaetErweitert,
                            Datenformular::MortalitaetEinfach})
        PruefeVerbundenesRtf(FormularDatei(f));
    PruefeVerbundenesRtf("model_nutrition_assessment_report.rtf");
}

TEST_F(SurveyPlanung, JoinedFileAndMissingFile) {
    const std::string ordner = ::testing::TempDir() + "/planung_verbunden";
    std::filesystem::create_directories(ordner);
    const std::string pfad = ordner + "/form.rtf";
    {
        std::ofstream o(pfad, std::ios::binary);
        o << "{\\rtf1 \\b\r\n Title\\b0\\par\r\nline two\n";
    }
    EXPECT_EQ(LiesVerbunden(pfad), std::optional<std::string>("{\\rtf1 \\b Title\\b0\\parline two"));
    EXPECT_FALSE(LiesVerbunden(ordner + "/missing.rtf"));
}

}  // namespace
}  // namespace kestrum
