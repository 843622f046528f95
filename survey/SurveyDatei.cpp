#include "survey/SurveyDatei.h"
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "core/Kodierung.h"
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
std::string OhneMarke(const std::string& s) { return Ohne(s, "\xA5"); }

int StandardSpalte(const std::string& name) {
    for (int c = 1; c <= spalte::LetzteStandard; ++c)
        if (name == StandardNamen[static_cast<size_t>(c)]) return c;
    return 0;
}

template <typename Z>
bool Leer(const Z& zellen) {
    return std::all_of(std::begin(zellen), std::end(zellen), [](const std::string& w) { return w.empty(); });
}

// ---- The sections -------------------------------------------------------------------------------
// A line starts a section only as the marker byte followed by a word the file knows. A mark that
// lost or changed a byte is still found (once no intact mark of that section is there) and named.

enum class Teil { Planung, Training, MortalitaetNeu, MortalitaetAlt, Ergebnisse, Optionen, Variablen, Keiner };
constexpr int TeilZahl = 7;

struct Wort {
    const char* wort;
    Teil teil;
};
constexpr Wort Woerter[] = {{"Planning:", Teil::Planung},        {"Training:", Teil::Training},
                            {"Mortality_new:", Teil::MortalitaetNeu}, {"Mortality:", Teil::MortalitaetAlt},
                            {"Mortality", Teil::MortalitaetAlt}, {"Results:", Teil::Ergebnisse},
                            {"Options", Teil::Optionen},         {"Variables", Teil::Variablen}};

// Both mortality layouts are one section of the survey.
int Abschnittsnummer(Teil t) {
    return t == Teil::MortalitaetAlt ? static_cast<int>(Teil::MortalitaetNeu) : static_cast<int>(t);
}

// Levenshtein distance, stopping early: only "one byte changed, added or lost" matters.
bool HoechstensEinFehler(const std::string& a, const std::string& b) {
    if (a.size() > b.size() + 1 || b.size() > a.size() + 1) return false;
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (a.size() == b.size()) return i >= a.size() || a.compare(i + 1, std::string::npos, b, i + 1) == 0;
    const std::string& l = a.size() > b.size() ? a : b;
    const std::string& k = a.size() > b.size() ? b : a;
    return l.compare(i + 1, std::string::npos, k, i) == 0;
}

struct Markenform {
    Teil teil = Teil::Keiner;
    bool heil = false;       // the marker byte and the word, nothing else
    bool unbekannt = false;  // the marker byte before a word no section has
};

Markenform Form(const std::string& zeile) {
    Markenform f;
    for (const Wort& w : Woerter)
        if (zeile == std::string(1, SurveyMarke) + w.wort) {
            f.teil = w.teil;
            f.heil = true;
            return f;
        }
    // Blanks and TABs are no part of a mark: one that got in does not hide it.
    std::string z;
    for (char c : zeile)
        if (c != ' ' && c != '\t') z += c;
    if (z.size() > 24) return f;
    const bool marke = !z.empty() && z[0] == SurveyMarke;
    const std::string rest = z.empty() ? z : z.substr(1);
    // The marker byte changed or lost, or its UTF-8 form; then one byte of the word changed, added
    // or lost behind an intact marker byte.
    for (const Wort& w : Woerter)
        if (z == std::string(1, SurveyMarke) + w.wort || rest == w.wort || z == w.wort ||
            z == std::string("\xC2\xA5") + w.wort) {
            f.teil = w.teil;
            return f;
        }
    if (!marke) return f;
    for (const Wort& w : Woerter)
        if (HoechstensEinFehler(rest, w.wort)) {
            f.teil = w.teil;
            return f;
        }
    // A data line may begin with the byte in a value; a mark holds no TAB.
    if (zeile.find('\t') == std::string::npos) f.unbekannt = true;
    return f;
}

const char* Abschnittsname(Teil t) {
    for (const Wort& w : Woerter)
        if (w.teil == t) return w.wort;
    return "";
}

struct Abschnitt {
    size_t marke = std::string::npos;  // the mark's line
    size_t von = 0, bis = 0;           // its lines [von, bis)
    Teil teil = Teil::Keiner;
    bool Gefunden() const { return marke != std::string::npos; }
};

