#include "core/Sprachdatei.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"

#include <charconv>

namespace kestrum {

SprachdateiFehler::SprachdateiFehler(const std::string& datei, int z, const std::string& grund)
    : EinAusgabeFehler("The description file \"" + datei + "\" cannot be used" +
                       (z > 0 ? " (line " + std::to_string(z) + ")" : std::string()) + ": " + grund),
      zeile(z) {}

namespace {

bool IstEndeZeile(const std::string& z) { return z.find(EndeZeichen) != std::string::npos; }

std::string Gekuerzt(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

class ZeilenLeser {
public:
    ZeilenLeser(const std::string& inhalt, const std::string& name) : zeilen_(TeileZeilen(inhalt)), name_(name) {}

    bool amEnde() const { return pos_ >= zeilen_.size(); }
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
void LiesListe(ZeilenLeser& leser, Feld<std::string, 1, N>& feld, size_t laenge, const char* abschnitt) {
    for (int i = 1;; ++i) {
        const std::string& z = leser.naechste(abschnitt);
        if (i > N)
            leser.fehler(std::string(abschnitt) + " holds more than " + std::to_string(N - 1) + " entries.");
        if (IstEndeZeile(z)) {
            feld[i].clear();
            return;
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
        e.kurzname = Gekuerzt(leser.naechste(abschnitt1), 14);
        e.einheit = Gekuerzt(leser.naechste(abschnitt1), 4);
        e.einheit2 = Gekuerzt(leser.naechste(abschnitt1), 4);
        e.dezimalen = LiesDezimalen(leser, leser.naechste(abschnitt1));
        const std::string& z = leser.naechste(abschnitt1);
        if (IstEndeZeile(z)) break;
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
        if (i > 200) leser.fehler("section 2 (portion names) holds more than 200 names.");
        d->portionsnamen[i] = Gekuerzt(z, 27);
    }

    LiesListe(leser, d->ueberschriften, 40, "section 3 (headings)");
    LiesListe(leser, d->aktivitaeten1, std::string::npos, "section 4 (first activity list)");
    LiesListe(leser, d->aktivitaeten2, std::string::npos, "section 5 (second activity list)");

    // Section 6: "NNNN text" to the end of the file; a later line with the same number wins.
    while (!leser.amEnde()) {
        const std::string& z = leser.naechste("section 6");
        if (z.size() < 4) continue;
        std::string nummer = z.substr(0, 4);
        size_t ohneNull = nummer.find_first_not_of('0');
        nummer = ohneNull == std::string::npos ? std::string() : nummer.substr(ohneNull);
        int nr = 0;
        auto [p, ec] = std::from_chars(nummer.data(), nummer.data() + nummer.size(), nr);
        bool ok = !nummer.empty() && nummer[0] != '-' && nummer[0] != '+' && ec == std::errc() &&
                  p == nummer.data() + nummer.size() && nr >= 1 && nr <= MaxSprachtexte;
        if (!ok)
            leser.fehler("a text line must begin with a number from 0001 to 1200, not \"" + z.substr(0, 4) + "\".");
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
    auto d = ParseSprachdatei(inhalt, pfad);
    NaehrstoffTabelle = d->naehrstoffe;
    Portionsnamen = d->portionsnamen;
    Ueberschriftstexte = d->ueberschriften;
    Aktivitaetsliste1 = d->aktivitaeten1;
    Aktivitaetsliste2 = d->aktivitaeten2;
    Sprachtexte = d->texte;
}

void LadeSprachdatei() {
    Programmordner = ErmittleProgrammordner();
    LiesSprachdatei(Programmordner + "sprache.dat");
    Programmstatus = "Start";
}

std::string AktivitaetsZeile(const std::string& rate, const std::string& name) {
    std::string r = OhneAnfLeer(OhneEndLeer(rate));
    if (r.size() < 2) r.insert(0, 2 - r.size(), ' ');
    return "[" + r + "] " + name;
}

std::string BaueSprachdatei(const std::vector<std::string>& alt, const SprachdateiAenderung& neu) {
    const std::string ende(1, EndeZeichen);
    std::vector<std::string> aus;
    size_t pos = 0;
    // Moves past the old file's lines up to and including its next end line.
    auto ueberspringe = [&] {
        while (pos < alt.size() && !IstEndeZeile(alt[pos])) ++pos;
        if (pos < alt.size()) ++pos;
    };

    for (size_t i = 0; i < 224; ++i) {
        if (i < neu.naehrstoffe.size())
            aus.insert(aus.end(), neu.naehrstoffe[i].begin(), neu.naehrstoffe[i].end());
        else
            aus.insert(aus.end(), {"", "", "", "", "0"});
    }
    aus.push_back(ende);
    ueberspringe();

    // Section 2 is kept as it stands, end line included.
    while (pos < alt.size()) {
        aus.push_back(alt[pos]);
        if (IstEndeZeile(alt[pos++])) break;
    }

    for (size_t i = 0; i < neu.ueberschriften.size() && i < 29; ++i) aus.push_back(neu.ueberschriften[i]);
    aus.push_back(ende);
    ueberspringe();

    for (const auto* liste : {&neu.aktivitaeten1, &neu.aktivitaeten2}) {
        size_t i = 0;
        for (const auto& a : *liste) {
            if (i++ == 149) break;  // the reader's limit
            aus.push_back(AktivitaetsZeile(a.rate, a.name));
        }
        aus.push_back(ende);
        ueberspringe();
    }

    aus.insert(aus.end(), alt.begin() + static_cast<std::ptrdiff_t>(pos), alt.end());
    return VerbindeZeilen(aus);
}

void SchreibeSprachdatei(const std::string& pfad, const SprachdateiAenderung& neu) {
    std::vector<std::string> alt = LiesZeilen(pfad);
    SchreibeDateiMitBak(pfad, BaueSprachdatei(alt, neu));
}

}  // namespace kestrum
