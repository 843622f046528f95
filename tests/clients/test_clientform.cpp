// The client window offscreen: a client created, given progress rows and a linked plan, reported
// and written to, and found again after the program is opened anew; record switches that save,
// keys that collide or contain one another, activation with pending edits, progress columns, the
// plan handed to the plan window, the chart and new databases.
#include "KlientenFixture.h"

#include "clients/Clientform.h"
#include "clients/Grafik_dbform.h"
#include "clients/Planauswertung.h"
#include "clients/SB_form.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Datum.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <chrono>
#include <functional>

namespace kestrum::test {
namespace {

// Müller-Schmidt's record: the key line, which starts with the \xA5 byte and reads surname;first
// name;, a general line starting with sex 0 with the street and the city Stuttgart, a specific
// line, two empty lines and one progress row. Its key contains Schmidt's key "Schmidt;Anna;" as a
// substring, which lets tests check that an exact match is chosen over one that only contains it.
const std::vector<std::string> kMueller = {"\xA5M\xFCller-Schmidt;Anna;", "0\tHauptstr. 1\t\t\tStuttgart\t\t\t\t\t\t\t",
                                           "AOK\t\t\t\t\t\t\t\t\t\t\t", "", "", "10.02.2025\t54.0\t80\t"};
// Schmidt's record: TK and coeliac in the first and third specific cells, a notes line whose text
// the window shows as "Diagnosis in December.", an empty line, and two progress rows, the first
// with no waist. Tests append this after kMueller, so the list shows Müller-Schmidt first.
const std::vector<std::string> kSchmidt = {"\xA5Schmidt;Anna;", "0\tLindenweg 7\t\t\tFreiburg\t\t\t\t\t\t\t",
                                           "TK\t\tcoeliac\t\t\t\t\t\t\t\t\t", "Diagnosis in December.#11#13", "",
                                           "20.01.2025\t61.5\t\t", "17.03.2025\t62.3\t79\t"};

// Each test opens with Müller-Schmidt's record and then Schmidt's in test.kdb, and with the
// recommendation groups Women and Men for the comparison group box.
class KlientenFenster : public KlientenTest {
protected:
    std::string angezeigt;  // the file the last report went to
    // Each test queues the answers to the dialogs it expects, such as ErwarteMeldung or
    // ErwarteOeffnen, before the action that shows them. TearDown checks that every queued answer
    // was used.
    SkriptDialogeScope dialoge;

    // The base SetUp runs first, because it sets the program folder that SchreibeDatenbank writes
    // into.
    void SetUp() override {
        KlientenTest::SetUp();
        std::vector<std::string> z = kMueller;
        z.insert(z.end(), kSchmidt.begin(), kSchmidt.end());
        SchreibeDatenbank(z);
        // Only groups 1 and 2 get names, so "Women" and "Men" are what the comparison group box
        // can be set to, as ae15->findText("Men") needs.
        EmpfehlungsTabelle[1] = empfehlung_typ::Leer();
        EmpfehlungsTabelle[1].name = "Women";
        EmpfehlungsTabelle[2] = empfehlung_typ::Leer();
        EmpfehlungsTabelle[2].name = "Men";
        Hilfszahl3 = 2;
        // Output that would open in an editor only records its path in angezeigt, so tests read
        // the report or letters from that file.
        Ausgabeumgebung u;
        u.zeigeEditor = [this](const std::string& pfad) { angezeigt = pfad; };
        SetzeAusgabeumgebung(u);
    }
    // The dialog check comes first so a missing answer is reported even if a later step fails. The
    // windows are removed before the base TearDown resets the shared state, so no window carries
    // over into the next test.
    void TearDown() override {
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        Einzelfenster<TSB_form>::Entferne();
        Einzelfenster<TGrafik_dbform>::Entferne();
        Einzelfenster<TClientform>::Entferne();
        KlientenTest::TearDown();
    }

    // Opens the window through the same command the program runs and returns its single instance.
    // The EXPECT only records a failure, so callers that go on to use the pointer assert on it.
    TClientform* Oeffne() {
        EXPECT_TRUE(FuehreBefehlAus(befehle::Klienten));
        return Einzelfenster<TClientform>::Instanz();
    }
    // One key press per character, with key code 0 and the character as its text. The widget
    // inserts it at its cursor as typed input, not through setText.
    static void Tippe(QWidget* w, const QString& text) {
        for (QChar c : text) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &k);
        }
    }
    // Typed after the text, as the user does after the End key: a field opens at its start.
    static void Anhaengen(QLineEdit* e, const QString& text) {
        // Without the End key the text would go before the existing text. With it, Anhaengen on
        // "Hauptstr. 1" with "Elm Road 2" gives "Hauptstr. 1Elm Road 2", as
        // ActivationReloadsOnlyWhenNoEditIsPending expects.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(e, &k);
        Tippe(e, text);
    }
    // Select all and Delete clear the field by key events, so the new text is entered the same way
    // a user would enter it.
    static void Ersetze(QLineEdit* e, const QString& text) {
        e->selectAll();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(e, &k);
        Tippe(e, text);
    }
    // The edit is ended so the typed text is committed to the cell, as leaving it would commit it.
    static void Zelle(StringGrid* g, int c, int r, const QString& text) {
        g->SetCurrent(c, r);
        g->SimuliereEingabe(text);
        g->EndEdit();
    }
    // Compares the list text converted to CP1252 with the key bytes, because keys such as
    // "M\xFCller-Schmidt;Anna;" are given in that encoding. Only an exact match counts; -1 means
    // no entry.
    static int Zeile(TClientform* w, const std::string& schluessel) {
        for (int i = 0; i < w->ListBox_ds->count(); ++i)
            if (ZuCp1252(w->ListBox_ds->item(i)->text()) == schluessel) return i;
        return -1;
    }
    // Setting the current row is what triggers the window's record switch, including the save of
    // the record shown. A key that is not listed gives row -1.
    static void Waehle(TClientform* w, const std::string& schluessel) { w->ListBox_ds->setCurrentRow(Zeile(w, schluessel)); }
    // The whole database file, compared before and after an action to show whether anything was
    // written.
    std::string Datei() const { return Lies(Pfad("test.kdb")); }
};

