/*
 * PlanTest gives each plan test a known world held in global tables: SetUp clears the global
 * state, then writes settings, a nutrient selection, six named nutrients, the kFoods rows,
 * interface texts and one person's data. The Zeile, Ueberschrift and Inhalt helpers then build and
 * read PlanModell rows against that world. Derived fixtures must call PlanTest::SetUp first and
 * only then change values, since it overwrites everything it sets. The Testordner member gives a
 * temporary folder whose path Pfad builds on.
 */
#pragma once
// A small world for the plan tests: four foods with round values, six nutrients with names,
// the settings the analyses read, and a temporary program folder for the row clipboard.
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Zustand.h"
#include "plan/PlanModell.h"
#include "platform/Datei.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kestrum::test {

// Nutrients: 1 energy (kJ per 100 g), 3 protein, 4 fat, 5 carbohydrate, 9 alcohol, 10 sodium.
struct Food {
    // Each value is per 100 g, and Fehlwert marks a value as missing rather than zero.
    const char* code;
    const char* name;
    float energie, eiweiss, fett, kh, alkohol, natrium;
};

// Table index follows this order, so B100001 becomes food 1 and X500001 food 5.
inline constexpr Food kFoods[] = {
    {"B100001", "Apple, raw", 218, 0.3f, 0.2f, 13.8f, Fehlwert, 1},
    {"C200001", "Bread, wholemeal", 1000, 9, 3, 45, 0, Fehlwert},
    {"G300001", "Milk, whole", 270, 3.3f, 3.6f, 4.8f, 0, 44},
    {"S400001", "Salt, iodised", 0, 0, 0, 0, 0, 38758},
    {"X500001", "Macro test food", 1560, 20, 10, 50, 0, 100},
};

class PlanTest : public ::testing::Test {
protected:
    // testordner must stay declared before ordner, because members are built in declaration order
    // and ordner reads its path.
    Testordner testordner;
    std::string ordner = testordner.Pfad();

    void SetUp() override {
        ResetGlobalState();
        // This factor turns kJ into kcal, so 1560 kJ shows as 372.8 kcal.
        Einstellungen.energieFaktor = 4.184f;
        Einstellungen.druckNaehrstoff1 = 1;
        Einstellungen.druckNaehrstoff2 = 5;
        Einstellungen.referenzModus = 'B';
        // Alcohol (9) is not selected, so it is left out of any list that follows the selection.
        SetzeAuswahl({1, 3, 4, 5, 10});
        Naehrstoff(1, "Energy", "kcal");
        Naehrstoff(3, "Protein", "g");
        Naehrstoff(4, "Fat", "g");
        Naehrstoff(5, "Carbohydrate", "g");
        Naehrstoff(9, "Alcohol", "g");
        Naehrstoff(10, "Sodium", "mg");
        int i = 0;
        for (const Food& f : kFoods) {
            lebensmittel_typ& l = LebensmittelTabelle[++i];
            l = lebensmittel_typ{};
            l.code = f.code;
            l.name = f.name;
            // Every nutrient not set below stays missing, not zero.
            l.wert.fuellen(Fehlwert);
            l.wert[1] = f.energie;
            l.wert[3] = f.eiweiss;
            l.wert[4] = f.fett;
            l.wert[5] = f.kh;
            l.wert[9] = f.alkohol;
            l.wert[10] = f.natrium;
        }
        // The count is set only after the loop, so it ends at 5, the number of kFoods entries.
        LebensmittelAnzahl = i;
        Sprachtexte[40] = "Subtotal";
        Sprachtexte[41] = "Plan total per day";
        Sprachtexte[42] = "Per cent of reference";
        Sprachtexte[43] = "Values per 100 g";
        Sprachtexte[47] = "is not in the food table.";
        Sprachtexte[48] = "Plan:";
        Sprachtexte[1160] = "The plan is full.";
        Sprachtexte[1161] = "The rows do not fit.";
        Sprachtexte[1162] = "The clipboard cannot be read.";
        Sprachtexte[1163] = "Rows left out:";
        Personendaten.Tage = 1;
        Personendaten.Empfehlungsgruppe = 1;
    }

    void TearDown() override {}

    static void SetzeAuswahl(std::initializer_list<int> liste) {
        // Slots after the end of the list are zeroed first, so an earlier, longer selection leaves
        // nothing behind; the list fills from slot 1.
        Einstellungen.auswahl.fuellen(0);
        int i = 0;
        for (int k : liste) Einstellungen.auswahl[++i] = static_cast<uint8_t>(k);
    }

    static void Naehrstoff(int k, const char* kurz, const char* einheit) {
        NaehrstoffTabelle[k].kurzname = kurz;
        NaehrstoffTabelle[k].name = kurz;
        NaehrstoffTabelle[k].einheit = einheit;
    }

    // Row r: a food by its code and amount text (written as the grid would hold it).
    static void Zeile(PlanModell& p, int r, const std::string& code, const std::string& menge,
                      const std::string& portion = {}) {
        // A code missing from the table still fills the row, with a placeholder name, and the row
        // is still computed.
        int i = SucheCode(code);
        if (CodeGefunden(i)) {
            p.SetzeLebensmittel(r, i);
        } else {
            p[r].code = code;
            p[r].name = "unknown food";
        }
        p[r].menge = menge;
        p[r].portion = portion;
        p.BerechneZeile(r);
    }

    static void Ueberschrift(PlanModell& p, int r, const std::string& text) {
        // A heading row is cleared and then holds only a name, with no code or amount.
        p.LeereZeile(r);
        p[r].name = text;
    }

    // Columns 1..4 of rows 1..n, for comparing plans.
    static std::vector<std::string> Inhalt(const PlanModell& p, int n) {
        std::vector<std::string> z;
        // Rows come out as code, name, amount and portion joined by "|", for example
        // "B100001|Apple, raw|200|".
        for (int r = 1; r <= n; ++r) z.push_back(p[r].code + "|" + p[r].name + "|" + p[r].menge + "|" + p[r].portion);
        return z;
    }

    std::string Pfad(const std::string& name) const { return ordner + "/" + name; }
};

}  // namespace kestrum::test
