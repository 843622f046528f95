#pragma once
// What the recipe window shows, without a screen: the recipe list, a recipe read from the
// recipe and yield files into the window's rows, the energy cell, the factor display, the
// cooking schemes of "Naehrstoff_Erhaltung.dat" and the printed recipe.
#include "fooddb/Rezeptrechnung.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Erhaltungsdateiname = "Naehrstoff_Erhaltung.dat";
inline constexpr int Garschemata = 15;
inline constexpr int RezeptRasterZeilen = 100;

// The recipe foods in list order: the own recipes ("_"), then the dishes ("X", "Y"), each in
// table order. An item is the code, a blank and the name.
struct Rezepteintrag {
    std::string code;
    std::string name;
    std::string Text() const { return code + " " + name; }
};
std::vector<Rezepteintrag> Rezeptliste();

struct Zutatenzeile {
    std::string code;
    std::string name;
    std::string menge;
    std::string portion;
    std::string energie;
};

struct Rezeptentwurf {
    bool blockGefunden = false;
    std::vector<Zutatenzeile> zeilen;
    std::vector<std::string> notizen;
    std::string ausbeute;
    std::vector<std::string> faktoren;  // per row of the factor grid
};

// The recipe of `code` as the window shows it: ingredients (amounts without trailing zeros),
// notes, yield and the factors of the given nutrients (one per factor-grid row).
Rezeptentwurf LadeRezeptentwurf(const RecipeFile& rezepte, const AusbeuteDatei& ausbeute, const std::string& code,
                                const std::vector<int>& naehrstoffe);

// Column 5: the energy of the amount in the display unit, a whole number; empty when the food
// is not in the table, its energy is missing or the amount is no number.
std::string EnergieText(const std::string& code, const std::string& menge);
// A stored retention factor as the grid shows it: 4 significant digits, 3 decimals, trimmed;
// empty or 0 shows 1; a text that is no number is shown as it stands.
std::string FaktorText(const std::string& feld);

// The cooking schemes: the yield of scheme k (1..15) and the factor of nutrient i for it.
class Erhaltungstabelle {
public:
    // The file in the program folder; nothing when it is missing.
    static std::optional<Erhaltungstabelle> Lade();
    static Erhaltungstabelle AusZeilen(const std::vector<std::string>& zeilen);
    // "1" where the field is empty.
    std::string Ausbeute(int schema) const;
    // Nothing when the file has no line for the nutrient.
    std::optional<std::string> Faktor(int naehrstoff, int schema) const;
    // The names of the 15 schemes from line 2 (fields 3 to 17).
    std::string Name(int schema) const;

private:
    std::vector<std::string> zeilen_;
};

// The scheme applied to the window's yield and factors (factor i belongs to naehrstoffe[i]).
void WendeGarschemaAn(const Erhaltungstabelle& t, int schema, const std::vector<int>& naehrstoffe,
                      std::string& ausbeute, std::vector<std::string>& faktoren);

// The printed recipe (RTF without the closing brace, which ZeigeRtf adds): name, the
// ingredients with amount and portion, the notes. Data texts are escaped.
std::string RezeptRtf(const std::string& name, const std::vector<Zutatenzeile>& zeilen,
                      const std::vector<std::string>& notizen);

}  // namespace kestrum
