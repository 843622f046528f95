// Foods from a reference table: the row lookup, the marks, marking and searching, the import
// into the food table with the dish recipes of "rezeptebls.dat", a damaged table; and the import
// window offscreen over the delivered "gesamter_bls.fta".
#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "fooddb/Beschreibungen.h"
#include "fooddb/GesamtBls.h"
#include "fooddb/Import.h"
#include "fooddb/Referenztabelle.h"
#include "plan/Suche.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrum;

namespace {

lebensmittel_typ Lm(const std::string& code, const std::string& name, float energie = 100) {
    lebensmittel_typ l;
    l.code = code;
    l.name = name;
    l.wert.fuellen(Fehlwert);
    l.wert[1] = energie;
    return l;
}

Referenztabelle Tabelle(std::initializer_list<lebensmittel_typ> l) {
    Referenztabelle t;
    t.saetze = l;
    return t;
}

void SetzeTabelle(const std::vector<lebensmittel_typ>& v) {
    for (int i = 1; i <= LebensmittelAnzahl; ++i) LebensmittelTabelle[i] = lebensmittel_typ{};
    LebensmittelAnzahl = static_cast<int>(v.size());
    for (size_t i = 0; i < v.size(); ++i) LebensmittelTabelle[static_cast<int>(i) + 1] = v[i];
}

std::vector<std::string> Codes(const std::vector<lebensmittel_typ>& v) {
    std::vector<std::string> c;
    for (const auto& l : v) c.push_back(l.code);
    return c;
}

class Referenz : public ::testing::Test {
protected:
    std::unique_ptr<test::Testordner> ordner;
    void SetUp() override {
        ResetGlobalState();
        ordner = std::make_unique<test::Testordner>();
    }
    void TearDown() override {
        ordner.reset();
        ResetGlobalState();
    }
};

TEST_F(Referenz, RowLookupFindsEveryRowAlsoBeforeTheHeading) {
    // Codes of group B sort before "Code"; with four rows the first one used to be missed.
    Referenztabelle t = Tabelle({Lm("B000001", "a"), Lm("B000002", "b"), Lm("C000001", "c"), Lm("D000001", "d")});
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(t.NF(t.saetze[static_cast<size_t>(r - 1)].code), r);
    for (const char* fehlt : {"", "A000001", "B00000", "B0000011", "Code", "Z999999"}) EXPECT_EQ(t.NF(fehlt), 5) << fehlt;
    EXPECT_EQ(Referenztabelle{}.NF("B000001"), 1);
}

TEST_F(Referenz, MarksTellWhatTheSystemKnows) {
    SetzeTabelle({Lm("B000002", "Rolls"), Lm("F000001", "Apple"), Lm("X000001", "Soup"), Lm("_000001", "Own cake")});
    Referenztabelle t = Tabelle({Lm("B000001", "Bread"), Lm("B000002", "Rolls"), Lm("F000001", "Apple"),
                                 Lm("G000001", "Kale"), Lm("X000001", "Soup"), Lm("_000001", "Own cake")});
    Markenquellen q;
    q.deckung = {"\xFEProtein", "", "F000001", "G000001", ""};
    q.rezepte = {"100\tX000001\tSoup", "Zusammensetzung:", "50\tF000001\tApple\t", "50\tB000001\tBread\t", ""};
    q.interview = {"Fruit", "\tF000001 Apple", "\t\tB000001 Bread", "\tAB000001", "X000001"};
    std::vector<std::string> m = BaueMarken(t, q, {});
    const std::vector<std::string> erwartet = {"i", "n", "ndri", "", "nr", ""};
    EXPECT_EQ(m, erwartet);
    // The user's marks stay; a food that got into the table meanwhile loses its mark.
    m[3] = "m";
    m[0] = "im";
    SetzeTabelle({Lm("B000001", "Bread"), Lm("B000002", "Rolls"), Lm("F000001", "Apple"), Lm("X000001", "Soup")});
    const std::vector<std::string> danach = {"nri", "n", "ndri", "m", "nr", ""};
    EXPECT_EQ(BaueMarken(t, q, m), danach);

    // Missing list files give no marks of their letters and are named.
    Markenquellen fehlend = LiesMarkenquellen(ordner->Pfad() + "/");
    EXPECT_EQ(fehlend.fehlend, (std::vector<std::string>{"deckung.dat", "rezepte.dat", "intervie.dat"}));
    EXPECT_EQ(BaueMarken(t, fehlend, {})[2], "n");

    // Nothing left to import only when every row holds n.
    EXPECT_FALSE(AlleSchonInTabelle(danach));
    EXPECT_TRUE(AlleSchonInTabelle({"n", "ndr", "nri"}));
    EXPECT_FALSE(AlleSchonInTabelle({"n", "di"}));
    EXPECT_FALSE(AlleSchonInTabelle({}));
}

TEST_F(Referenz, MarkingAndSearching) {
    const struct {
        const char* vorher;
        const char* markiert;
        const char* alle;
    } faelle[] = {{"", "m", "m"}, {"m", "", "m"}, {"n", "n", "n"}, {"ndr", "ndr", "ndr"}, {"di", "dim", "dim"}, {"dim", "di", "dim"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(UmschalteMarke(f.vorher), f.markiert) << f.vorher;
        EXPECT_EQ(MarkiereAlle(f.vorher), f.alle) << f.vorher;
    }
    EXPECT_EQ(UmschalteMarke(UmschalteMarke("")), "");

    Referenztabelle t = Tabelle({Lm("B000001", "Bread, rye"), Lm("F000001", "Apples, raw"),
                                 Lm("M000001", "Cr\xE8me fra\xEE" "che"), Lm("T000001", "Salmon, RAW")});
    EXPECT_EQ(SucheInNamen(t, "RAW"), (std::vector<int>{2, 4}));
    EXPECT_EQ(SucheInNamen(t, "cR\xC8ME"), (std::vector<int>{3}));
    EXPECT_EQ(SucheInNamen(t, "t0000"), (std::vector<int>{4}));
    EXPECT_TRUE(SucheInNamen(t, "").empty());
    EXPECT_TRUE(SucheInNamen(t, "kale").empty());
}

TEST_F(Referenz, ImportPlacesFoodsInCodeOrderAndNeverTwice) {
    std::vector<lebensmittel_typ> tabelle = {Lm("B000001", "Bread"), Lm("F000003", "Pear"), Lm("M000001", "Milk")};
    Referenztabelle t = Tabelle({Lm("B000001", "Bread again"), Lm("F000002", "Apple   "), Lm("G000001", "Kale"),
                                 Lm("", "No code"), Lm("Z000001", "Own")});
    ReferenzImport e = ImportiereMarkierte(tabelle, t, {1, 2, 3, 4, 5, 3}, "small.fta", nullptr);
    EXPECT_EQ(Codes(e.tabelle), (std::vector<std::string>{"B000001", "F000002", "F000003", "G000001", "M000001", "Z000001"}));
    EXPECT_EQ(e.tabelle[0].name, "Bread");  // the table's food stays
    EXPECT_EQ(e.tabelle[1].name, "Apple");  // trailing blanks go
    EXPECT_EQ(e.schonDa, 2);                // B000001, and G000001 marked twice
    EXPECT_EQ(e.ohneCode, 1);
    EXPECT_EQ(e.voll, 0);
    EXPECT_TRUE(e.rezeptzeilen.empty());

    // A full table takes no more and says how many were left out.
    std::vector<lebensmittel_typ> voll;
    for (int i = 0; i < ReferenzImportGrenze - 1; ++i) voll.push_back(Lm("A" + std::to_string(100000 + i), "x"));
    ReferenzImport f = ImportiereMarkierte(voll, t, {2, 3, 5}, "small.fta", nullptr);
    EXPECT_EQ(f.tabelle.size(), static_cast<size_t>(ReferenzImportGrenze));
    EXPECT_EQ(f.neueCodes, (std::vector<std::string>{"F000002"}));
    EXPECT_EQ(f.voll, 2);
}

TEST_F(Referenz, ADishFromTheCompleteTableBringsItsRecipeAndIngredients) {
    std::vector<lebensmittel_typ> tabelle = {Lm("C000001", "Flour"), Lm("M000001", "Milk")};
    Referenztabelle t = Tabelle({Lm("C000001", "Flour"), Lm("M000001", "Milk"), Lm("M000002", "Butter"),
                                 Lm("X000001", "White sauce"), Lm("X000012", "Cheese sauce"), Lm("Y000001", "Burger")});
    // X000001 stands first as an ingredient of another dish, and inside the longer code X000012.
    const std::vector<std::string> bls = {
        "300\tX000012\tCheese sauce", "Zusammensetzung:", "250\tX000001\tWhite sauce\t", "50\tM000002\tButter\t", "", "",
        "",
        "290\tX000001\tWhite sauce", "Zusammensetzung:", "28\tM000002\tButter\t", "16\tC000001\tFlour\t",
        "244\tM000001\tMilk\t1 cup", "2\tR000001\tSalt\t", "", "Stir.", ""};
    ReferenzImport e = ImportiereMarkierte(tabelle, t, {4}, "Gesamter_BLS_2024.fta", &bls);
    EXPECT_EQ(Codes(e.tabelle), (std::vector<std::string>{"C000001", "M000001", "M000002", "X000001"}));
    const std::vector<std::string> block = {"", "", "290\tX000001\tWhite sauce", "Zusammensetzung:",
                                            "28\tM000002\tButter\t", "16\tC000001\tFlour\t", "244\tM000001\tMilk\t1 cup",
                                            "2\tR000001\tSalt\t", ""};
    EXPECT_EQ(e.rezeptzeilen, block);
    // Only the complete table brings recipes.
    EXPECT_TRUE(ImportiereMarkierte(tabelle, t, {4}, "other.fta", &bls).rezeptzeilen.empty());
    // The longer code finds its own block, and its ingredient dish comes along.
    ReferenzImport k = ImportiereMarkierte(tabelle, t, {5}, "gesamter_bls.fta", &bls);
    ASSERT_EQ(k.rezeptzeilen.size(), 7u);
    EXPECT_EQ(k.rezeptzeilen[2], "300\tX000012\tCheese sauce");
    EXPECT_EQ(Codes(k.tabelle), (std::vector<std::string>{"C000001", "M000001", "M000002", "X000001", "X000012"}));
    // A dish without a block comes alone.
    ReferenzImport y = ImportiereMarkierte(tabelle, t, {6}, "gesamter_bls.fta", &bls);
    EXPECT_EQ(y.neueCodes, (std::vector<std::string>{"Y000001"}));
    EXPECT_TRUE(y.rezeptzeilen.empty());
}

TEST_F(Referenz, ADamagedTableIsReadAsFarAsItGoes) {
    std::vector<unsigned char> b(2 * LebensmittelGroesse + 100, 0);
    lebensmittel_typ a = Lm("B000001", "Bread"), c = Lm("C000001", "Oats");
    SchreibeLebensmittel(a, b.data());
    SchreibeLebensmittel(c, b.data() + LebensmittelGroesse);
    b[LebensmittelGroesse + 8] = 250;  // a name length beyond the field
    Referenztabelle t = ReferenztabelleAusBytes(b.data(), b.size(), "broken.fta");
    ASSERT_EQ(t.Anzahl(), 2);
    EXPECT_EQ(t.saetze[1].name.size(), NameKapazitaet);
    EXPECT_NE(t.warnung.find("100 bytes"), std::string::npos) << t.warnung;
    EXPECT_THROW(ReferenztabelleAusBytes(b.data(), 500, "short.fta"), EinAusgabeFehler);
    EXPECT_THROW(ReferenztabelleAusBytes(b.data(), 0, "empty.fta"), EinAusgabeFehler);
    EXPECT_THROW(LiesReferenztabelle(ordner->Datei("none.fta")), EinAusgabeFehler);
}

TEST_F(Referenz, TheDeliveredReferenceTablesAndDishRecipesReadAsTheImportReadsThem) {
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    Referenztabelle alle = LiesReferenztabelle(bin + "gesamter_bls.fta");
    Referenztabelle roh = LiesReferenztabelle(bin + "sr28_raw_foods.fta");
    EXPECT_TRUE(alle.warnung.empty()) << alle.warnung;
    EXPECT_TRUE(roh.warnung.empty()) << roh.warnung;
    EXPECT_EQ(alle.Anzahl(), 8789);
    EXPECT_EQ(roh.Anzahl(), 1267);
    for (const auto& l : roh.saetze) {
        EXPECT_NE(Gross1252(l.name).find("RAW"), std::string::npos) << l.name;
        EXPECT_LE(alle.NF(l.code), alle.Anzahl()) << l.code;
    }
    RecipeFile f = RecipeFile::Lade(bin + RezeptdateinameBls);
    int bloecke = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (!f.IstKopfLose(i)) continue;
        ++bloecke;
        ASSERT_TRUE(f.IstKopf(i)) << f.Zeilen()[i];
        Rezeptblock b = f.Block(i);
        EXPECT_EQ(b.code[0], 'X');
        EXPECT_LE(alle.NF(b.code), alle.Anzahl()) << b.code;
        EXPECT_EQ(Gerichtsblock(f, b.code).front(), f.Zeilen()[i]);
        float summe = 0;
        for (const auto& z : b.zutaten) {
            summe += StrToZahlLeer0(z.menge);
            const int r = alle.NF(z.code);
            ASSERT_LE(r, alle.Anzahl()) << b.code << " " << z.code;
            EXPECT_EQ(z.name, alle.saetze[static_cast<size_t>(r - 1)].name);
        }
        EXPECT_FLOAT_EQ(b.Gewicht(), summe) << b.code;
    }
    EXPECT_EQ(bloecke, 8);
}

// The window over the delivered complete table: ten foods missing from the food table (a dish
// and one of its ingredients among them) are marked, imported and found by the food search.
TEST_F(Referenz, TheWindowImportsTenFoodsTheFoodSearchThenFinds) {
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    for (const char* f : {"gesamter_bls.fta", "deckung.dat", "rezepte.dat", "intervie.dat", "rezeptebls.dat"})
        std::filesystem::copy_file(bin + f, ordner->Datei(f));
    LiesSprachdatei(bin + "sprache.dat");
    Programmordner = ordner->Pfad() + "/";
    std::vector<lebensmittel_typ> alle;
    LiesLebensmitteldatei(bin + "gesamter_bls.fta", alle);
    // The thick white sauce and its flour, and eight foods spread over the table.
    std::vector<std::string> neu = {"X006167", "C020081"};
    for (size_t i = 500; neu.size() < 10; i += 900) neu.push_back(alle[i].code);
    std::vector<lebensmittel_typ> rest;
    for (const auto& l : alle)
        if (std::find(neu.begin(), neu.end(), l.code) == neu.end()) rest.push_back(l);
    SetzeTabelle(rest);
    const std::string rezepteVorher = test::Testordner::Lies(ordner->Datei("rezepte.dat"));

    SkriptDialogeScope d;
    ASSERT_TRUE(FuehreBefehlAus(befehle::LebensmittelErgaenzen));
    TFoodselform* wahl = Einzelfenster<TFoodselform>::Instanz();
    ASSERT_NE(wahl, nullptr);
    auto treffer = wahl->FileListBox1->findItems("gesamter_bls.fta", Qt::MatchExactly);
    ASSERT_EQ(treffer.size(), 1);
    wahl->FileListBox1->setCurrentItem(treffer[0]);
    wahl->BitBtn1Click();
    TGesamtBls* w = Einzelfenster<TGesamtBls>::Instanz();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Tabelle().Anzahl(), static_cast<int>(alle.size()));
    EXPECT_EQ(w->StringGrid1->Cell(0, 0), "Code");
    EXPECT_EQ(w->StringGrid1->Cell(1, 1), alle[0].name);

