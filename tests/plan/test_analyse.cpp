// Plan totals per day, block subtotals, the reference intake and the analysis box lines.
#include "PlanFixture.h"
#include "core/Energie.h"
#include "plan/Analyse.h"

using namespace kestrum;
using namespace kestrum::test;

namespace {

class AnalyseTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        empfehlung_typ& g = EmpfehlungsTabelle[1];
        g.name = "Women 19-30 years";
        g.wert.fuellen(-1);
        g.wert[1] = 9000;
        g.wert[3] = 50;
        g.wert[5] = 250;
        g.wert[10] = 1500;
        Hilfszahl3 = 1;
        Personendaten.Groesse = 170;
        Personendaten.Gewicht = 65;
        Personendaten.Alter = 37;
        Personendaten.Geschlecht = "w";
        Personendaten.PalProzent = 100;
    }
};

TEST_F(AnalyseTest, TotalsPerDayOfSelectedEnergyAndPrintNutrients) {
    LebensmittelTabelle[1].wert[20] = 5;  // a nutrient that is neither selected nor energy-yielding
    LebensmittelTabelle[1].wert[21] = 7;
    Einstellungen.druckNaehrstoff1 = 20;
    PlanModell p;
    Zeile(p, 1, "B100001", "200");
    Ueberschrift(p, 2, "Lunch");
    Zeile(p, 3, "C200001", "100");
    Zeile(p, 4, "Q999999", "100");  // not in the table: takes no part
    Zeile(p, 5, "G300001", "");     // no amount: takes no part
    for (int tage : {0, 1, 2}) {
        SCOPED_TRACE(tage);
        Naehrstoffvektor s = Plansumme(p, tage);
        float t = tage < 1 ? 1.0f : static_cast<float>(tage);
        EXPECT_FLOAT_EQ(s[1], 1436 / t);
        EXPECT_FLOAT_EQ(s[3], 9.6f / t);
        EXPECT_NEAR(s[10], 2 / t, 1e-5);  // the bread's missing sodium adds almost nothing
        EXPECT_NEAR(s[9], 0, 1e-6);       // apple alcohol missing, bread 0
        EXPECT_FLOAT_EQ(s[20], 10 / t);   // print nutrient, summed though not selected
        EXPECT_FLOAT_EQ(s[21], 0);        // neither: not summed
    }
    Personendaten.Tage = 2;
    Gesamtanalyseberechnung(p);
    EXPECT_FLOAT_EQ(Naehrstoffsumme[1], 718);
}

// MONDAY / BREAKFAST / apple / bread / LUNCH / milk, and a block that runs to row 399.
class BlockTest : public AnalyseTest {
protected:
    PlanModell p;
    void SetUp() override {
        AnalyseTest::SetUp();
        Ueberschrift(p, 1, "MONDAY");
        Ueberschrift(p, 2, "BREAKFAST");
        Zeile(p, 3, "B100001", "100");
        Zeile(p, 4, "C200001", "50");
        Ueberschrift(p, 5, "LUNCH");
        Zeile(p, 6, "G300001", "200");
        Ueberschrift(p, 397, "NIGHT");
        Zeile(p, 398, "B100001", "100");
        Zeile(p, 399, "G300001", "100");
    }
};

TEST_F(BlockTest, BlockBoundsTitlesAndSums) {
    struct Fall {
        int zeile, anfang, ende;
        const char* titel;
        float energie;
    } faelle[] = {
        {3, 2, 4, "Subtotal MONDAY BREAKFAST", 718},
        {2, 2, 4, "Subtotal MONDAY BREAKFAST", 718},  // cursor on the heading: the block below
        {4, 2, 4, "Subtotal MONDAY BREAKFAST", 718},
        {6, 5, 6, "Subtotal LUNCH", 540},
        {1, 1, 1, "Subtotal MONDAY", 0},
        {398, 397, 399, "Subtotal NIGHT", 488},  // row 399 belongs to its block
        {399, 397, 399, "Subtotal NIGHT", 488},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Blockgrenzen b = BestimmeBlock(p, f.zeile);
        EXPECT_EQ(b.anfang, f.anfang);
        EXPECT_EQ(b.ende, f.ende);
        EXPECT_EQ(Blocktitel(p, f.zeile), f.titel);
        EXPECT_FLOAT_EQ(Blocksumme(p, f.zeile)[1], f.energie);
    }
    // A plan that starts with a food has no heading to name its first block.
    PlanModell q;
    Zeile(q, 1, "B100001", "100");
    EXPECT_EQ(Blocktitel(q, 1), "Subtotal");
    EXPECT_FLOAT_EQ(Blocksumme(q, 1)[1], 218);
}

