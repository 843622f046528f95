/*
 * Runs the nutrient search window: a grid with one row per nutrient of the current selection,
 * showing the largest and mean value among the foods of the chosen groups, plus a condition and an
 * amount per row. FormActivate refreshes captions, group items, condition items and rows.
 * StatBerechnen fills the value columns from BerechneSuchstatistik. Keys, the combo box and the
 * slider write conditions and amounts into the grid. Suche then collects the grid, the groups and
 * the check boxes into a Naehrstoffsuche, runs SucheNachNaehrstoffen with a progress bar, and
 * shows the report. naehrstoffe_ and statistik_ run parallel to the grid rows, offset by the
 * header row.
 */
#include "fooddb/Lebensmittelsuche.h"

#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "plan/PlanModell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Columns 0 to 2 (name, maximum, mean) are the grid's fixed columns; only these two columns take
// input.
constexpr int SpalteBedingung = 3;
constexpr int SpalteMenge = 4;

// The form's own group items, for a description file without them.
const char* const kGruppen[SuchGruppenAnzahl] = {
    "(B) Bread and rolls", "(C) Cereals and grains", "(D) Cakes, biscuits and baked goods", "(E) Eggs and pasta",
    "(F) Fruit and fruit juices", "(G) Vegetables", "(H) Pulses, nuts and seeds", "(J) Vegetarian foods",
    "(K) Potatoes and mushrooms", "(L) Baby and dietetic foods", "(M) Milk and dairy products",
    "(N) Non-alcoholic drinks", "(P) Alcoholic drinks", "(Q) Fats and oils", "(R) Spices and herbs",
    "(S) Sweets and snacks", "(T) Fish and shellfish", "(U) Meat: beef, pork, lamb, veal", "(V) Poultry and game",
    "(W) Sausages and cold meats", "(X) Dishes, soups and sauces", "(Y) Fast food and restaurant dishes",
    "(Z) Foods added by the user", "(_) Own recipes"};

std::string Dichtetext() { return Meldungstext(706, "Density"); }

}  // namespace

TSearch::TSearch() : Fenster("TSearch", QSize(940, 640)) {
    setWindowTitle(Beschriftung(246, "Search foods by nutrients"));
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    ListBox1->setMinimumWidth(230);

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetFesteImKopf(true);
    StringGrid1->SetColCount(5);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(3);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter, Tab and Escape keep the grid's own handling; every other key is cleared and handed to
    // Taste.
    StringGrid1->OnKeyPress = [this](char& k) {
        if (k == '\r' || k == '\t' || k == '\x1b') return;
        char z = k;
        k = 0;  // the cells are not edited directly, and no type-ahead moves the cursor
        Bewacht([this, z] { Taste(z); });
    };

    // Parented to the viewport so the cell rectangle from visualRect can be used directly as its
    // geometry; it stays hidden until SetzeCombo places it.
    ComboBox1 = new QComboBox(StringGrid1->viewport());
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->hide();

    Label7 = new QLabel(this);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    // The position is a share of the row's maximum in hundredths of a percent, as
    // SchiebereglerMenge divides by 10000.
    TrackBar1->setRange(0, 10000);
    CheckBox1 = new QCheckBox(this);
    CheckBox2 = new QCheckBox(this);
    Gauge1 = new QProgressBar(this);
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    Gauge1->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
    Button1 = new QPushButton(QStringLiteral("Reset"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, Button1}) b->setAutoDefault(false);

    // Space and the arrow keys choose groups as clicks do.
    Verbinde(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { StatBerechnen(); });
    Verbinde(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) { ComboBox1Change(i); });
    Verbinde(TrackBar1, &QSlider::valueChanged, this, [this](int p) { TrackBar1Change(p); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [] { ZeigeHilfe("lebensmittelsuche.html"); });
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The combo box follows the current cell, so it is placed again when the cell changes or the
    // grid scrolls.
    Verbinde(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
             [this](const QModelIndex&, const QModelIndex&) { SetzeCombo(); });
    Verbinde(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { SetzeCombo(); });
    Verbinde(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { SetzeCombo(); });
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setMinimumWidth(600);

    auto* links = new QVBoxLayout;
    links->addWidget(Label2);
    links->addWidget(ListBox1, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label1);
    rechts->addWidget(StringGrid1, 1);
    rechts->addWidget(Label7);
    rechts->addWidget(TrackBar1);
    rechts->addWidget(CheckBox1);
    rechts->addWidget(CheckBox2);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addLayout(rechts, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Gauge1);
    knoepfe->addStretch(1);
    for (QPushButton* b : {Button1, BitBtn1, BitBtn2, BitBtn3}) knoepfe->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(mitte, 1);
    aussen->addLayout(knoepfe);

    // Builds the rows before the cursor is set, since row 1 exists only once the selection has
    // been read.
    FormActivate();
    StringGrid1->SetCurrent(SpalteBedingung, 1);
}

