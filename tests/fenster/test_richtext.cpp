// The built-in rich-text window: what it shows of a report or a table, its commands, its ruler.
#include "core/Global.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "fenster/RichText.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

class Editor : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
    std::string P(const std::string& name) const { return ordner_.Datei(name); }

    test::Testordner ordner_;
};

TEST_F(Editor, LoadsOnceAsksBeforeDroppingEditsAndSavesRtf) {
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

TEST_F(Editor, RulerAndStyleButtonsChangeTheParagraph) {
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

TEST_F(Editor, ShowsAMissingFileEmptyAfterTheError) {
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok);
    TMainForm f(P("gone.rtf"));
    EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->AllesBeantwortet());
}

// Where the text of cell `spalte` of a table row starts, in pixels from the left.
double Spaltenbeginn(QTextDocument& d, int zeile, int spalte) {
    QTextBlock b = d.findBlockByNumber(zeile);
    d.documentLayout()->blockBoundingRect(b);  // lays the block out
    int pos = 0;
    for (int i = 0; i < spalte; ++i) pos = static_cast<int>(b.text().indexOf('\t', pos)) + 1;
    return b.layout()->lineAt(0).cursorToX(pos);
}

TEST_F(Editor, ATableGetsTabStopsPastItsWidestCellPerColumnAndRowsDoNotWrap) {
    // Headings shorter than the tab width of a word processor, cells far longer than it.
    std::string tabelle = "Food\tVitamin B1\tVitamin B2\tNote\r\n"
                          "Wholemeal bread, toasted\t0.25\t0.09\tgood source of fibre and of B vitamins\r\n"
                          "Milk\t0.04\t0.18\r\n";
    SchreibeDateiSicher(P("noname.rtf"), tabelle);
    TMainForm f(P("noname.rtf"));
    f.resize(300, 400);  // narrower than one row
    f.show();
    QTextDocument& d = *f.RichEdit1->document();
    ASSERT_EQ(d.blockCount(), 3);
    EXPECT_EQ(d.findBlockByNumber(1).blockFormat().tabPositions().size(), 3);
    QFontMetricsF fm(d.findBlockByNumber(0).begin().fragment().charFormat().font());
    // Each column starts after the widest cell of the column before it, in every row alike.
    double spalte1 = Spaltenbeginn(d, 0, 1), spalte2 = Spaltenbeginn(d, 0, 2), spalte3 = Spaltenbeginn(d, 0, 3);
    EXPECT_GT(spalte1, fm.horizontalAdvance("Wholemeal bread, toasted"));
    EXPECT_GT(spalte2 - spalte1, fm.horizontalAdvance("Vitamin B1"));
    EXPECT_GT(spalte3 - spalte2, fm.horizontalAdvance("Vitamin B2"));
    for (int zeile : {1, 2}) {
        EXPECT_DOUBLE_EQ(Spaltenbeginn(d, zeile, 1), spalte1) << zeile;
        EXPECT_DOUBLE_EQ(Spaltenbeginn(d, zeile, 2), spalte2) << zeile;
    }
    EXPECT_EQ(d.findBlockByNumber(1).layout()->lineCount(), 1) << "a row stays one line";
    EXPECT_FALSE(f.Geaendert());
    // A report is no table: it keeps its own tabs and wraps at the window.
    SchreibeDateiSicher(P("bericht.rtf"), "{\\rtf1 Bread\\tab 50 g\\par}");
    TMainForm r(P("bericht.rtf"));
    EXPECT_TRUE(r.RichEdit1->document()->firstBlock().blockFormat().tabPositions().isEmpty());
    EXPECT_EQ(r.RichEdit1->lineWrapMode(), QTextEdit::WidgetWidth);
}

}  // namespace
