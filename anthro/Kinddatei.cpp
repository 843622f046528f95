#include "anthro/Kinddatei.h"

#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Kodierung.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace kestrum {

namespace {

bool IstOrdnung(const std::string& o) { return o == "dmy" || o == "mdy" || o == "ymd"; }

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

bool IstNotizzeile(const std::string& z) { return z.rfind("AI:", 0) == 0; }

bool IstMarke(const std::string& z) { return z.size() == 1 && z[0] == KindMarke; }

bool IstGeschlecht(const std::string& z) { return z == "f" || z == "m" || z == "F" || z == "M"; }

// A date as the writer gives it: digits and separators, nothing else (whether it is a whole date
// is the reading's question).
bool HatDatumsform(const std::string& z) {
    if (z.empty() || z.size() > 12) return false;
    int ziffern = 0;
    for (char c : z) {
        if (c >= '0' && c <= '9') ++ziffern;
        else if (c != '.' && c != '/' && c != '-' && c != ' ') return false;
    }
    return ziffern >= 4;
}

// DatumUmwandeln reads the data's order from DateiDatumsformat; this file's order for a while.
class ImFormat {
public:
    explicit ImFormat(const std::string& format) : vorher_(DateiDatumsformat) { DateiDatumsformat = format; }
    ~ImFormat() { DateiDatumsformat = vorher_; }
    ImFormat(const ImFormat&) = delete;
    ImFormat& operator=(const ImFormat&) = delete;

private:
    std::string vorher_;
};

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> f;
    size_t p = 0;
    for (;;) {
        size_t t = zeile.find('\t', p);
        f.push_back(zeile.substr(p, t == std::string::npos ? std::string::npos : t - p));
        if (t == std::string::npos) break;
        p = t + 1;
    }
    return f;
}

// A visit row as the writer gives it: date, kg, cm and at an oedema visit "y". A row of other
// fields (a stray TAB, a lost one) would show its values in the wrong columns.
bool IstMesszeile(const std::string& z) {
    if (z.find('\t') == std::string::npos) return false;
    std::vector<std::string> f = Felder(z);
    return f.size() == 3 || (f.size() == 4 && f[3] == "y");
}

// Where each line of a block stands: name, sex, birth date, then the notes line (when there is
// one) and the visit rows. What fits none of these is kept as it stands and not shown.
struct Gliederung {
    size_t notiz = std::string::npos;
    bool notizOhneKennung = false;  // the notes line lost its "AI:"
    std::vector<size_t> zeilen;     // visit rows
    std::vector<size_t> fremd;      // lines that are none of these
};

Gliederung Gliedere(const std::vector<std::string>& z) {
    Gliederung g;
    size_t i = 3;
    // Notes never hold a TAB: a line with one is a row, fitting or not.
    if (i < z.size() && (IstNotizzeile(z[i]) || z[i].find('\t') == std::string::npos)) {
        g.notiz = i;
        g.notizOhneKennung = !IstNotizzeile(z[i]);
        ++i;
    }
    for (; i < z.size(); ++i) (!IstMesszeile(z[i]) ? g.fremd : g.zeilen).push_back(i);
    return g;
}

std::string DateinameVon(const std::string& pfad) {
    size_t p = pfad.find_last_of("/\\");
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// The first TAB field of a row line converted to the system's order, the rest as it was.
std::string ZeileUmgewandelt(const std::string& zeile) {
    size_t t = zeile.find('\t');
    if (t == std::string::npos) return DatumUmwandeln(zeile);
    return DatumUmwandeln(zeile.substr(0, t)) + zeile.substr(t);
}

}  // namespace

std::string Namenszeile(const std::string& familienname, const std::string& vorname) {
    return Dateifeld(OhneEndLeer(familienname) + " " + OhneEndLeer(vorname));
}

void TeileName(const std::string& zeile, std::string& familienname, std::string& vorname) {
    size_t b = zeile.find(' ');
    if (b == std::string::npos) {
        familienname.clear();
        vorname = zeile;
        return;
    }
    familienname = zeile.substr(0, b + 1);
    vorname = zeile.substr(b + 1);
}

