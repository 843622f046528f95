/*
 * Turns the food table, the recipe file, the yield file and the retention table into the strings
 * the recipe window shows, without any widget. Rezeptliste orders the recipe foods, and
 * LadeRezeptentwurf fills one recipe's rows, notes, yield and per-nutrient factors. EnergieText
 * and FaktorText format the energy and factor cells. Erhaltungstabelle keeps the retention file's
 * lines unparsed and reads one field per scheme on demand; WendeGarschemaAn copies a scheme's
 * column into the caller's yield and factors. RezeptRtf builds the printable document.
 */
#include "fooddb/Rezeptansicht.h"

#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "platform/Datei.h"

#include <cmath>

namespace kestrum {

namespace {
std::string OhneRand(const std::string& s) { return OhneEndLeer(OhneAnfLeer(s)); }
// True for an empty string and for one of only spaces and tabs; a '\r' or other character counts
// as content.
bool Leer(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

// Two passes, so every "_" code comes before every "X" or "Y" code, each group in table order. The
// table is read from index 1 to LebensmittelAnzahl, and entries with an empty code are skipped.
std::vector<Rezepteintrag> Rezeptliste() {
    std::vector<Rezepteintrag> v;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        if (!l.code.empty() && l.code[0] == '_') v.push_back({l.code, l.name});
    }
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        if (!l.code.empty() && (l.code[0] == 'X' || l.code[0] == 'Y')) v.push_back({l.code, l.name});
    }
    return v;
}

// The amount times the food's value wert[1] per 100 g, divided by the energy factor and rounded.
// For example, amount "150" with value 200 gives 300; with a factor of 4 it gives 75. A factor of
// 0 or below counts as 1.
std::string EnergieText(const std::string& code, const std::string& menge) {
    const int i = SucheCode(code);
    if (code.empty() || !CodeGefunden(i)) return {};
    const float a = StrToZahlLeer0(menge);
    const float e = LebensmittelTabelle[i].wert[1];
    // A negative amount or value leaves the cell empty rather than showing a negative energy.
    if (a < 0 || e < 0) return {};
    const double faktor = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0;
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(a) * e / (faktor * 100))));
}

std::string FaktorText(const std::string& feld) {
    const std::string t = OhneRand(feld);
    if (t.empty()) return "1";
    const float v = StrToZahlLeer0(t);
    // A negative parse result returns the trimmed text itself, so text that is not a number stays
    // visible.
    if (v < 0) return t;
    if (v == 0) return "1";
    return OhneEndNullen(OhneAnfLeer(ZahlToStr(v, 4, 3)));
}

Rezeptentwurf LadeRezeptentwurf(const RecipeFile& rezepte, const AusbeuteDatei& ausbeute, const std::string& code,
                                const std::vector<int>& naehrstoffe) {
    Rezeptentwurf e;
    // Without a block for the code, the rows and notes stay empty and blockGefunden stays false;
    // the yield and factors are still filled below.
    if (std::optional<size_t> kopf = rezepte.FindeRezept(code)) {
        e.blockGefunden = true;
        for (const RezeptZutat& z : rezepte.Zutaten(*kopf)) {
            const std::string menge = OhneEndNullen(OhneRand(z.menge));
            e.zeilen.push_back({z.code, z.name, menge, z.portion, EnergieText(z.code, menge)});
        }
        e.notizen = rezepte.Notizen(*kopf);
    }
    std::optional<Ausbeutezeile> zeile = ausbeute.Zeile(code);
    // A damaged line would put each factor on another nutrient.
    if (const auto a = ausbeute.Finde(code); a && !ausbeute.Intakt(*a)) zeile.reset();
    e.ausbeute = "1";
    if (zeile) {
        const std::string y = OhneRand(zeile->ausbeute);
        // A yield of "0" is shown as "1", like an empty one.
        if (!y.empty() && y != "0") e.ausbeute = y;
    }
    // One factor per requested number, in the same order. A number outside 1..MaxNaehrstoffe or a
    // missing yield line gives "1", and a repeated number gets a repeated entry.
    for (int k : naehrstoffe)
        e.faktoren.push_back(zeile && k >= 1 && k <= MaxNaehrstoffe ? FaktorText(zeile->faktor[k]) : std::string("1"));
    return e;
}

