/*
 * Tests the report and table output. ZeigeRtf closes the global Dokument, writes it to noname.rtf
 * in Programmordner, can merge a template and a clipboard picture, and hands the file to the
 * configured word processor, falling back to a message and the built-in editor. ZeigeTabelle
 * writes excel.txt and derives a spreadsheet program from the word-processor path. The fixture
 * replaces the process starter, the editor and the clipboard through SetzeAusgabeumgebung. Each
 * test can therefore record which programs were started with which arguments, and decide which
 * starts succeed. Scripted dialogs check each expected message by its language text.
 */
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include <fstream>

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
        ordner_ = testordner_.Pfad();
        // Fills the language texts used in messages so a message can be matched as "text N".
        // Graphics printing and the output option start switched off.
        for (int n : {23, 24, 306, 391, 410}) Sprachtexte[n] = "text " + std::to_string(n);
        Einstellungen.grafikDruck = 'n';
        Einstellungen.ausgabeOption = ' ';
        Ausgabeumgebung u;
        // Every start attempt is recorded, failed or not. An attempt counts as successful only for
        // programs listed in erfolgreich_.
        u.starte = [this](const std::string& p, const std::vector<std::string>& a) {
            aufrufe_.push_back({p, a});
            return erfolgreich_.count(p) > 0;
        };
        u.zeigeEditor = [this](const std::string& p) { editor_.push_back(p); };
        // The clipboard picture returned is bild_, a null image unless a test sets one.
        u.zwischenablageBild = [this] { return bild_; };
        SetzeAusgabeumgebung(u);
    }
    void TearDown() override { ResetGlobalState(); }
    std::string P(const std::string& name) const { return Programmordner + name; }

    test::Testordner testordner_;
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
    // Every case writes the same file in the program folder.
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
        {"no word processor configured or found: straight to the editor", "ww", "", "", 'n', {}, {}, {}, true},
        {"the same with the office kind", "oo", "", "", 'n', {}, {}, {}, true},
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
        // The document is left open; ZeigeRtf adds the closing brace and a CRLF, as checked below.
        Dokument = "{\\rtf1 Report {M\\'fcller}\\par ";
        SkriptDialogeScope dlg;
        for (const auto& m : f.meldungen) dlg->ErwarteMeldung(Knopf::Ok, m);
        ZeigeRtf();
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(aufrufe_, f.erwartet);
        EXPECT_EQ(editor_, f.imEditor ? std::vector<std::string>{rtf} : std::vector<std::string>{});
        EXPECT_EQ(AusgabeDatei, "noname.rtf");
        // With graphics printing the written file is not compared; only the presence of the
        // hand-over file is checked.
        if (f.grafik == 'n') {
            EXPECT_EQ(LiesDateiText(rtf), Dokument + "}\r\n");
        }
        // zwischen.dat, the hand-over file, exists only when graphics printing is 'g'. It is
        // removed so the next case starts without it.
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
    // The hand-over file holds the program folder, the output option and the template path, each
    // ended by CRLF.
    EXPECT_EQ(LiesDateiText(P("zwischen.dat")), Programmordner + "\r\ny\r\n" + vorlage + "\r\n");
    // The written report holds the template's paragraph, then the report's paragraph, then the 40
    // x 20 clipboard picture as a third paragraph.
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
    // With a blank option the hand-over content still carries the template path, even when that
    // file cannot be read.
    EXPECT_EQ(UebergabeInhalt(Programmordner, ' ', P("missing.rtf")),
              Programmordner + "\r\n \r\n" + P("missing.rtf") + "\r\n");
    RtfDokument ohne = LiesRtf(LiesDateiText(P("noname.rtf")));
    ASSERT_EQ(ohne.absaetze.size(), 1u);
    EXPECT_EQ(ohne.absaetze[0].laeufe[0].text, "Report body");
}

// A heading kept with its text stays so when the report is put into a template, and the blank
// mortality form keeps its "Total" row with the rows above it.
TEST(Zusammenhalten, HeadingsInATemplateAndTheTotalOfTheMortalityForm) {
    // RtfMitNaechstem marks the heading and the empty paragraph after it to keep with the next.
    // Inside the template they become paragraphs 1 and 2, after the template's own paragraph 0.
    const std::string bericht = "{\\rtf1 " + RtfMitNaechstem("\\b Iron (Fe):\\b0\\par\\par ") + "Iron text.\\par";
    RtfDokument d = LiesRtf(RtfInVorlage("{\\rtf1 Dear client,\\par}", bericht + "}"));
    ASSERT_EQ(d.absaetze.size(), 4u);
    EXPECT_FALSE(d.absaetze[0].mitNaechstem);
    EXPECT_TRUE(d.absaetze[1].mitNaechstem);
    EXPECT_TRUE(d.absaetze[2].mitNaechstem);
    EXPECT_FALSE(d.absaetze[3].mitNaechstem);

    // The blank mortality form is read from the build folder, and the last paragraph with a run
    // starting "Total" is taken.
    RtfDokument form = LiesRtf(test::Testordner::Lies(std::string(KESTRUM_BIN_DIR) + "/data_form_mortality_simple.rtf"));
    size_t total = 0;
    for (size_t i = 0; i < form.absaetze.size(); ++i)
        for (const auto& l : form.absaetze[i].laeufe)
            if (l.text.startsWith(QStringLiteral("Total"))) total = i;
    ASSERT_GE(total, 2u);
    // The two rows above Total keep with the next, and the Total row is kept together but not tied
    // to what follows.
    EXPECT_TRUE(form.absaetze[total - 2].mitNaechstem && form.absaetze[total - 1].mitNaechstem);
    EXPECT_TRUE(form.absaetze[total].zusammen);
    EXPECT_FALSE(form.absaetze[total].mitNaechstem);
}

