/*
 * A window gathers a folder and six ticks into Uebernahmeschritte and hands them to Uebernimm,
 * which takes an earlier installation's data over into the program folder. Before that it refuses
 * an empty choice or a folder IstQuellordner rejects, and asks about the files of the program
 * folder that would be replaced. Afterwards it reports what was taken over together with any
 * messages, and closes.
 */
#include "fooddb/Import.h"

#include "core/Befehlsnamen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "fooddb/Uebernahme.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

FensterRegistrierung<TFKonvert> registrierung(befehle::Import);

// As in the reference-table import, buttons made here do not become the default button when
// focused.
QPushButton* NeuerKnopf(QWidget* eltern, const char* name, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Each entry on a line of its own, with a break before the first, so the list can follow a
// heading: {"a", "b"} gives "\r\na\r\nb".
std::string Zeilen(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += "\r\n" + e;
    return s;
}

}  // namespace

TFKonvert::TFKonvert() : Fenster("TFKonvert", QSize(520, 420)) {
    setWindowTitle(Beschriftung(622, "Import data from an earlier version"));
    Label3 = new QLabel(Beschriftung(622, "Import data from an earlier version"), this);
    Label3->setAlignment(Qt::AlignHCenter);
    Label3->setObjectName("Label3");
    Label1 = new QLabel(Beschriftung(623, "Folder of the earlier installation:"), this);
    Label1->setObjectName("Label1");
    Ordner = new QLineEdit(this);
    Ordner->setObjectName("Ordner");
    Waehlen = NeuerKnopf(this, "Waehlen", Beschriftung(1128, "C&hoose..."));
    // A tick box with its numbered caption and a default text.
    auto box = [this](const char* name, int text, const char* vorgabe) {
        auto* c = new QCheckBox(Beschriftung(text, vorgabe), this);
        c->setObjectName(name);
        return c;
    };
    CheckBox1 = box("CheckBox1", 624, "Food table and recipes");
    CheckBox2 = box("CheckBox2", 625, "Client databases (*.kdb)");
    CheckBox3 = box("CheckBox3", 626, "Diet files (*.die)");
    CheckBox4 = box("CheckBox4", 627, "Deficit-coverage lists and counselling comments");
    CheckBox5 = box("CheckBox5", 628, "Recommendation files (*.rcd)");
    CheckBox6 = box("CheckBox6", 629, "Food-frequency questionnaire (foodfreq.dat)");
    BitBtn7 = NeuerKnopf(this, "BitBtn7", QStringLiteral("OK"));
    BitBtn8 = NeuerKnopf(this, "BitBtn8", Beschriftung(0, "Cancel"));
    BitBtn9 = NeuerKnopf(this, "BitBtn9", Beschriftung(0, "Help"));
    Verbinde(Waehlen, &QPushButton::clicked, this, [this] { WaehlenClick(); });
    Verbinde(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    Verbinde(BitBtn8, &QPushButton::clicked, this, [this] { close(); });
    Verbinde(BitBtn9, &QPushButton::clicked, this, [] { ZeigeHilfe("uebernahme.html"); });

    auto* ordner = new QHBoxLayout;
    ordner->addWidget(Ordner, 1);
    ordner->addWidget(Waehlen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton* b : {BitBtn7, BitBtn8, BitBtn9}) knoepfe->addWidget(b);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Label3);
    aussen->addSpacing(8);
    aussen->addWidget(Label1);
    aussen->addLayout(ordner);
    aussen->addSpacing(8);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) aussen->addWidget(c);
    aussen->addStretch(1);
    aussen->addLayout(knoepfe);
    // Every tick starts cleared, here and on each opening.
    BeimOeffnen();
}

void TFKonvert::BeimOeffnen() {
    setWindowTitle(Beschriftung(622, "Import data from an earlier version"));
    // Ticks of an earlier use are not kept; the folder field is.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) c->setChecked(false);
}

void TFKonvert::WaehlenClick() {
    // Paths are in the system's file name encoding, as the folder dialog gives them.
    QString start = Ordner->text().isEmpty() ? QDir::homePath() : Ordner->text();
    std::optional<std::string> o =
        Dlg().OrdnerWaehlen(Meldungstext(623, "Folder of the earlier installation:"), start.toLocal8Bit().toStdString());
    // A cancelled dialog leaves the field as it was.
    if (o) Ordner->setText(QString::fromLocal8Bit(o->c_str()));
}

void TFKonvert::BitBtn7Click() {
    Uebernahmeschritte s;
    s.lebensmittel = CheckBox1->isChecked();
    s.klienten = CheckBox2->isChecked();
    s.diaeten = CheckBox3->isChecked();
    s.deckung = CheckBox4->isChecked();
    s.empfehlungen = CheckBox5->isChecked();
    s.foodfreq = CheckBox6->isChecked();
    // Nothing ticked: a warning, and the window stays open.
    if (s.Keiner()) {
        Dlg().Meldung(Meldungstext(635, "Please tick what you want to take over."), MeldungsArt::Warnung, Knoepfe::Ok);
        return;
    }
    const std::string quelle = Ordner->text().toLocal8Bit().toStdString();
    // The folder must pass IstQuellordner before any file is touched.
    if (!IstQuellordner(quelle)) {
        Dlg().Meldung(Meldungstext(634, "This folder holds no food table bls.dat of an earlier version, or it is the "
                                        "program folder itself. Please choose the folder of the earlier installation."),
                      MeldungsArt::Warnung, Knoepfe::Ok);
        return;
    }
    // No question when no file of the program folder would be replaced; a No leaves everything as
    // it was.
    const std::vector<std::string> ersetzt = ZuErsetzendeDateien(quelle, s);
    if (!ersetzt.empty() &&
        !FrageJaNein(Meldungstext(1121, "These files of the program folder will be replaced by those of the earlier "
                                        "version:") +
                     Zeilen(ersetzt)))
        return;
    Uebernahmebericht b;
    {
        Sanduhr sanduhr;
        // The callback puts each file into the title as it is taken over, converted from CP1252
        // for display.
        b = Uebernimm(quelle, s, [this](const std::string& datei) {
            setWindowTitle(Beschriftung(622, "Import data from an earlier version") + ": " + VonCp1252(datei));
        });
    }
    std::string text = Meldungstext(1122, "Taken over into the program folder:") + Zeilen(b.uebernommen);
    // With nothing taken over the heading gives way to one line; messages follow after a blank
    // line and turn the box into a warning.
    if (b.uebernommen.empty()) text = Meldungstext(1129, "Nothing was taken over.");
    if (!b.meldungen.empty()) text += "\r\n" + Zeilen(b.meldungen);
    Dlg().Meldung(text, b.meldungen.empty() ? MeldungsArt::Information : MeldungsArt::Warnung, Knoepfe::Ok);
    close();
}

}  // namespace kestrum
