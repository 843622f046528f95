/*
 * Unit tests for the core's text and number helpers: reading floats and ints from text,
 * fixed-width number output with the global decimal mark, padding and trimming, splitting the
 * global Zeile at tabs, reordering dates between file and system orders, and the locale defaults
 * that ResetGlobalState sets. The fixture calls ResetGlobalState before and after each test, so
 * globals a test sets, such as Dezimalzeichen, Zeile or the date formats, never reach another
 * test. Most tests loop over a table of input and expected output and stream the failing input
 * into the message.
 */
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

class Hilfen : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
};

struct ZahlFall {
    const char* text;
    float erwartet;
};

// StrToZahl accepts surrounding blanks but not tabs, either ',' or '.' as the mark, a signed
// exponent, a leading '+' and a bare leading or trailing mark. A second mark, grouping, inf, nan,
// hex, a lone exponent and anything beyond float range give Ungueltig. Underflow such as 1e-60
// reads as 0.
TEST_F(Hilfen, StrToZahlLiestBeideTrennzeichenUndMeldetUngueltiges) {
    const ZahlFall faelle[] = {
        {"", Ungueltig},       {"   ", Ungueltig},     {"abc", Ungueltig},   {" 12,5 ", 12.5f},
        {"3.25", 3.25f},       {"1,234,5", Ungueltig}, {"1,234.5", Ungueltig}, {"\t5", Ungueltig},
        {"5\t", Ungueltig},    {"1,5e3", 1500.0f},     {"-2.5E-1", -0.25f},  {"+7", 7.0f},
        {"5.", 5.0f},          {".5", 0.5f},           {"1.2.3", Ungueltig}, {"inf", Ungueltig},
        {"nan", Ungueltig},    {"1e", Ungueltig},      {"e5", Ungueltig},    {"--1", Ungueltig},
        {"1e39", Ungueltig},   {"-1e39", Ungueltig},   {"1e-60", 0.0f},      {"0x10", Ungueltig},
        {"12 5", Ungueltig},   {"-99999", -99999.0f},  {"1e99999999999", Ungueltig},
    };
    // EXPECT_EQ compares floats exactly, so each expected value must be the float nearest to the
    // text. The quotes make empty and blank inputs visible in the message.
    for (const auto& f : faelle) EXPECT_EQ(StrToZahl(f.text), f.erwartet) << '"' << f.text << '"';
    // Rounded once to the nearest Single, not through a double first.
    EXPECT_EQ(StrToZahl("0.1"), 0.1f);
    // The largest finite float still reads back exactly, so the range check does not reject values
    // that only just fit.
    EXPECT_EQ(StrToZahl("3.4028235e38"), std::numeric_limits<float>::max());
}

// Only empty or all-blank text gives 0. A tab is not a blank here, so "\t" is Ungueltig, as in
// StrToZahl.
TEST_F(Hilfen, StrToZahlLeer0GibtNullNurFuerLeeres) {
    EXPECT_EQ(StrToZahlLeer0(""), 0.0f);
    EXPECT_EQ(StrToZahlLeer0("    "), 0.0f);
    EXPECT_EQ(StrToZahlLeer0("x"), Ungueltig);
    EXPECT_EQ(StrToZahlLeer0(" 2,5"), 2.5f);
    EXPECT_EQ(StrToZahlLeer0("\t"), Ungueltig);
}

// Reading accepts both marks whatever Dezimalzeichen holds; the global only affects output.
TEST_F(Hilfen, StrToZahlHaengtNichtVomDezimalzeichenAb) {
    Dezimalzeichen = '.';
    EXPECT_EQ(StrToZahl("12,5"), 12.5f);
    EXPECT_EQ(StrToZahl("12.5"), 12.5f);
}

struct FormatFall {
    double wert;
    int breite, dezimalen;
    const char* erwartet;  // with '.' as decimal separator
};

