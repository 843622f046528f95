// Closing the plan window ends the program, however the user closes it: the other windows close
// first, each asking about its own unsaved work; a Cancel in any of them keeps the program
// running, and once every question is answered the message loop ends with no window left.
#include "anthro/Anth_cf.h"
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "plan/Empfehlungseditor.h"
#include "plan/Main.h"
#include "plan/Portionseditor.h"
#include "platform/Anwendung.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/StringGrid.h"
#include "platform/Dialoge.h"
#include "platform/FragendesFenster.h"
#include "tests/Testordner.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrum::test {
namespace {

// Answers each question by its text; a question nobody expected fails the test.
class Antworten : public Dialoge {
public:
    std::map<std::string, Knopf> knopf;
    std::vector<std::string> gefragt;
    // Per question: the title its box has, the window standing for it, and whether that window
    // was minimized when it asked.
    struct Umstand {
        std::string titel;
        QWidget* fenster;
        bool minimiert;
    };
    std::map<std::string, Umstand> umstand;
    Knopf Meldung(const std::string& text, MeldungsArt, Knoepfe, const std::string& titel) override {
        gefragt.push_back(text);
        QWidget* w = FragendesFenster::Aktuell();
        umstand[text] = {Meldungstitel(titel), w, w && w->isMinimized()};
        auto it = knopf.find(text);
        if (it != knopf.end()) return it->second;
        ADD_FAILURE() << "unexpected question: " << text;
        return Knopf::Abbrechen;
    }
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> DateiOeffnen(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> DateiSpeichern(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> OrdnerWaehlen(const std::string&, const std::string&) override { return std::nullopt; }
    bool Drucken(const std::string&) override { return false; }
    int Anzahl(const std::string& text) const { return static_cast<int>(std::count(gefragt.begin(), gefragt.end(), text)); }
};

// The program started on a copy of the delivered files, with no office programs on the path,
// its questions answered by `a`, and its plan window shown.
struct GestartetesProgramm {
    Testordner ordner;
    std::string leer = ordner.Datei("programme");
    std::optional<Suchpfad> suchpfad;
    Antworten* antworten = nullptr;
    QPointer<TMain> m;

    void Starte() {
        namespace fs = std::filesystem;
        ResetGlobalState();
        for (const auto& e : fs::directory_iterator(KESTRUM_BIN_DIR))
            fs::copy(e.path(), fs::path(ordner.Pfad()) / e.path().filename(), fs::copy_options::recursive);
        fs::create_directory(leer);
        suchpfad.emplace(leer);
        auto a = std::make_unique<Antworten>();
        antworten = a.get();
        SetzeDialoge(std::move(a));
        setenv("KESTRUM_HOME", ordner.Pfad().c_str(), 1);
        StarteSprachdatei();
        unsetenv("KESTRUM_HOME");
        ASSERT_TRUE(Bewacht([&] { Programmstart({}, ordner.Pfad()); }));
        m = new TMain;
        ASSERT_TRUE(Bewacht([&] { m->FormCreate(); }));
        m->show();
    }
    ~GestartetesProgramm() {
        delete m.data();
        SetzeDialoge(nullptr);
        ResetGlobalState();
    }
};

constexpr int kLaeuftWeiter = 77;

// Closes the plan window inside the message loop, as the user does; the loop's return code:
// 0 when the program ended, kLaeuftWeiter when it went on.
int SchliessePlanfenster(TMain* m, bool perMenue) {
    QObject kontext;
    QTimer::singleShot(0, &kontext, [&kontext, m, perMenue] {
        if (perMenue) m->Aktion("Beenden2")->trigger();
        else m->close();
        // Runs only when the loop did not end with the closing.
        QMetaObject::invokeMethod(&kontext, [] { QCoreApplication::exit(kLaeuftWeiter); }, Qt::QueuedConnection);
    });
    return QCoreApplication::exec();
}

std::vector<QWidget*> OffeneFenster() {
    std::vector<QWidget*> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) offen.push_back(w);
    return offen;
}

struct Fall {
    const char* name;
    bool perMenue;       // File > Exit (Alt+F4), or the window's frame
    bool kindBricktAb;   // Cancel in the child window's question, or in the plan's
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Programmende : public ::testing::TestWithParam<Fall> {};

TEST_P(Programmende, CancelKeepsTheProgramOtherwiseItEndsAfterEveryQuestion) {
    const Fall fall = GetParam();
    GestartetesProgramm programm;
    ASSERT_NO_FATAL_FAILURE(programm.Starte());
    Antworten& a = *programm.antworten;
    QPointer<TMain>& m = programm.m;

    // Four windows besides the plan, one with unsaved work.
    for (const char* befehl : {befehle::Energiebedarf, befehle::Klienten, befehle::Interview,
                               befehle::AnthropometrieKinder})
        ASSERT_TRUE(FuehreBefehlAus(befehl)) << befehl;
    QApplication::processEvents();
    QPointer<Tanth_cf> kind = Einzelfenster<Tanth_cf>::Instanz();
    ASSERT_TRUE(kind);
    kind->Memo1->setPlainText("Seen at the clinic");
    ASSERT_TRUE(kind->Geaendert());
    m->SetzeGeaendert(true);
    ASSERT_EQ(OffeneFenster().size(), 5u);

    const std::string frageKind = Text(848);
    const std::string fragePlan = Text(fall.perMenue ? 59 : 108);
    ASSERT_FALSE(frageKind.empty() || fragePlan.empty());
    a.knopf = {{frageKind, Knopf::Nein}, {fragePlan, Knopf::Nein}};
    a.knopf[fall.kindBricktAb ? frageKind : fragePlan] = Knopf::Abbrechen;

    EXPECT_EQ(SchliessePlanfenster(m, fall.perMenue), kLaeuftWeiter) << "Cancel keeps the program";
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(Main, m.data());
    EXPECT_TRUE(m->Geaendert());
    EXPECT_EQ(a.Anzahl(frageKind), 1);
    if (fall.kindBricktAb) {
        // The plan is asked last, after every other window let go.
        EXPECT_EQ(a.Anzahl(fragePlan), 0);
        ASSERT_TRUE(kind && kind->isVisible()) << "the window that said Cancel stays";
        EXPECT_TRUE(kind->Geaendert());
    } else {
        EXPECT_EQ(a.Anzahl(fragePlan), 1);
        EXPECT_EQ(OffeneFenster(), std::vector<QWidget*>{m.data()});
    }

    // The second time every window lets go: the program ends, with no window left.
    a.knopf[frageKind] = a.knopf[fragePlan] = Knopf::Nein;
    a.gefragt.clear();
    EXPECT_EQ(SchliessePlanfenster(m, fall.perMenue), 0) << "the program went on";
    EXPECT_EQ(a.Anzahl(fragePlan), 1);
    EXPECT_EQ(a.Anzahl(frageKind), fall.kindBricktAb ? 1 : 0);
    EXPECT_TRUE(OffeneFenster().empty());
    EXPECT_TRUE(!m || !m->isVisible());

}

// A value typed into the recommendation editor and one into the portion sizes editor, and the
// plan window closed: each editor asks about its own edit, standing in front, its name in the
// question's title; Yes stores both, and the program ends.
TEST(ProgrammendeEditoren, EachEditorAsksInFrontWithItsNameAndYesStoresTheValue) {
    GestartetesProgramm programm;
    ASSERT_NO_FATAL_FAILURE(programm.Starte());
    Antworten& a = *programm.antworten;
    QPointer<TMain>& m = programm.m;
    Testordner& ordner = programm.ordner;

    ASSERT_TRUE(FuehreBefehlAus(befehle::Empfehlungseditor));
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    QApplication::processEvents();
    QPointer<TEmpfehlungen> empfehlungen = Einzelfenster<TEmpfehlungen>::Instanz();
    QPointer<TPortionsgroessen> portionen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TPortionsgroessen*>(w); p && p->isVisible()) portionen = p;
    ASSERT_TRUE(empfehlungen && portionen);