// Goes from the new record through linking, report and serial letters to a restart, with settings
// reloaded from their file.
TEST_F(KlientenFenster, AClientIsCreatedReportedWrittenToAndFoundAgainAfterARestart) {
    // Plan over 5 days: 500 g bread and 250 g milk, so 100 g and 50 g a day. The person line of
    // SchreibePlan gives weight 70.
    SchreibePlan("okafor.epl", {"500\tB100001\tBread\t", "250\tM200001\tMilk\t"}, 5);
    // The letter template is copied into the program folder so the serial letter window lists it.
    ordner.Schreibe("progress_letter.rtf", Lies(std::string(KESTRUM_BIN_DIR) + "/progress_letter.rtf"));
    TClientform* w = Oeffne();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ListBox_ds->count(), 2);
    EXPECT_EQ(w->ae[0]->text(), QString::fromUtf8("Müller-Schmidt"));

    w->ds_neu->click();
    EXPECT_TRUE(w->ae[0]->text().isEmpty());
    Tippe(w->ae[0], "Okafor");
    Tippe(w->ae[1], "Daniel");
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice, so the
    // signal is emitted by hand to run the window's handler. Index 1 is written as the first
    // general cell, and the letter later greets "Mr Okafor".
    w->ae4->setCurrentIndex(1);
    emit w->ae4->activated(1);
    Tippe(w->ae[7], "Manchester");
    w->Memo1->setPlainText(QStringLiteral("Shift work.\nSalt discussed."));
    // Row 0 of the progress grid holds the headings, so the two rows go into rows 1 and 2.
    w->PageControl1->setCurrentWidget(w->tsv);
    Zelle(w->StringGrid1, 0, 1, "03.02.2025");
    Zelle(w->StringGrid1, 1, 1, "96.0");
    Zelle(w->StringGrid1, 0, 2, "03.03.2025");
    Zelle(w->StringGrid1, 1, 2, "95.2");
    w->PageControl1->setCurrentWidget(w->tse);
    w->ae15->setCurrentIndex(w->ae15->findText("Men"));
    emit w->ae15->activated(w->ae15->currentIndex());
    // The open dialog that Button7 shows is answered with the plan's path before the click.
    dialoge->ErwarteOeffnen(Pfad("okafor.epl"));
    w->Button7->click();
    // Linking saves the record; the plan row is evaluated: 100 g bread and 50 g milk a day.
    EXPECT_EQ(w->StringGrid2->Cell(1, 1), Pfad("okafor.epl"));
    // Column 0 is the plan date, filled from the file because no date was typed. Column 10 holds
    // the plan's days.
    EXPECT_FALSE(w->StringGrid2->Cell(0, 1).empty());
    EXPECT_EQ(w->StringGrid2->Cell(10, 1), "5");
    // The saved lines: the key line, then the general line with sex 1 and Manchester in its fifth
    // cell.
    EXPECT_NE(Datei().find("\xA5Okafor;Daniel;\r\n1\t\t\t\tManchester"), std::string::npos);
    EXPECT_EQ(w->windowTitle().right(15), QStringLiteral(" Okafor;Daniel;"));

    // This is the option that LadeEinstellungen later gives back as reportMitPlaenen 1, so the
    // restart checks it was stored.
    w->CheckBox1->setChecked(true);
    w->Report->click();
    const std::string bericht = Lies(angezeigt);
    EXPECT_NE(bericht.find("Name\\tab Okafor\\par "), std::string::npos);
    EXPECT_NE(bericht.find("03.02.2025\\tab 96.0"), std::string::npos);
    // Sodium 500 g x 100 mg + 250 g x 40 mg per 100 g over 5 days: 120 mg a day.
    EXPECT_NE(bericht.find("Sodium\\tab     120,0 mg"), std::string::npos);

    w->Serienbrief->click();
    TSB_form* sb = Einzelfenster<TSB_form>::Instanz();
    ASSERT_TRUE(sb);
    // Three records: the two from the file and Okafor's new one.
    ASSERT_EQ(sb->ListBox_ds->count(), 3);
    // The report just shown is the program's own output, no template to merge.
    ASSERT_TRUE(std::filesystem::exists(Programmordner + "noname.rtf"));
    EXPECT_TRUE(sb->FileListBox_sb->findItems("noname.rtf", Qt::MatchFixedString).isEmpty());
    // value(0) gives null when the template is not listed, and the next assert catches that.
    sb->FileListBox_sb->setCurrentItem(sb->FileListBox_sb->findItems("progress_letter.rtf", Qt::MatchExactly).value(0));
    ASSERT_TRUE(sb->FileListBox_sb->currentItem());
    for (const char* k : {"Okafor;Daniel;", "Schmidt;Anna;"}) {
        auto items = sb->ListBox_ds->findItems(k, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items[0]->setSelected(true);
    }
    sb->Serienbrief_erstellen->click();
    const std::string briefe = Lies(angezeigt);
    EXPECT_NE(briefe.find("Dear Mr Okafor,"), std::string::npos);
    EXPECT_NE(briefe.find("Dear Ms Schmidt,"), std::string::npos);
    EXPECT_NE(briefe.find("\\tab 03.02.2025\\par"), std::string::npos);
    // The first and the last " \page " are at the same place, so there is exactly one page break
    // between the two letters.
    EXPECT_EQ(briefe.find(" \\page "), briefe.rfind(" \\page "));
    sb->close();

    w->Speichern_Schliessen->click();
    EXPECT_FALSE(w->isVisible());

    // The program anew: settings from their file, a new window.
    Einzelfenster<TSB_form>::Entferne();
    Einzelfenster<TClientform>::Entferne();
    // Settings are reset and then read from their file, so whatever holds afterwards was stored by
    // the earlier session.
    Einstellungen = einstellung_typ{};
    LadeEinstellungen();
    EXPECT_EQ(Einstellungen.reportMitPlaenen, 1);
    // The fixture's energy factor is set again after loading, because the loaded settings replaced
    // it.
    Einstellungen.energieFaktor = 4.184f;
    w = Oeffne();
    Waehle(w, "Okafor;Daniel;");
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Manchester"));
    EXPECT_EQ(w->ae4->currentIndex(), 1);
    EXPECT_EQ(w->ae15->currentText(), QStringLiteral("Men"));
    EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("Shift work.\nSalt discussed."));
    EXPECT_EQ(w->StringGrid1->Cell(1, 2), "95.2");
    EXPECT_EQ(w->StringGrid2->Cell(1, 1), Pfad("okafor.epl"));
    // Column 3 stays empty until the plans page is shown. Then it holds the plan's weight, 70 from
    // the person line.
    EXPECT_TRUE(w->StringGrid2->Cell(3, 1).empty());
    // The plans are evaluated when their page is shown.
    w->PageControl1->setCurrentWidget(w->tse);
    EXPECT_EQ(w->StringGrid2->Cell(3, 1), "70");
}

