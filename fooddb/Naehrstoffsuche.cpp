#include "fooddb/Naehrstoffsuche.h"

#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "plan/Planbericht.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kestrum {

namespace {

constexpr int kHalbpunkte = 24;  // the report's body text, 12 points
static_assert(SuchTextbreite == 11906 - 1133 - 1133, "the page of kKopf less its margins");

const char* const kKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
    "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 ";

std::string Getrimmt(const std::string& t) { return OhneAnfLeer(OhneEndLeer(t)); }

// Value per 100 g, energy in the display unit.
double Wert(const lebensmittel_typ& l, int k, float faktor) {
    double v = l.wert[k];
    if (k == 1 && faktor > 0) v /= faktor;
    return v;
}

double Portionsfaktor(const lebensmittel_typ& l, bool proPortion) {
    return proPortion && l.normalportion > 0 ? l.normalportion / 100.0 : 1.0;
}

const std::string& Einheit(int k) { return NaehrstoffTabelle[k].einheit; }

// Data text into the report (RtfText), without a copy when nothing needs escaping.
void Rtf(std::string& aus, std::string_view t) {
    for (unsigned char c : t)
        if (c == '\\' || c == '{' || c == '}' || c > 0x7F) {
            aus += RtfText(std::string(t));
            return;
        }
    aus += t;
}

}  // namespace

// ZahlToStr for the values a report line holds, without its exact-expansion path: a Single times
// 10^d (d <= 4) is exact in a double, so the rounding half away from zero is the same. Whatever
// this path cannot decide (significant digits cut, exponent form, large values) goes to ZahlToStr.
namespace {

// Appends the text of SuchZahl (without its leading blanks when ohneLeer); false when the value
// needs ZahlToStr.
bool SchnellZahl(std::string& aus, double wert, int breite, int dezimalen, bool ohneLeer) {
    float f = static_cast<float>(wert);
    int stellen = std::clamp(breite, 1, 18);
    if (!std::isfinite(f) || dezimalen < 0 || dezimalen > 4 || std::fabs(f) >= 1e7f) return false;
    static const double zehn[] = {1, 10, 100, 1000, 10000};
    double a = std::fabs(static_cast<double>(f));
    long ganz = static_cast<long>(a);
    int ganzStellen = 0;
    for (long g = ganz; g > 0; g /= 10) ++ganzStellen;
    if (ganzStellen + dezimalen > stellen) return false;
    double q = a * zehn[dezimalen];
    double unten = std::floor(q);
    unsigned long long r = static_cast<unsigned long long>(unten) + (q - unten >= 0.5 ? 1 : 0);
    char z[24];
    int n = 0;
    for (unsigned long long v = r; v > 0; v /= 10) z[n++] = static_cast<char>('0' + v % 10);  // reversed
    while (n < dezimalen + 1) z[n++] = '0';
    int intLaenge = n - dezimalen;
    if (intLaenge > stellen) return false;  // rounding made a digit more than fixed notation holds
    int laenge = n + (dezimalen > 0 ? 1 : 0) + (std::signbit(f) && r != 0 ? 1 : 0);
    if (!ohneLeer && breite >= 0 && laenge <= breite) aus.append(static_cast<size_t>(breite + 1 - laenge), ' ');
    if (std::signbit(f) && r != 0) aus += '-';
    for (int i = n - 1; i >= dezimalen; --i) aus += z[i];
    if (dezimalen > 0) {
        aus += Dezimalzeichen;
        for (int i = dezimalen - 1; i >= 0; --i) aus += z[i];
    }
    return true;
}

void ZahlAn(std::string& aus, double wert, int breite, int dezimalen, bool ohneLeer = false) {
    if (SchnellZahl(aus, wert, breite, dezimalen, ohneLeer)) return;
    std::string t = ZahlToStr(wert, breite, dezimalen);
    aus += ohneLeer ? OhneAnfLeer(t) : t;
}

}  // namespace

int MittlererStopp(double letzte) {
    const double zweiBlanks = Textbreite("  ", kHalbpunkte);
    const int stopp = SuchTextbreite - static_cast<int>(std::ceil(letzte + zweiBlanks - 1e-6));
    return std::max(stopp, SuchTextbreite / 2);  // a runaway value still leaves the names half the line
}

std::string SuchZahl(double wert, int breite, int dezimalen) {
    std::string t;
    ZahlAn(t, wert, breite, dezimalen);
    return t;
}