struct Leser {
    const std::vector<std::string>& z;
    SurveyLesebericht& b;
    const std::string& datei;

    // The last line when the file does not end with a line end (a cut copy): whatever is named
    // there is a loss, since the rest of the line, and what followed it, is not in the file.
    size_t offen = std::string::npos;
    mutable bool offenGenannt = false;

    void Melde(size_t i, const std::string& getan, bool verloren) const {
        if (i == offen) offenGenannt = true;
        b.Zeile(datei, static_cast<long>(i + 1), i < z.size() ? z[i] : std::string(), getan, verloren || i == offen);
    }
    // The fields of a line of a TAB section; the marker byte inside a value is read as a blank.
    std::vector<std::string> Felder(size_t i) const {
        std::vector<std::string> f = SurveyFelder(z[i]);
        if (z[i].find(SurveyMarke) != std::string::npos) {
            for (auto& w : f) std::replace(w.begin(), w.end(), SurveyMarke, ' ');
            Melde(i, TextOder(401, "the byte 0xA5 (the section mark) inside a value, read as a blank"), false);
        }
        return f;
    }
    std::string Wert(size_t i) const {
        if (z[i].find(SurveyMarke) == std::string::npos) return z[i];
        Melde(i, TextOder(401, "the byte 0xA5 (the section mark) inside a value, read as a blank"), false);
        return OhneMarke(z[i]);
    }
    // A line of a TAB section holding more or fewer cells than its layout: named; what lies beyond
    // the layout is lost to a save.
    void PruefeZellen(size_t i, const std::vector<std::string>& f, size_t layout) const {
        if (f.size() == layout) return;
        // Beyond the layout a value is lost to a save; a line without any TAB is no row the
        // writer writes (a line of another section pushed here) and would not come back as it is.
        bool weg = layout > 1 && z[i].find('\t') == std::string::npos;
        for (size_t k = layout; k < f.size(); ++k) weg = weg || !f[k].empty();
        Melde(i, Ersetze(TextOder(372, "%1 cells where the lines of this section have %2"),
                         {std::to_string(f.size()), std::to_string(layout)}), weg);
    }
    // The lines of a fixed-line section: named when there are more or fewer than the layout's; the
    // lines beyond it are lost to a save when they hold something.
    // `knapp`: a line too few is a loss too (the values after the gap are read a line too early,
    // and some would not be taken there).
    std::vector<std::string> Feste(const Abschnitt& a, size_t n, bool knapp = false) const {
        std::vector<std::string> w(n);
        const size_t da = a.bis - a.von;
        for (size_t k = 0; k < n && k < da; ++k) w[k] = Wert(a.von + k);
        if (da != n) {
            bool weg = knapp && da < n;
            for (size_t k = a.von + n; k < a.bis; ++k) weg = weg || !z[k].empty();
            Abweichend(a, weg);
        }
        return w;
    }
    // The section's lines are not as the writer writes them (too many or too few, a line of
    // another form where a fixed one stands).
    void Abweichend(const Abschnitt& a, bool verloren, size_t zeile = std::string::npos) const {
        Melde(zeile == std::string::npos ? a.marke : zeile,
              Ersetze(TextOder(390, "the lines of the section \"%1\" are not as the program writes them, read as they stand"),
                      {Abschnittsname(a.teil)}),
              verloren);
    }
    // An empty line in a table section is no row the writer writes: skipped and named.
    bool LeereZeile(size_t i, const Abschnitt& a) const {
        if (!z[i].empty()) return false;
        Abweichend(a, false, i);
        return true;
    }
};

void LiesVariablen(const Leser& l, const Abschnitt& a, Variablentabelle& v) {
    int k = 1;
    // Every line up to the next mark: a row without a name is a row too, so the variables after
    // it keep their definitions.
    for (size_t i = a.von; i < a.bis; ++i) {
        if (l.LeereZeile(i, a)) continue;
        auto f = l.Felder(i);
        if (k >= vsg::Zeilen) {
            l.b.Datei(l.datei, "The survey file describes more than " + std::to_string(vsg::Zeilen - 1) +
                                   " variables; the rest of its variable table was not read.", true);
            return;
        }
        l.PruefeZellen(i, f, 11);
        for (size_t s = 0; s < f.size() && s < static_cast<size_t>(vsg::Spalten); ++s) v.Setze(static_cast<int>(s), k, f[s]);
        ++k;
    }
}

