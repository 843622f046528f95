// The letter's comment file and coverage lists give the same data whatever line ends the file
// was saved with, and with a byte-order mark before it.
#include "plan/Beratungsbrief.h"
#include "tests/Zeilenenden.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

std::string Kommentare(const std::string&) {
    Kommentardatei k = Kommentardatei::Lade();
    std::string s = k.Einleitung() + "\n" + k.Gruppeneinleitung("Adults") + "\n";
    for (const std::string& z : k.zeilen) s += z + "|";
    return s;
}

std::string Deckung(const std::string&) {
    std::string s;
    for (const Deckungsliste& l : LadeDeckungslisten()) {
        s += l.name + ":";
        for (const std::string& c : l.codes) s += " " + c;
        s += "\n";
    }
    return s;
}

TEST(Zeilenenden, CommentFileAndCoverageListsReadTheSameWithEveryLineEnd) {
    Testordner ordner;
    PruefeZeilenenden(ordner, {
        {Kommentardateiname,
         "Comments\r\n\r\n\r\nDear client,\r\nAdults\r\n\r\nFor adults.\r\nEnergie\r\n%\r\n<\r\n90\r\nToo little.\r\n",
         Kommentare,
         "Dear client,\nFor adults.\nComments|||Dear client,|Adults||For adults.|Energie|%|<|90|Too little.|"},
        {Deckungsdateiname,
         "\xFEProtein\r\n\r\nG300001\r\nC200001\r\n\r\n\xFE" "Dietary fibre\r\n\r\nB018075\r\n\r\n\xFEZinc\r\n\r\nM001009\r\n",
         Deckung, "Protein: G300001 C200001\nDietary fibre: B018075\nZinc: M001009\n"},
    });
}

}  // namespace
}  // namespace kestrum::test
