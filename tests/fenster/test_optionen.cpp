// The options window offscreen: every control against the settings record and the file it
// writes, with the office search on a PATH the test controls.
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "fenster/Optionen.h"
#include "core/Zustand.h"
#include "platform/BinIO.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kestrum;
namespace fs = std::filesystem;

namespace {

// How often the window announced a change of the settings.
int neuAufgebaut = 0;
BeobachterRegistrierung zaehler(ereignisse::EinstellungenGeaendert, [] { ++neuAufgebaut; });

class OptionenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobalState();
        ordner_ = ordnerTest_.Pfad();
        fs::create_directories(ordner_ / "bin");
        for (int k = 1; k <= MaxNaehrstoffe; ++k) NaehrstoffTabelle[k].name = "Nutrient " + std::to_string(k);
        NaehrstoffTabelle[1].name = "Energy";
        NaehrstoffTabelle[3].name = "Protein";
        NaehrstoffTabelle[1].einheit = "kcal";
        Sprachtexte[389] = "Choose a template.";
        Sprachtexte[433] = "No office suite.";
        Sprachtexte[1185] = "Path too long:";
        Einstellungen.energieFaktor = 4.184f;
        Einstellungen.textprogrammArt = "ww";
        Einstellungen.textprogramm = "/opt/word/WINWORD";
        Einstellungen.wordVorlage = Programmordner + "brief.dot";
        Einstellungen.grafikDruck = 'n';
        Einstellungen.referenzModus = 'B';
        Einstellungen.portionsSpalte = 0;
        Einstellungen.druckNaehrstoff1 = 1;
        Einstellungen.druckNaehrstoff2 = 5;
        neuAufgebaut = 0;
    }
    void TearDown() override {
        ResetGlobalState();
    }
    // An executable the office search finds on the test's PATH.
    std::string Programm(const std::string& name) {
        fs::path p = ordner_ / "bin" / name;
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    einstellung_typ Datei() {
        Bytes b = LiesDateiBytes(Programmordner + Einstellungsdateiname);
        EXPECT_EQ(b.size(), 2 * einstellung_typ::Groesse);
        return einstellung_typ::AusBytes(b.data());
    }
    static std::string T(const QLineEdit* e) { return e->text().toStdString(); }

    test::Testordner ordnerTest_;
    fs::path ordner_;
    // No office suite on this PATH unless a test puts one there.
    test::Suchpfad suchpfad_{ordnerTest_.Datei("bin")};
};

TEST(OptionenRegeln, DruckNaehrstoffWahl) {
    struct Fall {
        int position;
        uint8_t anderer;
        bool genommen;
        uint8_t ergebnis;
    } faelle[] = {
        {0, 5, true, 1},      // first item: energy
        {223, 5, true, 224},  // last nutrient
        {224, 5, true, 225},  // the empty item: none
        {4, 5, false, 9},     // the other field's nutrient
        {224, 225, false, 9}, // "none" twice is the same choice as well
        {-1, 5, false, 9},    // nothing chosen: never nutrient 0
        {225, 5, false, 9},   // past the list
    };
    for (const Fall& f : faelle) {
        uint8_t ziel = 9;
        EXPECT_EQ(WaehleDruckNaehrstoff(f.position, f.anderer, ziel), f.genommen) << f.position;
        EXPECT_EQ(ziel, f.ergebnis) << f.position;
    }
}

TEST(OptionenRegeln, VorlageUndFeldlaenge) {
    EXPECT_TRUE(VorlageMoeglich("C:\\Office\\WinWord.exe"));
    EXPECT_FALSE(VorlageMoeglich("/usr/bin/lowriter"));
    EXPECT_FALSE(VorlageMoeglich(""));
    std::string b;
    EXPECT_TRUE(PasstInFeld(QString(80, 'a'), 80, b));
    EXPECT_EQ(b.size(), 80u);
    EXPECT_FALSE(PasstInFeld(QString(81, 'a'), 80, b));
    EXPECT_TRUE(PasstInFeld(QString::fromUtf8("/home/j\xC3\xBCrgen/x"), 80, b));  // ü is one byte
    EXPECT_EQ(b, "/home/j\xFCrgen/x");
    EXPECT_FALSE(PasstInFeld(QString::fromUtf8("/home/\xE6\x9D\x8E/x"), 80, b));  // no such byte
}

