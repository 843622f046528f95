// The plan window offscreen: typing foods and amounts, pending values from other windows, row
// commands, opening a plan and the save questions when closing.
#include "PlanFixture.h"
#include "core/Anthro.h"
#include "fenster/Intro.h"
#include "core/Start.h"
#include "core/Befehle.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Main.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "plan/Plandatei.h"
#include "plan/Suche.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace kestrum::test {

class MainFenster : public PlanTest {
protected:
    TMain* m = nullptr;

    void SetUp() override {
        PlanTest::SetUp();
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        Sprachtexte[44] = "No food was found.";
        Sprachtexte[45] = "Save the changed plan first?";
        Sprachtexte[59] = "Save before leaving?";
        Sprachtexte[108] = "Save before closing?";
        Sprachtexte[428] = "Type a food here.";
        Sprachtexte[429] = "Then the amount.";
        Sprachtexte[430] = "A row without amount is a heading.";
        Sprachtexte[463] = "Sort?";
        Sprachtexte[1195] = "Not available yet.";
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        EmpfehlungsTabelle[1].name = "Women 19-30 years";
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        GruppennamenGeaendert = 'y';
        AllesNeuBerechnen = "ja";
    }
    void TearDown() override {
        delete m;
        PlanTest::TearDown();
    }

    void Oeffne() {
        m = new TMain;
        m->FormCreate();
    }
    StringGrid& G() { return *m->StringGrid1; }
    void Tippe(const std::string& text) {
        for (char ch : text) {
            if (ch == '\r')
                G().SimuliereTaste(Qt::Key_Return);
            else if (ch == '\b')
                G().SimuliereTaste(Qt::Key_Backspace);
            else
                G().SimuliereTaste(QChar(ch).toUpper().unicode(), Qt::NoModifier, QString(QChar(ch)));
        }
    }
};

TEST_F(MainFenster, NeuerPlanZeigtHinweiseUndSpalten) {
    Oeffne();
    EXPECT_EQ(G().Cell(2, 1), "Type a food here.");
    EXPECT_EQ(G().Cell(2, 3), "A row without amount is a heading.");
    EXPECT_EQ(G().ColCount(), 5 + 5);  // energy, protein, fat, carbohydrate, sodium
    EXPECT_EQ(G().Cell(5, 0), "kcal");
    EXPECT_EQ(G().Cell(9, 0), "Sodium");
    EXPECT_EQ(G().Cell(0, 399), "399");
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(m->ComboBox1->itemText(0).toStdString(), "Women 19-30 years");
    // The first key in the name column removes the guidance.
    G().SetCurrent(2, 1);
    Tippe("a");
    EXPECT_EQ(G().Cell(2, 1), "a");
    EXPECT_EQ(G().Cell(2, 2), "");
}

// Energy in the grid: grams x kJ per 100 g / 100, shown in kcal (/ 4.184) with one decimal; 150 g apple at 218 kJ are 327 kJ = 78.2 kcal.
TEST_F(MainFenster, NameEnterMengeBerechnetDieZeile) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r");  // a single hit: taken at once
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_EQ(G().Cell(2, 1), "Apple, raw");
    EXPECT_EQ(G().Col(), 3);
    Tippe("150");
    EXPECT_EQ(G().Cell(3, 1), "150");
    EXPECT_EQ(G().Cell(5, 1), "   78,2");
    EXPECT_EQ(G().Cell(6, 1), "    0,5");
    EXPECT_EQ(G().Cell(9, 1), "    1,5");
    EXPECT_TRUE(m->Geaendert());
    Tippe("\r");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 2);
    // The box shows the day's totals.
    ASSERT_GT(m->ListBox1->count(), 2);
    EXPECT_EQ(m->ListBox1->item(0)->text().toStdString(), "Plan total per day");
}

TEST_F(MainFenster, MengenspalteRegeln) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("G300001\r");
    Tippe("123456");
    EXPECT_EQ(G().Cell(3, 1), "12345");
    Tippe("\b\b\b\b\b1x,5,");  // a letter and a second decimal mark are ignored
    EXPECT_EQ(G().Cell(3, 1), "1,5");
    EXPECT_EQ(G().Cell(5, 1), "    1,0");
    // A single hit typed over a row with an amount: the new food's values at once.
    G().SetCurrent(2, 1);
    Tippe("\b\b\b\b\b\b\b\b\b\b\b\b\b");  // empties the name: the whole row is cleared
    EXPECT_EQ(G().Cell(1, 1), "");
    EXPECT_EQ(G().Cell(3, 1), "");
}

TEST_F(MainFenster, KeinTrefferMeldetUndLeert) {
    Oeffne();
    G().SetCurrent(2, 4);
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "No food was found.");
    Tippe("zzzz\r");
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(2, 4), "");
    EXPECT_EQ(G().Cell(1, 4), "");
}

TEST_F(MainFenster, AuswahlAusDerLebensmittelwahl) {
    Oeffne();
    G().SetCurrent(2, 5);
    // Several hits open the pick list; what it leaves pending is applied on activation.
    SucheLebensmittel("i");
    ASSERT_GT(Trefferzahl, 2);
    G().SetCurrent(2, 5);
    GewaehltesLebensmittel = static_cast<uint16_t>(SucheCode("S400001"));
    m->FormActivate();
    EXPECT_EQ(G().Cell(1, 5), "S400001");
    EXPECT_EQ(G().Col(), 3);
    EXPECT_EQ(GewaehltesLebensmittel, 0);
    // A portion chosen in the portion window.
    GewaehlteMenge = 150;
    Uebergabetext2 = "1 cup";
    m->FormActivate();
    EXPECT_EQ(G().Cell(3, 5), "150");
    EXPECT_EQ(G().Cell(4, 5), "1 cup");
    EXPECT_EQ(G().Cell(9, 5), "58137,0");
    EXPECT_EQ(G().Row(), 6);
    EXPECT_EQ(G().Col(), 2);
}

template <typename W>
W* OffenesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible()) return f;
    return nullptr;
}

TEST_F(MainFenster, MehrereTrefferOeffnenDieLebensmittelwahl) {
    Oeffne();
    G().SetCurrent(2, 2);
    Tippe("i\r");  // "Milk, whole" and "Salt, iodised"
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(wahl->Treffer(), 2);
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(1, 0));
    int gewaehlt = wahl->LebensmittelInReihe(2);
    wahl->Waehle();  // closes; the plan window applies the food at once
    EXPECT_EQ(G().Cell(1, 2), LebensmittelTabelle[gewaehlt].code);
    EXPECT_EQ(G().Col(), 3);
    // Enter on the empty amount opens the portion window for that food.
    Tippe("\r");
    auto* portionen = OffenesFenster<TPortionen>();
    ASSERT_NE(portionen, nullptr);
    EXPECT_EQ(LebensmittelPuffer.code, LebensmittelTabelle[gewaehlt].code);
    portionen->close();
    QApplication::processEvents();
}

// The guidance of a new plan is no part of the plan: the first edit of any kind removes it, and
// a heading inserted first does not push it down into plan rows.
TEST_F(MainFenster, HinweiseWeichenDerErstenAenderung) {
    struct Fall {
        const char* name;
        std::function<void(TMain&, StringGrid&)> aendere;
    };
    const Fall faelle[] = {
        {"heading inserted at row 1",
         [](TMain& w, StringGrid& g) {
             g.SetCurrent(2, 1);
             NeueUeberschrift = "Breakfast";
             w.FormActivate();
         }},
        {"food chosen for row 4",
         [](TMain& w, StringGrid& g) {
             g.SetCurrent(2, 4);
             GewaehltesLebensmittel = 1;
             w.FormActivate();
         }},
        {"row 3 cleared", [](TMain& w, StringGrid& g) { g.SetCurrent(2, 3), w.Lschen1Click(); }},
        {"a letter typed in row 6",
         [this](TMain&, StringGrid& g) {
             g.SetCurrent(2, 6);
             Tippe("x");
         }},
    };
    const std::set<std::string> hinweise = {Text(428), Text(429), Text(430)};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Oeffne();
        ASSERT_EQ(G().Cell(2, 2), "Then the amount.");
        f.aendere(*m, G());
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(hinweise.count(G().Cell(2, r)), 0u) << r;
            EXPECT_EQ(hinweise.count(m->Plan().Zelle(2, r)), 0u) << r;
        }
        // Typing in a row the guidance held searches for what was typed.
        G().SetCurrent(2, 2);
        Tippe("mil");
        EXPECT_EQ(G().Cell(2, 2), "mil");
        delete m;
        m = nullptr;
    }
}

int personMeldungen = 0, planMeldungen = 0;
BeobachterRegistrierung zaehlePerson(ereignisse::PersonGeaendert, [] { ++personMeldungen; });
BeobachterRegistrierung zaehlePlan(ereignisse::PlanGewechselt, [] { ++planMeldungen; });

