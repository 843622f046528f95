#include "survey/SurveyDatei.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

namespace kestrum {

namespace {

const char* const CRLF = "\r\n";

bool BeginntMit(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool IstMarke(const std::string& z) { return !z.empty() && z[0] == SurveyMarke; }
bool EnthaeltMarke(const std::string& z) { return z.find(SurveyMarke) != std::string::npos; }

std::string Ohne(const std::string& s, const char* zeichen) {
    std::string r = s;
    for (char& c : r)
        if (std::string_view(zeichen).find(c) != std::string_view::npos) c = ' ';
    return r;
}
// What a value may not hold in the file: the line and field ends, and the section marker, which
// would end the data or start a section where the value stands.
std::string Zellentext(const std::string& s) { return Ohne(s, "\t\r\n\xA5"); }
std::string Zeilentext(const std::string& s) { return Ohne(s, "\r\n\xA5"); }

// The fields of a line that may hold the marker byte inside (header, data, variable table): it is
// no part of a value, and the writer would write a blank for it.
std::vector<std::string> Wertfelder(const std::string& zeile) {
    std::vector<std::string> f = SurveyFelder(zeile);
    for (auto& w : f) std::replace(w.begin(), w.end(), SurveyMarke, ' ');
    return f;
}

int StandardSpalte(const std::string& name) {
    for (int c = 1; c <= spalte::LetzteStandard; ++c)
        if (name == StandardNamen[static_cast<size_t>(c)]) return c;
    return 0;
}

template <typename Z>
bool Leer(const Z& zellen) {
    return std::all_of(std::begin(zellen), std::end(zellen), [](const std::string& w) { return w.empty(); });
}

struct Zeilen {
    const std::vector<std::string>& z;
    // Line i, or the empty text past the end (a short section reads as empty lines).
    const std::string& operator()(size_t i) const {
        static const std::string leer;
        return i < z.size() ? z[i] : leer;
    }
    // The n lines after the marker line m; a short section ends at the next marker, and what it
    // does not hold reads as empty lines.
    std::vector<std::string> Abschnitt(size_t m, size_t n) const {
        std::vector<std::string> a(n);
        for (size_t k = 0; k < n && m + 1 + k < z.size() && !EnthaeltMarke(z[m + 1 + k]); ++k) a[k] = z[m + 1 + k];
        return a;
    }
    size_t Suche(const std::string& wort, size_t ab) const {
        const std::string marke = std::string(1, SurveyMarke) + wort;
        for (size_t i = ab; i < z.size(); ++i)
            if (z[i].find(marke) != std::string::npos) return i;
        return std::string::npos;
    }
};

void LiesVariablen(const Zeilen& z, size_t marke, Variablentabelle& v, SurveyLesebericht& b) {
    int k = 1;
    // Rows up to the first empty line: a row without a name is a row too, so the variables after
    // it keep their definitions.
    for (size_t i = marke + 1; i < z.z.size() && !IstMarke(z(i)) && !z(i).empty(); ++i, ++k) {
        auto f = Wertfelder(z(i));
        if (k >= vsg::Zeilen) {
            b.meldungen.push_back("The survey file describes more than " + std::to_string(vsg::Zeilen - 1) +
                                  " variables; the rest of its variable table was not read.");
            return;
        }
        for (size_t s = 0; s < f.size() && s < static_cast<size_t>(vsg::Spalten); ++s) v.Setze(static_cast<int>(s), k, f[s]);
    }
}

void LiesPlanung(const Zeilen& z, size_t m, Planungsdaten& p, SurveyLesebericht& b) {
    const std::vector<std::string> w = z.Abschnitt(m, 11);
    p.name = w[0];
    p.cluster = w[1].find("Cluster") != std::string::npos;
    p.sc_a = w[2];
    p.sc_b = w[3];
    p.sc_c = w[4];
    p.sc_d = w[5];
    // Two values separated by a TAB; the second may be empty, as the writer writes it.
    const size_t tab = w[6].find('\t');
    p.sm_a = w[6].substr(0, tab);
    if (tab != std::string::npos) p.sm_p = w[6].substr(tab + 1, w[6].find('\t', tab + 1) - tab - 1);
    p.sm_b = w[7];
    p.sm_c = w[8];
    p.sm_d = w[9];
    p.clusterzahl = w[10];
    p.clustertabelle.clear();
    // The places follow the 11 lines up to the next marker, a place without a name among them; a
    // section that ends within its 11 lines has none.
    size_t i = m + 1;
    while (i < m + 12 && i < z.z.size() && !EnthaeltMarke(z(i))) ++i;
    if (i < m + 12) return;
    for (; i < z.z.size() && !EnthaeltMarke(z(i)); ++i) {
        auto f = SurveyFelder(z(i));
        if (p.clustertabelle.size() == MaxClusterZeilen) {
            b.meldungen.push_back("The cluster table of the survey file has more than " +
                                  std::to_string(MaxClusterZeilen) + " places; the rest was not read.");
            break;
        }
        std::array<std::string, 3> zeile;
        for (size_t s = 0; s < 3 && s < f.size(); ++s) zeile[s] = f[s];
        p.clustertabelle.push_back(std::move(zeile));
    }
    // Empty lines after the last place are the grid's empty rows.
    auto& t = p.clustertabelle;
    while (!t.empty() && Leer(t.back())) t.pop_back();
}

void LiesTraining(const Zeilen& z, size_t m, Trainingsdaten& t) {
    const std::vector<std::string> w = z.Abschnitt(m, 10);
    for (size_t k = 0; k < 10; ++k) {
        auto f = SurveyFelder(w[k]);
        for (size_t s = 0; s < 84 && s < f.size(); ++s) t.zellen[k][s] = f[s];
    }
}

void LiesMortalitaet(const Zeilen& z, size_t m, Mortalitaetsdaten& d, SurveyLesebericht& b) {
    const bool neu = z(m).find("new") != std::string::npos;
    // Every line up to the next marker is a household; those after the last one that gives a
    // cell something are the grid's empty rows.
    auto& h = d.haushalte;
    h.clear();
    size_t belegt = 0;
    for (size_t i = m + 1; i < z.z.size() && !EnthaeltMarke(z(i)); ++i) {
        auto f = SurveyFelder(z(i));
        std::array<std::string, 11> haushalt;
        // The old layout has no running number: it gets 1, 2, ... in the first column.
        const size_t start = neu ? 0 : 1;
        bool leer = true;
        for (size_t s = 0; start + s < 11 && s < f.size(); ++s) {
            haushalt[start + s] = f[s];
            leer = leer && f[s].empty();
        }
        if (!neu) haushalt[0] = std::to_string(h.size() + 1);
        h.push_back(std::move(haushalt));
        if (!leer) belegt = h.size();
    }
    h.resize(belegt);
    if (h.size() > MaxHaushalte) {
        b.meldungen.push_back("The mortality data of the survey file have more than " + std::to_string(MaxHaushalte) +
                              " households; the rest was not read.");
        h.resize(MaxHaushalte);
    }
}

}  // namespace

std::vector<std::string> SurveyFelder(const std::string& zeile) {
    std::vector<std::string> f;
    size_t a = 0;
    while (a < zeile.size()) {
        size_t t = zeile.find('\t', a);
        if (t == std::string::npos) {
            f.push_back(zeile.substr(a));
            break;
        }
        f.push_back(zeile.substr(a, t - a));
        a = t + 1;
    }
    return f;
}

SurveyLesebericht LiesSurvey(const std::string& inhalt, Survey& s) {
    SurveyLesebericht b;
    const std::vector<std::string> alle = TeileZeilen(inhalt);
    const Zeilen z{alle};

    size_t i = 0;
    std::string format = "dmy";
    if (!alle.empty() && (BeginntMit(alle[0], "dmy") || BeginntMit(alle[0], "ymd") || BeginntMit(alle[0], "mdy"))) {
        format = alle[0].substr(0, 3);
        i = 1;
    }
    // The header: the first line naming WEIGHT, HEIGHT or SEX; the sections are no header.
    size_t kopf = std::string::npos;
    for (; i < alle.size() && !IstMarke(alle[i]); ++i) {
        const std::string g = Grossbuchstaben(alle[i]);
        if (g.find("WEIGHT") != std::string::npos || g.find("HEIGHT") != std::string::npos ||
            g.find("SEX") != std::string::npos) {
            kopf = i;
            break;
        }
    }
    if (kopf == std::string::npos || kopf + 1 >= alle.size()) return b;
    b.kopfGefunden = true;

    // Header mapping: the standard names by name, every other name from column 16 on.
    const auto namen = Wertfelder(alle[kopf]);
    std::vector<std::string> gross(namen.size());
    for (size_t p = 0; p < namen.size(); ++p) {
        gross[p] = Grossbuchstaben(namen[p]);
        if (gross[p].empty()) gross[p] = "VAR" + std::to_string(p + 1);
    }
    // A standard name given twice: the later column is the standard variable, the earlier one keeps
    // its values under the name the writer gives a repeated name ("_SEX").
    {
        std::set<std::string> vergeben(gross.begin(), gross.end());
        for (size_t p = 0; p < gross.size(); ++p) {
            if (!StandardSpalte(gross[p])) continue;
            size_t letzte = gross.size() - 1;
            while (letzte > p && gross[letzte] != gross[p]) --letzte;
            if (letzte == p) continue;
            std::string neu = gross[p];
            while (vergeben.count(neu)) neu.insert(0, 1, '_');
            vergeben.insert(neu);
            b.meldungen.push_back(Ersetze(TextOder(850, "The survey file names %1 in columns %2 and %3: column %3 is read "
                                                        "as %1, column %2 as %4."),
                                          {gross[p], std::to_string(p + 1), std::to_string(letzte + 1), neu}));
            gross[p] = neu;
        }
    }
    std::vector<int> spalteVonFeld(namen.size(), 0);
    std::vector<std::string> zusatz;  // names of columns 16..
    size_t ignoriert = 0;
    for (size_t p = 0; p < namen.size(); ++p) {
        const std::string& name = gross[p];
        if (int c = StandardSpalte(name)) {
            spalteVonFeld[p] = c;
        } else if (spalte::ErsteZusatz + static_cast<int>(zusatz.size()) <= MaxSurveySpalten - 1) {
            spalteVonFeld[p] = spalte::ErsteZusatz + static_cast<int>(zusatz.size());
            zusatz.push_back(name);
        } else {
            ++ignoriert;
        }
    }
    if (ignoriert)
        b.meldungen.push_back("The survey file has more variables than the grid holds; " + std::to_string(ignoriert) +
                              " of them were not read.");
    const int n = spalte::LetzteStandard + static_cast<int>(zusatz.size());

    // The data run to the first section: an empty line (a hand-edited file, a spreadsheet's empty
    // row) holds no child and ends nothing.
    size_t datenEnde = kopf + 1;
    while (datenEnde < alle.size() && !IstMarke(alle[datenEnde])) ++datenEnde;
    std::vector<size_t> datenzeilen;
    for (size_t k = kopf + 1; k < datenEnde; ++k)
        if (alle[k].find_first_not_of(" \t") != std::string::npos) datenzeilen.push_back(k);

    // The sections, each found on its own after the data.
    if (size_t m = z.Suche("Variables", datenEnde); m != std::string::npos) LiesVariablen(z, m, s.variablen, b);
    if (size_t m = z.Suche("Planning", datenEnde); m != std::string::npos) LiesPlanung(z, m, s.planung, b);
    if (size_t m = z.Suche("Training", datenEnde); m != std::string::npos) LiesTraining(z, m, s.training);
    if (size_t m = z.Suche("Mortality", datenEnde); m != std::string::npos) LiesMortalitaet(z, m, s.mortalitaet, b);
    if (size_t m = z.Suche("Results", datenEnde); m != std::string::npos) {
        const std::vector<std::string> w = z.Abschnitt(m, 5);
        s.ergebnisse.m_a = w[0];
        s.ergebnisse.m_b = w[1];
        s.ergebnisse.m_c = w[2];
        s.ergebnisse.m_d = w[3];
        s.ergebnisse.tage = w[4];
    }
    if (size_t m = z.Suche("Options", datenEnde); m != std::string::npos)
        for (auto& meldung : LiesOptionenZeilen(z.Abschnitt(m, 16), s.optionen)) b.meldungen.push_back(std::move(meldung));

    // The data, converted by the types now known: dates to the system's order, the numbers of
    // numeric columns to its decimal separator; texts, codes and dates keep every character.
    const int spalten = n < 245 ? n + 10 : MaxSurveySpalten;
    const int kinder = static_cast<int>(datenzeilen.size());
    s.daten = SurveyTabelle(spalten, 20 + kinder);
    s.daten.StandardnamenSetzen();
    for (size_t k = 0; k < zusatz.size(); ++k) s.daten.Setze(spalte::ErsteZusatz + static_cast<int>(k), 0, zusatz[k]);
    std::vector<char> numerisch(static_cast<size_t>(spalten), 0);
    for (int c = spalte::MONTHS; c < spalten; ++c) numerisch[static_cast<size_t>(c)] = s.variablen.Typ(c) == vsg::Numerisch;

    DateiDatumsformat = format;
    size_t zuLang = 0, ersteZuLang = 0;  // lines with values where the header names nothing
    for (int r = 1; r <= kinder; ++r) {
        const size_t zeile = datenzeilen[static_cast<size_t>(r - 1)];
        const auto felder = Wertfelder(alle[zeile]);
        for (size_t p = namen.size(); p < felder.size(); ++p)
            if (felder[p].find_first_not_of(' ') != std::string::npos) {
                if (zuLang++ == 0) ersteZuLang = zeile + 1;
                break;
            }
        for (size_t p = 0; p < felder.size() && p < spalteVonFeld.size(); ++p) {
            const int c = spalteVonFeld[p];
            if (c == 0) continue;
            if (c == spalte::SURVDATE || c == spalte::BIRTHDAT) s.daten.Setze(c, r, DatumUmwandeln(felder[p]));
            else if (numerisch[static_cast<size_t>(c)]) s.daten.Setze(c, r, NumerischeZelle(felder[p]));
            else s.daten.Setze(c, r, felder[p]);
        }
    }
    if (zuLang)
        b.meldungen.push_back(Ersetze(TextOder(849, "In %1 of its lines (the first is line %2) the survey file holds more "
                                                    "values than its header names variables; those values were not read."),
                                      {std::to_string(zuLang), std::to_string(ersteZuLang)}));
    s.daten.Nummerieren();
    const std::string& erstes = s.daten.Zelle(spalte::SURVDATE, 1);
    if (!erstes.empty() && !SystemDatum(erstes, 0)) b.meldungen.push_back(ImportDatumsformatMeldung);
    return b;
}

std::string SchreibeSurvey(Survey& s) {
    SurveyTabelle& t = s.daten;
    // Names are compared as the reader compares them, without regard to case.
    std::set<std::string> gesehen;
    for (int c = 1; c < t.Spalten(); ++c) {
        std::string name = t.Name(c);
        if (name.empty()) continue;
        while (gesehen.count(Grossbuchstaben(name))) name.insert(0, 1, '_');
        if (name != t.Name(c)) t.Setze(c, 0, name);
        gesehen.insert(Grossbuchstaben(name));
    }

    std::string out;
    out.reserve(static_cast<size_t>(t.Zeilen()) * 64 + 4096);
    const std::string& fmt = SystemDatumsformat;
    out += (fmt == "dmy" || fmt == "mdy" || fmt == "ymd") ? fmt : std::string("dmy");
    out += CRLF;
    const int letzte = t.LetzteBenannteSpalte();
    std::vector<char> numerisch(static_cast<size_t>(letzte) + 1, 0);
    for (int c = spalte::MONTHS; c <= letzte; ++c) numerisch[static_cast<size_t>(c)] = s.variablen.Typ(c) == vsg::Numerisch;
    static const int mitDaten[] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
    for (int r = 0; r < t.Zeilen(); ++r) {
        if (r > 0 && (t.NurAutomatisch(r) ||
                      std::none_of(std::begin(mitDaten), std::end(mitDaten), [&](int c) { return !t.Zelle(c, r).empty(); })))
            continue;
        for (int c = 1; c <= letzte; ++c) {
            const std::string& zelle = t.Zelle(c, r);
            if (zelle.find_first_of("\t\r\n\xA5") != std::string::npos) out += Zellentext(zelle);
            else if (r > 0 && numerisch[static_cast<size_t>(c)]) out += NumerischeZelle(zelle);
            else out += zelle;
            out += '\t';
        }
        out += CRLF;
    }

    auto zeile = [&](const std::string& text) { out += Zeilentext(text) + CRLF; };
    auto tabzeile = [&](auto begin, auto end) {
        for (auto it = begin; it != end; ++it) out += Zellentext(*it) + '\t';
        out += CRLF;
    };
    const std::string marke(1, SurveyMarke);

    const Planungsdaten& p = s.planung;
    out += marke + "Planning:" + CRLF;
    zeile(p.name);
    zeile(p.cluster ? "Cluster" : "Random");
    for (const auto* w : {&p.sc_a, &p.sc_b, &p.sc_c, &p.sc_d}) zeile(*w);
    zeile(Zellentext(p.sm_a) + '\t' + Zellentext(p.sm_p));
    for (const auto* w : {&p.sm_b, &p.sm_c, &p.sm_d, &p.clusterzahl}) zeile(*w);
    // Every place up to the last row that holds something, a row without a name among them.
    size_t orte = p.clustertabelle.size();
    while (orte > 0 && Leer(p.clustertabelle[orte - 1])) --orte;
    for (size_t k = 0; k < orte; ++k) tabzeile(p.clustertabelle[k].begin(), p.clustertabelle[k].end());

    out += marke + "Training:" + CRLF;
    for (const auto& r : s.training.zellen) tabzeile(r.begin(), r.end());

    out += marke + "Mortality_new:" + CRLF;
    const auto& h = s.mortalitaet.haushalte;
    // Every household up to the last one that holds something; an empty grid still gives one line.
    size_t bis = h.size();
    while (bis > 0 && Leer(h[bis - 1])) --bis;
    static const std::array<std::string, 11> leer{};
    if (bis == 0) tabzeile(leer.begin(), leer.end());
    for (size_t k = 0; k < bis; ++k) tabzeile(h[k].begin(), h[k].end());

    const Ergebnisdaten& e = s.ergebnisse;
    out += marke + "Results:" + CRLF;
    for (const auto* w : {&e.m_a, &e.m_b, &e.m_c, &e.m_d, &e.tage}) zeile(*w);

    out += marke + "Options" + CRLF;
    for (const auto& o : OptionenZeilen(s.optionen)) zeile(o);

    out += marke + "Variables" + CRLF;
    // Every row up to the last one that holds something: a row without a name does not end the
    // table for the rows after it.
    int variablen = vsg::Zeilen - 1;
    while (variablen > 0 && [&] {
        for (int c = 0; c < vsg::Spalten; ++c)
            if (!s.variablen.Zelle(c, variablen).empty()) return false;
        return true;
    }())
        --variablen;
    for (int k = 1; k <= variablen; ++k) {
        for (int c = 0; c < 11; ++c) out += Zellentext(s.variablen.Zelle(c, k)) + '\t';
        out += CRLF;
    }
    return out;
}

std::optional<Survey> OeffneSurveyDatei(const std::string& pfad, const Survey& aktuell, SurveyLesebericht& bericht) {
    const std::string inhalt = LiesDateiText(pfad);
    Survey neu;
    neu.daten = SurveyTabelle(aktuell.daten.Spalten(), 1);
    neu.planung = aktuell.planung;
    neu.ergebnisse = aktuell.ergebnisse;
    neu.optionen = aktuell.optionen;
    neu.referenz = aktuell.referenz;
    neu.Neu(HeuteText());
    bericht = LiesSurvey(inhalt, neu);
    if (!bericht.kopfGefunden) return std::nullopt;
    neu.datei = pfad;
    BerechneAlleZeilen(neu);
    neu.geaendert = MarkeNach(SurveyEreignis::Oeffnen, aktuell.geaendert);
    return neu;
}

void SpeichereSurveyDatei(Survey& s, const std::string& pfad) {
    SchreibeDateiMitBak(pfad, SchreibeSurvey(s));
}

const std::string& SurveyName(const Survey& s) { return s.datei.empty() ? s.quelle : s.datei; }

std::string SpeichernVorschlag(const Survey& s) {
    if (s.filterAktiv && !s.datei.empty()) {
        // The rows shown become a survey of their own: beside the whole survey's file, never on it.
        namespace fs = std::filesystem;
        const fs::path datei(s.datei);
        const fs::path ordner = datei.parent_path();
        const std::string stamm = datei.stem().string();
        for (int n = 1;; ++n) {
            fs::path name = ordner / (stamm + "_" + std::to_string(n) + ".as");
            std::error_code fehler;
            if (!fs::exists(name, fehler) || n >= 9999) return name.string();
        }
    }
    if (!s.datei.empty() || s.quelle.empty()) return s.datei;
    return std::filesystem::path(s.quelle).replace_extension(".as").string();
}

void NachDemSpeichern(Survey& s, Feld<std::string, 1, 4>& zuletzt) {
    SurveyTabelle& t = s.daten;
    const int n = std::max(2, t.LetzteZeileMit({spalte::ID, spalte::SEX}));
    if (t.Zeilen() - n < 20) t.SetzeZeilen(t.Zeilen() + 20);
    t.Nummerieren();
    ZuletztGeoeffnet(zuletzt, s.datei);
    s.geaendert = MarkeNach(SurveyEreignis::Gespeichert, s.geaendert);
}

}  // namespace kestrum
