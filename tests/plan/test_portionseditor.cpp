// The portion sizes editor: rows built from the food table, the rebuild of every food's portions
// on saving, search, and the window's keys and buttons offscreen.
#include "PlanFixture.h"
#include "core/Befehle.h"
#include "core/Global.h"
#include "plan/Portionseditor.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "platform/StringGrid.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>

namespace kestrum::test {

class Portionseditor : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        Sprachtexte[157] = "Standard portion";
        const char* namen[] = {"slice", "cup", "piece", "cup", "glass"};  // "cup" twice: 2 and 4
        for (int n = 1; n <= 5; ++n) Portionsnamen[n] = namen[n - 1];
        // Bread: a standard portion of 30.4 g, a slice of 12.4 g and a cup of 45 g.
        lebensmittel_typ& b = L("C200001");
        b.normalportion = 30.4f;
        Portion(b, 1, 12.4f, 1);
        Portion(b, 2, 45, 2);
        // Milk: a glass, a portion of weight 0 and one whose name number is out of range (both
        // hidden), then a cup.
        lebensmittel_typ& m = L("G300001");
        m.normalportion = 200;
        m.zusatzmenge = 7;
        Portion(m, 1, 200, 5);
        Portion(m, 2, 0, 1);
        Portion(m, 3, 99, 0);
        Portion(m, 4, 250, 2);
    }
    static lebensmittel_typ& L(const std::string& code) { return LebensmittelTabelle[SucheCode(code)]; }
    static void Portion(lebensmittel_typ& l, int k, float g, int name) {
        l.portion[k] = g;
        l.portionsname[k] = static_cast<uint8_t>(name);
    }
    static std::vector<std::string> Spalte(const Portionsraster& r, int c, int von, int bis) {
        std::vector<std::string> z;
        for (int i = von; i <= bis; ++i) z.push_back(r.Zelle(c, i));
        return z;
    }
    // The row of a food in the grid.
    static int Reihe(const Portionsraster& r, const std::string& code) {
        for (int i = 1; i <= r.Reihen(); ++i)
            if (r.Zelle(0, i).rfind(code + " ", 0) == 0) return i;
        return 0;
    }
};

TEST_F(Portionseditor, ReihenAusDerTabelle) {
    Portionsraster r;
    r.Lade();
    // Apple (no portions), bread and its two, milk and its two shown, salt, the dish; 99 spare rows.
    ASSERT_EQ(r.Reihen(), 9 + PortionsReserve);
    EXPECT_EQ(Spalte(r, 0, 1, 4), (std::vector<std::string>{"B100001 Apple, raw", "C200001 Bread, wholemeal", "", ""}));
    EXPECT_EQ(Spalte(r, 1, 1, 7), (std::vector<std::string>{"Standard portion", "Standard portion", "slice", "cup",
                                                            "Standard portion", "glass", "cup"}));
    EXPECT_EQ(Spalte(r, 2, 1, 7), (std::vector<std::string>{"    0", "   30", "   12", "   45", "  200", "  200", "  250"}));
    EXPECT_TRUE(r.IstLebensmittelreihe(2));
    EXPECT_FALSE(r.IstLebensmittelreihe(3));
    EXPECT_EQ(r.Zelle(0, 10), "");
    EXPECT_EQ(r.Zelle(2, r.Reihen()), "");
}

