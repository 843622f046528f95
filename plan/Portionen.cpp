/*
 * Lets the user pick an amount for the food in LebensmittelPuffer, and lets them pick that food's
 * standard portion from pictures. TPortionen lists the food's amount rows in a two-column grid.
 * Each way of choosing goes through a Waehle* function, which returns a Portionsergebnis: OK,
 * Enter in the grid or in Edit1, a double-click, a typed key, or a factor button 1-9 with a day,
 * week or month period. Anwenden turns that result into GewaehlteMenge and Uebergabetext2 and
 * closes, shows a refusal, or does nothing. FormActivate rebuilds the grid each time the window is
 * shown or activated, so a standard portion picked in the TPortionSize picture dialog appears as
 * soon as that dialog finishes.
 */
#include "plan/Portionen.h"
#include "plan/Auswahlfenster.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "platform/Jpeg.h"
#include "platform/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// Text numbers: the message for a refused typed amount, and the title and hint of the picture
// dialog.
constexpr int TextAblehnung = 1170;
constexpr int TextBilderTitel = 1171;
constexpr int TextBilderHinweis = 1172;

}  // namespace

TPortionen::TPortionen(QWidget* opener) : Auswahlfenster(opener) {
    setObjectName(QStringLiteral("Portionen"));
    StringGrid2 = new StringGrid(this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->SetFixedCols(0);
    // Row 0 is the header, so grid row r shows zeilen_[r - 1]; AktuelleZeile depends on this
    // offset.
    StringGrid2->SetFixedRows(1);
    StringGrid2->SetColCount(2);
    StringGrid2->SetRowCount(2);
    StringGrid2->SetColWidth(0, 200);
    StringGrid2->SetColWidth(1, 50);
    StringGrid2->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid2->setMinimumWidth(275);

    GroupBox1 = new QGroupBox(this);
    daily = new QRadioButton(GroupBox1);
    weekly = new QRadioButton(GroupBox1);
    monthly = new QRadioButton(GroupBox1);
    daily->setChecked(true);
    auto* faktoren = new QGridLayout;
    // Slot 0 stays empty so that the array is indexed by the factor itself.
    SpeedButton[0] = nullptr;
    for (int f = 1; f <= 9; ++f) {
        auto* b = new QToolButton(GroupBox1);
        b->setText(QString::number(f));
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(f));
        b->setMinimumSize(34, 30);
        SpeedButton[f] = b;
        // The factors sit three to a row, so factor 5 goes to row 1, column 1, and factor 9 to row
        // 2, column 2.
        faktoren->addWidget(b, (f - 1) / 3, (f - 1) % 3);
        // Each lambda captures its own f, so every button passes its own factor on to
        // SpeedButtonClick.
        Verbinde(b, &QToolButton::clicked, this, [this, f] { SpeedButtonClick(f); });
    }
    auto* gruppe = new QVBoxLayout(GroupBox1);
    gruppe->addLayout(faktoren);
    gruppe->addWidget(daily);
    gruppe->addWidget(weekly);
    gruppe->addWidget(monthly);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(6);
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {Button1, Button2, BitBtn1, BitBtn2}) b->setAutoDefault(false);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(GroupBox1);
    rechts->addWidget(Button1);
    rechts->addWidget(Edit1);
    rechts->addStretch();
    rechts->addWidget(Button2);
    auto* oben = new QHBoxLayout;
    oben->addWidget(StringGrid2, 1);
    oben->addLayout(rechts);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(BitBtn1);
    unten->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);
    new Fenstergeometrie(this, "TPortionen", QSize(520, 360));

    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    // This button only moves focus to Edit1. The typed amount is used only when OK or Enter is
    // pressed.
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Edit1->setFocus(); });
    Verbinde(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Enter in Edit1 acts as OK, so WaehleOk gets the current row together with the typed text.
    Verbinde(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn1Click(); });
    StringGrid2->OnDblClick = [this] { BitBtn1Click(); };
    // Enter becomes '\r'. One printable character, which excludes control codes and DEL, becomes
    // its single Cp1252 byte, or '?' when it has none. Arrows and other keys stay unhandled, so
    // the grid still moves its cursor.
    StringGrid2->OnKeyDown = [this](QKeyEvent* e, bool& handled) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Taste('\r');
            handled = true;
            return;
        }
        if (e->key() == Qt::Key_Escape) return;  // the window's own cancel
        QString t = e->text();
        if (t.size() == 1 && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F) {
            std::string z = ZuCp1252(t);
            Taste(z.empty() ? '?' : z[0]);
            handled = true;
        }
    };
}

