/*
 * Tests the recommendation file, a run of 957-byte records: a length byte, a 60-character name,
 * then 224 floats, with value k at offset 57+4k. The fixture clears global state and writes files
 * into Programmordner. Tests cover converting older records, the 50-group limit, refusing unusable
 * files, restoring from the .org copy, the fallback at start and turning cells into text and back.
 * Loaded groups land in EmpfehlungsTabelle, from index 1, with their count in Hilfszahl3.
 */
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

class Empfehlungsdatei : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = testordner_.Pfad();
    }
    void TearDown() override {
        ResetGlobalState();
    }
    void Schreibe(const std::string& name, const Bytes& b) {
        std::ofstream(Programmordner + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Each value is basis + k/8, so all values differ and are exact in float. Example: basis 2, k
    // = 224 gives 30. Value 7 is -1, the mark for no recommendation.
    static empfehlung_typ Gruppe(const std::string& name, float basis) {
        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = name;
        for (int k = 1; k <= 224; ++k) g.wert[k] = basis + static_cast<float>(k) / 8;
        g.wert[7] = -1;
        return g;
    }
    // An older-layout record: name, then nutrients 1..139.
    static Bytes AltRecord(const std::string& name, float basis) {
        // The older layout has the same name field but only 139 values, each at the same offset as
        // in the current layout.
        BinSchreiber w(empfehlung_typ::AltGroesse);
        w.kurzString(0, 60, name);
        for (int k = 1; k <= 139; ++k) w.f32(57 + 4 * static_cast<size_t>(k), basis + static_cast<float>(k));
        return w.bytes();
    }
    static Bytes Aneinander(const std::vector<Bytes>& teile) {
        Bytes b;
        for (const auto& t : teile) b.insert(b.end(), t.begin(), t.end());
        return b;
    }
    test::Testordner testordner_;
    fs::path ordner_;
};

TEST_F(Empfehlungsdatei, RecordFieldsSitAtTheirOffsetsAndRoundTrip) {
    empfehlung_typ g = Gruppe("Women 19-30 years", 100);
    Bytes b = g.ZuBytes();
    // 957 = 1 + 60 + 224*4.
    ASSERT_EQ(b.size(), 957u);
    BinLeser r(b);
    // The length byte: "Women 19-30 years" has 17 characters.
    EXPECT_EQ(r.u8(0), 17);
    EXPECT_EQ(r.kurzString(0, 60), "Women 19-30 years");
    EXPECT_EQ(r.f32(61), g.wert[1]);
    EXPECT_EQ(r.f32(57 + 4 * 7), -1.0f);
    // Value 224 sits at 57 + 4*224 = 953, the last four bytes.
    EXPECT_EQ(r.f32(953), g.wert[224]);
    empfehlung_typ z = empfehlung_typ::AusBytes(b.data());
    EXPECT_EQ(z.name, g.name);
    EXPECT_EQ(z.ZuBytes(), b);

    // A damaged length byte is clamped to the field.
    b[0] = 200;
    // A length byte above 60 gives a name of exactly 60 characters.
    EXPECT_EQ(empfehlung_typ::AusBytes(b.data()).name.size(), 60u);
}

// Loading an older file rewrites it right away at 957 bytes per group. Values 140 to 224, which
// the old layout lacks, become -1.
TEST_F(Empfehlungsdatei, OlderLayoutIsRewrittenAtOnceAndReadAsCurrentAfterwards) {
    for (int anzahl : {1, 3}) {
        SCOPED_TRACE(anzahl);
        std::vector<Bytes> teile;
        for (int i = 1; i <= anzahl; ++i) teile.push_back(AltRecord("Group " + std::to_string(i), 10.0f * i));
        Schreibe("alt.rcd", Aneinander(teile));
        LadeEmpfehlungen("alt.rcd");
        EXPECT_EQ(Hilfszahl3, anzahl);
        EXPECT_EQ(fs::file_size(Programmordner + "alt.rcd"), 957u * static_cast<unsigned>(anzahl));
        for (int i = 1; i <= anzahl; ++i) {
            EXPECT_EQ(EmpfehlungsTabelle[i].name, "Group " + std::to_string(i));
            EXPECT_EQ(EmpfehlungsTabelle[i].wert[1], 10.0f * i + 1);
            EXPECT_EQ(EmpfehlungsTabelle[i].wert[139], 10.0f * i + 139);
            EXPECT_EQ(EmpfehlungsTabelle[i].wert[140], -1.0f);
            EXPECT_EQ(EmpfehlungsTabelle[i].wert[224], -1.0f);
        }
        Bytes konvertiert = LiesDateiBytes(Programmordner + "alt.rcd");
        // A second load leaves the file unchanged, so the rewritten file is recognised as current.
        LadeEmpfehlungen("alt.rcd");
        EXPECT_EQ(LiesDateiBytes(Programmordner + "alt.rcd"), konvertiert) << "second load: current layout";
        EXPECT_EQ(EmpfehlungsTabelle[anzahl].wert[139], 10.0f * anzahl + 139);
    }
}

// The expected outcome: two groups, the second with its name and its value 70 of 0 kept.
TEST_F(Empfehlungsdatei, SecondGroupWithAZeroValueIsNotMistakenForTheCurrentLayout) {
    // Nutrient 70 of old group 2 covers offset 957 of the file; as 0 that byte is 0.
    Bytes g2 = AltRecord("Group 2", 0);
    BinSchreiber w(g2);
    w.f32(57 + 4 * 70, 0.0f);
    Schreibe("alt.rcd", Aneinander({AltRecord("Group 1", 0), w.bytes()}));
    LadeEmpfehlungen("alt.rcd");
    EXPECT_EQ(Hilfszahl3, 2);
    EXPECT_EQ(EmpfehlungsTabelle[2].name, "Group 2");
    EXPECT_EQ(EmpfehlungsTabelle[2].wert[70], 0.0f);
}

// Of 52 saved groups, only the first 50 are loaded.
TEST_F(Empfehlungsdatei, LoadTakesAtMostFiftyGroupsAndClearsTheRest) {
    std::vector<empfehlung_typ> viele;
    for (int i = 1; i <= 52; ++i) viele.push_back(Gruppe("G" + std::to_string(i), static_cast<float>(i)));
    SpeichereEmpfehlungen("viele.rcd", viele);
    LadeEmpfehlungen("viele.rcd");
    EXPECT_EQ(Hilfszahl3, 50);
    EXPECT_EQ(EmpfehlungsTabelle[50].name, "G50");

    SpeichereEmpfehlungen("zwei.rcd", {Gruppe("A", 1), Gruppe("B", 2)});
    LadeEmpfehlungen("zwei.rcd");
    EXPECT_EQ(Hilfszahl3, 2);
    // Loading a smaller file clears the slots after its last group: empty name and -1 values.
    EXPECT_EQ(EmpfehlungsTabelle[3].name, "") << "no group of the previous file survives";
    EXPECT_EQ(EmpfehlungsTabelle[3].wert[1], -1.0f);
    // 2 + 224/8 = 30, from Gruppe("B", 2).
    EXPECT_EQ(EmpfehlungsTabelle[2].wert[224], 2 + 224.0f / 8);
}

// A file that cannot be read, or does not exist, throws. The table and count from the previous
// load stay.
TEST_F(Empfehlungsdatei, UnusableFilesAreRefusedAndTheTableStays) {
    SpeichereEmpfehlungen("gut.rcd", {Gruppe("Kept", 1)});
    LadeEmpfehlungen("gut.rcd");
    Schreibe("kaputt.rcd", Bytes(1000, 7));
    EXPECT_THROW(LadeEmpfehlungen("kaputt.rcd"), EinAusgabeFehler);
    EXPECT_THROW(LadeEmpfehlungen("fehlt.rcd"), EinAusgabeFehler);
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Kept");
    EXPECT_EQ(Hilfszahl3, 1);
    EXPECT_EQ(fs::file_size(Programmordner + "kaputt.rcd"), 1000u) << "a refused file is not touched";
}

// The restore copies the whole .org file over the .rcd file. Without the .org file it throws and
// leaves the .rcd file as it was.
TEST_F(Empfehlungsdatei, ResetReplacesTheWholeFileByItsRestoreCopy) {
    EXPECT_EQ(EmpfehlungsOrgName("dge2000.rcd"), "dge2000.org");
    SpeichereEmpfehlungen("dge2000.rcd", {Gruppe("Edited 1", 5), Gruppe("Edited 2", 6), Gruppe("Edited 3", 7)});
    SpeichereEmpfehlungen("dge2000.org", {Gruppe("Original", 1)});
    StelleEmpfehlungenWiederHer("dge2000.rcd");
    EXPECT_EQ(LiesDateiBytes(Programmordner + "dge2000.rcd"), LiesDateiBytes(Programmordner + "dge2000.org"));
    fs::remove(Programmordner + "dge2000.org");
    Bytes vorher = LiesDateiBytes(Programmordner + "dge2000.rcd");
    EXPECT_THROW(StelleEmpfehlungenWiederHer("dge2000.rcd"), EinAusgabeFehler);
    EXPECT_EQ(LiesDateiBytes(Programmordner + "dge2000.rcd"), vorher);
}

[[noreturn]] void WirfStattEnde(int) { throw std::runtime_error("program ended"); }

// A missing configured file makes the start load dge2000.rcd and store that name in the settings.
// If that file is missing too, a message is shown and the program ends.
TEST_F(Empfehlungsdatei, StartTriesTheDefaultFileOnceBeforeEnding) {
    Sprachtexte[35] = "The recommendation file cannot be opened.";
    Einstellungen.empfehlungsDatei = "geloescht.rcd";
    SpeichereEmpfehlungen("dge2000.rcd", {Gruppe("Default", 1)});
    LadeEmpfehlungenBeimStart();
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Default");
    EXPECT_EQ(Einstellungen.empfehlungsDatei, "dge2000.rcd");

    fs::remove(Programmordner + "dge2000.rcd");
    Einstellungen.empfehlungsDatei = "geloescht.rcd";
    SetzeProgrammende(WirfStattEnde);
    {
        SkriptDialogeScope dlg;
        dlg->ErwarteMeldung(Knopf::Ok, "cannot be opened");
        EXPECT_THROW(LadeEmpfehlungenBeimStart(), std::runtime_error);
    }
    SetzeProgrammende(nullptr);
}

TEST(Empfehlungswerte, CellsAreShownAndReadBack) {
    ResetGlobalState();
    Dezimalzeichen = ',';
    struct Fall { const char* text; float wert; };
    // A dash, blanks, empty text or non-numbers read as -1. Comma and point both work as the
    // decimal mark, and blanks around a number are ignored.
    const Fall lesen[] = {{"-", -1}, {"", -1}, {"  ", -1}, {"abc", -1}, {"12,5", 12.5f}, {"12.5", 12.5f},
                          {"0", 0}, {" 8 ", 8}};
    for (const auto& f : lesen) EXPECT_EQ(LiesEmpfehlungswert(f.text), f.wert) << f.text;
    EXPECT_EQ(EmpfehlungswertText(-1, 2), "-");
    // Any negative value, however small, is shown as "-".
    EXPECT_EQ(EmpfehlungswertText(-0.0000001f, 2), "-");
    // The output uses Dezimalzeichen, set to ',' above.
    EXPECT_EQ(EmpfehlungswertText(8368, 1), "8368,0");
    EXPECT_EQ(EmpfehlungswertText(0.4f, 0), "0");
    EXPECT_EQ(EmpfehlungswertText(1.25f, 2), "1,25");
    // Decimals come from the nutrient table, except for energy, which always gets one.
    NaehrstoffTabelle[5].dezimalen = 3;
    EXPECT_EQ(EmpfehlungsDezimalen(1), 1) << "energy always one decimal";
    EXPECT_EQ(EmpfehlungsDezimalen(5), 3);
    EXPECT_TRUE(EmpfehlungsDateinameGueltig("dge2000.rcd"));
    // A name of 25 characters and a name with a path part are both refused.
    EXPECT_FALSE(EmpfehlungsDateinameGueltig("a-name-of-25-chars-x.rcd"));
    EXPECT_FALSE(EmpfehlungsDateinameGueltig("../x.rcd"));
    ResetGlobalState();
}

}  // namespace

