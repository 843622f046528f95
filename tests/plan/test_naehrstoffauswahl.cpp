// The nutrient selection, the heading window and the energy unit of the options, each seen
// through the plan grid they change.
#include "PlanFixture.h"
#include "core/Befehle.h"
#include "fenster/Optionen.h"
#include "plan/Main.h"
#include "plan/Naehrstoffauswahl.h"
#include "plan/Ueberschriften.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

namespace kestrum::test {

namespace {

Naehrstoffliste Liste(std::initializer_list<int> nummern) {
    Naehrstoffliste l{};
    int i = 0;
    for (int k : nummern) l[++i] = static_cast<uint8_t>(k);
    return l;
}

std::vector<int> Erste(const std::vector<int>& v, size_t n) {
    return std::vector<int>(v.begin(), v.begin() + static_cast<long>(std::min(n, v.size())));
}

// The model reads which nutrients have a name: all 224 named unless a test says otherwise.
class Naehrstoffwahlmodell : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        for (int k = 1; k <= MaxNaehrstoffe; ++k) NaehrstoffTabelle[k].name = "Nutrient " + std::to_string(k);
    }
    void TearDown() override { ResetGlobalState(); }
};

}  // namespace

TEST_F(Naehrstoffwahlmodell, LadenUndZurueckgeben) {
    kestrum::Naehrstoffwahlmodell m;
    m.Lade(Liste({1, 9, 3}));
    EXPECT_EQ(m.Angezeigt(), (std::vector<int>{1, 9, 3}));
    ASSERT_EQ(m.Verfuegbar().size(), 221u);
    EXPECT_EQ(Erste(m.Verfuegbar(), 4), (std::vector<int>{2, 4, 5, 6}));
    Naehrstoffliste a = m.Auswahl();
    EXPECT_EQ(a[3], 3);
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(m.Anzahl(), 3);
    // A full list has no 0 at its end.
    m.Lade(StandardListe(7));
    EXPECT_EQ(m.Anzahl(), 224);
    EXPECT_TRUE(m.Verfuegbar().empty());
    EXPECT_EQ(m.Auswahl()[224], 224);
}

