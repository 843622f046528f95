#include "tests/Rtfpruefung.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Rtf.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "plan/Analyse.h"
#include "plan/Beratungsbrief.h"
#include "plan/Planbericht.h"
#include "platform/Datei.h"
#include "tests/Testordner.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// Every language text the letter uses is "T<n>", so the expected text shows where each one goes.
// Texts that follow a "\tab" start with a blank, as the delivered ones do.
void SetzeTexte() {
    for (int n : {66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 89, 90, 95,
                  169, 170, 171, 172, 203, 330, 331, 332, 333, 334, 387, 388, 1175})
        Sprachtexte[n] = "T" + std::to_string(n);
    Sprachtexte[87] = " T87";
    Sprachtexte[88] = " T88";
    Sprachtexte[91] = " T91 ";
    Sprachtexte[102] = "T102 # %";
}

void Naehrstoff(int k, const std::string& name, const std::string& einheit) {
    NaehrstoffTabelle[k].name = name;
    NaehrstoffTabelle[k].kurzname = name;
    NaehrstoffTabelle[k].einheit = einheit;
}

void Lebensmittel(int i, const std::string& code, const std::string& name, float kj, float b1, float b12) {
    lebensmittel_typ& l = LebensmittelTabelle[i];
    l = lebensmittel_typ{};
    l.code = code;
    l.name = name;
    l.wert.fuellen(Fehlwert);
    l.wert[1] = kj;
    l.wert[31] = b1;
    l.wert[40] = b12;
}

bool Enthaelt(const std::string& s, const std::string& teil) { return s.find(teil) != std::string::npos; }

// The letter's example person (170 cm, 60 kg, 30 years, a woman in group 1), kcal display, the
// fixture comment and deficit files in a temporary program folder.
class Brief : public ::testing::Test {
protected:
    test::Testordner testordner;
    std::string ordner = testordner.Pfad();
    Naehrstoffvektor summe{};

    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        SetzeTexte();
        Naehrstoff(1, "Energy", "kcal");
        Naehrstoff(3, "Protein", "g");
        Naehrstoff(4, "Fat", "g");
        Naehrstoff(5, "Carbohydrate", "g");
        Naehrstoff(10, "Sodium", "mg");
        Naehrstoff(31, "Vitamin B1", "mg");
        Naehrstoff(40, "Vitamin B12", "mcg ");
        Lebensmittel(1, "A100001", "Wheat germ {raw}", 500, 1.0f, 0);
        Lebensmittel(2, "B200001", "Clams", 600, 0.1f, 2.4f);
        Lebensmittel(3, "C300001", "Sugar", 1600, 0, 0);
        LebensmittelAnzahl = 3;

        auto& e = Einstellungen;
        e.energieFaktor = 4.184f;
        e.referenzModus = 'D';
        e.auswahl.fuellen(0);
        int i = 0;
        for (int k : {1, 3, 10, 40, 31}) e.auswahl[++i] = static_cast<uint8_t>(k);
        e.mitGewichtBeurteilung = 1;
        e.mitNaehrstoffBeurteilung = 1;
        e.mitDefizitdeckung = 1;
        e.diaetEnergie1 = 1200;
        e.diaetEnergie2 = 1500;

        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = "Women 19-30 years";
        g.wert[1] = 8368;  // 2000 kcal
        g.wert[3] = 50;
        g.wert[10] = 1500;
        g.wert[31] = 1.1f;
        g.wert[40] = 2.4f;
        EmpfehlungsTabelle[1] = g;
        EmpfehlungsTabelle[9] = g;
        EmpfehlungsTabelle[9].name = "Infants 0-6 months";

        person_typ& p = Personendaten;
        p.Groesse = 170;
        p.Gewicht = 60;
        p.Alter = 30;
        p.Geschlecht = "w";
        p.PalProzent = 100;
        p.Empfehlungsgruppe = 1;
        p.Tage = 1;

        summe[1] = 8368;  // 100 % of the energy reference
        summe[3] = 40;    // 80 %: the boundary belongs to ">"
        summe[4] = 70;
        summe[5] = 250;
        summe[10] = 3000; // absolute thresholds
        summe[31] = 0.88f;  // 80 %: no condition of its block holds
        summe[40] = 1.2f;   // 50 %
    }

    void TearDown() override {}

    void Fixtures() {
        for (const char* n : {Kommentardateiname, Deckungsdateiname})
            fs::copy_file(fs::path(KESTRUM_FIXTURES) / "brief" / n, fs::path(ordner) / n);
    }

    std::string Brieftext() {
        Kommentardatei k = Kommentardatei::Lade();
        k.Einleitung();
        Dokument.clear();
        BaueBeratungsbrief(k, summe, {});
        return Dokument;
    }
};

