// Builds the delivered recommendation table from the DRI values:
//   mkrcd dri.tsv update.tsv naehrstoffe-dri.tsv gruppen.tsv naehrstoffe.tsv out.rcd
// update.tsv holds later values in the layout of dri.tsv; each of its lines replaces the value of
// the same nutrient, sex, stage, age range and type.
// One group per line of gruppen.tsv; each nutrient gets the RDA where one is set, else the AI,
// converted to the unit of our nutrient; energy is the EER of the group's reference person and
// fat and carbohydrate follow the energy split the plan's reference mode uses. -1: none.
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

using Zeilen = std::vector<std::vector<std::string>>;

std::vector<std::string> Felder(const std::string& z) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        size_t tab = z.find('\t', start);
        f.push_back(z.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return f;
}

// A TAB table with one header line; lines starting with "#" are comments.
struct Tabelle {
    std::map<std::string, size_t> spalte;
    Zeilen zeilen;
    const std::string& feld(const std::vector<std::string>& z, const std::string& name) const {
        auto it = spalte.find(name);
        if (it == spalte.end()) throw std::runtime_error("column missing: " + name);
        static const std::string leer;
        return it->second < z.size() ? z[it->second] : leer;
    }
};

Tabelle Lies(const std::string& pfad) {
    Tabelle t;
    bool kopf = true;
    for (const auto& z : LiesZeilen(pfad)) {
        if (z.empty() || z[0] == '#') continue;
        auto f = Felder(z);
        if (kopf) {
            for (size_t i = 0; i < f.size(); ++i) t.spalte[f[i]] = i;
            kopf = false;
        } else {
            t.zeilen.push_back(std::move(f));
        }
    }
    return t;
}

double Zahl(const std::string& s) {
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw std::runtime_error("not a number: " + s);
    return d;
}

// Grams per unit.
double Skala(std::string einheit) {
    if (einheit.size() > 2 && einheit.compare(einheit.size() - 2, 2, "/d") == 0) einheit.resize(einheit.size() - 2);
    if (einheit == "g") return 1;
    if (einheit == "mg") return 1e-3;
    if (einheit == "mcg" || einheit == "\xC2\xB5g" || einheit == "\xB5g") return 1e-6;
    if (einheit == "L") return 1000;  // water
    throw std::runtime_error("unknown unit: " + einheit);
}

