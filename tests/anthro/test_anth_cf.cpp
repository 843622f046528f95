// The child window offscreen: the first opening, the computed columns against the WHO tables
// worked here from their published LMS values, typing with the spin edit and the date rules,
// the example file opened, a visit added, saved and read again, the questions that protect a
// changed child, and the growth chart of the child (pictures in tests/ausgabe of the build).
#include "anthro/Anth_cf.h"
#include "anthro/Editoren.h"
#include "anthro/Grafikanthro.h"
#include "core/Anthro.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Person.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "tests/Testordner.h"
#include "tests/platform/Datumsfaelle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kestrum {
namespace {

namespace sp = kindspalte;
const std::string Beispiel = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/anthro_data.dat";

// ---- The WHO tables as published, and their z-scores worked from L, M and S ------------------

struct Lms {
    double l = 0, m = 0, s = 0;
};

class WhoQuelle {
public:
    explicit WhoQuelle(const std::string& datei) {
        std::ifstream in(std::string(KESTRUM_SOURCE_DIR) + "/data/who-growth-2006/" + datei);
        std::string zeile;
        std::getline(in, zeile);  // header
        while (std::getline(in, zeile)) {
            std::istringstream f(zeile);
            int geschlecht;
            double schluessel;
            Lms w;
            if (f >> geschlecht >> schluessel >> w.l >> w.m >> w.s)
                werte_[{geschlecht, static_cast<long>(std::lround(schluessel * 10))}] = w;
        }
    }
    // Sex 1 boys, 2 girls; age in days or length in cm.
    Lms Bei(int geschlecht, double schluessel) const { return werte_.at({geschlecht, std::lround(schluessel * 10)}); }

private:
    std::map<std::pair<int, long>, Lms> werte_;
};

// The LMS z-score; beyond +-3 the distance is measured in the SD between 2 and 3.
double Zwert(double x, const Lms& p) {
    double z = (std::pow(x / p.m, p.l) - 1) / (p.l * p.s);
    auto wert = [&p](double z0) { return p.m * std::pow(1 + p.l * p.s * z0, 1 / p.l); };
    if (z > 3) z = 3 + (x - wert(3)) / (wert(3) - wert(2));
    if (z < -3) z = -3 - (wert(-3) - x) / (wert(-2) - wert(-3));
    return z;
}

struct Anth_cf : ::testing::Test {
    test::Testordner ordner;
    SkriptDialogeScope dialoge;
    Tanth_cf* f = nullptr;

