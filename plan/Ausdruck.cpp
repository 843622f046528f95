/*
 * Builds the counselling letter. The command lays an RTF head with the title and introduction into
 * the global Dokument, runs the plan report, and opens one Tausdruck window that keeps its own
 * copy of the result. The window fills its fields from the person data and settings through Zeige.
 * Zeige compares what the fields hold (Ist) with what the window last showed (gezeigt_), so a
 * user's edits survive refreshes from the observers and from reactivation. Edits to the measures
 * and sex go straight into Personendaten, and the diet energies are held below the energy
 * requirement. OK stores the section choices, rebuilds the report when the plan, settings or
 * reference person changed, trims the copy with the string functions and hands it to
 * Beratungsbrief; fuellt_ keeps the change handlers quiet while the window writes its own fields.
 */
#include "plan/Ausdruck.h"
#include "platform/Dialoge.h"
#include "fenster/Fenster.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Energie.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Person.h"
#include "core/Rtf.h"
#include "core/Zustand.h"
#include "plan/Main.h"
#include "plan/Planbericht.h"
#include "platform/Cp1252.h"
#include "platform/Hilfe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrum {

// Guarded pointer: Qt sets it to null when the window is destroyed, so the observers below can
// test it before use.
QPointer<Tausdruck> ausdruck;

namespace {

// The line of 69 '=' that opens the plan's sections; Analysemarke begins with it too.
const std::string kGleich(69, '=');

// Erases n characters from pos, capped at the string's end by std::string::erase; a search that
// found nothing (npos) leaves the string unchanged.
std::string Entferne(std::string s, size_t pos, size_t n) {
    if (pos != std::string::npos) s.erase(pos, n);
    return s;
}

// A field with an up-down: typing is free (the letter reads what is typed), the arrows keep to
// the up-down's range.
class UpDown : public QSpinBox {
public:
    // The range set on the widget is wide (from 0 or below up to 99999) so that any typed value is
    // accepted; von and bis only bound the arrow steps.
    UpDown(int von, int bis, int schritt, bool leerBeiNull, QWidget* parent)
        : QSpinBox(parent), von_(von), bis_(bis) {
        setRange(std::min(0, von), 99999);
        setSingleStep(schritt);
        // Not given (0) shows as an empty field.
        if (leerBeiNull) setSpecialValueText(QStringLiteral(" "));
    }
    // An arrow press from a value outside von..bis lands inside it: with 120..250 and a typed 100,
    // one step up gives clamp(101, 120, 250) = 120.
    void stepBy(int schritte) override {
        int v = std::clamp(value() + schritte * singleStep(), von_, bis_);
        setValue(v);
    }

private:
    int von_, bis_;
};

// On reset the window is deleted at once and the pointer cleared, so no observer reaches a stale
// window.
ResetRegistrierung reset([] {
    delete ausdruck.data();
    ausdruck = nullptr;
});

// The letter options follow the plan's person and the settings while they stand open; a failure
// there is this window's and is reported, the announcing window goes on.
BeobachterRegistrierung neuerPlan(ereignisse::PlanGewechselt, [] {
    if (ausdruck) Bewacht([] { ausdruck->NimmPersonAuf(true); });
});
BeobachterRegistrierung anderePerson(ereignisse::PersonGeaendert, [] {
    if (ausdruck) Bewacht([] { ausdruck->NimmPersonAuf(false); });
});
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] {
    if (ausdruck) Bewacht([] { ausdruck->NimmEinstellungenAuf(); });
});
BeobachterRegistrierung tabelle(ereignisse::LebensmittelGeaendert, [] {
    // Only sets neuBauen_; OK then builds the report from the plan again.
    if (ausdruck) ausdruck->NimmTabelleAuf();
});

// The person's fields in the order of the window's fields Edit1..Edit6.
constexpr std::array<int person_typ::*, 6> kMasse = {&person_typ::Alter,  &person_typ::Groesse,
                                                     &person_typ::Gewicht, &person_typ::Koerperfett,
                                                     &person_typ::Taille,  &person_typ::Huefte};

}  // namespace

// --- trimming ---

