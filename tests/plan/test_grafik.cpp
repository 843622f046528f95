#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Person.h"
#include "core/Zustand.h"
#include "plan/Analyse.h"
#include "plan/Grafik.h"
#include "platform/Dialoge.h"
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

const QRgb kRot = qRgb(255, 0, 0), kWeiss = qRgb(255, 255, 255), kSchwarz = qRgb(0, 0, 0),
           kGruen = qRgb(0, 128, 0), kBlau = qRgb(0, 0, 255);

class Grafik : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        NaehrstoffTabelle[1].kurzname = "Energy";
        NaehrstoffTabelle[3].kurzname = "Protein";
        NaehrstoffTabelle[4].kurzname = "Fat";
        NaehrstoffTabelle[5].kurzname = "Carbs";
        NaehrstoffTabelle[30].kurzname = "Vit. C";
        Sprachtexte[132] = "Intake for ";
        empfehlung_typ g = empfehlung_typ::Leer();
        g.wert[1] = 8000;  // kJ in the file
        g.wert[3] = 50;
        g.wert[4] = 0;     // no recommendation: no bar
        g.wert[5] = 250;
        g.wert[30] = 80;
        EmpfehlungsTabelle[1] = g;
        Personendaten.Empfehlungsgruppe = 1;
        Personendaten.Tage = 1;
        Einstellungen.energieFaktor = 4.184f;
        Einstellungen.referenzModus = 'D';
        Auswahl({1, 3, 4, 5, 30});
        // Energy at 150 %, protein 0 g, carbohydrate 100 %, vitamin C 2.5 %.
        Naehrstoffsumme.fuellen(0);
        Naehrstoffsumme[1] = 12000;
        Naehrstoffsumme[5] = 250;
        Naehrstoffsumme[30] = 2;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TGrafikForm*>(w)) delete w;
        ResetGlobalState();
    }
    static void Auswahl(std::vector<int> k) {
        Einstellungen.auswahl.fuellen(0);
        for (size_t i = 0; i < k.size(); ++i) Einstellungen.auswahl[static_cast<int>(i) + 1] = static_cast<uint8_t>(k[i]);
    }
};

// What the user sees: each nutrient's bar in the colour of its kind, on the drawn picture. The
// selection crosses the borders of the kinds (28/29, 41/42, 68/69, 93/94, 132/133, 139/140).
TEST_F(Grafik, BarsOnThePictureHaveTheColourOfTheirNutrient) {
    const QRgb gelb = qRgb(255, 255, 0), kastanie = qRgb(128, 0, 0), fuchsia = qRgb(255, 0, 255);
    const std::vector<std::pair<int, QRgb>> erwartet = {
        {1, kRot},       {3, kGruen},       {4, gelb},     {5, kastanie},   {8, kWeiss},   {10, fuchsia},
        {28, fuchsia},   {29, kBlau},       {41, kBlau},   {42, kastanie},  {68, kastanie}, {69, kGruen},
        {93, kGruen},    {94, gelb},        {132, gelb},   {133, kastanie}, {134, kBlau},  {135, fuchsia},
        {138, kastanie}, {139, kBlau},      {140, kWeiss}, {224, kWeiss},
    };
    empfehlung_typ g = empfehlung_typ::Leer();
    std::vector<int> auswahl;
    for (const auto& [k, farbe] : erwartet) {
        g.wert[k] = 10;
        Naehrstoffsumme[k] = 10;  // every bar at 100 % (energy: 10 kJ of 10 kJ)
        auswahl.push_back(k);
    }
    EmpfehlungsTabelle[1] = g;
    Auswahl(auswahl);
    Grafikmodell m = AktuelleGrafik();
    ASSERT_EQ(m.zeilen.size(), erwartet.size());
    QImage img = Grafikbild(m, 640, Bildhoehe(m, 0));
    for (size_t r = 0; r < erwartet.size(); ++r) {
        int y = 22 * static_cast<int>(r + 1) + 40 + 10;
        EXPECT_EQ(img.pixel(200, y), erwartet[r].second) << "nutrient " << erwartet[r].first;
    }
}

