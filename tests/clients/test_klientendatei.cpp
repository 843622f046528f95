// The client database file: the delivered file read and written back byte for byte, saving in
// place and appending, deleting, progress columns, new databases, and the files that must not
// lose anything (cleared dates, failed renames, a last line without its closing line).
#include "KlientenFixture.h"

#include "core/Sprachdatei.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kestrum::test {
namespace {

const std::string kBrennan = "\xA5" "Brennan;Siobhan;";

std::vector<std::string> Satz(const std::string& schluessel, const std::string& allgemein,
                              std::initializer_list<std::string> rest) {
    std::vector<std::string> z{"\xA5" + schluessel, allgemein};
    z.insert(z.end(), rest);
    return z;
}

std::vector<std::string> Verbinde(std::initializer_list<std::vector<std::string>> saetze) {
    std::vector<std::string> z;
    for (const auto& s : saetze) z.insert(z.end(), s.begin(), s.end());
    return z;
}

const std::vector<std::string> kAnna =
    Satz("Schmidt;Anna;Dr.", "0\tLindenweg 7\tGermany\t79098\tFreiburg\t\t\t\t23.11.1985\t170\tphysician\tWomen 31-50 years",
         {"TK\t\tcoeliac disease\t\t\t\t\t\t\t\t\t", "Diagnosis in December.#11#13Iron discussed.#11#13",
          "01.02.2025\t/plans/anna.epl\tfirst plan\t", "20.01.2025\t61.5\t\t", "17.03.2025\t62.3\t80\t"});
const std::vector<std::string> kBen =
    Satz("Okafor;Ben;", "1\t\t\t\t\t\t\t\t\t\t\t", {"\t\t\t\t\t\t\t\t\t\t\t", "", "", "03.02.2025\t96.0\t104\t"});
const std::vector<std::string> kCara =
    Satz("Weber;Cara;", "-1\t\t\t\t\t\t\t\t\t\t\t", {"\t\t\t\t\t\t\t\t\t\t\t", "Note.#11#13", ""});

class Klientendatei : public KlientenTest {};

// Reads the delivered database from the build folder, copies it into the test folder so that
// saving touches only the copy, and saves every record back exactly as it was read. Both the file
// and the .bak must then equal the original, because no save may change a single byte.
TEST_F(Klientendatei, DeliveredDatabaseReadsAndSavesEveryRecordBackByteForByte) {
    // The labels of header lines 3 to 6 come from the delivered description file.
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    const std::string original = Lies(std::string(KESTRUM_BIN_DIR) + "/klinische_daten.kdb");
    const std::string pfad = ordner.Schreibe("klinische_daten.kdb", original);

    Klientendatenbank db(pfad);
    db.Laden();
    std::vector<std::string> s = db.Schluessel();
    // The delivered file holds five clients, and the first key, without its mark byte, is
    // Brennan's.
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], "Brennan;Siobhan;");
    EXPECT_EQ(db.Kopf().spezifischeNamen[0], "Health insurance");
    EXPECT_EQ(db.Kopf().verlaufsspalten[0], "Date");
    // Text gives back the whole file as loaded, so an equal string shows that loading altered
    // nothing in memory.
    EXPECT_EQ(db.Text(), original);

    Datenbankkopf kopf = db.Kopf();
    for (const std::string& k : s) {
        std::optional<klient_typ> satz = db.Lies(k);
        ASSERT_TRUE(satz) << k;
        EXPECT_FALSE(satz->verlauf.empty()) << k;
        EXPECT_FALSE(satz->notizen.empty()) << k;
        // Each save renames the current file to .bak before writing. The last .bak therefore holds
        // the file as it stood before the last save, and that is still the original.
        db.Speichere(kopf, *satz);
    }
    EXPECT_EQ(Lies(pfad), original);
    // Had any earlier save changed a byte, the .bak written by a later save would differ from the
    // original.
    EXPECT_EQ(Lies(ordner.Datei("klinische_daten.bak")), original);
}

