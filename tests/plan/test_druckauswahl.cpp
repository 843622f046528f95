// The plan printouts under every choice of their options: each document is one balanced RTF
// group, and what was chosen is in it (and what was not, is not).
#include "PlanFixture.h"
#include "tests/Rtfpruefung.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "plan/Analyse.h"
#include "plan/Auswertungen.h"
#include "plan/Deckungslisten.h"
#include "plan/PlanAlsRezept.h"
#include "plan/Planbericht.h"

#include <sstream>

namespace kestrum::test {

namespace {

// The text between `von` and the next `bis` after it.
std::string Zwischen(const std::string& s, const std::string& von, const std::string& bis) {
    const size_t a = s.find(von);
    if (a == std::string::npos) return {};
    const size_t e = s.find(bis, a + von.size());
    return s.substr(a + von.size(), e == std::string::npos ? std::string::npos : e - a - von.size());
}

std::vector<std::string> Absaetze(const std::string& s) {
    std::vector<std::string> z;
    size_t a = 0;
    for (size_t p = s.find("\\par "); p != std::string::npos; p = s.find("\\par ", a)) {
        z.push_back(s.substr(a, p - a));
        a = p + 5;
    }
    return z;
}

}  // namespace

class Druckauswahl : public PlanTest {
protected:
    PlanModell plan;

