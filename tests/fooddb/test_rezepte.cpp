// The recipe window offscreen: loading, editing and saving recipes, the save questions, adding
// and removing ingredients, the portion window, cooking schemes, search, and a recipe composed
// of delivered foods that the plan window then finds and takes into the plan.
#include "test_rezeptwelt.h"

#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Empfehlung.h"
#include "core/Person.h"
#include "fooddb/Rezepte.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Main.h"
#include "plan/Portionen.h"
#include "plan/Suche.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>

namespace kestrum::test {

namespace {

const char* kRezepte =
    "250\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n50\tM000001\tButter\t2 tbsp\r\n"
    "\r\nRub the butter into the flour.\r\nX marks _ the spot\r\n\r\n"
    "274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n16\tC000001\tWheat flour\t\r\n"
    "244\tG000001\tMilk\t1 cup\r\n\r\n\r\n\r\n"
    "300\tX000001\tVegetable soup\r\nZusammensetzung:\r\n300\tG000001\tMilk\t\r\n\r\n\r\n\r\n";

template <typename W>
W* OffenesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible()) return f;
    return nullptr;
}

}  // namespace

class RezepteFenster : public Rezeptwelt {
protected:
    SkriptDialogeScope dialoge;
    TRezepte* w = nullptr;

    void SetUp() override {
        Rezeptwelt::SetUp();
        Schreibe("rezepte.dat", kRezepte);
        Schreibe("ausbeute.dat", Ausbeutelinie("_000001", "Shortcrust", "0,8", {{31, "0.5"}}) + "\r\n");
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        Einzelfenster<TRezepte>::Entferne();
        Rezeptwelt::TearDown();
    }
    TRezepte* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Rezepte));
        w = Einzelfenster<TRezepte>::Instanz();
        return w;
    }
    StringGrid& G() { return *w->rz; }
    std::vector<std::string> Spalte(int c, int bis) {
        std::vector<std::string> v;
        for (int r = 1; r <= bis; ++r) v.push_back(G().Cell(c, r));
        return v;
    }
    void Tippe(int c, int r, const char* text) {
        G().SetCurrent(c, r);
        G().SimuliereEingabe(QString::fromUtf8(text));
        G().EndEdit();
    }
    std::string Titel() const { return ZuCp1252(w->windowTitle()); }
};

TEST_F(RezepteFenster, OeffnetMitDemErstenRezept) {
    Oeffne();
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->ListBox1->count(), 4);
    EXPECT_EQ(w->ListBox1->item(3)->text().toStdString(), "X000001 Vegetable soup");
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    EXPECT_EQ(Titel(), "Read and change recipes: _000001 Shortcrust");
    EXPECT_EQ(Spalte(1, 3), (std::vector<std::string>{"C000001", "M000001", ""}));
    EXPECT_EQ(Spalte(3, 2), (std::vector<std::string>{"200", "50"}));
    EXPECT_EQ(Spalte(4, 2), (std::vector<std::string>{"", "2 tbsp"}));
    EXPECT_EQ(Spalte(5, 2), (std::vector<std::string>{"693", "359"}));  // 200 x 1450 / 418.4, 50 x 3000 / 418.4
    EXPECT_EQ(G().Cell(5, 0), "kcal");
    EXPECT_EQ(G().RowCount(), 101);
    EXPECT_EQ(ZuCp1252(w->Memo1->toPlainText()), "Rub the butter into the flour.\nX marks _ the spot");
    EXPECT_EQ(ZuCp1252(w->Edit1->text()), "0,8");
    ASSERT_EQ(w->Ausbeute->RowCount(), 6);
    EXPECT_EQ(w->Ausbeute->Cell(0, 4), "Vitamin B1");
    EXPECT_EQ(w->Ausbeute->Cell(1, 4), "0,5");
    EXPECT_EQ(w->Ausbeute->Cell(1, 5), "1");
    EXPECT_FALSE(w->Geaendert());
    EXPECT_FALSE(w->BitBtn1->isEnabled());
}

