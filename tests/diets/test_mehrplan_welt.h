#pragma once
// A small world for the evaluations over several plans: the plan tests' foods and a few more
// (a food of a letter outside the subgroups, a potato, a beer, an own recipe of 500 g with its
// yield 0.8), plan files written into the program folder, and the texts the outputs show.
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Person.h"
#include "plan/Analyse.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/plan/PlanFixture.h"

#include <QSpinBox>
#include <string>
#include <vector>

namespace kestrum::test {

// Per 100 g: energy (kJ), protein, fat, carbohydrate, alcohol, sodium; sorted by code.
inline constexpr Food kMehrplanFoods[] = {
    {"A100001", "Other food", 100, 1, 0, 0, 0, 0},
    {"B100001", "Apple, raw", 218, 0.3f, 0.2f, 13.8f, Fehlwert, 1},
    {"C200001", "Bread, wholemeal", 1000, 9, 3, 45, 0, Fehlwert},
    {"G300001", "Milk, whole", 270, 3.3f, 3.6f, 4.8f, 0, 44},
    {"K300001", "Potato, boiled", 300, 2, 0.1f, 17, 0, 5},
    {"P100001", "Beer", 180, 0.5f, 0, 3, 4, 4},
    {"S400001", "Salt, iodised", 0, 0, 0, 0, 0, 38758},
    {"X500001", "Macro test food", 1560, 20, 10, 50, 0, 100},
    {"_000001", "Apple cake", 800, 4, 10, 30, 0, 50},
};

// 500 g: 200 g apple and 300 g bread; yield 0.8.
inline const std::string kRezepte =
    "500\t_000001\tApple cake\r\nZusammensetzung:\r\n200\tB100001\tApple, raw\t\r\n300\tC200001\tBread, wholemeal\t\r\n"
    "\r\n\r\n\r\n";
inline const std::string kAusbeute = "_000001\tApple cake\t0,8\t\r\n";

class MehrplanWelt : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        int i = 0;
        for (const Food& f : kMehrplanFoods) {
            lebensmittel_typ& l = LebensmittelTabelle[++i];
            l = lebensmittel_typ{};
            l.code = f.code;
            l.name = f.name;
            l.wert.fuellen(Fehlwert);
            l.wert[1] = f.energie;
            l.wert[3] = f.eiweiss;
            l.wert[4] = f.fett;
            l.wert[5] = f.kh;
            l.wert[9] = f.alkohol;
            l.wert[10] = f.natrium;
        }
        LebensmittelAnzahl = i;
        const std::pair<int, const char*> texte[] = {
            {25, "Nutrient analysis"}, {36, "Meal analysis"}, {49, "Plans analysed"},
            {66, "Nutrition counselling"}, {116, "Shopping list"}, {147, "Nutrients per day"},
            {148, "Requirement"}, {149, "Subgroups"}, {150, "Linked plans"}, {151, "Food"}, {152, "Amount"},
            {154, "Several plans"},
            {230, "Unknown share"}, {307, "Sex"}, {314, "Unknown:"}, {425, "Days"}, {427, "Plans:"},
            {468, "Current plan by"}, {481, "Chosen plans by"}, {562, "Age"}, {563, "Height"},
            {564, "Weight"}, {567, "BMR"}, {568, "Activity"},
            {176, "(B) Bread"}, {177, "(C) Cereals"}, {181, "(G) Vegetables"}, {184, "(K) Potatoes"},
            {186, "(M) Milk"}, {188, "(P) Alcoholic drinks"}, {191, "(S) Sweets"}, {196, "(X) Dishes"},
        };
        for (auto [n, t] : texte) Sprachtexte[n] = t;
        Naehrstoff(37, "Vitamin C", "mg");
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        SchreibeDateiSicher(Pfad("rezepte.dat"), kRezepte);
        SchreibeDateiSicher(Pfad("ausbeute.dat"), kAusbeute);
    }

    // A person line of `tage` days for a woman of 37, 170 cm, 65 kg, without activities.
    static std::string Person(int tage, const std::string& name = {}) {
        person_typ p;
        p.Tage = static_cast<uint16_t>(tage);
        p.Empfehlungsgruppe = 1;
        p.Groesse = 170;
        p.Gewicht = 65;
        p.Alter = 37;
        p.Geschlecht = "w";
        p.PalProzent = 100;
        p.PersonName = name;
        return PersonZeile(p);
    }

    // A plan file in the program folder: the rows, then the person line when one is given.
    std::string Plan(const std::string& name, const std::vector<std::string>& zeilen, const std::string& person = {}) {
        std::vector<std::string> z = zeilen;
        if (!person.empty()) {
            z.push_back(person);
            z.push_back("1\t1\t1990\t1\t1\t2024\t0\t0\tw\t-1\t");
            z.push_back("");
        }
        SchreibeDateiSicher(Pfad(name), VerbindeZeilen(z));
        return Pfad(name);
    }

    // What the plan window holds and what must not change through an evaluation.
    struct Planstand {
        person_typ person;
        Naehrstoffvektor summe;
        Feld<float, 1, 224> empfehlung;
        bool operator==(const Planstand& o) const {
            if (person.Tage != o.person.Tage || person.Gewicht != o.person.Gewicht ||
                person.PersonName != o.person.PersonName || person.Empfehlungsgruppe != o.person.Empfehlungsgruppe ||
                person.Alter != o.person.Alter || person.Groesse != o.person.Groesse)
                return false;
            for (int k = 0; k <= 225; ++k)
                if (summe[k] != o.summe[k]) return false;
            for (int k = 1; k <= 224; ++k)
                if (empfehlung[k] != o.empfehlung[k]) return false;
            return true;
        }
    };
    static Planstand Stand() { return {Personendaten, Naehrstoffsumme, AktuelleEmpfehlung.wert}; }
    // An open plan of 3 days for "Open Person", its totals in Naehrstoffsumme.
    static void OffenerPlan() {
        Personendaten.Tage = 3;
        Personendaten.Gewicht = 80;
        Personendaten.PersonName = "Open Person";
        Naehrstoffsumme.fuellen(0);
        Naehrstoffsumme[1] = 1234;
        Naehrstoffsumme[3] = 12;
        AktuelleEmpfehlung.wert.fuellen(7);
    }
};

