/*
 * Works out what the meal editor shows and exchanges: the energy cell of a component, per-nutrient
 * statistics over a meal type, and the row clipboard text of a meal in both directions, plus a
 * meal name taken from a heading. Amounts are read by one rule: the trimmed text as a number, with
 * anything not above 0 counting as nothing. The statistics first turn the open meal and each meal
 * of the type into lists of (food index, amount). The nutrient sums are then taken from those
 * lists for each selected nutrient. The clipboard reader checks the column counts it is given with
 * PasstMit before cutting lines into rows.
 */
#include "diets/Mahlzeitenmodell.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Datei.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrum {

namespace {

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A factor that is 0 or negative in the settings reads as 1, so the divisions by it never divide
// by zero or flip the sign.
float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

// What an amount line of a clipboard row can hold: the plan grid's amount cell.
bool KannMengeSein(const std::string& s) {
    // An empty cell passes, because all_of on an empty range is true; so does "12,5" but not
    // "123456".
    return s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; });
}

// Checks n rows of c cells after the count line: c of at least 5, enough lines, an empty last cell
// per row, a code no longer than CodeKapazitaet and an amount cell that can be an amount. Example:
// n = 2, c = 5 needs 11 lines; the rows start at 1 and 6, their amounts are at 3 and 8, and their
// last cells at 5 and 10.
bool PasstMit(const std::vector<std::string>& z, size_t n, size_t c) {
    if (c < 5 || z.size() - 1 < n * c) return false;
    for (size_t i = 0; i < n; ++i) {
        const size_t basis = 1 + c * i;
        if (!z[basis + c - 1].empty() || z[basis].size() > CodeKapazitaet || !KannMengeSein(z[basis + 2])) return false;
    }
    return true;
}

}  // namespace

float Summenmenge(const std::string& menge) {
    // The result becomes 0 when it is not above 0, so a negative amount or a failed read adds
    // nothing to a sum.
    float a = StrToZahlLeer0(Getrimmt(menge));
    return a > 0 ? a : 0.0f;
}

std::string Energiezelle(const std::string& code, const std::string& menge) {
    const int i = SucheCode(code);
    if (!CodeGefunden(i)) return {};
    const std::string m = Getrimmt(menge);
    if (m.empty()) return {};
    const float a = StrToZahlLeer0(m);
    // An empty amount has already returned, so this only rejects text that does not read as a
    // number.
    if (a == Ungueltig) return {};
    // The current rounding mode takes halves to the even neighbour.
    const double e = std::nearbyint(static_cast<double>(a) * LebensmittelTabelle[i].wert[1] / (100.0 * Energiefaktor()));
    return std::to_string(static_cast<long long>(e));
}

