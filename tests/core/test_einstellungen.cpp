/*
 * Tests for loading, saving, resetting and the byte layout of the settings record, which the file
 * holds twice in a row (4455 bytes per copy, 8910 in all). The first fixture clears global state
 * around each test, writes files byte by byte and builds random records whose checked fields are
 * forced into range so that a record counts as intact. Tests call LadeEinstellungen,
 * SpeichereEinstellungen and StandardEinstellungen, then compare the file on disk and the global
 * Einstellungen with what they expect. The second fixture reads the delivered language file, so
 * the default nutrient lists can be checked against the slots that carry names.
 */
#include "core/Einstellungen.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// Counts runs of the registered callback; the reset test sets it to 0 right before
// StandardEinstellungen and then expects exactly one call.
int erweiterungAufrufe = 0;
// A namespace-scope object, so the callback is registered during static initialisation, before any
// test runs.
StandardEinstellungenRegistrierung testErweiterung([] { ++erweiterungAufrufe; });

class EinstellungsDatei : public ::testing::Test {
protected:
    // Global state is cleared before and after each test, so values set by one test never reach
    // the next one.
    void SetUp() override {
        ResetGlobalState();
        ordner_ = testordner_.Pfad();

    }
    void TearDown() override {
        ResetGlobalState();
    }
    // The parts are joined with no separator, so Programmordner must end in "/". The tests that
    // set it add the slash.
    std::string Pfad() const { return Programmordner + Einstellungsdateiname; }
    // Truncates any earlier file. The temporary stream is closed at the end of the statement, so
    // the file is complete before the code under test reads it.
    void Schreibe(const Bytes& b) {
        std::ofstream(Pfad(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                       static_cast<std::streamsize>(b.size()));
    }
    // A record of random bytes whose checked fields hold usable values.
    static Bytes ZufallsRecord(unsigned saat) {
        // A fixed seed gives the same record on each run, so a failure can be reproduced.
        std::mt19937 gen(saat);
        Bytes b(einstellung_typ::Groesse);
        for (auto& x : b) x = static_cast<unsigned char>(gen());
        BinSchreiber w(std::move(b));
        // Puts a finite, positive energy factor in place. Tests below show that NaN, 0 or a
        // negative value is replaced by the default.
        w.f32(0x051, 1.0f);
        // Fills all seven lists, 224 bytes each from 0x256, with 1..224 in order. Each list then
        // starts with 1 and holds only numbers up to 224, which the loader checks.
        for (int i = 0; i < 7; ++i)
            for (int k = 0; k < 224; ++k) w.u8(0x256 + static_cast<size_t>(i * 224 + k), static_cast<uint8_t>(k + 1));
        // The selection gets the same values, so it already matches list 1.
        for (int k = 0; k < 224; ++k) w.u8(0x057 + static_cast<size_t>(k), static_cast<uint8_t>(k + 1));
        // Print nutrient bytes are kept inside 1..225, the range the random-bytes test checks
        // after loading.
        w.u8(0xE34, 7);
        w.u8(0xE35, 225);
        // String lengths within their capacity (a longer one is clamped when read).
        std::vector<std::pair<size_t, int>> strings = {{0x000, 80}, {0xC3E, 2}, {0xC41, 80}, {0xD9F, 20},
                                                       {0xDE1, 80}, {0xE36, 80}, {0xE87, 80}, {0xED9, 100},
                                                       {0xF42, 3}};
        // Seven list names, each 41 bytes: a length byte and 40 characters.
        for (size_t i = 0; i < 7; ++i) strings.push_back({0x137 + 41 * i, 40});
        // Four plan file names and four survey file names, each 121 bytes, in two blocks.
        for (size_t i = 0; i < 4; ++i) {
            strings.push_back({0x876 + 121 * i, 120});
            strings.push_back({0xA5A + 121 * i, 120});
        }
        // Reduces each length byte modulo capacity+1, so it ends up in 0..kap. Example: a random
        // 200 in the 20-character field at 0xD9F becomes 200 % 21 = 11.
        for (auto [off, kap] : strings) w.u8(off, static_cast<uint8_t>(w.bytes()[off] % (kap + 1)));
        return w.bytes();
    }
    // Two identical copies back to back: the layout of an intact file.
    static Bytes Doppelt(const Bytes& r) {
        Bytes b = r;
        b.insert(b.end(), r.begin(), r.end());
        return b;
    }

    // Declared before suchpfad_, so it is built first; suchpfad_ takes its "bin" path during
    // construction.
    test::Testordner testordner_;
    fs::path ordner_;
    // No office suite on this PATH unless a test puts one there.
    test::Suchpfad suchpfad_{testordner_.Datei("bin")};
};

TEST_F(EinstellungsDatei, TheFirstIntactCopyIsUsedAndADamagedFileIsKept) {
    Bytes gut;
    {
        BinSchreiber w(ZufallsRecord(7));
        // Puts a known folder into the record. Finding it in memory after loading shows that this
        // record was the one used.
        w.kurzString(0, 80, "/home/counsellor/plans");
        gut = w.bytes();
    }
    Bytes kaputt = gut;
    // 200 exceeds the 20-byte capacity of the field at 0xD9F, so this copy must be rejected.
    kaputt[0xD9F] = 200;  // a length byte beyond its field: a damaged copy
    Bytes zufall(5000);
    std::mt19937 gen(11);
    for (auto& x : zufall) x = static_cast<unsigned char>(gen());
    // Pads with the fill byte or cuts the bytes to length n.
    auto mit = [](Bytes b, size_t n, unsigned char fuell) { b.resize(n, fuell); return b; };
    Bytes eineKopie = gut, zweiKopien = Doppelt(gut);
    Bytes ersteKaputt = kaputt;
    // A damaged first copy followed by an intact spare.
    ersteKaputt.insert(ersteKaputt.end(), gut.begin(), gut.end());

    struct Fall {
        const char* name;
        std::optional<Bytes> datei;  // none: no file
        bool gelesen;                // the record's folder survives
        bool bak;                    // the file as it was is kept as winzelv.bak
        bool meldung;
    };
    // A file is only left alone when it holds two intact copies. Any other readable shape, such as
    // one copy, extra bytes or a cut spare, is kept as a backup without a message. Only when no
    // copy can be read is the user told.
    const Fall faelle[] = {
        {"missing", std::nullopt, false, false, false},
        {"two copies", zweiKopien, true, false, false},
        {"one copy", eineKopie, true, true, false},
        {"one byte more", mit(zweiKopien, 8911, 0x5A), true, true, false},
        {"cut inside the spare copy", mit(zweiKopien, 6000, 0), true, true, false},
        {"first copy damaged, spare intact", ersteKaputt, true, true, false},
        {"both copies damaged", Doppelt(kaputt), false, true, true},
        {"random bytes", zufall, false, true, true},
        {"zero bytes of one copy", Bytes(4455, 0), false, true, true},
        {"empty file", Bytes{}, false, true, true},
    };
    // Each case starts from cleared state, with no file and no backup, so earlier cases leave no
    // trace.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetGlobalState();
        Programmordner = ordner_.string() + "/";
        fs::remove(Pfad());
        fs::remove(Programmordner + "winzelv.bak");
        if (f.datei) Schreibe(*f.datei);
        {
            SkriptDialogeScope dlg;
            // A message is scripted only for the cases where no copy can be read; its text must
            // name the backup file.
            if (f.meldung) dlg->ErwarteMeldung(Knopf::Ok, "winzelv.bak");
            LadeEinstellungen();
            EXPECT_TRUE(dlg->AllesBeantwortet());
        }
        // A folder other than the written one, together with the default factor 4.184, shows that
        // defaults were used.
        EXPECT_EQ(Einstellungen.letzterOrdner == "/home/counsellor/plans", f.gelesen);
        EXPECT_EQ(Einstellungen.energieFaktor, f.gelesen ? 1.0f : 4.184f);
        const Bytes neu = LiesDateiBytes(Pfad());
        // In every case, even with no file at all, loading leaves a freshly written file of two
        // copies.
        ASSERT_EQ(neu.size(), 8910u) << "the file holds two copies again";
        // Compares the first copy with the second.
        EXPECT_TRUE(std::equal(neu.begin(), neu.begin() + 4455, neu.begin() + 4455));
        EXPECT_EQ(DateiExistiert(Programmordner + "winzelv.bak"), f.bak);
        if (f.bak) {
            // The backup holds the old file byte for byte, not the repaired one.
            EXPECT_EQ(LiesDateiBytes(Programmordner + "winzelv.bak"), *f.datei);
        }
        // The next start finds a sound file and says nothing.
        SkriptDialogeScope still;
        // The dialog scope above scripts no message, so the second load must not ask anything, and
        // the file must stay byte-identical.
        LadeEinstellungen();
        EXPECT_EQ(LiesDateiBytes(Pfad()), neu);
    }
}

