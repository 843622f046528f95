// Damage sweep row: the food table as text, "lebensmittel.txt", a few dozen foods exported as the
// menu exports them, imported as the menu imports it and exported again.
#include "tests/Schadensprobe.h"
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "fooddb/Textaustausch.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

std::string Vorlage() {
    // The header depends on the language texts and short names: the state every read starts from.
    ResetGlobalState();
    const std::vector<lebensmittel_typ> t = Spielfoods('T');
    return ExportText(t.data(), t.size());
}

// The food lines: every line past the title and the header whose first field is not empty (the
// unit line and a row of TABs have none), whole, so that a food read with fields shifted or cut
// off shows as well as a food lost.
std::vector<std::string> Lebensmittelzeilen(const std::string& b) {
    const std::vector<std::string> z = Zeilen(b);
    std::vector<std::string> s;
    for (size_t i = 2; i < z.size(); ++i) {
        const std::string code = z[i].substr(0, z[i].find('\t'));
        if (code.find_first_not_of(" \"") != std::string::npos) s.push_back(z[i]);
    }
    return s;
}

// Inside the values of a food line: a cut there leaves a food with its code and name, which
// only the field count tells from a whole one.
Stelle InWerten(const std::string& b) {
    Stelle s = Bei(b, "T000250", "inside a food's values");
    s.byte += 60;
    return s;
}

const Registrierung r({
    .name = "food table as text",
    .datei = Textdateiname,
    .text = true,
    .mitBak = false,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "title"), ZeileNr(b, 2, "header"), ZeileNr(b, 3, "unit line"),
                                       ZeileNr(b, 4, "first food"), Mitte(b), Bei(b, "Food number 20", "name"),
                                       LetzteZeile(b), InWerten(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            FuehreBefehlAus(befehle::LebensmittelEinlesen);
            if (LebensmittelAnzahl <= 0) {
                e.gespeichert = false;  // refused, or the question kept the table
                return e;
            }
            FuehreBefehlAus(befehle::LebensmittelAusgeben);
            return e;
        },
    .saetze = Lebensmittelzeilen,
    // Yes to "replace the whole table?" (else nothing is read); No to the question a file cut
    // short asks.
    .antwort = [](const std::string& text, Knoepfe) { return text.find("cut short") != std::string::npos ? Knopf::Nein : Knopf::Ja; },
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
