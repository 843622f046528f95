// The food table editor window, offscreen, over a table of six foods in a temporary program
// folder: what a save writes, row commands, notes, search, the transposed view; and one round
// trip over the delivered table.
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "fooddb/Lebensmitteleditor.h"
#include "fooddb/LebensmitteleditorDaten.h"
#include "fooddb/LebensmitteleditorNotizen.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrum;

namespace {

// A whole file in one read (a 10 MB table).
std::string Ganz(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::string s(static_cast<size_t>(std::filesystem::file_size(pfad)), '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

std::string Bytes(const lebensmittel_typ& l) {
    unsigned char b[LebensmittelGroesse];
    SchreibeLebensmittel(l, b);
    return std::string(reinterpret_cast<char*>(b), sizeof b);
}

class Editorfenster : public ::testing::Test {
protected:
    std::unique_ptr<test::Testordner> ordner;
    std::vector<lebensmittel_typ> vorher;
    std::unique_ptr<TLebensmittel> w;

    void SetUp() override {
        ResetGlobalState();
        ordner = std::make_unique<test::Testordner>();
        Dezimalzeichen = ',';
        NaehrstoffTabelle[3] = {"Protein", "g", "", 1, "Protein"};
        NaehrstoffTabelle[4] = {"Fat", "g", "", 1, "Fat"};
        NaehrstoffTabelle[37] = {"Vitamin C", "mg", "", 0, "Vit C"};
        Lm("B000001", "Bread, rye", 8.25f, 3, 0, [](lebensmittel_typ& l) {
            l.portion[1] = 30;
            l.portionsname[1] = 3;
            l.portion[2] = 60;
            l.portionsname[2] = 5;
            l.zusatzmenge = 10;
            l.quelle = 'B';
        });
        Lm("F000001", "Apple, raw", 0.3f, 0.2f, 4.6f, [](lebensmittel_typ& l) { l.bild = 1; });
        Lm("G000001", "Carrot, raw", 0.9f, 0.2f, 5.9f, {});
        Lm("M000001", "Milk, whole", 3.3f, 3.6f, 1, [](lebensmittel_typ& l) { l.name2 = "fluid 3.25%"; });
        Lm("X000001", "Vegetable soup", 1, 1, 2, {});
        Lm("_000001", "Pancakes", 6, 7, 0.5f, {});
        vorher.assign(LebensmittelTabelle.begin(), LebensmittelTabelle.begin() + LebensmittelAnzahl);
        SchreibeLebensmitteldatei(ordner->Datei("bls.dat"), vorher);
        ordner->Schreibe("rezepte.dat", Pfannkuchen);
        w = std::make_unique<TLebensmittel>();
    }
    static constexpr const char* Pfannkuchen =
        "250\t_000001\tPancakes\r\nZusammensetzung:\r\n200\tM000001\tMilk, whole\t\r\n50\tX000001\tVegetable "
        "soup\t\r\n\r\n\r\n\r\n";
    // A recipe whose food is not in the table: a save asks before it goes.
    void MitRezeptOhneLebensmittel() {
        ordner->Schreibe("rezepte.dat", std::string(Pfannkuchen) +
                                            "500\t_000009\tGone\r\nZusammensetzung:\r\n500\tG000001\tCarrot, "
                                            "raw\t\r\n\r\n\r\n\r\n");
    }
    void TearDown() override {
        w.reset();
        ordner.reset();
        ResetGlobalState();
    }

    static void Lm(const char* code, const char* name, float eiweiss, float fett, float vitC,
                   const std::function<void(lebensmittel_typ&)>& mehr) {
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        l = lebensmittel_typ{};
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        l.wert[1] = 1000;
        l.wert[3] = eiweiss;
        l.wert[4] = fett;
        l.wert[37] = vitC;
        l.normalportion = 100;
        if (mehr) mehr(l);
    }
    StringGrid& G() { return *w->StringGrid1; }
    std::vector<lebensmittel_typ> Datei() {
        std::vector<lebensmittel_typ> t;
        LiesLebensmitteldatei(ordner->Datei("bls.dat"), t);
        return t;
    }
    const lebensmittel_typ& Vorher(const std::string& code) {
        for (const auto& l : vorher)
            if (l.code == code) return l;
        throw std::logic_error("no food " + code);
    }
    int ZeileVon(const std::string& name) {
        for (int r = 2; r < G().RowCount(); ++r)
            if (G().Cell(SpalteName, r) == name) return r;
        return -1;
    }
};

TEST_F(Editorfenster, OpensWithEveryFoodAndItsUnitsAndKeepsHiddenColumnsOutOfTheWay) {
    EXPECT_EQ(G().ColCount(), 250);
    EXPECT_EQ(G().RowCount(), 6 + 2 + 100);
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), 0), "Vit C");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), 1), "mg");
    EXPECT_EQ(G().Cell(SpalteName, 2), "Bread, rye");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(3), 2), "8,3");
    EXPECT_EQ(G().Cell(SpaltePortion(2), 2), "60");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(5), 2), "") << "unknown values are empty";
    EXPECT_TRUE(G().ColHidden(SpalteNaehrstoff(5))) << "a nutrient without a name";
    EXPECT_FALSE(G().ColHidden(SpalteNaehrstoff(4)));

    // Enter: the next shown column; after the last column the first of the next row; after the
    // last row the first food again.
    G().SetCurrent(SpalteNaehrstoff(3), 2);
    G().SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(G().Col(), SpalteNaehrstoff(4));
    G().SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(G().Col(), SpalteNaehrstoff(37));
    G().SetCurrent(SpaltePortion(8), G().RowCount() - 1);
    G().SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(G().Col(), SpalteName);
    EXPECT_EQ(G().Row(), 2);

    w->Button4Click();  // code and name stay in view
    EXPECT_EQ(G().FixedCols(), 2);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 2);
    w->Button4Click();
    EXPECT_EQ(G().FixedCols(), 0);
    EXPECT_EQ(G().Col(), SpalteName);

    SkriptDialogeScope d;
    G().SetCurrent(SpalteCode, 3);
    d->ErwarteMeldung(Knopf::Ok, "identifies a food");
    w->StringGrid1Click();
    w->StringGrid1Click();  // once per opening
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(w->BitBtn4->isHidden()) << "the apple has a picture";
    G().SetCurrent(SpalteName, 4);
    EXPECT_TRUE(w->BitBtn4->isHidden());
}

