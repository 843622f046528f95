/*
 * Turns foods into grid cell texts and grid rows back into food records, and checks and merges the
 * grid's foods before a save. EditorZelle and the heading functions fill the grid; UebernimmZeile
 * and KeineZahlSpalte read a row back through a callback that gives only the changed cells. A save
 * runs PruefeUndOrdne, then VergleicheMitVorlage against the copy taken when the window opened,
 * then FuehreZusammen onto the table as it is now. NaechsterZCode, HoechsterZCode and MerkeZCode
 * share a counter in the settings record, so that a new code can never repeat one given before.
 */
#include "fooddb/LebensmitteleditorDaten.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rezeptdatei.h"

#include <algorithm>
#include <unordered_map>

namespace kestrum {

namespace {

std::string Getrimmt(const std::string& t) { return OhneAnfLeer(OhneEndLeer(t)); }

// Fixed notation as the grid shows it, without the leading blanks.
std::string Fest(float v, int dezimalen) { return OhneAnfLeer(ZahlToStr(v, 14, dezimalen)); }

// Maps a grid column to its nutrient number, or 0 when the column holds no nutrient. Column 3
// gives nutrient 1 and column 2 gives 0, because the second name sits there.
int NaehrstoffDerSpalte(int spalte) {
    int n = spalte - 2;
    return n >= 1 && n <= MaxNaehrstoffe ? n : 0;
}

// Portion j and whether the column is its name number, for the portion columns.
bool Portionsspalte(int spalte, int& j, bool& name) {
    // Covers columns 229 to 244. Column 233 gives j = (233 - 229) / 2 + 1 = 3, and the remainder 0
    // makes it the name number of portion 3; column 234 is the weight of the same portion.
    if (spalte < SpaltePortionsname(1) || spalte > SpaltePortion(8)) return false;
    j = (spalte - SpaltePortionsname(1)) / 2 + 1;
    name = (spalte - SpaltePortionsname(1)) % 2 == 0;
    return true;
}

// A whole number (blanks around it allowed), or none.
std::optional<int> Ganzzahl(const std::string& t) {
    // The lowest int is the value that marks "no number" in StrToIntVorgabe, so text that reads as
    // exactly that value also counts as none.
    constexpr int keine = -2147483647 - 1;
    int v = StrToIntVorgabe(t, keine);
    if (v == keine) return std::nullopt;
    return v;
}

}  // namespace

std::string EditorKopf(int spalte) {
    if (spalte == SpalteCode) return "Code";
    if (spalte == SpalteName) return TextOder(37, "Food");
    if (spalte == SpalteName2) return TextOder(499, "Second name");
    // This is tested before the nutrient lookup, so energy is headed "kJ" whatever short name the
    // nutrient table gives nutrient 1.
    if (spalte == SpalteNaehrstoff(1)) return "kJ";
    if (int n = NaehrstoffDerSpalte(spalte)) return NaehrstoffTabelle[n].kurzname;
    if (spalte == SpalteZusatzmenge) return TextOder(158, "Further amount");
    if (spalte == SpalteNormalportion) return TextOder(157, "Standard portion");
    int j = 0;
    bool name = false;
    if (Portionsspalte(spalte, j, name)) return TextOder(159, "Portion") + " " + std::to_string(j);
    // Any other column, such as the ones after the portions, gets an empty heading.
    return {};
}

std::string EditorEinheit(int spalte) {
    if (spalte == SpalteNaehrstoff(1)) return {};
    if (int n = NaehrstoffDerSpalte(spalte)) return OhneEndLeer(NaehrstoffTabelle[n].einheit);
    if (spalte == SpalteZusatzmenge || spalte == SpalteNormalportion) return "g";
    int j = 0;
    bool name = false;
    if (Portionsspalte(spalte, j, name)) return name ? TextOder(145, "No.") : "g";
    return {};
}

bool EditorSpalteVerborgen(int spalte) {
    if (spalte > SpaltePortion(8)) return true;
    int n = NaehrstoffDerSpalte(spalte);
    // Nutrient 1 is never hidden, even without a short name; only nutrients from 2 up are hidden
    // when their short name is empty.
    return n >= 2 && NaehrstoffTabelle[n].kurzname.empty();
}

std::string EditorZelle(const lebensmittel_typ& l, int spalte) {
    switch (spalte) {
    case SpalteCode: return l.code;
    case SpalteName: return l.name;
    case SpalteName2: return l.name2;
    case SpalteZusatzmenge: return Fest(l.zusatzmenge, 1);
    // A negative value stands for unknown and shows as an empty cell. Portion weights and name
    // numbers below are always shown, zero included.
    case SpalteNormalportion: return l.normalportion < 0 ? std::string() : Fest(l.normalportion, 0);
    default: break;
    }
    if (int n = NaehrstoffDerSpalte(spalte)) {
        float v = l.wert[n];
        return v < 0 ? std::string() : Fest(v, NaehrstoffTabelle[n].dezimalen);
    }
    int j = 0;
    bool name = false;
    if (Portionsspalte(spalte, j, name)) return name ? std::to_string(l.portionsname[j]) : Fest(l.portion[j], 0);
    return {};
}

std::string EditorWertGenau(float wert, int dezimalen) {
    std::string s;
    // Starts at the column's own decimals (kept within 0..18) and adds one at a time until the
    // text reads back as the same float. If even 18 decimals do not, the 18-decimal text is
    // returned.
    for (int d = std::clamp(dezimalen, 0, 18); d <= 18; ++d) {
        s = Fest(wert, d);
        if (StrToZahl(s) == wert) break;
    }
    return s;
}

lebensmittel_typ UebernimmZeile(lebensmittel_typ l, const GeaenderteZelle& geaendert) {
    // Texts longer than the field are cut at its capacity, never refused.
    auto kurz = [](const std::string& t, size_t n) { return t.size() > n ? t.substr(0, n) : t; };
    if (auto t = geaendert(SpalteCode)) l.code = kurz(*t, CodeKapazitaet);
    if (auto t = geaendert(SpalteName)) l.name = kurz(*t, NameKapazitaet);
    if (auto t = geaendert(SpalteName2)) l.name2 = kurz(*t, NameKapazitaet);
    for (int n = 1; n <= MaxNaehrstoffe; ++n)
        if (auto t = geaendert(SpalteNaehrstoff(n))) {
            float v = StrToZahl(*t);
            // A value at or below -99998, which is what text that is no number reads as, is stored
            // as unknown instead of as that value.
            l.wert[n] = v > -99998 ? v : Fehlwert;
        }
    if (auto t = geaendert(SpalteZusatzmenge)) {
        float v = StrToZahl(*t);
        // A negative or unreadable further amount leaves the record's old value in place.
        if (v >= 0) l.zusatzmenge = v;
    }
    if (auto t = geaendert(SpalteNormalportion)) {
        float v = StrToZahl(*t);
        l.normalportion = v > -99998 ? v : Fehlwert;
    }
    for (int j = 1; j <= 8; ++j) {
        if (auto t = geaendert(SpaltePortionsname(j)); t && !Getrimmt(*t).empty()) {
            auto v = Ganzzahl(*t);
            // An early return keeps the portions already taken and the record's old values for
            // this and every later portion column.
            if (!v || *v < 0 || *v > 255) return l;
            l.portionsname[j] = static_cast<uint8_t>(*v);
        }
        if (auto t = geaendert(SpaltePortion(j)); t && !Getrimmt(*t).empty()) {
            auto v = Ganzzahl(*t);
            if (!v || *v < 0) return l;
            l.portion[j] = static_cast<float>(*v);
        }
    }
    return l;
}

int KeineZahlSpalte(const GeaenderteZelle& geaendert) {
    auto keineZahl = [&](int spalte) {
        const auto t = geaendert(spalte);
        if (!t) return false;
        const std::string s = Getrimmt(*t);
        // An empty cell or a lone "-" counts as a missing value and is accepted; only other text
        // that StrToZahl cannot read is refused.
        return !s.empty() && s != "-" && StrToZahl(s) == Ungueltig;
    };
    for (int n = 1; n <= MaxNaehrstoffe; ++n)
        if (keineZahl(SpalteNaehrstoff(n))) return SpalteNaehrstoff(n);
    for (int spalte : {SpalteZusatzmenge, SpalteNormalportion})
        if (keineZahl(spalte)) return spalte;
    return 0;
}

// Only codes of exactly 7 characters, "Z" followed by six digits, count. For example codes
// {"Z000041", "ZABC123"} with bisher 57 give "Z000058", because the counter is higher than any
// code in the table.
std::string NaechsterZCode(const std::vector<std::string>& codes, int bisher) {
    int hoechste = std::max(bisher, 0);
    for (const std::string& c : codes) {
        if (c.size() != 7 || c[0] != 'Z') continue;
        if (!std::all_of(c.begin() + 1, c.end(), [](char z) { return z >= '0' && z <= '9'; })) continue;
        hoechste = std::max(hoechste, std::stoi(c.substr(1)));
    }
    // Once 999999 has been given, no seventh digit is used; the empty result tells the caller that
    // no code is left.
    if (hoechste >= 999999) return {};
    const std::string s = std::to_string(hoechste + 1);
    return "Z" + std::string(6 - s.size(), '0') + s;
}

namespace {
constexpr size_t oZCodeZaehler = 0x1145;
}

int HoechsterZCode() {
    const Bytes& r = Einstellungen.roh;
    // A settings record too short to hold the counter, or one whose counter is above 999999, gives
    // 0, so numbering starts over from the codes in the table.
    if (r.size() < oZCodeZaehler + 4) return 0;
    uint32_t v = 0;
    // Builds the value from the 4 bytes, highest byte first, which reads them as little-endian.
    for (int i = 3; i >= 0; --i) v = (v << 8) | r[oZCodeZaehler + static_cast<size_t>(i)];
    return v > 999999 ? 0 : static_cast<int>(v);
}

void MerkeZCode(int nummer) {
    // The counter only ever rises, so a lower number changes nothing and nothing is saved.
    if (nummer <= HoechsterZCode()) return;
    Bytes& r = Einstellungen.roh;
    // The raw record is padded with zero bytes up to its full size, so that the offset exists
    // before it is written.
    if (r.size() < einstellung_typ::Groesse) r.resize(einstellung_typ::Groesse, 0);
    for (size_t i = 0; i < 4; ++i) r[oZCodeZaehler + i] = static_cast<unsigned char>(static_cast<uint32_t>(nummer) >> (8 * i));
    // The settings are saved at once, so the number stays used even when the editor is cancelled
    // afterwards.
    SpeichereEinstellungen();
}

std::string GrossCp1252(std::string t) {
    for (char& z : t) {
        unsigned char c = static_cast<unsigned char>(z);
        // Each lower-case letter of the code page moves to its upper-case byte: ASCII and
        // 0xE0..0xFE by 32 (0xF7 keeps its byte), three bytes in the 0x9A..0x9E range by 16, and
        // 0xFF to 0x9F. All other bytes stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<unsigned char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E) c = static_cast<unsigned char>(c - 16);
        else if (c == 0xFF) c = 0x9F;
        z = static_cast<char>(c);
    }
    return t;
}

bool NamePasst(const std::string& name, const std::string& name2, const std::string& suchtext) {
    const std::string text = GrossCp1252(name + " " + name2);
    const std::string s = GrossCp1252(suchtext);
    if (text.find(s) != std::string::npos) return true;
    size_t blank = s.find(' ');
    // Only the first blank splits the search. "milch voll" needs "MILCH" and "VOLL" anywhere in
    // the text, while "a b c" needs "A" and "B C". A text whose only blank is its last character
    // matches only as a whole.
    if (blank == std::string::npos || blank + 1 >= s.size()) return false;
    return text.find(s.substr(0, blank)) != std::string::npos && text.find(s.substr(blank + 1)) != std::string::npos;
}

EditorTabelle PruefeUndOrdne(const std::vector<std::pair<int, const lebensmittel_typ*>>& zeilen) {
    EditorTabelle e;
    // The size is checked first. fehlerZeile is then the grid row of the first food beyond the
    // limit.
    if (static_cast<int>(zeilen.size()) > MaxLebensmittel) {
        e.fehler = Ersetze(TextOder(1179, "The food table holds at most 30000 foods, the grid %1. Please delete "
                                          "foods; the food table was not saved."),
                           {std::to_string(zeilen.size())});
        e.fehlerZeile = zeilen[static_cast<size_t>(MaxLebensmittel)].first;
        return e;
    }
    for (const auto& [reihe, l] : zeilen) {
        // Blanks alone are no code and no name: the plan and the lists would show nothing.
        const bool ohneCode = Getrimmt(l->code).empty(), ohneName = Getrimmt(l->name).empty();
        if (!ohneCode && !ohneName) continue;
        // The reported number is the one the user sees, not the grid row: grid row 2 is row 1.
        const std::string zeile = std::to_string(EditorZeilennummer(reihe));
        if (ohneCode && ohneName)
            e.fehler = Ersetze(TextOder(975, "Row %1 holds values but neither a code nor a name. Give the food a code "
                                             "and a name, or empty the row; the food table was not saved."),
                               {zeile});
        else if (ohneCode)
            e.fehler = Ersetze(TextOder(1177, "The food \"%2\" in row %1 has no code. Every food needs a code; the "
                                              "food table was not saved."),
                               {zeile, l->name});
        else
            e.fehler = Ersetze(TextOder(1107, "The food %2 in row %1 has no name. Every food needs a name; the food "
                                              "table was not saved."),
                               {zeile, l->code});
        e.fehlerZeile = reihe;
        return e;
    }
    // In code order (a table that was in order stays as it is); equal codes end up side by side.
    std::vector<size_t> ord(zeilen.size());
    for (size_t i = 0; i < ord.size(); ++i) ord[i] = i;
    // Sorting indices instead of pointers lets stable_sort keep grid order among equal codes, so
    // the duplicate message names the earlier row first.
    auto vor = [&](size_t a, size_t b) { return zeilen[a].second->code < zeilen[b].second->code; };
    if (!std::is_sorted(ord.begin(), ord.end(), vor)) std::stable_sort(ord.begin(), ord.end(), vor);
    for (size_t i = 1; i < ord.size(); ++i) {
        const auto& a = zeilen[ord[i - 1]];
        const auto& b = zeilen[ord[i]];
        // After the sort, equal codes are neighbours, so comparing each pair of adjacent entries
        // finds every duplicate. Only the first one is reported, with fehlerZeile set to its later
        // row.
        if (a.second->code != b.second->code) continue;
        e.fehler = Ersetze(TextOder(1178, "The code %1 stands in row %2 (%4) and in row %3 (%5). Each food needs a "
                                          "code of its own; the food table was not saved."),
                           {b.second->code, std::to_string(EditorZeilennummer(a.first)),
                            std::to_string(EditorZeilennummer(b.first)), a.second->name, b.second->name});
        e.fehlerZeile = b.first;
        return e;
    }
    e.reihenfolge.reserve(ord.size());
    for (size_t i : ord) e.reihenfolge.push_back(zeilen[i].second);
    return e;
}

std::set<std::string> ZutatenCodes(const RecipeFile& rezepte) {
    std::set<std::string> codes;
    // Only recipe header lines carry ingredients; all other lines of the file are skipped.
    for (size_t i = 0; i < rezepte.size(); ++i)
        if (rezepte.IstKopf(i))
            for (const RezeptZutat& z : rezepte.Zutaten(i)) codes.insert(z.code);
    return codes;
}

namespace {
// Records count as equal when SchreibeLebensmittel writes the same bytes for both. Only what
// reaches the stored record counts.
bool GleicheBytes(const lebensmittel_typ& a, const lebensmittel_typ& b) {
    unsigned char x[LebensmittelGroesse], y[LebensmittelGroesse];
    SchreibeLebensmittel(a, x);
    SchreibeLebensmittel(b, y);
    return std::equal(x, x + LebensmittelGroesse, y);
}
}  // namespace

EditorAenderungen VergleicheMitVorlage(const std::vector<lebensmittel_typ>& vorlage,
                                       const std::vector<std::pair<int, const lebensmittel_typ*>>& zeilen) {
    EditorAenderungen a;
    std::vector<bool> da(vorlage.size(), false);
    for (const auto& [q, l] : zeilen) {
        // A row whose index lies outside the loaded table was added by the user.
        if (q < 0 || q >= static_cast<int>(vorlage.size())) {
            a.neu.push_back(*l);
            continue;
        }
        const lebensmittel_typ& alt = vorlage[static_cast<size_t>(q)];
        da[static_cast<size_t>(q)] = true;
        // The change is filed under the code as loaded, so a food whose code the user edited is
        // still found under its old code in the current table.
        if (!GleicheBytes(alt, *l)) a.geaendert.emplace_back(alt.code, *l);
    }
    for (size_t i = 0; i < vorlage.size(); ++i)
        if (!da[i]) a.geloescht.push_back(vorlage[i].code);
    return a;
}

Zusammenfuehrung FuehreZusammen(const std::vector<lebensmittel_typ>& jetzt, const std::vector<lebensmittel_typ>& vorlage,
                                const EditorAenderungen& aenderungen, bool eigeneBeiKonflikt) {
    Zusammenfuehrung z;
    // Optional slots let foods be removed by reset without moving the indices held in index.
    std::vector<std::optional<lebensmittel_typ>> t(jetzt.begin(), jetzt.end());
    std::unordered_map<std::string, size_t> index, geladen;
    // Walking backwards makes the first occurrence of a duplicate code the one indexed.
    for (size_t i = t.size(); i-- > 0;) index[jetzt[i].code] = i;
    for (size_t i = vorlage.size(); i-- > 0;) geladen[vorlage[i].code] = i;
    // Changed elsewhere: the table's food is no longer the one the editor was filled with.
    auto anderswo = [&](const std::string& code) {
        auto g = geladen.find(code);
        auto j = index.find(code);
        // A code that was never loaded conflicts only while some food holds it now.
        if (g == geladen.end()) return j != index.end() && t[j->second].has_value();
        // A loaded code conflicts when the food is gone now or its bytes differ from the copy
        // loaded. So deleting a food that another window already removed is also reported.
        return j == index.end() || !t[j->second] || !GleicheBytes(*t[j->second], vorlage[g->second]);
    };
    auto konflikt = [&](const std::string& name) {
        if (std::find(z.konflikte.begin(), z.konflikte.end(), name) == z.konflikte.end()) z.konflikte.push_back(name);
    };
    auto entferne = [&](const std::string& code) {
        auto j = index.find(code);
        if (j == index.end()) return;
        t[j->second].reset();
        index.erase(j);
    };
    std::vector<const lebensmittel_typ*> einfuegen;
    // Deletions run first, then changes, then insertions. A changed food is removed under its old
    // code and added again under its new record, so a renamed code moves to its new place.
    for (const std::string& code : aenderungen.geloescht) {
        if (anderswo(code)) {
            konflikt(vorlage[geladen[code]].name);
            // When the other window's version wins, the deletion is skipped and the food stays.
            if (!eigeneBeiKonflikt) continue;
        }
        entferne(code);
    }
    for (const auto& [code, l] : aenderungen.geaendert) {
        if (anderswo(code)) {
            konflikt(l.name);
            // A changed food whose conflict keeps the other window's version is neither removed
            // nor inserted again.
            if (!eigeneBeiKonflikt) continue;
        }
        entferne(code);
        einfuegen.push_back(&l);
    }
    for (const lebensmittel_typ& l : aenderungen.neu) einfuegen.push_back(&l);
    for (const lebensmittel_typ* l : einfuegen) {
        // A code the other window gave a food meanwhile (the editor's own codes are unique).
        if (auto j = index.find(l->code); j != index.end()) {
            konflikt(l->name);
            if (!eigeneBeiKonflikt) continue;
            // The editor's food wins and replaces the food that holds its code now.
            t[j->second].reset();
        }
        index[l->code] = t.size();
        t.emplace_back(*l);
    }
    for (auto& l : t)
        if (l) z.tabelle.push_back(std::move(*l));
    // The final sort places the appended foods by code. stable_sort keeps the current order among
    // equal codes.
    std::stable_sort(z.tabelle.begin(), z.tabelle.end(),
                     [](const lebensmittel_typ& a, const lebensmittel_typ& b) { return a.code < b.code; });
    return z;
}

std::vector<std::string> RezepteMitZutat(const RecipeFile& rezepte, const std::string& code) {
    std::vector<std::string> namen;
    for (size_t i = 0; i < rezepte.size(); ++i) {
        if (!rezepte.IstKopf(i)) continue;
        for (const RezeptZutat& z : rezepte.Zutaten(i))
            if (z.code == code) {
                namen.push_back(TabFeld(rezepte.Zeilen()[i], 3));
                // A recipe that lists the code more than once is named only once; field 3 of its
                // header line is its name.
                break;
            }
    }
    return namen;
}

bool LoeschenVerboten(const std::string& code, const std::set<std::string>& zutaten) {
    // An empty code is not exempt and falls through to the lookup in the set.
    if (!code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y')) return false;
    return zutaten.count(code) > 0;
}

}  // namespace kestrum