// One changed byte, a stray TAB or an empty line in the delivered file: every client is still
// read apart from the others, the line is named, and saving a record writes back every value the
// file held (the changed mark as it stood, the field beyond the layout after the fields).
TEST_F(Klientendatei, DamageInTheDeliveredDatabaseIsNamedAndNoClientOrValueIsLost) {
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    const std::string original = Lies(std::string(KESTRUM_BIN_DIR) + "/klinische_daten.kdb");
    // Replaces the first occurrence only. If the pattern is missing, the EXPECT_NE fails and the
    // text is returned unchanged, so a case never quietly tests the undamaged file.
    auto ersetzt = [](std::string s, const std::string& was, const std::string& durch) {
        const size_t p = s.find(was);
        EXPECT_NE(p, std::string::npos) << was;
        return p == std::string::npos ? s : s.replace(p, was.size(), durch);
    };
    // Treats each byte as a code point and writes bytes from 0x80 up as two UTF-8 bytes. For
    // example 0xA5 becomes 0xC0|(0xA5>>6) = 0xC2 and 0x80|(0xA5&0x3F) = 0xA5.
    auto utf8 = [](const std::string& cp) {
        std::string s;
        for (unsigned char c : cp) {
            if (c < 0x80) s += static_cast<char>(c);
            else s += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        return s;
    };
    // Brennan with a linked plan, so that an empty line before it has something to move.
    const std::string mitPlan = ersetzt(original, "#11#13\r\n\r\n15.01.2025", "#11#13\r\n01.02.2025\t/plans/siobhan.epl\tweek plan\t\r\n15.01.2025");
    // ungestoert is the undamaged text that serves as the reference, and datei is what is written
    // to disk. zeile is the place the first finding must name, and verlust tells whether the
    // report must claim a lost value. In the last case, 8 cells plus 291 empty ones plus x make
    // 300 progress cells in one row. That is the only case expected to lose data.
    const struct {
        const char* was;
        std::string ungestoert, datei;
        long zeile;  // the line the report names (0: the file)
        bool verlust;
    } faelle[] = {
        {"mark of Okafor changed to X", original, ersetzt(original, "\xA5Okafor;Daniel;", "XOkafor;Daniel;"), 17, false},
        {"mark of Schmidt 0xA4", original, ersetzt(original, "\xA5Schmidt;Anna;Dr.", "\xA4Schmidt;Anna;Dr."), 25, false},
        {"stray TAB in Brennan's master data", original,
         ersetzt(original, "12 Harbour Road\tIreland", "12 Harbour Road\t\tIreland"), 8, false},
        {"empty line after Brennan's notes", mitPlan, ersetzt(mitPlan, "#11#13\r\n01.02.2025", "#11#13\r\n\r\n01.02.2025"),
         11, false},
        {"UTF-8 without BOM", original, utf8(original), 0, false},
        {"300 progress cells", original,
         ersetzt(original, "07.05.2025\t78.2\t29.1\t93\t130/82\t6.8\t5.1\t\t",
                 "07.05.2025\t78.2\t29.1\t93\t130/82\t6.8\t5.1\t\t" + std::string(291, '\t') + "x\t"),
         16, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string pfad = ordner.Schreibe("klinische_daten.kdb", f.datei);
        Klientendatenbank db(pfad);
        db.Laden();
        // Whatever the damage, all five clients must still be found, and the report must not be
        // empty.
        ASSERT_EQ(db.Anzahl(), 5u);
        ASSERT_FALSE(db.Bericht().Leer());
        EXPECT_EQ(db.Bericht().Befunde().front().stelle, f.zeile) << db.Bericht().Text();
        EXPECT_EQ(db.Bericht().Verlust(), f.verlust);
        // Verluste(0) must hold something exactly when the report claims a loss, so both must
        // agree.
        EXPECT_EQ(db.Verluste(0).Leer(), !f.verlust);
        Klientendatenbank heil;
        // AusText parses text without a file, which yields an undamaged copy to compare each
        // record against.
        heil.AusText(f.ungestoert);
        for (int nr = 0; nr < 5; ++nr) {
            const klient_typ k = *db.LiesNummer(nr), h = *heil.LiesNummer(nr);
            EXPECT_EQ(db.SchluesselVon(nr), heil.SchluesselVon(nr));
            EXPECT_EQ(k.notizen, h.notizen) << nr;
            EXPECT_EQ(k.plaene, h.plaene) << nr;
            // The stray TAB shifts Brennan's master data one field to the right, so only her
            // master data may differ from the reference (she is record 0).
            if (nr > 0 || f.zeile != 8) {
                EXPECT_EQ(k.weitere, h.weitere) << nr;
            }
            // In the 300-cell case Brennan's progress rows are cut, so only the other records must
            // keep theirs.
            if (!f.verlust || nr > 0) {
                EXPECT_EQ(k.verlauf, h.verlauf) << nr;
            }
        }
        // Brennan saved as read: the other records as they stood, her values all there.
        db.Speichere(db.Kopf(), *db.LiesNummer(0), 0);
        const std::string d = Lies(pfad);
        // This value stands among Brennan's master data. In the stray-TAB case it is the field
        // beyond the layout, and it must still be written back.
        EXPECT_NE(d.find("Women 51-70 years"), std::string::npos);
        Klientendatenbank wieder(pfad);
        wieder.Laden();
        ASSERT_EQ(wieder.Anzahl(), 5u);
        // Saving Brennan must leave the four other records as they read from the undamaged text.
        for (int nr = 1; nr < 5; ++nr) EXPECT_EQ(*wieder.LiesNummer(nr), *heil.LiesNummer(nr)) << nr;
        if (!f.verlust) {
            EXPECT_EQ(wieder.LiesNummer(0)->verlauf, heil.LiesNummer(0)->verlauf);
        }
        // In the empty-line case, saving Brennan drops the extra line. The result must then be
        // exactly the text with the plan row and no damage.
        if (f.zeile == 11) {
            EXPECT_EQ(d, f.ungestoert);
        }
    }
}

// The key line splits at ";" into name, first name and title. The first cell of the master-data
// line is the gender, and the cells after it fill weitere. A header slot with no name reads as an
// empty string.
TEST_F(Klientendatei, RecordFieldsAreReadFromTheirLines) {
    Klientendatenbank db(SchreibeDatenbank(Verbinde({kAnna, kBen})));
    db.Laden();
    klient_typ a = *db.Lies("Schmidt;Anna;Dr.");
    EXPECT_EQ(a.name, "Schmidt");
    EXPECT_EQ(a.vorname, "Anna");
    EXPECT_EQ(a.titel, "Dr.");
    EXPECT_EQ(a.geschlecht, 0);
    EXPECT_EQ(a.weitere[Ort], "Freiburg");
    EXPECT_EQ(a.weitere[Vergleichsgruppe], "Women 31-50 years");
    EXPECT_EQ(a.spezifisch[2], "coeliac disease");
    // The notes line is cut at each #11#13 into two notes. The trailing separator adds no empty
    // third note.
    EXPECT_EQ(a.notizen, (std::vector<std::string>{"Diagnosis in December.", "Iron discussed."}));
    ASSERT_EQ(a.plaene.size(), 1u);
    EXPECT_EQ(a.plaene[0], (Planverweis{"01.02.2025", "/plans/anna.epl", "first plan"}));
    ASSERT_EQ(a.verlauf.size(), 2u);
    // The row "20.01.2025\t61.5\t\t" yields three cells, one for each named column, with the last
    // one empty.
    EXPECT_EQ(a.verlauf[0], (std::vector<std::string>{"20.01.2025", "61.5", ""}));
    EXPECT_EQ(db.Kopf().spezifischeNamen[1], "");
    EXPECT_EQ(db.Kopf().spezifischeNamen[2], "Diagnosis");
    EXPECT_EQ(db.Kopf().bausteine[0], std::vector<std::string>{"retired"});
    EXPECT_EQ(db.Lies("Okafor;Ben;")->geschlecht, 1);
}

// Saving Ben changes only his master-data line and adds one progress row. Anna, Cara and the order
// of all three must stay byte for byte.
TEST_F(Klientendatei, EditingTheMiddleRecordKeepsTheOthersByteForByteAndInOrder) {
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, kBen, kCara}));
    const std::string vorher = Lies(pfad);
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ b = *db.Lies("Okafor;Ben;");
    b.weitere[Ort] = "Manchester";
    b.verlauf.push_back({"03.03.2025", "95.2"});
    db.Speichere(db.Kopf(), b);

    std::string erwartet = vorher;
    // The old text is "1" followed by eleven TABs, 12 characters in all. Manchester goes after the
    // fourth TAB.
    erwartet.replace(erwartet.find("1\t\t\t\t\t\t\t\t\t\t\t"), 12, "1\t\t\t\tManchester\t\t\t\t\t\t\t");
    const std::string zeile = "03.02.2025\t96.0\t104\t\r\n";
    // The new row has two cells but is written padded to the three named columns, so it ends in
    // two TABs.
    erwartet.insert(erwartet.find(zeile) + zeile.size(), "03.03.2025\t95.2\t\t\r\n");
    EXPECT_EQ(Lies(pfad), erwartet);
    EXPECT_EQ(Lies(BakName(pfad)), vorher);
}

