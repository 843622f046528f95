// The survey's date picker (SURVDATE and BIRTHDAT with pull-down editors) through the keys and
// clicks of a user: whole dates typed over dates of months that lack the day typed, texts that
// are no date, a click on a part, and a width that shows the whole date.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/Datumseditor.h"
#include "survey/Survey.h"
#include "tests/Testordner.h"
#include "tests/survey/SurveyFensterTest.h"
#include "tests/platform/Datumsfaelle.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

struct SurveyDatumseditor : test::SurveyFensterTest {
    void SetUp() override {
        SurveyFensterTest::SetUp();
        ASSERT_NE(f, nullptr);
        OeffneBeispiel();
        f->p_d->setChecked(true);  // with pull-down editors
        f->activateWindow();
        QApplication::setActiveWindow(f);
    }
    // The picker of a cell, opened as a user opens it, holding `start`.
    SurveyDatumEdit* Picker(int spalte, int zeile, const Kalenderdatum& start) {
        f->PG->setFocus();
        f->PG->SetCurrent(spalte, zeile);
        f->PG->SimuliereEingabe("");
        auto* p = qobject_cast<SurveyDatumEdit*>(f->PG->Editor());
        if (!p) return nullptr;
        p->setDate(AlsQDate(start));
        p->setCurrentSectionIndex(0);
        return p;
    }
    void Enter() {
        if (f->PG->Editor()) test::Taste(f->PG->Editor(), Qt::Key_Return, QStringLiteral("\r"));
        f->PG->EndEdit();
    }
};

TEST_F(SurveyDatumseditor, ADateTypedWholeIsTheDateKeptAndAnImpossibleOneIsRefused) {
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SCOPED_TRACE(o.ordnung);
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        for (const int spalte : {spalte::SURVDATE, spalte::BIRTHDAT}) {
            for (const Kalenderdatum& start : test::Startdaten) {
                for (const Kalenderdatum& d : test::GetippteDaten) {
                    const std::string getippt = test::Datumstext(d, o.ordnung, o.trenner);
                    SCOPED_TRACE(SurveyDatumstext(start) + " held, " + getippt + " typed");
                    SurveyDatumEdit* p = Picker(spalte, 2, start);
                    ASSERT_NE(p, nullptr);
                    test::Tippe(p, getippt);
                    Enter();
                    EXPECT_EQ(f->P_(spalte, 2), SurveyDatumstext(d));
                }
            }
        }
        // Compact forms: six digits with the year first are yy MM dd.
        for (const int spalte : {spalte::SURVDATE, spalte::BIRTHDAT})
            for (const Kalenderdatum& d : test::KompakteDaten)
                for (const test::KompakteForm& form : test::KompakteFormen) {
                    const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                    SCOPED_TRACE(getippt + " typed");
                    SurveyDatumEdit* p = Picker(spalte, 2, Kalenderdatum{2024, 6, 15});
                    ASSERT_NE(p, nullptr);
                    test::Tippe(p, getippt);
                    Enter();
                    EXPECT_EQ(f->P_(spalte, 2), SurveyDatumstext(d));
                }
        std::vector<std::string> keine;
        for (const test::Datumsteile& d : test::KeineDaten) keine.push_back(test::Datumstext(d, o.ordnung, o.trenner));
        keine.push_back(test::SpaeterText(o.ordnung, o.trenner));
        for (const std::string& getippt : keine) {
            const Kalenderdatum start{2024, 6, 15};
            SCOPED_TRACE(getippt + " typed");
            SurveyDatumEdit* p = Picker(spalte::SURVDATE, 2, start);
            ASSERT_NE(p, nullptr);
            test::Tippe(p, getippt);
            dialoge->ErwarteMeldung(Knopf::Ok, getippt);
            Enter();
            EXPECT_TRUE(dialoge->AllesBeantwortet());
            EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext(start));
        }
    }
}