void LiesPlanung(const Leser& l, const Abschnitt& a, Planungsdaten& p) {
    const std::vector<std::string> w = l.Feste({a.marke, a.von, std::min(a.bis, a.von + 11), a.teil}, 11);
    // The design line shows the lines are counted right: a line lost or added above it moves it,
    // and what follows would be read in the wrong places.
    if (a.bis - a.von >= 11 && w[1] != "Cluster" && w[1] != "Random") l.Abweichend(a, true);
    p.name = w[0];
    p.cluster = w[1].find("Cluster") != std::string::npos;
    p.sc_a = w[2];
    p.sc_b = w[3];
    p.sc_c = w[4];
    p.sc_d = w[5];
    // Two values separated by a TAB; the second may be empty, as the writer writes it.
    const auto sm = SurveyFelder(w[6]);
    p.sm_a = sm.empty() ? std::string() : sm[0];
    if (w[6].find('\t') != std::string::npos) p.sm_p = sm.size() > 1 ? sm[1] : std::string();
    if (sm.size() > 2) l.PruefeZellen(a.von + 6, sm, 2);
    p.sm_b = w[7];
    p.sm_c = w[8];
    p.sm_d = w[9];
    p.clusterzahl = w[10];
    p.clustertabelle.clear();
    // The places follow the 11 lines up to the next mark, a place without a name among them.
    for (size_t i = a.von + 11; i < a.bis; ++i) {
        if (l.LeereZeile(i, a)) continue;
        auto f = l.Felder(i);
        if (p.clustertabelle.size() == MaxClusterZeilen) {
            l.b.Datei(l.datei, "The cluster table of the survey file has more than " + std::to_string(MaxClusterZeilen) +
                                   " places; the rest was not read.", true);
            break;
        }
        l.PruefeZellen(i, f, 3);
        std::array<std::string, 3> zeile;
        for (size_t s = 0; s < 3 && s < f.size(); ++s) zeile[s] = f[s];
        p.clustertabelle.push_back(std::move(zeile));
    }
    // Empty rows after the last place are the grid's empty rows.
    auto& t = p.clustertabelle;
    while (!t.empty() && Leer(t.back())) t.pop_back();
}

void LiesTraining(const Leser& l, const Abschnitt& a, Trainingsdaten& t) {
    const std::vector<std::string> w = l.Feste(a, 10);
    for (size_t k = 0; k < 10 && a.von + k < a.bis; ++k) {
        auto f = l.Felder(a.von + k);
        l.PruefeZellen(a.von + k, f, 84);
        for (size_t s = 0; s < 84 && s < f.size(); ++s) t.zellen[k][s] = f[s];
    }
}

void LiesMortalitaet(const Leser& l, const Abschnitt& a, Mortalitaetsdaten& d) {
    const bool neu = a.teil == Teil::MortalitaetNeu;
    // Every line up to the next mark is a household; those after the last one that gives a cell
    // something are the grid's empty rows.
    auto& h = d.haushalte;
    h.clear();
    size_t belegt = 0;
    for (size_t i = a.von; i < a.bis; ++i) {
        if (l.LeereZeile(i, a)) continue;
        auto f = l.Felder(i);
        l.PruefeZellen(i, f, neu ? 11 : 10);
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
        l.b.Datei(l.datei, "The mortality data of the survey file have more than " + std::to_string(MaxHaushalte) +
                               " households; the rest was not read.", true);
        h.resize(MaxHaushalte);
    }
}

}  // namespace

bool IstSurveyAbschnittsmarke(const std::string& zeile) { return Form(zeile).heil; }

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

