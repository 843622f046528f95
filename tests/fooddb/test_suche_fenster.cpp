// The search window, offscreen: statistics of the chosen groups, the keys of the condition grid,
// the slider, OK and Reset; and one search over the delivered table.
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "fooddb/Lebensmittelsuche.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>
#include <regex>

using namespace kestrum;

namespace {

// Fixture for the search window. The grid rows are the selected nutrients under a header row. The
// grid columns are the name, maximum, average, condition and amount, read as Cell(column, row).
class Suchfenster : public ::testing::Test {
protected:
    std::unique_ptr<test::Testordner> ordner;
    // Destroyed first in TearDown, before the output environment and the globals it reads are
    // cleared.
    std::unique_ptr<TSearch> w;
    // Counts the reports handed to the editor hook, which gives each test a way to check whether a
    // search produced output.
    int berichte = 0;

    void SetUp() override {
        ResetGlobalState();
        ordner = std::make_unique<test::Testordner>();
        Dezimalzeichen = ',';
        Einstellungen.energieFaktor = 4.184f;
        // Slots 1 to 3 make energy, fat and vitamin C grid rows 1 to 3, as the header "Fat
        // (g/100g)" in row 2 confirms.
        Einstellungen.auswahl.fuellen(0);
        Einstellungen.auswahl[1] = 1;
        Einstellungen.auswahl[2] = 4;
        Einstellungen.auswahl[3] = 37;
        NaehrstoffTabelle[1] = {"Energy", "kcal", "", 0, "Energy"};
        NaehrstoffTabelle[4] = {"Fat", "g", "", 1, "Fat"};
        NaehrstoffTabelle[37] = {"Vitamin C", "mg", "", 0, "Vit C"};
        // The first letter of each code is the group letter that Gruppe matches against the list
        // entries, such as "(M) ".
        Lm("B000001", "Bread", 225, 2, 0);
        Lm("F000001", "Orange", 47, 0.1f, 53);
        Lm("G000001", "Pepper, red", 31, 0.3f, 128);
        Lm("M000001", "Cheese", 400, 33, -1);
        Lm("M000002", "Milk", 64, 3.6f, 1);
        Lm("Q000001", "Butter", 900, 40, 0);
        Ausgabeumgebung u;
        // starte always reports failure, and zeigeEditor only counts, so no report is ever shown.
        u.starte = [](const std::string&, const std::vector<std::string>&) { return false; };
        u.zeigeEditor = [this](const std::string&) { ++berichte; };
        SetzeAusgabeumgebung(u);
        w = std::make_unique<TSearch>();
    }
    void TearDown() override {
        w.reset();
        SetzeAusgabeumgebung({});
        ordner.reset();
        ResetGlobalState();
    }
    static void Lm(const char* code, const char* name, float kcal, float fett, float vitC) {
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        l = lebensmittel_typ{};
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        // Energy is stored as kcal times 4.184, yet the grid shows 900 for butter, so the window
        // divides the factor back out.
        l.wert[1] = kcal * 4.184f;
        l.wert[4] = fett;
        // A negative argument stands for an unknown value. For example, the cheese's -1 becomes
        // Fehlwert.
        l.wert[37] = vitC < 0 ? Fehlwert : vitC;
    }
    StringGrid& G() { return *w->StringGrid1; }
    void Gruppe(char buchstabe, bool ja) {
        // Compares the second character of each entry, so "(M) ..." matches 'M'. Every matching
        // entry is set, not just the first.
        for (int i = 0; i < w->ListBox1->count(); ++i)
            if (w->ListBox1->item(i)->text()[1] == QLatin1Char(buchstabe)) w->ListBox1->item(i)->setSelected(ja);
    }
    // The names of the report lines, in their order.
    static std::vector<std::string> Namen(const std::string& rtf, const std::string& vorDemNamen, const std::string& danach) {
        std::vector<std::string> n;
        // vorDemNamen is a regex alternation. For example, the source literal "\\\\par |\\\\fs24 "
        // becomes the regex \\par |\\fs24, which matches the text "\par " or "\fs24 ". A name is
        // then the run of letters, commas and spaces up to danach.
        std::regex re("(?:" + vorDemNamen + ")([A-Za-z, ]+)" + danach);
        for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), re); it != std::sregex_iterator(); ++it) n.push_back((*it)[1]);
        return n;
    }
};

