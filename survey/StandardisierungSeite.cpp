/*
 * Shows the training data of the standardisation test in an editable 85-by-12 grid and builds its
 * report. The grid copies nothing: a source function reads headings from Kopf and data straight
 * from f_.Daten().training. Edits are written back into the same cells, and each edit raises
 * SurveyEreignis::SeitenEingabe. Grid cell (c, r) for c 1..84 and r 2..11 is zellen[r - 2][c - 1].
 * Column 0 and rows 0 and 1 are headings. The Report button turns the same data into RTF in
 * Dokument and shows it.
 */
#include "survey/StandardisierungSeite.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/Standardisierung.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

constexpr int Spalten = 4 * (TrainingEnumeratoren + 1) + 1;  // 85: the row heads and 21 measurers
constexpr int Zeilen = TrainingKinder + 2;                   // 12: two heading rows, ten children

// The two heading rows and the children's numbers.
std::string Kopf(int c, int r) {
    // Column 0 holds "Child" in row 1 and the child numbers in rows 2..11 (row 2 shows 1). Row 0
    // is empty.
    if (c == 0) {
        if (r == 1) return TextOder(983, "Child");
        return r >= 2 ? std::to_string(r - 1) : std::string();
    }
    if (r == 0) {
        if (c == 1) return TextOder(1090, "Supervisor");
        // Row 0 names a measurer above the first of its four columns: c 1 is the supervisor, c 5
        // is enumerator 1 and c 81 is enumerator 20. The other three columns of each measurer have
        // no name.
        if ((c - 1) % 4 == 0) return TextOder(997, "Enumerator") + " " + std::to_string((c - 1) / 4);
        return {};
    }
    static const int texte[4] = {857, 858, 859, 860};
    static const char* const vorgaben[4] = {"W1 (kg)", "W2 (kg)", "H1 (cm)", "H2 (cm)"};
    // Row 1 repeats W1, W2, H1, H2 for every measurer. For example, c 7 gives (7 - 1) % 4 = 2,
    // which is "H1 (cm)".
    const int i = (c - 1) % 4;
    return TextOder(texte[i], vorgaben[i]);
}

}  // namespace

StandardisierungSeite::StandardisierungSeite(TAnthro_f& fenster) : f_(fenster) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(6, 6, 6, 6);
    Label57 = new QLabel(Beschriftung(960, "Evaluation of Enumerators"), this);
    QFont fett = Label57->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    Label57->setFont(fett);
    seite->addWidget(Label57);
    Label49 = new QLabel(Beschriftung(958, "Please enter for the supervisor and all enumerators the training measurements "
                                         "(10 children measured twice for weight and height)"),
                         this);
    Label50 = new QLabel(
        Beschriftung(959, "After entering the data press the report button to get an evaluation for each enumerator."), this);
    seite->addWidget(Label49);
    seite->addWidget(Label50);

    StringGrid6 = new StringGrid(this);
    StringGrid6->setObjectName("StringGrid6");
    StringGrid6->BeginUpdate();
    StringGrid6->SetColCount(Spalten);
    StringGrid6->SetRowCount(Zeilen);
    // One fixed column and two fixed rows keep the child numbers and both heading rows in view
    // while scrolling.
    StringGrid6->SetFixedCols(1);
    StringGrid6->SetFixedRows(2);
    StringGrid6->EndUpdate();
    StringGrid6->SetFesteImKopf(true);
    StringGrid6->SetEditierbar(true);
    StringGrid6->SetEntfLeert(true);
    StringGrid6->SetZwischenablageTasten(true);
    StringGrid6->SetColWidth(0, 60);
    for (int c = 1; c < Spalten; ++c) {
        // A measurer's first column is wide enough for the heading that names him.
        StringGrid6->SetColWidth(c, (c - 1) % 4 == 0 ? 92 : 70);
        StringGrid6->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    StringGrid6->OnSetEditText = [this](int c, int r, const std::string& text) {
        // Only data cells are stored; an edit in a heading cell is dropped. Row 2 maps to child
        // index 0, and column 1 maps to the supervisor's W1.
        if (c < 1 || c >= Spalten || r < 2 || r >= Zeilen) return;
        f_.Daten().training.zellen[static_cast<size_t>(r - 2)][static_cast<size_t>(c - 1)] = text;
        f_.Ereignis(SurveyEreignis::SeitenEingabe);
    };
    // Enter runs down a measurer's column, from the last child on to the next column.
    StringGrid6->OnKeyDown = [this](QKeyEvent* e, bool& handled) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return;
        // A cursor in a heading is first clamped to column 1 and row 2. For example, from (5, 11),
        // the last child in enumerator 1's W1, Enter goes to (6, 2). Keys other than Return and
        // Enter are left unhandled.
        const auto [c, r] = TrainingEnter(std::max(1, StringGrid6->Col()), std::max(2, StringGrid6->Row()));
        StringGrid6->SetCurrent(c, r);
        handled = true;
    };
    seite->addWidget(StringGrid6, 1);

    auto* unten = new QHBoxLayout;
    ReportEnumerators = new QPushButton(Beschriftung(961, "Report"), this);
    unten->addWidget(ReportEnumerators);
    unten->addStretch();
    seite->addLayout(unten);
    Verbinde(ReportEnumerators, &QPushButton::clicked, this, [this](bool) { ReportEnumeratorsClick(); });
    Aktualisieren();
}

void StandardisierungSeite::Aktualisieren() {
    StringGrid6->BeginUpdate();
    // The source answers each cell from the current training data: headings from Kopf, cells
    // beyond the grid as empty, and the rest straight from the survey, so setting it again after
    // the survey is replaced shows the new data.
    StringGrid6->SetQuelle([this](int c, int r) -> std::string {
        if (c == 0 || r < 2) return Kopf(c, r);
        if (c >= Spalten || r >= Zeilen) return {};
        return f_.Daten().training.zellen[static_cast<size_t>(r - 2)][static_cast<size_t>(c - 1)];
    });
    StringGrid6->EndUpdate();
}

void StandardisierungSeite::Zeigen() {
    Aktualisieren();
    // A cursor sitting in a heading is moved to the supervisor's W1 for child 1.
    if (StringGrid6->Row() < 2 || StringGrid6->Col() < 1) StringGrid6->SetCurrent(1, 2);
}

void StandardisierungSeite::ReportEnumeratorsClick() {
    // The report is rebuilt from the training data as it is now, and Dokument holds the RTF that
    // ZeigeRtf shows.
    Dokument = StandardisierungsBericht(f_.Daten().training);
    ZeigeRtf();
}

}  // namespace kestrum
