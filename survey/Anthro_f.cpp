/*
 * The survey window of the anthropometric module: one tab widget carries the planning, training,
 * data entry, results, mortality and options pages. On the data entry page a data grid reads cells
 * from survey_.daten and a variable grid reads from survey_.variablen. Keys and edits in the data
 * grid go through PGKeyPress, PGSetEditText, EnterTab and PGSelectCell into the survey table;
 * ZeileRechnen then completes and recomputes the row, recolours its implausible cells and fills
 * the result box. Every change is routed through Ereignis, which derives survey_.geaendert and
 * enables Save. The file commands ask FrageSpeichern before the survey is replaced, and the
 * fuellen_ flag keeps widget signals quiet while the code itself fills the widgets.
 */
#include "survey/Anthro_f.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/FragendesFenster.h"
#include "platform/Fehler.h"
#include "platform/Hilfe.h"
#include "survey/Dateneingabe.h"
#include "survey/Datumseditor.h"
#include "survey/BerichtFenster.h"
#include "survey/MortalitaetSeite.h"
#include "survey/PlanungSeite.h"
#include "survey/StandardisierungSeite.h"
#include "survey/StatistikSeite.h"
#include "survey/SurveyDatei.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace kestrum {

namespace {

// Registers the window for the befehle::Survey command when the program starts, before any
// instance exists.
FensterRegistrierung<TAnthro_f> registrierung(befehle::Survey);

// Another window's reset of the settings empties the recent surveys too: the menu follows.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    // Acts only when a survey window exists; DateiListe rereads the four recent-file entries from
    // the settings.
    if (TAnthro_f* f = Einzelfenster<TAnthro_f>::Instanz()) f->DateiListe();
});

// Marks implausible cells and out-of-range result labels, and is the colour Einfaerben sets on
// flagged cells.
const QColor Orchidee(218, 112, 214);
// Background of in-range result labels and the fill of the marker diamond.
const QColor Himmelblau(135, 206, 250);
// Column colour of the computed z-score columns WAZ to WHZ, set by coloring.
const QColor Rollbalken(200, 200, 200);
// Background of each 150 by 17 marker picture in the result box.
const QColor Markerfeld(240, 240, 50);

// Tab indices in the order the constructor adds the pages; setCurrentIndex, setTabVisible and the
// currentChanged handler rely on this order matching the addTab calls.
enum Seite { SPlanung, STraining, SDaten, SGrafik, SMortalitaet, SMortErgebnis, SOptionen };

// Default pixel widths of the first 16 data grid columns; Spaltenbreiten and SpaltenFuer may widen
// a column beyond them but Spaltenbreiten never goes below them.
const int Standardbreiten[16] = {36, 76, 60, 44, 40, 36, 40, 76, 56, 54, 54, 50, 48, 54, 54, 56};

// The WHO notice of the result box: what the table is, where it comes from, who answers for it.
const char* const WhoHinweis =
    "The WHO Child Growth Standards have been included in this program as the World Health Organization "
    "published them: WHO Multicentre Growth Reference Study Group, WHO Child Growth Standards: "
    "Length/height-for-age, weight-for-age, weight-for-length, weight-for-height and body mass "
    "index-for-age: Methods and development. Geneva: World Health Organization, 2006.\n\n"
    "The tables of L, M and S values by day of age and by 0.1 cm of length or height are those WHO "
    "distributes with its anthro software, which it licenses under the GNU General Public License, "
    "version 3. The z-scores beyond -3 and +3 follow WHO's restricted LMS rule.\n\n"
    "WHO has not reviewed or endorsed this program. The z-scores it computes are the responsibility "
    "of its authors; check them against the published WHO tables before you rely on them for a "
    "decision about a child.\n\n"
    "The NCHS reference of 1977 (US National Center for Health Statistics) is the older reference "
    "kept for comparison with earlier surveys.";

// Joins messages with a line break between them and none at the end; {"a", "b"} gives "a\nb", and
// an empty list gives an empty string.
std::string Verbunden(const std::vector<std::string>& meldungen) {
    std::string s;
    for (const auto& m : meldungen) s += (s.empty() ? "" : "\n") + m;
    return s;
}

// Group box titles get one space on each side of their caption text.
QString Gerahmt(int n, const char* vorgabe) { return QStringLiteral(" ") + Beschriftung(n, vorgabe) + QStringLiteral(" "); }

// Replaces the label's whole style sheet each time, so only the last colour set is in force; the
// colour goes in by its #rrggbb name.
void Hintergrund(QLabel* l, const QColor& c) {
    l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; padding: 1px 6px; }").arg(c.name()));
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------

TAnthro_f::TAnthro_f() : Fenster("TAnthro_f", QSize(1270, 960)) {
    // Any stored reference other than 'W' is taken as 'N', so survey_.referenz holds only these
    // two values.
    survey_.referenz = Einstellungen.wachstumsReferenz == 'W' ? 'W' : 'N';
    survey_.optionen = OptionenAusEinstellungen(Einstellungen);
    // The new survey is dated with today's text before the grid is built on its table.
    survey_.Neu(HeuteText());

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    // The menu must be built first: BaueDateneingabe adds its paste action to the data grid, and
    // the menu bar goes into the layout here.
    BaueMenue();
    haupt->setMenuBar(Menue);

    // The pages are added in the order of the Seite enumeration, which the tab handlers index by.
    PageControl1 = new QTabWidget(this);
    Planning = new PlanungSeite(*this);
    Training = new StandardisierungSeite(*this);
    General = new QWidget;
    Graphics = new StatistikSeite(*this);
    Mortality = new MortalitaetEingabe(*this);
    Results_Mortality = new MortalitaetErgebnis(*this);
    Options = new QWidget;
    PageControl1->addTab(Planning, Beschriftung(1021, "Planning"));
    PageControl1->addTab(Training, Beschriftung(1022, "Training"));
    PageControl1->addTab(General, Beschriftung(1023, "Data Entry Anthropometry"));
    PageControl1->addTab(Graphics, Beschriftung(1024, "Results Anthropometry"));
    PageControl1->addTab(Mortality, Beschriftung(839, "Data Entry Mortality"));
    PageControl1->addTab(Results_Mortality, Beschriftung(840, "Results Mortality"));
    PageControl1->addTab(Options, Beschriftung(1025, "Options"));
    haupt->addWidget(PageControl1);

    // These build PageControl2, the data grid, the variable grid and the option widgets; every
    // later step of the constructor uses them.
    BaueDateneingabe();
    BaueVariablenansicht();
    BaueOptionen();

    // The current page is set before the currentChanged handler is connected, so starting on the
    // data page runs none of the page handlers.
    PageControl1->setCurrentIndex(SDaten);
    letzteSeite_ = SDaten;
    Verbinde(PageControl1, &QTabWidget::currentChanged, this, [this](int seite) {
        // Every change shows the Data View first; leaving the options stores them.
        if (PageControl2->currentIndex() != 0) PageControl2->setCurrentIndex(0);
        // letzteSeite_ remembers the page being left, since currentChanged reports only the new
        // one.
        const int vorher = letzteSeite_;
        letzteSeite_ = seite;
        // Leaving the Options page stores the options in the settings and may show messages from
        // their check.
        if (vorher == SOptionen && seite != SOptionen) SaveOptionsClick();
        if (seite == SPlanung) static_cast<PlanungSeite*>(Planning)->Zeigen();
        if (seite == STraining) static_cast<StandardisierungSeite*>(Training)->Zeigen();
        if (seite == SGrafik) static_cast<StatistikSeite*>(Graphics)->Zeigen();
        if (seite == SMortalitaet) static_cast<MortalitaetEingabe*>(Mortality)->Zeigen();
        if (seite == SMortErgebnis) static_cast<MortalitaetErgebnis*>(Results_Mortality)->Zeigen();
    });

    // The start sequence fills the recent list, takes the options from the settings, shows the
    // reference, colours the z-score columns, binds the grid, checks every row and computes row 1
    // before the widths and title are set.
    DateiListe();
    Options_New();
    ReferenzZeigen();
    coloring();
    GitterNeu();
    Plausibility_TableClick();
    PG->SetCurrent(1, 1);
    ZeileRechnen(1);
    Spaltenbreiten();
    Caption_Anthro();
    // The Neu event sets the changed flag through MarkeNach, which also decides the Save button's
    // state.
    Ereignis(SurveyEreignis::Neu);
}

TAnthro_f::~TAnthro_f() {
    // The grids read the survey until they are gone; they go before it does.
    delete PG;
    delete vsg;
}

void TAnthro_f::BaueMenue() {
    Menue = new QMenuBar(this);
    Files1 = Menue->addMenu(Beschriftung(1026, "&Files"));
    NewSurvey1 = Files1->addAction(Beschriftung(1027, "New"));
    NewSurvey1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenSurvey1 = Files1->addAction(Beschriftung(1028, "Open"));
    OpenSurvey1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveSurvey1 = Files1->addAction(Beschriftung(1029, "Save"));
    SaveSurvey1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveas1 = Files1->addAction(Beschriftung(1030, "Save as"));
    Import = Files1->addAction(Beschriftung(1031, "Import EPI Info File"));
    Exit1 = Files1->addAction(Beschriftung(1032, "Exit"));
    Files1->addSeparator();
    // Four recent-file actions; N4Click gets the 1-based entry number, matching the indices 1 to 4
    // that DateiListe reads from the settings.
    for (int i = 0; i < 4; ++i) {
        N4[i] = Files1->addAction(QString());
        Verbinde(N4[i], &QAction::triggered, this, [this, i](bool) { N4Click(i + 1); });
    }
    Verbinde(NewSurvey1, &QAction::triggered, this, [this](bool) { NewSurvey1Click(); });
    Verbinde(OpenSurvey1, &QAction::triggered, this, [this](bool) { OpenSurvey1Click(); });
    Verbinde(SaveSurvey1, &QAction::triggered, this, [this](bool) { SaveClick(); });
    Verbinde(Saveas1, &QAction::triggered, this, [this](bool) { Saveas1Click(); });
    Verbinde(Import, &QAction::triggered, this, [this](bool) { ImportClick(); });
    Verbinde(Exit1, &QAction::triggered, this, [this](bool) { Exit1Click(); });

    Extras1 = Menue->addMenu(Beschriftung(1033, "E&xtras"));
    QAction* formular = Extras1->addAction(Beschriftung(1034, "Form for anthropometric survey"));
    QMenu* mort = Extras1->addMenu(Beschriftung(1095, "Form for mortality rate survey"));
    QAction* formularErweitert = mort->addAction(Beschriftung(1096, "Oxlane Standard form"));
    QAction* formularEinfach = mort->addAction(Beschriftung(1097, "Simple form (one sheet/cluster)"));
    Extras1->addSeparator();
    // The paste action is also kept in PasteDatefromClipboard1, which the data grid adds to itself
    // later.
    QAction* einfuegen = PasteDatefromClipboard1 = Extras1->addAction(Beschriftung(1036, "Paste Data from Clipboard"));
    einfuegen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // With this context Ctrl+V fires only while the focus is in a widget that holds the action,
    // that is, the data grid.
    einfuegen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    CopytoExcel1 = Extras1->addAction(Beschriftung(1035, "Copy Data to Spreadsheet"));
    Extras1->addSeparator();
    QAction* plausibilitaet = Extras1->addAction(Beschriftung(1037, "Plausibility Check"));
    doubleentry = Extras1->addAction(Beschriftung(1065, "Check of Double Entry"));
    QAction* wortbericht = Extras1->addAction(Beschriftung(1038, "Report in Word Processor"));
    QAction* tabellenbericht = Extras1->addAction(Beschriftung(1039, "Report in Spreadsheet"));
    Mergingofsurveys1 = Extras1->addAction(Beschriftung(1106, "Merge surveys"));
    // The plausibility report, the word and spreadsheet reports and the forms open their own
    // windows; the report calls get this window to read the survey from.
    Verbinde(plausibilitaet, &QAction::triggered, this, [this](bool) { ZeigePlausibilitaetsbericht(*this); });
    Verbinde(PasteDatefromClipboard1, &QAction::triggered, this, [this](bool) { ApasteClick(); });
    Verbinde(CopytoExcel1, &QAction::triggered, this, [this](bool) { CopytoExcel1Click(); });
    Verbinde(doubleentry, &QAction::triggered, this, [this](bool) { doubleentryClick(); });
    Verbinde(Mergingofsurveys1, &QAction::triggered, this, [this](bool) { Mergingofsurveys1Click(); });
    Verbinde(formular, &QAction::triggered, this, [](bool) { ZeigeDatenformular(Datenformular::Anthropometrie); });
    Verbinde(formularErweitert, &QAction::triggered, this,
             [](bool) { ZeigeDatenformular(Datenformular::MortalitaetErweitert); });
    Verbinde(formularEinfach, &QAction::triggered, this, [](bool) { ZeigeDatenformular(Datenformular::MortalitaetEinfach); });
    Verbinde(wortbericht, &QAction::triggered, this, [this](bool) { ZeigeWortbericht(*this); });
    Verbinde(tabellenbericht, &QAction::triggered, this, [this](bool) { ZeigeTabellenbericht(*this); });
}

