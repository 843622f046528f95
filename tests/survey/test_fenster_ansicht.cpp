// What a user of the survey window sees and answers: a column as wide as the value typed into it,
// Escape going back to the value before the edit, Cancel in the questions before a recent survey
// and a merge, and the values the option messages quote.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Zustand.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/Filterfenster.h"
#include "survey/Sortierfenster.h"
#include "survey/SurveyOptionen.h"
#include "survey/Zusammenfuehrenfenster.h"
#include "tests/Testordner.h"
#include "tests/survey/SurveyFensterTest.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kestrum {
namespace {

const std::string& Beispiel = test::SurveyBeispiel;

struct SurveyAnsicht : test::SurveyFensterTest {
    void Einstellen() override { OptionenInEinstellungen(StandardOptionen(), Einstellungen); }
    void Tippe(const QString& text) {
        f->PG->SimuliereEingabe(text);
        f->PG->SimuliereTaste(Qt::Key_Return);
    }
    // The editor of the current cell opened on its value, as F2 or a double click opens it.
    QLineEdit* Bearbeite() {
        f->PG->edit(f->PG->currentIndex());
        auto* le = qobject_cast<QLineEdit*>(f->PG->Editor());
        EXPECT_NE(le, nullptr);
        return le;
    }
};

TEST_F(SurveyAnsicht, AColumnGrowsToTheValueTypedIntoIt) {
    // A font of a desktop's size, where a household 1000 needs more than the default width.
    QFont schrift = f->PG->font();
    schrift.setPixelSize(13);
    f->PG->setFont(schrift);
    const QFontMetrics m(f->PG->font());
    const struct {
        int spalte;
        const char* text;
    } faelle[] = {{spalte::HH, "1000"}, {spalte::ID, "123456"}, {spalte::TEAM, "12345"}, {spalte::MUAC, "123.45"}};
    for (const auto& fall : faelle) {
        f->PG->SetCurrent(fall.spalte, 1);
        f->PG->SimuliereEingabe(QString::fromLatin1(fall.text));
        // Already while the editor is open, and after Enter.
        EXPECT_GE(f->PG->ColWidth(fall.spalte), m.horizontalAdvance(QString::fromLatin1(fall.text)) + 8) << fall.text;
        f->PG->SimuliereTaste(Qt::Key_Return);
        EXPECT_EQ(f->P_(fall.spalte, 1), fall.text);
        EXPECT_GE(f->PG->ColWidth(fall.spalte), m.horizontalAdvance(QString::fromLatin1(fall.text)) + 8) << fall.text;
    }
}

TEST_F(SurveyAnsicht, EscapeGoesBackToTheValueBeforeTheEdit) {
    OeffneBeispiel();
    ASSERT_EQ(f->P_(spalte::WEIGHT, 1), "8.1");
    const std::string whz = f->P_(spalte::WHZ, 1);
    // 8.1, End, "3": the row is computed with 8.13 while it is typed; Escape takes it back.
    f->PG->SetCurrent(spalte::WEIGHT, 1);
    QLineEdit* le = Bearbeite();
    ASSERT_NE(le, nullptr);
    le->end(false);
    le->insert("3");
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "8.13");
    EXPECT_NE(f->P_(spalte::WHZ, 1), whz);
    EXPECT_TRUE(f->Geaendert());
    f->PG->SimuliereTaste(Qt::Key_Escape);
    EXPECT_FALSE(f->PG->EditorMode());
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "8.1");
    EXPECT_EQ(f->PG->Cell(spalte::WEIGHT, 1), "8.1");
    EXPECT_EQ(f->P_(spalte::WHZ, 1), whz);
    EXPECT_NEAR(f->l_zscore_wh->text().toFloat(), std::stof(whz), 0.006);
    EXPECT_FALSE(f->Geaendert());  // nothing was changed after all

    // Typed into an empty cell of a new child: Escape empties it again, and the child's age
    // that the typed birth date gave goes with it.
    f->PG->SetCurrent(spalte::BIRTHDAT, 31);
    f->Daten().daten.Setze(spalte::SURVDATE, 31, "12.03.2024");
    f->PG->SimuliereEingabe("01.03.2023");
    EXPECT_FALSE(f->P_(spalte::MONTHS, 31).empty());
    f->PG->SimuliereTaste(Qt::Key_Escape);
    EXPECT_EQ(f->P_(spalte::BIRTHDAT, 31), "");
    EXPECT_EQ(f->P_(spalte::MONTHS, 31), "");
    EXPECT_EQ(f->P_(spalte::SURVDATE, 31), "12.03.2024");

    // An edit closed by Enter stays.
    f->PG->SetCurrent(spalte::MUAC, 2);
    le = Bearbeite();
    ASSERT_NE(le, nullptr);
    le->end(false);
    le->insert("5");
    f->PG->SimuliereTaste(Qt::Key_Return);
    f->PG->SimuliereTaste(Qt::Key_Escape);
    EXPECT_EQ(f->P_(spalte::MUAC, 2), "14.15");
}

