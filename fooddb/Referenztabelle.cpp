/*
 * Loads reference food tables, builds the marks of the import grid, and merges the marked rows
 * into a copy of the food table. Both readers leave the records sorted by code, which NF's binary
 * search depends on. BaueMarken compares each row with the table in memory and with the three list
 * files that LiesMarkenquellen reads. ImportiereMarkierte returns the new table and the recipe
 * lines to append, changing nothing global. The cell helpers never add m where a row has n.
 */
#include "fooddb/Referenztabelle.h"

#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"
#include "platform/Locale.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace kestrum {

namespace {

// std::string comparison is byte order, the same order that NF and the merge in
// ImportiereMarkierte assume.
bool KleinerCode(const lebensmittel_typ& a, const lebensmittel_typ& b) { return a.code < b.code; }

// Adds the letter only when the cell lacks it, so calling it twice leaves one mark.
void Anhaengen(std::string& zelle, char buchstabe) {
    if (zelle.find(buchstabe) == std::string::npos) zelle += buchstabe;
}

// A missing or unreadable list file gives an empty list and its name in `fehlend`; other
// exceptions pass through.
std::vector<std::string> ZeilenOderFehlend(const std::string& ordner, const char* name,
                                           std::vector<std::string>& fehlend) {
    try {
        return LiesZeilen(ordner + name);
    } catch (const EinAusgabeFehler&) {
        fehlend.push_back(name);
        return {};
    }
}

}  // namespace

// Requires saetze sorted by code. Example: with codes "A", "C", "D", looking up "C" gives row 2,
// and "B" gives 4, which callers test as "greater than Anzahl()".
int Referenztabelle::NF(const std::string& code) const {
    auto it = std::lower_bound(saetze.begin(), saetze.end(), code,
                               [](const lebensmittel_typ& l, const std::string& c) { return l.code < c; });
    if (it != saetze.end() && it->code == code) return static_cast<int>(it - saetze.begin()) + 1;
    return Anzahl() + 1;
}

namespace {

// An empty table is an error here even when reading succeeded, so the grid never has zero rows.
void NichtLeer(const Referenztabelle& t, const std::string& name) {
    if (t.saetze.empty()) throw EinAusgabeFehler("The reference table \"" + name + "\" holds no food.");
}

}  // namespace

// The reorder note is appended after any reader warning, separated by one blank.
Referenztabelle ReferenztabelleAusBytes(const unsigned char* daten, size_t groesse, const std::string& name) {
    Referenztabelle t;
    LebensmittelLadeInfo info = LiesLebensmittelBytes(daten, groesse, name, t.saetze);
    NichtLeer(t, name);
    t.warnung = info.warnung;
    if (info.umsortiert) {
        if (!t.warnung.empty()) t.warnung += " ";
        t.warnung += "Its foods were not in code order and are shown sorted by code.";
    }
    return t;
}

Referenztabelle LiesReferenztabelle(const std::string& pfad) {
    Referenztabelle t;
    LebensmittelLadeInfo info = LiesLebensmitteldatei(pfad, t.saetze);
    NichtLeer(t, pfad);
    t.warnung = info.warnung;
    if (info.umsortiert) {
        if (!t.warnung.empty()) t.warnung += " ";
        t.warnung += "Its foods were not in code order and are shown sorted by code.";
    }
    return t;
}

Markenquellen LiesMarkenquellen(const std::string& ordner) {
    Markenquellen q;
    q.deckung = ZeilenOderFehlend(ordner, "deckung.dat", q.fehlend);
    q.rezepte = ZeilenOderFehlend(ordner, Rezeptdateiname, q.fehlend);
    q.interview = ZeilenOderFehlend(ordner, "intervie.dat", q.fehlend);
    return q;
}

