/*
 * Runs a window for children's anthropometry: a form with the child's details, a grid of dated
 * weight and height rows, a panel with the current row's results, and a list of the children held
 * in the child file. Zeige writes a Kind into the controls, and Angezeigt reads one back out of
 * them. WertAnthroChange recomputes every row through BerechneKindzeile and passes the current
 * row's result to ZeigeErgebnis. The counter laden_ is raised while the code fills controls
 * itself, so that their change handlers neither mark the data changed nor reload a child. The
 * enabled state of the Save button is the changed flag, and erste_ holds back all computation
 * until the first activation.
 */
#include "anthro/Anth_cf.h"

#include "anthro/Editoren.h"
#include "anthro/Grafikanthro.h"
#include "core/Befehlsnamen.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

namespace {

// A namespace-scope object, built before the window is ever opened, that ties this window type to
// the command befehle::AnthropometrieKinder.
FensterRegistrierung<Tanth_cf> registrierung(befehle::AnthropometrieKinder);

// Fills the median and age labels, and the diamond on each percentile bar.
const QColor Himmelblau(135, 206, 250);
// Background of the percentile bars, and of a z-score label whose class is NA.
const QColor Balkengelb(240, 240, 50);
// Shades date, weight and height cells whose text was not accepted.
const QColor Ungueltiggrau(255, 200, 200);

// Texts the description file does not word for this window: English, fixed.
QString Fest(const char* text) { return QString::fromUtf8(text); }
// Same fixed text, converted to Cp1252 for the std::string texts the rest of the program uses.
std::string FestText(const char* text) { return ZuCp1252(Fest(text)); }

// Drops every '&' accelerator marker so that a menu caption can serve as plain text, e.g.
// "&Anthropometry for children" becomes "Anthropometry for children".
std::string OhneUnd(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

// Title text shared by the window title, the name prompt and the printout.
std::string Titeltext() { return OhneUnd(Meldungstext(830, "&Anthropometry for children")); }

// Leading blanks are skipped and only the first character counts: "y", " Yes" and "yes" give true;
// "", "n" and an all-blank cell give false.
bool OedemJa(const std::string& zelle) {
    std::string s = OhneAnfLeer(zelle);
    return !s.empty() && (s[0] == 'y' || s[0] == 'Y');
}

// Auto-fill must be switched on, or a QLabel does not paint the Window colour of its palette.
void Einfaerben(QLabel* l, const QColor& grund, const QColor& schrift) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, schrift);
    l->setAutoFillBackground(true);
    l->setPalette(p);
}

}  // namespace

// Draws a 150 by 17 yellow bar. With a value, it adds the polygon Raute returns for it, in sky
// blue. With nullopt the bar stays plain, which is how a row without a result is shown.
QImage Perzentilbalken(std::optional<int> raute) {
    QImage bild(150, 17, QImage::Format_RGB32);
    bild.fill(Balkengelb);
    if (raute) {
        QPainter p(&bild);
        QPolygon ecken;
        for (const Punkt& e : Raute(*raute)) ecken << QPoint(e.x, e.y);
        p.setPen(Himmelblau);
        p.setBrush(Himmelblau);
        p.drawPolygon(ecken);
    }
    return bild;
}

