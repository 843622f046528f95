// The recipe computation: values per 100 g from ingredients, yield and retention; the save of
// one recipe into the recipe file, the yield file and the food table; the recompute of every
// recipe with its checks and reports.
#include "test_rezeptwelt.h"

#include "core/Rezeptdatei.h"
#include "fooddb/Referenztabelle.h"
#include "fooddb/Rezeptrechnung.h"
#include "platform/Datei.h"

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <random>

namespace kestrum::test {

namespace {

// 200 g flour and 50 g butter (250 g raw) per 100 g raw: energy 1760 kJ, protein 8.16, fat 17.2,
// carbohydrate 60.92, fibre 2.4, ash 0.42, alcohol 0, vitamin B1 0.081 mg, vitamin A 140 ug.
Feld<float, 1, MaxNaehrstoffe> Teig() {
    return Rohwerte(
        {{200, &LebensmittelTabelle[SucheCode("C000001")]}, {50, &LebensmittelTabelle[SucheCode("M000001")]}}, 250);
}

const char* kTeigblock =
    "250\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n50\tM000001\tButter\t2 tbsp\r\n"
    "\r\nRub the butter into the flour.\r\n\r\n";

}  // namespace

using Rezeptrechnung = Rezeptwelt;

TEST_F(Rezeptrechnung, MehlUndButterMitAusbeute08) {
    Feld<float, 1, MaxNaehrstoffe> w = Teig();
    EXPECT_NEAR(w[1], 1760, 0.01);
    EXPECT_NEAR(w[3], 8.16, 1e-4);
    EXPECT_NEAR(w[6], 2.4, 1e-4);
    // Vitamin C is missing in both: the sum stays below 0, which reads as missing.
    EXPECT_LT(w[37], 0);
    Ausbeutezeile z = Ausbeutezeile::AusText(Ausbeutelinie("_000001", "Shortcrust", "0.8", {}));
    WendeAusbeuteAn(w, z);
    // 250 g raw give 200 g: each value is the raw sum x 100 / 200.
    EXPECT_NEAR(w[1], (200 * 1450 + 50 * 3000) / 200.0, 0.01);
    EXPECT_NEAR(w[4], (200 * 1 + 50 * 82) / 200.0, 1e-4);
    EXPECT_NEAR(w[31], (200 * 0.1 + 50 * 0.005) / 200.0, 1e-6);
    EXPECT_LT(w[37], 0);
    // Protein, fat, carbohydrate and ash alone exceed 100 g: water is 0, not negative.
    EXPECT_EQ(w[2], 0);
}

TEST_F(Rezeptrechnung, AusbeuteUndErhaltungsfaktoren) {
    struct Fall {
        const char* ausbeute;
        int naehrstoff;
        const char* faktor;
        float energie, wert, wasser;
    };
    // Water = 100 - protein - fat - carbohydrate - ash - alcohol of the result; fibre is part of the
    // carbohydrate by difference and is not taken twice.
    const Fall faelle[] = {
        {"1.25", 31, "0.5", 1408, 0.0324f, 30.64f},
        {"", 31, "0,8", 1760, 0.0648f, 13.3f},      // empty yield means 1
        {"0", 31, "0", 1760, 0.081f, 13.3f},        // 0 means 1 for both
        {"-2", 31, "abc", 1760, 0.081f, 13.3f},     // what no save writes counts as 1
        {"1", 3, "0.5", 1760, 4.08f, 17.38f},       // a factor on protein changes water
        {"2", 4, "1.5", 880, 12.9f, 52.35f},        // fat uptake: 17.2 / 2 x 1.5
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.ausbeute) + " / " + f.faktor);
        Feld<float, 1, MaxNaehrstoffe> w = Teig();
        WendeAusbeuteAn(
            w, Ausbeutezeile::AusText(Ausbeutelinie("_000001", "Shortcrust", f.ausbeute, {{f.naehrstoff, f.faktor}})));
        EXPECT_NEAR(w[1], f.energie, 0.01);
        EXPECT_NEAR(w[f.naehrstoff], f.wert, 1e-4);
        EXPECT_NEAR(w[2], f.wasser, 1e-3);
    }
}