void TAnthro_f::BaueDateneingabe() {
    auto* seite = new QVBoxLayout(General);
    seite->setContentsMargins(4, 4, 4, 4);

    auto* leiste = new QHBoxLayout;
    // Each tool button takes its label text with number 0 and its tooltip from the given number,
    // and is added to the tool bar in call order.
    auto knopf = [&](QToolButton*& b, const char* text, int hinweis, const char* hinweisText) {
        b = new QToolButton(General);
        b->setText(Beschriftung(0, text));
        b->setToolTip(Beschriftung(hinweis, hinweisText));
        b->setAutoRaise(false);
        leiste->addWidget(b);
    };
    knopf(SpeedButton3, "New", 1054, "New survey");
    knopf(SpeedButton1, "Open", 1055, "Open a survey");
    knopf(SpeedButton2, "Save", 1056, "Save the survey");
    knopf(Apaste, "Paste", 1058, "Paste data from the clipboard");
    knopf(SpeedButton4, "To spreadsheet", 1057, "Copy the data to the spreadsheet");
    knopf(SpeedButton5, "Report", 1059, "Report in the word processor");
    knopf(SpeedButton15, "Table report", 1060, "Report in the spreadsheet");
    leiste->addSpacing(16);
    auto* ueberschrift = new QLabel(Beschriftung(962, "Data Entry Anthropometry"), General);
    QFont f = ueberschrift->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    ueberschrift->setFont(f);
    leiste->addWidget(ueberschrift);
    leiste->addStretch();
    knopf(HilfeKnopf, "Help", 0, "Help on the survey window");
    seite->addLayout(leiste);
    Verbinde(SpeedButton3, &QToolButton::clicked, this, [this](bool) { NewSurvey1Click(); });
    Verbinde(SpeedButton1, &QToolButton::clicked, this, [this](bool) { OpenSurvey1Click(); });
    Verbinde(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SaveClick(); });
    Verbinde(Apaste, &QToolButton::clicked, this, [this](bool) { ApasteClick(); });
    Verbinde(SpeedButton4, &QToolButton::clicked, this, [this](bool) { CopytoExcel1Click(); });
    Verbinde(SpeedButton5, &QToolButton::clicked, this, [this](bool) { ZeigeWortbericht(*this); });
    Verbinde(SpeedButton15, &QToolButton::clicked, this, [this](bool) { ZeigeTabellenbericht(*this); });
    // Help opens the survey page of the help.
    Verbinde(HilfeKnopf, &QToolButton::clicked, this, [](bool) { ZeigeHilfe("survey.html"); });

    PageControl2 = new QTabWidget(General);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl2->addTab(TabSheet1, Beschriftung(981, "Data View"));
    PageControl2->addTab(TabSheet2, Beschriftung(982, "Variable View"));
    seite->addWidget(PageControl2, 1);
    // Switching between Data View and Variable View goes through PageControl2Change, which fills
    // the variable grid or takes its edits back.
    Verbinde(PageControl2, &QTabWidget::currentChanged, this, [this](int s) { PageControl2Change(s); });

    // The data grid
    auto* daten = new QHBoxLayout(TabSheet1);
    auto* links = new QVBoxLayout;
    PG = new StringGrid(TabSheet1);
    PG->setObjectName("PG");
    // Column 0 and row 0 are fixed: row 0 holds the variable names and column 0 the row numbers,
    // so data cells start at column 1 and row 1.
    PG->SetFixedCols(1);
    PG->SetFixedRows(1);
    PG->SetEditierbar(true);
    PG->SetEnterNachRechts(true);
    PG->SetKopfMarkierung(true);
    PG->BeginUpdate();
    // The grid starts with the new survey's table size; GitterNeu keeps it in step afterwards.
    PG->SetColCount(survey_.daten.Spalten());
    PG->SetRowCount(survey_.daten.Zeilen());
    PG->EndUpdate();
    // Narrow enough that WHZ stays in view beside the result box on a screen 1280 pixels wide;
    // the dates, ID and HH grow to what their texts need (Spaltenbreiten).
    for (int c = 0; c < 16; ++c) PG->SetColWidth(c, Standardbreiten[c]);
    // The z-score columns are computed by the row computation and never typed.
    for (int c = spalte::WAZ; c <= spalte::WHZ; ++c) PG->SetColumnReadOnly(c, true);
    // Ctrl+V of the menu reaches the grid only through the grid: a menu's own widget never has
    // the focus. A cell editor and the page grids with their own paste keep Ctrl+V to themselves.
    PG->addAction(PasteDatefromClipboard1);
    // The grid's key and edit callbacks all lead into this window's handlers, which write to
    // survey_.daten.
    PG->OnKeyDown = [this](QKeyEvent* e, bool& h) { PGKeyDown(e, h); };
    PG->OnKeyPress = [this](char& k) { PGKeyPress(k); };
    PG->OnKeyUp = [this](QKeyEvent* e) { PGKeyUp(e); };
    PG->OnSetEditText = [this](int c, int r, const std::string& t) { PGSetEditText(c, r, t); };
    PG->OnSelectCell = [this](int c, int r, bool& ok) { PGSelectCell(c, r, ok); };
    // A click recomputes the current row, passing the edited column only while an editor is open.
    PG->OnClick = [this] { sd_dayChange(); };
    PG->OnGetEditor = [this](int c, int r, GridEditor& e) {
        // Each editor opening first takes a snapshot of the row, so Escape can put the whole row
        // back.
        MerkeVorBearbeitung(r);
        const SurveyOptionen& o = survey_.optionen;
        // Without pull-down editors every column keeps the grid's default editor.
        if (!o.pullDown) return;
        auto zahlen = [](int bis) {
            QStringList l;
            for (int i = 1; i <= bis; ++i) l << QString::number(i);
            return l;
        };
        // Survey date, and birth date when age is entered by birthday, get a date picker; with
        // months as the main age entry the birth date is typed.
        if (c == spalte::SURVDATE || (c == spalte::BIRTHDAT && !o.mitMonaten)) {
            // The picker writes the date as the row computation reads it.
            e = GridEditor{};
            e.art = GridEditor::Art::Eigen;
            e.erzeuge = [](QWidget* eltern) -> QWidget* { return new SurveyDatumEdit(eltern); };
        } else if (c == spalte::CLUSTER) {
            // Cluster offers 1 to 99, team 1 to 9, sex m or f; oedema offers y and n or the grades
            // 0 to 3, by the oedema coding option.
            e = GridEditor{GridEditor::Art::Auswahl, zahlen(99), true, {}, false};
        } else if (c == spalte::TEAM) {
            e = GridEditor{GridEditor::Art::Auswahl, zahlen(9), true, {}, false};
        } else if (c == spalte::SEX) {
            e = GridEditor{GridEditor::Art::Auswahl, {"m", "f"}, false, {}, false};
        } else if (c == spalte::EDEMA) {
            const QStringList l = o.oedemJaNein ? QStringList{"y", "n"} : QStringList{"0", "1", "2", "3"};
            e = GridEditor{GridEditor::Art::Auswahl, l, false, {}, false};
        }
    };
    links->addWidget(PG, 1);
    // The notice is hidden at first; the Disclaimer button toggles it and a click into its text
    // hides it through eventFilter.
    Memo2 = new QPlainTextEdit(QString::fromUtf8(WhoHinweis), TabSheet1);
    Memo2->setReadOnly(true);
    Memo2->setMaximumHeight(170);
    Memo2->hide();
    // The filter is on the viewport because the clicks land there, not on the text edit itself.
    Memo2->viewport()->installEventFilter(this);
    links->addWidget(Memo2);
    daten->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    GroupBox4 = new QGroupBox(TabSheet1);
    auto* box = new QGridLayout(GroupBox4);
    NCHS_button = new QRadioButton(Beschriftung(963, "NCHS reference 1977"), GroupBox4);
    WHO_button = new QRadioButton(Beschriftung(964, "WHO standards 2005"), GroupBox4);
    box->addWidget(NCHS_button, 0, 0, 1, 3);
    box->addWidget(WHO_button, 1, 0, 1, 3);
    box->addWidget(new QLabel(Beschriftung(966, "z-score"), GroupBox4), 2, 1);
    box->addWidget(new QLabel(Beschriftung(970, "% of median"), GroupBox4), 2, 2);
    box->addWidget(new QLabel(Beschriftung(967, "Percentile"), GroupBox4), 2, 3);
    // Each index takes one grid row for its name and its z-score, median and percentile labels,
    // and the row below for the marker picture; so the indices sit on rows 3, 5 and 7.
    auto zeile = [&](int z, int text, const char* vorgabe, QLabel*& zl, QLabel*& ml, QLabel*& pl, QLabel*& bild) {
        box->addWidget(new QLabel(Beschriftung(text, vorgabe), GroupBox4), z, 0);
        zl = new QLabel(GroupBox4);
        ml = new QLabel(GroupBox4);
        pl = new QLabel(GroupBox4);
        for (QLabel* l : {zl, ml}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(64);
            // Z-score and median labels start sky blue; ZeigeErgebnis recolours them by range.
            Hintergrund(l, Himmelblau);
        }
        pl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->addWidget(zl, z, 1);
        box->addWidget(ml, z, 2);
        box->addWidget(pl, z, 3);
        bild = new QLabel(GroupBox4);
        bild->setFixedSize(150, 17);
        box->addWidget(bild, z + 1, 1, 1, 3);
    };
    zeile(3, 842, "Weight-for-age", l_zscore_wa, l_median_wa, l_centile_wa, Image2);
    zeile(5, 843, "Height-for-age", l_zscore_ha, l_median_ha, l_centile_ha, Image3);
    zeile(7, 844, "Weight-for-height", l_zscore_wh, l_median_wh, l_centile_wh, Image9);
    rechts->addWidget(GroupBox4);
    auto* wahl = new QButtonGroup(this);
    wahl->addButton(NCHS_button);
    wahl->addButton(WHO_button);
    // The toggled handlers skip while fuellen_ is set, so ReferenzZeigen can check the buttons
    // without recomputing every row.
    Verbinde(NCHS_button, &QRadioButton::toggled, this, [this](bool an) { if (an && !fuellen_) WHO_buttonClick('N'); });
    Verbinde(WHO_button, &QRadioButton::toggled, this, [this](bool an) { if (an && !fuellen_) WHO_buttonClick('W'); });

    // The row buttons add a row, insert one at the current row, or delete the selected rows.
    auto* zeilen = new QGroupBox(Gerahmt(968, "Children"), TabSheet1);
    auto* zl = new QHBoxLayout(zeilen);
    NewData = new QPushButton(Beschriftung(976, "&New"), zeilen);
    InsertRow = new QPushButton(Beschriftung(977, "&Insert"), zeilen);
    deleteb = new QPushButton(Beschriftung(978, "&Delete"), zeilen);
    for (QPushButton* b : {NewData, InsertRow, deleteb}) zl->addWidget(b);
    rechts->addWidget(zeilen);
    Verbinde(NewData, &QPushButton::clicked, this, [this](bool) { NewDataClick(); });
    Verbinde(InsertRow, &QPushButton::clicked, this, [this](bool) { InsertRowClick(); });
    Verbinde(deleteb, &QPushButton::clicked, this, [this](bool) { deletebClick(); });

    auto* variablen = new QGroupBox(Gerahmt(971, "Variables"), TabSheet1);
    auto* vl = new QHBoxLayout(variablen);
    AddVariable = new QPushButton(Beschriftung(972, "Add"), variablen);
    DeleteVariable = new QPushButton(Beschriftung(973, "Delete"), variablen);
    Sort = new QPushButton(Beschriftung(974, "Sort"), variablen);
    Filter = new QPushButton(Beschriftung(836, "Filter"), variablen);
    for (QPushButton* b : {AddVariable, DeleteVariable, Sort, Filter}) vl->addWidget(b);
    rechts->addWidget(variablen);
    Verbinde(AddVariable, &QPushButton::clicked, this, [this](bool) { AddVariableClick(); });
    Verbinde(DeleteVariable, &QPushButton::clicked, this, [this](bool) { DeleteVariableClick(); });
    Verbinde(Sort, &QPushButton::clicked, this, [this](bool) { SortClick(); });
    Verbinde(Filter, &QPushButton::clicked, this, [this](bool) { FilterClick(); });

    auto* gehe = new QGroupBox(Gerahmt(0, "Go To"), TabSheet1);
    auto* gl = new QHBoxLayout(gehe);
    // Go To jumps to the first row, the last data row or the row with a typed ID.
    Button6 = new QPushButton(QStringLiteral("<<"), gehe);
    Button8 = new QPushButton(QStringLiteral(">>"), gehe);
    Button3 = new QPushButton(QStringLiteral("ID"), gehe);
    for (QPushButton* b : {Button6, Button8, Button3}) gl->addWidget(b);
    rechts->addWidget(gehe);
    Verbinde(Button6, &QPushButton::clicked, this, [this](bool) { GeheZuErster(); });
    Verbinde(Button8, &QPushButton::clicked, this, [this](bool) { GeheZuLetzter(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this](bool) { GeheZuId(); });

    PlausibilityReport = new QPushButton(Beschriftung(980, "Report Plausibility Check"), TabSheet1);
    Verbinde(PlausibilityReport, &QPushButton::clicked, this, [this](bool) { ZeigePlausibilitaetsbericht(*this); });
    rechts->addWidget(PlausibilityReport);
    Button4 = new QPushButton(Beschriftung(0, "Disclaimer"), TabSheet1);
    Verbinde(Button4, &QPushButton::clicked, this, [this](bool) { Memo2->setVisible(!Memo2->isVisible()); });
    rechts->addWidget(Button4);
    rechts->addStretch();
    auto* seitenleiste = new QWidget(TabSheet1);
    seitenleiste->setLayout(rechts);
    // The side panel is capped in width so the grid keeps most of the page.
    seitenleiste->setMaximumWidth(372);
    daten->addWidget(seitenleiste);
}

