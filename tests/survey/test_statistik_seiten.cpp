// The survey window's results, plausibility and mortality pages offscreen, on the example survey.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/Bericht.h"
#include "survey/MortalitaetSeite.h"
#include "survey/Plausibilitaet.h"
#include "survey/StatistikSeite.h"
#include "tests/Testordner.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct SurveySeiten : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;
    std::vector<std::string> gezeigt;  // the reports handed to the built-in rich-text window

    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        ResetGlobalState();
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
        Einstellungen.wachstumsReferenz = 'W';
        Einstellungen.ausschlussModus = 'n';
        Einstellungen.zMin = -3;
        Einstellungen.zMax = 3;
        Einstellungen.alterVon = 6;
        Einstellungen.alterBis = 59.99f;
        Ausgabeumgebung u;
        u.starte = [](const std::string&, const std::vector<std::string>&) { return false; };
        u.zeigeEditor = [this](const std::string& pfad) { gezeigt.push_back(pfad); };
        SetzeAusgabeumgebung(u);
        ASSERT_TRUE(FuehreBefehlAus(befehle::Survey));
        f = Einzelfenster<TAnthro_f>::Instanz();
        ASSERT_NE(f, nullptr);
        const std::string pfad = ordner.Schreibe("example.as", test::Testordner::Lies(Beispiel));
        dialoge->ErwarteOeffnen(pfad);
        f->OpenSurvey1Click();
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        if (f) f->Daten().geaendert = false;
        SetzeAusgabeumgebung({});
        ResetGlobalState();
    }
    StatistikSeite* Ergebnisse() const { return static_cast<StatistikSeite*>(f->Graphics); }
    MortalitaetEingabe* Haushalte() const { return static_cast<MortalitaetEingabe*>(f->Mortality); }
    MortalitaetErgebnis* Raten() const { return static_cast<MortalitaetErgebnis*>(f->Results_Mortality); }
    QStringList Zeilen() const { return Ergebnisse()->TR->toPlainText().split('\n'); }
};

TEST_F(SurveySeiten, TextResultsOfTheExample) {
    f->PageControl1->setCurrentWidget(f->Graphics);
    QStringList z = Zeilen();
    ASSERT_EQ(z.size(), 27);
    EXPECT_EQ(z[0], "Prevalences and statistics of WHZ:");
    // 27 children with WHZ or oedema; cases: WHZ -12.0 and oedema in cluster 1 (2 of 10), none
    // in cluster 2 (0 of 8), WHZ -4.1 in cluster 3 (1 of 9): 11.1 %, half-width
    // 1.96 sqrt((80/9)^2 + (100/9)^2 + 0) / 6) = 11.39; the lower bound stops at 0.
    EXPECT_EQ(z[4], "All children ( 27): (  3) 11.1% ( 0.0-22.5 C.I.)");
    EXPECT_EQ(z[20], "Prevalence of oedema:  3.7% (n=1)");
    EXPECT_EQ(z[23], "Missing z-scores: 4");  // rows 9 (oedema), 12, 18 and 26
    EXPECT_EQ(z[24], "Z-scores excluded as implausible: 0");
    EXPECT_FALSE(f->Geaendert());

    // Weight-for-age with the ranges of the variable view: WAZ -8.9 (range -5..5) goes.
    Ergebnisse()->RadioButton7->setChecked(true);
    Ergebnisse()->excl_vv->setChecked(true);
    z = Zeilen();
    EXPECT_EQ(z[0], "Prevalences and statistics of WAZ:");
    EXPECT_EQ(z[24], "Z-scores excluded as implausible: 1");
    EXPECT_EQ(Einstellungen.ausschlussModus, 'v');
    EXPECT_TRUE(f->excl2_vv->isChecked());
    // Coming back, the page shows weight-for-height again with the mode chosen.
    f->PageControl1->setCurrentWidget(f->General);
    f->PageControl1->setCurrentWidget(f->Graphics);
    EXPECT_TRUE(Ergebnisse()->RadioButton9->isChecked());
    EXPECT_TRUE(Ergebnisse()->excl_vv->isChecked());
    EXPECT_EQ(Zeilen()[24], "Z-scores excluded as implausible: 2");
}

