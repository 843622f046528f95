/*
 * Reads, checks and rewrites the description file, a line-based file in six sections whose first
 * five each close with a line containing the byte EndeZeichen. ParseSprachdatei walks the lines
 * once through a ZeilenLeser and fills a SprachdateiInhalt. LiesSprachdatei copies that content
 * into the globals only after the whole parse and the warning check have succeeded. For writing,
 * AenderungAus turns parsed content into an editable SprachdateiAenderung. BaueSprachdatei then
 * locates the old file's sections with Grenzen, which repeats the reader's rules, so sections 2
 * and 6 are copied line for line while sections 1 and 3 to 5 are rebuilt and checked so they read
 * back the same.
 */
#include "core/Sprachdatei.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"

#include <algorithm>
#include <charconv>

namespace kestrum {

// A line number of 0 or less leaves the "(line N)" part out of the message; the number is still
// kept in zeile for callers.
SprachdateiFehler::SprachdateiFehler(const std::string& datei, int z, const std::string& grund)
    : EinAusgabeFehler("The description file \"" + datei + "\" cannot be used" +
                       (z > 0 ? " (line " + std::to_string(z) + ")" : std::string()) + ": " + grund),
      zeile(z) {}

namespace {

// Any line holding the end byte anywhere counts as an end line, not only a line made of it alone,
// so an entry that happens to contain it ends its section.
bool IstEndeZeile(const std::string& z) { return z.find(EndeZeichen) != std::string::npos; }

// Longer lines are cut to n bytes; std::string::npos as n keeps the line whole.
std::string Gekuerzt(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Hands out the lines of one file in order and turns each problem into a SprachdateiFehler that
// names the file and the line.
class ZeilenLeser {
public:
    ZeilenLeser(const std::string& inhalt, const std::string& name) : zeilen_(TeileZeilen(inhalt)), name_(name) {}

    bool amEnde() const { return pos_ >= zeilen_.size(); }
    // Because pos_ has already moved past that line, the index equals its 1-based number; before
    // any read it is 0.
    int nummer() const { return static_cast<int>(pos_); }  // of the line read last
    // The next line; a missing line means the section stops before its end line.
    const std::string& naechste(const char* abschnitt) {
        if (amEnde())
            throw SprachdateiFehler(name_, nummer() + 1,
                                    std::string("the file ends before the end line of ") + abschnitt + ".");
        return zeilen_[pos_++];
    }
    [[noreturn]] void fehler(const std::string& grund) const { throw SprachdateiFehler(name_, nummer(), grund); }

private:
    std::vector<std::string> zeilen_;
    std::string name_;
    size_t pos_ = 0;
};

// Trims blanks on both sides and accepts only a whole run of digits from 0 to 255: "  2 " gives 2,
// while "2.5", "-1", "256" or an empty line stop the parse at that line.
uint8_t LiesDezimalen(ZeilenLeser& leser, const std::string& zeile) {
    std::string s = OhneAnfLeer(OhneEndLeer(zeile));
    int wert = -1;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || wert < 0 || wert > 255)
        leser.fehler("the number of decimals \"" + zeile + "\" is not a whole number from 0 to 255.");
    return static_cast<uint8_t>(wert);
}

// Sections 3 to 5: the end line lands in the slot after the last entry and is emptied there,
// so a table of N slots holds N - 1 entries.
template <int N>
int LiesListe(ZeilenLeser& leser, Feld<std::string, 1, N>& feld, size_t laenge, const char* abschnitt) {
    for (int i = 1;; ++i) {
        const std::string& z = leser.naechste(abschnitt);
        // Checked after the line is read so the error names the line that does not fit: with N =
        // 30, entries in slots 1 to 29 and the end line in slot 30 pass, while a thirtieth entry
        // lands in slot 30 and the next line fails here, end line or not.
        if (i > N)
            leser.fehler(std::string(abschnitt) + " holds more than " + std::to_string(N - 1) + " entries.");
        if (IstEndeZeile(z)) {
            // The slot that held the end line is emptied, so the end byte never reaches a global.
            feld[i].clear();
            return i - 1;
        }
        feld[i] = Gekuerzt(z, laenge);
    }
}

}  // namespace

std::unique_ptr<SprachdateiInhalt> ParseSprachdatei(const std::string& inhalt, const std::string& name) {
    auto d = std::make_unique<SprachdateiInhalt>();
    ZeilenLeser leser(inhalt, name);

    // Section 1: five lines per nutrient; the end line is looked for only after a fifth line.
    const char* abschnitt1 = "section 1 (nutrients)";
    int n = 1;
    d->naehrstoffe[n].name = Gekuerzt(leser.naechste(abschnitt1), 26);
    for (;;) {
        auto& e = d->naehrstoffe[n];
        // Cut to the field widths, 14 bytes for the short name and 4 for each unit; longer text is
        // shortened silently rather than rejected.
        e.kurzname = Gekuerzt(leser.naechste(abschnitt1), 14);
        e.einheit = Gekuerzt(leser.naechste(abschnitt1), 4);
        e.einheit2 = Gekuerzt(leser.naechste(abschnitt1), 4);
        e.dezimalen = LiesDezimalen(leser, leser.naechste(abschnitt1));
        const std::string& z = leser.naechste(abschnitt1);
        if (IstEndeZeile(z)) break;
        // n counts the nutrients read so far and is checked before the next name is stored, so 225
        // nutrients pass and a 226th stops the parse.
        if (++n > 225) leser.fehler("section 1 (nutrients) holds more than 225 nutrients.");
        d->naehrstoffe[n].name = Gekuerzt(z, 26);
    }
    d->naehrstoffAnzahl = n;

    // Section 2: its first line is a portion name whatever it holds.
    const char* abschnitt2 = "section 2 (portion names)";
    d->portionsnamen[1] = Gekuerzt(leser.naechste(abschnitt2), 27);
    for (int i = 2;; ++i) {
        const std::string& z = leser.naechste(abschnitt2);
        if (IstEndeZeile(z)) break;
        // i is the slot about to be filled, so 200 names fit and a 201st line that is not the end
        // line fails.
        if (i > 200) leser.fehler("section 2 (portion names) holds more than 200 names.");
        d->portionsnamen[i] = Gekuerzt(z, 27);
    }

    // Headings fit 29 entries and each activity list 149; activity lines keep their full length.
    d->ueberschriftenAnzahl = LiesListe(leser, d->ueberschriften, 40, "section 3 (headings)");
    d->aktivitaeten1Anzahl = LiesListe(leser, d->aktivitaeten1, std::string::npos, "section 4 (first activity list)");
    d->aktivitaeten2Anzahl = LiesListe(leser, d->aktivitaeten2, std::string::npos, "section 5 (second activity list)");

    // Section 6: "NNNN text" to the end of the file; a later line with the same number wins.
    while (!leser.amEnde()) {
        const std::string& z = leser.naechste("section 6");
        // Lines shorter than four bytes, blank ones included, are skipped rather than rejected.
        if (z.size() < 4) continue;
        std::string nummer = z.substr(0, 4);
        size_t ohneNull = nummer.find_first_not_of('0');
        // Leading zeros are stripped before from_chars; "0000" becomes empty and so fails the
        // check below.
        nummer = ohneNull == std::string::npos ? std::string() : nummer.substr(ohneNull);
        int nr = 0;
        auto [p, ec] = std::from_chars(nummer.data(), nummer.data() + nummer.size(), nr);
        // Signs are refused explicitly, since from_chars would read a leading '-'.
        bool ok = !nummer.empty() && nummer[0] != '-' && nummer[0] != '+' && ec == std::errc() &&
                  p == nummer.data() + nummer.size() && nr >= 1 && nr <= MaxSprachtexte;
        if (!ok)
            leser.fehler("a text line must begin with a number from 0001 to 1200, not \"" + z.substr(0, 4) + "\".");
        // Byte 4 is the separator after the number and is skipped: "0012 Save" stores "Save" in
        // slot 12, and a line of five bytes or fewer stores an empty text.
        d->texte[nr] = z.size() > 5 ? z.substr(5) : std::string();
    }
    return d;
}

void LiesSprachdatei(const std::string& pfad) {
    std::string inhalt;
    try {
        inhalt = LiesDateiText(pfad);
    } catch (const EinAusgabeFehler&) {
        throw SprachdateiFehler(pfad, 0, "it cannot be opened.");
    }
    // Parsing into a separate object means a throw here or in the warning check leaves every
    // global unchanged; the assignments below run only when both succeed.
    auto d = ParseSprachdatei(inhalt, pfad);
    SprachdateiWarnung = SprachdateiHinweis(inhalt, *d, pfad);
    NaehrstoffTabelle = d->naehrstoffe;
    Portionsnamen = d->portionsnamen;
    Ueberschriftstexte = d->ueberschriften;
    Aktivitaetsliste1 = d->aktivitaeten1;
    Aktivitaetsliste2 = d->aktivitaeten2;
    Sprachtexte = d->texte;
}

std::string SprachdateiWarnung;

std::string SprachdateiHinweis(const std::string& inhalt, const SprachdateiInhalt& d, const std::string& name) {
    // Any non-empty text in section 6 counts. The cut-short test below is made first, so a file
    // failing both tests gets only that message.
    bool texte = false;
    for (const auto& t : d.texte)
        if (!t.empty()) texte = true;
    // Every writer ends every line with its line end; a file that stops inside a line was cut.
    if (!inhalt.empty() && inhalt.back() != '\n')
        return "The description file \"" + name + "\" ends in the middle of a line: it was cut short, so texts "
               "after that point are missing and some captions and messages will be blank. Restore the file from "
               "\"sprache.bak\" or \"sprache.org\", or install the program's data again.";
    if (!texte)
        return "The description file \"" + name + "\" holds no numbered texts, so captions and messages will be "
               "blank. Restore the file from \"sprache.bak\" or \"sprache.org\", or install the program's data again.";
    return {};
}

void LadeSprachdatei() {
    // Programmordner is set first because the file is looked up inside it.
    Programmordner = ErmittleProgrammordner();
    LiesSprachdatei(Programmordner + "sprache.dat");
    Programmstatus = "Start";
}

std::string AktivitaetsZeile(const std::string& rate, const std::string& name) {
    // The rate is trimmed of blanks and padded on the left to two characters: rate "5" and name
    // "Walking" give "[ 5] Walking"; a longer rate is kept whole.
    std::string r = OhneAnfLeer(OhneEndLeer(rate));
    if (r.size() < 2) r.insert(0, 2 - r.size(), ' ');
    return "[" + r + "] " + name;
}

namespace {

// Where the sections of a file begin, found as the reader finds them; a file that ends early
// gives the end of the file for the sections it lacks.
struct Abschnittsgrenzen {
    size_t anfang[7] = {};  // anfang[k]: first line of section k (1..6)
};

Abschnittsgrenzen Grenzen(const std::vector<std::string>& z) {
    Abschnittsgrenzen g;
    const size_t n = z.size();
    size_t pos = 0;
    // Section 1: a long name, then four lines whatever they hold, then a name or the end line.
    ++pos;
    for (;;) {
        pos += 4;
        // When the line after an entry's four further lines would lie past the end, pos stays at n
        // or beyond, and the clamp below gives n for this and every later section.
        if (pos >= n) break;
        if (IstEndeZeile(z[pos++])) break;
    }
    g.anfang[2] = std::min(pos, n);
    // Section 2: its first line is a portion name whatever it holds.
    pos = g.anfang[2] + 1;
    while (pos < n && !IstEndeZeile(z[pos])) ++pos;
    // Each section starts one past the previous end line, clamped to n, so a file that ends early
    // gives empty ranges for the sections it lacks.
    for (int k = 3; k <= 6; ++k) {
        g.anfang[k] = std::min(pos + 1, n);
        if (k == 6) break;
        pos = g.anfang[k];
        while (pos < n && !IstEndeZeile(z[pos])) ++pos;
    }
    return g;
}

[[noreturn]] void Unlesbar(const std::string& was, const std::string& grund) {
    throw KonvertierungsFehler("The description file cannot be written: " + was + " " + grund);
}

// Line breaks are refused in every field because they would split the entry over two lines; the
// end byte is refused only where the reader tests for it.
void PruefeZeile(const std::string& zeile, const std::string& was, bool endeVerboten) {
    if (zeile.find_first_of("\r\n") != std::string::npos) Unlesbar(was, "holds a line break.");
    if (endeVerboten && IstEndeZeile(zeile)) Unlesbar(was, "holds the character \xA5, which ends a section.");
}

}  // namespace

SprachdateiAenderung AenderungAus(const SprachdateiInhalt& d) {
    SprachdateiAenderung a;
    // At least 224 rows are produced, so a file with fewer nutrients also yields rows for the
    // slots beyond its count, taken from whatever naehrstoffe holds there.
    const int n = std::max(d.naehrstoffAnzahl, 224);
    for (int k = 1; k <= n; ++k) {
        const naehrstoff_typ& e = d.naehrstoffe[k];
        a.naehrstoffe.push_back({e.name, e.kurzname, e.einheit, e.einheit2, std::to_string(e.dezimalen)});
    }
    for (int i = 1; i <= d.ueberschriftenAnzahl; ++i) a.ueberschriften.push_back(d.ueberschriften[i]);
    auto aktivitaeten = [](const Feld<std::string, 1, 150>& f, int anzahl) {
        std::vector<SprachdateiAenderung::Aktivitaet> v;
        for (int i = 1; i <= anzahl; ++i) {
            SprachdateiAenderung::Aktivitaet akt;
            const std::string& z = f[i];
            size_t auf = z.find('['), zu = z.find(']');
            // Only a line that starts with '[' and has a ']' is split: "[ 5] Walking" gives the
            // untrimmed rate " 5" and the name "Walking", skipping the blank after ']'. Any other
            // line becomes the name with no rate.
            if (auf == 0 && zu != std::string::npos) {
                akt.rate = z.substr(1, zu - 1);
                akt.name = z.size() > zu + 2 ? z.substr(zu + 2) : std::string();
            } else {
                akt.name = z;
            }
            // The original line goes along, so an entry the user leaves untouched is written back
            // byte for byte.
            akt.zeile = z;
            v.push_back(std::move(akt));
        }
        return v;
    };
    a.aktivitaeten1 = aktivitaeten(d.aktivitaeten1, d.aktivitaeten1Anzahl);
    a.aktivitaeten2 = aktivitaeten(d.aktivitaeten2, d.aktivitaeten2Anzahl);
    return a;
}

std::string BaueSprachdatei(const std::vector<std::string>& alt, const SprachdateiAenderung& neu) {
    const std::string ende(1, EndeZeichen);
    // The sections are located in the old lines, so sections 2 and 6 come from them whatever neu
    // holds.
    const Abschnittsgrenzen g = Grenzen(alt);
    auto kopiere = [&](std::vector<std::string>& aus, size_t von, size_t bis) {
        aus.insert(aus.end(), alt.begin() + static_cast<std::ptrdiff_t>(von), alt.begin() + static_cast<std::ptrdiff_t>(bis));
    };
    std::vector<std::string> aus;

    // Section 1: 224 nutrients, or 225 when there are that many.
    const size_t anzahl = std::clamp<size_t>(neu.naehrstoffe.size(), 224, 225);
    for (size_t i = 0; i < anzahl; ++i) {
        std::array<std::string, 5> e = {"", "", "", "", "0"};
        // Rows beyond the given ones are filled with empty texts and decimals "0"; rows past the
        // 225th are not written.
        if (i < neu.naehrstoffe.size()) e = neu.naehrstoffe[i];
        const std::string was = "nutrient " + std::to_string(i + 1);
        // Only a long name after the first is looked at for the end line.
        for (size_t f = 0; f < 5; ++f) PruefeZeile(e[f], was, f == 0 && i > 0);
        std::string dez = OhneAnfLeer(OhneEndLeer(e[4]));
        int wert = -1;
        auto [p, ec] = std::from_chars(dez.data(), dez.data() + dez.size(), wert);
        // The same test as the reader's LiesDezimalen, so the decimals written here pass it when
        // read back.
        if (dez.empty() || ec != std::errc() || p != dez.data() + dez.size() || wert < 0 || wert > 255)
            Unlesbar(was, "has decimals \"" + e[4] + "\" that are no whole number from 0 to 255.");
        aus.insert(aus.end(), e.begin(), e.end());
    }
    aus.push_back(ende);

    // Section 2 is kept as it stands, end line included.
    kopiere(aus, g.anfang[2], g.anfang[3]);
    // An end line is added when the old file has no section 2 lines or its copy stops without one,
    // as in a file that ends early; otherwise the copied end line closes the section.
    if (g.anfang[3] == g.anfang[2] || !IstEndeZeile(aus.back())) aus.push_back(ende);

    // At most 29 headings, the reader's limit for its 30 slots; further headings are dropped
    // without an error.
    for (size_t i = 0; i < neu.ueberschriften.size() && i < 29; ++i) {
        PruefeZeile(neu.ueberschriften[i], "heading " + std::to_string(i + 1), true);
        aus.push_back(neu.ueberschriften[i]);
    }
    aus.push_back(ende);

    int liste = 1;
    for (const auto* l : {&neu.aktivitaeten1, &neu.aktivitaeten2}) {
        size_t i = 0;
        for (const auto& a : *l) {
            if (i++ == 149) break;  // the reader's limit
            // An entry with zeile set is written as stored; otherwise its line is built from rate
            // and name.
            std::string zeile = a.zeile ? *a.zeile : AktivitaetsZeile(a.rate, a.name);
            PruefeZeile(zeile, "activity " + std::to_string(i) + " of list " + std::to_string(liste), true);
            aus.push_back(std::move(zeile));
        }
        aus.push_back(ende);
        ++liste;
    }

    // Section 6 runs from its start to the end of the old file.
    kopiere(aus, g.anfang[6], alt.size());
    return VerbindeZeilen(aus);
}

void SchreibeSprachdatei(const std::string& pfad, const SprachdateiAenderung& neu) {
    // The file currently on disk supplies sections 2 and 6, so it must be readable at the time of
    // writing.
    std::vector<std::string> alt = LiesZeilen(pfad);
    SchreibeDateiMitBak(pfad, BaueSprachdatei(alt, neu));
}

}  // namespace kestrum
