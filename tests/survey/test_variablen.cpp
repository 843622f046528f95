// The variable table with adding, deleting and renaming variables, and the survey options.
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "survey/SurveyOptionen.h"
#include "survey/Variablen.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// Every test starts with a point as the decimal mark, so the expected option texts read "-3.0" and
// " 3.0"; TearDown calls ResetGlobalState after each test.
struct Variablen : ::testing::Test {
    void SetUp() override { Dezimalzeichen = '.'; }
    void TearDown() override { ResetGlobalState(); }

    // 17 named columns: the standard ones and A16, A17, with a data row and their vsg rows.
    static void Siebzehn(SurveyTabelle& t, Variablentabelle& v) {
        t = SurveyTabelle(25, 3);
        t.StandardnamenSetzen();
        // Columns 16 and 17 get a name, a data value and a Max equal to their own number. That Max
        // lets the tests see whether a column's Variable View row moved with it when columns
        // shift.
        for (int c = 16; c <= 17; ++c) {
            t.Setze(c, 0, "A" + std::to_string(c));
            t.Setze(c, 1, "v" + std::to_string(c));
            v.Setze(vsg::Name, c, "A" + std::to_string(c));
            v.Setze(vsg::Typ, c, "character");
            v.Setze(vsg::Max, c, std::to_string(c));
        }
    }
};

TEST_F(Variablen, DefaultsOfTheVariableTable) {
    Variablentabelle v;
    EXPECT_EQ(v.AnzahlBenannt(), 15);
    struct {
        int k;
        const char *name, *typ, *min, *max;
    } erwartet[] = {
        {1, "SURVDATE", "date", "", ""},       {2, "CLUSTER", "numeric", "1", "500"}, {3, "TEAM", "numeric", "1", "20"},
        {4, "ID", "numeric", "", ""},          {6, "SEX", "character", "", ""},     {7, "BIRTHDAT", "date", "", ""},
        {8, "MONTHS", "numeric", "6", "59.99"}, {9, "WEIGHT", "numeric", "3", "31"}, {10, "HEIGHT", "numeric", "54", "124"},
        {11, "EDEMA", "character", "", ""},    {12, "MUAC", "numeric", "", ""},     {13, "WAZ", "numeric", "-5", "5"},
        {14, "HAZ", "numeric", "-5", "3"},     {15, "WHZ", "numeric", "-4", "5"},
    };
    for (auto& e : erwartet) {
        EXPECT_EQ(v.Name(e.k), e.name);
        EXPECT_EQ(v.Typ(e.k), e.typ) << e.name;
        EXPECT_EQ(v.Minimum(e.k), e.min) << e.name;
        EXPECT_EQ(v.Maximum(e.k), e.max) << e.name;
    }
}

TEST_F(Variablen, AddLandsAfterTheLastNameOrPushesTheCurrentColumnRight) {
    SurveyTabelle t;
    Variablentabelle v;
    int ziel = 0;
    Siebzehn(t, v);
    // A standard column, an empty name or a name with a TAB is refused, and the table keeps its 25
    // columns.
    EXPECT_EQ(VariableHinzufuegen(t, v, 3, "x", ziel), VariablenErgebnis::NichtStandard);
    EXPECT_EQ(VariableHinzufuegen(t, v, 20, "", ziel), VariablenErgebnis::KeinName);
    EXPECT_EQ(VariableHinzufuegen(t, v, 20, "a\tb", ziel), VariablenErgebnis::Ungueltig);
    EXPECT_EQ(t.Spalten(), 25);

    // Column 23 lies beyond the last named column, 17, so the variable lands at 18. The name is
    // upper-cased and cut to 8 characters ("weight_kg_new" becomes "WEIGHT_K"), the type defaults
    // to numeric, and the table grows from 25 to 26 columns.
    EXPECT_EQ(VariableHinzufuegen(t, v, 23, "weight_kg_new", ziel), VariablenErgebnis::Erledigt);
    EXPECT_EQ(ziel, 18);
    EXPECT_EQ(t.Name(18), "WEIGHT_K");
    EXPECT_EQ(v.Name(18), "WEIGHT_K");
    EXPECT_EQ(v.Typ(18), "numeric");
    EXPECT_EQ(t.Spalten(), 26);

    // The fixture is rebuilt. Adding at a named column inserts there: A17, its data "v17" and its
    // Max "17" move to column 18, and the new column's Max is empty.
    Siebzehn(t, v);
    ASSERT_EQ(VariableHinzufuegen(t, v, 17, "new", ziel), VariablenErgebnis::Erledigt);
    EXPECT_EQ(ziel, 17);
    EXPECT_EQ(t.Name(17), "NEW");
    EXPECT_EQ(t.Zelle(17, 1), "");
    EXPECT_EQ(t.Name(18), "A17");
    EXPECT_EQ(t.Zelle(18, 1), "v17");
    EXPECT_EQ(v.Name(18), "A17");
    EXPECT_EQ(v.Maximum(18), "17");
    EXPECT_EQ(v.Name(16), "A16");
    EXPECT_EQ(v.Maximum(17), "");
}

