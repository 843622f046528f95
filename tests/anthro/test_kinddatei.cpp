// The child measurement file: round trips, children of the same name, rows that must not be
// lost, the date order of the file and the system, names, the list and the backup.
#include "anthro/Kinddatei.h"
#include "core/Fehler.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/anthro_data.dat";

std::string Text(std::initializer_list<std::string> zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

// Two children in day-month-year order; the second with a name of three words.
const std::string Zwei = Text({"dmy", "\xA5", "Muster Anna", "f", "03.08.1994", "AI: born early twin",
                               "03.09.1994\t2.9\t49", "04.10.1994\t3.85\t53.5", "\xA5", "van Dyke Anna", "m",
                               "01.02.2020", "AI: ", "01.03.2020\t4\t55\ty", ""});

struct Kinddateitest : ::testing::Test {
    test::Testordner ordner;
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }
    std::string Pfad() const { return ordner.Datei(KindDateiname); }
    Kinddatei Datei(const std::string& inhalt) const {
        ordner.Schreibe(KindDateiname, inhalt);
        Kinddatei d(Pfad());
        d.Laden();
        return d;
    }
    std::string Inhalt() const { return test::Testordner::Lies(Pfad()); }
};

// Each block is read and saved back under a key of its own index and name line. Speichere returns
// that same index, so every block is replaced in place, and the final bytes must equal the
// delivered file.
TEST_F(Kinddateitest, TheExampleFileComesBackByteForByte) {
    const std::string original = test::Testordner::Lies(Beispiel);
    Kinddatei d = Datei(original);
    // The delivered example is expected to hold three children, each with at least six visit rows.
    ASSERT_EQ(d.Anzahl(), 3u);
    for (size_t b = 0; b < d.Anzahl(); ++b) {
        Kind k = d.Lies(b);
        EXPECT_GE(k.zeilen.size(), 6u);
        Kindschluessel s = d.Speichere(k, Kindschluessel{b, d.Name(b)});
        EXPECT_EQ(s.block, b);
    }
    EXPECT_EQ(Inhalt(), original);
    // The example holds a boy, a girl and one visit with oedema.
    int oedeme = 0, jungen = 0;
    for (size_t b = 0; b < d.Anzahl(); ++b) {
        Kind k = d.Lies(b);
        // junge is a bool, so adding it counts the boys. Each row's oedem flag is counted the same
        // way below.
        jungen += k.junge;
        for (const Messzeile& m : k.zeilen) oedeme += m.oedem;
    }
    EXPECT_EQ(jungen, 1);
    EXPECT_EQ(oedeme, 1);
}

// The name line is split at its first blank, and the blank stays on the family name. "Muster Anna"
// gives "Muster " and "Anna", while "van Dyke Anna" gives "van " and "Dyke Anna". Blockzeilen
// joins them back to the same line.
TEST_F(Kinddateitest, ReadsNamesNotesRowsAndOedema) {
    Kinddatei d = Datei(Zwei);
    Kind a = d.Lies(0);
    EXPECT_EQ(a.familienname, "Muster ");
    EXPECT_EQ(a.vorname, "Anna");
    EXPECT_FALSE(a.junge);
    EXPECT_EQ(a.geburtsdatum, "03.08.1994");
    EXPECT_EQ(a.notizen, "born early twin");
    // Rows keep weight and length as text, so "3.85" and "53.5" compare as written.
    EXPECT_EQ(a.zeilen, (std::vector<Messzeile>{{"03.09.1994", "2.9", "49"}, {"04.10.1994", "3.85", "53.5"}}));
    Kind b = d.Lies(1);
    EXPECT_EQ(b.familienname, "van ");
    EXPECT_EQ(b.vorname, "Dyke Anna");
    EXPECT_TRUE(b.junge);
    ASSERT_EQ(b.zeilen.size(), 1u);
    // The fourth field "y" on the visit row is what sets oedem.
    EXPECT_TRUE(b.zeilen[0].oedem);
    EXPECT_EQ(Blockzeilen(b)[0], "van Dyke Anna");

    std::string f, v;
    // A single word has no blank, so the family name is empty and Namenszeile gives " Anna" with a
    // leading blank. Splitting " Anna" again gives the same line back.
    TeileName("Anna", f, v);
    EXPECT_EQ(f, "");
    EXPECT_EQ(v, "Anna");
    EXPECT_EQ(Namenszeile(f, v), " Anna");
    TeileName(" Anna", f, v);
    EXPECT_EQ(Namenszeile(f, v), " Anna");
}

