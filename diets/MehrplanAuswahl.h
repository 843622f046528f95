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
    // list empty. The tree follows.
    void SetzeOrdner(const std::string& ordner);
    const std::string& Ordner() const { return ordner_; }
    // Lists the folder again (files saved meanwhile), keeping the chosen names.
    void Aktualisiere();
    // Full paths of the chosen files, in list order.
    std::vector<std::string> Gewaehlt() const;
    // Chooses the files of these names (tests, and the names chosen before a refresh).
    void Waehle(const std::vector<std::string>& namen);
    // The folder the choosers open in: the open plan's folder, else the last plan folder of the
    // settings, else the program folder.
    static std::string Startordner();

signals:
    // The user clicked in the file list (the choice may have changed), or changed the choice
    // with the keys.
    void DateienGeklickt();

private:
    QFileSystemModel* ordnerModell_;
    std::string ordner_;
};

}  // namespace kestrum