TEST_F(OptionenTest, FuelltDieControlsAusDenEinstellungen) {
    Einstellungen.grafikDruck = 'g';
    Einstellungen.referenzModus = 'D';
    Einstellungen.portionsSpalte = 100;
    Einstellungen.druckNaehrstoff2 = 225;
    TOptionen w;
    EXPECT_TRUE(w.kcal->isChecked());
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_FALSE(w.RadioButton1->isChecked());
    // The search result is replaced by the stored program, the template survives it.
    EXPECT_EQ(T(w.Edit1), "/opt/word/WINWORD");
    EXPECT_EQ(T(w.Edit2), Programmordner + "brief.dot");
    EXPECT_TRUE(w.CheckBox6->isChecked());
    EXPECT_TRUE(w.RadioButton4->isChecked());
    EXPECT_TRUE(w.CheckBox5->isChecked());
    EXPECT_EQ(T(w.Edit3), "Energy");
    EXPECT_EQ(T(w.Edit4), "");
    EXPECT_EQ(w.ComboBox1->count(), 225);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(w.ComboBox1->itemText(224), "");
}

// A slot the description file leaves unnamed is not offered: it would print a blank column.
// Each entry still chooses its own nutrient.
TEST_F(OptionenTest, OnlyNamedNutrientsAreOfferedForThePrintout) {
    NaehrstoffTabelle[2].name.clear();
    NaehrstoffTabelle[4].name.clear();
    TOptionen w;
    EXPECT_EQ(w.ComboBox1->count(), 223);
    for (int i = 0; i + 1 < w.ComboBox1->count(); ++i) EXPECT_FALSE(w.ComboBox1->itemText(i).isEmpty()) << i;
    EXPECT_EQ(w.ComboBox1->itemText(1), "Protein");
    w.ComboBox1->setCurrentIndex(1);
    w.Button3Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 3);
    w.ComboBox1->setCurrentIndex(2);  // nutrient 5, the second one already
    w.Button3Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 3);
    w.ComboBox1->setCurrentIndex(3);
    w.Button4Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff2, 6);
    w.ComboBox1->setCurrentIndex(w.ComboBox1->count() - 1);
    w.Button4Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff2, 225);
}

TEST_F(OptionenTest, KilojouleUndSchliessen) {
    TOptionen w;
    w.kJ->setChecked(true);
    w.RadioButton4->setChecked(true);
    w.CheckBox5->setChecked(true);
    w.show();
    w.BitBtn1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FLOAT_EQ(Einstellungen.energieFaktor, 1.0f);
    EXPECT_EQ(NaehrstoffTabelle[1].einheit, "kJ  ");
    EXPECT_EQ(neuAufgebaut, 1);
    einstellung_typ d = Datei();
    EXPECT_FLOAT_EQ(d.energieFaktor, 1.0f);
    EXPECT_EQ(d.referenzModus, 'D');
    EXPECT_EQ(d.portionsSpalte, 100);
    EXPECT_EQ(d.textprogrammArt, "ww");
    EXPECT_EQ(d.textprogramm, "/opt/word/WINWORD");
    // And back.
    TOptionen w2;
    EXPECT_TRUE(w2.kJ->isChecked());
    w2.kcal->setChecked(true);
    w2.BitBtn1Click();
    EXPECT_FLOAT_EQ(Einstellungen.energieFaktor, 4.184f);
    EXPECT_EQ(NaehrstoffTabelle[1].einheit, "kcal");
    EXPECT_EQ(neuAufgebaut, 2);
}