std::string Beratungskopf(const std::string& einleitung) {
    // The bold title is text 66, followed by the introduction between '\par\par ' pairs, the
    // layout whose pairs OhneEinleitung cuts later.
    return "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
           "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b " +
           Text(66) + "\\b0\\fs24\\par\\par " + einleitung + "\\par\\par ";
}

// Title and introduction are each found by their first occurrence; a missing one leaves the string
// as it was.
std::string OhneEinleitung(std::string dok, const std::string& titel, const std::string& einleitung) {
    if (!titel.empty()) dok = Entferne(std::move(dok), dok.find(titel), titel.size());
    if (!einleitung.empty()) dok = Entferne(std::move(dok), dok.find(einleitung), einleitung.size());
    // With the head from Beratungskopf, the first cut of nine characters takes a '\par\par' with
    // the blank after it, the second cut of eight takes the next '\par\par'.
    dok = Entferne(std::move(dok), dok.find("\\par\\par"), 9);
    dok = Entferne(std::move(dok), dok.find("\\par\\par"), 8);
    return dok;
}

// Because the mark starts with kGleich, a search for kGleich stops at this mark when no earlier
// '=' line exists.
std::string Analysemarke() { return kGleich + "\\par \\b\\fs30\\qc " + Text(25); }

// An npos or out-of-range pos is passed back unchanged, so callers can feed a failed find straight
// in.
size_t Abschnittsanfang(const std::string& dok, size_t pos) {
    if (pos == std::string::npos || pos > dok.size()) return pos;
    // Opening braces of the groups still open at pos; the first is the document's own.
    std::vector<size_t> offen;
    // Only braces before pos count; groups closed before it, such as the font table, are popped
    // again.
    for (size_t i = 0; i < pos; ++i) {
        const char c = dok[i];
        if (c == '\\') {
            ++i;  // an escaped brace or backslash is text
        } else if (c == '{') {
            offen.push_back(i);
        } else if (c == '}' && !offen.empty()) {
            offen.pop_back();
        }
    }
    // offen[0] is the document's own '{\rtf1' group and offen[1] the outermost body group still
    // open at pos. For '{\rtf1 {\b X}}' with pos at X, offen is {0, 7} and 7 is returned; with
    // only the document group open, pos itself is returned.
    return offen.size() >= 2 ? offen[1] : pos;
}

// A section's mark can stand inside a group that keeps its heading with the next paragraph: the
// cut goes at that group's brace, so that what stays keeps its braces in pairs.
std::string OhnePlan(std::string dok) {
    // Both ends go through Abschnittsanfang, so the cut starts and stops at group braces.
    const size_t anfang = Abschnittsanfang(dok, dok.find(kGleich));
    const size_t ende = Abschnittsanfang(dok, dok.find(Analysemarke()));
    // Nothing is cut when either mark is missing or the order is reversed; when the only '=' line
    // is the analysis mark itself, anfang equals ende and nothing is removed.
    if (anfang == std::string::npos || ende == std::string::npos || ende < anfang) return dok;
    dok.erase(anfang, ende - anfang);
    return dok;
}

std::string OhneAnalyse(std::string dok) {
    // Everything from the analysis section's start to the end of the string is removed.
    const size_t anfang = Abschnittsanfang(dok, dok.find(Analysemarke()));
    if (anfang != std::string::npos) dok.erase(anfang);
    return dok;
}

// An empty name, a name already in the document, or a title prefix that is not found leaves the
// document as it is.
std::string MitName(std::string dok, const std::string& name) {
    if (name.empty()) return dok;
    const std::string rtfName = RtfText(name);
    if (dok.find(rtfName) != std::string::npos) return dok;
    const std::string& t = Text(60);
    // Text 60 needs more than four characters so that a prefix remains to search for.
    if (t.size() <= 4) return dok;
    const std::string ohne = t.substr(0, t.size() - 4);
    size_t pos = dok.find(ohne);
    if (pos == std::string::npos) return dok;
    // The title text ends in a blank as delivered: one blank before the name, not two.
    const std::string rest = t.substr(t.size() - 4);
    // The last four characters of text 60 go back in after the found prefix, then the name: for a
    // text 60 of 'ABCDEFG ', the prefix 'ABCD' is found and 'EFG ' plus the name follows it, with
    // no extra blank since 'EFG ' already ends in one.
    dok.insert(pos + ohne.size(), rest + (rest.back() == ' ' ? "" : " ") + rtfName);
    return dok;
}