// Only the foods changed in the grid are rebuilt; a weight nobody touched is written back as the
// table held it, whole grams shown or not, also a portion under half a gram.
TEST_F(Portionseditor, SpeichernBautNurGeaenderteLebensmittelNeuUndBehaeltGespeicherteGewichte) {
    // The apple: a pinch of 0.2 g and a cup of 90.1 g in slots 2 and 5, slot 1 empty.
    Portion(L("B100001"), 2, 0.2f, 1);
    Portion(L("B100001"), 5, 90.1f, 2);
    const lebensmittel_typ apfel = L("B100001");
    // Milk keeps a hidden portion of weight 0 and one with name number 0.
    const lebensmittel_typ milch = L("G300001");
    const lebensmittel_typ brotVorher = L("C200001");
    Portionsraster r;
    r.Lade();
    EXPECT_EQ(r.Gewicht(Reihe(r, "B100001") + 1), "    0") << "shown in whole grams";

    // Nothing changed: every food as it was.
    ASSERT_EQ(r.Anwenden(), 0);
    for (const lebensmittel_typ* vorher : {&apfel, &brotVorher, &milch}) {
        const std::string& code = vorher->code;
        const lebensmittel_typ& l = L(code);
        EXPECT_EQ(l.normalportion, vorher->normalportion) << code;
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(l.portion[k], vorher->portion[k]) << code << " " << k;
            EXPECT_EQ(l.portionsname[k], vorher->portionsname[k]) << code << " " << k;
        }
    }

    // The bread's cup typed anew, the apple's standard portion typed: those two foods are
    // rebuilt, their untouched weights as stored; milk stays as it was, hidden portions and all.
    const int brot = Reihe(r, "C200001");
    r.SetzeGewicht(brot + 2, "50");
    const int a = Reihe(r, "B100001");
    r.SetzeGewicht(a, "150");
    ASSERT_EQ(r.Anwenden(), 0);
    const lebensmittel_typ& b = L("C200001");
    EXPECT_FLOAT_EQ(b.normalportion, 30.4f);
    EXPECT_FLOAT_EQ(b.portion[1], 12.4f);
    EXPECT_EQ(b.portion[2], 50);
    const lebensmittel_typ& ap = L("B100001");
    EXPECT_EQ(ap.normalportion, 150);
    EXPECT_FLOAT_EQ(ap.portion[1], 0.2f) << "the pinch is kept, in the first slot";
    EXPECT_EQ(ap.portionsname[1], 1);
    EXPECT_FLOAT_EQ(ap.portion[2], 90.1f);
    EXPECT_EQ(ap.portionsname[2], 2);
    EXPECT_EQ(ap.portion[5], 0);
    const lebensmittel_typ& m = L("G300001");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(m.portion[k], milch.portion[k]) << k;
        EXPECT_EQ(m.portionsname[k], milch.portionsname[k]) << k;
    }
    EXPECT_EQ(m.zusatzmenge, 7);

    // A weight typed over with what it showed stays the stored weight; another text is whole grams.
    r.SetzeGewicht(brot + 1, "   1");
    r.SetzeGewicht(brot + 1, "   12");
    r.SetzeGewicht(brot, "31");
    ASSERT_EQ(r.Anwenden(), 0);
    EXPECT_FLOAT_EQ(L("C200001").portion[1], 12.4f);
    EXPECT_EQ(L("C200001").normalportion, 31);
}

TEST_F(Portionseditor, LeereZeileFaelltAlleinWeg) {
    Portionsraster r;
    r.Lade();
    const int brot = Reihe(r, "C200001");
    // The first portion's weight cleared, a new row without weight, a blank-only weight: each
    // row alone is left out, the cup after them stays.
    r.SetzeGewicht(brot + 1, "");
    r.FuegeEin(brot + 2, 3);
    r.FuegeEin(brot + 2, 5);
    r.SetzeGewicht(brot + 2, "   ");
    ASSERT_EQ(r.Anwenden(), 0);
    const lebensmittel_typ& b = L("C200001");
    EXPECT_EQ(b.portion[1], 45);
    EXPECT_EQ(b.portionsname[1], 2);
    EXPECT_EQ(b.portion[2], 0);
    // A cleared standard portion is 0.
    r.SetzeGewicht(brot, "");
    r.Anwenden();
    EXPECT_EQ(L("C200001").normalportion, 0);
}

TEST_F(Portionseditor, NamenAchtPortionenUndReihenVorDemErstenLebensmittel) {
    Portionsraster r;
    r.Lade();
    // A row inserted on the first food's row stands before every food: ignored.
    r.FuegeEin(1, 1);
    r.SetzeGewicht(1, "77");
    int apfel = Reihe(r, "B100001");
    ASSERT_EQ(apfel, 2);
    // Ten portions for the apple; the name "cup" takes number 2, not 4.
    for (int k = 0; k < 10; ++k) {
        r.FuegeEin(apfel + 1 + k, k % 2 ? 4 : 1);
        r.SetzeGewicht(apfel + 1 + k, std::to_string(10 + k));
    }
    const int milch = Reihe(r, "G300001");
    r.FuegeEin(milch + 1, 3);
    r.SetzeGewicht(milch + 1, "300");
    Portionsnamen[3] = "";  // the description file changed: this row's name is gone
    ASSERT_EQ(r.Anwenden(), 0);
    const lebensmittel_typ& a = L("B100001");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(a.portion[k], 9 + k) << k;
        EXPECT_EQ(a.portionsname[k], k % 2 ? 1 : 2) << k;
    }
    EXPECT_EQ(L("G300001").portion[1], 200);
    EXPECT_EQ(L("G300001").portion[3], 0);
}