// The editor opens at the code column. Fix after scrolling right: code and name become row
// headers and the view starts at a column's left edge, not in the middle of one under them
// ("Second name" read "ne"); Unfix likewise, and shows the code and the name again.
TEST_F(Editorfenster, FixAfterScrollingRightStartsTheViewAtAColumnBoundary) {
    w->resize(900, 500);
    w->show();
    QApplication::processEvents();
    auto sichtbar = [this](int spalte, int zeile) {
        const QRect r = G().visualRect(G().model()->index(zeile - 2, spalte - G().FixedCols()));
        return G().viewport()->rect().contains(r);
    };
    // Opened on the name column, with the code column in view whole.
    EXPECT_EQ(G().columnAt(0), SpalteCode);
    EXPECT_EQ(G().columnViewportPosition(SpalteCode), 0);
    EXPECT_TRUE(sichtbar(SpalteName, 2));
    auto ersteSpalteAmRand = [this](const char* wann) {
        QApplication::processEvents();
        const int links = G().columnAt(0);
        ASSERT_GE(links, 0) << wann;
        EXPECT_EQ(G().columnViewportPosition(links), 0) << wann << ": a column is cut at the left edge";
    };
    // Fix and Unfix at the first column: the code column comes back into view, and so does the
    // code of a food added then.
    w->Button4Click();
    ersteSpalteAmRand("fixed at the start");
    EXPECT_EQ(G().horizontalScrollBar()->value(), 0);
    w->Button4Click();
    ersteSpalteAmRand("unfixed at the start");
    EXPECT_EQ(G().columnAt(0), SpalteCode);
    G().SetCurrent(SpalteName, 4);
    w->Button7Click();
    EXPECT_EQ(G().Cell(SpalteCode, 4), "Z000001");
    EXPECT_TRUE(sichtbar(SpalteCode, 4));
    EXPECT_TRUE(sichtbar(SpalteName, 4));
    for (int spalte : {SpalteNaehrstoff(37), SpalteNormalportion}) {
        G().SetCurrent(spalte, 3);
        G().scrollTo(G().currentIndex());
        ersteSpalteAmRand("scrolled");
        ASSERT_GT(G().horizontalScrollBar()->value(), 0);
        w->Button4Click();
        ASSERT_EQ(G().FixedCols(), 2);
        ersteSpalteAmRand("fixed");
        EXPECT_EQ(G().Col(), spalte);
        EXPECT_TRUE(G().viewport()->rect().contains(G().visualRect(G().currentIndex()))) << "the cursor stays in view";
        w->Button4Click();
        ASSERT_EQ(G().FixedCols(), 0);
        ersteSpalteAmRand("unfixed");
        // Unfixing goes to the name column, with the row's code beside it.
        EXPECT_EQ(G().Col(), SpalteName);
        EXPECT_TRUE(sichtbar(SpalteCode, 3));
        EXPECT_TRUE(sichtbar(SpalteName, 3));
    }
}

// Add with the columns fixed and the view scrolled right: the new row's cursor stays in the
// column it was in and the view does not jump back to the first columns.
TEST_F(Editorfenster, AddKeepsTheCursorsColumnAndTheView) {
    w->resize(900, 500);
    w->show();
    QApplication::processEvents();
    for (bool fix : {true, false}) {
        SCOPED_TRACE(fix ? "fixed" : "not fixed");
        if (fix != (G().FixedCols() == 2)) w->Button4Click();
        G().SetCurrent(SpalteNaehrstoff(37), 3);
        G().scrollTo(G().currentIndex());
        QApplication::processEvents();
        const int links = G().horizontalScrollBar()->value();
        ASSERT_GT(links, 0);
        w->Button7Click();
        QApplication::processEvents();
        EXPECT_EQ(G().Row(), 3);
        EXPECT_EQ(G().Col(), SpalteNaehrstoff(37));
        EXPECT_EQ(G().horizontalScrollBar()->value(), links);
        EXPECT_EQ(G().Cell(SpalteCode, 3).substr(0, 1), "Z");
    }
}