Diaetgrenze BegrenzeDiaeten(int diaet1, int diaet2, double grenze) {
    Diaetgrenze g{diaet1, diaet2, false};
    // A limit that is zero, negative, NaN or infinite leaves both diets unchanged and unsaved.
    if (!(grenze > 0) || !std::isfinite(grenze)) return g;
    // When both diets are already below the limit, they are saved as they are, without lowering.
    if (diaet1 < grenze && diaet2 < grenze) {
        g.speichern = true;
        return g;
    }
    // The same as lowering by 100 until the value is no longer above the limit.
    auto senke = [grenze](int v) {
        // A value at or below the limit stays. Above it, the value drops by the smallest multiple
        // of 100 that brings it to or under the limit, floored at 0: with limit 1850, 2100 needs
        // ceil(2.5) = 3 steps and becomes 1800, and 1900 needs 1 step and becomes 1800.
        if (v <= grenze) return v;
        double schritte = std::ceil((v - grenze) / 100.0);
        return std::max(0, static_cast<int>(v - 100 * schritte));
    };
    g.diaet1 = senke(diaet1);
    g.diaet2 = senke(diaet2);
    // A diet that ends exactly on the limit blocks saving: with limit 1800, 2000 drops by two
    // steps to 1800, and speichern is false.
    g.speichern = g.diaet1 < grenze && g.diaet2 < grenze;
    return g;
}

// --- the command ---

void Kommentar1Click(const PlanModell& plan) {
    // Loads the comment file; a non-empty note from loading is shown before the letter is built.
    Kommentardatei kommentare = Kommentardatei::Lade();
    if (!kommentare.hinweis.empty()) ZeigeMeldung(kommentare.hinweis);
    std::string einleitung = kommentare.Einleitung();
    // The introduction is kept in Uebergabetext3 and laid into the global Dokument as its head
    // before Gesamterstellen runs for this plan.
    Uebergabetext3 = einleitung;
    Dokument = Beratungskopf(einleitung);
    Gesamterstellen(plan, true);
    Uebergabetext = "first";
    if (ausdruck) ausdruck->deleteLater();
    // The window takes Dokument and Naehrstoffsumme as they stand after Gesamterstellen; a
    // previous window is left to Qt's deferred deletion.
    ausdruck = new Tausdruck(Dokument, std::move(kommentare), Naehrstoffsumme, einleitung, Main);
    // SetzePlan records the current Personendaten as the person the document was built for; OK
    // compares against it.
    ausdruck->SetzePlan(&plan);
    // Showing runs showEvent, which fills the fields the first time.
    ausdruck->show();
    ausdruck->raise();
}

// --- the window ---

