// Draws the delivered pictures: the 30 portion pictures (five groups of six, each trio one dish
// at three sizes, drawn to the same scale so the amounts compare at a glance) and a few food
// pictures named after their food codes.
//   mkportionen portion <1..30> <out.jpg>
//   mkportionen lebensmittel <code_name> <out.jpg>
#include "platform/Jpeg.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kestrum;

namespace {

// B and H are the width and height in pixels of every picture. All the drawing functions use fixed
// coordinates inside this 240 by 180 frame, so changing these two alone moves the shapes off their
// places.
constexpr int B = 240;
constexpr int H = 180;

// The weights the portion window shows under the pictures.
constexpr int kGewicht[31] = {0,
    20, 40, 80, 50, 100, 200,
    50, 100, 200, 50, 100, 200,
    50, 150, 250, 100, 200, 300,
    50, 200, 350, 50, 100, 200,
    50, 150, 250, 50, 100, 200};

// A fixed sequence, so that every build draws the same grains and crumbs.
struct Zufall {
    // Generator state. Each call advances it, so the values depend only on the seed and on how
    // many values were drawn before.
    unsigned s;
    explicit Zufall(unsigned seed) : s(seed) {}
    double operator()() {
        // Unsigned arithmetic wraps modulo 2^32, so this step never overflows. The 16 bits above
        // the lowest 8 are scaled to 0..1 inclusive: all ones gives exactly 1.0 and all zeros
        // gives 0.0.
        s = s * 1103515245u + 12345u;
        return ((s >> 8) & 0xFFFF) / 65535.0;
    }
};

// Fills the whole frame, so it must be drawn first; every later shape covers it.
void Hintergrund(QPainter& p) {
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(236, 229, 216));
    g.setColorAt(1, QColor(214, 202, 184));
    p.fillRect(0, 0, B, H, g);
}

// Draws the shadow, shifted by (3, 5), before the plate face so the face covers most of it. The
// inner ring at 72 percent of the radii marks the well of the plate.
void Teller(QPainter& p, QPointF m, double rx, double ry) {
    p.setPen(QPen(QColor(170, 170, 170), 1.2));
    p.setBrush(QColor(120, 110, 100, 60));
    p.drawEllipse(m + QPointF(3, 5), rx, ry);  // shadow
    QRadialGradient g(m, rx);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(228, 228, 232));
    p.setBrush(g);
    p.drawEllipse(m, rx, ry);
    p.setPen(QPen(QColor(200, 200, 205), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m, rx * 0.72, ry * 0.72);
}

// A heap on a plate whose area grows with the weight.
void Haufen(QPainter& p, QPointF m, double rx, double ry, QColor farbe, QColor punkt, unsigned seed, int punkte,
            double punktR) {
    // The gradient centre sits up and to the left of the middle, which gives the heap a highlight
    // on that side.
    QRadialGradient g(m - QPointF(rx * 0.3, ry * 0.4), rx * 1.2);
    g.setColorAt(0, farbe.lighter(125));
    g.setColorAt(1, farbe.darker(115));
    p.setPen(QPen(farbe.darker(140), 1));
    p.setBrush(g);
    p.drawEllipse(m, rx, ry);
    // A fixed seed per picture makes each build place the dots identically.
    Zufall z(seed);
    p.setPen(Qt::NoPen);
    p.setBrush(punkt);
    // The dot count grows with the ellipse area. Vegetables at full weight have rx 80 and ry 44.8,
    // so 10*80*44.8/2500 = 14.3, which truncates to 14, plus 3 gives 17. At 50 g the radii halve
    // and the count is 3+3 = 6.
    int n = static_cast<int>(punkte * rx * ry / 2500.0) + 3;
    for (int i = 0; i < n; ++i) {
        // Taking the square root of the radius spreads the dots evenly over the area instead of
        // crowding the centre. The factor 0.85 keeps them inside the outline.
        double w = z() * 2 * M_PI, r = std::sqrt(z()) * 0.85;
        QPointF q = m + QPointF(std::cos(w) * rx * r, std::sin(w) * ry * r);
        p.drawEllipse(q, punktR, punktR * 0.7);
    }
}

