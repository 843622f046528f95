// The computation of one survey row, the range check, the result box and the corrections.
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "survey/Zeilenrechnung.h"
#include "tests/platform/Datumsfaelle.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

// These tests run the survey row engine through a SurveyTabelle. Cells are set with Setze.
// BerechneZeile fills MONTHS and the z-score columns of one row and returns the anthro_typ it
// computed. UnplausibleZellen lists the columns of a row that fail the checks against a
// Variablentabelle. Date completion is tested on its own through DatumVervollstaendigt and
// GetipptesDatum, and so are the result box (BerechneErgebnisbox) and the weight, height and
// oedema corrections. The fixture loads the WHO table once for the whole suite. Each test then
// starts from a dot decimal mark and dot-separated day-month-year dates, and TearDown resets the
// globals so that a test that changes them leaves the next one unaffected.
struct SurveyZeile : ::testing::Test {
    // The table is loaded once for every test in the suite, from the binary directory. Every
    // z-score expected below depends on it having loaded.
    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    // These three globals drive how dates and decimals are read and written. Tests that need
    // another format overwrite them, and TearDown restores them.
    void SetUp() override {
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override { ResetGlobalState(); }
};

// One row case. The first seven texts are typed into the row, the next seven are what the row must
// hold after computing, and the coding defaults to yes/no unless a case gives Grade.
struct Fall {
    const char* name;
    // Cells typed: SURVDATE, SEX, BIRTHDAT, MONTHS, WEIGHT, HEIGHT, EDEMA
    const char *survdate, *sex, *birthdat, *months, *weight, *height, *edema;
    // Cells afterwards: SURVDATE, SEX, BIRTHDAT, MONTHS, WAZ, HAZ, WHZ
    const char *survdate2, *sex2, *birthdat2, *months2, *waz, *haz, *whz;
    // 24.02f is rounded to float before it is multiplied. The expected day count therefore carries
    // that rounding, and at a tolerance of 1e-9 the engine's alterTage must match it exactly.
    double tage;  // age in days given to the engine (-1 = none)
    Oedemcodierung codierung = Oedemcodierung::JaNein;
};

// Expected z-scores worked from the WHO tables: boy, 731 days, L/M/S weight -0.0137/12.1548/
// 0.11427 (12.2 kg -> 0.0325), height 1/87.1303/0.03508 (87.1 cm -> -0.0099), standing 87.1 cm
// -0.3521/12.1891/0.08087 (12.2 kg -> 0.0111); girl, 731 days -0.2942/11.4809/0.1239 (9.0 kg ->
// -2.0371). 731 days are 731 / 30.4375000001 = 24.016 months, which the engine gets back as
// 24.02 x 30.4375000001 = 731.109 days.
const Fall faelle[] = {
    {"Completed dates give MONTHS from 730 days", "01.01.99", "m", "01.01.97", "", "", "", "",
     "01.01.99", "m", "01.01.97", " 23.98", "", "", "", 23.98f * 30.4375000001},
    {"Digits not yet completed by typing are no dates: no age", "10199", "m", "010197", "", "", "", "",
     "10199", "m", "010197", "", "", "", "", -1},
    {"Two years exactly give 24.02 months and the WHO z-scores", "15.03.2004", "M", "15.03.2002", "", "12.2", "87.1", "",
     "15.03.2004", "m", "15.03.2002", " 24.02", "0.032", "-0.010", "0.011", 24.02f * 30.4375000001},
    {"A typed MONTHS without dates gives the age", "", "m", "", "24.02", "12.2", "87.1", "",
     "", "m", "", "24.02", "0.032", "-0.010", "0.011", 24.02f * 30.4375000001},
    {"With both dates the computed MONTHS replaces a typed one", "15.03.2004", "1", "15.03.2002", "10", "12.2", "", "",
     "15.03.2004", "m", "15.03.2002", " 24.02", "0.032", "", "", 24.02f * 30.4375000001},
    {"A short BIRTHDAT stays as typed and ends the date block: no age, WHZ still", "1.1.99", "m", "199", "12", "12.2",
     "87.1", "", "1.1.99", "m", "199", "12", "", "", "0.011", -1},
    {"An invalid SURVDATE keeps the typed MONTHS but gives no age", "31.02.99", "m", "01.01.97", "12", "12.2", "87.1",
     "", "31.02.99", "m", "01.01.97", "12", "", "", "0.011", -1},
    {"Girl coded 2 with 9.0 kg at 24 months", "", "2", "", "24.02", "9.0", "", "", "", "f", "", "24.02", "-2.037", "",
     "", 24.02f * 30.4375000001},
    {"F and 0 are girls too", "", "F", "", "24.02", "9.0", "", "", "", "f", "", "24.02", "-2.037", "", "",
     24.02f * 30.4375000001},
    {"0 is a girl", "", "0", "", "24.02", "9.0", "", "", "", "f", "", "24.02", "-2.037", "", "", 24.02f * 30.4375000001},
    {"Lower-case f is read as a girl, the cell stays", "", "f", "", "24.02", "9.0", "", "", "", "f", "", "24.02",
     "-2.037", "", "", 24.02f * 30.4375000001},
    {"An unknown sex computes nothing", "", "x", "", "24.02", "12.2", "87.1", "", "", "x", "", "24.02", "", "", "",
     24.02f * 30.4375000001},
    {"|z| of 20 or more leaves the cell empty", "", "m", "", "24.02", "200", "", "", "", "m", "", "24.02", "", "", "",
     24.02f * 30.4375000001},
    {"Oedema: no weight-based index, height-for-age still", "", "m", "", "24.02", "12.2", "87.1", "y", "", "m", "",
     "24.02", "", "-0.010", "", 24.02f * 30.4375000001},
    {"Graded oedema: grade 2 is oedema as y is", "", "m", "", "24.02", "12.2", "87.1", "2", "", "m", "", "24.02", "",
     "-0.010", "", 24.02f * 30.4375000001, Oedemcodierung::Grade},
    {"Graded oedema: y is oedema as well", "", "m", "", "24.02", "12.2", "87.1", "y", "", "m", "", "24.02", "",
     "-0.010", "", 24.02f * 30.4375000001, Oedemcodierung::Grade},
    {"Graded oedema: grade 0 is none", "", "m", "", "24.02", "12.2", "87.1", "0", "", "m", "", "24.02", "0.032",
     "-0.010", "0.011", 24.02f * 30.4375000001, Oedemcodierung::Grade},
    {"Coded y/n, a grade is no oedema", "", "m", "", "24.02", "12.2", "87.1", "3", "", "m", "", "24.02", "0.032",
     "-0.010", "0.011", 24.02f * 30.4375000001},
};

// Each case gets a fresh table, so no cell leaks from one case into the next, and SCOPED_TRACE
// names the failing case in the report.
TEST_F(SurveyZeile, RowComputation) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SurveyTabelle t;
        t.StandardnamenSetzen();
        const char* ein[] = {f.survdate, f.sex, f.birthdat, f.months, f.weight, f.height, f.edema};
        const int spalten[] = {spalte::SURVDATE, spalte::SEX,    spalte::BIRTHDAT, spalte::MONTHS,
                               spalte::WEIGHT,   spalte::HEIGHT, spalte::EDEMA};
        // ein and spalten run in the same order as the typed fields of Fall, so i pairs each text
        // with its column.
        for (int i = 0; i < 7; ++i) t.Setze(spalten[i], 1, ein[i]);
        // Because WAZ starts non-empty, a case that expects an empty WAZ proves the engine cleared
        // the cell. The unknown-sex case, for example, must turn 7.777 into "".
        t.Setze(spalte::WAZ, 1, "7.777");  // a stale value is always replaced
        // 'W' picks the reference. The reference test below shows that 'N' gives a different WAZ
        // for the same row.
        const anthro_typ a = BerechneZeile(t, 1, 'W', f.codierung, 2025);
        EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), f.survdate2);
        EXPECT_EQ(t.Zelle(spalte::SEX, 1), f.sex2);
        EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), f.birthdat2);
        EXPECT_EQ(t.Zelle(spalte::MONTHS, 1), f.months2);
        EXPECT_EQ(t.Zelle(spalte::WAZ, 1), f.waz);
        EXPECT_EQ(t.Zelle(spalte::HAZ, 1), f.haz);
        EXPECT_EQ(t.Zelle(spalte::WHZ, 1), f.whz);
        // The cases with -1 expect no age at all, for example a date still being typed or an
        // invalid SURVDATE.
        EXPECT_NEAR(a.alterTage, f.tage, 1e-9);
    }
}