// The two reduced diets of the letter and the weight chart are stored in the display unit: a
// change of unit keeps their energy (1000 kcal = 4184 kJ, to the hundred 4200).
TEST_F(OptionenTest, ReducedDietsKeepTheirEnergyWhenTheUnitChanges) {
    Einstellungen.diaetEnergie1 = 1000;
    Einstellungen.diaetEnergie2 = 1500;
    TOptionen w;
    w.kJ->setChecked(true);
    w.BitBtn1Click();
    EXPECT_EQ(Einstellungen.diaetEnergie1, 4200);
    EXPECT_EQ(Einstellungen.diaetEnergie2, 6300);  // 6276 kJ
    EXPECT_EQ(Datei().diaetEnergie1, 4200);
    // Closing again without a change of unit leaves them.
    TOptionen w2;
    w2.BitBtn1Click();
    EXPECT_EQ(Einstellungen.diaetEnergie1, 4200);
    // And back: 4200 kJ = 1003.8 kcal, 6300 kJ = 1505.7 kcal.
    w2.kcal->setChecked(true);
    w2.BitBtn1Click();
    EXPECT_EQ(Einstellungen.diaetEnergie1, 1000);
    EXPECT_EQ(Einstellungen.diaetEnergie2, 1500);
}

TEST_F(OptionenTest, DruckNaehrstoffeSofortUndUeberAbbrechenHinaus) {
    TOptionen w;
    w.ComboBox1->setCurrentIndex(4);  // nutrient 5 is already the second one
    w.Button3Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 1);
    w.ComboBox1->setCurrentIndex(2);
    w.Button3Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 3);
    EXPECT_EQ(T(w.Edit3), "Protein");
    w.ComboBox1->setCurrentIndex(2);
    w.Button4Click();  // the first field's nutrient: ignored
    EXPECT_EQ(Einstellungen.druckNaehrstoff2, 5);
    w.ComboBox1->setCurrentIndex(224);
    w.Button4Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff2, 225);
    EXPECT_EQ(T(w.Edit4), "");
    w.ComboBox1->setCurrentIndex(-1);
    w.Button3Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 3);
    w.Button5Click();
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 225);
    EXPECT_EQ(Einstellungen.druckNaehrstoff2, 225);
    EXPECT_EQ(T(w.Edit3), "");
    w.BitBtn2Click();
    // Cancel keeps what these buttons changed; nothing was written.
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 225);
    EXPECT_FALSE(fs::exists(Programmordner + Einstellungsdateiname));
    EXPECT_EQ(neuAufgebaut, 0);
}

TEST_F(OptionenTest, VorlageGrafikUndProgrammpfad) {
    std::ofstream(ordner_ / "brief.dot") << "{\\rtf1 }";
    std::ofstream(ordner_ / "zweite.DOT") << "{\\rtf1 }";
    std::ofstream(ordner_ / "notiz.txt") << "x";
    TOptionen w;
    ASSERT_EQ(w.FileListBox1->count(), 2);
    // Typing a program without "WINWORD" empties the template.
    w.Edit1->setText("/usr/bin/lowrite");
    EXPECT_EQ(T(w.Edit2), "");
    // Printing with graphics fills in the default template at once.
    w.CheckBox6->setChecked(true);
    w.CheckBox6Click();
    EXPECT_EQ(Einstellungen.grafikDruck, 'g');
    EXPECT_EQ(T(w.Edit2), Programmordner + "template.dot");
    // A template from the list; no choice is refused with a message.
    w.FileListBox1->setCurrentRow(1);
    w.FileListBox1Click();
    EXPECT_EQ(T(w.Edit2), Programmordner + "zweite.DOT");
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "Choose a template.");
        w.FileListBox1->clearSelection();
        w.FileListBox1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_EQ(T(w.Edit2), "");
    w.CheckBox6->setChecked(false);
    w.CheckBox6Click();
    EXPECT_EQ(Einstellungen.grafikDruck, 'n');
    w.FileListBox1->setCurrentRow(0);
    w.FileListBox1Click();
    w.BitBtn1Click();
    EXPECT_EQ(Datei().wordVorlage, Programmordner + "brief.dot");
    EXPECT_EQ(Datei().textprogramm, "/usr/bin/lowrite");
}

