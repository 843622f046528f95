// Builds the delivered food table "bls.dat" from the USDA SR28 release in data/usda-sr28:
// every food, its values per 100 g mapped through data/naehrstoffe.tsv, the group letter
// from the SR28 food group (see data/README.md), portions from the household measures.
//
//   mkbls <sr28 folder> <naehrstoffe.tsv> <portionen.txt> <output>
//   mkbls --portionsnamen <sr28 folder> <portionen.txt>   measures without a name in the list,
//                                                          by number of foods
#include "core/Lebensmittel.h"
#include "platform/BinIO.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

// Prints the message with the tool's prefix and ends the process with status 1. Every reading and
// checking step below relies on this not returning, so no caller handles a failure itself.
[[noreturn]] void Abbruch(const std::string& text) {
    std::cerr << "mkbls: " << text << "\n";
    std::exit(1);
}

// Reads the whole file as lines. A trailing carriage return is cut off, so files with either line
// ending give the same text. Empty lines are kept, so a caller's line index matches the line in
// the file.
std::vector<std::string> LiesTextzeilen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in) Abbruch("cannot open " + pfad);
    std::vector<std::string> zeilen;
    std::string z;
    while (std::getline(in, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(z);
    }
    return zeilen;
}

// Streams the lines of a gzip file.
template <typename F>
void LiesGzZeilen(const std::string& pfad, F f) {
    // Each line is passed to f without its line ending, as the file is read. A line longer than
    // the buffer comes back from gzgets in several pieces, which are joined until one ends in a
    // newline.
    gzFile g = gzopen(pfad.c_str(), "rb");
    if (!g) Abbruch("cannot open " + pfad);
    gzbuffer(g, 1 << 18);
    std::vector<char> puffer(1 << 16);
    std::string zeile;
    while (gzgets(g, puffer.data(), static_cast<int>(puffer.size()))) {
        zeile += puffer.data();
        // A piece without a newline is the middle of a long line: keep collecting before calling
        // f.
        if (zeile.empty() || zeile.back() != '\n') continue;
        while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r')) zeile.pop_back();
        f(zeile);
        zeile.clear();
    }
    // The read error is checked before the last line is handed on, so a damaged file aborts
    // instead of yielding a truncated line.
    int fehler = 0;
    gzerror(g, &fehler);
    gzclose(g);
    if (fehler != Z_OK && fehler != Z_STREAM_END) Abbruch("cannot read " + pfad);
    // A last line without a final newline is still passed on.
    if (!zeile.empty()) f(zeile);
}

// SR28 fields: separated by "^", text fields between "~".
std::vector<std::string> Felder(const std::string& zeile) {
    // Empty fields stay in place, and a trailing "^" gives an empty last field, so field positions
    // always match the SR28 columns. Example: "~01001~^~0100~^~Butter~" gives {"01001", "0100",
    // "Butter"}. Only a field with a tilde at both ends is unwrapped.
    std::vector<std::string> f;
    size_t start = 0;
    while (true) {
        size_t p = zeile.find('^', start);
        std::string s = zeile.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (s.size() >= 2 && s.front() == '~' && s.back() == '~') s = s.substr(1, s.size() - 2);
        f.push_back(s);
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return f;
}

// The whole text must be one number: "1.5x" or an empty field aborts rather than reading as 1.5 or
// 0.
double Zahl(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) Abbruch("bad number \"" + s + "\"");
    return v;
}

std::vector<std::string> Tabs(const std::string& zeile) {
    // std::getline drops an empty last field, so one more empty field is added for a trailing tab.
    // Example: "5\t\t" gives {"5", "", ""}, so f[2] exists and reads as an empty factor.
    std::vector<std::string> f;
    std::stringstream ss(zeile);
    std::string s;
    while (std::getline(ss, s, '\t')) f.push_back(s);
    if (!zeile.empty() && zeile.back() == '\t') f.push_back({});
    return f;
}

