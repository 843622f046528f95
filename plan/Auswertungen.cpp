/*
 * Builds the plan's evaluation reports: the analysis box as an RTF printout, a TAB table of the
 * plan's nutrients with block subtotals and shares, a deficit-coverage report, a breakdown by food
 * group, and the scaling of every amount to a target energy. Four registered commands read the
 * plan from the Main window and refresh the global totals with Gesamtanalyseberechnung. They then
 * pass plain data to the builders, store the text in the global Dokument and show it with ZeigeRtf
 * or ZeigeTabelle. Energy is nutrient 1 and is held in kJ; it is divided by the energy factor only
 * where it is shown, so shares computed from raw sums need no unit conversion.
 */
#include "plan/Auswertungen.h"
#include "fenster/Fenster.h"

#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"
#include "core/Start.h"
#include "plan/Beratungsbrief.h"
#include "plan/Main.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// A factor that is not above 0, including NaN, falls back to 1, so the divisions below never use 0
// or a negative factor.
float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

// Nutrient numbers run from 1 to MaxNaehrstoffe. A column holding any other number gives an empty
// name, an empty unit and a value of 0.
bool Gewaehlt(int k) { return k >= 1 && k <= MaxNaehrstoffe; }

// The nutrient of value column i (0 is always energy, as in the grid).
std::vector<int> Spaltennaehrstoffe(const PlanModell& plan) {
    std::vector<int> k;
    // Index j of the result matches value column PlanFesteSpalten + j, so the loops below can walk
    // the nutrients and the cells in step.
    for (int c = PlanFesteSpalten; c < plan.Spalten(); ++c) k.push_back(plan.NaehrstoffDerSpalte(c));
    return k;
}

std::string Kurzname(int k) { return Gewaehlt(k) ? OhneEndLeer(NaehrstoffTabelle[k].kurzname) : std::string(); }

// Plan days as the totals use them: a plan covers at least one day.
double Tage(int tage) { return std::max(tage, 1); }

// Energy is held in kJ; the tables show it in the display unit.
double Anzeigewert(const Naehrstoffvektor& v, int k) {
    if (!Gewaehlt(k)) return 0;
    // For example, 8368 kJ with a factor of 4.184 shows as 2000.
    return k == 1 ? v[k] / Energiefaktor() : v[k];
}

bool IstRezeptOderGericht(const std::string& code) {
    // These rows are split into their recipe's ingredients by PlanMengen; every other code counts
    // as a single food.
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

}  // namespace

// --- Box printout ---

namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Start of the number (or the "-" of a missing value) at the end of a blank-separated word;
// npos when the word does not end in one. A long share label runs into the value it stands
// before ("Carbohydrate (75%)1234.5"), so only the word's end counts.
size_t ZahlAmEnde(const std::string& s, size_t anfang, size_t ende) {
    // A word that is only "-" stands for a missing value and counts as a number.
    if (ende - anfang == 1 && s[anfang] == '-') return anfang;
    size_t p = ende;
    while (p > anfang && IstZiffer(s[p - 1])) --p;
    if (p == ende) return std::string::npos;
    // A decimal mark counts only when a digit comes before it. For "Carbohydrate(75%)1234.5" the
    // scan stops at '.', then goes on over "1234" and returns the index of '1'.
    if (p > anfang + 1 && (s[p - 1] == '.' || s[p - 1] == ',') && IstZiffer(s[p - 2])) {
        --p;
        while (p > anfang && IstZiffer(s[p - 1])) --p;
    }
    // A leading minus becomes part of the number.
    if (p > anfang && s[p - 1] == '-') --p;
    return p;
}

}  // namespace

std::string Kastenzeile(const std::string& zeile) {
    // The value is the last number of the line, before its unit: the blanks in front of it are
    // one or many depending on the label's length, and the label itself may hold blanks.
    const size_t ende = zeile.find_last_not_of(' ');
    // A line of blanks only has no last non-blank character and falls through to plain text.
    if (ende != std::string::npos) {
        size_t wortende = ende + 1;
        // Words are tried from last to first, so the trailing unit is passed over. For "Protein
        // 12.3 g" the word "g" holds no number and "12.3" does, which gives the label "Protein".
        while (wortende > 0) {
            size_t wortanfang = zeile.rfind(' ', wortende - 1);
            wortanfang = wortanfang == std::string::npos ? 0 : wortanfang + 1;
            const size_t zahl = ZahlAmEnde(zeile, wortanfang, wortende);
            if (zahl != std::string::npos) {
                // When the number starts the line there is no label. The guard is needed because
                // searching from npos would scan the whole line.
                const size_t label = zeile.find_last_not_of(' ', zahl == 0 ? std::string::npos : zahl - 1);
                const std::string links = zahl == 0 || label == std::string::npos ? std::string() : zeile.substr(0, label + 1);
                // The blank ends the control word: digits after it would become its parameter.
                return RtfText(links) + "\\tab " + RtfText(zeile.substr(zahl, ende + 1 - zahl));
            }
            const size_t davor = zeile.find_last_not_of(' ', wortanfang == 0 ? std::string::npos : wortanfang - 1);
            // The first word has been tried without finding a number, so the line stays text.
            if (wortanfang == 0 || davor == std::string::npos) break;
            wortende = davor + 1;
        }
    }
    return RtfText(OhneEndLeer(zeile));
}