// Runs on every show and on every activation below, so the rows and texts always follow the
// current LebensmittelPuffer.
void TPortionen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FormActivate();
}

void TPortionen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TPortionen::FormActivate() {
    setWindowTitle(Beschriftung(240, "Choose a portion"));
    GroupBox1->setTitle(VonCp1252(Text(664)));
    daily->setText(VonCp1252(Text(745)));
    weekly->setText(VonCp1252(Text(746)));
    monthly->setText(VonCp1252(Text(747)));
    Button1->setText(VonCp1252(Text(665)));
    Button2->setText(VonCp1252(Text(748)));
    // In mode 'w' the period buttons are hidden and daily is forced on, so no weekly or monthly
    // choice can remain checked from before.
    bool perioden = PortionsModus != 'w';
    // Hidden buttons leave their room to the factor buttons above them.
    daily->setVisible(perioden);
    weekly->setVisible(perioden);
    monthly->setVisible(perioden);
    if (!perioden) daily->setChecked(true);

    // The old row is remembered so that the cursor keeps its place when the rows are rebuilt.
    int reihe = StringGrid2->Row();
    // While Portionszeilen returns no rows, every activation counts as the first.
    bool erstesMal = zeilen_.empty();
    zeilen_ = Portionszeilen(LebensmittelPuffer);
    StringGrid2->ClearAll();
    StringGrid2->SetRowCount(static_cast<int>(zeilen_.size()) + 1);
    StringGrid2->SetCell(0, 0, Text(159));
    StringGrid2->SetCell(1, 0, "  g");
    for (size_t i = 0; i < zeilen_.size(); ++i) {
        StringGrid2->SetCell(0, static_cast<int>(i) + 1, zeilen_[i].name);
        StringGrid2->SetCell(1, static_cast<int>(i) + 1, zeilen_[i].gewicht);
    }
    // On the first fill, or when the old row is gone, the cursor goes to the first row that has a
    // weight, or to row 1 if none has one. Example: with rows [no weight, 150 g, 30 g], the cursor
    // goes to row 2.
    if (erstesMal || reihe < 1 || reihe > static_cast<int>(zeilen_.size())) {
        reihe = 1;
        for (size_t i = 0; i < zeilen_.size(); ++i)
            if (zeilen_[i].hatGewicht()) {
                reihe = static_cast<int>(i) + 1;
                break;
            }
    }
    StringGrid2->SetCurrent(0, reihe);
    // The grid takes focus only on the first fill, so later activations leave the focus where the
    // user put it.
    if (erstesMal) StringGrid2->setFocus();
}

// Returns null for the header row or a row out of range. The Waehle* functions then get null
// instead of a row.
const Portionszeile* TPortionen::AktuelleZeile() const {
    int r = StringGrid2->Row();
    if (r < 1 || r > static_cast<int>(zeilen_.size())) return nullptr;
    return &zeilen_[static_cast<size_t>(r - 1)];
}

