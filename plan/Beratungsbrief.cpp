#include "plan/Beratungsbrief.h"
#include "core/Dokumentausgabe.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "plan/PlanModell.h"
#include "plan/Planbericht.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace kestrum {

namespace {

float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

std::string Trim(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// A number without its leading blanks (the width only limits the significant digits).
std::string Zahl(double wert, int dezimalen) { return OhneAnfLeer(ZahlToStr(wert, 12, dezimalen)); }

std::string Ganz(int wert) { return std::to_string(wert); }

// Half to even, as every whole number the program takes.
long Runde(double x) { return std::lrint(x); }

std::string Langname(int k) { return RtfText(OhneEndLeer(NaehrstoffTabelle[k].name)); }
std::string Einheit(int k) { return RtfText(OhneEndLeer(NaehrstoffTabelle[k].einheit)); }

bool Naehrstoffnummer(int k) { return k >= 1 && k <= MaxNaehrstoffe; }

bool BeginntMit(const std::string& zeile, const std::string& anfang) {
    return !anfang.empty() && zeile.compare(0, anfang.size(), anfang) == 0;
}

// The threshold of a condition; false when the line holds no whole number.
bool Schwelle(const std::string& zeile, long& wert) {
    std::string s = Trim(zeile);
    const char* a = s.data();
    const char* e = a + s.size();
    if (a != e && *a == '+') ++a;
    auto [p, ec] = std::from_chars(a, e, wert);
    return !s.empty() && ec == std::errc() && p == e;
}

}  // namespace

// --- comment file ---

Kommentardatei Kommentardatei::AusZeilen(std::vector<std::string> zeilen) {
    Kommentardatei k;
    k.zeilen = std::move(zeilen);
    return k;
}

Kommentardatei Kommentardatei::Lade() {
    std::string pfad = Programmordner + Kommentardateiname;
    Kommentardatei k;
    bool ganz = false;
    try {
        if (DateiExistiert(pfad)) {
            const std::string text = LiesDateiText(pfad);
            k = AusZeilen(LiesZeilen(pfad));
            // Every line the file holds ends with its line end; a file cut short does not.
            ganz = !text.empty() && (text.back() == '\n' || text.back() == '\r') && k.zeilen.size() >= 4;
        }
    } catch (const EinAusgabeFehler&) {
    }
    // The letter's introduction, assessment and food lists come from the file: said, not dropped.
    if (!ganz) k.hinweis = DateiFehltText(Kommentardateiname);
    return k;
}

std::string DateiFehltText(const std::string& dateiname) {
    return Ersetze(TextOder(618, "The file \"%1\" is missing or could not be read whole, so what comes from it is "
                                 "left out here."),
                   {dateiname});
}

std::string Kommentardatei::Einleitung() {
    position = std::min<size_t>(4, zeilen.size());
    return zeilen.size() >= 4 ? zeilen[3] : std::string();
}

std::string Kommentardatei::Gruppeneinleitung(const std::string& gruppenname) {
    const std::string name = OhneEndLeer(gruppenname);
    for (size_t i = position; i < zeilen.size(); ++i) {
        if (!BeginntMit(zeilen[i], name)) continue;
        if (i + 2 >= zeilen.size()) {
            position = zeilen.size();
            return {};
        }
        position = i + 3;
        return zeilen[i + 2];
    }
    position = zeilen.size();
    return {};
}

// --- comments ---

std::string KommentarWert(const std::string& zeile, const std::string& name, int naehrstoff,
                          const Kommentarbasis& basis) {
    std::string text = zeile;
    size_t raute = text.find('#');
    if (raute != std::string::npos) {
        std::string wert;
        if (name == SubjektGewicht) {
            wert = Ganz(static_cast<int>(Runde(basis.gewicht)));
        } else {
            float v = Naehrstoffnummer(naehrstoff) ? basis.summe[naehrstoff] : 0;
            wert = Zahl(v, 1);
            std::replace(wert.begin(), wert.end(), Dezimalzeichen, '.');
            if (name == SubjektEnergie) wert += " " + Einheit(1);
        }
        text.replace(raute, 1, wert);
    }
    return text + "\\par\\par ";
}

Kommentar KommentarFuer(const std::vector<std::string>& zeilen, const std::string& name, int naehrstoff,
                        const Kommentarbasis& basis) {
    Kommentar k;
    const std::string gesucht = OhneEndLeer(name);
    if (gesucht.empty()) return k;
    size_t kopf = 0;
    while (kopf < zeilen.size() && OhneEndLeer(zeilen[kopf]) != gesucht) ++kopf;
    if (kopf >= zeilen.size()) return k;
    k.gefunden = true;

    const bool gewicht = gesucht == SubjektGewicht;
    const bool prozent = kopf + 1 < zeilen.size() && Trim(zeilen[kopf + 1]) == "%";
    const bool nummer = Naehrstoffnummer(naehrstoff);
    if (gewicht) {
        if (basis.zielgewicht > 0 && basis.gewicht > 0)
            k.wert = prozent ? basis.gewicht * 100.0f / basis.zielgewicht : basis.gewicht;
    } else if (nummer) {
        if (!prozent) k.wert = basis.summe[naehrstoff];
        else if (basis.referenz[naehrstoff] > 0) k.wert = basis.summe[naehrstoff] * 100.0f / basis.referenz[naehrstoff];
    }
    if (!(k.wert > -0.1f)) return k;

    const std::string titel = gewicht ? std::string(UeberschriftGewicht) : nummer ? Langname(naehrstoff) : RtfText(gesucht);
    // The heading and the blank line under it stay with the comment.
    k.rtf = RtfMitNaechstem("\\b " + titel + ":\\b0\\par\\par ");
    // Conditions follow until the first line that is neither empty nor "<" / ">": that line
    // belongs to the next block.
    for (size_t i = kopf + 2; i < zeilen.size();) {
        std::string t = Trim(zeilen[i]);
        if (t.empty()) {
            ++i;
            continue;
        }
        if (t != "<" && t != ">") break;
        if (i + 2 >= zeilen.size()) break;
        long schwelle = 0;
        if (Schwelle(zeilen[i + 1], schwelle)) {
            bool gilt = t == "<" ? k.wert < static_cast<float>(schwelle) : k.wert >= static_cast<float>(schwelle);
            if (gilt) {
                k.rtf += KommentarWert(zeilen[i + 2], gesucht, naehrstoff, basis);
                break;
            }
        }
        i += 3;
    }
    return k;
}

// --- body fat ---

int Koerperfettklasse(const std::string& geschlecht, int alter, int koerperfett) {
    struct Grenzen {
        int a, b, c;
    };
    static constexpr Grenzen frau[3] = {{21, 33, 39}, {23, 34, 40}, {24, 36, 42}};
    static constexpr Grenzen mann[3] = {{8, 20, 25}, {11, 22, 28}, {13, 25, 30}};
    int stufe = alter < 40 ? 0 : alter < 60 ? 1 : 2;
    const Grenzen& g = (geschlecht == "m" ? mann : frau)[stufe];
    if (koerperfett <= g.a) return 331;
    if (koerperfett <= g.b) return 332;
    if (koerperfett <= g.c) return 333;
    return 334;
}

std::string RtfKoerperfett(const person_typ& p) {
    if (p.Koerperfett <= 0) return {};
    return Text(330) + Ganz(p.Koerperfett) + " % " + Text(Koerperfettklasse(p.Geschlecht, p.Alter, p.Koerperfett)) +
           "\\par ";
}

// --- deficit coverage ---

std::string RtfDeckung(const Deckungsliste& liste, int n, float summe, float referenz) {
    if (!Naehrstoffnummer(n)) return {};
    const float defizit = referenz - summe;
    if (!(defizit > 0) || !(referenz > 0)) return {};
    const float f = Energiefaktor();
    const std::string einheit = Einheit(n);
    // The heading stays with the first food, and the last food with the one before it.
    std::string d = RtfMitNaechstem("\\i " + Text(90) + " " + RtfText(liste.name) + ": " + Zahl(defizit, 1) + " " +
                                    einheit + Text(91) + Zahl(referenz, 1) + " " + einheit + Text(203) +
                                    "\\i0\\par\\par ") +
                    "\\tqdec\\tx4000\\tqdec\\tx5500 ";
    std::vector<std::string> zeilen;
    for (const std::string& code : liste.codes) {
        int i = SucheCode(code);
        if (!CodeGefunden(i)) continue;
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        // Energy is held in kJ; its shortfall is in the display unit.
        const float wert = n == 1 ? l.wert[n] / f : l.wert[n];
        if (!(wert > 0)) continue;
        const float gramm = defizit / wert * 100.0f;
        const float energie = l.wert[1] / f * gramm / 100.0f;
        const std::string menge = ZahlToStr(gramm, 8, 0) + " g";
        const Spaltenname name = NameFuerSpalte(OhneEndLeer(l.name), 4000, menge, 24);
        zeilen.push_back(name.Zeile("\\tab " + menge + "\\tab " + ZahlToStrMinus(energie, 8, 1) + " " + Einheit(1), "\\par "));
    }
    for (size_t i = 0; i < zeilen.size(); ++i) d += i + 2 == zeilen.size() ? RtfMitNaechstem(zeilen[i]) : zeilen[i];
    return d + "\\pard\\par ";
}

// --- the letter ---

bool GruppeMitNaehrstoffkommentar(int g) { return (g >= 1 && g <= 8) || g == 16 || (g >= 19 && g <= 21); }

std::string Energiehinweis(float abdeckung) {
    std::string t = Text(102);
    if (t.empty())
        t = "The nutrients are assessed for a plan that provides between 50 % and 150 % of the energy "
            "requirement; this plan provides # %. Please check that the plan holds whole days and that the "
            "number of days is set to match.";
    if (size_t raute = t.find('#'); raute != std::string::npos) t.replace(raute, 1, Zahl(abdeckung, 0));
    return t + "\\par\\par ";
}

namespace {

// Weeks to the reference weight on a diet (energy in the display unit); 0 when the forecast
// levels off above the reference weight.
int Diaetwochen(int diaet) {
    double zufuhr = std::max(0.0, static_cast<double>(diaet) * Energiefaktor());
    GewichtAbnahme(Runde(zufuhr));
    if (!(Hilfswert1 < ZielgewichtAbnahme)) return 0;
    return static_cast<int>(Runde(Hilfszahl2 / 7.0 + 1));
}

void Gewichtsbeurteilung(const Naehrstoffvektor& summe, float broca, float differenz, float bmiRef, float ziel) {
    const person_typ& p = Personendaten;
    const auto& e = Einstellungen;
    const float f = Energiefaktor();
    std::string& d = Dokument;
    d += RtfMitNaechstem("\\b " + Text(69) + "\\b0\\par\\par ");
    if (p.Groesse <= 100 || p.Gewicht <= 0) {
        d += Text(95) + "\\par\\par ";
        return;
    }
    const double h = p.Groesse / 100.0;
    d += Text(70) + " " + Ganz(p.Gewicht) + Text(71) + " " + Zahl(std::fabs(differenz) * 100.0 / broca, 0) +
         Text(differenz >= 0 ? 67 : 68) + Text(72) + " " + Zahl(broca, 0) + " kg. " + Text(73) + " " +
         Zahl(p.Gewicht / (h * h), 1) + ". " + Text(74) + " " + Zahl(bmiRef, 1) + " (" + Zahl(ziel, 1) + " kg)";
    d += Text(75) + Text(387);
    if (p.Taille > 0 && p.Huefte > 0) d += Text(388) + " " + Zahl(static_cast<double>(p.Taille) / p.Huefte, 2);
    d += " \\par ";
    d += RtfKoerperfett(p);

    Energiebedarf(static_cast<float>(p.Gewicht));
    const float bedarf = Energiebedarfswert;
    d += Text(78) + " " + Ganz(p.Alter) + Text(p.Geschlecht == "m" ? 77 : 76) + " " + Text(79) + " " +
         Zahl(bedarf / f, 0) + " " + Einheit(1) + Text(80) + "\\par ";

    if (p.Gewicht * 100.0 / ziel > 100) {
        // A diet that never gets there says so instead of giving weeks; the comparison with the
        // requirement then has no sentence to end and is left out.
        int w1 = Diaetwochen(e.diaetEnergie1);
        // The diets' energies and the requirement with their unit: a bare "1000 a day" left the
        // reader to guess kcal or kJ.
        d += Text(81) + " " + Ganz(e.diaetEnergie1) + " " + Einheit(1) + " ";
        d += w1 > 0 ? Text(82) + " " + Ganz(w1) + " " + Text(83) : Text(1175);
        int w2 = Diaetwochen(e.diaetEnergie2);
        d += Text(169) + " " + Ganz(e.diaetEnergie2) + " " + Einheit(1) + " ";
        d += w2 > 0 ? Text(170) + " " + Ganz(w2) + " " + Text(171) + " " + Zahl(bedarf / f, 0) + " " + Einheit(1) + " " +
                          Text(172)
                    : Text(1175);
        d += " " + Text(85) + "\\par ";
        // The forecasts leave the requirement of their last weight.
        Energiebedarf(static_cast<float>(p.Gewicht));
    }

    Referenzwerte('B');
    const auto& r = AktuelleEmpfehlung.wert;
    // The table's few rows stay on one page with its title: every paragraph up to the last row is
    // kept with the next; the last row sets its tab stops again, as the group ends with them.
    const std::string zeilenTabs = "\\pard\\tqdec\\tx3000\\tqdec\\tx5000 ";
    std::string tabelle = "\\par " + Text(86) + "\\par\\tqc\\tx2900\\tqc\\tx4900\\par \\tab" + Text(87) + "\\tab" +
                          Text(88) + "\\par" + zeilenTabs;
    tabelle += Langname(1) + ":\\tab " + ZahlToStr(r[1], 5, 0) + " " + Einheit(1) + "\\tab " +
               ZahlToStr(summe[1] / f, 5, 0) + " " + Einheit(1) + "\\par ";
    auto zeile = [&](int k) {
        return Langname(k) + ":\\tab " + ZahlToStr(r[k], 5, 0) + " g\\tab " + ZahlToStr(summe[k], 5, 0) + " g\\par ";
    };
    for (int k : {3, 4}) tabelle += zeile(k);
    d += RtfMitNaechstem(tabelle) + zeilenTabs + zeile(5);
    d += "\\pard\\par ";
}

void Naehrstoffbeurteilung(const std::vector<std::string>& zeilen, const Naehrstoffvektor& summe, float ziel) {
    const person_typ& p = Personendaten;
    const auto& e = Einstellungen;
    std::string& d = Dokument;
    if (!GruppeMitNaehrstoffkommentar(p.Empfehlungsgruppe)) {
        d += "\\par " + Text(89) + "\\par ";
        return;
    }
    Kommentarbasis b;
    b.summe = summe;
    b.summe[1] /= Energiefaktor();
    Referenzwerte(e.referenzModus);
    b.referenz = AktuelleEmpfehlung.wert;
    b.gewicht = static_cast<float>(p.Gewicht);
    b.zielgewicht = p.Groesse > 100 && p.Gewicht > 0 ? ziel : 0;

    d += KommentarFuer(zeilen, SubjektGewicht, 0, b).rtf;
    std::vector<Deckungsliste> listen;
    if (e.mitDefizitdeckung == 1) listen = LadeDeckungslisten();
    d += KommentarFuer(zeilen, SubjektEnergie, 1, b).rtf;

    if (!(b.referenz[1] > 0)) return;
    const float abdeckung = b.summe[1] * 100.0f / b.referenz[1];
    if (!(abdeckung > 50 && abdeckung < 150)) {
        // Said in the letter: without it the letter ends at the energy comment although the
        // nutrient assessment was chosen (a plan of one meal, or of a week counted as one day).
        d += Energiehinweis(abdeckung);
        return;
    }
    const std::vector<int> auswahl = AktuelleAuswahl();
    for (size_t i = 1; i < auswahl.size(); ++i) {
        const int n = auswahl[i];
        if (!Naehrstoffnummer(n)) continue;
        Kommentar k = KommentarFuer(zeilen, NaehrstoffTabelle[n].name, n, b);
        d += k.rtf;
        if (e.mitDefizitdeckung != 1 || !k.gefunden || !(k.wert > -0.1f)) continue;
        if (const Deckungsliste* l = FindeDeckungsliste(listen, NaehrstoffTabelle[n].name))
            d += RtfDeckung(*l, n, b.summe[n], b.referenz[n]);
    }
}

bool IstTextdatei(const std::string& pfad) {
    std::string name = std::filesystem::path(pfad).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find(".txt") != std::string::npos;
}

}  // namespace

void BaueBeratungsbrief(Kommentardatei& kommentare, const Naehrstoffvektor& summe,
                        const std::vector<std::string>& anhaenge) {
    const person_typ& p = Personendaten;
    const auto& e = Einstellungen;
    std::string& d = Dokument;

    // Computed whatever is printed: the weight comment measures against the reference weight.
    const float broca = static_cast<float>(p.Groesse - 100);
    const float differenz = static_cast<float>(p.Gewicht) - broca;
    const float bmiRef = p.Alter >= 70 ? 26.5f : 19.5f + 0.1f * static_cast<float>(p.Alter);
    const float ziel = Referenzgewicht(p);
    Wunschgewicht = broca;
    Gewichtsdifferenz = differenz;
    ReferenzBMI = bmiRef;
    ZielgewichtAbnahme = ziel;

    if (e.mitGewichtBeurteilung == 1) Gewichtsbeurteilung(summe, broca, differenz, bmiRef, ziel);

    if (p.Empfehlungsgruppe >= 1 && p.Empfehlungsgruppe <= MaxEmpfehlungsgruppen) {
        std::string einleitung = kommentare.Gruppeneinleitung(EmpfehlungsTabelle[p.Empfehlungsgruppe].name);
        if (!einleitung.empty()) d += einleitung + "\\par\\par ";
    }

    if (e.mitNaehrstoffBeurteilung == 1) Naehrstoffbeurteilung(kommentare.zeilen, summe, ziel);

    for (const std::string& pfad : anhaenge) {
        const bool text = IstTextdatei(pfad);
        std::string rtf;
        for (const std::string& zeile : LiesZeilen(pfad)) {
            // Line ends keep a control word at the end of a line apart from the next line's text.
            if (text) d += RtfText(zeile) + "\\par ";
            else rtf += zeile + "\r\n";
        }
        // The survey forms and the model report leave their group open for text to follow:
        // closed after the file, and a brace that would close the letter itself is left out.
        d += RtfAusgeglichen(rtf);
    }
}

void Beratungsbrief(Kommentardatei& kommentare, const Naehrstoffvektor& summe,
                    const std::vector<std::string>& anhaenge) {
    BaueBeratungsbrief(kommentare, summe, anhaenge);
    ZeigeRtf();
}

}  // namespace kestrum