// Person data another window changed and announced show at once (days, box, title); the window
// announces its own changes of the person data, and New and Open announce another plan.
TEST_F(MainFenster, PersonUndPlanwechselWerdenGemeldetUndAngezeigt) {
    Oeffne();
    Zeile(m->Plan(), 1, "G300001", "200");
    m->ZeigePlan();
    m->FormActivate();
    ASSERT_GT(m->ListBox1->count(), 2);
    const std::string einTag = m->ListBox1->item(2)->text().toStdString();
    Personendaten.Tage = 2;
    Personendaten.PlanInfo = "Week 2";
    Melde(ereignisse::PersonGeaendert);
    EXPECT_EQ(m->Edit1->value(), 2);
    EXPECT_NE(m->ListBox1->item(2)->text().toStdString(), einTag);
    EXPECT_TRUE(m->windowTitle().contains("Week 2"));

    personMeldungen = planMeldungen = 0;
    m->Edit1->setValue(3);
    EXPECT_EQ(personMeldungen, 1);
    SchreibePlan(Pfad("p.epl"), m->Plan(), Personendaten, AnthroFelder{});
    m->SetzeGeaendert(false);
    m->Neu1Click();
    EXPECT_EQ(planMeldungen, 1);
    {
        SkriptDialogeScope d;
        d->ErwarteOeffnen(Pfad("p.epl"));
        m->ffnen1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(planMeldungen, 2);
    EXPECT_EQ(m->Edit1->value(), 3);
}

// The food table changed and said so (its editor saved, an import swapped it, a recipe was
// saved): the open plan's rows and its box show the new values at once, and the food-group items
// follow what the table now holds.
TEST_F(MainFenster, ZeilenUndKastenFolgenDerLebensmitteltabelle) {
    Oeffne();
    Zeile(m->Plan(), 1, "G300001", "100");
    m->ZeigePlan();
    m->FormActivate();
    ASSERT_EQ(G().Cell(6, 1), "    3,3");
    auto kasten = [this] {
        std::vector<std::string> z;
        for (int i = 0; i < m->ListBox1->count(); ++i) z.push_back(m->ListBox1->item(i)->text().toStdString());
        return z;
    };
    const std::vector<std::string> vorher = kasten();
    EXPECT_FALSE(m->Aktion("PRez")->isVisible());

    LebensmittelTabelle[SucheCode("G300001")].wert[3] = 10;
    LebensmittelTabelle[++LebensmittelAnzahl].code = "_000001";
    LebensmittelTabelle[LebensmittelAnzahl].name = "Own recipe";
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(G().Cell(6, 1), "   10,0");
    EXPECT_EQ(m->Plan().Zelle(6, 1), "   10,0");
    EXPECT_NE(kasten(), vorher);
    EXPECT_TRUE(m->Aktion("PRez")->isVisible());
    EXPECT_FALSE(m->Geaendert());  // the plan's rows are as they were
}

TEST_F(MainFenster, UeberschriftAnDerCursorzeile) {
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "B100001", "100");
    Zeile(m->Plan(), 2, "C200001", "50");
    m->ZeigePlan();
    G().SetCurrent(2, 2);
    NeueUeberschrift = "Lunch";
    m->FormActivate();
    EXPECT_EQ(G().Cell(2, 2), "Lunch");
    EXPECT_EQ(G().Cell(1, 3), "C200001");
    EXPECT_EQ(G().Cell(0, 3), "3");
    EXPECT_TRUE(m->Geaendert());
    EXPECT_EQ(NeueUeberschrift, "");
}

TEST_F(MainFenster, RezeptWirdAnDerCursorzeileEingefuegt) {
    {
        std::ofstream f(Pfad("rezepte.dat"), std::ios::binary);
        // An earlier recipe that uses the muesli as an ingredient must not be taken for it.
        f << "300\t_000009\tBreakfast bowl\r\nZusammensetzung:\r\n200\t_000001\tMuesli\t\r\n\r\n\r\n"
          << "250\t_000001\tMuesli\r\nZusammensetzung:\r\n 100 \tB100001\tApple\t\r\n"
          << "150\tG300001\tMilk\t1 glass\r\n50\tQ999999\tUnknown\t\r\n\r\nNotes\r\n\r\n";
    }
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "C200001", "80");
    Zeile(m->Plan(), 2, "X500001", "10");
    m->ZeigePlan();
    m->SetzeGeaendert(false);
    G().SetCurrent(2, 2);
    RezeptZumLaden = "_000001";
    m->FormActivate();
    EXPECT_EQ(RezeptZumLaden, "");
    EXPECT_EQ(G().Cell(1, 1), "C200001");
    EXPECT_EQ(G().Cell(1, 2), "B100001");
    EXPECT_EQ(G().Cell(3, 2), "100");
    EXPECT_EQ(G().Cell(1, 3), "G300001");
    EXPECT_EQ(G().Cell(4, 3), "1 glass");
    EXPECT_EQ(G().Cell(5, 3), "   96,8");
    EXPECT_EQ(G().Cell(1, 4), "X500001");  // the unknown ingredient is skipped; nothing lost
    EXPECT_TRUE(m->Geaendert());
    // A recipe that is not in the file stays pending.
    RezeptZumLaden = "_000077";
    m->FormActivate();
    EXPECT_EQ(RezeptZumLaden, "_000077");
    EXPECT_EQ(G().Cell(1, 5), "");
}

TEST_F(MainFenster, ZeilenKopierenEinfuegenLoeschen) {
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "B100001", "100");
    Zeile(m->Plan(), 2, "C200001", "50");
    Ueberschrift(m->Plan(), 3, "Dinner");
    Zeile(m->Plan(), 4, "G300001", "200");
    Ueberschriftstexte[1] = "Dinner";
    m->ZeigePlan();
    G().setFocus();
    QApplication::processEvents();
    if (!G().hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";

    // Copy rows 1-2, paste at row 4.
    G().SetCurrent(2, 1);
    G().selectionModel()->select(QItemSelection(G().model()->index(0, 0), G().model()->index(1, 3)),
                                 QItemSelectionModel::ClearAndSelect);
    m->Ausschneiden1Click(false);
    G().SetCurrent(2, 4);
    m->Einfgen2Click();
    EXPECT_EQ(G().Cell(1, 4), "B100001");
    EXPECT_EQ(G().Cell(1, 5), "C200001");
    EXPECT_EQ(G().Cell(1, 6), "G300001");
    EXPECT_EQ(G().Cell(5, 5), "  119,5");  // recomputed from the table

    // Insert an empty row at 2, then delete the empty rows from the menu: the heading stays.
    G().SetCurrent(2, 2);
    m->Leerzeile1Click();
    EXPECT_EQ(G().Cell(1, 3), "C200001");
    EXPECT_EQ(G().Cell(2, 2), "");
    m->LschenleererZeilen1Click(true);
    EXPECT_EQ(G().Cell(1, 2), "C200001");
    EXPECT_EQ(G().Cell(2, 3), "Dinner");

    // Cut row 1: the rest moves up and the row can be pasted again.
    G().SetCurrent(2, 1);
    G().selectionModel()->select(G().model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
    m->Ausschneiden1Click(true);
    EXPECT_EQ(G().Cell(1, 1), "C200001");
    m->Einfgen2Click();
    EXPECT_EQ(G().Cell(1, 1), "B100001");

    // Clearing a row keeps it as an empty row.
    m->Lschen1Click();
    EXPECT_EQ(G().Cell(1, 1), "");
    EXPECT_EQ(G().Cell(1, 2), "C200001");
    EXPECT_TRUE(m->Geaendert());
}

// Delete empty rows removes the empty ones; a row with a name but no amount (a meal's name pasted
// from the meal editor, a heading typed by hand, a food without an amount) goes only after a
// question that counts them. A heading of the heading list stays unasked.
TEST_F(MainFenster, DeleteEmptyRowsAsksBeforeItRemovesRowsWithAName) {
    Sprachtexte[752] = "%1 rows have a name but no amount. Delete them as well?";
    Ueberschriftstexte[1] = "Lunch";
    Oeffne();
    auto fuelle = [this] {
        PlanModell& p = m->Plan();
        p.Leeren();
        Ueberschrift(p, 1, "Porridge with berries");
        Zeile(p, 2, "B100001", "100");
        Ueberschrift(p, 4, "Lunch");
        Zeile(p, 5, "C200001", "");
        Ueberschrift(p, 7, "Snack");
        Zeile(p, 8, "G300001", "200");
        m->ZeigePlan();
        m->SetzeGeaendert(false);
    };
    auto namen = [this](int bis) {
        std::vector<std::string> v;
        for (int r = 1; r <= bis; ++r) v.push_back(G().Cell(2, r));
        return v;
    };
    struct Fall {
        Knopf antwort;
        std::vector<std::string> danach;
        bool geaendert;
    };
    const std::vector<std::string> vorher = {"Porridge with berries", "Apple, raw", "", "Lunch", "Bread, wholemeal",
                                             "", "Snack", "Milk, whole"};
    for (const Fall& f : {
             Fall{Knopf::Abbrechen, vorher, false},
             Fall{Knopf::Nein,
                  {"Porridge with berries", "Apple, raw", "Lunch", "Bread, wholemeal", "Snack", "Milk, whole", "", ""},
                  true},
             Fall{Knopf::Ja, {"Apple, raw", "Lunch", "Milk, whole", "", "", "", "", ""}, true},
         }) {
        SCOPED_TRACE(static_cast<int>(f.antwort));
        fuelle();
        SkriptDialogeScope d;
        d->ErwarteMeldung(f.antwort, "3 rows have a name but no amount.");
        m->LschenleererZeilen1Click(true);
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(namen(8), f.danach);
        EXPECT_EQ(m->Geaendert(), f.geaendert);
    }
    // The food without an amount keeps its food when it stays.
    fuelle();
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "3 rows");
        m->LschenleererZeilen1Click(true);
    }
    EXPECT_EQ(G().Cell(1, 4), "C200001");
}

