/*
 * Converts between the description file's content and the editor's pages, and edits the lines of
 * "deckung.dat" and "comment.dat" in memory. SeitenAus fills the pages and records each activity
 * row's file line and its shown values. AenderungAusSeiten later turns the edited pages back into
 * a SprachdateiAenderung, throwing SeitenFehler with page, list and row so the offending cell can
 * be found. Deckungsdatei keeps only its lines and re-reads the blocks on every call, so each
 * result reflects every earlier Speichere or Umbenennen. Umbenennungen builds the map that
 * Umbenennen and BenenneKommentareUm apply.
 */
#include "fooddb/BeschreibungenDaten.h"

#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "plan/Deckungslisten.h"
#include "platform/Fehler.h"

#include <charconv>

namespace kestrum {

namespace {

// Does not trim langname; Speichere passes a name already stripped of trailing blanks.
std::string Kopf(const std::string& langname) { return std::string(1, DeckungsKopfzeichen) + langname; }

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A whole number from lo to hi, nothing else.
bool GanzeZahl(const std::string& s, int lo, int hi) {
    // The leading-sign check refuses "-3" and "+3", and the end check refuses "5x". An
    // out-of-range value sets ec. Example: "007" gives 7 and passes for 0..255.
    int v = -1;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && s[0] != '-' && s[0] != '+' && ec == std::errc() && p == s.data() + s.size() && v >= lo && v <= hi;
}

// Splits "[rate] name": the rate is the trimmed text between the brackets, and the name starts two
// characters after ']'. Example: "[12] Walking" gives rate "12" and name "Walking", while "[12]"
// gives an empty name. A line not starting with '[' becomes the whole name with an empty rate.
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
        // These copies let AenderungAusSeiten tell an untouched row from an edited one.
        a.rateVorher = a.rate;
        a.nameVorher = a.name;
        v.push_back(std::move(a));
    }
    return v;
}

}  // namespace

std::vector<std::string> Deckungsdatei::Codes(const std::string& langname) const {
    std::vector<std::string> codes;
    // The blocks are parsed afresh here, so a list just saved is found the way the letter would
    // find it.
    const std::vector<Deckungsliste> listen = LiesDeckungslisten(z_);
    if (const Deckungsliste* l = FindeDeckungsliste(listen, langname))
        for (const std::string& c : l->codes)
            if (CodeGefunden(SucheCode(c))) codes.push_back(c);
    return codes;
}

std::vector<std::string> Deckungsdatei::CodesOhneLebensmittel(const std::string& langname) const {
    std::vector<std::string> codes;
    const std::vector<Deckungsliste> listen = LiesDeckungslisten(z_);
    if (const Deckungsliste* l = FindeDeckungsliste(listen, langname))
        for (const std::string& c : l->codes)
            if (!CodeGefunden(SucheCode(c))) codes.push_back(c);
    return codes;
}

void Deckungsdatei::Speichere(const std::string& langname, const std::vector<std::string>& codes) {
    // An empty name matches no block below, so its codes can only be appended.
    const std::string name = OhneEndLeer(langname);
    std::vector<std::string> block;
    if (!codes.empty()) {
        block.push_back(Kopf(name));
        block.emplace_back();
        block.insert(block.end(), codes.begin(), codes.end());
        block.emplace_back();
    }
    const std::vector<Deckungsliste> listen = LiesDeckungslisten(z_);
    std::vector<size_t> gleich;
    for (size_t i = 0; i < listen.size(); ++i)
        if (!name.empty() && listen[i].name == name) gleich.push_back(i);
    if (gleich.empty()) {
        // Neither a block to replace nor codes to add.
        if (block.empty()) return;
        while (!z_.empty() && z_.back().empty()) z_.pop_back();
        if (!z_.empty()) z_.emplace_back();
        z_.insert(z_.end(), block.begin(), block.end());
        return;
    }
    // A later block of the same name, which no reader used, would surface as the list once the
    // first went: it goes too, so the letter keeps using what the editor showed. Last first, so
    // that the positions of the others stay as read.
    for (auto it = gleich.rbegin(); it != gleich.rend(); ++it) {
        const Deckungsliste& l = listen[*it];
        // Only the first match takes the new block; since the loop runs backwards, it is handled
        // last.
        std::vector<std::string> ersatz = *it == gleich.front() ? block : std::vector<std::string>{};
        // The block before, when it ran into this header without its empty line, must not run
        // on into the lines after the one removed.
        if (ersatz.empty() && *it > 0 && listen[*it - 1].ende == l.anfang && l.ende < z_.size() &&
            !IstDeckungskopf(z_[l.ende])) {
            const Deckungsliste& v = listen[*it - 1];
            if (v.ende == v.anfang + 1) ersatz = {"", ""};  // its unused line and its end
            else if (v.ende == v.anfang + 2 || !OhneEndLeer(z_[v.ende - 1]).empty()) ersatz = {""};
        }
        // The block spans [anfang, ende), with ende exclusive.
        z_.erase(z_.begin() + static_cast<std::ptrdiff_t>(l.anfang), z_.begin() + static_cast<std::ptrdiff_t>(l.ende));
        z_.insert(z_.begin() + static_cast<std::ptrdiff_t>(l.anfang), ersatz.begin(), ersatz.end());
    }
}

void Deckungsdatei::Umbenennen(const std::map<std::string, std::string>& namen) {
    for (auto& z : z_) {
        if (!IstDeckungskopf(z)) continue;
        // substr(1) drops the header byte, and the key is compared without trailing blanks,
        // matching the keys Umbenennungen builds. Each header is looked up once, so a swap A->B,
        // B->A holds.
        auto it = namen.find(OhneEndLeer(z.substr(1)));
        if (it != namen.end()) z = Kopf(it->second);
    }
}

bool BenenneKommentareUm(std::vector<std::string>& zeilen, const std::map<std::string, std::string>& namen) {
    bool geaendert = false;
    // Lines 1 to 4 are the file's title and the letter's introduction.
    for (size_t i = 4; i < zeilen.size(); ++i) {
        // The letter finds a subject without the heading's trailing blanks.
        auto it = namen.find(OhneEndLeer(zeilen[i]));
        if (it == namen.end()) continue;
        // The whole line becomes the new name, so trailing blanks after the old name are dropped.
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
    // The headings are counted from 1, matching the Feld indexing of the content.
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
        // Only the decimals are trimmed: "  2 " is stored as "2".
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
            // A blank row is skipped but has already been counted, so nr in an error message
            // matches the row on screen.
            if (rate.empty() && Getrimmt(name).empty()) continue;
            // The comparison uses the raw, unsanitised texts, and the row keeps its file line so
            // the writer can reproduce it unchanged.
            if (z.ausDatei && z.rate == z.rateVorher && z.name == z.nameVorher) {
                ziel.push_back({z.rate, z.name, z.zeileImFile});
                continue;
            }
            // An empty rate marks a heading line. "100" throws for page 3, list liste, row nr - 1.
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
    // The reader keeps 26 characters of a long name, and the blocks are found by what it keeps,
    // without trailing blanks.
    auto kurz = [](const std::string& n) { return OhneEndLeer(n.substr(0, 26)); };
    std::map<std::string, std::string> m;
    // Pairs names by position, up to the shorter list.
    for (size_t i = 0; i < alt.size() && i < neu.size(); ++i) {
        std::string a = kurz(alt[i]), n = kurz(neu[i]);
        // emplace keeps the first mapping when two nutrients share one old short name.
        if (!a.empty() && !n.empty() && a != n) m.emplace(a, n);
    }
    return m;
}

}  // namespace kestrum