TEST_F(Rezeptrechnung, FrischerOrdnerOhneDateienSpeichertDasRezept) {
    OffenesRezept r = Offen("_000001", {{"C000001", "200", ""}, {"M000001", "50", "2 tbsp"}}, "0,8",
                            {{1, "1"}, {3, "1"}, {4, " 1 "}, {31, "0.5"}, {37, ""}},
                            {"Rub the butter into the flour.", "", ""});
    Rezeptspeicherung s = SpeichereOffenesRezept(r);
    ASSERT_TRUE(s.gespeichert) << s.meldung;
    EXPECT_EQ(Lies("rezepte.dat"), kTeigblock);
    EXPECT_EQ(Lies("ausbeute.dat"),
              Ausbeutelinie("_000001", "Shortcrust", "0,8", {{4, "1"}, {31, "0.5"}, {37, ""}}) + "\r\n");
    EXPECT_FALSE(Da("ausbeute.bak"));
    const lebensmittel_typ& l = L("_000001");
    EXPECT_NEAR(l.wert[1], 2200, 0.01);
    EXPECT_NEAR(l.wert[31], 0.081 / 0.8 * 0.5, 1e-6);
    EXPECT_NEAR(l.wert[29], 140 / 0.8, 1e-3);  // not selected: factor 1
    EXPECT_EQ(l.wert[2], 0);
    // The food table on disk holds the new values.
    std::vector<lebensmittel_typ> tabelle;
    LiesLebensmitteldatei(ordner->Datei("bls.dat"), tabelle);
    ASSERT_EQ(tabelle.size(), 7u);
    EXPECT_EQ(tabelle[4].code, "_000001");
    EXPECT_EQ(tabelle[4].wert[1], l.wert[1]);
    EXPECT_EQ(AllesNeuBerechnen, "ja");
}

TEST_F(Rezeptrechnung, GespeichertUndNeuBerechnetGibtDieselbenWerte) {
    // A factor stored for a nutrient that is not selected now takes part in both.
    Schreibe("ausbeute.dat", Ausbeutelinie("_000002", "White sauce", "1", {}) + "\r\n" +
                                 Ausbeutelinie("_000001", "Shortcrust", "1", {{29, "0.9"}, {3, "0.95"}}) + "\r\n" +
                                 Ausbeutelinie("_000003", "Pancake", "1", {}) + "\r\n");
    const std::string vorher = Lies("ausbeute.dat");
    OffenesRezept r = Offen("_000001", {{"C000001", "200", ""}, {"M000001", "50,5", ""}, {"G000001", "12.25", ""}},
                            "0.85", {{1, "1"}, {3, "1"}, {4, "1"}, {31, "0.5"}, {37, "0.7"}});
    // The factor grid rows of protein (3) replace the stored 0.95; vitamin A (29) keeps its 0.9.
    ASSERT_TRUE(SpeichereOffenesRezept(r).gespeichert);
    const lebensmittel_typ gespeichert = L("_000001");
    EXPECT_NEAR(gespeichert.wert[29], 50.5f * 700 / 262.75f / 0.85f * 0.9f, 1e-2);

    std::vector<std::string> zeilen = LiesZeilen(ordner->Datei("ausbeute.dat"));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], TeileZeilen(vorher)[0]);
    EXPECT_EQ(zeilen[1], Ausbeutelinie("_000001", "Shortcrust", "0.85", {{29, "0.9"}, {31, "0.5"}, {37, "0.7"}}));
    EXPECT_EQ(zeilen[2], TeileZeilen(vorher)[2]);
    EXPECT_EQ(Lies("ausbeute.bak"), vorher);

    L("_000001").wert.fuellen(12345);
    Rezeptpruefung p = BerechneRezepte(LadeRezeptdatei(), AusbeuteDatei::Lade());
    EXPECT_EQ(p.berechnet, 1);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) EXPECT_EQ(L("_000001").wert[k], gespeichert.wert[k]) << "nutrient " << k;
}

TEST_F(Rezeptrechnung, ZweiBloeckeEinesRezeptsRechnenMitDemErsten) {
    // A second block for the shortcrust, as an import appended it: the save edits the first, and
    // the recompute must not put the second one's values back.
    Schreibe("rezepte.dat", std::string(kTeigblock) +
                                "\r\n\r\n300\t_000001\tShortcrust\r\nZusammensetzung:\r\n300\tG000001\tMilk\t\r\n\r\n");
    ASSERT_TRUE(SpeichereOffenesRezept(Offen("_000001", {{"C000001", "200", ""}, {"M000001", "20", ""}}, "", {}))
                    .gespeichert);
    const lebensmittel_typ gespeichert = L("_000001");
    EXPECT_NEAR(gespeichert.wert[1], (200 * 1450 + 20 * 3000) / 220.0, 0.01);
    EXPECT_EQ(LiesZeilen(ordner->Datei("rezepte.dat"))[0], "220\t_000001\tShortcrust");

    L("_000001").wert.fuellen(12345);
    Rezeptpruefung p = BerechneRezepte(LadeRezeptdatei(), AusbeuteDatei::Lade());
    EXPECT_EQ(p.berechnet, 1);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) EXPECT_EQ(L("_000001").wert[k], gespeichert.wert[k]) << "nutrient " << k;
    EXPECT_NE(p.bericht.find("Another recipe for the same food in rezepte.dat, not used: Shortcrust\n"),
              std::string::npos)
        << p.bericht;
    // Every reader takes that block.
    const RecipeFile f = LadeRezeptdatei();
    EXPECT_EQ(f.Koepfe().at("_000001"), 0u);
    EXPECT_EQ(f.Rezept("_000001")->zutaten.size(), 2u);
}