TEST_F(Brief, ExamplePersonWeightAssessment) {
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    std::string d = Brieftext();
    EXPECT_EQ(d.substr(0, d.find(" \\par ") + 6),
              "{\\keepn \\b T69\\b0\\par\\par }T70 60T71 14T68T72 70 kg. T73 20.8. T74 22.5 (65.0 kg)T75T387 \\par ");
    EXPECT_FLOAT_EQ(Wunschgewicht, 70);
    EXPECT_FLOAT_EQ(Gewichtsdifferenz, -10);
    EXPECT_FLOAT_EQ(ReferenzBMI, 22.5f);
    EXPECT_NEAR(ZielgewichtAbnahme, 65.025f, 1e-3);

    // A woman of 30 years, 170 cm, 60 kg, no activity: 60^0.75 x 275.3 x (1 + (170 / 60^(1/3) - 42.1)
    // x 0.018) = 6076.4 kJ = 1452 kcal.
    EXPECT_TRUE(Enthaelt(d, "T78 30T76 T79 1452 kcalT80\\par "));
    // 60 x 100 / 65 is below 100: no diet sentence.
    EXPECT_FALSE(Enthaelt(d, "T81"));
    // The reference table in mode B, whatever the settings' mode: at the reference weight
    // 22.5 x 1.70 x 1.70 = 65.0 kg the requirement is 6323.9 kJ = 1511 kcal; protein 12 % of it
    // at 17 kJ/g = 44.6 g, carbohydrate 58 % at 17 kJ/g = 215.8 g.
    EXPECT_TRUE(Enthaelt(d, "{\\keepn \\par T86\\par\\tqc\\tx2900\\tqc\\tx4900\\par \\tab T87\\tab T88"
                            "\\par\\pard\\keepn\\tqdec\\tx3000\\tqdec\\tx5000 Energy:\\tab   1511 kcal\\tab   2000 kcal"
                            "\\par Protein:\\tab     45 g\\tab     40 g\\par "));
    EXPECT_TRUE(Enthaelt(d, "\\par }\\pard\\tqdec\\tx3000\\tqdec\\tx5000 Carbohydrate:\\tab    216 g\\tab    250 g"
                            "\\par \\pard\\par "));
    EXPECT_FALSE(Enthaelt(d, "T330"));  // no body fat given
    EXPECT_FALSE(Enthaelt(d, "T388"));  // no waist and hip given
}

TEST_F(Brief, WaistHipAndBodyFat) {
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    Personendaten.Taille = 80;
    Personendaten.Huefte = 96;
    Personendaten.Koerperfett = 35;
    Personendaten.Alter = 45;
    std::string d = Brieftext();
    EXPECT_TRUE(Enthaelt(d, "T75T387T388 0.83 \\par T330" "35 % T333\\par "));
}

TEST(Koerperfett, ClassesBySexAndAge) {
    struct Fall {
        const char* geschlecht;
        int alter, fett, text;
    };
    const Fall faelle[] = {
        {"w", 45, 35, 333}, {"m", 45, 35, 334},                                        // the documented pair
        {"w", 39, 21, 331}, {"w", 39, 22, 332}, {"w", 39, 33, 332}, {"w", 39, 39, 333}, {"w", 39, 40, 334},
        {"w", 40, 23, 331}, {"w", 59, 40, 333}, {"w", 60, 24, 331}, {"w", 60, 42, 333}, {"w", 60, 43, 334},
        {"m", 39, 8, 331},  {"m", 39, 9, 332},  {"m", 39, 25, 333}, {"m", 40, 11, 331}, {"m", 40, 29, 334},
        {"m", 60, 13, 331}, {"m", 60, 30, 333}, {"m", 60, 31, 334},
        {"f", 30, 30, 332},  // anything but "m" is a woman
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Koerperfettklasse(f.geschlecht, f.alter, f.fett), f.text)
            << f.geschlecht << " " << f.alter << " years " << f.fett << " %";
}

TEST_F(Brief, DietWeeksFromTheForecast) {
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    Einstellungen.diaetEnergie2 = 1300;
    Personendaten.Gewicht = 80;
    std::string d = Brieftext();
    // From 80 kg down to the reference weight 65.0 kg, the requirement falling with the weight
    // (29310 kJ a kilogram): 271 days on 1200 kcal, 366 days on 1300 kcal, as weeks 271 / 7 + 1
    // = 40 and 366 / 7 + 1 = 53. The requirement at 80 kg is 1676 kcal.
    // Each energy with its unit.
    EXPECT_TRUE(Enthaelt(d, "T81 1200 kcal T82 40 T83T169 1300 kcal T170 53 T171 1676 kcal T172 T85\\par ")) << d;
    // The requirement sentence and the table keep the requirement at the present weight.
    EXPECT_TRUE(Enthaelt(d, "T79 1676 kcal"));
}