// One such row, the usual case of a single heading typed by hand, is asked about in the singular.
TEST_F(MainFenster, DeleteEmptyRowsAsksAboutOneNamedRowInTheSingular) {
    Sprachtexte[752] = "%1 rows have a name but no amount.";
    Sprachtexte[754] = "1 row has a name but no amount.";
    Oeffne();
    PlanModell& p = m->Plan();
    p.Leeren();
    Ueberschrift(p, 2, "Snack");
    Zeile(p, 3, "G300001", "200");
    m->ZeigePlan();
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Nein, "1 row has a name but no amount.");
    m->LschenleererZeilen1Click(true);
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(2, 1), "Snack");
    EXPECT_EQ(G().Cell(2, 2), "Milk, whole");
}

TEST_F(MainFenster, TageTeilenDieSummen) {
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "X500001", "100");
    m->ZeigePlan();
    m->FormActivate();
    std::string einTag = m->ListBox1->item(2)->text().toStdString();
    m->Edit1->setValue(2);
    EXPECT_EQ(Personendaten.Tage, 2);
    std::string zweiTage = m->ListBox1->item(2)->text().toStdString();
    EXPECT_NE(einTag, zweiTage);
    EXPECT_NE(zweiTage.find("186,4"), std::string::npos) << zweiTage;
}

TEST_F(MainFenster, PlanVonDerKommandozeile) {
    PlanModell p;
    Zeile(p, 1, "G300001", "250", "1 glass");
    Ueberschrift(p, 2, "Snack");
    Zeile(p, 3, "B100001", "120");
    person_typ person = Personendaten;
    person.Tage = 3;
    person.PlanInfo = "Week one";
    // A file name beyond ASCII, as the file system gives it (UTF-8).
    const std::string datei = Pfad("week M\xC3\xBCller.epl");
    SchreibePlan(datei, p, person, AnthroFelder{});
    DateiZumOeffnen = datei;
    Oeffne();
    EXPECT_EQ(G().Cell(1, 1), "G300001");
    EXPECT_EQ(G().Cell(4, 1), "1 glass");
    EXPECT_EQ(G().Cell(2, 2), "Snack");
    EXPECT_EQ(G().Cell(5, 3), "   62,5");
    EXPECT_EQ(m->Edit1->value(), 3);
    EXPECT_EQ(m->Dateiname(), datei);
    EXPECT_FALSE(m->Geaendert());
    EXPECT_TRUE(m->windowTitle().contains(QString::fromUtf8("week M\u00fcller.epl  Week one"))) << m->windowTitle().toStdString();
}

TEST_F(MainFenster, DefekterPlanLaesstDenOffenenPlan) {
    {
        std::ofstream f(Pfad("bad.epl"), std::ios::binary);
        f << "Notes of the week\r\nno plan here\r\n";  // neither layout of a plan file
    }
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    DateiZumOeffnen = Pfad("bad.epl");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok);
    m->FormActivate();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_EQ(m->Dateiname(), "");
    EXPECT_TRUE(m->Geaendert());
}

// A plan whose child data cannot be read opens all the same, says so naming the file, and does
// not carry the child of the plan open before it.
TEST_F(MainFenster, APlanWithUnreadableChildDataOpensWithTheNewPlanChild) {
    {
        std::ofstream f(Pfad("child.epl"), std::ios::binary);
        f << "100\tG300001\tMilk\t1 glass\r\n\t\tSnack\r\na 2 1170 6537w#\r\n"
             "1\t2\t2020\t3\t4\t2024\t102000\t16000\tw\t\r\nWeek two\r\n";  // line B without its age
    }
    Oeffne();
    AnthroDaten.laenge = 87000;  // the child of an earlier plan
    AnthroDaten.gewicht = 11000;
    DateiZumOeffnen = Pfad("child.epl");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "child.epl");
    m->FormActivate();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(1, 1), "G300001");
    EXPECT_EQ(G().Cell(4, 1), "1 glass");
    EXPECT_EQ(G().Cell(2, 2), "Snack");
    EXPECT_EQ(m->Edit1->value(), 2);
    EXPECT_EQ(Personendaten.PlanInfo, "Week two");
    EXPECT_EQ(m->Dateiname(), Pfad("child.epl"));
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(AnthroDaten.laenge, 102000);
    EXPECT_EQ(AnthroDaten.gewicht, 16000);
}

// A plan named on the command line that is not there: the message, then the empty plan with
// its analysis box, as without a file.
TEST_F(MainFenster, MissingPlanOnTheCommandLineLeavesAWorkingWindow) {
    DateiZumOeffnen = Pfad("gone.epl");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "gone.epl");
    Oeffne();
    EXPECT_TRUE(d->AllesBeantwortet());
    ASSERT_GT(m->ListBox1->count(), 2);
    EXPECT_EQ(m->ListBox1->item(0)->text().toStdString(), "Plan total per day");
    EXPECT_EQ(m->Dateiname(), "");
}

TEST_F(MainFenster, SchliessenMitGeaendertemPlan) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    ASSERT_TRUE(m->Geaendert());
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Abbrechen, "Save before closing?");
        EXPECT_FALSE(m->FormClose());
        EXPECT_TRUE(m->Geaendert());
        // Yes, but the save dialog is cancelled: the plan stays open.
        d->ErwarteMeldung(Knopf::Ja, "Save before closing?");
        d->ErwarteSpeichern(std::nullopt);
        EXPECT_FALSE(m->FormClose());
        EXPECT_TRUE(m->Geaendert());
        // Yes and a file name: saved, then closed.
        d->ErwarteMeldung(Knopf::Ja, "Save before closing?");
        d->ErwarteSpeichern(Pfad("closing.epl"));
        EXPECT_TRUE(m->FormClose());
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_TRUE(DateiExistiert(Pfad("closing.epl")));
    EXPECT_FALSE(m->Geaendert());
    EXPECT_TRUE(DateiExistiert(Programmordner + Einstellungsdateiname));
}

TEST_F(MainFenster, SchliessenOhneSpeichern) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Nein, "Save before closing?");
    EXPECT_TRUE(m->FormClose());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(DateiExistiert(Pfad("closing.epl")));
}

TEST_F(MainFenster, SpeichernScheitertUndDerPlanBleibtGeaendert) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save before closing?");
    d->ErwarteSpeichern(Pfad("no-such-folder/plan.epl"));
    d->ErwarteMeldung(Knopf::Ok, "Cannot write");  // the write error, through the event guard
    EXPECT_FALSE(m->close());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_TRUE(m->Geaendert());
}

TEST_F(MainFenster, BeendenFragtUndSchliesst) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    QPointer<TMain> fenster = m;
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Abbrechen, "Save before leaving?");
        m->Beenden2Click();
        d->ErwarteMeldung(Knopf::Ja, "Save before leaving?");
        d->ErwarteSpeichern(std::nullopt);  // Save as cancelled: nothing closes
        m->Beenden2Click();
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->Geaendert());
        // No: the mark is cleared and the window closes without a second question.
        d->ErwarteMeldung(Knopf::Nein, "Save before leaving?");
        m->Beenden2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());  // closed and freed
    m = nullptr;
}

TEST_F(MainFenster, NeuFragtNachRegelA) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
    m->Neu1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(1, 1), "");
    EXPECT_FALSE(m->Geaendert());
    // The new plan guides as the one at start-up, and the guidance is no part of it.
    EXPECT_EQ(G().Cell(2, 1), "Type a food here.");
    EXPECT_EQ(G().Cell(2, 3), "A row without amount is a heading.");
    EXPECT_EQ(m->Plan()[1].name, "");
    // Not modified: no question.
    m->Neu1Click();
    EXPECT_EQ(G().Cell(2, 2), "Then the amount.");
}

// The question before the client records, the automatic diet and a diet item: No means "not
// now"; the plan stays open with its mark, so closing still asks about the edit.
TEST_F(MainFenster, NoToTheQuestionBeforeAnotherWindowKeepsTheMark) {
    Sprachtexte[100] = "Save the plan before this window opens?";
    std::ofstream(Pfad("diabetes.die")) << "\r\n";
    Oeffne();
    BefehleSichern sicher;
    std::vector<std::string> gelaufen;
    for (const char* n : {befehle::Klienten, befehle::Diaetautomatisch, befehle::Diaetauswahl})
        RegistriereBefehl(n, Befehl([&gelaufen, n](const Befehlsargumente&) { gelaufen.emplace_back(n); }));
    G().SetCurrent(2, 1);
    Tippe("apple\r100");
    ASSERT_TRUE(m->Geaendert());
    for (const char* eintrag : {"PatientenKlientenverwaltung1", "Diterstellungautomatisch1", "M11"}) {
        SCOPED_TRACE(eintrag);
        gelaufen.clear();
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "Save the plan before this window opens?");
        m->Aktion(eintrag)->trigger();
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(gelaufen.size(), 1u) << "the window opens in any case";
        EXPECT_TRUE(m->Geaendert());
        EXPECT_TRUE(m->Sicherb->isEnabled());
    }
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Abbrechen, "Save before closing?");
    EXPECT_FALSE(m->FormClose());
    EXPECT_TRUE(d->AllesBeantwortet());
}

