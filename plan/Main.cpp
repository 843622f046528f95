// The plan window as a form: controls, menu, tool bar, creation, help, the save questions and
// closing. Grid editing is in MainGrid.cpp, the activation handler in MainAktivierung.cpp,
// the file commands in MainDatei.cpp.
#include "plan/Main.h"
#include "core/Befehle.h"
#include "fenster/Fenster.h"
#include "fenster/Intro.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Start.h"
#include "platform/Anwendung.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace kestrum {

TMain* Main = nullptr;

namespace {

// A small tool icon: the platform's own where it has one, else a short symbol.
QIcon Symbol(const QString& text) {
    QPixmap p(32, 18);
    p.fill(Qt::transparent);
    QPainter m(&p);
    QFont f = m.font();
    f.setPixelSize(text.size() > 2 ? 10 : 14);
    f.setBold(true);
    m.setFont(f);
    m.setPen(QColor(0x20, 0x40, 0x80));
    m.drawText(p.rect(), Qt::AlignCenter, text);
    return QIcon(p);
}

struct Gruppe {
    char buchstabe;
    const char* name;
    int text;
    const char* vorgabe;
};
constexpr Gruppe kGruppen[] = {
    {'B', "PB", 679, "(B) Bread and rolls"},
    {'C', "PC", 680, "(C) Cereals and grains"},
    {'D', "PD", 681, "(D) Cakes, biscuits and baked goods"},
    {'E', "PE", 682, "(E) Eggs and pasta"},
    {'F', "PF", 683, "(F) Fruit and fruit juices"},
    {'G', "PG", 684, "(G) Vegetables"},
    {'H', "PH", 685, "(H) Pulses, nuts and seeds"},
    {'J', "PJ", 686, "(J) Vegetarian foods"},
    {'K', "PK", 687, "(K) Potatoes and mushrooms"},
    {'L', "PL", 688, "(L) Baby and dietetic foods"},
    {'M', "PM", 689, "(M) Milk and dairy products"},
    {'N', "PN", 690, "(N) Non-alcoholic drinks"},
    {'P', "PP", 691, "(P) Alcoholic drinks"},
    {'Q', "PQ", 692, "(Q) Fats and oils"},
    {'R', "PR", 693, "(R) Spices and herbs"},
    {'S', "PS", 694, "(S) Sweets and snacks"},
    {'T', "PT", 695, "(T) Fish and shellfish"},
    {'U', "PU", 696, "(U) Meat: beef, pork, lamb, veal"},
    {'V', "PV", 697, "(V) Poultry and game"},
    {'W', "PW", 698, "(W) Sausages and cold meats"},
    {'X', "PX", 699, "(X) Dishes, soups and sauces"},
    {'Y', "PY", 700, "(Y) Fast food and restaurant dishes"},
    {'Z', "PZ", 701, "(Z) Foods added by the user"},
    {'_', "PRez", 702, "(_) Own recipes"},
};

// A change of the settings (options, their reset) rebuilds the columns and recomputes every row.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    if (!Main) return;
    Main->SpaltenNaehrstoffe = 0;
    Main->FormActivate();
});
// A failure in following is reported here; the window that announced the change goes on.
BeobachterRegistrierung person(ereignisse::PersonGeaendert, [] {
    if (Main) Bewacht([] { Main->NimmPersonAuf(); });
});
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] {
    if (Main) Bewacht([] { Main->NimmTabelleAuf(); });
});

}  // namespace

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
    Main = this;
    setObjectName("Main");
    setAttribute(Qt::WA_DeleteOnClose);
    BaueGrid();
    BaueWerkzeugleiste();
    BaueMenue();
}

TMain::~TMain() {
    if (Main == this) Main = nullptr;
}

bool TMain::Geaendert() const { return Sicherb->isEnabled(); }
void TMain::SetzeGeaendert(bool ja) {
    Sicherb->setEnabled(ja);
    // A change made meanwhile is not undone by typing the cell back; a save or a new plan is the
    // mark the typing started from.
    tippbeginn_.geaendert = ja;
    // A new edit after "No" is not covered by it; a replaced or saved plan needs none.
    verwerfen_ = false;
}
bool TMain::FoodFrequencyModus() const { return OeffnenDateiname.find("foodfreq.dat") != std::string::npos; }

