// The survey window's reports and forms offscreen, on the example survey: the word-processor
// report in the built-in rich-text window (its picture goes to the test's output folder), the
// spreadsheet report, the blank data forms, and what a missing file gives.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "fenster/RichText.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/Bericht.h"
#include "survey/Planung.h"
#include "survey/StatistikSeite.h"
#include "tests/Testordner.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct SurveyBerichtFenster : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;
    std::vector<std::string> gezeigt;  // files handed to the built-in rich-text window
    bool eingebaut = false;            // show them in the real built-in window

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
        OptionenInEinstellungen(StandardOptionen(), Einstellungen);
        for (const char* datei : {Berichtsvorlage, FormularDatei(Datenformular::Anthropometrie),
                                  FormularDatei(Datenformular::MortalitaetErweitert),
                                  FormularDatei(Datenformular::MortalitaetEinfach)})
            std::filesystem::copy_file(std::string(KESTRUM_BIN_DIR) + "/" + datei, ordner.Datei(datei));
        Ausgabeumgebung u;
        u.starte = [](const std::string&, const std::vector<std::string>&) { return false; };
        u.zeigeEditor = [this](const std::string& pfad) {
            gezeigt.push_back(pfad);
            if (eingebaut) ZeigeEditor(pfad);
        };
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
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TMainForm*>(w)) w->close();
        SetzeAusgabeumgebung({});
        ResetGlobalState();
    }
    QAction* Menue(const QString& text) const {
        for (QAction* a : f->Extras1->actions()) {
            if (a->text() == text) return a;
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text() == text) return b;
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(SurveyBerichtFenster, WordReportOfTheExampleInTheRichTextWindow) {
    eingebaut = true;
    f->SpeedButton5->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string d = test::Testordner::Lies(gezeigt[0]);
    EXPECT_NE(d.find("3.1 Anthropometric results: children (based on WHO standards 2005)"), std::string::npos);
    // Every mark is filled or deleted.
    EXPECT_FALSE(std::regex_search(d, std::regex("#0[1-9]-[0-9][0-9]|#age0[1-5]"))) << d.substr(0, 400);
    // The 27 children with WHZ or oedema, 3 of them global cases (as the Results page says).
    EXPECT_NE(d.find("n = 27\\tab "), std::string::npos);
    EXPECT_NE(d.find("(3) 11.1 %"), std::string::npos);
    // The survey itself keeps its empty cells.
    EXPECT_FALSE(f->Geaendert());

    TMainForm* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TMainForm*>(w)) editor = m;
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->RichEdit1->toPlainText().indexOf("Table 2. Prevalence of acute malnutrition"), -1);
    editor->resize(1100, 900);
    // The tables in view: Table 1 at the top of the window.
    QApplication::processEvents();
    ASSERT_TRUE(editor->RichEdit1->find("Table 1. Distribution of age and sex"));
    QScrollBar* leiste = editor->RichEdit1->verticalScrollBar();
    leiste->setValue(leiste->value() + editor->RichEdit1->cursorRect().top() - 8);
    const std::string bild = ::testing::TempDir() + "survey_word_report.png";
    EXPECT_TRUE(editor->grab().save(QString::fromStdString(bild)));
    std::cout << "Word-processor report: " << bild << "\n";
}

