// Food search over a full table of 30000 foods, and opening the pick list over all of them.
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Suche.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

using namespace kestrum;

namespace {

// Names pair kWoerter[i % 10] with kZusatz[(i / 10) % 8]: writing i as 10a + b for i from 0 to 79
// gives each pair of base word and preparation word exactly once, and the pattern repeats every 80
// rows.
const char* kWoerter[] = {"Apple", "Bread", "Cheese", "Milk", "Chicken", "Rice", "Bean", "Soup", "Pear", "Tea"};
const char* kZusatz[] = {"raw", "cooked", "boiled", "fried", "dried", "canned", "frozen", "baked"};

void FuelleTabelle() {
    // Every benchmark calls this, so the table is built only once per process; a full count counts
    // as already built.
    if (LebensmittelAnzahl == MaxLebensmittel) return;
    for (int i = 1; i <= MaxLebensmittel; ++i) {
        lebensmittel_typ& l = LebensmittelTabelle[i];
        char code[8];
        // A letter chosen by i % 12, then i in six digits with leading zeros: i = 25 gives index
        // 1, so "C000025"; the buffer of 8 holds one letter, six digits and the terminator.
        std::snprintf(code, sizeof code, "%c%06d", "BCDEFGHJKLMN"[i % 12], i);
        l.code = code;
        l.name = std::string(kWoerter[i % 10]) + ", " + kZusatz[(i / 10) % 8] + ", variety " + std::to_string(i);
        l.name2 = std::string(kZusatz[(i / 7) % 8]) + " with skin, commercially prepared";
        // Values run from 0 to 99.9 in steps of 0.1; i = 7, k = 3 gives 21 % 1000 / 10 = 2.1.
        for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = static_cast<float>((i * k) % 1000) / 10.0f;
    }
    LebensmittelAnzahl = MaxLebensmittel;
    // The count is set first, so the sort covers every filled row.
    SortiereLebensmittel(LebensmittelAnzahl);
    Einstellungen.energieFaktor = 4.184f;
    for (int k = 1; k <= 60; ++k) Einstellungen.auswahl[k] = static_cast<uint8_t>(k);
}

void BM_ZweiWortName(benchmark::State& s) {
    FuelleTabelle();
    for (auto _ : s) {
        SucheLebensmittel("apple cooked");
        benchmark::DoNotOptimize(Trefferzahl);
    }
}
BENCHMARK(BM_ZweiWortName)->Unit(benchmark::kMicrosecond);

void BM_CodeMitKuerzen(benchmark::State& s) {
    FuelleTabelle();
    for (auto _ : s) {
        SucheLebensmittel("Q9999");  // five characters: a name search that finds nothing
        SucheLebensmittel("Q999");   // a code no food holds: shortened to nothing
        benchmark::DoNotOptimize(Trefferzahl);
    }
}
BENCHMARK(BM_CodeMitKuerzen)->Unit(benchmark::kMicrosecond);

void BM_ListeOeffnen(benchmark::State& s) {
    FuelleTabelle();
    for (auto _ : s) {
        SucheLebensmittel(" ");
        TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
        w->repaint();
        benchmark::DoNotOptimize(w->Treffer());
        // Closing the window and processing the events it queues stay outside the measured time,
        // so each iteration times the search, the opening and one repaint.
        s.PauseTiming();
        w->close();
        QApplication::processEvents();
        s.ResumeTiming();
    }
}
BENCHMARK(BM_ListeOeffnen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform the environment already sets; offscreen lets widgets be
    // created without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // BM_ListeOeffnen creates widgets, so the QApplication must exist before any benchmark runs.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
