// The damage sweep's row for the WHO growth reference: a changed byte, a byte too many, a cut
// copy, a missing or empty file. The table is only read: what matters is that the load names
// what it did not take (and takes no wrong value). The delivered table is loaded again after.
#include "core/Anthro.h"
#include "platform/Datei.h"
#include "tests/Schadensprobe.h"

namespace kestrum::test::schaden {
namespace {

std::string Geliefert() { return Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname); }

std::vector<std::string> Saetze(const std::string& b) {
    std::vector<std::string> s;
    for (size_t i = 0; i + WhoSatzgroesse <= b.size(); i += WhoSatzgroesse) s.push_back(b.substr(i, WhoSatzgroesse));
    return s;
}

Stelle Satz(int nr, size_t byte, std::string name) { return {std::move(name), (static_cast<size_t>(nr) - 1) * WhoSatzgroesse + byte}; }

const Registrierung r({
    .name = "growth reference",
    .datei = WhoDateiname,
    .text = false,
    .mitBak = false,
    .vorlage = Geliefert,
    .stellen =
        [](const std::string&) {
            return std::vector<Stelle>{Satz(1, 7, "first record, L"), Satz(who::WaJungen + 600, 14, "boys at 600 days, M"),
                                       Satz(who::HaMaedchen, 22, "block start, S"),
                                       Satz(who::BmiMaedchen + 1856, 15, "last record, M")};
        },
    .vorbereiten = {},
    .lesenUndSpeichern =
        [](const Testordner& o) {
            Ergebnis e;
            LadeWhoTabelle(o.Datei(WhoDateiname));
            e.bericht = WhoLesebericht();
            e.gespeichert = false;  // the program never writes it
            LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname);
            return e;
        },
    .saetze = Saetze,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
