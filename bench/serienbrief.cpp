// Form letters: one letter merged from a 4 MB template that holds 170,000 placeholders, and from
// one that holds 30,000 choice blocks in 20,000 runs. Both passes go once over the template, so the
// time grows with its size.
// Target: each merge under 200 ms.
#include "clients/Serienbrief.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace kestrum;

namespace {

Namenstabelle Tabelle() {
    Namenstabelle t;
    t.name[1] = "Name";
    t.wert[1] = "Okafor";
    t.name[2] = "First name";
    t.wert[2] = "Daniel";
    t.name[4] = "Sex";
    t.wert[4] = "male";
    return t;
}

// About 4 MB: a paragraph of text and formatting with 17 placeholders, 10,000 times.
std::string Platzhaltervorlage() {
    std::string absatz = "{\\b Dear} [First name] [Name],\\par ";
    for (int i = 0; i < 5; ++i) absatz += "we write to [First name] [Name] about {\\i the visit} [Unknown]. ";
    absatz.resize(400, ' ');  // 17 placeholders in 405 bytes
    absatz += "\\par ";
    std::string v = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\f0\\fs24 ";
    v.reserve(absatz.size() * 10000 + 64);
    for (int i = 0; i < 10000; ++i) v += absatz;
    return v + "}";
}

// 20,000 runs: a pair of blocks on the sex, then one on the first name, each ending the run before.
std::string Blockvorlage() {
    std::string v = "{\\rtf1 ";
    for (int i = 0; i < 10000; ++i)
        v += "\\{Dear Ms {\\b [Sex=female]\\}}\\{Dear Mr {\\b [Sex=male]\\}} [Name],\\par Some text of the letter. "
             "\\{Hello Daniel, [First name=Daniel]\\}\\par ";
    return v + "}";
}

void BM_Platzhalter(benchmark::State& state) {
    const std::string vorlage = Platzhaltervorlage();
    const Namenstabelle t = Tabelle();
    for (auto _ : state) benchmark::DoNotOptimize(Serienbrief(vorlage, t));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(vorlage.size()));
}
BENCHMARK(BM_Platzhalter)->Name("Merge4MB170kPlaceholders")->Unit(benchmark::kMillisecond);

void BM_Auswahlbloecke(benchmark::State& state) {
    const std::string vorlage = Blockvorlage();
    const Namenstabelle t = Tabelle();
    for (auto _ : state) benchmark::DoNotOptimize(Serienbrief(vorlage, t));
}
BENCHMARK(BM_Auswahlbloecke)->Name("Merge30kChoiceBlocks")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
