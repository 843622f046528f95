/*
 * Builds two pages over the survey's mortality data. The entry page shows the households in a
 * 10,000-row grid that takes its texts from the data. It writes each edit back, shades unusable
 * cells, and offers insert, delete, paste, take-over from the anthropometric data and a
 * spreadsheet copy. The results page turns the households into cluster totals in its own editable
 * grid and computes the cluster rates from that grid's texts and the recall days. It also runs a
 * simple-random-sample calculator, whose inputs it fills from the totals when the page is shown.
 */
#include "survey/MortalitaetSeite.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/ImportTabellen.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

QLabel* Ueberschrift(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

QLabel* Panel(QWidget* eltern) {
    auto* p = new QLabel(eltern);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(150);
    p->setAlignment(Qt::AlignCenter);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return p;
}

// A household cell that cannot be counted, shaded as the anthropometric grid shades its cells.
const QColor Ungueltig(218, 112, 214);

// Enter in an edit of the page moves on to the next control.
void EnterWeiter(QLineEdit* e, QWidget* seite) {
    // Qt handles a Tab key press sent to the edit as a move of focus to the next widget in the tab
    // order.
    Verbinde(e, &QLineEdit::returnPressed, seite, [e] {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &tab);
    });
}

}  // namespace

// ---- Data Entry Mortality ----------------------------------------------------------------------

MortalitaetEingabe::MortalitaetEingabe(TAnthro_f& fenster) : f_(fenster) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(6, 6, 6, 6);
    auto* kopf = new QHBoxLayout;
    // Creates a tool button, takes its caption and tooltip from Beschriftung with the given
    // numbers and default texts, and adds it to the heading row.
    auto knopf = [&](QToolButton*& b, const char* text, int hinweis, const char* hinweisText) {
        b = new QToolButton(this);
        b->setText(Beschriftung(0, text));
        b->setToolTip(Beschriftung(hinweis, hinweisText));
        kopf->addWidget(b);
    };
    knopf(SpeedButton7, "Save", 1056, "Save the survey");
    knopf(Zeile_einfuegen, "Insert row", 864, "Insert row");
    knopf(SpeedButton12, "Delete row", 865, "Delete row");
    knopf(SpeedButton6, "Paste", 1058, "Paste data from the clipboard");
    knopf(TransferMortExcel, "To spreadsheet", 1057, "Copy the data to the spreadsheet");
    kopf->addSpacing(16);
    Label30 = Ueberschrift(Beschriftung(839, "Data Entry Mortality"), this);
    kopf->addWidget(Label30);
    kopf->addStretch();
    Label12 = new QLabel(Beschriftung(1043, "Household and cluster numbers of the anthropometric data:"), this);
    Button14 = new QPushButton(Beschriftung(1044, "Take over"), this);
    kopf->addWidget(Label12);
    kopf->addWidget(Button14);
    seite->addLayout(kopf);

    Memo1 = new QLabel(Beschriftung(1040, "One row per household: its number, its cluster, the members living there "
                                          "now, those who joined and those who left during the recall period, the "
                                          "births and the deaths.") + QStringLiteral("\n") +
                           Beschriftung(1041, "Each count for all ages (total) and for the children under five years "
                                              "(< 5).") +
                           QStringLiteral("\n") + Beschriftung(1042, "The death rates are on the page Results Mortality."),
                       this);
    Memo1->setWordWrap(true);
    seite->addWidget(Memo1);

    Mor = new StringGrid(this);
    Mor->setObjectName("Mor");
    Mor->BeginUpdate();
    Mor->SetColCount(MorSpalten);
    Mor->SetRowCount(MorZeilen);
    Mor->SetFixedCols(1);
    Mor->SetFixedRows(2);
    Mor->EndUpdate();
    Mor->SetFesteImKopf(true);
    Mor->SetEditierbar(true);
    Mor->SetEntfLeert(true);
    const int breiten[MorSpalten] = {52, 78, 64, 112, 56, 64, 56, 64, 56, 64, 64, 56};
    for (int c = 0; c < MorSpalten; ++c) Mor->SetColWidth(c, breiten[c]);
    for (int c = 1; c < MorSpalten; ++c) Mor->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Called with the column, row and text of an edited cell. SetzeMorZelle ignores column 0 and
    // the heading rows, so edits there change no data.
    Mor->OnSetEditText = [this](int c, int r, const std::string& text) {
        SetzeMorZelle(f_.Daten().mortalitaet, c, r, text);
        // A count typed or cleared decides whether an empty cluster of the row is a fault.
        Schattiere(r);
        f_.Ereignis(SurveyEreignis::SeitenEingabe);
    };
    seite->addWidget(Mor, 1);
    Aktualisieren();

    Verbinde(SpeedButton7, &QToolButton::clicked, this, [this](bool) { f_.SaveClick(); });
    Verbinde(Zeile_einfuegen, &QToolButton::clicked, this, [this](bool) { Zeile_einfuegenClick(); });
    Verbinde(SpeedButton12, &QToolButton::clicked, this, [this](bool) { SpeedButton12Click(); });
    Verbinde(SpeedButton6, &QToolButton::clicked, this, [this](bool) { SpeedButton6Click(); });
    Verbinde(TransferMortExcel, &QToolButton::clicked, this, [this](bool) { TransferMortExcelClick(); });
    Verbinde(Button14, &QPushButton::clicked, this, [this](bool) { Button14Click(); });
}