// Opening a recent plan over a changed one asks as Exit and Close do: Cancel keeps the plan
// and its mark, Yes saves it first (a cancelled save keeps it too), No drops the changes.
TEST_F(MainFenster, ARecentPlanOverAChangedOneAsksWithCancel) {
    Oeffne();
    PlanModell p;
    Zeile(p, 1, "G300001", "250");
    SchreibePlan(Pfad("recent.epl"), p, Personendaten, AnthroFelder{});
    Einstellungen.planDateien[1] = Pfad("recent.epl");
    m->DateiListe();
    auto aendere = [this](int zeile) {
        G().SetCurrent(2, zeile);
        Tippe("apple\r100");
        ASSERT_TRUE(m->Geaendert());
    };
    aendere(1);
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Abbrechen, "Save the changed plan first?");
    m->NClick(1);
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_TRUE(m->Geaendert());
    d->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
    d->ErwarteSpeichern(std::nullopt);  // Save as cancelled: the plan stays
    m->NClick(1);
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_TRUE(m->Geaendert());
    d->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
    d->ErwarteSpeichern(Pfad("changed.epl"));
    m->NClick(1);
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(1, 1), "G300001");
    EXPECT_FALSE(m->Geaendert());
    Planinhalt gespeichert;
    ASSERT_TRUE(LiesPlan(Pfad("changed.epl"), gespeichert));
    EXPECT_EQ(gespeichert.plan[1].code, "B100001");

    // The save put its file first; the chosen plan was opened all the same and comes first now.
    EXPECT_EQ(Einstellungen.planDateien[1], Pfad("recent.epl"));
    EXPECT_EQ(Einstellungen.planDateien[2], Pfad("changed.epl"));
    aendere(3);
    d->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
    m->NClick(2);
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_EQ(G().Cell(1, 3), "");
    EXPECT_EQ(m->Dateiname(), Pfad("changed.epl"));
    EXPECT_FALSE(m->Geaendert());
}

// Every menu entry and tool button leads somewhere: the command it names runs (with its
// arguments), or, while no module offers that command, the "not available yet" text says so.
// The commands stand in for themselves here, so no window opens.
TEST_F(MainFenster, EveryMenuEntryAndToolButtonRunsItsCommandOrSaysItIsNotAvailable) {
    std::ofstream(Pfad("diabetes.die")) << "\r\n";
    Oeffne();
    // What the plan window offers today; the rest comes with the later subsystems.
    for (const char* heute :
         {befehle::Optionen, befehle::Naehrstoffauswahl, befehle::Ueberschriften, befehle::Empfehlungseditor,
          befehle::Grafik, befehle::Planbericht, befehle::Beratungsbrief, befehle::Defizitdeckung,
          befehle::Lebensmittelgruppen, befehle::EnergieEinstellen, befehle::DruckKasten,
          befehle::FoodFrequencyEingeben, befehle::FoodFrequencyAendern, befehle::FoodFrequencyDrucken,
          befehle::PlanAlsRezept, befehle::Rezeptzusammensetzung, befehle::Portionsgroessen})
        EXPECT_TRUE(BefehlVorhanden(heute)) << heute;

    const std::map<std::string, std::pair<const char*, Befehlsargumente>> befehle = {
        {"Energiebedarf1", {befehle::Energiebedarf, {}}},
        {"Gesamtanalyseganz", {befehle::Planbericht, {}}},
        {"MehrerePlne1", {befehle::MehrerePlaene, {}}},
        {"Grafik1", {befehle::Grafik, {}}},
        {"Kommentar1", {befehle::Beratungsbrief, {}}},
        {"Defizitdeckung1", {befehle::Defizitdeckung, {}}},
        {"Lebensmittelgruppenverteilung1", {befehle::Lebensmittelgruppen, {}}},
        {"SortierungnachNaehrstoff1", {befehle::Naehrstoffranking, {}}},
        {"Energieeinstellen1", {befehle::EnergieEinstellen, {}}},
        {"Einkaufsliste1", {befehle::Einkaufsliste, {}}},
        {"Eingeben1", {befehle::FoodFrequencyEingeben, {}}},
        {"ndern1", {befehle::FoodFrequencyAendern, {}}},
        {"Ausdrucken1", {befehle::FoodFrequencyDrucken, {}}},
        {"Ernhrungsinterview1", {befehle::Interview, {}}},
        {"M11", {befehle::Diaetauswahl, {Programmordner + "diabetes.die"}}},
        {"ModifikationderDiten1", {befehle::Mahlzeiteneditor, {}}},
        {"Diterstellungautomatisch1", {befehle::Diaetautomatisch, {}}},
        {"Lebensmittelsuchen1", {befehle::Lebensmittelsuche, {}}},
        {"LebensmittelHinzufgen1", {befehle::Lebensmitteleditor, {}}},
        {"LebensmittelausBLSbernehmen1", {befehle::LebensmittelErgaenzen, {}}},
        {"Portionsgrenndern1", {befehle::Portionsgroessen, {}}},
        {"Rezepthinzufgen1", {befehle::PlanAlsRezept, {}}},
        {"Rezeptndern1", {befehle::Rezepte, {}}},
        {"Lebensmittelausgeben1", {befehle::LebensmittelAusgeben, {}}},
        {"LebensmittelausDateilesen1", {befehle::LebensmittelEinlesen, {}}},
        {"Optionen1", {befehle::Optionen, {}}},
        {"Nhrstoffwahl1", {befehle::Naehrstoffauswahl, {}}},
        {"Empfehlungenlesenundndern1", {befehle::Empfehlungseditor, {}}},
        {"Beschreibungenaendern1", {befehle::Beschreibungen, {}}},
        {"ImportvonDatenausfrherenVersionen1", {befehle::Import, {}}},
        {"PatientenKlientenverwaltung1", {befehle::Klienten, {}}},
        {"Anthropometrychild1", {befehle::AnthropometrieKinder, {}}},
        {"AnthropometricSurvey1", {befehle::Survey, {}}},
        {"berschriften1", {befehle::Ueberschriften, {}}},
        {"Rezeptzusammensetzung1", {befehle::Rezeptzusammensetzung, {}}},
        {"SpeedButton11", {befehle::Ueberschriften, {}}},
        {"SpeedButton14", {befehle::Energiebedarf, {}}},
        {"SpeedButton15", {befehle::Planbericht, {}}},
        {"SpeedButton18", {befehle::Grafik, {}}},
        {"SpeedButton16", {befehle::Lebensmittelsuche, {}}},
        {"SpeedButton17", {befehle::Naehrstoffauswahl, {}}},
        {"SpeedButton25", {befehle::DruckKasten, {}}},
        {"SpeedButton26", {befehle::AnthropometrieKinder, {}}},
        {"SpeedButton2", {befehle::Klienten, {}}},
        {"SpeedButton4", {befehle::Survey, {}}},
    };
    // The entries the plan window handles itself (files, rows, help, display modes).
    std::set<std::string> eigene = {
        "Neu1", "ffnen1", "Speichern2", "Speichernunter1", "N11", "N21", "N31", "N41", "Beenden2",
        "Ausschneiden1", "Kopieren1", "Einfgen2", "InhalteLschen1", "ZeileEinfgen1", "LschenleererZeilen1",
        "TextzumPlan1", "Inhalt1", "Ernhrungshinweise1", "InteraktionArzneimittelErnhrung1", "Info1", "Portionen1",
        "Bild1", "M21", "M31", "M41", "M51", "M61", "M71", "M81", "M91", "SpeedButton3", "SpeedButton1", "Sicherb",
        "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton8", "SpeedButton9", "SpeedButton19",
        "SpeedButton6", "SpeedButton5", "SpeedButton10", "SpeedButton12", "SpeedButton13"};
    for (const char* g : {"PB", "PC", "PD", "PE", "PF", "PG", "PH", "PJ", "PK", "PL", "PM", "PN", "PP", "PQ", "PR",
                          "PS", "PT", "PU", "PV", "PW", "PX", "PY", "PZ", "PRez"})
        eigene.insert(g);

    // Every entry of the window is one of the two: a new one must say where it leads.
    std::vector<std::pair<std::string, std::function<void()>>> eintraege;
    std::function<void(const QList<QAction*>&)> sammle = [&](const QList<QAction*>& liste) {
        for (QAction* a : liste) {
            if (a->menu()) sammle(a->menu()->actions());
            else if (!a->isSeparator()) eintraege.emplace_back(a->objectName().toStdString(), [a] { a->trigger(); });
        }
    };
    sammle(m->menuBar()->actions());
    sammle(m->PopupMenu1->actions());
    for (QToolButton* b : m->findChild<QWidget*>("Panel1")->findChildren<QToolButton*>())
        eintraege.emplace_back(b->objectName().toStdString(), [b] { b->click(); });
    size_t gefunden = 0;
    for (const auto& [name, _] : eintraege) {
        EXPECT_TRUE(befehle.count(name) || eigene.count(name)) << "an entry that leads nowhere known: " << name;
        gefunden += befehle.count(name);
    }
    EXPECT_EQ(gefunden, befehle.size()) << "an entry of the table is missing from the window";

    BefehleSichern sicher;
    std::vector<std::pair<std::string, Befehlsargumente>> gelaufen;
    for (const std::string& n : RegistrierteBefehle())
        RegistriereBefehl(n, Befehl([&gelaufen, n](const Befehlsargumente& a) { gelaufen.emplace_back(n, a); }));
    for (const auto& [name, ausloesen] : eintraege) {
        auto it = befehle.find(name);
        if (it == befehle.end()) continue;
        SCOPED_TRACE(name);
        const auto& [befehl, argumente] = it->second;
        gelaufen.clear();
        SkriptDialogeScope d;
        bool da = BefehlVorhanden(befehl);
        if (!da) d->ErwarteMeldung(Knopf::Ok, "Not available yet.");
        ausloesen();
        EXPECT_TRUE(d->AllesBeantwortet());
        if (da) {
            ASSERT_EQ(gelaufen.size(), 1u);
            EXPECT_EQ(gelaufen[0].first, befehl);
            EXPECT_EQ(gelaufen[0].second, argumente);
        } else {
            EXPECT_TRUE(gelaufen.empty());
        }
    }
}