TEST_F(Grafik, ModelRowsLengthsAndEnergySplit) {
    Grafikmodell m = AktuelleGrafik();
    EXPECT_EQ(m.titel, "Intake ");  // no name: the last four characters dropped
    ASSERT_EQ(m.zeilen.size(), 4u);     // fat has no recommendation
    EXPECT_EQ(m.zeilen[0].naehrstoff, 1);
    EXPECT_NEAR(m.zeilen[0].prozent, 150, 0.001);
    EXPECT_EQ(m.zeilen[0].laenge, 300);
    EXPECT_EQ(m.zeilen[0].text, "(150%)");
    EXPECT_EQ(m.zeilen[1].laenge, 0);
    EXPECT_EQ(m.zeilen[1].text, "(0%)");
    EXPECT_EQ(m.zeilen[2].laenge, 200);
    // 2.5 %: five units, and the text rounds half away from zero.
    EXPECT_EQ(m.zeilen[3].laenge, 5);
    EXPECT_EQ(m.zeilen[3].text, "(3%)");
    EXPECT_EQ(m.zeilen[3].farbe, QColor(kBlau));
    // The shared reference keeps the display unit; the chart used kJ on its own copy.
    EXPECT_NEAR(AktuelleEmpfehlung.wert[1], 8000 / 4.184, 0.01);
    // Only carbohydrate: 100 % of energy, 2 units per per cent.
    EXPECT_TRUE(m.mitEnergie);
    EXPECT_EQ(m.eiweiss, 0);
    EXPECT_EQ(m.kohlenhydrate, 200);
    EXPECT_EQ(Bildhoehe(m, 0), 4 * 22 + 70);
    EXPECT_EQ(Bildhoehe(m, 500), 480);

    Naehrstoffsumme[3] = 20;
    Naehrstoffsumme[4] = 10;
    Naehrstoffsumme[5] = 50;
    Personendaten.PersonName = "Anna";
    m = AktuelleGrafik();
    EXPECT_EQ(m.titel, "Intake for Anna");
    // E = 1560 kJ: 21.8 %, 23.7 % and 54.5 % of energy.
    EXPECT_EQ(m.eiweiss, 44);
    EXPECT_EQ(m.fett, 47);
    EXPECT_EQ(m.kohlenhydrate, 109);
    Naehrstoffsumme[3] = Naehrstoffsumme[4] = Naehrstoffsumme[5] = 0;
    EXPECT_FALSE(AktuelleGrafik().mitEnergie);
    EXPECT_EQ(RundeWeg(-2.5), -3);
    EXPECT_EQ(RundeWeg(2.4999), 2);
}

TEST_F(Grafik, DrawnBarsHaveTheirLengths) {
    Grafikmodell m = AktuelleGrafik();
    QImage img = Grafikbild(m, 640, Bildhoehe(m, 0));
    const int y1 = 22 + 40 + 10;  // middle of row 1
    // Energy at 150 %: red from x 100 to 399 with a black outline, the 100 % line at 298..299.
    EXPECT_EQ(img.pixel(100, y1), kSchwarz);
    EXPECT_EQ(img.pixel(101, y1), kRot);
    EXPECT_EQ(img.pixel(297, y1), kRot);
    EXPECT_EQ(img.pixel(298, y1), kSchwarz);
    EXPECT_EQ(img.pixel(299, y1), kSchwarz);
    EXPECT_EQ(img.pixel(300, y1), kRot);
    EXPECT_EQ(img.pixel(398, y1), kRot);
    EXPECT_EQ(img.pixel(399, y1), kSchwarz);
    EXPECT_EQ(img.pixel(401, y1), kWeiss);
    // Protein at 0 %: no bar; carbohydrate at 100 % ends at the line.
    EXPECT_EQ(img.pixel(150, 2 * 22 + 40 + 10), kWeiss);
    EXPECT_EQ(img.pixel(200, 3 * 22 + 40 + 10), qRgb(128, 0, 0));
    EXPECT_EQ(img.pixel(300, 3 * 22 + 40 + 10), kWeiss);
    // The 100 % line ends below the last row (y 22 n + 61).
    EXPECT_EQ(img.pixel(298, 22 * 4 + 60), kSchwarz);
    EXPECT_EQ(img.pixel(298, 22 * 4 + 62), kWeiss);
    // Energy split: green targets, the red carbohydrate bar of 200 units.
    EXPECT_EQ(img.pixel(440, 5), kGruen);
    EXPECT_EQ(img.pixel(540, 45), kSchwarz);
    EXPECT_EQ(img.pixel(500, 55), kRot);
    EXPECT_EQ(img.pixel(500, 15), kWeiss);

    // The printer's canvas: every coordinate times 7.
    QImage gross(640 * 7, Bildhoehe(m, 0) * 7, QImage::Format_RGB32);
    gross.setDotsPerMeterX(23622);
    gross.setDotsPerMeterY(23622);
    {
        QPainter p(&gross);
        DrawSign(p, m, 7, 640, Bildhoehe(m, 0));
    }
    EXPECT_EQ(gross.pixel(101 * 7, y1 * 7), kRot);
    EXPECT_EQ(gross.pixel(399 * 7 - 3, y1 * 7), kRot);
    EXPECT_EQ(gross.pixel(400 * 7 + 1, y1 * 7), kWeiss);
    EXPECT_EQ(gross.pixel(299 * 7, y1 * 7), kSchwarz);
}

