// Speed of the index engine: children per second with each reference (target: 2 million per
// second on one core), and of the energy requirement inside a forecast.
#include "core/Anthro.h"
#include "core/Energie.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace kestrum;

namespace {

// The static initializer loads the table on the first call, and later calls return that result.
bool LadeTabelle() {
    static const bool geladen = [] {
        // build/bench/bench_anthro reads build/bin/anthro_who2005.dat
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "bin";
        return LadeWhoTabelle((bin / WhoDateiname).string()) == WhoLadeergebnis::Geladen;
    }();
    return geladen;
}

template <char Referenz>
void Kinder(benchmark::State& state) {
    if (!LadeTabelle()) {
        state.SkipWithError("anthro_who2005.dat not found");
        return;
    }
    anthro_typ a;
    referenzkurven_typ k;
    int i = 0;
    // Inputs cycle with i: age 30-1829 days, weight 6000-14999 g, length 60000-109999 (cm x 1000),
    // and sex alternates.
    for (auto _ : state) {
        a.geschlecht = (i & 1) ? 'm' : 'w';
        a.alterTage = 30 + (i % 1800);
        a.gewicht = 6000 + (i % 9000);
        a.laenge = 60000 + (i % 50000);
        a.oedem = 'n';
        BerechneAnthroIndizes(a, Referenz, k);
        benchmark::DoNotOptimize(a);
        ++i;
    }
    // Counting one item per iteration makes the report read as children per second.
    state.SetItemsProcessed(state.iterations());
}

void Prognose(benchmark::State& state) {
    Personendaten.Geschlecht = "w";
    Personendaten.Groesse = 165;
    Personendaten.Alter = 40;
    Personendaten.Gewicht = 80;
    Personendaten.PalProzent = 100;
    Personendaten.Aktivitaeten[1].minuten = 420;
    Personendaten.Aktivitaeten[2] = {"", 1, 1020};
    ZielgewichtAbnahme = 50;
    for (auto _ : state) {
        GewichtAbnahme(6000);
        benchmark::DoNotOptimize(Hilfszahl2);
    }
    // Reports the Hilfszahl2 value left by the last forecast run as a counter.
    state.counters["days"] = Hilfszahl2;
}

}  // namespace

BENCHMARK(Kinder<'W'>)->Name("AnthroIndizes/WHO");
BENCHMARK(Kinder<'N'>)->Name("AnthroIndizes/NCHS");
BENCHMARK(Prognose)->Name("GewichtAbnahme");
BENCHMARK_MAIN();