TEST_F(Portionseditor, NeuladenBehaeltDieGeaendertenLebensmittelUndNimmtDenRestAusDerTabelle) {
    Portionsraster r;
    r.Lade();
    // A row removed from bread, one added to the last food (in the spare rows after it).
    const int brot = Reihe(r, "C200001");
    ASSERT_TRUE(r.Entferne(brot + 1));
    const int letztes = Reihe(r, "X500001");
    r.FuegeEin(letztes + 1, 3);
    r.SetzeGewicht(letztes + 1, "60");
    L("C200001").portion[2] = 50;
    L("G300001").normalportion = 210;
    r.Neuladen();
    // Bread one row less, the last food one more, and the spare rows as a new grid has them.
    EXPECT_EQ(r.Reihen(), 9 + PortionsReserve);
    EXPECT_EQ(Spalte(r, 1, brot + 1, brot + 2), (std::vector<std::string>{"cup", "Standard portion"}));
    EXPECT_EQ(r.Gewicht(brot + 1), "   45") << "bread keeps the grid's rows";
    EXPECT_EQ(r.Gewicht(Reihe(r, "G300001")), "  210");
    EXPECT_EQ(r.Zelle(1, Reihe(r, "X500001") + 1), "piece");
    EXPECT_EQ(r.Gewicht(Reihe(r, "X500001") + 1), "60");
    ASSERT_EQ(r.Anwenden(), 0);
    EXPECT_EQ(L("C200001").portion[1], 45);
    EXPECT_EQ(L("C200001").portion[2], 0);
    EXPECT_EQ(L("G300001").normalportion, 210);
    EXPECT_EQ(L("X500001").portion[1], 60);
}

TEST_F(Portionseditor, UngueltigesGewichtAendertNichts) {
    Portionsraster r;
    r.Lade();
    r.SetzeGewicht(Reihe(r, "C200001"), "35");
    r.SetzeGewicht(Reihe(r, "G300001") + 1, "99999999999");
    const float vorher = L("C200001").normalportion;
    EXPECT_EQ(r.Anwenden(), Reihe(r, "G300001") + 1);
    EXPECT_EQ(L("C200001").normalportion, vorher);
    r.SetzeGewicht(Reihe(r, "G300001") + 1, "2147483647");
    EXPECT_EQ(r.Anwenden(), 0);
    EXPECT_EQ(L("C200001").normalportion, 35);
}

TEST_F(Portionseditor, EntfernenUndEinfuegen) {
    Portionsraster r;
    r.Lade();
    const int n = r.Reihen();
    const int brot = Reihe(r, "C200001");
    EXPECT_FALSE(r.Entferne(brot));
    EXPECT_TRUE(r.Entferne(brot + 1));
    EXPECT_EQ(r.Zelle(1, brot + 1), "cup");
    EXPECT_EQ(r.Reihen(), n);
    // Inserting on a food row adds a portion to the food before it.
    r.FuegeEin(brot, 5);
    r.SetzeGewicht(brot, "150");
    ASSERT_EQ(r.Anwenden(), 0);
    EXPECT_EQ(L("B100001").portion[1], 150);
    EXPECT_EQ(L("B100001").portionsname[1], 5);
    EXPECT_EQ(L("C200001").portion[1], 45);
    EXPECT_EQ(L("C200001").portion[2], 0);
    // The spare rows run out: the grid grows.
    for (int i = 0; i < PortionsReserve + 5; ++i) r.FuegeEin(r.Reihen(), 1);
    EXPECT_EQ(r.Reihen(), n + 1 + PortionsReserve + 5);
}

TEST_F(Portionseditor, SucheOhneGrossKleinUndBisZumEnde) {
    Portionsraster r;
    r.Lade();
    // The bread's slice now shows an empty name (its entry is gone): the search goes on past it.
    Portionsnamen[1] = "";
    EXPECT_EQ(r.Suche(0, "bread"), Reihe(r, "C200001"));
    EXPECT_EQ(r.Suche(0, "ALT, io"), Reihe(r, "S400001"));
    EXPECT_EQ(r.Suche(0, "x5"), Reihe(r, "X500001"));
    EXPECT_EQ(r.Suche(Reihe(r, "C200001"), "e"), Reihe(r, "G300001"));  // milk, whole
    EXPECT_EQ(r.Suche(Reihe(r, "X500001"), "e"), 0);
    EXPECT_EQ(r.Suche(0, ""), 0);
}

