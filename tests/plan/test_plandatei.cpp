// The plan file: a real plan written and read back, the person and measurement lines, the
// reader's rules, the old layout converted, and the recent-file list.
#include "PlanFixture.h"
#include "core/Anthro.h"
#include "core/Sprachdatei.h"
#include "plan/Analyse.h"
#include "plan/Plandatei.h"
#include "platform/Dialoge.h"

#include <random>

using namespace kestrum;
using namespace kestrum::test;

namespace {

class PlandateiTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        Hilfszahl3 = 30;
    }

    static person_typ Person() {
        person_typ p;
        p.Tage = 3;
        p.Empfehlungsgruppe = 12;
        p.Groesse = 182;
        p.Gewicht = 78;
        p.Alter = 45;
        p.Geschlecht = "m";
        const char* namen[] = {"[ 0] Sleeping", "[ 5] Sitting", "[12] Walking"};
        for (int i = 1; i <= 9; ++i) {
            p.Aktivitaeten[i].name = i <= 3 ? namen[i - 1] : "";
            p.Aktivitaeten[i].rate = i <= 3 ? std::vector<int>{0, 5, 12}[static_cast<size_t>(i - 1)] : 0;
            p.Aktivitaeten[i].minuten = i == 1 ? 480 : i == 2 ? 900 : i == 3 ? 60 : 0;
        }
        p.PalProzent = 145;
        p.PersonName = "Jane Miller";
        p.Koerperfett = 22;
        p.Taille = 80;
        p.Huefte = 95;
        p.PlanInfo = "Week plan, low salt";
        return p;
    }

    static AnthroFelder Kind() {
        AnthroFelder a;
        a.geburtTag = 1;
        a.geburtMonat = 2;
        a.geburtJahr = 2020;
        a.messTag = 3;
        a.messMonat = 4;
        a.messJahr = 2024;
        a.laenge = 102000;
        a.gewicht = 16000;
        a.geschlecht = "m";
        a.alterTage = 1523;
        return a;
    }

    void Schreibe(const std::string& name, const std::vector<std::string>& zeilen) {
        SchreibeDateiSicher(Pfad(name), VerbindeZeilen(zeilen));
    }
};

TEST_F(PlandateiTest, SavedPlanReopensIdentical) {
    PlanModell plan;
    Ueberschrift(plan, 1, "Breakfast");
    Zeile(plan, 2, "B100001", "150", "1 large");
    Zeile(plan, 3, "C200001", "12,5");
    Zeile(plan, 5, "G300001", "200", "1 glass");
    Ueberschrift(plan, 6, "Evening");  // a heading after the last food is kept
    Ueberschrift(plan, 7, "Notes\tand\r\nmore");  // stays one field of one line
    const person_typ person = Person();
    SchreibePlan(Pfad("week.epl"), plan, person, Kind());

    const std::vector<std::string> zeilen = LiesZeilen(Pfad("week.epl"));
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[0], "\t\tBreakfast");
    EXPECT_EQ(zeilen[1], "150\tB100001\tApple, raw\t1 large");
    EXPECT_EQ(zeilen[3], "\t\t");
    EXPECT_EQ(zeilen[6], "\t\tNotes and  more");
    EXPECT_EQ(zeilen[8], "1\t2\t2020\t3\t4\t2024\t102000\t16000\tm\t1523\t");
    EXPECT_EQ(zeilen[9], "Week plan, low salt");

    Planinhalt gelesen;
    gelesen.person = person_typ{};
    ASSERT_TRUE(LiesPlan(Pfad("week.epl"), gelesen));
    plan[7].name = "Notes and  more";
    EXPECT_EQ(Inhalt(gelesen.plan, 8), Inhalt(plan, 8));
    EXPECT_EQ(gelesen.plan.Zelle(5, 2), plan.Zelle(5, 2));  // values recomputed
    EXPECT_EQ(PersonZeile(gelesen.person), PersonZeile(person));
    EXPECT_EQ(gelesen.person.Aktivitaeten[3].name, "[12] Walking");
    EXPECT_EQ(gelesen.person.PlanInfo, person.PlanInfo);
    EXPECT_TRUE(gelesen.mitAnthro);
    EXPECT_EQ(AnthroZeile(gelesen.anthro), AnthroZeile(Kind()));

    SchreibePlan(Pfad("again.epl"), gelesen.plan, gelesen.person, gelesen.anthro);
    EXPECT_EQ(LiesDateiText(Pfad("again.epl")), LiesDateiText(Pfad("week.epl")));
}

