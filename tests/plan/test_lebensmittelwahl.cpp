// The pick list and the picture window, offscreen: the hits it shows, choosing, sorting the
// whole table, frozen columns and the picture button.
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"
#include "plan/LM_bild.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Suche.h"
#include "platform/Dialoge.h"
#include "platform/Jpeg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrum;

namespace {

// One food of the test table: its code, both parts of its name, and the values for nutrients 1, 3
// and 4, with energy in kJ.
struct Lm {
    const char* code;
    const char* name;
    const char* name2;
    float energie, eiweiss, fett;
};

// A search for "apple" matches three of these foods: Apple, Apple juice and apple pie, whatever
// the case. The juice's fat is Fehlwert, so its cell must stay empty.
const Lm kTabelle[] = {
    {"B1", "Apple", "raw", 218, 0.3f, 0.2f},
    {"B10", "Apple juice", "", 192, 0.1f, Fehlwert},
    {"B123456", "Pear", "raw, peeled", 240, 0.4f, 0.1f},
    {"C200000", "Bread", "wholemeal", 1030, 9.0f, 2.5f},
    {"F11", "apple pie", "baked", 1120, 2.4f, 12.5f},
    {"K1", "Cheese", "Cheddar", 1700, 25.0f, 33.0f},
};

void Aufbauen() {
    ResetGlobalState();
    int i = 0;
    for (const Lm& f : kTabelle) {
        // The table is 1-based, so the foods become numbers 1 to 6, and apple pie is food 5.
        lebensmittel_typ& l = LebensmittelTabelle[++i];
        l = lebensmittel_typ{};
        l.code = f.code;
        l.name = f.name;
        l.name2 = f.name2;
        // All nutrients start as missing, so only the three set here have values.
        for (int k = 1; k <= MaxNaehrstoffe; ++k) l.wert[k] = Fehlwert;
        l.wert[1] = f.energie;
        l.wert[3] = f.eiweiss;
        l.wert[4] = f.fett;
    }
    LebensmittelAnzahl = i;
    // Only apple pie is marked as having a picture, which the picture button test relies on.
    LebensmittelTabelle[5].bild = 1;
    // Energy is stored in kJ and divided by this factor for display, so 1120 kJ shows as 267.7
    // kcal.
    Einstellungen.energieFaktor = 4.184f;
    // The selection lists nutrients 1, 3 and 4, which gives the list three nutrient columns after
    // its four fixed ones.
    Einstellungen.auswahl[1] = 1;
    Einstellungen.auswahl[2] = 3;
    Einstellungen.auswahl[3] = 4;
    NaehrstoffTabelle[1].kurzname = "Energy";
    NaehrstoffTabelle[3].kurzname = "Protein";
    NaehrstoffTabelle[4].kurzname = "Fat";
    Sprachtexte[145] = "No.";
    Sprachtexte[146] = "Food";
    Sprachtexte[235] = "Choose a food";
    Sprachtexte[499] = "Description";
}

QString Zelle(TLebensmittelwahl* w, int spalte, int reihe) {
    // The row is 1-based like the list's rows and the column is 0-based like the model. A column
    // past the last one gives an invalid index, and its data reads as an empty string.
    return w->LM_Wahl->model()->index(reihe - 1, spalte).data().toString();
}

void Taste(QWidget* w, int key) {
    // The key event carries no text, so it acts only as a navigation key. QApplication::sendEvent
    // delivers it at once, before the next check runs.
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

class Lebensmittelwahl : public ::testing::Test {
protected:
    void SetUp() override { Aufbauen(); }
    void TearDown() override {
        // Pending events run before the reset, so windows closed in a test finish closing while
        // the globals they read are still set.
        QApplication::processEvents();
        ResetGlobalState();
    }
};

}  // namespace

TEST_F(Lebensmittelwahl, ShowsTheHitsWithTheirValues) {
    SucheLebensmittel("apple");
    ASSERT_EQ(Trefferzahl, 4);
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    // Trefferzahl counts one more than the rows shown (4 against 3). The sort test shows the same:
    // LebensmittelAnzahl + 1.
    ASSERT_EQ(w->Treffer(), 3);
    EXPECT_EQ(w->windowTitle(), "Choose a food");
    auto* m = w->LM_Wahl->model();
    ASSERT_EQ(m->columnCount(), 4 + 3);
    const char* koepfe[] = {"Code", "No.", "Food", "Description", "Energy", "Protein", "Fat"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), koepfe[c]);
    // Row 3 is the third hit: food 5, apple pie.
    EXPECT_EQ(Zelle(w, 0, 3), "F11");
    // Column 1 shows the food's number in the table, not its row in the list.
    EXPECT_EQ(Zelle(w, 1, 3), "5");
    EXPECT_EQ(Zelle(w, 2, 3), "apple pie");
    EXPECT_EQ(Zelle(w, 3, 3), "baked");
    EXPECT_EQ(Zelle(w, 4, 3), "  267,7");  // 1120 kJ shown in kcal, width 6 + 1
    EXPECT_EQ(Zelle(w, 5, 3), "    2,4");
    EXPECT_EQ(Zelle(w, 6, 3), "   12,5");
    EXPECT_EQ(Zelle(w, 6, 2), "");         // missing fat of the juice stays empty
    // With no current plan row set, the highlight starts on the first hit.
    EXPECT_EQ(w->AktuelleReihe(), 1);
    EXPECT_EQ(w->LM_Wahl->columnWidth(2), 250);
    EXPECT_EQ(w->LM_Wahl->columnWidth(5), 75);
    w->close();
}

