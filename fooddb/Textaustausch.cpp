#include "fooddb/Textaustausch.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace kestrum {

namespace {

bool GleichesBitmuster(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return x == y;
}

// The fields of a line; a line ended by TAB has no empty field after it.
void TeileFelder(std::string_view zeile, std::vector<std::string_view>& felder) {
    felder.clear();
    size_t start = 0;
    while (start < zeile.size()) {
        size_t tab = zeile.find('\t', start);
        if (tab == std::string_view::npos) tab = zeile.size();
        felder.push_back(zeile.substr(start, tab - start));
        start = tab + 1;
    }
}

// A field a spreadsheet put in double quotes ("a ""b""" for a "b").
std::string OhneAnfuehrung(std::string_view f) {
    if (f.size() < 2 || f.front() != '"' || f.back() != '"') return std::string(f);
    std::string s;
    f = f.substr(1, f.size() - 2);
    for (size_t i = 0; i < f.size(); ++i) {
        s += f[i];
        if (f[i] == '"' && i + 1 < f.size() && f[i + 1] == '"') ++i;
    }
    return s;
}

std::string Kurz(std::string s, size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

[[noreturn]] void Fehlerhaft(int text, const char* vorgabe, int zeile, int spalte, const std::string& inhalt) {
    throw TextImportFehler(Ersetze(TextOder(text, vorgabe), {std::to_string(zeile), std::to_string(spalte),
                                                            TextSpaltenname(spalte), inhalt}),
                           zeile, spalte);
}

const char* const KeineZahl =
    "Line %1, column %2 (%3) holds \"%4\", which is not a number. Nothing was imported; please correct the file "
    "and import it again.";

// The Unicode characters of Windows-1252 and their bytes.
const std::unordered_map<uint32_t, unsigned char>& Cp1252Bytes() {
    static const auto tabelle = [] {
        std::unordered_map<uint32_t, unsigned char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            QString q = VonCp1252(std::string(1, static_cast<char>(b)));
            t[q.at(0).unicode()] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return tabelle;
}

// Length of the valid UTF-8 sequence at p (0 when it is none) and its code point.
size_t Utf8Folge(const unsigned char* p, size_t rest, uint32_t& cp) {
    unsigned char c = p[0];
    size_t n;
    uint32_t min;
    if (c < 0x80) { cp = c; return 1; }
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (rest < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// A number as StrToZahl reads it ("," or "."); false for a text that is none.
bool Zahl(const std::string& t, float& wert) {
    wert = StrToZahl(t);
    if (wert != Ungueltig) return true;
    // StrToZahl's mark for "no number" is itself a number that may be written out.
    std::string u = t;
    std::replace(u.begin(), u.end(), ',', '.');
    double d = 0;
    auto [p, ec] = std::from_chars(u.data(), u.data() + u.size(), d);
    return ec == std::errc() && p == u.data() + u.size() && d == Ungueltig;
}

}  // namespace

namespace {

// ZahlToStr(wert, 12, 3) for 0 <= wert < 1e8 (half away from zero on the exact value), when those
// three decimals give the same Single back; false for any other value. The export writes
// hundreds of thousands of numbers, most of them given to three decimals or fewer.
bool DreiDezimalen(float wert, std::string& aus) {
    if (!(wert >= 0.0f) || wert >= 1e8f || std::signbit(wert)) return false;
    const double x = static_cast<double>(wert) * 1000.0;  // exact: 24 + 10 bits
    double ganz = std::floor(x);
    if (x - ganz >= 0.5) ganz += 1;
    const auto r = static_cast<uint64_t>(ganz);
    char buf[24];
    auto e = std::to_chars(buf, buf + sizeof buf, r / 1000);
    char* p = e.ptr;
    *p++ = '.';
    const auto bruch = static_cast<unsigned>(r % 1000);
    *p++ = static_cast<char>('0' + bruch / 100);
    *p++ = static_cast<char>('0' + bruch / 10 % 10);
    *p++ = static_cast<char>('0' + bruch % 10);
    float zurueck = 0;
    auto [q, ec] = std::from_chars(buf, p, zurueck);
    if (ec != std::errc() || q != p || !GleichesBitmuster(zurueck, wert)) return false;
    const size_t laenge = static_cast<size_t>(p - buf);
    aus.assign(laenge < 13 ? 13 - laenge : 0, ' ');
    p[-4] = Dezimalzeichen;
    aus.append(buf, laenge);
    return true;
}

// The common field of a nutrient value: blanks, then digits with one decimal mark ("," or "."),
// read as StrToZahl reads it; an empty field is missing. False for anything else, which then
// goes the long way.
bool SchnelleZahl(std::string_view f, float& wert) {
    size_t a = 0, e = f.size();
    while (a < e && f[a] == ' ') ++a;
    while (e > a && f[e - 1] == ' ') --e;
    if (a == e) {
        wert = Fehlwert;
        return true;
    }
    char buf[40];
    if (e - a >= sizeof buf) return false;
    bool marke = false;
    size_t n = 0;
    for (size_t i = a; i < e; ++i) {
        char c = f[i];
        if (c == ',' || c == '.') {
            if (marke) return false;
            marke = true;
            c = '.';
        } else if (c < '0' || c > '9') {
            return false;
        }
        buf[n++] = c;
    }
    auto [p, ec] = std::from_chars(buf, buf + n, wert);
    if (ec != std::errc() || p != buf + n || buf[0] == '.' || buf[n - 1] == '.') return false;
    return true;
}

}  // namespace

std::string ExportZahl(float wert) {
    if (!std::isfinite(wert)) wert = 0;
    std::string s;
    if (DreiDezimalen(wert, s)) return s;
    for (int dez = 3; dez <= 18; ++dez) {
        s = ZahlToStr(wert, 12, dez);
        if (GleichesBitmuster(StrToZahl(s), wert) || (wert == 0 && StrToZahl(s) == 0)) return s;
    }
    // Far below a millionth: the shortest exponent form that reads back.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, wert);
    s.assign(buf, r.ptr);
    std::replace(s.begin(), s.end(), '.', Dezimalzeichen);
    return FuelleLinks(s, 12);
}

std::string ExportWert(float wert) {
    if (!(wert >= 0) || !std::isfinite(wert)) return {};
    return ExportZahl(wert);
}

std::string ExportKopfzeile() {
    std::string z = "Code\t" + Text(106) + "\t" + Text(499) + "\t";
    for (int k = 1; k <= MaxNaehrstoffe; ++k) z += NaehrstoffTabelle[k].kurzname + "\t";
    z += Text(158) + "\t" + Text(157);
    return z;
}

namespace {

// A text field as a spreadsheet quotes it where the import would otherwise take a pair of
// quotes off it: one that begins with a quote is wrapped in quotes, its own quotes doubled.
void TextFeld(std::string& z, const std::string& feld) {
    if (feld.empty() || feld.front() != '"') {
        z += feld;
        return;
    }
    z += '"';
    for (char c : feld) {
        z += c;
        if (c == '"') z += '"';
    }
    z += '"';
}

}  // namespace

std::string ExportZeile(const lebensmittel_typ& l) {
    std::string z;
    z.reserve(3000);
    TextFeld(z, l.code);
    z += '\t';
    TextFeld(z, l.name);
    z += '\t';
    TextFeld(z, l.name2);
    z += '\t';
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        z += ExportWert(l.wert[k]);
        z += '\t';
    }
    z += ExportZahl(l.zusatzmenge);
    z += '\t';
    z += ExportZahl(l.normalportion);
    z += '\t';
    for (int j = 1; j <= 8; ++j) {
        z += ExportZahl(l.portion[j]);
        z += '\t';
        z += std::to_string(l.portionsname[j]);
        z += '\t';
    }
    return z;
}

std::string ExportText(const lebensmittel_typ* erste, size_t anzahl) {
    std::string t;
    t.reserve(anzahl * 1500 + 8000);
    t += Text(105) + "\r\n";
    t += ExportKopfzeile() + "\r\n";
    t += "\t\t\tkJ\t";
    for (int k = 2; k <= MaxNaehrstoffe; ++k) t += NaehrstoffTabelle[k].einheit + "\t";
    t += "\r\n";
    for (size_t i = 0; i < anzahl; ++i) {
        t += ExportZeile(erste[i]);
        t += "\r\n";
    }
    // Names whose bytes would read as UTF-8 text: the title, which the import skips, gets a
    // character that no UTF-8 text holds as it stands (a spreadsheet that saves the file as
    // UTF-8 converts it with the names).
    if (ErkenneKodierung(t) != Kodierung::Cp1252) t.insert(t.find("\r\n"), ExportKennung);
    return t;
}

std::string LiesGanzeDatei(const std::string& pfad) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) throw EinAusgabeFehler("Cannot open file \"" + pfad + "\".");
    std::string s;
    char puffer[1 << 16];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) s.append(puffer, n);
    const bool fehler = std::ferror(f) != 0;
    std::fclose(f);
    if (fehler) throw EinAusgabeFehler("Cannot read file \"" + pfad + "\".");
    return s;
}

