// The food search: how a typed text is read (number, code, name words) and which foods it
// finds, over a small table sorted by code as the program keeps it.
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "plan/Suche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

struct Lm {
    const char* code;
    const char* name;
    const char* name2;
};

// Sorted by code (byte order): B1 < B10 < B123456 < C... < _...
const Lm kTabelle[] = {
    {"B1", "Apple", "raw"},                                   // 1
    {"B10", "Apple juice", ""},                               // 2
    {"B123456", "Pear", "raw, peeled"},                       // 3
    {"C200000", "Bread", "wholemeal"},                        // 4
    {"C200100", "Crispbread-rye-wholemeal-thin-slices", ""},  // 5
    {"F11", "apple pie", "baked"},                            // 6
    {"G123", "Milk", "whole, raw"},                           // 7
    {"K1", "Cheese", "Cheddar"},                              // 8
    {"S100000", "Iodised salt", ""},                          // 9
    {"X86000", "Pizza", "Margherita"},                        // 10
    {"Z5", "Soup", "vegetable, own"},                         // 11
    {"Z512", "Soup", "lentil"},                               // 12
    {"_99", "Tea", "herbal"},                                 // 13
};
constexpr int kAnzahl = 13;

void LadeTabelle(const std::vector<Lm>& foods) {
    ResetGlobalState();
    int i = 0;
    for (const Lm& f : foods) {
        ++i;
        LebensmittelTabelle[i] = lebensmittel_typ{};
        LebensmittelTabelle[i].code = f.code;
        LebensmittelTabelle[i].name = f.name;
        LebensmittelTabelle[i].name2 = f.name2;
    }
    LebensmittelAnzahl = i;
}

std::vector<int> Treffer() {
    std::vector<int> t;
    for (int i = 1; i < Trefferzahl; ++i) t.push_back(Trefferliste[i]);
    return t;
}

std::vector<int> VonBis(int von, int bis) {
    std::vector<int> t;
    for (int i = von; i <= bis; ++i) t.push_back(i);
    return t;
}

class Suche : public ::testing::Test {
protected:
    void SetUp() override { LadeTabelle(std::vector<Lm>(std::begin(kTabelle), std::end(kTabelle))); }
    void TearDown() override { ResetGlobalState(); }
};

struct Fall {
    std::string text;
    std::vector<int> treffer;
    std::string wort1;
    std::string wort2;
};

}  // namespace

TEST_F(Suche, TableOfCases) {
    const std::string lang31 = "Crispbread-rye-wholemeal-thin-s";  // 31 characters
    const Fall faelle[] = {
        // A food number within the table is that food alone.
        {"3", {3}, "3", ""},
        {"13", {13}, "13", ""},
        // Beyond the table, digits alone are neither a number nor code-shaped: a name search.
        {"14", {}, "14", ""},
        {"999", {}, "999", ""},
        // A single character other than I/O is a code search, "0" included: the first code
        // holding a 0 is B10, so the table is listed from there on.
        {"0", VonBis(2, kAnzahl), "0", "0"},
        {"b1", {1}, "b1", "B1"},
        {"B12", VonBis(3, kAnzahl), "B12", "B12"},
        {"B123456", {3}, "B123456", "B123456"},
        {"_99", {13}, "_99", "_99"},  // exact code of the last food
        {"Z5", {11}, "Z5", "Z5"},
        {"z51", VonBis(12, kAnzahl), "z51", "Z51"},
        // Shortened from the end until some code holds it.
        {"Zx", VonBis(11, kAnzahl), "Zx", "Z"},
        {"K9", VonBis(8, kAnzahl), "K9", "K"},
        {"G129", VonBis(7, kAnzahl), "G129", "G12"},
        // Nothing left of the code word: every food.
        {"Q7", VonBis(1, kAnzahl), "Q7", ""},
        {"A1", VonBis(1, kAnzahl), "A1", ""},
        // I and O are no code letters.
        {"Io", {9}, "Io", ""},
        {"o", {4, 5, 7, 9, 11, 12}, "o", ""},
        {"O1", {}, "O1", ""},
        // Length 5 and 6 are never code-shaped.
        {"B1234", {}, "B1234", ""},
        // Name words: the first as typed or capitalised, the second as typed.
        {"apple", {1, 2, 6}, "apple", ""},
        {"Apple", {1, 2}, "Apple", ""},
        {"apple raw", {1}, "apple", "raw"},
        {"pear raw,", {3}, "pear", "raw,"},
        {"raw", {1, 3, 7}, "raw", ""},  // found in second names as well
        {"apple  raw", {1, 2, 6}, "apple", ""},  // two blanks: empty second word
        {"soup own", {11}, "soup", "own"},
        // A leading blank lists the whole table.
        {" apple", VonBis(1, kAnzahl), "", "apple"},
        {" ", VonBis(1, kAnzahl), "", ""},
        {"", VonBis(1, kAnzahl), "", ""},
        // The capitalised key is cut to 20 characters.
        {"crispbread-rye-wholeXXXX", {5}, "crispbread-rye-wholeXXXX", ""},
        // The first word is cut to 31 characters; a second word starting after position 31 is ignored.
        {lang31 + "XYZ", {5}, lang31, ""},
        {lang31 + " zzz", {5}, lang31, ""},
        // A second word is taken from positions up to 31 only.
        {lang31.substr(0, 29) + " zzz", {}, lang31.substr(0, 29), "z"},
        {lang31.substr(0, 29) + " sliced", {5}, lang31.substr(0, 29), "s"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("text \"" + f.text + "\"");
        SucheLebensmittel(f.text);
        EXPECT_EQ(Treffer(), f.treffer);
        EXPECT_EQ(Suchwort1, f.wort1);
        EXPECT_EQ(Suchwort2, f.wort2);
    }
}

TEST_F(Suche, NumberAgainstALargerTable) {
    std::vector<std::string> codes;
    for (int i = 1; i <= 500; ++i) codes.push_back("B" + std::to_string(100000 + i));
    std::vector<Lm> foods;
    for (const std::string& c : codes) foods.push_back({c.c_str(), "Food", ""});
    LadeTabelle(foods);
    SucheLebensmittel("123");
    EXPECT_EQ(Treffer(), std::vector<int>{123});
    SucheLebensmittel("500 g");
    EXPECT_EQ(Treffer(), std::vector<int>{500});
    SucheLebensmittel("999");  // beyond the table: a name search
    EXPECT_EQ(Treffer(), std::vector<int>{});
    SucheLebensmittel("0");    // a code search; every code holds a 0, the first is not "0"
    EXPECT_EQ(Treffer(), VonBis(1, 500));
}

TEST_F(Suche, EmptyTableFindsNothing) {
    LadeTabelle({});
    for (const char* text : {"apple", "B1", "Q7", " ", "", "1", "0", "Z5", "apple raw"}) {
        SCOPED_TRACE(text);
        Trefferzahl = 99;
        SucheLebensmittel(text);
        EXPECT_EQ(Trefferzahl, 1);
    }
}
