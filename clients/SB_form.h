#pragma once
// The form-letter dialog: the RTF templates of the program folder, the client keys of the open
// database (several can be chosen), and the commands to make the letters, build a skeleton
// template, edit a template in the word processor, close. Stays on top.
#include "clients/Serienbrief.h"
#include "fenster/Fenster.h"

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kestrum {

class TSB_form : public Fenster {
    Q_OBJECT
public:
    TSB_form();

    // Shows the dialog with these keys (in list order) for the database file `datenbank`.
    static TSB_form* Zeige(const std::vector<std::string>& schluessel, const Briefkontext& ctx,
                           const std::string& datenbank);

    QGroupBox *sb_group, *ds_group;
    QListWidget *FileListBox_sb, *ListBox_ds;
    QPushButton *Serienbrief_erstellen, *sb_neu, *sb_aendern, *BitBtn1;
    QLabel* Label1;

    void FormCreate();
    void Serienbrief_erstellenClick();
    void sb_neuClick();
    void sb_aendernClick();

private:
    std::string Vorlage() const;  // the chosen template's path, empty for none

    std::vector<std::string> schluessel_;
    Briefkontext ctx_;
    std::string datenbank_;
};

}  // namespace kestrum