void TAnthro_f::BaueVariablenansicht() {
    auto* l = new QVBoxLayout(TabSheet2);
    vsg = new StringGrid(TabSheet2);
    vsg->setObjectName("vsg");
    // The variable grid has no fixed column but a fixed header row, which PageControl2Change fills
    // with the column titles.
    vsg->SetFixedCols(0);
    vsg->SetFixedRows(1);
    vsg->SetEditierbar(true);
    vsg->SetEnterNachRechts(true);
    vsg->BeginUpdate();
    vsg->SetColCount(vsg::Spalten);
    vsg->SetRowCount(vsg::Zeilen);
    vsg->EndUpdate();
    const int breiten[] = {110, 100, 220, 250, 80, 80};
    for (int c = 0; c < vsg::Spalten; ++c) vsg->SetColWidth(c, breiten[c]);
    // A type is taken when its cell is left, not key by key: "d" must not become "date" while
    // "date" is still being typed.
    GridEditor typEditor;
    typEditor.art = GridEditor::Art::Eigen;
    typEditor.schreibtSelbst = true;
    typEditor.schreibtBeimSchliessen = true;
    // The type editor is a frameless line edit that checks its text against the Windows-1252 code
    // page.
    typEditor.erzeuge = [](QWidget* eltern) -> QWidget* {
        auto* e = new QLineEdit(eltern);
        e->setFrame(false);
        PruefeCp1252(e);
        return e;
    };
    vsg->SetColumnEditor(vsg::Typ, typEditor);
    vsg->OnSetEditText = [this](int c, int r, const std::string& t) {
        // Row 0 holds headers, so edits there are ignored.
        if (r < 1) return;
        // A type goes through TypGetippt, which checks it and may refuse it; other columns are
        // written as typed.
        if (c == vsg::Typ) return TypGetippt(r, t);
        survey_.variablen.Setze(c, r, t);
        // Names, types and ranges are saved with the survey.
        Ereignis(SurveyEreignis::VariablenansichtGeaendert);
    };
    l->addWidget(vsg);
}

