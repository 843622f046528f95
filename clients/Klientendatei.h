#pragma once
// The client database "<name>.kdb" in the program folder: six header lines opened by the byte
// 0xA7 (the twelve specific field names, the progress column names, four snippet lists), then
// the records, each opened by a key line 0xA5 + "name;first name;title", followed by the
// general line, the specific line, the notes line, the plans line and the progress rows. TAB
// fields, CP1252, CRLF; one empty line ends the file. Every rewrite goes through the ".bak"
// rotation of platform/Datei.h, so a failed write leaves the file as it was.
//
// How the client window uses it:
//   Klientendatenbank db(DatenbankPfad());
//   db.Laden();                      re-reads only when the file changed on disk
//   db.Kopf(), db.Schluessel()       header and the keys in file order (sort them for the list)
//   db.Lies(key), db.Nummer(key)     the first record under that key, its number in file order
//   db.Speichere(kopf, record, nr)   header and record: over record nr it was read from, else in
//                                    place under its key, else appended
//   db.Loesche(key), db.FuegeSpalteEin(c, name), db.LoescheSpalte(c), db.ErzeugeNeue(path)
// No Qt here.
#include "core/Feld.h"
#include "core/Lesebericht.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr int AllgemeineFelder = 15;
inline constexpr int SpezifischeFelder = 12;
inline constexpr int MaxVerlaufsspalten = 255;
inline constexpr int MaxBausteine = 50;
inline constexpr int MaxFeldname = 60;
inline constexpr int MaxKlientenDatenbankName = 100;  // the settings field
inline constexpr char KopfMarke = '\xA7';
inline constexpr char SchluesselMarke = '\xA5';
inline constexpr const char* NotizTrenner = "#11#13";
inline constexpr const char* Datenbankendung = ".kdb";

// Feldnamen 1..15: the general field captions; 16..27: the open database's specific names.
extern Feld<std::string, 1, 27> Feldnamen;
// The open database's progress column names; entry k names progress column k (grid column k-1).
extern Feld<std::string, 1, MaxVerlaufsspalten> Verlaufsspalten;

// The general fields after name, first name, title and sex (Feldnamen 5..15), as indices into
// klient_typ::weitere.
enum Allgemein : int {
    Strasse, Land, Postleitzahl, Ort, Telefon, Fax, EMail, Geburtsdatum, Koerpergroesse, Beruf,
    Vergleichsgruppe, AnzahlWeitere
};

// The captions of the 15 general fields: language texts 338..352, English defaults.
struct Feldtext {
    int text;
    const char* vorgabe;
};
inline constexpr std::array<Feldtext, AllgemeineFelder> AllgemeineFeldtexte{{
    {338, "Name"}, {339, "First name"}, {340, "Title"}, {341, "Sex"}, {342, "Street"},
    {343, "Country"}, {344, "Postcode"}, {345, "Town"}, {346, "Phone"}, {347, "Fax"},
    {348, "E-mail"}, {349, "Date of birth"}, {350, "Height"}, {351, "Profession"},
    {352, "Comparison group"},
}};

// Language text n, or the default when the description file has none (CP1252).
std::string TextOder(int n, const char* vorgabe);
// Feldnamen 1..15 from the language texts.
void SetzeAllgemeineFeldnamen();

struct Planverweis {
    std::string datum;
    std::string pfad;
    std::string text;
    bool operator==(const Planverweis&) const = default;
};

struct klient_typ {
    std::string name, vorname, titel;
    int geschlecht = -1;  // -1 none, 0 the first entry of the sex list, 1 the second
    std::array<std::string, AnzahlWeitere> weitere{};
    std::array<std::string, SpezifischeFelder> spezifisch{};
    std::vector<std::string> notizen;
    std::vector<Planverweis> plaene;
    // Progress rows; cell c of a row belongs to progress column c + 1.
    std::vector<std::vector<std::string>> verlauf;

    // name + ";" + first name + ";" + title
    std::string Schluessel() const;
    bool operator==(const klient_typ&) const = default;
};

// General field nr (1..15) as text; the sex as its entry of the sex list.
std::string AllgemeinerWert(const klient_typ& k, int nr, const std::array<std::string, 2>& geschlechter);

struct Datenbankkopf {
    std::array<std::string, SpezifischeFelder> spezifischeNamen{};
    std::array<std::string, MaxVerlaufsspalten> verlaufsspalten{};
    // General fields, specific fields, notes, progress data.
    std::array<std::vector<std::string>, 4> bausteine{};
    bool operator==(const Datenbankkopf&) const = default;

    // The grid column of the last named progress column, -1 when none is named.
    int LetzteBenannteSpalte() const;
    // Feldnamen 16..27 and Verlaufsspalten from this header.
    void InGlobale() const;
};

// --- Lines ---

// TAB fields taken one by one until nothing is left: a trailing TAB gives no extra field, an
// empty field between two TABs an empty one.
std::vector<std::string> TabFelder(const std::string& zeile);
// TAB, CR, LF and 0xA5 become blanks; in the name fields ";" too; in notes the line separator.
std::string BereinigtesFeld(const std::string& text);
klient_typ Bereinigt(const klient_typ& k);

std::vector<std::string> Kopfzeilen(const Datenbankkopf& kopf);
// The six header lines; throws EinAusgabeFehler naming `datei` for a header that is no header.
Datenbankkopf LiesKopfzeilen(const std::vector<std::string>& zeilen, const std::string& datei);

