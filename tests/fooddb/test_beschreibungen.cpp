// The description and deficit-coverage editor: its pages written through the description file's
// writer and read back by the start-up reader, the typed texts it refuses or cleans, the coverage
// blocks of "deckung.dat", and the window offscreen over copies of the delivered files.
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "fooddb/Beschreibungen.h"
#include "fooddb/BeschreibungenDaten.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrum;

namespace {

Aktivitaetszeile Aktivitaet(const std::string& rate, const std::string& name) {
    Aktivitaetszeile z;
    z.rate = rate;
    z.name = name;
    return z;
}

const std::string Bin() { return std::string(KESTRUM_BIN_DIR) + "/"; }

class Beschreibungen : public ::testing::Test {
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
    static void Tabelle(std::initializer_list<const char*> codes) {
        LebensmittelAnzahl = 0;
        for (const char* c : codes) {
            lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
            l = lebensmittel_typ{};
            l.code = c;
            l.name = std::string("Food ") + c;
        }
    }
};

TEST_F(Beschreibungen, PagesWrittenAndReadBackWithTwentyNineHeadingsAndBothActivityLists) {
    const std::string alt = LiesDateiText(Bin() + "sprache.dat");
    const std::vector<std::string> zeilen = TeileZeilen(alt);
    auto vorher = ParseSprachdatei(alt, "sprache.dat");
    Beschreibungsseiten s = SeitenAus(*vorher);

    // Pages left as they were write the file as it was.
    EXPECT_EQ(BaueSprachdatei(zeilen, AenderungAusSeiten(s)), alt);

    s.naehrstoffe[2][0] = "Protein, total";
    s.ueberschriften.clear();
    for (int i = 1; i <= 29; ++i) s.ueberschriften.push_back("Heading " + std::to_string(i));
    ASSERT_GE(s.aktivitaeten1.size(), 6u);
    const std::string erste = vorher->aktivitaeten1[1];
    s.aktivitaeten1[1].rate = "5";
    s.aktivitaeten1[1].name = "Walking slowly";
    s.aktivitaeten1[2].rate = " 12 ";
    s.aktivitaeten1[2].name = "Cycling";
    s.aktivitaeten1[3].rate = "";
    s.aktivitaeten1[3].name = "At work";
    s.aktivitaeten1[4].rate = "";
    s.aktivitaeten1[4].name = "";  // cleared: the entries after it stay
    const std::string fuenfte = vorher->aktivitaeten1[6];
    s.aktivitaeten2.push_back(Aktivitaet("40", "Rowing, vigorous"));
    const int anzahl2 = vorher->aktivitaeten2Anzahl;

    auto neu = ParseSprachdatei(BaueSprachdatei(zeilen, AenderungAusSeiten(s)), "sprache.dat");
    EXPECT_EQ(neu->naehrstoffe[3].name, "Protein, total");
    EXPECT_EQ(neu->naehrstoffe[4].name, vorher->naehrstoffe[4].name);
    ASSERT_EQ(neu->ueberschriftenAnzahl, 29);
    EXPECT_EQ(neu->ueberschriften[1], "Heading 1");
    EXPECT_EQ(neu->ueberschriften[29], "Heading 29");
    EXPECT_EQ(neu->aktivitaeten1[1], erste);
    EXPECT_EQ(neu->aktivitaeten1[2], "[ 5] Walking slowly");
    EXPECT_EQ(neu->aktivitaeten1[3], "[12] Cycling");
    EXPECT_EQ(neu->aktivitaeten1[4], "[  ] At work");
    EXPECT_EQ(neu->aktivitaeten1[5], fuenfte);
    EXPECT_EQ(neu->aktivitaeten1Anzahl, vorher->aktivitaeten1Anzahl - 1);
    EXPECT_EQ(neu->aktivitaeten2Anzahl, anzahl2 + 1);
    EXPECT_EQ(neu->aktivitaeten2[anzahl2 + 1], "[40] Rowing, vigorous");
    // Portion names and numbered texts are copied.
    EXPECT_TRUE(std::equal(neu->portionsnamen.begin(), neu->portionsnamen.end(), vorher->portionsnamen.begin()));
    EXPECT_TRUE(std::equal(neu->texte.begin(), neu->texte.end(), vorher->texte.begin()));
}

TEST_F(Beschreibungen, TypedTextsAreCleanedAndBadNumbersRefusedWithTheirCell) {
    Beschreibungsseiten s;
    s.naehrstoffe.assign(224, {"", "", "", "", "0"});
    s.naehrstoffe[0] = {"Ener\tgy\xA5", "En\r\nergy", "kJ", "kcal", " 3 "};
    s.ueberschriften = {"", "Break\tfast", "", "Lunch\xA5"};
    s.aktivitaeten1 = {Aktivitaet("0", "Sle\teping")};
    SprachdateiAenderung a = AenderungAusSeiten(s);
    EXPECT_EQ(a.naehrstoffe[0], (std::array<std::string, 5>{"Energy", "Energy", "kJ", "kcal", "3"}));
    // The first heading stands even when empty; an empty one later is left out.
    EXPECT_EQ(a.ueberschriften, (std::vector<std::string>{"", "Breakfast", "Lunch"}));
    ASSERT_EQ(a.aktivitaeten1.size(), 1u);
    EXPECT_EQ(AktivitaetsZeile(a.aktivitaeten1[0].rate, a.aktivitaeten1[0].name), "[ 0] Sleeping");

    for (const char* dez : {"x", "256", "-1", "", "2.5"}) {
        Beschreibungsseiten b = s;
        b.naehrstoffe[5][4] = dez;
        try {
            AenderungAusSeiten(b);
            ADD_FAILURE() << "decimals " << dez;
        } catch (const SeitenFehler& e) {
            EXPECT_EQ(e.seite, 1);
            EXPECT_EQ(e.index, 5u);
        }
    }
    for (const char* rate : {"100", "-1", "1.5", "a"}) {
        Beschreibungsseiten b = s;
        b.aktivitaeten2 = {Aktivitaet("3", "Yoga"), Aktivitaet(rate, "Running")};
        try {
            AenderungAusSeiten(b);
            ADD_FAILURE() << "rate " << rate;
        } catch (const SeitenFehler& e) {
            EXPECT_EQ(e.seite, 3);
            EXPECT_EQ(e.liste, 2);
            EXPECT_EQ(e.index, 1u);
        }
    }
}

TEST_F(Beschreibungen, CoverageBlocksShownAndStoredBack) {
    Tabelle({"A000001", "B000001", "C000001", "D000001"});
    const std::string k = "\xFE";
    const std::vector<std::string> datei = {k + "Vitamin B12", "", "B000001", "C000001", "",
                                            k + "Vitamin B1",  "x", "A000001", "Q000001", "B000001", "",
                                            k + "Zinc",        "", "D000001"};
    Deckungsdatei d(datei);
    using V = std::vector<std::string>;
    // The exact header; the spare line skipped; codes the table lacks left out.
    EXPECT_EQ(d.Codes("Vitamin B1"), (V{"A000001", "B000001"}));
    EXPECT_EQ(d.Codes("Vitamin B12"), (V{"B000001", "C000001"}));
    EXPECT_EQ(d.Codes("Zinc"), (V{"D000001"}));
    EXPECT_TRUE(d.Codes("Iron").empty());

    // Shown and stored back, twice: the same foods, an empty spare line, no unknown code.
    for (int i = 0; i < 2; ++i) d.Speichere("Vitamin B1", d.Codes("Vitamin B1"));
    EXPECT_EQ(d.Zeilen(), (V{k + "Vitamin B12", "", "B000001", "C000001", "", k + "Vitamin B1", "", "A000001", "B000001",
                             "", k + "Zinc", "", "D000001"}));
    // The last block of the file keeps its header and all its codes.
    d.Speichere("Zinc", {"D000001", "A000001"});
    // Every food deleted: the block goes with its empty line.
    d.Speichere("Vitamin B12", {});
    // A nutrient without a block gets one after the last line with text.
    d.Speichere("Iron", {"C000001"});
    d.Speichere("Copper", {});
    EXPECT_EQ(d.Zeilen(), (V{k + "Vitamin B1", "", "A000001", "B000001", "", k + "Zinc", "", "D000001", "A000001", "",
                             k + "Iron", "", "C000001", ""}));
    d.Umbenennen({{"Zinc", "Zinc, total"}, {"Iron", "Zinc"}});
    EXPECT_EQ(d.Zeilen()[5], k + "Zinc, total");
    EXPECT_EQ(d.Zeilen()[10], k + "Zinc");

    // A block that runs into the next header without its empty line ends there.
    Deckungsdatei e({k + "Fat", "", "A000001", k + "Protein", "", "B000001", ""});
    EXPECT_EQ(e.Codes("Fat"), (V{"A000001"}));
    e.Speichere("Fat", {"C000001"});
    EXPECT_EQ(e.Zeilen(), (V{k + "Fat", "", "C000001", "", k + "Protein", "", "B000001", ""}));
}

TEST_F(Beschreibungen, TheDeliveredCoverageFileComesBackAsItWas) {
    ASSERT_TRUE(LadeBls(Bin() + "bls.dat"));
    const std::string text = LiesDateiText(Bin() + "deckung.dat");
    Deckungsdatei d(TeileZeilen(text));
    int bloecke = 0;
    for (const std::string& z : TeileZeilen(text)) {
        if (z.empty() || z[0] != DeckungsKopfzeichen) continue;
        ++bloecke;
        d.Speichere(z.substr(1), d.Codes(z.substr(1)));
    }
    EXPECT_GT(bloecke, 10);
    EXPECT_EQ(VerbindeZeilen(d.Zeilen()), text);
}

TEST_F(Beschreibungen, RenamedNutrientsFollowIntoTheCommentFile) {
    std::vector<std::string> k = {"Protein", "", "", "intro", "Protein", "%", "<", "80", "Too little # g.", "Protein total"};
    EXPECT_TRUE(BenenneKommentareUm(k, {{"Protein", "Protein, total"}}));
    EXPECT_EQ(k[0], "Protein");  // the title lines are no subject
    EXPECT_EQ(k[4], "Protein, total");
    EXPECT_EQ(k[9], "Protein total");
    EXPECT_FALSE(BenenneKommentareUm(k, {{"Fat", "Fats"}}));
    // A heading with trailing blanks is the subject for the letter, so it is renamed too.
    std::vector<std::string> b = {"", "", "", "intro", "Dietary fibre  ", "%", "<", "80", "More #."};
    EXPECT_TRUE(BenenneKommentareUm(b, {{"Dietary fibre", "Fibre, total"}}));
    EXPECT_EQ(b[4], "Fibre, total");
    // Only names that were and stay non-empty rename; the reader keeps 26 characters, and the
    // blocks are found without trailing blanks.
    EXPECT_EQ(Umbenennungen({"Energy", "Protein", "", "Fat", "Dietary fibre ", "Salt", "Iron"},
                            {"Energy", "Protein, total", "New", "", "Fibre ", "Salt  ", " "}),
              (std::map<std::string, std::string>{{"Protein", "Protein, total"}, {"Dietary fibre", "Fibre"}}));
    EXPECT_TRUE(Umbenennungen({std::string(26, 'a') + "b"}, {std::string(26, 'a') + "c"}).empty());
}

class Beschreibungsfenster : public Beschreibungen {
protected:
    void SetUp() override {
        Beschreibungen::SetUp();
        for (const char* f : {"sprache.dat", "sprache.org", "deckung.dat", "comment.dat"})
            std::filesystem::copy_file(Bin() + f, ordner->Datei(f));
        LiesSprachdatei(Bin() + "sprache.dat");
        ASSERT_TRUE(LadeBls(Bin() + "bls.dat"));
    }
    std::string Lies(const char* f) const { return test::Testordner::Lies(ordner->Datei(f)); }
    TBeschreibungen* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Beschreibungen));
        return Einzelfenster<TBeschreibungen>::Instanz();
    }
};

