/*
 * Computes a person's energy requirement and forecasts, day by day, how the weight moves at a
 * fixed daily intake. BerechneEnergiebedarf is the pure calculation; Energiebedarf runs it on
 * Personendaten and stores its three results in globals. GewichtZunahme and GewichtAbnahme call
 * Energiebedarf once per simulated day, so those globals end up holding the last day's values.
 * They leave the day count in Hilfszahl2 and the final weight in Hilfswert1.
 */
#include "core/Energie.h"
#include "core/Fehler.h"
#include "core/Einstellungen.h"
#include "core/Zustand.h"
#include <cmath>
#include <string>

namespace kestrum {

float Grundumsatzwert = 0;
float Leistungsumsatzwert = 0;
float Energiebedarfswert = 0;

float ZielgewichtZunahme = 0;
float ZielgewichtAbnahme = 0;
float Wunschgewicht = 0;
float Gewichtsdifferenz = 0;
float ReferenzBMI = 0;
float Hilfswert1 = 0;

Energieergebnis BerechneEnergiebedarf(const person_typ& p, float gewicht) {
    if (!(gewicht > 0) || !std::isfinite(gewicht))
        throw ArithmetikFehler("Invalid floating point operation: weight must be above 0");
    // Extended precision throughout, each result kept in single precision as stored.
    const bool mann = p.Geschlecht == "m";
    const long double k = mann ? 297.9L : 275.3L;
    const long double h = mann ? 43.4L : 42.1L;
    const long double c = mann ? 0.010L : 0.018L;
    const long double w = gewicht;

    Energieergebnis e;
    // Example: a man of 70 kg, age 30, Groesse 180. Here 70^0.75 ≈ 24.20 and 180 / 70^(1/3) ≈
    // 43.68, so the factor is ≈ 1.0028 and the result ≈ 7229.
    e.Grundumsatzwert = static_cast<float>(
        std::pow(w, 0.75L) * k *
        (1 + 0.004L * (30 - p.Alter) + (p.Groesse / std::pow(w, 1.0L / 3.0L) - h) * c));

    float summe = 0;
    for (int i = 1; i <= 9; ++i)
        summe = static_cast<float>(summe + p.Aktivitaeten[i].minuten / 60.0L * p.Aktivitaeten[i].rate);

    const long double g = e.Grundumsatzwert;
    // Activity time is weighed by body weight. PalProzent adds its share above 100 % of the basal
    // value; for example, 150 adds half of it.
    e.Leistungsumsatzwert = static_cast<float>(summe * w + (p.PalProzent * g / 100 - g));
    e.Energiebedarfswert = static_cast<float>(g + e.Leistungsumsatzwert);
    if (!std::isfinite(e.Grundumsatzwert) || !std::isfinite(e.Leistungsumsatzwert) ||
        !std::isfinite(e.Energiebedarfswert))
        throw ArithmetikFehler("Floating point overflow in the energy requirement");
    return e;
}

void Energiebedarf(float gewicht) {
    const Energieergebnis e = BerechneEnergiebedarf(Personendaten, gewicht);
    Grundumsatzwert = e.Grundumsatzwert;
    Leistungsumsatzwert = e.Leistungsumsatzwert;
    Energiebedarfswert = e.Energiebedarfswert;
}

namespace {

void PruefeZufuhr(int64_t zufuhr) {
    if (zufuhr < 0)
        throw BereichsFehler("Range check error: daily intake " + std::to_string(zufuhr) + " below 0");
}

// One loop for both directions: richtung +1 gains, -1 loses.
void Prognose(int64_t zufuhr, int richtung, float ziel) {
    PruefeZufuhr(zufuhr);
    int tag = 1;
    double w = Personendaten.Gewicht;
    const long double z = static_cast<long double>(zufuhr);
    for (;;) {
        Energiebedarf(static_cast<float>(w));
        // d is the surplus when gaining and the deficit when losing. Below 1 the intake no longer
        // moves the weight that way, which ends the loop.
        const long double d = richtung > 0 ? z - Energiebedarfswert : Energiebedarfswert - z;
        w = static_cast<double>(w + richtung * d / KilojouleProKilogramm);
        ++tag;
        const bool amZiel = richtung > 0 ? w > ziel : w < ziel;
        if (amZiel || d < 1 || tag > MaxPrognoseTage || !std::isfinite(w)) break;
    }
    // tag starts at 1 and is counted up before the check, so one simulated day leaves 2.
    Hilfszahl2 = tag;
    Hilfswert1 = static_cast<float>(w);
}

}  // namespace

void GewichtZunahme(int64_t zufuhr) { Prognose(zufuhr, +1, ZielgewichtZunahme); }
void GewichtAbnahme(int64_t zufuhr) { Prognose(zufuhr, -1, ZielgewichtAbnahme); }

namespace {
Startwerte startwerte(Grundumsatzwert, Leistungsumsatzwert, Energiebedarfswert, ZielgewichtZunahme,
                      ZielgewichtAbnahme, Wunschgewicht, Gewichtsdifferenz, ReferenzBMI, Hilfswert1);
}

}  // namespace kestrum