// The same world with a plan window and the reports kept from any program.
class MehrplanFenster : public MehrplanWelt {
protected:
    TMain* m = nullptr;
    std::vector<std::string> gestartet;

    void SetUp() override {
        MehrplanWelt::SetUp();
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        Sprachtexte[45] = "Save the changed plan first?";
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        Einstellungen.textprogrammArt = "oo";
        Einstellungen.textprogramm = "/usr/bin/office";
        Ausgabeumgebung u;
        u.starte = [this](const std::string& p, const std::vector<std::string>& a) {
            gestartet.push_back(p + " " + (a.empty() ? std::string() : a.back()));
            return true;
        };
        SetzeAusgabeumgebung(u);
        m = new TMain;
        m->FormCreate();
    }
    void TearDown() override {
        ResetGlobalState();  // the windows go before their plan window
        delete m;
        SetzeAusgabeumgebung({});
        PlanTest::TearDown();
    }

    // A plan composed in the plan window and saved there under the name.
    void SpeichereImPlanfenster(const std::string& name, const std::vector<std::pair<std::string, std::string>>& zeilen,
                                int tage) {
        m->Neu1Click();
        int r = 0;
        for (const auto& [code, menge] : zeilen) {
            if (code.empty()) Ueberschrift(m->Plan(), ++r, menge);
            else Zeile(m->Plan(), ++r, code, menge);
        }
        m->ZeigePlan();
        m->Edit1->setValue(tage);
        SkriptDialogeScope d;
        d->ErwarteSpeichern(Pfad(name));
        m->Speichernunter1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
};

// Field n (1-based) of a TAB line.
inline std::string Feld_(const std::string& zeile, size_t n) {
    size_t start = 0;
    for (size_t i = 1; i < n; ++i) {
        size_t t = zeile.find('\t', start);
        if (t == std::string::npos) return {};
        start = t + 1;
    }
    size_t e = zeile.find('\t', start);
    return zeile.substr(start, e == std::string::npos ? std::string::npos : e - start);
}

}  // namespace kestrum::test
