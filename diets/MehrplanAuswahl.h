#pragma once
// The folder and plan-file chooser of the evaluations over several plans: a folder tree and the
// list of the folder's plan files ("*.epl"), several of which can be chosen. The chosen files
// are handed on by their full path in the chosen folder, in the order of the list.
#include <QWidget>
#include <string>
#include <vector>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QTreeView;

namespace kestrum {

class Planauswahl : public QWidget {
    Q_OBJECT
public:
    explicit Planauswahl(QWidget* eltern = nullptr);

    QTreeView* DirectoryListBox1;
    QListWidget* FileListBox1;
    QLabel* Ordnerzeile;  // the chosen folder

    // Shows the folder's plan files (sorted by name); a folder that does not exist leaves the
    // list empty. The tree shows the folder once it has read it, and stops following as soon as
    // the user works in it.
    void SetzeOrdner(const std::string& ordner);
    const std::string& Ordner() const { return ordner_; }
    // The window opens again: the folder the choosers now open in (Startordner), or the same
    // folder listed again (files saved meanwhile) with the chosen names kept; shown in the tree.
    void Aktualisiere();
    // Full paths of the chosen files, in list order.
    std::vector<std::string> Gewaehlt() const;
    // Chooses the files of these names (tests, and the names chosen before a refresh).
    void Waehle(const std::vector<std::string>& namen);
    // The folder the choosers open in: where plans were last chosen in one of them (it also
    // becomes the settings' last folder), unless a plan was opened or saved since; else the open
    // plan's folder, else the settings' last folder, else the program folder.
    static std::string Startordner();

signals:
    // The user clicked in the file list (the choice may have changed), or changed the choice
    // with the keys.
    void DateienGeklickt();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ZeigeOrdner(const std::string& ordner);  // the list only
    void ZeigeImBaum();
    void Gewaehlt_();

    QFileSystemModel* ordnerModell_;
    std::string ordner_;
    bool zuZeigen_ = false;  // the folder is still to be brought into view in the tree
    bool zeigt_ = false;
};

}  // namespace kestrum
