// The energy window and its weight chart offscreen: typed person values, the 1440-minute day,
// the plan marked modified with its analysis brought up to date, the charts, the import of a
// plan's person data, the reset and the report.
#include "DiaetFixture.h"
#include "core/Befehle.h"
#include "core/Energie.h"
#include "core/Start.h"
#include "diets/Energiefenster.h"
#include "diets/GewichtsverlaufFenster.h"
#include "plan/Ausdruck.h"
#include "plan/Plandatei.h"
#include "platform/Datei.h"
#include "platform/Hilfe.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace kestrum::test {
namespace {

void Taste(QWidget* feld, int taste, const QString& text) {
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QApplication::sendEvent(feld, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
    QApplication::sendEvent(feld, &los);
}

// Replaces the field's text by typing, key by key; a number field's entry is finished with Enter.
void TippeOhneEnter(QWidget* feld, const QString& text) {
    feld->setFocus();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(feld)) s->selectAll();
    if (auto* l = qobject_cast<QLineEdit*>(feld)) l->selectAll();
    for (QChar c : text) Taste(feld, c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode(), QString(c));
}

void Tippe(QWidget* feld, const QString& text) {
    TippeOhneEnter(feld, text);
    if (qobject_cast<QAbstractSpinBox*>(feld)) Taste(feld, Qt::Key_Return, QStringLiteral("\r"));
}

class EnergieFenster : public DiaetFenster {
protected:
    void SetUp() override {
        DiaetFenster::SetUp();
        Sprachtexte[95] = "The assessment needs a height above 100 cm.";
        Sprachtexte[119] = "No weight loss advisable.";
        Sprachtexte[571] = "Reset the activities?";
        Sprachtexte[291] = "Import the personal data of a plan";
        Sprachtexte[1188] = "The file holds no personal data.";
        Sprachtexte[462] = "The chart has been copied to the clipboard.";
        for (int i = 573; i <= 581; ++i) Sprachtexte[i] = "[ 1] Row " + std::to_string(i - 572);
        Sprachtexte[573] = "[ 0] Sleeping";
        Sprachtexte[574] = "[ 2] Sitting";
        Aktivitaetsliste1[1] = "[ 0] Sleeping";
        Aktivitaetsliste1[2] = "[ 8] Walking";
        Aktivitaetsliste1[3] = "[16] Cycling";
        Aktivitaetsliste2[1] = "[37] Running";
        NaehrstoffTabelle[1].einheit = "kcal";
        Einstellungen.diaetEnergie1 = 1000;
        Einstellungen.diaetEnergie2 = 1500;
        StandardPerson();  // 170 cm, 65 kg, 37 years, female, 420 min sleep, 1020 sitting
    }

    TEnergy* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Energiebedarf));
        return Einzelfenster<TEnergy>::Instanz();
    }
    static int Minuten(int zeile) { return Personendaten.Aktivitaeten[zeile].minuten; }
    std::string Energiezeile() const { return m->ListBox1->count() > 2 ? m->ListBox1->item(2)->text().toStdString() : ""; }
};

TEST_F(EnergieFenster, ChangesReachThePlanWindowWhichOffersToSave) {
    OeffnePlanfenster();
    AendereDenPlan();
    m->SetzeGeaendert(false);
    Anzeigemodus = "G%";
    AngezeigteEnergie = -1;
    m->FormActivate();
    const std::string vorher = Energiezeile();
    ASSERT_FALSE(vorher.empty());

    TEnergy* e = Oeffne();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(m->Geaendert());  // opening changes nothing
    Tippe(e->Edit3, "80");
    EXPECT_EQ(Personendaten.Gewicht, 80);
    e->ComboBox[0]->setCurrentIndex(3);  // row 3: cycling, 16 kJ per kg and hour
    emit e->ComboBox[0]->activated(3);
    Tippe(e->LZ[2], "60");
    EXPECT_EQ(Minuten(3), 60);
    EXPECT_EQ(Minuten(2), 960);  // taken from sitting
    EXPECT_EQ(e->LZ[1]->value(), 960);
    EXPECT_TRUE(m->Geaendert());
    e->close();

    // The reference intake follows the requirement of the more active person: the plan covers a
    // smaller share of it.
    EXPECT_NE(Energiezeile(), vorher);
    EXPECT_TRUE(m->Geaendert());
    SkriptDialogeScope s;
    s->ErwarteMeldung(Knopf::Abbrechen, Text(108));
    EXPECT_FALSE(m->FormClose());
    EXPECT_TRUE(s->AllesBeantwortet());
}

