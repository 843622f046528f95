/*
 * Builds a growth chart in two stages. BerechneWachstum turns a Wachstumseingabe into a
 * Wachstumsmodell of pixel positions at factor 1, and ZeichneWachstum paints that model with every
 * coordinate multiplied by the factor. Einzel lays out the one-time-point modes on fixed axes
 * chosen by reference and index, while Entwicklung lays out the visit modes on axes taken from the
 * visits and the reference around them. Both read reference curves by running
 * BerechneAnthroIndizes on a made-up child and turn its P3, P50 and P97 into seven SD lines.
 * Wachstumsdaten prepares the input from a Kind's rows, and Wachstumsbild paints the model into a
 * 96 dpi image.
 */
#include "anthro/Wachstumsgrafik.h"

#include "core/Hilfen.h"
#include "platform/Cp1252.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

constexpr int H = WachstumH;
constexpr int W = WachstumW;

// Converts the result of RundeHalbGerade to int; every pixel position derived from a value goes
// through here or through TickRunden.
int Runde(double v) { return static_cast<int>(RundeHalbGerade(v)); }

struct Perzentile {
    float p3 = 0, p50 = 0, p97 = 0;
};

// Index 0 and 1 pick weight-for-age and height-for-age; any other index yields the
// weight-for-height percentiles.
Perzentile Werte(const referenzkurven_typ& k, int index) {
    switch (index) {
    case 0: return {k.P3WA, k.P50WA, k.P97WA};
    case 1: return {k.P3HA, k.P50HA, k.P97HA};
    default: return {k.P3WH, k.P50WH, k.P97WH};
    }
}

// The reference at an age (and a length for weight-for-height): a weight and a length are
// given, because the WHO computation leaves the curves of an index it does not compute at 0.
Perzentile KurvenBei(const Wachstumseingabe& e, int index, double alterTage, int32_t laenge) {
    anthro_typ a;
    a.geschlecht = e.junge ? 'm' : 'w';
    // Engine units are grams and cm x 1000, so 10000 is 10 kg and 80000 is 80 cm; a positive
    // laenge replaces the 80 cm, which is how weight-for-height reads its curves at a chosen
    // length.
    a.gewicht = 10000;
    a.laenge = laenge > 0 ? laenge : 80000;
    a.oedem = ' ';
    a.alterTage = alterTage;
    referenzkurven_typ k;
    BerechneAnthroIndizes(a, e.referenz, k);
    return Werte(k, index);
}

// The seven curve values: -3, -2, -1 SD, median, +1, +2, +3 SD.
std::array<double, 7> Kurvenwerte(const Perzentile& p) {
    std::array<double, 7> v{};
    for (int k = 1; k <= 3; ++k) {
        // One SD below is (P50 - P3) / 1.88 and one SD above is (P97 - P50) / 1.88, so the two
        // sides can differ. Example: P3 10, P50 12, P97 15 gives -1 SD about 10.94 and +2 SD 12 +
        // 6/1.88, about 15.19.
        v[static_cast<size_t>(3 - k)] = p.p50 - k * (p.p50 - p.p3) / 1.88;
        v[static_cast<size_t>(3 + k)] = p.p50 + k * (p.p97 - p.p50) / 1.88;
    }
    // The loop fills slots 0-2 and 4-6 only, so the median slot is set here.
    v[3] = p.p50;
    return v;
}

// Builds one curve point at pixel x, with y mapping a value to a pixel row. When the median is 0
// or below, the point stays invalid with all seven y at 0, and ZeichneWachstum draws no line to
// it.
template <class Y>
Kurvenpunkt Kurvenpunkt_(int x, const Perzentile& p, Y y) {
    Kurvenpunkt k;
    k.x = x;
    k.gueltig = p.p50 > 0;
    if (!k.gueltig) return k;
    std::array<double, 7> v = Kurvenwerte(p);
    for (size_t i = 0; i < 7; ++i) k.y[i] = y(v[i]);
    return k;
}

// The visit's z-score for the index, with the same 0, 1, other mapping as Werte.
float Z(const anthro_typ& a, int index) { return index == 0 ? a.zWA : index == 1 ? a.zHA : a.zWH; }

