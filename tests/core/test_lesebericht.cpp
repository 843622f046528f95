/*
 * Tests a report of reading problems, where each finding names a file, optionally a line or
 * record, what was seen and a note, plus a flag for data that would be lost; the tests cover its
 * text, the check for a cut last line, and the save question that only a loss triggers.
 */
#include "core/Lesebericht.h"

#include "core/Zustand.h"
#include "platform/Dialoge.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(Lesebericht, NamesEachPlaceAndWhatWasSeenAndCountsWhatIsLeftOver) {
    ResetGlobalState();
    Lesebericht b;
    b.Zeile("plan.epl", 4, "a0\tB018350\tMilk", "read as a food row", false);
    // An empty seen string leaves out the quoted part, and this is the only finding marked as a
    // loss.
    b.Satz("bls.dat", 4001, "", "code length 6, not loaded", true);
    b.Datei("comment.dat", "missing: the letter has no introduction", false);
    EXPECT_EQ(b.Text(),
              "plan.epl, line 4: \"a0<TAB>B018350<TAB>Milk\" - read as a food row\n"
              "bls.dat, record 4001 - code length 6, not loaded\n"
              "comment.dat - missing: the letter has no introduction");
    EXPECT_TRUE(b.Verlust());
    EXPECT_EQ(b.VerlustText(), "bls.dat, record 4001 - code length 6, not loaded");
    // With a limit of 1, the first finding is shown and the other two are only counted.
    EXPECT_EQ(b.Text(1), "plan.epl, line 4: \"a0<TAB>B018350<TAB>Milk\" - read as a food row\nand 2 more");
    // Seen text is cut to 60 characters plus an ellipsis; the control byte becomes '?' while the
    // byte above 0x7F stays.
    EXPECT_EQ(Gesehen(std::string(70, 'x') + "\r"), std::string(60, 'x') + "...");
    EXPECT_EQ(Gesehen("a\x01\xA5"), "a?\xA5");
}

TEST(Lesebericht, AFileWhoseLastLineHasNoLineEndIsNamedAsCut) {
    ResetGlobalState();
    for (const char* ganz : {"", "a\r\nb\r\n", "a\nb\n", "a\rb\r"}) {
        Lesebericht b;
        PruefeZeilenende(ganz, "x.txt", b);
        EXPECT_TRUE(b.Leer()) << ganz;
    }
    Lesebericht b;
    PruefeZeilenende("a\r\nb\rc\r\nzw", "x.txt", b);
    ASSERT_EQ(b.Anzahl(), 1u);
    EXPECT_EQ(b.Befunde()[0].stelle, 4);
    EXPECT_EQ(b.Befunde()[0].gesehen, "zw");
    EXPECT_FALSE(b.Verlust());
}

TEST(Lesebericht, TheSaveAsksOnlyWhenItWouldLoseSomethingAndKeepsTheFileOnNo) {
    ResetGlobalState();
    Lesebericht nurNotiz;
    nurNotiz.Zeile("rezepte.dat", 3, "", "an empty line, skipped", false);
    SkriptDialogeScope d;
    EXPECT_TRUE(DarfWenigerSchreiben(nurNotiz, "rezepte.dat"));  // nothing asked
    Lesebericht verlust;
    verlust.Zeile("rezepte.dat", 12, "90\t\tPork", "an ingredient without code", true);
    // Each scripted answer expects a message containing the given text.
    d->ErwarteMeldung(Knopf::Nein, "an ingredient without code");
    EXPECT_FALSE(DarfWenigerSchreiben(verlust, "rezepte.dat"));
    d->ErwarteMeldung(Knopf::Ja, "rezepte.dat");
    EXPECT_TRUE(DarfWenigerSchreiben(verlust, "rezepte.dat"));
    EXPECT_TRUE(d->AllesBeantwortet());
}

}  // namespace
}  // namespace kestrum
