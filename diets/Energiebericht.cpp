/*
 * Builds the energy report as one RTF string and shows it through the document output.
 * BaueEnergiebericht first makes the energy factor usable and takes the window's display values
 * from BerechneEnergieanzeige. It then appends, in order, the heading, the person data, the
 * activity rows with minutes, the BMI and energy lines, and the weight assessment. Energiebericht
 * stores that string in the global Dokument and calls ZeigeRtf, so any earlier document there is
 * replaced.
 */
#include "diets/Energiebericht.h"
#include "core/Dokumentausgabe.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "diets/Energierechnung.h"
#include "plan/Beratungsbrief.h"

#include <cmath>

namespace kestrum {

namespace {

std::string Zahl(double wert, int breite, int dezimalen) { return OhneAnfLeer(ZahlToStr(wert, breite, dezimalen)); }

// One report line: label, colon, a jump to the tab stop set in the heading, the value, then a
// paragraph end. The value goes in as given, so free text such as the person's name must be passed
// through RtfText first; the numbers from std::to_string need no escaping.
std::string Angabe(int text, const std::string& wert) { return Text(text) + ": \\tab " + wert + " \\par "; }

}  // namespace

std::string BaueEnergiebericht(const person_typ& p, float energieFaktor) {
    // A factor of zero, a negative one, NaN or infinity falls back to 1. This keeps the division
    // by f in the requirement sentence finite.
    const float f = energieFaktor > 0 && std::isfinite(energieFaktor) ? energieFaktor : 1.0f;
    const Energieanzeige a = BerechneEnergieanzeige(p, f);

    // The paper size is A4 in twips (11906 x 16838), and all four margins are 1133 twips, about 2
    // cm.
    std::string d = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
                    "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b " +
                    Text(69) + " \\par\\par ";
    // \tql\tx3200 sets the left tab stop at 3200 twips that every "label: \tab value" line below
    // lines up on.
    d += "\\f0\\fs26\\b " + Text(308) + "\\b0\\fs24\\tql\\tx3200 \\par\\par ";

    // The person.
    d += Angabe(766, RtfText(p.PersonName));
    // Any sex other than "m" prints the female text 565.
    d += Text(307) + ": \\tab " + Text(p.Geschlecht == "m" ? 566 : 565);
    d += "\\par " + Angabe(562, std::to_string(p.Alter));
    d += Angabe(563, std::to_string(p.Groesse));
    d += Angabe(564, std::to_string(p.Gewicht));
    // Zero means not entered for body fat, waist and hip, so those lines are left out.
    if (p.Koerperfett != 0) d += Angabe(173, std::to_string(p.Koerperfett));
    if (p.Taille != 0) d += Angabe(704, std::to_string(p.Taille));
    if (p.Huefte != 0) d += Angabe(705, std::to_string(p.Huefte));
    d += " \\par\\par ";
    // ArbeitsstufenText gives 0 for a PAL value that has no level text; then the line is left out.
    if (const int stufe = ArbeitsstufenText(p.PalProzent); stufe != 0)
        d += Text(755) + ": \\tab " + Text(stufe) + " \\par\\par ";

    // The activities of the day.
    d += Text(312) + " \\tab\\par ";
    // Only rows 1 to 9 of Aktivitaeten are reported, and rows with zero minutes are skipped.
    for (int k = 1; k <= 9; ++k) {
        const energie_typ& z = p.Aktivitaeten[k];
        if (z.minuten == 0) continue;
        // Every row's name flush with the others (the rates' brackets of rows 1 and 2 are
        // followed by a blank too).
        d += RtfText(AktivitaetsName(z.name, true)) + " \\tab " + std::to_string(z.minuten) + " " + Text(311) + " (" +
             Zahl(ZeilenEnergie(z, p.Gewicht, f), 4, 0) + " " + RtfText(EinheitProTag()) + ") \\par ";
    }

    // BMI and energies as the window shows them.
    d += "\\par\\par\\f0\\fs26\\b " + RtfText(ErgebnisUeberschrift()) + "\\b0\\fs24 \\par\\par ";
    d += a.bandText + ": \\tab " + OhneAnfLeer(a.bmiText) + " \\tab\\tab ";
    if (p.Taille != 0 && p.Huefte != 0)
        d += Text(386) + ": \\tab " + Zahl(static_cast<double>(p.Taille) / p.Huefte, 3, 2);
    d += "\\par ";
    d += Text(567) + ": \\tab " + RtfText(a.grundumsatz) + " \\par ";
    d += Text(568) + ": \\tab " + RtfText(a.leistungsumsatz) + " \\par ";
    d += Text(569) + ": \\tab " + RtfText(a.summe) + " \\par ";
    // Written like the labels above it; a caption that brings its own colon keeps it alone.
    const std::string empfehlung = Text(743);
    // An empty caption still gets its colon.
    d += empfehlung + (!empfehlung.empty() && empfehlung.back() == ':' ? "" : ":") + " \\tab " + RtfText(a.empfehlung) +
         " \\par ";
    d += "\\par\\par ";

    // The assessment, in the letter's sentences.
    d += "\\f0\\fs26\\b " + Text(309) + "\\b0\\fs24 \\par\\par ";
    // Broca reference weight is the height minus 100. For example, 175 cm gives 75 kg.
    const float broca = static_cast<float>(p.Groesse - 100);
    const float referenzBmi = ReferenzBmi(p.Alter);
    if (broca > 0) {
        const float differenz = static_cast<float>(p.Gewicht) - broca;
        // The weight at the reference BMI is height in metres squared times the BMI. For example,
        // 175 cm at BMI 22 gives 175 x 38.5 / 100 = 67.4 kg.
        const float ziel = static_cast<float>(p.Groesse * (p.Groesse * referenzBmi / 100.0) / 100.0);
        // The deviation is a percentage of the Broca weight. For example, 90 kg against 75 kg
        // gives 15 x 100 / 75 = 20; text 67 is used at or above the Broca weight, text 68 below
        // it.
        d += Text(70) + " " + Zahl(p.Gewicht, 3, 0) + Text(71) + " " + Zahl(std::fabs(differenz) * 100.0 / broca, 3, 0) +
             Text(differenz >= 0 ? 67 : 68) + Text(72) + " " + Zahl(broca, 3, 0) + " kg. " + Text(73) + " " +
             Zahl(a.bmi, 6, 1) + ". " + Text(74) + " " + Zahl(referenzBmi, 6, 1) + " (" + Zahl(ziel, 6, 1) + " kg)";
        d += Text(75) + Text(387) + "\\par ";
    } else {
        // No Broca weight below 101 cm: the percentage would divide by zero or turn negative.
        d += Text(95) + "\\par ";
    }
    if (p.Koerperfett != 0) d += RtfKoerperfett(p);
    // The requirement is computed at the current weight and divided by f, like the display unit of
    // the other energies.
    const Energieergebnis e = BerechneEnergiebedarf(p, static_cast<float>(p.Gewicht));
    d += Text(78) + " " + Zahl(p.Alter, 3, 0) + Text(p.Geschlecht == "w" ? 76 : 77) + " " + Text(79) + " " +
         Zahl(e.Energiebedarfswert / f, 5, 0) + " " + RtfText(EnergieEinheit()) + Text(80) + " " + Text(310) + " " +
         RtfText(a.empfehlung) + ". \\par\\pard\\par ";
    return d;
}

// Overwrites whatever Dokument held before showing the new report.
void Energiebericht(const person_typ& p, float energieFaktor) {
    Dokument = BaueEnergiebericht(p, energieFaktor);
    ZeigeRtf();
}

}  // namespace kestrum
