/*
 * Computes everything the energy window and its report show, using only the person record and the
 * energy factor. It keeps the nine activity rows at 1440 minutes, finds the BMI with its age band
 * and bar position, and picks the weight-loss start weight. It also builds the value-label texts,
 * parses the activity drop-down entries, and gives the weight-gain defaults. Energies are computed
 * in kJ and divided by the energy factor only when they are turned into display values.
 */
#include "diets/Energierechnung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "plan/Analyse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace kestrum {

namespace {

// Whole number as ZahlToStr rounds it (half away from zero).
int GanzWieText(double wert, int breite) { return StrToInt0(ZahlToStr(wert, breite, 0)); }

// A zero, negative, NaN or infinite factor falls back to 1, so every division here shows kJ
// instead of producing an infinite or NaN value.
float Faktor(float energieFaktor) {
    return energieFaktor > 0 && std::isfinite(energieFaktor) ? energieFaktor : 1.0f;
}

// An energy per day for a value label: whole number, never in exponent form, unit and per day.
std::string EnergieText(float kj, float energieFaktor) {
    return OhneAnfLeer(FestZahl(kj / Faktor(energieFaktor), 0, 0, Dezimalzeichen)) + " " + EinheitProTag();
}

// Half to even, as every whole number the program takes.
long Runde(double x) { return std::lrint(x); }

// Rounds to hundreds, half to even: 2450 gives 24.5, then 24, then 2400; 2550 gives 2600.
int Hunderter(double x) { return static_cast<int>(Runde(x / 100.0) * 100); }

}  // namespace

// Only the lower limit is checked here; the upper typing limits belong to the input fields.
bool PersonRechenbar(const person_typ& p) { return p.Groesse >= MinPersonwert && p.Gewicht >= MinPersonwert; }

// Only activity rows 1 to 9 are compared, each by name, rate and minutes, and then every scalar
// field.
bool GleichePerson(const person_typ& a, const person_typ& b) {
    for (int k = 1; k <= 9; ++k) {
        const energie_typ &x = a.Aktivitaeten[k], &y = b.Aktivitaeten[k];
        if (x.name != y.name || x.rate != y.rate || x.minuten != y.minuten) return false;
    }
    return a.Tage == b.Tage && a.Empfehlungsgruppe == b.Empfehlungsgruppe && a.Groesse == b.Groesse &&
           a.Gewicht == b.Gewicht && a.Alter == b.Alter && a.Geschlecht == b.Geschlecht &&
           a.PalProzent == b.PalProzent && a.PersonName == b.PersonName && a.Koerperfett == b.Koerperfett &&
           a.Taille == b.Taille && a.Huefte == b.Huefte && a.PlanInfo == b.PlanInfo;
}

// --- The 1440-minute day ---

Tagesminuten MinutenVon(const person_typ& p) {
    Tagesminuten m{};
    for (int k = 1; k <= 9; ++k) m[static_cast<size_t>(k - 1)] = p.Aktivitaeten[k].minuten;
    return m;
}

// Example with the work level at 100: sleep 480, sitting 480 and row 3 raised from 480 to 600 give
// 1560 minutes, so e is 120. Sitting did not change and holds more than 120, so it drops to 360
// and the day has 1440 minutes again.
Minutenkorrektur KorrigiereTagesminuten(const Tagesminuten& alt, const Tagesminuten& neu, int palProzent,
                                        int zeile) {
    Minutenkorrektur k;
    k.minuten = neu;
    for (int& m : k.minuten) m = std::max(0, m);
    int& schlaf = k.minuten[0];
    int& sitzen = k.minuten[1];
    // Both sides are clamped at 0, so d is the real change of the sitting row only.
    const int d = sitzen - std::max(0, alt[1]);
    const int e = std::accumulate(k.minuten.begin(), k.minuten.end(), 0) - MinutenProTag;
    // When rows were shortened, e is negative and the same branch gives sleep or sitting the freed
    // minutes.
    if (d != 0 || palProzent != 100) schlaf -= e;
    else if (sitzen > e) sitzen -= e;
    else schlaf -= e;
    // Sleep goes negative only when the excess is larger than it.
    if (schlaf >= 0) return k;

    // Example: sleep would be -100 and sitting holds 60. Sitting gives 60, the remaining 40 come
    // from the typed row, and gekuerzt is set.
    int fehlt = -schlaf;
    schlaf = 0;
    auto kuerze = [&fehlt, &k](int row) {
        int& m = k.minuten[static_cast<size_t>(row - 1)];
        int weg = std::min(m, fehlt);
        m -= weg;
        fehlt -= weg;
    };
    // Sitting gives what sleep cannot before the value just typed is cut.
    if (zeile != 2) kuerze(2);
    if (fehlt == 0) return k;
    k.gekuerzt = true;
    // When sitting itself was typed, it is skipped above and cut only here. Row 1 is never cut,
    // because sleep is already 0.
    if (zeile >= 2 && zeile <= 9) kuerze(zeile);
    // The fallback covers a typed row that held less than the shortfall.
    for (int row = 9; row >= 2 && fehlt > 0; --row) kuerze(row);
    return k;
}

