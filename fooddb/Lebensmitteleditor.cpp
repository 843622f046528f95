/*
 * An editor for the food table: the grid shows a snapshot vorlage_ of the table through a cell
 * source, and records which rows and cells the user changed. Saving with Yes builds the table from
 * unchanged snapshot records and changed rows, checks and orders them, merges with the table
 * another window stored meanwhile when stand_ no longer matches, writes bls.dat with a backup,
 * replaces the table in memory and then adapts the recipe file. A second grid shows the current
 * row transposed, and a notes box keeps notes per code in a separate file, written whenever the
 * cursor leaves a row. Activation or a table-change event refills an editor that holds no edits.
 */
#include "fooddb/Lebensmitteleditor.h"

#include "core/Befehle.h"
#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lesebericht.h"
#include "core/Rezeptdatei.h"
#include "fooddb/LebensmitteleditorDaten.h"
#include "fooddb/LebensmitteleditorNotizen.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "platform/StringGrid.h"
#include "plan/LM_bild.h"
#include "plan/Portionsrechnung.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

namespace {

// The cell source takes rows 0 and 1 as header and unit rows; vorlage_ index i is shown in grid
// row i + ErsteFoodZeile.
constexpr int ErsteFoodZeile = EditorKopfzeilen;  // food i in row i + 1

// A row the user adds starts with every value unknown, as its empty cells show.
lebensmittel_typ NeuerDatensatz() {
    lebensmittel_typ l;
    l.wert.fuellen(Fehlwert);
    l.normalportion = Fehlwert;
    return l;
}

std::string RezeptPfad() { return Programmordner + Rezeptdateiname; }

// The ingredient codes of "rezepte.dat"; a missing file has none.
std::set<std::string> Zutaten() {
    if (!DateiExistiert(RezeptPfad())) return {};
    return ZutatenCodes(RecipeFile::Lade(RezeptPfad()));
}

}  // namespace

