// Every window that reads a plan file reads it through the one plan reader: the plan window, the
// client report and the client window's plan list, the evaluations over several plans (analysis,
// shopping list, ranking) and the energy window's import get the same rows and the same report.
#include "clients/Planauswertung.h"
#include "core/Rezeptdatei.h"
#include "diets/Mehrplandatei.h"
#include "plan/Plandatei.h"
#include "tests/plan/PlanFixture.h"

using namespace kestrum;
using namespace kestrum::test;

namespace {

class EinPlanleser : public PlanTest {};

TEST_F(EinPlanleser, EveryReaderGetsTheSameRowsAndTheSameReport) {
    // Eleven foods with an empty line after the third, and an amount that cannot be read.
    std::vector<std::string> z{"\t\tBreakfast", "150\tB100001\tApple, raw\t", "60\tC200001\tBread\t2 slices",
                               "200\tG300001\tMilk\t", ""};
    const char* codes[] = {"B100001", "C200001", "G300001", "X500001"};
    for (int i = 0; i < 8; ++i) z.push_back(std::to_string(10 * (i + 1)) + "\t" + codes[i % 4] + "\tfood\t");
    z.push_back("1O8\tC200001\tBread\t");
    person_typ p = Personendaten;
    p.Tage = 1;
    p.Gewicht = 60;
    p.Groesse = 165;
    p.Alter = 40;
    p.Geschlecht = "w";
    z.push_back(PersonZeile(p));
    z.push_back("0\t0\t0\t0\t0\t0\t0\t0\tw\t  -1\t");
    z.push_back("eleven");
    const std::string pfad = Pfad("eleven.epl");
    SchreibeDateiSicher(pfad, VerbindeZeilen(z));

    Planinhalt fenster;
    ASSERT_TRUE(LiesPlan(pfad, fenster));
    const Planauswertung klient = WertePlanAus(pfad);
    ASSERT_TRUE(klient.gelesen);
    const Mehrplan mehr = LiesMehrplan(pfad, NeuePlanperson());

    // The energy the test counts itself: amount x kJ / 100 of every row with a readable amount.
    double erwartet = 0;
    int foods = 0;
    for (const std::string& zeile : z) {
        const std::string code = TabFeld(zeile, 2);
        const float menge = StrToZahl(TabFeld(zeile, 1));
        const int i = SucheCode(code);
        if (code.empty() || !CodeGefunden(i) || menge == Ungueltig) continue;
        erwartet += menge * LebensmittelTabelle[i].wert[1] / 100.0;
        ++foods;
    }
    ASSERT_EQ(foods, 11);
    EXPECT_NEAR(klient.summe[1], erwartet, 0.01);
    double mehrEnergie = 0, fensterEnergie = 0;
    for (const Mehrplanzeile& r : mehr.zeilen) {
        const int i = SucheCode(r.code);
        if (CodeGefunden(i)) mehrEnergie += Planmenge(r.menge) * LebensmittelTabelle[i].wert[1] / 100.0;
    }
    for (int r = 1; r <= fenster.plan.LetzteZeile(); ++r) {
        float g = 0;
        if (fenster.plan.Lebensmittel(r) && fenster.plan.Menge(r, g))
            fensterEnergie += g * LebensmittelTabelle[fenster.plan.Lebensmittel(r)].wert[1] / 100.0;
    }
    EXPECT_NEAR(mehrEnergie, erwartet, 0.01);
    EXPECT_NEAR(fensterEnergie, erwartet, 0.01);

    ASSERT_EQ(klient.posten.size(), mehr.zeilen.size());
    EXPECT_EQ(static_cast<int>(klient.posten.size()), fenster.plan.LetzteZeile());
    EXPECT_EQ(klient.person.Gewicht, 60);
    EXPECT_EQ(mehr.person.Gewicht, 60);
    EXPECT_EQ(fenster.person.Gewicht, 60);

    // The damaged amount is named, the same way, by every reader.
    EXPECT_NE(fenster.bericht.Text().find("eleven.epl, line 14: \"1O8"), std::string::npos) << fenster.bericht.Text();
    EXPECT_EQ(klient.bericht.Text(), fenster.bericht.Text());
    EXPECT_EQ(mehr.bericht.Text(), fenster.bericht.Text());
    // The evaluations show the part that changes their figures: the amount, not the empty line.
    EXPECT_EQ(klient.auswertungsbericht.Anzahl(), 1u) << klient.auswertungsbericht.Text();
    EXPECT_EQ(klient.auswertungsbericht.Text(), mehr.auswertungsbericht.Text());
    EXPECT_NE(klient.auswertungsbericht.Text().find("line 14"), std::string::npos);
}

// A negative amount takes nothing from the totals of any evaluation.
TEST_F(EinPlanleser, ANegativeAmountNeverCountsNegatively) {
    SchreibeDateiSicher(Pfad("neg.epl"), VerbindeZeilen({"100\tC200001\tBread\t", "-20\tC200001\tBread\t",
                                                         PersonZeile(Personendaten)}));
    const Planauswertung klient = WertePlanAus(Pfad("neg.epl"));
    EXPECT_NEAR(klient.summe[1], 1000, 0.01);
    EXPECT_EQ(Planmenge("-20"), 0.0f);
    EXPECT_FALSE(klient.bericht.Leer());
}

}  // namespace
