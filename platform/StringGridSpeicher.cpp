/*
 * Implements the sparse cell store: each row keeps a vector of only its occupied cells, sorted by
 * their column's id and found by binary search. A cell is made on first write (Hole) and dropped
 * by Aufraeumen once it holds no own text, colour or alignment. A text is read from the cell's own
 * text first, else from the source called with the row's and column's source positions. Inserting,
 * deleting and reordering move whole rows or column entries, so cells and source positions travel
 * with them.
 */
#include "platform/StringGridSpeicher.h"

#include <algorithm>
#include <stdexcept>

namespace kestrum {

namespace {

// Gives the first cell whose id is not below `id`, which is also the insertion point that keeps
// the vector sorted when the cell is missing.
template <class V>
auto SucheId(V& zellen, int32_t id) {
    return std::lower_bound(zellen.begin(), zellen.end(), id, [](const auto& z, int32_t i) { return z.id < i; });
}

}  // namespace

// Rows and columns are removed or appended only at the end; appended columns get fresh ids and,
// like appended rows, source position -1.
void Zellspeicher::SetzeGroesse(int spalten, int zeilen) {
    spalten = std::max(0, spalten);
    zeilen = std::max(0, zeilen);
    if (spalten < Spalten()) SpaltenLoeschen(spalten, Spalten() - spalten);
    if (spalten > Spalten()) SpaltenEinfuegen(Spalten(), spalten - Spalten());
    if (zeilen < Zeilen()) ZeilenLoeschen(zeilen, Zeilen() - zeilen);
    if (zeilen > Zeilen()) ZeilenEinfuegen(Zeilen(), zeilen - Zeilen());
}

// Expects a valid (c, r); callers check Gueltig first.
const Zellspeicher::Zelle* Zellspeicher::Finde(int c, int r) const {
    const auto& zellen = zeilen_[static_cast<size_t>(r)].zellen;
    if (zellen.empty()) return nullptr;
    int32_t id = spalten_[static_cast<size_t>(c)].id;
    auto it = SucheId(zellen, id);
    return it != zellen.end() && it->id == id ? &*it : nullptr;
}

// Inserting at the lower_bound position keeps the row sorted; the insert can move the row's other
// cells, so references to them do not survive this call.
Zellspeicher::Zelle& Zellspeicher::Hole(int c, int r) {
    auto& zellen = zeilen_[static_cast<size_t>(r)].zellen;
    int32_t id = spalten_[static_cast<size_t>(c)].id;
    auto it = SucheId(zellen, id);
    if (it != zellen.end() && it->id == id) return *it;
    Zelle neu;
    neu.id = id;
    return *zellen.insert(it, std::move(neu));
}

// Called after a field is reset so that a cell left with nothing does not keep taking memory.
void Zellspeicher::Aufraeumen(int c, int r) {
    auto& zellen = zeilen_[static_cast<size_t>(r)].zellen;
    int32_t id = spalten_[static_cast<size_t>(c)].id;
    auto it = SucheId(zellen, id);
    if (it != zellen.end() && it->id == id && it->Leer()) zellen.erase(it);
}

// The source applies only while one is set and both the row and the column were present when it
// was set (position >= 0).
bool Zellspeicher::HatQuellText(int c, int r) const {
    return quelle_ && zeilen_[static_cast<size_t>(r)].quelle >= 0 && spalten_[static_cast<size_t>(c)].quelle >= 0;
}

std::string Zellspeicher::AusQuelle(int c, int r) const {
    if (!HatQuellText(c, r)) return {};
    return quelle_(spalten_[static_cast<size_t>(c)].quelle, zeilen_[static_cast<size_t>(r)].quelle);
}

std::string Zellspeicher::Text(int c, int r) const {
    if (!Gueltig(c, r)) return {};
    const Zelle* z = Finde(c, r);
    if (z && z->eigen) return z->text;
    return AusQuelle(c, r);
}

// Example: the source gives "A" and the cell has no own text. SetzeText "A" returns false at the
// check below. "B" makes an own cell. "A" again reaches the branch that clears the own text and
// drops the cell unless it has a look. Without a source the comparison text is empty, so setting
// "" clears.
bool Zellspeicher::SetzeText(int c, int r, const std::string& text) {
    if (!Gueltig(c, r)) return false;
    const Zelle* z = Finde(c, r);
    bool eigen = z && z->eigen;
    if (eigen && z->text == text) return false;
    bool quelle = HatQuellText(c, r);
    std::string ausQuelle = quelle ? AusQuelle(c, r) : std::string();
    if (!eigen && ausQuelle == text) return false;
    if (ausQuelle == text) {  // back to what the source says (also: empty without a source)
        Hole(c, r).eigen = false;
        Hole(c, r).text.clear();
        Aufraeumen(c, r);
        return true;
    }
    Zelle& n = Hole(c, r);
    n.eigen = true;
    n.text = text;
    return true;
}

bool Zellspeicher::Eigen(int c, int r) const {
    if (!Gueltig(c, r)) return false;
    const Zelle* z = Finde(c, r);
    return z && z->eigen;
}

bool Zellspeicher::ZeileHatEigene(int r) const {
    if (r < 0 || r >= Zeilen()) return false;
    for (const Zelle& z : zeilen_[static_cast<size_t>(r)].zellen)
        if (z.eigen) return true;
    return false;
}

// TexteLeeren runs first, so earlier own texts and positions are gone; each row and column then
// reads the source at its current index.
void Zellspeicher::SetzeQuelle(Quelle q) {
    TexteLeeren();
    quelle_ = std::move(q);
    if (!quelle_) return;
    for (size_t r = 0; r < zeilen_.size(); ++r) zeilen_[r].quelle = static_cast<int32_t>(r);
    for (size_t c = 0; c < spalten_.size(); ++c) spalten_[c].quelle = static_cast<int32_t>(c);
}

int Zellspeicher::QuellZeile(int r) const {
    if (!quelle_ || r < 0 || r >= Zeilen()) return -1;
    return zeilen_[static_cast<size_t>(r)].quelle;
}

int Zellspeicher::QuellSpalte(int c) const {
    if (!quelle_ || c < 0 || c >= Spalten()) return -1;
    return spalten_[static_cast<size_t>(c)].quelle;
}

void Zellspeicher::TexteLeeren() {
    quelle_ = nullptr;
    for (Zeile& z : zeilen_) {
        z.quelle = -1;
        // The lambda resets the text fields in place and removes only cells that then hold
        // nothing, so coloured or aligned cells remain.
        std::erase_if(z.zellen, [](Zelle& e) {
            e.eigen = false;
            e.text.clear();
            return e.Leer();
        });
    }
    for (Spalte& s : spalten_) s.quelle = -1;
}

void Zellspeicher::ZeilenEinfuegen(int vor, int n) {
    if (n <= 0) return;
    vor = std::clamp(vor, 0, Zeilen());
    zeilen_.insert(zeilen_.begin() + vor, static_cast<size_t>(n), Zeile{});
}

void Zellspeicher::ZeilenLoeschen(int ab, int n) {
    ab = std::clamp(ab, 0, Zeilen());
    n = std::min(n, Zeilen() - ab);
    if (n <= 0) return;
    zeilen_.erase(zeilen_.begin() + ab, zeilen_.begin() + ab + n);
}

void Zellspeicher::SpaltenEinfuegen(int vor, int n) {
    if (n <= 0) return;
    vor = std::clamp(vor, 0, Spalten());
    std::vector<Spalte> neu(static_cast<size_t>(n));
    // Ids only grow and are never reused, so existing cells keep their column without being
    // touched.
    for (Spalte& s : neu) s.id = naechsteId_++;
    spalten_.insert(spalten_.begin() + vor, neu.begin(), neu.end());
}

void Zellspeicher::SpaltenLoeschen(int ab, int n) {
    ab = std::clamp(ab, 0, Spalten());
    n = std::min(n, Spalten() - ab);
    if (n <= 0) return;
    // The removed ids are sorted so each remaining cell is tested by binary search; other cells
    // keep their ids and need no shifting.
    std::vector<int32_t> weg;
    for (int c = ab; c < ab + n; ++c) weg.push_back(spalten_[static_cast<size_t>(c)].id);
    std::sort(weg.begin(), weg.end());
    spalten_.erase(spalten_.begin() + ab, spalten_.begin() + ab + n);
    for (Zeile& z : zeilen_)
        if (!z.zellen.empty())
            std::erase_if(z.zellen, [&](const Zelle& e) { return std::binary_search(weg.begin(), weg.end(), e.id); });
}

// Example: ab = 2, alteZeilen {3, 2} swaps rows 2 and 3. Every check runs before any row is moved,
// so a throw leaves the rows as they were.
void Zellspeicher::ZeilenUmordnen(int ab, const std::vector<int>& alteZeilen) {
    const int n = static_cast<int>(alteZeilen.size());
    if (ab < 0 || ab + n > Zeilen()) throw std::invalid_argument("row order outside the grid");
    std::vector<bool> gesehen(static_cast<size_t>(n), false);
    for (int a : alteZeilen) {
        if (a < ab || a >= ab + n || gesehen[static_cast<size_t>(a - ab)])
            throw std::invalid_argument("row order is not a permutation");
        gesehen[static_cast<size_t>(a - ab)] = true;
    }
    // A temporary is needed because the sources and targets are the same range of rows.
    std::vector<Zeile> neu;
    neu.reserve(static_cast<size_t>(n));
    for (int a : alteZeilen) neu.push_back(std::move(zeilen_[static_cast<size_t>(a)]));
    std::move(neu.begin(), neu.end(), zeilen_.begin() + ab);
}

// The shown text is copied, so a text the source produced becomes an own text at the target unless
// the target's source gives the same text.
void Zellspeicher::Kopiere(int vc, int vr, int nc, int nr) {
    if (!Gueltig(vc, vr) || !Gueltig(nc, nr)) return;
    std::string t = Text(vc, vr);
    uint32_t f = Farbe(vc, vr);
    int a = Ausrichtung(vc, vr);
    SetzeText(nc, nr, t);
    SetzeFarbe(nc, nr, f);
    SetzeAusrichtung(nc, nr, a);
}

uint32_t Zellspeicher::Farbe(int c, int r) const {
    if (!Gueltig(c, r)) return 0;
    const Zelle* z = Finde(c, r);
    return z ? z->farbe : 0;
}

// Removing a colour from a cell that has none returns early instead of making a cell and dropping
// it again.
void Zellspeicher::SetzeFarbe(int c, int r, uint32_t argb) {
    if (!Gueltig(c, r)) return;
    if (argb == 0) {
        const Zelle* z = Finde(c, r);
        if (!z || z->farbe == 0) return;
    }
    Hole(c, r).farbe = argb;
    Aufraeumen(c, r);
}

int Zellspeicher::Ausrichtung(int c, int r) const {
    if (!Gueltig(c, r)) return 0;
    const Zelle* z = Finde(c, r);
    return z ? z->ausrichtung : 0;
}

void Zellspeicher::SetzeAusrichtung(int c, int r, int flags) {
    if (!Gueltig(c, r)) return;
    if (flags == 0) {
        const Zelle* z = Finde(c, r);
        if (!z || z->ausrichtung == 0) return;
    }
    Hole(c, r).ausrichtung = static_cast<uint16_t>(flags);
    Aufraeumen(c, r);
}

// Cells with an own text stay; only cells left with nothing are removed.
void Zellspeicher::LookLeeren() {
    for (Zeile& z : zeilen_)
        std::erase_if(z.zellen, [](Zelle& e) {
            e.farbe = 0;
            e.ausrichtung = 0;
            return e.Leer();
        });
}

// Counts the stored cells, that is those with an own text, a colour or an alignment.
size_t Zellspeicher::BelegteZellen() const {
    size_t n = 0;
    for (const Zeile& z : zeilen_) n += z.zellen.size();
    return n;
}

}  // namespace kestrum