std::string NormierterKopf(const std::string& zeile) {
    std::string s;
    s.reserve(zeile.size() + 1);
    for (char c : zeile)
        if (c != '"') s += c;
    while (!s.empty() && (s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s + "\t";
}

std::string TextSpaltenname(int spalte) {
    if (spalte == 1) return "Code";
    if (spalte == 2) return Text(106);
    if (spalte == 3) return Text(499);
    if (spalte >= 4 && spalte <= 3 + MaxNaehrstoffe) return NaehrstoffTabelle[spalte - 3].kurzname;
    if (spalte == 228) return Text(158);
    if (spalte == 229) return Text(157);
    if (spalte >= 230 && spalte <= TextFelder) {
        int j = (spalte - 230) / 2 + 1;
        bool name = (spalte - 230) % 2 == 1;
        return Ersetze(name ? TextOder(1157, "portion name number %1") : TextOder(1156, "portion %1"),
                       {std::to_string(j)});
    }
    return {};
}

namespace {

// A character of Windows-1252 other than a C1 control (the five undefined bytes read as those).
bool Cp1252Zeichen(uint32_t cp) {
    if (cp >= 0xA0 && cp <= 0xFF) return true;
    return cp > 0xFF && Cp1252Bytes().count(cp) > 0;
}

bool Cp1252Undefiniert(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

}  // namespace

Kodierung ErkenneKodierung(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return Kodierung::Utf8MitBom;
    size_t echt = 0, fremd = 0;
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        uint32_t cp;
        size_t l = Utf8Folge(p + i, n - i, cp);
        if (l == 0) return Kodierung::Cp1252;
        ++(Cp1252Zeichen(cp) ? echt : fremd);
        i += l;
    }
    if (echt + fremd == 0) return Kodierung::Cp1252;  // plain ASCII reads the same either way
    if (fremd == 0 || echt > 0) return Kodierung::Utf8;
    // Valid UTF-8 that gives nothing but characters the food table cannot hold: Windows-1252
    // text whose accented capitals happen to stand before symbols ("JOS\xC9\x92S" is "ɒ" in
    // UTF-8), unless some byte is none of its characters.
    for (size_t i = 0; i < n; ++i)
        if (Cp1252Undefiniert(p[i])) return Kodierung::Utf8;
    return Kodierung::Cp1252;
}

std::string AlsCp1252(const std::string& bytes, bool& warUtf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    const Kodierung k = ErkenneKodierung(bytes);
    warUtf8 = k != Kodierung::Cp1252;
    if (!warUtf8) return bytes;
    const size_t anfang = k == Kodierung::Utf8MitBom ? 3 : 0;
    std::string aus;
    aus.reserve(n - anfang);
    int zeile = 1, feld = 1;
    for (size_t i = anfang; i < n;) {
        uint32_t cp;
        size_t l = Utf8Folge(p + i, n - i, cp);
        if (l == 0) {
            // A byte order mark before text that is not UTF-8 after all.
            throw TextImportFehler(Ersetze(TextOder(1158, "Line %1 of the file is not valid UTF-8 text, although the "
                                                          "file begins as UTF-8. Nothing was imported."),
                                           {std::to_string(zeile)}),
                                   zeile, 0);
        }
        if (cp < 0x80) {
            aus += static_cast<char>(cp);
            if (cp == '\n') {
                ++zeile;
                feld = 1;
            } else if (cp == '\t') {
                ++feld;
            }
        } else if (cp >= 0xA0 && cp <= 0xFF) {
            aus += static_cast<char>(cp);
        } else {
            auto it = Cp1252Bytes().find(cp);
            if (it == Cp1252Bytes().end() || cp > 0xFFFF) {
                std::string zeichen = bytes.substr(i, l);
                throw TextImportFehler(
                    Ersetze(TextOder(1151, "Line %1, column %2 (%3) holds the character \"%4\", which the food table "
                                           "cannot store. Nothing was imported; please replace it and import again."),
                            {std::to_string(zeile), std::to_string(feld), TextSpaltenname(feld), zeichen}),
                    zeile, feld);
            }
            aus += static_cast<char>(it->second);
        }
        i += l;
    }
    return aus;
}

TextImport LiesLebensmittelText(const std::string& bytes, const std::string& erwarteterKopf) {
    TextImport e;
    std::string text = AlsCp1252(bytes, e.utf8);
    // A spreadsheet of the Macintosh ends its lines with CR alone.
    if (text.find('\n') == std::string::npos) std::replace(text.begin(), text.end(), '\r', '\n');
    const std::vector<std::string> zeilen = TeileZeilen(text);
    const size_t letzteZeichen = text.find_last_not_of("\t \"");
    e.ohneZeilenende = letzteZeichen != std::string::npos && text[letzteZeichen] != '\n' && text[letzteZeichen] != '\r';
    if (zeilen.size() < 2 || NormierterKopf(zeilen[1]) != NormierterKopf(erwarteterKopf)) {
        e.fremderKopf = true;
        return e;
    }

    std::vector<std::string_view> felder;
    felder.reserve(TextFelder + 8);
    std::vector<int> herkunft;  // file line of each food
    // Portion fields: "," read as ".", an empty field 0.
    auto zahl = [&](int zeile, size_t f, float& wert) {
        std::string s = f < felder.size() ? OhneAnfuehrung(felder[f]) : std::string();
        std::replace(s.begin(), s.end(), ',', '.');
        std::string t = Getrimmt(s);
        wert = 0;
        if (!t.empty() && !Zahl(t, wert)) Fehlerhaft(1146, KeineZahl, zeile, static_cast<int>(f) + 1, s);
    };
    for (size_t i = 2; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        const int zeile = static_cast<int>(i) + 1;
        // The unit line has no code; a file whose unit line was deleted begins with a food here.
        if (i == 2 && Getrimmt(OhneAnfuehrung(std::string_view(z).substr(0, z.find('\t')))).empty()) continue;
        // A row a spreadsheet cleared is saved as its TABs alone: an empty line too.
        if (z.find_first_not_of("\t \"") == std::string::npos) continue;
        if (e.tabelle.size() >= static_cast<size_t>(MaxLebensmittel))
            throw TextImportFehler(TextOder(1149, "The file holds more than 30000 foods, more than the food table can "
                                                  "hold. Nothing was imported."),
                                   zeile, 0);
        TeileFelder(z, felder);
        // Every line the export writes has all its fields (the last, a portion name number, is
        // never empty): fewer is a line cut short.
        if (e.kurzeZeile == 0 && felder.size() < static_cast<size_t>(TextFelder)) {
            e.kurzeZeile = zeile;
            e.kurzeFelder = static_cast<int>(felder.size());
        }
        lebensmittel_typ l;
        l.code = Kurz(felder.empty() ? std::string() : OhneAnfuehrung(felder[0]), CodeKapazitaet);
        // Blanks alone are no code and no name, as in the food table editor.
        if (Getrimmt(l.code).empty())
            Fehlerhaft(1147, "Line %1 holds a food without a code. Every food needs a code; nothing was imported.",
                       zeile, 1, "");
        l.name = Kurz(felder.size() > 1 ? OhneAnfuehrung(felder[1]) : std::string(), NameKapazitaet);
        if (Getrimmt(l.name).empty())
            Fehlerhaft(969, "Line %1 holds the food %4 without a name. Every food needs a name; nothing was imported.",
                       zeile, 2, l.code);
        l.name2 = Kurz(felder.size() > 2 ? OhneAnfuehrung(felder[2]) : std::string(), NameKapazitaet);
        for (int k = 1; k <= MaxNaehrstoffe; ++k) {
            const size_t f = static_cast<size_t>(k) + 2;
            float v = Fehlwert;
            if (f < felder.size() && !SchnelleZahl(felder[f], v)) {
                std::string s = Getrimmt(OhneAnfuehrung(felder[f]));
                // "-" is how the program's own tables show a missing value.
                if (!s.empty() && s != "-") {
                    if (!Zahl(s, v)) Fehlerhaft(1146, KeineZahl, zeile, static_cast<int>(f) + 1, s);
                    if (v < 0) v = Fehlwert;
                } else {
                    v = Fehlwert;
                }
            }
            l.wert[k] = v;
        }
        size_t f = 3 + MaxNaehrstoffe;
        zahl(zeile, f++, l.zusatzmenge);
        zahl(zeile, f++, l.normalportion);
        for (int j = 1; j <= 8; ++j) {
            zahl(zeile, f++, l.portion[j]);
            std::string s = f < felder.size() ? Getrimmt(OhneAnfuehrung(felder[f])) : std::string();
            if (!s.empty()) {
                int nr = -1;
                auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), nr);
                if (ec != std::errc() || p != s.data() + s.size() || nr < 0 || nr > 255)
                    Fehlerhaft(1152, "Line %1, column %2 (%3) holds \"%4\", which is no portion name number from 0 to "
                                     "255. Nothing was imported; please correct the file and import it again.",
                               zeile, static_cast<int>(f) + 1, s);
                l.portionsname[j] = static_cast<uint8_t>(nr);
            }
            ++f;
        }
        e.tabelle.push_back(std::move(l));
        herkunft.push_back(zeile);
    }
    if (e.tabelle.empty())
        throw TextImportFehler(TextOder(1150, "The file holds no food line, so the food table was not replaced."), 0, 0);

    // In code order, as the lookup needs it; a code given twice would leave one food unreachable.
    std::vector<size_t> ordnung(e.tabelle.size());
    for (size_t i = 0; i < ordnung.size(); ++i) ordnung[i] = i;
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](size_t a, size_t b) { return e.tabelle[a].code < e.tabelle[b].code; });
    for (size_t i = 1; i < ordnung.size(); ++i) {
        const auto& a = e.tabelle[ordnung[i - 1]];
        const auto& b = e.tabelle[ordnung[i]];
        if (a.code == b.code)
            throw TextImportFehler(Ersetze(TextOder(1148, "The code %1 stands in line %2 and in line %3. Each food needs "
                                                          "a code of its own; nothing was imported."),
                                           {a.code, std::to_string(herkunft[ordnung[i - 1]]),
                                            std::to_string(herkunft[ordnung[i]])}),
                                   herkunft[ordnung[i]], 1);
    }
    bool geordnet = true;
    for (size_t i = 0; i < ordnung.size() && geordnet; ++i) geordnet = ordnung[i] == i;
    if (!geordnet) {
        std::vector<lebensmittel_typ> sortiert;
        sortiert.reserve(ordnung.size());
        for (size_t i : ordnung) sortiert.push_back(std::move(e.tabelle[i]));
        e.tabelle.swap(sortiert);
    }
    return e;
}

}  // namespace kestrum