TEST_F(Portionseditor, FortschrittAlleHundertLebensmittel) {
    LebensmittelAnzahl = 0;
    for (int i = 1; i <= 250; ++i) {
        lebensmittel_typ& l = LebensmittelTabelle[i];
        l = lebensmittel_typ{};
        l.code = "F" + std::to_string(100000 + i);
        l.name = "Food";
        LebensmittelAnzahl = i;
    }
    Portionsraster r;
    r.Lade();
    std::vector<std::pair<int, int>> schritte;
    r.Anwenden([&](int i, int n) { schritte.emplace_back(i, n); });
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{100, 250}, {200, 250}}));
}

TEST_F(Portionseditor, GrosseGewichteOhneExponent) {
    EXPECT_EQ(Portionsgewicht(12.4f), "   12");
    EXPECT_EQ(Portionsgewicht(0), "    0");
    EXPECT_EQ(Portionsgewicht(123456), "123456");
}

// --- The window ---

class PortionsgroessenFenster : public Portionseditor {
protected:
    TPortionsgroessen* w = nullptr;
    void SetUp() override {
        Portionseditor::SetUp();
        Sprachtexte[44] = "Nothing found.";
        Sprachtexte[130] = "Search";
        Sprachtexte[131] = "Text:";
        Sprachtexte[141] = "Save the portions?";
        w = new TPortionsgroessen;
        w->show();
    }
    void TearDown() override {
        delete w;
        Portionseditor::TearDown();
    }
    void Taste(int key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w->StringGrid1, &e);
    }
    void Tippe(const std::string& s) {
        for (char c : s) Taste(QChar(c).toUpper().unicode(), QString(QChar(c)));
    }
};

TEST_F(PortionsgroessenFenster, OkOhneAenderungSchliesstOhneFrage) {
    EXPECT_EQ(w->Col(), 2);
    EXPECT_EQ(w->Row(), 1);
    SkriptDialogeScope d;
    w->BitBtn1->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(PortionsgroessenFenster, GewichtTippenUndImPortionsfensterSehen) {
    const int brot = Reihe(w->Raster(), "C200001");
    w->SetCurrent(2, brot + 1);
    Taste(Qt::Key_Backspace);
    Taste(Qt::Key_Backspace);
    Tippe("x5");  // letters do nothing
    EXPECT_EQ(w->Raster().Gewicht(brot + 1), "   5");
    Taste(Qt::Key_Return, "\r");
    EXPECT_EQ(w->Row(), brot + 2);
    // Keys in the other columns change nothing.
    w->SetCurrent(1, brot);
    Tippe("7");
    EXPECT_EQ(w->Raster().Gewicht(brot), "   30");
    EXPECT_TRUE(w->Geaendert());

    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save the portions?");
    w->BitBtn1->click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(DateiExistiert(Pfad("bls.dat")));
    // The portion window offers the new weight.
    LebensmittelPuffer = L("C200001");
    PortionsModus = 'd';
    TPortionen* p = ZeigePortionen(nullptr);
    bool gefunden = false;
    for (int r = 1; r < p->StringGrid2->RowCount(); ++r)
        gefunden = gefunden || (p->StringGrid2->Cell(0, r) == "slice" && OhneAnfLeer(p->StringGrid2->Cell(1, r)) == "5");
    EXPECT_TRUE(gefunden);
    delete p;
}

TEST_F(PortionsgroessenFenster, EntfernenAufLebensmittelFragtTrotzdemUndNeinSpeichertNicht) {
    w->SetCurrent(2, Reihe(w->Raster(), "C200001"));
    const int n = w->Raster().Reihen();
    w->BitBtn3->click();
    EXPECT_EQ(w->Raster().Reihen(), n);
    EXPECT_EQ(w->Raster().Zelle(1, Reihe(w->Raster(), "C200001") + 1), "slice");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Nein, "Save the portions?");
    w->BitBtn1->click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(DateiExistiert(Pfad("bls.dat")));
    EXPECT_FLOAT_EQ(L("C200001").normalportion, 30.4f);
}