TEST_F(RezepteFenster, OhneRezepteLeerMitGesperrtenBefehlen) {
    LebensmittelAnzahl = 3;  // flour, milk, butter
    std::filesystem::remove(ordner->Datei("rezepte.dat"));
    Oeffne();
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_EQ(w->GeladenerCode(), "");
    EXPECT_EQ(G().Cell(1, 1), "");
    for (QWidget* b : std::initializer_list<QWidget*>{w->Button1, w->Button2, w->Button3, w->GroupBox2, w->GroupBox3})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->Button4->isEnabled());
    EXPECT_FALSE(w->Geaendert());
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RezepteFenster, WechselFragtEinmalUndJaSpeichertZuerst) {
    Oeffne();
    Tippe(3, 1, "300");
    EXPECT_TRUE(w->Geaendert());
    EXPECT_EQ(G().Cell(5, 1), "1040");  // 300 x 1450 / 418.4 = 1039.7
    // Returning from another window changes nothing.
    w->FormActivate();
    EXPECT_TRUE(w->Geaendert());

    dialoge->ErwarteMeldung(Knopf::Ja, "not been saved");
    w->ListBox1->setCurrentRow(1);
    EXPECT_EQ(w->GeladenerCode(), "_000002");
    EXPECT_EQ(w->ListBox1->currentRow(), 1);
    EXPECT_FALSE(w->Geaendert());
    EXPECT_NE(Lies("rezepte.dat").find("350\t_000001\tShortcrust\r\nZusammensetzung:\r\n300\tC000001"),
              std::string::npos);
    EXPECT_NEAR(L("_000001").wert[1], (300 * 1450 + 50 * 3000) / 350.0 / 0.8, 0.01);
    EXPECT_EQ(Spalte(4, 3), (std::vector<std::string>{"", "", "1 cup"}));

    // No: the edits are dropped, nothing is written.
    const std::string vorher = Lies("rezepte.dat");
    Tippe(3, 1, "99");
    dialoge->ErwarteMeldung(Knopf::Nein, "not been saved");
    w->ListBox1->setCurrentRow(0);
    EXPECT_EQ(w->GeladenerCode(), "_000001");
    EXPECT_EQ(Lies("rezepte.dat"), vorher);
    EXPECT_EQ(G().Cell(3, 1), "300");
}

// A portion text belongs to its amount: a new amount takes it away, the same amount typed again
// keeps it; the printout and the file hold what the grid shows.
TEST_F(RezepteFenster, EinePortionBleibtGenauSolangeIhreMengeBleibt) {
    Oeffne();
    Tippe(3, 2, "60");
    EXPECT_EQ(Spalte(4, 2), (std::vector<std::string>{"", ""}));
    Tippe(3, 2, "6");
    Tippe(3, 2, "50");  // the amount the portion was chosen for, but after another one
    EXPECT_EQ(G().Cell(4, 2), "");
    ASSERT_TRUE(w->BitBtn1Click());
    EXPECT_NE(Lies("rezepte.dat").find("\r\n50\tM000001\tButter\t\r\n"), std::string::npos);

    w->ListBox1->setCurrentRow(1);
    Tippe(3, 3, "244");  // typed over with the same amount
    EXPECT_EQ(G().Cell(4, 3), "1 cup");
    Tippe(3, 3, "488");
    EXPECT_EQ(G().Cell(4, 3), "");
    dialoge->ErwarteMeldung(Knopf::Nein);
    w->close();
}

TEST_F(RezepteFenster, AbgelehntesSpeichernBehaeltRezeptUndFenster) {
    Oeffne();
    w->Edit1->setText("-1");
    emit w->Edit1->textEdited("-1");
    ASSERT_TRUE(w->Geaendert());
    // Switching: the refused save keeps the recipe in the window, and the list on it.
    dialoge->ErwarteMeldung(Knopf::Ja, "not been saved");
    dialoge->ErwarteMeldung(Knopf::Ok, "weight yield");
    w->ListBox1->setCurrentRow(2);
    EXPECT_EQ(w->GeladenerCode(), "_000001");
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    // Closing by the title bar asks too; a refused save keeps the window open.
    dialoge->ErwarteMeldung(Knopf::Ja, "not been saved");
    dialoge->ErwarteMeldung(Knopf::Ok, "weight yield");
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Geaendert());
    dialoge->ErwarteMeldung(Knopf::Nein, "not been saved");
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Lies("rezepte.dat"), kRezepte);
    // Opened again, it starts from the files.
    Oeffne();
    EXPECT_EQ(ZuCp1252(w->Edit1->text()), "0,8");
    EXPECT_FALSE(w->Geaendert());
}

