// Builds the description file (sprache.dat, and its complete copy sprache.org) from its
// editable sources:
//   data/naehrstoffe.tsv            section 1, nutrients 1..224
//   data/sprache/portionen.txt      section 2, one portion name per line in number order
//   data/sprache/ueberschriften.txt section 3, at most 29 headings
//   data/sprache/aktivitaeten1.tsv  section 4, "rate<TAB>name" (lines starting with # are notes)
//   data/sprache/aktivitaeten2.tsv  section 5
//   data/sprache/texte-*.tsv        section 6, "NNNN<TAB>text", all files merged; a number is
//                                   defined once (given twice with other wording is an error)
// Sources are UTF-8; the file is Windows-1252 with CRLF line ends.
//
//   mksprache <data folder> <output>
#include "platform/Cp1252.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kestrum::ZuCp1252;

namespace {

// Counts every error reported so far. main writes nothing when this is non-zero at the end, so
// every section is still checked and every problem is listed before the run fails.
int fehler = 0;

// Reports the error and counts it, but does not stop, so later lines and sections are still
// checked.
void Fehler(const std::string& wo, const std::string& text) {
    std::cerr << "mksprache: error: " << wo << ": " << text << "\n";
    ++fehler;
}

struct Zeile {
    std::string text;  // CP1252
    std::string wo;    // file:line
};

// Returns the lines of one source, converted from UTF-8 to Windows-1252, each tagged "file:line"
// for messages. With notizen set, empty lines and lines starting with "#" are dropped. Otherwise
// every line is kept, empty ones too, so that a line's position can carry meaning. A file that
// cannot be opened is reported and yields no lines.
std::vector<Zeile> LiesQuelle(const fs::path& pfad, bool notizen) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in) {
        Fehler(pfad.string(), "cannot open");
        return {};
    }
    std::vector<Zeile> zeilen;
    std::string z;
    int nr = 0;
    while (std::getline(in, z)) {
        ++nr;
        // Strips a trailing CR so that sources saved with CRLF read the same as LF ones.
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (notizen && (z.empty() || z[0] == '#')) continue;
        std::string wo = pfad.filename().string() + ":" + std::to_string(nr);
        QString u = QString::fromUtf8(z.data(), static_cast<qsizetype>(z.size()));
        std::string b = ZuCp1252(u);
        // Any '?' in the converted line that the source did not already contain is taken as a
        // character that did not convert.
        if (std::count(b.begin(), b.end(), '?') != std::count(z.begin(), z.end(), '?'))
            Fehler(wo, "not valid UTF-8 or a character outside Windows-1252");
        // A line holding only this byte (Ende) ends each section in the output, so it must never
        // occur inside a text.
        if (b.find('\xA5') != std::string::npos) Fehler(wo, "the byte 0xA5 (yen sign) ends a section");
        zeilen.push_back({b, wo});
    }
    return zeilen;
}

