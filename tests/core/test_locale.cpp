// Numbers and RTF under a German desktop locale: the C library's number and character rules
// change with it, the program's file texts must not.
#include "core/Hilfen.h"
#include "core/Rezeptdatei.h"
#include "core/Rtf.h"
#include "platform/Cp1252.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>

using namespace kestrum;

namespace {

// Switches the whole C locale for the test, as Qt does from a German desktop, and back to "C".
class DeutschesLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.ISO-8859-1", "de_DE.iso88591", "de_DE@euro", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                name_ = name;
                break;
            }
        }
        if (name_.empty()) GTEST_SKIP() << "no German locale on this machine (kestrum.sh generates one)";
        char b[16];
        std::snprintf(b, sizeof b, "%.1f", 1.5);
        ASSERT_STREQ(b, "1,5") << "the locale " << name_ << " writes a decimal comma";
    }
    void TearDown() override { SetzeCLocaleGanz(); }
    static void SetzeCLocaleGanz() { std::setlocale(LC_ALL, "C"); }
    std::string name_;
};

TEST_F(DeutschesLocale, NumbersInFilesKeepTheirForm) {
    char alt = Dezimalzeichen;
    Dezimalzeichen = '.';
    EXPECT_EQ(ZahlToStr(1234.56, 8, 1), "   1234.6");
    EXPECT_EQ(ZahlToStr(5, 6, 1), "    5.0");
    EXPECT_FLOAT_EQ(StrToZahl(" 12.5 "), 12.5f);
    EXPECT_FLOAT_EQ(StrToZahl("12,5"), 12.5f);
    EXPECT_FLOAT_EQ(StrToZahl("1e3"), 1000.0f);
    EXPECT_EQ(RezeptGewichtText(312.5), "312.5");
    Dezimalzeichen = alt;
    // The plan-as-recipe header: right-aligned in ten characters with a point.
    EXPECT_EQ(PlanRezeptZeilen(250, "_014800", "Apple pie", {})[3], "    250.00\t_014800\tApple pie");
    EXPECT_EQ(PlanRezeptZeilen(1234.567, "_014800", "Pie", {})[3].substr(0, 10), "   1234.57");
}

TEST_F(DeutschesLocale, RtfControlWordsEndAtTheFirstNonAsciiLetter) {
    // In a Latin-1 locale the C library takes "ä" (0xE4) for a letter; a control word must not.
    RtfDokument d = LiesRtf("{\\rtf1\\ansi \\b\xe4rger\\b0  und \\i\xdc\\i0 bel\\par}");
    ASSERT_EQ(d.absaetze.size(), 1u);
    QString text;
    for (const auto& l : d.absaetze[0].laeufe) text += l.text;
    EXPECT_EQ(ZuCp1252(text), "\xe4rger und \xdc" "bel");
    ASSERT_GE(d.absaetze[0].laeufe.size(), 2u);
    EXPECT_TRUE(d.absaetze[0].laeufe[0].format.fett);
    EXPECT_EQ(AsciiGross(std::string("_abc\xe4")), "_ABC\xe4");
}

}  // namespace
