// Damage sweep row: the comments of the counselling letter, "comment.dat" (the delivered file).
// The program only reads it; the row writes back the lines the letter would work from, so the
// sweep holds the read to the file: the lines as they stand, or a hint that names the file.
// Empty lines count here: the line after a group's name is one, and the letter finds its texts
// by their position.
#include "core/Global.h"
#include "plan/Beratungsbrief.h"
#include "platform/Datei.h"
#include "tests/Schadensprobe.h"

namespace kestrum::test::schaden {
namespace {

std::string Geliefert() { return Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/" + Kommentardateiname); }

// Every line, empty ones too (CRLF, LF or CR ends); a last line end starts no line.
std::vector<std::string> AlleZeilen(const std::string& b) {
    std::vector<std::string> z;
    std::string zeile;
    bool offen = false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            z.push_back(zeile);
            zeile.clear();
            offen = false;
        } else {
            zeile += b[i];
            offen = true;
        }
    }
    if (offen) z.push_back(zeile);
    return z;
}

const Registrierung r({
    .name = "letter comments",
    .datei = Kommentardateiname,
    .text = true,
    .mitBak = false,
    .vorlage = Geliefert,
    .stellen =
        [](const std::string& b) {
            return std::vector<Stelle>{ZeileNr(b, 4, "introduction"), Bei(b, "Women 19-30 years", "group name"),
                                       Bei(b, "\r\n\r\n", "empty line after a group name"),
                                       Bei(b, "Energie", "subject header"), Mitte(b), LetzteZeile(b)};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner& o) {
            Ergebnis e;
            const Kommentardatei k = Kommentardatei::Lade();
            if (!k.hinweis.empty()) e.bericht.Datei(Kommentardateiname, k.hinweis, false);
            // Not a save of the program: what the letter read, laid out again for the comparison.
            if (!k.zeilen.empty() || DateiExistiert(o.Datei(Kommentardateiname)))
                SchreibeDateiSicher(o.Datei(Kommentardateiname), VerbindeZeilen(k.zeilen));
            e.gespeichert = false;
            return e;
        },
    .saetze = AlleZeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