std::string KastenDruck(const std::string& modus, const std::vector<std::string>& box, const std::string& dateiname,
                        const std::string& zeilenname) {
    // The title depends on the mode; any other mode prints no title.
    std::string d = std::string(AuswertungRtfKopf) + "\\fs30 ";
    if (modus == "GA")
        d += "\\b " + Text(51) + " " + RtfText(dateiname) + "\\b0\\par ";
    else if (modus == "EA")
        d += "\\b " + Text(52) + RtfText(OhneEndLeer(zeilenname)) + Text(53) + "\\b0\\par ";
    else if (modus == "ZA")
        d += "\\b " + RtfText(box.empty() ? std::string() : box[0]) + "\\b0\\par ";
    else if (modus == "G%")
        d += "\\b " + Text(56) + " " + RtfText(dateiname) + "\\b0\\par ";
    // The decimal tab stop at 3000 lines up every value on its decimal mark.
    d += "\\fs24\\tqdec\\tx3000\\par ";
    for (size_t i = 2; i < box.size(); ++i) d += Kastenzeile(box[i]) + "\\par ";
    return d + "\\pard\\par\\par";
}

// --- Plan nutrient table ---

std::string Plannaehrstoffe(const PlanModell& plan, int tage, const std::string& dateiname) {
    const std::vector<int> spalten = Spaltennaehrstoffe(plan);
    const Naehrstoffvektor gesamt = Plansumme(plan, tage);
    // The totals are per day; multiplying them by t, which is at least 1, gives the whole plan,
    // against which a block's share is taken.
    const double t = Tage(tage);
    auto zahl = [](double w) { return FestZahl(w, 0, 1, Dezimalzeichen); };

    std::string d = Text(55) + " " + dateiname + "\n\n";
    d += OhneEndLeer(plan.Kopf(2)) + "\t" + OhneEndLeer(plan.Kopf(3));
    for (int k : spalten) d += "\t" + Kurzname(k);
    d += "\n\tg";
    for (int k : spalten) d += "\t" + (Gewaehlt(k) ? OhneEndLeer(NaehrstoffTabelle[k].einheit) : std::string());
    d += "\n";

    const int letzte = plan.LetzteZeileMitMenge();
    for (int r = 1; r <= letzte; ++r) {
        const PlanZeile& z = plan[r];
        // A row without an amount is printed by its name alone. It acts as a heading and separates
        // blocks.
        if (z.menge.empty()) {
            d += z.name + "\n";
            continue;
        }
        d += z.name + "\t" + z.menge;
        for (int c = PlanFesteSpalten; c < plan.Spalten(); ++c) d += "\t" + OhneAnfLeer(plan.Zelle(c, r));
        d += "\n";
        // A block goes on while the next row has an amount. The row at letzte always closes a
        // block, so every block gets a subtotal.
        if (r < letzte && !plan[r + 1].menge.empty()) continue;
        // The block ends here: its subtotal and its shares of the plan.
        const Naehrstoffvektor block = Blocksumme(plan, r);
        d += "\n" + Text(57) + "\t";
        for (int k : spalten) d += "\t" + zahl(Anzeigewert(block, k));
        d += "\n\t";
        for (int k : spalten) {
            d += "\t";
            // Shares use raw sums in kJ on both sides, so the energy factor cancels out. A total
            // that is not above 0 prints " 0%" instead of dividing by it.
            if (Gewaehlt(k) && gesamt[k] > 0)
                d += zahl(block[k] * 100.0 / (t * gesamt[k])) + "%";
            else
                d += " 0%";
        }
        d += "\n";
    }
    d += "\n" + Text(58) + "\t";
    for (int k : spalten) d += "\t" + zahl(Anzeigewert(gesamt, k));
    return d + "\n";
}

// --- Deficit coverage ---