// The first file ends on a row with no CRLF and no empty closing line, yet both rows are read. The
// second has no "AI: " notes line, so notes stay empty and the row after the birth date is still a
// row.
TEST_F(Kinddateitest, AFileWithoutItsClosingLineOrNotesLineKeepsEveryRow) {
    Kinddatei d = Datei("dmy\r\n\xA5\r\nLee Kim\r\nf\r\n01.01.2020\r\nAI: x\r\n01.02.2020\t4\t55\r\n01.03.2020\t5\t58");
    EXPECT_EQ(d.Lies(0).zeilen.size(), 2u);
    d = Datei("dmy\r\n\xA5\r\nLee Kim\r\nf\r\n01.01.2020\r\n01.02.2020\t4\t55\r\n\r\n");
    Kind k = d.Lies(0);
    EXPECT_EQ(k.notizen, "");
    ASSERT_EQ(k.zeilen.size(), 1u);
    EXPECT_EQ(k.zeilen[0].gewicht, "4");
}

// The block is still counted, because blocks are found by their marks. Only Lies fails, and it
// throws KonvertierungsFehler whose text holds the name line "Lee Kim".
TEST_F(Kinddateitest, AChildWithoutItsBirthDateIsRefusedNamingIt) {
    const struct {
        const char* was;
        std::string datei;
    } faelle[] = {
        {"name and sex only", "dmy\r\n\xA5\r\nLee Kim\r\nf\r\n\r\n"},
        {"name only", "dmy\r\n\xA5\r\nLee Kim\r\n\r\n"},
        {"notes in its place", "dmy\r\n\xA5\r\nLee Kim\r\nm\r\nAI: x\r\n01.02.2020\t4\t55\r\n\r\n"},
        {"a row in its place", "dmy\r\n\xA5\r\nLee Kim\r\nm\r\n01.02.2020\t4\t55\r\n\r\n"},
    };
    for (const auto& f : faelle) {
        Kinddatei d = Datei(f.datei);
        ASSERT_EQ(d.Anzahl(), 1u) << f.was;
        try {
            d.Lies(0);
            // ADD_FAILURE rather than FAIL lets the loop go on to the remaining cases.
            ADD_FAILURE() << f.was << ": read without a birth date";
        } catch (const KonvertierungsFehler& e) {
            EXPECT_NE(std::string(e.what()).find("Lee Kim"), std::string::npos) << f.was << ": " << e.what();
        }
    }
}

// The fully empty rows ({} and three blanks) are dropped. The row with values but no date is
// reported through ohneDatum and is not written. The dated row after it is still saved.
TEST_F(Kinddateitest, SavingKeepsRowsAfterAClearedDateAndCompactsEmptyRows) {
    Kinddatei d = Datei(Zwei);
    Kind k = d.Lies(0);
    k.zeilen = {{"01.01.1995", "4", "55"}, {}, {"", "", ""}, {"", "4.2", "56"}, {"01.03.1995", "5", "58"}};
    std::vector<int> ohneDatum;
    d.Speichere(k, Kindschluessel{0, "Muster Anna"}, &ohneDatum);
    EXPECT_EQ(ohneDatum, std::vector<int>{4});
    Kinddatei neu(Pfad());
    neu.Laden();
    EXPECT_EQ(neu.Lies(0).zeilen, (std::vector<Messzeile>{{"01.01.1995", "4", "55"}, {"01.03.1995", "5", "58"}}));
    // The other child's block must come back unchanged.
    EXPECT_EQ(neu.Lies(1), d.Lies(1));
    // The backup holds the file as it was before the save.
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei(KindBakname)), Zwei);
}

