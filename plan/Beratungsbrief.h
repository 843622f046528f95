#pragma once
// The counselling letter: after the plan and its analysis it assesses the body weight, gives the
// group's introduction, comments on energy and each selected nutrient from "comment.dat", lists
// foods from "deckung.dat" that would cover a shortfall, appends the user's text files, and shows
// the result through ZeigeRtf. Plain functions on Dokument; no Qt Widgets here.
//
// "comment.dat": lines 1-3 unused, line 4 the letter's introduction; a group introduction is a
// line with the group's name, one unused line, one RTF line; a subject block is a header line
// ("Gewicht", "Energie" or a nutrient's long name), then "%" (thresholds in per cent of the
// reference) or anything else (absolute amounts), then triples "<" / ">", a whole-number
// threshold, an RTF comment whose first "#" becomes the value.
// "deckung.dat": see plan/Deckungslisten.h.
#include "core/Feld.h"
#include "core/Person.h"
#include "plan/Analyse.h"
#include "plan/Deckungslisten.h"
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Kommentardateiname = "comment.dat";

// The comment file in memory with the reading position the letter moves on from.
struct Kommentardatei {
    std::vector<std::string> zeilen;
    size_t position = 0;  // index of the next line to read

    // Set by Lade for a file missing, unreadable or cut short (no introduction, or no line end
    // after its last line): the message the letter shows, naming the file.
    std::string hinweis;

    // Program folder's "comment.dat"; a missing or unreadable file gives an empty one.
    static Kommentardatei Lade();
    static Kommentardatei AusZeilen(std::vector<std::string> zeilen);
    // Skips lines 1-3 and returns line 4 (empty when the file is shorter).
    std::string Einleitung();
    // Reads on from the position to the first line beginning with the group's name; returns the
    // line after the next one (empty when there is none) and leaves the position behind it.
    std::string Gruppeneinleitung(const std::string& gruppenname);
};

// "The file ... is missing or could not be read whole, so what comes from it is left out here."
std::string DateiFehltText(const std::string& dateiname);

// What the comments measure: totals per day and reference intake with energy in the display
// unit, the person's weight and the reference weight (<= 0: no weight assessment possible).
struct Kommentarbasis {
    Naehrstoffvektor summe{};
    Feld<float, 1, 224> referenz{};
    float gewicht = 0;
    float zielgewicht = 0;
};

inline constexpr const char* SubjektGewicht = "Gewicht";
inline constexpr const char* SubjektEnergie = "Energie";
// The heading the letter shows for the weight subject.
inline constexpr const char* UeberschriftGewicht = "Body weight";

struct Kommentar {
    bool gefunden = false;  // the subject has a block in the file
    float wert = -0.5f;     // the value the thresholds are applied to
    std::string rtf;        // heading and chosen comment; empty when the value is not shown
};

// The comment on one subject ("Gewicht", "Energie" or a nutrient's long name) for nutrient
// `naehrstoff` (ignored for the weight). The header must match the whole line (trailing blanks
// ignored) and the search for a condition stops at the end of the subject's own block.
Kommentar KommentarFuer(const std::vector<std::string>& zeilen, const std::string& name, int naehrstoff,
                        const Kommentarbasis& basis);
// One comment line with its first "#" replaced by the value, followed by "\par\par ".
std::string KommentarWert(const std::string& zeile, const std::string& name, int naehrstoff,
                          const Kommentarbasis& basis);

// Language text 331..334 of the body-fat class; sex "m" is a man, anything else a woman.
int Koerperfettklasse(const std::string& geschlecht, int alter, int koerperfett);
// The body-fat sentence; empty when no body fat is given.
std::string RtfKoerperfett(const person_typ& person);

// The foods of the list with the amounts that would cover the shortfall reference - summe of
// nutrient n (energy in the display unit). Empty when there is no shortfall or no reference.
std::string RtfDeckung(const Deckungsliste& liste, int naehrstoff, float summe, float referenz);

// The sections of the letter appended to Dokument: weight assessment, group introduction,
// nutrient comments with deficit lists, the appended files (full paths; ".txt" files line by line
// as text, others as RTF). `summe` holds the plan totals per day (energy in kJ); it is not
// changed. Leaves Wunschgewicht, Gewichtsdifferenz, ReferenzBMI and ZielgewichtAbnahme set.
void BaueBeratungsbrief(Kommentardatei& kommentare, const Naehrstoffvektor& summe,
                        const std::vector<std::string>& anhaenge);
// The same, then shows the letter.
void Beratungsbrief(Kommentardatei& kommentare, const Naehrstoffvektor& summe,
                    const std::vector<std::string>& anhaenge);

// Recommendation groups whose nutrients the letter comments on (the adult groups).
bool GruppeMitNaehrstoffkommentar(int gruppe);
// What the letter says instead of the nutrient comments when the plan's energy coverage (per cent
// of the reference) lies outside 50 to 150: language text 102, its "#" the coverage.
std::string Energiehinweis(float abdeckung);

}  // namespace kestrum
