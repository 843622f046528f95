// The messages of the survey options quote values as the page's fields show them.
#include "core/Hilfen.h"
#include "survey/SurveyOptionen.h"
#include "tests/survey/StatistikHilfen.h"
#include "tests/survey/SurveyFensterTest.h"

#include <QLineEdit>
#include <QTabWidget>
#include <functional>

namespace kestrum {
namespace {

using SurveyOptionenMeldungen = test::SurveyStatistikTest;

TEST_F(SurveyOptionenMeldungen, OptionMessagesQuoteValuesAsTheFieldsShowThem) {
    // On a system that writes decimals with a comma the defaults put into the fields read "3,0",
    // and so do the messages, also for bounds read from a file written with a decimal point.
    Dezimalzeichen = ',';
    SurveyOptionen o = StandardOptionen();
    o.zMin = "5,0";
    o.zMax = "12";
    o.alterVon = "80";
    const std::vector<std::string> m = PruefeOptionen(o);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], "The upper z-score bound \"12\" is not a number between -10 and 10; 3,0 is used.");
    EXPECT_EQ(m[1], "The lower z-score bound \"5,0\" is not below the upper z-score bound \"3,0\"; -3,0 and 3,0 are used.");
    EXPECT_EQ(m[2], "The lowest age \"80\" is not a number of months below 72; 6,00 is used.");
    EXPECT_EQ(o.zMax, " 3,0");

    std::vector<std::string> zeilen = OptionenZeilen(StandardOptionen());
    zeilen[7] = "4.0";
    zeilen[8] = " 3.0";
    SurveyOptionen q = StandardOptionen();
    const std::vector<std::string> mq = LiesOptionenZeilen(zeilen, q);
    ASSERT_EQ(mq.size(), 1u);
    EXPECT_NE(mq[0].find("lower z-score bound \"4,0\" is not below the upper z-score bound \"3,0\""), std::string::npos)
        << mq[0];
    zeilen[7] = "-2.5";
    EXPECT_TRUE(LiesOptionenZeilen(zeilen, q).empty());
    EXPECT_EQ(q.zMin, "-2,5");
    EXPECT_EQ(q.zMax, " 3,0");
}

// The Options page on a system that writes decimals with a comma, reached as a user reaches it:
// each message quotes the bounds as the fields show them, before and after.
struct KommaOptionen : test::SurveyFensterTest {
    void Einstellen() override {
        test::SurveyFensterTest::Einstellen();
        Dezimalzeichen = ',';
    }
};

TEST_F(KommaOptionen, MessagesQuoteTheBoundsAsTheFieldsShowThem) {
    const struct {
        const char* wie;
        std::function<void(KommaOptionen&)> vorher;
    } faelle[] = {
        {"window opened", [](KommaOptionen&) {}},
        {"survey opened", [](KommaOptionen& t) { t.OeffneBeispiel(); }},
        {"new survey", [](KommaOptionen& t) { t.f->NewSurvey1Click(); }},
        {"options reset", [](KommaOptionen& t) { t.f->ResetOptionsClick(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        fall.vorher(*this);
        f->PageControl1->setCurrentWidget(f->Options);
        const QString oben = f->Edit23->text().trimmed();
        EXPECT_EQ(oben, "3,0");
        std::string gezeigt;
        dialoge->BeimZeigen = [&](const std::string& text) { gezeigt = text; };
        f->Edit22->setText("5");
        dialoge->ErwarteMeldung(Knopf::Ok);
        f->SaveOptionsClick();
        dialoge->BeimZeigen = nullptr;
        EXPECT_NE(gezeigt.find("upper z-score bound \"" + oben.toStdString() + "\""), std::string::npos) << gezeigt;
        EXPECT_NE(gezeigt.find("-3,0 and 3,0 are used"), std::string::npos) << gezeigt;
        EXPECT_EQ(f->Edit22->text().trimmed(), "-3,0");
        EXPECT_EQ(f->Edit23->text().trimmed(), "3,0");
        f->Daten().geaendert = false;
    }
}

}  // namespace
}  // namespace kestrum
