#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "platform/BinIO.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

uint32_t Bits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

lebensmittel_typ Food(const std::string& code, const std::string& name = "Food") {
    lebensmittel_typ l;
    l.code = code;
    l.name = name;
    l.wert.fuellen(Fehlwert);
    return l;
}

void Setze(std::vector<lebensmittel_typ> foods) {
    for (size_t i = 0; i < foods.size(); ++i) LebensmittelTabelle[static_cast<int>(i) + 1] = foods[i];
    LebensmittelAnzahl = static_cast<int>(foods.size());
}

std::vector<std::string> Codes() {
    std::vector<std::string> c;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) c.push_back(LebensmittelTabelle[i].code);
    return c;
}

// A current-layout record with its code length byte and code, the rest as given.
Bytes Satz(const std::string& code, uint8_t fuell = 0) {
    Bytes b(LebensmittelGroesse, fuell);
    b[0] = static_cast<unsigned char>(code.size());
    std::memcpy(b.data() + 1, code.data(), code.size());
    return b;
}

// An older-layout record: code, name, values 1..139 from wert(k), portions.
Bytes AltSatz(const std::string& code, const std::string& name, float (*wert)(int)) {
    BinSchreiber w(LebensmittelAltGroesse);
    w.kurzString(0, 7, code);
    w.kurzString(8, 60, name);
    for (int k = 1; k <= 139; ++k) w.f32(69 + 4 * static_cast<size_t>(k - 1), wert(k));
    w.f32(625, 150);
    for (int p = 1; p <= 8; ++p) {
        w.f32(629 + 4 * static_cast<size_t>(p - 1), static_cast<float>(10 * p));
        w.u8(661 + static_cast<size_t>(p - 1), static_cast<uint8_t>(p + 2));
    }
    w.f32(669, 33);
    return w.bytes();
}

