#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "plan/Analyse.h"
#include "plan/PlanModell.h"
#include "plan/Planbericht.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

void Naehrstoff(int k, const std::string& name, const std::string& kurz, const std::string& einheit) {
    NaehrstoffTabelle[k].name = name;
    NaehrstoffTabelle[k].kurzname = kurz;
    NaehrstoffTabelle[k].einheit = einheit;
}

void Lebensmittel(int i, const std::string& code, const std::string& name, float kj, float eiweiss, float fett,
                  float kh, float vitC) {
    lebensmittel_typ& l = LebensmittelTabelle[i];
    l = lebensmittel_typ{};
    l.code = code;
    l.name = name;
    l.wert[1] = kj;
    l.wert[3] = eiweiss;
    l.wert[4] = fett;
    l.wert[5] = kh;
    l.wert[9] = 0;
    l.wert[30] = vitC;
}

// A two-block plan: breakfast (bread with a portion, milk) and a snack (apple) whose heading
// holds the characters RTF reserves.
class Planbericht : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        Dezimalzeichen = '.';
        Naehrstoff(1, "Energy", "Energy", "kcal");
        Naehrstoff(3, "Protein", "Protein", "g");
        Naehrstoff(4, "Fat", "Fat", "g");
        Naehrstoff(5, "Carbohydrate", "Carbohydr.", "g");
        Naehrstoff(9, "Alcohol", "Alcohol", "g");
        Naehrstoff(30, "Vitamin C", "Vit. C", "mg");
        Lebensmittel(1, "A1", "Apple", 220, 0.4f, 0.2f, 12, 10);
        Lebensmittel(2, "B1", "Bread", 1000, 8, 2, 45, 0);
        Lebensmittel(3, "M1", "Milk", 270, 3.4f, 1.5f, 4.8f, 1);
        LebensmittelAnzahl = 3;
        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = "Adults";
        g.wert[1] = 8000;
        g.wert[3] = 50;
        g.wert[4] = 60;
        g.wert[5] = 250;
        g.wert[30] = 75;
        EmpfehlungsTabelle[1] = g;
        Personendaten.Empfehlungsgruppe = 1;
        Personendaten.Tage = 1;
        Personendaten.PersonName = "Anna {B}";
        auto& e = Einstellungen;
        e.energieFaktor = 4.184f;
        e.referenzModus = 'D';
        e.auswahl.fuellen(0);
        int sel[] = {1, 3, 4, 5, 9, 30};
        for (int i = 0; i < 6; ++i) e.auswahl[i + 1] = static_cast<uint8_t>(sel[i]);
        e.druckNaehrstoff1 = 1;
        e.druckNaehrstoff2 = 3;
        e.portionsSpalte = 100;
        e.grafikDruck = 'n';
        Sprachtexte[60] = "Diet plan for ";
        Sprachtexte[61] = "Food";
        Sprachtexte[62] = "Amount";
        Sprachtexte[64] = "Subtotal";
        Sprachtexte[25] = "Analysis";
        const char* kopf[] = {"N", "I", "R", "P", "", "i2", "r2", "p2"};
        for (int i = 0; i < 8; ++i) Sprachtexte[26 + i] = kopf[i];

        plan_ = PlanModell(AktuelleAuswahl());
        Zeile(1, "", "Breakfast", "", "");
        Zeile(2, "B1", "Bread   ", "100", "2 slices");
        Zeile(3, "M1", "Milk", "200", "");
        Zeile(4, "", "Snack {x} \\", "", "");
        Zeile(5, "A1", "Apple", "150", "1 piece");
    }
    void TearDown() override { ResetGlobalState(); }

    void Zeile(int r, const std::string& code, const std::string& name, const std::string& menge,
               const std::string& portion) {
        plan_.SetzeZelle(1, r, code);
        plan_.SetzeZelle(2, r, name);
        plan_.SetzeZelle(3, r, menge);
        plan_.SetzeZelle(4, r, portion);
    }
    std::string Bericht(bool fuerBeratung = false) {
        Dokument.clear();
        Gesamterstellen(plan_, fuerBeratung);
        return Dokument;
    }

    PlanModell plan_{std::vector<int>{1}};
};

