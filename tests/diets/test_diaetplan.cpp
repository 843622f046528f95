// Composing a day from a diet file: the plan rows of "diet.epl", the listing and the analysis.
#include "core/Empfehlung.h"
#include "diets/Diaetplan.h"
#include "tests/plan/PlanFixture.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

// Fixture for composing a day from a diet file on top of the plan fixture.
class Diaetplan_ : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // Set after the base SetUp. The listings below expect this text as the bold label before
        // each meal's hint lines.
        Sprachtexte[324] = "Preparation hint";
    }
};

// The diet file has a title line. "#" lines open a meal type, whose meal names follow up to an
// empty line. "*" lines open a meal's block of tab-separated amount, code, name and portion rows,
// followed by a hint block that ends at its first empty line.
const std::vector<std::string> kDiaet = {
    "Test diet {1}",
    "#Breakfast", "", "Bread and milk", "Apple only", "",
    "*Bread and milk", "",
    "100\tC200001\tWholemeal bread\t2 slices",
    "250\tG300001\tMilk\t",
    "", "Preparation hint:", "Toast the bread.", "", "Not shown after the empty line.", "",
    "*Apple only", "",
    "0\tB100001\tApple\t1 apple",       // amount 0: listed, not summed
    "40\tQ999999\tLost food\t",         // not in the food table
    "20\tX500001\t\t",                  // the last food of the table, no name in the file
    "", "Preparation hint:", "",        // no hint lines
    "#Lunch", "", "Salt", "", "*Salt", "", "1\tS400001\tSalt\t", "", "Preparation hint:", "Sparingly.", "",
};

// Expected RTF head: the title's braces come out escaped as \{ and \}, in bold at size 30,
// followed by the tab stops for amount and name.
const std::string kKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
    "\\margtsxn1133\\margbsxn1133\\f0\\fs30\\b Test diet \\{1\\}\\b0\\fs24\\par\\tqr\\tx600\\tql\\tx700 ";

TEST_F(Diaetplan_, OneMealGivesHeadingRowsFoodRowsAndItsListing) {
    Diaetdatei d(kDiaet);
    // "Lunch" with an empty choice adds nothing. With true the heading row reads "type: meal".
    // Food rows take the food table's names, not the file's.
    Diaetplan p = StelleZusammen(d, {{"Breakfast", "Bread and milk"}, {"Lunch", ""}}, true);
    EXPECT_EQ(p.planzeilen, (std::vector<std::string>{"\t\t\t", "\t\tBreakfast: Bread and milk", "\t\t\t",
                                                      "100\tC200001\tBread, wholemeal\t2 slices",
                                                      "250\tG300001\tMilk, whole\t"}));
    // The listing keeps the file's names and puts the portion in parentheses. The hint stops at
    // its first empty line, so "Not shown after the empty line." never appears.
    EXPECT_EQ(p.rtf, kKopf +
                         "\\par{\\keepn \\i\\b Breakfast: Bread and milk\\i0\\b0\\par\\par }"
                         "\\tab 100 g\\tab Wholemeal bread (2 slices)\\par "
                         "\\tab 250 g\\tab Milk\\par "
                         "\\par\\b Preparation hint:\\b0\\par Toast the bread.\\par \\par "
                         "\\pard\\par ");
    // 1000 kJ x 1 + 270 kJ x 2.5; protein 9 + 3.3 x 2.5, though only energy is selected.
    SetzeAuswahl({1});
    // With false the heading row carries only the meal type, as checked below.
    p = StelleZusammen(d, {{"Breakfast", "Bread and milk"}}, false);
    // 1000 + 270 x 2.5 = 1675 kJ.
    EXPECT_FLOAT_EQ(p.summe[1], 1675);
    // 9 + 3.3 x 2.5 = 17.25. The total is kept even though only nutrient 1 is selected.
    EXPECT_FLOAT_EQ(p.summe[3], 17.25f);
    EXPECT_NEAR(p.summe[10], 110, 1e-4);
    EXPECT_EQ(p.planzeilen[1], "\t\tBreakfast");
}

TEST_F(Diaetplan_, ComponentsOfAmountZeroUnknownCodesAndMissingHints) {
    Diaetdatei d(kDiaet);
    // The 0 g apple keeps its plan row but adds nothing. Q999999 has no plan row, is still listed
    // in the RTF, and is reported in unbekannteCodes.
    Diaetplan p = StelleZusammen(d, {{"Breakfast", "Apple only"}, {"Lunch", "Salt"}}, false);
    EXPECT_EQ(p.planzeilen, (std::vector<std::string>{"\t\t\t", "\t\tBreakfast", "\t\t\t",
                                                      "0\tB100001\tApple, raw\t1 apple",
                                                      "20\tX500001\tMacro test food\t", "\t\t\t", "\t\tLunch",
                                                      "\t\t\t", "1\tS400001\tSalt, iodised\t"}));
    EXPECT_EQ(p.unbekannteCodes, std::vector<std::string>{"Q999999"});
    // Listed with the file's name, or the table's where the file has none; the meal without
    // hint lines gives the bold label and one empty paragraph, nothing of the next block.
    EXPECT_EQ(p.rtf, kKopf +
                         "\\par{\\keepn \\i\\b Breakfast\\i0\\b0\\par\\par }"
                         "\\tab 0 g\\tab Apple (1 apple)\\par "
                         "\\tab 40 g\\tab Lost food\\par "
                         "\\tab 20 g\\tab Macro test food\\par "
                         "\\par\\b Preparation hint:\\b0\\par \\par "
                         "\\par{\\keepn \\i\\b Lunch\\i0\\b0\\par\\par }"
                         "\\tab 1 g\\tab Salt\\par "
                         "\\par\\b Preparation hint:\\b0\\par Sparingly.\\par \\par "
                         "\\pard\\par ");
    // Only the last food (20 g) and the salt count.
    EXPECT_FLOAT_EQ(p.summe[1], 1560 * 0.2f);
    // 20 g is 0.2 of the table's 100 g basis.
    EXPECT_FLOAT_EQ(p.summe[3], 20 * 0.2f);
    EXPECT_FLOAT_EQ(p.summe[10], 100 * 0.2f + 387.58f);
}

