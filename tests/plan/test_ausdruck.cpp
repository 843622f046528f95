#include "PlanFixture.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Energie.h"
#include "plan/Ausdruck.h"
#include "plan/Beratungsbrief.h"
#include "plan/Planbericht.h"
#include "plan/Plandatei.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

using namespace kestrum;
using namespace kestrum::test;

namespace {

bool Enthaelt(const std::string& s, const std::string& teil) { return s.find(teil) != std::string::npos; }

const std::string kKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
    "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b ";

// The printout as the command builds it: head with title and introduction, then the plan report
// with its analysis, for a two-block plan.
class Ausdruck : public PlanTest {
protected:
    PlanModell plan;

    void SetUp() override {
        PlanTest::SetUp();
        Dezimalzeichen = '.';
        Sprachtexte[25] = "Nutrient analysis per day";
        Sprachtexte[60] = "Diet plan for ";
        Sprachtexte[66] = "Counselling letter";
        plan = PlanModell();
        Ueberschrift(plan, 1, "Breakfast");
        Zeile(plan, 2, "C200001", "60");
        Zeile(plan, 3, "G300001", "200");
        Ueberschrift(plan, 4, "Snack");
        Zeile(plan, 5, "B100001", "150");
    }

    std::string Druck() {
        Dokument = Beratungskopf("Welcome to your letter.");
        Gesamterstellen(plan, true);
        return Dokument;
    }
};

TEST_F(Ausdruck, HeadOfThePrintout) {
    std::string d = Druck();
    EXPECT_EQ(d.substr(0, kKopf.size()), kKopf);
    EXPECT_TRUE(Enthaelt(d, "\\b Counselling letter\\b0\\fs24\\par\\par Welcome to your letter.\\par\\par \\itap0"));
    // The counselling title carries no name.
    EXPECT_TRUE(Enthaelt(d, "\\b Diet plan \\par"));
}

TEST_F(Ausdruck, TrimmingTheSections) {
    const std::string d = Druck();
    const std::string marke = Analysemarke();
    ASSERT_EQ(marke, std::string(69, '=') + "\\par \\b\\fs30\\qc Nutrient analysis per day");
    ASSERT_TRUE(Enthaelt(d, marke));

    std::string ohneEinleitung = OhneEinleitung(d, Text(66), "Welcome to your letter.");
    const std::string anfang = kKopf + "\\b0\\fs24 \\itap0\\fs24 ===";
    EXPECT_EQ(ohneEinleitung.substr(0, anfang.size()), anfang);
    EXPECT_EQ(ohneEinleitung.substr(ohneEinleitung.find("\\itap0")), d.substr(d.find("\\itap0")));

    // The analysis heading stands in the group that keeps it with the table: the cuts go at
    // that group's brace.
    const std::string gruppe = "{\\keepn \\pard\\keepn\\par " + marke;
    ASSERT_TRUE(Enthaelt(d, gruppe));
    std::string ohnePlan = OhnePlan(d);
    EXPECT_FALSE(Enthaelt(ohnePlan, "Bread, wholemeal"));
    EXPECT_FALSE(Enthaelt(ohnePlan, "Breakfast"));
    EXPECT_TRUE(Enthaelt(ohnePlan, "Welcome to your letter.\\par\\par \\itap0\\fs24 " + gruppe));
    EXPECT_EQ(ohnePlan.substr(ohnePlan.find(gruppe)), d.substr(d.find(gruppe)));

    std::string ohneAnalyse = OhneAnalyse(d);
    EXPECT_EQ(ohneAnalyse, d.substr(0, d.find(gruppe)));
    EXPECT_TRUE(Enthaelt(ohneAnalyse, "Breakfast"));

    // All three off: only the document head stays for the assessments.
    EXPECT_EQ(OhneAnalyse(OhnePlan(ohneEinleitung)), kKopf + "\\b0\\fs24 \\itap0\\fs24 ");
}

TEST_F(Ausdruck, TrimmingWithoutItsMarkChangesNothing) {
    const std::string fremd = "{\\rtf1 Another report\\par ";
    EXPECT_EQ(OhnePlan(fremd), fremd);
    EXPECT_EQ(OhneAnalyse(fremd), fremd);
    EXPECT_EQ(OhneEinleitung(fremd, "Counselling letter", "Welcome"), fremd);
    EXPECT_EQ(MitName(fremd, "Anna"), fremd);
    // Without the plan report only the analysis is there: its own "=" line is no plan to cut.
    const std::string nurAnalyse = "{\\rtf1 " + Analysemarke() + " x " + std::string(69, '=');
    EXPECT_EQ(OhnePlan(nurAnalyse), nurAnalyse);
}

TEST_F(Ausdruck, NameIntoTheTitle) {
    const std::string d = Druck();
    std::string mit = MitName(d, "Anna {B.}");
    // The title text ends in its blank: one blank before the name.
    EXPECT_TRUE(Enthaelt(mit, "\\b Diet plan for Anna \\{B.\\}\\par")) << mit.substr(0, 400);
    EXPECT_EQ(mit.size(), d.size() + std::string("for Anna \\{B.\\}").size());
    Sprachtexte[60] = "Diet plan for";
    EXPECT_TRUE(Enthaelt(MitName(Druck(), "Anna"), "\\b Diet plan for Anna\\par"));
    Sprachtexte[60] = "Diet plan for ";
    // A name already in the document (here a food's name) is not inserted.
    EXPECT_EQ(MitName(d, "Milk"), d);
    EXPECT_EQ(MitName(d, ""), d);
    // Without the plan the title is gone: no insertion, and the document stays whole.
    const std::string ohnePlan = OhnePlan(d);
    EXPECT_EQ(MitName(ohnePlan, "Anna"), ohnePlan);
    // A title text too short to lose four characters gives no mark to insert at.
    Sprachtexte[60] = "Plan";
    EXPECT_EQ(MitName(d, "Anna"), d);
}

TEST(Diaeten, KeptBelowTheRequirement) {
    struct Fall {
        int d1, d2;
        double grenze;
        int e1, e2;
        bool speichern;
    };
    const Fall faelle[] = {
        {5000, 1500, 2000, 2000, 1500, false},    // lowered to the requirement, not stored
        {1500, 1800, 2000, 1500, 1800, true},     // both below: stored as typed
        {2500, 2600, 2273.4, 2200, 2200, true},   // lowered below, then stored
        {2000, 1500, 2000, 2000, 1500, false},    // at the requirement: neither lowered nor stored
        {99999999, 1500, 2000, 1999, 1500, true},   // one step, however large the value
        {1500, 1800, 0, 1500, 1800, false},       // no requirement: nothing done
        {1500, 1800, std::nan(""), 1500, 1800, false},
        {1000, 1000, 50, 0, 0, true},             // never below zero
    };
    for (const auto& f : faelle) {
        Diaetgrenze g = BegrenzeDiaeten(f.d1, f.d2, f.grenze);
        EXPECT_EQ(g.diaet1, f.e1) << f.d1 << " " << f.d2 << " " << f.grenze;
        EXPECT_EQ(g.diaet2, f.e2) << f.d1 << " " << f.d2 << " " << f.grenze;
        EXPECT_EQ(g.speichern, f.speichern) << f.d1 << " " << f.d2 << " " << f.grenze;
    }
}

// The window offscreen, as the command opens it.
class AusdruckFenster : public Ausdruck {
protected:
    std::string gezeigt;
    std::filesystem::path vorher = std::filesystem::current_path();  // saving the settings changes it

