#include "plan/Planbericht.h"
#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Rtf.h"
#include "plan/Analyse.h"
#include "plan/Grafik.h"
#include "plan/Main.h"
#include <algorithm>

namespace kestrum {

namespace {

const std::string kGleich(69, '=');
const std::string kStrich(78, '_');

bool Gewaehlt(int k) { return k >= 1 && k <= MaxNaehrstoffe; }

float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

std::string Kurzname(int k) { return RtfText(NaehrstoffTabelle[k].kurzname); }
std::string Langname(int k) { return RtfText(NaehrstoffTabelle[k].name); }
std::string Einheit(int k) { return RtfText(NaehrstoffTabelle[k].einheit); }

std::string OhneLetzte(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : std::string(); }

// A number right after "\tab" needs a blank, or its digits would become the control word's
// parameter; a right-aligned number usually brings its own.
std::string NachTab(const std::string& zahl) { return zahl.empty() || zahl[0] == ' ' ? zahl : " " + zahl; }

// The printout value of a food row: amount x value per 100 g / 100 (0 for an unknown food),
// energy in the display unit.
float Zeilenwert(const PlanModell& plan, int r, int k) {
    int i = plan.Lebensmittel(r);
    float gramm = 0;
    if (i <= 0 || !plan.Menge(r, gramm)) return 0;
    float v = gramm * LebensmittelTabelle[i].wert[k] / 100.0f;
    return k == 1 ? v / Energiefaktor() : v;
}

std::string Anteil(float teil, float ganzes) {
    return OhneAnfLeer(ZahlToStr(teil / ganzes * 100.0f, 3, 0));
}

// Advance widths of Times New Roman in thousandths of the font size, for the printable ASCII
// characters from the blank on.
constexpr short kBreiten[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,  //  !"#$%&'()*+,-./
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // 0-9 :;<=>?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,  // @A-O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,  // P-Z [\]^_
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,  // `a-o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};      // p-z {|}~

constexpr unsigned char kAuslassung = 0x85;  // "..." in CP1252

// Beyond ASCII: capitals (and the rest of the Latin-1 letters) as wide as the widest of their
// kind, so that a name is rather cut a little early than too late.
int Zeichenbreite(unsigned char c) {
    if (c >= 32 && c < 127) return kBreiten[c - 32];
    if (c == kAuslassung) return 1000;
    if (c >= 0xC0 && c <= 0xDE) return 722;
    return 500;
}

}  // namespace

std::string RtfTabelleBeisammen(const std::string& titel, const std::vector<std::string>& koepfe,
                                const std::string& format, const std::vector<std::string>& zeilen) {
    // A row is one cell the width of the text, without padding, so that the tab stops stand
    // where they would outside a table. Word processors keep the paragraphs of a table that are
    // all kept with the next on one page far more reliably than a chain of plain paragraphs.
    auto zeile = [](const std::string& inhalt, bool kopf, bool mitNaechster) {
        return std::string("\\trowd\\trgaph0\\trleft0\\trkeep") + (kopf ? "\\trhdr" : "") + "\\cellx" +
               std::to_string(Tabellenbreite) + " \\pard\\intbl" + (mitNaechster ? "\\keepn" : "") + " " + inhalt +
               "\\cell\\row ";
    };
    std::string d = RtfMitNaechstem(titel);
    size_t anfang = 0;
    do {
        const size_t ende = std::min(zeilen.size(), anfang + ZeilenJeTabellenteil);
        // Two tables next to each other would be read as one: a blank line, kept with the heads, parts them.
        if (anfang > 0) d += "\\pard\\keepn\\par ";
        for (const std::string& k : koepfe) d += zeile(k, true, ende > anfang);
        for (size_t i = anfang; i < ende; ++i) d += zeile(format + zeilen[i], false, i + 1 < ende);
        anfang = ende;
    } while (anfang < zeilen.size());
    return d + "\\pard ";
}

double Textbreite(const std::string& cp1252, int halbpunkte) {
    long einheiten = 0;
    for (unsigned char c : cp1252) einheiten += Zeichenbreite(c);
    // One point is 20 twips; a half point 10.
    return static_cast<double>(einheiten) * halbpunkte / 100.0;
}

std::string AufBreite(const std::string& cp1252, double twips, int halbpunkte) {
    if (Textbreite(cp1252, halbpunkte) <= twips) return cp1252;
    // Counted in thousandths of the font size, whole numbers, so a name that just fits is kept.
    const double rest = twips * 100.0 / halbpunkte - Zeichenbreite(kAuslassung);
    std::string anfang;
    long einheiten = 0;
    for (char c : cp1252) {
        einheiten += Zeichenbreite(static_cast<unsigned char>(c));
        if (einheiten > rest) break;
        anfang += c;
    }
    while (!anfang.empty() && (anfang.back() == ' ' || anfang.back() == ',')) anfang.pop_back();
    return anfang + static_cast<char>(kAuslassung);
}

std::vector<std::string> Umbrechen(const std::string& cp1252, double twips, int halbpunkte) {
    std::vector<std::string> zeilen;
    std::string zeile;
    auto passt = [&](const std::string& s) { return Textbreite(s, halbpunkte) <= twips; };
    size_t i = 0;
    while (i < cp1252.size()) {
        if (cp1252[i] == ' ') {
            ++i;
            continue;
        }
        size_t ende = cp1252.find(' ', i);
        if (ende == std::string::npos) ende = cp1252.size();
        std::string wort = cp1252.substr(i, ende - i);
        i = ende;
        std::string mit = zeile.empty() ? wort : zeile + " " + wort;
        if (passt(mit)) {
            zeile = std::move(mit);
            continue;
        }
        if (!zeile.empty()) zeilen.push_back(std::move(zeile));
        zeile.clear();
        // A word wider than the column on its own line is broken where it reaches the edge.
        for (char c : wort) {
            if (!zeile.empty() && !passt(zeile + c)) {
                zeilen.push_back(std::move(zeile));
                zeile.clear();
            }
            zeile += c;
        }
    }
    if (!zeile.empty() || zeilen.empty()) zeilen.push_back(std::move(zeile));
    return zeilen;
}

size_t VorDemStopp(const std::string& text) {
    // As word processors place it: leading blanks and the number up to its decimal mark, or up to
    // its end; what follows (the unit, a portion text) runs on to the right.
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return text.size();
    auto teil = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ','; };
    while (i < text.size() && teil(text[i]) && text[i] != Dezimalzeichen) ++i;
    return i;
}

Spaltenname NameFuerSpalte(const std::string& name, int tabstopp, const std::string& danach, int halbpunkte) {
    const std::string links = danach.substr(0, VorDemStopp(danach));
    const double luecke = Textbreite("  ", halbpunkte);
    const double platz = std::max(tabstopp / 3.0, tabstopp - Textbreite(links, halbpunkte) - luecke);
    Spaltenname n;
    if (Textbreite(name, halbpunkte) <= platz) {
        n.erste = RtfText(name);
        return n;
    }
    const std::vector<std::string> zeilen = Umbrechen(name, platz, halbpunkte);
    n.erste = RtfText(zeilen[0]);
    for (size_t i = 1; i < zeilen.size(); ++i) n.weitere += "\\line " + RtfText(zeilen[i]);
    return n;
}

std::string PortionFuerSpalte(const std::string& menge, const std::string& portion, int tabstopp, int naechster,
                              int halbpunkte) {
    const std::string text = menge + " (" + portion + ")";
    const double klammern = Textbreite(" ()", halbpunkte);
    const double luecke = Textbreite("  ", halbpunkte);
    // The number ends at the stop, or its decimal mark stands there: what follows ends before the
    // next column, whose numbers reach left of their own stop by up to six digits.
    const size_t stopp = VorDemStopp(menge);
    const double platz = naechster - tabstopp - Textbreite("000000", halbpunkte) - luecke;
    if (Textbreite(text.substr(stopp), halbpunkte) <= platz) return portion;
    return AufBreite(portion, std::max(0.0, platz - Textbreite(menge.substr(stopp), halbpunkte) - klammern), halbpunkte);
}

void Gesamterstellen(const PlanModell& plan, bool fuerBeratung) {
    const auto& e = Einstellungen;
    const int d1 = e.druckNaehrstoff1, d2 = e.druckNaehrstoff2;
    const bool mit1 = Gewaehlt(d1), mit2 = mit1 && Gewaehlt(d2);
    const bool portionen = e.portionsSpalte != 0;
    const float f = Energiefaktor();
    const float tage = std::max<float>(1, Personendaten.Tage);

    Gesamtanalyseberechnung(plan);
    const float t1 = mit1 ? Naehrstoffsumme[d1] : 0;
    const float t2 = Gewaehlt(d2) ? Naehrstoffsumme[d2] : 0;

    std::string& d = Dokument;
    if (d.empty())
        d = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133"
            "\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs24 ";
    d += "\\itap0\\fs24 " + kGleich;
    std::string titel = !Personendaten.PersonName.empty() && !fuerBeratung
                            ? Text(60) + RtfText(Personendaten.PersonName)
                            : OhneLetzte(Text(60), 4);
    d += "\\par\\qc\\itap0\\fs30\\b " + titel + "\\par\\ql\\b0\\itap0\\fs24 " + kGleich + " \\par";

    // Column header.
    d += portionen ? "\\tqc\\tx4400\\tqc\\tx7100\\tqc\\tx8400 " : "\\tqc\\tx5500\\tqc\\tx7100\\tqc\\tx8400 ";
    d += Text(61) + "\\tab " + Text(62) + "\\tab ";
    if (mit2) d += Kurzname(d1) + "\\tab " + Kurzname(d2);
    else if (mit1) d += Kurzname(d1);
    d += " \\par\\pard " + kStrich + " \\par\\pard ";
    d += portionen ? "\\tqdec\\tx4400\\tqdec\\tx7100\\tqdec\\tx8400\\par\\fs20 "
                   : "\\tqdec\\tx5500\\tqdec\\tx7100\\tqdec\\tx8400\\par ";

    const uint16_t alteZeile = AktuelleZeile;
    const int n = plan.LetzteZeileMitMenge();
    for (int r = 1; r <= n; ++r) {
        const PlanZeile& z = plan[r];
        if (z.menge.empty()) {
            // A heading stays on the page of its first food.
            d += RtfMitNaechstem("\\b " + RtfText(OhneEndLeer(z.name)) + "\\b0\\par ");
            continue;
        }
        std::string menge = z.menge + " g";
        if (portionen && !z.portion.empty()) menge += " (" + PortionFuerSpalte(menge, z.portion, 4400, 7100, 20) + ")";
        // A name too long for its column wraps within it, so that the amount keeps its tab stop.
        const Spaltenname name =
            NameFuerSpalte(OhneEndLeer(z.name), portionen ? 4400 : 5500, menge, portionen ? 20 : 24);
        std::string spalten = "\\tab " + RtfText(menge);
        if (!mit1) {
            d += name.Zeile(spalten, "\\par ");
        } else {
            spalten += "\\tab " + ZahlToStrMinus(Zeilenwert(plan, r, d1), 6, 1) + " " + Einheit(d1);
            if (!mit2)
                d += name.Zeile(spalten, " \\par ");
            else
                d += name.Zeile(spalten + "\\tab" + NachTab(ZahlToStrMinus(Zeilenwert(plan, r, d2), 6, 1)) + " " +
                                    Einheit(d2),
                                "\\par ");
        }
        // The block subtotal follows the last food row of a run.
        bool letzte = r == n || plan[r + 1].menge.empty();
        if (!letzte || !mit1) continue;
        AktuelleZeile = static_cast<uint16_t>(r);
        Zwischenanalyse(plan);
        // Shares from the undivided totals, so energy is kJ on both sides.
        const float s1roh = Naehrstoffsumme[d1];
        const float s2roh = mit2 ? Naehrstoffsumme[d2] : 0;
        const float b1 = d1 == 1 ? s1roh / f : s1roh;
        const float b2 = d2 == 1 ? s2roh / f : s2roh;
        std::string s1 = "0", s2 = "0";
        if (mit2) {
            if (t1 > 0 && t2 > 0) {
                s1 = Anteil(s1roh, tage * t1);
                s2 = Anteil(s2roh, tage * t2);
            }
        } else if (t1 > 0) {
            s1 = Anteil(s1roh, tage * t1);
        }
        d += "\\par " + Text(64) + " " + Langname(d1) + " " + OhneAnfLeer(ZahlToStrMinus(b1, 6, 1)) + " " +
             Einheit(d1) + " (" + s1 + " %)";
        if (!mit2) d += " \\par\\par ";
        else
            d += ",  " + Langname(d2) + " " + OhneAnfLeer(ZahlToStrMinus(b2, 6, 1)) + Einheit(d2) + " (" + s2 +
                 " %)\\par\\par ";
    }
    AktuelleZeile = alteZeile;
    if (portionen) d += "\\fs24 ";
    Gesamtanalyseberechnung(plan);
    RtfAnalyse();
}

void RtfAnalyse() {
    const auto& e = Einstellungen;
    const float f = Energiefaktor();
    Referenzwerte(e.referenzModus);
    std::string& d = Dokument;
    const std::string titel = "\\pard\\par " + kGleich + "\\par \\b\\fs30\\qc " + Text(25) + "\\fs24\\b0\\par\\ql " +
                              kGleich + "\\par ";
    const std::vector<std::string> koepfe = {
        "\\tqc\\tx2900\\tqc\\tx5600\\tqc\\tx8300 " + Text(26) + "\\tab " + Text(27) + "\\tab " + Text(28) + "\\tab " + Text(29),
        "\\tqc\\tx2900\\tqc\\tx5600\\tqc\\tx8300 " + Text(30) + "\\tab " + Text(31) + "\\tab " + Text(32) + "\\tab " + Text(33),
        kStrich};
    const std::string format = "\\fs24\\b0 \\tqdec\\tx3000\\tqdec\\tx5700\\tqdec\\tx8400 ";

    const Naehrstoffvektor& s = Naehrstoffsumme;
    const float energie = s[3] * EnergiefaktorEiweiss + s[4] * EnergiefaktorFett + s[5] * EnergiefaktorKohlenhydrate +
                          s[9] * EnergiefaktorAlkohol;
    auto faktor = [](int k) {
        switch (k) {
            case 3: return EnergiefaktorEiweiss;
            case 4: return EnergiefaktorFett;
            case 5: return EnergiefaktorKohlenhydrate;
            default: return EnergiefaktorAlkohol;
        }
    };
    std::vector<std::string> zeilen;
    for (int k : AktuelleAuswahl()) {
        const float v = k == 1 ? s[1] / f : s[k];
        const float r = AktuelleEmpfehlung.wert[k];
        const bool energietraeger = k == 3 || k == 4 || k == 5 || k == 9;
        std::string z = Kurzname(k) + "\\tab " + ZahlToStrMinus(v, 8, 1) + " " + Einheit(k);
        const std::string referenz = "\\tab " + ZahlToStr(r, 8, 1) + " " + Einheit(k);
        const std::string prozent = "\\tab " + ZahlToStrMinus(v * 100.0f / r, 4, 0) + " % ";
        if (!(r > 0)) {
            z += "\\tab -\\tab -";
        } else if (energietraeger && energie <= 0.0001f) {
            z += "( 0%)" + referenz + prozent;
        } else if (k == 9) {
            z += "(" + Anteil(s[k] * faktor(k), energie) + "%)\\tab -\\tab -";
        } else if (energietraeger) {
            z += "(" + Anteil(s[k] * faktor(k), energie) + "%)" + referenz;
            if (e.referenzModus == 'B') {
                if (k == 3) z += "(12 %) ";
                else if (k == 4) z += "(< 30 %) ";
                else z += "(> 55 %) ";
            }
            z += prozent;
        } else {
            z += referenz + prozent;
        }
        zeilen.push_back(std::move(z));
    }
    d += RtfTabelleBeisammen(titel, koepfe, format, zeilen) + "\\par ";
}

void GesamtanalyseganzClick(const PlanModell& plan) {
    struct Zuruecksetzen {
        ~Zuruecksetzen() { Einstellungen.ausgabeOption = ' '; }
    } zuruecksetzen;
    if (Einstellungen.grafikDruck == 'g') {
        Gesamtanalyseberechnung(plan);
        GrafikInZwischenablage();
        Einstellungen.ausgabeOption = 'y';
    }
    Dokument.clear();
    Gesamterstellen(plan);
    ZeigeRtf();
}

namespace {
BefehlsRegistrierung befehl(befehle::Planbericht, [] {
    if (Main) GesamtanalyseganzClick(Main->Plan());
});
}  // namespace

}  // namespace kestrum
