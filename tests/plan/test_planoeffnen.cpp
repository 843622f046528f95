// The plan window's Open and Save over a damaged plan file: the read report is shown once, the
// person of the plan open before never passes to the damaged one, and a save that would write
// less than the file held asks first.
#include "PlanFixture.h"
#include "core/Anthro.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "platform/Dialoge.h"

using namespace kestrum;
using namespace kestrum::test;

namespace {

// Each test gets a new TMain, built only after the globals below are set, so FormCreate already
// sees them. TearDown deletes the window before the base fixture tears down, so the window is gone
// before its shared state is reset.
class PlanOeffnen : public PlanTest {
protected:
    TMain* m = nullptr;

    void SetUp() override {
        PlanTest::SetUp();
        for (int i = 1; i <= 22; ++i) Sprachtexte[i] = "Group " + std::to_string(i);
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        Einstellungen.empfehlungsDatei = "dge2000.rcd";
        Hilfszahl3 = 22;
        AllesNeuBerechnen = "ja";
        // Created only at the end of SetUp, after the language texts, recommendation table,
        // settings and flags above are in place.
        m = new TMain;
        m->FormCreate();
    }
    void TearDown() override {
        delete m;
        PlanTest::TearDown();
    }

    // Differs from Personendaten in body data, first activity, PAL, name, body fat, waist and hip,
    // so a test can see whether any of these carries over into a plan opened afterwards.
    static person_typ Andere() {
        person_typ p = Personendaten;
        p.Tage = 1;
        p.Empfehlungsgruppe = 1;
        p.Groesse = 180;
        p.Gewicht = 82;
        p.Alter = 70;
        p.Geschlecht = "m";
        p.Aktivitaeten[1] = {"Walking", 12, 60};
        p.PalProzent = 120;
        p.PersonName = "Other Person";
        p.Koerperfett = 25;
        p.Taille = 95;
        p.Huefte = 105;
        return p;
    }
    void Schreibe(const std::string& name, const std::vector<std::string>& zeilen) {
        SchreibeDateiSicher(Pfad(name), VerbindeZeilen(zeilen));
    }
    // The window opens files through its activation: the path goes into DateiZumOeffnen first,
    // then FormActivate loads it.
    void Oeffne(const std::string& name) {
        DateiZumOeffnen = Pfad(name);
        m->FormActivate();
    }
};

// Every plan file written here has this line after the person line. It is kept exactly as it
// stands.
const char* const kLinieB = "0\t0\t0\t0\t0\t0\t0\t0\tw\t  -1\t";

// Every file written here has the same layout: food rows, the person line, kLinieB, then a last
// text line. First a whole plan is opened so that Other Person becomes the current person.
TEST_F(PlanOeffnen, ACutPersonLineNeitherTakesTheOtherPersonNorIsSavedOverWithoutAQuestion) {
    Schreibe("other.epl", {"100\tG300001\tMilk, whole\t", PersonZeile(Andere()), kLinieB, "other"});
    Oeffne("other.epl");
    ASSERT_EQ(Personendaten.PersonName, "Other Person");

    const std::vector<std::string> kaputt{"150\tB100001\tApple, raw\t", "80\tC200001\tBread, wholemeal\t",
                                          "a 2 3180 8", kLinieB, "cut"};
    Schreibe("cut.epl", kaputt);
    const std::string vorher = LiesDateiText(Pfad("cut.epl"));
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "cut.epl, line 3");
        Oeffne("cut.epl");
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    // After the cut file opens, weight 8 and height 180 are expected. Name, age, body fat and the
    // first activity must match NeuePlanperson, never Other Person.
    EXPECT_EQ(Personendaten.Gewicht, 8);
    EXPECT_EQ(Personendaten.Groesse, 180);
    EXPECT_EQ(Personendaten.Alter, NeuePlanperson().Alter);
    EXPECT_EQ(Personendaten.PersonName, "");
    EXPECT_EQ(Personendaten.Koerperfett, 0);
    EXPECT_EQ(Personendaten.Aktivitaeten[1].name, NeuePlanperson().Aktivitaeten[1].name);
    EXPECT_EQ(Personendaten.Aktivitaeten[1].minuten, NeuePlanperson().Aktivitaeten[1].minuten);
    EXPECT_NE(Personendaten.Aktivitaeten[1].name, "Walking");

    // Saving over it writes line A anew: asked first; No writes nothing.
    {
        // The save question quotes the cut line. Answering No must leave the file exactly as it
        // was read.
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "a 2 3180 8");
        m->Speichern2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(LiesDateiText(Pfad("cut.epl")), vorher);
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ja, "a 2 3180 8");
        m->Speichern2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    // After Yes the file still has five lines. Both food rows are unchanged, and the rewritten
    // person line holds no trace of Other Person.
    const std::vector<std::string> neu = LiesZeilen(Pfad("cut.epl"));
    ASSERT_EQ(neu.size(), 5u);
    EXPECT_EQ(neu[0], kaputt[0]);
    EXPECT_EQ(neu[1], kaputt[1]);
    EXPECT_EQ(neu[2].find("Other Person"), std::string::npos) << neu[2];
    // Once saved, the file holds what the window shows: no further question.
    SkriptDialogeScope d;
    m->Speichern2Click();
    EXPECT_TRUE(d->AllesBeantwortet());
}

TEST_F(PlanOeffnen, RowsTheGridCannotHoldAreNotDroppedBySaveWithoutAQuestion) {
    std::vector<std::string> z(406, "10\tB100001\tApple, raw\t");
    z.push_back(PersonZeile(Personendaten));
    z.push_back(kLinieB);
    z.push_back("long");
    Schreibe("long.epl", z);
    const std::string vorher = LiesDateiText(Pfad("long.epl"));
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "long.epl, line 400");
        Oeffne("long.epl");
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(m->Plan()[399].code, "B100001");
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Nein, "long.epl, line 406");
        m->Speichern2Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(LiesDateiText(Pfad("long.epl")), vorher);
}

// A plan without trouble opens without a word and saves without a question.
TEST_F(PlanOeffnen, AWholePlanOpensAndSavesSilently) {
    // A heading row, a food row, the person, kLinieB and the last line. Opening and saving with no
    // scripted dialog must write back the same lines.
    const std::vector<std::string> z{"\t\tBreakfast", "150\tB100001\tApple, raw\t1 large", PersonZeile(Andere()),
                                     kLinieB, "fine"};
    Schreibe("fine.epl", z);
    SkriptDialogeScope d;
    Oeffne("fine.epl");
    m->Speichern2Click();
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_EQ(LiesZeilen(Pfad("fine.epl")), z);
}

}  // namespace