TEST_F(Naehrstoffwahlmodell, OnlyNutrientsWithANameAreAvailable) {
    // A description file names 150 of the 224 slots: the others are no nutrients at all.
    for (int k = 151; k <= MaxNaehrstoffe; ++k) NaehrstoffTabelle[k].name.clear();
    NaehrstoffTabelle[4].name.clear();
    kestrum::Naehrstoffwahlmodell m;
    m.Lade(Liste({1, 3}));
    EXPECT_EQ(m.Verfuegbar().size(), 147u);  // 150 named, 1 and 3 shown, 4 unnamed
    EXPECT_EQ(Erste(m.Verfuegbar(), 3), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(m.Verfuegbar().back(), 150);
    // A stored list with numbers the description leaves unnamed shows only its nutrients, as
    // blank rows they would become blank columns of the grid.
    m.Lade(Liste({1, 200, 3, 4}));
    EXPECT_EQ(m.Angezeigt(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m.Auswahl()[3], 0);
}

TEST_F(Naehrstoffwahlmodell, ZiehenMitFestemErstemEintrag) {
    struct Fall {
        const char* was;
        int art;  // 0 within shown, 1 available -> shown, 2 shown -> available
        int von, nach;
        bool geaendert;
        std::vector<int> angezeigt;
        int ersterVerfuegbarer;
    } faelle[] = {
        {"move down", 0, 1, 2, true, {1, 4, 3, 5}, 2},
        {"move past the end goes last", 0, 1, 99, true, {1, 4, 5, 3}, 2},
        {"the first cannot move", 0, 0, 2, false, {1, 3, 4, 5}, 2},
        {"nothing lands on the first", 0, 2, 0, false, {1, 3, 4, 5}, 2},
        {"insert in between", 1, 0, 2, true, {1, 3, 2, 4, 5}, 6},
        {"insert before the first lands second", 1, 0, 0, true, {1, 2, 3, 4, 5}, 6},
        {"insert below the last item appends", 1, 1, 4, true, {1, 3, 4, 5, 6}, 2},
        {"no such available row", 1, 500, 1, false, {1, 3, 4, 5}, 2},
        {"remove goes to the top", 2, 2, 0, true, {1, 3, 5}, 4},
        {"the first cannot be removed", 2, 0, 0, false, {1, 3, 4, 5}, 2},
        {"no such shown row", 2, 4, 0, false, {1, 3, 4, 5}, 2},
    };
    for (const Fall& f : faelle) {
        kestrum::Naehrstoffwahlmodell m;
        m.Lade(Liste({1, 3, 4, 5}));
        bool g = f.art == 0 ? m.Verschiebe(f.von, f.nach) : f.art == 1 ? m.Hinzufuegen(f.von, f.nach) : m.Entfernen(f.von);
        EXPECT_EQ(g, f.geaendert) << f.was;
        EXPECT_EQ(m.Angezeigt(), f.angezeigt) << f.was;
        EXPECT_EQ(m.Verfuegbar().front(), f.ersterVerfuegbarer) << f.was;
        EXPECT_EQ(m.Angezeigt().size() + m.Verfuegbar().size(), 224u) << f.was;
    }
    kestrum::Naehrstoffwahlmodell m;
    m.Lade(Liste({1, 30, 3}));
    m.Entfernen(1);
    m.Sortiere();
    EXPECT_EQ(m.Angezeigt(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Erste(m.Verfuegbar(), 3), (std::vector<int>{2, 4, 5}));
}

TEST(Ueberschriftsliste, ErsetztDieVorgabenBisZumErstenLeerenText) {
    Feld<std::string, 1, 30> t;
    std::vector<std::string> v = Ueberschriftsliste(t);
    EXPECT_EQ(v, (std::vector<std::string>{"", "1. ZWISCHENMAHLZEIT", "MITTAGESSEN", "2. ZWISCHENMAHLZEIT",
                                             "ABENDESSEN", "ZWISCHENDURCH"}));
    t[1] = "Breakfast";
    t[2] = "Lunch";
    t[3] = "Dinner";
    t[4] = "Snack";
    v = Ueberschriftsliste(t);
    EXPECT_EQ(v, (std::vector<std::string>{"Breakfast", "Lunch", "Dinner", "Snack", "", "ZWISCHENDURCH"}));
    // More than six are appended, up to the empty one after them.
    for (int i = 1; i <= 29; ++i) t[i] = "H" + std::to_string(i);
    v = Ueberschriftsliste(t);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[28], "H29");
    EXPECT_EQ(v[29], "");
    t[30] = "H30";
    EXPECT_EQ(Ueberschriftsliste(t).size(), 30u);
    // Exactly six texts: all defaults replaced, the empty seventh appended.
    t.fuellen("");
    t[1] = "A";
    t[2] = "B";
    t[3] = "C";
    t[4] = "D";
    t[5] = "E";
    t[6] = "F";
    t[7] = "";
    EXPECT_EQ(Ueberschriftsliste(t).size(), 7u);
}

class Auswahlfenster : public PlanTest {
protected:
    TMain* m = nullptr;

    void SetUp() override {
        PlanTest::SetUp();
        for (int k = 1; k <= MaxNaehrstoffe; ++k) {
            if (NaehrstoffTabelle[k].name.empty()) {
                NaehrstoffTabelle[k].name = "Nutrient " + std::to_string(k);
                NaehrstoffTabelle[k].kurzname = "N" + std::to_string(k);
            }
        }
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        Sprachtexte[231] = "Reset the lists?";
        for (int i = 1; i <= 7; ++i) Sprachtexte[264 + i] = "Default list " + std::to_string(i);
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        EmpfehlungsTabelle[1].name = "Women";
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        for (int i = 1; i <= 7; ++i) {
            Einstellungen.liste[i] = StandardListe(i);
            Einstellungen.listenname[i] = "List " + std::to_string(i);
        }
        Einstellungen.liste[1] = Einstellungen.auswahl;  // {1, 3, 4, 5, 10}
        GruppennamenGeaendert = 'y';
        AllesNeuBerechnen = "ja";
        m = new TMain;
        m->FormCreate();
    }
    void TearDown() override {
        delete m;
        PlanTest::TearDown();
    }
    StringGrid& G() { return *m->StringGrid1; }
    std::vector<int> Zeilen(const QListWidget* box) {
        std::vector<int> v;
        for (int i = 0; i < box->count(); ++i) v.push_back(box->item(i)->data(Qt::UserRole).toInt());
        return v;
    }
    einstellung_typ Datei() {
        Bytes b = LiesDateiBytes(Programmordner + Einstellungsdateiname);
        EXPECT_EQ(b.size(), 2 * einstellung_typ::Groesse);
        return einstellung_typ::AusBytes(b.data());
    }
    // A drop as the mouse delivers it: onto the item at row `ziel` of `nach` (past the end: below
    // the last item).
    static void LasseFallen(NaehrstoffBox* von, int zeile, NaehrstoffBox* nach, int ziel) {
        QPoint pos;
        if (ziel < nach->count()) {
            nach->scrollToItem(nach->item(ziel));
            pos = nach->visualItemRect(nach->item(ziel)).center();
        } else {
            pos = QPoint(5, nach->viewport()->height() - 2);
        }
        // Qt delivers a drop only to a widget that accepted the drag when it entered.
        QMimeData mime;
        mime.setData(NaehrstoffBox::MimeTyp, (von->objectName() + ':' + QString::number(zeile)).toUtf8());
        QDropEvent e(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent ein(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(nach->viewport(), &ein);
        ASSERT_TRUE(ein.isAccepted());
        QApplication::sendEvent(nach->viewport(), &e);
    }
};

TEST_F(Auswahlfenster, VierzigNaehrstoffeWerdenVierzigSpalten) {
    EXPECT_EQ(G().ColCount(), 5 + 5);
    G().SetCurrent(2, 1);
    ASSERT_TRUE(FuehreBefehlAus(befehle::Naehrstoffauswahl));
    TNaehrstoffwahl& w = *Einzelfenster<TNaehrstoffwahl>::Instanz();
    EXPECT_TRUE(w.RadioButton[0]->isChecked());
    EXPECT_EQ(w.Edit[1]->text().toStdString(), "List 2");
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 3, 4, 5, 10}));
    // 35 more, each dropped below the last shown item.
    for (int i = 0; i < 35; ++i) w.DragDrop(w.VerfugbNst, 0, w.AngezNst, w.AngezNst->count());
    ASSERT_EQ(w.AngezNst->count(), 40);
    w.Edit[0]->setText(QString(45, 'n'));
    w.BitBtn1->click();
    EXPECT_FALSE(w.isVisible());
    std::vector<int> erwartet = w.Modell().Angezeigt();
    ASSERT_EQ(AktuelleAuswahl(), erwartet);
    // The plan window rebuilt its columns when the window closed.
    EXPECT_EQ(m->SpaltenNaehrstoffe, 40);
    EXPECT_EQ(G().ColCount(), 5 + 40);
    EXPECT_EQ(G().Cell(6, 0), "Protein");
    EXPECT_EQ(G().Cell(10, 0), "N2");
    einstellung_typ d = Datei();
    EXPECT_EQ(d.listenname[1], std::string(40, 'n'));
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(d.liste[1][k], erwartet[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(d.auswahl[k], erwartet[static_cast<size_t>(k - 1)]);
    }
    EXPECT_EQ(d.liste[1][41], 0);
    EXPECT_EQ(d.liste[2][2], StandardListe(2)[2]);
}

TEST_F(Auswahlfenster, AndereListeUndAbbrechenLassenDasGitter) {
    TNaehrstoffwahl w;
    w.RadioButton[2]->click();  // list 3
    EXPECT_EQ(AktuelleListe, 2);
    EXPECT_EQ(Zeilen(w.AngezNst).size(), 46u);
    w.BitBtn2->click();
    EXPECT_EQ(G().ColCount(), 10);
    EXPECT_EQ(AktuelleAuswahl(), (std::vector<int>{1, 3, 4, 5, 10}));
    EXPECT_FALSE(std::filesystem::exists(Programmordner + Einstellungsdateiname));
    // A second opening starts with list 1; OK stores into the list chosen.
    TNaehrstoffwahl w2;
    EXPECT_TRUE(w2.RadioButton[0]->isChecked());
    w2.RadioButton[5]->click();  // list 6: 1, 29..41
    w2.DragDrop(w2.AngezNst, 1, w2.VerfugbNst, 0);
    w2.BitBtn1Click();
    EXPECT_EQ(Einstellungen.liste[6][2], 30);
    EXPECT_EQ(Einstellungen.liste[1][2], 3);
    EXPECT_EQ(G().ColCount(), 5 + 13);
}

// The window is a copy of the lists: another window may change them while it stands open (the
// options' Reset says so, the survey's reset of the settings does not). What the user has not
// touched shows an announced change; OK stores the list chosen and only the names typed here.
TEST_F(Auswahlfenster, OkStoresOnlyTheNamesTypedHere) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Naehrstoffauswahl));
    TNaehrstoffwahl& w = *Einzelfenster<TNaehrstoffwahl>::Instanz();
    w.Edit[1]->setText("Mine");
    for (int i = 1; i <= 7; ++i) Einstellungen.listenname[i] = "Reset " + std::to_string(i);
    Einstellungen.liste[1] = Liste({1, 3, 9});
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(w.Edit[0]->text().toStdString(), "Reset 1");
    EXPECT_EQ(w.Edit[1]->text().toStdString(), "Mine");
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 3, 9}));

    Einstellungen.listenname[4] = "Changed quietly";
    w.BitBtn1Click();
    EXPECT_EQ(Einstellungen.listenname[1], "Reset 1");
    EXPECT_EQ(Einstellungen.listenname[2], "Mine");
    EXPECT_EQ(Einstellungen.listenname[4], "Changed quietly");
    EXPECT_EQ(AktuelleAuswahl(), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(Datei().listenname[4], "Changed quietly");
}

