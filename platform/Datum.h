#pragma once
// Calendar dates as users type them and files store them: day, month and year in the system's
// order ("dmy", "mdy", "ymd") with its separator.
//
// Two-digit years: a year of one or two digits means the year within the 100 years that end
// next year. In 2025 the window is 1927..2026: "26" is 2026, "27" is 1927, "99" is 1999, "05"
// is 2005. Years of three or four digits are taken as they stand.
#include <optional>
#include <string>

namespace kestrum {

struct Kalenderdatum {
    int jahr = 0, monat = 0, tag = 0;
    bool operator==(const Kalenderdatum&) const = default;
};

// The full year of a year typed with at most two digits (0..99), seen from aktuellesJahr.
int JahrAusZweiStellen(int zweistellig, int aktuellesJahr);

// The text as a date: three parts of digits separated by `trenner`, in the given order, blanks
// around the text and before a number allowed; the day must exist in its month (29 February only
// in a leap year), years 1..9999 of one, two or four digits (three are no year). Anything else is
// no date. aktuellesJahr decides two-digit years.
std::optional<Kalenderdatum> LiesKurzdatum(const std::string& text, const std::string& ordnung,
                                           const std::string& trenner, int aktuellesJahr);
// The same, seen from this year.
std::optional<Kalenderdatum> LiesKurzdatum(const std::string& text, const std::string& ordnung,
                                           const std::string& trenner);

// Days since 1 January 1970 (negative before), so that the difference of two dates is the
// number of days between them.
long TagesNummer(const Kalenderdatum& d);

// The date in the given order and separator: day and month with two digits, the year with four
// digits when vierstellig, else with its last two.
std::string Kurzdatum(const Kalenderdatum& d, const std::string& ordnung, const std::string& trenner,
                      bool vierstellig);
// True when the system's short date format writes the year with four digits.
bool SystemJahrVierstellig();

Kalenderdatum Heute();
int AktuellesJahr();

}  // namespace kestrum
