#include "survey/Doppelerfassung.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "platform/Datei.h"
#include "survey/SurveyDatei.h"

#include <vector>

namespace kestrum {

namespace {

using Zeilen = std::vector<std::string>;

bool IstMarke(const std::string& z) { return !z.empty() && z[0] == SurveyMarke; }

std::string OhneEnde(const std::string& z) {
    size_t e = z.find_last_not_of(" \t");
    return e == std::string::npos ? std::string() : z.substr(0, e + 1);
}

// A line of user data in the report: its TABs as tab stops, RTF's own characters escaped.
std::string Rtfzeile(const std::string& z) {
    std::string ohne;
    for (char c : z)
        if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) ohne += c;
    std::string r;
    size_t a = 0;
    for (size_t t; (t = ohne.find('\t', a)) != std::string::npos; a = t + 1) r += RtfText(ohne.substr(a, t - a)) + "\\tab ";
    return r + RtfText(ohne.substr(a));
}

// Compares the line pairs from ab1 and ab2 on, numbered from `nummer`, until each file has reached
// a section marker or its end. A file that got there first shows that point against the extra
// lines of the other. Returns the number of pairs that differ.
int Vergleiche(const Zeilen& z1, size_t ab1, const Zeilen& z2, size_t ab2, int nummer, const Doppeldatei& d1,
               const Doppeldatei& d2, std::string& rtf) {
    const std::string ende = TextOder(1073, "end of the data");
    const std::string marke = std::string(1, SurveyMarke) + ende;
    const std::string zeile = TextOder(1071, "Line");
    int unterschiede = 0;
    size_t i1 = ab1, i2 = ab2;
    auto fertig = [](const Zeilen& z, size_t i) { return i >= z.size() || IstMarke(z[i]); };
    while (!fertig(z1, i1) || !fertig(z2, i2)) {
        const std::string a = i1 < z1.size() ? OhneEnde(z1[i1]) : std::string();
        const std::string b = i2 < z2.size() ? OhneEnde(z2[i2]) : std::string();
        const bool ende1 = i1 >= z1.size(), ende2 = i2 >= z2.size();
        if (a != b || ende1 != ende2) {
            ++unterschiede;
            auto zeige = [&](const std::string& z, bool amEnde) {
                if (amEnde) return RtfText(ende);
                if (IstMarke(z)) return Rtfzeile(marke);
                return Rtfzeile(z);
            };
            rtf += RtfText(zeile) + " " + std::to_string(nummer) + " \\par " + RtfText(d1.name) + "\\tab " +
                   zeige(a, ende1) + " \\par " + RtfText(d2.name) + "\\tab " + zeige(b, ende2) + " \\par\\par ";
        }
        // A file at its section or end stays there while the other goes on.
        if (!fertig(z1, i1)) ++i1;
        if (!fertig(z2, i2)) ++i2;
        ++nummer;
    }
    return unterschiede;
}

size_t Mortalitaet(const Zeilen& z) {
    const std::string marke = std::string(1, SurveyMarke) + "Mortality";
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i].find(marke) != std::string::npos) return i;
    return std::string::npos;
}

}  // namespace

Doppelergebnis Doppelerfassung(const Doppeldatei& d1, const Doppeldatei& d2, bool anthropometrie, bool mortalitaet) {
    Doppelergebnis e;
    const Zeilen z1 = TeileZeilen(d1.inhalt), z2 = TeileZeilen(d2.inhalt);
    std::string& r = e.rtf;
    r = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\pard\\f0\\fs30\\b " +
        TextOder(1065, "Check of Double Entry") + " \\fs24\\b0\\par\\par ";
    if (anthropometrie) {
        r += "\\b " + TextOder(1066, "Anthropometric Data") + " \\b0\\par\\par ";
        // Line 1 is the date order; the header is line 0 of the comparison.
        e.unterschiedeAnthro = Vergleiche(z1, 1, z2, 1, 0, d1, d2, r);
        if (e.unterschiedeAnthro == 0) r += TextOder(1067, "The anthropometric data seem to be identical.") + " \\par\\par ";
    }
    if (mortalitaet) {
        r += "\\par\\par\\b Mortality Data \\b0\\par\\par ";
        const size_t m1 = Mortalitaet(z1), m2 = Mortalitaet(z2);
        e.mortalitaetFehlt1 = m1 == std::string::npos;
        e.mortalitaetFehlt2 = m2 == std::string::npos;
        for (const auto& [fehlt, d] : {std::pair{e.mortalitaetFehlt1, &d1}, std::pair{e.mortalitaetFehlt2, &d2}})
            if (fehlt) r += "The mortality section is missing in " + RtfText(d->name) + ". \\par\\par ";
        if (!e.mortalitaetFehlt1 && !e.mortalitaetFehlt2) {
            e.unterschiedeMortalitaet = Vergleiche(z1, m1 + 1, z2, m2 + 1, 1, d1, d2, r);
            if (e.unterschiedeMortalitaet == 0) r += "Mortality data seems to be identical \\par\\par ";
        }
    }
    r += "\\par ";
    return e;
}

}  // namespace kestrum