TEST_F(Editorfenster, AddDeleteAndSaveKeepEveryOtherFoodByteForByte) {
    SkriptDialogeScope d;
    MitRezeptOhneLebensmittel();
    G().SetCurrent(SpalteName, ZeileVon("Carrot, raw"));
    w->Button7Click();
    const int neu = G().Row();
    EXPECT_EQ(neu, 4);
    EXPECT_EQ(G().Cell(SpalteCode, neu), "Z000001");
    EXPECT_EQ(G().Cell(SpaltePortion(1), neu), "") << "a new row starts empty, not with the neighbour's portions";
    G().SetCell(SpalteName, neu, "Oat drink");
    G().SetCell(SpalteNaehrstoff(3), neu, "1");

    G().SetCurrent(SpalteName, ZeileVon("Apple, raw"));
    d->ErwarteMeldung(Knopf::Ja, "Apple, raw");
    w->Button2Click();
    EXPECT_EQ(ZeileVon("Apple, raw"), -1);
    EXPECT_EQ(G().RowCount(), 6 + 2 + 100 + 1);

    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Ja, "removed from the recipe file:\r\n_000009 Gone\r\n");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());

    std::vector<lebensmittel_typ> t = Datei();
    ASSERT_EQ(t.size(), 6u);
    const std::vector<std::string> codes = {"B000001", "G000001", "M000001", "X000001", "Z000001", "_000001"};
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(t[i].code, codes[i]);
        if (codes[i] != "Z000001") {
            EXPECT_EQ(Bytes(t[i]), Bytes(Vorher(codes[i]))) << codes[i];
        }
    }
    const lebensmittel_typ& z = t[4];
    EXPECT_EQ(z.name, "Oat drink");
    EXPECT_FLOAT_EQ(z.wert[3], 1);
    EXPECT_LT(z.wert[4], 0) << "untouched values of a new food are unknown";
    EXPECT_LT(z.normalportion, 0);
    EXPECT_EQ(z.portion[1], 0);
    EXPECT_EQ(z.zusatzmenge, 0);
    EXPECT_EQ(z.quelle, 0);
    EXPECT_EQ(LebensmittelAnzahl, 6);
    EXPECT_EQ(LebensmittelTabelle[5].code, "Z000001");
    // The recipe file keeps the recipes whose foods remain.
    EXPECT_TRUE(LadeRezeptdatei().FindeRezept("_000001", false).has_value());
    EXPECT_FALSE(LadeRezeptdatei().FindeRezept("_000009", false).has_value());
}

TEST_F(Editorfenster, APastedFoodHoldsTheCopiedValuesAtFullPrecision) {
    // Values finer than their columns show: vitamin C with no decimals, protein with one.
    lebensmittel_typ& apfel = LebensmittelTabelle[2];
    ASSERT_EQ(apfel.code, "F000001");
    apfel.wert[3] = 3.98f;
    apfel.wert[37] = 0.6f;
    apfel.wert[4] = 0.2f;
    apfel.normalportion = 1234.5f;
    SkriptDialogeScope d;
    G().SetCurrent(SpalteName, ZeileVon("Apple, raw"));
    w->Button1Click();
    G().SetCurrent(SpalteName, ZeileVon("Milk, whole") + 1);
    w->Button7Click();
    const int neu = G().Row();
    d->ErwarteMeldung(Knopf::Ja, "Replace the names");
    w->Button3Click();
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), neu), "0,6");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(4), neu), "0,2") << "a value the column shows whole stays as shown";
    G().SetCell(SpalteName, neu, "Apple, baked");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());

    for (const lebensmittel_typ& l : Datei()) {
        if (l.name != "Apple, baked") continue;
        EXPECT_EQ(l.wert[3], 3.98f);
        EXPECT_EQ(l.wert[37], 0.6f);
        EXPECT_EQ(l.wert[4], 0.2f);
        EXPECT_EQ(l.wert[1], 1000.0f);
        EXPECT_EQ(l.normalportion, 1234.5f);
        return;
    }
    ADD_FAILURE() << "the pasted food was not saved";
}

// Copy takes the row as it stands: a new food not yet saved, or a food with values typed over.
TEST_F(Editorfenster, CopyTakesTheRowAsItStandsAlsoANewOrChangedFood) {
    SkriptDialogeScope d;
    G().SetCurrent(SpalteName, ZeileVon("Milk, whole") + 1);
    w->Button7Click();
    const int neu = G().Row();
    G().SetCell(SpalteName, neu, "Oat drink");
    G().SetCell(SpalteNaehrstoff(3), neu, "1,1");
    G().SetCell(SpalteNaehrstoff(4), ZeileVon("Milk, whole"), "4,0");
    const struct {
        const char* name;
        int naehrstoff;
        const char* wert;
    } faelle[] = {{"Oat drink", 3, "1,1"}, {"Milk, whole", 4, "4,0"}};
    for (const auto& f : faelle) {
        G().SetCurrent(SpalteName, ZeileVon(f.name));
        w->Button1Click();
        G().SetCurrent(SpalteName, ZeileVon("Bread, rye"));
        w->Button7Click();
        const int ziel = G().Row();
        d->ErwarteMeldung(Knopf::Ja, "Replace the names");
        w->Button3Click();
        EXPECT_EQ(G().Cell(SpalteName, ziel), f.name);
        EXPECT_EQ(G().Cell(SpalteNaehrstoff(f.naehrstoff), ziel), f.wert) << f.name;
    }
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(Editorfenster, PasteOverAFoodReplacesEveryValueAlsoAZeroAndAnUnknownOne) {
    // The bread holds vitamin C 0 and no value for nutrient 5 or a standard portion; the milk
    // holds one for each.
    LebensmittelTabelle[1].normalportion = Fehlwert;
    SkriptDialogeScope d;
    G().SetCurrent(SpalteName, ZeileVon("Bread, rye"));
    w->Button1Click();
    const int milch = ZeileVon("Milk, whole");
    G().SetCell(SpalteNaehrstoff(5), milch, "4,8");
    G().SetCurrent(SpalteName, milch);
    d->ErwarteMeldung(Knopf::Ja, "Replace the names");
    w->Button3Click();
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), milch), "0");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(5), milch), "");
    EXPECT_EQ(G().Cell(SpalteNormalportion, milch), "");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());

    for (const lebensmittel_typ& l : Datei()) {
        if (l.code != "M000001") continue;
        EXPECT_EQ(l.name, "Bread, rye");
        EXPECT_EQ(l.wert[3], 8.25f);
        EXPECT_EQ(l.wert[37], 0.0f);
        EXPECT_EQ(l.wert[5], Fehlwert);
        EXPECT_EQ(l.normalportion, Fehlwert);
        return;
    }
    ADD_FAILURE() << "the milk was not saved";
}

