#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/RichText.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <fstream>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

struct Aufruf {
    std::string programm;
    std::vector<std::string> argumente;
    bool operator==(const Aufruf&) const = default;
};

class Ausgabe : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = fs::temp_directory_path() / ("kestrum-ausgabe-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
        Programmordner = ordner_.string() + "/";
        for (int n : {23, 24, 306, 391, 410}) Sprachtexte[n] = "text " + std::to_string(n);
        Einstellungen.grafikDruck = 'n';
        Einstellungen.ausgabeOption = ' ';
        Ausgabeumgebung u;
        u.starte = [this](const std::string& p, const std::vector<std::string>& a) {
            aufrufe_.push_back({p, a});
            return erfolgreich_.count(p) > 0;
        };
        u.zeigeEditor = [this](const std::string& p) { editor_.push_back(p); };
        u.zwischenablageBild = [this] { return bild_; };
        SetzeAusgabeumgebung(u);
    }
    void TearDown() override {
        fs::remove_all(ordner_);
        ResetGlobalState();
    }
    std::string P(const std::string& name) const { return Programmordner + name; }

    fs::path ordner_;
    std::set<std::string> erfolgreich_;
    std::vector<Aufruf> aufrufe_;
    std::vector<std::string> editor_;
    QImage bild_;
};