// The lines of one record (key line first), cleaned; plan rows up to the last one that holds
// anything; progress cells of the columns up to the last named one (unnamed columns before it
// included) and further up to the row's last cell that holds a text.
std::vector<std::string> Satzzeilen(const klient_typ& k, const Datenbankkopf& kopf);
// A record from its lines (key line first). Missing lines give empty fields.
klient_typ LiesSatzzeilen(const std::vector<std::string>& zeilen);
// name, first name and title of a key text.
void TeileSchluessel(const std::string& schluessel, klient_typ& k);
// The key text the writer gives a record read under `schluessel` ("Brennan;Siobhan" gives
// "Brennan;Siobhan;").
std::string Schreibschluessel(const std::string& schluessel);

// --- The file ---

class Klientendatenbank {
public:
    Klientendatenbank() = default;
    explicit Klientendatenbank(std::string pfad) : pfad_(std::move(pfad)) {}

    const std::string& Pfad() const { return pfad_; }
    // Reads the file unless it is unchanged since this object last read or wrote it. Returns
    // true when it read. Throws EinAusgabeFehler for a file that cannot be read or is no client
    // database; the object is empty then.
    bool Laden(bool erzwingen = false);
    // The same from bytes (no file). What the reader could not take as it stood goes to the
    // read report: a key line whose mark byte was changed (read as the key line), a line that is
    // no row of its record (kept as it stands, not read; an empty line before the plans line is
    // such a line), master-data lines and progress rows with more fields than their layout (read
    // by their places; a save of the record keeps the master-data fields beyond), more than
    // MaxVerlaufsspalten progress cells or names (lost at a save of that record or of the header:
    // Verluste). A file in UTF-8 is read as its CP1252 text.
    void AusText(const std::string& text);
    const Lesebericht& Bericht() const { return bericht_; }
    // What a save of record nr (and of the header with it) would not write back: ask first.
    Lesebericht Verluste(int nr) const;
    bool Geladen() const { return geladen_; }

    const Datenbankkopf& Kopf() const { return kopf_; }
    size_t Anzahl() const { return saetze_.size(); }
    // The key texts of all records in file order.
    std::vector<std::string> Schluessel() const;
    bool Enthaelt(const std::string& schluessel) const;
    // The first record under the key.
    std::optional<klient_typ> Lies(const std::string& schluessel) const;
    // The number (0-based, file order) of the first record under the key, -1 when there is none.
    int Nummer(const std::string& schluessel) const;
    // The key text of record nr as its key line holds it; empty for a number out of range.
    std::string SchluesselVon(int nr) const;
    std::optional<klient_typ> LiesNummer(int nr) const;

    // Writes the header and the record: over record `gelesenAus` (the one it was read from, by
    // number) when that record still holds the same client whatever its key line looks like,
    // else in place of the first record under its key, else appended. The record is cleaned
    // first. Returns the number of the record written. Throws EinAusgabeFehler; the file stays
    // as it was.
    int Speichere(const Datenbankkopf& kopf, const klient_typ& k, int gelesenAus = -1);
    // Writes the header alone.
    void SpeichereKopf(const Datenbankkopf& kopf);
    // Removes the first record under the key; false (nothing written) when there is none.
    bool Loesche(const std::string& schluessel);
    // A progress column at grid column c (its name in header line 2 after the first c names, an
    // empty cell after the first c cells of every progress row). False when all columns are used.
    bool FuegeSpalteEin(int c, const std::string& name);
    // Removes grid column c from line 2 and from every progress row.
    void LoescheSpalte(int c);
    // A new database at `neuerPfad`: this file's header and two empty records. Throws
    // EinAusgabeFehler when the file exists or cannot be written.
    void ErzeugeNeue(const std::string& neuerPfad) const;

    // The whole file as it is written.
    std::string Text() const;
    // Changes with every read and every write (and differs between databases), so a caller can
    // tell whether its copy of the keys is still current.
    uint64_t Stand() const { return stand_; }

private:
    struct Satz {
        std::string schluessel;
        std::vector<std::string> zeilen;  // key line first; written back as they stand
        std::vector<size_t> ausgelassen;  // lines of zeilen that are no row of the record
        Lesebericht verluste;             // what a save of this record would lose
        std::vector<std::string> Gelesen() const;  // zeilen without the ausgelassen ones
    };
    int Index(const std::string& schluessel) const;
    void NimmKopf(const Datenbankkopf& kopf);
    void Schreibe();
    void MerkeStand();

    std::string pfad_;
    bool geladen_ = false;
    std::vector<std::string> kopfzeilen_;  // as in the file (six)
    std::vector<std::string> vorspann_;    // lines between the header and the first record
    std::vector<Satz> saetze_;
    Datenbankkopf kopf_;
    Lesebericht bericht_;
    Lesebericht kopfVerluste_;  // header line 2 holds more names than a save writes
    int64_t groesse_ = -1;
    int64_t zeit_ = 0;
    uint64_t stand_ = 0;
};

// The database the settings name: program folder + its name without any folder part + ".kdb".
std::string DatenbankPfad();
// The file name of a database as the settings keep it: without folder and without ".kdb"; empty
// when it does not fit the settings field.
std::string DatenbankName(const std::string& dateiname);

}  // namespace kestrum