TEST_F(MainFenster, DiaetdateienImMenue) {
    for (const char* n : {"reduction.die", "diabetes.die", "vegetarian.die"}) std::ofstream(Pfad(n)) << "\r\n";
    Oeffne();
    EXPECT_TRUE(m->Aktion("M11")->isVisible());
    EXPECT_EQ(m->Aktion("M11")->text().toStdString(), "diabetes.die");
    EXPECT_TRUE(m->Aktion("M31")->isVisible());
    EXPECT_FALSE(m->Aktion("M41")->isVisible());
    EXPECT_FALSE(m->Aktion("M91")->isVisible());
}

TEST_F(MainFenster, DiaetdateienInEinemOrdnerMitUmlauten) {
    // A program folder and a diet file named beyond ASCII, as the file system holds them (UTF-8).
    const std::string umlaute = ordner + "/J\xC3\xBCrgen";
    std::filesystem::create_directory(umlaute);
    Programmordner = umlaute + "/";
    std::ofstream(Programmordner + "Di\xC3\xA4t.die") << "\r\n";
    Oeffne();
    ASSERT_TRUE(m->Aktion("M11")->isVisible());
    EXPECT_EQ(m->Aktion("M11")->text(), QString::fromUtf8("Di\u00e4t.die"));
    BefehleSichern sicher;
    Befehlsargumente gelaufen;
    RegistriereBefehl(befehle::Diaetauswahl, Befehl([&](const Befehlsargumente& a) { gelaufen = a; }));
    m->Aktion("M11")->trigger();
    ASSERT_EQ(gelaufen.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(gelaufen[0])) << gelaufen[0];
}

// The group list offers the groups the recommendation file holds, no empty entries after them,
// and follows a file with other groups.
TEST_F(MainFenster, TheGroupListHoldsTheGroupsOfTheFile) {
    for (int i = 1; i <= 3; ++i) EmpfehlungsTabelle[i].name = "File group " + std::to_string(i);
    Hilfszahl3 = 3;
    Oeffne();
    ASSERT_EQ(m->ComboBox1->count(), 3);
    EXPECT_EQ(m->ComboBox1->itemText(2).toStdString(), "File group 3");
    Hilfszahl3 = 2;
    GruppennamenGeaendert = 'y';
    m->FormActivate();
    EXPECT_EQ(m->ComboBox1->count(), 2);
}

TEST_F(MainFenster, AnzeigemodusOhneKasten) {
    Oeffne();
    m->Druck1Click("NA");
    EXPECT_FALSE(m->ListBox1->isVisible());
    EXPECT_EQ(G().FixedCols(), 4);
    m->Druck1Click("GA");
    EXPECT_TRUE(m->ListBox1->isVisible());
    EXPECT_EQ(G().FixedCols(), 1);
    EXPECT_EQ(Anzeigemodus, "GA");
}

TEST_F(MainFenster, EinzelanalyseFolgtDemCursor) {
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "B100001", "100");
    Zeile(m->Plan(), 2, "C200001", "50");
    m->ZeigePlan();
    G().SetCurrent(2, 1);
    m->Druck1Click("EA");
    EXPECT_EQ(m->ListBox1->item(0)->text().toStdString(), "Values per 100 g");
    std::string apfel = m->ListBox1->item(2)->text().toStdString();
    EXPECT_NE(apfel.find(" 52,1"), std::string::npos) << apfel;
    G().SetCurrent(3, 2);  // the cursor moves, by key or by mouse
    std::string brot = m->ListBox1->item(2)->text().toStdString();
    EXPECT_NE(brot.find("239,0"), std::string::npos) << brot;
}

TEST_F(MainFenster, SpeichernUndAusDerListeWiederOeffnen) {
    Oeffne();
    G().SetCurrent(2, 1);
    Tippe("apple\r150\r");
    Tippe("G300001\r250\r");
    {
        SkriptDialogeScope d;
        d->ErwarteSpeichern(Pfad("day1"));  // the extension is added
        m->Speichern2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(Einstellungen.planDateien[1], Pfad("day1.epl"));
    EXPECT_TRUE(m->Zuletzt[0]->isVisible());
    EXPECT_FALSE(m->Zuletzt[1]->isVisible());
    m->Neu1Click();
    EXPECT_EQ(G().Cell(1, 1), "");
    m->NClick(1);
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_EQ(G().Cell(3, 2), "250");
    EXPECT_EQ(G().Cell(5, 2), "  161,3");
    EXPECT_EQ(m->Dateiname(), Pfad("day1.epl"));
    EXPECT_FALSE(m->Geaendert());
}

TEST_F(MainFenster, LebensmittelgruppenImPopup) {
    Oeffne();
    // The fixture's table has foods of groups B, C, G, S and X only.
    EXPECT_TRUE(m->Aktion("PB")->isVisible());
    EXPECT_TRUE(m->Aktion("PX")->isVisible());
    EXPECT_FALSE(m->Aktion("PJ")->isVisible());
    EXPECT_FALSE(m->Aktion("PRez")->isVisible());
}

TEST_F(MainFenster, BildUndPortionNurFuerBekannteLebensmittel) {
    LebensmittelTabelle[1].bild = 1;  // B100001 has a picture
    Oeffne();
    m->Plan().Leeren();
    Zeile(m->Plan(), 1, "B100001", "100");
    Zeile(m->Plan(), 2, "Q999999", "100");  // not in the table
    m->ZeigePlan();
    G().SetCurrent(2, 1);
    m->PopupMenu1Popup();
    EXPECT_TRUE(m->Aktion("Bild1")->isVisible());
    G().SetCurrent(2, 2);
    m->PopupMenu1Popup();
    EXPECT_FALSE(m->Aktion("Bild1")->isVisible());
    EXPECT_EQ(G().Cell(5, 2), "");  // no values for an unknown code
    m->PortionClick();
    EXPECT_EQ(OffenesFenster<TPortionen>(), nullptr);
}

TEST_F(MainFenster, IntroOeffnetDasPlanfenster) {
    TIntro::ErzeugeHauptfenster = [this] {
        m = new TMain;
        m->FormCreate();
    };
    {
        TIntro intro;
        intro.FormCreate();
        EXPECT_FALSE(intro.Uebersprungen());
        EXPECT_EQ(intro.Label1->text().toStdString(), "Kestrum");
        // No advice on screen sizes or fonts anywhere in it.
        for (QLabel* l : intro.findChildren<QLabel*>()) {
            EXPECT_FALSE(l->text().contains("800")) << l->text().toStdString();
            EXPECT_FALSE(l->text().contains("fonts")) << l->text().toStdString();
        }
        intro.Button1Click();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Main, m);
    }
    // As the about box OK only closes it.
    TMain* erstes = m;
    Programmstatus = "Programm";
    {
        TIntro about;
        about.FormCreate();
        about.Button1Click();
    }
    EXPECT_EQ(m, erstes);
    TIntro::ErzeugeHauptfenster = nullptr;
}

