/*
 * Builds the Results Anthropometry page: an index choice and an exclusion-mode choice on the left
 * above the graph, and a read-only text of results on the right. Any change of either choice, or
 * of the graph's grouping, runs RadioButton3Click. That method stores the exclusion mode in the
 * window, writes the defaults into the survey, draws the graph, builds an analysis copy for the
 * chosen column and fills the text. The flag fuellen_ is raised while the page sets its own
 * buttons, so that those toggles start no second computation.
 */
#include "survey/StatistikSeite.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "core/Start.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/GrafikSeite.h"
#include "survey/Plausibilitaet.h"
#include "survey/Statistik.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Caption n (default vorgabe) with one space on each side, used as a group box title.
QString Gerahmt(int n, const char* vorgabe) { return QStringLiteral(" ") + Beschriftung(n, vorgabe) + QStringLiteral(" "); }

}  // namespace

StatistikSeite::StatistikSeite(TAnthro_f& fenster) : f_(fenster) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(6, 6, 6, 6);
    l_diagram = new QLabel(Beschriftung(1024, "Results Anthropometry"), this);
    QFont fett = l_diagram->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    l_diagram->setFont(fett);
    seite->addWidget(l_diagram);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    GroupBox17 = new QGroupBox(Gerahmt(841, "Index"), this);
    auto* g17 = new QVBoxLayout(GroupBox17);
    RadioButton9 = new QRadioButton(Beschriftung(844, "Weight-for-height"), GroupBox17);
    RadioButton7 = new QRadioButton(Beschriftung(842, "Weight-for-age"), GroupBox17);
    RadioButton8 = new QRadioButton(Beschriftung(843, "Height-for-age"), GroupBox17);
    for (QRadioButton* b : {RadioButton9, RadioButton7, RadioButton8}) g17->addWidget(b);
    RadioButton9->setChecked(true);
    links->addWidget(GroupBox17);

    GroupBox8 = new QGroupBox(Gerahmt(1009, "Exclusion of z-scores with"), this);
    auto* g8 = new QVBoxLayout(GroupBox8);
    excl_vv = new QRadioButton(Beschriftung(1013, "Range Variable View"), GroupBox8);
    excl_pc = new QRadioButton(Beschriftung(1014, "Range Plausibility Check"), GroupBox8);
    excl_ne = new QRadioButton(Beschriftung(1017, "No exclusion"), GroupBox8);
    for (QRadioButton* b : {excl_vv, excl_pc, excl_ne}) g8->addWidget(b);
    links->addWidget(GroupBox8);

    Image1 = new QLabel(this);
    Grafik = new GrafikSeite(f_, Image1, this);
    // A new grouping in the graph recomputes the whole page, the text results included.
    Grafik->OnGruppierung = [this] { RadioButton3Click(); };
    links->addWidget(Grafik);
    links->addWidget(Image1);
    links->addStretch();
    mitte->addLayout(links);

    TR = new QPlainTextEdit(this);
    TR->setReadOnly(true);
    TR->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Fixed-width font and no wrapping, so the result lines keep their columns aligned.
    TR->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mitte->addWidget(TR, 1);
    seite->addLayout(mitte, 1);

    // Two separate groups, so each set of three buttons is exclusive on its own.
    auto* index = new QButtonGroup(this);
    for (QRadioButton* b : {RadioButton9, RadioButton7, RadioButton8}) index->addButton(b);
    auto* ausschluss = new QButtonGroup(this);
    for (QRadioButton* b : {excl_vv, excl_pc, excl_ne}) ausschluss->addButton(b);
    for (QRadioButton* b : {RadioButton9, RadioButton7, RadioButton8})
        Verbinde(b, &QRadioButton::toggled, this, [this](bool an) {
            // Toggled fires for the button turned off and for the one turned on; only the one
            // turned on recomputes, so one switch computes once.
            if (an && !fuellen_) RadioButton3Click();
        });
    const std::pair<QRadioButton*, char> modi[] = {{excl_vv, 'v'}, {excl_pc, 'p'}, {excl_ne, 'n'}};
    for (const auto& [b, m] : modi)
        Verbinde(b, &QRadioButton::toggled, this, [this, m = m](bool an) {
            if (an && !fuellen_) RadioButton3Click(m);
        });
}