TEST_F(OptionenTest, ATemplateNamedBeyondAsciiIsTheFileListed) {
    // The name as the file system holds it (UTF-8), listed decoded.
    std::ofstream(ordner_ / "Vorl\xC3\xA4ge.dot") << "{\\rtf1 }";
    TOptionen w;
    ASSERT_EQ(w.FileListBox1->count(), 1);
    EXPECT_EQ(w.FileListBox1->item(0)->text(), QString::fromUtf8("Vorläge.dot"));
    w.FileListBox1->setCurrentRow(0);
    w.FileListBox1Click();
    w.BitBtn1Click();
    EXPECT_EQ(Datei().wordVorlage, Programmordner + "Vorl\xC3\xA4ge.dot");
    EXPECT_TRUE(fs::exists(Datei().wordVorlage));
}

TEST_F(OptionenTest, OfficeAusProgrammordnerPfadOderRueckfall) {
    TOptionen w;
    // Neither in the program folder nor on PATH: the message, then the word processor search.
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "No office suite.");
        w.RadioButton1->setChecked(true);
        w.RadioButton1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_FALSE(w.RadioButton1->isChecked());
    EXPECT_EQ(T(w.Edit1), "");  // the new search found nothing
    // Installed on the system.
    std::string lowriter = Programm("lowriter");
    w.RadioButton1Click();
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(T(w.Edit5), lowriter);
    // Delivered with the program: preferred, and no trailing blank (it is started with arguments).
    fs::create_directories(ordner_ / "oo" / "program");
    std::ofstream(ordner_ / "oo" / "program" / "swriter") << "#!/bin/sh\n";
    w.Edit1->setText("/somewhere/WINWORD");
    w.RadioButton1Click();
    EXPECT_EQ(T(w.Edit5), Programmordner + "oo/program/swriter");
    EXPECT_EQ(T(w.Edit1), "");
    w.BitBtn1Click();
    EXPECT_EQ(Einstellungen.textprogrammArt, "oo");
    EXPECT_EQ(Einstellungen.textprogramm, Programmordner + "oo/program/swriter");
    // Opened again with the kind "oo", the stored program is shown.
    Einstellungen.textprogramm = "/opt/office/soffice";
    TOptionen w2;
    EXPECT_TRUE(w2.RadioButton1->isChecked());
    EXPECT_EQ(T(w2.Edit5), "/opt/office/soffice");
    // MS-Office runs the search again.
    w2.RadioButton3->click();
    EXPECT_TRUE(w2.RadioButton3->isChecked());
    EXPECT_EQ(T(w2.Edit1), lowriter);
    EXPECT_EQ(T(w2.Edit5), "");
}

TEST_F(OptionenTest, ZuLangerPfadWirdNichtGekuerztGespeichert) {
    TOptionen w;
    w.show();
    w.kJ->setChecked(true);
    std::string lang = "/" + std::string(85, 'p') + "/WINWORD";
    w.Edit1->setText(QString::fromStdString(lang));
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "Path too long:");
        w.BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Einstellungen.textprogramm, "/opt/word/WINWORD");
    EXPECT_FLOAT_EQ(Einstellungen.energieFaktor, 4.184f);
    EXPECT_FALSE(fs::exists(Programmordner + Einstellungsdateiname));
    w.Edit2->setText(QString::fromUtf8("/tmp/\xE6\x9D\x8E.dot"));
    w.Edit1->setText("/opt/WINWORD");
    w.Edit2->setText(QString::fromUtf8("/tmp/\xE6\x9D\x8E.dot"));
    {
        SkriptDialogeScope d;
        d->ErwarteMeldung(Knopf::Ok, "Path too long:");
        w.BitBtn1Click();
        EXPECT_TRUE(d->AllesBeantwortet());
    }
    EXPECT_TRUE(w.isVisible());
    w.Edit2->setText("/tmp/brief.dot");
    w.BitBtn1Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Datei().textprogramm, "/opt/WINWORD");
}