TEST_F(Rezeptrechnung, ReferenzimportHaengtKeinenZweitenBlockAn) {
    // The reference table: the soup with its recipe, two ingredient foods the table lacks.
    Referenztabelle t;
    for (const char* code : {"C000001", "X000009", "Z000005", "Z000006"}) {
        lebensmittel_typ l;
        l.code = code;
        l.name = std::string("Ref ") + code;
        t.saetze.push_back(l);
    }
    const std::vector<std::string> bls = {"300\tX000009\tRef soup", "Zusammensetzung:", "200\tC000001\tFlour\t",
                                          "100\tZ000005\tStock\t", ""};
    std::vector<lebensmittel_typ> tabelle(LebensmittelTabelle.begin(), LebensmittelTabelle.begin() + LebensmittelAnzahl);
    // Without a block in the recipe file: appended after two empty lines, with its ingredient.
    ReferenzImport e = ImportiereMarkierte(tabelle, t, {2}, "gesamter_bls.fta", &bls, nullptr);
    EXPECT_EQ(e.rezeptzeilen.size(), 2 + bls.size());
    EXPECT_EQ(e.neueCodes, (std::vector<std::string>{"X000009", "Z000005"}));
    EXPECT_TRUE(e.rezeptBehalten.empty());
    // The recipe file has the dish's block already (the food was lost by a text import, say):
    // that block stays the only one, is named, and brings its own ingredients.
    const RecipeFile rezepte(TeileZeilen(std::string(kTeigblock) +
                                         "250\tX000009\tMy soup\r\nZusammensetzung:\r\n250\tZ000006\tBroth\t\r\n\r\n"));
    e = ImportiereMarkierte(tabelle, t, {2}, "gesamter_bls.fta", &bls, &rezepte);
    EXPECT_TRUE(e.rezeptzeilen.empty());
    EXPECT_EQ(e.rezeptBehalten, std::vector<std::string>{"X000009"});
    EXPECT_EQ(e.neueCodes, (std::vector<std::string>{"X000009", "Z000006"}));
}

TEST_F(Rezeptrechnung, BlockWirdErsetztOderAngehaengt) {
    const std::string sosse =
        "300\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n16\tC000001\tWheat flour\t\r\n"
        "270\tG000001\tMilk\t\r\n\r\nStir.\r\n\r\n";
    Schreibe("rezepte.dat", sosse);
    // No block yet: appended after the last one.
    ASSERT_TRUE(SpeichereOffenesRezept(Offen("_000001", {{"C000001", "200", ""}, {"M000001", "50", "2 tbsp"}}, "",
                                             {}, {"Rub the butter into the flour."}))
                    .gespeichert);
    EXPECT_EQ(Lies("rezepte.dat"), sosse + kTeigblock);
    // A block in the middle is replaced; the one after it keeps every line.
    ASSERT_TRUE(SpeichereOffenesRezept(Offen("_000002", {{"M000001", "14", ""}, {"G000001", "250", "1 cup"}}, "", {}))
                    .gespeichert);
    EXPECT_EQ(Lies("rezepte.dat"),
              std::string("264\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n"
                          "250\tG000001\tMilk\t1 cup\r\n\r\n\r\n\r\n") +
                  kTeigblock);
    EXPECT_EQ(Lies("rezepte.bak").substr(0, sosse.size()), sosse);
}

