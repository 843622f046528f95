// The state contract: every global goes back to the value it was declared with, by the reset
// and, for the energy factors, by the new-plan defaults.
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Start.h"
#include "core/Zustand.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// Moves each global off its start value, so the checks show a real restore rather than an
// untouched value.
void Verstelle() {
    EnergiefaktorEiweiss = 16;
    EnergiefaktorFett = 38;
    EnergiefaktorKohlenhydrate = 16;
    EnergiefaktorAlkohol = 30;
    GrammProBE = 10;
    Energienaehrstoffe[2] = 7;
    Anzeigemodus = "NA";
    GruppennamenGeaendert = 'y';
    Trefferzahl = 40;
    Zeilenpuffer[17] = "row";
    Startmodus = "survey";
    AngezeigteEnergie = 123;
    Energiebedarfswert = 9000;
}

// The declared starting values, expected after both the reset and the new-plan defaults.
void ErwarteEnergiefaktoren() {
    EXPECT_EQ(EnergiefaktorEiweiss, 17);
    EXPECT_EQ(EnergiefaktorFett, 37);
    EXPECT_EQ(EnergiefaktorKohlenhydrate, 17);
    EXPECT_EQ(EnergiefaktorAlkohol, 29);
    EXPECT_EQ(GrammProBE, 12.5f);
    EXPECT_EQ(Energienaehrstoffe[1], 3);
    EXPECT_EQ(Energienaehrstoffe[2], 4);
    EXPECT_EQ(Energienaehrstoffe[3], 5);
    EXPECT_EQ(Energienaehrstoffe[4], 9);
}

TEST(Zustand, TheResetRestoresTheDeclaredStartValues) {
    // Kept before the changes so the reset can be shown to leave the program folder alone.
    const std::string ordner = Programmordner;
    Verstelle();
    ResetGlobalState();
    ErwarteEnergiefaktoren();
    EXPECT_EQ(Anzeigemodus, "GA");
    EXPECT_EQ(GruppennamenGeaendert, 'n');
    EXPECT_EQ(Trefferzahl, 1);
    EXPECT_EQ(Zeilenpuffer[17], "");
    EXPECT_EQ(Startmodus, "");
    EXPECT_EQ(AngezeigteEnergie, 1);
    EXPECT_EQ(Energiebedarfswert, 0);
    EXPECT_EQ(Programmordner, ordner) << "where the program runs is no session state";
}

TEST(Zustand, ANewPlanTakesTheEnergyFactorsBack) {
    // Resets first so no value changed by an earlier test affects what StandardPerson is seen to
    // restore.
    ResetGlobalState();
    Verstelle();
    StandardPerson();
    ErwarteEnergiefaktoren();
    EXPECT_EQ(Anzeigemodus, "GA");
    // Puts back the globals Verstelle changed that the new-plan defaults do not cover, for the
    // tests that follow.
    ResetGlobalState();
}

TEST(Zustand, StartValuesAreTakenWhereTheGlobalsAreDefined) {
    // Static, so the variables the start values refer to still exist for any later reset.
    static int zahl = 5;
    static std::string text = "start";
    // Records 5 and "start" at construction; later changes are undone to these.
    static Startwerte werte(zahl, text);
    zahl = 9;
    text = "changed";
    werte.Wiederherstellen();
    EXPECT_EQ(zahl, 5);
    EXPECT_EQ(text, "start");
    zahl = 11;
    ResetGlobalState();  // registered with the reset as well
    EXPECT_EQ(zahl, 5);
}

}  // namespace
}  // namespace kestrum
