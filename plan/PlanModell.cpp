#include "plan/PlanModell.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"

#include <algorithm>
#include <charconv>

namespace kestrum {

namespace {

float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

// The row of a clipboard block that holds the food code, name, amount and portion.
struct Clipzeile {
    std::string code, name, menge, portion;
};

// An amount as the plan holds it: digits and decimal marks, blanks around them allowed. Only
// typing is limited to five characters; plan files and recipes hold longer amounts.
bool IstMengentext(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return true;
    const size_t b = s.find_last_not_of(' ');
    return std::all_of(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b) + 1,
                       [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; });
}

// A computed cell as this program writes it: a number or nothing.
bool IstZahltext(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
    });
}

// A clipboard file holds n and then n blocks of C lines each (C = the writer's column count);
// hint lines of the meal editor may follow its blocks. C is not stored, so a count fits only
// when every block has the form this program writes: a code cell without blanks, an amount,
// number cells and the closing empty line; lines after the blocks only after a meal editor's
// block (a heading row, then rows with codes). A damaged count line then fits no C and the file
// is refused. Among the counts that fit: the current column count (the plan's rows exactly, then
// a meal), any count the plan's rows fill exactly (copied under another nutrient selection),
// then a meal of another count, the one whose rows hold the most known codes, the smaller count.
bool ZerlegeZwischendatei(const std::vector<std::string>& zeilen, int n, int eigeneSpalten,
                          std::vector<Clipzeile>& raus) {
    const size_t rest = zeilen.size() - 1;
    const size_t bloecke = static_cast<size_t>(n);
    auto passt = [&](size_t c) {
        if (c < 5 || rest < c * bloecke) return false;
        for (size_t i = 0; i < bloecke; ++i) {
            const size_t basis = 1 + c * i;
            const std::string& code = zeilen[basis];
            if (!zeilen[basis + c - 1].empty() || code.size() > CodeKapazitaet ||
                code.find_first_of(" \t") != std::string::npos || !IstMengentext(zeilen[basis + 2]))
                return false;
            for (size_t k = 4; k + 1 < c; ++k)
                if (!IstZahltext(zeilen[basis + k])) return false;
        }
        if (rest == c * bloecke) return true;
        bool mahlzeit = zeilen[1].empty();
        for (size_t i = 1; i < bloecke && mahlzeit; ++i) mahlzeit = !zeilen[1 + c * i].empty();
        return mahlzeit;
    };
    auto bekannt = [&](size_t c) {
        int k = 0;
        for (size_t i = 0; i < bloecke; ++i) {
            const std::string& code = zeilen[1 + c * i];
            if (!code.empty() && CodeGefunden(SucheCode(code))) ++k;
        }
        return k;
    };
    const size_t eigene = static_cast<size_t>(std::max(eigeneSpalten, 0));
    auto rang = [&](size_t c) {
        const bool genau = rest == c * bloecke;
        if (c == eigene) return genau ? 0 : 1;
        return genau ? 2 : 3;
    };
    size_t beste = 0;
    int besteBekannt = -1;
    for (size_t c = 5; c * bloecke <= rest; ++c) {
        if (!passt(c)) continue;
        const int k = bekannt(c);
        if (beste == 0 || rang(c) < rang(beste) || (rang(c) == rang(beste) && rang(c) == 3 && k > besteBekannt)) {
            beste = c;
            besteBekannt = k;
        }
    }
    if (beste == 0) return false;
    raus.clear();
    for (size_t i = 0; i < bloecke; ++i) {
        const size_t basis = 1 + beste * i;
        raus.push_back({zeilen[basis], zeilen[basis + 1], zeilen[basis + 2], zeilen[basis + 3]});
    }
    return true;
}

bool LiesGanzzahl(const std::string& s, long& wert) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert, 10);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::vector<int> AuswahlListe(const Naehrstoffliste& auswahl) {
    std::vector<int> liste;
    for (int i = 1; i <= Naehrstoffliste::bis; ++i) {
        if (auswahl[i] == 0) break;
        liste.push_back(auswahl[i]);
    }
    return liste;
}