// Changing the first name changes the key. Saving without a number then appends a new record, and
// "Okafor;Ben;" stays where it was.
TEST_F(Klientendatei, ANewKeyIsAppendedAndTheOldRecordKeepsItsData) {
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, kBen}));
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ b = *db.Lies("Okafor;Ben;");
    b.vorname = "Benjamin";
    db.Speichere(db.Kopf(), b);
    EXPECT_EQ(db.Schluessel(), (std::vector<std::string>{"Schmidt;Anna;Dr.", "Okafor;Ben;", "Okafor;Benjamin;"}));
    Klientendatenbank neu(pfad);
    neu.Laden();
    // The appended record carries the same progress rows as the one it was read from.
    EXPECT_EQ(neu.Lies("Okafor;Ben;")->verlauf, neu.Lies("Okafor;Benjamin;")->verlauf);
    // The last record saved: the file still ends in exactly one closing line.
    const std::string text = Lies(pfad);
    // The last eight characters are the end of the last progress row followed by a single empty
    // closing line.
    EXPECT_EQ(text.substr(text.size() - 8), "104\t\r\n\r\n");
}

// "Brennan;Siobhan" and "Brennan;Siobhan;" are different keys, and Nummer matches the exact text
// only, so the older key is record 1.
TEST_F(Klientendatei, ARecordIsSavedOverTheOneItWasReadFromWhateverItsKeyLine) {
    // Key lines without the title's ";", as hand-made and older files have them.
    const auto voll = Satz("Brennan;Siobhan;", "0\tHarbour Road 3\t\t\tCork\t\t\t\t\t\t\t",
                           {"\t\t\t\t\t\t\t\t\t\t\t", "", "", "10.02.2025\t70.5\t\t"});
    const auto alt = Satz("Brennan;Siobhan", "0\tOld Lane 1\t\t\t\t\t\t\t\t\t\t", {"\t\t\t\t\t\t\t\t\t\t\t", "", ""});
    const std::string pfad = SchreibeDatenbank(Verbinde({voll, alt}));
    Klientendatenbank db(pfad);
    db.Laden();
    const int nr = db.Nummer("Brennan;Siobhan");
    ASSERT_EQ(nr, 1);
    klient_typ b = *db.LiesNummer(nr);
    EXPECT_EQ(b.weitere[Strasse], "Old Lane 1");
    // Speichere returns the number of the record it wrote. It saves over record 1 and rewrites its
    // key line in full form, which leaves two equal keys.
    EXPECT_EQ(db.Speichere(db.Kopf(), b, nr), 1);
    EXPECT_EQ(db.Schluessel(), (std::vector<std::string>{"Brennan;Siobhan;", "Brennan;Siobhan;"}));
    Klientendatenbank neu(pfad);
    neu.Laden();
    // With equal keys, a lookup by key gets the first record, the one with Harbour Road.
    EXPECT_EQ(neu.Lies("Brennan;Siobhan;")->weitere[Strasse], "Harbour Road 3");
    EXPECT_EQ(neu.Lies("Brennan;Siobhan;")->verlauf.size(), 1u);
    EXPECT_EQ(neu.LiesNummer(1)->weitere[Strasse], "Old Lane 1");

    // Alone under such a key line, a record saved twice stays one record.
    const std::string lone = SchreibeDatenbank(alt, "lone.kdb");
    Klientendatenbank l(lone);
    l.Laden();
    // Saving by number over the same record twice must not append a second copy, even though the
    // written key line differs from the one read.
    for (int i = 0; i < 2; ++i) l.Speichere(l.Kopf(), *l.LiesNummer(0), 0);
    EXPECT_EQ(l.Schluessel(), std::vector<std::string>{"Brennan;Siobhan;"});
    // Renamed, it is another client: appended, the old record stays.
    klient_typ r = *l.LiesNummer(0);
    r.vorname = "Sinead";
    // The new first name gives a key unlike record 0's, so the record is appended as number 1
    // despite the number passed.
    EXPECT_EQ(l.Speichere(l.Kopf(), r, 0), 1);
    EXPECT_EQ(l.Schluessel(), (std::vector<std::string>{"Brennan;Siobhan;", "Brennan;Sinead;"}));
}