class Foods : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = testordner_.Pfad();
    }
    void TearDown() override {
        ResetGlobalState();
    }
    std::string Pfad(const std::string& name = "bls.dat") const { return (ordner_ / name).string(); }
    void Schreibe(const Bytes& b, const std::string& name = "bls.dat") const {
        std::ofstream(Pfad(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static void Anhaengen(Bytes& ziel, const Bytes& teil) { ziel.insert(ziel.end(), teil.begin(), teil.end()); }

    test::Testordner testordner_;
    fs::path ordner_;
};

// ---- the record -------------------------------------------------------------------------

TEST(LebensmittelRecord, EveryFieldAtItsOffset) {
    lebensmittel_typ l;
    l.code = "M001001";
    l.name = std::string(100, 'n');
    l.name2 = "Butter, salted \xE9";  // a CP1252 byte stays a byte
    for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = static_cast<float>(k) + 0.5f;
    l.wert[7] = Fehlwert;
    l.normalportion = 14.2f;
    for (int p = 1; p <= 8; ++p) {
        l.portion[p] = static_cast<float>(p) * 1.25f;
        l.portionsname[p] = static_cast<uint8_t>(200 - p);
    }
    l.zusatzmenge = 227;
    l.quelle = 'B';
    l.bild = 1;

    Bytes b(LebensmittelGroesse, 0xCC);
    SchreibeLebensmittel(l, b.data());
    BinLeser r(b);
    EXPECT_EQ(r.u8(0), 7);
    EXPECT_EQ(r.kurzString(0, 7), "M001001");
    EXPECT_EQ(r.u8(8), 100);
    EXPECT_EQ(r.kurzString(8, 100), l.name);
    EXPECT_EQ(r.kurzString(109, 100), l.name2);
    for (size_t i = 109 + 1 + l.name2.size(); i < 210; ++i) EXPECT_EQ(b[i], 0) << "unused byte " << i;
    for (int k = 1; k <= MaxNaehrstoffe; ++k)
        if (k != 7) {
            EXPECT_EQ(r.f32(206 + 4 * static_cast<size_t>(k)), static_cast<float>(k) + 0.5f) << k;
        }
    EXPECT_EQ(r.u32(206 + 4 * 7), 0xB3D6BF95u) << "missing value bit pattern";
    EXPECT_EQ(r.f32(1102), 224.5f) << "last nutrient";
    EXPECT_EQ(r.f32(1106), 14.2f);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(r.f32(1110 + 4 * static_cast<size_t>(p - 1)), static_cast<float>(p) * 1.25f);
        EXPECT_EQ(r.u8(1142 + static_cast<size_t>(p - 1)), 200 - p);
    }
    EXPECT_EQ(r.f32(1150), 227.0f);
    EXPECT_EQ(r.u8(1154), 'B');
    EXPECT_EQ(r.u8(1155), 1);

    lebensmittel_typ zurueck;
    LiesLebensmittel(b.data(), zurueck);
    Bytes b2(LebensmittelGroesse, 0x11);
    SchreibeLebensmittel(zurueck, b2.data());
    EXPECT_EQ(b, b2) << "read and written again, byte for byte";
}

TEST(LebensmittelRecord, DamagedLengthBytesAreClampedAndUnusedBytesNotKept) {
    Bytes b(LebensmittelGroesse);
    std::mt19937 gen(7);
    for (auto& x : b) x = static_cast<unsigned char>(gen());
    b[0] = 200;    // code length beyond 7
    b[8] = 255;    // name length beyond 100
    b[109] = 3;    // name2 "abc" followed by junk
    std::memcpy(b.data() + 110, "abc", 3);
    lebensmittel_typ l;
    LiesLebensmittel(b.data(), l);
    EXPECT_EQ(l.code, std::string(reinterpret_cast<const char*>(b.data() + 1), 7));
    EXPECT_EQ(l.name.size(), 100u);
    EXPECT_EQ(l.name2, "abc");

    Bytes aus(LebensmittelGroesse);
    SchreibeLebensmittel(l, aus.data());
    EXPECT_EQ(aus[0], 7);
    EXPECT_EQ(aus[8], 100);
    EXPECT_EQ(aus[109], 3);
    for (size_t i = 113; i < 210; ++i) EXPECT_EQ(aus[i], 0);
    EXPECT_TRUE(std::equal(b.begin() + 210, b.end(), aus.begin() + 210)) << "values and portions unchanged";
}

// ---- loading ------------------------------------------------------------------------------

TEST_F(Foods, OldLayoutIsConvertedInMemory) {
    auto wert = [](int k) -> float {
        if (k == 20 || k == 136) return 0.0f;
        if (k == 135) return -3.0f;
        return static_cast<float>(k);
    };
    Bytes datei;
    Anhaengen(datei, AltSatz("B100000", "Rye bread", wert));
    Anhaengen(datei, AltSatz("B100100", std::string(60, 'w'), wert));
    Schreibe(datei);

    ASSERT_TRUE(LadeBls());
    ASSERT_EQ(LebensmittelAnzahl, 2);
    const lebensmittel_typ& l = LebensmittelTabelle[1];
    EXPECT_EQ(l.code, "B100000");
    EXPECT_EQ(l.name, "Rye bread");
    EXPECT_EQ(l.name2, "");
    EXPECT_EQ(LebensmittelTabelle[2].name, std::string(60, 'w'));
    EXPECT_EQ(l.wert[1], 1.0f);
    EXPECT_EQ(l.wert[20], 0.0f) << "0 below 135 is a real zero";
    EXPECT_EQ(l.wert[134], 134.0f);
    EXPECT_EQ(Bits(l.wert[135]), Bits(Fehlwert));
    EXPECT_EQ(Bits(l.wert[136]), Bits(Fehlwert)) << "0 from 135 on means not known";
    EXPECT_EQ(l.wert[137], 137.0f);
    EXPECT_EQ(l.wert[139], 139.0f);
    for (int k = 140; k <= MaxNaehrstoffe; ++k) EXPECT_EQ(Bits(l.wert[k]), Bits(Fehlwert)) << k;
    EXPECT_EQ(l.normalportion, 150.0f);
    EXPECT_EQ(l.portion[8], 80.0f);
    EXPECT_EQ(l.portionsname[1], 3);
    EXPECT_EQ(l.zusatzmenge, 33.0f);
    EXPECT_EQ(l.quelle, 'B');

    // The file keeps its layout until the table is saved, then it is current.
    EXPECT_EQ(fs::file_size(Pfad()), 2 * LebensmittelAltGroesse);
    SpeichereBls();
    EXPECT_EQ(fs::file_size(Pfad()), 2 * LebensmittelGroesse);
    EXPECT_EQ(fs::file_size(Pfad("bls.bak")), 2 * LebensmittelAltGroesse);
}

// The layout is decided by the size first; the code length byte of the second record only
// when both record sizes fit.
TEST_F(Foods, LayoutDecision) {
    auto neu = [](int n, auto code) {
        Bytes b;
        for (int i = 0; i < n; ++i) Anhaengen(b, Satz(code(i)));
        return b;
    };
    auto sieben = [](int i) {
        char c[8];
        std::snprintf(c, sizeof c, "A%06d", i);
        return std::string(c);
    };
    struct Fall {
        const char* was;
        Bytes datei;
        bool alt;
        int anzahl;
    };
    std::vector<Fall> faelle;
    // Short codes in a current file: the second record's length byte is 5, not 7.
    faelle.push_back({"current, short codes", neu(3, [](int i) { return "Z" + std::to_string(1000 + i); }), false, 3});
    faelle.push_back({"current, one record", Satz("Z1"), false, 1});
    {
        // An old file whose byte 1156 (in nutrient 104 of record 2) happens to be 7.
        Bytes b;
        for (int i = 0; i < 3; ++i) Anhaengen(b, AltSatz(sieben(i), "x", [](int) { return 1.0f; }));
        b[1156] = 7;
        faelle.push_back({"old, byte 1156 is 7", b, true, 3});
    }
    faelle.push_back({"old, one record", AltSatz("B1", "x", [](int) { return 1.0f; }), true, 1});
    // Both sizes fit (777988 bytes): 673 current records or 1156 old ones.
    faelle.push_back({"both sizes, current", neu(673, sieben), false, 673});
    {
        Bytes b;
        for (int i = 0; i < 1156; ++i) Anhaengen(b, AltSatz("C" + std::to_string(100000 + i), "x", [](int) { return 2.0f; }));
        faelle.push_back({"both sizes, old", b, true, 1156});
    }
    faelle.push_back({"empty file", Bytes{}, false, 0});

    for (auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<lebensmittel_typ> t;
        auto info = LiesLebensmittelBytes(f.datei.data(), f.datei.size(), "x.fta", t);
        EXPECT_EQ(info.altesFormat, f.alt);
        EXPECT_EQ(info.anzahl, f.anzahl);
        ASSERT_EQ(t.size(), static_cast<size_t>(f.anzahl));
        EXPECT_TRUE(info.warnung.empty()) << info.warnung;
        if (!t.empty()) {
            EXPECT_EQ(t.front().quelle == 'B', f.alt);
        }
    }
}

TEST_F(Foods, FilesTooSmallForTwoRecordsAreTakenOnlyWhenWhole) {
    // 673 to 1155 bytes: one whole old record, or a current table cut inside its first food.
    Bytes altEins = AltSatz("B1", "Apple", [](int) { return 1.0f; });
    Bytes neuAngefangen = Satz("A000001");
    neuAngefangen.resize(900);
    Bytes altMitRest = altEins;
    altMitRest.resize(1155, 0);
    struct Fall {
        const char* was;
        Bytes datei;
        bool geladen;
    };
    const Fall faelle[] = {
        {"one old record", altEins, true},
        {"current record cut at 900 bytes", neuAngefangen, false},
        {"old record and 482 more bytes", altMitRest, false},
        {"673 bytes whose code length is 9", [&] { Bytes b = altEins; b[0] = 9; return b; }(), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<lebensmittel_typ> t;
        if (f.geladen) {
            auto info = LiesLebensmittelBytes(f.datei.data(), f.datei.size(), "x.fta", t);
            ASSERT_EQ(t.size(), 1u);
            EXPECT_TRUE(info.altesFormat);
            EXPECT_EQ(t[0].name, "Apple");
        } else {
            EXPECT_THROW(LiesLebensmittelBytes(f.datei.data(), f.datei.size(), "x.fta", t), EinAusgabeFehler);
        }
    }
    // At start a cut table and an empty one are each named in a message; the table stays as it was.
    Setze({Food("A1")});
    for (const Bytes& datei : {neuAngefangen, Bytes{}}) {
        Schreibe(datei);
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, datei.empty() ? "is empty (0 bytes)" : "900 bytes");
        EXPECT_FALSE(LadeBls());
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(LebensmittelAnzahl, 1);
    }
}

TEST_F(Foods, PartialLastRecordLoadsTheWholeOnesAndIsReported) {
    Bytes b = Satz("A000001");
    Anhaengen(b, Satz("A000002"));
    b.resize(b.size() + 100, 0);
    Schreibe(b);
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "incomplete record");
    ASSERT_TRUE(LadeBls());
    EXPECT_EQ(LebensmittelAnzahl, 2);
    EXPECT_TRUE(dlg->AllesBeantwortet());
    // The cut-off food is not in the table, so the file is not written over without it unasked.
    EXPECT_NE(BlsLuecke().find("incomplete record (100 bytes)"), std::string::npos) << BlsLuecke();
    EXPECT_THROW(SpeichereBls(), EinAusgabeFehler);
    EXPECT_EQ(fs::file_size(Pfad()), b.size());

    // A cut-off old file whose values are 0 has valid-looking bytes at every current record start.
    Bytes alt;
    for (int i = 0; i < 3; ++i) Anhaengen(alt, AltSatz("B00000" + std::to_string(i), "x", [](int) { return 0.0f; }));
    alt.resize(alt.size() + 50, 0);
    std::vector<lebensmittel_typ> t;
    auto info = LiesLebensmittelBytes(alt.data(), alt.size(), "old.fta", t);
    EXPECT_TRUE(info.altesFormat);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].code, "B000002");
    EXPECT_NE(info.warnung.find("50 bytes"), std::string::npos);
}