// Only spaces are removed, at both ends; tabs and other blanks stay.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

// The SR28 food group with, where a group spans two of ours, the foods taken out of it by the
// beginning of their long description.
char Gruppenbuchstabe(const std::string& gruppe, const std::string& name) {
    // A prefix match against the long description, case-sensitive and as SR28 writes it.
    auto beginnt = [&](std::initializer_list<const char*> woerter) {
        for (const char* w : woerter)
            if (name.rfind(w, 0) == 0) return true;
        return false;
    };
    if (gruppe == "0100") return beginnt({"Egg"}) ? 'E' : 'M';
    if (gruppe == "0200") return 'R';
    if (gruppe == "0300") return 'L';
    if (gruppe == "0400") return 'Q';
    if (gruppe == "0500") return 'V';
    if (gruppe == "0600") return 'X';
    if (gruppe == "0700") return 'W';
    if (gruppe == "0800") return 'C';
    if (gruppe == "0900") return 'F';
    if (gruppe == "1000") return 'U';
    if (gruppe == "1100") return beginnt({"Potato", "Sweet potato", "Mushroom"}) ? 'K' : 'G';
    if (gruppe == "1200") return 'H';
    if (gruppe == "1300") return 'U';
    if (gruppe == "1400") return beginnt({"Alcoholic beverage"}) ? 'P' : 'N';
    if (gruppe == "1500") return 'T';
    if (gruppe == "1600") return beginnt({"Tofu", "Soymilk", "Tempeh", "Vegetarian", "Meatless", "Veggie"}) ? 'J' : 'H';
    if (gruppe == "1700") return beginnt({"Lamb", "Veal"}) ? 'U' : 'V';
    if (gruppe == "1800") return beginnt({"Bread", "Rolls", "Bagels", "English muffins", "Tortillas"}) ? 'B' : 'D';
    if (gruppe == "1900") return 'S';
    if (gruppe == "2000") return beginnt({"Pasta", "Noodles", "Macaroni", "Spaghetti"}) ? 'E' : 'C';
    if (gruppe == "2100") return 'Y';
    if (gruppe == "2200") return 'X';
    if (gruppe == "2500") return 'S';
    if (gruppe == "3500") return 'V';
    if (gruppe == "3600") return 'Y';
    // No return is needed after this, since Abbruch never returns. A group not listed here stops
    // the build instead of getting a default letter.
    Abbruch("unknown SR28 food group " + gruppe);
}