const std::string G(69, '=');
const std::string S(78, '_');
const std::string kKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
    "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 ";

std::string Analyse(const std::string& zeilen) {
    // The heading kept with the table; the table one cell a row, the heads marked to repeat, no
    // row split, every paragraph but the last row's kept with the next. `zeilen` ends each row
    // with "\par ".
    auto zeile = [](const std::string& inhalt, bool kopf, bool weiter) {
        return std::string("\\trowd\\trgaph0\\trleft0\\trkeep") + (kopf ? "\\trhdr" : "") + "\\cellx9640 \\pard\\intbl" +
               (weiter ? "\\keepn" : "") + " " + inhalt + "\\cell\\row ";
    };
    std::string d = "{\\keepn \\pard\\keepn\\par " + G + "\\par \\b\\fs30\\qc Analysis\\fs24\\b0\\par\\ql " + G + "\\par }" +
                    zeile("\\tqc\\tx2900\\tqc\\tx5600\\tqc\\tx8300 N\\tab I\\tab R\\tab P", true, true) +
                    zeile("\\tqc\\tx2900\\tqc\\tx5600\\tqc\\tx8300 \\tab i2\\tab r2\\tab p2", true, true) +
                    zeile(S, true, true);
    for (size_t i = 0; i < zeilen.size();) {
        const size_t ende = zeilen.find("\\par ", i);
        d += zeile("\\fs24\\b0 \\tqdec\\tx3000\\tqdec\\tx5700\\tqdec\\tx8400 " + zeilen.substr(i, ende - i), false,
                   ende + 5 < zeilen.size());
        i = ende + 5;
    }
    return d + "\\pard \\par ";
}

const std::string kAnalyseZeilen =
    "Energy\\tab     446.9 kcal\\tab    1912.0 kcal\\tab    23 % \\par "
    "Protein\\tab      15.4 g(15%)\\tab      50.0 g\\tab    31 % \\par "
    "Fat\\tab       5.3 g(12%)\\tab      60.0 g\\tab     9 % \\par "
    "Carbohydr.\\tab      72.6 g(73%)\\tab     250.0 g\\tab    29 % \\par "
    "Alcohol\\tab       0.0 g\\tab -\\tab -\\par "
    "Vit. C\\tab      17.0 mg\\tab      75.0 mg\\tab    23 % \\par ";

TEST_F(Planbericht, GoldenReportWithPortionsAndTwoPrintoutNutrients) {
    const std::string erwartet =
        kKopf + "\\itap0\\fs24 " + G + "\\par\\qc\\itap0\\fs30\\b Diet plan for Anna \\{B\\}\\par\\ql\\b0\\itap0\\fs24 " +
        G + " \\par\\tqc\\tx4400\\tqc\\tx7100\\tqc\\tx8400 Food\\tab Amount\\tab Energy\\tab Protein \\par\\pard " + S +
        " \\par\\pard \\tqdec\\tx4400\\tqdec\\tx7100\\tqdec\\tx8400\\par\\fs20 "
        "{\\keepn \\b Breakfast\\b0\\par }"
        "Bread\\tab 100 g (2 slices)\\tab   239.0 kcal\\tab    8.0 g\\par "
        "Milk\\tab 200 g\\tab   129.1 kcal\\tab    6.8 g\\par "
        "\\par Subtotal Energy 368.1 kcal (82 %),  Protein 14.8g (96 %)\\par\\par "
        "{\\keepn \\b Snack \\{x\\} \\\\\\b0\\par }"
        "Apple\\tab 150 g (1 piece)\\tab    78.9 kcal\\tab    0.6 g\\par "
        "\\par Subtotal Energy 78.9 kcal (18 %),  Protein 0.6g (4 %)\\par\\par "
        "\\fs24 " +
        Analyse(kAnalyseZeilen);
    EXPECT_EQ(Bericht(), erwartet);
    // The plan totals stay in Naehrstoffsumme for the window.
    EXPECT_FLOAT_EQ(Naehrstoffsumme[1], 1870);

    // Read back by the program's own reader: title, escaped heading, tab stops of the rows.
    RtfDokument d = LiesRtf(erwartet + "}\r\n");
    EXPECT_EQ(d.randOben, 1133);  // the valid margin words
    ASSERT_GE(d.absaetze.size(), 12u);
    auto text = [&](size_t i) {
        QString t;
        for (const auto& l : d.absaetze[i].laeufe) t += l.text;
        return ZuCp1252(t);
    };
    EXPECT_EQ(text(1), "Diet plan for Anna {B}");
    EXPECT_EQ(text(3), "Food\tAmount\tEnergy\tProtein ");
    EXPECT_EQ(text(7), "Bread\t100 g (2 slices)\t  239.0 kcal\t   8.0 g");
    EXPECT_EQ(d.absaetze[7].tabs.size(), 3u);
    EXPECT_EQ(d.absaetze[7].laeufe[0].format.groesse, 20);
    EXPECT_EQ(text(12), "Snack {x} \\");
}

