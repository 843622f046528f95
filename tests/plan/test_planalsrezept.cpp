// The plan as an own recipe, the recipe composition list and the food-frequency questionnaire.
#include "tests/Gerendert.h"
#include "tests/Rtfpruefung.h"
#include "PlanFixture.h"
#include "core/Befehle.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "plan/PlanAlsRezept.h"
#include "plan/Plandatei.h"
#include "plan/Suche.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

namespace kestrum::test {

// Fixture for the recipe tests: comma as decimal separator, the language texts the recipe dialogs
// and messages look up, and one extra food, H700001, whose values are all missing except value 1
// (480) and value 3 (10 per 100 g).
class PlanAlsRezeptTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // Amounts such as "12,5" and "87,5" in the tests below are written with this separator and
        // must be read as 12.5 and 87.5.
        Dezimalzeichen = ',';
        Sprachtexte[101] = "Cannot be a recipe.";
        Sprachtexte[103] = "Save plan as recipe";
        Sprachtexte[104] = "Name:";
        Sprachtexte[109] = "Composition:";
        Sprachtexte[498] = "That name exists.";
        // 10 g protein per 100 g; sodium and nutrient 50 missing.
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        // The slot behind the last food is cleared first, so no field is left over from whatever
        // filled it earlier.
        l = lebensmittel_typ{};
        l.code = "H700001";
        l.name = "Lentils, cooked";
        // Every value starts as missing, so only values 1 and 3 count for this food; value 50
        // stays missing in the sums of the first test.
        l.wert.fuellen(Fehlwert);
        l.wert[1] = 480;
        l.wert[3] = 10;
        // The food is appended at the end of the table and then sorted into place; the saved table
        // is later checked to be in code order.
        SortiereLebensmittel(LebensmittelAnzahl);
    }

    static std::vector<std::string> Lies(const std::string& pfad) { return LiesZeilen(pfad); }
};

// Worked numbers: 150 g lentils carry 15 g of value 3 and 720 of value 1; salt adds nothing to
// value 3. In 300 g that gives 15 / 3 = 5 and 720 / 3 = 240 per 100 g.
TEST_F(PlanAlsRezeptTest, WerteJe100GrammAusDerSummeDerZeilen) {
    PlanModell p;
    Zeile(p, 1, "H700001", "150", "1 bowl");
    Zeile(p, 2, "S400001", "150");
    const PlanRezept r = PlanAlsRezept(p);
    ASSERT_FALSE(r.abgelehnt);
    EXPECT_EQ(r.gewicht, 300);
    EXPECT_FLOAT_EQ(r.wert[3], 5.0f);  // 150 g at 10 g per 100 g in 300 g
    EXPECT_FLOAT_EQ(r.wert[1], 240.0f);
    // A value missing in one ingredient is summed as it is stored; missing in all stays missing.
    EXPECT_NEAR(r.wert[10], 38758.0f / 2, 0.01);
    // Value 50 is missing in both ingredients, so the recipe keeps it as a negative missing value
    // rather than 0.
    EXPECT_LT(r.wert[50], 0);
    ASSERT_EQ(r.zutaten.size(), 2u);
    EXPECT_EQ(r.zutaten[0].menge, "150");
    EXPECT_EQ(r.zutaten[0].code, "H700001");
    EXPECT_EQ(r.zutaten[0].name, "Lentils, cooked");
    EXPECT_EQ(r.zutaten[0].portion, "1 bowl");
}