TEST_F(EnergieFenster, ClosingWithoutAChangeLeavesThePlanUnmodified) {
    OeffnePlanfenster();
    m->SetzeGeaendert(false);
    TEnergy* e = Oeffne();
    e->close();
    EXPECT_FALSE(m->Geaendert());
    // A name typed in the window is taken on any way of closing; "#" would split the plan's
    // person line and becomes a blank.
    e = Oeffne();
    Tippe(e->Name, "Ann#Lee");
    EXPECT_EQ(e->Name->text(), "Ann Lee");
    e->close();
    EXPECT_EQ(Personendaten.PersonName, "Ann Lee");
    EXPECT_TRUE(m->Geaendert());
}

TEST_F(EnergieFenster, TypedValuesOutsideThePersonLineAreRefusedProgramValuesShown) {
    // A child's data from a plan file lies below the up-downs' minima and stays as it is.
    Personendaten.Alter = 5;
    Personendaten.Groesse = 110;
    Personendaten.Gewicht = 18;
    TEnergy* e = Oeffne();
    EXPECT_EQ(e->Edit1->value(), 5);
    EXPECT_EQ(e->Edit2->value(), 110);
    EXPECT_EQ(e->Edit3->value(), 18);
    EXPECT_EQ(Personendaten.Gewicht, 18);

    struct Fall {
        QSpinBox* feld;
        const char* getippt;
        int erwartet;
    };
    const Fall faelle[] = {
        {e->Edit3, "0", 18},      // no weight 0: the previous value stays
        {e->Edit3, "1000", 100},  // the fourth digit does not fit the person line
        {e->Edit1, "100", 10},
        {e->Edit2, "abc", 110},
        {e->Edit4, "150", 15},    // body fat 0..99
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        Tippe(f.feld, f.getippt);
        EXPECT_EQ(f.feld->value(), f.erwartet);
    }
    EXPECT_EQ(Personendaten.Gewicht, 100);
    EXPECT_EQ(Personendaten.Alter, 10);
    EXPECT_EQ(Personendaten.Groesse, 110);
    EXPECT_EQ(Personendaten.Koerperfett, 15);
    // The arrows keep to the up-down's range.
    e->Edit3->setValue(499);
    e->Edit3->stepBy(5);
    EXPECT_EQ(e->Edit3->value(), 500);
    e->Edit2->setValue(110);
    e->Edit2->stepBy(1);
    EXPECT_EQ(e->Edit2->value(), 120);
}

