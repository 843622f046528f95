#include "clients/Klientendatei.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace kestrum {

Feld<std::string, 1, 27> Feldnamen;
Feld<std::string, 1, MaxVerlaufsspalten> Verlaufsspalten;

namespace fs = std::filesystem;

namespace {

const char* const CRLF = "\r\n";

void NamenZuruecksetzen() {
    for (auto& n : Feldnamen) n.clear();
    for (auto& n : Verlaufsspalten) n.clear();
}
ResetRegistrierung reset(NamenZuruecksetzen);

// A settings reset also resets the client field names in memory; the open database keeps its
// own header, which is read from its file again.
StandardEinstellungenRegistrierung standard([] {
    for (int i = 16; i <= 27; ++i) Feldnamen[i].clear();
    Feldnamen[16] = TextOder(0, "Health insurance");
    for (auto& n : Verlaufsspalten) n.clear();
    Verlaufsspalten[1] = TextOder(0, "Date");
    Verlaufsspalten[2] = TextOder(0, "Blood pressure");
});

std::string Ersetze(std::string s, const std::string& was, const std::string& durch) {
    for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p + durch.size())) s.replace(p, was.size(), durch);
    return s;
}

std::string NamensFeld(const std::string& text) {
    std::string s = BereinigtesFeld(text);
    std::replace(s.begin(), s.end(), ';', ' ');
    return s;
}

std::string Notizzeile(const std::string& text) {
    // The separator inside a line would split it into two when read back.
    return Ersetze(BereinigtesFeld(text), NotizTrenner, "#11 #13");
}

// Lines 3 to 6: the snippet group caption and the caption of each list.
std::string Bausteinlabel(int liste) {
    std::string gruppe = TextOder(788, "Text snippets");
    std::string stamm = TextOder(456, "Master data");
    switch (liste) {
        case 0: return gruppe + " " + stamm + " " + TextOder(785, "General fields") + ":";
        case 1: return gruppe + " " + stamm + " " + TextOder(787, "Specific fields") + ":";
        case 2: return gruppe + " " + TextOder(448, "Notes") + ":";
        default: return gruppe + " " + TextOder(454, "Progress data") + ":";
    }
}

// Every column up to the last named one, unnamed ones too: a record's cells stand under the
// header's columns by position, so dropping an empty name would shift every other record.
std::string Zeile2(const Datenbankkopf& kopf) {
    std::string z = std::string(1, KopfMarke) + "Verlaufsdaten:\t";
    const int letzte = kopf.LetzteBenannteSpalte();
    for (int c = 0; c <= letzte; ++c) z += BereinigtesFeld(kopf.verlaufsspalten[static_cast<size_t>(c)]) + "\t";
    return z;
}

std::string MitTabs(const std::vector<std::string>& zellen) {
    std::string z;
    for (const auto& c : zellen) z += c + "\t";
    return z;
}

bool IstSchluesselzeile(const std::string& z) { return !z.empty() && z[0] == SchluesselMarke; }

// Unique across all databases, so that a state seen of one is never taken for another's.
uint64_t NaechsterStand() {
    static uint64_t zaehler = 0;
    return ++zaehler;
}

}  // namespace

std::string TextOder(int n, const char* vorgabe) {
    if (n > 0 && n <= MaxSprachtexte && !Text(n).empty()) return Text(n);
    return vorgabe;
}

void SetzeAllgemeineFeldnamen() {
    for (int i = 0; i < AllgemeineFelder; ++i)
        Feldnamen[i + 1] = TextOder(AllgemeineFeldtexte[static_cast<size_t>(i)].text,
                                    AllgemeineFeldtexte[static_cast<size_t>(i)].vorgabe);
}

std::string klient_typ::Schluessel() const { return name + ";" + vorname + ";" + titel; }

std::string AllgemeinerWert(const klient_typ& k, int nr, const std::array<std::string, 2>& geschlechter) {
    switch (nr) {
        case 1: return k.name;
        case 2: return k.vorname;
        case 3: return k.titel;
        case 4: return k.geschlecht == 0 || k.geschlecht == 1 ? geschlechter[static_cast<size_t>(k.geschlecht)] : "";
        default:
            if (nr >= 5 && nr <= AllgemeineFelder) return k.weitere[static_cast<size_t>(nr - 5)];
            return {};
    }
}

int Datenbankkopf::LetzteBenannteSpalte() const {
    for (int c = MaxVerlaufsspalten - 1; c >= 0; --c)
        if (!verlaufsspalten[static_cast<size_t>(c)].empty()) return c;
    return -1;
}