QAction* TMain::Aktion(const std::string& name) const {
    for (const auto& [n, a] : aktionen_)
        if (n == name) return a;
    return nullptr;
}

void TMain::Befehl(const char* name, const Befehlsargumente& argumente) {
    // Reports, the letter and the other windows read the plan as the file would hold it.
    TippenBeenden();
    if (!FuehreBefehlAus(name, argumente))
        ZeigeMeldung(Meldungstext(1195, "This function is not available in this version yet."));
}

bool TMain::GridHatFokus() const { return StringGrid1->hasFocus(); }

void TMain::BaueGrid() {
    auto* mitte = new QWidget(this);
    setCentralWidget(mitte);
    auto* senkrecht = new QVBoxLayout(mitte);
    senkrecht->setContentsMargins(0, 0, 0, 0);
    senkrecht->setSpacing(0);

    auto* panel = new QWidget(mitte);
    panel->setObjectName("Panel1");
    panel->setFixedHeight(57);
    senkrecht->addWidget(panel);

    auto* unten = new QHBoxLayout();
    unten->setContentsMargins(0, 0, 0, 0);
    unten->setSpacing(0);
    senkrecht->addLayout(unten, 1);

    StringGrid1 = new StringGrid(mitte);
    StringGrid1->setObjectName("StringGrid1");
    QFont gf("Courier New");
    gf.setStyleHint(QFont::TypeWriter);
    gf.setBold(true);
    StringGrid1->setFont(gf);
    StringGrid1->SetDefaultRowHeight(24);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetEditierbar(false);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    unten->addWidget(StringGrid1, 1);

    ListBox1 = new QListWidget(mitte);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFixedWidth(200);
    QFont bf("Courier New");
    bf.setStyleHint(QFont::TypeWriter);
    bf.setBold(true);
    bf.setPixelSize(10);
    ListBox1->setFont(bf);
    ListBox1->setFocusPolicy(Qt::NoFocus);
    unten->addWidget(ListBox1);

    ListBox2 = new QListWidget(StringGrid1);
    ListBox2->setObjectName("ListBox2");
    ListBox2->setGeometry(40, 40, 420, 300);
    ListBox2->hide();
    BitBtn1 = new QPushButton("OK", StringGrid1);
    BitBtn1->setGeometry(40, 344, 75, 26);
    BitBtn1->hide();
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Verbinde(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    Verbinde(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });

    // In the modes that follow the cursor row, the box follows it however the cursor moves.
    Verbinde(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!inAktivierung_ && erzeugt_ && (Anzeigemodus == "EA" || Anzeigemodus == "ZA"))
            FormActivate();
    });
    // A text typed over a food's name and left standing (a click elsewhere) is no name; the
    // typing in a cell ends when the cursor leaves it.
    Verbinde(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (getippt_ != 0 && (StringGrid1->Row() != getippt_ || StringGrid1->Col() != 2)) TippenBeenden();
        if (StringGrid1->Row() != tippbeginn_.zeile || StringGrid1->Col() != tippbeginn_.spalte) tippbeginn_.zeile = 0;
    });
    StringGrid1->OnKeyDown = [this](QKeyEvent* e, bool& handled) { GridTaste(e, handled); };
    StringGrid1->OnDblClick = [this] { StringGrid1DblClick(); };
    StringGrid1->OnClick = [this] { StringGrid1Click(); };
}