// Lays out a one-time-point chart: the value axis comes from WertAchse, the x axis is age or
// length, there is one curve point per month or per cm, and there is at most one square for the
// child.
void Einzel(Wachstumsmodell& m, const Wachstumseingabe& e, const Wachstumstexte& t) {
    const int index = IndexVon(m.modus);
    const Festachse ya = WertAchse(e.referenz, index);
    // ya.von lands on row 345 and ya.bis on 45, 300 pixels higher. Example: the WHO weight-for-age
    // axis 0-30 kg puts 12 kg at 345 - 120 = 225.
    auto y = [&ya](double v) { return 345 - Runde((v - ya.von) * 300 / (ya.bis - ya.von)); };
    // y axis: the ticks from the top down, the labels at every ya.beschriftet.
    const int spanne = ya.bis - ya.von;
    // j counts down from the top. For the NCHS height axis 50-190 cm, j 0 is 190 at y 45, and
    // ticks follow every 5 cm; a three-digit label moves left to x 7.
    for (int j = 0; j <= spanne; j += ya.strich) {
        int ty = TickRunden(45 + j * 300.0 / spanne);
        m.striche.push_back({27, ty, 33, ty});
        int wert = ya.bis - j;
        if (wert % ya.beschriftet == 0) m.skala.push_back({ya.bis >= 100 ? 7 : 10, ty - 7, std::to_string(wert)});
    }
    if (index < 2) {
        // The age axis spans the reference: 0-18 years for NCHS, 0-5 for the WHO standards, over
        // the same 530 pixels, so that a young child does not sit in the first ninth.
        const int jahre = AlterAchseJahre(e.referenz);
        // The literal equals 530 / 18, so each axis spans 530 pixels: 29.44 per year for NCHS and
        // 106 for WHO.
        const double proJahr = jahre == 18 ? 29.444444 : 530.0 / jahre;
        // Year t at (t + 1) x 29.444444 + versatz on the NCHS axis, the same start on the others.
        auto jahrX = [&](int t, double versatz) { return t * proJahr + 29.444444 + versatz; };
        for (int jahr = 0; jahr <= jahre; ++jahr) {
            int tx = TickRunden(jahrX(jahr, 1));
            // H is 440, so ticks run from y 348 to 342 across the x axis at 345.
            m.striche.push_back({tx, H - 92, tx, H - 98});
            m.skala.push_back({TickRunden(jahrX(jahr, -3)), H - 88, std::to_string(jahr)});
        }
        m.xAchse = {WachstumBildBreite - 30, WachstumBildHoehe - 20, t.alterJahre};
        m.yAchse = {10, 15, index == 0 ? "kg" : "cm"};
        // Months 1 to the axis' end (216 for NCHS; weight-for-age joins them up to month 215).
        const int letzter = jahre * 12 - (index == 0 && jahre == 18 ? 1 : 0);
        for (int monat = 1; monat <= letzter; ++monat) {
            Perzentile p = KurvenBei(e, index, monat * KindTageProMonat, 0);
            // Example: WHO month 30 gives 30 * 106 / 12 = 265, plus 30 is x 295.
            m.kurven.push_back(Kurvenpunkt_(Runde(monat * proJahr / 12) + 30, p, y));
        }
        const int32_t wert = index == 0 ? e.gewicht : e.laenge;
        // The square needs an age of 0 or more and a positive value; / 1000 turns grams into kg
        // and cm x 1000 into cm.
        if (e.alterTage >= 0 && wert > 0)
            m.kind.push_back({Runde(e.alterTage / KindTageProMonat * proJahr / 12) + 30, y(wert / 1000.0)});
    } else {
        // 50-150 cm at 5.3 pixels a cm for NCHS; the WHO standards' 45-120 cm over the same 530.
        const Festachse xa = LaengenAchse(e.referenz);
        // This gives 5.3 pixels per cm for NCHS (100 cm) and about 7.07 for WHO (75 cm).
        const double proCm = 530.0 / (xa.bis - xa.von);
        for (int cm = xa.von; cm <= xa.bis; cm += xa.strich) {
            // Example: NCHS 60 cm puts its tick at 10 * 5.3 + 30.3 = 83.3, rounded to 83, with the
            // label 5 pixels left at 78.
            int tx = TickRunden((cm - xa.von) * proCm + 30.3);
            m.striche.push_back({tx, H - 92, tx, H - 98});
            if (cm % xa.beschriftet == 0)
                m.skala.push_back({TickRunden((cm - xa.von) * proCm + 25.3), H - 88, std::to_string(cm)});
        }
        m.xAchse = {WachstumBildBreite - 30, WachstumBildHoehe - 20, "cm"};
        m.yAchse = {10, 15, "kg"};
        // Lying curves below 86 cm, standing ones from there on; NCHS drawn from 55 to 135 cm.
        const int erster = e.referenz == 'W' ? xa.von : 55, letzter = e.referenz == 'W' ? xa.bis : 135;
        for (int cm = erster; cm <= letzter; ++cm) {
            // Below 86 cm the engine gets age 300 days, from 86 cm on it gets 1000, and cm * 1000
            // turns the axis length into its unit.
            Perzentile p = KurvenBei(e, index, cm < 86 ? 300 : 1000, cm * 1000);
            m.kurven.push_back(Kurvenpunkt_(Runde((cm - xa.von) * proCm) + 30, p, y));
        }
        // Weight-for-height needs both measurements, so a missing length or weight leaves the
        // chart without a square.
        if (e.laenge > 0 && e.gewicht > 0)
            m.kind.push_back({Runde((e.laenge / 1000.0 - xa.von) * proCm) + 30, y(e.gewicht / 1000.0)});
    }
}