    // Protein of the first group, typed and left in the cell's editor.
    empfehlungen->StringGrid1->SetCurrent(3, TEmpfehlungen::ErsteGruppe);
    empfehlungen->StringGrid1->SimuliereEingabe("61");
    // The first food's standard portion with a digit more, in a window the user minimized.
    const float portion = LebensmittelTabelle[1].normalportion;
    ASSERT_EQ(portion, std::floor(portion)) << "the first food's standard portion is whole grams";
    portionen->SetCurrent(2, 1);
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(portionen->StringGrid1, &taste);
    ASSERT_TRUE(portionen->Geaendert());
    portionen->showMinimized();
    const std::string titelEmpfehlungen = ZuCp1252(empfehlungen->windowTitle());
    const std::string titelPortionen = ZuCp1252(portionen->windowTitle());
    const std::string datei = Einstellungen.empfehlungsDatei;
    // The plan window takes the portion editor along when it goes.
    const QWidget* fensterEmpfehlungen = empfehlungen.data();
    const QWidget* fensterPortionen = portionen.data();

    const std::string frageEmpfehlungen = Text(117), fragePortionen = Text(141);
    ASSERT_FALSE(frageEmpfehlungen.empty() || fragePortionen.empty());
    a.knopf = {{frageEmpfehlungen, Knopf::Ja}, {fragePortionen, Knopf::Ja}};
    EXPECT_EQ(SchliessePlanfenster(m, false), 0) << "the program went on";
    EXPECT_EQ(a.Anzahl(frageEmpfehlungen), 1);
    EXPECT_EQ(a.Anzahl(fragePortionen), 1);
    const Antworten::Umstand e = a.umstand[frageEmpfehlungen], p = a.umstand[fragePortionen];
    EXPECT_EQ(e.fenster, fensterEmpfehlungen);
    EXPECT_EQ(p.fenster, fensterPortionen);
    EXPECT_FALSE(p.minimiert) << "the asking window is brought back";
    EXPECT_EQ(e.titel, "Kestrum - " + titelEmpfehlungen);
    EXPECT_EQ(p.titel, "Kestrum - " + titelPortionen);
    EXPECT_TRUE(OffeneFenster().empty());

    bool alt = false;
    const auto gruppen = LiesEmpfehlungsBytes(LiesDateiBytes(ordner.Datei(datei)), alt);
    ASSERT_FALSE(gruppen.empty());
    EXPECT_EQ(gruppen[0].wert[3], 61);
    const std::string code = LebensmittelTabelle[1].code;
    ASSERT_TRUE(LadeBls(ordner.Datei("bls.dat")));
    EXPECT_EQ(LebensmittelTabelle[1].code, code);
    EXPECT_EQ(LebensmittelTabelle[1].normalportion, portion * 10 + 5);

}

INSTANTIATE_TEST_SUITE_P(Planfenster, Programmende,
                         ::testing::Values(Fall{"ExitCancelInAnotherWindow", true, true},
                                           Fall{"ExitCancelInThePlan", true, false},
                                           Fall{"FrameCancelInAnotherWindow", false, true},
                                           Fall{"FrameCancelInThePlan", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrum::test