// Switching records saves the shown one. A changed name saves under the new key and leaves the old
// record in place.
TEST_F(KlientenFenster, ChoosingAnotherRecordSavesTheShownOneAndARenameAddsARecord) {
    TClientform* w = Oeffne();
    Anhaengen(w->ae[7], "-Mitte");
    Waehle(w, "Schmidt;Anna;");
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    EXPECT_NE(Datei().find("Stuttgart-Mitte"), std::string::npos);
    EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("Diagnosis in December."));

    // Schmidt;Anna; becomes Schmidt;Annette; on the next switch, so the list grows from 2 to 3 and
    // both records hold the same progress rows.
    Ersetze(w->ae[1], "Annette");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    EXPECT_EQ(w->ListBox_ds->count(), 3);
    EXPECT_GE(Zeile(w, "Schmidt;Annette;"), 0);
    EXPECT_GE(Zeile(w, "Schmidt;Anna;"), 0);
    Klientendatenbank db(Pfad("test.kdb"));
    db.Laden();
    EXPECT_EQ(db.Lies("Schmidt;Annette;")->verlauf, db.Lies("Schmidt;Anna;")->verlauf);
}

// A new record whose key equals an existing one asks first. No writes nothing; Yes replaces the
// old record.
TEST_F(KlientenFenster, ANewRecordUnderAnotherClientsKeyAsksBeforeReplacingIt) {
    TClientform* w = Oeffne();
    const std::string vorher = Datei();
    w->ds_neu->click();
    Tippe(w->ae[0], "Schmidt");
    Tippe(w->ae[1], "Anna");
    Tippe(w->ae[7], "Berlin");
    dialoge->ErwarteMeldung(Knopf::Nein, "Schmidt;Anna;");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    // Declined: nothing written, the new record still shown, no entry selected for it.
    EXPECT_EQ(Datei(), vorher);
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Berlin"));
    // A new record has no loaded key, so the optional is empty.
    EXPECT_FALSE(w->GeladenerSchluessel());
    EXPECT_TRUE(w->ListBox_ds->selectedItems().isEmpty());

    dialoge->ErwarteMeldung(Knopf::Ja, "Schmidt;Anna;");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    Klientendatenbank db(Pfad("test.kdb"));
    db.Laden();
    // Still two records: Schmidt;Anna; was replaced, not added. The switch then shows
    // Müller-Schmidt with Stuttgart.
    EXPECT_EQ(db.Anzahl(), 2u);
    EXPECT_EQ(db.Lies("Schmidt;Anna;")->weitere[Ort], "Berlin");
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Stuttgart"));
}

TEST_F(KlientenFenster, ARecordReadUnderAKeyLineWithoutTheTitleSeparatorIsSavedOverItself) {
    // The first record's key line ends in ';'. The second's ("Brennan;Siobhan") lacks it, but the
    // list still shows it under that text.
    const std::vector<std::string> voll = {"\xA5" "Brennan;Siobhan;", "0\tHarbour Road 3\t\t\tCork\t\t\t\t\t\t\t",
                                           "\t\t\t\t\t\t\t\t\t\t\t", "", "", "10.02.2025\t70.5\t\t"};
    const std::vector<std::string> alt = {"\xA5" "Brennan;Siobhan", "0\tOld Lane 1\t\t\t\t\t\t\t\t\t\t",
                                          "\t\t\t\t\t\t\t\t\t\t\t", "", ""};
    std::vector<std::string> z = voll;
    z.insert(z.end(), alt.begin(), alt.end());
    z.insert(z.end(), kSchmidt.begin(), kSchmidt.end());
    SchreibeDatenbank(z);
    TClientform* w = Oeffne();
    Waehle(w, "Brennan;Siobhan");
    EXPECT_EQ(w->ae[4]->text(), QStringLiteral("Old Lane 1"));
    Tippe(w->ae[7], "Kinsale");
    // Saving the record read under "Brennan;Siobhan" writes the key line with ';'. That equals the
    // first record's key, yet no question comes.
    Waehle(w, "Schmidt;Anna;");  // saves without asking: no other client's key
    Anhaengen(w->ae[7], "-Nord");
    Waehle(w, "Brennan;Siobhan;");

    // Her record as it was, the other one in its place under the writer's key line.
    std::string erwartet;
    for (const auto& zeile : voll) erwartet += zeile + "\r\n";
    erwartet += "\xA5" "Brennan;Siobhan;\r\n0\tOld Lane 1\t\t\tKinsale\t";
    const std::string d = Datei();
    EXPECT_NE(d.find(erwartet), std::string::npos) << d;
    // Three key lines, the same count as before: the older record was overwritten in place, and no
    // record was added or lost.
    EXPECT_EQ(std::count(d.begin(), d.end(), '\xA5'), 3);
    EXPECT_NE(d.find("Freiburg-Nord"), std::string::npos);
}

// "Schmidt;Anna;" is also part of "M\xFCller-Schmidt;Anna;". Selection and Delete must take the
// exact entry.
TEST_F(KlientenFenster, TheEntryEqualToTheKeyIsSelectedAndDeletedNotOneThatContainsIt) {
    TClientform* w = Oeffne();
    Waehle(w, "Schmidt;Anna;");
    EXPECT_EQ(w->ListBox_ds->currentRow(), Zeile(w, "Schmidt;Anna;"));
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    dialoge->ErwarteMeldung(Knopf::Ja, "Schmidt;Anna;");
    w->ds_entfernen->click();
    Klientendatenbank db(Pfad("test.kdb"));
    db.Laden();
    // Only Müller-Schmidt is left, so the one that merely contains the key was neither selected
    // nor deleted.
    EXPECT_EQ(db.Schluessel(), std::vector<std::string>{"M\xFCller-Schmidt;Anna;"});
    // The last entry was deleted: the first is shown.
    EXPECT_EQ(Einstellungen.klientenIndex, 0);
    EXPECT_EQ(w->ae[0]->text(), QString::fromUtf8("Müller-Schmidt"));
}

