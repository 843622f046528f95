// The damage sweep over every registered format (tests/Schadensprobe.h; the rows are the
// tests/app/schaden_*.cpp files).
#include "tests/Schadensprobe.h"

#include "core/Zustand.h"
#include "platform/Datei.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <map>

namespace kestrum::test::schaden {
namespace {

namespace fs = std::filesystem;

// Multiset difference: what of `soll` is not in `ist`.
std::vector<std::string> Fehlend(const std::vector<std::string>& soll, const std::vector<std::string>& ist) {
    // Multiset difference, counted per occurrence. With soll {a, a, b} and ist {a}: the first a
    // finds a count of 1 and uses it up, the second finds 0 and is missing, and b gets a fresh
    // entry of 0 and is missing, giving {a, b}.
    std::map<std::string, int> da;
    for (const auto& s : ist) ++da[s];
    std::vector<std::string> fehlt;
    for (const auto& s : soll)
        if (da[s]-- <= 0) fehlt.push_back(s);
    return fehlt;
}
// Multiset intersection in the order of `a`. Each record of `b` can match only once, so a {x, x,
// y} and b {x} give {x}.
std::vector<std::string> Gemeinsam(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::map<std::string, int> in_b;
    for (const auto& s : b) ++in_b[s];
    std::vector<std::string> beide;
    for (const auto& s : a)
        if (in_b[s]-- > 0) beide.push_back(s);
    return beide;
}
// Takes its argument by value, so the caller's vector keeps its order. The comparisons below
// ignore record order but still count duplicates.
std::vector<std::string> Sortiert(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// What one read-and-save leaves behind: the file and its .bak as they lie on disk afterwards, the
// reader's result, and every message shown, in order.
struct Lauf {
    std::optional<std::string> datei;  // the file after the save (nullopt: none)
    std::optional<std::string> bak;    // its .bak after the save
    Ergebnis ergebnis;
    std::vector<std::string> gezeigt;
};

// Each run starts from reset global state in a new folder, so no case sees another case's files or
// tables. An `inhalt` of nullopt leaves the file absent. The .bak is seeded with the undamaged
// template before the file is written.
Lauf LiesUndSpeichere(const Format& f, const std::optional<std::string>& inhalt, const std::string& vorlage) {
    ResetGlobalState();
    Testordner ordner;
    if (f.vorbereiten) f.vorbereiten(ordner);
    const std::string pfad = ordner.Datei(f.datei);
    const std::string bak = BakName(pfad);
    // The .bak starts as the template, so check (c) can tell whether the save rotated something
    // over it.
    if (f.mitBak) ordner.Schreibe(fs::path(bak).filename().string(), vorlage);
    if (inhalt) ordner.Schreibe(f.datei, *inhalt);
    // The raw pointer is kept before ownership moves into SetzeDialoge, so the messages can be
    // collected after the run.
    auto d = std::make_unique<BewahrendeDialoge>(f.antwort);
    BewahrendeDialoge* dlg = d.get();
    SetzeDialoge(std::move(d));
    Lauf l;
    try {
        // An exception counts as a failed save. Its text comes first in `gezeigt`, ahead of the
        // dialog messages.
        l.ergebnis = f.lesenUndSpeichern(ordner);
    } catch (const std::exception& e) {
        // A failure the window reports in its message box: nothing was saved.
        l.ergebnis.gespeichert = false;
        l.gezeigt.push_back(std::string("error: ") + e.what());
    }
    // The messages are copied out before SetzeDialoge(nullptr) replaces the dialogs that `dlg`
    // points to.
    l.gezeigt.insert(l.gezeigt.end(), dlg->gezeigt.begin(), dlg->gezeigt.end());
    SetzeDialoge(nullptr);
    // The file and the .bak are read back while the folder still exists. A file that is not there
    // stays nullopt.
    if (DateiExistiert(pfad)) l.datei = Testordner::Lies(pfad);
    if (DateiExistiert(bak)) l.bak = Testordner::Lies(bak);
    ResetGlobalState();
    return l;
}

// At most five entries, each cut to 80 characters by Gesehen. Seven entries give five lines and
// "... 2 more".
std::string Liste(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < 5; ++i) s += "\n    \"" + Gesehen(v[i], 80) + "\"";
    if (v.size() > 5) s += "\n    ... " + std::to_string(v.size() - 5) + " more";
    return s;
}

// One damaged copy: read, save, and the three checks.
void PruefeFall(const Format& f, const std::string& vorlage, Art art, const Stelle& stelle) {
    // Damage kinds with no location are traced by name alone. The others also carry the place name
    // and its byte offset.
    SCOPED_TRACE(f.name + ": " + Name(art) + (Ortlos(art) ? "" : " at " + stelle.name + " (byte " +
                                                                 std::to_string(stelle.byte) + ")"));
    const std::optional<std::string> beschaedigt = Beschaedige(vorlage, art, stelle.byte);
    // A damage that returns nullopt (no file) is never equal to the template, so that case still
    // runs.
    if (beschaedigt == std::optional<std::string>(vorlage)) return;  // this damage changes nothing here
    const Lauf l = LiesUndSpeichere(f, beschaedigt, vorlage);
    const std::string gelesen = l.ergebnis.bericht.Text();
    const auto original = f.saetze(vorlage);
    // A missing damaged file, or a save that wrote nothing, counts as zero records.
    const auto kaputt = beschaedigt ? f.saetze(*beschaedigt) : std::vector<std::string>{};
    const auto gespeichert = l.datei ? f.saetze(*l.datei) : std::vector<std::string>{};
    std::string meldungen;
    for (const auto& m : l.gezeigt) meldungen += "\n    | " + Gesehen(m, 200);

    // (a) named, or read faithfully.
    const bool wieOriginal = Sortiert(gespeichert) == Sortiert(original);
    const bool wieKaputt = Sortiert(gespeichert) == Sortiert(kaputt);
    EXPECT_TRUE(!l.ergebnis.bericht.Leer() || wieOriginal || wieKaputt)
        << "the read report is empty, yet the saved file is neither the original nor the damaged file;"
        << " records lost:" << Liste(Fehlend(kaputt, gespeichert))
        << "\n  records that were not there:" << Liste(Fehlend(gespeichert, kaputt)) << "\n  messages:" << meldungen;

    // (b) what the damage did not touch is saved.
    const auto unberuehrt = Gemeinsam(original, kaputt);
    const auto weg = Fehlend(unberuehrt, gespeichert);
    EXPECT_TRUE(weg.empty()) << weg.size() << " records the damage did not touch are not in the saved file:"
                             << Liste(weg) << "\n  read report: " << gelesen << "\n  messages:" << meldungen;

    // (c) the .bak.
    if (f.mitBak) {
        const auto bakVorher = f.saetze(vorlage);
        const auto bakNachher = l.bak ? f.saetze(*l.bak) : std::vector<std::string>{};
        // With no file or an empty one, the .bak must still hold exactly the template.
        if (!beschaedigt || beschaedigt->empty()) {
            EXPECT_EQ(l.bak, std::optional<std::string>(vorlage))
                << "the .bak of a missing or empty file was replaced" << "\n  messages:" << meldungen;
        } else if (l.bak != std::optional<std::string>(vorlage) && l.ergebnis.bericht.Leer()) {
            EXPECT_GE(bakNachher.size(), bakVorher.size())
                << "a file read without a word rotated fewer records over the .bak (a file cut short is named by"
                   " its reader, e.g. through PruefeZeilenende)" << "\n  messages:" << meldungen;
        }
    }
}

void PruefeFormat(const Format& f) {
    const std::string vorlage = f.vorlage();
    // An ASSERT inside a void function returns from it, so a broken baseline skips the whole sweep
    // for this format.
    ASSERT_FALSE(vorlage.empty()) << f.name << ": no undamaged file";
    {
        // The undamaged file reads without a word and saves to the same records: else the
        // format's own record count is wrong, and every case below would say so.
        const Lauf l = LiesUndSpeichere(f, vorlage, vorlage);
        ASSERT_TRUE(l.ergebnis.bericht.Leer()) << f.name << ": the undamaged file has a read report: "
                                               << l.ergebnis.bericht.Text();
        ASSERT_TRUE(l.datei.has_value()) << f.name << ": the save of the undamaged file wrote nothing";
        ASSERT_EQ(Sortiert(f.saetze(*l.datei)), Sortiert(f.saetze(vorlage)))
            << f.name << ": the undamaged file does not save to its own records";
    }
    // The positions are computed once from the template. Each damage kind is either skipped
    // (listed in `ohne`, or text-only on a format that is not text), run once with no position, or
    // run at every position.
    const std::vector<Stelle> stellen = f.stellen(vorlage);
    for (Art art : AlleArten()) {
        if (std::find(f.ohne.begin(), f.ohne.end(), art) != f.ohne.end()) continue;
        if (!f.text && NurText(art)) continue;
        if (Ortlos(art)) {
            PruefeFall(f, vorlage, art, {});
            continue;
        }
        for (const Stelle& s : stellen) PruefeFall(f, vorlage, art, s);
    }
}

class Schadensprobe : public ::testing::TestWithParam<std::string> {};

TEST_P(Schadensprobe, EveryDamageIsNamedOrReadFaithfullyAndNothingElseIsLost) {
    // Every registered format whose name matches the parameter is swept.
    for (const Format& f : Formate())
        if (f.name == GetParam()) PruefeFormat(f);
}

// Evaluated when the suite is instantiated, giving one test per registered format.
std::vector<std::string> Formatnamen() {
    std::vector<std::string> n;
    for (const Format& f : Formate()) n.push_back(f.name);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Format, Schadensprobe, ::testing::ValuesIn(Formatnamen()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n;
                             // Any character that is not alphanumeric becomes '_', so "plan.epl"
                             // yields the test name "plan_epl".
                             for (char c : i.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
// Lets the suite exist without a failure when no formats are registered.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Schadensprobe);

// The sweep itself: a reader that stops at an empty line and a save that rotates an empty file
// over the .bak are caught; a reader that reports and a faithful one pass.
struct Zeilenformat {
    bool leerzeileEndet = false;  // the fault: the reader stops at the first empty line
    bool meldet = false;          // ... but says so
};

Format Spielformat(Zeilenformat z) {
    Format f;
    f.name = "toy";
    f.datei = "spiel.txt";
    f.mitBak = true;
    f.vorlage = [] { return std::string("eins\r\nzwei\r\ndrei\r\nvier\r\n"); };
    f.stellen = [](const std::string& b) { return std::vector<Stelle>{ZeileNr(b, 2), LetzteZeile(b)}; };
    f.lesenUndSpeichern = [z](const Testordner& o) {
        Ergebnis e;
        const std::string pfad = o.Datei("spiel.txt");
        std::vector<std::string> zeilen;
        if (DateiExistiert(pfad)) {
            PruefeZeilenende(LiesDateiText(pfad), "spiel.txt", e.bericht);
            long nr = 0;
            for (const std::string& zeile : LiesZeilen(pfad)) {
                ++nr;
                // The faulty reader drops everything after the first empty line. With `meldet`
                // set, it first reports the line number and the text of that line.
                if (zeile.empty() && z.leerzeileEndet) {
                    if (z.meldet) e.bericht.Zeile("spiel.txt", nr, zeile, "the rest was not read", true);
                    break;
                }
                zeilen.push_back(zeile);
            }
        }
        if (!DarfWenigerSchreiben(e.bericht, "spiel.txt")) {
            e.gespeichert = false;
            return e;
        }
        SchreibeDateiMitBak(pfad, VerbindeZeilen(zeilen));
        return e;
    };
    return f;
}

// The correct reader and the one that reports must pass. The silent one must fail in check (b).
TEST(SchadensprobeSelbst, CatchesAReaderThatStopsSilentlyAndPassesOneThatSaysSoOrReadsOn) {
    PruefeFormat(Spielformat({}));
    PruefeFormat(Spielformat({.leerzeileEndet = true, .meldet = true}));
    ::testing::TestPartResultArray fehler;
    {
        ::testing::ScopedFakeTestPartResultReporter r(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fehler);
        // Failures raised in this scope go into `fehler` instead of failing this test.
        PruefeFormat(Spielformat({.leerzeileEndet = true}));
    }
    bool gefunden = false;
    // At least one of the captured failures must carry check (b)'s message about untouched
    // records.
    for (int i = 0; i < fehler.size(); ++i)
        gefunden |= std::string(fehler.GetTestPartResult(i).message()).find("records the damage did not touch") !=
                    std::string::npos;
    EXPECT_TRUE(gefunden) << fehler.size() << " failures, none about lost records";
}

}  // namespace
}  // namespace kestrum::test::schaden
