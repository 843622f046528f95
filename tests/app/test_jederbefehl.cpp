// The whole program on its delivered data: every command the plan window's menus can run opens
// its window or does its work, every button of the windows it opened is pressed once, and every
// window left open closes again; with a user who declines every question, and with one who
// agrees to all of them. A crash, a sanitizer report, an uncaught
// failure or a window that keeps the program from going on fails here, whichever subsystem it is.
#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kestrum::test {
namespace {

// A user who says No or Cancel to everything and chooses no file, or one who says Yes and OK to
// everything, types a word wherever asked, opens the first file of the program folder that the
// dialog's filter names (by extension) and saves under a new name there.
class Benutzer : public Dialoge {
public:
    std::vector<std::string>& texte;
    bool zustimmend;
    const std::string ordner;
    int gespeichert = 0;
    Benutzer(std::vector<std::string>& t, bool ja, std::string o) : texte(t), zustimmend(ja), ordner(std::move(o)) {}
    Knopf Meldung(const std::string& text, MeldungsArt, Knoepfe knoepfe, const std::string&) override {
        texte.push_back(text);
        if (zustimmend) return knoepfe == Knoepfe::Ok || knoepfe == Knoepfe::OkAbbrechen ? Knopf::Ok : Knopf::Ja;
        switch (knoepfe) {
        case Knoepfe::Ok: return Knopf::Ok;
        case Knoepfe::JaNein:
        case Knoepfe::JaNeinAbbrechen: return Knopf::Nein;
        case Knoepfe::OkAbbrechen: return Knopf::Abbrechen;
        }
        return Knopf::Abbrechen;
    }
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override {
        if (zustimmend) return std::string("Test");
        return std::nullopt;
    }
    std::optional<std::string> DateiOeffnen(const std::string&, const std::string&, const std::string& filter) override {
        if (!zustimmend) return std::nullopt;
        std::vector<std::string> endungen;
        for (size_t i = filter.find("*."); i != std::string::npos; i = filter.find("*.", i + 2)) {
            size_t e = filter.find_first_of(" ;)", i);
            std::string endung = filter.substr(i + 1, e == std::string::npos ? std::string::npos : e - i - 1);
            if (endung != ".*") endungen.push_back(endung);
        }
        // The filter's first kind of file first, as the dialog would show it.
        for (const std::string& endung : endungen) {
            std::vector<std::string> dateien;
            for (const auto& d : std::filesystem::directory_iterator(ordner))
                if (d.is_regular_file() && d.path().extension() == endung) dateien.push_back(d.path().string());
            if (!dateien.empty()) return *std::min_element(dateien.begin(), dateien.end());
        }
        return std::nullopt;
    }
    std::optional<std::string> DateiSpeichern(const std::string&, const std::string& vorschlag,
                                              const std::string&) override {
        if (!zustimmend) return std::nullopt;
        std::string endung = std::filesystem::path(vorschlag).extension().string();
        return ordner + "/gespeichert" + std::to_string(++gespeichert) + (endung.empty() ? ".rtf" : endung);
    }
    std::optional<std::string> OrdnerWaehlen(const std::string&, const std::string&) override { return std::nullopt; }
    bool Drucken(const std::string&) override { return false; }
};

class JederBefehl : public ::testing::TestWithParam<bool> {};

TEST_P(JederBefehl, OpensAndClosesOnTheDeliveredData) {
    ResetGlobalState();
    Testordner ordner;
    // The delivered folder without the program itself.
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(KESTRUM_BIN_DIR)) {
        if (e.path().filename() == "kestrum") continue;
        fs::copy(e.path(), fs::path(ordner.Pfad()) / e.path().filename(), fs::copy_options::recursive);
    }
    std::vector<std::string> texte;
    auto benutzer = std::make_unique<Benutzer>(texte, GetParam(), ordner.Pfad());
    Benutzer& user = *benutzer;
    SetzeDialoge(std::move(benutzer));
    setenv("KESTRUM_HOME", ordner.Pfad().c_str(), 1);
    StarteSprachdatei();
    unsetenv("KESTRUM_HOME");
    ASSERT_EQ(Programmordner, ordner.Pfad() + "/");
    ASSERT_TRUE(Bewacht([&] { Programmstart({}, ordner.Pfad()); }));
    auto* m = new TMain;
    ASSERT_TRUE(Bewacht([m] { m->FormCreate(); }));
    m->show();

    // Windows of the toolkit's own that bypass the dialog layer (colour or font choices) are
    // closed as soon as they come up.
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    schliesser.start(20);

