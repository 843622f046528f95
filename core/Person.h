#pragma once
// The person of the current plan: one set for the whole program. Every reading of a plan
// file's person line overwrites it, so the last plan read by any window leaves its person here.
#include "core/Feld.h"
#include <cstdint>
#include <string>

namespace kestrum {

// One activity row: energy on top of the basal rate for the minutes spent in it.
struct energie_typ {
    std::string name;     // list entry, ends in the rate in brackets, e.g. "Sleeping [ 0]"
    int32_t rate = 0;     // kJ per kg body weight per hour
    int32_t minuten = 0;  // minutes per day
};

struct person_typ {
    uint16_t Tage = 0;               // days the plan covers; totals are divided by it
    uint8_t Empfehlungsgruppe = 0;   // recommendation group, 1-based
    int Groesse = 0;                 // cm
    int Gewicht = 0;                 // kg
    int Alter = 0;                   // years
    std::string Geschlecht;          // one character: "m" male, "w" female
    Feld<energie_typ, 1, 9> Aktivitaeten;
    int PalProzent = 0;              // work level as PAL per cent; 100 = none chosen
    std::string PersonName;          // at most 40 characters
    int Koerperfett = 0;             // %, 0 = not given
    int Taille = 0;                  // cm, 0 = not given
    int Huefte = 0;                  // cm, 0 = not given
    std::string PlanInfo;            // plan information text
};

inline constexpr int MaxPersonName = 40;

extern person_typ Personendaten;

}  // namespace kestrum