std::string Dateifeld(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

std::vector<std::string> Blockzeilen(const Kind& k, std::vector<int>* ohneDatum) {
    std::vector<std::string> z;
    z.push_back(Namenszeile(k.familienname, k.vorname));
    z.push_back(k.junge ? "m" : "f");
    z.push_back(Dateifeld(k.geburtsdatum));
    z.push_back("AI: " + Dateifeld(k.notizen));
    for (size_t i = 0; i < k.zeilen.size(); ++i) {
        const Messzeile& m = k.zeilen[i];
        if (!m.HatMesswert()) continue;
        if (m.datum.empty()) {
            if (ohneDatum) ohneDatum->push_back(static_cast<int>(i) + 1);
            continue;
        }
        std::string zeile = Dateifeld(m.datum) + "\t" + Dateifeld(m.gewicht) + "\t" + Dateifeld(m.groesse);
        if (m.oedem) zeile += "\ty";
        z.push_back(zeile);
    }
    return z;
}

Kinddatei Kinddatei::ImProgrammordner() { return Kinddatei(Programmordner + KindDateiname); }

void Kinddatei::Laden() {
    if (!DateiExistiert(pfad_)) {
        AusText({});
        return;
    }
    AusText(LiesDateiText(pfad_));
}

void Kinddatei::AusText(const std::string& roh) {
    datumsformat_ = IstOrdnung(SystemDatumsformat) ? SystemDatumsformat : "dmy";
    vorspann_.clear();
    nachspann_.clear();
    bloecke_.clear();
    bericht_.Leeren();
    const std::string datei = DateinameVon(pfad_.empty() ? std::string(KindDateiname) : pfad_);
    std::string text = roh;
    std::string fehlt;
    if (std::optional<std::string> cp = Utf8NachCp1252(roh, fehlt)) {
        if (!fehlt.empty())
            throw EinAusgabeFehler(Ersetze(TextOder(419, "The file %1 is written in UTF-8 and holds the character "
                                                         "\"%2\", which this program cannot store. Save it "
                                                         "as ANSI (Windows-1252) text and open it again."),
                                           {pfad_.empty() ? datei : pfad_, fehlt}));
        text = *cp;
        bericht_.Datei(datei, TextOder(420, "written in UTF-8 (as a text editor saves it): read as Windows-1252 "
                                            "text, and saved so"),
                       false);
    }
    std::vector<std::string> zeilen = TeileZeilen(text);
    Lesebericht ende;
    PruefeZeilenende(text, datei, ende);
    if (zeilen.empty() || (zeilen.size() == 1 && zeilen[0].empty())) return;
    std::string format = Getrimmt(zeilen[0]);
    if (!IstOrdnung(format)) {
        bericht_.Leeren();
        throw EinAusgabeFehler(Ersetze("The file %1 is not a child measurement file: its first line names no "
                                       "date order (dmy, mdy or ymd).",
                                       {pfad_}));
    }
    datumsformat_ = format;
    auto melde = [&](size_t i, const std::string& getan) {
        bericht_.Zeile(datei, static_cast<long>(i) + 1, zeilen[i], getan, false);
    };
    // The head of a child where no mark opens it: a name line, then its sex and birth date.
    auto kopf = [&](size_t i) {
        return i + 2 < zeilen.size() && !zeilen[i].empty() && !IstMesszeile(zeilen[i]) &&
               !IstMarke(zeilen[i]) && IstGeschlecht(zeilen[i + 1]) && HatDatumsform(zeilen[i + 2]);
    };
    Block* block = nullptr;
    bool marke = false;  // a marker line was read and its block has no name line yet
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (IstMarke(z)) {
            marke = true;
            block = nullptr;
            continue;
        }
        if (z.empty()) continue;  // the closing line, and blank rows that carry nothing
        // Past a block's head, a line that is no visit row may be a damaged or missing mark
        // before the next child: without this, that child's visits would become this one's.
        const bool imKopf = block && block->zeilen.size() < 3;
        if (!marke && !imKopf && !IstMesszeile(z)) {
            const std::string beginn =
                TextOder(421, "read as the start of the next record: its mark line is damaged or missing");
            if (z.size() == 1 && kopf(i + 1)) {
                melde(i, beginn);
                marke = true;
                block = nullptr;
                continue;
            }
            if (kopf(i)) {
                melde(i, beginn);
                marke = true;
            }
        }
        if (marke) {
            bloecke_.push_back({{z}, {static_cast<long>(i)}});
            block = &bloecke_.back();
            marke = false;
        } else if (block) {
            block->zeilen.push_back(z);
            block->nummern.push_back(static_cast<long>(i));
        } else {
            vorspann_.push_back(z);
            melde(i, TextOder(426, "belongs to no record: kept as it stands"));
        }
    }
    // A mark with nothing after it (a file cut there) stays at the end.
    if (marke) nachspann_.push_back(std::string(1, KindMarke));
    for (const Block& b : bloecke_) {
        const std::vector<std::string>& z = b.zeilen;
        auto meldeB = [&](size_t k, const std::string& getan) { melde(static_cast<size_t>(b.nummern[k]), getan); };
        if (z.size() > 1 && z[1] != "f" && z[1] != "m")
            meldeB(1, Ersetze(TextOder(431, "not a sex code of this file: read as %1"),
                              {z[1] == "M" ? "m" : "f"}));
        Gliederung g = Gliedere(z);
        if (g.notizOhneKennung) meldeB(g.notiz, TextOder(459, "read as the notes (their mark \"AI:\" is damaged)"));
        for (size_t k : g.fremd)
            meldeB(k, TextOder(475, "fits no line of its record (other fields than its layout, or text where a row "
                                    "belongs): kept as it stands, not shown"));
    }
    bericht_.Uebernimm(ende);
}