    // A food the table holds cannot be marked.
    const int bekannt = w->ZeileMitCode(alle[1].code);
    w->StringGrid1->SetCurrent(3, bekannt);
    w->Button1Click();
    EXPECT_EQ(w->StringGrid1->Cell(2, bekannt).find('m'), std::string::npos);
    // The flour through the search view, the rest in the food view.
    d->ErwarteEingabe(std::string("all-purpose, enriched, bleached"));
    w->Button3Click();
    ASSERT_TRUE(w->Suchansicht());
    const int mehl = w->ZeileMitCode("C020081");
    ASSERT_GT(mehl, 0);
    w->StringGrid2->SetCurrent(3, mehl);
    w->Button1Click();
    EXPECT_NE(w->StringGrid2->Cell(2, mehl).find('m'), std::string::npos);
    w->Button3Click();
    ASSERT_FALSE(w->Suchansicht());
    EXPECT_NE(w->StringGrid1->Cell(2, w->ZeileMitCode("C020081")).find('m'), std::string::npos);
    for (size_t i = 2; i < neu.size(); ++i) {
        w->StringGrid1->SetCurrent(3, w->ZeileMitCode(neu[i]));
        w->Button1Click();
    }
    w->StringGrid1->SetCurrent(3, w->ZeileMitCode("X006167"));
    w->Button1Click();
    // Foods of the interview outline also show "i"; none of them is in the table.
    for (const auto& c : neu) {
        const std::string marken = w->StringGrid1->Cell(2, w->ZeileMitCode(c));
        EXPECT_NE(marken.find('m'), std::string::npos) << c;
        EXPECT_EQ(marken.find('n'), std::string::npos) << c;
    }