// An open vessel seen from slightly above, filled to a fraction of its depth.
void Gefaess(QPainter& p, QPointF rand, double rx, double ry, double tiefe, double unten, double anteil,
             QColor koerper, QColor innen, QColor inhalt, bool henkel) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 110, 100, 60));
    // The shadow sits under the base, at the vessel's depth, and is slightly wider than the
    // bottom.
    p.drawEllipse(QPointF(rand.x() + 4, rand.y() + tiefe + 4), rx * unten + 8, ry * 0.6);
    // The handle is drawn before the front wall, so the wall covers its inner end and only the
    // outer loop shows.
    if (henkel) {
        p.setPen(QPen(koerper.darker(115), 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt gives arc angles in sixteenths of a degree. This sweep of 160 degrees, centred on 3
        // o'clock, forms a loop on the right side of the vessel.
        p.drawArc(QRectF(rand.x() + rx - 22, rand.y() + tiefe * 0.15, 44, tiefe * 0.65), -80 * 16, 160 * 16);
    }
    p.setPen(QPen(innen.darker(130), 1));
    p.setBrush(innen);
    // This ellipse is the dark inside of the opening, seen through the rim.
    p.drawEllipse(rand, rx, ry);
    if (anteil > 0) {
        // Seen from above, a lower surface lies further back in the opening and is narrower;
        // it stays inside the rim, so small amounts remain visible.
        double k = 0.3 + 0.7 * anteil;
        double y = rand.y() + (1 - anteil) * ry * 0.6;
        double bx = rx * k * 0.96, by = ry * k * 0.96;
        QRadialGradient g(QPointF(rand.x() - bx * 0.3, y - by * 0.3), bx * 1.3);
        g.setColorAt(0, inhalt.lighter(120));
        g.setColorAt(1, inhalt.darker(110));
        p.setPen(QPen(inhalt.darker(130), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(rand.x(), y), bx, by);
    }
    // The front wall hides what lies below the rim.
    QPainterPath vorne;
    // The path runs along the front half of the rim, from 9 o'clock through 6 o'clock to 3
    // o'clock. It then curves down to the bottom centre at depth tiefe and back up to the start.
    // The part of the contents ellipse below the rim is hidden under this wall.
    QRectF r(rand.x() - rx, rand.y() - ry, 2 * rx, 2 * ry);
    vorne.moveTo(rand.x() - rx, rand.y());
    vorne.arcTo(r, 180, 180);
    // unten is the bottom half-width as a share of the rim half-width. For the soup bowl that is
    // 0.45*92 = 41.4 px.
    double ux = rx * unten;
    vorne.cubicTo(rand.x() + rx, rand.y() + tiefe * 0.7, rand.x() + ux, rand.y() + tiefe, rand.x(), rand.y() + tiefe);
    vorne.cubicTo(rand.x() - ux, rand.y() + tiefe, rand.x() - rx, rand.y() + tiefe * 0.7, rand.x() - rx, rand.y());
    // The lightest stop at 35 percent puts a highlight left of centre on the wall.
    QLinearGradient g(rand.x() - rx, 0, rand.x() + rx, 0);
    g.setColorAt(0, koerper.darker(115));
    g.setColorAt(0.35, koerper.lighter(110));
    g.setColorAt(1, koerper.darker(125));
    p.setPen(QPen(koerper.darker(150), 1));
    p.setBrush(g);
    p.drawPath(vorne);
}

void Glas(QPainter& p, double anteil, QColor getraenk) {
    // The glass is a trapezoid centred in the frame: half-width 40 at y 22 and half-width 30 at y
    // 160.
    const double oben = 22, unten = 160, bo = 40, bu = 30, mx = B / 2.0;
    // Gives the x of the left wall (seite -1) or the right wall (+1) at height y by linear
    // interpolation. At y 91, t is 0.5 and the half-width is 35.
    auto x = [&](double y, int seite) { double t = (y - oben) / (unten - oben); return mx + seite * (bo + (bu - bo) * t); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 110, 100, 60));
    p.drawEllipse(QPointF(mx + 5, unten + 3), bu + 10, 7);
    // 8 px of headroom keep even a full glass below the rim. Juice at 350 g gives anteil 0.875 and
    // y = 160 - 0.875*130 = 46.25.
    double y = unten - anteil * (unten - oben - 8);
    // The liquid follows the sloping walls from its surface down to the bottom.
    QPainterPath fl;
    fl.moveTo(x(y, -1), y);
    fl.lineTo(x(y, 1), y);
    fl.lineTo(x(unten, 1), unten);
    fl.lineTo(x(unten, -1), unten);
    fl.closeSubpath();
    QLinearGradient g(mx - bo, 0, mx + bo, 0);
    g.setColorAt(0, getraenk.darker(120));
    g.setColorAt(0.4, getraenk.lighter(115));
    g.setColorAt(1, getraenk.darker(130));
    p.setBrush(g);
    p.drawPath(fl);
    p.setBrush(getraenk.lighter(130));
    p.setPen(QPen(getraenk.darker(120), 1));
    // The surface ellipse takes the glass's half-width at that height, so it touches both walls.
    p.drawEllipse(QPointF(mx, y), x(y, 1) - mx, 5);
    QPainterPath glas;
    glas.moveTo(x(oben, -1), oben);
    glas.lineTo(x(unten, -1), unten);
    glas.lineTo(x(unten, 1), unten);
    glas.lineTo(x(oben, 1), oben);
    // The outline and the translucent tint are drawn after the liquid, so the liquid shows through
    // the glass.
    p.setPen(QPen(QColor(120, 140, 160), 2));
    p.setBrush(QColor(210, 230, 245, 70));
    p.drawPath(glas);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(mx, oben), bo, 6);
    p.setPen(QPen(QColor(255, 255, 255, 150), 3));
    // A white highlight runs parallel to the left wall, 8 px inside it, and stops 12 px short of
    // the top and the bottom.
    p.drawLine(QPointF(x(oben + 12, -1) + 8, oben + 12), QPointF(x(unten - 12, -1) + 8, unten - 12));
}