// Every reserved and unknown byte, random here, must pass through load and save unchanged.
TEST_F(EinstellungsDatei, ChangingOneFieldKeepsEveryOtherByte) {
    Bytes r = ZufallsRecord(42);
    // The start makes list 1 the current selection, so the file's selection is list 1 already.
    std::memcpy(r.data() + 0x057, r.data() + 0x256, 224);
    // The record is written as two copies, so loading accepts it without a backup or a message.
    Schreibe(Doppelt(r));
    LadeEinstellungen();
    Einstellungen.diaetEnergie1 = 1234;
    SpeichereEinstellungen();

    // Expected result: the original record with only the 4-byte integer at 0xC99 replaced,
    // doubled.
    Bytes erwartet = r;
    BinSchreiber w(std::move(erwartet));
    w.i32(0xC99, 1234);
    EXPECT_EQ(LiesDateiBytes(Pfad()), Doppelt(w.bytes()));
}

TEST_F(EinstellungsDatei, FieldsSitAtTheirOffsets) {
    // Starts from an all-zero record, so any field not set here stays zero.
    einstellung_typ e = einstellung_typ::AusBytes(Bytes(einstellung_typ::Groesse, 0).data());
    e.letzterOrdner = "C";
    e.energieFaktor = 4.184f;
    // The selection is indexed from 1: element 1 sits at 0x057 and element 224 at 0x057+223 =
    // 0x136.
    e.auswahl[1] = 1; e.auswahl[224] = 224;
    e.listenname[7] = "All";
    // Element [7][224] is the last byte of the last list, at 0x256 + 7*224 - 1.
    e.liste[7][224] = 99;
    e.planDateien[4] = "p4";
    e.surveyDateien[1] = "s1";
    e.textprogrammArt = "oo";
    e.textprogramm = "/usr/bin/lowriter";
    e.referenzModus = 'D';
    e.mitDefizitdeckung = 1;
    e.diaetEnergie2 = -2;
    e.empfehlungsDatei = "dge2000.rcd";
    e.wordVorlage = "v";
    e.druckNaehrstoff2 = 225;
    e.lpDatei2 = "lp.lpr";
    e.portionsSpalte = 100;
    e.klientenDatenbank = "k";
    e.klientenIndex = 0x01020304;
    e.klientenSeite = "tse";
    e.reportMitLebensmitteln = 1;
    // Column widths are 2-byte values; width 229 sits at 0xF48 + 2*229, so index 0 is at 0xF48.
    e.spaltenBreite[229] = 0xABCD;
    e.autoDatum = 1;
    e.altersEingabe = 'm';
    // Age groups are 4-byte integers with index 1 at 0x111D, so index 10 is 36 bytes further.
    e.altersgruppen[10] = 59;
    e.kleidungGramm = 250;
    e.zMax = 3.0f;
    e.wachstumsReferenz = 'W';
    e.alterBis = 59.99f;
    Bytes b = e.ZuBytes();
    ASSERT_EQ(b.size(), 4455u);
    BinLeser r(b);
    EXPECT_EQ(r.kurzString(0x000, 80), "C");
    EXPECT_EQ(r.f32(0x051), 4.184f);
    EXPECT_EQ(r.u8(0x057), 1);
    EXPECT_EQ(r.u8(0x136), 224);
    EXPECT_EQ(r.kurzString(0x137 + 6 * 41, 40), "All");
    EXPECT_EQ(r.u8(0x256 + 7 * 224 - 1), 99);
    EXPECT_EQ(r.kurzString(0x876 + 3 * 121, 120), "p4");
    EXPECT_EQ(r.kurzString(0xA5A, 120), "s1");
    EXPECT_EQ(r.kurzString(0xC3E, 2), "oo");
    EXPECT_EQ(r.kurzString(0xC41, 80), "/usr/bin/lowriter");
    EXPECT_EQ(r.u8(0xC92), 'D');
    EXPECT_EQ(r.u8(0xC98), 1);
    EXPECT_EQ(r.i32(0xC9D), -2);
    EXPECT_EQ(r.kurzString(0xD9F, 20), "dge2000.rcd");
    EXPECT_EQ(r.kurzString(0xDE1, 80), "v");
    EXPECT_EQ(r.u8(0xE35), 225);
    EXPECT_EQ(r.kurzString(0xE87, 80), "lp.lpr");
    EXPECT_EQ(r.u8(0xED8), 100);
    EXPECT_EQ(r.kurzString(0xED9, 100), "k");
    EXPECT_EQ(r.i32(0xF3E), 0x01020304);
    EXPECT_EQ(r.kurzString(0xF42, 3), "tse");
    EXPECT_EQ(r.u8(0xF47), 1);
    EXPECT_EQ(r.u16(0xF48 + 2 * 229), 0xABCD);
    EXPECT_EQ(r.u8(0x111A), 1);
    EXPECT_EQ(r.u8(0x111C), 'm');
    EXPECT_EQ(r.i32(0x111D + 36), 59);
    EXPECT_EQ(r.i32(0x114E), 250);
    EXPECT_EQ(r.f32(0x1156), 3.0f);
    EXPECT_EQ(r.u8(0x115D), 'W');
    EXPECT_EQ(r.f32(0x1163), 59.99f);
    // And back.
    einstellung_typ z = einstellung_typ::AusBytes(b.data());
    // Reading and writing again must give back the same bytes exactly.
    EXPECT_EQ(z.ZuBytes(), b);
    EXPECT_EQ(z.textprogramm, e.textprogramm);
    EXPECT_EQ(z.spaltenBreite[229], 0xABCD);
}

