/*
 * Lets the user edit the seven named nutrient lists kept in Einstellungen. Naehrstoffwahlmodell
 * holds two vectors of nutrient numbers: the shown list in column order and the available rest.
 * Choosing a radio button loads that list into the model. A drag between the two NaehrstoffBox
 * widgets carries the source box name and row, and the drop reaches DragDrop through OnDrop;
 * DragDrop changes the model and then refills both boxes from it. Position 0 of the shown list can
 * never be moved or removed. OK writes the selection and the edited names back, saves the settings
 * and announces the change.
 */
#include "plan/Naehrstoffauswahl.h"
#include "core/Befehle.h"
#include "core/Global.h"
#include "core/Start.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrum {

// Zero-based index of the list being edited (list k is stored as k - 1). It is reset to 0 for a
// new plan and handed to Startwerte below.
uint8_t AktuelleListe = 0;

namespace {

// Cuts s to at most n bytes, for example "Minerals" with n = 4 becomes "Mine"; shorter strings
// come back unchanged.
std::string Gekuerzt(std::string s, size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

}  // namespace

// --- The model ---

void Naehrstoffwahlmodell::Lade(const Naehrstoffliste& gespeichert) {
    // Both vectors are rebuilt from scratch, so a second call replaces the first rather than
    // adding to it.
    angezeigt_.clear();
    verfuegbar_.clear();
    // drin marks each number already placed, which keeps duplicates out of the shown list and
    // shown numbers out of the available one.
    std::array<bool, MaxNaehrstoffe + 1> drin{};
    // A stored number the description file does not name would be a blank row and column.
    const Naehrstoffliste liste = NurBenannteNaehrstoffe(gespeichert);
    // The stored list is 1-based and ends at its first zero. For example, entries 1, 5, 5, 0 give
    // the shown list {1, 5}.
    for (int k = 1; k <= MaxNaehrstoffe && liste[k] != 0; ++k) {
        int nr = liste[k];
        // A number outside the table or twice in a list would give a column without a nutrient.
        if (nr > MaxNaehrstoffe || drin[static_cast<size_t>(nr)]) continue;
        drin[static_cast<size_t>(nr)] = true;
        angezeigt_.push_back(nr);
    }
    // Every named number not shown becomes available, in ascending order.
    for (int nr = 1; nr <= MaxNaehrstoffe; ++nr)
        if (!drin[static_cast<size_t>(nr)] && !NaehrstoffTabelle[nr].name.empty()) verfuegbar_.push_back(nr);
}

// Both indexes are positions in the shown list, and index 0 is fixed. For example, with [a,b,c,d],
// von = 1 and nach = 2, erasing gives [a,c,d] and inserting gives [a,c,b,d]. A drop past the end
// (nach = count) is clamped to the last index.
bool Naehrstoffwahlmodell::Verschiebe(int von, int nach) {
    int n = Anzahl();
    if (von <= 0 || von >= n) return false;
    nach = std::min(nach, n - 1);
    if (nach <= 0 || nach == von) return false;
    int nr = angezeigt_[static_cast<size_t>(von)];
    angezeigt_.erase(angezeigt_.begin() + von);
    angezeigt_.insert(angezeigt_.begin() + nach, nr);
    return true;
}

// nach is clamped to 1..Anzahl(), so an added nutrient never goes before the first one, and
// Anzahl() appends it. With an empty shown list the min comes last and gives 0.
bool Naehrstoffwahlmodell::Hinzufuegen(int von, int nach) {
    if (von < 0 || von >= static_cast<int>(verfuegbar_.size())) return false;
    nach = std::min(std::max(nach, 1), Anzahl());
    int nr = verfuegbar_[static_cast<size_t>(von)];
    verfuegbar_.erase(verfuegbar_.begin() + von);
    angezeigt_.insert(angezeigt_.begin() + nach, nr);
    return true;
}

// A removed number goes to the front of the available list, not to its sorted place; Sortiere puts
// it back in order.
bool Naehrstoffwahlmodell::Entfernen(int von) {
    if (von <= 0 || von >= Anzahl()) return false;
    int nr = angezeigt_[static_cast<size_t>(von)];
    angezeigt_.erase(angezeigt_.begin() + von);
    verfuegbar_.insert(verfuegbar_.begin(), nr);
    return true;
}

void Naehrstoffwahlmodell::Sortiere() {
    std::sort(angezeigt_.begin(), angezeigt_.end());
    std::sort(verfuegbar_.begin(), verfuegbar_.end());
}

// Writes from index 1 and leaves the rest zero, the terminator that Lade stops at.
Naehrstoffliste Naehrstoffwahlmodell::Auswahl() const {
    Naehrstoffliste l{};
    int k = 0;
    for (int nr : angezeigt_) l[++k] = static_cast<uint8_t>(nr);
    return l;
}

// --- The boxes ---

NaehrstoffBox::NaehrstoffBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
}