// All columns from 1 to the last are named, so there is no free column. Adding returns KeinPlatz
// and leaves both the names and the column count unchanged.
TEST_F(Variablen, AFullGridTakesNoMoreVariables) {
    SurveyTabelle t(MaxSurveySpalten, 2);
    Variablentabelle v;
    for (int c = 1; c < MaxSurveySpalten; ++c) t.Setze(c, 0, "V" + std::to_string(c));
    int ziel = 0;
    EXPECT_EQ(VariableHinzufuegen(t, v, 200, "more", ziel), VariablenErgebnis::KeinPlatz);
    EXPECT_EQ(t.Name(254), "V254");
    EXPECT_EQ(t.Spalten(), MaxSurveySpalten);
}

// Column 15 is refused as a standard column. Deleting 16 moves A17 left with its data and Max, in
// the grid and the variable table alike, and empties every column after it.
TEST_F(Variablen, DeleteMovesLaterColumnsAndRowsLeftInMemory) {
    SurveyTabelle t;
    Variablentabelle v;
    Siebzehn(t, v);
    EXPECT_EQ(VariableLoeschen(t, v, 15), VariablenErgebnis::NichtStandard);
    ASSERT_EQ(VariableLoeschen(t, v, 16), VariablenErgebnis::Erledigt);
    EXPECT_EQ(t.Name(16), "A17");
    EXPECT_EQ(t.Zelle(16, 1), "v17");
    EXPECT_EQ(t.Name(17), "");
    EXPECT_EQ(t.Name(24), "");
    EXPECT_EQ(v.Name(16), "A17");
    EXPECT_EQ(v.Maximum(16), "17");
    EXPECT_EQ(v.Name(17), "");
    EXPECT_EQ(v.Name(254), "");
}

