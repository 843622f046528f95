/*
 * Takes the data of an earlier installation from a source folder into the program folder: the food
 * table bls.dat, client files, diets, comment and coverage files, recommendation files and the
 * food-frequency file. Uebernimm runs each chosen step, and each source file, inside
 * Lauf::Schritt, so a Fehler becomes one report message and the next step still runs; results are
 * written with SchreibeDateiSicher and named in the report. Each text format has an IstAktuelle
 * test, and a file that passes is copied unchanged, so a second take-over does not convert again.
 * The food table is recognised by record size and code bytes (ErkenneBlsLayout) before
 * LiesAlteLebensmittel reads it. ZuErsetzendeDateien lists beforehand which program-folder files
 * the same steps would overwrite.
 */
#include "fooddb/Uebernahme.h"

#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rezeptdatei.h"
#include "core/Sprachdatei.h"
#include "fooddb/ReferenzWechsel.h"
#include "fooddb/Textaustausch.h"
#include "platform/BinIO.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"
#include "platform/Locale.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace kestrum {

namespace {

namespace fs = std::filesystem;

// Marker bytes at the start of a line: KopfZeichen begins the header lines of a client file,
// SchluesselZeichen a client's key line, DeckungsZeichen a nutrient heading in deckung.dat.
constexpr char KopfZeichen = '\xA7';
constexpr char SchluesselZeichen = '\xA5';
constexpr char DeckungsZeichen = '\xFE';

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// Columns a..b (1-based, inclusive) of a fixed-column line; b = 0 for the rest of the line.
std::string Spalten(const std::string& z, size_t a, size_t b = 0) {
    // A line shorter than a gives an empty string; substr clips b past the end, so
    // "12345abcdefg-xyz" gives "abcdefg" for 6..12 and "xyz" for 14..0.
    if (z.size() < a) return {};
    return b == 0 ? z.substr(a - 1) : z.substr(a - 1, b - a + 1);
}

// The old diet and food-frequency files use fixed columns, so a single TAB anywhere is taken as
// the sign of the current layout.
bool HatTab(const std::vector<std::string>& zeilen) {
    for (const auto& z : zeilen)
        if (z.find('\t') != std::string::npos) return true;
    return false;
}

// Reads four bytes as a little-endian 32-bit float whatever the host's byte order; memcpy moves
// the bits without aliasing the integer as a float.
float F32(const unsigned char* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// A length-prefixed string: byte 0 holds the length, capped at kapazitaet so a larger length byte
// reads no more than kapazitaet characters.
std::string Kurz(const unsigned char* p, size_t kapazitaet) {
    size_t len = std::min<size_t>(p[0], kapazitaet);
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}

// The portions of a 708-byte record into l.
void Portionen708(const unsigned char* p, lebensmittel_typ& l) {
    // Offsets within the 708-byte record: normal portion, eight portion sizes, eight portion name
    // bytes, then the extra amount; only entries 1..8 of portion and portionsname are set.
    l.normalportion = F32(p + 660);
    for (int j = 1; j <= 8; ++j) {
        l.portion[j] = F32(p + 664 + 4 * (j - 1));
        l.portionsname[j] = p[696 + j - 1];
    }
    l.zusatzmenge = F32(p + 704);
}

// A layout fits when n is a non-zero whole number of records and every record starts with a code
// length of 1..CodeKapazitaet whose bytes are all printable (no control byte, no 0x7F).
bool CodesPlausibel(const unsigned char* d, size_t n, size_t satz) {
    if (n == 0 || n % satz != 0) return false;
    for (size_t off = 0; off < n; off += satz) {
        size_t len = d[off];
        if (len < 1 || len > CodeKapazitaet) return false;
        for (size_t i = 1; i <= len; ++i)
            if (d[off + i] < 0x20 || d[off + i] == 0x7F) return false;
    }
    return true;
}

// Joins with ", "; an empty list gives an empty string.
std::string Liste(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (s.empty() ? "" : ", ") + e;
    return s;
}

// The first codes of a long list and how many more: the report is one message box, which must
// stay smaller than the screen to be closed.
std::string KurzeListe(const std::vector<std::string>& v) {
    constexpr size_t Hoechstens = 30;
    if (v.size() <= Hoechstens) return Liste(v);
    // With 45 codes: the first 30, then " and 15 more".
    return Liste(std::vector<std::string>(v.begin(), v.begin() + Hoechstens)) + " and " +
           std::to_string(v.size() - Hoechstens) + " more";
}

std::string NameOhneOrdner(const std::string& pfad) { return fs::path(pfad).filename().string(); }

// The file name the program folder gets for a source file: the name as it is, its extension in
// lower case ("DIAET.DIE" -> "DIAET.die"), so the program's own lists find it.
std::string ZielName(const std::string& pfad, const std::string& endung) {
    // The name must end in as many characters as endung has; DateienMitEndung returns only such
    // names, compared without case.
    std::string n = NameOhneOrdner(pfad);
    return n.substr(0, n.size() - endung.size()) + endung;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

BlsLayout ErkenneBlsLayout(const unsigned char* d, size_t n) {
    // The sizes are tried from current to oldest and the first that fits wins, so a file whose
    // size and codes fit several layouts counts as the current one.
    if (CodesPlausibel(d, n, LebensmittelGroesse)) return BlsLayout::Aktuell;
    if (CodesPlausibel(d, n, Lebensmittel708Groesse)) return BlsLayout::Alt708;
    if (CodesPlausibel(d, n, LebensmittelAltGroesse)) return BlsLayout::Alt673;
    return BlsLayout::Unbekannt;
}

// Maps a current nutrient number to its slot in the 708-byte record: 45 reads old 46, 49 old 51,
// 58 old 61, 86 old 91, 134 old 140, so old slots 45, 50, 60, 89, 90 and 139 are read by no
// number. 0 means no old slot.
int AlterNaehrstoff(int nr) {
    if (nr >= 1 && nr <= 44) return nr;
    if (nr >= 45 && nr <= 48) return nr + 1;
    if (nr >= 49 && nr <= 57) return nr + 2;
    if (nr >= 58 && nr <= 85) return nr + 3;
    if (nr >= 86 && nr <= 133) return nr + 5;
    if (nr == 134) return 140;
    return 0;
}

lebensmittel_typ LiesLebensmittel708(const unsigned char* p) {
    lebensmittel_typ l;
    l.code = Kurz(p, CodeKapazitaet);
    l.name = Kurz(p + 8, 60);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        int alt = AlterNaehrstoff(k);
        // Old slot alt sits at byte 69 + 4·(alt−1): nutrient 45 reads slot 46 at byte 249; a
        // number without an old slot gets Fehlwert and counts as missing.
        l.wert[k] = alt > 0 ? F32(p + 69 + 4 * static_cast<size_t>(alt - 1)) : Fehlwert;
    }
    Portionen708(p, l);
    return l;
}

AlteLebensmittel LiesAlteLebensmittel(const unsigned char* d, size_t n, const std::string& name,
                                      const std::vector<lebensmittel_typ>* referenz) {
    AlteLebensmittel a;
    a.layout = ErkenneBlsLayout(d, n);
    // An unknown layout throws before anything is read, naming the file and its size.
    if (a.layout == BlsLayout::Unbekannt)
        throw EinAusgabeFehler(Ersetze(TextOder(1119, "The food table \"%1\" (%2 bytes) is in no layout Kestrum knows, "
                                                      "or it is cut short. It was not taken over."),
                                       {name, std::to_string(n)}));
    if (a.layout != BlsLayout::Alt708) {
        // The current and 673-byte layouts go through the regular table reader, which supplies its
        // own warning.
        LebensmittelLadeInfo info = LiesLebensmittelBytes(d, n, name, a.tabelle);
        a.warnung = info.warnung;
    } else {
        // Records beyond MaxLebensmittel are dropped and the warning says so.
        const size_t anzahl = std::min<size_t>(n / Lebensmittel708Groesse, MaxLebensmittel);
        if (n / Lebensmittel708Groesse > anzahl)
            a.warnung = "The food table \"" + name + "\" holds more than 30000 foods; only the first 30000 were taken over.";
        for (size_t i = 0; i < anzahl; ++i) {
            const unsigned char* p = d + i * Lebensmittel708Groesse;
            const std::string code = Kurz(p, CodeKapazitaet);
            // Codes holding '_' or 'Z' are taken wholly from the record, nutrients mapped by
            // AlterNaehrstoff; every other code is looked up in the reference table.
            if (code.find_first_of("_Z") != std::string::npos) {
                a.tabelle.push_back(LiesLebensmittel708(p));
                continue;
            }
            const lebensmittel_typ* ref = nullptr;
            if (referenz) {
                // The binary search needs referenz sorted by code ascending; only an exact code
                // match counts.
                auto it = std::lower_bound(referenz->begin(), referenz->end(), code,
                                           [](const lebensmittel_typ& l, const std::string& c) { return l.code < c; });
                if (it != referenz->end() && it->code == code) ref = &*it;
            }
            // A code missing from the reference, or any code when no reference is given, is listed
            // in ausgelassen and not taken.
            if (!ref) {
                a.ausgelassen.push_back(code);
                continue;
            }
            // Nutrient values come from the reference food; only the name and the portions come
            // from the old record, and bild is reset to 0.
            lebensmittel_typ l = *ref;
            l.name = Kurz(p + 8, 60);
            Portionen708(p, l);
            l.bild = 0;
            a.tabelle.push_back(std::move(l));
        }
        // stable_sort keeps file order among equal codes, so the unique below keeps the one that
        // came first in the file.
        std::stable_sort(a.tabelle.begin(), a.tabelle.end(),
                         [](const lebensmittel_typ& x, const lebensmittel_typ& y) { return x.code < y.code; });
    }
    // The lookup needs each code once: the first one stays.
    auto ende = std::unique(a.tabelle.begin(), a.tabelle.end(),
                            [](const lebensmittel_typ& x, const lebensmittel_typ& y) { return x.code == y.code; });
    // The number removed is the distance from ende to the end; the note is appended to any earlier
    // warning with a blank between.
    if (ende != a.tabelle.end()) {
        a.warnung += (a.warnung.empty() ? "" : " ") + std::to_string(a.tabelle.end() - ende) +
                     " foods whose code stood twice were left out.";
        a.tabelle.erase(ende, a.tabelle.end());
    }
    return a;
}

// ---------------------------------------------------------------------------------------------

bool IstAktuelleKlientendatei(const std::vector<std::string>& zeilen) {
    // KonvertiereKlienten writes exactly this first line, so a converted file passes here and is
    // copied as it stands.
    return !zeilen.empty() && zeilen[0].rfind(std::string(1, KopfZeichen) + "Stammdaten:", 0) == 0;
}

// One list of accepted captions per general field 1..19: the German name where there is one, an
// ASCII spelling for fields 5 and 13, and for 1..15 the language text 337+k when it is not empty;
// fields 16..19 get empty lists and match no column.
std::array<std::vector<std::string>, 19> AlteFeldnamen() {
    // The earlier version named its fields in German; this edition's captions count as well.
    static const char* const alt[19] = {"Name",    "Vorname",      "Titel",       "Geschlecht", "Stra\xDF" "e",
                                        "Land",    "PLZ",          "Ort",         "Telefon",    "Fax",
                                        "E-Mail",  "Geburtsdatum", "Gr\xF6\xDF" "e", "Beruf", "Vergleichsgruppe",
                                        "",        "",             "",            ""};
    std::array<std::vector<std::string>, 19> n;
    for (int k = 1; k <= 19; ++k) {
        auto& v = n[static_cast<size_t>(k - 1)];
        if (*alt[k - 1]) v.push_back(alt[k - 1]);
        if (k == 5) v.push_back("Strasse");
        if (k == 13) v.push_back("Groesse");
        // 338..352 are the general field captions; the texts after them say other things.
        if (k <= 15 && !Text(337 + k).empty()) v.push_back(Text(337 + k));
    }
    return n;
}

std::vector<std::string> KonvertiereKlienten(const std::vector<std::string>& roh,
                                             const std::array<std::vector<std::string>, 19>& feldnamen,
                                             std::string& warnung) {
    // The old layout separates nothing by TAB, so a TAB is part of a name or value; in the new
    // one it would split the field, and the database writer turns it into a blank too.
    std::vector<std::string> alt = roh;
    for (std::string& z : alt) std::replace(z.begin(), z.end(), '\t', ' ');
    constexpr int Spaltenzahl = 39;  // columns 1..19 as read, 20..38 the general places
    using Zeile = std::array<std::string, Spaltenzahl>;
    // Reading past the end gives an empty string, so a file cut short yields empty fields rather
    // than an error.
    auto zeile = [&](size_t i) { return i < alt.size() ? alt[i] : std::string(); };

    Zeile namen{};
    for (int c = 1; c <= 19; ++c) namen[static_cast<size_t>(c)] = zeile(static_cast<size_t>(c - 1));
    std::vector<std::string> verlauf;
    // Empty history names are dropped, not kept as empty places.
    for (size_t i = 19; i < 39; ++i)
        if (!zeile(i).empty()) verlauf.push_back(zeile(i));

    struct Satz {
        Zeile werte{};
        std::string notizen, plaene;
        std::vector<std::string> verlauf;
    };
    std::vector<Satz> saetze;
    for (size_t i = 39; i < alt.size(); ++i) {
        // Lines that do not start with the key marker are skipped until a key line is found.
        if (alt[i].empty() || alt[i][0] != SchluesselZeichen) continue;
        Satz s;
        const std::string schluessel = alt[i].substr(1);
        // "Meier;Anna;Dr" gives werte 1..3 "Meier", "Anna", "Dr"; without a second ';' the third
        // is empty, without any ';' the whole key is the first.
        size_t a = schluessel.find(';');
        size_t b = a == std::string::npos ? std::string::npos : schluessel.find(';', a + 1);
        s.werte[1] = schluessel.substr(0, a);
        s.werte[2] = a == std::string::npos ? std::string() : schluessel.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
        s.werte[3] = b == std::string::npos ? std::string() : schluessel.substr(b + 1);
        // Columns 4..19 are the 16 lines after the key line; notes follow at i+17 and plans at
        // i+18.
        for (int c = 4; c <= 19; ++c) s.werte[static_cast<size_t>(c)] = zeile(i + static_cast<size_t>(c - 3));
        s.notizen = zeile(i + 17);
        s.plaene = zeile(i + 18);
        size_t j = i + 19;
        // Empty lines inside the history are skipped.
        for (; j < alt.size() && (alt[j].empty() || alt[j][0] != SchluesselZeichen); ++j)
            if (!alt[j].empty()) s.verlauf.push_back(alt[j]);
        saetze.push_back(std::move(s));
        // One back, so the loop's ++i lands on the next key line.
        i = j - 1;
    }

    // The general fields to their places, by name.
    for (int c = 1; c <= 19; ++c)
        if (namen[static_cast<size_t>(c)] == "G") namen[static_cast<size_t>(c)] = "Geschlecht";
    // The first general field whose list holds the column's name wins: the values move to place
    // 19+k and the column's name is cleared, so it no longer counts as specific. "Name" matches
    // field 1 and moves to 20, which the key line writes first.
    for (int c = 1; c <= 19; ++c) {
        const std::string n = namen[static_cast<size_t>(c)];
        if (n.empty()) continue;
        for (int k = 1; k <= 19; ++k) {
            const auto& v = feldnamen[static_cast<size_t>(k - 1)];
            if (std::find(v.begin(), v.end(), n) == v.end()) continue;
            const size_t ziel = static_cast<size_t>(19 + k);
            namen[ziel] = n;
            namen[static_cast<size_t>(c)].clear();
            for (auto& s : saetze) s.werte[ziel] = std::move(s.werte[static_cast<size_t>(c)]), s.werte[static_cast<size_t>(c)].clear();
            break;
        }
    }
    // In every column named "Geschlecht", "m" becomes "0" and "w" becomes "1"; other values stay.
    for (size_t c = 1; c < Spaltenzahl; ++c) {
        if (namen[c] != "Geschlecht") continue;
        for (auto& s : saetze) {
            if (s.werte[c] == "m") s.werte[c] = "0";
            else if (s.werte[c] == "w") s.werte[c] = "1";
        }
    }
    // The specific fields: the named columns left, at most 12.
    std::vector<size_t> spezifisch;
    std::vector<std::string> zuViel;
    // Named columns still left, in column order; from the 13th on their names go into the warning
    // and their values are not written.
    for (size_t c = 1; c <= 19; ++c) {
        if (namen[c].empty()) continue;
        if (spezifisch.size() < 12) spezifisch.push_back(c);
        else zuViel.push_back(namen[c]);
    }
    if (!zuViel.empty())
        warnung = Ersetze(TextOder(1120, "More than 12 fields of its own; these were left out: %1"), {Liste(zuViel)});

    std::vector<std::string> neu;
    std::string z = std::string(1, KopfZeichen) + "Stammdaten:\t";
    // Always 12 TAB-ended places, empty for those not used.
    for (size_t i = 0; i < 12; ++i) z += (i < spezifisch.size() ? namen[spezifisch[i]] : std::string()) + "\t";
    neu.push_back(z);
    z = std::string(1, KopfZeichen) + "Verlaufsdaten:\t";
    for (const auto& v : verlauf) z += v + "\t";
    neu.push_back(z);
    // Four fixed heading lines, each the marker, a caption and one TAB.
    for (const char* t : {"Textbausteine f\xFCr Stammdaten Allgemein:", "Textbausteine f\xFCr Stammdaten Spezifisch:",
                          "Textbausteine f\xFCr Anmerkungen:", "Textbausteine f\xFCr Verlaufsdaten:"})
        neu.push_back(std::string(1, KopfZeichen) + t + "\t");
    for (const auto& s : saetze) {
        // The key line is rebuilt from general places 20..22, whichever old columns those came
        // from.
        neu.push_back(std::string(1, SchluesselZeichen) + s.werte[20] + ";" + s.werte[21] + ";" + s.werte[22]);
        z.clear();
        // The sex and the 11 further general fields, the comparison group last; without one the
        // line ends with the TAB after the profession, as it always did.
        for (size_t c = 23; c <= 33; ++c) z += s.werte[c] + "\t";
        z += s.werte[34];
        neu.push_back(z);
        z.clear();
        // Twelve fields between 11 TABs, no trailing TAB.
        for (size_t i = 0; i < 12; ++i) {
            if (i > 0) z += "\t";
            if (i < spezifisch.size()) z += s.werte[spezifisch[i]];
        }
        neu.push_back(z);
        neu.push_back(s.notizen);
        z.clear();
        // Each ';'-separated plan path becomes TAB, path, TAB, TAB: "a;b" gives "\ta\t\t\tb\t\t";
        // empty paths are dropped, and no plans give an empty line.
        size_t start = 0;
        while (!s.plaene.empty() && start <= s.plaene.size()) {
            size_t p = s.plaene.find(';', start);
            std::string pfad = s.plaene.substr(start, p == std::string::npos ? std::string::npos : p - start);
            if (!pfad.empty()) z += "\t" + pfad + "\t\t";  // no date, no third text
            if (p == std::string::npos) break;
            start = p + 1;
        }
        neu.push_back(z);
        for (std::string v : s.verlauf) {
            // History values are split at ';' in the old file and at TAB in the new one.
            std::replace(v.begin(), v.end(), ';', '\t');
            neu.push_back(v);
        }
    }
    // The list ends with one empty line.
    neu.emplace_back();
    return neu;
}

// ---------------------------------------------------------------------------------------------

bool IstAktuelleDiaet(const std::vector<std::string>& zeilen) { return HatTab(zeilen); }

// A line starting with '*' opens a block: it and the next line are copied as they are, and the
// fixed-column lines after them, up to the first empty line, become three TAB-separated fields.
// Lines outside a block, and the empty line ending one, are copied unchanged.
std::vector<std::string> KonvertiereDiaet(const std::vector<std::string>& alt) {
    std::vector<std::string> neu;
    for (size_t i = 0; i < alt.size();) {
        neu.push_back(alt[i]);
        if (alt[i].empty() || alt[i][0] != '*') {
            ++i;
            continue;
        }
        if (++i < alt.size()) neu.push_back(alt[i++]);
        for (; i < alt.size() && !alt[i].empty(); ++i)
            neu.push_back(Getrimmt(Spalten(alt[i], 1, 5)) + "\t" + Spalten(alt[i], 6, 12) + "\t" + Spalten(alt[i], 14));
    }
    return neu;
}

bool IstAktuelleFoodfreq(const std::vector<std::string>& zeilen) { return HatTab(zeilen); }

// Each fixed-column line is split into fields 1..5, 6..12 and 14 onward, all trimmed: text only in
// the third gives "\t\t" plus it, a first field "0" gives all three, a blank line gives "\t\t";
// any other line is not carried into the result.
std::vector<std::string> KonvertiereFoodfreq(const std::vector<std::string>& alt) {
    std::vector<std::string> neu;
    for (const auto& z : alt) {
        const std::string a = Getrimmt(Spalten(z, 1, 5)), b = Getrimmt(Spalten(z, 6, 12)), c = Getrimmt(Spalten(z, 14));
        if (a.empty() && !c.empty()) neu.push_back("\t\t" + c);
        else if (a == "0") neu.push_back("0\t" + b + "\t" + c);
        else if (a.empty() && b.empty() && c.empty()) neu.push_back("\t\t");
    }
    return neu;
}

// ---------------------------------------------------------------------------------------------

std::map<std::string, std::string> KurzZuLang() {
    // The names of the description file as it is now: the description editor may have renamed
    // nutrients since the start, and the letter finds the blocks by the names of the next start.
    std::unique_ptr<SprachdateiInhalt> datei;
    // If sprache.dat is missing or fails to parse with any Fehler, the program's NaehrstoffTabelle
    // is used instead.
    const std::string pfad = Programmordner + "sprache.dat";
    try {
        if (DateiExistiert(pfad)) datei = ParseSprachdatei(LiesDateiText(pfad), pfad);
    } catch (const Fehler&) {
        datei.reset();
    }
    const auto& tabelle = datei ? datei->naehrstoffe : NaehrstoffTabelle;
    std::map<std::string, std::string> m;
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        const auto& n = tabelle[k];
        // Without trailing blanks, as the letter and the coverage reader find a heading.
        const std::string kurz = OhneEndLeer(n.kurzname.substr(0, 14)), lang = OhneEndLeer(n.name.substr(0, 26));
        if (!kurz.empty() && !lang.empty()) m.emplace(kurz, lang);
    }
    return m;
}

namespace {

// True when the names in the lines (after `praefix` characters, trailing blanks aside) are long
// names only.
bool NenntLangnamen(const std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen,
                    size_t praefix, char zeichen) {
    // A name that is short only returns false at once; true needs at least one name that is long
    // only. Names that are both, and lines naming no nutrient, decide nothing, so a file with no
    // nutrient name counts as not current and goes through a conversion that finds nothing to
    // change.
    std::set<std::string> kurz, lang;
    for (const auto& [k, l] : namen) {
        kurz.insert(k);
        lang.insert(l);
    }
    bool langGesehen = false;
    for (const auto& z : zeilen) {
        // With a prefix only lines starting with zeichen are looked at, and the name is what
        // follows the prefix.
        if (praefix > 0 && (z.empty() || z[0] != zeichen)) continue;
        const std::string n = OhneEndLeer(z.substr(std::min(praefix, z.size())));
        if (n.empty()) continue;
        if (kurz.count(n) && !lang.count(n)) return false;
        if (lang.count(n) && !kurz.count(n)) langGesehen = true;
    }
    return langGesehen;
}

}  // namespace

bool IstAktuelleKommentardatei(const std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen) {
    // Headings stand on lines of their own here, so every line is looked at whole.
    return NenntLangnamen(zeilen, namen, 0, 0);
}

std::vector<std::string> KonvertiereKommentare(const std::vector<std::string>& alt,
                                               const std::map<std::string, std::string>& namen) {
    std::vector<std::string> neu;
    std::optional<size_t> kopf;  // where the last subject heading stands in neu
    for (const auto& z : alt) {
        // A line whose text, trailing blanks aside, is a short name becomes its long name; every
        // other line is copied.
        auto it = namen.find(OhneEndLeer(z));
        if (it == namen.end()) {
            neu.push_back(z);
            continue;
        }
        // Before each heading after the first, empty lines are added until the previous block
        // holds 25 lines from its heading: a heading at 0 and 10 text lines are padded to 25, so
        // the next heading stands at 25. Longer blocks are not cut.
        if (kopf)
            while (neu.size() - *kopf < 25) neu.emplace_back();
        kopf = neu.size();
        neu.push_back(it->second);
    }
    return neu;
}

bool IstAktuelleDeckung(const std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen) {
    // Coverage files mark a heading with DeckungsZeichen in column 1.
    return NenntLangnamen(zeilen, namen, 1, DeckungsZeichen);
}

std::vector<std::string> KonvertiereDeckung(const std::vector<std::string>& alt,
                                            const std::map<std::string, std::string>& namen) {
    std::vector<std::string> neu;
    for (const auto& z : alt) {
        // Only marked lines whose name is known are rewritten, marker kept; all other lines are
        // copied.
        if (!z.empty() && z[0] == DeckungsZeichen) {
            auto it = namen.find(OhneEndLeer(z.substr(1)));
            if (it != namen.end()) {
                neu.push_back(std::string(1, DeckungsZeichen) + it->second);
                continue;
            }
        }
        neu.push_back(z);
    }
    return neu;
}

// ---------------------------------------------------------------------------------------------

std::string FindeDatei(const std::string& ordner, const std::string& name) {
    // A directory that cannot be read ends the search through the error_code and gives an empty
    // string, as for no match.
    std::error_code ec;
    const std::string gesucht = AsciiKlein(name);
    std::string treffer;
    for (const auto& e : fs::directory_iterator(ordner, ec)) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) continue;
        const std::string n = e.path().filename().string();
        // An exact name is returned at once; otherwise the first case-insensitive match in
        // directory order, so "BLS.DAT" is found for "bls.dat".
        if (n == name) return e.path().string();  // the exact spelling first
        if (treffer.empty() && AsciiKlein(n) == gesucht) treffer = e.path().string();
    }
    return treffer;
}

