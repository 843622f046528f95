// Damage sweep row: a diet file "*.die" (the first two meal types of the delivered mixed diet),
// read and saved as the diet file editor does: the file opened, its first meal shown and written
// back into the file, the file saved.
#include "tests/Schadensprobe.h"

#include "diets/Diaetdatei.h"
#include "core/Global.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

constexpr const char* kName = "mixed.die";

// Title, #Breakfast and #Morning snack with their lists and blocks.
std::string Vorlage() {
    const std::string b = Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/" + kName);
    size_t p = 0;
    for (int i = 0; i < 91 && p < b.size(); ++i) p = b.find('\n', p) + 1;
    return b.substr(0, p);
}

Ergebnis LiesUndSpeichere(const Testordner&) {
    Ergebnis e;
    const std::string pfad = Programmordner + kName;
    Diaetdatei d;
    try {
        d = Diaetdatei::Lies(pfad, e.bericht);
    } catch (const EinAusgabeFehler&) {
        e.gespeichert = false;  // the editor opens nothing
        return e;
    }
    const std::vector<std::string> typen = d.Typen();
    // Without a meal type the editor shows nothing to change, so nothing is saved.
    if (typen.empty()) {
        e.gespeichert = false;
        return e;
    }
    const std::vector<std::string> mahlzeiten = d.Mahlzeiten(typen.front());
    if (!mahlzeiten.empty())
        if (const std::optional<Diaetmahlzeit> m = d.Mahlzeit(typen.front(), mahlzeiten.front()))
            d.SchreibeMahlzeit(typen.front(), mahlzeiten.front(), *m);
    d.Schreibe(pfad);
    return e;
}

const Registrierung r({
    .name = "diet file",
    .datei = kName,
    .text = true,
    .mitBak = false,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "title"),
                                       Bei(b, "#Breakfast", "type mark"),
                                       Bei(b, "Porridge with apple", "meal list"),
                                       Bei(b, "*Wholemeal bread", "block mark"),
                                       Bei(b, "10\tM001001\tButter", "component line"),
                                       Bei(b, "Preparation hint:", "hint label"),
                                       Bei(b, "#Morning snack", "second type mark"),
                                       Mitte(b),
                                       LetzteZeile(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern = LiesUndSpeichere,
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
