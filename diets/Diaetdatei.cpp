/*
 * Keeps the diet file as its lines and finds type sections, meal lists and meal blocks by scanning
 * for lines that begin with "#" or "*". Reading a meal splits its block into components, label and
 * hints. Writing rebuilds the block with Blockzeilen, which reuses lines of the block it replaces,
 * so lines that were not changed stay byte for byte. Each edit first runs RichteTypEin so the type
 * line, its unused line and the list's closing empty line exist. It then works out the list and
 * block ranges again, because every insert or erase shifts the indices after it.
 */
#include "diets/Diaetdatei.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lesebericht.h"
#include "platform/Datei.h"

#include <algorithm>

namespace kestrum {

namespace {

bool BeginntMit(const std::string& s, char c) { return !s.empty() && s[0] == c; }
// A type or block line; either one ends a meal list, and Block also stops a block at the next one.
bool IstMarke(const std::string& s) { return BeginntMit(s, '#') || BeginntMit(s, '*'); }

// A cell of a component: a TAB, CR or LF inside it would split or end the line.
std::string Zelle(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// A line that must not be read as a type or block line.
std::string OhneMarke(std::string s) { return IstMarke(s) ? " " + s : s; }

// The parts of a block's lines [anfang, ende) as they stand, the block line at anfang.
struct Blockteile {
    std::vector<std::string> komponenten;
    bool mitLabel = false;
    std::string label;
    std::vector<std::string> hinweise;  // trailing empty lines removed
};

// Example: "*Lunch", "", "150\tA1\tBread\t", "", "Hint:", "h1", "" gives one component, the label
// "Hint:" and the hints {"h1"}. A block that ends right after its components (or after their empty
// line) has no label.
Blockteile Gliedere(const std::vector<std::string>& z, size_t anfang, size_t ende) {
    Blockteile t;
    size_t i = anfang + 1;
    // The empty line after the block line; a hand-written block without it loses nothing.
    if (i < ende && z[i].empty()) ++i;
    for (; i < ende && !z[i].empty(); ++i) t.komponenten.push_back(z[i]);
    // Only a line after this empty one makes a label, so mitLabel stays false when the block ends
    // here.
    if (i < ende) ++i;  // the empty line after the components
    if (i < ende) {
        t.mitLabel = true;
        t.label = z[i];
        t.hinweise.assign(z.begin() + static_cast<long>(i + 1), z.begin() + static_cast<long>(ende));
        while (!t.hinweise.empty() && t.hinweise.back().empty()) t.hinweise.pop_back();
    }
    return t;
}

}  // namespace

// Fills amount, code and name in turn at the first TABs, and the portion takes the rest with any
// further TABs. A line with fewer fields leaves the later ones empty: "150\tX12" gives amount
// "150", code "X12", and an empty name and portion.
Diaetkomponente Diaetkomponente::AusZeile(const std::string& zeile) {
    Diaetkomponente k;
    std::string* felder[] = {&k.menge, &k.code, &k.name};
    size_t pos = 0;
    for (std::string* f : felder) {
        size_t tab = zeile.find('\t', pos);
        if (tab == std::string::npos) {
            *f = zeile.substr(pos);
            return k;
        }
        *f = zeile.substr(pos, tab - pos);
        pos = tab + 1;
    }
    k.portion = zeile.substr(pos);
    return k;
}

std::string Diaetkomponente::Zeile() const { return menge + "\t" + code + "\t" + name + "\t" + portion; }

Diaetdatei Diaetdatei::Lies(const std::string& pfad) { return Diaetdatei(LiesZeilen(pfad)); }

Diaetdatei Diaetdatei::Lies(const std::string& pfad, Lesebericht& bericht) {
    const std::string inhalt = LiesDateiText(pfad);
    Diaetdatei d(TeileZeilen(inhalt));
    // The part after the last "/" or "\", or the whole path when it has neither.
    const std::string name = pfad.substr(pfad.find_last_of("/\\") == std::string::npos ? 0 : pfad.find_last_of("/\\") + 1);
    PruefeZeilenende(inhalt, name, bericht);
    // Showing a meal writes its block back in the block layout; a block that does not read back
    // as it stands (an empty line too many, a line doubled, a cut) would change unasked.
    for (const std::string& typ : d.Typen()) {
        const int t = d.Typzeile(typ);
        for (const std::string& meal : d.Mahlzeiten(typ)) {
            const std::optional<Bereich> b = d.Block(static_cast<size_t>(t), meal);
            const std::optional<Diaetmahlzeit> m = d.Mahlzeit(typ, meal);
            if (!b || !m) continue;
            const std::vector<std::string> gelesen(d.zeilen_.begin() + static_cast<long>(b->anfang),
                                                   d.zeilen_.begin() + static_cast<long>(b->ende));
            // The block's own lines are passed as `gelesen`, so every unchanged line is written
            // back as it stands. A difference can come only from the layout: a missing or extra
            // empty line, a doubled line, or a block cut short.
            if (Blockzeilen(*m, StandardLabel(), gelesen) != gelesen)
                bericht.Zeile(name, static_cast<long>(b->anfang) + 1, "*" + meal,
                              TextOder(479, "the meal's block is not laid out as the editor writes it; showing the meal rewrites it"),
                              false);
        }
    }
    return d;
}

std::string Diaetdatei::Text() const { return VerbindeZeilen(zeilen_); }

void Diaetdatei::Schreibe(const std::string& pfad) const { SchreibeDateiSicher(pfad, Text()); }

std::string Diaetdatei::Titel() const { return zeilen_.empty() ? std::string() : zeilen_[0]; }

// Falls back to the English text when language text 324 is empty; the ":" is added either way.
std::string Diaetdatei::StandardLabel() {
    const std::string& t = kestrum::Text(324);
    return (t.empty() ? std::string("Preparation hint") : t) + ":";
}

std::vector<std::string> Diaetdatei::Typen() const {
    std::vector<std::string> typen;
    // Starting at 1 keeps the title out of the list even when it begins with "#".
    for (size_t i = 1; i < zeilen_.size(); ++i)
        if (BeginntMit(zeilen_[i], '#')) typen.push_back(zeilen_[i].substr(1));
    return typen;
}

int Diaetdatei::Typzeile(const std::string& typ) const {
    const std::string gesucht = "#" + typ;
    for (size_t i = 1; i < zeilen_.size(); ++i)
        if (zeilen_[i] == gesucht) return static_cast<int>(i);
    return -1;
}

// Only a "#" line ends a section; block lines ("*") belong to it.
size_t Diaetdatei::Abschnittsende(size_t typzeile) const {
    size_t i = typzeile + 1;
    while (i < zeilen_.size() && !BeginntMit(zeilen_[i], '#')) ++i;
    return i;
}

// Skips the unused line after the type line. anfang is clamped to the section end, so a type line
// at the end of the file gives an empty list.
Diaetdatei::Bereich Diaetdatei::Liste(size_t typzeile) const {
    const size_t ende = Abschnittsende(typzeile);
    Bereich b;
    b.anfang = std::min(typzeile + 2, ende);
    b.ende = b.anfang;
    while (b.ende < ende && !zeilen_[b.ende].empty() && !IstMarke(zeilen_[b.ende])) ++b.ende;
    return b;
}

// The block runs up to the next "#" or "*" line, so the empty lines after its hints belong to it.
// The next section's type line always stops it.
std::optional<Diaetdatei::Bereich> Diaetdatei::Block(size_t typzeile, const std::string& name) const {
    const size_t ende = Abschnittsende(typzeile);
    const std::string gesucht = "*" + name;
    for (size_t i = typzeile + 1; i < ende; ++i) {
        if (zeilen_[i] != gesucht) continue;
        Bereich b{i, i + 1};
        while (b.ende < zeilen_.size() && !IstMarke(zeilen_[b.ende])) ++b.ende;
        return b;
    }
    return std::nullopt;
}

// An unknown type gives an empty list.
std::vector<std::string> Diaetdatei::Mahlzeiten(const std::string& typ) const {
    int t = Typzeile(typ);
    if (t < 0) return {};
    Bereich l = Liste(static_cast<size_t>(t));
    return {zeilen_.begin() + static_cast<long>(l.anfang), zeilen_.begin() + static_cast<long>(l.ende)};
}

std::optional<Diaetmahlzeit> Diaetdatei::Mahlzeit(const std::string& typ, const std::string& name) const {
    int t = Typzeile(typ);
    if (t < 0) return std::nullopt;
    std::optional<Bereich> b = Block(static_cast<size_t>(t), name);
    if (!b) return std::nullopt;
    const Blockteile teile = Gliedere(zeilen_, b->anfang, b->ende);
    Diaetmahlzeit m;
    m.name = name;
    for (const std::string& z : teile.komponenten) m.komponenten.push_back(Diaetkomponente::AusZeile(z));
    if (teile.mitLabel) {
        m.hinweislabel = teile.label;
        m.hinweise = teile.hinweise;
    }
    return m;
}

// A component is matched by its parsed fields, so a raw line with extra TABs in the portion still
// counts as unchanged. The label is reused only when it equals the old label, and a hint only when
// the same text occurs among the old hints.
std::vector<std::string> Diaetdatei::Blockzeilen(const Diaetmahlzeit& m, const std::string& standardLabel,
                                                 const std::vector<std::string>& gelesen) {
    // What is as the block read it is written as it was read (a component line with a field after
    // the portion text, a hint with a TAB); only what was typed is cleaned.
    const Blockteile alt = gelesen.empty() ? Blockteile{} : Gliedere(gelesen, 0, gelesen.size());
    auto gelesenWie = [](const std::vector<std::string>& zeilen, const std::string& s) {
        return std::find(zeilen.begin(), zeilen.end(), s) != zeilen.end();
    };
    std::vector<std::string> z;
    z.push_back("*" + Zelle(m.name));
    z.emplace_back();
    for (const Diaetkomponente& k : m.komponenten) {
        // A row whose four fields are all empty is dropped rather than written as a line of TABs.
        if (k.Leer()) continue;
        auto roh = std::find_if(alt.komponenten.begin(), alt.komponenten.end(),
                                [&k](const std::string& l) { return Diaetkomponente::AusZeile(l) == k; });
        if (roh != alt.komponenten.end()) {
            z.push_back(*roh);
            continue;
        }
        Diaetkomponente s{Zelle(k.menge), Zelle(k.code), Zelle(k.name), Zelle(k.portion)};
        z.push_back(OhneMarke(s.Zeile()));
    }
    z.emplace_back();
    // A block read without a label gains the standard one when it is written back.
    if (m.hinweislabel.empty())
        z.push_back(standardLabel);
    else if (alt.mitLabel && m.hinweislabel == alt.label)
        z.push_back(alt.label);
    else
        z.push_back(OhneMarke(Zelle(m.hinweislabel)));
    // Trailing empty hints are dropped so that only the single empty line below closes the block;
    // otherwise it would grow on every save.
    std::vector<std::string> h = m.hinweise;
    while (!h.empty() && h.back().empty()) h.pop_back();
    for (const std::string& s : h) z.push_back(gelesenWie(alt.hinweise, s) ? s : OhneMarke(Zelle(s)));
    z.emplace_back();
    return z;
}

size_t Diaetdatei::RichteTypEin(const std::string& typ) {
    if (zeilen_.empty()) zeilen_.emplace_back();  // the title
    int t = Typzeile(typ);
    if (t < 0) {
        zeilen_.push_back("#" + typ);
        t = static_cast<int>(zeilen_.size() - 1);
    }
    const size_t tz = static_cast<size_t>(t);
    // A section that is only the type line gets its unused line. Example: ["T", "#Lunch"] becomes
    // ["T", "#Lunch", ""], and the step below makes it ["T", "#Lunch", "", ""].
    if (Abschnittsende(tz) == tz + 1) zeilen_.insert(zeilen_.begin() + static_cast<long>(tz + 1), std::string());
    Bereich l = Liste(tz);
    // The list must end with an empty line, or a list line added at its end would run into the
    // next block.
    if (l.ende >= zeilen_.size() || !zeilen_[l.ende].empty())
        zeilen_.insert(zeilen_.begin() + static_cast<long>(l.ende), std::string());
    return tz;
}

// The list line is renamed in place or added before the list's closing empty line. Block is looked
// up only after that, because the insert shifts every later line.
void Diaetdatei::SchreibeMahlzeit(const std::string& typ, const std::string& alterName, const Diaetmahlzeit& m) {
    const size_t tz = RichteTypEin(typ);
    Bereich l = Liste(tz);
    auto listenzeile = std::find(zeilen_.begin() + static_cast<long>(l.anfang),
                                 zeilen_.begin() + static_cast<long>(l.ende), alterName);
    if (listenzeile != zeilen_.begin() + static_cast<long>(l.ende))
        *listenzeile = Zelle(m.name);
    else
        zeilen_.insert(zeilen_.begin() + static_cast<long>(l.ende), Zelle(m.name));

    std::optional<Bereich> b = Block(tz, alterName);
    std::vector<std::string> gelesen;
    if (b) gelesen.assign(zeilen_.begin() + static_cast<long>(b->anfang), zeilen_.begin() + static_cast<long>(b->ende));
    std::vector<std::string> neu = Blockzeilen(m, StandardLabel(), gelesen);
    if (b) {
        // The new lines take the old block's place at the same start, so the order of the blocks
        // is kept.
        zeilen_.erase(zeilen_.begin() + static_cast<long>(b->anfang), zeilen_.begin() + static_cast<long>(b->ende));
        zeilen_.insert(zeilen_.begin() + static_cast<long>(b->anfang), neu.begin(), neu.end());
    } else {
        // A listed meal without its block: the block goes to the end of the type's section.
        zeilen_.insert(zeilen_.begin() + static_cast<long>(Abschnittsende(tz)), neu.begin(), neu.end());
    }
}

// Block is searched after the list line is erased, since that erase moves the block one line up.
bool Diaetdatei::LoescheMahlzeit(const std::string& typ, const std::string& name) {
    int t = Typzeile(typ);
    if (t < 0) return false;
    const size_t tz = static_cast<size_t>(t);
    Bereich l = Liste(tz);
    auto listenzeile = std::find(zeilen_.begin() + static_cast<long>(l.anfang),
                                 zeilen_.begin() + static_cast<long>(l.ende), name);
    if (listenzeile == zeilen_.begin() + static_cast<long>(l.ende)) return false;
    zeilen_.erase(listenzeile);
    if (std::optional<Bereich> b = Block(tz, name))
        zeilen_.erase(zeilen_.begin() + static_cast<long>(b->anfang), zeilen_.begin() + static_cast<long>(b->ende));
    return true;
}

// When vorName is not in the list, find returns the list's end, so the name goes last. The same
// happens for an empty vorName, because the list holds no empty line.
void Diaetdatei::FuegeMahlzeitEin(const std::string& typ, const std::string& vorName, const Diaetmahlzeit& m) {
    const size_t tz = RichteTypEin(typ);
    Bereich l = Liste(tz);
    auto vor = std::find(zeilen_.begin() + static_cast<long>(l.anfang), zeilen_.begin() + static_cast<long>(l.ende),
                         vorName);
    zeilen_.insert(vor, Zelle(m.name));

    std::vector<std::string> neu = Blockzeilen(m, StandardLabel());
    // The new block goes before vorName's block, or at the end of the section when that block is
    // missing.
    std::optional<Bereich> b = vorName.empty() ? std::nullopt : Block(tz, vorName);
    size_t ziel = b ? b->anfang : Abschnittsende(tz);
    zeilen_.insert(zeilen_.begin() + static_cast<long>(ziel), neu.begin(), neu.end());
}

// The order matters: blank and marker checks come first, then the unchanged name is accepted
// before the duplicate checks, so a meal may keep its own name.
Namensfehler Diaetdatei::PruefeName(const std::string& typ, const std::string& name,
                                    const std::string& alterName) const {
    if (name.find_first_not_of(' ') == std::string::npos) return Namensfehler::Leer;
    if (IstMarke(name)) return Namensfehler::Zeichen;
    if (name == alterName) return Namensfehler::Keiner;
    std::vector<std::string> liste = Mahlzeiten(typ);
    if (std::find(liste.begin(), liste.end(), name) != liste.end()) return Namensfehler::Vorhanden;
    // A block of that name without a list line would shadow the renamed meal just the same.
    int t = Typzeile(typ);
    if (t >= 0 && Block(static_cast<size_t>(t), name)) return Namensfehler::Vorhanden;
    return Namensfehler::Keiner;
}

// Only Vorhanden repeats the loop. An empty base or one beginning with a marker is returned
// unchanged. Example: with "Lunch" and "Lunch 2" taken, "Lunch" gives "Lunch 3".
std::string Diaetdatei::EindeutigerName(const std::string& typ, const std::string& basis) const {
    std::string name = basis;
    for (int n = 2; PruefeName(typ, name, {}) == Namensfehler::Vorhanden; ++n) name = basis + " " + std::to_string(n);
    return name;
}

}  // namespace kestrum