TLebensmittel::TLebensmittel() : Fenster("TLebensmittel", QSize(1200, 800)) {
    setWindowTitle(Beschriftung(234, "Food table"));

    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetFesteImKopf(true);
    StringGrid1->SetEditierbar(true);
    // A plain Enter moves on through Enter(); other keys, and Enter with a modifier, stay with the
    // grid.
    StringGrid1->OnKeyDown = [this](QKeyEvent* e, bool& handled) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            handled = true;
            Bewacht([this] { Enter(); });
        }
    };
    StringGrid1->OnClick = [this] { Bewacht([this] { StringGrid1Click(); }); };

    StringGrid2 = new StringGrid(this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->SetFesteImKopf(true);
    StringGrid2->SetColCount(3);
    // One row for each editor column: column 0 holds the header, column 1 the unit and column 2
    // the current row's value, all set by Button6Click.
    StringGrid2->SetRowCount(EditorSpalten);
    StringGrid2->SetFixedRows(1);
    StringGrid2->SetFixedCols(2);
    StringGrid2->SetEditierbar(true);
    StringGrid2->SetColWidth(0, 100);
    StringGrid2->SetColWidth(1, std::max(30, StringGrid2->fontMetrics().horizontalAdvance("mcg") + 10));
    StringGrid2->SetColWidth(2, 339);
    StringGrid2->hide();
    // A click on the transposed grid's header shows the code hint, as a click into the code column
    // does.
    Verbinde(StringGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { Hinweis(); });

    Label1 = new QLabel(Beschriftung(478, "Notes"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setMaximumHeight(110);
    // Every edit of the box marks the notes changed; LadeNotizen's own filling is kept out by
    // notizLaden_.
    Verbinde(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });

    auto knopf = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = knopf("BitBtn1", QStringLiteral("OK"));
    BitBtn2 = knopf("BitBtn2", QStringLiteral("Cancel"));
    BitBtn3 = knopf("BitBtn3", QStringLiteral("Help"));
    BitBtn4 = knopf("BitBtn4", Beschriftung(548, "Picture"));
    Button1 = knopf("Button1", Beschriftung(510, "&Copy"));
    Button2 = knopf("Button2", Beschriftung(535, "&Delete"));
    Button3 = knopf("Button3", Beschriftung(511, "&Paste"));
    Button4 = knopf("Button4", Beschriftung(591, "Fix"));
    Button5 = knopf("Button5", Beschriftung(619, "&Search"));
    Button6 = knopf("Button6", Beschriftung(777, "Change view"));
    Button7 = knopf("Button7", Beschriftung(534, "&Add"));
    Button8 = knopf("Button8", Beschriftung(547, "Search a&gain"));
    Button8->hide();
    BitBtn4->hide();

    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [] { ZeigeHilfe("lebensmitteleditor.html"); });
    Verbinde(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Verbinde(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Verbinde(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Verbinde(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    Verbinde(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    // Each move of the cursor writes the previous row's notes and may load the new row's.
    Verbinde(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
             [this](const QModelIndex&, const QModelIndex& vorher) {
                 AktuelleZelleGewechselt(vorher.isValid() ? vorher.row() + EditorKopfzeilen : -1);
             });

    auto* notizen = new QVBoxLayout;
    notizen->addWidget(Label1);
    notizen->addWidget(Memo1);
    auto* knoepfe = new QGridLayout;
    const std::vector<QPushButton*> oben = {Button7, Button2, Button1, Button3, Button5, Button8};
    const std::vector<QPushButton*> unten = {Button4, Button6, BitBtn4, BitBtn1, BitBtn2, BitBtn3};
    for (size_t i = 0; i < oben.size(); ++i) knoepfe->addWidget(oben[i], 0, static_cast<int>(i));
    for (size_t i = 0; i < unten.size(); ++i) knoepfe->addWidget(unten[i], 1, static_cast<int>(i));
    auto* fuss = new QHBoxLayout;
    fuss->addLayout(notizen, 1);
    fuss->addLayout(knoepfe);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(StringGrid1, 1);
    aussen->addWidget(StringGrid2, 1);
    aussen->addLayout(fuss);

    // The grid is filled now; BeimOeffnen fills it again on each opening.
    FormCreate();
}

void TLebensmittel::Oeffnen(const Befehlsargumente&) {
    // The whole screen also where no window manager maximises.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
}

void TLebensmittel::FormCreate() {
    Sanduhr sanduhr;
    // A copy of the first LebensmittelAnzahl records; a negative count gives none. The grid edits
    // only this copy until a save.
    vorlage_.assign(LebensmittelTabelle.begin(), LebensmittelTabelle.begin() + std::max(LebensmittelAnzahl, 0));
    // stand_ is the table's version at this fill, so NimmTabelleAuf and the save can tell whether
    // another window stored the table since.
    stand_ = LebensmittelStand();
    Lesebericht notizbericht;
    notizdatei_ = LadeNotizdatei(notizbericht);
    // Problems with reading the notes file are shown to the user.
    ZeigeLesebericht(notizbericht);
    // An open cell edit ends before the grid is resized and its source replaced.
    StringGrid1->EndEdit();
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetColCount(EditorSpalten);
    // EditorReserve empty rows below the foods take new entries; their cells are empty since the
    // source has no record for them.
    StringGrid1->SetRowCount(static_cast<int>(vorlage_.size()) + EditorKopfzeilen + EditorReserve);
    StringGrid1->SetFixedRows(EditorKopfzeilen);
    StringGrid1->SetQuelle([this](int c, int r) -> std::string {
        if (r == 0) return EditorKopf(c);
        if (r == 1) return EditorEinheit(c);
        size_t i = static_cast<size_t>(r - ErsteFoodZeile);
        return i < vorlage_.size() ? EditorZelle(vorlage_[i], c) : std::string();
    });
    StringGrid1->SetColWidth(SpalteCode, std::max(60, StringGrid1->fontMetrics().horizontalAdvance("W000000") + 12));
    StringGrid1->SetColWidth(SpalteName, 200);
    StringGrid1->SetColWidth(SpalteName2, 200);
    // Which columns hide is left to EditorSpalteVerborgen; every column from the first nutrient on
    // is right-aligned.
    for (int c = 0; c < EditorSpalten; ++c) {
        StringGrid1->SetColHidden(c, EditorSpalteVerborgen(c));
        if (c >= SpalteNaehrstoff(1)) StringGrid1->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    Button4->setText(Beschriftung(591, "Fix"));
    Button8->hide();
    Sichttausch(false);
    // A fresh fill opens the one-time code hint again and forgets any notes state of the previous
    // fill.
    hinweisOffen_ = true;
    notizGeaendert_ = false;
    notizZeile_ = -1;
    StringGrid1->SetCurrent(SpalteName, ErsteFoodZeile);
    // The notes of the first food row, where the cursor now stands.
    LadeNotizen();
}

void TLebensmittel::BeimOeffnen() { FormCreate(); }

void TLebensmittel::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // On activation an editor without edits takes over a table stored elsewhere.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Bewacht([this] { NimmTabelleAuf(); });
}

void TLebensmittel::NimmTabelleAuf() {
    // Same version as at the fill: nothing to take over.
    if (stand_ == LebensmittelStand()) return;
    StringGrid1->EndEdit();
    if (TabelleGeaendert() || notizGeaendert_) return;  // the save asks instead
    // Code and column are kept so the cursor returns to the same food after the refill, also where
    // it now sits in another row. A row without a code, or a food no longer in the table, leaves
    // the cursor where FormCreate put it; SucheCode's index i lands in row i - 1 + ErsteFoodZeile.
    const std::string code = StringGrid1->Cell(SpalteCode, StringGrid1->Row());
    const int spalte = StringGrid1->Col();
    FormCreate();
    const int i = SucheCode(code);
    if (!code.empty() && CodeGefunden(i)) StringGrid1->SetCurrent(spalte, i - 1 + ErsteFoodZeile);
}

// When more columns are fixed than the name column's index, the first column after them; otherwise
// the name column.
int TLebensmittel::ErsteSpalte() const { return StringGrid1->FixedCols() > SpalteName ? StringGrid1->FixedCols() : SpalteName; }

// Scans from the bottom; with no name anywhere the result is the row just above the first food
// row.
int TLebensmittel::LetzteNamenszeile() const {
    for (int r = StringGrid1->RowCount() - 1; r >= ErsteFoodZeile; --r)
        if (!StringGrid1->Cell(SpalteName, r).empty()) return r;
    return ErsteFoodZeile - 1;
}

// A row that came from the loaded table is never empty, even with every cell cleared. Any other
// row is empty when it has no code and no name and none of its changed cells holds text.
bool TLebensmittel::ZeileLeer(int r) const {
    const int q = StringGrid1->QuellZeile(r) - ErsteFoodZeile;
    if (q >= 0 && q < static_cast<int>(vorlage_.size())) return false;  // a food of the table
    if (!StringGrid1->Cell(SpalteCode, r).empty() || !StringGrid1->Cell(SpalteName, r).empty()) return false;
    // An added row nobody typed into is empty.
    if (!StringGrid1->RowGeaendert(r)) return true;
    for (int c = 0; c < EditorSpalten; ++c)
        if (StringGrid1->CellGeaendert(c, r) && !StringGrid1->Cell(c, r).empty()) return false;
    return true;
}

// The lowest non-empty row below the last name, so a value typed far down still counts; otherwise
// the last name row.
int TLebensmittel::LetzteBelegteZeile() const {
    const int namen = LetzteNamenszeile();
    for (int r = StringGrid1->RowCount() - 1; r > namen; --r)
        if (!ZeileLeer(r)) return r;
    return namen;
}

// Starts from the loaded record the row came from, or from a new record with every value unknown,
// and lays only changed cells over it. An unchanged cell gives nullopt, so the record keeps its
// stored value instead of the grid's text.
lebensmittel_typ TLebensmittel::ZeileAlsLebensmittel(int row) const {
    int q = StringGrid1->QuellZeile(row) - ErsteFoodZeile;
    lebensmittel_typ basis = q >= 0 && q < static_cast<int>(vorlage_.size()) ? vorlage_[static_cast<size_t>(q)] : NeuerDatensatz();
    if (!StringGrid1->RowGeaendert(row)) return basis;
    return UebernimmZeile(std::move(basis), [this, row](int c) -> std::optional<std::string> {
        if (!StringGrid1->CellGeaendert(c, row)) return std::nullopt;
        return StringGrid1->Cell(c, row);
    });
}

// Enter: the next column, after the last one the first column of the next row, after the last
// row the first food row again.
void TLebensmittel::Enter() {
    StringGrid1->EndEdit();
    int c = StringGrid1->Col() + 1, r = StringGrid1->Row();
    while (c < EditorSpalten && StringGrid1->ColHidden(c)) ++c;
    if (c >= EditorSpalten) {
        c = ErsteSpalte();
        // After the last row the cursor goes back to the first food row.
        r = r + 1 < StringGrid1->RowCount() ? r + 1 : ErsteFoodZeile;
    }
    StringGrid1->SetCurrent(c, r);
    StringGrid1->scrollTo(StringGrid1->currentIndex());
}

void TLebensmittel::Hinweis() {
    // Shown at most once per fill; FormCreate opens it again.
    if (!hinweisOffen_) return;
    hinweisOffen_ = false;
    Dlg().Meldung(Meldungstext(313, "The code identifies a food: plans and recipes refer to it by its code. Change "
                                    "the code only of a food that no plan or recipe uses."),
                  MeldungsArt::Bestaetigung, Knoepfe::Ok);
}

void TLebensmittel::StringGrid1Click() {
    // Only while no column is fixed.
    if (StringGrid1->Col() == SpalteCode && StringGrid1->FixedCols() == 0) Hinweis();
}

void TLebensmittel::AktuelleZelleGewechselt(int) {
    // Notes typed for the previous row are written before the box is refilled.
    SchreibeNotizen();
    // Rows inserted or deleted above bring another food to the same row number.
    if (StringGrid1->Row() != notizZeile_ || StringGrid1->Cell(SpalteCode, StringGrid1->Row()) != notizGeladen_) LadeNotizen();
    int q = StringGrid1->QuellZeile(StringGrid1->Row()) - ErsteFoodZeile;
    // The picture button shows only for a loaded food whose bild is 1; added rows never show it.
    BitBtn4->setVisible(q >= 0 && q < static_cast<int>(vorlage_.size()) && vorlage_[static_cast<size_t>(q)].bild == 1);
}

void TLebensmittel::Memo1Change() {
    if (notizLaden_) return;
    notizGeaendert_ = true;
    // Code and name are taken while typing, so the notes go to this food even after the cursor has
    // left it by the time SchreibeNotizen runs.
    notizCode_ = StringGrid1->Cell(SpalteCode, StringGrid1->Row());
    notizName_ = StringGrid1->Cell(SpalteName, StringGrid1->Row());
}

void TLebensmittel::SchreibeNotizen() {
    if (!notizGeaendert_) return;
    notizGeaendert_ = false;
    if (notizCode_.empty()) return;  // a row without a code has nowhere to keep notes
    std::vector<std::string> zeilen;
    // Each line of the box is converted to CP1252 for the file.
    for (const QString& z : Memo1->toPlainText().split(QLatin1Char('\n'))) zeilen.push_back(ZuCp1252(z));
    // The result holds the notes file's lines with this code's notes set.
    std::vector<std::string> neu = SchreibeNotiz(notizdatei_, notizCode_, notizName_, zeilen);
    if (neu == notizdatei_) return;  // a missing file is not made for a box left empty
    // Written only on a real change, and then kept as the file's new state.
    SpeichereNotizdatei(neu);
    notizdatei_ = std::move(neu);
}

void TLebensmittel::LadeNotizen() {
    // Row and code of the loaded notes are both recorded, so a different food arriving in the same
    // row is noticed.
    notizZeile_ = StringGrid1->Row();
    std::string code = StringGrid1->Cell(SpalteCode, notizZeile_);
    notizGeladen_ = code;
    QStringList zeilen;
    if (!code.empty())
        for (const std::string& z : LiesNotiz(notizdatei_, code)) zeilen << VonCp1252(z);
    // notizLaden_ keeps this filling from counting as typing; the notes are marked unchanged
    // afterwards.
    notizLaden_ = true;
    Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
    notizLaden_ = false;
    notizGeaendert_ = false;
}

void TLebensmittel::Sichttausch(bool transponiert) {
    // The editing buttons hide in the transposed view; search-again returns only after a search
    // that found something.
    for (QPushButton* b : {Button1, Button3, Button7, Button5, Button2, Button4}) b->setVisible(!transponiert);
    if (transponiert) {
        Button8->hide();
    } else if (!suchtext_.empty()) {
        Button8->setVisible(Button8->property("gefunden").toBool());
    }
    StringGrid1->setVisible(!transponiert);
    StringGrid2->setVisible(transponiert);
}

void TLebensmittel::UebernimmTransponiert() {
    StringGrid2->EndEdit();
    const int r = StringGrid1->Row();
    for (int c = 0; c < EditorSpalten; ++c) {
        // Row c, column 2 of the transposed grid goes back to column c of the current row; only
        // cells whose text differs are set, so untouched cells are not written again.
        std::string t = StringGrid2->Cell(2, c);
        if (t != StringGrid1->Cell(c, r)) StringGrid1->SetCell(c, r, t);
    }
}

void TLebensmittel::Button6Click() {
    // From the transposed view: values back, then the normal view.
    if (!StringGrid2->isHidden()) {
        UebernimmTransponiert();
        Sichttausch(false);
        StringGrid1->setFocus();
        return;
    }
    StringGrid1->EndEdit();
    const int r = StringGrid1->Row();
    StringGrid2->BeginUpdate();
    for (int c = 0; c < EditorSpalten; ++c) {
        StringGrid2->SetCell(0, c, StringGrid1->Cell(c, 0));
        StringGrid2->SetCell(1, c, StringGrid1->Cell(c, 1));
        StringGrid2->SetCell(2, c, StringGrid1->Cell(c, r));
        // Columns hidden in the editor stay hidden here as rows.
        if (c >= 1) StringGrid2->setRowHidden(c - 1, StringGrid1->ColHidden(c));
    }
    StringGrid2->EndUpdate();
    // The cursor goes to the value column.
    StringGrid2->SetCurrent(2, 1);
    Sichttausch(true);
    StringGrid2->setFocus();
}

void TLebensmittel::Button1Click() {
    // The row as it stands, at the precision stored or typed: a food not yet saved, or one with
    // values typed over, is copied as the user sees it.
    StringGrid1->EndEdit();
    const int r = StringGrid1->Row();
    // Header rows and empty rows copy nothing, and the buffer keeps the food it held.
    if (r < ErsteFoodZeile || ZeileLeer(r)) return;
    const int i = SucheCode(StringGrid1->Cell(SpalteCode, r));
    // An unchanged row whose code the table holds copies the table's record; any other row is
    // built from its cells.
    LebensmittelPuffer = !StringGrid1->RowGeaendert(r) && CodeGefunden(i) ? LebensmittelTabelle[i] : ZeileAlsLebensmittel(r);
}

void TLebensmittel::Button3Click() {
    if (!FrageJaNein(Meldungstext(65, "Replace the names and the values of this row with those of the copied food?")))
        return;
    StringGrid1->EndEdit();
    const int r = StringGrid1->Row();
    if (r < ErsteFoodZeile) return;
    const lebensmittel_typ& l = LebensmittelPuffer;
    // The code is not pasted: the row keeps its own.
    StringGrid1->SetCell(SpalteName, r, l.name);
    StringGrid1->SetCell(SpalteName2, r, l.name2);
    // The values as stored: the save reads the cells, so a value rounded to the column's
    // decimals would become the new food's value. A zero is a value too, and a nutrient the
    // copy has none for leaves none of the row's own.
    for (int n = 1; n <= MaxNaehrstoffe; ++n)
        StringGrid1->SetCell(SpalteNaehrstoff(n), r,
                             l.wert[n] < 0 ? std::string() : EditorWertGenau(l.wert[n], NaehrstoffTabelle[n].dezimalen));
    // The normal portion without decimals, empty when unknown.
    StringGrid1->SetCell(SpalteNormalportion, r, l.normalportion < 0 ? std::string() : EditorWertGenau(l.normalportion, 0));
}

void TLebensmittel::Button2Click() {
    StringGrid1->EndEdit();
    GridAuswahl a = StringGrid1->Selection();
    // Header rows in the selection are left out: both ends are raised to the first food row.
    const int oben = std::max(a.Top, ErsteFoodZeile), unten = std::max(a.Bottom, ErsteFoodZeile);
    const std::set<std::string> zutaten = Zutaten();
    // Several rows are deleted without a question; a single row is asked about first.
    if (unten > oben) {
        // Several rows: every row that a recipe needs stays.
        std::vector<int> weg;
        std::string geblieben;
        for (int r = oben; r <= unten; ++r) {
            if (LoeschenVerboten(StringGrid1->Cell(SpalteCode, r), zutaten))
                geblieben += "\n" + StringGrid1->Cell(SpalteName, r);
            else
                weg.push_back(r);
        }
        // Deleted from the bottom up so the row numbers still to delete stay valid.
        for (auto it = weg.rbegin(); it != weg.rend(); ++it) StringGrid1->DeleteRows(*it, 1);
        // As many empty rows go onto the end as were deleted, so the grid keeps its size.
        StringGrid1->InsertRows(StringGrid1->RowCount(), static_cast<int>(weg.size()));
        StringGrid1->SetCurrent(StringGrid1->Col(), oben);
        if (!geblieben.empty())
            ZeigeMeldung(Meldungstext(1180, "These foods are ingredients of recipes and stay in the table:") + geblieben);
        return;
    }
    const int r = StringGrid1->Row();
    if (r < ErsteFoodZeile) return;
    const std::string name = StringGrid1->Cell(SpalteName, r);
    if (!FrageJaNein(Meldungstext(142, "Do you want to delete") + " " + name + " " + Meldungstext(143, "for good?"))) return;
    if (LoeschenVerboten(StringGrid1->Cell(SpalteCode, r), zutaten)) {
        Dlg().Meldung(name + " " + Meldungstext(144, "is an ingredient of a recipe. Take it out of the recipe first; "
                                                     "the food stays in the table."),
                      MeldungsArt::Bestaetigung, Knoepfe::Ok);
        return;
    }
    StringGrid1->DeleteRows(r, 1);
    // One empty row replaces the deleted one at the end, and the cursor stays in the same row
    // number.
    StringGrid1->InsertRows(StringGrid1->RowCount(), 1);
    StringGrid1->SetCurrent(StringGrid1->Col(), r);
}

void TLebensmittel::Button7Click() {
    Sanduhr sanduhr;
    StringGrid1->EndEdit();
    // A new food goes where the cursor is, but never below the last food (no gap in the table).
    int r = std::clamp(StringGrid1->Row(), ErsteFoodZeile, LetzteNamenszeile() + 1);
    std::vector<std::string> codes;
    codes.reserve(static_cast<size_t>(StringGrid1->RowCount()));
    // Every code of the grid goes in, saved or not, so a code only typed so far is seen as well.
    for (int i = ErsteFoodZeile; i < StringGrid1->RowCount(); ++i) codes.push_back(StringGrid1->Cell(SpalteCode, i));
    // The cursor comes back to its column and the view stays where the user scrolled it.
    const int spalte = std::max(StringGrid1->Col(), ErsteSpalte());
    const int links = StringGrid1->horizontalScrollBar()->value();
    StringGrid1->InsertRows(r, 1);
    const std::string code = NaechsterZCode(codes, HoechsterZCode());
    // Kept at once: a code given and deleted again before a save is not given a second time.
    if (!code.empty()) MerkeZCode(std::stoi(code.substr(1)));
    StringGrid1->SetCell(SpalteCode, r, code);
    StringGrid1->SetCurrent(spalte, r);
    StringGrid1->horizontalScrollBar()->setValue(links);
    StringGrid1->setFocus();
}

void TLebensmittel::Suche(int ab) {
    Sanduhr sanduhr;
    // From row ab down to the first row without a code; rows below it are not searched.
    for (int r = std::max(ab, ErsteFoodZeile); r < StringGrid1->RowCount() && !StringGrid1->Cell(SpalteCode, r).empty(); ++r) {
        if (!NamePasst(StringGrid1->Cell(SpalteName, r), StringGrid1->Cell(SpalteName2, r), suchtext_)) continue;
        // A hit moves the cursor and shows search-again; with no hit the cursor goes back to the
        // first food row.
        StringGrid1->SetCurrent(StringGrid1->Col(), r);
        StringGrid1->scrollTo(StringGrid1->currentIndex());
        Button8->setProperty("gefunden", true);
        Button8->show();
        return;
    }
    ZeigeMeldung(Meldungstext(44, "No food was found for this text. Try a shorter word or another name."));
    StringGrid1->SetCurrent(StringGrid1->Col(), ErsteFoodZeile);
}

void TLebensmittel::Button5Click() {
    auto t = Dlg().Eingabe(Meldungstext(130, "Search"), Meldungstext(131, "Text to search for:"), suchtext_);
    if (!t) return;
    suchtext_ = *t;
    // The search begins below the cursor, so the row it stands on is not found again.
    Suche(StringGrid1->Row() + 1);
}

void TLebensmittel::Button8Click() { Suche(StringGrid1->Row() + 1); }

void TLebensmittel::Button4Click() {
    // Switches between two fixed columns and none; the button's text names the next switch.
    if (StringGrid1->FixedCols() == 2) {
        StringGrid1->SetFixedCols(0);
        Button4->setText(Beschriftung(591, "Fix"));
        StringGrid1->SetCol(SpalteName);
        // The name with its row's code beside it, as the fixed columns showed them.
        const QModelIndex code = StringGrid1->currentIndex().siblingAtColumn(SpalteCode);
        if (code.isValid()) StringGrid1->scrollTo(code);
    } else {
        StringGrid1->SetFixedCols(2);
        Button4->setText(Beschriftung(592, "Unfix"));
    }
}

void TLebensmittel::BitBtn4Click() {
    // The picture window is handed the code through Uebergabetext2.
    Uebergabetext2 = StringGrid1->Cell(SpalteCode, StringGrid1->Row());
    ZeigeLM_bild(this);
}

void TLebensmittel::BitBtn1Click() {
    // Values of the transposed view go back first, or the save would not see them.
    if (!StringGrid2->isHidden()) UebernimmTransponiert();
    StringGrid1->EndEdit();
    SchreibeNotizen();
    // Nothing changed: nothing to ask and nothing to write.
    if (TabelleGeaendert() && !Speichere(FrageJaNein(Meldungstext(141, "Save the changes to the food table?")))) return;
    // schliessen_ tells closeEvent the question was already dealt with; a save that returns false
    // keeps the window open.
    schliessen_ = true;
    close();
}

namespace {

std::string Aufzaehlung(const std::vector<std::string>& namen) {
    // At most 20 names, each on a line of its own: 25 names give 20 lines and a line for the 5
    // more.
    constexpr size_t Gezeigt = 20;
    std::string s;
    for (size_t i = 0; i < namen.size() && i < Gezeigt; ++i) s += "\r\n" + namen[i];
    if (namen.size() > Gezeigt)
        s += "\r\n" + Ersetze(TextOder(798, "and %1 more"), {std::to_string(namen.size() - Gezeigt)});
    return s;
}

// After the table was stored: recipes follow their foods' new codes, and the blocks of recipe
// foods the table no longer holds go only when the user agrees, having seen their names.
void PasseRezepteAn(const std::vector<std::pair<std::string, std::string>>& umbenannt) {
    if (!DateiExistiert(RezeptPfad())) return;
    const std::vector<std::string> vorher = LiesZeilen(RezeptPfad());
    std::vector<std::string> zeilen = vorher;
    {
        RecipeFile f(zeilen);
        const auto koepfe = f.Koepfe();
        // For each renamed code with a recipe block, the field between the first and second tab of
        // its head line becomes the new code: "a\told\tname" turns into "a\tnew\tname".
        for (const auto& [alt, neu] : umbenannt) {
            auto k = koepfe.find(alt);
            if (k == koepfe.end()) continue;
            std::string& kopf = zeilen[k->second];
            const size_t a = kopf.find('\t'), b = kopf.find('\t', a + 1);
            kopf = kopf.substr(0, a + 1) + neu + (b == std::string::npos ? std::string() : kopf.substr(b));
        }
    }
    std::vector<std::string> codes;
    // Recipe codes of the table as now stored: their blocks stay.
    for (int i = 1; i <= LebensmittelAnzahl; ++i)
        if (IstRezeptcode(LebensmittelTabelle[i].code)) codes.push_back(LebensmittelTabelle[i].code);
    const std::set<std::string> behalten(codes.begin(), codes.end());
    RecipeFile f(zeilen);
    std::vector<std::pair<size_t, std::string>> ohneLebensmittel;
    // Blocks whose code the table lacks are collected with their head line's index, then sorted by
    // it so the names appear in file order.
    for (const auto& [code, kopf] : f.Koepfe())
        if (!behalten.count(code)) ohneLebensmittel.emplace_back(kopf, code);
    if (!ohneLebensmittel.empty()) {
        std::sort(ohneLebensmittel.begin(), ohneLebensmittel.end());
        std::vector<std::string> namen;
        for (const auto& [kopf, code] : ohneLebensmittel) namen.push_back(code + " " + TabFeld(zeilen[kopf], 3));
        if (!FrageJaNein(Meldungstext(671, "These recipes have no food in the food table and would be removed from "
                                           "the recipe file:") +
                         Aufzaehlung(namen) + "\r\n\r\n" + Meldungstext(672, "Remove them? No keeps them in the file.")))
            for (const auto& [kopf, code] : ohneLebensmittel) codes.push_back(code);
    }
    // Sorted and without duplicates before BehalteBloecke keeps the blocks of these codes.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::vector<std::string> neu = BehalteBloecke(zeilen, codes);
    // The file, with its backup, is written only when its lines changed.
    if (neu != vorher) SchreibeDateiMitBak(RezeptPfad(), VerbindeZeilen(neu), Programmordner + RezeptBakname);
}

}  // namespace

// Yes: the rows the user changed go onto the table as it now stands; No: the table as it was,
// sorted. Both write the file and prune the recipe file. False when a row is refused (nothing
// written, the cursor on it).
bool TLebensmittel::Speichere(bool uebernehmen) {
    if (uebernehmen && BlsUngelesen()) {
        // The grid holds none of the foods of the file; written, it would take their place.
        ZeigeFehler(Meldungstext(657, "The food table could not be read when it was loaded, so this editor shows "
                                      "none of its foods and does not write over it. Restore the file from its "
                                      "\".bak\" copy or install the program's data again, and start Kestrum anew.") +
                    "\r\n\r\n" + BlsLuecke());
        return false;
    }
    if (uebernehmen && !BlsLuecke().empty()) {
        if (!FrageJaNein(BlsLueckeFrage()))
            return false;
        BlsLueckeHinnehmen();
    }
    if (uebernehmen) {
        Sanduhr sanduhr;
        // Unchanged rows are their own record as it was; only changed rows are made anew. A row
        // below the last name that holds a code or a value is checked too, so it is refused
        // rather than dropped.
        const int letzte = LetzteBelegteZeile(), namen = LetzteNamenszeile();
        std::vector<std::pair<int, const lebensmittel_typ*>> zeilen, herkunft;
        std::vector<lebensmittel_typ> neu;
        zeilen.reserve(static_cast<size_t>(std::max(letzte - ErsteFoodZeile + 1, 0)));
        herkunft.reserve(zeilen.capacity());
        neu.reserve(zeilen.capacity());  // no reallocation: the rows point into it
        for (int r = ErsteFoodZeile; r <= letzte; ++r) {
            if (r > namen && ZeileLeer(r)) continue;  // a gap above a row typed far below
            int q = StringGrid1->QuellZeile(r) - ErsteFoodZeile;
            const bool geladen = q >= 0 && q < static_cast<int>(vorlage_.size());
            // A loaded row left unchanged points at its own snapshot record.
            if (geladen && !StringGrid1->RowGeaendert(r)) {
                zeilen.emplace_back(r, &vorlage_[static_cast<size_t>(q)]);
            } else {
                // A nonzero result is the column of a changed cell that holds no number.
                if (const int c = KeineZahlSpalte([this, r](int sp) -> std::optional<std::string> {
                        if (!StringGrid1->CellGeaendert(sp, r)) return std::nullopt;
                        return StringGrid1->Cell(sp, r);
                    })) {
                    // Nothing is written; stored as missing, the typed value would be lost unseen.
                    StringGrid1->SetCurrent(c, r);
                    ZeigeFehler(Ersetze(TextOder(232, "Row %1, column %2 holds \"%3\", which is not a number; the "
                                                      "food table was not saved. Correct the value, or empty the "
                                                      "cell for a missing value."),
                                        {std::to_string(EditorZeilennummer(r)), EditorKopf(c),
                                         OhneAnfLeer(OhneEndLeer(StringGrid1->Cell(c, r)))}));
                    return false;
                }
                // neu was reserved for every row, so pushing never moves the records zeilen
                // already points to.
                neu.push_back(ZeileAlsLebensmittel(r));
                zeilen.emplace_back(r, &neu.back());
            }
            // herkunft pairs each kept row's record with its snapshot index, -1 for an added row,
            // for the comparison with vorlage_.
            herkunft.emplace_back(geladen ? q : -1, zeilen.back().second);
        }
        // On an error the row it names gets the cursor and nothing is written.
        EditorTabelle t = PruefeUndOrdne(zeilen);
        if (!t.fehler.empty()) {
            // Nothing is written; the user corrects the row.
            StringGrid1->SetCurrent(SpalteCode, t.fehlerZeile);
            ZeigeFehler(t.fehler);
            return false;
        }
        // geaendert pairs each changed food's old code with its record as it now stands.
        const EditorAenderungen aenderungen = VergleicheMitVorlage(vorlage_, herkunft);
        // A changed code: plans and recipes name foods by it. A recipe follows its food; an
        // ingredient would leave its recipes naming a code the table lacks.
        std::vector<std::pair<std::string, std::string>> umbenannt;
        {
            const RecipeFile rezepte = DateiExistiert(RezeptPfad()) ? RecipeFile::Lade(RezeptPfad()) : RecipeFile();
            const auto koepfe = rezepte.Koepfe();
            for (const auto& [alt, l] : aenderungen.geaendert) {
                // A food that kept its code has nothing to follow.
                if (alt == l.code) continue;
                std::string fehler;
                const std::vector<std::string> mit = RezepteMitZutat(rezepte, alt);
                if (!mit.empty())
                    fehler = Ersetze(Meldungstext(660, "The code of %1 was changed from %2 to %3, but these recipes use "
                                                       "it as an ingredient under %2:"),
                                     {l.name, alt, l.code}) +
                             Aufzaehlung(mit) + "\r\n\r\n" +
                             Meldungstext(666, "Give the food its code back, or take it out of those recipes first; "
                                               "the food table was not saved.");
                else if (auto k = koepfe.find(alt); k != koepfe.end() && !IstRezeptcode(l.code))
                    fehler = Ersetze(Meldungstext(676, "The food %1 has the recipe \"%2\" under the code %3. Its new "
                                                       "code %4 does not begin with _, X or Y, so the recipe could not "
                                                       "follow it; the food table was not saved."),
                                     {l.name, TabFeld(rezepte.Zeilen()[k->second], 3), alt, l.code});
                else if (k != koepfe.end())
                    umbenannt.emplace_back(alt, l.code);
                if (fehler.empty()) continue;
                // The cursor goes to the row now holding the new code.
                for (const auto& [r, z] : zeilen)
                    if (z->code == l.code) StringGrid1->SetCurrent(SpalteCode, r);
                ZeigeFehler(fehler);
                return false;
            }
        }
        std::vector<lebensmittel_typ> tabelle;
        // No other save since the fill: the checked order is the new table.
        if (stand_ == LebensmittelStand()) {
            tabelle.reserve(t.reihenfolge.size());
            for (const lebensmittel_typ* l : t.reihenfolge) tabelle.push_back(*l);
        } else {
            // Another window stored the table since the editor was filled: only the rows changed
            // here go onto it, so that window's changes stay; asked only where both changed a food.
            const std::vector<lebensmittel_typ> jetzt(LebensmittelTabelle.begin(),
                                                      LebensmittelTabelle.begin() + std::max(LebensmittelAnzahl, 0));
            // true lets this editor's values win where both windows changed a food; No merges
            // again with false.
            Zusammenfuehrung z = FuehreZusammen(jetzt, vorlage_, aenderungen, true);
            if (!z.konflikte.empty()) {
                const Knopf k = FrageJaNeinAbbrechen(
                    Meldungstext(1198, "These foods were changed both here and in another window (a recipe saved, "
                                       "foods imported or portions changed) since this editor was filled:") +
                    Aufzaehlung(z.konflikte) + "\r\n\r\n" +
                    Meldungstext(730, "Save this editor's values for them? No keeps the other window's values for "
                                       "them; every other change of both windows is kept either way."));
                // Cancel writes nothing and leaves the editor open with its edits.
                if (k == Knopf::Abbrechen) return false;
                if (k == Knopf::Nein) z = FuehreZusammen(jetzt, vorlage_, aenderungen, false);
            }
            // Merged with another window's foods the table can outgrow MaxLebensmittel; nothing is
            // written then.
            if (static_cast<int>(z.tabelle.size()) > MaxLebensmittel) {
                ZeigeFehler(Ersetze(TextOder(1179, "The food table holds at most 30000 foods, the grid %1. Please "
                                                   "delete foods; the food table was not saved."),
                                    {std::to_string(z.tabelle.size())}));
                return false;
            }
            tabelle = std::move(z.tabelle);
        }
        // The file first: when it cannot be written, the table in memory stays as it was.
        const size_t n = tabelle.size();
        // Each record fills LebensmittelGroesse bytes in table order.
        Bytes b(n * LebensmittelGroesse);
        for (size_t i = 0; i < n; ++i) SchreibeLebensmittel(tabelle[i], b.data() + i * LebensmittelGroesse);
        SchreibeDateiMitBak(Programmordner + "bls.dat", b, Programmordner + "bls.bak");
        // Records 1 to n are replaced, and slots a longer table used beyond n are cleared.
        const int alt = LebensmittelAnzahl;
        LebensmittelAnzahl = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) LebensmittelTabelle[static_cast<int>(i) + 1] = std::move(tabelle[i]);
        for (int i = LebensmittelAnzahl + 1; i <= alt; ++i) LebensmittelTabelle[i] = lebensmittel_typ{};
        // The version is raised, so windows that compare their own stand with it see the change.
        LebensmittelstandErhoehen();
        // The recipe file follows only after bls.dat and the table in memory.
        PasseRezepteAn(umbenannt);
    } else {
        Sanduhr sanduhr;
        // No: the table in memory as it was, only sorted; the grid's edits are dropped.
        SortiereLebensmittel(LebensmittelAnzahl);
        // A table that lacks part of its file stays unwritten (SpeichereBls would refuse).
        if (BlsLuecke().empty()) SpeichereBls();
        // A table that is not the file's holds none of its recipe foods: nothing to prune by.
        if (!BlsUngelesen()) PasseRezepteAn({});
    }
    // Every save that returns true announces the change; shown windows that observe it, the import
    // window and an unedited editor, follow.
    Melde(ereignisse::LebensmittelGeaendert);
    return true;
}

void TLebensmittel::BitBtn2Click() {
    schliessen_ = true;
    close();
}

bool TLebensmittel::TabelleGeaendert() const {
    // Changed when any row has a changed cell, or a row within the loaded range no longer shows
    // its own source row: deleting row 5 brings source row 6 into row 5.
    const int ende = ErsteFoodZeile + static_cast<int>(vorlage_.size());
    for (int r = ErsteFoodZeile; r < StringGrid1->RowCount(); ++r) {
        if (StringGrid1->RowGeaendert(r)) return true;
        if (r < ende && StringGrid1->QuellZeile(r) != r) return true;  // rows added or deleted
    }
    return false;
}

void TLebensmittel::closeEvent(QCloseEvent* e) {
    bool schliessen = true;
    Bewacht([&] {
        // Notes typed last are kept however the window closes.
        SchreibeNotizen();
        if (schliessen_) return;
        // Closed by the title bar: changed foods are not dropped without a question.
        if (!StringGrid2->isHidden()) UebernimmTransponiert();
        StringGrid1->EndEdit();
        // Nothing changed: the window closes without a question.
        if (!TabelleGeaendert()) return;
        const Knopf k = FrageJaNeinAbbrechen(Meldungstext(141, "Save the changes to the food table?"));
        if (k == Knopf::Nein) return;
        schliessen = false;  // also when the save fails
        if (k == Knopf::Ja) schliessen = Speichere(true);
    });
    // Cleared for the next close, whatever this one decided.
    schliessen_ = false;
    if (!schliessen) {
        // Ignored: the window stays open with its edits.
        e->ignore();
        return;
    }
    Fenster::closeEvent(e);
}

namespace {
FensterRegistrierung<TLebensmittel> registrierung(befehle::Lebensmitteleditor);

// Another window stored the table: a shown editor without edits follows at once.
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] { GezeigtesFensterFolgt(&TLebensmittel::NimmTabelleAuf); });
}  // namespace

}  // namespace kestrum
