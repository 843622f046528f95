#pragma once
// The merge dialog (TMerge_Form): a folder and its survey files ("*.as"), several of which are
// chosen; OK merges them into the new survey of the survey window. Command
// befehle::SurveyZusammenfuehren; the survey window's command makes the new survey first.
// SurveyDateiwahl, the folder list with its file list, is also the picker of the double-entry
// check.
#include "fenster/Fenster.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kestrum {

class SurveyDateiwahl : public QWidget {
    Q_OBJECT
public:
    SurveyDateiwahl(bool mehrere, QWidget* eltern);
    // Shows the folder (no change when it does not exist) and its subfolders and survey files.
    void SetzeOrdner(const std::string& ordner);
    const std::string& Ordner() const { return ordner_; }
    // The chosen files with their folder, in the order of the list.
    std::vector<std::string> Gewaehlt() const;
    // The file names as the list shows them.
    std::vector<std::string> Gewaehlte() const;
    // Chooses the files of these names (tests, and what a click does).
    void Waehle(const std::vector<std::string>& namen);

    QLineEdit* OrdnerEdit;
    QToolButton* Durchsuchen;
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;

private:
    std::string ordner_;
};

class TMerge_Form : public Fenster {
    Q_OBJECT
public:
    TMerge_Form();
    void Oeffnen(const Befehlsargumente& argumente);
    void BitBtn1Click();

    QLabel* Label1;
    SurveyDateiwahl* Dateien;
    QPushButton *BitBtn1, *Abbrechen, *HilfeKnopf;
};

}  // namespace kestrum
