/*
 * Computes the portion window's results without the window: Portionszeilen turns a food record
 * into amount rows, and the Waehle functions turn a row, a factor button, a key or a typed amount
 * into a Portionsergebnis. Every chosen amount passes through Gewaehlt, so zero or anything above
 * MaxMenge is rejected instead of chosen.
 */
#include "plan/Portionsrechnung.h"
#include "core/Global.h"
#include "core/Hilfen.h"

#include "core/Zustand.h"

#include <charconv>
#include <cmath>

namespace kestrum {

lebensmittel_typ LebensmittelPuffer;

namespace {

// Trims blanks at both ends only; a text of blanks alone gives an empty string.
std::string OhneBlanks(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A whole number of digits only, or -1.
long long GanzeZahl(const std::string& text) {
    std::string s = OhneBlanks(text);
    // Only plain digits pass, so signs and decimal points give -1; twelve digits at most stay far
    // inside long long.
    if (s.empty() || s.size() > 12) return -1;
    for (char z : s)
        if (z < '0' || z > '9') return -1;
    long long v = -1;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Portionszeile NeueZeile(const std::string& name, float gewicht, int breite) {
    Portionszeile z;
    z.name = name;
    z.gewicht = ZahlToStr(gewicht, breite, 0);
    // Taken from the record, rounded as the cell shows it: a weight of more digits than the
    // column is shown in exponent form but still chooses its grams.
    z.gramm = std::isfinite(gewicht) && std::fabs(gewicht) < 1e9f ? std::llround(gewicht) : -1;
    return z;
}

Portionsergebnis Gewaehlt(long long menge, std::string text) {
    // The range check keeps the cast to uint16_t from wrapping.
    if (menge < 1 || menge > MaxMenge) return {Portionsergebnis::Abgelehnt, 0, {}};
    return {Portionsergebnis::Gewaehlt, static_cast<uint16_t>(menge), std::move(text)};
}

bool HatText(const std::string& s) { return !OhneBlanks(s).empty(); }

Startwerte startwerte(LebensmittelPuffer);

}  // namespace

std::vector<Portionszeile> Portionszeilen(const lebensmittel_typ& lm) {
    std::vector<Portionszeile> zeilen;
    // Row 1 exists even without a standard portion, as an empty row, so the named portions always
    // start at row 2.
    zeilen.push_back(lm.normalportion != 0 ? NeueZeile(Text(157), lm.normalportion, 3) : Portionszeile{});
    for (int k = 1; k <= 8; ++k) {
        int nr = lm.portionsname[k];
        // Portions of weight 0 or with a name number outside 1..200 get no row.
        if (lm.portion[k] != 0 && nr >= 1 && nr <= 200) zeilen.push_back(NeueZeile(Portionsnamen[nr], lm.portion[k], 3));
    }
    if (lm.zusatzmenge != 0) {
        zeilen.push_back({});
        zeilen.push_back(NeueZeile(Text(158), lm.zusatzmenge, 4));
    }
    return zeilen;
}

int TeileGerundet(long long menge, int teiler) {
    long long q = menge / teiler;
    long long r = menge % teiler;
    // Rounds halves to even: 45/30 gives q=1, r=15, and odd q rounds up to 2; 15/30 stays 0.
    // Expects a non-negative amount, as the callers pass.
    if (2 * r > teiler || (2 * r == teiler && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

Portionsergebnis WaehleOk(const Portionszeile* zeile, const std::string& andereMenge) {
    // A typed amount wins over the row and carries no portion text; text that is not a whole
    // number gives -1 and is rejected.
    if (HatText(andereMenge)) return Gewaehlt(GanzeZahl(andereMenge), {});
    if (!zeile || !zeile->hatGewicht()) return {};
    return Gewaehlt(zeile->gramm, "1 " + zeile->name);
}

Portionsergebnis WaehleFaktor(const Portionszeile* zeile, int faktor, Zeitraum zeitraum,
                              const std::string& andereMenge) {
    // Unlike OK, a factor on a row without weight closes the window.
    if (!zeile || !zeile->hatGewicht()) return {Portionsergebnis::Schliessen, 0, {}};
    long long basis = HatText(andereMenge) ? GanzeZahl(andereMenge) : zeile->gramm;
    if (basis < 0 || basis > MaxMenge) return {Portionsergebnis::Abgelehnt, 0, {}};
    // The product must fit before it is divided down to a day.
    long long menge = faktor * basis;
    if (menge > MaxMenge) return {Portionsergebnis::Abgelehnt, 0, {}};
    std::string text = std::to_string(faktor) + " " + zeile->name;
    // Week and month amounts become per-day amounts and lose the text, which would no longer
    // match: 3 × 100 g per week gives 300/7, rounded to 43.
    if (zeitraum == Zeitraum::Woche) return Gewaehlt(TeileGerundet(menge, 7), {});
    if (zeitraum == Zeitraum::Monat) return Gewaehlt(TeileGerundet(menge, 30), {});
    return Gewaehlt(menge, text);
}

Portionsergebnis WaehleTaste(const Portionszeile* zeile, char taste) {
    if (!zeile || !zeile->hatGewicht()) return {};
    if (taste < '1' || taste > '9') return {Portionsergebnis::Schliessen, 0, {}};
    int faktor = taste - '0';
    // A weight shown as no number (gramm -1) is rejected.
    if (zeile->gramm < 0) return {Portionsergebnis::Abgelehnt, 0, {}};
    return Gewaehlt(faktor * zeile->gramm, std::to_string(faktor) + " " + zeile->name);
}

int PortionsbildGewicht(int nummer) {
    static constexpr int gewichte[30] = {
        20, 40, 80, 50, 100, 200,    // group 1
        50, 100, 200, 50, 100, 200,  // group 2
        50, 150, 250, 100, 200, 300, // group 3
        50, 200, 350, 50, 100, 200,  // group 4
        50, 150, 250, 50, 100, 200,  // group 5
    };
    if (nummer < 1 || nummer > 30) return 0;
    return gewichte[nummer - 1];
}

// Group 2, picture 3 gives 6 × 1 + 3 = 9, a picture of 200 g.
int PortionsbildNummer(int gruppe, int bild) { return BilderProGruppe * (gruppe - 1) + bild; }

}  // namespace kestrum
