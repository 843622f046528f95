/*
 * Runs the dietary interview: an outline of headings and foods, loaded from the program's template
 * and also saved to and opened from .int files. Each tree item keeps its exact file text in a data
 * role, shows it converted, and takes a stable id when a dialog has to find it again later.
 * Frequency keys, buttons and the context menu rewrite an item's text through WaehleHaeufigkeit;
 * some frequencies then ask for grams in the portion window, whose answer comes back by id. Add,
 * Replace, Open, Save and Transfer all change the outline or its file, and the changed mark in the
 * title decides when closing, opening or transferring must first ask to save.
 */
#include "diets/Interview.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "diets/DiaetUebergabe.h"
#include "diets/Diaetplan.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Plandatei.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "plan/Suche.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace kestrum {

namespace {

// Registers the window under the interview command.
FensterRegistrierung<TInterview> registrierung(befehle::Interview);

// Stored as raw bytes so the text goes back to the file exactly as it was read, whatever the
// display conversion does.
constexpr int RolleText = Qt::UserRole;       // the item's text as file bytes
// 0 means no id has been given yet; Id hands one out on first need.
constexpr int RolleId = Qt::UserRole + 1;     // a number that stays with the item

constexpr const char* Interviewfilter = "Interviews (*.int)";

// Button n (1..9) and its key: "0", the quarter step, "1" .. "7".
char TasteDesKnopfs(int n) { return n == 1 ? '0' : n == 2 ? 'v' : static_cast<char>('1' + (n - 3)); }

// Rebuilds the file text byte for byte, including any zero bytes, from the stored array and its
// length.
std::string TextVon(const QTreeWidgetItem* item) {
    const QByteArray b = item->data(0, RolleText).toByteArray();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

void SetzeText(QTreeWidgetItem* item, const std::string& text) {
    item->setData(0, RolleText, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    item->setText(0, VonCp1252(text));
}

// A top-level item is level 1, its child level 2, and so on.
int EbeneVon(const QTreeWidgetItem* item) {
    int e = 1;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++e;
    return e;
}

QFont Schreibmaschine() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// A food code starting with '_', 'X' or 'Y' marks a recipe; an empty code never does.
bool IstRezeptCode(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

// Adds ".int" only when the last path part has no dot. A dot before the last '/' does not count:
// "/a.b/plan" becomes "/a.b/plan.int". Only '/' is taken as a separator.
std::string MitEndung(const std::string& pfad) {
    const size_t schraeg = pfad.find_last_of('/');
    const size_t punkt = pfad.find_last_of('.');
    if (punkt == std::string::npos || (schraeg != std::string::npos && punkt < schraeg)) return pfad + ".int";
    return pfad;
}

std::string Dateiname(const std::string& pfad) {
    const size_t s = pfad.find_last_of('/');
    return s == std::string::npos ? pfad : pfad.substr(s + 1);
}

}  // namespace

TInterview::TInterview() : Fenster("TInterview", QSize(1000, 700)) {
    auto* waagrecht = new QHBoxLayout(this);

    Outline1 = new QTreeWidget(this);
    Outline1->setHeaderHidden(true);
    Outline1->setColumnCount(1);
    Outline1->setUniformRowHeights(true);
    Outline1->setFont(Schreibmaschine());
    Outline1->setContextMenuPolicy(Qt::CustomContextMenu);
    Outline1->installEventFilter(this);
    waagrecht->addWidget(Outline1, 1);

    Infofeld = new QWidget(this);
    auto* info = new QVBoxLayout(Infofeld);
    info->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(Infofeld);
    ListBox1->setFont(Schreibmaschine());
    BitBtn2 = new QPushButton(Beschriftung(0, "OK"), Infofeld);
    info->addWidget(ListBox1, 1);
    info->addWidget(BitBtn2);
    // The info panel is wide enough for 36 'M' characters of the fixed-pitch font plus 24 pixels.
    Infofeld->setFixedWidth(QFontMetrics(Schreibmaschine()).horizontalAdvance(QString(36, 'M')) + 24);
    Infofeld->hide();
    waagrecht->addWidget(Infofeld);

    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(130);
    auto* rechts = new QVBoxLayout(Panel1);
    rechts->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(Beschriftung(582, "Frequency"), Panel1);
    Label2 = new QLabel(Beschriftung(583, "per week"), Panel1);
    rechts->addWidget(Label1);
    rechts->addWidget(Label2);
    auto* raster = new QGridLayout;
    raster->setSpacing(2);
    // Nine buttons on a 3 x 3 grid: n = 4 sits in row 1, column 0 and, through TasteDesKnopfs,
    // stands for key '1'. The 'v' button shows "v" with a quarter sign.
    for (int n = 1; n <= 9; ++n) {
        // The frequency buttons leave the focus in the outline, where the keys work too.
        const char taste = TasteDesKnopfs(n);
        Button[static_cast<size_t>(n)] = new QPushButton(taste == 'v' ? QStringLiteral("v\u00BC") : QString(QChar(taste)), Panel1);
        Button[static_cast<size_t>(n)]->setFocusPolicy(Qt::NoFocus);
        raster->addWidget(Button[static_cast<size_t>(n)], (n - 1) / 3, (n - 1) % 3);
        Verbinde(Button[static_cast<size_t>(n)], &QPushButton::clicked, this, [this, taste](bool) { Haufigkeit(taste); });
    }
    rechts->addLayout(raster);
    rechts->addSpacing(8);

    auto knopf = [&](int text, const char* vorgabe) {
        auto* b = new QPushButton(Beschriftung(text, vorgabe), Panel1);
        b->setFocusPolicy(Qt::NoFocus);
        rechts->addWidget(b);
        return b;
    };
    Hinzufuegen = knopf(584, "&Add");
    Ersetzen = knopf(585, "&Replace");
    Inhaltsstoffe = knopf(586, "&Nutrients");
    Rezept = knopf(587, "Re&cipe");
    rechts->addSpacing(8);
    Oeffnen_ = knopf(588, "&Open...");
    Speichern = knopf(589, "&Save");
    Uberfuhren = knopf(590, "&Transfer to plan");
    rechts->addStretch(1);
    BitBtn3 = knopf(0, "&Help");
    BitBtn1 = knopf(0, "&Close");
    waagrecht->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    for (int n = 1; n <= 9; ++n) {
        const char taste = TasteDesKnopfs(n);
        QAction* a = PopupMenu1->addAction(Button[static_cast<size_t>(n)]->text());
        Verbinde(a, &QAction::triggered, this, [this, taste](bool) { Haufigkeit(taste); });
    }
    PopupMenu1->addSeparator();
    // Each action is wired both to its panel button and to an entry of the context menu, so the
    // two can never differ. A separator goes in before Open.
    const std::pair<QPushButton*, std::function<void()>> eintraege[] = {
        {Hinzufuegen, [this] { HinzufuegenClick(); }}, {Ersetzen, [this] { ErsetzenClick(); }},
        {Inhaltsstoffe, [this] { InhaltsstoffeClick(); }}, {Rezept, [this] { RezeptClick(); }},
        {Oeffnen_, [this] { OeffnenClick(); }}, {Speichern, [this] { SpeichernClick(); }},
        {Uberfuhren, [this] { UberfuhrenClick(); }},
    };
    for (const auto& [b, f] : eintraege) {
        if (b == Oeffnen_) PopupMenu1->addSeparator();
        QAction* a = PopupMenu1->addAction(b->text());
        Verbinde(a, &QAction::triggered, this, [f](bool) { f(); });
        Verbinde(b, &QPushButton::clicked, this, [f](bool) { f(); });
    }
    Verbinde(Outline1, &QTreeWidget::customContextMenuRequested, this,
             [this](const QPoint& p) { PopupMenu1->exec(Outline1->viewport()->mapToGlobal(p)); });
    Verbinde(Outline1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { Outline1Expand(i); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this](bool) { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this](bool) { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this](bool) { BitBtn3Click(); });

    // The template is loaded once at construction and again at each opening through BeimOeffnen.
    LadeVorlage();
}

// ---------------------------------------------------------------- state

void TInterview::Oeffnen(const Befehlsargumente&) {
    // The whole screen also where no window manager maximises.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    // The geometry is set before the maximised state, so the window covers the available screen
    // even when the state has no effect.
    setWindowState(windowState() | Qt::WindowMaximized);
    Outline1->setFocus();
}

// Each opening starts from the template again, with no file and no changed mark.
void TInterview::BeimOeffnen() { LadeVorlage(); }

void TInterview::LadeVorlage() {
    Infofeld->hide();
    datei_.clear();
    const std::string pfad = Programmordner + Interviewvorlage;
    Gliederung g;
    try {
        g = LiesGliederung(LiesDateiText(pfad));
    } catch (const EinAusgabeFehler& f) {
        ZeigePunkte({});
        SetzeGeaendert(false);
        ZeigeFehler(Meldungstext(710, "The food list of the interview cannot be read:") + "\n" + f.what());
        return;
    }
    // The outline is shown and marked unchanged first; a problem the reader reported is shown
    // afterwards as a note, not as a failure.
    SchneideVorlage(g.punkte);
    ZeigePunkte(g.punkte);
    SetzeGeaendert(false);
    if (!g.problem.empty())
        ZeigeMeldung(Meldungstext(711, "The outline file has a fault; its items were put under the nearest heading "
                                       "above them:") +
                     "\n" + pfad + "\n" + g.problem);
}

void TInterview::SetzeGeaendert(bool ja) {
    geaendert_ = ja;
    ZeigeTitel();
}

void TInterview::ZeigeTitel() {
    QString t = Beschriftung(233, "Dietary interview");
    if (!datei_.empty()) t += QStringLiteral(" - ") + VonCp1252(Dateiname(datei_));
    if (geaendert_) t += QStringLiteral(" *");
    setWindowTitle(t);
}

// The iterator walks all items depth-first in display order, collapsed ones included, so the list
// matches the outline read by ZeigePunkte.
std::vector<Gliederungspunkt> TInterview::Punkte() const {
    std::vector<Gliederungspunkt> p;
    for (QTreeWidgetItemIterator it(Outline1); *it; ++it) p.push_back({EbeneVon(*it), TextVon(*it)});
    return p;
}

// Signals are blocked while rebuilding, so itemExpanded cannot rewrite texts during the build.
void TInterview::ZeigePunkte(const std::vector<Gliederungspunkt>& punkte) {
    QSignalBlocker sperre(Outline1);
    Outline1->clear();
    std::vector<QTreeWidgetItem*> eltern;  // eltern[k]: the last item of level k + 1
    for (const Gliederungspunkt& p : punkte) {
        // A level is clamped to at most one deeper than the item before, and to at least 1.
        // Example: levels 1, 3, 2 are built as 1, 2, 2, and a level of 0 becomes 1.
        const size_t ebene = std::clamp<size_t>(static_cast<size_t>(std::max(p.ebene, 1)), 1, eltern.size() + 1);
        eltern.resize(ebene - 1);
        auto* item = ebene == 1 ? new QTreeWidgetItem(Outline1) : new QTreeWidgetItem(eltern.back());
        SetzeText(item, p.text);
        eltern.push_back(item);
    }
    if (Outline1->topLevelItemCount() > 0) Outline1->setCurrentItem(Outline1->topLevelItem(0));
}

std::string TInterview::AktuellerText() const {
    QTreeWidgetItem* item = Outline1->currentItem();
    return item ? TextVon(item) : std::string();
}

// The 1-based position of the current item in the same depth-first order; 0 when there is none.
int TInterview::Aktuell() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(Outline1); *it; ++it) {
        ++n;
        if (*it == Outline1->currentItem()) return n;
    }
    return 0;
}

// The inverse of Aktuell; a position outside the outline changes nothing.
void TInterview::SetzeAktuell(int n) {
    int k = 0;
    for (QTreeWidgetItemIterator it(Outline1); *it; ++it)
        if (++k == n) {
            Outline1->setCurrentItem(*it);
            return;
        }
}

// Ids are handed out lazily and stay with the item, so a dialog answering later can find it again
// even if items were inserted meanwhile.
int TInterview::Id(QTreeWidgetItem* item) {
    int id = item->data(0, RolleId).toInt();
    if (id == 0) {
        id = naechsteId_++;
        item->setData(0, RolleId, id);
    }
    return id;
}

// Returns nullptr once the item has been deleted, for example after a replacement or a reload, and
// the callers then do nothing.
QTreeWidgetItem* TInterview::Punkt(int id) const {
    for (QTreeWidgetItemIterator it(Outline1); *it; ++it)
        if ((*it)->data(0, RolleId).toInt() == id) return *it;
    return nullptr;
}

// ---------------------------------------------------------------- frequencies and grams

void TInterview::Haufigkeit(char taste) {
    QTreeWidgetItem* item = Outline1->currentItem();
    if (!item) return;
    // When WaehleHaeufigkeit reports no change, the item keeps its text and the mark stays as it
    // was.
    const Haeufigkeitswahl w = WaehleHaeufigkeit(TextVon(item), taste);
    if (!w.geaendert) return;
    SetzeText(item, w.text);
    SetzeGeaendert(true);
    if (!w.grammFragen) return;
    // A food index of 0 means the item is no food, so there is nothing to weigh.
    const int i = PunktLebensmittel(w.text);
    if (i == 0) return;
    // The portion window works from these globals, so they are set before it opens; the result
    // comes back in GewaehlteMenge.
    LebensmittelPuffer = LebensmittelTabelle[i];
    GewaehlteMenge = 0;
    PortionsModus = 'w';
    const int ziel = Id(item);
    QPointer<TInterview> ich(this);
    // The callback holds a QPointer and the item's id, not the item, so a closed window or a
    // deleted item ends the callback quietly.
    ZeigePortionen(this, [ich, ziel] {
        if (ich) Bewacht([&] { ich->MengeAnwenden(ziel); });
    });
}

void TInterview::MengeAnwenden(int ziel) {
    // The global is cleared at once so a later answer never applies a stale amount.
    const int menge = GewaehlteMenge;
    GewaehlteMenge = 0;
    Outline1->setFocus();
    QTreeWidgetItem* item = Punkt(ziel);
    if (menge == 0 || !item) return;
    const std::string text = TextVon(item);
    const std::string f = Haeufigkeitsfeld(text);
    if (f.empty() || f == "0.00") return;  // its frequency was taken back meanwhile
    SetzeText(item, MitGramm(text, menge));
    SetzeGeaendert(true);
    // The cursor moves to the next item only if the user is still on this one, letting a run of
    // entries go on without arrow keys.
    if (Outline1->currentItem() != item) return;
    QTreeWidgetItemIterator it(item);
    ++it;
    if (*it) Outline1->setCurrentItem(*it);
}

// ---------------------------------------------------------------- foods

void TInterview::HinzufuegenClick() {
    QTreeWidgetItem* item = Outline1->currentItem();
    // Adding is only possible next to a food, not next to a heading.
    if (!item || PunktLebensmittel(TextVon(item)) == 0) return;
    const int ziel = Id(item);
    FrageNachLebensmittel(this, Meldungstext(139, "Add a food"),
                          Meldungstext(140, "Name, beginning of the name or code of the food:"),
                          [this, ziel] { LebensmittelAnwenden(ziel, false); });
}

void TInterview::ErsetzenClick() {
    QTreeWidgetItem* item = Outline1->currentItem();
    const int i = item ? PunktLebensmittel(TextVon(item)) : 0;
    if (i == 0) return;
    // The pick list is given every food, from 1 to LebensmittelAnzahl, with the current food
    // preselected.
    for (int k = 1; k <= LebensmittelAnzahl; ++k) Trefferliste[k] = static_cast<uint16_t>(k);
    Trefferzahl = LebensmittelAnzahl + 1;
    AktuelleZeile = static_cast<uint16_t>(i);
    const int ziel = Id(item);
    QPointer<TInterview> ich(this);
    ZeigeLebensmittelwahl(this, [ich, ziel] {
        if (ich) Bewacht([&] { ich->LebensmittelAnwenden(ziel, true); });
    });
}

void TInterview::LebensmittelAnwenden(int ziel, bool ersetzen) {
    // Read and cleared before anything can return early, so each choice is used at most once.
    const int i = GewaehltesLebensmittel;
    GewaehltesLebensmittel = 0;
    Outline1->setFocus();
    QTreeWidgetItem* item = Punkt(ziel);
    if (!CodeGefunden(i) || !item) return;
    auto* neu = new QTreeWidgetItem;
    SetzeText(neu, NeuerPunkt(LebensmittelTabelle[i]));
    // The new item goes in before the target under the same parent. Deleting the target only after
    // the insert keeps the index valid.
    if (QTreeWidgetItem* eltern = item->parent())
        eltern->insertChild(eltern->indexOfChild(item), neu);
    else
        Outline1->insertTopLevelItem(Outline1->indexOfTopLevelItem(item), neu);
    if (ersetzen) delete item;
    Outline1->setCurrentItem(neu);
    SetzeGeaendert(true);
}

// ---------------------------------------------------------------- information

void TInterview::ZeigeInfo(const std::vector<std::string>& zeilen) {
    ListBox1->clear();
    for (const std::string& z : zeilen) ListBox1->addItem(VonCp1252(z));
    Infofeld->show();
}

void TInterview::InhaltsstoffeClick() {
    const int i = PunktLebensmittel(AktuellerText());
    if (i == 0) return;
    ZeigeInfo(Naehrstoffzeilen(LebensmittelTabelle[i], Meldungstext(138, "Nutrients per 100 g")));
}

void TInterview::RezeptClick() {
    const int i = PunktLebensmittel(AktuellerText());
    if (i == 0 || !IstRezeptCode(LebensmittelTabelle[i].code)) return;
    const std::vector<std::string> z =
        Rezeptzeilen(LebensmittelTabelle[i], LadeRezeptdatei(), Meldungstext(0, "Recipe"));
    ZeigeInfo(z);
    // Three lines or fewer count as a recipe with no ingredients, so a note says so.
    if (z.size() <= 3) ZeigeMeldung(Meldungstext(712, "The recipe file holds no ingredients of this food."));
}

void TInterview::BitBtn2Click() {
    Infofeld->hide();
    Outline1->setFocus();
}

void TInterview::Outline1Expand(QTreeWidgetItem* item) {
    if (!item) return;
    const std::string alt = TextVon(item);
    const std::string neu = Aufgeklappt(alt);
    // The text is set only when Aufgeklappt changed it; expanding never sets the changed mark.
    if (neu != alt) SetzeText(item, neu);
}

// ---------------------------------------------------------------- files

bool TInterview::SpeichernClick() {
    std::optional<std::string> pfad = Dlg().DateiSpeichern(Meldungstext(0, "Save an interview"),
                                                           datei_.empty() ? Programmordner : datei_, Interviewfilter);
    if (!pfad || pfad->empty()) return false;
    const std::string ziel = MitEndung(*pfad);
    try {
        SchreibeDateiSicher(ziel, GliederungText(Punkte()));
    } catch (const EinAusgabeFehler& f) {
        ZeigeFehler(Meldungstext(713, "The interview was not saved; it is still in the window:") + "\n" + f.what());
        return false;
    }
    datei_ = ziel;
    SetzeGeaendert(false);
    return true;
}

// Returns whether the caller may go on: true when nothing is changed, when the user says No, or
// when the save succeeded; false on Cancel or a failed save.
bool TInterview::FrageSpeichern(bool mitAbbrechen) {
    if (!geaendert_) return true;
    const Knopf k = Dlg().Meldung(Meldungstext(137, "The interview has been changed. Do you want to save it first?"),
                                  MeldungsArt::Bestaetigung, mitAbbrechen ? Knoepfe::JaNeinAbbrechen : Knoepfe::JaNein);
    if (k == Knopf::Abbrechen) return false;
    if (k == Knopf::Ja) return SpeichernClick();
    return true;  // No: the changes may go; the mark stays until they really went
}

void TInterview::OeffnenClick() {
    if (!FrageSpeichern(false)) return;
    std::optional<std::string> pfad = Dlg().DateiOeffnen(Meldungstext(0, "Open an interview"),
                                                         datei_.empty() ? Programmordner : datei_, Interviewfilter);
    if (!pfad || pfad->empty()) return;
    // The path is kept as chosen, without the ".int" that saving would add.
    const Gliederung g = LiesGliederung(LiesDateiText(*pfad));
    Infofeld->hide();
    ZeigePunkte(g.punkte);
    datei_ = *pfad;
    SetzeGeaendert(false);
    Outline1->setFocus();
    if (!g.problem.empty())
        ZeigeMeldung(Meldungstext(711, "The outline file has a fault; its items were put under the nearest heading "
                                       "above them:") +
                     "\n" + *pfad + "\n" + g.problem);
}

void TInterview::UberfuhrenClick() {
    // The order matters: the interview is saved first, then the plan window must agree to give up
    // its plan, before intervie.epl is overwritten.
    if (!FrageSpeichern(true)) return;
    // The plan window's changes first: saved as intervie.epl afterwards, they would replace this plan.
    if (!PlanDarfWeichen()) return;
    std::string text = VerbindeZeilen(InterviewPlanzeilen(Punkte()));
    SchreibePersonZeilen(text, NeuePlanperson(), NeuesPlankind());
    const std::string ziel = Programmordner + Interviewplan;
    SchreibeDateiSicher(ziel, text);
    // The interview stays when the plan window keeps its plan.
    if (!UebergibPlan(ziel)) return;
    // The mark is cleared before closing, so closeEvent does not ask to save again.
    SetzeGeaendert(false);
    close();
}

void TInterview::BitBtn1Click() { close(); }

void TInterview::BitBtn3Click() { ZeigeHilfe("interview.html"); }

void TInterview::closeEvent(QCloseEvent* e) {
    bool schliessen = false;
    // If asking or saving throws, schliessen stays false and the window stays open.
    Bewacht([&] { schliessen = FrageSpeichern(false); });
    if (!schliessen) {
        e->ignore();
        return;
    }
    SetzeGeaendert(false);
    Infofeld->hide();
    // The portion window and the pick list answer this interview only; its next opening starts anew.
    for (Auswahlfenster* w : findChildren<Auswahlfenster*>(Qt::FindDirectChildrenOnly)) {
        // The callback is removed before closing, so closing a child window never applies a food
        // or an amount to this interview.
        w->BeimSchliessen = nullptr;
        w->close();
    }
    Fenster::closeEvent(e);
}

bool TInterview::eventFilter(QObject* o, QEvent* e) {
    if (o == Outline1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Only a single character counts, with no modifier other than the keypad one, so keypad
        // digits also set frequencies.
        if (t.size() == 1 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const char c = static_cast<char>(t.at(0).toLatin1());
            // '0' to '7' and 'v' are the same keys as the nine buttons. They are consumed here and
            // never reach the tree's own key search.
            if ((c >= '0' && c <= '7') || c == 'v') {
                Bewacht([&] { Haufigkeit(c); });
                return true;
            }
        }
    }
    return Fenster::eventFilter(o, e);
}

}  // namespace kestrum