// The second key is contained in the first key line. Lookup and deletion must match only the whole
// key.
TEST_F(Klientendatei, AKeyIsFoundOnlyWhenItIsEqualNotWhenItIsContained) {
    auto mueller = Satz("M\xFCller-Schmidt;Anna;", "0\t\t\t\t\t\t\t\t\t\t\t", {"\t\t\t\t\t\t\t\t\t\t\t", "", ""});
    auto schmidt = Satz("Schmidt;Anna;", "0\tSchmidt's street\t\t\t\t\t\t\t\t\t\t", {"\t\t\t\t\t\t\t\t\t\t\t", "", ""});
    const std::string pfad = SchreibeDatenbank(Verbinde({mueller, schmidt}));
    Klientendatenbank db(pfad);
    db.Laden();
    EXPECT_EQ(db.Lies("Schmidt;Anna;")->weitere[Strasse], "Schmidt's street");
    EXPECT_TRUE(db.Loesche("Schmidt;Anna;"));
    EXPECT_EQ(db.Schluessel(), std::vector<std::string>{"M\xFCller-Schmidt;Anna;"});
    // The one matching record is gone, so a second delete finds nothing and returns false.
    EXPECT_FALSE(db.Loesche("Schmidt;Anna;"));
}

// The expected file is the header, Anna's lines and Cara's lines, each ending in CR LF, then the
// single closing line.
TEST_F(Klientendatei, DeletingARecordRemovesItsLinesOnly) {
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, kBen, kCara}));
    Klientendatenbank db(pfad);
    db.Laden();
    ASSERT_TRUE(db.Loesche("Okafor;Ben;"));
    std::string s;
    for (const auto& z : kKopf) s += z + "\r\n";
    for (const auto& z : Verbinde({kAnna, kCara})) s += z + "\r\n";
    EXPECT_EQ(Lies(pfad), s + "\r\n");
}

