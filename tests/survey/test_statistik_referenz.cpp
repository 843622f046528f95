// The survey statistics against results computed independently in R (WHO anthro, nipnTK and the
// survey package) on real survey data: tests/fixtures/survey-reference/.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "survey/Plausibilitaet.h"
#include "survey/Statistik.h"
#include "survey/Zeilenrechnung.h"
#include "tests/survey/StatistikHilfen.h"

#include <cmath>
#include <map>

namespace kestrum {
namespace {

using test::Feld;
using test::LiesTabelle;
using test::Referenzdatei;

using Zeilen = std::vector<std::vector<std::string>>;

std::string OhneNA(const std::string& s) { return s == "NA" ? std::string() : s; }

// flag.ex01.csv as a survey: CLUSTER = psu, SEX m/f, MONTHS, WEIGHT, HEIGHT, EDEMA y/n, and the
// z-scores of the data set (csv) or those of WHO anthro (anthro).
SurveyTabelle FlagSurvey(bool anthroZ) {
    const Zeilen d = LiesTabelle(Referenzdatei("flag.ex01.csv"), ',');
    const Zeilen w = LiesTabelle(Referenzdatei("flag.ex01.who-zscores.tsv"), '\t');
    const auto& k = d[0];
    const auto& kw = w[0];
    SurveyTabelle t(25, static_cast<int>(d.size()) + 5);
    t.StandardnamenSetzen();
    for (size_t i = 1; i < d.size(); ++i) {
        const auto& z = d[i];
        const int r = static_cast<int>(i);
        t.Setze(spalte::CLUSTER, r, z[Feld(k, "psu")]);
        t.Setze(spalte::SEX, r, z[Feld(k, "sex")] == "1" ? "m" : "f");
        t.Setze(spalte::MONTHS, r, z[Feld(k, "age")]);
        t.Setze(spalte::WEIGHT, r, OhneNA(z[Feld(k, "weight")]));
        t.Setze(spalte::HEIGHT, r, OhneNA(z[Feld(k, "height")]));
        t.Setze(spalte::EDEMA, r, z[Feld(k, "oedema")] == "1" ? "y" : "n");
        if (anthroZ) {
            t.Setze(spalte::WAZ, r, OhneNA(w[i][Feld(kw, "zwei")]));
            t.Setze(spalte::HAZ, r, OhneNA(w[i][Feld(kw, "zlen")]));
            t.Setze(spalte::WHZ, r, OhneNA(w[i][Feld(kw, "zwfl")]));
        } else {
            t.Setze(spalte::WAZ, r, OhneNA(z[Feld(k, "waz")]));
            t.Setze(spalte::HAZ, r, OhneNA(z[Feld(k, "haz")]));
            t.Setze(spalte::WHZ, r, OhneNA(z[Feld(k, "whz")]));
        }
    }
    return t;
}

// The WHO flags as ranges of the variable table: WAZ -6..5, HAZ -6..6, WHZ -5..5.
Variablentabelle WhoGrenzen() {
    Variablentabelle v;
    const struct {
        int spalte;
        const char *min, *max;
    } g[] = {{spalte::WAZ, "-6", "5"}, {spalte::HAZ, "-6", "6"}, {spalte::WHZ, "-5", "5"}};
    for (const auto& x : g) {
        v.Setze(vsg::Min, x.spalte, x.min);
        v.Setze(vsg::Max, x.spalte, x.max);
    }
    return v;
}

// One row of flag.ex01.stats.tsv by its key, as numbers.
std::map<std::string, double> Statistik(const std::string& quelle, const std::string& schema, const std::string& index) {
    static const Zeilen s = LiesTabelle(Referenzdatei("flag.ex01.stats.tsv"), '\t');
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i][0] != quelle || s[i][1] != schema || s[i][2] != index) continue;
        std::map<std::string, double> m;
        for (size_t c = 3; c < s[0].size() && c < s[i].size(); ++c)
            m[s[0][c]] = s[i][c] == "NA" ? NAN : s[i][c] == "Inf" ? INFINITY : std::stod(s[i][c]);
        return m;
    }
    ADD_FAILURE() << "no reference row " << quelle << " " << schema << " " << index;
    return {};
}

