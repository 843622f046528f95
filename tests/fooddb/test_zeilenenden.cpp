// The food notes, the retention table and the coverage lists the editor shows give the same data
// whatever line ends the file was saved with, and with a byte-order mark before it.
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "fooddb/BeschreibungenDaten.h"
#include "fooddb/LebensmitteleditorNotizen.h"
#include "fooddb/Rezeptansicht.h"
#include "platform/Datei.h"
#include "tests/Zeilenenden.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

// Each item is followed by "|", so an empty item stays visible: "a", "" and "b" give "a||b|", and
// an empty list gives "".
std::string Verbunden(const std::vector<std::string>& z) {
    std::string s;
    for (const std::string& t : z) s += t + "|";
    return s;
}

// The path is ignored, and the notes come from LadeNotizdatei. The result is one line per code.
std::string Notizen(const std::string&) {
    const std::vector<std::string> datei = LadeNotizdatei();
    return Verbunden(LiesNotiz(datei, "C200001")) + "\n" + Verbunden(LiesNotiz(datei, "G300001")) + "\n";
}

std::string Erhaltung(const std::string&) {
    const std::optional<Erhaltungstabelle> t = Erhaltungstabelle::Lade();
    // "none" makes a failed load show up in the comparison instead of a crash.
    if (!t) return "none";
    std::string s;
    for (int schema : {1, 2}) {
        s += t->Name(schema) + ": " + t->Ausbeute(schema);
        // Nutrients with no factor give "-", so nutrient 3, which has no row, appears as "-".
        for (int n : {1, 2, 3}) s += " " + t->Faktor(n, schema).value_or("-");
        s += "\n";
    }
    return s;
}

std::string Deckungseditor(const std::string& pfad) {
    const Deckungsdatei d(LiesZeilen(pfad));
    return Verbunden(d.Codes("Protein")) + "\n" + Verbunden(d.Codes("Dietary fibre")) + "\n";
}

TEST(Zeilenenden, NotesRetentionTableAndCoverageListsReadTheSameWithEveryLineEnd) {
    ResetGlobalState();
    LebensmittelAnzahl = 0;
    // The table is filled from index 1 because the index is raised before it is used.
    for (const char* c : {"B018075", "C200001", "G300001"}) {
        lebensmittel_typ& l = LebensmittelTabelle[++LebensmittelAnzahl];
        l = lebensmittel_typ{};
        l.code = c;
    }
    Testordner ordner;
    // Each case gives a file name, its content with CRLF ends and a mark-prefixed layout, the
    // reader and the text that reader must return.
    PruefeZeilenenden(ordner, {
        {Notizdateiname,
         "\xB0" "C200001\tBread\t\r\n\r\nBake it.\r\n\r\nKeep it dry.\r\n\r\n\xB0" "G300001\tMilk\t\r\n\r\nCool.\r\n\r\n",
         Notizen, "Bake it.||Keep it dry.|\nCool.|\n"},
        {Erhaltungsdateiname,
         "Retention factors\r\nNo.\tNutrient\tBoiling\tFrying\r\n0\tWeight yield\t0.90\t0.80\r\n1\tEnergy\t\t\r\n"
         "2\tWater\t0.95\t0.70\r\n",
         Erhaltung, "Boiling: 0.90 1 0.95 -\nFrying: 0.80 1 0.70 -\n"},
        {"deckung.dat", "\xFEProtein\r\n\r\nG300001\r\nC200001\r\n\r\n\xFE" "Dietary fibre\r\n\r\nB018075\r\n\r\n",
         Deckungseditor, "G300001|C200001|\nB018075|\n"},
    });
    // Resetting again keeps these three foods out of later tests.
    ResetGlobalState();
}

}  // namespace
}  // namespace kestrum::test