// Of six rows, the three empty ones are dropped. The row with a cleared date but a value is kept,
// so the row after it survives, and every kept row is padded to three cells.
TEST_F(Klientendatei, ACellClearedInAMiddleRowLosesNoRowAfterIt) {
    const std::string pfad = SchreibeDatenbank(kAnna);
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ a = *db.Lies("Schmidt;Anna;Dr.");
    a.verlauf = {{"01.01.2025", "60"}, {"", "61"}, {}, {"01.03.2025", "62"}, {}, {}};
    db.Speichere(db.Kopf(), a);
    Klientendatenbank neu(pfad);
    neu.Laden();
    EXPECT_EQ(neu.Lies("Schmidt;Anna;Dr.")->verlauf,
              (std::vector<std::vector<std::string>>{{"01.01.2025", "60", ""}, {"", "61", ""}, {"01.03.2025", "62", ""}}));
}

// With only a name set, the gender is written as -1. The specific line is written empty, followed
// by empty notes and plans lines and the closing line, and no progress rows.
TEST_F(Klientendatei, EmptyNotesAndPlansAndAPlanRowWithoutPathBetweenTwo) {
    const std::string pfad = SchreibeDatenbank({});
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ k;
    k.name = "Nobody";
    db.Speichere(db.Kopf(), k);
    EXPECT_NE(Lies(pfad).find("\xA5Nobody;;\r\n-1\t\t\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\t\t\r\n\r\n\r\n\r\n"), std::string::npos);
    klient_typ gelesen = *db.Lies("Nobody;;");
    EXPECT_TRUE(gelesen.notizen.empty());
    // An empty plans line reads back as one empty plan row, not as no rows.
    EXPECT_EQ(gelesen.plaene, std::vector<Planverweis>{Planverweis{}});

    // All plan rows stand on one line as triples, each cell ended by a TAB. Rows without a path,
    // and the last row with only a date, are written too.
    k.plaene = {{"1.1.", "a.epl", "x"}, {"2.2.", "", "kept"}, {"3.3.", "c.epl", ""}, {"4.4.", "", ""}};
    db.Speichere(db.Kopf(), k);
    EXPECT_NE(Lies(pfad).find("\r\n1.1.\ta.epl\tx\t2.2.\t\tkept\t3.3.\tc.epl\t\t4.4.\t\t\t\r\n"), std::string::npos);
    EXPECT_EQ(db.Lies("Nobody;;")->plaene,
              (std::vector<Planverweis>{{"1.1.", "a.epl", "x"}, {"2.2.", "", "kept"}, {"3.3.", "c.epl", ""}, {"4.4.", "", ""}}));
}

// Dora's last plan row has no file, and her first progress row has cells past the three named
// columns. Reading and saving her must reproduce the file exactly.
TEST_F(Klientendatei, PlanRowsWithoutAFileAndProgressCellsPastTheNamedColumnsAreWrittenBackAsRead) {
    // Date and note but no file, last of the line; progress cells beyond Waist, the last named column.
    const std::vector<std::string> dora =
        Satz("Otieno;Dora;", "-1\t\t\t\t\t\t\t\t\t\t\t",
             {"\t\t\t\t\t\t\t\t\t\t\t", "", "05.01.2025\t/plans/d.epl\t\t01.02.2025\t\tsee paper diary\t",
              "20.01.2025\t70\t88\t\tcalf 36\t", "17.03.2025\t69\t\t"});
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, dora, kBen}));
    const std::string vorher = Lies(pfad);
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ d = *db.Lies("Otieno;Dora;");
    EXPECT_EQ(d.plaene.back(), (Planverweis{"01.02.2025", "", "see paper diary"}));
    EXPECT_EQ(d.verlauf[0].back(), "calf 36");
    db.Speichere(db.Kopf(), d);
    EXPECT_EQ(Lies(pfad), vorher);

    // A row that holds only a date is kept too; rows with nothing at all end the line.
    d.plaene = {{"", "", ""}, {"02.02.2025", "", ""}, {"", "", ""}};
    db.Speichere(db.Kopf(), d);
    EXPECT_NE(Lies(pfad).find("\r\n\t\t\t02.02.2025\t\t\t\r\n"), std::string::npos);
}

