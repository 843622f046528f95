// Dates as typed and stored: the two-digit-year rule, what counts as a date, day numbers.
#include "platform/Datum.h"

#include <gtest/gtest.h>

using namespace kestrum;

// With today in 2025, two digits map into the window 1927..2026, so 26 gives 2026 and 27 gives
// 1927. In 2099 the window reaches 2100, so 00 gives 2100. In 1999 it is 1901..2000, so 01 gives
// 1901.
TEST(Datum, TwoDigitYearsLieInTheHundredYearsEndingNextYear) {
    const struct {
        int zweistellig, heute, jahr;
    } faelle[] = {
        {26, 2025, 2026}, {27, 2025, 1927}, {99, 2025, 1999}, {5, 2025, 2005}, {0, 2025, 2000},
        {0, 2099, 2100},  {99, 2099, 2099}, {1, 2099, 2001},  {0, 1999, 2000}, {1, 1999, 1901},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(JahrAusZweiStellen(f.zweistellig, f.heute), f.jahr) << f.zweistellig << " in " << f.heute;
}

// Every case is read with 2025 as the current year.
TEST(Datum, WhatCountsAsADate) {
    using K = Kalenderdatum;
    const struct {
        const char *text, *ordnung, *trenner;
        std::optional<K> datum;
    } faelle[] = {
        {"15.03.2004", "dmy", ".", K{2004, 3, 15}},
        {" 1.1.99 ", "dmy", ".", K{1999, 1, 1}},
        {"01.01.26", "dmy", ".", K{2026, 1, 1}},
        {"01.01.27", "dmy", ".", K{1927, 1, 1}},
        {"3/15/04", "mdy", "/", K{2004, 3, 15}},
        {"2004-03-15", "ymd", "-", K{2004, 3, 15}},
        {"29.02.2024", "dmy", ".", K{2024, 2, 29}},
        {"29.02.2023", "dmy", ".", std::nullopt},
        {"29.02.1900", "dmy", ".", std::nullopt},
        {"29.02.2000", "dmy", ".", K{2000, 2, 29}},
        {"31.04.2004", "dmy", ".", std::nullopt},
        {"1.13.04", "dmy", ".", std::nullopt},
        {"0.1.04", "dmy", ".", std::nullopt},
        {"15.03", "dmy", ".", std::nullopt},
        {"15.03.2004.1", "dmy", ".", std::nullopt},
        {"15/03/2004", "dmy", ".", std::nullopt},
        {"15.O3.2004", "dmy", ".", std::nullopt},
        {"015.03.2004", "dmy", ".", std::nullopt},
        {"15.03.12004", "dmy", ".", std::nullopt},
        {"25.05.031", "dmy", ".", std::nullopt},  // seven digits completed: no year 31
        {"07.03.231", "dmy", ".", std::nullopt},
        {"031-05-25", "ymd", "-", std::nullopt},
        {"25.05.0031", "dmy", ".", K{31, 5, 25}},  // a year written whole
        {"", "dmy", ".", std::nullopt},
        {"15.03.2004", "xyz", ".", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(LiesKurzdatum(f.text, f.ordnung, f.trenner, 2025), f.datum) << f.text << " " << f.ordnung;
}

// Day numbers count from 1970-01-01 as 0 and are negative before it. 2002-03-15 to 2004-03-15 is
// 731 days because 29 February 2004 lies between them. 1900 has no leap day, so 28 February to 1
// March is one day there.
TEST(Datum, DayNumbersAndWrittenDates) {
    EXPECT_EQ(TagesNummer({1970, 1, 1}), 0);
    EXPECT_EQ(TagesNummer({2004, 3, 15}) - TagesNummer({2002, 3, 15}), 731);
    EXPECT_EQ(TagesNummer({2000, 3, 1}) - TagesNummer({2000, 2, 28}), 2);
    EXPECT_EQ(TagesNummer({1900, 3, 1}) - TagesNummer({1900, 2, 28}), 1);
    EXPECT_EQ(TagesNummer({1969, 12, 31}), -1);
    // The last argument chooses a four-digit year; false writes two digits.
    EXPECT_EQ(Kurzdatum({2004, 3, 5}, "dmy", ".", false), "05.03.04");
    EXPECT_EQ(Kurzdatum({2004, 3, 5}, "mdy", "/", true), "03/05/2004");
    EXPECT_EQ(Kurzdatum({2004, 3, 5}, "ymd", "-", true), "2004-03-05");
}