TEST_F(Variablen, VariableViewSyncAndTypeAbbreviations) {
    SurveyTabelle t;
    Variablentabelle v;
    Siebzehn(t, v);
    v.Setze(vsg::Name, 16, "");
    // Showing the view fills an emptied variable name back from the grid's name row.
    VariablenansichtZeigen(t, v);
    EXPECT_EQ(v.Name(16), "A16");

    // A type typed by its first letter or in full; anything else names none.
    struct {
        const char *ein, *aus;
    } getippt[] = {{"n", "numeric"},   {"c", "character"}, {"d", "date"},        {"N", "numeric"},
                   {"date", "date"},   {"Character", "character"}, {" numeric ", "numeric"},
                   {"x", ""},          {"dat", ""},        {"dateate", ""},      {"characterharacter", ""},
                   {"", ""},           {"nd", ""}};
    // A type is accepted by its first letter or as the full word, ignoring case and surrounding
    // blanks. Prefixes longer than one letter, repeats and mixed letters give "".
    for (const auto& g : getippt) EXPECT_EQ(GetippterTyp(g.ein), g.aus) << g.ein;

    v.Setze(vsg::Name, 16, "height2");
    v.Setze(vsg::Typ, 17, "x");
    EXPECT_TRUE(VariablenansichtVerlassen(t, v));
    EXPECT_EQ(t.Name(16), "HEIGHT2");
    EXPECT_EQ(v.Typ(17), "numeric");
    EXPECT_EQ(v.Typ(6), "character");
    EXPECT_FALSE(VariablenansichtVerlassen(t, v));

    // Columns of a foreign file come without a type: their values decide, so showing and leaving
    // the view does not make a text column numeric (whose decimal marks the writer would change).
    const struct {
        std::vector<std::string> werte;
        const char* typ;
    } ohneTyp[] = {{{"St. Mary", "Kasa"}, "character"}, {{"12.5", "", " 3,25"}, "numeric"},
                   {{"12.03.2024"}, "character"},       {{"", ""}, "numeric"}};
    // The values decide the type: words or a dotted date give character. Numbers with a point or a
    // comma, blanks included, give numeric, and so does a column holding only empty cells.
    for (const auto& f : ohneTyp) {
        SurveyTabelle u(20, 4);
        u.StandardnamenSetzen();
        u.Setze(16, 0, "PLACE");
        for (size_t r = 0; r < f.werte.size(); ++r) u.Setze(16, static_cast<int>(r) + 1, f.werte[r]);
        Variablentabelle w;
        VariablenansichtZeigen(u, w);
        // Showing the view leaves the type empty; only leaving it sets the type.
        EXPECT_EQ(w.Typ(16), "");
        EXPECT_TRUE(VariablenansichtVerlassen(u, w));
        EXPECT_EQ(w.Typ(16), f.typ) << f.werte[0];
    }
}

// A name emptied in the Variable View comes back when a named variable follows, so no later
// variable is parted from its row; the last variable's name may be emptied.
TEST_F(Variablen, AVariableFollowedByOthersKeepsItsName) {
    // Column 18 is named after 17, so the emptied names of columns 5 and 17 are restored and
    // reported. Once 18 is emptied too, it is the last column, so nothing is restored and leaving
    // clears its grid name.
    SurveyTabelle t;
    Variablentabelle v;
    Siebzehn(t, v);
    t.Setze(18, 0, "VISIT");
    v.Setze(vsg::Name, 18, "VISIT");
    v.Setze(vsg::Typ, 18, vsg::Datum);
    v.Setze(vsg::Name, 17, "");
    v.Setze(vsg::Name, 5, "");  // a standard name
    EXPECT_EQ(LeereNamenZurueck(t, v), (std::vector<int>{5, 17}));
    EXPECT_EQ(v.Name(17), "A17");
    EXPECT_EQ(v.Name(5), "HH");
    EXPECT_FALSE(VariablenansichtVerlassen(t, v));
    EXPECT_EQ(t.Name(17), "A17");
    EXPECT_EQ(t.Name(18), "VISIT");
    EXPECT_EQ(v.Typ(18), vsg::Datum);

    v.Setze(vsg::Name, 18, "");
    EXPECT_TRUE(LeereNamenZurueck(t, v).empty());
    EXPECT_TRUE(VariablenansichtVerlassen(t, v));
    EXPECT_EQ(t.Name(18), "");
}