TEST_F(Auswahlfenster, ZiehenMitDerMaus) {
    TNaehrstoffwahl w;
    w.resize(900, 600);
    w.show();
    // Available row 0 is nutrient 2: dropped on shown row 2 it lands there.
    LasseFallen(w.VerfugbNst, 0, w.AngezNst, 2);
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 3, 2, 4, 5, 10}));
    // Below the last item: appended.
    LasseFallen(w.VerfugbNst, 0, w.AngezNst, 99);
    EXPECT_EQ(Zeilen(w.AngezNst).back(), 6);
    // Within the shown box; the first row neither moves nor takes a drop.
    LasseFallen(w.AngezNst, 5, w.AngezNst, 1);
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 10, 3, 2, 4, 5, 6}));
    LasseFallen(w.AngezNst, 0, w.AngezNst, 3);
    LasseFallen(w.AngezNst, 3, w.AngezNst, 0);
    LasseFallen(w.AngezNst, 0, w.VerfugbNst, 0);
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 10, 3, 2, 4, 5, 6}));
    // Back to the top of the available box.
    LasseFallen(w.AngezNst, 1, w.VerfugbNst, 40);
    EXPECT_EQ(Zeilen(w.VerfugbNst).front(), 10);
    EXPECT_EQ(w.VerfugbNst->item(0)->text().toStdString(), "Sodium");
    w.Button2->click();
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Zeilen(w.VerfugbNst)[3], 10);  // after 7, 8, 9
}