TEST_F(SurveySeiten, DefaultsWrittenByTheTextResultsMarkTheSurveyModified) {
    f->Daten().daten.Setze(spalte::SEX, 31, "m");
    f->Daten().daten.Setze(spalte::WEIGHT, 31, "10.0");
    f->Aktualisieren();
    f->Daten().geaendert = false;
    dialoge->ErwarteMeldung(Knopf::Ok, "cluster 1");
    f->PageControl1->setCurrentWidget(f->Graphics);
    EXPECT_EQ(f->P_(spalte::CLUSTER, 31), "1");
    EXPECT_EQ(f->P_(spalte::EDEMA, 31), "n");
    EXPECT_TRUE(f->Geaendert());
}

TEST_F(SurveySeiten, ARowCountedAsCluster1IsInTheFirstFigures) {
    // A measured child of the example whose cluster was left empty: the message says it was
    // counted as cluster 1, and so it is, from the first figures on, as in the word report.
    ASSERT_NE(f->P_(spalte::WHZ, 1), "");
    f->Daten().daten.Setze(spalte::CLUSTER, 1, "");
    f->Aktualisieren();
    const Berichtsergebnisse bericht = BerechneBerichtsergebnisse(f->Daten());
    EXPECT_EQ(bericht.whzAlle.n, 27);
    dialoge->ErwarteMeldung(Knopf::Ok, "cluster 1");
    f->PageControl1->setCurrentWidget(f->Graphics);
    const QStringList erst = Zeilen();
    ASSERT_EQ(erst.size(), 27);
    EXPECT_TRUE(erst[4].startsWith(QStringLiteral("All children ( 27)"))) << erst[4].toStdString();
    EXPECT_EQ(f->P_(spalte::CLUSTER, 1), "1");
    Ergebnisse()->RadioButton7->setChecked(true);
    Ergebnisse()->RadioButton9->setChecked(true);
    EXPECT_EQ(Zeilen(), erst);
}

TEST_F(SurveySeiten, PlausibilityReportInTheRichTextWindow) {
    f->PlausibilityReport->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string d = test::Testordner::Lies(gezeigt[0]);
    EXPECT_EQ(d.rfind(SurveyRtfKopf(), 0), 0u);
    // Row 5 weighs 2.5 kg: far below the mean in WAZ and WHZ, so the weight is the suspect.
    EXPECT_NE(d.find("Line 5:\t WAZ (-8.868), WHZ (-12.000), the weight is probably wrong \\par "), std::string::npos);
    EXPECT_NE(d.find("Survey teams"), std::string::npos);
    // The menu command makes the same report.
    QAction* menue = nullptr;
    for (QAction* a : f->Extras1->actions())
        if (a->text() == "Plausibility Check") menue = a;
    ASSERT_NE(menue, nullptr);
    menue->trigger();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(test::Testordner::Lies(gezeigt[1]), d);
}