    static void SetUpTestSuite() {
        ASSERT_EQ(LadeWhoTabelle(std::string(KESTRUM_BIN_DIR) + "/" + WhoDateiname), WhoLadeergebnis::Geladen);
    }
    void SetUp() override {
        ResetGlobalState();
        Programmordner = ordner.Pfad() + "/";
        Dezimalzeichen = '.';
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = ".";
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        if (f) f->Save->setEnabled(false);  // no question while the window goes
        ResetGlobalState();
    }
    void Oeffne() {
        ASSERT_TRUE(FuehreBefehlAus(befehle::AnthropometrieKinder));
        f = Einzelfenster<Tanth_cf>::Instanz();
        ASSERT_NE(f, nullptr);
    }
    void MitBeispiel() { ordner.Schreibe(KindDateiname, test::Testordner::Lies(Beispiel)); }
    int Eintrag(const char* name) const {
        for (int i = 0; i < f->ListBox1->count(); ++i)
            if (f->ListBox1->item(i)->text() == QString::fromUtf8(name)) return i;
        return -1;
    }
    std::string Z(int c, int r) const { return f->P_(c, r); }
    // Opens the in-place editor of a cell as a double click does.
    QWidget* Bearbeite(int c, int r) const {
        f->PG->SetCurrent(c, r);
        f->PG->edit(f->PG->model()->index(r - 1, c));
        return f->PG->Editor();
    }
    static std::string Ausgabeordner() {
        auto p = std::filesystem::path(KESTRUM_BIN_DIR).parent_path() / "tests" / "ausgabe";
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }
};

TEST_F(Anth_cf, FirstOpeningShowsTheChildDefaultsAndLeavesThePlanAlone) {
    Personendaten.Gewicht = 82;
    Personendaten.PersonName = "Plan person";
    Personendaten.Tage = 3;
    Personendaten.Empfehlungsgruppe = 7;
    AnthroDaten.gewicht = 12345;
    Einstellungen.wachstumsReferenz = 'W';
    Oeffne();
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(Z(sp::Datum, 1), ZuCp1252(heute.toString("dd.MM.yyyy")));
    EXPECT_EQ(Z(sp::Gewicht, 1), "16");
    EXPECT_EQ(Z(sp::Groesse, 1), "102");
    EXPECT_TRUE(f->girl->isChecked());
    EXPECT_EQ(f->birthdate->date(), heute.addYears(-4));
    EXPECT_FALSE(f->Save->isEnabled());
    EXPECT_EQ(Z(sp::BMI, 1), "15.4");
    EXPECT_EQ(Z(sp::BMIZ, 1), "NA");
    EXPECT_FALSE(Z(sp::WAZ, 1).empty());
    EXPECT_TRUE(f->Months->text().startsWith("4"));
    EXPECT_EQ(f->Label55->text().isEmpty(), false);
    // The plan's person, its days and group, and the shared engine record are untouched; the
    // settings hold the reference the window computed with.
    EXPECT_EQ(Personendaten.Gewicht, 82);
    EXPECT_EQ(Personendaten.PersonName, "Plan person");
    EXPECT_EQ(Personendaten.Tage, 3);
    EXPECT_EQ(Personendaten.Empfehlungsgruppe, 7);
    EXPECT_EQ(AnthroDaten.gewicht, 12345);
    EXPECT_EQ(Einstellungen.wachstumsReferenz, 'N');
}

TEST_F(Anth_cf, ComputedColumnsEqualTheWhoTables) {
    const WhoQuelle wfa("weianthro.txt"), lfa("lenanthro.txt"), wfl("wflanthro.txt"), wfh("wfhanthro.txt"),
        bmi("bmianthro.txt");
    struct Fall {
        const char* was;
        bool junge;
        int tage;
        double kg, cm;
        bool oedem;
        char lage;  // 'l' weight-for-length, 'h' weight-for-height, ' ' nothing computed
    } faelle[] = {
        {"boy at birth", true, 0, 3.3, 49.9, false, 'l'},
        {"girl 730 days, lying", false, 730, 11.5, 86.4, false, 'l'},
        {"girl 731 days, standing", false, 731, 11.5, 85.7, false, 'h'},
        {"boy 1856 days", true, 1856, 18.3, 110.0, false, 'h'},
        {"girl 300 days at 75 cm", false, 300, 8.0, 75.0, false, 'l'},
        {"boy 200 days far below -3", true, 200, 4.5, 64.0, false, 'l'},
        {"boy 400 days with oedema", true, 400, 9.0, 75.0, true, 'l'},
        {"boy 1857 days", true, 1857, 18.3, 110.0, false, ' '},
    };
    Oeffne();
    f->WHO_button->setChecked(true);
    const QDate geburt(2020, 1, 1);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        f->birthdate->setDate(geburt);
        (c.junge ? f->boy : f->girl)->setChecked(true);
        f->PG->SetCell(sp::Datum, 1, ZuCp1252(geburt.addDays(c.tage).toString("dd.MM.yyyy")));
        f->PG->SetCell(sp::Gewicht, 1, std::to_string(c.kg));
        f->PG->SetCell(sp::Groesse, 1, std::to_string(c.cm));
        f->PG->SetCell(sp::Oedem, 1, c.oedem ? "y" : "");
        f->PG->SetCurrent(sp::Datum, 1);
        f->WertAnthroChange();
        const int s = c.junge ? 1 : 2;
        const double bmiWert = c.kg / (c.cm / 100) / (c.cm / 100);
        auto zelle = [&](int spalte) { return std::stod(Z(spalte, 1)); };
        EXPECT_EQ(Z(sp::BMI, 1), OhneAnfLeer(ZahlToStr(bmiWert, 4, 1)));
        if (c.lage == ' ') {
            for (int sp_ : {sp::WAZ, sp::HAZ, sp::WHZ, sp::BMIZ}) EXPECT_EQ(Z(sp_, 1), "NA");
            EXPECT_EQ(f->Label55->text(), "NA");
            continue;
        }
        EXPECT_NEAR(zelle(sp::HAZ), Zwert(c.cm, lfa.Bei(s, c.tage)), 0.0006);
        if (c.oedem) {
            EXPECT_EQ(Z(sp::WAZ, 1), "NA");
            EXPECT_EQ(Z(sp::WHZ, 1), "NA");
            EXPECT_EQ(Z(sp::BMIZ, 1), "NA");
            EXPECT_EQ(f->Label55->text(), "NA");
            EXPECT_EQ(f->Label57->text(), "NA");
            continue;
        }
        EXPECT_NEAR(zelle(sp::WAZ), Zwert(c.kg, wfa.Bei(s, c.tage)), 0.0006);
        const Lms wh = c.lage == 'l' ? wfl.Bei(s, c.cm) : wfh.Bei(s, c.cm);
        EXPECT_NEAR(zelle(sp::WHZ), Zwert(c.kg, wh), 0.0006);
        EXPECT_NEAR(zelle(sp::BMIZ), Zwert(bmiWert, bmi.Bei(s, c.tage)), 0.0006);
        EXPECT_EQ(f->Lage->text(), c.lage == 'l' ? "length, lying" : "height, standing");
        // The panel shows the same z-score with two decimals.
        EXPECT_NEAR(f->Label55->text().toDouble(), zelle(sp::WAZ), 0.0051);
    }
    EXPECT_EQ(Einstellungen.wachstumsReferenz, 'W');
    // The WHO standards end at 1856 days; the NCHS reference goes on.
    f->NCHS_button->click();
    EXPECT_NE(Z(sp::WAZ, 1), "NA");
}

TEST_F(Anth_cf, ZScoresWithTwoIntegerDigitsShowWhole) {
    Oeffne();
    f->show();
    // 1 kg at 102 cm: weight-for-height far below -10.
    f->PG->SetCell(sp::Gewicht, 1, "1");
    f->PG->SetCurrent(sp::Datum, 1);
    f->WertAnthroChange();
    QApplication::processEvents();
    ASSERT_EQ(Z(sp::WHZ, 1).substr(0, 3), "-10");
    // What a cell gives its text: the column less the grid line and the style's margins.
    const int rand = f->PG->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f->PG) + 1;
    for (const char* breitester : {"-10.560", "-88.888", "99.000"}) {
        for (int c : {sp::WAZ, sp::HAZ, sp::WHZ, sp::BMIZ}) {
            const int platz = f->PG->ColWidth(c) - 1 - 2 * rand;
            EXPECT_GE(platz, f->PG->fontMetrics().horizontalAdvance(QString::fromLatin1(breitester))) << breitester << " in column " << c;
        }
    }
    // The coloured label of the row shows it whole too.
    EXPECT_EQ(f->Label57->text().left(3), QStringLiteral("-10"));
    EXPECT_GE(f->Label57->contentsRect().width(), f->Label57->fontMetrics().horizontalAdvance(f->Label57->text()));
}

