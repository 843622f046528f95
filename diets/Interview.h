#pragma once
// The dietary interview TInterview: how often per week the client eats each food of the outline
// "intervie.dat" and how much per serving (from the portion window), saved and reopened as
// "*.int", and transferred to the plan window as the one-day plan "intervie.epl" of average daily
// amounts (after the plan window's save question when its plan has unsaved changes). The command
// is befehle::Interview; the window opens maximised.
//
// The outline lives in the tree Outline1, one item per outline item, each holding its text as the
// file's bytes. The pick list and the portion window are modeless: what they return goes to the
// item that was current when they opened, wherever the cursor is by then.
#include "diets/Interviewgliederung.h"
#include "fenster/Fenster.h"

#include <array>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kestrum {

class TInterview : public Fenster {
    Q_OBJECT
public:
    TInterview();

    // The command: shows the window maximised.
    void Oeffnen(const Befehlsargumente& argumente);

    QTreeWidget* Outline1;
    QWidget* Panel1;                       // the right panel, 130 pixels wide
    QLabel* Label1;                        // "frequency"
    QLabel* Label2;                        // "per week"
    std::array<QPushButton*, 10> Button{};  // 1 "0", 2 the quarter step, 3..9 "1".."7"
    QPushButton* Hinzufuegen;
    QPushButton* Ersetzen;
    QPushButton* Inhaltsstoffe;
    QPushButton* Rezept;
    QPushButton* Oeffnen_;
    QPushButton* Speichern;
    QPushButton* Uberfuhren;
    QWidget* Infofeld;                     // ListBox1 and BitBtn2, hidden until used
    QListWidget* ListBox1;
    QPushButton* BitBtn2;                  // OK of the information list
    QPushButton* BitBtn1;                  // close
    QPushButton* BitBtn3;                  // help
    QMenu* PopupMenu1;

    // Handlers (the program's own names). taste: '0'..'7' or 'v'.
    void Haufigkeit(char taste);
    void HinzufuegenClick();
    void ErsetzenClick();
    void InhaltsstoffeClick();
    void RezeptClick();
    void OeffnenClick();
    // False when nothing was saved (the dialog was cancelled or the file could not be written).
    bool SpeichernClick();
    void UberfuhrenClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Outline1Expand(QTreeWidgetItem* item);

    // The outline in display order, as its file holds it.
    std::vector<Gliederungspunkt> Punkte() const;
    // Replaces the outline.
    void ZeigePunkte(const std::vector<Gliederungspunkt>& punkte);
    // The current item's text (empty when none) and moving the cursor to item n (display order, 1-based).
    std::string AktuellerText() const;
    void SetzeAktuell(int n);
    int Aktuell() const;  // display order, 0 when none
    bool Geaendert() const { return geaendert_; }
    // The file last opened or saved.
    const std::string& Datei() const { return datei_; }

protected:
    void BeimOeffnen() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LadeVorlage();
    void SetzeGeaendert(bool ja);
    void ZeigeTitel();
    QTreeWidgetItem* Punkt(int id) const;
    int Id(QTreeWidgetItem* item);
    void LebensmittelAnwenden(int ziel, bool ersetzen);
    void MengeAnwenden(int ziel);
    void ZeigeInfo(const std::vector<std::string>& zeilen);
    // Yes/No (or Yes/No/Cancel) about the changed interview; false when the step must not go on.
    bool FrageSpeichern(bool mitAbbrechen);

    bool geaendert_ = false;
    std::string datei_;
    int naechsteId_ = 1;
};

}  // namespace kestrum