TEST_F(Brief, DietThatNeverReachesTheReferenceWeightSaysSo) {
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    Personendaten.Gewicht = 80;
    const float e = BerechneEnergiebedarf(Personendaten, 80).Energiebedarfswert / 4.184f;
    Einstellungen.diaetEnergie1 = static_cast<int>(e) + 100;  // above the requirement
    Einstellungen.diaetEnergie2 = 1200;
    std::string d = Brieftext();
    EXPECT_TRUE(Enthaelt(d, "T81 " + std::to_string(Einstellungen.diaetEnergie1) + " kcal T1175T169 1200 kcal T170 ")) << d;
    EXPECT_FALSE(Enthaelt(d, "T82"));

    // The balance weight of a diet just below the requirement lies above the reference weight.
    Einstellungen.diaetEnergie1 = 1200;
    Einstellungen.diaetEnergie2 = static_cast<int>(e) - 50;
    d = Brieftext();
    EXPECT_TRUE(Enthaelt(d, "T169 " + std::to_string(Einstellungen.diaetEnergie2) + " kcal T1175 T85\\par ")) << d;
    EXPECT_FALSE(Enthaelt(d, "T171"));
}

TEST_F(Brief, MissingMeasurementsSkipTheDividingSections) {
    Fixtures();
    struct Fall {
        int groesse, gewicht;
    };
    for (Fall f : {Fall{0, 60}, Fall{100, 60}, Fall{90, 13}, Fall{170, 0}}) {
        Personendaten.Groesse = f.groesse;
        Personendaten.Gewicht = f.gewicht;
        std::string d = Brieftext();
        SCOPED_TRACE(std::to_string(f.groesse) + " cm " + std::to_string(f.gewicht) + " kg");
        EXPECT_TRUE(Enthaelt(d, "{\\keepn \\b T69\\b0\\par\\par }T95\\par\\par "));
        EXPECT_FALSE(Enthaelt(d, "T70"));
        EXPECT_FALSE(Enthaelt(d, "Weight "));  // no weight comment without a reference weight
        EXPECT_FALSE(Enthaelt(d, "inf"));
        EXPECT_FALSE(Enthaelt(d, "nan"));
        EXPECT_TRUE(Enthaelt(d, "Energy 2000.0 kcal enough."));  // the rest of the letter is there
    }
}

TEST_F(Brief, CommentsByThresholdsWithExactSubjectsAndBlockEnds) {
    Fixtures();
    Einstellungen.mitGewichtBeurteilung = 0;
    Dezimalzeichen = ',';  // the comment values keep a point
    ZielgewichtAbnahme = 0;  // a stale target must not be used
    std::string d = Brieftext();
    const std::string erwartet =
        "Intro for young women.\\par\\par "
        "{\\keepn \\b Body weight:\\b0\\par\\par }Weight 60 kg fine.\\par\\par "
        "{\\keepn \\b Energy:\\b0\\par\\par }Energy 2000.0 kcal enough.\\par\\par "
        "{\\keepn \\b Protein:\\b0\\par\\par }Protein 40.0 g fine.\\par\\par "
        "{\\keepn \\i T90 Protein: 10,0 g T91 50,0 gT203\\i0\\par\\par }\\tqdec\\tx4000\\tqdec\\tx5500 \\pard\\par "
        "{\\keepn \\b Sodium:\\b0\\par\\par }Sodium 3000.0 mg too much.\\par\\par "
        "{\\keepn \\b Vitamin B12:\\b0\\par\\par }B12 1.2 mcg.\\par\\par "
        "{\\keepn \\i T90 Vitamin B12: 1,2 mcg T91 2,4 mcgT203\\i0\\par\\par }\\tqdec\\tx4000\\tqdec\\tx5500 "
        "Clams\\tab        50 g\\tab      71,7 kcal\\par \\pard\\par "
        // Vitamin B1 has its own block (after B12's) and none of its conditions holds: its heading
        // alone, never the comment of the block after it, then its own list.
        "{\\keepn \\b Vitamin B1:\\b0\\par\\par }{\\keepn \\i T90 Vitamin B1: 0,2 mg";
    EXPECT_EQ(d.substr(0, erwartet.size()), erwartet) << d;
}