TEST_F(Anth_cf, TheExampleGetsAVisitThatIsSavedAndReadAgain) {
    MitBeispiel();
    Oeffne();
    ASSERT_EQ(f->ListBox1->count(), 3);
    const int okafor = Eintrag("Okafor Daniel");
    ASSERT_GE(okafor, 0);
    f->ListBox1->setCurrentRow(okafor);
    EXPECT_EQ(Z(sp::Datum, 10), "13.03.2025");
    EXPECT_TRUE(f->boy->isChecked());
    EXPECT_FALSE(f->Save->isEnabled());
    EXPECT_EQ(Z(sp::Groesse, 3), "61");  // the display of "61.0" normalised, the file keeps it until saved

    // A click into the new row takes the date of the row above; the picker sets the date.
    f->PG->SetCurrent(sp::Datum, 11);
    f->PGClick();
    EXPECT_EQ(Z(sp::Datum, 11), "13.03.2025");
    auto* datum = qobject_cast<TDatumEdit*>(Bearbeite(sp::Datum, 11));
    ASSERT_NE(datum, nullptr);
    datum->setDate(QDate(2025, 9, 15));
    EXPECT_EQ(Z(sp::Datum, 11), "15.09.2025");
    f->PG->EndEdit();
    // Weight and height typed into the spin edit, to the 10 g.
    f->PG->setFocus();
    f->PG->SetCurrent(sp::Gewicht, 11);
    for (QChar c : QStringLiteral("17.05")) f->PG->SimuliereTaste(Qt::Key_unknown, Qt::NoModifier, QString(c));
    ASSERT_NE(qobject_cast<TSpinEdit*>(f->PG->Editor()), nullptr);
    EXPECT_EQ(Z(sp::Gewicht, 11), "17.05");
    f->PG->SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(f->PG->Col(), sp::Groesse);
    for (QChar c : QStringLiteral("106.3")) f->PG->SimuliereTaste(Qt::Key_unknown, Qt::NoModifier, QString(c));
    f->PG->SimuliereTaste(Qt::Key_Return);
    EXPECT_EQ(Z(sp::Groesse, 11), "106.3");
    EXPECT_TRUE(f->Save->isEnabled());
    EXPECT_FALSE(Z(sp::WAZ, 11).empty());

    f->Save->click();
    EXPECT_FALSE(f->Save->isEnabled());
    Kinddatei d(ordner.Datei(KindDateiname));
    d.Laden();
    ASSERT_EQ(d.Anzahl(), 3u);

    // Another opening of the window reads the child again: the new visit and every other row.
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Einzelfenster<Tanth_cf>::Instanz(), nullptr);
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Okafor Daniel"));
    const char* daten[] = {"14.03.2021", "15.04.2021", "16.06.2021", "15.09.2021", "14.12.2021", "15.03.2022",
                           "14.09.2022", "16.03.2023", "14.03.2024", "13.03.2025", "15.09.2025"};
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(Z(sp::Datum, r), daten[r - 1]) << r;
    EXPECT_EQ(Z(sp::Gewicht, 11), "17.05");
    EXPECT_EQ(Z(sp::Groesse, 11), "106.3");
    EXPECT_TRUE(Z(sp::Datum, 12).empty());
    // The other children are as they were.
    f->ListBox1->setCurrentRow(Eintrag("Achieng Grace"));
    EXPECT_EQ(Z(sp::Oedem, 3), "y");
    EXPECT_EQ(Z(sp::WAZ, 3), "NA");
    EXPECT_TRUE(Z(sp::Datum, 9).empty());
    // Nothing of the previous child's results is left in the rows it had more.
    EXPECT_TRUE(Z(sp::WAZ, 10).empty());
}

TEST_F(Anth_cf, SpinEditStepsAndWhatReachesTheCell) {
    Oeffne();
    f->PG->SetCell(sp::Gewicht, 1, "45");
    f->PG->SetCell(sp::Groesse, 1, "45");
    // A weight stepped by 0.5 (above 40 kg) stays in the editor until it closes.
    auto* s = qobject_cast<TSpinEdit*>(Bearbeite(sp::Gewicht, 1));
    ASSERT_NE(s, nullptr);
    s->stepBy(1);
    EXPECT_EQ(s->Text(), "45.5");
    EXPECT_EQ(Z(sp::Gewicht, 1), "45");
    f->PG->EndEdit();
    EXPECT_EQ(Z(sp::Gewicht, 1), "45.5");
    EXPECT_TRUE(f->Save->isEnabled());
    // The height editor writes steps of up to 0.5 cm at once; 0.1 kg steps of a weight too.
    s = qobject_cast<TSpinEdit*>(Bearbeite(sp::Groesse, 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), "SpinEdit2");
    s->stepBy(1);
    EXPECT_EQ(Z(sp::Groesse, 1), "45.5");
    f->PG->EndEdit();
    f->PG->SetCell(sp::Gewicht, 1, "16");
    s = qobject_cast<TSpinEdit*>(Bearbeite(sp::Gewicht, 1));
    s->stepBy(-1);
    EXPECT_EQ(Z(sp::Gewicht, 1), "15.9");
    EXPECT_FLOAT_EQ(s->SpinVorwert(), 16.0f);
    f->PG->EndEdit();
    // Only number characters can be typed.
    s = qobject_cast<TSpinEdit*>(Bearbeite(sp::Gewicht, 1));
    f->PG->SimuliereTaste(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(s->Text(), "15.9");
}

TEST_F(Anth_cf, AWeightBeyondAnyMeasurementStaysAsTypedAndIsShaded) {
    Oeffne();
    const QColor normal = f->PG->CellColor(sp::Gewicht, 2);
    Bearbeite(sp::Gewicht, 1);
    f->PG->SimuliereTaste(Qt::Key_A, Qt::ControlModifier, QString());
    for (QChar c : QStringLiteral("12345678")) f->PG->SimuliereTaste(Qt::Key_unknown, Qt::NoModifier, QString(c));
    f->PG->EndEdit();
    f->WertAnthroChange();
    EXPECT_EQ(Z(sp::Gewicht, 1), "12345678");
    EXPECT_NE(f->PG->CellColor(sp::Gewicht, 1), normal);
    EXPECT_EQ(Z(sp::WAZ, 1), "NA");
    EXPECT_EQ(Z(sp::WHZ, 1), "NA");
    EXPECT_NE(Z(sp::HAZ, 1), "NA");
    EXPECT_EQ(f->PG->CellColor(sp::Groesse, 1), normal);
    // Corrected, it is a measurement again.
    f->PG->SetCell(sp::Gewicht, 1, "16");
    f->WertAnthroChange();
    EXPECT_EQ(f->PG->CellColor(sp::Gewicht, 1), normal);
    EXPECT_NE(Z(sp::WAZ, 1), "NA");
}

// A date typed into a cell that has the date picker: the keys go to the picker as the focus
// sends them, from its first part on; a mark after a part the digits completed does not skip
// the next part. The cell takes the date when the typing ends (Enter, or the editor closing).
TEST_F(Anth_cf, DatesTypedIntoThePickerGiveTheDateTyped) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Okafor Daniel"));
    // A year of two digits is taken by the rule of platform/Datum.h when the typing ends (here
    // Enter): "25" is 2025 and "20" 2020 for years from 2024 to 2119, not the year shown above.
    const struct {
        const char* getippt;
        const char* datum;
        bool kurzesJahr;
    } faelle[] = {{"14.09.2025", "14.09.2025", false}, {"5.9.2025", "05.09.2025", false},
                  {"1/10/2025", "01.10.2025", false},  {"14.09.25", "14.09.2025", true},
                  {"01.01.20", "01.01.2020", true}};
    for (const bool mitEnter : {false, true}) {
        for (const auto& fall : faelle) {
            if (fall.kurzesJahr && !mitEnter) continue;
            f->PG->setFocus();
            f->PG->SetCell(sp::Datum, 10, fall.kurzesJahr ? "03.08.2026" : "13.03.2025");
            f->PG->SetCurrent(sp::Datum, 11);
            f->PGClick();  // the new row starts with the date above
            auto taste = [this](int key, const QString& text) {
                QWidget* e = f->PG->Editor();
                QWidget* ziel = e ? (e->focusProxy() ? e->focusProxy() : e) : static_cast<QWidget*>(f->PG);
                QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
                QApplication::sendEvent(ziel, &ev);
            };
            for (QChar c : QString::fromLatin1(fall.getippt)) taste(Qt::Key_unknown, QString(c));
            ASSERT_NE(qobject_cast<TDatumEdit*>(f->PG->Editor()), nullptr);
            if (mitEnter) taste(Qt::Key_Return, QStringLiteral("\r"));
            f->PG->EndEdit();
            EXPECT_EQ(Z(sp::Datum, 11), fall.datum) << fall.getippt << (mitEnter ? " and Enter" : "");
            f->PG->SetCell(sp::Datum, 11, "");
        }
    }
}

