// Typing into the survey grid: the key filter, Enter and Tab with the corrections and the
// auto-filled new row, row commands and go-to.
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "survey/Dateneingabe.h"
#include "survey/Statistik.h"
#include "survey/SurveyDatei.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

struct Dateneingabe : ::testing::Test {
    void SetUp() override {
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }

    // Row 1 holds a complete child; the rest of the grid is empty.
    static Survey EinKind(bool zusatzvariable) {
        Survey s;
        s.daten = SurveyTabelle(25, 20);
        s.daten.StandardnamenSetzen();
        s.daten.Nummerieren();
        const char* werte[] = {"", "15.03.2004", "3", "2", "7", "12", "m", "15.03.2002", " 24.02", "12.2", "87.1", "n", "14.5"};
        for (int c = 1; c <= spalte::MUAC; ++c) s.daten.Setze(c, 1, werte[c]);
        if (zusatzvariable) {
            int ziel = 0;
            VariableHinzufuegen(s.daten, s.variablen, 16, "village", ziel);
            s.daten.Setze(16, 1, "Tamale");
        }
        return s;
    }
};

TEST_F(Dateneingabe, KeyFilterPerColumn) {
    struct {
        int spalte;
        char taste, dezimal;
        bool jaNein;
        char aus;
        int meldung;
    } faelle[] = {
        {spalte::CLUSTER, '5', '.', true, '5', 0},     {spalte::CLUSTER, 'a', '.', true, ' ', 800},
        {spalte::SEX, '2', '.', true, 'f', 0},         {spalte::SEX, '1', '.', true, 'm', 0},
        {spalte::SEX, 'M', '.', true, 'm', 0},         {spalte::SEX, 'x', '.', true, ' ', 801},
        {spalte::EDEMA, 'Y', '.', true, 'y', 0},       {spalte::EDEMA, '2', '.', true, ' ', 802},
        {spalte::EDEMA, '2', '.', false, '2', 0},      {spalte::EDEMA, '4', '.', false, ' ', 802},
        {spalte::WEIGHT, '.', ',', true, ',', 0},      {spalte::WEIGHT, ',', '.', true, '.', 0},
        {spalte::HEIGHT, '7', ',', true, '7', 0},      {spalte::MONTHS, 'x', '.', true, ' ', 1102},
        {spalte::MUAC, '-', '.', true, ' ', 1102},     {spalte::SURVDATE, '-', '.', true, '.', 0},
        {spalte::BIRTHDAT, '/', '.', true, '.', 0},    {spalte::SURVDATE, '3', '.', true, '3', 0},
        {spalte::BIRTHDAT, ' ', '.', true, ' ', 0},    {spalte::ID, 'x', '.', true, 'x', 0},
        {16, ',', ',', true, ',', 0},
    };
    for (auto& f : faelle) {
        const Tastenfilter t = FilterTaste(f.spalte, f.taste, f.dezimal, '.', f.jaNein);
        EXPECT_EQ(t.taste, f.aus) << "column " << f.spalte << " key " << f.taste;
        EXPECT_EQ(t.meldung, f.meldung) << "column " << f.spalte << " key " << f.taste;
        EXPECT_EQ(t.trimmen, f.spalte == spalte::CLUSTER || f.spalte == spalte::SEX || f.spalte == spalte::EDEMA);
    }
}

TEST_F(Dateneingabe, EnterAndTabMoveOnByTheRules) {
    struct Fall {
        const char* name;
        bool mitMonaten, zusatz;
        const char* survdate2;  // SURVDATE typed in row 2 beforehand
        const char* survdate3;
        int ankunft;
        int spalte, zeile;
        bool neueZeile;
    } faelle[] = {
        {"with months: Enter after SEX skips BIRTHDAT", true, false, "", "", 7, 8, 1, false},
        {"with months: MONTHS follows BIRTHDAT", true, false, "", "", 8, 8, 1, false},
        {"with birthday: BIRTHDAT is typed", false, false, "", "", 7, 7, 1, false},
        {"with birthday: Enter after BIRTHDAT skips MONTHS", false, false, "", "", 8, 9, 1, false},
        {"Enter after MUAC skips the z-scores to an added variable", false, true, "", "", 13, 16, 1, false},
        {"Enter after MUAC ends a row without added variables: new row, first empty cell", false, false, "", "", 13, 6,
         2, true},
        {"Enter after the last named column ends the row", false, true, "", "", 17, 6, 2, true},
        {"A next row with a date and one after it: its first column", false, false, "16.03.2004", "16.03.2004", 13, 1,
         2, false},
        {"A next row with a date as the last: its first empty cell", false, false, "16.03.2004", "", 13, 2, 2, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Survey s = EinKind(f.zusatz);
        s.optionen.mitMonaten = f.mitMonaten;
        s.daten.Setze(spalte::SURVDATE, 2, f.survdate2);
        s.daten.Setze(spalte::SURVDATE, 3, f.survdate3);
        const Weiterschritt w = EnterOderTab(s, f.ankunft, 1, {});
        EXPECT_EQ(w.spalte, f.spalte);
        EXPECT_EQ(w.zeile, f.zeile);
        EXPECT_EQ(w.neueZeile, f.neueZeile);
        EXPECT_TRUE(w.fehler.empty());
        if (f.neueZeile) {
            EXPECT_EQ(s.daten.Zelle(spalte::ID, 2), "8");
            EXPECT_EQ(s.daten.Zelle(spalte::HH, 2), "13");
            EXPECT_EQ(s.daten.Zelle(spalte::CLUSTER, 2), "3");
            EXPECT_EQ(s.daten.Zelle(spalte::TEAM, 2), "2");
            EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 2), "15.03.2004");
            EXPECT_EQ(s.daten.Zelle(spalte::SEX, 2), "");
        }
        // On a new row twenty rows stay free below the first row without a date.
        if (w.zeile != 1) {
            EXPECT_GE(s.daten.Zeilen() - s.daten.ErsteZeileOhne({spalte::SURVDATE}), 20) << s.daten.Zeilen();
        }
    }
}