const std::string& Kinddatei::Name(size_t block) const {
    static const std::string leer;
    return block < bloecke_.size() ? bloecke_[block].zeilen[0] : leer;
}

std::vector<Kindeintrag> Kinddatei::Liste() const {
    std::map<std::string, int> anzahl;
    for (const Block& b : bloecke_) ++anzahl[b.zeilen[0]];
    std::vector<Kindeintrag> liste;
    ImFormat format(datumsformat_);
    for (size_t i = 0; i < bloecke_.size(); ++i) {
        const std::string& name = bloecke_[i].zeilen[0];
        Kindeintrag e{{i, name}, name};
        if (anzahl[name] > 1 && bloecke_[i].zeilen.size() > 2)
            e.anzeige += " (" + DatumUmwandeln(bloecke_[i].zeilen[2]) + ")";
        liste.push_back(std::move(e));
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Kindeintrag& a, const Kindeintrag& b) {
        return a.schluessel.name.substr(0, 7) < b.schluessel.name.substr(0, 7);
    });
    return liste;
}

bool Kinddatei::Gilt(const Kindschluessel& s) const { return s.block < bloecke_.size() && Name(s.block) == s.name; }

Kind Kinddatei::Lies(size_t block) const {
    if (block >= bloecke_.size()) throw BereichsFehler("There is no such child in the file.");
    const std::vector<std::string>& z = bloecke_[block].zeilen;
    ImFormat format(datumsformat_);
    Kind k;
    TeileName(z[0], k.familienname, k.vorname);
    size_t i = 1;
    if (i < z.size()) k.junge = z[i] == "m" || z[i] == "M";
    ++i;
    // Without its birth date the child cannot be shown: the form would keep the one before.
    if (i >= z.size() || IstNotizzeile(z[i]))
        throw KonvertierungsFehler(
            Ersetze(TextOder(793, "The file holds no birth date for %1, so the child cannot be shown."), {z[0]}));
    k.geburtsdatum = DatumUmwandeln(z[i++]);
    if (!KindDatum(k.geburtsdatum))
        throw KonvertierungsFehler(Ersetze("The birth date \"%1\" of %2 is no date.", {k.geburtsdatum, z[0]}));
    // A block without its notes line starts its rows right after the birth date.
    const Gliederung g = Gliedere(z);
    if (g.notiz != std::string::npos) {
        const std::string& zeile = z[g.notiz];
        // A damaged mark of three bytes ("AJ:", "Ai:") still stands before the notes.
        std::string n = zeile.size() >= 3 && zeile[2] == ':' ? zeile.substr(3) : zeile;
        k.notizen = n.rfind(' ', 0) == 0 ? n.substr(1) : n;
    }
    for (size_t r : g.zeilen) {
        std::vector<std::string> f = Felder(z[r]);
        Messzeile m;
        m.datum = DatumUmwandeln(f[0]);
        if (f.size() > 1) m.gewicht = f[1];
        if (f.size() > 2) m.groesse = f[2];
        m.oedem = f.size() > 3 && f[3] == "y";
        k.zeilen.push_back(std::move(m));
    }
    return k;
}