    void SetUp() override {
        Ausdruck::SetUp();
        Ausgabeumgebung u;
        u.starte = [this](const std::string&, const std::vector<std::string>& a) {
            gezeigt = a.empty() ? "" : LiesDateiText(a[0]);
            return true;
        };
        SetzeAusgabeumgebung(u);
        Einstellungen.textprogrammArt = "oo";
        Einstellungen.textprogramm = "writer";
        auto& e = Einstellungen;
        e.mitEinleitung = e.mitPlan = e.mitAnalyse = 1;
        e.mitGewichtBeurteilung = e.mitNaehrstoffBeurteilung = e.mitDefizitdeckung = 0;
        e.diaetEnergie1 = 1200;
        e.diaetEnergie2 = 1500;
        person_typ& p = Personendaten;
        p.PersonName = "Anna";
        p.Alter = 30;
        p.Groesse = 170;
        p.Gewicht = 60;
        p.Geschlecht = "w";
        p.PalProzent = 145;
        SchreibeDateiSicher(Pfad("comment.dat"), std::string("a\r\nb\r\nc\r\nWelcome to your letter.\r\n"));
        SchreibeDateiSicher(Pfad("tips.txt"), std::string("Drink water.\r\n"));
        SchreibeDateiSicher(Pfad("other.rtf"), std::string("{\\b Other}\r\n"));
        SchreibeDateiSicher(Pfad("plan.epl"), std::string("not listed\r\n"));
        // The program's own work files (the last report and table, also under the names beside
        // them, the multi-plan analysis, the recipe calculation's log and comparison, the food
        // table's text copy): rewritten by the program, never offered to append.
        SchreibeDateiSicher(Pfad("noname.rtf"), std::string("{\\rtf1 last report}\r\n"));
        for (const char* n : {"noname2.rtf", "excel.txt", "Excel1.txt", "result.txt", "group.txt", "lm.txt", "lm1.txt",
                              "meals.txt", "rezfehler.txt", "vergleich.txt", "lebensmittel.txt"})
            SchreibeDateiSicher(Pfad(n), std::string("a\tb\r\n"));
        Kommentar1Click(plan);
        ASSERT_TRUE(ausdruck);
    }

