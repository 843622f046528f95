/*
 * Gives one string constant per command name for the registry in core/Befehle.h, so that the
 * offering module and every caller spell a name through the same identifier. The order is by byte
 * value, where capitals come before lower case letters. std::map in the registry orders its keys
 * the same way. So when exactly these names are registered, RegistrierteBefehle returns them in
 * this file's order.
 */
#pragma once
// The names of the commands of core/Befehle.h, one constant each, used by the module that
// offers a command and by every caller, so that a typo is a compile error and not a silent
// "not available yet". A new command adds its line here (sorted by name).

namespace kestrum::befehle {

// Each value spells its own identifier, so a name read back from RegistrierteBefehle matches its
// constant by text.
inline constexpr const char* AnthropometrieKinder = "AnthropometrieKinder";
inline constexpr const char* Beratungsbrief = "Beratungsbrief";
inline constexpr const char* Beschreibungen = "Beschreibungen";
inline constexpr const char* Defizitdeckung = "Defizitdeckung";
inline constexpr const char* Diaetauswahl = "Diaetauswahl";
inline constexpr const char* Diaetautomatisch = "Diaetautomatisch";
inline constexpr const char* DruckKasten = "DruckKasten";
inline constexpr const char* Einkaufsliste = "Einkaufsliste";
inline constexpr const char* Empfehlungseditor = "Empfehlungseditor";
// EnergieEinstellen comes before Energiebedarf because 'E' sorts before 'b' in byte order.
inline constexpr const char* EnergieEinstellen = "EnergieEinstellen";
inline constexpr const char* Energiebedarf = "Energiebedarf";
inline constexpr const char* FoodFrequencyAendern = "FoodFrequencyAendern";
inline constexpr const char* FoodFrequencyDrucken = "FoodFrequencyDrucken";
inline constexpr const char* FoodFrequencyEingeben = "FoodFrequencyEingeben";
inline constexpr const char* Grafik = "Grafik";
inline constexpr const char* GrafikNeuZeichnen = "GrafikNeuZeichnen";
inline constexpr const char* Import = "Import";
inline constexpr const char* Interview = "Interview";
inline constexpr const char* Klienten = "Klienten";
inline constexpr const char* LebensmittelAusgeben = "LebensmittelAusgeben";
inline constexpr const char* LebensmittelEinlesen = "LebensmittelEinlesen";
inline constexpr const char* LebensmittelErgaenzen = "LebensmittelErgaenzen";
// Lebensmitteleditor follows LebensmittelErgaenzen for the same reason: the lower case 'e' sorts
// after every capital.
inline constexpr const char* Lebensmitteleditor = "Lebensmitteleditor";
inline constexpr const char* Lebensmittelgruppen = "Lebensmittelgruppen";
inline constexpr const char* Lebensmittelsuche = "Lebensmittelsuche";
inline constexpr const char* Mahlzeiteneditor = "Mahlzeiteneditor";
inline constexpr const char* MehrerePlaene = "MehrerePlaene";
inline constexpr const char* Naehrstoffauswahl = "Naehrstoffauswahl";
inline constexpr const char* Naehrstoffranking = "Naehrstoffranking";
inline constexpr const char* Optionen = "Optionen";
inline constexpr const char* PlanAlsRezept = "PlanAlsRezept";
// Planbericht follows PlanAlsRezept because 'A' sorts before 'b'.
inline constexpr const char* Planbericht = "Planbericht";
inline constexpr const char* Portionsgroessen = "Portionsgroessen";
inline constexpr const char* RankingNeuZeichnen = "RankingNeuZeichnen";
inline constexpr const char* Rezepte = "Rezepte";
inline constexpr const char* Rezeptzusammensetzung = "Rezeptzusammensetzung";
// A name that is a prefix of others, like Survey, sorts before them.
inline constexpr const char* Survey = "Survey";
inline constexpr const char* SurveyDoppelerfassung = "SurveyDoppelerfassung";
inline constexpr const char* SurveyFilter = "SurveyFilter";
inline constexpr const char* SurveyImport = "SurveyImport";
inline constexpr const char* SurveySortieren = "SurveySortieren";
inline constexpr const char* SurveyZusammenfuehren = "SurveyZusammenfuehren";
inline constexpr const char* Ueberschriften = "Ueberschriften";

}  // namespace kestrum::befehle