// When two names are equal, the list adds the birth date in parentheses. Each entry's key carries
// its block index, which is what tells the two apart.
TEST_F(Kinddateitest, TwoChildrenOfTheSameNameStayTwoChildren) {
    const std::string datei = Text({"dmy", "\xA5", "Muster Anna", "f", "01.01.2020", "AI: first", "01.02.2020\t4\t55",
                                    "\xA5", "Muster Anna", "f", "05.05.2021", "AI: second", "05.06.2021\t4.5\t56", ""});
    Kinddatei d = Datei(datei);
    std::vector<Kindeintrag> l = d.Liste();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].anzeige, "Muster Anna (01.01.2020)");
    EXPECT_EQ(l[1].anzeige, "Muster Anna (05.05.2021)");
    Kind zweite = d.Lies(1);
    ASSERT_EQ(zweite.zeilen.size(), 1u);
    EXPECT_EQ(zweite.notizen, "second");

    // Saving the second leaves the first alone.
    zweite.zeilen.push_back({"05.07.2021", "5", "58"});
    // Saving under l[1]'s key replaces block 1 only.
    d.Speichere(zweite, l[1].schluessel);
    EXPECT_EQ(d.Lies(0).notizen, "first");
    EXPECT_EQ(d.Lies(0).zeilen.size(), 1u);
    EXPECT_EQ(d.Lies(1).zeilen.size(), 2u);

    // A new child of that name is a third one.
    Kind neu;
    neu.familienname = "Muster";
    neu.vorname = "Anna";
    neu.geburtsdatum = "09.09.2022";
    // With no key the child is appended, here as block 2, even though its name equals other
    // blocks.
    Kindschluessel s = d.Speichere(neu, std::nullopt);
    EXPECT_EQ(s.block, 2u);
    EXPECT_EQ(d.Anzahl(), 3u);
    EXPECT_EQ(d.Lies(1).zeilen.size(), 2u);

    // Renamed, the child is saved as a new block; the old one stays.
    Kind umbenannt = d.Lies(0);
    umbenannt.vorname = "Annika";
    s = d.Speichere(umbenannt, Kindschluessel{0, "Muster Anna"});
    EXPECT_EQ(s, (Kindschluessel{3, "Muster Annika"}));
    EXPECT_EQ(d.Name(0), "Muster Anna");

    // A key the file no longer matches (another program wrote it) never replaces a block.
    Kinddatei anders = Datei(Zwei);
    s = anders.Speichere(zweite, Kindschluessel{0, "Muster Anna (other)"});
    EXPECT_EQ(s.block, 2u);
    EXPECT_EQ(anders.Lies(0).notizen, "born early twin");
}

TEST_F(Kinddateitest, ANameLineOfAnotherFormIsSavedOverItsOwnBlockAsItStands) {
    // One word, a leading blank, a trailing blank and two blanks between: each splits into names
    // that the writer would join otherwise.
    const std::string datei =
        Text({"dmy", "\xA5", "Amina", "f", "01.01.2020", "AI: ", "01.02.2020\t4\t55", "\xA5", " Bello", "m",
              "02.02.2020", "AI: ", "\xA5", "Okoro Chidi ", "m", "03.03.2020", "AI: ", "\xA5", "Ng  Lan", "f",
              "04.04.2020", "AI: ", ""});
    // Splitting and rejoining "Amina" would give " Amina", and the other three lines would change
    // too. Saving each unchanged child under its own key must write its name line as it stands and
    // return the same key.
    Kinddatei d = Datei(datei);
    ASSERT_EQ(d.Anzahl(), 4u);
    for (size_t b = 0; b < d.Anzahl(); ++b) {
        const std::string name = d.Name(b);
        EXPECT_EQ(d.Speichere(d.Lies(b), Kindschluessel{b, name}), (Kindschluessel{b, name})) << name;
    }
    EXPECT_EQ(Inhalt(), datei);
    // Changed otherwise, the child still takes its own block.
    Kind amina = d.Lies(0);
    amina.zeilen.push_back({"01.03.2020", "4.4", "57"});
    EXPECT_EQ(d.Speichere(amina, Kindschluessel{0, "Amina"}), (Kindschluessel{0, "Amina"}));
    EXPECT_EQ(d.Anzahl(), 4u);
    Kinddatei zurueck(Pfad());
    zurueck.Laden();
    ASSERT_EQ(zurueck.Anzahl(), 4u);
    EXPECT_EQ(zurueck.Name(0), "Amina");
    EXPECT_EQ(zurueck.Lies(0).zeilen.size(), 2u);
}