// The completion of typed digits: it leaves what is no date being typed alone and does not change
// a text it completed already.
TEST_F(SurveyZeile, DateCompletionTouchesOnlyDatesBeingTypedAndOnlyOnce) {
    // Each pair holds a typed text and its expected completion. A text that is not digits, or
    // already has separators, comes back unchanged.
    struct {
        const char *ein, *aus;
    } faelle[] = {
        {"10199", "01.01.99"},  {"010199", "01.01.99"},    {"1.1.99", "1.1.99"},         {"1122005", "11.22.005"},
        {"1.1.9", "01.1.9"},    {"1234", "12.34."},        {"652", "065.2."},            {"HAZ", "HAZ"},
        {"n/a", "n/a"},         {"12/03/2024", "12/03/2024"}, {"St. Mary", "St. Mary"},  {"...", "..."},
        {"-", "-"},             {"", ""},
    };
    // Each output is completed a second time and must stay as it is. For example, "10199" becomes
    // "01.01.99", and "01.01.99" stays "01.01.99".
    for (const auto& f : faelle) {
        EXPECT_EQ(DatumVervollstaendigt(f.ein), f.aus) << f.ein;
        EXPECT_EQ(DatumVervollstaendigt(f.aus), f.aus) << f.ein;
    }
    // Typed into BIRTHDAT, 4 characters or fewer stay as typed; another column is never completed.
    EXPECT_EQ(GetipptesDatum(spalte::BIRTHDAT, "1234"), "1234");
    // Five digits typed into BIRTHDAT are completed, as in any date column. Only four characters
    // or fewer are left as typed there.
    EXPECT_EQ(GetipptesDatum(spalte::BIRTHDAT, "10199"), "01.01.99");
    EXPECT_EQ(GetipptesDatum(spalte::SURVDATE, "1234"), "12.34.");
    // MONTHS is not a date column, so the same digits pass through untouched.
    EXPECT_EQ(GetipptesDatum(spalte::MONTHS, "10199"), "10199");
}