    void TearDown() override {
        delete ausdruck.data();
        std::filesystem::current_path(vorher);
        Ausdruck::TearDown();
    }
};

TEST_F(AusdruckFenster, FieldsShowTheSettingsAndThePerson) {
    Tausdruck& w = *ausdruck;
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.c_plan->isChecked());
    EXPECT_FALSE(w.c_gewicht->isChecked());
    EXPECT_EQ(w.Name->text(), "Anna");
    EXPECT_EQ(w.Edit2->value(), 170);
    EXPECT_EQ(w.Edit4->value(), 0);
    EXPECT_EQ(w.Edit4->text().trimmed(), "");  // not given: empty
    EXPECT_TRUE(w.weiblich->isChecked());
    EXPECT_TRUE(w.leicht->isChecked());  // PAL 145
    EXPECT_EQ(w.diet1->value(), 1200);
    ASSERT_EQ(w.FileListBox1->count(), 2);
    EXPECT_EQ(w.FileListBox1->item(0)->text(), "other.rtf");
    EXPECT_EQ(w.FileListBox1->item(1)->text(), "tips.txt");
    EXPECT_EQ(Uebergabetext, "");
}

TEST_F(AusdruckFenster, EditsGoToThePersonAndSurviveReactivation) {
    Tausdruck& w = *ausdruck;
    w.Edit3->setValue(75);
    w.maennlich->setChecked(true);
    EXPECT_EQ(Personendaten.Gewicht, 75);
    EXPECT_EQ(Personendaten.Geschlecht, "m");
    w.c_plan->setChecked(false);
    w.hide();
    w.show();
    w.FormActivate();
    EXPECT_FALSE(w.c_plan->isChecked());
    EXPECT_EQ(w.Edit3->value(), 75);
}

TEST_F(AusdruckFenster, DietFieldsStayBelowTheRequirement) {
    Tausdruck& w = *ausdruck;
    const double grenze = BerechneEnergiebedarf(Personendaten, 60).Energiebedarfswert / 4.184;
    w.diet1->setValue(5000);
    EXPECT_LE(w.diet1->value(), grenze);
    EXPECT_GT(w.diet1->value(), grenze - 100);
    EXPECT_EQ(w.diet2->value(), 1500);
    EXPECT_EQ(Einstellungen.diaetEnergie1, w.diet1->value() < grenze ? w.diet1->value() : 1200);
    w.diet1->setValue(1000);
    EXPECT_EQ(Einstellungen.diaetEnergie1, 1000);
    EXPECT_EQ(Einstellungen.diaetEnergie2, 1500);
}