// Saving cleans the typed fields. TAB, CR, LF, the mark byte at the start of a field, and ";" in
// name and first name each become a space. The title keeps its ";". A "#11#13" inside a note is
// split by a space, so it no longer reads as a note break.
TEST_F(Klientendatei, TypedFieldsAreCleanedSoTheRecordReadsBackAsWritten) {
    const std::string pfad = SchreibeDatenbank({});
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ k;
    k.name = "Smith;Jones";
    k.vorname = "Ann\tMarie";
    k.titel = "Dr.;PhD";
    k.weitere[Strasse] = "Line 1\r\nLine 2";
    k.spezifisch[0] = "\xA5 yen first";
    k.notizen = {"\xA5looks like a key", "says #11#13 inside"};
    k.verlauf = {{"1.1.", "6\t1"}};
    db.Speichere(db.Kopf(), k);

    Klientendatenbank neu(pfad);
    neu.Laden();
    ASSERT_EQ(neu.Anzahl(), 1u);
    // The cleaned name and first name give the key. "\r\n" becomes two spaces, one for each byte.
    klient_typ g = *neu.Lies("Smith Jones;Ann Marie;Dr.;PhD");
    EXPECT_EQ(g.titel, "Dr.;PhD");
    EXPECT_EQ(g.weitere[Strasse], "Line 1  Line 2");
    EXPECT_EQ(g.spezifisch[0], "  yen first");
    EXPECT_EQ(g.notizen, (std::vector<std::string>{" looks like a key", "says #11 #13 inside"}));
    EXPECT_EQ(g.verlauf[0][1], "6 1");
}

// Inserting a column at index 1 shifts the header names and every row's cells one place right,
// leaving an empty cell. Deleting that column again must restore the file byte for byte.
TEST_F(Klientendatei, AColumnInsertedLeftOfTheLastAndDeletedAgainRestoresTheFile) {
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, kBen}));
    const std::string vorher = Lies(pfad);
    Klientendatenbank db(pfad);
    db.Laden();
    ASSERT_TRUE(db.FuegeSpalteEin(1, "Blood pressure"));
    const std::string mit = Lies(pfad);
    EXPECT_NE(mit.find("\xA7Verlaufsdaten:\tDate\tBlood pressure\tWeight\tWaist\t\r\n"), std::string::npos);
    EXPECT_NE(mit.find("\r\n20.01.2025\t\t61.5\t\t\r\n17.03.2025\t\t62.3\t80\t\r\n"), std::string::npos);
    EXPECT_EQ(db.Lies("Okafor;Ben;")->verlauf[0], (std::vector<std::string>{"03.02.2025", "", "96.0", "104"}));
    db.LoescheSpalte(1);
    EXPECT_EQ(Lies(pfad), vorher);
}

// Cells belong to columns by position. An unnamed header slot still counts, so Ben's 96.0 stays
// under Weight and is not moved left.
TEST_F(Klientendatei, AnUnnamedProgressColumnKeepsEveryRecordsCellsUnderTheirNames) {
    // Line 2 names Date, nothing, Weight: the cells of each record stand under them by position.
    std::string s;
    for (size_t i = 0; i < kKopf.size(); ++i) s += (i == 1 ? "\xA7Verlaufsdaten:\tDate\t\tWeight (kg)\t" : kKopf[i]) + "\r\n";
    const std::string anna = "\xA5Schmidt;Anna;\r\n0\t\t\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\t\t\r\n\r\n\r\n"
                             "20.01.2025\tx\t70\t\r\n";
    const std::string vorher = s + anna + kBen[0] + "\r\n" + kBen[1] + "\r\n" + kBen[2] + "\r\n\r\n\r\n" +
                               "03.02.2025\t\t96.0\t\r\n\r\n";
    const std::string pfad = ordner.Schreibe("test.kdb", vorher);
    Klientendatenbank db(pfad);
    db.Laden();
    EXPECT_EQ(db.Kopf().verlaufsspalten[1], "");
    EXPECT_EQ(db.Kopf().verlaufsspalten[2], "Weight (kg)");
    // The row yields exactly three cells, one per header slot including the unnamed one, and "x"
    // stays under the unnamed slot.
    EXPECT_EQ(db.Lies("Schmidt;Anna;")->verlauf[0], (std::vector<std::string>{"20.01.2025", "x", "70"}));
    db.Speichere(db.Kopf(), *db.Lies("Okafor;Ben;"));
    EXPECT_EQ(Lies(pfad), vorher);
    // Anna saved in turn keeps her 70 kg under the weight.
    Klientendatenbank neu(pfad);
    neu.Laden();
    neu.Speichere(neu.Kopf(), *neu.Lies("Schmidt;Anna;"));
    EXPECT_EQ(Lies(pfad), vorher);
    EXPECT_EQ(neu.Lies("Schmidt;Anna;")->verlauf[0][2], "70");
}

