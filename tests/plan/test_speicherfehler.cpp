// A save that fails is never taken for a success: the portion sizes editor stays open and
// modified with the table as it was, and the plan stored as a recipe leaves neither a recipe
// block without its food nor a food without its block.
#include "PlanFixture.h"
#include "plan/PlanAlsRezept.h"
#include "plan/Portionseditor.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

namespace kestrum::test {

namespace fs = std::filesystem;

class Speicherfehler : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        Sprachtexte[141] = "Save the portions?";
        Portionsnamen[1] = "slice";
        LebensmittelTabelle[2].normalportion = 30;
        SpeichereBls();
        blsVorher = Testordner::Lies(Pfad("bls.dat"));
    }
    std::string Pfad(const std::string& n) const { return testordner.Datei(n); }
    // A folder where the temporary file of the next write would go makes that write fail.
    void Sperre(const std::string& n) const { fs::create_directory(TempName(Pfad(n))); }
    void Entsperre(const std::string& n) const { fs::remove(TempName(Pfad(n))); }
    std::vector<std::string> Codes() const {
        std::vector<std::string> c;
        for (int i = 1; i <= LebensmittelAnzahl; ++i) c.push_back(LebensmittelTabelle[i].code);
        return c;
    }
    std::string blsVorher;
};

TEST_F(Speicherfehler, PortionsEditorBleibtOffenUndGeaendert) {
    auto* w = new TPortionsgroessen;
    w->show();
    // The bread's standard portion 30 becomes 305.
    w->SetCurrent(2, 2);
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(w->StringGrid1, &taste);
    ASSERT_TRUE(w->Geaendert());
    Sperre("bls.dat");
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ja, "Save the portions?");
        d->ErwarteMeldung(Knopf::Ok, "bls.dat");
        w->BitBtn1->click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Geaendert());
    EXPECT_EQ(LebensmittelTabelle[2].normalportion, 30) << "the table has its portions back";
    EXPECT_EQ(Testordner::Lies(Pfad("bls.dat")), blsVorher);

    // Once the folder can be written, the same OK stores the edit.
    Entsperre("bls.dat");
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ja, "Save the portions?");
        w->BitBtn1->click();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(LebensmittelTabelle[2].normalportion, 305);
    delete w;
}

TEST_F(Speicherfehler, RezeptUndLebensmittelOderKeinesVonBeiden) {
    const std::string rezepteVorher = "100\tX500001\tMacro test food\r\nZusammensetzung:\r\n100\tC200001\tBread\t\r\n\r\n";
    testordner.Schreibe("rezepte.dat", rezepteVorher);
    PlanModell p;
    p[1].code = "C200001";
    p[1].menge = "150";
    p[2].code = "G300001";
    p[2].menge = "100";
    p.BerechneAlle();
    const PlanRezept r = PlanAlsRezept(p);
    ASSERT_FALSE(r.abgelehnt);
    const std::vector<std::string> codesVorher = Codes();

    for (const char* gesperrt : {"bls.dat", "rezepte.dat"}) {
        SCOPED_TRACE(gesperrt);
        Sperre(gesperrt);
        EXPECT_THROW(SpeichereRezept(r, "Breakfast"), EinAusgabeFehler);
        Entsperre(gesperrt);
        EXPECT_EQ(Testordner::Lies(Pfad("rezepte.dat")), rezepteVorher);
        EXPECT_EQ(Testordner::Lies(Pfad("bls.dat")), blsVorher);
        EXPECT_EQ(Codes(), codesVorher);
    }
    // Without a recipe file before, a failed table write leaves none behind.
    fs::remove(Pfad("rezepte.dat"));
    Sperre("bls.dat");
    EXPECT_THROW(SpeichereRezept(r, "Breakfast"), EinAusgabeFehler);
    Entsperre("bls.dat");
    EXPECT_FALSE(fs::exists(Pfad("rezepte.dat")));
    EXPECT_EQ(Codes(), codesVorher);

    EXPECT_EQ(SpeichereRezept(r, "Breakfast"), "_025000");
    EXPECT_EQ(LebensmittelAnzahl, static_cast<int>(codesVorher.size()) + 1);
}

}  // namespace kestrum::test
