// The fixed-notation number of reports and tables: the helper's rounding, the chosen decimal
// mark whatever the system's, no exponent however large, no "-0".
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"

#include <gtest/gtest.h>
#include <limits>

namespace kestrum {
namespace {

TEST(FestZahl, WorkedCases) {
    ResetGlobalState();
    Dezimalzeichen = ',';
    struct Fall {
        double wert;
        int breite, dezimalen;
        char zeichen;
        const char* text;
    } faelle[] = {
        {1234.56, 0, 1, '.', "1234.6"},
        {1234.56, 8, 1, '.', "   1234.6"},  // breite + 1 characters
        {1234.56, 0, 1, ',', "1234,6"},
        {3e9, 0, 0, '.', "3000000000"},  // never "3E+09"
        {-0.04, 0, 1, '.', "0.0"},
        {-12.25, 0, 1, '.', "-12.3"},
        {std::numeric_limits<double>::infinity(), 0, 0, '.', "0"},
        {250, 4, 0, '.', "  250"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FestZahl(f.wert, f.breite, f.dezimalen, f.zeichen), f.text) << f.wert;
    ResetGlobalState();
}

}  // namespace
}  // namespace kestrum