// The mime payload is "objectName:row", which the drop handler needs to find the source box again.
// exec returns only after the drag ends.
void NaehrstoffBox::startDrag(Qt::DropActions) {
    int zeile = currentRow();
    if (zeile < 0) return;
    auto* mime = new QMimeData;
    mime->setData(MimeTyp, (objectName() + ':' + QString::number(zeile)).toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drop handler rearranges both boxes; nothing is removed here afterwards.
    drag->exec(Qt::MoveAction);
}

void NaehrstoffBox::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(MimeTyp))
        e->acceptProposedAction();
    else
        e->ignore();
}

void NaehrstoffBox::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasFormat(MimeTyp))
        e->acceptProposedAction();
    else
        e->ignore();
}

void NaehrstoffBox::dropEvent(QDropEvent* e) {
    if (!e->mimeData()->hasFormat(MimeTyp)) {
        e->ignore();
        return;
    }
    // lastIndexOf keeps a colon inside the box name from splitting the payload in the wrong place.
    QString herkunft = QString::fromUtf8(e->mimeData()->data(MimeTyp));
    int trenner = herkunft.lastIndexOf(':');
    bool zahl = false;
    int zeile = herkunft.mid(trenner + 1).toInt(&zahl);
    // Only the boxes of this window are sources.
    auto* von = trenner > 0 ? window()->findChild<NaehrstoffBox*>(herkunft.left(trenner)) : nullptr;
    // The drop is accepted even when its source cannot be resolved; in that case the model stays
    // unchanged.
    e->setDropAction(Qt::MoveAction);
    e->accept();
    if (!von || !zahl) return;
    QModelIndex idx = indexAt(e->position().toPoint());
    // A drop on empty space below the items targets count(), which means "append"; the model
    // clamps it where needed.
    int ziel = idx.isValid() ? idx.row() : count();
    if (OnDrop) OnDrop(von, zeile, ziel);
}

// --- The window ---

