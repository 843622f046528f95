/*
 * Turns a plan file into a Mehrplan record with its row fields cut to fixed widths and at least
 * one day. Holds the row rules the analysis uses: how amounts are cleaned, what counts as a
 * heading, which codes are recipes or dishes, and how text is made safe for table cells.
 * Rezeptaufloesung loads the recipe file and yield lines once, then resolves a recipe code into
 * weighted ingredients on first request and caches the result. Mengenliste sums amounts per code
 * in first-seen order.
 */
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

// Empty or only spaces and tabs.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

float Planmenge(const std::string& feld) {
    float a = StrToZahlLeer0(feld);
    // A negative amount is no amount: it never takes from a total.
    return a == Ungueltig || !std::isfinite(a) || a < 0 ? 0.0f : a;
}

bool IstUeberschrift(const Mehrplanzeile& z) {
    // A row is a heading when its name is not blank and it lacks either an amount or a code.
    return !Blank(z.name) && (Blank(z.menge) || z.code.empty());
}

bool IstRezeptOderGerichtCode(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

// Only '/' counts as a separator.
std::string NurDateiname(const std::string& pfad) {
    size_t s = pfad.find_last_of('/');
    return s == std::string::npos ? pfad : pfad.substr(s + 1);
}

std::string Anzeigename(const std::string& pfad) {
    return ZuCp1252(QString::fromLocal8Bit(NurDateiname(pfad).c_str()));
}

std::string Tabellentext(const std::string& text) {
    std::string s = text;
    // Tabs and line breaks become spaces, so a text stays in one cell of one line.
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

namespace {

Mehrplan AusPlandaten(Plandaten d, const std::string& pfad) {
    Mehrplan p;
    p.pfad = pfad;
    p.name = Anzeigename(pfad);
    p.person = std::move(d.person);
    p.mitPerson = d.mitPerson;
    p.bericht = std::move(d.bericht);
    p.auswertungsbericht = std::move(d.auswertungsbericht);
    for (const Plandateizeile& e : d.zeilen) {
        Mehrplanzeile z;
        z.menge = e.menge;
        z.code = e.code.substr(0, kCodeBreite);
        z.name = e.name.substr(0, kNameBreite);
        z.portion = e.portion.substr(0, kPortionBreite);
        p.zeilen.push_back(std::move(z));
    }
    // At least one day, so dividing by the days is never a division by zero.
    if (p.person.Tage < 1) p.person.Tage = 1;
    return p;
}

}  // namespace

Mehrplan MehrplanAusZeilen(const std::vector<std::string>& zeilen, const std::string& pfad,
                           const person_typ& vorgabe) {
    return AusPlandaten(LiesPlandatenZeilen(zeilen, Anzeigename(pfad), vorgabe), pfad);
}

Mehrplan LiesMehrplan(const std::string& pfad, const person_typ& vorgabe) {
    return AusPlandaten(LiesPlandaten(pfad, vorgabe), pfad);
}

// ---------------------------------------------------------------- recipes

Rezeptaufloesung::Rezeptaufloesung(RecipeFile rezepte, const std::vector<std::string>& ausbeute)
    : rezepte_(std::move(rezepte)) {
    for (const std::string& z : ausbeute) {
        std::string code = TabFeld(z, 1);
        // The first line for a code wins, and lines without a code are skipped.
        if (code.empty() || ausbeute_.count(code)) continue;
        float y = StrToZahlLeer0(TabFeld(z, 3));
        // A yield that is missing, zero, negative or not finite becomes 1, so dividing by it
        // leaves amounts unchanged.
        ausbeute_.emplace(std::move(code), y > 0 && std::isfinite(y) ? y : 1.0f);
    }
}

Rezeptaufloesung Rezeptaufloesung::Lade() {
    RecipeFile rezepte;
    // A missing recipe or yield file leaves that part empty; recipes then never resolve and yields
    // are 1.
    if (DateiExistiert(Programmordner + Rezeptdateiname)) rezepte = LadeRezeptdatei();
    std::vector<std::string> ausbeute;
    const std::string a = Programmordner + "ausbeute.dat";
    if (DateiExistiert(a)) ausbeute = LiesZeilen(a);
    return Rezeptaufloesung(std::move(rezepte), ausbeute);
}

const Mehrplanrezept* Rezeptaufloesung::Rezept(const std::string& code) const {
    // Failed lookups are cached as null too, so each code is searched only once. The unique_ptr
    // keeps the returned address stable.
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
        // A recipe with no positive weight, or with an incomplete ingredient list, resolves to
        // null.
        if (!(r->gewicht > 0) || !ganz) r.reset();
    }
    const Mehrplanrezept* ergebnis = r.get();
    gefunden_.emplace(code, std::move(r));
    return ergebnis;
}

float Rezeptaufloesung::Ausbeute(const std::string& code) const {
    auto it = ausbeute_.find(code);
    // Codes without a yield line count as 1.
    return it == ausbeute_.end() ? 1.0f : it->second;
}

// ---------------------------------------------------------------- amounts per code

void Mengenliste::Addiere(const std::string& code, float menge) {
    // A code seen again adds to its first entry, keeping first-seen order.
    auto [it, neu] = index_.emplace(code, eintraege_.size());
    if (neu) eintraege_.emplace_back(code, menge);
    else eintraege_[it->second].second += menge;
}

}  // namespace kestrum
