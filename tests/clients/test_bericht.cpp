// Linked plans read into records of their own, the client report with the mean of the plans,
// the export table and the questionnaire.
#include "KlientenFixture.h"

#include "clients/Klientenbericht.h"
#include "clients/Planauswertung.h"
#include "core/Rtf.h"
#include "plan/Analyse.h"
#include "plan/Planbericht.h"
#include "platform/Datei.h"
#include "tests/Bueroseiten.h"
#include "tests/Rtfpruefung.h"

namespace kestrum::test {
namespace {

using kestrum::test::GanzesDokument;

class Bericht : public KlientenTest {
protected:
    void SetUp() override {
        KlientenTest::SetUp();
        // 700 g bread and 350 g milk over 7 days: energy 7700 kJ, protein 80.5 g, sodium 840 mg in
        // all, so 1100 kJ, 11.5 g and 120 mg a day; the unknown food and the heading count nothing.
        SchreibePlan("woche.epl", {"700\tB100001\tBread\t", "\t\tBreakfast", "350\tM200001\tMilk\t1 glass",
                                   "50\tX999999\tMystery food\t"}, 7);
        // 100 g bread on one day: 1000 kJ, 10 g protein, 100 mg sodium.
        SchreibePlan("tag.epl", {"100\tB100001\tBread\t"}, 1);
        for (int g = 1; g <= 3; ++g) {
            EmpfehlungsTabelle[g] = empfehlung_typ::Leer();
            EmpfehlungsTabelle[g].wert[10] = 1000.0f + 500.0f * static_cast<float>(g);
        }
        EmpfehlungsTabelle[1].name = "Women";
        EmpfehlungsTabelle[2].name = "Men";
        EmpfehlungsTabelle[3].name = "Men";
        Hilfszahl3 = 3;
        Einstellungen.referenzModus = 'D';
        kopf.spezifischeNamen[0] = "Insurance";
        kopf.spezifischeNamen[2] = "Diagnosis";
        kopf.verlaufsspalten[0] = "Date";
        kopf.verlaufsspalten[1] = "Weight";
        kopf.verlaufsspalten[2] = "Waist";
        kopf.InGlobale();
    }
    Datenbankkopf kopf;
    const std::array<std::string, 2> geschlechter{"female", "male"};
};

TEST_F(Bericht, APlanIsReadIntoItsOwnRecordAndDividedByItsDays) {
    Naehrstoffsumme[10] = 12345;
    Planauswertung a = WertePlanAus("woche.epl");
    ASSERT_TRUE(a.gelesen);
    EXPECT_FLOAT_EQ(a.summe[1], 1100);
    EXPECT_FLOAT_EQ(a.summe[3], 11.5f);
    EXPECT_FLOAT_EQ(a.summe[10], 120);
    EXPECT_EQ(a.fehlend, std::vector<std::string>{"Mystery food"});
    EXPECT_EQ(a.person.Tage, 7);
    EXPECT_EQ(a.person.Gewicht, 70);
    // The plan window's person and totals are not the plan's.
    EXPECT_EQ(Personendaten.Gewicht, 65);
    EXPECT_EQ(Personendaten.Tage, 1);
    EXPECT_FLOAT_EQ(Naehrstoffsumme[10], 12345);

    // Weight, height, age, sex; requirement and basal rate of a man of 70 kg, 175 cm, 40 years
    // with no activity (6853.35 kJ = 1638.0 kcal); body fat, days; energy 1100 kJ = 262.9 kcal.
    EXPECT_EQ(PlanZellen(a, {1, 3, 4, 5, 10}),
              (std::vector<std::string>{"70", "175", "40", "male", "1638", "1638", "15", "7", "262,9", "11,5", "6,0",
                                        "22,0", "120,0"}));
    EXPECT_EQ(PlanSpaltenkoepfe({1, 10}),
              (std::vector<std::string>{"Plan date", "Plan file", "Plan text", "Plan weight", "Plan height", "Plan age", "Plan sex",
                                        "Energy requirement kcal", "Basal rate kcal", "Body fat", "Days", "Energy",
                                        "Sodium"}));
}

TEST_F(Bericht, DaysBelowOneCountAsOneAndUnreadableAmountsCountNothing) {
    std::string s = "1,2,3\tB100001\tBread\t\r\n200\tB100001\tBread\t\r\n";
    s += "a 0 1175 7040m#\r\n";
    ordner.Schreibe("null.epl", s);
    Planauswertung a = WertePlanAus("null.epl");
    ASSERT_TRUE(a.gelesen);
    EXPECT_EQ(a.person.Tage, 1);
    EXPECT_FLOAT_EQ(a.summe[1], 2000);

    Planauswertung fehlt = WertePlanAus("fehlt.epl");
    EXPECT_FALSE(fehlt.gelesen);
    std::vector<std::string> z = PlanZellen(fehlt, {1, 10});
    ASSERT_EQ(z.size(), 10u);
    EXPECT_EQ(z[0], "File not found");
    EXPECT_EQ(Plandateiname("C:\\Plaene\\woche.epl"), "woche.epl");
    EXPECT_EQ(Plandateiname("/home/a/tag.epl"), "tag.epl");
    EXPECT_EQ(Planpfad("tag.epl"), Programmordner + "tag.epl");
}

klient_typ Anna() {
    klient_typ k;
    k.name = "Schmidt";
    k.vorname = "Anna";
    k.geschlecht = 0;
    k.weitere[Vergleichsgruppe] = "Men";
    k.spezifisch = {"TK", "hidden", "coeliac"};
    k.notizen = {"First line.", "Second {line}."};
    k.verlauf = {{"20.01.2025", "61.5"}, {"", "61.9", "80"}, {"17.03.2025", "62.3", "79"}};
    k.plaene = {{"01.01.2025", "woche.epl", "week"}, {"", "", ""}, {"02.01.2025", "tag.epl", "day"},
                {"03.01.2025", "fehlt.epl", ""}};
    return k;
}

TEST_F(Bericht, ReportTakesTheMeanPerDayOfThePlansAgainstTheClientsGroup) {
    Naehrstoffsumme[10] = 12345;
    Berichtsoptionen o;
    o.mitPlaenen = true;
    const std::string d = Klientenbericht(Anna(), kopf, geschlechter, o);
    EXPECT_EQ(d.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(d.find("Name\\tab Schmidt\\par First name\\tab Anna\\par Title\\tab \\par Sex\\tab female\\par "), std::string::npos);
    EXPECT_NE(d.find("Insurance\\tab TK\\par Diagnosis\\tab coeliac\\par "), std::string::npos);
    EXPECT_EQ(d.find("hidden"), std::string::npos);
    EXPECT_NE(d.find("Notes\\tab First line. Second \\{line\\}. \\par"), std::string::npos);
    // The names up to the last named column, each row one cell more; a row without date is left out.
    // Columns as wide as their longest text and two characters: 12, 8 and 7 characters of 90 twips.
    EXPECT_NE(d.find("\\pard\\fs18\\tx1080\\tx1800\\tx2430 {\\keepn Date\\tab Weight\\tab Waist\\tab \\par }"
                     "20.01.2025\\tab 61.5\\tab \\tab \\tab \\par 17.03.2025\\tab 62.3\\tab 79\\tab \\tab \\par \\pard\\fs24"),
              std::string::npos);
    EXPECT_EQ(d.find("61.9"), std::string::npos);
    EXPECT_NE(d.find("01.01.2025 woche.epl, 02.01.2025 tag.epl\\par "), std::string::npos);
    EXPECT_NE(d.find("Not in the food table: woche.epl Mystery food\\par "), std::string::npos);
    EXPECT_NE(d.find("fehlt.epl\\par "), std::string::npos);
    // Sodium (120 + 100) / 2 = 110 mg a day, against the last group named "Men" (2500 mg).
    EXPECT_NE(d.find("Sodium\\tab     110,0 mg\\tab    2500,0 mg"), std::string::npos) << d;
    EXPECT_EQ(Personendaten.Gewicht, 65);
    EXPECT_EQ(Personendaten.Empfehlungsgruppe, 1);
    EXPECT_FLOAT_EQ(Naehrstoffsumme[10], 12345);
    EXPECT_TRUE(Dokument.empty());
}

TEST_F(Bericht, ReportWithFoodsAndWithoutAnyReadablePlan) {
    Berichtsoptionen o;
    o.mitPlaenen = true;
    o.mitLebensmitteln = true;
    klient_typ k = Anna();
    std::string d = Klientenbericht(k, kopf, geschlechter, o);
    // 700 g bread of 1000 kJ per 100 g = 1673.0 kcal.
    EXPECT_NE(d.find("{\\keepn \\par\\b 01.01.2025 woche.epl week\\b0\\par\\par }Bread\\tab  700 g\\tab   1673,0 kcal \\par "),
              std::string::npos) << d;
    // Headings, the heads of the tables and the rules under them stay on the page of the row after
    // them; the rows do not hold on to each other.
    {
        const RtfDokument dok = LiesRtf(d + "}");
        auto mitNaechstem = [&dok](const QString& anfang) {
            for (const RtfAbsatz& a : dok.absaetze) {
                QString t;
                for (const auto& l : a.laeufe) t += l.text;
                if (t.startsWith(anfang)) return a.mitNaechstem;
            }
            ADD_FAILURE() << anfang.toStdString() << " not in the report";
            return false;
        };
        for (const char* kopf : {"Date\tWeight", "=====", "Linked nutrition plans", "Food\tAmount", "___", "01.01.2025 woche.epl"})
            EXPECT_TRUE(mitNaechstem(QString::fromLatin1(kopf))) << kopf;
        // (The analysis rows stand in a table kept whole, so they hold on to each other.)
        for (const char* zeile : {"20.01.2025\t61.5", "Bread\t"})
            EXPECT_FALSE(mitNaechstem(QString::fromLatin1(zeile))) << zeile;
    }
    EXPECT_NE(d.find("Milk\\tab  350 g (1 glass)\\tab "), std::string::npos);
    EXPECT_NE(d.find("Breakfast\\par "), std::string::npos);

    k.plaene = {{"01.01.2025", "fehlt.epl", ""}};
    d = Klientenbericht(k, kopf, geschlechter, o);
    EXPECT_NE(d.find("\\b\\fs30\\qc Linked nutrition plans"), std::string::npos);
    EXPECT_NE(d.find("fehlt.epl\\par "), std::string::npos);
    EXPECT_EQ(d.find("Not in the food table"), std::string::npos);
    EXPECT_EQ(d.find("Sodium"), std::string::npos);
}


// A name too long for the food column wraps within it, as in the plan report: its first line
// stands before amount and energy on their stops, the rest follows them, and no line reaches the
// amount, with the portion column on and off.
TEST_F(Bericht, LongFoodNamesWrapWithinTheirColumn) {
    const std::string lang = "Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D";
    SchreibePlan("lang.epl", {"250\tM200001\t" + lang + "\t1 glass"}, 1);
    Berichtsoptionen o;
    o.mitPlaenen = true;
    o.mitLebensmitteln = true;
    klient_typ k = Anna();
    k.plaene = {{"01.01.2025", "lang.epl", "long"}};
    for (uint8_t portion : {uint8_t{0}, uint8_t{100}}) {
        SCOPED_TRACE(portion);
        Einstellungen.portionsSpalte = portion;
        const std::string d = Klientenbericht(k, kopf, geschlechter, o);
        const size_t anfang = d.find("{\\keep Milk, reduced");
        ASSERT_NE(anfang, std::string::npos) << d;
        const std::string zeile = d.substr(anfang + 7, d.find("\\par }", anfang) - anfang - 7);
        const size_t tab = zeile.find("\\tab  250 g (1 glass)\\tab ");
        ASSERT_NE(tab, std::string::npos) << zeile;
        const size_t weiter = zeile.find("\\line ");
        ASSERT_NE(weiter, std::string::npos) << zeile;
        EXPECT_EQ(zeile.find("\\tab", weiter), std::string::npos) << zeile;
        std::vector<std::string> teile{zeile.substr(0, tab)};
        for (size_t i = weiter; i != std::string::npos;) {
            const size_t n = zeile.find("\\line ", i + 6);
            teile.push_back(zeile.substr(i + 6, n == std::string::npos ? std::string::npos : n - i - 6));
            i = n;
        }
        std::string ganz;
        for (std::string t : teile) {
            while (!t.empty() && t.back() == ' ') t.pop_back();
            ganz += (ganz.empty() ? "" : " ") + t;
            EXPECT_LE(Textbreite(t + "   250", 24), portion ? 4670 : 5670) << t;
        }
        EXPECT_EQ(ganz, lang);
    }
}

// A long portion text is cut before the energy column, as in the plan report, so that the
// energy stays on the food's line where the office suite lays it out, with the portion column on
// and off.
TEST_F(Bericht, EnergyStaysOnTheFoodsLineInTheOfficeSuite) {
    SchreibePlan("lang.epl", {"250\tM200001\tMilk\t2 slices of wholemeal bread and a glass of milk",
                              "100\tB100001\tBread\t1 slice"}, 1);
    Berichtsoptionen o;
    o.mitPlaenen = true;
    o.mitLebensmitteln = true;
    klient_typ k = Anna();
    k.plaene = {{"01.01.2025", "lang.epl", "long"}};
    std::vector<std::pair<std::string, std::string>> dateien;
    for (uint8_t portion : {uint8_t{0}, uint8_t{100}}) {
        Einstellungen.portionsSpalte = portion;
        // The document output adds the closing brace.
        dateien.emplace_back("portion" + std::to_string(portion), Klientenbericht(k, kopf, geschlechter, o) + "}");
    }
    const Bueroseiten seiten = AlsSeiten(QString::fromStdString(ordner.Pfad()), dateien);
    if (!seiten.fehlt.empty()) GTEST_SKIP() << seiten.fehlt;
    ASSERT_EQ(seiten.dokumente.size(), dateien.size());
    for (size_t d = 0; d < dateien.size(); ++d) {
        SCOPED_TRACE(dateien[d].first);
        const Zeilenpruefung z = ZeilenMitEnde(seiten.dokumente[d], {"Milk ", "Bread "}, " kcal");
        EXPECT_EQ(z.gefunden, 2) << z.text;
        EXPECT_TRUE(z.ohneEnde.empty()) << testing::PrintToString(z.ohneEnde) << "\n" << z.text;
    }
}

TEST_F(Bericht, ReportIsOneWholeDocumentHoldingWhatWasChosen) {
    for (const bool plaene : {false, true})
        for (const bool lebensmittel : {false, true})
            for (const uint8_t portion : {uint8_t{0}, uint8_t{100}})
                for (const bool lesbar : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "plans " << plaene << " foods " << lebensmittel << " portions "
                                                    << int{portion} << " readable " << lesbar);
                    Einstellungen.portionsSpalte = portion;
                    klient_typ k = Anna();
                    if (!lesbar) k.plaene = {{"03.01.2025", "fehlt.epl", ""}};
                    Berichtsoptionen o;
                    o.mitPlaenen = plaene;
                    o.mitLebensmitteln = lebensmittel;
                    const std::string d = Klientenbericht(k, kopf, geschlechter, o);
                    ASSERT_TRUE(GanzesDokument(d));
                    const QString text = LiesRtf(d + "}").Klartext();
                    for (const char* immer : {"Client report", "Name\tSchmidt", "Diagnosis\tcoeliac",
                                              "Notes\tFirst line. Second {line}.", "17.03.2025\t62.3\t79"})
                        EXPECT_TRUE(text.contains(QString::fromLatin1(immer))) << immer;
                    const bool ausgewertet = plaene && lesbar;
                    EXPECT_EQ(text.contains(QStringLiteral("Linked nutrition plans")), plaene);
                    EXPECT_EQ(text.contains(QStringLiteral("fehlt.epl")), plaene);
                    EXPECT_EQ(text.contains(QStringLiteral("Bread\t 700 g")), ausgewertet && lebensmittel);
                    EXPECT_EQ(text.contains(QStringLiteral("01.01.2025 woche.epl week")), ausgewertet && lebensmittel);
                    EXPECT_EQ(text.contains(QStringLiteral("01.01.2025 woche.epl, 02.01.2025 tag.epl")),
                              ausgewertet && !lebensmittel);
                    EXPECT_EQ(text.contains(QStringLiteral("Mystery food")), ausgewertet);
                    EXPECT_EQ(text.contains(QStringLiteral("Sodium\t")), ausgewertet);
                    EXPECT_EQ(d.find("\\tqdec\\tx4670") != std::string::npos, plaene && lebensmittel && portion != 0);
                }
}

TEST_F(Bericht, ReportWithoutNamedProgressColumnsGivesEachRowItsFirstCell) {
    kopf.verlaufsspalten = {};
    klient_typ k = Anna();
    k.name = "O'Brien \\ {Jr}";
    const std::string d = Klientenbericht(k, kopf, geschlechter, {});
    EXPECT_NE(d.find("\\pard\\fs18 {\\keepn \\par }20.01.2025\\tab \\par 17.03.2025\\tab \\par \\pard"), std::string::npos) << d;
    EXPECT_NE(d.find("O'Brien \\\\ \\{Jr\\}"), std::string::npos);
    EXPECT_EQ(d.find("Linked nutrition plans"), std::string::npos);
}

TEST_F(Bericht, VergleichsgruppeIsTheLastGroupOfExactlyThatName) {
    EXPECT_EQ(VergleichsgruppeNummer("Men"), 3);
    EXPECT_EQ(VergleichsgruppeNummer("Women"), 1);
    EXPECT_EQ(VergleichsgruppeNummer("men"), 0);
    // Unused groups have no name; an empty field chooses none of them.
    EXPECT_EQ(VergleichsgruppeNummer(""), 0);
}

int Tabs(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\t')); }

TEST_F(Bericht, ExportPutsEachSpecificFieldUnderItsHeadingAndRowsAndPlansSideBySide) {
    Klientendatenbank leer(SchreibeDatenbank({}));
    leer.Laden();
    const std::string nurKopf = Klientenexport(leer, {}, geschlechter, {1, 10});
    EXPECT_EQ(std::count(nurKopf.begin(), nurKopf.end(), '\n'), 1);

    klient_typ k = Anna();
    k.geschlecht = -1;
    k.verlauf = {{"20.01.2025", "61.5", ""}, {"17.03.2025", "62.3", "79"}};
    k.plaene = {{"1.1.", "fehlt1.epl", "a"}, {"2.1.", "fehlt2.epl", "b"}, {"3.1.", "fehlt3.epl", "c"},
                {"", "", ""}, {"5.1.", "fehlt5.epl", "after a gap"}};
    Klientendatenbank db(SchreibeDatenbank({}));
    db.Laden();
    db.Speichere(kopf, k);
    const std::string d = Klientenexport(db, {"Schmidt;Anna;", "Not;There;"}, geschlechter, {1, 10});
    std::vector<std::string> z;
    for (size_t a = 0, e; (e = d.find('\n', a)) != std::string::npos; a = e + 1) z.push_back(d.substr(a, e - a));
    ASSERT_EQ(z.size(), 4u);
    // 15 general names, the 2 named specific fields, an empty cell, notes, an empty cell.
    EXPECT_EQ(z[0].rfind("Name\tFirst name\tTitle\tSex\tStreet\t", 0), 0u);
    EXPECT_NE(z[0].find("\tComparison group\tInsurance\tDiagnosis\t\tNotes\t\tDate\tWeight\tWaist\t\tPlan date\tPlan file\t"),
              std::string::npos);
    EXPECT_EQ(z[1].rfind("Schmidt\tAnna\t\t\t", 0), 0u);
    EXPECT_NE(z[1].find("\tMen\tTK\tcoeliac\t\tFirst line. Second {line}. \t\t20.01.2025\t61.5\t\t\t1.1.\tfehlt1.epl\ta\tFile not found\t"),
              std::string::npos);
    // k + 18 = 20 fixed cells; p = 3 progress cells and one empty; 11 + 2 plan cells.
    const int fest = 20, verlauf = 4, plan = 13;
    EXPECT_EQ(Tabs(z[1]), fest + verlauf + plan);
    EXPECT_EQ(z[2], std::string(fest, '\t') + "17.03.2025\t62.3\t79\t\t2.1.\tfehlt2.epl\tb\tFile not found\t" + std::string(9, '\t'));
    EXPECT_EQ(z[3], std::string(fest + verlauf, '\t') + "3.1.\tfehlt3.epl\tc\tFile not found\t" + std::string(9, '\t'));

    // An unnamed column before the last named one keeps its place, so every cell stays under its name.
    kopf.verlaufsspalten[1].clear();
    db.Speichere(kopf, k);
    const std::string u = Klientenexport(db, {"Schmidt;Anna;"}, geschlechter, {1, 10});
    EXPECT_NE(u.find("\tNotes\t\tDate\t\tWaist\t\tPlan date\t"), std::string::npos);
    EXPECT_NE(u.find("\n" + std::string(fest, '\t') + "17.03.2025\t62.3\t79\t\t2.1.\t"), std::string::npos) << u;
}

TEST_F(Bericht, DeliveredQuestionnaireHoldsEveryPlaceholderAndFillsIn) {
    const std::string vorlage = LiesDateiText(std::string(KESTRUM_BIN_DIR) + "/fragebogen.rtf");
    for (int i = 1; i <= 12; ++i) {
        std::string p = (i < 10 ? "SD0" : "SD") + std::to_string(i) + ":";
        size_t at = vorlage.find(p);
        ASSERT_NE(at, std::string::npos) << p;
        // The twelve characters after it are its answer line.
        EXPECT_EQ(vorlage.substr(at + 5, 13), "\\tab\\tab\\par}") << p;
    }
    for (int i = 1; i <= 8; ++i) EXPECT_NE(vorlage.find("VD0" + std::to_string(i)), std::string::npos) << i;
    // No control word ends at a line end: the joined lines mean what the lines meant.
    for (size_t p = vorlage.find('\n'); p != std::string::npos; p = vorlage.find('\n', p + 1)) {
        char vor = vorlage[p - 2];
        EXPECT_TRUE(vor == '}' || vor == ' ') << vorlage.substr(p > 30 ? p - 30 : 0, 30);
    }

    std::array<std::string, SpezifischeFelder> spez{};
    spez[0] = "Health insurance";
    spez[2] = "Diet {strict}";
    std::array<std::string, MaxVerlaufsspalten> verl{};
    verl[0] = "Date";
    verl[1] = "Weight (kg)";
    const std::string d = Fragebogen(vorlage, spez, verl);
    EXPECT_NE(d.find("{Health insurance:\\tab\\tab\\par}{}{Diet \\{strict\\}:\\tab\\tab\\par}{}"), std::string::npos);
    EXPECT_NE(d.find("{Date\\tab\\tab\\par}{Weight (kg)\\tab\\tab\\par}{\\tab\\tab\\par}"), std::string::npos);
    EXPECT_EQ(d.find("SD"), std::string::npos);
    EXPECT_EQ(d.find("VD0"), std::string::npos);
    EXPECT_EQ(d.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(d.begin(), d.end(), '{') - std::count(d.begin(), d.end(), '}'), 1);
    QString text = LiesRtf(d + "}").Klartext();
    EXPECT_TRUE(text.contains(QStringLiteral("Health insurance:\t\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("Diet {strict}:")));

    // A template without some placeholders: those are skipped, nothing else is cut.
    EXPECT_EQ(Fragebogen("{\\rtf1 SD02:____________ x}\r\n", spez, verl), "{\\rtf1  x");
    EXPECT_EQ(Fragebogen("{\\rtf1 only text}", spez, verl), "{\\rtf1 only text");
}

}  // namespace
}  // namespace kestrum::test