TEST_F(Editorfenster, ChangedValuesAloneAreWrittenAndEmptiedOnesBecomeUnknown) {
    SkriptDialogeScope d;
    const int milch = ZeileVon("Milk, whole"), karotte = ZeileVon("Carrot, raw");
    G().SetCell(SpalteNaehrstoff(37), milch, "2");
    G().SetCell(SpalteNaehrstoff(4), karotte, "");
    d->ErwarteMeldung(Knopf::Ja);
    w->BitBtn1Click();
    std::vector<lebensmittel_typ> t = Datei();
    ASSERT_EQ(t.size(), 6u);
    lebensmittel_typ m = Vorher("M000001");
    m.wert[37] = 2;
    lebensmittel_typ k = Vorher("G000001");
    k.wert[4] = Fehlwert;
    EXPECT_EQ(Bytes(t[3]), Bytes(m));
    EXPECT_EQ(Bytes(t[2]), Bytes(k));
    EXPECT_FLOAT_EQ(t[0].wert[3], 8.25f) << "shown as 8,3, kept as stored";

    w->FormCreate();  // opened again
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(4), ZeileVon("Carrot, raw")), "");
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), ZeileVon("Milk, whole")), "2");
}

TEST_F(Editorfenster, ClosingByTheTitleBarAsksBeforeChangedFoodsAreDropped) {
    SkriptDialogeScope d;
    const std::string bls = ordner->Datei("bls.dat");
    const std::string vorher = Ganz(bls);
    w->show();
    w->close();  // nothing changed: no question
    EXPECT_FALSE(w->isVisible());

    w->FormCreate();
    w->show();
    const int milch = ZeileVon("Milk, whole");
    G().SetCell(SpalteNaehrstoff(37), milch, "2");
    d->ErwarteMeldung(Knopf::Abbrechen, "changes");
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), milch), "2");
    EXPECT_EQ(Ganz(bls), vorher);
    d->ErwarteMeldung(Knopf::Ja, "changes");
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FLOAT_EQ(Datei()[3].wert[37], 2);

    // A deleted row is a change too; No drops it and writes nothing.
    const std::string gespeichert = Ganz(bls);
    w->FormCreate();
    w->show();
    G().SetCurrent(SpalteName, ZeileVon("Carrot, raw"));
    d->ErwarteMeldung(Knopf::Ja, "delete");
    w->Button2Click();
    ASSERT_EQ(ZeileVon("Carrot, raw"), -1);
    d->ErwarteMeldung(Knopf::Nein, "changes");
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Ganz(bls), gespeichert);

    // Cancel drops the changes without a question.
    w->FormCreate();
    w->show();
    G().SetCell(SpalteNaehrstoff(37), ZeileVon("Milk, whole"), "3");
    w->BitBtn2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Ganz(bls), gespeichert);
}

TEST_F(Editorfenster, ATableStoredByAnotherWindowIsNeitherOverwrittenUnaskedNorShownStale) {
    SkriptDialogeScope d;
    MitRezeptOhneLebensmittel();
    w->show();
    // Another window stores the table meanwhile: a recipe becomes a new food.
    auto speichereNeuesRezept = [] {
        Lm("_000002", "Rice pudding", 3, 4, 0, {});
        SpeichereBls();
    };
    speichereNeuesRezept();
    const std::string bls = ordner->Datei("bls.dat");
    const std::string mitRezept = Ganz(bls);

    // With edits pending, the save puts them onto the table as the other window stored it: both
    // windows' changes are kept, and nothing is asked since no food was changed in both.
    const int milch = ZeileVon("Milk, whole");
    G().SetCell(SpalteNaehrstoff(37), milch, "2");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Ja, "_000009 Gone");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    {
        std::vector<lebensmittel_typ> t = Datei();
        ASSERT_EQ(t.size(), 7u);
        EXPECT_EQ(t[6].code, "_000002");
        EXPECT_FLOAT_EQ(t[3].wert[37], 2);
        EXPECT_EQ(Bytes(t[6]), Bytes(LebensmittelTabelle[7])) << "the other window's food as it stored it";
    }
    EXPECT_NE(mitRezept, Ganz(bls));

    // Without edits, coming back to the window shows the table as it now stands.
    w->BitBtn2->click();
    w->FormCreate();
    w->show();
    Lm("_000003", "Semolina", 3, 1, 0, {});
    SpeichereBls();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    EXPECT_NE(ZeileVon("Semolina"), -1);
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    G().SetCell(SpalteNaehrstoff(37), ZeileVon("Semolina"), "1");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet()) << "no second question after the refill";
    std::vector<lebensmittel_typ> t = Datei();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t.back().code, "_000003");
    EXPECT_FLOAT_EQ(t.back().wert[37], 1);
}

