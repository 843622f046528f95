// The import and the table tools in the survey window, offscreen: a dBase table of the example
// survey imported through the assignment dialog, filtered to one cluster and back, saved; a
// broken file; sort, merge, the double-entry report, paste and the spreadsheet copy through their
// dialogs and commands.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "survey/Anthro_f.h"
#include "survey/Doppelfenster.h"
#include "survey/Filter.h"
#include "survey/Filterfenster.h"
#include "survey/Importdialog.h"
#include "survey/Sortierfenster.h"
#include "survey/SurveyDatei.h"
#include "survey/Zusammenfuehrenfenster.h"
#include "tests/Testordner.h"
#include "tests/survey/test_import_dateien.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct ImportFenster : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;
    std::vector<std::string> gezeigt;  // reports and tables the built-in window showed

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
        Einstellungen.zMin = -3;
        Einstellungen.zMax = 3;
        Einstellungen.alterVon = 6;
        Einstellungen.alterBis = 59.99f;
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

    // The example survey as a dBase table: its dates as dBase date fields, its other columns as
    // text or number fields of the width their values need.
    std::string BeispielAlsDbf() {
        Survey s;
        s.Neu("01.01.2024");
        LiesSurvey(test::Testordner::Lies(Beispiel), s);
        test::Dbfbeschreibung b;
        const int spalten = s.daten.LetzteBenannteSpalte();
        for (int c = 1; c <= spalten; ++c) {
            int breite = 1;
            for (int r = 1; r < s.daten.Zeilen(); ++r) breite = std::max<int>(breite, static_cast<int>(s.daten.Zelle(c, r).size()));
            const bool datum = c == spalte::SURVDATE || c == spalte::BIRTHDAT;
            const bool zahl = c >= spalte::MONTHS && c != spalte::EDEMA && c != 16;
            b.felder.push_back({s.daten.Name(c), datum ? 'D' : zahl ? 'N' : 'C', datum ? 8 : breite});
        }
        for (int r = 1; r < s.daten.Zeilen() && !s.daten.Zelle(spalte::ID, r).empty(); ++r) {
            std::vector<std::string> satz;
            for (int c = 1; c <= spalten; ++c) {
                std::string w = OhneAnfLeer(s.daten.Zelle(c, r));
                if ((c == spalte::SURVDATE || c == spalte::BIRTHDAT) && w.size() == 10)
                    w = w.substr(6, 4) + w.substr(3, 2) + w.substr(0, 2);  // dd.mm.yyyy -> yyyymmdd
                satz.push_back(w);
            }
            b.saetze.push_back(satz);
        }
        const Bytes d = test::Dbf(b);
        return ordner.Schreibe("example.dbf", std::string(d.begin(), d.end()));
    }
    Tepif* Dialog() { return Einzelfenster<Tepif>::Instanz(); }
    TFilter_Form* Filterdialog() { return Einzelfenster<TFilter_Form>::Instanz(); }
    std::vector<std::string> Spalte(int c) const {
        std::vector<std::string> v;
        for (int r = 1; r < f->Daten().daten.Zeilen() && !f->P_(spalte::ID, r).empty(); ++r) v.push_back(f->P_(c, r));
        return v;
    }
    void Filtere(const char* variable, const QString& gleich) {
        f->FilterClick();
        TFilter_Form* d = Filterdialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible());
        d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(QString::fromLatin1(variable)));
        d->g1->setText(gleich);
        d->BitBtn1->click();
    }
};