std::string Defizitdeckung(const PlanModell& plan, int tage, const Feld<float, 1, 224>& referenz,
                           const std::vector<Deckungsliste>& listen) {
    const Naehrstoffvektor summe = Plansumme(plan, tage);
    const std::vector<int> spalten = Spaltennaehrstoffe(plan);
    std::string d = std::string(AuswertungRtfKopf) + "\\fs30\\b " + Text(92) + "\\b0\\fs24\\par\\par ";
    for (const Deckungsliste& l : listen) {
        // The whole header names the nutrient: "Vitamin B1" must not take the list of "Vitamin B12".
        auto k = std::find_if(spalten.begin(), spalten.end(), [&](int n) {
            return Gewaehlt(n) && !l.name.empty() && OhneEndLeer(NaehrstoffTabelle[n].name) == l.name;
        });
        if (k == spalten.end()) continue;
        // The plan sum goes in display units; the reference value is indexed by the nutrient
        // number.
        d += RtfDeckung(l, *k, static_cast<float>(Anzeigewert(summe, *k)), referenz[*k]);
    }
    return d;
}

// --- Food-group distribution ---

std::vector<Lebensmittelgruppe> LiesGruppen(const std::vector<std::string>& zeilen) {
    std::vector<Lebensmittelgruppe> g(Gruppenzahl);
    auto zeile = [&](size_t i) { return i < zeilen.size() ? zeilen[i] : std::string(); };
    for (size_t n = 0; n < g.size(); ++n) {
        const size_t a = n * 13;
        g[n].titel = zeile(a);
        for (size_t u = 0; u < Untergruppenzahl; ++u) g[n].untergruppen.push_back(zeile(a + 2 + u));
    }
    return g;
}

bool InUntergruppe(const std::string& code, const std::string& untergruppe) {
    if (untergruppe.size() < 2 || code.empty()) return false;
    // Every user food, whose code starts with 'Z', is mapped to "Z000000", so they all fall into
    // the subgroup whose prefix is "Z0".
    const std::string c = code[0] == 'Z' ? std::string("Z000000") : code;
    return c.compare(0, 2, untergruppe, 0, 2) == 0;
}

float RezeptAusbeute(const std::vector<std::string>& ausbeute, const std::string& code) {
    if (code.empty()) return 1;
    for (const std::string& z : ausbeute) {
        // By the first field alone: users type codes, and "_PIZZA" is part of "_PIZZA2"'s line.
        if (TabFeld(z, 1) != code) continue;
        // A yield that is not above 0, or empty, gives 1, so PlanMengen never divides by a zero
        // yield.
        float a = StrToZahlLeer0(TabFeld(z, 3));
        return a > 0 ? a : 1.0f;
    }
    return 1;
}

std::vector<std::pair<std::string, float>> PlanMengen(const PlanModell& plan, const RecipeFile& rezepte,
                                                      const std::vector<std::string>& ausbeute) {
    std::vector<std::pair<std::string, float>> liste;
    // All plan rows are scanned. Rows with no food or with an amount that does not parse are
    // skipped.
    for (int r = 1; r <= PlanZeilen; ++r) {
        const int i = plan.Lebensmittel(r);
        float menge = 0;
        if (i == 0 || !plan.Menge(r, menge)) continue;
        const std::string& code = LebensmittelTabelle[i].code;
        if (IstRezeptOderGericht(code)) {
            std::optional<size_t> kopf = rezepte.FindeRezept(code, false);
            const float gewicht = kopf ? rezepte.Block(*kopf).Gewicht() : 0.0f;
            if (gewicht > 0) {
                // The fraction of the recipe that was eaten. For example, 300 g of a 1200 g recipe
                // with a yield of 0.5 gives 0.5, so an ingredient of 200 g counts as 100 g.
                const double teil = static_cast<double>(menge) / (static_cast<double>(gewicht) * RezeptAusbeute(ausbeute, code));
                for (const RezeptZutat& z : rezepte.Zutaten(*kopf)) {
                    const float g = StrToZahlLeer0(z.menge);
                    // Negative or NaN ingredient amounts fail the check, and so do codes missing
                    // from the food table; both are dropped.
                    if (!(g >= 0) || !CodeGefunden(SucheCode(z.code))) continue;
                    liste.emplace_back(z.code, static_cast<float>(g * teil));
                }
                continue;
            }
            // A dish of the table without a recipe still is food on the plate.
        }
        liste.emplace_back(code, menge);
    }
    return liste;
}