// Both windows changed foods: each keeps its own, and only a food changed in both is asked
// about, by name; No keeps the other window's record of it.
TEST_F(Editorfenster, TwoWindowsSavingTheTableKeepBothChangesAndAskOnlyForTheSameFood) {
    SkriptDialogeScope d;
    MitRezeptOhneLebensmittel();
    G().SetCell(SpalteNaehrstoff(3), ZeileVon("Bread, rye"), "9");
    G().SetCell(SpalteNaehrstoff(37), ZeileVon("Milk, whole"), "2");
    // The other window: a recipe saved (the soup's values) and a portion of the milk.
    LebensmittelTabelle[SucheCode("X000001")].wert[1] = 977;
    LebensmittelTabelle[SucheCode("M000001")].normalportion = 106;
    SpeichereBls();
    for (Knopf antwort : {Knopf::Abbrechen, Knopf::Nein}) {
        d->ErwarteMeldung(Knopf::Ja, "Save the changes");
        d->ErwarteMeldung(antwort, "Milk, whole");
        if (antwort == Knopf::Nein) d->ErwarteMeldung(Knopf::Ja, "_000009 Gone");
        w->BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    std::vector<lebensmittel_typ> t = Datei();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_FLOAT_EQ(t[0].wert[3], 9) << "the editor's change";
    EXPECT_FLOAT_EQ(t[4].wert[1], 977) << "the other window's change";
    EXPECT_FLOAT_EQ(t[3].normalportion, 106) << "No: the other window's milk";
    EXPECT_FLOAT_EQ(t[3].wert[37], 1);
    EXPECT_EQ(Bytes(t[1]), Bytes(Vorher("F000001")));
}

// A recipe follows its food's new code; a code an ingredient of a recipe is known by is not
// changed, and the message names the recipe. Nothing changed: nothing asked, nothing written.
TEST_F(Editorfenster, ChangedCodesTakeTheirRecipesAlongOrAreRefused) {
    SkriptDialogeScope d;
    MitRezeptOhneLebensmittel();
    const std::string rezepte = test::Testordner::Lies(ordner->Datei("rezepte.dat"));
    const std::string bls = test::Testordner::Lies(ordner->Datei("bls.dat"));
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet()) << "no question without a change";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), bls);
    EXPECT_FALSE(std::filesystem::exists(ordner->Datei("bls.bak")));
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("rezepte.dat")), rezepte);

    w->FormCreate();
    G().SetCell(SpalteCode, ZeileVon("Milk, whole"), "M000999");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Ok, "M000001 to M000999, but these recipes use it as an ingredient under M000001:\r\nPancakes");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), bls);
    G().SetCell(SpalteCode, ZeileVon("Milk, whole"), "M000001");
    G().SetCell(SpalteCode, ZeileVon("Pancakes"), "B000002");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Ok, "has the recipe \"Pancakes\" under the code _000001");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    G().SetCell(SpalteCode, ZeileVon("Pancakes"), "_000005");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Nein, "_000009 Gone");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Datei().back().code, "_000005");
    RecipeFile f = LadeRezeptdatei();
    auto k = f.FindeRezept("_000005", false);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(f.Zeilen()[*k], "250\t_000005\tPancakes");
    EXPECT_EQ(f.Zutaten(*k).size(), 2u);
    EXPECT_TRUE(f.FindeRezept("_000009", false).has_value()) << "No kept the recipe without a food";
}

// A table file that could not be read gives an empty editor, which does not write over it.
TEST_F(Editorfenster, AnEditorOnATableThatDidNotLoadWritesNothing) {
    SkriptDialogeScope d;
    ordner->Schreibe("bls.dat", std::string(3 * LebensmittelGroesse, '\xEE'));
    d->ErwarteMeldung(Knopf::Ok, "not a food table");
    ResetGlobalState();
    Programmordner = ordner->Pfad() + "/";
    EXPECT_FALSE(LadeBls());
    const std::string rezepte = test::Testordner::Lies(ordner->Datei("rezepte.dat"));
    w = std::make_unique<TLebensmittel>();
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet()) << "nothing changed, nothing asked";
    w->FormCreate();
    w->Button7Click();
    G().SetCell(SpalteName, 2, "Oat drink");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    d->ErwarteMeldung(Knopf::Ok, "does not write over it");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(std::filesystem::file_size(ordner->Datei("bls.dat")), 3 * LebensmittelGroesse);
    EXPECT_FALSE(std::filesystem::exists(ordner->Datei("bls.bak")));
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("rezepte.dat")), rezepte);
}

// The editor opened by its command follows a table another window stored at once while it has
// no edits (it used to wait until it was activated again); with edits it keeps them.
TEST_F(Editorfenster, TheShownEditorFollowsAStoredTableUnlessItHoldsEdits) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Lebensmitteleditor));
    TLebensmittel* e = Einzelfenster<TLebensmittel>::Instanz();
    ASSERT_NE(e, nullptr);
    auto zeile = [e](const std::string& name) {
        for (int r = 2; r < e->StringGrid1->RowCount(); ++r)
            if (e->StringGrid1->Cell(SpalteName, r) == name) return r;
        return -1;
    };
    Lm("_000002", "Rice pudding", 3, 4, 0, {});
    SpeichereBls();
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_NE(zeile("Rice pudding"), -1);

    e->StringGrid1->SetCell(SpalteNaehrstoff(37), zeile("Milk, whole"), "2");
    Lm("_000003", "Semolina", 3, 1, 0, {});
    SpeichereBls();
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(zeile("Semolina"), -1);
    EXPECT_EQ(e->StringGrid1->Cell(SpalteNaehrstoff(37), zeile("Milk, whole")), "2");
    Einzelfenster<TLebensmittel>::Entferne();
}

