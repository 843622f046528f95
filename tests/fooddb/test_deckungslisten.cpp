// The coverage editor and the counselling letter read "deckung.dat" through one reader: what the
// editor shows is what the letter uses, and what the editor saves reads back to the same lists.
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "fooddb/BeschreibungenDaten.h"
#include "plan/Deckungslisten.h"
#include "platform/Datei.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace kestrum {
namespace {

using V = std::vector<std::string>;
const std::string K = "\xFE";

class Deckungslisten : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
    static void Tabelle(std::initializer_list<const char*> codes) {
        LebensmittelAnzahl = 0;
        for (const char* c : codes) {
            lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
            l = lebensmittel_typ{};
            l.code = c;
            l.name = std::string("Food ") + c;
        }
    }
    // What the letter takes from the lines for a nutrient: the codes of its list the food table
    // holds (the letter passes over the others).
    static V Brief(const std::vector<Deckungsliste>& listen, const std::string& name) {
        V codes;
        if (const Deckungsliste* l = FindeDeckungsliste(listen, name))
            for (const std::string& c : l->codes)
                if (CodeGefunden(SucheCode(c))) codes.push_back(c);
        return codes;
    }
    static V Brief(const V& zeilen, const std::string& name) { return Brief(LiesDeckungslisten(zeilen), name); }
    static std::set<std::string> Namen(const V& zeilen) {
        std::set<std::string> n;
        for (const Deckungsliste& l : LiesDeckungslisten(zeilen)) n.insert(l.name);
        return n;
    }
};

TEST_F(Deckungslisten, EditorAndLetterReadTheSameListsAndASaveKeepsThem) {
    Tabelle({"B018075", "C008120", "F009003", "G011091", "M001009"});
    const V datei = {
        K + "Protein",        "",  "M001009", "",
        K + "Dietary fibre ", "",  "B018075 ", " C008120", "Q999999", "F009003", "",
        K + "Iron",           "x", "G011091", "   ",  // a line of blanks ends a block as an empty one does
        "C008120",                                     // outside every block
        K + "Zinc",                                    // no unused line: the next header is a header
        K + "Calcium",        "",  "M001009", "",
        K + "Protein",        "",  "F009003", "",     // a second block no reader uses
    };
    const struct {
        const char* name;
        V codes;
    } faelle[] = {
        {"Protein", {"M001009"}},
        {"Dietary fibre", {"B018075", "C008120", "F009003"}},
        {"Dietary fibre   ", {"B018075", "C008120", "F009003"}},
        {"Iron", {"G011091"}},
        {"Zinc", {}},
        {"Calcium", {"M001009"}},
        {"Potassium", {}},
    };
    Deckungsdatei editor(datei);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(editor.Codes(f.name), f.codes);
        EXPECT_EQ(Brief(datei, f.name), f.codes);
    }

    // Each list shown and stored back, as switching through the nutrients does, then saved.
    for (const auto& f : faelle) editor.Speichere(f.name, editor.Codes(f.name));
    const V gelesen = TeileZeilen(VerbindeZeilen(editor.Zeilen()));
    for (const auto& f : faelle) EXPECT_EQ(Brief(gelesen, f.name), f.codes) << f.name;
    EXPECT_EQ(std::count(gelesen.begin(), gelesen.end(), K + "Dietary fibre"), 1);

    // A list changed in the editor is the one the letter uses, not a second block beside it.
    Deckungsdatei geaendert(datei);
    geaendert.Speichere("Dietary fibre", {"G011091", "B018075"});
    geaendert.Speichere("Protein", {});
    EXPECT_EQ(Brief(geaendert.Zeilen(), "Dietary fibre"), (V{"G011091", "B018075"}));
    EXPECT_EQ(Brief(geaendert.Zeilen(), "Protein"), V{}) << "the unused second block must not surface";
    EXPECT_EQ(Brief(geaendert.Zeilen(), "Iron"), V{"G011091"});
    EXPECT_EQ(Brief(geaendert.Zeilen(), "Calcium"), V{"M001009"});

    // A renamed nutrient takes its block along whatever blanks its header had.
    geaendert.Umbenennen({{"Dietary fibre", "Fibre, total"}});
    EXPECT_EQ(Brief(geaendert.Zeilen(), "Fibre, total"), (V{"G011091", "B018075"}));
}