TEST_F(PlandateiTest, PersonLineFixedColumns) {
    person_typ p = Person();
    p.Tage = 1;
    p.Empfehlungsgruppe = 1;
    p.Groesse = 170;
    p.Gewicht = 65;
    p.Alter = 37;
    p.Geschlecht = "w";
    std::string z = PersonZeile(p);
    EXPECT_EQ(z.substr(0, 15), "a 1 1170 6537w#");
    EXPECT_EQ(z.substr(15, 20), " 480 0[ 0] Sleeping#");
    EXPECT_TRUE(z.ends_with("0 0#145#Jane Miller#22# 80# 95")) << z;
}

TEST_F(PlandateiTest, ValuesBeyondTheirColumnsReadBackAsWritten) {
    struct Fall {
        const char* was;
        void (*aendern)(person_typ&);
    } faelle[] = {
        {"100 days", [](person_typ& p) { p.Tage = 100; }},
        {"age 120", [](person_typ& p) { p.Alter = 120; }},
        {"weight 1200", [](person_typ& p) { p.Gewicht = 1200; }},
        {"rate 150", [](person_typ& p) { p.Aktivitaeten[2].rate = 150; }},
        {"minutes 20000", [](person_typ& p) { p.Aktivitaeten[1].minuten = 20000; }},
        {"# in the name", [](person_typ& p) { p.PersonName = "Ward #3"; }},
        {"# in an activity", [](person_typ& p) { p.Aktivitaeten[4].name = "[ 9] Gym #2"; }},
        {"long name", [](person_typ& p) { p.PersonName = std::string(60, 'x'); }},
        {"waist 1500", [](person_typ& p) { p.Taille = 1500; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        person_typ p = Person();
        f.aendern(p);
        const std::string z = PersonZeile(p);
        person_typ r;
        LiesPersonZeile(z, r);
        EXPECT_EQ(PersonZeile(r), z);
        // The sections after the name still land where they belong.
        EXPECT_EQ(r.Koerperfett, 22);
        EXPECT_EQ(r.Huefte, 95);
        EXPECT_EQ(r.Groesse, 182);
    }
}

TEST_F(PlandateiTest, PersonLineReadingRules) {
    person_typ p;
    LiesPersonZeile("a 1 1170 6537w 4201020   0   0   0   0   0   0   0Jane Miller", p);  // old form
    EXPECT_EQ(p.Groesse, 170);
    EXPECT_EQ(p.Geschlecht, "w");
    EXPECT_EQ(p.Aktivitaeten[1].minuten, 420);
    EXPECT_EQ(p.Aktivitaeten[2].minuten, 1020);
    EXPECT_EQ(p.Aktivitaeten[9].minuten, 0);
    EXPECT_EQ(p.PersonName, "Jane Miller");

    person_typ q = Person();
    LiesPersonZeile("a 1 1170 6x37w#", q);  // unreadable weight: what came before stays
    EXPECT_EQ(q.Tage, 1);
    EXPECT_EQ(q.Groesse, 170);
    EXPECT_EQ(q.Gewicht, 78);
    EXPECT_EQ(q.Alter, 45);

    struct Gruppe {
        const char* zeile;
        int hilfszahl3, tage, gruppe;
    } gruppen[] = {
        {"a 125170 6537w#", 30, 1, 25},  // groups 23..30 of the offered 30 are kept
        {"a 1 0170 6537w#", 30, 1, 2},   // group 0
        {"a 145170 6537w#", 30, 1, 2},   // beyond the offered groups
        {"a 125170 6537w#", 22, 1, 2},   // beyond the groups of the loaded table
        {"a 0 3170 6537w#", 30, 1, 3},   // 0 days would divide by zero
    };
    for (const Gruppe& g : gruppen) {
        SCOPED_TRACE(g.zeile);
        Hilfszahl3 = g.hilfszahl3;
        person_typ r;
        LiesPersonZeile(g.zeile, r);
        EXPECT_EQ(r.Tage, g.tage);
        EXPECT_EQ(r.Empfehlungsgruppe, g.gruppe);
    }
}

TEST_F(PlandateiTest, MeasurementLine) {
    AnthroFelder a = LiesAnthroFelder("1\t2\t2020\t3\t4\t2024\t1020\t16000\tf\t  5\t");
    EXPECT_EQ(a.laenge, 102000);  // millimetres of an older version: 102.0 cm
    EXPECT_EQ(a.geschlecht, "f");
    EXPECT_EQ(a.alterTage, 5);
    EXPECT_EQ(LiesAnthroFelder("0\t0\t0\t0\t0\t0\t102000\t16000\tm\t -1\t").laenge, 102000);
    EXPECT_EQ(LiesAnthroFelder("0\t0\t0\t0\t0\t0\t102000\t16000\tm\t -1\t").alterTage, -1);
    for (const char* kaputt : {"1\t2\t2020\t3\t4\t2024\t1O2000\t16000\tm\t5\t", "1\t2\t2020", "",
                               "1\t2\t2020\t3\t4\t2024\t102000\t16000\tm\t5,5\t"}) {
        SCOPED_TRACE(kaputt);
        EXPECT_THROW(LiesAnthroFelder(kaputt), KonvertierungsFehler);
    }
    // Ages from 1000 days on (a child of three) stay whole numbers that read back.
    struct Alter {
        double tage;
        const char* text;
        double gelesen;
    } alter[] = {{5, "   5", 5}, {-1, "  -1", -1}, {999, " 999", 999}, {1000, "1000", 1000},
                 {1826.6, "1827", 1827}, {30000, "30000", 30000}};
    for (const Alter& t : alter) {
        AnthroFelder k = Kind();
        k.alterTage = t.tage;
        std::string z = AnthroZeile(k);
        EXPECT_TRUE(z.ends_with(std::string("\tm\t") + t.text + "\t")) << z;
        EXPECT_EQ(LiesAnthroFelder(z).alterTage, t.gelesen);
    }
    AnthroFelder ohne = Kind();
    ohne.geschlecht.clear();  // still one character, so the age stays in its field
    EXPECT_EQ(LiesAnthroFelder(AnthroZeile(ohne)).alterTage, 1523);
}

// A food row without an amount is stored with its code, so it opens as the food row it was: an
// amount typed later counts that food. A line without a code stays a heading.
TEST_F(PlandateiTest, AFoodRowWithoutAnAmountKeepsItsFood) {
    PlanModell plan;
    Ueberschrift(plan, 1, "Breakfast");
    Zeile(plan, 2, "C200001", "");
    Zeile(plan, 3, "B100001", "150", "1 large");
    SchreibePlan(Pfad("noamount.epl"), plan, Person(), Kind());
    const std::vector<std::string> zeilen = LiesZeilen(Pfad("noamount.epl"));
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], "\t\tBreakfast");
    EXPECT_EQ(zeilen[1], "\tC200001\tBread, wholemeal\t");
    EXPECT_EQ(zeilen[2], "150\tB100001\tApple, raw\t1 large");

    Planinhalt gelesen;
    ASSERT_TRUE(LiesPlan(Pfad("noamount.epl"), gelesen));
    EXPECT_EQ(Inhalt(gelesen.plan, 3), Inhalt(plan, 3));
    EXPECT_EQ(gelesen.plan.Zelle(5, 2), "");  // no amount, no values
    gelesen.plan.SetzeZelle(3, 2, "100");
    gelesen.plan.BerechneZeile(2);
    EXPECT_EQ(gelesen.plan.Zelle(5, 2), "  239,0");
}

