#include "clients/Klientendatei.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Kodierung.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstring>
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

// The general line as the writer gives it: the sex code, then the fields after it.
bool HatAllgemeineForm(const std::string& z) {
    std::vector<std::string> f = TabFelder(z);
    return f.size() >= 10 && (f[0] == "-1" || f[0] == "0" || f[0] == "1");
}

// A key line whose mark byte was changed: "name;first name;title" without a TAB, the general line
// after it.
std::string OhneTabs(std::string z) {
    z.erase(std::remove(z.begin(), z.end(), '\t'), z.end());
    return z;
}

bool IstBeschaedigteSchluesselzeile(const std::vector<std::string>& zeilen, size_t i) {
    const std::string z = OhneTabs(zeilen[i]);
    return z.size() > 1 && z.find(';') != std::string::npos && !HatAllgemeineForm(zeilen[i]) &&
           i + 1 < zeilen.size() && HatAllgemeineForm(zeilen[i + 1]);
}

// A plans line: date, file, text for each plan, the file a path.
bool HatPlanform(const std::string& z) {
    std::vector<std::string> f = TabFelder(z);
    if (f.empty() || f.size() % 3 != 0) return false;
    for (size_t i = 1; i < f.size(); i += 3)
        if (f[i].find_first_of("/\\") == std::string::npos) return false;
    return true;
}