void TAnthro_f::BaueOptionen() {
    auto* rahmen = new QVBoxLayout(Options);
    auto* flaeche = new QScrollArea(Options);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    auto* innen = new QWidget;
    flaeche->setWidget(innen);
    rahmen->addWidget(flaeche);
    // The options page lies in a scroll area so it stays usable in a small window.
    auto* raster = new QGridLayout(innen);

    auto* kopf = new QLabel(Beschriftung(992, "Options for the anthropometric survey"), innen);
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    raster->addWidget(kopf, 0, 0, 1, 2);
    l_dataentry = new QLabel(Beschriftung(993, "Data entry"), innen);
    l_dataentry->setFont(f);
    raster->addWidget(l_dataentry, 1, 0);

    GroupBox10 = new QGroupBox(Gerahmt(994, "Automatic fill out of"), innen);
    auto* g10 = new QVBoxLayout(GroupBox10);
    a_surveyd = new QCheckBox(Beschriftung(1000, "Survey date"), GroupBox10);
    a_cluster = new QCheckBox(Beschriftung(1001, "Cluster"), GroupBox10);
    a_team = new QCheckBox(Beschriftung(1002, "Team No."), GroupBox10);
    a_ID = new QCheckBox(Beschriftung(1003, "ID"), GroupBox10);
    a_HH = new QCheckBox(Beschriftung(1004, "Household No."), GroupBox10);
    for (QCheckBox* c : {a_surveyd, a_cluster, a_team, a_ID, a_HH}) g10->addWidget(c);
    raster->addWidget(GroupBox10, 2, 0);

    GroupBox11 = new QGroupBox(Gerahmt(995, "Entering of age mainly"), innen);
    auto* g11 = new QVBoxLayout(GroupBox11);
    RadioButton10 = new QRadioButton(Beschriftung(1005, "with birthday"), GroupBox11);
    RadioButton11 = new QRadioButton(Beschriftung(1006, "with months"), GroupBox11);
    g11->addWidget(RadioButton10);
    g11->addWidget(RadioButton11);
    GroupBox6 = new QGroupBox(Gerahmt(996, "Entering of data"), innen);
    auto* g6 = new QVBoxLayout(GroupBox6);
    e_d = new QRadioButton(Beschriftung(1007, "directly as 1.1.99, 10199 or 010199"), GroupBox6);
    p_d = new QRadioButton(Beschriftung(1008, "with Pull Down Editors"), GroupBox6);
    g6->addWidget(e_d);
    g6->addWidget(p_d);
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(GroupBox11);
    mitte->addWidget(GroupBox6);
    raster->addLayout(mitte, 2, 1);

    GroupBox7 = new QGroupBox(Gerahmt(998, "Correction of Edema"), innen);
    auto* g7 = new QGridLayout(GroupBox7);
    RadioButton15 = new QRadioButton(QStringLiteral("n/y"), GroupBox7);
    RadioButton16 = new QRadioButton(QStringLiteral("0,1,2,3"), GroupBox7);
    g7->addWidget(RadioButton15, 0, 0);
    // The labels show the weight factors of each oedema coding; the first line pairs with n/y, the
    // second with the grades 0 to 3.
    g7->addWidget(new QLabel(Beschriftung(1011, "weight * [1.0000, 0.9640]"), GroupBox7), 0, 1);
    g7->addWidget(RadioButton16, 1, 0);
    g7->addWidget(new QLabel(Beschriftung(1012, "weight * [1.0000, 0.9732, 0.9569, 0.9162]"), GroupBox7), 1, 1);
    CheckBox1 = new QCheckBox(Beschriftung(1010, "Automatic correction of weight for edema"), GroupBox7);
    g7->addWidget(CheckBox1, 2, 0, 1, 2);
    raster->addWidget(GroupBox7, 3, 0);
    auto* kleidung = new QHBoxLayout;
    Label56 = new QLabel(Beschriftung(1091, "Automatic subtraction of the following weight for clothes in gram"), innen);
    Label56->setWordWrap(true);
    Edit26 = new QLineEdit(innen);
    Edit26->setMaximumWidth(70);
    kleidung->addWidget(Label56, 1);
    kleidung->addWidget(Edit26);
    raster->addLayout(kleidung, 3, 1);

    auto* pruefung = new QGridLayout;
    Label31 = new QLabel(Beschriftung(1015, "Check of z-scores for plausibility report (from the mean)"), innen);
    Label54 = new QLabel(Beschriftung(1016, "from"), innen);
    Label29 = new QLabel(Beschriftung(1018, "to"), innen);
    Edit22 = new QLineEdit(innen);
    Edit23 = new QLineEdit(innen);
    Edit22->setMaximumWidth(70);
    Edit23->setMaximumWidth(70);
    pruefung->addWidget(Label31, 0, 0, 1, 4);
    pruefung->addWidget(Label54, 1, 0);
    pruefung->addWidget(Edit22, 1, 1);
    pruefung->addWidget(Label29, 1, 2);
    pruefung->addWidget(Edit23, 1, 3);
    pruefung->setColumnStretch(4, 1);
    raster->addLayout(pruefung, 4, 0);

    GroupBox13 = new QGroupBox(Gerahmt(999, "Age groups (months)"), innen);
    auto* g13 = new QGridLayout(GroupBox13);
    // Ten edits form five age groups: the lower bound at an even index, the upper bound at the odd
    // index after it; their object names run Edit2 to Edit11.
    for (int i = 0; i < 10; ++i) {
        AltersEdit[i] = new QLineEdit(GroupBox13);
        AltersEdit[i]->setMaximumWidth(60);
        AltersEdit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
    }
    // A dash between the two bounds of each group row.
    for (int g = 0; g < 5; ++g) g13->addWidget(new QLabel(QStringLiteral("-"), GroupBox13), g, 1);
    for (int g = 0; g < 5; ++g) {
        g13->addWidget(AltersEdit[2 * g], g, 0);
        g13->addWidget(AltersEdit[2 * g + 1], g, 2);
    }
    g13->setColumnStretch(3, 1);
    // The upper bounds of groups 1 to 4 follow the next lower bound; the last one is typed.
    for (int i : {1, 3, 5, 7}) AltersEdit[i]->setReadOnly(true);
    raster->addWidget(GroupBox13, 4, 1, 2, 1);

    GroupBox9 = new QGroupBox(Gerahmt(1009, "Exclusion of z-scores with"), innen);
    auto* g9 = new QVBoxLayout(GroupBox9);
    excl2_vv = new QRadioButton(Beschriftung(1013, "Range Variable View"), GroupBox9);
    excl2_pc = new QRadioButton(Beschriftung(1014, "Range Plausibility Check"), GroupBox9);
    excl2_ne = new QRadioButton(Beschriftung(1017, "No exclusion"), GroupBox9);
    for (QRadioButton* b : {excl2_vv, excl2_pc, excl2_ne}) g9->addWidget(b);
    raster->addWidget(GroupBox9, 5, 0);

    GroupBox12 = new QGroupBox(Gerahmt(1101, "Growth reference"), innen);
    auto* g12 = new QVBoxLayout(GroupBox12);
    NCHS_Button2 = new QRadioButton(Beschriftung(963, "NCHS reference 1977"), GroupBox12);
    WHO_Button2 = new QRadioButton(Beschriftung(964, "WHO standards 2005"), GroupBox12);
    g12->addWidget(NCHS_Button2);
    g12->addWidget(WHO_Button2);
    raster->addWidget(GroupBox12, 6, 0);
    Verbinde(NCHS_Button2, &QRadioButton::toggled, this, [this](bool an) { if (an && !fuellen_) WHO_buttonClick('N'); });
    Verbinde(WHO_Button2, &QRadioButton::toggled, this, [this](bool an) { if (an && !fuellen_) WHO_buttonClick('W'); });

    GroupBox14 = new QGroupBox(innen);
    auto* g14 = new QHBoxLayout(GroupBox14);
    zr = new QCheckBox(Beschriftung(0, "Analyzing children only for"), GroupBox14);
    zrl = new QLineEdit(GroupBox14);
    zrh = new QLineEdit(GroupBox14);
    zrl->setMaximumWidth(60);
    zrh->setMaximumWidth(60);
    g14->addWidget(zr);
    g14->addWidget(zrl);
    g14->addWidget(new QLabel(Beschriftung(0, "to"), GroupBox14));
    g14->addWidget(zrh);
    g14->addWidget(new QLabel(Beschriftung(0, "months"), GroupBox14));
    g14->addStretch();
    raster->addWidget(GroupBox14, 6, 1);

    auto* knoepfe = new QHBoxLayout;
    ResetOptions = new QPushButton(Beschriftung(1019, "Reset"), innen);
    SaveOption = new QPushButton(Beschriftung(1020, "Save"), innen);
    knoepfe->addStretch();
    knoepfe->addWidget(ResetOptions);
    knoepfe->addWidget(SaveOption);
    raster->addLayout(knoepfe, 7, 0, 1, 2);
    raster->setRowStretch(8, 1);
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);

    // Each button group makes its radio buttons exclusive, so exactly one of each pair is read as
    // checked.
    auto* alter = new QButtonGroup(this);
    alter->addButton(RadioButton10);
    alter->addButton(RadioButton11);
    auto* eingabe = new QButtonGroup(this);
    eingabe->addButton(e_d);
    eingabe->addButton(p_d);
    auto* oedem = new QButtonGroup(this);
    oedem->addButton(RadioButton15);
    oedem->addButton(RadioButton16);
    auto* ref = new QButtonGroup(this);
    ref->addButton(NCHS_Button2);
    ref->addButton(WHO_Button2);

    // Every change of the page is in force for data entry at once; the settings get it on Save.
    auto geaendert = [this] {
        if (!fuellen_) LiesOptionenSeite();
    };
    for (QCheckBox* c : {a_ID, a_HH, a_cluster, a_team, a_surveyd, CheckBox1, zr})
        Verbinde(c, &QCheckBox::toggled, this, [geaendert](bool) { geaendert(); });
    for (QRadioButton* b : {RadioButton10, RadioButton11, e_d, p_d, RadioButton15, RadioButton16, excl2_vv, excl2_pc, excl2_ne})
        Verbinde(b, &QRadioButton::toggled, this, [geaendert](bool) { geaendert(); });
    for (QLineEdit* e : {Edit26, Edit22, Edit23, zrl, zrh}) Verbinde(e, &QLineEdit::textChanged, this, [geaendert](const QString&) { geaendert(); });
    for (int i = 0; i < 10; ++i) {
        // The lower bounds of groups 2 to 5 (indices 2, 4, 6, 8) drive the read-only upper bound
        // of the group before; group 1 has none before it and index 9 is an upper bound.
        const bool untere = i % 2 == 0 && i > 0 && i < 9;
        Verbinde(AltersEdit[i], &QLineEdit::textChanged, this, [this, geaendert, untere](const QString&) {
            geaendert();
            // Edit24Change rewrites the upper bounds with fuellen_ set, so those writes call
            // neither handler again.
            if (untere && !fuellen_) Edit24Change();
        });
    }
    Verbinde(SaveOption, &QPushButton::clicked, this, [this](bool) { SaveOptionsClick(); });
    Verbinde(ResetOptions, &QPushButton::clicked, this, [this](bool) { ResetOptionsClick(); });
}

bool TAnthro_f::eventFilter(QObject* o, QEvent* e) {
    // A mouse press in the notice's text hides it; the event still goes on to the base filter.
    if (o == Memo2->viewport() && e->type() == QEvent::MouseButtonPress) Memo2->hide();
    return Fenster::eventFilter(o, e);
}

// ---- The grid and the survey -----------------------------------------------------------------

void TAnthro_f::Ereignis(SurveyEreignis e) {
    // The changed flag comes from MarkeNach on the event and the old flag, so an event may set,
    // clear or keep it; the Save button follows it.
    survey_.geaendert = MarkeNach(e, survey_.geaendert);
    SpeedButton2->setEnabled(survey_.geaendert);
}

void TAnthro_f::GitterNeu() {
    const SurveyTabelle& t = survey_.daten;
    PG->BeginUpdate();
    // A count set anew closes an open editor, so only a real change touches it.
    if (PG->ColCount() != t.Spalten()) PG->SetColCount(t.Spalten());
    if (PG->RowCount() != t.Zeilen()) PG->SetRowCount(t.Zeilen());
    // The grid reads cells on demand from the survey table through this source, so data written to
    // the table shows after the next update.
    PG->SetQuelle([this](int c, int r) { return survey_.daten.Zelle(c, r); });
    PG->EndUpdate();
}

int TAnthro_f::Textbreite(const std::string& text) const {
    // The cell's margins and grid line beside the text.
    const int rand = 2 * PG->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, PG) + 8;
    // Cell texts are held in Windows-1252 and are converted before Qt measures them.
    return QFontMetrics(PG->font()).horizontalAdvance(VonCp1252(text)) + rand;
}

void TAnthro_f::Spaltenbreiten() {
    // A fixed sample date in the survey's date format gives the date columns room even when no row
    // holds a date yet.
    const std::string datum = SurveyDatumstext({2088, 12, 28});
    const SurveyTabelle& t = survey_.daten;
    // Only these columns are sized by content; the others keep their default widths.
    for (int c : {spalte::SURVDATE, spalte::ID, spalte::HH, spalte::BIRTHDAT, spalte::WAZ, spalte::HAZ, spalte::WHZ}) {
        std::string laengster = t.Name(c);
        if (c == spalte::SURVDATE || c == spalte::BIRTHDAT)
            if (datum.size() > laengster.size()) laengster = datum;
        // The longest text is picked by character count and then measured; row 0, the header, is
        // covered by the column's name.
        for (int r = 1; r < t.Zeilen(); ++r)
            if (t.Zelle(c, r).size() > laengster.size()) laengster = t.Zelle(c, r);
        // A column never goes narrower than its default width.
        PG->SetColWidth(c, std::max(Standardbreiten[c], Textbreite(laengster)));
    }
}

void TAnthro_f::SpaltenFuer(int r) {
    // A value wider than its column (a household 1000, a z-score far out at -12.000) widens it;
    // it shrinks only when the columns are sized anew for the whole survey.
    const SurveyTabelle& t = survey_.daten;
    // Column 0, the fixed row-number column, is skipped, and the loop stops at whichever of table
    // and grid has fewer columns.
    for (int c = 1; c < t.Spalten() && c < PG->ColCount(); ++c) {
        const std::string& text = t.Zelle(c, r);
        if (text.empty()) continue;
        const int noetig = Textbreite(text);
        if (noetig > PG->ColWidth(c)) PG->SetColWidth(c, noetig);
    }
}

// Brings the whole window in line with survey_ after a new or opened survey: table names and
// numbering, grid, widths, both views, options, reference, plausibility colours, the current row
// and all the other pages.
void TAnthro_f::Aktualisieren() {
    survey_.daten.StandardnamenSetzen();
    survey_.daten.Nummerieren();
    GitterNeu();
    Spaltenbreiten();
    ZeigeVariablen();
    ZeigeOptionen();
    ReferenzZeigen();
    Plausibility_TableClick();
    // The current row is at least 1, so a grid still on its header row computes the first data
    // row.
    ZeileRechnen(std::max(1, PG->Row()));
    static_cast<MortalitaetEingabe*>(Mortality)->Aktualisieren();
    static_cast<MortalitaetErgebnis*>(Results_Mortality)->Aktualisieren();
    static_cast<PlanungSeite*>(Planning)->Aktualisieren();
    static_cast<StandardisierungSeite*>(Training)->Aktualisieren();
    FilterBeschriftung();
    Caption_Anthro();
    SpeedButton2->setEnabled(survey_.geaendert);
}

anthro_typ TAnthro_f::Zeile(SurveyTabelle& t, int r) {
    // The row is computed with the survey's reference, 'W' or 'N', and the coding taken from the
    // options.
    return BerechneZeile(t, r, survey_.referenz, Codierung(survey_.optionen));
}

