// Loading a full-size food table (30000 foods, 34.7 MB) from the page cache against reading the
// same bytes (what cat does), and the code lookup over 30000 foods.
// Targets: loading within 3x of reading and under 100 ms; SucheCode under 1 us.
#include "core/Lebensmittel.h"
#include "platform/BinIO.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace kestrum;

namespace {

std::string VolleTabelle() {
    static std::string pfad = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("kestrum-bench-" + std::to_string(::getpid()) + ".dat")).string();
        std::mt19937 gen(1);
        Bytes b(static_cast<size_t>(MaxLebensmittel) * LebensmittelGroesse);
        lebensmittel_typ l;
        for (int i = 0; i < MaxLebensmittel; ++i) {
            char code[8];
            // Ascending, as a saved table is.
            std::snprintf(code, sizeof code, "%c%06d", "BCDEFGHJKLMNPQRSTUVW"[i * 20 / MaxLebensmittel], i);
            l.code = code;
            l.name = "Food number " + std::to_string(i) + ", raw, with a name of ordinary length";
            l.name2 = "FOOD,RAW," + std::to_string(i);
            for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = static_cast<float>(gen() % 10000) / 100;
            l.normalportion = 100;
            SchreibeLebensmittel(l, b.data() + static_cast<size_t>(i) * LebensmittelGroesse);
        }
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
        std::atexit([] { std::remove(pfad.c_str()); });
        return p;
    }();
    return pfad;
}

// What cat does: read the file in blocks, keep nothing.
void BM_DateiLesen(benchmark::State& state) {
    std::string p = VolleTabelle();
    std::vector<char> puffer(128 * 1024);
    for (auto _ : state) {
        int fd = ::open(p.c_str(), O_RDONLY);
        ssize_t n;
        while ((n = ::read(fd, puffer.data(), puffer.size())) > 0) benchmark::DoNotOptimize(puffer.data());
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * MaxLebensmittel * static_cast<int64_t>(LebensmittelGroesse));
}
BENCHMARK(BM_DateiLesen)->Unit(benchmark::kMillisecond);

void BM_LadeBls(benchmark::State& state) {
    std::string p = VolleTabelle();
    for (auto _ : state) {
        LadeBls(p);
        benchmark::DoNotOptimize(LebensmittelAnzahl);
    }
    if (LebensmittelAnzahl != MaxLebensmittel) state.SkipWithError("table not loaded");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * MaxLebensmittel * static_cast<int64_t>(LebensmittelGroesse));
}
BENCHMARK(BM_LadeBls)->Unit(benchmark::kMillisecond);

void BM_SucheCode(benchmark::State& state) {
    LadeBls(VolleTabelle());
    std::mt19937 gen(2);
    std::vector<std::string> codes;
    for (int i = 0; i < 4096; ++i) {
        // Three of four found, the rest misses between and beyond the codes.
        int n = static_cast<int>(gen() % MaxLebensmittel) + 1;
        codes.push_back(i % 4 ? LebensmittelTabelle[n].code : LebensmittelTabelle[n].code + "x");
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SucheCode(codes[i++ & 4095]));
    }
}
BENCHMARK(BM_SucheCode);

}  // namespace

BENCHMARK_MAIN();
