// The whole program on its delivered data: every command the plan window's menus can run opens
// its window or does its work, every button of the windows it opened is pressed once, and every
// window left open closes again; with a user who declines every question, and with one who
// agrees to all of them. A crash, a sanitizer report, an uncaught
// failure or a window that keeps the program from going on fails here, whichever subsystem it is.
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "platform/Programme.h"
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
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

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

// The run is cut into parts, each its own ctest entry with a fresh program, so that each stays
// far inside its time limit under the sanitizer build on a small machine: the commands on the
// new, empty plan and on a day's plan with foods, each in kStuecke slices of the command list,
// and the plan window's own menu on the day's plan.
enum class Teil { LeererPlan, Tagesplan, Planfenster };
constexpr int kStuecke = 2;

struct Lauf {
    bool zustimmend;
    Teil teil;
    int stueck;  // 0 .. kStuecke-1 for the command parts
};

std::vector<Lauf> AlleLaeufe() {
    std::vector<Lauf> l;
    for (bool ja : {false, true}) {
        for (Teil t : {Teil::LeererPlan, Teil::Tagesplan})
            for (int k = 0; k < kStuecke; ++k) l.push_back({ja, t, k});
        l.push_back({ja, Teil::Planfenster, 0});
    }
    return l;
}

std::string LaufName(const Lauf& l) {
    std::string n = l.zustimmend ? "SaysYes" : "SaysNo";
    switch (l.teil) {
    case Teil::LeererPlan: return n + "_EmptyPlan" + std::to_string(l.stueck + 1);
    case Teil::Tagesplan: return n + "_DayPlan" + std::to_string(l.stueck + 1);
    case Teil::Planfenster: return n + "_PlanWindowMenu";
    }
    return n;
}

// ctest names the entries by this, not by the bytes of the parameter.
void PrintTo(const Lauf& l, std::ostream* os) { *os << LaufName(l); }

// The menu commands below a menu bar, depth first, separators left out.
std::vector<QAction*> Menuebefehle(QMenuBar* leiste) {
    std::vector<QAction*> befehle;
    const QList<QAction*> oben = leiste->actions();
    std::vector<QAction*> offen(oben.begin(), oben.end());
    while (!offen.empty()) {
        QAction* a = offen.back();
        offen.pop_back();
        if (QMenu* untermenue = a->menu()) {
            const QList<QAction*> unten = untermenue->actions();
            offen.insert(offen.end(), unten.begin(), unten.end());
        } else if (!a->isSeparator()) {
            befehle.push_back(a);
        }
    }
    return befehle;
}

class JederBefehl : public ::testing::TestWithParam<Lauf> {};