TEST_F(EnergieFenster, WorkLevelAndMinutesKeepTheDay) {
    TEnergy* e = Oeffne();
    e->mittel->click();
    EXPECT_EQ(Personendaten.PalProzent, 165);
    EXPECT_EQ(Minuten(2), 0);
    EXPECT_EQ(Minuten(1), 1440);
    Tippe(e->LZ[3], "60");  // with a work level the minutes come from sleep
    EXPECT_EQ(Minuten(1), 1380);
    Tippe(e->LZ[2], "1440");  // more than sleep holds: the typed row gives way
    EXPECT_EQ(Minuten(1), 0);
    EXPECT_EQ(Minuten(3), 1380);
    EXPECT_EQ(e->LZ[2]->value(), 1380);
    EXPECT_EQ(Minuten(4), 60);

    // An activity chosen for row 3 counts its rate; the panel shows the row's energy:
    // 1380 min x 8 kJ/kg/h x 65 kg = 11960 kJ = 2859 kcal.
    e->ComboBox[0]->setCurrentIndex(2);
    emit e->ComboBox[0]->activated(2);
    EXPECT_EQ(Personendaten.Aktivitaeten[3].name, "[ 8] Walking");
    EXPECT_EQ(Personendaten.Aktivitaeten[3].rate, 8);
    EXPECT_EQ(e->Panel[2]->text(), "2859");
    // A heading counts nothing and the row keeps its activity.
    e->ComboBox[0]->setCurrentIndex(0);
    emit e->ComboBox[0]->activated(0);
    EXPECT_EQ(Personendaten.Aktivitaeten[3].rate, 0);
    EXPECT_EQ(Personendaten.Aktivitaeten[3].name, "[ 8] Walking");

    SkriptDialogeScope s;
    s->ErwarteMeldung(Knopf::Ja, "Reset the activities?");
    e->Button3->click();
    EXPECT_TRUE(s->AllesBeantwortet());
    EXPECT_EQ(Personendaten.PalProzent, 100);
    EXPECT_EQ(Minuten(1), 420);
    EXPECT_EQ(Minuten(2), 1020);
    EXPECT_EQ(Minuten(3), 0);
    EXPECT_FALSE(e->mittel->isChecked());
}

TEST_F(EnergieFenster, BmiBarAndValues) {
    Personendaten.Alter = 30;
    TEnergy* e = Oeffne();  // 65 kg, 170 cm: BMI 22.5, mark at x 50
    EXPECT_EQ(e->Label42->text(), "BMI (20-25)");
    EXPECT_EQ(e->Label52->text().trimmed(), "22,5");
    const QImage& b = e->Balkenbild();
    const QColor rot(255, 0, 0), gruen(0, 255, 0), blau(0, 0, 255);
    EXPECT_EQ(b.pixelColor(39, 10), rot);
    EXPECT_EQ(b.pixelColor(40, 10), gruen);
    EXPECT_EQ(b.pixelColor(48, 10), gruen);
    EXPECT_EQ(b.pixelColor(49, 10), blau);
    EXPECT_EQ(b.pixelColor(50, 10), blau);
    EXPECT_EQ(b.pixelColor(59, 10), gruen);
    EXPECT_EQ(b.pixelColor(60, 10), rot);
    EXPECT_FALSE(e->Summe_Label->text().isEmpty());
    EXPECT_TRUE(e->Summe_Label->text().endsWith("kcal/day"));
    // The options switch to kJ while the window is open.
    Einstellungen.energieFaktor = 1;
    NaehrstoffTabelle[1].einheit = "kJ  ";
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_TRUE(e->Summe_Label->text().endsWith("kJ/day")) << e->Summe_Label->text().toStdString();
}

TEST_F(EnergieFenster, WeightLossChartRefusedNearTheBandOpenedAboveIt) {
    Personendaten.Alter = 30;
    Personendaten.Gewicht = 55;  // lower band weight 57.8 kg
    TEnergy* e = Oeffne();
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, "No weight loss advisable.");
        e->Button1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(e->Gewichtsgrafik(), nullptr);

    Tippe(e->Edit3, "80");
    e->Button1->click();
    TGrafikFormG* g = e->Gewichtsgrafik();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Modus(), Verlaufsmodus::Abnahme);
    EXPECT_EQ(g->wunschgew->value(), 65);  // the reference weight 65.025 kg
    EXPECT_EQ(g->Energien(), (std::array<int, 2>{1000, 1500}));  // the settings' defaults
    // The slower diet's curve ends at the target weight, at the end of the day axis.
    const Verlaufskurve& rot = g->Grafik().kurven[1];
    ASSERT_FALSE(rot.punkte.empty());
    EXPECT_EQ(rot.punkte.back().x, 560);
    EXPECT_GE(rot.punkte.back().y, 336);
    EXPECT_LE(rot.punkte.back().y, 345);
    EXPECT_LT(rot.letztesGewicht, 65.0);
    EXPECT_EQ(g->Bild().size(), QSize(VerlaufBreite, VerlaufHoehe));

    // Another window's hand-over text does not stop the chart's handlers.
    Uebergabetext = "multiple";
    g->wunschgew->setValue(66);
    EXPECT_LT(g->Grafik().kurven[1].letztesGewicht, 66.0);
    Uebergabetext.clear();
    {
        SkriptDialogeScope s;
        s->ErwarteMeldung(Knopf::Ok, "clipboard");
        g->Button1->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(QGuiApplication::clipboard()->image(), g->Bild());

    // A target on the wrong side draws no curves and no error.
    g->wunschgew->setValue(85);
    EXPECT_FALSE(g->Grafik().gueltig);
    EXPECT_TRUE(g->Grafik().kurven[1].punkte.empty());
    g->wunschgew->setValue(65);

    // Energies must lie below the requirement at the desired weight: 3000 steps down below it
    // in hundreds, and both are kept in the settings.
    const double grenze = BerechneEnergiebedarf(Personendaten, 65).Energiebedarfswert / 4.184;
    Tippe(g->diaet2, "3000");
    EXPECT_LT(g->diaet2->value(), grenze);
    EXPECT_GE(g->diaet2->value(), grenze - 100);
    EXPECT_EQ(g->diaet2->value() % 100, 0);
    EXPECT_EQ(Einstellungen.diaetEnergie2, g->diaet2->value());
    EXPECT_EQ(g->Energien()[1], g->diaet2->value());
}

