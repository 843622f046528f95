/*
 * Lets the user choose a folder in a tree and several ".epl" files in the list beside it, and
 * remembers where plans were last chosen. ZeigeOrdner refills the file list from the disk, and
 * ZeigeImBaum brings the folder into view in the tree. The tree's model reads folders over time,
 * so its signals retry ZeigeImBaum until the folder appears. Any mouse, wheel, key or scroll bar
 * action in the tree clears zuZeigen_, so the tree no longer moves to the folder. A change of
 * choice in the list updates the file-wide letzteWahl and the settings' last folder, which
 * Startordner consults when the next chooser opens.
 */
#include "diets/MehrplanAuswahl.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "fenster/Fenster.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace kestrum {

namespace {

// Both directions use the local 8-bit encoding, so a path taken from the model and one built from
// std::string compare alike.
QString Lokal(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }
std::string Lokal(const QString& s) { return s.toLocal8Bit().toStdString(); }

bool IstPlandatei(const std::filesystem::path& p) {
    std::string e = p.extension().string();
    // Case is ignored, so "Week.EPL" is listed too.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ".epl";
}

// The file list tells when the keys (arrows, Shift, Ctrl+A) changed the choice, as a click does.
class Plandateiliste : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> gewaehlt;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QList<QListWidgetItem*> vorher = selectedItems();
        QListWidget::keyPressEvent(e);
        // Only a real change of choice reports, so moving in an empty list or pressing Shift alone
        // stays silent.
        if (gewaehlt && selectedItems() != vorher) gewaehlt();
    }
};

bool IstOrdner(const std::string& s) {
    std::error_code f;
    // Uses the error_code overload, so an unreadable path is "not a folder" rather than an
    // exception.
    return !s.empty() && std::filesystem::is_directory(s, f);
}

// Where plans were last chosen in one of the choosers, and the plan window's file then: a plan
// opened or saved since moves the next chooser to its folder.
struct LetzteWahl {
    std::string ordner;
    std::string planDatei;
};
LetzteWahl letzteWahl;
// Resetting the program state forgets the last choice.
ResetRegistrierung zurueck([] { letzteWahl = {}; });

// With no plan window the plan file counts as empty.
std::string PlanDatei() { return Main ? Main->Dateiname() : std::string(); }

}  // namespace

Planauswahl::Planauswahl(QWidget* eltern) : QWidget(eltern) {
    ordnerModell_ = new QFileSystemModel(this);
    // Only folders and drives, without "." and "..", so the tree holds nothing but places to list.
    ordnerModell_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    ordnerModell_->setRootPath(QStringLiteral("/"));
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setModel(ordnerModell_);
    // Hides the size, type and date columns, leaving the names.
    for (int c = 1; c < ordnerModell_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumWidth(200);
    auto* liste = new Plandateiliste(this);
    FileListBox1 = liste;
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileListBox1->setMinimumWidth(180);
    Ordnerzeile = new QLabel(this);
    Ordnerzeile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* teiler = new QSplitter(this);
    teiler->addWidget(DirectoryListBox1);
    teiler->addWidget(FileListBox1);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Ordnerzeile);
    l->addWidget(teiler, 1);

    Verbinde(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
             [this](const QModelIndex& i, const QModelIndex&) {
                 std::string o = Lokal(ordnerModell_->filePath(i));
                 // Comparing with ordner_ keeps the list and its choice when the tree lands on the
                 // folder already shown, as ZeigeImBaum makes it do.
                 if (o != ordner_) ZeigeOrdner(o);
             });
    Verbinde(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { Gewaehlt_(); });
    liste->gewaehlt = [this] { Gewaehlt_(); };
    // The tree learns its folders while they are read: the chosen one is brought into view as
    // soon as it is there, until the user works in the tree (a folder read later, one the user
    // opened, must not move the tree under the mouse).
    Verbinde(ordnerModell_, &QFileSystemModel::directoryLoaded, this, [this](const QString&) { ZeigeImBaum(); });
    // Rows sorted or added above it after a folder was read move it again.
    Verbinde(ordnerModell_, &QFileSystemModel::layoutChanged, this, [this] { ZeigeImBaum(); });
    Verbinde(ordnerModell_, &QFileSystemModel::rowsInserted, this, [this] { ZeigeImBaum(); });
    DirectoryListBox1->installEventFilter(this);
    // Both are needed: key events reach the tree, mouse and wheel events its viewport.
    DirectoryListBox1->viewport()->installEventFilter(this);
    for (QScrollBar* b : {DirectoryListBox1->verticalScrollBar(), DirectoryListBox1->horizontalScrollBar()})
        Verbinde(b, &QScrollBar::actionTriggered, this, [this](int) { zuZeigen_ = false; });
}