// Text longer than its field is cut on write, and the length byte never exceeds the capacity.
TEST_F(EinstellungsDatei, LongTextsAreCutToTheirFieldWhenWritten) {
    einstellung_typ e;
    e.listenname[1] = std::string(50, 'L');
    e.klientenSeite = "abcdef";
    Bytes b = e.ZuBytes();
    BinLeser r(b);
    EXPECT_EQ(r.kurzString(0x137, 40), std::string(40, 'L'));
    // The 41st byte after the start of the first list name is the length byte of the second;
    // cutting must not spill into it.
    EXPECT_EQ(r.u8(0x137 + 41), 0) << "the next name is untouched";
    EXPECT_EQ(r.kurzString(0xF42, 3), "abc");
}

TEST_F(EinstellungsDatei, RandomBytesGiveUsableValuesWithoutACrash) {
    std::mt19937 gen(2026);
    for (int runde = 0; runde < 60; ++runde) {
        SCOPED_TRACE(runde);
        ResetGlobalState();
        Programmordner = ordner_.string() + "/";
        // Every third round writes exactly two copies' length; the other rounds use a random size
        // below 12000.
        size_t groesse = runde % 3 == 0 ? 8910 : gen() % 12000;
        Bytes b(groesse);
        for (auto& x : b) x = static_cast<unsigned char>(gen());
        Schreibe(b);
        {
            // Random bytes are no record: the damaged file is kept and the user told.
            SkriptDialogeScope dlg;
            // Random content is expected to fail the checks each time, so the message is scripted
            // in every round.
            dlg->ErwarteMeldung(Knopf::Ok, "damaged");
            LadeEinstellungen();
        }
        // Whatever was read, the fields the program computes with hold values inside their ranges.
        EXPECT_TRUE(std::isfinite(Einstellungen.energieFaktor) && Einstellungen.energieFaktor > 0);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(Einstellungen.liste[i][1], 1);
            for (int k = 1; k <= 224 && Einstellungen.liste[i][k] != 0; ++k)
                ASSERT_LE(Einstellungen.liste[i][k], 224);
        }
        // The selection copies list 1, so its first element equals that list's first entry.
        EXPECT_EQ(Einstellungen.auswahl.data()[0], Einstellungen.liste[1][1]);
        EXPECT_GE(Einstellungen.druckNaehrstoff1, 1);
        EXPECT_LE(Einstellungen.druckNaehrstoff2, 225);
        EXPECT_LE(Einstellungen.letzterOrdner.size(), 80u);
    }
}