TEST_F(AusdruckFenster, OkTrimsItsOwnCopyAndShowsTheLetter) {
    Tausdruck& w = *ausdruck;
    w.c_plan->setChecked(false);
    w.c_einleitung->setChecked(false);
    w.Name->setText("Anna Berg");
    w.FileListBox1->item(1)->setSelected(true);
    Dokument = "{\\rtf1 another report opened meanwhile";
    w.BitBtn1->click();

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Einstellungen.mitPlan, 0);
    EXPECT_EQ(Einstellungen.mitEinleitung, 0);
    EXPECT_TRUE(DateiExistiert(Pfad("winzelv.ini")));
    EXPECT_EQ(Personendaten.PersonName, "Anna Berg");
    EXPECT_EQ(Uebergabetext, "tips.txt;");
    ASSERT_FALSE(gezeigt.empty());
    EXPECT_EQ(gezeigt.substr(0, kKopf.size()), kKopf);
    EXPECT_FALSE(Enthaelt(gezeigt, "another report"));
    EXPECT_FALSE(Enthaelt(gezeigt, "Welcome"));
    EXPECT_FALSE(Enthaelt(gezeigt, "Breakfast"));
    EXPECT_TRUE(Enthaelt(gezeigt, Analysemarke()));
    EXPECT_TRUE(Enthaelt(gezeigt, "Drink water.\\par }\r\n"));
}

int meldungen = 0;
BeobachterRegistrierung zaehle(ereignisse::PersonGeaendert, [] { ++meldungen; });

// The work-level buttons show the person's level and write nothing: a click and Cancel leave the
// person (PAL, the sleeping and sitting minutes) as it was, and the next letter computes with it.
TEST_F(AusdruckFenster, WorkLevelButtonsOnlyShowThePersonsLevel) {
    auto& a = Personendaten.Aktivitaeten;
    for (int k = 1; k <= 9; ++k) a[k] = {"", 0, 0};
    a[1] = {"[ 0] Sleeping", 0, 420};
    a[2] = {"[ 2] Sitting, resting", 2, 1020};
    Personendaten.PalProzent = 100;
    const person_typ vorher = Personendaten;
    Kommentar1Click(plan);
    Tausdruck& w = *ausdruck;
    for (QRadioButton* r : {w.sehrleicht, w.leicht, w.mittel, w.schwer, w.sehrschwer}) EXPECT_FALSE(r->isChecked());
    // Woman, 30 years, 170 cm: reference weight 65.025 kg, basal rate 6323.9 kJ; 17 seated hours
    // at 2 kJ/kg: 6323.9 + 65.025 x 34 = 8534.8 kJ = 2039.9 kcal.
    ASSERT_TRUE(Enthaelt(w.Dokumentkopie(), "2039.9")) << w.Dokumentkopie();

    meldungen = 0;
    w.mittel->click();
    EXPECT_FALSE(w.mittel->isChecked());
    w.BitBtn2->click();
    EXPECT_EQ(meldungen, 0);
    EXPECT_EQ(Personendaten.PalProzent, 100);
    EXPECT_EQ(a[1].minuten, 420);
    EXPECT_EQ(a[2].minuten, 1020);
    EXPECT_EQ(PersonZeile(Personendaten), PersonZeile(vorher));
    EXPECT_TRUE(gezeigt.empty());

    Kommentar1Click(plan);
    ausdruck->mittel->click();
    ausdruck->BitBtn1->click();
    EXPECT_EQ(meldungen, 0);
    EXPECT_TRUE(Enthaelt(gezeigt, "2039.9")) << gezeigt;

    // A level one of the buttons stands for shows on it.
    Personendaten.PalProzent = 185;
    Kommentar1Click(plan);
    EXPECT_TRUE(ausdruck->schwer->isChecked());
    EXPECT_FALSE(ausdruck->leicht->isChecked());
}

