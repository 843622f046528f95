/*
 * Keeps the variable table, a fixed grid of 255 rows by 6 cells whose row k describes column k of
 * a SurveyTabelle, and the functions that keep the two tables aligned. Adding or deleting a
 * variable shifts survey columns and vsg rows by the same index. The Variable View copies grid
 * names into vsg on showing. On leaving, LeereNamenZurueck and then VariablenansichtVerlassen
 * write names back and settle missing or unknown types. Small helpers normalise typed names, type
 * texts and numeric cells.
 */
#include "survey/Variablen.h"
#include "core/Hilfen.h"
#include "platform/Fehler.h"

#include <algorithm>

namespace kestrum {

namespace {
// Returned by reference for any cell outside the table, so Zelle never throws.
const std::string leer;
}

const std::string& Variablentabelle::Zelle(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= vsg::Spalten || zeile < 0 || zeile >= vsg::Zeilen) return leer;
    return z_[static_cast<size_t>(zeile)][static_cast<size_t>(spalte)];
}

void Variablentabelle::Setze(int spalte, int zeile, std::string text) {
    if (spalte < 0 || spalte >= vsg::Spalten || zeile < 0 || zeile >= vsg::Zeilen)
        throw BereichsFehler("Range check error: variable table cell (" + std::to_string(spalte) + ", " +
                             std::to_string(zeile) + ") outside the table");
    z_[static_cast<size_t>(zeile)][static_cast<size_t>(spalte)] = std::move(text);
}

// Stops at the first empty name or at row 254: names in rows 1..15 with row 16 empty give 15.
int Variablentabelle::AnzahlBenannt() const {
    int n = 0;
    while (n + 1 < vsg::Zeilen && !Name(n + 1).empty()) ++n;
    return n;
}

void Variablentabelle::Leeren() {
    for (auto& zeile : z_)
        for (auto& s : zeile) s.clear();
}

void Variablentabelle::Neu() {
    // Clearing first means no earlier bound or free text survives; standard columns without an
    // entry below keep empty bounds, which mean no bound.
    Leeren();
    for (int k = 1; k <= spalte::LetzteStandard; ++k) {
        Setze(vsg::Name, k, StandardNamen[static_cast<size_t>(k)]);
        const char* typ = vsg::Numerisch;
        if (k == spalte::SURVDATE || k == spalte::BIRTHDAT) typ = vsg::Datum;
        if (k == spalte::SEX || k == spalte::EDEMA) typ = vsg::Zeichen;
        Setze(vsg::Typ, k, typ);
    }
    struct Bereich { int k; const char* min; const char* max; };
    static const Bereich bereiche[] = {
        {spalte::CLUSTER, "1", "500"}, {spalte::TEAM, "1", "20"},    {spalte::MONTHS, "6", "59.99"},
        {spalte::WEIGHT, "3", "31"},   {spalte::HEIGHT, "54", "124"}, {spalte::WAZ, "-5", "5"},
        {spalte::HAZ, "-5", "3"},      {spalte::WHZ, "-4", "5"},
    };
    for (const auto& b : bereiche) {
        Setze(vsg::Min, b.k, b.min);
        Setze(vsg::Max, b.k, b.max);
    }
}

void Variablentabelle::ZeileEntfernen(int k) {
    // Row 0 holds the headings and cannot be removed.
    if (k < 1 || k >= vsg::Zeilen) return;
    for (int i = k; i < vsg::Zeilen - 1; ++i) z_[static_cast<size_t>(i)] = z_[static_cast<size_t>(i + 1)];
    // The last row becomes default strings, all empty.
    z_[vsg::Zeilen - 1] = {};
}

std::string NumerischeZelle(const std::string& text) {
    return StrToZahl(text) == Ungueltig ? text : ZuDezimalZeichen(text);
}

const char* TypNachWerten(const std::vector<std::string>& werte) {
    for (const auto& w : werte)
        if (!OhneAnfLeer(w).empty() && StrToZahl(w) == Ungueltig) return vsg::Zeichen;
    return vsg::Numerisch;
}

std::string GetippterTyp(const std::string& text) {
    std::string t = OhneAnfLeer(OhneEndLeer(text));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* typ : {vsg::Numerisch, vsg::Datum, vsg::Zeichen})
        if (t == typ || t == std::string(1, typ[0])) return typ;
    return {};
}