Tausdruck::Tausdruck(std::string dokument, Kommentardatei kommentare, const Naehrstoffvektor& summe,
                     std::string einleitung, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dokument_(std::move(dokument)),
      kommentare_(std::move(kommentare)),
      summe_(summe),
      einleitung_(std::move(einleitung)) {
    setObjectName("ausdruck");
    // Closing only hides the window, so a reopening shows the user's edits; only Kommentar1Click
    // or the reset replaces it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* abschnitte = new QGroupBox(this);
    auto* al = new QVBoxLayout(abschnitte);
    // The six boxes are made in the same order as Abschnitte() and Anzeige::abschnitte list them.
    for (QCheckBox** c : {&c_einleitung, &c_plan, &c_analyse, &c_gewicht, &c_naehrstoffe, &c_defizit}) {
        *c = new QCheckBox(abschnitte);
        al->addWidget(*c);
    }
    c_einleitung->setObjectName("c_einleitung");
    c_plan->setObjectName("c_plan");
    c_analyse->setObjectName("c_analyse");
    c_gewicht->setObjectName("c_gewicht");
    c_naehrstoffe->setObjectName("c_naehrstoffe");
    c_defizit->setObjectName("c_defizit");

    Grundumsatz = new QGroupBox(this);
    auto* gl = new QGridLayout(Grundumsatz);
    Name = new QLineEdit(Grundumsatz);
    // Soll cuts the shown name to this length.
    Name->setMaxLength(23);
    PruefeCp1252(Name);
    // Edit1..Edit6 follow the order of kMasse; the ranges bound the arrows only, and the last
    // three show empty at 0.
    Edit1 = new UpDown(15, 99, 1, false, Grundumsatz);
    Edit2 = new UpDown(120, 250, 1, false, Grundumsatz);
    Edit3 = new UpDown(30, 500, 1, false, Grundumsatz);
    Edit4 = new UpDown(0, 99, 1, true, Grundumsatz);
    Edit5 = new UpDown(0, 200, 1, true, Grundumsatz);
    Edit6 = new UpDown(0, 200, 1, true, Grundumsatz);
    weiblich = new QRadioButton(Grundumsatz);
    maennlich = new QRadioButton(Grundumsatz);
    struct Feldzeile {
        int text;
        QWidget* feld;
    };
    // Label text numbers paired with their fields, one row each in this order; the sex buttons
    // take the row after.
    const Feldzeile felder[] = {{766, Name},  {562, Edit1}, {563, Edit2}, {564, Edit3},
                                {173, Edit4}, {704, Edit5}, {705, Edit6}};
    int zeile = 0;
    for (const auto& f : felder) {
        auto* l = new QLabel(Beschriftung(f.text), Grundumsatz);
        l->setBuddy(f.feld);
        gl->addWidget(l, zeile, 0);
        gl->addWidget(f.feld, zeile, 1);
        ++zeile;
    }
    auto* geschlecht = new QHBoxLayout;
    geschlecht->addWidget(weiblich);
    geschlecht->addWidget(maennlich);
    gl->addLayout(geschlecht, zeile, 0, 1, 2);

    RadioGroup1 = new QGroupBox(this);
    auto* rl = new QVBoxLayout(RadioGroup1);
    for (QRadioButton** r : {&sehrleicht, &leicht, &mittel, &schwer, &sehrschwer}) {
        *r = new QRadioButton(RadioGroup1);
        rl->addWidget(*r);
    }

    diet1 = new UpDown(100, 10000, 100, false, this);
    diet2 = new UpDown(100, 10000, 100, false, this);
    auto* diaeten = new QGridLayout;
    auto* l1 = new QLabel(Beschriftung(465, "Reduced diet 1 (energy a day)"), this);
    auto* l2 = new QLabel(Beschriftung(464, "Reduced diet 2 (energy a day)"), this);
    l1->setBuddy(diet1);
    l2->setBuddy(diet2);
    diaeten->addWidget(l1, 0, 0);
    diaeten->addWidget(diet1, 0, 1);
    diaeten->addWidget(l2, 1, 0);
    diaeten->addWidget(diet2, 1, 1);

    auto* l6 = new QLabel(Beschriftung(304, "Append files"), this);
    FileListBox1 = new QListWidget(this);
    // Several files can be selected; GewaehlteDateien reads them top to bottom, not in the order
    // they were picked.
    FileListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    l6->setBuddy(FileListBox1);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
    // OK answers Enter.
    BitBtn1->setDefault(true);

    auto* links = new QVBoxLayout;
    links->addWidget(abschnitte);
    links->addLayout(diaeten);
    links->addWidget(l6);
    links->addWidget(FileListBox1, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Grundumsatz);
    rechts->addWidget(RadioGroup1);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knoepfe);

    // The measures and the female button report edits at once; the male button needs no handler,
    // since checking one of the pair also toggles the other.
    for (QSpinBox* s : Massfelder())
        Verbinde(s, &QSpinBox::valueChanged, this, [this] { PersonGeaendert(); });
    Verbinde(weiblich, &QRadioButton::toggled, this, [this] { PersonGeaendert(); });
    // The buttons show the person's work level; a level is not chosen here, as it stands for
    // activities this window does not hold.
    for (QRadioButton* r : {sehrleicht, leicht, mittel, schwer, sehrschwer}) r->setEnabled(false);
    // Diet edits go to DiaetGeaendert, which may lower them; the section boxes have no handler and
    // are read only at OK.
    for (QSpinBox* s : {diet1, diet2}) Verbinde(s, &QSpinBox::valueChanged, this, [this] { DiaetGeaendert(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    new Fenstergeometrie(this, "Tausdruck", QSize(700, 600));
}

// Every showing goes through FormActivate: the first one fills the fields, later ones refresh the
// untouched fields.
void Tausdruck::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormActivate();
}

void Tausdruck::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Back from a window that changed the person or the settings without saying so.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && gefuellt_) Bewacht([this] { Zeige(false); });
}