int StatistikSeite::AnalyseSpalte() const {
    if (RadioButton7->isChecked()) return spalte::WAZ;
    if (RadioButton8->isChecked()) return spalte::HAZ;
    // WHZ when neither WAZ nor HAZ is checked.
    return spalte::WHZ;
}

void StatistikSeite::AusschlussZeigen() {
    fuellen_ = true;
    // The survey's own choice, which its options page shows as well.
    const char m = f_.Daten().optionen.ausschluss;
    // A stored letter other than 'v', 'p' or 'n' leaves the buttons as they are.
    if (m == 'v' || m == 'p' || m == 'n') (m == 'v' ? excl_vv : m == 'p' ? excl_pc : excl_ne)->setChecked(true);
    fuellen_ = false;
}

void StatistikSeite::Zeigen() {
    fuellen_ = true;
    // Set quietly, so that the computation runs once, from the next line.
    RadioButton9->setChecked(true);
    fuellen_ = false;
    RadioButton3Click();
}

void StatistikSeite::RadioButton3Click(char ausschluss) {
    // A nonzero letter is stored in the window first, so the options read below already hold it.
    if (ausschluss) f_.AusschlussSetzen(ausschluss);
    AusschlussZeigen();
    // The defaults before any figure, so that the picture, the text and the message agree.
    const bool standardwerte = StandardwerteSetzen(f_.Daten().daten);
    // True means too few values; the message waits until the text is shown.
    const bool zuWenige = Grafik->Zeichnen(AnalyseSpalte());
    Textergebnis e;
    {
        // The block keeps the Sanduhr object alive only for the computation.
        Sanduhr sanduhr;
        Survey& s = f_.Daten();
        const int spalte = AnalyseSpalte();
        const char* index = spalte == spalte::WAZ ? "WAZ" : spalte == spalte::HAZ ? "HAZ" : "WHZ";
        // No filter (-1, empty text); the z-scores of the analysed column are excluded as the
        // survey's options say.
        const Analysekopie k = SG6_uebergabe(s.daten, s.variablen, AnalyseoptionenAus(s.optionen), -1, {}, spalte);
        e = TextResults(s.daten, k, index);
    }
    // TextResults finds the defaults already written above, so its own flag alone could miss them.
    e.standardwerte = e.standardwerte || standardwerte;
    QStringList zeilen;
    for (const std::string& z : e.zeilen) zeilen << VonCp1252(z);
    TR->setPlainText(zeilen.join('\n'));
    // Messages only now: behind them the picture and the results of this choice.
    if (zuWenige) Grafik->MeldeZuWenigeWerte();
    if (e.standardwerte) {
        // The defaults changed the survey's data.
        f_.Ereignis(SurveyEreignis::Tippen);
        f_.Aktualisieren();
        // The message is skipped when the start mode is a restricted SETTINGS layout.
        if (!BestimmeStartlayout(Startmodus).eingeschraenkt)
            ZeigeMeldung(Meldungstext(891, "Some rows had measurements but no cluster, or a cluster but no oedema "
                                           "value: they were counted as cluster 1 and oedema \"n\"."));
    }
}

void ZeigePlausibilitaetsbericht(TAnthro_f& fenster) {
    fenster.OptionenInKraft();
    {
        Sanduhr sanduhr;
        const Survey& s = fenster.Daten();
        // The report goes into the global Dokument, which ZeigeRtf then shows.
        Dokument = Plausibilitaetsbericht(s.daten, s.variablen, AnalyseoptionenAus(s.optionen));
    }
    ZeigeRtf();
}

}  // namespace kestrum