// Keeps empty fields: "a\t\tb" gives three fields, and a line without a TAB gives one.
std::vector<std::string> Felder(const std::string& z) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t tab = z.find('\t', start);
        f.push_back(z.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

// True only if the whole string, and nothing else, parses as an int. For example, "" and "12x"
// both fail.
bool Zahl(const std::string& s, int& wert) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Counts bytes of the CP1252 text, which holds one byte per character.
void Laenge(const Zeile& z, const std::string& was, const std::string& text, size_t max) {
    if (text.size() > max)
        Fehler(z.wo, was + " \"" + text + "\" is longer than " + std::to_string(max) + " characters");
}

const std::string Ende = "\xA5";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mksprache <data folder> <output>\n";
        return 2;
    }
    fs::path daten = argv[1];
    fs::path sprache = daten / "sprache";
    std::vector<std::string> aus;

    // Section 1: every slot 1..224, unused ones empty.
    {
        // Notes are off, so the header stays at index 0 and the loop below skips it by starting at
        // 1.
        std::vector<Zeile> tab = LiesQuelle(daten / "naehrstoffe.tsv", false);
        // Slot 0 is unused so that nutrient numbers index directly; slots 1..224 need 225 entries.
        std::vector<std::vector<std::string>> naehrstoff(225);
        for (size_t i = 1; i < tab.size(); ++i) {  // line 1 is the header
            if (tab[i].text.empty()) continue;
            std::vector<std::string> f = Felder(tab[i].text);
            int nr = 0, dez = 0;
            if (f.size() < 8 || !Zahl(f[0], nr) || nr < 1 || nr > 224) {
                Fehler(tab[i].wo, "expected nr 1..224 and eight fields");
                continue;
            }
            // After the report, the later line still overwrites the earlier one.
            if (!naehrstoff[static_cast<size_t>(nr)].empty()) Fehler(tab[i].wo, "nutrient " + f[0] + " given twice");
            // An empty long name marks an unused number. It gets the same five placeholder fields
            // as a number with no line, and its other fields are not checked.
            if (f[3].empty()) {
                naehrstoff[static_cast<size_t>(nr)] = {"", "", "", "", "0"};
                continue;
            }
            if (!Zahl(f[7], dez) || dez < 0 || dez > 255) Fehler(tab[i].wo, "decimals must be a whole number 0..255");
            Laenge(tab[i], "long name", f[3], 26);
            Laenge(tab[i], "short name", f[4], 14);
            Laenge(tab[i], "unit", f[5], 4);
            Laenge(tab[i], "second unit", f[6], 4);
            // Each number yields exactly five output lines (long name, short name, unit, second
            // unit, decimals), so section 1 is 224 × 5 = 1120 lines before its terminator.
            naehrstoff[static_cast<size_t>(nr)] = {f[3], f[4], f[5], f[6], std::to_string(dez)};
        }
        for (int nr = 1; nr <= 224; ++nr) {
            auto& n = naehrstoff[static_cast<size_t>(nr)];
            if (n.empty()) n = {"", "", "", "", "0"};
            aus.insert(aus.end(), n.begin(), n.end());
        }
        // A missing line and a line with an empty long name both leave this field empty, so both
        // cases are caught here.
        if (naehrstoff[1][0].empty()) Fehler("naehrstoffe.tsv", "nutrient 1 (energy) is missing");
        aus.push_back(Ende);
    }

    // Section 2: never empty, the reader takes its first line as portion name 1 unseen.
    {
        // Empty lines are kept, so line n of the file is portion name n. An empty line is reported
        // rather than silently shifting the numbers.
        std::vector<Zeile> p = LiesQuelle(sprache / "portionen.txt", false);
        if (p.empty()) Fehler("portionen.txt", "at least one portion name is needed");
        if (p.size() > 200) Fehler("portionen.txt", "more than 200 portion names");
        for (const auto& z : p) {
            if (z.text.empty()) Fehler(z.wo, "empty portion name");
            Laenge(z, "portion name", z.text, 27);
            aus.push_back(z.text);
        }
        aus.push_back(Ende);
    }

    // Section 3.
    {
        std::vector<Zeile> u = LiesQuelle(sprache / "ueberschriften.txt", false);
        if (u.size() > 29) Fehler("ueberschriften.txt", "more than 29 headings");
        for (const auto& z : u) {
            Laenge(z, "heading", z.text, 40);
            aus.push_back(z.text);
        }
        aus.push_back(Ende);
    }

    // Sections 4 and 5: "[" + rate right-aligned in two characters + "] " + name.
    for (const char* name : {"aktivitaeten1.tsv", "aktivitaeten2.tsv"}) {
        std::vector<Zeile> a = LiesQuelle(sprache / name, true);
        if (a.size() > 149) Fehler(name, "more than 149 activities");
        for (const auto& z : a) {
            std::vector<std::string> f = Felder(z.text);
            int rate = 0;
            if (f.size() != 2 || !Zahl(f[0], rate) || rate < 0 || rate > 99 || f[1].empty()) {
                Fehler(z.wo, "expected rate 0..99, TAB, name");
                continue;
            }
            // Pads to two characters: rate 5 gives "[ 5] name" and rate 12 gives "[12] name".
            std::string r = std::to_string(rate);
            if (r.size() < 2) r.insert(0, 1, ' ');
            aus.push_back("[" + r + "] " + f[1]);
        }
        aus.push_back(Ende);
    }

    // Section 6: one line per text number. Windows share a number on purpose, so two areas that
    // word it differently would make one of them read wrong: that stops the build.
    {
        std::vector<fs::path> dateien;
        std::error_code ec;
        // The error_code form does not throw. A missing folder just yields no files, and then all
        // 1200 lines below are bare numbers.
        for (const auto& e : fs::directory_iterator(sprache, ec)) {
            std::string n = e.path().filename().string();
            if (n.rfind("texte-", 0) == 0 && e.path().extension() == ".tsv") dateien.push_back(e.path());
        }
        // Sorting fixes the merge order, so the first definition kept, and the location named in
        // messages, do not depend on directory order.
        std::sort(dateien.begin(), dateien.end());
        std::map<int, Zeile> texte;
        for (const auto& d : dateien) {
            for (const auto& z : LiesQuelle(d, true)) {
                size_t tab = z.text.find('\t');
                int nr = 0;
                if (tab == std::string::npos || !Zahl(z.text.substr(0, tab), nr)) {
                    Fehler(z.wo, "expected NNNN<TAB>text");
                    continue;
                }
                if (nr < 1 || nr > 1200) {
                    Fehler(z.wo, "text number " + std::to_string(nr) + " outside 1..1200");
                    continue;
                }
                Zeile t{z.text.substr(tab + 1), z.wo};
                // emplace keeps the first definition. An identical repeat only warns, while a
                // differing one is an error.
                auto [it, neu] = texte.emplace(nr, t);
                if (neu) continue;
                if (it->second.text != t.text)
                    Fehler(t.wo, "text " + std::to_string(nr) + " is already defined in " + it->second.wo +
                                     " with other wording; give it one wording that fits every window using it");
                else
                    std::cerr << "mksprache: warning: text " << nr << " is defined in " << it->second.wo << " and again in "
                              << t.wo << "\n";
            }
        }
        // Writes all 1200 numbers, zero-padded to four digits. A space and the text follow only
        // when a non-empty text is defined. For example, 7 with no text gives "0007", and 42 with
        // "Ok" gives "0042 Ok".
        for (int nr = 1; nr <= 1200; ++nr) {
            std::string num = std::to_string(nr);
            num.insert(0, 4 - num.size(), '0');
            auto it = texte.find(nr);
            aus.push_back(it == texte.end() || it->second.text.empty() ? num : num + " " + it->second.text);
        }
    }

    if (fehler) {
        std::cerr << "mksprache: " << fehler << " error(s), " << argv[2] << " not written\n";
        return 1;
    }
    std::string inhalt;
    // Every line ends in CRLF, including each terminator line.
    for (const auto& z : aus) inhalt += z + "\r\n";
    fs::path ziel = argv[2];
    // The content goes to "<output>.tmp" and is renamed onto the output only after a successful
    // flush, so a failed write leaves an existing output as it was.
    fs::path tmp = ziel;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
        if (!o.flush()) {
            std::cerr << "mksprache: cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, ziel);
    return 0;
}