    const std::vector<std::string> befehle = RegistrierteBefehle();
    ASSERT_GT(befehle.size(), 30u);
    // Once on the new, empty plan; once on a day's plan with foods in it.
    for (int runde = 1; runde <= 2; ++runde) {
        if (runde == 2) {
            const char* codes[] = {"B018075", "F009003", "G011124", "M001077", "C020345"};
            int r = 0;
            for (const char* code : codes) {
                const int i = SucheCode(code);
                if (!CodeGefunden(i)) continue;
                m->Plan().SetzeLebensmittel(++r, i);
                m->Plan().SetzeZelle(3, r, "150");
                m->Plan().BerechneZeile(r);
            }
            ASSERT_EQ(r, 5) << "foods of the delivered table";
            m->ZeigePlan();
            m->FormActivate();
            // A plan file for the windows that open or evaluate plans.
            SchreibePlan(ordner.Datei("tag.epl"), m->Plan(), Personendaten, AnthroZeilenFelder());
        }
        for (const std::string& befehl : befehle) {
            SCOPED_TRACE(befehl + (runde == 1 ? " on the empty plan" : " on a day's plan"));
            texte.clear();
            // A failure the command reports in its message box is fine; one that escapes is not.
            EXPECT_TRUE(Bewacht([&] { FuehreBefehlAus(befehl); })) << (texte.empty() ? "" : texte.back());
            QApplication::processEvents();
            // Every button of every window the command opened, once.
            std::vector<QPointer<QAbstractButton>> knoepfe;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != m && w->isVisible())
                    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) knoepfe.emplace_back(b);
            for (const QPointer<QAbstractButton>& b : knoepfe) {
                if (!b || !b->isVisible() || !b->isEnabled()) continue;
                SCOPED_TRACE(b->window()->objectName().toStdString() + ": " + b->text().toStdString());
                EXPECT_TRUE(Bewacht([&] { b->click(); })) << (texte.empty() ? "" : texte.back());
                QApplication::processEvents();
            }
            // And every menu command of those windows.
            std::vector<std::pair<QPointer<QWidget>, QPointer<QAction>>> aktionen;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != m && w->isVisible() && !qobject_cast<QMenu*>(w))
                    for (QMenuBar* leiste : w->findChildren<QMenuBar*>()) {
                        const QList<QAction*> oben = leiste->actions();
                        std::vector<QAction*> offen(oben.begin(), oben.end());
                        while (!offen.empty()) {
                            QAction* a = offen.back();
                            offen.pop_back();
                            if (QMenu* untermenue = a->menu()) {
                                const QList<QAction*> unten = untermenue->actions();
                                offen.insert(offen.end(), unten.begin(), unten.end());
                            }
                            else if (!a->isSeparator())
                                aktionen.emplace_back(w, a);
                        }
                    }
            for (const auto& [w, a] : aktionen) {
                if (!w || !a || !w->isVisible() || !a->isVisible() || !a->isEnabled()) continue;
                SCOPED_TRACE(w->objectName().toStdString() + " menu: " + a->text().toStdString());
                EXPECT_TRUE(Bewacht([&] { a->trigger(); })) << (texte.empty() ? "" : texte.back());
                QApplication::processEvents();
            }
            // A window whose save is refused stays open on Yes; the next command should not find
            // it, so this close drops what the buttons did.
            user.zustimmend = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != m && w->isVisible()) w->close();
            QApplication::processEvents();
            user.zustimmend = GetParam();
            for (QWidget* w : QApplication::topLevelWidgets())
                EXPECT_FALSE(w != m && w->isVisible()) << w->objectName().toStdString() << " did not close";
            ASSERT_EQ(Main, m) << "the plan window is still the program's";
        }
    }
    // Last, every menu command of the plan window itself, on the day's plan, but Exit.
    {
        std::vector<QPointer<QAction>> aktionen;
        for (QMenuBar* leiste : m->findChildren<QMenuBar*>()) {
            const QList<QAction*> oben = leiste->actions();
            std::vector<QAction*> offen(oben.begin(), oben.end());
            while (!offen.empty()) {
                QAction* a = offen.back();
                offen.pop_back();
                if (QMenu* untermenue = a->menu()) {
                    const QList<QAction*> unten = untermenue->actions();
                    offen.insert(offen.end(), unten.begin(), unten.end());
                } else if (!a->isSeparator() && a->objectName() != "Beenden2") {
                    aktionen.emplace_back(a);
                }
            }
        }
        ASSERT_GT(aktionen.size(), 40u);
        for (const QPointer<QAction>& a : aktionen) {
            if (!a || !a->isVisible() || !a->isEnabled()) continue;
            SCOPED_TRACE("plan window menu: " + a->text().toStdString());
            texte.clear();
            EXPECT_TRUE(Bewacht([&] { a->trigger(); })) << (texte.empty() ? "" : texte.back());
            QApplication::processEvents();
            user.zustimmend = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != m && w->isVisible()) w->close();
            QApplication::processEvents();
            user.zustimmend = GetParam();
            ASSERT_EQ(Main, m);
        }
    }
    schliesser.stop();
    Bewacht([m] { m->close(); });
    delete m;
    SetzeDialoge(nullptr);
    ResetGlobalState();
}

INSTANTIATE_TEST_SUITE_P(Benutzer, JederBefehl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SaysYes" : "SaysNo"; });

}  // namespace
}  // namespace kestrum::test