// Each letter is added at most once and always in the order n, d, r, i, m.
std::vector<std::string> BaueMarken(const Referenztabelle& t, const Markenquellen& q,
                                    const std::vector<std::string>& vorher) {
    // Codes of the list files that the food table holds.
    auto inTabelle = [](const std::string& code) { return CodeGefunden(SucheCode(code)); };
    std::unordered_set<std::string> deckung, rezepte, interview;
    for (const auto& z : q.deckung) {
        // A coverage line's code is its first CodeKapazitaet characters, or the whole line if it
        // is shorter.
        std::string code = z.substr(0, CodeKapazitaet);
        if (inTabelle(code)) deckung.insert(code);
    }
    for (const auto& z : q.rezepte) {
        // In recipe lines the code is tab field 2. Lines without it are skipped.
        std::string code = TabFeld(z, 2);
        if (!code.empty() && inTabelle(code)) rezepte.insert(code);
    }
    // Outline lines: indented by characters below "0", a code with a digit second.
    for (const auto& z : q.interview) {
        // A line is only an outline line when its first byte is below '0'; anything else, or an
        // empty line, is ignored.
        if (z.empty() || static_cast<unsigned char>(z[0]) >= '0') continue;
        size_t a = 0;
        while (a < z.size() && static_cast<unsigned char>(z[a]) < '0') ++a;
        std::string rest = z.substr(a);
        // After the indent, a second byte below ':' (a digit, for example) marks a code.
        // Single-character remainders never count.
        if (rest.size() >= 2 && static_cast<unsigned char>(rest[1]) < ':') interview.insert(rest.substr(0, CodeKapazitaet));
    }

    std::vector<std::string> marken(t.saetze.size());
    for (size_t i = 0; i < t.saetze.size(); ++i) {
        const std::string& code = t.saetze[i].code;
        std::string& m = marken[i];
        // Only a code starting with a byte up to 'Z' that the table in memory also holds gets n. A
        // code beginning with a lower-case letter never does.
        bool n = !code.empty() && static_cast<unsigned char>(code[0]) <= 'Z' && inTabelle(code);
        if (n) m += 'n';
        if (deckung.count(code)) m += 'd';
        if (rezepte.count(code)) m += 'r';
        if (interview.count(code)) m += 'i';
        // The earlier marks are matched by index, so `vorher` must follow the same row order. A
        // row that has gained n loses its m.
        if (!n && i < vorher.size() && vorher[i].find('m') != std::string::npos) m += 'm';
    }
    return marken;
}

// An empty grid gives false, so a table without rows never counts as fully imported.
bool AlleSchonInTabelle(const std::vector<std::string>& marken) {
    return !marken.empty() &&
           std::all_of(marken.begin(), marken.end(), [](const std::string& m) { return m.find('n') != std::string::npos; });
}

// Example: "dm" becomes "d", "d" becomes "dm", and "nd" stays "nd".
std::string UmschalteMarke(const std::string& zelle) {
    if (zelle.find('n') != std::string::npos) return zelle;
    std::string z = zelle;
    size_t m = z.find('m');
    if (m != std::string::npos) z.erase(m, 1);
    else z += 'm';
    return z;
}

std::string MarkiereAlle(const std::string& zelle) {
    std::string z = zelle;
    if (z.find('n') == std::string::npos) Anhaengen(z, 'm');
    return z;
}

// Lower-case bytes are shifted by 0x20, but 0xF7 has no upper-case pair and is left as it is. 0xFF
// maps to 0x9F, and the three Latin letters in 0x9A..0x9E drop by 0x10.
std::string Gross1252(std::string s) {
    for (char& c : s) {
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) b = static_cast<unsigned char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E) b = static_cast<unsigned char>(b - 0x10);  // š œ ž
        else if (b == 0xFF) b = 0x9F;                                                             // ÿ
        c = static_cast<char>(b);
    }
    return s;
}

// Both sides are upper-cased, so matching ignores case. Every name and code is upper-cased anew on
// each call.
std::vector<int> SucheInNamen(const Referenztabelle& t, const std::string& text) {
    std::vector<int> treffer;
    if (text.empty()) return treffer;
    const std::string gesucht = Gross1252(text);
    // The search box asks for a part of the code or the name.
    for (size_t i = 0; i < t.saetze.size(); ++i)
        if (Gross1252(t.saetze[i].name).find(gesucht) != std::string::npos ||
            Gross1252(t.saetze[i].code).find(gesucht) != std::string::npos)
            treffer.push_back(static_cast<int>(i) + 1);
    return treffer;
}

std::vector<std::string> Gerichtsblock(const RecipeFile& f, const std::string& code) {
    auto kopf = f.FindeRezept(code, false);
    // A code that the file has only as an ingredient line, not as a header, gives no block.
    if (!kopf || !f.IstKopf(*kopf)) return {};
    const auto& z = f.Zeilen();
    // The block runs from the header up to ZutatenEnde, exclusive; the empty line added after it
    // separates it from the next block.
    std::vector<std::string> block(z.begin() + static_cast<std::ptrdiff_t>(*kopf),
                                   z.begin() + static_cast<std::ptrdiff_t>(f.ZutatenEnde(*kopf)));
    block.emplace_back();
    return block;
}

