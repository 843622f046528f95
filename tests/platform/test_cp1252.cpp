/*
 * Checks that text bound for CP1252 files is screened one character at a time. ErstesFremdzeichen
 * finds the first character the code page cannot hold, and FremdzeichenMeldung words the notice
 * about it. PruefeCp1252 and the StringGrid editor refuse such input whether it is typed or
 * pasted. Every notice goes to the callback set with SetzeFremdzeichenAnzeige, so each test
 * installs a recorder and clears it again with an empty function.
 */
#include "platform/Cp1252.h"
#include "platform/StringGrid.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

TEST(Cp1252Pruefung, FirstCharacterWithoutAByte) {
    struct Fall {
        QString text, fremd;
    };
    const Fall faelle[] = {
        {QStringLiteral("\u015Eahin"), QStringLiteral("\u015E")},            // Ş: Turkish, not in the code page
        {QStringLiteral("Zo\u00EB \u20AC 5 \u2013 \u0178"), QString()},     // ë, €, en dash, Ÿ: all have a byte
        {QStringLiteral("Erd\u0151s \u015E"), QStringLiteral("\u0151")},     // the first of two: ő
        {QStringLiteral("x\U0001F34Ey"), QStringLiteral("\U0001F34E")},     // beyond the basic plane: one character
        {QString(QChar(0x81)), QString()},                                  // an undefined byte round-trips
        {QString(), QString()},
    };
    for (const auto& f : faelle) {
        // The offending character comes back as a whole string, so a character beyond the basic
        // plane (two QChars) compares as one; an empty result means all of the text maps.
        EXPECT_EQ(ErstesFremdzeichen(f.text), f.fremd) << f.text.toStdString();
        // Text that passes is kept byte for byte.
        if (f.fremd.isEmpty()) {
            // Only passing text is round-tripped, because a refused character would come back as
            // "?" and the comparison would fail.
            EXPECT_EQ(VonCp1252(ZuCp1252(f.text)), f.text) << f.text.toStdString();
        }
    }
    // The notice quotes the character in typographic quotes and gives its code point, keeping the
    // leading zero (U+015E); a plane-1 character gets five hex digits.
    const QString m = FremdzeichenMeldung(QStringLiteral("\u015E"));
    EXPECT_TRUE(m.contains(QStringLiteral("\u201C\u015E\u201D (U+015E)"))) << m.toStdString();
    EXPECT_TRUE(FremdzeichenMeldung(QStringLiteral("\U0001F34E")).contains(QStringLiteral("U+1F34E")));
}

// A field with the check, as the windows give it to fields whose text goes to a file.
class GepruefteEingabe : public ::testing::Test {
protected:
    QLineEdit feld;
    QStringList gemeldet;

    void SetUp() override {
        // The check is attached to the field before the recorder is installed; the recorder also
        // asserts that the reporting widget is this field.
        PruefeCp1252(&feld);
        SetzeFremdzeichenAnzeige([this](QWidget* w, const QString& meldung) {
            EXPECT_EQ(w, &feld);
            gemeldet << meldung;
        });
    }
    // The recorder captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetzeFremdzeichenAnzeige({}); }

    void Tippe(const QString& zeichen) {
        // Key code 0 with only text carries the character, as input without a physical key would.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, zeichen);
        QApplication::sendEvent(&feld, &e);
    }
};

TEST_F(GepruefteEingabe, TypingRefusesTheCharacterAndSaysWhich) {
    for (const QString& z : {QStringLiteral("\u015E"), QStringLiteral("a"), QStringLiteral("h"), QStringLiteral("i"),
                             QStringLiteral("n")})
        Tippe(z);
    // The refused first key leaves no trace, and the keys typed after it still go in.
    EXPECT_EQ(feld.text(), QStringLiteral("ahin"));
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(gemeldet[0].contains(QStringLiteral("\u015E"))) << gemeldet[0].toStdString();

    Tippe(QStringLiteral("\u00E9"));  // é has a byte: typed without a word
    EXPECT_EQ(feld.text(), QStringLiteral("ahin\u00E9"));
    // A character that maps adds no notice, so the count stays at one.
    EXPECT_EQ(gemeldet.size(), 1);
}

TEST_F(GepruefteEingabe, PastingIsRefusedWhole) {
    feld.setText(QStringLiteral("Ay"));
    // The cursor sits at the end, so a paste would append. The clipboard starts with ş, so that
    // character is named rather than Ş, and none of the paste goes in, not even the mappable "e ".
    feld.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("\u015Fe \u015Eahin"));
    feld.paste();
    EXPECT_EQ(feld.text(), QStringLiteral("Ay"));
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(gemeldet[0].contains(QStringLiteral("U+015F"))) << gemeldet[0].toStdString();

    QApplication::clipboard()->setText(QStringLiteral(" Sahin"));
    feld.paste();
    // A clean paste goes in whole and encodes to the same plain bytes.
    EXPECT_EQ(feld.text(), QStringLiteral("Ay Sahin"));
    EXPECT_EQ(ZuCp1252(feld.text()), "Ay Sahin");
}

TEST(Cp1252Pruefung, GridCellsRefuseTheCharacterAndSayWhich) {
    QStringList gemeldet;
    // The recorder ignores the widget, since the grid's editor is not known beforehand.
    SetzeFremdzeichenAnzeige([&](QWidget*, const QString& m) { gemeldet << m; });
    StringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetEditierbar(true);
    g.show();
    g.SetCurrent(1, 1);
    g.SimuliereTaste(Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
    // The refused ş sits between two accepted keys, so the cell reads "Sa" and exactly one notice
    // is recorded.
    g.SimuliereTaste(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u015F"));
    g.SimuliereTaste(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(g.Cell(1, 1), "Sa");
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(gemeldet[0].contains(QStringLiteral("U+015F"))) << gemeldet[0].toStdString();
    // Pasting into the open editor goes through the same check.
    auto* le = qobject_cast<QLineEdit*>(g.Editor());
    ASSERT_NE(le, nullptr);
    // insert bypasses key events but is still refused; the cell keeps "Sa" and a second notice is
    // added.
    le->insert(QStringLiteral("\u015Eahin"));
    EXPECT_EQ(g.Cell(1, 1), "Sa");
    EXPECT_EQ(gemeldet.size(), 2);
    SetzeFremdzeichenAnzeige({});
}

}  // namespace