std::vector<Statistikzeile> Mahlzeitenstatistik(const Diaetdatei& datei, const std::string& typ,
                                                const std::vector<Diaetkomponente>& offen,
                                                const std::vector<int>& auswahl) {
    // lm indexes LebensmittelTabelle; a is the amount in g, always above 0.
    struct Posten {
        int lm;
        float a;
    };
    auto posten = [](const std::vector<Diaetkomponente>& komponenten, bool ausDatei) {
        std::vector<Posten> p;
        for (const Diaetkomponente& k : komponenten) {
            // The file's code field is read as the food code it starts with.
            std::string code = ausDatei ? Getrimmt(k.code).substr(0, CodeKapazitaet) : k.code;
            int i = SucheCode(code);
            float a = Summenmenge(k.menge);
            // Components with an unknown code or no usable amount are dropped here, so later sums
            // never look them up.
            if (CodeGefunden(i) && a > 0) p.push_back({i, a});
        }
        return p;
    };
    const std::vector<Posten> offenePosten = posten(offen, false);
    std::vector<std::vector<Posten>> typPosten;
    const std::vector<std::string> liste = datei.Mahlzeiten(typ);
    for (const std::string& name : liste)
        if (std::optional<Diaetmahlzeit> m = datei.Mahlzeit(typ, name)) typPosten.push_back(posten(m->komponenten, true));

    std::vector<Statistikzeile> zeilen;
    for (size_t n = 0; n < auswahl.size(); ++n) {
        const int k = auswahl[n];
        Statistikzeile z;
        z.naehrstoff = k;
        // A nutrient number outside 1..MaxNaehrstoffe still gets its row, so rows keep the order
        // of the selection, but every value stays 0 and mitTyp stays false.
        if (k < 1 || k > MaxNaehrstoffe) {
            zeilen.push_back(z);
            continue;
        }
        auto summe = [k](const std::vector<Posten>& p) {
            float s = 0;
            // Example: 200 g of a food with 3.5 per 100 g adds 7.
            for (const Posten& x : p) s += x.a * LebensmittelTabelle[x.lm].wert[k] / 100.0f;
            return s;
        };
        z.offen = summe(offenePosten);
        float gesamt = 0, kleinste = 0, groesste = 0;
        for (size_t m = 0; m < typPosten.size(); ++m) {
            float s = summe(typPosten[m]);
            gesamt += s;
            // The first meal sets both bounds; starting from 0 would make 0 the minimum of
            // positive sums.
            kleinste = m == 0 ? s : std::min(kleinste, s);
            groesste = m == 0 ? s : std::max(groesste, s);
        }
        z.mitTyp = !typPosten.empty();
        if (z.mitTyp) {
            // Meals listed without a block count in the mean as meals that add nothing.
            z.mittel = gesamt / static_cast<float>(liste.size());
            z.minimum = kleinste;
            z.maximum = groesste;
        }
        // Only energy in the first place of the selection is converted; energy chosen further down
        // stays in the table's unit.
        if (n == 0 && k == 1) {
            const float f = Energiefaktor();
            z.offen /= f;
            z.mittel /= f;
            z.minimum /= f;
            z.maximum /= f;
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

std::string Zwischenablagetext(const Diaetmahlzeit& m, int spalten) {
    // At least five columns, because a row has code, name, amount and portion and must end with
    // the empty cell that LiesZwischenablage checks for.
    const size_t c = static_cast<size_t>(std::max(spalten, 5));
    std::vector<std::string> z;
    // The count covers the heading row as well as the component rows.
    z.push_back(std::to_string(m.komponenten.size() + 1));
    auto zeile = [&](std::vector<std::string> felder) {
        felder.resize(c);
        for (std::string& f : felder)
            for (char& ch : f)
                if (ch == '\r' || ch == '\n') ch = ' ';
        z.insert(z.end(), felder.begin(), felder.end());
    };
    // The empty code cell is how the reader tells the heading row from a component row.
    zeile({"", m.name});
    for (const Diaetkomponente& k : m.komponenten) zeile({k.code, k.name, Getrimmt(k.menge), k.portion});
    std::vector<std::string> h = m.hinweise;
    while (!h.empty() && h.back().empty()) h.pop_back();
    z.insert(z.end(), h.begin(), h.end());
    return VerbindeZeilen(z);
}

Zwischenablageinhalt LiesZwischenablage(const std::vector<std::string>& zeilen, const std::vector<int>& spalten) {
    Zwischenablageinhalt inhalt;
    if (zeilen.empty()) return inhalt;
    const std::string erste = Getrimmt(zeilen[0]);
    size_t n = 0;
    // The whole trimmed line must be digits: "3 " after trimming is read, while "+3", "-1", "3a"
    // and "0" give an empty result.
    auto [p, ec] = std::from_chars(erste.data(), erste.data() + erste.size(), n);
    if (erste.empty() || ec != std::errc() || p != erste.data() + erste.size() || n == 0) return inhalt;
    // n rows need at least n lines, a cheap check before any column count is tried.
    if (n > zeilen.size()) return inhalt;

    // Trying every count would be guesswork: rows of empty cells fit many of them.
    std::vector<size_t> kandidaten;
    // Negative counts become 0, which PasstMit rejects because it needs at least 5.
    for (int c : spalten) kandidaten.push_back(static_cast<size_t>(std::max(c, 0)));
    // Example: 11 lines with n = 2 leave 10, which divides evenly into rows of 5. Hint lines after
    // the rows usually break the division, so then only the given counts can match.
    if ((zeilen.size() - 1) % n == 0) kandidaten.push_back((zeilen.size() - 1) / n);
    size_t c = 0;
    for (size_t k : kandidaten)
        if (PasstMit(zeilen, n, k)) {
            c = k;
            break;
        }
    if (c == 0) return inhalt;

    for (size_t i = 0; i < n; ++i) {
        const size_t basis = 1 + c * i;
        // Rows with a code become components; a row with only a name sets the name, so a later
        // heading overwrites an earlier one, and rows with both cells empty are skipped.
        if (!zeilen[basis].empty())
            inhalt.komponenten.push_back({zeilen[basis + 2], zeilen[basis], zeilen[basis + 1], zeilen[basis + 3]});
        else if (!zeilen[basis + 1].empty())
            inhalt.name = zeilen[basis + 1];
    }
    // Every line after the n counted rows is a hint, whatever column count was chosen.
    inhalt.hinweise.assign(zeilen.begin() + static_cast<long>(1 + c * n), zeilen.end());
    while (!inhalt.hinweise.empty() && inhalt.hinweise.back().empty()) inhalt.hinweise.pop_back();
    return inhalt;
}

std::string NameAusUeberschrift(const std::string& ueberschrift) {
    std::string s = ueberschrift;
    for (char& ch : s)
        if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
    // Example: "## *Lunch  " gives "Lunch"; a heading of only blanks, "#" and "*" gives
    // "Clipboard". Tabs and line breaks were turned into blanks first, so they are stripped as
    // well.
    size_t a = s.find_first_not_of(" #*");
    if (a == std::string::npos) return "Clipboard";
    s = OhneEndLeer(s.substr(a));
    return s;
}

}  // namespace kestrum