TEST_F(Editorfenster, IngredientsOfRecipesStayWhetherOneOrSeveralRowsAreDeleted) {
    SkriptDialogeScope d;
    MitRezeptOhneLebensmittel();
    G().SetCurrent(SpalteName, ZeileVon("Milk, whole"));
    d->ErwarteMeldung(Knopf::Ja, "Milk, whole");
    d->ErwarteMeldung(Knopf::Ok, "ingredient");
    w->Button2Click();
    EXPECT_NE(ZeileVon("Milk, whole"), -1);

    // Apple to soup, several rows: the carrot and the milk are ingredients and stay, the apple
    // goes, and so does the soup, a dish used in a recipe.
    const int von = ZeileVon("Apple, raw"), bis = ZeileVon("Vegetable soup");
    G().selectionModel()->select(QItemSelection(G().model()->index(von - 2, 0), G().model()->index(bis - 2, 0)),
                                 QItemSelectionModel::ClearAndSelect);
    d->ErwarteMeldung(Knopf::Ok, "Carrot, raw\nMilk, whole");
    w->Button2Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(ZeileVon("Apple, raw"), -1);
    EXPECT_EQ(ZeileVon("Vegetable soup"), -1);
    EXPECT_EQ(ZeileVon("Carrot, raw"), 3);
    EXPECT_EQ(ZeileVon("Milk, whole"), 4);
    EXPECT_EQ(ZeileVon("Pancakes"), 5);
    EXPECT_EQ(G().RowCount(), 6 + 2 + 100) << "the rows below moved up, empty rows came at the end";
    EXPECT_EQ(G().Row(), 3);
}

TEST_F(Editorfenster, ASaveWithAMissingOrDoubleCodeWritesNothing) {
    SkriptDialogeScope d;
    const std::string datei = test::Testordner::Lies(ordner->Datei("bls.dat"));
    G().SetCell(SpalteCode, ZeileVon("Carrot, raw"), "B000001");
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok, "B000001");
    w->BitBtn1Click();
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), datei);
    EXPECT_EQ(LebensmittelTabelle[3].code, "G000001");
    EXPECT_EQ(G().Row(), ZeileVon("Carrot, raw")) << "the cursor goes to the row to correct";

    G().SetCell(SpalteCode, ZeileVon("Carrot, raw"), "");
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok, "Carrot, raw");
    w->BitBtn1Click();
    EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), datei);

    // No: the grid is dropped, the table is still sorted, written and the recipes pruned (the one
    // without a food after a question that names it).
    MitRezeptOhneLebensmittel();
    d->ErwarteMeldung(Knopf::Nein);
    d->ErwarteMeldung(Knopf::Ja, "_000009 Gone");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Datei().size(), 6u);
    EXPECT_EQ(Datei()[2].code, "G000001");
    EXPECT_FALSE(LadeRezeptdatei().FindeRezept("_000009", false).has_value());
}

// A food without a name (blanks are none), also one below the last named row, is refused as one
// without a code is; the message names the food and counts the rows from the first food.
TEST_F(Editorfenster, ASaveWithAnUnnamedFoodWritesNothingAndNamesIt) {
    const std::string datei = test::Testordner::Lies(ordner->Datei("bls.dat"));
    const struct {
        const char* fall;
        std::function<void(TLebensmittel&)> aendere;
        int zeile;
        const char* meldung;
    } faelle[] = {
        {"added below the last food, a value but no name",
         [](TLebensmittel& e) {
             e.StringGrid1->SetCurrent(SpalteName, 8);
             e.Button7Click();
             e.StringGrid1->SetCell(SpalteNaehrstoff(3), 8, "2");
         },
         8, "The food Z000001 in row 7 has no name."},
        {"the last food's name cleared", [](TLebensmittel& e) { e.StringGrid1->SetCell(SpalteName, 7, ""); }, 7,
         "The food _000001 in row 6 has no name."},
        {"a food's name cleared", [](TLebensmittel& e) { e.StringGrid1->SetCell(SpalteName, 4, ""); }, 4,
         "The food G000001 in row 3 has no name."},
        {"a name of blanks", [](TLebensmittel& e) { e.StringGrid1->SetCell(SpalteName, 3, "   "); }, 3,
         "The food F000001 in row 2 has no name."},
        {"the first food's code cleared", [](TLebensmittel& e) { e.StringGrid1->SetCell(SpalteCode, 2, ""); }, 2,
         "The food \"Bread, rye\" in row 1 has no code."},
        {"the last food's code and name cleared",
         [](TLebensmittel& e) {
             e.StringGrid1->SetCell(SpalteCode, 7, "");
             e.StringGrid1->SetCell(SpalteName, 7, "");
         },
         7, "Row 6 holds values but neither a code nor a name."},
        {"a value typed far below the table", [](TLebensmittel& e) { e.StringGrid1->SetCell(SpalteNaehrstoff(4), 30, "1"); },
         30, "Row 29 holds values but neither a code nor a name."},
    };
    for (const auto& f : faelle) {
        w = std::make_unique<TLebensmittel>();
        SkriptDialogeScope d;
        f.aendere(*w);
        d->ErwarteMeldung(Knopf::Ja, "Save the changes");
        d->ErwarteMeldung(Knopf::Ok, f.meldung);
        w->BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet()) << f.fall;
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), datei) << f.fall;
        EXPECT_EQ(LebensmittelAnzahl, 6) << f.fall;
        EXPECT_EQ(G().Row(), f.zeile) << f.fall;
    }
}