// Gewaehlt and Schliessen close the window with the amount set, and 0 means no amount. Abgelehnt
// keeps the window open and selects the text in Edit1 so it can be typed again. Bleiben changes
// nothing.
void TPortionen::Anwenden(const Portionsergebnis& e) {
    switch (e.art) {
        case Portionsergebnis::Gewaehlt:
            GewaehlteMenge = e.menge;
            Uebergabetext2 = e.text;
            close();
            break;
        case Portionsergebnis::Schliessen:
            GewaehlteMenge = 0;
            close();
            break;
        case Portionsergebnis::Abgelehnt:
            ZeigeMeldung(Text(TextAblehnung));
            Edit1->setFocus();
            Edit1->selectAll();
            break;
        case Portionsergebnis::Bleiben:
            break;
    }
}

void TPortionen::BitBtn1Click() { Anwenden(WaehleOk(AktuelleZeile(), ZuCp1252(Edit1->text()))); }

// The radio buttons are read only outside mode 'w'; in the interview every factor counts per day.
void TPortionen::SpeedButtonClick(int faktor) {
    Zeitraum z = Zeitraum::Tag;
    if (PortionsModus != 'w') {
        if (weekly->isChecked()) z = Zeitraum::Woche;
        if (monthly->isChecked()) z = Zeitraum::Monat;
    }
    Anwenden(WaehleFaktor(AktuelleZeile(), faktor, z, ZuCp1252(Edit1->text())));
}

// Enter selects only a row that has a weight. Enter on other rows does nothing, while any other
// character goes to WaehleTaste.
void TPortionen::Taste(char z) {
    const Portionszeile* zeile = AktuelleZeile();
    if (z == '\r') {
        if (zeile && zeile->hatGewicht()) BitBtn1Click();
        return;
    }
    Anwenden(WaehleTaste(zeile, z));
}

void TPortionen::Button2Click() {
    // The picture dialog is modeless and deletes itself when it closes. finished comes on OK and
    // on any rejection, and then FormActivate reloads the rows with any new standard portion.
    auto* w = new TPortionSize(this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    Verbinde(w, &QDialog::finished, this, [this] {
        activateWindow();
        FormActivate();
    });
    w->show();
}

TPortionen* ZeigePortionen(QWidget* opener, std::function<void()> beimSchliessen) {
    return ZeigeEinzelfenster<TPortionen>(GewaehlteMenge, opener, std::move(beimSchliessen));
}

// ---- portion pictures -----------------------------------------------------------------------

namespace {
// The large pictures and the thumbnails both have a 4:3 shape.
constexpr int BildBreite = 220;
constexpr int BildHoehe = 165;
constexpr int DaumenBreite = 56;
constexpr int DaumenHoehe = 42;
}  // namespace

TPortionSize::TPortionSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PortionSize"));
    setWindowTitle(Beschriftung(TextBilderTitel, "Portion pictures"));
    // bilder_ is indexed by file number 1..30, and slot 0 is unused. A picture that fails to load
    // stays a null image, and every use below checks for that.
    for (int n = 1; n <= 30; ++n) {
        try {
            bilder_[n] = LiesJpeg(Programmordner + "portionen/" + std::to_string(n) + ".jpg");
        } catch (const Fehler&) {
            // A missing or damaged picture leaves its place empty.
        }
    }

    auto* layout = new QVBoxLayout(this);
    auto* hinweis = new QLabel(VonCp1252(Text(TextBilderHinweis)), this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);

    auto* gruppen = new QHBoxLayout;
    Auswahl[0] = nullptr;
    for (int g = 1; g <= Portionsbildgruppen; ++g) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Shape%1").arg(6 + g));
        l->setFrameShape(QFrame::Box);
        // Each selector holds two thumbnails with a 2-pixel gap, so its pixmap is 2*56+2 = 114
        // pixels wide. The label is slightly larger to leave room for the frame.
        l->setFixedSize(2 * DaumenBreite + 8, DaumenHoehe + 6);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        QPixmap daumen(2 * DaumenBreite + 2, DaumenHoehe);
        daumen.fill(Qt::transparent);
        QPainter p(&daumen);
        // Each group's selector shows its pictures at positions 1 and 4, numbered as
        // PortionsbildNummer gives them.
        const int nummern[2] = {PortionsbildNummer(g, 1), PortionsbildNummer(g, 4)};
        for (int k = 0; k < 2; ++k)
            if (!bilder_[nummern[k]].isNull())
                p.drawImage(QRect(k * (DaumenBreite + 2), 0, DaumenBreite, DaumenHoehe), bilder_[nummern[k]]);
        p.end();
        l->setPixmap(daumen);
        // Clicks on the labels have no signal, so eventFilter picks them up.
        l->installEventFilter(this);
        Auswahl[g] = l;
        gruppen->addWidget(l);
    }
    gruppen->addStretch();
    layout->addLayout(gruppen);

    auto* raster = new QGridLayout;
    Shape[0] = nullptr;
    Gewicht[0] = nullptr;
    for (int b = 1; b <= BilderProGruppe; ++b) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Shape%1").arg(b));
        l->setFixedSize(BildBreite, BildHoehe);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        auto* w = new QLabel(this);
        w->setAlignment(Qt::AlignCenter);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        Shape[b] = l;
        Gewicht[b] = w;
        // A picture and its weight take two grid rows. Example: b = 4 goes to row 2, column 0,
        // with its weight in row 3.
        int zeile = (b - 1) / 3, spalte = (b - 1) % 3;
        raster->addWidget(l, 2 * zeile, spalte);
        raster->addWidget(w, 2 * zeile + 1, spalte);
    }
    layout->addLayout(raster);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // OK accepts without touching the standard portion; only a click on a picture sets it.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(ok);
    layout->addLayout(unten);
    ZeigeGruppe(1);
}