namespace {

// The delivered table must be a whole number of 957-byte records, equal to its restore copy, and
// load without being rewritten.
TEST(GelieferteEmpfehlungen, TheDeliveredTableLoadsAsTheProgramLoadsIt) {
    ResetGlobalState();
    Programmordner = std::string(KESTRUM_BIN_DIR) + "/";
    Bytes datei = LiesDateiBytes(Programmordner + "dge2000.rcd");
    ASSERT_EQ(datei.size() % 957, 0u);
    EXPECT_EQ(LiesDateiBytes(Programmordner + EmpfehlungsOrgName("dge2000.rcd")), datei);
    LadeEmpfehlungen("dge2000.rcd");
    EXPECT_EQ(LiesDateiBytes(Programmordner + "dge2000.rcd"), datei) << "current layout, not rewritten";
    ASSERT_GE(Hilfszahl3, 21);
    // The group count lies between 21 and the number of groups on offer.
    ASSERT_LE(Hilfszahl3, AngeboteneEmpfehlungsgruppen);
    // The counselling letter comments these groups as adults.
    for (int g : {1, 2, 3, 4, 5, 6, 7, 8, 16, 19, 20, 21}) {
        const std::string& n = EmpfehlungsTabelle[g].name;
        EXPECT_TRUE(n.rfind("Women", 0) == 0 || n.rfind("Men", 0) == 0 || n.rfind("Pregnant women", 0) == 0 ||
                    n.rfind("Breastfeeding women", 0) == 0)
            << g << ": " << n;
    }
    // Plausibility checks for each group: energy in kJ, a positive value for the listed nutrients,
    // and no value for alcohol.
    for (int g = 1; g <= Hilfszahl3; ++g) {
        const empfehlung_typ& e = EmpfehlungsTabelle[g];
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(e.name.empty());
        EXPECT_GT(e.wert[1], 1500.0f) << "energy in kJ";
        EXPECT_LT(e.wert[1], 15000.0f);
        for (int k : {3, 4, 5, 14, 22, 37}) EXPECT_GT(e.wert[k], 0.0f) << "nutrient " << k;
        EXPECT_LT(e.wert[9], 0.0f) << "no recommendation for alcohol";
    }
    EXPECT_EQ(EmpfehlungsTabelle[1].name, "Women 31-50 years");
    EXPECT_NEAR(EmpfehlungsTabelle[1].wert[14], 1000.0f, 0.01f) << "calcium RDA in mg";
    EXPECT_NEAR(EmpfehlungsTabelle[5].wert[12], 3400.0f, 0.01f) << "potassium AI of 2019 in mg";
    ResetGlobalState();
}

}  // namespace
