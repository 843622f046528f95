/*
 * Reads an EpiInfo ".rec" text into an Importdatei: the first line gives the field count, the next
 * lines give the field names and widths, and the rest holds the records, each spread over a fixed
 * number of lines. Every field line is read to get the total record width W. Only the first
 * VieleImportfelder fields become import_typ entries with a name, a start from 1 and a width. Each
 * record's lines are cut or padded to EpiZeichenProZeile characters, joined, then cut or padded to
 * W, so every stored record has exactly W characters. A field limit, a record limit or a cut last
 * record is noted in hinweise, not thrown.
 */
#include "survey/EpiInfo.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <charconv>

namespace kestrum {

namespace {

// Only blanks are trimmed; TABs and CRs stay.
std::string Getrimmt(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A whole number of digits only; false for anything else (a sign, a decimal, too many digits).
bool Ganzzahl(const std::string& s, long long& wert) {
    // The length limit keeps any value well inside long long, so from_chars cannot overflow here.
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return ec == std::errc() && p == s.data() + s.size();
}

// Control characters below 0x20, TAB and CR among them, become blanks; this is used for names and
// for text quoted in messages.
std::string Zeichenweise(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

}  // namespace

int EpiZeilenProSatz(int satzbreite) {
    // Rounds up: W = 156 gives (156 + 77) / 78 = 2 lines, and W = 157 gives 3. A width of 0 still
    // takes one line.
    return std::max(1, (satzbreite + EpiZeichenProZeile - 1) / EpiZeichenProZeile);
}

Importdatei LiesEpiInfo(const std::string& inhaltRoh, const std::string& name) {
    Importdatei d;
    d.art = Importart::EpiInfo;
    d.name = name;
    // DOS programs end a text file with 0x1A; nothing after it is data.
    const std::string inhalt = inhaltRoh.substr(0, inhaltRoh.find('\x1A'));
    std::vector<std::string> zeilen = TeileZeilen(inhalt);
    if (zeilen.empty()) throw EinAusgabeFehler(NichtLesbar(name, "The file is empty."));

    const std::string erste = Getrimmt(zeilen[0]);
    // The count is the text before the first blank, so "12 fields" gives "12".
    const std::string zahl = erste.substr(0, erste.find(' '));
    long long anzahl = 0;
    if (!Ganzzahl(zahl, anzahl))
        throw EinAusgabeFehler(NichtLesbar(name, "Its first line does not begin with the number of fields (\"" +
                                                     Zeichenweise(zahl.substr(0, 20)) + "\")."));
    if (anzahl > static_cast<long long>(zeilen.size()) - 1)
        throw EinAusgabeFehler(NichtLesbar(name, "Its first line announces " + std::to_string(anzahl) +
                                                     " fields, but the file has only " +
                                                     std::to_string(zeilen.size() - 1) + " lines after it."));

    // Every field is read to find where the records start and how wide they are; the first 240
    // are imported.
    int breiteSumme = 0;
    for (long long i = 0; i < anzahl; ++i) {
        const std::string& z = zeilen[static_cast<size_t>(i) + 1];
        // Characters 39..40 are indexes 38 and 39. A shorter line gives an empty or one-character
        // text; an empty text fails Ganzzahl.
        const std::string breiteText = Getrimmt(z.size() > 38 ? z.substr(38, 2) : std::string());
        long long breite = 0;
        if (!Ganzzahl(breiteText, breite))
            throw EinAusgabeFehler(NichtLesbar(
                name, "The width of field " + std::to_string(i + 1) + " (characters 39 and 40 of line " +
                          std::to_string(i + 2) + ") is no whole number: \"" + Zeichenweise(breiteText) + "\"."));
        if (i < VieleImportfelder) {
            import_typ f;
            // The name is taken from characters 2..13. A blank name becomes VAR plus the field
            // number, e.g. VAR3 for the third field.
            f.name = Getrimmt(Zeichenweise(z.size() > 1 ? z.substr(1, 12) : std::string()));
            if (f.name.empty()) f.name = "VAR" + std::to_string(i + 1);
            // Starts count from 1: widths 5 and 3 put field 1 at 1 and field 2 at 6.
            f.start = breiteSumme + 1;
            f.breite = static_cast<int>(breite);
            d.felder.push_back(std::move(f));
        }
        breiteSumme += static_cast<int>(breite);  // at most 99 each: no overflow
    }
    if (anzahl > VieleImportfelder)
        d.hinweise.push_back("The file has " + std::to_string(anzahl) + " fields; the first " +
                             std::to_string(VieleImportfelder) + " were read.");

    // Records begin on the line after the last field line; with 3 fields that is index 4.
    size_t erster = static_cast<size_t>(anzahl) + 1;
    // Lines of blanks only at the end are dropped, so they are not read as records.
    size_t ende = zeilen.size();
    while (ende > erster && zeilen[ende - 1].find_first_not_of(' ') == std::string::npos) --ende;
    const size_t proSatz = static_cast<size_t>(EpiZeilenProSatz(breiteSumme));
    d.saetze.reserve((ende - erster) / proSatz + 1);
    // Each record starts proSatz lines after the one before: with W = 200, proSatz is 3.
    for (size_t z = erster; z < ende; z += proSatz) {
        // The cap is checked only while lines remain, so the note appears only when more lines
        // than the records kept are left.
        if (d.saetze.size() == MaxImportsaetze) {
            d.hinweise.push_back("The file holds more than " + std::to_string(MaxImportsaetze) +
                                 " records; the rest was not read.");
            break;
        }
        std::string satz;
        satz.reserve(proSatz * EpiZeichenProZeile);
        for (size_t k = 0; k < proSatz && z + k < ende; ++k) {
            std::string teil = zeilen[z + k].substr(0, EpiZeichenProZeile);
            // Short lines are padded with blanks so that each field keeps its fixed place in the
            // joined record.
            teil.resize(EpiZeichenProZeile, ' ');
            satz += teil;
        }
        // A record that runs past the end is kept with blanks for the missing part; the number in
        // the note counts from 1.
        if (z + proSatz > ende)
            d.hinweise.push_back("The last record (" + std::to_string(d.saetze.size() + 1) +
                                 ") is incomplete: the file ends inside it. What it holds was read.");
        // Cutting to W drops the padding after the last field: W = 100 over two lines is 156
        // characters cut to 100.
        satz.resize(static_cast<size_t>(std::max(breiteSumme, 0)), ' ');
        d.saetze.push_back(std::move(satz));
    }
    return d;
}

}  // namespace kestrum