void TMain::BaueWerkzeugleiste() {
    auto* panel = findChild<QWidget*>("Panel1");
    // Two rows at the left (the tool buttons; days, group and portion), the display options at
    // the right.
    auto* aussen = new QHBoxLayout(panel);
    aussen->setContentsMargins(4, 0, 4, 0);
    aussen->setSpacing(6);
    auto* links = new QVBoxLayout();
    links->setContentsMargins(0, 1, 0, 1);
    links->setSpacing(1);
    aussen->addLayout(links);
    auto* leiste = new QHBoxLayout();
    leiste->setSpacing(1);
    links->addLayout(leiste);
    auto* zeile2 = new QHBoxLayout();
    zeile2->setSpacing(4);
    links->addLayout(zeile2);

    auto knopf = [&](const char* name, int hint, const char* vorgabe, const QIcon& icon, auto handler) {
        auto* b = new QToolButton(panel);
        b->setObjectName(name);
        b->setIcon(icon);
        b->setIconSize(QSize(32, 18));
        b->setAutoRaise(true);
        b->setToolTip(Beschriftung(hint, vorgabe));
        Verbinde(b, &QToolButton::clicked, this, handler);
        leiste->addWidget(b);
        return b;
    };
    QStyle* s = style();
    knopf("SpeedButton3", 204, "New plan", s->standardIcon(QStyle::SP_FileIcon), [this] { Neu1Click(); });
    knopf("SpeedButton1", 205, "Open a plan", s->standardIcon(QStyle::SP_DialogOpenButton), [this] { ffnen1Click(); });
    Sicherb = knopf("Sicherb", 206, "Save", s->standardIcon(QStyle::SP_DialogSaveButton), [this] { Speichern2Click(); });
    leiste->addSpacing(4);
    knopf("SpeedButton22", 207, "Cut the selected rows", Symbol("Cut"), [this] { Ausschneiden1Click(true); });
    knopf("SpeedButton23", 208, "Copy the selected rows", Symbol("Copy"), [this] { Ausschneiden1Click(false); });
    knopf("SpeedButton24", 209, "Paste the cut or copied rows", Symbol("Paste"), [this] { Einfgen2Click(); });
    knopf("SpeedButton8", 210, "Insert an empty row", Symbol("+Row"), [this] { Leerzeile1Click(); });
    knopf("SpeedButton9", 211, "Clear the contents of the row", Symbol("Clear"), [this] { Lschen1Click(); });
    knopf("SpeedButton11", 212, "Insert a heading (meal)", Symbol("Head"), [this] { berschriften1Click(); });
    leiste->addSpacing(4);
    knopf("SpeedButton14", 213, "Personal data and energy requirement", Symbol("kJ"), [this] { Befehl(befehle::Energiebedarf); });
    knopf("SpeedButton15", 214, "Print the total analysis", Symbol("Print"), [this] { Befehl(befehle::Planbericht); });
    knopf("SpeedButton18", 215, "Chart", Symbol("Chart"), [this] { Befehl(befehle::Grafik); });
    knopf("SpeedButton16", 216, "Search foods by nutrient content", Symbol("Find"), [this] { Befehl(befehle::Lebensmittelsuche); });
    knopf("SpeedButton17", 217, "Choose the nutrients shown", Symbol("Nutr"), [this] { Befehl(befehle::Naehrstoffauswahl); });
    knopf("SpeedButton19", 218, "Help", Symbol("?"), [this] { Inhalt1Click(); });
    leiste->addSpacing(4);
    knopf("SpeedButton26", 820, "Anthropometry for children", Symbol("Child"), [this] { Befehl(befehle::AnthropometrieKinder); });
    knopf("SpeedButton2", 778, "Client records", Symbol("Client"), [this] { Befehl(befehle::Klienten); });
    knopf("SpeedButton4", 0, "Anthropometric Survey", Symbol("Surv"), [this] { Befehl(befehle::Survey); });
    leiste->addStretch(1);

    Label1 = new QLabel(Beschriftung(556, "Days"), panel);
    zeile2->addWidget(Label1);
    Edit1 = new QSpinBox(panel);
    Edit1->setObjectName("Edit1");
    // A plan covers 1 to 99 days: the totals divide by it and the plan file stores two digits.
    Edit1->setRange(1, 99);
    Edit1->setValue(1);
    Edit1->setFixedWidth(56);
    Verbinde(Edit1, &QSpinBox::textChanged, this, [this] { Edit1Change(); });
    zeile2->addWidget(Edit1);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMaxVisibleItems(24);
    ComboBox1->setMinimumWidth(150);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(18);
    ComboBox1->setToolTip(Beschriftung(0, "Comparison group"));
    Verbinde(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    zeile2->addWidget(ComboBox1);
    Portion = new QPushButton(Beschriftung(557, "Portion"), panel);
    Portion->setObjectName("Portion");
    Portion->setFocusPolicy(Qt::NoFocus);
    Verbinde(Portion, &QPushButton::clicked, this, [this] { PortionClick(); });
    zeile2->addWidget(Portion);
    Label2 = new QLabel(panel);
    Label2->setObjectName("Label2");
    zeile2->addWidget(Label2);
    zeile2->addStretch(1);
    aussen->addStretch(1);

    GroupBox1 = new QGroupBox(Beschriftung(558, "Display"), panel);
    GroupBox1->setObjectName("GroupBox1");
    auto* g = new QHBoxLayout(GroupBox1);
    g->setContentsMargins(4, 0, 4, 2);
    g->setSpacing(1);
    auto* druck = new QToolButton(GroupBox1);
    druck->setObjectName("SpeedButton25");
    druck->setIcon(Symbol("Print"));
    druck->setIconSize(QSize(32, 18));
    druck->setToolTip(Beschriftung(219, "Print this box"));
    druck->setAutoRaise(true);
    Verbinde(druck, &QToolButton::clicked, this, [this] { Befehl(befehle::DruckKasten); });
    g->addWidget(druck);
    struct M {
        const char* name;
        const char* modus;
        int text, hint;
        const char* vorgabe;
        const char* hintVorgabe;
    };
    const M modi[] = {{"SpeedButton6", "GA", 719, 220, "Day", "Totals per day"},
                      {"SpeedButton5", "G%", 720, 221, "%", "Totals per day in per cent of the recommendation"},
                      {"SpeedButton10", "EA", 721, 222, "Food", "Values per 100 g of the food in the current row"},
                      {"SpeedButton12", "ZA", 722, 223, "Meal", "Subtotal of the current meal"},
                      {"SpeedButton13", "NA", 723, 224, "Off", "Hide the analysis box"}};
    for (size_t i = 0; i < 5; ++i) {
        auto* b = new QToolButton(GroupBox1);
        b->setObjectName(modi[i].name);
        b->setText(Beschriftung(modi[i].text, modi[i].vorgabe));
        b->setToolTip(Beschriftung(modi[i].hint, modi[i].hintVorgabe));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        std::string modus = modi[i].modus;
        Verbinde(b, &QToolButton::clicked, this, [this, modus] { Druck1Click(modus); });
        g->addWidget(b);
        modusKnoepfe_[i] = b;
    }
    aussen->addWidget(GroupBox1);
    // Tool buttons never take the focus from the grid.
    for (auto* b : panel->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
}

void TMain::BaueMenue() {
    auto aktion = [this](QMenu* m, const char* name, int text, const char* vorgabe, const QKeySequence& k,
                         std::function<void()> f) {
        QAction* a = m->addAction(Beschriftung(text, vorgabe));
        a->setObjectName(name);
        if (!k.isEmpty()) a->setShortcut(k);
        Verbinde(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
        aktionen_.emplace_back(name, a);
        return a;
    };
    auto befehl = [this](const char* name) { return [this, name] { Befehl(name); }; };
    QMenuBar* mb = menuBar();

    QMenu* datei = mb->addMenu(Beschriftung(501, "&File"));
    aktion(datei, "Neu1", 502, "&New", QKeySequence("Ctrl+N"), [this] { Neu1Click(); });
    aktion(datei, "ffnen1", 503, "&Open...", QKeySequence("Ctrl+O"), [this] { ffnen1Click(); });
    aktion(datei, "Speichern2", 504, "&Save", QKeySequence("Ctrl+S"), [this] { Speichern2Click(); });
    aktion(datei, "Speichernunter1", 505, "Save &as...", {}, [this] { Speichernunter1Click(); });
    datei->addSeparator();
    for (int i = 0; i < 4; ++i) {
        std::string name = "N" + std::to_string(i + 1) + "1";
        Zuletzt[static_cast<size_t>(i)] =
            aktion(datei, "", 0, "", {}, [this, i] { NClick(i + 1); });
        Zuletzt[static_cast<size_t>(i)]->setObjectName(QString::fromStdString(name));
        aktionen_.back().first = name;
    }
    datei->addSeparator();
    aktion(datei, "Beenden2", 507, "E&xit", QKeySequence("Alt+F4"), [this] { Beenden2Click(); });

    QMenu* bearbeiten = mb->addMenu(Beschriftung(508, "&Edit"));
    aktion(bearbeiten, "Ausschneiden1", 509, "Cu&t", QKeySequence("Ctrl+X"), [this] { Ausschneiden1Click(true); });
    aktion(bearbeiten, "Kopieren1", 510, "&Copy", QKeySequence("Ctrl+C"), [this] { Ausschneiden1Click(false); });
    aktion(bearbeiten, "Einfgen2", 511, "&Paste", QKeySequence("Ctrl+V"), [this] { Einfgen2Click(); });
    aktion(bearbeiten, "InhalteLschen1", 512, "C&lear contents", QKeySequence("Ctrl+Del"), [this] { Lschen1Click(); });
    aktion(bearbeiten, "ZeileEinfgen1", 513, "&Insert row", QKeySequence("Ins"), [this] { Leerzeile1Click(); });
    aktion(bearbeiten, "LschenleererZeilen1", 732, "&Delete empty rows", {}, [this] { LschenleererZeilen1Click(true); });
    aktion(bearbeiten, "berschriften1", 514, "&Headings...", QKeySequence("Ctrl+U"), [this] { berschriften1Click(); });
    aktion(bearbeiten, "TextzumPlan1", 718, "Plan &information...", {}, [this] { TextzumPlan1Click(); });

    QMenu* analyse = mb->addMenu(Beschriftung(515, "&Calculations"));
    aktion(analyse, "Energiebedarf1", 516, "Personal data and energy &requirement...", QKeySequence("Ctrl+E"),
           befehl(befehle::Energiebedarf));
    aktion(analyse, "Gesamtanalyseganz", 517, "&Print preview of the total analysis", QKeySequence("Ctrl+P"),
           befehl(befehle::Planbericht));
    aktion(analyse, "MehrerePlne1", 518, "Total analysis of &several plans...", {}, befehl(befehle::MehrerePlaene));
    aktion(analyse, "Grafik1", 519, "C&hart", QKeySequence("Ctrl+G"), befehl(befehle::Grafik));
    aktion(analyse, "Kommentar1", 520, "Counselling &letter", QKeySequence("Ctrl+K"), befehl(befehle::Beratungsbrief));
    aktion(analyse, "Defizitdeckung1", 521, "&Deficit coverage", QKeySequence("Ctrl+D"), befehl(befehle::Defizitdeckung));
    aktion(analyse, "Lebensmittelgruppenverteilung1", 522, "&Food group distribution", {},
           befehl(befehle::Lebensmittelgruppen));
    aktion(analyse, "SortierungnachNaehrstoff1", 467, "Ranking of foods by &nutrient content", {},
           befehl(befehle::Naehrstoffranking));
    aktion(analyse, "Energieeinstellen1", 523, "Adjust the &energy of the plan...", {}, befehl(befehle::EnergieEinstellen));
    aktion(analyse, "Einkaufsliste1", 524, "S&hopping list...", {}, befehl(befehle::Einkaufsliste));
    QMenu* ff = analyse->addMenu(Beschriftung(0, "F&ood Frequency"));
    aktion(ff, "Eingeben1", 737, "&Enter", {}, befehl(befehle::FoodFrequencyEingeben));
    aktion(ff, "ndern1", 738, "C&hange", {}, befehl(befehle::FoodFrequencyAendern));
    aktion(ff, "Ausdrucken1", 739, "&Print", {}, befehl(befehle::FoodFrequencyDrucken));
    aktion(analyse, "Ernhrungsinterview1", 530, "Dietary &interview...", {}, befehl(befehle::Interview));
    QMenu* diaet = analyse->addMenu(Beschriftung(525, "Diet &selection"));
    for (int i = 0; i < 9; ++i) {
        std::string name = "M" + std::to_string(i + 1) + "1";
        QAction* a = aktion(diaet, "", 0, "", {}, [this, i] {
            FrageSpeichernRegelB();
            std::string datei = InsDateisystem(Diaeten[static_cast<size_t>(i)]->data().toString());
            if (!datei.empty()) Befehl(befehle::Diaetauswahl, {Programmordner + datei});
        });
        a->setText(QString::fromStdString(name));
        a->setObjectName(QString::fromStdString(name));
        aktionen_.back().first = name;
        Diaeten[static_cast<size_t>(i)] = a;
    }
    aktion(analyse, "ModifikationderDiten1", 174, "Edit the meals of the diets", {}, befehl(befehle::Mahlzeiteneditor));
    aktion(analyse, "Diterstellungautomatisch1", 529, "&Automatic diet...", {}, [this] {
        FrageSpeichernRegelB();
        Befehl(befehle::Diaetautomatisch);
    });

    QMenu* lm = mb->addMenu(Beschriftung(531, "F&oods"));
    aktion(lm, "Lebensmittelsuchen1", 532, "&Search foods...", QKeySequence("Ctrl+F"), befehl(befehle::Lebensmittelsuche));
    aktion(lm, "LebensmittelHinzufgen1", 533, "&Edit the food database...", {}, befehl(befehle::Lebensmitteleditor));
    aktion(lm, "LebensmittelausBLSbernehmen1", 536, "&Add foods from a reference table...", {}, [this] {
        Befehl(befehle::LebensmittelErgaenzen);
    });
    aktion(lm, "Portionsgrenndern1", 537, "Change &portion sizes...", {}, befehl(befehle::Portionsgroessen));
    aktion(lm, "Rezepthinzufgen1", 538, "Save plan as &recipe", {}, befehl(befehle::PlanAlsRezept));
    aktion(lm, "Rezeptndern1", 539, "Change a re&cipe...", {}, [this] {
        Neu1Click();
        Befehl(befehle::Rezepte);
    });
    aktion(lm, "Lebensmittelausgeben1", 541, "E&xport foods to a file", {}, befehl(befehle::LebensmittelAusgeben));
    aktion(lm, "LebensmittelausDateilesen1", 703, "&Import foods from a file", {}, befehl(befehle::LebensmittelEinlesen));

    QMenu* extras = mb->addMenu(Beschriftung(542, "E&xtras"));
    aktion(extras, "Optionen1", 543, "&Options...", {}, befehl(befehle::Optionen));
    aktion(extras, "Nhrstoffwahl1", 544, "&Nutrient selection...", QKeySequence("F3"), befehl(befehle::Naehrstoffauswahl));
    aktion(extras, "Empfehlungenlesenundndern1", 545, "Read and change &recommendations", {}, [this] {
        Befehl(befehle::Empfehlungseditor);
    });
    aktion(extras, "Beschreibungenaendern1", 280, "Descriptions and deficit coverage", {},
           befehl(befehle::Beschreibungen));
    aktion(extras, "ImportvonDatenausfrherenVersionen1", 559, "Import data from an earlier version", {},
           befehl(befehle::Import));
    extras->addSeparator();
    aktion(extras, "PatientenKlientenverwaltung1", 778, "Client records", QKeySequence("F4"), [this] {
        FrageSpeichernRegelB();
        Befehl(befehle::Klienten);
    });
    aktion(extras, "Anthropometrychild1", 830, "&Anthropometry for children", {}, befehl(befehle::AnthropometrieKinder));
    aktion(extras, "AnthropometricSurvey1", 0, "Anthropometric Survey", {}, befehl(befehle::Survey));

    QMenu* hilfe = mb->addMenu(Beschriftung(551, "&Help"));
    aktion(hilfe, "Inhalt1", 552, "&Contents", QKeySequence("F1"), [this] { Inhalt1Click(); });
    aktion(hilfe, "Ernhrungshinweise1", 553, "&Nutrition notes", {}, [this] { Ernhrungshinweise1Click(); });
    aktion(hilfe, "InteraktionArzneimittelErnhrung1", 554, "&Drug-nutrient interactions", {},
           [this] { InteraktionArzneimittelErnhrung1Click(); });
    aktion(hilfe, "Info1", 555, "&About", {}, [this] { Info1Click(); });

    // Popup menu of the grid.
    aktion(PopupMenu1, "Portionen1", 677, "Portions", {}, [this] { PortionClick(); });
    aktion(PopupMenu1, "Rezeptzusammensetzung1", 678, "Recipe composition", {}, befehl(befehle::Rezeptzusammensetzung));
    aktion(PopupMenu1, "Bild1", 63, "Picture of the food or recipe", {}, [this] { Bild1Click(); });
    PopupMenu1->addSeparator();
    for (const Gruppe& g : kGruppen) {
        char b = g.buchstabe;
        QAction* a = aktion(PopupMenu1, g.name, g.text, g.vorgabe, {}, [this, b] { LMGruppen(b); });
        gruppenAktionen_.emplace_back(b, a);
    }
}

void TMain::BaueSpalten() {
    int n = plan_.AnzahlNaehrstoffe();
    StringGrid1->SetColCount(plan_.Spalten());
    StringGrid1->SetRowCount(PlanZeilen + 1);
    for (int c = 0; c <= n + 4; ++c) {
        int breite = c <= 229 ? Einstellungen.spaltenBreite[c] : 64;
        StringGrid1->SetColWidth(c, breite);
    }
    StringGrid1->SetColWidth(4, Einstellungen.portionsSpalte);
    for (int c = 0; c < plan_.Spalten(); ++c) StringGrid1->SetCell(c, 0, plan_.Kopf(c));
}

void TMain::ZeigeGruppenAktionen() {
    for (auto& [buchstabe, a] : gruppenAktionen_) {
        bool da = false;
        for (int i = 1; i <= LebensmittelAnzahl && !da; ++i) {
            const std::string& code = LebensmittelTabelle[i].code;
            da = !code.empty() && code[0] == buchstabe;
        }
        a->setVisible(da);
    }
}

void TMain::FormCreate() {
    // 3. Food-group items only for groups the food table holds.
    ZeigeGruppenAktionen();
    // 4. Diet items from the diet files of the program folder.
    // The folder and the names are the file system's own, not texts in the code page of the files.
    QStringList die = QDir(VonDateisystem(Programmordner)).entryList({"*.die"}, QDir::Files, QDir::Name);
    for (int i = 0; i < 9; ++i) {
        QAction* a = Diaeten[static_cast<size_t>(i)];
        if (i < die.size()) {
            a->setText(die[i]);
            a->setData(die[i]);
            a->setVisible(true);
        } else {
            a->setData(QString());
            a->setVisible(false);
        }
    }
    // 6. Default group names until the recommendation file's names replace them.
    ComboBox1->clear();
    for (int i = 1; i <= 22; ++i) ComboBox1->addItem(VonCp1252(Text(i)));
    // 8. - 11. Columns for the current selection.
    plan_.SetzeAuswahl(AktuelleAuswahl());
    SpaltenNaehrstoffe = plan_.AnzahlNaehrstoffe();
    BaueSpalten();
    // 12.
    DateiListe();
    StringGrid1->SetCurrent(2, 1);
    // 7., 14.
    setWindowTitle(Beschriftung(46, "Kestrum - diet plan"));
    // Without a window manager "maximized" means nothing: take the screen's size first.
    if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
    showMaximized();
    // 15. Guidance on an empty plan.
    fuehrung_ = DateiZumOeffnen.empty();
    ZeigePlan();
    // 16.
    SetzeGeaendert(false);
    erzeugt_ = true;
    FormActivate();
}

void TMain::MeldePerson() {
    const QScopedValueRollback<bool> ende(meldet_, true);
    Melde(ereignisse::PersonGeaendert);
}

void TMain::NimmPersonAuf() {
    if (meldet_ || inAktivierung_ || !erzeugt_) return;
    ZeigeTageUndGruppe();
    // The title shows the plan information (an import of person data brings another).
    if (!dateiname_.empty() || !Personendaten.PlanInfo.empty()) SetzeTitel();
    // The reference intake follows the person. A box that cannot be built now is reported by
    // the next activation, not at every value typed in the other window.
    AngezeigteEnergie = -1;
    try {
        Anzeige();
    } catch (const Fehler&) {
    }
}

void TMain::NimmTabelleAuf() {
    if (!erzeugt_) return;
    ZeigeGruppenAktionen();
    plan_.BerechneAlle();
    ZeigePlan();
    AllesNeuBerechnen = "nein";
    AngezeigteEnergie = -1;
    if (!inAktivierung_) Anzeige();
}

void TMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && erzeugt_) FormActivate();
}

// --- Save questions and closing ---

bool TMain::FrageSpeichernRegelA() {
    TippenBeenden();
    if (Geaendert() && !verwerfen_) {
        if (FrageJaNein(Text(45))) {
            Speichernunter1Click();
        } else {
            // No gives the edits up only for a plan that replaces them: an Open cancelled or
            // failed keeps them marked, and closing still asks. A caller that asks again within
            // the same command (and then replaces the plan) is not asked twice.
            verwerfen_ = true;
            QTimer::singleShot(0, this, [this] { verwerfen_ = false; });
        }
    }
    return !Geaendert() || verwerfen_;
}

void TMain::FrageSpeichernRegelB() {
    TippenBeenden();
    // The plan stays open beside the new window: No means "not now", and the mark stays so
    // that closing still asks about the edit.
    if (Geaendert() && FrageJaNein(Text(100))) Speichernunter1Click();
}

bool TMain::FormClose() {
    // The plan window is the program: the other windows close first, each asking about its own
    // unsaved work, and one that stays open keeps the program. Before the settings are written,
    // as a window may store its state there when it closes; before the plan's question, as a
    // window may hand the plan a change when it closes.
    if (!SchliesseAndereFenster(this)) return false;
    for (int c = 0; c <= plan_.AnzahlNaehrstoffe() + 4 && c <= 229; ++c)
        Einstellungen.spaltenBreite[c] = static_cast<uint16_t>(std::max(0, StringGrid1->ColWidth(c)));
    // A settings file that cannot be written is reported; it never keeps the window open.
    Bewacht([] { SpeichereEinstellungen(); });
    if (Geaendert()) {
        Knopf k = FrageJaNeinAbbrechen(Text(108));
        if (k == Knopf::Abbrechen) return false;
        if (k == Knopf::Ja) {
            Speichern2Click();
            // A save that failed or was cancelled keeps the plan and the window.
            if (Geaendert()) return false;
        }
    }
    SchliesseHilfe();
    return true;
}

void TMain::closeEvent(QCloseEvent* e) {
    bool zu = false;
    Bewacht([&] { zu = FormClose(); });
    if (!zu) {
        e->ignore();
        return;
    }
    e->accept();
    // Every other window is closed by now; the message loop ends with this one, whatever the
    // toolkit thinks of windows it still counts as open.
    QCoreApplication::exit(0);
}

void TMain::Beenden2Click() {
    if (!SchliesseAndereFenster(this)) return;
    Bewacht([] { SpeichereEinstellungen(); });
    if (Geaendert()) {
        Knopf k = FrageJaNeinAbbrechen(Text(59));
        if (k == Knopf::Abbrechen) return;
        if (k == Knopf::Ja) {
            Speichern2Click();
            if (Geaendert()) return;
        }
        SetzeGeaendert(false);
    }
    close();
}

void TMain::Info1Click() {
    Programmstatus = "Programm";
    TIntro about(this);
    about.FormCreate();
    if (!about.Uebersprungen()) about.exec();
}

// --- Help ---

void TMain::Inhalt1Click() { ZeigeHilfe("index.html"); }
void TMain::Ernhrungshinweise1Click() { ZeigeHilfe("hinweise.html"); }
void TMain::InteraktionArzneimittelErnhrung1Click() { ZeigeHilfe("pharma.html"); }

}  // namespace kestrum