TEST_F(PlandateiTest, ReaderRulesForRows) {
    Schreibe("rows.epl", {"0\t       \tMorning", "150\tB100001\tMy own apple name\t1 large", "", "\t\tNoon",
                          "100\tQ999999\tGone food\t", "80\tC200001\tBread"});
    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("rows.epl"), g));
    // A file without its closing lines is read in full; its information text is empty. The food
    // the table lacks stays as it was written, and is named.
    EXPECT_EQ(Inhalt(g.plan, 7), (std::vector<std::string>{"|Morning||", "B100001|Apple, raw|150|1 large", "|||",
                                                           "|Noon||", "Q999999|Gone food|100|",
                                                           "C200001|Bread, wholemeal|80|", "|||"}));
    EXPECT_NE(g.bericht.Text().find("rows.epl, line 5: \"100<TAB>Q999999"), std::string::npos) << g.bericht.Text();
    EXPECT_FALSE(g.mitAnthro);
    EXPECT_EQ(g.person.PlanInfo, "");
}

// A row whose code the table lacks (a food of another installation, or one deleted since) is
// kept as read, counts nothing, and is saved back as it stood.
TEST_F(PlandateiTest, ARowOfAnUnknownCodeIsKeptAndSavedAsItStood) {
    const std::vector<std::string> datei{"80\tZ999999\tMy own muesli\t1 bowl", "150\tB100001\tApple, raw\t1 large",
                                         PersonZeile(Person()), AnthroZeile(Kind()), "info"};
    Schreibe("gone.epl", datei);
    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("gone.epl"), g));
    EXPECT_EQ(Inhalt(g.plan, 2), (std::vector<std::string>{"Z999999|My own muesli|80|1 bowl",
                                                           "B100001|Apple, raw|150|1 large"}));
    EXPECT_EQ(g.plan.Zelle(5, 1), "");  // not counted
    EXPECT_NE(g.plan.Zelle(5, 2), "");
    ASSERT_EQ(g.bericht.Anzahl(), 1u) << g.bericht.Text();
    EXPECT_EQ(g.bericht.Befunde()[0].stelle, 1);
    EXPECT_FALSE(g.bericht.Verlust());
    SchreibePlan(Pfad("gone.epl"), g.plan, g.person, g.anthro);
    EXPECT_EQ(LiesZeilen(Pfad("gone.epl")), datei);
}