TEST_F(Brief, DeficitListsMatchTheExactNameAndSkipUnusableFoods) {
    Fixtures();
    Einstellungen.mitGewichtBeurteilung = 0;
    std::string d = Brieftext();
    size_t b1 = d.find("{\\keepn \\b Vitamin B1:");
    ASSERT_NE(b1, std::string::npos);
    // 0.22 mg short; 1.0 mg per 100 g gives 22 g with 500 kJ / 4.184 x 0.22 = 26.3 kcal. The code
    // not in the table and the food without vitamin B1 are left out.
    EXPECT_EQ(d.substr(b1), "{\\keepn \\b Vitamin B1:\\b0\\par\\par }{\\keepn \\i T90 Vitamin B1: 0.2 mg T91 1.1 mgT203"
                            "\\i0\\par\\par }\\tqdec\\tx4000\\tqdec\\tx5500 Wheat germ \\{raw\\}\\tab        22 g\\tab"
                            "      26.3 kcal\\par \\pard\\par ");
    // Protein is 10 g short; its list holds only a food without protein, so the heading stands alone.
    EXPECT_TRUE(Enthaelt(d, "T90 Protein: 10.0 g T91 50.0 gT203\\i0\\par\\par }\\tqdec\\tx4000\\tqdec\\tx5500 "
                            "\\pard\\par "));

    Einstellungen.mitDefizitdeckung = 0;
    EXPECT_FALSE(Enthaelt(Brieftext(), "T90"));

    // A name too long for the column before the amount wraps within it: its first line stands
    // before the amount and the energy on their stops, the rest follows them. The number ends at the
    // stop and " g" runs on: at 12 pt "       50" takes 660 twips and the gap 120, so each line of
    // the name has 3220 before the stop at 4000.
    LebensmittelTabelle[2].name = "Mollusks, clam, mixed species, canned, drained solids, with salt";
    const std::string liste = RtfDeckung({"Vitamin B12", {"B200001"}}, 40, 1.2f, 2.4f);
    // The row of two lines is kept whole on its page.
    EXPECT_TRUE(Enthaelt(liste, "\\tqdec\\tx4000\\tqdec\\tx5500 {\\keep Mollusks, clam, mixed species,\\tab        50 g"
                                "\\tab      71.7 kcal\\line canned, drained solids, with salt\\par }"))
        << liste;
    for (const char* zeile : {"Mollusks, clam, mixed species,", "canned, drained solids, with salt"})
        EXPECT_LE(Textbreite(zeile, 24), 3220) << zeile;
    EXPECT_GT(Textbreite("Mollusks, clam, mixed species, canned,", 24), 3220);
}

// Read as a word processor reads it, a page never starts with a table's last row: the weight
// table stays whole with its title, a deficit list keeps its heading with its first food and its
// last food with the one before it. Each row keeps its tab stops.
TEST_F(Brief, TablesKeepTheirLastRowsWithTheRest) {
    auto absatztext = [](const RtfAbsatz& a) {
        QString t;
        for (const RtfLauf& l : a.laeufe) t += l.text;
        return t.toStdString();
    };
    auto finde = [&](const RtfDokument& d, const std::string& anfang) {
        for (size_t i = 0; i < d.absaetze.size(); ++i)
            if (absatztext(d.absaetze[i]).rfind(anfang, 0) == 0) return i;
        ADD_FAILURE() << anfang;
        return d.absaetze.size();
    };
    const std::vector<RtfTab> zahlen{{3000, RtfTabArt::Dezimal}, {5000, RtfTabArt::Dezimal}};

    Einstellungen.mitNaehrstoffBeurteilung = 0;
    RtfDokument brief = LiesRtf("{\\rtf1 " + Brieftext() + "}");
    const size_t titel = finde(brief, "T86"), letzte = finde(brief, "Carbohydrate:");
    ASSERT_LT(letzte, brief.absaetze.size());
    ASSERT_EQ(letzte, titel + 6);  // blank, heads, energy, protein, fat
    for (size_t i = titel - 1; i < letzte; ++i) EXPECT_TRUE(brief.absaetze[i].mitNaechstem) << absatztext(brief.absaetze[i]);
    EXPECT_FALSE(brief.absaetze[letzte].mitNaechstem);
    EXPECT_FALSE(brief.absaetze[letzte + 1].mitNaechstem);
    for (size_t i = titel + 3; i <= letzte; ++i) EXPECT_EQ(brief.absaetze[i].tabs, zahlen) << absatztext(brief.absaetze[i]);

    LebensmittelTabelle[1].wert[40] = 0.5f;
    LebensmittelTabelle[3].wert[40] = 1.0f;
    RtfDokument liste = LiesRtf("{\\rtf1 " + RtfDeckung({"Vitamin B12", {"A100001", "B200001", "C300001"}}, 40, 1.2f, 2.4f) +
                                "After.\\par}");
    const size_t kopf = finde(liste, "T90 Vitamin B12"), erste = finde(liste, "Wheat germ"), mitte = finde(liste, "Clams"),
                 ende = finde(liste, "Sugar");
    ASSERT_EQ(erste, kopf + 2);
    ASSERT_EQ(ende, mitte + 1);
    EXPECT_TRUE(liste.absaetze[kopf].mitNaechstem && liste.absaetze[kopf + 1].mitNaechstem);
    EXPECT_FALSE(liste.absaetze[erste].mitNaechstem);
    EXPECT_TRUE(liste.absaetze[mitte].mitNaechstem);
    EXPECT_FALSE(liste.absaetze[ende].mitNaechstem);
    EXPECT_FALSE(liste.absaetze.back().mitNaechstem);
    for (size_t i : {erste, mitte, ende})
        EXPECT_EQ(liste.absaetze[i].tabs, (std::vector<RtfTab>{{4000, RtfTabArt::Dezimal}, {5500, RtfTabArt::Dezimal}}));
}