// Built once: switching windows and back keeps what the user has changed.
void Tausdruck::FormActivate() {
    // Once filled, a showing only refreshes untouched fields from the current person and settings.
    if (gefuellt_) {
        Zeige(false);
        return;
    }
    gefuellt_ = true;
    // The menu text carries an accelerator mark; a caption shows none.
    setWindowTitle(Beschriftung(520, "Counselling &letter").remove(QLatin1Char('&')));
    c_einleitung->setText(Beschriftung(645, "Introduction"));
    c_plan->setText(Beschriftung(650, "Diet plan"));
    c_analyse->setText(Beschriftung(639, "Nutrient analysis"));
    c_gewicht->setText(Beschriftung(648, "Weight assessment"));
    c_naehrstoffe->setText(Beschriftung(647, "Nutrient assessment"));
    c_defizit->setText(Beschriftung(649, "Foods to cover shortfalls"));
    Grundumsatz->setTitle(Beschriftung(561, "Personal data"));
    weiblich->setText(Beschriftung(565, "female"));
    maennlich->setText(Beschriftung(566, "male"));
    RadioGroup1->setTitle(Beschriftung(755, "Work level"));
    leicht->setText(Beschriftung(756, "light"));
    mittel->setText(Beschriftung(757, "moderate"));
    schwer->setText(Beschriftung(758, "heavy"));
    sehrleicht->setText(Beschriftung(762, "very light"));
    sehrschwer->setText(Beschriftung(763, "very heavy"));

    gezeigt_ = Ist();  // nothing typed yet: every field shows the state
    // With gezeigt_ equal to Ist, every comparison in Zeige finds its field untouched, and true
    // makes all person fields follow as well.
    Zeige(true);
    // The file list is read only here, on the first showing.
    FuelleDateiliste();
    // Clears the value Kommentar1Click set before opening the window.
    Uebergabetext.clear();
}

std::array<QSpinBox*, 6> Tausdruck::Massfelder() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}; }

std::array<QCheckBox*, 6> Tausdruck::Abschnitte() const {
    return {c_einleitung, c_plan, c_analyse, c_gewicht, c_naehrstoffe, c_defizit};
}

// pal stays 0 when no work-level button is checked.
Tausdruck::Anzeige Tausdruck::Ist() const {
    Anzeige a;
    a.name = Name->text();
    const auto felder = Massfelder();
    for (size_t i = 0; i < felder.size(); ++i) a.masse[i] = felder[i]->value();
    a.mann = maennlich->isChecked();
    for (const auto& [pal, knopf] : Arbeitsstufen())
        if (knopf->isChecked()) a.pal = pal;
    a.diaeten = {diet1->value(), diet2->value()};
    const auto kaesten = Abschnitte();
    for (size_t i = 0; i < kaesten.size(); ++i) a.abschnitte[i] = kaesten[i]->isChecked();
    return a;
}

Tausdruck::Anzeige Tausdruck::Soll() const {
    const person_typ& p = Personendaten;
    const auto& e = Einstellungen;
    Anzeige a;
    // The stored name is converted from CP-1252 and cut to the field's length, so a longer name
    // shows shortened.
    a.name = VonCp1252(p.PersonName).left(Name->maxLength());
    const auto felder = Massfelder();
    for (size_t i = 0; i < felder.size(); ++i)
        a.masse[i] = std::clamp(p.*kMasse[i], felder[i]->minimum(), felder[i]->maximum());
    // Sex counts as male only for exactly "m"; anything else shows female.
    a.mann = p.Geschlecht == "m";
    for (const auto& [pal, knopf] : Arbeitsstufen())
        if (p.PalProzent == pal) a.pal = pal;
    a.diaeten = {std::clamp<int>(e.diaetEnergie1, diet1->minimum(), diet1->maximum()),
                 std::clamp<int>(e.diaetEnergie2, diet2->minimum(), diet2->maximum())};
    // A section counts as chosen only when its setting is exactly 1.
    a.abschnitte = {e.mitEinleitung == 1, e.mitPlan == 1, e.mitAnalyse == 1, e.mitGewichtBeurteilung == 1,
                    e.mitNaehrstoffBeurteilung == 1, e.mitDefizitdeckung == 1};
    return a;
}

