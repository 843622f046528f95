#pragma once
// The documents made from client data: the client report (RTF, with the evaluation of the linked
// plans and the analysis of their mean per day), the export of a whole database as a TAB table,
// and the blank questionnaire from "fragebogen.rtf". Each returns the text for `Dokument`; an RTF
// text is held without its final brace, which ZeigeRtf adds. Every text of the client's goes
// through RtfText. No Qt here.
#include "clients/Klientendatei.h"

#include <array>
#include <string>
#include <vector>

namespace kestrum {

inline constexpr const char* Fragebogendatei = "fragebogen.rtf";

struct Berichtsoptionen {
    bool mitPlaenen = false;        // evaluate the linked plans (reportMitPlaenen)
    bool mitLebensmitteln = false;  // list the foods of each plan (reportMitLebensmitteln)
};

// The report of the record as shown. Feldnamen 1..15 give the general captions; the header the
// specific and progress names. With the plan evaluation, the plans are read into records of their
// own; the analysis compares their mean per day with the comparison group's reference for the
// person of the last plan read. The plan window's person data, totals and reference stay as they
// were. A linked plan that cannot be read is listed.
std::string Klientenbericht(const klient_typ& k, const Datenbankkopf& kopf,
                            const std::array<std::string, 2>& geschlechter, const Berichtsoptionen& optionen);

// The number (1..50) of the last recommendation group named exactly `name`; 0 for none (an empty
// name matches no group).
int VergleichsgruppeNummer(const std::string& name);

// The database as a table: a header line, then for each key in the given order (the sorted
// list) the first record under it: its fixed cells, its progress rows and its linked plans side
// by side. The specific fields stand under the headings of their names, also when names between
// them are empty; the progress cells under their columns, unnamed columns before the last named
// one included. Lines end with a line feed.
std::string Klientenexport(const Klientendatenbank& db, const std::vector<std::string>& schluessel,
                           const std::array<std::string, 2>& geschlechter, const std::vector<int>& auswahl);

// The questionnaire from the template bytes: "SD01:" .. "SD12:" get the specific names (a
// placeholder without a name is removed with the 12 characters of its answer line), "VD01" ..
// "VD08" the names of progress columns 1..8. A placeholder the template lacks is skipped.
std::string Fragebogen(const std::string& vorlage, const std::array<std::string, SpezifischeFelder>& spezifisch,
                       const std::array<std::string, MaxVerlaufsspalten>& verlauf);

}  // namespace kestrum
