/*
 * Window for client databases: a list of the .kdb files in the program folder, the sorted keys of
 * the chosen database, and four pages for the record shown (master data, progress grid, linked
 * plans, options with field names and text snippets). FormActivate reads the file into db_ and
 * copies its header to kopf_, FuelleListe fills the keys, and ZeigeSatzNach puts one record into
 * the widgets through Zeige, while Angezeigt reads them back. User edits set satzGeaendert_ or
 * kopfGeaendert_ through Geaendert(bool), and DB_Speichern writes only then; changing records,
 * opening another database and inserting or deleting progress columns first go through it. The
 * counter fuelle_ is raised while the code fills widgets itself, so their signals neither mark
 * edits nor switch records. kopfStand_ is the database state the shown header belongs to, against
 * which saving detects writes from another window.
 */
#include "clients/Clientform.h"

#include "clients/Grafik_dbform.h"
#include "clients/Klientenbericht.h"
#include "clients/Planauswertung.h"
#include "clients/SB_form.h"
#include "clients/Serienbrief.h"
#include "clients/Verlaufsgrafik.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "plan/Main.h"
#include "plan/PlanModell.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Datum.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Hilfe.h"
#include "platform/Locale.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>

namespace kestrum {

namespace {

// Ties this window class to the befehle::Klienten command.
FensterRegistrierung<TClientform> registrierung(befehle::Klienten);

// The plans grid shows the selected nutrients computed from the food table, and the comparison
// groups come from the recommendation file: an open window follows when they change.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] { GezeigtesFensterFolgt(&TClientform::EinstellungenAufnehmen); });
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] { GezeigtesFensterFolgt(&TClientform::LebensmittelAufnehmen); });

namespace fs = std::filesystem;

// Both record grids get at least this many rows; Zeige adds 20 spare rows beyond the progress data
// and 10 beyond the linked plans.
constexpr int MindestZeilen = 50;

// Both take a text number and a default text: T returns a QString for labels, M a std::string for
// messages.
QString T(int n, const char* vorgabe) { return Beschriftung(n, vorgabe); }
std::string M(int n, const char* vorgabe) { return TextOder(n, vorgabe); }