TEST_F(SurveyAnsicht, CancelBeforeARecentSurveyKeepsTheSurveyAndTheList) {
    const std::string andere = ordner.Schreibe("other.as", test::Testordner::Lies(Beispiel));
    OeffneBeispiel();
    const std::string offen = f->Daten().datei;
    Einstellungen.surveyDateien[2] = andere;
    f->DateiListe();
    const Feld<std::string, 1, 4> liste = Einstellungen.surveyDateien;
    f->Daten().daten.Setze(spalte::WEIGHT, 1, "9.9");
    f->Ereignis(SurveyEreignis::Tippen);

    dialoge->ErwarteMeldung(Knopf::Abbrechen, "changed");
    f->N4[1]->trigger();
    EXPECT_EQ(f->Daten().datei, offen);
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "9.9");
    EXPECT_TRUE(f->Geaendert());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Einstellungen.surveyDateien[i], liste[i]) << i;
    EXPECT_EQ(f->N4[0]->text().toStdString(), "&1 " + offen);

    // No opens the other survey without saving this one.
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    f->N4[1]->trigger();
    EXPECT_EQ(f->Daten().datei, andere);
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "8.1");
    EXPECT_EQ(Einstellungen.surveyDateien[1], andere);
    EXPECT_EQ(test::Testordner::Lies(offen), test::Testordner::Lies(Beispiel));
}

TEST_F(SurveyAnsicht, CancelBeforeAMergeKeepsTheSurvey) {
    OeffneBeispiel();
    f->Daten().daten.Setze(spalte::WEIGHT, 1, "9.9");
    f->Ereignis(SurveyEreignis::Tippen);
    dialoge->ErwarteMeldung(Knopf::Abbrechen, "changed");
    f->Mergingofsurveys1->trigger();
    TMerge_Form* merge = Einzelfenster<TMerge_Form>::Instanz();
    EXPECT_TRUE(merge == nullptr || !merge->isVisible());
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "9.9");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_FALSE(f->Daten().datei.empty());

    // No: a new survey, and the files to merge are chosen.
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    f->Mergingofsurveys1->trigger();
    merge = Einzelfenster<TMerge_Form>::Instanz();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->isVisible());
    EXPECT_TRUE(f->Daten().datei.empty());
    merge->close();
}

TEST_F(SurveyAnsicht, TheOptionMessagesQuoteTheValuesAsShown) {
    // The default upper bound is held as " 3.0"; the message says "3.0".
    SurveyOptionen o = StandardOptionen();
    o.zMin = "5";
    const std::vector<std::string> m = PruefeOptionen(o);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("\"5\" is not below the upper z-score bound \"3.0\""), std::string::npos) << m[0];
    o = StandardOptionen();
    o.zMax = " 12 ";
    const std::vector<std::string> n = PruefeOptionen(o);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NE(n[0].find("bound \"12\" is not"), std::string::npos) << n[0];
}

// The grid scrolled to a column far right keeps its view when the user goes to another page and
// back, and after a filter or a sort the cursor's cell is in view.
TEST_F(SurveyAnsicht, TheGridKeepsItsViewAcrossPagesAndTools) {
    OeffneBeispiel();
    f->resize(700, 500);
    f->show();
    QApplication::processEvents();
    QScrollBar* sb = f->PG->horizontalScrollBar();
    auto imBlick = [&] {
        const QRect z = f->PG->visualRect(f->PG->currentIndex());
        return z.isValid() && f->PG->viewport()->rect().contains(z);
    };
    f->PG->SetCurrent(spalte::ErsteZusatz + 1, 3);
    QApplication::processEvents();
    ASSERT_GT(sb->value(), 0);
    ASSERT_TRUE(imBlick());
    const int ansicht = sb->value();

    const struct {
        const char* wie;
        std::function<void()> hinUndZurueck;
    } wege[] = {
        {"Variable View", [&] { f->PageControl2->setCurrentIndex(1); QApplication::processEvents(); f->PageControl2->setCurrentIndex(0); }},
        {"Results", [&] { f->PageControl1->setCurrentWidget(f->Graphics); QApplication::processEvents(); f->PageControl1->setCurrentWidget(f->General); }},
        {"Options", [&] { f->PageControl1->setCurrentWidget(f->Options); QApplication::processEvents(); f->PageControl1->setCurrentWidget(f->General); }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.wie);
        weg.hinUndZurueck();
        QApplication::processEvents();
        EXPECT_EQ(sb->value(), ansicht);
        EXPECT_EQ(f->PG->Col(), spalte::ErsteZusatz + 1);
        EXPECT_TRUE(imBlick());
    }

    // The sort dialog takes the cursor's column (HB); the cursor stays and so does the view.
    f->SortClick();
    auto* sortieren = Einzelfenster<TSort_Form>::Instanz();
    ASSERT_NE(sortieren, nullptr);
    ASSERT_EQ(sortieren->ComboBox1->currentText(), "HB");
    sortieren->BitBtn1->click();
    QApplication::processEvents();
    EXPECT_EQ(f->P_(spalte::ID, 1), "2");
    EXPECT_EQ(sb->value(), ansicht);
    EXPECT_TRUE(imBlick());

    f->FilterClick();
    auto* filter = Einzelfenster<TFilter_Form>::Instanz();
    ASSERT_NE(filter, nullptr);
    filter->g1->setText("11.9");
    filter->BitBtn1->click();
    QApplication::processEvents();
    ASSERT_TRUE(f->Daten().filterAktiv);
    EXPECT_EQ(f->PG->Col(), spalte::ErsteZusatz + 1);
    EXPECT_EQ(sb->value(), ansicht);
    EXPECT_TRUE(imBlick());
}

}  // namespace
}  // namespace kestrum
