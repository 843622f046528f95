#pragma once
// The energy report: the person's data and activities, the BMI and energies as the energy
// window shows them, and the assessment of the body weight in the sentences of the counselling
// letter. Plain text building; no Qt Widgets here.
#include "core/Person.h"
#include <string>

namespace kestrum {

// The RTF document without its final closing brace (as Dokument holds it). Energies in the
// display unit of `energieFaktor`, labelled with the unit of nutrient 1. The person must have a
// height and a weight (PersonRechenbar).
std::string BaueEnergiebericht(const person_typ& p, float energieFaktor);

// The report into Dokument, shown through the document output.
void Energiebericht(const person_typ& p, float energieFaktor);

}  // namespace kestrum