// A heading row and a row whose code is not in the table add neither an ingredient nor weight.
// Only 12.5 g and 87.5 g remain, so the total is exactly 100 g.
TEST_F(PlanAlsRezeptTest, GewichtNurDerGeschriebenenZeilen) {
    PlanModell p;
    Ueberschrift(p, 1, "Lunch");
    Zeile(p, 2, "H700001", "12,5");
    Zeile(p, 3, "Q999999", "100");  // not in the table: neither written nor weighed
    Zeile(p, 4, "C200001", "87,5");
    const PlanRezept r = PlanAlsRezept(p);
    EXPECT_EQ(r.gewicht, 100);
    ASSERT_EQ(r.zutaten.size(), 2u);
    EXPECT_EQ(r.zutaten[1].menge, "87,5");
    // (12.5 × 10 + 87.5 × 9) / 100 = (125 + 787.5) / 100 = 9.125 per 100 g, because the total is
    // 100 g.
    EXPECT_FLOAT_EQ(r.wert[3], (12.5f * 10 + 87.5f * 9) / 100);
    // ... but named for the message, so the user knows the recipe lacks it.
    ASSERT_EQ(r.ausgelassen.size(), 1u);
    EXPECT_NE(r.ausgelassen[0].find("(Q999999)"), std::string::npos) << r.ausgelassen[0];
}

// Every case also has 50 g of lentils in row 1. With 49 rows of 2000 g the total is 98050 g and is
// accepted. With 60 rows it is 120050 g and is rejected. Codes starting with "_", "X" or "Y" are
// rejected at any weight.
TEST_F(PlanAlsRezeptTest, RezepteGerichteUndUebergewichtWerdenAbgelehnt) {
    struct Fall {
        const char* code;
        int zeilen;
        const char* menge;
        bool abgelehnt;
    };
    const Fall faelle[] = {
        {"_010100", 1, "100", true}, {"X500001", 1, "100", true}, {"Y123456", 1, "100", true},
        {"C200001", 60, "2000", true},   // 120000 g
        {"C200001", 49, "2000", false},  // 98000 g
        {"C200001", 1, "100", false},
    };
    for (const Fall& f : faelle) {
        PlanModell p;
        Zeile(p, 1, "H700001", "50");
        for (int r = 0; r < f.zeilen; ++r) Zeile(p, 2 + r, f.code, f.menge);
        EXPECT_EQ(PlanAlsRezept(p).abgelehnt, f.abgelehnt) << f.code << " x " << f.zeilen;
    }
}

// A tab and each of CR and LF become one blank, so "\r\n" turns into two blanks. Longer names are
// cut to 60 characters.
TEST_F(PlanAlsRezeptTest, NameOhneTabsUndZeilenenden) {
    EXPECT_EQ(Rezeptname("Soup\tof\r\nthe day"), "Soup of  the day");
    EXPECT_EQ(Rezeptname(std::string(70, 'a')), std::string(60, 'a'));
    LebensmittelTabelle[SucheCode("X500001")].name = "Stew";
    EXPECT_FALSE(EigenesRezeptVorhanden("Stew"));  // a dish, not an own recipe
}

// The new block is three blank lines, then a header line, "Zusammensetzung:", one line per
// ingredient and an empty line. The header holds the weight right-aligned with a point and two
// decimals, the code and the name. Each ingredient line is amount, code, name and portion,
// separated by tabs.
TEST_F(PlanAlsRezeptTest, SpeichernHaengtDenBlockAnUndLiestSichAlsLebensmittel) {
    const std::vector<std::string> alt = {"100\tX500001\tMacro test food", "Zusammensetzung:",
                                          "100\tC200001\tBread, wholemeal\t", "", "", ""};
    SchreibeDateiSicher(Pfad("rezepte.dat"), VerbindeZeilen(alt));
    PlanModell p;
    Zeile(p, 1, "H700001", "150", "1 bowl");
    Zeile(p, 2, "S400001", "150");
    const PlanRezept r = PlanAlsRezept(p);

    // The name "Apple pie" leads to codes starting with "_0148", and the first free one is taken.
    EXPECT_EQ(SpeichereRezept(r, "Apple pie"), "_014800");
    std::vector<std::string> erwartet = alt;
    for (const char* z : {"", "", "", "    300.00\t_014800\tApple pie", "Zusammensetzung:",
                          "150\tH700001\tLentils, cooked\t1 bowl", "150\tS400001\tSalt, iodised\t", ""})
        erwartet.push_back(z);
    EXPECT_EQ(Lies(Pfad("rezepte.dat")), erwartet);
    // Before it is rewritten, the old recipe file is kept unchanged as rezepte.bak.
    EXPECT_EQ(Lies(Pfad("rezepte.bak")), alt);

    // The table in memory and the saved file hold the new food, in code order.
    std::vector<lebensmittel_typ> gespeichert;
    // The food table file is read back from disk to show that the new food was written there, not
    // only into memory.
    LiesLebensmitteldatei(Pfad("bls.dat"), gespeichert);
    ASSERT_EQ(static_cast<int>(gespeichert.size()), LebensmittelAnzahl);
    EXPECT_TRUE(std::is_sorted(gespeichert.begin(), gespeichert.end(),
                               [](const auto& a, const auto& b) { return a.code < b.code; }));
    auto f = std::find_if(gespeichert.begin(), gespeichert.end(), [](const auto& l) { return l.code == "_014800"; });
    ASSERT_NE(f, gespeichert.end());
    EXPECT_EQ(f->name, "Apple pie");
    EXPECT_FLOAT_EQ(f->wert[3], 5.0f);
    // A recipe made from a plan has no normal portion.
    EXPECT_EQ(f->normalportion, 0);
    EXPECT_TRUE(EigenesRezeptVorhanden("Apple pie"));

    // The same name again: a second recipe with the next code.
    EXPECT_EQ(SpeichereRezept(r, "Apple pie"), "_014801");
    RecipeFile datei = LadeRezeptdatei();
    EXPECT_TRUE(datei.Rezept("_014801"));
    EXPECT_EQ(datei.Rezept("_014800")->Gewicht(), 300);
}