std::optional<Erhaltungstabelle> Erhaltungstabelle::Lade() {
    const std::string p = Programmordner + Erhaltungsdateiname;
    if (!DateiExistiert(p)) return std::nullopt;
    return AusZeilen(LiesZeilen(p));
}

// Keeps the lines as they are; each accessor parses its field when called.
Erhaltungstabelle Erhaltungstabelle::AusZeilen(const std::vector<std::string>& zeilen) {
    Erhaltungstabelle t;
    t.zeilen_ = zeilen;
    return t;
}

// The yield is on the third line, in field schema+2, so scheme 1 reads field 3 and scheme 15 reads
// field 17. A file with fewer lines, or an empty field, gives "1".
std::string Erhaltungstabelle::Ausbeute(int schema) const {
    std::string f = zeilen_.size() > 2 ? OhneRand(TabFeld(zeilen_[2], schema + 2)) : std::string();
    return f.empty() ? "1" : f;
}

// Nutrient i is on line i+2 (from zero), after the name and yield lines, so nutrient 1 is
// zeilen_[3]. A line that is missing gives nothing, while a line with an empty field gives "1".
std::optional<std::string> Erhaltungstabelle::Faktor(int naehrstoff, int schema) const {
    const size_t z = static_cast<size_t>(naehrstoff) + 2;
    if (naehrstoff < 1 || naehrstoff > MaxNaehrstoffe || z >= zeilen_.size()) return std::nullopt;
    std::string f = OhneRand(TabFeld(zeilen_[z], schema + 2));
    return f.empty() ? std::string("1") : f;
}

std::string Erhaltungstabelle::Name(int schema) const {
    return zeilen_.size() > 1 ? OhneRand(TabFeld(zeilen_[1], schema + 2)) : std::string();
}

// The resize pads a shorter vector with "1" (and cuts a longer one). A nutrient without a line
// keeps the value the caller passed in.
void WendeGarschemaAn(const Erhaltungstabelle& t, int schema, const std::vector<int>& naehrstoffe,
                      std::string& ausbeute, std::vector<std::string>& faktoren) {
    ausbeute = t.Ausbeute(schema);
    faktoren.resize(naehrstoffe.size(), "1");
    for (size_t i = 0; i < naehrstoffe.size(); ++i)
        if (std::optional<std::string> f = t.Faktor(naehrstoffe[i], schema)) faktoren[i] = *f;
}

// The page size and margins are given in twips. The title is set large and bold, and the rest of
// the text at the normal size.
std::string RezeptRtf(const std::string& name, const std::vector<Zutatenzeile>& zeilen,
                      const std::vector<std::string>& notizen) {
    std::string d =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
        "\\margtsxn1133\\margbsxn1133\\f0\\fs30\\b " +
        RtfText(name) + "\\fs24\\b0\\par\\par ";
    // Rows after the last one with a code are dropped. Rows without a code before it are still
    // printed.
    size_t letzte = 0;
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (!zeilen[i].code.empty()) letzte = i + 1;
    for (size_t i = 0; i < letzte; ++i) {
        const Zutatenzeile& z = zeilen[i];
        d += RtfText(z.menge) + " g \t" + RtfText(z.name);
        if (!z.portion.empty()) d += " (" + RtfText(z.portion) + ")";
        d += "\\par ";
    }
    d += "\\par ";
    // Trailing note lines of only blanks or tabs are left out; blank lines between notes are kept.
    size_t n = notizen.size();
    while (n > 0 && Leer(notizen[n - 1])) --n;
    for (size_t i = 0; i < n; ++i) d += RtfText(notizen[i]) + "\\par ";
    return d;
}

}  // namespace kestrum