// Ben's file names three columns, so an index of 40 lands at index 3, right after them.
TEST_F(Klientendatei, InsertBeyondTheNamedColumnsGoesRightAfterThemAndAFullHeaderRefuses) {
    const std::string pfad = SchreibeDatenbank(kBen);
    Klientendatenbank db(pfad);
    db.Laden();
    ASSERT_TRUE(db.FuegeSpalteEin(40, "Remark"));
    EXPECT_EQ(db.Kopf().verlaufsspalten[3], "Remark");

    std::string zeile2 = "\xA7Verlaufsdaten:\t";
    // The header is filled with names C1 to C255, which fills all MaxVerlaufsspalten slots, so
    // another insert has no room.
    for (int c = 1; c <= MaxVerlaufsspalten; ++c) zeile2 += "C" + std::to_string(c) + "\t";
    std::string s;
    for (size_t i = 0; i < kKopf.size(); ++i) s += (i == 1 ? zeile2 : kKopf[i]) + "\r\n";
    const std::string voll = ordner.Schreibe("voll.kdb", s + "\r\n");
    Klientendatenbank v(voll);
    v.Laden();
    // A refused insert must return false and leave the file untouched.
    EXPECT_FALSE(v.FuegeSpalteEin(3, "one too many"));
    EXPECT_EQ(Lies(voll), s + "\r\n");
    // Deleting shifts the names left and leaves the last column empty, not doubled.
    v.LoescheSpalte(3);
    // Deleting index 3 removes C4 and shifts C5 to index 3. The last slot, index 254, is left
    // empty instead of repeating C255.
    EXPECT_EQ(v.Kopf().verlaufsspalten[3], "C5");
    EXPECT_EQ(v.Kopf().verlaufsspalten[253], "C255");
    EXPECT_EQ(v.Kopf().verlaufsspalten[254], "");
}

TEST_F(Klientendatei, AFailedRenameToBakLeavesTheFileAndTheRecordsAsTheyWere) {
    const std::string pfad = SchreibeDatenbank(Verbinde({kAnna, kBen}));
    const std::string vorher = Lies(pfad);
    Klientendatenbank db(pfad);
    db.Laden();
    klient_typ b = *db.Lies("Okafor;Ben;");
    b.weitere[Ort] = "Leeds";
    // This hook fails only renames whose target ends in .bak, setting EACCES, and passes every
    // other rename to std::rename.
    SetzeUmbenennen([](const char* von, const char* nach) -> int {
        std::string n = nach;
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".bak") == 0) {
            errno = EACCES;
            return -1;
        }
        return std::rename(von, nach);
    });
    // Speichere throws EinAusgabeFehler when the .bak rename fails.
    EXPECT_THROW(db.Speichere(db.Kopf(), b), EinAusgabeFehler);
    // Resets the rename hook before the checks, so that later saves rename normally.
    SetzeUmbenennen(nullptr);
    EXPECT_EQ(Lies(pfad), vorher);
    // The record in memory is left as it was before the failed save, so Ort stays empty.
    EXPECT_EQ(db.Lies("Okafor;Ben;")->weitere[Ort], "");
    // Nothing was left behind that a later save could take for the database.
    EXPECT_FALSE(DateiExistiert(BakName(pfad)));
}

// The last progress row has no line end and no closing line after it. Loading must still read it
// as a row of the last record.
TEST_F(Klientendatei, ALastLineWithoutTheClosingLineIsKeptAsData) {
    std::string s;
    for (const auto& z : kKopf) s += z + "\r\n";
    for (const auto& z : kBen) s += z + "\r\n";
    s += "\xA5Last;One;\r\n0\t\t\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\t\t\r\n\r\n\r\n01.01.2025\t70\t\t";  // no line end at all
    const std::string pfad = ordner.Schreibe("test.kdb", s);
    Klientendatenbank db(pfad);
    db.Laden();
    ASSERT_EQ(db.Schluessel(), (std::vector<std::string>{"Okafor;Ben;", "Last;One;"}));
    EXPECT_EQ(db.Lies("Last;One;")->verlauf.size(), 1u);
    db.Speichere(db.Kopf(), *db.Lies("Okafor;Ben;"));
    // Saving Ben rewrites the file with the open last line ended and one closing line added after
    // it.
    EXPECT_EQ(Lies(pfad), s + "\r\n\r\n");
}

