// The filter, the Save under a filter and the double-entry dialog through the survey window: a
// save never leaves rows the filter hides in no file, and the dialogs opened again show the
// survey and the folder as they are now.
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "survey/Dateneingabe.h"
#include "survey/Doppelfenster.h"
#include "survey/Filter.h"
#include "survey/Filterfenster.h"
#include "survey/SurveyDatei.h"
#include "survey/Zusammenfuehrenfenster.h"
#include "tests/survey/SurveyFensterTest.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <set>

namespace kestrum {
namespace {

struct FilterDialoge : test::SurveyFensterTest {
    TFilter_Form* Dialog() { return Einzelfenster<TFilter_Form>::Instanz(); }
    // One condition: '=' (g1), '>' (gr, at least) or '<' (kl, at most).
    void Filtere(const char* variable, const QString& wert, char bedingung = '=') {
        f->FilterClick();
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->ComboBox1->setCurrentIndex(Dialog()->ComboBox1->findText(QString::fromLatin1(variable)));
        (bedingung == '>' ? Dialog()->gr : bedingung == '<' ? Dialog()->kl : Dialog()->g1)->setText(wert);
        Dialog()->BitBtn1->click();
        ASSERT_TRUE(f->Daten().filterAktiv);
    }
    // The children (rows with an ID) of a survey file.
    int KinderIn(const std::string& pfad) {
        SurveyLesebericht bericht;
        const std::optional<Survey> s = OeffneSurveyDatei(pfad, f->Daten(), bericht);
        EXPECT_TRUE(s) << pfad;
        int n = 0;
        for (int r = 1; s && r < s->daten.Zeilen(); ++r) n += !s->daten.Zelle(spalte::ID, r).empty();
        return n;
    }
    int KinderImFenster() {
        int n = 0;
        for (int r = 1; r < f->Daten().daten.Zeilen(); ++r) n += !f->P_(spalte::ID, r).empty();
        return n;
    }
};

// A survey whose rows are in no file (as after a merge or a paste into a new survey): a save
// under the filter says so; OK saves the whole survey, Cancel saves nothing and keeps the filter.
// Under a filter the caption names the survey's own file, not the one Save as would propose,
// and says that a filter is on.
TEST_F(FilterDialoge, TheCaptionUnderAFilterNamesTheSurveysOwnFile) {
    const std::string pfad = OeffneBeispiel();
    const QString eigen = QString::fromStdString(pfad);
    Filtere("CLUSTER", "1");
    const QString titel = f->windowTitle();
    EXPECT_TRUE(titel.contains(eigen + " (filter on) (")) << titel.toStdString();
    EXPECT_FALSE(titel.contains(QString::fromStdString(SpeichernVorschlag(f->Daten())))) << titel.toStdString();
    EXPECT_TRUE(titel.endsWith("(10 children)")) << titel.toStdString();
}

TEST_F(FilterDialoge, SaveUnderAFilterKeepsRowsThatWereNeverSaved) {
    OeffneBeispiel();
    f->Daten().datei.clear();  // merged: no file, not marked modified
    f->Daten().geaendert = false;
    Filtere("CLUSTER", "1");
    ASSERT_EQ(KinderImFenster(), 10);

    for (const bool alsNeu : {false, true}) {  // Save, Save as
        dialoge->ErwarteMeldung(Knopf::Abbrechen, "never been saved");
        EXPECT_FALSE(alsNeu ? f->Saveas1Click() : f->SaveClick());
        EXPECT_TRUE(FilterEntfernbar(f->Daten()));
        EXPECT_EQ(KinderImFenster(), 10);
    }

    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
    dialoge->ErwarteMeldung(Knopf::Ok);  // choose the name
    dialoge->ErwarteSpeichern(ordner.Datei("merged"));
    ASSERT_TRUE(f->SaveClick());
    EXPECT_FALSE(f->Daten().filterAktiv);
    EXPECT_EQ(f->Filter->text(), "Filter");
    EXPECT_EQ(KinderImFenster(), 30);
    EXPECT_EQ(KinderIn(ordner.Datei("merged.as")), 30);
}

TEST_F(FilterDialoge, SaveUnderAFilterOfAChangedSurveyKeepsWhatWasTypedUnderIt) {
    // A change typed before the filter is in no file; what is done under the filter (an edit, a
    // sort, a deletion, an insertion, a second filter over them) goes into the whole survey.
    const std::string pfad = OeffneBeispiel();
    SurveyTabelle& t = f->Daten().daten;
    t.Setze(spalte::MUAC, 30, "15.5");
    f->Ereignis(SurveyEreignis::Tippen);
    Filtere("CLUSTER", "1");
    auto zeileVon = [&](const std::string& id) {
        for (int r = 1; r < t.Zeilen(); ++r)
            if (t.Zelle(spalte::ID, r) == id) return r;
        return 0;
    };
    t.TauscheZeilen(1, 10);  // as a sort does
    t.Setze(spalte::MUAC, zeileVon("1"), "9.9");
    ZeilenLoeschen(t, zeileVon("2"), zeileVon("2"));
    t.Setze(spalte::HH, zeileVon("3"), "99");
    const int neu = zeileVon("3") + 1;
    ZeileEinfuegen(t, neu);
    for (auto [c, w] : {std::pair{spalte::CLUSTER, "1"}, {spalte::ID, "31"}, {spalte::SEX, "f"}, {spalte::HH, "8"}})
        t.Setze(c, neu, w);
    ZeileEinfuegen(t, 1);
    for (auto [c, w] : {std::pair{spalte::CLUSTER, "1"}, {spalte::ID, "32"}, {spalte::SEX, "m"}})
        t.Setze(c, 1, w);
    f->Ereignis(SurveyEreignis::Tippen);
    Filtere("SEX", "f");  // hides 3 and 32 with what was typed into them
    ASSERT_EQ(zeileVon("3"), 0);

    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
    ASSERT_TRUE(f->SaveClick());  // into the survey's own file
    EXPECT_FALSE(f->Daten().filterAktiv);
    EXPECT_EQ(KinderImFenster(), 31);
    SurveyLesebericht bericht;
    const std::optional<Survey> s = OeffneSurveyDatei(pfad, f->Daten(), bericht);
    ASSERT_TRUE(s);
    std::vector<std::string> ids;
    for (int r = 1; r < s->daten.Zeilen(); ++r)
        if (!s->daten.Zelle(spalte::ID, r).empty()) ids.push_back(s->daten.Zelle(spalte::ID, r));
    // The whole survey's order: 31 follows the row above it in the view (10, the view was
    // sorted); 32 was hidden by the second filter before it had a place and comes last.
    std::vector<std::string> erwartet{"1"};
    for (int i = 3; i <= 30; ++i) {
        erwartet.push_back(std::to_string(i));
        if (i == 10) erwartet.push_back("31");
    }
    erwartet.push_back("32");
    EXPECT_EQ(ids, erwartet);
    auto zelle = [&](int c, const std::string& id) {
        for (int r = 1; r < s->daten.Zeilen(); ++r)
            if (s->daten.Zelle(spalte::ID, r) == id) return s->daten.Zelle(c, r);
        return std::string("(none)");
    };
    EXPECT_EQ(zelle(spalte::MUAC, "1"), "9.9");
    EXPECT_EQ(zelle(spalte::HH, "3"), "99");
    EXPECT_EQ(zelle(spalte::HH, "31"), "8");
    EXPECT_EQ(zelle(spalte::MUAC, "30"), "15.5");
    EXPECT_EQ(zelle(spalte::MUAC, "2"), "(none)");
    EXPECT_FALSE(f->Geaendert());
}

// A saved survey; a row edited, inserted or pasted under a first filter; a second filter hides
// it. That row is in no file, so every save takes the whole survey with it: Save and closing with
// Yes into the survey's own file, Save as into the file chosen. Each child is there once.
TEST_F(FilterDialoge, ARowDoneUnderOneFilterAndHiddenByTheNextIsSavedWithTheWholeSurvey) {
    const struct {
        const char* variable;
        const char* wert;
        char bedingung;
    } ersteFilter[] = {{"CLUSTER", "1", '='}, {"MONTHS", "24", '>'}, {"WEIGHT", "12", '<'}};
    enum class Aktion { Aendern, Einfuegen, Einkleben };
    enum class Speichern { Save, SaveAs, Schliessen };
    int fall = 0;
    for (const auto& erster : ersteFilter)
        for (const Aktion aktion : {Aktion::Aendern, Aktion::Einfuegen, Aktion::Einkleben})
            for (const Speichern wie : {Speichern::Save, Speichern::SaveAs, Speichern::Schliessen}) {
                ++fall;
                SCOPED_TRACE(std::string(erster.variable) + " " + erster.bedingung + " " + erster.wert + ", action " +
                             std::to_string(static_cast<int>(aktion)) + ", save " + std::to_string(static_cast<int>(wie)));
                if (!f->isVisible()) f->show();
                const std::string pfad = OeffneBeispiel("survey" + std::to_string(fall) + ".as");
                Filtere(erster.variable, erster.wert, erster.bedingung);
                SurveyTabelle& t = f->Daten().daten;
                auto zeileVon = [&](const std::string& id) {
                    for (int r = 1; r < t.Zeilen(); ++r)
                        if (t.Zelle(spalte::ID, r) == id) return r;
                    return 0;
                };
                const int zwei = zeileVon("2");  // a boy, shown by each first filter
                ASSERT_GT(zwei, 0);
                std::string neueId;
                switch (aktion) {
                case Aktion::Aendern:
                    t.Setze(spalte::MUAC, zwei, "8.8");
                    f->Ereignis(SurveyEreignis::Tippen);
                    break;
                case Aktion::Einfuegen:
                    f->PG->SetCurrent(1, zwei);
                    f->InsertRowClick();
                    for (auto [c, w] : {std::pair{spalte::CLUSTER, "1"}, {spalte::ID, "31"}, {spalte::HH, "31"},
                                        {spalte::SEX, "m"}, {spalte::MUAC, "8.8"}})
                        t.Setze(c, zwei, w);
                    f->Ereignis(SurveyEreignis::Tippen);
                    neueId = "31";
                    break;
                case Aktion::Einkleben: {
                    int leer = 1;
                    while (!t.Zelle(spalte::ID, leer).empty()) ++leer;
                    f->PG->SetCurrent(spalte::CLUSTER, leer);
                    QGuiApplication::clipboard()->setText("1\t1\t31\t31\tm\t01.01.2023\t\t9.0\t75.0\tn\t8.8\t");
                    dialoge->ErwarteMeldung(Knopf::Ja, "clipboard");
                    f->ApasteClick();
                    neueId = "31";
                    break;
                }
                }
                ASSERT_TRUE(f->Geaendert());
                Filtere("SEX", "f");
                ASSERT_EQ(zeileVon("2"), 0);
                ASSERT_EQ(zeileVon("31"), 0);

                std::string geschrieben = pfad;
                switch (wie) {
                case Speichern::Save:
                    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
                    ASSERT_TRUE(f->SaveClick());
                    break;
                case Speichern::SaveAs:
                    geschrieben = ordner.Datei("whole" + std::to_string(fall) + ".as");
                    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
                    dialoge->ErwarteMeldung(Knopf::Ok);  // choose the name
                    dialoge->ErwarteSpeichern(geschrieben);
                    ASSERT_TRUE(f->Saveas1Click());
                    break;
                case Speichern::Schliessen:
                    dialoge->ErwarteMeldung(Knopf::Ja, "changed");
                    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
                    ASSERT_TRUE(f->close());
                    break;
                }
                ASSERT_TRUE(dialoge->AllesBeantwortet());
                EXPECT_FALSE(f->Daten().filterAktiv);
                EXPECT_FALSE(f->Geaendert());

                SurveyLesebericht bericht;
                const std::optional<Survey> s = OeffneSurveyDatei(geschrieben, f->Daten(), bericht);
                ASSERT_TRUE(s);
                std::map<std::string, int> ids;
                std::string muac;
                for (int r = 1; r < s->daten.Zeilen(); ++r) {
                    const std::string& id = s->daten.Zelle(spalte::ID, r);
                    if (id.empty()) continue;
                    ++ids[id];
                    if (id == (neueId.empty() ? "2" : neueId)) muac = s->daten.Zelle(spalte::MUAC, r);
                }
                std::map<std::string, int> erwartet;
                for (int i = 1; i <= 30; ++i) erwartet[std::to_string(i)] = 1;
                if (!neueId.empty()) erwartet[neueId] = 1;
                EXPECT_EQ(ids, erwartet);
                EXPECT_EQ(muac, "8.8");
                if (wie != Speichern::SaveAs) continue;
                // The survey's own file is still the whole survey as it was.
                const std::optional<Survey> alt = OeffneSurveyDatei(pfad, f->Daten(), bericht);
                ASSERT_TRUE(alt);
                EXPECT_EQ(alt->daten.LetzteZeileMit({spalte::ID}), 30);
            }
}

TEST_F(FilterDialoge, SaveUnderAFilterAfterAVariableWasRenamed) {
    // The rows shown cannot be matched to the whole survey's columns: the user chooses between
    // the whole survey without the changes and keeping the filter with them.
    const std::string pfad = OeffneBeispiel();
    f->Daten().daten.Setze(spalte::MUAC, 30, "15.5");
    f->Ereignis(SurveyEreignis::Tippen);
    Filtere("CLUSTER", "1");
    f->Daten().daten.Setze(spalte::MUAC, 1, "9.9");
    f->Daten().daten.Setze(spalte::ErsteZusatz, 0, "TOWN");
    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
    dialoge->ErwarteMeldung(Knopf::Nein, "without these changes");
    EXPECT_FALSE(f->SaveClick());
    EXPECT_TRUE(FilterEntfernbar(f->Daten()));
    EXPECT_EQ(f->P_(spalte::MUAC, 1), "9.9");

    dialoge->ErwarteMeldung(Knopf::Ok, "never been saved");
    dialoge->ErwarteMeldung(Knopf::Ja, "without these changes");
    ASSERT_TRUE(f->SaveClick());
    EXPECT_EQ(KinderIn(pfad), 30);
    SurveyLesebericht bericht;
    const std::optional<Survey> s = OeffneSurveyDatei(pfad, f->Daten(), bericht);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->daten.Zelle(spalte::MUAC, 30), "15.5");
    EXPECT_EQ(s->daten.Zelle(spalte::MUAC, 1), "13.8");
    EXPECT_EQ(s->daten.Name(spalte::ErsteZusatz), "VILLAGE");
    EXPECT_FALSE(f->Geaendert());
}

TEST_F(FilterDialoge, SaveUnderAFilterOfASavedSurveyWritesTheRowsShown) {
    // Every hidden row is in the survey's file: the rows shown become a survey of their own.
    const std::string pfad = OeffneBeispiel();
    Filtere("CLUSTER", "1");
    dialoge->ErwarteMeldung(Knopf::Ok, "filter is active");
    dialoge->ErwarteMeldung(Knopf::Ok);
    dialoge->ErwarteSpeichern(ordner.Datei("cluster1"));
    ASSERT_TRUE(f->SaveClick());
    EXPECT_EQ(KinderIn(ordner.Datei("cluster1.as")), 10);
    EXPECT_EQ(KinderIn(pfad), 30);
}

// Save as for the rows shown proposes a file of their own: accepting it leaves the whole survey's
// file whole, under Save and under Save as, and a name taken already is not proposed again.
TEST_F(FilterDialoge, TheRowsShownAreProposedANewNameNeverTheWholeSurveysFile) {
    const std::string pfad = OeffneBeispiel();
    std::set<std::string> vorgeschlagen;
    for (const bool alsNeu : {false, true, false}) {
        Filtere("CLUSTER", "1");
        if (!alsNeu) dialoge->ErwarteMeldung(Knopf::Ok, "filter is active");
        dialoge->ErwarteMeldung(Knopf::Ok);
        dialoge->ErwarteSpeichernUnterVorschlag();
        ASSERT_TRUE(alsNeu ? f->Saveas1Click() : f->SaveClick());
        const std::string vorschlag = dialoge->LetzterVorschlag();
        EXPECT_NE(vorschlag, pfad);
        EXPECT_TRUE(vorgeschlagen.insert(vorschlag).second) << vorschlag;
        EXPECT_EQ(f->Daten().datei, vorschlag);
        EXPECT_EQ(std::filesystem::path(vorschlag).parent_path(), std::filesystem::path(pfad).parent_path());
        EXPECT_EQ(KinderIn(vorschlag), 10);
        EXPECT_EQ(KinderIn(pfad), 30);
        // Back to the whole survey for the next round.
        dialoge->ErwarteOeffnen(pfad);
        f->OpenSurvey1Click();
    }
}

TEST_F(FilterDialoge, TheFilterDialogStartsAfreshForTheVariableOfTheCursor) {
    OeffneBeispiel();
    f->PG->SetCurrent(spalte::CLUSTER, 1);
    Filtere("CLUSTER", "1");
    f->PG->SetCurrent(spalte::SEX, 1);
    f->FilterClick();
    EXPECT_EQ(Dialog()->ComboBox1->currentText(), "SEX");
    for (QLineEdit* e : {Dialog()->g1, Dialog()->g2, Dialog()->g3, Dialog()->gr, Dialog()->kl, Dialog()->u1,
                         Dialog()->u2, Dialog()->u3})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(Dialog()->Button5->isEnabled());
    // While it is open, the command keeps what the user set in it.
    Dialog()->u1->setText("m");
    f->PG->SetCurrent(spalte::WEIGHT, 1);
    f->FilterClick();
    EXPECT_EQ(Dialog()->ComboBox1->currentText(), "SEX");
    EXPECT_EQ(Dialog()->u1->text(), "m");
    Dialog()->BitBtn1->click();
    EXPECT_EQ(KinderImFenster(), 6);  // the girls of cluster 1
}

TEST_F(FilterDialoge, TheDoubleEntryDialogListsTheFilesOfNow) {
    Einstellungen.letzterOrdner = ordner.Pfad();
    ordner.Schreibe("entry1.as", test::Testordner::Lies(test::SurveyBeispiel));
    f->doubleentryClick();
    Tdoublef* d = Einzelfenster<Tdoublef>::Instanz();
    ASSERT_NE(d, nullptr);
    d->Datei1->Waehle({"entry1.as"});
    EXPECT_EQ(d->Datei2->FileListBox1->count(), 1);
    d->close();
    // The second entry is saved after the dialog was first opened.
    ordner.Schreibe("entry2.as", test::Testordner::Lies(test::SurveyBeispiel));
    f->doubleentryClick();
    EXPECT_EQ(d->Datei1->FileListBox1->count(), 2);
    EXPECT_EQ(d->Datei2->FileListBox1->count(), 2);
    EXPECT_EQ(d->Datei1->Gewaehlte(), (std::vector<std::string>{"entry1.as"}));
    d->close();
}

}  // namespace
}  // namespace kestrum
