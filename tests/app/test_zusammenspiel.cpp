// Windows of different subsystems in one program, as the user meets them: when everything is
// linked together, a type of one subsystem must not take the place of another's of the same
// name (the client chart once ran with the weight chart's constructor and wrote past its end,
// the description editor freed its coverage lines with the counselling letter's destructor).
#include "clients/Grafik_dbform.h"
#include "clients/Verlaufsgrafik.h"
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fooddb/Beschreibungen.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace kestrum::test {
namespace {

TEST(Zusammenspiel, ClientProgressChartOpensInTheWholeProgram) {
    ResetGlobalState();
    Testordner ordner;
    const Klientenverlauf g = BerechneVerlauf({"82.4", "81.1", "79.8"}, {"15.01.", "12.02.", "12.03."},
                                              {"15.01.", "12.02.", "12.03."});
    ASSERT_TRUE(g.zeichenbar);
    TGrafik_dbform* w = TGrafik_dbform::Zeige(g, {"Weight", "kg", "Date"});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Bild().size(), QSize(VerlaufsBreite, VerlaufsHoehe));
    Einzelfenster<TGrafik_dbform>::Entferne();
}

TEST(Zusammenspiel, DescriptionEditorOpensAndClosesInTheWholeProgram) {
    ResetGlobalState();
    Testordner ordner;
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    for (const char* f : {"sprache.dat", "sprache.org", "deckung.dat", "comment.dat"})
        std::filesystem::copy_file(bin + f, ordner.Datei(f));
    LiesSprachdatei(bin + "sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    ASSERT_TRUE(FuehreBefehlAus(befehle::Beschreibungen));
    ASSERT_NE(Einzelfenster<TBeschreibungen>::Instanz(), nullptr);
    Einzelfenster<TBeschreibungen>::Entferne();
    ResetGlobalState();
}

}  // namespace
}  // namespace kestrum::test