void Datenbankkopf::InGlobale() const {
    for (int i = 0; i < SpezifischeFelder; ++i) Feldnamen[16 + i] = spezifischeNamen[static_cast<size_t>(i)];
    for (int i = 0; i < MaxVerlaufsspalten; ++i) Verlaufsspalten[i + 1] = verlaufsspalten[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- lines

std::vector<std::string> TabFelder(const std::string& zeile) {
    std::vector<std::string> f;
    size_t a = 0;
    while (a < zeile.size()) {
        size_t t = zeile.find('\t', a);
        if (t == std::string::npos) {
            f.push_back(zeile.substr(a));
            break;
        }
        f.push_back(zeile.substr(a, t - a));
        a = t + 1;
    }
    return f;
}

std::string BereinigtesFeld(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n' || c == SchluesselMarke) c = ' ';
    return s;
}

klient_typ Bereinigt(const klient_typ& k) {
    klient_typ b = k;
    b.name = NamensFeld(k.name);
    b.vorname = NamensFeld(k.vorname);
    b.titel = BereinigtesFeld(k.titel);
    if (b.geschlecht != 0 && b.geschlecht != 1) b.geschlecht = -1;
    for (auto& f : b.weitere) f = BereinigtesFeld(f);
    for (auto& f : b.spezifisch) f = BereinigtesFeld(f);
    for (auto& n : b.notizen) n = Notizzeile(n);
    for (auto& p : b.plaene) {
        p.datum = BereinigtesFeld(p.datum);
        p.pfad = BereinigtesFeld(p.pfad);
        p.text = BereinigtesFeld(p.text);
    }
    for (auto& zeile : b.verlauf)
        for (auto& c : zeile) c = BereinigtesFeld(c);
    return b;
}

std::vector<std::string> Kopfzeilen(const Datenbankkopf& kopf) {
    std::vector<std::string> z;
    std::string eins = std::string(1, KopfMarke) + "Stammdaten:\t";
    for (const auto& n : kopf.spezifischeNamen) eins += BereinigtesFeld(n) + "\t";
    z.push_back(eins);
    z.push_back(Zeile2(kopf));
    for (int l = 0; l < 4; ++l) {
        std::string s = std::string(1, KopfMarke) + BereinigtesFeld(Bausteinlabel(l)) + "\t";
        for (const auto& b : kopf.bausteine[static_cast<size_t>(l)])
            if (!b.empty()) s += BereinigtesFeld(b) + "\t";
        z.push_back(s);
    }
    return z;
}

Datenbankkopf LiesKopfzeilen(const std::vector<std::string>& zeilen, const std::string& datei) {
    auto kaputt = [&](const std::string& warum) {
        return EinAusgabeFehler("\"" + datei + "\" is not a client database: " + warum + ".");
    };
    if (zeilen.size() < 6 || zeilen[0].empty() || zeilen[0][0] != KopfMarke) throw kaputt("its header is missing");
    for (size_t i = 0; i < 6; ++i)
        if (IstSchluesselzeile(zeilen[i])) throw kaputt("its header has fewer than six lines");
    Datenbankkopf k;
    std::vector<std::string> f = TabFelder(zeilen[0]);
    if (f.size() > 1 + SpezifischeFelder) throw kaputt("more than 12 specific field names");
    for (size_t i = 1; i < f.size(); ++i) k.spezifischeNamen[i - 1] = f[i];
    f = TabFelder(zeilen[1]);
    for (size_t i = 1; i < f.size() && i <= MaxVerlaufsspalten; ++i) k.verlaufsspalten[i - 1] = f[i];
    for (size_t l = 0; l < 4; ++l) {
        f = TabFelder(zeilen[2 + l]);
        for (size_t i = 1; i < f.size() && i <= MaxBausteine; ++i) k.bausteine[l].push_back(f[i]);
    }
    return k;
}

std::vector<std::string> Satzzeilen(const klient_typ& roh, const Datenbankkopf& kopf) {
    klient_typ k = Bereinigt(roh);
    std::vector<std::string> z;
    z.push_back(std::string(1, SchluesselMarke) + k.Schluessel());
    std::string allgemein = std::to_string(k.geschlecht);
    for (const auto& f : k.weitere) allgemein += "\t" + f;
    z.push_back(allgemein);
    std::string spezifisch;
    for (size_t i = 0; i < k.spezifisch.size(); ++i) {
        if (i) spezifisch += '\t';
        spezifisch += k.spezifisch[i];
    }
    z.push_back(spezifisch);
    std::string notizen;
    for (const auto& n : k.notizen) notizen += n + NotizTrenner;
    z.push_back(notizen);
    // Plan rows up to the last one that holds anything: a date with a note and no file is a
    // counsellor's entry too, and a row without a path before it keeps its place.
    size_t plaene = 0;
    for (size_t i = 0; i < k.plaene.size(); ++i)
        if (!(k.plaene[i] == Planverweis{})) plaene = i + 1;
    std::string plan;
    for (size_t i = 0; i < plaene; ++i) plan += k.plaene[i].datum + "\t" + k.plaene[i].pfad + "\t" + k.plaene[i].text + "\t";
    z.push_back(plan);
    // Every progress row that holds anything, whatever its first cell holds; the cells of every
    // column up to the last named one, as header line 2 has them, and the cells after them up to
    // the row's last one that holds a text (they were read so and are shown so).
    const size_t benannt = static_cast<size_t>(kopf.LetzteBenannteSpalte() + 1);
    for (const auto& reihe : k.verlauf) {
        size_t spalten = benannt;
        for (size_t c = reihe.size(); c > spalten; --c)
            if (!reihe[c - 1].empty()) {
                spalten = c;
                break;
            }
        std::string zeile;
        bool leer = true;
        for (size_t c = 0; c < spalten; ++c) {
            const std::string& zelle = c < reihe.size() ? reihe[c] : std::string();
            if (!zelle.empty()) leer = false;
            zeile += zelle + "\t";
        }
        if (!leer) z.push_back(zeile);
    }
    return z;
}

void TeileSchluessel(const std::string& schluessel, klient_typ& k) {
    size_t a = schluessel.find(';');
    k.name = schluessel.substr(0, a);
    k.vorname.clear();
    k.titel.clear();
    if (a == std::string::npos) return;
    size_t b = schluessel.find(';', a + 1);
    k.vorname = schluessel.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) k.titel = schluessel.substr(b + 1);
}

std::string Schreibschluessel(const std::string& schluessel) {
    klient_typ k;
    TeileSchluessel(schluessel, k);
    return Bereinigt(k).Schluessel();
}

klient_typ LiesSatzzeilen(const std::vector<std::string>& zeilen) {
    klient_typ k;
    if (zeilen.empty()) return k;
    TeileSchluessel(zeilen[0].substr(IstSchluesselzeile(zeilen[0]) ? 1 : 0), k);
    if (zeilen.size() > 1) {
        std::vector<std::string> f = TabFelder(zeilen[1]);
        if (!f.empty() && (f[0] == "0" || f[0] == "1")) k.geschlecht = f[0][0] - '0';
        for (size_t i = 1; i < f.size() && i <= k.weitere.size(); ++i) k.weitere[i - 1] = f[i];
    }
    if (zeilen.size() > 2) {
        std::vector<std::string> f = TabFelder(zeilen[2]);
        for (size_t i = 0; i < f.size() && i < k.spezifisch.size(); ++i) k.spezifisch[i] = f[i];
    }
    if (zeilen.size() > 3) {
        const std::string& n = zeilen[3];
        const std::string trenner = NotizTrenner;
        size_t a = 0;
        while (a < n.size()) {
            size_t p = n.find(trenner, a);
            if (p == std::string::npos) {
                k.notizen.push_back(n.substr(a));
                break;
            }
            k.notizen.push_back(n.substr(a, p - a));
            a = p + trenner.size();
        }
    }
    if (zeilen.size() > 4) {
        std::vector<std::string> f = TabFelder(zeilen[4]);
        size_t i = 0;
        do {
            Planverweis p;
            if (i < f.size()) p.datum = f[i];
            if (i + 1 < f.size()) p.pfad = f[i + 1];
            if (i + 2 < f.size()) p.text = f[i + 2];
            k.plaene.push_back(p);
            i += 3;
        } while (i < f.size());
    }
    for (size_t i = 5; i < zeilen.size(); ++i) {
        std::vector<std::string> f = TabFelder(zeilen[i]);
        if (f.size() > MaxVerlaufsspalten) f.resize(MaxVerlaufsspalten);
        k.verlauf.push_back(std::move(f));
    }
    return k;
}

// ---------------------------------------------------------------- the file

void Klientendatenbank::AusText(const std::string& text) {
    stand_ = NaechsterStand();
    geladen_ = false;
    kopfzeilen_.clear();
    vorspann_.clear();
    saetze_.clear();
    kopf_ = Datenbankkopf{};
    std::vector<std::string> zeilen = TeileZeilen(text);
    // Only an empty last line closes the file; any other last line is data.
    if (!zeilen.empty() && zeilen.back().empty()) zeilen.pop_back();
    kopf_ = LiesKopfzeilen(zeilen, pfad_);
    kopfzeilen_.assign(zeilen.begin(), zeilen.begin() + 6);
    size_t i = 6;
    for (; i < zeilen.size() && !IstSchluesselzeile(zeilen[i]); ++i) vorspann_.push_back(std::move(zeilen[i]));
    while (i < zeilen.size()) {
        Satz s;
        s.schluessel = zeilen[i].substr(1);
        s.zeilen.push_back(std::move(zeilen[i]));
        for (++i; i < zeilen.size() && !IstSchluesselzeile(zeilen[i]); ++i) s.zeilen.push_back(std::move(zeilen[i]));
        saetze_.push_back(std::move(s));
    }
    geladen_ = true;
}

void Klientendatenbank::MerkeStand() {
    std::error_code ec;
    auto g = fs::file_size(pfad_, ec);
    groesse_ = ec ? -1 : static_cast<int64_t>(g);
    auto t = fs::last_write_time(pfad_, ec);
    zeit_ = ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

bool Klientendatenbank::Laden(bool erzwingen) {
    if (!erzwingen && geladen_) {
        std::error_code ec;
        auto g = fs::file_size(pfad_, ec);
        auto t = fs::last_write_time(pfad_, ec);
        if (!ec && static_cast<int64_t>(g) == groesse_ && static_cast<int64_t>(t.time_since_epoch().count()) == zeit_)
            return false;
    }
    try {
        std::string text = LiesDateiText(pfad_);
        AusText(text);
    } catch (...) {
        geladen_ = false;
        saetze_.clear();
        kopfzeilen_.clear();
        vorspann_.clear();
        kopf_ = Datenbankkopf{};
        groesse_ = -1;
        throw;
    }
    MerkeStand();
    return true;
}

std::vector<std::string> Klientendatenbank::Schluessel() const {
    std::vector<std::string> s;
    s.reserve(saetze_.size());
    for (const auto& satz : saetze_) s.push_back(satz.schluessel);
    return s;
}

int Klientendatenbank::Index(const std::string& schluessel) const {
    for (size_t i = 0; i < saetze_.size(); ++i)
        if (saetze_[i].schluessel == schluessel) return static_cast<int>(i);
    return -1;
}

bool Klientendatenbank::Enthaelt(const std::string& schluessel) const { return Index(schluessel) >= 0; }

int Klientendatenbank::Nummer(const std::string& schluessel) const { return Index(schluessel); }

std::string Klientendatenbank::SchluesselVon(int nr) const {
    if (nr < 0 || nr >= static_cast<int>(saetze_.size())) return {};
    return saetze_[static_cast<size_t>(nr)].schluessel;
}

std::optional<klient_typ> Klientendatenbank::LiesNummer(int nr) const {
    if (nr < 0 || nr >= static_cast<int>(saetze_.size())) return std::nullopt;
    return LiesSatzzeilen(saetze_[static_cast<size_t>(nr)].zeilen);
}

std::optional<klient_typ> Klientendatenbank::Lies(const std::string& schluessel) const {
    int i = Index(schluessel);
    if (i < 0) return std::nullopt;
    return LiesSatzzeilen(saetze_[static_cast<size_t>(i)].zeilen);
}

std::string Klientendatenbank::Text() const {
    std::string t;
    size_t n = 8;
    for (const auto& z : kopfzeilen_) n += z.size() + 2;
    for (const auto& s : saetze_)
        for (const auto& z : s.zeilen) n += z.size() + 2;
    t.reserve(n);
    auto dazu = [&](const std::string& z) {
        t += z;
        t += CRLF;
    };
    for (const auto& z : kopfzeilen_) dazu(z);
    for (const auto& z : vorspann_) dazu(z);
    for (const auto& s : saetze_)
        for (const auto& z : s.zeilen) dazu(z);
    t += CRLF;
    return t;
}

void Klientendatenbank::Schreibe() {
    try {
        SchreibeDateiMitBak(pfad_, Text());
    } catch (...) {
        // The file is as it was; so is this object after reading it again.
        try {
            Laden(true);
        } catch (...) {
        }
        throw;
    }
    stand_ = NaechsterStand();
    MerkeStand();
}

void Klientendatenbank::SpeichereKopf(const Datenbankkopf& kopf) {
    if (!geladen_) Laden();
    kopfzeilen_ = Kopfzeilen(kopf);
    kopf_ = LiesKopfzeilen(kopfzeilen_, pfad_);
    Schreibe();
}

int Klientendatenbank::Speichere(const Datenbankkopf& kopf, const klient_typ& k, int gelesenAus) {
    if (!geladen_) Laden();
    klient_typ b = Bereinigt(k);
    Satz neu;
    neu.schluessel = b.Schluessel();
    neu.zeilen = Satzzeilen(b, kopf);
    kopfzeilen_ = Kopfzeilen(kopf);
    kopf_ = LiesKopfzeilen(kopfzeilen_, pfad_);
    // A key line of another form ("Brennan;Siobhan" without the title's ";") is the same client:
    // looked up by the writer's key it would be another record's, or none.
    int i = -1;
    if (gelesenAus >= 0 && gelesenAus < static_cast<int>(saetze_.size()) &&
        Schreibschluessel(saetze_[static_cast<size_t>(gelesenAus)].schluessel) == neu.schluessel)
        i = gelesenAus;
    if (i < 0) i = Index(neu.schluessel);
    if (i >= 0) {
        saetze_[static_cast<size_t>(i)] = std::move(neu);
    } else {
        saetze_.push_back(std::move(neu));
        i = static_cast<int>(saetze_.size()) - 1;
    }
    Schreibe();
    return i;
}

bool Klientendatenbank::Loesche(const std::string& schluessel) {
    if (!geladen_) Laden();
    int i = Index(schluessel);
    if (i < 0) return false;
    saetze_.erase(saetze_.begin() + i);
    Schreibe();
    return true;
}

bool Klientendatenbank::FuegeSpalteEin(int c, const std::string& name) {
    if (!geladen_) Laden();
    const int letzte = kopf_.LetzteBenannteSpalte();
    if (letzte >= MaxVerlaufsspalten - 1) return false;
    c = std::clamp(c, 0, letzte + 1);
    auto& n = kopf_.verlaufsspalten;
    std::move_backward(n.begin() + c, n.end() - 1, n.end());
    n[static_cast<size_t>(c)] = BereinigtesFeld(name);
    kopfzeilen_[1] = Zeile2(kopf_);
    for (auto& s : saetze_)
        for (size_t z = 5; z < s.zeilen.size(); ++z) {
            std::vector<std::string> f = TabFelder(s.zeilen[z]);
            if (f.size() < static_cast<size_t>(c)) f.resize(static_cast<size_t>(c));
            f.insert(f.begin() + c, std::string());
            s.zeilen[z] = MitTabs(f);
        }
    Schreibe();
    return true;
}

void Klientendatenbank::LoescheSpalte(int c) {
    if (!geladen_) Laden();
    if (c < 0 || c >= MaxVerlaufsspalten) return;
    auto& n = kopf_.verlaufsspalten;
    std::move(n.begin() + c + 1, n.end(), n.begin() + c);
    n.back().clear();
    kopfzeilen_[1] = Zeile2(kopf_);
    for (auto& s : saetze_)
        for (size_t z = 5; z < s.zeilen.size(); ++z) {
            std::vector<std::string> f = TabFelder(s.zeilen[z]);
            if (f.size() <= static_cast<size_t>(c)) continue;
            f.erase(f.begin() + c);
            s.zeilen[z] = MitTabs(f);
        }
    Schreibe();
}

void Klientendatenbank::ErzeugeNeue(const std::string& neuerPfad) const {
    if (fs::exists(neuerPfad)) throw EinAusgabeFehler("The file \"" + neuerPfad + "\" exists already.");
    if (kopfzeilen_.size() < 6) throw EinAusgabeFehler("The database \"" + pfad_ + "\" has no header to copy.");
    std::vector<std::string> z(kopfzeilen_.begin(), kopfzeilen_.begin() + 6);
    std::vector<std::string> leer = Satzzeilen(klient_typ{}, kopf_);
    z.insert(z.end(), leer.begin(), leer.end());
    z.insert(z.end(), leer.begin(), leer.end());
    SchreibeDateiSicher(neuerPfad, VerbindeZeilen(z) + CRLF);
}

// ---------------------------------------------------------------- names

std::string DatenbankPfad() {
    std::string n = Einstellungen.klientenDatenbank;
    // The settings name a file of the program folder, never one elsewhere.
    size_t p = n.find_last_of("/\\");
    if (p != std::string::npos) n.erase(0, p + 1);
    return Programmordner + n + Datenbankendung;
}

std::string DatenbankName(const std::string& dateiname) {
    std::string n = dateiname;
    size_t p = n.find_last_of("/\\");
    if (p != std::string::npos) n.erase(0, p + 1);
    const std::string endung = Datenbankendung;
    if (n.size() >= endung.size() && n.compare(n.size() - endung.size(), endung.size(), endung) == 0)
        n.erase(n.size() - endung.size());
    if (n.empty() || n.size() > MaxKlientenDatenbankName) return {};
    return n;
}

}  // namespace kestrum
