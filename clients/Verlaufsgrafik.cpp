/*
 * Turns one grid column's text cells into a line chart and paints it. BerechneVerlauf counts the
 * rows from the run column, keeps the cells that parse as numbers and derives the minimum,
 * maximum, decimals, six scale labels and each point's position at factor 1. ZeichneVerlauf reads
 * only that result and multiplies every coordinate by the factor while it paints the frame, axes,
 * scale, lines, red dots and the three texts. When zeichenbar is false, punkte is empty, so no
 * points or lines are drawn.
 */
#include "clients/Verlaufsgrafik.h"

#include "core/Hilfen.h"
#include "platform/Cp1252.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// Indices past the end read as one shared empty string, so short vectors act as empty cells.
const std::string& Zelle(const std::vector<std::string>& v, size_t i) {
    static const std::string leer;
    return i < v.size() ? v[i] : leer;
}

// Counts the digits after the last comma or dot, e.g. " 12,50 " gives 2; a cell with neither gives
// 0.
int Nachkommastellen(const std::string& text) {
    std::string s = OhneAnfLeer(OhneEndLeer(text));
    size_t p = s.find_last_of(",.");
    return p == std::string::npos ? 0 : static_cast<int>(s.size() - p - 1);
}

// The 2000 x 100 box at factor 1 is wide enough that single-line text is not cut off.
void Text(QPainter& p, double x, double y, const std::string& text, int faktor) {
    p.drawText(QRectF(x * faktor, y * faktor, 2000.0 * faktor, 100.0 * faktor),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, VonCp1252(text));
}

QFont Schrift(double punkte, bool fett, int faktor) {
    QFont f(QStringLiteral("Times New Roman"));
    // Points times 4/3 as pixels, scaled by the factor, never below 1, e.g. 8 pt at factor 7 gives
    // lround(74.67) = 75.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(punkte * 4.0 / 3.0 * faktor))));
    f.setBold(fett);
    return f;
}

}  // namespace

Klientenverlauf BerechneVerlauf(const std::vector<std::string>& werte, const std::vector<std::string>& zeilentexte,
                                const std::vector<std::string>& laufSpalte) {
    Klientenverlauf g;
    // Vector index 0 is always taken; e.g. laufSpalte {"", "a", "b", ""} stops at index 3, so m =
    // 3 and indices 0..2 are charted.
    size_t m = 1;
    while (!Zelle(laufSpalte, m).empty()) ++m;

    struct Roh {
        size_t zeile;
        double wert;
    };
    std::vector<Roh> roh;
    for (size_t i = 0; i < m; ++i) {
        const std::string& z = Zelle(werte, i);
        if (OhneAnfLeer(OhneEndLeer(z)).empty()) continue;
        float v = StrToZahl(z);
        // A cell that is not a number is skipped, but the later rows keep their own index and so
        // their x position.
        if (v == Ungueltig) continue;
        roh.push_back({i, v});
        g.dezimalen = std::max(g.dezimalen, Nachkommastellen(z));
    }
    if (roh.empty()) return g;
    g.minimum = g.maximum = roh[0].wert;
    for (const Roh& r : roh) {
        g.minimum = std::min(g.minimum, r.wert);
        g.maximum = std::max(g.maximum, r.wert);
    }
    const double spanne = g.maximum - g.minimum;
    if (spanne > 0)
        for (int i = 0; i <= 5; ++i) g.skala.push_back(ZahlToStr(g.maximum - i * spanne / 5, 10, g.dezimalen));
    g.zeichenbar = m > 1 && roh.size() >= 2 && spanne > 0;
    if (!g.zeichenbar) return g;
    for (const Roh& r : roh) {
        Klientenverlaufspunkt pt;
        // Index 0 lies at x 30 and index m-1 at x 430; m > 1 is assured by zeichenbar.
        pt.x = 30 + 400.0 * static_cast<double>(r.zeile) / static_cast<double>(m - 1);
        // The minimum lies at y 311 and the maximum at y 41.
        pt.y = 311 - 270 / spanne * (r.wert - g.minimum);
        pt.wert = r.wert;
        pt.beschriftung = Zelle(zeilentexte, r.zeile);
        g.punkte.push_back(pt);
    }
    return g;
}

void ZeichneVerlauf(QPainter& p, const Klientenverlauf& g, const Verlaufstexte& t, int faktor) {
    const double f = faktor;
    auto punkt = [&](double x, double y) { return QPointF(x * f, y * f); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(0, 0, VerlaufsBreite * f, VerlaufsHoehe * f), Qt::white);
    QPen stift(Qt::black);
    stift.setWidthF(f);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, (VerlaufsBreite - 1) * f, (VerlaufsHoehe - 1) * f));
    p.drawLine(punkt(30, 30), punkt(30, 330));
    p.drawLine(punkt(10, 310), punkt(439, 310));

    p.setFont(Schrift(8, false, faktor));
    const QFontMetricsF masse(p.font());
    for (size_t i = 0; i < g.skala.size(); ++i) {
        const double y = 40 + 54.0 * static_cast<double>(i);
        p.drawLine(punkt(27, y), punkt(33, y));
        // Right-aligned against the tick, so that no label runs into the axis; the lowest one
        // stands on the x axis' left end and keeps its own white ground.
        const QRectF feld(0, (34 + 54.0 * static_cast<double>(i)) * f, 26 * f, 20 * f);
        const QString label = VonCp1252(OhneAnfLeer(g.skala[i]));
        p.fillRect(p.boundingRect(feld, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, label), Qt::white);
        p.drawText(feld, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, label);
    }
    for (size_t i = 0; i < g.punkte.size(); ++i) {
        const Klientenverlaufspunkt& v = g.punkte[i];
        p.setPen(stift);
        p.drawLine(punkt(v.x, 315), punkt(v.x, 306));
        // Centred under its tick and kept inside the picture.
        const QString text = VonCp1252(v.beschriftung);
        const double breite = masse.horizontalAdvance(text) / f;
        // The outer max keeps the upper bound from falling below 2 when a label is wider than the
        // picture, as std::clamp requires.
        const double x = std::clamp(v.x - breite / 2, 2.0, std::max(2.0, VerlaufsBreite - 2 - breite));
        Text(p, x, 317, v.beschriftung, faktor);
        if (i > 0) {
            const Klientenverlaufspunkt& vor = g.punkte[i - 1];
            p.drawLine(punkt(vor.x + 1, vor.y), punkt(v.x + 1, v.y));
        }
    }
    p.setBrush(Qt::red);
    QPen rand(Qt::red);
    rand.setWidthF(f);
    p.setPen(rand);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Klientenverlaufspunkt& v : g.punkte) p.drawEllipse(punkt(v.x, v.y), 4 * f, 4 * f);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Blanks the title band and the bottom band, covering what was drawn there earlier, before the
    // texts are written.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2 * f, 2 * f, 446 * f, 33 * f));
    p.drawRect(QRectF(2 * f, 331 * f, 446 * f, 13 * f));
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    p.setFont(Schrift(12, true, faktor));
    // Centres the title by estimating 7.65 units per character over a width of 459.
    Text(p, std::trunc((459 - 7.65 * static_cast<double>(t.titel.size())) / 2), 10, t.titel, faktor);
    p.setFont(Schrift(9, false, faktor));
    Text(p, 10, 15, t.yAchse, faktor);
    Text(p, 225 - 2.0 * static_cast<double>(t.xAchse.size()), 329, t.xAchse, faktor);
    p.restore();
}

}  // namespace kestrum
