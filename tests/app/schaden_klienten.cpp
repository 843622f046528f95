// The damage sweep's row for the client database: the delivered file, read and every record
// saved back over itself as the client window saves the record it shows.
#include "tests/Schadensprobe.h"

#include "clients/Klientendatei.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"

namespace kestrum::test::schaden {
namespace {

// Builds the client database's row for the damage sweep. The row takes the delivered file as its
// template, expects a backup, and marks damage spots both by line number and by text searched for
// in the file. Its read-and-save step first points Programmordner at the test folder, then loads
// the database and keeps its report. It walks every record by number: when DarfWenigerSchreiben
// refuses that record's losses, the result is marked unsaved and the record is skipped; otherwise
// it is written back at its own number under the loaded header.
Format Klientenformat() {
    Format f;
    f.name = "client database";
    f.datei = "klinische_daten.kdb";
    f.mitBak = true;
    f.vorlage = [] { return Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/klinische_daten.kdb"); };
    f.stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 1, "header mark"),
                                       ZeileNr(b, 2, "progress column names"),
                                       ZeileNr(b, 7, "first key mark"),
                                       Bei(b, "\xA5Okafor;Daniel;", "key mark of the second record"),
                                       Bei(b, "Okafor;Daniel;", "key"),
                                       Bei(b, "0\t12 Harbour Road", "master-data line"),
                                       Bei(b, "\tIreland", "TAB of a master-data line"),
                                       Bei(b, "VHI\t", "specific line"),
                                       Bei(b, "First consultation. Eats", "notes line"),
                                       Bei(b, "15.01.2025\t82.4", "progress row"),
                                       Mitte(b),
                                       LetzteZeile(b)};
        };
    f.lesenUndSpeichern =
        [](const Testordner& o) {
            Programmordner = o.Pfad() + "/";
            Ergebnis e;
            Klientendatenbank db(o.Datei("klinische_daten.kdb"));
            db.Laden();
            e.bericht = db.Bericht();
            for (int nr = 0; nr < static_cast<int>(db.Anzahl()); ++nr) {
                if (!DarfWenigerSchreiben(db.Verluste(nr), "klinische_daten.kdb")) {
                    e.gespeichert = false;
                    continue;
                }
                db.Speichere(db.Kopf(), *db.LiesNummer(nr), nr);
            }
            return e;
        };
    return f;
}

// Constructed at namespace scope from the format above, so the row exists before any test runs;
// nothing else in this file refers to it.
const Registrierung klienten(Klientenformat());

}  // namespace
}  // namespace kestrum::test::schaden