TEST_F(SurveySeiten, HouseholdsEnteredGiveTheRates) {
    f->PageControl1->setCurrentWidget(f->Mortality);
    StringGrid* mor = Haushalte()->Mor;
    EXPECT_EQ(mor->Cell(1, 0), "Household");
    EXPECT_EQ(mor->Cell(4, 1), "< 5");
    EXPECT_EQ(mor->Cell(0, 2), "1");
    EXPECT_EQ(mor->Cell(1, 10), "23");
    // A tenth household in cluster 3: 5 members, 1 death.
    const std::pair<int, const char*> zellen[] = {{mor::HH, "24"}, {mor::CLUSTER, "3"}, {mor::AKTUELL, "5"}, {mor::TOTE, "1"}};
    for (const auto& [c, text] : zellen) {
        mor->SetCurrent(c, 11);
        mor->SimuliereEingabe(QString::fromLatin1(text));
        mor->SimuliereTaste(Qt::Key_Return);
    }
    EXPECT_TRUE(f->Geaendert());
    ASSERT_EQ(f->Daten().mortalitaet.haushalte.size(), 10u);
    EXPECT_EQ(f->Daten().mortalitaet.haushalte[9][9], "1");

    f->PageControl1->setCurrentWidget(f->Results_Mortality);
    MortalitaetErgebnis* r = Raten();
    EXPECT_EQ(r->StringGrid3->Cell(1, 4), "23");  // cluster 3: 6 + 3 + 9 + 5 current members
    EXPECT_EQ(r->StringGrid5->Cell(0, 0), "3");
    EXPECT_EQ(r->StringGrid5->Cell(1, 0), "58");
    // Totals: 58 current, 2 joined, 4 left, 6 births, 4 deaths, P = 58; clusters P = 17.5, 17,
    // 23.5 with 1, 1, 2 deaths: 7.66 (5.67-9.66) per 10,000 per day, deff 0.09; under five
    // P = 12.5 with 1 death: 8.89, half-width 14.66 (the interval from 0, no rate is below), deff
    // 0.88.
    EXPECT_EQ(r->Panel4->text(), "7.66 (5.67-9.66)");
    EXPECT_EQ(r->Panel6->text(), "0.09");
    EXPECT_EQ(r->Panel8->text(), "8.89 (0.00-23.55)");
    EXPECT_EQ(r->Panel9->text(), "0.88");
    // The calculator took the recall period and the totals.
    EXPECT_EQ(r->m_c->text(), "58");
    EXPECT_EQ(r->m_b->text(), "4");
    EXPECT_EQ(r->Panel5->text(), "7.66 (0.42-14.91)");
    // A recall period of 45 days doubles the rates; one that is no number empties them.
    r->Edit27->setText("45");
    EXPECT_EQ(r->Panel4->text(), "15.33 (11.34-19.31)");
    EXPECT_EQ(f->Daten().ergebnisse.tage, "45");
    r->Edit27->setText("x");
    EXPECT_EQ(r->Panel4->text(), "");
    EXPECT_EQ(r->Panel6->text(), "0.09");
}

TEST_F(SurveySeiten, AHouseholdCountThatIsNoWholeNumberIsShadedAndStopsTheRates) {
    f->PageControl1->setCurrentWidget(f->Mortality);
    StringGrid* mor = Haushalte()->Mor;
    const QColor weiss = mor->CellColor(mor::AKTUELL, 5);
    auto tippe = [&](const char* text) {
        mor->EndEdit();
        mor->SetCurrent(mor::AKTUELL, 5);
        mor->SimuliereEingabe(QString::fromLatin1(text));
        mor->SimuliereTaste(Qt::Key_Return);
    };
    tippe("8.");
    EXPECT_NE(mor->CellColor(mor::AKTUELL, 5), weiss);
    EXPECT_EQ(mor->CellColor(mor::AKTUELL, 6), weiss);
    f->PageControl1->setCurrentWidget(f->Results_Mortality);
    MortalitaetErgebnis* r = Raten();
    EXPECT_EQ(r->Panel4->text(), "");
    EXPECT_EQ(r->Panel6->text(), "");
    EXPECT_EQ(r->Panel8->text(), "");
    EXPECT_EQ(r->StringGrid5->Cell(1, 0), "");
    EXPECT_FALSE(r->UngueltigeHaushalte->isHidden());
    EXPECT_TRUE(r->UngueltigeHaushalte->text().endsWith(QStringLiteral(": 4"))) << r->UngueltigeHaushalte->text().toStdString();
    // The shading is there again when the page is shown afresh, and goes with the correction.
    f->PageControl1->setCurrentWidget(f->Mortality);
    Haushalte()->Aktualisieren();
    EXPECT_NE(mor->CellColor(mor::AKTUELL, 5), weiss);
    tippe("08");
    EXPECT_EQ(f->Daten().mortalitaet.haushalte[3][mor::AKTUELL - 1], "08");
    EXPECT_EQ(mor->CellColor(mor::AKTUELL, 5), weiss);
    f->PageControl1->setCurrentWidget(f->Results_Mortality);
    EXPECT_NE(r->Panel4->text(), "");
    EXPECT_TRUE(r->UngueltigeHaushalte->isHidden());
}

