// A client database of 5,000 clients with 20 progress rows each (about 2 MB): opening it in the
// client window (file, header, sorted record list, first record shown), switching between
// records in the window, and saving one changed record (the whole file rewritten through its
// .bak copy).
// Targets: open under 300 ms, a record switch under 5 ms, saving one record under 100 ms.
#include "clients/Clientform.h"
#include "clients/Klientendatei.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "fenster/Fenster.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

using namespace kestrum;

namespace {

// Number of generated records. BM_Oeffnen expects exactly this many list entries, BM_Wechseln
// wraps its row index with it, and BM_Speichern picks key index Klienten / 2 = 2500.
constexpr int Klienten = 5000;
constexpr int Zeilen = 20;

// Creates the temporary folder once per process through the static lambda. mkdtemp fills in the
// XXXXXX suffix inside v's buffer and returns null on failure, which aborts the run. The trailing
// "/" lets callers append file names directly, and main removes the folder after all benchmarks.
const std::string& Ordner() {
    static std::string o = [] {
        std::string v = (std::filesystem::temp_directory_path() / "kestrum-bench-klientenXXXXXX").string();
        if (!mkdtemp(v.data())) std::abort();
        return v + "/";
    }();
    return o;
}

// The database file, written once per run.
void Datenbank() {
    // Each benchmark calls Datenbank first, so this guard makes the file get written only once.
    // The settings below are also in place before any benchmark body runs.
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    Programmordner = Ordner();
    Einstellungen.klientenDatenbank = "gross";
    Einstellungen.energieFaktor = 4.184f;
    // The fixed seed makes every run write the same names, house numbers, sexes and weights.
    std::mt19937 gen(7);
    Datenbankkopf kopf;
    kopf.spezifischeNamen = {"Health insurance", "Insurance number", "Physician", "Diagnosis", "Medication", "Diet"};
    const char* spalten[] = {"Date", "Weight (kg)", "BMI", "Waist (cm)", "Blood pressure", "Glucose", "Cholesterol", "Remark"};
    // Only the first eight progress columns get names; the rest keep their defaults.
    for (size_t i = 0; i < std::size(spalten); ++i) kopf.verlaufsspalten[i] = spalten[i];
    kopf.bausteine[2] = {"First consultation.", "Food diary handed out."};
    std::string text;
    // The header lines come first, each ended by CRLF, followed by all records in the same line
    // format.
    for (const auto& z : Kopfzeilen(kopf)) text += z + "\r\n";
    for (int i = 0; i < Klienten; ++i) {
        klient_typ k;
        // The surname is drawn from gen() % 100000, so surnames can repeat and do not follow i.
        // The first name carries i, which keeps every record distinct.
        k.name = "Client" + std::to_string(gen() % 100000);
        k.vorname = "Number " + std::to_string(i);
        k.geschlecht = static_cast<int>(gen() % 2);
        k.weitere[Strasse] = std::to_string(gen() % 200) + " High Street";
        k.weitere[Ort] = "Manchester";
        k.weitere[Geburtsdatum] = "14.03.1968";
        k.weitere[Vergleichsgruppe] = "Women 31-50 years";
        k.spezifisch[0] = "NHS";
        k.spezifisch[3] = "type 2 diabetes";
        k.notizen = {"First consultation.", "Food diary handed out, next appointment in four weeks."};
        // Twenty rows are dated 1.01.2025 to 20.01.2025. Rows r = 0, 5, 10 and 15 carry the remark
        // "group session".
        for (int r = 0; r < Zeilen; ++r)
            k.verlauf.push_back({std::to_string(r + 1) + ".01.2025", std::to_string(70 + gen() % 30) + ".5", "27.1", "96",
                                 "135/85", "6.4", "5.2", r % 5 == 0 ? "group session" : ""});
        for (const auto& z : Satzzeilen(k, kopf)) text += z + "\r\n";
    }
    // A final empty line closes the file after the last record.
    text += "\r\n";
    // Binary mode writes the CRLF endings unchanged.
    std::ofstream(Ordner() + "gross.kdb", std::ios::binary) << text;
}

void BM_Oeffnen(benchmark::State& state) {
    Datenbank();
    auto* w = new TClientform;
    for (auto _ : state) {
        // The index is reset to 0 on every iteration, so each activation starts from the first
        // record rather than the last one shown.
        Einstellungen.klientenIndex = 0;
        w->FormActivate(true);
        benchmark::DoNotOptimize(w->ListBox_ds->count());
    }
    if (w->ListBox_ds->count() != Klienten) state.SkipWithError("not every client listed");
    delete w;
}
BENCHMARK(BM_Oeffnen)->Name("Open5000x20")->Unit(benchmark::kMillisecond);

void BM_Wechseln(benchmark::State& state) {
    Datenbank();
    auto* w = new TClientform;
    w->FormActivate(true);
    int i = 0;
    for (auto _ : state) {
        // 1237 shares no factor with 5000, so the row visits every record before repeating: 1237,
        // 2474, 3711, 4948, 1185, and so on.
        i = (i + 1237) % Klienten;
        w->ListBox_ds->setCurrentRow(i);
    }
    // The switches only select rows, so the run is failed if the form reports a change afterwards.
    if (w->Geaendert()) state.SkipWithError("a switch marked the record changed");
    delete w;
}
BENCHMARK(BM_Wechseln)->Name("SwitchRecord")->Unit(benchmark::kMillisecond);

void BM_Speichern(benchmark::State& state) {
    Datenbank();
    Klientendatenbank db(Ordner() + "gross.kdb");
    db.Laden();
    const std::string schluessel = db.Schluessel()[Klienten / 2];
    klient_typ k = *db.Lies(schluessel);
    int n = 0;
    for (auto _ : state) {
        // Each iteration stores a new phone value, so every save writes a record that differs from
        // the one on disk.
        k.weitere[Telefon] = std::to_string(++n);
        db.Speichere(db.Kopf(), k);
    }
}
BENCHMARK(BM_Speichern)->Name("SaveOneRecord")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The overwrite flag 0 keeps any QT_QPA_PLATFORM already set. The variable must be set before
    // QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing at exit.
    std::filesystem::remove_all(Ordner(), ec);
    return 0;
}
