/*
 * Filters the survey's data table on one column and lets the filter be undone. FilterAnwenden
 * keeps the rows that pass the condition. On the first filter it saves the table and the other
 * survey parts in a Filtersicherung, and it gathers every hidden row in its versteckt table. Each
 * data row carries an id (Herkunft), so rows can be matched with the saved table across later
 * filters. A fingerprint of the filtered state shows whether anything changed since.
 * FilterEntfernen restores the saved state as it was; FilterEntfernenMitAenderungen, where the
 * columns allow it, merges shown, hidden and added rows in their saved order.
 */
#include "survey/Filter.h"
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrum {

namespace {

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// Keeps the rows r (1..) for which `bleibt` holds, in their order; the others go.
template <typename F>
int BehalteZeilen(SurveyTabelle& t, F bleibt, int& gezaehlt, const std::function<void(int)>& zaehler) {
    const int n = t.Zeilen();
    // Compacts in place: each kept row is swapped up to ziel, the first free place, so the kept
    // rows stay in order and SetzeZeilen cuts off the rest. Header row 0 is never tested. For rows
    // 1..4 keeping 2 and 4: row 2 moves to 1, row 4 to 2, and 2 is returned.
    int ziel = 1;
    for (int r = 1; r < n; ++r) {
        // gezaehlt runs on across all passes of one filter, so the counter counts every row
        // tested.
        if (zaehler) zaehler(++gezaehlt);
        if (!bleibt(r)) continue;
        if (ziel != r) t.TauscheZeilen(ziel, r);
        ++ziel;
    }
    t.SetzeZeilen(ziel);
    return n - ziel;
}

// Each byte is xored in and the hash multiplied, so the order of the bytes matters.
void Mische(uint64_t& h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    h ^= 0xFF;  // the end of a cell: "ab","c" differs from "a","bc"
    h *= 0x100000001b3ULL;
}

}  // namespace

// A text counts as a number unless its rounded value is -99999.
bool IstFilterzahl(const std::string& text) { return RundeHalbGerade(StrToZahl(text)) != -99999; }

// Hashes the table's size, every cell from column 1 on in every row including header row 0, and
// the variable table from row 1.
uint64_t Fingerabdruck(const Survey& s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    const SurveyTabelle& t = s.daten;
    // The size goes first, so tables with the same cells in another shape differ.
    Mische(h, std::to_string(t.Spalten()) + "x" + std::to_string(t.Zeilen()));
    for (int r = 0; r < t.Zeilen(); ++r)
        for (int c = 1; c < t.Spalten(); ++c) Mische(h, t.Zelle(c, r));
    for (int k = 1; k < vsg::Zeilen; ++k)
        for (int c = 0; c < vsg::Spalten; ++c) Mische(h, s.variablen.Zelle(c, k));
    return h;
}

// Returns the number of rows removed. A column outside 1..Spalten()-1 changes nothing and returns
// 0.
int FilterAnwenden(Survey& s, int spalte, const Filterbedingung& b, const std::function<void(int)>& zaehler) {
    if (spalte < 1 || spalte >= s.daten.Spalten()) return 0;
    SurveyTabelle& t = s.daten;
    auto sicherung = std::make_shared<Filtersicherung>();
    // A filter over a filter keeps the first saved state, so removing it restores the survey as it
    // was before any filter. geaendertVorher keeps the edits made under the earlier filter, which
    // the new fingerprint would no longer show.
    if (FilterEntfernbar(s)) {
        *sicherung = *s.filterSicherung;
        sicherung->geaendertVorher = GeaendertSeitFilter(s);
    }
    else {
        // On the first filter each row's id is its row number, and later ids start at Zeilen(). An
        // id below the saved table's row count therefore names a row of the saved table.
        for (int r = 1; r < t.Zeilen(); ++r) t.SetzeHerkunft(r, static_cast<uint32_t>(r));
        sicherung->naechsteId = static_cast<uint32_t>(t.Zeilen());
        sicherung->versteckt = SurveyTabelle(t.Spalten(), 1);
        sicherung->daten = s.daten;
        sicherung->variablen = s.variablen;
        sicherung->geaendert = s.geaendert;
        sicherung->inDatei = !s.datei.empty() && !s.geaendert;
        sicherung->planung = s.planung;
        sicherung->training = s.training;
        sicherung->mortalitaet = s.mortalitaet;
        sicherung->ergebnisse = s.ergebnisse;
        sicherung->optionen = OptionenZeilen(s.optionen);
        sicherung->referenz = s.referenz;
    }

    // Rows typed or pasted since the last filter have id 0 and get fresh ids, so they can be
    // tracked once hidden.
    for (int r = 1; r < t.Zeilen(); ++r)
        if (t.Herkunft(r) == 0) t.SetzeHerkunft(r, sicherung->naechsteId++);
    const SurveyTabelle vorher = t;
    auto wert = [&](int r) { return Getrimmt(t.Zelle(spalte, r)); };
    int gezaehlt = 0, entfernt = 0;
    std::array<std::string, 3> gleich, ungleich;
    for (size_t i = 0; i < 3; ++i) {
        gleich[i] = Getrimmt(b.gleich[i]);
        ungleich[i] = Getrimmt(b.ungleich[i]);
    }
    auto irgendeiner = [](const std::array<std::string, 3>& a) {
        return std::any_of(a.begin(), a.end(), [](const std::string& x) { return !x.empty(); });
    };
    // The passes run on the shrinking table in this order: keep equal, at least, at most, drop
    // equal. A list of texts that is all empty, or a bound that is no number, is skipped.
    if (irgendeiner(gleich))
        entfernt += BehalteZeilen(t, [&](int r) {
            const std::string v = wert(r);
            // Empty entries beside a filled one match blank cells, so those rows stay as well.
            return std::find(gleich.begin(), gleich.end(), v) != gleich.end();
        }, gezaehlt, zaehler);
    if (IstFilterzahl(b.mindestens)) {
        const float grenze = StrToZahl(b.mindestens);
        entfernt += BehalteZeilen(t, [&](int r) {
            const std::string v = wert(r);
            // Cells that are no number stay. A number goes only if it is below the bound: with 50,
            // the values 50 and 61 stay and 49 goes.
            return !IstFilterzahl(v) || !(StrToZahl(v) < grenze);
        }, gezaehlt, zaehler);
    }
    if (IstFilterzahl(b.hoechstens)) {
        const float grenze = StrToZahl(b.hoechstens);
        entfernt += BehalteZeilen(t, [&](int r) {
            const std::string v = wert(r);
            return !IstFilterzahl(v) || !(StrToZahl(v) > grenze);
        }, gezaehlt, zaehler);
    }
    if (irgendeiner(ungleich))
        entfernt += BehalteZeilen(t, [&](int r) {
            const std::string v = wert(r);
            // Here an empty entry beside a filled one drops the blank cells.
            return std::find(ungleich.begin(), ungleich.end(), v) == ungleich.end();
        }, gezaehlt, zaehler);

    std::unordered_set<uint32_t> gezeigt;
    // Rows are matched by id, not by place. Every row of the copy whose id is gone is added to
    // versteckt, which so gathers the rows hidden by all filters so far.
    for (int r = 1; r < t.Zeilen(); ++r) gezeigt.insert(t.Herkunft(r));
    for (int r = 1; r < vorher.Zeilen(); ++r)
        if (!gezeigt.count(vorher.Herkunft(r))) sicherung->versteckt.HaengeZeileAn(vorher, r);

    // A filter that matches nothing still leaves a row to show and to type in.
    if (t.Zeilen() < 2) t.SetzeZeilen(2);
    // Room for typing after the last child.
    const int n = t.Zeilen();
    // Fifteen empty rows are added if one of the last three non-header rows has a value in the
    // filtered column.
    for (int r = std::max(1, n - 3); r < n; ++r)
        if (!t.Zelle(spalte, r).empty()) {
            t.SetzeZeilen(n + 15);
            break;
        }
    t.Nummerieren();
    s.filterAktiv = true;
    // Taken after numbering, so GeaendertSeitFilter sees only edits made later.
    sicherung->gefiltert = Fingerabdruck(s);
    s.filterSicherung = std::move(sicherung);
    return entfernt;
}

bool FilterEntfernbar(const Survey& s) { return s.filterAktiv && s.filterSicherung != nullptr; }

bool GeaendertSeitFilter(const Survey& s) {
    // Changed if an earlier filter had recorded changes or the survey now differs from what this
    // filter left.
    return FilterEntfernbar(s) &&
           (s.filterSicherung->geaendertVorher || Fingerabdruck(s) != s.filterSicherung->gefiltert);
}

bool VerborgeneZeilenUngesichert(const Survey& s) {
    if (!FilterEntfernbar(s)) return false;
    const Filtersicherung& b = *s.filterSicherung;
    // If the saved state was not what the file holds, the hidden rows are in no file either.
    if (!b.inDatei) return true;
    // A row changed, inserted or pasted under one filter and hidden by a later one is in no file
    // as it stands. The z-scores do not count: every reading computes them anew.
    const uint32_t alt = static_cast<uint32_t>(b.daten.Zeilen());
    const SurveyTabelle& v = b.versteckt;
    const int spalten = std::max(v.Spalten(), b.daten.Spalten());
    for (int r = 1; r < v.Zeilen(); ++r) {
        const uint32_t id = v.Herkunft(r);
        // An id of 0, or one at or beyond the saved row count, marks a row added under a filter;
        // such a row counts only if it holds something.
        if (id == 0 || id >= alt) {
            if (!v.ZeileLeer(r)) return true;
            continue;
        }
        // An old hidden row is compared with its row in the saved table, since its id is its row
        // number there.
        for (int c = 1; c < spalten; ++c)
            if (c != spalte::WAZ && c != spalte::HAZ && c != spalte::WHZ &&
                v.Zelle(c, r) != b.daten.Zelle(c, static_cast<int>(id)))
                return true;
    }
    return false;
}

bool AenderungenZurueckfuehrbar(const Survey& s) {
    if (!FilterEntfernbar(s)) return false;
    // A column of the survey is the same column under the filter when it kept its name and place;
    // columns named meanwhile only where there was no name are new variables, empty in the rows
    // hidden. A rename, a move or a deletion would put the hidden rows' values under another name.
    const SurveyTabelle& b = s.filterSicherung->daten;
    // Fewer columns now than saved means a column was deleted.
    if (s.daten.Spalten() < b.Spalten()) return false;
    for (int c = 1; c < b.Spalten(); ++c)
        if (!b.Name(c).empty() && s.daten.Name(c) != b.Name(c)) return false;
    // A column unnamed when saved but named now must be empty in every saved row; otherwise those
    // values would come back under the new name.
    for (int r = 1; r < b.Zeilen(); ++r)
        for (int c = 1; c < b.Spalten(); ++c)
            if (b.Name(c).empty() && !s.daten.Name(c).empty() && !b.Zelle(c, r).empty()) return false;
    return true;
}

bool FilterEntfernenMitAenderungen(Survey& s) {
    if (!AenderungenZurueckfuehrbar(s)) return false;
    const Filtersicherung& b = *s.filterSicherung;
    const SurveyTabelle& v = s.daten;
    const uint32_t alt = static_cast<uint32_t>(b.daten.Zeilen());
    std::unordered_map<uint32_t, int> gezeigt, versteckt;
    std::map<uint32_t, std::vector<int>> neueNach;  // rows added, after the row of that id (0: first)
    uint32_t anker = 0;
    // Each shown row is either an old row, placed by its id, or an added row, kept after the last
    // old row above it (0 if none). Empty added rows are dropped.
    for (int r = 1; r < v.Zeilen(); ++r) {
        const uint32_t id = v.Herkunft(r);
        if (id != 0 && id < alt) {
            gezeigt[id] = r;
            anker = id;
        } else if (!v.ZeileLeer(r))
            neueNach[anker].push_back(r);
    }
    for (int r = 1; r < b.versteckt.Zeilen(); ++r) versteckt[b.versteckt.Herkunft(r)] = r;

    SurveyTabelle neu(v.Spalten(), 1);
    for (int c = 1; c < v.Spalten(); ++c) neu.Setze(c, 0, v.Zelle(c, 0));
    auto neueZeilen = [&](uint32_t nach) {
        auto it = neueNach.find(nach);
        if (it == neueNach.end()) return;
        for (int r : it->second) neu.HaengeZeileAn(v, r);
        neueNach.erase(it);
    };
    // Rebuilds in saved order. For each old id it takes the shown row, which may have been edited,
    // or else the hidden one. Rows added above the first shown row go before it, and the rows
    // added after each shown row follow it. An id in neither map was deleted under the filter.
    for (uint32_t id = 1; id < alt; ++id) {
        if (auto g = gezeigt.find(id); g != gezeigt.end()) {
            neueZeilen(0);
            neu.HaengeZeileAn(v, g->second);
            neueZeilen(id);
        } else if (auto h = versteckt.find(id); h != versteckt.end())
            neu.HaengeZeileAn(b.versteckt, h->second);
        // else deleted under the filter
    }
    // If no old row is shown, the rows added at the top land here, after the old rows.
    neueZeilen(0);
    // Rows added under one filter and hidden by a later one.
    for (int r = 1; r < b.versteckt.Zeilen(); ++r)
        if (b.versteckt.Herkunft(r) >= alt && !b.versteckt.ZeileLeer(r)) neu.HaengeZeileAn(b.versteckt, r);

    // Leaves room for typing: 15 empty rows are added unless the last row is already empty.
    if (neu.Zeilen() < 2 || !neu.ZeileLeer(neu.Zeilen() - 1)) neu.SetzeZeilen(neu.Zeilen() + 15);
    // With no filter left, ids are cleared so that a later filter numbers afresh.
    for (int r = 1; r < neu.Zeilen(); ++r) neu.SetzeHerkunft(r, 0);
    neu.Nummerieren();
    s.daten = std::move(neu);
    s.geaendert = true;
    s.filterSicherung.reset();
    s.filterAktiv = false;
    BerechneAlleZeilen(s);
    return true;
}

void FilterEntfernen(Survey& s) {
    if (!FilterEntfernbar(s)) return;
    const Filtersicherung& b = *s.filterSicherung;
    s.daten = b.daten;
    s.variablen = b.variablen;
    // Edits to the table made under the filter are discarded. The survey still counts as changed
    // if it was before the filter or if any part kept outside the table differs from the saved
    // one.
    s.geaendert = b.geaendert || !(s.planung == b.planung) || !(s.training == b.training) ||
                  !(s.mortalitaet == b.mortalitaet) || !(s.ergebnisse == b.ergebnisse) ||
                  OptionenZeilen(s.optionen) != b.optionen || s.referenz != b.referenz;
    s.filterSicherung.reset();
    s.filterAktiv = false;
    // The reference may have changed meanwhile; for rows computed with it nothing changes.
    BerechneAlleZeilen(s);
}

}  // namespace kestrum