// A real mouse click on the list saves the shown record first. The entry marked afterwards must be
// the record really shown, and Delete must ask about that one.
TEST_F(KlientenFenster, AClickThatSavesTheShownRecordMarksTheRecordItShowsAndDeleteActsOnIt) {
    // A press and release on the entry, as the mouse gives them.
    auto klicke = [](QListWidget* l, int zeile) {
        ASSERT_GE(zeile, 0);
        const QPoint p = l->visualItemRect(l->item(zeile)).center();
        // The click point must lie in the visible part of the list, or the events would hit no
        // entry.
        ASSERT_TRUE(l->viewport()->rect().contains(p));
        // Press and release carry the button state Qt reports: LeftButton held on the press, no
        // button on the release.
        QMouseEvent druck(QEvent::MouseButtonPress, p, l->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, l->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &los);
    };
    auto markiert = [](QListWidget* l) {
        std::vector<std::string> s;
        for (QListWidgetItem* it : l->selectedItems()) s.push_back(ZuCp1252(it->text()));
        return s;
    };
    TClientform* w = Oeffne();
    w->ds_neu->click();
    Tippe(w->ae[0], "Adeyemi");
    Tippe(w->ae[1], "Tolu");
    // Saving the new record puts its key above the entry clicked.
    klicke(w->ListBox_ds, Zeile(w, "Schmidt;Anna;"));
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    EXPECT_EQ(w->ListBox_ds->count(), 3);
    EXPECT_EQ(markiert(w->ListBox_ds), std::vector<std::string>{"Schmidt;Anna;"});
    EXPECT_EQ(w->ListBox_ds->currentRow(), Zeile(w, "Schmidt;Anna;"));

    // Renamed to another client's key, a click whose save the user declines leaves the record
    // shown marked, not the one clicked.
    Ersetze(w->ae[0], "Adeyemi");
    Ersetze(w->ae[1], "Tolu");
    dialoge->ErwarteMeldung(Knopf::Nein, "Adeyemi;Tolu;");
    klicke(w->ListBox_ds, Zeile(w, "M\xFCller-Schmidt;Anna;"));
    EXPECT_EQ(w->ae[0]->text(), QStringLiteral("Adeyemi"));
    EXPECT_EQ(markiert(w->ListBox_ds), std::vector<std::string>{"Schmidt;Anna;"});
    // The key is set back so Delete asks about Schmidt;Anna;, the record still marked.
    Ersetze(w->ae[0], "Schmidt");
    Ersetze(w->ae[1], "Anna");

    dialoge->ErwarteMeldung(Knopf::Ja, "Schmidt;Anna;");
    w->ds_entfernen->click();
    Klientendatenbank db(Pfad("test.kdb"));
    db.Laden();
    // The new key went above Schmidt's entry, so after the deletion the list is Müller-Schmidt,
    // then Adeyemi.
    EXPECT_EQ(db.Schluessel(), (std::vector<std::string>{"M\xFCller-Schmidt;Anna;", "Adeyemi;Tolu;"}));
}

// The Up and Down keys switch records like clicks do. What stays marked must match the record
// shown.
TEST_F(KlientenFenster, AnArrowKeyOverAChangedRecordMarksTheRecordItShows) {
    auto taste = [](QListWidget* l, Qt::Key k) {
        QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(l, &druck);
    };
    auto markiert = [](QListWidget* l) {
        std::vector<std::string> s;
        for (QListWidgetItem* it : l->selectedItems()) s.push_back(ZuCp1252(it->text()));
        return s;
    };
    TClientform* w = Oeffne();
    // The window is shown for the key presses on the list and hidden again at the end.
    w->show();
    // The list holds "M�ller-Schmidt;Anna;" above "Schmidt;Anna;".
    Waehle(w, "Schmidt;Anna;");
    ASSERT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));

    // Renamed to the other client's key; the user declines the save the Up key asks for: the
    // record shown stays marked, and Delete asks about it.
    Ersetze(w->ae[0], QStringLiteral(u"M\u00FCller-Schmidt"));
    dialoge->ErwarteMeldung(Knopf::Nein, "Schmidt;Anna;");
    taste(w->ListBox_ds, Qt::Key_Up);
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    EXPECT_EQ(markiert(w->ListBox_ds), std::vector<std::string>{"Schmidt;Anna;"});
    EXPECT_EQ(w->ListBox_ds->currentRow(), Zeile(w, "Schmidt;Anna;"));
    Ersetze(w->ae[0], "Schmidt");

    // A new record saved by the key: its key goes above the entry moved to, which is shown and marked.
    w->ds_neu->click();
    Tippe(w->ae[0], "Adeyemi");
    Tippe(w->ae[1], "Tolu");
    taste(w->ListBox_ds, Qt::Key_Down);
    // The shown key is built as keys are: surname;first name;.
    const std::string gezeigt = ZuCp1252(w->ae[0]->text()) + ";" + ZuCp1252(w->ae[1]->text()) + ";";
    EXPECT_EQ(w->ListBox_ds->count(), 3);
    EXPECT_EQ(markiert(w->ListBox_ds), std::vector<std::string>{gezeigt});
    EXPECT_EQ(w->ListBox_ds->currentRow(), Zeile(w, gezeigt));
    w->hide();
}

// Presses that choose no other record leave the record shown marked: a click into the empty part
// of the list, a Ctrl+click on the entry itself and Ctrl+Space on it. Delete then asks about it.

