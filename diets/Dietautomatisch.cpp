/*
 * Window for the automatic diet. The constructor builds the form and connects the buttons.
 * FormActivate resets the fields and reads the template's carbohydrate share on every opening, and
 * a settings observer keeps the energy unit and the offered nutrients current. Edit1Change turns
 * bread units into an energy and a carbohydrate target, and Wunsch collects all choices.
 * OKBtnClick reads the template again, composes the plans and shows the messages the composition
 * returns. Then, once the plan window lets its plan go, it writes the plan file, shows the listing
 * and hands the file to the plan window.
 */
#include "diets/Dietautomatisch.h"

#include "core/Anthro.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Person.h"
#include "diets/DiaetUebergabe.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "plan/PlanModell.h"
#include "plan/Plandatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kestrum {

namespace {

FensterRegistrierung<TDietautomatisch> registrierung(befehle::Diaetautomatisch);
// The further nutrients offered are the selected ones; the energy is in the display unit.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    // The observer does nothing while no instance of the window exists.
    if (TDietautomatisch* d = Einzelfenster<TDietautomatisch>::Instanz()) Bewacht([d] { d->NimmEinstellungenAuf(); });
});

// A factor of zero or below counts as 1, so the divisions by the factor here never divide by zero.
float Faktor() { return Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f; }

// Trims the text, then converts it from Cp1252 for display.
QString Getrimmt(const std::string& s) { return VonCp1252(OhneAnfLeer(OhneEndLeer(s))); }

std::string Vorlagenpfad() { return Programmordner + Diaetvorlagendatei; }

}  // namespace

