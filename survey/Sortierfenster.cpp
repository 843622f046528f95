/*
 * Builds the sort dialog, fills its two combo boxes with the survey's variables, and on OK passes
 * the chosen columns to the survey window, which sorts and refreshes itself. Each handler looks up
 * the survey window through Einzelfenster<TAnthro_f>::Instanz() and does nothing more when there
 * is none. Coming back to the dialog refills both lists and keeps the current choice. The survey
 * window's SortClick finishes the grid's open edit before it runs the command that opens this
 * dialog.
 */
#include "survey/Sortierfenster.h"
#include "survey/Anthro_f.h"
#include "survey/Filterfenster.h"
#include "survey/Sortieren.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {
// Ties this dialog to the command befehle::SurveySortieren.
FensterRegistrierung<TSort_Form> registrierung(befehle::SurveySortieren);
}

TSort_Form::TSort_Form() : Fenster("TSort_Form", QSize(460, 240)) {
    setWindowTitle(Beschriftung(974, "Sort"));
    auto* haupt = new QVBoxLayout(this);
    Label3 = new QLabel(Beschriftung(934, "Please select the variables which should be sorted"), this);
    Label3->setWordWrap(true);
    haupt->addWidget(Label3);
    auto* raster = new QGridLayout;
    FV = new QLabel(Beschriftung(1103, "First variable to sort"), this);
    SV = new QLabel(Beschriftung(1104, "Second variable to sort"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    raster->addWidget(FV, 0, 0);
    raster->addWidget(ComboBox1, 0, 1);
    raster->addWidget(SV, 1, 0);
    raster->addWidget(ComboBox2, 1, 1);
    raster->setColumnStretch(1, 1);
    haupt->addLayout(raster);
    Label1 = new QLabel(Beschriftung(965, "(to undo the sorting please save first the file with another name)"), this);
    Label1->setWordWrap(true);
    haupt->addWidget(Label1);
    haupt->addStretch();
    auto* knoepfe = new QHBoxLayout;
    BitBtn1 = new QPushButton(Beschriftung(0, "OK"), this);
    BitBtn2 = new QPushButton(Beschriftung(0, "Cancel"), this);
    BitBtn1->setDefault(true);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TSort_Form::Oeffnen(const Befehlsargumente&) {
    TAnthro_f* a = Einzelfenster<TAnthro_f>::Instanz();
    if (!a) return;
    // The first list preselects the grid's current column. The second starts at 0, the empty
    // entry, so sorting by one variable is the default.
    FuelleSurveyVariablen(ComboBox1, a->Daten().daten, a->PG->Col(), true);
    FuelleSurveyVariablen(ComboBox2, a->Daten().daten, 0, true);
}

void TSort_Form::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    Bewacht([this] {
        TAnthro_f* a = Einzelfenster<TAnthro_f>::Instanz();
        if (!a) return;
        const SurveyTabelle& t = a->Daten().daten;
        // Both columns are read before either list is refilled, because refilling replaces the
        // items the choice is read from.
        const int k1 = GewaehlteSurveySpalte(ComboBox1, t), k2 = GewaehlteSurveySpalte(ComboBox2, t);
        FuelleSurveyVariablen(ComboBox1, t, k1, true);
        FuelleSurveyVariablen(ComboBox2, t, k2, true);
    });
}

void TSort_Form::BitBtn1Click() {
    TAnthro_f* a = Einzelfenster<TAnthro_f>::Instanz();
    // The dialog closes before sorting, and it also closes when the survey window is gone.
    close();
    if (!a) return;
    // The variables chosen by name, where they are now.
    const SurveyTabelle& t = a->Daten().daten;
    a->SortSurvey(GewaehlteSurveySpalte(ComboBox1, t), GewaehlteSurveySpalte(ComboBox2, t));
}

// ---- The survey window -------------------------------------------------------------------------

void TAnthro_f::SortClick() {
    // A cell still being edited is ended first, so its text is part of the rows the dialog sorts.
    PG->EndEdit();
    FuehreBefehlAus(befehle::SurveySortieren);
}

void TAnthro_f::SortSurvey(int k1, int k2) {
    // A first column below 1 is the empty entry: nothing is sorted, and no event or refresh
    // follows.
    if (k1 < 1) return;
    Sanduhr sanduhr;
    // When SortiereSurvey refuses (a first column outside the table), the survey is untouched and
    // neither the event nor the refresh runs. The hourglass lasts until the method returns.
    if (!SortiereSurvey(survey_, k1, k2)) return;
    Ereignis(SurveyEreignis::Sortieren);
    Aktualisieren();
}

}  // namespace kestrum
