#pragma once
// The plan file "*.epl" (also "foodfreq.dat", "noname.epl", "diet.epl", ...): one TAB line per
// plan row, then line A (the person, fixed columns with "#" sections), line B (the child's
// measurements, TAB-terminated fields) and line C (the plan information text). CP1252, CRLF.
// Plans of earlier versions (fixed columns, no TAB) are converted in place before reading.
//
// How the plan window uses it:
//   Open:  Planinhalt neu; neu.person = Personendaten;
//          if (LiesPlan(pfad, neu)) { adopt neu.plan, Personendaten = neu.person,
//              UebernehmeAnthro(neu.anthro) when neu.mitAnthro; file name, caption, recompute }
//          (an unreadable line B: anthroUnlesbar, the child data are the new-plan ones);
//          LiesPlan throws EinAusgabeFehler for a file it cannot read,
//          and returns false when the user cancelled at an unknown food code; in both cases
//          nothing was adopted, so the open plan, its name and its modified mark stay.
//   Save:  SchreibePlan(pfad, plan, Personendaten, AnthroZeilenFelder());  (temp + rename)
//   Recent files and last folder: NeuerLetzterPlan, WaehleLetztenPlan, SetzeLetztenOrdner on
//          the settings fields; DateiListeBeschriftung for the menu captions (keep the path in
//          the item's data, not in its caption).
#include "core/Feld.h"
#include "core/Lesebericht.h"
#include "core/Person.h"
#include "plan/PlanModell.h"
#include <string>

