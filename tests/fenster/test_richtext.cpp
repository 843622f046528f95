// The built-in rich-text window: what it shows of a report or a table, its commands, its ruler.
#include "core/Global.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "fenster/RichText.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QTextBlock>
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

}  // namespace