// The list stands open while another window changes what it shows: the selection of nutrients
// (or the energy unit) and the food table, where a food may have moved to another number or gone.
// The columns and hits follow, and the row stays on its food, so Enter chooses the food it shows.
TEST_F(Lebensmittelwahl, FollowsAChangeOfTheSelectionAndOfTheTable) {
    SucheLebensmittel("apple");
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    ASSERT_EQ(w->Treffer(), 3);
    // The highlight moves to row 2, Apple juice.
    Taste(w->LM_Wahl, Qt::Key_Down);  // Apple juice
    Einstellungen.auswahl[3] = 0;
    // Nutrient 4 leaves the selection and the factor 1 shows energy in kJ, so the juice's 192 kJ
    // reads as 192.0.
    Einstellungen.energieFaktor = 1.0f;
    Melde(ereignisse::EinstellungenGeaendert);
    EXPECT_EQ(w->LM_Wahl->model()->columnCount(), 4 + 2);
    EXPECT_EQ(Zelle(w, 4, 2), "  192,0") << "energy in kJ now";
    EXPECT_EQ(w->AktuelleReihe(), 2);

    // A food inserted before them moves them one number on; Apple goes.
    for (int i = LebensmittelAnzahl; i >= 1; --i) LebensmittelTabelle[i + 1] = LebensmittelTabelle[i];
    // After the shift the foods are numbers 2 to 7, with Apple at 2 and the juice at 3. Slot 1
    // becomes Almonds, and slot 2 is overwritten with a copy of it under code A2, so Apple is
    // gone.
    LebensmittelTabelle[1] = LebensmittelTabelle[2];
    LebensmittelTabelle[1].code = "A1";
    LebensmittelTabelle[1].name = "Almonds";
    LebensmittelTabelle[2] = LebensmittelTabelle[1];
    LebensmittelTabelle[2].code = "A2";
    ++LebensmittelAnzahl;
    Melde(ereignisse::LebensmittelGeaendert);
    // Only Apple juice (3) and apple pie (6) still match. The highlight follows the juice into row
    // 1, so Enter chooses food 3.
    ASSERT_EQ(w->Treffer(), 2);
    EXPECT_EQ(Zelle(w, 0, 1), "B10");
    EXPECT_EQ(Zelle(w, 1, 1), "3");
    EXPECT_EQ(Zelle(w, 0, 2), "F11");
    EXPECT_EQ(w->AktuelleReihe(), 1);
    Taste(w->LM_Wahl, Qt::Key_Return);
    EXPECT_EQ(GewaehltesLebensmittel, 3);
    EXPECT_EQ(LebensmittelTabelle[GewaehltesLebensmittel].name, "Apple juice");
}

TEST_F(Lebensmittelwahl, EmptySelectionShowsNoNutrientColumns) {
    // With no nutrient selected, only the four fixed columns remain, and reading column 4 finds
    // nothing.
    Einstellungen.auswahl.fuellen(0);
    SucheLebensmittel("apple");
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    EXPECT_EQ(w->LM_Wahl->model()->columnCount(), 4);
    EXPECT_EQ(Zelle(w, 4, 1), "");
    w->close();
}