TEST_F(Editorfenster, NotesFollowTheCursorAndAreKeptUnderTheRowsOwnCode) {
    G().SetCurrent(SpalteName, ZeileVon("Bread, rye"));
    w->Memo1->setPlainText("Whole grain\nBake at 220 \xc2\xb0" "C");
    EXPECT_TRUE(w->NotizenGeaendert());
    G().SetCurrent(SpalteName, ZeileVon("Apple, raw"));
    EXPECT_FALSE(w->NotizenGeaendert());
    EXPECT_EQ(w->Memo1->toPlainText(), "");
    EXPECT_EQ(LiesNotiz(LadeNotizdatei(), "B000001"), (std::vector<std::string>{"Whole grain", "Bake at 220 \xb0" "C"}));
    G().SetCurrent(SpalteName, ZeileVon("Bread, rye"));
    EXPECT_EQ(w->Memo1->toPlainText(), QString::fromUtf8("Whole grain\nBake at 220 \xc2\xb0" "C"));

    // A new food: its notes go under its own code and the name typed for it, also when the
    // window is closed without another click.
    w->Button7Click();
    const int r = G().Row();
    G().SetCell(SpalteName, r, "Oat drink");
    w->Memo1->setPlainText("Made at home");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Nein, "changes");  // the new food itself is not kept
    w->close();
    std::vector<std::string> datei = LadeNotizdatei();
    EXPECT_EQ(LiesNotiz(datei, "Z000001"), (std::vector<std::string>{"Made at home"}));
    EXPECT_NE(std::find(datei.begin(), datei.end(), "\xb0Z000001\tOat drink\t"), datei.end());
}

// A notes file cut after its last note is named once when the window opens; a box typed in and
// emptied again for a food without notes makes no file.
TEST_F(Editorfenster, ACutNotesFileIsNamedAtOpenAndAnEmptiedBoxMakesNoFile) {
    w.reset();
    {
        ordner->Schreibe("lm_info.dat", "\r\n\xb0" "B000001\tBread, rye\t\r\n\r\nBake at 220");
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "lm_info.dat");
        auto offen = std::make_unique<TLebensmittel>();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    std::remove(ordner->Datei("lm_info.dat").c_str());
    w = std::make_unique<TLebensmittel>();
    G().SetCurrent(SpalteName, ZeileVon("Apple, raw"));
    w->Memo1->setPlainText("x");
    w->Memo1->setPlainText("");
    G().SetCurrent(SpalteName, ZeileVon("Carrot, raw"));
    EXPECT_FALSE(DateiExistiert(ordner->Datei("lm_info.dat")));
}

TEST_F(Editorfenster, SearchFindsBothWordsAndRepeatsFromTheCursor) {
    SkriptDialogeScope d;
    d->ErwarteEingabe(std::string("raw"));
    w->Button5Click();
    EXPECT_EQ(G().Row(), ZeileVon("Apple, raw"));
    EXPECT_FALSE(w->Button8->isHidden());
    w->Button8Click();
    EXPECT_EQ(G().Row(), ZeileVon("Carrot, raw"));
    d->ErwarteMeldung(Knopf::Ok);
    w->Button8Click();
    EXPECT_EQ(G().Row(), 2) << "not found: back to the first food";
    d->ErwarteEingabe(std::string("FLUID WHOLE"));
    w->Button5Click();
    EXPECT_EQ(G().Row(), ZeileVon("Milk, whole"));
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(Editorfenster, TransposedViewEditsTheCurrentFood) {
    const int milch = ZeileVon("Milk, whole");
    G().SetCurrent(SpalteName, milch);
    w->Button6Click();
    StringGrid& t = *w->StringGrid2;
    EXPECT_FALSE(t.isHidden());
    EXPECT_TRUE(G().isHidden());
    EXPECT_TRUE(w->Button7->isHidden());
    EXPECT_EQ(t.Cell(0, SpalteNaehrstoff(37)), "Vit C");
    EXPECT_EQ(t.Cell(1, SpalteNaehrstoff(37)), "mg");
    EXPECT_EQ(t.Cell(2, SpalteNaehrstoff(37)), "1");
    EXPECT_EQ(t.Cell(2, SpalteCode), "M000001");
    t.SetCell(2, SpalteNaehrstoff(37), "1,5");
    w->Button6Click();
    EXPECT_FALSE(G().isHidden());
    EXPECT_EQ(G().Cell(SpalteNaehrstoff(37), milch), "1,5");
    EXPECT_TRUE(G().CellGeaendert(SpalteNaehrstoff(37), milch));
    EXPECT_FALSE(G().CellGeaendert(SpalteNaehrstoff(3), milch)) << "what the view only showed is no change";
}

TEST(EditorfensterLieferung, OneChangedValueIsAllThatChangesInTheDeliveredTable) {
    ResetGlobalState();
    test::Testordner ordner;
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    LiesSprachdatei(bin + "sprache.dat");
    std::filesystem::copy_file(bin + "bls.dat", ordner.Datei("bls.dat"));
    ASSERT_TRUE(LadeBls(ordner.Datei("bls.dat")));
    ASSERT_GT(LebensmittelAnzahl, 1000);
    const std::string vorher = Ganz(ordner.Datei("bls.dat"));
    {
        SkriptDialogeScope d;
        TLebensmittel w;
        StringGrid& g = *w.StringGrid1;
        EXPECT_EQ(g.RowCount(), LebensmittelAnzahl + 102);
        EXPECT_EQ(g.Cell(SpalteCode, 2), LebensmittelTabelle[1].code);
        g.SetCell(SpalteNaehrstoff(3), 2, "12,5");
        d->ErwarteMeldung(Knopf::Ja);
        w.BitBtn1Click();
    }
    const std::string nachher = Ganz(ordner.Datei("bls.dat"));
    ASSERT_EQ(nachher.size(), vorher.size());
    std::vector<size_t> anders;
    for (size_t r = 0; r < vorher.size(); r += LebensmittelGroesse) {
        if (vorher.compare(r, LebensmittelGroesse, nachher, r, LebensmittelGroesse) == 0) continue;
        for (size_t i = r; i < r + LebensmittelGroesse; ++i)
            if (vorher[i] != nachher[i]) anders.push_back(i);
    }
    ASSERT_FALSE(anders.empty());
    for (size_t i : anders) EXPECT_TRUE(i >= 206 + 4 * 3 && i < 206 + 4 * 4) << "byte " << i;
    EXPECT_FLOAT_EQ(LebensmittelTabelle[1].wert[3], 12.5f);
    ResetGlobalState();
}

}  // namespace