// A key whose name does not match block 1 is refused with false and leaves the file untouched. The
// matching key removes just block 1, the other blocks keep their month-day-year text byte for
// byte, and the backup holds the earlier file.
TEST_F(Kinddateitest, DeletingRemovesOnlyThatBlock) {
    // The file is in month-day-year order while the system is not: the other blocks are copied
    // as they are.
    const std::string datei = Text({"mdy", "\xA5", "Muster Anna", "f", "1/1/2020", "AI: a", "2/1/2020\t4\t55",
                                    "\xA5", "Muster Anna", "f", "5/5/2021", "AI: b", "\xA5", "Abel Tom", "m",
                                    "3/4/2019", "AI: c", "4/4/2019\t4\t54", ""});
    Kinddatei d = Datei(datei);
    EXPECT_FALSE(d.Loesche(Kindschluessel{1, "Abel Tom"}));
    EXPECT_EQ(Inhalt(), datei);
    ASSERT_TRUE(d.Loesche(Kindschluessel{1, "Muster Anna"}));
    EXPECT_EQ(Inhalt(), Text({"mdy", "\xA5", "Muster Anna", "f", "1/1/2020", "AI: a", "2/1/2020\t4\t55", "\xA5",
                              "Abel Tom", "m", "3/4/2019", "AI: c", "4/4/2019\t4\t54", ""}));
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei(KindBakname)), datei);
}

// The file is loaded again after the system order changes, so dates come back in mdy with '/'. For
// example "01.02.2020" becomes "2/1/2020", without leading zeros. Saving one child rewrites the
// header as "mdy" and every date in the file, block 0's included.
TEST_F(Kinddateitest, SavingWritesEveryDateInTheSystemsOrder) {
    Kinddatei d = Datei(Zwei);
    SystemDatumsformat = "mdy";
    SystemDatumstrenner = "/";
    Kinddatei neu(Pfad());
    neu.Laden();
    Kind k = neu.Lies(1);  // read in the system's order
    EXPECT_EQ(k.geburtsdatum, "2/1/2020");
    neu.Speichere(k, Kindschluessel{1, "van Dyke Anna"});
    EXPECT_EQ(Inhalt(), Text({"mdy", "\xA5", "Muster Anna", "f", "8/3/1994", "AI: born early twin",
                              "9/3/1994\t2.9\t49", "10/4/1994\t3.85\t53.5", "\xA5", "van Dyke Anna", "m", "2/1/2020",
                              "AI: ", "3/1/2020\t4\t55\ty", ""}));
}

// A visit date that is no whole date ("15/2020", "3.2020") is shown and saved as it stands, in
// every order of the file and the system and with every separator; the whole dates move to the
// system's order.
TEST_F(Kinddateitest, AVisitDateThatIsNoWholeDateIsKeptAsItStands) {
    // Each case gives the file's order, the system order and separator, the birth date as written,
    // and the date shown. For example, mdy "02/01/2020" becomes dmy "1.2.2020". When both orders
    // are the same, the digits stay and only the separator changes: "01/02/2020" becomes
    // "01.02.2020". A dmy file may also use '/'.
    const struct {
        const char *datei, *system, *trenner, *geburt, *geburtSystem;
    } faelle[] = {{"mdy", "dmy", ".", "02/01/2020", "1.2.2020"},
                  {"dmy", "dmy", ".", "01/02/2020", "01.02.2020"},
                  {"dmy", "mdy", "/", "01.02.2020", "2/1/2020"},
                  {"ymd", "ymd", "-", "2020.02.01", "2020-02-01"},
                  {"dmy", "ymd", "-", "01/02/2020", "2020-2-1"}};
    for (const auto& f : faelle) {
        SystemDatumsformat = f.system;
        SystemDatumstrenner = f.trenner;
        // "15/2020" and "3.2020" are partial visit dates that must survive both the read and the
        // save unchanged.
        Kinddatei d = Datei(Text({f.datei, "\xA5", "Muster Anna", "f", f.geburt, "AI: ", "15/2020\t4\t55",
                                  "3.2020\t5\t58", ""}));
        Kind k = d.Lies(0);
        EXPECT_EQ(k.geburtsdatum, f.geburtSystem) << f.datei << " -> " << f.system;
        ASSERT_EQ(k.zeilen.size(), 2u);
        EXPECT_EQ(k.zeilen[0].datum, "15/2020") << f.datei << " -> " << f.system;
        EXPECT_EQ(k.zeilen[1].datum, "3.2020") << f.datei << " -> " << f.system;
        d.Speichere(k, Kindschluessel{0, "Muster Anna"});
        Kinddatei wieder(Pfad());
        wieder.Laden();
        const Kind w = wieder.Lies(0);
        EXPECT_EQ(w.zeilen[0].datum, "15/2020") << Inhalt();
        EXPECT_EQ(w.zeilen[1].datum, "3.2020") << Inhalt();
        EXPECT_EQ(w.geburtsdatum, f.geburtSystem);
    }
}