struct SurveyReferenz : test::SurveyStatistikTest {};

TEST_F(SurveyReferenz, WhoZScoresOfEveryChild) {
    ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    const Zeilen d = LiesTabelle(Referenzdatei("flag.ex01.csv"), ',');
    const Zeilen w = LiesTabelle(Referenzdatei("flag.ex01.who-zscores.tsv"), '\t');
    ASSERT_EQ(d.size(), 787u);
    ASSERT_EQ(w.size(), 787u);
    SurveyTabelle t(25, 2);
    t.StandardnamenSetzen();
    int verglichen = 0;
    for (size_t i = 1; i < d.size(); ++i) {
        const auto& z = d[i];
        t.Setze(spalte::SEX, 1, z[Feld(d[0], "sex")] == "1" ? "m" : "f");
        t.Setze(spalte::WEIGHT, 1, OhneNA(z[Feld(d[0], "weight")]));
        t.Setze(spalte::HEIGHT, 1, OhneNA(z[Feld(d[0], "height")]));
        t.Setze(spalte::EDEMA, 1, z[Feld(d[0], "oedema")] == "1" ? "y" : "n");
        // The age in days WHO anthro was given, as months with enough decimals that the
        // survey's month factor gives the same whole day back.
        const double tage = std::stod(w[i][Feld(w[0], "age_days")]);
        t.Setze(spalte::MONTHS, 1, FestZahl(tage / 30.4375, 1, 6, '.'));
        BerechneZeile(t, 1, 'W', Oedemcodierung::JaNein);
        const struct {
            int spalte;
            const char* name;
        } indizes[] = {{spalte::WAZ, "zwei"}, {spalte::HAZ, "zlen"}, {spalte::WHZ, "zwfl"}};
        for (const auto& x : indizes) {
            const std::string erwartet = OhneNA(w[i][Feld(w[0], x.name)]);
            const std::string ist = t.Zelle(x.spalte, 1);
            if (erwartet.empty()) {
                EXPECT_EQ(ist, "") << "row " << i << " " << x.name;
                continue;
            }
            ASSERT_FALSE(ist.empty()) << "row " << i << " " << x.name;
            // anthro rounds to 2 decimals, the survey writes 3.
            EXPECT_NEAR(std::stod(ist), std::stod(erwartet), 0.0051) << "row " << i << " " << x.name;
            ++verglichen;
        }
    }
    EXPECT_EQ(verglichen, 3 * 786 - 6 * 2 - 2);
}