TEST_F(Brief, EnergyCoverageBoundsTheNutrientComments) {
    Fixtures();
    Einstellungen.mitGewichtBeurteilung = 0;
    Einstellungen.energieFaktor = 1;  // kJ: exact per cent values
    NaehrstoffTabelle[1].einheit = "kJ  ";
    EmpfehlungsTabelle[1].wert[1] = 2000;
    struct Fall {
        float energie;
        bool kommentare;
        const char* hinweis;  // what the letter says instead of the nutrient comments
    };
    for (Fall f : {Fall{3000, false, "T102 150 %"}, Fall{2998, true, ""}, Fall{1002, true, ""},
                   Fall{1000, false, "T102 50 %"}, Fall{700, false, "T102 35 %"}, Fall{0, false, "T102 0 %"}}) {
        summe[1] = f.energie;
        std::string d = Brieftext();
        SCOPED_TRACE(f.energie);
        EXPECT_TRUE(Enthaelt(d, "\\b Energy:\\b0"));
        EXPECT_EQ(Enthaelt(d, "\\b Protein:"), f.kommentare);
        // The letter does not just stop after the energy comment: it says why.
        EXPECT_EQ(Enthaelt(d, "T102"), !f.kommentare);
        if (!f.kommentare) {
            EXPECT_EQ(d.substr(d.find("T102")), std::string(f.hinweis) + "\\par\\par ");
        }
    }
    // A group without an energy reference gives no coverage and no nutrient comments.
    EmpfehlungsTabelle[1].wert[1] = -1;
    summe[1] = 2000;
    std::string d = Brieftext();
    EXPECT_FALSE(Enthaelt(d, "\\b Energy:"));
    EXPECT_FALSE(Enthaelt(d, "\\b Protein:"));
    EXPECT_TRUE(Enthaelt(d, "\\b Body weight:"));
}

TEST_F(Brief, GroupsWithoutNutrientAssessment) {
    Fixtures();
    Einstellungen.mitGewichtBeurteilung = 0;
    Personendaten.Empfehlungsgruppe = 9;
    std::string d = Brieftext();
    EXPECT_EQ(d, "\\par T89\\par ");
}

TEST_F(Brief, MissingCommentFileAddsNothing) {
    Einstellungen.mitGewichtBeurteilung = 0;
    EXPECT_EQ(Brieftext(), "");
}

TEST_F(Brief, TotalsAreNotChanged) {
    Fixtures();
    Naehrstoffsumme = summe;
    Kommentardatei k = Kommentardatei::Lade();
    k.Einleitung();
    BaueBeratungsbrief(k, Naehrstoffsumme, {});
    EXPECT_FLOAT_EQ(Naehrstoffsumme[1], 8368);
}

TEST(Kommentardatei, IntroductionsReadOnFromThePosition) {
    auto k = Kommentardatei::AusZeilen({"a", "b", "c", "Intro", "Group A", "", "Intro A", "Group B", "x", "Intro B"});
    EXPECT_EQ(k.Einleitung(), "Intro");
    EXPECT_EQ(k.Gruppeneinleitung("Group B"), "Intro B");
    // The search goes on from where it stands: group A lies behind it now.
    EXPECT_EQ(k.Gruppeneinleitung("Group A"), "");
    auto kurz = Kommentardatei::AusZeilen({"a", "b"});
    EXPECT_EQ(kurz.Einleitung(), "");
    EXPECT_EQ(kurz.Gruppeneinleitung(""), "");
}

TEST(Deckungsdatei, BlocksEndAtEmptyLinesNextHeadersAndTheEnd) {
    auto l = LiesDeckungslisten({"\xFE" "Calcium  ", "", "M1", "M2", "", "ignored", "\xFE" "Iron", "x", "U1",
                                 "\xFE" "Zinc", "", "U2"});
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].name, "Calcium");
    EXPECT_EQ(l[0].codes, (std::vector<std::string>{"M1", "M2"}));
    EXPECT_EQ(l[1].codes, (std::vector<std::string>{"U1"}));
    EXPECT_EQ(l[2].codes, (std::vector<std::string>{"U2"}));
    EXPECT_EQ(FindeDeckungsliste(l, "Calcium"), &l[0]);
    EXPECT_EQ(FindeDeckungsliste(l, "Calc"), nullptr);
    EXPECT_EQ(FindeDeckungsliste(l, ""), nullptr);
}

TEST_F(Brief, AppendedFiles) {
    Einstellungen.mitGewichtBeurteilung = 0;
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    SchreibeDateiSicher(ordner + "/tips.txt", std::string("Drink water {daily}\r\nWalk \xE9t\xE9\r\n"));
    SchreibeDateiSicher(ordner + "/more.rtf", std::string("{\\b Bold}\\par\r\nnext\r\n"));
    Kommentardatei k;
    Dokument.clear();
    BaueBeratungsbrief(k, summe, {ordner + "/tips.txt", ordner + "/more.rtf"});
    EXPECT_EQ(Dokument, "Drink water \\{daily\\}\\par Walk \\'e9t\\'e9\\par {\\b Bold}\\par\r\nnext\r\n");
}