// The message box of a declined replace gives the focus back to the key list when it closes. With
// no entry current (a new record) a list takes its first entry as current on focus, which chose
// a record and asked the same question again without end.
TEST_F(KlientenFenster, NoToReplacingAnotherClientsRecordIsTakenAtOnce) {
    // Sends press and release at the entry's centre, with the same button states as the click in
    // the test above.
    auto klicke = [](QListWidget* l, int zeile) {
        const QPoint p = l->visualItemRect(l->item(zeile)).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        }
    };
    // Sends focus out and then focus in to the list, as when a message box closes. With no current
    // entry this used to choose a record and ask again. A second question would find no queued
    // answer, and the test checks that none came.
    auto fokusZurueck = [](QWidget* w) {
        QFocusEvent aus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w, &aus);
        QFocusEvent ein(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w, &ein);
    };
    struct Fall {
        const char* was;
        bool neu;                // a new record, else the record of Schmidt renamed
        bool perOk;              // Save and close, else a click on the other entry
    };
    // Three cases. Each starts from the file written by SetUp and restores it at the end.
    for (const Fall& f : {Fall{"new record, list click", true, false}, Fall{"new record, Save and close", true, true},
                          Fall{"renamed record, list click", false, false}}) {
        SCOPED_TRACE(f.was);
        TClientform* w = Oeffne();
        const std::string vorher = Datei();
        if (f.neu) {
            w->ds_neu->click();
            Tippe(w->ae[0], QString::fromUtf8("Müller-Schmidt"));
            Tippe(w->ae[1], "Anna");
        } else {
            Waehle(w, "Schmidt;Anna;");
            Ersetze(w->ae[0], QString::fromUtf8("Müller-Schmidt"));
        }
        Ersetze(w->ae[7], "Leeds");
        // The list entries before the declined save, so the test can check the list did not
        // change.
        const QStringList liste = [&] {
            QStringList s;
            for (int i = 0; i < w->ListBox_ds->count(); ++i) s << w->ListBox_ds->item(i)->text();
            return s;
        }();
        dialoge->ErwarteMeldung(Knopf::Nein, "M\xFCller-Schmidt;Anna;");
        if (f.perOk)
            w->Speichern_Schliessen->click();
        else
            klicke(w->ListBox_ds, Zeile(w, f.neu ? "Schmidt;Anna;" : "M\xFCller-Schmidt;Anna;"));
        EXPECT_NO_THROW(fokusZurueck(w->ListBox_ds));
        EXPECT_TRUE(dialoge->AllesBeantwortet());
        EXPECT_EQ(Datei(), vorher);
        EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Leeds"));
        EXPECT_EQ(w->ae[0]->text(), QString::fromUtf8("Müller-Schmidt"));
        // The edits are still pending after No, so a later switch will try the save again.
        EXPECT_TRUE(w->Geaendert());
        QStringList jetzt;
        for (int i = 0; i < w->ListBox_ds->count(); ++i) jetzt << w->ListBox_ds->item(i)->text();
        EXPECT_EQ(jetzt, liste);
        if (f.neu)
            EXPECT_FALSE(w->GeladenerSchluessel());
        else
            EXPECT_EQ(w->GeladenerSchluessel(), std::optional<std::string>("Schmidt;Anna;"));
        // The user changes the name and goes on: saved as a record of its own.
        Ersetze(w->ae[1], "Annika");
        // Müller-Schmidt;Annika; clashes with no key, so this switch saves without a question.
        klicke(w->ListBox_ds, Zeile(w, f.neu ? "Schmidt;Anna;" : "M\xFCller-Schmidt;Anna;"));
        Klientendatenbank db(Pfad("test.kdb"));
        db.Laden();
        ASSERT_TRUE(db.Lies("M\xFCller-Schmidt;Annika;"));
        EXPECT_EQ(db.Lies("M\xFCller-Schmidt;Annika;")->weitere[Ort], "Leeds");
        // Müller-Schmidt;Anna; keeps Stuttgart: the declined replace never touched it.
        EXPECT_EQ(db.Lies("M\xFCller-Schmidt;Anna;")->weitere[Ort], "Stuttgart");
        // The window is removed and the database written again, so the next case starts as SetUp
        // left things.
        Einzelfenster<TClientform>::Entferne();
        SchreibeDatenbank([] {
            std::vector<std::string> z = kMueller;
            z.insert(z.end(), kSchmidt.begin(), kSchmidt.end());
            return z;
        }());
    }
}
// A damaged database is named once when the window reads it; a record whose progress row holds
// more cells than a save writes is saved only when the user says so.
TEST_F(KlientenFenster, WhatASaveWouldLoseIsNamedAtOpeningAndAskedBeforeTheSave) {
    std::vector<std::string> z = kMueller;
    z.insert(z.end(), kSchmidt.begin(), kSchmidt.end());
    // 300 more tabs and an x in the last progress row give it more cells than a save writes.
    z.back() += std::string(300, '\t') + "x\t";
    SchreibeDatenbank(z);
    dialoge->ErwarteMeldung(Knopf::Ok, "line 19");
    TClientform* w = Oeffne();
    Waehle(w, "Schmidt;Anna;");
    Anhaengen(w->ae[7], "-Nord");
    const std::string vorher = Datei();
    // No keeps the file and the edit, and Schmidt stays the loaded record.
    dialoge->ErwarteMeldung(Knopf::Nein, "line 19");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    EXPECT_EQ(Datei(), vorher);
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg-Nord"));
    EXPECT_EQ(w->GeladenerSchluessel(), std::optional<std::string>("Schmidt;Anna;"));
    // Yes saves. The written record holds the edit, and the extra cells ending in x are gone.
    dialoge->ErwarteMeldung(Knopf::Ja, "line 19");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    EXPECT_NE(Datei().find("Freiburg-Nord"), std::string::npos);
    EXPECT_EQ(Datei().find("\tx\t"), std::string::npos);
    // The file now holds what the window showed: nothing more to ask or to name.
    Waehle(w, "Schmidt;Anna;");
    Anhaengen(w->ae[7], "-Ost");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    EXPECT_NE(Datei().find("Freiburg-Nord-Ost"), std::string::npos);
}