TEST_F(Dateneingabe, AutoFillFollowsTheSwitchesAndStopsAtAnIdThatIsNoNumber) {
    Survey s = EinKind(false);
    s.optionen.autoHH = false;
    s.optionen.autoDatum = false;
    NeueZeileErgebnis n = NeueZeile(s.daten, s.optionen);
    EXPECT_EQ(n.zeile, 2);
    EXPECT_EQ(s.daten.Zelle(spalte::ID, 2), "8");
    EXPECT_EQ(s.daten.Zelle(spalte::HH, 2), "");
    EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 2), "");
    EXPECT_EQ(s.daten.Zelle(spalte::CLUSTER, 2), "3");

    Survey t = EinKind(false);
    t.daten.Setze(spalte::ID, 1, "7a");
    const int zeilen = t.daten.Zeilen();
    n = NeueZeile(t.daten, t.optionen);
    EXPECT_EQ(n.zeile, 2);
    EXPECT_EQ(n.fehler, "'7a' is not a valid integer value");
    EXPECT_EQ(t.daten.Zeilen(), zeilen + 1);  // the row exists, the rest is not filled
    EXPECT_EQ(t.daten.Zelle(spalte::CLUSTER, 2), "");
}

// Enter after the last child makes the auto-filled row for the next one. While nobody typed into
// it, it is neither saved nor analysed, but stays on screen; a row typed into is kept, with or
// without measurements, even when what was typed equals what the auto-fill put there.
TEST_F(Dateneingabe, AnAutoFilledRowNobodyTypedIntoIsNeitherSavedNorCounted) {
    Survey s = EinKind(false);
    SurveyTabelle& t = s.daten;
    EXPECT_TRUE(EnterOderTab(s, t.Spalten(), 1, {}).neueZeile);  // row 2, untouched
    NeueZeile(t, s.optionen);                                     // row 3: a sex typed
    t.Setze(spalte::SEX, 3, "f");
    ZelleGetippt(t, spalte::SEX, 3);
    NeueZeile(t, s.optionen);                                     // row 4: its cluster typed again
    t.Setze(spalte::CLUSTER, 4, "3");
    ZelleGetippt(t, spalte::CLUSTER, 4);
    NeueZeile(t, s.optionen);                                     // row 5: a MUAC pasted or computed
    t.Setze(spalte::MUAC, 5, "13.9");
    EXPECT_EQ(t.Zelle(spalte::ID, 2), "8");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(t.NurAutomatisch(r), r == 2) << r;

    const auto zeilen = TeileZeilen(SchreibeSurvey(s));
    std::vector<std::string> ids;
    for (size_t i = 2; i < zeilen.size() && zeilen[i][0] != SurveyMarke; ++i) ids.push_back(SurveyFelder(zeilen[i])[3]);
    EXPECT_EQ(ids, (std::vector<std::string>{"7", "9", "10", "11"}));
    EXPECT_EQ(t.Zelle(spalte::ID, 2), "8");  // still on screen, where the next child is typed

    const Analysekopie k = SG6_uebergabe(t, s.variablen, Analyseoptionen{}, -1, {}, spalte::WHZ);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(k.Gewaehlt(r), r != 2) << r;

    // The first row of a new survey is the same: saved only once a child is typed into it.
    Survey neu;
    neu.Neu("15.03.2024");
    EXPECT_EQ(TeileZeilen(SchreibeSurvey(neu))[2], std::string(1, SurveyMarke) + "Planning:");
    neu.daten.Setze(spalte::SEX, 1, "m");
    EXPECT_EQ(TeileZeilen(SchreibeSurvey(neu))[2].substr(0, 13), "15.03.2024\t1\t");
}

