// Builds the delivered reference food tables from the delivered food table "bls.dat":
//
//   mkfta <bls.dat> <output.fta>          every food (the complete reference table)
//   mkfta --roh <bls.dat> <output.fta>    the raw foods only: a description with the part "raw"
//                                         ("Apples, raw, with skin", "Durian, raw or frozen")
//
// The records are copied as they are, in code order.
#include "core/Lebensmittel.h"
#include "platform/BinIO.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

[[noreturn]] void Abbruch(const std::string& text) {
    std::cerr << "mkfta: " << text << "\n";
    std::exit(1);
}

// One of the comma-separated parts of the description is "raw" or begins with the word "raw".
bool IstRoh(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t komma = name.find(',', start);
        std::string teil = name.substr(start, komma == std::string::npos ? std::string::npos : komma - start);
        size_t a = teil.find_first_not_of(' ');
        teil = a == std::string::npos ? std::string() : teil.substr(a);
        for (auto& c : teil)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (teil == "raw" || teil.rfind("raw ", 0) == 0) return true;
        if (komma == std::string::npos) break;
        start = komma + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool roh = argc == 4 && std::string(argv[1]) == "--roh";
    if (argc != 3 && !roh) Abbruch("usage: mkfta [--roh] <bls.dat> <output.fta>");
    const std::string ein = argv[roh ? 2 : 1], aus = argv[roh ? 3 : 2];
    std::vector<lebensmittel_typ> tabelle;
    try {
        LebensmittelLadeInfo info = LiesLebensmitteldatei(ein, tabelle);
        if (info.altesFormat || info.umsortiert || !info.warnung.empty()) Abbruch(ein + " is not a whole, sorted food table");
    } catch (const std::exception& e) {
        Abbruch(e.what());
    }
    std::vector<lebensmittel_typ> auswahl;
    for (auto& l : tabelle)
        if (!roh || IstRoh(l.name)) auswahl.push_back(std::move(l));
    if (auswahl.empty()) Abbruch("no food selected");

    Bytes b(auswahl.size() * LebensmittelGroesse);
    for (size_t i = 0; i < auswahl.size(); ++i) SchreibeLebensmittel(auswahl[i], b.data() + i * LebensmittelGroesse);
    const std::string tmp = aus + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) Abbruch("cannot write " + aus);
    if (std::rename(tmp.c_str(), aus.c_str()) != 0) Abbruch("cannot write " + aus);
    return 0;
}
