/*
 * Turns nutrient totals and a reference into a Grafikmodell of per-cent bars and energy-split
 * lengths, then paints that model through one routine, DrawSign. It paints at scale 1 into an
 * image for the window and the clipboard, or at scale 7 onto a printer page. Open TGrafikForm
 * windows are kept in a function-local list, so GrafikNeuZeichnen can redraw each one and
 * GrafikOffen follows whether any is left. A form either recomputes its model from the current
 * plan on each redraw or keeps a fixed model given at construction.
 */
#include "plan/Grafik.h"
#include "fenster/Fenster.h"
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Person.h"
#include "core/Zustand.h"
#include "plan/Main.h"
#include "plan/PlanModell.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Hilfe.h"
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// Each TGrafikForm adds itself here in Aufbauen and removes itself on close and in its destructor;
// the static local is created on first use.
std::vector<TGrafikForm*>& Offene() {
    static std::vector<TGrafikForm*> v;
    return v;
}

constexpr int kFensterBreite = 640;
constexpr int kFensterHoehe = 480;

// Drops the last n characters; a string of n characters or fewer gives an empty string.
std::string OhneLetzte(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : std::string(); }

}  // namespace

// Half away from zero: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2.
int RundeWeg(double x) { return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

// The colour depends on the nutrient's number alone, tested in the order below; a number that
// matches no range, such as 8, falls through to white.
QColor Balkenfarbe(int k) {
    const QColor rot(255, 0, 0), blau(0, 0, 255), gruen(0, 128, 0), gelb(255, 255, 0), kastanie(128, 0, 0),
        fuchsia(255, 0, 255), weiss(255, 255, 255);
    if (k == 1) return rot;
    if (k == 2 || k == 7 || k == 9 || (k >= 29 && k <= 41) || k == 134 || k == 137 || k == 139) return blau;
    if (k == 3 || (k >= 69 && k <= 93)) return gruen;
    if (k == 4 || (k >= 94 && k <= 132)) return gelb;
    if (k == 5 || k == 6 || (k >= 42 && k <= 68) || k == 133 || k == 138) return kastanie;
    if ((k >= 10 && k <= 28) || k == 135 || k == 136) return fuchsia;
    return weiss;  // 8 and 140..224
}

Grafikmodell BerechneGrafik(const Naehrstoffvektor& summe, const Feld<float, 1, 224>& referenz,
                            const std::vector<int>& auswahl, float energieFaktor, const std::string& personName) {
    Grafikmodell m;
    // Without a person the title is Text(132) with its last four characters cut off; with one, the
    // name is appended to the full text.
    m.titel = personName.empty() ? OhneLetzte(Text(132), 4) : Text(132) + personName;
    Feld<float, 1, 224> ref = referenz;  // a copy: the shared reference keeps its unit
    ref[1] *= energieFaktor > 0 ? energieFaktor : 1.0f;
    for (int k : auswahl) {
        // Numbers outside 1..224 and references that are zero, negative or NaN are skipped, so the
        // division below never divides by zero.
        if (k < 1 || k > 224 || !(ref[k] > 0)) continue;
        Grafikzeile z;
        z.naehrstoff = k;
        z.kurzname = NaehrstoffTabelle[k].kurzname;
        // Example: reference 50 and total 75 give 150 %, a bar of 300 units ending at x 400, and
        // the text "(150%)".
        z.prozent = 100.0f / ref[k] * summe[k];
        z.laenge = RundeWeg(2.0 * z.prozent);
        z.text = "(" + std::to_string(RundeWeg(z.prozent)) + "%)";
        z.farbe = Balkenfarbe(k);
        m.zeilen.push_back(z);
    }
    double p = summe[3], f = summe[4], c = summe[5];
    // e is the energy from the three macronutrients; at 0.1 or below the split is left out and
    // mitEnergie stays false.
    double e = EnergiefaktorEiweiss * p + EnergiefaktorFett * f + EnergiefaktorKohlenhydrate * c;
    if (e > 0.1) {
        m.mitEnergie = true;
        // Each length is the nutrient's share of e divided by its target share, scaled so that the
        // target gives the green bar's length: 12 % gives 24 units, 30 % gives 60 and 58 % gives
        // 116. A protein share of 18 % gives 0.18 / 0.12 * 24 = 36.
        m.eiweiss = RundeWeg(EnergiefaktorEiweiss * p / e / 0.12 * 24);
        m.fett = RundeWeg(EnergiefaktorFett * f / e / 0.30 * 60);
        m.kohlenhydrate = RundeWeg(EnergiefaktorKohlenhydrate * c / e / 0.58 * 116);
    }
    m.nameEiweiss = NaehrstoffTabelle[3].kurzname;
    m.nameFett = NaehrstoffTabelle[4].kurzname;
    m.nameKohlenhydrate = NaehrstoffTabelle[5].kurzname;
    m.legendeZiel = Text(411);
    m.legendePlan = Text(412);
    return m;
}

Grafikmodell AktuelleGrafik() {
    // Refreshes the reference values for the configured mode before they are read through
    // AktuelleEmpfehlung.
    Referenzwerte(Einstellungen.referenzModus);
    return BerechneGrafik(Naehrstoffsumme, AktuelleEmpfehlung.wert, AktuelleAuswahl(), Einstellungen.energieFaktor,
                          Personendaten.PersonName);
}

int Bildhoehe(const Grafikmodell& m, int sichtbareHoehe) {
    // 22 units per row plus 70 for the title and the key; 10 rows need 290, but a visible height
    // of 480 gives 460.
    return std::max(static_cast<int>(m.zeilen.size()) * 22 + 70, sichtbareHoehe - 20);
}

// Bars start at x 100, so a longest bar of 300 units needs 460, and a visible width of 640 then
// wins.
int Bildbreite(const Grafikmodell& m, int sichtbareBreite) {
    int laengste = 0;
    for (const Grafikzeile& z : m.zeilen) laengste = std::max(laengste, z.laenge);
    // The per-cent text at font size 8 after the bar: "(1234%)" is about 35 units wide.
    return std::max(sichtbareBreite, 100 + laengste + 60);
}

// Every coordinate is in chart units times s; the painter's state is saved and restored, so the
// caller keeps its own transform, pen and font.
void DrawSign(QPainter& p, const Grafikmodell& m, int s, int breite, int hoehe) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, breite * s, hoehe * s), Qt::white);
    QFont schrift(QStringLiteral("Times New Roman"));
    auto groesse = [&](int pt) {
        schrift.setPointSize(pt);
        p.setFont(schrift);
    };
    // Text is placed by its top left corner, as the chart's coordinates mean it.
    auto text = [&](int x, int y, const std::string& t) {
        p.setPen(Qt::black);
        // The huge rectangle keeps the text from being clipped or wrapped; the CP1252 text is
        // converted first.
        p.drawText(QRect(x, y, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, VonCp1252(t));
    };
    // A rectangle from (x1, y1) to (x2, y2), the right and bottom edges excluded, outlined in
    // black and filled with the brush.
    auto rechteck = [&](int x1, int y1, int x2, int y2, const QBrush& pinsel) {
        // Empty or inverted rectangles, such as the bar of 0 %, draw nothing.
        if (x2 <= x1 || y2 <= y1) return;
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(pinsel);
        // Qt draws an outlined QRect one pixel wider and higher than its size, hence the minus
        // one.
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    };

    groesse(15);
    text(10 * s, 10 * s, m.titel);
    groesse(12);
    // The 100 % key is a cross-hatched box 200 units wide, the length of a 100 % bar.
    p.fillRect(QRect(100 * s, 40 * s, 200 * s, 21 * s), Qt::white);
    rechteck(100 * s, 40 * s, 300 * s, 61 * s, QBrush(Qt::black, Qt::DiagCrossPattern));
    text(310 * s, 40 * s, "(100 %)");

    int r = 0;
    for (const auto& z : m.zeilen) {
        ++r;
        // Row r sits at y 22r + 40, so the first bar starts at 62, right below the key; bars are
        // 21 high with 1 unit between them.
        int y = 22 * r + 40;
        text(10, y * s, z.kurzname);
        int ende = 100 + z.laenge;
        rechteck(100 * s, y * s, ende * s, (y + 21) * s, QBrush(z.farbe));
        groesse(8);
        // The per-cent text follows the bar 3 device pixels to the right in the smaller font; the
        // font goes back to 12 for the next name.
        text(ende * s + 3, y * s + 2, z.text);
        groesse(12);
    }

    const QBrush gruen(QColor(0, 128, 0)), rot(QColor(255, 0, 0));
    // The green target bars are 24, 60 and 116 units long, the lengths BerechneGrafik gives for
    // shares of exactly 12, 30 and 58 %; the small boxes at x 535 are the legend's keys.
    rechteck(425 * s, 2 * s, 449 * s, 8 * s, gruen);
    rechteck(425 * s, 22 * s, 485 * s, 28 * s, gruen);
    rechteck(425 * s, 42 * s, 541 * s, 48 * s, gruen);
    rechteck(535 * s, 2 * s, 540 * s, 8 * s, gruen);
    rechteck(535 * s, 14 * s, 540 * s, 20 * s, rot);
    if (m.mitEnergie) {
        rechteck(425 * s, 12 * s, (425 + m.eiweiss) * s, 18 * s, rot);
        rechteck(425 * s, 32 * s, (425 + m.fett) * s, 38 * s, rot);
        rechteck(425 * s, 52 * s, (425 + m.kohlenhydrate) * s, 58 * s, rot);
    }
    groesse(8);
    text(454 * s, -2 * s, m.nameEiweiss);
    text(490 * s, 17 * s, m.nameFett);
    text(546 * s, 37 * s, m.nameKohlenhydrate);
    text(545 * s, -2 * s, m.legendeZiel);
    text(545 * s, 9 * s, m.legendePlan);

    // The 100 % line.
    int n = static_cast<int>(m.zeilen.size());
    // The line covers x 298..300, the end of a 100 % bar, from the key's bottom down through all n
    // rows.
    if (n > 0) p.fillRect(QRect(298 * s, 61 * s, 2 * s, 22 * n * s), Qt::black);
    p.restore();
}

