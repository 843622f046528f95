#pragma once
// EpiInfo ".rec" and dBase ".dbf" files written from a description, for the import tests: the
// fields, the records, and what to break (a header count, a cut at the end).
#include "platform/BinIO.h"

#include <string>
#include <vector>

namespace kestrum::test {

struct Dbffeld {
    std::string name;
    char typ = 'C';
    int breite = 1;
};

struct Dbfbeschreibung {
    std::vector<Dbffeld> felder;
    std::vector<std::vector<std::string>> saetze;
    std::vector<bool> geloescht;        // per record; missing entries: not deleted
    long long satzzahl = -1;            // the count written at offset 4; -1: the real one
    long long kopflaenge = -1;          // at offset 8; -1: the real one
    long long satzlaenge = -1;          // at offset 10; -1: the real one
    size_t abschneiden = 0;             // bytes cut from the end
};

inline Bytes Dbf(const Dbfbeschreibung& d) {
    Bytes b(32, 0);
    b[0] = 0x03;
    b[1] = 124;  // 2024-03-15
    b[2] = 3;
    b[3] = 15;
    int satz = 1;
    for (const auto& f : d.felder) satz += f.breite;
    const long long zahl = d.satzzahl >= 0 ? d.satzzahl : static_cast<long long>(d.saetze.size());
    const long long kopf = d.kopflaenge >= 0 ? d.kopflaenge : 32 + 32 * static_cast<long long>(d.felder.size()) + 1;
    const long long laenge = d.satzlaenge >= 0 ? d.satzlaenge : satz;
    for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(zahl >> (8 * i));
    b[8] = static_cast<unsigned char>(kopf);
    b[9] = static_cast<unsigned char>(kopf >> 8);
    b[10] = static_cast<unsigned char>(laenge);
    b[11] = static_cast<unsigned char>(laenge >> 8);
    for (const auto& f : d.felder) {
        unsigned char desk[32] = {};
        for (size_t i = 0; i < f.name.size() && i < 11; ++i) desk[i] = static_cast<unsigned char>(f.name[i]);
        desk[11] = static_cast<unsigned char>(f.typ);
        desk[16] = static_cast<unsigned char>(f.breite);
        // A character field wider than 255 bytes keeps the rest of its width in byte 17.
        if (f.typ == 'C') desk[17] = static_cast<unsigned char>(f.breite >> 8);
        b.insert(b.end(), desk, desk + 32);
    }
    b.push_back(0x0D);
    for (size_t r = 0; r < d.saetze.size(); ++r) {
        b.push_back(r < d.geloescht.size() && d.geloescht[r] ? '*' : ' ');
        for (size_t k = 0; k < d.felder.size(); ++k) {
            std::string w = k < d.saetze[r].size() ? d.saetze[r][k] : std::string();
            const size_t breite = static_cast<size_t>(d.felder[k].breite);
            w.resize(std::min(w.size(), breite));
            // Numbers stand right-aligned, texts left-aligned, as dBase writes them.
            const std::string fuell(breite - w.size(), ' ');
            const std::string feld = d.felder[k].typ == 'N' ? fuell + w : w + fuell;
            b.insert(b.end(), feld.begin(), feld.end());
        }
    }
    b.push_back(0x1A);
    b.resize(b.size() - std::min(d.abschneiden, b.size()));
    return b;
}

struct Recfeld {
    std::string name;
    int breite = 1;
};

// The field lines carry the name in characters 2..13 and the width in 39..40; the rest of the
// line holds what EpiInfo writes there (positions, colour, type), which the reader skips.
inline std::string Rec(const std::vector<Recfeld>& felder, const std::vector<std::vector<std::string>>& saetze,
                       const std::string& ersteZeile = {}) {
    std::string s = (ersteZeile.empty() ? std::to_string(felder.size()) + " 1" : ersteZeile) + "\r\n";
    int zeile = 1;
    for (const auto& f : felder) {
        std::string z = " " + f.name;
        z.resize(13, ' ');
        z += "  1  " + std::to_string(zeile++);
        z.resize(36, ' ');
        z += "  ";
        const std::string w = std::to_string(f.breite);
        z += std::string(2 - std::min<size_t>(2, w.size()), ' ') + w;
        z += "  1 104  Question text";
        s += z + "\r\n";
    }
    for (const auto& satz : saetze) {
        std::string text;
        for (size_t k = 0; k < felder.size(); ++k) {
            std::string w = k < satz.size() ? satz[k] : std::string();
            w.resize(static_cast<size_t>(felder[k].breite), ' ');
            text += w;
        }
        // 78 characters of record text a line, then EpiInfo's end-of-line mark.
        if (text.empty()) text = " ";
        for (size_t a = 0; a < text.size(); a += 78) {
            std::string teil = text.substr(a, 78);
            teil.resize(78, ' ');
            s += teil + "!\r\n";
        }
    }
    return s;
}

}  // namespace kestrum::test