TEST_F(AusdruckFenster, NameTakesOnlyCharactersThePlanFileHolds) {
    Tausdruck& w = *ausdruck;
    QStringList gemeldet;
    SetzeFremdzeichenAnzeige([&](QWidget*, const QString& m) { gemeldet << m; });
    w.Name->clear();
    w.Name->insert(QStringLiteral("\u015Eahin"));  // as typing or pasting inserts it
    EXPECT_EQ(w.Name->text(), "");
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(gemeldet[0].contains(QStringLiteral("\u015E"))) << gemeldet[0].toStdString();
    w.Name->insert(QStringLiteral("Sahin Zo\u00EB"));
    SetzeFremdzeichenAnzeige({});
    w.BitBtn1->click();
    EXPECT_EQ(Personendaten.PersonName, "Sahin Zo\xEB");
}

// Another window changed the person while the options stood open: a field typed here writes that
// field alone, each of the six (waist and hip too), and says so once.
TEST_F(AusdruckFenster, AFieldTypedWritesOnlyItself) {
    Tausdruck& w = *ausdruck;
    person_typ anders = Personendaten;
    anders.PersonName = "Anna Maria";
    anders.Alter = 41;
    anders.Groesse = 166;
    anders.Gewicht = 70;
    anders.Koerperfett = 30;
    anders.Taille = 85;
    anders.Huefte = 101;
    const struct {
        QSpinBox* Tausdruck::*feld;
        int person_typ::*wert;
        int neu;
    } faelle[] = {{&Tausdruck::Edit1, &person_typ::Alter, 44},   {&Tausdruck::Edit2, &person_typ::Groesse, 181},
                  {&Tausdruck::Edit3, &person_typ::Gewicht, 77}, {&Tausdruck::Edit4, &person_typ::Koerperfett, 25},
                  {&Tausdruck::Edit5, &person_typ::Taille, 80},  {&Tausdruck::Edit6, &person_typ::Huefte, 95}};
    for (const auto& f : faelle) {
        Personendaten = anders;  // unannounced: the window still shows what it showed
        meldungen = 0;
        (w.*f.feld)->setValue(f.neu);
        person_typ erwartet = anders;
        erwartet.*f.wert = f.neu;
        EXPECT_EQ(PersonZeile(Personendaten), PersonZeile(erwartet)) << f.neu;
        EXPECT_EQ(meldungen, 1) << f.neu;
    }
    Personendaten = anders;
    w.maennlich->setChecked(true);
    EXPECT_EQ(Personendaten.Geschlecht, "m");
    EXPECT_EQ(Personendaten.Alter, 41);
    // OK leaves the name alone when nobody typed it here.
    w.BitBtn1->click();
    EXPECT_EQ(Personendaten.PersonName, "Anna Maria");
    EXPECT_EQ(Personendaten.Gewicht, 70);
}

// The plan window opened another plan or made a new one: the window shows that plan's person,
// what is typed next goes into it, and the letter is built from that plan, also when its person
// is the same.
TEST_F(AusdruckFenster, AnotherPlanReachesTheOpenWindow) {
    Tausdruck& w = *ausdruck;
    w.Name->setText("Anna Berg");  // pending until OK: it was the old plan's
    person_typ bert = Personendaten;
    bert.PersonName = "Bert";
    bert.Alter = 50;
    bert.Groesse = 180;
    bert.Gewicht = 90;
    bert.Geschlecht = "m";
    bert.PalProzent = 165;
    Personendaten = bert;
    plan = PlanModell();
    Ueberschrift(plan, 1, "Lunch");
    Zeile(plan, 2, "X500001", "100");
    Melde(ereignisse::PlanGewechselt);
    EXPECT_EQ(w.Name->text(), "Bert");
    EXPECT_EQ(w.Edit1->value(), 50);
    EXPECT_EQ(w.Edit2->value(), 180);
    EXPECT_EQ(w.Edit3->value(), 90);
    EXPECT_TRUE(w.maennlich->isChecked());
    EXPECT_TRUE(w.mittel->isChecked());

    w.Edit4->setValue(22);
    bert.Koerperfett = 22;
    EXPECT_EQ(PersonZeile(Personendaten), PersonZeile(bert));
    // A change another window announces shows at once.
    Personendaten.Gewicht = bert.Gewicht = 88;
    Melde(ereignisse::PersonGeaendert);
    EXPECT_EQ(w.Edit3->value(), 88);
    w.BitBtn1->click();
    EXPECT_EQ(PersonZeile(Personendaten), PersonZeile(bert));
    EXPECT_TRUE(Enthaelt(gezeigt, "Macro test food"));
    EXPECT_FALSE(Enthaelt(gezeigt, "Breakfast"));

    // The same person in another plan: still that plan's rows.
    Kommentar1Click(plan);
    plan = PlanModell();
    Ueberschrift(plan, 1, "Supper");
    Zeile(plan, 2, "B100001", "150");
    Melde(ereignisse::PlanGewechselt);
    ausdruck->BitBtn1->click();
    EXPECT_TRUE(Enthaelt(gezeigt, "Supper"));
    EXPECT_FALSE(Enthaelt(gezeigt, "Lunch"));
}