void Tausdruck::ZeigeArbeitsstufe(int pal) {
    for (const auto& [wert, knopf] : Arbeitsstufen()) {
        if (wert == pal) {
            knopf->setChecked(true);
        } else if (knopf->isChecked()) {
            // A level none of the buttons stands for: none is checked.
            knopf->setAutoExclusive(false);
            knopf->setChecked(false);
            knopf->setAutoExclusive(true);
        }
    }
}

void Tausdruck::Zeige(bool allePersonenfelder) {
    // Re-entry guard: the setValue and setChecked calls below fire the change handlers, which
    // return while fuellt_ is set.
    if (fuellt_) return;
    // Comparing ist with alt (gezeigt_) finds the fields the user edited: those differ from what
    // was last shown and keep their value.
    const Anzeige ist = Ist(), soll = Soll(), alt = gezeigt_;
    fuellt_ = true;
    // allePersonenfelder overwrites the person fields regardless; diets and section boxes always
    // follow the untouched-only rule.
    auto person = [allePersonenfelder](bool unberuehrt) { return allePersonenfelder || unberuehrt; };
    if (person(ist.name == alt.name)) Name->setText(soll.name);
    const auto felder = Massfelder();
    for (size_t i = 0; i < felder.size(); ++i)
        if (person(ist.masse[i] == alt.masse[i])) felder[i]->setValue(soll.masse[i]);
    if (person(ist.mann == alt.mann)) (soll.mann ? maennlich : weiblich)->setChecked(true);
    // The work level is always written, since its buttons cannot be edited here.
    ZeigeArbeitsstufe(soll.pal);
    if (ist.diaeten[0] == alt.diaeten[0]) diet1->setValue(soll.diaeten[0]);
    if (ist.diaeten[1] == alt.diaeten[1]) diet2->setValue(soll.diaeten[1]);
    const auto kaesten = Abschnitte();
    for (size_t i = 0; i < kaesten.size(); ++i)
        if (ist.abschnitte[i] == alt.abschnitte[i]) kaesten[i]->setChecked(soll.abschnitte[i]);
    // Recording soll keeps an edited field marked as edited. If the user unchecked c_plan while
    // the setting stays 1, gezeigt_ stays true, so the next Zeige again leaves the box alone.
    gezeigt_ = soll;
    fuellt_ = false;
}

void Tausdruck::NimmPersonAuf(bool neuerPlan) {
    if (!gefuellt_) return;
    // Another plan marks the document as another plan's and overwrites every person field.
    if (neuerPlan) neuBauen_ = true;
    Zeige(neuerPlan);
}

void Tausdruck::NimmEinstellungenAuf() {
    if (!gefuellt_) return;
    // Changed settings may change how the report is built, so OK builds it again.
    neuBauen_ = true;
    Zeige(false);
}

void Tausdruck::SetzePlan(const PlanModell* plan) {
    plan_ = plan;
    // A snapshot of the person; BitBtn1Click compares it with the current person through
    // GleicheReferenz.
    personDesDokuments_ = Personendaten;
}

namespace {
// What the reference intake of the analysis is computed from.
bool GleicheReferenz(const person_typ& a, const person_typ& b) {
    // Activities are compared from index 1 to 9; any difference in minutes or rate, or in the
    // fields below, means the analysis is built again.
    for (int k = 1; k <= 9; ++k)
        if (a.Aktivitaeten[k].minuten != b.Aktivitaeten[k].minuten || a.Aktivitaeten[k].rate != b.Aktivitaeten[k].rate)
            return false;
    return a.Alter == b.Alter && a.Groesse == b.Groesse && a.Gewicht == b.Gewicht && a.Geschlecht == b.Geschlecht &&
           a.PalProzent == b.PalProzent && a.Empfehlungsgruppe == b.Empfehlungsgruppe;
}

}  // namespace

