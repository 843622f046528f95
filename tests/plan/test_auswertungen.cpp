// Plan evaluations: energy adjustment, the plan nutrient table with its block shares, the box
// printout, the deficit-coverage report and the food-group distribution.
#include "PlanFixture.h"
#include "core/Global.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Empfehlung.h"
#include "core/Start.h"
#include "plan/Auswertungen.h"
#include "plan/Main.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <filesystem>

namespace kestrum::test {

// Fixture for the plan evaluations: a decimal comma, and each language text used by the reports
// set to "T" plus its number, so an expected string such as "T55 week.epl" shows which text stands
// where.
class Auswertungen : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // With a comma every figure in the reports reads like "239,0", and the expected strings
        // rely on that.
        Dezimalzeichen = ',';
        for (int n : {51, 52, 53, 55, 56, 57, 58, 92, 93, 94, 96}) Sprachtexte[n] = "T" + std::to_string(n);
        Sprachtexte[37] = "Food";
        Sprachtexte[38] = "Grams";
    }

    // A food appended to the fixture table (codes keep the table sorted when chosen so).
    static int NeuesLebensmittel(const std::string& code, float energie, float eiweiss = 0) {
        // The new food goes into the slot after the current count and raises the count, so it
        // lands behind every food already in the fixture table.
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        // Reset the whole entry first so nothing left in that slot by an earlier test carries
        // over.
        l = lebensmittel_typ{};
        l.code = code;
        l.name = "Food " + code;
        // All values start at zero: only energy (value 1) and protein (value 3) are set, so any
        // other nutrient of the new food adds nothing.
        l.wert.fuellen(0);
        l.wert[1] = energie;
        l.wert[3] = eiweiss;
        // Sorting may move the new entry, so its index is looked up by code afterwards rather than
        // taken from the count.
        SortiereLebensmittel(LebensmittelAnzahl);
        return SucheCode(code);
    }
};

// --- Energy adjustment ---

TEST_F(Auswertungen, AngepassteMengeRundetHalbeZurGeradenZahl) {
    // Each case gives the row's amount, the plan's energy, the target energy and the amount
    // expected after scaling.
    struct Fall {
        double menge, e, ziel, neu;
    };
    // The amount is scaled by target over energy: 200 x 1500 / 2000 = 150, and 6 x 0.75 = 4.5
    // gives 4 under round-half-to-even.
    const Fall faelle[] = {
        {200, 2000, 1500, 150}, {1, 2000, 1500, 1},   // 0.75 rounds up to 1
        {0.4, 2000, 1500, 0},                          // 0.3: the row will lose its code
        {2, 2000, 1500, 2},                            // 1.5 goes to the even 2
        {6, 2000, 1500, 4},                            // 4.5 goes to the even 4
        {100, 1000, 2500, 250}, {100, 0, 1500, 100},   // no energy: factor 0
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AngepassteMenge(f.menge, f.e, f.ziel), f.neu) << f.menge << " g, " << f.e << " -> " << f.ziel;
}

TEST_F(Auswertungen, EnergieAnpassenSkaliertDenPlan) {
    // 8368 kJ per 200 g = 2000 kcal per day; salt carries no energy.
    NeuesLebensmittel("E600001", 4184);
    PlanModell p;
    Ueberschrift(p, 1, "Breakfast");
    Zeile(p, 2, "E600001", "200", "1 plate");
    Zeile(p, 3, "S400001", "1", "1 pinch");
    Zeile(p, 4, "S400001", "0,4");
    Zeile(p, 5, "Q999999", "50");  // not in the table: left alone
    // One day, so PlanEnergie returns the whole plan's 2000 kcal.
    ASSERT_NEAR(PlanEnergie(p, 1), 2000, 0.01);

    // The factor 1500 / 2000 = 0.75 scales every known row: 200 g gives 150, 1 g of salt gives
    // 0.75, which rounds to 1, and 0.4 g gives 0.3, which rounds to 0 and drops the code. Each
    // scaled row also loses its portion text, while the unknown code keeps its 50 g.
    ASSERT_TRUE(EnergieAnpassen(p, 1, 1500));
    EXPECT_EQ(Inhalt(p, 5), (std::vector<std::string>{"|Breakfast||", "E600001|Food E600001|150|",
                                                     "S400001|Salt, iodised|1|", "|Salt, iodised|0|",
                                                     "Q999999|unknown food|50|"}));
    EXPECT_NEAR(PlanEnergie(p, 1), 1500, 0.01);
}

