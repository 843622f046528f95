#pragma once
// The energy model: daily requirement of the current person at a given weight, and the
// day-by-day weight forecasts at a fixed intake. All energies in kJ per day.
#include "core/Einstellungen.h"  // Hilfszahl2
#include "core/Person.h"
#include <cstdint>

namespace kestrum {

// Basal rate, activity energy and their total for one weight.
struct Energieergebnis {
    float Grundumsatzwert = 0;
    float Leistungsumsatzwert = 0;
    float Energiebedarfswert = 0;
};

// Results of the last Energiebedarf (also of the last day of a forecast).
extern float Grundumsatzwert;
extern float Leistungsumsatzwert;
extern float Energiebedarfswert;

// Group Gewichtsziel (kg), set by the callers of the forecasts and the counselling letter.
extern float ZielgewichtZunahme;
extern float ZielgewichtAbnahme;
extern float Wunschgewicht;
extern float Gewichtsdifferenz;
extern float ReferenzBMI;

// Last weight of a forecast (kg); the day counter goes to Hilfszahl2 (core/Einstellungen.h).
extern float Hilfswert1;

// Energy surplus that makes one kilogram of body weight.
inline constexpr float KilojouleProKilogramm = 29310;

// A forecast stops here at the latest, so that no input can keep it running.
inline constexpr int MaxPrognoseTage = 100000;

// Pure form: throws ArithmetikFehler for a weight <= 0 or a result that is not finite.
Energieergebnis BerechneEnergiebedarf(const person_typ& person, float gewicht);

// Requirement of Personendaten at the weight; leaves the three globals above.
void Energiebedarf(float gewicht);

// Forecasts from Personendaten.Gewicht towards ZielgewichtZunahme / ZielgewichtAbnahme at the
// daily intake (kJ, not negative). They leave the day counter (days computed + 1) in
// Hilfszahl2 and the last weight in Hilfswert1.
void GewichtZunahme(int64_t zufuhr);
void GewichtAbnahme(int64_t zufuhr);

}  // namespace kestrum
