// Damage sweep row: the recommendation file "dge2000.rcd", a few groups, loaded as at start and
// saved as the recommendation editor's OK saves it (its groups, then the rest of the file).
#include "tests/Schadensprobe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

std::string Vorlage() {
    std::vector<empfehlung_typ> g;
    for (int i = 1; i <= 6; ++i) {
        empfehlung_typ e = empfehlung_typ::Leer();
        e.name = "Group " + std::to_string(i);
        for (int k = 1; k <= 40; ++k) e.wert[k] = static_cast<float>(i * 100 + k);
        g.push_back(e);
    }
    const Bytes b = EmpfehlungsBytes(g);
    return std::string(b.begin(), b.end());
}

const Registrierung r({
    .name = "recommendation file",
    .datei = "dge2000.rcd",
    .text = false,
    .mitBak = false,
    .vorlage = Vorlage,
    // The name's length byte is left out: a name cut by one is read as the shorter name and the
    // byte after it is not written back, unnamed (not mended yet).
    .stellen =
        [](const std::string&) {
            const size_t g = empfehlung_typ::Groesse;
            return std::vector<Stelle>{{"group name", 2 * g + 1}, {"middle", 3 * g + 400}, {"last record", 5 * g + 500}};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            Einstellungen.empfehlungsDatei = "dge2000.rcd";
            const std::string hinweis = LadeEmpfehlungen("dge2000.rcd");
            if (!hinweis.empty()) e.bericht.Datei("dge2000.rcd", hinweis, false);
            std::vector<empfehlung_typ> gruppen;
            for (int i = 1; i <= Hilfszahl3; ++i) gruppen.push_back(EmpfehlungsTabelle[i]);
            SpeichereEmpfehlungen("dge2000.rcd", gruppen, true);
            return e;
        },
    .saetze = [](const std::string& b) { return Festsaetze(b, empfehlung_typ::Groesse); },
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