std::string Gruppenverteilung(const PlanModell& plan, int tage, const std::vector<Lebensmittelgruppe>& gruppen,
                              const RecipeFile& rezepte, const std::vector<std::string>& ausbeute,
                              const std::string& dateiname) {
    const Naehrstoffvektor gesamt = Plansumme(plan, tage);
    // With no energy in the plan the report is empty. This also keeps the share divisions from
    // dividing by zero.
    if (!(gesamt[1] > 0)) return {};
    const std::vector<int> spalten = Spaltennaehrstoffe(plan);
    const double t = Tage(tage);
    auto anteil = [&](double summe, int k) {
        // For example, a subgroup sum of 250 against a daily total of 1000 over 2 days gives 12.5
        // %.
        double w = (Gewaehlt(k) && gesamt[k] > 0 && summe != 0) ? summe * 100.0 / (t * gesamt[k]) : summe;
        return FestZahl(w, 6, 1, '.') + " %";
    };

    std::string d = Text(93) + "\n\n\t" + Text(94);
    for (int k : spalten) d += "\t" + Kurzname(k);
    d += "\n\n";

    // Foods looked up once; the list may hold thousands of ingredient entries.
    struct Eintrag {
        std::string code;
        float gramm;
        int lm;
    };
    std::vector<Eintrag> liste;
    // Every code here is found in the table: ingredients are checked in PlanMengen, and other
    // codes come from a table index.
    for (auto& [code, gramm] : PlanMengen(plan, rezepte, ausbeute)) liste.push_back({code, gramm, SucheCode(code)});

    for (const Lebensmittelgruppe& g : gruppen) {
        d += g.titel + "\n\n";
        std::vector<double> gruppe(spalten.size(), 0.0);
        for (const std::string& u : g.untergruppen) {
            double gramm = 0;
            std::vector<double> summe(spalten.size(), 0.0);
            for (const Eintrag& e : liste) {
                if (!InUntergruppe(e.code, u)) continue;
                gramm += e.gramm;
                const lebensmittel_typ& l = LebensmittelTabelle[e.lm];
                for (size_t j = 0; j < spalten.size(); ++j)
                    if (Gewaehlt(spalten[j])) summe[j] += static_cast<double>(e.gramm) * l.wert[spalten[j]] / 100.0;
            }
            for (size_t j = 0; j < spalten.size(); ++j) gruppe[j] += summe[j];
            // Empty subgroups still add their zero sums to the group total, but they print no row.
            if (gramm == 0) continue;
            d += u + "\t" + FestZahl(gramm, 4, 0, '.') + " g  ";
            for (size_t j = 0; j < spalten.size(); ++j) d += "\t" + anteil(summe[j], spalten[j]);
            d += "\n";
        }
        // Column 0 is energy, so a group is totalled only when its foods supply energy.
        if (!gruppe.empty() && gruppe[0] != 0) {
            d += Text(96) + "\t";
            for (size_t j = 0; j < spalten.size(); ++j) d += "\t" + anteil(gruppe[j], spalten[j]);
            d += "\n\n";
        }
    }
    return d + Plannaehrstoffe(plan, tage, dateiname);
}

// --- Energy adjustment ---

double PlanEnergie(const PlanModell& plan, int tage) { return Plansumme(plan, tage)[1] / Energiefaktor(); }

double AngepassteMenge(double menge, double e, double ziel) {
    // menge times (1 + f) equals menge times ziel / e. For example, 150 g at 2000 scaled to 1800
    // gives 135. With 125 g at 2000 scaled to 1000, the exact 62.5 rounds to 62.
    const double f = e > 0 ? (ziel - e) / e : 0.0;
    return std::nearbyint(menge * (1 + f));  // the default rounding mode: halves to even
}

bool EnergieAnpassen(PlanModell& plan, int tage, double ziel) {
    const double e = PlanEnergie(plan, tage);
    // A target of 0 would strip every code from the plan; a plan without energy has no scale.
    if (!(ziel > 0) || !(e > 0) || !std::isfinite(ziel)) return false;
    for (int r = 1; r <= PlanZeilen; ++r) {
        float menge = 0;
        // The filter is the same one PlanMengen uses, so only rows that add to the plan's energy
        // are scaled.
        if (plan.Lebensmittel(r) == 0 || !plan.Menge(r, menge)) continue;
        const double neu = AngepassteMenge(menge, e, ziel);
        PlanZeile& z = plan[r];
        // Amounts are stored as whole grams.
        z.menge = FestZahl(neu, 0, 0, '.');
        if (neu < 1) z.code.clear();
        z.portion.clear();
        // The row's values are recomputed only after its amount, code and portion have changed.
        plan.BerechneZeile(r);
    }
    return true;
}

// --- Plan-window commands ---