    d->ErwarteMeldung(Knopf::Ja);
    w->Button2Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(LebensmittelAnzahl, static_cast<int>(alle.size()));
    std::vector<lebensmittel_typ> gespeichert;
    LiesLebensmitteldatei(ordner->Datei("bls.dat"), gespeichert);
    EXPECT_EQ(gespeichert.size(), alle.size());
    for (const auto& c : neu) {
        SucheLebensmittel(c);
        ASSERT_EQ(Trefferzahl, 2) << c;
        EXPECT_EQ(LebensmittelTabelle[Trefferliste[1]].code, c);
    }
    // The dish's recipe was appended after two empty lines.
    const std::string rezepte = test::Testordner::Lies(ordner->Datei("rezepte.dat"));
    ASSERT_EQ(rezepte.substr(0, rezepteVorher.size()), rezepteVorher);
    EXPECT_NE(rezepte.find("\r\n\r\n312\tX006167\tSauce, homemade, white, thick\r\nZusammensetzung:\r\n",
                           rezepteVorher.size()),
              std::string::npos);
    Einzelfenster<TGesamtBls>::Entferne();
    Einzelfenster<TFoodselform>::Entferne();
}

// A small reference table in the window: what the food table already holds in full is said
// once; marks set by the buttons reach the screen (the grid is told that its cells changed).
TEST_F(Referenz, TheWindowSaysWhenNothingCanBeImportedAndShowsEveryMarkItSets) {
    const std::vector<lebensmittel_typ> referenz = {Lm("B000001", "Bread"), Lm("F000001", "Apple"), Lm("G000001", "Kale")};
    SchreibeLebensmitteldatei(ordner->Datei("small.fta"), referenz);
    for (const char* f : {"deckung.dat", "rezepte.dat", "intervie.dat"}) ordner->Schreibe(f, "");

    SetzeTabelle(referenz);
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "already holds every food of small.fta");
        TGesamtBls w;
        w.Oeffnen("small.fta");
        EXPECT_TRUE(d->AllesBeantwortet());
    }

    SetzeTabelle({referenz[0], referenz[2]});
    SkriptDialogeScope d;  // no message: the apple can be imported
    // The table chosen with the keys: Enter in the list opens it, as a double click does.
    ASSERT_TRUE(FuehreBefehlAus(befehle::LebensmittelErgaenzen));
    TFoodselform* wahl = Einzelfenster<TFoodselform>::Instanz();
    ASSERT_NE(wahl, nullptr);
    wahl->FileListBox1->setCurrentRow(0);
    wahl->FileListBox1->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(wahl->FileListBox1, &enter);
    ASSERT_NE(Einzelfenster<TGesamtBls>::Instanz(), nullptr);
    TGesamtBls& w = *Einzelfenster<TGesamtBls>::Instanz();
    ASSERT_EQ(w.Tabelle().Anzahl(), 3);
    // The marks column of a row was among the cells the grid reported changed.
    std::vector<std::pair<QModelIndex, QModelIndex>> gemeldet;
    for (StringGrid* g : {w.StringGrid1, w.StringGrid2})
        QObject::connect(g->model(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& a, const QModelIndex& b) { gemeldet.emplace_back(a, b); });
    auto gezeigt = [&](StringGrid* g, int zeile) {
        const QModelIndex zelle = g->model()->index(zeile - 1, 0);  // code and name are the row headers
        for (const auto& [a, b] : gemeldet)
            if (a.model() == zelle.model() && a.row() <= zelle.row() && b.row() >= zelle.row() &&
                a.column() <= zelle.column() && b.column() >= zelle.column())
                return true;
        return false;
    };
    auto taste = [&](StringGrid* g) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(g, &e);
    };
    const struct {
        const char* knopf;
        std::function<void()> druecke;
        StringGrid* grid;
        const char* marke;
    } faelle[] = {
        {"Mark", [&] { w.Button1Click(); }, w.StringGrid1, "m"},
        {"Mark again", [&] { w.Button1Click(); }, w.StringGrid1, ""},
        {"Enter", [&] { taste(w.StringGrid1); }, w.StringGrid1, "m"},
        {"Enter again", [&] { taste(w.StringGrid1); }, w.StringGrid1, ""},
        {"Mark all", [&] { w.Button4Click(); }, w.StringGrid1, "m"},
    };
    w.StringGrid1->SetCurrent(3, 2);
    for (const auto& f : faelle) {
        gemeldet.clear();
        f.druecke();
        EXPECT_EQ(f.grid->Cell(2, 2), f.marke) << f.knopf;
        EXPECT_TRUE(gezeigt(f.grid, 2)) << f.knopf << ": the new mark is not shown";
    }
    // In the search view, and back.
    d->ErwarteEingabe(std::string("apple"));
    w.Button3Click();
    ASSERT_TRUE(w.Suchansicht());
    w.StringGrid2->SetCurrent(3, 1);
    gemeldet.clear();
    w.Button1Click();
    EXPECT_EQ(w.StringGrid2->Cell(2, 1), "");
    EXPECT_TRUE(gezeigt(w.StringGrid2, 1));
    w.Button3Click();
    ASSERT_FALSE(w.Suchansicht());

    // The apple reaches the food table through another window: its row shows n at once.
    SetzeTabelle(referenz);
    gemeldet.clear();
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(w.StringGrid1->Cell(2, 2), "n");
    EXPECT_TRUE(gezeigt(w.StringGrid1, 2));
    EXPECT_TRUE(d->AllesBeantwortet());
    Einzelfenster<TGesamtBls>::Entferne();
    Einzelfenster<TFoodselform>::Entferne();
}