TEST_F(Hilfen, ZahlToStrRundetEinmalHalbVonNullWeg) {
    Dezimalzeichen = '.';
    const FormatFall faelle[] = {
        {5, 6, 1, "    5.0"},
        {123.456, 3, 0, " 123"},
        {0.25, 6, 1, "    0.3"},     // printf would give 0.2
        {2.5, 3, 0, "   3"},         // printf would give 2
        {-2.5, 3, 0, "  -3"},
        {0.35f, 6, 1, "    0.3"},    // really 0.3499999940
        {0.45f, 6, 1, "    0.4"},    // really 0.4499999881
        {0.15f, 6, 1, "    0.2"},    // really 0.1500000060
        {1234.56, 4, 1, "1235.0"},   // width also caps the significant digits
        {12345.6, 5, 1, "12346.0"},
        {9.96, 6, 1, "   10.0"},
        {99999.96, 5, 1, " 1E+05"},   // rounding makes the integer part too long
        {1234567, 6, 1, "1.23457E+06"},
        {1e10, 6, 1, "  1E+10"},
        {-1234567, 6, 0, "-1.23457E+06"},
        {-0.04, 6, 1, "    0.0"},    // no minus sign for a value that rounds to zero
        {-1e-7, 6, 1, "    0.0"},
        {0, 6, 1, "    0.0"},
        {0, 3, 0, "   0"},
        {-3.14159, 8, 2, "    -3.14"},
        {0.125, 8, 2, "     0.13"},
        {1e-3, 6, 3, "  0.001"},
        {100, 2, 0, "1E+02"},
        {7, 0, 0, "7"},
                {12.34, 6, 0, "     12"},
        {42, 1, 0, "4E+01"},      // more integer digits than the width allows
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZahlToStr(f.wert, f.breite, f.dezimalen), f.erwartet)
            << f.wert << " " << f.breite << " " << f.dezimalen;
}

// The comma replaces the point in the exponent form too. The size check confirms the mark is one
// byte, which keeps the width at breite + 1.
TEST_F(Hilfen, ZahlToStrNimmtDasSystemtrennzeichen) {
    Dezimalzeichen = ',';
    EXPECT_EQ(ZahlToStr(5, 6, 1), "    5,0");
    EXPECT_EQ(ZahlToStr(5, 6, 1).size(), 7u);
    EXPECT_EQ(ZahlToStr(1234567, 6, 1), "1,23457E+06");
}

// Non-finite values print as padded NAN or INF. 1e300 also prints INF, so the value is narrowed to
// float before formatting, and the smallest denormal rounds to 0.0.
TEST_F(Hilfen, ZahlToStrUngewoehnlicheWerte) {
    Dezimalzeichen = '.';
    EXPECT_EQ(ZahlToStr(std::numeric_limits<float>::quiet_NaN(), 4, 1), "  NAN");
    EXPECT_EQ(ZahlToStr(std::numeric_limits<float>::infinity(), 4, 1), "  INF");
    EXPECT_EQ(ZahlToStr(-std::numeric_limits<float>::infinity(), 4, 1), " -INF");
    EXPECT_EQ(ZahlToStr(std::numeric_limits<float>::max(), 6, 1), "3.40282E+38");
    EXPECT_EQ(ZahlToStr(std::numeric_limits<float>::denorm_min(), 6, 1), "    0.0");
    EXPECT_EQ(ZahlToStr(1e300, 6, 1), "    INF");  // beyond a Single
}

// Negative values and NaN print as a lone right-aligned '-' that marks a missing value. This
// includes -1e-7, which ZahlToStr would show as 0.0. Zero and positive values format as in
// ZahlToStr.
TEST_F(Hilfen, ZahlToStrMinusZeigtFehlendeWerte) {
    Dezimalzeichen = '.';
    EXPECT_EQ(ZahlToStrMinus(-1e-7, 5, 1), "     -");
    EXPECT_EQ(ZahlToStrMinus(-1e-7, 2, 0), "   -");
    EXPECT_EQ(ZahlToStrMinus(std::numeric_limits<float>::quiet_NaN(), 6, 1), "      -");
    EXPECT_EQ(ZahlToStrMinus(0, 6, 1), "    0.0");
    EXPECT_EQ(ZahlToStrMinus(2.25, 6, 1), "    2.3");
}