namespace {

std::string Dateiname() { return Main ? Main->Dateiname() : std::string(); }

int AktuelleReihe() {
    int r = Main ? Main->StringGrid1->Row() : 1;
    // The cursor row is clamped to a valid plan row, so plan[r] stays in range.
    return std::clamp(r, 1, PlanZeilen);
}

void DruckKasten() {
    if (!Main) return;
    const PlanModell& plan = Main->Plan();
    // In mode "NA" the full nutrient table is printed instead of a box, after the totals are
    // refreshed.
    if (Anzeigemodus == "NA") {
        Gesamtanalyseberechnung(plan);
        Dokument = Plannaehrstoffe(plan, Personendaten.Tage, Dateiname());
        ZeigeTabelle();
        return;
    }
    const int r = AktuelleReihe();
    const Analysebox box = BaueAnalysebox(Anzeigemodus, plan, r);
    Dokument = KastenDruck(Anzeigemodus, box.zeilen, Dateiname(), plan[r].name);
    ZeigeRtf();
}

void DefizitdeckungBefehl() {
    if (!Main) return;
    const PlanModell& plan = Main->Plan();
    Gesamtanalyseberechnung(plan);
    const Feld<float, 1, 224> referenz = BerechneReferenzwerte(Personendaten, Einstellungen.referenzModus);
    // Without the coverage file a message is shown and Dokument is left unchanged.
    if (!DateiExistiert(Programmordner + Deckungsdateiname)) {
        ZeigeMeldung(DateiFehltText(Deckungsdateiname));
        return;
    }
    Dokument = Defizitdeckung(plan, Personendaten.Tage, referenz, LadeDeckungslisten());
    ZeigeRtf();
}

void LebensmittelgruppenBefehl() {
    if (!Main) return;
    // An hourglass is shown while the report is built.
    Sanduhr sanduhr;
    const PlanModell& plan = Main->Plan();
    Gesamtanalyseberechnung(plan);
    // Naehrstoffsumme is filled by the call above. A plan without energy ends the command
    // silently.
    if (!(Naehrstoffsumme[1] > 0)) return;
    std::vector<Lebensmittelgruppe> gruppen = LiesGruppen(LiesZeilen(Programmordner + Gruppendateiname));
    RecipeFile rezepte;
    // If the recipe or yield file is missing, its data stays empty, so recipe rows count as the
    // food itself and every yield is 1.
    if (DateiExistiert(Programmordner + Rezeptdateiname)) rezepte = LadeRezeptdatei();
    std::vector<std::string> ausbeute;
    if (DateiExistiert(Programmordner + Ausbeutedateiname)) ausbeute = LiesZeilen(Programmordner + Ausbeutedateiname);
    Dokument = Gruppenverteilung(plan, Personendaten.Tage, gruppen, rezepte, ausbeute, Dateiname());
    ZeigeTabelle();
}

void EnergieEinstellenBefehl() {
    if (!Main) return;
    PlanModell& plan = Main->Plan();
    const double e = PlanEnergie(plan, Personendaten.Tage);
    // With no plan energy there is nothing to scale from, so no dialog opens.
    if (!(e > 0)) return;
    const std::string einheit = OhneEndLeer(NaehrstoffTabelle[1].einheit);
    // The dialog opens with the current energy per day, in the display unit.
    auto text = Dlg().Eingabe(Text(97), Text(98) + " " + einheit + Text(99), FestZahl(e, 0, 0, Dezimalzeichen));
    if (!text) return;
    const float ziel = StrToZahl(*text);
    // An input that does not parse, or a target that EnergieAnpassen rejects, leaves the plan and
    // the window untouched.
    if (ziel == Ungueltig || !EnergieAnpassen(plan, Personendaten.Tage, ziel)) return;
    // After a change the shown energy is reset and a full recalculation is requested before the
    // plan is marked changed and shown again.
    AngezeigteEnergie = -1;
    AllesNeuBerechnen = "ja";
    Main->SetzeGeaendert(true);
    Main->ZeigePlan();
    Main->FormActivate();
}

// These registrations bind the command ids to their handlers during static initialisation.
BefehlsRegistrierung druck(befehle::DruckKasten, [] { DruckKasten(); });
BefehlsRegistrierung deckung(befehle::Defizitdeckung, [] { DefizitdeckungBefehl(); });
BefehlsRegistrierung gruppen(befehle::Lebensmittelgruppen, [] { LebensmittelgruppenBefehl(); });
BefehlsRegistrierung energie(befehle::EnergieEinstellen, [] { EnergieEinstellenBefehl(); });

}  // namespace

}  // namespace kestrum
