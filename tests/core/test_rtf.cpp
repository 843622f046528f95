/*
 * Tests the RTF layer, where LiesRtf turns RTF or plain text into an RtfDokument of paragraphs
 * (absaetze) made of runs (laeufe), SchreibeRtf writes that model back, and RtfInTextDokument and
 * TextDokumentInRtf carry it into and out of a QTextDocument. Most round-trip checks do not
 * compare output to the source. They write, read and write again, and require the second write to
 * equal the first, because reading normalises the input. Text, Testbild and Musterdokument build
 * expected strings and a sample model that sets fonts, colours, tab kinds, paragraph flags and a
 * picture. Two tests use outside files: one reads a stored fixture, and one runs an installed
 * office suite and skips itself when none is found.
 */
#include "core/Rtf.h"
#include "core/Dokumentausgabe.h"
#include "platform/Cp1252.h"
#include <QImage>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include "tests/Bueropaket.h"
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

using namespace kestrum;

namespace {

// Joins the text of every run and converts it to cp1252 bytes, so expectations can be narrow
// literals with high bytes written directly.
std::string Text(const RtfAbsatz& a) {
    QString t;
    for (const auto& l : a.laeufe) t += l.text;
    return ZuCp1252(t);
}

// A report as the plan report writes it: header, framed title, tab-stop header, rows in 10 pt.
const std::string kBericht =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
    "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 \\itap0\\fs24 ====\\par\\qc\\itap0\\fs30\\b Diet plan for "
    "M\\'fcller\\par\\ql\\b0\\itap0\\fs24 ==== \\par\\tqc\\tx4400\\tqc\\tx7100\\tqc\\tx8400 Food\\tab Amount\\tab "
    "Energy \\par\\pard ____ \\par\\pard \\tqdec\\tx4400\\tqdec\\tx7100\\tqdec\\tx8400\\par\\fs20 \\b Breakfast"
    "\\b0\\par Bread\\tab 50 g (1 slice)\\tab  120,0 kcal \\par \\par Subtotal\\line next \\page after\\par}\r\n";

// The cases cover ASCII passing unchanged, braces and backslash gaining a backslash, bytes from
// 0x80 up becoming \' plus two lowercase hex digits, a control word in the data being disarmed by
// doubling its backslash, and empty input giving empty output.
TEST(RtfText, EscapesBracesBackslashAndHighBytes) {
    struct Fall {
        std::string ein, aus;
    } faelle[] = {
        {"plain text 1.5 g", "plain text 1.5 g"},
        {"{M\xFCller} \\ Co", "\\{M\\'fcller\\} \\\\ Co"},
        {"\x80 \xA5\xFF", "\\'80 \\'a5\\'ff"},
        {"a\\par b", "a\\\\par b"},
        {"", ""},
    };
    // Streaming f.ein names the failing case in the message.
    for (const auto& f : faelle) EXPECT_EQ(RtfText(f.ein), f.aus) << f.ein;
    // Read back, the escaped text is the data again.
    std::string daten = "{Name} \\ \xE9t\xE9 \x80";
    // Reading the escaped text back inside a minimal document must give the original bytes, so
    // escaping and cp1252 decoding undo each other for these characters.
    RtfDokument d = LiesRtf("{\\rtf1 " + RtfText(daten) + "\\par}");
    ASSERT_EQ(d.absaetze.size(), 1u);
    EXPECT_EQ(Text(d.absaetze[0]), daten);
}

// Headings and table heads kept with what follows: every paragraph of the fragment gets \keepn
// (again after a \pard inside it), the paragraph after the group does not, and the model and
// the editor keep it.
TEST(RtfMitNaechstem, MarksEachParagraphOfTheFragmentAndNothingAfterIt) {
    // The expected output wraps the fragment in "{\keepn " and "}" and adds \keepn after each
    // whole \pard. The fourth case shows that \pardirnatural, the escaped text "\\pard" and a word
    // with a parameter are not matched. An empty fragment still gets the group.
    struct Fall {
        std::string ein, aus;
    } faelle[] = {
        {"\\b Iron (Fe):\\b0\\par\\par ", "{\\keepn \\b Iron (Fe):\\b0\\par\\par }"},
        {"\\pard\\par ==\\par\\pard __\\par ", "{\\keepn \\pard\\keepn\\par ==\\par\\pard\\keepn __\\par }"},
        {"\\pard Heads\\par ", "{\\keepn \\pard\\keepn Heads\\par }"},
        // Not a \pard: a longer control word, an escaped backslash before the letters, a parameter.
        {"\\pardirnatural \\\\pard \\li-120 x\\par ", "{\\keepn \\pardirnatural \\\\pard \\li-120 x\\par }"},
        {"", "{\\keepn }"},
    };
    for (const auto& f : faelle) EXPECT_EQ(RtfMitNaechstem(f.ein), f.aus) << f.ein;

    // \tx3000 is set before the group, and the group's own \pard\tx2000 applies only inside it.
    // Paragraph 2 must come back with the 3000 stop, which shows that the state from before the
    // group returns at its closing brace.
    const std::string rtf = "{\\rtf1 \\tx3000 " + RtfMitNaechstem("\\b Iron (Fe):\\b0\\par\\pard\\tx2000\\par ") +
                            "Iron is found in meat.\\par}";
    RtfDokument d = LiesRtf(rtf);
    ASSERT_EQ(d.absaetze.size(), 3u);
    EXPECT_TRUE(d.absaetze[0].mitNaechstem);
    EXPECT_TRUE(d.absaetze[1].mitNaechstem);
    EXPECT_FALSE(d.absaetze[2].mitNaechstem);
    // What the group set inside ends with it: the text after it has the tab stop from before.
    EXPECT_EQ(d.absaetze[2].tabs, (std::vector<RtfTab>{{3000, RtfTabArt::Links}}));
    // The flags must survive both SchreibeRtf and the trip through the editor. The editor result
    // checks only the first and last paragraph.
    RtfDokument z = LiesRtf(SchreibeRtf(d));
    ASSERT_EQ(z.absaetze.size(), 3u);
    EXPECT_TRUE(z.absaetze[0].mitNaechstem && z.absaetze[1].mitNaechstem && !z.absaetze[2].mitNaechstem);
    QTextDocument td;
    RtfInTextDokument(d, td);
    RtfDokument e = TextDokumentInRtf(td);
    ASSERT_EQ(e.absaetze.size(), 3u);
    EXPECT_TRUE(e.absaetze[0].mitNaechstem && !e.absaetze[2].mitNaechstem);
}

TEST(RtfLesen, ReportConstructsGiveParagraphsTabStopsAndBoldRuns) {
    RtfDokument d = LiesRtf(kBericht);
    EXPECT_FALSE(d.klartext);
    EXPECT_EQ(d.papierBreite, 11906);
    EXPECT_EQ(d.papierHoehe, 16838);
    EXPECT_EQ(d.randLinks, 1133);
    EXPECT_EQ(d.randOben, 1133);
    EXPECT_EQ(d.SchriftName(0), "Times New Roman");
    // Trace of the count: each \par closes one paragraph, so "====", the title, "==== ", the
    // header, "____", the empty decimal-tab line, "Breakfast", the bread row and " " give 0 to 8.
    // "Subtotal\line next " is 9, and \page puts "after" into 10.
    ASSERT_EQ(d.absaetze.size(), 11u);
    EXPECT_EQ(Text(d.absaetze[0]), "====");
    // Title: centred, bold, 15 pt; the \'fc is cp1252.
    const RtfAbsatz& titel = d.absaetze[1];
    EXPECT_EQ(titel.ausrichtung, RtfAusrichtung::Mitte);
    EXPECT_EQ(Text(titel), "Diet plan for M\xFCller");
    ASSERT_EQ(titel.laeufe.size(), 1u);
    EXPECT_TRUE(titel.laeufe[0].format.fett);
    // \fs30 is in half points, so groesse 30 is the 15 pt named above.
    EXPECT_EQ(titel.laeufe[0].format.groesse, 30);
    // \par alone does not reset alignment. Paragraph 2 is left-aligned because of the \ql written
    // after the title.
    EXPECT_EQ(d.absaetze[2].ausrichtung, RtfAusrichtung::Links);
    // Column header: three centred stops.
    const RtfAbsatz& kopf = d.absaetze[3];
    std::vector<RtfTab> mitte = {{4400, RtfTabArt::Mitte}, {7100, RtfTabArt::Mitte}, {8400, RtfTabArt::Mitte}};
    EXPECT_EQ(kopf.tabs, mitte);
    EXPECT_EQ(Text(kopf), "Food\tAmount\tEnergy ");
    EXPECT_TRUE(d.absaetze[4].tabs.empty());  // \pard cleared them
    std::vector<RtfTab> dez = {{4400, RtfTabArt::Dezimal}, {7100, RtfTabArt::Dezimal}, {8400, RtfTabArt::Dezimal}};
    // Paragraph 5 holds only tab stops and no runs, yet it keeps them.
    EXPECT_EQ(d.absaetze[5].tabs, dez);
    EXPECT_TRUE(d.absaetze[5].laeufe.empty());
    // Heading row bold, food row not, both 10 pt.
    EXPECT_EQ(Text(d.absaetze[6]), "Breakfast");
    EXPECT_TRUE(d.absaetze[6].laeufe[0].format.fett);
    EXPECT_EQ(d.absaetze[6].laeufe[0].format.groesse, 20);
    EXPECT_EQ(Text(d.absaetze[7]), "Bread\t50 g (1 slice)\t 120,0 kcal ");
    EXPECT_FALSE(d.absaetze[7].laeufe[0].format.fett);
    // No \pard comes between paragraph 5 and the bread row, so the row inherits the decimal stops.
    EXPECT_EQ(d.absaetze[7].tabs, dez);
    // \line stays in the paragraph, \page starts the next one on a new page.
    EXPECT_EQ(d.absaetze[9].laeufe[0].text, QString("Subtotal") + QChar(0x2028) + "next ");
    EXPECT_TRUE(d.absaetze[10].seitenumbruch);
    EXPECT_EQ(Text(d.absaetze[10]), "after");
}

TEST(RtfLesen, SkipsUnknownControlWordsAndDestinations) {
    const std::string edited =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial{\\*\\panose "
        "020b0604020202020204};}{\\f1\\froman Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "{\\*\\generator Some Editor 1.0;}{\\info{\\title Report}{\\author Someone}}{\\stylesheet{\\s0 Normal;}}"
        "{\\*\\rsidtbl \\rsid123}{\\header Page header text\\par}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1"
        "\\f0\\fs22\\lang9 Hello {\\*\\bkmkstart here}{\\*\\unknownthing junk}\\frobnicate42 \\cf1 red"
        "\\cf0  {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}} {\\pict\\wmetafile8 0102}end\\par"
        "{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'B7}}{\\pntext\\f2\\'B7\\tab}\\f1 item\\par}";
    // Font table extras, colour table, generator, info, style sheet, revision table, header,
    // bookmark, unknown \* groups, field instruction, picture and list-number text all stay out of
    // the body text. The unknown word \frobnicate42 is dropped.
    RtfDokument d = LiesRtf(edited);
    ASSERT_EQ(d.absaetze.size(), 2u);
    // Spacing trace: "Hello " gives the text, the space after \cf0 ends the word, and the second
    // space is text. The field contributes only its result "link", then " " and "end".
    EXPECT_EQ(Text(d.absaetze[0]), "Hello red link end");
    // Taken from \sa200.
    EXPECT_EQ(d.absaetze[0].nachher, 200);
    EXPECT_EQ(d.SchriftName(0), "Arial");  // the panose group is not part of the name
    EXPECT_EQ(d.SchriftName(1), "Times New Roman");
    ASSERT_EQ(d.farben.size(), 2u);
    // The table starts with ";", so entry 0 is an invalid colour and \red255 fills entry 1.
    EXPECT_FALSE(d.farben[0].isValid());
    EXPECT_EQ(d.farben[1], QColor(255, 0, 0));
    // The colour change splits the paragraph, so "red" is run 1 with colour index 1.
    EXPECT_EQ(d.absaetze[0].laeufe[1].format.farbe, 1);
    EXPECT_EQ(Text(d.absaetze[1]), "item");
    // The \*\pn group marks the paragraph as a list item, and the \pntext bullet is not kept as
    // text.
    EXPECT_TRUE(d.absaetze[1].aufzaehlung);
}

TEST(RtfLesen, LettersJoinedIntoOneDocument) {
    // Form letters become one document by turning each "}{\rtf1" into " \page ".
    const std::string brief = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\pard Dear A\\par \\tqr\\tx9700\\ x\\tab y\\par ";
    // The second copy loses its leading "{", so its \rtf1 and font table sit inside the first
    // document's group. The repeated table must not add a second font.
    RtfDokument d = LiesRtf(brief + " \\page " + brief.substr(1) + "}");
    // Paragraphs are "Dear A", "x\ty", and then the same two again after the page break.
    ASSERT_EQ(d.absaetze.size(), 4u);
    EXPECT_EQ(d.schriften.size(), 1u);
    EXPECT_EQ(Text(d.absaetze[1]), "x\ty");
    EXPECT_EQ(d.absaetze[1].tabs, (std::vector<RtfTab>{{9700, RtfTabArt::Rechts}}));
    EXPECT_FALSE(d.absaetze[1].seitenumbruch);
    EXPECT_TRUE(d.absaetze[2].seitenumbruch);
    EXPECT_EQ(Text(d.absaetze[2]), "Dear A");
}

TEST(RtfLesen, DecodesHexAsCp1252AndUnicodeWithFallback) {
    RtfDokument d = LiesRtf("{\\rtf1 \\'80\\'e4\\'9c \\u8364?\\uc2\\u937\\'3f\\'3f!\\ldblquote x\\rdblquote\\par}");
    ASSERT_EQ(d.absaetze.size(), 1u);
    EXPECT_EQ(d.absaetze[0].laeufe[0].text,
              QString::fromUtf8("\u20AC\u00E4\u0153 \u20AC\u03A9!\u201Cx\u201D"));
}

TEST(RtfLesen, PlainTextIsOneParagraphPerLine) {
    // Input without an RTF header is read as lines. CRLF and LF both end a line, the blank line
    // becomes a paragraph without runs, and the unterminated last line still counts.
    RtfDokument d = LiesRtf("Food\tAmount\r\nBread\t50\n\nlast");
    EXPECT_TRUE(d.klartext);
    ASSERT_EQ(d.absaetze.size(), 4u);
    EXPECT_EQ(Text(d.absaetze[0]), "Food\tAmount");
    EXPECT_EQ(Text(d.absaetze[1]), "Bread\t50");
    EXPECT_TRUE(d.absaetze[2].laeufe.empty());
    EXPECT_EQ(Text(d.absaetze[3]), "last");
    // Empty input gives no paragraphs, not one empty paragraph.
    EXPECT_TRUE(LiesRtf("").absaetze.empty());
}

TEST(RtfLesen, SurvivesDamagedInput) {
    // The inputs cover truncation, bad hex, surplus closing braces, a huge \bin, numbers beyond
    // int range, an over-long control word, an embedded NUL, 100000 levels of nesting and 5000
    // unmatched closers. The NUL case passes its length, 14, so the literal is not cut at \0.
    const std::string kaputt[] = {
        "{\\rtf1",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz text}",
        "{\\rtf1 }}}}} text after the end",
        "{\\rtf1 \\bin999999999 ab",
        "{\\rtf1 {\\pict\\pngblip 89504e47}}",          // a picture that is no PNG
        "{\\rtf1 \\fs-99999999999999999999 x\\fs999999 y\\li-2147483648 z\\par}",
        "{\\rtf1 \\u-10000000000 \\uc99999 \\u65 abc}",
        "{\\rtf1{\\fonttbl{\\f0",
        "{\\rtf1{\\colortbl\\red999;",
        "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz123 x}",
        std::string("{\\rtf1 a\0b\\par}", 14),
        "{\\rtf1" + std::string(100000, '{') + "deep" + std::string(100000, '}') + "}",
        "{\\rtf1" + std::string(5000, '}') + "x",
    };
    for (const auto& k : kaputt) {
        RtfDokument d = LiesRtf(k);
        std::string w = SchreibeRtf(d);
        // Whatever was parsed, the written form must be stable after one more read.
        EXPECT_EQ(SchreibeRtf(LiesRtf(w)), w) << k.substr(0, 60);
    }
    RtfDokument tief = LiesRtf("{\\rtf1" + std::string(100000, '{') + "deep" + std::string(100000, '}') + "}");
    // Deep nesting must still give the text, not merely avoid a crash.
    ASSERT_EQ(tief.absaetze.size(), 1u);
    EXPECT_EQ(Text(tief.absaetze[0]), "deep");
    // Seed 7 makes the 200 random inputs the same on every run, so a failure can be repeated. The
    // failing input is printed with it.
    std::mt19937 gen(7);
    for (int n = 0; n < 200; ++n) {
        std::string s = "{\\rtf1 ";
        const char* stuecke[] = {"{", "}", "\\", "\\par", "\\'", "e9", "\\b", "\\fs", "-", "9", "x", " ",
                                 "\\*", "\\pict", "\\bin", "\\u", "\\tx", ";", "\\fonttbl", "\\f"};
        // gen() % 20 yields indices 0 to 19, the twenty tokens of stuecke, joined 60 times.
        for (int i = 0; i < 60; ++i) s += stuecke[gen() % 20];
        RtfDokument d = LiesRtf(s);
        std::string w = SchreibeRtf(d);
        EXPECT_EQ(SchreibeRtf(LiesRtf(w)), w) << s;
    }
}

// The red pixels in the left half of row 2 let the round trip prove that the picture data, not
// just its size, came back.
QImage Testbild() {
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < 6; ++x) img.setPixel(x, 2, qRgb(200, 0, 0));
    return img;
}