TEST_F(PortionsgroessenFenster, EinfuegenAusDerNamensliste) {
    Portionsnamen[4] = "";  // the list ends before the first empty name
    w->BitBtn4->click();
    w->BitBtn4->click();
    ASSERT_TRUE(w->ListBox1->isVisible());
    EXPECT_EQ(w->ListBox1->count(), 3);
    const int milch = Reihe(w->Raster(), "G300001");
    w->SetCurrent(0, milch + 1);
    w->ListBox1->setCurrentRow(-1);
    w->BitBtn1->click();  // nothing chosen: nothing happens
    EXPECT_TRUE(w->ListBox1->isVisible());
    w->ListBox1->setCurrentRow(2);
    w->BitBtn1->click();
    EXPECT_FALSE(w->ListBox1->isVisible());
    EXPECT_EQ(w->Raster().Zelle(1, milch + 1), "piece");
    EXPECT_EQ(w->Raster().Zelle(1, milch + 2), "glass");
    EXPECT_EQ(w->Col(), 2);
    EXPECT_EQ(w->Row(), milch + 1);
}

TEST_F(PortionsgroessenFenster, EnterInDerNamenslisteFuegtEinWieEinDoppelklick) {
    w->BitBtn4->click();
    const int milch = Reihe(w->Raster(), "G300001");
    w->SetCurrent(2, milch + 1);
    auto taste = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w->ListBox1, &e);
    };
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_FALSE(w->ListBox1->isVisible());
    EXPECT_EQ(w->Raster().Zelle(1, milch + 1), "cup");
    EXPECT_EQ(w->Raster().Zelle(1, milch + 2), "glass");
}

// Another window changed the table while the editor stood open (the food editor saved milk's
// standard portion): the grid shows it, and saving the editor's own change does not put the
// old value back.
TEST_F(PortionsgroessenFenster, EineAenderungDerTabelleInzwischenWirdGezeigtUndNichtUeberschrieben) {
    const int brot = Reihe(w->Raster(), "C200001");
    w->SetCurrent(2, brot + 1);
    Taste(Qt::Key_Backspace);
    Taste(Qt::Key_Backspace);
    Tippe("5");
    L("G300001").normalportion = 220;
    L("G300001").portion[1] = 180;
    Melde(ereignisse::LebensmittelGeaendert);
    const int milch = Reihe(w->Raster(), "G300001");
    EXPECT_EQ(w->Raster().Gewicht(milch), "  220");
    EXPECT_EQ(w->Raster().Gewicht(milch + 1), "  180");
    EXPECT_EQ(w->Raster().Gewicht(brot + 1), "   5") << "the user's edit stays";
    EXPECT_EQ(w->Row(), brot + 1);
    EXPECT_EQ(w->Col(), 2);

    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save the portions?");
    w->BitBtn1->click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(L("G300001").normalportion, 220);
    EXPECT_EQ(L("G300001").portion[1], 180);
    EXPECT_EQ(L("C200001").portion[1], 5);
}

TEST_F(PortionsgroessenFenster, SucheMitMeldungAmEnde) {
    SkriptDialogeScope d;
    Uebergabetext2 = "whole";
    d->ErwarteEingabe(std::string("MILK"), "Text:");
    w->Button5->click();
    EXPECT_EQ(w->Row(), Reihe(w->Raster(), "G300001"));
    EXPECT_EQ(Uebergabetext2, "MILK");
    d->ErwarteEingabe(std::string("MILK"));
    d->ErwarteMeldung(Knopf::Ok, "Nothing found.");
    w->Button5->click();
    EXPECT_EQ(w->Row(), 1);
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(PortionsgroessenFenster, ZuGrossesGewichtHaeltDasFensterOffen) {
    const int brot = Reihe(w->Raster(), "C200001");
    w->SetCurrent(2, brot + 1);
    Tippe("99999999999");
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save the portions?");
    d->ErwarteMeldung(Knopf::Ok, "1299999999999");
    w->BitBtn1->click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Row(), brot + 1);
    EXPECT_FALSE(DateiExistiert(Pfad("bls.dat")));
}