TEST_F(Deckungslisten, RemovingAListLeavesTheListBeforeItAsItWas) {
    Tabelle({"A000001", "B000001", "C000001"});
    // Blocks that run into the next header, with codes, with only their unused line, with none.
    const V faelle[] = {
        {K + "Fat", "", "A000001", K + "Salt", "", "B000001", "", "C000001"},
        {K + "Fat", "", K + "Salt", "", "B000001", "", "C000001"},
        {K + "Fat", K + "Salt", "", "B000001", "", "C000001", "A000001"},
    };
    for (const V& datei : faelle) {
        Deckungsdatei d(datei);
        const V fett = Brief(datei, "Fat");
        d.Speichere("Salt", {});
        EXPECT_EQ(Brief(d.Zeilen(), "Fat"), fett) << d.Zeilen().size();
        EXPECT_EQ(Brief(d.Zeilen(), "Salt"), V{});
    }
}

// The delivered file with random damage of the kind hand edits and other programs leave:
// blanks around lines, lines lost, doubled or moved, empty and blank lines, headers repeated.
// Whatever reads, shown and stored back by the editor (one list changed) and saved, reads back as
// the letter read it, with the changed list, and a second save changes nothing.
TEST_F(Deckungslisten, AMutatedFileSavesAndReadsBackTheSame) {
    ASSERT_TRUE(LadeBls(std::string(KESTRUM_BIN_DIR) + "/bls.dat"));
    const V geliefert = LiesZeilen(std::string(KESTRUM_BIN_DIR) + "/deckung.dat");
    const std::set<std::string> namenGeliefert = Namen(geliefert);
    ASSERT_GE(namenGeliefert.size(), 20u);
    std::mt19937 zufall(2107);
    auto bis = [&](size_t n) { return static_cast<size_t>(zufall() % n); };
    for (int runde = 0; runde < 100; ++runde) {
        V z = geliefert;
        for (int k = 0, n = 1 + static_cast<int>(bis(6)); k < n && !z.empty(); ++k) {
            const size_t p = bis(z.size());
            switch (bis(7)) {
            case 0: z[p] += " "; break;
            case 1: z[p] = " " + z[p]; break;
            case 2: z.erase(z.begin() + static_cast<long>(p)); break;
            case 3: z.insert(z.begin() + static_cast<long>(p), z[bis(z.size())]); break;
            case 4: z.insert(z.begin() + static_cast<long>(p), bis(2) ? "" : "  "); break;
            case 5: z.insert(z.begin() + static_cast<long>(p), K + *std::next(namenGeliefert.begin(), static_cast<long>(bis(namenGeliefert.size())))); break;
            default: std::swap(z[p], z[bis(z.size())]);
            }
        }
        std::set<std::string> namen = Namen(z);
        namen.insert(namenGeliefert.begin(), namenGeliefert.end());
        std::map<std::string, V> vorher;
        const std::vector<Deckungsliste> listen = LiesDeckungslisten(z);
        for (const std::string& n : namen) vorher[n] = Brief(listen, n);

        // One list the user changes: the letter must then use the changed one.
        const std::string geaendert = *std::next(namen.begin(), static_cast<long>(bis(namen.size())));
        V neu;
        for (size_t i = bis(4); i > 0; --i) neu.push_back(LebensmittelTabelle[1 + static_cast<int>(bis(static_cast<size_t>(LebensmittelAnzahl)))].code);
        vorher[geaendert] = neu;

        Deckungsdatei d(z);
        for (const std::string& n : namen) d.Speichere(n, n == geaendert ? neu : d.Codes(n));
        const std::string gespeichert = VerbindeZeilen(d.Zeilen());
        const V gelesen = TeileZeilen(gespeichert);
        const std::vector<Deckungsliste> nachher = LiesDeckungslisten(gelesen);
        for (const std::string& n : namen) ASSERT_EQ(Brief(nachher, n), vorher[n]) << "round " << runde << ", " << n;

        Deckungsdatei wieder(gelesen);
        for (const std::string& n : namen) wieder.Speichere(n, wieder.Codes(n));
        ASSERT_EQ(VerbindeZeilen(wieder.Zeilen()), gespeichert) << "round " << runde;
    }
}

}  // namespace
}  // namespace kestrum