TEST_F(EnergieFenster, AChartEnergyTypedBelowItsLowestIsTakenAsTheLowest) {
    Personendaten.Alter = 30;
    Personendaten.Gewicht = 80;
    TEnergy* e = Oeffne();
    e->Button1->click();
    TGrafikFormG* g = e->Gewichtsgrafik();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Energien(), (std::array<int, 2>{1000, 1500}));
    auto legende = [g] {
        std::vector<std::string> t;
        for (const Verlaufstext& v : g->Grafik().texte)
            if (v.text.find(" kcal") != std::string::npos) t.push_back(v.text);
        return t;
    };
    // While it is typed, nothing below the lowest is drawn or kept.
    TippeOhneEnter(g->diaet1, "50");
    EXPECT_EQ(g->Energien()[0], 1000);
    EXPECT_EQ(Einstellungen.diaetEnergie1, 1000);
    // Tab leaves the field.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(g->diaet1, &weg);
    EXPECT_EQ(g->diaet1->value(), 100);
    EXPECT_EQ(g->diaet1->text(), QStringLiteral("100"));
    EXPECT_EQ(g->Energien()[0], 100);
    EXPECT_EQ(Einstellungen.diaetEnergie1, 100);
    EXPECT_EQ(legende(), (std::vector<std::string>{"100 kcal", "1500 kcal"}));
    // Typed whole and entered, a value above the lowest is taken as it stands.
    Tippe(g->diaet1, "150");
    EXPECT_EQ(g->Energien()[0], 150);
    EXPECT_EQ(legende(), (std::vector<std::string>{"150 kcal", "1500 kcal"}));
}

TEST_F(EnergieFenster, ChartDrivesWorkLevelAndRowNine) {
    Personendaten.Alter = 30;
    TEnergy* e = Oeffne();
    const person_typ vorher = Personendaten;
    e->Button9->click();  // gain: no condition
    TGrafikFormG* g = e->Gewichtsgrafik();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Modus(), Verlaufsmodus::Zunahme);
    EXPECT_EQ(g->wunschgew->value(), 75);
    EXPECT_EQ(g->Energien()[1] - g->Energien()[0], 500);
    EXPECT_TRUE(GleichePerson(Personendaten, vorher));  // opening the chart changes nothing

    // An extra activity of 30 minutes becomes row 9 and comes from sitting.
    g->ComboBox1->setCurrentIndex(3);  // [16] Cycling
    emit g->ComboBox1->activated(3);
    Tippe(g->min, "30");
    EXPECT_EQ(Personendaten.Aktivitaeten[9].name, "[16] Cycling");
    EXPECT_EQ(Personendaten.Aktivitaeten[9].rate, 16);
    EXPECT_EQ(Minuten(9), 30);
    EXPECT_EQ(Minuten(2), 990);
    EXPECT_EQ(e->LZ[8]->value(), 30);
    EXPECT_EQ(e->ComboBox[6]->currentText(), "[16] Cycling");
    // The chart's work level is the energy window's; sitting goes to sleep.
    g->schwer->click();
    EXPECT_EQ(Personendaten.PalProzent, 185);
    EXPECT_TRUE(e->schwer->isChecked());
    EXPECT_EQ(Minuten(2), 0);
    EXPECT_EQ(Minuten(1), 1410);
    EXPECT_EQ(Minuten(9), 30);

    // Gain energies below the requirement at the target leave the chart as it was.
    const auto gezeichnet = g->Energien();
    g->diaet1->setValue(500);
    EXPECT_EQ(g->Energien(), gezeichnet);
    e->close();
    EXPECT_FALSE(g->isVisible());
}