std::vector<int> AktuelleAuswahl() { return AuswahlListe(Einstellungen.auswahl); }

std::string Zwischendatei() { return Programmordner + Zwischendateiname; }

bool PlanZeile::Leer() const { return code.empty() && name.empty() && menge.empty() && portion.empty(); }

PlanModell::PlanModell() : PlanModell(AktuelleAuswahl()) {}

PlanModell::PlanModell(std::vector<int> auswahl) : auswahl_(std::move(auswahl)), zeilen_(PlanZeilen + 1) {
    for (auto& z : zeilen_) z.werte.assign(auswahl_.size(), {});
}

int PlanModell::NaehrstoffDerSpalte(int c) const {
    if (c == PlanFesteSpalten) return 1;
    int i = c - PlanFesteSpalten;  // index into auswahl_ (auswahl[i + 1])
    if (c < PlanFesteSpalten || i >= AnzahlNaehrstoffe()) return 0;
    return auswahl_[static_cast<size_t>(i)];
}

void PlanModell::SetzeAuswahl(std::vector<int> auswahl) {
    auswahl_ = std::move(auswahl);
    for (auto& z : zeilen_) z.werte.assign(auswahl_.size(), {});
}

std::string PlanModell::Kopf(int c) const {
    switch (c) {
    case 2: return Text(37);
    case 3: return Text(38);
    case 4: return Text(432);
    default: break;
    }
    int k = NaehrstoffDerSpalte(c);
    if (k == 0) return {};
    return c == PlanFesteSpalten ? NaehrstoffTabelle[1].einheit : NaehrstoffTabelle[k].kurzname;
}

PlanZeile& PlanModell::Z(int r) {
    if (r < 1 || r > PlanZeilen) throw BereichsFehler("Range check error: plan row " + std::to_string(r));
    return zeilen_[static_cast<size_t>(r)];
}

const PlanZeile& PlanModell::Z(int r) const {
    if (r < 1 || r > PlanZeilen) throw BereichsFehler("Range check error: plan row " + std::to_string(r));
    return zeilen_[static_cast<size_t>(r)];
}

PlanZeile& PlanModell::operator[](int r) { return Z(r); }
const PlanZeile& PlanModell::operator[](int r) const { return Z(r); }

std::string PlanModell::Zelle(int c, int r) const {
    const PlanZeile& z = Z(r);
    switch (c) {
    case 0: return std::to_string(r);
    case 1: return z.code;
    case 2: return z.name;
    case 3: return z.menge;
    case 4: return z.portion;
    default: break;
    }
    size_t i = static_cast<size_t>(c - PlanFesteSpalten);
    if (c < PlanFesteSpalten || i >= z.werte.size()) return {};
    return z.werte[i];
}

void PlanModell::SetzeZelle(int c, int r, const std::string& text) {
    PlanZeile& z = Z(r);
    switch (c) {
    case 1: z.code = text; return;
    case 2: z.name = text; return;
    case 3: z.menge = text; return;
    case 4: z.portion = text; return;
    default: break;
    }
    size_t i = static_cast<size_t>(c - PlanFesteSpalten);
    if (c >= PlanFesteSpalten && i < z.werte.size()) z.werte[i] = text;
}

int PlanModell::LetzteZeile() const {
    for (int r = PlanZeilen; r >= 1; --r)
        if (!Z(r).Leer()) return r;
    return 0;
}

int PlanModell::LetzteZeileMitMenge() const {
    for (int r = PlanZeilen; r >= 1; --r)
        if (!Z(r).menge.empty()) return r;
    return 0;
}

int PlanModell::Lebensmittel(int r) const {
    const PlanZeile& z = Z(r);
    if (z.code.empty()) return 0;
    int i = SucheCode(z.code);
    return CodeGefunden(i) ? i : 0;
}