void Tausdruck::FuelleDateiliste() {
    FileListBox1->clear();
    // Files are listed from the program folder, .rtf and .txt only, sorted by name regardless of
    // case.
    QDir ordner(VonDateisystem(Programmordner));
    const QStringList namen = ordner.entryList({QStringLiteral("*.rtf"), QStringLiteral("*.txt")},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : namen) {
        // Files that IstArbeitsdatei accepts are left out of the list.
        if (IstArbeitsdatei(QFile::encodeName(n).toStdString())) continue;
        auto* item = new QListWidgetItem(n, FileListBox1);
        // The full path is stored in the item's UserRole, encoded for the file system; the shown
        // text is only the file name.
        item->setData(Qt::UserRole, QFile::encodeName(ordner.absoluteFilePath(n)));
    }
}

std::vector<std::string> Tausdruck::GewaehlteDateien() const {
    std::vector<std::string> pfade;
    for (int i = 0; i < FileListBox1->count(); ++i) {
        const QListWidgetItem* item = FileListBox1->item(i);
        // Paths come back in list order as the bytes FuelleDateiliste stored.
        if (item->isSelected()) pfade.push_back(item->data(Qt::UserRole).toByteArray().toStdString());
    }
    return pfade;
}

std::vector<std::pair<int, QRadioButton*>> Tausdruck::Arbeitsstufen() const {
    // Each button stands for one PAL per cent value; Soll and ZeigeArbeitsstufe check the button
    // whose value equals the person's, so 165 checks mittel.
    return {{120, sehrleicht}, {145, leicht}, {165, mittel}, {185, schwer}, {220, sehrschwer}};
}

// The window changes the plan's person: the plan window is to save it (and ask before it is lost),
// and the windows that show the person follow.
void Tausdruck::MeldePerson() {
    // Main may be absent; the event is sent anyway.
    if (Main) Main->SetzeGeaendert(true);
    Melde(ereignisse::PersonGeaendert);
}

// Only the fields changed here are written: the others may show person data that another window
// changed since.
void Tausdruck::PersonGeaendert() {
    // Ignored while Zeige or DiaetGeaendert write fields.
    if (fuellt_) return;
    const Anzeige ist = Ist();
    person_typ& p = Personendaten;
    bool geaendert = false;
    for (size_t i = 0; i < kMasse.size(); ++i) {
        // Only fields whose value differs from gezeigt_ are written, and gezeigt_ takes the new
        // value, so Zeige treats the field as untouched again.
        if (ist.masse[i] == gezeigt_.masse[i]) continue;
        p.*kMasse[i] = gezeigt_.masse[i] = ist.masse[i];
        geaendert = true;
    }
    if (ist.mann != gezeigt_.mann) {
        gezeigt_.mann = ist.mann;
        // Sex is stored as "m" or "w".
        p.Geschlecht = ist.mann ? "m" : "w";
        geaendert = true;
    }
    // One event covers all fields changed in this call; none is sent when nothing differed.
    if (geaendert) MeldePerson();
}

void Tausdruck::DiaetGeaendert() {
    if (fuellt_) return;
    // A factor of 0 or below is replaced by 1; the requirement is divided by the factor into the
    // unit of the diet fields.
    const float f = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f;
    double grenze = 0;
    try {
        grenze = BerechneEnergiebedarf(Personendaten, static_cast<float>(Personendaten.Gewicht)).Energiebedarfswert / f;
    } catch (const ArithmetikFehler&) {
        return;  // no requirement without a weight: nothing to keep the diets below
    }
    // Both diets go through BegrenzeDiaeten, and a lowered value replaces what was typed.
    Diaetgrenze g = BegrenzeDiaeten(diet1->value(), diet2->value(), grenze);
    // The guard keeps these setValue calls from running DiaetGeaendert again.
    fuellt_ = true;
    diet1->setValue(g.diaet1);
    diet2->setValue(g.diaet2);
    fuellt_ = false;
    // Only a pair lying wholly below the limit reaches the settings, and gezeigt_ takes it so
    // Zeige treats the fields as untouched. An unsaved pair keeps differing from gezeigt_ and
    // stays as an edit.
    if (g.speichern) {
        Einstellungen.diaetEnergie1 = g.diaet1;
        Einstellungen.diaetEnergie2 = g.diaet2;
        gezeigt_.diaeten = {g.diaet1, g.diaet2};
    }
}

