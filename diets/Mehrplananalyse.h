#pragma once
// The analysis of several plans: every chosen plan file is read into a record of its own and
// summed per day; the work files "result.txt" (one line per plan: days, energy requirement,
// nutrients per day with their energy shares, the person), "group.txt" (grams per day of the
// 210 food subgroups), "lm.txt" (one line per food row), "meals.txt" (one line per meal block)
// and "lm1.txt" (the food listing before its recipes were split) are written to the program
// folder; the mean per day over the plans then goes to a report (RTF, with the analysis
// section and the counselling letter for the last plan's person), to the bar chart, or to a
// spreadsheet table joined from the work files. No Qt Widgets here; the window TManalys reads
// its controls into MehrplanOptionen and hands each file to Mehrplananalyse::Plan.
//
// Every number of the work files follows the system decimal separator. Energy shares always
// use protein, fat, carbohydrate and alcohol (17, 37, 17, 29 kJ per gram), selected or not.
#include "core/Person.h"
#include "diets/Mehrplandatei.h"
#include "plan/Analyse.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

struct Kommentardatei;

inline constexpr const char* Ergebnisdateiname = "result.txt";
inline constexpr const char* Untergruppendateiname = "group.txt";
inline constexpr const char* Listendateiname = "lm.txt";
inline constexpr const char* Listendateiname1 = "lm1.txt";
inline constexpr const char* Mahlzeitendateiname = "meals.txt";
// The 21 group letters of the subgroup table; the code's second character is the subgroup.
inline constexpr const char* Untergruppenbuchstaben = "BCDEFGHJKLMNPQRSTUVWZ";

enum class MehrplanAusgabe { Tabelle, Text, Grafik };

// The choices of the window.
struct MehrplanOptionen {
    MehrplanAusgabe ausgabe = MehrplanAusgabe::Tabelle;
    bool lmRtf = false;            // food listing in the report ("AusgabeLM")
    bool kommentar = false;        // comment and counselling letter ("Kommentar1")
    bool mahlzeiten = false;       // meal analysis ("Mahlzeitenanalyse")
    bool unbekannt = false;        // shares of foods without a value ("Nicht_Berechenbar")
    bool lmTabelle = false;        // food listing in the table ("AusgabeLM_Excel")
    bool rezepte = false;          // recipes split in that listing ("Aufloesung_Rez")
    bool zusammengefasst = false;  // that listing merged to one line per food ("RadioGroup1")

    bool operator==(const MehrplanOptionen&) const = default;
};

// The controls whose click keeps the choices consistent.
enum class MehrplanKlick { Tabelle, Text, Grafik, LmRtf, Kommentar, Mahlzeiten, Unbekannt, LmTabelle, Rezepte };
// The choices after the user's click on `k`; `o` already holds the clicked control's new state.
// A rule acts when its control becomes checked and never undoes the click itself:
//  - spreadsheet output clears the report's listing and comment; text output clears the meal
//    analysis and the unknown shares; chart output clears all four;
//  - the report's listing or the comment choose text output;
//  - the meal analysis, the unknown shares and the two listing choices of the table choose the
//    spreadsheet output; splitting recipes also checks the table's listing, and clearing that
//    listing clears the split.
MehrplanOptionen NachKlick(MehrplanOptionen o, MehrplanKlick k);

// One plan's line of each work file and what the report and the mean need of it.
class Mehrplananalyse {
public:
    // `personName`: the open plan's person, named in the title of the counselling report.
    // `einleitung`: line 4 of "comment.dat" (the letter's introduction), used with the comment.
    Mehrplananalyse(const MehrplanOptionen& o, const Rezeptaufloesung& rezepte, std::string personName = {},
                    std::string einleitung = {});

    // Adds the plan: its line to every work file, its sums per day to the total.
    void Plan(const Mehrplan& p);

    int Plaene() const { return plaene_; }
    // The mean per day over the plans (energy in kJ); the selected nutrients and 3, 4, 5, 9.
    Naehrstoffvektor Mittel() const;
    // The person of the last plan read (the default person before any).
    const person_typ& LetztePerson() const { return letztePerson_; }
    // The days of each plan, in the order read.
    const std::vector<int>& TageJePlan() const { return tage_; }
    // The plain entries of rows whose code the food table does not know: language text 314,
    // the file name, the row's name.
    const std::vector<std::string>& Unbekannt() const { return unbekannt_; }

    // Work files as written (CP1252, CRLF). "lm.txt" with its recipes split when that was chosen;
    // "lm1.txt" and "meals.txt" are empty when not written.
    std::string Ergebnisdatei() const { return result_; }
    std::string Untergruppendatei() const { return group_; }
    const std::string& Listendatei() const;
    std::string Listendatei1() const;
    std::string Mahlzeitendatei() const;
    bool MitListe() const { return o_.lmTabelle; }
    bool MitMahlzeiten() const { return o_.mahlzeiten && plaene_ > 0; }
    bool MitAufloesung() const { return o_.lmTabelle && o_.rezepte && o_.ausgabe == MehrplanAusgabe::Tabelle; }
    // Writes the work files into the folder (with its trailing "/"). Throws EinAusgabeFehler.
    void SchreibeArbeitsdateien(const std::string& ordner) const;

    // The report: its head, the listing or the plan names, the unknown entries, then the analysis
    // section of the mean for the last plan's person (RtfAnalyse) and, with `kommentare` (read
    // on from line 5), the counselling letter's sections for that person, appending no files.
    // Without the closing brace, which the document output adds. The plan window's person data,
    // totals and reference stay as they were.
    std::string Bericht(Kommentardatei* kommentare = nullptr) const;
    // The spreadsheet table (LF line ends): result title with the unknown entries, the results,
    // the meals, the food listing (as chosen: detailed, merged, recipes split), the subgroups,
    // then the lines of the food-group file `gruppen` (empty: left out).
    std::string Tabelle(const std::vector<std::string>& gruppen) const;

    // The lines of the merged food listing: one line per food code of "lm.txt" (exact code),
    // amounts added, the values computed again from the total; the heading line first.
    std::vector<std::string> ZusammengefassteListe() const;

private:
    std::string Zahl2(double wert) const;
    std::string LmZeile(const std::string& plan, const std::string& code, const std::string& name,
                        const std::string& menge, double gramm, int lm, bool mitAnteil) const;
    void Mahlzeiten(const Mehrplan& p, const std::vector<std::pair<int, float>>& posten);

    MehrplanOptionen o_;
    const Rezeptaufloesung& rezepte_;
    std::vector<int> auswahl_;
    float faktor_ = 1;
    int plaene_ = 0;
    Naehrstoffvektor summe_{};  // sum of the plans' values per day
    person_typ letztePerson_;
    std::vector<int> tage_;
    std::vector<std::string> unbekannt_;
    std::string result_, group_, lm_, lmAufgeloest_, meals_;
    // The lines of the food listing by code, amount as written and grams (the merged listing).
    struct Listenposten {
        std::string code, menge;
        double gramm = 0;
    };
    std::vector<Listenposten> posten_, postenAufgeloest_;
    std::string rtf_;       // the report begun: head, title, per plan the listing
    std::string namen_;     // names of the plans, each followed by ", "
};

}  // namespace kestrum
