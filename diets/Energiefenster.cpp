/*
 * Edits the shared Personendaten in the energy window and shows the energies, BMI and BMI bar
 * computed from it. Zahlfeld is a spin box whose arrows stay inside a narrower range than typing
 * allows, and which can show 0 as empty. Edits run through WertChange: it writes only the fields
 * that differ from gezeigt_, corrects the day's minutes, refills the fields with fuellt_ set,
 * recomputes in Anzeige, records the result in Uebernommen and announces PersonGeaendert. vorher_
 * keeps the person as it was when the window took it up; the main window is marked changed only
 * when the person differs from it. Observers registered when the file is loaded refresh the open
 * instance after a plan, person or settings change.
 */
#include "diets/Energiefenster.h"
#include "core/Befehlsnamen.h"
#include "core/Einstellungen.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Start.h"
#include "diets/Energiebericht.h"
#include "diets/GewichtsverlaufFenster.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

namespace kestrum {

namespace {

FensterRegistrierung<TEnergy> registrierung(befehle::Energiebedarf);

// The person of the plan was replaced or changed elsewhere: the window and its chart show it.
// A failure here is this window's and is reported; the announcing window goes on.
BeobachterRegistrierung neuerPlan(ereignisse::PlanGewechselt, [] {
    // Without an open instance nothing happens. true refreshes even when the person equals the one
    // shown.
    if (TEnergy* e = Einzelfenster<TEnergy>::Instanz()) Bewacht([e] { e->NimmPersonAuf(true); });
});
BeobachterRegistrierung anderePerson(ereignisse::PersonGeaendert, [] {
    // false lets NimmPersonAuf skip a person equal to the one already shown.
    if (TEnergy* e = Einzelfenster<TEnergy>::Instanz()) Bewacht([e] { e->NimmPersonAuf(false); });
});
// The energy unit may have changed.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    if (TEnergy* e = Einzelfenster<TEnergy>::Instanz()) Bewacht([e] { e->NimmEinstellungenAuf(); });
});

// The upper limit of every number field and of what Anzeigewert shows.
constexpr int kProgrammMax = 99999;

float Faktor() {
    const float f = Einstellungen.energieFaktor;
    // A factor of zero, a negative one or NaN counts as 1.
    return f > 0 ? f : 1.0f;
}

// An entry of a drop-down list, or (for a text the list does not hold) the text shown in it.
void ZeigeEintrag(QComboBox* c, const std::string& text) {
    // Signals are blocked, so setting the index here does not reach any handler.
    QSignalBlocker b(c);
    // The row's own activity, though not in the list, is as valid as a chosen one.
    QPalette farben = c->palette();
    // The placeholder gets the button text colour, so a name that is not in the list is not shown
    // greyed out.
    farben.setColor(QPalette::PlaceholderText, farben.color(QPalette::ButtonText));
    c->setPalette(farben);
    // An empty text or one that is not in the list gives index -1. The combo then shows the
    // placeholder, which holds the row's own name; a found entry clears the placeholder.
    const int i = text.empty() ? -1 : c->findText(VonCp1252(text), Qt::MatchExactly);
    c->setPlaceholderText(i < 0 ? VonCp1252(text) : QString());
    c->setCurrentIndex(i);
}

void SetzeWert(QSpinBox* s, int wert) {
    // The value is set with signals blocked, so a value filled in by the program never reaches
    // WertChange.
    if (s->value() == wert) return;
    QSignalBlocker b(s);
    s->setValue(wert);
}

// What a number field shows for a value of the person data.
int Anzeigewert(int wert) { return std::clamp(wert, 0, kProgrammMax); }

}  // namespace

// --- Zahlfeld ---

Zahlfeld::Zahlfeld(int pfeilVon, int pfeilBis, int tippVon, int tippBis, int schritt, bool leerBeiNull, QWidget* parent)
    : QSpinBox(parent),
      pfeilVon_(pfeilVon),
      pfeilBis_(pfeilBis),
      tippVon_(tippVon),
      tippBis_(tippBis),
      leerBeiNull_(leerBeiNull) {
    // The value range is 0 to 99999 for every field; the real limits come from validate and
    // stepBy.
    setRange(0, kProgrammMax);
    setSingleStep(schritt);
    // Text that is left invalid returns to the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAlignment(Qt::AlignRight);
}

