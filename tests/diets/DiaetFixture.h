#pragma once
// The diet windows offscreen: the small food table of the plan tests, a plan window, a diet
// file in the program folder, the texts the windows show, and reports kept from any program.
#include "core/Dokumentausgabe.h"
#include "core/Empfehlung.h"
#include "plan/Main.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "tests/plan/PlanFixture.h"

#include <QApplication>
#include <string>
#include <vector>

namespace kestrum::test {

// Breakfast with two meals, lunch with one.
inline const std::vector<std::string> kFensterDiaet = {
    "Test diet, 1000 kcal",
    "#Breakfast", "about 400 kcal", "Bread and milk", "Apple only", "",
    "*Bread and milk", "",
    "100\tC200001\tWholemeal bread\t2 slices",
    "250\tG300001\tMilk\t1 glass",
    "", "Preparation hint:", "Toast the bread.", "",
    "*Apple only", "",
    "150\tB100001\tApple\t1 apple",
    "", "Preparation hint:", "",
    "#Lunch", "", "Salt soup", "", "*Salt soup", "", "1\tS400001\tSalt\t", "", "Preparation hint:", "Sparingly.", "",
};

class DiaetFenster : public PlanTest {
protected:
    TMain* m = nullptr;
    std::vector<std::string> gestartet;

    void SetUp() override {
        PlanTest::SetUp();
        const std::pair<int, const char*> texte[] = {
            {37, "Food"},        {38, "Grams"},          {44, "No food was found."},
            {45, "Save the changed plan first?"},        {100, "Save the plan before this window opens?"},
            {101, "No recipe or dish here."},            {300, "Add a food"},
            {301, "Food:"},      {319, "Save the diet?"}, {324, "Preparation hint"},
            {325, "Cannot delete the meal."},            {326, "Choose a meal first."},
            {428, "Type a food here."},                  {1195, "Not available yet."},
        };
        for (auto [n, t] : texte) Sprachtexte[n] = t;
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        for (int i = 1; i <= 6; ++i) Ueberschriftstexte[i] = "Heading " + std::to_string(i);
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        Einstellungen.textprogrammArt = "oo";
        Einstellungen.textprogramm = "/usr/bin/office";
        Ausgabeumgebung u;
        u.starte = [this](const std::string& p, const std::vector<std::string>& a) {
            gestartet.push_back(p + " " + (a.empty() ? std::string() : a.back()));
            return true;
        };
        SetzeAusgabeumgebung(u);
        SchreibeDiaet("test.die", kFensterDiaet);
    }
    void TearDown() override {
        ResetGlobalState();  // the windows go before their plan window
        delete m;
        PlanTest::TearDown();
    }

    void SchreibeDiaet(const std::string& name, const std::vector<std::string>& zeilen) {
        SchreibeDateiSicher(Pfad(name), VerbindeZeilen(zeilen));
    }
    void OeffnePlanfenster() {
        m = new TMain;
        m->FormCreate();
    }
    // Types into the plan grid's name column of row 1 and picks the single hit with an amount.
    void AendereDenPlan() {
        StringGrid& g = *m->StringGrid1;
        g.SetCurrent(2, 1);
        for (char ch : std::string("C200001\r50")) {
            if (ch == '\r') g.SimuliereTaste(Qt::Key_Return);
            else g.SimuliereTaste(QChar(ch).toUpper().unicode(), Qt::NoModifier, QString(QChar(ch)));
        }
        ASSERT_TRUE(m->Geaendert());
    }
};

}  // namespace kestrum::test
