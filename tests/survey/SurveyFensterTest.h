#pragma once
// The survey window opened on a fresh state, as the window tests of the survey start: the system's
// '.' and day-month-year dates, the WHO reference, the survey's usual settings; example.as at hand.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Zustand.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrum::test {

inline const std::string SurveyBeispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/example.as";

struct SurveyFensterTest : ::testing::Test {
    Testordner ordner;
    SkriptDialogeScope dialoge;
    TAnthro_f* f = nullptr;

    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
        Einstellungen.wachstumsReferenz = 'W';
        Einstellen();
        ASSERT_TRUE(FuehreBefehlAus(befehle::Survey));
        f = Einzelfenster<TAnthro_f>::Instanz();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        if (f) f->Daten().geaendert = false;  // no question while the window goes
        ResetGlobalState();
    }
    // The survey settings before the window opens.
    virtual void Einstellen() {
        Einstellungen.autoId = Einstellungen.autoHH = Einstellungen.autoCluster = Einstellungen.autoTeam =
            Einstellungen.autoDatum = 1;
        Einstellungen.altersEingabe = 'b';
        Einstellungen.oedemCodierung = 'y';
        Einstellungen.oedemKorrektur = 'n';
        Einstellungen.zMin = -3;
        Einstellungen.zMax = 3;
        Einstellungen.alterVon = 6;
        Einstellungen.alterBis = 59.99f;
    }
    // example.as copied into the test's folder under `name` and opened as a user opens it.
    std::string OeffneBeispiel(const std::string& name = "example.as") {
        const std::string pfad = ordner.Schreibe(name, Testordner::Lies(SurveyBeispiel));
        dialoge->ErwarteOeffnen(pfad);
        f->OpenSurvey1Click();
        return pfad;
    }
};

}  // namespace kestrum::test
