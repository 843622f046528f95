/*
 * The survey window's filter dialog: a list of the survey's variable names and eight condition
 * edits, handed to the filter functions of survey/Filter.h, which act on the survey of the single
 * survey window. Opened afresh after being closed, it has empty conditions and picks the grid
 * cursor's column; opened again or reactivated while still open, it only refreshes the list and
 * the Remove Filter button, keeping the chosen variable by its name. OK applies the filter and
 * closes; Remove Filter asks first when the rows shown changed under the filter. The survey
 * window's members at the end open the dialog, decide what saving does under a filter, and set the
 * Filter button's caption.
 */
#include "survey/Filterfenster.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "survey/Anthro_f.h"
#include "survey/Filter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

FensterRegistrierung<TFilter_Form> registrierung(befehle::SurveyFilter);

// Every caller below stops when this gives no window.
TAnthro_f* Surveyfenster() { return Einzelfenster<TAnthro_f>::Instanz(); }

}  // namespace

// Unnamed columns are skipped and a repeated name keeps its first column. Example: names A, empty,
// A, B in columns 1 to 4 give the items A (data 1) and B (data 4); asking for column 2 or 3 then
// finds no item and chooses the first one.
void FuelleSurveyVariablen(QComboBox* c, const SurveyTabelle& t, int aktuelleSpalte, bool leererEintrag) {
    c->clear();
    QStringList gesehen;
    for (int k = 1; k <= t.LetzteBenannteSpalte(); ++k) {
        const QString n = VonCp1252(t.Name(k));
        if (n.isEmpty() || gesehen.contains(n)) continue;
        gesehen << n;
        c->addItem(n, k);
    }
    if (leererEintrag) c->addItem(QString(), 0);
    // findData gives -1 when no item carries that column, so the first entry is chosen instead.
    const int i = c->findData(aktuelleSpalte);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// The name is converted back to CP-1252 so it compares byte for byte with the table's names; the
// column stored as item data is not used, since it may be out of date. An empty list gives empty
// text and so 0.
int GewaehlteSurveySpalte(const QComboBox* c, const SurveyTabelle& t) {
    const std::string name = ZuCp1252(c->currentText());
    if (name.empty()) return 0;
    for (int k = 1; k <= t.LetzteBenannteSpalte(); ++k)
        if (t.Name(k) == name) return k;
    return 0;
}

// Grid row 0 holds the variable list across columns 1 to 3, row 1 the "Condition" label, rows 2 to
// 5 one operator each with its edits from column 1; column 4 takes the stretch so the edits keep
// their limited widths.
TFilter_Form::TFilter_Form() : Fenster("TFilter_Form", QSize(520, 300)) {
    setWindowTitle(Beschriftung(836, "Filter"));
    auto* haupt = new QVBoxLayout(this);
    Label3 = new QLabel(Beschriftung(1050, "Please define the filter for selecting cases in the current database"), this);
    Label3->setWordWrap(true);
    haupt->addWidget(Label3);
    auto* raster = new QGridLayout;
    Label1 = new QLabel(Beschriftung(1051, "Variable"), this);
    ComboBox1 = new QComboBox(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(ComboBox1, 0, 1, 1, 3);
    Label2 = new QLabel(Beschriftung(1052, "Condition"), this);
    raster->addWidget(Label2, 1, 0);
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(70);
        e->setMaximumWidth(110);
        return e;
    };
    g1 = edit("g1"), g2 = edit("g2"), g3 = edit("g3"), gr = edit("gr"), kl = edit("kl");
    u1 = edit("u1"), u2 = edit("u2"), u3 = edit("u3");
    const struct {
        const char* zeichen;
        std::initializer_list<QLineEdit*> edits;
    } zeilen[] = {{"=", {g1, g2, g3}}, {">=", {gr}}, {"<=", {kl}}, {"<>", {u1, u2, u3}}};
    // Row 1 holds only the "Condition" label, so the operator rows start at 2.
    int z = 2;
    for (const auto& zeile : zeilen) {
        raster->addWidget(new QLabel(QString::fromLatin1(zeile.zeichen), this), z, 0, Qt::AlignRight);
        int s = 1;
        for (QLineEdit* e : zeile.edits) raster->addWidget(e, z, s++);
        ++z;
    }
    raster->setColumnStretch(4, 1);
    haupt->addLayout(raster);
    haupt->addStretch();
    auto* knoepfe = new QHBoxLayout;
    Button5 = new QPushButton(Beschriftung(1053, "Remove Filter"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "OK"), this);
    BitBtn1->setDefault(true);
    knoepfe->addWidget(Button5);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    haupt->addLayout(knoepfe);
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
}

// The first opening after BeimOeffnen picks the grid cursor's column through FormActivate; any
// later one keeps what the user set.
void TFilter_Form::Oeffnen(const Befehlsargumente&) {
    if (!neu_) {
        // Still open: the variable and the conditions the user is setting stay together.
        Auffrischen();
        return;
    }
    neu_ = false;
    FormActivate();
}

void TFilter_Form::BeimOeffnen() {
    // A new filter: the conditions of the last one were for the variable of then, and the
    // variable now follows the grid's cursor.
    for (QLineEdit* e : {g1, g2, g3, gr, kl, u1, u2, u3}) e->clear();
    neu_ = true;
}

void TFilter_Form::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    Bewacht([this] { Auffrischen(); });
}