TEST_F(KlientenFenster, PressesThatChooseNoRecordKeepTheShownOneMarkedForDelete) {
    auto maus = [](QListWidget* l, QPoint p, Qt::KeyboardModifiers m) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, m);
            QApplication::sendEvent(l->viewport(), &e);
        }
    };
    TClientform* w = Oeffne();
    w->show();
    Waehle(w, "Schmidt;Anna;");
    ASSERT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    QListWidget* l = w->ListBox_ds;
    // A point 3 pixels above the bottom of the viewport. With two entries it lies below them, as
    // the assert checks.
    const QPoint leer(l->viewport()->width() / 2, l->viewport()->height() - 3);
    ASSERT_EQ(l->itemAt(leer), nullptr);
    const QPoint eintrag = l->visualItemRect(l->item(Zeile(w, "Schmidt;Anna;"))).center();
    struct Fall {
        const char* was;
        std::function<void()> tun;
    };
    const std::vector<Fall> faelle = {
        {"a click below the entries", [&] { maus(l, leer, Qt::NoModifier); }},
        {"Ctrl+click on the entry shown", [&] { maus(l, eintrag, Qt::ControlModifier); }},
        {"Ctrl+Space on the entry shown",
         [&] {
             // Ctrl+Space carries " " as its text, as the key gives it.
             QKeyEvent k(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, " ");
             QApplication::sendEvent(l, &k);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        f.tun();
        // Exactly one entry marked after each press, and it is Schmidt's, the record still shown.
        ASSERT_EQ(l->selectedItems().size(), 1);
        EXPECT_EQ(ZuCp1252(l->selectedItems()[0]->text()), "Schmidt;Anna;");
        EXPECT_EQ(l->currentRow(), Zeile(w, "Schmidt;Anna;"));
        EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    }
    dialoge->ErwarteMeldung(Knopf::Ja, "Schmidt;Anna;");
    w->ds_entfernen->click();
    Klientendatenbank db(Pfad("test.kdb"));
    db.Laden();
    EXPECT_EQ(db.Schluessel(), std::vector<std::string>{"M\xFCller-Schmidt;Anna;"});
    w->hide();
}

// A text longer than its field opens at its start, in every field a record fills.
TEST_F(KlientenFenster, LongFieldsOpenAtTheirStart) {
    const std::string ziel = "Enough protein, iron and vitamin B12 as a vegetarian, with a weekly plan of meals that the "
                             "whole family eats";
    std::vector<std::string> z = kMueller;
    // Street and city, the second and fifth general cells, and the first specific cell hold the
    // long text, three fields in all.
    z[1] = "0\t" + ziel + "\t\t\t" + ziel + "\t\t\t\t\t\t\t";
    z[2] = ziel + "\t\t\t\t\t\t\t\t\t\t\t";
    z.insert(z.end(), kSchmidt.begin(), kSchmidt.end());
    SchreibeDatenbank(z);
    TClientform* w = Oeffne();
    w->show();
    // Switching away and back fills the fields through the record switch, the path the test
    // checks.
    Waehle(w, "Schmidt;Anna;");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    int lang = 0;
    // Counts only the fields that hold the long text. The expectation of 3 matches the three cells
    // set.
    auto pruefe = [&](QLineEdit* e) {
        if (!e || e->text() != VonCp1252(ziel)) return;
        ++lang;
        EXPECT_EQ(e->cursorPosition(), 0);
    };
    for (QLineEdit* e : w->ae) pruefe(e);
    for (QLineEdit* e : w->sc) pruefe(e);
    EXPECT_EQ(lang, 3);
    w->hide();
}

// Cancel keeps the window open and writes nothing. Yes saves and closes. No closes without saving.
TEST_F(KlientenFenster, ClosingWithPendingEditsAsksAndCancelKeepsThemOpen) {
    TClientform* w = Oeffne();
    const std::string vorher = Datei();
    Anhaengen(w->ae[7], "-Mitte");
    dialoge->ErwarteMeldung(Knopf::Abbrechen, "not been saved");
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Datei(), vorher);

    dialoge->ErwarteMeldung(Knopf::Ja, "not been saved");
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(Datei().find("Stuttgart-Mitte"), std::string::npos);

    w = Oeffne();
    Anhaengen(w->ae[7], "-Ost");
    dialoge->ErwarteMeldung(Knopf::Nein, "not been saved");
    w->close();
    EXPECT_EQ(Datei().find("Stuttgart-Mitte-Ost"), std::string::npos);
}

TEST_F(KlientenFenster, ActivationReloadsOnlyWhenNoEditIsPending) {
    TClientform* w = Oeffne();
    Anhaengen(w->ae[4], "Elm Road 2");
    std::string text = Datei();
    // Another writer changes the file behind the window: the 9 bytes of "Stuttgart" become "Ulm".
    text.replace(text.find("Stuttgart"), 9, "Ulm");
    ordner.Schreibe("test.kdb", text);
    // Called directly, as when the window is activated. With an edit pending, the window keeps its
    // contents and does not reload.
    w->FormActivate();
    EXPECT_EQ(w->ae[4]->text(), QStringLiteral("Hauptstr. 1Elm Road 2"));
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Stuttgart"));

    // Cancel drops the pending edit. Reopening reads the file, so it shows the old street and Ulm.
    w->AbbrechenClick();
    w = Oeffne();
    EXPECT_EQ(w->ae[4]->text(), QStringLiteral("Hauptstr. 1"));
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Ulm"));
    // text still holds the version with Ulm, so this replace finds it.
    text.replace(text.find("Ulm"), 3, "Esslingen");
    ordner.Schreibe("test.kdb", text);
    w->FormActivate();
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Esslingen"));
}

TEST_F(KlientenFenster, AHeaderStoredByAnotherWindowIsNotOverwrittenUnasked) {
    TClientform* w = Oeffne();
    Anhaengen(w->ae[7], "-Mitte");
    // Another window stores the database meanwhile (clients taken over): a progress column renamed.
    std::string text = Datei();
    // The 7 bytes of "\tWaist\t" become "\tWaist (cm)\t" in the header line, as if another window
    // had stored the database.
    text.replace(text.find("\tWaist\t"), 7, "\tWaist (cm)\t");
    ordner.Schreibe("test.kdb", text);

    dialoge->ErwarteMeldung(Knopf::Nein, "another window");
    Waehle(w, "Schmidt;Anna;");
    EXPECT_TRUE(dialoge->AllesBeantwortet());
    // Declined: the file keeps the other window's header and nothing of this record.
    EXPECT_EQ(Datei(), text);
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Stuttgart-Mitte")) << "the edit stays in the window";

    dialoge->ErwarteMeldung(Knopf::Ja, "another window");
    Waehle(w, "Schmidt;Anna;");
    EXPECT_TRUE(dialoge->AllesBeantwortet());
    EXPECT_NE(Datei().find("Stuttgart-Mitte"), std::string::npos);
    // Accepted: the edit is saved and the switch goes on to Schmidt.
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    // The window's own saves ask nothing more.
    Anhaengen(w->ae[7], "-Wiehre");
    Waehle(w, "M\xFCller-Schmidt;Anna;");
    EXPECT_NE(Datei().find("Freiburg-Wiehre"), std::string::npos);
}