// A line B that cannot be read costs only the child data: rows, line A and line C open.
TEST_F(PlandateiTest, AnUnreadableChildLineLeavesTheRestOfThePlan) {
    const char* kaputt[] = {"x\ty", "1\t2\t2020\t3\t4\t2024\t102000\t16000\tw\t"};  // the second lacks the age
    for (const char* b : kaputt) {
        SCOPED_TRACE(b);
        Schreibe("badb.epl", {"150\tB100001\tApple\t", "\t\tSnack", "a 3 1170 6537w#", b, "info"});
        Planinhalt g;
        ASSERT_TRUE(LiesPlan(Pfad("badb.epl"), g));
        EXPECT_TRUE(g.anthroUnlesbar);
        EXPECT_FALSE(g.mitAnthro);
        EXPECT_EQ(Inhalt(g.plan, 2), (std::vector<std::string>{"B100001|Apple, raw|150|", "|Snack||"}));
        EXPECT_EQ(g.person.Tage, 3);
        EXPECT_EQ(g.person.PlanInfo, "info");
    }
    Planinhalt g;
    EXPECT_THROW(LiesPlan(Pfad("missing.epl"), g), EinAusgabeFehler);
}

TEST_F(PlandateiTest, RowsBeyondTheGridAreReported) {
    std::vector<std::string> z(401, "10\tB100001\tApple\t");
    z.push_back("");  // an empty row beyond the grid loses nothing
    z.push_back("a 1 1170 6537w#");
    Schreibe("long.epl", z);
    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("long.epl"), g));
    EXPECT_EQ(g.verworfeneZeilen, 2);
    EXPECT_EQ(g.plan[399].code, "B100001");
    // Named by line, and a save would not write them: it asks first.
    EXPECT_TRUE(g.bericht.Verlust());
    EXPECT_NE(g.bericht.VerlustText().find("long.epl, line 401"), std::string::npos) << g.bericht.VerlustText();
}

TEST_F(PlandateiTest, OldLayoutIsConvertedInPlace) {
    const std::vector<std::string> alt{
        "0            Breakfast",
        "  100B100001 Apple, raw@1 large",
        "   50C200001 Bread",
        "   20G3001   Milk",
        "a 1 1170 6537w 4201020   0   0   0   0   0   0   0",
        "1\t2\t2020\t3\t4\t2024\t102000\t16000\tm\t1523\t",
        "Old plan",
    };
    Schreibe("old.epl", alt);
    const std::string vorher = LiesDateiText(Pfad("old.epl"));
    ASSERT_TRUE(PlanUmstellen(Pfad("old.epl")));
    EXPECT_EQ(LiesZeilen(Pfad("old.epl")),
              (std::vector<std::string>{"\t\tBreakfast", "100\tB100001\tApple, raw\t1 large", "50\tC200001\tBread\t",
                                        "20\tG3001\tMilk\t", alt[4], alt[5], alt[6]}));
    EXPECT_EQ(LiesDateiText(Pfad("old.bak")), vorher);  // the original is kept beside it
    EXPECT_FALSE(DateiExistiert(Zwischendatei())) << "the row clipboard is not touched";

    const std::string neu = LiesDateiText(Pfad("old.epl"));
    EXPECT_FALSE(PlanUmstellen(Pfad("old.epl")));  // a current file is left alone
    EXPECT_EQ(LiesDateiText(Pfad("old.epl")), neu);
    Schreibe("empty.epl", {"a 1 1170 6537w#", "0\t0\t0\t0\t0\t0\t0\t0\tw\t -1\t", ""});
    EXPECT_FALSE(PlanUmstellen(Pfad("empty.epl")));

    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("old.epl"), g));
    EXPECT_EQ(g.plan[2].name, "Apple, raw");
    EXPECT_EQ(g.plan[4].code, "G3001");  // not in this table: kept as written
    EXPECT_EQ(g.person.Aktivitaeten[2].minuten, 1020);
    EXPECT_EQ(g.person.PlanInfo, "Old plan");
}

