// Builds the growth reference table "anthro_who2005.dat" from WHO's LMS text tables:
// 13546 records of L, M, S as little-endian IEEE doubles, in the block order the index engine
// addresses (weight-for-age, length/height-for-age, weight-for-length, weight-for-height,
// BMI-for-age; boys before girls; by day or by 0.1 cm).
//   mkwho <folder with weianthro.txt ...> <output file>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row of an LMS table: the sex code (Block selects 1 and 2), the key (age in days or
// length/height in cm), and L, M, S.
struct Zeile {
    int geschlecht;
    double schluessel, l, m, s;
};

double Zahl(const std::string& t, const std::string& wo) {
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v))
        throw std::runtime_error(wo + ": not a number: '" + t + "'");
    return v;
}

// Skips the first line as the header, and skips empty lines. A line with fewer than five TAB
// fields, or a field that is not a finite number, throws with file and line. Extra fields are
// ignored.
std::vector<Zeile> Lies(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) throw std::runtime_error("cannot open " + pfad);
    std::vector<Zeile> zeilen;
    std::string z;
    int nr = 0;
    while (std::getline(ein, z)) {
        ++nr;
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (nr == 1 || z.empty()) continue;  // header
        std::vector<std::string> f;
        std::stringstream ss(z);
        for (std::string t; std::getline(ss, t, '\t');) f.push_back(t);
        const std::string wo = pfad + " line " + std::to_string(nr);
        if (f.size() < 5) throw std::runtime_error(wo + ": fewer than 5 fields");
        zeilen.push_back({static_cast<int>(Zahl(f[0], wo)), Zahl(f[1], wo), Zahl(f[2], wo), Zahl(f[3], wo),
                          Zahl(f[4], wo)});
    }
    return zeilen;
}

// Emits the lowest byte first, giving little-endian output on any host.
void Double(std::string& aus, double v) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    for (int i = 0; i < 8; ++i) aus.push_back(static_cast<char>((b >> (8 * i)) & 0xFF));
}

// One block: the rows of one sex, checked to run from start in steps of schritt.
void Block(std::string& aus, const std::vector<Zeile>& zeilen, const std::string& datei, int geschlecht,
           double start, double schritt, int anzahl) {
    // n counts the rows of this sex so far and also gives the key expected next.
    int n = 0;
    for (const Zeile& z : zeilen) {
        if (z.geschlecht != geschlecht) continue;
        const double erwartet = start + n * schritt;
        // A tolerance of one hundredth of a step absorbs decimal rounding in the text. For
        // example, in wflanthro.txt the 11th row of a sex expects 45 + 10 × 0.1 = 46.0 and accepts
        // keys within 0.001 of it. A gap, duplicate or reordering throws.
        if (std::fabs(z.schluessel - erwartet) > schritt / 100)
            throw std::runtime_error(datei + ": sex " + std::to_string(geschlecht) + " row " + std::to_string(n + 1) +
                                     " has key " + std::to_string(z.schluessel) + ", expected " +
                                     std::to_string(erwartet));
        // 24 bytes per row, in L, M, S order.
        Double(aus, z.l);
        Double(aus, z.m);
        Double(aus, z.s);
        ++n;
    }
    if (n != anzahl)
        throw std::runtime_error(datei + ": sex " + std::to_string(geschlecht) + " has " + std::to_string(n) +
                                 " rows, expected " + std::to_string(anzahl));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkwho <who-growth-2006 folder> <output file>\n";
        return 2;
    }
    try {
        const std::string ordner = argv[1];
        struct Tabelle {
            const char* datei;
            double start, schritt;
            int anzahl;
        };
        // Rows per sex. The three age tables have 1857 daily rows from day 0. The length and
        // height tables have 651 rows from 45 cm and 551 rows from 65 cm, in 0.1 cm steps.
        // Together that is (3 × 1857 + 651 + 551) × 2 = 13546 rows.
        const Tabelle tabellen[] = {{"weianthro.txt", 0, 1, 1857},  {"lenanthro.txt", 0, 1, 1857},
                                    {"wflanthro.txt", 45, 0.1, 651}, {"wfhanthro.txt", 65, 0.1, 551},
                                    {"bmianthro.txt", 0, 1, 1857}};
        std::string aus;
        for (const Tabelle& t : tabellen) {
            const std::vector<Zeile> zeilen = Lies(ordner + "/" + t.datei);
            // Within each file, boys (1) are written before girls (2).
            for (int g = 1; g <= 2; ++g) Block(aus, zeilen, t.datei, g, t.start, t.schritt, t.anzahl);
        }
        // Cross-checks the total, 13546 rows of 24 bytes each, against the block sizes.
        if (aus.size() != 13546u * 24u) throw std::runtime_error("table has " + std::to_string(aus.size() / 24) + " rows");
        // The data is written beside the target and renamed only after a successful flush, so a
        // failed write leaves an existing output untouched.
        const std::string tmp = std::string(argv[2]) + ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(aus.data(), static_cast<std::streamsize>(aus.size()));
            if (!o.flush()) throw std::runtime_error("cannot write " + tmp);
        }
        if (std::rename(tmp.c_str(), argv[2]) != 0) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "mkwho: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
