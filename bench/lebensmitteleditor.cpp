// The food table editor over a full table of 30000 foods: opening it (the grid filled and shown)
// and saving it after one change, against writing the same file's bytes the way every save of
// the table writes them (temporary file, flush to disk, ".bak" rotation).
// Targets: opening under 300 ms; saving within 3x of writing the bytes.
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "fooddb/Lebensmitteleditor.h"
#include "fooddb/LebensmitteleditorDaten.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace kestrum;

namespace {

SkriptDialoge* dialoge = nullptr;

void Vorbereiten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    std::string ordner = (std::filesystem::temp_directory_path() / ("kestrum-bench-editor-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(ordner);
    Programmordner = ordner + "/";
    std::atexit([] { std::filesystem::remove_all(Programmordner); });
    for (int k = 1; k <= 150; ++k) {
        NaehrstoffTabelle[k].name = "Nutrient " + std::to_string(k);
        NaehrstoffTabelle[k].kurzname = "N" + std::to_string(k);
        NaehrstoffTabelle[k].einheit = "mg";
        NaehrstoffTabelle[k].dezimalen = static_cast<uint8_t>(k % 3);
    }
    std::mt19937 gen(3);
    for (int i = 1; i <= MaxLebensmittel; ++i) {
        lebensmittel_typ& l = LebensmittelTabelle[i];
        char code[8];
        std::snprintf(code, sizeof code, "%c%06d", "BCDEFGHJKLMNPQRSTUVWXY"[(i - 1) * 22 / MaxLebensmittel], i);
        l.code = code;
        l.name = "Food number " + std::to_string(i) + ", raw, with a name of ordinary length";
        l.name2 = "FOOD,RAW," + std::to_string(i);
        for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = k > 150 ? Fehlwert : static_cast<float>(gen() % 100000) / 100;
        l.normalportion = 100;
        l.portion[1] = 30;
        l.portionsname[1] = 4;
    }
    LebensmittelAnzahl = MaxLebensmittel;
    auto d = std::make_unique<SkriptDialoge>();
    dialoge = d.get();
    SetzeDialoge(std::move(d));
}

void BM_EditorOeffnen(benchmark::State& state) {
    Vorbereiten();
    for (auto _ : state) {
        auto w = std::make_unique<TLebensmittel>();
        w->resize(1280, 900);
        w->show();
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOeffnen)->Unit(benchmark::kMillisecond);

// What every save of the table must do: its 34.7 MB written through the safe helper.
void BM_BytesSchreiben(benchmark::State& state) {
    Vorbereiten();
    Bytes b(static_cast<size_t>(MaxLebensmittel) * LebensmittelGroesse);
    for (int i = 1; i <= MaxLebensmittel; ++i)
        SchreibeLebensmittel(LebensmittelTabelle[i], b.data() + static_cast<size_t>(i - 1) * LebensmittelGroesse);
    for (auto _ : state) SchreibeDateiMitBak(Programmordner + "roh.dat", b);
}
BENCHMARK(BM_BytesSchreiben)->Unit(benchmark::kMillisecond);

// OK after one changed value: rows read back, checked, ordered, written, the table swapped in.
void BM_EditorSpeichern(benchmark::State& state) {
    Vorbereiten();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<TLebensmittel>();
        w->StringGrid1->SetCell(SpalteNaehrstoff(3), 2 + (i++ % 1000), "12,5");
        dialoge->ErwarteMeldung(Knopf::Ja);
        state.ResumeTiming();
        w->BitBtn1Click();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorSpeichern)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