// --- BMI ---

float ReferenzBmi(int alter) { return alter >= 70 ? 26.5f : static_cast<float>(alter * 0.1 + 19.5); }

// Age 35: 20.5 and 25.5 round away from zero, which gives "BMI (21-26)". OhneAnfLeer removes the
// padding of width 2.
std::string BmiBandText(int alter) {
    if (alter >= 70) return "BMI (24-29)";
    return "BMI (" + OhneAnfLeer(ZahlToStr(alter * 0.1 + 17, 2, 0)) + "-" + OhneAnfLeer(ZahlToStr(alter * 0.1 + 22, 2, 0)) +
           ")";
}

std::string ReferenzBmiText(int alter) {
    if (alter >= 70) return "(BMI = " + OhneAnfLeer(ZahlToStr(26.5, 3, 1)) + ")";
    return "(BMI = " + OhneAnfLeer(ZahlToStr(alter * 0.1 + 19.5, 3, 1)) + ")";
}

// Example: 170 cm at age 30 gives 2.89 x 20 = 57.8 kg.
float UntereBandgewicht(const person_typ& p) {
    const double h = p.Groesse / 100.0;
    const double bmi = p.Alter >= 70 ? 24.0 : p.Alter * 0.1 + 17;
    return static_cast<float>(h * h * bmi);
}

float Bmi(const person_typ& p) {
    if (p.Groesse <= 0) return 0;
    const float h = static_cast<float>(p.Groesse) / 100.0f;
    return static_cast<float>(p.Gewicht) / (h * h);
}

BmiBalken BerechneBmiBalken(float bmi, int alter) {
    BmiBalken b;
    // Age 30: a reference BMI of 22.5 gives x = 90 - 40 = 50. From 70 years, 26.5 gives 66.
    b.referenz = alter >= 70 ? 66 : GanzWieText((alter * 0.1 + 19.5) * 4 - 40, 3);
    b.marke = bmi < 100 ? GanzWieText(bmi * 4.0 - 40, 4) : b.referenz;
    return b;
}

std::optional<float> AbnahmeWunschgewicht(const person_typ& p) {
    const float unten = UntereBandgewicht(p);
    // Written as a negated comparison, so a NaN difference also returns none.
    if (!(p.Gewicht - unten > 1)) return std::nullopt;
    const float referenz = Referenzgewicht(p);
    return p.Gewicht > referenz ? referenz : unten;
}

// --- Texts ---

std::string EnergieEinheit() { return OhneEndLeer(NaehrstoffTabelle[1].einheit); }

std::string EinheitProTag() { return EnergieEinheit() + TextOder(203, "/day"); }

// Not text 25, the plan report's title: the counselling printout finds the analysis by that
// wording, so the energy report's heading has a number of its own.
std::string ErgebnisUeberschrift() { return TextOder(1189, "Energy requirement and body mass index"); }

// Minutes per hour times rate times kg: 60 minutes at rate 5 for 70 kg give 350 kJ, before the
// factor is applied.
float ZeilenEnergie(const energie_typ& a, int gewicht, float energieFaktor) {
    return static_cast<float>(a.minuten / 60.0 * a.rate * gewicht / Faktor(energieFaktor));
}

