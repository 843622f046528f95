/*
 * Runs the window around the weight-change chart. Einrichten fills every field for a mode without
 * firing the handlers, and each later change goes through sehrleichtClick, diaet1Change or
 * wunschgewChange to DrawSign. DrawSign first copies the energy window's work level and row 9
 * minutes back into the fields, then builds the model from Daten, paints it and keeps both the
 * model and the picture. Print and clipboard use those kept results, so they always show the chart
 * last drawn. The flag wirdErzeugt_ must be set while fields are filled, or every setValue would
 * redraw, store settings or write to the energy window halfway through setup.
 */
#include "diets/GewichtsverlaufFenster.h"
#include "core/Einstellungen.h"
#include "core/Energie.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "diets/Energiefenster.h"
#include "diets/Energierechnung.h"
#include "plan/Analyse.h"
#include "plan/Ausdruck.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrum {

namespace {

// The settings' energy factor, or 1 when it is zero or negative, so the divisions and limits that
// use it never divide by zero.
float Faktor() {
    const float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

// Sets a spin box without emitting valueChanged, so filling or correcting a field never calls the
// handlers connected in the constructor.
void SetzeWert(QSpinBox* s, int wert) {
    QSignalBlocker b(s);
    s->setValue(wert);
}

}  // namespace

TGrafikFormG::TGrafikFormG(TEnergy* energie) : Fenster("TGrafikFormG", QSize(660, 560), energie), energie_(energie) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);

    ScrollBox1 = new QScrollArea(this);
    Image = new QLabel;
    Image->setFixedSize(VerlaufBreite, VerlaufHoehe);
    ScrollBox1->setWidget(Image);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    ScrollBox1->setFixedSize(VerlaufBreite + 2 * ScrollBox1->frameWidth(), VerlaufHoehe + 2 * ScrollBox1->frameWidth());

    const float f = Faktor();
    diaet1 = new Zahlfeld(MinDiaetenergie(f), MaxDiaetenergie(f), 1, MaxDiaetenergie(f), 100, false, this);
    diaet2 = new Zahlfeld(MinDiaetenergie(f), MaxDiaetenergie(f), 1, MaxDiaetenergie(f), 100, false, this);
    diaet1->setObjectName("diaet1");
    diaet2->setObjectName("diaet2");
    wunschgew = new Zahlfeld(1, 500, 1, MaxTippGewicht, 1, false, this);
    wunschgew->setObjectName("wunschgew");
    Label1 = new QLabel(this);
    Label1->setBuddy(wunschgew);
    Label3 = new QLabel(this);
    Label3->setBuddy(diaet1);

    GroupBox1 = new QGroupBox(Beschriftung(755, "Work level"), this);
    auto* gl = new QHBoxLayout(GroupBox1);
    sehrleicht = new QRadioButton(Beschriftung(762, "very light"), GroupBox1);
    leicht = new QRadioButton(Beschriftung(756, "light"), GroupBox1);
    mittel = new QRadioButton(Beschriftung(757, "moderate"), GroupBox1);
    schwer = new QRadioButton(Beschriftung(758, "heavy"), GroupBox1);
    sehrschwer = new QRadioButton(Beschriftung(763, "very heavy"), GroupBox1);
    for (QRadioButton* k : Arbeitsknoepfe()) gl->addWidget(k);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (const std::string& e : energie_->Aktivitaeten()) ComboBox1->addItem(VonCp1252(e));
    ComboBox1->setMaxVisibleItems(24);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(26);
    Label4 = new QLabel(energie_->Aktivitaeten().empty() ? QString() : VonCp1252(energie_->Aktivitaeten().front()), this);
    Label4->setBuddy(ComboBox1);
    min = new Zahlfeld(0, MinutenProTag, 0, MinutenProTag, 5, false, this);
    min->setObjectName("min");
    // The energy window's day takes the minutes once they are typed, not digit by digit.
    min->setKeyboardTracking(false);
    Label2 = new QLabel(Beschriftung(311, "min"), this);

    Print = new QPushButton(Beschriftung(621, "Print"), this);
    Button1 = new QPushButton(QStringLiteral("&Clipboard"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);

    auto* eingaben = new QGridLayout;
    eingaben->addWidget(Label3, 0, 0);
    eingaben->addWidget(diaet1, 0, 1);
    eingaben->addWidget(diaet2, 0, 2);
    eingaben->addWidget(Label1, 0, 4);
    eingaben->addWidget(wunschgew, 0, 5);
    eingaben->setColumnStretch(3, 1);
    auto* zusatz = new QHBoxLayout;
    zusatz->addWidget(Label4);
    zusatz->addWidget(ComboBox1, 1);
    zusatz->addWidget(min);
    zusatz->addWidget(Label2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Print);
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(ScrollBox1);
    haupt->addLayout(eingaben);
    haupt->addWidget(GroupBox1);
    haupt->addLayout(zusatz);
    haupt->addLayout(knoepfe);
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // Each button that turns on, whether a work level, a picked activity or a new minute count,
    // goes through sehrleichtClick, which passes the choice to the energy window and redraws.
    for (QRadioButton* k : Arbeitsknoepfe())
        Verbinde(k, &QRadioButton::toggled, this, [this](bool an) {
            if (an) sehrleichtClick();
        });
    Verbinde(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { sehrleichtClick(); });
    Verbinde(min, &QSpinBox::valueChanged, this, [this](int) { sehrleichtClick(); });
    Verbinde(diaet1, &QSpinBox::valueChanged, this, [this](int) { diaet1Change(); });
    Verbinde(diaet2, &QSpinBox::valueChanged, this, [this](int) { diaet1Change(); });
    // An energy typed below the chart's lowest is taken as that lowest once it is entered.
    for (Zahlfeld* d : {diaet1, diaet2})
        Verbinde(d, &QAbstractSpinBox::editingFinished, this, [this, d] {
            // Leaving a field during setup must not correct it: Einrichten has not yet put the
            // right values in.
            if (wirdErzeugt_) return;
            const int unten = MinDiaetenergie(Faktor());
            if (d->value() >= unten) return;
            // Signals are blocked here, so diaet1Change is called by hand to check the limits and
            // redraw with the raised value.
            SetzeWert(d, unten);
            diaet1Change();
        });
    Verbinde(wunschgew, &QSpinBox::valueChanged, this, [this](int) { wunschgewChange(); });
    Verbinde(Print, &QPushButton::clicked, this, [this](bool) { PrintClick(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { close(); });
}

std::array<QRadioButton*, 5> TGrafikFormG::Arbeitsknoepfe() const {
    return {sehrleicht, leicht, mittel, schwer, sehrschwer};
}

void TGrafikFormG::Oeffne(Verlaufsmodus modus, float wunschgewicht) {
    Einrichten(modus, wunschgewicht);
    Zeigen();
}

// Closing is the only answer when the person can no longer be computed, because the chart depends
// on height and weight.
void TGrafikFormG::NimmPersonAuf(bool neuerPlan) {
    // Without a height and a weight there is no forecast to draw.
    if (!PersonRechenbar(Personendaten)) {
        close();
        return;
    }
    if (!neuerPlan) {
        Zielpfeile();
        DrawSign();
        return;
    }
    // Only a loss asks for an advisable desired weight. When there is none, or in gain mode, the
    // field's current value is passed on; Einrichten then ignores it for a gain and uses weight +
    // 10.
    const std::optional<float> wunsch =
        modus_ == Verlaufsmodus::Abnahme ? AbnahmeWunschgewicht(Personendaten) : std::nullopt;
    Einrichten(modus_, wunsch ? *wunsch : static_cast<float>(wunschgew->value()));
}

void TGrafikFormG::Zielpfeile() {
    // The arrows stay on the side of the present weight the chart is about.
    const int g = Personendaten.Gewicht;
    // Example: at 80 kg a gain gets arrows from 81 to 500 and a loss from 1 to 79. The max calls
    // keep each range non-empty, so a weight of 600 gives a gain range of 601..601.
    if (modus_ == Verlaufsmodus::Zunahme) wunschgew->SetzePfeilbereich(g + 1, std::max(g + 1, 500));
    else wunschgew->SetzePfeilbereich(1, std::max(1, g - 1));
}

void TGrafikFormG::Einrichten(Verlaufsmodus modus, float wunschgewicht) {
    // The flag stays true until the method returns, by any path, and silences the handlers while
    // the fields are filled.
    const QScopedValueRollback<bool> ende(wirdErzeugt_, true);
    modus_ = modus;
    const bool zunahme = modus == Verlaufsmodus::Zunahme;
    const person_typ& p = Personendaten;
    const float f = Faktor();
    setWindowTitle(Beschriftung(zunahme ? 160 : 133, zunahme ? "Weight gain" : "Weight loss"));
    Label1->setText(zunahme ? Beschriftung(1184, "Target weight (kg)") : Beschriftung(84, "Desired weight (kg)"));
    Label3->setText(Beschriftung(652, "Energy of the two diets") + QStringLiteral(" (") +
                    VonCp1252(EinheitProTag()) + QStringLiteral(")"));

    const int unten = MinDiaetenergie(f), oben = MaxDiaetenergie(f);
    for (Zahlfeld* d : {diaet1, diaet2}) {
        d->SetzePfeilbereich(unten, oben);
    }
    if (zunahme) {
        // A gain starts from energies derived from the requirement at the reference weight, not at
        // the present one. The target is 10 kg above the present weight, capped at MaxTippGewicht.
        const Diaetenergien v = Zunahmevorgaben(BerechneEnergiebedarf(p, Referenzgewicht(p)).Energiebedarfswert, f);
        energien_ = {v.diaet1, v.diaet2};
        SetzeWert(wunschgew, std::min(p.Gewicht + 10, MaxTippGewicht));
    } else {
        // A loss takes the diet energies stored in the settings, clamped into the fields' range,
        // so an out-of-range stored value still gives a valid start.
        energien_ = {std::clamp(static_cast<int>(Einstellungen.diaetEnergie1), unten, oben),
                     std::clamp(static_cast<int>(Einstellungen.diaetEnergie2), unten, oben)};
        // Rounded, and at least 1: an opening with the default of 0 gives a desired weight of 1.
        SetzeWert(wunschgew, std::max(1, static_cast<int>(std::lrint(wunschgewicht))));
    }
    Zielpfeile();
    SetzeWert(diaet1, energien_[0]);
    SetzeWert(diaet2, energien_[1]);

    // The work level and the extra activity are the energy window's: shown, not changed.
    for (QRadioButton* k : Arbeitsknoepfe()) k->setAutoExclusive(false);
    // Auto-exclusivity is off while setting the buttons. This lets every button end up unchecked
    // when PalProzent matches no level; otherwise the exclusive group would keep one checked.
    for (size_t i = 0; i < Arbeitsstufen.size(); ++i) {
        QSignalBlocker b(Arbeitsknoepfe()[i]);
        Arbeitsknoepfe()[i]->setChecked(Arbeitsstufen[i] == p.PalProzent);
    }
    for (QRadioButton* k : Arbeitsknoepfe()) k->setAutoExclusive(true);
    {
        QSignalBlocker b(ComboBox1);
        // Row 9 of the person's activities is the extra activity. A name not found in the list
        // gives index -1, and the name is shown as placeholder text instead.
        const std::string& name = p.Aktivitaeten[9].name;
        const int i = name.empty() ? -1 : ComboBox1->findText(VonCp1252(name), Qt::MatchExactly);
        QPalette farben = ComboBox1->palette();
        // The placeholder gets the normal text colour, so an activity missing from the list still
        // reads like an entry.
        farben.setColor(QPalette::PlaceholderText, farben.color(QPalette::ButtonText));
        ComboBox1->setPalette(farben);
        ComboBox1->setPlaceholderText(i < 0 ? VonCp1252(name) : QString());
        ComboBox1->setCurrentIndex(i);
    }
    SetzeWert(min, std::clamp(p.Aktivitaeten[9].minuten, 0, MinutenProTag));

    DrawSign();
}

Verlaufsdaten TGrafikFormG::Daten() const {
    const person_typ& p = Personendaten;
    Verlaufsdaten d;
    d.modus = modus_;
    d.person = p;
    d.ziel = wunschgew->value();
    d.energien = energien_;
    d.energieFaktor = Faktor();
    d.einheit = EnergieEinheit();
    const bool zunahme = modus_ == Verlaufsmodus::Zunahme;
    d.titel = Text(zunahme ? 160 : 133);
    // The work level line and the activity line appear in the chart only when they have content: a
    // level that ArbeitsstufenText knows, and an activity with minutes other than 0.
    if (const int stufe = ArbeitsstufenText(p.PalProzent); stufe != 0) {
        d.arbeitTitel = ZuCp1252(GroupBox1->title());
        d.arbeitStufe = Text(stufe);
    }
    if (p.Aktivitaeten[9].minuten != 0) {
        d.aktivitaet = AktivitaetsName(p.Aktivitaeten[9].name, true);
        // Example: 30 minutes with the label "min" gives "30 min".
        d.aktivitaetMinuten = std::to_string(p.Aktivitaeten[9].minuten) + " " + ZuCp1252(Label2->text());
    }
    d.wochen = Text(134);
    // The note for a target on the wrong side is always passed; BerechneVerlauf decides whether
    // the chart shows it.
    d.hinweis = Meldungstext(zunahme ? 1187 : 1186, zunahme ? "Enter a target weight above the present weight."
                                                             : "Enter a desired weight below the present weight.");
    return d;
}

void TGrafikFormG::DrawSign() {
    // The work level and row 9 may have changed in the energy window (or by its minute rule).
    const person_typ& p = Personendaten;
    // Only buttons that differ are touched, each with its signals blocked and exclusivity off for
    // a moment, so the sync never calls sehrleichtClick back.
    for (size_t i = 0; i < Arbeitsstufen.size(); ++i) {
        QRadioButton* k = Arbeitsknoepfe()[i];
        if (k->isChecked() == (Arbeitsstufen[i] == p.PalProzent)) continue;
        QSignalBlocker b(k);
        k->setAutoExclusive(false);
        k->setChecked(Arbeitsstufen[i] == p.PalProzent);
        k->setAutoExclusive(true);
    }
    if (min->value() != p.Aktivitaeten[9].minuten) SetzeWert(min, std::clamp(p.Aktivitaeten[9].minuten, 0, MinutenProTag));

    // The model and the picture are kept because PrintClick and Button1Click reuse them instead of
    // drawing again.
    grafik_ = BerechneVerlauf(Daten());
    bild_ = Verlaufsbild(grafik_);
    Image->setPixmap(QPixmap::fromImage(bild_));
}

void TGrafikFormG::sehrleichtClick() {
    if (wirdErzeugt_) return;
    Sanduhr sanduhr;
    // With no button checked the level is 100. If more than one were checked, the last one in the
    // loop would count.
    int pal = 100;
    const auto knoepfe = Arbeitsknoepfe();
    for (size_t i = 0; i < knoepfe.size(); ++i)
        if (knoepfe[i]->isChecked()) pal = Arbeitsstufen[i];
    const int i = ComboBox1->currentIndex();
    // A real entry picked from the list replaces any placeholder shown for an activity that was
    // not in the list.
    if (i >= 0) ComboBox1->setPlaceholderText(QString());
    const std::string eintrag = i >= 0 ? ZuCp1252(ComboBox1->itemText(i)) : std::string();
    energie_->SetzeArbeitUndZusatz(pal, eintrag, min->value());
    DrawSign();
}

double TGrafikFormG::GrenzeDerDiaeten() const {
    // The target is taken as at least 1 kg. Example: a requirement value of 8368 with factor 4.184
    // gives a limit of 2000 in the display unit.
    const int ziel = std::max(1, wunschgew->value());
    return BerechneEnergiebedarf(Personendaten, static_cast<float>(ziel)).Energiebedarfswert / Faktor();
}

void TGrafikFormG::diaet1Change() {
    if (wirdErzeugt_) return;
    // A diet that is to reach the weight must lie below (loss) or above (gain) the requirement
    // at that weight.
    const double grenze = GrenzeDerDiaeten();
    const int d1 = diaet1->value(), d2 = diaet2->value();
    // Below the lowest energy the chart keeps: still being typed ("1" of "1500"), or raised to
    // the lowest when the field is left; never drawn or stored as it stands.
    const int unten = MinDiaetenergie(Faktor());
    // Nothing is stored or drawn here; the editingFinished handler raises the value once the field
    // is left.
    if (d1 < unten || d2 < unten) return;
    if (modus_ == Verlaufsmodus::Abnahme) {
        // BegrenzeDiaeten may change the entries; corrected values are written back silently. The
        // settings and the drawn energies change only when it says they may be stored.
        const Diaetgrenze g = BegrenzeDiaeten(d1, d2, grenze);
        if (g.diaet1 != d1) SetzeWert(diaet1, g.diaet1);
        if (g.diaet2 != d2) SetzeWert(diaet2, g.diaet2);
        if (!g.speichern) return;
        Einstellungen.diaetEnergie1 = diaet1->value();
        Einstellungen.diaetEnergie2 = diaet2->value();
        energien_ = {diaet1->value(), diaet2->value()};
    } else {
        // A gain is drawn only when both diets exceed the requirement at the target. Example: with
        // a limit of 2400, entries of 2500 and 2300 leave the chart and energien_ as they were.
        if (!(d1 > grenze && d2 > grenze)) return;
        energien_ = {d1, d2};
    }
    DrawSign();
}

void TGrafikFormG::wunschgewChange() {
    if (wirdErzeugt_) return;
    DrawSign();
}

void TGrafikFormG::PrintClick() {
    // 600 dpi A4 landscape, as DruckeVerlauf expects; a cancelled print dialog ends the method
    // quietly.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setResolution(600);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!Dlg().DruckenMit(drucker, Text(621))) return;
    // A printer that will not start is raised as an I/O error for the caller to report.
    if (!DruckeVerlauf(drucker, grafik_)) throw EinAusgabeFehler("The printer could not be started.");
}

void TGrafikFormG::Button1Click() {
    // The copy is the screen picture of the last DrawSign, not a new rendering.
    QGuiApplication::clipboard()->setImage(bild_);
    ZeigeMeldung(Meldungstext(462, "The chart has been copied to the clipboard."));
}

}  // namespace kestrum