// A food gone from the table (text import, code changed in the editor) stays in the recipe: the
// window names it, and the dish's values change only when the ingredient is back or deleted.
TEST_F(RezepteFenster, ZutatOhneLebensmittelWirdGenanntUndBleibt) {
    const std::string block =
        "340\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n"
        "90\tU010165\tPork, cured, salt pork, raw\t3 slices\r\n50\tM000001\tButter\t2 tbsp\r\n\r\nRub.\r\n\r\n";
    Schreibe("rezepte.dat", block);
    L("_000001").wert[1] = 1234;
    Oeffne();
    EXPECT_EQ(Spalte(2, 3), (std::vector<std::string>{"Wheat flour", "Pork, cured, salt pork, raw", "Butter"}));
    EXPECT_EQ(G().Cell(5, 2), "");
    EXPECT_TRUE(w->Label5->isVisible());
    EXPECT_NE(ZuCp1252(w->Label5->text()).find("Not in the food table"), std::string::npos);
    EXPECT_NE(ZuCp1252(w->Label5->text()).find("Pork, cured, salt pork, raw (U010165)"), std::string::npos);

    // Only the yield changed: the save asks first; No saves nothing and keeps the edit.
    w->Edit1->setText("0,9");
    emit w->Edit1->textEdited("0,9");
    dialoge->ErwarteMeldung(Knopf::Nein, "not in the food table: Pork, cured, salt pork, raw (U010165)");
    EXPECT_FALSE(w->BitBtn1Click());
    EXPECT_EQ(Lies("rezepte.dat"), block);
    EXPECT_TRUE(w->Geaendert());
    // Yes: every line written back, the dish's values as they were.
    dialoge->ErwarteMeldung(Knopf::Ja, "not in the food table");
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_FALSE(w->Geaendert());
    EXPECT_EQ(Lies("rezepte.dat"), block);
    EXPECT_EQ(Lies("ausbeute.dat").substr(0, 23), "_000001\tShortcrust\t0,9\t");
    EXPECT_EQ(L("_000001").wert[1], 1234);

    // The line deleted: nothing is missing any more, and the save computes the dish.
    G().SetCurrent(2, 2);
    w->Button6Click();
    EXPECT_FALSE(w->Label5->isVisible());
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_NEAR(L("_000001").wert[1], (200 * 1450 + 50 * 3000) / 250.0 / 0.9, 0.01);
    // Another recipe without such a line shows no note.
    w->ListBox1->setCurrentRow(1);
    EXPECT_FALSE(w->Label5->isVisible());
}

// A block that lost lines (its header says more than they weigh) and an ingredient without a code:
// named once at Open; Save asks before it recomputes the dish, and writes every line back.
TEST_F(RezepteFenster, BeschaedigtesRezeptWirdGenanntUndNurMitFrageNeuBerechnet) {
    const std::string rest = "\r\nRub.\r\n\r\n274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n244\tG000001\tMilk\t\r\n"
                             "\r\n\r\n\r\n";
    const std::string block = "340\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n"
                              "90\t\tPork, cured, salt pork, raw\t\r\n50\tM000001\tButter\t2 tbsp\r\n" + rest;
    Schreibe("rezepte.dat", block);
    L("_000001").wert[1] = 1234;
    L("_000002").wert[1] = 55;
    dialoge->ErwarteMeldung(Knopf::Ok, "rezepte.dat, line 4");
    Oeffne();
    EXPECT_EQ(Spalte(2, 3), (std::vector<std::string>{"Wheat flour", "Pork, cured, salt pork, raw", "Butter"}));
    EXPECT_TRUE(w->Label5->isVisible());
    w->Edit1->setText("0,9");
    emit w->Edit1->textEdited("0,9");
    dialoge->ErwarteMeldung(Knopf::Nein, "not in the food table: Pork, cured, salt pork, raw");
    EXPECT_FALSE(w->BitBtn1Click());
    dialoge->ErwarteMeldung(Knopf::Ja, "not in the food table: Pork, cured, salt pork, raw");
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_EQ(Lies("rezepte.dat"), block) << "the line without a code is kept, the weight with it";
    EXPECT_EQ(L("_000001").wert[1], 1234);

    // The white sauce's butter and flour lines are gone: 244 g of 274.
    dialoge->ErwarteMeldung(Knopf::Ok, "may be missing");
    w->ListBox1->setCurrentRow(1);
    ASSERT_EQ(w->GeladenerCode(), "_000002");
    w->Edit1->setText("1");
    emit w->Edit1->textEdited("1");
    dialoge->ErwarteMeldung(Knopf::Nein, "gave it 274 g");
    EXPECT_FALSE(w->BitBtn1Click());
    EXPECT_EQ(Lies("rezepte.dat"), block);
    EXPECT_EQ(L("_000002").wert[1], 55);
    dialoge->ErwarteMeldung(Knopf::Ja, "gave it 274 g");
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_EQ(L("_000002").wert[1], 270);
    // Saved, the file holds what the window shows: the next save does not ask.
    w->Edit1->setText("1,0");
    emit w->Edit1->textEdited("1,0");
    EXPECT_TRUE(w->BitBtn1Click());
}