TEST_F(Beschreibungsfenster, OkWritesBothFilesAndTheNextOpeningShowsWhatWasWritten) {
    const std::string sprache = Lies("sprache.dat");
    TBeschreibungen* w = Oeffne();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->StringGrid1->Cell(1, 3), "Protein");
    EXPECT_EQ(w->GezeigterNaehrstoff(), 3);
    EXPECT_FALSE(w->Button1->isHidden());
    const std::vector<std::string> protein = w->Liste();
    ASSERT_GE(protein.size(), 3u);

    w->StringGrid1->SetCell(1, 3, "Protein, total");
    w->StringGrid2->SetCell(0, 0, "Early breakfast");
    w->PageControl1->setCurrentIndex(3);
    EXPECT_TRUE(w->Button1->isHidden());
    w->dsg->SetCurrent(2, 1);
    w->Button6Click();  // the first food goes
    SkriptDialogeScope d;
    d->ErwarteEingabe(std::string("M001001"));
    w->dsg->SetCurrent(2, 2);
    w->Button5Click();  // one hit: placed above the second row at once
    std::vector<std::string> erwartet(protein.begin() + 1, protein.end());
    erwartet.insert(erwartet.begin() + 1, "M001001");
    EXPECT_EQ(w->Liste(), erwartet);
    // Another nutrient and back: the same list.
    w->WaehleNaehrstoff(4);
    w->WaehleNaehrstoff(3);
    EXPECT_EQ(w->Liste(), erwartet);

    d->ErwarteMeldung(Knopf::Ja);
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Lies("sprache.bak"), sprache);
    auto neu = ParseSprachdatei(Lies("sprache.dat"), "sprache.dat");
    EXPECT_EQ(neu->naehrstoffe[3].name, "Protein, total");
    EXPECT_EQ(neu->ueberschriften[1], "Early breakfast");
    EXPECT_EQ(NaehrstoffTabelle[3].name, "Protein");  // memory keeps its tables until the next start
    Deckungsdatei dneu(TeileZeilen(Lies("deckung.dat")));
    EXPECT_EQ(dneu.Codes("Protein, total"), erwartet);
    EXPECT_TRUE(dneu.Codes("Protein").empty());
    EXPECT_NE(Lies("comment.dat").find("\r\nProtein, total\r\n%\r\n"), std::string::npos);

    // Opened again: the pages show the file, and No at OK changes nothing.
    const std::string sprache2 = Lies("sprache.dat"), deckung2 = Lies("deckung.dat");
    w = Oeffne();
    EXPECT_EQ(w->StringGrid1->Cell(1, 3), "Protein, total");
    EXPECT_EQ(w->StringGrid2->Cell(0, 0), "Early breakfast");
    EXPECT_EQ(w->Liste(), erwartet);
    d->ErwarteMeldung(Knopf::Nein);
    w->BitBtn1Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Lies("sprache.dat"), sprache2);
    EXPECT_EQ(Lies("deckung.dat"), deckung2);

    // Reset: the delivered descriptions, and the blocks under their delivered names again.
    w = Oeffne();
    d->ErwarteMeldung(Knopf::Ja);
    d->ErwarteMeldung(Knopf::Ok, "restored");
    w->Button1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Lies("sprache.dat"), Lies("sprache.org"));
    Deckungsdatei dalt(TeileZeilen(Lies("deckung.dat")));
    EXPECT_EQ(dalt.Codes("Protein"), erwartet);
    EXPECT_EQ(Lies("comment.dat"), test::Testordner::Lies(Bin() + "comment.dat"));
}