TEST_F(KlientenFenster, ProgressColumnsAreInsertedAndDeletedInEveryRecord) {
    TClientform* w = Oeffne();
    w->PageControl1->setCurrentWidget(w->tsv);
    // The cursor on the date column: the insert is answered only by a message and adds no column.
    w->StringGrid1->SetCurrent(0, 1);
    dialoge->ErwarteMeldung(Knopf::Ok);
    w->sp_add->click();
    w->StringGrid1->SetCurrent(1, 1);
    dialoge->ErwarteEingabe(std::string("Blood pressure"));
    w->sp_add->click();
    // The new column goes in at the cursor's place, index 1. Weight moves to 2 with
    // Müller-Schmidt's 54.0.
    EXPECT_EQ(w->StringGrid1->Cell(1, 0), "Blood pressure");
    EXPECT_EQ(w->StringGrid1->Cell(2, 0), "Weight");
    EXPECT_EQ(w->StringGrid1->Cell(2, 1), "54.0");
    // Schmidt's record in the file gained an empty cell after the date, so the insert reached
    // every record, not only the one shown.
    EXPECT_NE(Datei().find("20.01.2025\t\t61.5\t\t\r\n"), std::string::npos);

    w->StringGrid1->SetCurrent(1, 1);
    // Delete asks with the column's name. Afterwards the grid and the file row are as before.
    dialoge->ErwarteMeldung(Knopf::Ja, "Blood pressure");
    w->sp_delete->click();
    EXPECT_EQ(w->StringGrid1->Cell(1, 0), "Weight");
    EXPECT_NE(Datei().find("20.01.2025\t61.5\t\t\r\n"), std::string::npos);
}

TEST_F(KlientenFenster, GoingToAPlanHandsItToThePlanWindowAndOpensThePlansPageNextTime) {
    TClientform* w = Oeffne();
    w->PageControl1->setCurrentWidget(w->tse);
    // Row 1 has no plan file, so Go to shows a message and the window stays open.
    w->StringGrid2->SetCurrent(1, 1);
    dialoge->ErwarteMeldung(Knopf::Ok, "row with a nutrition plan");
    w->GeheZu->click();
    EXPECT_TRUE(w->isVisible());

    Zelle(w->StringGrid2, 1, 1, "woche.epl");
    w->GeheZu->click();
    // A plain file name is taken from the program folder.
    EXPECT_EQ(DateiZumOeffnen, Programmordner + "woche.epl");
    EXPECT_FALSE(w->isVisible());
    // The plans page is remembered, so the window opens on it next time.
    EXPECT_EQ(Einstellungen.klientenSeite, "tse");
    // The typed row went into the file before the window closed.
    EXPECT_NE(Datei().find("\t" + std::string("woche.epl") + "\t"), std::string::npos);
}

TEST_F(KlientenFenster, ChartOfAProgressColumn) {
    TClientform* w = Oeffne();
    Waehle(w, "Schmidt;Anna;");
    w->PageControl1->setCurrentWidget(w->tsv);
    // Column 1 is Weight. Schmidt has two rows, each with a weight.
    w->StringGrid1->SetCurrent(1, 1);
    w->Grafik1->click();
    TGrafik_dbform* g = Einzelfenster<TGrafik_dbform>::Instanz();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->yAchse->text(), QStringLiteral("Weight"));
    EXPECT_EQ(g->xAchse->text(), QStringLiteral("Date"));
    EXPECT_EQ(g->Bild().pixelColor(30, 311), QColor(Qt::red));
    g->close();

    // The waist column holds one number only.
    w->StringGrid1->SetCurrent(2, 1);
    dialoge->ErwarteMeldung(Knopf::Ok);
    w->Grafik1->click();
}

TEST_F(KlientenFenster, TheOpenWindowFollowsTheNutrientSelectionAndTheFoodTable) {
    SchreibePlan("woche.epl", {"100\tB100001\tBread\t"}, 1);
    TClientform* w = Oeffne();
    Waehle(w, "Schmidt;Anna;");
    w->PageControl1->setCurrentWidget(w->tse);
    dialoge->ErwarteOeffnen(Pfad("woche.epl"));
    w->Button7->click();
    // With the fixture's selection the last column is Sodium. 100 g bread at 100 mg per 100 g
    // gives 100,0.
    const int spalten = w->StringGrid2->ColCount();
    ASSERT_EQ(w->StringGrid2->Cell(spalten - 1, 0), "Sodium");
    EXPECT_EQ(w->StringGrid2->Cell(spalten - 1, 1), "100,0");
    const std::string datei = Datei();
    // Another window narrows the selection to energy and protein, then the food table changes.
    Einstellungen.auswahl.fuellen(0);
    Einstellungen.auswahl[1] = 1;
    Einstellungen.auswahl[2] = 3;
    Melde(ereignisse::EinstellungenGeaendert);
    // Fixed columns plus energy and protein. The plan row is computed again from the new
    // selection.
    ASSERT_EQ(w->StringGrid2->ColCount(), PlanFesteSpaltenKlient + 2);
    EXPECT_EQ(w->StringGrid2->Cell(PlanFesteSpaltenKlient + 1, 0), "Protein");
    EXPECT_EQ(w->StringGrid2->Cell(PlanFesteSpaltenKlient + 1, 1), "10,0");
    // Protein of bread set to 12 per 100 g. After the event the 100 g row shows 12,0.
    LebensmittelTabelle[1].wert[3] = 12;
    Melde(ereignisse::LebensmittelGeaendert);
    EXPECT_EQ(w->StringGrid2->Cell(PlanFesteSpaltenKlient + 1, 1), "12,0");
    // Nothing of the record was changed by it.
    EXPECT_FALSE(w->Geaendert());
    EXPECT_EQ(Datei(), datei);
}

TEST_F(KlientenFenster, ALinkedPlanWithoutDateGetsTheFilesDateInTheSystemsShortFormat) {
    const std::string plan = SchreibePlan("woche.epl", {"100\tB100001\tBread\t"}, 1);
    // The file time is set by going back from now by the Qt difference in seconds, because the
    // epoch of file_time_type's clock is not portable.
    const QDateTime am(QDate(2026, 12, 16), QTime(10, 0));
    std::filesystem::last_write_time(plan, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(am.secsTo(QDateTime::currentDateTime())));
    // Two system date orders with their separators, each with a four-digit and a two-digit year
    // form.
    const struct {
        const char *ordnung, *trenner, *vier, *zwei;
    } faelle[] = {{"dmy", ".", "16.12.2026", "16.12.26"}, {"ymd", "-", "2026-12-16", "26-12-16"}};
    TClientform* w = Oeffne();
    w->PageControl1->setCurrentWidget(w->tse);
    int r = 1;
    for (const auto& f : faelle) {
        SystemDatumsformat = f.ordnung;
        SystemDatumstrenner = f.trenner;
        w->StringGrid2->SetCurrent(1, r);
        dialoge->ErwarteOeffnen(plan);
        w->Button7->click();
        // Which form is expected depends on SystemJahrVierstellig. Each case links into its own
        // row.
        EXPECT_EQ(w->StringGrid2->Cell(0, r), SystemJahrVierstellig() ? f.vier : f.zwei) << f.ordnung;
        ++r;
    }
}

