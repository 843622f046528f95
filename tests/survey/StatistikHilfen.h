#pragma once
// Small survey tables for the tests of the statistics, the plausibility report and mortality:
// rows given by the cells that matter, everything else empty.
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "survey/SurveyTabelle.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kestrum::test {

// One child: the cells by column number.
using Kind = std::map<int, std::string>;

inline SurveyTabelle Tabelle(const std::vector<Kind>& kinder) {
    SurveyTabelle t(25, static_cast<int>(kinder.size()) + 5);
    t.StandardnamenSetzen();
    t.Nummerieren();
    for (size_t i = 0; i < kinder.size(); ++i)
        for (const auto& [c, text] : kinder[i]) t.Setze(c, static_cast<int>(i) + 1, text);
    return t;
}

// A child with a cluster, a sex and one z-score in the given column.
inline Kind K(const std::string& cluster, const std::string& sex, int spalte, const std::string& z,
              const std::string& oedem = "n") {
    Kind k{{spalte::CLUSTER, cluster}, {spalte::SEX, sex}, {spalte::EDEMA, oedem}};
    if (!z.empty()) k[spalte] = z;
    return k;
}

// Decimal point and the reset of the shared state for every test of these suites.
struct SurveyStatistikTest : ::testing::Test {
    void SetUp() override { Dezimalzeichen = '.'; }
    void TearDown() override { ResetGlobalState(); }
};

// The reference data of the survey statistics, copied into the fixtures (see its README).
inline std::string Referenzdatei(const std::string& name) {
    return std::string(KESTRUM_FIXTURES) + "/survey-reference/" + name;
}

// A CSV or TSV file as rows of fields, the header row first.
inline std::vector<std::vector<std::string>> LiesTabelle(const std::string& pfad, char trenner) {
    std::ifstream in(pfad);
    EXPECT_TRUE(in) << pfad;
    std::vector<std::vector<std::string>> zeilen;
    std::string z;
    while (std::getline(in, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        std::vector<std::string> f;
        std::stringstream s(z);
        std::string feld;
        while (std::getline(s, feld, trenner)) f.push_back(feld);
        if (!z.empty() && z.back() == trenner) f.emplace_back();
        zeilen.push_back(f);
    }
    return zeilen;
}

// The column of a header name.
inline size_t Feld(const std::vector<std::string>& kopf, const std::string& name) {
    for (size_t i = 0; i < kopf.size(); ++i)
        if (kopf[i] == name) return i;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

}  // namespace kestrum::test