void Kinddatei::InSystemformat() {
    const std::string ziel = IstOrdnung(SystemDatumsformat) ? SystemDatumsformat : "dmy";
    ImFormat format(datumsformat_);
    for (Block& b : bloecke_) {
        std::vector<std::string>& z = b.zeilen;
        if (z.size() > 2) z[2] = DatumUmwandeln(z[2]);
        for (size_t i : Gliedere(z).zeilen) z[i] = ZeileUmgewandelt(z[i]);
    }
    datumsformat_ = ziel;
}

std::string Kinddatei::Text() const {
    std::vector<std::string> z;
    z.push_back(datumsformat_);
    z.insert(z.end(), vorspann_.begin(), vorspann_.end());
    for (const Block& b : bloecke_) {
        z.push_back(std::string(1, KindMarke));
        z.insert(z.end(), b.zeilen.begin(), b.zeilen.end());
    }
    z.insert(z.end(), nachspann_.begin(), nachspann_.end());
    z.push_back({});
    return VerbindeZeilen(z);
}

void Kinddatei::Schreibe() const {
    std::string ordner = pfad_.substr(0, pfad_.find_last_of('/') + 1);
    SchreibeDateiMitBak(pfad_, Text(), ordner + KindBakname);
}

Kindschluessel Kinddatei::Speichere(const Kind& k, const std::optional<Kindschluessel>& geladen,
                                    std::vector<int>* ohneDatum, bool umbenennen) {
    Kinddatei neu = *this;
    neu.InSystemformat();
    Block b{Blockzeilen(k, ohneDatum), {}};
    // The name line read ("Amina", without a blank) and the one written (" Amina") may differ in
    // form alone: it is still the child of that block, and keeps its line as it stands.
    std::string familie, vorname;
    if (geladen) TeileName(geladen->name, familie, vorname);
    if (geladen && Namenszeile(familie, vorname) == b.zeilen[0]) b.zeilen[0] = geladen->name;
    Kindschluessel s{0, b.zeilen[0]};
    if (geladen && neu.Gilt(*geladen) && (geladen->name == s.name || umbenennen)) {
        s.block = geladen->block;
        // What the block held that the window could not show stays, after the visits.
        const Block& alt = neu.bloecke_[s.block];
        for (size_t i : Gliedere(alt.zeilen).fremd) b.zeilen.push_back(alt.zeilen[i]);
        neu.bloecke_[s.block] = std::move(b);
    } else {
        s.block = neu.bloecke_.size();
        neu.bloecke_.push_back(std::move(b));
    }
    neu.Schreibe();
    *this = std::move(neu);
    return s;
}

bool Kinddatei::NameGeaendert(const Kind& k, const Kindschluessel& geladen) {
    std::string familie, vorname;
    TeileName(geladen.name, familie, vorname);
    return Namenszeile(familie, vorname) != Namenszeile(k.familienname, k.vorname);
}

bool Kinddatei::Loesche(const Kindschluessel& s) {
    if (!Gilt(s)) return false;
    Kinddatei neu = *this;
    neu.bloecke_.erase(neu.bloecke_.begin() + static_cast<std::ptrdiff_t>(s.block));
    neu.Schreibe();
    *this = std::move(neu);
    return true;
}

}  // namespace kestrum
