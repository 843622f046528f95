#include "fooddb/BeschreibungenDaten.h"

#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Fehler.h"

#include <charconv>

namespace kestrum {

namespace {

std::string Kopf(const std::string& langname) { return std::string(1, DeckungsKopfzeichen) + langname; }

bool IstKopf(const std::string& z) { return !z.empty() && z[0] == DeckungsKopfzeichen; }

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A whole number from lo to hi, nothing else.
bool GanzeZahl(const std::string& s, int lo, int hi) {
    int v = -1;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && s[0] != '-' && s[0] != '+' && ec == std::errc() && p == s.data() + s.size() && v >= lo && v <= hi;
}

std::vector<Aktivitaetszeile> Aktivitaeten(const Feld<std::string, 1, 150>& f, int anzahl) {
    std::vector<Aktivitaetszeile> v;
    for (int i = 1; i <= anzahl; ++i) {
        Aktivitaetszeile a;
        const std::string& z = f[i];
        size_t zu = z.find(']');
        if (!z.empty() && z[0] == '[' && zu != std::string::npos) {
            a.rate = Getrimmt(z.substr(1, zu - 1));
            a.name = z.size() > zu + 2 ? z.substr(zu + 2) : std::string();
        } else {
            a.name = z;
        }
        a.zeileImFile = z;
        a.ausDatei = true;
        a.rateVorher = a.rate;
        a.nameVorher = a.name;
        v.push_back(std::move(a));
    }
    return v;
}

}  // namespace

bool Deckungsdatei::Block(const std::string& langname, size_t& anfang, size_t& ende) const {
    const std::string kopf = Kopf(langname);
    for (size_t i = 0; i < z_.size(); ++i) {
        if (z_[i] != kopf) continue;
        anfang = i;
        // The readers also end a block at the next header, so a missing empty line loses nothing.
        size_t e = std::min(i + 2, z_.size());
        while (e < z_.size() && !z_[e].empty() && !IstKopf(z_[e])) ++e;
        if (e < z_.size() && z_[e].empty()) ++e;
        ende = e;
        return true;
    }
    return false;
}

std::vector<std::string> Deckungsdatei::Codes(const std::string& langname) const {
    std::vector<std::string> codes;
    size_t a, e;
    if (!Block(langname, a, e)) return codes;
    for (size_t i = a + 2; i < e; ++i)
        if (!z_[i].empty() && CodeGefunden(SucheCode(z_[i]))) codes.push_back(z_[i]);
    return codes;
}

void Deckungsdatei::Speichere(const std::string& langname, const std::vector<std::string>& codes) {
    std::vector<std::string> block;
    if (!codes.empty()) {
        block.push_back(Kopf(langname));
        block.emplace_back();
        block.insert(block.end(), codes.begin(), codes.end());
        block.emplace_back();
    }
    size_t a, e;
    if (Block(langname, a, e)) {
        z_.erase(z_.begin() + static_cast<std::ptrdiff_t>(a), z_.begin() + static_cast<std::ptrdiff_t>(e));
        z_.insert(z_.begin() + static_cast<std::ptrdiff_t>(a), block.begin(), block.end());
        return;
    }
    if (block.empty()) return;
    while (!z_.empty() && z_.back().empty()) z_.pop_back();
    if (!z_.empty()) z_.emplace_back();
    z_.insert(z_.end(), block.begin(), block.end());
}

void Deckungsdatei::Umbenennen(const std::map<std::string, std::string>& namen) {
    for (auto& z : z_) {
        if (!IstKopf(z)) continue;
        auto it = namen.find(z.substr(1));
        if (it != namen.end()) z = Kopf(it->second);
    }
}

bool BenenneKommentareUm(std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen) {
    bool geaendert = false;
    // Lines 1 to 4 are the file's title and the letter's introduction.
    for (size_t i = 4; i < zeilen.size(); ++i) {
        auto it = namen.find(zeilen[i]);
        if (it == namen.end()) continue;
        zeilen[i] = it->second;
        geaendert = true;
    }
    return geaendert;
}

std::string FuerSprachdatei(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != '\t' && c != '\r' && c != '\n' && c != EndeZeichen) s += c;
    return s;
}