TNaehrstoffwahl::TNaehrstoffwahl() : Fenster("TNaehrstoffwahl", QSize(980, 560)) {
    setWindowTitle(Beschriftung(237, "Nutrient selection"));

    Label1 = new QLabel(Beschriftung(760, "Nutrient lists (click a list to edit it, type a new name beside it):"), this);
    auto* listen = new QGridLayout;
    listen->addWidget(Label1, 0, 0, 1, 2);
    // Radio button i + 1 and the field beside it stand for stored list i + 1 (lists 1..7).
    for (int i = 0; i < 7; ++i) {
        RadioButton[static_cast<size_t>(i)] = new QRadioButton(QString::number(i + 1), this);
        Edit[static_cast<size_t>(i)] = new QLineEdit(this);
        Edit[static_cast<size_t>(i)]->setMaxLength(static_cast<int>(einstellung_typ::KapListenname));
        listen->addWidget(RadioButton[static_cast<size_t>(i)], i + 1, 0);
        listen->addWidget(Edit[static_cast<size_t>(i)], i + 1, 1);
        Verbinde(RadioButton[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { ListeGewaehlt(i + 1); });
    }
    listen->setRowStretch(8, 1);

    SrcLabel = new QLabel(Beschriftung(638, "Available nutrients:"), this);
    DstLabel = new QLabel(Beschriftung(637, "Nutrients shown, in column order:"), this);
    Label2 = new QLabel(Beschriftung(640, "Drag a nutrient with the mouse from one list to the other, or within the "
                                          "right list to change the order. The first nutrient (energy) always stays "
                                          "first. OK shows the list in the plan."), this);
    Label2->setWordWrap(true);
    VerfugbNst = new NaehrstoffBox(this);
    VerfugbNst->setObjectName(QStringLiteral("VerfugbNst"));
    AngezNst = new NaehrstoffBox(this);
    AngezNst->setObjectName(QStringLiteral("AngezNst"));
    VerfugbNst->OnDrop = [this](NaehrstoffBox* von, int z, int ziel) { DragDrop(von, z, VerfugbNst, ziel); };
    AngezNst->OnDrop = [this](NaehrstoffBox* von, int z, int ziel) { DragDrop(von, z, AngezNst, ziel); };

    Button2 = new QPushButton(Beschriftung(761, "&Sort"), this);
    Button1 = new QPushButton(QStringLiteral("Reset"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
    BitBtn1->setDefault(true);
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    auto* links = new QVBoxLayout;
    links->addWidget(SrcLabel);
    links->addWidget(VerfugbNst, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(DstLabel);
    rechts->addWidget(AngezNst, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    knoepfe->addSpacing(16);
    knoepfe->addWidget(Button2);
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(listen, 2);
    oben->addLayout(links, 3);
    oben->addLayout(rechts, 3);
    oben->addLayout(knoepfe);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addWidget(Label2);

    // Switching to the plan window and back keeps the work in the boxes.
    ZeigeNamen();
    ListeGewaehlt(1);
}

// Reloads the names and list 1 from Einstellungen, replacing whatever the boxes and fields held.
void TNaehrstoffwahl::BeimOeffnen() {
    ZeigeNamen();
    ListeGewaehlt(1);
}

// gezeigteNamen_ remembers the text each field was given, so later code can tell a name the user
// typed from one left alone.
void TNaehrstoffwahl::ZeigeNamen() {
    for (int i = 1; i <= 7; ++i) {
        gezeigteNamen_[static_cast<size_t>(i - 1)] = Einstellungen.listenname[i];
        Edit[static_cast<size_t>(i - 1)]->setText(VonCp1252(Einstellungen.listenname[i]));
    }
}

// Only fields still showing their old text take a changed name. The current list is reloaded only
// while the model still equals what was loaded, so unconfirmed dragging is not lost.
void TNaehrstoffwahl::EinstellungenAufnehmen() {
    for (size_t i = 0; i < 7; ++i) {
        if (ZuCp1252(Edit[i]->text()) != gezeigteNamen_[i]) continue;
        gezeigteNamen_[i] = Einstellungen.listenname[static_cast<int>(i) + 1];
        Edit[i]->setText(VonCp1252(gezeigteNamen_[i]));
    }
    if (modell_.Angezeigt() == geladen_) ListeGewaehlt(AktuelleListe + 1);
}

// Each item keeps its nutrient number under Qt::UserRole. The selection is restored only when
// zeile lies inside the focused box.
void TNaehrstoffwahl::ZeigeBoxen(NaehrstoffBox* fokus, int zeile) {
    auto fuelle = [](NaehrstoffBox* box, const std::vector<int>& nummern) {
        box->clear();
        for (int nr : nummern) {
            auto* item = new QListWidgetItem(VonCp1252(NaehrstoffTabelle[nr].name), box);
            item->setData(Qt::UserRole, nr);
        }
    };
    fuelle(AngezNst, modell_.Angezeigt());
    fuelle(VerfugbNst, modell_.Verfuegbar());
    if (fokus && zeile >= 0 && zeile < fokus->count()) fokus->setCurrentRow(zeile);
}

// k is 1-based; the matching radio button is checked so that the buttons and AktuelleListe agree.
void TNaehrstoffwahl::ListeGewaehlt(int k) {
    AktuelleListe = static_cast<uint8_t>(k - 1);
    RadioButton[static_cast<size_t>(k - 1)]->setChecked(true);
    modell_.Lade(Einstellungen.liste[k]);
    // geladen_ is the baseline that EinstellungenAufnehmen compares against to detect unsaved
    // edits.
    geladen_ = modell_.Angezeigt();
    ZeigeBoxen();
}

// A drop within the available box matches no branch and changes nothing.
void TNaehrstoffwahl::DragDrop(NaehrstoffBox* von, int zeile, NaehrstoffBox* nach, int ziel) {
    if (von == AngezNst && nach == AngezNst) {
        if (modell_.Verschiebe(zeile, ziel)) ZeigeBoxen(AngezNst, std::min(ziel, modell_.Anzahl() - 1));
    } else if (von == VerfugbNst && nach == AngezNst) {
        // The selection follows the inserted item with the same clamp the model applied, so the
        // highlighted row is the added nutrient.
        if (modell_.Hinzufuegen(zeile, ziel)) ZeigeBoxen(AngezNst, std::min(std::max(ziel, 1), modell_.Anzahl() - 1));
    } else if (von == AngezNst && nach == VerfugbNst) {
        if (modell_.Entfernen(zeile)) ZeigeBoxen(VerfugbNst, 0);
    }
}

void TNaehrstoffwahl::Button2Click() {
    modell_.Sortiere();
    ZeigeBoxen();
}

// After confirmation, all seven names and lists are overwritten with the defaults and saved at
// once, without waiting for OK.
void TNaehrstoffwahl::Button1Click() {
    if (!FrageJaNein(Text(231))) return;
    for (int i = 1; i <= 7; ++i) {
        Einstellungen.listenname[i] = Gekuerzt(Text(264 + i), einstellung_typ::KapListenname);
        Einstellungen.liste[i] = StandardListe(i);
    }
    SpeichereEinstellungen();
    ZeigeNamen();
    ListeGewaehlt(1);
}

void TNaehrstoffwahl::BitBtn1Click() {
    // Every window that shows nutrients takes the first column to be energy.
    if (modell_.Anzahl() == 0) return;
    // Only the names the user changed here: another window may have changed the others.
    for (size_t i = 0; i < 7; ++i) {
        const std::string name = ZuCp1252(Edit[i]->text());
        if (name != gezeigteNamen_[i])
            Einstellungen.listenname[static_cast<int>(i) + 1] = Gekuerzt(name, einstellung_typ::KapListenname);
    }
    Einstellungen.auswahl = modell_.Auswahl();
    // The selection becomes both the active column set and the stored content of the list being
    // edited.
    Einstellungen.liste[AktuelleListe + 1] = Einstellungen.auswahl;
    SpeichereEinstellungen();
    close();
    // The plan window and the other windows that show nutrients show the new columns now.
    Melde(ereignisse::EinstellungenGeaendert);
}

void TNaehrstoffwahl::BitBtn2Click() { close(); }

void TNaehrstoffwahl::BitBtn3Click() { ZeigeHilfe("naehrstoffauswahl.html"); }

namespace {

// Opens this window for the nutrient selection command.
FensterRegistrierung<TNaehrstoffwahl> registrierung(befehle::Naehrstoffauswahl);

// When settings change anywhere, a window already on screen merges them through
// EinstellungenAufnehmen.
BeobachterRegistrierung einstellungen(ereignisse::EinstellungenGeaendert, [] { GezeigtesFensterFolgt(&TNaehrstoffwahl::EinstellungenAufnehmen); });

// A new plan starts again from the first named list.
StandardPersonRegistrierung neuerPlan([] { AktuelleListe = 0; });

Startwerte startwerte(AktuelleListe);

}  // namespace

}  // namespace kestrum