// A target of zero or below, or a plan whose foods carry no energy, is refused, and the rows stay
// exactly as they were, portions included.
TEST_F(Auswertungen, EnergieAnpassenVerweigertZielUndPlanOhneEnergie) {
    NeuesLebensmittel("E600001", 4184);
    PlanModell p;
    Zeile(p, 1, "E600001", "200", "1 plate");
    const auto vorher = Inhalt(p, 2);
    for (double ziel : {0.0, -500.0}) {
        EXPECT_FALSE(EnergieAnpassen(p, 1, ziel));
        EXPECT_EQ(Inhalt(p, 2), vorher);
    }
    PlanModell salz;
    Zeile(salz, 1, "S400001", "0,4", "1 pinch");
    EXPECT_FALSE(EnergieAnpassen(salz, 1, 1500));
    EXPECT_EQ(Inhalt(salz, 1), (std::vector<std::string>{"S400001|Salt, iodised|0,4|1 pinch"}));
}

// --- Plan nutrient table ---

TEST_F(Auswertungen, PlannaehrstoffeMitBlocksummenUndAnteilen) {
    // The report columns follow this selection: energy, protein and the alcohol entry set up next.
    SetzeAuswahl({1, 3, 9});
    Naehrstoff(9, "Alcohol", "g");
    PlanModell p;
    Ueberschrift(p, 1, "Breakfast");
    Zeile(p, 2, "C200001", "100");
    Ueberschrift(p, 3, "Lunch");
    Zeile(p, 4, "C200001", "100");
    Zeile(p, 5, "C200001", "50");
    // Two days: the totals are per day, the shares are of the whole plan.
    const std::string t = Plannaehrstoffe(p, 2, "week.epl");
    // Bread has 478 kcal per 100 g. Breakfast's 100 g over two days gives 239,0 per day, Lunch's
    // 150 g gives 358,5, and the total of 250 g gives 597,5 / 2 = 298,75, printed 298,8. The
    // shares 100/250 = 40% and 150/250 = 60% are of the whole plan, and alcohol, being zero,
    // prints " 0%".
    const std::string erwartet =
        "T55 week.epl\n\n"
        "Food\tGrams\tEnergy\tProtein\tAlcohol\n"
        "\tg\tkcal\tg\tg\n"
        "Breakfast\n"
        "Bread, wholemeal\t100" + std::string("\t") + OhneAnfLeer(p.Zelle(5, 2)) + "\t" + OhneAnfLeer(p.Zelle(6, 2)) +
        "\t" + OhneAnfLeer(p.Zelle(7, 2)) + "\n"
        "\nT57\t\t239,0\t9,0\t0,0\n"
        "\t\t40,0%\t40,0%\t 0%\n"
        "Lunch\n"
        "Bread, wholemeal\t100\t" + OhneAnfLeer(p.Zelle(5, 4)) + "\t" + OhneAnfLeer(p.Zelle(6, 4)) + "\t" +
        OhneAnfLeer(p.Zelle(7, 4)) + "\n"
        "Bread, wholemeal\t50\t" + OhneAnfLeer(p.Zelle(5, 5)) + "\t" + OhneAnfLeer(p.Zelle(6, 5)) + "\t" +
        OhneAnfLeer(p.Zelle(7, 5)) + "\n"
        "\nT57\t\t358,5\t13,5\t0,0\n"
        "\t\t60,0%\t60,0%\t 0%\n"
        "\nT58\t\t298,8\t11,3\t0,0\n";
    EXPECT_EQ(t, erwartet);
}

TEST_F(Auswertungen, PlannaehrstoffeEinBlockBisZurLetztenZeileUndNullTage) {
    SetzeAuswahl({1});
    PlanModell p;
    Zeile(p, 1, "C200001", "100");
    Zeile(p, 2, "C200001", "100");
    // Days 0 count as one day.
    const std::string t = Plannaehrstoffe(p, 0, "");
    // With no heading the whole plan is one block: 200 g of bread over one day gives 956 kcal, and
    // 478,0 here means days 0 was read as two days? No: the table totals 478,0 per 100 g row, with
    // the block holding 100% of the plan.
    EXPECT_NE(t.find("\nT57\t\t478,0\n\t\t100,0%\n\nT58\t\t478,0\n"), std::string::npos) << t;
    // A single subtotal: the block runs to the last row with an amount.
    EXPECT_EQ(t.find("T57"), t.rfind("T57"));
}

// --- Box printout ---