// Only ASCII capitals are changed, so the result does not depend on the C locale.
std::string Klein(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A household measure reduced to the name of one unit: "cup slices" is a cup, "thigh without
// skin" a thigh; plural and abbreviated forms take the singular written out.
std::string Grundname(const std::string& beschreibung) {
    // Everything from the first "(" or "," on is dropped, then anything from " without" or "
    // with". Example: "Thigh without skin" becomes "thigh", and "oz, boneless" becomes "oz".
    std::string s = Klein(beschreibung.substr(0, beschreibung.find_first_of("(,")));
    for (const char* schnitt : {" without", " with"})
        if (size_t p = s.find(schnitt); p != std::string::npos) s.resize(p);
    s = Trim(s);
    // Any text starting with one of these units becomes just the unit. "fl oz" is tested first, so
    // "fl oz" is not reduced to "oz".
    for (const char* einheit : {"fl oz", "oz", "lb"})
        if (s == einheit || s.rfind(std::string(einheit) + " ", 0) == 0) s = einheit;
    static const std::map<std::string, std::string> ersatz = {
        {"tbsp", "tablespoon"}, {"tsp", "teaspoon"}, {"nlea serving", "serving"}, {"each", "piece"},
        {"item", "piece"}, {"unit", "piece"}, {"individual", "piece"}, {"leaves", "leaf"}, {"oz", "ounce"},
        {"lb", "pound"}, {"liter", "litre"}, {"potato large", "large potato"}, {"potato medium", "medium potato"},
        {"potato small", "small potato"},
    };
    // A whole name found in the replacement table ends here: "tbsp" gives "tablespoon", and "oz"
    // gives "ounce".
    if (auto it = ersatz.find(s); it != ersatz.end()) return it->second;
    std::string erstes = s.substr(0, s.find(' '));
    static const std::set<std::string> allein = {
        "cup", "tbsp", "tsp", "tablespoon", "teaspoon", "serving", "jar", "package", "can", "container",
        "packet", "bag", "bar", "slice", "slices", "piece", "pieces", "stick", "link", "scoop", "bottle",
        "box", "pouch", "envelope", "pat", "leaf", "each", "patty", "roll", "muffin", "pie", "cake",
        "sandwich", "cookie", "cookies", "cracker", "crackers", "steak", "roast", "fillet", "chop",
        "drumstick", "thigh", "breast", "wing", "leg", "back", "ear", "doughnut", "carton", "item"};
    // A known unit word as the first word stands for the whole measure: "cup slices" gives "cup".
    // Its replacement is applied too, so "each chopped" gives "piece".
    if (allein.count(erstes)) {
        if (auto it = ersatz.find(erstes); it != ersatz.end()) return it->second;
        return erstes;
    }
    // Other names are cut to 27 characters, the longest a portion name may be. This lets them
    // match the list read by LiesPortionsnamen.
    if (s.size() > 27) s.resize(27);
    return Trim(s);
}

// The number of the portion name for a measure: the description as it stands ("cup, chopped")
// when the list has it, else its unit name, singular where the list has only that; 0 = none.
int Portionsnummer(const std::string& beschreibung, const std::map<std::string, int>& liste, std::string* name = nullptr) {
    // The exact description is looked up first, without any bracketed part. The name is reported
    // only when this fails, which is the case whenever 0 is returned.
    std::string genau = Trim(Klein(beschreibung.substr(0, beschreibung.find('('))));
    if (auto it = liste.find(genau); it != liste.end()) return it->second;
    std::string g = Grundname(beschreibung);
    if (name) *name = g;
    if (auto it = liste.find(g); it != liste.end()) return it->second;
    // A plural is tried as its singular. Example: "slices (1 oz)" reduces to "slices"; if the list
    // lacks that name, "slice" is looked up.
    if (g.size() > 1 && g.back() == 's')
        if (auto it = liste.find(g.substr(0, g.size() - 1)); it != liste.end()) return it->second;
    return 0;
}

std::map<std::string, int> LiesPortionsnamen(const std::string& pfad) {
    std::map<std::string, int> nummer;
    auto zeilen = LiesTextzeilen(pfad);
    // Each name's number is its line number, from 1 to 200, so it fits the byte written to
    // portionsname in main.
    if (zeilen.size() > 200) Abbruch("more than 200 portion names");
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // Empty names and names over 27 characters abort, naming the line.
        if (zeilen[i].empty() || zeilen[i].size() > 27) Abbruch("bad portion name in line " + std::to_string(i + 1));
        nummer.emplace(zeilen[i], static_cast<int>(i) + 1);  // the lowest number of a name given twice
    }
    return nummer;
}

// One SR28 household measure of one food. `gramm` is the weight of `menge` units, and `seq` is
// SR28's order of the food's measures.
struct Mass {
    int seq;
    double menge;
    int nummer;  // portion name, 0 = none
    // True when the measure's unit reduces to ounce or pound; main then uses it only when the food
    // has no household measure.
    bool masseinheit;
    double gramm;
    std::string text;  // the description, lower case
};

std::vector<std::string> Woerter(const std::string& s) {
    // Words are runs of the letters a to z only, so the text must already be lower case. Digits
    // and punctuation split words. The added space makes the last word get pushed.
    std::vector<std::string> w;
    std::string t;
    for (char c : s + " ") {
        if (c >= 'a' && c <= 'z') {
            t += c;
        } else if (!t.empty()) {
            w.push_back(t);
            t.clear();
        }
    }
    return w;
}