TEST_F(Foods, DamagedFileIsReportedAndTheTableKept) {
    Setze({Food("A1"), Food("A2")});
    std::mt19937 gen(3);
    Bytes muell(5000);
    for (auto& x : muell) x = static_cast<unsigned char>(8 + gen() % 248);  // no valid code length
    Bytes neuMuell = muell;
    neuMuell.resize(3 * LebensmittelGroesse, 0xEE);  // a current size whose codes are garbage
    for (const Bytes& datei : {muell, neuMuell}) {
        Schreibe(datei);
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "not a food table");
        EXPECT_FALSE(LadeBls());
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(Codes(), (std::vector<std::string>{"A1", "A2"}));
        std::vector<lebensmittel_typ> t;
        EXPECT_THROW(LiesLebensmitteldatei(Pfad(), t), EinAusgabeFehler);
    }
}

// One damaged code length byte costs at most its record: a record whose seven code characters
// read as a code keeps its place, one whose do not is left out, and the message names both. The
// table then lacks part of the file, so "bls.dat" is not written over until the user agrees.
TEST_F(Foods, ADamagedRecordCostsAtMostItselfAndTheFileIsNotWrittenOverUnasked) {
    auto code = [](int i) {
        char c[8];
        std::snprintf(c, sizeof c, "B%06d", i);
        return std::string(c);
    };
    Bytes b;
    for (int i = 0; i < 40; ++i) Anhaengen(b, Satz(code(i)));
    b[10 * LebensmittelGroesse] = 9;                                   // B000010: the length byte alone
    b[20 * LebensmittelGroesse] = 200;                                 // B000020: its code is garbage too
    b[20 * LebensmittelGroesse + 3] = 0x01;
    {
        std::vector<lebensmittel_typ> t;
        auto info = LiesLebensmittelBytes(b.data(), b.size(), "x.fta", t);
        EXPECT_FALSE(info.altesFormat);
        ASSERT_EQ(t.size(), 39u);
        EXPECT_EQ(info.anzahl, 39);
        EXPECT_EQ(info.ausgelassen, 1);
        EXPECT_EQ(t[10].code, "B000010");
        EXPECT_EQ(t[20].code, "B000021");
        EXPECT_NE(info.warnung.find("record 11 (byte 11560): code length 9, read with the code B000010"), std::string::npos)
            << info.warnung;
        EXPECT_NE(info.warnung.find("record 21 (byte 23120): code length 200, not loaded"), std::string::npos)
            << info.warnung;
    }
    Schreibe(b);
    const std::string datei = test::Testordner::Lies(Pfad());
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "record 21 (byte 23120)");
        ASSERT_TRUE(LadeBls());
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_EQ(LebensmittelAnzahl, 39);
    EXPECT_EQ(SucheCode("B000010"), 11);
    EXPECT_FALSE(BlsUngelesen());
    EXPECT_NE(BlsLuecke().find("record 21"), std::string::npos);
    EXPECT_THROW(SpeichereBls(), EinAusgabeFehler);
    EXPECT_EQ(test::Testordner::Lies(Pfad()), datei);
    BlsLueckeHinnehmen();
    SpeichereBls();
    EXPECT_EQ(fs::file_size(Pfad()), 39 * LebensmittelGroesse);

    // A file that gives no table at all is not written over either, and a table that loads whole
    // again lifts that.
    Bytes muell(3 * LebensmittelGroesse, 0xEE);
    Schreibe(muell);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "not a food table");
        EXPECT_FALSE(LadeBls());
    }
    EXPECT_TRUE(BlsUngelesen());
    EXPECT_THROW(SpeichereBls(), EinAusgabeFehler);
    EXPECT_EQ(fs::file_size(Pfad()), muell.size());
    Schreibe(Satz("A000001"));
    EXPECT_TRUE(LadeBls());
    EXPECT_TRUE(BlsLuecke().empty());
    SpeichereBls();
}