TEST_F(Rezeptrechnung, UngueltigesRezeptSpeichertNichts) {
    struct Fall {
        std::vector<std::string> mengen;
        const char* ausbeute;
        const char* faktor;     // for vitamin B1
        const char* meldung;    // part of the message; "" = saved
    };
    const Fall faelle[] = {
        {{"200", "50"}, "-0.5", "1", "weight yield"},
        {{"200", "50"}, "abc", "1", "weight yield"},
        {{"200", "50"}, "1", "x", "Vitamin B1"},
        {{"200", "50"}, "1", "-1", "Vitamin B1"},
        {{"200", "1oo"}, "1", "1", "not a number of grams"},
        {{"0", ""}, "1", "1", "weigh nothing"},
        {{"0.0001"}, "1", "1", "weigh nothing"},     // the header would read 0 g
        {{"99999", "0,5"}, "1", "1", "weigh 99999,5 g in all; a recipe can weigh at most 99999 g"},
        // Yields and factors that would store infinite or absurd values, named by their field.
        {{"200", "50"}, "1e-38", "1", "more than any food can hold (Energy)"},
        {{"200", "50"}, "0.00001", "1", "please correct the weight yield"},
        {{"200", "50"}, "1", "1e30", "please correct the factor of: Vitamin B1"},
        {{"200", "50"}, "1", "1e10", "please correct the factor of: Vitamin B1"},
        // Saved (the rows above find no file written).
        {{"99999"}, "", "", ""},
        {{"0.001"}, "0", "0", ""},
        {{"200", "50"}, "1e-3", "1000", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mengen[0] + " / " + f.ausbeute + " / " + f.faktor);
        std::vector<OffenesRezept::Zutat> z;
        const char* codes[] = {"C000001", "M000001"};
        for (size_t i = 0; i < f.mengen.size(); ++i) z.push_back({codes[i], f.mengen[i], ""});
        const float vorher = L("_000001").wert[1];
        Rezeptspeicherung s = SpeichereOffenesRezept(Offen("_000001", z, f.ausbeute, {{3, "1"}, {31, f.faktor}}));
        if (*f.meldung == 0) {
            EXPECT_TRUE(s.gespeichert) << s.meldung;
            continue;
        }
        EXPECT_FALSE(s.gespeichert);
        EXPECT_NE(s.meldung.find(f.meldung), std::string::npos) << s.meldung;
        EXPECT_FALSE(Da("rezepte.dat") || Da("ausbeute.dat") || Da("bls.dat"));
        EXPECT_EQ(L("_000001").wert[1], vorher);
    }
}

// An ingredient the table no longer holds (a text import without its row, a code changed in the
// editor): its line stays, and the dish's values never fall as if its grams had no nutrients.
TEST_F(Rezeptrechnung, ZutatOhneLebensmittelBleibtUndRechnetNichtStill) {
    Schreibe("rezepte.dat", kTeigblock);
    Schreibe("ausbeute.dat", Ausbeutelinie("_000001", "Shortcrust", "0,8", {}) + "\r\n");
    Schreibe("bls.dat", "table as it was");
    L("_000001").wert[1] = 1234;
    const OffenesRezept r = Offen("_000001",
                                  {{"C000001", "200", ""},
                                   {"U010165", "90", "3 slices", "Pork, cured, salt pork, raw"},
                                   {"M000001", "50", "2 tbsp"}},
                                  "0,9", {{3, "1"}}, {"Rub the butter into the flour."});
    EXPECT_EQ(UnbekannteZutaten(r), std::vector<std::string>{"Pork, cured, salt pork, raw (U010165)"});

    // Without the caller's consent: refused, naming the ingredient; no file touched.
    Rezeptspeicherung s = SpeichereOffenesRezept(r);
    EXPECT_FALSE(s.gespeichert);
    EXPECT_NE(s.meldung.find("not in the food table"), std::string::npos) << s.meldung;
    EXPECT_NE(s.meldung.find("Pork, cured, salt pork, raw (U010165)"), std::string::npos) << s.meldung;
    EXPECT_EQ(Lies("rezepte.dat"), kTeigblock);
    EXPECT_EQ(L("_000001").wert[1], 1234);

    // With it: every line written back as it stands (the header weighs all of them), the yield
    // line saved, the dish's values and the food table left as they are.
    s = SpeichereOffenesRezept(r, true);
    ASSERT_TRUE(s.gespeichert) << s.meldung;
    EXPECT_EQ(Lies("rezepte.dat"),
              "340\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tWheat flour\t\r\n"
              "90\tU010165\tPork, cured, salt pork, raw\t3 slices\r\n50\tM000001\tButter\t2 tbsp\r\n"
              "\r\nRub the butter into the flour.\r\n\r\n");
    EXPECT_EQ(Lies("ausbeute.dat").substr(0, 23), "_000001\tShortcrust\t0,9\t");
    EXPECT_EQ(L("_000001").wert[1], 1234);
    EXPECT_EQ(Lies("bls.dat"), "table as it was");

    // The recompute leaves such a recipe as it is and names it and the ingredient.
    Rezeptpruefung p = BerechneRezepte(LadeRezeptdatei(), AusbeuteDatei::Lade());
    EXPECT_EQ(p.berechnet, 0);
    EXPECT_EQ(L("_000001").wert[1], 1234);
    EXPECT_NE(p.bericht.find("Ingredient not in food database, recipe not recomputed: Shortcrust: Pork, cured, salt "
                             "pork, raw (U010165)\n"),
              std::string::npos)
        << p.bericht;
    EXPECT_EQ(p.bericht.find("Weight of recipe"), std::string::npos) << p.bericht;
}

