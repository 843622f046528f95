// "Recompute all" over a recipe file of 2000 recipes of 10 ingredients each, against the
// delivered food table (bin/bls.dat, or KESTRUM_HOME/bls.dat), with a yield line per recipe.
// Target: the whole command (reading both files, computing, the checks, writing the food table
// and the reports) under 0.5 s.
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "fooddb/Rezeptrechnung.h"
#include "platform/Datei.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kestrum;

namespace {

constexpr int kRezepte = 2000;
constexpr int kZutaten = 10;

// KESTRUM_HOME takes precedence. Otherwise the path goes two levels up from the running executable
// to bin/bls.dat, so /x/build/bench/rezepte becomes /x/build/bin/bls.dat. read_symlink throws if
// /proc/self/exe cannot be read.
std::string GelieferteTabelle() {
    if (const char* h = std::getenv("KESTRUM_HOME")) return std::string(h) + "/bls.dat";
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "bls.dat").string();
}

void Vorbereiten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    const std::string ordner =
        (std::filesystem::temp_directory_path() / ("kestrum-bench-rezepte-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(ordner);
    Programmordner = ordner + "/";
    // The temporary folder is removed at process exit.
    std::atexit([] { std::filesystem::remove_all(Programmordner); });

    std::vector<lebensmittel_typ> tabelle;
    LiesLebensmitteldatei(GelieferteTabelle(), tabelle);
    std::vector<int> zutaten;  // the foods that may be ingredients
    LebensmittelAnzahl = 0;
    for (const lebensmittel_typ& l : tabelle) {
        // Copies the delivered table into the 1-based global table, while zutaten collects the
        // indices of foods whose code is not a recipe code.
        LebensmittelTabelle[++LebensmittelAnzahl] = l;
        if (!IstRezeptcode(l.code)) zutaten.push_back(LebensmittelAnzahl);
    }
    std::vector<std::string> rezepte, ausbeute;
    for (int r = 1; r <= kRezepte; ++r) {
        char code[8];
        std::snprintf(code, sizeof code, "_%06d", r);
        const std::string name = "Recipe number " + std::to_string(r) + ", family style";
        std::vector<RezeptZutat> z;
        int gewicht = 0;
        for (int k = 0; k < kZutaten; ++k) {
            // Needs at least one non-recipe food. The index is (r * 37 + k * 101) % size; with r =
            // 1 that gives 37, 138, 239, and so on.
            const lebensmittel_typ& l = LebensmittelTabelle[zutaten[static_cast<size_t>((r * 37 + k * 101) % zutaten.size())]];
            // The amount lies between 10 and 199 (r = 1, k = 0 gives 11), and gewicht becomes
            // their sum.
            const int menge = 10 + (r + k * 7) % 190;
            gewicht += menge;
            // Every third ingredient (k = 0, 3, 6, 9) carries the measure "1 cup".
            z.push_back({std::to_string(menge), l.code, l.name, k % 3 == 0 ? "1 cup" : ""});
        }
        Rezeptblock b;
        b.gewicht = std::to_string(gewicht);
        b.code = code;
        b.name = name;
        b.zutaten = z;
        b.notizen = {"Prepare the ingredients, cook gently and season to taste.", "Serves four."};
        std::vector<std::string> zeilen = BlockZeilen(b);
        rezepte.insert(rezepte.end(), zeilen.begin(), zeilen.end());
        Ausbeutezeile a;
        a.code = code;
        a.name = name;
        a.ausbeute = "0.9";
        // Nutrients 29 to 40 get the factor 0.85; all others get 1.
        for (int k = 1; k <= MaxNaehrstoffe; ++k) a.faktor[k] = k >= 29 && k <= 40 ? "0.85" : "1";
        ausbeute.push_back(a.Text());
        lebensmittel_typ l;
        l.code = code;
        l.name = name;
        // Each recipe also gets a table entry with just its code and name, so the table ends up
        // with the delivered foods plus 2000 entries.
        LebensmittelTabelle[++LebensmittelAnzahl] = l;
    }
    // The table is sorted only after the recipe entries are appended at its end.
    SortiereLebensmittel(LebensmittelAnzahl);
    SchreibeDateiSicher(Programmordner + Rezeptdateiname, VerbindeZeilen(rezepte));
    SchreibeDateiSicher(Programmordner + Ausbeutedateiname, VerbindeZeilen(ausbeute));
}

void BM_AllesNeuBerechnen(benchmark::State& state) {
    Vorbereiten();
    for (auto _ : state) {
        // The run is failed if any iteration computes a count other than kRezepte.
        Neuberechnung e = BerechneAlleRezepte({1, 3, 4, 5, 31, 37});
        if (e.pruefung.berechnet != kRezepte) state.SkipWithError("not every recipe was computed");
        benchmark::DoNotOptimize(e);
    }
    state.counters["foods"] = LebensmittelAnzahl;
}
BENCHMARK(BM_AllesNeuBerechnen)->Unit(benchmark::kMillisecond);

// The computation and checks alone, on files already read.
void BM_NurRechnen(benchmark::State& state) {
    Vorbereiten();
    // Both files are read before the loop, so only the computation and checks are timed.
    const RecipeFile rezepte = LadeRezeptdatei();
    const AusbeuteDatei ausbeute = AusbeuteDatei::Lade();
    for (auto _ : state) {
        Rezeptpruefung p = BerechneRezepte(rezepte, ausbeute);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_NurRechnen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