// With a food table that could not be read, every list looks empty; looking through them and
// OK leaves "deckung.dat" as it was. A list that is changed keeps the codes the table lacks.
TEST_F(Beschreibungsfenster, ListsOnlyLookedAtStayAndUnknownCodesAreKept) {
    const std::string deckung = Lies("deckung.dat");
    const std::vector<std::string> protein = Deckungsdatei(TeileZeilen(deckung)).Codes("Protein");
    ASSERT_GE(protein.size(), 2u);
    const int anzahl = LebensmittelAnzahl;
    LebensmittelAnzahl = 0;
    TBeschreibungen* w = Oeffne();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Liste().empty());
    for (int n : {4, 5, 3, 6}) w->WaehleNaehrstoff(n);
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja);
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Lies("deckung.dat"), deckung);

    // The table lacks the first protein food only: deleting the second from the list keeps it.
    LebensmittelAnzahl = anzahl;
    const int weg = SucheCode(protein[0]);
    ASSERT_TRUE(CodeGefunden(weg));
    LebensmittelTabelle[weg].code = "ZZZZZZZ";  // sorts last, so the lookup of the others still works
    for (int i = weg; i < LebensmittelAnzahl; ++i) std::swap(LebensmittelTabelle[i], LebensmittelTabelle[i + 1]);
    w = Oeffne();
    ASSERT_FALSE(w->Liste().empty());
    ASSERT_EQ(w->Liste().front(), protein[1]);
    w->dsg->SetCurrent(2, 1);
    w->Button6Click();
    d->ErwarteMeldung(Knopf::Ja);
    w->BitBtn1Click();
    const std::vector<std::string> jetzt = Deckungsdatei(TeileZeilen(Lies("deckung.dat"))).Codes("Protein");
    EXPECT_EQ(std::count(jetzt.begin(), jetzt.end(), protein[1]), 0);
    std::vector<std::string> alle;
    LebensmittelAnzahl = 0;  // every code counts as unknown now: the block as written
    alle = Deckungsdatei(TeileZeilen(Lies("deckung.dat"))).CodesOhneLebensmittel("Protein");
    EXPECT_EQ(std::count(alle.begin(), alle.end(), protein[0]), 1) << "the code the table lacked stays";
    LebensmittelAnzahl = anzahl;
}

