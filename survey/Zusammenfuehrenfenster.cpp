/*
 * This is the merge dialog and the folder and file picker it uses. SurveyDateiwahl shows a folder,
 * its subfolders and its ".as" files; a typed path, a folder activated in the list or the folder
 * dialog each go through SetzeOrdner. TMerge_Form opens on the last folder from the settings. On
 * OK it reads the chosen files, merges them into the survey window's data with Zusammenfuehren and
 * refreshes that window. The survey window's command first has a new survey made, and it opens
 * this dialog only when that survey is not marked modified.
 */
#include "survey/Zusammenfuehrenfenster.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "survey/Anthro_f.h"
#include "survey/Zusammenfuehren.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace kestrum {

namespace fs = std::filesystem;

namespace {

// This registers TMerge_Form as the window that the command befehle::SurveyZusammenfuehren opens.
FensterRegistrierung<TMerge_Form> registrierung(befehle::SurveyZusammenfuehren);

// Paths and list texts are converted through the local 8-bit encoding in both directions.
QString Lokal(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }
std::string Lokal(const QString& s) { return s.toLocal8Bit().toStdString(); }

bool IstSurveydatei(const fs::path& p) {
    std::string e = p.extension().string();
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison ignores case, so "Kids.AS" counts as a survey file too.
    return e == ".as";
}

}  // namespace

SurveyDateiwahl::SurveyDateiwahl(bool mehrere, QWidget* eltern) : QWidget(eltern) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* oben = new QHBoxLayout;
    OrdnerEdit = new QLineEdit(this);
    Durchsuchen = new QToolButton(this);
    Durchsuchen->setText(QStringLiteral("..."));
    Durchsuchen->setToolTip(Beschriftung(0, "Choose a folder"));
    oben->addWidget(OrdnerEdit, 1);
    oben->addWidget(Durchsuchen);
    l->addLayout(oben);
    auto* listen = new QHBoxLayout;
    DirectoryListBox1 = new QListWidget(this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setSelectionMode(mehrere ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    listen->addWidget(DirectoryListBox1);
    listen->addWidget(FileListBox1);
    l->addLayout(listen, 1);

    Verbinde(OrdnerEdit, &QLineEdit::editingFinished, this, [this] { SetzeOrdner(Lokal(OrdnerEdit->text())); });
    Verbinde(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
        // The path is joined with the current folder and normalized, so ".." moves up one folder.
        SetzeOrdner((fs::path(ordner_) / Lokal(i->text())).lexically_normal().string());
    });
    Verbinde(Durchsuchen, &QToolButton::clicked, this, [this](bool) {
        // The dialog starts at the current folder; on cancel it returns nothing and the folder
        // stays.
        if (auto o = Dlg().OrdnerWaehlen(Meldungstext(0, "Folder of the survey files"), ordner_)) SetzeOrdner(*o);
    });
}

