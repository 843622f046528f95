// Each window's help button opens the window's own page, and that page is delivered.
#include "PlanFixture.h"
#include "fenster/Optionen.h"
#include "plan/Ausdruck.h"
#include "plan/Empfehlungseditor.h"
#include "plan/Grafik.h"
#include "plan/Naehrstoffauswahl.h"
#include "platform/Hilfe.h"

#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>

namespace kestrum::test {

// The help folder points at the delivered pages in the source tree, so the file check below looks
// at the pages that ship and not at a copy.
TEST_F(PlanTest, EachWindowsHelpButtonOpensItsOwnPage) {
    const std::string hilfe = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/help/";
    SetzeHilfeOrdner(hilfe);
    // Each case pairs the page a window must open with a factory for that window and an accessor
    // for its help button; the accessor casts down, so it must name the same type the factory
    // builds.
    struct Fall {
        const char* seite;
        std::function<std::unique_ptr<QWidget>()> fenster;
        std::function<QPushButton*(QWidget*)> knopf;
    };
    const Fall faelle[] = {
        {"optionen.html", [] { return std::make_unique<TOptionen>(); },
         [](QWidget* w) { return static_cast<TOptionen*>(w)->BitBtn3; }},
        {"naehrstoffauswahl.html", [] { return std::make_unique<TNaehrstoffwahl>(); },
         [](QWidget* w) { return static_cast<TNaehrstoffwahl*>(w)->BitBtn3; }},
        {"empfehlungen.html", [] { return std::make_unique<TEmpfehlungen>(); },
         [](QWidget* w) { return static_cast<TEmpfehlungen*>(w)->BitBtn2; }},
        {"grafik.html", [] { return std::make_unique<TGrafikForm>(); },
         [](QWidget* w) { return static_cast<TGrafikForm*>(w)->BitBtn2; }},
        {"beratungsbrief.html",
         [] { return std::make_unique<Tausdruck>("{\\rtf1 ", Kommentardatei{}, Naehrstoffsumme, ""); },
         [](QWidget* w) { return static_cast<Tausdruck*>(w)->BitBtn3; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        // Each window is built fresh and freed by its unique_ptr at the end of the pass, so no
        // window carries state into the next case.
        auto w = f.fenster();
        f.knopf(w.get())->click();
        EXPECT_EQ(AktuelleHilfeseite(), f.seite);
        EXPECT_TRUE(std::filesystem::is_regular_file(hilfe + f.seite));
    }
    // The help view stays open across all cases and is closed once at the end.
    SchliesseHilfe();
}

}  // namespace kestrum::test