TEST_F(Referenz, EachHelpButtonOpensItsWindowsPage) {
    const std::string hilfe = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/help/";
    SetzeHilfeOrdner(hilfe);
    for (const char* f : {"sprache.dat", "deckung.dat"})
        std::filesystem::copy_file(std::string(KESTRUM_BIN_DIR) + "/" + f, ordner->Datei(f));
    TGesamtBls a;
    TBeschreibungen b;
    TFKonvert c;
    const std::pair<QPushButton*, const char*> faelle[] = {
        {a.BitBtn2, "referenzimport.html"}, {b.BitBtn2, "beschreibungen.html"}, {c.BitBtn9, "uebernahme.html"}};
    for (const auto& [knopf, seite] : faelle) {
        knopf->click();
        EXPECT_EQ(AktuelleHilfeseite(), seite);
        EXPECT_TRUE(std::filesystem::is_regular_file(hilfe + seite)) << seite;
    }
    SchliesseHilfe();
}

}  // namespace

// The import writes the table with the new foods over "bls.dat": a file that did not load whole
// is not written over with less, unless the user agreed having seen what is missing; once written,
// the table is whole again and the next save asks nothing.
TEST_F(Referenz, TheImportDoesNotWriteOverAFoodTableThatDidNotLoadWhole) {
    const std::vector<lebensmittel_typ> referenz = {Lm("B000001", "Bread"), Lm("F000001", "Apple"), Lm("G000001", "Kale")};
    SchreibeLebensmitteldatei(ordner->Datei("small.fta"), referenz);
    for (const char* f : {"deckung.dat", "rezepte.dat", "intervie.dat"}) ordner->Schreibe(f, "");
    Programmordner = ordner->Pfad() + "/";
    struct Fall {
        const char* name;
        bool lesbar;  // the damaged file gives a table without the damaged record
    };
    for (const Fall& f : {Fall{"no food record at all", false}, Fall{"one damaged record", true}}) {
        SCOPED_TRACE(f.name);
        // Twenty records, the eleventh (or every one) not a food.
        std::string b(20 * LebensmittelGroesse, '\xEE');
        std::vector<std::string> codes;
        for (int i = 0; f.lesbar && i < 20; ++i) {
            if (i == 10) {
                b.replace(static_cast<size_t>(i) * LebensmittelGroesse + 1, 7, 7, '\x01');  // no code either
                continue;
            }
            codes.push_back("A0000" + std::to_string(10 + i));
            SchreibeLebensmittel(Lm(codes.back(), "Food"), reinterpret_cast<unsigned char*>(b.data()) + i * LebensmittelGroesse);
        }
        ordner->Schreibe("bls.dat", b);
        SetzeTabelle({});
        {
            SkriptDialogeScope d;
            d->ErwarteMeldung(Knopf::Ok, f.lesbar ? "not loaded" : "not a food table");
            EXPECT_EQ(LadeBls(), f.lesbar);
        }
        TGesamtBls w;
        {
            SkriptDialogeScope d;
            w.Oeffnen("small.fta");
        }
        w.StringGrid1->SetCurrent(3, w.ZeileMitCode("F000001"));
        w.Button1Click();
        {
            SkriptDialogeScope d;
            d->ErwarteMeldung(Knopf::Ja);
            if (f.lesbar) d->ErwarteMeldung(Knopf::Nein, "were not loaded");
            else d->ErwarteMeldung(Knopf::Ok, "could not be read");
            w.Button2Click();
            EXPECT_TRUE(d->AllesBeantwortet());
        }
        EXPECT_EQ(test::Testordner::Lies(ordner->Datei("bls.dat")), b);
        if (!f.lesbar) continue;
        {
            SkriptDialogeScope d;
            d->ErwarteMeldung(Knopf::Ja);
            d->ErwarteMeldung(Knopf::Ja, "were not loaded");
            w.Button2Click();
            EXPECT_TRUE(d->AllesBeantwortet());
        }
        std::vector<lebensmittel_typ> gespeichert;
        LiesLebensmitteldatei(ordner->Datei("bls.dat"), gespeichert);
        codes.push_back("F000001");
        EXPECT_EQ(Codes(gespeichert), codes);
        EXPECT_TRUE(BlsLuecke().empty()) << BlsLuecke();
        SpeichereBls();
    }
}
