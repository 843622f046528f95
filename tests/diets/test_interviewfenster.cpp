// The dietary interview offscreen: five foods answered with the keys, the buttons and the
// portion window and transferred to the plan window; grams reaching the item that asked for
// them; saving, reopening and every way of closing; adding and replacing foods; the
// information lists; a faulty outline file.
#include "DiaetFixture.h"
#include "core/Befehle.h"
#include "diets/Interview.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Portionen.h"

#include <QKeyEvent>
#include <functional>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace kestrum::test {
namespace {

template <typename W>
W* OffenesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// Items in display order: 1 heading, 2 apple, 3 milk, 4 heading, 5 bread, 6 salt, 7 macro food.
const char* const kVorlage =
    "Fruit and milk\r\n\tB100001 Apple, raw\r\n\tG300001 Milk\r\n"
    "Bread and more\r\n\tC200001 Bread, wholemeal\r\n\tS400001 Salt\r\n\tX500001 Macro test food, with a long name\r\n";

// An item's text: the food padded to 40 columns, the frequency and the grams.
std::string Punkt(const std::string& essen, const std::string& haeufigkeit, const std::string& gramm = {}) {
    std::string s = essen;
    s.resize(40, ' ');
    return s + haeufigkeit + gramm;
}

class Interviewfenster : public DiaetFenster {
protected:
    void SetUp() override {
        DiaetFenster::SetUp();
        Sprachtexte[137] = "Save the interview?";
        Sprachtexte[138] = "Nutrients per 100 g";
        Sprachtexte[139] = "Add a food";
        Sprachtexte[140] = "Food:";
        Sprachtexte[711] = "The outline has a fault:";
        testordner.Schreibe("intervie.dat", kVorlage);
    }
    TInterview* Interview() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Interview));
        return Einzelfenster<TInterview>::Instanz();
    }
    // The portion window that a frequency opened: grams typed, OK.
    static void Gramm(const char* gramm) {
        auto* p = OffenesFenster<TPortionen>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PortionsModus, 'w');
        p->Edit1->setText(gramm);
        p->BitBtn1Click();
        QApplication::processEvents();
    }
    static void Taste(TInterview* i, char c) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(i->Outline1, &k);
    }
    static std::string TextVon(TInterview* i, int n) {
        i->SetzeAktuell(n);
        return i->AktuellerText();
    }
};

TEST_F(Interviewfenster, FiveFoodsAnsweredBecomeTheDailyAmountsOfTheOneDayPlan) {
    OeffnePlanfenster();
    TInterview* i = Interview();
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(i->Button[2]->text(), QString::fromUtf8("v\u00BC"));
    EXPECT_EQ(i->Outline1->topLevelItemCount(), 2);
    EXPECT_EQ(TextVon(i, 7), "X500001 Macro test food, with a long nam");  // the template is cut to 40
    EXPECT_FALSE(i->Geaendert());

    i->SetzeAktuell(2);
    i->Button[9]->click();  // "7" a week, 150 g a serving: 150 g a day
    Gramm("150");
    EXPECT_EQ(i->Aktuell(), 3);  // on to the next food
    Taste(i, '3');               // milk 3 times, 60 g: 25.7 g
    Gramm("60");
    i->SetzeAktuell(5);
    Taste(i, 'v');               // bread a quarter, 200 g; then twice more: 0.75 a week, 21.4 g
    Gramm("200");
    i->SetzeAktuell(5);
    Taste(i, 'v');
    Taste(i, 'v');
    EXPECT_EQ(OffenesFenster<TPortionen>(), nullptr);  // a step on keeps the grams
    i->SetzeAktuell(6);
    i->Button[1]->click();       // salt: "0", no grams asked
    EXPECT_EQ(OffenesFenster<TPortionen>(), nullptr);
    i->SetzeAktuell(7);
    i->Button[3]->click();       // macro food once, 100 g: 14.3 g
    Gramm("100");

    EXPECT_EQ(TextVon(i, 2), Punkt("B100001 Apple, raw", "7.00", "   150"));
    EXPECT_EQ(TextVon(i, 5), Punkt("C200001 Bread, wholemeal", "0.75", "   200"));
    EXPECT_EQ(TextVon(i, 6), Punkt("S400001 Salt", "0.00"));
    EXPECT_TRUE(i->Geaendert());

    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        i->Uberfuhren->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->isVisible());
    StringGrid& g = *m->StringGrid1;
    // Each group with answers as a heading between empty rows (an opened one without the
    // outline's mark), then its foods with the table's names.
    EXPECT_EQ(g.Cell(2, 2), "Fruit and milk");
    const std::vector<std::pair<int, std::vector<std::string>>> zeilen = {
        {4, {"B100001", "Apple, raw", "150"}},  {5, {"G300001", "Milk, whole", "26"}},
        {9, {"C200001", "Bread, wholemeal", "21"}}, {10, {"S400001", "Salt, iodised", "0"}},
        {11, {"X500001", "Macro test food", "14"}},
    };
    for (const auto& [r, z] : zeilen) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.Cell(1, r), z[0]);
        EXPECT_EQ(g.Cell(2, r), z[1]);
        EXPECT_EQ(g.Cell(3, r), z[2]);
    }
    EXPECT_EQ(g.Cell(2, 7), "Bread and more");
    EXPECT_EQ(g.Cell(1, 12), "");
    EXPECT_EQ(m->Dateiname(), Programmordner + "intervie.epl");
    EXPECT_FALSE(m->Geaendert());
    EXPECT_EQ(Personendaten.Tage, 1);
}