TEST_F(Rezeptrechnung, UnmoeglicheAusbeuteBeimNeuBerechnenBehaeltDieWerte) {
    const RecipeFile datei(TeileZeilen(kTeigblock));
    const std::pair<const char*, std::map<int, std::string>> faelle[] = {
        {"1e-38", {}}, {"1", {{4, "1e30"}}}, {"0,000001", {}}};
    for (const auto& [ausbeute, faktoren] : faelle) {
        SCOPED_TRACE(ausbeute);
        L("_000001").wert.fuellen(7);
        Rezeptpruefung p = BerechneRezepte(datei, AusbeuteDatei({Ausbeutelinie("_000001", "Shortcrust", ausbeute, faktoren)}));
        EXPECT_EQ(p.berechnet, 0);
        EXPECT_EQ(L("_000001").wert[1], 7);
        EXPECT_NE(p.bericht.find("impossible value, recipe not recomputed: Shortcrust ("), std::string::npos) << p.bericht;
    }
}

TEST_F(Rezeptrechnung, GewichtspruefungBei4Komma0Und4Komma1Gramm) {
    struct Fall {
        const char* zweite;  // the butter's amount; the header says 250
        const char* eintrag;
        int berechnet = 1;
    };
    // Ingredients short of the header's weight by more than the tolerance: lines are missing, and
    // the dish keeps its values.
    const Fall faelle[] = {
        {"54", ""},
        {"54,1", " 4 g\n"},
        {"45.9", " -4 g\nIngredients do not reach the weight of the recipe, recipe not recomputed: Shortcrust\n", 0},
        {"54.6", " 5 g\n"},
        {"46", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zweite);
        // Blank lines before the first block do not hide it.
        RecipeFile datei(
            TeileZeilen(std::string("\r\n\r\n250\t_000001\tShortcrust\r\nZusammensetzung:\r\n200\tC000001\tW\t\r\n") +
                        f.zweite + "\tM000001\tB\t\r\n\r\n\r\n\r\n"));
        Rezeptpruefung p = BerechneRezepte(datei, AusbeuteDatei());
        EXPECT_EQ(p.berechnet, f.berechnet);
        const std::string erwartet =
            *f.eintrag
                ? std::string("Weight of recipe not identical with weights of food in recipe: Shortcrust") + f.eintrag
                : "";
        EXPECT_EQ(p.bericht.substr(0, p.bericht.find("No documentation")), erwartet);
    }
}

TEST_F(Rezeptrechnung, NeuBerechnenPrueftUndSchreibtRezfehler) {
    Schreibe(
        "rezepte.dat",
        // In order, with the header weight right.
        std::string(kTeigblock) +
            // Weighs 300 by its header; the ingredients weigh 274.
            "300\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n16\tC000001\tWheat flour\t\r\n"
            "244\tG000001\tMilk\t\r\n\r\n\r\n\r\n"
            // A recipe whose food is gone; one ingredient refers to a recipe food that was deleted.
            "500\t_000099\tOld cake\r\nZusammensetzung:\r\n480\tC000001\tWheat flour\t\r\n"
            "20\t_000098\tOld filling\t\r\n\r\n\r\n\r\n"
            // No weight: not computed.
            "\tX000001\tVegetable soup\r\nZusammensetzung:\r\n100\tG000001\tMilk\t\r\n\r\n\r\n\r\n");
    Schreibe("ausbeute.dat", Ausbeutelinie("_000001", "Shortcrust", "0,8", {{31, "0.5"}}) + "\r\n");
    Neuberechnung e = BerechneAlleRezepte({1, 3});
    EXPECT_EQ(e.pruefung.berechnet, 1);
    EXPECT_NEAR(L("_000001").wert[1], 2200, 0.01);
    EXPECT_NEAR(L("_000001").wert[31], 0.050625, 1e-6);
    // 26 g of the white sauce's lines are missing: its values would come from part of it.
    EXPECT_EQ(L("_000002").wert[1], 2);
    EXPECT_EQ(L("X000001").wert[1], 150);
    EXPECT_EQ(Lies("rezfehler.txt"),
              "Weight of recipe not identical with weights of food in recipe: White sauce -26 g\n"
              "Ingredients do not reach the weight of the recipe, recipe not recomputed: White sauce\n"
              "Weight of recipe not identical with weights of food in recipe: Vegetable soup 100 g\n"
              "No documentation for recipe in rezepte.dat: Pancake\n"
              "No food in food database for the following recipe: Old cake\n"
              "No food in food database for the following recipe: Old filling\n"
              "\r\n");
    // Without the reference table the comparison report says so.
    EXPECT_FALSE(e.vergleichMitReferenz);
    EXPECT_NE(Lies("vergleich.txt").find("gesamter_bls.fta is not in the program folder"), std::string::npos);
}