// An appended RTF file stands inside the letter: what it leaves open is closed after it, and a
// brace that would close the letter is not taken, so the letter stays one document to its end.
// The delivered survey forms and the model report are written to have text follow them.
TEST_F(Brief, AppendedRtfFilesKeepTheLetterWhole) {
    Einstellungen.mitGewichtBeurteilung = 0;
    Einstellungen.mitNaehrstoffBeurteilung = 0;
    const struct {
        const char* was;
        std::string datei, angehaengt;
    } faelle[] = {
        {"a whole document", "{\\rtf1 {\\b A}\\par }\r\n", "{\\rtf1 {\\b A}\\par }\r\n"},
        {"a document left open", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\r\n\\par Form", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\r\n\\par Form\r\n}"},
        {"two groups open", "{\\rtf1 {\\b x", "{\\rtf1 {\\b x\r\n}}"},
        {"escaped braces are text", "\\{a\\}\\\\{b}", "\\{a\\}\\\\{b}\r\n"},
        {"a brace that closes nothing", "a}b{c}}", "ab{c}\r\n"},
    };
    for (const auto& f : faelle) {
        SchreibeDateiSicher(ordner + "/anhang.rtf", f.datei);
        Kommentardatei k;
        Dokument = "{\\rtf1 Letter\\par ";
        BaueBeratungsbrief(k, summe, {ordner + "/anhang.rtf"});
        EXPECT_EQ(Dokument, "{\\rtf1 Letter\\par " + f.angehaengt) << f.was;
    }

    // Each RTF file the options window offers, appended to a letter.
    std::vector<fs::path> angeboten;
    for (const auto& e : fs::directory_iterator(KESTRUM_BIN_DIR))
        if (e.path().extension() == ".rtf") angeboten.push_back(e.path());
    ASSERT_GE(angeboten.size(), 7u);
    for (const fs::path& datei : angeboten) {
        Kommentardatei k;
        Dokument = "{\\rtf1 Letter\\par ";
        BaueBeratungsbrief(k, summe, {datei.string()});
        EXPECT_TRUE(kestrum::test::GanzesDokument(Dokument)) << datei.filename();
    }
}

TEST_F(Brief, LetterIsShown) {
    Fixtures();
    std::string gestartet;
    Ausgabeumgebung u;
    u.starte = [&](const std::string&, const std::vector<std::string>& a) {
        gestartet = a.empty() ? "" : a[0];
        return true;
    };
    SetzeAusgabeumgebung(u);
    Einstellungen.textprogrammArt = "oo";
    Einstellungen.textprogramm = "writer";
    Kommentardatei k = Kommentardatei::Lade();
    Dokument = "{\\rtf1 " + k.Einleitung() + "\\par ";
    Beratungsbrief(k, summe, {});
    ASSERT_FALSE(gestartet.empty());
    std::string datei = LiesDateiText(gestartet);
    EXPECT_EQ(datei.substr(0, 35), "{\\rtf1 Introduction of the letter.\\");
    EXPECT_TRUE(Enthaelt(datei, "Intro for young women."));
    EXPECT_EQ(datei.substr(datei.size() - 3), "}\r\n");
}

}  // namespace

namespace {

// The delivered comment and deficit files against the delivered description file, food table and
// recommendation file, read as the program reads them.
class GelieferteBriefdaten : public ::testing::Test {
protected:
    const fs::path bin = KESTRUM_BIN_DIR;
    std::vector<std::string> kommentare;
    std::vector<lebensmittel_typ> foods;
    std::vector<empfehlung_typ> gruppen;

    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        LiesSprachdatei((bin / "sprache.dat").string());
        kommentare = LiesZeilen((bin / Kommentardateiname).string());
        LiesLebensmitteldatei((bin / "bls.dat").string(), foods);
        bool alt = false;
        gruppen = LiesEmpfehlungsBytes(LiesDateiBytes((bin / "dge2000.rcd").string()), alt);
    }

    int Nummer(const std::string& langname) const {
        for (int k = 1; k <= MaxNaehrstoffe; ++k)
            if (!langname.empty() && OhneEndLeer(NaehrstoffTabelle[k].name) == langname) return k;
        return 0;
    }
};

