#pragma once
// The meal editor Tdie_zuordnung: choose a diet file of the program folder, one of its meal
// types and a meal; edit the meal's components, name and preparation hint; add foods through
// the food search and the portion window; delete components and meals; copy a meal into the row
// clipboard and insert the row clipboard (also rows copied in the plan window) as a new meal.
// A statistics table shows the selected nutrients of the open meal and the mean, minimum and
// maximum over the meals of its type.
//
// The whole file lives in the window's own Diaetdatei. The open meal lives in the controls and
// is written back into it (Update_Clp) before another meal, type or file is opened, before rows
// are inserted and before saving; saving writes the file through a temporary file. The command
// is befehle::Mahlzeiteneditor.
#include "diets/Diaetdatei.h"
#include "fenster/Fenster.h"
#include "plan/Portionsrechnung.h"

#include <map>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kestrum {

class StringGrid;

class Tdie_zuordnung : public Fenster {
    Q_OBJECT
public:
    Tdie_zuordnung();

    // The command: a window that was closed starts anew (no file chosen).
    void Oeffnen(const Befehlsargumente& argumente);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* FileListBox1;  // "*.die" of the program folder
    QGroupBox* RadioGroup1;     // the meal types
    QLabel* Label11;
    QListWidget* ListBox1;      // the meals of the type
    QLabel* Label9;
    QLineEdit* Edit1;           // the meal's name
    QLabel* Label12;
    StringGrid* StringGrid1;    // components: 1 code (hidden), 2 name, 3 amount, 4 portion, 5 energy
    QGroupBox* GroupBox2;
    QPushButton* L_Hinzufuegen;
    QPushButton* L_Loeschen;
    QPushButton* L_Portion;
    QGroupBox* GroupBox1;
    QPushButton* M_Kopieren;
    QPushButton* M_Einfuegen;
    QPushButton* M_Loeschen;
    QLabel* Label10;
    QPlainTextEdit* Memo1;      // the hint
    StringGrid* StringGrid2;    // statistics
    QPushButton* BitBtn1;       // save; enabled = the diet has unsaved changes
    QPushButton* BitBtn2;       // close
    QPushButton* BitBtn3;       // help

    void FileListBox1Click();
    void RadioGroup1Click();
    void ListBox1Click();
    void L_HinzufuegenClick();
    void L_LoeschenClick();
    void L_PortionClick();
    void M_LoeschenClick();
    void M_KopierenClick();
    void M_EinfuegenClick();
    // Save: writes the open meal back, asks, writes the file. False when the file could not
    // be written (reported; the changes stay marked).
    bool BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Naehrstoffberechnung();
    // The food table or the settings changed: energy cells, unit and statistics anew.
    void NimmTabelleAuf();
    void Update_Clp();

    // Choices as the user makes them (tests, and the handlers above read them).
    void WaehleDatei(const std::string& name);
    void WaehleTyp(const std::string& typ);
    void WaehleMahlzeit(const std::string& name);

    const Diaetdatei& Datei() const { return datei_; }
    const std::string& Pfad() const { return pfad_; }
    const std::string& Feld1() const { return feld1_; }  // the type shown
    const std::string& Feld2() const { return feld2_; }  // the open meal, empty when none
    bool Geaendert() const;
    // The grid's components: rows 1 .. the last row with a code.
    std::vector<Diaetkomponente> Komponenten() const;
    void FuelleDateiliste();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void SetzeGeaendert(bool ja);
    void ZeigeEinheit();
    void LeereMahlzeit();
    void ZeigeKomponenten(const std::vector<Diaetkomponente>& k);
    void SetzeZeilen(int komponenten);
    void BerechneZeile(int r);
    void FuelleTypen(const std::vector<std::string>& typen);
    void FuelleMahlzeiten(int auswahl);
    void SetzeZustand();
    void MarkiereOffeneDatei();
    bool IstOffeneDatei(const QListWidgetItem* i) const;
    // The diet file list's entry of a file name as the file system holds it; nullptr when none.
    QListWidgetItem* Dateieintrag(const std::string& name) const;
    void Neu();
    // False when the file changed on disk since it was read or written here and the user does
    // not want the window's copy written over it.
    bool DarfSchreiben();
    // The save question, naming the open file.
    std::string Speicherfrage() const;
    void Schreibe();
    void LebensmittelAnwenden(int zeile, const std::string& mahlzeit);
    void MengeAnwenden(int zeile, const std::string& ziel);
    std::string PortionsZiel(int zeile) const;
    Diaetmahlzeit OffeneMahlzeit() const;
    int PlanSpalten() const;

    Diaetdatei datei_;
    std::string pfad_;
    std::vector<std::string> gelesen_;  // the file's lines as last read or written here
    std::string feld1_, feld2_;
    std::string offenesLabel_;  // the hint label of the open meal as read
    QButtonGroup* typen_;
    QVBoxLayout* typenLayout_;
    // What this window last wrote to the row clipboard and the column count it used.
    std::string zwischenText_;
    int zwischenSpalten_ = 0;
    bool offen_ = false;
    // Per row, the amount a portion text names, from the first edit of the row's amount while
    // the meal is open: an amount typed back to it, in this edit or a later one, brings it back.
    std::map<int, PortionZurMenge> portionZurMenge_;
};

}  // namespace kestrum