TEST_F(Rezeptrechnung, OhneFehlerIstRezfehlerNurCrLf) {
    LebensmittelAnzahl = 4;  // no own recipes, no recipe file: nothing to report
    Neuberechnung e = BerechneAlleRezepte({1});
    EXPECT_EQ(e.pruefung.bericht, "");
    EXPECT_EQ(Lies("rezfehler.txt"), "\r\n");
}

TEST_F(Rezeptrechnung, VergleichMitDerReferenztabelle) {
    std::vector<lebensmittel_typ> referenz(3);
    auto setze = [](lebensmittel_typ& l, const char* code, const char* name, float eiweiss, float fett, float b1) {
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        l.wert[3] = eiweiss;
        l.wert[4] = fett;
        l.wert[31] = b1;
    };
    // Flour: protein equal, fat 1 against 0.99 (just above 1 %), B1 reference too small to compare.
    setze(referenz[0], "C000001", "Wheat flour (ref)", 10, 0.99f, 1e-7f);
    setze(referenz[1], "Z999999", "Not in our table", 1, 1, 1);
    // Butter: fat 82 against 80.
    setze(referenz[2], "M000001", "Butter (ref)", 0.8f, 80, 0.005f);
    EXPECT_EQ(Vergleichstext(referenz, {3, 4, 31}),
              "BLS\tName\tProtein\tnew\tFat\tnew\tVitamin B1\tnew\t\r\n"
              "C000001\tWheat flour (ref)\t     10,000\t\t      0,990\t      1,000\t      0,000\t\t\r\n"
              "M000001\tButter (ref)\t      0,800\t\t     80,000\t     82,000\t      0,005\t\t\r\n");

    // From the file: read into a table of its own, the program's table keeps its foods.
    SchreibeLebensmitteldatei(ordner->Datei("gesamter_bls.fta"), referenz);
    const int anzahl = LebensmittelAnzahl;
    SetzeAuswahl({3, 4, 31});
    Neuberechnung e = BerechneAlleRezepte({3, 4, 31});
    EXPECT_TRUE(e.vergleichMitReferenz);
    EXPECT_EQ(LebensmittelAnzahl, anzahl);
    EXPECT_FALSE(CodeGefunden(SucheCode("Z999999")));
    EXPECT_EQ(Lies("vergleich.txt"), Vergleichstext(referenz, {3, 4, 31}));
    // A damaged reference table is named in the report; the recompute itself went through.
    Schreibe("gesamter_bls.fta", "not a food table");
    e = BerechneAlleRezepte({3});
    EXPECT_FALSE(e.vergleichMitReferenz);
    EXPECT_NE(Lies("vergleich.txt").find("could not be read"), std::string::npos);
}

TEST_F(Rezeptrechnung, AusbeutezeileFindenUndSetzen) {
    // An older line that merely mentions the code is passed over for the recipe's own line.
    AusbeuteDatei d({"_000009\tCake with _000001 inside\t1\t", "_000001\tShortcrust\t0,8\t0.5\t"});
    ASSERT_EQ(d.Finde("_000001"), 1u);
    std::optional<Ausbeutezeile> z = d.Zeile("_000001");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->ausbeute, "0,8");
    EXPECT_EQ(z->faktor[1], "0.5");
    EXPECT_EQ(z->faktor[224], "");
    // Only the first field counts: user-typed codes are often part of one another.
    AusbeuteDatei andere({"_PIZZA2\tPizza\t0.8\t0.5\t", "_10\tTen\t0,5\t", "x _SOUP \t1\t", "_SOUP2\t\t"});
    for (const char* code : {"_PIZZA", "_1", "_SOUP", "PIZZA2", "_PIZZA2 "}) EXPECT_FALSE(andere.Finde(code)) << code;
    EXPECT_EQ(andere.Finde("_PIZZA2"), 0u);
    EXPECT_EQ(andere.Finde("_10"), 1u);
    Ausbeutezeile pizza = Ausbeutezeile::AusText("_PIZZA\tPizza small\t1\t");
    andere.Setze(pizza);
    ASSERT_EQ(andere.Zeilen().size(), 5u) << "a recipe without a line gets one of its own";
    EXPECT_EQ(andere.Zeilen()[0], "_PIZZA2\tPizza\t0.8\t0.5\t");
    EXPECT_EQ(andere.Finde("_PIZZA"), 4u);
    EXPECT_EQ(andere.Zeile("_PIZZA2")->faktor[1], "0.5");
    Ausbeutezeile neu = *z;
    neu.ausbeute = "1";
    d.Setze(neu);
    neu.code = "_000002";
    d.Setze(neu);
    ASSERT_EQ(d.Zeilen().size(), 3u);
    EXPECT_EQ(d.Zeilen()[1].substr(0, 21), "_000001\tShortcrust\t1\t");
    EXPECT_EQ(d.Finde("_000002"), 2u);
}