// A date typed whole into a cell of the grid's text editor, in every compact form and every date
// order, is the date kept once the cell is left (eight digits with the year first were split
// after the 2nd and 4th digit, 20250531 as 20-25-0531); an impossible one is refused, never moved.
TEST_F(SurveyZeile, CompactDatesTypedIntoACellReadInEveryDateOrder) {
    // These dates can never exist: 31 February, 29 February in the non-leap year 2023, 31 April,
    // month 13 and day 0.
    const Kalenderdatum unmoeglich[] = {{2024, 2, 31}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 5, 0}};
    // Every system date order is tried with its own separator, in both date columns and in every
    // compact form. Each valid date must parse back equal with 2026 as the reference year.
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        for (const int c : {spalte::SURVDATE, spalte::BIRTHDAT})
            for (const test::KompakteForm& form : test::KompakteFormen) {
                for (const Kalenderdatum& d : test::KompakteDaten) {
                    const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                    SCOPED_TRACE(std::string(o.ordnung) + ": " + getippt + " typed");
                    const std::string zelle = GetipptesDatum(c, getippt);
                    EXPECT_EQ(SystemDatum(zelle, 2026), d) << zelle;
                    // Retyping the completed text must leave it as it is. Otherwise leaving the
                    // cell a second time would change the date.
                    EXPECT_EQ(GetipptesDatum(c, zelle), zelle);
                }
                for (const Kalenderdatum& d : unmoeglich) {
                    const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                    SCOPED_TRACE(std::string(o.ordnung) + ": " + getippt + " typed");
                    // An impossible date must not parse at all, so 31 February can never quietly
                    // become a day in March.
                    EXPECT_FALSE(SystemDatum(GetipptesDatum(c, getippt), 2026));
                }
            }
        // Seven digits make no date of a three-digit year, and no survey day or birth lies beyond
        // next year, as the date picker refuses it; next year's last day is still a date.
        for (const int c : {spalte::SURVDATE, spalte::BIRTHDAT}) {
            // 2505 and the first day of 2028 both lie beyond 2027, the year after the reference
            // year 2026, so every form of them must be refused.
            for (const std::string& getippt :
                 {std::string("2505031"), std::string("0703231"),
                  test::KompakterText({2505, 3, 1}, o.ordnung, o.trenner, {true, false}),
                  test::KompakterText({2028, 1, 1}, o.ordnung, o.trenner, {true, true})}) {
                SCOPED_TRACE(std::string(o.ordnung) + ": " + getippt + " typed");
                EXPECT_FALSE(SystemDatum(GetipptesDatum(c, getippt), 2026)) << GetipptesDatum(c, getippt);
            }
            // 31 December 2027 is the last day of the year after 2026, and it must still be
            // accepted.
            EXPECT_EQ(SystemDatum(GetipptesDatum(c, test::KompakterText({2027, 12, 31}, o.ordnung, o.trenner, {true, false})), 2026),
                      (Kalenderdatum{2027, 12, 31}));
        }
    }
}