TEST_F(Auswahlfenster, GleicheNamenBleibenVerschiedeneNaehrstoffe) {
    NaehrstoffTabelle[30].name = "Sodium";  // the same long name as nutrient 10
    NaehrstoffTabelle[31].name = "";
    Einstellungen.liste[1] = Liste({1, 30, 31, 10});
    TNaehrstoffwahl w;
    w.BitBtn1Click();
    // 30 and 10 stay apart; 31, which the description does not name, is no column.
    EXPECT_EQ(AktuelleAuswahl(), (std::vector<int>{1, 30, 10}));
}

TEST_F(Auswahlfenster, ResetUndAbbrechen) {
    Einstellungen.listenname[3] = "Mine";
    Einstellungen.liste[3] = Liste({1, 2});
    TNaehrstoffwahl w;
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "Reset the lists?");
        w.Button1->click();
        d->ErwarteMeldung(Knopf::Ja, "Reset the lists?");
        w.Button1->click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(w.Edit[2]->text().toStdString(), "Default list 3");
    EXPECT_EQ(Zeilen(w.AngezNst), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 127, 132, 10, 12, 14, 17, 18, 22, 25, 28,
                                                       29, 30, 31, 32, 33, 36, 37}));
    w.BitBtn2Click();
    einstellung_typ d = Datei();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(d.listenname[i], "Default list " + std::to_string(i));
        for (int k = 1; k <= 224; ++k) ASSERT_EQ(d.liste[i][k], StandardListe(i)[k]) << i << " " << k;
    }
    EXPECT_EQ(AktuelleAuswahl(), (std::vector<int>{1, 3, 4, 5, 10}));
    EXPECT_EQ(G().ColCount(), 10);
}