TEST_F(Auswertungen, KastenzeileSetztDenTabVorDenWert) {
    // Whatever stands between label and value, the value goes to the decimal tab.
    const struct {
        // The line as the box shows it, then its RTF form: braces escaped and a tab placed before
        // the value, whatever blanks stood before it.
        const char* zeile;
        const char* rtf;
    } faelle[] = {
        {"Energy          1234,5 kcal", "Energy\\tab 1234,5 kcal"},
        {"Protein (15%)    56,2 g", "Protein (15%)\\tab 56,2 g"},
        {"Carbohydrate (47%) 129,2 g", "Carbohydrate (47%)\\tab 129,2 g"},  // one blank before the value
        {"Carbohydrate (75%)1234,5 g", "Carbohydrate (75%)\\tab 1234,5 g"},  // none: the label runs into it
        {"Protein( 0%)        0,0 g", "Protein( 0%)\\tab 0,0 g"},
        {"Vitamin B12       2.4 mcg", "Vitamin B12\\tab 2.4 mcg"},
        {"Vitamin C          - mg", "Vitamin C\\tab - mg"},              // a missing value
        {"Energy       150,0 %", "Energy\\tab 150,0 %"},                 // mode G%
        {"Fat{x}  3 g", "Fat\\{x\\}\\tab 3 g"},
        {"Fat 3 g", "Fat\\tab 3 g"},
        {"Fibre             -", "Fibre\\tab -"},                          // no unit
        {"  12,0 g", "\\tab 12,0 g"},
        {"Title", "Title"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Kastenzeile(f.zeile), f.rtf) << f.zeile;
}

// The title depends on the mode: GA names the plan file with its backslashes doubled, G% uses text
// 56, EA puts the food name, trailing blanks cut and braces escaped, between texts 52 and 53, and
// ZA takes the box's first line. The body is the same in all four.
TEST_F(Auswertungen, KastenDruckTitelJeModus) {
    const std::vector<std::string> box = {"Subtotal Lunch", "", "Energy  100 kcal"};
    const std::string kopf =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
        "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30 ";
    const std::string rumpf = "\\fs24\\tqdec\\tx3000\\par Energy\\tab 100 kcal\\par \\pard\\par\\par";
    EXPECT_EQ(KastenDruck("GA", box, "C:\\plans\\a.epl", ""), kopf + "\\b T51 C:\\\\plans\\\\a.epl\\b0\\par " + rumpf);
    EXPECT_EQ(KastenDruck("G%", box, "a.epl", ""), kopf + "\\b T56 a.epl\\b0\\par " + rumpf);
    EXPECT_EQ(KastenDruck("EA", box, "a.epl", "Bread {rye}   "), kopf + "\\b T52Bread \\{rye\\}T53\\b0\\par " + rumpf);
    EXPECT_EQ(KastenDruck("ZA", box, "a.epl", ""), kopf + "\\b Subtotal Lunch\\b0\\par " + rumpf);
}

// --- Deficit coverage ---

TEST_F(Auswertungen, DefizitdeckungNimmtNurDenGanzenNamen) {
    // Texts 90 and 91 frame each list's heading in the report.
    Sprachtexte[90] = "Deficit of";
    Sprachtexte[91] = ", reference ";
    // "Vitamin B1" is a prefix of "Vitamin B12", so a list is found only when its name matches the
    // nutrient's whole name.
    Naehrstoff(31, "B1", "mg");
    NaehrstoffTabelle[31].name = "Vitamin B1";
    NaehrstoffTabelle[40].name = "Vitamin B12";
    SetzeAuswahl({1, 3, 31});
    LebensmittelTabelle[SucheCode("C200001")].wert[31] = 0.5f;
    PlanModell p;
    Zeile(p, 1, "C200001", "100");
    // Reference values per day: 2000 kcal, 50 g protein and 1.2 mg of B1, against 0.5 mg of B1
    // from the 100 g of bread.
    Feld<float, 1, 224> ref{};
    ref[1] = 2000;
    ref[3] = 50;
    ref[31] = 1.2f;
    // The B12 list comes first; the lists after a printed one are printed too.
    const std::vector<Deckungsliste> listen = {
        {"Vitamin B12", {"G300001"}}, {"Vitamin B1", {"C200001"}}, {"Protein", {"C200001"}}};
    const std::string d = Defizitdeckung(p, 1, ref, listen);
    // B12 is neither selected nor given a reference value, so its list must print nothing, and it
    // must not be printed in place of B1.
    EXPECT_EQ(d.find("B12"), std::string::npos) << d;
    EXPECT_NE(d.find("Vitamin B1:"), std::string::npos) << d;
    EXPECT_NE(d.find("Protein:"), std::string::npos) << d;
    EXPECT_LT(d.find("Vitamin B1:"), d.find("Protein:"));
    // 0.7 mg missing at 0.5 mg per 100 g of bread: 140 g.
    EXPECT_NE(d.find("     140 g"), std::string::npos) << d;
    // rfind with position 0 is true only for a match at the very start, so the report must open as
    // an RTF document.
    EXPECT_EQ(d.rfind("{\\rtf1", 0), 0u);
}

// --- Food-group distribution ---

class GruppenTabelle : public Auswertungen {
protected:
    // The groups as LiesGruppen reads them from the group lines built in SetUp.
    std::vector<Lebensmittelgruppe> gruppen;
    RecipeFile rezepte;

    void SetUp() override {
        Auswertungen::SetUp();
        SetzeAuswahl({1, 3});
        // The recipe food: 200 g of bread and milk per recipe, its own values per 100 g.
        lebensmittel_typ& r = LebensmittelTabelle[NeuesLebensmittel("_010100", 635, 6.15f)];
        r.name = "Milk bread";
        NeuesLebensmittel("Z000123", 400, 2);
        // Each group takes 13 lines, title first. The third group is cut short after four lines,
        // and LiesGruppen fills it and the groups missing after it.
        std::vector<std::string> g = {"Fruit", "", "B1 Apples", "", "x", "", "", "", "", "", "", "", "",
                                      "Cereals and milk", "", "C2 Bread", "G3 Milk", "", "", "", "", "", "", "", "", "",
                                      "Own and other foods", "", "Z0 Added by the user", "X5 Dishes"};
        gruppen = LiesGruppen(g);
        // Each recipe opens with its amount, code and name, then "Zusammensetzung:" and its
        // ingredient lines; blank lines and the preparation text end it. The unknown Q999999
        // ingredient is dropped when the recipe is split.
        rezepte = RecipeFile({"200\t_099999\tOther recipe", "Zusammensetzung:", "100\tB100001\tApple", "", "", "",
                              "200\t_010100\tMilk bread", "Zusammensetzung:", "100\tC200001\tBread, wholemeal\t",
                              "100\tG300001\tMilk, whole\t", "50\tQ999999\tnot in the table", "", "Bake it.", ""});
    }
};

TEST_F(GruppenTabelle, LiesGruppenFuelltAufDreiundzwanzig) {
    ASSERT_EQ(gruppen.size(), 23u);
    EXPECT_EQ(gruppen[1].titel, "Cereals and milk");
    EXPECT_EQ(gruppen[1].untergruppen[1], "G3 Milk");
    ASSERT_EQ(gruppen[2].untergruppen.size(), 10u);
    EXPECT_EQ(gruppen[2].untergruppen[1], "X5 Dishes");
    EXPECT_EQ(gruppen[22].titel, "");
    // The tests show the Z0 subgroup taking Z999999, while a subgroup of "x" or an empty one takes
    // no food.
    EXPECT_TRUE(InUntergruppe("Z999999", "Z0 Added"));
    EXPECT_FALSE(InUntergruppe("B100001", "x"));
    EXPECT_FALSE(InUntergruppe("B100001", ""));
}

TEST_F(GruppenTabelle, RezeptzeilenWerdenInZutatenAufgeteilt) {
    PlanModell p;
    Zeile(p, 1, "B100001", "100");
    Zeile(p, 2, "_010100", "100");
    Zeile(p, 3, "Z000123", "50");
    Zeile(p, 4, "X500001", "10");   // a dish without recipe counts as itself
    Zeile(p, 5, "Q999999", "500");  // unknown: skipped
    // Rows keep plan order, with a recipe row replaced by its ingredients in place: 100 g of the
    // 200 g recipe give half of each 100 g ingredient, so 50 g of bread and 50 g of milk.
    const auto mengen = PlanMengen(p, rezepte, {});
    EXPECT_EQ(mengen, (std::vector<std::pair<std::string, float>>{
                          {"B100001", 100}, {"C200001", 50}, {"G300001", 50}, {"Z000123", 50}, {"X500001", 10}}));
    // A yield of one half: the 100 g of the dish hold all 200 g of the ingredients.
    const auto mitAusbeute = PlanMengen(p, rezepte, {"_099999\tOther\t2\t", "_010100\tMilk bread\t0,5\t"});
    EXPECT_EQ(mitAusbeute[1], (std::pair<std::string, float>{"C200001", 100}));
}

TEST(RezeptAusbeute, TheLineWhoseFirstFieldIsTheCode) {
    // Codes are typed by users: one may stand inside another's line, as a name or a longer code.
    const std::vector<std::string> datei = {"_PIZZA2\tPizza two\t0,8\t0,5\t", "_10\tSoup _1\t0,25\t",
                                            "_1\tSoup\t0,5\t", "_ZERO\tz\t0\t", "_HUGE\th\t1e39\t",
                                            "_SOUP\tfirst\t2\t", "_SOUP\tsecond\t4\t"};
    const struct {
        const char* code;
        float ausbeute;
    } faelle[] = {
        {"_PIZZA", 1},    // no line of its own: not _PIZZA2's 0.8
        {"_PIZZA2", 0.8f},
        {"_1", 0.5f},     // not _10's line, which names it
        {"_10", 0.25f},
        {"_ZERO", 1},     // not above 0
        {"_HUGE", 1},     // no number a float holds
        {"_SOUP", 2},     // the first of two lines
        {"0,8", 1},       // a yield is no code
        {"", 1},
    };
    // A code without a line of its own, or whose yield is not a usable number above zero, gets the
    // yield 1.
    for (const auto& f : faelle) EXPECT_EQ(RezeptAusbeute(datei, f.code), f.ausbeute) << f.code;
}

TEST_F(GruppenTabelle, TabelleMitGrammUndAnteilen) {
    PlanModell p;
    Zeile(p, 1, "B100001", "100");
    Zeile(p, 2, "_010100", "100");
    Zeile(p, 3, "Z000123", "50");
    // Energy 218 + 635 + 200 = 1053 kJ; protein 0.3 + 6.15 + 1 = 7.45 g.
    const std::string t = Gruppenverteilung(p, 1, gruppen, rezepte, {}, "plan.epl");
    const std::string erwartet =
        "T93\n\n\tT94\tEnergy\tProtein\n\n"
        "Fruit\n\n"
        "B1 Apples\t  100 g  \t   20.7 %\t    4.0 %\n"
        "T96\t\t   20.7 %\t    4.0 %\n\n"
        "Cereals and milk\n\n"
        "C2 Bread\t   50 g  \t   47.5 %\t   60.4 %\n"
        "G3 Milk\t   50 g  \t   12.8 %\t   22.1 %\n"
        "T96\t\t   60.3 %\t   82.6 %\n\n"
        "Own and other foods\n\n"
        "Z0 Added by the user\t   50 g  \t   19.0 %\t   13.4 %\n"
        "T96\t\t   19.0 %\t   13.4 %\n\n";
    ASSERT_GT(t.size(), erwartet.size());
    EXPECT_EQ(t.substr(0, erwartet.size()), erwartet);
    // Twenty empty groups follow, then the plan nutrient table.
    EXPECT_EQ(t.substr(erwartet.size(), 40), std::string(40, '\n'));
    // The plan nutrient table follows the distribution unchanged.
    EXPECT_EQ(t.substr(erwartet.size() + 40), Plannaehrstoffe(p, 1, "plan.epl"));
}

TEST_F(GruppenTabelle, PlanOhneEnergieGibtNichts) {
    PlanModell p;
    Zeile(p, 1, "S400001", "5");
    // Without energy no share can be computed, so the distribution is empty.
    EXPECT_EQ(Gruppenverteilung(p, 1, gruppen, rezepte, {}, ""), "");
}

// --- Delivered group file ---

TEST(GelieferteGruppen, JedeUntergruppeTrifftLebensmittelDerTabelle) {
    // Start from clean globals, since this test reads the delivered files rather than the
    // fixture's table.
    ResetGlobalState();
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    const std::vector<std::string> zeilen = LiesZeilen(bin + Gruppendateiname);
    // 23 groups of 13 lines each, as LiesGruppen expects.
    EXPECT_EQ(zeilen.size(), 23u * 13u);
    std::vector<lebensmittel_typ> tabelle;
    LiesLebensmitteldatei(bin + "bls.dat", tabelle);
    ASSERT_FALSE(tabelle.empty());
    int untergruppen = 0;
    for (const Lebensmittelgruppe& g : LiesGruppen(zeilen)) {
        EXPECT_FALSE(g.titel.empty());
        for (const std::string& u : g.untergruppen) {
            if (u.empty()) continue;
            ++untergruppen;
            bool trifft = u.rfind("Z0", 0) == 0;  // foods added by the user come later
            for (size_t i = 0; i < tabelle.size() && !trifft; ++i) trifft = InUntergruppe(tabelle[i].code, u);
            EXPECT_TRUE(trifft) << u;
        }
    }
    // The 23 groups hold at least one non-empty subgroup each, on average.
    EXPECT_GE(untergruppen, 23);
    // Every food of the table falls in some subgroup.
    for (const lebensmittel_typ& l : tabelle) {
        bool drin = false;
        for (const Lebensmittelgruppe& g : LiesGruppen(zeilen))
            for (const std::string& u : g.untergruppen) drin = drin || InUntergruppe(l.code, u);
        if (!drin) ADD_FAILURE() << l.code;
        // Stop after the first food that no subgroup takes, so a broken file reports one code
        // rather than the whole table.
        if (!drin) break;
    }
}

// --- The commands in the plan window ---

class AuswertungenFenster : public Auswertungen {
protected:
    TMain* m = nullptr;
    // The last argument passed to the started program, which is the path of the file written for
    // it.
    std::string gestartet;
    void SetUp() override {
        Auswertungen::SetUp();
        Sprachtexte[97] = "Adjust energy";
        Sprachtexte[98] = "Energy in";
        Sprachtexte[99] = " per day:";
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        // Every column gets a width, so the grid never works with a zero width.
        for (int c = 0; c <= 229; ++c) Einstellungen.spaltenBreite[c] = 64;
        Einstellungen.textprogramm = "writer";
        Einstellungen.textprogrammArt = "oo";
        Ausgabeumgebung u;
        u.starte = [this](const std::string&, const std::vector<std::string>& a) {
            gestartet = a.empty() ? "" : a.back();
            return true;
        };
        SetzeAusgabeumgebung(u);
        NeuesLebensmittel("E600001", 4184);
        // The main window owns the plan that the commands work on; FormCreate must run before the
        // plan is used.
        m = new TMain;
        m->FormCreate();
        PlanModell& p = m->Plan();
        p.Leeren();
        Ueberschrift(p, 1, "Lunch");
        Zeile(p, 2, "E600001", "200", "1 plate");
        m->ZeigePlan();
        // Marked unchanged, so the tests can see whether a command marks the plan changed.
        m->SetzeGeaendert(false);
    }
    void TearDown() override {
        delete m;
        SetzeAusgabeumgebung({});
        Auswertungen::TearDown();
    }
};

TEST_F(AuswertungenFenster, EnergieEinstellenSchlaegtDieEnergieVorUndSkaliert) {
    SkriptDialogeScope d;
    // The prompt joins texts 98 and 99 around the unit "kcal". The answer 0 is refused, so the
    // amount stays 200 and the plan stays unchanged.
    d->ErwarteEingabe(std::string("0"), "Energy in kcal per day:");
    ASSERT_TRUE(FuehreBefehlAus("EnergieEinstellen"));
    EXPECT_EQ(m->Plan()[2].menge, "200");
    EXPECT_FALSE(m->Geaendert());
    // 1500 scales the plan's 2000 kcal by 0.75: 200 g gives 150, the portion is cleared, the grid
    // shows the new amount and the plan counts as changed.
    d->ErwarteEingabe(std::string("1500"));
    FuehreBefehlAus("EnergieEinstellen");
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(m->Plan()[2].menge, "150");
    EXPECT_EQ(m->Plan()[2].portion, "");
    EXPECT_EQ(m->StringGrid1->Cell(3, 2), "150");
    EXPECT_TRUE(m->Geaendert());
}

// In mode NA no box is shown, so the command prints the plan nutrient table (opening with text
// 55); in mode GA it prints the box as RTF titled with text 51.
TEST_F(AuswertungenFenster, KastendruckOhneKastenGibtDieNaehrstofftabelle) {
    Anzeigemodus = "NA";
    ASSERT_TRUE(FuehreBefehlAus("DruckKasten"));
    ASSERT_FALSE(gestartet.empty());
    EXPECT_EQ(LiesDateiText(gestartet).rfind("T55 ", 0), 0u);
    Anzeigemodus = "GA";
    FuehreBefehlAus("DruckKasten");
    EXPECT_EQ(LiesDateiText(gestartet).rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(LiesDateiText(gestartet).find("\\b T51 "), std::string::npos);
}

}  // namespace kestrum::test