// Values the loader cannot use are replaced in memory, but the file stays as written.
TEST_F(EinstellungsDatei, UnusableValuesGetTheirDefaultsInMemoryOnly) {
    struct Fall { const char* name; size_t off; int bytes; uint32_t wert; };
    // Raw 32-bit patterns go in through u32, so the exact bits reach the file.
    const uint32_t nan = 0x7FC00000u, null = 0, minus1 = 0xBF800000u;
    const Fall faelle[] = {
        {"energy factor NaN", 0x051, 4, nan},
        {"energy factor 0", 0x051, 4, null},
        {"energy factor -1", 0x051, 4, minus1},
        {"list 3 names nutrient 230", 0x256 + 2 * 224 + 5, 1, 230},
        {"list 5 does not begin with energy", 0x256 + 4 * 224, 1, 2},
        {"print nutrient 0", 0xE34, 1, 0},
        {"print nutrient 226", 0xE35, 1, 226},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetGlobalState();
        Programmordner = ordner_.string() + "/";
        BinSchreiber w(ZufallsRecord(3));
        // Swaps the sequential lists for the defaults, so the expected value after a reset is
        // known. List i, entry k is stored at (i-1)*224 + k-1.
        for (int i = 1; i <= 7; ++i) {
            Naehrstoffliste l = StandardListe(i);
            for (int k = 1; k <= 224; ++k) w.u8(0x256 + static_cast<size_t>((i - 1) * 224 + k - 1), l[k]);
        }
        if (f.bytes == 4) w.u32(f.off, f.wert); else w.u8(f.off, static_cast<uint8_t>(f.wert));
        // Offset 0x256 + 2*224 + 4 is list 3, entry 5. The "230" case writes to entry 6 of the
        // same list, which decides whether this 77 survives.
        w.u8(0x256 + 2 * 224 + 4, 77);  // a usable change that must survive
        Bytes datei = Doppelt(w.bytes());
        Schreibe(datei);
        LadeEinstellungen();
        // Repairs happen in memory only; loading writes nothing back.
        EXPECT_EQ(LiesDateiBytes(Pfad()), datei) << "the file is not rewritten";
        EXPECT_TRUE(std::isfinite(Einstellungen.energieFaktor) && Einstellungen.energieFaktor > 0);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(Einstellungen.liste[i][1], 1);
            for (int k = 1; k <= 224 && Einstellungen.liste[i][k]; ++k) ASSERT_LE(Einstellungen.liste[i][k], 224);
        }
        EXPECT_GE(Einstellungen.druckNaehrstoff1, 1);
        EXPECT_LE(Einstellungen.druckNaehrstoff2, 225);
        if (f.off == 0x051) {
            EXPECT_EQ(Einstellungen.energieFaktor, 4.184f);
        }
        // A bad number resets the whole list it is in. Other lists keep their stored values.
        if (std::string(f.name).find("230") != std::string::npos)
            EXPECT_EQ(Einstellungen.liste[3][5], StandardListe(3)[5]) << "the bad list is reset";
        else
            EXPECT_EQ(Einstellungen.liste[3][5], 77) << "good lists are kept";
    }
}