std::vector<std::string> DateienMitEndung(const std::string& ordner, const std::string& endung) {
    std::vector<std::string> v;
    std::error_code ec;
    const std::string e = AsciiKlein(endung);
    for (const auto& f : fs::directory_iterator(ordner, ec)) {
        std::error_code ec2;
        if (!f.is_regular_file(ec2)) continue;
        const std::string n = f.path().filename().string();
        // The name must be longer than the extension, so a file called just ".kdb" is not listed;
        // sorting makes the order of steps and report independent of directory order.
        if (n.size() > e.size() && AsciiKlein(n.substr(n.size() - e.size())) == e) v.push_back(f.path().string());
    }
    std::sort(v.begin(), v.end());
    return v;
}

bool IstQuellordner(const std::string& ordner) {
    std::error_code ec;
    // A folder counts as a source only when it exists, is not the program folder itself and holds
    // a bls.dat in any letter case.
    if (ordner.empty() || !fs::is_directory(ordner, ec)) return false;
    if (fs::equivalent(ordner, Programmordner, ec)) return false;
    return !FindeDatei(ordner, "bls.dat").empty();
}

// Names, relative to the program folder, of existing files that the same steps in Uebernimm would
// overwrite; files not there yet are not listed.
std::vector<std::string> ZuErsetzendeDateien(const std::string& quelle, const Uebernahmeschritte& s) {
    std::vector<std::string> v;
    auto wennDa = [&](const std::string& name) {
        if (DateiExistiert(Programmordner + name)) v.push_back(name);
    };
    if (s.lebensmittel) {
        wennDa("bls.dat");
        // A table of this version leaves the recipes as they are.
        const std::string bls = FindeDatei(quelle, "bls.dat");
        // Mirrors Lebensmittelschritt: the recipe file is overwritten only when the source has
        // both bls.dat and a recipe file and the table is not in the current layout. A read
        // failure here lists nothing.
        if (!bls.empty() && !FindeDatei(quelle, Rezeptdateiname).empty()) {
            try {
                const std::string b = LiesGanzeDatei(bls);
                if (ErkenneBlsLayout(reinterpret_cast<const unsigned char*>(b.data()), b.size()) != BlsLayout::Aktuell)
                    wennDa(Rezeptdateiname);
            } catch (const EinAusgabeFehler&) {
                // Reported when the step runs.
            }
        }
    }
    auto muster = [&](const char* endung) {
        // Each source file with the extension maps to its ZielName in the program folder.
        for (const auto& p : DateienMitEndung(quelle, endung)) wennDa(ZielName(p, endung));
    };
    if (s.klienten) muster(".kdb");
    if (s.diaeten) muster(".die");
    if (s.deckung) {
        wennDa("comment.dat");
        wennDa("deckung.dat");
    }
    if (s.empfehlungen) muster(".rcd");
    if (s.foodfreq) wennDa("foodfreq.dat");
    return v;
}

