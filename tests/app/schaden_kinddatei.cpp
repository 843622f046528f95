// The damage sweep's row for the child measurement file: the delivered file, read and every
// child saved back as the child window saves it.
#include "tests/Schadensprobe.h"

#include "anthro/Kinddatei.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"

namespace kestrum::test::schaden {
namespace {

Format Kinddateiformat() {
    Format f;
    f.name = "child measurement file";
    f.datei = KindDateiname;
    f.mitBak = true;
    f.vorlage = [] { return Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/" + KindDateiname); };
    f.stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "date order"),
                                       ZeileNr(b, 2, "first mark"),
                                       Bei(b, "\xA5\r\nLindqvist", "mark before the second child"),
                                       Bei(b, "Lindqvist", "name line"),
                                       Bei(b, "m\r\n14.03.2021", "sex line"),
                                       Bei(b, "AI: Born", "notes mark"),
                                       Bei(b, "15.04.2021\t4.5", "visit line"),
                                       Bei(b, "\t54.6", "TAB of a visit"),
                                       Mitte(b),
                                       LetzteZeile(b)};
        };
    f.lesenUndSpeichern =
        [](const Testordner& o) {
            Programmordner = o.Pfad() + "/";
            SystemDatumsformat = "dmy";
            SystemDatumstrenner = ".";
            Dezimalzeichen = '.';
            Ergebnis e;
            Kinddatei d = Kinddatei::ImProgrammordner();
            d.Laden();
            e.bericht = d.Bericht();
            // Each child as the window saves it when it is shown and saved unchanged; a child the
            // window cannot show (no birth date) is not saved.
            for (size_t b = 0; b < d.Anzahl(); ++b) {
                Kind k;
                try {
                    k = d.Lies(b);
                } catch (const KonvertierungsFehler&) {
                    continue;
                }
                d.Speichere(k, Kindschluessel{b, d.Name(b)});
            }
            return e;
        };
    return f;
}

const Registrierung kinddatei(Kinddateiformat());

}  // namespace
}  // namespace kestrum::test::schaden