TEST_F(Ausgabe, ReportFallbackChain) {
    struct Fall {
        const char* name;
        std::string art, programm, vorlage;
        char grafik;
        std::set<std::string> startetNur;
        std::vector<Aufruf> erwartet;
        std::vector<std::string> meldungen;
        bool imEditor;
    };
    const std::string rtf = Programmordner + "noname.rtf";
    const std::vector<Fall> faelle = {
        {"word kind without template starts directly", "ww", "/opt/office/lowriter", "", 'n',
         {"/opt/office/lowriter"}, {{"/opt/office/lowriter", {rtf}}}, {}, false},
        {"office kind starts directly", "oo", "/usr/bin/soffice", "", 'n', {"/usr/bin/soffice"},
         {{"/usr/bin/soffice", {rtf}}}, {}, false},
        {"office kind failing: text 391, editor", "oo", "/usr/bin/soffice", "", 'n', {},
         {{"/usr/bin/soffice", {rtf}}}, {"text 391"}, true},
        {"word kind failing: text 24, editor", "ww", "/usr/bin/lowriter", "", 'n', {},
         {{"/usr/bin/lowriter", {rtf}}}, {"text 24"}, true},
        {"no word processor configured", "ww", "", "", 'n', {}, {}, {"text 24"}, true},
        {"graphics printing goes through the output step", "ww", "/usr/bin/lowriter", "", 'g',
         {"/usr/bin/lowriter"}, {{"/usr/bin/lowriter", {rtf}}}, {}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        aufrufe_.clear();
        editor_.clear();
        erfolgreich_ = f.startetNur;
        Einstellungen.textprogrammArt = f.art;
        Einstellungen.textprogramm = f.programm;
        Einstellungen.wordVorlage = f.vorlage;
        Einstellungen.grafikDruck = f.grafik;
        Dokument = "{\\rtf1 Report {M\\'fcller}\\par ";
        SkriptDialogeScope dlg;
        for (const auto& m : f.meldungen) dlg->ErwarteMeldung(Knopf::Ok, m);
        ZeigeRtf();
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(aufrufe_, f.erwartet);
        EXPECT_EQ(editor_, f.imEditor ? std::vector<std::string>{rtf} : std::vector<std::string>{});
        EXPECT_EQ(AusgabeDatei, "noname.rtf");
        if (f.grafik == 'n') {
            EXPECT_EQ(LiesDateiText(rtf), Dokument + "}\r\n");
        }
        EXPECT_EQ(DateiExistiert(P("zwischen.dat")), f.grafik != 'n');
        fs::remove(P("zwischen.dat"));
    }
}

TEST_F(Ausgabe, TemplateAndChartAreHandedOverAndPlacedInTheReport) {
    Einstellungen.textprogrammArt = "ww";
    Einstellungen.textprogramm = "/usr/bin/lowriter";
    erfolgreich_ = {"/usr/bin/lowriter"};
    std::string vorlage = P("Letter head.rtf");
    SchreibeDateiSicher(vorlage,
                        "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Times New Roman;}}\\paperw12240"
                        "\\margl1800 \\b Practice letterhead\\b0\\par}");
    Einstellungen.wordVorlage = vorlage;
    Einstellungen.grafikDruck = 'g';
    Einstellungen.ausgabeOption = 'y';
    bild_ = QImage(40, 20, QImage::Format_RGB32);
    bild_.fill(Qt::red);
    Dokument = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\pard\\f0\\fs24 Report body\\par ";
    SkriptDialogeScope dlg;
    ZeigeRtf();
    EXPECT_EQ(LiesDateiText(P("zwischen.dat")), Programmordner + "\r\ny\r\n" + vorlage + "\r\n");
    RtfDokument d = LiesRtf(LiesDateiText(P("noname.rtf")));
    ASSERT_EQ(d.absaetze.size(), 3u);
    EXPECT_EQ(d.papierBreite, 12240);  // the template's page
    EXPECT_EQ(d.randLinks, 1800);
    EXPECT_EQ(d.absaetze[0].laeufe[0].text, "Practice letterhead");
    EXPECT_EQ(d.absaetze[1].laeufe[0].text, "Report body");
    // The report's Times New Roman is the template's font 1.
    EXPECT_EQ(d.absaetze[1].laeufe[0].format.schrift, 1);
    ASSERT_EQ(d.absaetze[2].laeufe.size(), 1u);
    EXPECT_EQ(d.absaetze[2].laeufe[0].bild.size(), QSize(40, 20));
    EXPECT_EQ(aufrufe_, (std::vector<Aufruf>{{"/usr/bin/lowriter", {P("noname.rtf")}}}));

    // Without a picture waiting, the report is only framed; an unreadable template is left out.
    Einstellungen.ausgabeOption = ' ';
    Einstellungen.wordVorlage = P("missing.rtf");
    ZeigeRtf();
    EXPECT_EQ(UebergabeInhalt(Programmordner, ' ', P("missing.rtf")),
              Programmordner + "\r\n \r\n" + P("missing.rtf") + "\r\n");
    RtfDokument ohne = LiesRtf(LiesDateiText(P("noname.rtf")));
    ASSERT_EQ(ohne.absaetze.size(), 1u);
    EXPECT_EQ(ohne.absaetze[0].laeufe[0].text, "Report body");
}

TEST_F(Ausgabe, HeldReportFileGoesUnderAFreshName) {
    Einstellungen.textprogrammArt = "oo";
    Einstellungen.textprogramm = "/usr/bin/soffice";
    erfolgreich_ = {"/usr/bin/soffice"};
    // A folder of that name cannot be replaced by a file, like a file another program holds.
    fs::create_directories(P("noname.rtf") + "/x");
    Dokument = "{\\rtf1 r\\par ";
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "text 23");
    ZeigeRtf();
    EXPECT_EQ(AusgabeDatei, "noname1.rtf");
    EXPECT_EQ(LiesDateiText(P("noname1.rtf")), "{\\rtf1 r\\par }\r\n");
    EXPECT_EQ(aufrufe_, (std::vector<Aufruf>{{"/usr/bin/soffice", {P("noname1.rtf")}}}));
}

TEST_F(Ausgabe, UnwritableFolderReportsTheErrorAndShowsNothing) {
    Programmordner = ordner_.string() + "/does-not-exist/";
    Einstellungen.textprogrammArt = "oo";
    Einstellungen.textprogramm = "/usr/bin/soffice";
    Dokument = "{\\rtf1 r\\par ";
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "text 23");
    EXPECT_THROW(ZeigeRtf(), EinAusgabeFehler);
    EXPECT_TRUE(aufrufe_.empty());
    EXPECT_TRUE(editor_.empty());
}

