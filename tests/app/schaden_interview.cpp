// Damage sweep row: the interview outline "intervie.dat", read as the interview window's Open
// reads it. The program never writes it (saved interviews go to files of their own), so only the
// read is held to naming what it did not take.
#include "tests/Schadensprobe.h"

#include "core/Global.h"
#include "diets/Interviewgliederung.h"
#include "platform/Datei.h"

namespace kestrum::test::schaden {
namespace {

std::string Vorlage() { return Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/" + Interviewvorlage); }

const Registrierung r({
    .name = "interview outline",
    .datei = Interviewvorlage,
    .text = true,
    .mitBak = false,
    .vorlage = Vorlage,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "first heading"), ZeileNr(b, 2, "first food item"),
                                       Bei(b, "Pasta\r\n", "heading"), Mitte(b), LetzteZeile(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner&) {
            Ergebnis e;
            e.gespeichert = false;  // the program never writes it
            const std::string pfad = Programmordner + Interviewvorlage;
            try {
                const Gliederung g = LiesGliederung(LiesDateiText(pfad));
                if (!g.problem.empty()) e.bericht.Datei(Interviewvorlage, g.problem, false);
            } catch (const EinAusgabeFehler& f) {
                e.bericht.Datei(Interviewvorlage, f.what(), false);
            }
            return e;
        },
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
