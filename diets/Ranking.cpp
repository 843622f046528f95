/*
 * Turns plan rows into nutrient contributions per food, merges them into ranked bars and paints
 * those bars with Qt. RankingAusPlan and RankingAusDateien both pass each row to Rankingbeitrag,
 * which splits recipes and dishes through Rezeptaufloesung. BaueRanking then merges the entries by
 * code or by group, sorts them and sizes each bar against the total. ZeichneRanking is the one
 * painter, used by Rankingbild96 for a screen-sized picture and by DruckeRanking for paged
 * printing, both working from the finished Rankingbild.
 */
#include "diets/Ranking.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Cp1252.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kestrum {

namespace {

// Nutrient n of food lm per 100 g; zero, negative, NaN and infinite values all become 0, so they
// can neither add to nor lower a total.
float Wert(int lm, int n) {
    float w = LebensmittelTabelle[lm].wert[n];
    return w > 0 && std::isfinite(w) ? w : 0.0f;
}

// The whole range is scanned without stopping, so when several texts carry the letter as their
// second character the last one wins; no match gives an empty label.
std::string Gruppentext(char buchstabe) {
    std::string t;
    for (int i = 175; i <= 198; ++i) {
        const std::string& g = Text(i);
        if (g.size() >= 2 && g[1] == buchstabe) t = g;
    }
    return t;
}

}  // namespace

void Rankingbeitrag(std::vector<Rankingeintrag>& ziel, int lm, float menge, int n, const Rezeptaufloesung& rezepte,
                    float faktor) {
    const std::string& code = LebensmittelTabelle[lm].code;
    // Only recipe and dish codes are looked up; Rezept returns null when the recipe cannot be
    // split, and then the food counts as itself.
    const Mehrplanrezept* r = IstRezeptOderGerichtCode(code) ? rezepte.Rezept(code) : nullptr;
    if (!r) {
        // The per-100 g value is scaled to the amount: 150 g of a food with 12 per 100 g gives 18,
        // and with faktor 1/3 for a three-day plan gives 6.
        ziel.push_back({code, menge * Wert(lm, n) / 100.0f * faktor});
        return;
    }
    for (const Mehrplanzutat& i : r->zutaten) {
        if (i.lebensmittel == 0) continue;
        // Each ingredient gets its part of the planned amount by its share of the recipe weight:
        // 100 g in a 500 g recipe, with 20 per 100 g and 250 g planned, gives 100 / 500 × 20 / 100
        // × 250 = 10. The product is computed in double and clamped at 0 before the factor is
        // applied.
        const double w = static_cast<double>(i.menge) / r->gewicht * Wert(i.lebensmittel, n) / 100.0 * menge;
        ziel.push_back({LebensmittelTabelle[i.lebensmittel].code, static_cast<float>(std::max(0.0, w) * faktor)});
    }
}

std::vector<Rankingeintrag> RankingAusPlan(const PlanModell& plan, int n, const Rezeptaufloesung& rezepte) {
    std::vector<Rankingeintrag> e;
    for (int r = 1; r <= plan.LetzteZeile(); ++r) {
        float a = 0;
        const int lm = plan.Lebensmittel(r);
        // Rows with no food, an unreadable amount or an amount not above 0 are skipped; the
        // negated comparison also rejects NaN.
        if (lm == 0 || !plan.Menge(r, a) || !(a > 0)) continue;
        Rankingbeitrag(e, lm, a, n, rezepte);
    }
    return e;
}

std::vector<Rankingeintrag> RankingAusDateien(const std::vector<Mehrplan>& plaene, int n,
                                              const Rezeptaufloesung& rezepte, const RankingUnbekannt& unbekannt) {
    std::vector<Rankingeintrag> e;
    for (const Mehrplan& p : plaene) {
        // Dividing by the plan's days turns plans of different lengths into per-day amounts that
        // can be added; Tage() is at least 1.
        const float teiler = 1.0f / static_cast<float>(p.Tage());
        for (const Mehrplanzeile& z : p.zeilen) {
            if (z.code.empty()) continue;
            const int lm = SucheCode(z.code);
            if (!CodeGefunden(lm)) {
                // False from the callback ends only this plan's rows, and the next plan is still
                // read; without a callback, unknown rows are simply skipped.
                if (unbekannt && !unbekannt(z, p)) break;
                continue;
            }
            const float a = Planmenge(z.menge);
            if (a > 0) Rankingbeitrag(e, lm, a, n, rezepte, teiler);
        }
    }
    return e;
}