// Tabs, CR and LF each become one blank, so "one\r\ntwo" becomes "one  two" and "55\n" becomes "55
// ". "Lee\tLi" and "Kim" join with a blank to "Lee Li Kim". The default Kind is written as "f".
TEST_F(Kinddateitest, TextsThatWouldBreakTheFileAreMadeBlanks) {
    Kind k;
    k.familienname = "Lee\tLi";
    k.vorname = "Kim";
    k.geburtsdatum = "01.01.2020";
    k.notizen = "one\r\ntwo";
    k.zeilen = {{"01.02.2020", "4\t1", "55\n"}};
    EXPECT_EQ(Blockzeilen(k),
              (std::vector<std::string>{"Lee Li Kim", "f", "01.01.2020", "AI: one  two", "01.02.2020\t4 1\t55 "}));
}

// A missing file loads as zero children. The first save writes the header in the system order, the
// mark, an empty "AI: " notes line and the closing empty line.
TEST_F(Kinddateitest, AMissingFileIsCreatedAndABrokenOneIsNamed) {
    Kinddatei d(Pfad());
    d.Laden();
    EXPECT_EQ(d.Anzahl(), 0u);
    EXPECT_TRUE(d.Liste().empty());
    Kind k;
    k.familienname = "Lee ";
    k.vorname = "Kim";
    k.geburtsdatum = "01.01.2020";
    d.Speichere(k, std::nullopt);
    EXPECT_EQ(Inhalt(), Text({"dmy", "\xA5", "Lee Kim", "f", "01.01.2020", "AI: ", ""}));

    // Without the date order as first line, Laden throws EinAusgabeFehler naming the path.
    ordner.Schreibe(KindDateiname, "\xA5\r\nLee Kim\r\n");
    Kinddatei kaputt(Pfad());
    try {
        kaputt.Laden();
        FAIL() << "a file without its date order was read";
    } catch (const EinAusgabeFehler& f) {
        EXPECT_NE(std::string(f.what()).find(Pfad()), std::string::npos);
    }
    // An impossible birth date still loads. It is only rejected when Lies converts the child.
    ordner.Schreibe(KindDateiname, Text({"dmy", "\xA5", "Lee Kim", "f", "31.02.2020", ""}));
    Kinddatei datum(Pfad());
    datum.Laden();
    EXPECT_THROW(datum.Lies(0), KonvertierungsFehler);
}

