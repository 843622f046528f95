#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Lebensmittelbericht.h"
#include "core/Zustand.h"
#include "platform/BinIO.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

Feld<lebensmittel_typ, 1, MaxLebensmittel> LebensmittelTabelle;
int LebensmittelAnzahl = 0;
int Hilfszahl4 = 0;
Feld<sortier_typ, 1, MaxLebensmittel> Sortierliste;

namespace {

// Offsets of the current record.
constexpr size_t oCode = 0, oName = 8, oName2 = 109, oWert = 210, oNormal = 1106, oPortion = 1110,
                 oPortionsname = 1142, oZusatz = 1150, oQuelle = 1154, oBild = 1155;
// Offsets of the older record.
constexpr size_t aCode = 0, aName = 8, aWert = 69, aNormal = 625, aPortion = 629, aPortionsname = 661,
                 aZusatz = 669;
constexpr int AltWerte = 139;

float LiesF32(const unsigned char* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

void SchreibeF32(unsigned char* p, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void LiesFloats(const unsigned char* p, float* ziel, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(ziel, p, static_cast<size_t>(n) * 4);
    } else {
        for (int i = 0; i < n; ++i) ziel[i] = LiesF32(p + 4 * i);
    }
}

void SchreibeFloats(unsigned char* p, const float* quelle, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, quelle, static_cast<size_t>(n) * 4);
    } else {
        for (int i = 0; i < n; ++i) SchreibeF32(p + 4 * i, quelle[i]);
    }
}

// Length byte clamped to the capacity, so a damaged byte never reads past the field.
void LiesKurz(const unsigned char* p, size_t kapazitaet, std::string& s) {
    size_t len = std::min<size_t>(p[0], kapazitaet);
    s.assign(reinterpret_cast<const char*>(p + 1), len);
}

void SchreibeKurz(unsigned char* p, size_t kapazitaet, const std::string& s) {
    size_t len = std::min(s.size(), kapazitaet);
    p[0] = static_cast<unsigned char>(len);
    std::memcpy(p + 1, s.data(), len);
    std::memset(p + 1 + len, 0, kapazitaet - len);
}

// A current record whose code, name or second name field holds bytes after its length.
struct Naht {
    size_t satz = 0;                  // from 0
    unsigned char laenge[3] = {};     // the length bytes of code, name, second name
    bool rest[3] = {};                // that field holds bytes after its length
};

struct Layout {
    size_t satz = LebensmittelGroesse;
    size_t anzahl = 0;
    // Records (from 0) whose code length byte is beyond the field, with that byte.
    std::vector<std::pair<size_t, unsigned char>> beschaedigt;
    // Records (from 0) of the current layout whose code length byte is within the field but whose
    // code, name or second name field holds bytes beyond its length (the writer leaves them 0).
    std::vector<Naht> naht;
};

// What the layout decision needs of a file: its size, the records of either layout whose code
// length byte is beyond the field (as far as records are read), and the byte at offset 1156.
struct Kopf {
    size_t n = 0;
    // Record index from 0 and its code length byte.
    std::vector<std::pair<size_t, unsigned char>> neuSchlecht, altSchlecht;
    std::vector<Naht> neuNaht;
    int byte1156 = -1;
};

// Bytes after a string's length inside its field: the writer leaves them 0, so anything there
// means the length byte (or the bytes after it) changed since the file was written.
bool RestBelegt(const unsigned char* feld, size_t kapazitaet) {
    const size_t len = feld[0];
    // A length that reaches past the text ends on a 0 byte the writer never puts into a string.
    if (len > 0 && len <= kapazitaet && feld[len] == 0) return true;
    if (len >= kapazitaet) return false;
    for (size_t i = 1 + len; i <= kapazitaet; ++i)
        if (feld[i] != 0) return true;
    return false;
}

constexpr size_t StringFeld[3] = {0, 8, 109};
constexpr size_t StringKapazitaet[3] = {CodeKapazitaet, NameKapazitaet, NameKapazitaet};

bool NahtSchaden(const unsigned char* satz, size_t index, Naht& n) {
    n.satz = index;
    bool irgendwo = false;
    for (int f = 0; f < 3; ++f) {
        n.laenge[f] = satz[StringFeld[f]];
        n.rest[f] = RestBelegt(satz + StringFeld[f], StringKapazitaet[f]);
        irgendwo = irgendwo || n.rest[f];
    }
    return irgendwo;
}

// The field's bytes up to its last non-zero one: what the string held before its length changed.
std::string FeldInhalt(const unsigned char* feld, size_t kapazitaet) {
    size_t ende = kapazitaet;
    while (ende > 0 && feld[ende] == 0) --ende;
    return std::string(reinterpret_cast<const char*>(feld + 1), ende);
}

void RepariereNaht(const unsigned char* satz, const Naht& n, lebensmittel_typ& z) {
    std::string* ziel[3] = {&z.code, &z.name, &z.name2};
    for (int f = 0; f < 3; ++f) {
        if (!n.rest[f]) continue;
        std::string s = FeldInhalt(satz + StringFeld[f], StringKapazitaet[f]);
        // A code with a gap is no code; it stays as read and the record is left out.
        if (f == 0 || s.find('\0') == std::string::npos) *ziel[f] = std::move(s);
    }
}