// The birth date is the grid's picker: after the click that brings the focus, typing starts at
// its first part wherever the click landed, and a short year follows the program's rule.
TEST_F(Anth_cf, TheBirthDateTakesTheDateTypedAfterAClick) {
    Oeffne();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    auto* text = f->birthdate->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const struct {
        const char *getippt, *datum;
    } faelle[] = {{"11.03.2020", "11.03.2020"}, {"07.08.19", "07.08.2019"}};
    for (const auto& fall : faelle) {
        f->PG->setFocus();
        f->birthdate->setDate(QDate(2022, 3, 2));
        f->birthdate->setCurrentSection(QDateTimeEdit::YearSection);
        const QPoint wo(text->fontMetrics().horizontalAdvance(QStringLiteral("0")) + 1, text->height() / 2);  // in the day
        text->setFocus(Qt::MouseFocusReason);  // what the window system does with a click
        QMouseEvent drueck(QEvent::MouseButtonPress, wo, text->mapToGlobal(wo), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(text, &drueck);
        QMouseEvent los(QEvent::MouseButtonRelease, wo, text->mapToGlobal(wo), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(text, &los);
        ASSERT_TRUE(f->birthdate->hasFocus());
        for (QChar c : QString::fromLatin1(fall.getippt)) {
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->birthdate, &ev);
        }
        f->PG->setFocus();  // leaving the field ends the typing
        EXPECT_EQ(f->birthdate->date().toString("dd.MM.yyyy").toStdString(), fall.datum) << fall.getippt;
    }
    EXPECT_TRUE(f->Save->isEnabled());
}

// Whole dates typed into the visit cell and into the birth date, in every date order, over
// dates of months that lack the day typed; texts that are no date are refused with a message
// and change nothing.
TEST_F(Anth_cf, ADateTypedWholeIsTheDateKeptAndAnImpossibleOneIsRefused) {
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SCOPED_TRACE(o.ordnung);
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        Oeffne();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        auto* birthText = f->birthdate->findChild<QLineEdit*>();
        ASSERT_NE(birthText, nullptr);
        auto zelle = [&](const Kalenderdatum& start, const std::string& getippt) {
            f->PG->setFocus();
            f->PG->SetCell(sp::Datum, 1, KindDatumText(start));
            f->PG->SetCurrent(sp::Datum, 1);
            for (char c : getippt)  // the first key opens the picker
                test::Taste(f->PG->Editor() ? f->PG->Editor() : f->PG, Qt::Key_unknown, QString(QChar::fromLatin1(c)));
            ASSERT_NE(qobject_cast<TDatumEdit*>(f->PG->Editor()), nullptr);
            test::Taste(f->PG->Editor(), Qt::Key_Return, QStringLiteral("\r"));
            f->PG->EndEdit();
        };
        auto geburt = [&](const Kalenderdatum& start, const std::string& getippt) {
            f->birthdate->setDate(AlsQDate(start));
            test::KlickeInTeil(birthText, 0, QString::fromLatin1(o.trenner));
            test::Tippe(f->birthdate, getippt);
            test::Taste(f->birthdate, Qt::Key_Tab, QStringLiteral("\t"));
        };
        for (const Kalenderdatum& start : test::Startdaten) {
            for (const Kalenderdatum& d : test::GetippteDaten) {
                const std::string getippt = test::Datumstext(d, o.ordnung, o.trenner);
                SCOPED_TRACE(KindDatumText(start) + " held, " + getippt + " typed");
                zelle(start, getippt);
                EXPECT_EQ(Z(sp::Datum, 1), KindDatumText(d));
                geburt(start, getippt);
                EXPECT_EQ(f->birthdate->date(), AlsQDate(d));
                EXPECT_EQ(f->Angezeigt().geburtsdatum, KindDatumText(d));
            }
        }
        // Compact forms: six digits with the year first are yy MM dd, as in the survey.
        for (const Kalenderdatum& d : test::KompakteDaten)
            for (const test::KompakteForm& form : test::KompakteFormen) {
                const std::string getippt = test::KompakterText(d, o.ordnung, o.trenner, form);
                SCOPED_TRACE(getippt + " typed");
                zelle(Kalenderdatum{2024, 6, 15}, getippt);
                EXPECT_EQ(Z(sp::Datum, 1), KindDatumText(d));
                geburt(Kalenderdatum{2024, 6, 15}, getippt);
                EXPECT_EQ(f->birthdate->date(), AlsQDate(d));
            }
        std::vector<std::string> keine;
        for (const test::Datumsteile& d : test::KeineDaten) keine.push_back(test::Datumstext(d, o.ordnung, o.trenner));
        keine.push_back(test::SpaeterText(o.ordnung, o.trenner));
        for (const std::string& getippt : keine) {
            for (const Kalenderdatum& start : {Kalenderdatum{2024, 6, 15}, Kalenderdatum{2026, 12, 16}}) {
                SCOPED_TRACE(KindDatumText(start) + " held, " + getippt + " typed");
                dialoge->ErwarteMeldung(Knopf::Ok, getippt);
                zelle(start, getippt);
                EXPECT_TRUE(dialoge->AllesBeantwortet());
                EXPECT_EQ(Z(sp::Datum, 1), KindDatumText(start));
                dialoge->ErwarteMeldung(Knopf::Ok, getippt);
                geburt(start, getippt);
                EXPECT_TRUE(dialoge->AllesBeantwortet());
                EXPECT_EQ(f->birthdate->date(), AlsQDate(start));
                EXPECT_EQ(ZuCp1252(birthText->text()), KindDatumText(start));
            }
        }
        f->Save->setEnabled(false);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
}

// A click on a part of the birth date and typing change that part, in every date order.
TEST_F(Anth_cf, AClickOnAPartOfTheBirthDateTypesIntoThatPart) {
    const struct {
        char teil;
        const char* getippt;
        Kalenderdatum datum;
    } faelle[] = {{'m', "09", {2022, 9, 2}}, {'y', "2021", {2021, 8, 2}}, {'d', "15", {2022, 8, 15}},
                  {'d', "5", {2022, 8, 5}}};
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        Oeffne();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        auto* text = f->birthdate->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(o.ordnung) + ": " + fall.teil + " clicked, " + fall.getippt + " typed");
            f->PG->setFocus();
            f->birthdate->setDate(QDate(2022, 8, 2));
            test::KlickeInTeil(text, static_cast<int>(std::string(o.ordnung).find(fall.teil)), QString::fromLatin1(o.trenner));
            test::Tippe(f->birthdate, fall.getippt);
            test::Taste(f->birthdate, Qt::Key_Tab, QStringLiteral("\t"));
            EXPECT_EQ(f->birthdate->date(), AlsQDate(fall.datum));
        }
        // A click elsewhere ends the typing, also where the focus does not go (a label, the
        // tool buttons).
        f->birthdate->setDate(QDate(2022, 8, 2));
        test::KlickeInTeil(text, static_cast<int>(std::string(o.ordnung).find('y')), QString::fromLatin1(o.trenner));
        test::Tippe(f->birthdate, "2020");
        EXPECT_EQ(f->birthdate->date(), QDate(2022, 8, 2));
        const QPoint mitte = f->Label48->rect().center();
        QMouseEvent klick(QEvent::MouseButtonPress, mitte, f->Label48->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(f->Label48, &klick);
        EXPECT_EQ(f->birthdate->date(), QDate(2020, 8, 2));
        f->Save->setEnabled(false);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
}

