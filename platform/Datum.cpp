/*
 * Reads and writes the calendar dates of Datum.h in a given part order and separator, and counts
 * the days between them. LiesKurzdatum trims the text and splits it at exactly two separators. It
 * reads each part through LiesTeil and maps the parts to day, month and year by where 'd', 'm' and
 * 'y' stand in the order. It then widens a short year with JahrAusZweiStellen and checks the day
 * against TageImMonat. Today's date and year come from QDate, and the four-digit preference from
 * the system locale.
 */
#include "platform/Datum.h"

#include <QDate>
#include <QLocale>
#include <cstdio>

namespace kestrum {

namespace {

bool Schaltjahr(int j) { return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0; }

int TageImMonat(int j, int m) {
    static const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Schaltjahr(j) ? 29 : tage[m - 1];
}

// One part: blanks, then 1..4 digits. Returns false for anything else.
bool LiesTeil(const std::string& s, int& wert, int& stellen) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    // Blanks may only come before the digits: a trailing blank is counted among the at most four
    // characters and then fails the digit check. A part of blanks alone, or an empty part, is no
    // number.
    if (i == s.size() || s.size() - i > 4) return false;
    wert = 0;
    stellen = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        wert = wert * 10 + (s[i] - '0');
        ++stellen;
    }
    return stellen > 0;
}

}  // namespace

int JahrAusZweiStellen(int zweistellig, int aktuellesJahr) {
    const int ende = aktuellesJahr + 1;
    // Worked for 2025: ende is 2026, so 27 gives 2026 - 26 + 27 = 2027, which is past 2026 and
    // becomes 1927; 26 gives 2026 and stays.
    int jahr = ende - ende % 100 + zweistellig;
    if (jahr > ende) jahr -= 100;
    return jahr;
}

std::optional<Kalenderdatum> LiesKurzdatum(const std::string& text, const std::string& ordnung,
                                           const std::string& trenner, int aktuellesJahr) {
    if (trenner.empty() || (ordnung != "dmy" && ordnung != "mdy" && ordnung != "ymd")) return std::nullopt;
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    const std::string s = text.substr(a, b - a + 1);
    size_t t1 = s.find(trenner);
    if (t1 == std::string::npos) return std::nullopt;
    size_t t2 = s.find(trenner, t1 + trenner.size());
    if (t2 == std::string::npos) return std::nullopt;
    if (s.find(trenner, t2 + trenner.size()) != std::string::npos) return std::nullopt;
    const std::string teil[3] = {s.substr(0, t1), s.substr(t1 + trenner.size(), t2 - t1 - trenner.size()),
                                 s.substr(t2 + trenner.size())};
    int wert[3], stellen[3];
    for (int i = 0; i < 3; ++i)
        if (!LiesTeil(teil[i], wert[i], stellen[i])) return std::nullopt;
    // The order was checked above to be one of the three permutations, so each find hits and
    // indexes 0..2.
    int it = static_cast<int>(ordnung.find('d')), im = static_cast<int>(ordnung.find('m')),
        ij = static_cast<int>(ordnung.find('y'));
    Kalenderdatum d;
    d.tag = wert[it];
    d.monat = wert[im];
    // The year is widened before the digit counts are checked; the checks below still refuse the
    // date. A year "0000" stays 0 and fails the year check, while "0" is widened like any short
    // year.
    d.jahr = stellen[ij] <= 2 ? JahrAusZweiStellen(wert[ij], aktuellesJahr) : wert[ij];
    if (stellen[it] > 2 || stellen[im] > 2) return std::nullopt;
    // Three digits are neither a short year nor one written whole ("25.05.031" is no year 31).
    if (stellen[ij] == 3) return std::nullopt;
    if (d.jahr < 1 || d.monat < 1 || d.monat > 12 || d.tag < 1 || d.tag > TageImMonat(d.jahr, d.monat))
        return std::nullopt;
    return d;
}

std::optional<Kalenderdatum> LiesKurzdatum(const std::string& text, const std::string& ordnung,
                                           const std::string& trenner) {
    return LiesKurzdatum(text, ordnung, trenner, AktuellesJahr());
}

long TagesNummer(const Kalenderdatum& d) {
    // Days from the civil calendar (proleptic Gregorian), counted in 400-year eras.
    long j = d.jahr - (d.monat <= 2 ? 1 : 0);
    // Rounds the era down for negative years, so every year within an era is 0..399.
    const long era = (j >= 0 ? j : j - 399) / 400;
    const long jahrInEra = j - era * 400;
    const long m = d.monat;
    // Months count from March, so a leap day falls at the end of the counted year: 1 March gives
    // 0, and 1 January (month 1 taken as 10) gives (1530 + 2) / 5 = 306.
    const long tagImJahr = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d.tag - 1;
    const long tagInEra = jahrInEra * 365 + jahrInEra / 4 - jahrInEra / 100 + tagImJahr;
    // Worked for 1 January 1970: j is 1969, era 4, year in era 369, so tagInEra = 134685 + 92 - 3
    // + 306 = 135080. Adding 4 * 146097 gives 719468, which the subtraction turns into 0.
    return era * 146097 + tagInEra - 719468;
}

std::string Kurzdatum(const Kalenderdatum& d, const std::string& ordnung, const std::string& trenner,
                      bool vierstellig) {
    char tag[8], monat[8], jahr[8];
    // The modulo keeps each number within its two or four digits, so the buffers never overflow.
    std::snprintf(tag, sizeof tag, "%02d", d.tag % 100);
    std::snprintf(monat, sizeof monat, "%02d", d.monat % 100);
    if (vierstellig) std::snprintf(jahr, sizeof jahr, "%04d", d.jahr % 10000);
    else std::snprintf(jahr, sizeof jahr, "%02d", d.jahr % 100);
    std::string s;
    for (size_t i = 0; i < ordnung.size(); ++i) {
        if (i > 0) s += trenner;
        // Any letter other than 'd' or 'm' writes the year; the order is not checked here.
        s += ordnung[i] == 'd' ? tag : ordnung[i] == 'm' ? monat : jahr;
    }
    return s;
}

bool SystemJahrVierstellig() {
    // Only a literal "yyyy" in the locale's short format counts as four digits.
    return QLocale::system().dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"));
}

Kalenderdatum Heute() {
    const QDate h = QDate::currentDate();
    return {h.year(), h.month(), h.day()};
}

int AktuellesJahr() { return QDate::currentDate().year(); }

}  // namespace kestrum