// A stray TAB in the recipe's yield line: named at Open, the window shows no shifted factor, and
// Save asks before the line is replaced; a yield no cooking gives is asked about.
TEST_F(RezepteFenster, BeschaedigteAusbeutezeileUndUnplausibleAusbeute) {
    std::string linie = Ausbeutelinie("_000001", "Shortcrust", "0,8", {{3, "0,9"}, {31, "0.5"}});
    linie.insert(linie.find("Shortcrust") + 10, "\t");
    Schreibe("ausbeute.dat", linie + "\r\n");
    dialoge->ErwarteMeldung(Knopf::Ok, "ausbeute.dat, line 1");
    Oeffne();
    EXPECT_EQ(ZuCp1252(w->Edit1->text()), "1");
    EXPECT_EQ(w->Ausbeute->Cell(1, 4), "1");
    w->Edit1->setText("0,8");
    emit w->Edit1->textEdited("0,8");
    dialoge->ErwarteMeldung(Knopf::Nein, "ausbeute.dat");
    EXPECT_FALSE(w->BitBtn1Click());
    EXPECT_EQ(Lies("ausbeute.dat"), linie + "\r\n");
    dialoge->ErwarteMeldung(Knopf::Ja, "ausbeute.dat");
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_EQ(AusbeuteDatei::Lade().Feldzahl(0), AusbeuteDatei::Felder);

    for (const char* y : {"0,0001", "25"}) {
        w->Edit1->setText(y);
        emit w->Edit1->textEdited(y);
        dialoge->ErwarteMeldung(Knopf::Nein, std::string("weight yield of ") + y + " is outside");
        EXPECT_FALSE(w->BitBtn1Click()) << y;
        EXPECT_EQ(AusbeuteDatei::Lade().Zeile("_000001")->ausbeute, "0,8");
    }
    dialoge->ErwarteMeldung(Knopf::Ja, "weight yield of 25 is outside");
    EXPECT_TRUE(w->BitBtn1Click());
    EXPECT_EQ(AusbeuteDatei::Lade().Zeile("_000001")->ausbeute, "25");
    w->Edit1->setText("2,5");
    emit w->Edit1->textEdited("2,5");
    EXPECT_TRUE(w->BitBtn1Click()) << "a plausible yield is saved unasked";
}

// Notes as the box shows them: leading empty lines and lines beyond the hundredth survive Save and
// Open again.
TEST_F(RezepteFenster, NotizenBleibenWieSieImFeldStehen) {
    Oeffne();
    QStringList zeilen = {"", "", "Start cold."};
    for (int i = 1; i <= 120; ++i) zeilen << QString("step %1").arg(i);
    const QString text = zeilen.join('\n');
    for (int runde = 0; runde < 2; ++runde) {
        w->Memo1->setPlainText(text);
        w->SetzeGeaendert(true);
        ASSERT_TRUE(w->BitBtn1Click());
        Einzelfenster<TRezepte>::Entferne();
        Oeffne();
        EXPECT_EQ(w->Memo1->toPlainText(), text) << "round " << runde;
    }
}