// One changed byte, a stray TAB or a lost line in the delivered file: every child is still read
// apart from the others, what the reader could not take as it stood is named with its line, and
// saving every child unchanged writes each line back (a damaged mark as the mark).
TEST_F(Kinddateitest, DamageInTheExampleIsNamedAndNoValueIsLostAtASave) {
    const std::string original = test::Testordner::Lies(Beispiel);
    // ersetzt changes only the first match. If the text is absent, the EXPECT_NE fails the test.
    auto ersetzt = [&](const std::string& was, const std::string& durch) {
        std::string s = original;
        const size_t p = s.find(was);
        EXPECT_NE(p, std::string::npos) << was;
        return s.replace(p, was.size(), durch);
    };
    // Each byte is encoded as a two-byte UTF-8 sequence when it is 0x80 or above. For example 0xE9
    // becomes 0xC3 0xA9, while bytes below 0x80 are kept.
    auto utf8 = [](const std::string& cp) {
        std::string s;
        for (unsigned char c : cp) {
            if (c < 0x80) s += static_cast<char>(c);
            else s += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        return s;
    };
    const struct {
        const char* was;
        std::string datei;
        long zeile;           // the line the report names (0: the file as a whole)
        std::string gespeichert;  // the file after saving every child unchanged
    } faelle[] = {
        {"mark before Maja changed to q", ersetzt("\r\n\xA5\r\nLindqvist", "\r\nq\r\nLindqvist"), 17, original},
        {"mark before Maja emptied", ersetzt("\r\n\xA5\r\nLindqvist", "\r\n\r\nLindqvist"), 18, original},
        {"mark before Maja missing", ersetzt("\r\n\xA5\r\nLindqvist", "\r\nLindqvist"), 17, original},
        {"first mark changed", ersetzt("dmy\r\n\xA5\r\n", "dmy\r\nX\r\n"), 2, original},
        {"stray TAB in a visit", ersetzt("15.04.2021\t4.5\t54.6", "15.04.2021\t4.5\t\t54.6"), 8,
         ersetzt("15.04.2021\t4.5\t54.6\r\n16.06.2021\t6.3\t61.0\r\n15.09.2021\t7.9\t67.4\r\n14.12.2021\t8.9\t71.8\r\n"
                 "15.03.2022\t9.7\t75.6\r\n14.09.2022\t10.8\t81.9\r\n16.03.2023\t12.1\t86.8\r\n14.03.2024\t14.2\t95.6\r\n"
                 "13.03.2025\t16.1\t102.8\r\n",
                 "16.06.2021\t6.3\t61.0\r\n15.09.2021\t7.9\t67.4\r\n14.12.2021\t8.9\t71.8\r\n"
                 "15.03.2022\t9.7\t75.6\r\n14.09.2022\t10.8\t81.9\r\n16.03.2023\t12.1\t86.8\r\n14.03.2024\t14.2\t95.6\r\n"
                 "13.03.2025\t16.1\t102.8\r\n15.04.2021\t4.5\t\t54.6\r\n")},
        {"notes mark AJ:", ersetzt("AI: Breastfed", "AJ: Breastfed"), 6, original},
        {"notes mark Ai:", ersetzt("AI: Born", "Ai: Born"), 21, original},
        {"sex M", ersetzt("Okafor Daniel\r\nm\r\n", "Okafor Daniel\r\nM\r\n"), 4, original},
        {"UTF-8 without BOM", utf8(original), 0, original},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Kinddatei d = Datei(f.datei);
        ASSERT_EQ(d.Anzahl(), 3u);
        // Every case must leave a report whose first finding names the expected line and records
        // no loss.
        ASSERT_FALSE(d.Bericht().Leer());
        EXPECT_EQ(d.Bericht().Befunde().front().stelle, f.zeile) << d.Bericht().Text();
        EXPECT_FALSE(d.Bericht().Verlust());
        const Kind okafor = d.Lies(0), maja = d.Lies(1);
        EXPECT_EQ(maja.vorname, "Maja");
        EXPECT_EQ(maja.zeilen.size(), 8u);
        EXPECT_TRUE(okafor.junge);
        EXPECT_EQ(okafor.notizen.rfind("Breastfed for six months.", 0), 0u) << okafor.notizen;
        EXPECT_EQ(maja.notizen.rfind("Born at term.", 0), 0u) << maja.notizen;
        EXPECT_EQ(okafor.zeilen.front().datum, "14.03.2021");
        // The visit that does not fit its layout is not shown, and so not changed by the window.
        EXPECT_EQ(okafor.zeilen.size(), f.zeile == 8 ? 9u : 10u);
        // Saving each child unchanged must reproduce the expected file, including a damaged mark.
        for (size_t b = 0; b < d.Anzahl(); ++b) d.Speichere(d.Lies(b), Kindschluessel{b, d.Name(b)});
        EXPECT_EQ(Inhalt(), f.gespeichert);
    }
}

// These blocks have no notes lines. The list orders by the first seven characters, so "Abel Tom"
// comes first. "Schmidt Berta" and "Schmidt Anna" tie on "Schmidt" and keep file order, and Anna's
// key still points at block 1.
TEST_F(Kinddateitest, TheListIsSortedByTheFirstSevenCharacters) {
    Kinddatei d = Datei(Text({"dmy", "\xA5", "Schmidt Berta", "f", "01.01.2020", "\xA5", "Schmidt Anna", "f",
                              "01.01.2020", "\xA5", "Abel Tom", "m", "01.01.2020", ""}));
    std::vector<Kindeintrag> l = d.Liste();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].anzeige, "Abel Tom");
    EXPECT_EQ(l[1].anzeige, "Schmidt Berta");  // equal in their first 7 characters: file order
    EXPECT_EQ(l[2].anzeige, "Schmidt Anna");
    EXPECT_EQ(l[2].schluessel, (Kindschluessel{1, "Schmidt Anna"}));
}

}  // namespace
}  // namespace kestrum