namespace {

std::string ZahlOhneLeer(double w, int b, int d) {
    std::string t = SuchZahl(w, b, d);
    return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

struct Berichtszeile {
    char gruppe;     // first character of the food's code (0 for none)
    size_t anfang;   // the line's text in the line buffer
    size_t laenge;
};

class Bericht {
public:
    Bericht(const Naehrstoffsuche& s, const lebensmittel_typ* t, int n, const std::function<void(int)>& f)
        : s_(s), t_(t), n_(n), fortschritt_(f), buchstaben_(GruppenBuchstaben(s.gruppen, s.gewaehlt)) {
        for (int i = 0; i < n; ++i)
            if (InGruppen(t[i].code, buchstaben_)) kandidaten_.push_back(i);
        einheit1_ = RtfText(Einheit(1));
    }

    Suchergebnis Erstelle() {
        switch (s_.modus) {
        case '=': Menge(); break;
        case 'd': Dichte(); break;
        case 'e': Eine(); break;
        case 'm': if (!Mehrere()) return {{}, 0, true}; break;
        default: break;
        }
        return {Zusammensetzen(), static_cast<int>(zeilen_.size()), false};
    }

private:
    void Schritt(int i, int von) {
        if (fortschritt_ && i % 5 == 0 && von > 0) fortschritt_(100 - 100 * (von - i) / von);
    }
    int Dezimalen(int k) const {
        float m = k >= 0 && k < static_cast<int>(s_.maxima.size()) ? s_.maxima[static_cast<size_t>(k)] : 0;
        return SuchDezimalen(k, m);
    }
    // Report lines go into one buffer; each remembers its food's group letter.
    // After the heading is known: the buffer starts with the document's head.
    void Anfang() {
        puffer_.reserve(kandidaten_.size() * 112 + 1024);
        puffer_ = kKopf + kopf_;
        kopfLaenge_ = puffer_.size();
    }
    void Beginne(const lebensmittel_typ& l) {
        zeilen_.push_back({l.code.empty() ? '\0' : l.code[0], puffer_.size(), 0});
    }
    void Ende() { zeilen_.back().laenge = puffer_.size() - zeilen_.back().anfang; }
    // A name that ends before the text right-aligned at the tab stop `stopp` (twips) that follows
    // it, so that the numbers stay in their column: cut with "..." (the CP1252 ellipsis) when it
    // is wider. `links`: where the name starts; `danach`: the width of the text at the stop.
    void Name(const std::string& name, double links, double stopp, double danach) {
        const double platz = std::max((stopp - links) / 3.0, stopp - links - danach - Breite("  "));
        const double rest = platz - Zeichen('\x85');
        size_t ende = name.find_last_not_of(' ');
        ende = ende == std::string::npos ? 0 : ende + 1;
        const double* w = Breiten().data();
        double b = 0;
        size_t schnitt = ende;  // the first character that no longer fits before the ellipsis
        for (size_t i = 0; i < ende; ++i) {
            b += w[static_cast<unsigned char>(name[i])];
            if (schnitt == ende && b > rest) schnitt = i;
        }
        if (b <= platz) {
            Rtf(puffer_, std::string_view(name).substr(0, ende));
            return;
        }
        while (schnitt > 0 && (name[schnitt - 1] == ' ' || name[schnitt - 1] == ',')) --schnitt;
        Rtf(puffer_, std::string_view(name).substr(0, schnitt));
        puffer_ += "\\'85";
    }
    // Widths in twips of the report's body text (12 points).
    static const std::array<double, 256>& Breiten() {
        static const auto breiten = [] {
            std::array<double, 256> w{};
            for (int i = 0; i < 256; ++i) w[static_cast<size_t>(i)] = Textbreite(std::string(1, static_cast<char>(i)), kHalbpunkte);
            return w;
        }();
        return breiten;
    }
    static double Zeichen(char c) { return Breiten()[static_cast<unsigned char>(c)]; }
    static std::string Stopp(int twips) { return "\\tqr\\tx" + std::to_string(twips); }
    static double Breite(std::string_view t) {
        double b = 0;
        for (char c : t) b += Zeichen(c);
        return b;
    }
    // Text right-aligned at a tab stop starts at its first character: leading blanks would only
    // widen it, and a word processor breaks the line at them when the text just fits.
    std::string Energie100gText(const lebensmittel_typ& l) const {
        std::string t;
        ZahlAn(t, Wert(l, 1, s_.energieFaktor), 6, 0, true);
        return t + " " + Einheit(1) + "/100 g";
    }
    void Energie100g(const lebensmittel_typ& l) {
        ZahlAn(puffer_, Wert(l, 1, s_.energieFaktor), 6, 0, true);
        puffer_ += ' ';
        puffer_ += einheit1_;
        puffer_ += "/100 g";
    }

    // Lines are written in table order, which reads the table once from front to back, and then
    // ranked by value, highest first; equal values keep table order.
    struct Rang {
        double wert;
        size_t zeile;
    };
    void Ordne(std::vector<Rang>& r) {
        std::stable_sort(r.begin(), r.end(), [](const Rang& a, const Rang& b) { return a.wert > b.wert; });
        std::vector<Berichtszeile> neu;
        neu.reserve(r.size());
        for (const Rang& e : r) neu.push_back(zeilen_[e.zeile]);
        zeilen_ = std::move(neu);
    }

    // '=': the amount of each food that supplies X of nutrient k; the smallest amounts first.
    void Menge() {
        const int k = s_.naehrstoff;
        const double x = s_.menge;
        kopf_ = std::string("\\b ") + Text(163) + " " + ZahlOhneLeer(x, 5, 1) + " " + RtfText(Einheit(k)) + " " +
                RtfText(NaehrstoffTabelle[k].name) + "\\b0\\tqr\\tx700\\tql\\tx900" + Stopp(SuchTextbreite) +
                "\\par\\par ";
        Anfang();
        std::vector<Rang> r;
        int schritt = 0;
        for (int i : kandidaten_) {
            Schritt(++schritt, static_cast<int>(kandidaten_.size()));
            const lebensmittel_typ& l = t_[i];
            double v = Wert(l, k, s_.energieFaktor);
            if (!(v > 0)) continue;
            double a = x * 100 / v;
            // At the precision the value is stored with: 0.2 g is 0.200000003 g as a Single, and
            // 20 g of it would need 9999.9998 g, which is 10000 g.
            if (!(static_cast<float>(a) < 10000.0f)) continue;
            Beginne(l);
            puffer_ += "\\tab ";
            ZahlAn(puffer_, a, 5, 0, k != 1);  // energy keeps its blanks
            puffer_ += " g\\tab ";
            const std::string energie = Energie100gText(l);
            Name(l.name, 900, SuchTextbreite, Breite(energie) + Zeichen(' '));
            puffer_ += "\\tab ";
            Rtf(puffer_, energie);
            puffer_ += "\\par ";
            Ende();
            r.push_back({v, zeilen_.size() - 1});
        }
        Ordne(r);
    }

    // 'd': the nutrient per 1000 energy units, highest first.
    void Dichte() {
        const int k = s_.naehrstoff;
        const int d = Dezimalen(k);
        auto dabei = [&](const lebensmittel_typ& l, double& e, double& v) {
            e = Wert(l, 1, s_.energieFaktor);
            v = Wert(l, k, s_.energieFaktor);
            // A food without energy has no density; an unknown value is no density of 0.
            return e > 0 && v >= 0;
        };
        double letzte = 0;  // the widest value of the last column
        for (int i : kandidaten_) {
            double e, v;
            if (!dabei(t_[i], e, v)) continue;
            std::string wert;
            ZahlAn(wert, v, 6, d, true);
            letzte = std::max(letzte, Breite(wert));
        }
        const int stopp = MittlererStopp(letzte + Breite(std::string(" ") + Einheit(k) + "/100 g"));
        kopf_ = std::string("\\b ") + Text(162) + " " + RtfText(NaehrstoffTabelle[k].name) + "\\b0" + Stopp(stopp) +
                Stopp(SuchTextbreite) + "\\par\\par ";
        Anfang();
        const double mitteBreite = Breite(std::string(" ") + OhneEndLeer(Einheit(k)) + "/1000 " + Einheit(1));
        const std::string mitte = std::string(" ") + RtfText(OhneEndLeer(Einheit(k))) + "/1000 " + einheit1_ + "\\tab ";
        const std::string schluss = std::string(" ") + RtfText(Einheit(k)) + "/100 g\\par ";
        std::vector<Rang> r;
        int schritt = 0;
        for (int i : kandidaten_) {
            Schritt(++schritt, static_cast<int>(kandidaten_.size()));
            const lebensmittel_typ& l = t_[i];
            double e, v;
            if (!dabei(l, e, v)) continue;
            double dichte = 1000 / e * v;
            Beginne(l);
            std::string wert;
            ZahlAn(wert, dichte, 6, d, true);
            Name(l.name, 0, stopp, Breite(wert) + mitteBreite);
            puffer_ += "\\tab ";
            puffer_ += wert;
            puffer_ += mitte;
            ZahlAn(puffer_, v, 6, d, true);
            puffer_ += schluss;
            Ende();
            r.push_back({dichte, zeilen_.size() - 1});
        }
        Ordne(r);
    }

    void Bezug(const lebensmittel_typ& l) {
        if (s_.proPortion && l.normalportion > 0) {
            ZahlAn(puffer_, l.normalportion, 4, 0, true);
            puffer_ += " g";
        } else {
            puffer_ += "100 g";
        }
    }

    // 'e': one limit; the foods below or above it, highest value first.
    void Eine() {
        if (s_.bedingungen.empty()) return;
        const NaehrstoffBedingung& b = s_.bedingungen.front();
        std::optional<double> x = LiesSuchmenge(b.menge);
        if (!x || (b.bedingung != '<' && b.bedingung != '>')) return;
        const int k = b.naehrstoff;
        const int d = k == 1 ? 0 : Dezimalen(k);
        auto dabei = [&](const lebensmittel_typ& l, double& v) {
            v = Portionsfaktor(l, s_.proPortion) * Wert(l, k, s_.energieFaktor);
            // Unknown and zero values are not listed.
            return (b.bedingung == '<' ? v < *x : v > *x) && l.wert[k] > 0;
        };
        // Energy is the last column itself; other nutrients have the energy after them.
        int stopp = SuchTextbreite;
        if (k != 1) {
            double letzte = 0;
            for (int i : kandidaten_) {
                double v;
                if (dabei(t_[i], v)) letzte = std::max(letzte, Breite(Energie100gText(t_[i])));
            }
            stopp = MittlererStopp(letzte);
        }
        kopf_ = std::string("\\b ") + Text(201) + " " + std::string(1, b.bedingung) + " " + RtfText(b.menge) + " " +
                RtfText(Getrimmt(Einheit(k))) + " " + RtfText(NaehrstoffTabelle[k].name) + "/" +
                (s_.proPortion ? "Portion" : "100 g") + "\\b0" + Stopp(stopp) +
                (k != 1 ? Stopp(SuchTextbreite) : std::string()) + "\\par\\par ";
        Anfang();
        const std::string einheit = std::string(" ") + RtfText(Einheit(k)) + "/";
        const double einheitBreite = Breite(std::string(" ") + Einheit(k) + "/") + Zeichen(' ');
        std::vector<Rang> r;
        int schritt = 0;
        for (int i : kandidaten_) {
            Schritt(++schritt, static_cast<int>(kandidaten_.size()));
            const lebensmittel_typ& l = t_[i];
            double v;
            if (!dabei(l, v)) continue;
            Beginne(l);
            std::string wert;
            ZahlAn(wert, v, 6, d, true);
            double bezug = s_.proPortion && l.normalportion > 0 ? Breite(ZahlOhneLeer(l.normalportion, 4, 0)) + Breite(" g")
                                                                : Breite("100 g");
            Name(l.name, 0, stopp, Breite(wert) + einheitBreite + bezug);
            puffer_ += "\\tab ";
            puffer_ += wert;
            puffer_ += einheit;
            Bezug(l);
            if (k != 1) {
                puffer_ += "\\tab ";
                Energie100g(l);
            }
            puffer_ += "\\par ";
            Ende();
            r.push_back({v, zeilen_.size() - 1});
        }
        Ordne(r);
    }

    // 'm': every condition must hold; the foods in table order with one value per condition.
    bool Mehrere() {
        struct B {
            int k;
            char c;
            double x;
            std::string einheit;
        };
        std::vector<B> bed;
        for (const NaehrstoffBedingung& b : s_.bedingungen) {
            if (b.bedingung != '<' && b.bedingung != '>') continue;
            if (auto x = LiesSuchmenge(b.menge)) bed.push_back({b.naehrstoff, b.bedingung, *x, std::string(" ") + RtfText(Einheit(b.naehrstoff))});
        }
        if (static_cast<int>(bed.size()) > MaxSuchbedingungen) return false;
        if (bed.empty()) return true;  // conditions without an amount select nothing
        std::vector<int> rest = kandidaten_;
        for (const B& b : bed) {
            std::erase_if(rest, [&](int i) {
                const lebensmittel_typ& l = t_[i];
                // An unknown value meets no condition.
                if (!(l.wert[b.k] >= 0)) return true;
                double v = Portionsfaktor(l, s_.proPortion) * Wert(l, b.k, s_.energieFaktor);
                return !(b.c == '<' ? v < b.x : v > b.x);
            });
        }
        kopf_ = std::string("\\b ") + Text(164) + " (";
        for (size_t i = 0; i < bed.size(); ++i) {
            if (i) kopf_ += ", ";
            kopf_ += std::string(1, bed[i].c) + " " + ZahlOhneLeer(bed[i].x, 6, 1) + " " + RtfText(Einheit(bed[i].k)) + " " +
                     RtfText(NaehrstoffTabelle[bed[i].k].kurzname);
        }
        kopf_ += ")\\b0 ";
        // 1200 twips a condition, the last at the text's right edge when the page has room.
        const int basis = std::max(4000, SuchTextbreite - 1200 * static_cast<int>(bed.size()));
        for (size_t i = 1; i <= bed.size(); ++i) kopf_ += Stopp(basis + 1200 * static_cast<int>(i));
        kopf_ += "\\par\\par ";
        for (const B& b : bed) kopf_ += std::string("\\tab ") + RtfText(NaehrstoffTabelle[b.k].kurzname);
        kopf_ += "\\par\\par ";
        Anfang();
        int schritt = 0;
        for (int i : rest) {
            Schritt(++schritt, static_cast<int>(rest.size()));
            const lebensmittel_typ& l = t_[i];
            double f = Portionsfaktor(l, s_.proPortion);
            Beginne(l);
            const size_t anfang = puffer_.size();
            Bezug(l);
            puffer_ += ' ';
            std::string erster;
            ZahlAn(erster, f * Wert(l, bed.front().k, s_.energieFaktor), 6, 1, true);
            Name(l.name, Breite(std::string_view(puffer_).substr(anfang)), basis + 1200,
                 Breite(erster) + Breite(std::string(" ") + Einheit(bed.front().k)) + Zeichen(' '));
            for (const B& b : bed) {
                puffer_ += "\\tab ";
                ZahlAn(puffer_, f * Wert(l, b.k, s_.energieFaktor), 6, 1, true);
                puffer_ += b.einheit;
            }
            puffer_ += "\\par ";
            Ende();
        }
        return true;
    }

    std::string Zusammensetzen() {
        if (puffer_.empty()) Anfang();  // no heading, no lines
        std::string gruppenHinweis;
        if (static_cast<int>(kandidaten_.size()) < n_) {
            gruppenHinweis = std::string("\\par\\par\\b ") + Text(439) + "\\par\\par\\b0 ";
            for (size_t i = 0; i < s_.gruppen.size(); ++i)
                if (i < s_.gewaehlt.size() && s_.gewaehlt[i]) gruppenHinweis += RtfText(s_.gruppen[i]) + "\\par ";
        }
        std::string d = puffer_.substr(0, kopfLaenge_);
        d.reserve(puffer_.size() + 64 * s_.gruppen.size() + gruppenHinweis.size() + 256);
        if (!s_.gruppiert) {
            for (const Berichtszeile& z : zeilen_) d.append(puffer_, z.anfang, z.laenge);
            d += gruppenHinweis;
            d += "\\pard ";
            return d;
        }
        // Each line under the first group item of its letter; lines of letters no item names last.
        int gruppeVon[256];
        std::fill(std::begin(gruppeVon), std::end(gruppeVon), -1);
        for (size_t j = s_.gruppen.size(); j-- > 0;)
            if (s_.gruppen[j].size() >= 2) gruppeVon[static_cast<unsigned char>(s_.gruppen[j][1])] = static_cast<int>(j);
        std::vector<std::vector<size_t>> teile(s_.gruppen.size() + 1);
        for (size_t i = 0; i < zeilen_.size(); ++i) {
            int j = gruppeVon[static_cast<unsigned char>(zeilen_[i].gruppe)];
            teile[j < 0 ? s_.gruppen.size() : static_cast<size_t>(j)].push_back(i);
        }
        for (size_t j = 0; j < teile.size(); ++j) {
            if (teile[j].empty()) continue;
            d += RtfText(j < s_.gruppen.size() ? s_.gruppen[j] : TextOder(1183, "Other foods")) + "\\par\\par ";
            for (size_t i : teile[j]) d.append(puffer_, zeilen_[i].anfang, zeilen_[i].laenge);
            d += "\\par\\par ";
        }
        d += gruppenHinweis;
        d += "\\pard ";
        return d;
    }

    const Naehrstoffsuche& s_;
    const lebensmittel_typ* t_;
    int n_;
    const std::function<void(int)>& fortschritt_;
    std::string buchstaben_;
    std::string einheit1_;
    std::vector<int> kandidaten_;
    std::string kopf_;
    std::string puffer_;
    size_t kopfLaenge_ = 0;
    std::vector<Berichtszeile> zeilen_;
};

}  // namespace

Suchergebnis SucheNachNaehrstoffen(const Naehrstoffsuche& s, const lebensmittel_typ* tabelle, int anzahl,
                                   const std::function<void(int)>& fortschritt) {
    return Bericht(s, tabelle, std::max(anzahl, 0), fortschritt).Erstelle();
}

std::string GruppenBuchstaben(const std::vector<std::string>& gruppen, const std::vector<bool>& gewaehlt) {
    std::string b;
    for (size_t i = 0; i < gruppen.size() && i < gewaehlt.size(); ++i)
        if (gewaehlt[i] && gruppen[i].size() >= 2) b += gruppen[i][1];
    return b;
}

bool InGruppen(const std::string& code, const std::string& buchstaben) {
    if (buchstaben.empty()) return true;
    return !code.empty() && buchstaben.find(code[0]) != std::string::npos;
}

std::optional<double> LiesSuchmenge(const std::string& text) {
    std::string t = Getrimmt(text);
    bool ziffer = false, punkt = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') ziffer = true;
        else if (c == '.' && !punkt) punkt = true;
        else return std::nullopt;
    }
    if (!ziffer) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

int SuchDezimalen(int naehrstoff, float maximum) {
    if (naehrstoff >= 1 && naehrstoff <= MaxNaehrstoffe && NaehrstoffTabelle[naehrstoff].dezimalen == 0) return 0;
    return maximum >= 10 ? 1 : 2;
}

std::vector<NaehrstoffStatistik> BerechneSuchstatistik(const std::vector<int>& naehrstoffe, const std::string& buchstaben,
                                                      const lebensmittel_typ* tabelle, int anzahl, float energieFaktor) {
    std::vector<NaehrstoffStatistik> st(naehrstoffe.size());
    std::vector<double> summe(naehrstoffe.size(), 0);
    for (int i = 0; i < anzahl; ++i) {
        const lebensmittel_typ& l = tabelle[i];
        if (!InGruppen(l.code, buchstaben)) continue;
        for (size_t j = 0; j < naehrstoffe.size(); ++j) {
            double v = Wert(l, naehrstoffe[j], energieFaktor);
            if (!(v >= 0)) continue;  // unknown: neither a maximum nor part of the average
            st[j].maximum = std::max(st[j].maximum, static_cast<float>(v));
            summe[j] += v;
            ++st[j].bekannt;
        }
    }
    for (size_t j = 0; j < st.size(); ++j)
        if (st[j].bekannt > 0) st[j].mittel = summe[j] / st[j].bekannt;
    return st;
}

namespace {
std::string Auf12(std::string t) {
    if (t.size() < 12) t.insert(0, 12 - t.size(), ' ');
    return t;
}
}  // namespace

std::string StatistikMaximumText(const NaehrstoffStatistik& s) {
    // A small maximum with decimals, as the search shows it: 0.3 mg is no "0".
    const int dezimalen = s.maximum > 0 && s.maximum < 10 ? 2 : 0;
    return Auf12(OhneAnfLeer(ZahlToStr(s.maximum, 7, dezimalen)));
}

std::string StatistikMittelText(const NaehrstoffStatistik& s) {
    if (s.bekannt == 0) return {};
    return Auf12(OhneAnfLeer(ZahlToStr(s.mittel, 7, 2)));
}

std::string SchiebereglerMenge(float maximum, int position) {
    double a = static_cast<double>(maximum) * position / 10000.0;
    if (maximum >= 10) return OhneAnfLeer(ZahlToStr(a, 6, 0));
    std::string t = OhneAnfLeer(ZahlToStr(a, 5, 1));
    std::replace(t.begin(), t.end(), Dezimalzeichen, '.');
    return t;
}

}  // namespace kestrum