TEST_F(SurveySeiten, AHouseholdTheRatesCannotUseIsNamedOnThePageAndInTheReport) {
    // Household 4 (grid row 5) holds counts: an empty cluster, one outside 1..500 or a negative
    // count would leave it out of the rates; it is shaded and named instead, and the word report
    // says what the page says.
    struct Fall {
        int spalte;
        const char* text;
    };
    const Fall faelle[] = {{mor::CLUSTER, ""}, {mor::CLUSTER, "501"}, {mor::CLUSTER, "2."},
                           {mor::AKTUELL, "-8"}, {mor::TOTE, "-1"}};
    StringGrid* mor = Haushalte()->Mor;
    const QColor weiss = mor->CellColor(mor::CLUSTER, 5);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.spalte) + " '" + fall.text + "'");
        f->PageControl1->setCurrentWidget(f->Mortality);
        const std::string vorher = f->Daten().mortalitaet.haushalte[3][static_cast<size_t>(fall.spalte - 1)];
        auto tippe = [&](const std::string& text) {
            mor->EndEdit();
            mor->SetCurrent(fall.spalte, 5);
            if (text.empty()) mor->SimuliereTaste(Qt::Key_Delete);
            else {
                mor->SimuliereEingabe(QString::fromStdString(text));
                mor->SimuliereTaste(Qt::Key_Return);
            }
        };
        tippe(fall.text);
        EXPECT_EQ(f->Daten().mortalitaet.haushalte[3][static_cast<size_t>(fall.spalte - 1)], fall.text);
        EXPECT_NE(mor->CellColor(fall.spalte, 5), weiss);
        f->PageControl1->setCurrentWidget(f->Results_Mortality);
        MortalitaetErgebnis* r = Raten();
        EXPECT_EQ(r->Panel4->text(), "");
        EXPECT_EQ(r->Panel8->text(), "");
        EXPECT_EQ(r->m_c->text(), "");
        EXPECT_FALSE(r->UngueltigeHaushalte->isHidden());
        EXPECT_TRUE(r->UngueltigeHaushalte->text().endsWith(QStringLiteral(": 4"))) << r->UngueltigeHaushalte->text().toStdString();
        const Berichtsergebnisse b = BerechneBerichtsergebnisse(f->Daten());
        EXPECT_EQ(VonCp1252(b.sterberate), r->UngueltigeHaushalte->text());
        EXPECT_EQ(b.sterberateUnter5, b.sterberate);
        f->PageControl1->setCurrentWidget(f->Mortality);
        tippe(vorher);
        EXPECT_EQ(mor->CellColor(fall.spalte, 5), weiss);
        f->PageControl1->setCurrentWidget(f->Results_Mortality);
        EXPECT_NE(r->Panel4->text(), "");
        EXPECT_EQ(VonCp1252(BerechneBerichtsergebnisse(f->Daten()).sterberate), r->Panel4->text());
        EXPECT_TRUE(r->UngueltigeHaushalte->isHidden());
    }
    // Without counts, an empty cluster is no fault.
    f->PageControl1->setCurrentWidget(f->Mortality);
    mor->SetCurrent(mor::CLUSTER, 400);
    mor->SimuliereEingabe(QStringLiteral("1"));
    mor->SimuliereTaste(Qt::Key_Return);
    mor->SetCurrent(mor::CLUSTER, 400);
    mor->SimuliereTaste(Qt::Key_Delete);
    EXPECT_EQ(mor->CellColor(mor::CLUSTER, 400), weiss);
}