// Random yield files near the format (codes that are part of one another, short and long lines,
// fields beyond the last factor, repeated codes, empty lines): every recipe's line, set again as
// it was read and stored, reads back the same, and no other line changes.
TEST_F(Rezeptrechnung, AusbeutedateiGesetztUndGespeichertLiestSichGleich) {
    std::mt19937 gen(3107);
    auto zahl = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto text = [&](int max) {
        const std::string zeichen = "0123456789,. -aX_\xE9";
        std::string s;
        for (int i = zahl(max + 1); i > 0; --i) s += zeichen[static_cast<size_t>(zahl(static_cast<int>(zeichen.size())))];
        return s;
    };
    const std::vector<std::string> codes = {"_PIZZA", "_PIZZA2", "_1", "_10", "X000001", " _1", ""};
    auto gleich = [](const Ausbeutezeile& a, const Ausbeutezeile& b) {
        return a.code == b.code && a.name == b.name && a.ausbeute == b.ausbeute && a.weitere == b.weitere &&
               std::equal(a.faktor.begin(), a.faktor.end(), b.faktor.begin());
    };
    for (int runde = 0; runde < 200; ++runde) {
        std::vector<std::string> zeilen;
        for (int i = zahl(8); i > 0; --i) {
            if (zahl(6) == 0) {
                zeilen.push_back("");
                continue;
            }
            std::string z = codes[static_cast<size_t>(zahl(static_cast<int>(codes.size())))];
            const int felder = zahl(4) == 0 ? zahl(6) : 227 + zahl(4) - 1;
            for (int f = 2; f <= felder; ++f) z += "\t" + text(f == 3 ? 5 : 3);
            if (zahl(3)) z += "\t";
            zeilen.push_back(z);
        }
        AusbeuteDatei d(zeilen);
        std::map<std::string, size_t> erste;
        for (size_t i = 0; i < zeilen.size(); ++i) erste.emplace(zeilen[i].substr(0, zeilen[i].find('\t')), i);
        for (const auto& [code, i] : erste) {
            if (code.empty()) continue;
            std::optional<Ausbeutezeile> z = d.Zeile(code);
            ASSERT_TRUE(z) << "round " << runde << ": " << code;
            d.Setze(*z);
        }
        ASSERT_EQ(d.Zeilen().size(), zeilen.size()) << "round " << runde;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const std::string code = zeilen[i].substr(0, zeilen[i].find('\t'));
            if (code.empty() || erste[code] != i) {
                EXPECT_EQ(d.Zeilen()[i], zeilen[i]) << "round " << runde << ", line " << i;
                continue;
            }
            EXPECT_TRUE(gleich(Ausbeutezeile::AusText(d.Zeilen()[i]), Ausbeutezeile::AusText(zeilen[i])))
                << "round " << runde << ": " << zeilen[i];
        }
        if (runde % 20 != 0) continue;
        d.Speichere();
        const AusbeuteDatei wieder = AusbeuteDatei::Lade();
        for (const auto& [code, i] : erste) {
            if (code.empty()) continue;
            EXPECT_TRUE(gleich(*wieder.Zeile(code), *d.Zeile(code))) << "round " << runde << ": " << code;
        }
    }
}

}  // namespace kestrum::test

