// The search by nutrient conditions over a full table of 30000 foods, with its ranking and the
// whole report, and the statistics the search window computes at every activation.
// Target: a search with ranking under 20 ms.
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "fooddb/Naehrstoffsuche.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using namespace kestrum;

namespace {

// The table is built once and indexed from 0 to MaxLebensmittel - 1. Building it also fills the
// global NaehrstoffTabelle as a side effect, so the names and units exist before any search.
const std::vector<lebensmittel_typ>& Tabelle() {
    static std::vector<lebensmittel_typ> t = [] {
        std::mt19937 gen(7);
        std::vector<lebensmittel_typ> v(MaxLebensmittel);
        for (int k = 1; k <= MaxNaehrstoffe; ++k) {
            const std::string nr = std::to_string(k);
            NaehrstoffTabelle[k].name = "Nutrient " + nr;
            NaehrstoffTabelle[k].kurzname = "Nutr. " + nr;
            NaehrstoffTabelle[k].einheit = "mg";
            NaehrstoffTabelle[k].dezimalen = 1;
        }
        NaehrstoffTabelle[1].einheit = "kcal";
        for (int i = 0; i < MaxLebensmittel; ++i) {
            lebensmittel_typ& l = v[static_cast<size_t>(i)];
            char code[8];
            // i * 22 / MaxLebensmittel splits the indices into 22 ascending blocks, so the codes
            // ascend with i from 'B' to 'Y'.
            std::snprintf(code, sizeof code, "%c%06d", "BCDEFGHJKLMNPQRSTUVWXY"[i * 22 / MaxLebensmittel], i);
            l.code = code;
            l.name = std::string("Food number ") + std::to_string(i) + ", raw, with a name of ordinary length";
            for (int k = 1; k <= MaxNaehrstoffe; ++k)
                l.wert[k] = gen() % 7 == 0 ? Fehlwert : static_cast<float>(gen() % 100000) / 100;
            // Nutrient 1 is scaled by 4.184 * 0.1, so its largest present value is 999.99 *
            // 0.4184, about 418.4.
            l.wert[1] *= 4.184f * 0.1f;
            l.normalportion = static_cast<float>(gen() % 300);
        }
        return v;
    }();
    return t;
}

Naehrstoffsuche Auftrag(char modus) {
    Naehrstoffsuche s;
    s.modus = modus;
    s.energieFaktor = 4.184f;
    // 225 entries, one for each index from 0 to 224.
    s.maxima.assign(225, 1000);
    // The letter string has 24 characters, so SuchGruppenAnzahl must be at most 24. No group is
    // selected initially.
    for (int i = 0; i < SuchGruppenAnzahl; ++i) s.gruppen.push_back(std::string("(") + "BCDEFGHJKLMNPQRSTUVWXYZ_"[i] + ") Group");
    s.gewaehlt.assign(s.gruppen.size(), false);
    return s;
}

// Repeats the whole search with a callback that does nothing and reports the hit count from the
// last run.
void Lauf(benchmark::State& state, const Naehrstoffsuche& s) {
    const auto& t = Tabelle();
    int treffer = 0;
    for (auto _ : state) {
        Suchergebnis e = SucheNachNaehrstoffen(s, t.data(), static_cast<int>(t.size()), [](int) {});
        treffer = e.treffer;
        benchmark::DoNotOptimize(e.dokument.data());
    }
    state.counters["treffer"] = treffer;
}

// "Vitamin C above 50": about half the table qualifies and is ranked and written.
void BM_EineBedingung(benchmark::State& state) {
    Naehrstoffsuche s = Auftrag('e');
    s.bedingungen = {{37, '>', "500"}};
    Lauf(state, s);
}
BENCHMARK(BM_EineBedingung)->Unit(benchmark::kMillisecond);

void BM_EineBedingungProPortionGruppiert(benchmark::State& state) {
    Naehrstoffsuche s = Auftrag('e');
    s.bedingungen = {{37, '>', "500"}};
    s.proPortion = true;
    s.gruppiert = true;
    Lauf(state, s);
}
BENCHMARK(BM_EineBedingungProPortionGruppiert)->Unit(benchmark::kMillisecond);

void BM_MengeFuerEineMenge(benchmark::State& state) {
    Naehrstoffsuche s = Auftrag('=');
    s.naehrstoff = 3;
    s.menge = 20;
    Lauf(state, s);
}
BENCHMARK(BM_MengeFuerEineMenge)->Unit(benchmark::kMillisecond);

void BM_Dichte(benchmark::State& state) {
    Naehrstoffsuche s = Auftrag('d');
    s.naehrstoff = 37;
    Lauf(state, s);
}
BENCHMARK(BM_Dichte)->Unit(benchmark::kMillisecond);

void BM_DreiBedingungen(benchmark::State& state) {
    Naehrstoffsuche s = Auftrag('m');
    s.bedingungen = {{37, '>', "200"}, {4, '<', "800"}, {3, '>', "100"}};
    Lauf(state, s);
}
BENCHMARK(BM_DreiBedingungen)->Unit(benchmark::kMillisecond);

void BM_Statistik(benchmark::State& state) {
    const auto& t = Tabelle();
    std::vector<int> k;
    // The statistics cover nutrients 1 to 60.
    for (int i = 1; i <= 60; ++i) k.push_back(i);
    for (auto _ : state) {
        auto st = BerechneSuchstatistik(k, "", t.data(), static_cast<int>(t.size()), 4.184f);
        benchmark::DoNotOptimize(st.data());
    }
}
BENCHMARK(BM_Statistik)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