// Counts, prevalences, mean, SD and design effect with the same children and the same flags as
// the R results: the WHO flags per index as the exclusion by the variable table's ranges.
void VergleicheMitR(bool anthroZ) {
    const std::string quelle = anthroZ ? "anthro" : "csv";
    const SurveyTabelle t = FlagSurvey(anthroZ);
    const Variablentabelle v = WhoGrenzen();
    Analyseoptionen o;
    o.ausschluss = 'v';
    const struct {
        int spalte;
        const char* index;
    } indizes[] = {{spalte::WHZ, "WHZ"}, {spalte::HAZ, "HAZ"}, {spalte::WAZ, "WAZ"}};
    for (const auto& x : indizes) {
        SCOPED_TRACE(quelle + " " + x.index);
        auto r = Statistik(quelle, "WHO_flag_indicator", x.index);
        const Analysekopie k = SG6_uebergabe(t, v, o, -1, "", x.spalte);
        const Statistikergebnis s = DeskripStatCont(k, x.spalte);
        const double n = r["n"];
        EXPECT_EQ(s.anzahl, n);
        EXPECT_NEAR(s.mittelwert, r["mean"], 1e-6);
        EXPECT_NEAR(s.standardabweichung, r["sd"], 1e-6);
        EXPECT_NEAR(s.anteilUnterMinus2, 100 * r["prev_lt_m2"], 1e-9);

        // The ratio estimator's variance is the survey package's linearised variance (one stage,
        // 30 PSUs, with replacement). Its design effect divides by p(1 - p)/(n - 1), this one by
        // p(1 - p)/n: the two differ by the factor n/(n - 1).
        const Designeffekt d = DesignEffect(k, x.spalte, -2);
        EXPECT_EQ(d.clusterAnzahl, r["n_psu"]);
        EXPECT_NEAR(std::sqrt(d.varianzQuote), r["se_lt_m2"], 1e-9);
        EXPECT_NEAR(d.deff, r["deff_lt_m2"] * n / (n - 1), 1e-9);

        if (x.spalte == spalte::WHZ) {
            // WHZ with oedema: a child with oedema is a case of z < -2 and of z < -3 and counts
            // in the denominator, the rule of WHO anthro.
            auto ro = Statistik(quelle, "WHO_flag_indicator_oedema_as_case", "WHZ_or_oedema");
            const Praevalenzergebnis p = ClusterCI_WHZ(k, Geschlecht::Alle);
            EXPECT_EQ(p.n, ro["n"]);
            EXPECT_EQ(p.faelleGlobal, ro["n_cases_lt_m2"]);
            EXPECT_EQ(p.faelleSchwer, ro["n_cases_lt_m3"]);
            EXPECT_NEAR(p.Prozent(p.faelleGlobal), 100 * ro["prev_lt_m2"], 1e-9);
            EXPECT_NEAR(p.Prozent(p.faelleSchwer), 100 * ro["prev_lt_m3"], 1e-9);
            // The half-width of the cluster interval takes each cluster's prevalence with the
            // same weight (Bennett et al.), the survey package weights by cluster size: they
            // agree only for clusters of equal size, here within a sixth.
            const double r2 = 196 * ro["se_lt_m2"];
            EXPECT_GT(p.halbbreiteGlobal, r2 * 5 / 6);
            EXPECT_LT(p.halbbreiteGlobal, r2 * 6 / 5);
        } else {
            const Praevalenzergebnis p = ClusterCI(k, Geschlecht::Alle, x.spalte);
            EXPECT_EQ(p.n, n);
            EXPECT_EQ(p.faelleGlobal, r["n_cases_lt_m2"]);
            EXPECT_EQ(p.faelleSchwer, r["n_cases_lt_m3"]);
            EXPECT_EQ(p.faelleMaessig, r["n_cases_lt_m2"] - r["n_cases_lt_m3"]);
            EXPECT_NEAR(p.Prozent(p.faelleGlobal), 100 * r["prev_lt_m2"], 1e-9);
            EXPECT_NEAR(p.Prozent(p.faelleSchwer), 100 * r["prev_lt_m3"], 1e-9);
            EXPECT_EQ(p.clusterAnzahl, 30);
            const double r2 = 196 * r["se_lt_m2"];
            EXPECT_GT(p.halbbreiteGlobal, r2 * 5 / 6);
            EXPECT_LT(p.halbbreiteGlobal, r2 * 6 / 5);
        }
    }
}

TEST_F(SurveyReferenz, PrevalencesAndDesignEffectsWithWhoZScores) { VergleicheMitR(true); }
TEST_F(SurveyReferenz, PrevalencesAndDesignEffectsWithTheZScoresOfTheData) { VergleicheMitR(false); }

TEST_F(SurveyReferenz, SkewnessAndKurtosisAreTheAdjustedEstimators) {
    // nipnTK gives the moment estimators s = sqrt(n) m3 / m2^1.5 and k = n m4 / m2^2 - 3; the
    // adjusted ones are G1 = s sqrt(n (n - 1)) / (n - 2) and G2 = ((n + 1) k + 6)(n - 1) /
    // ((n - 2)(n - 3)) (Joanes and Gill 1998).
    for (bool anthroZ : {true, false}) {
        const std::string quelle = anthroZ ? "anthro" : "csv";
        for (const auto& [spalte, index] : {std::pair{spalte::WHZ, "WHZ"}, {spalte::HAZ, "HAZ"}, {spalte::WAZ, "WAZ"}}) {
            SCOPED_TRACE(quelle + " " + index);
            const SurveyTabelle t = FlagSurvey(anthroZ);
            Analyseoptionen o;
            o.ausschluss = 'v';
            const Statistikergebnis s = DeskripStatCont(SG6_uebergabe(t, WhoGrenzen(), o, -1, "", spalte), spalte);
            auto r = Statistik(quelle, "WHO_flag_indicator", index);
            const double n = r["n"];
            ASSERT_EQ(s.anzahl, n);
            const Momente m = SchiefeUndWoelbung(s.werte, s.mittelwert, s.standardabweichung);
            ASSERT_TRUE(m.berechenbar);
            EXPECT_NEAR(m.g1, r["skew"] * std::sqrt(n * (n - 1)) / (n - 2), 1e-6);
            EXPECT_NEAR(m.g2, ((n + 1) * r["kurt"] + 6) * (n - 1) / ((n - 2) * (n - 3)), 1e-6);
        }
    }
}