TEST_F(Dateneingabe, CorrectionsRunOnceAfterAnEditNeverOnALaterPass) {
    Survey s = EinKind(false);
    s.optionen.kleidung = "200";
    s.optionen.oedemKorrektur = true;
    int fragen = 0;
    auto ja = [&](const std::string&) { ++fragen; return true; };
    SurveyTabelle& t = s.daten;

    t.Setze(spalte::WEIGHT, 1, "10");
    ZelleGetippt(t, spalte::WEIGHT, 1);
    t.Setze(spalte::HEIGHT, 1, "850");
    ZelleGetippt(t, spalte::HEIGHT, 1);
    t.Setze(spalte::EDEMA, 1, "y");
    ZelleGetippt(t, spalte::EDEMA, 1);
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        EnterOderTab(s, spalte::HEIGHT, 1, ja);  // leaving WEIGHT
        EnterOderTab(s, spalte::EDEMA, 1, ja);   // leaving HEIGHT
        EnterOderTab(s, spalte::MUAC, 1, ja);    // leaving EDEMA
        EXPECT_EQ(t.Zelle(spalte::WEIGHT, 1), "9.4") << "pass " << durchgang;  // (10 - 0.2) x 0.964
        EXPECT_EQ(t.Zelle(spalte::HEIGHT, 1), "85.0");
        EXPECT_EQ(fragen, 1);
    }
    // A new edit is corrected again; an oedema answer No keeps the weight.
    t.Setze(spalte::WEIGHT, 1, "125");
    ZelleGetippt(t, spalte::WEIGHT, 1);
    EnterOderTab(s, spalte::HEIGHT, 1, ja);
    EXPECT_EQ(t.Zelle(spalte::WEIGHT, 1), "12.3");
    EnterOderTab(s, spalte::MUAC, 1, [&](const std::string& vorschlag) {
        EXPECT_EQ(vorschlag, "11.9");
        return false;
    });
    EXPECT_EQ(t.Zelle(spalte::WEIGHT, 1), "12.3");
}

// A date typed as digits is completed once, when its cell is left: not while it is typed, not
// again on a later pass, and never a date the survey got from a file or a paste.
TEST_F(Dateneingabe, TypedDatesAreCompletedOnceWhenTheirCellIsLeft) {
    Survey s = EinKind(false);
    SurveyTabelle& t = s.daten;
    t.Setze(spalte::SURVDATE, 1, "10199");
    ZelleGetippt(t, spalte::SURVDATE, 1);
    t.Setze(spalte::BIRTHDAT, 1, "12.03");  // from a file: nobody typed it
    EXPECT_FALSE(DatenVervollstaendigen(t, 1, spalte::SURVDATE));  // still being typed
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), "10199");
    EnterOderTab(s, spalte::CLUSTER, 1, {});
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), "01.01.99");
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), "12.03");
    // Once: a text put there later (a file, the date picker) stays.
    t.Setze(spalte::SURVDATE, 1, "12/03");
    EXPECT_FALSE(DatenVervollstaendigen(t, 1, -1));
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), "12/03");
    // BIRTHDAT typed: completed when longer than 4 characters.
    t.Setze(spalte::BIRTHDAT, 1, "150302");
    ZelleGetippt(t, spalte::BIRTHDAT, 1);
    EXPECT_TRUE(DatenVervollstaendigen(t, 1, -1));
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), "15.03.02");
    t.Setze(spalte::BIRTHDAT, 1, "1503");
    ZelleGetippt(t, spalte::BIRTHDAT, 1);
    EXPECT_FALSE(DatenVervollstaendigen(t, 1, -1));
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), "1503");
}

TEST_F(Dateneingabe, DeleteTakesExactlyTheSelectedRowsInsertMakesRoom) {
    SurveyTabelle t(20, 10);
    for (int r = 1; r <= 6; ++r) t.Setze(spalte::ID, r, std::to_string(r));
    t.Setze(spalte::CLUSTER, 4, "");  // rows without CLUSTER move up like any other
    ZeilenLoeschen(t, 3, 2);
    std::vector<std::string> ids;
    for (int r = 1; r < t.Zeilen(); ++r) ids.push_back(t.Zelle(spalte::ID, r));
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "4", "5", "6", "", "", "", "", ""}));
    EXPECT_EQ(t.Zeilen(), 10);
    EXPECT_EQ(t.Zelle(0, 9), "9");

    ZeilenLoeschen(t, 7, 7);  // an empty row at the end: no child changes
    EXPECT_EQ(t.Zelle(spalte::ID, 4), "6");

    ZeileEinfuegen(t, 2);
    EXPECT_EQ(t.Zelle(spalte::ID, 2), "");
    EXPECT_EQ(t.Zelle(spalte::ID, 3), "4");
    EXPECT_EQ(t.Zeilen(), 11);
}

TEST_F(Dateneingabe, GoTo) {
    SurveyTabelle t(20, 10);
    EXPECT_EQ(LetzteDatenzeile(t), 1);
    for (int r = 1; r <= 3; ++r) {
        t.Setze(spalte::SURVDATE, r, "01.01.04");
        t.Setze(spalte::ID, r, std::to_string(10 * r));
    }
    t.Setze(spalte::CLUSTER, 4, "2");  // a cluster without a date still counts
    EXPECT_EQ(LetzteDatenzeile(t), 4);
    EXPECT_EQ(ZeileMitId(t, "20"), 2);
    EXPECT_EQ(ZeileMitId(t, " 20"), std::nullopt);
}

}  // namespace
}  // namespace kestrum