TEST_F(Anth_cf, AChildWithoutBirthDateInTheFileIsNotShownWithAnotherChildsDate) {
    ordner.Schreibe(KindDateiname, "dmy\r\n\xA5\r\nAchieng Grace\r\nf\r\n03.05.2022\r\nAI: \r\n01.06.2023\t9\t75\r\n"
                                   "\xA5\r\nLee Kim\r\nm\r\n\r\n");
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Achieng Grace"));
    ASSERT_EQ(f->birthdate->date(), QDate(2022, 5, 3));
    dialoge->ErwarteMeldung(Knopf::Ok, "Lee Kim");
    f->ListBox1->setCurrentRow(Eintrag("Lee Kim"));
    // The form still shows Grace, as the list does; nothing of her went to the other child.
    EXPECT_EQ(f->firstname->text(), QStringLiteral("Grace"));
    EXPECT_EQ(f->birthdate->date(), QDate(2022, 5, 3));
    ASSERT_TRUE(f->Geladen());
    EXPECT_EQ(f->Geladen()->name, "Achieng Grace");
    EXPECT_EQ(f->ListBox1->currentRow(), Eintrag("Achieng Grace"));
}

// The empty date cell below the last visit: the click offers the date above; a date typed over
// it that cannot be read (seven digits, a month 13, a year beyond next year) is refused with the
// text as typed, and the cell is empty again, the child unchanged. In every date order.
TEST_F(Anth_cf, ARefusedDateBelowTheLastVisitLeavesTheCellEmpty) {
    for (const test::Datumsordnung& o : test::Datumsordnungen) {
        SCOPED_TRACE(o.ordnung);
        SystemDatumsformat = o.ordnung;
        SystemDatumstrenner = o.trenner;
        Oeffne();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        const std::string oben = KindDatumText({2025, 5, 31});
        const std::string weit = test::KompakterText({2505, 3, 1}, o.ordnung, o.trenner, {true, false});
        const std::string monat13 = std::string(o.ordnung) == "mdy" ? "13012024" : std::string(o.ordnung) == "dmy" ? "01132024" : "20241301";
        for (const std::string& getippt : {std::string("2505031"), weit, monat13}) {
            SCOPED_TRACE(getippt);
            f->PG->SetCell(sp::Datum, 1, oben);
            f->PG->SetCell(sp::Gewicht, 1, "10");
            for (int c : {sp::Datum, sp::Gewicht, sp::Groesse}) f->PG->SetCell(c, 2, "");
            f->Save->setEnabled(false);
            f->PG->setFocus();
            f->PG->SetCurrent(sp::Datum, 2);
            f->PGClick();  // offers the date above
            ASSERT_EQ(Z(sp::Datum, 2), oben);
            for (char c : getippt)
                test::Taste(f->PG->Editor() ? f->PG->Editor() : f->PG, Qt::Key_unknown, QString(QChar::fromLatin1(c)));
            ASSERT_NE(qobject_cast<TDatumEdit*>(f->PG->Editor()), nullptr);
            dialoge->ErwarteMeldung(Knopf::Ok, "\"" + getippt + "\" is no date");
            test::Taste(f->PG->Editor(), Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_TRUE(dialoge->AllesBeantwortet());
            f->PG->EndEdit();
            EXPECT_EQ(Z(sp::Datum, 2), "");
            EXPECT_EQ(Z(sp::WAZ, 2), "");
            EXPECT_FALSE(f->Save->isEnabled());
        }
        // A date typed whole over the one offered is the date kept.
        f->PG->SetCurrent(sp::Datum, 2);
        f->PGClick();
        for (char c : test::Datumstext(Kalenderdatum{2025, 6, 30}, o.ordnung, o.trenner))
            test::Taste(f->PG->Editor() ? f->PG->Editor() : f->PG, Qt::Key_unknown, QString(QChar::fromLatin1(c)));
        test::Taste(f->PG->Editor(), Qt::Key_Return, QStringLiteral("\r"));
        f->PG->EndEdit();
        EXPECT_EQ(Z(sp::Datum, 2), KindDatumText({2025, 6, 30}));
        EXPECT_TRUE(f->Save->isEnabled());
        f->Save->setEnabled(false);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
}

TEST_F(Anth_cf, TypedDatesBelowARowWithoutDateAreCompletedAndRepaired) {
    Oeffne();
    f->PG->SetCell(sp::Datum, 1, "");
    f->PG->SetCell(sp::Gewicht, 1, "");
    f->PG->SetCell(sp::Groesse, 1, "");
    f->PG->setFocus();
    f->PG->SetCurrent(sp::Datum, 2);
    // The grid's own editor here; a typed "/" becomes the separator.
    for (QChar c : QStringLiteral("01/12")) f->PG->SimuliereTaste(Qt::Key_unknown, Qt::NoModifier, QString(c));
    ASSERT_NE(qobject_cast<QLineEdit*>(f->PG->Editor()), nullptr);
    EXPECT_EQ(Z(sp::Datum, 2), "01.12");
    f->PG->EndEdit();
    f->PG->SetCell(sp::Datum, 2, "1122005");
    f->PG->SetCell(sp::Gewicht, 2, "10");
    f->PG->SetCurrent(sp::Gewicht, 2);
    f->PGClick();  // completed to 11.22.005, which the computation repairs
    EXPECT_EQ(Z(sp::Datum, 2), "01.12.2005");
    EXPECT_FALSE(Z(sp::WAZ, 2).empty());
    // A date that stays no date is shown as such; the row is kept.
    f->PG->SetCell(sp::Datum, 2, "31.02.2005");
    f->WertAnthroChange();
    EXPECT_NE(f->PG->CellColor(sp::Datum, 2), f->PG->CellColor(sp::Datum, 3));
    EXPECT_EQ(Z(sp::WAZ, 2), "NA");
}

TEST_F(Anth_cf, SavingANewChildAsksForItsNameAndKeepsRowsWithoutDate) {
    Oeffne();
    f->PG->SetCell(sp::Datum, 2, "");
    f->PG->SetCell(sp::Gewicht, 2, "17");
    f->PG->SetCell(sp::Datum, 3, "01.01.2025");
    f->PG->SetCell(sp::Gewicht, 3, "15");
    f->Save->setEnabled(true);
    dialoge->ErwarteEingabe(std::string("Lee Kim"), "Name");
    dialoge->ErwarteMeldung(Knopf::Ok, "Rows 2");
    EXPECT_TRUE(f->SavesubjectClick());
    EXPECT_TRUE(f->Save->isEnabled());  // row 2 is still to be dated
    ASSERT_EQ(f->ListBox1->count(), 1);
    EXPECT_EQ(f->ListBox1->item(0)->text(), "Lee Kim");
    EXPECT_EQ(f->familyname->text(), "Lee");
    EXPECT_EQ(f->firstname->text(), "Kim");
    Kinddatei d(ordner.Datei(KindDateiname));
    d.Laden();
    Kind k = d.Lies(0);
    EXPECT_EQ(k.zeilen.size(), 2u);
    EXPECT_EQ(f->Angezeigt().zeilen.size(), 3u);  // the window still holds the undated row
    // Saved again, it stays the one child.
    f->PG->SetCell(sp::Datum, 2, "01.06.2024");
    EXPECT_TRUE(f->SavesubjectClick());
    d.Laden();
    EXPECT_EQ(d.Anzahl(), 1u);
    EXPECT_EQ(d.Lies(0).zeilen.size(), 3u);
    EXPECT_FALSE(f->Save->isEnabled());

    // A new child without a name: nothing is saved when no name is given.
    f->PG->SetCell(sp::Gewicht, 3, "15.5");
    f->Save->setEnabled(true);
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    f->NeuePersonClick();
    EXPECT_TRUE(f->familyname->text().isEmpty());
    EXPECT_FALSE(f->Save->isEnabled());
    dialoge->ErwarteEingabe(std::nullopt, "Name");
    EXPECT_FALSE(f->SavesubjectClick());
    d.Laden();
    EXPECT_EQ(d.Anzahl(), 1u);
}

// A name longer than its field shows its start when the child is chosen, not its end.
TEST_F(Anth_cf, ALongNameShowsFromItsStart) {
    Oeffne();
    f->familyname->setText("Okafor-Wolstenholme-Abernathy-Nwachukwu");
    f->firstname->setText("Daniel Chukwuemeka Oluwaseun Adebayo");
    f->Save->setEnabled(true);
    ASSERT_TRUE(f->SavesubjectClick());
    f->NeuePersonClick();
    ASSERT_EQ(f->ListBox1->count(), 1);
    f->ListBox1->setCurrentRow(0);
    EXPECT_EQ(f->familyname->cursorPosition(), 0);
    EXPECT_EQ(f->firstname->cursorPosition(), 0);
}

TEST_F(Anth_cf, QuestionsProtectAChangedChild) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Okafor Daniel"));
    f->PG->SetCell(sp::Gewicht, 1, "3.5");
    f->Save->setEnabled(true);
    // Another child: No drops the change.
    dialoge->ErwarteMeldung(Knopf::Nein, "changed");
    f->ListBox1->setCurrentRow(Eintrag("Lindqvist Maja"));
    EXPECT_TRUE(f->girl->isChecked());
    EXPECT_EQ(Z(sp::Datum, 1), "02.08.2022");
    EXPECT_FALSE(f->Save->isEnabled());
    // Closing a changed child: Cancel keeps the window, Yes saves and closes.
    f->PG->SetCell(sp::Gewicht, 1, "3.3");
    f->Save->setEnabled(true);
    dialoge->ErwarteMeldung(Knopf::Abbrechen, "changed");
    f->close();
    ASSERT_NE(Einzelfenster<Tanth_cf>::Instanz(), nullptr);
    dialoge->ErwarteMeldung(Knopf::Ja, "changed");
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Einzelfenster<Tanth_cf>::Instanz(), nullptr);
    f = nullptr;
    Kinddatei d(ordner.Datei(KindDateiname));
    d.Laden();
    EXPECT_EQ(d.Lies(1).zeilen[0].gewicht, "3.3");
    EXPECT_EQ(d.Lies(0).zeilen[0].gewicht, "3.4");  // the change dropped before stays dropped
}