template <typename F>
void FuerNaht(const std::vector<Naht>& naht, size_t index, F f) {
    auto it = std::lower_bound(naht.begin(), naht.end(), index, [](const Naht& a, size_t i) { return a.satz < i; });
    if (it != naht.end() && it->satz == index) f(*it);
}

void PruefeCodes(Kopf& k, const unsigned char* d, size_t von, size_t len) {
    auto pruefe = [&](size_t satz, std::vector<std::pair<size_t, unsigned char>>& schlecht) {
        size_t grenze = std::min(k.n / satz, static_cast<size_t>(MaxLebensmittel)) * satz;
        for (size_t p = (von + satz - 1) / satz * satz; p < von + len && p < grenze; p += satz)
            if (d[p - von] > CodeKapazitaet) schlecht.emplace_back(p / satz, d[p - von]);
    };
    pruefe(LebensmittelGroesse, k.neuSchlecht);
    pruefe(LebensmittelAltGroesse, k.altSchlecht);
    // Blocks are whole current records, so each lies in one call.
    const size_t grenze = std::min(k.n / LebensmittelGroesse, static_cast<size_t>(MaxLebensmittel)) * LebensmittelGroesse;
    for (size_t p = (von + LebensmittelGroesse - 1) / LebensmittelGroesse * LebensmittelGroesse;
         p + LebensmittelGroesse <= von + len && p < grenze; p += LebensmittelGroesse)
        if (Naht n; d[p - von] <= CodeKapazitaet && NahtSchaden(d + (p - von), p / LebensmittelGroesse, n))
            k.neuNaht.push_back(n);
    if (von <= LebensmittelGroesse && LebensmittelGroesse < von + len) k.byte1156 = d[LebensmittelGroesse - von];
}

// A few damaged records are the file's own; many are a sign of the other layout or of no food
// table at all.
bool WenigeSchlecht(size_t schlecht, size_t saetze) { return schlecht * 20 <= saetze; }

// Decides the layout by size first, then by the code length bytes; the test of the second
// record's code length byte only when both sizes fit or neither does. A file where no layout
// has every code length byte within the field is taken in the layout with a few damaged records.
Layout Entscheide(const Kopf& k, const std::string& name, LebensmittelLadeInfo& info) {
    Layout l;
    const size_t n = k.n;
    if (n == 0) return l;
    bool ganzNeu = n % LebensmittelGroesse == 0, ganzAlt = n % LebensmittelAltGroesse == 0;
    const size_t saetzeNeu = std::min<size_t>(n / LebensmittelGroesse, MaxLebensmittel),
                 saetzeAlt = std::min<size_t>(n / LebensmittelAltGroesse, MaxLebensmittel);
    bool neuMoeglich = n >= LebensmittelGroesse;
    // Below one current record the layouts cannot be told apart by the second record: such a
    // file is a current table cut inside its first food unless it is exactly one old record.
    bool altMoeglich = n >= LebensmittelAltGroesse && (n >= LebensmittelGroesse || ganzAlt);
    bool neu = neuMoeglich && k.neuSchlecht.empty();
    bool alt = altMoeglich && k.altSchlecht.empty();
    if (neu && alt) {
        if (ganzNeu && !ganzAlt) alt = false;
        else if (ganzAlt && !ganzNeu) neu = false;
        else if (k.byte1156 == static_cast<int>(CodeKapazitaet)) alt = false;  // both fit, or a cut-off file
        else neu = false;
    } else if (!neu && !alt) {
        neu = neuMoeglich && WenigeSchlecht(k.neuSchlecht.size(), saetzeNeu);
        alt = altMoeglich && WenigeSchlecht(k.altSchlecht.size(), saetzeAlt);
        if (neu && alt) {
            if (ganzNeu != ganzAlt) (ganzNeu ? alt : neu) = false;
            else if (k.altSchlecht.size() * saetzeNeu < k.neuSchlecht.size() * saetzeAlt) neu = false;
            else alt = false;
        }
    }
    if (!neu && !alt)
        throw EinAusgabeFehler("The file \"" + name + "\" is not a food table or is damaged (" + std::to_string(n) +
                               " bytes, no whole food record); it was not loaded.");
    l.satz = neu ? LebensmittelGroesse : LebensmittelAltGroesse;
    size_t ganze = n / l.satz;
    l.anzahl = std::min<size_t>(ganze, MaxLebensmittel);
    l.beschaedigt = neu ? k.neuSchlecht : k.altSchlecht;
    if (neu) {
        l.naht = k.neuNaht;
        // A byte inserted or removed shifts every later record: their lengths still fit their
        // fields, but the bytes after them do not. Loaded, those foods would get broken codes.
        const size_t schlecht = l.naht.size() + l.beschaedigt.size();
        if (!WenigeSchlecht(schlecht, saetzeNeu)) {
            const size_t erster = std::min(l.naht.empty() ? saetzeNeu : l.naht.front().satz,
                                           l.beschaedigt.empty() ? saetzeNeu : l.beschaedigt.front().first);
            throw EinAusgabeFehler(Ersetze(
                TextOder(243, "The food table \"%1\" is damaged: %2 of its %3 records do not hold their code and "
                              "names as a food table does (the first is record %4), as when bytes were inserted or "
                              "removed; it was not loaded."),
                {name, std::to_string(schlecht), std::to_string(saetzeNeu), std::to_string(erster + 1)}));
        }
    }
    info.altesFormat = alt;
    info.anzahl = static_cast<int>(l.anzahl);
    if (ganze > MaxLebensmittel) {
        info.warnung = "The food table \"" + name + "\" holds more than " + std::to_string(MaxLebensmittel) +
                       " foods; only the first " + std::to_string(MaxLebensmittel) + " were loaded.";
    } else if (n % l.satz != 0) {
        info.warnung = "The food table \"" + name + "\" ends with an incomplete record (" +
                       std::to_string(n % l.satz) + " bytes), which was not loaded.";
    }
    return l;
}

