// Damage sweep row: the row clipboard zwischen.dat, read by Paste in the plan window and written
// back by Copy. Five rows of seven lines each (two nutrient columns): three headings, one with a
// portion text that is a code and one with a letter outside ASCII, and two foods.
#include "tests/Schadensprobe.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "plan/PlanModell.h"

namespace kestrum::test::schaden {
namespace {

constexpr size_t kZeilenJeSatz = 7;  // code, name, amount, portion, energy, protein, empty line

std::string Vorlage() {
    const std::vector<std::vector<std::string>> zeilen = {
        {"", "Breakfast", "", "", "", ""},
        {"", "Tea without sugar", "", "B100001", "", ""},
        {"", "Caf\xE9 au lait", "", "", "", ""},
        {"C200001", "Bread, wholemeal", "60", "1 slice", "  143,4", "    5,4"},
        {"B100001", "Apple, raw", "120", "", "   62,5", "    0,4"},
    };
    std::string s = std::to_string(zeilen.size()) + "\r\n";
    for (const auto& z : zeilen) {
        for (const std::string& f : z) s += f + "\r\n";
        s += "\r\n";
    }
    return s;
}

// The test's own reading: the count line, then per block of seven lines its code, name, amount
// and portion (the value lines are computed by the plan and are no record of their own).
std::vector<std::string> Saetze(const std::string& b) {
    std::vector<std::string> zeilen;
    std::string zeile;
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            zeilen.push_back(zeile);
            zeile.clear();
        } else {
            zeile += b[i];
        }
    }
    if (!zeile.empty()) zeilen.push_back(zeile);
    std::vector<std::string> saetze;
    if (zeilen.empty()) return saetze;
    saetze.push_back("count " + zeilen[0]);
    for (size_t a = 1; a < zeilen.size(); a += kZeilenJeSatz) {
        std::string satz;
        for (size_t k = a; k < a + 4 && k < zeilen.size(); ++k) satz += zeilen[k] + "|";
        saetze.push_back(satz);
    }
    return saetze;
}

void Tabelle(const Testordner&) {
    Einstellungen.auswahl.fuellen(0);
    Einstellungen.auswahl[1] = 1;
    Einstellungen.auswahl[2] = 3;
    Einstellungen.energieFaktor = 4.184f;
    const std::pair<const char*, const char*> foods[] = {{"B100001", "Apple, raw"}, {"C200001", "Bread, wholemeal"}};
    int i = 0;
    for (const auto& [code, name] : foods) {
        lebensmittel_typ& l = LebensmittelTabelle[++i];
        l = lebensmittel_typ{};
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        l.wert[1] = i == 1 ? 218 : 1000;
        l.wert[3] = i == 1 ? 0.3f : 9;
    }
    LebensmittelAnzahl = i;
}

const Registrierung zwischenablage({
    .name = "row clipboard",
    .datei = Zwischendateiname,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "count line"), ZeileNr(b, 2, "line start"),
                                       Bei(b, "60\r\n", "an amount"), Bei(b, "  143,4", "a value"), Mitte(b),
                                       LetzteZeile(b)};
        },
    .vorbereiten = Tabelle,
    // Paste into an empty plan, then Copy the pasted rows: a refused paste writes nothing.
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            PlanModell plan;
            const int n = plan.Einfuegen(1);
            if (n == 0) {
                e.gespeichert = false;
                return e;
            }
            plan.Kopieren(1, n);
            return e;
        },
    .saetze = Saetze,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