TEST_F(Foods, MissingFileLeavesTheTableSilently) {
    Setze({Food("A1")});
    SkriptDialogeScope dlg;  // any dialog would fail the test
    EXPECT_FALSE(LadeBls());
    EXPECT_EQ(LebensmittelAnzahl, 1);
    std::vector<lebensmittel_typ> t;
    EXPECT_THROW(LiesLebensmitteldatei(Pfad("none.fta"), t), EinAusgabeFehler);
}

TEST_F(Foods, UnsortedFileIsSortedInMemoryOnly) {
    Bytes b;
    for (const char* c : {"G2", "B1", "Z1", "B10", "B"}) Anhaengen(b, Satz(c));
    Schreibe(b);
    {
        // Said at loading: the file is not as the program writes it.
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "not in code order (record 2, B1, comes after G2)");
        ASSERT_TRUE(LadeBls());
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_EQ(Codes(), (std::vector<std::string>{"B", "B1", "B10", "G2", "Z1"}));
    EXPECT_EQ(SucheCode("G2"), 4);
    EXPECT_EQ(LiesDateiBytes(Pfad()), b) << "the file is unchanged until saved";
    std::vector<lebensmittel_typ> t;
    EXPECT_TRUE(LiesLebensmitteldatei(Pfad(), t).umsortiert);
    EXPECT_EQ(t[3].code, "G2");
}

TEST_F(Foods, AtMost30000FoodsAreRead) {
    Bytes b((MaxLebensmittel + 1) * LebensmittelGroesse, 0);
    std::vector<lebensmittel_typ> t;
    auto info = LiesLebensmittelBytes(b.data(), b.size(), "big.fta", t);
    EXPECT_EQ(t.size(), static_cast<size_t>(MaxLebensmittel));
    EXPECT_NE(info.warnung.find("30000"), std::string::npos);
}

TEST_F(Foods, LoadingFewerFoodsClearsTheRest) {
    Setze({Food("A1"), Food("A2"), Food("A3")});
    Schreibe(Satz("B1"));
    ASSERT_TRUE(LadeBls());
    EXPECT_EQ(LebensmittelAnzahl, 1);
    EXPECT_EQ(LebensmittelTabelle[2].code, "");
}

// ---- saving -------------------------------------------------------------------------------

TEST_F(Foods, SavingTwiceKeepsTheFirstVersionInBak) {
    EXPECT_FALSE(fs::exists(Pfad())) << "saving works without an old file";
    Setze({Food("A1", "first")});
    SpeichereBls();
    EXPECT_FALSE(fs::exists(Pfad("bls.bak")));
    Bytes erste = LiesDateiBytes(Pfad());
    LebensmittelTabelle[1].name = "second";
    SpeichereBls();
    EXPECT_EQ(LiesDateiBytes(Pfad("bls.bak")), erste);

    ResetGlobalState();
    ASSERT_TRUE(LadeBls());
    EXPECT_EQ(LebensmittelTabelle[1].name, "second");
}

