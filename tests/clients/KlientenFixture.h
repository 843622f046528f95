#pragma once
// A small world for the client tests: a temporary program folder, a three-food table with round
// values, a few language texts, and helpers that write a database or a plan file byte by byte.
#include "clients/Klientendatei.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Sprachdatei.h"
#include "core/Zustand.h"
#include "tests/Testordner.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace kestrum::test {

// Lines joined with CRLF, plus the empty line that closes a database.
inline std::string Datenbanktext(std::initializer_list<std::string> zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s + "\r\n";
}

// A header: specific names 1 and 3 given, 2 empty; progress columns Date, Weight, Waist.
inline const std::vector<std::string> kKopf = {
    "\xA7Stammdaten:\tInsurance\t\tDiagnosis\t\t\t\t\t\t\t\t\t\t",
    "\xA7Verlaufsdaten:\tDate\tWeight\tWaist\t",
    "\xA7Text snippets Master data General fields:\tretired\t",
    "\xA7Text snippets Master data Specific fields:\t",
    "\xA7Text snippets Notes:\tFirst visit.\t",
    "\xA7Text snippets Progress data:\t",
};

class KlientenTest : public ::testing::Test {
protected:
    Testordner ordner;

    void SetUp() override {
        ResetGlobalState();
        Programmordner = ordner.Pfad() + "/";
        Einstellungen.energieFaktor = 4.184f;
        Einstellungen.klientenDatenbank = "test";
        Einstellungen.auswahl.fuellen(0);
        int i = 0;
        for (int k : {1, 3, 4, 5, 10}) Einstellungen.auswahl[++i] = static_cast<uint8_t>(k);
        Naehrstoff(1, "Energy", "kcal");
        Naehrstoff(3, "Protein", "g");
        Naehrstoff(4, "Fat", "g");
        Naehrstoff(5, "Carbohydrate", "g");
        Naehrstoff(9, "Alcohol", "g");
        Naehrstoff(10, "Sodium", "mg");
        // Foods: energy 1000 kJ, protein 10, fat 5, carbohydrate 20, sodium 100 per 100 g, and
        // twice that for the second.
        Lebensmittel(1, "B100001", "Bread", 1000, 10, 5, 20, 100);
        Lebensmittel(2, "M200001", "Milk", 200, 3, 2, 4, 40);
        LebensmittelAnzahl = 2;
        Sprachtexte[448] = "Notes";
        Sprachtexte[785] = "General fields";
        Sprachtexte[787] = "Specific fields";
        Sprachtexte[788] = "Text snippets";
        Sprachtexte[456] = "Master data";
        Sprachtexte[454] = "Progress data";
        SetzeAllgemeineFeldnamen();
        Personendaten.Tage = 1;
        Personendaten.Empfehlungsgruppe = 1;
        Personendaten.Gewicht = 65;
        Personendaten.Groesse = 170;
        Personendaten.Alter = 37;
        Personendaten.Geschlecht = "w";
        Personendaten.PalProzent = 100;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        ResetGlobalState();
    }

    static void Naehrstoff(int k, const char* kurz, const char* einheit) {
        NaehrstoffTabelle[k].kurzname = kurz;
        NaehrstoffTabelle[k].name = kurz;
        NaehrstoffTabelle[k].einheit = einheit;
    }
    static void Lebensmittel(int i, const char* code, const char* name, float e, float p, float f, float kh, float na) {
        lebensmittel_typ& l = LebensmittelTabelle[i];
        l = lebensmittel_typ{};
        l.code = code;
        l.name = name;
        l.wert.fuellen(Fehlwert);
        l.wert[1] = e;
        l.wert[3] = p;
        l.wert[4] = f;
        l.wert[5] = kh;
        l.wert[9] = 0;
        l.wert[10] = na;
    }

    std::string Pfad(const std::string& name) const { return ordner.Datei(name); }
    std::string SchreibeDatenbank(const std::vector<std::string>& saetze, const std::string& name = "test.kdb") const {
        std::string s;
        for (const auto& z : kKopf) s += z + "\r\n";
        for (const auto& z : saetze) s += z + "\r\n";
        s += "\r\n";
        return ordner.Schreibe(name, s);
    }
    // A plan: rows "amount TAB code TAB name TAB portion", then the person line for `tage` days,
    // weight 70, height 175, age 40, a man.
    std::string SchreibePlan(const std::string& name, std::initializer_list<std::string> zeilen, int tage) const {
        std::string s;
        for (const auto& z : zeilen) s += z + "\r\n";
        std::string t = std::to_string(tage);
        if (t.size() < 2) t.insert(0, " ");
        s += "a" + t + " 1175 7040m#  60 0Sleeping#   0 0#   0 0#   0 0#   0 0#   0 0#   0 0#   0 0#   0 0#100#Test#15#  0#  0\r\n";
        return ordner.Schreibe(name, s);
    }
    static std::string Lies(const std::string& pfad) { return Testordner::Lies(pfad); }
};

}  // namespace kestrum::test