TEST_F(Interviewfenster, GramsGoToTheItemThatAskedForThemWhereverTheCursorIs) {
    TInterview* i = Interview();
    i->SetzeAktuell(2);
    i->Haufigkeit('2');
    i->SetzeAktuell(5);  // the user moves on while the portion window is open
    Gramm("150");
    EXPECT_EQ(TextVon(i, 2), Punkt("B100001 Apple, raw", "2.00", "   150"));
    EXPECT_EQ(TextVon(i, 5), "C200001 Bread, wholemeal");
    // Asked again, the grams replace the earlier ones.
    i->SetzeAktuell(2);
    i->Haufigkeit('2');
    Gramm("80");
    EXPECT_EQ(TextVon(i, 2), Punkt("B100001 Apple, raw", "2.00", "    80"));
    // Cancelled: the frequency stays without grams.
    i->SetzeAktuell(3);
    i->Haufigkeit('4');
    OffenesFenster<TPortionen>()->BitBtn2->click();
    QApplication::processEvents();
    EXPECT_EQ(TextVon(i, 3), Punkt("G300001 Milk", "4.00"));
    EXPECT_EQ(GewaehlteMenge, 0);
}

TEST_F(Interviewfenster, SavedInterviewsReopenAsTheyWereAndEveryCloseAsksFirst) {
    TInterview* i = Interview();
    i->SetzeAktuell(2);
    i->Haufigkeit('2');
    Gramm("150");
    {
        // Close: Yes, and the save dialog is cancelled: the window stays with its answers.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ja, "Save the interview?");
        s->ErwarteSpeichern(std::nullopt);
        i->BitBtn1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(i->isVisible());
    EXPECT_TRUE(i->Geaendert());
    {
        SkriptDialogeScope s;
        s->ErwarteSpeichern(Pfad("anna"));
        EXPECT_TRUE(i->SpeichernClick());
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->Geaendert());
    EXPECT_EQ(i->Datei(), Pfad("anna.int"));
    EXPECT_TRUE(i->windowTitle().contains("anna.int"));
    const std::string gespeichert = Testordner::Lies(Pfad("anna.int"));
    EXPECT_EQ(gespeichert.substr(0, 16), "#Fruit and milk\r");
    EXPECT_NE(gespeichert.find("\r\n\t" + Punkt("B100001 Apple, raw", "2.00", "   150") + "\r\n\tG300001 Milk\r\n"),
              std::string::npos);

    i->SetzeAktuell(3);
    i->Haufigkeit('0');
    {
        // Open: No to saving, then the open dialog cancelled: the changes are still marked.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        s->ErwarteOeffnen(std::nullopt);
        i->Oeffnen_->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_TRUE(i->Geaendert());
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        s->ErwarteOeffnen(Pfad("anna.int"));
        i->Oeffnen_->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->Geaendert());
    EXPECT_EQ(TextVon(i, 2), Punkt("B100001 Apple, raw", "2.00", "   150"));  // not cut
    EXPECT_EQ(TextVon(i, 3), "G300001 Milk");

    // The title bar's close asks too; unchanged, it just closes.
    i->Haufigkeit('1');
    Gramm("30");
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        EXPECT_TRUE(i->close());
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->isVisible());
    // Opened again, it starts from the template.
    i = Interview();
    EXPECT_EQ(TextVon(i, 2), "B100001 Apple, raw");
    EXPECT_FALSE(i->Geaendert());
}

