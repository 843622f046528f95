// Speed of the survey statistics over 20,000 children in 500 clusters and 10 teams: the text
// results of WHZ (selection with exclusion around the mean, prevalences with cluster intervals for
// all, boys and girls, mean and SD, design effect) and the plausibility report, together under
// 50 ms. The parts are timed on their own as well.
#include "core/Hilfen.h"
#include "survey/Plausibilitaet.h"
#include "survey/Statistik.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

using namespace kestrum;

namespace {

// Children spread like a survey: ages 6-59 months, WHZ about -0.8 +- 1.1 with a few far values,
// one in 200 with oedema; weights and heights with one decimal.
const SurveyTabelle& Zwanzigtausend() {
    static const SurveyTabelle t = [] {
        const int n = 20000;
        SurveyTabelle s(25, n + 21);
        s.StandardnamenSetzen();
        s.Nummerieren();
        uint32_t x = 12345;
        auto zufall = [&x] {
            x = x * 1664525u + 1013904223u;
            return (x >> 8) / 16777216.0;
        };
        auto normal = [&] { return std::sqrt(-2 * std::log(zufall() + 1e-12)) * std::cos(6.283185307 * zufall()); };
        for (int r = 1; r <= n; ++r) {
            s.Setze(spalte::CLUSTER, r, std::to_string((r - 1) / 40 + 1));
            s.Setze(spalte::TEAM, r, std::to_string((r - 1) / 2000 + 1));
            s.Setze(spalte::ID, r, std::to_string(r));
            s.Setze(spalte::HH, r, std::to_string((r + 1) / 2));
            s.Setze(spalte::SEX, r, r % 2 ? "m" : "f");
            s.Setze(spalte::MONTHS, r, ZahlToStr(6 + 54 * zufall(), 5, 2));
            s.Setze(spalte::WEIGHT, r, OhneAnfLeer(ZahlToStr(8 + 10 * zufall(), 4, 1)));
            s.Setze(spalte::HEIGHT, r, OhneAnfLeer(ZahlToStr(70 + 40 * zufall(), 5, 1)));
            const bool oedem = r % 200 == 0;
            s.Setze(spalte::EDEMA, r, oedem ? "y" : "n");
            s.Setze(spalte::WAZ, r, ZahlToStr(-1.2 + 1.1 * normal(), 4, 3));
            s.Setze(spalte::HAZ, r, ZahlToStr(-1.5 + 1.2 * normal(), 4, 3));
            if (!oedem) s.Setze(spalte::WHZ, r, ZahlToStr(-0.8 + (r % 97 ? 1.1 : 3.5) * normal(), 4, 3));
        }
        return s;
    }();
    return t;
}

Analyseoptionen Optionen() {
    Analyseoptionen o;
    o.ausschluss = 'p';
    o.altersBeschraenkung = true;
    return o;
}

void Textergebnisse(SurveyTabelle& t, const Variablentabelle& v) {
    const Analysekopie k = SG6_uebergabe(t, v, Optionen(), -1, {}, spalte::WHZ);
    benchmark::DoNotOptimize(TextResults(t, k, "WHZ"));
}

void StatistikUndBericht(benchmark::State& state) {
    Dezimalzeichen = '.';
    SurveyTabelle t = Zwanzigtausend();
    const Variablentabelle v;
    for (auto _ : state) {
        Textergebnisse(t, v);
        benchmark::DoNotOptimize(Plausibilitaetsbericht(t, v, Optionen()));
    }
}
BENCHMARK(StatistikUndBericht)->Unit(benchmark::kMillisecond);

void NurTextergebnisse(benchmark::State& state) {
    Dezimalzeichen = '.';
    SurveyTabelle t = Zwanzigtausend();
    const Variablentabelle v;
    for (auto _ : state) Textergebnisse(t, v);
}
BENCHMARK(NurTextergebnisse)->Unit(benchmark::kMillisecond);

void NurPlausibilitaetsbericht(benchmark::State& state) {
    Dezimalzeichen = '.';
    const SurveyTabelle& t = Zwanzigtausend();
    const Variablentabelle v;
    for (auto _ : state) benchmark::DoNotOptimize(Plausibilitaetsbericht(t, v, Optionen()));
}
BENCHMARK(NurPlausibilitaetsbericht)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