// The family name shows without the blank the name line's split leaves on it, so text typed at
// its end joins it; a changed name of the child shown is asked about: Rename writes its block
// anew in place, No saves a new child, Cancel nothing.
TEST_F(Anth_cf, ACorrectedNameRenamesTheChildWhenAsked) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Okafor Daniel"));
    EXPECT_EQ(f->familyname->text(), "Okafor");
    f->familyname->setFocus();
    QKeyEvent ende(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(f->familyname, &ende);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    QApplication::sendEvent(f->familyname, &e);
    EXPECT_EQ(f->familyname->text(), "Okafore");
    ASSERT_TRUE(f->Save->isEnabled());
    const std::string vorher = test::Testordner::Lies(ordner.Datei(KindDateiname));

    dialoge->ErwarteMeldung(Knopf::Abbrechen, "Okafore Daniel");
    EXPECT_FALSE(f->SavesubjectClick());
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei(KindDateiname)), vorher);

    dialoge->ErwarteMeldung(Knopf::Ja, "Rename this child");
    EXPECT_TRUE(f->SavesubjectClick());
    Kinddatei d(ordner.Datei(KindDateiname));
    d.Laden();
    ASSERT_EQ(d.Anzahl(), 3u);
    EXPECT_EQ(d.Name(0), "Okafore Daniel");
    EXPECT_EQ(d.Lies(0).zeilen.size(), 10u);
    EXPECT_EQ(f->ListBox1->count(), 3);
    EXPECT_EQ(f->ListBox1->currentItem()->text(), "Okafore Daniel");
    // Only the name line changed.
    std::string erwartet = vorher;
    erwartet.replace(erwartet.find("Okafor Daniel"), 13, "Okafore Daniel");
    erwartet.replace(erwartet.find("6.3\t61.0"), 8, "6.3\t61");  // as the grid shows it
    EXPECT_EQ(test::Testordner::Lies(ordner.Datei(KindDateiname)), erwartet);

    f->firstname->setText("Dan");
    f->Save->setEnabled(true);
    dialoge->ErwarteMeldung(Knopf::Nein, "Okafore Dan");
    EXPECT_TRUE(f->SavesubjectClick());
    d.Laden();
    ASSERT_EQ(d.Anzahl(), 4u);
    EXPECT_EQ(d.Name(0), "Okafore Daniel");
    EXPECT_EQ(d.Name(3), "Okafore Dan");
    EXPECT_EQ(f->Geladen()->block, 3u);
    // Saved unchanged, no question: the name is the one of its block.
    f->Save->setEnabled(true);
    EXPECT_TRUE(f->SavesubjectClick());
    d.Laden();
    EXPECT_EQ(d.Anzahl(), 4u);
}