void TAnthro_f::ZeileRechnen(int r, int bearbeiteteSpalte) {
    SurveyTabelle& t = survey_.daten;
    // Row 0 and rows past the table give an empty result, so the box shows no figures.
    if (r < 1 || r >= t.Zeilen()) {
        // No such row (a filter that kept none): the box shows no other child's figures.
        ZeigeErgebnis(anthro_typ{});
        return;
    }
    // The cell being typed in keeps what was typed until its editor closes; a date typed into it
    // counts as completed meanwhile, and is completed once its cell is left.
    DatenVervollstaendigen(t, r, bearbeiteteSpalte);
    // The raw text of the edited cell is kept, the cell gets its reading as a typed date for the
    // computation, and afterwards the raw text goes back, so the editor's text is not replaced
    // while the user types.
    const std::string roh = bearbeiteteSpalte >= 0 ? t.Zelle(bearbeiteteSpalte, r) : std::string();
    if (bearbeiteteSpalte >= 0) t.Setze(bearbeiteteSpalte, r, GetipptesDatum(bearbeiteteSpalte, roh));
    const anthro_typ a = Zeile(t, r);
    if (bearbeiteteSpalte >= 0) t.Setze(bearbeiteteSpalte, r, roh);
    // MONTHS is filled from the age in days only when empty, so a typed month value is never
    // overwritten; it is written with width 5 and two decimals.
    if (a.alterTage > 0 && t.Zelle(spalte::MONTHS, r).empty())
        t.Setze(spalte::MONTHS, r, ZahlToStr(a.alterTage / TageProMonat, 5, 2));
    // Then the row's plausibility colours are renewed, the grid redrawn and its columns widened
    // for the new values.
    LinePlausibility(r);
    GitterNeu();
    SpaltenFuer(r);
    // The result box shows only the current row; recomputing a row just left leaves it on the new
    // row.
    if (r == PG->Row()) ZeigeErgebnis(a);
}

void TAnthro_f::Anthropometrie_Line(int r) {
    // Computes a row by its index when it exists; the result is not kept.
    if (r >= 1 && r < survey_.daten.Zeilen()) Zeile(survey_.daten, r);
}

// Recomputes the current row, naming the edited column only while the cell editor is open.
void TAnthro_f::sd_dayChange() { ZeileRechnen(PG->Row(), PG->EditorMode() ? PG->Col() : -1); }

void TAnthro_f::ZeigeErgebnis(const anthro_typ& a) {
    // ergebnis_ keeps the box's texts, colours and marker positions for the last row shown.
    ergebnis_ = BerechneErgebnisbox(a, survey_.variablen);
    auto zeige = [](const Indexanzeige& i, QLabel* z, QLabel* m, QLabel* p, QLabel* bild) {
        // Leading blanks of the formatted numbers are dropped before they go into the labels.
        z->setText(QString::fromLatin1(OhneAnfLeer(i.z).c_str()));
        m->setText(QString::fromLatin1(OhneAnfLeer(i.median).c_str()));
        p->setText(QString::fromLatin1(OhneAnfLeer(i.perzentil).c_str()));
        // Out of range turns the z-score and median labels orchid, otherwise they stay sky blue;
        // the percentile keeps its plain background.
        const QColor farbe = i.imBereich ? Himmelblau : Orchidee;
        Hintergrund(z, farbe);
        Hintergrund(m, farbe);
        QPixmap pm(150, 17);
        pm.fill(Markerfeld);
        if (i.berechnet) {
            QPainter mal(&pm);
            mal.setRenderHint(QPainter::Antialiasing);
            mal.setPen(QColor(40, 40, 120));
            mal.setBrush(Himmelblau);
            const int x = i.markerX;
            // The marker is a diamond 10 pixels wide and 14 high centred on markerX; with markerX
            // 75 its corners are (75,1), (80,8), (75,15) and (70,8).
            const QPoint ecken[] = {{x, 1}, {x + 5, 8}, {x, 15}, {x - 5, 8}};
            mal.drawPolygon(ecken, 4);
        }
        bild->setPixmap(pm);
    };
    zeige(ergebnis_.wa, l_zscore_wa, l_median_wa, l_centile_wa, Image2);
    zeige(ergebnis_.ha, l_zscore_ha, l_median_ha, l_centile_ha, Image3);
    zeige(ergebnis_.wh, l_zscore_wh, l_median_wh, l_centile_wh, Image9);
}

void TAnthro_f::Einfaerben(int r) {
    // gefaerbt_ keeps the columns coloured in each row, so a row's old colours can be cleared
    // before its new check is drawn.
    auto it = gefaerbt_.find(r);
    if (it != gefaerbt_.end()) {
        for (int c : it->second) PG->SetCellColor(c, r, QColor());
        gefaerbt_.erase(it);
    }
    const std::vector<int>& neu = plaus_.Spalten(r);
    // Only rows with flagged columns stay in gefaerbt_.
    if (neu.empty()) return;
    for (int c : neu) PG->SetCellColor(c, r, Orchidee);
    gefaerbt_[r] = neu;
}

void TAnthro_f::LinePlausibility(int r) {
    // Checks one row against the whole survey, then recolours only that row.
    plaus_.PruefeZeile(survey_, r);
    Einfaerben(r);
}

void TAnthro_f::Plausibility_TableClick() {
    PG->BeginUpdate();
    // Every coloured cell is cleared first, since the full check may find other rows than before.
    for (const auto& [r, spalten] : gefaerbt_)
        for (int c : spalten) PG->SetCellColor(c, r, QColor());
    gefaerbt_.clear();
    plaus_.PruefeAlle(survey_);
    for (int r = 1; r < survey_.daten.Zeilen(); ++r)
        if (!plaus_.Spalten(r).empty()) Einfaerben(r);
    // The z-score columns get their column colour again after the cell colours.
    coloring();
    PG->EndUpdate();
}

void TAnthro_f::coloring() {
    for (int c = spalte::WAZ; c <= spalte::WHZ; ++c) PG->SetColumnColor(c, Rollbalken);
}

void TAnthro_f::Caption_Anthro() {
    // The title is built from the survey with the texts for the survey name, the child count and
    // the filter notice.
    setWindowTitle(VonCp1252(SurveyTitel(survey_, Meldungstext(807, "Anthropometric survey"),
                                         Meldungstext(808, "children)"), Meldungstext(477, "(filter on)"))));
}

// ---- Typing ------------------------------------------------------------------------------------

void TAnthro_f::PGKeyDown(QKeyEvent* e, bool& handled) {
    (void)handled;
    const int k = e->key();
    // The cell is noted before the grid moves on, so the handlers after the key know which row was
    // left.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Right) {
        vorSpalte_ = PG->Col();
        vorZeile_ = PG->Row();
    }
}

void TAnthro_f::PGKeyPress(char& key) {
    // Enter and Tab move on with the skips and corrections of EnterTab, from the current column
    // and the row noted on key down.
    if (key == '\r' || key == '\t') {
        EnterTab(PG->Col(), vorZeile_);
        return;
    }
    if (key == '\x1b') {
        // Escape with an open editor puts the row back; when that happens the key is cleared so
        // the grid does not handle it.
        if (PG->EditorMode() && BearbeitungVerwerfen()) key = 0;
        return;
    }
    if (key == '\b' || key == 0) return;
    const int c = PG->Col(), r = PG->Row();
    // The filter may replace the key, ask for the cell to be trimmed, or name a message for a key
    // the column does not take.
    const Tastenfilter f = FilterTaste(c, key, Dezimalzeichen, SurveyDatumstrenner()[0], survey_.optionen.oedemJaNein);
    // Trimming happens in the open editor and in the stored cell, so both hold the same text.
    if (f.trimmen && PG->EditorMode()) {
        if (auto* le = qobject_cast<QLineEdit*>(PG->Editor())) {
            const QString t = le->text().trimmed();
            if (t != le->text()) le->setText(t);
        }
        survey_.daten.Setze(c, r, OhneAnfLeer(OhneEndLeer(survey_.daten.Zelle(c, r))));
    }
    if (f.meldung) {
        // The message is chosen by its number with an English default for each of the three column
        // kinds and for all numeric columns.
        const char* vorgabe = f.meldung == 800   ? "Please type the cluster number with digits only."
                              : f.meldung == 801 ? "Please type the sex as m (boy) or f (girl); 1 and 2 mean m and f."
                              : f.meldung == 802 ? "Please type oedema as y (yes) or n (no), or as a grade 0 to 3 when oedema is coded by grades."
                                                 : "Please type digits and one decimal separator only.";
        // The message box takes the focus, and the grid closes the cell's editor when it loses
        // it: the cell, its editor, its text and the cursor are put back as they were, so the
        // next key goes into this cell and nowhere else.
        const bool offen = PG->EditorMode();
        auto* le = qobject_cast<QLineEdit*>(PG->Editor());
        const QString text = le ? le->text() : QString();
        const int position = le ? le->cursorPosition() : 0;
        ZeigeMeldung(Meldungstext(f.meldung, vorgabe));
        PG->setFocus();
        if (PG->Col() != c || PG->Row() != r) PG->SetCurrent(c, r);
        if (offen && !PG->EditorMode()) {
            // The same edit goes on: Escape still goes back to before it.
            const std::optional<Bearbeitung> vorher = vorBearbeitung_;
            PG->edit(PG->currentIndex());
            vorBearbeitung_ = vorher;
            if (auto* neu = qobject_cast<QLineEdit*>(PG->Editor())) {
                if (neu->text() != text) neu->setText(text);
                neu->setCursorPosition(position);
            }
        }
    }
    // A pull-down list takes no changed key: the key it stands for chooses its item ("2" is f).
    if (f.taste != key && PG->EditorMode())
        if (auto* liste = qobject_cast<QComboBox*>(PG->Editor())) {
            // The list item is chosen by the filtered key's text; a key with no item leaves the
            // list as it is.
            const int i = liste->findText(QString(QChar::fromLatin1(f.taste)));
            if (i >= 0) liste->setCurrentIndex(i);
        }
    // The grid receives the filtered key, not the one pressed.
    key = f.taste;
}

void TAnthro_f::MerkeVorBearbeitung(int r) {
    const SurveyTabelle& t = survey_.daten;
    // No snapshot for rows outside the data, so Escape there does nothing.
    if (r < 1 || r >= t.Zeilen()) {
        vorBearbeitung_.reset();
        return;
    }
    // The whole row: typing may fill MONTHS or mark a correction besides the cell itself.
    Bearbeitung b;
    b.zeile = r;
    for (int c = 0; c < t.Spalten(); ++c) b.zellen.push_back(t.Zelle(c, r));
    // Open corrections and the automatic mark are kept with the cells, since typing may change
    // them too.
    b.korrekturen = t.OffeneKorrekturen(r);
    b.automatisch = t.NurAutomatisch(r);
    // The survey's changed flag is kept so that going back also restores the state of the Save
    // button.
    b.geaendert = survey_.geaendert;
    vorBearbeitung_ = std::move(b);
}

