#include "platform/Anwendung.h"
#include "platform/BinIO.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/FragendesFenster.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kestrum;
namespace fs = std::filesystem;

TEST(Cp1252, EveryByteRoundTrips) {
    std::string alle;
    for (int i = 0; i < 256; ++i) alle.push_back(static_cast<char>(i));
    EXPECT_EQ(ZuCp1252(VonCp1252(alle)), alle);
}

TEST(Cp1252, MapsTheWindowsRange) {
    EXPECT_EQ(VonCp1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(VonCp1252("\x9f"), QString(QChar(0x0178)));
    EXPECT_EQ(VonCp1252("\xe4"), QString(QChar(0x00E4)));
    EXPECT_EQ(ZuCp1252(QString(QChar(0x2014))), "\x97");
    EXPECT_EQ(ZuCp1252(QString(QChar(0x4E2D))), "?");  // not in the code page
}

TEST(BinIO, ShortStringLengthIsClampedAndFieldsAreLittleEndian) {
    BinSchreiber w(16);
    w.u16(0, 0x1234);
    w.f32(2, 1.5f);
    w.kurzString(6, 4, "abcdefg");
    EXPECT_EQ(w.bytes()[0], 0x34);
    EXPECT_EQ(w.bytes()[6], 4);
    Bytes b = w.bytes();
    b[6] = 200;  // a length byte from a broken file
    BinLeser r(b);
    EXPECT_EQ(r.u16(0), 0x1234);
    EXPECT_FLOAT_EQ(r.f32(2), 1.5f);
    EXPECT_EQ(r.kurzString(6, 4), "abcd");
    // A record cut short is a damaged file: the input/output kind, naming the file.
    try {
        BinLeser(b, "groups.rcd").u32(14);
        ADD_FAILURE() << "read beyond the end";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find("\"groups.rcd\" is damaged"), std::string::npos) << e.what();
    }
    EXPECT_THROW(r.kurzString(12, 4), EinAusgabeFehler);
}

class DateiTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kestrum-datei-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(DateiTest, LinesAcceptCrlfAndLf) {
    std::string p = (dir / "a.txt").string();
    SchreibeDateiSicher(p, std::string("eins\r\nzwei\ndrei"));
    EXPECT_EQ(LiesZeilen(p), (std::vector<std::string>{"eins", "zwei", "drei"}));
    EXPECT_EQ(TeileZeilen("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(TeileZeilenTest, EveryLineEndAndAByteOrderMarkGiveTheSameLines) {
    using Z = std::vector<std::string>;
    const struct {
        const char* text;
        Z zeilen;
    } faelle[] = {
        {"a\r\n\r\nb\tc\r\n", {"a", "", "b\tc"}},
        {"a\n\nb\tc\n", {"a", "", "b\tc"}},
        {"a\r\rb\tc\r", {"a", "", "b\tc"}},
        {"\xEF\xBB\xBF" "a\r\n\r\nb\tc", {"a", "", "b\tc"}},
        {"\xEF\xBB\xBF" "a\r\rb\tc\r", {"a", "", "b\tc"}},
        // Mixed within one file, as after an edit in another tool; LF CR is two line ends.
        {"a\r\nb\rc\nd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"\r", {""}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        // Only a mark at the very start is one; elsewhere the bytes are CP1252 text.
        {"a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
        {"\xEF\xBB" "a", {"\xEF\xBB" "a"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(TeileZeilen(f.text), f.zeilen) << f.text;
}

TEST_F(DateiTest, BakRotationKeepsThePreviousContent) {
    std::string p = (dir / "bls.dat").string();
    SchreibeDateiMitBak(p, std::string("first"));  // no file yet: still saved
    SchreibeDateiMitBak(p, std::string("second"));
    EXPECT_EQ(LiesDateiText(p), "second");
    EXPECT_EQ(LiesDateiText((dir / "bls.bak").string()), "first");
}

TEST_F(DateiTest, AnEmptyFileIsNotRotatedOverABakThatHoldsSomething) {
    // The state a lost table leaves: the name empty, the .bak the only copy.
    std::string p = (dir / "bls.dat").string();
    SchreibeDateiSicher((dir / "bls.bak").string(), std::string("the foods"));
    SchreibeDateiSicher(p, std::string());
    SchreibeDateiMitBak(p, std::string("one food"));
    EXPECT_EQ(LiesDateiText(p), "one food");
    EXPECT_EQ(LiesDateiText((dir / "bls.bak").string()), "the foods");
    // An empty .bak is no copy to keep: an empty file may take its place.
    SchreibeDateiSicher((dir / "bls.bak").string(), std::string());
    SchreibeDateiSicher(p, std::string());
    SchreibeDateiMitBak(p, std::string("x"));
    EXPECT_EQ(LiesDateiText(p), "x");
}

TEST_F(DateiTest, FailedWriteLeavesTheOldFile) {
    // A file-size limit makes the write fail part-way, as a full disk would (tests may run as root,
    // which folder permissions do not stop).
    std::string p = (dir / "plan.epl").string();
    SchreibeDateiSicher(p, std::string("old"));
    SchreibeDateiMitBak(p, std::string("old"));
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = vorher;
    eng.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    std::string gross(4096, 'x');
    EXPECT_THROW(SchreibeDateiSicher(p, gross), EinAusgabeFehler);
    EXPECT_THROW(SchreibeDateiMitBak(p, gross), EinAusgabeFehler);
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altSignal);
    EXPECT_EQ(LiesDateiText(p), "old");
    EXPECT_EQ(LiesDateiText((dir / "plan.bak").string()), "old");
    for (const auto& e : fs::directory_iterator(dir))  // no temporary file left behind
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(DateiTest, WriteIntoMissingFolderFailsClearly) {
    std::string p = (dir / "nofolder" / "x.dat").string();
    try {
        SchreibeDateiSicher(p, std::string("x"));
        FAIL();
    } catch (const EinAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find("x.dat"), std::string::npos);
    }
    EXPECT_THROW(LiesDateiBytes(p), EinAusgabeFehler);
}

TEST(Dialoge, ScriptedAnswersAndUnexpectedDialogs) {
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ja, "save");
    EXPECT_TRUE(FrageJaNein("Do you want to save the plan?"));
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_THROW(ZeigeMeldung("surprise"), UnerwarteterDialog);
}

// A question at program end names its window in the title: the box is wide enough for the whole
// title (as wide as its text in the application's bold font, with room for the title bar's icon
// and buttons), whether its message is short or long.
TEST(Dialoge, AMessageBoxIsAsWideAsItsTitle) {
    SetzeDialoge(QtDialoge());
    QWidget fenster;
    fenster.setWindowTitle("Anthropometric survey of children: Testkind Amara, second visit");
    FragendesFenster fragend(&fenster);
    const std::string titel = Meldungstitel();
    ASSERT_EQ(titel, "Kestrum - Anthropometric survey of children: Testkind Amara, second visit");
    for (const std::string& text : {std::string("Save the changes?"), std::string(90, 'x')}) {
        SCOPED_TRACE(text);
        int breite = 0;
        QString gezeigt;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            breite = box->width();
            gezeigt = box->windowTitle();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(Dlg().Meldung(text, MeldungsArt::Bestaetigung, Knoepfe::JaNein), Knopf::Nein);
        EXPECT_EQ(gezeigt.toStdString(), titel);
        QFont fett = QApplication::font();
        fett.setBold(true);
        EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(gezeigt) + 100);
    }
    SetzeDialoge(nullptr);
}

TEST(Guard, FailureKindsBecomeAMessage) {
    SkriptDialogeScope d;
    d->ErwarteMeldung(Knopf::Ok, "Range check");
    EXPECT_FALSE(Bewacht([] { throw BereichsFehler("Range check error"); }));
    EXPECT_TRUE(d->AllesBeantwortet());
    EXPECT_TRUE(Bewacht([] {}));
}

TEST(StringGrid, CellsSizesAndFixedArea) {
    StringGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SetCell(0, 0, "head");
    g.SetCell(3, 2, "x\xe4");
    EXPECT_EQ(g.Cell(3, 2), "x\xe4");
    EXPECT_EQ(g.Cell(9, 9), "");
    g.SetRowCount(5);
    EXPECT_EQ(g.Cell(3, 2), "x\xe4");  // growing keeps cells
    g.SetColCount(2);
    EXPECT_EQ(g.Cell(3, 2), "");
    EXPECT_EQ(g.Cell(0, 0), "head");
    g.SetCurrent(1, 3);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 3);
}

TEST(StringGrid, TypingWritesTheCellAndKeysReachTheHandler) {
    StringGrid g;
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetEditierbar(true);
    g.show();
    std::vector<std::string> bearbeitet;
    std::string beiEnter;
    g.OnSetEditText = [&](int, int, const std::string& t) { bearbeitet.push_back(t); };
    g.OnKeyDown = [&](QKeyEvent* e, bool& handled) {
        if (e->key() == Qt::Key_Return) {
            beiEnter = g.Cell(g.Col(), g.Row());
            handled = true;
        }
    };
    g.SetCurrent(1, 2);
    g.SimuliereEingabe("apple");
    EXPECT_EQ(g.Cell(1, 2), "apple");
    EXPECT_TRUE(g.EditorMode());
    g.SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(beiEnter, "apple");
    ASSERT_FALSE(bearbeitet.empty());
    EXPECT_EQ(bearbeitet.back(), "apple");
    g.EndEdit();
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.Cell(1, 2), "apple");
}