void Kaesescheiben(QPainter& p, int anzahl) {
    Teller(p, {B / 2.0, 100}, 104, 58);
    for (int i = 0; i < anzahl; ++i) {
        p.save();
        // Each slice moves 22 px right and 3 px up and turns 8 degrees more than the one before.
        // With four slices the centres run from x 82 to x 148. save and restore keep these
        // transforms from piling up.
        p.translate(B / 2.0 - 38 + i * 22, 96 - i * 3);
        p.rotate(-12 + i * 8);
        p.setPen(QPen(QColor(190, 150, 40), 1));
        p.setBrush(QColor(246, 206, 92));
        p.drawRoundedRect(QRectF(-24, -20, 48, 40), 3, 3);
        p.setBrush(QColor(230, 188, 70));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(-8, -6), 3.5, 2.5);
        p.drawEllipse(QPointF(10, 8), 2.5, 2);
        p.restore();
    }
}

void Kartoffeln(QPainter& p, int anzahl) {
    Teller(p, {B / 2.0, 100}, 104, 58);
    const QPointF lage[3] = {{B / 2.0 - 34, 96}, {B / 2.0 + 30, 92}, {B / 2.0, 112}};
    // There are only three fixed places, so any count above three draws three potatoes.
    for (int i = 0; i < anzahl && i < 3; ++i) {
        QRadialGradient g(lage[i] - QPointF(8, 8), 36);
        g.setColorAt(0, QColor(250, 232, 160));
        g.setColorAt(1, QColor(214, 182, 96));
        p.setPen(QPen(QColor(170, 140, 70), 1));
        p.setBrush(g);
        p.drawEllipse(lage[i], 30, 21);
    }
}

void Fleisch(QPainter& p, double faktor) {
    Teller(p, {B / 2.0, 100}, 104, 58);
    // Scaling both radii by the square root keeps the area proportional to the weight. At 50 g the
    // factor is 0.25, giving radii 31 by 18.
    double rx = 62 * std::sqrt(faktor), ry = 36 * std::sqrt(faktor);
    QPointF m(B / 2.0, 98);
    QRadialGradient g(m - QPointF(rx * 0.3, ry * 0.3), rx * 1.2);
    g.setColorAt(0, QColor(176, 104, 62));
    g.setColorAt(1, QColor(120, 62, 34));
    p.setPen(QPen(QColor(90, 46, 24), 1));
    p.setBrush(g);
    QPainterPath s, t;
    s.addEllipse(m, rx, ry);
    t.addEllipse(m + QPointF(rx * 0.55, -ry * 0.2), rx * 0.5, ry * 0.6);
    // A second, smaller ellipse is merged with the first into one outline, which gives the cut its
    // bulge on the right.
    p.drawPath(s.united(t));
    p.setPen(QPen(QColor(80, 40, 20, 170), 3));
    // Five score lines, evenly spaced across the cut and slanted the same way.
    for (int i = -2; i <= 2; ++i)
        p.drawLine(m + QPointF(i * rx * 0.28 - rx * 0.15, -ry * 0.55), m + QPointF(i * rx * 0.28 + rx * 0.15, ry * 0.55));
}

