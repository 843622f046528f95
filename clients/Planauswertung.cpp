/*
 * Reads a linked plan file into a Planauswertung of its own and turns it into the text of the
 * plans grid. WertePlanAus resolves the stored path with Planpfad and reads the file through
 * LiesPlandaten. It copies the rows with shortened fields, sums each nutrient for rows that have a
 * code and a positive amount, divides by the days, and computes the energy requirement when a
 * weight is given. PlanSpaltenkoepfe and PlanZellen then format the headings and the cells; both
 * use nutrients 1..MaxNaehrstoffe only and give an empty string for any other selection.
 */
#include "clients/Planauswertung.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <filesystem>

namespace kestrum {

namespace {

// Divisor for energy figures shown in the grid; a setting of 0 or below falls back to 1, so the
// divisions below never use 0.
float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

std::string Zahl(double wert, int dezimalen) { return OhneAnfLeer(ZahlToStr(wert, 8, dezimalen)); }

}  // namespace

// An empty name stays empty, so the existence check fails. A leading "/" is kept as it is.
// Anything else is put after the program folder, e.g. "plan1.pln" becomes Programmordner +
// "plan1.pln".
std::string Planpfad(const std::string& gespeichert) {
    if (gespeichert.empty()) return {};
    if (gespeichert[0] == '/') return gespeichert;
    return Programmordner + gespeichert;
}

// "a/b\c.pln" gives "c.pln"; a name without a separator comes back whole.
std::string Plandateiname(const std::string& pfad) {
    size_t p = pfad.find_last_of("/\\");
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

Planauswertung WertePlanAus(const std::string& gespeichert) {
    Planauswertung a;
    a.pfad = Planpfad(gespeichert);
    // A missing file returns at once with gelesen false and only pfad set.
    if (!DateiExistiert(a.pfad)) return a;
    Plandaten d;
    try {
        // Only an input/output error is caught here; any other exception passes to the caller.
        d = LiesPlandaten(a.pfad, NeuePlanperson());
    } catch (const EinAusgabeFehler&) {
        return a;
    }
    a.gelesen = true;
    a.person = d.person;
    a.bericht = std::move(d.bericht);
    a.auswertungsbericht = std::move(d.auswertungsbericht);
    for (const Plandateizeile& e : d.zeilen) {
        Planposten p;
        p.menge = e.menge;
        // Fields are capped: the code at CodeKapazitaet, the name at 120 characters, the portion
        // at 60.
        p.code = e.code.substr(0, CodeKapazitaet);
        p.name = e.name.substr(0, 120);
        p.portion = e.portion.substr(0, 60);
        // An amount that is no number or below 0 counts as nothing (the report names it).
        p.gramm = e.gramm;
        p.lebensmittel = e.lebensmittel;
        // Headings and rows with no amount (gramm 0) add nothing to the sums.
        if (!e.code.empty() && p.gramm > 0) {
            if (p.lebensmittel == 0) {
                // A code that is not in the food table (index 0) is only listed by name.
                a.fehlend.push_back(p.name);
            } else {
                const lebensmittel_typ& l = LebensmittelTabelle[p.lebensmittel];
                // Table values are per 100 g: 250 g of a food with value 12 adds 250 × 12 / 100 =
                // 30. The sum is worked out in double and stored as float.
                for (int n = 1; n <= MaxNaehrstoffe; ++n)
                    a.summe[n] = static_cast<float>(a.summe[n] + static_cast<double>(p.gramm) * l.wert[n] / 100.0);
            }
        }
        a.posten.push_back(std::move(p));
    }
    // A plan covers at least one day.
    if (a.person.Tage < 1) a.person.Tage = 1;
    // This makes the sums per day: 3000 over 3 days gives 1000.
    for (int n = 1; n <= MaxNaehrstoffe; ++n) a.summe[n] /= static_cast<float>(a.person.Tage);
    // On an arithmetic error, mitEnergie stays false, and the requirement and basal-rate cells
    // stay empty.
    if (a.person.Gewicht > 0) {
        try {
            a.energie = BerechneEnergiebedarf(a.person, static_cast<float>(a.person.Gewicht));
            a.mitEnergie = true;
        } catch (const ArithmetikFehler&) {
        }
    }
    return a;
}

std::vector<std::string> PlanSpaltenkoepfe(const std::vector<int>& auswahl) {
    // Language text number and default for each of the 11 fixed columns, in grid order.
    static const Feldtext koepfe[PlanFesteSpaltenKlient] = {
        {373, "Plan date"}, {374, "Plan file"}, {375, "Plan text"}, {376, "Plan weight"}, {377, "Plan height"},
        {378, "Plan age"}, {379, "Plan sex"}, {380, "Energy requirement"}, {381, "Basal rate"}, {382, "Body fat"}, {383, "Days"},
    };
    std::vector<std::string> k;
    for (int c = 0; c < PlanFesteSpaltenKlient; ++c) k.push_back(TextOder(koepfe[c].text, koepfe[c].vorgabe));
    // Columns 7 and 8 (requirement and basal rate) take the unit of nutrient 1, which is the unit
    // of the energy cells.
    std::string einheit = OhneEndLeer(NaehrstoffTabelle[1].einheit);
    for (int c : {7, 8})
        if (!einheit.empty()) k[static_cast<size_t>(c)] += " " + einheit;
    // An out-of-range selection still gets an empty heading, so headings and cells keep the same
    // columns.
    for (int n : auswahl) k.push_back(n >= 1 && n <= MaxNaehrstoffe ? NaehrstoffTabelle[n].kurzname : std::string());
    return k;
}

std::vector<std::string> PlanZellen(const Planauswertung& a, const std::vector<int>& auswahl) {
    std::vector<std::string> z;
    if (!a.gelesen) {
        // 8 empty cells stand for weight through days, plus one per selected nutrient; the first
        // holds the not-found text.
        z.assign(8 + auswahl.size(), std::string());
        z[0] = TextOder(0, DateiNichtGefunden);
        return z;
    }
    const float f = Energiefaktor();
    const person_typ& p = a.person;
    z.push_back(std::to_string(p.Gewicht));
    z.push_back(std::to_string(p.Groesse));
    z.push_back(std::to_string(p.Alter));
    // As the client window's sex list names it, not the person line's letter.
    z.push_back(p.Geschlecht == "m" ? TextOder(359, "male") : p.Geschlecht == "w" ? TextOder(358, "female") : p.Geschlecht);
    // Rounded to whole numbers after the factor: 8400 with a factor of 4.2 gives "2000".
    z.push_back(a.mitEnergie ? Zahl(a.energie.Energiebedarfswert / f, 0) : std::string());
    z.push_back(a.mitEnergie ? Zahl(a.energie.Grundumsatzwert / f, 0) : std::string());
    z.push_back(std::to_string(p.Koerperfett));
    z.push_back(std::to_string(p.Tage));
    for (int n : auswahl) {
        if (n < 1 || n > MaxNaehrstoffe) {
            z.emplace_back();
            continue;
        }
        // Only energy (nutrient 1) is divided by the factor; every nutrient shows one decimal.
        z.push_back(Zahl(n == 1 ? a.summe[1] / f : a.summe[n], 1));
    }
    return z;
}

}  // namespace kestrum