// Lays out the visits chart. Its x range comes from the kept visits, its y range from the visits
// and the reference's ±3 SD at the ends; ticks thin out as ranges grow, and each visit gets one
// square, joined in order.
void Entwicklung(Wachstumsmodell& m, const Wachstumseingabe& e, const Wachstumstexte& t) {
    const int index = IndexVon(m.modus);
    const bool nachLaenge = index == 2;
    m.xAchse = {WachstumBildBreite - 36, WachstumBildHoehe - 20, nachLaenge ? "cm" : t.alterMonate};
    m.yAchse = {10, 15, index == 1 ? "cm" : "kg"};
    // The visits whose z-score of this index is within -6..6; a visit without one is left out.
    std::vector<const anthro_typ*> zeilen;
    for (const anthro_typ& a : e.zeilen)
        if (std::fabs(Z(a, index)) <= 6) zeilen.push_back(&a);
    // With nothing kept, the model holds only the title and the axis captions set above.
    if (zeilen.empty()) return;
    auto wert = [index](const anthro_typ& a) { return (index == 1 ? a.laenge : a.gewicht) / 1000.0; };
    auto laenge = [](const anthro_typ& a) { return a.laenge / 1000.0; };
    const anthro_typ& erste = *zeilen.front();
    const anthro_typ& letzte = *zeilen.back();
    // Weight-for-height takes the position of the last visit of all.
    const double alterZuletzt = e.zeilen.back().alterTage;

    int a, b;
    if (nachLaenge) {
        // The range brackets the visits by one unit: lengths 72.6 and 88.1 cm give a 71 and b 89.
        a = static_cast<int>(std::trunc(laenge(erste))) - 1;
        b = static_cast<int>(std::trunc(laenge(letzte))) + 1;
        // The range is empty when the last kept visit is shorter than the first by two whole cm or
        // more, e.g. 90 then 88 cm gives a = b = 89.
        if (b - a <= 0) {
            m.hinweis = t.keinBereich;
            return;
        }
        // Widens the range to every kept visit's length, since lengths need not grow in visit
        // order.
        for (const anthro_typ* z : zeilen) {
            a = std::min(a, static_cast<int>(std::trunc(laenge(*z))) - 1);
            b = std::max(b, static_cast<int>(std::trunc(laenge(*z))) + 1);
        }
    } else {
        // For age, only the first and last kept visit set the range.
        a = static_cast<int>(std::trunc(erste.alterTage / KindTageProMonat)) - 1;
        b = static_cast<int>(std::trunc(letzte.alterTage / KindTageProMonat)) + 1;
    }
    m.a = a;
    m.b = b;

    double lo = wert(erste), hi = wert(letzte);
    for (const anthro_typ* z : zeilen) {
        lo = std::min(lo, wert(*z));
        hi = std::max(hi, wert(*z));
    }
    auto kurvenAn = [&](const anthro_typ& z) {
        return nachLaenge ? KurvenBei(e, index, alterZuletzt, z.laenge) : KurvenBei(e, index, z.alterTage, 0);
    };
    // Both bounds use the width (P97 - P50) / 1.88 plus a margin of 1. Example: P50 10, P97 13
    // lowers lo to at most 10 - 4.79 - 1, about 4.21.
    if (Perzentile p = kurvenAn(erste); p.p50 > 0) lo = std::min(lo, p.p50 - 3 * (p.p97 - p.p50) / 1.88 - 1);
    if (Perzentile p = kurvenAn(letzte); p.p50 > 0) hi = std::max(hi, p.p50 + 3 * (p.p97 - p.p50) / 1.88 + 1);
    m.lo = lo;
    m.hi = hi;
    const double tl = std::trunc(lo), th = std::trunc(hi);
    // trunc(lo) maps to 345 and trunc(hi) + 1 to 45. Example: tl 4, th 20 puts 12 at 345 -
    // 2400/17, rounded to 204.
    auto y = [tl, th](double v) { return Runde(345 - (v - tl) * 300 / (th - tl + 1)); };

    // A value span under 16 labels every unit; 16.7 (4.2 to 20.9) gives a step of 2.
    const int yschritt = static_cast<int>(std::trunc((hi - lo) / 16)) + 1;
    for (int k = static_cast<int>(tl) + 1; k <= static_cast<int>(th); ++k) {
        if (k % yschritt != 0) continue;
        m.striche.push_back({27, y(k), 33, y(k)});
        m.skala.push_back({10, y(k) - 7, std::to_string(k)});
    }
    const double s = 530.0 / (b - a);
    // Up to 24 units each get a tick; 25 to 49 units give every second one.
    const int xschritt = (b - a) / 25 + 1;
    for (int i = 1; i <= b - a; ++i) {
        if (i % xschritt != 0) continue;
        int tx = TickRunden(i * s + 30);
        m.striche.push_back({tx, H - 92, tx, H - 98});
        // Labels run from a + 1 to b; unit a itself sits at x 30 without a tick.
        m.skala.push_back({TickRunden(i * s + 27), H - 88, std::to_string(a + i)});
    }
    for (int i = 1; i <= b - a; ++i) {
        // Weight-for-height reads every length at the last visit's age; the age modes read month a
        // + i.
        Perzentile p = nachLaenge ? KurvenBei(e, index, alterZuletzt, (a + i) * 1000)
                                  : KurvenBei(e, index, (a + i) * KindTageProMonat, 0);
        m.kurven.push_back(Kurvenpunkt_(Runde(s * i) + 30, p, y));
    }
    for (const anthro_typ* z : zeilen) {
        int x;
        if (nachLaenge) {
            x = Runde((laenge(*z) - a) * s) + 30;
        } else {
            const double tage = std::trunc(z->alterTage);
            // Days count from month a and convert back to months, so a visit exactly a months old
            // sits at x 30.
            x = Runde(s * (tage - a * KindTageProMonat) / KindTageProMonat) + 30;
        }
        m.kind.push_back({x, y(wert(*z))});
    }
    // Makes ZeichneWachstum join the squares in visit order.
    m.verbunden = true;
}

}  // namespace