// The state a failed save leaves: no "bls.dat", the table in "bls.bak". The editor shows none of
// its foods, so neither Yes nor No writes a table or prunes the recipes by it.
TEST_F(Editorfenster, AMissingTableWhoseCopyHoldsTheFoodsIsNeitherWrittenNorUsedToPrune) {
    const std::string bak = test::Testordner::Lies(ordner->Datei("bls.dat"));
    std::filesystem::rename(ordner->Datei("bls.dat"), ordner->Datei("bls.bak"));
    const std::string rezepte = test::Testordner::Lies(ordner->Datei("rezepte.dat"));
    ResetGlobalState();
    Programmordner = ordner->Pfad() + "/";
    EXPECT_FALSE(LadeBls());
    w = std::make_unique<TLebensmittel>();
    SkriptDialogeScope d;
    for (const Knopf antwort : {Knopf::Ja, Knopf::Nein}) {
        w->FormCreate();
        w->Button7Click();
        G().SetCell(SpalteName, 2, "Oat drink");
        d->ErwarteMeldung(antwort, "Save the changes");
        if (antwort == Knopf::Ja) d->ErwarteMeldung(Knopf::Ok, "bls.bak");
        w->BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_FALSE(std::filesystem::exists(ordner->Datei("bls.dat")));
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.bak")), bak);
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("rezepte.dat")), rezepte);
    }
}

// A value that is not a number is refused at the save with its row and column, as the recipe
// window refuses it, instead of being stored as a missing value.
TEST_F(Editorfenster, AValueThatIsNoNumberIsRefusedNotStoredAsMissing) {
    const std::string datei = test::Testordner::Lies(ordner->Datei("bls.dat"));
    const int milch = ZeileVon("Milk, whole");
    for (int spalte : {SpalteNaehrstoff(3), SpalteNormalportion}) {
        G().SetCell(spalte, milch, "3o.8");
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ja, "Save the changes");
        d->ErwarteMeldung(Knopf::Ok, "\"3o.8\", which is not a number");
        w->BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), datei);
        EXPECT_EQ(G().Col(), spalte);
        EXPECT_EQ(G().Row(), milch);
        G().SetCell(spalte, milch, spalte == SpalteNormalportion ? "100" : "3,3");
    }
    // An emptied cell and "-" stay a missing value.
    G().SetCell(SpalteNaehrstoff(4), milch, "-");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_LT(Datei()[3].wert[4], 0);
}

// A code names one food for good: a food added, saved and deleted leaves its code to nobody, in
// this window, in the next one and after the settings were read again (plans and notes still
// name the deleted food by it).
TEST_F(Editorfenster, ACodeOnceGivenIsNeverGivenToAnotherFood) {
    SkriptDialogeScope d;
    w->Button7Click();
    const int neu = G().Row();
    ASSERT_EQ(G().Cell(SpalteCode, neu), "Z000001");
    G().SetCell(SpalteName, neu, "Oat drink");
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    w->BitBtn1Click();
    w = std::make_unique<TLebensmittel>();
    G().SetCurrent(SpalteName, ZeileVon("Oat drink"));
    d->ErwarteMeldung(Knopf::Ja, "Oat drink");
    w->Button2Click();
    d->ErwarteMeldung(Knopf::Ja, "Save the changes");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    ASSERT_EQ(Datei().size(), 6u);

    Einstellungen = einstellung_typ{};
    LadeEinstellungen();
    w = std::make_unique<TLebensmittel>();
    w->Button7Click();
    EXPECT_EQ(G().Cell(SpalteCode, G().Row()), "Z000002");
    EXPECT_EQ(LiesDateiBytes(Programmordner + "winzelv.ini").size(), 2 * einstellung_typ::Groesse);
}
