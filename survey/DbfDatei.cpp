#include "survey/DbfDatei.h"
#include "core/Hilfen.h"
#include "platform/Fehler.h"

#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace kestrum {

namespace {

constexpr size_t Kopfgroesse = 32;
constexpr size_t Beschreibergroesse = 32;
constexpr unsigned char KopfEnde = 0x0D;

// shapelib reads through hooks: here they read the bytes already in memory, so shapelib sees
// exactly what was checked, and never another file of the same name (".cpg" included).
struct Speicherdatei {
    const unsigned char* daten;
    size_t groesse;
    size_t pos = 0;
};

const Bytes* offeneBytes = nullptr;  // the bytes FOpen hands out (one import at a time)
std::string letzterFehler;

bool EndetAufDbf(const char* name) {
    const size_t n = std::strlen(name);
    return n >= 4 && (std::strcmp(name + n - 4, ".dbf") == 0 || std::strcmp(name + n - 4, ".DBF") == 0);
}

SAFile Oeffne(const char* name, const char* art) {
    if (!offeneBytes || !EndetAufDbf(name) || std::strpbrk(art, "wa+")) return nullptr;
    return reinterpret_cast<SAFile>(new Speicherdatei{offeneBytes->data(), offeneBytes->size()});
}
Speicherdatei& Datei(SAFile f) { return *reinterpret_cast<Speicherdatei*>(f); }

SAOffset Lies(void* ziel, SAOffset groesse, SAOffset anzahl, SAFile f) {
    Speicherdatei& d = Datei(f);
    if (groesse == 0 || anzahl == 0 || d.pos >= d.groesse) return 0;
    const size_t rest = d.groesse - d.pos;
    const SAOffset ganze = std::min<SAOffset>(anzahl, rest / groesse);
    std::memcpy(ziel, d.daten + d.pos, ganze * groesse);
    d.pos += ganze * groesse;
    return ganze;
}
SAOffset Schreibe(void*, SAOffset, SAOffset, SAFile) { return 0; }
SAOffset Suche(SAFile f, SAOffset versatz, int woher) {
    Speicherdatei& d = Datei(f);
    // Offsets wrap like the unsigned type they are, so a negative SEEK_CUR also works.
    if (woher == SEEK_SET) d.pos = versatz;
    else if (woher == SEEK_CUR) d.pos += versatz;
    else if (woher == SEEK_END) d.pos = d.groesse + versatz;
    else return static_cast<SAOffset>(-1);
    return 0;
}
SAOffset Position(SAFile f) { return Datei(f).pos; }
int Leere(SAFile) { return 0; }
int Schliesse(SAFile f) {
    delete reinterpret_cast<Speicherdatei*>(f);
    return 0;
}
int Entferne(const char*) { return -1; }
void Fehlermeldung(const char* text) { letzterFehler = text ? text : ""; }
double Zahl(const char* text) {
    double x = 0;
    if (text) std::from_chars(text, text + std::strlen(text), x);
    return x;
}

SAHooks SpeicherHooks() {
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = Oeffne;
    h.FRead = Lies;
    h.FWrite = Schreibe;
    h.FSeek = Suche;
    h.FTell = Position;
    h.FFlush = Leere;
    h.FClose = Schliesse;
    h.Remove = Entferne;
    h.Error = Fehlermeldung;
    h.Atof = Zahl;
    return h;
}

struct Schliesser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};

std::string Feldname(const char* roh, int nummer) {
    std::string s(roh);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    const size_t a = s.find_first_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    return s.empty() ? "VAR" + std::to_string(nummer) : s;
}

// The DOS code pages a table may be marked with (byte 29, the language driver), as Windows-1252
// bytes: for the bytes 0x80..0xFF, '?' where Windows-1252 has no such character (box drawing,
// Greek letters). Files marked with any other code page are read as Windows-1252.
constexpr unsigned char Cp437[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x3F, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x3F, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xDF, 0x3F, 0x3F, 0x3F, 0x3F, 0xB5, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xB1, 0x3F, 0x3F, 0x3F, 0x3F, 0xF7, 0x3F, 0xB0, 0x3F, 0xB7, 0x3F, 0x3F, 0xB2, 0x3F, 0xA0,
};
constexpr unsigned char Cp850[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xC1, 0xC2, 0xC0, 0xA9, 0x3F, 0x3F, 0x3F, 0x3F, 0xA2, 0xA5, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xE3, 0xC3, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x3F, 0xCD, 0xCE, 0xCF, 0x3F, 0x3F, 0x3F, 0x3F, 0xA6, 0xCC, 0x3F,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, 0x3F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x3F, 0xA0,
};

