// The string grid at full size. Targets: an empty 30,001 x 250 grid under 20 MB and under 50 ms
// to show; the food table's 30,100 x 250 cells in the lazy mode shown and scrolled without delay;
// a survey of 10,000 rows x 60 columns filled, shown, scrolled and changed row by row at once.
// The counter heap_MB is the heap the grid holds once shown (glibc's mallinfo2).
#include "platform/StringGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdlib>
#include <malloc.h>
#include <memory>

using namespace kestrum;

namespace {

size_t Heap() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Zeige(StringGrid& g) {
    g.resize(1200, 900);
    g.show();
    QApplication::processEvents();
}

// Qt sets up fonts and the style on the first grid it shows; that is not the grid's cost.
void Aufwaermen() {
    static bool fertig = false;
    if (fertig) return;
    StringGrid g;
    Zeige(g);
    fertig = true;
}

void BM_LeeresGridZeigen(benchmark::State& state) {
    Aufwaermen();
    double mb = 0;
    for (auto _ : state) {
        size_t vorher = Heap();
        auto g = std::make_unique<StringGrid>();
        g->SetColCount(250);
        g->SetRowCount(30001);
        Zeige(*g);
        mb = static_cast<double>(Heap() - vorher) / 1e6;
        state.PauseTiming();
        g.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = mb;
}
BENCHMARK(BM_LeeresGridZeigen)->Unit(benchmark::kMillisecond);

std::string Wert(int c, int r) {
    char b[32];
    auto e = std::to_chars(b, b + sizeof b, static_cast<double>((r * 7 + c * 13) % 10000) / 100.0, std::chars_format::fixed, 2);
    return std::string(b, e.ptr);
}

// The food table editor's case: values made on demand, then ten pages down and across.
void BM_LazyGridZeigenUndBlaettern(benchmark::State& state) {
    Aufwaermen();
    double mb = 0;
    for (auto _ : state) {
        size_t vorher = Heap();
        auto g = std::make_unique<StringGrid>();
        g->SetColCount(250);
        g->SetRowCount(30102);
        g->SetFixedRows(2);
        g->SetQuelle(Wert);
        Zeige(*g);
        for (int i = 1; i <= 10; ++i) {
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() * i / 10);
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum() * i / 10);
            g->viewport()->repaint();
        }
        mb = static_cast<double>(Heap() - vorher) / 1e6;
        state.PauseTiming();
        g.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = mb;
}
BENCHMARK(BM_LazyGridZeigenUndBlaettern)->Unit(benchmark::kMillisecond);

// A survey read into the grid: every cell set, then shown and scrolled to the end.
void BM_Tabelle10000x60(benchmark::State& state) {
    Aufwaermen();
    double mb = 0;
    for (auto _ : state) {
        size_t vorher = Heap();
        auto g = std::make_unique<StringGrid>();
        g->SetColCount(60);
        g->SetRowCount(10001);
        Zeige(*g);
        g->BeginUpdate();
        for (int r = 1; r <= 10000; ++r) {
            g->SetCell(0, r, std::to_string(r));
            for (int c = 1; c < 60; ++c) g->SetCell(c, r, Wert(c, r));
        }
        g->EndUpdate();
        g->scrollToBottom();
        g->viewport()->repaint();
        mb = static_cast<double>(Heap() - vorher) / 1e6;
        state.PauseTiming();
        g.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = mb;
}
BENCHMARK(BM_Tabelle10000x60)->Unit(benchmark::kMillisecond);

// What typing and the row commands do on a full survey: one cell, one row in, one row out, one
// row's colours.
void BM_Tabelle10000x60Aendern(benchmark::State& state) {
    Aufwaermen();
    StringGrid g;
    g.SetColCount(60);
    g.SetRowCount(10001);
    g.BeginUpdate();
    for (int r = 1; r <= 10000; ++r)
        for (int c = 1; c < 60; ++c) g.SetCell(c, r, Wert(c, r));
    g.EndUpdate();
    Zeige(g);
    int i = 0;
    for (auto _ : state) {
        g.SetCell(9, 5000, Wert(9, ++i));
        g.InsertRows(2);
        g.DeleteRows(2);
        for (int c = 1; c < 60; ++c) g.SetCellColor(c, 5000, (i & 1) ? QColor(218, 112, 214) : QColor(Qt::white));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Tabelle10000x60Aendern)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