TEST_F(BlockTest, SubtotalIsNotDividedByTheDaysButTheTotalIs) {
    Personendaten.Tage = 2;
    Analysebox za = BaueAnalysebox("ZA", p, 3);
    EXPECT_FLOAT_EQ(za.werte[1], 718);
    EXPECT_EQ(za.zeilen[0], "Subtotal MONDAY BREAKFAST");
    Analysebox ga = BaueAnalysebox("GA", p, 3);
    EXPECT_FLOAT_EQ(ga.werte[1], (718 + 540 + 488) / 2.0f);
    AktuelleZeile = 6;
    Zwischenanalyse(p);
    EXPECT_FLOAT_EQ(Naehrstoffsumme[1], 540);
}

TEST_F(AnalyseTest, ReferenceWeightFromAgeAndHeight) {
    struct Fall {
        int groesse, alter;
        float gewicht;
    } faelle[] = {
        {170, 37, 67.048f},  // BMI 23.2
        {170, 69, 76.296f},  // BMI 26.4
        {170, 70, 76.585f},  // BMI 26.5 from 70 years
        {160, 85, 67.84f},
        {0, 37, 0},
    };
    for (const Fall& f : faelle) {
        person_typ p = Personendaten;
        p.Groesse = f.groesse;
        p.Alter = f.alter;
        EXPECT_NEAR(Referenzgewicht(p), f.gewicht, 1e-3) << f.groesse << " cm, " << f.alter << " years";
    }
}

TEST_F(AnalyseTest, EnergyRequirementSharesWithTheProteinCap) {
    Feld<float, 1, 224> w{};
    ReferenzAusEnergiebedarf(12000, w);
    EXPECT_NEAR(w[1], 12000 / 4.184, 1e-2);
    EXPECT_FLOAT_EQ(w[3], 80);                     // 84.7 g cut to 80 g
    EXPECT_NEAR(w[4], 12000 * 0.30 / 37, 1e-3);    // 97.3 g
    EXPECT_NEAR(w[5], (6960 + 80) / 17.0, 1e-3);   // 414.1 g: the 80 kJ go to carbohydrate
    ReferenzAusEnergiebedarf(8500, w);
    EXPECT_NEAR(w[3], 60, 1e-4);
    EXPECT_NEAR(w[5], 8500 * 0.58 / 17, 1e-3);
}

TEST_F(AnalyseTest, ReferenceValuesByMode) {
    Energieergebnis e = BerechneEnergiebedarf(Personendaten, 67.048f);
    Feld<float, 1, 224> b = BerechneReferenzwerte(Personendaten, 'B');
    EXPECT_NEAR(b[1], e.Energiebedarfswert / 4.184f, 1e-2);
    EXPECT_NEAR(b[3], e.Energiebedarfswert * 12 / 1700, 1e-3);
    EXPECT_FLOAT_EQ(b[10], 1500);  // other values stay the group's
    EXPECT_NEAR(b[4], e.Energiebedarfswert * 30 / 3700, 1e-3);

    Feld<float, 1, 224> d = BerechneReferenzwerte(Personendaten, 'D');
    EXPECT_NEAR(d[1], 9000 / 4.184, 1e-2);  // only energy divided by the factor
    EXPECT_FLOAT_EQ(d[3], 50);
    EXPECT_FLOAT_EQ(d[4], -1);

    person_typ ohneGroesse = Personendaten;
    ohneGroesse.Groesse = 0;  // no reference weight: the group's values, not an error
    EXPECT_FLOAT_EQ(BerechneReferenzwerte(ohneGroesse, 'B')[3], 50);

    person_typ ohneGruppe = Personendaten;
    ohneGruppe.Empfehlungsgruppe = 0;
    EXPECT_THROW(BerechneReferenzwerte(ohneGruppe, 'D'), BereichsFehler);

    Referenzwerte('D');
    EXPECT_FLOAT_EQ(AktuelleEmpfehlung.wert[3], 50);
}

TEST_F(AnalyseTest, BoxLinesOfTheTotalsWithEnergyShares) {
    PlanModell p;
    Zeile(p, 1, "X500001", "100");  // 20 g protein, 10 g fat, 50 g carbohydrate: 1560 kJ
    Analysebox box = BaueAnalysebox("GA", p, 1);
    EXPECT_FLOAT_EQ(box.energie, 1560);
    EXPECT_EQ(box.zeilen, (std::vector<std::string>{
                              "Plan total per day",
                              "",
                              "Energy           372,8 kcal",
                              "Protein (22%)     20,0 g",
                              "Fat (24%)         10,0 g",
                              "Carbohydrate (54%)  50,0 g",
                              "Sodium           100,0 mg",
                          }));
    EXPECT_FLOAT_EQ(Naehrstoffsumme[3], 20);  // left for the reports

    PlanModell leer;
    Analysebox nichts = BaueAnalysebox("GA", leer, 1);
    EXPECT_EQ(nichts.zeilen[3], "Protein( 0%)       0,0 g");
    EXPECT_EQ(nichts.zeilen[5], "Carbohydrate( 0%)   0,0 g");
}