// Unlike FormActivate, this keeps the chosen name where it now is: a variable chosen in column 7
// is chosen in column 8 after a column was inserted before it, and the cursor's column is used
// only when that name is gone.
void TFilter_Form::Auffrischen() {
    TAnthro_f* a = Surveyfenster();
    if (!a) return;
    // The variable chosen stays chosen where it now is; the backup may have gone meanwhile.
    const int gewaehlt = GewaehlteSurveySpalte(ComboBox1, a->Daten().daten);
    FuelleSurveyVariablen(ComboBox1, a->Daten().daten, gewaehlt ? gewaehlt : a->PG->Col(), false);
    Button5->setEnabled(FilterEntfernbar(a->Daten()));
}

void TFilter_Form::FormActivate() {
    TAnthro_f* a = Surveyfenster();
    if (!a) return;
    FuelleSurveyVariablen(ComboBox1, a->Daten().daten, a->PG->Col(), false);
    Button5->setEnabled(FilterEntfernbar(a->Daten()));
}

// Without a survey window, or when the chosen name no longer names a column, the dialog closes
// without filtering.
void TFilter_Form::BitBtn1Click() {
    TAnthro_f* a = Surveyfenster();
    const int spalte = a ? GewaehlteSurveySpalte(ComboBox1, a->Daten().daten) : 0;
    if (!a || spalte < 1) {
        close();
        return;
    }
    Filterbedingung b;
    b.gleich = {ZuCp1252(g1->text()), ZuCp1252(g2->text()), ZuCp1252(g3->text())};
    b.mindestens = ZuCp1252(gr->text());
    b.hoechstens = ZuCp1252(kl->text());
    b.ungleich = {ZuCp1252(u1->text()), ZuCp1252(u2->text()), ZuCp1252(u3->text())};
    {
        Sanduhr sanduhr;
        // The caption counts the rows examined, as the work goes on.
        FilterAnwenden(a->Daten(), spalte, b, [this](int n) {
            // Only every 2000th row examined updates the caption; events are processed without
            // user input, so the caption repaints but no click is handled while the filter runs.
            if (n % 2000 != 0) return;
            setWindowTitle(QStringLiteral("Filter %1").arg(n));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Puts back the caption the counter overwrote.
        setWindowTitle(Beschriftung(836, "Filter"));
        a->PG->SetCurrent(spalte, 1);
        a->Aktualisieren();
    }
    close();
}

// FilterEntfernbar is asked again, as the backup may have gone since the button was enabled.
// Answering No leaves the filter and the dialog as they are.
void TFilter_Form::Button5Click() {
    TAnthro_f* a = Surveyfenster();
    if (!a || !FilterEntfernbar(a->Daten())) return;
    if (GeaendertSeitFilter(a->Daten()) &&
        !FrageJaNein(Meldungstext(0, "The rows shown were changed after the filter was applied. Removing the filter "
                                     "brings back all rows as they were before it, without these changes.\n\n"
                                     "Remove the filter and discard the changes?")))
        return;
    {
        Sanduhr sanduhr;
        FilterEntfernen(a->Daten());
        a->Aktualisieren();
    }
    close();
}

// ---- The survey window's command and the button's caption --------------------------------------

void TAnthro_f::FilterClick() {
    // The grid's edit ends first, before the command opens the dialog.
    PG->EndEdit();
    FuehreBefehlAus(befehle::SurveyFilter);
}

// Returns whether the save may go on. Nothing hidden unsaved: true at once. Cancel: false. Changes
// under the filter that can go back into their rows: merged, then true. Changes that cannot: asks,
// and No gives false with filter and changes kept. No changes: the backup is restored and the save
// goes on.
bool TAnthro_f::FilterVorDemSpeichern() {
    if (!VerborgeneZeilenUngesichert(survey_)) return true;
    const Knopf k = Dlg().Meldung(
        Meldungstext(414, "The filter hides rows, or changes to rows, that have never been saved: saving only the "
                          "rows shown would leave them in no file. OK removes the filter and saves the whole survey; "
                          "Cancel saves nothing."),
        MeldungsArt::Warnung, Knoepfe::OkAbbrechen);
    if (k != Knopf::Ok) return false;
    // What was typed under the filter goes back into the rows it was typed in; only a change of
    // the columns leaves no safe way to do that.
    const bool geaendert = GeaendertSeitFilter(survey_);
    if (geaendert && AenderungenZurueckfuehrbar(survey_)) {
        Sanduhr sanduhr;
        FilterEntfernenMitAenderungen(survey_);
        Aktualisieren();
        return true;
    }
    if (geaendert &&
        !FrageJaNein(Meldungstext(415, "A variable was renamed, moved or deleted under the filter, so the changes of the "
                                       "rows shown cannot go back into the rows of the whole survey. Save the whole "
                                       "survey as it was before the filter, without these changes? No keeps the filter "
                                       "and the changes.")))
        return false;
    {
        Sanduhr sanduhr;
        FilterEntfernen(survey_);
        Aktualisieren();
    }
    return true;
}

// The caption follows filterAktiv, so it is to be called after each change of the filter state.
void TAnthro_f::FilterBeschriftung() {
    Filter->setText(survey_.filterAktiv ? Beschriftung(837, "Filter on") : Beschriftung(836, "Filter"));
}

}  // namespace kestrum
