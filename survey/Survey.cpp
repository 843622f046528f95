/*
 * Resets a survey to a new one, builds date texts with the system separator, and decides per
 * survey event whether the modified mark is set. It also keeps the list of the last four opened
 * files, reads the start mode into a start layout and compares file endings without regard to
 * case.
 */
#include "survey/Survey.h"
#include "core/Hilfen.h"

#include <algorithm>
#include <cctype>

namespace kestrum {

void Survey::Neu(const std::string& heute) {
    // Twenty empty rows with the same columns; row 1 gets the date and cluster, team, ID and
    // household "1".
    daten = SurveyTabelle(daten.Spalten(), 20);
    daten.StandardnamenSetzen();
    daten.Nummerieren();
    daten.Setze(spalte::SURVDATE, 1, heute);
    for (int c : {spalte::CLUSTER, spalte::TEAM, spalte::ID, spalte::HH}) daten.Setze(c, 1, "1");
    daten.MarkiereAutomatisch(1);  // nobody typed the first child yet
    variablen.Neu();
    planung.name.clear();
    planung.clustertabelle.clear();
    training = {};
    mortalitaet = {};
    datei.clear();
    quelle.clear();
    filterAktiv = false;
    filterSicherung.reset();
    gelesen.Leeren();
}

// Only the first character of the system separator; "." when it is empty.
std::string SurveyDatumstrenner() { return SystemDatumstrenner.empty() ? "." : SystemDatumstrenner.substr(0, 1); }

std::string SurveyDatumstext(const Kalenderdatum& d) {
    return Kurzdatum(d, SystemDatumsformat, SurveyDatumstrenner(), SystemJahrVierstellig());
}

std::string HeuteText() { return SurveyDatumstext(Heute()); }

// Returns the new modified mark after event e, given the mark before it.
bool MarkeNach(SurveyEreignis e, bool vorher) {
    using E = SurveyEreignis;
    switch (e) {
    // Every change of the data, the variables, the reference or a page's inputs sets it.
    case E::Tippen:
    case E::NeueZeile:
    case E::ZeileEinfuegen:
    case E::ZeilenLoeschen:
    case E::VariableHinzufuegen:
    case E::VariableLoeschen:
    case E::VariablenansichtGeaendert:
    case E::Sortieren:
    case E::Einfuegen:
    case E::ReferenzWechsel:
    case E::SeitenEingabe:
    // Imported or merged data live in no survey file yet.
    case E::Import:
        return true;
    // A survey that matches its file (or a new one) is not modified.
    case E::Neu:
    case E::Oeffnen:
    case E::Gespeichert:
        return false;
    // Nothing was written, nothing was changed: the mark stays as it was, so closing still asks.
    case E::SpeichernFehlgeschlagen:
    case E::SpeichernAbgebrochen:
    case E::Reaktivierung:
    case E::Startlayout:
        return vorher;
    }
    // Reached only for a value outside the listed events; the mark then stays.
    return vorher;
}

void ZuletztGeoeffnet(Feld<std::string, 1, 4>& liste, const std::string& name) {
    // Entries 1..3 move to 2..4 and entry 4 is dropped: [a,b,c,d] opening e gives [e,a,b,c]; a
    // name already listed is not removed.
    for (int i = 4; i > 1; --i) liste[i] = liste[i - 1];
    liste[1] = name.substr(0, MaxSurveyDateiname);
}

std::string ZuletztGewaehlt(Feld<std::string, 1, 4>& liste, int i) {
    if (i < 1 || i > 4) return {};
    // Copied before the shift, which overwrites slot i: choosing 3 in [a,b,c,d] gives [c,a,b,d].
    const std::string name = liste[i];
    for (int k = i; k > 1; --k) liste[k] = liste[k - 1];
    liste[1] = name;
    return name;
}

Startlayout BestimmeStartlayout(const std::string& startmodus) {
    std::string m = startmodus;
    for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Startlayout l;
    // Any mode containing SETTINGS restricts the layout; only the four exact names also choose a
    // page.
    if (m.find("SETTINGS") != std::string::npos) {
        l.eingeschraenkt = true;
        if (m == "SETTINGS") l.seite = Startlayout::Seite::Optionen;
        else if (m == "SETTINGS2") l.seite = Startlayout::Seite::Planung;
        else if (m == "SETTINGS3") l.seite = Startlayout::Seite::Training;
        else if (m == "SETTINGS_M") {
            l.ohneTrainingUndOptionen = true;
            l.seite = Startlayout::Seite::Planung;
        }
    }
    // Checked last, so MORTALITY overrides the page of a SETTINGS mode while the restriction
    // stays.
    if (m.find("MORTALITY") != std::string::npos) {
        l.nurMortalitaet = true;
        l.seite = Startlayout::Seite::ErgebnisseMortalitaet;
    }
    return l;
}

bool EndetAuf(const std::string& name, const std::string& endung) {
    if (name.size() < endung.size()) return false;
    // Compares from the last character backwards; an empty ending always matches.
    return std::equal(endung.rbegin(), endung.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace kestrum
