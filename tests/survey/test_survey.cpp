// The survey record's rules: the modified mark, the recent files, the start layouts.
#include "core/Zustand.h"
#include "survey/Survey.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// Each event is checked against one table of its effect on the modified mark, so adding an event
// to SurveyEreignis needs a row here.
TEST(SurveyMarke, OneTableForEveryCommand) {
    using E = SurveyEreignis;
    // Setzt forces the mark on, Loescht forces it off, Behaelt returns the mark as it was before
    // the event.
    enum Wirkung { Setzt, Loescht, Behaelt };
    const struct {
        E ereignis;
        Wirkung wirkung;
    } tabelle[] = {
        {E::Tippen, Setzt},          {E::NeueZeile, Setzt},       {E::ZeileEinfuegen, Setzt},
        {E::ZeilenLoeschen, Setzt},  {E::VariableHinzufuegen, Setzt}, {E::VariableLoeschen, Setzt},
        {E::VariablenansichtGeaendert, Setzt}, {E::Sortieren, Setzt}, {E::Einfuegen, Setzt},
        {E::ReferenzWechsel, Setzt}, {E::SeitenEingabe, Setzt},
        {E::Neu, Loescht},           {E::Oeffnen, Loescht},       {E::Import, Setzt},
        {E::Gespeichert, Loescht},
        {E::SpeichernFehlgeschlagen, Behaelt}, {E::SpeichernAbgebrochen, Behaelt},
        {E::Reaktivierung, Behaelt}, {E::Startlayout, Behaelt},
    };
    for (const auto& z : tabelle) {
        // Both starting states are tried, so a Behaelt row proves MarkeNach passes the old mark
        // through: SpeichernFehlgeschlagen gives false from false and true from true.
        for (bool vorher : {false, true}) {
            const bool erwartet = z.wirkung == Setzt ? true : z.wirkung == Loescht ? false : vorher;
            EXPECT_EQ(MarkeNach(z.ereignis, vorher), erwartet) << static_cast<int>(z.ereignis) << " from " << vorher;
        }
    }
}

TEST(SurveyZuletzt, NewestFirstDuplicatesAllowedClickMovesUp) {
    Feld<std::string, 1, 4> l;
    // The list is indexed 1..4 with the newest entry at 1; after a, b, a it holds a, b, a, "", so
    // a repeated path is not removed.
    ZuletztGeoeffnet(l, "a.as");
    ZuletztGeoeffnet(l, "b.as");
    ZuletztGeoeffnet(l, "a.as");
    EXPECT_EQ((std::array{l[1], l[2], l[3], l[4]}), (std::array<std::string, 4>{"a.as", "b.as", "a.as", ""}));
    // A 130-character path is cut to 120 and pushed in at 1, which shifts the last "a.as" from 3
    // to 4 and drops the empty entry.
    ZuletztGeoeffnet(l, std::string(130, 'x'));
    EXPECT_EQ(l[1].size(), 120u);
    EXPECT_EQ(l[4], "a.as");
    // Choosing entry 3 returns it and moves it to the front, the entries above it shifting down by
    // one; choosing entry 1 leaves the order as it is.
    EXPECT_EQ(ZuletztGewaehlt(l, 3), "b.as");
    EXPECT_EQ((std::array{l[1], l[2], l[3], l[4]}), (std::array<std::string, 4>{"b.as", std::string(120, 'x'), "a.as", "a.as"}));
    EXPECT_EQ(ZuletztGewaehlt(l, 1), "b.as");
    EXPECT_EQ(l[2], std::string(120, 'x'));
}

// The mode is matched without regard to case; "REPORT" and the empty mode give the default layout,
// and an unknown digit after SETTINGS gives page Keine.
TEST(SurveyStart, LayoutsOfTheSecondArgument) {
    using S = Startlayout::Seite;
    const struct {
        const char* modus;
        Startlayout l;
    } faelle[] = {
        {"", {}},
        {"REPORT", {}},
        {"SETTINGS", {true, false, false, S::Optionen}},
        {"settings2", {true, false, false, S::Planung}},
        {"Settings3", {true, false, false, S::Training}},
        {"SETTINGS_M", {true, true, false, S::Planung}},
        {"SETTINGS9", {true, false, false, S::Keine}},
        {"mortality", {false, false, true, S::ErgebnisseMortalitaet}},
    };
    for (const auto& f : faelle) EXPECT_EQ(BestimmeStartlayout(f.modus), f.l) << f.modus;
}

// Neu clears the data, the planning name, the cluster table, the households and the file name, but
// keeps sc_a and the options, and resets the WEIGHT maximum to "31".
TEST(SurveyNeu, ANewSurveyKeepsThePageInputsAndOptions) {
    Survey s;
    s.daten.Setze(spalte::WEIGHT, 3, "12");
    s.planung.name = "North";
    s.planung.sc_a = "5000";
    s.planung.clustertabelle.push_back({"Town", "100", "1"});
    s.mortalitaet.haushalte.push_back({});
    s.optionen.autoId = false;
    s.datei = "x.as";
    s.variablen.Setze(vsg::Max, spalte::WEIGHT, "40");
    s.Neu("15.03.2004");
    EXPECT_EQ(s.daten.Zelle(spalte::WEIGHT, 3), "");
    EXPECT_EQ(s.daten.Zeilen(), 20);
    EXPECT_EQ(s.daten.Zelle(spalte::SURVDATE, 1), "15.03.2004");
    for (int c : {spalte::CLUSTER, spalte::TEAM, spalte::ID, spalte::HH}) EXPECT_EQ(s.daten.Zelle(c, 1), "1");
    EXPECT_EQ(s.daten.Name(spalte::WHZ), "WHZ");
    EXPECT_EQ(s.planung.name, "");
    EXPECT_EQ(s.planung.sc_a, "5000");
    EXPECT_TRUE(s.planung.clustertabelle.empty());
    EXPECT_TRUE(s.mortalitaet.haushalte.empty());
    EXPECT_FALSE(s.optionen.autoId);
    EXPECT_EQ(s.datei, "");
    EXPECT_EQ(s.variablen.Maximum(spalte::WEIGHT), "31");
}

// EndetAuf compares without regard to case and only at the very end of the whole path, so a folder
// named a.as does not count.
TEST(SurveyDateiname, ExtensionsIgnoreCase) {
    EXPECT_TRUE(EndetAuf("a/b/SURVEY.AS", ".as"));
    EXPECT_FALSE(EndetAuf("x.ascii", ".as"));
    EXPECT_FALSE(EndetAuf("a.as/x", ".as"));
    EXPECT_TRUE(EndetAuf("data.TXT", ".txt"));
}

}  // namespace
}  // namespace kestrum
