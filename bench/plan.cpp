// A full plan (399 rows over a table of 30000 foods, all 224 nutrients selected): the totals
// per day, and saving and opening the plan file.
// Targets: totals under 0.5 ms; opening and saving a 399-row plan under 20 ms each.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "plan/Analyse.h"
#include "plan/PlanModell.h"
#include "plan/Plandatei.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace kestrum;

namespace {

// Returns nutrient numbers 1 to MaxNaehrstoffe in order, which is the full selection.
std::vector<int> AlleNaehrstoffe() {
    std::vector<int> k;
    for (int i = 1; i <= MaxNaehrstoffe; ++i) k.push_back(i);
    return k;
}

// Filled once per process. Every code is "B" plus the index, so the codes ascend with the index,
// and no value is missing. It also sets Personendaten.Tage to 7, which Plansumme receives.
void FuelleTabelle() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    std::mt19937 gen(1);
    for (int i = 1; i <= MaxLebensmittel; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "B%06d", i);
        lebensmittel_typ& l = LebensmittelTabelle[i];
        l.code = code;
        l.name = "Food number " + std::to_string(i);
        for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = static_cast<float>(gen() % 10000) / 100;
    }
    LebensmittelAnzahl = MaxLebensmittel;
    Einstellungen.energieFaktor = 4.184f;
    Einstellungen.druckNaehrstoff1 = 1;
    Einstellungen.druckNaehrstoff2 = 5;
    Personendaten.Tage = 7;
    Personendaten.Empfehlungsgruppe = 1;
}

// Each call builds a new model with seed 2, so all three benchmarks use identical plans. Rows 1,
// 9, 17 and so on are headings named Meal 1, Meal 2, Meal 3.
PlanModell VollerPlan() {
    FuelleTabelle();
    PlanModell p(AlleNaehrstoffe());
    std::mt19937 gen(2);
    for (int r = 1; r <= PlanZeilen; ++r) {
        if (r % 8 == 1) {
            p[r].name = "Meal " + std::to_string(r / 8 + 1);
            continue;
        }
        p.SetzeLebensmittel(r, static_cast<int>(gen() % MaxLebensmittel) + 1);
        p[r].menge = std::to_string(gen() % 300 + 5);
        p[r].portion = "1 portion";
        // The row is computed after its food and amount are set.
        p.BerechneZeile(r);
    }
    return p;
}

// The path is the same for every call within a process; each benchmark that writes it removes it
// at the end.
std::string Temppfad() {
    return (std::filesystem::temp_directory_path() / ("kestrum-bench-plan-" + std::to_string(::getpid()) + ".epl"))
        .string();
}

void BM_Plansumme(benchmark::State& state) {
    PlanModell p = VollerPlan();
    for (auto _ : state) benchmark::DoNotOptimize(Plansumme(p, Personendaten.Tage));
}
BENCHMARK(BM_Plansumme)->Unit(benchmark::kMicrosecond);

void BM_PlanSpeichern(benchmark::State& state) {
    PlanModell p = VollerPlan();
    const std::string pfad = Temppfad();
    AnthroFelder a;
    for (auto _ : state) SchreibePlan(pfad, p, Personendaten, a);
    std::remove(pfad.c_str());
}
BENCHMARK(BM_PlanSpeichern)->Unit(benchmark::kMillisecond);

void BM_PlanOeffnen(benchmark::State& state) {
    PlanModell p = VollerPlan();
    const std::string pfad = Temppfad();
    // The file is written once before the loop, so only reading is timed.
    SchreibePlan(pfad, p, Personendaten, AnthroFelder{});
    for (auto _ : state) {
        // Each iteration reads into a fresh Planinhalt holding an empty model with the same
        // selection, so no read starts from an earlier result.
        Planinhalt neu{PlanModell(p.Auswahl()), Personendaten, {}, false, false, 0, {}};
        benchmark::DoNotOptimize(LiesPlan(pfad, neu));
    }
    std::remove(pfad.c_str());
}
BENCHMARK(BM_PlanOeffnen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