ReferenzImport ImportiereMarkierte(const std::vector<lebensmittel_typ>& tabelle, const Referenztabelle& t,
                                   const std::vector<int>& zeilen, const std::string& dateiname,
                                   const std::vector<std::string>* rezepteBls, const RecipeFile* vorhandene) {
    ReferenzImport e;
    std::vector<lebensmittel_typ> zugang;
    std::unordered_set<std::string> neu;
    // The binary search needs `tabelle` in code order. Codes added earlier in this call also count
    // as present, so an ingredient shared by two dishes is added once.
    auto vorhanden = [&](const std::string& code) {
        auto it = std::lower_bound(tabelle.begin(), tabelle.end(), code,
                                   [](const lebensmittel_typ& l, const std::string& c) { return l.code < c; });
        return (it != tabelle.end() && it->code == code) || neu.count(code) > 0;
    };
    // Counts the copy plus every addition; once it reaches ReferenzImportGrenze, each further food
    // only raises `voll`.
    size_t anzahl = tabelle.size();
    auto fuegeEin = [&](const lebensmittel_typ& l) {
        zugang.push_back(l);
        zugang.back().name = OhneEndLeer(zugang.back().name);
        zugang.back().bild = 0;  // set from the pictures at the next start
        neu.insert(l.code);
        e.neueCodes.push_back(l.code);
        ++anzahl;
    };
    // rfind at position 0 is a prefix test on the lower-cased name, so "Gesamter_BLS.fta"
    // qualifies.
    const bool mitRezepten = rezepteBls && AsciiKlein(dateiname).rfind("gesamter_bls", 0) == 0;
    RecipeFile rezepte = mitRezepten ? RecipeFile(*rezepteBls) : RecipeFile();

    for (int r : zeilen) {
        // Rows outside 1..Anzahl are skipped without being counted in any total.
        if (r < 1 || r > t.Anzahl()) continue;
        const lebensmittel_typ& l = t.saetze[static_cast<size_t>(r - 1)];
        if (l.code.empty()) {
            ++e.ohneCode;
            continue;
        }
        if (vorhanden(l.code)) {
            ++e.schonDa;
            continue;
        }
        if (anzahl >= static_cast<size_t>(ReferenzImportGrenze)) {
            ++e.voll;
            continue;
        }
        fuegeEin(l);
        // Only marked dishes bring recipes. Ingredients added below are not followed further, so
        // their own recipes are never pulled in.
        if (!mitRezepten || (l.code[0] != 'X' && l.code[0] != 'Y')) continue;
        std::vector<std::string> block = Gerichtsblock(rezepte, l.code);
        if (block.empty()) continue;
        if (std::optional<size_t> kopf = vorhandene ? vorhandene->FindeRezept(l.code, false) : std::nullopt) {
            // Every reader takes a code's first block: a second one would never be used, and a
            // recompute of the reference recipe would undo the user's.
            e.rezeptBehalten.push_back(l.code);
            const auto& z = vorhandene->Zeilen();
            block.assign(z.begin() + static_cast<std::ptrdiff_t>(*kopf),
                         z.begin() + static_cast<std::ptrdiff_t>(vorhandene->ZutatenEnde(*kopf)));
        } else {
            // Two empty lines go before each appended block, followed by the block and its
            // trailing empty line.
            e.rezeptzeilen.insert(e.rezeptzeilen.end(), {std::string(), std::string()});
            e.rezeptzeilen.insert(e.rezeptzeilen.end(), block.begin(), block.end());
        }
        // Indices 0 and 1 are the header and the composition line. The empty line at the end of a
        // new block is skipped by the empty test.
        for (size_t i = 2; i < block.size(); ++i) {
            const std::string code = TabFeld(block[i], 2);
            if (block[i].empty() || code.empty() || vorhanden(code)) continue;
            int q = t.NF(code);
            if (q > t.Anzahl()) continue;  // the reference lacks it: the recipe keeps the line
            if (anzahl >= static_cast<size_t>(ReferenzImportGrenze)) {
                ++e.voll;
                continue;
            }
            fuegeEin(t.saetze[static_cast<size_t>(q - 1)]);
        }
    }

    // Codes in `zugang` are unique and absent from `tabelle`, so the merge has no ties. Example:
    // table "A", "C" plus additions "D", "B" gives "A", "B", "C", "D".
    std::stable_sort(zugang.begin(), zugang.end(), KleinerCode);
    e.tabelle.reserve(tabelle.size() + zugang.size());
    std::merge(tabelle.begin(), tabelle.end(), zugang.begin(), zugang.end(), std::back_inserter(e.tabelle), KleinerCode);
    return e;
}

}  // namespace kestrum