TEST_F(PlandateiTest, AFileThatIsNoPlanIsRefusedAndLeftAsItWas) {
    struct Fall {
        const char* was;
        std::vector<std::string> zeilen;
    };
    const Fall faelle[] = {
        {"notes", {"Shopping on Monday", "apples, bread", "ask about the diet"}},
        {"notes with a line beginning with a", {"Notes", "and more", "a list of things to bring"}},
        {"old rows, but no person line", {"  100B100001 Apple, raw", "   50C200001 Bread"}},
        {"old rows, then a line that is not a person", {"  100B100001 Apple, raw", "address: 5 Main St"}},
        {"a row whose amount is no number", {" 1x0 B100001 Apple", "a 1 1170 6537w"}},
        {"a short text line before the person", {"Lunch", "a 1 1170 6537w"}},
        {"only an empty line", {""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Schreibe("notes.txt", f.zeilen);
        const std::string vorher = LiesDateiText(Pfad("notes.txt"));
        Planinhalt g;
        try {
            LiesPlan(Pfad("notes.txt"), g);
            ADD_FAILURE() << "read as a plan";
        } catch (const EinAusgabeFehler& e) {
            EXPECT_NE(std::string(e.what()).find("is not a plan file"), std::string::npos) << e.what();
        }
        EXPECT_EQ(LiesDateiText(Pfad("notes.txt")), vorher);
        EXPECT_FALSE(DateiExistiert(Pfad("notes.bak")));
        EXPECT_FALSE(DateiExistiert(Zwischendatei()));
    }
    // An empty file is an empty plan, as before.
    Schreibe("leer.epl", {});
    Planinhalt g;
    EXPECT_TRUE(LiesPlan(Pfad("leer.epl"), g));
}

// Line A is known by its whole form, not by a first "a": a row whose amount became "a0", or the
// rest of a portion text split off by a stray line end, is named and the rows after it are read.
TEST_F(PlandateiTest, LineAIsKnownByItsFormAndTheRowsAfterADamagedRowAreRead) {
    const std::vector<std::string> zeilen{"\t\tBreakfast",
                                          "a0\tB100001\tApple, raw\t1 large",
                                          "150\tC200001\tBread, wholemeal\t1 l",
                                          "arge slice",
                                          "200\tG300001\tMilk, whole\t1 glass",
                                          "a 1 1x70 6537w#",
                                          "10\tS400001\tSalt, iodised\t",
                                          PersonZeile(Person()),
                                          AnthroZeile(Kind()),
                                          "Week plan"};
    Planinhalt g;
    ASSERT_TRUE(LiesPlanZeilen(zeilen, g, "ff.epl"));
    EXPECT_EQ(Inhalt(g.plan, 8),
              (std::vector<std::string>{"|Breakfast||", "B100001|Apple, raw|a0|1 large",
                                        "C200001|Bread, wholemeal|150|1 l", "|arge slice||",
                                        "G300001|Milk, whole|200|1 glass", "|a 1 1x70 6537w#||",
                                        "S400001|Salt, iodised|10|", "|||"}));
    EXPECT_EQ(PersonZeile(g.person), PersonZeile(Person()));
    EXPECT_EQ(g.person.PlanInfo, "Week plan");
    EXPECT_TRUE(g.mitAnthro);
    std::vector<long> genannt;
    for (const Lesebefund& b : g.bericht.Befunde()) genannt.push_back(b.stelle);
    EXPECT_EQ(genannt, (std::vector<long>{2, 4, 6})) << g.bericht.Text();
    EXPECT_EQ(g.plan.Zelle(5, 2), "");  // "a0" counts nothing

    // A doubled line A: the first copy stands where a row would, the last one is line A.
    std::vector<std::string> doppelt{"150\tB100001\tApple, raw\t", PersonZeile(Person()), PersonZeile(Person()),
                                     AnthroZeile(Kind()), "info"};
    Planinhalt d;
    LiesPlanZeilen(doppelt, d, "d.epl");
    EXPECT_EQ(d.plan[1].code, "B100001");
    EXPECT_EQ(d.person.PlanInfo, "info");
    EXPECT_TRUE(d.mitAnthro);
    EXPECT_TRUE(d.bericht.Verlust());
}

// A damaged or cut line A never passes on the person of the plan read before: what cannot be
// read is a new plan's, and the line is named.
TEST_F(PlandateiTest, ADamagedPersonLineTakesTheNewPlanPersonWhereItCannotBeRead) {
    person_typ vorher = Person();  // "Other Person", 70, male, the plan read before
    vorher.PersonName = "Other Person";
    vorher.Alter = 70;
    vorher.Koerperfett = 25;
    vorher.Taille = 95;
    vorher.Huefte = 105;
    vorher.PalProzent = 120;
    const person_typ neu = NeuePlanperson();
    person_typ jane = Person();
    jane.Empfehlungsgruppe = 2;
    std::string mitX = PersonZeile(jane);
    ASSERT_EQ(mitX.substr(3, 2), " 2");
    mitX[3] = 'x';
    struct Fall {
        const char* was;
        std::string zeileA;
        int tage, gruppe, groesse, gewicht, alter;
        std::string geschlecht, name;
        int fett;
    } faelle[] = {
        {"cut", "a 2 3180 8", 2, 3, 180, 8, neu.Alter, neu.Geschlecht, "", 0},
        {"group damaged", mitX, 3, 1, 182, 78, 45, "m", "Jane Miller", 22},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Planinhalt g;
        g.person = vorher;
        const std::vector<std::string> zeilen{"150\tB100001\tApple, raw\t", f.zeileA, AnthroZeile(Kind()), "info"};
        LiesPlanZeilen(zeilen, g, "cut.epl");
        EXPECT_EQ(g.plan[1].code, "B100001");
        EXPECT_EQ(g.person.Tage, f.tage);
        EXPECT_EQ(g.person.Empfehlungsgruppe, f.gruppe);
        EXPECT_EQ(g.person.Groesse, f.groesse);
        EXPECT_EQ(g.person.Gewicht, f.gewicht);
        EXPECT_EQ(g.person.Alter, f.alter);
        EXPECT_EQ(g.person.Geschlecht, f.geschlecht);
        EXPECT_EQ(g.person.PersonName, f.name);
        EXPECT_EQ(g.person.Koerperfett, f.fett);
        ASSERT_EQ(g.bericht.Anzahl(), 1u) << g.bericht.Text();
        EXPECT_EQ(g.bericht.Befunde()[0].stelle, 2);
        EXPECT_TRUE(g.bericht.Verlust());  // a save writes the line anew: it asks first
    }
    // Cut before line A: the person of a new plan, said once.
    Planinhalt g;
    g.person = vorher;
    LiesPlanZeilen({"150\tB100001\tApple, raw\t", "80\tC200001\tBread\t"}, g, "cut.epl");
    EXPECT_EQ(g.person.Alter, neu.Alter);
    EXPECT_EQ(g.person.PersonName, "");
    EXPECT_EQ(g.person.Koerperfett, 0);
    EXPECT_EQ(g.bericht.Anzahl(), 1u) << g.bericht.Text();
    // A template of rows without amounts has never had a person: nothing to say.
    Planinhalt t;
    LiesPlanZeilen({"\t\tBread", "0\tC200001\tBread\t1 slice"}, t, "foodfreq.dat");
    EXPECT_TRUE(t.bericht.Leer()) << t.bericht.Text();
}

// A stray TAB costs no text; amounts that cannot be read, or are below 0, are named and count
// nothing.
TEST_F(PlandateiTest, StrayTabsAndUnreadableAmountsAreNamed) {
    const std::vector<std::string> zeilen{"150\tB100001\tApples\t, raw\t1 piece", "\t\tLunch\tand more",
                                          "1x0\tB100001\tApple\t",   "15O\tC200001\tBread\t",
                                          "12,5,0\tG300001\tMilk\t", "-20\tC200001\tBread\t",
                                          "12,5\tG300001\tMilk\t",   PersonZeile(Person()),
                                          AnthroZeile(Kind()),       "info"};
    Planinhalt g;
    LiesPlanZeilen(zeilen, g, "amounts.epl");
    EXPECT_EQ(g.plan[1].portion, ", raw 1 piece");
    EXPECT_EQ(g.plan[2].name, "Lunch and more");
    std::vector<long> genannt;
    for (const Lesebefund& b : g.bericht.Befunde()) genannt.push_back(b.stelle);
    EXPECT_EQ(genannt, (std::vector<long>{1, 2, 3, 4, 5, 6})) << g.bericht.Text();
    for (int r = 3; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.plan[r].menge, zeilen[static_cast<size_t>(r - 1)].substr(0, zeilen[static_cast<size_t>(r - 1)].find('\t')));
        EXPECT_EQ(g.plan.Zelle(5, r), "");
        float gramm = 0;
        EXPECT_FALSE(g.plan.Menge(r, gramm));  // never counted, not even negatively
    }
    EXPECT_NE(g.plan.Zelle(5, 7), "");
}

// Converting an old plan keeps the original as its .bak copy, but never over a .bak that is
// already there: that one is another file of the user's.
TEST_F(PlandateiTest, ConvertingAnOldPlanNeverReplacesAnExistingBak) {
    const std::vector<std::string> alt{"  100B100001 Apple, raw@1 large", "a 1 1170 6537w 4201020   0   0   0   0   0   0   0"};
    Schreibe("week.epl", alt);
    const std::string original = LiesDateiText(Pfad("week.epl"));
    Schreibe("week.bak", {"an older copy"});
    Schreibe("week-1.bak", {"and another one"});
    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("week.epl"), g));
    EXPECT_EQ(LiesZeilen(Pfad("week.bak")), std::vector<std::string>{"an older copy"});
    EXPECT_EQ(LiesZeilen(Pfad("week-1.bak")), std::vector<std::string>{"and another one"});
    EXPECT_EQ(LiesDateiText(Pfad("week-2.bak")), original);
    EXPECT_EQ(g.plan[1].portion, "1 large");
    EXPECT_NE(g.bericht.Text().find("week-2.bak"), std::string::npos) << g.bericht.Text();
}