// Total energy expenditure (kcal/day), IOM 2005, "low active" level.
double Tee(const std::string& art, double alter, double kg, double cm) {
    double m = cm / 100;
    if (art == "saeugling" || art == "kleinkind") return 89 * kg - 100;
    if (art == "junge") return 88.5 - 61.9 * alter + 1.13 * (26.7 * kg + 903 * m);
    if (art == "maedchen") return 135.3 - 30.8 * alter + 1.16 * (10.0 * kg + 934 * m);
    if (art == "kind") return (Tee("junge", alter, kg, cm) + Tee("maedchen", alter, kg, cm)) / 2;
    if (art == "mann") return 662 - 9.53 * alter + 1.11 * (15.91 * kg + 539.6 * m);
    if (art == "frau") return 354 - 6.91 * alter + 1.12 * (9.36 * kg + 726 * m);
    throw std::runtime_error("unknown energy equation: " + art);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: mkrcd dri.tsv update.tsv naehrstoffe-dri.tsv gruppen.tsv naehrstoffe.tsv out.rcd\n");
        return 2;
    }
    try {
        Tabelle dri = Lies(argv[1]), neu = Lies(argv[2]), zuordnung = Lies(argv[3]), gruppen = Lies(argv[4]),
                naehr = Lies(argv[5]);

        auto schluessel = [](const Tabelle& t, const std::vector<std::string>& z) {
            std::string k;
            for (const char* s : {"nutrient", "sex", "stage", "age_range", "dri_type"}) k += t.feld(z, s) + "\t";
            return k;
        };
        std::map<std::string, const std::vector<std::string>*> ersatz;
        for (const auto& z : neu.zeilen)
            if (!ersatz.emplace(schluessel(neu, z), &z).second) throw std::runtime_error("update given twice: " + schluessel(neu, z));
        size_t ersetzt = 0;
        for (auto& z : dri.zeilen) {
            auto it = ersatz.find(schluessel(dri, z));
            if (it == ersatz.end()) continue;
            const std::string einheit = neu.feld(*it->second, "units"), wert = neu.feld(*it->second, "value");
            z.resize(std::max(z.size(), std::max(dri.spalte.at("units"), dri.spalte.at("value")) + 1));
            z[dri.spalte.at("units")] = einheit;
            z[dri.spalte.at("value")] = wert;
            ++ersetzt;
        }
        // A line that replaces nothing is a typing error in the update.
        if (ersetzt != ersatz.size()) throw std::runtime_error("an update line matches no line of the DRI table");

        std::map<std::string, std::pair<int, std::string>> nachUsda;  // usda -> (nr, unit)
        for (const auto& z : naehr.zeilen) {
            const std::string& u = naehr.feld(z, "usda");
            if (!u.empty() && u != "0") nachUsda[u] = {static_cast<int>(Zahl(naehr.feld(z, "nr"))), naehr.feld(z, "einheit")};
        }
        std::map<std::string, std::pair<int, std::string>> nachDri;  // DRI name -> (nr, unit)
        for (const auto& z : zuordnung.zeilen) {
            auto it = nachUsda.find(zuordnung.feld(z, "usda"));
            if (it == nachUsda.end()) throw std::runtime_error("no nutrient for SR28 number " + zuordnung.feld(z, "usda"));
            nachDri[zuordnung.feld(z, "dri")] = it->second;
        }

        std::vector<empfehlung_typ> tabelle;
        for (const auto& g : gruppen.zeilen) {
            empfehlung_typ e = empfehlung_typ::Leer();
            e.name = gruppen.feld(g, "name");
            if (e.name.size() > empfehlung_typ::KapName) throw std::runtime_error("group name too long: " + e.name);
            const std::string &sex = gruppen.feld(g, "sex"), &stage = gruppen.feld(g, "stage"),
                              &alter = gruppen.feld(g, "age_range");
            // RDA first, AI where no RDA is set.
            std::map<int, double> rda, ai;
            for (const auto& z : dri.zeilen) {
                if (dri.feld(z, "sex") != sex || dri.feld(z, "stage") != stage || dri.feld(z, "age_range") != alter)
                    continue;
                auto it = nachDri.find(dri.feld(z, "nutrient"));
                const std::string& einheit = dri.feld(z, "units");
                const std::string& wert = dri.feld(z, "value");
                if (it == nachDri.end() || wert.empty() || einheit.find("/kg") != std::string::npos) continue;
                double v = Zahl(wert) * Skala(einheit) / Skala(it->second.second);
                const std::string& typ = dri.feld(z, "dri_type");
                if (typ.find("(RDA)") != std::string::npos) rda[it->second.first] = v;
                else if (typ.find("(AI)") != std::string::npos) ai[it->second.first] = v;
            }
            for (auto [nr, v] : ai) e.wert[nr] = static_cast<float>(v);
            for (auto [nr, v] : rda) e.wert[nr] = static_cast<float>(v);

            const std::string& art = gruppen.feld(g, "eer");
            double kcal = Tee(art, Zahl(gruppen.feld(g, "age")), Zahl(gruppen.feld(g, "weight")),
                              Zahl(gruppen.feld(g, "height"))) + Zahl(gruppen.feld(g, "extra"));
            double kj = kcal * 4.184;
            e.wert[1] = static_cast<float>(std::round(kj));
            // Infants keep their AI for fat and carbohydrate; from one year on the group's fat and
            // carbohydrate are 30 % and 58 % of its energy, the split the person-based mode uses.
            if (art != "saeugling") {
                e.wert[4] = static_cast<float>(std::round(kj * 0.30 / EnergiefaktorFett));
                e.wert[5] = static_cast<float>(std::round(kj * 0.58 / EnergiefaktorKohlenhydrate));
            }
            tabelle.push_back(e);
        }
        if (tabelle.empty() || tabelle.size() > static_cast<size_t>(MaxEmpfehlungsgruppen))
            throw std::runtime_error("the table needs 1 to 50 groups");
        SchreibeDateiSicher(argv[6], EmpfehlungsBytes(tabelle));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "mkrcd: %s\n", ex.what());
        return 1;
    }
    return 0;
}
