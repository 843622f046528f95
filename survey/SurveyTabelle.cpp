/*
 * Holds the survey as a grid of text cells, row by row: row 0 has the column names and column 0
 * the row numbers. Each row also carries a set of open-correction bits, an auto-fill flag and an
 * origin id. Cell access goes through Pruefe, which throws BereichsFehler outside the grid, while
 * the per-row flag methods ignore row 0 and rows out of range. Deleting rows or removing a column
 * appends empty replacements, so the row and column counts stay the same.
 */
#include "survey/SurveyTabelle.h"
#include "platform/Fehler.h"

#include <algorithm>

namespace kestrum {

// Indexed by column; column 0, which holds the row numbers, has no name.
const std::array<const char*, 16> StandardNamen = {
    "",       "SURVDATE", "CLUSTER", "TEAM", "ID",   "HH",  "SEX", "BIRTHDAT",
    "MONTHS", "WEIGHT",   "HEIGHT",  "EDEMA", "MUAC", "WAZ", "HAZ", "WHZ"};

const std::string SurveyTabelle::leer_;

// Counts below 1 become 1.
SurveyTabelle::SurveyTabelle(int spalten, int zeilen) : spalten_(std::max(1, spalten)) {
    zeilen_.resize(static_cast<size_t>(std::max(1, zeilen)), LeereZeile());
}

void SurveyTabelle::SetzeSpalten(int n) {
    spalten_ = std::max(1, n);
    // Growing pads each row with empty cells; shrinking drops cells on the right.
    for (auto& z : zeilen_) z.zellen.resize(static_cast<size_t>(spalten_));
}

void SurveyTabelle::SetzeZeilen(int n) { zeilen_.resize(static_cast<size_t>(std::max(1, n)), LeereZeile()); }

void SurveyTabelle::Pruefe(int c, int r) const {
    if (c < 0 || r < 0 || c >= spalten_ || r >= Zeilen())
        throw BereichsFehler("Range check error: survey cell (" + std::to_string(c) + ", " + std::to_string(r) +
                             ") outside the table");
}

void SurveyTabelle::Setze(int c, int r, std::string text) {
    Pruefe(c, r);
    Zeile& z = zeilen_[static_cast<size_t>(r)];
    std::string& zelle = z.zellen[static_cast<size_t>(c)];
    // A different text clears the row's auto-fill flag, so an edited row is no longer auto-filled
    // alone; writing the same text keeps the flag.
    if (zelle != text) z.automatisch = false;
    zelle = std::move(text);
}

// Unlike Setze, writing through this reference leaves the auto-fill flag as it is.
std::string& SurveyTabelle::Bezug(int c, int r) {
    Pruefe(c, r);
    return zeilen_[static_cast<size_t>(r)].zellen[static_cast<size_t>(c)];
}

// Clears names and row numbers too; the sizes and each row's origin id stay.
void SurveyTabelle::Leeren() {
    for (auto& z : zeilen_) {
        for (auto& s : z.zellen) s.clear();
        z.offen = 0;
        z.automatisch = false;
    }
}

void SurveyTabelle::StandardnamenSetzen() {
    // Goes through Setze, stopping at spalte::LetzteStandard or at the table's width, whichever
    // comes first.
    for (int c = 1; c <= spalte::LetzteStandard && c < spalten_; ++c) Setze(c, 0, StandardNamen[static_cast<size_t>(c)]);
}

void SurveyTabelle::Nummerieren() {
    for (int r = 1; r < Zeilen(); ++r) zeilen_[static_cast<size_t>(r)].zellen[0] = std::to_string(r);
}

// Counts the names running on from column 1 up to the first empty one: the names "A", "B", "", "C"
// give 2.
int SurveyTabelle::AnzahlNamen() const {
    int n = 0;
    while (n + 1 < spalten_ && !Name(n + 1).empty()) ++n;
    return n;
}

// Scans from the right; the result is 1 even when no column is named.
int SurveyTabelle::LetzteBenannteSpalte() const {
    int c = spalten_ - 1;
    while (c > 1 && Name(c).empty()) --c;
    return std::max(c, 1);
}

// Row 0 is never checked; 0 means that no data row has text in any of the listed columns.
int SurveyTabelle::LetzteZeileMit(std::initializer_list<int> spalten) const {
    for (int r = Zeilen() - 1; r >= 1; --r)
        for (int c : spalten)
            if (!Zelle(c, r).empty()) return r;
    return 0;
}

// Returns Zeilen(), one past the last row, when every row has something in these columns.
int SurveyTabelle::ErsteZeileOhne(std::initializer_list<int> spalten) const {
    for (int r = 1; r < Zeilen(); ++r) {
        bool leer = true;
        for (int c : spalten) leer = leer && Zelle(c, r).empty();
        if (leer) return r;
    }
    return Zeilen();
}

// Column 0 is ignored, so a row that is only numbered counts as empty.
bool SurveyTabelle::ZeileLeer(int r) const {
    for (int c = 1; c < spalten_; ++c)
        if (!Zelle(c, r).empty()) return false;
    return true;
}

void SurveyTabelle::ZeileEinfuegen(int r) {
    // A position below 1 inserts under the header; one beyond the end appends. The table grows by
    // one row.
    r = std::clamp(r, 1, Zeilen());
    zeilen_.insert(zeilen_.begin() + r, LeereZeile());
}

// Example: with 10 rows, (8, 20) erases rows 8 and 9 and appends two empty rows, so there are
// still 10.
void SurveyTabelle::ZeilenLoeschen(int von, int bis) {
    von = std::max(von, 1);
    bis = std::min(bis, Zeilen() - 1);
    if (von > bis) return;
    zeilen_.erase(zeilen_.begin() + von, zeilen_.begin() + bis + 1);
    zeilen_.resize(zeilen_.size() + static_cast<size_t>(bis - von + 1), LeereZeile());
}

void SurveyTabelle::TauscheZeilen(int a, int b) {
    Pruefe(0, a);
    Pruefe(0, b);
    std::swap(zeilen_[static_cast<size_t>(a)], zeilen_[static_cast<size_t>(b)]);
}

// Affects every row, row 0 included. The cell at bis is lost; when von is not below bis, only
// column von is cleared.
void SurveyTabelle::SpaltenNachRechts(int von, int bis) {
    Pruefe(von, 0);
    Pruefe(bis, 0);
    for (auto& z : zeilen_) {
        for (int c = bis; c > von; --c) z.zellen[static_cast<size_t>(c)] = std::move(z.zellen[static_cast<size_t>(c - 1)]);
        z.zellen[static_cast<size_t>(von)].clear();
    }
}

void SurveyTabelle::SpalteEntfernen(int c) {
    Pruefe(c, 0);
    for (auto& z : zeilen_) {
        z.zellen.erase(z.zellen.begin() + c);
        z.zellen.emplace_back();
    }
}

// Row 0 can be read here but is never marked.
uint8_t SurveyTabelle::OffeneKorrekturen(int r) const {
    if (r < 0 || r >= Zeilen()) return 0;
    return zeilen_[static_cast<size_t>(r)].offen;
}

void SurveyTabelle::MarkiereKorrektur(int r, uint8_t bits) {
    if (r >= 1 && r < Zeilen()) zeilen_[static_cast<size_t>(r)].offen |= bits;
}

void SurveyTabelle::ErledigeKorrektur(int r, uint8_t bits) {
    if (r >= 1 && r < Zeilen()) zeilen_[static_cast<size_t>(r)].offen &= static_cast<uint8_t>(~bits);
}

void SurveyTabelle::MarkiereAutomatisch(int r) {
    if (r >= 1 && r < Zeilen()) zeilen_[static_cast<size_t>(r)].automatisch = true;
}

bool SurveyTabelle::NurAutomatisch(int r) const {
    return r >= 1 && r < Zeilen() && zeilen_[static_cast<size_t>(r)].automatisch;
}

void SurveyTabelle::Bearbeitet(int r) {
    if (r >= 1 && r < Zeilen()) zeilen_[static_cast<size_t>(r)].automatisch = false;
}

uint32_t SurveyTabelle::Herkunft(int r) const {
    return r >= 1 && r < Zeilen() ? zeilen_[static_cast<size_t>(r)].herkunft : 0;
}

void SurveyTabelle::SetzeHerkunft(int r, uint32_t id) {
    Pruefe(0, r);
    zeilen_[static_cast<size_t>(r)].herkunft = id;
}

// Copies the whole row, flags and origin included, cut or padded to this table's width; the table
// grows by one row.
void SurveyTabelle::HaengeZeileAn(const SurveyTabelle& von, int r) {
    von.Pruefe(0, r);
    Zeile z = von.zeilen_[static_cast<size_t>(r)];
    z.zellen.resize(static_cast<size_t>(spalten_));
    zeilen_.push_back(std::move(z));
}

}  // namespace kestrum