TEST_F(MainFenster, PlanAufDerKommandozeileUeberspringtDasIntro) {
    PlanModell p;
    Zeile(p, 1, "G300001", "250");
    SchreibePlan(Pfad("cmd.epl"), p, Personendaten, AnthroFelder{});
    DateiZumOeffnen = Pfad("cmd.epl");
    TIntro::ErzeugeHauptfenster = [this] {
        m = new TMain;
        m->FormCreate();
    };
    ZeigeIntro();  // never shown, so it does not wait for a click
    TIntro::ErzeugeHauptfenster = nullptr;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(G().Cell(1, 1), "G300001");
    EXPECT_EQ(G().Cell(2, 1), "Milk, whole");  // no guidance texts
    EXPECT_EQ(G().Cell(2, 2), "");
}

}  // namespace kestrum::test
namespace kestrum::test {

// Every change of what the plan file stores marks the plan, so closing asks first; after Save and
// Open the window shows what it showed before.
class PlanAenderung : public MainFenster {
protected:
    void SetUp() override {
        MainFenster::SetUp();
        for (int i = 1; i <= 3; ++i) EmpfehlungsTabelle[i].name = "File group " + std::to_string(i);
        Hilfszahl3 = 3;
        Sprachtexte[248] = "Plan information";
        Sprachtexte[249] = "Text:";
        Portionsnamen[5] = "slice";
        LebensmittelTabelle[2].portion[1] = 45;  // bread
        LebensmittelTabelle[2].portionsname[1] = 5;
    }
    void OeffnePlan() {
        PlanModell p;
        Zeile(p, 1, "B100001", "150", "1 medium");
        Ueberschrift(p, 2, "Lunch");
        Zeile(p, 4, "C200001", "80");
        Zeile(p, 5, "G300001", "200");
        person_typ person = Personendaten;
        person.Tage = 1;
        person.Empfehlungsgruppe = 1;
        person.PlanInfo = "Week one";
        SchreibePlan(Pfad("plan.epl"), p, person, AnthroFelder{});
        DateiZumOeffnen = Pfad("plan.epl");
        if (!m) {
            Oeffne();
        } else {
            m->FormActivate();
        }
        ASSERT_EQ(G().Cell(1, 5), "G300001");
        ASSERT_FALSE(m->Geaendert());
    }
    // What the window shows of the plan: the stored cells, days, group and plan information.
    std::vector<std::string> Gezeigt() {
        std::vector<std::string> v;
        for (int r = 1; r <= 8; ++r) v.push_back(G().Cell(1, r) + "|" + G().Cell(2, r) + "|" + G().Cell(3, r) + "|" + G().Cell(4, r));
        v.push_back("days " + m->Edit1->text().toStdString());
        v.push_back("group " + m->ComboBox1->currentText().toStdString());
        v.push_back("info " + Personendaten.PlanInfo);
        return v;
    }
    // Save, New and Open again: the window shows what it showed before the save.
    void SpeichertWieGezeigt() {
        const std::vector<std::string> gezeigt = Gezeigt();
        m->Speichern2Click();
        m->Neu1Click();
        DateiZumOeffnen = Pfad("plan.epl");
        m->FormActivate();
        EXPECT_EQ(Gezeigt(), gezeigt);
    }
    bool Fokus() {
        G().setFocus();
        QApplication::processEvents();
        return G().hasFocus();
    }
    void Markiere(int von, int bis) {
        G().SetCurrent(2, von);
        G().selectionModel()->select(QItemSelection(G().model()->index(von - 1, 0), G().model()->index(bis - 1, 3)),
                                     QItemSelectionModel::ClearAndSelect);
    }
};

TEST_F(PlanAenderung, EveryStoredChangeAsksAtCloseAndReadsBackAsShown) {
    struct Fall {
        const char* name;
        bool fokus;  // the row command acts only with the grid focused
        std::function<void(SkriptDialoge&)> aendere;
    };
    const Fall faelle[] = {
        {"days", false, [&](SkriptDialoge&) { m->Edit1->setValue(3); }},
        {"group", false,
         [&](SkriptDialoge&) {
             m->ComboBox1->setCurrentIndex(2);
             m->ComboBox1Change();
         }},
        {"a heading typed into an empty row", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 3);
             Tippe("Dinner");
         }},
        {"a heading after the last food", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 7);
             Tippe("Snack");
         }},
        {"a heading's text changed", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 2);
             Tippe("\b\bge");
         }},
        {"a food's name backspaced away", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 4);
             Tippe(std::string(20, '\b'));
         }},
        {"an amount typed", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(3, 1);
             Tippe("\b\b\b90");
         }},
        {"a food found by its name", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 6);
             Tippe("salt\r5");
         }},
        {"a portion chosen", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(3, 4);
             m->PortionClick();
             auto* w = OffenesFenster<TPortionen>();
             ASSERT_NE(w, nullptr);
             w->BitBtn1Click();
         }},
        {"a heading from the heading window", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 4);
             NeueUeberschrift = "Afternoon";
             m->FormActivate();
         }},
        {"the plan information", false,
         [&](SkriptDialoge& d) {
             d.ErwarteEingabe(std::string("Week two"));
             m->TextzumPlan1Click();
         }},
        {"a row cleared", false,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 4);
             m->Lschen1Click();
         }},
        {"empty rows deleted, the heading kept", false,
         [&](SkriptDialoge& d) {
             d.ErwarteMeldung(Knopf::Nein, "Delete this row as well?");
             m->LschenleererZeilen1Click(true);
         }},
        {"sorted by energy", false,
         [&](SkriptDialoge& d) {
             d.ErwarteMeldung(Knopf::Ja, "Sort?");
             G().SetCurrent(5, 1);
             m->StringGrid1DblClick();
         }},
        {"rows cut", true,
         [&](SkriptDialoge&) {
             Markiere(1, 2);
             m->Ausschneiden1Click(true);
         }},
        {"rows pasted", true,
         [&](SkriptDialoge&) {
             Markiere(4, 5);
             m->Ausschneiden1Click(false);
             G().SetCurrent(2, 1);
             m->Einfgen2Click();
         }},
        {"an empty row inserted", true,
         [&](SkriptDialoge&) {
             G().SetCurrent(2, 2);
             m->Leerzeile1Click();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        if (f.fokus && !Fokus()) continue;  // no keyboard focus on this platform
        const std::vector<std::string> vorher = Gezeigt();
        SkriptDialogeScope d;
        f.aendere(*d);
        const std::vector<std::string> gezeigt = Gezeigt();
        EXPECT_NE(gezeigt, vorher);
        EXPECT_TRUE(m->Geaendert());
        d->ErwarteMeldung(Knopf::Abbrechen, "Save before closing?");
        EXPECT_FALSE(m->FormClose());
        m->Speichern2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
        m->Neu1Click();
        DateiZumOeffnen = Pfad("plan.epl");
        m->FormActivate();
        EXPECT_EQ(Gezeigt(), gezeigt);
    }
}

// Commands and keys that leave what the file stores as it was do not mark the plan.
TEST_F(PlanAenderung, OnlyARealChangeMarksThePlan) {
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"the group already set",
         [&] {
             m->ComboBox1->setCurrentIndex(0);
             m->ComboBox1Change();
         }},
        {"Enter on a filled amount", [&] {
             G().SetCurrent(3, 4);
             Tippe("\r");
         }},
        {"a letter in the amount column of a row without portion", [&] {
             G().SetCurrent(3, 4);
             Tippe("x");
         }},
        {"clearing an empty row", [&] {
             G().SetCurrent(2, 3);
             m->Lschen1Click();
         }},
        {"pasting without a clipboard", [&] {
             std::filesystem::remove(Zwischendatei());
             G().SetCurrent(2, 1);
             m->Einfgen2Click();
         }},
    };
    for (const auto& [name, tue] : faelle) {
        SCOPED_TRACE(name);
        OeffnePlan();
        SkriptDialogeScope d;
        tue();
        EXPECT_FALSE(m->Geaendert());
    }
}

// A choice in the portion window or the pick list goes into the row the window was opened for,
// wherever the cursor went meanwhile; a row that no longer holds what it held refuses it.
TEST_F(PlanAenderung, AChoiceGoesIntoTheRowItWasMadeFor) {
    OeffnePlan();
    G().SetCurrent(3, 4);
    m->PortionClick();
    G().SetCurrent(2, 5);  // a click into another row
    ASSERT_NE(OffenesFenster<TPortionen>(), nullptr);
    OffenesFenster<TPortionen>()->BitBtn1Click();
    EXPECT_EQ(G().Cell(3, 4), "45");
    EXPECT_EQ(G().Cell(4, 4), "1 slice");
    EXPECT_EQ(G().Cell(3, 5), "200");
    EXPECT_EQ(G().Cell(4, 5), "");

    G().SetCurrent(2, 6);
    Tippe("i\r");  // two hits: the pick list
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    G().SetCurrent(2, 1);
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(1, 0));
    const int gewaehlt = wahl->LebensmittelInReihe(2);
    wahl->Waehle();
    EXPECT_EQ(G().Cell(1, 6), LebensmittelTabelle[gewaehlt].code);
    EXPECT_EQ(G().Cell(1, 1), "B100001");
    EXPECT_EQ(G().Row(), 6);
}

TEST_F(PlanAenderung, AChoiceForARowThatChangedIsRefused) {
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"the row cleared", [&] {
             G().SetCurrent(2, 4);
             m->Lschen1Click();
         }},
        {"the rows sorted", [&] {
             SkriptDialogeScope d;
             d->ErwarteMeldung(Knopf::Ja, "Sort?");
             G().SetCurrent(5, 1);
             m->StringGrid1DblClick();
         }},
        {"another food typed", [&] {
             G().SetCurrent(2, 4);
             Tippe(std::string(20, '\b') + "milk\r");
         }},
        {"a heading inserted above", [&] {
             G().SetCurrent(2, 2);
             NeueUeberschrift = "Afternoon";
             m->FormActivate();
         }},
    };
    for (const auto& [name, tue] : faelle) {
        SCOPED_TRACE(name);
        for (bool portion : {true, false}) {
            SCOPED_TRACE(portion ? "portion window" : "pick list");
            OeffnePlan();
            if (portion) {
                G().SetCurrent(3, 4);
                m->PortionClick();
            } else {
                G().SetCurrent(2, 4);
                Tippe(std::string(20, '\b') + "i\r");
            }
            QWidget* w = portion ? static_cast<QWidget*>(OffenesFenster<TPortionen>())
                                 : static_cast<QWidget*>(OffenesFenster<TLebensmittelwahl>());
            ASSERT_NE(w, nullptr);
            QApplication::processEvents();
            tue();
            const std::vector<std::string> vorher = Gezeigt();
            SkriptDialogeScope d;
            d->ErwarteMeldung(Knopf::Ok, "has changed since the window was opened");
            if (portion)
                static_cast<TPortionen*>(w)->BitBtn1Click();
            else
                static_cast<TLebensmittelwahl*>(w)->Waehle();
            EXPECT_TRUE(d->AllesBeantwortet());
            EXPECT_EQ(Gezeigt(), vorher);
            EXPECT_EQ(GewaehlteMenge, 0);
            EXPECT_EQ(GewaehltesLebensmittel, 0);
        }
    }
}