void Zahlfeld::SetzePfeilbereich(int von, int bis) {
    pfeilVon_ = von;
    // bis is raised to von if it is lower, because std::clamp in stepBy needs the low bound to be
    // at most the high one.
    pfeilBis_ = std::max(von, bis);
}

// Stepping stays inside the arrow range. For example, for age (15 to 99) a step up from 0 gives
// clamp(1, 15, 99) = 15.
void Zahlfeld::stepBy(int schritte) { setValue(std::clamp(value() + schritte * singleStep(), pfeilVon_, pfeilBis_)); }

QValidator::State Zahlfeld::validate(QString& text, int& pos) const {
    (void)pos;
    const QString t = text.trimmed();
    // An empty field is final only for fields that show 0 as empty; for the others it is
    // Intermediate, and fixup puts the value back.
    if (t.isEmpty()) return leerBeiNull_ ? QValidator::Acceptable : QValidator::Intermediate;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return QValidator::Invalid;
    bool ok = false;
    const int v = t.toInt(&ok);
    // A value above the typing maximum, or one that overflows toInt, refuses the keystroke. A
    // value below the minimum stays Intermediate so that more digits can still follow.
    if (!ok || v > tippBis_) return QValidator::Invalid;
    if (v < tippVon_) return QValidator::Intermediate;
    return QValidator::Acceptable;
}

int Zahlfeld::valueFromText(const QString& text) const {
    const QString t = text.trimmed();
    // Empty text reads as 0.
    return t.isEmpty() ? 0 : t.toInt();
}

QString Zahlfeld::textFromValue(int wert) const { return leerBeiNull_ && wert == 0 ? QString() : QString::number(wert); }

// Intermediate text left behind is replaced by the text of the current value.
void Zahlfeld::fixup(QString& text) const { text = textFromValue(value()); }

// --- BMI bar ---

QImage BmiBalkenbild(const BmiBalken* b) {
    // The bar is green, red further than 10 px either side of the reference, with a 2 px blue mark
    // at the person's place. A null bar gives plain green. For example, with referenz 100 the red
    // parts are 0 to 90 and 110 to the end.
    QImage img(BmiBalkenBreite, BmiBalkenHoehe, QImage::Format_RGB32);
    img.fill(QColor(0, 255, 0));
    if (!b) return img;
    QPainter p(&img);
    const QColor rot(255, 0, 0), blau(0, 0, 255);
    // Stripes are cut to the image; a stripe that ends up empty or reversed is not drawn.
    auto streifen = [&](int von, int bis, const QColor& c) {
        von = std::clamp(von, 0, BmiBalkenBreite);
        bis = std::clamp(bis, 0, BmiBalkenBreite);
        if (bis > von) p.fillRect(QRect(von, 0, bis - von, BmiBalkenHoehe), c);
    };
    streifen(0, b->referenz - 10, rot);
    streifen(b->referenz + 10, BmiBalkenBreite, rot);
    streifen(b->marke - 1, b->marke + 1, blau);
    return img;
}

// --- the window ---