void SurveyDateiwahl::SetzeOrdner(const std::string& ordner) {
    std::error_code ec;
    // Without a folder of its own the list starts in the program folder.
    fs::path p = ordner.empty() ? fs::path(Programmordner) : fs::path(ordner);
    // For a path that is not a folder, the edit goes back to the folder already shown and both
    // lists stay unchanged.
    if (!fs::is_directory(p, ec)) {
        OrdnerEdit->setText(Lokal(ordner_));
        return;
    }
    p = fs::absolute(p, ec).lexically_normal();
    std::string s = p.string();
    // lexically_normal can leave a trailing slash, so "/data/x/.." becomes "/data/", which is cut
    // to "/data". The root "/" keeps its slash because its size is 1.
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    ordner_ = s;
    OrdnerEdit->setText(Lokal(ordner_));
    std::vector<std::string> ordnerNamen, dateien;
    // Errors end the listing instead of throwing; the entries read until then are still shown.
    for (fs::directory_iterator it(p, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::error_code e2;
        const std::string name = it->path().filename().string();
        if (it->is_directory(e2)) {
            // Folders whose names start with '.' are left out.
            if (name.empty() || name[0] != '.') ordnerNamen.push_back(name);
        } else if (IstSurveydatei(it->path())) {
            dateien.push_back(name);
        }
    }
    std::sort(ordnerNamen.begin(), ordnerNamen.end());
    std::sort(dateien.begin(), dateien.end());
    DirectoryListBox1->clear();
    // ".." is offered except at the root, whose parent path is the root itself.
    if (p.has_parent_path() && p.parent_path() != p) DirectoryListBox1->addItem(QStringLiteral(".."));
    for (const auto& n : ordnerNamen) DirectoryListBox1->addItem(Lokal(n));
    FileListBox1->clear();
    for (const auto& n : dateien) FileListBox1->addItem(Lokal(n));
}

std::vector<std::string> SurveyDateiwahl::Gewaehlte() const {
    std::vector<std::string> namen;
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (FileListBox1->item(i)->isSelected()) namen.push_back(Lokal(FileListBox1->item(i)->text()));
    return namen;
}

std::vector<std::string> SurveyDateiwahl::Gewaehlt() const {
    std::vector<std::string> pfade;
    // The names come in list order, which is sorted by name, and each is joined with the folder
    // shown.
    for (const auto& n : Gewaehlte()) pfade.push_back((fs::path(ordner_) / n).string());
    return pfade;
}

void SurveyDateiwahl::Waehle(const std::vector<std::string>& namen) {
    // The old selection is cleared first. Names that are not in the list are ignored.
    FileListBox1->clearSelection();
    for (int i = 0; i < FileListBox1->count(); ++i) {
        const std::string n = Lokal(FileListBox1->item(i)->text());
        if (std::find(namen.begin(), namen.end(), n) != namen.end()) FileListBox1->item(i)->setSelected(true);
    }
}

TMerge_Form::TMerge_Form() : Fenster("TMerge_Form", QSize(620, 440)) {
    setWindowTitle(Beschriftung(1106, "Merge surveys"));
    // The merged rows replace the new survey: it cannot change while the files are chosen.
    setWindowModality(Qt::ApplicationModal);
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel(Beschriftung(1105, "Please select the files which should be merged"), this);
    haupt->addWidget(Label1);
    Dateien = new SurveyDateiwahl(true, this);
    haupt->addWidget(Dateien, 1);
    auto* knoepfe = new QHBoxLayout;
    HilfeKnopf = new QPushButton(Beschriftung(0, "Help"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "OK"), this);
    Abbrechen = new QPushButton(Beschriftung(0, "Cancel"), this);
    BitBtn1->setDefault(true);
    knoepfe->addWidget(HilfeKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(Abbrechen);
    haupt->addLayout(knoepfe);
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(Abbrechen, &QPushButton::clicked, this, [this](bool) { close(); });
    Verbinde(HilfeKnopf, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("survey-tools.html"); });
}

void TMerge_Form::Oeffnen(const Befehlsargumente&) {
    // With no last folder in the settings, SetzeOrdner falls back to the program folder.
    Dateien->SetzeOrdner(Einstellungen.letzterOrdner);
}

void TMerge_Form::BitBtn1Click() {
    TAnthro_f* a = Einzelfenster<TAnthro_f>::Instanz();
    const std::vector<std::string> pfade = Dateien->Gewaehlt();
    // Without a survey window, OK does nothing.
    if (!a) return;
    if (pfade.empty()) {
        ZeigeMeldung(Meldungstext(1105, "Please select the files which should be merged"));
        return;
    }
    std::vector<Zusammenfuehrungsquelle> quellen;
    ZusammenfuehrenErgebnis e;
    {
        // The hourglass lasts while the files are read, merged and shown. A throw from
        // Zusammenfuehren leaves this function early, with the dialog still open and the survey
        // unchanged.
        Sanduhr sanduhr;
        // Messages name each file by its file name in Cp1252, while its contents are read as they
        // are.
        for (const auto& p : pfade) quellen.push_back({ZuCp1252(Lokal(fs::path(p).filename().string())), LiesDateiText(p)});
        e = Zusammenfuehren(a->Daten(), quellen);
        a->Ereignis(SurveyEreignis::Import);
        a->PG->SetCurrent(1, 1);
        a->Aktualisieren();
    }
    // The dialog closes before the hints are shown, one line each, in one message.
    close();
    std::string text;
    for (const auto& h : e.hinweise) text += (text.empty() ? "" : "\n") + h;
    if (!text.empty()) ZeigeMeldung(text);
}

// ---- The survey window's command ---------------------------------------------------------------

void TAnthro_f::Mergingofsurveys1Click() {
    // Cancel, or a Yes whose Save as was cancelled, keeps the survey: no merge then.
    if (!NeuesSurvey(true) || survey_.geaendert) return;
    // This opens TMerge_Form through the command registered at the top of the file.
    FuehreBefehlAus(befehle::SurveyZusammenfuehren);
}

}  // namespace kestrum