SurveyLesebericht LiesSurvey(const std::string& roh, Survey& s, const std::string& datei) {
    SurveyLesebericht b;
    // Re-saved as UTF-8 by an editor (with or without its byte-order mark): every mark is then
    // C2 A5. Read as the Windows-1252 text it was.
    std::string inhalt;
    {
        const bool bom = roh.compare(0, 3, "\xEF\xBB\xBF") == 0;
        const std::string ohneBom = bom ? roh.substr(3) : std::string();
        const std::string& text = bom ? ohneBom : roh;
        std::optional<std::string> cp;
        if (text.find("\xC2\xA5") != std::string::npos) cp = Utf8NachCp1252(text);
        if (cp) b.Datei(datei, TextOder(402, "UTF-8 text, read as Windows-1252; a save writes it as Windows-1252"), false);
        inhalt = cp ? std::move(*cp) : std::string(text);
    }
    const std::vector<std::string> alle = TeileZeilen(inhalt);
    Leser l{alle, b, datei};
    if (!alle.empty() && inhalt.back() != '\n' && inhalt.back() != '\r') l.offen = alle.size() - 1;

    size_t i = 0;
    std::string format = "dmy";
    if (!alle.empty() && (BeginntMit(alle[0], "dmy") || BeginntMit(alle[0], "ymd") || BeginntMit(alle[0], "mdy"))) {
        format = alle[0].substr(0, 3);
        i = 1;
    }
    // The header: the first line naming WEIGHT, HEIGHT or SEX; the sections are no header.
    size_t kopf = std::string::npos;
    for (; i < alle.size() && !Form(alle[i]).heil; ++i) {
        const std::string g = Grossbuchstaben(alle[i]);
        if (g.find("WEIGHT") != std::string::npos || g.find("HEIGHT") != std::string::npos ||
            g.find("SEX") != std::string::npos) {
            kopf = i;
            break;
        }
    }
    if (kopf == std::string::npos || kopf + 1 >= alle.size()) return b;
    b.kopfGefunden = true;

    // The marks after the header: intact ones first; a damaged one stands for its section only
    // when no intact mark of it is there. A mark of an unknown word ends the section before it.
    std::vector<std::pair<size_t, Markenform>> marken;
    {
        std::array<bool, TeilZahl> heil{};
        std::vector<std::pair<size_t, Markenform>> kandidaten;
        for (size_t k = kopf + 1; k < alle.size(); ++k) {
            const Markenform f = Form(alle[k]);
            if (f.teil == Teil::Keiner && !f.unbekannt) continue;
            kandidaten.push_back({k, f});
            if (f.heil) heil[static_cast<size_t>(Abschnittsnummer(f.teil))] = true;
        }
        std::array<bool, TeilZahl> vergeben{};
        for (auto& [k, f] : kandidaten) {
            if (f.unbekannt) {
                marken.push_back({k, f});
                continue;
            }
            const size_t n = static_cast<size_t>(Abschnittsnummer(f.teil));
            if (!f.heil && (heil[n] || vergeben[n])) continue;  // a value that happens to read like a mark
            vergeben[n] = true;
            if (!f.heil)
                l.Melde(k, Ersetze(TextOder(370, "a damaged section mark or variable name, read as \"%1\""), {Abschnittsname(f.teil)}), false);
            marken.push_back({k, f});
        }
    }
    std::array<Abschnitt, TeilZahl> teile{};
    for (size_t m = 0; m < marken.size(); ++m) {
        const auto& [k, f] = marken[m];
        Abschnitt a{k, k + 1, m + 1 < marken.size() ? marken[m + 1].first : alle.size(), f.teil};
        // The lines of an unknown mark, and of a section's second mark, are read by no section.
        const auto nichtGelesen = [&] {
            bool weg = false;
            for (size_t j = a.von; j < a.bis; ++j) weg = weg || !alle[j].empty();
            l.Melde(k, TextOder(371, "a section mark the file does not know, or a section's second mark; the lines up "
                                     "to the next mark were not read"),
                    weg);
        };
        if (f.unbekannt) {
            nichtGelesen();
            continue;
        }
        Abschnitt& t = teile[static_cast<size_t>(Abschnittsnummer(f.teil))];
        // A mark line given twice in a row: the section follows the second.
        if (t.Gefunden() && t.von == t.bis) {
            l.Abweichend(a, false, t.marke);
            t = a;
        } else if (t.Gefunden()) {
            nichtGelesen();
        } else {
            t = a;
        }
    }
    const auto teil = [&](Teil x) -> const Abschnitt& { return teile[static_cast<size_t>(Abschnittsnummer(x))]; };

    // Header mapping: the standard names by name, every other name from column 16 on.
    const auto namen = l.Felder(kopf);
    std::vector<std::string> gross(namen.size());
    for (size_t p = 0; p < namen.size(); ++p) {
        // Blanks around a name (a spreadsheet's "SEX ") are no part of it.
        gross[p] = Grossbuchstaben(OhneAnfLeer(OhneEndLeer(namen[p])));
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
            b.Datei(datei,
                    Ersetze(TextOder(850, "The survey file names %1 in columns %2 and %3: column %3 is read "
                                          "as %1, column %2 as %4."),
                            {gross[p], std::to_string(p + 1), std::to_string(letzte + 1), neu}),
                    false);
            gross[p] = neu;
        }
    }
    // A standard name with one byte changed, added or lost (a damaged header) is that variable,
    // when the header does not name it otherwise; short names are left alone (HB is no HH).
    for (size_t p = 0; p < gross.size(); ++p) {
        if (StandardSpalte(gross[p])) continue;
        int treffer = 0, anzahl = 0;
        for (int c = 1; c <= spalte::LetzteStandard; ++c) {
            const std::string standard = StandardNamen[static_cast<size_t>(c)];
            if (standard.size() >= 5 && HoechstensEinFehler(gross[p], standard) &&
                std::find(gross.begin(), gross.end(), standard) == gross.end()) {
                treffer = c;
                ++anzahl;
            }
        }
        if (anzahl != 1) continue;
        gross[p] = StandardNamen[static_cast<size_t>(treffer)];
        l.Melde(kopf, Ersetze(TextOder(370, "a damaged section mark or variable name, read as \"%1\""), {gross[p]}), false);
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
        b.Datei(datei,
                "The survey file has more variables than the grid holds; " + std::to_string(ignoriert) +
                    " of them were not read.",
                true);
    const int n = spalte::LetzteStandard + static_cast<int>(zusatz.size());

    // The data run to the first mark: an empty line (a hand-edited file, a spreadsheet's empty row)
    // holds no child and ends nothing.
    const size_t datenEnde = marken.empty() ? alle.size() : marken.front().first;
    std::vector<size_t> datenzeilen;
    for (size_t k = kopf + 1; k < datenEnde; ++k)
        if (alle[k].find_first_not_of(" \t") != std::string::npos) datenzeilen.push_back(k);

    if (const Abschnitt& a = teil(Teil::Variablen); a.Gefunden()) LiesVariablen(l, a, s.variablen);
    if (const Abschnitt& a = teil(Teil::Planung); a.Gefunden()) LiesPlanung(l, a, s.planung);
    if (const Abschnitt& a = teil(Teil::Training); a.Gefunden()) LiesTraining(l, a, s.training);
    if (const Abschnitt& a = teil(Teil::MortalitaetNeu); a.Gefunden()) {
        LiesMortalitaet(l, a, s.mortalitaet);
        b.alteMortalitaet = a.teil == Teil::MortalitaetAlt;
    }
    if (const Abschnitt& a = teil(Teil::Ergebnisse); a.Gefunden()) {
        const std::vector<std::string> w = l.Feste(a, 5);
        s.ergebnisse.m_a = w[0];
        s.ergebnisse.m_b = w[1];
        s.ergebnisse.m_c = w[2];
        s.ergebnisse.m_d = w[3];
        s.ergebnisse.tage = w[4];
    }
    if (const Abschnitt& a = teil(Teil::Optionen); a.Gefunden())
        for (auto& meldung : LiesOptionenZeilen(l.Feste(a, 16, true), s.optionen)) b.Datei(datei, meldung, false);

    // The data, converted by the types now known: dates to the system's order, the numbers of
    // numeric columns to its decimal separator; texts, codes and dates keep every character.
    const int spalten = n < 245 ? n + 10 : MaxSurveySpalten;
    const int kinder = static_cast<int>(datenzeilen.size());
    s.daten = SurveyTabelle(spalten, 20 + kinder);
    s.daten.StandardnamenSetzen();
    for (size_t k = 0; k < zusatz.size(); ++k) s.daten.Setze(spalte::ErsteZusatz + static_cast<int>(k), 0, zusatz[k]);
    std::vector<char> numerisch(static_cast<size_t>(spalten), 0);
    for (int c = spalte::MONTHS; c < spalten; ++c) numerisch[static_cast<size_t>(c)] = s.variablen.Typ(c) == vsg::Numerisch;

    // The writer writes as many cells in every line as the header names: a header with more
    // names than any line has cells got a TAB or lost a line end, and its names stand over the
    // wrong columns.
    {
        size_t breiteste = 0;
        for (size_t k : datenzeilen) breiteste = std::max(breiteste, SurveyFelder(alle[k]).size());
        if (!datenzeilen.empty() && breiteste < namen.size())
            l.Melde(kopf,
                    Ersetze(TextOder(372, "%1 cells where the lines of this section have %2"),
                            {std::to_string(namen.size()), std::to_string(breiteste)}),
                    true);
    }
    DateiDatumsformat = format;
    size_t zuLang = 0, ersteZuLang = 0;  // lines with values where the header names nothing
    for (int r = 1; r <= kinder; ++r) {
        const size_t zeile = datenzeilen[static_cast<size_t>(r - 1)];
        const auto felder = l.Felder(zeile);
        for (size_t p = namen.size(); p < felder.size(); ++p)
            if (felder[p].find_first_not_of(' ') != std::string::npos) {
                if (zuLang++ == 0) ersteZuLang = zeile + 1;
                break;
            }
        for (size_t p = 0; p < felder.size() && p < spalteVonFeld.size(); ++p) {
            const int c = spalteVonFeld[p];
            if (c == 0) continue;
            if (c == spalte::SURVDATE || c == spalte::BIRTHDAT) {
                const std::string datum = DatumUmwandeln(felder[p]);
                s.daten.Setze(c, r, datum);
                // Kept as it stands, but the age and the z-scores the file holds for the row are
                // computed anew without it.
                if (!datum.empty() && !SystemDatum(datum, 0))
                    l.Melde(zeile, Ersetze(TextOder(393, "\"%1\" is no date; the values computed from it are computed anew without it"),
                                           {datum}),
                            true);
            }
            else if (numerisch[static_cast<size_t>(c)]) s.daten.Setze(c, r, NumerischeZelle(felder[p]));
            else s.daten.Setze(c, r, felder[p]);
        }
    }
    if (zuLang)
        b.Datei(datei,
                Ersetze(TextOder(849, "In %1 of its lines (the first is line %2) the survey file holds more "
                                      "values than its header names variables; those values were not read."),
                        {std::to_string(zuLang), std::to_string(ersteZuLang)}),
                true);
    // A cut copy: its last line named, if no reader named it already.
    if (l.offen != std::string::npos && !l.offenGenannt) {
        if (l.offen < datenEnde)
            l.Melde(l.offen,
                    Ersetze(TextOder(372, "%1 cells where the lines of this section have %2"),
                            {std::to_string(SurveyFelder(alle[l.offen]).size()), std::to_string(namen.size())}),
                    true);
        else
            l.Abweichend({marken.back().first, marken.back().first + 1, alle.size(), marken.back().second.teil}, true);
    }
    s.daten.Nummerieren();
    const std::string& erstes = s.daten.Zelle(spalte::SURVDATE, 1);
    if (!erstes.empty() && !SystemDatum(erstes, 0)) b.Datei(datei, ImportDatumsformatMeldung, false);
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
    // A row is written when it holds a value someone gave: any cell but the computed z-scores.
    const auto gegeben = [&](int r) {
        for (int c = 1; c <= letzte; ++c)
            if (c != spalte::WAZ && c != spalte::HAZ && c != spalte::WHZ && !t.Zelle(c, r).empty()) return true;
        return false;
    };
    for (int r = 0; r < t.Zeilen(); ++r) {
        if (r > 0 && (t.NurAutomatisch(r) || !gegeben(r))) continue;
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
    bericht = LiesSurvey(inhalt, neu, std::filesystem::path(pfad).filename().string());
    if (!bericht.kopfGefunden) return std::nullopt;
    // Without the WHO table the z-scores of a WHO survey are not computed: a save writes them
    // empty where the file holds them.
    if (neu.referenz == 'W' && !WhoLesebericht().Leer()) bericht.Uebernimm(WhoLesebericht());
    neu.gelesen = bericht;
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
    s.gelesen.Leeren();
    s.geaendert = MarkeNach(SurveyEreignis::Gespeichert, s.geaendert);
}

}  // namespace kestrum