// After loading, the selection is list 1, whatever the file stored. List 1 here is 1, 5, then 0,
// which ends the list.
TEST_F(EinstellungsDatei, StartSelectionIsListOne) {
    BinSchreiber w(ZufallsRecord(9));
    for (int k = 0; k < 224; ++k) w.u8(0x057 + static_cast<size_t>(k), 0);
    w.u8(0x057, 1);
    w.u8(0x256 + 1, 5);
    w.u8(0x256 + 2, 0);
    Schreibe(Doppelt(w.bytes()));
    LadeEinstellungen();
    for (int k = 1; k <= 224; ++k) ASSERT_EQ(Einstellungen.auswahl[k], Einstellungen.liste[1][k]);
    EXPECT_EQ(Einstellungen.auswahl[2], 5);
    EXPECT_EQ(Einstellungen.auswahl[3], 0);
}

TEST_F(EinstellungsDatei, ResetKeepsTheUnchangedFieldsAndSetsTheDefaults) {
    // Text 265 is 50 characters long, so the expected name of list 1 is cut to 40. Text 271
    // becomes the name of list 7.
    Sprachtexte[265] = std::string(50, 'N');
    Sprachtexte[271] = "All nutrients";
    Bytes r = ZufallsRecord(11);
    Schreibe(Doppelt(r));
    LadeEinstellungen();
    Einstellungen.letzterOrdner = "/home/c/plans";
    Einstellungen.surveyDateien[2] = "/home/c/s.as";
    Einstellungen.reportMitPlaenen = 1;
    Einstellungen.reportMitLebensmitteln = 0;
    Einstellungen.planDateien[1] = "/home/c/a.epl";
    // Zeroed right before the reset, so only the reset's own callback run counts.
    erweiterungAufrufe = 0;

    StandardEinstellungen();

    const einstellung_typ& e = Einstellungen;
    // Folder, survey file and plan-report flag keep their values; plan file 1 is cleared.
    EXPECT_EQ(e.letzterOrdner, "/home/c/plans");
    EXPECT_EQ(e.surveyDateien[2], "/home/c/s.as");
    EXPECT_EQ(e.reportMitPlaenen, 1);
    EXPECT_EQ(e.planDateien[1], "");
    EXPECT_EQ(e.listenname[1], std::string(40, 'N'));
    EXPECT_EQ(e.listenname[7], "All nutrients");
    EXPECT_EQ(erweiterungAufrufe, 1) << "the client field names are reset too";
    // The fixture's search path has no office program, so none is recorded.
    EXPECT_EQ(e.textprogramm, "") << "no office suite on PATH";

    // The reset also writes the file, again as two equal copies.
    Bytes datei = LiesDateiBytes(Pfad());
    ASSERT_EQ(datei.size(), 8910u);
    EXPECT_TRUE(std::equal(datei.begin(), datei.begin() + 4455, datei.begin() + 4455));
    BinLeser b(datei);
    EXPECT_EQ(b.f32(0x051), 4.184f);
    EXPECT_EQ(b.u8(0x055), 0);
    EXPECT_EQ(b.u8(0x056), r[0x056]) << "reserved, unchanged";
    EXPECT_EQ(b.kurzString(0xC3E, 2), "ww");
    EXPECT_EQ(b.u8(0xC92), 'B');
    EXPECT_EQ(b.i32(0xC99), 1000);
    EXPECT_EQ(b.i32(0xC9D), 1500);
    // The bytes from 0xCA1 up to 0xD9D are left as read.
    EXPECT_TRUE(std::equal(datei.begin() + 0xCA1, datei.begin() + 0xD9D, r.begin() + 0xCA1));
    EXPECT_EQ(b.u16(0xD9D), 0);
    EXPECT_EQ(b.kurzString(0xD9F, 20), "dge2000.rcd");
    // -1 marks a byte the reset leaves alone; it is compared with the original record.
    const int muster[15] = {0, 1, 1, 1, -1, -1, 1, 1, 1, 0, 0, 0, 1, 1, 0};
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(b.u8(0xDB4 + i), muster[i] < 0 ? r[0xDB4 + i] : muster[i]) << "reserved byte " << i;
    EXPECT_EQ(b.u8(0xE32), 'n');
    EXPECT_EQ(b.u8(0xE33), ' ');
    EXPECT_EQ(b.u8(0xE34), 1);
    EXPECT_EQ(b.u8(0xE35), 5);
    EXPECT_EQ(b.kurzString(0xE36, 80), "lp.lpf");
    EXPECT_EQ(b.kurzString(0xED9, 100), "klinische_daten");
    EXPECT_EQ(b.kurzString(0xF42, 3), "tss");
    const uint16_t breiten[6] = {30, 0, 250, 64, 0, 64};
    for (size_t c = 0; c < 6; ++c) EXPECT_EQ(b.u16(0xF48 + 2 * c), breiten[c]);
    EXPECT_EQ(b.u16(0xF48 + 2 * 229), 64);
    EXPECT_EQ(b.u8(0x1114), 0);
    EXPECT_EQ(b.u8(0x1115), 1);
    EXPECT_EQ(b.u8(0x111B), 'y');
    EXPECT_EQ(b.u8(0x111C), 'b');
    EXPECT_EQ(b.i32(0x111D), 6);
    EXPECT_EQ(b.i32(0x111D + 36), 59);
    EXPECT_EQ(b.f32(0x1152), -3.0f);
    EXPECT_EQ(b.u8(0x115D), 'N');
    EXPECT_EQ(b.f32(0x115F), 6.0f);
    EXPECT_EQ(b.f32(0x1163), 59.99f);
    // The seven lists.
    EXPECT_EQ(e.liste[1][9], 132);
    EXPECT_EQ(e.liste[1][24], 37);
    EXPECT_EQ(e.liste[1][25], 0);
    EXPECT_EQ(e.liste[3][3], 89);
    EXPECT_EQ(e.liste[3][46], 132);
    EXPECT_EQ(e.liste[3][47], 0);
    EXPECT_EQ(e.liste[6][14], 41);
    EXPECT_EQ(e.liste[7][224], 224);
    for (int k = 1; k <= 224; ++k) ASSERT_EQ(e.auswahl[k], e.liste[1][k]);
}