TEST_F(RezepteFenster, ZutatenEinfuegenAnhaengenUndAblehnen) {
    Oeffne();
    // On a filled row the food goes above it.
    G().SetCurrent(2, 2);
    dialoge->ErwarteEingabe(std::string("milk"));
    w->Button5Click();
    EXPECT_EQ(Spalte(1, 4), (std::vector<std::string>{"C000001", "G000001", "M000001", ""}));
    EXPECT_EQ(Spalte(3, 3), (std::vector<std::string>{"200", "", "50"}));
    EXPECT_EQ(G().Cell(5, 2), "0");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 3);
    EXPECT_TRUE(w->Geaendert());
    // On an empty row it goes after the last ingredient.
    G().SetCurrent(2, 50);
    dialoge->ErwarteEingabe(std::string("butter"));
    w->Button5Click();
    EXPECT_EQ(G().Cell(1, 4), "M000001");
    EXPECT_EQ(G().Cell(1, 50), "");
    // A dish is refused; so is a text that finds nothing.
    dialoge->ErwarteEingabe(std::string("soup"));
    dialoge->ErwarteMeldung(Knopf::Ok, "cannot be part of a recipe");
    w->Button5Click();
    dialoge->ErwarteEingabe(std::string("qqqq"));
    dialoge->ErwarteMeldung(Knopf::Ok, "");
    w->Button5Click();
    EXPECT_EQ(w->LetzteZutat(), 4);
    // Several hits: the pick list's choice arrives when it closes.
    G().SetCurrent(3, 1);
    dialoge->ErwarteEingabe(std::string("ou"));  // Wheat flour, Vegetable soup
    w->Button5Click();
    ASSERT_EQ(Trefferzahl, 3);
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(wahl->Treffer(), 2);
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(0, 0));
    wahl->Waehle();
    EXPECT_EQ(Spalte(1, 2), (std::vector<std::string>{"C000001", "C000001"}));
    EXPECT_EQ(w->LetzteZutat(), 5);

    // Delete moves the rows below up and clears the last one.
    G().SetCurrent(2, 1);
    w->Button6Click();
    EXPECT_EQ(Spalte(1, 5), (std::vector<std::string>{"C000001", "G000001", "M000001", "M000001", ""}));
    EXPECT_EQ(Spalte(3, 1), std::vector<std::string>{"200"});

    // A full list refuses another ingredient and loses none.
    for (int r = 1; r <= w->Zeilen(); ++r) {
        G().SetCell(1, r, "G000001");
        G().SetCell(3, r, std::to_string(r));
    }
    G().SetCurrent(2, 10);
    dialoge->ErwarteEingabe(std::string("butter"));
    dialoge->ErwarteMeldung(Knopf::Ok, "list is full");
    w->Button5Click();
    EXPECT_EQ(G().Cell(3, 100), "100");
    EXPECT_EQ(G().Cell(1, 10), "G000001");
}

TEST_F(RezepteFenster, PortionGehtInDieZeileFuerDieSieGewaehltWurde) {
    L("M000001").normalportion = 14;
    Oeffne();
    G().SetCurrent(3, 2);
    w->Button7Click();
    auto* p = OffenesFenster<TPortionen>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(LebensmittelPuffer.code, "M000001");
    G().SetCurrent(3, 1);  // the cursor moves on while the window is open
    p->Edit1->setText("28");
    p->BitBtn1Click();
    QApplication::processEvents();
    EXPECT_EQ(Spalte(3, 2), (std::vector<std::string>{"200", "28"}));
    EXPECT_EQ(G().Cell(5, 2), "201");  // 28 x 3000 / 418.4 = 200.8
    EXPECT_EQ(GewaehlteMenge, 0);
    EXPECT_TRUE(w->Geaendert());
    dialoge->ErwarteMeldung(Knopf::Nein);
    w->close();
}

// A portion chosen for a row that meanwhile holds another food (a row deleted above it, another
// recipe opened) goes nowhere: one food's portion never lands in another food's row.
TEST_F(RezepteFenster, PortionFuerEineGeaenderteZeileWirdAbgelehnt) {
    const std::pair<const char*, std::function<void()>> faelle[] = {
        {"the row deleted", [&] {
             G().SetCurrent(2, 1);
             w->Button6Click();
         }},
        {"another recipe opened", [&] { w->ListBox1->setCurrentRow(1); }},
    };
    for (const auto& [name, tue] : faelle) {
        SCOPED_TRACE(name);
        Oeffne();
        w->ListBox1->setCurrentRow(0);
        const int zeile = std::string(name) == "the row deleted" ? 1 : 2;
        G().SetCurrent(3, zeile);
        w->Button7Click();
        auto* p = OffenesFenster<TPortionen>();
        ASSERT_NE(p, nullptr);
        tue();
        const std::vector<std::string> mengen = Spalte(3, 3), portionen = Spalte(4, 3);
        const bool geaendert = w->Geaendert();
        dialoge->ErwarteMeldung(Knopf::Ok, "has changed since the window was opened");
        p->Edit1->setText("28");
        p->BitBtn1Click();
        QApplication::processEvents();
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        EXPECT_EQ(Spalte(3, 3), mengen);
        EXPECT_EQ(Spalte(4, 3), portionen);
        EXPECT_EQ(w->Geaendert(), geaendert);
        EXPECT_EQ(GewaehlteMenge, 0);
        if (geaendert) dialoge->ErwarteMeldung(Knopf::Nein, "not been saved");
        w->close();
    }
}