// A name typed over that matches nothing: a food row shows its food again, a row of a code the
// table no longer knows goes, an empty row stays empty; nothing counts without a name.
TEST_F(PlanAenderung, ANameThatMatchesNothingLeavesNoNamelessRow) {
    struct Fall {
        int zeile;
        const char* erwartet;
    } faelle[] = {{4, "C200001|Bread, wholemeal|80|"}, {3, "|||"}, {5, "|||"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        OeffnePlan();
        if (f.zeile == 5) {
            m->Plan()[5].code = "Q999999";  // a food taken out of the table since
            m->ZeigePlan();
        }
        G().SetCurrent(2, f.zeile);
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "No food was found.");
        Tippe("xyzzyq\r");
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(G().Cell(1, f.zeile) + "|" + G().Cell(2, f.zeile) + "|" + G().Cell(3, f.zeile) + "|" + G().Cell(4, f.zeile),
                  f.erwartet);
        if (f.zeile == 4) {
            EXPECT_EQ(G().Cell(5, 4), "  191,2");
        }
    }
}

}  // namespace kestrum::test
namespace kestrum::test {

// The box and an open chart show the rows as they stand after every change, however it came.
TEST_F(PlanAenderung, TheBoxAndAnOpenChartFollowEveryChangeOfTheRows) {
    BefehleSichern gesichert;
    int gezeichnet = 0;
    RegistriereBefehl(befehle::GrafikNeuZeichnen, std::function<void()>([&] { ++gezeichnet; }));
    struct Fall {
        const char* name;
        const char* modus;
        std::function<void()> aendere;
    };
    const Fall faelle[] = {
        {"a food's name backspaced away", "GA",
         [&] {
             G().SetCurrent(2, 4);
             Tippe(std::string(20, '\b'));
         }},
        {"a food's name backspaced away in its block", "ZA",
         [&] {
             G().SetCurrent(2, 5);
             Tippe(std::string(20, '\b'));
         }},
        {"an empty row inserted at the cursor", "EA",
         [&] {
             G().SetCurrent(2, 4);
             m->Leerzeile1Click();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anzeigemodus = f.modus;
        OeffnePlan();
        GrafikOffen = 'y';
        gezeichnet = 0;
        // Leerzeile1Click acts only with the grid focused.
        if (std::string(f.name).find("inserted") != std::string::npos && !Fokus()) continue;
        f.aendere();
        const Analysebox soll = BaueAnalysebox(Anzeigemodus, m->Plan(), G().Row());
        std::vector<std::string> gezeigt;
        for (int i = 0; i < m->ListBox1->count(); ++i) gezeigt.push_back(ZuCp1252(m->ListBox1->item(i)->text()));
        EXPECT_EQ(gezeigt, soll.zeilen);
        EXPECT_GT(gezeichnet, 0);
        GrafikOffen = 'n';
    }
    Anzeigemodus = "GA";
    // A new plan empties the box; an open chart shows the empty plan.
    OeffnePlan();
    GrafikOffen = 'y';
    gezeichnet = 0;
    m->Neu1Click();
    EXPECT_GT(gezeichnet, 0);
    GrafikOffen = 'n';
}

// Typing over a food's name and closing the pick list without a choice: the row counts its food
// and shows it again, and the file holds what the window shows.
TEST_F(PlanAenderung, AFoodRowShowsItsFoodAgainWhenNoChoiceIsMade) {
    LebensmittelTabelle[3].name2 = "Butter milk";
    LebensmittelTabelle[4].name2 = "Butter salt";
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"a name typed over", [&] { Tippe(std::string(15, '\b') + "utter\r"); }},
        {"a food group from the popup menu", [&] { m->LMGruppen('B'); }},
    };
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        OeffnePlan();
        G().SetCurrent(2, 4);  // "Bread, wholemeal" 80 g
        const std::string werte = G().Cell(5, 4);
        weg();
        auto* wahl = OffenesFenster<TLebensmittelwahl>();
        ASSERT_NE(wahl, nullptr);
        QApplication::processEvents();
        wahl->close();  // Escape
        QApplication::processEvents();
        EXPECT_EQ(G().Cell(1, 4) + "|" + G().Cell(2, 4) + "|" + G().Cell(3, 4), "C200001|Bread, wholemeal|80");
        EXPECT_EQ(G().Cell(5, 4), werte);
        EXPECT_FALSE(m->Geaendert()) << "the search changed nothing";
        SpeichertWieGezeigt();
    }
    // Typing stopped by a click elsewhere, or by Save, leaves no foreign name on the food either.
    const std::pair<const char*, std::function<void()>> enden[] = {
        {"a click into another row", [&] { G().SetCurrent(2, 6); }},
        {"a click into the amount cell", [&] { G().SetCurrent(3, 4); }},
        {"Save", [&] { m->Speichern2Click(); }},
    };
    for (const auto& [name, ende] : enden) {
        SCOPED_TRACE(name);
        OeffnePlan();
        G().SetCurrent(2, 4);
        Tippe(std::string(15, '\b') + "utter");
        ende();
        EXPECT_EQ(G().Cell(2, 4), "Bread, wholemeal");
        m->Speichern2Click();
        const std::vector<std::string> gezeigt = Gezeigt();
        m->Neu1Click();
        DateiZumOeffnen = Pfad("plan.epl");
        m->FormActivate();
        EXPECT_EQ(Gezeigt(), gezeigt);
    }
}