// Puts an executable script into the folder on the fixture's search path. The reset must find it
// and record it as the text program of type "oo".
TEST_F(EinstellungsDatei, ResetFindsTheOfficeSuiteOnPath) {
    fs::create_directories(ordner_ / "bin");
    std::string prog = (ordner_ / "bin" / "soffice").string();
    std::ofstream(prog) << "#!/bin/sh\n";
    // owner_all includes execute permission, so the search can accept the file.
    fs::permissions(prog, fs::perms::owner_all);
    StandardEinstellungen();
    EXPECT_EQ(Einstellungen.textprogramm, prog);
    EXPECT_EQ(Einstellungen.textprogrammArt, "oo");
    EXPECT_EQ(SucheTabellenprogramm(), prog);
}

// Saving uses the temporary name from TempName. A directory of that name makes the write fail, and
// the test expects EinAusgabeFehler with the old file unchanged.
TEST_F(EinstellungsDatei, FailedSaveLeavesTheOldFile) {
    Bytes r = ZufallsRecord(5);
    Bytes alt = Doppelt(r);
    Schreibe(alt);
    LadeEinstellungen();
    Einstellungen.diaetEnergie1 = 999;
    // A folder where the temporary file would go makes the write fail.
    fs::create_directory(TempName(Pfad()));
    EXPECT_THROW(SpeichereEinstellungen(), EinAusgabeFehler);
    EXPECT_EQ(LiesDateiBytes(Pfad()), alt);
    EXPECT_EQ(Einstellungen.diaetEnergie1, 999) << "memory keeps the values";
}