// Paragraph 0 mixes all four tab kinds and two differently formatted runs. Paragraph 1 is empty
// but keeps a size of 20 in its end format. Paragraph 2 sets every paragraph flag, the indents and
// spacing, and a picture run.
RtfDokument Musterdokument() {
    RtfDokument d;
    RtfSchrift s0{0, "froman", -1, "Times New Roman"};
    RtfSchrift s40{40, "froman", 162, "Times New Roman Tur"};
    d.schriften = {s0, s40};
    // An invalid colour first, as a colour table read with a leading ";" gives it.
    d.farben = {QColor(), QColor(0, 128, 0)};
    RtfAbsatz a;
    a.ausrichtung = RtfAusrichtung::Mitte;
    a.tabs = {{2900, RtfTabArt::Mitte}, {5600, RtfTabArt::Rechts}, {8400, RtfTabArt::Dezimal}, {9000, RtfTabArt::Links}};
    RtfLauf l;
    l.format.fett = true;
    l.format.groesse = 30;
    // The text needs escaping of braces and backslash. U+03A9 has no cp1252 byte, so the writer
    // cannot use a \' form for it.
    l.text = QString::fromUtf8("Title \u00FC\u20AC\u03A9 {x} \\");
    a.laeufe.push_back(l);
    // Reset so the second run inherits nothing from the bold title.
    l.format = RtfZeichen{};
    l.format.kursiv = true;
    l.format.unterstrichen = true;
    l.format.farbe = 1;
    l.format.schrift = 40;
    l.text = QString("a\tb") + QChar(0x2028) + "c";
    a.laeufe.push_back(l);
    // ende holds the format in force at the paragraph mark. Paragraph 1 shows that an empty
    // paragraph keeps it.
    a.ende = l.format;
    d.absaetze.push_back(a);
    RtfAbsatz leer;
    leer.ende.groesse = 20;
    d.absaetze.push_back(leer);
    RtfAbsatz b;
    b.links = 720;
    b.erste = -360;
    b.rechts = 300;
    b.vorher = 60;
    b.nachher = 120;
    b.aufzaehlung = true;
    b.zusammen = true;
    b.rahmen = true;
    b.seitenumbruch = true;
    b.ausrichtung = RtfAusrichtung::Rechts;
    RtfLauf t;
    t.text = "bullet";
    b.laeufe.push_back(t);
    RtfLauf bild;
    bild.bild = Testbild();
    bild.bildBreite = 1800;
    bild.bildHoehe = 1200;
    b.laeufe.push_back(bild);
    b.ende = t.format;
    d.absaetze.push_back(b);
    return d;
}