// The food table changed while the window stood open and the plan's rows were computed anew:
// the letter's plan and analysis show the new values, not those of its first copy.
TEST_F(AusdruckFenster, TheLetterShowsAChangedFoodTable) {
    // 200 g of milk: 540 kJ, 129.1 kcal; at 1000 kJ per 100 g 2000 kJ, 478.0 kcal.
    ASSERT_TRUE(Enthaelt(ausdruck->Dokumentkopie(), "129.1")) << ausdruck->Dokumentkopie();
    LebensmittelTabelle[SucheCode("G300001")].wert[1] = 1000;
    plan.BerechneAlle();
    Melde(ereignisse::LebensmittelGeaendert);
    ausdruck->BitBtn1->click();
    EXPECT_TRUE(Enthaelt(gezeigt, "478.0")) << gezeigt;
    EXPECT_FALSE(Enthaelt(gezeigt, "129.1"));
}

// A name longer than the field shows is kept as it is unless it is typed here.
TEST_F(AusdruckFenster, ALongNameIsNotCutByOk) {
    const std::string lang = "Annabelle Marie-Christine Berg";  // 30 characters, the field shows 23
    Personendaten.PersonName = lang;
    Melde(ereignisse::PersonGeaendert);
    EXPECT_EQ(ausdruck->Name->text().toStdString(), lang.substr(0, 23));
    ausdruck->BitBtn1->click();
    EXPECT_EQ(Personendaten.PersonName, lang);
}

// Settings changed elsewhere (the energy unit, a reset) show in the fields the user has not
// touched; a diet typed next does not store the other diet in the old unit.
TEST_F(AusdruckFenster, SettingsChangedElsewhereShowInUntouchedFields) {
    Tausdruck& w = *ausdruck;
    w.c_plan->setChecked(false);
    Einstellungen.energieFaktor = 1.0f;
    Einstellungen.diaetEnergie1 = 5000;
    Einstellungen.diaetEnergie2 = 6300;
    Einstellungen.mitGewichtBeurteilung = 1;
    Einstellungen.mitPlan = 1;
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(w.diet1->value(), 5000);
    EXPECT_EQ(w.diet2->value(), 6300);
    EXPECT_TRUE(w.c_gewicht->isChecked());
    EXPECT_FALSE(w.c_plan->isChecked());  // the user's
    w.diet2->setValue(6000);
    EXPECT_EQ(Einstellungen.diaetEnergie1, 5000);
    EXPECT_EQ(Einstellungen.diaetEnergie2, 6000);
    // Coming back to the window shows what changed unannounced.
    Einstellungen.diaetEnergie1 = 4000;
    Personendaten.Groesse = 175;
    w.hide();
    w.show();
    EXPECT_EQ(w.diet1->value(), 4000);
    EXPECT_EQ(w.Edit2->value(), 175);
    EXPECT_FALSE(w.c_plan->isChecked());
}

// Braces in pairs, the first opening the document and closing only at its end.
bool Ausgeglichen(const std::string& rtf) {
    int tiefe = 0;
    size_t ende = rtf.find_last_not_of("\r\n");
    if (ende == std::string::npos || rtf[0] != '{' || rtf[ende] != '}') return false;
    for (size_t i = 0; i <= ende; ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++tiefe;
        else if (rtf[i] == '}' && (--tiefe < 0 || (tiefe == 0 && i != ende))) return false;
    }
    return tiefe == 0;
}

