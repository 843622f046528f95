#include "diets/Mehrplandatei.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "plan/Plandatei.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"

#include <cmath>

namespace kestrum {

namespace {

constexpr size_t kCodeBreite = 7;
constexpr size_t kNameBreite = 120;
constexpr size_t kPortionBreite = 60;

bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The first four TAB fields of a line.
void VierFelder(const std::string& zeile, std::string f[4]) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        if (start > zeile.size()) {
            f[i].clear();
            continue;
        }
        size_t tab = i < 3 ? zeile.find('\t', start) : std::string::npos;
        f[i] = zeile.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        start = tab == std::string::npos ? zeile.size() + 1 : tab + 1;
    }
    // Text after a fifth TAB is not part of the portion.
    size_t tab = f[3].find('\t');
    if (tab != std::string::npos) f[3].resize(tab);
}

}  // namespace

float Planmenge(const std::string& feld) {
    float a = StrToZahlLeer0(feld);
    return a == Ungueltig || !std::isfinite(a) ? 0.0f : a;
}

bool IstUeberschrift(const Mehrplanzeile& z) {
    return !Blank(z.name) && (Blank(z.menge) || z.code.empty());
}

bool IstRezeptOderGerichtCode(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

std::string NurDateiname(const std::string& pfad) {
    size_t s = pfad.find_last_of('/');
    return s == std::string::npos ? pfad : pfad.substr(s + 1);
}

std::string Anzeigename(const std::string& pfad) {
    return ZuCp1252(QString::fromLocal8Bit(NurDateiname(pfad).c_str()));
}

std::string Tabellentext(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

Mehrplan MehrplanAusZeilen(const std::vector<std::string>& zeilen, const std::string& pfad,
                           const person_typ& vorgabe) {
    Mehrplan p;
    p.pfad = pfad;
    p.name = Anzeigename(pfad);
    p.person = vorgabe;
    p.person.PlanInfo.clear();
    size_t i = 0;
    for (; i < zeilen.size(); ++i) {
        std::string zeile = zeilen[i];
        if (!zeile.empty() && zeile[0] == 'a') break;
        if (zeile.compare(0, 10, "0\t       \t") == 0) zeile.replace(0, 10, "\t\t");
        std::string f[4];
        VierFelder(zeile, f);
        Mehrplanzeile z;
        z.menge = std::move(f[0]);
        z.code = f[1].substr(0, kCodeBreite);
        z.name = f[2].substr(0, kNameBreite);
        z.portion = f[3].substr(0, kPortionBreite);
        p.zeilen.push_back(std::move(z));
    }
    if (i < zeilen.size()) {
        p.mitPerson = true;
        LiesPersonZeile(zeilen[i], p.person);
    }
    if (p.person.Tage < 1) p.person.Tage = 1;
    return p;
}

Mehrplan LiesMehrplan(const std::string& pfad, const person_typ& vorgabe) {
    PlanUmstellen(pfad);
    return MehrplanAusZeilen(LiesZeilen(pfad), pfad, vorgabe);
}

// ---------------------------------------------------------------- recipes

Rezeptaufloesung::Rezeptaufloesung(RecipeFile rezepte, const std::vector<std::string>& ausbeute)
    : rezepte_(std::move(rezepte)) {
    for (const std::string& z : ausbeute) {
        std::string code = TabFeld(z, 1);
        if (code.empty() || ausbeute_.count(code)) continue;
        float y = StrToZahlLeer0(TabFeld(z, 3));
        ausbeute_.emplace(std::move(code), y > 0 && std::isfinite(y) ? y : 1.0f);
    }
}

Rezeptaufloesung Rezeptaufloesung::Lade() {
    RecipeFile rezepte;
    if (DateiExistiert(Programmordner + Rezeptdateiname)) rezepte = LadeRezeptdatei();
    std::vector<std::string> ausbeute;
    const std::string a = Programmordner + "ausbeute.dat";
    if (DateiExistiert(a)) ausbeute = LiesZeilen(a);
    return Rezeptaufloesung(std::move(rezepte), ausbeute);
}

const Mehrplanrezept* Rezeptaufloesung::Rezept(const std::string& code) const {
    if (auto it = gefunden_.find(code); it != gefunden_.end()) return it->second.get();
    std::unique_ptr<Mehrplanrezept> r;
    if (std::optional<size_t> kopf = rezepte_.FindeRezept(code, false)) {
        r = std::make_unique<Mehrplanrezept>();
        r->gewicht = Planmenge(TabFeld(rezepte_.Zeilen()[*kopf], 1));
        bool ganz = true;
        for (const RezeptZutat& z : rezepte_.Zutaten(*kopf)) {
            int i = z.code.empty() ? 0 : SucheCode(z.code);
            r->zutaten.push_back({Planmenge(z.menge), z.code, z.name, CodeGefunden(i) ? i : 0});
            ganz = ganz && CodeGefunden(i);
        }
        // Split without an ingredient the table lacks, or without lines the block lost, the
        // recipe would count less than it holds: it counts as the dish itself.
        ganz = ganz && !(rezepte_.ZutatenGewicht(*kopf) < r->gewicht - RezeptGewichtToleranz);
        if (!(r->gewicht > 0) || !ganz) r.reset();
    }
    const Mehrplanrezept* ergebnis = r.get();
    gefunden_.emplace(code, std::move(r));
    return ergebnis;
}

float Rezeptaufloesung::Ausbeute(const std::string& code) const {
    auto it = ausbeute_.find(code);
    return it == ausbeute_.end() ? 1.0f : it->second;
}

// ---------------------------------------------------------------- amounts per code

void Mengenliste::Addiere(const std::string& code, float menge) {
    auto [it, neu] = index_.emplace(code, eintraege_.size());
    if (neu) eintraege_.emplace_back(code, menge);
    else eintraege_[it->second].second += menge;
}

}  // namespace kestrum
