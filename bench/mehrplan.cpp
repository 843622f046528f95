// The evaluations over several plans on 200 plan files of 7 days (60 rows each, every tenth a
// heading, every twentieth an own recipe) over a table of 30000 foods:
//  - the analysis of several plans with the meal analysis, the unknown shares and the table
//    with its food listing, recipes split and merged (work files written): target under 2 s;
//  - the shopping list over the same files: target under 0.5 s.
// Argument: rows per plan (60, and the full grid of 399); the second argument 1 selects all 224
// nutrients instead of the general list.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Zustand.h"
#include "diets/Einkaufsliste.h"
#include "diets/Mehrplananalyse.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

using namespace kestrum;

namespace {

// kPlaene is the number of plan files per row count. kRezepte is the number of highest table
// indices that are given recipe codes.
constexpr int kPlaene = 200;
constexpr int kRezepte = 50;

// The folder is created once per process and named with the pid. It has no trailing slash, so
// callers add "/".
std::string Ordner() {
    static const std::string o = [] {
        auto p = std::filesystem::temp_directory_path() / ("kestrum-bench-mehrplan-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return o;
}

// The destructor of this global runs at static destruction after main returns and removes the
// folder. The error_code overload keeps it from throwing.
struct Aufraeumen {
    ~Aufraeumen() {
        std::error_code f;
        std::filesystem::remove_all(Ordner(), f);
    }
} aufraeumen;

// Indices above MaxLebensmittel - kRezepte get a "_" code; all others get a letter chosen by i %
// 11. For example, i = 12 gives 12 % 11 = 1, so 'C' and "C000012".
std::string Code(int i) {
    char c[8];
    if (i > MaxLebensmittel - kRezepte) std::snprintf(c, sizeof c, "_%06d", i);
    else std::snprintf(c, sizeof c, "%c%06d", "BCDEFGHKMNQ"[i % 11], i);
    return c;
}

// The table, the recipe file and the yield file are built on the first call only. The nutrient
// selection is set on every call, because the benchmark arguments switch it between runs.
void Welt(bool alle) {
    static bool fertig = false;
    if (!fertig) {
        fertig = true;
        std::mt19937 gen(1);
        for (int i = 1; i <= MaxLebensmittel; ++i) {
            lebensmittel_typ& l = LebensmittelTabelle[i];
            l.code = Code(i);
            l.name = "Food number " + std::to_string(i);
            // About one value in 17 is missing. A present value draws gen() a second time, so the
            // sequence depends on which values were missing.
            for (int k = 1; k <= MaxNaehrstoffe; ++k)
                l.wert[k] = gen() % 17 == 0 ? Fehlwert : static_cast<float>(gen() % 10000) / 100;
        }
        LebensmittelAnzahl = MaxLebensmittel;
        // Codes filled in index order do not ascend, because the letter cycles with i % 11, so the
        // table is sorted only after it is complete.
        SortiereLebensmittel(LebensmittelAnzahl);
        Programmordner = Ordner() + "/";
        // The recipes: ten ingredients each.
        std::string r, a;
        for (int i = MaxLebensmittel - kRezepte + 1; i <= MaxLebensmittel; ++i) {
            r += "1000\t" + Code(i) + "\tRecipe " + std::to_string(i) + "\r\nZusammensetzung:\r\n";
            // Ingredient indices are 100 + i % 1000 + z * 37, which spans 100 to 1432. For i =
            // 29951 that gives 1051, 1088, and so on up to 1384.
            for (int z = 0; z < 10; ++z) r += "100\t" + Code(100 + i % 1000 + z * 37) + "\tIngredient\t\r\n";
            r += "\r\n\r\n\r\n";
            // Each recipe gets a yield line, with the factor written using a decimal comma.
            a += Code(i) + "\tRecipe\t0,8\t\r\n";
        }
        SchreibeDateiSicher(Programmordner + "rezepte.dat", r);
        SchreibeDateiSicher(Programmordner + "ausbeute.dat", a);
        Einstellungen.energieFaktor = 4.184f;
    }
    // StandardListe(7) when alle is set, otherwise StandardListe(1); the header ties these to all
    // 224 nutrients versus the general list.
    Einstellungen.auswahl = alle ? StandardListe(7) : StandardListe(1);
}

// Files are cached per row count. The seed equals zeilen, so a given row count always yields the
// same 200 files, and they are written only once.
std::vector<std::string> Plaene(int zeilen) {
    static std::map<int, std::vector<std::string>> fertig;
    if (auto it = fertig.find(zeilen); it != fertig.end()) return it->second;
    std::mt19937 gen(static_cast<unsigned>(zeilen));
    person_typ p;
    p.Tage = 7;
    p.Empfehlungsgruppe = 1;
    p.Groesse = 170;
    p.Gewicht = 65;
    p.Alter = 37;
    p.Geschlecht = "w";
    p.PalProzent = 100;
    std::vector<std::string> pfade;
    for (int n = 0; n < kPlaene; ++n) {
        std::string text;
        for (int r = 1; r <= zeilen; ++r) {
            // Rows 1, 11, 21 and so on are headings. r / 10 + 1 numbers them, so row 1 is Meal 1
            // and row 11 is Meal 2.
            if (r % 10 == 1) {
                text += "\t\tMeal " + std::to_string(r / 10 + 1) + "\r\n";
                continue;
            }
            // Rows 20, 40 and so on take one of the last kRezepte indices, which are recipes; all
            // other rows take 1 to MaxLebensmittel - kRezepte. No row with r % 20 == 0 is a
            // heading row.
            int i = r % 20 == 0 ? MaxLebensmittel - static_cast<int>(gen() % kRezepte)
                                : static_cast<int>(gen() % (MaxLebensmittel - kRezepte)) + 1;
            // The amount lies between 5 and 304.
            text += std::to_string(gen() % 300 + 5) + "\t" + Code(i) + "\tFood number " + std::to_string(i) +
                    "\t1 portion\r\n";
        }
        // The person line and a fixed second line follow the food rows, and a blank line closes
        // the file.
        text += PersonZeile(p) + "\r\n1\t1\t1990\t1\t1\t2024\t0\t0\tw\t-1\t\r\n\r\n";
        std::string pfad = Ordner() + "/plan" + std::to_string(zeilen) + "-" + std::to_string(n) + ".epl";
        SchreibeDateiSicher(pfad, text);
        pfade.push_back(pfad);
    }
    fertig[zeilen] = pfade;
    return pfade;
}

void BM_Mehrplananalyse(benchmark::State& state) {
    Welt(state.range(1) == 1);
    const std::vector<std::string> pfade = Plaene(static_cast<int>(state.range(0)));
    MehrplanOptionen o;
    o.mahlzeiten = o.unbekannt = o.lmTabelle = o.rezepte = o.zusammengefasst = true;
    // The table receives 23 * 13 = 299 group lines.
    const std::vector<std::string> gruppen(23 * 13, "group line");
    size_t laenge = 0;
    for (auto _ : state) {
        // The recipes are loaded inside the timed loop, so reading rezepte.dat and ausbeute.dat is
        // counted on every iteration.
        const Rezeptaufloesung rezepte = Rezeptaufloesung::Lade();
        Mehrplananalyse a(o, rezepte);
        const person_typ vorgabe = Personendaten;
        for (const std::string& p : pfade) a.Plan(LiesMehrplan(p, vorgabe));
        a.SchreibeArbeitsdateien(Programmordner);
        laenge = a.Tabelle(gruppen).size();
        benchmark::DoNotOptimize(laenge);
    }
    // Reports the table length from the last iteration.
    state.counters["table_bytes"] = static_cast<double>(laenge);
}
// The first argument is rows per plan and the second is the all-nutrients flag.
BENCHMARK(BM_Mehrplananalyse)->Args({60, 0})->Args({399, 0})->Args({60, 1})->Unit(benchmark::kMillisecond);

void BM_Einkaufsliste(benchmark::State& state) {
    Welt(false);
    // Texts 175 to 198 become "(A) group" through "(X) group", 24 entries.
    for (int t = 175; t <= 198; ++t) Sprachtexte[t] = std::string("(") + static_cast<char>('A' + t - 175) + ") group";
    const std::vector<std::string> pfade = Plaene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Rezeptaufloesung rezepte = Rezeptaufloesung::Lade();
        Einkaufsliste l(rezepte);
        const person_typ vorgabe = Personendaten;
        for (const std::string& p : pfade) l.Plan(LiesMehrplan(p, vorgabe));
        benchmark::DoNotOptimize(l.Rtf(2, "Factor", "2"));
    }
}
BENCHMARK(BM_Einkaufsliste)->Arg(60)->Arg(399)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