TEST_F(GelieferteBriefdaten, CommentFileCoversEverySubjectAndValue) {
    ASSERT_GT(kommentare.size(), 4u);
    EXPECT_FALSE(kommentare[3].empty());
    // Every group of the recommendation file has its introduction.
    for (const auto& g : gruppen) {
        auto k = Kommentardatei::AusZeilen(kommentare);
        k.Einleitung();
        EXPECT_FALSE(k.Gruppeneinleitung(g.name).empty()) << g.name;
    }
    // Energy and every nutrient of the general list that has a reference for adults.
    std::vector<std::string> subjekte = {SubjektGewicht, SubjektEnergie};
    for (int k : AuswahlListe(StandardListe(1))) {
        if (k == 1) continue;
        bool referenz = false;
        for (int g : {1, 5}) referenz = referenz || gruppen[static_cast<size_t>(g - 1)].wert[k] > 0;
        if (referenz) subjekte.push_back(OhneEndLeer(NaehrstoffTabelle[k].name));
    }
    for (const std::string& s : subjekte) {
        const int n = s == SubjektGewicht ? 0 : s == SubjektEnergie ? 1 : Nummer(s);
        for (float v : {0.0f, 0.5f, 49.9f, 79.9f, 80.0f, 99.9f, 100.0f, 152.9f, 153.0f, 300.0f, 5000.0f}) {
            if (n == 0 && v <= 0) continue;  // no weight, no weight comment
            Kommentarbasis b;
            b.summe[n] = v;
            if (n > 0) b.referenz[n] = 100;
            b.gewicht = v;
            b.zielgewicht = 100;
            Kommentar c = KommentarFuer(kommentare, s, n, b);
            ASSERT_TRUE(c.gefunden) << s;
            // Heading and comment, each closed by "\par\par ".
            size_t erste = c.rtf.find("\\par\\par ");
            EXPECT_NE(c.rtf.find("\\par\\par ", erste + 1), std::string::npos) << s << " at " << v;
            EXPECT_EQ(c.rtf.find('#'), std::string::npos) << s;
        }
    }
    // Comment texts are plain text inside the letter: nothing that opens or closes an RTF group.
    for (const std::string& z : kommentare) EXPECT_EQ(z.find_first_of("\\{}"), std::string::npos) << z;
}

TEST_F(GelieferteBriefdaten, DeficitListsNameNutrientsAndFoodsRichInThem) {
    const auto listen = LiesDeckungslisten(LiesZeilen((bin / Deckungsdateiname).string()));
    ASSERT_GE(listen.size(), 15u);
    // The value from which a food is in the top quarter of the table (foods with a value).
    auto viertel = [](std::vector<float> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0f : v[(v.size() - 1) * 3 / 4];
    };
    for (const auto& l : listen) {
        const int n = Nummer(l.name);
        ASSERT_GT(n, 1) << l.name;
        EXPECT_GE(l.codes.size(), 5u) << l.name;
        std::vector<float> je100, jePortion;
        for (const auto& f : foods) {
            if (f.wert[n] < 0) continue;
            je100.push_back(f.wert[n]);
            if (f.normalportion > 0) jePortion.push_back(f.wert[n] * f.normalportion / 100);
        }
        const float grenze100 = viertel(je100), grenzePortion = viertel(jePortion);
        for (const std::string& code : l.codes) {
            auto f = std::find_if(foods.begin(), foods.end(), [&](const auto& x) { return x.code == code; });
            ASSERT_NE(f, foods.end()) << l.name << " " << code;
            EXPECT_GT(f->wert[n], 0) << l.name << " " << f->name;
            // Rich in it: per 100 g or per standard portion among the top quarter of the table.
            EXPECT_TRUE(f->wert[n] >= grenze100 || f->wert[n] * f->normalportion / 100 >= grenzePortion)
                << l.name << ": " << f->name << " " << f->wert[n] << " per 100 g (top quarter from " << grenze100
                << "), " << f->wert[n] * f->normalportion / 100 << " per " << f->normalportion
                << " g (top quarter from " << grenzePortion << ")";
        }
        // Each list belongs to a subject of the comment file, whose shortfall it follows.
        Kommentarbasis b;
        EXPECT_TRUE(KommentarFuer(kommentare, l.name, n, b).gefunden) << l.name;
    }
}