bool PlanModell::Menge(int r, float& gramm) const {
    const PlanZeile& z = Z(r);
    if (z.menge.empty()) return false;
    float a = StrToZahlLeer0(z.menge);
    // An unreadable amount ("1.2.3") counts as no amount rather than as -99999 g, and a
    // negative one never takes from the totals.
    if (a == Ungueltig || a < 0) return false;
    gramm = a;
    return true;
}

void PlanModell::BerechneZeile(int r) {
    PlanZeile& z = Z(r);
    std::fill(z.werte.begin(), z.werte.end(), std::string());
    float a = 0;
    int f = Lebensmittel(r);
    if (f == 0 || !Menge(r, a) || z.werte.empty()) return;
    const lebensmittel_typ& lm = LebensmittelTabelle[f];
    z.werte[0] = ZahlToStr(static_cast<double>(a) * lm.wert[1] / (100.0 * Energiefaktor()), 6, 1);
    for (size_t i = 1; i < z.werte.size(); ++i) {
        int k = auswahl_[i];
        if (k < 1 || k > MaxNaehrstoffe) continue;
        float w = lm.wert[k];
        if (w < 0) continue;
        z.werte[i] = ZahlToStr(static_cast<double>(a) * w / 100.0, 6, 1);
    }
}

void PlanModell::BerechneAlle() {
    for (int r = 1; r <= PlanZeilen; ++r) BerechneZeile(r);
}

void PlanModell::SetzeLebensmittel(int r, int i) {
    PlanZeile& z = Z(r);
    const lebensmittel_typ& lm = LebensmittelTabelle[i];
    z.code = lm.code;
    z.name = lm.name;
    z.portion.clear();
    BerechneZeile(r);
}

void PlanModell::LeereZeile(int r) {
    PlanZeile& z = Z(r);
    z.code.clear();
    z.name.clear();
    z.menge.clear();
    z.portion.clear();
    std::fill(z.werte.begin(), z.werte.end(), std::string());
}

void PlanModell::Leeren() {
    for (int r = 1; r <= PlanZeilen; ++r) LeereZeile(r);
}

void PlanModell::Verschiebe(int von, int bis, int um) {
    if (von > bis || um == 0) return;
    auto anfang = zeilen_.begin() + von, ende = zeilen_.begin() + bis + 1;
    // Copies, not moves: a moved-from row would lose its value cells.
    if (um > 0)
        std::copy_backward(anfang, ende, ende + um);
    else
        std::copy(anfang, ende, anfang + um);
}

void PlanModell::Kopieren(int t, int b, const std::string& pfad) const {
    t = std::clamp(t, 1, PlanZeilen);
    b = std::clamp(b, 1, PlanZeilen);
    if (b < t) std::swap(t, b);
    std::vector<std::string> zeilen;
    zeilen.push_back(std::to_string(b - t + 1));
    for (int r = t; r <= b; ++r) {
        for (int c = 1; c < Spalten(); ++c) zeilen.push_back(Zelle(c, r));
        zeilen.emplace_back();
    }
    SchreibeDateiSicher(pfad.empty() ? Zwischendatei() : pfad, VerbindeZeilen(zeilen));
}

void PlanModell::Ausschneiden(int t, int b, const std::string& pfad) {
    t = std::clamp(t, 1, PlanZeilen);
    b = std::clamp(b, 1, PlanZeilen);
    if (b < t) std::swap(t, b);
    Kopieren(t, b, pfad);
    int n = b - t + 1;
    Verschiebe(b + 1, PlanZeilen, -n);
    for (int r = PlanZeilen - n + 1; r <= PlanZeilen; ++r) LeereZeile(r);
}