void MortalitaetEingabe::Aktualisieren() {
    const auto kopf = MorKopf();
    Mor->BeginUpdate();
    // The grid's texts come from this source: heading rows from the MorKopf copy captured once per
    // refresh, column 0 numbered from 1 (grid row 2 shows 1), the rest from the households.
    Mor->SetQuelle([this, kopf](int c, int r) -> std::string {
        if (r < MorErsteZeile) return c >= 0 && c < MorSpalten ? kopf[static_cast<size_t>(r)][static_cast<size_t>(c)] : std::string();
        if (c == 0) return std::to_string(r - 1);
        return MorZelle(f_.Daten().mortalitaet, c, r);
    });
    // All shading is cleared and set again for every stored household, because an insert, delete
    // or paste moves rows.
    Mor->ClearCellLook();
    const auto& h = f_.Daten().mortalitaet.haushalte;
    for (size_t k = 0; k < h.size(); ++k)
        for (int c = 1; c < MorSpalten; ++c)
            if (HaushaltZelleUngueltig(h[k], c)) Mor->SetCellColor(c, static_cast<int>(k) + MorErsteZeile, Ungueltig);
    Mor->EndUpdate();
}

void MortalitaetEingabe::Schattiere(int zeile) {
    const auto& h = f_.Daten().mortalitaet.haushalte;
    const size_t k = static_cast<size_t>(zeile - MorErsteZeile);
    // Resets a cell to the default colour when it is valid or its row holds no household, so
    // correcting a count removes the shade.
    for (int c = 1; c < MorSpalten; ++c)
        Mor->SetCellColor(c, zeile, k < h.size() && HaushaltZelleUngueltig(h[k], c) ? Ungueltig : QColor());
}

void MortalitaetEingabe::Zeigen() {
    Aktualisieren();
    Mor->setFocus();
    // If the current cell is in a heading row, it moves to the first household's first data
    // column.
    if (Mor->Row() < MorErsteZeile) Mor->SetCurrent(1, MorErsteZeile);
}

void MortalitaetEingabe::Zeile_einfuegenClick() {
    // Mor->Row() is the current grid row; rows outside 2..9999 leave the data unchanged. The whole
    // grid is refreshed, because the rows below moved.
    MorZeileEinfuegen(f_.Daten().mortalitaet, Mor->Row());
    Aktualisieren();
    f_.Ereignis(SurveyEreignis::SeitenEingabe);
}

