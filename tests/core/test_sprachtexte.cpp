// The delivered description file against the program's sources: every numbered text a window
// shows is in the file, and every English default the code carries reads exactly as the
// delivered text, so the program says the same with or without the file. Several windows share
// a number on purpose; a default worded for one of them shows up here as a mismatch.
//
// The sources are read as C++ tokens, not run: a text use is a literal number followed by a
// literal string in one argument list or brace list (Beschriftung(130, "Search"),
// {566, "male"}, aktion(menu, "Neu1", 502, "&New", ...)), or a text call with a number alone
// (Text(87), Beschriftung(465), Text(a ? 67 : 68)).
#include "core/Sprachdatei.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

struct Token {
    enum Art { Name, Zahl, Text, Sonst } art;
    std::string wert;  // a string literal decoded, adjacent literals joined
    int zeile;
};

bool Ziffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool Namenszeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Decodes the body of an ordinary string literal starting after its opening quote; i ends on
// the closing quote.
std::string Literal(const std::string& q, size_t& i) {
    std::string s;
    while (i < q.size() && q[i] != '"') {
        if (q[i] != '\\' || i + 1 >= q.size()) {
            s += q[i++];
            continue;
        }
        char e = q[i + 1];
        i += 2;
        switch (e) {
        case 'n': s += '\n'; break;
        case 't': s += '\t'; break;
        case 'r': s += '\r'; break;
        case 'x': {
            int v = 0;
            while (i < q.size() && std::isxdigit(static_cast<unsigned char>(q[i])))
                v = v * 16 + std::stoi(std::string(1, q[i++]), nullptr, 16);
            s += static_cast<char>(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int v = e - '0';
                for (int k = 0; k < 2 && i < q.size() && q[i] >= '0' && q[i] <= '7'; ++k) v = v * 8 + (q[i++] - '0');
                s += static_cast<char>(v);
            } else {
                s += e;
            }
        }
    }
    return s;
}

std::vector<Token> Zerlege(const std::string& q) {
    std::vector<Token> t;
    int zeile = 1;
    size_t i = 0;
    bool zeilenanfang = true;
    auto neu = [&](Token::Art a, std::string w) {
        if (a == Token::Text && !t.empty() && t.back().art == Token::Text) t.back().wert += w;
        else t.push_back({a, std::move(w), zeile});
    };
    while (i < q.size()) {
        char c = q[i];
        if (c == '\n') {
            ++zeile;
            ++i;
            zeilenanfang = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && zeilenanfang) {  // a preprocessor line, continued by a final backslash
            while (i < q.size() && !(q[i] == '\n' && q[i - 1] != '\\')) {
                if (q[i] == '\n') ++zeile;
                ++i;
            }
            continue;
        }
        zeilenanfang = false;
        if (q.compare(i, 2, "//") == 0) {
            while (i < q.size() && q[i] != '\n') ++i;
            continue;
        }
        if (q.compare(i, 2, "/*") == 0) {
            size_t e = q.find("*/", i + 2);
            e = e == std::string::npos ? q.size() : e + 2;
            for (size_t k = i; k < e; ++k) zeile += q[k] == '\n';
            i = e;
            continue;
        }
        size_t p = i;
        if (q.compare(p, 2, "u8") == 0) p += 2;
        else if (c == 'u' || c == 'U' || c == 'L') ++p;
        if (p < q.size() && q[p] == 'R' && p + 1 < q.size() && q[p + 1] == '"') {
            size_t auf = q.find('(', p + 2);
            const std::string ende = ")" + q.substr(p + 2, auf - p - 2) + "\"";
            size_t zu = q.find(ende, auf);
            std::string s = q.substr(auf + 1, zu - auf - 1);
            neu(Token::Text, s);
            for (char k : s) zeile += k == '\n';
            i = zu + ende.size();
            continue;
        }
        if (p < q.size() && q[p] == '"') {
            i = p + 1;
            std::string s = Literal(q, i);
            ++i;
            neu(Token::Text, s);
            continue;
        }
        if (c == '\'') {
            ++i;
            while (i < q.size() && q[i] != '\'') i += q[i] == '\\' ? 2 : 1;
            ++i;
            neu(Token::Sonst, "'");
            continue;
        }
        if (Namenszeichen(c)) {
            size_t e = i;
            if (Ziffer(c)) {
                while (e < q.size() && (Namenszeichen(q[e]) || q[e] == '.' || q[e] == '\'')) ++e;
            } else {
                while (e < q.size() && Namenszeichen(q[e])) ++e;
            }
            neu(Ziffer(c) ? Token::Zahl : Token::Name, q.substr(i, e - i));
            i = e;
            continue;
        }
        if (q.compare(i, 2, "->") == 0 || q.compare(i, 2, "::") == 0) {
            neu(Token::Sonst, q.substr(i, 2));
            i += 2;
            continue;
        }
        neu(Token::Sonst, std::string(1, c));
        ++i;
    }
    return t;
}

struct Verwendung {
    int nr;
    std::string vorgabe;  // as written in the source (UTF-8, or Windows-1252 bytes)
    bool mitVorgabe;
    int zeile;
};

bool ReineZahl(const Token& t) {
    return t.art == Token::Zahl && std::all_of(t.wert.begin(), t.wert.end(), [](char c) { return Ziffer(c); });
}

// Calls whose number and string are positions and contents, not a language text, and brace
// lists of that kind.
const std::set<std::string> kKeineTexte = {"compare", "replace", "SetCell",  "SetzeZelle", "Setze",
                                           "LiesListe", "Text",  "insert",   "substr",     "SprachdateiFehler"};
const std::set<std::string> kKeineTextlisten = {"yAchse", "xAchse"};
const std::set<std::string> kTextaufrufe = {"Text", "Beschriftung", "Meldungstext", "TextOder", "T", "M", "Gerahmt"};

std::vector<Verwendung> Verwendungen(const std::string& quelle) {
    const std::vector<Token> t = Zerlege(quelle);
    std::vector<Verwendung> v;
    std::vector<size_t> offen;  // indices of the open brackets
    auto ist = [&](size_t k, const char* s) { return k < t.size() && t[k].art == Token::Sonst && t[k].wert == s; };
    for (size_t k = 0; k < t.size(); ++k) {
        const Token& x = t[k];
        if (x.art == Token::Sonst && (x.wert == "(" || x.wert == "{" || x.wert == "[")) {
            offen.push_back(k);
            continue;
        }
        if (x.art == Token::Sonst && (x.wert == ")" || x.wert == "}" || x.wert == "]")) {
            if (!offen.empty()) offen.pop_back();
            continue;
        }
        // A text call with a number of its own: Text(87), Beschriftung(465), Text(w ? 24 : 391).
        if (x.art == Token::Name && kTextaufrufe.count(x.wert) && ist(k + 1, "(") && !(k > 0 && (ist(k - 1, ".") || ist(k - 1, "->")))) {
            // The alternatives of a choice count only outside brackets: Text(art[i ? 0 : 1]) picks
            // an index, not a text.
            size_t e = k + 2;
            int tiefe = 1;
            bool komma = false;
            std::vector<size_t> wahl;
            for (; e < t.size() && tiefe > 0; ++e) {
                if (ist(e, "(") || ist(e, "[")) ++tiefe;
                if (ist(e, ")") || ist(e, "]")) --tiefe;
                if (tiefe == 1 && ist(e, ",")) komma = true;
                if (tiefe == 1 && ReineZahl(t[e]) && (ist(e - 1, "?") || ist(e - 1, ":"))) wahl.push_back(e);
            }
            if (e == k + 4 && ReineZahl(t[k + 2])) wahl = {k + 2};
            if (!komma)
                for (size_t a : wahl)
                    if (std::stoi(t[a].wert) != 0) v.push_back({std::stoi(t[a].wert), "", false, x.zeile});
        }
        // A number and a string in one list: the first of a run of numbers, followed by a run of
        // strings; the last numbers pair with the first strings ({..., 719, 220, "Day", "Totals
        // per day"}: 719 "Day", 220 "Totals per day").
        if (!ReineZahl(x) || k == 0 || !(ist(k - 1, "(") || ist(k - 1, "{") || ist(k - 1, ","))) continue;
        if (ist(k - 1, ",") && k >= 2 && ReineZahl(t[k - 2])) continue;
        std::vector<const Token*> zahlen, texte;
        size_t j = k;
        while (j < t.size() && ReineZahl(t[j])) {
            zahlen.push_back(&t[j]);
            j += ist(j + 1, ",") ? 2 : 1;
            if (!ist(j - 1, ",")) break;
        }
        while (j < t.size() && t[j].art == Token::Text && ist(j - 1, ",")) {
            texte.push_back(&t[j]);
            if (!(ist(j + 1, ",") && j + 2 < t.size() && t[j + 2].art == Token::Text)) break;
            j += 2;
        }
        if (texte.empty() || offen.empty()) continue;
        const size_t o = offen.back();
        std::string wer;
        if (t[o].wert == "(") {
            if (o > 0 && t[o - 1].art == Token::Name) wer = t[o - 1].wert;
            if (kKeineTexte.count(wer)) continue;
        } else {
            size_t q = o;
            while (q > 0 && (ist(q - 1, "=") || ist(q - 1, "]") || ist(q - 1, "[") || ist(q - 1, "{") || ist(q - 1, ",") ||
                             ReineZahl(t[q - 1])))
                --q;
            if (q > 0 && t[q - 1].art == Token::Name && kKeineTextlisten.count(t[q - 1].wert)) continue;
        }
        const size_t m = std::min(zahlen.size(), texte.size());
        for (size_t a = 0; a < m; ++a) {
            const Token& n = *zahlen[zahlen.size() - m + a];
            const int nr = std::stoi(n.wert);
            if (nr != 0 && !texte[a]->wert.empty()) v.push_back({nr, texte[a]->wert, true, n.zeile});
        }
    }
    return v;
}

bool GueltigesUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// A default as the file would hold it: UTF-8 sources become Windows-1252, byte escapes stay.
std::string AlsCp1252(const std::string& vorgabe) {
    return GueltigesUtf8(vorgabe) ? ZuCp1252(QString::fromUtf8(vorgabe.data(), static_cast<qsizetype>(vorgabe.size())))
                                  : vorgabe;
}

std::string Zeigbar(const std::string& cp1252) { return VonCp1252(cp1252).toStdString(); }

std::vector<int> Nummern(const std::vector<Verwendung>& v, bool mitVorgabe) {
    std::vector<int> n;
    for (const Verwendung& x : v)
        if (x.mitVorgabe == mitVorgabe) n.push_back(x.nr);
    return n;
}

TEST(Sprachtexte, DerLeserFindetAufrufeTabellenUndLaesstFremdesAus) {
    const std::string quelle = R"q(
#include "fenster/Fenster.h"  // Beschriftung(9, "in a comment")
/* Beschriftung(8, "in a block comment") */
void F() {
    setWindowTitle(Beschriftung(245, "Read and change "
                                     "recipes"));
    ZeigeMeldung(Meldungstext(44, "No \"food\"\tfound \xC3\xA9"));
    aktion(datei, "Neu1", 502, "&New", QKeySequence("Ctrl+N"), [this] { Neu1Click(); });
    const M modi[] = {{"SpeedButton6", "GA", 719, 220, "Day", "Totals per day"}};
    zeile(3, 842, "Weight-for-age", Image2);
    const Feldzeile z[] = {{766, "Name", Name}, {562, "Age (years)", Edit1}};
    d += Text(87) + Text(p.Geschlecht == "m" ? 77 : 76) + b.Text(35, 28, "(n = ") + Text(art[w ? 0 : 1]);
    s.compare(0, 5, "{\\rtf");
    m.yAchse = {10, 15, "kg"};
    StringGrid1->SetCell(2, 0, "        \xd8");
    Beschriftung(0, "Cancel");
    QString r = R"(raw text)";
}
)q";
    const std::vector<Verwendung> v = Verwendungen(quelle);
    std::vector<std::pair<int, std::string>> mit;
    for (const Verwendung& x : v)
        if (x.mitVorgabe) mit.emplace_back(x.nr, x.vorgabe);
    const std::vector<std::pair<int, std::string>> erwartet = {
        {245, "Read and change recipes"}, {44, "No \"food\"\tfound \xC3\xA9"}, {502, "&New"}, {719, "Day"},
        {220, "Totals per day"},          {842, "Weight-for-age"},           {766, "Name"}, {562, "Age (years)"}};
    EXPECT_EQ(mit, erwartet);
    EXPECT_EQ(Nummern(v, false), (std::vector<int>{87, 77, 76}));
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().zeile, 5);  // the line of the number, after the comments and the include
}