QImage Grafikbild(const Grafikmodell& m, int breite, int hoehe) {
    // A zero or negative size is raised to 1, so the image is never null.
    QImage img(std::max(1, breite), std::max(1, hoehe), QImage::Format_RGB32);
    // 96 dpi, so that point sizes give the screen sizes the coordinates were made for.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    // At scale 1 one unit is one pixel.
    DrawSign(p, m, 1, breite, hoehe);
    return img;
}

void ZeichneDruckseite(QPainter& p, const QRectF& seite, const Grafikmodell& m, int breite, int hoehe) {
    const int s = 7;
    // At least 600 units wide, so the energy split and its legend at the right fit on the page.
    const int b = std::max({breite, 600, Bildbreite(m, 0)});
    const int h = std::max(hoehe, Bildhoehe(m, 0));
    // Many rows or a bar far above its reference would run past the page: the whole chart
    // shrinks to fit instead of losing them.
    const double passend =
        std::min({1.0, seite.height() / (static_cast<double>(Bildhoehe(m, 0)) * s), seite.width() / (static_cast<double>(b) * s)});
    p.save();
    if (passend < 1.0) p.scale(passend, passend);
    DrawSign(p, m, s, b, h);
    p.restore();
}

bool DruckeGrafik(QPrinter& drucker, const Grafikmodell& m, int breite, int hoehe) {
    QPainter p;
    // begin fails when the printer cannot be opened; nothing is drawn then.
    if (!p.begin(&drucker)) return false;
    ZeichneDruckseite(p, drucker.pageRect(QPrinter::DevicePixel), m, breite, hoehe);
    p.end();
    return true;
}