// The key is kept as its raw bytes under Qt::UserRole, so it is compared as stored in the file
// rather than as VonCp1252 decoded it for display.
std::string Schluessel(const QListWidgetItem* it) {
    QByteArray b = it->data(Qt::UserRole).toByteArray();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Removes each '&' accelerator mark, so "&Insert column" becomes "Insert column" for a dialog
// title.
std::string OhneKaufmannsUnd(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

// The keys as the list shows them: by their text regardless of case, then by bytes.
std::vector<std::string> Sortiert(std::vector<std::string> s) {
    // Each key is paired with its decoded text: the text orders the list, the bytes break ties and
    // form the result. "Meyer" and "meyer" compare equal ignoring case, and the bytes then put
    // "Meyer" first, since 'M' is 0x4D and 'm' is 0x6D.
    std::vector<std::pair<QString, std::string>> v;
    v.reserve(s.size());
    for (auto& k : s) v.emplace_back(VonCp1252(k), std::move(k));
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        int c = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::vector<std::string> r;
    r.reserve(v.size());
    for (auto& p : v) r.push_back(std::move(p.second));
    return r;
}

std::string Spaltentext(const StringGrid* g, int c, int r) { return g->Cell(c, r); }

// The key list. Qt marks the entry under the mouse, or the one an arrow key moved to, after the
// press has made it current, but the handler of that change may have refilled the list (a new
// record saved above it) or kept the shown record (a save declined); and a press that chooses no
// record (into the empty part, Ctrl on the entry shown) takes the mark away. `druck` runs the press
// or release and then marks the record shown anew.
class Schluesselauswahl : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Receives the base class handler as standard and decides when to call it.
    std::function<void(const std::function<void()>& standard)> druck;

protected:
    // Without a druck callback the list handles the event as a plain QListWidget.
    void mousePressEvent(QMouseEvent* e) override {
        if (!druck) return QListWidget::mousePressEvent(e);
        druck([this, e] { QListWidget::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!druck) return QListWidget::mouseReleaseEvent(e);
        druck([this, e] { QListWidget::mouseReleaseEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!druck) return QListWidget::keyPressEvent(e);
        druck([this, e] { QListWidget::keyPressEvent(e); });
    }
    // Without a current entry (a new record shown) the list makes its first entry current when it
    // gets the focus, as it does when a message box closes: that would choose a record, and a
    // declined save question would come back at once.
    void focusInEvent(QFocusEvent* e) override {
        if (!fokus) return QListWidget::focusInEvent(e);
        fokus([this, e] { QListWidget::focusInEvent(e); });
    }

public:
    // Like druck, but for focus-in; it too receives the base handler.
    std::function<void(const std::function<void()>& standard)> fokus;
};

}  // namespace

// The widgets are built and labelled here; Oeffnen labels them again each time the window is
// opened.
TClientform::TClientform() : Fenster("TClientform", QSize(1240, 860)) {
    BaueSeiten();
    Beschriften();
}

// ---------------------------------------------------------------- building

void TClientform::BaueSeiten() {
    db_group = new QGroupBox(this);
    FileListBox_db = new QListWidget(db_group);
    db_neu = new QPushButton(db_group);
    db_entfernen = new QPushButton(db_group);
    {
        auto* l = new QVBoxLayout(db_group);
        l->addWidget(FileListBox_db);
        auto* k = new QHBoxLayout;
        k->addWidget(db_neu);
        k->addWidget(db_entfernen);
        l->addLayout(k);
    }
    // The database list is capped in height so the record list, added with stretch, takes the rest
    // of the column.
    FileListBox_db->setMaximumHeight(120);
    ds_group = new QGroupBox(this);
    auto* schluessel = new Schluesselauswahl(ds_group);
    // The list allows one mark only in effect: Delete and the report act on the record shown.
    schluessel->druck = [this](const std::function<void()>& standard) {
        // Qt's handling may run ListBox_dsClick through currentItemChanged, which moves geladen_
        // on success and leaves it on a declined save; either way the mark is then set on the
        // record geladen_ names.
        standard();
        WaehleEintrag(geladen_.value_or(std::string()));
    };
    schluessel->fokus = [this](const std::function<void()>& standard) {
        // While fuelle_ is raised, the entry Qt makes current on focus does not run
        // ListBox_dsClick; the mark then returns to the record shown.
        ++fuelle_;
        standard();
        --fuelle_;
        WaehleEintrag(geladen_.value_or(std::string()));
    };
    ListBox_ds = schluessel;
    // Extended selection is allowed, but WaehleEintrag always leaves at most one entry marked, and
    // AktuellerIndex counts the current entry only when it is also marked.
    ListBox_ds->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ds_neu = new QPushButton(ds_group);
    ds_entfernen = new QPushButton(ds_group);
    {
        auto* l = new QVBoxLayout(ds_group);
        l->addWidget(ListBox_ds);
        auto* k = new QHBoxLayout;
        k->addWidget(ds_neu);
        k->addWidget(ds_entfernen);
        l->addLayout(k);
    }

    PageControl1 = new QTabWidget(this);
    tss = new QWidget;
    tsv = new QWidget;
    tse = new QWidget;
    tso = new QWidget;
    PageControl1->addTab(tss, QString());
    PageControl1->addTab(tsv, QString());
    PageControl1->addTab(tse, QString());
    PageControl1->addTab(tso, QString());

    // Master data: general fields, specific fields, notes.
    GroupBox1 = new QGroupBox(tss);
    auto* f1 = new QFormLayout(GroupBox1);
    for (int i = 0; i < AllgemeineFelder; ++i) {
        al[static_cast<size_t>(i)] = new QLabel(GroupBox1);
        // Field 3 is a combo box filled in Oeffnen with female and male; field 14 is a combo box
        // of comparison groups placed on the plans page. Neither gets a QLineEdit, so the loops
        // over ae below test each entry before use.
        if (i == 3) {
            ae4 = new QComboBox(GroupBox1);
            f1->addRow(al[3], ae4);
        } else if (i == 14) {
            ae15 = new QComboBox(tse);
        } else {
            ae[static_cast<size_t>(i)] = new QLineEdit(GroupBox1);
            f1->addRow(al[static_cast<size_t>(i)], ae[static_cast<size_t>(i)]);
        }
    }
    GroupBox2 = new QGroupBox(tss);
    GroupBox2->setAutoFillBackground(true);
    {
        QPalette pal = GroupBox2->palette();
        pal.setColor(QPalette::Window, QColor(196, 226, 103));
        GroupBox2->setPalette(pal);
    }
    auto* f2 = new QFormLayout(GroupBox2);
    for (int i = 0; i < SpezifischeFelder; ++i) {
        ls[static_cast<size_t>(i)] = new QLabel(GroupBox2);
        sc[static_cast<size_t>(i)] = new QLineEdit(GroupBox2);
        f2->addRow(ls[static_cast<size_t>(i)], sc[static_cast<size_t>(i)]);
    }
    Label16 = new QLabel(tss);
    Memo1 = new QPlainTextEdit(tss);
    {
        auto* l = new QGridLayout(tss);
        l->addWidget(GroupBox1, 0, 0);
        l->addWidget(GroupBox2, 0, 1);
        l->addWidget(Label16, 1, 0, 1, 2);
        l->addWidget(Memo1, 2, 0, 1, 2);
        l->setRowStretch(2, 1);
    }

    // Progress data.
    StringGrid1 = new StringGrid(tsv);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(1);
    // Row 0 holds the progress column names from the header and column 0 the date; the grid has
    // room for MaxVerlaufsspalten columns.
    StringGrid1->SetColCount(MaxVerlaufsspalten);
    StringGrid1->SetRowCount(MindestZeilen);
    StringGrid1->SetEditierbar(true);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    sp_add = new QPushButton(tsv);
    sp_delete = new QPushButton(tsv);
    Grafik1 = new QPushButton(tsv);
    {
        auto* l = new QVBoxLayout(tsv);
        l->addWidget(StringGrid1, 1);
        auto* k = new QHBoxLayout;
        k->addWidget(sp_add);
        k->addWidget(sp_delete);
        k->addStretch();
        k->addWidget(Grafik1);
        l->addLayout(k);
    }

    // Nutrition plans.
    al[14]->setParent(tse);
    StringGrid2 = new StringGrid(tse);
    StringGrid2->SetFixedCols(0);
    StringGrid2->SetFixedRows(1);
    StringGrid2->SetRowCount(MindestZeilen);
    StringGrid2->SetEditierbar(true);
    Grafik2 = new QPushButton(tse);
    GeheZu = new QPushButton(tse);
    Button7 = new QPushButton(tse);
    {
        auto* l = new QVBoxLayout(tse);
        auto* g = new QHBoxLayout;
        g->addWidget(al[14]);
        g->addWidget(ae15, 1);
        g->addStretch();
        l->addLayout(g);
        l->addWidget(StringGrid2, 1);
        auto* k = new QHBoxLayout;
        k->addWidget(Button7);
        k->addWidget(GeheZu);
        k->addStretch();
        k->addWidget(Grafik2);
        l->addLayout(k);
    }

    // Options.
    GroupBox3 = new QGroupBox(tso);
    CheckBox1 = new QCheckBox(GroupBox3);
    CheckBox2 = new QCheckBox(GroupBox3);
    {
        auto* l = new QVBoxLayout(GroupBox3);
        l->addWidget(CheckBox1);
        l->addWidget(CheckBox2);
        l->addStretch();
    }
    GroupBox4 = new QGroupBox(tso);
    {
        auto* l = new QFormLayout(GroupBox4);
        for (int i = 0; i < SpezifischeFelder; ++i) {
            se[static_cast<size_t>(i)] = new QLineEdit(GroupBox4);
            // Limited to MaxFeldname characters; UebernimmOptionen cuts the stored name to the
            // same length.
            se[static_cast<size_t>(i)]->setMaxLength(MaxFeldname);
            l->addRow(QString::number(i + 1), se[static_cast<size_t>(i)]);
        }
    }
    GroupBox5 = new QGroupBox(tso);
    {
        auto* l = new QGridLayout(GroupBox5);
        for (int b = 0; b < 4; ++b) {
            StringGrid* g = new StringGrid(GroupBox5);
            g->SetFixedCols(0);
            g->SetFixedRows(0);
            g->SetColCount(1);
            // One column of MaxBausteine rows per snippet list, in the order general fields,
            // specific fields, notes, progress data; BausteinMenue gets 0 to 2 and GridMenue uses
            // 3.
            g->SetRowCount(MaxBausteine);
            g->horizontalHeader()->setStretchLastSection(true);
            g->SetEditierbar(true);
            Bausteine[static_cast<size_t>(b)] = g;
            l->addWidget(new QLabel(GroupBox5), 0, b);
            l->addWidget(g, 1, b);
        }
    }
    {
        auto* l = new QGridLayout(tso);
        l->addWidget(GroupBox3, 0, 0);
        l->addWidget(GroupBox4, 1, 0);
        l->addWidget(GroupBox5, 0, 1, 2, 1);
        l->setColumnStretch(1, 1);
    }

    Report = new QPushButton(this);
    Serienbrief = new QPushButton(this);
    db_export = new QPushButton(this);
    Button1 = new QPushButton(this);
    Speichern_Schliessen = new QPushButton(this);
    Abbrechen = new QPushButton(this);
    BitBtn2 = new QPushButton(this);

    auto* links = new QVBoxLayout;
    links->addWidget(db_group);
    links->addWidget(ds_group, 1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(PageControl1, 1);
    auto* unten = new QHBoxLayout;
    for (QPushButton* b : {Report, Serienbrief, db_export, Button1}) unten->addWidget(b);
    unten->addStretch();
    for (QPushButton* b : {Speichern_Schliessen, Abbrechen, BitBtn2}) unten->addWidget(b);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(unten);

    // Enter moves on through the master-data fields and round again.
    for (int i = 0; i < 14; ++i) enterFolge_.push_back(i == 3 ? static_cast<QWidget*>(ae4) : ae[static_cast<size_t>(i)]);
    for (QLineEdit* e : sc) enterFolge_.push_back(e);
    for (QWidget* w : enterFolge_) w->installEventFilter(this);

    // What marks the shown record or the header as changed: only the user's own edits.
    auto satz = [this] { Geaendert(true); };
    for (QLineEdit* e : ae)
        if (e) Verbinde(e, &QLineEdit::textEdited, this, [satz](const QString&) { satz(); });
    for (QLineEdit* e : sc) Verbinde(e, &QLineEdit::textEdited, this, [satz](const QString&) { satz(); });
    Verbinde(ae4, &QComboBox::activated, this, [satz](int) { satz(); });
    Verbinde(ae15, &QComboBox::activated, this, [satz](int) { satz(); });
    Verbinde(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!fuelle_) Geaendert(true);
    });
    StringGrid1->OnSetEditText = [this](int, int, const std::string&) { Geaendert(true); };
    StringGrid2->OnSetEditText = [this](int, int, const std::string&) { Geaendert(true); };
    for (QLineEdit* e : se) Verbinde(e, &QLineEdit::textEdited, this, [this](const QString&) { Geaendert(false); });
    for (StringGrid* g : Bausteine) g->OnSetEditText = [this](int, int, const std::string&) { Geaendert(false); };

    // Snippet menus.
    for (QLineEdit* e : ae) {
        if (!e) continue;
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        // List 0 offers the general-field snippets, list 1 the specific-field snippets, list 2 the
        // notes snippets.
        Verbinde(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) { BausteinMenue(e, 0, p); });
    }
    for (QLineEdit* e : sc) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        Verbinde(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) { BausteinMenue(e, 1, p); });
    }
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    Verbinde(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { BausteinMenue(Memo1, 2, p); });
    Verbinde(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { GridMenue(p); });

    Verbinde(ListBox_ds, &QListWidget::currentItemChanged, this, [this](QListWidgetItem*, QListWidgetItem*) {
        // Refilling or re-marking the list raises fuelle_, so only a choice by the user opens
        // another record.
        if (!fuelle_) ListBox_dsClick();
    });
    // A database chosen with the keys is opened as a click opens it.
    Verbinde(FileListBox_db, &QListWidget::currentItemChanged, this, [this](QListWidgetItem*, QListWidgetItem*) {
        if (!fuelle_) FileListBox_dbClick();
    });
    Verbinde(db_neu, &QPushButton::clicked, this, [this](bool) { db_neuClick(); });
    Verbinde(db_entfernen, &QPushButton::clicked, this, [this](bool) { db_entfernenClick(); });
    Verbinde(ds_neu, &QPushButton::clicked, this, [this](bool) { NeuClick(); });
    Verbinde(ds_entfernen, &QPushButton::clicked, this, [this](bool) { ds_entfernenClick(); });
    Verbinde(sp_add, &QPushButton::clicked, this, [this](bool) { sp_addClick(); });
    Verbinde(sp_delete, &QPushButton::clicked, this, [this](bool) { sp_deleteClick(); });
    Verbinde(Grafik1, &QPushButton::clicked, this, [this](bool) { Grafik1Click(false); });
    Verbinde(Grafik2, &QPushButton::clicked, this, [this](bool) { Grafik1Click(true); });
    Verbinde(Button7, &QPushButton::clicked, this, [this](bool) { Eplaene_addClick(); });
    Verbinde(GeheZu, &QPushButton::clicked, this, [this](bool) { GeheZuClick(); });
    Verbinde(Report, &QPushButton::clicked, this, [this](bool) { ReportClick(); });
    Verbinde(Serienbrief, &QPushButton::clicked, this, [this](bool) { SerienbriefClick(); });
    Verbinde(db_export, &QPushButton::clicked, this, [this](bool) { ExportClick(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(Speichern_Schliessen, &QPushButton::clicked, this, [this](bool) { Speichern_SchliessenClick(); });
    Verbinde(Abbrechen, &QPushButton::clicked, this, [this](bool) { AbbrechenClick(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("klienten.html"); });

    // Leaving the options page takes over the names; opening the plans page evaluates the plans.
    Verbinde(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        UebernimmOptionen();
        IniAnzeige();
        if (PageControl1->currentWidget() == tse) Grid_eplaene();
    });
}

void TClientform::Beschriften() {
    db_group->setTitle(T(434, "Databases"));
    ds_group->setTitle(T(435, "Records"));
    db_entfernen->setText(T(449, "&Delete"));
    ds_entfernen->setText(T(449, "&Delete"));
    db_neu->setText(T(502, "&New"));
    ds_neu->setText(T(502, "&New"));
    db_export->setText(T(440, "E&xport"));
    Label16->setText(T(448, "Notes"));
    Grafik1->setText(T(215, "Chart"));
    Grafik2->setText(T(215, "Chart"));
    GroupBox3->setTitle(T(450, "Client report"));
    CheckBox1->setText(T(451, "Evaluate the linked plans"));
    CheckBox2->setText(T(452, "List the foods of each plan"));
    GroupBox4->setTitle(T(453, "Names of the specific fields"));
    PageControl1->setTabText(0, T(456, "Master data"));
    PageControl1->setTabText(1, T(454, "Progress data"));
    PageControl1->setTabText(2, T(784, "Nutrition plans"));
    PageControl1->setTabText(3, T(238, "Options"));
    Report->setText(T(460, "Client report"));
    Serienbrief->setText(T(436, "Form letters"));
    Button1->setText(T(707, "&Questionnaire"));
    GeheZu->setText(T(708, "&Go to plan"));
    Button7->setText(T(709, "&Link a plan..."));
    Speichern_Schliessen->setText(T(461, "&OK"));
    Abbrechen->setText(T(0, "Cancel"));
    BitBtn2->setText(T(0, "&Help"));
    GroupBox1->setTitle(T(785, "General fields"));
    GroupBox2->setTitle(T(787, "Specific fields"));
    GroupBox5->setTitle(T(788, "Text snippets"));
    // The snippet headings are found at row 0 of the grid layout, where BaueSeiten put one label
    // per column.
    auto* l = static_cast<QGridLayout*>(GroupBox5->layout());
    const QString stamm = T(456, "Master data");
    const QString texte[4] = {stamm + " " + T(785, "General fields"), stamm + " " + T(787, "Specific fields"),
                              T(448, "Notes"), T(454, "Progress data")};
    for (int b = 0; b < 4; ++b)
        if (auto* lab = qobject_cast<QLabel*>(l->itemAtPosition(0, b)->widget())) lab->setText(texte[b]);
    sp_delete->setText(T(669, "Delete &column"));
    sp_add->setText(T(674, "&Insert column"));
}

// ---------------------------------------------------------------- opening and activation

void TClientform::Oeffnen(const Befehlsargumente&) {
    // An open window with edits keeps them; the command only brings it to the front.
    if (isVisible() && Geaendert() && db_.Geladen()) return;
    Beschriften();
    {
        const QSignalBlocker b1(CheckBox1), b2(CheckBox2);
        CheckBox1->setChecked(Einstellungen.reportMitPlaenen != 0);
        CheckBox2->setChecked(Einstellungen.reportMitLebensmitteln != 0);
    }
    SetzeAllgemeineFeldnamen();
    // Feldnamen starts at 1, so field i shows name i + 1.
    for (int i = 0; i < AllgemeineFelder; ++i) al[static_cast<size_t>(i)]->setText(VonCp1252(Feldnamen[i + 1]));
    {
        const QSignalBlocker b(ae4);
        ae4->clear();
        ae4->addItem(T(358, "female"));
        ae4->addItem(T(359, "male"));
        // Index -1 leaves no sex chosen; Angezeigt stores any index but 0 and 1 as -1.
        ae4->setCurrentIndex(-1);
    }
    ZeigeEinstellungen();
    {
        const QSignalBlocker b(PageControl1);
        // Only "tse" reopens the plans page, anything else the master data; the blocker keeps the
        // page-change handler from running before the database is read.
        PageControl1->setCurrentWidget(Einstellungen.klientenSeite == "tse" ? tse : tss);
    }
    // Cleared so FormActivate does not return early for pending edits; it then reads the file even
    // when unchanged.
    satzGeaendert_ = kopfGeaendert_ = false;
    FormActivate(true);
}

void TClientform::ZeigeEinstellungen() {
    {
        // The comparison group shown stays, also when the new recommendation file lacks it.
        const QString gruppe = ae15->currentText();
        const bool gewaehlt = ae15->currentIndex() >= 0;
        const QSignalBlocker b(ae15);
        ae15->clear();
        // The blank first entry lets a record have no comparison group.
        ae15->addItem(QString());
        for (int g = 1; g <= AngeboteneEmpfehlungsgruppen; ++g)
            if (!EmpfehlungsTabelle[g].name.empty()) ae15->addItem(VonCp1252(EmpfehlungsTabelle[g].name));
        // A group chosen before the refill that the new recommendation file lacks is appended at
        // the end and stays selected.
        int i = gewaehlt ? ae15->findText(gruppe, Qt::MatchExactly) : -1;
        if (gewaehlt && i < 0) {
            ae15->addItem(gruppe);
            i = ae15->count() - 1;
        }
        ae15->setCurrentIndex(i);
    }
    std::vector<std::string> koepfe = PlanSpaltenkoepfe(AktuelleAuswahl());
    StringGrid2->SetColCount(static_cast<int>(koepfe.size()));
    const QFontMetrics masse = StringGrid2->fontMetrics();
    // The date column holds a whole date with a four-digit year, whatever its heading needs.
    const QString trenner = VonCp1252(SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner);
    const int datumsbreite = masse.horizontalAdvance(QStringLiteral("00") + trenner + QStringLiteral("00") + trenner +
                                                     QStringLiteral("0000")) + 16;
    for (int c = 0; c < StringGrid2->ColCount(); ++c) {
        StringGrid2->SetCell(c, 0, koepfe[static_cast<size_t>(c)]);
        // Paths and texts 150 pixels, every other column as wide as its heading needs.
        int breite = std::clamp(masse.horizontalAdvance(VonCp1252(koepfe[static_cast<size_t>(c)])) + 16, 50, 170);
        if (c == 0) breite = std::max(breite, datumsbreite);
        StringGrid2->SetColWidth(c, c == 1 || c == 2 ? 150 : breite);
        // Columns from 3 on hold values computed by Grid_eplaene and cannot be edited.
        StringGrid2->SetColumnReadOnly(c, c > 2);
    }
}

void TClientform::EinstellungenAufnehmen() {
    // Raised so rebuilding the group combo and headings marks nothing as edited.
    ++fuelle_;
    ZeigeEinstellungen();
    --fuelle_;
    if (PageControl1->currentWidget() == tse) Grid_eplaene();
}

void TClientform::LebensmittelAufnehmen() {
    if (PageControl1->currentWidget() == tse) Grid_eplaene();
}

void TClientform::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Coming back from another window: the file is read again when it changed, unless edits
    // are pending; a database that could not be read is not tried again until asked.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && db_.Geladen())
        Bewacht([this] { FormActivate(false); });
}

// Unforced, pending edits keep the window as it is.
void TClientform::FormActivate(bool erzwingen) {
    if (!erzwingen && Geaendert()) return;
    const std::string pfad = DatenbankPfad();
    // A database path that changed replaces db_ and forces a read.
    if (db_.Pfad() != pfad) {
        db_ = Klientendatenbank(pfad);
        erzwingen = true;
    }
    bool gelesen = false;
    try {
        // Laden reports whether it read the file; when it did not, what is shown stays as it is.
        gelesen = db_.Laden(erzwingen);
    } catch (const EinAusgabeFehler&) {
        kopf_ = Datenbankkopf{};
        kopfGeaendert_ = false;
        IniAnzeige();
        liste_.clear();
        {
            ++fuelle_;
            ListBox_ds->clear();
            --fuelle_;
        }
        Leere();
        geladen_.reset();
        geladenNr_ = -1;
        FuelleDatenbanken();
        SetzeTitel();
        throw;
    }
    if (!gelesen) return;
    kopf_ = db_.Kopf();
    kopfStand_ = db_.Stand();
    kopfGeaendert_ = false;
    kopf_.InGlobale();
    IniAnzeige();
    FuelleListe();
    FuelleDatenbanken();
    // The remembered position is kept in range: an empty list gives -1, a position of 7 in a list
    // of 5 gives 0.
    int32_t& index = Einstellungen.klientenIndex;
    const int n = static_cast<int>(liste_.size());
    if (n == 0)
        index = -1;
    else if (index < 0 || index >= n)
        index = 0;
    if (index >= 0)
        ZeigeSatzNach(liste_[static_cast<size_t>(index)]);
    else {
        Leere();
        geladen_.reset();
        geladenNr_ = -1;
    }
    if (PageControl1->currentWidget() == tss && ae[0]->isVisible()) ae[0]->setFocus();
    SetzeTitel();
    // Shown once for what the file holds, not at each reading of the same state again.
    const std::string bericht = db_.Bericht().Text();
    if (bericht != letzterBericht_) {
        letzterBericht_ = bericht;
        ZeigeLesebericht(db_.Bericht());
    }
}

void TClientform::FuelleDatenbanken() {
    ++fuelle_;
    FileListBox_db->clear();
    QDir ordner(VonDateisystem(Programmordner));
    // Only files ending in .kdb, matched with case, sorted by name.
    const QStringList namen = ordner.entryList({QStringLiteral("*.kdb")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    // The settings hold the name as the file system does.
    const QString aktuell = VonDateisystem(Einstellungen.klientenDatenbank + Datenbankendung);
    for (const QString& n : namen) {
        auto* it = new QListWidgetItem(n, FileListBox_db);
        // The current database is made current and marked; fuelle_ keeps this from running
        // FileListBox_dbClick.
        if (n == aktuell) {
            FileListBox_db->setCurrentItem(it);
            it->setSelected(true);
        }
    }
    // A database can be deleted only while at least one other remains.
    db_entfernen->setEnabled(FileListBox_db->count() > 1);
    --fuelle_;
}

void TClientform::FuelleListe() {
    // When the database state and the entry count are both unchanged, the list is left alone.
    if (db_.Stand() == listenStand_ && ListBox_ds->count() == static_cast<int>(liste_.size())) return;
    listenStand_ = db_.Stand();
    std::vector<std::string> neu = Sortiert(db_.Schluessel());
    // A new state with the same sorted keys still leaves the entries, and so the current one,
    // untouched.
    if (neu == liste_ && ListBox_ds->count() == static_cast<int>(neu.size())) return;
    liste_ = std::move(neu);
    ++fuelle_;
    // Refilling clears the current entry; callers mark the record shown again afterwards.
    ListBox_ds->clear();
    for (const std::string& s : liste_) {
        auto* it = new QListWidgetItem(VonCp1252(s));
        it->setData(Qt::UserRole, QByteArray(s.data(), static_cast<qsizetype>(s.size())));
        ListBox_ds->addItem(it);
    }
    --fuelle_;
}

void TClientform::WaehleEintrag(const std::string& schluessel) {
    // Raised so setCurrentRow does not open the record it makes current.
    ++fuelle_;
    ListBox_ds->clearSelection();
    // The entry equal to the key: a key that contains it is another client.
    auto it = std::find(liste_.begin(), liste_.end(), schluessel);
    if (it == liste_.end()) {
        ListBox_ds->setCurrentRow(-1);
    } else {
        int i = static_cast<int>(it - liste_.begin());
        ListBox_ds->setCurrentRow(i);
        ListBox_ds->item(i)->setSelected(true);
    }
    --fuelle_;
}

int TClientform::AktuellerIndex() const {
    QListWidgetItem* it = ListBox_ds->currentItem();
    // Qt keeps a current entry after its mark is taken away, so only a current entry that is also
    // marked counts.
    return it && it->isSelected() ? ListBox_ds->row(it) : -1;
}

std::vector<std::string> TClientform::Schluesselliste() const { return liste_; }

std::array<std::string, 2> TClientform::Geschlechter() const {
    // The two texts of the sex combo box in the current language, as Oeffnen filled them.
    return {ZuCp1252(ae4->itemText(0)), ZuCp1252(ae4->itemText(1))};
}

void TClientform::SetzeTitel() {
    QString t = VonCp1252(OhneKaufmannsUnd(M(778, "Client records")) + " ") +
                VonDateisystem(Einstellungen.klientenDatenbank + Datenbankendung);
    if (geladen_) t += VonCp1252("   " + *geladen_);
    setWindowTitle(t);
}

// ---------------------------------------------------------------- showing and reading the record

void TClientform::IniAnzeige() {
    ++fuelle_;
    for (int i = 0; i < SpezifischeFelder; ++i) {
        const QString n = VonCp1252(kopf_.spezifischeNamen[static_cast<size_t>(i)]);
        ls[static_cast<size_t>(i)]->setText(n);
        // The name field is set only when its text differs.
        if (se[static_cast<size_t>(i)]->text() != n) se[static_cast<size_t>(i)]->setText(n);
    }
    for (int c = 0; c < MaxVerlaufsspalten; ++c) StringGrid1->SetCell(c, 0, kopf_.verlaufsspalten[static_cast<size_t>(c)]);
    for (size_t b = 0; b < 4; ++b) {
        StringGrid* g = Bausteine[b];
        const auto& liste = kopf_.bausteine[b];
        for (int r = 0; r < MaxBausteine; ++r)
            g->SetCell(0, r, static_cast<size_t>(r) < liste.size() ? liste[static_cast<size_t>(r)] : std::string());
    }
    --fuelle_;
}

void TClientform::UebernimmOptionen() {
    for (int i = 0; i < SpezifischeFelder; ++i) {
        // Converted to the file's encoding and cut to MaxFeldname characters.
        std::string n = ZuCp1252(se[static_cast<size_t>(i)]->text()).substr(0, MaxFeldname);
        if (n != kopf_.spezifischeNamen[static_cast<size_t>(i)]) {
            kopf_.spezifischeNamen[static_cast<size_t>(i)] = n;
            kopfGeaendert_ = true;
        }
    }
    for (size_t b = 0; b < 4; ++b) {
        std::vector<std::string> liste;
        for (int r = 0; r < MaxBausteine; ++r) {
            std::string s = Bausteine[b]->Cell(0, r);
            // Empty cells are left out, so snippets in rows 1 and 3 become a list of two.
            if (!s.empty()) liste.push_back(s);
        }
        if (liste != kopf_.bausteine[b]) {
            kopf_.bausteine[b] = std::move(liste);
            kopfGeaendert_ = true;
        }
    }
    kopf_.InGlobale();
}

klient_typ TClientform::Angezeigt() const {
    klient_typ k;
    k.name = ZuCp1252(ae[0]->text());
    k.vorname = ZuCp1252(ae[1]->text());
    k.titel = ZuCp1252(ae[2]->text());
    // Only index 0 or 1 is a sex; no choice is stored as -1.
    k.geschlecht = ae4->currentIndex() == 0 || ae4->currentIndex() == 1 ? ae4->currentIndex() : -1;
    // Fields 4 to 13 are stored in weitere[0] to weitere[9]; the comparison group has its own slot
    // weitere[Vergleichsgruppe].
    for (int i = 4; i < 14; ++i) k.weitere[static_cast<size_t>(i - 4)] = ZuCp1252(ae[static_cast<size_t>(i)]->text());
    k.weitere[Vergleichsgruppe] = ZuCp1252(ae15->currentText());
    for (int i = 0; i < SpezifischeFelder; ++i) k.spezifisch[static_cast<size_t>(i)] = ZuCp1252(sc[static_cast<size_t>(i)]->text());
    QString notizen = Memo1->toPlainText();
    if (!notizen.isEmpty()) {
        QStringList z = notizen.split(QLatin1Char('\n'));
        // A trailing newline would add an empty last line: "a\nb\n" gives two lines, not three.
        if (!z.isEmpty() && z.back().isEmpty()) z.removeLast();
        for (const QString& s : z) k.notizen.push_back(ZuCp1252(s));
    }
    for (int r = 1; r < StringGrid2->RowCount(); ++r)
        k.plaene.push_back({StringGrid2->Cell(0, r), StringGrid2->Cell(1, r), StringGrid2->Cell(2, r)});
    while (!k.plaene.empty() && k.plaene.back() == Planverweis{}) k.plaene.pop_back();
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        std::vector<std::string> reihe;
        for (int c = 0; c < StringGrid1->ColCount(); ++c) reihe.push_back(StringGrid1->Cell(c, r));
        while (!reihe.empty() && reihe.back().empty()) reihe.pop_back();
        k.verlauf.push_back(std::move(reihe));
    }
    while (!k.verlauf.empty() && k.verlauf.back().empty()) k.verlauf.pop_back();
    return k;
}

void TClientform::Zeige(const klient_typ& k) {
    ++fuelle_;
    // A text longer than its field shows its start, not its end where setText leaves the cursor.
    auto zeige = [](QLineEdit* e, const std::string& text) {
        e->setText(VonCp1252(text));
        e->setCursorPosition(0);
    };
    zeige(ae[0], k.name);
    zeige(ae[1], k.vorname);
    zeige(ae[2], k.titel);
    // Any value but 0 or 1 shows no sex.
    ae4->setCurrentIndex(k.geschlecht == 0 || k.geschlecht == 1 ? k.geschlecht : -1);
    for (int i = 4; i < 14; ++i) zeige(ae[static_cast<size_t>(i)], k.weitere[static_cast<size_t>(i - 4)]);
    const QString gruppe = VonCp1252(k.weitere[Vergleichsgruppe]);
    int g = ae15->findText(gruppe, Qt::MatchExactly);
    // The group is appended when the combo box lacks it.
    if (g < 0) {
        // A group of another recommendation file stays what it was.
        ae15->addItem(gruppe);
        g = ae15->count() - 1;
    }
    ae15->setCurrentIndex(g);
    for (int i = 0; i < SpezifischeFelder; ++i) zeige(sc[static_cast<size_t>(i)], k.spezifisch[static_cast<size_t>(i)]);
    QStringList notizen;
    for (const auto& n : k.notizen) notizen << VonCp1252(n);
    Memo1->setPlainText(notizen.join(QLatin1Char('\n')));

    StringGrid1->BeginUpdate();
    // Cut to the heading row and grown again, so cells this record does not set hold nothing of
    // the record shown before.
    StringGrid1->SetRowCount(1);
    // 40 progress rows give 60 grid rows; 10 give the minimum of 50.
    StringGrid1->SetRowCount(std::max(MindestZeilen, static_cast<int>(k.verlauf.size()) + 20));
    for (size_t r = 0; r < k.verlauf.size(); ++r)
        for (size_t c = 0; c < k.verlauf[r].size() && c < MaxVerlaufsspalten; ++c)
            StringGrid1->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, k.verlauf[r][c]);
    StringGrid1->EndUpdate();

    StringGrid2->BeginUpdate();
    StringGrid2->SetRowCount(1);
    StringGrid2->SetRowCount(std::max(MindestZeilen, static_cast<int>(k.plaene.size()) + 10));
    for (size_t r = 0; r < k.plaene.size(); ++r) {
        StringGrid2->SetCell(0, static_cast<int>(r) + 1, k.plaene[r].datum);
        StringGrid2->SetCell(1, static_cast<int>(r) + 1, k.plaene[r].pfad);
        StringGrid2->SetCell(2, static_cast<int>(r) + 1, k.plaene[r].text);
    }
    StringGrid2->EndUpdate();
    --fuelle_;
    // Showing a record is not an edit.
    satzGeaendert_ = false;
    if (PageControl1->currentWidget() == tse) Grid_eplaene();
}

void TClientform::Leere() {
    // An empty record selects the blank group entry; the combo box is then left with no entry
    // chosen, without signals.
    Zeige(klient_typ{});
    const QSignalBlocker b(ae15);
    ae15->setCurrentIndex(-1);
}

void TClientform::ZeigeSatzNach(const std::optional<std::string>& schluessel, int nr) {
    // A record number is used only while it still belongs to the key; otherwise the key is looked
    // up again.
    if (schluessel && (nr < 0 || db_.SchluesselVon(nr) != *schluessel)) nr = db_.Nummer(*schluessel);
    std::optional<klient_typ> k = schluessel ? db_.LiesNummer(nr) : std::nullopt;
    // No key, or no record under it, clears the form and the mark.
    if (!k) {
        Leere();
        geladen_.reset();
        geladenNr_ = -1;
        WaehleEintrag({});
        return;
    }
    Zeige(*k);
    geladen_ = *schluessel;
    geladenNr_ = nr;
    WaehleEintrag(*schluessel);
}

void TClientform::Geaendert(bool satz) {
    // Changes made while the code fills widgets are ignored.
    if (fuelle_) return;
    (satz ? satzGeaendert_ : kopfGeaendert_) = true;
}

// ---------------------------------------------------------------- saving and switching records

bool TClientform::DB_Speichern() {
    // Names and snippets typed on the options page count as header edits before the test.
    UebernimmOptionen();
    if (!Geaendert()) return true;
    // Reads the file again, so db_.Stand() reflects writes from other windows.
    db_.Laden();
    // The header shown is a copy: written with the record over a database another window stored
    // meanwhile (clients taken over from an earlier version), it would undo that window's field
    // names and progress columns. No writes nothing and keeps the edits.
    if (db_.Stand() != kopfStand_) {
        if (!FrageJaNein(M(1159, "The client database was changed in another window after this window read it "
                                 "(clients taken over from an earlier version). Saving now would write this "
                                 "window's field names and progress columns over those changes. Save anyway?")))
            return false;
        kopfStand_ = db_.Stand();
    }
    // A write that fails reads the file back as it was: that state, too, is the one answered for.
    auto schreibe = [this](const auto& f) {
        try {
            f();
        } catch (...) {
            kopfStand_ = db_.Stand();
            throw;
        }
        kopfStand_ = db_.Stand();
    };
    // Progress cells or column names beyond what the file can hold were read: writing them back
    // drops them, so the user says so first.
    const bool ueberGelesenen =
        satzGeaendert_ && geladen_ && Schreibschluessel(*geladen_) == Bereinigt(Angezeigt()).Schluessel();
    if (!DarfWenigerSchreiben(db_.Verluste(ueberGelesenen ? geladenNr_ : -1),
                              fs::path(db_.Pfad()).filename().string()))
        return false;
    // Only the header changed.
    if (!satzGeaendert_) {
        schreibe([this] { db_.SpeichereKopf(kopf_); });
        kopfGeaendert_ = false;
        return true;
    }
    const klient_typ gezeigt = Angezeigt();
    const klient_typ k = Bereinigt(gezeigt);
    const std::string schluessel = k.Schluessel();
    // A key line read in another form ("name;first name" alone) is still this client's.
    const bool anderer = !geladen_ || Schreibschluessel(*geladen_) != schluessel;
    // A new or renamed record under another client's key would take that client's place.
    if (anderer && db_.Enthaelt(schluessel) &&
        !FrageJaNein(M(0, "Another record is stored under the key") + " \"" + schluessel + "\". " +
                     M(0, "Replace that record with the one shown?")))
        return false;
    // The client is the same but its key line is written differently, so the list entry changes
    // too.
    const bool andereForm = geladen_ && *geladen_ != schluessel;
    int nr = -1;
    // A different key is stored as a new record (-1); otherwise the record read is overwritten,
    // and its number comes back.
    schreibe([this, &k, &nr, anderer] { nr = db_.Speichere(kopf_, k, anderer ? -1 : geladenNr_); });
    satzGeaendert_ = kopfGeaendert_ = false;
    geladen_ = schluessel;
    geladenNr_ = nr;
    // When Bereinigt changed the record, the stored form is shown.
    if (!(k == gezeigt)) Zeige(k);
    if (anderer || andereForm) {
        FuelleListe();
        WaehleEintrag(schluessel);
    }
    SetzeTitel();
    return true;
}

void TClientform::ListBox_dsClick() {
    QListWidgetItem* it = ListBox_ds->currentItem();
    if (!it) return;
    // The key is taken before saving, since saving may refill the list.
    const std::string schluessel = Schluessel(it);
    bool gespeichert = false;
    try {
        gespeichert = DB_Speichern();
    } catch (...) {
        // The record shown stays the one selected, so nothing acts on the wrong client.
        WaehleEintrag(geladen_.value_or(std::string()));
        throw;
    }
    // A declined save keeps the record shown and returns the mark to it.
    if (!gespeichert) {
        WaehleEintrag(geladen_.value_or(std::string()));
        return;
    }
    // A file that changed brings a new header and the field names shown with it.
    if (db_.Laden()) {
        kopf_ = db_.Kopf();
        kopfStand_ = db_.Stand();
        kopf_.InGlobale();
        IniAnzeige();
    }
    FuelleListe();
    ZeigeSatzNach(schluessel);
    // The position is remembered for the next opening.
    Einstellungen.klientenIndex = AktuellerIndex();
    SetzeTitel();
    if (PageControl1->currentWidget() == tss && ae[0]->isVisible()) ae[0]->setFocus();
}

void TClientform::NeuClick() {
    if (!DB_Speichern()) return;
    // The form is emptied with no key, so the next save stores a new record.
    Leere();
    geladen_.reset();
    geladenNr_ = -1;
    WaehleEintrag({});
    SetzeTitel();
    if (PageControl1->currentWidget() == tss && ae[0]->isVisible()) ae[0]->setFocus();
}

void TClientform::ds_entfernenClick() {
    const int index = AktuellerIndex();
    if (index < 0) return;
    // The list entries and liste_ have the same order, so the row gives the key.
    const std::string schluessel = liste_[static_cast<size_t>(index)];
    if (!FrageJaNein(M(142, "Do you want to delete") + " " + schluessel + " " + M(143, "for good?"))) return;
    UebernimmOptionen();
    db_.Laden();
    // Header edits are written before the deletion; edits of the record shown are dropped.
    if (kopfGeaendert_) db_.SpeichereKopf(kopf_);
    db_.Loesche(schluessel);
    // The next record moves up into the same position; deleting the last of 5 (position 4) starts
    // again at 0.
    Einstellungen.klientenIndex = index < static_cast<int>(liste_.size()) - 1 ? index : 0;
    satzGeaendert_ = kopfGeaendert_ = false;
    FormActivate(true);
}

// ---------------------------------------------------------------- databases

void TClientform::Wechsle(const std::string& datenbank) {
    Einstellungen.klientenIndex = 0;
    Einstellungen.klientenDatenbank = datenbank;
    // Callers have saved or chosen to drop the edits, so the forced read below is not held back.
    satzGeaendert_ = kopfGeaendert_ = false;
    geladen_.reset();
    geladenNr_ = -1;
    FormActivate(true);
}

void TClientform::FileListBox_dbClick() {
    QListWidgetItem* it = FileListBox_db->currentItem();
    if (!it || fuelle_) return;
    // An empty name is a file name not accepted as a database name.
    const std::string name = DatenbankName(InsDateisystem(it->text()));
    if (name.empty() || name == Einstellungen.klientenDatenbank) return;
    if (!DB_Speichern()) {
        // After a declined save the list marks the current database again.
        FuelleDatenbanken();
        return;
    }
    Wechsle(name);
}

void TClientform::db_neuClick() {
    if (!FrageJaNein(M(473, "Create a new database with the field names, progress columns and text snippets of ") +
                     DatenbankPfad() + "?"))
        return;
    std::optional<std::string> datei =
        Dlg().DateiSpeichern(M(0, "New client database"), Programmordner, "database (*.kdb)");
    if (!datei || datei->empty()) return;
    fs::path p(*datei);
    // The extension is added when missing, so "clients" becomes "clients.kdb".
    if (p.extension() != Datenbankendung) p += Datenbankendung;
    std::error_code ec;
    // The program opens databases of its own folder only.
    if (!fs::equivalent(p.parent_path().empty() ? fs::path(".") : p.parent_path(), fs::path(Programmordner), ec)) {
        ZeigeMeldung(M(0, "A client database must be in the program folder:") + " " + Programmordner);
        return;
    }
    const std::string name = DatenbankName(p.filename().string());
    if (name.empty()) {
        ZeigeMeldung(M(0, "The name of a client database can have at most 100 characters."));
        return;
    }
    if (fs::exists(p, ec)) {
        ZeigeMeldung(M(0, "This file exists already:") + " " + p.string());
        return;
    }
    // The current database is saved first, since the new one is made from it.
    if (!DB_Speichern()) return;
    db_.Laden();
    db_.ErzeugeNeue(Programmordner + name + Datenbankendung);
    // Emptied so FuelleListe rebuilds the list for the new database.
    liste_.clear();
    Wechsle(name);
}

void TClientform::db_entfernenClick() {
    if (FileListBox_db->count() <= 1) return;
    const std::string pfad = DatenbankPfad();
    if (!FrageJaNein(M(472, "Do you really want to delete this database? Its .bak copy stays:") + " " + pfad)) return;
    std::error_code ec;
    // A file that cannot be removed is reported as an error.
    if (!fs::remove(pfad, ec) || ec)
        throw EinAusgabeFehler("Cannot delete \"" + pfad + "\"" + (ec ? ": " + ec.message() : std::string()) + ".");
    satzGeaendert_ = kopfGeaendert_ = false;
    FuelleDatenbanken();
    if (FileListBox_db->count() == 0) return;
    // The first remaining database by name is opened.
    Wechsle(DatenbankName(InsDateisystem(FileListBox_db->item(0)->text())));
}

// ---------------------------------------------------------------- progress columns

void TClientform::sp_addClick() {
    // The new column goes in front of the one the cursor is in; column 0, the date, is not
    // allowed.
    const int c = StringGrid1->Col();
    if (c < 1) {
        ZeigeMeldung(M(357, "Please click into the column in front of which the new column is to go first (any "
                            "column but the first, the date)."));
        return;
    }
    // The grid is full once the last named column is the last of MaxVerlaufsspalten.
    if (kopf_.LetzteBenannteSpalte() >= MaxVerlaufsspalten - 1) {
        ZeigeMeldung(M(0, "All 255 progress columns are in use."));
        return;
    }
    std::optional<std::string> name = Dlg().Eingabe(OhneKaufmannsUnd(M(674, "&Insert column")),
                                                    M(356, "Name of the new progress column:"), {});
    if (!name || name->empty()) return;
    // The record shown is stored first, so its values shift with the others.
    if (!DB_Speichern()) return;
    db_.Laden();
    db_.FuegeSpalteEin(c, *name);
    kopf_ = db_.Kopf();
    kopfStand_ = db_.Stand();
    kopf_.InGlobale();
    IniAnzeige();
    // The record is read again so its values appear under the shifted columns.
    ZeigeSatzNach(geladen_, geladenNr_);
}

void TClientform::sp_deleteClick() {
    const int c = StringGrid1->Col();
    // Only named columns from 1 to the last named one can be deleted.
    if (c < 1 || c > kopf_.LetzteBenannteSpalte()) {
        ZeigeMeldung(M(355, "Please click into the progress column you want to delete first (any column but the "
                            "first, the date)."));
        return;
    }
    if (!FrageJaNein(M(142, "Do you want to delete") + " " + kopf_.verlaufsspalten[static_cast<size_t>(c)] +
                     M(354, " with its values in every record of this database?")))
        return;
    if (!DB_Speichern()) return;
    db_.Laden();
    db_.LoescheSpalte(c);
    kopf_ = db_.Kopf();
    kopfStand_ = db_.Stand();
    kopf_.InGlobale();
    IniAnzeige();
    ZeigeSatzNach(geladen_, geladenNr_);
}

// ---------------------------------------------------------------- linked plans

void TClientform::Grid_eplaene() {
    const std::vector<int> auswahl = AktuelleAuswahl();
    const int spalten = StringGrid2->ColCount();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StringGrid2->BeginUpdate();
    for (int r = 1; r < StringGrid2->RowCount(); ++r) {
        const std::string pfad = StringGrid2->Cell(1, r);
        std::vector<std::string> z;
        // A row without a path is blanked; values for column 3 + i come from z[i].
        if (!pfad.empty()) z = PlanZellen(WertePlanAus(pfad), auswahl);
        for (int c = 3; c < spalten; ++c) {
            const size_t i = static_cast<size_t>(c - 3);
            StringGrid2->SetCell(c, r, i < z.size() ? z[i] : std::string());
        }
    }
    StringGrid2->EndUpdate();
    QApplication::restoreOverrideCursor();
}

void TClientform::Eplaene_addClick() {
    // The position is remembered before the file dialog.
    Einstellungen.klientenIndex = AktuellerIndex();
    std::string ordner = Einstellungen.letzterOrdner.empty() ? Programmordner : Einstellungen.letzterOrdner;
    std::optional<std::string> datei = Dlg().DateiOeffnen(M(784, "Nutrition plans"), ordner, "Plans (*.epl)");
    if (!datei || datei->empty()) return;
    // The first empty path row at or below the cursor row: with rows 4 and 5 filled and the cursor
    // in row 4, row 6; with none free, 10 rows are added.
    int r = std::max(1, StringGrid2->Row());
    while (r < StringGrid2->RowCount() && !StringGrid2->Cell(1, r).empty()) ++r;
    if (r >= StringGrid2->RowCount()) StringGrid2->SetRowCount(r + 10);
    StringGrid2->SetCell(1, r, *datei);
    if (StringGrid2->Cell(0, r).empty()) {
        // The file's date as every date of the database is written: the system's short date
        // order and separator, not Qt's pattern ("16 Dec 2026").
        const QDate d = QFileInfo(VonDateisystem(*datei)).lastModified().date();
        const std::string ordnung =
            SystemDatumsformat == "mdy" || SystemDatumsformat == "ymd" ? SystemDatumsformat : std::string("dmy");
        const std::string trenner = SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner;
        if (d.isValid()) StringGrid2->SetCell(0, r, Kurzdatum({d.year(), d.month(), d.day()}, ordnung, trenner, SystemJahrVierstellig()));
    }
    // Linking is an edit of the record, saved at once; the plans are evaluated only after a save.
    satzGeaendert_ = true;
    StringGrid2->SetCurrent(1, r);
    if (DB_Speichern()) Grid_eplaene();
}

void TClientform::GeheZuClick() {
    // The main window first settles its own unsaved plan; a refusal stops here.
    if (Main && !Main->FrageSpeichernRegelA()) return;
    const int r = StringGrid2->Row();
    const std::string pfad = r >= 1 ? StringGrid2->Cell(1, r) : std::string();
    if (pfad.empty()) {
        ZeigeMeldung(M(0, "Please go to a row with a nutrition plan."));
        return;
    }
    if (!DB_Speichern()) return;
    // The plan is handed over through DateiZumOeffnen and the plans page remembered, so the next
    // opening returns to it.
    DateiZumOeffnen = Planpfad(pfad);
    Einstellungen.klientenSeite = "tse";
    close();
    if (Main) Main->FormActivate();
}

// ---------------------------------------------------------------- chart

void TClientform::Grafik1Click(bool planRaster) {
    if (!DB_Speichern()) return;
    StringGrid* g = planRaster ? StringGrid2 : StringGrid1;
    const int c = g->Col();
    std::vector<std::string> werte, texte, lauf;
    for (int r = 1; r < g->RowCount(); ++r) {
        werte.push_back(Spaltentext(g, c, r));
        texte.push_back(Spaltentext(g, 0, r));
        // The run column is the path for plans and the date for progress data.
        lauf.push_back(Spaltentext(g, planRaster ? 1 : 0, r));
    }
    Klientenverlauf v = BerechneVerlauf(werte, texte, lauf);
    if (!v.zeichenbar) {
        ZeigeMeldung(M(786, "The chart needs at least two rows with different numbers in the chosen column."));
        return;
    }
    // The chart is titled with the chosen column's heading and column 0's heading.
    TGrafik_dbform::Zeige(v, {{}, g->Cell(c, 0), g->Cell(0, 0)});
}

// ---------------------------------------------------------------- documents

void TClientform::ReportClick() {
    UebernimmOptionen();
    Berichtsoptionen o;
    o.mitPlaenen = CheckBox1->isChecked();
    o.mitLebensmitteln = CheckBox2->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor also when building the report throws.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // The report uses the record as shown, unsaved edits included.
    Dokument = Klientenbericht(Angezeigt(), kopf_, Geschlechter(), o);
    ZeigeRtf();
}

void TClientform::ExportClick() {
    // A separate database object, read unconditionally, so the export reflects the file and db_
    // stays as it is.
    Klientendatenbank db(DatenbankPfad());
    db.Laden(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    Dokument = Klientenexport(db, liste_, Geschlechter(), AktuelleAuswahl());
    ZeigeTabelle();
}

void TClientform::Button1Click() {
    const std::string pfad = Programmordner + Fragebogendatei;
    if (!DateiExistiert(pfad)) {
        ZeigeMeldung(M(0, DateiNichtGefunden) + ": " + pfad);
        return;
    }
    UebernimmOptionen();
    // The questionnaire text is combined with the current field names and progress columns.
    Dokument = Fragebogen(LiesDateiText(pfad), kopf_.spezifischeNamen, kopf_.verlaufsspalten);
    ZeigeRtf();
}

void TClientform::SerienbriefClick() {
    // The letters read the file: what is shown goes there first.
    if (!DB_Speichern()) return;
    Briefkontext ctx;
    ctx.geschlechter = Geschlechter();
    ctx.auswahl = AktuelleAuswahl();
    ctx.planKoepfe = PlanSpaltenkoepfe(ctx.auswahl);
    ctx.notizenName = M(448, "Notes");
    TSB_form::Zeige(liste_, ctx, DatenbankPfad());
}

// ---------------------------------------------------------------- closing

void TClientform::Speichern_SchliessenClick() {
    if (!DB_Speichern()) return;
    // The report options are stored in the settings only here.
    Einstellungen.reportMitPlaenen = CheckBox1->isChecked() ? 1 : 0;
    Einstellungen.reportMitLebensmitteln = CheckBox2->isChecked() ? 1 : 0;
    SpeichereEinstellungen();
    close();
}

void TClientform::AbbrechenClick() {
    // Cleared so closeEvent does not ask about dropped edits.
    satzGeaendert_ = kopfGeaendert_ = false;
    close();
}

void TClientform::closeEvent(QCloseEvent* e) {
    // Closed by the title bar or Esc with edits pending: ask before they are dropped.
    if (Geaendert()) {
        Knopf k = FrageJaNeinAbbrechen(Meldungstext(50, "The changes have not been saved yet. Do you want to save them?"));
        // Cancel, or a save that fails or is declined, keeps the window open.
        if (k == Knopf::Abbrechen || (k == Knopf::Ja && !DB_Speichern())) {
            e->ignore();
            return;
        }
    }
    // Only leaving from the plans page brings it back at the next opening.
    if (PageControl1->currentWidget() != tse) Einstellungen.klientenSeite.clear();
    Einstellungen.klientenIndex = AktuellerIndex();
    // What was not saved is dropped; the next opening reads the file.
    satzGeaendert_ = kopfGeaendert_ = false;
    Fenster::closeEvent(e);
}

// ---------------------------------------------------------------- keys and menus

bool TClientform::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto it = std::find(enterFolge_.begin(), enterFolge_.end(), static_cast<QWidget*>(o));
            if (it != enterFolge_.end()) {
                ++it;
                (it == enterFolge_.end() ? enterFolge_.front() : *it)->setFocus();
                return true;
            }
        }
    }
    return Fenster::eventFilter(o, e);
}