TSearch::~TSearch() = default;

void TSearch::BeimOeffnen() { FormActivate(); }

void TSearch::showEvent(QShowEvent* e) {
    Fenster::showEvent(e);
    SetzeCombo();
}

void TSearch::resizeEvent(QResizeEvent* e) {
    Fenster::resizeEvent(e);
    SetzeCombo();
}

void TSearch::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Each time the window becomes active it takes up a selection or texts changed elsewhere.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { FormActivate(); });
}

std::vector<std::string> TSearch::Gruppen() const {
    std::vector<std::string> g;
    // The second character of each item is its group letter, read by GruppenBuchstaben.
    for (int i = 0; i < ListBox1->count(); ++i) g.push_back(ZuCp1252(ListBox1->item(i)->text()));
    return g;
}

std::vector<bool> TSearch::Gewaehlt() const {
    std::vector<bool> g;
    for (int i = 0; i < ListBox1->count(); ++i) g.push_back(ListBox1->item(i)->isSelected());
    return g;
}

int TSearch::Naehrstoff(int row) const {
    // Row 1 maps to naehrstoffe_[0]; the header row and rows past the end give 0, which Taste and
    // ComboBox1Change treat as "no input".
    return row >= 1 && row <= static_cast<int>(naehrstoffe_.size()) ? naehrstoffe_[static_cast<size_t>(row - 1)] : 0;
}

// Captions, group items and condition items from the language texts, the rows of the current
// selection, then the statistics. A group choice and the conditions typed stay as they are.
void TSearch::FormActivate() {
    Label1->setText(Beschriftung(673, "In the column Cond. choose the condition for the nutrient you want (<, >, =, density)"));
    Label2->setText(Beschriftung(471, "Food groups"));
    Label7->setText(Beschriftung(675, "and then the amount"));
    CheckBox1->setText(Beschriftung(384, "Values per standard portion instead of per 100 g"));
    CheckBox2->setText(Beschriftung(385, "Report grouped by food groups"));
    // Texts are set in place instead of rebuilding the list, so the chosen groups stay selected.
    for (int i = 0; i < SuchGruppenAnzahl; ++i) {
        QString t = Beschriftung(ErsterGruppentext + i, kGruppen[i]);
        if (i >= ListBox1->count()) ListBox1->addItem(t);
        else if (ListBox1->item(i)->text() != t) ListBox1->item(i)->setText(t);
    }
    const QStringList bedingungen = {">", "<", "=", VonCp1252(Dichtetext())};
    QStringList vorher;
    for (int i = 0; i < ComboBox1->count(); ++i) vorher << ComboBox1->itemText(i);
    // Rebuilt only when the texts differ, and then with no item current, so the combo shows no
    // condition until one is chosen.
    if (vorher != bedingungen) {
        ComboBox1->clear();
        ComboBox1->addItems(bedingungen);
        ComboBox1->setCurrentIndex(-1);
    }

    std::vector<int> auswahl = AktuelleAuswahl();
    // The same selection keeps its rows and the conditions and amounts typed into them.
    if (auswahl != naehrstoffe_) {
        // Another selection: other rows, no condition of the old ones.
        naehrstoffe_ = std::move(auswahl);
        StringGrid1->ClearAll();
        StringGrid1->SetRowCount(static_cast<int>(naehrstoffe_.size()) + 1);
        StringGrid1->SetCurrent(SpalteBedingung, 1);
    }
    // Always recomputed, because the food table may have changed even when the rows did not.
    StatBerechnen();
}

