// The standardisation test of the enumerators: the sums of squares and their ratings for a
// supervisor and two enumerators, the error rules, and Enter in the training grid.
#include "survey/Standardisierung.h"
#include "tests/survey/StatistikHilfen.h"

namespace kestrum {
namespace {

using SurveyStandardisierung = test::SurveyStatistikTest;

// Measurements of one measurer: per child W1, W2, H1, H2 (empty texts for cells left empty).
using Messungen = std::vector<std::array<std::string, 4>>;

void Setze(Trainingsdaten& t, int messer, const Messungen& m) {
    for (size_t kind = 0; kind < m.size(); ++kind)
        for (int i = 0; i < 4; ++i) t.zellen[kind][static_cast<size_t>(4 * messer + i)] = m[kind][static_cast<size_t>(i)];
}

// Values chosen in halves so that every difference is exact in single precision.
Trainingsdaten ZweiEnumeratoren() {
    Trainingsdaten t;
    Setze(t, 0, {{"10.0", "10.5", "80.0", "80.5"}, {"12.0", "12.0", "90.0", "90.0"}, {"8.5", "8.0", "75.5", "75.0"}});
    // Enumerator 1: close to the supervisor; child 2's first height missing. The fourth child
    // is ignored: the supervisor measured three.
    Setze(t, 1, {{"10.0", "10.0", "80.0", "80.0"}, {"12.5", "12.0", "", "90.0"}, {"8.5", "8.5", "75.0", "75.0"},
                 {"20", "30", "1", "2"}});
    // Enumerator 2: careless in precision; no heights.
    Setze(t, 2, {{"11.0", "10.0", "", ""}, {"12.0", "13.0", "", ""}, {"8.0", "8.0", "", ""}});
    return t;
}

TEST_F(SurveyStandardisierung, SumsOfSquaresOfTwoEnumerators) {
    const Standardisierungsergebnis w = Standardisierung(ZweiEnumeratoren(), true);
    EXPECT_EQ(w.kinder, 3);
    // Supervisor differences -0.5, 0, 0.5.
    EXPECT_FLOAT_EQ(w.supervisor.summe, 0.5f);
    EXPECT_EQ(w.supervisor.plus, 1);
    EXPECT_EQ(w.supervisor.minus, 1);
    ASSERT_EQ(w.enumeratoren.size(), 2u);
    // Enumerator 1: own differences 0, 0.5, 0; sums 20, 24.5, 17 against 20.5, 24, 16.5.
    EXPECT_EQ(w.enumeratoren[0].nummer, 1);
    EXPECT_FLOAT_EQ(w.enumeratoren[0].praezision.summe, 0.25f);
    EXPECT_FLOAT_EQ(w.enumeratoren[0].genauigkeit.summe, 0.75f);
    EXPECT_EQ(w.enumeratoren[0].genauigkeit.plus, 2);
    EXPECT_EQ(w.enumeratoren[0].genauigkeit.minus, 1);
    // Enumerator 2: own differences 1, -1, 0; sums 21, 25, 16.
    EXPECT_FLOAT_EQ(w.enumeratoren[1].praezision.summe, 2.0f);
    EXPECT_FLOAT_EQ(w.enumeratoren[1].genauigkeit.summe, 1.5f);

    // Heights: enumerator 2 measured none and is left out; enumerator 1's empty cell counts
    // -99999 and drives both of its sums into the error.
    const Standardisierungsergebnis h = Standardisierung(ZweiEnumeratoren(), false);
    EXPECT_FLOAT_EQ(h.supervisor.summe, 0.5f);
    ASSERT_EQ(h.enumeratoren.size(), 1u);
    EXPECT_TRUE(h.enumeratoren[0].praezision.Fehler());
    EXPECT_TRUE(h.enumeratoren[0].genauigkeit.Fehler());
}

// Sums that agree at the measurements' precision count neither as + nor as -, though single
// precision gives 12.6 + 12.8 and 12.7 + 12.7 a difference of about 2e-6.
TEST_F(SurveyStandardisierung, EqualSumsCountAsNeitherPlusNorMinus) {
    Trainingsdaten t;
    Setze(t, 0, {{"12.7", "12.7", "80.3", "80.1"}, {"9.1", "9.3", "70.2", "70.4"}, {"10.2", "10.0", "75.1", "75.1"},
                 {"8.8", "8.6", "66.6", "66.8"}, {"11.4", "11.6", "90.9", "91.1"}, {"7.3", "7.1", "60.1", "60.3"}});
    Setze(t, 1, {{"12.6", "12.8", "80.3", "80.3"}, {"9.0", "9.4", "70.2", "70.2"}, {"10.1", "10.1", "75.0", "75.2"},
                 {"8.7", "8.7", "66.7", "66.7"}, {"11.5", "11.5", "91.0", "91.0"}, {"7.0", "7.4", "60.0", "60.4"}});
    // Weight: every enumerator sum equals the supervisor's; height: 2 sums differ, 4 agree.
    const Standardisierungsergebnis w = Standardisierung(t, true), h = Standardisierung(t, false);
    ASSERT_EQ(w.enumeratoren.size(), 1u);
    EXPECT_EQ(w.enumeratoren[0].genauigkeit.plus, 0);
    EXPECT_EQ(w.enumeratoren[0].genauigkeit.minus, 0);
    EXPECT_LT(w.enumeratoren[0].genauigkeit.summe, 1e-9f);
    EXPECT_EQ(w.enumeratoren[0].praezision.plus, 0);
    EXPECT_EQ(w.enumeratoren[0].praezision.minus, 3);
    EXPECT_EQ(h.enumeratoren[0].genauigkeit.plus, 1);
    EXPECT_EQ(h.enumeratoren[0].genauigkeit.minus, 1);
    EXPECT_EQ(h.supervisor.plus, 1);
    EXPECT_EQ(h.supervisor.minus, 4);
    const std::string bericht = Trainingwh(t, "Weight");
    EXPECT_NE(bericht.find("\\tab 0/3\\tab 0/0 \\par "), std::string::npos) << bericht;
}

// Sums are compared at the precision the measurements were typed with: a difference in the last
// typed decimal counts, one of single precision only does not.
TEST_F(SurveyStandardisierung, SignsAtThePrecisionTyped) {
    struct Fall {
        std::array<std::string, 2> supervisor, enumerator;  // W1, W2 of child 1
        int plus, minus;                                     // accuracy: enumerator sum - supervisor sum
    } faelle[] = {
        {{"8.000", "8.000"}, {"8.004", "8.000"}, 1, 0},
        {{"8.000", "8.000"}, {"7.999", "8.000"}, 0, 1},
        {{"8", "8"}, {"8.001", "8"}, 1, 0},
        {{"12.7", "12.7"}, {"12.6", "12.8"}, 0, 0},
        {{"12.700000", "12.700000"}, {"12.600000", "12.800000"}, 0, 0},
        {{"12,7", "12,7"}, {"12,6", "12,9"}, 1, 0},
        {{"100.25", "99.75"}, {"100", "100"}, 0, 0},
    };
    for (const Fall& f : faelle) {
        Trainingsdaten t;
        Setze(t, 0, {{f.supervisor[0], f.supervisor[1], "", ""}});
        Setze(t, 1, {{f.enumerator[0], f.enumerator[1], "", ""}});
        const Standardisierungsergebnis w = Standardisierung(t, true);
        ASSERT_EQ(w.enumeratoren.size(), 1u);
        EXPECT_EQ(w.enumeratoren[0].genauigkeit.plus, f.plus) << f.enumerator[0] << " + " << f.enumerator[1];
        EXPECT_EQ(w.enumeratoren[0].genauigkeit.minus, f.minus) << f.enumerator[0] << " + " << f.enumerator[1];
    }
    // Precision and the supervisor's own pairs likewise: 8.004 - 8.000 is above 0.
    Trainingsdaten t;
    Setze(t, 0, {{"8.004", "8.000", "", ""}});
    Setze(t, 1, {{"8.000", "8.004", "", ""}});
    const Standardisierungsergebnis w = Standardisierung(t, true);
    EXPECT_EQ(w.supervisor.plus, 1);
    EXPECT_EQ(w.enumeratoren[0].praezision.minus, 1);
    EXPECT_EQ(w.enumeratoren[0].genauigkeit.plus + w.enumeratoren[0].genauigkeit.minus, 0);
}

TEST_F(SurveyStandardisierung, ReportLinesWithTheirRatings) {
    const std::string w = Trainingwh(ZweiEnumeratoren(), "Weight");
    // Precision OK up to 2 x 0.5, accuracy up to 3 x 0.5 (1.50 is still OK).
    const std::string zeilen = "Supervisor \\tab 0.50\\tab\\tab 1/1 \\par "
                               "Enumerator 1\\tab 0.25 OK\\tab 0.75 OK\\tab 1/0\\tab 2/1 \\par "
                               "Enumerator 2\\tab 2.00 POOR\\tab 1.50 OK\\tab 1/1\\tab 2/1 \\par \\par\\par ";
    ASSERT_GE(w.size(), zeilen.size());
    EXPECT_EQ(w.substr(w.size() - zeilen.size()), zeilen);
    EXPECT_EQ(w.rfind("\\b Weight: \\b0\\par\\par \\f0\\tqc\\tx2556", 0), 0u);
    EXPECT_NE(w.find("\\tab [W2-W1] \\tab [Superv.(W1+W2)- \\par \\tab\\tab Enum.(W1+W2] \\par\\par Supervisor"),
              std::string::npos);

    const std::string h = Trainingwh(ZweiEnumeratoren(), "Height");
    EXPECT_NE(h.find("\\tab [H2-H1] "), std::string::npos);
    EXPECT_NE(h.find("Enumerator 1\\tab Error\\tab Error\\tab "), std::string::npos);
    EXPECT_EQ(h.find("Enumerator 2"), std::string::npos);

    const std::string bericht = StandardisierungsBericht(ZweiEnumeratoren());
    EXPECT_NE(bericht.find(w), std::string::npos);
    EXPECT_NE(bericht.find(h), std::string::npos);
    EXPECT_EQ(bericht.substr(bericht.size() - 14), "\\par\\pard\\par ");
}

TEST_F(SurveyStandardisierung, AgreeingSupervisorAndSupervisorInError) {
    // The supervisor agrees with himself: any own difference of an enumerator is POOR, any
    // difference of the sums too; an enumerator equal child by child is OK in both.
    Trainingsdaten t;
    Setze(t, 0, {{"10.0", "10.0", "", ""}, {"12.0", "12.0", "", ""}});
    Setze(t, 1, {{"10.0", "10.0", "", ""}, {"12.0", "12.0", "", ""}});
    Setze(t, 2, {{"10.5", "10.0", "", ""}, {"12.0", "12.0", "", ""}});
    Setze(t, 3, {{"10.5", "10.5", "", ""}, {"12.0", "12.0", "", ""}});
    const std::string w = Trainingwh(t, "Weight");
    EXPECT_NE(w.find("Supervisor \\tab 0.00\\tab\\tab 0/0 \\par "), std::string::npos);
    EXPECT_NE(w.find("Enumerator 1\\tab 0.00 OK\\tab 0.00 OK\\tab"), std::string::npos);
    EXPECT_NE(w.find("Enumerator 2\\tab 0.25 POOR\\tab 0.25 POOR\\tab"), std::string::npos);
    EXPECT_NE(w.find("Enumerator 3\\tab 0.00 OK\\tab 1.00 POOR\\tab"), std::string::npos);

    // The supervisor's second weight of child 2 is missing: his sum is an error, and no
    // enumerator is rated against it (the accuracy, which holds that cell too, is an error).
    t.zellen[1][1].clear();
    const std::string f = Trainingwh(t, "Weight");
    EXPECT_NE(f.find("Supervisor \\tab Error \\par "), std::string::npos);
    EXPECT_NE(f.find("Enumerator 1\\tab 0.00 -\\tab Error\\tab"), std::string::npos);
    EXPECT_EQ(f.find(" OK"), std::string::npos);
}

TEST_F(SurveyStandardisierung, ChildrenUpToTheLastSupervisorMeasurement) {
    // Seven children, child 4 left empty by the supervisor in between (both cells empty: no
    // difference): children 1..7 count; differences +, +, +, 0, -, -, 0 -> 3 above, 2 below.
    Trainingsdaten t;
    Setze(t, 0, {{"10.5", "10", "", ""}, {"9.5", "9", "", ""}, {"8.5", "8", "", ""}, {"", "", "", ""},
                 {"7", "7.5", "", ""}, {"6", "6.5", "", ""}, {"5", "5", "", ""}});
    const Standardisierungsergebnis e = Standardisierung(t, true);
    EXPECT_EQ(e.kinder, 7);
    EXPECT_EQ(e.supervisor.plus, 3);
    EXPECT_EQ(e.supervisor.minus, 2);
    EXPECT_FLOAT_EQ(e.supervisor.summe, 1.25f);
    // Without measurements no child is evaluated and the measure has its heading only.
    EXPECT_EQ(Standardisierung(Trainingsdaten{}, false).kinder, 0);
    EXPECT_EQ(Trainingwh(Trainingsdaten{}, "Height").find("Supervisor"), std::string::npos);
}

TEST_F(SurveyStandardisierung, EnterRunsDownAMeasurersColumn) {
    struct Fall {
        int spalte, zeile, neueSpalte, neueZeile;
    };
    const Fall faelle[] = {{1, 2, 1, 3}, {1, 10, 1, 11}, {1, 11, 2, 2}, {4, 11, 5, 2}, {84, 5, 84, 6}, {84, 11, 84, 11}};
    for (const Fall& f : faelle)
        EXPECT_EQ(TrainingEnter(f.spalte, f.zeile), std::make_pair(f.neueSpalte, f.neueZeile))
            << f.spalte << "," << f.zeile;
}

}  // namespace
}  // namespace kestrum