// Closed by its frame (or at program end) with a weight typed: the question decides, Cancel keeps
// the window and its edit.
TEST_F(PortionsgroessenFenster, SchliessenMitAenderungFragtJaNeinAbbrechen) {
    struct Fall {
        Knopf antwort;
        bool offen;
        float scheibe;
    };
    for (const Fall& f : {Fall{Knopf::Abbrechen, true, 12.4f}, Fall{Knopf::Nein, false, 12.4f}, Fall{Knopf::Ja, false, 125}}) {
        SCOPED_TRACE(static_cast<int>(f.antwort));
        L("C200001").portion[1] = 12.4f;
        delete w;
        w = new TPortionsgroessen;
        w->show();
        const int brot = Reihe(w->Raster(), "C200001");
        w->SetCurrent(2, brot + 1);
        Tippe("5");
        SkriptDialogeScope d;
        d->ErwarteMeldung(f.antwort, "Save the portions?");
        EXPECT_EQ(w->close(), !f.offen);
        EXPECT_TRUE(d->AllesBeantwortet());
        EXPECT_EQ(w->isVisible(), f.offen);
        EXPECT_EQ(w->Geaendert(), f.offen);
        EXPECT_FLOAT_EQ(L("C200001").portion[1], f.scheibe);
        EXPECT_EQ(DateiExistiert(Pfad("bls.dat")), f.antwort == Knopf::Ja);
    }
    // Cancel is the choice to drop the edits: no question.
    delete w;
    w = new TPortionsgroessen;
    w->show();
    w->SetCurrent(2, 1);
    Tippe("5");
    SkriptDialogeScope d;
    w->BitBtn2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d->AllesBeantwortet());
}

// The name list had the keys when the name was chosen: the digits typed next are the new row's weight.
TEST_F(PortionsgroessenFenster, ZiffernNachDemEinfuegenGehenInDieNeueReihe) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const int milch = Reihe(w->Raster(), "G300001");
    w->SetCurrent(2, milch + 1);
    w->BitBtn4->click();
    w->ListBox1->setFocus();
    w->ListBox1->setCurrentRow(2);
    auto taste = [](int key, const QString& text) {
        QWidget* ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(ziel, &e);
    };
    taste(Qt::Key_Return, "\r");
    ASSERT_FALSE(w->ListBox1->isVisible());
    EXPECT_EQ(w->Raster().Zelle(1, milch + 1), "piece");
    taste(Qt::Key_4, "4");
    taste(Qt::Key_0, "0");
    EXPECT_EQ(w->Raster().Gewicht(milch + 1), "40");
    EXPECT_EQ(w->Raster().Gewicht(milch + 2), "  200") << "the glass below keeps its weight";
}

// The command again while the editor holds edits: the open editor asks first; Cancel keeps it.
TEST_F(PortionsgroessenFenster, DerBefehlVerwirftKeineAenderungenOhneFrage) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    auto offene = [this] {
        std::vector<TPortionsgroessen*> v;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TPortionsgroessen*>(t); p && p != w && p->isVisible()) v.push_back(p);
        return v;
    };
    ASSERT_EQ(offene().size(), 1u);
    QPointer<TPortionsgroessen> erstes = offene()[0];
    erstes->SetCurrent(2, 1);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QApplication::sendEvent(erstes->StringGrid1, &e);
    ASSERT_TRUE(erstes->Geaendert());
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Abbrechen, "Save the portions?");
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(erstes);
    EXPECT_EQ(offene(), std::vector<TPortionsgroessen*>{erstes.data()});
    EXPECT_EQ(erstes->Raster().Gewicht(1), "    07");
    d->ErwarteMeldung(Knopf::Nein, "Save the portions?");
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
    EXPECT_TRUE(d->AllesBeantwortet());
    ASSERT_EQ(offene().size(), 1u);
    delete offene()[0];
}

TEST_F(PortionsgroessenFenster, DerBefehlOeffnetEinEinzigesFenster) {
    auto offene = [this] {
        std::vector<TPortionsgroessen*> v;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TPortionsgroessen*>(t); p && p != w && p->isVisible()) v.push_back(p);
        return v;
    };
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    ASSERT_EQ(offene().size(), 1u);
    QPointer<TPortionsgroessen> erstes = offene()[0];
    EXPECT_EQ(erstes->Col(), 2);
    EXPECT_EQ(erstes->Row(), 1);
    // Run again, the first editor goes and one new one shows the table.
    ASSERT_TRUE(FuehreBefehlAus(befehle::Portionsgroessen));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
    ASSERT_EQ(offene().size(), 1u);
    delete offene()[0];
}

}  // namespace kestrum::test