TEST_F(OptionenTest, ResetSetztAllesZurueckUndFuelltNeu) {
    std::string lowriter = Programm("lowriter");
    Einstellungen.energieFaktor = 1.0f;
    NaehrstoffTabelle[1].einheit = "kJ  ";
    Einstellungen.listenname[1] = "Mine";
    Einstellungen.portionsSpalte = 100;
    Einstellungen.druckNaehrstoff1 = 3;
    TOptionen w;
    EXPECT_TRUE(w.kJ->isChecked());
    w.Button1Click();
    EXPECT_FLOAT_EQ(Einstellungen.energieFaktor, 4.184f);
    EXPECT_EQ(NaehrstoffTabelle[1].einheit, "kcal");
    EXPECT_EQ(neuAufgebaut, 1);
    EXPECT_EQ(Einstellungen.portionsSpalte, 0);
    EXPECT_EQ(Einstellungen.druckNaehrstoff1, 1);
    EXPECT_NE(Einstellungen.listenname[1], "Mine");
    EXPECT_TRUE(w.kcal->isChecked());
    EXPECT_FALSE(w.CheckBox5->isChecked());
    EXPECT_EQ(T(w.Edit3), "Energy");
    // The search found the suite, so the kind is "oo" with it.
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(T(w.Edit5), lowriter);
    EXPECT_EQ(Datei().textprogramm, lowriter);
}

// The defaults name the delivered recommendation file; the groups in memory must be that file's,
// or the recommendation editor would save another file's groups under its name.
TEST_F(OptionenTest, ResetLoadsTheGroupsOfTheRecommendationFileItNames) {
    auto gruppe = [](const std::string& name) {
        empfehlung_typ g = empfehlung_typ::Leer();
        g.name = name;
        return g;
    };
    struct Fall {
        bool gelieferteDa;
        const char* datei;   // the current file afterwards
        const char* gruppe;  // its first group in memory
    };
    for (const Fall& f : {Fall{true, StandardEmpfehlungsdatei, "Delivered"}, Fall{false, "own.rcd", "Own"}}) {
        SCOPED_TRACE(f.datei);
        fs::remove(Programmordner + StandardEmpfehlungsdatei);
        if (f.gelieferteDa) SpeichereEmpfehlungen(StandardEmpfehlungsdatei, {gruppe("Delivered")});
        SpeichereEmpfehlungen("own.rcd", {gruppe("Own"), gruppe("Own 2")});
        Einstellungen.empfehlungsDatei = "own.rcd";
        LadeEmpfehlungen("own.rcd");
        GruppennamenGeaendert = 'n';
        TOptionen w;
        w.Button1Click();
        EXPECT_EQ(Einstellungen.empfehlungsDatei, f.datei);
        EXPECT_EQ(Datei().empfehlungsDatei, f.datei);
        EXPECT_EQ(EmpfehlungsTabelle[1].name, f.gruppe);
        EXPECT_EQ(GruppennamenGeaendert, f.gelieferteDa ? 'y' : 'n');
    }
}

