// The graph of the Results page offscreen, on the example survey: the grouping buttons draw
// their graphs into Image1, too few values are reported, the clipboard gets the picture, and the
// picture of the WHZ distribution goes to the test's output folder.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/GrafikSeite.h"
#include "survey/StatistikSeite.h"
#include "tests/Testordner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct SurveyGrafikFenster : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;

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
        OptionenInEinstellungen(StandardOptionen(), Einstellungen);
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
        ResetGlobalState();
    }
    StatistikSeite* Seite() const { return static_cast<StatistikSeite*>(f->Graphics); }
    GrafikSeite* Grafik() const { return Seite()->Grafik; }
    // Pixels of a colour in the picture shown.
    int Pixel(QRgb farbe) const {
        const QImage b = Seite()->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == farbe;
        return n;
    }
};

TEST_F(SurveyGrafikFenster, GroupingsDrawTheirGraphs) {
    f->PageControl1->setCurrentWidget(f->Graphics);
    EXPECT_EQ(Seite()->Image1->size(), QSize(449, 345));
    EXPECT_TRUE(Grafik()->RadioButton14->isChecked());
    EXPECT_GT(Pixel(qRgb(255, 0, 0)), 200);  // the red curve of all children
    const std::string bild = ::testing::TempDir() + "survey_whz_distribution_page.png";
    EXPECT_TRUE(Grafik()->Bild().save(QString::fromStdString(bild)));
    std::cout << "WHZ distribution on the Results page: " << bild << "\n";

    // By cluster: red bars with black outlines; no blue of the boys' curve stays behind.
    Grafik()->RadioButton1->setChecked(true);
    EXPECT_GT(Pixel(qRgb(255, 0, 0)), 1000);
    EXPECT_EQ(Pixel(qRgb(0, 0, 255)), 0);
    // By sex: 15 girls give a red curve; the 12 boys have too few distinct values for one.
    dialoge->ErwarteMeldung(Knopf::Ok, "fewer than 13");
    Grafik()->RadioButton3->setChecked(true);
    EXPECT_GT(Pixel(qRgb(0, 0, 255)), 0);  // the boys' legend block
    // By age group, then with weight-for-age.
    Grafik()->RadioButton2->setChecked(true);
    Seite()->RadioButton7->setChecked(true);
    EXPECT_GT(Pixel(qRgb(255, 0, 0)), 1000);
    EXPECT_FALSE(f->Geaendert());
}

TEST_F(SurveyGrafikFenster, TooFewValuesAreReportedInFrontOfTheNewResults) {
    // The 12 boys of the example have too few distinct values for a curve of any index. When the
    // message comes, the page already shows the results of the index just chosen.
    f->PageControl1->setCurrentWidget(f->Graphics);
    QString hinter;
    dialoge->BeimZeigen = [&](const std::string&) { hinter = Seite()->TR->toPlainText(); };
    dialoge->ErwarteMeldung(Knopf::Ok, "fewer than 13");
    Grafik()->RadioButton3->setChecked(true);
    EXPECT_TRUE(hinter.startsWith(QStringLiteral("Prevalences and statistics of WHZ:"))) << hinter.toStdString();
    dialoge->ErwarteMeldung(Knopf::Ok, "fewer than 13");
    Seite()->RadioButton7->setChecked(true);
    EXPECT_TRUE(hinter.startsWith(QStringLiteral("Prevalences and statistics of WAZ:"))) << hinter.toStdString();
    dialoge->BeimZeigen = nullptr;
}

TEST_F(SurveyGrafikFenster, ClipboardAndPrint) {
    f->PageControl1->setCurrentWidget(f->Graphics);
    dialoge->ErwarteMeldung(Knopf::Ok, "clipboard");
    Grafik()->ClipboardButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(449, 345));
    dialoge->ErwarteDrucken(false);
    Grafik()->Drucken->click();
}

}  // namespace
}  // namespace kestrum