bool Enthaelt(const std::string& s, std::initializer_list<const char*> teile) {
    for (const char* t : teile)
        if (s.find(t) != std::string::npos) return true;
    return false;
}

bool HatWort(const std::vector<std::string>& woerter, std::initializer_list<const char*> gesucht) {
    for (const auto& w : woerter)
        for (const char* g : gesucht)
            if (w == g) return true;
    return false;
}

std::string ErstesWort(const std::string& text) {
    auto w = Woerter(text);
    return w.empty() ? std::string() : w.front();
}

// These tests look only at the start of the lower-case description.
bool IstFluessigunze(const Mass& m) { return m.text.rfind("fl oz", 0) == 0; }
bool IstUnze(const Mass& m) {
    // "oz" counts only as a whole word at the start, so "fl oz" is not an ounce here.
    return m.text == "oz" || m.text.rfind("oz ", 0) == 0 || m.text.rfind("oz,", 0) == 0 || m.text.rfind("oz(", 0) == 0;
}
bool IstTasse(const Mass& m) { return m.text.rfind("cup", 0) == 0; }

// Drinks are served by the glass, can or bottle; a few by their own measure of fluid ounces.
enum class Getraenk { Nein, Ja, Saeuglingsnahrung };

Getraenk Getraenkeart(const std::string& gruppe, const std::string& name) {
    // A powder, mix or concentrate is not served as a drink, unless the name also says it is
    // prepared.
    const auto w = Woerter(name);
    if (HatWort(w, {"powder", "dry", "mix", "crystals", "concentrate", "syrup", "condensed", "evaporated"}) &&
        !HatWort(w, {"prepared", "diluted", "reconstituted", "ready"}))
        return Getraenk::Nein;
    // Juice or nectar counts only in the part of the name before the first comma.
    const std::string erstesGlied = name.substr(0, name.find(','));
    if (gruppe == "1400") return Getraenk::Ja;
    if ((gruppe == "0900" || gruppe == "1100") && Enthaelt(erstesGlied, {"juice", "nectar"})) return Getraenk::Ja;
    if (gruppe == "0100" && (name.rfind("milk", 0) == 0 || name.rfind("buttermilk", 0) == 0)) return Getraenk::Ja;
    if (Enthaelt(name, {"soymilk", "soy milk"})) return Getraenk::Ja;
    if (name.rfind("infant formula", 0) == 0) return Getraenk::Saeuglingsnahrung;
    return Getraenk::Nein;
}

// The usual serving in fluid ounces of a drink that has no glass, can or cup of its own.
double Fluessigunzen(const std::string& name, Getraenk art) {
    // The order of the tests decides. Anything that is not alcoholic gets 8 before the beer or
    // wine tests are reached, and an alcoholic drink that matches none of the tests also gets 8.
    if (art == Getraenk::Saeuglingsnahrung) return 4;
    if (Enthaelt(name, {"espresso"})) return 1;
    if (!Enthaelt(name, {"alcoholic"})) return 8;
    if (Enthaelt(name, {"beer", "malt"})) return 12;
    if (Enthaelt(name, {"wine"})) return 5;
    if (Enthaelt(name, {"distilled", "liqueur", "gin,", "rum,", "vodka", "whiskey", "brandy", "creme de menthe"})) return 1.5;
    return 8;
}