// The coverage list shows names and values of the food table and the energy unit of the
// settings: a change of either is shown at once, not only when the window is activated again.
TEST_F(Beschreibungsfenster, TheCoverageListFollowsTheFoodTableAndTheSettings) {
    TBeschreibungen* w = Oeffne();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GezeigterNaehrstoff(), 3);
    ASSERT_FALSE(w->Liste().empty());
    const int k = SucheCode(w->Liste()[0]);
    ASSERT_TRUE(CodeGefunden(k));
    LebensmittelTabelle[k].name = "Renamed elsewhere";
    LebensmittelTabelle[k].wert[3] = 12.5f;
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(w->dsg->Cell(2, 1), "Renamed elsewhere");
    EXPECT_EQ(OhneAnfLeer(w->dsg->Cell(4, 1)), "12" + std::string(1, Dezimalzeichen) + "5");
    LebensmittelTabelle[k].wert[1] = 1000;
    Einstellungen.energieFaktor = 4.184f;  // kcal
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(OhneAnfLeer(w->dsg->Cell(3, 1)), "239");
    EXPECT_EQ(w->Liste()[0], LebensmittelTabelle[k].code) << "the list itself stays";
    w->close();
}

TEST_F(Beschreibungsfenster, CoverageListsTakenOverMeanwhileAreNotOverwrittenUnasked) {
    TBeschreibungen* w = Oeffne();
    ASSERT_NE(w, nullptr);
    const std::vector<std::string> protein = w->Liste();
    ASSERT_GE(protein.size(), 2u);
    w->dsg->SetCurrent(2, 1);
    w->Button6Click();
    // Another window takes the lists of an earlier version over.
    Deckungsdatei uebernommen(TeileZeilen(Lies("deckung.dat")));
    uebernommen.Speichere("Protein", {"M001001"});
    SchreibeDateiSicher(ordner->Datei("deckung.dat"), VerbindeZeilen(uebernommen.Zeilen()));
    const std::string sprache = Lies("sprache.dat"), deckung = Lies("deckung.dat");

    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "Save the descriptions");
    d->ErwarteMeldung(Knopf::Nein, "another window");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Lies("deckung.dat"), deckung);
    EXPECT_EQ(Lies("sprache.dat"), sprache);
    EXPECT_EQ(w->Liste(), std::vector<std::string>(protein.begin() + 1, protein.end()));

    d->ErwarteMeldung(Knopf::Ja, "Save the descriptions");
    d->ErwarteMeldung(Knopf::Ja, "another window");
    w->BitBtn1Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Deckungsdatei(TeileZeilen(Lies("deckung.dat"))).Codes("Protein"),
              std::vector<std::string>(protein.begin() + 1, protein.end()));
}