void MortalitaetEingabe::SpeedButton12Click() {
    MorZeileLoeschen(f_.Daten().mortalitaet, Mor->Row());
    Aktualisieren();
    f_.Ereignis(SurveyEreignis::SeitenEingabe);
}

void MortalitaetEingabe::Button14Click() {
    if (!FrageJaNein(Meldungstext(806, "The household and cluster numbers of the anthropometric data will replace "
                                       "every household row of this page, one row per child. Continue?")))
        return;
    // Runs only after confirmation; the counts of the replaced rows are lost.
    HaushalteUebernehmen(f_.Daten().mortalitaet, f_.Daten().daten);
    Aktualisieren();
    f_.Ereignis(SurveyEreignis::SeitenEingabe);
}

void MortalitaetEingabe::SpeedButton6Click() {
    const std::optional<std::string> text = f_.EinfuegeText();
    if (!text) return;
    Mor->EndEdit();
    const Einfuegeergebnis e =
        FuegeInMortalitaetEin(f_.Daten(), *text, std::max(1, Mor->Col()), std::max(MorErsteZeile, Mor->Row()));
    f_.Ereignis(SurveyEreignis::Einfuegen);
    Aktualisieren();
    TAnthro_f::EinfuegenAbgeschnitten(e);
}

void MortalitaetEingabe::TransferMortExcelClick() {
    // The tab-separated household table goes into Dokument, and ZeigeTabelle shows it.
    Dokument = TabelleFuerTabellenprogramm(MorTabelle(f_.Daten().mortalitaet));
    ZeigeTabelle();
}

// ---- Results Mortality -------------------------------------------------------------------------