// A food chosen in the pick list after another recipe was opened goes into neither recipe.
TEST_F(RezepteFenster, ZutatFuerEinAnderesRezeptWirdAbgelehnt) {
    Oeffne();
    G().SetCurrent(2, 1);
    dialoge->ErwarteEingabe(std::string("ou"));  // Wheat flour, Vegetable soup
    w->Button5Click();
    auto* wahl = OffenesFenster<TLebensmittelwahl>();
    ASSERT_NE(wahl, nullptr);
    QApplication::processEvents();
    w->ListBox1->setCurrentRow(1);
    ASSERT_EQ(w->GeladenerCode(), "_000002");
    dialoge->ErwarteMeldung(Knopf::Ok, "has changed since the window was opened");
    wahl->LM_Wahl->setCurrentIndex(wahl->LM_Wahl->model()->index(0, 0));
    wahl->Waehle();
    EXPECT_EQ(Spalte(1, 4), (std::vector<std::string>{"M000001", "C000001", "G000001", ""}));
    EXPECT_FALSE(w->Geaendert());
    EXPECT_EQ(GewaehltesLebensmittel, 0);
}

TEST_F(RezepteFenster, GarschemaUndFaktorrasterMitSeinenNaehrstoffen) {
    Oeffne();
    // No retention table: said so, and the recipe counts as changed.
    dialoge->ErwarteMeldung(Knopf::Ok, "Naehrstoff_Erhaltung.dat");
    w->NE[3]->click();
    EXPECT_TRUE(w->Geaendert());

    // Vitamin A (29) and retinol (50) are not selected; the table has no line beyond 60.
    std::string tabelle = "title\r\nNo.\tNutrient\r\n0\tyield\t0.9\t0.95\t0.85\t0.8\r\n";
    for (int i = 1; i <= 60; ++i)
        tabelle += std::to_string(i) + "\tn\t" +
                   (i == 31 ? "0.7\t0.8\t0.75" : i == 3 ? "\t\t0.9" : i == 29 || i == 50 ? "\t\t0.8" : "") + "\r\n";
    Schreibe("Naehrstoff_Erhaltung.dat", tabelle);
    Schreibe("ausbeute.dat", Ausbeutelinie("_000001", "Shortcrust", "0,8", {{31, "0.5"}, {29, "0.6"}, {100, "0.7"}}) +
                                 "\r\n");
    dialoge->ErwarteMeldung(Knopf::Nein, "not been saved");
    w->ListBox1->setCurrentRow(1);
    w->ListBox1->setCurrentRow(0);
    w->NE[3]->click();  // "Stewing": field 5
    EXPECT_EQ(ZuCp1252(w->Edit1->text()), "0.85");
    EXPECT_EQ(w->Ausbeute->Cell(1, 2), "0.9");   // protein
    EXPECT_EQ(w->Ausbeute->Cell(1, 4), "0.75");  // vitamin B1
    EXPECT_EQ(w->Ausbeute->Cell(1, 5), "1");     // vitamin C: empty field

    // The selection changes while the window is open: the factors stay with their nutrients,
    // and the yield line holds the scheme's factors of the nutrients not shown; a nutrient
    // without a line in the table keeps its stored factor.
    SetzeAuswahl({1, 29});
    ASSERT_TRUE(w->BitBtn1Click());
    std::vector<std::string> zeilen = LiesZeilen(ordner->Datei("ausbeute.dat"));
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0], Ausbeutelinie("_000001", "Shortcrust", "0.85",
                                       {{3, "0.9"}, {31, "0.75"}, {29, "0.8"}, {50, "0.8"}, {100, "0.7"}}));
    EXPECT_EQ(w->Naehrstoffe(), (std::vector<int>{1, 3, 4, 31, 37}));
    w->close();
    Oeffne();
    EXPECT_EQ(w->Naehrstoffe(), (std::vector<int>{1, 29}));
}