// Without an existing recipe file, no backup is involved and the file is exactly the new block,
// leading blank lines included.
TEST_F(PlanAlsRezeptTest, OhneRezeptdateiIstDerBlockIhrInhalt) {
    PlanModell p;
    Zeile(p, 1, "H700001", "250");
    EXPECT_EQ(SpeichereRezept(PlanAlsRezept(p), "a"), "_330000");
    EXPECT_EQ(Lies(Pfad("rezepte.dat")),
              (std::vector<std::string>{"", "", "", "    250.00\t_330000\ta", "Zusammensetzung:",
                                        "250\tH700001\tLentils, cooked\t", ""}));
}

// All 100 codes "_014800" to "_014899" are occupied, so saving "Apricots" finds no free code. It
// returns an empty code and changes neither the table nor the recipe file, and it writes no
// backup.
TEST_F(PlanAlsRezeptTest, OhneFreienCodeBleibtAllesWieEsWar) {
    // Every code of the name's prefix is taken.
    for (int i = 0; i <= 99; ++i) {
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        l = lebensmittel_typ{};
        // Two digits are built from i: for example i = 7 gives "_014807" and i = 42 gives
        // "_014842".
        l.code = "_0148" + std::string(1, static_cast<char>('0' + i / 10)) + static_cast<char>('0' + i % 10);
        l.name = "Ap " + std::to_string(i);
    }
    SortiereLebensmittel(LebensmittelAnzahl);
    const int anzahl = LebensmittelAnzahl;
    SchreibeDateiSicher(Pfad("rezepte.dat"), "old\r\n");
    PlanModell p;
    Zeile(p, 1, "H700001", "250");
    SkriptDialogeScope d;
    // The dialog script answers six messages that it matches against "first two letters", each
    // with OK.
    for (int i = 0; i < 6; ++i) d->ErwarteMeldung(Knopf::Ok, "first two letters");
    EXPECT_EQ(SpeichereRezept(PlanAlsRezept(p), "Apricots"), "");
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LebensmittelAnzahl, anzahl);
    EXPECT_EQ(LiesDateiText(Pfad("rezepte.dat")), "old\r\n");
    EXPECT_FALSE(DateiExistiert(Pfad("rezepte.bak")));
}