TEST_F(Foods, FailedSaveLeavesTheOldFileAndReports) {
    Setze({Food("A1", "old")});
    SpeichereBls();
    Bytes alt = LiesDateiBytes(Pfad());
    Setze({Food("A1", "new"), Food("A2"), Food("A3")});

    // Writes beyond 2000 bytes fail, as on a full disk (root ignores file permissions).
    struct rlimit vorher {};
    getrlimit(RLIMIT_FSIZE, &vorher);
    auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit eng = vorher;
    eng.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    // The failure reaches the caller as the file-error kind naming the file; nothing is shown
    // before the caller's guard shows it.
    std::string meldung;
    try {
        SpeichereBls();
    } catch (const EinAusgabeFehler& e) {
        meldung = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altSignal);

    EXPECT_NE(meldung.find("bls.dat"), std::string::npos) << meldung;
    EXPECT_EQ(LiesDateiBytes(Pfad()), alt);
    EXPECT_EQ(LebensmittelAnzahl, 3) << "the table in memory is kept";
    EXPECT_EQ(LebensmittelTabelle[1].name, "new");
    for (auto& e : fs::directory_iterator(ordner_))
        EXPECT_TRUE(e.path().filename() == "bls.dat" || e.path().filename() == "bls.bak") << e.path();
}

// ---- lookup and sorts ---------------------------------------------------------------------

TEST_F(Foods, SucheCodeMissesGiveCountPlusOne) {
    EXPECT_EQ(SucheCode("A1"), 1) << "empty table";
    EXPECT_EQ(SucheCode(""), 1);

    Setze({Food("B1"), Food("B10"), Food("C"), Food("M001001"), Food("Y9"), Food("_014800")});
    struct Fall {
        std::string code;
        int index;
    };
    for (const Fall& f : std::vector<Fall>{{"B1", 1}, {"B10", 2}, {"C", 3}, {"M001001", 4}, {"Y9", 5}, {"_014800", 6},
                                           {"A", 7}, {"~", 7}, {"B", 7}, {"B100", 7}, {"M00100", 7}, {"", 7},
                                           {"b1", 7}, {"\xE9", 7}}) {
        EXPECT_EQ(SucheCode(f.code), f.index) << f.code;
        EXPECT_EQ(Hilfszahl4, f.index);
        EXPECT_EQ(CodeGefunden(f.index), f.index <= LebensmittelAnzahl);
    }

    // Every code of a larger table is found; count + 1 even when the table is full size.
    std::vector<lebensmittel_typ> viele;
    for (int i = 0; i < 1000; ++i) viele.push_back(Food("G" + std::to_string(100000 + 3 * i)));
    Setze(viele);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(SucheCode(viele[static_cast<size_t>(i)].code), i + 1);
    EXPECT_EQ(SucheCode("G100001"), 1001);
}

TEST_F(Foods, SortiereLebensmittelByteOrder) {
    std::vector<std::string> codes = {"_014800", "Z1", "a1", "B10", "B1", "B", "\xC4pfel", "Y2", "B1", "M001001"};
    std::vector<lebensmittel_typ> foods;
    for (auto& c : codes) foods.push_back(Food(c, "name of " + c));
    Setze(foods);
    SortiereLebensmittel(LebensmittelAnzahl);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"B", "B1", "B1", "B10", "M001001", "Y2", "Z1", "_014800", "a1", "\xC4pfel"}));
    EXPECT_EQ(LebensmittelTabelle[5].name, "name of M001001") << "whole records move";

    // Random tables of every small size and one larger one.
    std::mt19937 gen(11);
    for (int n : {0, 1, 2, 3, 7, 64, 2000}) {
        std::vector<lebensmittel_typ> t;
        for (int i = 0; i < n; ++i) t.push_back(Food(std::string(1, static_cast<char>('A' + gen() % 26)) + std::to_string(gen() % 500)));
        Setze(t);
        SortiereLebensmittel(n);
        auto c = Codes();
        EXPECT_TRUE(std::is_sorted(c.begin(), c.end())) << n;
        std::vector<std::string> erwartet;
        for (auto& l : t) erwartet.push_back(l.code);
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(c, erwartet);
    }
}

TEST_F(Foods, SortiereNachWertWithMissingAndNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> werte = {3, Fehlwert, 0, -2, nan, 0.5f, Fehlwert, 3, -1e-6f};
    for (size_t i = 0; i < werte.size(); ++i) {
        Sortierliste[static_cast<int>(i) + 1].wert = werte[i];
        Sortierliste[static_cast<int>(i) + 1].code = std::to_string(i + 1);
    }
    SortiereNachWert(static_cast<int>(werte.size()));
    std::vector<float> aus;
    for (size_t i = 1; i <= werte.size(); ++i) aus.push_back(Sortierliste[static_cast<int>(i)].wert);
    EXPECT_EQ(aus[0], -2.0f);
    EXPECT_EQ(aus[1], -1e-6f);
    EXPECT_EQ(Bits(aus[2]), Bits(Fehlwert));
    EXPECT_EQ(Bits(aus[3]), Bits(Fehlwert)) << "missing sorts just below 0";
    EXPECT_EQ(aus[4], 0.0f);
    EXPECT_EQ(aus[5], 0.5f);
    EXPECT_EQ(aus[6], 3.0f);
    EXPECT_EQ(aus[7], 3.0f);
    EXPECT_TRUE(std::isnan(aus[8])) << "NaN sorts above every number";
    EXPECT_EQ(Sortierliste[6].code, "6") << "the code travels with its value";

    // Many NaNs among random values: the sort stays within its entries and orders the rest.
    std::mt19937 gen(5);
    const int n = 5000;
    for (int i = 1; i <= n; ++i) Sortierliste[i].wert = gen() % 4 == 0 ? nan : static_cast<float>(gen() % 100) - 50;
    Sortierliste[n + 1].wert = -1000;  // beyond n: must stay where it is
    SortiereNachWert(n);
    for (int i = 2; i <= n; ++i) {
        float a = Sortierliste[i - 1].wert, b = Sortierliste[i].wert;
        ASSERT_TRUE(std::isnan(b) || (!std::isnan(a) && a <= b)) << i;
    }
    EXPECT_EQ(Sortierliste[n + 1].wert, -1000.0f);

    Sortierliste[1].wert = 9;
    Sortierliste[2].wert = 1;
    SortiereNachWert(1);
    EXPECT_EQ(Sortierliste[1].wert, 9.0f) << "N of 1 leaves the list";
    SortiereNachWert(0);
    EXPECT_EQ(Sortierliste[1].wert, 9.0f);
}