namespace kestrum::test {

// Every delivered recipe block, recomputed by the program's rule, gives its dish's energy,
// protein, fat and carbohydrate within 10 %: the first save or "Recompute all" keeps the values
// the plan totals use. The dish blocks of the reference table come into rezepte.dat without a
// yield line, so both files are recomputed without one.
TEST(GelieferteRezepte, JederBlockGibtSeinGerichtAufZehnProzent) {
    ResetGlobalState();
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    std::vector<lebensmittel_typ> geliefert(LebensmittelTabelle.begin(),
                                            LebensmittelTabelle.begin() + LebensmittelAnzahl);
    for (const char* datei : {Rezeptdateiname, RezeptdateinameBls}) {
        SCOPED_TRACE(datei);
        const RecipeFile f = RecipeFile::Lade(bin + datei);
        std::vector<std::string> codes;
        for (size_t i = 0; i < f.size(); ++i)
            if (f.IstKopf(i)) {
                codes.push_back(TabFeld(f.Zeilen()[i], 2));
                // The recipe window refuses a recipe or dish as an ingredient.
                for (const RezeptZutat& z : f.Zutaten(i)) EXPECT_FALSE(IstRezeptcode(z.code)) << codes.back();
            }
        EXPECT_GE(codes.size(), 5u);
        const Rezeptpruefung p = BerechneRezepte(f, AusbeuteDatei());
        EXPECT_EQ(p.berechnet, static_cast<int>(codes.size()));
        EXPECT_EQ(p.bericht.find("Weight of recipe"), std::string::npos) << p.bericht;
        for (const std::string& code : codes) {
            const int i = SucheCode(code);
            ASSERT_TRUE(CodeGefunden(i)) << code;
            const lebensmittel_typ& vorher = geliefert[static_cast<size_t>(i - 1)];
            for (int k : {1, 3, 4, 5}) {
                const float soll = vorher.wert[k], ist = LebensmittelTabelle[i].wert[k];
                EXPECT_LE(std::fabs(ist - soll), 0.1f * soll)
                    << code << " " << vorher.name << ", nutrient " << k << ": " << soll << " -> " << ist;
            }
        }
        for (size_t i = 0; i < geliefert.size(); ++i) LebensmittelTabelle[static_cast<int>(i) + 1] = geliefert[i];
    }
    ResetGlobalState();
}

// What the recompute does not take a dish's values from: a block short of its weight (an empty
// line cut it before), an ingredient without a code, a yield line shifted by a stray TAB, the block
// of another food under the same code. Each is named; the dish keeps its values.
TEST_F(Rezeptrechnung, NeuBerechnenNimmtKeineWerteAusBeschaedigtemRezept) {
    const std::string sauce = "274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n"
                              "16\tC000001\tWheat flour\t\r\n244\tG000001\tMilk\t\r\n\r\n\r\n\r\n";
    std::string verschoben = Ausbeutelinie("_000002", "White sauce", "0,8", {{3, "0,9"}, {37, "0,5"}});
    verschoben.insert(verschoben.find("White sauce") + 11, "\t");
    struct Fall {
        const char* was;
        std::string rezepte;
        std::vector<std::string> ausbeute;
        const char* eintrag;
    };
    const Fall faelle[] = {
        {"cut", "274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n\r\n\r\n\r\n", {},
         "Ingredients do not reach the weight of the recipe, recipe not recomputed: White sauce\n"},
        {"no code", "274\t_000002\tWhite sauce\r\nZusammensetzung:\r\n14\tM000001\tButter\t\r\n16\t\tWheat flour\t\r\n"
                    "244\tG000001\tMilk\t\r\n\r\n\r\n\r\n",
         {}, "Ingredient not in food database, recipe not recomputed: White sauce: Wheat flour\n"},
        {"stray TAB", sauce, {verschoben},
         "Line of ausbeute.dat damaged (228 fields instead of 227), recipe not recomputed: White sauce\n"},
        {"code given twice", "300\t_000002\tApple pie\r\nZusammensetzung:\r\n300\tC000001\tWheat flour\t\r\n\r\n\r\n\r\n" + sauce,
         {}, "Recipe in rezepte.dat under the code of another food, recipe not recomputed: Apple pie (_000002, White sauce)\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        L("_000002").wert.fuellen(7);
        const Rezeptpruefung p = BerechneRezepte(RecipeFile(TeileZeilen(f.rezepte)), AusbeuteDatei(f.ausbeute));
        EXPECT_EQ(p.berechnet, 0);
        EXPECT_EQ(L("_000002").wert[1], 7);
        EXPECT_NE(p.bericht.find(f.eintrag), std::string::npos) << p.bericht;
    }
    // Undamaged, the same sauce is recomputed with its yield and factors.
    const Rezeptpruefung p =
        BerechneRezepte(RecipeFile(TeileZeilen(sauce)),
                        AusbeuteDatei({Ausbeutelinie("_000002", "White sauce", "0,8", {{3, "0,9"}, {37, "0,5"}})}));
    EXPECT_EQ(p.berechnet, 1);
    EXPECT_NEAR(L("_000002").wert[37], 244 * 1 / 274.0 / 0.8 * 0.5, 1e-5);
}

}  // namespace kestrum::test