TEST(Sprachtexte, JederTextDesProgrammsIstGeliefertUndLautetWieSeineVorgaben) {
    const std::string pfad = std::string(KESTRUM_BIN_DIR) + "/sprache.dat";
    std::unique_ptr<SprachdateiInhalt> d = ParseSprachdatei(LiesDateiText(pfad), pfad);

    const fs::path wurzel(KESTRUM_SOURCE_DIR);
    // The file writes a text defined as empty (a blank heading cell) like a missing one; the
    // sources tell them apart.
    std::set<int> leerDefiniert;
    for (const auto& e : fs::directory_iterator(wurzel / "data" / "sprache")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("texte-", 0) != 0) continue;
        std::istringstream zeilen(LiesDateiText(e.path().string()));
        std::string z;
        while (std::getline(zeilen, z)) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            const size_t tab = z.find('\t');
            if (tab != std::string::npos && tab > 0 && tab + 1 == z.size() &&
                std::all_of(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(tab), [](char c) { return Ziffer(c); }))
                leerDefiniert.insert(std::stoi(z.substr(0, tab)));
        }
    }

    const std::set<std::string> keineQuellen = {"tests", "bench", "tools", "data", "cmake"};
    std::vector<fs::path> dateien;
    for (const auto& ordner : fs::directory_iterator(wurzel)) {
        const std::string name = ordner.path().filename().string();
        if (!ordner.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
            keineQuellen.count(name))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(ordner.path()))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                dateien.push_back(e.path());
    }
    std::sort(dateien.begin(), dateien.end());

    std::ostringstream fehler;
    int anzahl = 0, falsch = 0;
    for (const fs::path& p : dateien) {
        const std::string wo = fs::relative(p, wurzel).generic_string();
        for (const Verwendung& v : Verwendungen(LiesDateiText(p.string()))) {
            ++anzahl;
            const std::string ort = wo + ":" + std::to_string(v.zeile) + ": text " + std::to_string(v.nr);
            if (v.nr < 1 || v.nr > MaxSprachtexte || (d->texte[v.nr].empty() && !leerDefiniert.count(v.nr))) {
                fehler << ort << " is not in the description file; define it in data/sprache/texte-*.tsv\n";
                ++falsch;
            } else if (v.mitVorgabe && AlsCp1252(v.vorgabe) != d->texte[v.nr]) {
                fehler << ort << ": the code's default \"" << Zeigbar(AlsCp1252(v.vorgabe))
                       << "\" differs from the delivered \"" << Zeigbar(d->texte[v.nr])
                       << "\"; give the number one wording that fits all its windows, or a number of its own\n";
                ++falsch;
            }
        }
    }
    // A reader that finds nothing would pass; the program shows several hundred texts.
    EXPECT_GT(anzahl, 800);
    EXPECT_EQ(falsch, 0) << fehler.str();
}

}  // namespace