TEST_F(KlientenFenster, ThePlanDateColumnShowsWholeDates) {
    // The date heading is short; the dates under it, with a four-digit year, must not be cut.
    for (const char* trenner : {".", "/", "-"}) {
        SystemDatumsformat = "dmy";
        SystemDatumstrenner = trenner;
        TClientform* w = Oeffne();
        w->PageControl1->setCurrentWidget(w->tse);
        const std::string datum = std::string("28") + trenner + "12" + trenner + "2026";
        Zelle(w->StringGrid2, 0, 1, QString::fromStdString(datum));
        ASSERT_EQ(w->StringGrid2->Cell(0, 1), datum);
        // What a cell gives its text: the column less the grid line and the style's margins.
        const int rand = w->StringGrid2->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->StringGrid2) + 1;
        // The column width less one pixel of grid line and a margin on each side.
        const int platz = w->StringGrid2->ColWidth(0) - 1 - 2 * rand;
        EXPECT_GE(platz, w->StringGrid2->fontMetrics().horizontalAdvance(QString::fromStdString(datum))) << trenner;
        // The window is removed so the next separator is tested in a freshly opened window.
        Einzelfenster<TClientform>::Entferne();
    }
}

TEST_F(KlientenFenster, TheProgressAndPlanGridsOpenAtTheirDateColumns) {
    TClientform* w = Oeffne();
    ASSERT_TRUE(w->isVisible());
    for (QWidget* seite : {w->tsv, w->tse}) {
        w->PageControl1->setCurrentWidget(seite);
        // Pending events are processed so layout and scrolling have settled before the positions
        // are read.
        QApplication::processEvents();
        StringGrid* g = seite == w->tsv ? w->StringGrid1 : w->StringGrid2;
        EXPECT_EQ(g->columnAt(0), 0) << "the date column is in view";
        EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
        // The current cell is checked only when there is one.
        if (g->currentIndex().isValid()) {
            EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->currentIndex())));
        }
    }
    // Opened again on the plans page.
    Einzelfenster<TClientform>::Entferne();
    Einstellungen.klientenSeite = "tse";
    w = Oeffne();
    QApplication::processEvents();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tse);
    EXPECT_EQ(w->StringGrid2->columnAt(0), 0);
}

TEST_F(KlientenFenster, ADatabaseAndALetterTemplateNamedBeyondAsciiOpenAsListed) {
    // Names as the file system holds them (UTF-8), listed decoded.
    SchreibeDatenbank(kSchmidt, "Praxis_J\xC3\xB6rg.kdb");
    ordner.Schreibe("Brief_M\xC3\xBCller.rtf", "{\\rtf1 Dear [First name] [Name],\\par}\r\n");
    TClientform* w = Oeffne();
    auto db = w->FileListBox_db->findItems(QString::fromUtf8("Praxis_Jörg.kdb"), Qt::MatchExactly);
    ASSERT_EQ(db.size(), 1);
    // Chosen with the keys: opened as a click opens it.
    w->FileListBox_db->setCurrentItem(db[0]);
    EXPECT_EQ(Einstellungen.klientenDatenbank, "Praxis_J\xC3\xB6rg");
    ASSERT_EQ(w->ListBox_ds->count(), 1);
    EXPECT_EQ(w->ae[7]->text(), QStringLiteral("Freiburg"));
    EXPECT_TRUE(w->windowTitle().contains(QString::fromUtf8("Praxis_Jörg.kdb"))) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->FileListBox_db->currentItem()->isSelected());

    w->Serienbrief->click();
    TSB_form* sb = Einzelfenster<TSB_form>::Instanz();
    ASSERT_TRUE(sb);
    auto brief = sb->FileListBox_sb->findItems(QString::fromUtf8("Brief_Müller.rtf"), Qt::MatchExactly);
    ASSERT_EQ(brief.size(), 1);
    sb->FileListBox_sb->setCurrentItem(brief[0]);
    sb->ListBox_ds->item(0)->setSelected(true);
    // The template's [First name] [Name] are filled from Schmidt's record: "Dear Anna Schmidt,".
    sb->Serienbrief_erstellen->click();
    EXPECT_NE(Lies(angezeigt).find("Dear Anna Schmidt,"), std::string::npos);
    sb->close();
}

TEST_F(KlientenFenster, ANewDatabaseIsMadeInTheProgramFolderOnly) {
    TClientform* w = Oeffne();
    // A question is answered Yes, then the save dialog gives a path outside the program folder. A
    // message follows, and the current database stays test.
    dialoge->ErwarteMeldung(Knopf::Ja);
    dialoge->ErwarteSpeichern(std::filesystem::temp_directory_path().string() + "/elsewhere.kdb");
    dialoge->ErwarteMeldung(Knopf::Ok, "program folder");
    w->db_neu->click();
    EXPECT_EQ(Einstellungen.klientenDatenbank, "test");

    dialoge->ErwarteMeldung(Knopf::Ja);
    // The name is given without extension. The database becomes praxis, stored as praxis.kdb.
    dialoge->ErwarteSpeichern(Pfad("praxis"));
    w->db_neu->click();
    EXPECT_EQ(Einstellungen.klientenDatenbank, "praxis");
    EXPECT_EQ(w->ListBox_ds->count(), 2);
    // Of the new database's two entries, the first has the empty key ";;".
    EXPECT_EQ(ZuCp1252(w->ListBox_ds->item(0)->text()), ";;");
    EXPECT_EQ(w->FileListBox_db->count(), 2);
    // The new database shows "Insurance" as the first specific field name, as test.kdb's header
    // does.
    EXPECT_EQ(w->ls[0]->text(), QStringLiteral("Insurance"));
    EXPECT_TRUE(w->db_entfernen->isEnabled());

    dialoge->ErwarteMeldung(Knopf::Ja, "praxis.kdb");
    // Deleting asks with the file name, removes the file and goes back to test with its two
    // records.
    w->db_entfernen->click();
    EXPECT_FALSE(DateiExistiert(Pfad("praxis.kdb")));
    EXPECT_EQ(Einstellungen.klientenDatenbank, "test");
    EXPECT_EQ(w->ListBox_ds->count(), 2);
}

}  // namespace
}  // namespace kestrum::test
