// Damage sweep row: the food table "bls.dat", a few dozen foods written by the program's own
// writer, loaded as at start and saved as every window that changes the table saves it.
#include "tests/Schadensprobe.h"
#include "core/Lebensmittel.h"
#include "core/Lebensmittelbericht.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

namespace kestrum::test::schaden {
namespace {

std::string Vorlage() {
    std::string b;
    for (const lebensmittel_typ& l : Spielfoods('N')) {
        unsigned char s[LebensmittelGroesse];
        SchreibeLebensmittel(l, s);
        b.append(reinterpret_cast<const char*>(s), sizeof s);
    }
    return b;
}

const Registrierung r({
    .name = "food table",
    .datei = "bls.dat",
    .text = false,
    .mitBak = true,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string&) {
            const size_t g = LebensmittelGroesse;
            // A code length byte stands at a record boundary, where a cut leaves a smaller table
            // that no byte tells from one saved so; its damage is in the core tests.
            return std::vector<Stelle>{{"code", 5 * g + 3},
                                       {"name length byte", 10 * g + 8}, {"second name length byte", 10 * g + 109},
                                       {"middle", 15 * g + 600},         {"last record", 29 * g + 2}};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            LadeBls();
            e.bericht = BlsBericht();
            try {
                SpeichereBls();
            } catch (const EinAusgabeFehler&) {
                e.gespeichert = false;
            }
            return e;
        },
    .saetze = [](const std::string& b) { return Festsaetze(b, LebensmittelGroesse); },
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
