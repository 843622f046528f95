// What the recipe window shows: the list, a recipe read into rows, the energy and factor cells,
// the cooking schemes (also of the delivered table) and the printed recipe.
#include "test_rezeptwelt.h"

#include "fooddb/Rezeptansicht.h"

namespace kestrum::test {

using Rezeptansicht = Rezeptwelt;

TEST_F(Rezeptansicht, ListeErstEigeneRezepteDannGerichte) {
    Lm("Y000001", "Burger", {});
    Lm("a000001", "Lower-case code", {});  // sorts after "_" but is no recipe
    SortiereLebensmittel(LebensmittelAnzahl);
    std::vector<std::string> v;
    for (const Rezepteintrag& e : Rezeptliste()) v.push_back(e.Text());
    EXPECT_EQ(v, (std::vector<std::string>{"_000001 Shortcrust", "_000002 White sauce", "_000003 Pancake",
                                           "X000001 Vegetable soup", "Y000001 Burger"}));
}

TEST_F(Rezeptansicht, RezeptAusRezeptUndAusbeutedatei) {
    RecipeFile rezepte(TeileZeilen(
        // An earlier recipe that uses the shortcrust: its ingredient line is not the shortcrust's block.
        "300\t_000009\tTart\r\nZusammensetzung:\r\n200\t_000001\tShortcrust\t\r\n\r\n\r\n\r\n"
        "262,5\t_000001\tShortcrust\r\nZusammensetzung:\r\n 200 \tC000001\tWheat flour\t\r\n"
        "12,50\tM000001\tButter\t1 tbsp\r\n50.0\tG000001\tMilk\t\r\n\r\n\r\n"
        "Use a cold X-shaped cut.\r\n_ marks own recipes\r\n\r\nKeep cool.\r\n\r\n"
        "250\t_000002\tWhite sauce\r\nZusammensetzung:\r\n\r\nNext notes\r\n\r\n"));
    AusbeuteDatei ausbeute({Ausbeutelinie("_000001", "Shortcrust", "0",
                                          {{3, ""}, {4, "0"}, {31, "0.8500"}, {37, "1.23456"}, {1, "abc"}})});
    Rezeptentwurf e = LadeRezeptentwurf(rezepte, ausbeute, "_000001", {1, 3, 4, 31, 37});
    ASSERT_TRUE(e.blockGefunden);
    ASSERT_EQ(e.zeilen.size(), 3u);
    EXPECT_EQ(e.zeilen[0].menge, "200");
    EXPECT_EQ(e.zeilen[1].menge, "12,5");
    EXPECT_EQ(e.zeilen[2].menge, "50");
    EXPECT_EQ(e.zeilen[1].code, "M000001");
    EXPECT_EQ(e.zeilen[1].name, "Butter");
    EXPECT_EQ(e.zeilen[1].portion, "1 tbsp");
    EXPECT_EQ(e.zeilen[0].energie, "693");  // 200 g x 1450 kJ / 418.4
    // The blank first line is dropped; capital X, underscores and an inner blank line stay.
    EXPECT_EQ(e.notizen,
              (std::vector<std::string>{"Use a cold X-shaped cut.", "_ marks own recipes", "", "Keep cool."}));
    EXPECT_EQ(e.ausbeute, "1");
    EXPECT_EQ(e.faktoren, (std::vector<std::string>{"abc", "1", "1", "0,85", "1,235"}));

    // No yield line: 1 everywhere. No block: no rows, the yield line still counts.
    e = LadeRezeptentwurf(rezepte, ausbeute, "_000002", {1, 3});
    EXPECT_TRUE(e.zeilen.empty());
    EXPECT_EQ(e.notizen, std::vector<std::string>{"Next notes"});
    EXPECT_EQ(e.ausbeute, "1");
    EXPECT_EQ(e.faktoren, (std::vector<std::string>{"1", "1"}));
    e = LadeRezeptentwurf(RecipeFile(), ausbeute, "_000001", {31});
    EXPECT_FALSE(e.blockGefunden);
    EXPECT_EQ(e.faktoren, std::vector<std::string>{"0,85"});
    // A recipe without a block of its own loads empty, though another recipe uses it and its
    // notes name it.
    RecipeFile andere(TeileZeilen("300\t_000009\tTart\r\nZusammensetzung:\r\n200\t_000003\tPancake\t\r\n"
                                  "50\tC000001\tWheat flour\t\r\n\r\nGoes with _000003.\r\nOr X000001\r\n\r\n"));
    for (const char* code : {"_000003", "X000001"}) {
        e = LadeRezeptentwurf(andere, ausbeute, code, {1});
        EXPECT_FALSE(e.blockGefunden) << code;
        EXPECT_TRUE(e.zeilen.empty() && e.notizen.empty()) << code;
    }
}

TEST_F(Rezeptansicht, EnergiezelleUndFaktoranzeige) {
    Lm("Z000001", "Half", {{1, 50}});
    Lm("Z000002", "No energy", {});
    SortiereLebensmittel(LebensmittelAnzahl);
    struct Fall {
        const char* code;
        const char* menge;
        float faktor;
        const char* energie;
    };
    const Fall faelle[] = {
        {"G000001", "150", 4.184f, "97"},   // 150 x 270 / 418.4 = 96.8
        {"G000001", "150", 1, "405"},
        {"Z000001", "1", 1, "0"},           // 0.5: halves go to the even neighbour
        {"Z000001", "3", 1, "2"},           // 1.5
        {"G000001", "", 4.184f, "0"},
        {"G000001", "abc", 4.184f, ""},
        {"Z000002", "100", 4.184f, ""},
        {"Q999999", "100", 4.184f, ""},
    };
    for (const Fall& f : faelle) {
        Einstellungen.energieFaktor = f.faktor;
        EXPECT_EQ(EnergieText(f.code, f.menge), f.energie) << f.code << " " << f.menge;
    }
    const std::pair<const char*, const char*> faktoren[] = {
        {"", "1"}, {" 0 ", "1"}, {"0.5", "0,5"}, {"0,850", "0,85"}, {"1", "1"}, {"1.23456", "1,235"},
        {"12.345", "12,35"}, {"0.0004", "0"}, {"x", "x"}, {"-1", "-1"},
    };
    for (auto [feld, anzeige] : faktoren) EXPECT_EQ(FaktorText(feld), anzeige) << feld;
}

TEST_F(Rezeptansicht, GarschemaFuelltAusbeuteUndFaktoren) {
    // Three schemes; nutrient 3 has a line, 31 has one with an empty field for scheme 2, 37 has none.
    std::vector<std::string> z = {"title", "No.\tNutrient\tA\tB\tC", "0\tyield\t0.9\t\t0.8"};
    for (int i = 1; i <= 31; ++i) z.push_back(std::to_string(i) + "\tn\t\t\t");
    z[2 + 3] = "3\tProtein\t0.95\t0.9\t0.85";
    z[2 + 31] = "31\tB1\t0.7\t\t0,6";
    Erhaltungstabelle t = Erhaltungstabelle::AusZeilen(z);
    EXPECT_EQ(t.Name(3), "C");
    std::string ausbeute = "0.5";
    std::vector<std::string> faktoren = {"9", "9", "9", "9"};
    WendeGarschemaAn(t, 3, {1, 3, 31, 37}, ausbeute, faktoren);
    EXPECT_EQ(ausbeute, "0.8");
    EXPECT_EQ(faktoren, (std::vector<std::string>{"1", "0.85", "0,6", "9"}));
    WendeGarschemaAn(t, 2, {1, 3, 31, 37}, ausbeute, faktoren);
    EXPECT_EQ(ausbeute, "1");
    EXPECT_EQ(faktoren, (std::vector<std::string>{"1", "0.9", "1", "9"}));
}

TEST_F(Rezeptansicht, GelieferteErhaltungstabelle) {
    Programmordner = std::string(KESTRUM_BIN_DIR) + "/";
    std::optional<Erhaltungstabelle> t = Erhaltungstabelle::Lade();
    ASSERT_TRUE(t);
    const std::vector<std::string> zeilen = LiesZeilen(Programmordner + Erhaltungsdateiname);
    ASSERT_EQ(zeilen.size(), 227u);
    // Scheme 3 (stewing with its liquid) is field 5 of line 3.
    EXPECT_EQ(t->Ausbeute(3), TabFeld(zeilen[2], 5));
    EXPECT_NE(t->Name(3).find("Stewing"), std::string::npos);
    int mitFaktor = 0;
    for (int k = 1; k <= Garschemata; ++k) {
        const float y = StrToZahlLeer0(t->Ausbeute(k));
        EXPECT_TRUE(y > 0.5f && y <= 1) << "scheme " << k;
        for (int i = 1; i <= MaxNaehrstoffe; ++i) {
            const float f = StrToZahlLeer0(*t->Faktor(i, k));
            EXPECT_TRUE(f > 0 && f <= 1) << "scheme " << k << ", nutrient " << i;
            if (f < 1) ++mitFaktor;
        }
        // Vitamin C is lost in every scheme; water, energy and the macronutrients keep 1.
        EXPECT_LT(StrToZahlLeer0(*t->Faktor(37, k)), 1) << k;
        for (int i : {1, 2, 3, 4, 5}) EXPECT_EQ(*t->Faktor(i, k), "1");
    }
    EXPECT_GT(mitFaktor, 200);
}

TEST_F(Rezeptansicht, GedruckteRezeptur) {
    std::vector<Zutatenzeile> zeilen = {
        {"C000001", "Wheat flour {fine}", "200", "", "693"},
        {"", "", "", "", ""},
        {"M000001", "Butter", "12,5", "1 tbsp\\", "90"},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(RezeptRtf("Cr\xEApes", zeilen, {"Mix.", "", "Rest \\ 1 h.", "", ""}),
              "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
              "\\margtsxn1133\\margbsxn1133\\f0\\fs30\\b Cr\\'eapes\\fs24\\b0\\par\\par "
              "200 g \tWheat flour \\{fine\\}\\par  g \t\\par 12,5 g \tButter (1 tbsp\\\\)\\par "
              "\\par Mix.\\par \\par Rest \\\\ 1 h.\\par ");
}

}  // namespace kestrum::test