// The table of the language driver byte, nullptr for text that is Windows-1252 already.
const unsigned char* DosCodepage(unsigned char treiber) {
    switch (treiber) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return Cp437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return Cp850;
    default:
        return nullptr;
    }
}

// Byte for byte, so every field keeps its position in the record.
void InCp1252(std::string& text, const unsigned char* tabelle) {
    if (!tabelle) return;
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) c = static_cast<char>(tabelle[b - 0x80]);
    }
}

uint32_t U32(const Bytes& b, size_t o) {
    return static_cast<uint32_t>(b[o]) | static_cast<uint32_t>(b[o + 1]) << 8 | static_cast<uint32_t>(b[o + 2]) << 16 |
           static_cast<uint32_t>(b[o + 3]) << 24;
}
size_t U16(const Bytes& b, size_t o) { return static_cast<size_t>(b[o]) | static_cast<size_t>(b[o + 1]) << 8; }

}  // namespace

Importdatei LiesDbase(const Bytes& inhalt, const std::string& name) {
    Importdatei d;
    d.art = Importart::DBase;
    d.name = name;
    auto kaputt = [&](const std::string& grund) { return EinAusgabeFehler(NichtLesbar(name, grund)); };

    // The header, checked against the size of the file before anything else is read.
    if (inhalt.size() < Kopfgroesse)
        throw kaputt("It is shorter (" + std::to_string(inhalt.size()) + " bytes) than the 32-byte header of a dBase table.");
    const uint32_t angekuendigt = U32(inhalt, 4);
    const size_t kopf = U16(inhalt, 8);
    const size_t satzlaenge = U16(inhalt, 10);
    const unsigned char* codepage = DosCodepage(inhalt[29]);
    if (kopf < Kopfgroesse + Beschreibergroesse)
        throw kaputt("Its header length (" + std::to_string(kopf) + " bytes) leaves no room for a field.");
    if (kopf > inhalt.size())
        throw kaputt("Its header length (" + std::to_string(kopf) + " bytes) is beyond the end of the file (" +
                     std::to_string(inhalt.size()) + " bytes).");
    if (satzlaenge < 2) throw kaputt("Its record length (" + std::to_string(satzlaenge) + " bytes) holds no field.");
    size_t felder = 0;
    while (Kopfgroesse + (felder + 1) * Beschreibergroesse <= kopf && inhalt[Kopfgroesse + felder * Beschreibergroesse] != KopfEnde)
        ++felder;
    if (felder == 0) throw kaputt("Its header describes no field.");
    // A character field is as wide as bytes 16 and 17 say (wider than 255 bytes with byte 17);
    // other fields keep their decimals in byte 17. Some writers put a character field's
    // decimals there too: when only the width of byte 16 fits the record, that is the width.
    auto breiten = [&](bool mitByte17) {
        std::vector<size_t> b(felder);
        for (size_t i = 0; i < felder; ++i) {
            const size_t d = Kopfgroesse + i * Beschreibergroesse;
            b[i] = inhalt[d + 16] + (mitByte17 && inhalt[d + 11] == 'C' ? 256u * inhalt[d + 17] : 0u);
        }
        return b;
    };
    auto summe = [](const std::vector<size_t>& b) { return std::accumulate(b.begin(), b.end(), size_t{0}); };
    std::vector<size_t> breite = breiten(true);
    if (1 + summe(breite) != satzlaenge && 1 + summe(breiten(false)) == satzlaenge) breite = breiten(false);
    if (1 + summe(breite) != satzlaenge)
        throw kaputt("Its fields are " + std::to_string(summe(breite)) + " bytes wide, which with the deletion mark " +
                     "does not make its record length of " + std::to_string(satzlaenge) + " bytes.");
    const size_t vorhanden = (inhalt.size() - kopf) / satzlaenge;
    size_t saetze = std::min<size_t>(angekuendigt, vorhanden);
    if (angekuendigt > vorhanden)
        d.hinweise.push_back("Its header announces " + std::to_string(angekuendigt) + " records, but the file ends after " +
                             std::to_string(vorhanden) + " complete ones: the rest is missing.");
    // More bytes than the header's records (beyond the end mark 0x1A): the count is too small, or
    // a byte got in and shifted what follows. Named; the records the header counts are read.
    {
        const size_t erwartet = kopf + static_cast<size_t>(angekuendigt) * satzlaenge;
        const size_t rest = inhalt.size() > erwartet ? inhalt.size() - erwartet : 0;
        if (rest > 1 || (rest == 1 && inhalt.back() != 0x1A))
            d.hinweise.push_back(Ersetze(TextOder(416, "%1 records of %2 bytes after a header of %3 bytes make %4 bytes; "
                                                       "the file holds %5"),
                                         {std::to_string(angekuendigt), std::to_string(satzlaenge), std::to_string(kopf),
                                          std::to_string(erwartet), std::to_string(inhalt.size())}) +
                                 ".");
    }
    if (saetze > MaxImportsaetze) {
        d.hinweise.push_back("The file holds more than " + std::to_string(MaxImportsaetze) + " records; the rest was not read.");
        saetze = MaxImportsaetze;
    }

    // shapelib gets the bytes with the record count it can read.
    Bytes geprueft = inhalt;
    for (int i = 0; i < 4; ++i) geprueft[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(saetze >> (8 * i));
    SAHooks hooks = SpeicherHooks();
    letzterFehler.clear();
    offeneBytes = &geprueft;
    std::unique_ptr<DBFInfo, Schliesser> h(DBFOpenLL("import.dbf", "rb", &hooks));
    offeneBytes = nullptr;
    if (!h) throw kaputt(letzterFehler.empty() ? "Its header is damaged." : "Its header is damaged (" + letzterFehler + ").");
    const int anzahl = DBFGetFieldCount(h.get());
    if (anzahl != static_cast<int>(felder) || DBFGetRecordCount(h.get()) != static_cast<int>(saetze))
        throw kaputt("Its header is damaged.");

    int start = 2;
    for (int i = 0; i < anzahl; ++i) {
        char roh[XBASE_FLDNAME_LEN_READ + 1] = {};
        // Only the name: the positions come from the widths checked above, not from the library's reading.
        DBFGetFieldInfo(h.get(), i, roh, nullptr, nullptr);
        const int b = static_cast<int>(breite[static_cast<size_t>(i)]);
        if (i < MaxImportfelder) {
            import_typ f;
            f.name = Feldname(roh, i + 1);
            InCp1252(f.name, codepage);
            f.start = start;
            f.breite = b;
            f.typ = DBFGetNativeFieldType(h.get(), i);
            d.felder.push_back(std::move(f));
        }
        start += b;
    }
    if (anzahl > MaxImportfelder)
        d.hinweise.push_back("The table has " + std::to_string(anzahl) + " fields; the first " +
                             std::to_string(MaxImportfelder) + " were read.");

    int geloescht = 0;
    d.saetze.reserve(saetze);
    for (int i = 0; i < static_cast<int>(saetze); ++i) {
        const char* satz = static_cast<const char*>(DBFReadTuple(h.get(), i));
        if (!satz) {
            d.hinweise.push_back("Record " + std::to_string(i + 1) + " could not be read; the records after it were not read.");
            break;
        }
        if (DBFIsRecordDeleted(h.get(), i)) {
            ++geloescht;
            continue;
        }
        d.saetze.emplace_back(satz, satzlaenge);
        InCp1252(d.saetze.back(), codepage);
    }
    if (geloescht)
        d.hinweise.push_back(std::to_string(geloescht) + (geloescht == 1 ? " record is" : " records are") +
                             " marked as deleted in the table and " + (geloescht == 1 ? "was" : "were") + " not imported.");
    return d;
}

}  // namespace kestrum