MortalitaetErgebnis::MortalitaetErgebnis(TAnthro_f& fenster) : f_(fenster) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(6, 6, 6, 6);
    auto* kopf = new QHBoxLayout;
    Label44 = Ueberschrift(Beschriftung(840, "Results Mortality"), this);
    kopf->addWidget(Label44);
    kopf->addSpacing(24);
    Label39 = new QLabel(Beschriftung(1064, "Recall period (days):"), this);
    Edit27 = new QLineEdit(this);
    Edit27->setMaximumWidth(70);
    kopf->addWidget(Label39);
    kopf->addWidget(Edit27);
    kopf->addStretch();
    seite->addLayout(kopf);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    StringGrid3 = new StringGrid(this);
    StringGrid3->setObjectName("StringGrid3");
    StringGrid3->BeginUpdate();
    StringGrid3->SetColCount(10);
    // Two heading rows and one row per cluster, with cluster c in grid row c + 1.
    StringGrid3->SetRowCount(MortCluster + 2);
    StringGrid3->SetFixedCols(1);
    StringGrid3->SetFixedRows(2);
    StringGrid3->EndUpdate();
    StringGrid3->SetFesteImKopf(true);
    StringGrid3->SetEditierbar(true);
    // A one-row totals grid under the cluster grid. It gets the same column widths so each total
    // stands under its column; its column 0 holds the number of clusters used.
    StringGrid5 = new StringGrid(this);
    StringGrid5->setObjectName("StringGrid5");
    StringGrid5->BeginUpdate();
    StringGrid5->SetColCount(10);
    StringGrid5->SetRowCount(1);
    StringGrid5->SetFixedCols(0);
    StringGrid5->SetFixedRows(0);
    StringGrid5->EndUpdate();
    const int breiten[10] = {64, 80, 64, 64, 64, 64, 64, 64, 64, 56};
    for (int c = 0; c < 10; ++c) {
        StringGrid3->SetColWidth(c, breiten[c]);
        StringGrid5->SetColWidth(c, breiten[c]);
        StringGrid3->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        StringGrid5->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    StringGrid5->setFixedHeight(StringGrid5->RowHeight(0) + 2 * StringGrid5->frameWidth() + 2);
    StringGrid5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid3->setMinimumWidth(680);
    StringGrid5->setMinimumWidth(680);
    links->addWidget(StringGrid3, 1);
    links->addWidget(StringGrid5);
    // Names the unusable households; hidden while there are none.
    UngueltigeHaushalte = new QLabel(this);
    UngueltigeHaushalte->setWordWrap(true);
    UngueltigeHaushalte->hide();
    links->addWidget(UngueltigeHaushalte);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    auto* raten = new QGridLayout;
    Label6 = new QLabel(Beschriftung(1076, "Crude death rate (95% C.I.):"), this);
    Label58 = new QLabel(Beschriftung(949, "Design effect:"), this);
    Label64 = new QLabel(Beschriftung(1079, "Under-five death rate (95% C.I.):"), this);
    Label65 = new QLabel(Beschriftung(949, "Design effect:"), this);
    Panel4 = Panel(this);
    Panel6 = Panel(this);
    Panel8 = Panel(this);
    Panel9 = Panel(this);
    raten->addWidget(Label6, 0, 0);
    raten->addWidget(Panel4, 0, 1);
    raten->addWidget(Label58, 1, 0);
    raten->addWidget(Panel6, 1, 1);
    raten->addWidget(Label64, 2, 0);
    raten->addWidget(Panel8, 2, 1);
    raten->addWidget(Label65, 3, 0);
    raten->addWidget(Panel9, 3, 1);
    Label46 = new QLabel(Beschriftung(1077, "Deaths per 10,000 persons per day, intervals of a cluster sample."), this);
    Label46->setWordWrap(true);
    raten->addWidget(Label46, 4, 0, 1, 2);
    rechts->addLayout(raten);
    rechts->addSpacing(18);

    auto* stichprobe = new QGroupBox(this);
    auto* g = new QGridLayout(stichprobe);
    Label13 = Ueberschrift(Beschriftung(1080, "Simple random sample"), stichprobe);
    g->addWidget(Label13, 0, 0, 1, 2);
    // Binds each label and edit member by reference, so the loop below creates them in display
    // order: recall days, current, joined, left, births, deaths.
    const struct {
        QLabel*& label;
        QLineEdit*& edit;
        int text;
        const char* vorgabe;
    } felder[] = {{Label8, m_a, 1081, "Recall period (days):"}, {Label63, m_c, 1082, "Current residents:"},
                  {Label62, m_f, 1083, "Joined:"},              {Label15, m_e, 1084, "Left:"},
                  {Label7, m_d, 1085, "Births:"},               {Label10, m_b, 1086, "Deaths:"}};
    int zeile = 1;
    for (const auto& x : felder) {
        x.label = new QLabel(Beschriftung(x.text, x.vorgabe), stichprobe);
        x.edit = new QLineEdit(stichprobe);
        x.edit->setMaximumWidth(90);
        g->addWidget(x.label, zeile, 0);
        g->addWidget(x.edit, zeile, 1);
        ++zeile;
    }
    // Left and joined start at 0 and, unlike the other four inputs, are not kept in the survey
    // data.
    m_e->setText(QStringLiteral("0"));
    m_f->setText(QStringLiteral("0"));
    Panel5 = Panel(stichprobe);
    g->addWidget(new QLabel(Beschriftung(1076, "Crude death rate (95% C.I.):"), stichprobe), zeile, 0);
    g->addWidget(Panel5, zeile, 1);
    rechts->addWidget(stichprobe);
    rechts->addStretch();
    mitte->addLayout(rechts);
    seite->addLayout(mitte, 1);

    for (QLineEdit* e : {Edit27, m_a, m_b, m_c, m_d, m_e, m_f}) EnterWeiter(e, this);
    Verbinde(Edit27, &QLineEdit::textChanged, this, [this](const QString& t) {
        // fuellen_ is set while the page fills the edits itself, so those texts are not stored,
        // reported or computed one at a time.
        if (fuellen_) return;
        f_.Daten().ergebnisse.tage = ZuCp1252(t);
        f_.Ereignis(SurveyEreignis::SeitenEingabe);
        // The recall period changes only the cluster rates; the calculator's own recall days are
        // in m_a.
        Calculate_Mortality_Rate();
    });
    // The calculator's recall days, deaths, current residents and births are kept in the survey's
    // results data.
    const std::pair<QLineEdit*, std::string Ergebnisdaten::*> gespeichert[] = {
        {m_a, &Ergebnisdaten::m_a}, {m_b, &Ergebnisdaten::m_b}, {m_c, &Ergebnisdaten::m_c}, {m_d, &Ergebnisdaten::m_d}};
    for (const auto& [e, feld] : gespeichert)
        Verbinde(e, &QLineEdit::textChanged, this, [this, feld = feld](const QString& t) {
            if (fuellen_) return;
            f_.Daten().ergebnisse.*feld = ZuCp1252(t);
            f_.Ereignis(SurveyEreignis::SeitenEingabe);
            m_bChange();
        });
    // Changes to left and joined only recompute the calculator and the cluster rates.
    for (QLineEdit* e : {m_e, m_f})
        Verbinde(e, &QLineEdit::textChanged, this, [this](const QString&) {
            if (!fuellen_) m_bChange();
        });
    // Cluster cells can be edited by hand. A key release recomputes the rates from the grid's
    // texts, and the next MortDataTransfer replaces them with the household sums.
    StringGrid3->OnSetEditText = [this](int, int, const std::string&) { f_.Ereignis(SurveyEreignis::SeitenEingabe); };
    StringGrid3->OnKeyUp = [this](QKeyEvent*) { Bewacht([this] { Calculate_Mortality_Rate(); }); };
    // Fills the cluster grid before Aktualisieren, whose m_bChange computes the rates from it.
    MortDataTransfer();
    Aktualisieren();
}