bool IstEntwicklung(Wachstumsmodus m) {
    return m == Wachstumsmodus::WA_is || m == Wachstumsmodus::HA_is || m == Wachstumsmodus::WH_is;
}

// Every mode other than the four weight- and height-for-age ones yields 2.
int IndexVon(Wachstumsmodus m) {
    switch (m) {
    case Wachstumsmodus::WA:
    case Wachstumsmodus::WA_is: return 0;
    case Wachstumsmodus::HA:
    case Wachstumsmodus::HA_is: return 1;
    default: return 2;
    }
}

Wachstumsmodus ModusMitIndex(Wachstumsmodus m, int index) {
    static constexpr Wachstumsmodus einzel[] = {Wachstumsmodus::WA, Wachstumsmodus::HA, Wachstumsmodus::WH};
    static constexpr Wachstumsmodus entw[] = {Wachstumsmodus::WA_is, Wachstumsmodus::HA_is, Wachstumsmodus::WH_is};
    // Out-of-range indices are clamped, so -1 gives index 0 and 5 gives 2.
    index = std::clamp(index, 0, 2);
    return IstEntwicklung(m) ? entw[index] : einzel[index];
}

// Formats v with no decimals, strips leading blanks and reads the text back, so ticks round the
// way that helper does.
int TickRunden(double v) { return StrToInt0(OhneAnfLeer(ZahlToStr(v, 4, 0))); }

