#pragma once
// The shopping list of several plans: the grams of every food of the chosen plans added up,
// own recipes and dishes split into their ingredients (with the recipe's yield), multiplied by
// a factor (persons, weeks) and listed by food group, the largest amounts first. As RTF for the
// word processor or as a TAB table (LF line ends) for the spreadsheet. No Qt Widgets here; the
// window TEinkauf hands each chosen file to Plan().
//
// Food groups: language texts 175 to 198; the second character of a group text is the group's
// code letter, which is compared with the first character of the food codes.
#include "diets/Mehrplandatei.h"

#include <string>
#include <vector>

namespace kestrum {

inline constexpr int ErsterGruppentext = 175;
inline constexpr int LetzterGruppentext = 198;
inline constexpr float HoechsterEinkaufsfaktor = 10000;

// The factor of the factor field: a number from 0 to 10000; anything else (negative, not a
// number, larger) counts as 1.
float Einkaufsfaktor(const std::string& text);

class Einkaufsliste {
public:
    explicit Einkaufsliste(const Rezeptaufloesung& rezepte) : rezepte_(rezepte) {}

    // Adds the plan's rows whose code the food table knows (an amount that is empty, unreadable
    // or negative as 0 g); a recipe or dish with a recipe block adds its ingredients instead:
    // row amount / (recipe weight x yield) x ingredient amount.
    void Plan(const Mehrplan& p);

    bool Leer() const { return mengen_.empty(); }
    // Grams per food code, in the order the codes first came (before the factor).
    const Mengenliste& Mengen() const { return mengen_; }

    // The lines of one group (its code letter): amount x factor in whole grams, name; largest
    // first, equal amounts in the order the foods first came.
    std::vector<std::pair<std::string, std::string>> Gruppe(char buchstabe, float faktor) const;

    // `beschriftung` is the factor field's caption, `faktortext` what the user typed; both are
    // shown in the heading only when the factor is not 1. Texts are CP1252.
    std::string Rtf(float faktor, const std::string& beschriftung, const std::string& faktortext) const;
    std::string Tabelle(float faktor, const std::string& beschriftung, const std::string& faktortext) const;

private:
    const Rezeptaufloesung& rezepte_;
    Mengenliste mengen_;
    std::vector<std::string> namen_;
};

}  // namespace kestrum
