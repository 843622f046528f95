/*
 * Reads an Epi Info or dBase file and builds a new survey from its records, keeping the current
 * survey's planning, results, options and reference. Vorauswahl proposes which field fills each of
 * the standard rows 1 to 12, and Plane turns an assignment into a column per field, sending every
 * other non-memo field to an added column from ErsteZusatz. NichtZugeordnet previews those added
 * names, and Importiere fills the table. While filling, it converts sex, oedema, dates and
 * numbers, then numbers the rows and computes the derived columns. Date conversion briefly
 * replaces the global DateiDatumsformat and restores it afterwards.
 */
#include "survey/Import.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "platform/Datum.h"
#include "platform/Fehler.h"
#include "survey/DbfDatei.h"
#include "survey/EpiInfo.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <filesystem>

namespace kestrum {

namespace {

// The field's start is 1-based, and a start below 1 counts as 1; substr clips at the record's end.
// Control characters become blanks before both ends are trimmed, so start 1, width 3 on "  7X"
// gives "7".
std::string Wert(const std::string& satz, const import_typ& f) {
    const size_t a = static_cast<size_t>(std::max(f.start, 1) - 1);
    if (a >= satz.size() || f.breite <= 0) return {};
    std::string s = satz.substr(a, static_cast<size_t>(f.breite));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return OhneAnfLeer(OhneEndLeer(s));
}

// Case-blind, as the survey file's reader maps names: a field "Weight" would take the place of
// WEIGHT when the survey is opened again.
bool IstStandardname(const std::string& n) {
    // Index 0 of StandardNamen is never compared; only names 1..LetzteStandard count.
    const std::string g = Grossbuchstaben(n);
    for (int c = 1; c <= spalte::LetzteStandard; ++c)
        if (g == StandardNamen[static_cast<size_t>(c)]) return true;
    return false;
}

// A dBase logical value: T/Y true, F/N false, "?" not known.
std::string LogischAlsJaNein(const std::string& w) {
    if (w == "T" || w == "t" || w == "Y" || w == "y") return "y";
    if (w == "F" || w == "f" || w == "N" || w == "n") return "n";
    if (w == "?") return {};
    // Any other text passes through unchanged.
    return w;
}

bool AchtZiffern(const std::string& s) {
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order of the file's dates while they are converted; the global comes back afterwards.
struct Dateiordnung {
    // The member initializer saves the global before the constructor body overwrites it. The
    // destructor puts it back even if the conversion throws.
    std::string vorher = DateiDatumsformat;
    explicit Dateiordnung(const std::string& o) { DateiDatumsformat = o; }
    ~Dateiordnung() { DateiDatumsformat = vorher; }
};

}  // namespace

std::string NichtLesbar(const std::string& name, const std::string& grund) {
    return std::string(DateiNichtLesbar) + ": " + name + "\n" + grund;
}

// Every file not ending in ".rec" is read as dBase.
bool IstEpiInfoDatei(const std::string& pfad) { return EndetAuf(std::filesystem::path(pfad).extension().string(), ".rec"); }

Importdatei LiesImportdatei(const std::string& pfad) {
    const Bytes b = LiesDateiBytes(pfad);
    if (IstEpiInfoDatei(pfad)) return LiesEpiInfo(std::string(b.begin(), b.end()), pfad);
    return LiesDbase(b, pfad);
}

Zuordnung KeineZuordnung() {
    Zuordnung z;
    // -1 marks a row with no field assigned.
    z.fill(-1);
    return z;
}

const std::vector<std::string>& VorauswahlNamen(int zeile) {
    // Index 0 stays empty, so rows run 1..12; rows 8 and 11 accept either of two names. Matching
    // in Vorauswahl is exact, so a field named "weight" is not proposed.
    static const std::vector<std::string> namen[13] = {
        {},         {"SURVDATE"}, {"CLUSTER"},       {"TEAM"},   {"ID"},     {"HH"},   {"SEX"},
        {"BIRTHDAT"}, {"AGE", "MONTHS"}, {"WEIGHT"}, {"HEIGHT"}, {"EDEMA", "OEDEMA"}, {"MUAC"}};
    static const std::vector<std::string> keine;
    return zeile >= 1 && zeile <= 12 ? namen[zeile] : keine;
}

bool IstMemofeld(const import_typ& f) { return f.typ == 'M' || f.typ == 'G' || f.typ == 'P' || f.typ == 'B'; }

Zuordnung Vorauswahl(const std::vector<import_typ>& felder) {
    Zuordnung z = KeineZuordnung();
    for (size_t i = 0; i < felder.size(); ++i) {
        // Memo fields are never proposed.
        if (IstMemofeld(felder[i])) continue;
        for (int k = 1; k <= 12; ++k) {
            const auto& n = VorauswahlNamen(k);
            // When several fields carry a row's name, the last one in file order wins.
            if (std::find(n.begin(), n.end(), felder[i].name) != n.end()) z[static_cast<size_t>(k)] = static_cast<int>(i);
        }
    }
    return z;
}

namespace {
// The column each field goes to: its assignment, else the next column from 16 (0: not imported).
struct Spaltenplan {
    std::vector<int> spalte;
    std::vector<std::string> zusatzNamen;  // of columns 16..
    std::vector<std::string> zuViele;      // fields beyond the last column
};
// Assignments that point outside the field list or at a memo field are ignored. Rows are handled
// in order 1..12, so a field chosen twice is cleared from the earlier row.
Spaltenplan Plane(const std::vector<import_typ>& felder, const Zuordnung& z) {
    Spaltenplan p;
    p.spalte.assign(felder.size(), 0);
    for (int k = 1; k <= 12; ++k) {
        const int f = z[static_cast<size_t>(k)];
        if (f >= 0 && static_cast<size_t>(f) < felder.size() && !IstMemofeld(felder[static_cast<size_t>(f)])) {
            // A field chosen in two rows goes to the later one.
            for (int& s : p.spalte)
                if (s == k) s = 0;
            p.spalte[static_cast<size_t>(f)] = k;
        }
    }
    for (size_t i = 0; i < felder.size(); ++i) {
        if (p.spalte[i] != 0 || IstMemofeld(felder[i])) continue;
        // Upper-cased, as the survey file's reader gives every name back.
        std::string name = Grossbuchstaben(felder[i].name);
        // An unassigned field whose name is a standard one gets a prefix, so "weight" becomes
        // "_WEIGHT" and cannot replace WEIGHT when the survey is read again.
        if (IstStandardname(name)) name.insert(0, 1, '_');
        // Added columns are numbered by how many names are placed so far, so unassigned fields
        // fill consecutive columns in file order. Those past MaxSurveySpalten - 1 are only listed.
        const int c = spalte::ErsteZusatz + static_cast<int>(p.zusatzNamen.size());
        if (c > MaxSurveySpalten - 1) {
            p.zuViele.push_back(felder[i].name);
            continue;
        }
        p.spalte[i] = c;
        p.zusatzNamen.push_back(name);
    }
    return p;
}
}  // namespace

// These are the upper-cased, possibly prefixed names of the added columns, followed by the
// original names of fields with no column left. Memo fields appear in neither.
std::vector<std::string> NichtZugeordnet(const std::vector<import_typ>& felder, const Zuordnung& z) {
    Spaltenplan p = Plane(felder, z);
    std::vector<std::string> n = p.zusatzNamen;
    n.insert(n.end(), p.zuViele.begin(), p.zuViele.end());
    return n;
}

std::string SexAusImport(const std::string& w) {
    if (w == "1" || w == "m" || w == "M") return "m";
    // "0" also reads as female; other codes are kept as given.
    if (w == "2" || w == "f" || w == "F" || w == "0") return "f";
    return w;
}

std::string OedemAusImport(const std::string& w, bool oedemJaNein) {
    // Digits count as yes/no only when the survey's options say oedema is coded that way.
    if (w == "y" || w == "Y" || (oedemJaNein && w == "1")) return "y";
    if (w == "n" || w == "N" || (oedemJaNein && (w == "2" || w == "0"))) return "n";
    return w;
}

namespace {

// The separator of a file's text date: the system's, else the first of the marks dates are
// written with.
std::string Datumstrenner(const std::string& s, const std::string& system) {
    // An empty result makes DreiZahlteile fail, so the value is kept as text.
    if (s.find(system) != std::string::npos) return system;
    const size_t i = s.find_first_of(",.-/");
    return i == std::string::npos ? std::string() : s.substr(i, 1);
}

// Three parts of digits: a date, though perhaps not a real one.
bool DreiZahlteile(const std::string& s, const std::string& trenner) {
    // The loop counts separators; each part must be non-empty digits after trimming. "12/3/2020"
    // gives three parts and true, while "12/3" and "12//2020" give false.
    if (trenner.empty()) return false;
    int teile = 0;
    for (size_t a = 0;; ++teile) {
        const size_t t = s.find(trenner, a);
        const std::string teil = OhneAnfLeer(OhneEndLeer(s.substr(a, t == std::string::npos ? t : t - a)));
        if (teil.empty() || !std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (t == std::string::npos) break;
        a = t + trenner.size();
    }
    return teile == 2;
}

// A real date as every date of the survey is written, in the system's short format; four digits
// of the year where two would read as another year.
std::string Surveydatum(const Kalenderdatum& d, const std::string& trenner) {
    // Four digits are used when the system shows them, or when reading the two last digits back
    // would give a different year.
    const bool vier = SystemJahrVierstellig() || JahrAusZweiStellen(d.jahr % 100, AktuellesJahr()) != d.jahr;
    return Kurzdatum(d, SystemDatumsformat, trenner, vier);
}

}  // namespace

std::string DatumAusImport(const std::string& wert, bool dbase, bool datumsfeld, const std::string& datumsformat) {
    if (wert.empty()) return {};
    const std::string sep = SurveyDatumstrenner();
    std::string s = wert;
    std::string ordnung = datumsformat;
    // A dBase "20210315" becomes "2021", "03", "15" joined by the survey separator. Only a dBase
    // date field forces year-month-day order; other eight-digit values keep the chosen order.
    if (dbase && AchtZiffern(s)) {
        s = s.substr(0, 4) + sep + s.substr(4, 2) + sep + s.substr(6, 2);
        if (datumsfeld) ordnung = "ymd";
    }
    const std::string trenner = Datumstrenner(s, sep);
    if (!DreiZahlteile(s, trenner)) return wert;  // no date: kept as the file has it
    // A real date is parsed only when the system's format is one of the three known orders.
    const bool systemOrdnung = SystemDatumsformat == "dmy" || SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd";
    if (systemOrdnung)
        if (const auto d = LiesKurzdatum(s, ordnung, trenner)) return Surveydatum(*d, sep);
    // Not a real date: in the system's order all the same, for the range check to show.
    Dateiordnung o(ordnung);
    return DatumUmwandeln(s);
}

Importergebnis Importiere(const Importdatei& d, const Zuordnung& z, const std::string& datumsformat,
                          const Survey& aktuell) {
    Importergebnis e;
    Survey& s = e.survey;
    // This one-row table is replaced below once the needed column count is known.
    s.daten = SurveyTabelle(aktuell.daten.Spalten(), 1);
    s.planung = aktuell.planung;
    s.ergebnisse = aktuell.ergebnisse;
    s.optionen = aktuell.optionen;
    s.referenz = aktuell.referenz;
    s.Neu(HeuteText());

    const Spaltenplan plan = Plane(d.felder, z);
    // Both a very wide file and any field left without a column give this hint.
    if (d.felder.size() >= static_cast<size_t>(VieleImportfelder) || !plan.zuViele.empty())
        e.hinweise.push_back(TextOder(805, "The file has 240 fields or more. The survey holds at most 254 variables: "
                                           "the fields beyond them were not imported."));
    for (const auto& f : d.felder)
        if (IstMemofeld(f))
            e.hinweise.push_back("The field " + f.name +
                                 " keeps its text in a separate memo file; it was not imported.");

    const int letzte = spalte::LetzteStandard + static_cast<int>(plan.zusatzNamen.size());
    // Ten spare columns beyond the last used one, at least 25, at most MaxSurveySpalten. For
    // example, a last column of 20 gives 30, and 12 gives 25.
    const int spalten = std::min(MaxSurveySpalten, std::max(letzte + 10, 25));
    const int n = static_cast<int>(d.saetze.size());
    // Row 0 holds the names, rows 1..n the records, and the rest stay spare.
    s.daten = SurveyTabelle(spalten, 20 + n);
    SurveyTabelle& t = s.daten;
    t.StandardnamenSetzen();
    for (size_t k = 0; k < plan.zusatzNamen.size(); ++k) {
        const int c = spalte::ErsteZusatz + static_cast<int>(k);
        t.Setze(c, 0, plan.zusatzNamen[k]);
        s.variablen.Setze(vsg::Name, c, plan.zusatzNamen[k]);
    }

    for (size_t i = 0; i < d.felder.size(); ++i) {
        const int c = plan.spalte[i];
        if (c == 0) continue;
        const import_typ& f = d.felder[i];
        std::vector<std::string> werte(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) werte[static_cast<size_t>(r)] = Wert(d.saetze[static_cast<size_t>(r)], f);

        // An added variable's type: a dBase field says it; otherwise numbers only make it numeric.
        if (c >= spalte::ErsteZusatz) {
            const char* typ = vsg::Numerisch;
            if (f.typ == 'D') typ = vsg::Datum;
            else if (f.typ != 'N' && f.typ != 'F') typ = TypNachWerten(werte);
            s.variablen.Setze(vsg::Typ, c, typ);
        }
        const std::string& name = t.Name(c);
        const std::string gross = Grossbuchstaben(name);
        // Dates are converted for the two standard date columns by name, and for any dBase date
        // field.
        const bool datum = gross == "SURVDATE" || gross == "BIRTHDAT" || (f.typ == 'D' && d.art == Importart::DBase);
        const bool numerisch = s.variablen.Typ(c) == vsg::Numerisch;
        for (int r = 0; r < n; ++r) {
            std::string& w = werte[static_cast<size_t>(r)];
            // The first matching case wins: sex, then oedema, then date, then numeric.
            if (name == "SEX") w = SexAusImport(w);
            else if (name == "EDEMA" || name == "OEDEMA")
                w = OedemAusImport(f.typ == 'L' && d.art == Importart::DBase ? LogischAlsJaNein(w) : w,
                                   s.optionen.oedemJaNein);
            else if (datum) w = DatumAusImport(w, d.art == Importart::DBase, f.typ == 'D', datumsformat);
            else if (numerisch) w = NumerischeZelle(w);
            // The offset of one skips the name row.
            t.Setze(c, r + 1, std::move(w));
        }
    }
    // Derived columns are computed only after every imported value is in place. The survey has no
    // file path yet; its source is the import's name, and the change mark records the import.
    t.Nummerieren();
    BerechneAlleZeilen(s);
    s.datei.clear();
    s.quelle = d.name;
    s.geaendert = MarkeNach(SurveyEreignis::Import, aktuell.geaendert);
    return e;
}

}  // namespace kestrum
