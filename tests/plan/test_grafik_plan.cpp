// The chart of the open plan beside the plan window: it follows what it shows as it changes.
#include "PlanFixture.h"
#include "core/Befehle.h"
#include "plan/Grafik.h"
#include "plan/Main.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QListWidget>

namespace kestrum::test {

class GrafikZumPlan : public PlanTest {
protected:
    TMain* m = nullptr;
    void SetUp() override {
        PlanTest::SetUp();
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        Sprachtexte[132] = "Intake for ";
        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = "Women";
        g.wert[1] = 8000;
        g.wert[3] = 50;
        g.wert[4] = 60;
        g.wert[5] = 250;
        EmpfehlungsTabelle[1] = g;
        Einstellungen.referenzModus = 'D';
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        GruppennamenGeaendert = 'y';
        AllesNeuBerechnen = "ja";
        m = new TMain;
        m->FormCreate();
        Zeile(m->Plan(), 1, "C200001", "400");  // 4000 kJ: half the reference
        m->ZeigePlan();
        m->FormActivate();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TGrafikForm*>(w)) delete w;
        delete m;
        PlanTest::TearDown();
    }
    static TGrafikForm* Offen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TGrafikForm*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    // The end of the energy bar (the first bar, at y 62..83), in units from x 100.
    static int Energiebalken(const TGrafikForm* f) {
        const QImage& b = f->Bild();
        int x = 101;
        while (x < b.width() && b.pixel(x, 72) == qRgb(255, 0, 0)) ++x;
        return x - 100;
    }
};

TEST_F(GrafikZumPlan, FollowsThePersonTheFoodTableAndANewPlan) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Grafik));
    TGrafikForm* f = Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(Energiebalken(f), 100, 2);  // 50 %
    // Another group with twice the energy: a quarter.
    EmpfehlungsTabelle[2] = EmpfehlungsTabelle[1];
    EmpfehlungsTabelle[2].wert[1] = 16000;
    Personendaten.Empfehlungsgruppe = 2;
    Melde(ereignisse::PersonGeaendert);
    EXPECT_NEAR(Energiebalken(f), 50, 2) << "the person's group changed";
    // The bread's energy doubled in the food table.
    LebensmittelTabelle[SucheCode("C200001")].wert[1] = 2000;
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_NEAR(Energiebalken(f), 100, 2) << "the food table changed";
    // A new plan: nothing eaten.
    m->Neu1Click();
    QApplication::processEvents();
    EXPECT_LE(Energiebalken(f), 1) << "a new plan";
}

TEST_F(GrafikZumPlan, FollowsThePlanWithTheAnalysisBoxOff) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Grafik));
    TGrafikForm* f = Offen();
    ASSERT_NE(f, nullptr);
    m->Druck1Click("NA");
    EXPECT_FALSE(m->ListBox1->isVisible());
    Zeile(m->Plan(), 1, "C200001", "600");  // 6000 kJ: three quarters
    m->ZeigePlan();
    m->FormActivate();
    EXPECT_NEAR(Energiebalken(f), 150, 2);
    m->Druck1Click("GA");
    EXPECT_NEAR(Energiebalken(f), 150, 2);
}

}  // namespace kestrum::test