namespace kestrum {

// Widths of the fixed columns of line A; values beyond them are stored clamped.
inline constexpr int MaxTage = 99;
inline constexpr int MaxPlanGruppe = 30;
inline constexpr int MaxGroesse = 999;
inline constexpr int MaxGewicht = 999;
inline constexpr int MaxAlter = 99;
inline constexpr int MaxMinuten = 9999;
inline constexpr int MaxRate = 99;
inline constexpr int MaxKoerperfett = 99;
inline constexpr int MaxUmfang = 999;  // waist, hip

// The groups the plan window offers: those of the recommendation file, at most the first 30 (all
// 30 while no file has been loaded).
int AngeboteneGruppen();

// Line A. Writing clamps every number to its field and replaces a "#" inside a name, so that
// the line reads back as written.
std::string PersonZeile(const person_typ& p);
// Parses a person line (current form with "#", or the old form without) into p. Days 0 become
// 1; a group outside 1..30 becomes 2. An unreadable number ends the parse; what was read
// before it stays.
void LiesPersonZeile(const std::string& zeile, person_typ& p);

// Line B as stored: dates, length in thousandths of a cm, weight in g, sex, age in days.
struct AnthroFelder {
    int geburtTag = 0, geburtMonat = 0, geburtJahr = 0;
    int messTag = 0, messMonat = 0, messJahr = 0;
    int laenge = 0;     // cm x 1000
    int gewicht = 0;    // g
    std::string geschlecht;
    double alterTage = -1;  // -1 = not given
};
std::string AnthroZeile(const AnthroFelder& a);
// Throws KonvertierungsFehler for a field that is not a whole number. A length between 300 and
// 2500 (millimetres of an older version) is converted to thousandths of a cm.
AnthroFelder LiesAnthroFelder(const std::string& zeile);
// The fields of the shared AnthroDaten, and back (then the indices are computed).
AnthroFelder AnthroZeilenFelder();
void UebernehmeAnthro(const AnthroFelder& a);
// Line B from Zeile into AnthroDaten, then the indices.
void LiesAnthroZeile();

// Appends the plan rows 1..L (L the last used row) to text, each line ending in CRLF:
// "amount TAB code TAB name TAB portion" (the amount empty for a food without one), or
// "TAB TAB name" for a heading.
void SchreibePlanzeilen(std::string& text, const PlanModell& plan);
// Appends lines A, B and C.
void SchreibePersonZeilen(std::string& text, const person_typ& p, const AnthroFelder& a);
// The whole file, written to a temporary file and renamed over the old one. Throws
// EinAusgabeFehler; the old file then stays.
void SchreibePlan(const std::string& pfad, const PlanModell& plan, const person_typ& p,
                  const AnthroFelder& a);

// The person of a new plan (what New starts with), without changing Personendaten.
person_typ NeuePlanperson();

// A person line by its whole form: "a", days, group, height, weight, age in their columns, the
// sex "m", "w" or a blank (not given), no TAB. Old lines (no "#") and lines of the current form both pass.
bool IstPersonZeile(const std::string& zeile);
// Like LiesPersonZeile, but a field that cannot be read keeps the value p has and the parse goes
// on with the next field. False when some field could not be read or sections are missing.
bool LiesPersonZeileGanz(const std::string& zeile, person_typ& p);

// One row of a plan file as it stands there: every line before line A is one row.
struct Plandateizeile {
    long zeile = 0;        // 1-based line in the file
    std::string menge;     // the amount field as written ("150", "12,5"; a heading's is not used)
    std::string code;      // empty for a heading or an empty row
    std::string name;      // the name field as written (the table's name is the row's name)
    std::string portion;
    int lebensmittel = 0;  // index into the food table; 0 when the code is empty or not there
    float gramm = 0;       // the amount in g: 0 without one, for an unreadable or a negative one
};

// What the one plan reader gives every window that reads a plan file.
struct Plandaten {
    std::vector<Plandateizeile> zeilen;
    person_typ person;          // the given person (a new plan's) with line A read over it
    bool mitPerson = false;     // line A was found (perhaps damaged)
    AnthroFelder anthro;
    bool mitAnthro = false;     // line B was read
    bool anthroUnlesbar = false;  // a line B stood there and cannot be read
    Lesebericht bericht;        // what could not be placed, named by line
    // The part of it that changes an evaluation's figures without the evaluation saying so
    // itself: unreadable or negative amounts, lines that are no rows, a damaged line A, a
    // converted file. What the evaluations name on their own (foods the table lacks) or what
    // costs them nothing (empty lines, a TAB read as a blank, no person line) is left out.
    Lesebericht auswertungsbericht;
};
// The rows are the lines before line A. Line A is known by its form (IstPersonZeile): the last
// such line with at most lines B and C after it, else the last one; without one, the last line
// beginning with "a", holding no TAB, with at most two lines after it is taken as a damaged line
// A. Lines after line C, rows that are no plan row, codes the table lacks, unreadable or negative
// amounts and extra TABs are reported (by line) and read on past.
Plandaten LiesPlandatenZeilen(const std::vector<std::string>& zeilen, const std::string& datei,
                              const person_typ& vorgabe);
// The file (an old layout converted first; its report joins the read report). Throws
// EinAusgabeFehler when it cannot be read or is no plan file.
Plandaten LiesPlandaten(const std::string& pfad, const person_typ& vorgabe);

// What a plan file holds, as the plan window adopts it.
struct Planinhalt {
    PlanModell plan;
    person_typ person;          // the new-plan person with line A read over it
    AnthroFelder anthro;
    bool mitAnthro = false;     // the file had line B
    bool anthroUnlesbar = false;  // it had one that cannot be read (anthro stays as it was)
    int verworfeneZeilen = 0;   // plan rows beyond row 399 (named in the report)
    Lesebericht bericht;        // the window shows it once (ZeigeLesebericht)
};
// Reads the file (converting an old layout first) through LiesPlandaten. A row whose code the
// table lacks is kept as it stands (code, the file's name, amount, portion) and counts nothing.
// Nothing is shown: the report is the caller's to show. Throws EinAusgabeFehler when the file
// cannot be read or is no plan file. Always true (the result of earlier versions).
bool LiesPlan(const std::string& pfad, Planinhalt& ziel);
// The same from the file's lines (no conversion).
bool LiesPlanZeilen(const std::vector<std::string>& zeilen, Planinhalt& ziel, const std::string& datei = {});

// Converts a plan of the old fixed-column layout in place; the original stays beside it as its
// ".bak" copy (week.epl -> week.bak). Returns true when it converted. A current file, a file
// whose first line is a person line, an empty or an unreadable file is left alone (false). A
// file whose first line has no TAB but that is no old plan either (IstAltePlandatei) is refused
// with EinAusgabeFehler and left exactly as it was.
// When name.bak already exists the original is kept under the first free "name-N.bak" and that
// is said in `bericht`.
bool PlanUmstellen(const std::string& pfad);
bool PlanUmstellen(const std::string& pfad, Lesebericht& bericht);
// The old layout by its own structure: every line before the first line beginning with "a" is
// empty, a heading or a fixed-column food row, and that line is a person line.
bool IstAltePlandatei(const std::vector<std::string>& zeilen);
// One old plan row in the current layout.
std::string AlteZeileUmstellen(const std::string& zeile);

// Recent plan files, newest first. Puts the path first (a path already in the list moves up,
// the others move down one place). A path longer than the field holds is not stored: false.
bool NeuerLetzterPlan(Feld<std::string, 1, 4>& liste, const std::string& pfad);
// Item n (1..4) chosen: it moves to the first place, the ones before it down. Returns its path.
std::string WaehleLetztenPlan(Feld<std::string, 1, 4>& liste, int n);
// "&n " and the path (cut to 123 characters).
std::string DateiListeBeschriftung(int n, const std::string& pfad);
// letzterOrdner = folder, unless it does not fit its field (then it stays): false.
bool SetzeLetztenOrdner(std::string& feld, const std::string& ordner);
// Window caption: language text 48, " ", the file name, two blanks, the plan information.
std::string Plantitel(const std::string& pfad, const std::string& info);

}  // namespace kestrum