TEST_F(Foods, SortiereNachCode) {
    std::vector<std::string> c = {"12", "2", "100", "", "Apple", "apple", "\xE9" "clair", "1"};
    for (size_t i = 0; i < c.size(); ++i) Sortierliste[static_cast<int>(i) + 1].code = c[i];
    SortiereNachCode(static_cast<int>(c.size()));
    std::vector<std::string> aus;
    for (size_t i = 1; i <= c.size(); ++i) aus.push_back(Sortierliste[static_cast<int>(i)].code);
    EXPECT_EQ(aus, (std::vector<std::string>{"", "1", "100", "12", "2", "Apple", "apple", "\xE9" "clair"}));
}

// ---- recipe codes -------------------------------------------------------------------------

TEST_F(Foods, NeuerRezeptCode) {
    Setze({Food("M001001")});
    EXPECT_EQ(NeuerRezeptCode("Apfelkuchen"), "_014800");
    LebensmittelTabelle[2] = Food("_014800");
    LebensmittelAnzahl = 2;
    EXPECT_EQ(NeuerRezeptCode("Apple pie"), "_014801");

    struct Fall {
        std::string name, code;
    };
    for (const Fall& f : std::vector<Fall>{{"Zz", "_265800"},
                                           {"\xE9" "clair", "_993500"},   // an accented letter gives 99
                                           {"\xC4\xD6", "_999900"},
                                           {"1a", "_003300"},              // below "A" gives 00
                                           {" x", "_005600"},
                                           {"B", "_020000"},
                                           {"", "_000000"}}) {
        std::string code = NeuerRezeptCode(f.name);
        EXPECT_EQ(code, f.code) << f.name;
        EXPECT_EQ(code.size(), 7u);
    }
}

TEST_F(Foods, NeuerRezeptCodeWhenAllHundredAreTaken) {
    std::vector<lebensmittel_typ> foods;
    for (int i = 0; i <= 94; ++i) {
        char c[8];
        std::snprintf(c, sizeof c, "_0148%02d", i);
        foods.push_back(Food(c));
    }
    Setze(foods);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "first two letters");  // before the try with counter 95
        EXPECT_EQ(NeuerRezeptCode("Ap"), "_014895");
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    for (int i = 95; i <= 99; ++i) {
        char c[8];
        std::snprintf(c, sizeof c, "_0148%02d", i);
        foods.push_back(Food(c));
    }
    Setze(foods);
    SkriptDialogeScope dlg;
    for (int i = 0; i < 6; ++i) dlg->ErwarteMeldung(Knopf::Ok, RezeptCodeMeldung);  // 95..99, then once more
    EXPECT_EQ(NeuerRezeptCode("Ap"), "");
    EXPECT_TRUE(dlg->AllesBeantwortet());
}

// ---- picture marks ------------------------------------------------------------------------

TEST_F(Foods, Bildmarken) {
    Setze({Food("B1"), Food("B10"), Food("F011"), Food("G5")});
    LebensmittelTabelle[4].bild = 1;  // stale mark from the file
    SetzeBildmarken({"b10_bread.jpg", "apple_f011.JPG", "nothing.jpg"});
    EXPECT_EQ(LebensmittelTabelle[1].bild, 1) << "B1 comes first in the table and occurs in B10_BREAD";
    EXPECT_EQ(LebensmittelTabelle[2].bild, 0);
    EXPECT_EQ(LebensmittelTabelle[3].bild, 1);
    EXPECT_EQ(LebensmittelTabelle[4].bild, 0);

    fs::create_directories(ordner_ / "bilder");
    for (const char* n : {"a.jpg", "b.JPG", "c.png", "d.jpeg"}) std::ofstream(ordner_ / "bilder" / n) << "x";
    auto d = Bilddateien((ordner_ / "bilder").string());
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, (std::vector<std::string>{"a.jpg", "b.JPG"}));
    EXPECT_TRUE(Bilddateien((ordner_ / "none").string()).empty());
}

// ---- the delivered table ------------------------------------------------------------------