TEST_F(RezepteFenster, FolgtTabelleUndEinstellungenOhneDieEingabenZuVerlieren) {
    Oeffne();
    Tippe(3, 1, "300");
    w->Ausbeute->SetCurrent(1, 5);  // vitamin C
    w->Ausbeute->SimuliereEingabe("0.6");
    w->Ausbeute->EndEdit();
    ASSERT_TRUE(w->Geaendert());

    // Another window changes the table: flour's energy, a recipe's name, a new recipe food.
    L("C000001").wert[1] = 1000;
    L("_000002").name = "Bechamel";
    Lm("_000004", "Crepes", {});
    SortiereLebensmittel(LebensmittelAnzahl);
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(G().Cell(5, 1), "717");  // 300 x 1000 / 418.4
    ASSERT_EQ(w->ListBox1->count(), 5);
    EXPECT_EQ(ZuCp1252(w->ListBox1->item(1)->text()), "_000002 Bechamel");
    EXPECT_EQ(w->GeladenerCode(), "_000001");
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    EXPECT_EQ(G().Cell(3, 1), "300");
    EXPECT_TRUE(w->Geaendert());

    // The settings change: kJ, and another selection; the factor typed stays with vitamin C.
    Einstellungen.energieFaktor = 1;
    NaehrstoffTabelle[1].einheit = "kJ";
    SetzeAuswahl({37, 29, 3});
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(G().Cell(5, 0), "kJ");
    EXPECT_EQ(G().Cell(5, 1), "3000");
    ASSERT_EQ(w->Ausbeute->RowCount(), 4);
    EXPECT_EQ(w->Ausbeute->Cell(0, 1), "Vitamin C");
    EXPECT_EQ(w->Ausbeute->Cell(1, 1), "0.6");
    EXPECT_EQ(w->Ausbeute->Cell(0, 2), "Vitamin A");
    EXPECT_EQ(w->Ausbeute->Cell(1, 2), "1");
    EXPECT_TRUE(w->Geaendert());
    ASSERT_TRUE(w->BitBtn1Click());
    // Vitamin B1 is no longer shown and was not changed: its stored factor stays.
    EXPECT_EQ(LiesZeilen(ordner->Datei("ausbeute.dat")),
              std::vector<std::string>{Ausbeutelinie("_000001", "Shortcrust", "0,8", {{31, "0.5"}, {37, "0.6"}})});

    // The arrow keys choose a recipe as a click does.
    QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w->ListBox1, &runter);
    EXPECT_EQ(w->GeladenerCode(), "_000002");
    EXPECT_EQ(Titel(), "Read and change recipes: _000002 Bechamel");
    // The recipe in the window is no longer a recipe food: the window shows the first one.
    L("_000002").code = "Z000002";
    SortiereLebensmittel(LebensmittelAnzahl);
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(w->ListBox1->count(), 4);
    EXPECT_EQ(w->GeladenerCode(), "_000001");
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    EXPECT_FALSE(w->Geaendert());
}

TEST_F(RezepteFenster, SucheUndInDenPlanGehtDasGeladeneRezept) {
    Oeffne();
    dialoge->ErwarteEingabe(std::string("SOUP"));
    w->Button3Click();
    EXPECT_EQ(w->GeladenerCode(), "X000001");  // the last item of the list
    dialoge->ErwarteEingabe(std::string("zzz"), "");
    dialoge->ErwarteMeldung(Knopf::Ok);
    w->Button3Click();
    EXPECT_EQ(w->GeladenerCode(), "X000001");
    EXPECT_EQ(w->ListBox1->currentRow(), 3);
    // After a search that found nothing the next one starts at the top.
    dialoge->ErwarteEingabe(std::string("short"));
    w->Button3Click();
    EXPECT_EQ(w->GeladenerCode(), "_000001");

    w->ListBox1->setCurrentRow(1);
    Tippe(3, 3, "250");
    // Take into the plan asks like closing does and hands over the recipe in the window.
    dialoge->ErwarteMeldung(Knopf::Ja, "not been saved");
    w->Button1Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(RezeptZumLaden, "_000002");  // no plan window here to take it
    EXPECT_EQ(Uebergabetext2, "White sauce");
    EXPECT_NE(Lies("rezepte.dat").find("280\t_000002\tWhite sauce"), std::string::npos);
}