// Every choice of the six section boxes gives a whole document holding the sections ticked and
// no other. The foods to cover a shortfall belong to the nutrient assessment.
TEST_F(AusdruckFenster, EveryChoiceOfSectionsIsAWholeLetter) {
    Sprachtexte[69] = "Your body weight";
    Sprachtexte[90] = "Foods to cover";
    empfehlung_typ g = empfehlung_typ::Leer();
    g.name = "Women 19-30 years";
    g.wert[10] = 1500;
    EmpfehlungsTabelle[1] = g;
    SchreibeDateiSicher(Pfad("comment.dat"),
                        std::string("a\r\nb\r\nc\r\nWelcome to your letter.\r\nGewicht\r\n%\r\n>\r\n0\r\nWeight note.\r\n\r\n"
                                    "Energie\r\n%\r\n>\r\n0\r\nEnergy note.\r\n\r\nSodium\r\n%\r\n>\r\n0\r\nSodium note.\r\n"));
    SchreibeDateiSicher(Pfad("deckung.dat"), std::string("\xFESodium\r\n\r\nS400001\r\n\r\n"));
    // The energy near the requirement, so that nutrients are assessed; a name that wraps.
    LebensmittelTabelle[SucheCode("X500001")].name = "Macro test food, cooked, with a name long enough to wrap {2}";
    Zeile(plan, 6, "X500001", "600");

    struct Abschnitt {
        QCheckBox* Tausdruck::*kasten;
        const char* text;
    };
    const Abschnitt abschnitte[] = {
        {&Tausdruck::c_einleitung, "Welcome to your letter."}, {&Tausdruck::c_plan, "Breakfast"},
        {&Tausdruck::c_analyse, "Nutrient analysis per day"}, {&Tausdruck::c_gewicht, "Your body weight"},
        {&Tausdruck::c_naehrstoffe, "Sodium note."},           {&Tausdruck::c_defizit, "Foods to cover Sodium"}};
    Kommentar1Click(plan);
    for (int wahl = 0; wahl < 64; ++wahl) {
        // The plan report's own choices change along: portion column, none, one or two printout
        // nutrients.
        Einstellungen.portionsSpalte = wahl % 2 ? 100 : 0;
        Einstellungen.druckNaehrstoff1 = wahl % 3 ? 1 : 225;
        Einstellungen.druckNaehrstoff2 = wahl % 3 == 2 ? 5 : 225;
        Melde(ereignisse::EinstellungenGeaendert);  // the open window builds the letter anew
        for (size_t i = 0; i < 6; ++i) ((*ausdruck).*abschnitte[i].kasten)->setChecked(wahl & (1 << i));
        gezeigt.clear();
        ausdruck->BitBtn1->click();
        ASSERT_FALSE(gezeigt.empty()) << wahl;
        EXPECT_TRUE(Ausgeglichen(gezeigt)) << wahl << "\n" << gezeigt;
        for (size_t i = 0; i < 6; ++i) {
            bool an = wahl & (1 << i);
            if (i == 5) an = an && (wahl & (1 << 4));
            EXPECT_EQ(Enthaelt(gezeigt, abschnitte[i].text), an) << wahl << " " << abschnitte[i].text;
        }
        EXPECT_EQ(Enthaelt(gezeigt, "Counselling letter"), (wahl & 1) != 0) << wahl;
        EXPECT_EQ(Enthaelt(gezeigt, "Salt, iodised"), (wahl & 48) == 48) << wahl;
        EXPECT_EQ(Enthaelt(gezeigt, "{\\keep Macro test food,"), (wahl & 2) != 0) << wahl;
        EXPECT_EQ(Enthaelt(gezeigt, " \\{2\\}"), (wahl & 2) != 0) << wahl;
    }
}

TEST_F(AusdruckFenster, CancelShowsNothing) {
    ausdruck->BitBtn2->click();
    EXPECT_FALSE(ausdruck->isVisible());
    EXPECT_TRUE(gezeigt.empty());
}

}  // namespace