void GrafikInZwischenablage() {
    Grafikmodell m = AktuelleGrafik();
    // Sized as a window of the default size would show it, since no window is open for this.
    QImage img = Grafikbild(m, Bildbreite(m, kFensterBreite), Bildhoehe(m, kFensterHoehe));
    // Without a running application there is no clipboard, and the image is dropped.
    if (QGuiApplication::instance()) QGuiApplication::clipboard()->setImage(img);
}

void GrafikNeuZeichnen() {
    // A form with a fixed model redraws that model; the others recompute from the current totals.
    for (TGrafikForm* f : Offene()) f->DrawSign();
}

TGrafikForm* ZeigeVergleichsgrafik(const Naehrstoffvektor& summe, const person_typ& person) {
    // The reference is computed for the given person, not from Personendaten, and the form keeps
    // the model, so later redraws do not replace it with the plan's totals.
    Grafikmodell m = BerechneGrafik(summe, BerechneReferenzwerte(person, Einstellungen.referenzModus), AktuelleAuswahl(),
                                    Einstellungen.energieFaktor, person.PersonName);
    auto* f = new TGrafikForm(std::move(m), Main);
    f->show();
    return f;
}

TGrafikForm::TGrafikForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) { Aufbauen(); }

TGrafikForm::TGrafikForm(Grafikmodell fest, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), fest_(std::move(fest)) {
    Aufbauen();
}