// Builds the whole form and connects its handlers. WA_DeleteOnClose makes the window delete itself
// once a close is accepted.
Tanth_cf::Tanth_cf() : Fenster("Tanth_cf", QSize(960, 620)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Anthropometry"));

    // --- Tool bar ---
    auto* leiste = new QHBoxLayout;
    // Creates a tool button, stores it in the member passed by reference, and appends it to the
    // tool bar layout captured by reference.
    auto knopf = [&](QToolButton*& b, const char* name, const char* text, const QString& hinweis) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(Fest(text));
        b->setToolTip(hinweis);
        leiste->addWidget(b);
    };
    knopf(SpeedButton3, "SpeedButton3", "New", Beschriftung(328, "New child"));
    knopf(Save, "Save", "Save", Beschriftung(206, "Save"));
    knopf(Zeile_einfuegen, "Zeile_einfuegen", "Insert row", Beschriftung(210, "Insert an empty row"));
    knopf(SpeedButton7, "SpeedButton7", "Delete row", Beschriftung(764, "Delete the current row"));
    knopf(SpeedButton1, "SpeedButton1", "Delete child", Beschriftung(329, "Delete the child from the file"));
    knopf(SpeedButton5, "SpeedButton5", "Print", Beschriftung(621, "Print"));
    // The Save button starts disabled: its enabled state is what Geaendert reports, so a fresh
    // form counts as unchanged.
    Save->setEnabled(false);
    leiste->addSpacing(16);
    Label48 = new QLabel(Beschriftung(820, "Anthropometry for children"), this);
    QFont titel = Label48->font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.2);
    Label48->setFont(titel);
    leiste->addWidget(Label48);
    leiste->addStretch(1);
    BitBtn2 = new QPushButton(Fest("Help"), this);
    BitBtn2->setToolTip(Beschriftung(218, "Help"));
    BitBtn1 = new QPushButton(Fest("Close"), this);
    leiste->addWidget(BitBtn2);
    leiste->addWidget(BitBtn1);

    // --- The child ---
    auto* links = new QVBoxLayout;
    auto* namen = new QGridLayout;
    familyname = new QLineEdit(this);
    firstname = new QLineEdit(this);
    PruefeCp1252(familyname);
    PruefeCp1252(firstname);
    namen->addWidget(new QLabel(Beschriftung(765, "Family name"), this), 0, 0);
    namen->addWidget(familyname, 0, 1);
    namen->addWidget(new QLabel(Beschriftung(339, "First name"), this), 1, 0);
    namen->addWidget(firstname, 1, 1);
    girl = new QRadioButton(Beschriftung(768, "girl"), this);
    boy = new QRadioButton(Beschriftung(769, "boy"), this);
    girl->setChecked(true);
    auto* geschlecht = new QHBoxLayout;
    geschlecht->addWidget(girl);
    geschlecht->addWidget(boy);
    geschlecht->addStretch(1);
    namen->addLayout(geschlecht, 2, 1);
    // The grid's picker: typed from its first part on, a short year by the program's rule.
    birthdate = new TDatumEdit(this);
    birthdate->setObjectName(QStringLiteral("birthdate"));
    namen->addWidget(new QLabel(Beschriftung(349, "Date of birth"), this), 3, 0);
    namen->addWidget(birthdate, 3, 1);
    links->addLayout(namen);
    links->addWidget(new QLabel(Beschriftung(770, "Additional information"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setMaximumHeight(70);
    links->addWidget(Memo1);
    links->addWidget(new QLabel(Beschriftung(771, "Please select a child here"), this));
    ListBox1 = new QListWidget(this);
    links->addWidget(ListBox1, 1);

    // --- The measurements ---
    PG = new StringGrid(this);
    PG->setObjectName(QStringLiteral("PG"));
    // Row 0 is the single fixed header row; measurement rows start at row 1 everywhere in this
    // class.
    PG->SetFixedCols(0);
    PG->SetFixedRows(1);
    PG->SetColCount(kindspalte::Anzahl);
    PG->SetRowCount(100);
    PG->SetDefaultRowHeight(24);
    PG->SetEditierbar(true);
    PG->SetEnterNachRechts(true);
    PG->SetEntfLeert(true);
    PG->SetZwischenablageTasten(true);
    PG->SetRowsResizable(true);
    // Indexed by grid column in kindspalte order, like breite below. The header loop reads both
    // arrays for every column up to kindspalte::Anzahl, so they need at least that many entries.
    const struct {
        int text;
        const char* vorgabe;
    } kopf[] = {{772, "Date"}, {564, "Weight (kg)"}, {563, "Height (cm)"}, {0, "Oedema"}, {0, "WAZ"},
                {0, "HAZ"},    {0, "WHZ"},           {0, "BMI"},          {0, "BMIZ"}};
    int breite[] = {86, 80, 80, 54, 52, 52, 52, 46, 52};
    // A z-score with two integer digits and its sign, whole: the text less than the cell gives
    // it (the grid line and the style's margins on both sides).
    const int rand = PG->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, PG) + 1;
    // Takes the wider of "-88.888" and "-88,888" so the column fits whichever decimal separator
    // the texts use.
    int zBreite = 0;
    for (char zeichen : {'.', ','})
        zBreite = std::max(zBreite, PG->fontMetrics().horizontalAdvance(QStringLiteral("-88") + QLatin1Char(zeichen) + QStringLiteral("888")));
    for (int c : {kindspalte::WAZ, kindspalte::HAZ, kindspalte::WHZ, kindspalte::BMIZ})
        breite[c] = std::max(breite[c], zBreite + 2 * rand + 2);
    for (int c = 0; c < kindspalte::Anzahl; ++c) {
        PG->SetCellText(c, 0, Beschriftung(kopf[c].text, kopf[c].vorgabe));
        PG->SetColWidth(c, breite[c]);
        PG->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Columns from WAZ on hold computed values, so the user cannot type into them.
        if (c >= kindspalte::WAZ) PG->SetColumnReadOnly(c, true);
    }
    // The oedema cell is picked from an empty entry and "y"; OedemJa reads it back.
    GridEditor oedem;
    oedem.art = GridEditor::Art::Auswahl;
    oedem.eintraege = {QString(), QStringLiteral("y")};
    PG->SetColumnEditor(kindspalte::Oedem, oedem);
    // The grid asks this window for the editor of each cell just before it opens one.
    PG->OnGetEditor = [this](int c, int r, GridEditor& e) { EditorFuer(c, r, e); };
    PG->OnKeyPress = [this](char& k) { PGKeyPress(k); };
    PG->OnClick = [this] { Bewacht([this] { PGClick(); }); };
    PG->OnSetEditText = [this](int c, int r, const std::string&) {
        // Once the user types in a date taken from the row above, DatumAbgelehnt must no longer
        // put that row back as it was.
        if (c == kindspalte::Datum && vonOben_ && vonOben_->zeile == r) vonOben_.reset();  // the user's own date now
        // Text written while laden_ is raised is the code's own, not an edit.
        if (laden_) return;
        SetzeGeaendert(true);
        WertAnthroChange();
    };
    PG->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu offers a single action, which deletes the current row.
    Verbinde(PG, &QWidget::customContextMenuRequested, this, [this](const QPoint& wo) {
        QMenu menue(this);
        QAction* loeschen = menue.addAction(Fest("Delete Row"));
        if (menue.exec(PG->viewport()->mapToGlobal(wo)) == loeschen) DeleteRow1Click();
    });
    // Moving the current cell recomputes, so the result panel always follows the current row.
    Verbinde(PG->selectionModel(), &QItemSelectionModel::currentChanged, this,
             [this](const QModelIndex&, const QModelIndex&) { WertAnthroChange(); });

    // --- Results of the current row ---
    auto* ergebnis = new QGridLayout;
    auto* ueberschrift = new QLabel(Beschriftung(773, "Result"), this);
    ueberschrift->setFont(titel);
    ergebnis->addWidget(ueberschrift, 0, 0);
    ergebnis->addWidget(new QLabel(Fest("Percentile"), this), 0, 1, Qt::AlignHCenter);
    ergebnis->addWidget(new QLabel(Beschriftung(970, "% of median"), this), 0, 3);
    ergebnis->addWidget(new QLabel(Fest("Z-score"), this), 0, 4);
    auto* skala = new QLabel(QStringLiteral("0        25         50        75        100"), this);
    QFont klein = skala->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.8);
    skala->setFont(klein);
    ergebnis->addWidget(skala, 1, 1);
    // Holds the addresses of the member pointers, so one loop can create each index's labels
    // directly into the members.
    struct Zeile {
        int text;
        const char* vorgabe;
        QLabel **bild, **perzentil, **median, **z, **warnung;
    };
    const Zeile zeilen[] = {
        {842, "Weight-for-age", &Image1, &Label49, &Label36, &Label55, &Label43},
        {843, "Height-for-age", &Image2, &Label50, &Label37, &Label56, &Label44},
        {844, "Weight-for-height", &Image9, &Label51, &Label38, &Label57, &Label45},
    };
    // Grid row 0 holds the column headings and row 1 the percentile scale, so the three indices
    // take rows 2 to 4.
    int z = 2;
    for (const Zeile& e : zeilen) {
        ergebnis->addWidget(new QLabel(Beschriftung(e.text, e.vorgabe), this), z, 0);
        *e.bild = new QLabel(this);
        (*e.bild)->setFixedSize(150, 17);
        (*e.bild)->setPixmap(QPixmap::fromImage(Perzentilbalken(std::nullopt)));
        *e.perzentil = new QLabel(this);
        *e.median = new QLabel(this);
        *e.z = new QLabel(this);
        *e.warnung = new QLabel(this);
        for (QLabel* l : {*e.perzentil, *e.median, *e.z}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(44);
        }
        (*e.z)->setMinimumWidth(52);
        Einfaerben(*e.median, Himmelblau, Qt::black);
        QPalette rot = (*e.warnung)->palette();
        rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
        (*e.warnung)->setPalette(rot);
        ergebnis->addWidget(*e.bild, z, 1);
        ergebnis->addWidget(*e.perzentil, z, 2);
        ergebnis->addWidget(*e.median, z, 3);
        ergebnis->addWidget(*e.z, z, 4);
        ergebnis->addWidget(*e.warnung, z, 5);
        ++z;
    }
    // Only the warning column stretches, which keeps the numbers next to their bars.
    ergebnis->setColumnStretch(5, 1);

    auto* alter = new QHBoxLayout;
    alter->addWidget(new QLabel(Fest("Age:"), this));
    Months = new QLabel(this);
    Months->setMinimumWidth(52);
    Months->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Einfaerben(Months, Himmelblau, Qt::black);
    alter->addWidget(Months);
    alter->addWidget(new QLabel(Beschriftung(367, "months"), this));
    Lage = new QLabel(this);
    alter->addSpacing(12);
    alter->addWidget(Lage);
    alter->addStretch(1);
    NCHS_button = new QRadioButton(Beschriftung(963, "NCHS reference 1977"), this);
    WHO_button = new QRadioButton(Beschriftung(964, "WHO standards 2005"), this);
    NCHS_button->setChecked(true);
    // Makes the two reference buttons exclusive; Referenz maps the choice to 'W' or 'N'.
    auto* referenz = new QButtonGroup(this);
    referenz->addButton(NCHS_button);
    referenz->addButton(WHO_button);
    alter->addWidget(NCHS_button);
    alter->addWidget(WHO_button);

    Chart_single = new QPushButton(Beschriftung(783, "Charts one time point"), this);
    Chart_multi = new QPushButton(Beschriftung(789, "Charts anthropometric development"), this);
    auto* grafiken = new QHBoxLayout;
    grafiken->addWidget(Chart_single);
    grafiken->addWidget(Chart_multi);
    grafiken->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(PG, 1);
    rechts->addLayout(ergebnis);
    rechts->addLayout(alter);
    rechts->addLayout(grafiken);

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 0);
    mitte->addLayout(rechts, 1);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(leiste);
    alles->addLayout(mitte, 1);

    // --- Handlers ---
    auto geaendert = [this] {
        if (!laden_) SetzeGeaendert(true);
    };
    Verbinde(familyname, &QLineEdit::textEdited, this, [geaendert](const QString&) { geaendert(); });
    Verbinde(firstname, &QLineEdit::textEdited, this, [geaendert](const QString&) { geaendert(); });
    // Enter in a name field moves on to the next control rather than doing nothing.
    for (QLineEdit* e : {familyname, firstname})
        Verbinde(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    for (QRadioButton* b : {girl, boy})
        Verbinde(b, &QRadioButton::clicked, this, [this, geaendert](bool) {
            geaendert();
            WertAnthroChange();
        });
    Verbinde(birthdate, &QDateEdit::dateChanged, this, [this, geaendert](QDate) {
        geaendert();
        WertAnthroChange();
    });
    Verbinde(Memo1, &QPlainTextEdit::textChanged, this, [geaendert] { geaendert(); });
    Verbinde(referenz, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) { WertAnthroChange(); });
    // ListBox1Update sets the current row itself under laden_; only the user's own selection loads
    // a child.
    Verbinde(ListBox1, &QListWidget::currentRowChanged, this, [this](int i) {
        if (!laden_) ListBox1Click(i);
    });
    Verbinde(SpeedButton3, &QToolButton::clicked, this, [this](bool) { NeuePersonClick(); });
    Verbinde(Save, &QToolButton::clicked, this, [this](bool) { SavesubjectClick(); });
    Verbinde(Zeile_einfuegen, &QToolButton::clicked, this, [this](bool) { Zeile_einfuegenClick(); });
    Verbinde(SpeedButton7, &QToolButton::clicked, this, [this](bool) { DeleteRow1Click(); });
    Verbinde(SpeedButton1, &QToolButton::clicked, this, [this](bool) { DeleteSubjectClick(); });
    Verbinde(SpeedButton5, &QToolButton::clicked, this, [this](bool) { DruckenClick(); });
    Verbinde(Chart_single, &QPushButton::clicked, this, [this](bool) { Chart_singleClick(); });
    Verbinde(Chart_multi, &QPushButton::clicked, this, [this](bool) { Chart_multiClick(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [](bool) { ZeigeHilfe("anthropometrie.html"); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });
}

// The command's arguments are not used; opening the window counts as an activation.
void Tanth_cf::Oeffnen(const Befehlsargumente&) { FormActivate(); }

// ---- What the controls show ------------------------------------------------------------------

std::string Tanth_cf::P_(int col, int row) const { return PG->Cell(col, row); }

// Reads every data row but drops trailing empty rows. Empty rows in the middle stay, so vector
// index i is always grid row i + 1. Example: rows 1 and 3 filled gives three entries, the middle
// one empty.
std::vector<Messzeile> Tanth_cf::Zeilen() const {
    std::vector<Messzeile> z;
    for (int r = 1; r < PG->RowCount(); ++r)
        z.push_back({P_(kindspalte::Datum, r), P_(kindspalte::Gewicht, r), P_(kindspalte::Groesse, r),
                     OedemJa(P_(kindspalte::Oedem, r))});
    while (!z.empty() && z.back().Leer()) z.pop_back();
    return z;
}

// Any open editor is closed first so that it cannot write its text over the new contents. Every
// grid row is rewritten, and computed cells and cell shading are cleared.
void Tanth_cf::SetzeZeilen(const std::vector<Messzeile>& zeilen) {
    PG->EndEdit();
    ++laden_;
    PG->BeginUpdate();
    // Room for every row and a free one to type into; the grid grows instead of losing a row.
    PG->SetRowCount(std::max<int>(100, static_cast<int>(zeilen.size()) + 2));
    for (int r = 1; r < PG->RowCount(); ++r) {
        const size_t i = static_cast<size_t>(r - 1);
        const Messzeile z = i < zeilen.size() ? zeilen[i] : Messzeile{};
        PG->SetCell(kindspalte::Datum, r, z.datum);
        PG->SetCell(kindspalte::Gewicht, r, z.gewicht);
        PG->SetCell(kindspalte::Groesse, r, z.groesse);
        PG->SetCell(kindspalte::Oedem, r, z.oedem ? "y" : "");
        for (int c = kindspalte::WAZ; c <= kindspalte::BMIZ; ++c) PG->SetCell(c, r, {});
        for (int c : {kindspalte::Datum, kindspalte::Gewicht, kindspalte::Groesse}) PG->SetCellColor(c, r, QColor());
    }
    PG->EndUpdate();
    --laden_;
}

// Note lines are trimmed, empty ones dropped, and the rest joined with single blanks, so " a \n\n
// b " becomes "a b".
Kind Tanth_cf::Angezeigt() const {
    Kind k;
    k.familienname = ZuCp1252(familyname->text());
    k.vorname = ZuCp1252(firstname->text());
    k.junge = boy->isChecked();
    k.geburtsdatum = KindDatumText(AlsKalenderdatum(birthdate->date()));
    QStringList notizen = Memo1->toPlainText().split(u'\n');
    for (QString& n : notizen) n = n.trimmed();
    notizen.removeAll(QString());
    k.notizen = ZuCp1252(notizen.join(u' '));
    k.zeilen = Zeilen();
    return k;
}

// Everything is set under laden_, so loading a child neither marks the data changed nor triggers
// computation per control.
void Tanth_cf::Zeige(const Kind& k) {
    ++laden_;
    // A name longer than its field shows its start, not its end where setText leaves the cursor.
    // Without the blank the name line's split leaves on it: text typed at its end would follow
    // that blank. The name line is written with one blank between the names anyway.
    familyname->setText(VonCp1252(OhneEndLeer(k.familienname)));
    familyname->setCursorPosition(0);
    firstname->setText(VonCp1252(k.vorname));
    firstname->setCursorPosition(0);
    (k.junge ? boy : girl)->setChecked(true);
    // An unreadable birth date leaves the date control showing what it held before.
    if (std::optional<Kalenderdatum> d = KindDatum(k.geburtsdatum)) birthdate->setDate(AlsQDate(*d));
    Memo1->setPlainText(VonCp1252(k.notizen));
    SetzeZeilen(k.zeilen);
    --laden_;
}

// The Save button's enabled state is the only record of unsaved changes.
bool Tanth_cf::Geaendert() const { return Save->isEnabled(); }
void Tanth_cf::SetzeGeaendert(bool ja) { Save->setEnabled(ja); }
char Tanth_cf::Referenz() const { return WHO_button->isChecked() ? 'W' : 'N'; }

// An empty name gives the bare title; otherwise the title is followed by ": " and the name.
void Tanth_cf::SetzeTitel(const std::string& name) {
    setWindowTitle(VonCp1252(Titeltext() + (name.empty() ? std::string() : ": " + name)));
}

// True only while an editor is open on exactly this cell. Computation uses it so as not to
// overwrite text the user is typing.
bool Tanth_cf::ImEditor(int col, int row) const {
    return PG->EditorMode() && PG->Col() == col && PG->Row() == row;
}

// Returns nullptr for any index outside the list, including -1 when nothing is selected. The
// pointer is only good until ListBox1Update clears liste_, which is why callers copy the key
// before calling anything that rereads the file.
Kindeintrag* Tanth_cf::Eintrag(int index) {
    if (index < 0 || index >= static_cast<int>(liste_.size())) return nullptr;
    return &liste_[static_cast<size_t>(index)];
}

// ---- Editors ---------------------------------------------------------------------------------

void Tanth_cf::EditorFuer(int c, int r, GridEditor& e) {
    // Below a row without a date the grid's own text editor: there is no date to go on from.
    if (r > 1 && P_(kindspalte::Datum, r - 1).empty()) {
        // Date, weight and height columns fall back to the default editor. Any other column keeps
        // the editor as it came in.
        if (c <= kindspalte::Groesse) e = GridEditor{};
        return;
    }
    // Dates get the date picker. When the picker refuses a typed date, DatumAbgelehnt may put back
    // the cell's earlier state.
    if (c == kindspalte::Datum) {
        e = GridEditor{};
        e.art = GridEditor::Art::Eigen;
        e.erzeuge = [this, r](QWidget* eltern) -> QWidget* {
            auto* d = new TDatumEdit(eltern);
            d->setObjectName(QStringLiteral("examdate"));
            d->BeiAblehnung = [this, r] { DatumAbgelehnt(r); };
            return d;
        };
    } else if (c == kindspalte::Gewicht || c == kindspalte::Groesse) {
        // Weight and height get a spin editor that writes the cell itself, both while typing and
        // when it closes.
        e = GridEditor{};
        e.art = GridEditor::Art::Eigen;
        e.schreibtSelbst = true;
        e.schreibtBeimSchliessen = true;
        e.erzeuge = [this, c, r](QWidget* eltern) -> QWidget* {
            auto* s = new TSpinEdit(eltern);
            s->setObjectName(c == kindspalte::Gewicht ? QStringLiteral("SpinEdit1") : QStringLiteral("SpinEdit2"));
            s->SetText(PG->CellText(c, r));
            s->selectAll();
            // Typing goes into the cell as typed; a step only when it was one button step (0.1 kg,
            // up to 0.5 cm), the rest when the editor closes.
            Verbinde(s, &TSpinEdit::Getippt, this, [this, c, r](const QString& t) {
                PG->SetCellText(c, r, t);
                if (PG->OnSetEditText) PG->OnSetEditText(c, r, ZuCp1252(t));
            });
            const float grenze = c == kindspalte::Gewicht ? 0.1f : 0.5f;
            Verbinde(s, &TSpinEdit::Geschritten, this, [this, s, grenze](float, float) { Spinschritt(s, grenze); });
            return s;
        };
    }
}

// The cell is written only when SpinSchrittSchreiben accepts the step from the earlier value to
// the new one within grenze. It is also written only when the text differs, so a step that yields
// the same text does not mark the data changed. Computation runs in every case.
void Tanth_cf::Spinschritt(TSpinEdit* s, float grenze) {
    const float v = s->Value();
    if (PG->EditorMode() && SpinSchrittSchreiben(s->SpinVorwert(), v, grenze)) {
        const std::string wert = SpinZellwert(v);
        const int c = PG->Col(), r = PG->Row();
        if (wert != P_(c, r)) {
            PG->SetCell(c, r, wert);
            SetzeGeaendert(true);
        }
    }
    WertAnthroChange();
}

// Only the date column filters keys; DatumsTaste may replace the typed character through the
// reference.
void Tanth_cf::PGKeyPress(char& taste) {
    if (PG->Col() != kindspalte::Datum) return;
    // In the text editor and before an editor opens; the date picker has its own keys.
    if (PG->EditorMode() && !qobject_cast<QLineEdit*>(PG->Editor())) return;
    taste = DatumsTaste(taste);
}

// A click may copy the row above's value into the clicked cell, through VonObenUebernehmen, unless
// an editor is open there. It then completes every shortened date that is not being edited.
void Tanth_cf::PGClick() {
    const int r = PG->Row(), c = PG->Col();
    std::vector<Messzeile> zeilen = Zeilen();
    // Pads the row list so that the clicked row has an entry; e.g. a click on row 5 with 3 filled
    // rows gives 5 entries.
    if (zeilen.size() < static_cast<size_t>(r)) zeilen.resize(static_cast<size_t>(r));
    bool geaendert = false;
    const bool vorher = Geaendert();
    if (r >= 1 && !ImEditor(c, r) && VonObenUebernehmen(zeilen, static_cast<size_t>(r - 1), c)) {
        const Messzeile& z = zeilen[static_cast<size_t>(r - 1)];
        PG->SetCell(c, r, c == kindspalte::Datum ? z.datum : c == kindspalte::Gewicht ? z.gewicht : z.groesse);
        // Keeps the changed flag from before the click, so that a refused date can bring back both
        // the empty cell and that flag.
        if (c == kindspalte::Datum) vonOben_ = {r, vorher};
        geaendert = true;
    }
    // Only rows up to the last filled one, or up to the clicked row, can hold a date to complete.
    for (int i = 1; i <= static_cast<int>(zeilen.size()); ++i) {
        const std::string& d = P_(kindspalte::Datum, i);
        if (d.empty() || ImEditor(kindspalte::Datum, i)) continue;
        std::string v = VervollstaendigtesDatum(d);
        if (v == d) continue;
        PG->SetCell(kindspalte::Datum, i, v);
        geaendert = true;
    }
    if (geaendert) {
        SetzeGeaendert(true);
        WertAnthroChange();
    }
}

void Tanth_cf::DatumAbgelehnt(int r) {
    // The date a click took from the row above was offered, not typed: a date typed over it that
    // is refused leaves the cell as it was before the click.
    if (!vonOben_ || vonOben_->zeile != r || r < 2) return;
    const bool vorher = vonOben_->geaendert;
    vonOben_.reset();
    // The cell is cleared only while it still equals the date of the row above, that is, the
    // copied date.
    if (P_(kindspalte::Datum, r) != P_(kindspalte::Datum, r - 1)) return;
    PG->SetCell(kindspalte::Datum, r, {});
    SetzeGeaendert(vorher);
    WertAnthroChange();
}

// ---- Computation -----------------------------------------------------------------------------

void Tanth_cf::WertAnthroChange() {
    // Nothing is computed while the code fills controls, or before the first activation has shown
    // a child.
    if (laden_ || erste_) return;
    const char referenz = Referenz();
    // The survey and the plan-file reader take the reference from the settings; this window
    // computes with its own choice and leaves it there.
    Einstellungen.wachstumsReferenz = referenz;
    const std::optional<Kalenderdatum> geburt = AlsKalenderdatum(birthdate->date());
    const bool junge = boy->isChecked();
    // The cell writes below are the code's own, so laden_ keeps OnSetEditText from marking the
    // data changed.
    ++laden_;
    PG->BeginUpdate();
    Zeilenergebnis aktuell;
    // Every row is recomputed, because the birth date, sex and reference change all of them at
    // once.
    for (int r = 1; r < PG->RowCount(); ++r) {
        Messzeile z{P_(kindspalte::Datum, r), P_(kindspalte::Gewicht, r), P_(kindspalte::Groesse, r),
                    OedemJa(P_(kindspalte::Oedem, r))};
        if (z.Leer()) {
            for (int c = kindspalte::WAZ; c <= kindspalte::BMIZ; ++c) PG->SetCell(c, r, {});
            for (int c : {kindspalte::Datum, kindspalte::Gewicht, kindspalte::Groesse}) PG->SetCellColor(c, r, QColor());
            // An empty current row shows an empty result panel. Row 0 is never visited, so a
            // header selection leaves the panel empty too.
            if (r == PG->Row()) aktuell = Zeilenergebnis{};
            continue;
        }
        Zeilenergebnis e = BerechneKindzeile(z, geburt, junge, referenz);
        // Writes back the date as BerechneKindzeile gives it, unless the user is still typing in
        // that cell.
        if (e.datum != z.datum && !ImEditor(kindspalte::Datum, r)) PG->SetCell(kindspalte::Datum, r, e.datum);
        for (int c : {kindspalte::Gewicht, kindspalte::Groesse}) {
            const std::string t = P_(c, r);
            // A typo such as 12345678 kg stays as typed, shaded, and counts as not measured.
            PG->SetCellColor(c, r, MesswertUngueltig(t) ? Ungueltiggrau : QColor());
            if (ImEditor(c, r)) continue;
            // Normalises the measurement text, unless the cell is being edited, so that half-typed
            // input is not rewritten.
            if (std::string n = MesswertText(t); n != t) PG->SetCell(c, r, n);
        }
        if (!ImEditor(kindspalte::Oedem, r)) PG->SetCell(kindspalte::Oedem, r, z.oedem ? "y" : "");
        const std::string* werte[] = {&e.waz, &e.haz, &e.whz, &e.bmi, &e.bmiz};
        for (int c = kindspalte::WAZ; c <= kindspalte::BMIZ; ++c) PG->SetCell(c, r, *werte[c - kindspalte::WAZ]);
        // Only a date that was given but not accepted is shaded; an empty date is not.
        PG->SetCellColor(kindspalte::Datum, r, e.datumGegeben && !e.datumGueltig ? Ungueltiggrau : QColor());
        if (r == PG->Row()) aktuell = e;
    }
    PG->EndUpdate();
    --laden_;
    // Called after laden_ is lowered and the grid is updated again, with the result of the current
    // row.
    ZeigeErgebnis(aktuell);
}

// Ergebnisse turns the row's result into display texts. Each index shows its bar, percentile,
// percent of median and z-score. The z-score label is coloured by its class, and a warning text
// appears when the index's warning flag is set.
void Tanth_cf::ZeigeErgebnis(const Zeilenergebnis& e) {
    const Ergebnisanzeige a = Ergebnisse(e);
    struct Index {
        const Indexergebnis& wert;
        QLabel *bild, *perzentil, *median, *z, *warnung;
        int text;
        const char* vorgabe;
    };
    const Index indizes[] = {
        {a.wa, Image1, Label49, Label36, Label55, Label43, 776, "Underweight"},
        {a.ha, Image2, Label50, Label37, Label56, Label44, 780, "Stunted"},
        {a.wh, Image9, Label51, Label38, Label57, Label45, 781, "Wasted"},
    };
    for (const Index& i : indizes) {
        i.bild->setPixmap(QPixmap::fromImage(Perzentilbalken(i.wert.raute)));
        i.perzentil->setText(VonCp1252(i.wert.perzentil));
        i.median->setText(VonCp1252(i.wert.median));
        i.z->setText(VonCp1252(i.wert.z));
        switch (i.wert.klasse) {
        case ZKlasse::Gruen: Einfaerben(i.z, QColor(0, 128, 0), Qt::white); break;
        case ZKlasse::Orange: Einfaerben(i.z, QColor(254, 179, 37), Qt::black); break;
        case ZKlasse::Rot: Einfaerben(i.z, QColor(255, 0, 0), Qt::white); break;
        case ZKlasse::NA: Einfaerben(i.z, Balkengelb, Qt::black); break;
        }
        i.warnung->setText(i.wert.warnung ? Beschriftung(i.text, i.vorgabe) : QString());
    }
    Months->setText(VonCp1252(a.monate));
    // 'l' and 'h' name the measuring position; any other value shows nothing.
    Lage->setText(a.lage == 'l' ? Fest("length, lying") : a.lage == 'h' ? Fest("height, standing") : QString());
}

// ---- Activation, subjects --------------------------------------------------------------------

void Tanth_cf::FormActivate() {
    // erste_ must be cleared before WertAnthroChange, which does nothing while it is set. The
    // changed flag is reset last, since the defaults are not data to save.
    if (erste_) {
        // The child defaults of a new subject; the plan's person data stays as it is.
        Zeige(KindVorgaben(Heute()));
        erste_ = false;
        geladen_.reset();
        SetzeTitel({});
        PG->SetCurrent(kindspalte::Datum, 1);
        WertAnthroChange();
        SetzeGeaendert(false);
    } else {
        WertAnthroChange();
    }
    // The file is read again on every activation, so changes made in other windows show in the
    // list.
    ListBox1Update();
}

void Tanth_cf::ListBox1Update() {
    // Rebuilt from scratch each time. If loading fails, liste_ stays empty and the list box shows
    // no children.
    datei_ = Kinddatei::ImProgrammordner();
    liste_.clear();
    try {
        datei_.Laden();
        // A successful load forgets the last error, so the same error is shown again if it comes
        // back later.
        letzterFehler_.clear();
        liste_ = datei_.Liste();
        // Shown once for what the file holds, not again at each return to the window.
        const std::string bericht = datei_.Bericht().Text();
        if (bericht != letzterBericht_) {
            letzterBericht_ = bericht;
            ZeigeLesebericht(datei_.Bericht());
        }
    } catch (const Fehler& f) {
        // Shown once, not again at each return to the window.
        if (f.what() != letzterFehler_) {
            letzterFehler_ = f.what();
            ZeigeFehler(f.what());
        }
    }
    ++laden_;
    ListBox1->clear();
    for (const Kindeintrag& e : liste_) ListBox1->addItem(VonCp1252(e.anzeige));
    // Reselects the loaded child by its key, not by its position. This runs under laden_ so that
    // it does not load the child again.
    for (size_t i = 0; geladen_ && i < liste_.size(); ++i)
        if (liste_[i].schluessel == *geladen_) ListBox1->setCurrentRow(static_cast<int>(i));
    --laden_;
}

// Returns true when there is nothing to save or the user declines. Yes returns the result of the
// save, so a failed save keeps the data. Cancel, offered only with mitAbbrechen, returns false.
bool Tanth_cf::FrageSpeichern(bool mitAbbrechen) {
    if (!Geaendert()) return true;
    const std::string frage = Meldungstext(848, "The data have been changed. Save them?");
    Knopf k = mitAbbrechen ? FrageJaNeinAbbrechen(frage) : (FrageJaNein(frage) ? Knopf::Ja : Knopf::Nein);
    if (k == Knopf::Abbrechen) return false;
    return k != Knopf::Ja || SavesubjectClick();
}

void Tanth_cf::ListBox1Click(int index) {
    Kindeintrag* e = Eintrag(index);
    if (!e) return;
    // The key is copied because saving rereads the list and would leave e pointing into a cleared
    // vector.
    const Kindschluessel ziel = e->schluessel;
    PG->EndEdit();
    if (!FrageSpeichern(false)) {
        ListBox1Update();  // the list shows the child that stays
        return;
    }
    // The file is read again, so a child that was deleted since the list was filled is noticed.
    // The error is then thrown to the caller.
    datei_.Laden();
    if (!datei_.Gilt(ziel)) {
        ListBox1Update();
        throw EinAusgabeFehler(FestText("This child is no longer in the file; the list has been read again."));
    }
    Kind k;
    // If the block cannot be read, the list is refreshed and the error passes on, with the form
    // still holding its earlier child.
    try {
        k = datei_.Lies(ziel.block);
    } catch (const Fehler&) {
        ListBox1Update();  // the list shows the child the form still holds
        throw;
    }
    Zeige(k);
    geladen_ = ziel;
    SetzeTitel(ziel.name);
    PG->SetCurrent(kindspalte::Datum, 1);
    WertAnthroChange();
    // The changed flag is reset after loading and computation, so a freshly loaded child counts as
    // unchanged.
    SetzeGeaendert(false);
    ListBox1Update();
}

bool Tanth_cf::SavesubjectClick() {
    PG->EndEdit();
    // With both names blank, the user is asked for one. Cancelling, or giving only blanks, saves
    // nothing and returns false.
    if (OhneEndLeer(ZuCp1252(familyname->text())).empty() && OhneEndLeer(ZuCp1252(firstname->text())).empty()) {
        std::optional<std::string> name =
            Dlg().Eingabe(Titeltext(), Meldungstext(790, "Name of the child (family name first):"), "");
        if (!name || OhneEndLeer(*name).empty()) return false;
        // "Family First" is split as the file's name line is, so that it reads back the same.
        const std::string antwort = OhneAnfLeer(*name);
        std::string familie = antwort, vorname;
        // A reply without a blank is taken whole as the family name, e.g. "Smith" gives family
        // name Smith and no first name.
        if (antwort.find(' ') != std::string::npos) TeileName(antwort, familie, vorname);
        ++laden_;
        familyname->setText(VonCp1252(OhneEndLeer(familie)));
        firstname->setText(VonCp1252(vorname));
        --laden_;
    }
    std::vector<int> ohneDatum;
    try {
        datei_ = Kinddatei::ImProgrammordner();
        datei_.Laden();
        const Kind k = Angezeigt();
        // A corrected name of the child shown is the same child, unless the user means another.
        bool umbenennen = false;
        // Asks only when a child was loaded, is still in the file, and the names now differ from
        // its entry.
        if (geladen_ && datei_.Gilt(*geladen_) && Kinddatei::NameGeaendert(k, *geladen_)) {
            const Knopf antwort = FrageJaNeinAbbrechen(
                Ersetze(TextOder(423, "The name of the child shown was changed from \"%1\" to \"%2\". Rename this "
                                      "child (Yes), or save as a new child (No)?"),
                        {geladen_->name, Namenszeile(k.familienname, k.vorname)}));
            if (antwort == Knopf::Abbrechen) return false;
            umbenennen = antwort == Knopf::Ja;
        }
        // Speichere returns the key of the saved child, which becomes the loaded one; rows with
        // data but no date are reported through ohneDatum.
        geladen_ = datei_.Speichere(k, geladen_, &ohneDatum, umbenennen);
    } catch (const Fehler& f) {
        ZeigeFehler(f.what());
        return false;
    }
    SetzeGeaendert(false);
    SetzeTitel(geladen_->name);
    ListBox1Update();
    if (!ohneDatum.empty()) {
        std::string zeilen;
        // Example: rows 3 and 7 give "3, 7".
        for (int z : ohneDatum) zeilen += (zeilen.empty() ? "" : ", ") + std::to_string(z);
        ZeigeMeldung(Ersetze(FestText("Rows %1 hold a weight or a height but no date and were not saved. "
                                      "Please give them their date and save again."),
                             {zeilen}));
        // The flag is set again so that the rows left out still count as unsaved. The method still
        // returns true, because the rest was saved.
        SetzeGeaendert(true);
    }
    return true;
}

// Deletes the selected list entry, which need not be the child shown in the form.
void Tanth_cf::DeleteSubjectClick() {
    Kindeintrag* e = Eintrag(ListBox1->currentRow());
    if (!e) {
        ZeigeMeldung(Meldungstext(791, "Please select the child to delete in the list first."));
        return;
    }
    // The key is copied, because the list is reread below.
    const Kindschluessel s = e->schluessel;
    if (!FrageJaNein(Meldungstext(142, "Do you want to delete") + " " + e->anzeige + " " +
                     Meldungstext(792, "and all the measurements for good?")))
        return;
    datei_.Laden();
    if (!datei_.Loesche(s)) {
        ListBox1Update();
        throw EinAusgabeFehler(FestText("This child is no longer in the file; the list has been read again."));
    }
    // The form keeps the child's data: saving it again makes it a new block.
    if (geladen_) {
        if (*geladen_ == s) geladen_.reset();
        else if (geladen_->block > s.block) --geladen_->block;
    }
    ListBox1Update();
}

// The user may keep the current data, but Cancel is not offered. The defaults then replace the
// form, with no loaded child and no selection in the list.
void Tanth_cf::NeuePersonClick() {
    PG->EndEdit();
    if (!FrageSpeichern(false)) return;
    Zeige(KindVorgaben(Heute()));
    geladen_.reset();
    ++laden_;
    ListBox1->setCurrentRow(-1);
    --laden_;
    SetzeTitel({});
    PG->SetCurrent(kindspalte::Datum, 1);
    WertAnthroChange();
    SetzeGeaendert(false);
}

// ---- Rows ------------------------------------------------------------------------------------

void Tanth_cf::Zeile_einfuegenClick() {
    const int r = PG->Row(), c = PG->Col();
    std::vector<Messzeile> zeilen = Zeilen();
    if (zeilen.size() < static_cast<size_t>(r - 1)) zeilen.resize(static_cast<size_t>(r - 1));
    ZeileEinfuegen(zeilen, static_cast<size_t>(std::max(r - 1, 0)));
    SetzeZeilen(zeilen);
    PG->SetCurrent(c, std::max(r, 1));
    SetzeGeaendert(true);
    WertAnthroChange();
}

void Tanth_cf::DeleteRow1Click() {
    const int r = PG->Row(), c = PG->Col();
    std::vector<Messzeile> zeilen = Zeilen();
    // Rows below the last filled one, and the header row, have nothing to delete.
    if (r < 1 || static_cast<size_t>(r) > zeilen.size()) return;
    zeilen.erase(zeilen.begin() + (r - 1));
    SetzeZeilen(zeilen);
    PG->SetCurrent(c, r);
    SetzeGeaendert(true);
    WertAnthroChange();
}

// Puts the rows in the order DatumsOrdnung returns. If that order is already the identity, e.g.
// {0, 1, 2}, nothing is rewritten and the changed flag stays as it is.
void Tanth_cf::SortString() {
    std::vector<Messzeile> zeilen = Zeilen();
    std::vector<size_t> ordnung = DatumsOrdnung(zeilen);
    bool gleich = true;
    for (size_t i = 0; i < ordnung.size(); ++i) gleich = gleich && ordnung[i] == i;
    if (gleich) return;
    std::vector<Messzeile> sortiert;
    for (size_t i : ordnung) sortiert.push_back(zeilen[i]);
    SetzeZeilen(sortiert);
    SetzeGeaendert(true);
    WertAnthroChange();
}

// ---- Printout and charts ---------------------------------------------------------------------

void Tanth_cf::DruckenClick() {
    PG->EndEdit();
    SortString();
    Ausdrucktexte t;
    t.titel = Titeltext();
    t.vorname = Meldungstext(339, "First name");
    t.familienname = Meldungstext(765, "Family name");
    t.geburtsdatum = Meldungstext(349, "Date of birth");
    t.geschlecht = ZuCp1252((boy->isChecked() ? boy : girl)->text());
    t.messungen = Meldungstext(833, "Measurements");
    // "\tab" is the RTF tab control word, so the reference name lines up in the document.
    t.referenz = FestText("Reference") + ": \\tab " + ZuCp1252((WHO_button->isChecked() ? WHO_button : NCHS_button)->text());
    t.spalten = {Meldungstext(772, "Date"), "kg", "cm", FestText("Oedema"), "WAZ", "HAZ", "WHZ"};
    Dokument = KindAusdruck(Angezeigt(), Referenz(), t);
    ZeigeRtf();
}

// Recomputes first so that the chart and the grid agree, then charts the current row's index.
void Tanth_cf::Chart_singleClick() {
    PG->EndEdit();
    WertAnthroChange();
    TGrafikanthro::Zeige(Wachstumsmodus::WA, Wachstumsdaten(Angezeigt(), Referenz(), static_cast<size_t>(PG->Row() - 1)));
}

void Tanth_cf::Chart_multiClick() {
    PG->EndEdit();
    // Without a date in the first row there is nothing to chart.
    if (P_(kindspalte::Datum, 1).empty()) return;
    SortString();
    TGrafikanthro::Zeige(Wachstumsmodus::WA_is, Wachstumsdaten(Angezeigt(), Referenz(), std::nullopt));
    // Shows the selected list entry's text as the title, which can differ from the title set when
    // the child was loaded.
    if (Kindeintrag* e = Eintrag(ListBox1->currentRow())) SetzeTitel(e->anzeige);
}

// ---- Window events ---------------------------------------------------------------------------

void Tanth_cf::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Every activation after the first refreshes the list and the results; the first one comes
    // through Oeffnen.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !erste_)
        Bewacht([this] { FormActivate(); });
}

void Tanth_cf::closeEvent(QCloseEvent* e) {
    // weiter stays false on Cancel, on a failed save, or if the handler inside Bewacht throws, and
    // the close is then ignored.
    bool weiter = false;  // a failure keeps the window and its data
    Bewacht([&] {
        PG->EndEdit();
        weiter = FrageSpeichern(true);
    });
    if (!weiter) {
        e->ignore();
        return;
    }
    Fenster::closeEvent(e);
}

}  // namespace kestrum
