/*
 * Sets up a gtest fixture around the program's global tables. SetUp clears the global state,
 * creates a temporary folder, sets a decimal comma and the energy factor, and chooses five
 * nutrients. It then names eleven nutrient codes and appends seven foods straight into
 * LebensmittelTabelle. TearDown releases the folder and clears the state again. The other helpers
 * let derived tests use files in the folder, look foods up by code, and build ausbeute.dat lines
 * and open recipes for the recipe calculation.
 */
#pragma once
// A small world for the recipe tests: three ingredients with round values, three recipe foods
// and a dish, five selected nutrients and a temporary program folder.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "fooddb/Rezeptrechnung.h"
#include "platform/Datei.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrum::test {

class Rezeptwelt : public ::testing::Test {
protected:
    std::unique_ptr<Testordner> ordner;

    void SetUp() override {
        // Clears the globals first so that no table, selection or setting from an earlier test
        // reaches this one.
        ResetGlobalState();
        ordner = std::make_unique<Testordner>();
        Dezimalzeichen = ',';
        Einstellungen.energieFaktor = 4.184f;
        Einstellungen.portionsSpalte = 100;
        // Fills selection slots 1 to 5 with the nutrient codes 1, 3, 4, 31 and 37, in that order.
        SetzeAuswahl({1, 3, 4, 31, 37});
        // Only these eleven codes get names, and each short name equals its name. Every other
        // entry of NaehrstoffTabelle stays as the reset left it.
        const std::pair<int, const char*> namen[] = {
            {1, "Energy"}, {2, "Water"}, {3, "Protein"}, {4, "Fat"}, {5, "Carbohydrate"}, {6, "Fibre"},
            {7, "Ash"}, {9, "Alcohol"}, {29, "Vitamin A"}, {31, "Vitamin B1"}, {37, "Vitamin C"}};
        for (auto [k, n] : namen) {
            NaehrstoffTabelle[k].name = n;
            NaehrstoffTabelle[k].kurzname = n;
        }
        // Energy is the only nutrient given a unit.
        NaehrstoffTabelle[1].einheit = "kcal";
        // In code order, as the table is kept.
        Lm("C000001", "Wheat flour",
           {{1, 1450}, {2, 12}, {3, 10}, {4, 1}, {5, 76}, {6, 3}, {7, 0.5f}, {9, 0}, {31, 0.1f}});
        Lm("G000001", "Milk", {{1, 270}, {2, 87}, {3, 3.3f}, {4, 3.6f}, {5, 4.8f}, {6, 0}, {7, 0.7f}, {9, 0},
                               {31, 0.04f}, {37, 1}});
        Lm("M000001", "Butter", {{1, 3000}, {2, 16}, {3, 0.8f}, {4, 82}, {5, 0.6f}, {6, 0}, {7, 0.1f}, {9, 0},
                                 {29, 700}, {31, 0.005f}});
        // Has only an energy value, so every other nutrient of this food reads as Fehlwert.
        Lm("X000001", "Vegetable soup", {{1, 150}});
        // '_' comes after the capital letters in ASCII, so these codes keep the table in code
        // order. The three entries differ only in their energy value.
        Lm("_000001", "Shortcrust", {{1, 1}});
        Lm("_000002", "White sauce", {{1, 2}});
        Lm("_000003", "Pancake", {{1, 3}});
    }
    void TearDown() override {
        // The folder is released before the globals are cleared, which is the reverse of the order
        // in SetUp.
        ordner.reset();
        ResetGlobalState();
    }

    static void SetzeAuswahl(std::initializer_list<int> liste) {
        // Zeroes every slot first, so slots beyond the list stay 0. For example, a three-code list
        // fills only slots 1 to 3.
        Einstellungen.auswahl.fuellen(0);
        int i = 0;
        // Slot 0 is never written because of the pre-increment. Codes are narrowed to uint8_t, so
        // only codes up to 255 survive unchanged.
        for (int k : liste) Einstellungen.auswahl[++i] = static_cast<uint8_t>(k);
    }

    // Appends a food; every nutrient not given is missing.
    static void Lm(const char* code, const char* name, std::initializer_list<std::pair<int, float>> werte) {
        // The pre-increment means the first food appended after a zero count lands at index 1. The
        // slot is wiped before it is filled.
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        l = lebensmittel_typ{};
        l.code = code;
        l.name = name;
        // Fills every nutrient with Fehlwert first, so only the listed codes carry values.
        l.wert.fuellen(Fehlwert);
        for (auto [k, v] : werte) l.wert[k] = v;
    }
    // Uses whatever index SucheCode returns, without any check.
    static lebensmittel_typ& L(const std::string& code) { return LebensmittelTabelle[SucheCode(code)]; }

    std::string Schreibe(const std::string& name, const std::string& bytes) const {
        return ordner->Schreibe(name, bytes);
    }
    // Both Lies and Da resolve the name inside the temporary folder.
    std::string Lies(const std::string& name) const { return Testordner::Lies(ordner->Datei(name)); }
    bool Da(const std::string& name) const { return DateiExistiert(ordner->Datei(name)); }

    // An ausbeute.dat line: code, name, yield, then factor k = faktoren[k] or `sonst`.
    static std::string Ausbeutelinie(const std::string& code, const std::string& name, const std::string& ausbeute,
                                     const std::map<int, std::string>& faktoren, const std::string& sonst = "1") {
        // Fields are tab-separated, and every field, including the last factor, is followed by a
        // tab.
        std::string s = code + "\t" + name + "\t" + ausbeute + "\t";
        // Writes factor columns 1 to 224. For example, faktoren {{3, "0,9"}} gives "1", "1",
        // "0,9", and then "1" for columns 4 to 224.
        for (int k = 1; k <= 224; ++k) {
            auto it = faktoren.find(k);
            s += (it == faktoren.end() ? sonst : it->second) + "\t";
        }
        return s;
    }

    // The open recipe as the window would hand it over: rows of (code, amount, portion).
    static OffenesRezept Offen(const std::string& code, std::vector<OffenesRezept::Zutat> zutaten,
                               const std::string& ausbeute, std::vector<std::pair<int, std::string>> faktoren,
                               std::vector<std::string> notizen = {}) {
        // Only copies or moves the arguments into the fields; nothing is checked.
        OffenesRezept r;
        r.code = code;
        r.zutaten = std::move(zutaten);
        r.ausbeute = ausbeute;
        r.faktoren = std::move(faktoren);
        r.notizen = std::move(notizen);
        return r;
    }
};

}  // namespace kestrum::test