namespace {

// Holds the run's report, the source folder and the progress callback shared by all steps. f_ is a
// reference, so the callback passed in must outlive the Lauf, as Uebernimm's parameter does.
class Lauf {
public:
    Lauf(const std::string& quelle, const std::function<void(const std::string&)>& f) : quelle_(quelle), f_(f) {}
    Uebernahmebericht bericht;

    void Fortschritt(const std::string& t) const {
        if (f_) f_(t);
    }
    // A step's failure is reported and the next step runs.
    template <typename F>
    void Schritt(const std::string& was, F f) {
        // Only Fehler is caught: the step's name and message go into meldungen; files the step
        // wrote before failing stay written and named in uebernommen.
        try {
            f();
        } catch (const Fehler& e) {
            bericht.meldungen.push_back(Ersetze(TextOder(1124, "%1 was not taken over: %2"), {was, e.what()}));
        }
    }
    std::string Quelle(const std::string& name) const {
        std::string p = FindeDatei(quelle_, name);
        // A missing source file throws EinAusgabeFehler, which Schritt turns into a report
        // message.
        if (p.empty()) throw EinAusgabeFehler("Cannot open file \"" + quelle_ + "/" + name + "\".");
        return p;
    }
    void Schreibe(const std::string& name, const std::vector<std::string>& zeilen) {
        // Every written file passes through here, so uebernommen names only files actually
        // written.
        SchreibeDateiSicher(Programmordner + name, VerbindeZeilen(zeilen));
        bericht.uebernommen.push_back(name);
    }
    const std::string& Ordner() const { return quelle_; }

private:
    std::string quelle_;
    const std::function<void(const std::string&)>& f_;
};

void Lebensmittelschritt(Lauf& lauf) {
    lauf.Fortschritt("bls.dat");
    const std::string pfad = lauf.Quelle("bls.dat");
    const std::string text = LiesGanzeDatei(pfad);
    const auto* d = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<lebensmittel_typ> referenz;
    const BlsLayout layout = ErkenneBlsLayout(d, text.size());
    // Only the 708-byte layout needs gesamter_bls.fta, for the nutrient values of its ordinary
    // codes; for other layouts referenz stays empty and is not consulted.
    if (layout == BlsLayout::Alt708) LiesLebensmitteldatei(Programmordner + "gesamter_bls.fta", referenz);
    AlteLebensmittel a = LiesAlteLebensmittel(d, text.size(), pfad, &referenz);
    if (!a.warnung.empty()) lauf.bericht.meldungen.push_back(a.warnung);
    if (!a.ausgelassen.empty())
        lauf.bericht.meldungen.push_back(
            Ersetze(TextOder(1123, "These foods of the earlier food table are not in the reference table "
                                   "gesamter_bls.fta and were left out: %1"),
                    {KurzeListe(a.ausgelassen)}));
    // A table of nothing would replace the program's foods and recipes by nothing.
    if (a.tabelle.empty())
        throw EinAusgabeFehler("none of the " + std::to_string(a.ausgelassen.size()) +
                               " foods of the earlier food table could be taken over, so the food table and the "
                               "recipes were kept as they are.");
    // Reached only with at least one food, so every failure above leaves the program's table as it
    // was.
    UebernimmTabelle(std::move(a.tabelle), false);
    lauf.bericht.uebernommen.push_back("bls.dat");
    // The recipes belong to the older tables; a table of this version keeps the program's recipes.
    if (layout != BlsLayout::Aktuell) {
        const std::string rezepte = FindeDatei(lauf.Ordner(), Rezeptdateiname);
        if (rezepte.empty()) {
            lauf.bericht.meldungen.push_back(TextOder(1127, "The earlier version has no recipe file rezepte.dat, so "
                                                            "the program's recipe file was kept."));
        } else {
            // The source recipe file is copied as text, unchanged.
            SchreibeDateiSicher(Programmordner + Rezeptdateiname, LiesDateiText(rezepte));
            lauf.bericht.uebernommen.push_back(Rezeptdateiname);
        }
    }
    // Runs for every layout once the table is in place and after any recipe file has been copied.
    RezepteUmstellen();
}

}  // namespace

