// Diet files, interview outlines and plans read for the evaluations of several plans give the
// same data whatever line ends they were saved with, and with a byte-order mark before them.
#include "core/Person.h"
#include "diets/Diaetdatei.h"
#include "diets/Interviewgliederung.h"
#include "diets/Mehrplandatei.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include "tests/Zeilenenden.h"

#include <gtest/gtest.h>

namespace kestrum::test {
namespace {

// Renders a diet file as plain text so that two readings can be compared: the title, then for each
// meal type a "#" line, each meal name behind " *", its components as amount|code|name|portion,
// the hint label, and each hint behind "  > ".
std::string Diaet(const std::string& pfad) {
    const Diaetdatei d = Diaetdatei::Lies(pfad);
    std::string s = d.Titel() + "\n";
    for (const std::string& typ : d.Typen()) {
        s += "#" + typ + "\n";
        for (const std::string& name : d.Mahlzeiten(typ)) {
            s += " *" + name + "\n";
            const std::optional<Diaetmahlzeit> m = d.Mahlzeit(typ, name);
            // A meal named in the type's list but with no body of its own keeps only its name
            // line, with no components or hint label.
            if (!m) continue;
            for (const Diaetkomponente& k : m->komponenten) s += "  " + k.menge + "|" + k.code + "|" + k.name + "|" + k.portion + "\n";
            s += "  " + m->hinweislabel + "\n";
            for (const std::string& h : m->hinweise) s += "  > " + h + "\n";
        }
    }
    return s;
}

// Renders an interview outline as its problem line, then one line per point with its level and
// text; the expected text starts with an empty line because this outline has no problem text.
std::string Interview(const std::string& pfad) {
    const Gliederung g = LiesGliederung(LiesDateiText(pfad));
    std::string s = g.problem + "\n";
    for (const Gliederungspunkt& p : g.punkte) s += std::to_string(p.ebene) + " " + p.text + "\n";
    return s;
}

// Renders a plan file as the person's name and day count, then each row's four fields; a blank row
// in the file reads as "|||".
std::string Mehrplandatei(const std::string& pfad) {
    const Mehrplan p = LiesMehrplan(pfad, person_typ{});
    std::string s = p.person.PersonName + ", " + std::to_string(p.Tage()) + " days\n";
    for (const Mehrplanzeile& z : p.zeilen) s += z.menge + "|" + z.code + "|" + z.name + "|" + z.portion + "\n";
    return s;
}

// Builds the person line that closes week.epl; Tage = 3 is what the expected "Eve, 3 days" checks.
std::string Personzeile() {
    person_typ p;
    p.Tage = 3;
    p.Empfehlungsgruppe = 1;
    p.Groesse = 170;
    p.Gewicht = 65;
    p.Alter = 37;
    p.Geschlecht = "w";
    p.PersonName = "Eve";
    return PersonZeile(p);
}

TEST(Zeilenenden, DietInterviewAndPlanFilesReadTheSameWithEveryLineEnd) {
    Testordner ordner;
    // Each entry gives the file name, its content written with CR LF, the function that renders
    // what was read, and the text that every line-end variant must render to.
    PruefeZeilenenden(ordner, {
        {"test.die",
         "Test diet\r\n#Breakfast\r\nabout 400 kcal\r\nBread\r\nApple\r\n\r\n*Bread\r\n\r\n100\tC200001\tBread\t2 slices\r\n"
         "\r\nPreparation hint:\r\nToast it.\r\n\r\n*Apple\r\n\r\n150\tB100001\tApple\t\r\n\r\nPreparation hint:\r\n\r\n"
         "#Lunch\r\n\r\nSoup\r\n\r\n*Soup\r\n\r\n250\tG011549\tTomato soup\t1 bowl\r\n\r\nPreparation hint:\r\nHeat.\r\n\r\n",
         Diaet,
         "Test diet\n#Breakfast\n *Bread\n  100|C200001|Bread|2 slices\n  Preparation hint:\n  > Toast it.\n *Apple\n"
         "  150|B100001|Apple|\n  Preparation hint:\n#Lunch\n *Soup\n  250|G011549|Tomato soup|1 bowl\n"
         "  Preparation hint:\n  > Heat.\n"},
        {"intervie.dat", "Breakfast\r\n\tBread\r\n\t\tC200001 Wholemeal\r\n\r\n\tMilk\r\nLunch\r\n", Interview,
         "\n1 Breakfast\n2 Bread\n3 C200001 Wholemeal\n2 Milk\n1 Lunch\n"},
        {"week.epl", "0\t\tMorning\t\r\n100\tC200001\tBread\t2 slices\r\n\r\n50\tG300001\tMilk\t\r\n" + Personzeile() + "\r\n",
         Mehrplandatei, "Eve, 3 days\n0||Morning|\n100|C200001|Bread|2 slices\n|||\n50|G300001|Milk|\n"},
    });
}

}  // namespace
}  // namespace kestrum::test