bool TAnthro_f::BearbeitungVerwerfen() {
    SurveyTabelle& t = survey_.daten;
    // Only a snapshot of the current row, still in the table and with the same number of columns,
    // is put back; a variable added or deleted in between would shift its cells.
    if (!vorBearbeitung_ || vorBearbeitung_->zeile != PG->Row() || vorBearbeitung_->zeile >= t.Zeilen() ||
        static_cast<int>(vorBearbeitung_->zellen.size()) != t.Spalten())
        return false;
    // The snapshot is used once and dropped, so a second Escape does nothing.
    const Bearbeitung b = std::move(*vorBearbeitung_);
    vorBearbeitung_.reset();
    // An editor that writes its text when it closes has done so before the row goes back.
    PG->EndEdit();
    PG->setFocus();
    // Only cells that differ from the snapshot are written back.
    for (int c = 0; c < t.Spalten(); ++c)
        if (t.Zelle(c, b.zeile) != b.zellen[static_cast<size_t>(c)]) t.Setze(c, b.zeile, b.zellen[static_cast<size_t>(c)]);
    // All correction marks of the row are cleared with the full mask and the old ones marked
    // again.
    t.ErledigeKorrektur(b.zeile, 0xff);
    t.MarkiereKorrektur(b.zeile, b.korrekturen);
    if (b.automatisch) t.MarkiereAutomatisch(b.zeile);
    survey_.geaendert = b.geaendert;
    SpeedButton2->setEnabled(survey_.geaendert);
    ZeileRechnen(b.zeile);
    Caption_Anthro();
    return true;
}

void TAnthro_f::PGKeyUp(QKeyEvent* e) {
    // The Right arrow moves on like Enter (with the skips and the corrections).
    if (e->key() == Qt::Key_Right && !PG->EditorMode() && PG->Row() == vorZeile_ && PG->Col() != vorSpalte_) {
        vorSpalte_ = PG->Col();
        EnterTab(PG->Col(), vorZeile_);
    }
}

void TAnthro_f::EnterTab(int ankunft, int zeile) {
    SurveyTabelle& t = survey_.daten;
    // At the end of a row the grid went on to the next one: the row is complete.
    if (PG->Row() != zeile) ankunft = t.Spalten();
    // Header row and rows past the table are not moved on from.
    if (zeile < 1 || zeile >= t.Zeilen()) return;
    const Weiterschritt w = EnterOderTab(survey_, ankunft, zeile, [&](const std::string& neu) {
        const std::string frage = Meldungstext(1075, "The child has oedema. Correct the weight for the oedema?") + " (" +
                                  OhneAnfLeer(t.Zelle(spalte::WEIGHT, zeile)) + " kg -> " + neu + " kg)";
        const bool ja = FrageJaNein(frage);
        PG->setFocus();
        return ja;
    });
    // A changed row is either a new row or typing, and the change event follows.
    if (w.geaendert) Ereignis(w.neueZeile ? SurveyEreignis::NeueZeile : SurveyEreignis::Tippen);
    // The row left is recomputed first, then the cursor moves; the new row is recomputed only when
    // it differs, otherwise the box just shows it again.
    ZeileRechnen(w.verlasseneZeile);
    GitterNeu();
    PG->SetCurrent(w.spalte, w.zeile);
    if (w.zeile != w.verlasseneZeile) ZeileRechnen(w.zeile);
    else ZeigeErgebnis(Zeile(t, w.zeile));
    if (w.neueZeile) Caption_Anthro();
    // A conversion error is thrown only after the row, grid and cursor are updated, so the move
    // stands.
    if (!w.fehler.empty()) throw KonvertierungsFehler(w.fehler);
}

void TAnthro_f::PGSetEditText(int c, int r, const std::string& text) {
    SurveyTabelle& t = survey_.daten;
    // The fixed column, the header row and cells outside the table are not written.
    if (c < 1 || r < 1 || c >= t.Spalten() || r >= t.Zeilen()) return;
    t.Setze(c, r, text);
    // ZelleGetippt handles the typed cell in the table before the change event and the
    // recomputation.
    ZelleGetippt(t, c, r);
    Ereignis(SurveyEreignis::Tippen);
    // While the editor is open its column is passed on, so ZeileRechnen keeps the typed text as
    // typed.
    ZeileRechnen(r, PG->EditorMode() ? c : -1);
    // A changed sex changes the title, since the title is built from the survey.
    if (c == spalte::SEX) Caption_Anthro();
}

void TAnthro_f::PGSelectCell(int c, int r, bool& canSelect) {
    (void)c;
    (void)canSelect;
    // Leaving a row: its cells are completed and checked as a whole, and the result box shows the
    // row that becomes current, by the arrow keys as by a click. The grid reports the new cell
    // when it is current already, so the row left is the one noted here before.
    const int alt = zeile_;
    zeile_ = r;
    // A new cell in the same row completes nothing.
    if (r == alt) return;
    // The row left is completed and checked only when it is a data row; the new row is only shown,
    // not completed.
    if (alt >= 1 && alt < survey_.daten.Zeilen()) ZeileRechnen(alt);
    if (r >= 1 && r < survey_.daten.Zeilen()) ZeigeErgebnis(Zeile(survey_.daten, r));
}

// ---- Rows and go-to ----------------------------------------------------------------------------

void TAnthro_f::NewDataClick() {
    // NeueZeile adds a row after the options' automatic fills; the cursor keeps its column, at
    // least 1, on the new row.
    const NeueZeileErgebnis n = NeueZeile(survey_.daten, survey_.optionen);
    Ereignis(SurveyEreignis::NeueZeile);
    GitterNeu();
    PG->SetCurrent(std::max(1, PG->Col()), n.zeile);
    ZeileRechnen(n.zeile);
    Caption_Anthro();
    PG->setFocus();
    // As with EnterTab, a conversion error is thrown after the new row is shown.
    if (!n.fehler.empty()) throw KonvertierungsFehler(n.fehler);
}

void TAnthro_f::InsertRowClick() {
    // Inserts at the current row, or at row 1 from the header.
    ZeileEinfuegen(survey_.daten, std::max(1, PG->Row()));
    Ereignis(SurveyEreignis::ZeileEinfuegen);
    GitterNeu();
    // The colour map is kept by row number and the rows below have moved, so every row is checked
    // again.
    Plausibility_TableClick();
    sd_dayChange();
}

void TAnthro_f::deletebClick() {
    const GridAuswahl a = PG->Selection();
    // Deletes every selected row from top to bottom, never the header row.
    ZeilenLoeschen(survey_.daten, std::max(1, a.Top), std::max(1, a.Bottom));
    Ereignis(SurveyEreignis::ZeilenLoeschen);
    GitterNeu();
    // Rows after the deleted ones move up, so the whole survey is rechecked and recoloured.
    Plausibility_TableClick();
    Caption_Anthro();
    sd_dayChange();
}

void TAnthro_f::GeheZuErster() {
    // The cursor keeps its column, at least column 1, on every jump.
    PG->SetCurrent(std::max(1, PG->Col()), 1);
    sd_dayChange();
}

void TAnthro_f::GeheZuLetzter() {
    // LetzteDatenzeile gives the row the cursor goes to as the last row.
    PG->SetCurrent(std::max(1, PG->Col()), LetzteDatenzeile(survey_.daten));
    sd_dayChange();
}

void TAnthro_f::GeheZuId() {
    auto id = Dlg().Eingabe("GoTo ID", "Please enter the ID", "");
    // Cancel or an empty ID does nothing.
    if (!id || id->empty()) return;
    if (auto r = ZeileMitId(survey_.daten, *id)) {
        PG->SetCurrent(std::max(1, PG->Col()), *r);
        sd_dayChange();
    } else {
        ZeigeMeldung(Meldungstext(852, "No child has this ID."));
    }
}

// ---- The survey file ---------------------------------------------------------------------------

bool TAnthro_f::FrageSpeichern(bool mitAbbrechen) {
    // Returns true when the caller may go on: unchanged data, No, or a successful save; false
    // means Cancel or a save that failed or was cancelled.
    if (!survey_.geaendert) return true;
    const std::string frage = Meldungstext(848, "The data have been changed. Save them?");
    if (mitAbbrechen) {
        const Knopf k = FrageJaNeinAbbrechen(frage);
        if (k == Knopf::Abbrechen) return false;
        if (k == Knopf::Nein) return true;
        return SaveClick();
    }
    // Without Cancel, No goes on without saving.
    if (!FrageJaNein(frage)) return true;
    return SaveClick();
}

bool TAnthro_f::SaveClick() {
    // Options typed on the open Options page are checked first; a failed check stops the save.
    if (!OptionenVorDemSpeichern()) return false;
    // Names and types edited in the Variable View are saved as leaving it would store them.
    if (PageControl2->currentIndex() == 1) VariablenansichtUebernehmen();
    if (!FilterVorDemSpeichern()) return false;
    // A survey without a file name, or one shown through a filter, goes to Save as; that sets the
    // name, clears the filter and comes back here to write.
    if (survey_.datei.empty() || survey_.filterAktiv) {
        if (survey_.filterAktiv)
            Dlg().Meldung(Meldungstext(853, "A filter is active: the rows shown are saved as a survey of their own, under a new name."),
                          MeldungsArt::Bestaetigung, Knoepfe::Ok);
        return Saveas1Click();
    }
    // A text file is saved as a survey file: the name gets .as in place of .txt and goes to Save
    // as as its proposal, and a cancelled or failed Save as puts the old name back.
    if (EndetAuf(survey_.datei, ".txt")) {
        const std::string vorher = survey_.datei;
        survey_.datei = vorher.substr(0, vorher.size() - 4) + ".as";
        const bool ok = Saveas1Click();
        if (!ok) survey_.datei = vorher;
        return ok;
    }
    // Every save comes here (Save, Save as, the tools that save first): a survey read with losses
    // asks before the file is written without them.
    if (!DarfWenigerSchreiben(survey_.gelesen, std::filesystem::path(survey_.datei).filename().string())) {
        Ereignis(SurveyEreignis::SpeichernAbgebrochen);
        return false;
    }
    try {
        // The hourglass lasts only while the file is written.
        Sanduhr sanduhr;
        SpeichereSurveyDatei(survey_, survey_.datei);
    } catch (const EinAusgabeFehler& e) {
        Ereignis(SurveyEreignis::SpeichernFehlgeschlagen);
        ZeigeFehler(e.what());
        return false;
    }
    // NachDemSpeichern is passed the recent-file list, which DateiListe then shows again.
    NachDemSpeichern(survey_, Einstellungen.surveyDateien);
    DateiListe();
    GitterNeu();
    Caption_Anthro();
    SpeedButton2->setEnabled(survey_.geaendert);
    return true;
}

bool TAnthro_f::Saveas1Click() {
    if (!OptionenVorDemSpeichern()) return false;
    if (!FilterVorDemSpeichern()) return false;
    // A notice comes before the file dialog; the dialog proposes the name from SpeichernVorschlag.
    Dlg().Meldung(Meldungstext(854, "Please choose the name of the survey file."), MeldungsArt::Bestaetigung, Knoepfe::Ok);
    auto name = Dlg().DateiSpeichern(Meldungstext(1030, "Save as"), SpeichernVorschlag(survey_), "Surveydata (*.as)");
    if (!name || name->empty()) {
        Ereignis(SurveyEreignis::SpeichernAbgebrochen);
        Caption_Anthro();
        return false;
    }
    std::string datei = *name;
    // The suffix is added when missing: "survey1" becomes "survey1.as".
    if (!EndetAuf(datei, ".as")) datei += ".as";
    // The filtered rows become a survey of their own only once they are in the new file; a
    // failed write leaves the name, the filter and the rows behind it as they were.
    const std::string vorherDatei = survey_.datei;
    const bool vorherFilter = survey_.filterAktiv;
    survey_.datei = datei;
    survey_.filterAktiv = false;
    // With a name set and no filter, SaveClick writes the file directly.
    const bool ok = SaveClick();
    if (!ok) {
        survey_.datei = vorherDatei;
        survey_.filterAktiv = vorherFilter;
    }
    FilterBeschriftung();
    Caption_Anthro();
    return ok;
}