TEST_F(Grafik, PrintsToAPdfPrinter) {
    QTemporaryDir dir;
    for (int zeilen : {4, 80}) {
        std::vector<int> k = {1, 3, 4, 5, 30};
        if (zeilen > 4) {
            for (int i = 100; i < 176; ++i) {
                k.push_back(i);
                EmpfehlungsTabelle[1].wert[i] = 10;
                Naehrstoffsumme[i] = 5;
            }
        }
        Auswahl(k);
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setResolution(600);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        QString datei = dir.path() + QString("/chart%1.pdf").arg(zeilen);
        drucker.setOutputFileName(datei);
        Grafikmodell m = AktuelleGrafik();
        ASSERT_EQ(static_cast<int>(m.zeilen.size()), zeilen);
        EXPECT_TRUE(DruckeGrafik(drucker, m, 640, Bildhoehe(m, 0)));
        EXPECT_GT(QFileInfo(datei).size(), 1000);
    }
}

// A bar far above its reference: the picture widens and the printed page shrinks, so that the
// whole bar and its per-cent text show.
TEST_F(Grafik, TheLongestBarAndItsTextShowOnThePictureAndThePage) {
    Naehrstoffsumme[1] = 8000 * 4;  // 400 %: a bar of 800 units, ending at x 900
    Grafikmodell m = AktuelleGrafik();
    ASSERT_EQ(m.zeilen[0].laenge, 800);
    EXPECT_EQ(Bildbreite(m, 640), 960);
    EXPECT_EQ(Bildbreite(m, 1200), 1200);
    Naehrstoffsumme[1] = 8000;
    EXPECT_EQ(Bildbreite(AktuelleGrafik(), 640), 640);  // 100 % fits the window as it is
    Naehrstoffsumme[1] = 8000 * 4;

    // Is there ink right of x0 in the band of row 1, and none in the picture's last column?
    auto pruefe = [](const QImage& img, int x0, int y0, int y1) {
        bool text = false, amRand = false;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < img.width(); ++x) text = text || img.pixel(x, y) != kWeiss;
            amRand = amRand || img.pixel(img.width() - 1, y) != kWeiss;
        }
        EXPECT_TRUE(text) << "the per-cent text is missing";
        EXPECT_FALSE(amRand) << "something runs off the picture";
    };
    const QImage bild = Grafikbild(m, Bildbreite(m, 640), Bildhoehe(m, 0));
    EXPECT_EQ(bild.pixel(898, 72), kRot);
    EXPECT_EQ(bild.pixel(899, 72), kSchwarz);
    pruefe(bild, 902, 62, 84);

    // A page of 2000 x 3000 pixels at the printer's 600 dpi.
    QImage seite(2000, 3000, QImage::Format_RGB32);
    seite.setDotsPerMeterX(23622);
    seite.setDotsPerMeterY(23622);
    seite.fill(Qt::white);
    {
        QPainter p(&seite);
        ZeichneDruckseite(p, QRectF(0, 0, 2000, 3000), m, 640, Bildhoehe(m, 0));
    }
    const double f = 2000.0 / (960 * 7);
    const int ende = static_cast<int>(900 * 7 * f);
    EXPECT_EQ(seite.pixel(ende - 10, static_cast<int>(72 * 7 * f)), kRot);
    pruefe(seite, ende + 2, static_cast<int>(62 * 7 * f), static_cast<int>(84 * 7 * f));
}

TEST_F(Grafik, WindowRedrawsWhileOpenAndGrowsWithItsRows) {
    auto* f = new TGrafikForm;
    EXPECT_EQ(GrafikOffen, 'y');
    int hoehe = f->Bild().height();
    EXPECT_GE(hoehe, 4 * 22 + 70);
    EXPECT_EQ(f->Bild().pixel(101, 72), kRot);
    // More recommended nutrients while the window is open: the picture grows to show them.
    std::vector<int> k = {1, 3, 4, 5, 30};
    for (int i = 100; i < 140; ++i) {
        k.push_back(i);
        EmpfehlungsTabelle[1].wert[i] = 10;
        Naehrstoffsumme[i] = 10;
    }
    Auswahl(k);
    Naehrstoffsumme[1] = 4000;  // now 50 %
    EXPECT_TRUE(FuehreBefehlAus("GrafikNeuZeichnen"));
    EXPECT_EQ(f->Bild().height(), std::max(44 * 22 + 70, f->ScrollBox1->viewport()->height() - 20));
    EXPECT_EQ(f->Bild().pixel(250, 72), kWeiss);  // the energy bar now ends at x 200
    EXPECT_EQ(f->Bild().pixel(150, 72), kRot);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok);
        f->Button1Click();
        EXPECT_EQ(QApplication::clipboard()->image().size(), f->Bild().size());
    }
    f->show();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(GrafikOffen, 'n');
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Grafik, ClipboardModeShowsNothingAndLeavesNoWindow) {
    QApplication::clipboard()->clear();
    GrafikInZwischenablage();
    EXPECT_EQ(GrafikOffen, 'n');
    QImage bild = QApplication::clipboard()->image();
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.pixel(101, 72), kRot);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TGrafikForm*>(w), nullptr);
}

}  // namespace