// Builds eight types with one meal each.
TEST_F(Diaetplan_, TheDialogOffersTheFirstSixTypesEachListEndingEmpty) {
    std::vector<std::string> z{"Eight types"};
    for (int t = 1; t <= 8; ++t) {
        z.push_back("#Type " + std::to_string(t));
        z.push_back("");
        z.push_back("Meal " + std::to_string(t));
        z.push_back("");
    }
    Diaetangebot a = Angebot(Diaetdatei(z));
    // Only the first six types reach the dialog.
    ASSERT_EQ(a.typen.size(), 6u);
    EXPECT_EQ(a.typen[5], "Type 6");
    // Each type's meal list ends with an empty entry.
    EXPECT_EQ(a.mahlzeiten[5], (std::vector<std::string>{"Meal 6", ""}));
    EXPECT_EQ(Angebot(Diaetdatei(kDiaet)).mahlzeiten[0],
              (std::vector<std::string>{"Bread and milk", "Apple only", ""}));
    // An empty diet file offers no types.
    EXPECT_TRUE(Angebot(Diaetdatei()).typen.empty());
}

TEST_F(Diaetplan_, TheDietPlanReadsBackWithTheNewPlanPerson) {
    Personendaten.Tage = 5;
    Personendaten.PersonName = "Client";
    Personendaten.Gewicht = 90;
    // Activity names for the new plan person's default rows.
    Sprachtexte[573] = "Sleeping [ 0]";
    Sprachtexte[574] = "Sitting [ 2]";
    Diaetplan p = StelleZusammen(Diaetdatei(kDiaet), {{"Breakfast", "Bread and milk"}}, true);
    person_typ person = NeuePlanperson();
    // Builds the plan text with a fresh plan person rather than the open plan's Personendaten.
    std::string text = Plantext(p, person, NeuesPlankind());
    // The first line after a CRLF that starts with "a" must hold this record.
    EXPECT_EQ(text.find("a 1 1170 6537w#"), text.find("\r\na") + 2) << text;
    // The open plan's person is left alone.
    EXPECT_EQ(Personendaten.Tage, 5);
    EXPECT_EQ(Personendaten.PersonName, "Client");

    Planinhalt neu;
    // The composed text must read back through the ordinary plan reader.
    ASSERT_TRUE(LiesPlanZeilen(TeileZeilen(text), neu));
    // Read back as code|name|amount|portion rows, with the amount moved to the third column.
    EXPECT_EQ(Inhalt(neu.plan, 5), (std::vector<std::string>{"|||", "|Breakfast: Bread and milk||", "|||",
                                                             "C200001|Bread, wholemeal|100|2 slices",
                                                             "G300001|Milk, whole|250|"}));
    // The new plan person's values, not the 5 days, 90 kg and name set above.
    EXPECT_EQ(neu.person.Tage, 1);
    EXPECT_EQ(neu.person.Gewicht, 65);
    EXPECT_EQ(neu.person.PersonName, "");
    // The default day of 420 + 1020 minutes fills the 1440-minute day.
    EXPECT_EQ(neu.person.Aktivitaeten[1].minuten, 420);
    EXPECT_EQ(neu.person.Aktivitaeten[2].minuten, 1020);
    // The rate comes from the bracketed number in "Sitting [ 2]".
    EXPECT_EQ(neu.person.Aktivitaeten[2].rate, 2);
    EXPECT_TRUE(neu.mitAnthro);
    EXPECT_EQ(neu.anthro.gewicht, 16000);
}

TEST_F(Diaetplan_, TheAnalysisIsOfTheComposedDayAndLeavesThePlanWindowsTotals) {
    Diaetplan p = StelleZusammen(Diaetdatei(kDiaet), {{"Breakfast", "Bread and milk"}}, true);
    Personendaten.Tage = 3;
    Naehrstoffsumme.fuellen(7);
    AktuelleEmpfehlung.wert.fuellen(5);
    // The report must format decimals with this separator, as in "400,3".
    Dezimalzeichen = ',';
    Dokument = "{";
    // Analyses the composed totals for one day, ignoring Personendaten.Tage = 3.
    DiaetAnalyse(p.summe, NeuePlanperson());
    // 1675 kJ = 400.3 kcal for the one day; protein 17.3 g.
    EXPECT_NE(Dokument.find("Energy\\tab     400,3 kcal\\tab"), std::string::npos) << Dokument;
    EXPECT_NE(Dokument.find("Protein\\tab      17,3 g("), std::string::npos) << Dokument;
    // The analysis must leave the plan window's days, totals and recommendation as they were.
    EXPECT_EQ(Personendaten.Tage, 3);
    EXPECT_EQ(Naehrstoffsumme[1], 7);
    EXPECT_EQ(AktuelleEmpfehlung.wert[1], 5);
}

}  // namespace
}  // namespace kestrum::test