TEST_F(Suchfenster, StatisticsFollowTheGroupsAndStayWithTheWindow) {
    // Three nutrients plus the header row give four rows.
    ASSERT_EQ(G().RowCount(), 4);
    EXPECT_EQ(G().Cell(0, 2), "Fat (g/100g)");
    EXPECT_EQ(G().Cell(1, 1), "         900") << "energy in kcal";
    EXPECT_EQ(G().Cell(1, 3), "         128");
    EXPECT_EQ(G().Cell(2, 3), "       36,40") << "(0 + 53 + 128 + 1 + 0) / 5: the cheese's unknown value is left out";
    EXPECT_EQ(w->ListBox1->count(), 24);
    EXPECT_EQ(w->ListBox1->item(10)->text().left(4), "(M) ");

    // With only group M chosen, the maximum energy is the cheese's 400. The vitamin C average is
    // 1,00 because the cheese's unknown value is skipped, leaving only the milk's 1.
    Gruppe('M', true);
    w->StatBerechnen();
    EXPECT_EQ(G().Cell(1, 1), "         400");
    EXPECT_EQ(G().Cell(2, 3), "        1,00");
    w->FormActivate();  // the window comes back: the choice stays
    EXPECT_EQ(G().Cell(1, 1), "         400");
    Gruppe('M', false);
    Gruppe('K', true);
    w->StatBerechnen();
    // No food is in group K, so the maximum shows 0 and the average cell stays empty.
    EXPECT_EQ(G().Cell(1, 2), "           0");
    EXPECT_EQ(G().Cell(2, 2), "") << "no food in the group, no average";
}

// Groups chosen with the keys count as clicked ones; the window shown follows a changed food
// table and a changed selection at once, not only when it is activated again.
TEST_F(Suchfenster, KeysChooseGroupsAndTheWindowFollowsTheTableAndTheSelection) {
    w->show();
    w->ListBox1->setFocus();
    w->ListBox1->setCurrentRow(10, QItemSelectionModel::NoUpdate);  // (M)
    QKeyEvent leer(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // The space key toggles the selection of the current row. The statistics then update without
    // StatBerechnen being called.
    QApplication::sendEvent(w->ListBox1, &leer);
    ASSERT_TRUE(w->ListBox1->item(10)->isSelected());
    EXPECT_EQ(G().Cell(1, 1), "         400") << "the statistics of the milk group";
    w->close();

    // Opens the single shared instance, which starts with no group chosen and so shows the 900 of
    // all foods.
    ASSERT_TRUE(FuehreBefehlAus(befehle::Lebensmittelsuche));
    TSearch* e = Einzelfenster<TSearch>::Instanz();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->StringGrid1->Cell(1, 1), "         900");
    LebensmittelTabelle[6].wert[1] = 1000 * 4.184f;  // the butter, changed in the food table editor
    Melde(ereignisse::LebensmittelGeaendert);
    // The event alone updates the open window: the stored 1000 × 4.184 shows as 1000.
    EXPECT_EQ(e->StringGrid1->Cell(1, 1), "        1000");
    Einstellungen.auswahl[3] = 0;  // vitamin C left out in the options
    Melde(ereignisse::EinstellungenGeaendert);
    // With vitamin C dropped from the selection, two nutrients plus the header are left.
    EXPECT_EQ(e->StringGrid1->RowCount(), 3);
    // Removes the shared instance so it cannot outlive the test.
    Einzelfenster<TSearch>::Entferne();
}

TEST_F(Suchfenster, KeysAndSliderFillConditionAndAmount) {
    G().SetCurrent(3, 2);
    // A comparison key in the condition column fills it and moves the cursor to the amount column.
    w->Taste('<');
    EXPECT_EQ(G().Cell(3, 2), "<");
    EXPECT_EQ(G().Col(), 4);
    // 'x' is ignored and the backspace deletes the '5', which leaves "12.7".
    for (char k : {'1', '2', 'x', '.', '5', '\b', '7'}) w->Taste(k);
    EXPECT_EQ(G().Cell(4, 2), "12.7");
    w->TrackBar1Change(5000);  // half the fat maximum of 40
    EXPECT_EQ(G().Cell(4, 2), "20");
    G().SetCurrent(4, 1);
    w->TrackBar1Change(5000);  // energy maximum 900 kcal
    EXPECT_EQ(G().Cell(4, 1), "450");
    G().SetCurrent(4, 3);
    w->TrackBar1Change(250);  // 128 * 0.025 = 3.2
    // The amount is written as a whole number, so 3.2 appears as "3".
    EXPECT_EQ(G().Cell(4, 3), "3");
    G().SetCurrent(3, 2);
    w->Taste('\b');
    EXPECT_EQ(G().Cell(3, 2), "");

    G().SetCurrent(3, 1);
    w->Taste('d');  // no density of energy
    EXPECT_EQ(berichte, 0);
    G().SimuliereTaste(Qt::Key_Greater, Qt::ShiftModifier, ">");  // typed into the grid itself
    EXPECT_EQ(G().Cell(3, 1), ">");

    w->CheckBox1->setChecked(true);
    Gruppe('B', true);
    // Reset clears the conditions, the amounts, the check box and the group choice together.
    w->Button1Click();
    EXPECT_EQ(G().Cell(3, 1), "");
    EXPECT_EQ(G().Cell(4, 2), "");
    EXPECT_FALSE(w->CheckBox1->isChecked());
    EXPECT_TRUE(w->ListBox1->selectedItems().isEmpty());
}