TEST(RtfSchreiben, WriteReadWriteGivesTheSameText) {
    // The three sources are the report, the sample's own output, and plain text with CRLF line
    // ends.
    for (const std::string& quelle : {kBericht, SchreibeRtf(Musterdokument()), std::string("a\tb\r\nc\r\n")}) {
        std::string eins = SchreibeRtf(LiesRtf(quelle));
        EXPECT_EQ(SchreibeRtf(LiesRtf(eins)), eins);
    }
    // The model survives the trip: fonts, colours, paragraph and picture properties.
    RtfDokument d = LiesRtf(SchreibeRtf(Musterdokument()));
    ASSERT_EQ(d.absaetze.size(), 3u);
    EXPECT_EQ(d.SchriftName(40), "Times New Roman Tur");
    // Charset 162 of font 40 must come back, not just its name.
    EXPECT_EQ(d.Schrift(40)->zeichensatz, 162);
    EXPECT_EQ(d.absaetze[0].tabs, Musterdokument().absaetze[0].tabs);
    EXPECT_EQ(d.absaetze[0].laeufe[0].text, Musterdokument().absaetze[0].laeufe[0].text);
    EXPECT_EQ(d.absaetze[0].laeufe[1].format, Musterdokument().absaetze[0].laeufe[1].format);
    EXPECT_EQ(d.absaetze[1].ende.groesse, 20);
    const RtfAbsatz& b = d.absaetze[2];
    EXPECT_TRUE(b.aufzaehlung && b.zusammen && b.rahmen && b.seitenumbruch);
    EXPECT_EQ(b.links, 720);
    EXPECT_EQ(b.erste, -360);
    EXPECT_EQ(b.rechts, 300);
    EXPECT_EQ(b.ausrichtung, RtfAusrichtung::Rechts);
    ASSERT_EQ(b.laeufe.size(), 2u);
    EXPECT_EQ(b.laeufe[1].bild.size(), QSize(12, 8));
    EXPECT_EQ(b.laeufe[1].bild.pixel(0, 2), qRgb(200, 0, 0));
    EXPECT_EQ(b.laeufe[1].bildBreite, 1800);
}