Rankingbild BaueRanking(const std::vector<Rankingeintrag>& eintraege, bool gruppen, std::string titel,
                        std::string quelle) {
    Rankingbild m;
    m.titel = std::move(titel);
    m.quelle = std::move(quelle);
    m.gruppen = gruppen;
    std::vector<Rankingeintrag> zusammen;
    std::unordered_map<std::string, size_t> index;
    for (const Rankingeintrag& e : eintraege) {
        // The group key is the first character, so A12 with 30, A45 with 10 and B01 with 20 merge
        // to A 40 and B 20.
        std::string schluessel = gruppen ? e.code.substr(0, 1) : e.code;
        auto [it, neu] = index.emplace(schluessel, zusammen.size());
        if (neu) zusammen.push_back({schluessel, 0});
        zusammen[it->second].wert += e.wert;
    }
    // The stable sort keeps equal totals in the order their keys first appeared.
    std::stable_sort(zusammen.begin(), zusammen.end(),
                     [](const Rankingeintrag& a, const Rankingeintrag& b) { return a.wert > b.wert; });
    double summe = 0;
    for (const Rankingeintrag& e : zusammen) summe += e.wert;
    m.summe = static_cast<float>(summe);
    // An empty, all-zero or NaN total yields no bars, so the layout below never divides by zero;
    // titel, quelle and summe are still set.
    if (!(summe > 0)) return m;
    for (const Rankingeintrag& e : zusammen) {
        Rankingbalken b;
        if (gruppen) {
            b.beschriftung = e.code.empty() ? std::string() : Gruppentext(e.code[0]);
        } else {
            const int lm = SucheCode(e.code);
            b.beschriftung = CodeGefunden(lm) ? LebensmittelTabelle[lm].name : e.code;
        }
        b.wert = e.wert;
        // The length is relative to the total: with A at 40 of 60, 40 × 400 / 60 = 266.67, which
        // rounds to 267.
        b.laenge = static_cast<int>(std::lrint(e.wert * RankingBreite / summe));
        std::string prozent = OhneAnfLeer(ZahlToStr(e.wert / summe * 100.0, 3, 0));
        prozent.insert(prozent.begin(), '(');
        prozent.append("%)");
        b.prozent = std::move(prozent);
        m.balken.push_back(std::move(b));
    }
    return m;
}

int Rankinghoehe(const Rankingbild& m, int sichtbar) {
    // Each bar takes 22 units and the header 70; a short list still fills the visible height less
    // 20.
    return std::max(static_cast<int>(m.balken.size()) * RankingZeile + 70, sichtbar - 20);
}