TEST_P(JederBefehl, OpensAndClosesOnTheDeliveredData) {
    const Lauf lauf = GetParam();
    ResetGlobalState();
    Testordner ordner;
    // The delivered folder as the build lays it down, whatever the program's own folder holds.
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(KESTRUM_BIN_DIR))
        fs::copy(e.path(), fs::path(ordner.Pfad()) / e.path().filename(), fs::copy_options::recursive);
    // The same machine whatever is installed: the agreeing user's has an office suite (a
    // stand-in the program's own search finds; nothing is started, every start is recorded), the
    // declining user's has none, so its reports go to the built-in window.
    const std::string programme = ordner.Datei("programme");
    fs::create_directory(programme);
    if (lauf.zustimmend)
        for (const char* n : {"lowriter", "localc"}) {
            const std::string datei = programme + "/" + n;
            std::ofstream(datei) << "#!/bin/sh\nexit 0\n";
            fs::permissions(datei, fs::perms::owner_all);
        }
    Suchpfad suchpfad(programme);
    ASSERT_TRUE(StartsWerdenAufgezeichnet());
    AufgezeichneteStarts().clear();

    std::vector<std::string> texte;
    auto benutzer = std::make_unique<Benutzer>(texte, lauf.zustimmend, ordner.Pfad());
    Benutzer& user = *benutzer;
    SetzeDialoge(std::move(benutzer));
    setenv("KESTRUM_HOME", ordner.Pfad().c_str(), 1);
    StarteSprachdatei();
    unsetenv("KESTRUM_HOME");
    ASSERT_EQ(Programmordner, ordner.Pfad() + "/");
    ASSERT_TRUE(Bewacht([&] { Programmstart({}, ordner.Pfad()); }));
    ASSERT_EQ(Einstellungen.textprogramm, lauf.zustimmend ? programme + "/lowriter" : "");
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

    // A window whose save is refused stays open on Yes; the next command should not find it, so
    // this close drops what the buttons did.
    auto schliesseAlle = [&] {
        user.zustimmend = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m && w->isVisible()) w->close();
        QApplication::processEvents();
        user.zustimmend = lauf.zustimmend;
    };

    if (lauf.teil != Teil::LeererPlan) {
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

    if (lauf.teil != Teil::Planfenster) {
        const std::vector<std::string> alle = RegistrierteBefehle();
        ASSERT_GT(alle.size(), 30u);
        // Every kStuecke-th command, so that the slow windows are spread over the slices.
        std::vector<std::string> befehle;
        for (size_t i = lauf.stueck; i < alle.size(); i += kStuecke) befehle.push_back(alle[i]);
        for (const std::string& befehl : befehle) {
            SCOPED_TRACE(befehl + (lauf.teil == Teil::LeererPlan ? " on the empty plan" : " on a day's plan"));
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
                    for (QMenuBar* leiste : w->findChildren<QMenuBar*>())
                        for (QAction* a : Menuebefehle(leiste)) aktionen.emplace_back(w, a);
            for (const auto& [w, a] : aktionen) {
                if (!w || !a || !w->isVisible() || !a->isVisible() || !a->isEnabled()) continue;
                SCOPED_TRACE(w->objectName().toStdString() + " menu: " + a->text().toStdString());
                EXPECT_TRUE(Bewacht([&] { a->trigger(); })) << (texte.empty() ? "" : texte.back());
                QApplication::processEvents();
            }
            schliesseAlle();
            for (QWidget* w : QApplication::topLevelWidgets())
                EXPECT_FALSE(w != m && w->isVisible()) << w->objectName().toStdString() << " did not close";
            ASSERT_EQ(Main, m) << "the plan window is still the program's";
        }
    } else {
        // Every menu command of the plan window itself, on the day's plan, but Exit.
        std::vector<QPointer<QAction>> aktionen;
        for (QMenuBar* leiste : m->findChildren<QMenuBar*>())
            for (QAction* a : Menuebefehle(leiste))
                if (a->objectName() != "Beenden2") aktionen.emplace_back(a);
        ASSERT_GT(aktionen.size(), 40u);
        for (const QPointer<QAction>& a : aktionen) {
            if (!a || !a->isVisible() || !a->isEnabled()) continue;
            SCOPED_TRACE("plan window menu: " + a->text().toStdString());
            texte.clear();
            EXPECT_TRUE(Bewacht([&] { a->trigger(); })) << (texte.empty() ? "" : texte.back());
            QApplication::processEvents();
            schliesseAlle();
            ASSERT_EQ(Main, m);
        }
    }
    schliesser.stop();
    Bewacht([m] { m->close(); });
    delete m;
    SetzeDialoge(nullptr);

    // The reports went to the stand-in, never to a program of the machine; without an office
    // suite nothing was started at all (addresses for the desktop's handler aside).
    int gestartet = 0;
    for (const Startaufruf& a : AufgezeichneteStarts()) {
        if (a.programm.empty()) continue;
        ++gestartet;
        EXPECT_EQ(fs::path(a.programm).parent_path().string(), programme) << a.programm;
    }
    if (lauf.zustimmend) EXPECT_GT(gestartet, 0) << "no report reached the office suite";
    else EXPECT_EQ(gestartet, 0);
    ResetGlobalState();
}

INSTANTIATE_TEST_SUITE_P(Benutzer, JederBefehl, ::testing::ValuesIn(AlleLaeufe()),
                         [](const auto& info) { return LaufName(info.param); });

}  // namespace
}  // namespace kestrum::test