int TPortionSize::BilderGeladen() const {
    int n = 0;
    // Counts the slots 1..30 that hold an image.
    for (int i = 1; i <= 30; ++i) n += bilder_[i].isNull() ? 0 : 1;
    return n;
}

void TPortionSize::ZeigeGruppe(int gruppe) {
    // An out-of-range group is ignored, and the group shown stays as it is.
    if (gruppe < 1 || gruppe > Portionsbildgruppen) return;
    gruppe_ = gruppe;
    for (int g = 1; g <= Portionsbildgruppen; ++g)
        Auswahl[g]->setStyleSheet(g == gruppe ? QStringLiteral("QLabel { border: 2px solid #2a6fdb; }") : QString());
    for (int b = 1; b <= BilderProGruppe; ++b) {
        int n = PortionsbildNummer(gruppe, b);
        // A missing picture leaves an empty place with no weight, so BildClick ignores clicks on
        // it.
        if (bilder_[n].isNull()) {
            Shape[b]->clear();
            Gewicht[b]->clear();
        } else {
            Shape[b]->setPixmap(QPixmap::fromImage(
                bilder_[n].scaled(BildBreite, BildHoehe, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            Gewicht[b]->setText(QString::number(PortionsbildGewicht(n)) + QStringLiteral(" g"));
        }
    }
}

void TPortionSize::BildClick(int bild) {
    if (bild < 1 || bild > BilderProGruppe) return;
    int n = PortionsbildNummer(gruppe_, bild);
    if (bilder_[n].isNull()) return;
    // The weight of the clicked picture becomes the standard portion. accept then emits finished,
    // and TPortionen refreshes its rows from that signal.
    LebensmittelPuffer.normalportion = static_cast<float>(PortionsbildGewicht(n));
    accept();
}

bool TPortionSize::eventFilter(QObject* obj, QEvent* e) {
    // Only a left-button press counts. Returning true keeps the click away from the label.
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int g = 1; g <= Portionsbildgruppen; ++g)
            if (obj == Auswahl[g]) {
                ZeigeGruppe(g);
                return true;
            }
        for (int b = 1; b <= BilderProGruppe; ++b)
            if (obj == Shape[b]) {
                BildClick(b);
                return true;
            }
    }
    return QDialog::eventFilter(obj, e);
}

}  // namespace kestrum
