// The window scaffold: one instance per window class, reachable by its command, dropped by the
// reset, with every handler under the guard.
#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <filesystem>

namespace kestrum {
namespace {

// Counts TProbe constructions, so a test can tell a reused instance from a new one; SetUp resets
// it.
int geoeffnet = 0;
// Holds the arguments of the last Oeffnen call, for the check that a command passes them on.
Befehlsargumente letzteArgumente;

// The button's handler always throws, so clicking it shows whether the handler guard turns the
// exception into a message.
class TProbe : public Fenster {
public:
    TProbe() : Fenster("TProbe", QSize(300, 200)) {
        Knopf = new QPushButton(this);
        Verbinde(Knopf, &QPushButton::clicked, this, [](bool) { throw EinAusgabeFehler("Cannot write probe.dat"); });
        ++geoeffnet;
    }
    // Receives the command's arguments; after FuehreBefehlAus("ProbeFenster", {"plan.epl"}) this
    // holds {"plan.epl"}.
    void Oeffnen(const Befehlsargumente& a) { letzteArgumente = a; }
    QPushButton* Knopf;
};

// Registers TProbe under the command name that FuehreBefehlAus is called with below.
FensterRegistrierung<TProbe> registrierung("ProbeFenster");

// Global state is reset before and after each test, so no instance, dialog script or setting
// carries over.
struct FensterTest : ::testing::Test {
    test::Testordner ordner;
    void SetUp() override {
        ResetGlobalState();
        geoeffnet = 0;
    }
    void TearDown() override { ResetGlobalState(); }
};

TEST_F(FensterTest, OneInstanceOpenedByItsCommandWithArgumentsAndDroppedByTheReset) {
    ASSERT_TRUE(FuehreBefehlAus("ProbeFenster", {"plan.epl"}));
    TProbe* erstes = Einzelfenster<TProbe>::Instanz();
    ASSERT_NE(erstes, nullptr);
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(letzteArgumente, Befehlsargumente{"plan.epl"});

    // Hidden, not closed: the second command must show this same instance again without
    // constructing one, so geoeffnet stays 1.
    erstes->hide();
    ASSERT_TRUE(FuehreBefehlAus("ProbeFenster"));
    EXPECT_EQ(Einzelfenster<TProbe>::Instanz(), erstes);
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(geoeffnet, 1);

    // After the reset no instance is left, so the next command constructs a second one and
    // geoeffnet becomes 2.
    ResetGlobalState();
    EXPECT_EQ(Einzelfenster<TProbe>::Instanz(), nullptr);
    FuehreBefehlAus("ProbeFenster");
    EXPECT_EQ(geoeffnet, 2);
}

TEST_F(FensterTest, CaptionsComeFromTheDescriptionFileOrTheEnglishDefault) {
    // Id 0 falls back to the English default; the message text comes back with é as the single
    // byte 0xE9.
    EXPECT_EQ(Beschriftung(0, "Caf\u00e9 menu"), QString::fromUtf8("Caf\u00e9 menu"));
    EXPECT_EQ(Meldungstext(0, "Caf\u00e9"), std::string("Caf\xE9"));
}

TEST_F(FensterTest, AFailingHandlerShowsItsMessageAndTheWindowStaysUsable) {
    auto skript = std::make_unique<SkriptDialoge>();
    // The raw pointer is taken before ownership moves into SetzeDialoge, so the test can still ask
    // whether every expected message came.
    SkriptDialoge* s = skript.get();
    s->ErwarteMeldung(Knopf::Ok, "Cannot write probe.dat");
    SetzeDialoge(std::move(skript));
    TProbe* w = Einzelfenster<TProbe>::Zeige();
    w->Knopf->click();  // no exception reaches the test: the guard took it
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(s->AllesBeantwortet());
    SetzeDialoge(nullptr);
}

TEST_F(FensterTest, SizeAndPlaceAreRememberedPerWindow) {
    TProbe* w = Einzelfenster<TProbe>::Zeige();
    w->resize(420, 333);
    w->close();
    // Dropping the instance makes the next Zeige build a new window, whose 420 x 333 can only come
    // from the remembered geometry in fenster.ini.
    Einzelfenster<TProbe>::Entferne();
    w = Einzelfenster<TProbe>::Zeige();
    EXPECT_EQ(w->size(), QSize(420, 333));
    EXPECT_TRUE(std::filesystem::exists(ordner.Datei("fenster.ini")));
}

TEST_F(FensterTest, AWindowOutsideTheScaffoldRemembersItsSizeAndPlaceToo) {
    auto oeffne = [] {
        auto* w = new QWidget(nullptr, Qt::Window);
        // The helper is given the plain widget and a default of 500 x 300 for the first opening;
        // the second opening must come back at 610 x 420.
        new Fenstergeometrie(w, "TAndere", QSize(500, 300));
        w->show();
        return w;
    };
    QWidget* w = oeffne();
    EXPECT_EQ(w->size(), QSize(500, 300));
    w->resize(610, 420);
    w->close();
    delete w;
    w = oeffne();
    EXPECT_EQ(w->size(), QSize(610, 420));
    delete w;
}

TEST_F(FensterTest, TextFieldsRefuseCharactersTheFilesCannotHold) {
    TProbe* w = Einzelfenster<TProbe>::Zeige();
    auto* frei = new QLineEdit(w);
    auto* zahl = new QLineEdit(w);
    zahl->setValidator(new QIntValidator(0, 99, zahl));
    w->hide();
    // Zeigen gives the free edit a validator that refuses Ş and accepts ü, and leaves the number
    // edit's own QIntValidator in place.
    w->Zeigen();
    ASSERT_NE(frei->validator(), nullptr);
    QString text = QString::fromUtf8("\u015Eahin");
    int pos = 0;
    EXPECT_EQ(frei->validator()->validate(text, pos), QValidator::Invalid);
    text = QString::fromUtf8("M\u00fcller");
    EXPECT_EQ(frei->validator()->validate(text, pos), QValidator::Acceptable);
    EXPECT_NE(qobject_cast<const QIntValidator*>(zahl->validator()), nullptr);
}

// A window whose grid shows its member through a lazy source, with a handler on its member too,
// and a page below it whose grid reads the window: what either reads once the window's own
// destructor has run is counted.
int gelesenNachDemEnde = 0;

class TGitterProbe : public Fenster {
public:
    TGitterProbe() : Fenster("TGitterProbe", QSize(400, 300)) {
        auto* layout = new QVBoxLayout(this);
        Gitter = new StringGrid(this);
        Gitter->SetColCount(3);
        Gitter->SetRowCount(50);
        Gitter->SetFixedRows(1);
        Gitter->SetFixedCols(1);
        Gitter->SetEditierbar(true);
        Gitter->SetQuelle([this](int c, int r) { return Lies(c, r); });
        // An edit stores into row r while the window lives; a call after its destructor only
        // counts.
        Gitter->OnSetEditText = [this](int, int r, const std::string& t) {
            if (weg_) ++gelesenNachDemEnde;
            else zeilen_[static_cast<size_t>(r)] = t;
        };
        layout->addWidget(Gitter);
        auto* seite = new QWidget(this);
        auto* unten = new QVBoxLayout(seite);
        SeitenGitter = new StringGrid(seite);
        // The page grid sits in a child widget and reads the window's row r + 1, so it too depends
        // on the window's members.
        SeitenGitter->SetQuelle([this](int c, int r) { return Lies(c, r + 1); });
        unten->addWidget(SeitenGitter);
        layout->addWidget(seite);
    }
    // The grids are children and outlive this destructor body; any source or edit call they make
    // afterwards sees weg_ set and is counted.
    ~TGitterProbe() override { weg_ = true; }
    StringGrid* Gitter;
    StringGrid* SeitenGitter;

private:
    // Column 0 gets the "Child " prefix, so Cell(0, 3) reads "Child 12.5".
    std::string Lies(int c, int r) const {
        if (weg_) {
            ++gelesenNachDemEnde;
            return {};
        }
        return c == 0 ? "Child " + zeilen_[static_cast<size_t>(r)] : zeilen_[static_cast<size_t>(r)];
    }
    // 60 rows of "12.5" cover the 50 grid rows and the page grid's offset r + 1.
    std::vector<std::string> zeilen_ = std::vector<std::string>(60, "12.5");
    bool weg_ = false;  // stands in for the members, which are gone once this is true
};

TEST_F(FensterTest, AShownWindowWithLazyGridsClosesWithoutTheGridsReadingIt) {
    gelesenNachDemEnde = 0;
    auto* w = new TGitterProbe;
    w->Zeigen();
    w->Gitter->SetCurrent(1, 2);
    w->Gitter->setFocus();
    // An open editor holding "13" is the case most likely to write back through OnSetEditText when
    // the window goes.
    w->Gitter->SimuliereEingabe("13");  // an open editor too
    ASSERT_TRUE(w->Gitter->EditorMode());
    ASSERT_EQ(w->Gitter->Cell(0, 3), "Child 12.5");
    delete w;
    // Zero means neither grid read the window nor wrote to it once its destructor had run.
    EXPECT_EQ(gelesenNachDemEnde, 0) << "a grid asked the window after its destructor";
}

}  // namespace
}  // namespace kestrum