// The row computation runs on every row at Open, after a paste, an import, a new reference: it
// reads the date texts and never changes them, whole dates or not.
TEST_F(SurveyZeile, TheRowComputationNeverChangesADateText) {
    // Each text, whole date or not, is placed in both date columns under both separators.
    for (const char* trenner : {".", "/"}) {
        SystemDatumstrenner = trenner;
        for (const char* datum : {"12/03", "12.03", "1/06/", "10199", "652", "1.1.9", "St. Mary", "12.03.2024"}) {
            SurveyTabelle t;
            t.Setze(spalte::SURVDATE, 1, datum);
            t.Setze(spalte::BIRTHDAT, 1, datum);
            t.Setze(spalte::SEX, 1, "m");
            // The row is computed twice, so that a change made by the first pass would show in the
            // second.
            for (int i = 0; i < 2; ++i) BerechneZeile(t, 1, 'W', Oedemcodierung::JaNein, 2025);
            EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), datum) << trenner;
            EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), datum) << trenner;
        }
    }
}

// "Y" is oedema as "y" is, and is stored so; a code the coding does not define is shaded and
// counts as no oedema.
TEST_F(SurveyZeile, EdemaCodesAreNormalisedAndUndefinedOnesShaded) {
    // Each case gives a typed code and a coding, then the text the cell must hold, whether the
    // returned record has oedema 'y', and whether EDEMA must be flagged.
    const struct {
        const char* ein;
        Oedemcodierung codierung;
        const char* aus;
        bool oedem, unplausibel;
    } faelle[] = {
        {"Y", Oedemcodierung::JaNein, "y", true, false},  {"N", Oedemcodierung::JaNein, "n", false, false},
        {"y", Oedemcodierung::JaNein, "y", true, false},  {"", Oedemcodierung::JaNein, "", false, false},
        {"9", Oedemcodierung::JaNein, "9", false, true},  {"3", Oedemcodierung::JaNein, "3", false, true},
        {"yes", Oedemcodierung::JaNein, "yes", false, true}, {"x", Oedemcodierung::Grade, "x", false, true},
        {"3", Oedemcodierung::Grade, "3", true, false},   {"0", Oedemcodierung::Grade, "0", false, false},
        {"Y", Oedemcodierung::Grade, "y", true, false},   {"4", Oedemcodierung::Grade, "4", false, true},
    };
    // The variable table is empty, so only the engine's own checks can flag EDEMA.
    Variablentabelle v;
    for (const auto& f : faelle) {
        SurveyTabelle t;
        t.StandardnamenSetzen();
        for (auto [c, w] : {std::pair{spalte::SEX, "m"}, {spalte::MONTHS, "24.02"}, {spalte::WEIGHT, "12.2"},
                            {spalte::HEIGHT, "87.1"}, {spalte::EDEMA, f.ein}})
            t.Setze(c, 1, w);
        const anthro_typ a = BerechneZeile(t, 1, 'W', f.codierung, 2025);
        EXPECT_EQ(t.Zelle(spalte::EDEMA, 1), f.aus) << f.ein;
        // Oedema is read from the returned record and not from the cell. An undefined code such as
        // "yes" stays in the cell but counts as none.
        EXPECT_EQ(a.oedem == 'y', f.oedem) << f.ein;
        const std::vector<int> falsch = UnplausibleZellen(t, v, 1, f.codierung, 2025);
        // EDEMA appears at most once in the list, so the count is 1 when flagged and 0 otherwise.
        EXPECT_EQ(std::count(falsch.begin(), falsch.end(), spalte::EDEMA), f.unplausibel ? 1 : 0) << f.ein;
    }
}

