// Damage sweep row: the deficit-coverage lists "deckung.dat", three short lists, read as the
// description editor reads them (its lines, the first list shown) and saved as its OK saves them.
#include "tests/Schadensprobe.h"
#include "core/Global.h"
#include "fooddb/BeschreibungenDaten.h"
#include "plan/Deckungslisten.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

namespace kestrum::test::schaden {
namespace {

const char* kDeckung =
    "\xFEProtein\r\n\r\nV005064\r\nT015237\r\nH016070\r\nJ016426\r\n\r\n"
    "\xFE" "Dietary fibre\r\n\r\nB018075\r\nC008120\r\nH016028\r\n\r\n"
    "\xFEPotassium\r\n\r\nG011091\r\nG011125\r\nH012061\r\n\r\n";

const Registrierung r({
    .name = "deficit-coverage lists",
    .datei = "deckung.dat",
    .text = true,
    .mitBak = false,
    .vorlage = [] { return std::string(kDeckung); },
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{Bei(b, "\xFEProtein", "header mark"), Bei(b, "Dietary", "header name"),
                                       ZeileNr(b, 3, "first code"), Mitte(b), LetzteZeile(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            const std::string pfad = Programmordner + Deckungsdateiname;
            try {
                Deckungsdatei d(LiesZeilen(pfad));
                // The first list looked at and left as it was: the editor stores it unchanged.
                const std::vector<std::string> codes = d.CodesOhneLebensmittel("Protein");
                if (!codes.empty()) d.Speichere("Protein", codes);
                SchreibeDateiSicher(pfad, VerbindeZeilen(d.Zeilen()));
            } catch (const EinAusgabeFehler&) {
                e.gespeichert = false;
            }
            return e;
        },
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