TEST_F(PlandateiTest, RecentFilesAndLastFolder) {
    Feld<std::string, 1, 4> liste;
    auto setze = [&] {
        liste[1] = "a.epl";
        liste[2] = "b.epl";
        liste[3] = "c.epl";
        liste[4] = "d.epl";
    };
    auto als = [&] { return std::vector<std::string>(liste.begin(), liste.end()); };
    setze();
    EXPECT_EQ(WaehleLetztenPlan(liste, 3), "c.epl");
    EXPECT_EQ(als(), (std::vector<std::string>{"c.epl", "a.epl", "b.epl", "d.epl"}));
    setze();
    EXPECT_TRUE(NeuerLetzterPlan(liste, "e.epl"));
    EXPECT_EQ(als(), (std::vector<std::string>{"e.epl", "a.epl", "b.epl", "c.epl"}));
    setze();
    EXPECT_TRUE(NeuerLetzterPlan(liste, "c.epl"));  // saved again: moves up, no second entry
    EXPECT_EQ(als(), (std::vector<std::string>{"c.epl", "a.epl", "b.epl", "d.epl"}));
    EXPECT_FALSE(NeuerLetzterPlan(liste, "/" + std::string(120, 'p')));  // would be cut
    EXPECT_EQ(liste[1], "c.epl");
    EXPECT_EQ(DateiListeBeschriftung(2, "/home/plans/a&b.epl"), "&2 /home/plans/a&b.epl");

    std::string ordner = "/home/plans";
    EXPECT_FALSE(SetzeLetztenOrdner(ordner, "/" + std::string(80, 'o')));
    EXPECT_EQ(ordner, "/home/plans");
    EXPECT_TRUE(SetzeLetztenOrdner(ordner, "/tmp"));
    EXPECT_EQ(Plantitel("/tmp/x.epl", "info"), "Plan: /tmp/x.epl  info");
}