// Maps platform and version pairs to names. In these cases NT from 6.0 on, and platforms other
// than NT and Win95, give "Win32s".
TEST(WindowsVersion, NamesTheVersionsOfTheTable) {
    struct Fall { Plattform p; int major, minor; const char* name; };
    const Fall faelle[] = {
        {Plattform::NT, 3, 51, "Windows NT 3"}, {Plattform::NT, 4, 0, "Windows NT 4"},
        {Plattform::NT, 5, 0, "Windows 2000"},  {Plattform::NT, 5, 1, "Windows XP"},
        {Plattform::NT, 5, 2, "Windows XP"},    {Plattform::NT, 6, 0, "Win32s"},
        {Plattform::NT, 10, 0, "Win32s"},       {Plattform::Win95, 3, 95, "Windows 95"},
        {Plattform::Win95, 4, 0, "Windows 95"}, {Plattform::Win95, 4, 10, "Windows 98"},
        {Plattform::Win95, 4, 90, "Windows ME"}, {Plattform::Andere, 4, 0, "Win32s"},
    };
    for (const auto& f : faelle) EXPECT_EQ(WindowsVersionName(f.p, f.major, f.minor), f.name);
    EXPECT_EQ(WindowsVersion(), "Win32s") << "so the file association is skipped here";
}

// Turns the program end into an exception, so the test survives it and can observe it.
[[noreturn]] void WirfStattEnde(int code) { throw std::runtime_error("end " + std::to_string(code)); }

// Code 0 shows nothing and returns. Codes 1 and 2 show their box and then end the program.
TEST(FatalMeldung, EndsTheProgramOnlyAfterAFailure) {
    SetzeProgrammende(WirfStattEnde);
    {
        SkriptDialogeScope dlg;
        EXPECT_NO_THROW(FatalMeldung("no", 0));
        dlg->ErwarteMeldung(Knopf::Ok, "cannot be opened");
        EXPECT_THROW(FatalMeldung("The file cannot be opened.", 2), std::runtime_error);
        // Without its language text the box still says what happened.
        dlg->ErwarteMeldung(Knopf::Ok, "recommendation file");
        // An empty text with code 1 still gives a box that names the recommendation file.
        EXPECT_THROW(FatalMeldung("", 1), std::runtime_error);
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    // Passing nullptr undoes the replacement, so later tests get the normal program end.
    SetzeProgrammende(nullptr);
}

}  // namespace