TDietautomatisch::TDietautomatisch() : Fenster("TDietautomatisch", QSize(520, 440)) {
    auto* senkrecht = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    Label2 = new QLabel(this);
    MaskEdit1 = new QLineEdit(this);
    // The energy field takes whole numbers 0..99999, at most five characters.
    MaskEdit1->setValidator(new QIntValidator(0, 99999, MaskEdit1));
    MaskEdit1->setMaxLength(5);
    form->addRow(Label2, MaskEdit1);

    Label3 = new QLabel(Beschriftung(599, "Diabetes: bread units"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setValidator(new QIntValidator(0, 999, Edit1));
    form->addRow(Label3, Edit1);

    Label4 = new QLabel(Beschriftung(600, "Further nutrient"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setPlaceholderText(Beschriftung(0, "(none)"));
    form->addRow(Label4, ComboBox1);

    Label5 = new QLabel(Beschriftung(601, "Amount per day"), this);
    MaskEdit3 = new QLineEdit(this);
    MaskEdit3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}([.,][0-9]{0,2})?")), MaskEdit3));
    form->addRow(Label5, MaskEdit3);

    Label7 = new QLabel(Beschriftung(602, "Number of plans to make"), this);
    Edit2 = new QSpinBox(this);
    // The spin box keeps the number of plans within 1..MaxAutomatikplaene, the same range OK
    // clamps the person's days to.
    Edit2->setRange(1, MaxAutomatikplaene);
    Edit2->setValue(1);
    form->addRow(Label7, Edit2);
    senkrecht->addLayout(form);

    auto* mitte = new QHBoxLayout;
    auto* GroupBox1 = new QGroupBox(Beschriftung(603, "Kind of diet"), this);
    auto* art = new QVBoxLayout(GroupBox1);
    const std::pair<int, const char*> arten[] = {
        {604, "No restrictions"}, {605, "Optimal"}, {606, "Moderate"}, {607, "Usual"}};
    // Index 0 of RadioButton and CheckBox stays unused, so the indices match the Delphi-style
    // numbering in the header comments.
    for (size_t i = 0; i < 4; ++i) {
        RadioButton[i + 1] = new QRadioButton(Beschriftung(arten[i].first, arten[i].second), GroupBox1);
        art->addWidget(RadioButton[i + 1]);
    }
    // No restrictions is the default kind. Wunsch also falls back to it when none of buttons 2..4
    // is checked.
    RadioButton[1]->setChecked(true);
    mitte->addWidget(GroupBox1);

    auto* einschraenkungen = new QVBoxLayout;
    const std::pair<int, const char*> checks[] = {
        {608, "Vegetarian"}, {609, "Low in cholesterol"}, {610, "No animal protein"}, {611, "Gluten-free"}};
    for (size_t i = 0; i < 4; ++i) {
        CheckBox[i + 1] = new QCheckBox(Beschriftung(checks[i].first, checks[i].second), this);
        einschraenkungen->addWidget(CheckBox[i + 1]);
    }
    einschraenkungen->addStretch(1);
    mitte->addLayout(einschraenkungen);
    senkrecht->addLayout(mitte);

    auto* GroupBox2 = new QGroupBox(Beschriftung(612, "Output as"), this);
    auto* ausgabe = new QHBoxLayout(GroupBox2);
    RadioButton[5] = new QRadioButton(Beschriftung(613, "Day plans"), GroupBox2);
    RadioButton[6] = new QRadioButton(Beschriftung(614, "Meals"), GroupBox2);
    RadioButton[5]->setChecked(true);
    ausgabe->addWidget(RadioButton[5]);
    ausgabe->addWidget(RadioButton[6]);
    ausgabe->addStretch(1);
    senkrecht->addWidget(GroupBox2);
    senkrecht->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    OKBtn = new QPushButton(Beschriftung(0, "OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Beschriftung(0, "Cancel"), this);
    BitBtn1 = new QPushButton(Beschriftung(0, "&Help"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    knoepfe->addWidget(BitBtn1);
    senkrecht->addLayout(knoepfe);

    Verbinde(Edit1, &QLineEdit::textEdited, this, [this](const QString&) { Edit1Change(); });
    Verbinde(OKBtn, &QPushButton::clicked, this, [this](bool) { OKBtnClick(); });
    Verbinde(CancelBtn, &QPushButton::clicked, this, [this](bool) { CancelBtnClick(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    // Called here as well as in BeimOeffnen, so a fresh window already has its defaults and
    // carbohydrate share.
    FormActivate();
}

// The command's arguments are ignored; all setup happens in BeimOeffnen.
void TDietautomatisch::Oeffnen(const Befehlsargumente&) {}

void TDietautomatisch::BeimOeffnen() { FormActivate(); }

void TDietautomatisch::FormActivate() {
    setWindowTitle(Beschriftung(225, "Automatic diet"));
    ZeigeEinstellungen();
    // After each opening, no further nutrient is chosen, even if FuelleNaehrstoffe kept an earlier
    // choice.
    ComboBox1->setCurrentIndex(-1);
    // The default energy is 8368 divided by the current factor, written with width 5 and no
    // decimals, then trimmed.
    MaskEdit1->setText(Getrimmt(ZahlToStr(8368.0 / Faktor(), 5, 0)));
    // Records the factor the shown energy is in, so NimmEinstellungenAuf can convert it when the
    // factor changes.
    faktor_ = Faktor();
    Edit1->clear();
    MaskEdit3->clear();
    // Lets the carbohydrate messages of Edit1Change show once again per opening.
    ohneKhGemeldet_ = false;
    // The carbohydrate share for bread units; the template itself is read again by OK.
    khAnteil_ = 0;
    // If reading fails, khAnteil_ stays 0 and bread units are then refused with message 740.
    try {
        khAnteil_ = KohlenhydratAnteil(LiesZeilen(Vorlagenpfad()));
    } catch (const EinAusgabeFehler& f) {
        ZeigeFehler(Meldungstext(736, "The template of the automatic diet cannot be read:") + "\n" + f.what());
    }
}

void TDietautomatisch::ZeigeEinstellungen() {
    // The unit shown is that of nutrient 1 in the nutrient table.
    Label2->setText(Beschriftung(598, "Energy of the diet") + " " + Getrimmt(NaehrstoffTabelle[1].einheit));
    FuelleNaehrstoffe();
}

void TDietautomatisch::FuelleNaehrstoffe() {
    const int i = ComboBox1->currentIndex();
    // Remembers the nutrient number, not the index, of the current entry; 0 means nothing was
    // chosen.
    const int vorher = i >= 0 && i < static_cast<int>(naehrstoffe_.size()) ? naehrstoffe_[static_cast<size_t>(i)] : 0;
    ComboBox1->clear();
    naehrstoffe_.clear();
    for (int k : AktuelleAuswahl()) {
        // Numbers outside 1..MaxNaehrstoffe in the selection are skipped, so they never reach
        // NaehrstoffTabelle.
        if (k < 1 || k > MaxNaehrstoffe) continue;
        const naehrstoff_typ& n = NaehrstoffTabelle[k];
        ComboBox1->addItem(VonCp1252(n.kurzname + " (" + OhneEndLeer(n.einheit) + ")"));
        naehrstoffe_.push_back(k);
    }
    const auto da = std::find(naehrstoffe_.begin(), naehrstoffe_.end(), vorher);
    // The earlier nutrient is chosen again at its new position if it is still offered, otherwise
    // nothing. For example, nutrient 5 at index 2 becomes index 1 when the selection is now [1,
    // 5].
    ComboBox1->setCurrentIndex(vorher != 0 && da != naehrstoffe_.end() ? static_cast<int>(da - naehrstoffe_.begin()) : -1);
}

void TDietautomatisch::NimmEinstellungenAuf() {
    // The energy typed keeps its meaning in the new unit.
    const float neu = Faktor();
    // An unparsable energy gives -1 and is left as it is.
    const int energie = StrToIntVorgabe(ZuCp1252(MaskEdit1->text()), -1);
    if (energie >= 0 && faktor_ != neu)
        MaskEdit1->setText(Getrimmt(ZahlToStr(static_cast<double>(energie) * faktor_ / neu, 5, 0)));
    faktor_ = neu;
    ZeigeEinstellungen();
}

void TDietautomatisch::Edit1Change() {
    const std::string text = OhneAnfLeer(OhneEndLeer(ZuCp1252(Edit1->text())));
    // An emptied field changes nothing else, and neither the energy nor the target is cleared.
    if (text.empty()) return;
    const int b = StrToIntVorgabe(text, -1);
    // A negative or unparsable number clears the field and leaves the other fields untouched.
    if (b < 0) {
        Edit1->clear();
        return;
    }
    // Both carbohydrate messages share ohneKhGemeldet_, so once either one has shown, neither
    // shows again until FormActivate resets the flag.
    if (khAnteil_ <= 0) {
        if (!ohneKhGemeldet_)
            ZeigeMeldung(Meldungstext(740, "The template gives no carbohydrate share (line 7 of autodiet.dat), so "
                                           "bread units cannot be turned into energy."));
        ohneKhGemeldet_ = true;
        return;
    }
    // The energy is set before the nutrient check below, so bread units still set the energy when
    // carbohydrate is not offered.
    MaskEdit1->setText(Getrimmt(ZahlToStr(EnergieDerBroteinheiten(b, Faktor(), khAnteil_), 4, 0)));
    // Looks for nutrient number 5, the one message 741 calls carbohydrate, among the offered
    // entries.
    const auto kh = std::find(naehrstoffe_.begin(), naehrstoffe_.end(), 5);
    if (kh == naehrstoffe_.end()) {
        if (!ohneKhGemeldet_)
            ZeigeMeldung(Meldungstext(741, "Carbohydrate is not in the nutrient selection, so the bread units set the "
                                           "energy only."));
        ohneKhGemeldet_ = true;
        return;
    }
    ComboBox1->setCurrentIndex(static_cast<int>(kh - naehrstoffe_.begin()));
    // Chooses that nutrient and fills its daily target from the bread units, width 3 and no
    // decimals.
    MaskEdit3->setText(Getrimmt(ZahlToStr(KohlenhydratDerBroteinheiten(b), 3, 0)));
}

Diaetwunsch TDietautomatisch::Wunsch() const {
    Diaetwunsch w;
    w.energie = StrToIntVorgabe(ZuCp1252(MaskEdit1->text()), 0);
    // An energy below 1, including an empty field, falls back to 8368 divided by the factor,
    // rounded half to even.
    if (w.energie < 1) w.energie = static_cast<int>(RundeHalbGerade(8368.0L / Faktor()));
    const int i = ComboBox1->currentIndex();
    // With no entry chosen, naehrstoff keeps Diaetwunsch's default.
    if (i >= 0 && static_cast<size_t>(i) < naehrstoffe_.size()) w.naehrstoff = naehrstoffe_[static_cast<size_t>(i)];
    const std::string menge = OhneAnfLeer(OhneEndLeer(ZuCp1252(MaskEdit3->text())));
    const float a = menge.empty() ? 0.0f : StrToZahl(menge);
    // An unparsable or negative target counts as 0.
    w.menge = a == Ungueltig || a < 0 ? 0.0f : a;
    w.plaene = Edit2->value();
    w.art = RadioButton[2]->isChecked()   ? Diaetart::Optimal
            : RadioButton[3]->isChecked() ? Diaetart::Moderat
            : RadioButton[4]->isChecked() ? Diaetart::Ueblich
                                          : Diaetart::Keine;
    w.vegetarisch = CheckBox[1]->isChecked();
    w.cholesterinarm = CheckBox[2]->isChecked();
    w.tierEiweissfrei = CheckBox[3]->isChecked();
    w.glutenfrei = CheckBox[4]->isChecked();
    // Day plans unless Meals is checked.
    w.tagesplaene = !RadioButton[6]->isChecked();
    return w;
}

void TDietautomatisch::OKBtnClick() {
    const Diaetwunsch w = Wunsch();
    Automatikergebnis r;
    {
        // The hourglass covers reading the template, composing the plans and the message loop, and
        // ends with this block.
        Sanduhr sanduhr;
        // A template that cannot be used ends here with its line: nothing is written.
        const Diaetvorlage v = LiesDiaetvorlage(LiesZeilen(Vorlagenpfad()));
        // Uses the generator tests place in Zufall if there is one, otherwise the program's
        // generator.
        r = ErstelleAutomatischeDiaet(v, w, Faktor(), Zufall ? *Zufall : ProgrammZufall());
        bool zeigen = true;
        for (const Automatikmeldung& m : r.meldungen) {
            // Answering No ends the loop, so no later message of this result is shown, whatever
            // its kind.
            if (!zeigen) break;
            std::string text;
            if (m.art == Automatikmeldung::MahlzeitFehlt)
                text = Meldungstext(114, "A meal could not be put together from the template: one of its groups of "
                                         "foods has nothing that suits the diet chosen, so the meal is left out of "
                                         "this plan. Show further messages of this kind?");
            else if (m.art == Automatikmeldung::ZielVerfehlt)
                text = Meldungstext(115, "The target of the further nutrient was not reached in this plan within 201 "
                                         "passes; the amounts of the last pass are kept. Show further messages of "
                                         "this kind?");
            else
                text = Meldungstext(733, "A meal has no energy in the food table, so it keeps the template's amounts. "
                                         "Show further messages of this kind?");
            text += "\n" + Ersetze(Meldungstext(742, "Plan %1"), {std::to_string(m.plan)});
            // m.mahlzeit counts the template's meals from 1; 0 means the message names no meal.
            if (m.mahlzeit > 0) text += ": " + v.mahlzeiten[static_cast<size_t>(m.mahlzeit - 1)].name;
            zeigen = Dlg().Meldung(text, MeldungsArt::Bestaetigung, Knoepfe::JaNein) == Knopf::Ja;
        }
    }
    // The plan window's changes first: saved as dietauto.epl afterwards, they would replace these
    // plans. A cancelled save keeps this window and what was typed.
    if (!PlanDarfWeichen()) return;
    person_typ person = Personendaten;
    // The person's days are the number of plans, clamped to 1..MaxAutomatikplaene.
    person.Tage = std::clamp(w.plaene, 1, MaxAutomatikplaene);
    std::string text = VerbindeZeilen(r.planzeilen);
    SchreibePersonZeilen(text, person, AnthroZeilenFelder());
    const std::string ziel = Programmordner + Diaetautomatischplan;
    SchreibeDateiSicher(ziel, text);
    // The \pard is appended to the composition's listing before it goes into Dokument.
    Dokument = r.rtf + "\\pard ";
    // The window closes before the listing is shown and the written file is handed to the plan
    // window.
    close();
    ZeigeRtf();
    UebergibPlan(ziel);
}

void TDietautomatisch::CancelBtnClick() { close(); }

void TDietautomatisch::BitBtn1Click() { ZeigeHilfe("automatische_diaet.html"); }

}  // namespace kestrum