std::string DateinameVon(const std::string& pfad) {
    size_t p = pfad.find_last_of("/\\");
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string ZuVieleFelder(size_t gelesen, size_t platz) {
    return kestrum::Ersetze(TextOder(474, "other fields than its layout (%1 where %2 belong): read by their places"),
                   {std::to_string(gelesen), std::to_string(platz)});
}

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

void Klientendatenbank::AusText(const std::string& roh) {
    stand_ = NaechsterStand();
    geladen_ = false;
    kopfzeilen_.clear();
    vorspann_.clear();
    saetze_.clear();
    kopf_ = Datenbankkopf{};
    bericht_.Leeren();
    kopfVerluste_.Leeren();
    const std::string datei = DateinameVon(pfad_);
    std::string text = roh;
    std::string fehlt;
    Lesebericht kodierung;
    if (std::optional<std::string> cp = Utf8NachCp1252(roh, fehlt)) {
        if (!fehlt.empty())
            throw EinAusgabeFehler(kestrum::Ersetze(TextOder(419, "The file %1 is written in UTF-8 and holds the character "
                                                         "\"%2\", which this program cannot store. Save it "
                                                         "as ANSI (Windows-1252) text and open it again."),
                                           {pfad_, fehlt}));
        text = *cp;
        kodierung.Datei(datei, TextOder(420, "written in UTF-8 (as a text editor saves it): read as Windows-1252 "
                                             "text, and saved so"),
                        false);
    }
    std::vector<std::string> zeilen = TeileZeilen(text);
    Lesebericht ende;
    PruefeZeilenende(text, datei, ende);
    // Only an empty last line closes the file; any other last line is data.
    if (!zeilen.empty() && zeilen.back().empty()) zeilen.pop_back();
    kopf_ = LiesKopfzeilen(zeilen, pfad_);
    bericht_.Uebernimm(kodierung);
    kopfzeilen_.assign(zeilen.begin(), zeilen.begin() + 6);
    auto melde = [&](size_t i, const std::string& getan, bool verloren) {
        bericht_.Zeile(datei, static_cast<long>(i) + 1, zeilen[i], getan, verloren);
    };
    // Header lines are known by their place; one without its mark or word is still read there.
    for (size_t k = 0; k < 6; ++k) {
        const std::string& z = kopfzeilen_[k];
        const char* wort = k == 0 ? "Stammdaten:\t" : k == 1 ? "Verlaufsdaten:\t" : "";
        if (z.empty() || z[0] != KopfMarke || z.compare(1, std::strlen(wort), wort) != 0)
            melde(k, TextOder(426, "belongs to no record: kept as it stands"), false);
    }
    if (size_t n = TabFelder(kopfzeilen_[1]).size(); n > 1 + MaxVerlaufsspalten) {
        melde(1, ZuVieleFelder(n - 1, MaxVerlaufsspalten), true);
        kopfVerluste_.Hinzu(bericht_.Befunde().back());
    }
    const std::string beginn = TextOder(421, "read as the start of the next record: its mark line is damaged or missing");
    const std::string fremd = TextOder(475, "fits no line of its record (other fields than its layout, or text where a "
                                            "row belongs): kept as it stands, not shown");
    size_t i = 6;
    for (const Lesebefund& b : bericht_.Befunde())
        if (b.ort == Lesebefund::Ort::Zeile) {
            // Records are written under the header's columns: one read from a damaged header
            // would be written back shifted.
            Lesebefund v = b;
            v.verloren = true;
            kopfVerluste_.Hinzu(v);
        }
    // A key line doubled: the first of the two opens no record.
    auto doppelt = [&](size_t k) {
        return k + 1 < zeilen.size() && IstSchluesselzeile(zeilen[k]) && IstSchluesselzeile(zeilen[k + 1]) &&
               OhneTabs(zeilen[k]) == OhneTabs(zeilen[k + 1]);
    };
    const std::string keinSatz = TextOder(426, "belongs to no record: kept as it stands");
    for (; i < zeilen.size() && (doppelt(i) || (!IstSchluesselzeile(zeilen[i]) && !IstBeschaedigteSchluesselzeile(zeilen, i)));
         ++i) {
        melde(i, keinSatz, false);
        vorspann_.push_back(zeilen[i]);
    }
    const size_t benannt = static_cast<size_t>(kopf_.LetzteBenannteSpalte() + 1);
    while (i < zeilen.size()) {
        Satz s;
        if (!IstSchluesselzeile(zeilen[i])) melde(i, beginn, false);
        // The writer's mark is one byte: a changed one still leaves the key after it.
        s.schluessel = IstSchluesselzeile(zeilen[i]) ? zeilen[i].substr(1) : OhneTabs(zeilen[i]).substr(1);
        s.zeilen.push_back(zeilen[i]);
        const size_t anfang = i;
        for (++i; i < zeilen.size() && (doppelt(i) || !IstSchluesselzeile(zeilen[i])); ++i) {
            // A record has at least its five lines before the progress rows; among those rows a
            // changed mark would make the next client a part of this one.
            if (i - anfang >= 5 && IstBeschaedigteSchluesselzeile(zeilen, i)) break;
            if (doppelt(i)) {
                melde(i, keinSatz, false);
                s.ausgelassen.push_back(s.zeilen.size());
            }
            s.zeilen.push_back(zeilen[i]);
        }
        // What each line is by its place, and what does not fit it.
        const std::vector<std::string>& z = s.zeilen;
        size_t plaene = 4;
        if (z.size() > 5 && z[4].empty() && HatPlanform(z[5])) {
            // An empty line before the plans: they are the plans, not a progress row.
            melde(anfang + 4, fremd, false);
            s.ausgelassen.push_back(4);
            plaene = 5;
        }
        // The writer's lines have a fixed number of TABs: 11 in the master-data lines, none in the
        // key and notes lines, three per plan; another number is a TAB gained or lost, which
        // moves every value after it.
        auto tabs = [](const std::string& zeile) { return static_cast<size_t>(std::count(zeile.begin(), zeile.end(), '\t')); };
        // A value the save of the record would write elsewhere or not at all is asked about
        // first; the fields beyond the master-data layout are kept, TABs in the key or the notes
        // become blanks.
        auto verlust = [&](size_t k, const std::string& getan, bool verloren) {
            melde(anfang + k, getan, verloren);
            if (verloren) s.verluste.Hinzu(bericht_.Befunde().back());
        };
        auto pruefe = [&](size_t k, size_t soll) {
            if (k >= z.size() || tabs(z[k]) == soll) return;
            const bool mehr = tabs(z[k]) > soll && (k == 1 || k == 2);
            verlust(k, ZuVieleFelder(tabs(z[k]) + 1, soll + 1), !mehr && k != 0 && k != 3);
        };
        pruefe(0, 0);
        pruefe(1, AnzahlWeitere);
        pruefe(2, SpezifischeFelder - 1);
        pruefe(3, 0);
        if (plaene < z.size() && !z[plaene].empty() && (tabs(z[plaene]) == 0 || tabs(z[plaene]) % 3 != 0))
            verlust(plaene, ZuVieleFelder(tabs(z[plaene]), (tabs(z[plaene]) / 3 + 1) * 3), true);
        if (z.size() > 1) {
            const std::string g = TabFelder(z[1]).empty() ? std::string() : TabFelder(z[1])[0];
            if (g != "-1" && g != "0" && g != "1")
                verlust(1, Ersetze(TextOder(431, "not a sex code of this file: read as %1"), {"-1"}), false);
        }
        for (size_t k = plaene + 1; k < z.size(); ++k) {
            // The writer ends every progress row with a TAB and writes no empty one.
            if (z[k].empty() || z[k].find('\t') == std::string::npos) {
                melde(anfang + k, fremd, false);
                s.ausgelassen.push_back(k);
                continue;
            }
            const std::vector<std::string> zellen = TabFelder(z[k]);
            const size_t n = zellen.size();
            size_t letzte = 0;  // cells up to the last one that holds a text
            for (size_t c = n; c > 0; --c)
                if (!zellen[c - 1].empty()) {
                    letzte = c;
                    break;
                }
            if (n > MaxVerlaufsspalten) {
                melde(anfang + k, ZuVieleFelder(n, MaxVerlaufsspalten), true);
                s.verluste.Hinzu(bericht_.Befunde().back());
            } else if (z[k].back() != '\t' || (n > benannt && n > letzte)) {
                // Empty cells past the named columns, or no closing TAB: not as written here.
                melde(anfang + k, ZuVieleFelder(n, std::max(benannt, letzte)), false);
            }
        }
        saetze_.push_back(std::move(s));
    }
    bericht_.Uebernimm(ende);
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

std::vector<std::string> Klientendatenbank::Satz::Gelesen() const {
    std::vector<std::string> z;
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (std::find(ausgelassen.begin(), ausgelassen.end(), i) == ausgelassen.end()) z.push_back(zeilen[i]);
    // A key line with a changed mark byte is read as the key it holds.
    if (!z.empty()) z[0] = std::string(1, SchluesselMarke) + schluessel;
    return z;
}

std::optional<klient_typ> Klientendatenbank::LiesNummer(int nr) const {
    if (nr < 0 || nr >= static_cast<int>(saetze_.size())) return std::nullopt;
    return LiesSatzzeilen(saetze_[static_cast<size_t>(nr)].Gelesen());
}

std::optional<klient_typ> Klientendatenbank::Lies(const std::string& schluessel) const {
    int i = Index(schluessel);
    if (i < 0) return std::nullopt;
    return LiesSatzzeilen(saetze_[static_cast<size_t>(i)].Gelesen());
}

Lesebericht Klientendatenbank::Verluste(int nr) const {
    Lesebericht b = kopfVerluste_;
    if (nr >= 0 && nr < static_cast<int>(saetze_.size())) b.Uebernimm(saetze_[static_cast<size_t>(nr)].verluste);
    return b;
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

void Klientendatenbank::NimmKopf(const Datenbankkopf& kopf) {
    // A header written back unchanged keeps its lines as they stand (labels of another language,
    // a line read without its mark).
    if (kopfzeilen_.size() == 6 && kopf == kopf_) return;
    kopfzeilen_ = Kopfzeilen(kopf);
    kopf_ = LiesKopfzeilen(kopfzeilen_, pfad_);
    kopfVerluste_.Leeren();
}

void Klientendatenbank::SpeichereKopf(const Datenbankkopf& kopf) {
    if (!geladen_) Laden();
    NimmKopf(kopf);
    Schreibe();
}

int Klientendatenbank::Speichere(const Datenbankkopf& kopf, const klient_typ& k, int gelesenAus) {
    if (!geladen_) Laden();
    klient_typ b = Bereinigt(k);
    Satz neu;
    neu.schluessel = b.Schluessel();
    neu.zeilen = Satzzeilen(b, kopf);
    NimmKopf(kopf);
    // A key line of another form ("Brennan;Siobhan" without the title's ";") is the same client:
    // looked up by the writer's key it would be another record's, or none.
    int i = -1;
    if (gelesenAus >= 0 && gelesenAus < static_cast<int>(saetze_.size()) &&
        Schreibschluessel(saetze_[static_cast<size_t>(gelesenAus)].schluessel) == neu.schluessel)
        i = gelesenAus;
    if (i < 0) i = Index(neu.schluessel);
    if (i >= 0) {
        // Fields beyond the layout of the master-data lines (a stray TAB) stay after the fields.
        const Satz& alt = saetze_[static_cast<size_t>(i)];
        const std::vector<std::string> gelesen = alt.Gelesen();
        for (size_t k : {size_t{1}, size_t{2}}) {
            if (k >= gelesen.size()) continue;
            std::vector<std::string> f = TabFelder(gelesen[k]);
            const size_t platz = k == 1 ? 1u + AnzahlWeitere : size_t{SpezifischeFelder};
            for (size_t n = platz; n < f.size(); ++n) neu.zeilen[k] += "\t" + f[n];
        }
        // Lines that were no row of the record stay after its rows.
        for (size_t k : alt.ausgelassen)
            if (k < alt.zeilen.size() && !alt.zeilen[k].empty()) neu.zeilen.push_back(alt.zeilen[k]);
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
