// The survey window offscreen: open the example, type a child, see its z-scores, save as,
// reopen; the questions that protect unsaved work; the layouts of the second argument.
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "platform/Datei.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/FragendesFenster.h"
#include "survey/Anthro_f.h"
#include "survey/Filter.h"
#include "survey/Filterfenster.h"
#include "survey/MortalitaetSeite.h"
#include "survey/PlanungSeite.h"
#include "survey/StandardisierungSeite.h"
#include "survey/StatistikSeite.h"
#include "survey/SurveyDatei.h"
#include "tests/Testordner.h"
#include "tests/survey/SurveyFensterTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

// Qt's own entry for a key press to the shortcuts, as the window system gives it: true when a
// shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace kestrum {
namespace {

const std::string& Beispiel = test::SurveyBeispiel;

struct SurveyFenster : test::SurveyFensterTest {
    // Types a text into the current cell and presses Enter, as a user does.
    void Tippe(const QString& text) {
        f->PG->SimuliereEingabe(text);
        f->PG->SimuliereTaste(Qt::Key_Return);
    }
};

TEST_F(SurveyFenster, TheExampleOpensWithItsColoursAndANewChildGetsItsZScores) {
    OeffneBeispiel();
    StringGrid* pg = f->PG;
    EXPECT_EQ(f->P_(spalte::SEX, 30), "f");
    EXPECT_FALSE(f->Geaendert());
    EXPECT_NE(f->windowTitle().indexOf("example.as (30 children)"), -1) << f->windowTitle().toStdString();
    // Row 5 weighs 2.5 kg, below the range of WEIGHT.
    EXPECT_EQ(pg->CellColor(spalte::WEIGHT, 5), QColor(218, 112, 214));
    EXPECT_NE(pg->CellColor(spalte::WEIGHT, 4), QColor(218, 112, 214));

    // A new child in row 31: the date typed as digits, Enter moves on cell by cell.
    pg->SetCurrent(spalte::SURVDATE, 31);
    Tippe("140324");
    EXPECT_EQ(pg->Col(), spalte::CLUSTER);
    for (const char* w : {"3", "3", "31", "27"}) Tippe(w);
    EXPECT_EQ(pg->Col(), spalte::SEX);
    Tippe("2");
    Tippe("150322");
    EXPECT_EQ(pg->Col(), spalte::WEIGHT);  // with birthday: MONTHS is skipped
    Tippe("93");                           // 9.3 kg typed without the point
    Tippe("805");                          // 80.5 cm
    EXPECT_EQ(f->P_(spalte::SURVDATE, 31), "14.03.24");
    EXPECT_EQ(f->P_(spalte::BIRTHDAT, 31), "15.03.22");
    EXPECT_EQ(f->P_(spalte::SEX, 31), "f");
    EXPECT_EQ(f->P_(spalte::MONTHS, 31), " 23.98");  // 730 days
    EXPECT_EQ(f->P_(spalte::WEIGHT, 31), "9.3");
    EXPECT_EQ(f->P_(spalte::HEIGHT, 31), "80.5");
    EXPECT_EQ(pg->Cell(spalte::WEIGHT, 31), "9.3");
    EXPECT_FALSE(f->P_(spalte::WAZ, 31).empty());
    EXPECT_FALSE(f->P_(spalte::HAZ, 31).empty());
    EXPECT_FALSE(f->P_(spalte::WHZ, 31).empty());
    EXPECT_EQ(pg->Cell(spalte::WAZ, 31), f->P_(spalte::WAZ, 31));
    // The result box shows the current child.
    EXPECT_EQ(pg->Row(), 31);
    EXPECT_TRUE(f->Ergebnis().wa.berechnet);
    EXPECT_NEAR(f->l_zscore_wa->text().toFloat(), std::stof(f->P_(spalte::WAZ, 31)), 0.006);
    EXPECT_TRUE(f->Geaendert());
    EXPECT_NE(f->windowTitle().indexOf("(31 children)"), -1);

    // Save as, open the saved file again: the same survey.
    const std::string neu = ordner.Datei("north");
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(neu);
    ASSERT_TRUE(f->Saveas1Click());
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(f->Daten().datei, neu + ".as");
    EXPECT_EQ(Einstellungen.surveyDateien[1], neu + ".as");
    std::vector<std::string> vorher;
    for (int c = 1; c <= 17; ++c) vorher.push_back(f->P_(c, 31));
    f->Daten().Neu("01.01.2024");
    f->Aktualisieren();
    EXPECT_EQ(f->P_(spalte::ID, 31), "");
    f->N4Click(1);
    std::vector<std::string> nachher;
    for (int c = 1; c <= 17; ++c) nachher.push_back(f->P_(c, 31));
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(f->Daten().datei, neu + ".as");
    EXPECT_EQ(Einstellungen.surveyDateien[2], ordner.Datei("example.as"));  // a recent file is not listed twice
}

int einstellungenGemeldet = 0;
BeobachterRegistrierung zaehler(ereignisse::EinstellungenGeaendert, [] { ++einstellungenGemeldet; });

TEST_F(SurveyFenster, ResettingTheOptionsTellsTheOtherWindows) {
    // The reset puts the whole settings record back: energy unit and selection included.
    Einstellungen.energieFaktor = 1;
    const int vorher = einstellungenGemeldet;
    f->ResetOptionsClick();
    EXPECT_EQ(Einstellungen.energieFaktor, 4.184f);
    EXPECT_EQ(einstellungenGemeldet, vorher + 1);
}

TEST_F(SurveyFenster, RefusedKeysShowTheirMessageAndBecomeABlank) {
    StringGrid* pg = f->PG;
    pg->SetCurrent(spalte::SEX, 1);
    pg->SimuliereEingabe("");
    dialoge->ErwarteMeldung(Knopf::Ok, "m (boy) or f (girl)");
    pg->SimuliereTaste(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(f->P_(spalte::SEX, 1), " ");
    pg->SimuliereTaste(Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(f->P_(spalte::SEX, 1), "f");  // the blank was trimmed first
    pg->SimuliereTaste(Qt::Key_Return);
    pg->SetCurrent(spalte::WEIGHT, 1);
    pg->SimuliereEingabe("12");
    pg->SimuliereTaste(Qt::Key_Comma, Qt::NoModifier, ",");
    pg->SimuliereTaste(Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "12.5");
}

TEST_F(SurveyFenster, AKeyTheGridCannotGiveToACellNeverSearchesForAnotherRow) {
    // WAZ is computed and cannot be typed in; "0" used to jump to the first child whose WAZ
    // begins with 0, where the next keys went.
    OeffneBeispiel();
    f->PG->SetCurrent(spalte::WAZ, 1);
    ASSERT_NE(f->P_(spalte::WAZ, 2).rfind("0", 0), 0u);
    f->PG->SimuliereTaste(Qt::Key_0, Qt::NoModifier, "0");
    f->PG->SimuliereTaste(Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(f->PG->Row(), 1);
    EXPECT_EQ(f->PG->Col(), spalte::WAZ);
}

TEST_F(SurveyFenster, ArrowKeysBringTheResultBoxOfTheNewRowAsAClickDoes) {
    OeffneBeispiel();
    f->PG->SetCurrent(spalte::WEIGHT, 2);
    f->sd_dayChange();
    ASSERT_NE(f->P_(spalte::WAZ, 2), f->P_(spalte::WAZ, 3));
    f->PG->SimuliereTaste(Qt::Key_Down);
    ASSERT_EQ(f->PG->Row(), 3);
    EXPECT_NEAR(f->l_zscore_wa->text().toFloat(), std::stof(f->P_(spalte::WAZ, 3)), 0.006);
    f->PG->SimuliereTaste(Qt::Key_Up);
    EXPECT_NEAR(f->l_zscore_wa->text().toFloat(), std::stof(f->P_(spalte::WAZ, 2)), 0.006);
}

TEST_F(SurveyFenster, AFilterThatMatchesNothingKeepsARowAndNoChildsFigures) {
    OeffneBeispiel();
    f->PG->SetCurrent(spalte::WEIGHT, 2);
    f->sd_dayChange();
    ASSERT_TRUE(f->Ergebnis().wa.berechnet);
    f->FilterClick();
    TFilter_Form* d = Einzelfenster<TFilter_Form>::Instanz();
    ASSERT_NE(d, nullptr);
    d->ComboBox1->setCurrentIndex(d->ComboBox1->findText("CLUSTER"));
    // Three texts: the rows with an empty cluster go as well.
    d->g1->setText("97");
    d->g2->setText("98");
    d->g3->setText("99");
    d->BitBtn1->click();
    EXPECT_EQ(f->Daten().daten.Zeilen(), 2);
    EXPECT_EQ(f->PG->RowCount(), 2);
    EXPECT_EQ(f->P_(spalte::ID, 1), "");
    EXPECT_EQ(f->l_zscore_wa->text(), "NA");
    EXPECT_EQ(f->l_zscore_wh->text(), "NA");
    EXPECT_FALSE(GeaendertSeitFilter(f->Daten()));  // Remove Filter asks nothing
}

TEST_F(SurveyFenster, DateAndHouseholdColumnsAreAsWideAsTheirTexts) {
    SystemDatumstrenner = "/";
    OeffneBeispiel();
    f->Daten().daten.Setze(spalte::HH, 3, "1234567");
    f->Daten().daten.Setze(spalte::BIRTHDAT, 4, "24/02/2022");
    f->Aktualisieren();
    const QFontMetrics m(f->PG->font());
    for (const auto& [c, text] : {std::pair{spalte::SURVDATE, "12.03.2024"}, std::pair{spalte::BIRTHDAT, "24/02/2022"},
                                  std::pair{spalte::HH, "1234567"}})
        EXPECT_GE(f->PG->ColWidth(c), m.horizontalAdvance(QString::fromLatin1(text)) + 8) << text;
    // A new survey: the date of today in the system's format fits as well.
    f->NewSurvey1Click();
    EXPECT_GE(f->PG->ColWidth(spalte::SURVDATE), m.horizontalAdvance(QString::fromStdString(HeuteText())) + 8);
}

TEST_F(SurveyFenster, ZScoreColumnsAreAsWideAsTheirValues) {
    // A font of a desktop's size, where "-12.000" needs more than the default width.
    QFont schrift = f->PG->font();
    schrift.setPixelSize(13);
    f->PG->setFont(schrift);
    const QFontMetrics m(f->PG->font());
    int vorgabe[spalte::WHZ + 1] = {};
    for (int c = spalte::WAZ; c <= spalte::WHZ; ++c) vorgabe[c] = f->PG->ColWidth(c);
    auto passt = [&](int r) {
        for (int c = spalte::WAZ; c <= spalte::WHZ; ++c) {
            EXPECT_GE(f->PG->ColWidth(c), m.horizontalAdvance(QString::fromStdString(f->P_(c, r))) + 8)
                << f->P_(c, r) << " in row " << r;
            EXPECT_GE(f->PG->ColWidth(c), vorgabe[c]);
        }
    };
    // Row 5 of the example weighs 2.5 kg at 98.8 cm: a WHZ of about -12.
    OeffneBeispiel();
    ASSERT_EQ(f->P_(spalte::WHZ, 5).substr(0, 3), "-12");
    for (int r = 1; r <= 30; ++r) passt(r);
    // Typed into a new survey, the column grows as the row is computed.
    f->NewSurvey1Click();
    for (auto [c, w] : {std::pair{spalte::SEX, "f"}, {spalte::MONTHS, "24"}, {spalte::WEIGHT, "2.5"}, {spalte::HEIGHT, "98.8"}})
        f->Daten().daten.Setze(c, 1, w);
    f->PG->SetCurrent(spalte::HEIGHT, 1);
    f->sd_dayChange();
    ASSERT_EQ(f->P_(spalte::WHZ, 1).substr(0, 3), "-12");
    passt(1);
}

TEST_F(SurveyFenster, AnotherOedemaCodingRecomputesTheRows) {
    OeffneBeispiel();
    f->Daten().daten.Setze(spalte::EDEMA, 2, "2");
    f->Anthropometrie_Line(2);
    ASSERT_FALSE(f->P_(spalte::WHZ, 2).empty());  // a grade means nothing under y/n
    f->PageControl1->setCurrentWidget(f->Options);
    f->RadioButton16->setChecked(true);  // coded 0,1,2,3
    EXPECT_EQ(f->P_(spalte::WHZ, 2), "");
    EXPECT_EQ(f->P_(spalte::WAZ, 2), "");
    EXPECT_FALSE(f->P_(spalte::HAZ, 2).empty());
    f->RadioButton15->setChecked(true);
    EXPECT_FALSE(f->P_(spalte::WHZ, 2).empty());
    f->PageControl1->setCurrentWidget(f->General);
}

// A message box as the window system shows one: it is the active window while it is up, so the
// widget that had the focus loses it (and a grid's cell editor closes).
class FokusMeldungen : public SkriptDialoge {
public:
    QWidget* zurueck = nullptr;
    Knopf Meldung(const std::string& text, MeldungsArt art, Knoepfe knoepfe, const std::string& titel) override {
        QWidget box;
        box.setFocusPolicy(Qt::StrongFocus);
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        QApplication::processEvents();
        const Knopf k = SkriptDialoge::Meldung(text, art, knoepfe, titel);
        box.hide();
        QApplication::setActiveWindow(zurueck);
        return k;
    }
};

TEST(SurveyFensterMeldungen, ARefusedKeyLeavesTheCellItsEditorAndItsText) {
    ResetGlobalState();
    Dezimalzeichen = '.';
    auto eigene = std::make_unique<FokusMeldungen>();
    FokusMeldungen* m = eigene.get();
    SetzeDialoge(std::move(eigene));
    ASSERT_TRUE(FuehreBefehlAus(befehle::Survey));
    TAnthro_f* f = Einzelfenster<TAnthro_f>::Instanz();
    ASSERT_NE(f, nullptr);
    m->zurueck = f;
    f->show();
    QApplication::setActiveWindow(f);
    f->Daten().daten.Setze(spalte::WEIGHT, 2, "4.0");
    f->Aktualisieren();
    StringGrid* pg = f->PG;
    pg->SetCurrent(spalte::WEIGHT, 1);
    pg->setFocus();
    pg->SimuliereEingabe("12");
    // Two refused keys, each confirmed, then the value meant.
    for (const auto& [taste, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_Minus, "-"}}) {
        m->ErwarteMeldung(Knopf::Ok, "digits");
        pg->SimuliereTaste(taste, Qt::NoModifier, QString::fromLatin1(text));
        ASSERT_TRUE(pg->EditorMode()) << text;
        EXPECT_EQ(pg->Row(), 1);
        EXPECT_EQ(pg->Col(), spalte::WEIGHT);
    }
    pg->SimuliereTaste(Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(f->P_(spalte::WEIGHT, 1), "12  5");  // each refused key a blank, nothing else
    EXPECT_EQ(f->P_(spalte::WEIGHT, 2), "4.0");
    EXPECT_TRUE(m->AllesBeantwortet());
    pg->EndEdit();
    f->Daten().geaendert = false;
    f->hide();
    SetzeDialoge(nullptr);
    ResetGlobalState();
}

TEST_F(SurveyFenster, UnsavedWorkIsAskedForAndKeptOnCancel) {
    f->PG->SetCurrent(spalte::MUAC, 1);
    Tippe("14.2");
    ASSERT_TRUE(f->Geaendert());
    f->FormActivate();  // coming back from another window keeps the mark
    EXPECT_TRUE(f->Geaendert());

    dialoge->ErwarteMeldung(Knopf::Abbrechen, "changed");
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Geaendert());

    // Yes, then the file dialog is cancelled: nothing saved, the window stays.
    dialoge->ErwarteMeldung(Knopf::Ja, "changed");
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(std::nullopt);
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->Geaendert());

    // Exit with Cancel keeps everything open. Its question names the window, as every question
    // at program end does.
    dialoge->ErwarteMeldung(Knopf::Abbrechen, "changed");
    std::string exitTitel;
    dialoge->BeimZeigen = [&](const std::string&) { exitTitel = Meldungstitel(); };
    f->Exit1Click();
    dialoge->BeimZeigen = nullptr;
    EXPECT_EQ(exitTitel, "Kestrum - " + ZuCp1252(f->windowTitle()));
    EXPECT_TRUE(f->isVisible());

    // A recent file that cannot be read: a message, the open survey as it was.
    Einstellungen.surveyDateien[1] = ordner.Datei("gone.as");
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    dialoge->ErwarteMeldung(Knopf::Ok, "gone.as");
    f->N4Click(1);
    EXPECT_EQ(f->P_(spalte::MUAC, 1), "14.2");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(f->Daten().datei, "");

    // A save that cannot write reports it and keeps the mark.
    f->Daten().datei = ordner.Datei("no-folder/survey.as");
    dialoge->ErwarteMeldung(Knopf::Ok, "no-folder");
    EXPECT_FALSE(f->SaveClick());
    EXPECT_TRUE(f->Geaendert());
}

TEST_F(SurveyFenster, CtrlVInTheDataGridPastesAndLeavesOtherEditsAlone) {
    OeffneBeispiel();
    f->show();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText("14.03.2024\t3\t3\t31\t27\tf\t\t24.5\t12.5\t85.0\r\n");
    auto ctrlV = [](QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        return qt_sendShortcutOverrideEvent(w, 0, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    };

    f->PG->SetCurrent(spalte::SURVDATE, 31);
    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
    EXPECT_TRUE(ctrlV(f->PG));
    EXPECT_EQ(f->P_(spalte::ID, 31), "31");
    EXPECT_FALSE(f->P_(spalte::WAZ, 31).empty());
    EXPECT_TRUE(f->Geaendert());

    // Text typed into a cell takes the clipboard as text, and so does a line edit of the
    // options page: no question, no rows.
    f->PG->SetCurrent(spalte::MUAC, 32);
    f->PG->SimuliereEingabe("1");
    ASSERT_NE(f->PG->Editor(), nullptr);
    EXPECT_FALSE(ctrlV(f->PG->Editor()));
    f->PG->EndEdit();
    f->PageControl1->setCurrentWidget(f->Options);
    EXPECT_FALSE(ctrlV(f->Edit26));
    EXPECT_EQ(f->P_(spalte::ID, 32), "");
}

TEST_F(SurveyFenster, TheDatePickerShowsTheCellsDateAndWritesItAsTheSurveyReadsIt) {
    OeffneBeispiel();
    f->p_d->setChecked(true);  // with pull-down editors
    ASSERT_TRUE(f->Daten().optionen.pullDown);
    f->PG->SetCurrent(spalte::SURVDATE, 2);
    f->PG->SimuliereEingabe("");  // opens the cell's editor
    auto* picker = qobject_cast<QDateEdit*>(f->PG->Editor());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), QDate(2024, 3, 12));
    EXPECT_EQ(f->P_(spalte::SURVDATE, 2), "12.03.2024");  // opening it changes nothing

    picker->setCurrentSectionIndex(0);
    picker->stepBy(1);  // the next day
    EXPECT_EQ(f->P_(spalte::SURVDATE, 2), "13.03.2024");
    f->PG->EndEdit();
    // 13.03.2024 - 24.02.2022 = 748 days = 24.5749 months
    EXPECT_EQ(f->P_(spalte::MONTHS, 2), " 24.57");
    f->Plausibility_TableClick();
    EXPECT_NE(f->PG->CellColor(spalte::SURVDATE, 2), QColor(218, 112, 214));

    // The birth date of a child, picked on an empty cell.
    f->PG->SetCurrent(spalte::BIRTHDAT, 31);
    f->PG->SimuliereEingabe("");
    picker = qobject_cast<QDateEdit*>(f->PG->Editor());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(f->P_(spalte::BIRTHDAT, 31), "");
    picker->setDate(QDate(2022, 3, 15));
    EXPECT_EQ(f->P_(spalte::BIRTHDAT, 31), "15.03.2022");
    f->PG->EndEdit();
}

TEST_F(SurveyFenster, AShortYearTypedIntoTheDatePickerFollowsTheProgramsRule) {
    OeffneBeispiel();
    f->p_d->setChecked(true);  // with pull-down editors
    // "25" is 2025 and "20" 2020 for years from 2024 to 2119, not the year the picker showed.
    const struct {
        const char *getippt, *datum;
    } faelle[] = {{"14.09.25", "14.09.2025"}, {"01.01.20", "01.01.2020"}, {"14.09.2023", "14.09.2023"}};
    for (const auto& fall : faelle) {
        f->PG->SetCurrent(spalte::SURVDATE, 2);
        f->PG->SimuliereEingabe("");  // opens the cell's editor
        auto* picker = qobject_cast<QDateEdit*>(f->PG->Editor());
        ASSERT_NE(picker, nullptr);
        for (QChar c : QString::fromLatin1(fall.getippt)) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(picker, &k);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(picker, &enter);
        f->PG->EndEdit();
        EXPECT_EQ(f->P_(spalte::SURVDATE, 2), fall.datum) << fall.getippt;
    }
}

TEST_F(SurveyFenster, SexAndOedemaTypedIntoTheirPullDownListsAsIntoTheCell) {
    OeffneBeispiel();
    f->p_d->setChecked(true);
    struct Fall {
        int spalte;
        Qt::Key taste;
        const char* text;
        const char* zelle;
    };
    // Row 26 has no SEX; row 2 has EDEMA n.
    const Fall faelle[] = {{spalte::SEX, Qt::Key_2, "2", "f"},
                           {spalte::SEX, Qt::Key_1, "1", "m"},
                           {spalte::SEX, Qt::Key_F, "F", "f"},
                           {spalte::SEX, Qt::Key_M, "m", "m"},
                           {spalte::EDEMA, Qt::Key_Y, "Y", "y"}};
    for (const Fall& k : faelle) {
        const int r = k.spalte == spalte::SEX ? 26 : 2;
        f->PG->SetCurrent(k.spalte, r);
        f->PG->SimuliereEingabe("");  // opens the list
        ASSERT_NE(qobject_cast<QComboBox*>(f->PG->Editor()), nullptr);
        f->PG->SimuliereTaste(k.taste, Qt::NoModifier, k.text);
        EXPECT_EQ(f->P_(k.spalte, r), k.zelle) << k.text;
        f->PG->EndEdit();
    }
    EXPECT_FALSE(f->P_(spalte::WAZ, 26).empty());  // a boy now, with his z-scores
}

TEST_F(SurveyFenster, VariablesAreAddedAndDeletedInMemory) {
    OeffneBeispiel();
    f->PG->SetCurrent(16, 3);
    EXPECT_EQ(f->PG->Cell(16, 0), "VILLAGE");
    dialoge->ErwarteMeldung(Knopf::Ja, "VILLAGE");
    f->DeleteVariableClick();
    EXPECT_EQ(f->PG->Cell(16, 0), "HB");
    EXPECT_EQ(f->P_(16, 3), "11.2");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(f->Daten().variablen.Name(16), "HB");

    f->PG->SetCurrent(3, 1);
    dialoge->ErwarteMeldung(Knopf::Ok, "after WHZ");
    f->AddVariableClick();
    f->PG->SetCurrent(20, 1);
    dialoge->ErwarteEingabe(std::string("visit_date"));
    f->AddVariableClick();
    EXPECT_EQ(f->PG->Cell(17, 0), "VISIT_DA");
    EXPECT_EQ(f->PG->Col(), 17);
}

// The type cell takes a type typed key by key by its first letter or in full; anything else is
// refused with a message naming the types, and the type stays as it was, in the view and the file.
TEST_F(SurveyFenster, ATypeTypedInTheVariableViewIsThatTypeOrIsRefused) {
    const std::string pfad = OeffneBeispiel();
    f->PageControl2->setCurrentIndex(1);
    ASSERT_EQ(f->Daten().variablen.Name(17), "HB");
    auto tippe = [&](const QString& text) {
        f->vsg->SetCurrent(vsg::Typ, 17);
        for (QChar ch : text) {
            const int taste = ch.toUpper().unicode();
            f->vsg->SimuliereTaste(taste, Qt::NoModifier, QString(ch));
            QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f->vsg->Editor() ? f->vsg->Editor() : static_cast<QWidget*>(f->vsg), &los);
        }
        f->vsg->SimuliereTaste(Qt::Key_Return);
    };
    const struct {
        const char *getippt, *typ;
    } faelle[] = {{"date", "date"}, {"character", "character"}, {"numeric", "numeric"}, {"d", "date"},
                  {"c", "character"}, {"n", "numeric"}, {"Date", "date"}};
    for (const auto& fall : faelle) {
        tippe(fall.getippt);
        EXPECT_EQ(f->Daten().variablen.Typ(17), fall.typ) << fall.getippt;
        EXPECT_EQ(f->vsg->Cell(vsg::Typ, 17), fall.typ) << fall.getippt;
    }
    EXPECT_TRUE(f->Geaendert());
    for (const char* falsch : {"x", "dat", "nd"}) {
        dialoge->ErwarteMeldung(Knopf::Ok, "numeric, date or character");
        tippe(falsch);
        EXPECT_EQ(f->Daten().variablen.Typ(17), "date") << falsch;
        EXPECT_EQ(f->vsg->Cell(vsg::Typ, 17), "date") << falsch;
    }
    // Typed in full and the view left at once, with the cell's editor still open.
    tippe("character");
    f->vsg->SetCurrent(vsg::Typ, 17);
    for (QChar ch : QString("date")) f->vsg->SimuliereTaste(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    ASSERT_NE(f->vsg->Editor(), nullptr);
    f->PageControl2->setCurrentIndex(0);
    EXPECT_EQ(f->Daten().variablen.Typ(17), "date");
    ASSERT_TRUE(f->SaveClick());
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    EXPECT_EQ(f->Daten().variablen.Typ(17), "date");
}

TEST_F(SurveyFenster, TheReferenceButtonsRecomputeEveryRow) {
    OeffneBeispiel();
    const std::string who = f->P_(spalte::WAZ, 2);
    EXPECT_NE(f->GroupBox4->title().indexOf("WHO"), -1);
    f->NCHS_button->click();
    EXPECT_NE(f->P_(spalte::WAZ, 2), who);
    EXPECT_FALSE(f->P_(spalte::WAZ, 2).empty());
    EXPECT_TRUE(f->NCHS_Button2->isChecked());
    EXPECT_NE(f->GroupBox4->title().indexOf("NCHS"), -1);
    EXPECT_EQ(Einstellungen.wachstumsReferenz, 'N');
    EXPECT_TRUE(f->Geaendert());
    // Another window setting the shared reference does not recompute the survey.
    Einstellungen.wachstumsReferenz = 'W';
    const std::string nchs = f->P_(spalte::WAZ, 2);
    f->FormActivate();
    EXPECT_EQ(f->P_(spalte::WAZ, 2), nchs);
}

TEST_F(SurveyFenster, OptionsAreCheckedWhenTheyAreSaved) {
    f->PageControl1->setCurrentWidget(f->Options);
    f->Edit22->setText("-12");
    f->AltersEdit[2]->setText("20");
    EXPECT_EQ(f->AltersEdit[1]->text(), "19");
    f->RadioButton11->setChecked(true);
    EXPECT_TRUE(f->Daten().optionen.mitMonaten);  // in force for data entry at once
    dialoge->ErwarteMeldung(Knopf::Ok, "lower z-score bound");
    f->PageControl1->setCurrentWidget(f->General);  // leaving the page saves
    EXPECT_EQ(f->Edit22->text(), "-3.0");
    EXPECT_EQ(Einstellungen.zMin, -3.0f);
    EXPECT_EQ(Einstellungen.altersgruppen[3], 20);
    EXPECT_EQ(Einstellungen.altersEingabe, ' ');
    EXPECT_TRUE(DateiExistiert(ordner.Datei(Einstellungsdateiname)));
}

TEST_F(SurveyFenster, SavingWithTheOptionsPageOpenChecksItsEditsFirst) {
    OeffneBeispiel();
    const std::string pfad = f->Daten().datei;
    const std::string vorher = test::Testordner::Lies(pfad);
    f->PageControl1->setCurrentWidget(f->Options);
    // A refused bound is named, the page stays open and nothing is written (Save as asks no name).
    struct {
        const char *von, *bis, *gemeldet;
        bool alsNeu;
    } abgelehnt[] = {{"abc", "3", "\"abc\"", false}, {"2", "-2", "not below", true}};
    for (const auto& a : abgelehnt) {
        SCOPED_TRACE(a.gemeldet);
        f->Edit22->setText(a.von);
        f->Edit23->setText(a.bis);
        dialoge->ErwarteMeldung(Knopf::Ok, a.gemeldet);
        EXPECT_FALSE(a.alsNeu ? f->Saveas1Click() : f->SaveClick());
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        EXPECT_EQ(f->PageControl1->currentWidget(), f->Options);
        EXPECT_EQ(test::Testordner::Lies(pfad), vorher);
    }
    // An edit that passes is in force and saved: the file reads back with it, without a message.
    f->Edit22->setText("-2");
    f->Edit23->setText("2.5");
    ASSERT_TRUE(f->SaveClick());
    EXPECT_EQ(Einstellungen.zMax, 2.5f);
    SurveyLesebericht bericht;
    const std::optional<Survey> wieder = OeffneSurveyDatei(pfad, f->Daten(), bericht);
    ASSERT_TRUE(wieder);
    EXPECT_TRUE(bericht.Leer()) << bericht.Text();
    EXPECT_EQ(wieder->optionen.zMin, "-2");
    EXPECT_EQ(wieder->optionen.zMax, "2.5");
}

// The example edited as a new user edits it; after Save and Open it shows what it showed before:
// a place whose name was cleared and the places after it, a household typed after empty ones, a
// variable defined after one whose name the Variable View refused to empty, a changed option.
TEST_F(SurveyFenster, TheEditedExampleReadsBackAfterSaveAndOpenAsItWasShown) {
    OeffneBeispiel();
    const std::string pfad = f->Daten().datei;
    f->PageControl1->setCurrentWidget(f->Planning);
    StringGrid* orte = static_cast<PlanungSeite*>(f->Planning)->ClusterTable;
    orte->SetCurrent(0, 2);
    orte->SimuliereTaste(Qt::Key_Delete);
    orte->SetCurrent(0, 5);
    orte->SimuliereEingabe("Bolo");
    orte->EndEdit();
    EXPECT_EQ(f->Daten().planung.clustertabelle[1][0], "");
    EXPECT_EQ(f->Daten().planung.clustertabelle[4][0], "Bolo");

    f->PageControl1->setCurrentWidget(f->Mortality);
    StringGrid* mor = static_cast<MortalitaetEingabe*>(f->Mortality)->Mor;
    mor->SetCurrent(3, 14);  // household 13, after three empty ones
    mor->SimuliereEingabe("5");
    mor->EndEdit();
    ASSERT_EQ(f->Daten().mortalitaet.haushalte.size(), 13u);

    f->PageControl1->setCurrentWidget(f->General);
    f->PG->SetCurrent(20, 1);
    dialoge->ErwarteEingabe(std::string("visit"));
    f->AddVariableClick();
    ASSERT_EQ(f->PG->Cell(18, 0), "VISIT");
    f->PageControl2->setCurrentIndex(1);
    f->vsg->SetCurrent(1, 18);
    f->vsg->SimuliereEingabe("date");
    f->vsg->EndEdit();
    f->vsg->SetCurrent(2, 18);
    f->vsg->SimuliereEingabe("Date of the visit");
    f->vsg->EndEdit();
    f->vsg->OnSetEditText(0, 17, "");  // HB's name emptied
    dialoge->ErwarteMeldung(Knopf::Ok, "Column 17 (HB)");
    f->PageControl2->setCurrentIndex(0);
    EXPECT_EQ(f->Daten().variablen.Name(17), "HB");
    EXPECT_EQ(f->PG->Cell(17, 0), "HB");
    EXPECT_EQ(f->Daten().variablen.Typ(18), vsg::Datum);

    f->PageControl1->setCurrentWidget(f->Options);
    f->AltersEdit[2]->setText("20");
    f->PageControl1->setCurrentWidget(f->General);

    const Survey gezeigt = f->Daten();
    ASSERT_TRUE(f->SaveClick());
    dialoge->ErwarteOeffnen(pfad);
    f->OpenSurvey1Click();
    const Survey& gelesen = f->Daten();
    EXPECT_EQ(gelesen.planung, gezeigt.planung);
    EXPECT_EQ(gelesen.mortalitaet, gezeigt.mortalitaet);
    EXPECT_EQ(gelesen.optionen.altersgruppen[2], "20");
    for (int c = 1; c <= 18; ++c) {
        EXPECT_EQ(f->PG->Cell(c, 0), gezeigt.daten.Name(c)) << c;
        for (int k = 0; k < vsg::Spalten; ++k) EXPECT_EQ(gelesen.variablen.Zelle(k, c), gezeigt.variablen.Zelle(k, c)) << c;
    }
    EXPECT_FALSE(f->Geaendert());
}

// What the survey file stores is changed by the options page as by the planning and training
// pages: the survey is modified, so Save is offered and closing asks. Settings the file does not
// store, and a filter removed without a change, leave the mark alone.
TEST_F(SurveyFenster, AnEditOfWhatTheFileStoresMarksTheSurvey) {
    OeffneBeispiel();
    f->PageControl1->setCurrentWidget(f->Options);
    f->p_d->setChecked(true);  // the editors: a setting of this computer only
    EXPECT_FALSE(f->Geaendert());
    f->AltersEdit[2]->setText("20");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    f->NewSurvey1Click();

    auto nachEdit = [&](const char* was, const std::function<void()>& edit) {
        OeffneBeispiel();
        ASSERT_FALSE(f->Geaendert()) << was;
        edit();
        EXPECT_TRUE(f->Geaendert()) << was;
        f->Daten().geaendert = false;
    };
    nachEdit("clothes weight", [&] { f->Edit26->setText("150"); });
    nachEdit("coding", [&] { f->RadioButton16->setChecked(true); });
    nachEdit("planning", [&] { static_cast<PlanungSeite*>(f->Planning)->sc_a->setText("12000"); });
    nachEdit("training", [&] {
        StringGrid* g = static_cast<StandardisierungSeite*>(f->Training)->StringGrid6;
        g->SetCurrent(1, 2);
        g->SimuliereEingabe("12.5");
        g->EndEdit();
    });

    OeffneBeispiel();
    f->FilterClick();
    TFilter_Form* d = Einzelfenster<TFilter_Form>::Instanz();
    ASSERT_NE(d, nullptr);
    d->ComboBox1->setCurrentIndex(d->ComboBox1->findText("CLUSTER"));
    d->g1->setText("2");
    d->BitBtn1->click();
    ASSERT_EQ(f->P_(spalte::ID, 1), "11");
    f->PG->SetCurrent(spalte::MUAC, 1);
    Tippe("9.9");
    ASSERT_TRUE(f->Geaendert());
    f->FilterClick();
    d = Einzelfenster<TFilter_Form>::Instanz();
    ASSERT_NE(d, nullptr);
    dialoge->ErwarteMeldung(Knopf::Ja, "discard");
    d->Button5Click();
    EXPECT_FALSE(f->Geaendert());
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
    EXPECT_EQ(f->P_(spalte::SEX, 30), "f");
}

TEST_F(SurveyFenster, StartLayoutsOfTheSecondArgument) {
    Startmodus = "settings2";
    f->FormActivate();
    EXPECT_EQ(f->PageControl1->currentWidget(), f->Planning);
    EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->General)));
    EXPECT_TRUE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->Options)));
    EXPECT_TRUE(f->GroupBox10->isHidden());
    EXPECT_FALSE(f->Files1->menuAction()->isVisible());
    Startmodus = "MORTALITY";
    f->FormActivate();
    EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->Planning)));
    EXPECT_TRUE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->Results_Mortality)));
}

TEST_F(SurveyFenster, MortalityLayoutGoesStraightToItsPage) {
    // Hiding the data page in front must not pass through the results page, whose analysis would
    // run (and write its defaults) in a layout that never shows it.
    OeffneBeispiel();
    Startmodus = "MORTALITY";
    f->FormActivate();
    EXPECT_EQ(f->PageControl1->currentWidget(), f->Results_Mortality);
    EXPECT_TRUE(static_cast<StatistikSeite*>(f->Graphics)->TR->toPlainText().isEmpty());
    EXPECT_FALSE(f->Geaendert());
    for (QWidget* w : {f->Planning, f->Training, f->General, f->Graphics, f->Mortality, f->Options})
        EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(w)));
}

}  // namespace
}  // namespace kestrum
