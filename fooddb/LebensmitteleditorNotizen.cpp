/*
 * Reads and rewrites the per-food notes file as a list of lines. LadeNotizdatei loads the lines,
 * converting UTF-8 back to Windows-1252, and LiesNotiz takes one food's entry out of them.
 * SchreibeNotiz returns a new list with that entry replaced or appended, and SpeichereNotizdatei
 * writes it back through the backup file. An entry is found only through the header shape checked
 * by IstNotizkopf, so header detection, writing and finding all depend on the same rule.
 */
#include "fooddb/LebensmitteleditorNotizen.h"

#include "core/Global.h"
#include "core/Kodierung.h"
#include "core/Lesebericht.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"

#include <algorithm>

namespace kestrum {

namespace {

constexpr char Grad = '\xB0';

std::string Pfad(const char* name) { return Programmordner + name; }

// The index of the food's header, or datei.size().
size_t FindeKopf(const std::vector<std::string>& datei, const std::string& code) {
    // The prefix ends in a TAB, so code "A1" never matches the header of "A12". The line must also
    // be fully header-shaped.
    const std::string anfang = std::string(1, Grad) + code + "\t";
    for (size_t i = 0; i < datei.size(); ++i)
        if (datei[i].compare(0, anfang.size(), anfang) == 0 && IstNotizkopf(datei[i])) return i;
    return datei.size();
}

// An entry runs to the next header-shaped line or to the end of the file.
size_t EntryEnde(const std::vector<std::string>& datei, size_t kopf) {
    size_t i = kopf + 1;
    while (i < datei.size() && !IstNotizkopf(datei[i])) ++i;
    return i;
}

}  // namespace

bool IstNotizkopf(const std::string& z) {
    if (z.size() < 4 || z[0] != Grad || z.back() != '\t') return false;
    size_t tab = z.find('\t');
    // A TAB at index 2..8 leaves 1 to 7 characters for the code after the degree byte.
    if (tab < 2 || tab > 8) return false;                 // a code of 1 to 7 characters
    // For example "°AB\tMilk\t" has its first TAB at 3 and its next at 8, the last index, so it is
    // a header. An empty name ("°A\t\t") also passes.
    return z.find('\t', tab + 1) == z.size() - 1;         // the name holds no TAB
}

std::string NotizKopf(const std::string& code, const std::string& name) {
    std::string n = name;
    // TABs in the name would break the header shape, so they become blanks.
    std::replace(n.begin(), n.end(), '\t', ' ');
    return std::string(1, Grad) + code + "\t" + n + "\t";
}

std::vector<std::string> LiesNotiz(const std::vector<std::string>& datei, const std::string& code) {
    size_t kopf = FindeKopf(datei, code);
    if (kopf == datei.size()) return {};
    std::vector<std::string> notiz(datei.begin() + static_cast<long>(kopf) + 1,
                                   datei.begin() + static_cast<long>(EntryEnde(datei, kopf)));
    // Only one empty first line is dropped, the one the format puts after the header; further
    // empty lines belong to the notes.
    if (!notiz.empty() && notiz.front().empty()) notiz.erase(notiz.begin());
    while (!notiz.empty() && notiz.back().empty()) notiz.pop_back();
    return notiz;
}

std::vector<std::string> SchreibeNotiz(const std::vector<std::string>& datei, const std::string& code,
                                       const std::string& name, const std::vector<std::string>& notiz) {
    size_t kopf = FindeKopf(datei, code);
    size_t n = notiz.size();
    while (n > 0 && notiz[n - 1].empty()) --n;
    if (kopf == datei.size() && n == 0) return datei;  // nothing to keep, nowhere it was kept
    // Lines before the entry are kept. A new entry goes at the end, after one empty separating
    // line.
    std::vector<std::string> neu(datei.begin(), datei.begin() + static_cast<long>(kopf));
    if (kopf == datei.size()) neu.push_back("");
    neu.push_back(NotizKopf(code, name));
    neu.push_back("");
    // With no notes left, one empty note line is written, so the entry becomes header, empty line,
    // empty line, empty line.
    if (n == 0) neu.push_back("");
    for (size_t i = 0; i < n; ++i) {
        std::string z = notiz[i];
        if (IstNotizkopf(z)) z.pop_back();
        neu.push_back(z);
    }
    neu.push_back("");
    // Lines after the old entry follow the rewritten one, so the entry keeps its place in the
    // file.
    if (kopf < datei.size()) neu.insert(neu.end(), datei.begin() + static_cast<long>(EntryEnde(datei, kopf)), datei.end());
    return neu;
}

std::vector<std::string> LadeNotizdatei(Lesebericht& bericht) {
    if (!DateiExistiert(Pfad(Notizdateiname))) return {};
    std::string text = LiesDateiText(Pfad(Notizdateiname));
    // Re-saved as UTF-8 the headers' degree sign is two bytes: no entry would be found, and the
    // next save would add a second one under each code.
    if (std::optional<std::string> cp = Utf8NachCp1252(text)) {
        bericht.Datei(Notizdateiname, TextOder(402, "UTF-8 text, read as Windows-1252; a save writes it as Windows-1252"),
                      false);
        text = std::move(*cp);
    }
    PruefeZeilenende(text, Notizdateiname, bericht);
    return TeileZeilen(text);
}

std::vector<std::string> LadeNotizdatei() {
    // This overload discards the report.
    Lesebericht bericht;
    return LadeNotizdatei(bericht);
}

void SpeichereNotizdatei(const std::vector<std::string>& zeilen) {
    SchreibeDateiMitBak(Pfad(Notizdateiname), VerbindeZeilen(zeilen), Pfad(NotizBakname));
}

}  // namespace kestrum