int PlanModell::Einfuegen(int r, const std::string& pfad) {
    r = std::clamp(r, 1, PlanZeilen);
    std::vector<std::string> zeilen;
    try {
        zeilen = LiesZeilen(pfad.empty() ? Zwischendatei() : pfad);
    } catch (const EinAusgabeFehler&) {
        return 0;  // no row clipboard yet
    }
    long n = 0;
    if (zeilen.empty() || !LiesGanzzahl(OhneAnfLeer(OhneEndLeer(zeilen[0])), n) || n <= 0) return 0;
    const int letzte = LetzteZeile();
    if (n > PlanZeilen || std::max(letzte, r - 1) + n > PlanZeilen) {
        ZeigeMeldung(Text(1161));
        return 0;
    }
    std::vector<Clipzeile> rows;
    if (!ZerlegeZwischendatei(zeilen, static_cast<int>(n), Spalten(), rows)) {
        ZeigeMeldung(Text(1162));
        return 0;
    }
    const int anzahl = static_cast<int>(n);
    Verschiebe(r, letzte, anzahl);
    for (int i = 0; i < anzahl; ++i) {
        int ziel = r + i;
        LeereZeile(ziel);
        PlanZeile& z = Z(ziel);
        z.code = rows[static_cast<size_t>(i)].code;
        // A food row is named by the table, as an opened plan is; a code the table lacks keeps
        // the name it came with.
        const int lm = Lebensmittel(ziel);
        z.name = lm != 0 ? LebensmittelTabelle[lm].name : rows[static_cast<size_t>(i)].name;
        z.menge = rows[static_cast<size_t>(i)].menge;
        z.portion = rows[static_cast<size_t>(i)].portion;
        BerechneZeile(ziel);
    }
    return anzahl;
}

bool PlanModell::ZeileEinfuegen(int r) {
    r = std::clamp(r, 1, PlanZeilen);
    const int letzte = LetzteZeile();
    if (letzte >= PlanZeilen) {
        ZeigeMeldung(Text(1160));
        return false;
    }
    Verschiebe(r, letzte, 1);
    LeereZeile(r);
    return true;
}

bool PlanModell::UeberschriftEinfuegen(int r, const std::string& text) {
    if (!ZeileEinfuegen(r)) return false;
    Z(std::clamp(r, 1, PlanZeilen)).name = text;
    return true;
}

namespace {

bool HatMenge(const PlanZeile& z) { return StrToZahlLeer0(z.menge) > 0; }

bool HatUeberschriftstext(const PlanZeile& z) {
    if (z.name.empty()) return false;
    for (const std::string& u : Ueberschriftstexte)
        // An unused heading slot must not count as contained in every name.
        if (!u.empty() && z.name.find(u) != std::string::npos) return true;
    return false;
}

}  // namespace

int PlanModell::BeschrifteteOhneMenge() const {
    int n = 0;
    for (int r = 1; r <= PlanZeilen; ++r) {
        const PlanZeile& z = Z(r);
        if (!z.name.empty() && !HatMenge(z) && !HatUeberschriftstext(z)) ++n;
    }
    return n;
}

void PlanModell::LeereZeilenLoeschen(bool vomMenue, bool mitBeschrifteten) {
    std::vector<PlanZeile> behalten;
    for (int r = 1; r <= PlanZeilen; ++r) {
        const PlanZeile& z = Z(r);
        const bool bleibt =
            HatMenge(z) || (vomMenue && (HatUeberschriftstext(z) || (!mitBeschrifteten && !z.name.empty())));
        if (bleibt) behalten.push_back(z);
    }
    Leeren();
    for (size_t i = 0; i < behalten.size(); ++i) zeilen_[i + 1] = std::move(behalten[i]);
}

void PlanModell::SortiereNachSpalte(int c) {
    if (c <= 3) return;
    struct Eintrag {
        float wert;
        PlanZeile zeile;
    };
    std::vector<Eintrag> behalten;
    for (int r = 1; r <= PlanZeilen; ++r) {
        const PlanZeile& z = Z(r);
        if (StrToZahlLeer0(z.menge) > 0) behalten.push_back({StrToZahl(Zelle(c, r)), z});
    }
    std::stable_sort(behalten.begin(), behalten.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.wert > b.wert; });
    Leeren();
    for (size_t i = 0; i < behalten.size(); ++i) zeilen_[i + 1] = std::move(behalten[i].zeile);
}

}  // namespace kestrum