// Amounts are trimmed ("  100 " becomes "100"). Names come from the food table, not from the file
// ("Bread" is shown as "Bread, wholemeal"). Codes missing from the table are listed after their
// own heading, with the file's name and the code. The "Notes" line after the empty line is not
// part of the list.
TEST_F(PlanAlsRezeptTest, Zusammensetzung) {
    RecipeFile datei({"200\tX500001\tMacro test food", "Zusammensetzung:", "  100 \tC200001\tBread\t",
                      "50\tQ999999\tgone\t", "50\tG300001\tMilk\t1 cup", "", "Notes", ""});
    EXPECT_EQ(Rezeptzusammensetzung(datei, SucheCode("X500001")),
              (std::vector<std::string>{"Composition:", "Macro test food", "", "100 g Bread, wholemeal",
                                        "50 g Milk, whole", "", TextOder(314, "Not in the food table:"),
                                        "50 g gone (Q999999)"}));
    // With an empty recipe file only three lines remain: the heading, the name line and the blank
    // line.
    EXPECT_EQ(Rezeptzusammensetzung(RecipeFile(), SucheCode("X500001")).size(), 3u);
}

// --- Food frequency ---

TEST_F(PlanAlsRezeptTest, FragebogenMitUeberschriftenUndAntwortskalen) {
    // Texts 403 to 409 are the questionnaire's title, subtitle, first column head and the closing
    // lines. Each is given a unique value so its place can be found in the RTF.
    for (int n = 403; n <= 409; ++n) Sprachtexte[n] = "Q" + std::to_string(n);
    // A normal portion of 199.6 g is printed rounded as "(200 g)". Milk keeps its portion of 0 and
    // shows "(0 g)".
    LebensmittelTabelle[SucheCode("C200001")].normalportion = 199.6f;
    const std::vector<std::string> zeilen = {
        "\t\tBread {and} cereals", "0\tC200001\tBread, wholemeal (200 g)\t1 slice", "0\tQ999999\tMystery\t",
        "0\tG300001\tMilk, whole\t", "", "a 1 1170 6537w#", "0\tC200001\tafter the person line\t"};
    Sprachtexte[364] = "daily";
    Sprachtexte[365] = "weekly";
    Sprachtexte[366] = "monthly";
    const std::string d = Fragebogen(zeilen);
    EXPECT_EQ(d.rfind("{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
                      "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 \\qc\\b Q403\\b0\\par\\par \\pard \\qc Q404\\par \\pard \\par ",
                      0),
              0u);
    // The group is one table: its title and the column heads are head rows; no row splits; the
    // food rows follow with their text in the first cell.
    std::vector<std::string> zeilenRtf;
    // Each table row is taken from its "\trowd" up to its "\row ", so each piece can be checked on
    // its own.
    for (size_t p = d.find("\\trowd"); p != std::string::npos;) {
        const size_t e = d.find("\\row ", p);
        ASSERT_NE(e, std::string::npos);
        zeilenRtf.push_back(d.substr(p, e - p));
        p = d.find("\\trowd", e);
    }
    // Six rows: the group title, the column heads, three foods and the empty row made from the
    // blank line. Nothing after the person line is printed.
    ASSERT_EQ(zeilenRtf.size(), 6u);
    const std::vector<std::pair<std::string, bool>> inhalt = {
        {"\\b Bread \\{and\\} cereals\\b0\\par\\cell ", true},
        {"Q405\\cell \\pard\\intbl\\keepn\\qc daily\\cell \\pard\\intbl\\keepn\\qc weekly\\cell \\pard\\intbl\\keepn\\qc monthly\\cell ", true},
        {"1 slice (200 g)\\cell ", false},
        {"Mystery\\cell ", false},
        {"Milk, whole (0 g)\\cell ", false},
        {"\\pard\\intbl\\ql \\cell \\pard\\intbl\\qc \\cell ", false}};
    for (size_t i = 0; i < inhalt.size(); ++i) {
        SCOPED_TRACE(zeilenRtf[i]);
        EXPECT_NE(zeilenRtf[i].find(inhalt[i].first), std::string::npos);
        EXPECT_EQ(zeilenRtf[i].find("\\trhdr") != std::string::npos, inhalt[i].second);
        EXPECT_NE(zeilenRtf[i].find("\\trkeep"), std::string::npos);
        // The group moves to the next page whole: every cell but those of its last row keeps with the next.
        EXPECT_EQ(Anzahl(zeilenRtf[i], "\\pard\\intbl\\keepn"), i + 1 < inhalt.size() ? Anzahl(zeilenRtf[i], "\\cell ") : 0u);
        if (i >= 2 && i <= 4) {
            EXPECT_NE(zeilenRtf[i].find("\\qc 1 2 3 4 5 6\\cell \\pard\\intbl\\keepn\\qc 1 2 3 4 5 6\\cell "
                                        "\\pard\\intbl\\keepn\\qc 1 2 3\\cell "),
                      std::string::npos);
        }
    }
    // The blank line is an empty row of its group; the person line ends the questionnaire.
    EXPECT_EQ(d.find("after the person line"), std::string::npos);
    // After the table come texts 407 to 409, joined by line breaks.
    EXPECT_NE(d.find("\\row \\pard \\par Q407\\line Q408\\line Q409 \\par \\pard \\par \\pard\\par \\pard\\par "),
              std::string::npos);
    EXPECT_TRUE(GanzesDokument(d));
}