TEST_F(Ausgabe, TableFallbackChain) {
    struct Fall {
        const char* name;
        std::string art, programm;
        std::set<std::string> startetNur;
        std::vector<Aufruf> erwartet;
        bool imEditor;
    };
    const std::string txt = Programmordner + "excel.txt";
    const std::vector<Fall> faelle = {
        {"word's folder gives the spreadsheet", "ww", "C:\\Office\\WINWORD.EXE", {"C:\\Office\\excel.exe"},
         {{"C:\\Office\\excel.exe", {txt}}}, false},
        {"writer module gives the calc module", "oo", "/opt/office/program/swriter", {"/opt/office/program/scalc"},
         {{"/opt/office/program/scalc", {txt}}}, false},
        {"lowriter gives localc", "oo", "/usr/bin/lowriter", {"/usr/bin/localc"}, {{"/usr/bin/localc", {txt}}}, false},
        {"office launcher with its calc switch", "oo", "/usr/bin/soffice", {"/usr/bin/soffice"},
         {{"/usr/bin/soffice", {"--calc", txt}}}, false},
        {"a plain editor opens the table itself", "ww", "/usr/bin/wordpad", {"/usr/bin/wordpad"},
         {{"/usr/bin/wordpad", {txt}}}, false},
        {"spreadsheet missing: the word processor", "oo", "/usr/bin/lowriter", {"/usr/bin/lowriter"},
         {{"/usr/bin/localc", {txt}}, {"/usr/bin/lowriter", {txt}}}, false},
        {"nothing starts: the built-in window", "oo", "/usr/bin/lowriter", {},
         {{"/usr/bin/localc", {txt}}, {"/usr/bin/lowriter", {txt}}}, true},
        {"nothing configured", "ww", "", {}, {}, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        aufrufe_.clear();
        editor_.clear();
        fs::remove(P("noname.rtf"));
        erfolgreich_ = f.startetNur;
        Einstellungen.textprogrammArt = f.art;
        Einstellungen.textprogramm = f.programm;
        SchreibeDateiSicher(P("noname.rtf"), "old report");
        Dokument = "Food\tAmount\nBread\t50";
        SkriptDialogeScope dlg;
        if (f.imEditor) dlg->ErwarteMeldung(Knopf::Ok, "text 410");
        ZeigeTabelle();
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(aufrufe_, f.erwartet);
        if (f.imEditor) {
            EXPECT_EQ(editor_, std::vector<std::string>{P("noname.rtf")});
            EXPECT_FALSE(DateiExistiert(txt));
            EXPECT_EQ(LiesDateiText(P("noname.rtf")), "Food\tAmount\nBread\t50\r\n");
        } else {
            EXPECT_TRUE(editor_.empty());
            EXPECT_EQ(LiesDateiText(txt), "Food\tAmount\nBread\t50\r\n");
        }
    }
}

TEST_F(Ausgabe, EditorLoadsOnceAsksBeforeDroppingEditsAndSavesRtf) {
    std::string bericht = P("noname.rtf");
    SchreibeDateiSicher(bericht, "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\margl1133\\pard"
                                 "\\qc\\b Diet plan\\b0\\par\\tqdec\\tx4400 Bread\\tab 50 g\\par}\r\n");
    SkriptDialogeScope dlg;
    auto* f = new TMainForm(bericht);
    EXPECT_EQ(f->RichEdit1->document()->blockCount(), 2);
    EXPECT_EQ(f->RichEdit1->document()->findBlockByNumber(0).text(), "Diet plan");
    EXPECT_EQ(f->RichEdit1->document()->findBlockByNumber(1).blockFormat().tabPositions().size(), 1);
    EXPECT_TRUE(f->Dokumentname().empty());
    EXPECT_FALSE(f->Geaendert());
    // A new report written meanwhile does not replace what the window shows.
    SchreibeDateiSicher(bericht, "{\\rtf1 other\\par}");
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->RichEdit1->document()->findBlockByNumber(0).text(), "Diet plan");

    f->RichEdit1->moveCursor(QTextCursor::End);
    f->RichEdit1->insertPlainText("\nnote");
    EXPECT_TRUE(f->Geaendert());
    dlg->ErwarteMeldung(Knopf::Abbrechen, "Save changes");
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    // Save: the shown report has no name, so it goes to Save as; an existing name asks first.
    std::string ziel = P("mine");
    SchreibeDateiSicher(ziel + ".rtf", "x");
    dlg->ErwarteSpeichern(ziel);
    dlg->ErwarteMeldung(Knopf::Ja, "OK to overwrite");
    EXPECT_TRUE(f->FileSave());
    EXPECT_EQ(f->Dokumentname(), ziel + ".rtf");
    EXPECT_FALSE(f->Geaendert());
    RtfDokument d = LiesRtf(LiesDateiText(ziel + ".rtf"));
    ASSERT_EQ(d.absaetze.size(), 3u);
    EXPECT_EQ(d.absaetze[0].ausrichtung, RtfAusrichtung::Mitte);
    EXPECT_TRUE(d.absaetze[0].laeufe[0].format.fett);
    EXPECT_EQ(d.absaetze[1].tabs, (std::vector<RtfTab>{{4400, RtfTabArt::Dezimal}}));
    EXPECT_EQ(d.absaetze[2].laeufe[0].text, "note");
    EXPECT_EQ(d.randLinks, 1133);
    // Saving again and reading gives the same file.
    std::string erst = LiesDateiText(ziel + ".rtf");
    EXPECT_TRUE(f->FileSave());
    EXPECT_EQ(LiesDateiText(ziel + ".rtf"), erst);
    // Opening another file after an edit asks; No drops the edit.
    f->RichEdit1->insertPlainText("more");
    dlg->ErwarteMeldung(Knopf::Nein, "Save changes");
    dlg->ErwarteOeffnen(bericht);
    f->FileOpen();
    EXPECT_EQ(f->RichEdit1->toPlainText(), "other");
    EXPECT_EQ(f->Dokumentname(), bericht);
    // A table opened from a text file is saved as text again.
    SchreibeDateiSicher(P("table.txt"), "Food\tAmount\r\nBread\t50\r\n");
    dlg->ErwarteOeffnen(P("table.txt"));
    f->FileOpen();
    f->Speichern(P("table.txt"));
    EXPECT_EQ(LiesDateiText(P("table.txt")), "Food\tAmount\r\nBread\t50\r\n");
    EXPECT_TRUE(f->close());
    delete f;
    EXPECT_TRUE(dlg->AllesBeantwortet());
}

