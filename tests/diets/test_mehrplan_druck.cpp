// The report of several plans under every choice of its options: one balanced RTF group that
// holds what was chosen.
#include "test_mehrplan_welt.h"
#include "tests/Bueroseiten.h"
#include "tests/Rtfpruefung.h"

#include "diets/Mehrplananalyse.h"
#include "plan/Beratungsbrief.h"

#include <sstream>

namespace kestrum::test {

class MehrplanDruck : public MehrplanWelt {
protected:
    Rezeptaufloesung rezepte;
    void SetUp() override {
        MehrplanWelt::SetUp();
        rezepte = Rezeptaufloesung::Lade();
        Plan("one.epl", {"\t\tMorning", "100\tC200001\tBread {wholemeal}\t2 slices", "50\t_000001\tApple cake\t"},
             Person(1, "Ann"));
        Plan("two.epl", {"200\tG300001\tMilk\t1 glass"}, Person(2, "Bob"));
        // The last plan's person is the letter's: a group the comment file has no comments for.
        Plan("odd.epl", {"100\tQ999999\tMystery food\t", "150\tK300001\tPotato\t"}, Gruppe9(Person(1, "Cid")));
        Plan("last.epl", {"100\tK300001\tPotato\t"}, Gruppe9(Person(1, "Dan")));
    }
    static std::string Gruppe9(const std::string& personZeile) {
        person_typ p;
        LiesPersonZeile(personZeile, p);
        p.Empfehlungsgruppe = 9;
        return PersonZeile(p);
    }
};

TEST_F(MehrplanDruck, TextReportInEveryChoice) {
    Sprachtexte[69] = "Body weight";
    Sprachtexte[70] = "You weigh";
    Sprachtexte[89] = "No comments for this group";
    struct Wahl {
        bool liste, kommentar, unbekannt;
        int portion;
        int abschnitte;  // bits: the letter's weight assessment, nutrient assessment, deficit coverage
    };
    std::vector<Wahl> faelle;
    for (bool liste : {false, true})
        for (bool kommentar : {false, true})
            for (int portion : {0, 100})
                for (bool unbekannt : {false, true})
                    // Without the comment the letter's sections change nothing.
                    for (int abschnitte = kommentar ? 0 : 7; abschnitte < 8; ++abschnitte)
                        faelle.push_back({liste, kommentar, unbekannt, portion, abschnitte});
    ASSERT_EQ(faelle.size(), 72u);

    for (const Wahl& w : faelle) {
        std::ostringstream fall;
        fall << "listing " << w.liste << ", comment " << w.kommentar << ", portion column " << w.portion
             << ", a plan with an unknown food " << w.unbekannt << ", letter sections " << w.abschnitte;
        SCOPED_TRACE(fall.str());
        const bool gewicht = w.abschnitte & 1, naehrstoffe = w.abschnitte & 2;
        Einstellungen.portionsSpalte = static_cast<uint8_t>(w.portion);
        Einstellungen.mitGewichtBeurteilung = gewicht ? 1 : 0;
        Einstellungen.mitNaehrstoffBeurteilung = naehrstoffe ? 1 : 0;
        Einstellungen.mitDefizitdeckung = (w.abschnitte & 4) ? 1 : 0;
        MehrplanOptionen o;
        o.ausgabe = MehrplanAusgabe::Text;
        o.lmRtf = w.liste;
        o.kommentar = w.kommentar;
        Kommentardatei k = Kommentardatei::AusZeilen({"1", "2", "3", "A letter {for} you.", "more"});
        Mehrplananalyse a(o, rezepte, "Open Person", w.kommentar ? k.Einleitung() : std::string());
        std::vector<std::string> plaene = {"one.epl", "two.epl"};
        if (w.unbekannt) plaene.push_back("odd.epl");
        plaene.push_back("last.epl");
        for (const std::string& n : plaene) a.Plan(LiesMehrplan(Pfad(n), person_typ{}));
        const std::string d = a.Bericht(w.kommentar ? &k : nullptr);
        EXPECT_TRUE(GanzesDokument(d));

        EXPECT_NE(d.find("Several plans"), std::string::npos);
        EXPECT_EQ(Anzahl(d, "Nutrient analysis"), 1u);
        // The listing names every plan and its rows; without it one line names the plans.
        EXPECT_EQ(d.find("Plans analysed " + std::to_string(plaene.size()) + ": ") != std::string::npos, !w.liste);
        for (const std::string& n : plaene) EXPECT_NE(d.find(n), std::string::npos) << n;
        EXPECT_EQ(d.find("Bread \\{wholemeal\\}") != std::string::npos, w.liste);
        EXPECT_EQ(d.find("Apple cake") != std::string::npos, w.liste);
        EXPECT_EQ(d.find("(2 slices)") != std::string::npos, w.liste);
        if (w.liste) {
            EXPECT_NE(d.find(w.portion ? "\\tqdec\\tx4670\\tqdec\\tx7938 " : "\\tqdec\\tx5670\\tqdec\\tx7938 "),
                      std::string::npos);
        }
        // The counselling letter for the open plan's person, with the comment's introduction.
        EXPECT_EQ(d.find("Nutrition counselling: Open Person") != std::string::npos, w.kommentar);
        EXPECT_EQ(d.find("A letter {for} you.") != std::string::npos, w.kommentar);
        EXPECT_EQ(d.find("Body weight") != std::string::npos, w.kommentar && gewicht);
        EXPECT_EQ(d.find("No comments for this group") != std::string::npos, w.kommentar && naehrstoffe);
        EXPECT_EQ(d.find("Unknown: ") != std::string::npos, w.unbekannt);
        EXPECT_EQ(d.find("Mystery food") != std::string::npos, w.unbekannt);
    }
}

// The listing cuts a long portion text before the energy column, as the plan report does, so
// that the energy stays on the food's line where the office suite lays it out, with the portion
// column on and off.
TEST_F(MehrplanDruck, EnergyStaysOnTheFoodsLineInTheOfficeSuite) {
    Plan("lang.epl", {"250\tG300001\tMilk\t2 slices of wholemeal bread and a glass of milk", "100\tK300001\tPotato\t1"},
         Person(1, "Ann"));
    MehrplanOptionen o;
    o.ausgabe = MehrplanAusgabe::Text;
    o.lmRtf = true;
    std::vector<std::pair<std::string, std::string>> dateien;
    for (uint8_t portion : {uint8_t{0}, uint8_t{100}}) {
        Einstellungen.portionsSpalte = portion;
        Mehrplananalyse a(o, rezepte);
        a.Plan(LiesMehrplan(Pfad("lang.epl"), person_typ{}));
        dateien.emplace_back("portion" + std::to_string(portion), a.Bericht() + "}");
    }
    const Bueroseiten seiten = AlsSeiten(QString::fromStdString(ordner), dateien);
    if (!seiten.fehlt.empty()) GTEST_SKIP() << seiten.fehlt;
    ASSERT_EQ(seiten.dokumente.size(), dateien.size());
    const QString einheit = QString::fromStdString(NaehrstoffTabelle[1].einheit);
    for (size_t d = 0; d < dateien.size(); ++d) {
        SCOPED_TRACE(dateien[d].first);
        const Zeilenpruefung z = ZeilenMitEnde(seiten.dokumente[d], {"Milk ", "Potato "}, " " + einheit);
        EXPECT_EQ(z.gefunden, 2) << z.text;
        EXPECT_TRUE(z.ohneEnde.empty()) << testing::PrintToString(z.ohneEnde) << "\n" << z.text;
    }
}

}  // namespace kestrum::test