TEST_F(AnalyseTest, BoxLinesInPerCentOfTheReference) {
    Einstellungen.referenzModus = 'D';
    PlanModell p;
    Zeile(p, 1, "X500001", "100");
    Analysebox box = BaueAnalysebox("G%", p, 1);
    EXPECT_EQ(box.zeilen, (std::vector<std::string>{
                              "Per cent of reference",
                              "",
                              "Energy          17,3 %",
                              "Protein         40,0 %",
                              "Fat                - %",  // no recommendation
                              "Carbohydrate    20,0 %",
                              "Sodium           6,7 %",
                          }));
}

TEST_F(AnalyseTest, BoxOfOneFoodAndTheHiddenMode) {
    PlanModell p;
    Zeile(p, 1, "B100001", "250");
    Zeile(p, 2, "Q999999", "100");
    Analysebox ea = BaueAnalysebox("EA", p, 1);
    EXPECT_EQ(ea.zeilen[0], "Values per 100 g");
    EXPECT_FLOAT_EQ(ea.werte[1], 218);
    EXPECT_FLOAT_EQ(ea.werte[5], 13.8f);
    EXPECT_FLOAT_EQ(ea.werte[9], Fehlwert);  // the food's own (missing) alcohol, not old totals
    Analysebox unbekannt = BaueAnalysebox("EA", p, 2);
    EXPECT_FLOAT_EQ(unbekannt.werte[1], 0);
    EXPECT_FALSE(BaueAnalysebox("NA", p, 1).sichtbar);
}

TEST_F(AnalyseTest, LongLinesAreCutToTheBoxWidth) {
    Naehrstoffvektor w{};
    w[10] = 12;
    NaehrstoffTabelle[10].kurzname = "Sodium, total";
    NaehrstoffTabelle[10].einheit = "mg";
    auto z = Boxzeilen("GA", std::string(50, 'T'), w, {1, 10});
    EXPECT_EQ(z[0].size(), 40u);
    EXPECT_EQ(z[3], "Sodium, total     12,0 mg");
}

TEST_F(AnalyseTest, BoxIsRebuiltWhenAnyShownValueChanges) {
    PlanModell p;
    Zeile(p, 1, "C200001", "100");
    Analysebox gezeigt;
    float angezeigt = 1;  // as the new-plan defaults leave it
    EXPECT_TRUE(MussNeuAufbauen(BaueAnalysebox("GA", p, 1), gezeigt, angezeigt));
    EXPECT_FLOAT_EQ(angezeigt, gezeigt.energie);
    EXPECT_FALSE(MussNeuAufbauen(BaueAnalysebox("GA", p, 1), gezeigt, angezeigt));
    // Salt changes sodium but not the energy of protein, fat, carbohydrate and alcohol.
    Zeile(p, 2, "S400001", "1");
    Analysebox mitSalz = BaueAnalysebox("GA", p, 1);
    EXPECT_FLOAT_EQ(mitSalz.energie, gezeigt.energie);
    EXPECT_TRUE(MussNeuAufbauen(mitSalz, gezeigt, angezeigt));
    EXPECT_NE(gezeigt.zeilen[6].find("387,6"), std::string::npos);
    angezeigt = -1;  // mode button, group, days, columns
    EXPECT_TRUE(MussNeuAufbauen(BaueAnalysebox("GA", p, 1), gezeigt, angezeigt));
}

TEST_F(AnalyseTest, ChartsAlwaysGetThePlanTotals) {
    Einstellungen.referenzModus = 'D';
    PlanModell p;
    Zeile(p, 1, "X500001", "100");
    Zeile(p, 2, "B100001", "100");
    Analysebox gezeigt;
    float angezeigt = 1;
    for (const char* modus : {"G%", "EA", "ZA"}) {
        SCOPED_TRACE(modus);
        Analysebox box = BaueAnalysebox(modus, p, 2);
        EXPECT_FLOAT_EQ(Naehrstoffsumme[3], 20.3f);  // grams per day, not per cent or per 100 g
        MussNeuAufbauen(box, gezeigt, angezeigt);
    }
    EXPECT_FLOAT_EQ(AktuelleEmpfehlung.wert[3], 50);
    // In EA the box shows row 2's food; a new amount in row 1 still changes what a chart shows.
    BaueAnalysebox("EA", p, 2);
    MussNeuAufbauen(BaueAnalysebox("EA", p, 2), gezeigt, angezeigt);
    Zeile(p, 1, "X500001", "200");
    Analysebox ea = BaueAnalysebox("EA", p, 2);
    EXPECT_EQ(ea.zeilen, gezeigt.zeilen);
    EXPECT_TRUE(MussNeuAufbauen(ea, gezeigt, angezeigt));
}

}  // namespace