TEST_F(SurveyReferenz, DigitPreferenceAgesAndSexes) {
    const Zeilen d = LiesTabelle(Referenzdatei("sp.ex01.csv"), ',');
    const Zeilen s = LiesTabelle(Referenzdatei("sp.ex01.stats.tsv"), '\t');
    std::map<std::string, double> r;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i][1] != "dps_class") r[s[i][0] + "/" + s[i][1]] = std::stod(s[i][2]);
    for (char marke : {'.', ','}) {
        SurveyTabelle t(25, static_cast<int>(d.size()) + 2);
        t.StandardnamenSetzen();
        for (size_t i = 1; i < d.size(); ++i) {
            const int z = static_cast<int>(i);
            auto mitMarke = [marke](std::string x) {
                std::replace(x.begin(), x.end(), '.', marke);
                return x;
            };
            t.Setze(spalte::MONTHS, z, d[i][Feld(d[0], "age")]);
            t.Setze(spalte::SEX, z, d[i][Feld(d[0], "sex")] == "1" ? "m" : "f");
            t.Setze(spalte::WEIGHT, z, mitMarke(d[i][Feld(d[0], "weight")]));
            t.Setze(spalte::HEIGHT, z, mitMarke(d[i][Feld(d[0], "height")]));
        }
        for (const auto& [spalte, name] : {std::pair{spalte::WEIGHT, "weight"}, {spalte::HEIGHT, "height"}}) {
            const Ziffernzaehlung z = Ziffern(t, spalte);
            EXPECT_EQ(z.gesamt, r[std::string("digitPreference_") + name + "/n"]);
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(z.anzahl[static_cast<size_t>(i)],
                          r[std::string("digitPreference_") + name + "/count_" + std::to_string(i)])
                    << name << " digit " << i << " mark " << marke;
        }
        // The ages are whole months: the months of the age distribution give the age groups of
        // the age ratio, 6-29 and 30-59.
        const std::array<int, 73> m = Monatszaehlung(t);
        int jung = 0, alt = 0;
        for (int i = 1; i <= 72; ++i) (i < 30 ? jung : alt) += m[static_cast<size_t>(i)];
        EXPECT_EQ(jung, r["ageRatioTest/n_age_6_29"]);
        EXPECT_EQ(alt, r["ageRatioTest/n_age_30_59"]);
        EXPECT_NEAR(static_cast<double>(jung) / alt, r["ageRatioTest/observed_ratio"], 1e-9);
        // The sex ratio from the counts of the discrete statistics.
        const Kategorienergebnis k =
            DeskripStatDiscret(SG6_uebergabe(t, Variablentabelle(), Analyseoptionen(), -1, "", -1), spalte::SEX,
                               "{m] Male; f] Female; }");
        EXPECT_EQ(k.kategorien[0].anzahl, r["sexRatioTest/n_male"]);
        EXPECT_EQ(k.kategorien[1].anzahl, r["sexRatioTest/n_female"]);
        EXPECT_NEAR(static_cast<double>(k.kategorien[0].anzahl) / k.kategorien[1].anzahl,
                    r["sexRatioTest/observed_ratio_male_to_female"], 1e-9);
    }
}

}  // namespace
}  // namespace kestrum