// Closed by its frame (or at program end) after an edit: a heading typed or a coverage food
// deleted is not dropped without a question; Cancel keeps the window, its Cancel button drops.
TEST_F(Beschreibungsfenster, ClosingWithAnEditAsksAndCancelKeepsTheWindow) {
    const std::string sprache = Lies("sprache.dat");
    TBeschreibungen* w = Oeffne();
    ASSERT_NE(w, nullptr);
    {
        SkriptDialogeScope keine;  // nothing changed: no question
        EXPECT_TRUE(w->close());
    }
    w = Oeffne();
    w->PageControl1->setCurrentWidget(w->StringGrid2);
    w->StringGrid2->SetCurrent(0, 1);
    w->StringGrid2->SimuliereEingabe("Second breakfast");
    EXPECT_TRUE(w->Geaendert());
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Abbrechen, "Save the descriptions");
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->StringGrid2->Cell(0, 1), "Second breakfast");
    d->ErwarteMeldung(Knopf::Nein, "Save the descriptions");
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Lies("sprache.dat"), sprache);

    w = Oeffne();
    EXPECT_FALSE(w->Geaendert());
    const std::vector<std::string> protein = w->Liste();
    ASSERT_GE(protein.size(), 2u);
    w->dsg->SetCurrent(2, 1);
    w->Button6Click();
    d->ErwarteMeldung(Knopf::Ja, "Save the descriptions");
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(Deckungsdatei(TeileZeilen(Lies("deckung.dat"))).Codes("Protein"),
              std::vector<std::string>(protein.begin() + 1, protein.end()));

    w = Oeffne();
    w->StringGrid1->SetCurrent(1, 3);
    w->StringGrid1->SimuliereEingabe("Protein, crude");
    w->CancelBtn->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(ParseSprachdatei(Lies("sprache.dat"), "sprache.dat")->naehrstoffe[3].name, "Protein");
}

TEST_F(Beschreibungsfenster, ACellTheFileCannotHoldStopsOkAtThatCell) {
    const std::string sprache = Lies("sprache.dat"), deckung = Lies("deckung.dat");
    TBeschreibungen* w = Oeffne();
    w->PageControl1->setCurrentIndex(3);
    w->StringGrid1->SetCell(5, 4, "two");
    SkriptDialogeScope d;
    EXPECT_THROW(w->BitBtn1Click(), SeitenFehler);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->StringGrid1);
    EXPECT_EQ(w->StringGrid1->Col(), 5);
    EXPECT_EQ(w->StringGrid1->Row(), 4);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Lies("sprache.dat"), sprache);
    EXPECT_EQ(Lies("deckung.dat"), deckung);
    w->close();
}

TEST_F(Beschreibungsfenster, WithoutTheCoverageFileTheWindowDoesNotOpen) {
    std::filesystem::remove(ordner->Datei("deckung.dat"));
    EXPECT_THROW(FuehreBefehlAus(befehle::Beschreibungen), EinAusgabeFehler);
    EXPECT_EQ(Einzelfenster<TBeschreibungen>::Instanz(), nullptr);
}

}  // namespace
