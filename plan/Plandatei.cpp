#include "plan/Plandatei.h"

#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Start.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace kestrum {

namespace {

const char* const CRLF = "\r\n";

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A whole number with blanks around it allowed; false for anything else.
bool GanzeZahl(const std::string& text, long& wert) {
    std::string s = Getrimmt(text);
    if (s.empty()) return false;
    const char* a = s.data();
    const char* e = s.data() + s.size();
    if (*a == '+') ++a;
    auto [p, ec] = std::from_chars(a, e, wert, 10);
    return ec == std::errc() && p == e && a != e;
}

// Right-aligned in its width; the value is first brought into what the width can hold, so
// that the fixed columns never shift.
std::string Feldzahl(long wert, int breite, long min, long max) {
    std::string s = std::to_string(std::clamp(wert, min, max));
    if (s.size() < static_cast<size_t>(breite)) s.insert(0, static_cast<size_t>(breite) - s.size(), ' ');
    return s;
}

// "#" separates the sections of line A and a line end would split the file's lines.
std::string OhneTrenner(std::string s) {
    for (char& c : s)
        if (c == '#' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// A cell holding a TAB or a line end would split into further fields or lines.
std::string Zelle(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string OhneZeilenende(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// Text before the next "#" and the rest after it; false when there is no "#".
bool BisRaute(std::string& rest, std::string& teil) {
    size_t p = rest.find('#');
    if (p == std::string::npos) return false;
    teil = rest.substr(0, p);
    rest.erase(0, p + 1);
    return true;
}

std::string Spalten(const std::string& zeile, size_t von1, size_t anzahl) {
    if (zeile.size() < von1) return {};
    return zeile.substr(von1 - 1, anzahl);
}

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> f;
    size_t a = 0;
    while (true) {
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

}  // namespace

int AngeboteneGruppen() {
    return Hilfszahl3 > 0 ? std::min(Hilfszahl3, AngeboteneEmpfehlungsgruppen) : AngeboteneEmpfehlungsgruppen;
}

namespace {

uint8_t GueltigeGruppe(long g) {
    const int vorhanden = AngeboteneGruppen();
    if (g >= 1 && g <= vorhanden) return static_cast<uint8_t>(g);
    return vorhanden >= 2 ? 2 : 1;
}

int GanzesFeld(std::string& rest, const char* was) {
    std::string feld;
    size_t t = rest.find('\t');
    if (t == std::string::npos) {
        feld = rest;
        rest.clear();
    } else {
        feld = rest.substr(0, t);
        rest.erase(0, t + 1);
    }
    long w = 0;
    if (!GanzeZahl(feld, w) || w < -2147483647L || w > 2147483647L)
        throw KonvertierungsFehler("'" + feld + "' is not a valid integer value (" + was + ")");
    return static_cast<int>(w);
}

// The age in days as a whole number in at least four characters. Formatted with three
// significant digits, ages from 1000 days on would turn into exponent text that no reader
// takes as a whole number.
std::string AlterText(double tage) {
    if (std::fabs(tage) < 999.5) return ZahlToStr(tage, 3, 0);
    // Far beyond any age; keeps the conversion defined.
    const double grenze = 1e9;
    double t = std::isfinite(tage) ? std::clamp(tage, -grenze, grenze) : -1.0;
    std::string s = std::to_string(static_cast<long long>(std::round(static_cast<float>(t))));
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

}  // namespace

// ---------------------------------------------------------------- line A

std::string PersonZeile(const person_typ& p) {
    std::string z = "a";
    z += Feldzahl(p.Tage, 2, 1, MaxTage);
    z += Feldzahl(p.Empfehlungsgruppe, 2, 1, MaxPlanGruppe);
    z += Feldzahl(p.Groesse, 3, -99, MaxGroesse);
    z += Feldzahl(p.Gewicht, 3, -99, MaxGewicht);
    z += Feldzahl(p.Alter, 2, -9, MaxAlter);
    z += p.Geschlecht.empty() ? ' ' : OhneTrenner(p.Geschlecht.substr(0, 1))[0];
    z += '#';
    for (int i = 1; i <= 9; ++i) {
        const energie_typ& a = p.Aktivitaeten[i];
        z += Feldzahl(a.minuten, 4, -999, MaxMinuten);
        z += Feldzahl(a.rate, 2, -9, MaxRate);
        z += OhneTrenner(a.name);
        z += '#';
    }
    z += std::to_string(p.PalProzent);
    z += '#';
    z += OhneTrenner(p.PersonName.substr(0, MaxPersonName));
    z += '#';
    z += Feldzahl(p.Koerperfett, 2, -9, MaxKoerperfett);
    z += '#';
    z += Feldzahl(p.Taille, 3, -99, MaxUmfang);
    z += '#';
    z += Feldzahl(p.Huefte, 3, -99, MaxUmfang);
    return z;
}

void LiesPersonZeile(const std::string& zeile, person_typ& p) {
    long w = 0;
    // The fixed start; an unreadable number ends the parse, what was read stays.
    if (!GanzeZahl(Spalten(zeile, 2, 2), w)) return;
    p.Tage = static_cast<uint16_t>(std::clamp(w, 1L, static_cast<long>(MaxTage)));
    if (!GanzeZahl(Spalten(zeile, 4, 2), w)) return;
    p.Empfehlungsgruppe = GueltigeGruppe(w);
    if (!GanzeZahl(Spalten(zeile, 6, 3), w)) return;
    p.Groesse = static_cast<int>(w);
    if (!GanzeZahl(Spalten(zeile, 9, 3), w)) return;
    p.Gewicht = static_cast<int>(w);
    if (!GanzeZahl(Spalten(zeile, 12, 2), w)) return;
    p.Alter = static_cast<int>(w);
    if (zeile.size() < 14) return;
    p.Geschlecht = zeile.substr(13, 1);

    if (zeile.find('#') == std::string::npos) {
        // Old person line: the minutes in fixed columns, the name from column 51.
        for (int i = 1; i <= 9; ++i) {
            if (!GanzeZahl(Spalten(zeile, static_cast<size_t>(11 + 4 * i), 4), w)) return;
            p.Aktivitaeten[i].minuten = static_cast<int32_t>(w);
        }
        p.PersonName = Spalten(zeile, 51, MaxPersonName);
        return;
    }

    std::string rest = zeile.substr(zeile.find('#') + 1);
    std::string teil;
    for (int i = 1; i <= 9; ++i) {
        if (!BisRaute(rest, teil)) return;
        energie_typ& a = p.Aktivitaeten[i];
        a.minuten = StrToInt0(teil.substr(0, 4));
        a.rate = StrToInt0(teil.size() > 4 ? teil.substr(4, 2) : std::string());
        a.name = teil.size() > 6 ? teil.substr(6) : std::string();
    }
    if (!BisRaute(rest, teil)) {
        p.PersonName = rest.substr(0, MaxPersonName);
        return;
    }
    p.PalProzent = StrToIntVorgabe(teil, 100);
    if (!BisRaute(rest, teil)) {
        p.PersonName = rest.substr(0, MaxPersonName);
        return;
    }
    p.PersonName = teil.substr(0, MaxPersonName);
    auto naechste = [&]() {
        if (BisRaute(rest, teil)) return teil;
        std::string r;
        r.swap(rest);
        return r;
    };
    p.Koerperfett = StrToIntVorgabe(naechste(), 0);
    p.Taille = StrToIntVorgabe(naechste(), 0);
    p.Huefte = StrToIntVorgabe(rest, 0);
}

namespace {
// A blank stands for a person whose sex was not given: it is what the writer puts there then.
bool IstGeschlecht(char g) { return g == 'm' || g == 'w' || g == 'M' || g == 'W' || g == ' '; }
}  // namespace

bool IstPersonZeile(const std::string& z) {
    long w = 0;
    if (z.size() < 14 || z[0] != 'a' || z.find('\t') != std::string::npos) return false;
    for (auto [von, n] : {std::pair<size_t, size_t>{2, 2}, {4, 2}, {6, 3}, {9, 3}, {12, 2}})
        if (!GanzeZahl(Spalten(z, von, n), w)) return false;
    return IstGeschlecht(z[13]);
}

bool LiesPersonZeileGanz(const std::string& zeile, person_typ& p) {
    bool ganz = zeile.size() >= 14 && zeile[0] == 'a';
    long w = 0;
    auto zahl = [&](size_t von, size_t n, auto setze) {
        if (GanzeZahl(Spalten(zeile, von, n), w)) setze(w);
        else ganz = false;
    };
    zahl(2, 2, [&](long v) { p.Tage = static_cast<uint16_t>(std::clamp(v, 1L, static_cast<long>(MaxTage))); });
    zahl(4, 2, [&](long v) { p.Empfehlungsgruppe = GueltigeGruppe(v); });
    zahl(6, 3, [&](long v) { p.Groesse = static_cast<int>(v); });
    zahl(9, 3, [&](long v) { p.Gewicht = static_cast<int>(v); });
    zahl(12, 2, [&](long v) { p.Alter = static_cast<int>(v); });
    if (zeile.size() >= 14 && IstGeschlecht(zeile[13]))
        p.Geschlecht = zeile.substr(13, 1);
    else
        ganz = false;

    const size_t raute = zeile.find('#');
    if (raute == std::string::npos) {
        // Old person line: the minutes in fixed columns, the name from column 51.
        if (zeile.size() < 50) ganz = false;
        for (int i = 1; i <= 9; ++i) {
            const std::string feld = Spalten(zeile, static_cast<size_t>(11 + 4 * i), 4);
            if (Getrimmt(feld).empty()) continue;
            zahl(static_cast<size_t>(11 + 4 * i), 4, [&](long v) { p.Aktivitaeten[i].minuten = static_cast<int32_t>(v); });
        }
        if (zeile.size() > 50) p.PersonName = Spalten(zeile, 51, MaxPersonName);
        return ganz;
    }
    if (raute != 14) ganz = false;

    // A blank number field is a 0 as written; anything else that is no number is damage.
    auto feldzahl = [&](const std::string& feld, int& ziel, int vorgabe) {
        const std::string t = Getrimmt(feld);
        if (t.empty()) {
            ziel = vorgabe;
        } else if (GanzeZahl(t, w) && w >= -2147483647L && w <= 2147483647L) {
            ziel = static_cast<int>(w);
        } else {
            ganz = false;
        }
    };
    std::string rest = zeile.substr(raute + 1);
    std::string teil;
    for (int i = 1; i <= 9; ++i) {
        if (!BisRaute(rest, teil)) return false;
        energie_typ& a = p.Aktivitaeten[i];
        int v = 0;
        feldzahl(teil.substr(0, 4), v, 0);
        a.minuten = v;
        feldzahl(teil.size() > 4 ? teil.substr(4, 2) : std::string(), v, 0);
        a.rate = v;
        a.name = teil.size() > 6 ? teil.substr(6) : std::string();
    }
    // Earlier versions ended after the name, or after the work level and the name.
    if (!BisRaute(rest, teil)) {
        p.PersonName = rest.substr(0, MaxPersonName);
        return ganz;
    }
    feldzahl(teil, p.PalProzent, 100);
    if (!BisRaute(rest, teil)) {
        p.PersonName = rest.substr(0, MaxPersonName);
        return ganz;
    }
    p.PersonName = teil.substr(0, MaxPersonName);
    std::string fett, taille;
    if (!BisRaute(rest, fett) || !BisRaute(rest, taille)) return false;
    feldzahl(fett, p.Koerperfett, 0);
    feldzahl(taille, p.Taille, 0);
    feldzahl(rest, p.Huefte, 0);
    return ganz;
}

person_typ NeuePlanperson() {
    // The person part of the new-plan defaults, taken from where New takes them.
    const person_typ gesichert = Personendaten;
    const float wunsch = Wunschgewicht;
    for (int i = 1; i <= 9; ++i) Personendaten.Aktivitaeten[i].minuten = 0;
    InitAktivitaeten();
    person_typ p = Personendaten;
    Personendaten = gesichert;
    Wunschgewicht = wunsch;
    p.Groesse = 170;
    p.Gewicht = 65;
    p.Koerperfett = 0;
    p.Taille = 0;
    p.Huefte = 0;
    p.Alter = 37;
    p.Geschlecht = "w";
    p.PersonName.clear();
    p.Tage = 1;
    p.Empfehlungsgruppe = 1;
    p.PlanInfo.clear();
    return p;
}

// ---------------------------------------------------------------- line B

namespace {

// Line B's one field table: each field followed by a TAB, in this order. Reading and writing
// both follow it.
template <typename F, typename A>
void AnthroFeldtabelle(F& f, A& a) {
    f.ganz(a.geburtTag, "birth day");
    f.ganz(a.geburtMonat, "birth month");
    f.ganz(a.geburtJahr, "birth year");
    f.ganz(a.messTag, "measurement day");
    f.ganz(a.messMonat, "measurement month");
    f.ganz(a.messJahr, "measurement year");
    f.ganz(a.laenge, "length");
    f.ganz(a.gewicht, "weight");
    f.zeichen(a.geschlecht);
    f.alter(a.alterTage, "age in days");
}

struct AnthroSchreiber {
    std::string z;
    void ganz(int v, const char*) { z += std::to_string(v) + "\t"; }
    void zeichen(const std::string& s) {
        char g = s.empty() ? ' ' : s[0];
        // The reader takes exactly one character here; a TAB or line end would shift the fields.
        if (g == '\t' || g == '\r' || g == '\n') g = ' ';
        z += g;
        z += '\t';
    }
    void alter(double tage, const char*) { z += AlterText(tage) + "\t"; }
};

struct AnthroLeser {
    std::string rest;
    void ganz(int& v, const char* was) { v = GanzesFeld(rest, was); }
    void zeichen(std::string& s) {
        s = rest.substr(0, 1);
        rest.erase(0, std::min<size_t>(rest.size(), 2));
    }
    void alter(double& tage, const char* was) { tage = GanzesFeld(rest, was); }
};

}  // namespace

std::string AnthroZeile(const AnthroFelder& a) {
    AnthroSchreiber w;
    AnthroFeldtabelle(w, a);
    return w.z;
}

AnthroFelder LiesAnthroFelder(const std::string& zeile) {
    AnthroFelder a;
    AnthroLeser r{zeile};
    AnthroFeldtabelle(r, a);
    // Lengths of an older version were millimetres; a length is kept in thousandths of a cm.
    if (a.laenge > 300 && a.laenge < 2500) a.laenge *= 100;
    return a;
}

AnthroFelder AnthroZeilenFelder() {
    const anthro_typ& d = AnthroDaten;
    AnthroFelder a;
    a.geburtTag = d.gebTag;
    a.geburtMonat = d.gebMonat;
    a.geburtJahr = d.gebJahr;
    a.messTag = d.messTag;
    a.messMonat = d.messMonat;
    a.messJahr = d.messJahr;
    a.laenge = d.laenge;
    a.gewicht = d.gewicht;
    a.geschlecht = std::string(1, d.geschlecht);
    a.alterTage = d.alterTage;
    return a;
}

void UebernehmeAnthro(const AnthroFelder& a) {
    anthro_typ& d = AnthroDaten;
    auto datum = [](int v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); };
    d.gebTag = datum(a.geburtTag);
    d.gebMonat = datum(a.geburtMonat);
    d.gebJahr = datum(a.geburtJahr);
    d.messTag = datum(a.messTag);
    d.messMonat = datum(a.messMonat);
    d.messJahr = datum(a.messJahr);
    d.laenge = a.laenge;
    d.gewicht = a.gewicht;
    d.geschlecht = a.geschlecht.empty() ? ' ' : a.geschlecht[0];
    d.alterTage = a.alterTage;
    AnthroIndizes();
}

void LiesAnthroZeile() { UebernehmeAnthro(LiesAnthroFelder(Zeile)); }

// ---------------------------------------------------------------- writing

void SchreibePlanzeilen(std::string& text, const PlanModell& plan) {
    // Up to the last used row: headings after the last food are part of the plan too.
    const int letzte = plan.LetzteZeile();
    for (int r = 1; r <= letzte; ++r) {
        const PlanZeile& z = plan[r];
        // A food without an amount keeps its code: written as a heading it would open as one.
        if (!z.menge.empty() || !z.code.empty())
            text += Zelle(z.menge) + "\t" + Zelle(z.code) + "\t" + Zelle(z.name) + "\t" + Zelle(z.portion);
        else
            text += "\t\t" + Zelle(z.name);
        text += CRLF;
    }
}

void SchreibePersonZeilen(std::string& text, const person_typ& p, const AnthroFelder& a) {
    text += PersonZeile(p) + CRLF;
    text += AnthroZeile(a) + CRLF;
    text += OhneZeilenende(p.PlanInfo) + CRLF;
}

void SchreibePlan(const std::string& pfad, const PlanModell& plan, const person_typ& p, const AnthroFelder& a) {
    std::string text;
    SchreibePlanzeilen(text, plan);
    SchreibePersonZeilen(text, p, a);
    SchreibeDateiSicher(pfad, text);
}

// ---------------------------------------------------------------- reading

namespace {

// Where line A stands: by its form, the last such line with at most lines B and C after it (a
// food row never has that form); without one, a damaged line A where it would stand.
size_t FindeZeileA(const std::vector<std::string>& zeilen, bool& beschaedigt) {
    beschaedigt = false;
    const size_t n = zeilen.size();
    size_t letzte = n, amEnde = n;
    for (size_t i = 0; i < n; ++i)
        if (IstPersonZeile(zeilen[i])) {
            letzte = i;
            if (i + 3 >= n) amEnde = i;
        }
    if (amEnde < n) return amEnde;
    if (letzte < n) return letzte;
    // Line B has a form of its own: the line before it stands where line A stands.
    for (size_t i = n; i-- > 1 && i + 2 >= n;) {
        try {
            LiesAnthroFelder(zeilen[i]);
        } catch (const KonvertierungsFehler&) {
            continue;
        }
        beschaedigt = true;
        return i - 1;
    }
    for (size_t i = n; i-- > 0 && i + 3 >= n;) {
        const std::string& z = zeilen[i];
        if (!z.empty() && z[0] == 'a' && z.find('\t') == std::string::npos) {
            beschaedigt = true;
            return i;
        }
    }
    return n;
}

std::string Kein() {
    return TextOder(262, "no person or child data line, or one that cannot be read: those of a new plan are used");
}

// Fields after the fourth belong to the portion (a heading's to its name): a TAB too many
// must not cost the text after it.
std::string Rest(const std::vector<std::string>& f, size_t ab) {
    std::string s;
    for (size_t k = ab; k < f.size(); ++k) {
        if (k > ab) s += ' ';
        s += f[k];
    }
    return s;
}

}  // namespace

Plandaten LiesPlandatenZeilen(const std::vector<std::string>& zeilen, const std::string& datei,
                              const person_typ& vorgabe) {
    Plandaten d;
    d.person = vorgabe;
    d.person.PlanInfo.clear();
    Lesebericht& b = d.bericht;
    bool beschaedigt = false;
    const size_t a = FindeZeileA(zeilen, beschaedigt);
    for (size_t i = 0; i < a; ++i) {
        std::string zeile = zeilen[i];
        const long nr = static_cast<long>(i + 1);
        Plandateizeile e;
        e.zeile = nr;
        if (zeile.compare(0, 10, "0\t       \t") == 0) zeile.replace(0, 10, "\t\t");
        if (zeile.empty()) {
            // This program writes an empty row as TAB TAB; an empty line is one row all the same.
            b.Zeile(datei, nr, zeile, TextOder(264, "an empty line: read as an empty row"), false);
            d.zeilen.push_back(std::move(e));
            continue;
        }
        if (zeile.find('\t') == std::string::npos) {
            // Neither a row nor line A (a line split by a stray line end, a damaged row): its
            // text stays as a heading, and the rows after it are read.
            e.name = zeile;
            b.Zeile(datei, nr, zeilen[i], TextOder(259, "not a plan row: kept as a heading"), true);
            d.auswertungsbericht.Hinzu(b.Befunde().back());
            d.zeilen.push_back(std::move(e));
            continue;
        }
        std::vector<std::string> f = Felder(zeile);
        if (f.size() < 4) f.resize(4);
        e.menge = f[0];
        e.code = f[1];
        if (e.code.empty()) {
            e.name = f.size() > 3 && !f[3].empty() ? Rest(f, 2) : f[2];
            const std::string m = Getrimmt(e.menge);
            if (!m.empty() && m != "0") {
                b.Zeile(datei, nr, zeilen[i], TextOder(259, "not a plan row: kept as a heading"), true);
                d.auswertungsbericht.Hinzu(b.Befunde().back());
            } else if (f.size() > 3 && !f[3].empty())
                b.Zeile(datei, nr, zeilen[i], TextOder(260, "a TAB too many: read as a blank"), false);
            d.zeilen.push_back(std::move(e));
            continue;
        }
        e.name = f[2];
        e.portion = Rest(f, 3);
        if (f.size() > 4) b.Zeile(datei, nr, zeilen[i], TextOder(260, "a TAB too many: read as a blank"), false);
        const int lm = SucheCode(e.code);
        e.lebensmittel = CodeGefunden(lm) ? lm : 0;
        float g = 0;
        bool mengeOk = true;
        if (!Getrimmt(e.menge).empty()) {
            g = StrToZahlLeer0(e.menge);
            mengeOk = g != Ungueltig && std::isfinite(g) && g >= 0;
            if (!mengeOk) {
                g = 0;
                b.Zeile(datei, nr, zeilen[i],
                        TextOder(258, "the amount cannot be read or is below 0: kept as written, not counted"),
                        false);
                d.auswertungsbericht.Hinzu(b.Befunde().back());
            }
        }
        if (e.lebensmittel == 0)
            b.Zeile(datei, nr, zeilen[i],
                    TextOder(257, "the code is not in the food table: kept as written, not counted"), false);
        e.gramm = g;
        d.zeilen.push_back(std::move(e));
    }
    size_t i = a;
    if (i < zeilen.size()) {
        d.mitPerson = true;
        if (!LiesPersonZeileGanz(zeilen[i], d.person) || beschaedigt) {
            b.Zeile(datei, static_cast<long>(i + 1), zeilen[i],
                    TextOder(261, "the person data cannot be read in full: what cannot be read is that of a new plan"),
                    true);
            d.auswertungsbericht.Hinzu(b.Befunde().back());
        }
        ++i;
    } else if (std::none_of(d.zeilen.begin(), d.zeilen.end(), [](const Plandateizeile& e) { return !e.code.empty(); }) ||
               std::any_of(d.zeilen.begin(), d.zeilen.end(), [](const Plandateizeile& e) { return e.gramm > 0; })) {
        // A template of foods without amounts (foodfreq.dat) has no person; a plan with amounts,
        // or without a food at all, has always been written with one: this one was cut.
        b.Datei(datei, Kein(), false);
    }
    if (i < zeilen.size()) {
        // The child's measurements are no reason to lose the plan: the rows and line C still open.
        try {
            d.anthro = LiesAnthroFelder(zeilen[i]);
            d.mitAnthro = true;
        } catch (const KonvertierungsFehler&) {
            d.anthroUnlesbar = true;
            b.Zeile(datei, static_cast<long>(i + 1), zeilen[i], Kein(), true);
        }
        ++i;
    } else if (d.mitPerson) {
        b.Datei(datei, Kein(), false);
    }
    if (i < zeilen.size()) d.person.PlanInfo = zeilen[i++];
    for (; i < zeilen.size(); ++i)
        b.Zeile(datei, static_cast<long>(i + 1), zeilen[i], TextOder(263, "not read: a save leaves it out"), true);
    if (d.person.Tage < 1) d.person.Tage = 1;
    return d;
}

Plandaten LiesPlandaten(const std::string& pfad, const person_typ& vorgabe) {
    Lesebericht umstellung;
    PlanUmstellen(pfad, umstellung);
    const std::string datei = std::filesystem::path(pfad).filename().string();
    Plandaten d = LiesPlandatenZeilen(LiesZeilen(pfad), datei, vorgabe);
    if (!umstellung.Leer()) {
        Lesebericht alles = umstellung;
        alles.Uebernimm(d.bericht);
        d.bericht = std::move(alles);
        Lesebericht auswertung = umstellung;
        auswertung.Uebernimm(d.auswertungsbericht);
        d.auswertungsbericht = std::move(auswertung);
    }
    return d;
}

bool LiesPlanZeilen(const std::vector<std::string>& zeilen, Planinhalt& ziel, const std::string& datei) {
    Plandaten d = LiesPlandatenZeilen(zeilen, datei, NeuePlanperson());
    PlanModell& plan = ziel.plan;
    plan.Leeren();
    ziel.verworfeneZeilen = 0;
    int r = 0;
    for (const Plandateizeile& e : d.zeilen) {
        ++r;
        if (r > PlanZeilen) {
            if (!e.menge.empty() || !e.code.empty() || !e.name.empty()) {
                ++ziel.verworfeneZeilen;
                d.bericht.Zeile(datei, e.zeile, zeilen[static_cast<size_t>(e.zeile - 1)],
                                TextOder(263, "not read: a save leaves it out"), true);
            }
            continue;
        }
        PlanZeile& z = plan[r];
        if (e.code.empty()) {
            z.name = e.name;
            continue;
        }
        z.code = e.code;
        // A known food shows the table's name; one the table lacks keeps the file's, so that
        // it is named and saved as it stood.
        z.name = e.lebensmittel ? LebensmittelTabelle[e.lebensmittel].name : e.name;
        z.menge = e.menge;
        z.portion = e.portion;
    }
    ziel.person = d.person;
    ziel.anthro = d.anthro;
    ziel.mitAnthro = d.mitAnthro;
    ziel.anthroUnlesbar = d.anthroUnlesbar;
    ziel.bericht = std::move(d.bericht);
    plan.BerechneAlle();
    return true;
}

bool LiesPlan(const std::string& pfad, Planinhalt& ziel) {
    Lesebericht umstellung;
    PlanUmstellen(pfad, umstellung);
    LiesPlanZeilen(LiesZeilen(pfad), ziel, std::filesystem::path(pfad).filename().string());
    if (!umstellung.Leer()) {
        umstellung.Uebernimm(ziel.bericht);
        ziel.bericht = std::move(umstellung);
    }
    return true;
}

// ---------------------------------------------------------------- older layout

std::string AlteZeileUmstellen(const std::string& alt) {
    std::string z = alt;
    if (z.size() > 1 && z[0] == '0') z[0] = ' ';
    std::string anfang = z.substr(0, 13);
    if (anfang.find_first_not_of(' ') == std::string::npos) return "\t\t" + OhneAnfLeer(z);
    std::string menge = Getrimmt(Spalten(z, 1, 5));
    // Codes shorter than seven characters stand with trailing blanks in their columns.
    std::string code = OhneEndLeer(Spalten(z, 6, 7));
    std::string name = Spalten(z, 14, std::string::npos);
    std::string portion;
    size_t at = name.find('@');
    if (at != std::string::npos) {
        portion = name.substr(at + 1);
        name.erase(at);
    }
    return menge + "\t" + code + "\t" + name + "\t" + portion;
}

namespace {

// One row of the older layout: empty, a heading (columns 1 to 13 blank once a "0" in column 1 is
// taken for a blank) or a food (an amount or blanks in columns 1-5, a code in 6-12, a blank in 13).
bool IstAlteZeile(const std::string& alt) {
    if (alt.find('\t') != std::string::npos) return false;
    std::string z = alt;
    if (z.size() > 1 && z[0] == '0') z[0] = ' ';
    if (z.substr(0, 13).find_first_not_of(' ') == std::string::npos) return true;
    if (z.size() < 13 || z[12] != ' ') return false;
    if (Spalten(z, 6, 7).find_first_not_of(' ') == std::string::npos) return false;
    const std::string menge = Getrimmt(Spalten(z, 1, 5));
    return menge.empty() || StrToZahl(menge) != Ungueltig;
}

}  // namespace

bool IstAltePlandatei(const std::vector<std::string>& zeilen) {
    if (zeilen.empty()) return false;
    for (const std::string& z : zeilen) {
        if (!z.empty() && z[0] == 'a') return IstPersonZeile(z);
        if (!IstAlteZeile(z)) return false;
    }
    return false;  // no person line
}

bool PlanUmstellen(const std::string& pfad) {
    Lesebericht bericht;
    return PlanUmstellen(pfad, bericht);
}

bool PlanUmstellen(const std::string& pfad, Lesebericht& bericht) {
    std::vector<std::string> zeilen;
    try {
        zeilen = LiesZeilen(pfad);
    } catch (const EinAusgabeFehler&) {
        return false;
    }
    if (zeilen.empty()) return false;
    const std::string& erste = zeilen[0];
    if (erste.find('\t') != std::string::npos || (!erste.empty() && erste[0] == 'a')) return false;
    // Only a file that has the old layout's own structure is converted; any other file (a notes
    // file chosen with "All files") is refused and left exactly as it was.
    if (!IstAltePlandatei(zeilen))
        throw EinAusgabeFehler(Ersetze(TextOder(1131, "The file \"%1\" is not a plan file, neither of this version nor "
                                                      "of an earlier one. It was not opened and not changed."),
                                       {pfad}));
    std::vector<std::string> neu;
    bool person = false;
    for (const std::string& z : zeilen) {
        if (!person && !z.empty() && z[0] == 'a') person = true;
        neu.push_back(person ? z : AlteZeileUmstellen(z));
    }
    // The original stays beside it as its ".bak" copy; a .bak already there is another
    // version of the plan, so the original then takes the first free name after it.
    std::string bak = BakName(pfad);
    if (DateiExistiert(bak)) {
        const std::filesystem::path b(bak);
        const std::string stamm = (b.parent_path() / b.stem()).string();
        for (int n = 1;; ++n) {
            bak = stamm + "-" + std::to_string(n) + ".bak";
            if (!DateiExistiert(bak)) break;
        }
        bericht.Datei(std::filesystem::path(pfad).filename().string(),
                      Ersetze(TextOder(292, "converted from the layout of an earlier version; the original is kept as "
                                            "\"%1\", as \"%2\" already existed"),
                              {std::filesystem::path(bak).filename().string(),
                               std::filesystem::path(BakName(pfad)).filename().string()}),
                      false);
    }
    SchreibeDateiMitBak(pfad, VerbindeZeilen(neu), bak);
    return true;
}

// ---------------------------------------------------------------- recent files

bool NeuerLetzterPlan(Feld<std::string, 1, 4>& liste, const std::string& pfad) {
    // A cut path would name another file.
    if (pfad.size() > einstellung_typ::KapPlanDatei) return false;
    int bis = 4;
    for (int i = 1; i <= 4; ++i)
        if (liste[i] == pfad) {
            bis = i;
            break;
        }
    for (int i = bis; i >= 2; --i) liste[i] = liste[i - 1];
    liste[1] = pfad;
    return true;
}

std::string WaehleLetztenPlan(Feld<std::string, 1, 4>& liste, int n) {
    std::string name = liste[n];
    for (int i = n; i >= 2; --i) liste[i] = liste[i - 1];
    liste[1] = name;
    return name;
}

std::string DateiListeBeschriftung(int n, const std::string& pfad) {
    return "&" + std::to_string(n) + " " + pfad.substr(0, 123);
}

bool SetzeLetztenOrdner(std::string& feld, const std::string& ordner) {
    if (ordner.size() > einstellung_typ::KapLetzterOrdner) return false;
    feld = ordner;
    return true;
}

std::string Plantitel(const std::string& pfad, const std::string& info) { return Text(48) + " " + pfad + "  " + info; }

}  // namespace kestrum
