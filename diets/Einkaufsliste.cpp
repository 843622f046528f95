/*
 * Totals the foods of several plans for shopping. Plan records each plan's name and, for every row
 * whose code is in the food table and that has an amount, adds either the food's amount or, for a
 * known recipe or dish, its ingredients' shares. Gruppe picks the totals whose code starts with a
 * group letter, largest first and scaled by the factor. Rtf and Tabelle both walk the texts
 * ErsterGruppentext..LetzterGruppentext, take each text's second character as the letter, and list
 * the groups that have entries under that text.
 */
#include "diets/Einkaufsliste.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"

#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// The same A4 page and margins as the diet listing, with the opening brace left unclosed.
constexpr const char* kRtfKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133"
    "\\margrsxn1133\\margtsxn1133\\margbsxn1133";

// Gives an empty name for a code not in the food table.
std::string Name(const std::string& code) {
    int i = SucheCode(code);
    return CodeGefunden(i) ? LebensmittelTabelle[i].name : std::string();
}

}  // namespace

float Einkaufsfaktor(const std::string& text) {
    float f = StrToZahl(text);
    // Zero is accepted. Anything unparsable, non-finite, negative or above HoechsterEinkaufsfaktor
    // gives 1, not the limit.
    if (f == Ungueltig || !std::isfinite(f) || f < 0 || f > HoechsterEinkaufsfaktor) return 1.0f;
    return f;
}

void Einkaufsliste::Plan(const Mehrplan& p) {
    namen_.push_back(p.name);
    for (const Mehrplanzeile& z : p.zeilen) {
        // Rows without a code or with a code unknown to the table add nothing.
        if (z.code.empty() || !CodeGefunden(SucheCode(z.code))) continue;
        // A food row without an amount is nothing bought (an amount of 0 still lists its food).
        if (z.menge.find_first_not_of(' ') == std::string::npos) continue;
        // A negative amount counts as 0.
        const float a = std::max(0.0f, Planmenge(z.menge));
        // Only a recipe or dish code that rezepte_ knows is split into ingredients; any other code
        // is added as a food of its own.
        const Mehrplanrezept* r = IstRezeptOderGerichtCode(z.code) ? rezepte_.Rezept(z.code) : nullptr;
        if (!r) {
            mengen_.Addiere(z.code, a);
            continue;
        }
        // The row's share of the recipe is the amount over its weight times the yield: 300 g of a
        // 600 g recipe with yield 1 gives 0.5, so an ingredient of 200 g adds 100 g.
        const double teil = static_cast<double>(a) / (static_cast<double>(r->gewicht) * rezepte_.Ausbeute(z.code));
        for (const Mehrplanzutat& i : r->zutaten) {
            // Ingredient entry 0 stands for no food and is skipped.
            if (i.lebensmittel == 0) continue;
            mengen_.Addiere(LebensmittelTabelle[i.lebensmittel].code,
                            static_cast<float>(teil * std::max(0.0f, i.menge)));
        }
    }
}

std::vector<std::pair<std::string, std::string>> Einkaufsliste::Gruppe(char buchstabe, float faktor) const {
    std::vector<std::pair<std::string, float>> posten;
    for (const auto& e : mengen_.Eintraege())
        if (!e.first.empty() && e.first[0] == buchstabe) posten.push_back(e);
    // The largest amounts come first; stable_sort keeps the entries' order for equal amounts.
    std::stable_sort(posten.begin(), posten.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::pair<std::string, std::string>> zeilen;
    for (const auto& [code, menge] : posten)
        zeilen.emplace_back(OhneAnfLeer(ZahlToStr(static_cast<double>(menge) * faktor, 5, 0)), Name(code));
    return zeilen;
}

std::string Einkaufsliste::Rtf(float faktor, const std::string& beschriftung, const std::string& faktortext) const {
    std::string d = std::string(kRtfKopf) + "\\f0\\fs30\\b " + Text(116);
    // The factor appears in the heading only when it is not 1.
    d += faktor != 1.0f ? " (" + RtfText(beschriftung) + " " + RtfText(faktortext) + "): " : std::string(": ");
    d += "\\b0\\fs24\\par\\par ";
    std::string namen;
    for (const std::string& n : namen_) namen += (namen.empty() ? "" : ", ") + n;
    d += Text(427) + " " + RtfText(namen) + "\\par\\par ";
    for (int t = ErsterGruppentext; t <= LetzterGruppentext; ++t) {
        const std::string& gruppe = Text(t);
        // A group text shorter than two characters has no letter and is skipped.
        if (gruppe.size() < 2) continue;
        auto zeilen = Gruppe(gruppe[1], faktor);
        // Groups with no entries are left out, heading included.
        if (zeilen.empty()) continue;
        d += RtfText(gruppe) + "\\par\\par ";
        for (const auto& [menge, name] : zeilen) d += menge + " g " + RtfText(name) + "\\par ";
        d += "\\par ";
    }
    return d;
}

std::string Einkaufsliste::Tabelle(float faktor, const std::string& beschriftung, const std::string& faktortext) const {
    std::string d = Text(116);
    // As in Rtf, the factor is named only when it is not 1.
    if (faktor != 1.0f) d += " (" + Tabellentext(beschriftung) + " " + Tabellentext(faktortext) + "):";
    d += "\n\n" + Text(427) + " ";
    for (const std::string& n : namen_) d += Tabellentext(n) + ", ";
    d += "\n\n";
    for (int t = ErsterGruppentext; t <= LetzterGruppentext; ++t) {
        const std::string& gruppe = Text(t);
        if (gruppe.size() < 2) continue;
        auto zeilen = Gruppe(gruppe[1], faktor);
        if (zeilen.empty()) continue;
        d += Tabellentext(gruppe) + "\n";
        // The tab puts the amount and the unit in separate columns of the table.
        for (const auto& [menge, name] : zeilen) d += menge + "\tg " + Tabellentext(name) + "\n";
    }
    return d;
}

}  // namespace kestrum