    void SetUp() override {
        PlanTest::SetUp();
        Dezimalzeichen = '.';
        const std::pair<int, const char*> texte[] = {
            {25, "Nutrient analysis"}, {26, "Nutrient"}, {27, "Intake"}, {28, "Reference"}, {29, "Share"},
            {51, "Box of"}, {52, "Values of "}, {53, " per 100 g"}, {56, "Per cent of"},
            {60, "Diet plan for "}, {61, "Food"}, {62, "Amount"}, {64, "Subtotal"},
            {90, "Deficit of"}, {91, ", reference "}, {92, "Deficit coverage"},
        };
        for (auto [n, t] : texte) Sprachtexte[n] = t;
        empfehlung_typ g = empfehlung_typ::Leer();
        g.wert[1] = 8000;
        g.wert[3] = 50;
        g.wert[4] = 60;
        g.wert[5] = 250;
        g.wert[10] = 1500;
        EmpfehlungsTabelle[1] = g;
        Personendaten.Groesse = 170;
        Personendaten.Gewicht = 65;
        Personendaten.Alter = 37;
        Personendaten.Geschlecht = "w";
        Personendaten.PalProzent = 100;
        // 300 g of bread: 135 g carbohydrate at 74 % of the energy, whose label "Carbohydrate
        // (74%)" is longer than the box's 16 characters and leaves one blank before the value.
        plan = PlanModell(AktuelleAuswahl());
        Ueberschrift(plan, 1, "Breakfast");
        Zeile(plan, 2, "C200001", "300", "6 slices");
        Zeile(plan, 3, "G300001", "200");
        Ueberschrift(plan, 4, "Snack {late}");
        Zeile(plan, 5, "B100001", "150", "1 piece");
    }
};

// The plan report: both printout nutrients in every combination with none, the portion
// column, the person's name, the counselling letter's call and both reference modes.
TEST_F(Druckauswahl, PlanReportInEveryChoice) {
    const int keiner = 225;
    struct Wahl {
        int d1, d2, portion;
        const char* name;
        bool beratung;
        char modus;
    };
    std::vector<Wahl> faelle;
    const std::pair<int, int> naehrstoffe[] = {{keiner, keiner}, {1, keiner}, {keiner, 3}, {1, 3}, {3, 1}, {5, 10}};
    for (auto [d1, d2] : naehrstoffe)
        for (int portion : {0, 100})
            for (const char* name : {"", "Anna Test"})
                for (bool beratung : {false, true})
                    for (char modus : {'B', 'D'}) faelle.push_back({d1, d2, portion, name, beratung, modus});
    ASSERT_EQ(faelle.size(), 96u);

    for (const Wahl& w : faelle) {
        std::ostringstream fall;
        fall << "print nutrients " << w.d1 << "/" << w.d2 << ", portion column " << w.portion << ", name \"" << w.name
             << "\", counselling " << w.beratung << ", reference " << w.modus;
        SCOPED_TRACE(fall.str());
        Einstellungen.druckNaehrstoff1 = static_cast<uint8_t>(w.d1);
        Einstellungen.druckNaehrstoff2 = static_cast<uint8_t>(w.d2);
        Einstellungen.portionsSpalte = static_cast<uint8_t>(w.portion);
        Einstellungen.referenzModus = w.modus;
        Personendaten.PersonName = w.name;
        Dokument.clear();
        Gesamterstellen(plan, w.beratung);
        const std::string b = Dokument;
        EXPECT_TRUE(GanzesDokument(b));

        EXPECT_EQ(b.find("Anna Test") != std::string::npos, *w.name && !w.beratung);
        EXPECT_NE(b.find("Diet plan"), std::string::npos);
        for (const char* zeile : {"Breakfast", "Bread, wholemeal", "Milk, whole", "Snack \\{late\\}", "Apple, raw"})
            EXPECT_NE(b.find(zeile), std::string::npos) << zeile;
        EXPECT_EQ(b.find("6 slices") != std::string::npos, w.portion != 0);
        EXPECT_EQ(b.find("1 piece") != std::string::npos, w.portion != 0);
        // A subtotal after each of the two blocks when a first nutrient is chosen, naming the
        // second when there is one.
        const bool erster = w.d1 != keiner, zweiter = erster && w.d2 != keiner;
        EXPECT_EQ(Anzahl(b, "Subtotal "), erster ? 2u : 0u);
        if (erster) {
            EXPECT_EQ(Anzahl(b, "Subtotal " + NaehrstoffTabelle[w.d1].name + " "), 2u);
        }
        EXPECT_EQ(Anzahl(b, ",  "), zweiter ? 2u : 0u);
        if (zweiter) {
            EXPECT_EQ(Anzahl(b, ",  " + NaehrstoffTabelle[w.d2].name + " "), 2u);
        }
        // The analysis: one line per selected nutrient, the notes in mode 'B' only.
        ASSERT_EQ(Anzahl(b, "Nutrient analysis"), 1u);
        const std::string analyse = b.substr(b.find("Nutrient analysis"));
        for (int k : AktuelleAuswahl()) EXPECT_EQ(Anzahl(analyse, NaehrstoffTabelle[k].kurzname + "\\tab "), 1u) << k;
        EXPECT_EQ(b.find("(12 %)") != std::string::npos, w.modus == 'B');
    }
}

// The box printout in each mode of the box, for a plan with energy and one without (whose
// shares read "( 0%)"): every nutrient line is its label, one tab, its value.
TEST_F(Druckauswahl, BoxPrintoutInEveryMode) {
    PlanModell salz(AktuelleAuswahl());
    Zeile(salz, 1, "S400001", "5");
    Sprachtexte[40] = "Subtotal of";
    const struct {
        const char* modus;
        const char* titel;
    } modi[] = {{"GA", "\\b Box of plan.epl\\b0"},
                {"G%", "\\b Per cent of plan.epl\\b0"},
                {"EA", "\\b Values of Bread, wholemeal per 100 g\\b0"},
                {"ZA", "\\b Subtotal of Breakfast\\b0"}};
    for (const auto& m : modi)
        for (bool mitEnergie : {true, false}) {
            SCOPED_TRACE(std::string(m.modus) + (mitEnergie ? ", with energy" : ", without energy"));
            const PlanModell& p = mitEnergie ? plan : salz;
            const int zeile = mitEnergie ? 2 : 1;
            const Analysebox box = BaueAnalysebox(m.modus, p, zeile);
            const std::string d = KastenDruck(m.modus, box.zeilen, "plan.epl", p[zeile].name);
            EXPECT_TRUE(GanzesDokument(d));
            if (mitEnergie || std::string(m.modus) == "GA" || std::string(m.modus) == "G%") {
                EXPECT_NE(d.find(m.titel), std::string::npos) << d;
            }
            const std::vector<std::string> zeilen =
                Absaetze(Zwischen(d, "\\fs24\\tqdec\\tx3000\\par ", "\\pard\\par\\par"));
            const std::vector<int> auswahl = AktuelleAuswahl();
            ASSERT_EQ(zeilen.size(), auswahl.size()) << d;
            for (size_t i = 0; i < zeilen.size(); ++i) {
                EXPECT_EQ(Anzahl(zeilen[i], "\\tab "), 1u) << zeilen[i];
                EXPECT_EQ(zeilen[i].rfind(NaehrstoffTabelle[auswahl[i]].kurzname, 0), 0u) << zeilen[i];
                const std::string wert = zeilen[i].substr(zeilen[i].find("\\tab ") + 5);
                EXPECT_TRUE(!wert.empty() && (std::isdigit(static_cast<unsigned char>(wert[0])) || wert[0] == '-'))
                    << zeilen[i];
            }
            if (mitEnergie && std::string(m.modus) != "G%") {
                EXPECT_NE(d.find("Carbohydrate ("), std::string::npos);
            }
        }
}

// The deficit-coverage report: a list for a selected nutrient with and without a deficit, and
// one for a nutrient not selected.
TEST_F(Druckauswahl, DeficitCoverageInEveryChoice) {
    Sprachtexte[203] = ".";
    const std::vector<Deckungsliste> listen = {{"Protein", {"C200001", "G300001"}}, {"Sodium", {"S400001"}},
                                               {"Alcohol", {"C200001"}}};
    for (float protein : {10.0f, 200.0f})
        for (float natrium : {0.0f, 5000.0f}) {
            SCOPED_TRACE("protein reference " + std::to_string(protein) + ", sodium reference " + std::to_string(natrium));
            Feld<float, 1, 224> ref{};
            ref[1] = 2000;
            ref[3] = protein;
            ref[9] = 50;  // alcohol is not selected: its list is left out
            ref[10] = natrium;
            const std::string d = Defizitdeckung(plan, 1, ref, listen);
            EXPECT_TRUE(GanzesDokument(d));
            EXPECT_NE(d.find("Deficit coverage"), std::string::npos);
            EXPECT_EQ(d.find("Deficit of Protein:") != std::string::npos, protein > 100);
            EXPECT_EQ(d.find("Deficit of Sodium:") != std::string::npos, natrium > 0);
            EXPECT_EQ(d.find("Alcohol"), std::string::npos);
        }
}

// The food-frequency questionnaire from templates with and without headings, foods without a
// portion text or a known code, empty lines, and no template at all.
TEST_F(Druckauswahl, FoodFrequencyQuestionnaireInEveryTemplate) {
    for (int n = 403; n <= 409; ++n) Sprachtexte[n] = "Q" + std::to_string(n);
    const struct {
        const char* name;
        std::vector<std::string> zeilen;
        size_t gruppen, lebensmittel;
    } faelle[] = {
        {"no template", {}, 0, 0},
        {"headings and foods", {"\t\tBread {and} cereals", "0\tC200001\tBread\t1 slice", "0\tQ999999\tMystery\t",
                                "\t\tMilk", "0\tG300001\tMilk, whole\t1 glass", "a 1 1170"},
         2, 3},
        {"foods before any heading", {"0\tB100001\tApple\t", "", "\t\tDrinks", "0\tG300001\tMilk\t\\relax"}, 1, 2},
        {"a heading without foods", {"\t\tEmpty"}, 1, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string d = Fragebogen(f.zeilen);
        EXPECT_TRUE(GanzesDokument(d));
        EXPECT_NE(d.find("Q403"), std::string::npos);
        EXPECT_NE(d.find("Q409"), std::string::npos);
        // One head row per group, one row of answer scales per food.
        EXPECT_EQ(Anzahl(d, "Q405\\cell "), f.gruppen);
        EXPECT_EQ(Anzahl(d, "\\qc 1 2 3\\cell \\row "), f.lebensmittel);
    }
    // A portion text is text, even where it reads like a control word.
    EXPECT_NE(Fragebogen(faelle[2].zeilen).find("\\\\relax (0 g)\\cell "), std::string::npos);
}

}  // namespace kestrum::test