void Portionsbild(QPainter& p, int n) {
    const int trio = (n - 1) / 3;  // 0..9
    const int stufe = (n - 1) % 3;
    // Each group of three uses consecutive entries of kGewicht, so n 13 to 15 are the soups at 50,
    // 150 and 250 g.
    const double w = kGewicht[n];
    auto heap = [&](double wmax, QColor f, QColor d, int punkte, double pr) {
        Teller(p, {B / 2.0, 100}, 104, 58);
        // The heap radius grows with the square root of the weight, so its area is proportional to
        // the weight. 50 of 200 g gives rx 40 and ry 22.4.
        double rx = 80 * std::sqrt(w / wmax);
        Haufen(p, {B / 2.0, 98}, rx, rx * 0.56, f, d, 17u + static_cast<unsigned>(n), punkte, pr);
    };
    switch (trio) {
        // Every 20 g is one slice, so the three cheese pictures show 1, 2 and 4 slices.
        case 0: Kaesescheiben(p, static_cast<int>(w / 20)); break;                       // cheese slices
        case 1: heap(200, QColor(96, 160, 64), QColor(236, 132, 40), 10, 4.5); break;   // vegetables
        case 2: heap(200, QColor(244, 240, 226), QColor(216, 208, 186), 30, 2.2); break; // rice
        case 3: Fleisch(p, w / 200); break;                                              // meat
        case 4:                                                                          // soup
            Gefaess(p, {B / 2.0, 58}, 92, 40, 92, 0.45, w / 300, QColor(236, 236, 240), QColor(200, 200, 206),
                    QColor(216, 132, 56), false);
            break;
        case 5: Kartoffeln(p, static_cast<int>(w / 100)); break;                         // potatoes
        case 6: Glas(p, w / 400, QColor(240, 150, 40)); break;                           // juice
        case 7:                                                                          // cereal
            Gefaess(p, {B / 2.0, 58}, 88, 38, 90, 0.45, w / 240, QColor(120, 170, 200), QColor(96, 140, 170),
                    QColor(214, 176, 110), false);
            break;
        case 8:                                                                          // milk in a cup
            Gefaess(p, {B / 2.0 - 8, 44}, 56, 24, 112, 0.85, w / 280, QColor(204, 84, 70), QColor(170, 64, 54),
                    QColor(250, 250, 244), true);
            break;
        case 9:                                                                          // berries
            Gefaess(p, {B / 2.0, 58}, 88, 38, 90, 0.45, w / 240, QColor(240, 240, 240), QColor(210, 210, 214),
                    QColor(190, 40, 70), false);
            break;
    }
    (void)stufe;
}

// ---- food pictures --------------------------------------------------------------------------

void Frucht(QPainter& p, QColor farbe, double rx, double ry, bool stiel, bool kelch = false) {
    QPointF m(B / 2.0, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 110, 100, 70));
    // The shadow sits just below the fruit, shifted right, and is a flat 12 px tall.
    p.drawEllipse(m + QPointF(6, ry - 4), rx, 12);
    QRadialGradient g(m - QPointF(rx * 0.35, ry * 0.35), rx * 1.4);
    g.setColorAt(0, farbe.lighter(150));
    g.setColorAt(0.6, farbe);
    g.setColorAt(1, farbe.darker(150));
    p.setPen(QPen(farbe.darker(170), 1));
    p.setBrush(g);
    p.drawEllipse(m, rx, ry);
    // The stalk rises from the top edge, with a leaf to its right.
    if (stiel) {
        p.setPen(QPen(QColor(100, 70, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(0, -ry + 6), m + QPointF(4, -ry - 12));
        p.setPen(QPen(QColor(60, 130, 50), 1));
        p.setBrush(QColor(80, 160, 60));
        p.drawEllipse(m + QPointF(16, -ry - 8), 13, 6);
    }
    if (kelch) {
        p.setPen(QPen(QColor(50, 110, 40), 1));
        p.setBrush(QColor(70, 150, 50));
        QPointF o = m + QPointF(0, -ry + 8);
        // Five sepals, 72 degrees apart, around a point just below the top of the fruit.
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(o);
            p.rotate(i * 72);
            p.drawEllipse(QPointF(0, -9), 4, 10);
            p.restore();
        }
    }
}