// zMin -12 and zMax 12 lie outside the allowed range, so both fall back to their defaults. The
// default upper bound is padded with a leading blank, " 3.0". m holds two messages.
TEST_F(Variablen, OptionsAreCheckedByOneRuleWhereverTheyAreRead) {
    SurveyOptionen o = StandardOptionen();
    o.zMin = "-12";
    o.zMax = "12";
    o.kleidung = "";
    o.altersgruppen[2] = "20";
    o.alterVon = "6";
    o.alterBis = "23";
    std::vector<std::string> m = PruefeOptionen(o);
    EXPECT_EQ(o.zMin, "-3.0");
    EXPECT_EQ(o.zMax, " 3.0");
    EXPECT_EQ(o.kleidung, "");  // empty is 0 grams, not refused
    EXPECT_EQ(o.altersgruppen[1], "19");
    EXPECT_EQ(o.alterBis, "23");
    EXPECT_EQ(m.size(), 2u);

    struct {
        const char *von, *bis, *bisDanach;
        size_t meldungen;
    } alter[] = {{"6", "72", "72", 0}, {"6", "72.5", "59.99", 1}, {"6", "6", "59.99", 1}, {"6", "", "59.99", 1},
                 {"65", "70", "70", 0}, {"65", "64", "72.00", 1}};
    // alterBis must lie above alterVon and be at most 72, or it is replaced. The replacement is
    // 59.99 when it fits above alterVon; otherwise it is 72.00. For example, with von 65 and bis
    // 64, 59.99 is not above 65, so the value becomes "72.00". Valid values are kept as typed.
    for (auto& a : alter) {
        SurveyOptionen p = StandardOptionen();
        p.alterVon = a.von;
        p.alterBis = a.bis;
        EXPECT_EQ(PruefeOptionen(p).size(), a.meldungen) << a.von << "-" << a.bis;
        EXPECT_EQ(p.alterBis, a.bisDanach) << a.von << "-" << a.bis;
    }

    // The z range around the mean must hold something: a lower bound at or above the upper one
    // gives both their defaults and a message naming both, on the page and in a file alike.
    struct {
        const char *zMin, *zMax, *minDanach, *maxDanach;
        size_t meldungen;
    } z[] = {{"2", "-2", "-3.0", " 3.0", 1}, {"3", "3", "-3.0", " 3.0", 1}, {"-1", "1", "-1", "1", 0},
             {"4", "9", "4", "9", 0},        {"-12", "-5", "-3.0", " 3.0", 2}};  // -12 refused, then -3 > -5
    for (auto& f : z) {
        SurveyOptionen p = StandardOptionen();
        p.zMin = f.zMin;
        p.zMax = f.zMax;
        const std::vector<std::string> mp = PruefeOptionen(p);
        EXPECT_EQ(mp.size(), f.meldungen) << f.zMin << " " << f.zMax;
        EXPECT_EQ(p.zMin, f.minDanach) << f.zMin << " " << f.zMax;
        EXPECT_EQ(p.zMax, f.maxDanach) << f.zMin << " " << f.zMax;
        std::vector<std::string> zeilen = OptionenZeilen(StandardOptionen());
        zeilen[7] = f.zMin;
        zeilen[8] = f.zMax;
        SurveyOptionen q = StandardOptionen();
        const std::vector<std::string> mq = LiesOptionenZeilen(zeilen, q);
        EXPECT_EQ(mq.size(), f.meldungen) << f.zMin << " " << f.zMax;
        EXPECT_EQ(q.zMin, f.minDanach);
        EXPECT_EQ(q.zMax, f.maxDanach);
        // Page messages quote both bounds as typed. Messages from the file carry the file prefix.
        if (f.meldungen == 1) {
            EXPECT_NE(mp[0].find("lower z-score bound \"" + std::string(f.zMin)), std::string::npos) << mp[0];
            EXPECT_NE(mp[0].find("upper z-score bound \"" + std::string(f.zMax)), std::string::npos) << mp[0];
            EXPECT_EQ(mq[0].rfind("Options of the survey file: ", 0), 0u) << mq[0];
        }
    }

    // The text options become numbers, and empty clothing counts as 0 grams. Text group index 2
    // arrives at index 3. Converting back gives clothing "0" and alterBis with two decimals,
    // "23.00".
    einstellung_typ e;
    OptionenInEinstellungen(o, e);
    EXPECT_EQ(e.zMin, -3.0f);
    EXPECT_EQ(e.zMax, 3.0f);
    EXPECT_EQ(e.kleidungGramm, 0);
    EXPECT_EQ(e.altersgruppen[3], 20);
    EXPECT_EQ(e.alterBis, 23.0f);
    EXPECT_EQ(e.altersEingabe, 'b');
    EXPECT_EQ(e.oedemCodierung, 'y');
    const SurveyOptionen zurueck = OptionenAusEinstellungen(e);
    EXPECT_EQ(zurueck.altersgruppen, o.altersgruppen);
    EXPECT_EQ(zurueck.zMin, "-3.0");
    EXPECT_EQ(zurueck.kleidung, "0");
    EXPECT_EQ(zurueck.alterBis, "23.00");
}

}  // namespace
}  // namespace kestrum