TEST_F(RezepteFenster, GedrucktWirdDasRezeptImFenster) {
    Oeffne();
    Ausgabeumgebung u;
    std::string gezeigt;
    u.zeigeEditor = [&gezeigt](const std::string& pfad) { gezeigt = pfad; };
    SetzeAusgabeumgebung(u);
    w->Button2Click();  // no word processor: the built-in window
    SetzeAusgabeumgebung({});
    EXPECT_EQ(gezeigt, ordner->Datei("noname.rtf"));
    const std::string rtf = Lies("noname.rtf");
    EXPECT_NE(rtf.find("\\b Shortcrust\\fs24\\b0\\par\\par 200 g \tWheat flour\\par 50 g \tButter (2 tbsp)\\par \\par "
                       "Rub the butter into the flour.\\par X marks _ the spot\\par }"),
              std::string::npos);
}

// A recipe composed of three delivered foods, found by the plan window's search and taken into
// the plan.
class RezeptMitGeliefertenLebensmitteln : public RezepteFenster {
protected:
    TMain* m = nullptr;
    void SetUp() override {
        RezepteFenster::SetUp();
        std::filesystem::remove(ordner->Datei("rezepte.dat"));
        std::filesystem::remove(ordner->Datei("ausbeute.dat"));
        std::vector<lebensmittel_typ> tabelle;
        LiesLebensmitteldatei(std::string(KESTRUM_BIN_DIR) + "/bls.dat", tabelle);
        LebensmittelAnzahl = 0;
        for (const lebensmittel_typ& l : tabelle) LebensmittelTabelle[++LebensmittelAnzahl] = l;
        Lm("_000001", "Tomato-onion sauce, own recipe", {});
        SortiereLebensmittel(LebensmittelAnzahl);
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        EmpfehlungsTabelle[1].name = "Women 19-30 years";
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        Personendaten.Tage = 1;
        Personendaten.Empfehlungsgruppe = 1;
        GruppennamenGeaendert = 'y';
        AllesNeuBerechnen = "ja";
    }
    void TearDown() override {
        delete m;
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        RezepteFenster::TearDown();
    }
};

TEST_F(RezeptMitGeliefertenLebensmitteln, ZusammenstellenSpeichernFindenUndInDenPlan) {
    m = new TMain;
    m->FormCreate();
    Oeffne();
    ASSERT_EQ(w->GeladenerCode(), "_000001");  // the own recipes come first
    EXPECT_EQ(G().Cell(1, 1), "");  // a recipe food without a block yet
    const char* codes[] = {"Q004053", "G011282", "G011529"};  // olive oil, onions, tomatoes
    const char* mengen[] = {"30", "200", "300"};
    for (int k = 0; k < 3; ++k) {
        G().SetCurrent(2, k + 1);
        dialoge->ErwarteEingabe(std::string(codes[k]));
        w->Button5Click();
        Tippe(3, k + 1, mengen[k]);
    }
    ASSERT_EQ(Spalte(1, 3), (std::vector<std::string>(codes, codes + 3)));
    w->Edit1->setText("0.9");
    ASSERT_TRUE(w->BitBtn1Click());
    EXPECT_FALSE(w->Geaendert());

    // The plan window's food search finds the recipe; its values per 100 g are the ingredients'
    // over 530 g raw and 477 g cooked.
    SucheLebensmittel("Tomato-onion");
    ASSERT_EQ(Trefferzahl, 2);
    const lebensmittel_typ& r = LebensmittelTabelle[Trefferliste[1]];
    EXPECT_EQ(r.code, "_000001");
    for (int k : {1, 3, 4, 5, 37}) {
        double summe = 0;
        for (int i = 0; i < 3; ++i) {
            const float v = L(codes[i]).wert[k];
            if (v > 0) summe += std::stod(mengen[i]) * v;
        }
        EXPECT_NEAR(r.wert[k], summe / 530 / 0.9, 1e-3 * (1 + summe / 477)) << "nutrient " << k;
    }

    // Into the plan: the ingredients fill the plan rows.
    m->Plan().Leeren();
    m->ZeigePlan();
    w->Button1Click();
    EXPECT_EQ(RezeptZumLaden, "");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m->StringGrid1->Cell(1, k + 1), codes[k]);
        EXPECT_EQ(m->StringGrid1->Cell(3, k + 1), mengen[k]);
    }
    EXPECT_TRUE(m->Geaendert());
}

}  // namespace kestrum::test
