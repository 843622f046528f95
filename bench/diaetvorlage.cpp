// Reading the template of the automatic diet, as OK does on the GUI thread: autodiet.dat of
// 1, 2 and 4 MB whose six meals hold two groups each of thousands of food lines, only the first
// thirty of a group in a variant (the rest kept in the template for later use).
// Target: the 4 MB template read and checked under 0.2 s.
#include "diets/Diaetautomatisch.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace kestrum;

namespace {

std::string Rechts(int zahl, size_t breite) {
    std::string s = std::to_string(zahl);
    return std::string(breite > s.size() ? breite - s.size() : 0, ' ') + s;
}

// Group (1), code (2-8), name (9-35), flags (36-46), minimum (48-50), step (51-53), then the
// amount of variant 1 (55-58) for the group's first thirty lines.
std::string Lebensmittelzeile(char gruppe, int nr, bool inVariante) {
    std::string z(1, gruppe);
    z += "C" + Rechts(nr % 1000000, 6);
    for (char& c : z)
        if (c == ' ') c = '0';
    z += std::string(27, ' ') + "RPDOMUVCTG  " + Rechts(10, 3) + Rechts(5, 3) + " ";
    z += inVariante ? Rechts(60, 4) : std::string(4, ' ');
    z += std::string(24, ' ');
    return z;
}

std::vector<std::string> Vorlage(size_t bytes) {
    const char* namen[] = {"Breakfast", "Snack", "Lunch", "Afternoon", "Dinner", "Late"};
    std::vector<std::string> z;
    for (const char* n : namen) z.push_back("16 % " + std::string(n));
    z.push_back("50 %");
    const size_t zeilenProGruppe = bytes / 82 / 12;
    int nr = 0;
    for (const char* n : namen) {
        z.push_back(std::string("== ") + n + " ==");
        z.push_back("not read");
        z.push_back(std::string(54, ' ') + Rechts(1, 4));
        z.push_back("not read");
        for (char g : {'A', 'B'})
            for (size_t k = 0; k < zeilenProGruppe; ++k) z.push_back(Lebensmittelzeile(g, ++nr, k < 30));
        z.push_back("");
    }
    return z;
}

void BM_Diaetvorlage(benchmark::State& state) {
    const std::vector<std::string> z = Vorlage(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        Diaetvorlage v = LiesDiaetvorlage(z);
        benchmark::DoNotOptimize(v);
    }
    state.counters["lines"] = static_cast<double>(z.size());
}
BENCHMARK(BM_Diaetvorlage)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
