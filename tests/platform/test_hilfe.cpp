// Help: every page the program names is delivered and reachable from the contents page; the
// help window shows a page and closes with its button or Esc.
#include "platform/Hilfe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace kestrum {
namespace {

namespace fs = std::filesystem;

const fs::path kQuelle = KESTRUM_SOURCE_DIR;
const fs::path kHilfe = kQuelle / "data" / "delivered" / "help";

std::string Lies(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "name.html" literals in the program's sources, with the file that names each.
std::map<std::string, std::string> SeitenImCode() {
    std::map<std::string, std::string> seiten;
    const std::regex seite(R"re("([A-Za-z0-9_\-]+\.html)")re");
    for (const char* ordner : {"app", "core", "fenster", "plan", "platform", "fooddb", "diets", "clients", "anthro",
                               "survey"}) {
        if (!fs::exists(kQuelle / ordner)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kQuelle / ordner)) {
            std::string endung = e.path().extension().string();
            if (endung != ".cpp" && endung != ".h") continue;
            std::string text = Lies(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), seite), ende; it != ende; ++it)
                seiten.emplace((*it)[1].str(), fs::relative(e.path(), kQuelle).string());
        }
    }
    return seiten;
}

TEST(Hilfeseiten, EveryPageNamedInTheCodeIsDeliveredAndLinkedFromTheContents) {
    auto seiten = SeitenImCode();
    ASSERT_TRUE(seiten.count("index.html")) << "the plan window's help opens the contents";
    for (const auto& [seite, datei] : seiten)
        EXPECT_TRUE(fs::is_regular_file(kHilfe / seite)) << seite << " is named in " << datei << " but not delivered";

    // Every delivered page can be reached from the contents page.
    std::set<std::string> verweise;
    const std::string index = Lies(kHilfe / "index.html");
    const std::regex verweis(R"re(href="([^"#]+\.html))re");
    for (std::sregex_iterator it(index.begin(), index.end(), verweis), ende; it != ende; ++it)
        verweise.insert((*it)[1].str());
    for (const auto& e : fs::directory_iterator(kHilfe)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() != ".html" || name == "index.html") continue;
        EXPECT_TRUE(verweise.count(name)) << name << " is not linked from index.html";
    }
    for (const std::string& v : verweise) EXPECT_TRUE(fs::is_regular_file(kHilfe / v)) << "index.html links " << v;
}

TEST(Hilfefenster, ShowsThePageAndClosesWithItsButtonOrEsc) {
    SetzeHilfeOrdner(kHilfe.string());
    ZeigeHilfe("grafik.html");
    QWidget* w = OffeneHilfe();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AktuelleHilfeseite(), "grafik.html");
    auto* browser = w->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Chart of the analysis"));
    auto* knopf = w->findChild<QPushButton*>("Schliessen");
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OffeneHilfe(), nullptr);

    // A page that is not there shows the contents.
    ZeigeHilfe("no-such-page.html");
    EXPECT_EQ(AktuelleHilfeseite(), "index.html");
    w = OffeneHilfe();
    ASSERT_NE(w, nullptr);
    // Esc in the page (it has the focus) reaches the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->findChild<QTextBrowser*>(), &esc);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OffeneHilfe(), nullptr);
}

}  // namespace
}  // namespace kestrum