void MortalitaetErgebnis::Eingaben() {
    const Ergebnisdaten& e = f_.Daten().ergebnisse;
    // The five stored inputs are filled under fuellen_, so their handlers do nothing;
    // Aktualisieren then computes once.
    fuellen_ = true;
    Edit27->setText(VonCp1252(e.tage));
    m_a->setText(VonCp1252(e.m_a));
    m_b->setText(VonCp1252(e.m_b));
    m_c->setText(VonCp1252(e.m_c));
    m_d->setText(VonCp1252(e.m_d));
    fuellen_ = false;
}

void MortalitaetErgebnis::Aktualisieren() {
    Eingaben();
    m_bChange();
}

void MortalitaetErgebnis::MortDataTransfer() {
    // The totals are rebuilt from the households each time, so hand edits of the cluster grid are
    // lost here.
    const Clusteruebertragung u = kestrum::MortDataTransfer(f_.Daten().mortalitaet);
    const auto kopf = ClusterKopf();
    StringGrid3->BeginUpdate();
    StringGrid3->ClearAll();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 10; ++c) StringGrid3->SetCell(c, r, kopf[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    for (int c = 1; c <= MortCluster; ++c) {
        // Every cluster row gets its number, whether or not any household uses it.
        StringGrid3->SetCell(0, c + 1, std::to_string(c));
        const auto& z = u.cluster[static_cast<size_t>(c - 1)];
        for (int s = 0; s < 9; ++s)
            if (!z[static_cast<size_t>(s)].empty()) StringGrid3->SetCell(s + 1, c + 1, z[static_cast<size_t>(s)]);
    }
    StringGrid3->EndUpdate();
    // Kept so that Calculate_Mortality_Rate can refuse every result while any household is
    // unusable.
    ungueltig_ = u.ungueltig;
    UngueltigeHaushalte->setVisible(!ungueltig_.empty());
    UngueltigeHaushalte->setText(VonCp1252(UngueltigeHaushalteText(ungueltig_)));
}

void MortalitaetErgebnis::Calculate_Mortality_Rate() {
    Clustersummen c(static_cast<size_t>(MortCluster));
    // Grid rows 2..501 give clusters 1..500, one text per sum column, in the order
    // Calculate_Mortality_Rate reads them.
    for (int r = 2; r < StringGrid3->RowCount() && r - 2 < MortCluster; ++r)
        for (int s = 0; s < 9; ++s) c[static_cast<size_t>(r - 2)][static_cast<size_t>(s)] = StringGrid3->Cell(s + 1, r);
    // While a household cannot be used, no rate, total or design effect is shown.
    ergebnis_ = ungueltig_.empty() ? kestrum::Calculate_Mortality_Rate(c, ZuCp1252(Edit27->text()))
                                   : Mortalitaetsergebnis{};
    StringGrid5->BeginUpdate();
    for (int s = 0; s < 10; ++s) {
        std::string text;
        // Without valid totals, every total cell is emptied; otherwise column 0 shows the clusters
        // used and columns 1..9 the nine totals.
        if (ergebnis_.summenGueltig)
            text = s == 0 ? std::to_string(ergebnis_.k) : std::to_string(ergebnis_.summen[static_cast<size_t>(s - 1)]);
        StringGrid5->SetCell(s, 0, text);
    }
    StringGrid5->EndUpdate();
    // A panel text is empty when its value could not be computed, which clears the panel.
    Panel4->setText(VonCp1252(ergebnis_.panel4));
    Panel6->setText(VonCp1252(ergebnis_.panel6));
    Panel8->setText(VonCp1252(ergebnis_.panel8));
    Panel9->setText(VonCp1252(ergebnis_.panel9));
}

void MortalitaetErgebnis::m_bChange() {
    // The six edits are passed in the parameter order days, deaths, current, births, left, joined;
    // the cluster rates follow.
    Panel5->setText(VonCp1252(Zufallsstichprobe(ZuCp1252(m_a->text()), ZuCp1252(m_b->text()), ZuCp1252(m_c->text()),
                                                ZuCp1252(m_d->text()), ZuCp1252(m_e->text()), ZuCp1252(m_f->text()))));
    Calculate_Mortality_Rate();
}

void MortalitaetErgebnis::Zeigen() {
    for (int s = 0; s < 10; ++s) StringGrid5->SetCell(s, 0, "");
    MortDataTransfer();
    Calculate_Mortality_Rate();
    // The calculator starts from the recall period and the totals of the clusters; filled at once,
    // so that the rates are computed once, not per edit.
    Ergebnisdaten& e = f_.Daten().ergebnisse;
    fuellen_ = true;
    m_a->setText(Edit27->text());
    // Total column 1 (current) goes to m_c, 2 and 3 (joined, left) to m_f and m_e, 7 and 8
    // (births, deaths) to m_d and m_b. Without valid totals these edits become empty.
    m_c->setText(VonCp1252(StringGrid5->Cell(1, 0)));
    m_f->setText(VonCp1252(StringGrid5->Cell(2, 0)));
    m_e->setText(VonCp1252(StringGrid5->Cell(3, 0)));
    m_d->setText(VonCp1252(StringGrid5->Cell(7, 0)));
    m_b->setText(VonCp1252(StringGrid5->Cell(8, 0)));
    fuellen_ = false;
    // The guarded setText calls stored nothing, so the four kept inputs are written to the data
    // here, without an Ereignis.
    e.m_a = ZuCp1252(m_a->text());
    e.m_b = ZuCp1252(m_b->text());
    e.m_c = ZuCp1252(m_c->text());
    e.m_d = ZuCp1252(m_d->text());
    // One calculation, with all inputs in place.
    m_bChange();
}

}  // namespace kestrum