void ZeichneRanking(QPainter& p, const Rankingbild& m, int s, int breite, int hoehe, int erste, int anzahl, int nurVon,
                    int nurBis) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, breite * s, hoehe * s), Qt::white);
    QFont schrift(QStringLiteral("Times New Roman"));
    auto groesse = [&](int pt) {
        schrift.setPointSize(pt);
        p.setFont(schrift);
    };
    // Text by its top left corner, as the layout's coordinates mean it; on white where asked.
    auto text = [&](int x, int y, const std::string& t, bool aufWeiss) {
        const QString q = VonCp1252(t);
        QRect r = p.boundingRect(QRect(x, y, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, q);
        if (aufWeiss) p.fillRect(r, Qt::white);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, q);
    };
    auto rechteck = [&](int x1, int y1, int x2, int y2, const QBrush& pinsel) {
        if (x2 <= x1 || y2 <= y1) return;
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(pinsel);
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    };

    groesse(15);
    text(10 * s, 10 * s, m.titel, false);
    groesse(8);
    // Without bars only the title is drawn; the 100 % bar and the source are left out.
    if (m.balken.empty()) {
        p.restore();
        return;
    }
    p.fillRect(QRect(RankingBalkenX * s, 40 * s, RankingBreite * s, 21 * s), Qt::white);
    rechteck(RankingBalkenX * s, 40 * s, (RankingBalkenX + RankingBreite) * s, 61 * s,
             QBrush(Qt::black, Qt::DiagCrossPattern));
    text(565 * s, 40 * s, "(100 %)", false);

    const QBrush gruen(QColor(0, 128, 0));
    const int n = static_cast<int>(m.balken.size());
    // With anzahl below 0 drawing runs to the last bar; otherwise it stops at the end of the
    // page's slice, limited to the bar count.
    const int ende = anzahl < 0 ? n : std::min(n, erste + anzahl);
    for (int r = std::max(0, erste); r < ende; ++r) {
        // RankingY counts from erste, so the first bar of each printed page sits right under the
        // header.
        const int y = RankingY(r, erste) * s;
        // A bar is skipped only when a range is given (nurBis above nurVon) and the bar lies
        // wholly above or below it; this is used to repaint part of the screen.
        if (nurBis > nurVon && (y + RankingZeile * s < nurVon || y > nurBis)) continue;
        const Rankingbalken& b = m.balken[static_cast<size_t>(r)];
        // A long name is cut before the bar, so that it never runs under it.
        const QString name = p.fontMetrics().elidedText(VonCp1252(b.beschriftung), Qt::ElideRight,
                                                        std::max(1, (RankingBalkenX - 4) * s - 10));
        p.setPen(Qt::black);
        p.drawText(QRect(10, y, (RankingBalkenX - 4) * s - 10, RankingZeile * s), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   name);
        const int x2 = (RankingBalkenX + b.laenge) * s;
        // A bar of length 0 draws no rectangle, since rechteck rejects empty ones, but its per
        // cent text is still written.
        rechteck(RankingBalkenX * s, y, x2, y + 21 * s, gruen);
        text(x2 + 3, y + 2, b.prozent, true);
    }
    text(162 * s, 43 * s, m.quelle, true);
    p.restore();
}

QImage Rankingbild96(const Rankingbild& m, int breite, int hoehe, int hoechstens) {
    // The width is at least 1 and the height lies between 1 and hoechstens; bars below that height
    // are not in the picture.
    QImage img(std::max(1, breite), std::clamp(hoehe, 1, std::max(1, hoechstens)), QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    ZeichneRanking(p, m, 1, img.width(), img.height());
    return img;
}

int RankingBalkenJeSeite(double seitenhoehe) {
    const int s = 7;
    // A device height of 6000 gives 6000 / 7 = 857 units; less 62 for the header, divided by 22,
    // that is 36 bars per page.
    return std::max(1, static_cast<int>((seitenhoehe / s - RankingOben) / RankingZeile));
}

bool DruckeRanking(QPrinter& drucker, const Rankingbild& m) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const int s = 7;
    const QRectF seite = drucker.pageRect(QPrinter::DevicePixel);
    // A page narrower than the chart gets the whole chart made smaller, never cut at the right.
    const double passend = std::min(1.0, seite.width() / (static_cast<double>(RankingBildbreite) * s));
    // The scale applies to everything drawn later, so the page height is divided by the same
    // factor to count bars in the scaled coordinates.
    if (passend < 1.0) p.scale(passend, passend);
    const int jeSeite = RankingBalkenJeSeite(seite.height() / passend);
    const int n = static_cast<int>(m.balken.size());
    const int hoehe = static_cast<int>(seite.height() / passend / s);
    // The loop always prints at least one page, so a chart without bars still prints its title.
    for (int erste = 0;;) {
        ZeichneRanking(p, m, s, RankingBildbreite, hoehe, erste, jeSeite);
        erste += jeSeite;
        if (erste >= n) break;
        drucker.newPage();
    }
    p.end();
    return true;
}

}  // namespace kestrum