void TSearch::StatBerechnen() {
    // With no group selected the letters are empty and InGruppen accepts every food, so the
    // statistics cover the whole table.
    const std::string buchstaben = GruppenBuchstaben(Gruppen(), Gewaehlt());
    statistik_ = BerechneSuchstatistik(naehrstoffe_, buchstaben, LebensmittelTabelle.data(), LebensmittelAnzahl,
                                      Einstellungen.energieFaktor);
    StringGrid1->BeginUpdate();
    StringGrid1->SetColWidth(0, 180);
    StringGrid1->SetColWidth(1, 90);
    StringGrid1->SetColWidth(2, 90);
    StringGrid1->SetColWidth(SpalteBedingung, 60);
    StringGrid1->SetColWidth(SpalteMenge, 80);
    StringGrid1->SetCell(0, 0, Meldungstext(165, "Nutrient"));
    StringGrid1->SetCell(1, 0, "       max");
    StringGrid1->SetCell(2, 0, "      mean");  // the average; a bare sign reads as a diameter in English
    StringGrid1->SetCell(SpalteBedingung, 0, Meldungstext(166, "Cond."));
    StringGrid1->SetCell(SpalteMenge, 0, Meldungstext(38, "Amount"));
    for (int c : {1, 2}) StringGrid1->SetCellAlignment(c, 0, Qt::AlignRight | Qt::AlignVCenter);
    for (size_t i = 0; i < naehrstoffe_.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const naehrstoff_typ& n = NaehrstoffTabelle[naehrstoffe_[i]];
        StringGrid1->SetCell(0, r, n.kurzname + " (" + OhneAnfLeer(n.einheit) + "/100g)");
        StringGrid1->SetCell(1, r, StatistikMaximumText(statistik_[i]));
        StringGrid1->SetCell(2, r, StatistikMittelText(statistik_[i]));
        for (int c : {1, 2}) StringGrid1->SetCellAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
    }
    StringGrid1->EndUpdate();
}

void TSearch::SetzeCombo() {
    // Shown only in the condition column of a data row.
    if (StringGrid1->Col() != SpalteBedingung || StringGrid1->Row() < 1) {
        ComboBox1->hide();
        return;
    }
    QRect r = StringGrid1->visualRect(StringGrid1->currentIndex());
    if (!r.isValid()) {
        ComboBox1->hide();
        return;
    }
    ComboBox1->setGeometry(r.adjusted(0, 0, 0, 2));
    // An empty or "<"/">" cell matches no item or its item; -1 leaves the combo blank.
    int i = ComboBox1->findText(StringGrid1->CellText(SpalteBedingung, StringGrid1->Row()));
    ComboBox1->setCurrentIndex(i);
    ComboBox1->show();
}

void TSearch::Taste(char key) {
    const int r = StringGrid1->Row(), c = StringGrid1->Col();
    // Keys on the header row or on a row without a nutrient change nothing.
    if (r < 1 || Naehrstoff(r) == 0) return;
    if (c == SpalteBedingung) {
        if (key == '\b') {
            StringGrid1->SetCell(c, r, "");
        } else if (key == '<' || key == '>') {
            StringGrid1->SetCell(c, r, std::string(1, key));
            // The cursor moves to the amount column so the digits typed next go there.
            StringGrid1->SetCurrent(SpalteMenge, r);
        } else if (key == '=') {
            FrageMenge();
        } else if ((key == 'd' || key == 'D') && Naehrstoff(r) != 1) {
            Suche('d');
        }
        SetzeCombo();
    } else if (c == SpalteMenge) {
        // The amount is edited as text: digits and '.' are appended, Backspace drops the last
        // character. LiesSuchmenge later decides whether the text is a usable amount.
        std::string t = StringGrid1->Cell(c, r);
        if (key == '\b') {
            if (!t.empty()) t.pop_back();
        } else if ((key >= '0' && key <= '9') || key == '.') {
            t += key;
        } else {
            return;
        }
        StringGrid1->SetCell(c, r, t);
    }
}

void TSearch::FrageMenge() {
    auto t = Dlg().Eingabe(Meldungstext(167, "Quantity"),
                           Meldungstext(168, "Quantity of the nutrient the food is to supply (a point for decimals):"), "");
    // No text from the dialog: no search.
    if (!t) return;
    std::optional<double> x = LiesSuchmenge(*t);
    // Rejects text that is not a number and also 0. For example "0.5" passes, while "0" and
    // "1.2.3" do not.
    if (!x || !(*x > 0)) {
        ZeigeMeldung(Meldungstext(1181, "Please enter a quantity above 0, with a point for decimals."));
        return;
    }
    Suche('=', *x);
}

void TSearch::ComboBox1Change(int index) {
    const int r = StringGrid1->Row();
    if (r < 1 || Naehrstoff(r) == 0 || index < 0) return;
    StringGrid1->SetCell(SpalteBedingung, r, ZuCp1252(ComboBox1->itemText(index)));
    // The indexes follow the item order set in FormActivate: 0 ">", 1 "<", 2 "=", 3 density.
    if (index == 2) FrageMenge();
    else if (index == 3 && Naehrstoff(r) != 1) Suche('d');
    else if (index <= 1) StringGrid1->SetCurrent(SpalteMenge, r);
    // Focus goes back to the grid so the next keys reach Taste and not the combo.
    StringGrid1->setFocus();
}