TEST_F(GelieferteBriefdaten, CommentsKeepToTheLimits) {
    const int natrium = Nummer("Sodium"), kalzium = Nummer("Calcium"), alkohol = Nummer("Alcohol");
    ASSERT_GT(natrium, 0);
    ASSERT_GT(kalzium, 0);
    ASSERT_GT(alkohol, 0);
    auto kommentar = [&](int n, float wert, const empfehlung_typ& g) {
        Kommentarbasis b;
        b.summe[n] = wert;
        b.referenz[n] = g.wert[n];
        return KommentarFuer(kommentare, NaehrstoffTabelle[n].name, n, b).rtf;
    };
    int erwachsene = 0;
    for (size_t i = 0; i < gruppen.size(); ++i) {
        if (!GruppeMitNaehrstoffkommentar(static_cast<int>(i) + 1)) continue;
        ++erwachsene;
        const empfehlung_typ& g = gruppen[i];
        SCOPED_TRACE(g.name);
        // Sodium: above the limit of 2300 mg a day, and only there, the letter says so.
        for (float mg : {0.0f, 1499.0f, 1500.0f, 2000.0f, 2299.0f, 2300.0f, 2301.0f, 5000.0f})
            EXPECT_EQ(Enthaelt(kommentar(natrium, mg, g), "2300 mg or more"), mg >= 2300) << mg << " mg sodium";
        // Calcium: from the upper limit (2000 mg from 51 years, else 2500 mg) the comment is the one
        // that names it, never "covers your need".
        const bool ueber50 = Enthaelt(g.name, "51-70") || Enthaelt(g.name, "71 years");
        const float obergrenze = ueber50 ? 2000 : 2500;
        for (float mg = 0; mg <= 4000; mg += 25) {
            const std::string c = kommentar(kalzium, mg, g);
            if (mg >= obergrenze) {
                EXPECT_TRUE(Enthaelt(c, "upper limit")) << mg << " mg calcium: " << c;
            }
            if (Enthaelt(c, "upper limit")) {
                EXPECT_TRUE(Enthaelt(c, ueber50 ? "2000 mg" : "2500 mg")) << c;
            }
        }
        // Alcohol: whoever is pregnant or breastfeeding is told to drink none.
        for (float gramm : {1.0f, 5.0f, 19.9f, 20.0f, 60.0f}) {
            const std::string c = kommentar(alkohol, gramm, g);
            EXPECT_TRUE(Enthaelt(c, "pregnancy") && Enthaelt(c, "breastfeeding")) << gramm << " g: " << c;
            EXPECT_TRUE(Enthaelt(c, "no alcohol") || Enthaelt(c, "avoid alcohol")) << gramm << " g: " << c;
        }
        if (Enthaelt(g.name, "Pregnant") || Enthaelt(g.name, "Breastfeeding")) {
            auto k = Kommentardatei::AusZeilen(kommentare);
            k.Einleitung();
            const std::string einleitung = k.Gruppeneinleitung(g.name);
            EXPECT_TRUE(Enthaelt(einleitung, "No alcohol") || Enthaelt(einleitung, "avoid it")) << einleitung;
        }
    }
    EXPECT_EQ(erwachsene, 12);
}

}  // namespace

namespace {

TEST(KommentarFuer, DamagedBlocksGiveTheHeadingAlone) {
    ResetGlobalState();
    NaehrstoffTabelle[3].name = "Protein";
    Kommentarbasis b;
    b.summe[3] = 50;
    b.referenz[3] = 100;
    const std::vector<std::vector<std::string>> dateien = {
        {"Protein"},                          // header at the end
        {"Protein", "%"},                     // no conditions
        {"Protein", "%", "<"},                // cut inside a condition
        {"Protein", "%", "<", "80"},
        {"Protein", "%", "<", "eighty", "never shown", ">", "", "never shown"},  // no whole numbers
        {"Protein", "%", "?", "<", "80", "never shown"},  // an unknown line ends the block
    };
    for (const auto& zeilen : dateien) {
        Kommentar k = KommentarFuer(zeilen, "Protein", 3, b);
        EXPECT_TRUE(k.gefunden);
        EXPECT_EQ(k.rtf, "{\\keepn \\b Protein:\\b0\\par\\par }") << zeilen.size();
    }
    // A threshold with a sign and blanks is still a whole number.
    Kommentar k = KommentarFuer({"Protein ", "% ", " < ", " +80 ", "low"}, "Protein", 3, b);
    EXPECT_EQ(k.rtf, "{\\keepn \\b Protein:\\b0\\par\\par }low\\par\\par ");
}

}  // namespace

// The letter's introduction, assessment and food lists come from comment.dat: a file missing or
// cut short (no introduction, or its last line without its end) is named, a whole one is not.
TEST(Kommentardateihinweis, AMissingOrCutCommentFileIsNamed) {
    kestrum::ResetGlobalState();
    kestrum::test::Testordner ordner;
    using kestrum::Kommentardatei;
    EXPECT_NE(Kommentardatei::Lade().hinweis.find("\"comment.dat\""), std::string::npos);
    const std::string ganz = "title\r\nline 2\r\nline 3\r\nDear client,\r\nWoman\r\n\r\nFor women\r\n";
    for (const auto& [inhalt, genannt] : std::vector<std::pair<std::string, bool>>{
             {ganz, false}, {ganz.substr(0, ganz.size() - 5), true}, {"title\r\nline 2\r\n", true}, {"", true}}) {
        ordner.Schreibe("comment.dat", inhalt);
        const Kommentardatei k = Kommentardatei::Lade();
        EXPECT_EQ(!k.hinweis.empty(), genannt) << inhalt;
        if (!genannt) {
            EXPECT_EQ(k.zeilen.size(), 7u);
        }
    }
    kestrum::ResetGlobalState();
}