// What the reader of a damaged file could not take as it stood is shown once when the window
// opens, not again when the list is read anew.
TEST_F(Anth_cf, ADamagedFileIsNamedOnceAtOpening) {
    std::string s = test::Testordner::Lies(Beispiel);
    s.replace(s.find("\r\n\xA5\r\nLindqvist"), 5, "\r\nq\r\n");
    ordner.Schreibe(KindDateiname, s);
    dialoge->ErwarteMeldung(Knopf::Ok, "line 17");
    Oeffne();
    EXPECT_EQ(f->ListBox1->count(), 3);
    f->ListBox1->setCurrentRow(Eintrag("Lindqvist Maja"));
    EXPECT_EQ(f->firstname->text(), "Maja");
    EXPECT_EQ(Z(sp::Datum, 1), "02.08.2022");
    EXPECT_EQ(Z(sp::Datum, 8), "03.08.2026");
    f->ListBox1->setCurrentRow(Eintrag("Okafor Daniel"));
    EXPECT_EQ(Z(sp::Datum, 10), "13.03.2025");
    EXPECT_TRUE(Z(sp::Datum, 11).empty());
}

TEST_F(Anth_cf, DeletingAChildKeepsItInTheForm) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Lindqvist Maja"));
    dialoge->ErwarteMeldung(Knopf::Ja, "Lindqvist Maja");
    f->DeleteSubjectClick();
    EXPECT_EQ(f->ListBox1->count(), 2);
    EXPECT_EQ(f->firstname->text(), "Maja");
    EXPECT_FALSE(f->Geladen().has_value());
    EXPECT_TRUE(f->SavesubjectClick());  // a new block again
    Kinddatei d(ordner.Datei(KindDateiname));
    d.Laden();
    EXPECT_EQ(d.Anzahl(), 3u);
    EXPECT_EQ(d.Name(2), "Lindqvist Maja");

    f->ListBox1->setCurrentRow(-1);
    dialoge->ErwarteMeldung(Knopf::Ok, "select");
    f->DeleteSubjectClick();
}