void TSearch::TrackBar1Change(int position) {
    const int r = StringGrid1->Row();
    if (r < 1 || r > static_cast<int>(statistik_.size())) return;
    // The slider sets the amount of the current row only. For example, a maximum of 8 at position
    // 2500 gives 2.0, written with one decimal and a '.' as the decimal sign.
    StringGrid1->SetCell(SpalteMenge, r, SchiebereglerMenge(statistik_[static_cast<size_t>(r - 1)].maximum, position));
}

void TSearch::BitBtn1Click() {
    int n = 0;
    // Only "<" and ">" rows count as limits. With none the window closes. One limit runs 'e',
    // which uses the first limit row; more run 'm'.
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        const std::string c = StringGrid1->Cell(SpalteBedingung, r);
        if (c == "<" || c == ">") ++n;
    }
    if (n == 0) {
        close();
        return;
    }
    Suche(n == 1 ? 'e' : 'm');
}

void TSearch::Button1Click() {
    // Groups and both check boxes are cleared, then all conditions and amounts; the rows
    // themselves stay.
    ListBox1->clearSelection();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        StringGrid1->SetCell(SpalteBedingung, r, "");
        StringGrid1->SetCell(SpalteMenge, r, "");
    }
    // The statistics follow the choice at once: they set the decimals and the slider.
    StatBerechnen();
    SetzeCombo();
}

void TSearch::Suche(char modus, double menge) {
    Naehrstoffsuche s;
    s.modus = modus;
    // The current row's nutrient is what '=' and 'd' search for; 'e' and 'm' read their nutrients
    // from the limits.
    s.naehrstoff = Naehrstoff(StringGrid1->Row());
    s.menge = menge;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        const std::string c = StringGrid1->Cell(SpalteBedingung, r);
        if (c == "<" || c == ">") s.bedingungen.push_back({Naehrstoff(r), c[0], StringGrid1->Cell(SpalteMenge, r)});
    }
    s.gruppen = Gruppen();
    s.gewaehlt = Gewaehlt();
    s.proPortion = CheckBox1->isChecked();
    s.gruppiert = CheckBox2->isChecked();
    s.energieFaktor = Einstellungen.energieFaktor;
    // Indexed by nutrient number up to MaxNaehrstoffe; the search picks each nutrient's decimals
    // from its maximum (1 from 10 up, else 2).
    s.maxima.assign(MaxNaehrstoffe + 1, 0);
    for (size_t i = 0; i < naehrstoffe_.size() && i < statistik_.size(); ++i)
        s.maxima[static_cast<size_t>(naehrstoffe_[i])] = statistik_[i].maximum;

    Sanduhr sanduhr;
    // -1 lets the first report of 0 reach the gauge; equal percentages after that are skipped.
    fortschritt_ = -1;
    Gauge1->setValue(0);
    Gauge1->show();
    Suchergebnis e = SucheNachNaehrstoffen(s, LebensmittelTabelle.data(), LebensmittelAnzahl, [this](int p) {
        if (p == fortschritt_) return;
        fortschritt_ = p;
        Gauge1->setValue(p);
    });
    Gauge1->hide();
    // Set when more usable limits are given than MaxSuchbedingungen; no report is shown then.
    if (e.zuVieleBedingungen) {
        ZeigeMeldung(Meldungstext(1182, "At most 10 conditions can be combined. Please remove conditions and search again."));
        return;
    }
    // One limit without a usable amount: the window closes and the report stays empty.
    if (modus == 'e' && e.treffer == 0 && s.bedingungen.size() == 1 && !LiesSuchmenge(s.bedingungen[0].menge)) close();
    // The report replaces the shared document before it is shown.
    Dokument = e.dokument;
    ZeigeRtf();
}

namespace {
// Registers the window under the search command.
FensterRegistrierung<TSearch> registrierung(befehle::Lebensmittelsuche);

// The statistics come from the food table, the rows from the settings' selection.
void NimmAuf() { GezeigtesFensterFolgt(&TSearch::FormActivate); }
// Either event has the window take up the changed food table or selection through FormActivate.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, NimmAuf);
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, NimmAuf);
}  // namespace

}  // namespace kestrum