TEST_F(PlandateiTest, MeasurementsGoToTheSharedRecord) {
    UebernehmeAnthro(Kind());
    EXPECT_EQ(AnthroDaten.laenge, 102000);
    EXPECT_EQ(AnthroDaten.geschlecht, 'm');
    EXPECT_EQ(AnthroZeile(AnthroZeilenFelder()), AnthroZeile(Kind()));
}

// Answers every message with OK, for reading files full of unknown codes.
struct ImmerOk : Dialoge {
    Knopf Meldung(const std::string&, MeldungsArt, Knoepfe, const std::string&) override { return Knopf::Ok; }
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> DateiOeffnen(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> DateiSpeichern(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> OrdnerWaehlen(const std::string&, const std::string&) override { return {}; }
    bool Drucken(const std::string&) override { return false; }
};

TEST_F(PlandateiTest, ArbitraryBytesNeverCrashTheReaders) {
    SetzeDialoge(std::make_unique<ImmerOk>());
    std::mt19937 gen(7);
    const std::string zeichen = "0123456789 \t#a,.-@B100001\xA5\xFEx";
    auto zufall = [&](size_t max) {
        std::string s(gen() % max, ' ');
        for (char& c : s) c = gen() % 4 ? zeichen[gen() % zeichen.size()] : static_cast<char>(gen() % 256);
        return s;
    };
    for (int i = 0; i < 400; ++i) {
        std::vector<std::string> zeilen;
        for (size_t n = gen() % 12; n > 0; --n) zeilen.push_back(zufall(80));
        person_typ p;
        if (!zeilen.empty()) LiesPersonZeile("a" + zeilen[0], p);
        EXPECT_LE(p.Tage, MaxTage);
        try {
            Planinhalt g;
            LiesPlanZeilen(zeilen, g);
            EXPECT_LE(g.person.Tage, MaxTage);
        } catch (const KonvertierungsFehler&) {
        }
        if (i % 10) continue;  // the file steps are slower: fewer of them
        Schreibe("any.epl", zeilen);
        try {
            PlanUmstellen(Pfad("any.epl"));
            Planinhalt g;
            LiesPlan(Pfad("any.epl"), g);
        } catch (const KonvertierungsFehler&) {
        } catch (const EinAusgabeFehler&) {
        }
        SchreibeDateiSicher(Zwischendatei(), std::to_string(gen() % 5) + "\r\n" + VerbindeZeilen(zeilen));
        PlanModell plan;
        plan.Einfuegen(static_cast<int>(gen() % 400));
    }
    SetzeDialoge(nullptr);
}

// The delivered food table, description file and recommendations: a plan of real foods is
// analysed, saved and reopened unchanged.
TEST_F(PlandateiTest, PlanOfDeliveredFoodsRoundTrip) {
    const std::string bin = KESTRUM_BIN_DIR;
    LiesSprachdatei(bin + "/sprache.dat");
    ASSERT_TRUE(LadeBls(bin + "/bls.dat"));
    std::filesystem::copy_file(bin + "/dge2000.rcd", Pfad("dge2000.rcd"));
    LadeEmpfehlungen("dge2000.rcd");
    Einstellungen.auswahl = StandardListe(1);
    auto finde = [](const std::string& anfang) {
        for (int i = 1; i <= LebensmittelAnzahl; ++i)
            if (LebensmittelTabelle[i].name.rfind(anfang, 0) == 0) return i;
        return 0;
    };
    const int apfel = finde("Apples, raw"), brot = finde("Bread, whole-wheat"), milch = finde("Milk, whole");
    ASSERT_TRUE(apfel && brot && milch);

    PlanModell plan;
    Ueberschrift(plan, 1, "Breakfast");
    Zeile(plan, 2, LebensmittelTabelle[brot].code, "60", "2 slices");
    Zeile(plan, 3, LebensmittelTabelle[milch].code, "250");
    Ueberschrift(plan, 4, "Snack");
    Zeile(plan, 5, LebensmittelTabelle[apfel].code, "182,5");
    Personendaten = Person();
    Personendaten.Empfehlungsgruppe = 1;
    Analysebox vorher = BaueAnalysebox("G%", plan, 1);
    EXPECT_GT(vorher.werte[1], 1);  // per cent of the reference energy
    EXPECT_LT(vorher.werte[1], 100);
    SchreibePlan(Pfad("real.epl"), plan, Personendaten, Kind());

    Planinhalt g;
    ASSERT_TRUE(LiesPlan(Pfad("real.epl"), g));
    EXPECT_EQ(Inhalt(g.plan, 6), Inhalt(plan, 6));
    for (int c = 5; c < plan.Spalten(); ++c) EXPECT_EQ(g.plan.Zelle(c, 5), plan.Zelle(c, 5)) << c;
    Personendaten = g.person;
    EXPECT_EQ(BaueAnalysebox("G%", g.plan, 1).zeilen, vorher.zeilen);
}

}  // namespace