void Lebensmittelbild(QPainter& p, const std::string& name) {
    // The first substring that matches decides the picture, so "pineapple" draws an apple. A name
    // that matches none of these leaves only the background.
    if (name.find("apple") != std::string::npos) {
        Frucht(p, QColor(200, 40, 36), 58, 54, true);
    } else if (name.find("orange") != std::string::npos) {
        Frucht(p, QColor(246, 146, 30), 58, 58, false);
    } else if (name.find("tomato") != std::string::npos) {
        Frucht(p, QColor(222, 50, 40), 62, 48, false, true);
    } else if (name.find("egg") != std::string::npos) {
        Frucht(p, QColor(236, 214, 184), 42, 56, false);
    } else if (name.find("banana") != std::string::npos) {
        // Two curves form the lower and the upper edge of the banana, and the dark dot marks its
        // left tip.
        QPainterPath b;
        b.moveTo(40, 80);
        b.cubicTo(80, 150, 170, 150, 206, 72);
        b.cubicTo(170, 122, 90, 124, 52, 70);
        b.closeSubpath();
        p.setPen(QPen(QColor(150, 120, 20), 1.5));
        p.setBrush(QColor(246, 214, 60));
        p.drawPath(b);
        p.setBrush(QColor(90, 70, 20));
        p.drawEllipse(QPointF(44, 74), 6, 6);
    } else if (name.find("carrots") != std::string::npos) {
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(B / 2.0 - 30 + i * 30, 96);
            // The three carrots are turned by -30, -5 and 20 degrees.
            p.rotate(-30 + i * 25);
            QPainterPath k;
            k.moveTo(-12, -50);
            k.lineTo(12, -50);
            k.lineTo(2, 60);
            k.lineTo(-2, 60);
            k.closeSubpath();
            p.setPen(QPen(QColor(180, 90, 20), 1));
            p.setBrush(QColor(240, 130, 30));
            p.drawPath(k);
            p.setPen(QPen(QColor(60, 140, 50), 3));
            p.drawLine(QPointF(0, -50), QPointF(-6, -72));
            p.drawLine(QPointF(0, -50), QPointF(6, -74));
            p.restore();
        }
    } else if (name.find("milk") != std::string::npos) {
        Glas(p, 0.8, QColor(248, 248, 244));
    } else if (name.find("bread") != std::string::npos) {
        QPainterPath s;
        s.moveTo(60, 150);
        s.lineTo(60, 70);
        s.cubicTo(40, 30, 90, 20, 120, 36);
        s.cubicTo(150, 20, 200, 30, 180, 70);
        s.lineTo(180, 150);
        s.closeSubpath();
        p.setPen(QPen(QColor(120, 70, 30), 6));
        p.setBrush(QColor(214, 170, 110));
        p.drawPath(s);
        // Seed 7 fixes where the 40 crumbs fall, within x 72..168 and y 50..144.
        Zufall z(7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 120, 70));
        for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF(72 + z() * 96, 50 + z() * 94), 1.6, 1.2);
    }
}

[[noreturn]] void Abbruch(const std::string& text) {
    std::fprintf(stderr, "mkportionen: %s\n", text.c_str());
    // Exits with status 1 after the message.
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Abbruch("usage: mkportionen portion <1..30> <out.jpg> | lebensmittel <name> <out.jpg>");
    std::string art = argv[1], was = argv[2], ziel = argv[3];

    // The image is created without clearing, so Hintergrund must cover every pixel before anything
    // else is drawn.
    QImage bild(B, H, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    Hintergrund(p);
    if (art == "portion") {
        // atoi gives 0 for text that is not a number, and the range check then rejects it.
        int n = std::atoi(was.c_str());
        if (n < 1 || n > 30) Abbruch("picture number outside 1..30: " + was);
        Portionsbild(p, n);
    } else if (art == "lebensmittel") {
        Lebensmittelbild(p, was);
    } else {
        Abbruch("unknown kind " + art);
    }
    // Painting is finished before the image is read for encoding.
    p.end();

    try {
        Bytes jpg = KodiereJpeg(bild, 82);
        // Creates the target's directory, including any missing parents, before opening the file.
        QDir().mkpath(QFileInfo(QString::fromStdString(ziel)).absolutePath());
        QFile f(QString::fromStdString(ziel));
        // A write shorter than the encoded data counts as failure, just as a failed open does.
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(reinterpret_cast<const char*>(jpg.data()), static_cast<qint64>(jpg.size())) !=
                static_cast<qint64>(jpg.size()))
            Abbruch("cannot write " + ziel);
    } catch (const kestrum::Fehler& e) {
        Abbruch(e.what());
    }
    return 0;
}