Layout Entscheide(const unsigned char* d, size_t n, const std::string& name, LebensmittelLadeInfo& info) {
    Kopf k;
    k.n = n;
    PruefeCodes(k, d, 0, n);
    return Entscheide(k, name, info);
}

// Reads a file in blocks of whole records into a buffer that stays in the cache; the table
// is written only once the whole file has passed the layout decision.
class Blockleser {
public:
    explicit Blockleser(const std::string& pfad) : pfad_(pfad) {
        fd_ = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw EinAusgabeFehler("Cannot open file \"" + pfad + "\".");
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd_);
            throw EinAusgabeFehler("Cannot read file \"" + pfad + "\".");
        }
        groesse_ = static_cast<size_t>(st.st_size);
    }
    ~Blockleser() { ::close(fd_); }
    Blockleser(const Blockleser&) = delete;
    Blockleser& operator=(const Blockleser&) = delete;
    size_t groesse() const { return groesse_; }

    // Calls f(data, offset, length) for consecutive blocks of up to blockgroesse bytes from 0 to bis.
    template <typename F>
    void Lies(size_t bis, size_t blockgroesse, F f) {
        puffer_.resize(blockgroesse);
        for (size_t off = 0; off < bis;) {
            size_t len = std::min(blockgroesse, bis - off);
            size_t gelesen = 0;
            while (gelesen < len) {
                ssize_t r = ::pread(fd_, puffer_.data() + gelesen, len - gelesen, static_cast<off_t>(off + gelesen));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) throw EinAusgabeFehler("Cannot read file \"" + pfad_ + "\".");
                gelesen += static_cast<size_t>(r);
            }
            f(puffer_.data(), off, len);
            off += len;
        }
    }

private:
    std::string pfad_;
    int fd_ = -1;
    size_t groesse_ = 0;
    Bytes puffer_;
};

constexpr size_t BlockSaetze = 224;  // about 260 KB per block

template <typename Eintrag>
void LiesSaetze(const unsigned char* d, const Layout& l, Eintrag eintrag) {
    for (size_t i = 0; i < l.anzahl; ++i) {
        lebensmittel_typ& z = eintrag(static_cast<int>(i) + 1);
        if (l.satz == LebensmittelGroesse) {
            LiesLebensmittel(d + i * l.satz, z);
            FuerNaht(l.naht, i, [&](const Naht& n) { RepariereNaht(d + i * l.satz, n, z); });
        } else {
            LiesLebensmittelAlt(d + i * l.satz, z);
        }
    }
}

Bytes LiesRoh(const std::string& pfad) {
    FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) throw EinAusgabeFehler("Cannot open file \"" + pfad + "\".");
    struct stat st {};
    Bytes b;
    if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) b.resize(static_cast<size_t>(st.st_size));
    size_t gelesen = b.empty() ? 0 : std::fread(b.data(), 1, b.size(), f);
    bool fehler = std::ferror(f) != 0;
    std::fclose(f);
    if (fehler) throw EinAusgabeFehler("Cannot read file \"" + pfad + "\".");
    b.resize(gelesen);
    return b;
}

inline bool CodeKleiner(const std::string& a, const std::string& b) { return a < b; }