TEST_F(SurveyBerichtFenster, TheOptionsOfAnOpenedFileAreWhatEveryAnalysisUses) {
    // The settings hold the default age groups and the z range -3..3; the file its own.
    std::string text = test::Testordner::Lies(Beispiel);
    const std::string vorher = "y/n\r\n-3.0\r\n 3.0\r\n6\r\n59\r\n0\r\n18\r\n30\r\n42\r\n54\r\n";
    const size_t p = text.find(vorher);
    ASSERT_NE(p, std::string::npos);
    text.replace(p, vorher.size(), "y/n\r\n-1.0\r\n1.0\r\n0\r\n59\r\n0\r\n12\r\n24\r\n36\r\n48\r\n");
    dialoge->ErwarteOeffnen(ordner.Schreibe("eigene.as", text));
    f->OpenSurvey1Click();
    EXPECT_EQ(f->Edit22->text(), "-1.0");
    EXPECT_EQ(f->AltersEdit[1]->text(), "11");

    f->SpeedButton5->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string wort = test::Testordner::Lies(gezeigt[0]);
    EXPECT_NE(wort.find("0-11\\tab "), std::string::npos);
    EXPECT_EQ(wort.find("6-17\\tab "), std::string::npos);
    Menue("Plausibility Check")->trigger();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_NE(test::Testordner::Lies(gezeigt[1]).find("(mean -1.0, mean +1.0)"), std::string::npos);
    // The results page excludes around the mean by the file's range.
    auto* ergebnisse = static_cast<StatistikSeite*>(f->Graphics);
    f->PageControl1->setCurrentWidget(f->Graphics);
    ergebnisse->excl_pc->setChecked(true);
    const QStringList z = ergebnisse->TR->toPlainText().split('\n');
    ASSERT_EQ(z.size(), 27);
    // -3..3 excludes one WHZ (-12.0); -1..1 a good part of the 26 values.
    ASSERT_TRUE(z[24].startsWith("Z-scores excluded as implausible: ")) << z[24].toStdString();
    EXPECT_GT(z[24].section(' ', -1).toInt(), 5) << z[24].toStdString();
    EXPECT_TRUE(f->excl2_pc->isChecked());

    // A report from the menu while the options page shows edits: they are checked and in force
    // first, as leaving the page would do (an empty range falls back to -3..3).
    f->PageControl1->setCurrentWidget(f->Options);
    f->Edit22->setText("2");
    f->Edit23->setText("-2");
    dialoge->ErwarteMeldung(Knopf::Ok, "lower z-score bound");
    Menue("Plausibility Check")->trigger();
    ASSERT_EQ(gezeigt.size(), 3u);
    EXPECT_NE(test::Testordner::Lies(gezeigt[2]).find("(mean -3.0, mean +3.0)"), std::string::npos);
    EXPECT_EQ(f->Edit22->text(), "-3.0");
    EXPECT_EQ(Einstellungen.zMax, 3.0f);
}

TEST_F(SurveyBerichtFenster, GradedOedemaOfTheExampleInTheWordReport) {
    // Coded by grades, the first two children (WHZ -0.44 and 0.94) with grade 2: with the child
    // of oedema "y" three of the 27 have oedema, and GAM and SAM count them.
    std::string text = test::Testordner::Lies(Beispiel);
    for (const char* zeile : {"\t71.3\tn\t13.8\t", "\t82.1\tn\t14.1\t"}) {
        std::string neu = zeile;
        neu.replace(neu.find("\tn\t"), 3, "\t2\t");
        const size_t p = text.find(zeile);
        ASSERT_NE(p, std::string::npos) << zeile;
        text.replace(p, neu.size(), neu);
    }
    const size_t p = text.find("birthdate\r\ny/n\r\n");
    ASSERT_NE(p, std::string::npos);
    text.replace(p, 16, "birthdate\r\n0,1,2,3\r\n");
    dialoge->ErwarteOeffnen(ordner.Schreibe("grade.as", text));
    f->OpenSurvey1Click();
    EXPECT_EQ(f->P_(spalte::WHZ, 1), "");
    EXPECT_TRUE(f->RadioButton16->isChecked());
    f->SpeedButton5->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string d = test::Testordner::Lies(gezeigt[0]);
    EXPECT_NE(d.find("The prevalence of oedema is 11.1 %"), std::string::npos);
    EXPECT_NE(d.find("n = 27\\tab "), std::string::npos);
    EXPECT_NE(d.find("(5) 18.5 %"), std::string::npos);  // global: 3 by WHZ or "y", 2 by grade
    // No interval bound below 0 anywhere ("-0.6 - 22.1 95 % C.I.", "(-5.77-23.55)").
    std::smatch m;
    EXPECT_FALSE(std::regex_search(d, m, std::regex("-[0-9]+\\.[0-9]+ - |\\(-[0-9]+\\.[0-9]"))) << m.str();
}

TEST_F(SurveyBerichtFenster, WordReportWithoutItsTemplate) {
    std::filesystem::remove(ordner.Datei(Berichtsvorlage));
    dialoge->ErwarteMeldung(Knopf::Ok, "model_nutrition_assessment_report.rtf");
    Menue("Report in Word Processor")->trigger();
    EXPECT_TRUE(gezeigt.empty());
}