// Month-day-year order, a slash separator and a comma decimal mark are all switched at once, and
// the whole row must follow them.
TEST_F(SurveyZeile, DatesFollowTheSystemOrderSeparatorAndDecimalMark) {
    SystemDatumsformat = "mdy";
    SystemDatumstrenner = "/";
    Dezimalzeichen = ',';
    SurveyTabelle t;
    t.Setze(spalte::SURVDATE, 1, GetipptesDatum(spalte::SURVDATE, "31504"));   // 5 characters: 03/15/04
    // With mdy order, the six digits 031502 read as month 03, day 15, year 02.
    t.Setze(spalte::BIRTHDAT, 1, GetipptesDatum(spalte::BIRTHDAT, "031502"));
    t.Setze(spalte::SEX, 1, "m");
    t.Setze(spalte::WEIGHT, 1, "12,2");
    BerechneZeile(t, 1, 'W', Oedemcodierung::JaNein, 2025);
    EXPECT_EQ(t.Zelle(spalte::SURVDATE, 1), "03/15/04");
    EXPECT_EQ(t.Zelle(spalte::BIRTHDAT, 1), "03/15/02");
    // MONTHS is written with the comma and the same leading space as " 24.02" in the dot cases.
    EXPECT_EQ(t.Zelle(spalte::MONTHS, 1), " 24,02");
    // "12,2" is read with the comma decimal mark, and it gives the same 0.032 as 12.2 does in the
    // dot cases.
    EXPECT_EQ(t.Zelle(spalte::WAZ, 1), "0,032");
}

TEST_F(SurveyZeile, TheReferenceIsTheSurveysOwnAndTheSharedRecordIsUntouched) {
    // The shared record is given a sentinel weight of 4242. If it is still 4242 after two
    // computations, BerechneZeile did not write into AnthroDaten.
    AnthroDaten = anthro_typ{};
    AnthroDaten.gewicht = 4242;
    SurveyTabelle t;
    for (auto [c, v] : {std::pair{spalte::SEX, "m"}, {spalte::MONTHS, "24.02"}, {spalte::WEIGHT, "10.0"}})
        t.Setze(c, 1, v);
    BerechneZeile(t, 1, 'W', Oedemcodierung::JaNein, 2025);
    const std::string who = t.Zelle(spalte::WAZ, 1);
    // The same row under the 'N' reference must give a non-empty WAZ that differs from the 'W'
    // result.
    BerechneZeile(t, 1, 'N', Oedemcodierung::JaNein, 2025);
    const std::string nchs = t.Zelle(spalte::WAZ, 1);
    EXPECT_FALSE(who.empty());
    EXPECT_FALSE(nchs.empty());
    EXPECT_NE(who, nchs);
    EXPECT_EQ(AnthroDaten.gewicht, 4242);
}