void TAnthro_f::NewSurvey1Click() { NeuesSurvey(false); }

bool TAnthro_f::NeuesSurvey(bool mitAbbrechen) {
    // The data page is shown first so the question and the new survey appear there.
    PageControl1->setCurrentWidget(General);
    PageControl2->setCurrentIndex(0);
    // A false answer from FrageSpeichern leaves the old survey untouched.
    if (!FrageSpeichern(mitAbbrechen)) return false;
    survey_.Neu(HeuteText());
    Ereignis(SurveyEreignis::Neu);
    PG->SetCurrent(1, 1);
    Aktualisieren();
    return true;
}

void TAnthro_f::OpenSurvey1Click() {
    PageControl1->setCurrentWidget(General);
    PageControl2->setCurrentIndex(0);
    if (!FrageSpeichern(false)) return;
    // The dialog starts in the last folder and offers survey and text files.
    auto pfad = Dlg().DateiOeffnen(Meldungstext(1028, "Open"), Einstellungen.letzterOrdner,
                                   "Surveydata (*.as);;Textfiles (*.txt)");
    if (!pfad || pfad->empty()) return;
    const std::string ordner = std::filesystem::path(*pfad).parent_path().string();
    // The folder is remembered only when it fits the settings field's capacity.
    if (ordner.size() <= einstellung_typ::KapLetzterOrdner) Einstellungen.letzterOrdner = ordner;
    Oeffne(*pfad, true);
}

void TAnthro_f::Oeffne(const std::string& pfad, bool inDieListe) {
    SurveyLesebericht bericht;
    std::optional<Survey> neu;
    {
        // The hourglass ends with this block, before any message is shown.
        Sanduhr sanduhr;
        try {
            neu = OeffneSurveyDatei(pfad, survey_, bericht);
        } catch (const EinAusgabeFehler& e) {
            ZeigeMeldung(e.what());
            return;
        }
    }
    // No survey in the file leaves the current survey as it was.
    if (!neu) {
        ZeigeMeldung(Meldungstext(851, "This file holds no survey: no line names the variables WEIGHT, HEIGHT or SEX."));
        return;
    }
    // The current survey is replaced only after the file read fully.
    survey_ = std::move(*neu);
    // Opening from the dialog adds the file to the recent list; opening from the list itself does
    // not.
    if (inDieListe) ZuletztGeoeffnet(Einstellungen.surveyDateien, pfad);
    DateiListe();
    Ereignis(SurveyEreignis::Oeffnen);
    PG->SetCurrent(1, 1);
    Aktualisieren();
    // The read report comes last, over the refreshed window.
    ZeigeLesebericht(bericht);
}

void TAnthro_f::N4Click(int eintrag) {
    // ZuletztGewaehlt changes the recent list, so the list is copied first to be put back on
    // cancel.
    const Feld<std::string, 1, 4> vorher = Einstellungen.surveyDateien;
    const std::string name = ZuletztGewaehlt(Einstellungen.surveyDateien, eintrag);
    // An empty entry does nothing.
    if (name.empty()) return;
    DateiListe();
    // Cancel (or a save that did not happen) leaves the survey and the list as they were.
    if (!FrageSpeichern(true)) {
        Einstellungen.surveyDateien = vorher;
        DateiListe();
        return;
    }
    // The entry is first in the list already.
    Oeffne(name, false);
}

void TAnthro_f::DateiListe() {
    for (int i = 0; i < 4; ++i) {
        const std::string& e = Einstellungen.surveyDateien[i + 1];
        // Each entry gets an accelerator "&1 " to "&4 " before its Windows-1252 file name; empty
        // entries are disabled.
        N4[i]->setText(QStringLiteral("&%1 ").arg(i + 1) + VonCp1252(e));
        N4[i]->setEnabled(!e.empty());
    }
}

void TAnthro_f::Exit1Click() {
    // The settings are saved first, whatever the answer.
    Bewacht([] { SpeichereEinstellungen(); });
    if (!survey_.geaendert) {
        // Unchanged data close at once; closeEvent's question then returns at once as well.
        close();
        return;
    }
    Knopf k;
    {
        // The question names this window, as every question at program end does.
        FragendesFenster fragend(this);
        k = FrageJaNeinAbbrechen(Meldungstext(848, "The data have been changed. Save them?"));
    }
    if (k == Knopf::Abbrechen) return;
    // Yes with a save that fails or is cancelled keeps the window open.
    if (k == Knopf::Ja && !SaveClick()) return;
    // The program ends through the plan window's own closing, which asks about the plan.
    ende_ = true;
    close();
    ende_ = false;
    if (Main) Main->close();
}

void TAnthro_f::closeEvent(QCloseEvent* e) {
    // A close from outside Exit saves the settings and asks about the data; Cancel keeps the
    // window open.
    if (!ende_) {
        Bewacht([] { SpeichereEinstellungen(); });
        if (!FrageSpeichern(true)) {
            e->ignore();
            return;
        }
    }
    Fenster::closeEvent(e);
}

void TAnthro_f::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Each time the window becomes active it is refreshed; Bewacht surrounds the refresh.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { FormActivate(); });
}

void TAnthro_f::FormActivate() {
    // Each activation renews names, numbering, colours, title, reference buttons, plausibility
    // colours, grid and filter label, then applies the start layout.
    survey_.daten.StandardnamenSetzen();
    survey_.daten.Nummerieren();
    coloring();
    Caption_Anthro();
    ReferenzZeigen();
    Plausibility_TableClick();
    GitterNeu();
    FilterBeschriftung();
    Ereignis(SurveyEreignis::Reaktivierung);
    Startlayout();
}

void TAnthro_f::Startlayout() {
    const kestrum::Startlayout l = BestimmeStartlayout(Startmodus);
    // Only a limited layout or a mortality-only layout changes the window.
    if (!l.eingeschraenkt && !l.nurMortalitaet) return;
    // The page of the layout is shown once; later activations leave the user's page. It comes
    // first: hiding the page in front would show the next tab on the way, and run its analysis.
    static const int seiten[] = {-1, SPlanung, STraining, SOptionen, SMortErgebnis};
    // The table is indexed by the layout's page value; -1 means no page is chosen.
    const int seite = seiten[static_cast<int>(l.seite)];
    // The widget property "startseite" marks that the layout's page has been shown once.
    if (seite >= 0 && !property("startseite").toBool()) {
        setProperty("startseite", true);
        PageControl1->setCurrentIndex(seite);
    }
    auto verstecke = [this](std::initializer_list<int> seiten) {
        for (int s : seiten) PageControl1->setTabVisible(s, false);
    };
    // All tabs are made visible first, so each call applies its layout on a full set of tabs; both
    // menus are hidden in either layout.
    for (int s = 0; s < PageControl1->count(); ++s) PageControl1->setTabVisible(s, true);
    Files1->menuAction()->setVisible(false);
    Extras1->menuAction()->setVisible(false);
    if (l.eingeschraenkt) {
        // The limited layout hides data entry, results and both mortality pages, and the data
        // entry options on the Options page.
        verstecke({SDaten, SGrafik, SMortalitaet, SMortErgebnis});
        for (QWidget* w : {static_cast<QWidget*>(GroupBox10), static_cast<QWidget*>(GroupBox11),
                           static_cast<QWidget*>(GroupBox6), static_cast<QWidget*>(GroupBox7),
                           static_cast<QWidget*>(Edit26), static_cast<QWidget*>(Label56),
                           static_cast<QWidget*>(l_dataentry)})
            w->hide();
        if (l.ohneTrainingUndOptionen) verstecke({STraining, SOptionen});
    }
    // The mortality-only layout leaves just the mortality results page.
    if (l.nurMortalitaet) verstecke({SDaten, SGrafik, STraining, SPlanung, SOptionen, SMortalitaet});
    Ereignis(SurveyEreignis::Startlayout);
}

// ---- Variables ---------------------------------------------------------------------------------

void TAnthro_f::VSG_New() {
    // Resets the variable table and shows it in the variable grid.
    survey_.variablen.Neu();
    ZeigeVariablen();
}

void TAnthro_f::TypGetippt(int r, const std::string& text) {
    // An empty text clears the type; other texts go through GetippterTyp, where an empty result
    // means an unknown type.
    const std::string typ = text.empty() ? std::string() : GetippterTyp(text);
    if (!text.empty() && typ.empty()) {
        // The variable grid is redrawn so the cell shows its old type again.
        ZeigeVariablen();  // the cell shows the type it keeps
        ZeigeMeldung(Meldungstext(417, "The type of a variable is numeric, date or character "
                                       "(or their first letters n, d, c)."));
        return;
    }
    // The same type again changes nothing, so no change event is raised.
    if (typ == survey_.variablen.Typ(r)) {
        ZeigeVariablen();
        return;
    }
    survey_.variablen.Setze(vsg::Typ, r, typ);
    Ereignis(SurveyEreignis::VariablenansichtGeaendert);
    ZeigeVariablen();
}

void TAnthro_f::ZeigeVariablen() {
    // Binds the variable grid's cells to the variable table, read on demand.
    vsg->SetQuelle([this](int c, int r) { return survey_.variablen.Zelle(c, r); });
}

void TAnthro_f::AddVariableClick() {
    const int c = PG->Col();
    // Variables are added only from a column at or after the first extra column.
    if (c < spalte::ErsteZusatz) {
        ZeigeMeldung(Meldungstext(878, "Variables are added after the standard variables: please go to a column after WHZ first."));
        return;
    }
    auto antwort = Dlg().Eingabe(Meldungstext(876, "New variable"),
                                 Meldungstext(877, "Name of the new variable (up to 8 characters):"), "");
    // Cancel does nothing; the name is checked by VariableHinzufuegen.
    if (!antwort) return;
    int ziel = 0;
    switch (VariableHinzufuegen(survey_.daten, survey_.variablen, c, *antwort, ziel)) {
    case VariablenErgebnis::Ungueltig:
        ZeigeMeldung(Meldungstext(0, "A variable name cannot hold a tab or a line break."));
        return;
    case VariablenErgebnis::KeinPlatz:
        // The full-survey message comes only when the column lies within the survey's column
        // limit; otherwise the attempt ends without a message.
        if (c <= MaxSurveySpalten - 1) ZeigeMeldung(Meldungstext(0, "The survey holds no more variables."));
        return;
    case VariablenErgebnis::Erledigt:
        break;
    default:
        return;
    }
    Ereignis(SurveyEreignis::VariableHinzufuegen);
    GitterNeu();
    Plausibility_TableClick();
    // The cursor goes to the column of the new variable on its current row.
    PG->SetCurrent(ziel, std::max(1, PG->Row()));
}

