// Speed of the survey file with 10,000 children: open (read, compute every row through the
// index engine, range-check every row; target under 100 ms) and save (write the text and the
// file through the .bak rotation; target under 50 ms).
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// The delivered data files are looked for in bin/ beside the folder of the running executable,
// found through /proc/self/exe.
const fs::path Bin = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin";

// The delivered example's children, repeated with new IDs and households until 10,000.
const std::string& Zehntausend() {
    // Built on first use and shared by the open and save benchmarks, so building it is not timed.
    static const std::string inhalt = [] {
        const auto zeilen = LiesZeilen((Bin / "example.as").string());
        // The first two lines are copied as they stand; the child rows follow from index 2 up to
        // the first empty line or the first line starting with SurveyMarke.
        std::string s = zeilen[0] + "\r\n" + zeilen[1] + "\r\n";
        std::vector<std::string> kinder;
        size_t i = 2;
        for (; i < zeilen.size() && !zeilen[i].empty() && zeilen[i][0] != SurveyMarke; ++i) kinder.push_back(zeilen[i]);
        for (int n = 0; n < 10000; ++n) {
            // Children are taken in turn, n % kinder.size(), so the example's rows repeat in
            // order.
            auto f = SurveyFelder(kinder[static_cast<size_t>(n) % kinder.size()]);
            // Field indices are the column numbers minus one. Three children share a household (n
            // = 0..2 give 1, n = 3 gives 2), and 300 share a cluster, so 10,000 children give
            // clusters 1 to 34.
            f[spalte::ID - 1] = std::to_string(n + 1);
            f[spalte::HH - 1] = std::to_string(n / 3 + 1);
            f[spalte::CLUSTER - 1] = std::to_string(n / 300 + 1);
            // Every field, the last one included, is followed by a tab, and each row ends with
            // CRLF.
            for (const auto& x : f) s += x + '\t';
            s += "\r\n";
        }
        // The lines from the marker on are appended unchanged after the children.
        for (; i < zeilen.size(); ++i) s += zeilen[i] + "\r\n";
        return s;
    }();
    return inhalt;
}

// The decimal sign and date format are fixed so the reading does not depend on the machine's
// settings; without the WHO table the benchmark is skipped with an error.
bool Vorbereiten(benchmark::State& state) {
    Dezimalzeichen = '.';
    SystemDatumsformat = "dmy";
    SystemDatumstrenner = ".";
    if (LadeWhoTabelle((Bin / WhoDateiname).string()) != WhoLadeergebnis::Geladen) {
        state.SkipWithError("anthro_who2005.dat not found");
        return false;
    }
    return true;
}

template <char Referenz>
void Oeffnen(benchmark::State& state) {
    if (!Vorbereiten(state)) return;
    const fs::path pfad = fs::temp_directory_path() / "kestrum-bench-survey.as";
    // The file is written once; each iteration reads it anew.
    SchreibeDateiSicher(pfad.string(), Zehntausend());
    Survey aktuell;
    aktuell.referenz = Referenz;
    Plausibilitaet p;
    for (auto _ : state) {
        SurveyLesebericht b;
        std::optional<Survey> s = OeffneSurveyDatei(pfad.string(), aktuell, b);
        // Opening and the range check of every row form one timed step, as the target counts them
        // together.
        p.PruefeAlle(*s);
        benchmark::DoNotOptimize(s);
    }
    fs::remove(pfad);
    state.counters["children"] = 10000;
}

void Speichern(benchmark::State& state) {
    if (!Vorbereiten(state)) return;
    Survey s;
    s.referenz = 'W';
    s.Neu("01.01.2024");
    // The rows are read into a new survey and computed once, so the save loop writes computed
    // rows.
    LiesSurvey(Zehntausend(), s);
    BerechneAlleZeilen(s);
    const fs::path pfad = fs::temp_directory_path() / "kestrum-bench-survey-save.as";
    // Each iteration writes the same path again, so the .bak copy is made as well and is removed
    // afterwards.
    for (auto _ : state) SpeichereSurveyDatei(s, pfad.string());
    state.counters["bytes"] = static_cast<double>(fs::file_size(pfad));
    fs::remove(pfad);
    fs::remove(BakName(pfad.string()));
}

}  // namespace

// The template argument sets the survey's reference, 'W' or 'N', and the two runs are named after
// it.
BENCHMARK(Oeffnen<'W'>)->Name("OpenAndCompute10000/WHO")->Unit(benchmark::kMillisecond);
BENCHMARK(Oeffnen<'N'>)->Name("OpenAndCompute10000/NCHS")->Unit(benchmark::kMillisecond);
BENCHMARK(Speichern)->Name("Save10000")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
