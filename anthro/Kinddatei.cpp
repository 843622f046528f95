#include "anthro/Kinddatei.h"

#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"

#include <algorithm>
#include <map>

namespace kestrum {

namespace {

bool IstOrdnung(const std::string& o) { return o == "dmy" || o == "mdy" || o == "ymd"; }

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

bool IstNotizzeile(const std::string& z) { return z.rfind("AI:", 0) == 0; }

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
    std::string text = LiesDateiText(pfad_);
    try {
        AusText(text);
    } catch (const EinAusgabeFehler&) {
        throw EinAusgabeFehler(Ersetze("The file %1 is not a child measurement file: its first line names no "
                                       "date order (dmy, mdy or ymd).",
                                       {pfad_}));
    }
}

void Kinddatei::AusText(const std::string& text) {
    datumsformat_ = IstOrdnung(SystemDatumsformat) ? SystemDatumsformat : "dmy";
    vorspann_.clear();
    bloecke_.clear();
    std::vector<std::string> zeilen = TeileZeilen(text);
    if (zeilen.empty() || (zeilen.size() == 1 && zeilen[0].empty())) return;
    std::string format = Getrimmt(zeilen[0]);
    if (!IstOrdnung(format)) throw EinAusgabeFehler("no date order");
    datumsformat_ = format;
    Block* block = nullptr;
    bool marke = false;  // a marker line was read and its block has no name line yet
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (z.size() == 1 && z[0] == KindMarke) {
            marke = true;
            block = nullptr;
            continue;
        }
        if (z.empty()) continue;  // the closing line, and blank rows that carry nothing
        if (marke) {
            bloecke_.push_back({{z}});
            block = &bloecke_.back();
            marke = false;
        } else if (block) {
            block->zeilen.push_back(z);
        } else {
            vorspann_.push_back(z);
        }
    }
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
    if (i < z.size()) k.junge = z[i++] == "m";
    // Without its birth date the child cannot be shown: the form would keep the one before.
    if (i >= z.size() || IstNotizzeile(z[i]))
        throw KonvertierungsFehler(
            Ersetze(TextOder(793, "The file holds no birth date for %1, so the child cannot be shown."), {z[0]}));
    k.geburtsdatum = DatumUmwandeln(z[i++]);
    if (!KindDatum(k.geburtsdatum))
        throw KonvertierungsFehler(Ersetze("The birth date \"%1\" of %2 is no date.", {k.geburtsdatum, z[0]}));
    // A block without its notes line starts its rows right after the birth date.
    if (i < z.size() && IstNotizzeile(z[i])) {
        std::string n = z[i++].substr(3);
        k.notizen = n.rfind(' ', 0) == 0 ? n.substr(1) : n;
    }
    for (; i < z.size(); ++i) {
        std::vector<std::string> f = Felder(z[i]);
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
        size_t zeilen = z.size() > 3 && IstNotizzeile(z[3]) ? 4 : 3;
        for (size_t i = zeilen; i < z.size(); ++i) z[i] = ZeileUmgewandelt(z[i]);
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
    z.push_back({});
    return VerbindeZeilen(z);
}

void Kinddatei::Schreibe() const {
    std::string ordner = pfad_.substr(0, pfad_.find_last_of('/') + 1);
    SchreibeDateiMitBak(pfad_, Text(), ordner + KindBakname);
}

Kindschluessel Kinddatei::Speichere(const Kind& k, const std::optional<Kindschluessel>& geladen,
                                    std::vector<int>* ohneDatum) {
    Kinddatei neu = *this;
    neu.InSystemformat();
    Block b{Blockzeilen(k, ohneDatum)};
    // The name line read ("Amina", without a blank) and the one written (" Amina") may differ in
    // form alone: it is still the child of that block, and keeps its line as it stands.
    std::string familie, vorname;
    if (geladen) TeileName(geladen->name, familie, vorname);
    if (geladen && Namenszeile(familie, vorname) == b.zeilen[0]) b.zeilen[0] = geladen->name;
    Kindschluessel s{0, b.zeilen[0]};
    if (geladen && neu.Gilt(*geladen) && geladen->name == s.name) {
        s.block = geladen->block;
        neu.bloecke_[s.block] = std::move(b);
    } else {
        s.block = neu.bloecke_.size();
        neu.bloecke_.push_back(std::move(b));
    }
    neu.Schreibe();
    *this = std::move(neu);
    return s;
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