TEST_F(SurveyBerichtFenster, SpreadsheetReportFromTheMenuAndTheButton) {
    const QString titel = f->windowTitle();
    // Without a spreadsheet program the table ends in the rich-text window.
    f->SpeedButton15->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string t = test::Testordner::Lies(gezeigt[0]);
    EXPECT_EQ(t.rfind("\xEF\xBB\xBF" "Anthropometric survey: Example survey, three clusters\r\n", 0), 0u) << t.substr(0, 200);
    for (const char* gruppe : {"ALL", "CLUSTER", "SEX", "MONTHS"})
        EXPECT_NE(t.find(std::string(" ") + gruppe + " ######"), std::string::npos) << gruppe;
    EXPECT_NE(t.find("group 18 to 30 (n="), std::string::npos);
    EXPECT_EQ(f->windowTitle(), titel);
    Menue("Report in Spreadsheet")->trigger();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(test::Testordner::Lies(gezeigt[1]), t);
}

TEST_F(SurveyBerichtFenster, SpreadsheetTextsSayTheirCharacterSetAndEndEveryLineAlike) {
    // A place named beyond ASCII in the survey's own column, "±" in every statistics line.
    f->Daten().daten.Setze(16, 1, "Kas\xE0");
    const auto pruefe = [](const std::string& t, const std::string& was) {
        // UTF-8 after its byte-order mark: what a spreadsheet's import recognises by itself.
        EXPECT_EQ(t.rfind("\xEF\xBB\xBF", 0), 0u) << was;
        const std::string rest = t.substr(std::min<size_t>(3, t.size()));
        EXPECT_TRUE(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())).toUtf8().toStdString() == rest)
            << was << ": not UTF-8";
        // One line end throughout, the file's last line ended too.
        size_t lf = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\n') {
                ++lf;
                EXPECT_TRUE(i > 0 && t[i - 1] == '\r') << was << ": a line feed alone at byte " << i;
            }
            if (t[i] == '\r') {
                EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << was << ": a CR alone at byte " << i;
            }
        }
        EXPECT_GT(lf, 3u) << was;
        EXPECT_EQ(t.substr(t.size() - 2), "\r\n") << was;
    };
    f->SpeedButton15->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    const std::string bericht = test::Testordner::Lies(gezeigt[0]);
    pruefe(bericht, "table report");
    EXPECT_NE(bericht.find(" \xC2\xB1 "), std::string::npos);
    EXPECT_EQ(bericht.find("\xB1 "), bericht.find(" \xC2\xB1 ") + 2) << "a Windows-1252 plus-minus sign";

    f->SpeedButton4->click();  // saves the survey first
    ASSERT_EQ(gezeigt.size(), 2u);
    const std::string kopie = test::Testordner::Lies(gezeigt[1]);
    pruefe(kopie, "spreadsheet copy");
    EXPECT_NE(kopie.find("\tKas\xC3\xA0\t"), std::string::npos);

    // Without a spreadsheet the built-in window shows the table with its characters.
    eingebaut = true;
    f->SpeedButton15->click();
    ASSERT_EQ(gezeigt.size(), 3u);
    TMainForm* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TMainForm*>(w)) editor = m;
    ASSERT_NE(editor, nullptr);
    const QString text = editor->RichEdit1->toPlainText();
    EXPECT_TRUE(text.startsWith("Anthropometric survey: Example survey")) << text.left(60).toStdString();
    EXPECT_NE(text.indexOf(QString::fromUtf8(" \u00B1 ")), -1);
    EXPECT_EQ(text.indexOf(QChar(0xC2)), -1);
}

TEST_F(SurveyBerichtFenster, BlankDataForms) {
    const std::pair<QString, Datenformular> formulare[] = {
        {"Form for anthropometric survey", Datenformular::Anthropometrie},
        {"Oxlane Standard form", Datenformular::MortalitaetErweitert},
        {"Simple form (one sheet/cluster)", Datenformular::MortalitaetEinfach}};
    for (const auto& [text, formular] : formulare) {
        gezeigt.clear();
        Menue(text)->trigger();
        ASSERT_EQ(gezeigt.size(), 1u) << text.toStdString();
        // Shown as it stands: the file's lines joined, then the closing brace.
        const std::string d = test::Testordner::Lies(gezeigt[0]);
        EXPECT_EQ(d, *LiesVerbunden(ordner.Datei(FormularDatei(formular))) + "}\r\n") << text.toStdString();
    }
    std::filesystem::remove(ordner.Datei(FormularDatei(Datenformular::MortalitaetEinfach)));
    gezeigt.clear();
    dialoge->ErwarteMeldung(Knopf::Ok, "data_form_mortality_simple.rtf");
    Menue("Simple form (one sheet/cluster)")->trigger();
    EXPECT_TRUE(gezeigt.empty());
}

}  // namespace
}  // namespace kestrum
