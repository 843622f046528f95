// The Planning and Training pages of the survey window offscreen: sample sizes as the inputs
// change, the cluster assignment and the random number table with a seed, the training grid and
// the standardisation report. A picture of the planning page goes to the test's output folder.
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/PlanungSeite.h"
#include "survey/StandardisierungSeite.h"
#include "tests/Testordner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct SurveyPlanungFenster : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;
    std::vector<std::string> gezeigt;

    void SetUp() override {
        ResetGlobalState();
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
        OptionenInEinstellungen(StandardOptionen(), Einstellungen);
        Ausgabeumgebung u;
        u.starte = [](const std::string&, const std::vector<std::string>&) { return false; };
        u.zeigeEditor = [this](const std::string& pfad) { gezeigt.push_back(test::Testordner::Lies(pfad)); };
        SetzeAusgabeumgebung(u);
        ASSERT_TRUE(FuehreBefehlAus(befehle::Survey));
        f = Einzelfenster<TAnthro_f>::Instanz();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        if (f) f->Daten().geaendert = false;
        SetzeAusgabeumgebung({});
        ResetGlobalState();
    }
    PlanungSeite* Planung() const { return static_cast<PlanungSeite*>(f->Planning); }
    StandardisierungSeite* Training() const { return static_cast<StandardisierungSeite*>(f->Training); }
};

TEST_F(SurveyPlanungFenster, SampleSizesFollowTheInputs) {
    f->PageControl1->setCurrentWidget(f->Planning);
    PlanungSeite* p = Planung();
    EXPECT_EQ(p->Panel2->text(), "480");
    EXPECT_EQ(p->Panel3->text(), "1547");
    p->SamplingRandom->click();
    EXPECT_EQ(p->sc_d->text(), "1");
    EXPECT_EQ(p->sm_c->text(), "1");
    EXPECT_EQ(p->Panel2->text(), "240");
    EXPECT_EQ(p->Panel3->text(), "774");
    EXPECT_FALSE(f->Daten().planung.cluster);
    EXPECT_TRUE(f->Geaendert());
    p->sc_c->clear();
    EXPECT_EQ(p->Panel2->text(), "");
    EXPECT_EQ(p->Panel3->text(), "774");
    EXPECT_EQ(f->Daten().planung.sc_c, "");
    p->sc_c->setText("abc");
    EXPECT_EQ(p->Panel2->text(), "");
}

TEST_F(SurveyPlanungFenster, ClustersAssignedWithASeedAndTheReport) {
    f->PageControl1->setCurrentWidget(f->Planning);
    PlanungSeite* p = Planung();
    StringGrid* t = p->ClusterTable;
    EXPECT_EQ(t->Cell(0, 0), "Place");
    const char* orte[4][2] = {{"Kasa", "1200"}, {"St. Mary", "800"}, {"Lower Bend", "2500"}, {"Hill", "500"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            t->SetCurrent(c, r + 1);
            t->OnSetEditText(c, r + 1, orte[r][c]);
        }
    EXPECT_TRUE(f->Geaendert());
    p->Edit19->setText("5");
    p->Zufallsstart->setText("12");
    p->AssignCluster->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    // Five clusters over 5000 people: interval 1000, one start below 1000 from the seed.
    const auto& tabelle = f->Daten().planung.clustertabelle;
    int zugeordnet = 0;
    for (const auto& z : tabelle)
        for (char c : z[2]) zugeordnet += c == ',';
    for (const auto& z : tabelle) zugeordnet += !z[2].empty();
    EXPECT_EQ(zugeordnet, 5);
    EXPECT_NE(tabelle[2][2], "");  // 2500 people: two or three points
    EXPECT_EQ(t->Cell(2, 3), tabelle[2][2]);
    EXPECT_NE(gezeigt[0].find("Lower Bend\\tab 2500\\tab " + tabelle[2][2]), std::string::npos);
    const auto erste = tabelle;

    // Asked again: No keeps the assignment and shows its report; Yes with the same seed gives
    // the same clusters.
    dialoge->ErwarteMeldung(Knopf::Nein, "Replace");
    p->AssignCluster->click();
    EXPECT_EQ(f->Daten().planung.clustertabelle, erste);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1], gezeigt[0]);
    dialoge->ErwarteMeldung(Knopf::Ja, "Replace");
    p->AssignCluster->click();
    EXPECT_EQ(f->Daten().planung.clustertabelle, erste);

    // A number of clusters of 0 is refused before anything changes.
    p->Edit19->setText("0");
    dialoge->ErwarteMeldung(Knopf::Ja, "Replace");
    dialoge->ErwarteMeldung(Knopf::Ok, "number of clusters");
    p->AssignCluster->click();
    EXPECT_EQ(f->Daten().planung.clustertabelle, erste);
}