Energieanzeige BerechneEnergieanzeige(const person_typ& p, float energieFaktor) {
    Energieanzeige a;
    for (int k = 1; k <= 9; ++k)
        a.zeilen[static_cast<size_t>(k - 1)] = ZahlToStr(ZeilenEnergie(p.Aktivitaeten[k], p.Gewicht, energieFaktor), 4, 0);
    const Energieergebnis jetzt = BerechneEnergiebedarf(p, static_cast<float>(p.Gewicht));
    a.grundumsatz = EnergieText(jetzt.Grundumsatzwert, energieFaktor);
    a.leistungsumsatz = EnergieText(jetzt.Leistungsumsatzwert, energieFaktor);
    a.summe = EnergieText(jetzt.Energiebedarfswert, energieFaktor);
    // The same calculation at the reference weight instead of the present weight.
    a.empfehlung = EnergieText(BerechneEnergiebedarf(p, Referenzgewicht(p)).Energiebedarfswert, energieFaktor);
    a.bmi = Bmi(p);
    a.bmiText = ZahlToStr(a.bmi, 5, 1) + " ";
    a.bandText = BmiBandText(p.Alter);
    a.referenzText = ReferenzBmiText(p.Alter);
    a.balken = BerechneBmiBalken(a.bmi, p.Alter);
    return a;
}

// --- Activities ---

std::vector<std::string> Aktivitaetsauswahl(const std::string& ueberschrift1, const std::string& ueberschrift2) {
    // Indexes outside von..bis read as empty, so each loop stops at the end of its list even
    // without two blank entries. The last entry pushed is always empty.
    auto eintrag = [](const auto& liste, int i) -> std::string {
        return i >= liste.von && i <= liste.bis ? liste[i] : std::string();
    };
    std::vector<std::string> e{ueberschrift1, ""};
    for (int i = 2;; ++i) {
        e.push_back(eintrag(Aktivitaetsliste1, i));
        if (eintrag(Aktivitaetsliste1, i).empty() && eintrag(Aktivitaetsliste1, i + 1).empty()) break;
    }
    e.push_back(ueberschrift2);
    for (int m = 1;; ++m) {
        e.push_back(eintrag(Aktivitaetsliste2, m));
        if (eintrag(Aktivitaetsliste2, m).empty() && eintrag(Aktivitaetsliste2, m + 1).empty()) break;
    }
    return e;
}

std::optional<int> RateAusEintrag(const std::string& eintrag) {
    const size_t auf = eintrag.find('[');
    if (auf == std::string::npos) return std::nullopt;
    const size_t zu = eintrag.find(']');
    if (zu == std::string::npos || zu < auf) return std::nullopt;
    // A one-digit rate is written with a blank before it ("[ 5]").
    std::string zahl = OhneAnfLeer(OhneEndLeer(eintrag.substr(auf + 1, zu - auf - 1)));
    int rate = 0;
    // "[12]" gives 12. "[]" or "[5a]" give none, because the whole trimmed text must parse.
    auto [p, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), rate);
    if (zahl.empty() || ec != std::errc() || p != zahl.data() + zahl.size()) return std::nullopt;
    return rate;
}

std::string AktivitaetsName(const std::string& eintrag, bool ohneAnfangsleer) {
    // Entries of four characters or fewer give an empty name.
    std::string n = eintrag.size() > 4 ? eintrag.substr(4, 50) : std::string();
    return ohneAnfangsleer ? OhneAnfLeer(n) : n;
}

int ArbeitsstufenText(int pal) {
    switch (pal) {
        case 120: return 762;
        case 145: return 756;
        case 165: return 757;
        case 185: return 758;
        case 220: return 763;
        default: return 0;
    }
}

// --- The weight-gain chart's defaults ---

int MinDiaetenergie(float energieFaktor) { return std::max(100, Hunderter(100 * 4.184 / Faktor(energieFaktor))); }
int MaxDiaetenergie(float energieFaktor) { return Hunderter(10000 * 4.184 / Faktor(energieFaktor)); }

Diaetenergien Zunahmevorgaben(float bedarfKj, float energieFaktor) {
    const double f = Faktor(energieFaktor);
    // 500 and 1000 kcal are 2092 and 4184 kJ.
    auto vorgabe = [&](double zuschlagKj) {
        // Example: a requirement of 9000 kJ at factor 4.184 gives 11092 / 4.184 = 2651, which
        // rounds to 2700 and lies within the clamp.
        int v = Hunderter((bedarfKj + zuschlagKj) / f);
        return std::clamp(v, MinDiaetenergie(energieFaktor), MaxDiaetenergie(energieFaktor));
    };
    return {vorgabe(2092), vorgabe(4184)};
}

}  // namespace kestrum