TEST_F(Anth_cf, ChartsOfTheExampleChildAndThePrintout) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Achieng Grace"));
    f->WHO_button->click();
    // Rows out of order with a repeated date: the development chart sorts the grid, keeps both.
    f->PG->SetCell(sp::Datum, 9, "01.01.2024");
    f->PG->SetCell(sp::Gewicht, 9, "8.6");
    f->PG->SetCell(sp::Groesse, 9, "77.8");
    f->PG->SetCell(sp::Datum, 10, "22.01.2024");
    f->PG->SetCell(sp::Gewicht, 10, "8.5");
    f->Chart_multiClick();
    EXPECT_EQ(Z(sp::Datum, 2), "01.01.2024");
    EXPECT_EQ(Z(sp::Datum, 3), "22.01.2024");
    EXPECT_EQ(Z(sp::Datum, 4), "22.01.2024");
    EXPECT_EQ(f->Angezeigt().zeilen.size(), 10u);
    EXPECT_TRUE(f->Save->isEnabled());

    TGrafikanthro* g = Einzelfenster<TGrafikanthro>::Instanz();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Modus(), Wachstumsmodus::WA_is);
    // One point per date; the visit with oedema has no weight-for-age.
    EXPECT_EQ(g->Modell().kind.size(), 8u);
    const std::string ausgabe = Ausgabeordner();
    auto farbig = [](const QImage& b, QColor c) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixelColor(x, y) == c) return true;
        return false;
    };
    const char* namen[] = {"wachstum_WA_is.png", "wachstum_HA_is.png", "wachstum_WH_is.png"};
    for (int i = 0; i < 3; ++i) {
        g->RadioButton1Click(i);
        EXPECT_TRUE(farbig(g->Bild(), QColor(0, 255, 0))) << i;   // the child's squares
        EXPECT_TRUE(farbig(g->Bild(), QColor(0, 128, 0))) << i;   // the median
        EXPECT_TRUE(g->Bild().save(QString::fromStdString(ausgabe + namen[i])));
    }
    // Weight-for-height: the visit with oedema and the one without a height are left out.
    EXPECT_EQ(g->Modell().kind.size(), 7u);

    f->PG->SetCurrent(sp::Datum, 8);
    f->Chart_singleClick();
    EXPECT_EQ(g->Modus(), Wachstumsmodus::WA);
    const char* einzeln[] = {"wachstum_WA.png", "wachstum_HA.png", "wachstum_WH.png"};
    for (int i = 0; i < 3; ++i) {
        g->RadioButton1Click(i);
        ASSERT_EQ(g->Modell().kind.size(), 1u) << i;
        EXPECT_TRUE(g->Bild().save(QString::fromStdString(ausgabe + einzeln[i])));
    }
    EXPECT_TRUE(f->grab().save(QString::fromStdString(ausgabe + "kindfenster.png")));

    // Clipboard and printout.
    dialoge->ErwarteMeldung(Knopf::Ok, "clipboard");
    g->Button1Click();
    std::string datei;
    SetzeAusgabeumgebung({[](const std::string&, const std::vector<std::string>&) { return false; },
                          [&datei](const std::string& pfad) { datei = pfad; }, {}});
    f->DruckenClick();
    const std::string rtf = test::Testordner::Lies(datei);
    EXPECT_NE(rtf.find("Achieng"), std::string::npos);
    EXPECT_NE(rtf.find("25.03.2024\\tab 9.3\\tab 78.3\\tab y\\tab "), std::string::npos);
    EXPECT_EQ(rtf.find("01.01.2024", rtf.find("01.01.2024") + 1), std::string::npos);
    SetzeAusgabeumgebung({});
}

TEST_F(Anth_cf, RowsAreInsertedAndDeletedWithoutLoss) {
    MitBeispiel();
    Oeffne();
    f->ListBox1->setCurrentRow(Eintrag("Lindqvist Maja"));
    f->PG->SetCurrent(sp::Gewicht, 3);
    f->Zeile_einfuegenClick();
    EXPECT_EQ(Z(sp::Datum, 3), "05.10.2022");  // the date of the row above
    EXPECT_TRUE(Z(sp::Gewicht, 3).empty());
    EXPECT_EQ(Z(sp::Datum, 9), "03.08.2026");
    EXPECT_EQ(f->Angezeigt().zeilen.size(), 9u);
    f->DeleteRow1Click();
    EXPECT_EQ(Z(sp::Datum, 3), "03.02.2023");
    EXPECT_EQ(f->Angezeigt().zeilen.size(), 8u);
    EXPECT_TRUE(f->Save->isEnabled());
}

TEST_F(Anth_cf, TheHelpButtonOpensTheWindowsPage) {
    const std::string hilfe = std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/help/";
    SetzeHilfeOrdner(hilfe);
    Oeffne();
    f->BitBtn2->click();
    EXPECT_EQ(AktuelleHilfeseite(), "anthropometrie.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(hilfe + "anthropometrie.html"));
    SchliesseHilfe();
}

}  // namespace
}  // namespace kestrum