TEST_F(Lebensmittelwahl, EnterChoosesEscapeCancels) {
    SucheLebensmittel("apple");
    int rueckrufe = 0;
    // AktuelleZeile sets the row the list opens on, here row 2.
    AktuelleZeile = 2;
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr, [&] { ++rueckrufe; });
    EXPECT_EQ(w->AktuelleReihe(), 2);
    Taste(w->LM_Wahl, Qt::Key_Down);
    // Row 3 is apple pie, so Enter chooses food 5.
    EXPECT_EQ(w->AktuelleReihe(), 3);
    Taste(w->LM_Wahl, Qt::Key_Return);
    EXPECT_EQ(GewaehltesLebensmittel, 5);
    // The callback runs when the list closes, both on a choice and on Escape.
    EXPECT_EQ(rueckrufe, 1);
    EXPECT_FALSE(w->isVisible());
    QApplication::processEvents();

    // Clearing the choice first shows that Escape leaves it at 0.
    GewaehltesLebensmittel = 0;
    w = ZeigeLebensmittelwahl(nullptr, [&] { ++rueckrufe; });
    Taste(w->LM_Wahl, Qt::Key_Escape);
    EXPECT_EQ(GewaehltesLebensmittel, 0);
    EXPECT_EQ(rueckrufe, 2);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Lebensmittelwahl, ATypedLetterNeverMovesTheHighlightToAnotherFood) {
    // Enter takes the highlighted food: a letter must not have moved it to a food starting so.
    SucheLebensmittel("apple");
    AktuelleZeile = 1;
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    const int vorher = w->AktuelleReihe();
    for (const char* t : {"f", "F", "a"}) {
        // Each event carries a letter as its text, so a list that searched by typed letters would
        // move the highlight. "f" and "F" would reach apple pie, and "a" the Apple rows.
        QKeyEvent ev(QEvent::KeyPress, QChar(t[0]).toUpper().unicode(), Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(w->LM_Wahl, &ev);
        EXPECT_EQ(w->AktuelleReihe(), vorher) << t;
    }
    w->close();
}

TEST_F(Lebensmittelwahl, DoubleClickChoosesTheRow) {
    SucheLebensmittel("B12");
    ASSERT_EQ(Trefferzahl, 5);  // B123456 .. K1
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    // Row index 1 is the second hit. The test expects Bread, food 4.
    QModelIndex i = w->LM_Wahl->model()->index(1, 2);
    w->LM_Wahl->setCurrentIndex(i);
    emit w->LM_Wahl->doubleClicked(i);
    EXPECT_EQ(GewaehltesLebensmittel, 4);  // Bread
}

TEST_F(Lebensmittelwahl, SortShowsTheWholeTableAtTheFood) {
    SucheLebensmittel("apple");
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    w->LM_Wahl->setCurrentIndex(w->LM_Wahl->model()->index(2, 0));  // apple pie, food 5
    // Sort replaces the hits with the whole table and keeps the highlight on food 5, which then
    // stands in row 5.
    w->Button1Click();
    EXPECT_EQ(w->Treffer(), LebensmittelAnzahl);
    EXPECT_EQ(Trefferzahl, LebensmittelAnzahl + 1);
    EXPECT_EQ(w->AktuelleReihe(), 5);
    EXPECT_EQ(Zelle(w, 0, 5), "F11");
    w->close();
}

TEST_F(Lebensmittelwahl, FrozenColumnsToggle) {
    SucheLebensmittel(" ");
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    // By default two columns are frozen, so column 1 shows in the frozen part and column 2 does
    // not. Each Button2Click switches between two and three.
    EXPECT_EQ(w->LM_Wahl->FixierteSpalten(), 2);
    EXPECT_FALSE(w->LM_Wahl->Fixiert()->isColumnHidden(1));
    EXPECT_TRUE(w->LM_Wahl->Fixiert()->isColumnHidden(2));
    w->Button2Click();
    EXPECT_EQ(w->LM_Wahl->FixierteSpalten(), 3);
    EXPECT_FALSE(w->LM_Wahl->Fixiert()->isColumnHidden(2));
    w->Button2Click();
    EXPECT_EQ(w->LM_Wahl->FixierteSpalten(), 2);
    w->close();
}

TEST_F(Lebensmittelwahl, PictureButtonOnlyForFoodsWithAPicture) {
    QTemporaryDir dir;
    // The temporary folder becomes the program folder, so the picture is looked up in its "bilder"
    // subfolder.
    Programmordner = dir.path().toStdString() + "/";
    QDir(dir.path()).mkpath("bilder");
    Bytes jpg = KodiereJpeg(QImage(QSize(120, 90), QImage::Format_RGB32));
    // The file name starts with the code in lower case and ends in an upper-case extension, so
    // finding it for F11 needs a match that ignores case.
    QFile f(dir.filePath("bilder/f11_apple_pie.JPG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(jpg.data()), static_cast<qint64>(jpg.size()));
    f.close();

    SucheLebensmittel("apple");
    TLebensmittelwahl* w = ZeigeLebensmittelwahl(nullptr);
    EXPECT_TRUE(w->BitBtn1->isHidden());
    // The button shows only while the highlighted food has bild set. Apple, the first row, has
    // none.
    w->LM_Wahl->setCurrentIndex(w->LM_Wahl->model()->index(2, 0));  // apple pie has bild = 1
    EXPECT_FALSE(w->BitBtn1->isHidden());
    EXPECT_EQ(w->BitBtn1->text(), "&Picture");
    w->BitBtn1Click();
    // The picture window takes the food's code from Uebergabetext2.
    EXPECT_EQ(Uebergabetext2, "F11");
    EXPECT_EQ(Uebergabetext, "");
    auto* bild = w->findChild<TLM_bild*>();
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->Image1->pixmap().size(), QSize(120, 90));
    // The picture window takes the size of the 120 x 90 image.
    EXPECT_EQ(bild->size(), QSize(120, 90));
    bild->close();
    // Coming back from the picture, the list stays; Sort still rebuilds it.
    w->FormActivate();
    // FormActivate after the picture window closes does not rebuild the hits.
    EXPECT_EQ(w->Treffer(), 3);
    w->Button1Click();
    EXPECT_EQ(w->Treffer(), LebensmittelAnzahl);
    // After the sort, row index 0 holds food 1, Apple, which has no picture.
    w->LM_Wahl->setCurrentIndex(w->LM_Wahl->model()->index(0, 0));
    EXPECT_TRUE(w->BitBtn1->isHidden());
    w->close();
}

TEST(LM_bild, MatchesTheFileNameOnly) {
    QTemporaryDir dir;
    // The folder's own name holds a code; only file names may match.
    QString ordner = dir.filePath("F11-photos/bilder");
    QDir().mkpath(ordner);
    // Only the .jpg files count, whatever the case of the extension. B1.png holds the code but is
    // never returned. Two .jpg files contain "b1" in some case, and the first by name is expected.
    for (const char* n : {"apple_B1.jpg", "b10_juice.JPG", "B1.png", "zz.jpg"}) {
        QFile f(ordner + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::string o = ordner.toStdString();
    EXPECT_EQ(FindeBilddatei(o, "F11"), "");
    EXPECT_EQ(FindeBilddatei(o, "b1"), o + "/apple_B1.jpg");  // first by name
    EXPECT_EQ(FindeBilddatei(o, "B10"), o + "/b10_juice.JPG");
    // An empty code and a folder that does not exist both give an empty path.
    EXPECT_EQ(FindeBilddatei(o, ""), "");
    EXPECT_EQ(FindeBilddatei(dir.filePath("none").toStdString(), "B1"), "");
}

TEST(LM_bild, BrokenPictureIsReportedAndLeavesTheWindowEmpty) {
    ResetGlobalState();
    QTemporaryDir dir;
    Programmordner = dir.path().toStdString() + "/";
    QDir(dir.path()).mkpath("bilder");
    QFile f(dir.filePath("bilder/K1_cheese.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file carries a .jpg name, but its content is not an image that can be read.
    f.write("\xFF\xD8\xFF\xE0 broken");
    f.close();
    SkriptDialogeScope dlg;
    // Only one message is scripted, so only the damaged file may report.
    dlg->ErwarteMeldung(Knopf::Ok, "damaged");
    Uebergabetext2 = "K1";
    TLM_bild w;
    // Datei() still reports the file that was found, even though decoding failed.
    EXPECT_EQ(w.Datei(), dir.filePath("bilder/K1_cheese.jpg").toStdString());
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    // No file holds the code Q9, so the window stays empty.
    Uebergabetext2 = "Q9";  // no picture: empty, no message
    TLM_bild leer;
    EXPECT_TRUE(leer.Image1->pixmap().isNull());
    ResetGlobalState();
}

TEST(LM_bild, DeliveredPicturesDecodeAndBelongToDeliveredFoods) {
    ResetGlobalState();
    const std::string bin = std::string(KESTRUM_BIN_DIR) + "/";
    ASSERT_TRUE(LadeBls(bin + "bls.dat"));
    std::vector<std::string> dateien = Bilddateien(bin + "bilder");
    ASSERT_GE(dateien.size(), 5u);
    // Each delivered picture file marks its food with bild.
    SetzeBildmarken(dateien);
    int markiert = 0;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) markiert += LebensmittelTabelle[i].bild;
    // The marks add up to the number of files, so no file is left without a food.
    EXPECT_EQ(markiert, static_cast<int>(dateien.size()));
    for (const std::string& d : dateien) {
        SCOPED_TRACE(d);
        QImage b = LiesJpeg(bin + "bilder/" + d);
        EXPECT_FALSE(b.isNull());
        // The code is the part of the file name before the first underscore.
        int i = SucheCode(d.substr(0, d.find('_')));
        ASSERT_TRUE(CodeGefunden(i));
        EXPECT_EQ(LebensmittelTabelle[i].bild, 1);
    }
    // This code must name an apple food in the delivered table.
    int apfel = SucheCode("F009003");
    ASSERT_TRUE(CodeGefunden(apfel));
    EXPECT_NE(LebensmittelTabelle[apfel].name.find("Apples"), std::string::npos);
    ResetGlobalState();
}
