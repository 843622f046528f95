#include "diets/Gewichtsverlauf.h"
#include "core/Energie.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// Half to even, as the program takes whole numbers.
int Runde(double x) { return static_cast<int>(std::lrint(x)); }
// Half away from zero, as the number-to-text helper rounds.
int RundeWeg(double x) { return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

// Adds a point, filling a gap to the previous point column by column.
void Punkt(Verlaufskurve& k, int x, int y) {
    auto& v = k.punkte;
    if (!v.empty() && x > v.back().x + 1) {
        const Verlaufspunkt vorher = v.back();
        const double schritt = static_cast<double>(y - vorher.y) / (x - vorher.x);
        double yy = vorher.y;
        for (int spalte = vorher.x + 1; spalte < x; ++spalte) {
            yy += schritt;
            v.push_back({spalte, Runde(yy)});
        }
    }
    const Verlaufspunkt neu{x, y};
    if (v.empty() || !(v.back() == neu)) v.push_back(neu);
}

QColor Farbe(Verlaufsfarbe f) {
    switch (f) {
        case Verlaufsfarbe::Blau: return QColor(0, 0, 255);
        case Verlaufsfarbe::Rot: return QColor(255, 0, 0);
        default: return QColor(0, 0, 0);
    }
}

}  // namespace

std::vector<double> Tagesgewichte(const person_typ& p, Verlaufsmodus modus, double ziel, double zufuhrKj) {
    const bool zunahme = modus == Verlaufsmodus::Zunahme;
    std::vector<double> gewichte;
    double w = p.Gewicht;
    for (int tag = 1; tag <= MaxPrognoseTage; ++tag) {
        const double bedarf = BerechneEnergiebedarf(p, static_cast<float>(w)).Energiebedarfswert;
        const double d = zunahme ? zufuhrKj - bedarf : bedarf - zufuhrKj;
        w = zunahme ? w + d / KilojouleProKilogramm : w - d / KilojouleProKilogramm;
        gewichte.push_back(w);
        const bool amZiel = zunahme ? w > ziel : w < ziel;
        if (amZiel || d < 1 || !std::isfinite(w)) break;
    }
    return gewichte;
}

Verlaufsgrafik BerechneVerlauf(const Verlaufsdaten& daten) {
    Verlaufsgrafik g;
    const bool zunahme = daten.modus == Verlaufsmodus::Zunahme;
    const int W = VerlaufBreite;
    const int G = daten.person.Gewicht;
    const int L = zunahme ? 117 : 370;
    auto text = [&g](int x, int y, int punkte, const std::string& t, Verlaufsfarbe farbe = Verlaufsfarbe::Schwarz,
                     bool fett = false) { g.texte.push_back({x, y, punkte, fett, farbe, t}); };

    g.linien.push_back({30, 30, 30, 365});
    g.linien.push_back({10, 345, W - 30, 345});
    text(60, 1, 13, daten.titel, Verlaufsfarbe::Schwarz, true);

    // Legend at the right, clear of the curves: top right for a loss, bottom right for a gain.
    g.legendeX = W - 161;
    g.quadratY = 440 - L - 24;
    g.kreisY = 440 - L;
    text(W - 149, 440 - L - 28, 11, std::to_string(daten.energien[0]) + " " + daten.einheit, Verlaufsfarbe::Blau);
    text(W - 149, 440 - L - 8, 11, std::to_string(daten.energien[1]) + " " + daten.einheit, Verlaufsfarbe::Rot);
    if (!daten.arbeitTitel.empty()) {
        text(W - 161, zunahme ? 262 : 85, 8, daten.arbeitTitel);
        text(W - 161, zunahme ? 277 : 100, 8, daten.arbeitStufe);
    }
    if (!daten.aktivitaet.empty()) {
        text(W - 161, zunahme ? 232 : 115, 8, daten.aktivitaet);
        text(W - 161, zunahme ? 247 : 130, 8, daten.aktivitaetMinuten);
    }
    text(40, 20, zunahme ? 10 : 11, "kg");
    // The unit of the day axis stands before its numbers, where no week label reaches; at the
    // right end it would run into the last one.
    text(1, 352, 8, daten.wochen);

    g.spanne = zunahme ? daten.ziel - G : G - daten.ziel;
    g.gueltig = g.spanne >= 1 && G >= 1 && daten.person.Groesse >= 1;
    if (!g.gueltig) {
        text(60, 150, 10, daten.hinweis);
        return g;
    }

    // Weight axis: one tick per kg, labels at every kgSchritt-th tick.
    const int n = g.spanne;
    g.pixelProKg = 300.0 / n;
    g.kgSchritt = std::max(1, n / 10);
    for (int k = 1; k <= n + 1; ++k) {
        const double y = zunahme ? 345 - (k - 1) * g.pixelProKg : 36 + (k - 1) * g.pixelProKg;
        const int yk = RundeWeg(y);
        g.linien.push_back({27, yk, 33, yk});
        if (k % g.kgSchritt == 0) text(10, yk - 7, 8, std::to_string(zunahme ? G + k - 1 : G - k + 1));
    }

    // The two curves; the slower diet spans the whole day axis.
    const double f = daten.energieFaktor > 0 ? daten.energieFaktor : 1.0;
    std::array<std::vector<double>, 2> gewichte;
    for (size_t i = 0; i < 2; ++i) {
        Verlaufskurve& k = g.kurven[i];
        k.farbe = i == 0 ? Verlaufsfarbe::Blau : Verlaufsfarbe::Rot;
        k.energie = daten.energien[i];
        gewichte[i] = Tagesgewichte(daten.person, daten.modus, daten.ziel, std::max(0, daten.energien[i]) * f);
        k.tage = static_cast<int>(gewichte[i].size()) + 1;
        k.letztesGewicht = gewichte[i].back();
    }
    const int langsam = std::max(g.kurven[0].tage, g.kurven[1].tage);
    for (size_t i = 0; i < 2; ++i) {
        Verlaufskurve& k = g.kurven[i];
        k.ausdehnung = static_cast<double>(VerlaufKurvenbreite) * k.tage / langsam;
        for (size_t d = 1; d <= gewichte[i].size(); ++d) {
            const double w = gewichte[i][d - 1];
            const int y = zunahme ? Runde(345 - (w - G) / g.spanne * 300) : Runde((G - w) / g.spanne * 300) + 36;
            const int x = Runde(static_cast<double>(d + 1) * k.ausdehnung / k.tage) + 30;
            Punkt(k, x, y);
        }
    }

    // Day axis in weeks of the slower diet.
    g.wochen = std::max(1, langsam / 7);
    g.pixelProWoche = static_cast<double>(VerlaufKurvenbreite) / g.wochen;
    g.wochenSchritt = std::max(1, g.wochen / 10);
    for (int k = 1; k <= g.wochen; ++k) {
        const int x = Runde(k * g.pixelProWoche + 30);
        g.linien.push_back({x, 348, x, 342});
        if (k % g.wochenSchritt == 0) text(x - 2, 352, 8, std::to_string(k));
    }
    return g;
}