void Tausdruck::BitBtn1Click() {
    // What changed elsewhere without a word shows in the untouched fields before they are used.
    Zeige(false);
    auto& e = Einstellungen;
    // Section choices are stored as 1 or 0 and saved before the letter is built.
    e.mitEinleitung = c_einleitung->isChecked() ? 1 : 0;
    e.mitPlan = c_plan->isChecked() ? 1 : 0;
    e.mitAnalyse = c_analyse->isChecked() ? 1 : 0;
    e.mitGewichtBeurteilung = c_gewicht->isChecked() ? 1 : 0;
    e.mitNaehrstoffBeurteilung = c_naehrstoffe->isChecked() ? 1 : 0;
    e.mitDefizitdeckung = c_defizit->isChecked() ? 1 : 0;
    SpeichereEinstellungen();

    // A name the user did not type stays whole, also one longer than the field shows.
    if (Name->text() != gezeigt_.name) {
        gezeigt_.name = Name->text();
        // The name is converted to CP-1252 and cut to MaxPersonName; the person is reported only
        // when the stored name really changes.
        const std::string name = ZuCp1252(Name->text()).substr(0, MaxPersonName);
        if (name != Personendaten.PersonName) {
            Personendaten.PersonName = name;
            MeldePerson();
        }
    }
    const std::vector<std::string> dateien = GewaehlteDateien();
    // Uebergabetext receives the selected file names, each followed by ';', such as
    // 'a.rtf;b.txt;', and stays empty when none is chosen.
    Uebergabetext.clear();
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (FileListBox1->item(i)->isSelected()) Uebergabetext += ZuCp1252(FileListBox1->item(i)->text()) + ";";

    // The analysis was built for the person as the window opened; with another age, weight or work
    // level its reference values would contradict the letter's own assessment below it. After
    // another plan, or under other settings, the copy is not this plan's report.
    if (plan_ && (neuBauen_ || !GleicheReferenz(personDesDokuments_, Personendaten))) {
        // The rebuild repeats the steps of Kommentar1Click, then the window's copy, totals and
        // person snapshot take the new result.
        neuBauen_ = false;
        Dokument = Beratungskopf(einleitung_);
        Gesamterstellen(*plan_, true);
        dokument_ = Dokument;
        summe_ = Naehrstoffsumme;
        personDesDokuments_ = Personendaten;
    }
    // Trimming works on a copy, so dokument_ stays whole and a later OK can choose other sections.
    std::string dok = dokument_;
    if (!e.mitEinleitung) dok = OhneEinleitung(std::move(dok), Text(66), einleitung_);
    // The plan is cut before the analysis because OhnePlan finds its end at the analysis mark,
    // which OhneAnalyse would remove.
    if (!e.mitPlan) dok = OhnePlan(std::move(dok));
    if (!e.mitAnalyse) dok = OhneAnalyse(std::move(dok));
    // The name goes in last, after the cuts.
    dok = MitName(std::move(dok), Personendaten.PersonName);
    // Dokument holds the trimmed copy when Beratungsbrief runs.
    Dokument = std::move(dok);
    Beratungsbrief(kommentare_, summe_, dateien);
    // The window is hidden, not closed, so its edits remain for the next opening.
    hide();
}

// Cancel only hides: section choices are not stored, but person edits made in the fields were
// already written.
void Tausdruck::BitBtn2Click() { hide(); }

void Tausdruck::BitBtn3Click() { ZeigeHilfe("beratungsbrief.html"); }

namespace {
BefehlsRegistrierung befehl(befehle::Beratungsbrief, [] {
    // Without a main window the command does nothing.
    if (Main) Kommentar1Click(Main->Plan());
});
}  // namespace

}  // namespace kestrum