TEST(RtfSchreiben, EditorDocumentKeepsTheModel) {
    for (const std::string& quelle : {kBericht, SchreibeRtf(Musterdokument())}) {
        RtfDokument d = LiesRtf(quelle);
        QTextDocument td;
        RtfInTextDokument(d, td);
        // The editor is the only path between d and zurueck.
        std::string zurueck = SchreibeRtf(TextDokumentInRtf(td));
        // Page settings live outside the editor's document; everything else comes back.
        RtfDokument z = LiesRtf(zurueck);
        // Paragraph by paragraph: text, tabs, alignment, list and page flags, and run count must
        // match the model read from the source.
        ASSERT_EQ(z.absaetze.size(), d.absaetze.size());
        for (size_t i = 0; i < d.absaetze.size(); ++i) {
            EXPECT_EQ(Text(z.absaetze[i]), Text(d.absaetze[i])) << i;
            EXPECT_EQ(z.absaetze[i].tabs, d.absaetze[i].tabs) << i;
            EXPECT_EQ(z.absaetze[i].ausrichtung, d.absaetze[i].ausrichtung) << i;
            EXPECT_EQ(z.absaetze[i].aufzaehlung, d.absaetze[i].aufzaehlung) << i;
            EXPECT_EQ(z.absaetze[i].seitenumbruch, d.absaetze[i].seitenumbruch) << i;
            EXPECT_EQ(z.absaetze[i].laeufe.size(), d.absaetze[i].laeufe.size()) << i;
        }
        // And a second pass through the editor changes nothing.
        QTextDocument td2;
        RtfInTextDokument(z, td2);
        // A second editor pass must give byte-identical RTF.
        EXPECT_EQ(SchreibeRtf(TextDokumentInRtf(td2)), zurueck);
    }
    // What the editor shows: tab stops in pixels, bold title, a bullet list.
    QTextDocument td;
    RtfInTextDokument(LiesRtf(kBericht), td);
    QTextBlock kopf = td.findBlockByNumber(3);
    ASSERT_EQ(kopf.blockFormat().tabPositions().size(), 3);
    // Tab stops in twips become pixels at 15 twips per pixel. 4400 / 15 ≈ 293.33.
    EXPECT_DOUBLE_EQ(kopf.blockFormat().tabPositions()[0].position, 4400 / 15.0);
    EXPECT_EQ(kopf.blockFormat().tabPositions()[0].type, QTextOption::CenterTab);
    EXPECT_TRUE(td.findBlockByNumber(1).begin().fragment().charFormat().font().bold());
    QTextDocument mit;
    RtfInTextDokument(Musterdokument(), mit);
    // The list paragraph of the sample must be placed in a QTextList.
    EXPECT_NE(mit.findBlockByNumber(2).textList(), nullptr);
}