// The WHO standards end at five years (MaxTage, 1856 days); NCHS goes on to 18.
int AlterAchseJahre(char referenz) { return referenz == 'W' ? 5 : 18; }

// NCHS on its fixed axes to 18 years; the WHO curves to five years stay below 30 kg and within
// 45-125 cm, and their weight-for-length/height spans 45-120 cm and stays below 31 kg, so their
// axes end there instead of leaving two thirds of the chart empty.
Festachse WertAchse(char referenz, int index) {
    // The fields are from, to, tick step and label step: {0, 30, 1, 5} ticks every kg and labels
    // every 5 kg.
    if (referenz == 'W') {
        switch (index) {
        case 0: return {0, 30, 1, 5};
        case 1: return {40, 130, 5, 10};
        default: return {0, 35, 1, 5};
        }
    }
    switch (index) {
    case 0: return {0, 90, 5, 10};
    case 1: return {50, 190, 5, 10};
    default: return {0, 45, 5, 5};
    }
}

Festachse LaengenAchse(char referenz) { return referenz == 'W' ? Festachse{45, 120, 5, 10} : Festachse{50, 150, 5, 10}; }

// The one-time-point fields are set only when aktuell names an existing row; otherwise the age
// stays -1 and the values stay 0, and Einzel draws no square. Every row uses the same birth date
// and reference.
Wachstumseingabe Wachstumsdaten(const Kind& k, char referenz, std::optional<size_t> aktuell, int aktuellesJahr) {
    Wachstumseingabe e;
    e.junge = k.junge;
    e.referenz = referenz;
    const std::optional<Kalenderdatum> geburt = KindDatum(k.geburtsdatum, aktuellesJahr);
    if (aktuell && *aktuell < k.zeilen.size()) {
        Zeilenergebnis r = BerechneKindzeile(k.zeilen[*aktuell], geburt, k.junge, referenz, aktuellesJahr);
        // An invalid date or a negative age gives -1.
        e.alterTage = r.datumGueltig && r.alterTage >= 0 ? Runde(r.alterTage) : -1;
        e.gewicht = r.daten.gewicht;
        e.laenge = r.daten.laenge;
    }
    for (const Messzeile& z : ZeilenNachDatum(k.zeilen, aktuellesJahr))
        e.zeilen.push_back(BerechneKindzeile(z, geburt, k.junge, referenz, aktuellesJahr).daten);
    return e;
}

Wachstumsmodell BerechneWachstum(Wachstumsmodus modus, const Wachstumseingabe& e, const Wachstumstexte& t) {
    Wachstumsmodell m;
    m.modus = modus;
    const int index = IndexVon(modus);
    m.titel = index == 0 ? t.titelWA : index == 1 ? t.titelHA : t.titelWH;
    // Only weight-for-height shows the ±1 SD curves and their legend entry.
    m.einsSD = index == 2;
    if (IstEntwicklung(modus)) Entwicklung(m, e, t);
    else Einzel(m, e, t);
    return m;
}