// The delivered table with the code length byte of record 4001 set to 9: every food loads.
TEST(GelieferteTabelle, OneDamagedCodeLengthByteLoadsEveryFood) {
    ResetGlobalState();
    test::Testordner ordner;
    fs::copy_file(fs::path(KESTRUM_BIN_DIR) / "bls.dat", ordner.Datei("bls.dat"));
    std::string b = test::Testordner::Lies(ordner.Datei("bls.dat"));
    const std::string code(b, 4000 * LebensmittelGroesse + 1, 7);
    b[4000 * LebensmittelGroesse] = 9;
    std::ofstream(ordner.Datei("bls.dat"), std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "record 4001 (byte 4624000): code length 9, read with the code " + code);
        ASSERT_TRUE(LadeBls(ordner.Datei("bls.dat")));
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    EXPECT_EQ(LebensmittelAnzahl, 8789);
    EXPECT_EQ(SucheCode(code), 4001);
    EXPECT_TRUE(BlsLuecke().empty()) << "nothing was left out";
    ResetGlobalState();
}

TEST(GelieferteTabelle, LoadsAsAtStartUp) {
    ResetGlobalState();
    const fs::path bin = KESTRUM_BIN_DIR;
    const std::string vorher = Programmordner;
    Programmordner = bin.string() + "/";
    bool geladen;
    {
        SkriptDialogeScope dlg;  // no message for the delivered file
        geladen = LadeBls();
    }
    Programmordner = vorher;
    ASSERT_TRUE(geladen);
    EXPECT_EQ(fs::file_size(bin / "bls.dat") % LebensmittelGroesse, 0u);
    EXPECT_EQ(LebensmittelAnzahl, 8789);

    const std::string buchstaben = "BCDEFGHJKLMNPQRSTUVWXY";
    std::set<char> gruppen;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const auto& l = LebensmittelTabelle[i];
        ASSERT_EQ(l.code.size(), 7u) << i;
        ASSERT_NE(buchstaben.find(l.code[0]), std::string::npos) << l.code;
        if (i > 1) {
            ASSERT_LT(LebensmittelTabelle[i - 1].code, l.code);
        }
        ASSERT_FALSE(l.name.empty()) << l.code;
        ASSERT_GE(l.wert[1], 0.0f) << l.code << " has energy";
        for (int p = 1; p <= 8; ++p) {
            if (l.portion[p] > 0) ASSERT_TRUE(l.portionsname[p] >= 1 && l.portionsname[p] <= 200) << l.code;
            else ASSERT_EQ(l.portionsname[p], 0) << l.code;
        }
        gruppen.insert(l.code[0]);
    }
    EXPECT_EQ(gruppen.size(), buchstaben.size()) << "every group letter has foods";

    int butter = SucheCode("M001001");
    ASSERT_TRUE(CodeGefunden(butter));
    const auto& b = LebensmittelTabelle[butter];
    EXPECT_EQ(b.name, "Butter, salted");
    EXPECT_EQ(b.name2, "BUTTER,WITH SALT");
    EXPECT_EQ(b.wert[1], 2999.0f);            // kJ
    EXPECT_FLOAT_EQ(b.wert[3], 0.85f);        // protein
    EXPECT_FLOAT_EQ(b.wert[4], 81.11f);       // fat
    EXPECT_FLOAT_EQ(b.wert[10], 643.0f);      // sodium mg
    EXPECT_FLOAT_EQ(b.wert[127], 51.368f);    // saturated fatty acids
    EXPECT_FLOAT_EQ(b.wert[132], 215.0f);     // cholesterol
    EXPECT_EQ(Bits(b.wert[8]), Bits(Fehlwert)) << "an unused number is missing";
    EXPECT_EQ(b.normalportion, 5.0f);
    EXPECT_EQ(b.portion[1], 5.0f);            // pat
    EXPECT_EQ(b.portion[2], 14.2f);           // tablespoon

    // Oil: all fat, no protein; an alcoholic drink carries its alcohol.
    int bier = -1;
    for (int i = 1; i <= LebensmittelAnzahl && bier < 0; ++i)
        if (LebensmittelTabelle[i].name.rfind("Alcoholic beverage, beer, regular", 0) == 0) bier = i;
    ASSERT_GT(bier, 0);
    EXPECT_EQ(LebensmittelTabelle[bier].code[0], 'P');
    EXPECT_GT(LebensmittelTabelle[bier].wert[9], 3.0f);
    ResetGlobalState();
}

}  // namespace

// ---- a table that is not there, or whose bytes pass the size check --------------------------

// The state a failed save leaves: "bls.dat" missing or empty, "bls.bak" the only copy. The table
// in memory is not the file's, so no save puts it in the file's place (the next rotation would
// make it the copy).
TEST_F(Foods, AMissingOrEmptyTableWhoseCopyHoldsFoodsIsNeverWrittenInItsPlace) {
    Bytes bak = Satz("A000001");
    Anhaengen(bak, Satz("A000002"));
    Schreibe(bak, "bls.bak");
    for (const bool leer : {false, true}) {
        fs::remove(Pfad());
        if (leer) Schreibe(Bytes{});
        SkriptDialogeScope dlg;
        if (leer) dlg->ErwarteMeldung(Knopf::Ok, "is empty (0 bytes)");
        EXPECT_FALSE(LadeBls());
        Setze({Food("Z000001", "Oat drink")});
        EXPECT_TRUE(BlsUngelesen()) << "an editor or import shows none of the copy's foods";
        EXPECT_NE(BlsLuecke().find("bls.bak"), std::string::npos) << BlsLuecke();
        for (int mal = 0; mal < 2; ++mal) EXPECT_THROW(SpeichereBls(), EinAusgabeFehler);
        EXPECT_EQ(LiesDateiBytes(Pfad("bls.bak")), bak);
        EXPECT_EQ(fs::exists(Pfad()), leer);
        if (leer) {
            EXPECT_EQ(fs::file_size(Pfad()), 0u);
        }
        EXPECT_TRUE(dlg->AllesBeantwortet());
    }
    // A folder without either file has nothing to lose: the first table is written.
    fs::remove(Pfad());
    fs::remove(Pfad("bls.bak"));
    EXPECT_FALSE(BlsUngelesen());
    SpeichereBls();
    EXPECT_EQ(fs::file_size(Pfad()), LebensmittelGroesse);
}