Beschreibungsseiten SeitenAus(const SprachdateiInhalt& d) {
    Beschreibungsseiten s;
    s.naehrstoffe = AenderungAus(d).naehrstoffe;
    for (int i = 1; i <= d.ueberschriftenAnzahl; ++i) s.ueberschriften.push_back(d.ueberschriften[i]);
    s.aktivitaeten1 = Aktivitaeten(d.aktivitaeten1, d.aktivitaeten1Anzahl);
    s.aktivitaeten2 = Aktivitaeten(d.aktivitaeten2, d.aktivitaeten2Anzahl);
    return s;
}

SprachdateiAenderung AenderungAusSeiten(const Beschreibungsseiten& s) {
    SprachdateiAenderung a;
    for (size_t i = 0; i < s.naehrstoffe.size(); ++i) {
        std::array<std::string, 5> e;
        for (size_t f = 0; f < 5; ++f) e[f] = FuerSprachdatei(s.naehrstoffe[i][f]);
        e[4] = Getrimmt(e[4]);
        if (!GanzeZahl(e[4], 0, 255))
            throw SeitenFehler(
                Ersetze(TextOder(1116, "Nutrient %1 (%2): the decimals \"%3\" are no whole number from 0 to 255. "
                                       "Nothing was saved; please correct the cell."),
                        {std::to_string(i + 1), e[0], s.naehrstoffe[i][4]}),
                1, 0, i);
        a.naehrstoffe.push_back(std::move(e));
    }
    for (size_t i = 0; i < s.ueberschriften.size(); ++i) {
        std::string u = FuerSprachdatei(s.ueberschriften[i]);
        // The first heading stands even when empty; an empty one later would end the list.
        if (i == 0 || !Getrimmt(u).empty()) a.ueberschriften.push_back(std::move(u));
    }
    int liste = 1;
    for (const auto* zeilen : {&s.aktivitaeten1, &s.aktivitaeten2}) {
        auto& ziel = liste == 1 ? a.aktivitaeten1 : a.aktivitaeten2;
        int nr = 0;
        for (const Aktivitaetszeile& z : *zeilen) {
            ++nr;
            std::string rate = Getrimmt(FuerSprachdatei(z.rate));
            std::string name = FuerSprachdatei(z.name);
            if (rate.empty() && Getrimmt(name).empty()) continue;
            if (z.ausDatei && z.rate == z.rateVorher && z.name == z.nameVorher) {
                ziel.push_back({z.rate, z.name, z.zeileImFile});
                continue;
            }
            if (!rate.empty() && !GanzeZahl(rate, 0, 99))
                throw SeitenFehler(Ersetze(TextOder(1117, "Activity %1 of list %2 (%3): the rate \"%4\" is no whole "
                                                          "number from 0 to 99 (leave it empty for a heading line). "
                                                          "Nothing was saved; please correct it."),
                                           {std::to_string(nr), std::to_string(liste), name, z.rate}),
                                   3, liste, static_cast<size_t>(nr - 1));
            ziel.push_back({rate, name});
        }
        ++liste;
    }
    return a;
}

std::map<std::string, std::string> Umbenennungen(const std::vector<std::string>& alt, const std::vector<std::string>& neu) {
    // The reader keeps 26 characters of a long name, and the blocks are found by what it keeps.
    auto kurz = [](const std::string& n) { return n.substr(0, 26); };
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < alt.size() && i < neu.size(); ++i) {
        std::string a = kurz(alt[i]), n = kurz(neu[i]);
        if (!a.empty() && !n.empty() && a != n) m.emplace(a, n);
    }
    return m;
}

}  // namespace kestrum