std::string Grossbuchstaben(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool NameMitSteuerzeichen(const std::string& name) { return name.find_first_of("\t\r\n") != std::string::npos; }

// The cut counts bytes; an answer shorter than 8 is kept whole.
std::string VariablenName(const std::string& antwort) { return Grossbuchstaben(antwort.substr(0, 8)); }

VariablenErgebnis VariableHinzufuegen(SurveyTabelle& t, Variablentabelle& v, int aktuelleSpalte,
                                      const std::string& antwort, int& zielspalte) {
    // Left at 0 on every refusal.
    zielspalte = 0;
    if (aktuelleSpalte < spalte::ErsteZusatz) return VariablenErgebnis::NichtStandard;
    const std::string name = VariablenName(antwort);
    if (name.empty()) return VariablenErgebnis::KeinName;
    // Checks the whole answer, so a TAB past the 8th character also refuses the name.
    if (NameMitSteuerzeichen(antwort)) return VariablenErgebnis::Ungueltig;
    if (aktuelleSpalte > MaxSurveySpalten - 1) return VariablenErgebnis::KeinPlatz;

    int ziel = aktuelleSpalte;
    // An unnamed current column moves the target left: names up to 17 and current column 20 give
    // target 18.
    if (t.Name(ziel).empty()) {
        while (ziel > 1 && t.Name(ziel - 1).empty()) --ziel;
    }
    // The first unnamed column after the target takes the shift; a full grid has none.
    const int neueSpalten = std::min(t.Spalten() + 1, MaxSurveySpalten);
    int g = ziel + 1;
    while (g < neueSpalten && !t.Name(g).empty()) ++g;
    // g must also be a vsg row, or the row shift below would throw.
    if (g >= neueSpalten || g >= vsg::Zeilen) return VariablenErgebnis::KeinPlatz;

    t.SetzeSpalten(neueSpalten);
    t.SpaltenNachRechts(ziel, g);
    t.Setze(ziel, 0, name);

    // The vsg rows follow the columns that moved, so row k keeps describing column k.
    for (int k = g; k > ziel; --k)
        for (int s = 0; s < vsg::Spalten; ++s) v.Setze(s, k, v.Zelle(s, k - 1));
    // Clears the target row, so the new variable inherits no bounds or texts from the one that
    // moved.
    for (int s = 0; s < vsg::Spalten; ++s) v.Setze(s, ziel, "");
    v.Setze(vsg::Name, ziel, name);
    v.Setze(vsg::Typ, ziel, vsg::Numerisch);
    zielspalte = ziel;
    return VariablenErgebnis::Erledigt;
}

VariablenErgebnis VariableLoeschen(SurveyTabelle& t, Variablentabelle& v, int c) {
    if (c < spalte::ErsteZusatz) return VariablenErgebnis::NichtStandard;
    if (c >= t.Spalten()) return VariablenErgebnis::KeinPlatz;
    // The same index goes from both tables, keeping row k describing column k.
    t.SpalteEntfernen(c);
    v.ZeileEntfernen(c);
    return VariablenErgebnis::Erledigt;
}

void VariablenansichtZeigen(const SurveyTabelle& t, Variablentabelle& v) {
    // Capped at 254 so Setze never throws; names after the first gap are not copied.
    const int n = std::min(t.AnzahlNamen(), vsg::Zeilen - 1);
    for (int k = 1; k <= n; ++k) v.Setze(vsg::Name, k, t.Name(k));
}

std::vector<int> LeereNamenZurueck(const SurveyTabelle& t, Variablentabelle& v) {
    // The rows of the grid's columns: those are the variables the view shows.
    int letzte = 0;
    for (int k = 1; k < vsg::Zeilen && k < t.Spalten(); ++k)
        if (!v.Name(k).empty()) letzte = k;
    std::vector<int> zurueck;
    // Only rows before the last named one are refilled; empty names after it stay empty.
    for (int k = 1; k < letzte; ++k) {
        if (!v.Name(k).empty()) continue;
        // Row 3 emptied gets "TEAM"; row 20 with no grid name gets "VAR20".
        std::string name = k <= spalte::LetzteStandard ? StandardNamen[static_cast<size_t>(k)] : t.Name(k);
        if (name.empty()) name = "VAR" + std::to_string(k);
        v.Setze(vsg::Name, k, name);
        zurueck.push_back(k);
    }
    return zurueck;
}

bool VariablenansichtVerlassen(SurveyTabelle& t, Variablentabelle& v) {
    bool geaendert = false;
    // Only added columns are renamed; standard names in the grid never change here.
    for (int c = spalte::ErsteZusatz; c < t.Spalten() && c < vsg::Zeilen; ++c) {
        std::string name;
        for (char ch : Grossbuchstaben(v.Name(c)))
            if (ch != '\t' && ch != '\r' && ch != '\n') name += ch;
        if (name != v.Name(c)) v.Setze(vsg::Name, c, name);
        if (t.Name(c) != name) {
            t.Setze(c, 0, name);
            geaendert = true;
        }
    }
    // Types are settled for every named row, standard ones included.
    for (int k = 1; k < vsg::Zeilen; ++k) {
        if (v.Name(k).empty()) continue;
        const std::string& typ = v.Typ(k);
        if (typ.empty()) {
            // A column nobody typed: its values decide, so a text column stays text.
            std::vector<std::string> werte;
            for (int r = 1; r < t.Zeilen(); ++r) werte.push_back(t.Zelle(k, r));
            v.Setze(vsg::Typ, k, TypNachWerten(werte));
            geaendert = true;
        } else if (typ != vsg::Datum && typ != vsg::Zeichen && typ != vsg::Numerisch) {
            v.Setze(vsg::Typ, k, vsg::Numerisch);
            geaendert = true;
        }
    }
    return geaendert;
}

}  // namespace kestrum
