// The delivered food table (every SR28 food) written to "lebensmittel.txt" and read back, each
// as the menu command does it (text built and written; file read, checked, parsed, sorted and
// the table saved); and 5,000 foods imported from the delivered reference table
// "gesamter_bls.fta" into a table that lacks them, saved as the import window saves them.
// Targets: export under 1 s, import under 1 s, the reference import under 0.5 s.
#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Sprachdatei.h"
#include "fooddb/ReferenzWechsel.h"
#include "fooddb/Referenztabelle.h"
#include "fooddb/Textaustausch.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace kestrum;

namespace {

SkriptDialoge* dialoge = nullptr;
std::string lieferordner;  // the build's bin/ with the delivered files
std::vector<lebensmittel_typ> geliefert;

void Vorbereiten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    std::string ordner = (std::filesystem::temp_directory_path() / ("kestrum-bench-text-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(ordner);
    Programmordner = ordner + "/";
    std::atexit([] { std::filesystem::remove_all(Programmordner); });
    LiesSprachdatei(lieferordner + "sprache.dat");
    LiesLebensmitteldatei(lieferordner + "bls.dat", geliefert);
    LebensmittelAnzahl = static_cast<int>(geliefert.size());
    for (int i = 1; i <= LebensmittelAnzahl; ++i) LebensmittelTabelle[i] = geliefert[static_cast<size_t>(i - 1)];
    SpeichereBls();
    auto d = std::make_unique<SkriptDialoge>();
    dialoge = d.get();
    SetzeDialoge(std::move(d));
}

void BM_TextExport(benchmark::State& state) {
    Vorbereiten();
    for (auto _ : state) {
        dialoge->ErwarteMeldung(Knopf::Ok);
        FuehreBefehlAus(befehle::LebensmittelAusgeben);
    }
    state.counters["foods"] = LebensmittelAnzahl;
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

void BM_TextImport(benchmark::State& state) {
    Vorbereiten();
    dialoge->ErwarteMeldung(Knopf::Ok);
    FuehreBefehlAus(befehle::LebensmittelAusgeben);
    for (auto _ : state) {
        dialoge->ErwarteMeldung(Knopf::Ja);
        dialoge->ErwarteMeldung(Knopf::Ok);
        FuehreBefehlAus(befehle::LebensmittelEinlesen);
    }
    state.counters["foods"] = LebensmittelAnzahl;
}
BENCHMARK(BM_TextImport)->Unit(benchmark::kMillisecond);

// Every food whose row number is not a multiple of 7 (5,022 of 8,789) is missing from the table
// and marked in the import window's grid.
void BM_Referenzimport5000(benchmark::State& state) {
    Vorbereiten();
    Referenztabelle ref = LiesReferenztabelle(lieferordner + "gesamter_bls.fta");
    std::vector<lebensmittel_typ> rest;
    std::vector<int> markiert;
    for (int r = 1; r <= ref.Anzahl(); ++r) {
        if (r % 7 == 0) rest.push_back(ref.saetze[static_cast<size_t>(r - 1)]);
        else if (markiert.size() < 5000) markiert.push_back(r);
        else rest.push_back(ref.saetze[static_cast<size_t>(r - 1)]);
    }
    for (auto _ : state) {
        state.PauseTiming();
        LebensmittelAnzahl = static_cast<int>(rest.size());
        for (int i = 1; i <= LebensmittelAnzahl; ++i) LebensmittelTabelle[i] = rest[static_cast<size_t>(i - 1)];
        state.ResumeTiming();
        ReferenzImport e = ImportiereMarkierte(TabellenKopie(), ref, markiert, "gesamter_bls.fta", nullptr);
        UebernimmTabelle(std::move(e.tabelle), false);
    }
    state.counters["imported"] = static_cast<double>(markiert.size());
    state.counters["foods"] = LebensmittelAnzahl;
}
BENCHMARK(BM_Referenzimport5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // bench/ and bin/ are folders of the same build.
    lieferordner = (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin").string() + "/";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