TEST_F(SurveyZeile, RangeCheckAgainstTheVariableTable) {
    // Entries 16 to 18 describe extra columns. The same numbers serve as column indices in the
    // survey table, so the checks match each column by its position.
    Variablentabelle v;
    v.Setze(vsg::Name, 16, "VILLAGE");
    v.Setze(vsg::Typ, 16, "character");
    v.Setze(vsg::Name, 17, "VISIT");
    v.Setze(vsg::Typ, 17, "date");
    v.Setze(vsg::Name, 18, "HB");
    v.Setze(vsg::Typ, 18, "numeric");  // no bounds: any text passes
    SurveyTabelle t(25, 5);
    auto zeile = [&](int r, std::initializer_list<std::pair<int, const char*>> zellen) {
        for (auto [c, w] : zellen) t.Setze(c, r, w);
    };
    // In row 1, SURVDATE (30 February), SEX (x with measurements present), WEIGHT, WHZ at -4.5 and
    // VISIT at 1.13.04 (month 13 in dmy) must be flagged. The HEIGHT, VILLAGE and HB cells pass.
    zeile(1, {{spalte::SEX, "x"}, {spalte::WEIGHT, "2.5"}, {spalte::HEIGHT, "124"}, {spalte::WHZ, "-4.5"},
              {spalte::SURVDATE, "30.02.04"}, {16, "St. Paul"}, {17, "1.13.04"}, {18, "n/a"}});
    // In row 2, only CLUSTER ("abc") must be flagged. WHZ 5.000 passes where -4.5 fails in row 1,
    // and the dmy date 12.01.04 is valid.
    zeile(2, {{spalte::SEX, "f"}, {spalte::WEIGHT, "31"}, {spalte::CLUSTER, "abc"}, {spalte::WHZ, "5.000"},
              {spalte::MONTHS, "59.99"}, {17, "12.01.04"}});
    zeile(3, {{spalte::HEIGHT, "80"}});  // no sex with a height
    zeile(4, {{spalte::SEX, "x"}});      // an odd sex alone is no fault
    // Comparing vectors also checks the order, so the flagged columns must come back in exactly
    // this order.
    EXPECT_EQ(UnplausibleZellen(t, v, 1, Oedemcodierung::JaNein, 2025),
              (std::vector<int>{spalte::SURVDATE, spalte::SEX, spalte::WEIGHT, spalte::WHZ, 17}));
    EXPECT_EQ(UnplausibleZellen(t, v, 2, Oedemcodierung::JaNein, 2025), (std::vector<int>{spalte::CLUSTER}));
    EXPECT_EQ(UnplausibleZellen(t, v, 3, Oedemcodierung::JaNein, 2025), (std::vector<int>{spalte::SEX}));
    EXPECT_TRUE(UnplausibleZellen(t, v, 4, Oedemcodierung::JaNein, 2025).empty());
}

