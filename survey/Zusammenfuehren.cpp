/*
 * Merges several survey files into the open survey in three passes. First each file is read into a
 * survey of its own, and its findings are kept. Next every column of each file is mapped to a
 * column of the merged table. Last, the rows and households are copied in file order. The merged
 * survey is built in a copy and assigned to `s` only at the end, so a throw at any earlier point
 * leaves `s` as it was.
 */
#include "survey/Zusammenfuehren.h"
#include "core/Hilfen.h"
#include "platform/Fehler.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <map>

namespace kestrum {

namespace {

// A household counts as empty when all 11 of its fields are empty strings; such households are not
// merged.
bool Leer(const std::array<std::string, 11>& h) {
    return std::all_of(h.begin(), h.end(), [](const std::string& x) { return x.empty(); });
}

}  // namespace

ZusammenfuehrenErgebnis Zusammenfuehren(Survey& s, const std::vector<Zusammenfuehrungsquelle>& dateien) {
    ZusammenfuehrenErgebnis e;
    struct Gelesen {
        Survey survey;
        std::vector<int> spalte;  // file column -> column of the merged table
        bool alteMortalitaet = false;
    };
    std::vector<Gelesen> gelesen;
    // The reserve keeps the elements from moving, so the pointers that `herkunft` later takes into
    // `gelesen` stay valid.
    gelesen.reserve(dateien.size());

    // The names of the merged table, from column 16.
    std::vector<std::string> zusatz;
    std::vector<const Variablentabelle*> herkunft;  // the variable table each added name came from
    std::vector<int> herkunftSpalte;

    for (const auto& d : dateien) {
        Gelesen g;
        // Each file is read into a fresh, small, new survey, so nothing of the open survey leaks
        // into the reading.
        g.survey.daten = SurveyTabelle(25, 1);
        g.survey.Neu(HeuteText());
        const SurveyLesebericht b = LiesSurvey(d.inhalt, g.survey, d.name);
        if (!b.kopfGefunden)
            throw EinAusgabeFehler(d.name + "\n" +
                                   TextOder(851, "This file holds no survey: no line names the variables WEIGHT, HEIGHT or SEX."));
        // Each finding becomes a hint line of its own, instead of one text for the whole file.
        for (const auto& f : b.Befunde()) {
            Lesebericht einer;
            einer.Hinzu(f);
            e.hinweise.push_back(einer.Text());
        }
        e.bericht.Uebernimm(b);
        g.alteMortalitaet = b.alteMortalitaet;
        gelesen.push_back(std::move(g));
    }

    for (auto& g : gelesen) {
        const SurveyTabelle& t = g.survey.daten;
        g.spalte.assign(static_cast<size_t>(t.Spalten()), 0);
        for (int c = 1; c <= spalte::LetzteStandard && c < t.Spalten(); ++c) g.spalte[static_cast<size_t>(c)] = c;
        std::map<std::string, int> gesehen;  // occurrences of a name in this file so far
        for (int c = spalte::ErsteZusatz; c < t.Spalten(); ++c) {
            const std::string& name = t.Name(c);
            if (name.empty()) continue;
            // `k` is how many times this name has already appeared in this file. So the first MUAC
            // has `k` = 0 and a second MUAC has `k` = 1.
            const int k = gesehen[name]++;
            int treffer = -1;
            // `n` counts only the merged names equal to `name`, so the loop finds that name's k-th
            // merged column. With merged names {X, MUAC, MUAC}, a file's second MUAC (`k` = 1)
            // lands at `i` = 2.
            for (size_t i = 0, n = 0; i < zusatz.size(); ++i)
                if (zusatz[i] == name && static_cast<int>(n++) == k) {
                    treffer = static_cast<int>(i);
                    break;
                }
            if (treffer < 0) {
                // A new name would get column ErsteZusatz + size. The merge is refused when that
                // column is past the last column, MaxSurveySpalten - 1.
                if (spalte::ErsteZusatz + static_cast<int>(zusatz.size()) > MaxSurveySpalten - 1)
                    throw EinAusgabeFehler("The surveys together have more variables than a survey holds (" +
                                           std::to_string(MaxSurveySpalten - spalte::ErsteZusatz) +
                                           " besides the standard ones); nothing was merged.");
                treffer = static_cast<int>(zusatz.size());
                zusatz.push_back(name);
                // The first file that brings a name supplies that variable's settings.
                herkunft.push_back(&g.survey.variablen);
                herkunftSpalte.push_back(c);
            }
            g.spalte[static_cast<size_t>(c)] = spalte::ErsteZusatz + treffer;
        }
    }

    int kinder = 0;
    for (const auto& g : gelesen)
        for (int r = 1; r < g.survey.daten.Zeilen(); ++r) kinder += !g.survey.daten.ZeileLeer(r);

    Survey neu = s;
    const int letzte = spalte::LetzteStandard + static_cast<int>(zusatz.size());
    // There are at least 25 columns and 10 spare ones, capped at MaxSurveySpalten, and 20 rows are
    // added as headroom.
    neu.daten = SurveyTabelle(std::min(MaxSurveySpalten, std::max(letzte + 10, 25)), kinder + 20);
    neu.daten.StandardnamenSetzen();
    neu.mortalitaet = {};
    for (size_t i = 0; i < zusatz.size(); ++i) {
        const int c = spalte::ErsteZusatz + static_cast<int>(i);
        neu.daten.Setze(c, 0, zusatz[i]);
        // Every field of the variable row is copied from the source column, then the name is set
        // to the merged name.
        for (int v = 0; v < vsg::Spalten; ++v) neu.variablen.Setze(v, c, herkunft[i]->Zelle(v, herkunftSpalte[i]));
        neu.variablen.Setze(vsg::Name, c, zusatz[i]);
    }

    int zeile = 1;
    for (const auto& g : gelesen) {
        const SurveyTabelle& t = g.survey.daten;
        for (int r = 1; r < t.Zeilen(); ++r) {
            if (t.ZeileLeer(r)) continue;
            for (int c = 1; c < t.Spalten(); ++c)
                if (const int z = g.spalte[static_cast<size_t>(c)]; z > 0 && !t.Zelle(c, r).empty())
                    neu.daten.Setze(z, zeile, t.Zelle(c, r));
            ++zeile;
        }
        for (const auto& h : g.survey.mortalitaet.haushalte) {
            // Once MaxHaushalte households have been taken, every later household is dropped
            // silently.
            if (Leer(h) || neu.mortalitaet.haushalte.size() >= MaxHaushalte) continue;
            neu.mortalitaet.haushalte.push_back(h);
            // For files the reader flagged with alteMortalitaet, the first field is replaced by
            // the household's position in the merged list. So the third household taken gets "3".
            if (g.alteMortalitaet) neu.mortalitaet.haushalte.back()[0] = std::to_string(neu.mortalitaet.haushalte.size());
        }
    }
    neu.daten.Nummerieren();
    // Every row is recomputed after renumbering, because the merged rows come from surveys with
    // other settings.
    BerechneAlleZeilen(neu);
    // The merged survey has no file, and any filter from the open survey is dropped with its
    // backup.
    neu.datei.clear();
    neu.filterAktiv = false;
    neu.filterSicherung.reset();
    neu.gelesen = e.bericht;
    neu.geaendert = MarkeNach(SurveyEreignis::Import, s.geaendert);
    e.kinder = kinder;
    e.haushalte = static_cast<int>(neu.mortalitaet.haushalte.size());
    s = std::move(neu);
    return e;
}

}  // namespace kestrum
