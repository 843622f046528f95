/*
 * Builds the planning page and keeps its inputs in step with the planning data of the window's
 * survey. Typing in an edit copies every input into the data through Schreiben and then recomputes
 * the sample-size panels from the stored data. Aktualisieren goes the other way and raises
 * fuellen_, so that the edits it fills do not write back. The cluster grid reads its cells
 * straight from the stored table and writes each edited cell into it. The buttons assign clusters,
 * paste or export the cluster table, and draw random numbers, each setting Dokument and showing
 * it.
 */
#include "survey/PlanungSeite.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"
#include "survey/Anthro_f.h"
#include "survey/ImportTabellen.h"
#include "survey/Planung.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Pads a group-box title with a blank on each side.
QString Gerahmt(int n, const char* vorgabe) { return QStringLiteral(" ") + Beschriftung(n, vorgabe) + QStringLiteral(" "); }

// A read-only result field that is sunken, bold and right-aligned, with its text selectable by
// mouse so that a sample size can be copied.
QLabel* Ergebnisfeld(QWidget* eltern) {
    auto* p = new QLabel(eltern);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(90);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return p;
}

// The survey stores Cp1252 text, so every edit is converted here on the way in and through
// VonCp1252 on the way out.
std::string T(const QLineEdit* e) { return ZuCp1252(e->text()); }

// Shared by the grid's fixed row and the spreadsheet export, so both show the same headings.
std::array<std::string, 3> ClusterKopfzeile() {
    return {TextOder(855, "Place"), TextOder(856, "Population"), TextOder(927, "Clusters")};
}

}  // namespace