TEST_F(OptionenTest, OpenedAgainByItsCommandItShowsTheSettingsAsTheyAreNow) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Optionen));
    TOptionen* w = Einzelfenster<TOptionen>::Instanz();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->kcal->isChecked());
    // Left with an unsaved choice, then the settings change elsewhere (another window, a reset).
    w->kJ->setChecked(true);
    w->BitBtn2Click();
    EXPECT_FALSE(w->isVisible());
    Einstellungen.portionsSpalte = 100;
    Einstellungen.druckNaehrstoff1 = 3;
    std::ofstream(ordner_ / "neu.dot") << "{\\rtf1 }";
    ASSERT_TRUE(FuehreBefehlAus(befehle::Optionen));
    EXPECT_EQ(Einzelfenster<TOptionen>::Instanz(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->kcal->isChecked());
    EXPECT_TRUE(w->CheckBox5->isChecked());
    EXPECT_EQ(T(w->Edit3), "Protein");
    EXPECT_EQ(w->FileListBox1->count(), 1);
    // Still open, a second command only brings it forward: the work in it stays.
    w->kJ->setChecked(true);
    ASSERT_TRUE(FuehreBefehlAus(befehle::Optionen));
    EXPECT_TRUE(w->kJ->isChecked());
}

TEST_F(OptionenTest, ATemplateChosenWithTheKeysIsTakenAsAClickTakesIt) {
    std::ofstream(ordner_ / "brief.dot") << "{\\rtf1 }";
    std::ofstream(ordner_ / "zweite.dot") << "{\\rtf1 }";
    TOptionen w;
    w.show();
    ASSERT_EQ(w.FileListBox1->count(), 2);
    auto taste = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.FileListBox1, &e);
    };
    w.Edit2->clear();
    taste(Qt::Key_Down);  // onto the first template
    EXPECT_EQ(T(w.Edit2), Programmordner + "brief.dot");
    taste(Qt::Key_Down);
    EXPECT_EQ(T(w.Edit2), Programmordner + "zweite.dot");
    // A key that moves nothing chooses nothing anew.
    w.Edit2->clear();
    taste(Qt::Key_Down);
    EXPECT_EQ(T(w.Edit2), "");
}

// The window is a copy of the settings: another window may change them while it stands open
// (the survey's reset of the settings, a reset here before). OK stores only what the user changed
// in it; an untouched window takes up an announced change, one with edits keeps them.
TEST_F(OptionenTest, OkStoresOnlyWhatTheUserChangedHere) {
    ASSERT_TRUE(FuehreBefehlAus(befehle::Optionen));
    TOptionen* w = Einzelfenster<TOptionen>::Instanz();
    ASSERT_NE(w, nullptr);
    Einstellungen.energieFaktor = 1.0f;
    Einstellungen.referenzModus = 'D';
    Einstellungen.textprogramm = "/opt/neu/WINWORD";
    Einstellungen.wordVorlage.clear();
    w->CheckBox5->setChecked(true);
    w->BitBtn1Click();
    EXPECT_EQ(Einstellungen.portionsSpalte, 100);
    EXPECT_FLOAT_EQ(Einstellungen.energieFaktor, 1.0f);
    EXPECT_EQ(Einstellungen.referenzModus, 'D');
    EXPECT_EQ(Einstellungen.textprogramm, "/opt/neu/WINWORD");
    EXPECT_EQ(Einstellungen.wordVorlage, "");
    EXPECT_EQ(Datei().textprogramm, "/opt/neu/WINWORD");

    ASSERT_TRUE(FuehreBefehlAus(befehle::Optionen));
    ASSERT_TRUE(w->kJ->isChecked());
    Einstellungen.energieFaktor = 4.184f;
    Einstellungen.portionsSpalte = 0;
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_TRUE(w->kcal->isChecked()) << "an untouched window shows the settings as they are now";
    EXPECT_FALSE(w->CheckBox5->isChecked());
    w->RadioButton5->setChecked(true);
    Einstellungen.portionsSpalte = 100;
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_TRUE(w->RadioButton5->isChecked()) << "the user's edit stays";
    EXPECT_FALSE(w->CheckBox5->isChecked());
    w->BitBtn1Click();
    EXPECT_EQ(Einstellungen.referenzModus, 'B');
    EXPECT_EQ(Einstellungen.portionsSpalte, 100);
}

}  // namespace