// The standard portion: one typical serving chosen from the household measures by the rule
// written in data/README.md. `liste` is in SR28's order; 0 when the food has no measure.
double Standardportion(const std::string& gruppe, const std::string& langname, std::vector<Mass> liste) {
    // `liste` is a copy, so the filtering below never changes the caller's list.
    if (liste.empty()) return 0;
    // A whole head of cabbage or a whole pie is no serving while a lighter measure is given.
    std::vector<Mass> leicht;
    for (const Mass& m : liste)
        if (m.gramm <= 500) leicht.push_back(m);
    // If every measure weighs over 500 g, all of them are kept, so a food with measures always has
    // a candidate.
    if (!leicht.empty()) liste = std::move(leicht);

    const std::string name = Klein(langname);
    // Returns the first matching measure in SR28 order, pointing into the local list. The order of
    // the tests below sets the priority between measures.
    auto finde = [&](auto bedingung) -> const Mass* {
        for (const Mass& m : liste)
            if (bedingung(m)) return &m;
        return nullptr;
    };
    // The first measure whose description begins with one of the words and that weighs enough.
    auto erstesIn = [&](std::initializer_list<const char*> woerter, double mindestens = 0) {
        return finde([&](const Mass& m) {
            // Gives a lower weight limit for a measure; a limit of 0 lets any weight through.
            if (m.gramm < mindestens) return false;
            std::string e = ErstesWort(m.text);
            for (const char* w : woerter)
                if (e == w) return true;
            return false;
        });
    };
    // Grams per fluid ounce times the count. Example: a "fl oz" measure of 1 unit at 29.6 g gives
    // 236.8 g for 8. The result is 0 when there is no fluid-ounce measure.
    auto unzen = [&](double anzahl) -> double {
        const Mass* m = finde([](const Mass& x) { return IstFluessigunze(x); });
        return m ? m->gramm / m->menge * anzahl : 0;
    };

    if (Getraenk art = Getraenkeart(gruppe, name); art != Getraenk::Nein) {
        if (art == Getraenk::Ja)
            if (const Mass* m = erstesIn({"can", "bottle", "glass", "serving", "cocktail", "portion", "packet"}))
                return m->gramm;
        // SR28's own serving in fluid ounces (6 fl oz of tea).
        if (const Mass* m = finde([](const Mass& x) { return IstFluessigunze(x) && x.menge > 1; })) return m->gramm;
        // A drink with its own serving size in fluid ounces (infant formula, espresso, beer, wine,
        // spirits) uses that size before any cup. Other drinks take a cup first, and 8 fl oz after
        // that.
        const bool eigenesMass = art == Getraenk::Saeuglingsnahrung || Fluessigunzen(name, art) != 8;
        if (eigenesMass)
            if (double g = unzen(Fluessigunzen(name, art)); g > 0) return g;
        if (const Mass* m = finde(IstTasse)) return m->gramm;
        if (double g = unzen(Fluessigunzen(name, art)); g > 0) return g;
    }
    if (gruppe == "0100" && name.rfind("egg", 0) == 0)
        if (const Mass* m = erstesIn({"large"})) return m->gramm;
    if (name.rfind("cheese", 0) == 0) {
        if (const Mass* m = erstesIn({"slice"})) return m->gramm;
        if (const Mass* m = finde(IstUnze)) return m->gramm;
    }
    if (gruppe == "1200")
        if (const Mass* m = finde(IstUnze)) return m->gramm;
    if (gruppe == "0400" ||
        (gruppe == "1900" && Enthaelt(name, {"sugar", "jam", "jell", "honey", "syrup", "marmalade", "preserves", "spread", "molasses"}))) {
        if (const Mass* m = erstesIn({"tbsp", "tablespoon"})) return m->gramm;
        if (const Mass* m = erstesIn({"tsp", "teaspoon"})) return m->gramm;
    }
    if (gruppe == "0200")
        if (const Mass* m = erstesIn({"tsp", "teaspoon"})) return m->gramm;

    // A medium size, unless it is a berry or a leaf.
    if (const Mass* m = finde([](const Mass& x) { return HatWort(Woerter(x.text), {"medium"}) && x.gramm >= 20; }))
        return m->gramm;
    if (const Mass* m = finde([](const Mass& x) { return x.text.rfind("nlea serving", 0) == 0; })) return m->gramm;
    // A serving given in several ounces (SR28's 3 oz of cooked meat and fish); meat, poultry and
    // fish with a 1-oz measure only get 3 oz.
    static const std::set<std::string> fleisch = {"0500", "1000", "1300", "1500", "1700", "3500"};
    // An ounce serving of more than one unit is taken as given. Otherwise, for the groups in
    // `fleisch`, a single ounce is scaled up to three.
    if (const Mass* m = finde([](const Mass& x) { return IstUnze(x) && x.menge > 1; })) return m->gramm;
    if (fleisch.count(gruppe))
        if (const Mass* m = finde(IstUnze)) return m->gramm / m->menge * 3;
    // Likewise several tablespoons (2 tbsp of peanut butter or salad dressing).
    if (const Mass* m = finde([](const Mass& x) {
            std::string e = ErstesWort(x.text);
            return (e == "tbsp" || e == "tablespoon") && x.menge > 1;
        }))
        return m->gramm;
    // A slice of mushroom or a single leaf is no serving of fruit or vegetables.
    const double stueck = gruppe == "0900" || gruppe == "1100" ? 20 : 0;
    if (const Mass* m = erstesIn({"slice", "piece", "serving", "fruit", "sandwich", "patty", "link", "frankfurter",
                                  "sausage", "roll", "muffin", "bagel", "bar", "cookie", "chop", "fillet", "steak",
                                  "breast", "drumstick", "thigh", "wing", "leg", "ear", "stalk", "spear", "packet",
                                  "pouch", "jar", "pizza", "pastry", "doughnut", "burrito", "taco", "biscuit",
                                  "pancake", "waffle", "tortilla", "item", "each", "individual", "pie", "cake", "bun",
                                  "croissant", "nlea", "portion", "pat", "container"},
                                 stueck))
        return m->gramm;
    if (const Mass* m = erstesIn({"large", "small", "extra", "jumbo"}, stueck)) return m->gramm;
    // A fraction of a cup is tried before a whole cup.
    if (const Mass* m = finde([](const Mass& x) { return IstTasse(x) && x.menge < 1; })) return m->gramm;
    if (const Mass* m = finde(IstTasse)) return m->gramm;
    if (const Mass* m = finde(IstUnze)) return m->gramm;
    // As a last resort, any measure that is not in fluid ounces is taken, then 8 fl oz if the food
    // has only those. The result is 0 when neither gives a weight.
    if (const Mass* m = finde([](const Mass& x) { return !IstFluessigunze(x); })) return m->gramm;
    return unzen(8);
}

}  // namespace

