/*
 * Builds the plan's nutrient analyses and the text of the analysis box. Plansumme and Blocksumme
 * run Addiere over the nutrients SummenNaehrstoffe picks, and BaueAnalysebox chooses the values
 * for the display mode and formats them through Boxzeilen. Every mode that builds a box also
 * writes the per-day plan totals into the shared Naehrstoffsumme, which the reports and charts
 * read. The reference intake comes either from the group's table row or from the energy
 * requirement at the reference weight. MussNeuAufbauen compares a new box with the one on screen
 * and stores the new one only when something differs.
 */
#include "plan/Analyse.h"

#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"

#include <algorithm>

namespace kestrum {

// Shared result of the last analysis; the reset registered below sets it back to 0.
Naehrstoffvektor Naehrstoffsumme;

namespace {

ResetRegistrierung reset([] { Naehrstoffsumme.fuellen(0); });

// Every box line is cut to this many characters at the end of Boxzeilen.
constexpr int Boxbreite = 40;

// A factor of zero or below falls back to 1, so the divisions by it never divide by zero.
float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

// Protein, fat, carbohydrate and alcohol: the nutrients whose share of energy is shown.
bool IstEnergienaehrstoff(int k) { return k == 3 || k == 4 || k == 5 || k == 9; }

float FaktorVon(int k) {
    switch (k) {
    case 3: return EnergiefaktorEiweiss;
    case 4: return EnergiefaktorFett;
    case 5: return EnergiefaktorKohlenhydrate;
    case 9: return EnergiefaktorAlkohol;
    default: return 0;
    }
}

// The nutrients every analysis sums: the selection, 3, 4, 5, 9 and the two print nutrients,
// each once.
std::vector<int> SummenNaehrstoffe(const std::vector<int>& auswahl) {
    std::vector<int> k;
    auto dazu = [&](int n) {
        // Only numbers in 1..MaxNaehrstoffe are kept, so a print nutrient of 0 or 225 ("none")
        // drops out, and a nutrient that is both selected and a print nutrient is summed once.
        if (n >= 1 && n <= MaxNaehrstoffe && std::find(k.begin(), k.end(), n) == k.end()) k.push_back(n);
    };
    for (int n : auswahl) dazu(n);
    for (int n : {3, 4, 5, 9}) dazu(n);
    dazu(Einstellungen.druckNaehrstoff1);
    dazu(Einstellungen.druckNaehrstoff2);
    return k;
}

// Adds the contributions of rows von..bis: amount x value / 100 of the row's food.
void Addiere(const PlanModell& plan, int von, int bis, const std::vector<int>& naehrstoffe,
             Naehrstoffvektor& summe) {
    for (int r = von; r <= bis; ++r) {
        int f = plan.Lebensmittel(r);
        float a = 0;
        // Rows without a food or with an amount that does not read as a number add nothing.
        if (f == 0 || !plan.Menge(r, a)) continue;
        const lebensmittel_typ& lm = LebensmittelTabelle[f];
        for (int k : naehrstoffe)
            summe[k] = static_cast<float>(summe[k] + static_cast<double>(a) * lm.wert[k] / 100.0);
    }
}

bool MengeLeer(const PlanModell& plan, int r) { return plan[r].menge.empty(); }

// Blanks added until the text has n characters.
std::string Auffuellen(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

std::string Kurzname(int k) { return NaehrstoffTabelle[k].kurzname; }
std::string Einheit(int k) { return NaehrstoffTabelle[k].einheit; }

}  // namespace

Naehrstoffvektor Plansumme(const PlanModell& plan, int tage) {
    Naehrstoffvektor s{};
    std::vector<int> k = SummenNaehrstoffe(plan.Auswahl());
    Addiere(plan, 1, PlanZeilen, k, s);
    // A plan covers at least one day, whatever the days field held.
    const float t = static_cast<float>(std::max(tage, 1));
    // Only the summed nutrients are divided, e.g. days 3 gives a third of the totals; a days value
    // of 0 is taken as 1.
    for (int n : k) s[n] /= t;
    return s;
}

Blockgrenzen BestimmeBlock(const PlanModell& plan, int zeile) {
    // A cursor outside 1..PlanZeilen is moved to the nearest plan row before the scans.
    zeile = std::clamp(zeile, 1, PlanZeilen);
    Blockgrenzen b;
    int s = zeile;
    while (!MengeLeer(plan, s) && s > 1) --s;
    int e = zeile;
    // Scans to the last plan row: a block that runs through row 399 keeps that row.
    while (e < PlanZeilen && !MengeLeer(plan, e + 1)) ++e;
    b.anfang = s;
    b.ende = e;
    return b;
}

Naehrstoffvektor Blocksumme(const PlanModell& plan, int zeile) {
    Naehrstoffvektor s{};
    Blockgrenzen b = BestimmeBlock(plan, zeile);
    Addiere(plan, b.anfang, b.ende, SummenNaehrstoffe(plan.Auswahl()), s);
    return s;
}

std::string Blocktitel(const PlanModell& plan, int zeile) {
    std::string titel = Text(40);
    const int s = BestimmeBlock(plan, zeile).anfang;
    // A heading is a row with an empty amount and a non-empty name.
    auto istUeberschrift = [&](int r) { return r >= 1 && MengeLeer(plan, r) && !plan[r].name.empty(); };
    if (!istUeberschrift(s)) return titel;
    // The block's own heading names it; a heading right above (the day) goes in front.
    titel += " ";
    if (istUeberschrift(s - 1)) titel += plan[s - 1].name + " ";
    titel += plan[s].name;
    return titel;
}

void Gesamtanalyseberechnung(const PlanModell& plan) { Naehrstoffsumme = Plansumme(plan, Personendaten.Tage); }

void Zwischenanalyse(const PlanModell& plan) { Naehrstoffsumme = Blocksumme(plan, AktuelleZeile); }

float Referenzgewicht(const person_typ& person) {
    // Example: age 40 gives a BMI of 23.5, and a height of 180 cm then gives 23.5 x 1.8 x 1.8 =
    // 76.1 kg. From age 70 on the BMI stays at 26.5.
    double bmi = person.Alter >= 70 ? 26.5 : 19.5 + 0.1 * person.Alter;
    double g = person.Groesse;
    return static_cast<float>(bmi * g / 100.0 * g / 100.0);
}

Feld<float, 1, 224> BerechneReferenzwerte(const person_typ& person, char modus) {
    Feld<float, 1, 224> w = EmpfehlungsTabelle[person.Empfehlungsgruppe].wert;
    const float f = Energiefaktor();
    const float gewicht = Referenzgewicht(person);
    // Without a height there is no reference weight; the group's own values then hold.
    if (modus != 'B' || !(gewicht > 0)) {
        // Only value 1 is converted into the display unit; the group's other values stay as in the
        // table.
        w[1] /= f;
        return w;
    }
    ReferenzAusEnergiebedarf(BerechneEnergiebedarf(person, gewicht).Energiebedarfswert, w);
    return w;
}

void ReferenzAusEnergiebedarf(double e, Feld<float, 1, 224>& w) {
    w[1] = static_cast<float>(e / Energiefaktor());
    // Example with the protein factor at 17: e = 12000 gives 84.7 g, which is cut to 80 g. The 4.7
    // g x 17 = 80 kJ above the cap moves to carbohydrate.
    double p = e * 12.0 / (EnergiefaktorEiweiss * 100.0);
    double ueberschuss = 0;
    if (p > 80) {
        ueberschuss = (p - 80) * EnergiefaktorEiweiss;
        p = 80;
    }
    w[3] = static_cast<float>(p);
    w[4] = static_cast<float>(e * 30.0 / (EnergiefaktorFett * 100.0));
    w[5] = static_cast<float>((e * 58.0 / 100.0 + ueberschuss) / EnergiefaktorKohlenhydrate);
}

void Referenzwerte(char modus) { AktuelleEmpfehlung.wert = BerechneReferenzwerte(Personendaten, modus); }

float GezeigteEnergie(const Naehrstoffvektor& w) {
    return w[3] * EnergiefaktorEiweiss + w[4] * EnergiefaktorFett + w[5] * EnergiefaktorKohlenhydrate +
           w[9] * EnergiefaktorAlkohol;
}

std::vector<std::string> Boxzeilen(const std::string& modus, const std::string& titel,
                                   const Naehrstoffvektor& werte, const std::vector<int>& auswahl) {
    std::vector<std::string> z{titel, ""};
    const float e = GezeigteEnergie(werte);
    for (size_t i = 0; i < auswahl.size(); ++i) {
        int k = auswahl[i];
        if (k < 1 || k > MaxNaehrstoffe) continue;
        std::string zeile;
        if (modus == "G%") {
            // In mode "G%" the values are already per cent, and -1 marks a nutrient without a
            // reference.
            zeile = Auffuellen(Kurzname(k), 13) + ZahlToStrMinus(werte[k], 6, 1) + " %";
        } else if (i == 0) {
            // The first line always shows energy, in the display unit.
            zeile = Auffuellen(Kurzname(1), 16) + ZahlToStrMinus(werte[1] / Energiefaktor(), 5, 1) + " " + Einheit(1);
        } else {
            std::string wert = ZahlToStrMinus(werte[k], 5, 1) + " " + Einheit(k);
            if (IstEnergienaehrstoff(k) && e > 0.0001f) {
                // Share of the shown energy, e.g. 70 g protein x 17 / 10000 x 100 = 11.9, printed
                // as "12".
                std::string anteil = OhneAnfLeer(ZahlToStr(werte[k] * FaktorVon(k) / e * 100, 3, 0));
                std::string label = Kurzname(k).substr(0, 16) + " (" + anteil + "%)";
                // Pads the label to 16 characters with at most 10 blanks. A label of 16 or more
                // characters is followed directly by the value.
                size_t leer = label.size() < 16 ? std::min<size_t>(16 - label.size(), 10) : 0;
                zeile = label + std::string(leer, ' ') + wert;
            } else if (IstEnergienaehrstoff(k)) {
                std::string name = Kurzname(k);
                size_t leer = name.size() < 11 ? std::min<size_t>(11 - name.size(), 10) : 0;
                zeile = name + "( 0%)" + std::string(leer, ' ') + wert;
            } else {
                zeile = Auffuellen(Kurzname(k), 16) + wert;
            }
        }
        z.push_back(zeile);
    }
    for (auto& s : z)
        if (s.size() > static_cast<size_t>(Boxbreite)) s.resize(Boxbreite);
    return z;
}

Analysebox BaueAnalysebox(const std::string& modus, const PlanModell& plan, int zeile) {
    Analysebox box;
    const Naehrstoffvektor summe = Plansumme(plan, Personendaten.Tage);
    if (modus == "NA") {
        // Hidden, but the charts still show the totals.
        box.sichtbar = false;
        Naehrstoffsumme = summe;
        box.plansumme = summe;
        return box;
    }
    const std::vector<int>& auswahl = plan.Auswahl();
    std::string titel;
    zeile = std::clamp(zeile, 1, PlanZeilen);
    if (modus == "ZA") {
        box.werte = Blocksumme(plan, zeile);
        titel = Blocktitel(plan, zeile);
    } else if (modus == "EA") {
        box.werte = Naehrstoffvektor{};
        int f = plan.Lebensmittel(zeile);
        std::vector<int> k = auswahl;
        // The shares of protein, fat, carbohydrate and alcohol are those of this food, too.
        for (int n : {3, 4, 5, 9}) k.push_back(n);
        for (int n : k) {
            if (n < 1 || n > MaxNaehrstoffe) continue;
            // A row without a food (f = 0) shows zeros.
            box.werte[n] = f ? LebensmittelTabelle[f].wert[n] : 0.0f;
        }
        titel = Text(43);
    } else if (modus == "G%") {
        box.werte = summe;
        // Refills the global AktuelleEmpfehlung as a side effect, so a later reader sees the
        // reference for the current Personendaten.
        Referenzwerte(Einstellungen.referenzModus);
        Feld<float, 1, 224> ref = AktuelleEmpfehlung.wert;
        // Brings energy back from the display unit into the unit of the totals, so that both sides
        // of the per cent are in the same unit.
        ref[1] *= Energiefaktor();
        for (int k : auswahl) {
            if (k < 1 || k > MaxNaehrstoffe) continue;
            // Example: a reference of 80 and a total of 60 give 75 %. A reference of 0 gives -1.
            box.werte[k] = ref[k] > 0 ? 100.0f / ref[k] * box.werte[k] : -1.0f;
        }
        titel = Text(42);
    } else {
        box.werte = summe;
        titel = Text(41);
    }
    // Stored in every mode except "NA", which stored it above, so a chart redrawn afterwards
    // always shows totals.
    Naehrstoffsumme = summe;
    box.plansumme = summe;
    box.energie = GezeigteEnergie(box.werte);
    box.zeilen = Boxzeilen(modus, titel, box.werte, auswahl);
    return box;
}

bool MussNeuAufbauen(const Analysebox& neu, Analysebox& gezeigt, float& angezeigteEnergie) {
    // An energy of -1 forces a rebuild. Otherwise the lines, the shown values and the plan totals
    // must all be equal for the box to be kept.
    bool gleich = angezeigteEnergie != -1 && neu.sichtbar == gezeigt.sichtbar && neu.zeilen == gezeigt.zeilen &&
                  std::equal(neu.werte.begin(), neu.werte.end(), gezeigt.werte.begin()) &&
                  std::equal(neu.plansumme.begin(), neu.plansumme.end(), gezeigt.plansumme.begin());
    if (gleich) return false;
    // Only a rebuild stores the box as shown; an equal box leaves `gezeigt` and the energy as they
    // were.
    gezeigt = neu;
    angezeigteEnergie = neu.energie;
    return true;
}

}  // namespace kestrum