TEST_F(SurveyZeile, ResultBoxLabels) {
    Variablentabelle v;
    // The empty maximum is set on the HAZ entry, and a z of 3.5 still counts as in range below.
    v.Setze(vsg::Max, spalte::HAZ, "");  // an empty maximum is no bound
    anthro_typ a;
    a.zWA = -2.345f;
    a.perzentilWA = 0.96;
    a.medianWA = 81;
    a.zHA = 3.5f;
    a.perzentilHA = 99.98;
    a.medianHA = 112.5;
    a.zWH = 99;
    Ergebnisbox b = BerechneErgebnisbox(a, v);
    EXPECT_EQ(b.wa.z, "-2.35");  // half away from zero at two decimals (-2.345f lies just above)
    EXPECT_EQ(b.wa.median, "81 ");
    // A percentile of 0.96 is shown with one decimal and a leading space, as " 1.0".
    EXPECT_EQ(b.wa.perzentil, " 1.0");
    EXPECT_EQ(b.wa.markerX, 1);  // Round(1.44)
    EXPECT_TRUE(b.wa.imBereich);
    EXPECT_EQ(b.ha.z, " 3.50");
    EXPECT_EQ(b.ha.median, "112 ");  // 112.5 to the even neighbour
    EXPECT_EQ(b.ha.markerX, 150);
    EXPECT_TRUE(b.ha.imBereich);
    // A z of 99 marks the index as not computed. All three labels read NA, and the value still
    // does not count as out of range.
    EXPECT_EQ(b.wh.z, "NA");
    EXPECT_EQ(b.wh.median, "NA");
    EXPECT_EQ(b.wh.perzentil, "NA");
    EXPECT_FALSE(b.wh.berechnet);
    EXPECT_TRUE(b.wh.imBereich);
    a.zWA = -5.01f;
    // Only zWA changes, and -5.01 must now count as out of range.
    EXPECT_FALSE(BerechneErgebnisbox(a, v).wa.imBereich);
}

// Weights are checked with clothing first, then heights, then the oedema correction.
TEST_F(SurveyZeile, Corrections) {
    struct {
        const char *ein, *kleidung, *aus;
    } gewicht[] = {
        {"125", "0", "12.5"}, {"34", "0", "3.4"},   {"33", "0", "33.0"}, {"0", "0", ""},
        {"-2", "0", ""},      {"abc", "0", ""},     {"10", "200", "9.8"}, {"12,5", "", "12.5"},
        {"10", "-50", "10.0"},
    };
    // 125 and 34 are read as tenths, but 33 stays 33.0. Zero, negative and unreadable weights give
    // "". A clothing value of 200 takes 0.2 off 10, giving 9.8, while a negative clothing value is
    // ignored.
    for (auto& g : gewicht) EXPECT_EQ(GewichtKorrigiert(g.ein, g.kleidung), g.aus) << g.ein << " " << g.kleidung;
    struct {
        const char *ein, *aus;
    } groesse[] = {{"850", "85.0"}, {"221", "22.1"}, {"85", "85.0"}, {"220", "220.0"}, {"", ""}, {"x", "x"}, {"-5", "-5"}};
    // 850 and 221 are read as tenths, while 85 and 220 are kept with one decimal. Empty,
    // non-numeric and negative text comes back unchanged.
    for (auto& g : groesse) EXPECT_EQ(GroesseKorrigiert(g.ein), g.aus) << g.ein;
    struct {
        const char *gewicht, *oedem;
        bool an;
        std::optional<std::string> aus;
    } oedem[] = {
        {"10.0", "y", true, "9.6"},    {"10.0", "Y", true, "9.6"},   {"10.0", "1", true, "9.7"},
        {"10.0", "2", true, "9.6"},    {"10.0", "3", true, "9.2"},   {"10.0", "n", true, std::nullopt},
        {"10.0", "y", false, std::nullopt}, {"", "y", true, std::nullopt},
    };
    // From 10.0 kg, grades 1, 2 and 3 give 9.7, 9.6 and 9.2, and y or Y gives the same as grade 2.
    // Without oedema, with the correction switched off or with an empty weight, there is no
    // result.
    for (auto& o : oedem) EXPECT_EQ(OedemKorrigiert(o.gewicht, o.oedem, o.an), o.aus) << o.gewicht << " " << o.oedem;
}

}  // namespace
}  // namespace kestrum