TEST_F(ImportFenster, ADbaseTableOfTheExampleIsImportedFilteredAndSaved) {
    const std::string dbf = BeispielAlsDbf();
    dialoge->ErwarteOeffnen(dbf);
    f->ImportClick();
    Tepif* d = Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->Label1->text(), "DBase");
    for (int k = 0; k < 12; ++k) EXPECT_EQ(d->ComboBox[k]->currentText(), d->Edit[k]->text()) << k;
    EXPECT_TRUE(d->Datumsformat[0]->isChecked());
    EXPECT_NE(d->NichtZugeordnetLabel->text().indexOf("_WAZ, _HAZ, _WHZ, VILLAGE, HB"), -1)
        << d->NichtZugeordnetLabel->text().toStdString();
    // A field goes to one variable: choosing MUAC's field for WEIGHT takes it from MUAC.
    d->Waehle(spalte::WEIGHT, 11);
    EXPECT_EQ(d->ComboBox[spalte::MUAC - 1]->currentText(), "");
    EXPECT_NE(d->NichtZugeordnetLabel->text().indexOf("_WEIGHT"), -1);
    EXPECT_NE(d->NichtZugeordnetLabel->text().indexOf("Variables no field fills: MUAC."), -1);
    d->Waehle(spalte::MUAC, 11);
    d->Waehle(spalte::WEIGHT, 8);
    EXPECT_EQ(d->ComboBox[spalte::MUAC - 1]->currentText(), "MUAC");
    EXPECT_EQ(d->ComboBox[spalte::WEIGHT - 1]->currentText(), "WEIGHT");
    d->BitBtn1->click();
    EXPECT_FALSE(d->isVisible());

    // The example read as a survey file, for comparison: the same children, the same z-scores.
    SurveyLesebericht bericht;
    const std::optional<Survey> vergleich = OeffneSurveyDatei(Beispiel, f->Daten(), bericht);
    ASSERT_TRUE(vergleich);
    EXPECT_EQ(Spalte(spalte::ID).size(), 30u);
    for (int c : {spalte::CLUSTER, spalte::SEX, spalte::MONTHS, spalte::WEIGHT, spalte::WAZ, spalte::HAZ, spalte::WHZ})
        for (int r = 1; r <= 30; ++r) EXPECT_EQ(f->P_(c, r), vergleich->daten.Zelle(c, r)) << c << ", row " << r;
    EXPECT_EQ(f->P_(spalte::SURVDATE, 1), SystemJahrVierstellig() ? "12.03.2024" : "12.03.24");
    EXPECT_EQ(f->PG->Cell(spalte::WAZ, 2), vergleich->daten.Zelle(spalte::WAZ, 2));
    EXPECT_EQ(f->PG->Cell(19, 0), "VILLAGE");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_TRUE(f->Daten().datei.empty());
    EXPECT_NE(f->windowTitle().indexOf("(30 children)"), -1) << f->windowTitle().toStdString();
    // The caption names the file Save will propose; until then the report names the file the
    // data came from.
    const std::string alsSurvey = dbf.substr(0, dbf.size() - 4) + ".as";
    EXPECT_NE(f->windowTitle().indexOf(QString::fromStdString(alsSurvey)), -1) << f->windowTitle().toStdString();
    EXPECT_EQ(f->windowTitle().indexOf(QString::fromStdString(dbf)), -1) << f->windowTitle().toStdString();
    f->SpeedButton15->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].rfind("\xEF\xBB\xBF" "Anthropometric survey: " + dbf + "\r\n", 0), 0u) << gezeigt[0].substr(0, 80);

    // Filter to cluster 2, and back.
    Filtere("CLUSTER", "2");
    EXPECT_EQ(Spalte(spalte::ID), (std::vector<std::string>{"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(f->Filter->text(), "Filter on");
    EXPECT_EQ(f->PG->Cell(spalte::ID, 1), "11");
    EXPECT_NE(f->windowTitle().indexOf("(10 children)"), -1);
    f->FilterClick();
    ASSERT_TRUE(Filterdialog()->Button5->isEnabled());
    Filterdialog()->Button5->click();
    EXPECT_EQ(Spalte(spalte::ID).size(), 30u);
    EXPECT_EQ(f->Filter->text(), "Filter");
    EXPECT_FALSE(FilterEntfernbar(f->Daten()));

    // Save: the imported survey has no name yet; the file it came from stays as it was.
    const std::string vorher = test::Testordner::Lies(dbf);
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(ordner.Datei("north"));
    ASSERT_TRUE(f->SaveClick());
    EXPECT_EQ(f->Daten().datei, ordner.Datei("north.as"));
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(test::Testordner::Lies(dbf), vorher);
    const std::optional<Survey> wieder = OeffneSurveyDatei(ordner.Datei("north.as"), f->Daten(), bericht);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->daten.Zelle(spalte::WHZ, 30), f->P_(spalte::WHZ, 30));
    EXPECT_EQ(wieder->daten.Name(19), "VILLAGE");
}

TEST_F(ImportFenster, AFilteredSurveyIsSavedUnderANewNameAndAnotherSurveyEndsTheFilter) {
    const std::string pfad = ordner.Schreibe("example.as", test::Testordner::Lies(Beispiel));
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    Filtere("SEX", "f");
    ASSERT_TRUE(FilterEntfernbar(f->Daten()));
    // A correction typed into the filtered rows: removing the filter asks first, No keeps it.
    f->Daten().daten.Setze(spalte::MUAC, 1, "14.0");
    f->FilterClick();
    dialoge->ErwarteMeldung(Knopf::Nein, "changed after the filter");
    Filterdialog()->Button5->click();
    EXPECT_TRUE(FilterEntfernbar(f->Daten()));
    EXPECT_EQ(f->P_(spalte::MUAC, 1), "14.0");
    Filterdialog()->close();

    // Save goes to Save as. A write that fails leaves the name, the filter and the rows behind it.
    const bool markiert = f->Geaendert();
    dialoge->ErwarteMeldung(Knopf::Ok, "filter is active");
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(ordner.Datei("no-such-folder/girls.as"));
    dialoge->ErwarteMeldung(Knopf::Ok, "no-such-folder");
    EXPECT_FALSE(f->SaveClick());
    EXPECT_EQ(f->Daten().datei, pfad);
    EXPECT_EQ(f->Filter->text(), "Filter on");
    ASSERT_TRUE(FilterEntfernbar(f->Daten()));
    EXPECT_EQ(f->Geaendert(), markiert);

    // Then the rows shown become a survey of their own.
    dialoge->ErwarteMeldung(Knopf::Ok, "filter is active");
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(ordner.Datei("girls.as"));
    ASSERT_TRUE(f->SaveClick());
    EXPECT_EQ(f->Filter->text(), "Filter");
    EXPECT_FALSE(FilterEntfernbar(f->Daten()));
    EXPECT_EQ(test::Testordner::Lies(pfad), test::Testordner::Lies(Beispiel));

    // Another filter, then Open: the backup of this survey goes with it.
    Filtere("CLUSTER", "1");
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    EXPECT_EQ(f->Filter->text(), "Filter");
    f->FilterClick();
    EXPECT_FALSE(Filterdialog()->Button5->isEnabled());
    Filterdialog()->close();
}

// The filter and sort dialogs stay open while the survey changes: a variable added in front of
// the chosen one moves it, and OK acts on the variable the dialog shows.
TEST_F(ImportFenster, TheFilterAndSortDialogsActOnTheVariableTheyShow) {
    const std::string pfad = ordner.Schreibe("example.as", test::Testordner::Lies(Beispiel));
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    auto hinzufuegen = [&] {
        f->PG->SetCurrent(16, 1);
        dialoge->ErwarteEingabe(std::string("visit"));
        f->AddVariableClick();
    };

    f->PG->SetCurrent(17, 1);
    f->SortClick();
    TSort_Form* sortieren = Einzelfenster<TSort_Form>::Instanz();
    ASSERT_EQ(sortieren->ComboBox1->currentText(), "HB");
    hinzufuegen();
    ASSERT_EQ(f->Daten().daten.Name(18), "HB");
    sortieren->BitBtn1->click();
    EXPECT_EQ(f->P_(spalte::ID, 1), "2");  // the lowest haemoglobin, 9.6
    EXPECT_EQ(f->P_(18, 1), "9.6");

    f->PG->SetCurrent(17, 1);
    f->FilterClick();
    ASSERT_EQ(Filterdialog()->ComboBox1->currentText(), "VILLAGE");
    hinzufuegen();
    ASSERT_EQ(f->Daten().daten.Name(18), "VILLAGE");
    Filterdialog()->g1->setText("Kasa");
    Filterdialog()->BitBtn1->click();
    EXPECT_EQ(Spalte(spalte::ID).size(), 10u);
    EXPECT_EQ(f->P_(18, 10), "Kasa");
}

TEST_F(ImportFenster, ABrokenFileIsNamedAndTheSurveyStays) {
    f->PG->SetCurrent(spalte::MUAC, 1);
    f->Daten().daten.Setze(spalte::MUAC, 1, "13.5");
    f->Ereignis(SurveyEreignis::Tippen);
    Bytes kaputt(40, 0);
    kaputt[8] = 200;  // a header of 200 bytes in a file of 40
    const std::string pfad = ordner.Schreibe("broken.dbf", std::string(kaputt.begin(), kaputt.end()));
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    dialoge->ErwarteOeffnen(pfad);
    dialoge->ErwarteMeldung(Knopf::Ok, "File could not be read: " + pfad);
    f->ImportClick();
    EXPECT_FALSE(Dialog() && Dialog()->isVisible());
    EXPECT_EQ(f->P_(spalte::MUAC, 1), "13.5");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(Einstellungen.letzterOrdner, ordner.Pfad());
}

TEST_F(ImportFenster, SortMergeDoubleEntryPasteAndSpreadsheetThroughTheWindow) {
    const std::string pfad = ordner.Schreibe("example.as", test::Testordner::Lies(Beispiel));
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();

    // Sort by WEIGHT: the lightest child first.
    f->PG->SetCurrent(spalte::WEIGHT, 3);
    f->SortClick();
    TSort_Form* sortieren = Einzelfenster<TSort_Form>::Instanz();
    ASSERT_NE(sortieren, nullptr);
    EXPECT_EQ(sortieren->ComboBox1->currentText(), "WEIGHT");
    EXPECT_EQ(sortieren->ComboBox2->currentText(), "");
    sortieren->BitBtn1->click();
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "2.5");
    EXPECT_EQ(f->P_(spalte::ID, 1), "5");
    EXPECT_TRUE(f->Geaendert());

    // Paste two children after the last one.
    QGuiApplication::clipboard()->setText(QString(QChar(0xFEFF)) +  // as a spreadsheet's UTF-8 text starts
                                          "14.03.2024\t3\t3\t31\t27\tmale\t\t24,5\t12,5\t85,0\r\n"
                                          "14.03.2024\t3\t3\t32\t27\tfemale\t\t13.0\t9.1\t74.2\r\n");
    f->PG->SetCurrent(spalte::SURVDATE, 31);
    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    f->Apaste->click();
    EXPECT_EQ(f->P_(spalte::SURVDATE, 31), "14.03.2024");
    EXPECT_EQ(f->P_(spalte::SEX, 31), "m");
    EXPECT_EQ(f->P_(spalte::WEIGHT, 31), "12.5");
    EXPECT_FALSE(f->P_(spalte::WAZ, 32).empty());
    EXPECT_NE(f->windowTitle().indexOf("(32 children)"), -1);

    // The spreadsheet copy saves first, then shows the table with the per cent of median.
    f->CopytoExcel1->trigger();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].rfind("\xEF\xBB\xBFSURVDATE\tCLUSTER", 0), 0u);
    EXPECT_NE(gezeigt[0].find("\tWHZ\tWAM\tHAM\tWHM\tVILLAGE\t"), std::string::npos);
    EXPECT_NE(gezeigt[0].find("Reference: WHO standards 2005"), std::string::npos);
    EXPECT_FALSE(f->Geaendert());

    // A second entry of the example with the weight of child 2 changed.
    const std::string erste = test::Testordner::Lies(Beispiel);
    std::string zweite = erste;
    const size_t p = zweite.find("\t11.9\t82.1\t");
    ASSERT_NE(p, std::string::npos);
    zweite.replace(p, 6, "\t19.1\t");
    ordner.Schreibe("entry1.as", erste);
    ordner.Schreibe("entry2.as", zweite);
    f->doubleentry->trigger();
    Tdoublef* doppel = Einzelfenster<Tdoublef>::Instanz();
    ASSERT_NE(doppel, nullptr);
    doppel->Datei1->SetzeOrdner(ordner.Pfad());
    doppel->Datei2->SetzeOrdner(ordner.Pfad());
    doppel->Datei1->Waehle({"entry1.as"});
    doppel->Datei2->Waehle({"entry2.as"});
    doppel->BitBtn1->click();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_NE(gezeigt[1].find("\\tab entry1.as\\tab entry2.as\\b0\\par 2\\tab WEIGHT\\tab 11.9\\tab 19.1\\par \\pard"),
              std::string::npos)
        << gezeigt[1];
    // Without a file in both lists: the message, no report.
    f->doubleentryClick();
    doppel->Datei2->Waehle({});
    dialoge->ErwarteMeldung(Knopf::Ok, "both lists");
    doppel->BitBtn1->click();
    EXPECT_EQ(gezeigt.size(), 2u);

    // Merge the two entries into a new survey.
    f->Mergingofsurveys1->trigger();
    TMerge_Form* merge = Einzelfenster<TMerge_Form>::Instanz();
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(merge->isVisible());
    EXPECT_EQ(f->P_(spalte::ID, 2), "");
    merge->Dateien->SetzeOrdner(ordner.Pfad());
    merge->Dateien->Waehle({"entry1.as", "entry2.as"});
    merge->BitBtn1->click();
    EXPECT_FALSE(merge->isVisible());
    EXPECT_EQ(Spalte(spalte::ID).size(), 60u);
    EXPECT_EQ(f->P_(spalte::WEIGHT, 32), "19.1");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_TRUE(f->Daten().datei.empty());
}

TEST_F(ImportFenster, TheCommandsOfTheWindowLeadToTheirDialogs) {
    dialoge->ErwarteOeffnen(std::nullopt);
    f->Import->trigger();
    f->Sort->click();
    EXPECT_TRUE(Einzelfenster<TSort_Form>::Instanz()->isVisible());
    f->Filter->click();
    EXPECT_TRUE(Filterdialog()->isVisible());
    dialoge->ErwarteMeldung(Knopf::Nein, "clipboard");
    f->PasteDatefromClipboard1->trigger();
    dialoge->ErwarteMeldung(Knopf::Nein, "clipboard");
    f->Apaste->click();
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(std::nullopt);
    f->SpeedButton4->click();
    EXPECT_TRUE(gezeigt.empty());

    SetzeHilfeOrdner(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/help/");
    f->doubleentry->trigger();
    Einzelfenster<Tdoublef>::Instanz()->HilfeKnopf->click();
    EXPECT_EQ(AktuelleHilfeseite(), "survey-tools.html");
    SchliesseHilfe();
}

}  // namespace
}  // namespace kestrum