TEST_F(Auswahlfenster, UeberschriftKommtInDieCursorzeile) {
    m->Plan().SetzeZelle(2, 1, "first");
    m->Plan().SetzeZelle(2, 2, "second");
    m->ZeigePlan();
    G().SetCurrent(2, 2);
    for (int i = 1; i <= 4; ++i) Ueberschriftstexte[i] = "Meal " + std::to_string(i);
    Ueberschriftstexte[5] = "";
    ASSERT_TRUE(FuehreBefehlAus(befehle::Ueberschriften));
    TUberschriften& w = *Einzelfenster<TUberschriften>::Instanz();
    ASSERT_EQ(w.Uberschr->count(), 6);
    EXPECT_EQ(w.Uberschr->item(5)->text().toStdString(), "ZWISCHENDURCH");
    // Without a choice OK does nothing.
    w.OKBtn->click();
    EXPECT_TRUE(w.isVisible());
    w.Uberschr->setCurrentRow(2);
    w.OKBtn->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(NeueUeberschrift.empty());
    EXPECT_EQ(G().Cell(2, 1), "first");
    EXPECT_EQ(G().Cell(2, 2), "Meal 3");
    EXPECT_EQ(G().Cell(2, 3), "second");
    EXPECT_TRUE(m->Geaendert());
    // Cancel leaves nothing pending; a long text is cut to 40 characters.
    TUberschriften w2;
    w2.Uberschr->setCurrentRow(0);
    w2.CancelBtnClick();
    EXPECT_TRUE(NeueUeberschrift.empty());
    Ueberschriftstexte[1] = std::string(45, 'x');
    TUberschriften w3;
    w3.Uberschr->setCurrentRow(0);
    w3.OKBtnClick();
    EXPECT_EQ(G().Cell(2, 2), std::string(40, 'x'));
}

TEST_F(Auswahlfenster, KilojouleInDenOptionenAendertJedenEnergiewert) {
    Zeile(m->Plan(), 1, "B100001", "150");
    Zeile(m->Plan(), 2, "C200001", "80");
    m->Plan()[3].name = "A heading";
    m->ZeigePlan();
    EXPECT_EQ(G().Cell(5, 0), "kcal");
    EXPECT_EQ(G().Cell(5, 1), "   78,2");
    std::string eiweiss = G().Cell(6, 1);
    TOptionen o;
    o.kJ->setChecked(true);
    o.BitBtn1->click();
    EXPECT_EQ(G().Cell(5, 0), "kJ  ");
    EXPECT_EQ(G().Cell(5, 1), "  327,0");
    EXPECT_EQ(G().Cell(5, 2), "  800,0");
    EXPECT_EQ(G().Cell(5, 3), "");
    EXPECT_EQ(G().Cell(6, 1), eiweiss);  // other nutrients stay
    TOptionen o2;
    o2.kcal->setChecked(true);
    o2.BitBtn1Click();
    EXPECT_EQ(G().Cell(5, 0), "kcal");
    EXPECT_EQ(G().Cell(5, 2), "  191,2");
}

}  // namespace kestrum::test