// Steps run in a fixed order: foods, clients, diets, comment and coverage, recommendations, food
// frequency. Each client, diet and recommendation file is a step of its own, so one bad file
// leaves the others taken over.
Uebernahmebericht Uebernimm(const std::string& quelle, const Uebernahmeschritte& s,
                            const std::function<void(const std::string&)>& fortschritt) {
    Lauf lauf(quelle, fortschritt);
    if (s.lebensmittel) lauf.Schritt("bls.dat", [&] { Lebensmittelschritt(lauf); });
    if (s.klienten) {
        // The captions are built once for all client files.
        const auto namen = AlteFeldnamen();
        for (const auto& p : DateienMitEndung(quelle, ".kdb")) {
            const std::string ziel = ZielName(p, ".kdb");
            lauf.Schritt(NameOhneOrdner(p), [&] {
                lauf.Fortschritt(ziel);
                std::vector<std::string> z = LiesZeilen(p);
                // A file already current is copied as it is; a conversion warning is reported with
                // the target name.
                if (IstAktuelleKlientendatei(z)) {
                    lauf.Schreibe(ziel, z);
                    return;
                }
                std::string warnung;
                lauf.Schreibe(ziel, KonvertiereKlienten(z, namen, warnung));
                if (!warnung.empty()) lauf.bericht.meldungen.push_back(ziel + ": " + warnung);
            });
        }
    }
    if (s.diaeten) {
        for (const auto& p : DateienMitEndung(quelle, ".die")) {
            const std::string ziel = ZielName(p, ".die");
            lauf.Schritt(NameOhneOrdner(p), [&] {
                lauf.Fortschritt(ziel);
                std::vector<std::string> z = LiesZeilen(p);
                lauf.Schreibe(ziel, IstAktuelleDiaet(z) ? z : KonvertiereDiaet(z));
            });
        }
    }
    if (s.deckung) {
        // The map is built once from the current description file and serves both files.
        const auto namen = KurzZuLang();
        lauf.Schritt("comment.dat", [&] {
            lauf.Fortschritt("comment.dat");
            std::vector<std::string> z = LiesZeilen(lauf.Quelle("comment.dat"));
            lauf.Schreibe("comment.dat", IstAktuelleKommentardatei(z, namen) ? z : KonvertiereKommentare(z, namen));
        });
        lauf.Schritt("deckung.dat", [&] {
            lauf.Fortschritt("deckung.dat");
            std::vector<std::string> z = LiesZeilen(lauf.Quelle("deckung.dat"));
            lauf.Schreibe("deckung.dat", IstAktuelleDeckung(z, namen) ? z : KonvertiereDeckung(z, namen));
        });
    }
    if (s.empfehlungen) {
        bool geschrieben = false;
        for (const auto& p : DateienMitEndung(quelle, ".rcd")) {
            const std::string ziel = ZielName(p, ".rcd");
            lauf.Schritt(NameOhneOrdner(p), [&] {
                lauf.Fortschritt(ziel);
                bool alt = false;
                // The groups read from the source are saved under the program-folder name.
                std::vector<empfehlung_typ> gruppen = LiesEmpfehlungsBytes(LiesDateiBytes(p), alt);
                SpeichereEmpfehlungen(ziel, gruppen);
                lauf.bericht.uebernommen.push_back(ziel);
                geschrieben = true;
            });
        }
        // The table in memory stays the one the settings name; its groups may have changed.
        if (geschrieben)
            lauf.Schritt(Einstellungen.empfehlungsDatei, [&] {
                // Runs only when at least one file was written: reloads the file the settings
                // name, which may be one just written, and sets GruppennamenGeaendert.
                LadeEmpfehlungen(Einstellungen.empfehlungsDatei);
                GruppennamenGeaendert = 'y';
            });
    }
    if (s.foodfreq) {
        lauf.Schritt("foodfreq.dat", [&] {
            lauf.Fortschritt("foodfreq.dat");
            std::vector<std::string> z = LiesZeilen(lauf.Quelle("foodfreq.dat"));
            // A file with any TAB is copied; otherwise the fixed-column lines are converted.
            lauf.Schreibe("foodfreq.dat", IstAktuelleFoodfreq(z) ? z : KonvertiereFoodfreq(z));
        });
    }
    return lauf.bericht;
}

}  // namespace kestrum