void ZeichneWachstum(QPainter& p, const Wachstumsmodell& m, int f) {
    // Saving and restoring leaves the caller's painter state unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor rot(255, 0, 0), orange(254, 179, 37), blau(0, 0, 255), gruen(0, 128, 0), lime(0, 255, 0);
    // The white area is the image size, while the layout works in W and H coordinates.
    p.fillRect(QRect(0, 0, WachstumBildBreite * f, WachstumBildHoehe * f), Qt::white);
    QFont schrift(QStringLiteral("Times New Roman"));
    schrift.setStyleHint(QFont::Serif);
    auto groesse = [&](int pt, bool fett = false) {
        schrift.setPointSize(pt);
        schrift.setBold(fett);
        p.setFont(schrift);
    };
    auto stift = [&](const QColor& c, int breite) { p.setPen(QPen(c, breite * f, Qt::SolidLine, Qt::FlatCap)); };
    auto linie = [&](int x1, int y1, int x2, int y2) { p.drawLine(x1 * f, y1 * f, x2 * f, y2 * f); };
    // Text is placed by its top left corner, as the chart's coordinates mean it.
    auto text = [&](int x, int y, const std::string& t, const QColor& c) {
        p.setPen(c);
        // The large box lets a single line run without clipping, placed from its top left.
        p.drawText(QRect(x * f, y * f, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   VonCp1252(t));
    };

    stift(Qt::black, 1);
    // The y axis sits at x 30 from 30 to 365, and the x axis at row 345 from 10 to 655.
    linie(30, 30, 30, H - 75);
    linie(10, H - 95, W - 30, H - 95);
    groesse(13, true);
    text(260, 1, m.titel, Qt::black);

    groesse(10);
    struct Eintrag {
        const char* text;
        QColor farbe;
        int y;
        bool zeigen;
    };
    // The labels are CP1252 bytes, which text converts through VonCp1252.
    const Eintrag legende[] = {{"\xB1 3 SD", rot, 420, true},
                               {"\xB1 2 SD", orange, 400, true},
                               {"\xB1 1 SD", blau, 380, m.einsSD},
                               {"Median", gruen, 360, true}};
    for (const Eintrag& e : legende) {
        if (!e.zeigen) continue;
        // A 6 pixel colour square, with its label 12 pixels right and 5 higher.
        p.fillRect(QRect((W - 134) * f, (H - e.y) * f, 6 * f, 6 * f), e.farbe);
        text(W - 122, H - e.y - 5, e.text, e.farbe);
    }

    groesse(8);
    stift(Qt::black, 1);
    for (const Strecke& s : m.striche) linie(s.x1, s.y1, s.x2, s.y2);
    for (const Grafiktext& t : m.skala) text(t.x, t.y, t.text, Qt::black);
    text(m.xAchse.x, m.xAchse.y, m.xAchse.text, Qt::black);
    text(m.yAchse.x, m.yAchse.y, m.yAchse.text, Qt::black);

    // Reference lines between consecutive points that both have values.
    for (size_t i = 1; i < m.kurven.size(); ++i) {
        const Kurvenpunkt& a = m.kurven[i - 1];
        const Kurvenpunkt& b = m.kurven[i];
        if (!a.gueltig || !b.gueltig) continue;
        auto kurve = [&](size_t k) { linie(a.x, a.y[k], b.x, b.y[k]); };
        stift(gruen, 3);
        kurve(3);
        if (m.einsSD) {
            stift(blau, 2);
            kurve(2);
            kurve(4);
        }
        stift(orange, 2);
        kurve(1);
        kurve(5);
        stift(rot, 2);
        kurve(0);
        kurve(6);
    }

    // The joining lines come first, so the squares painted after them sit on top.
    for (size_t i = 0; i < m.kind.size(); ++i) {
        const Punkt& k = m.kind[i];
        if (m.verbunden && i > 0) {
            stift(Qt::black, 2);
            linie(m.kind[i - 1].x, m.kind[i - 1].y, k.x, k.y);
        }
    }
    for (const Punkt& k : m.kind) {
        stift(Qt::black, 1);
        p.setBrush(lime);
        // Draws an 8 by 8 square centred on the point.
        p.drawRect(QRect((k.x - 4) * f, (k.y - 4) * f, 8 * f, 8 * f));
    }
    p.setBrush(Qt::NoBrush);
    p.restore();
}

QImage Wachstumsbild(const Wachstumsmodell& m) {
    QImage bild(WachstumBildBreite, WachstumBildHoehe, QImage::Format_RGB32);
    // 96 dpi, so that point sizes give the screen sizes the coordinates were made for.
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    bild.fill(Qt::white);
    QPainter p(&bild);
    ZeichneWachstum(p, m, 1);
    return bild;
}

}  // namespace kestrum