void DrawSign(QPainter& p, const Verlaufsgrafik& g, int s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, VerlaufBreite * s, VerlaufHoehe * s), Qt::white);
    // Lines as wide as a screen pixel at every scale, so that the print does not lose them.
    p.setPen(QPen(Qt::black, s, Qt::SolidLine, Qt::SquareCap));
    for (const auto& l : g.linien) p.drawLine(l.x1 * s, l.y1 * s, l.x2 * s, l.y2 * s);

    const QColor blau = Farbe(Verlaufsfarbe::Blau), rot = Farbe(Verlaufsfarbe::Rot);
    p.fillRect(QRect(g.legendeX * s, g.quadratY * s, 6 * s, 6 * s), blau);
    p.setPen(Qt::NoPen);
    p.setBrush(rot);
    p.drawEllipse(QRect(g.legendeX * s, g.kreisY * s, 6 * s, 6 * s));

    for (const auto& k : g.kurven) {
        const QColor c = Farbe(k.farbe);
        for (const auto& pt : k.punkte) p.fillRect(QRect((pt.x - 1) * s, (pt.y - 1) * s, 2 * s, 2 * s), c);
        // Where a steep curve jumps several pixels from one column to the next, the squares alone
        // would leave it dotted: neighbouring points are joined.
        p.setPen(QPen(c, 2 * s, Qt::SolidLine, Qt::SquareCap));
        for (size_t i = 1; i < k.punkte.size(); ++i) {
            const Verlaufspunkt &a = k.punkte[i - 1], &b = k.punkte[i];
            if (std::abs(b.y - a.y) > 1) p.drawLine(QPointF((a.x - 0.5) * s, (a.y - 0.5) * s), QPointF((b.x - 0.5) * s, (b.y - 0.5) * s));
        }
    }
    p.setPen(Qt::NoPen);

    QFont schrift(QStringLiteral("Times New Roman"));
    for (const auto& t : g.texte) {
        if (t.text.empty()) continue;
        schrift.setPointSize(t.punkte);
        schrift.setBold(t.fett);
        p.setFont(schrift);
        p.setPen(Farbe(t.farbe));
        p.drawText(QRect(t.x * s, t.y * s, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   VonCp1252(t.text));
    }
    p.restore();
}

QImage Verlaufsbild(const Verlaufsgrafik& g) {
    QImage img(VerlaufBreite, VerlaufHoehe, QImage::Format_RGB32);
    // 96 dpi, so that point sizes give the screen sizes the coordinates were made for.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawSign(p, g, 1);
    return img;
}

bool DruckeVerlauf(QPrinter& drucker, const Verlaufsgrafik& g) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const int s = 7;
    const QRectF seite = drucker.pageRect(QPrinter::DevicePixel);
    const double passend = std::min({1.0, seite.width() / (VerlaufBreite * s), seite.height() / (VerlaufHoehe * s)});
    if (passend < 1.0) p.scale(passend, passend);
    DrawSign(p, g, s);
    p.end();
    return true;
}

}  // namespace kestrum
