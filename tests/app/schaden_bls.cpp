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
    for (int i = 1; i <= 30; ++i) {
        lebensmittel_typ l;
        char code[8];
        std::snprintf(code, sizeof code, "N%06d", i * 10);
        l.code = code;
        l.name = "Food number " + std::to_string(i);
        l.name2 = i % 3 ? "raw" : "";
        l.wert.fuellen(Fehlwert);
        for (int k = 1; k <= 30; ++k) l.wert[k] = static_cast<float>(i * k) / 7.0f;
        l.normalportion = 100;
        l.portion[1] = 50;
        l.portionsname[1] = 3;
        unsigned char s[LebensmittelGroesse];
        SchreibeLebensmittel(l, s);
        b.append(reinterpret_cast<const char*>(s), sizeof s);
    }
    return b;
}

// Whole records as the test cuts them; a rest shorter than a record is one more.
std::vector<std::string> Saetze(const std::string& b) {
    std::vector<std::string> s;
    for (size_t p = 0; p < b.size(); p += LebensmittelGroesse) s.push_back(b.substr(p, LebensmittelGroesse));
    return s;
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
    .saetze = Saetze,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