TEST_F(Ausgabe, EditorRulerAndStyleButtonsChangeTheParagraph) {
    SkriptDialogeScope dlg;
    TMainForm f;
    f.RichEdit1->setPlainText("first line\nsecond");
    f.RichEdit1->moveCursor(QTextCursor::Start);
    // Markers at first line 40, left 20, right 10 pixels.
    emit f.Ruler->EinzuegeGeaendert(40, 20, 10);
    QTextBlockFormat bf = f.RichEdit1->document()->firstBlock().blockFormat();
    EXPECT_DOUBLE_EQ(bf.leftMargin(), 20);
    EXPECT_DOUBLE_EQ(bf.textIndent(), 20);
    EXPECT_DOUBLE_EQ(bf.rightMargin(), 10);
    EXPECT_DOUBLE_EQ(f.Ruler->Erste(), 40);
    f.RichEdit1->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    f.BoldButton->trigger();
    f.CenterAlign->trigger();
    f.BulletsButton->trigger();
    RtfDokument d = TextDokumentInRtf(*f.RichEdit1->document());
    ASSERT_EQ(d.absaetze.size(), 2u);
    EXPECT_EQ(d.absaetze[0].links, 300);
    EXPECT_EQ(d.absaetze[0].erste, 300);
    EXPECT_EQ(d.absaetze[0].rechts, 150);
    EXPECT_EQ(d.absaetze[0].ausrichtung, RtfAusrichtung::Mitte);
    EXPECT_TRUE(d.absaetze[0].aufzaehlung);
    EXPECT_TRUE(d.absaetze[0].laeufe[0].format.fett);
    EXPECT_FALSE(d.absaetze[1].aufzaehlung);
    EXPECT_FALSE(d.absaetze[1].laeufe[0].format.fett);
    f.RichEdit1->document()->setModified(false);
}

TEST_F(Ausgabe, EditorShowsAMissingFileEmptyAfterTheError) {
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok);
    TMainForm f(P("gone.rtf"));
    EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->AllesBeantwortet());
}

}  // namespace