TEST_F(Klientendatei, HeaderFieldsAndBrokenHeaders) {
    // Each TAB ends a field, so "\t\tB\t\t" after the label gives four fields, of which two are
    // empty. An empty string gives no fields.
    std::vector<std::string> f = TabFelder("\xA7Stammdaten:\t\tB\t\t");
    EXPECT_EQ(f, (std::vector<std::string>{"\xA7Stammdaten:", "", "B", ""}));
    EXPECT_TRUE(TabFelder("").empty());

    struct Fall {
        const char* was;
        std::string text;
    };
    std::string dreizehn = "\xA7Stammdaten:\t";
    for (int i = 0; i < 13; ++i) dreizehn += "n\t";
    // Empty file, no header, only five header lines, or 13 names on the specific header line: each
    // of these must make Laden throw.
    const Fall faelle[] = {
        {"empty file", ""},
        {"no header", "\xA5Key;;\r\n0\r\n"},
        {"five header lines", "\xA7" "a\r\n\xA7" "b\r\n\xA7" "c\r\n\xA7" "d\r\n\xA7" "e\r\n\xA5K;;\r\n\r\n\r\n\r\n\r\n"},
        {"13 specific names", dreizehn + "\r\n\xA7" "b\r\n\xA7" "c\r\n\xA7" "d\r\n\xA7" "e\r\n\xA7" "f\r\n\r\n"},
    };
    for (const Fall& fall : faelle) {
        Klientendatenbank db(ordner.Schreibe("kaputt.kdb", fall.text));
        EXPECT_THROW(db.Laden(), EinAusgabeFehler) << fall.was;
        // A failed load must leave the database marked as not loaded.
        EXPECT_FALSE(db.Geladen()) << fall.was;
    }
    Klientendatenbank fehlt(ordner.Datei("fehlt.kdb"));
    // A missing file throws too, instead of reading as an empty database.
    EXPECT_THROW(fehlt.Laden(), EinAusgabeFehler);
}

TEST_F(Klientendatei, ANewDatabaseHasTheHeaderAndTwoEmptyRecords) {
    Klientendatenbank db(SchreibeDatenbank(Verbinde({kAnna, kBen})));
    db.Laden();
    const std::string neu = ordner.Datei("neu.kdb");
    // ErzeugeNeue writes the loaded header and two empty records with gender -1 and empty keys,
    // followed by the closing line.
    db.ErzeugeNeue(neu);
    std::string erwartet;
    for (const auto& z : kKopf) erwartet += z + "\r\n";
    const std::string leer = "\xA5;;\r\n-1\t\t\t\t\t\t\t\t\t\t\t\r\n\t\t\t\t\t\t\t\t\t\t\t\r\n\r\n\r\n";
    EXPECT_EQ(Lies(neu), erwartet + leer + leer + "\r\n");
    Klientendatenbank n(neu);
    n.Laden();
    EXPECT_EQ(n.Schluessel(), (std::vector<std::string>{";;", ";;"}));
    // Creating over an existing file throws instead of overwriting it.
    EXPECT_THROW(db.ErzeugeNeue(neu), EinAusgabeFehler);
}

// Only the last part of the configured name is used, whether it is separated by / or by \, with
// .kdb added and placed under Programmordner.
TEST_F(Klientendatei, TheSettingsNameAFileOfTheProgramFolderOnly) {
    struct Fall {
        const char* name;
        const char* pfad;
    };
    const Fall faelle[] = {
        {"klinische_daten", "klinische_daten.kdb"},
        {"../../etc/passwd", "passwd.kdb"},
        {"C:\\Daten\\praxis", "praxis.kdb"},
    };
    for (const Fall& f : faelle) {
        Einstellungen.klientenDatenbank = f.name;
        EXPECT_EQ(DatenbankPfad(), Programmordner + f.pfad) << f.name;
    }
    EXPECT_EQ(DatenbankName("/x/y/praxis.kdb"), "praxis");
    // DatenbankName drops the folder and the .kdb ending. A base name of 101 characters gives an
    // empty result, while one of 100 is kept.
    EXPECT_EQ(DatenbankName(std::string(101, 'a') + ".kdb"), "");
    EXPECT_EQ(DatenbankName(std::string(100, 'a') + ".kdb"), std::string(100, 'a'));
}

// Laden returns true when it read the file and false when the file has not changed since the last
// load. Writing new contents makes it read again.
TEST_F(Klientendatei, ReloadsOnlyWhenTheFileChanged) {
    const std::string pfad = SchreibeDatenbank(kBen);
    Klientendatenbank db(pfad);
    EXPECT_TRUE(db.Laden());
    EXPECT_FALSE(db.Laden());
    SchreibeDatenbank(Verbinde({kBen, kCara}));
    EXPECT_TRUE(db.Laden());
    EXPECT_EQ(db.Anzahl(), 2u);
}

}  // namespace
}  // namespace kestrum::test