void TAnthro_f::DeleteVariableClick() {
    const int c = PG->Col();
    // The standard columns before the first extra column cannot be deleted.
    if (c < spalte::ErsteZusatz) {
        ZeigeMeldung(Meldungstext(880, "The standard variables SURVDATE to WHZ cannot be deleted."));
        return;
    }
    if (!FrageJaNein(survey_.daten.Name(c) + Meldungstext(879, ": delete this variable and all its values?"))) return;
    // Only a deletion that was done counts as a change.
    if (VariableLoeschen(survey_.daten, survey_.variablen, c) != VariablenErgebnis::Erledigt) return;
    Ereignis(SurveyEreignis::VariableLoeschen);
    GitterNeu();
    ZeigeVariablen();
    Plausibility_TableClick();
}

void TAnthro_f::PageControl2Change(int seite) {
    Variablentabelle& v = survey_.variablen;
    if (seite == 1) {
        // Entering the Variable View writes the six column titles, numbered from 935, into row 0
        // each time, then fills the rows from the data table.
        static const char* const koepfe[] = {"Name", "Type", "Label", "Codes and notes", "Minimum", "Maximum"};
        for (int c = 0; c < vsg::Spalten; ++c) v.Setze(c, 0, Meldungstext(935 + c, koepfe[c]));
        VariablenansichtZeigen(survey_.daten, v);
        ZeigeVariablen();
        vsg->setFocus();
        // The focus goes to the first variable's name.
        vsg->SetCurrent(0, 1);
        return;
    }
    // Leaving the Variable View takes its edits into the data table and recomputes the current
    // row.
    VariablenansichtUebernehmen();
    sd_dayChange();
}

void TAnthro_f::VariablenansichtUebernehmen() {
    Variablentabelle& v = survey_.variablen;
    // Ending the edit first lets the type editor, which writes when it closes, deliver its text.
    vsg->EndEdit();
    // Columns whose names were emptied but get them back are collected for the message.
    const std::vector<int> zurueck = LeereNamenZurueck(survey_.daten, v);
    // A change event is raised only when leaving changed the data table.
    if (VariablenansichtVerlassen(survey_.daten, v)) Ereignis(SurveyEreignis::VariablenansichtGeaendert);
    GitterNeu();
    ZeigeVariablen();
    Plausibility_TableClick();
    std::vector<std::string> meldungen;
    for (int k : zurueck)
        meldungen.push_back(Ersetze(Meldungstext(0, "Column %1 (%2) is followed by other variables, so it keeps its name. "
                                                    "To remove a variable, use Delete under Variables in the Data View."),
                                    {std::to_string(k), v.Name(k)}));
    if (!meldungen.empty()) ZeigeMeldung(Verbunden(meldungen));
}

// ---- Reference and options ---------------------------------------------------------------------

void TAnthro_f::ReferenzZeigen() {
    const bool who = survey_.referenz == 'W';
    // fuellen_ keeps the four toggled handlers from calling WHO_buttonClick while both button
    // pairs are set.
    fuellen_ = true;
    WHO_button->setChecked(who);
    NCHS_button->setChecked(!who);
    WHO_Button2->setChecked(who);
    NCHS_Button2->setChecked(!who);
    fuellen_ = false;
    // The result box title names the reference in force.
    GroupBox4->setTitle(QStringLiteral(" ") + Beschriftung(1078, "Current child by the") + QStringLiteral(" ") +
                        (who ? Beschriftung(964, "WHO standards 2005") : Beschriftung(963, "NCHS reference 1977")) +
                        QStringLiteral(" "));
}

void TAnthro_f::WHO_buttonClick(char referenz) {
    const bool anders = survey_.referenz != referenz;
    survey_.referenz = referenz;
    // The reference goes into the settings as well, so the next survey starts with it.
    Einstellungen.wachstumsReferenz = referenz;
    ReferenzZeigen();
    {
        Sanduhr sanduhr;
        // Every row is recomputed and rechecked under the new reference while the hourglass shows.
        BerechneAlleZeilen(survey_);
        Plausibility_TableClick();
    }
    GitterNeu();
    Spaltenbreiten();
    // Clicking the reference already in force recomputes but raises no change event.
    if (anders) Ereignis(SurveyEreignis::ReferenzWechsel);
    sd_dayChange();
}

void TAnthro_f::ZeigeOptionen() {
    const SurveyOptionen& o = survey_.optionen;
    // fuellen_ keeps every setChecked and setText here from reading the half-filled page back into
    // the options.
    fuellen_ = true;
    a_ID->setChecked(o.autoId);
    a_HH->setChecked(o.autoHH);
    a_cluster->setChecked(o.autoCluster);
    a_team->setChecked(o.autoTeam);
    a_surveyd->setChecked(o.autoDatum);
    (o.mitMonaten ? RadioButton11 : RadioButton10)->setChecked(true);
    (o.oedemJaNein ? RadioButton15 : RadioButton16)->setChecked(true);
    (o.pullDown ? p_d : e_d)->setChecked(true);
    CheckBox1->setChecked(o.oedemKorrektur);
    Edit26->setText(VonCp1252(o.kleidung));
    Edit22->setText(VonCp1252(o.zMin));
    Edit23->setText(VonCp1252(o.zMax));
    for (int i = 0; i < 10; ++i) AltersEdit[i]->setText(VonCp1252(o.altersgruppen[static_cast<size_t>(i)]));
    (o.ausschluss == 'v' ? excl2_vv : o.ausschluss == 'p' ? excl2_pc : excl2_ne)->setChecked(true);
    zr->setChecked(o.altersBeschraenkung);
    zrl->setText(VonCp1252(o.alterVon));
    zrh->setText(VonCp1252(o.alterBis));
    fuellen_ = false;
}

void TAnthro_f::LiesOptionenSeite() {
    SurveyOptionen& o = survey_.optionen;
    // The oedema coding and the option lines are kept to tell afterwards what changed.
    const bool jaNein = o.oedemJaNein;
    const std::vector<std::string> vorher = OptionenZeilen(o);
    o.autoId = a_ID->isChecked();
    o.autoHH = a_HH->isChecked();
    o.autoCluster = a_cluster->isChecked();
    o.autoTeam = a_team->isChecked();
    o.autoDatum = a_surveyd->isChecked();
    o.mitMonaten = RadioButton11->isChecked();
    o.oedemJaNein = RadioButton15->isChecked();
    o.pullDown = p_d->isChecked();
    o.oedemKorrektur = CheckBox1->isChecked();
    o.kleidung = ZuCp1252(Edit26->text());
    o.zMin = ZuCp1252(Edit22->text());
    o.zMax = ZuCp1252(Edit23->text());
    for (int i = 0; i < 10; ++i) o.altersgruppen[static_cast<size_t>(i)] = ZuCp1252(AltersEdit[i]->text());
    // When no exclusion button is checked the old mode stays.
    o.ausschluss = excl2_vv->isChecked() ? 'v' : excl2_pc->isChecked() ? 'p' : excl2_ne->isChecked() ? 'n' : o.ausschluss;
    o.altersBeschraenkung = zr->isChecked();
    o.alterVon = ZuCp1252(zrl->text());
    o.alterBis = ZuCp1252(zrh->text());
    // The survey file stores the options: a change there is a change of the survey.
    if (OptionenZeilen(o) != vorher) Ereignis(SurveyEreignis::SeitenEingabe);
    if (o.oedemJaNein != jaNein) {
        // Another oedema coding: grades count as oedema or not, and the rows' z-scores follow.
        Sanduhr sanduhr;
        BerechneAlleZeilen(survey_);
        Plausibility_TableClick();
        GitterNeu();
        Spaltenbreiten();
    }
}

void TAnthro_f::OptionenInKraft() {
    // Stores the options only while the Options page is open, where typed values may be pending.
    if (PageControl1->currentWidget() == Options) SaveOptionsClick();
}

void TAnthro_f::AusschlussSetzen(char modus) {
    // Any mode other than 'v', 'p' or 'n' is ignored.
    if (modus != 'v' && modus != 'p' && modus != 'n') return;
    survey_.optionen.ausschluss = modus;
    // The mode goes into the survey and the settings, and the button is checked without raising
    // its handler.
    Einstellungen.ausschlussModus = modus;
    fuellen_ = true;
    (modus == 'v' ? excl2_vv : modus == 'p' ? excl2_pc : excl2_ne)->setChecked(true);
    fuellen_ = false;
}

void TAnthro_f::Options_New() {
    // Replaces the survey's options with those in the settings.
    survey_.optionen = OptionenAusEinstellungen(Einstellungen);
    ZeigeOptionen();
}

void TAnthro_f::SaveOptionsClick() {
    const std::vector<std::string> meldungen = OptionenUebernehmen();
    // Messages from the check are joined into one box.
    if (!meldungen.empty()) ZeigeMeldung(Verbunden(meldungen));
}

std::vector<std::string> TAnthro_f::OptionenUebernehmen() {
    // Reads the page, checks the options, shows them back and writes them into the saved settings;
    // the messages of the check are returned.
    LiesOptionenSeite();
    const std::vector<std::string> meldungen = PruefeOptionen(survey_.optionen);
    ZeigeOptionen();
    OptionenInEinstellungen(survey_.optionen, Einstellungen);
    SpeichereEinstellungen();
    return meldungen;
}

bool TAnthro_f::OptionenVorDemSpeichern() {
    // The page's texts reach the survey as they are typed; unchecked, they would be written into
    // the file, which then reads back with its defaults.
    if (PageControl1->currentWidget() != Options) return true;
    std::vector<std::string> meldungen = OptionenUebernehmen();
    if (meldungen.empty()) return true;
    // Any message stops the save, with a last line saying so.
    meldungen.push_back(Meldungstext(1109, "The survey was not saved. Please check the options and save again."));
    ZeigeMeldung(Verbunden(meldungen));
    return false;
}

void TAnthro_f::ResetOptionsClick() {
    {
        Sanduhr sanduhr;
        // Every setting goes back to its default, not only the survey options.
        StandardEinstellungen();
    }
    // The whole record went back to its defaults: energy unit, selection, recent files.
    Melde(ereignisse::EinstellungenGeaendert);
    const std::vector<std::string> vorher = OptionenZeilen(survey_.optionen);
    Options_New();
    // A survey whose options changed through the reset counts as changed.
    if (OptionenZeilen(survey_.optionen) != vorher) Ereignis(SurveyEreignis::SeitenEingabe);
    // A different default reference switches the survey and recomputes its rows.
    if (Einstellungen.wachstumsReferenz != survey_.referenz) WHO_buttonClick(Einstellungen.wachstumsReferenz == 'W' ? 'W' : 'N');
}

void TAnthro_f::Edit24Change() {
    // AltersgruppenNachfuehren sets the upper bounds of groups 1 to 4 from the lower bounds after
    // them.
    AltersgruppenNachfuehren(survey_.optionen);
    fuellen_ = true;
    // Only the read-only upper bounds are rewritten, with fuellen_ set so their textChanged
    // signals do nothing.
    for (int i : {1, 3, 5, 7}) AltersEdit[i]->setText(VonCp1252(survey_.optionen.altersgruppen[static_cast<size_t>(i)]));
    fuellen_ = false;
}

}  // namespace kestrum