// A report as the office suite saves it (styles, revision tables, page styles, lists of its own).
TEST(RtfLesen, ReadsAReportSavedByTheOfficeSuite) {
    // Binary mode keeps CRLF and high bytes as stored. KESTRUM_FIXTURES is supplied by the build.
    std::ifstream datei(std::string(KESTRUM_FIXTURES) + "/rtf/libreoffice-report.rtf", std::ios::binary);
    ASSERT_TRUE(datei.good());
    std::stringstream ss;
    ss << datei.rdbuf();
    RtfDokument d = LiesRtf(ss.str());
    EXPECT_FALSE(d.klartext);
    EXPECT_EQ(d.randLinks, 1133);
    // Klartext gives the whole text, so the searches work across paragraph and run boundaries.
    QString t = d.Klartext();
    EXPECT_NE(t.indexOf(QString::fromUtf8("Diet plan for Anna M\u00FCller")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf("Snack {afternoon}"), -1);
    EXPECT_EQ(t.indexOf("Normal"), -1);  // the style sheet is no text
    const RtfAbsatz* brot = nullptr;
    // The last paragraph whose first run starts with "Bread" wins.
    for (const auto& a : d.absaetze)
        if (!a.laeufe.empty() && a.laeufe[0].text.startsWith("Bread")) brot = &a;
    ASSERT_NE(brot, nullptr);
    std::vector<RtfTab> dez = {{4400, RtfTabArt::Dezimal}, {7100, RtfTabArt::Dezimal}, {8400, RtfTabArt::Dezimal}};
    EXPECT_EQ(brot->tabs, dez);
    std::string eins = SchreibeRtf(d);
    EXPECT_EQ(SchreibeRtf(LiesRtf(eins)), eins);
}

// The office suite reads what the writer saves, and the reader takes what the suite saves.
TEST(RtfLesen, ExchangesDocumentsWithTheOfficeSuite) {
    // The test skips when no office suite is found, so it proves nothing on such machines.
    if (test::Bueroprogramm().empty()) GTEST_SKIP() << "no office suite installed";
    QTemporaryDir dir;
    const std::filesystem::path ordner = dir.path().toStdString();
    std::filesystem::create_directories(ordner / "in");
    // Writes the normalised report as in/report.rtf. The suite converts it to RTF in "out", and
    // the reader then parses the suite's output.
    std::ofstream((ordner / "in" / "report.rtf").string(), std::ios::binary) << SchreibeRtf(LiesRtf(kBericht));
    std::string meldung;
    const auto umgewandelt = test::MitBueropaketUmwandeln(ordner / "in" / "report.rtf", "rtf", ordner / "out", ordner, meldung);
    // An empty path means the conversion failed, and meldung explains why.
    ASSERT_FALSE(umgewandelt.empty()) << meldung;
    std::ifstream datei(umgewandelt.string(), std::ios::binary);
    ASSERT_TRUE(datei.good());
    std::stringstream ss;
    ss << datei.rdbuf();
    RtfDokument d = LiesRtf(ss.str());
    EXPECT_FALSE(d.klartext);
    QString t = d.Klartext();
    EXPECT_NE(t.indexOf(QString::fromUtf8("Diet plan for M\u00FCller")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf("Bread\t50 g (1 slice)"), -1) << t.toStdString();
    bool fett = false, mitTabs = false;
    for (const auto& a : d.absaetze) {
        for (const auto& l : a.laeufe)
            if (l.text.contains("Diet plan")) fett = l.format.fett;
        // The header row must keep its three tab stops through the suite.
        if (!a.laeufe.empty() && a.laeufe[0].text.startsWith("Food")) mitTabs = a.tabs.size() == 3;
    }
    EXPECT_TRUE(fett);
    EXPECT_TRUE(mitTabs);
}

}  // namespace

namespace {

TEST(RtfLesen, FontAndColourNumbersStayInASaneRange) {
    // Numbers as large as a template may hold; the merge numbers new fonts after the largest.
    const std::string vorlage =
        "{\\rtf1\\deff2147483647{\\fonttbl{\\f2147483647\\froman Alpha;}{\\f99999999999 Beta;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\f2147483647\\cf2147483647 Dear client\\par}";
    // Numbers too large for int, or above 32767, are clamped to 32767 for font, default-font and
    // colour numbers.
    RtfDokument v = LiesRtf(vorlage);
    // Both 2147483647 and 99999999999 clamp to 32767, so they name the same table entry.
    ASSERT_EQ(v.schriften.size(), 1u) << "both numbers clamp to the same entry";
    EXPECT_EQ(v.schriften[0].nummer, 32767);
    EXPECT_EQ(v.standardSchrift, 32767);
    ASSERT_FALSE(v.absaetze.empty());
    EXPECT_EQ(v.absaetze[0].laeufe[0].format.schrift, 32767);
    // The colour number is clamped but not checked against the two-entry table.
    EXPECT_EQ(v.absaetze[0].laeufe[0].format.farbe, 32767);
    // The report's own font goes after the template's without overflowing.
    const std::string bericht = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\cf1 Plan\\par}";
    // RtfInVorlage merges the report into the template and renumbers the report's font 0 to one
    // past the template's largest, 32767 + 1 = 32768.
    const std::string zusammen = RtfInVorlage(vorlage, bericht);
    EXPECT_NE(zusammen.find("{\\f32768\\fswiss Arial;}"), std::string::npos) << zusammen;
    // Klartext joins paragraphs with "\n", giving the template's paragraph followed by the
    // report's.
    EXPECT_EQ(LiesRtf(zusammen).Klartext(), "Dear client\nPlan");
}

}  // namespace