// The working copy noname.epl is overwritten with the template, and the old answers are lost.
// Without a template file the working copy becomes empty.
TEST_F(PlanAlsRezeptTest, ArbeitskopieDerVorlage) {
    SchreibeDateiSicher(Pfad("noname.epl"), "old answers\r\n");
    SchreibeDateiSicher(Pfad("foodfreq.dat"), "\t\tBread\r\n0\tC200001\tBread\t\r\n");
    EXPECT_EQ(FoodFrequencyArbeitskopie(), Pfad("noname.epl"));
    EXPECT_EQ(LiesDateiText(Pfad("noname.epl")), "\t\tBread\r\n0\tC200001\tBread\t\r\n");
    std::filesystem::remove(Pfad("foodfreq.dat"));
    FoodFrequencyArbeitskopie();
    EXPECT_EQ(LiesDateiText(Pfad("noname.epl")), "");
}

// Every line of the delivered template is either a heading, with fields 1 and 2 empty, or a food.
// A food line has "0" in field 1, a code found in the table, the table's name, a portion text and
// a normal portion above 0.
TEST(GelieferteVorlage, FoodFrequencyPasstZurTabelle) {
    ResetGlobalState();
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    const std::vector<std::string> zeilen = LiesZeilen(bin + FoodFrequencyDateiname);
    int ueberschriften = 0, lebensmittel = 0;
    for (const std::string& z : zeilen) {
        if (TabFeld(z, 1).empty()) {
            ++ueberschriften;
            EXPECT_TRUE(TabFeld(z, 2).empty()) << z;
            continue;
        }
        ++lebensmittel;
        EXPECT_EQ(TabFeld(z, 1), "0") << z;
        const int i = SucheCode(TabFeld(z, 2));
        ASSERT_TRUE(CodeGefunden(i)) << z;
        EXPECT_EQ(TabFeld(z, 3), LebensmittelTabelle[i].name);
        EXPECT_FALSE(TabFeld(z, 4).empty()) << z;
        EXPECT_GT(LebensmittelTabelle[i].normalportion, 0) << z;
    }
    EXPECT_GE(ueberschriften, 8);
    EXPECT_GE(lebensmittel, 40);
    // It reads as a plan without a question, and prints one answer scale per food.
    SkriptDialogeScope d;
    Planinhalt inhalt;
    ASSERT_TRUE(LiesPlan(bin + FoodFrequencyDateiname, inhalt));
    // Read as a plan, each template line becomes one plan row.
    EXPECT_EQ(inhalt.plan.LetzteZeile(), static_cast<int>(zeilen.size()));
    const std::string rtf = Fragebogen(zeilen);
    size_t skalen = 0;
    // Each answer scale ends with the "1 2 3" cell at the end of its row. Counting these gives one
    // scale per food line.
    for (size_t p = rtf.find("\\qc 1 2 3\\cell \\row"); p != std::string::npos; p = rtf.find("\\qc 1 2 3\\cell \\row", p + 1))
        ++skalen;
    EXPECT_EQ(skalen, static_cast<size_t>(lebensmittel));
}