TEST_F(Planbericht, ColumnAndPrintoutNutrientVariants) {
    struct Fall {
        const char* name;
        uint8_t d1, d2, portion;
        float faktor;
        std::vector<std::string> enthaelt, nicht;
    };
    const std::vector<Fall> faelle = {
        {"portion column hidden, no printout nutrients", 225, 225, 0, 4.184f,
         {"\\tqc\\tx5500\\tqc\\tx7100\\tqc\\tx8400 Food\\tab Amount\\tab  \\par\\pard ",
          "\\tqdec\\tx5500\\tqdec\\tx7100\\tqdec\\tx8400\\par {\\keepn \\b Breakfast", "Bread\\tab 100 g\\par Milk",
          "Apple\\tab 150 g\\par {\\keepn \\pard\\keepn\\par "},
         {"Subtotal", "slices", "\\fs20", "\\fs24 \\pard"}},
        {"a second nutrient without a first is printed nowhere", 225, 3, 100, 4.184f,
         {"Food\\tab Amount\\tab  \\par", "Bread\\tab 100 g (2 slices)\\par "}, {"Subtotal", "Protein \\par\\pard"}},
        {"one printout nutrient", 3, 225, 100, 4.184f,
         {"Amount\\tab Protein \\par\\pard", "Bread\\tab 100 g (2 slices)\\tab     8.0 g \\par ",
          "\\par Subtotal Protein 14.8 g (96 %) \\par\\par ", "\\par Subtotal Protein 0.6 g (4 %) \\par\\par "},
         {",  "}},
        {"energy in kJ", 1, 225, 100, 1.0f,
         {"Bread\\tab 100 g (2 slices)\\tab  1000.0 kJ \\par ", "Subtotal Energy 1540.0 kJ (82 %) \\par"}, {}},
        // With energy second, its share is still taken from kJ on both sides.
        {"energy as the second nutrient in kcal", 3, 1, 100, 4.184f,
         {"Protein\\tab Energy \\par", "\\tab     8.0 g\\tab  239.0 kcal\\par ",
          "Subtotal Protein 14.8 g (96 %),  Energy 368.1kcal (82 %)\\par\\par "},
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen.druckNaehrstoff1 = f.d1;
        Einstellungen.druckNaehrstoff2 = f.d2;
        Einstellungen.portionsSpalte = f.portion;
        Einstellungen.energieFaktor = f.faktor;
        NaehrstoffTabelle[1].einheit = f.faktor > 2 ? "kcal" : "kJ";
        std::string b = Bericht();
        for (const auto& t : f.enthaelt) EXPECT_NE(b.find(t), std::string::npos) << t << "\n in " << b;
        for (const auto& t : f.nicht) EXPECT_EQ(b.find(t), std::string::npos) << t;
    }
}

TEST(Spaltenbreite, NamesWrapBeforeTheTabOfTheirColumn) {
    ResetGlobalState();
    // Times New Roman widths: M 889, i 278, l 278, k 500 thousandths; at 12 pt 0.24 twips each.
    EXPECT_DOUBLE_EQ(Textbreite("Milk", 24), 466.8);
    struct Fall {
        std::string name;
        int stopp;
        std::string danach;
        char dezimal;
        std::string erste, weitere;
    };
    // At 10 pt: "Bananas, raw" is 1077.4 twips, "5 g" 250, the gap of two blanks 100.
    const Fall faelle[] = {
        {"Kiwi", 1200, "5 g", '.', "Kiwi", ""},                              // 400 of 850: as it is
        {"Bananas, raw", 1200, "5 g", '.', "Bananas,", "\\line raw"},       // "Bananas," is 727.6 of 850
        {"Bananas, raw", 1200, "12,5 g (1 cup)", ',', "Bananas,", "\\line raw"},  // only "12" before the mark
        {"Bananas, raw", 1200, "12,5 g (1 cup)", '.', "Bananas,", "\\line raw"},  // "12,5" before the stop
        {"Bananas, raw", 1200, "12345678 g", '.', "Ban", "\\line anas\\line , raw"},  // a third: broken in the word
        // The number ends at the stop and " g (...)" runs on to the right: the portion text
        // takes nothing from the name, nor do blanks after the number.
        {"Bread, whole-wheat, commercially prepared", 4400, "120 g (2 slices of wholemeal bread)", '.',
         "Bread, whole-wheat, commercially prepared", ""},
        {"Bread, whole-wheat, commercially prepared", 4000, "     120 g", '.', "Bread, whole-wheat, commercially",
         "\\line prepared"},
        {"Rice, white {2}", 800, "5 g", '.', "Rice,", "\\line white\\line \\{2\\}"},  // 650 wide; as RTF text
        {"Bananas,   raw ", 1200, "5 g", '.', "Bananas,", "\\line raw"},    // no blanks at the breaks
    };
    for (const auto& f : faelle) {
        Dezimalzeichen = f.dezimal;
        const Spaltenname n = NameFuerSpalte(f.name, f.stopp, f.danach, 20);
        EXPECT_EQ(n.erste, f.erste) << f.name << " / " << f.danach;
        EXPECT_EQ(n.weitere, f.weitere) << f.name << " / " << f.danach;
    }
    ResetGlobalState();
}

// The whole of a long name stands in the report, wrapped within its column: its first line is
// followed by the amount and the printout values on their stops, the rest after them, and no line
// is wider than the column leaves it. Two foods that differ only at the end stay apart.
TEST_F(Planbericht, LongNamesWrapSoThatTheAmountKeepsItsColumn) {
    const std::string lang = "Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D";
    LebensmittelTabelle[3].name = lang;
    Zeile(3, "M1", lang, "488", "");
    for (uint8_t portion : {uint8_t{100}, uint8_t{0}}) {
        Einstellungen.portionsSpalte = portion;
        SCOPED_TRACE(portion);
        const std::string b = Bericht();
        const size_t anfang = b.find("Milk, reduced");
        ASSERT_NE(anfang, std::string::npos) << b;
        const size_t ende = b.find("\\par ", anfang);
        const std::string zeile = b.substr(anfang, ende - anfang);
        // name \tab amount \tab energy \tab protein, then the name's further lines.
        const size_t tab = zeile.find("\\tab 488 g\\tab ");
        ASSERT_NE(tab, std::string::npos) << zeile;
        std::vector<std::string> teile{zeile.substr(0, tab)};
        const size_t weiter = zeile.find("\\line ");
        ASSERT_NE(weiter, std::string::npos) << zeile;
        EXPECT_EQ(zeile.find("\\tab", weiter), std::string::npos) << zeile;
        for (size_t i = weiter; i != std::string::npos;) {
            const size_t n = zeile.find("\\line ", i + 6);
            teile.push_back(zeile.substr(i + 6, n == std::string::npos ? std::string::npos : n - i - 6));
            i = n;
        }
        std::string ganz;
        for (const std::string& t : teile) {
            ganz += (ganz.empty() ? "" : " ") + t;
            EXPECT_LE(Textbreite(t + "  488", portion ? 20 : 24), portion ? 4400 : 5500) << t;
        }
        EXPECT_EQ(ganz, lang);
        EXPECT_EQ(b.find('\x85'), std::string::npos);
        EXPECT_EQ(b.find("\\'85"), std::string::npos);
        // A short name stays on its line; a row of more lines is not split by a page break.
        EXPECT_NE(b.find("Apple\\tab 150 g"), std::string::npos);
        const RtfDokument rtf = LiesRtf(b + "}");
        int gefunden = 0;
        for (const RtfAbsatz& a : rtf.absaetze) {
            QString text;
            for (const RtfLauf& l : a.laeufe) text += l.text;
            if (text.startsWith("Milk, reduced") || text.startsWith("Apple") || text.startsWith("Bread")) {
                ++gefunden;
                EXPECT_EQ(a.zusammen, text.startsWith("Milk")) << text.toStdString();
            }
        }
        EXPECT_EQ(gefunden, 3);
    }
}

// A long name beside a long portion text: the name keeps a third of its column and the portion
// text is cut inside its brackets, so amount, energy and protein keep their stops and only the
// name wraps. After a decimal mark the portion text ends before the energy column's numbers.
TEST_F(Planbericht, ALongPortionTextIsCutSoThatTheRowKeepsItsStops) {
    const std::string lang = "Bread, white, prepared from recipe, made with nonfat dry milk";
    const std::string portion = "1 slice, large, with a long portion text (4-1/2 x 3-1/2 x 3/8 in)";
    LebensmittelTabelle[2].name = lang;
    for (const char* menge : {"100", "12.5"}) {
        SCOPED_TRACE(menge);
        Zeile(2, "B1", lang, menge, portion);
        const std::string b = Bericht();
        const size_t tab = b.find("\\tab " + std::string(menge) + " g (");
        ASSERT_NE(tab, std::string::npos) << b;
        // The wrapped row stands in its group that keeps it whole.
        const size_t anfang = b.rfind("{\\keep ", tab) + 7;
        const std::string name = b.substr(anfang, tab - anfang);
        const size_t ende = b.find("\\tab", tab + 5);
        const std::string mengentext = b.substr(tab + 5, ende - tab - 5);
        ASSERT_EQ(mengentext.substr(mengentext.size() - 5), "\\'85)") << mengentext;
        const std::string klar = mengentext.substr(0, mengentext.size() - 5) + "\x85)";
        const size_t punkt = klar.find('.');
        // The name's first line; the rest of it follows the row's last column.
        EXPECT_EQ(lang.rfind(name, 0), 0u) << name;
        EXPECT_NE(b.find("\\line " + lang.substr(name.size() + 1, 10)), std::string::npos) << b;
        // The number ends at the stop, or its decimal mark stands there; the rest runs right and
        // ends before the energy column's numbers.
        const size_t stopp = VorDemStopp(klar);
        EXPECT_EQ(stopp, punkt == std::string::npos ? std::string(menge).size() : punkt);
        EXPECT_LE(Textbreite(name + "  " + klar.substr(0, stopp), 20), 4400) << name << " | " << klar;
        EXPECT_LE(4400 + Textbreite(klar.substr(stopp), 20) + Textbreite("000000  ", 20), 7100) << klar;
        EXPECT_EQ(b.find("3/8 in"), std::string::npos);
    }
    // A short portion text stays whole.
    EXPECT_NE(Bericht().find("Apple\\tab 150 g (1 piece)"), std::string::npos);
}

TEST_F(Planbericht, TitleWithoutNameDropsTheLastFourCharacters) {
    Personendaten.PersonName.clear();
    EXPECT_NE(Bericht().find("\\fs30\\b Diet plan \\par"), std::string::npos);
    // The counselling printout never names the person in this title.
    Personendaten.PersonName = "Anna";
    EXPECT_NE(Bericht(true).find("\\fs30\\b Diet plan \\par"), std::string::npos);
    EXPECT_NE(Bericht(false).find("\\fs30\\b Diet plan for Anna\\par"), std::string::npos);
}

TEST_F(Planbericht, SharesAreZeroWhenAPlanTotalIsZero) {
    // The second nutrient (vitamin C) totals 0 in this plan: both shares are 0.
    Lebensmittel(1, "A1", "Apple", 220, 0.4f, 0.2f, 12, 0);
    Lebensmittel(3, "M1", "Milk", 270, 3.4f, 1.5f, 4.8f, 0);
    Einstellungen.druckNaehrstoff2 = 30;
    std::string b = Bericht();
    EXPECT_NE(b.find("Subtotal Energy 368.1 kcal (0 %),  Vitamin C 0.0mg (0 %)"), std::string::npos) << b;
}

TEST_F(Planbericht, AnalysisLineVariants) {
    struct Fall {
        const char* name;
        char modus;
        float eiweissRef, alkoholRef;
        bool leererPlan;
        std::vector<std::string> enthaelt, nicht;
    };
    const std::vector<Fall> faelle = {
        {"mode D: no notes", 'D', 50, 0, false, {Analyse(kAnalyseZeilen)}, {"(12 %)"}},
        {"mode B: the target notes after the references", 'B', 50, 0, false,
         {"Protein\\tab      15.4 g(15%)\\tab      50.0 g(12 %) \\tab    31 % \\cell\\row ",
          "Fat\\tab       5.3 g(12%)\\tab      60.0 g(< 30 %) \\tab     9 % \\cell\\row ",
          "Carbohydr.\\tab      72.6 g(73%)\\tab     250.0 g(> 55 %) \\tab    29 % \\cell\\row "},
         {}},
        {"no protein reference", 'D', 0, 0, false, {"Protein\\tab      15.4 g\\tab -\\tab -\\cell\\row "}, {}},
        {"alcohol with a reference shows its share only", 'D', 50, 10, false,
         {"Alcohol\\tab       0.0 g(0%)\\tab -\\tab -\\cell\\row "}, {}},
        {"no energy-yielding nutrients", 'D', 50, 10, true,
         {"Protein\\tab       0.0 g( 0%)\\tab      50.0 g\\tab     0 % \\cell\\row ",
          "Alcohol\\tab       0.0 g( 0%)\\tab      10.0 g\\tab     0 % \\cell\\row ", "Energy\\tab       0.0 kcal\\tab    1912.0 kcal\\tab     0 % \\cell\\row "},
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen.referenzModus = f.modus;
        EmpfehlungsTabelle[1].wert[3] = f.eiweissRef;
        EmpfehlungsTabelle[1].wert[9] = f.alkoholRef;
        Naehrstoffsumme.fuellen(0);
        if (!f.leererPlan) Gesamtanalyseberechnung(plan_);
        Dokument.clear();
        RtfAnalyse();
        for (const auto& t : f.enthaelt) EXPECT_NE(Dokument.find(t), std::string::npos) << t << "\n in " << Dokument;
        for (const auto& t : f.nicht) EXPECT_EQ(Dokument.find(t), std::string::npos) << t;
        // The shared reference keeps its display unit.
        EXPECT_NEAR(AktuelleEmpfehlung.wert[1], 8000 / 4.184, 0.01);
    }
}

// No page break falls inside the analysis table or between it and its heads: every paragraph up
// to the last row is kept with the next, so a table that does not fit starts on a new page. A
// table longer than a page is cut into parts of 40 rows, each under the heads.
TEST_F(Planbericht, AnalysisTableStaysWithItsHeads) {
    for (int k = 31; k <= 110; ++k) Naehrstoff(k, "Nutrient " + std::to_string(k), "N" + std::to_string(k), "mg");
    for (int anzahl : {1, 6, 40, 41, 85}) {
        SCOPED_TRACE(anzahl);
        auto& e = Einstellungen;
        e.auswahl.fuellen(0);
        const int erste[] = {1, 3, 4, 5, 9, 30};
        for (int i = 1; i <= anzahl; ++i) e.auswahl[i] = static_cast<uint8_t>(i <= 6 ? erste[i - 1] : 24 + i);
        Gesamtanalyseberechnung(plan_);
        Dokument = "\\pard Before\\par ";
        RtfAnalyse();
        const RtfDokument d = LiesRtf("{\\rtf1 " + Dokument + "After\\par}");
        const std::vector<RtfTab> zahlen{{3000, RtfTabArt::Dezimal}, {5700, RtfTabArt::Dezimal}, {8400, RtfTabArt::Dezimal}};
        int zeilen = 0, koepfe = 0;
        bool titel = false, drin = false;
        size_t letzte = 0;
        for (size_t i = 0; i < d.absaetze.size(); ++i) {
            const RtfAbsatz& a = d.absaetze[i];
            QString text;
            for (const RtfLauf& l : a.laeufe) text += l.text;
            if (text == "Before") {
                EXPECT_FALSE(a.mitNaechstem);
                drin = true;
                continue;
            }
            if (text == "Analysis") titel = true;
            if (text == "N\tI\tR\tP") {
                ++koepfe;
                // The heads begin each part.
                EXPECT_EQ(zeilen % 40, 0) << zeilen;
            }
            if (a.tabs == zahlen && !text.isEmpty()) {
                ++zeilen;
                letzte = i;
                EXPECT_EQ(a.mitNaechstem, zeilen % 40 != 0 && zeilen != anzahl) << text.toStdString();
            } else if (drin && zeilen < anzahl) {
                EXPECT_TRUE(a.mitNaechstem) << text.toStdString();
            } else {
                EXPECT_FALSE(a.mitNaechstem) << text.toStdString();
            }
        }
        EXPECT_TRUE(titel);
        EXPECT_EQ(zeilen, anzahl);
        EXPECT_EQ(koepfe, (anzahl + 39) / 40);
        EXPECT_EQ(d.absaetze[letzte + 1].laeufe.size(), 0u);  // the blank line after the table
    }
}

TEST_F(Planbericht, MissingValuesPrintAsDash) {
    LebensmittelTabelle[1].wert[30] = Fehlwert;
    Einstellungen.druckNaehrstoff2 = 30;
    EXPECT_NE(Bericht().find("Apple\\tab 150 g (1 piece)\\tab    78.9 kcal\\tab      - mg\\par "), std::string::npos);
}

TEST_F(Planbericht, CommandShowsTheReportAndResetsTheOutputOption) {
    test::Testordner ordner;
    Einstellungen.textprogrammArt = "oo";
    Einstellungen.textprogramm = "/usr/bin/office";
    Einstellungen.grafikDruck = 'g';
    std::vector<std::string> gestartet;
    char optionBeimStart = 0;
    Ausgabeumgebung u;
    u.starte = [&](const std::string& p, const std::vector<std::string>&) {
        gestartet.push_back(p);
        optionBeimStart = Einstellungen.ausgabeOption;
        return true;
    };
    SetzeAusgabeumgebung(u);
    Dokument = "left over";
    SkriptDialogeScope dlg;
    GesamtanalyseganzClick(plan_);
    EXPECT_EQ(gestartet, std::vector<std::string>{"/usr/bin/office"});
    EXPECT_EQ(optionBeimStart, 'y');
    EXPECT_EQ(Einstellungen.ausgabeOption, ' ');
    EXPECT_EQ(GrafikOffen, 'n');  // the chart went to the clipboard only
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    std::string datei = LiesDateiText(Programmordner + "noname.rtf");
    EXPECT_EQ(datei.rfind(kKopf, 0), 0u);
    EXPECT_EQ(datei.substr(datei.size() - 3), "}\r\n");
}

}  // namespace
