// The damage sweep's row for the survey file: the delivered example, damaged at every section
// mark, in the data, the cluster table, the households and the fixed-line sections; read and
// saved as the survey window's Open and Save do.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"
#include "tests/Schadensprobe.h"

#include <gtest/gtest.h>

namespace kestrum::test::schaden {
namespace {

const std::string A(1, SurveyMarke);

Ergebnis LiesUndSpeichereSurvey(const Testordner& o) {
    static const bool who = LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname) == WhoLadeergebnis::Geladen;
    EXPECT_TRUE(who);
    Dezimalzeichen = '.';
    SystemDatumsformat = "dmy";
    SystemDatumstrenner = ".";
    Survey aktuell;
    aktuell.referenz = 'W';
    aktuell.Neu(HeuteText());
    Ergebnis e;
    SurveyLesebericht b;
    std::optional<Survey> s = OeffneSurveyDatei(o.Datei("example.as"), aktuell, b);
    e.bericht = b;
    // No header: the window says so and opens nothing, so nothing is saved.
    if (!s || !DarfWenigerSchreiben(s->gelesen, "example.as")) {
        e.gespeichert = false;
        return e;
    }
    SpeichereSurveyDatei(*s, s->datei);
    return e;
}

const Registrierung r({
    .name = "survey file",
    .datei = "example.as",
    .text = true,
    .mitBak = true,
    .vorlage = [] { return Testordner::Lies(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as"); },
    .stellen =
        [](const std::string& b) {
            std::vector<Stelle> s = {ZeileNr(b, 1, "date order"), ZeileNr(b, 2, "header"),
                                     Bei(b, "12.03.2024\t1\t1\t9\t", "a child"), Mitte(b),
                                     Bei(b, "Kasa\t1200", "cluster table"), Bei(b, "1\t1\t6\t2\t0", "household"),
                                     Bei(b, A + "Results:\r\n90", "results") ,
                                     Bei(b, "2\t10000", "planning line 7"),
                                     Bei(b, "VILLAGE\tcharacter", "variable row"), LetzteZeile(b)};
            for (const char* wort : {"Planning:", "Training:", "Mortality_new:", "Results:", "Options", "Variables"})
                s.push_back(Bei(b, A + wort, std::string("mark ") + wort));
            return s;
        },
    .vorbereiten = {},
    .lesenUndSpeichern = LiesUndSpeichereSurvey,
    .saetze = Zeilen,
    .antwort = {},
    .ohne = {},
});

}  // namespace
}  // namespace kestrum::test::schaden