// The portion window and the pick list belong to the interview that opened them: they close with
// it, however it closes, and the next interview starts without them.
TEST_F(Interviewfenster, ThePortionWindowAndThePickListCloseWithTheInterview) {
    struct Fall {
        const char* was;
        std::function<void(TInterview*)> schliessen;
    };
    OeffnePlanfenster();
    const std::vector<Fall> faelle = {
        {"the close button", [](TInterview* i) { i->BitBtn1->click(); }},
        {"the title bar", [](TInterview* i) { i->close(); }},
        {"the transfer", [](TInterview* i) { i->Uberfuhren->click(); }},
    };
    for (const Fall& f : faelle)
        for (const bool liste : {false, true}) {
            SCOPED_TRACE(std::string(f.was) + (liste ? ", pick list open" : ", portion window open"));
            TInterview* i = Interview();
            i->SetzeAktuell(2);
            if (liste) {
                i->Ersetzen->click();
            } else {
                i->Button[9]->click();
            }
            QWidget* offen = liste ? static_cast<QWidget*>(OffenesFenster<TLebensmittelwahl>())
                                   : static_cast<QWidget*>(OffenesFenster<TPortionen>());
            ASSERT_NE(offen, nullptr);
            {
                SkriptDialogeScope s;
                if (i->Geaendert()) s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
                f.schliessen(i);
                EXPECT_TRUE(s->AllesBeantwortet());
            }
            QApplication::processEvents();
            EXPECT_FALSE(i->isVisible());
            EXPECT_EQ(OffenesFenster<TPortionen>(), nullptr);
            EXPECT_EQ(OffenesFenster<TLebensmittelwahl>(), nullptr);
        }
}

