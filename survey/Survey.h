#pragma once
// The open survey as one record: the data table, the variable table, the data of the planning,
// training, mortality and results pages, the options, the file name, the growth reference and
// the modified mark. The survey window shows it; the file reader and writer (SurveyDatei.h) and
// the row computation (Zeilenrechnung.h) work on it. The survey owns all of it: no other
// window's defaults clear its file name, and its rows are computed by value through the index
// engine with the survey's own reference.
#include "core/Feld.h"
#include "core/Lesebericht.h"
#include "platform/Datum.h"
#include "survey/SurveyOptionen.h"
#include "survey/SurveyTabelle.h"
#include "survey/Variablen.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

// Planning page: survey name, sampling, sample size inputs (texts as typed), cluster table.
struct Planungsdaten {
    std::string name;                                    // Edit17
    bool cluster = true;                                 // SamplingCluster, else SamplingRandom
    std::string sc_a = "10000", sc_b = "20", sc_c = "5", sc_d = "2";
    std::string sm_a = "2", sm_p = "10000", sm_b = "1", sm_c = "2", sm_d = "90";
    std::string clusterzahl = "30";                      // Edit19
    // Rows 1.. of the cluster table: place, population, assigned clusters.
    std::vector<std::array<std::string, 3>> clustertabelle;
    bool operator==(const Planungsdaten&) const = default;
};
inline constexpr size_t MaxClusterZeilen = 4999;

// Training page: rows 2..11 (children 1..10) of the training grid, columns 1..84.
struct Trainingsdaten {
    std::array<std::array<std::string, 84>, 10> zellen{};
    bool operator==(const Trainingsdaten&) const = default;
};

// Mortality page: one household a row (grid rows 2..), columns 1..11.
struct Mortalitaetsdaten {
    std::vector<std::array<std::string, 11>> haushalte;
    bool operator==(const Mortalitaetsdaten&) const = default;
};
inline constexpr size_t MaxHaushalte = 9998;

// Results page inputs: m_a, m_b, m_c, m_d and the recall period Edit27.
struct Ergebnisdaten {
    std::string m_a = "90", m_b, m_c, m_d = "0", tage = "90";
    bool operator==(const Ergebnisdaten&) const = default;
};

struct Filtersicherung;

struct Survey {
    SurveyTabelle daten;
    Variablentabelle variablen;
    Planungsdaten planung;
    Trainingsdaten training;
    Mortalitaetsdaten mortalitaet;
    Ergebnisdaten ergebnisse;
    SurveyOptionen optionen = StandardOptionen();
    std::string datei;               // empty for a new survey
    std::string quelle;              // an imported survey not yet saved: the file it came from
    char referenz = 'N';             // 'N' NCHS 1977, 'W' WHO 2005
    bool geaendert = false;          // the modified mark
    bool filterAktiv = false;        // a filter shows part of the survey: Save becomes Save as
    // The rows before the filter (survey/Filter.h); valid only while filterAktiv.
    std::shared_ptr<const Filtersicherung> filterSicherung;
    // What the file it was read from held and the survey could not take (merge: its files). A
    // save that would write less asks first; once saved, the file holds what the survey shows.
    Lesebericht gelesen;

    // A new survey: empty table of 20 rows with row 1 SURVDATE = heute and CLUSTER, TEAM, ID,
    // HH "1"; survey name, cluster table, training, mortality emptied; default variable table;
    // the other page inputs and the options keep their values.
    void Neu(const std::string& heute);
};

// The separator of the survey's dates: the system's first character, "." when it has none.
std::string SurveyDatumstrenner();
// A date in the system's short date format, as the survey writes it.
std::string SurveyDatumstext(const Kalenderdatum& d);
// Today's date in the system's short date format.
std::string HeuteText();

// ---- The modified mark ---------------------------------------------------------------------

enum class SurveyEreignis {
    Tippen,              // a key typed into the data grid
    NeueZeile,
    ZeileEinfuegen,
    ZeilenLoeschen,
    VariableHinzufuegen,
    VariableLoeschen,
    VariablenansichtGeaendert,   // a name or type changed in the Variable View
    Sortieren,
    Einfuegen,           // TAB text pasted
    ReferenzWechsel,
    SeitenEingabe,       // typing in the planning, training, mortality, results or options page
    Neu,
    Oeffnen,
    Import,
    Gespeichert,         // a save that wrote the file
    SpeichernFehlgeschlagen,
    SpeichernAbgebrochen,
    Reaktivierung,       // the window became active again
    Startlayout,
};

// The mark after the event, from the mark before it. One table for every command.
bool MarkeNach(SurveyEreignis e, bool vorher);

// ---- Recent files ----------------------------------------------------------------------------

inline constexpr size_t MaxSurveyDateiname = 120;
// Entries 1..3 move to 2..4, entry 1 becomes the name (cut to 120 characters). An entry equal to
// the name stays, so a file opened and saved is listed twice.
void ZuletztGeoeffnet(Feld<std::string, 1, 4>& liste, const std::string& name);
// A click on entry i: it moves to the first place, the entries above it move down one. Returns
// its name.
std::string ZuletztGewaehlt(Feld<std::string, 1, 4>& liste, int i);

// ---- Start layouts (second command-line argument) ---------------------------------------------

struct Startlayout {
    enum class Seite { Keine, Planung, Training, Optionen, ErgebnisseMortalitaet };
    bool eingeschraenkt = false;  // the reduced settings layout ("SETTINGS...")
    bool ohneTrainingUndOptionen = false;
    bool nurMortalitaet = false;  // "MORTALITY"
    Seite seite = Seite::Keine;
    bool operator==(const Startlayout&) const = default;
};
Startlayout BestimmeStartlayout(const std::string& startmodus);

// The extension test of the survey's files, ignoring case.
bool EndetAuf(const std::string& name, const std::string& endung);

}  // namespace kestrum