TEnergy::TEnergy() : Fenster("TEnergy", QSize(960, 540)) {
    auto* person = new QGroupBox(Beschriftung(561, "Personal data"), this);
    auto* pl = new QGridLayout(person);
    Name = new QLineEdit(person);
    Name->setObjectName("Name");
    Name->setMaxLength(MaxPersonName);
    PruefeCp1252(Name);
    // The first two numbers are the arrow range, the next two the typing range.
    Edit1 = new Zahlfeld(15, 99, MinPersonwert, MaxTippAlter, 1, false, person);
    Edit2 = new Zahlfeld(120, 250, MinPersonwert, MaxTippGroesse, 1, false, person);
    Edit3 = new Zahlfeld(30, 500, MinPersonwert, MaxTippGewicht, 1, false, person);
    // Body fat, waist and hip accept 0 and show it as an empty field.
    Edit4 = new Zahlfeld(0, 99, 0, MaxTippKoerperfett, 1, true, person);
    Edit5 = new Zahlfeld(0, 200, 0, MaxTippUmfang, 1, true, person);
    Edit6 = new Zahlfeld(0, 200, 0, MaxTippUmfang, 1, true, person);
    const char* namen[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    Zahlfeld* felder[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    for (int i = 0; i < 6; ++i) felder[i]->setObjectName(namen[i]);
    weiblich = new QRadioButton(Beschriftung(565, "female"), person);
    maennlich = new QRadioButton(Beschriftung(566, "male"), person);
    struct Feldzeile {
        int text;
        const char* vorgabe;
        QWidget* feld;
    };
    const Feldzeile zeilen[] = {{766, "Name", Name},          {562, "Age (years)", Edit1}, {563, "Height (cm)", Edit2},
                                {564, "Weight (kg)", Edit3},  {173, "Body fat (%)", Edit4}, {704, "Waist (cm)", Edit5},
                                {705, "Hip (cm)", Edit6}};
    int r = 0;
    for (const auto& z : zeilen) {
        auto* l = new QLabel(Beschriftung(z.text, z.vorgabe), person);
        l->setBuddy(z.feld);
        pl->addWidget(l, r, 0);
        pl->addWidget(z.feld, r, 1);
        // After the weight row (r == 3), the sex buttons get a row of their own. The ++r inside
        // and the one after it together skip that row.
        if (r == 3) {
            auto* g = new QHBoxLayout;
            g->addWidget(weiblich);
            g->addWidget(maennlich);
            g->addStretch(1);
            pl->addLayout(g, ++r, 1);
        }
        ++r;
    }
    // The button group keeps the two sex buttons exclusive of each other.
    auto* geschlecht = new QButtonGroup(this);
    geschlecht->addButton(weiblich);
    geschlecht->addButton(maennlich);

    RadioGroup1 = new QGroupBox(Beschriftung(755, "Work level"), this);
    auto* rl = new QVBoxLayout(RadioGroup1);
    sehrleicht = new QRadioButton(Beschriftung(762, "very light"), RadioGroup1);
    leicht = new QRadioButton(Beschriftung(756, "light"), RadioGroup1);
    mittel = new QRadioButton(Beschriftung(757, "moderate"), RadioGroup1);
    schwer = new QRadioButton(Beschriftung(758, "heavy"), RadioGroup1);
    sehrschwer = new QRadioButton(Beschriftung(763, "very heavy"), RadioGroup1);
    // The order of Arbeitsknoepfe must match Arbeitsstufen, which is indexed in step with it when
    // connecting and checking.
    for (QRadioButton* k : Arbeitsknoepfe()) rl->addWidget(k);

    // The activities: name, minutes, energy per day.
    auswahl_ = Aktivitaetsauswahl(Text(276), Text(278));
    auto* aktivitaeten = new QGroupBox(Beschriftung(570, "Activities during the day"), this);
    auto* al = new QGridLayout(aktivitaeten);
    al->addWidget(new QLabel(Beschriftung(572, "Activity"), aktivitaeten), 0, 0);
    auto* minutenKopf = new QLabel(Beschriftung(311, "min"), aktivitaeten);
    minutenKopf->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    al->addWidget(minutenKopf, 0, 1);
    Label16 = new QLabel(aktivitaeten);
    Label16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    al->addWidget(Label16, 0, 2);
    LU_Schlafen = new QLabel(aktivitaeten);
    LU_Essen = new QLabel(aktivitaeten);
    const char* lzNamen[] = {"LZ_Schlafen", "LZ_Essen",  "LZ_Leicht",   "LZ_Gehen",   "LZ_Fahrrad",
                             "LZ_Schwimmen", "LZ_Fitness", "LZ_Laufen12", "LZ_Laufen17"};
    // Rows 1 and 2 have fixed name labels, and rows 3 to 9 have drop-down lists ComboBox[0..6]. LZ
    // and Panel are indexed k - 1.
    for (int k = 1; k <= 9; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        QWidget* name = nullptr;
        if (k == 1) name = LU_Schlafen;
        else if (k == 2) name = LU_Essen;
        else {
            auto* c = new QComboBox(aktivitaeten);
            c->setObjectName(QStringLiteral("ComboBox%1").arg(k - 2));
            for (const std::string& e : auswahl_) c->addItem(VonCp1252(e));
            c->setMaxVisibleItems(24);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(28);
            ComboBox[static_cast<size_t>(k - 3)] = c;
            name = c;
        }
        al->addWidget(name, k, 0);
        // Minutes run from 0 to MinutenProTag in steps of 5.
        LZ[i] = new Zahlfeld(0, MinutenProTag, 0, MinutenProTag, 5, false, aktivitaeten);
        LZ[i]->setObjectName(lzNamen[i]);
        // The day is kept at 1440 minutes once the value is typed, not with each of its digits.
        LZ[i]->setKeyboardTracking(false);
        al->addWidget(LZ[i], k, 1);
        Panel[i] = new QLabel(aktivitaeten);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(k + 1));
        Panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Panel[i]->setMinimumWidth(70);
        al->addWidget(Panel[i], k, 2);
    }
    al->setColumnStretch(0, 1);

    // The results.
    auto* ergebnis = new QGroupBox(VonCp1252(ErgebnisUeberschrift()), this);
    auto* el = new QGridLayout(ergebnis);
    auto wertLabel = [ergebnis](const char* name) {
        auto* l = new QLabel(ergebnis);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    GU_Label = wertLabel("GU_Label");
    LU_Label = wertLabel("LU_Label");
    Summe_Label = wertLabel("Summe_Label");
    Empfehlung = wertLabel("Empfehlung");
    struct Ergebniszeile {
        int text;
        const char* vorgabe;
        QLabel* wert;
    };
    const Ergebniszeile ez[] = {{567, "Basal metabolic rate", GU_Label},
                                {568, "Activity energy", LU_Label},
                                {569, "Energy requirement", Summe_Label},
                                {743, "Recommended energy", Empfehlung}};
    r = 0;
    for (const auto& z : ez) {
        el->addWidget(new QLabel(Beschriftung(z.text, z.vorgabe), ergebnis), r, 0);
        el->addWidget(z.wert, r, 1);
        ++r;
    }
    QFont fett = Summe_Label->font();
    fett.setBold(true);
    Summe_Label->setFont(fett);
    // Anzeige fills these: Label42 the BMI band caption, Label52 the BMI, Label60 the reference
    // text, and Image1 the bar.
    Label42 = new QLabel(ergebnis);
    Label52 = wertLabel("Label52");
    Label52->setFont(fett);
    Label60 = new QLabel(ergebnis);
    Image1 = new QLabel(ergebnis);
    Image1->setFixedSize(BmiBalkenBreite, BmiBalkenHoehe);
    el->addWidget(Label42, r, 0);
    el->addWidget(Label52, r, 1);
    ++r;
    el->addWidget(Label60, r, 0);
    el->addWidget(Image1, r, 1, Qt::AlignRight);
    el->setColumnStretch(0, 1);

    Button1 = new QPushButton(Beschriftung(560, "Weight-&loss chart"), this);
    Button9 = new QPushButton(Beschriftung(303, "Weight-&gain chart"), this);
    Button2 = new QPushButton(Beschriftung(422, "&Print"), this);
    Button3 = new QPushButton(QStringLiteral("&Reset"), this);
    Button5 = new QPushButton(Beschriftung(290, "&Import from a plan..."), this);
    Info = new QPushButton(QStringLiteral("I&nfo"), this);
    BitBtn1 = new QPushButton(Beschriftung(774, "&Close"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Help"), this);

    auto* links = new QVBoxLayout;
    links->addWidget(person);
    links->addWidget(RadioGroup1);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(aktivitaeten);
    rechts->addWidget(ergebnis);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 2);
    oben->addLayout(rechts, 3);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button9, Button2, Button5, Button3, Info}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knoepfe);

    Verbinde(Name, &QLineEdit::textEdited, this, [this](const QString&) { NameGeaendert(); });
    // The person fields pass row 0. The minute fields pass their own row 1 to 9 to WertChange,
    // which hands it on to the minute correction.
    for (Zahlfeld* s : felder) Verbinde(s, &QSpinBox::valueChanged, this, [this](int) { WertChange(0); });
    Verbinde(maennlich, &QRadioButton::toggled, this, [this](bool) { WertChange(0); });
    for (int k = 1; k <= 9; ++k)
        Verbinde(LZ[static_cast<size_t>(k - 1)], &QSpinBox::valueChanged, this, [this, k](int) { WertChange(k); });
    // activated is emitted only for a choice made by the user, so the program's own
    // setCurrentIndex does not come here.
    for (int k = 1; k <= 7; ++k)
        Verbinde(ComboBox[static_cast<size_t>(k - 1)], QOverload<int>::of(&QComboBox::activated), this,
                 [this, k](int) { ComboBoxChange(k); });
    for (size_t i = 0; i < Arbeitsstufen.size(); ++i) {
        const int pal = Arbeitsstufen[i];
        // clicked, not toggled: the programmatic checks in Arbeitsknopf do not call
        // ArbeitsstufeClick.
        Verbinde(Arbeitsknoepfe()[i], &QRadioButton::clicked, this, [this, pal](bool) { ArbeitsstufeClick(pal); });
    }
    Verbinde(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    Verbinde(Button9, &QPushButton::clicked, this, [this](bool) { Button9Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
    Verbinde(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    Verbinde(Button5, &QPushButton::clicked, this, [this](bool) { Button5Click(); });
    Verbinde(Info, &QPushButton::clicked, this, [this](bool) { InfoClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { BitBtn2Click(); });

    // The person is taken before the first fill, so the changed mark starts from here.
    vorher_ = Personendaten;
    FormActivate();
}

TEnergy::~TEnergy() = default;

std::array<QRadioButton*, 5> TEnergy::Arbeitsknoepfe() const { return {sehrleicht, leicht, mittel, schwer, sehrschwer}; }

void TEnergy::Arbeitsknopf(int pal) {
    // Exclusive buttons cannot all be cleared one by one; a level of 100 checks none.
    for (QRadioButton* k : Arbeitsknoepfe()) k->setAutoExclusive(false);
    for (size_t i = 0; i < Arbeitsstufen.size(); ++i) {
        QSignalBlocker b(Arbeitsknoepfe()[i]);
        Arbeitsknoepfe()[i]->setChecked(Arbeitsstufen[i] == pal);
    }
    for (QRadioButton* k : Arbeitsknoepfe()) k->setAutoExclusive(true);
}

void TEnergy::ZeigeAktivitaet(int zeile) {
    // Rows 1 and 2 show their name as label text; rows 3 to 9 map to ComboBox[zeile - 3].
    const std::string& name = Personendaten.Aktivitaeten[zeile].name;
    if (zeile == 1) LU_Schlafen->setText(VonCp1252(name));
    else if (zeile == 2) LU_Essen->setText(VonCp1252(name));
    else ZeigeEintrag(ComboBox[static_cast<size_t>(zeile - 3)], name);
}

void TEnergy::FuelleFelder() {
    // fuellt_ stays true until the function returns, and is reset even when an exception is
    // thrown. Meanwhile WertChange and NimmPersonAuf return at once.
    const QScopedValueRollback<bool> ende(fuellt_, true);
    const person_typ& p = Personendaten;
    for (int k = 1; k <= 9; ++k) ZeigeAktivitaet(k);
    // The name is set only when it differs, so it is not rewritten under the cursor while the user
    // types.
    if (const QString name = VonCp1252(p.PersonName); Name->text() != name) {
        QSignalBlocker b(Name);
        Name->setText(name);
    }
    // Values are clamped to 0 to 99999, so values from a file outside that range can still be
    // shown.
    SetzeWert(Edit1, Anzeigewert(p.Alter));
    SetzeWert(Edit2, Anzeigewert(p.Groesse));
    SetzeWert(Edit3, Anzeigewert(p.Gewicht));
    SetzeWert(Edit4, Anzeigewert(p.Koerperfett));
    SetzeWert(Edit5, Anzeigewert(p.Taille));
    SetzeWert(Edit6, Anzeigewert(p.Huefte));
    {
        QSignalBlocker b1(weiblich), b2(maennlich);
        (p.Geschlecht == "m" ? maennlich : weiblich)->setChecked(true);
    }
    Arbeitsknopf(p.PalProzent);
    for (int k = 1; k <= 9; ++k) SetzeWert(LZ[static_cast<size_t>(k - 1)], Anzeigewert(p.Aktivitaeten[k].minuten));
}

// The fields are filled first, then the results are computed, then gezeigt_ takes the person.
void TEnergy::FormActivate() {
    FuelleFelder();
    Anzeige();
    Uebernommen();
}

void TEnergy::NimmEinstellungenAuf() {
    Anzeige();
    // The chart's diet energies are in the display unit: set up anew in the new one.
    if (grafik_ && grafik_->isVisible()) grafik_->NimmPersonAuf(true);
}

void TEnergy::NimmPersonAuf(bool neuerPlan) {
    // Ignored while the fields are being filled, and for an unchanged person unless a new plan
    // came.
    if (fuellt_ || (!neuerPlan && GleichePerson(Personendaten, gezeigt_))) return;
    // This window's changes are measured from the person as it now is.
    vorher_ = Personendaten;
    FormActivate();
    if (grafik_ && grafik_->isVisible()) grafik_->NimmPersonAuf(neuerPlan);
}

void TEnergy::NameGeaendert() {
    // "#" separates the fields of the plan's person line.
    QString t = Name->text();
    if (t.contains(QLatin1Char('#'))) {
        const int pos = Name->cursorPosition();
        t.replace(QLatin1Char('#'), QLatin1Char(' '));
        QSignalBlocker b(Name);
        Name->setText(t);
        // setText moves the cursor to the end, so its old position is put back.
        Name->setCursorPosition(pos);
    }
    // The name is cut to MaxPersonName bytes after conversion to CP1252.
    Personendaten.PersonName = ZuCp1252(t).substr(0, MaxPersonName);
    Uebernommen();
    Anzeige();
    Melde(ereignisse::PersonGeaendert);
}

void TEnergy::WertChange(int zeile) {
    if (fuellt_) return;
    // Only what the user changed here is written: the other fields may show person data that
    // another window has changed since.
    person_typ& p = Personendaten;
    const person_typ g = gezeigt_;
    auto feld = [](const Zahlfeld* f, int& wert, int gezeigt) {
        // A field is written only when its value differs from what was shown for it. For example,
        // if the age shown was 40 and the field now holds 41, Alter becomes 41, while a height
        // another window changed meanwhile stays as it is.
        if (f->value() != Anzeigewert(gezeigt)) wert = f->value();
    };
    feld(Edit1, p.Alter, g.Alter);
    feld(Edit2, p.Groesse, g.Groesse);
    feld(Edit3, p.Gewicht, g.Gewicht);
    feld(Edit4, p.Koerperfett, g.Koerperfett);
    feld(Edit5, p.Taille, g.Taille);
    feld(Edit6, p.Huefte, g.Huefte);
    if (maennlich->isChecked() != (g.Geschlecht == "m")) p.Geschlecht = maennlich->isChecked() ? "m" : "w";

    // neu starts from the person's current minutes; only the rows whose field changed are
    // replaced.
    Tagesminuten neu = MinutenVon(p);
    bool minuten = false;
    for (size_t i = 0; i < 9; ++i) {
        if (LZ[i]->value() == Anzeigewert(g.Aktivitaeten[static_cast<int>(i) + 1].minuten)) continue;
        neu[i] = LZ[i]->value();
        minuten = true;
    }
    if (minuten) {
        // The correction gets the old and the new minutes, the PAL and the edited row. When it
        // reports that minutes were cut it beeps, and its result is written to all nine rows.
        const Minutenkorrektur k = KorrigiereTagesminuten(MinutenVon(p), neu, p.PalProzent, zeile);
        if (k.gekuerzt) QApplication::beep();
        for (int z = 1; z <= 9; ++z) p.Aktivitaeten[z].minuten = k.minuten[static_cast<size_t>(z - 1)];
    }
    // Refilling shows the corrected minutes in place of what was typed.
    FuelleFelder();
    Anzeige();
    Uebernommen();
    Melde(ereignisse::PersonGeaendert);
    // The open chart redraws with the changed person.
    if (grafik_ && grafik_->isVisible()) grafik_->DrawSign();
}

void TEnergy::Anzeige() {
    const person_typ& p = Personendaten;
    setWindowTitle(p.PersonName.empty() ? Beschriftung(228, "Energy requirement")
                                        : Beschriftung(228, "Energy requirement") + QStringLiteral(": ") +
                                              VonCp1252(p.PersonName));
    Label16->setText(VonCp1252(EinheitProTag()));
    LU_Schlafen->setText(VonCp1252(p.Aktivitaeten[1].name));
    LU_Essen->setText(VonCp1252(p.Aktivitaeten[2].name));
    // Nothing is computed without a height and a weight (a plan file may hold 0).
    if (!PersonRechenbar(p)) {
        // Without usable data, all values are cleared. The band and reference texts, which need
        // only the age, are still shown, and the bar is plain green.
        for (QLabel* l : Panel) l->clear();
        for (QLabel* l : {GU_Label, LU_Label, Summe_Label, Empfehlung, Label52}) l->clear();
        Label42->setText(VonCp1252(BmiBandText(p.Alter)));
        Label60->setText(VonCp1252(ReferenzBmiText(p.Alter)));
        ZeichneBalken(nullptr);
        return;
    }
    // Every shown string comes from BerechneEnergieanzeige, in the unit of the current factor.
    const Energieanzeige a = BerechneEnergieanzeige(p, Faktor());
    for (size_t i = 0; i < 9; ++i) Panel[i]->setText(VonCp1252(OhneAnfLeer(a.zeilen[i])));
    GU_Label->setText(VonCp1252(a.grundumsatz));
    LU_Label->setText(VonCp1252(a.leistungsumsatz));
    Summe_Label->setText(VonCp1252(a.summe));
    Empfehlung->setText(VonCp1252(a.empfehlung));
    Label52->setText(VonCp1252(a.bmiText));
    Label42->setText(VonCp1252(a.bandText));
    Label60->setText(VonCp1252(a.referenzText));
    ZeichneBalken(&a.balken);
}

void TEnergy::ZeichneBalken(const BmiBalken* b) {
    // The image is kept in balken_ while the label shows a pixmap made from it.
    balken_ = BmiBalkenbild(b);
    Image1->setPixmap(QPixmap::fromImage(balken_));
}

void TEnergy::Uebernommen() {
    gezeigt_ = Personendaten;
    // This only ever sets the changed mark; it is never cleared here.
    if (Main && !GleichePerson(Personendaten, vorher_)) Main->SetzeGeaendert(true);
}

void TEnergy::ComboBoxChange(int k) {
    QComboBox* c = ComboBox[static_cast<size_t>(k - 1)];
    const int i = c->currentIndex();
    // -1 means no entry was chosen; nothing changes.
    if (i < 0) return;
    c->setPlaceholderText(QString());
    energie_typ& a = Personendaten.Aktivitaeten[k + 2];
    const std::string eintrag = ZuCp1252(c->itemText(i));
    // A heading or an empty entry counts nothing; the row keeps its name.
    if (const auto rate = RateAusEintrag(eintrag)) {
        a.name = eintrag;
        a.rate = *rate;
    } else {
        // A rate of 0 leaves the old name in place.
        a.rate = 0;
    }
    WertChange(0);
}

void TEnergy::ArbeitsstufeClick(int pal) {
    Personendaten.PalProzent = pal;
    Arbeitsknopf(pal);
    // The level stands for the working day: the sitting minutes go to sleep.
    if (LZ[1]->value() != 0) SetzeWert(LZ[1], 0);
    WertChange(2);
}

void TEnergy::SetzeArbeitUndZusatz(int pal, const std::string& eintrag, int minuten) {
    person_typ& p = Personendaten;
    // A pal of 100 keeps the current level. A new level goes through ArbeitsstufeClick; otherwise,
    // with a level already set, row 2 is cleared the same way.
    if (pal != 100 && pal != p.PalProzent) ArbeitsstufeClick(pal);
    else if (p.PalProzent != 100 && LZ[1]->value() != 0) {
        SetzeWert(LZ[1], 0);
        WertChange(2);
    }
    if (!eintrag.empty()) {
        energie_typ& a = p.Aktivitaeten[9];
        if (const auto rate = RateAusEintrag(eintrag)) {
            a.name = eintrag;
            a.rate = *rate;
        } else {
            a.rate = 0;
        }
        ZeigeAktivitaet(9);
    }
    // Negative minutes become 0. WertChange(9) then corrects the day with row 9 as the edited one.
    SetzeWert(LZ[8], std::max(0, minuten));
    WertChange(9);
}

bool TEnergy::SetzeAktivitaetenZurueck() {
    // When the user declines, nothing is reset and false is returned.
    if (!FrageJaNein(Meldungstext(571, "Reset the activities and the work level to their defaults?"))) return false;
    InitAktivitaeten();
    FormActivate();
    return true;
}

void TEnergy::Button3Click() {
    if (!SetzeAktivitaetenZurueck()) return;
    // SetzeAktivitaetenZurueck announces nothing itself, so the caller does it; the import
    // announces only once.
    Melde(ereignisse::PersonGeaendert);
    if (grafik_ && grafik_->isVisible()) grafik_->DrawSign();
}

void TEnergy::InfoClick() {
    std::string t;
    // Texts 395 to 400 are joined by newlines, and empty ones are skipped.
    for (int n = 395; n <= 400; ++n) {
        if (Text(n).empty()) continue;
        if (!t.empty()) t += "\n";
        t += Text(n);
    }
    ZeigeMeldung(t);
}

TGrafikFormG* TEnergy::Grafik() {
    // The chart is created on first use, with this window as its parent.
    if (!grafik_) grafik_ = new TGrafikFormG(this);
    return grafik_.data();
}

void TEnergy::Button1Click() {
    const person_typ& p = Personendaten;
    if (!PersonRechenbar(p)) return;
    const auto wunsch = AbnahmeWunschgewicht(p);
    // Without a wish weight there is a message and no chart.
    if (!wunsch) {
        ZeigeMeldung(Meldungstext(119, "The weight is no more than 1 kg above the lower end of the desirable BMI "
                                       "range for this age: a weight-loss chart is not advisable."));
        return;
    }
    Grafik()->Oeffne(Verlaufsmodus::Abnahme, *wunsch);
}

void TEnergy::Button9Click() {
    if (!PersonRechenbar(Personendaten)) return;
    Grafik()->Oeffne(Verlaufsmodus::Zunahme);
}

void TEnergy::Button2Click() {
    if (!PersonRechenbar(Personendaten)) {
        ZeigeMeldung(Meldungstext(95, "The weight assessment needs a height above 100 cm and a weight; please add "
                                      "them to the personal data."));
        return;
    }
    Energiebericht(Personendaten, Faktor());
}

void TEnergy::Button5Click() {
    namespace fs = std::filesystem;
    std::string ordner = Einstellungen.letzterOrdner;
    // The settings hold 80 characters: a longer folder comes back cut off.
    std::error_code ec;
    // An empty folder, or one that is no directory, falls back to the program folder. The
    // error_code overload keeps is_directory from throwing.
    if (ordner.empty() || !fs::is_directory(ordner, ec)) ordner = Programmordner;
    auto pfad = Dlg().DateiOeffnen(Meldungstext(291, "Import the personal data of a plan"), ordner,
                                   "Plan (*.epl);;All files (*)");
    // Nothing happens when the dialog is cancelled or returns an empty path.
    if (!pfad || pfad->empty()) return;
    SetzeLetztenOrdner(Einstellungen.letzterOrdner, fs::path(*pfad).parent_path().string());
    // Read before anything is reset: a file that is no plan or cannot be read changes nothing.
    // The one plan reader: a damaged line A is named, and what it cannot give is a new plan's.
    const Plandaten d = LiesPlandaten(*pfad, NeuePlanperson());
    const bool mitPerson = d.mitPerson;
    std::optional<AnthroFelder> anthro;
    if (d.mitAnthro) anthro = d.anthro;
    const std::string info = d.person.PlanInfo;

    // The other windows and the chart hear of the person once, when it is imported.
    SetzeAktivitaetenZurueck();
    // The person line onto the person as the reset left it; what it does not hold stays.
    person_typ neu = Personendaten;
    // The file's person replaces the reset one only when the file holds a person line. PlanInfo is
    // taken from the file data in either case.
    if (mitPerson) neu = d.person;
    neu.PlanInfo = info;
    Personendaten = neu;
    // The anthropometric fields are applied only when the file had them.
    if (anthro) UebernehmeAnthro(*anthro);
    FormActivate();
    Melde(ereignisse::PersonGeaendert);
    if (Main) Main->ZeigeTageUndGruppe();
    if (grafik_ && grafik_->isVisible()) grafik_->NimmPersonAuf(true);
    // A file without a person gets message 1188; otherwise the reader's report is shown.
    if (!mitPerson) ZeigeMeldung(Meldungstext(1188, "The file holds no personal data: nothing was imported."));
    else ZeigeLesebericht(d.auswertungsbericht);
}

void TEnergy::BitBtn1Click() { close(); }

void TEnergy::BitBtn2Click() { ZeigeHilfe("energie.html"); }

void TEnergy::BeimOeffnen() {
    vorher_ = Personendaten;
    FormActivate();
}

void TEnergy::changeEvent(QEvent* e) {
    Fenster::changeEvent(e);
    // Back from a window that changed the person without saying so: show them.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) NimmPersonAuf(false);
}

void TEnergy::closeEvent(QCloseEvent* e) {
    Bewacht([this] {
        // Minutes still being typed count as typed. The name was taken with every key: a field
        // that shows the person of a plan replaced meanwhile writes nothing.
        if (auto* s = qobject_cast<QAbstractSpinBox*>(focusWidget())) s->interpretText();
        if (grafik_) grafik_->close();
        if (Main) {
            // The reference intake follows the person: the analysis box is built anew.
            AngezeigteEnergie = -1;
            Main->FormActivate();
        }
    });
    // The base close handling runs after the guarded steps.
    Fenster::closeEvent(e);
}

}  // namespace kestrum