TEST_F(EnergieFenster, ImportTakesThePersonOfAPlanFile) {
    OeffnePlanfenster();
    m->SetzeGeaendert(false);
    person_typ p = Personendaten;
    p.Tage = 7;
    p.Empfehlungsgruppe = 3;
    p.Groesse = 182;
    p.Gewicht = 91;
    p.Alter = 44;
    p.Geschlecht = "m";
    p.PersonName = "Ben";
    p.PalProzent = 145;
    p.Aktivitaeten[1].minuten = 1380;
    p.Aktivitaeten[2].minuten = 0;
    p.Aktivitaeten[4] = {"[ 8] Walking", 8, 60};
    p.Koerperfett = 24;
    AnthroFelder a;
    a.geschlecht = "m";
    std::string text = "100\tB100001\tApple\t\r\n";
    SchreibePersonZeilen(text, p, a);
    text.insert(text.size() - 2, "Week of Ben");
    const std::string pfad = testordner.Schreibe("ben.epl", text);

    TEnergy* e = Oeffne();
    {
        SkriptDialogeScope s;
        s->ErwarteOeffnen(pfad);
        s->ErwarteMeldung(Knopf::Ja, "Reset the activities?");
        e->Button5->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(Personendaten.Gewicht, 91);
    EXPECT_EQ(Personendaten.Geschlecht, "m");
    EXPECT_EQ(Personendaten.PersonName, "Ben");
    EXPECT_EQ(Personendaten.PalProzent, 145);
    EXPECT_EQ(Minuten(4), 60);
    EXPECT_EQ(Personendaten.Koerperfett, 24);
    EXPECT_EQ(Personendaten.PlanInfo, "Week of Ben");
    EXPECT_EQ(e->Edit3->value(), 91);
    EXPECT_TRUE(e->maennlich->isChecked());
    EXPECT_TRUE(e->leicht->isChecked());
    EXPECT_EQ(e->Name->text(), "Ben");
    EXPECT_EQ(m->Edit1->value(), 7);
    EXPECT_EQ(m->ComboBox1->currentIndex(), 2);
    EXPECT_EQ(Einstellungen.letzterOrdner, ordner);
    EXPECT_TRUE(m->Geaendert());

    // A file without a person line: the reset values stay and the plan information is emptied.
    const std::string leer = testordner.Schreibe("rows.epl", "100\tB100001\tApple\t\r\n");
    {
        SkriptDialogeScope s;
        s->ErwarteOeffnen(leer);
        s->ErwarteMeldung(Knopf::Ja, "Reset the activities?");
        s->ErwarteMeldung(Knopf::Ok, "no personal data");
        e->Button5->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(Personendaten.PalProzent, 100);
    EXPECT_EQ(Minuten(1), 420);
    EXPECT_EQ(Minuten(4), 0);
    EXPECT_EQ(Personendaten.PlanInfo, "");
    EXPECT_EQ(Personendaten.Gewicht, 91);  // not part of the reset

    // A child's line that is no numbers is skipped before anything is asked; the person line
    // and the plan information are imported.
    std::vector<std::string> zeilen = TeileZeilen(text);
    size_t personZeile = 0;
    while (zeilen[personZeile].empty() || zeilen[personZeile][0] != 'a') ++personZeile;
    zeilen[personZeile + 1] = "eleven\tMarch\t2020\t";
    const std::string kaputt = testordner.Schreibe("ben-child.epl", VerbindeZeilen(zeilen));
    {
        SkriptDialogeScope s;
        s->ErwarteOeffnen(kaputt);
        s->ErwarteMeldung(Knopf::Ja, "Reset the activities?");
        e->Button5->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(Personendaten.PersonName, "Ben");
    EXPECT_EQ(Personendaten.PalProzent, 145);
    EXPECT_EQ(Minuten(4), 60);
    EXPECT_EQ(Personendaten.PlanInfo, "Week of Ben");
    EXPECT_TRUE(e->leicht->isChecked());
}

// A notes file picked by mistake is refused before the question to reset: the activities and
// the work level stay as they were, and the file is left alone.
TEST_F(EnergieFenster, ImportOfAFileThatIsNoPlanChangesNothing) {
    Personendaten.PalProzent = 165;
    Personendaten.Aktivitaeten[1].minuten = 1380;
    Personendaten.Aktivitaeten[2].minuten = 0;
    Personendaten.Aktivitaeten[4] = {"[ 8] Walking", 8, 60};
    const std::string notizen = "Call Anna on Monday about her food diary\r\n";
    const std::string pfad = testordner.Schreibe("notes.txt", notizen);
    TEnergy* e = Oeffne();
    {
        SkriptDialogeScope s;
        s->ErwarteOeffnen(pfad);
        s->ErwarteMeldung(Knopf::Ok);
        e->Button5->click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    EXPECT_EQ(Personendaten.PalProzent, 165);
    EXPECT_EQ(Minuten(1), 1380);
    EXPECT_EQ(Minuten(4), 60);
    EXPECT_TRUE(e->mittel->isChecked());
    EXPECT_EQ(test::Testordner::Lies(pfad), notizen);
}

// Bert's plan open, the energy window and the loss chart showing him, then File > New: both show
// the new plan's person at once, and what the chart sets next goes into the new person only.
TEST_F(EnergieFenster, ANewPlanReachesTheOpenEnergyWindowAndChart) {
    OeffnePlanfenster();
    person_typ bert = Personendaten;
    bert.Groesse = 180;
    bert.Gewicht = 90;
    bert.Alter = 50;
    bert.Geschlecht = "m";
    bert.PersonName = "Bert";
    std::string text = "100\tB100001\tApple\t\r\n";
    SchreibePersonZeilen(text, bert, AnthroFelder{});
    const std::string pfad = testordner.Schreibe("bert.epl", text);
    {
        SkriptDialogeScope s;
        s->ErwarteOeffnen(pfad);
        m->ffnen1Click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    TEnergy* e = Oeffne();
    EXPECT_EQ(e->Edit3->value(), 90);
    e->Button1->click();
    TGrafikFormG* g = e->Gewichtsgrafik();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->wunschgew->value(), 79);  // Bert's reference weight

    m->Neu1Click();
    EXPECT_EQ(e->Name->text(), "");
    EXPECT_EQ(e->Edit2->value(), 170);
    EXPECT_EQ(e->Edit3->value(), 65);
    EXPECT_TRUE(e->weiblich->isChecked());
    EXPECT_EQ(g->wunschgew->value(), 60);  // the new person's lower band weight 59.8 kg
    EXPECT_LT(g->Grafik().kurven[1].letztesGewicht, 61.0);
    EXPECT_FALSE(m->Geaendert());

    g->leicht->click();
    EXPECT_EQ(Personendaten.PalProzent, 145);
    EXPECT_EQ(Personendaten.Groesse, 170);
    EXPECT_EQ(Personendaten.Gewicht, 65);
    EXPECT_EQ(Personendaten.Alter, 37);
    EXPECT_EQ(Personendaten.Geschlecht, "w");
    EXPECT_GT(g->Grafik().kurven[1].letztesGewicht, 55.0);
    e->close();
    EXPECT_EQ(Personendaten.PersonName, "");

    const std::string neu = Pfad("new.epl");
    {
        SkriptDialogeScope s;
        s->ErwarteSpeichern(neu);
        m->Speichernunter1Click();
        EXPECT_TRUE(s->AllesBeantwortet());
    }
    const std::string datei = test::Testordner::Lies(neu);
    EXPECT_EQ(datei.rfind("a 1 1170 6537w#1440 0", 0), 0u) << datei;  // an empty plan: the person line first
    EXPECT_EQ(datei.find("Bert"), std::string::npos);
}

// The weight corrected in the letter options shows in the open energy window at once.
TEST_F(EnergieFenster, PersonDataChangedInTheLetterOptionsShowAtOnce) {
    OeffnePlanfenster();
    TEnergy* e = Oeffne();
    {
        // The folder has no comment.dat: the letter says what it leaves out.
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "comment.dat");
        ASSERT_TRUE(FuehreBefehlAus(befehle::Beratungsbrief));
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    ASSERT_NE(ausdruck, nullptr);
    ausdruck->Edit3->setValue(80);
    EXPECT_EQ(Personendaten.Gewicht, 80);
    EXPECT_EQ(e->Edit3->value(), 80);
    delete ausdruck.data();
}

// A field typed writes that field: the others may show person data another window changed since.
TEST_F(EnergieFenster, TypingWritesOnlyTheFieldTyped) {
    TEnergy* e = Oeffne();
    Personendaten.Gewicht = 77;
    Personendaten.Aktivitaeten[1].minuten = 480;
    Personendaten.Aktivitaeten[2].minuten = 960;
    Tippe(e->Edit1, "40");
    EXPECT_EQ(Personendaten.Alter, 40);
    EXPECT_EQ(Personendaten.Gewicht, 77);
    EXPECT_EQ(Minuten(1), 480);
    EXPECT_EQ(e->Edit3->value(), 77);  // and the window shows them now
    EXPECT_EQ(e->LZ[1]->value(), 960);
    // Another window that says so is followed at once.
    Personendaten.Groesse = 160;
    Melde(ereignisse::PersonGeaendert);
    EXPECT_EQ(e->Edit2->value(), 160);
}

// The 1440-minute rule works on the value typed, once it is typed: 1400 minutes in row 3 of the
// default day take sleep and the rest from sitting.
TEST_F(EnergieFenster, MinutesAreBalancedWhenTheValueIsTyped) {
    TEnergy* e = Oeffne();
    TippeOhneEnter(e->LZ[2], "1400");
    EXPECT_EQ(Minuten(2), 1020);  // nothing moved digit by digit
    EXPECT_EQ(Minuten(3), 0);
    Taste(e->LZ[2], Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Minuten(3), 1400);
    EXPECT_EQ(Minuten(2), 40);
    EXPECT_EQ(Minuten(1), 0);
    EXPECT_EQ(e->LZ[1]->value(), 40);
    EXPECT_EQ(e->LZ[0]->value(), 0);
    // Closing finishes an entry still being typed.
    TippeOhneEnter(e->LZ[3], "20");
    e->close();
    EXPECT_EQ(Minuten(4), 20);
    EXPECT_EQ(Minuten(2), 20);
}

TEST_F(EnergieFenster, ReportGoesToTheWordProcessorAndReopeningShowsNewData) {
    TEnergy* e = Oeffne();
    Tippe(e->Name, "Cleo");
    e->Button2->click();
    ASSERT_EQ(gestartet.size(), 1u);
    const std::string rtf = LiesDateiText(Programmordner + "noname.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Cleo"), std::string::npos);
    SetzeHilfeOrdner(std::string(KESTRUM_SOURCE_DIR) + "/data/delivered/help/");
    e->BitBtn2->click();
    EXPECT_EQ(AktuelleHilfeseite(), "energie.html");
    SchliesseHilfe();

    // Closed, changed elsewhere, opened again: the window shows the new data.
    e->close();
    Personendaten.Gewicht = 77;
    e = Oeffne();
    EXPECT_EQ(e->Edit3->value(), 77);
}

}  // namespace
}  // namespace kestrum::test