// A portion text stays while its amount stays and goes with a new amount.
TEST_F(PlanAenderung, APortionTextStaysExactlyWhileItsAmountStays) {
    {
        std::ofstream f(Pfad("rezepte.dat"), std::ios::binary);
        f << "250\t_000001\tMuesli\r\nZusammensetzung:\r\n150\tG300001\tMilk\t1 glass\r\n\r\nNotes\r\n\r\n";
    }
    struct Fall {
        const char* name;
        int zeile;
        const char* portion;  // row `zeile` afterwards
        std::function<void()> tue;
    };
    const Fall faelle[] = {
        {"Enter on the amount", 1, "1 medium", [&] {
             G().SetCurrent(3, 1);
             Tippe("\r");
         }},
        {"a letter typed on the amount", 1, "1 medium", [&] {
             G().SetCurrent(3, 1);
             Tippe("x");
         }},
        {"a sixth digit", 1, "1 medium", [&] {
             m->Plan()[1].menge = "15000";
             m->ZeigePlan();
             G().SetCurrent(3, 1);
             Tippe("5");
         }},
        {"p and Cancel in the portion window", 1, "1 medium", [&] {
             G().SetCurrent(3, 1);
             Tippe("p");
             auto* w = OffenesFenster<TPortionen>();
             ASSERT_NE(w, nullptr);
             w->close();
             QApplication::processEvents();
         }},
        {"a row taken from a recipe, then Enter", 4, "1 glass", [&] {
             G().SetCurrent(2, 4);
             RezeptZumLaden = "_000001";
             m->FormActivate();
             G().SetCurrent(3, 4);
             Tippe("\r");
         }},
        {"a new amount typed", 1, "", [&] {
             G().SetCurrent(3, 1);
             Tippe("\b5");
         }},
        {"the same amount typed again", 1, "1 medium", [&] {
             G().SetCurrent(3, 1);
             Tippe("\b0");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        f.tue();
        EXPECT_EQ(G().Cell(4, f.zeile), f.portion);
        SpeichertWieGezeigt();
    }
}

}  // namespace kestrum::test
namespace kestrum::test {

// The food a row already holds, found again by its name or chosen again from the pick list, is no
// change: the amount stays, so its portion text stays and the plan is not marked. Another food
// in its place is a change.
TEST_F(PlanAenderung, TheSameFoodChosenAgainKeepsTheRowAsItWas) {
    LebensmittelTabelle[3].name2 = "Butter milk";  // group B then offers a pick list
    LebensmittelTabelle[4].name2 = "Butter salt";
    auto waehle = [&](int lm) {
        auto* wahl = OffenesFenster<TLebensmittelwahl>();
        ASSERT_NE(wahl, nullptr);
        QApplication::processEvents();
        for (int k = 1; k <= wahl->LM_Wahl->model()->rowCount(); ++k)
            if (wahl->LebensmittelInReihe(k) == lm) {
                wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(k - 1, 0));
                wahl->Waehle();
                return;
            }
        ADD_FAILURE() << "food " << lm << " not in the pick list";
    };
    struct Fall {
        const char* name;
        std::function<void()> tue;
        const char* zeile;  // row 1 afterwards
        bool geaendert;
    };
    const Fall faelle[] = {
        {"Enter on the unchanged name", [&] { Tippe("\r"); }, "B100001|Apple, raw|150|1 medium", false},
        {"the same food from the pick list", [&] {
             m->LMGruppen('B');
             waehle(1);
         },
         "B100001|Apple, raw|150|1 medium", true},  // the group letter stood in the row meanwhile
        {"another food from the pick list", [&] {
             m->LMGruppen('B');
             waehle(3);
         },
         "G300001|Milk, whole|150|", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        G().SetCurrent(2, 1);
        f.tue();
        EXPECT_EQ(G().Cell(1, 1) + "|" + G().Cell(2, 1) + "|" + G().Cell(3, 1) + "|" + G().Cell(4, 1), f.zeile);
        EXPECT_EQ(m->Geaendert(), f.geaendert);
        SpeichertWieGezeigt();
    }
}

// A text typed over a food's name is a search. Whatever reads or writes the plan meanwhile (a
// report, the letter, Save with the pick list open, a row command) ends the typing first and
// gets the food's name; the search text itself is no change of the plan.
TEST_F(PlanAenderung, ATextTypedOverAFoodNeverLeavesTheWindow) {
    LebensmittelTabelle[3].name2 = "Butter milk";  // "Butter" then offers a pick list
    LebensmittelTabelle[4].name2 = "Butter salt";
    BefehleSichern sicher;
    std::string gelesen;
    for (const char* n : {befehle::Planbericht, befehle::Beratungsbrief})
        RegistriereBefehl(n, Befehl([&](const Befehlsargumente&) { gelesen = Main->Plan()[4].name; }));
    struct Fall {
        const char* name;
        bool fokus;
        std::function<void()> tue;
        const char* zeile4;  // cells 1..4 of row 4 afterwards
    };
    const Fall faelle[] = {
        {"the plan report", false, [&] { m->Aktion("Gesamtanalyseganz")->trigger(); }, "C200001|Bread, wholemeal|80|"},
        {"the counselling letter", false, [&] { m->Aktion("Kommentar1")->trigger(); }, "C200001|Bread, wholemeal|80|"},
        {"Save with the pick list open and the cursor in another row", false,
         [&] {
             Tippe("\r");
             ASSERT_NE(OffenesFenster<TLebensmittelwahl>(), nullptr);
             G().SetCurrent(2, 2);
             m->Speichern2Click();
             Planinhalt gespeichert;
             ASSERT_TRUE(LiesPlan(Pfad("plan.epl"), gespeichert));
             gelesen = gespeichert.plan[4].name;
             OffenesFenster<TLebensmittelwahl>()->close();  // Escape afterwards
             QApplication::processEvents();
         },
         "C200001|Bread, wholemeal|80|"},
        {"Insert row", true, [&] { m->Leerzeile1Click(); }, "|||"},
        {"Delete empty rows", false,
         [&] {
             SkriptDialogeScope d;
             d->ErwarteMeldung(Knopf::Nein);  // "Lunch" stays
             m->LschenleererZeilen1Click(true);
             gelesen = G().Cell(2, 3);
         },
         "G300001|Milk, whole|200|"},
        {"Copy", true,
         [&] {
             m->Ausschneiden1Click(false);
             PlanModell kopie;
             ASSERT_EQ(kopie.Einfuegen(1), 1);
             gelesen = kopie[1].name;
         },
         "C200001|Bread, wholemeal|80|"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        if (f.fokus && !Fokus()) continue;  // no keyboard focus on this platform
        gelesen.clear();
        G().SetCurrent(2, 4);  // "Bread, wholemeal" 80 g
        Tippe(std::string(15, '\b') + "utter");
        ASSERT_EQ(G().Cell(2, 4), "Butter");
        EXPECT_FALSE(m->Geaendert()) << "a search text is no change";
        SkriptDialogeScope d;
        f.tue();
        if (std::string(f.name) != "Insert row") {
            EXPECT_EQ(gelesen, "Bread, wholemeal");
        }
        EXPECT_EQ(G().Cell(1, 4) + "|" + G().Cell(2, 4) + "|" + G().Cell(3, 4) + "|" + G().Cell(4, 4), f.zeile4);
        const bool verschoben = std::string(f.name) == "Insert row" || std::string(f.name) == "Delete empty rows";
        if (std::string(f.name) == "Insert row") {
            EXPECT_EQ(G().Cell(1, 5) + "|" + G().Cell(2, 5) + "|" + G().Cell(3, 5), "C200001|Bread, wholemeal|80");
        }
        // Rows that moved are a change; the search text alone is none.
        EXPECT_EQ(m->Geaendert(), verschoben);
        SpeichertWieGezeigt();
    }
}

// A cell typed back to what it held: the amount's portion text comes back, and a plan that was
// not marked before is not marked now (a change made meanwhile keeps its mark).
TEST_F(PlanAenderung, ACellTypedBackIsNoChange) {
    struct Fall {
        const char* name;
        bool vorherGeaendert;
        std::function<void()> tue;
        const char* zeile1;
    };
    const Fall faelle[] = {
        {"an amount, Backspace and the same digit", false, [&] { Tippe("\b0"); }, "B100001|Apple, raw|150|1 medium"},
        {"an amount typed shorter and back", false, [&] { Tippe("\b\b50"); }, "B100001|Apple, raw|150|1 medium"},
        {"the same after another change", true, [&] { Tippe("\b0"); }, "B100001|Apple, raw|150|1 medium"},
        {"a name typed over and the cursor moved on", false,
         [&] {
             G().SetCurrent(2, 1);
             Tippe("x");
             G().SetCurrent(2, 3);
         },
         "B100001|Apple, raw|150|1 medium"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        if (f.vorherGeaendert) m->Edit1->setValue(2);
        ASSERT_EQ(m->Geaendert(), f.vorherGeaendert);
        G().SetCurrent(3, 1);
        f.tue();
        EXPECT_EQ(G().Cell(1, 1) + "|" + G().Cell(2, 1) + "|" + G().Cell(3, 1) + "|" + G().Cell(4, 1), f.zeile1);
        EXPECT_EQ(m->Geaendert(), f.vorherGeaendert);
    }
    // Typed to another amount the row is changed, and the portion text is gone.
    OeffnePlan();
    G().SetCurrent(3, 1);
    Tippe("\b5");
    EXPECT_EQ(G().Cell(4, 1), "");
    EXPECT_TRUE(m->Geaendert());
}

// "No" to "save it first?" gives the edits up only for the plan that replaces them: when nothing
// replaces the plan, it keeps its edits and its mark, and closing still asks.
TEST_F(PlanAenderung, NoToSaveFirstKeepsTheMarkUntilAPlanReplacesIt) {
    PlanModell fremd;
    Zeile(fremd, 1, "Z999999", "80");
    SchreibePlan(Pfad("unknown.epl"), fremd, Personendaten, AnthroFelder{});
    PlanModell anderer;
    Zeile(anderer, 1, "G300001", "250");
    SchreibePlan(Pfad("other.epl"), anderer, Personendaten, AnthroFelder{});
    struct Fall {
        const char* name;
        std::function<void(SkriptDialoge&)> tue;
        bool ersetzt;
        const char* code = "";  // of the plan that replaced it
    };
    const Fall faelle[] = {
        {"Open, No, Escape in the file dialog",
         [&](SkriptDialoge& d) {
             d.ErwarteOeffnen(std::nullopt);
             m->ffnen1Click();
         },
         false},
        {"a recent file that is gone",
         [&](SkriptDialoge& d) {
             d.ErwarteMeldung(Knopf::Ok, "gone.epl");
             m->Aktion("N21")->trigger();
         },
         false},
        // A code the table lacks no longer stops the Open: the plan is read with that row kept
        // and named, so it replaces the one shown.
        {"Open of a plan with a code the table lacks",
         [&](SkriptDialoge& d) {
             d.ErwarteOeffnen(Pfad("unknown.epl"));
             d.ErwarteMeldung(Knopf::Ok, "the code is not in the food table");
             m->ffnen1Click();
         },
         true, "Z999999"},
        {"Open of another plan",
         [&](SkriptDialoge& d) {
             d.ErwarteOeffnen(Pfad("other.epl"));
             m->ffnen1Click();
         },
         true, "G300001"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        OeffnePlan();
        Einstellungen.planDateien[1] = Pfad("plan.epl");
        Einstellungen.planDateien[2] = Pfad("gone.epl");
        Einstellungen.planDateien[3].clear();
        Einstellungen.planDateien[4].clear();
        m->DateiListe();
        G().SetCurrent(2, 3);
        Tippe("Snack");
        ASSERT_TRUE(m->Geaendert());
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
        f.tue(*d);
        EXPECT_TRUE(d->AllesBeantwortet());
        QApplication::processEvents();
        if (f.ersetzt) {
            EXPECT_EQ(G().Cell(1, 1), f.code);
            EXPECT_FALSE(m->Geaendert());
            continue;
        }
        EXPECT_EQ(G().Cell(2, 3), "Snack");
        EXPECT_EQ(m->Dateiname(), Pfad("plan.epl"));
        EXPECT_TRUE(m->Geaendert());
        // A recent file that could not be opened keeps its place in the list.
        EXPECT_EQ(Einstellungen.planDateien[1], Pfad("plan.epl"));
        EXPECT_EQ(Einstellungen.planDateien[2], Pfad("gone.epl"));
        // The next Open asks again, and so does closing.
        d->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
        d->ErwarteOeffnen(std::nullopt);
        m->ffnen1Click();
        d->ErwarteMeldung(Knopf::Abbrechen, "Save before closing?");
        EXPECT_FALSE(m->FormClose());
        EXPECT_TRUE(d->AllesBeantwortet());
    }
}

}  // namespace kestrum::test