TEST_F(SurveySeiten, HouseholdRowsAndTheTakeOver) {
    f->PageControl1->setCurrentWidget(f->Mortality);
    MortalitaetEingabe* h = Haushalte();
    h->Mor->SetCurrent(1, 3);
    h->Zeile_einfuegen->click();
    EXPECT_EQ(h->Mor->Cell(1, 3), "");
    EXPECT_EQ(h->Mor->Cell(1, 4), "2");
    h->SpeedButton12->click();
    EXPECT_EQ(h->Mor->Cell(1, 3), "2");
    EXPECT_EQ(f->Daten().mortalitaet.haushalte.size(), 9u);

    dialoge->ErwarteMeldung(Knopf::Nein, "replace");
    h->Button14->click();
    EXPECT_EQ(f->Daten().mortalitaet.haushalte.size(), 9u);
    dialoge->ErwarteMeldung(Knopf::Ja, "replace");
    h->Button14->click();
    ASSERT_EQ(f->Daten().mortalitaet.haushalte.size(), 30u);
    EXPECT_EQ(h->Mor->Cell(1, 3), "2");   // child 2 lives in household 2
    EXPECT_EQ(h->Mor->Cell(1, 4), "2");   // and so does child 3
    EXPECT_EQ(h->Mor->Cell(2, 31), "3");
    EXPECT_EQ(h->Mor->Cell(3, 2), "");
}

TEST_F(SurveySeiten, HouseholdsPastedFromTheClipboard) {
    f->PageControl1->setCurrentWidget(f->Mortality);
    MortalitaetEingabe* h = Haushalte();
    const auto vorher = f->Daten().mortalitaet.haushalte;
    ASSERT_EQ(vorher.size(), 9u);
    // Two households of a spreadsheet after the nine of the example, at the first free row.
    QGuiApplication::clipboard()->setText(" 24\t3\t5\t1\t0\t0\t0\t0\t0\t1\t0\r\n25\t3\t4\t2\t1\t0\t0\t1\t0\t0\t0\r\n");
    h->Mor->SetCurrent(1, 11);
    dialoge->ErwarteMeldung(Knopf::Nein, "clipboard");
    h->SpeedButton6->click();
    EXPECT_EQ(f->Daten().mortalitaet.haushalte, vorher);
    EXPECT_FALSE(f->Geaendert());

    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    h->SpeedButton6->click();
    const auto& neu = f->Daten().mortalitaet.haushalte;
    ASSERT_EQ(neu.size(), 11u);
    EXPECT_EQ(neu[9][0], "24");  // trimmed
    EXPECT_EQ(neu[10][2], "4");
    EXPECT_EQ(h->Mor->Cell(1, 12), "25");
    EXPECT_EQ(h->Mor->Cell(mor::TOTE, 11), "1");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    // The rates count the pasted households: 53 + 5 + 4 current members.
    f->PageControl1->setCurrentWidget(f->Results_Mortality);
    EXPECT_EQ(Raten()->StringGrid5->Cell(1, 0), "62");

    // A block wider than the grid keeps what fits and says that the rest was left.
    f->PageControl1->setCurrentWidget(f->Mortality);
    QGuiApplication::clipboard()->setText("9\t8\t7\r\n");
    h->Mor->SetCurrent(10, 2);
    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    dialoge->ErwarteMeldung(Knopf::Ok, "not pasted");
    h->SpeedButton6->click();
    EXPECT_EQ(f->Daten().mortalitaet.haushalte[0][9], "9");
    EXPECT_EQ(f->Daten().mortalitaet.haushalte[0][10], "8");
    // An empty clipboard is said, and nothing changes.
    QGuiApplication::clipboard()->clear();
    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    dialoge->ErwarteMeldung(Knopf::Ok, "no text");
    h->SpeedButton6->click();
    EXPECT_EQ(f->Daten().mortalitaet.haushalte.size(), 11u);
}

}  // namespace
}  // namespace kestrum