bool Planauswahl::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            zuZeigen_ = false;
            break;
        default:
            break;
    }
    // The event is only watched, never consumed.
    return QWidget::eventFilter(o, e);
}

void Planauswahl::ZeigeImBaum() {
    // Looking the folder up may add rows to the model, which calls this again.
    if (!zuZeigen_ || zeigt_) return;
    // zeigt_ is reset on every return by the rollback.
    const QScopedValueRollback<bool> ende(zeigt_, true);
    const QModelIndex i = ordnerModell_->index(Lokal(ordner_));
    // The index stays invalid until the model has read the path; a later directoryLoaded or
    // rowsInserted tries again.
    if (!i.isValid()) return;
    if (DirectoryListBox1->currentIndex() != i) DirectoryListBox1->setCurrentIndex(i);
    DirectoryListBox1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void Planauswahl::Gewaehlt_() {
    if (!FileListBox1->selectedItems().isEmpty()) {
        // An empty choice keeps the last folder; otherwise the folder is stored with the plan file
        // open now, so Startordner can tell whether a plan was opened or saved since.
        letzteWahl = {ordner_, PlanDatei()};
        SetzeLetztenOrdner(Einstellungen.letzterOrdner, ordner_);
    }
    // Emitted even when the click emptied the choice.
    emit DateienGeklickt();
}

std::string Planauswahl::Startordner() {
    // Example: choosing in folder A, then saving the plan elsewhere, changes PlanDatei(), so the
    // next chooser opens at the plan's own folder instead of A.
    if (IstOrdner(letzteWahl.ordner) && letzteWahl.planDatei == PlanDatei()) return letzteWahl.ordner;
    if (Main && !Main->Dateiname().empty()) {
        std::string o = std::filesystem::path(Main->Dateiname()).parent_path().string();
        if (IstOrdner(o)) return o;
    }
    if (IstOrdner(Einstellungen.letzterOrdner)) return Einstellungen.letzterOrdner;
    std::string p = Programmordner;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

void Planauswahl::SetzeOrdner(const std::string& ordner) {
    // Set before listing, so ZeigeImBaum is allowed to move the tree again.
    zuZeigen_ = true;
    ZeigeOrdner(ordner);
    ZeigeImBaum();
}

void Planauswahl::ZeigeOrdner(const std::string& ordner) {
    ordner_ = ordner;
    while (ordner_.size() > 1 && ordner_.back() == '/') ordner_.pop_back();
    Ordnerzeile->setText(Lokal(ordner_));
    FileListBox1->clear();
    std::vector<std::string> namen;
    std::error_code f;
    if (IstOrdner(ordner_)) {
        // An unreadable folder ends the loop through the error_code instead of throwing; the names
        // are then sorted bytewise.
        for (const auto& e : std::filesystem::directory_iterator(ordner_, f)) {
            std::error_code g;
            if (e.is_regular_file(g) && IstPlandatei(e.path())) namen.push_back(e.path().filename().string());
        }
    }
    std::sort(namen.begin(), namen.end());
    for (const std::string& n : namen) FileListBox1->addItem(Lokal(n));
}

void Planauswahl::Aktualisiere() {
    const std::string start = Startordner();
    // A different start folder is listed fresh with nothing chosen.
    if (start != ordner_) {
        SetzeOrdner(start);
        return;
    }
    std::vector<std::string> namen;
    for (QListWidgetItem* i : FileListBox1->selectedItems()) namen.push_back(Lokal(i->text()));
    // Refilling clears the choice, so the names are read first and chosen again after; names gone
    // from the folder simply drop out.
    ZeigeOrdner(ordner_);
    Waehle(namen);
    zuZeigen_ = true;
    ZeigeImBaum();
}

std::vector<std::string> Planauswahl::Gewaehlt() const {
    std::vector<std::string> pfade;
    // For the root folder the prefix is empty, so paths read "/x.epl" rather than "//x.epl".
    const std::string ordner = ordner_ == "/" ? std::string() : ordner_;
    for (int r = 0; r < FileListBox1->count(); ++r) {
        QListWidgetItem* i = FileListBox1->item(r);
        if (i->isSelected()) pfade.push_back(ordner + "/" + Lokal(i->text()));
    }
    return pfade;
}

void Planauswahl::Waehle(const std::vector<std::string>& namen) {
    std::set<std::string> n(namen.begin(), namen.end());
    for (int r = 0; r < FileListBox1->count(); ++r) {
        QListWidgetItem* i = FileListBox1->item(r);
        // Items not named are deselected, and names not in the list are ignored.
        i->setSelected(n.count(Lokal(i->text())) > 0);
    }
}

}  // namespace kestrum