// Bytes that pass the size check and still do not hold what the writer wrote: a length byte
// that no longer covers its string (the writer leaves the rest of the field 0), a byte inserted
// (every later record shifted), a code unlike every other code, a table out of code order.
TEST_F(Foods, DamageInsideWholeRecordsIsNamedAndCostsNoFoodSilently) {
    auto code = [](int i) {
        char c[8];
        std::snprintf(c, sizeof c, "N%06d", i);
        return std::string(c);
    };
    Bytes heil;
    for (int i = 0; i < 40; ++i) {
        lebensmittel_typ l = Food(code(i), "Food number " + std::to_string(i));
        l.name2 = "raw";
        Bytes s(LebensmittelGroesse);
        SchreibeLebensmittel(l, s.data());
        Anhaengen(heil, s);
    }
    auto lies = [](const Bytes& b, std::vector<lebensmittel_typ>& t) {
        return LiesLebensmittelBytes(b.data(), b.size(), "bls.dat", t);
    };
    struct Fall {
        const char* was;
        size_t byte;
        int wert;              // the new byte
        const char* gemeldet;  // in the warning
        size_t foods;          // in the table
    };
    const size_t s10 = 10 * LebensmittelGroesse, s15 = 15 * LebensmittelGroesse, s30 = 30 * LebensmittelGroesse;
    for (const Fall& f : std::vector<Fall>{
             {"code length 6", s10, 6, "record 11 (byte 11560): code length 6, read with the code N000010", 40},
             {"code length 0", s10, 0, "record 11 (byte 11560): code length 0, read with the code N000010", 40},
             {"name length 0", s15 + 8, 0, "record 16 (byte 17348): name length 0, read as \"Food number 15\"", 40},
             {"second name length 1", s15 + 109, 1, "record 16 (byte 17449): name length 1, read as \"raw\"", 40},
             {"a code byte", s30 + 4, 1, "record 31: the code \"N00?030\" is not seven readable characters", 40},
             {"a code out of order", s30 + 2, '9', "not in code order (record 32, N000031, comes after N900030)", 40},
         }) {
        SCOPED_TRACE(f.was);
        Bytes b = heil;
        b[f.byte] = static_cast<unsigned char>(f.wert);
        std::vector<lebensmittel_typ> t;
        const LebensmittelLadeInfo info = lies(b, t);
        EXPECT_NE(info.warnung.find(f.gemeldet), std::string::npos) << info.warnung;
        EXPECT_EQ(t.size(), f.foods);
        // Through the loader: named at start, and the foods are all there.
        Schreibe(b);
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, f.gemeldet);
        ASSERT_TRUE(LadeBls());
        EXPECT_TRUE(dlg->AllesBeantwortet());
        EXPECT_EQ(LebensmittelAnzahl, 40);
        EXPECT_TRUE(CodeGefunden(SucheCode(code(39))));
        if (f.byte == s10) {
            EXPECT_EQ(LebensmittelTabelle[11].code, "N000010");
        }
        if (f.byte == s15 + 8) {
            EXPECT_EQ(LebensmittelTabelle[16].name, "Food number 15");
        }
        // What is kept as read but unlike the file's other records is asked about before a save.
        const bool zweifel = f.byte == s30 + 4 || f.byte == s30 + 2;
        EXPECT_EQ(BlsLuecke().empty(), !zweifel) << BlsLuecke();
        if (zweifel) {
            EXPECT_THROW(SpeichereBls(), EinAusgabeFehler);
            EXPECT_NE(BlsLueckeFrage().find(f.gemeldet), std::string::npos) << BlsLueckeFrage();
        } else {
            SpeichereBls();  // the repaired record is what the writer wrote
            EXPECT_EQ(LiesDateiBytes(Pfad()), heil);
        }
    }

    // A byte inserted inside food 6 and the last byte removed: the size is still whole, every
    // later record is shifted. No table is made of that; the one in memory stays.
    Bytes b = heil;
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(5 * LebensmittelGroesse + 500), 0x41);
    b.pop_back();
    std::vector<lebensmittel_typ> t;
    try {
        lies(b, t);
        ADD_FAILURE() << "a shifted table was read";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_NE(std::string(e.what()).find("34 of its 40 records"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("record 7"), std::string::npos) << e.what();
    }
    Setze({Food("A1")});
    Schreibe(b);
    SkriptDialogeScope dlg;
    dlg->ErwarteMeldung(Knopf::Ok, "records");
    EXPECT_FALSE(LadeBls());
    EXPECT_EQ(Codes(), std::vector<std::string>{"A1"});
    EXPECT_TRUE(BlsUngelesen());
}