PlanungSeite::PlanungSeite(TAnthro_f& fenster) : f_(fenster) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(6, 6, 6, 6);
    Label38 = new QLabel(Beschriftung(941, "Planning Anthropometric Survey"), this);
    QFont fett = Label38->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    Label38->setFont(fett);
    seite->addWidget(Label38);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    // Puts a label and a right-aligned edit into row z of the grid. The edit comes back through
    // the reference, so the call also sets the member pointer.
    auto zeile = [this](QGridLayout* g, int z, const QString& text, QLineEdit*& e, QWidget* eltern) {
        g->addWidget(new QLabel(text, eltern), z, 0);
        e = new QLineEdit(eltern);
        e->setMaximumWidth(90);
        e->setAlignment(Qt::AlignRight);
        g->addWidget(e, z, 1);
        // Enter moves on to the next input.
        Verbinde(e, &QLineEdit::returnPressed, this, [e] { e->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
    };

    GroupBox14 = new QGroupBox(Gerahmt(942, "Sample size of an anthropometric survey"), this);
    auto* g14 = new QGridLayout(GroupBox14);
    zeile(g14, 0, Beschriftung(943, "Children below 5 years"), sc_a, GroupBox14);
    zeile(g14, 1, Beschriftung(944, "Estimated prevalence %"), sc_b, GroupBox14);
    zeile(g14, 2, Beschriftung(945, "\xC2\xB1 desired precision %"), sc_c, GroupBox14);
    zeile(g14, 3, Beschriftung(949, "Design effect:"), sc_d, GroupBox14);
    g14->addWidget(new QLabel(Beschriftung(946, "Children to be included"), GroupBox14), 4, 0);
    Panel2 = Ergebnisfeld(GroupBox14);
    g14->addWidget(Panel2, 4, 1);
    links->addWidget(GroupBox14);

    GroupBox3 = new QGroupBox(Gerahmt(0, "Sample size of a mortality survey"), this);
    auto* g3 = new QGridLayout(GroupBox3);
    zeile(g3, 0, Beschriftung(0, "Population size"), sm_p, GroupBox3);
    zeile(g3, 1, Beschriftung(0, "Estimated prevalence rate per 10000/day"), sm_a, GroupBox3);
    zeile(g3, 2, Beschriftung(0, "\xC2\xB1 desired precision (per 10000/day)"), sm_b, GroupBox3);
    zeile(g3, 3, Beschriftung(949, "Design effect:"), sm_c, GroupBox3);
    zeile(g3, 4, Beschriftung(0, "Recall period in days"), sm_d, GroupBox3);
    g3->addWidget(new QLabel(Beschriftung(0, "Total population to be included"), GroupBox3), 5, 0);
    Panel3 = Ergebnisfeld(GroupBox3);
    g3->addWidget(Panel3, 5, 1);
    links->addWidget(GroupBox3);

    GroupBox1 = new QGroupBox(Gerahmt(0, "Sampling"), this);
    auto* g1 = new QGridLayout(GroupBox1);
    SamplingRandom = new QRadioButton(Beschriftung(845, "Random"), GroupBox1);
    SamplingCluster = new QRadioButton(Beschriftung(846, "Cluster"), GroupBox1);
    g1->addWidget(SamplingRandom, 0, 0);
    g1->addWidget(SamplingCluster, 0, 1);
    // The group keeps the two radio buttons exclusive of each other.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(SamplingRandom);
    gruppe->addButton(SamplingCluster);
    g1->addWidget(new QLabel(Beschriftung(0, "Name of Survey"), GroupBox1), 1, 0);
    Edit17 = new QLineEdit(GroupBox1);
    Edit17->setMinimumWidth(230);
    g1->addWidget(Edit17, 1, 1);
    g1->addWidget(new QLabel(Beschriftung(0, "Seed of the random numbers"), GroupBox1), 2, 0);
    Zufallsstart = new QLineEdit(GroupBox1);
    Zufallsstart->setMaximumWidth(120);
    Zufallsstart->setPlaceholderText(Beschriftung(0, "from the clock"));
    Zufallsstart->setToolTip(Beschriftung(0, "Give a whole number to draw the same clusters and random numbers again; "
                                             "leave it empty for new ones each time."));
    g1->addWidget(Zufallsstart, 2, 1);
    links->addWidget(GroupBox1);
    links->addStretch();
    mitte->addLayout(links);

    GroupBox15 = new QGroupBox(Gerahmt(950, "Table for Cluster sampling"), this);
    auto* g15 = new QVBoxLayout(GroupBox15);
    ClusterTable = new StringGrid(GroupBox15);
    ClusterTable->setObjectName("ClusterTable");
    ClusterTable->BeginUpdate();
    ClusterTable->SetColCount(3);
    // One fixed heading row sits above MaxClusterZeilen rows for places, and grid row r shows
    // table entry r - 1.
    ClusterTable->SetRowCount(static_cast<int>(MaxClusterZeilen) + 1);
    ClusterTable->SetFixedCols(0);
    ClusterTable->SetFixedRows(1);
    ClusterTable->EndUpdate();
    ClusterTable->SetEditierbar(true);
    ClusterTable->SetEntfLeert(true);
    ClusterTable->SetZwischenablageTasten(true);
    ClusterTable->SetColWidth(0, 182);
    ClusterTable->SetColWidth(1, 100);
    ClusterTable->SetColWidth(2, 120);
    ClusterTable->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ClusterTable->setMinimumWidth(440);
    // An edited cell goes straight into the survey. The heading row and cells outside the three
    // columns or the row limit are ignored. The table grows to r rows, so typing into row 5 of an
    // empty table also creates rows 1 to 4 as empty rows.
    ClusterTable->OnSetEditText = [this](int c, int r, const std::string& text) {
        if (r < 1 || c < 0 || c > 2 || r > static_cast<int>(MaxClusterZeilen)) return;
        auto& t = f_.Daten().planung.clustertabelle;
        if (static_cast<int>(t.size()) < r) t.resize(static_cast<size_t>(r));
        t[static_cast<size_t>(r - 1)][static_cast<size_t>(c)] = text;
        f_.Ereignis(SurveyEreignis::SeitenEingabe);
    };
    g15->addWidget(ClusterTable, 1);
    auto* zuordnen = new QHBoxLayout;
    zuordnen->addWidget(new QLabel(Beschriftung(951, "Number of Cluster"), GroupBox15));
    Edit19 = new QLineEdit(GroupBox15);
    Edit19->setMaximumWidth(60);
    Edit19->setAlignment(Qt::AlignRight);
    zuordnen->addWidget(Edit19);
    AssignCluster = new QPushButton(Beschriftung(952, "Assign Cluster"), GroupBox15);
    zuordnen->addWidget(AssignCluster);
    zuordnen->addStretch();
    SpeedButton8 = new QToolButton(GroupBox15);
    SpeedButton8->setText(Beschriftung(0, "Paste"));
    SpeedButton8->setToolTip(Beschriftung(0, "Paste places and populations from the clipboard"));
    SpeedButton11 = new QToolButton(GroupBox15);
    SpeedButton11->setText(Beschriftung(0, "To spreadsheet"));
    SpeedButton11->setToolTip(Beschriftung(0, "Copy the cluster table to the spreadsheet"));
    zuordnen->addWidget(SpeedButton8);
    zuordnen->addWidget(SpeedButton11);
    g15->addLayout(zuordnen);
    mitte->addWidget(GroupBox15, 1);

    auto* rechts = new QVBoxLayout;
    GroupBox16 = new QGroupBox(Gerahmt(953, "Random Number Table"), this);
    auto* g16 = new QGridLayout(GroupBox16);
    zeile(g16, 0, Beschriftung(954, "Range from"), Edit14, GroupBox16);
    zeile(g16, 1, Beschriftung(955, "to"), Edit16, GroupBox16);
    zeile(g16, 2, Beschriftung(956, "Numbers"), Edit15, GroupBox16);
    RandomNumberTable = new QPushButton(Beschriftung(957, "Generate Table"), GroupBox16);
    g16->addWidget(RandomNumberTable, 3, 0, 1, 2);
    rechts->addWidget(GroupBox16);
    rechts->addStretch();
    mitte->addLayout(rechts);
    seite->addLayout(mitte, 1);

    // Schreiben must run before the recalculation, because sc_aChange and sm_aChange read the
    // stored data and not the edits.
    for (QLineEdit* e : {sc_a, sc_b, sc_c, sc_d})
        Verbinde(e, &QLineEdit::textChanged, this, [this](const QString&) {
            if (fuellen_) return;
            Schreiben();
            sc_aChange();
        });
    for (QLineEdit* e : {sm_p, sm_a, sm_b, sm_c, sm_d})
        Verbinde(e, &QLineEdit::textChanged, this, [this](const QString&) {
            if (fuellen_) return;
            Schreiben();
            sm_aChange();
        });
    // The name and the cluster count only need storing, since nothing is computed from them while
    // typing.
    for (QLineEdit* e : {Edit17, Edit19})
        Verbinde(e, &QLineEdit::textChanged, this, [this](const QString&) {
            if (!fuellen_) Schreiben();
        });
    // Both buttons go to one handler, which reads which of them is checked.
    for (QRadioButton* b : {SamplingRandom, SamplingCluster})
        Verbinde(b, &QRadioButton::clicked, this, [this](bool) { SamplingRandomClick(); });
    Verbinde(AssignCluster, &QPushButton::clicked, this, [this](bool) { AssignClusterClick(); });
    Verbinde(RandomNumberTable, &QPushButton::clicked, this, [this](bool) { RandomNumberTableClick(); });
    Verbinde(SpeedButton8, &QToolButton::clicked, this, [this](bool) { SpeedButton8Click(); });
    Verbinde(SpeedButton11, &QToolButton::clicked, this, [this](bool) { SpeedButton11Click(); });
    Aktualisieren();
}

void PlanungSeite::Aktualisieren() {
    // Without the flag, each setText below would fire Schreiben. That copies every edit back into
    // the data, including edits not yet filled, and so would overwrite the stored values.
    fuellen_ = true;
    const Planungsdaten& p = f_.Daten().planung;
    const std::pair<QLineEdit*, const std::string*> felder[] = {
        {sc_a, &p.sc_a}, {sc_b, &p.sc_b}, {sc_c, &p.sc_c}, {sc_d, &p.sc_d}, {sm_p, &p.sm_p},   {sm_a, &p.sm_a},
        {sm_b, &p.sm_b}, {sm_c, &p.sm_c}, {sm_d, &p.sm_d}, {Edit17, &p.name}, {Edit19, &p.clusterzahl}};
    // An edit is set only when its converted text differs from the stored one, so edits already in
    // step are left untouched.
    for (const auto& [e, text] : felder)
        if (ZuCp1252(e->text()) != *text) e->setText(VonCp1252(*text));
    (p.cluster ? SamplingCluster : SamplingRandom)->setChecked(true);
    ClusterTable->BeginUpdate();
    // The grid asks for each cell as it draws. Row 0 gives the headings and rows past the end of
    // the table are empty, so the grid shows the current table without copying it.
    ClusterTable->SetQuelle([this](int c, int r) -> std::string {
        if (r == 0) return c >= 0 && c <= 2 ? ClusterKopfzeile()[static_cast<size_t>(c)] : std::string();
        const auto& t = f_.Daten().planung.clustertabelle;
        if (c < 0 || c > 2 || r > static_cast<int>(t.size())) return {};
        return t[static_cast<size_t>(r - 1)][static_cast<size_t>(c)];
    });
    ClusterTable->EndUpdate();
    fuellen_ = false;
    // The panels are recomputed only after the flag is cleared, from the data just shown.
    sc_aChange();
    sm_aChange();
}

void PlanungSeite::Zeigen() {
    ClusterTable->SetColWidth(0, 182);
    ClusterTable->SetColWidth(1, 182);
    Aktualisieren();
}

// All inputs are copied every time, not only the one that changed. The copy taken before lets an
// unchanged page raise no event.
void PlanungSeite::Schreiben() {
    Planungsdaten& p = f_.Daten().planung;
    const Planungsdaten vorher = p;
    p.sc_a = T(sc_a), p.sc_b = T(sc_b), p.sc_c = T(sc_c), p.sc_d = T(sc_d);
    p.sm_p = T(sm_p), p.sm_a = T(sm_a), p.sm_b = T(sm_b), p.sm_c = T(sm_c), p.sm_d = T(sm_d);
    p.name = T(Edit17);
    p.clusterzahl = T(Edit19);
    p.cluster = SamplingCluster->isChecked();
    // The planning inputs are saved with the survey: a change must not be lost on closing.
    if (!(p == vorher)) f_.Ereignis(SurveyEreignis::SeitenEingabe);
}

void PlanungSeite::sc_aChange() { Panel2->setText(VonCp1252(StichprobeAnthropometrie(f_.Daten().planung))); }

void PlanungSeite::sm_aChange() { Panel3->setText(VonCp1252(StichprobeMortalitaet(f_.Daten().planung))); }

void PlanungSeite::SamplingRandomClick() {
    // The design effects change as typed texts would, so the sample sizes follow.
    const bool zufall = SamplingRandom->isChecked();
    sc_d->setText(zufall ? "1" : "2");
    sm_c->setText(zufall ? "1" : "2");
    // The change handlers of sc_d and sm_c store p.cluster only if they run, so this call stores
    // it in any case.
    Schreiben();
}

void PlanungSeite::AssignClusterClick() {
    // The generator is built first, so a seed that is not a whole number throws before the
    // question is asked or the table is touched.
    Zufallsgenerator zufall = GeneratorAus(T(Zufallsstart));
    auto& tabelle = f_.Daten().planung.clustertabelle;
    bool zuordnen = true;
    // Only the cluster cell of the first row is checked to tell whether an assignment exists.
    if (!tabelle.empty() && !tabelle[0][2].empty())
        zuordnen = FrageJaNein(Meldungstext(923, "Clusters have already been assigned to the places. Replace them with a "
                                                 "new assignment?"));
    if (zuordnen) {
        // OrdneClusterZu throws before anything is written, so bad input leaves the stored
        // clusters as they were. Its result has one entry per row of the table.
        const Clusterzuordnung z = OrdneClusterZu(tabelle, T(Edit19), zufall);
        for (size_t r = 0; r < tabelle.size(); ++r) tabelle[r][2] = z.cluster[r];
        f_.Ereignis(SurveyEreignis::SeitenEingabe);
        Aktualisieren();
    }
    // The report is built from the table in either case, so declining still shows the existing
    // assignment.
    Dokument = ClusterBericht(tabelle);
    ZeigeRtf();
}

void PlanungSeite::SpeedButton8Click() {
    const std::optional<std::string> text = f_.EinfuegeText();
    if (!text) return;
    // EndEdit stores the cell being typed first, so that text enters the data before the paste.
    ClusterTable->EndEdit();
    const Einfuegeergebnis e =
        FuegeInClustertabelleEin(f_.Daten(), *text, std::max(0, ClusterTable->Col()), std::max(1, ClusterTable->Row()));
    f_.Ereignis(SurveyEreignis::Einfuegen);
    Aktualisieren();
    TAnthro_f::EinfuegenAbgeschnitten(e);
}

void PlanungSeite::SpeedButton11Click() {
    // The open cell edit is stored first, so the export includes the text just typed.
    ClusterTable->EndEdit();
    Dokument = TabelleFuerTabellenprogramm(ClustertabelleFuerTabellenprogramm(f_.Daten().planung, ClusterKopfzeile()));
    ZeigeTabelle();
}

void PlanungSeite::RandomNumberTableClick() {
    Zufallsgenerator zufall = GeneratorAus(T(Zufallsstart));
    // A count that is not a whole number throws from Zufallszahlen, while every other invalid
    // input returns nothing and leads to the message below.
    const auto zahlen = Zufallszahlen(T(Edit14), T(Edit16), T(Edit15), zufall);
    if (!zahlen) {
        ZeigeMeldung(Meldungstext(889, "The range or the number of random numbers is not valid. Give whole numbers: "
                                       "a lower bound from 0, an upper bound not below it and at most 10,000,000, "
                                       "and a count from 1 to 10,000 that the range can hold."));
        return;
    }
    // The report repeats the three inputs as typed, not as parsed.
    Dokument = ZufallszahlenBericht(T(Edit14), T(Edit16), T(Edit15), *zahlen);
    ZeigeRtf();
}

}  // namespace kestrum