TEST_F(Interviewfenster, FoodsAddedAndReplacedThroughTheSearchAndThePickList) {
    TInterview* i = Interview();
    i->SetzeAktuell(1);
    {
        // A heading is no food: nothing to add before it.
        SkriptDialogeScope s;
        i->Hinzufuegen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    i->SetzeAktuell(2);
    {
        SkriptDialogeScope s;
        s->ErwarteEingabe("Salt");  // one hit: inserted at once before the apple
        i->Hinzufuegen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(i->Aktuell(), 2);
    EXPECT_EQ(i->AktuellerText(), "S400001 Salt, iodised");
    EXPECT_EQ(TextVon(i, 3), "B100001 Apple, raw");
    EXPECT_TRUE(i->Geaendert());

    // Replace: the whole table, the current food selected; the choice takes the item's place.
    i->SetzeAktuell(2);
    i->Ersetzen->click();
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(wahl->Treffer(), LebensmittelAnzahl);
    EXPECT_EQ(wahl->LebensmittelInReihe(wahl->AktuelleReihe()), 4);  // salt
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(1, 0));  // bread
    i->SetzeAktuell(6);
    wahl->Waehle();
    QApplication::processEvents();
    EXPECT_EQ(i->Aktuell(), 2);
    EXPECT_EQ(TextVon(i, 2), "C200001 Bread, wholemeal");
    EXPECT_EQ(TextVon(i, 3), "B100001 Apple, raw");
    int anzahl = 0;
    for (QTreeWidgetItemIterator it(i->Outline1); *it; ++it) ++anzahl;
    EXPECT_EQ(anzahl, 8);

    {
        // No hit: said so, nothing changes.
        SkriptDialogeScope s;
        s->ErwarteEingabe("Zzzz");
        s->ErwarteMeldung(Knopf::Ok, "No food was found.");
        i->Hinzufuegen->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
}

TEST_F(Interviewfenster, NutrientsAndRecipeIngredientsOfTheCurrentFood) {
    testordner.Schreibe("rezepte.dat",
                        "250\tX500001\tMacro test food\r\nZusammensetzung:\r\n60\tC200001\tBread\t\r\n"
                        " 40 \tQ999999\tUnknown\t\r\n190\tG300001\tMilk\t1 glass\r\n\r\n\r\n");
    TInterview* i = Interview();
    i->SetzeAktuell(2);
    i->Inhaltsstoffe->click();
    ASSERT_TRUE(i->Infofeld->isVisible());
    ASSERT_EQ(i->ListBox1->count(), 8);
    EXPECT_EQ(i->ListBox1->item(0)->text(), "Nutrients per 100 g");
    EXPECT_EQ(i->ListBox1->item(1)->text(), "Apple, raw");
    EXPECT_TRUE(i->ListBox1->item(3)->text().startsWith("Energy"));
    i->BitBtn2->click();
    EXPECT_FALSE(i->Infofeld->isVisible());

    i->Rezept->click();  // the apple is no recipe
    EXPECT_FALSE(i->Infofeld->isVisible());
    i->SetzeAktuell(7);
    i->Rezept->click();
    ASSERT_EQ(i->ListBox1->count(), 8);
    EXPECT_EQ(i->ListBox1->item(0)->text(), "Recipe");
    EXPECT_EQ(i->ListBox1->item(3)->text(), "60 g Bread, wholemeal");
    EXPECT_EQ(i->ListBox1->item(4)->text(), "190 g Milk, whole");
    // The ingredient the table lacks is named below the list, not left out.
    EXPECT_EQ(i->ListBox1->item(7)->text(), "40 g Unknown (Q999999)");
}

TEST_F(Interviewfenster, TheTransferWaitsForThePlanWindowsSaveQuestion) {
    OeffnePlanfenster();
    AendereDenPlan();
    TInterview* i = Interview();
    i->SetzeAktuell(2);
    i->Haufigkeit('7');
    Gramm("100");
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(std::nullopt);
        i->Uberfuhren->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    // The plan window kept its plan, the interview its answers.
    EXPECT_EQ(m->StringGrid1->Cell(1, 1), "C200001");
    EXPECT_TRUE(i->isVisible());
    EXPECT_TRUE(i->Geaendert());
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        s->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
        i->Uberfuhren->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->isVisible());
    EXPECT_EQ(m->StringGrid1->Cell(1, 4), "B100001");
    EXPECT_EQ(m->StringGrid1->Cell(3, 4), "100");
}

TEST_F(Interviewfenster, APlanChangedAfterTheLastTransferAndSavedUnderItsNameIsNotTheNextTransfer) {
    OeffnePlanfenster();
    TInterview* i = Interview();
    i->SetzeAktuell(2);
    i->Haufigkeit('7');
    Gramm("100");
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        i->Uberfuhren->click();
    }
    ASSERT_EQ(m->Dateiname(), Programmordner + "intervie.epl");
    AendereDenPlan();
    i = Interview();
    i->SetzeAktuell(5);
    i->Haufigkeit('7');
    Gramm("70");
    {
        // The changed plan is saved under the name the plan window suggests, its own file.
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Nein, "Save the interview?");
        s->ErwarteMeldung(Knopf::Ja, "Save the changed plan first?");
        s->ErwarteSpeichern(Programmordner + "intervie.epl");
        i->Uberfuhren->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_FALSE(i->isVisible());
    EXPECT_FALSE(m->Geaendert());
    EXPECT_NE(LiesDateiText(Programmordner + "intervie.epl").find("70\tC200001"), std::string::npos);
    // The bread of this transfer, not the 50 g typed into the plan window.
    std::vector<std::string> brot;
    for (int r = 1; r < m->StringGrid1->RowCount(); ++r)
        if (m->StringGrid1->Cell(1, r) == "C200001") brot.push_back(m->StringGrid1->Cell(3, r));
    EXPECT_EQ(brot, std::vector<std::string>{"70"});
}

TEST_F(Interviewfenster, AnOutlineWithALevelJumpOpensAndIsReportedOnce) {
    testordner.Schreibe("intervie.dat", "\t\tB100001 Apple, raw\r\nFruit\r\n\t\t\tG300001 Milk\r\n");
    SkriptDialogeScope s;
    s->ErwarteMeldung(Knopf::Ok, "line 1: level 3 after the start of the file");
    TInterview* i = Interview();
    EXPECT_TRUE(s->AllesBeantwortet());
    EXPECT_EQ(i->Outline1->topLevelItemCount(), 2);
    EXPECT_EQ(i->Outline1->topLevelItem(1)->child(0)->text(0), "G300001 Milk");
}

}  // namespace
}  // namespace kestrum::test