// The nutrient lists against the delivered description file, which leaves some slots unnamed.
class NaehrstofflistenDerBeschreibung : public ::testing::Test {
protected:
    test::Testordner ordner_;
    void SetUp() override {
        ResetGlobalState();
        // The delivered language file decides which nutrient slots have names.
        LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
        Programmordner = ordner_.Pfad() + "/";
    }
    void TearDown() override { ResetGlobalState(); }
    // Collects the list entries up to the first 0, which ends a list.
    static std::vector<int> Zahlen(const Naehrstoffliste& l) {
        std::vector<int> z;
        for (int i = 1; i <= 224 && l[i] != 0; ++i) z.push_back(l[i]);
        return z;
    }
    // Entries whose long name or short name is empty.
    static std::vector<int> Unbenannte(const Naehrstoffliste& l) {
        std::vector<int> z;
        for (int k : Zahlen(l))
            if (NaehrstoffTabelle[k].name.empty() || NaehrstoffTabelle[k].kurzname.empty()) z.push_back(k);
        return z;
    }
};

TEST_F(NaehrstofflistenDerBeschreibung, EveryDefaultListHoldsOnlyNamedNutrients) {
    int benannt = 0;
    for (int k = 1; k <= 224; ++k) benannt += NaehrstoffTabelle[k].name.empty() ? 0 : 1;
    // At least one slot must be unnamed, or the checks below would prove nothing.
    ASSERT_LT(benannt, 224) << "the delivered file leaves slots unnamed";
    StandardEinstellungen();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Unbenannte(StandardListe(i)), std::vector<int>{}) << "list " << i;
        EXPECT_EQ(Unbenannte(Einstellungen.liste[i]), std::vector<int>{}) << "list " << i;
        EXPECT_EQ(Einstellungen.liste[i][1], 1) << "list " << i;
    }
    EXPECT_EQ(Unbenannte(Einstellungen.auswahl), std::vector<int>{});
    // "All nutrients" is every named one, in number order; "Minerals" keeps its named ones.
    EXPECT_EQ(static_cast<int>(Zahlen(StandardListe(7)).size()), benannt);
    // The expected "Minerals" list: energy (1) first, then each named number from 10 to 28.
    std::vector<int> mineralien = {1};
    for (int k = 10; k <= 28; ++k)
        if (!NaehrstoffTabelle[k].name.empty()) mineralien.push_back(k);
    EXPECT_EQ(Zahlen(StandardListe(5)), mineralien);
}

// List 1 is stored with the unnamed numbers 8 and 200 mixed in, and list 7 with all 224 numbers.
TEST_F(NaehrstofflistenDerBeschreibung, AStoredListLosesTheNumbersWithoutAName) {
    ASSERT_TRUE(NaehrstoffTabelle[8].name.empty());
    ASSERT_TRUE(NaehrstoffTabelle[200].name.empty());
    StandardEinstellungen();
    Naehrstoffliste l{};
    int i = 0;
    for (int k : {1, 8, 3, 200, 4}) l[++i] = static_cast<uint8_t>(k);
    Einstellungen.liste[1] = l;
    Einstellungen.liste[7] = Naehrstoffliste{};
    for (int k = 1; k <= 224; ++k) Einstellungen.liste[7][k] = static_cast<uint8_t>(k);
    // Writes the lists exactly as set, without dropping any numbers first.
    SchreibeEinstellungsdatei();
    // Reloads the language file after the reset, so loading sees the same names.
    ResetGlobalState();
    LiesSprachdatei(std::string(KESTRUM_BIN_DIR) + "/sprache.dat");
    Programmordner = ordner_.Pfad() + "/";
    LadeEinstellungen();
    // Unnamed numbers are dropped and the others keep their order. The selection follows list 1.
    EXPECT_EQ(Zahlen(Einstellungen.auswahl), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Zahlen(Einstellungen.liste[1]), (std::vector<int>{1, 3, 4}));
    // List 7 with every number, once filtered, matches the default list 7, which holds each named
    // number.
    EXPECT_EQ(Zahlen(Einstellungen.liste[7]), Zahlen(StandardListe(7)));
}
