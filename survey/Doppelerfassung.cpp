#include "survey/Doppelerfassung.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "platform/Datei.h"
#include "survey/Mortalitaet.h"
#include "survey/SurveyDatei.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kestrum {

namespace {

using Zeilen = std::vector<std::string>;

bool IstMarke(const std::string& z) { return IstSurveyAbschnittsmarke(z); }

std::string OhneEnde(const std::string& z) {
    size_t e = z.find_last_not_of(" \t");
    return e == std::string::npos ? std::string() : z.substr(0, e + 1);
}

// The report's table: line, variable, the value in file 1, the value in file 2, at fixed stops so
// that each difference reads across one row whatever the lengths of the lines.
const char* const Tabellenstopps = "\\pard\\tx1100\\tx3400\\tx6000 ";

// A value of user data in the report: RTF's own characters escaped, control characters left out.
std::string Rtfwert(const std::string& z) {
    std::string ohne;
    for (char c : z)
        if (static_cast<unsigned char>(c) >= 0x20) ohne += c;
    return RtfText(ohne);
}

std::string Tabellenzeile(const std::string& zeile, const std::string& variable, const std::string& a,
                          const std::string& b) {
    return RtfText(zeile) + "\\tab " + RtfText(variable) + "\\tab " + a + "\\tab " + b + "\\par ";
}

// The name of field k (from 0) of a line: the variable it holds.
using Feldname = std::function<std::string(size_t)>;

// Compares the line pairs from ab1 and ab2 on, numbered from `nummer`, until each file has reached
// a section marker or its end. A file that got there first shows that point against the extra
// lines of the other. Each differing field of a pair is a row of the table: the line, the
// variable and both values. Returns the number of pairs that differ.
int Vergleiche(const Zeilen& z1, size_t ab1, const Zeilen& z2, size_t ab2, int nummer, const Doppeldatei& d1,
               const Doppeldatei& d2, const Feldname& name, std::string& rtf) {
    const std::string ende = RtfText(TextOder(1073, "end of the data"));
    int unterschiede = 0;
    std::string zeilen;
    size_t i1 = ab1, i2 = ab2;
    auto fertig = [](const Zeilen& z, size_t i) { return i >= z.size() || IstMarke(z[i]); };
    // As the reader reads them: a line of nothing but blanks (an empty line, a stray CR before a
    // line end) holds no child and no household, so it is no difference.
    auto ueberspringe = [&](const Zeilen& z, size_t& i) {
        while (!fertig(z, i) && OhneEnde(z[i]).empty()) ++i;
    };
    ueberspringe(z1, i1);
    ueberspringe(z2, i2);
    while (!fertig(z1, i1) || !fertig(z2, i2)) {
        const bool ende1 = fertig(z1, i1), ende2 = fertig(z2, i2);
        const std::string a = ende1 ? std::string() : OhneEnde(z1[i1]);
        const std::string b = ende2 ? std::string() : OhneEnde(z2[i2]);
        if (a != b || ende1 != ende2) {
            ++unterschiede;
            const std::vector<std::string> f1 = SurveyFelder(a), f2 = SurveyFelder(b);
            const std::string n = std::to_string(nummer);
            bool gezeigt = false;
            for (size_t k = 0; k < std::max(f1.size(), f2.size()); ++k) {
                const std::string v1 = k < f1.size() ? f1[k] : std::string();
                const std::string v2 = k < f2.size() ? f2[k] : std::string();
                if (v1 == v2) continue;
                zeilen += Tabellenzeile(n, name(k), ende1 ? ende : Rtfwert(v1), ende2 ? ende : Rtfwert(v2));
                gezeigt = true;
            }
            // Lines that differ in no field (an empty extra line): the line itself is the difference.
            if (!gezeigt) zeilen += Tabellenzeile(n, "-", ende1 ? ende : Rtfwert(a), ende2 ? ende : Rtfwert(b));
        }
        // A file at its section or end stays there while the other goes on.
        if (!ende1) ++i1;
        if (!ende2) ++i2;
        ueberspringe(z1, i1);
        ueberspringe(z2, i2);
        ++nummer;
    }
    if (unterschiede > 0)
        rtf += std::string(Tabellenstopps) + "\\b " + RtfText(TextOder(1071, "Line")) + "\\tab Variable\\tab " +
               RtfText(d1.name) + "\\tab " + RtfText(d2.name) + "\\b0\\par " + zeilen + "\\pard\\par ";
    return unterschiede;
}

size_t Mortalitaet(const Zeilen& z) {
    const std::string marke = std::string(1, SurveyMarke) + "Mortality";
    for (size_t i = 0; i < z.size(); ++i)
        if (IstMarke(z[i]) && z[i].rfind(marke, 0) == 0) return i;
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
        // Line 1 is the date order; the header is line 0 of the comparison and names the fields.
        const std::vector<std::string> k1 = z1.size() > 1 ? SurveyFelder(z1[1]) : std::vector<std::string>(),
                                       k2 = z2.size() > 1 ? SurveyFelder(z2[1]) : std::vector<std::string>();
        const Feldname name = [&](size_t k) {
            const std::string a = k < k1.size() ? k1[k] : std::string(), b = k < k2.size() ? k2[k] : std::string();
            if (a == b || b.empty()) return a.empty() ? "field " + std::to_string(k + 1) : a;
            return a.empty() ? b : a + " / " + b;
        };
        e.unterschiedeAnthro = Vergleiche(z1, 1, z2, 1, 0, d1, d2, name, r);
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
            // The household columns by the heading of the mortality page; an old section holds
            // them from the cluster on.
            const bool neu = z1[m1].find("new") != std::string::npos;
            const std::string alle = " " + TextOder(1047, "total"), unter5 = " < 5";
            const std::string spalten[MorSpalten] = {"",
                                                     TextOder(1045, "Household"),
                                                     TextOder(846, "Cluster"),
                                                     TextOder(1046, "Current members") + alle,
                                                     TextOder(1046, "Current members") + unter5,
                                                     TextOder(1048, "Joined") + alle,
                                                     TextOder(1048, "Joined") + unter5,
                                                     TextOder(1049, "Left") + alle,
                                                     TextOder(1049, "Left") + unter5,
                                                     TextOder(1062, "Births"),
                                                     TextOder(1063, "Deaths") + alle,
                                                     TextOder(1063, "Deaths") + unter5};
            const Feldname name = [&](size_t k) {
                const size_t c = k + (neu ? 1 : 2);
                return c < static_cast<size_t>(MorSpalten) ? spalten[c] : "field " + std::to_string(k + 1);
            };
            e.unterschiedeMortalitaet = Vergleiche(z1, m1 + 1, z2, m2 + 1, 1, d1, d2, name, r);
            if (e.unterschiedeMortalitaet == 0) r += "Mortality data seems to be identical \\par\\par ";
        }
    }
    r += "\\par ";
    return e;
}

}  // namespace kestrum
