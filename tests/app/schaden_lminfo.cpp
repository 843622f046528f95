// Damage sweep row: the food notes "lm_info.dat", four notes, read as the food editor reads them
// and saved as it saves a food's notes (the second food's entry written anew as the box showed it).
#include "tests/Schadensprobe.h"
#include "core/Lesebericht.h"
#include "fooddb/LebensmitteleditorNotizen.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

namespace kestrum::test::schaden {
namespace {

std::string Vorlage() {
    std::vector<std::string> d;
    d = SchreibeNotiz(d, "B000010", "Rye bread", {"Baked daily.", "Keeps three days."});
    d = SchreibeNotiz(d, "G000020", "Milk 3.5%", {"Whole milk.", "", "Not for lactose intolerance."});
    d = SchreibeNotiz(d, "M000030", "Butter", {"Salted."});
    d = SchreibeNotiz(d, "X000040", "Vegetable soup", {"Home made, 20\xB0 C served.", "Low salt."});
    return VerbindeZeilen(d);
}

const Registrierung r({
    .name = "food notes",
    .datei = "lm_info.dat",
    .text = true,
    .mitBak = true,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{Bei(b, "\xB0G000020", "header mark"), Bei(b, "Milk", "header name"),
                                       Bei(b, "Whole milk", "note line"), Mitte(b), LetzteZeile(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            try {
                const std::vector<std::string> datei = LadeNotizdatei(e.bericht);
                const std::vector<std::string> neu = SchreibeNotiz(datei, "G000020", "Milk 3.5%", LiesNotiz(datei, "G000020"));
                if (neu != datei) SpeichereNotizdatei(neu);  // as the editor: nothing new, no write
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