// The picker opened on an empty cell shows today: today typed in any form is still written, in
// both date columns and in every date order, and the row gets its age.
TEST_F(SurveyDatumseditor, TodayTypedIntoAnEmptyCellIsWritten) {
    const Kalenderdatum heute = Heute();
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        std::vector<std::string> formen{test::Datumstext(heute, o.ordnung, o.trenner)};
        for (const test::KompakteForm& form : test::KompakteFormen)
            formen.push_back(test::KompakterText(heute, o.ordnung, o.trenner, form));
        for (const int spalte : {spalte::SURVDATE, spalte::BIRTHDAT})
            for (const std::string& getippt : formen) {
                SCOPED_TRACE(std::string(o.ordnung) + " column " + std::to_string(spalte) + ": " + getippt);
                f->Daten().daten.Setze(spalte, 2, "");
                f->PG->setFocus();
                f->PG->SetCurrent(spalte, 2);
                f->PG->SimuliereEingabe("");  // opened as a user opens it, on the empty cell
                auto* p = qobject_cast<SurveyDatumEdit*>(f->PG->Editor());
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(f->P_(spalte, 2), "");
                test::Tippe(p, getippt);
                Enter();
                EXPECT_EQ(f->P_(spalte, 2), SurveyDatumstext(heute));
            }
        // Opened and left without typing, the empty cell stays empty.
        f->Daten().daten.Setze(spalte::SURVDATE, 2, "");
        f->PG->SetCurrent(spalte::SURVDATE, 2);
        f->PG->SimuliereEingabe("");
        ASSERT_NE(f->PG->Editor(), nullptr);
        f->PG->EndEdit();
        EXPECT_EQ(f->P_(spalte::SURVDATE, 2), "");
    }
}

TEST_F(SurveyDatumseditor, AClickOnAPartTypesIntoThatPart) {
    const struct {
        char teil;
        const char* getippt;
        Kalenderdatum datum;
    } faelle[] = {{'m', "09", {2022, 9, 2}}, {'y', "2021", {2021, 8, 2}}, {'d', "15", {2022, 8, 15}}};
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(o.ordnung) + ": " + fall.teil + " clicked, " + fall.getippt + " typed");
            SurveyDatumEdit* p = Picker(spalte::SURVDATE, 2, {2022, 8, 2});
            ASSERT_NE(p, nullptr);
            auto* text = p->findChild<QLineEdit*>();
            ASSERT_NE(text, nullptr);
            test::KlickeInTeil(text, static_cast<int>(std::string(o.ordnung).find(fall.teil)), QString::fromLatin1(o.trenner));
            test::Tippe(p, fall.getippt);
            Enter();
            EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext(fall.datum));
        }
    }
}

// The window makes any mark the separator; the picker still moves on with it.
TEST_F(SurveyDatumseditor, AnyMarkBetweenThePartsMovesOnToTheNextPart) {
    SystemDatumstrenner = "/";
    for (const char* getippt : {"1.1.2025", "1-1-2025", "1/1/2025", "1 1 2025"}) {
        SCOPED_TRACE(getippt);
        SurveyDatumEdit* p = Picker(spalte::SURVDATE, 2, {2024, 2, 28});
        ASSERT_NE(p, nullptr);
        test::Tippe(p, getippt);
        Enter();
        EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext({2025, 1, 1}));
    }
}

// The arrow keys and the wheel step from the date typed; a date picked in the calendar is taken at once.
TEST_F(SurveyDatumseditor, ArrowsWheelAndCalendarSetTheDateAtOnce) {
    SurveyDatumEdit* p = Picker(spalte::SURVDATE, 2, {2024, 2, 28});
    ASSERT_NE(p, nullptr);
    test::Tippe(p, "31.03");  // the day 31 February lacks, then the month: the year part is next
    test::Taste(p, Qt::Key_Up);
    EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext({2025, 3, 31}));
    QWheelEvent rad(QPointF(5, 5), p->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p, &rad);
    EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext({2024, 3, 31}));
    ASSERT_NE(p->calendarWidget(), nullptr);
    p->calendarWidget()->setSelectedDate(QDate(2023, 11, 30));
    EXPECT_EQ(f->P_(spalte::SURVDATE, 2), SurveyDatumstext({2023, 11, 30}));
    f->PG->EndEdit();
}

// The column is narrower than the date: the picker takes the room its whole text needs.
TEST_F(SurveyDatumseditor, ThePullDownEditorShowsItsWholeDate) {
    SystemDatumstrenner = "/";
    SurveyDatumEdit* p = Picker(spalte::SURVDATE, 2, {2004, 3, 15});
    ASSERT_NE(p, nullptr);
    auto* text = p->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->text(), QStringLiteral("15/03/2004"));
    // A line edit keeps two pixels free on either side of its text.
    EXPECT_GE(text->width() - 4, text->fontMetrics().horizontalAdvance(text->text())) << text->width();
    f->PG->EndEdit();
}

}  // namespace
}  // namespace kestrum