void TClientform::BausteinMenue(QWidget* feld, int liste, const QPoint& wo) {
    QMenu menue(this);
    QAction* kopieren = menue.addAction(QStringLiteral("Copy"));
    QAction* einfuegen = menue.addAction(QStringLiteral("Paste"));
    std::vector<std::pair<QAction*, std::string>> bausteine;
    for (const std::string& b : kopf_.bausteine[static_cast<size_t>(liste)]) {
        if (b.empty()) continue;
        QString text = VonCp1252(b);
        // '&' is doubled so the menu shows it instead of taking it as an accelerator.
        bausteine.emplace_back(menue.addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&"))), b);
    }
    QAction* a = menue.exec(feld->mapToGlobal(wo));
    if (!a) return;
    auto* zeile = qobject_cast<QLineEdit*>(feld);
    auto* memo = qobject_cast<QPlainTextEdit*>(feld);
    if (a == kopieren) {
        // A field that is not a line edit is the notes box.
        QApplication::clipboard()->setText(zeile ? zeile->text() : memo->toPlainText());
    } else if (a == einfuegen) {
        if (zeile) zeile->paste();
        if (memo) memo->paste();
        Geaendert(true);
    } else {
        for (const auto& [aktion, text] : bausteine)
            if (aktion == a) {
                // A snippet replaces a line edit's text but is added as a new line in the notes.
                if (zeile) zeile->setText(VonCp1252(text));
                if (memo) memo->appendPlainText(VonCp1252(text));
                Geaendert(true);
            }
    }
}

void TClientform::GridMenue(const QPoint& wo) {
    QMenu menue(this);
    QAction* kopieren = menue.addAction(QStringLiteral("Copy"));
    QAction* einfuegen = menue.addAction(QStringLiteral("Paste"));
    std::vector<std::pair<QAction*, std::string>> bausteine;
    for (const std::string& b : kopf_.bausteine[3]) {
        if (b.empty()) continue;
        QString text = VonCp1252(b);
        bausteine.emplace_back(menue.addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&"))), b);
    }
    QAction* a = menue.exec(StringGrid1->viewport()->mapToGlobal(wo));
    if (!a) return;
    const int c = StringGrid1->Col(), r = StringGrid1->Row();
    // The heading row holds column names, not values, so it takes nothing.
    if (r < 1) return;
    if (a == kopieren) {
        QApplication::clipboard()->setText(StringGrid1->CellText(c, r));
        return;
    }
    if (a == einfuegen) {
        // Line breaks are removed, since a cell holds one line.
        StringGrid1->SetCellText(c, r, QApplication::clipboard()->text().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
        Geaendert(true);
        return;
    }
    for (const auto& [aktion, text] : bausteine)
        if (aktion == a) {
            StringGrid1->SetCell(c, r, text);
            Geaendert(true);
        }
}

}  // namespace kestrum