// NaN above every number, so the order stays strict and weak.
inline bool WertKleiner(float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// Hoare's partition with the middle pivot, recursing into the smaller side so that the depth
// stays logarithmic whatever the input.
template <typename Tabelle, typename Schluessel, typename Kleiner>
void Quicksort(Tabelle& t, int lo, int hi, Schluessel schluessel, Kleiner kleiner) {
    while (lo < hi) {
        auto pivot = schluessel(t[(lo + hi) / 2]);
        int i = lo, j = hi;
        do {
            while (kleiner(schluessel(t[i]), pivot)) ++i;
            while (kleiner(pivot, schluessel(t[j]))) --j;
            if (i <= j) {
                if (i != j) std::swap(t[i], t[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j) Quicksort(t, lo, j, schluessel, kleiner);
            lo = i;
        } else {
            if (i < hi) Quicksort(t, i, hi, schluessel, kleiner);
            hi = j;
        }
    }
}

void ZweiStellen(char* p, int zahl) {
    p[0] = static_cast<char>('0' + zahl / 10);
    p[1] = static_cast<char>('0' + zahl % 10);
}

int BuchstabenZahl(const std::string& name, size_t pos) {
    if (pos >= name.size()) return 0;
    int z = static_cast<unsigned char>(name[pos]) - 64;
    // Characters below "A" (digits, blanks, punctuation) give 0, so the code keeps six digits.
    return std::clamp(z, 0, 99);
}

bool Leer(const lebensmittel_typ& l) { return l.code.empty() && l.name.empty() && l.name2.empty(); }

// What of "bls.dat" the table lacks since it was loaded.
std::string blsLuecke;
bool blsUngelesen = false;
bool blsAusgelassen = false;  // records of the file are not in the table (damaged or cut off)
Lesebericht blsBericht;        // what the last LadeBls said about the file

// A record whose code length byte is beyond the field keeps its place when the field's seven
// characters read as a code (the length byte alone was hit); otherwise it is left out.
bool CodeLesbar(const std::string& c) {
    return c.size() == CodeKapazitaet &&
           std::all_of(c.begin(), c.end(), [](char z) { return static_cast<unsigned char>(z) > 0x20 && z != 0x7F; });
}

// Takes out the damaged records that cannot be read (records from 0, ascending) and describes
// them all for the message; `satz(i)` is record i as read. Returns the indices left out.
// A code repaired from its field's bytes is kept when it is readable text.
bool CodeBrauchbar(const std::string& c) {
    return !c.empty() && c.size() <= CodeKapazitaet &&
           std::all_of(c.begin(), c.end(), [](char z) { return static_cast<unsigned char>(z) > 0x20 && z != 0x7F; });
}

// Takes out the damaged records that cannot be read (records from 0, ascending) and describes
// them all for the message; `satz(i)` is record i as read. Returns the indices left out.
template <typename Satz>
std::vector<size_t> PruefeBeschaedigte(const Layout& l, Satz satz, std::string& text) {
    std::vector<size_t> weg;
    if (l.beschaedigt.empty() && l.naht.empty()) return weg;
    constexpr size_t Gezeigt = 20;
    // Record, and its line in the message.
    std::vector<std::pair<size_t, std::string>> zeilen;
    for (const auto& [i, laenge] : l.beschaedigt) {
        if (i >= l.anzahl) continue;
        const lebensmittel_typ& r = satz(i);
        const bool lesbar = CodeLesbar(r.code);
        if (!lesbar) weg.push_back(i);
        const std::vector<std::string> teile = {std::to_string(i + 1), std::to_string(i * l.satz),
                                                std::to_string(laenge), r.code};
        zeilen.emplace_back(i, lesbar ? Ersetze(TextOder(796, "record %1 (byte %2): code length %3, read with the code %4"), teile)
                                      : Ersetze(TextOder(797, "record %1 (byte %2): code length %3, not loaded"), teile));
    }
    for (const Naht& n : l.naht) {
        if (n.satz >= l.anzahl) continue;
        const lebensmittel_typ& r = satz(n.satz);
        const std::string ort[2] = {std::to_string(n.satz + 1), std::to_string(n.satz * l.satz)};
        if (n.rest[0]) {
            const bool lesbar = CodeBrauchbar(r.code);
            if (!lesbar) weg.push_back(n.satz);
            const std::vector<std::string> teile = {ort[0], ort[1], std::to_string(n.laenge[0]), Gesehen(r.code)};
            zeilen.emplace_back(n.satz, lesbar ? Ersetze(TextOder(796, "record %1 (byte %2): code length %3, read with the code %4"), teile)
                                               : Ersetze(TextOder(797, "record %1 (byte %2): code length %3, not loaded"), teile));
            if (!lesbar) continue;
        }
        for (int f = 1; f < 3; ++f)
            if (n.rest[f])
                zeilen.emplace_back(
                    n.satz, Ersetze(TextOder(229, "record %1 (byte %2): name length %3, read as \"%4\""),
                                    {ort[0], std::to_string(n.satz * l.satz + StringFeld[f]),
                                     std::to_string(n.laenge[f]), Gesehen(f == 1 ? r.name : r.name2)}));
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(weg.begin(), weg.end());
    weg.erase(std::unique(weg.begin(), weg.end()), weg.end());
    std::string liste;
    for (size_t k = 0; k < zeilen.size() && k < Gezeigt; ++k) liste += "\r\n" + zeilen[k].second;
    if (zeilen.size() > Gezeigt)
        liste += "\r\n" + Ersetze(TextOder(798, "and %1 more"), {std::to_string(zeilen.size() - Gezeigt)});
    text = liste;
    return weg;
}

// Tests reset often; entries that never held a food are left alone.
void TabelleLeeren() {
    const lebensmittel_typ leer{};
    for (int i = 1; i <= MaxLebensmittel; ++i) {
        lebensmittel_typ& l = LebensmittelTabelle[i];
        if (i <= LebensmittelAnzahl || !Leer(l)) l = leer;
    }
    for (auto& s : Sortierliste) {
        s.code.clear();
        s.wert = 0;
    }
    LebensmittelAnzahl = 0;
    Hilfszahl4 = 0;
    blsLuecke.clear();
    blsUngelesen = false;
    blsAusgelassen = false;
    blsBericht.Leeren();
}

ResetRegistrierung reset(TabelleLeeren);


}  // namespace

void LiesLebensmittel(const unsigned char* p, lebensmittel_typ& l) {
    LiesKurz(p + oCode, CodeKapazitaet, l.code);
    LiesKurz(p + oName, NameKapazitaet, l.name);
    LiesKurz(p + oName2, NameKapazitaet, l.name2);
    LiesFloats(p + oWert, l.wert.data(), MaxNaehrstoffe);
    l.normalportion = LiesF32(p + oNormal);
    LiesFloats(p + oPortion, l.portion.data(), 8);
    std::memcpy(l.portionsname.data(), p + oPortionsname, 8);
    l.zusatzmenge = LiesF32(p + oZusatz);
    l.quelle = static_cast<char>(p[oQuelle]);
    l.bild = p[oBild];
}

void SchreibeLebensmittel(const lebensmittel_typ& l, unsigned char* p) {
    SchreibeKurz(p + oCode, CodeKapazitaet, l.code);
    SchreibeKurz(p + oName, NameKapazitaet, l.name);
    SchreibeKurz(p + oName2, NameKapazitaet, l.name2);
    SchreibeFloats(p + oWert, l.wert.data(), MaxNaehrstoffe);
    SchreibeF32(p + oNormal, l.normalportion);
    SchreibeFloats(p + oPortion, l.portion.data(), 8);
    std::memcpy(p + oPortionsname, l.portionsname.data(), 8);
    SchreibeF32(p + oZusatz, l.zusatzmenge);
    p[oQuelle] = static_cast<unsigned char>(l.quelle);
    p[oBild] = l.bild;
}

void LiesLebensmittelAlt(const unsigned char* p, lebensmittel_typ& l) {
    LiesKurz(p + aCode, CodeKapazitaet, l.code);
    LiesKurz(p + aName, 60, l.name);
    l.name2.clear();
    LiesFloats(p + aWert, l.wert.data(), AltWerte);
    for (int k = 135; k <= AltWerte; ++k)
        if (!(l.wert[k] > 0)) l.wert[k] = Fehlwert;
    for (int k = AltWerte + 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = Fehlwert;
    l.normalportion = LiesF32(p + aNormal);
    LiesFloats(p + aPortion, l.portion.data(), 8);
    std::memcpy(l.portionsname.data(), p + aPortionsname, 8);
    l.zusatzmenge = LiesF32(p + aZusatz);
    l.quelle = 'B';
}

namespace {
void MeldeBeschaedigte(const std::string& name, const std::string& liste, size_t weg, bool naht,
                       LebensmittelLadeInfo& info) {
    if (liste.empty()) return;
    info.anzahl -= static_cast<int>(weg);
    info.ausgelassen = static_cast<int>(weg);
    info.beschaedigt = liste;
    const std::string text =
        (naht ? Ersetze(TextOder(135, "Not everything in \"%1\" could be read as it stands:"), {name})
              : Ersetze(TextOder(795, "The food table \"%1\" holds damaged records, whose code length is more than the "
                                      "7 characters a code has; every other food was loaded:"),
                        {name})) +
        liste;
    info.warnung = info.warnung.empty() ? text : info.warnung + "\r\n\r\n" + text;
}

// Codes and order of a table as read (entries 0..n-1 through `satz`): a code that is not seven
// readable characters in a table whose other codes are, and the first place out of code order.
// Both are kept as read; the lines name them, for the message and the question before a save.
template <typename Satz>
std::string PruefeFolge(Satz satz, size_t n, const std::string& name, bool& umsortiert) {
    std::string text;
    std::vector<size_t> fremd;
    for (size_t i = 0; i < n; ++i)
        if (!CodeLesbar(satz(i).code)) fremd.push_back(i);
    if (!fremd.empty() && fremd.size() * 20 <= n) {
        constexpr size_t Gezeigt = 20;
        for (size_t k = 0; k < fremd.size() && k < Gezeigt; ++k)
            text += "\r\n" + Ersetze(TextOder(241, "record %1: the code \"%2\" is not seven readable characters, "
                                                    "as every other code of the table is"),
                                      {std::to_string(fremd[k] + 1), Gesehen(satz(fremd[k]).code)});
        if (fremd.size() > Gezeigt)
            text += "\r\n" + Ersetze(TextOder(798, "and %1 more"), {std::to_string(fremd.size() - Gezeigt)});
    }
    umsortiert = false;
    for (size_t i = 1; i < n; ++i) {
        if (CodeKleiner(satz(i).code, satz(i - 1).code)) {
            umsortiert = true;
            text += "\r\n" + Ersetze(TextOder(242, "The food table \"%1\" is not in code order (record %2, %3, "
                                                    "comes after %4); it was sorted for this session."),
                                      {name, std::to_string(i + 1), Gesehen(satz(i).code), Gesehen(satz(i - 1).code)});
            break;
        }
    }
    return text;
}

void Anfuegen(std::string& warnung, const std::string& zeilen) {
    if (zeilen.empty()) return;
    const std::string ohne = zeilen.substr(2);  // the leading line end
    warnung = warnung.empty() ? ohne : warnung + "\r\n\r\n" + ohne;
}
}  // namespace

LebensmittelLadeInfo LiesLebensmittelBytes(const unsigned char* daten, size_t groesse, const std::string& name,
                                           std::vector<lebensmittel_typ>& ziel) {
    LebensmittelLadeInfo info;
    Layout l = Entscheide(daten, groesse, name, info);
    ziel.assign(l.anzahl, lebensmittel_typ{});
    LiesSaetze(daten, l, [&](int i) -> lebensmittel_typ& { return ziel[static_cast<size_t>(i - 1)]; });
    std::string liste;
    const std::vector<size_t> weg = PruefeBeschaedigte(l, [&](size_t i) -> const lebensmittel_typ& { return ziel[i]; }, liste);
    for (auto it = weg.rbegin(); it != weg.rend(); ++it) ziel.erase(ziel.begin() + static_cast<std::ptrdiff_t>(*it));
    MeldeBeschaedigte(name, liste, weg.size(), !l.naht.empty(), info);
    const std::string folge = PruefeFolge([&](size_t i) -> const lebensmittel_typ& { return ziel[i]; }, ziel.size(),
                                          name, info.umsortiert);
    Anfuegen(info.warnung, folge);
    info.zweifel = folge;
    if (info.umsortiert)
        std::sort(ziel.begin(), ziel.end(),
                  [](const lebensmittel_typ& a, const lebensmittel_typ& b) { return CodeKleiner(a.code, b.code); });
    return info;
}

LebensmittelLadeInfo LiesLebensmitteldatei(const std::string& pfad, std::vector<lebensmittel_typ>& ziel) {
    Bytes b = LiesRoh(pfad);
    std::vector<lebensmittel_typ> neu;
    LebensmittelLadeInfo info = LiesLebensmittelBytes(b.data(), b.size(), pfad, neu);
    ziel.swap(neu);
    return info;
}

void SchreibeLebensmitteldatei(const std::string& pfad, const std::vector<lebensmittel_typ>& quelle,
                               const std::string& bakPfad) {
    Bytes b(quelle.size() * LebensmittelGroesse);
    for (size_t i = 0; i < quelle.size(); ++i) SchreibeLebensmittel(quelle[i], b.data() + i * LebensmittelGroesse);
    SchreibeDateiMitBak(pfad, b, bakPfad);
}

bool LadeBls() { return LadeBls(Programmordner + "bls.dat"); }

bool LadeBls(const std::string& pfad) {
    blsBericht.Leeren();
    const std::string dateiname = std::filesystem::path(pfad).filename().string();
    LebensmittelLadeInfo info;
    Layout l;
    try {
        std::unique_ptr<Blockleser> datei;
        try {
            datei = std::make_unique<Blockleser>(pfad);
        } catch (const EinAusgabeFehler&) {
            blsLuecke.clear();
            blsUngelesen = false;
            blsAusgelassen = false;
            if (std::string fehlt = BlsFehlt(pfad); !fehlt.empty()) blsBericht.Datei(dateiname, fehlt, true);
            return false;  // no table yet: the start goes on with an empty one
        }
        Kopf k;
        k.n = datei->groesse();
        if (k.n == 0) {
            // A table cut to nothing would let every plan row look unknown without a word.
            blsBericht.Datei(dateiname, Ersetze(TextOder(1132, "The food table \"%1\" is empty (0 bytes), so no food can be found. "
                                                                "Restore it from its \".bak\" copy or install the program's data again."),
                                                {pfad}), true);
            ZeigeFehler(Ersetze(TextOder(1132, "The food table \"%1\" is empty (0 bytes), so no food can be found. "
                                               "Restore it from its \".bak\" copy or install the program's data again."),
                                {pfad}));
            blsLuecke.clear();
            blsUngelesen = false;
            blsAusgelassen = false;
            return false;
        }
        size_t bis = std::min(k.n, static_cast<size_t>(MaxLebensmittel) * LebensmittelGroesse);
        datei->Lies(bis, BlockSaetze * LebensmittelGroesse,
                    [&](const unsigned char* d, size_t off, size_t len) { PruefeCodes(k, d, off, len); });
        l = Entscheide(k, pfad, info);
        // A cut-off last record or foods beyond the table's room are not in the table either.
        const std::string abgeschnitten = info.warnung;
        int alt = LebensmittelAnzahl;
        lebensmittel_typ* tabelle = LebensmittelTabelle.data();
        datei->Lies(l.anzahl * l.satz, BlockSaetze * l.satz, [&](const unsigned char* d, size_t off, size_t len) {
            for (size_t p = 0; p < len; p += l.satz) {
                const size_t i = (off + p) / l.satz;
                lebensmittel_typ& z = tabelle[i];
                if (l.satz == LebensmittelGroesse) {
                    LiesLebensmittel(d + p, z);
                    FuerNaht(l.naht, i, [&](const Naht& n) { RepariereNaht(d + p, n, z); });
                } else {
                    LiesLebensmittelAlt(d + p, z);
                }
            }
        });
        std::string liste;
        const std::vector<size_t> weg =
            PruefeBeschaedigte(l, [&](size_t i) -> const lebensmittel_typ& { return tabelle[i]; }, liste);
        size_t n = l.anzahl;
        if (!weg.empty()) {
            size_t w = 0, nach = 0;
            for (size_t i = 0; i < n; ++i) {
                if (w < weg.size() && weg[w] == i) {
                    ++w;
                    continue;
                }
                if (nach != i) tabelle[nach] = std::move(tabelle[i]);
                ++nach;
            }
            for (size_t i = nach; i < n; ++i) tabelle[i] = lebensmittel_typ{};
            n = nach;
        }
        MeldeBeschaedigte(pfad, liste, weg.size(), !l.naht.empty(), info);
        blsLuecke = weg.empty() ? std::string() : liste;
        blsAusgelassen = !weg.empty() || (k.n % l.satz != 0 && k.n / l.satz <= MaxLebensmittel);
        if (!abgeschnitten.empty()) blsLuecke += "\r\n" + abgeschnitten;
        const std::string folge = PruefeFolge([&](size_t i) -> const lebensmittel_typ& { return tabelle[i]; }, n, pfad,
                                              info.umsortiert);
        Anfuegen(info.warnung, folge);
        blsLuecke += folge;
        blsUngelesen = false;
        LebensmittelAnzahl = static_cast<int>(n);
        for (int i = LebensmittelAnzahl + 1; i <= alt; ++i) LebensmittelTabelle[i] = lebensmittel_typ{};
        LebensmittelstandErhoehen();
    } catch (const EinAusgabeFehler& e) {
        // The file is there but gave nothing: no save may put a table in its place unasked.
        blsLuecke = e.what();
        blsUngelesen = true;
        blsAusgelassen = true;
        blsBericht.Datei(dateiname, e.what(), true);
        ZeigeFehler(e.what());
        return false;
    }
    // A table edited elsewhere may be out of order; the lookup needs it sorted.
    for (int i = 2; i <= LebensmittelAnzahl; ++i) {
        if (CodeKleiner(LebensmittelTabelle[i].code, LebensmittelTabelle[i - 1].code)) {
            SortiereLebensmittel(LebensmittelAnzahl);
            break;
        }
    }
    if (!info.warnung.empty()) {
        blsBericht.Datei(dateiname, info.warnung, !blsLuecke.empty());
        ZeigeFehler(info.warnung);
    }
    return true;
}

namespace {
unsigned stand = 0;
}

unsigned LebensmittelStand() { return stand; }
void LebensmittelstandErhoehen() { ++stand; }

void SpeichereBls() { SpeichereBls(Programmordner + "bls.dat"); }

std::string BlsFehlt(const std::string& pfad) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool da = fs::exists(pfad, ec) && !ec;
    const uintmax_t groesse = da ? fs::file_size(pfad, ec) : 0;
    if (da && !ec && groesse > 0) return {};
    const std::string bak = BakName(pfad);
    const uintmax_t bakGroesse = fs::file_size(bak, ec);
    if (ec || bakGroesse == 0) return {};
    return Ersetze(TextOder(161, "The food table \"%1\" is missing or empty, while its copy \"%2\" holds %3 bytes, so "
                                 "no table is written in its place (the copy would be lost at the next save). Restore "
                                 "the file from its \".bak\" copy or install the program's data again, and start "
                                 "Kestrum anew."),
                   {pfad, bak, std::to_string(bakGroesse)});
}

namespace {
// The last answer of BlsLuecke when the file is missing: the reference must stay valid.
std::string blsFehltText;
}  // namespace

const std::string& BlsLuecke() {
    if (!blsLuecke.empty()) return blsLuecke;
    blsFehltText = BlsFehlt(Programmordner + "bls.dat");
    return blsFehltText;
}
bool BlsUngelesen() { return blsUngelesen || !BlsFehlt(Programmordner + "bls.dat").empty(); }
bool BlsAusgelassen() { return blsAusgelassen || BlsUngelesen(); }
const Lesebericht& BlsBericht() { return blsBericht; }

std::string BlsLueckeFrage() {
    if (blsAusgelassen)
        return TextOder(658, "These damaged records of the food table were not loaded, and saving writes the table "
                             "without them (the file as it is now is kept as \"bls.bak\"):") +
               BlsLuecke() + "\r\n\r\n" + TextOder(659, "Save the food table without them?");
    // Every record is in the table, but not as it stood in the file.
    return Ersetze(TextOder(136, "Saving now writes \"%1\" without what could not be read when it was opened, and "
                                 "that is then lost from the file. Save anyway? What would go:"),
                   {"bls.dat"}) +
           BlsLuecke();
}

void BlsLueckeHinnehmen() {
    blsLuecke.clear();
    blsUngelesen = false;
    blsAusgelassen = false;
}

void SpeichereBls(const std::string& pfad) {
    // A missing or empty file whose copy holds a table: written now, the next save would rotate
    // this table over the only copy left.
    if (std::string fehlt = BlsFehlt(pfad); !fehlt.empty()) throw EinAusgabeFehler(fehlt);
    if (!blsLuecke.empty() && pfad == Programmordner + "bls.dat")
        throw EinAusgabeFehler(
            Ersetze(TextOder(799, "The food table \"%1\" was not read whole when it was loaded, so it is not written "
                                   "over (that would lose what could not be read). Restore the file from its \".bak\" "
                                   "copy or install the program's data again, and start Kestrum anew."),
                    {pfad}) +
            "\r\n" + (blsUngelesen ? "\r\n" + blsLuecke : blsLuecke));
    Bytes b(static_cast<size_t>(LebensmittelAnzahl) * LebensmittelGroesse);
    for (int i = 1; i <= LebensmittelAnzahl; ++i)
        SchreibeLebensmittel(LebensmittelTabelle[i], b.data() + static_cast<size_t>(i - 1) * LebensmittelGroesse);
    SchreibeDateiMitBak(pfad, b, BakName(pfad));
    ++stand;
}

int SucheCode(const std::string& code) {
    int n = LebensmittelAnzahl;
    int ergebnis = n + 1;
    int lo = 1, hi = n;
    while (lo <= hi) {
        int mitte = (lo + hi) / 2;
        const std::string& c = LebensmittelTabelle[mitte].code;
        if (c == code) {
            ergebnis = mitte;
            break;
        }
        if (CodeKleiner(code, c)) hi = mitte - 1;
        else lo = mitte + 1;
    }
    Hilfszahl4 = ergebnis;
    return ergebnis;
}

void SortiereLebensmittel(int n) {
    if (n < 2) return;
    Quicksort(LebensmittelTabelle, 1, std::min(n, MaxLebensmittel),
              [](const lebensmittel_typ& l) -> const std::string& { return l.code; }, CodeKleiner);
}

void SortiereNachWert(int n) {
    if (n < 2) return;
    Quicksort(Sortierliste, 1, std::min(n, MaxLebensmittel), [](const sortier_typ& s) { return s.wert; }, WertKleiner);
}

void SortiereNachCode(int n) {
    if (n < 2) return;
    Quicksort(Sortierliste, 1, std::min(n, MaxLebensmittel),
              [](const sortier_typ& s) -> const std::string& { return s.code; }, CodeKleiner);
}

std::string NeuerRezeptCode(const std::string& rezeptname) {
    std::string code = "_000000";
    ZweiStellen(&code[1], BuchstabenZahl(rezeptname, 0));
    ZweiStellen(&code[3], BuchstabenZahl(rezeptname, 1));
    // A code a deleted recipe left in the recipe or notes file would hand its lines to the new one.
    auto frei = [](const std::string& c) { return !CodeGefunden(SucheCode(c)) && !RezeptcodeInDateien(c); };
    if (frei(code)) return code;
    for (int zaehler = 1; zaehler <= 99; ++zaehler) {
        if (zaehler >= 95) ZeigeFehler(RezeptCodeMeldung);
        ZweiStellen(&code[5], zaehler);
        if (frei(code)) return code;
    }
    ZeigeFehler(RezeptCodeMeldung);
    return {};
}

void SetzeBildmarken(const std::vector<std::string>& bilddateien) {
    auto gross = [](std::string s) {
        for (auto& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    for (int i = 1; i <= LebensmittelAnzahl; ++i) LebensmittelTabelle[i].bild = 0;
    std::vector<std::string> codes(static_cast<size_t>(LebensmittelAnzahl));
    for (int i = 1; i <= LebensmittelAnzahl; ++i) codes[static_cast<size_t>(i - 1)] = gross(LebensmittelTabelle[i].code);
    for (const auto& datei : bilddateien) {
        std::string name = gross(datei);
        for (size_t i = 0; i < codes.size(); ++i) {
            // An empty code is in every name; it names no picture.
            if (!codes[i].empty() && name.find(codes[i]) != std::string::npos) {
                LebensmittelTabelle[static_cast<int>(i) + 1].bild = 1;
                break;
            }
        }
    }
}

std::vector<std::string> Bilddateien(const std::string& ordner) {
    namespace fs = std::filesystem;
    std::vector<std::string> dateien;
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        std::string ext = it->path().extension().string();
        for (auto& c : ext)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (ext == ".jpg") dateien.push_back(it->path().filename().string());
    }
    return dateien;
}

}  // namespace kestrum