// The questionnaire as the office suite lays it out. The delivered template is printed with 0
// to 45 blank lines before it, so its page breaks fall at every place of its groups; a user's
// template adds portion texts of three lines. On every page each answer row stands under the
// heads of its group, no page ends with a title or heads, and the answer scales stay in their
// column whatever the portion text.
TEST(GelieferteVorlage, QuestionnaireGroupsKeepTheirHeadsInTheOfficeSuite) {
    // The layout check needs the office suite to render the RTF into text pages; without it the
    // test is skipped.
    if (!BuerosuiteDa()) GTEST_SKIP() << "no office suite installed";
    ResetGlobalState();
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    LiesSprachdatei(bin + "sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    const std::vector<std::string> vorlage = LiesZeilen(bin + FoodFrequencyDateiname);
    std::vector<std::string> titel;
    for (const std::string& z : vorlage)
        if (TabFeld(z, 1).empty() && !TabFeld(z, 3).empty()) titel.push_back(TabFeld(z, 3));
    // The added text makes each portion run over about three lines, so the scales must stay in
    // their column even next to tall cells.
    std::vector<std::string> lang = vorlage;
    for (std::string& z : lang)
        if (TabFeld(z, 1) == "0")
            z = "0\t" + TabFeld(z, 2) + "\t" + TabFeld(z, 3) + "\t" + TabFeld(z, 4) +
                ", or the same amount of any similar food bought loose at the market or from a shop, weighed "
                "or counted as it comes";
    std::vector<std::string> rtfs;
    std::vector<std::string> faelle;
    // The cases are leer = 0, 3, …, 45, which gives 16 documents. The long-portion case makes 17.
    // All are rendered in one call.
    for (int leer = 0; leer <= 45; leer += 3) {
        std::vector<std::string> z(static_cast<size_t>(leer), std::string());
        z.insert(z.end(), vorlage.begin(), vorlage.end());
        rtfs.push_back(Fragebogen(z) + "}");
        faelle.push_back(std::to_string(leer) + " blank lines before the delivered template");
    }
    rtfs.push_back(Fragebogen(lang) + "}");
    faelle.push_back("portion texts of three lines");
    const auto gerendert = Gerendert(rtfs);
    ASSERT_TRUE(gerendert) << "the office suite did not finish";
    // The text layout may close up the blanks of the scales; each scale starts under "per day".
    const std::regex skala("1 ?2 ?3 ?4 ?5 ?6");
    for (size_t f = 0; f < rtfs.size(); ++f) {
        SCOPED_TRACE(faelle[f]);
        const GerenderteSeiten& seiten = (*gerendert)[f];
        ASSERT_GE(seiten.size(), 2u) << "the questionnaire takes more than a page";
        size_t zeilen = 0;
        for (size_t s = 0; s < seiten.size(); ++s) {
            std::optional<size_t> spalte;
            std::string letzte;
            for (const std::string& z : seiten[s]) {
                std::smatch m;
                const bool antwort = std::regex_search(z, m, skala);
                // The heads line sets the column where "per day" starts. Later answer rows on the
                // same page must start within 4 characters of it, and a row on a page without
                // heads fails.
                if (z.find("Food and portion") != std::string::npos) {
                    spalte = z.find(TextOder(364, "per day"));
                    letzte = "heads";
                } else if (antwort) {
                    ++zeilen;
                    letzte = "row";
                    EXPECT_TRUE(spalte) << "an answer row without heads on page " << s + 1 << ": " << z << "\n"
                                        << (s > 0 ? Seitenwechsel(seiten, s - 1) : std::string());
                    if (spalte) {
                        EXPECT_NEAR(static_cast<double>(m.position(0)), static_cast<double>(*spalte), 4.0)
                            << "the scales leave their column on page " << s + 1 << ": " << z;
                    }
                } else if (std::any_of(titel.begin(), titel.end(),
                                       [&](const std::string& t) { return z.find(t) != std::string::npos; })) {
                    letzte = "title";
                }
            }
            // Only pages before the last are checked. A page ending with a title or heads means
            // the group was split from its rows.
            if (s + 1 < seiten.size()) {
                EXPECT_TRUE(letzte != "heads" && letzte != "title")
                    << "page " << s + 1 << " ends with its " << letzte << "\n" << Seitenwechsel(seiten, s);
            }
        }
        // Across all pages, the answer rows found must equal the number of food lines ("0" in
        // field 1) in the template.
        EXPECT_EQ(zeilen, static_cast<size_t>(std::count_if(vorlage.begin(), vorlage.end(), [](const std::string& z) {
                      return TabFeld(z, 1) == "0";
                  })));
    }
}

// --- The commands in the plan window ---

class PlanAlsRezeptFenster : public PlanAlsRezeptTest {
protected:
    // Fixture with a real plan window. Its Plan() fills a heading and two foods of 150 g each and
    // marks the plan as changed.
    TMain* m = nullptr;
    void SetUp() override {
        PlanAlsRezeptTest::SetUp();
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        Sprachtexte[45] = "Save the changed plan first?";
        Sprachtexte[272] = "Enter the answers.";
        Sprachtexte[273] = "This is the template.";
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        m = new TMain;
        m->FormCreate();
    }
    void TearDown() override {
        delete m;
        PlanAlsRezeptTest::TearDown();
    }
    void Plan() {
        PlanModell& p = m->Plan();
        p.Leeren();
        Ueberschrift(p, 1, "Soup");
        Zeile(p, 2, "H700001", "150");
        Zeile(p, 3, "S400001", "150");
        m->ZeigePlan();
        // The changed mark is what makes the food-frequency command ask about saving first. It is
        // also what the recipe test expects to stay set.
        m->SetzeGeaendert(true);
    }
};

TEST_F(PlanAlsRezeptFenster, GespeichertesRezeptFindetDieSuche) {
    Plan();
    SkriptDialogeScope d;
    // The dialog script supplies the name to the name prompt.
    d->ErwarteEingabe(std::string("Lentil soup"), "Name:");
    // One message confirms the save, names the new code and name, and says where the recipe is
    // (no recipe window opens from here).
    d->ErwarteMeldung(Knopf::Ok, "saved as a recipe: _123700 Lentil soup. It is a food of the table now; the recipe "
                                 "window under Foods > Change a recipe shows its ingredients.");
    ASSERT_TRUE(FuehreBefehlAus("PlanAlsRezept"));
    EXPECT_TRUE(d->AllesBeantwortet());
    // The plan keeps its heading and its mark.
    EXPECT_EQ(m->Plan()[1].name, "Soup");
    EXPECT_TRUE(m->Geaendert());
    SucheLebensmittel("Lentil soup");
    // The search for the new name must now find the saved recipe as a food of the table, with the
    // values computed from the plan.
    ASSERT_EQ(Trefferzahl, 2);
    const lebensmittel_typ& l = LebensmittelTabelle[Trefferliste[1]];
    EXPECT_EQ(l.code, "_123700");
    EXPECT_FLOAT_EQ(l.wert[3], 5.0f);
}

// The plan starts unchanged. Cancelling the name, an existing name followed by an empty answer, a
// name of blanks, and a plan holding a dish must all leave the table, the recipe file, the plan
// and its mark as they were.
TEST_F(PlanAlsRezeptFenster, AbbrechenUndAblehnenAendernNichts) {
    Plan();
    m->SetzeGeaendert(false);
    const int anzahl = LebensmittelAnzahl;
    SkriptDialogeScope d;
    d->ErwarteEingabe(std::nullopt);
    FuehreBefehlAus("PlanAlsRezept");
    // A name that exists is asked once more; an empty answer stores nothing.
    lebensmittel_typ& vorhanden = LebensmittelTabelle[++LebensmittelAnzahl];
    vorhanden = lebensmittel_typ{};
    vorhanden.code = "_123700";
    vorhanden.name = "Lentil soup";
    d->ErwarteEingabe(std::string("Lentil soup"));
    d->ErwarteMeldung(Knopf::Ok, "That name exists.");
    d->ErwarteEingabe(std::string(""));
    FuehreBefehlAus("PlanAlsRezept");
    d->ErwarteEingabe(std::string("   "));  // blanks alone are no name either
    FuehreBefehlAus("PlanAlsRezept");
    Zeile(m->Plan(), 4, "X500001", "10");
    d->ErwarteMeldung(Knopf::Ok, "Cannot be a recipe.");
    FuehreBefehlAus("PlanAlsRezept");
    EXPECT_TRUE(d->AllesBeantwortet());
    // The only added food is the one this test appended by hand.
    EXPECT_EQ(LebensmittelAnzahl, anzahl + 1);
    EXPECT_FALSE(DateiExistiert(Pfad("rezepte.dat")));
    EXPECT_EQ(m->Plan()[1].name, "Soup");
    EXPECT_FALSE(m->Geaendert());
}

// On a row that is not a recipe the command shows nothing. On a recipe row it overlays the
// composition list and the close button, and BitBtn1Click hides them again.
TEST_F(PlanAlsRezeptFenster, ZusammensetzungImUeberlagertenListenfeld) {
    SchreibeDateiSicher(Pfad("rezepte.dat"),
                        VerbindeZeilen({"100\tX500001\tMacro", "Zusammensetzung:", "100\tC200001\tBread\t", "", "", ""}));
    PlanModell& p = m->Plan();
    p.Leeren();
    Zeile(p, 1, "C200001", "100");
    Zeile(p, 2, "X500001", "100");
    m->ZeigePlan();
    m->StringGrid1->SetCurrent(2, 1);
    FuehreBefehlAus("Rezeptzusammensetzung");  // not a recipe: nothing
    EXPECT_FALSE(m->ListBox2->isVisibleTo(m));
    m->StringGrid1->SetCurrent(2, 2);
    FuehreBefehlAus("Rezeptzusammensetzung");
    EXPECT_TRUE(m->ListBox2->isVisibleTo(m));
    EXPECT_TRUE(m->BitBtn1->isVisibleTo(m));
    // Four lines: the heading, the recipe name from the file, a blank line and the one ingredient
    // with its table name.
    ASSERT_EQ(m->ListBox2->count(), 4);
    EXPECT_EQ(m->ListBox2->item(3)->text(), "100 g Bread, wholemeal");
    m->BitBtn1Click();
    EXPECT_FALSE(m->ListBox2->isVisibleTo(m));
}

TEST_F(PlanAlsRezeptFenster, EingebenOeffnetDieArbeitskopie) {
    SchreibeDateiSicher(Pfad("foodfreq.dat"), VerbindeZeilen({"\t\tBread", "0\tC200001\tBread, wholemeal\t1 slice",
                                                              "0\tG300001\tMilk, whole\t1 glass"}));
    Plan();
    SkriptDialogeScope d;
    // The plan is marked as changed, so the command first asks about saving. The answer "No" lets
    // it go on without saving.
    d->ErwarteMeldung(Knopf::Nein, "Save the changed plan first?");
    d->ErwarteMeldung(Knopf::Ok, "Enter the answers.");
    ASSERT_TRUE(FuehreBefehlAus("FoodFrequencyEingeben"));
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(m->Dateiname(), Pfad("noname.epl"));
    // Each template line is loaded as a plan row. Food rows get amount 0 and keep their portion
    // text.
    EXPECT_EQ(Inhalt(m->Plan(), 3), (std::vector<std::string>{"|Bread||", "C200001|Bread, wholemeal|0|1 slice",
                                                              "G300001|Milk, whole|0|1 glass"}));
    EXPECT_EQ(m->StringGrid1->Row(), 3);
    EXPECT_EQ(m->StringGrid1->Col(), 3);
    EXPECT_FALSE(m->FoodFrequencyModus());

    // Changing the template reads the template itself, in the food-frequency mode.
    d->ErwarteMeldung(Knopf::Ok, "This is the template.");
    // The template itself is opened in food-frequency mode, while the working copy was opened
    // without it.
    FuehreBefehlAus("FoodFrequencyAendern");
    EXPECT_EQ(m->Dateiname(), Pfad("foodfreq.dat"));
    EXPECT_TRUE(m->FoodFrequencyModus());
    EXPECT_TRUE(d->AllesBeantwortet());
}

}  // namespace kestrum::test