// Padding reaches n + 1 characters and never shortens: "abc" with 3 gives " abc", and "" with 0
// gives " ".
TEST_F(Hilfen, FuellenUndTrimmen) {
    EXPECT_EQ(FuelleLinks("abc", 2), "abc");
    EXPECT_EQ(FuelleLinks("abc", 5), "   abc");
    EXPECT_EQ(FuelleLinks("abc", 3), " abc");
    EXPECT_EQ(FuelleRechts("abc", 2), "abc");
    EXPECT_EQ(FuelleRechts("abc", 5), "abc   ");
    EXPECT_EQ(FuelleRechts("", 0), " ");
    EXPECT_EQ(OhneEndLeer("  a b  "), "  a b");
    EXPECT_EQ(OhneAnfLeer("  a b  "), "a b  ");
    EXPECT_EQ(OhneEndLeer("    "), "");
    EXPECT_EQ(OhneAnfLeer("    "), "");
    // Only the blank is trimmed, not TAB.
    EXPECT_EQ(OhneEndLeer("a\t "), "a\t");
    EXPECT_EQ(OhneAnfLeer(" \ta"), "\ta");
}

// Trailing zeros are cut after either mark, then a mark left dangling. Whole numbers without a
// mark and exponent forms keep their zeros.
TEST_F(Hilfen, OhneEndNullen) {
    const std::pair<const char*, const char*> faelle[] = {
        {"1.50", "1.5"}, {"2.00", "2"},   {"100,0", "100"}, {"10", "10"},
        {"0.0", "0"},    {"", ""},        {"   5,0", "   5"}, {"1.05", "1.05"},
        {"100", "100"},  {"1.5E+10", "1.5E+10"}, {"2E+00", "2E+00"}, {"3.", "3"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(OhneEndNullen(ein), aus) << '"' << ein << '"';
}

// Each call takes the text of Zeile up to the next tab and leaves the rest in Zeile. Two adjacent
// tabs give an empty field. A trailing tab is used up with the last field, and once Zeile is empty
// every call returns "".
TEST_F(Hilfen, NaechstesFeldZerlegtZeile) {
    Zeile = "a\t\tb";
    EXPECT_EQ(NaechstesFeld(), "a");
    EXPECT_EQ(NaechstesFeld(), "");
    EXPECT_EQ(NaechstesFeld(), "b");
    EXPECT_EQ(Zeile, "");
    EXPECT_EQ(NaechstesFeld(), "");
    EXPECT_EQ(NaechstesFeld(), "");
    Zeile = "x\t";
    EXPECT_EQ(NaechstesFeld(), "x");
    EXPECT_EQ(Zeile, "");
}

// Both '.' and ',' become the current Dezimalzeichen.
TEST_F(Hilfen, ZuDezimalZeichen) {
    Dezimalzeichen = ',';
    EXPECT_EQ(ZuDezimalZeichen("1.5;2,5"), "1,5;2,5");
    Dezimalzeichen = '.';
    EXPECT_EQ(ZuDezimalZeichen("1.5;2,5"), "1.5;2.5");
}

// daten is the file's order, system the target order, and trenner the target separator.
struct DatumFall {
    const char* daten;
    const char* system;
    const char* trenner;
    const char* ein;
    const char* aus;
};

// A date needs two of the same mark and three numeric parts. Reordering drops one leading zero
// from each part, while equal orders only swap the separator. Text of just two separators gives
// "". Anything else, or an unknown order or empty separator, comes back unchanged.
TEST_F(Hilfen, DatumUmwandeln) {
    const DatumFall faelle[] = {
        {"dmy", "mdy", "/", "03.08.1994", "8/3/1994"},
        {"dmy", "dmy", "/", "03-08-1994", "03/08/1994"},  // separator replaced, zeros kept
        {"dmy", "mdy", "/", "//", ""},
        {"dmy", "dmy", ".", "//", ""},
        {"dmy", "mdy", "/", "", ""},
        // the six order pairs of 3 August 1994
        {"dmy", "ymd", "-", "03.08.1994", "1994-8-3"},
        {"mdy", "dmy", ".", "08/03/1994", "3.8.1994"},
        {"mdy", "ymd", "-", "08/03/1994", "1994-8-3"},
        {"ymd", "dmy", ".", "1994-08-03", "3.8.1994"},
        {"ymd", "mdy", "/", "1994-08-03", "8/3/1994"},
        {"dmy", "mdy", "/", "3,8,1994", "8/3/1994"},
        // only one leading zero goes
        {"dmy", "mdy", "/", "003.008.1994", "08/03/1994"},
        // the first mark found in the order , . - / is the text's separator; the
        // other one then leaves only two parts
        {"dmy", "mdy", "/", "03.08-1994", "03.08-1994"},
        // fewer than two separators: kept as it came
        {"dmy", "mdy", "/", "1994", "1994"},
        {"dmy", "mdy", "/", "03.1994", "03.1994"},
        // ... in equal orders as well: no separator of a partial date is replaced
        {"dmy", "dmy", ".", "12/03", "12/03"},
        {"mdy", "mdy", "/", "3.2020", "3.2020"},
        {"ymd", "ymd", "-", "/2020", "/2020"},
        {"dmy", "dmy", ".", "1/2/3/4", "1/2/3/4"},
        {"dmy", "mdy", "/", "1.6.", "1.6."},
        {"mdy", "dmy", ".", "/3/2020", "/3/2020"},
        // three parts that are not all numbers are no date either: kept as it came
        {"dmy", "dmy", ".", "12/03/20x", "12/03/20x"},
        {"dmy", "mdy", "/", "12.03.20x", "12.03.20x"},
        {"ymd", "dmy", ".", "2020-x-03", "2020-x-03"},
        {"mdy", "mdy", "/", "3.15.2004 10:30", "3.15.2004 10:30"},
        // unknown orders or separator: unchanged
        {"dmy", "", "/", "03.08.1994", "03.08.1994"},
        {"dmy", "mdy", "", "03.08.1994", "03.08.1994"},
        {"xyz", "mdy", "/", "03.08.1994", "03.08.1994"},
    };
    for (const auto& f : faelle) {
        DateiDatumsformat = f.daten;
        SystemDatumsformat = f.system;
        SystemDatumstrenner = f.trenner;
        EXPECT_EQ(DatumUmwandeln(f.ein), f.aus) << f.daten << "->" << f.system << " " << f.ein;
    }
}

// Anything but an optionally signed decimal within int range, apart from surrounding blanks, gives
// the default. 2147483648 overflows to 7, while the int minimum is accepted. StrToInt0 uses 0 as
// the default.
TEST_F(Hilfen, StrToIntVorgabe) {
    const std::pair<const char*, int> faelle[] = {
        {" 42 ", 42}, {"4x", 7},  {"", 7},   {"   ", 7},  {"-5", -5},
        {"+5", 5},    {"+-5", 7}, {"2147483648", 7}, {"-2147483648", -2147483647 - 1},
        {"4.0", 7},   {"\t4", 7}, {"0x10", 7},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(StrToIntVorgabe(text, 7), erwartet) << '"' << text << '"';
    EXPECT_EQ(StrToInt0("abc"), 0);
    EXPECT_EQ(StrToInt0(" 12"), 12);
}

// Values other than the defaults are set first, so the checks prove that ResetGlobalState restores
// them.
TEST_F(Hilfen, LocaleStartwerte) {
    Dezimalzeichen = '.';
    SystemDatumsformat = "ymd";
    ResetGlobalState();
    EXPECT_EQ(Dezimalzeichen, ',');
    EXPECT_EQ(SystemDatumsformat, "dmy");
    EXPECT_EQ(SystemDatumstrenner, ".");
    EXPECT_EQ(DateiDatumsformat, "dmy");
}

// The UTF-8 plus-minus sign comes back as the single byte 0xB1, and ASCII passes through as it is.
TEST_F(Hilfen, TextOderGibtDieVorgabeAlsWindows1252) {
    // No description file loaded: the UTF-8 default comes back in the code page of the files.
    EXPECT_EQ(TextOder(1199, "Mean \u00b1 SD"), std::string("Mean \xB1 SD"));
    EXPECT_EQ(TextOder(1199, "plain"), "plain");
}

}  // namespace