TEST_F(SurveyPlanungFenster, RandomNumberTable) {
    PlanungSeite* p = Planung();
    p->Edit14->setText("1");
    p->Edit16->setText("10");
    p->Edit15->setText("11");
    dialoge->ErwarteMeldung(Knopf::Ok, "not valid");
    p->RandomNumberTable->click();
    EXPECT_TRUE(gezeigt.empty());
    p->Edit15->setText("10");
    p->Zufallsstart->setText("99");
    p->RandomNumberTable->click();
    p->RandomNumberTable->click();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[0], gezeigt[1]);
    EXPECT_NE(gezeigt[0].find("Range: 1 to 10, Number: 10\\par\\par "), std::string::npos);
}

TEST_F(SurveyPlanungFenster, PlanningOfASurveyFileAndThePicture) {
    const std::string pfad = ordner.Schreibe("example.as", test::Testordner::Lies(Beispiel));
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    f->PageControl1->setCurrentWidget(f->Planning);
    PlanungSeite* p = Planung();
    EXPECT_EQ(p->Edit17->text(), "Example survey, three clusters");
    EXPECT_EQ(p->ClusterTable->Cell(0, 1), f->Daten().planung.clustertabelle.at(0)[0]);
    EXPECT_FALSE(f->Geaendert());
    f->resize(1270, 900);
    const std::string bild = ::testing::TempDir() + "survey_planning_page.png";
    EXPECT_TRUE(f->grab().save(QString::fromStdString(bild)));
    std::cout << "Planning page: " << bild << "\n";
}

TEST_F(SurveyPlanungFenster, TrainingGridAndReport) {
    f->PageControl1->setCurrentWidget(f->Training);
    StringGrid* g = Training()->StringGrid6;
    EXPECT_EQ(g->Cell(1, 0), "Supervisor");
    EXPECT_EQ(g->Cell(5, 0).rfind("Enumerator", 0), 0u);
    EXPECT_EQ(g->Cell(0, 2), "1");
    EXPECT_EQ(g->Cell(0, 11), "10");
    // Enter in the last child's row goes to child 1 of the next column.
    g->SetCurrent(3, 11);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(g, &enter);
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(g->Row(), 2);
    QApplication::sendEvent(g, &enter);
    EXPECT_EQ(g->Row(), 3);

    // Supervisor and enumerator 1 weigh two children.
    const char* werte[][3] = {{"1", "2", "10.0"}, {"2", "2", "10.5"}, {"1", "3", "12.0"}, {"2", "3", "12.0"},
                              {"5", "2", "10.0"}, {"6", "2", "10.0"}, {"5", "3", "12.5"}, {"6", "3", "12.0"}};
    for (const auto& w : werte) g->OnSetEditText(std::stoi(w[0]), std::stoi(w[1]), w[2]);
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(f->Daten().training.zellen[1][4], "12.5");
    Training()->ReportEnumerators->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_NE(gezeigt[0].find("Supervisor \\tab 0.25\\tab\\tab 0/1 \\par Enumerator 1\\tab 0.25 OK\\tab 0.50 OK"),
              std::string::npos);
}

TEST_F(SurveyPlanungFenster, ClusterTablePastedAndCopiedToTheSpreadsheet) {
    f->PageControl1->setCurrentWidget(f->Planning);
    PlanungSeite* p = Planung();
    StringGrid* t = p->ClusterTable;
    QGuiApplication::clipboard()->setText("Kasa\t1200\r\nSt. Mary\t 800 \r\nHill\t500\r\n");
    t->SetCurrent(0, 1);
    dialoge->ErwarteMeldung(Knopf::Nein, "clipboard");
    p->SpeedButton8->click();
    EXPECT_TRUE(f->Daten().planung.clustertabelle.empty() || f->Daten().planung.clustertabelle[0][0].empty());
    EXPECT_FALSE(f->Geaendert());

    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    p->SpeedButton8->click();
    EXPECT_EQ(t->Cell(0, 2), "St. Mary");
    EXPECT_EQ(t->Cell(1, 2), "800");
    EXPECT_EQ(t->Cell(0, 0), "Place");
    EXPECT_TRUE(f->Geaendert());
    // The pasted places take part in the assignment.
    p->Edit19->setText("2");
    p->Zufallsstart->setText("3");
    p->AssignCluster->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const auto& tabelle = f->Daten().planung.clustertabelle;
    ASSERT_GE(tabelle.size(), 3u);

    // The table to the spreadsheet: the heading, then each row up to the last one filled, every
    // cell followed by a TAB, UTF-8 after its byte-order mark, CR LF after each line (the
    // output adds one more).
    p->SpeedButton11->click();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1], "\xEF\xBB\xBFPlace\tPopulation\tClusters\t\r\nKasa\t1200\t" + tabelle[0][2] +
                              "\t\r\nSt. Mary\t800\t" + tabelle[1][2] + "\t\r\nHill\t500\t" + tabelle[2][2] +
                              "\t\r\n\r\n");

    // Pasted into the third column, the second cell of a line has no room.
    QGuiApplication::clipboard()->setText("7\t8\r\n");
    t->SetCurrent(2, 4);
    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    dialoge->ErwarteMeldung(Knopf::Ok, "not pasted");
    p->SpeedButton8->click();
    EXPECT_EQ(t->Cell(2, 4), "7");
    EXPECT_EQ(t->Cell(0, 5), "");
}

}  // namespace
}  // namespace kestrum
