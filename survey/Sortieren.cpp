/*
 * Sorts the survey's data rows by one column and, within runs of equal text in that column, by a
 * second. SortierReihenfolge only computes the new order as old row numbers, up to the last row
 * holding any of the core survey columns. SortiereSurvey applies that order to the table by
 * swapping rows, then renumbers and marks the survey changed. Each column sorts as dates, as
 * numbers or as case-folded text, whichever its cells allow, and always stably, so rows with equal
 * keys keep their earlier order.
 */
#include "survey/Sortieren.h"
#include "core/Hilfen.h"
#include "survey/Filter.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrum {

namespace {

// Folds only ASCII A-Z; any other byte compares by its raw value.
std::string Klein(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The value of a number cell with all its digits (large IDs do not merge into ties).
double Wert(const std::string& text) {
    // A cell that does not read entirely as one finite number (after trimming, dropping a leading
    // '+' and turning a decimal comma into a point) falls back to StrToZahl on the untouched text.
    std::string s = OhneAnfLeer(OhneEndLeer(text));
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    std::replace(s.begin(), s.end(), ',', '.');
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && p == s.data() + s.size() && std::isfinite(d)) return d;
    return StrToZahl(text);
}

// One row's sort key; text points into the table's cell, so the table must outlive the keys.
struct Schluessel {
    double wert;
    const std::string* text;
    int zeile;
};

// Ascending by value; equal values by their text, so each text stays one run.
void OrdneNachSchluessel(std::vector<Schluessel>& s, std::vector<int>& zeilen) {
    std::stable_sort(s.begin(), s.end(), [](const Schluessel& a, const Schluessel& b) {
        if (a.wert != b.wert) return a.wert < b.wert;
        return *a.text < *b.text;
    });
    for (size_t i = 0; i < s.size(); ++i) zeilen[i] = s[i].zeile;
}

bool IstDatumsspalte(const Variablentabelle& v, int k) {
    return k == spalte::SURVDATE || k == spalte::BIRTHDAT || v.Typ(k) == vsg::Datum;
}

// Sorts the rows `zeilen` (old row numbers) stably by column k.
void SortiereNach(const SurveyTabelle& t, const Variablentabelle& v, int k, std::vector<int>& zeilen) {
    if (IstDatumsspalte(v, k)) {
        // By the day, read as every date of the survey is read; cells without a date first.
        std::vector<Schluessel> s;
        s.reserve(zeilen.size());
        for (int r : zeilen) {
            const std::string& text = t.Zelle(k, r);
            const auto d = SystemDatum(text, 0);
            // -1e12 lies below every day number, so cells without a readable date sort first.
            s.push_back({d ? static_cast<double>(TagesNummer(*d)) : -1e12, &text, r});
        }
        OrdneNachSchluessel(s, zeilen);
        return;
    }
    // A single non-empty cell that is no filter number makes the whole column sort as text.
    bool zahlen = true;
    for (int r : zeilen) {
        const std::string& v = t.Zelle(k, r);
        if (!v.empty() && !IstFilterzahl(v)) {
            zahlen = false;
            break;
        }
    }
    if (zahlen) {
        std::vector<Schluessel> s;
        s.reserve(zeilen.size());
        for (int r : zeilen) {
            const std::string& text = t.Zelle(k, r);
            // Empty cells take -99999, so they come before usual measurements.
            s.push_back({text.empty() ? -99999.0 : Wert(text), &text, r});
        }
        OrdneNachSchluessel(s, zeilen);
        return;
    }
    std::vector<std::pair<std::string, int>> s;
    s.reserve(zeilen.size());
    // Sorting by the lower-cased text makes "b" and "B" tie and keep their row order.
    for (int r : zeilen) s.emplace_back(Klein(t.Zelle(k, r)), r);
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < s.size(); ++i) zeilen[i] = s[i].second;
}

}  // namespace

int SortierbareZeilen(const SurveyTabelle& t) {
    return t.LetzteZeileMit({spalte::CLUSTER, spalte::TEAM, spalte::ID, spalte::HH, spalte::SEX, spalte::MONTHS,
                             spalte::WEIGHT, spalte::HEIGHT, spalte::EDEMA, spalte::MUAC});
}

std::vector<int> SortierReihenfolge(const SurveyTabelle& t, const Variablentabelle& v, int k1, int k2) {
    // An invalid first column gives no order; an invalid second column only skips the inner sort.
    if (k1 < 1 || k1 >= t.Spalten()) return {};
    const int n = SortierbareZeilen(t);
    std::vector<int> zeilen(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) zeilen[static_cast<size_t>(r - 1)] = r;
    SortiereNach(t, v, k1, zeilen);
    if (k2 < 1 || k2 >= t.Spalten()) return zeilen;
    // Runs are rows whose k1 cells have exactly the same text; e.g. k1 cells 2, 2, 5 give a run of
    // two rows and one of one, each re-sorted by k2 in place.
    for (size_t a = 0; a < zeilen.size();) {
        size_t b = a + 1;
        while (b < zeilen.size() && t.Zelle(k1, zeilen[b]) == t.Zelle(k1, zeilen[a])) ++b;
        std::vector<int> lauf(zeilen.begin() + static_cast<long>(a), zeilen.begin() + static_cast<long>(b));
        SortiereNach(t, v, k2, lauf);
        std::copy(lauf.begin(), lauf.end(), zeilen.begin() + static_cast<long>(a));
        a = b;
    }
    return zeilen;
}

bool SortiereSurvey(Survey& s, int k1, int k2) {
    const std::vector<int> neu = SortierReihenfolge(s.daten, s.variablen, k1, k2);
    // With a valid first column, an empty order (no sortable rows) still counts as sorted.
    if (neu.empty() && (k1 < 1 || k1 >= s.daten.Spalten())) return false;
    // The order is applied by swaps along its cycles: every row moves once, nothing is copied.
    std::vector<int> wo(neu.size() + 1);  // wo[old row]: where that row is now
    std::vector<int> was(neu.size() + 1); // was[place]: the old row now there
    for (size_t i = 1; i <= neu.size(); ++i) wo[i] = was[i] = static_cast<int>(i);
    // Example: neu {3,1,2}. At i=1, places 1 and 3 swap (rows 3,2,1); at i=2, places 2 and 3 swap
    // (rows 3,1,2); at i=3, row 2 is already in place.
    for (size_t i = 1; i <= neu.size(); ++i) {
        const int gesucht = neu[i - 1];
        const int platz = wo[static_cast<size_t>(gesucht)];
        if (platz == static_cast<int>(i)) continue;
        s.daten.TauscheZeilen(static_cast<int>(i), platz);
        const int verdraengt = was[i];
        was[static_cast<size_t>(platz)] = verdraengt;
        wo[static_cast<size_t>(verdraengt)] = platz;
        was[i] = gesucht;
        wo[static_cast<size_t>(gesucht)] = static_cast<int>(i);
    }
    s.daten.Nummerieren();
    s.geaendert = MarkeNach(SurveyEreignis::Sortieren, s.geaendert);
    return true;
}

}  // namespace kestrum