TEST_F(Ausgabe, HeldReportFileGoesUnderAFreshName) {
    Einstellungen.textprogrammArt = "oo";
    Einstellungen.textprogramm = "/usr/bin/soffice";
    erfolgreich_ = {"/usr/bin/soffice"};
    // A folder of that name cannot be replaced by a file, like a file another program holds.
    fs::create_directories(P("noname.rtf") + "/x");
    Dokument = "{\\rtf1 r\\par ";
    SkriptDialogeScope dlg;
    // A file that cannot be replaced brings message text 23. The report goes to noname1.rtf, which
    // is also the file that is started.
    dlg->ErwarteMeldung(Knopf::Ok, "text 23");
    ZeigeRtf();
    EXPECT_EQ(AusgabeDatei, "noname1.rtf");
    EXPECT_EQ(LiesDateiText(P("noname1.rtf")), "{\\rtf1 r\\par }\r\n");
    EXPECT_EQ(aufrufe_, (std::vector<Aufruf>{{"/usr/bin/soffice", {P("noname1.rtf")}}}));
}

TEST_F(Ausgabe, UnwritableFolderReportsTheErrorAndShowsNothing) {
    // Points Programmordner at a folder that does not exist. Message text 23 appears, then
    // EinAusgabeFehler is thrown before anything is started or shown.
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
        // Defaults to imEditor, so only the last case, with no program at all, opens the built-in
        // window without a message.
        bool meldung = imEditor;  // text 410: a configured program failed
    };
    // Tables go to excel.txt in the program folder.
    const std::string txt = Programmordner + "excel.txt";
    // The spreadsheet is derived from the word processor: excel.exe in Word's folder, scalc for
    // swriter, localc for lowriter, and soffice with --calc. An unrecognised program such as
    // wordpad gets the table itself. If the spreadsheet does not start, the word processor is
    // tried next.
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
        {"nothing configured or found: no message", "ww", "", {}, {}, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        aufrufe_.clear();
        editor_.clear();
        fs::remove(P("noname.rtf"));
        erfolgreich_ = f.startetNur;
        Einstellungen.textprogrammArt = f.art;
        Einstellungen.textprogramm = f.programm;
        // The built-in window shows noname.rtf, so a stale report there must be overwritten with
        // the table.
        SchreibeDateiSicher(P("noname.rtf"), "old report");
        Dokument = "Food\tAmount\nBread\t50";
        SkriptDialogeScope dlg;
        if (f.meldung) dlg->ErwarteMeldung(Knopf::Ok, "text 410");
        ZeigeTabelle();
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(aufrufe_, f.erwartet);
        if (f.imEditor) {
            EXPECT_EQ(editor_, std::vector<std::string>{P("noname.rtf")});
            // When the window is used no excel.txt remains, even though both programs were tried
            // with it.
            EXPECT_FALSE(DateiExistiert(txt));
            EXPECT_EQ(LiesDateiText(P("noname.rtf")), "Food\tAmount\nBread\t50\r\n");
        } else {
            EXPECT_TRUE(editor_.empty());
            EXPECT_EQ(LiesDateiText(txt), "Food\tAmount\nBread\t50\r\n");
        }
    }
}

TEST(Arbeitsdateien, TheProgramsOwnOutputIsNoTextForAClient) {
    // Work files match in upper case too: noname with optional digits and .rtf, excel with
    // optional digits and .txt, and the names result.txt, Lebensmittel.txt and rezfehler.txt.
    for (const char* n : {"noname.rtf", "NONAME.RTF", "noname1.rtf", "noname12.rtf", "excel.txt", "excel3.txt",
                          "result.txt", "Lebensmittel.txt", "rezfehler.txt"})
        EXPECT_TRUE(IstArbeitsdatei(n)) << n;
    // Near misses count as client texts: other stems, suffixes or extensions, and a name without
    // an extension.
    for (const char* n : {"noname_old.rtf", "nonamex.rtf", "noname.txt", "excel.rtf", "brief.rtf", "progress_letter.rtf",
                          "myresult.txt", "noname"})
        EXPECT_FALSE(IstArbeitsdatei(n)) << n;
}

}  // namespace
