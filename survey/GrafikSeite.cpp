/*
 * The graph part of the survey window's results page: four exclusive grouping buttons, a picture
 * label of the graph's fixed size, and buttons for the clipboard, printing and the two reports.
 * Zeichnen builds the graph for the survey and the chosen grouping and keeps both its element list
 * and its screen image; the clipboard gets that image, while printing paints the kept element list
 * again at printer resolution. The page that owns this part learns of a new grouping through
 * OnGruppierung and then asks for a new drawing.
 */
#include "survey/GrafikSeite.h"
#include "fenster/Fenster.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "survey/Anthro_f.h"
#include "survey/BerichtFenster.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrum {

GrafikSeite::GrafikSeite(TAnthro_f& fenster, QLabel* bild, QWidget* eltern)
    : QWidget(eltern), f_(fenster), bildfeld_(bild) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The spaces keep the title clear of the group box's frame line.
    GroupBox2 = new QGroupBox(QStringLiteral(" ") + Beschriftung(984, "Grouping") + QStringLiteral(" "), this);
    auto* g = new QGridLayout(GroupBox2);
    RadioButton14 = new QRadioButton(Beschriftung(985, "All"), GroupBox2);
    RadioButton3 = new QRadioButton(Beschriftung(986, "Sex"), GroupBox2);
    RadioButton1 = new QRadioButton(Beschriftung(987, "Cluster"), GroupBox2);
    RadioButton2 = new QRadioButton(Beschriftung(988, "Age group"), GroupBox2);
    g->addWidget(RadioButton14, 0, 0);
    g->addWidget(RadioButton3, 0, 1);
    g->addWidget(RadioButton1, 1, 0);
    g->addWidget(RadioButton2, 1, 1);
    // Checked before the buttons are connected, so building the page calls OnGruppierung for none
    // of them.
    RadioButton14->setChecked(true);
    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* b : {RadioButton14, RadioButton3, RadioButton1, RadioButton2}) {
        gruppe->addButton(b);
        // toggled fires for the button turned off as well; only the one turned on calls
        // OnGruppierung, so each choice draws once.
        Verbinde(b, &QRadioButton::toggled, this, [this](bool an) {
            if (an && OnGruppierung) OnGruppierung();
        });
    }
    l->addWidget(GroupBox2);

    auto* knoepfe = new QHBoxLayout;
    ClipboardButton = new QPushButton(Beschriftung(989, "Clipboard"), this);
    Drucken = new QPushButton(Beschriftung(0, "Print"), this);
    knoepfe->addWidget(ClipboardButton);
    knoepfe->addWidget(Drucken);
    knoepfe->addStretch();
    BitBtn2 = new QPushButton(Beschriftung(990, "Report (word processor)"), this);
    Report = new QPushButton(Beschriftung(991, "Report (spreadsheet)"), this);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(Report);
    l->addLayout(knoepfe);

    Verbinde(ClipboardButton, &QPushButton::clicked, this, [this](bool) { ClipboardButtonClick(); });
    Verbinde(Drucken, &QPushButton::clicked, this, [this](bool) { DruckenClick(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { ZeigeWortbericht(f_); });
    Verbinde(Report, &QPushButton::clicked, this, [this](bool) { ZeigeTabellenbericht(f_); });

    // The label shows the pixmap at exactly the graph's size, without text, margin or frame.
    bildfeld_->setText({});
    bildfeld_->setMargin(0);
    bildfeld_->setFrameShape(QFrame::NoFrame);
    bildfeld_->setFixedSize(SurveygrafikBreite, SurveygrafikHoehe);
}

// Any state in which none of the other three is checked counts as all children.
Grafikgruppierung GrafikSeite::Gruppierung() const {
    if (RadioButton3->isChecked()) return Grafikgruppierung::Geschlecht;
    if (RadioButton1->isChecked()) return Grafikgruppierung::Cluster;
    if (RadioButton2->isChecked()) return Grafikgruppierung::Alter;
    return Grafikgruppierung::Alle;
}

// Only the flag is returned; the message is left to the caller, which shows it once its results
// are in place.
bool GrafikSeite::Zeichnen(int spalte) {
    Sanduhr sanduhr;
    grafik_ = BaueSurveygrafik(f_.Daten(), spalte, Gruppierung());
    bild_ = SurveygrafikBild(grafik_);
    bildfeld_->setPixmap(QPixmap::fromImage(bild_));
    return grafik_.zuWenigeWerte;
}

void GrafikSeite::MeldeZuWenigeWerte() {
    ZeigeMeldung(Meldungstext(804, "There are fewer than 13 different values of this index, too few for a "
                                   "distribution curve."));
}

void GrafikSeite::ClipboardButtonClick() {
    // The clipboard is used only when an application object exists; the message is shown either
    // way.
    if (QGuiApplication::instance()) QGuiApplication::clipboard()->setImage(bild_);
    ZeigeMeldung(Meldungstext(838, "The chart has been copied to the clipboard."));
}

// A4 at 600 dpi; a cancelled print dialog ends here without a message, while a printer that cannot
// be started raises an EinAusgabeFehler for the caller to handle.
void GrafikSeite::DruckenClick() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setResolution(600);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    if (!Dlg().DruckenMit(drucker, Meldungstext(0, "Print the graph"))) return;
    if (!DruckeSurveygrafik(drucker, grafik_)) throw EinAusgabeFehler("The printer could not be started.");
}

}  // namespace kestrum