// Without a fixed model every call recomputes, so each redraw shows the plan as it now stands.
Grafikmodell TGrafikForm::Modell() const { return fest_ ? *fest_ : AktuelleGrafik(); }

void TGrafikForm::Aufbauen() {
    setWindowTitle(Beschriftung(215, "Chart"));
    ScrollBox1 = new QScrollArea(this);
    Image = new QLabel;
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    Print = new QPushButton(Beschriftung(621, "Print"), this);
    Button1 = new QPushButton(QStringLiteral("&Clipboard"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Help"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Print);
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(knoepfe);
    // Wide enough for the energy split at the right, high enough for about twenty bars.
    new Fenstergeometrie(this, "TGrafikForm", QSize(kFensterBreite + 40, 22 * 20 + 70 + 60));
    Verbinde(Print, &QPushButton::clicked, this, [this] { PrintClick(); });
    Verbinde(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Verbinde(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
    Verbinde(BitBtn2, &QPushButton::clicked, this, [] { ZeigeHilfe("grafik.html"); });
    // From here on GrafikNeuZeichnen reaches this form.
    Offene().push_back(this);
    GrafikOffen = 'y';
    // The viewport may still be small at this point; DrawSign then falls back to the 640 by 480
    // minimum.
    DrawSign();
}

TGrafikForm::~TGrafikForm() {
    auto& v = Offene();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // A form already removed in closeEvent is not found again, so this erase then changes nothing.
    if (v.empty()) GrafikOffen = 'n';
}

void TGrafikForm::DrawSign() {
    Grafikmodell m = Modell();
    // As wide as the viewport or 640, whichever is more, and wider still when a bar needs it.
    int breite = Bildbreite(m, std::max(kFensterBreite, ScrollBox1->viewport()->width()));
    int sichtbar = std::max(kFensterHoehe, ScrollBox1->viewport()->height());
    bild_ = Grafikbild(m, breite, Bildhoehe(m, sichtbar));
    Image->setPixmap(QPixmap::fromImage(bild_));
    Image->resize(bild_.size());
}

void TGrafikForm::PrintClick() {
    QPrinter drucker(QPrinter::HighResolution);
    // DruckeGrafik draws at scale 7 for this resolution.
    drucker.setResolution(600);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    // No printer may be set up here: the dialog lets the user pick one or a PDF file.
    if (!Dlg().DruckenMit(drucker, Text(621))) return;
    Grafikmodell m = Modell();
    // The page clears the same area, in units, as the picture on screen.
    if (!DruckeGrafik(drucker, m, bild_.width(), bild_.height()))
        throw EinAusgabeFehler("The printer could not be started.");
}

void TGrafikForm::Button1Click() {
    // Copies the picture as last drawn, without recomputing it.
    QGuiApplication::clipboard()->setImage(bild_);
    ZeigeMeldung(Text(462));
}

void TGrafikForm::closeEvent(QCloseEvent* e) {
    // Closed charts are not redrawn; the plan window stops when none is left.
    auto& v = Offene();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    GrafikOffen = v.empty() ? 'n' : 'y';
    e->accept();
    // The form is freed once the event has been handled; its destructor then finds it already
    // unlisted.
    deleteLater();
}

namespace {

BefehlsRegistrierung grafik(befehle::Grafik, [] {
    // When the plan window exists, its plan's analysis is recomputed first, so the new form draws
    // fresh totals.
    if (Main) Gesamtanalyseberechnung(Main->Plan());
    Uebergabetext = "%Vergleich";
    auto* f = new TGrafikForm(Main);
    f->show();
});
BefehlsRegistrierung neuZeichnen(befehle::GrafikNeuZeichnen, [] { GrafikNeuZeichnen(); });

}  // namespace

}  // namespace kestrum