TEST_F(Suchfenster, OkSearchesOneOrSeveralConditionsAndTheOtherModesStartAtOnce) {
    w->show();
    // With no condition the window only hides itself.
    w->BitBtn1Click();
    EXPECT_TRUE(w->isHidden()) << "no condition: the window closes";
    EXPECT_EQ(berichte, 0);

    w->show();
    G().SetCell(3, 3, ">");
    G().SetCell(4, 3, "50");
    w->BitBtn1Click();
    EXPECT_EQ(berichte, 1);
    // Only the pepper (128) and the orange (53) have vitamin C above 50. The names follow "\par "
    // or "\fs24 " and end at "\tab".
    EXPECT_EQ(Namen(Dokument, "\\\\par |\\\\fs24 ", "\\\\tab"), (std::vector<std::string>{"Pepper, red", "Orange"}));

    G().SetCell(3, 2, "<");
    G().SetCell(4, 2, "1");
    w->BitBtn1Click();  // both: vitamin C above 50 and fat below 1
    EXPECT_EQ(Namen(Dokument, "100 g ", "\\\\tab"), (std::vector<std::string>{"Orange", "Pepper, red"}));

    // The scripted dialogs answer, in order, the quantity prompt and then the message that the '='
    // keys raise.
    SkriptDialogeScope d;
    G().SetCurrent(3, 2);
    d->ErwarteEingabe(std::string("20"), "Quantity");
    w->Taste('=');
    EXPECT_EQ(berichte, 3);
    EXPECT_NE(Dokument.find("\\tab 50 g\\tab Butter"), std::string::npos) << "20 g fat: 2000 / 40";
    // An answer of 0 is refused with a message, and no report follows, which the count of 4 after
    // ComboBox1Change confirms.
    d->ErwarteEingabe(std::string("0"));
    d->ErwarteMeldung(Knopf::Ok, "above 0");
    w->Taste('=');
    G().SetCurrent(3, 3);
    w->ComboBox1Change(3);  // density
    EXPECT_EQ(berichte, 4);
    // Five names are listed, without the cheese, whose vitamin C value is unknown. Bread and
    // butter both have 0 and appear in table order.
    EXPECT_EQ(Namen(Dokument, "\\\\par |\\\\fs24 ", "\\\\tab"), (std::vector<std::string>{"Pepper, red", "Orange", "Milk", "Bread", "Butter"}));
    // Every scripted answer must have been used.
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST(SuchfensterLieferung, VitaminCAbove50ListsOnlySuchFoodsRanked) {
    ResetGlobalState();
    test::Testordner ordner;
    // This test reads the language file and the food table delivered in the build folder, not the
    // fixture's small table.
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    LiesSprachdatei(bin + "sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    Einstellungen.energieFaktor = 4.184f;
    Einstellungen.auswahl.fuellen(0);
    Einstellungen.auswahl[1] = 1;
    // Here vitamin C is grid row 2, so the condition is set in cells (3, 2) and (4, 2).
    Einstellungen.auswahl[2] = 37;
    Ausgabeumgebung u;
    u.starte = [](const std::string&, const std::vector<std::string>&) { return false; };
    u.zeigeEditor = [](const std::string&) {};
    SetzeAusgabeumgebung(u);
    {
        TSearch w;
        StringGrid& g = *w.StringGrid1;
        // The group name "(G) Vegetables" shows that the language file was read.
        EXPECT_EQ(w.ListBox1->item(5)->text(), QString("(G) Vegetables"));
        g.SetCell(3, 2, ">");
        g.SetCell(4, 2, "50");
        // The block ends here, so the window is destroyed before the report text is read.
        w.BitBtn1Click();
    }
    // Every line: the name, TAB, the value in mg per 100 g, TAB, the energy.
    std::regex zeile("\\\\par (.*?)\\\\tab ([0-9]+) mg/100 g\\\\tab");
    std::vector<int> werte;
    std::string d = Dokument;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), zeile); it != std::sregex_iterator(); ++it)
        werte.push_back(std::stoi((*it)[2]));
    int erwartet = 0;
    // Counts foods with a value strictly above 50 to compare with the number of report lines.
    for (int i = 1; i <= LebensmittelAnzahl; ++i) erwartet += LebensmittelTabelle[i].wert[37] > 50;
    // More than 20 matches are required so that the ranking check covers a real list.
    ASSERT_GT(erwartet, 20);
    EXPECT_EQ(static_cast<int>(werte.size()), erwartet);
    for (size_t i = 0; i < werte.size(); ++i) {
        // The check uses >= because the report prints whole numbers.
        EXPECT_GE(werte[i], 50);
        if (i > 0) {
            EXPECT_LE(werte[i], werte[i - 1]) << "highest first";
        }
    }
    // Without a fixture this test must restore the output environment and the globals itself.
    SetzeAusgabeumgebung({});
    ResetGlobalState();
}

}  // namespace
