// Damage sweep rows: the recipe file and the yield file, read and saved as the recipe window does
// (each recipe loaded, its report built, the save's questions asked, then the recipe saved).
#include "tests/Schadensprobe.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "fooddb/Rezeptansicht.h"
#include "fooddb/Rezeptrechnung.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

void Lm(const char* code, const char* name, std::initializer_list<std::pair<int, float>> werte) {
    lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
    l = lebensmittel_typ{};
    l.code = code;
    l.name = name;
    l.wert.fuellen(0);
    for (auto [k, v] : werte) l.wert[k] = v;
}

// Three ingredients and three recipe foods, in code order.
void Tabelle() {
    Dezimalzeichen = ',';
    Lm("C000001", "Wheat flour", {{1, 1450}, {3, 10}, {4, 1}, {5, 76}});
    Lm("G000001", "Milk", {{1, 270}, {3, 3.3f}, {4, 3.6f}, {5, 4.8f}});
    Lm("M000001", "Butter", {{1, 3000}, {3, 0.8f}, {4, 82}});
    Lm("X000001", "Vegetable soup", {{1, 150}});
    Lm("_000001", "Shortcrust", {{1, 1}});
    Lm("_000002", "White sauce", {{1, 2}});
}

const char* kRezepte =
    "250\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n50\tM000001\tButter\t2 tbsp\r\n"
    "\r\nRub the butter into the flour.\r\nRest it cold.\r\n\r\n"
    "274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n16\tC000001\tWheat flour\t\r\n"
    "244\tG000001\tMilk\t1 cup\r\n\r\nStir.\r\n\r\n"
    "300\tX000001\tVegetable soup\r\nZusammensetzung:\r\n300\tG000001\tMilk\t\r\n\r\n\r\n\r\n";

std::string Yieldlinie(const std::string& code, const std::string& name, const std::string& ausbeute) {
    std::string s = code + "\t" + name + "\t" + ausbeute + "\t";
    for (int k = 1; k <= MaxNaehrstoffe; ++k) s += std::string(k == 3 ? "0,9" : "1") + "\t";
    return s;
}

std::string Ausbeute() {
    return Yieldlinie("_000001", "Shortcrust", "0,8") + "\r\n" + Yieldlinie("_000002", "White sauce", "0,5") + "\r\n";
}

// The recipe window's Open and Save of one recipe, with its questions. False when a question kept
// the files.
bool FensterSpeichert(const std::string& code, Lesebericht& bericht) {
    const RecipeFile rezepte = DateiExistiert(Programmordner + Rezeptdateiname) ? LadeRezeptdatei() : RecipeFile{};
    const AusbeuteDatei ausbeute = AusbeuteDatei::Lade();
    const Rezeptentwurf e = LadeRezeptentwurf(rezepte, ausbeute, code, {});
    Lesebericht eigener;
    const std::optional<size_t> kopf = rezepte.FindeRezept(code);
    if (kopf) PruefeRezeptblock(rezepte, *kopf, eigener);
    const bool gewichtFrage = kopf && GewichtWeicht(rezepte, *kopf);
    Lesebericht ausbeuteBericht;
    ausbeute.Pruefe(code, ausbeuteBericht);
    eigener.Uebernimm(ausbeuteBericht);
    ausbeute.PruefeDatei(eigener, code);
    if (DateiExistiert(Programmordner + Rezeptdateiname))
        PruefeRezeptdateiEnde(LiesDateiText(Programmordner + Rezeptdateiname), eigener);
    bericht.Uebernimm(eigener);

    OffenesRezept r;
    r.code = code;
    for (const Zutatenzeile& z : e.zeilen) r.zutaten.push_back({z.code, z.menge, z.portion, z.name});
    r.notizen = e.notizen;
    r.ausbeute = e.ausbeute;
    double gesamt = 0;
    if (!PruefeOffenesRezept(r, gesamt).empty()) return false;
    if (gewichtFrage && !FrageJaNein("weight")) return false;
    if (!DarfWenigerSchreiben(ausbeuteBericht, Ausbeutedateiname)) return false;
    const bool ohneWerte = !UnbekannteZutaten(r).empty();
    if (ohneWerte && !FrageJaNein("unknown")) return false;
    return SpeichereOffenesRezept(r, ohneWerte).gespeichert;
}

Ergebnis LiesUndSpeichereRezepte(const Testordner&) {
    Tabelle();
    Ergebnis e;
    bool alle = true;
    for (const char* code : {"_000001", "_000002"}) alle = FensterSpeichert(code, e.bericht) && alle;
    e.gespeichert = alle;
    return e;
}

const Registrierung rezepte({
    .name = "recipe file",
    .datei = Rezeptdateiname,
    .mitBak = true,
    .vorlage = [] { return std::string(kRezepte); },
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "header"),       Bei(b, "Zusammensetzung", "composition mark"),
                                       Bei(b, "50\tM000001", "ingredient line start"),
                                       Bei(b, "\tM000001\tButter\t2", "ingredient code"),
                                       Bei(b, "Rub", "notes"),       Mitte(b),
                                       Bei(b, "244\tG000001", "list end"), LetzteZeile(b)};
        },
    .vorbereiten = [](const Testordner& o) { o.Schreibe(Ausbeutedateiname, Ausbeute()); },
    .lesenUndSpeichern = LiesUndSpeichereRezepte,
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

const Registrierung ausbeute({
    .name = "yield file",
    .datei = Ausbeutedateiname,
    .mitBak = true,
    .vorlage = [] { return Ausbeute(); },
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "line start"), Bei(b, "\t0,8\t", "yield"),
                                       Bei(b, "Shortcrust\t", "name"), Mitte(b), LetzteZeile(b)};
        },
    .vorbereiten = [](const Testordner& o) { o.Schreibe(Rezeptdateiname, kRezepte); },
    .lesenUndSpeichern = LiesUndSpeichereRezepte,
    .saetze = Zeilen,
    .antwort = {},
    // Left open: a missing or empty yield file is not yet named, so the window's saves rebuild it
    // with yield 1 and the second one rotates that over ausbeute.bak.
    .ohne = {Art::Fehlt, Art::Leer},
});

}  // namespace
}  // namespace kestrum::test::schaden