int main(int argc, char** argv) {
    // Listing mode: for each name that no portion-name lookup places, count the distinct foods
    // (WEIGHT field 0) that use it. Output is sorted by that count, highest first, then by name.
    if (argc == 4 && std::string(argv[1]) == "--portionsnamen") {
        auto liste = LiesPortionsnamen(argv[3]);
        std::map<std::string, std::set<std::string>> foods;
        for (const auto& z : LiesTextzeilen(std::string(argv[2]) + "/WEIGHT.txt")) {
            auto f = Felder(z);
            std::string name;
            if (f.size() >= 5 && Portionsnummer(f[3], liste, &name) == 0) foods[name].insert(f[0]);
        }
        std::vector<std::pair<size_t, std::string>> fehlend;
        for (auto& [n, s] : foods) fehlend.push_back({s.size(), n});
        std::sort(fehlend.begin(), fehlend.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        for (auto& [c, n] : fehlend) std::cout << c << "\t" << n << "\n";
        return 0;
    }
    if (argc != 5) Abbruch("usage: mkbls <sr28 folder> <naehrstoffe.tsv> <portionen.txt> <output>");
    const std::string sr = argv[1];

    // Nutrient numbering: SR28 number -> (our number, factor).
    std::map<std::string, std::pair<int, double>> zuordnung;
    {
        // The first line is a header. A row with an empty SR28 column is left out. An empty factor
        // counts as 1, so the value is taken as SR28 gives it.
        auto zeilen = LiesTextzeilen(argv[2]);
        for (size_t i = 1; i < zeilen.size(); ++i) {
            auto f = Tabs(zeilen[i]);
            if (f.size() < 3 || f[1].empty()) continue;
            int nr = static_cast<int>(Zahl(f[0]));
            // Our number indexes the nutrient values directly, so it must lie between 1 and
            // MaxNaehrstoffe.
            if (nr < 1 || nr > MaxNaehrstoffe) Abbruch("nutrient number out of range: " + f[0]);
            // One SR28 nutrient may feed only one of ours; a second row for it aborts.
            if (!zuordnung.emplace(f[1], std::make_pair(nr, f[2].empty() ? 1.0 : Zahl(f[2]))).second)
                Abbruch("SR28 nutrient " + f[1] + " given twice");
        }
    }

    const std::map<std::string, int> portionsnummer = LiesPortionsnamen(argv[3]);

    std::map<std::string, lebensmittel_typ> foods;  // by SR28 number
    std::map<std::string, std::string> gruppe, langname;
    for (const auto& z : LiesTextzeilen(sr + "/FOOD_DES.txt")) {
        auto f = Felder(z);
        if (f.size() < 4) Abbruch("bad FOOD_DES line: " + z);
        gruppe[f[0]] = f[1];
        langname[f[0]] = f[2];
        lebensmittel_typ l;
        if (f[0].size() != 5) Abbruch("unexpected SR28 number " + f[0]);
        // The code is the group letter, "0" and the five-digit SR28 number, so every code has
        // seven characters. Sorting by code, as done below, groups the foods by letter.
        l.code = std::string(1, Gruppenbuchstabe(f[1], f[2])) + "0" + f[0];
        l.name = f[2].substr(0, NameKapazitaet);
        l.name2 = f[3].substr(0, NameKapazitaet);
        // Every nutrient starts as Fehlwert, so one that NUT_DATA never gives stays marked as
        // missing.
        l.wert.fuellen(Fehlwert);
        foods.emplace(f[0], std::move(l));
    }

    std::map<std::string, double> kcal;  // energy in kcal where kJ is missing
    LiesGzZeilen(sr + "/NUT_DATA.txt.gz", [&](const std::string& z) {
        size_t a = z.find('^');
        size_t b = z.find('^', a + 1);
        size_t c = z.find('^', b + 1);
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos) Abbruch("bad NUT_DATA line: " + z);
        // The first two fields are unwrapped by position instead of through Felder. Example: for
        // "~01001~^~203~^0.85^…", a = 7 and b = 13, so ndb is "01001", nr is "203" and the value
        // is "0.85".
        std::string ndb = z.substr(1, a - 2);
        std::string nr = z.substr(a + 2, b - a - 3);
        double v = Zahl(z.substr(b + 1, c - b - 1));
        auto food = foods.find(ndb);
        if (food == foods.end()) Abbruch("NUT_DATA names an unknown food " + ndb);
        // The kcal value is kept whether or not the mapping uses nutrient 208, for the kJ fallback
        // below.
        if (nr == "208") kcal[ndb] = v;
        auto it = zuordnung.find(nr);
        if (it == zuordnung.end()) return;
        // The mapping's factor is applied before the value is narrowed to float.
        food->second.wert[it->second.first] = static_cast<float>(v * it->second.second);
    });
    // SR28 gives energy in kJ for almost every food; the rest from kcal.
    for (auto& [ndb, l] : foods)
        if (l.wert[1] < 0)
            if (auto k = kcal.find(ndb); k != kcal.end()) l.wert[1] = static_cast<float>(std::round(k->second * 4.184));

    std::map<std::string, std::vector<Mass>> masse;
    for (const auto& z : LiesTextzeilen(sr + "/WEIGHT.txt")) {
        auto f = Felder(z);
        if (f.size() < 5) Abbruch("bad WEIGHT line: " + z);
        std::string g = Grundname(f[3]);
        // `nummer` is 0 when the portion list has no name for the measure.
        Mass m{static_cast<int>(Zahl(f[1])), Zahl(f[2]), Portionsnummer(f[3], portionsnummer),
               g == "ounce" || g == "pound", Zahl(f[4]), Trim(Klein(f[3]))};
        // Measures with zero amount or weight are dropped, so dividing by `menge` below, and in
        // Standardportion, never divides by zero.
        if (m.menge > 0 && m.gramm > 0) masse[f[0]].push_back(m);
    }
    for (auto& [ndb, liste] : masse) {
        auto food = foods.find(ndb);
        if (food == foods.end()) Abbruch("WEIGHT names an unknown food " + ndb);
        lebensmittel_typ& l = food->second;
        // SR28 order by sequence number, since Standardportion takes the first measure that fits.
        std::stable_sort(liste.begin(), liste.end(), [](const Mass& a, const Mass& b) { return a.seq < b.seq; });
        // A pinch of a dried herb still has a portion: 0 would mean none.
        const double standard = Standardportion(gruppe[ndb], langname[ndb], liste);
        // A serving that rounds down to 0 g is stored as 1 g. Example: 0.3 g becomes 1, while a
        // food with no measure keeps 0.
        l.normalportion = standard > 0 ? static_cast<float>(std::max(1.0, std::round(standard))) : 0.0f;
        // Household measures first; ounces and pounds only where nothing else is given.
        std::stable_partition(liste.begin(), liste.end(), [](const Mass& m) { return !m.masseinheit; });
        // Fills portion slots 1 to 8 at most, each with a different portion name.
        int k = 0;
        std::set<int> genommen;
        for (const Mass& m : liste) {
            if (m.nummer == 0 || genommen.count(m.nummer)) continue;
            // After the partition, all the ounce and pound measures come last. One of them is
            // therefore taken only when no named household measure came first, and the first one
            // met after that ends the loop.
            if (k > 0 && m.masseinheit) break;
            ++k;
            // The weight of one unit, rounded to 0.1 g. Example: 2 cups at 480 g gives 240.0.
            l.portion[k] = static_cast<float>(std::round(m.gramm / m.menge * 10) / 10);
            l.portionsname[k] = static_cast<uint8_t>(m.nummer);
            genommen.insert(m.nummer);
            if (k == 8) break;
        }
    }

    std::vector<lebensmittel_typ> tabelle;
    for (auto& [ndb, l] : foods) tabelle.push_back(std::move(l));
    // Foods are written in code order. Equal codes would sit next to each other after sorting,
    // which the check below tests.
    std::sort(tabelle.begin(), tabelle.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    for (size_t i = 1; i < tabelle.size(); ++i)
        if (tabelle[i].code == tabelle[i - 1].code) Abbruch("duplicate code " + tabelle[i].code);
    if (tabelle.size() > static_cast<size_t>(MaxLebensmittel)) Abbruch("too many foods");

    // The table is fixed-size records back to back, one per food, with no header.
    Bytes b(tabelle.size() * LebensmittelGroesse);
    for (size_t i = 0; i < tabelle.size(); ++i) SchreibeLebensmittel(tabelle[i], b.data() + i * LebensmittelGroesse);
    const std::string aus = argv[4];
    // Writing to a temporary file and then renaming it means the output path only ever holds a
    // complete table. A failed write leaves any earlier file in place.
    std::string tmp = aus + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) Abbruch("cannot write " + aus);
    if (std::rename(tmp.c_str(), aus.c_str()) != 0) Abbruch("cannot write " + aus);
    return 0;
}
