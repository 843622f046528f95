#include "survey/Standardisierung.h"
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "survey/Planung.h"

namespace kestrum {

namespace {

// A measurement of child `kind` (1..10) in grid column `spalte` (1..84); -99999 when empty or
// invalid.
float Messung(const Trainingsdaten& t, int kind, int spalte) {
    const std::string& s = t.zellen[static_cast<size_t>(kind - 1)][static_cast<size_t>(spalte - 1)];
    return s.empty() ? Ungueltig : StrToZahl(s);
}

void Addiere(Quadratsumme& q, float d) {
    q.summe = static_cast<float>(static_cast<double>(q.summe) + static_cast<double>(d) * d);
    // The sign at the measurements' precision: 12.6 + 12.8 against 12.7 + 12.7 differs by 1.9e-6
    // in single precision, which is no difference of the measurements.
    const long double hundertstel = RundeHalbGerade(static_cast<long double>(d) * 100);
    if (hundertstel > 0) ++q.plus;
    if (hundertstel < 0) ++q.minus;
}

std::string Summe(const Quadratsumme& q) { return OhneAnfLeer(ZahlToStr(q.summe, 6, 2)); }

std::string Paar(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// The value with its rating, "Error" for a sum that holds an invalid measurement.
std::string Bewertet(const Quadratsumme& q, const Quadratsumme& supervisor, float faktor) {
    if (q.Fehler()) return "Error";
    // Against a supervisor sum in error every enumerator would pass: no rating then.
    if (supervisor.Fehler()) return Summe(q) + " -";
    return Summe(q) + (faktor * supervisor.summe >= q.summe ? " OK" : " POOR");
}

}  // namespace

Standardisierungsergebnis Standardisierung(const Trainingsdaten& t, bool gewicht) {
    Standardisierungsergebnis e;
    const int versatz = gewicht ? 1 : 3;  // first measurement of the measurer's four columns
    for (int kind = 1; kind <= TrainingKinder; ++kind)
        if (!t.zellen[static_cast<size_t>(kind - 1)][static_cast<size_t>(versatz - 1)].empty()) e.kinder = kind;
    if (e.kinder == 0) return e;
    for (int kind = 1; kind <= e.kinder; ++kind)
        Addiere(e.supervisor, Messung(t, kind, versatz) - Messung(t, kind, versatz + 1));
    for (int k = 1; k <= TrainingEnumeratoren; ++k) {
        const int erste = 4 * k + versatz;
        if (t.zellen[0][static_cast<size_t>(erste - 1)].empty()) continue;
        Enumeratorergebnis en;
        en.nummer = k;
        for (int kind = 1; kind <= e.kinder; ++kind) {
            const float e1 = Messung(t, kind, erste), e2 = Messung(t, kind, erste + 1);
            const float s1 = Messung(t, kind, versatz), s2 = Messung(t, kind, versatz + 1);
            Addiere(en.praezision, e1 - e2);
            const float enumerator = e1 + e2, supervisor = s1 + s2;
            Addiere(en.genauigkeit, enumerator - supervisor);
        }
        e.enumeratoren.push_back(en);
    }
    return e;
}

std::string Trainingwh(const Trainingsdaten& t, const std::string& measure) {
    const bool gewicht = measure == "Weight";
    std::string d = "\\b " + RtfText(measure) + ": \\b0\\par\\par " + "\\f0" +
                    "\\tqc\\tx2556\\tqc\\tx4687\\tqc\\tx6818\\tqc\\tx8238 " +
                    "\\tab Precision: \\tab Accuracy: \\tab No. +/- \\tab No. +/- \\par " +
                    "\\tab Sum of Square \\tab Sum of Square \\tab Precision \\tab Accuracy \\par ";
    d += gewicht ? "\\tab [W2-W1] \\tab [Superv.(W1+W2)- \\par \\tab\\tab Enum.(W1+W2] \\par\\par "
                 : "\\tab [H2-H1] \\tab [Superv.(H1+H2)- \\par \\tab\\tab Enum.(H1+H2] \\par\\par ";
    const Standardisierungsergebnis e = Standardisierung(t, gewicht);
    if (e.kinder == 0) return d;
    d += "Supervisor \\tab ";
    d += e.supervisor.Fehler() ? "Error" : Summe(e.supervisor) + "\\tab\\tab " + Paar(e.supervisor.plus, e.supervisor.minus);
    d += " \\par ";
    for (const Enumeratorergebnis& en : e.enumeratoren) {
        d += "Enumerator " + std::to_string(en.nummer) + "\\tab " + Bewertet(en.praezision, e.supervisor, 2) + "\\tab " +
             Bewertet(en.genauigkeit, e.supervisor, 3) + "\\tab " + Paar(en.praezision.plus, en.praezision.minus) +
             "\\tab " + Paar(en.genauigkeit.plus, en.genauigkeit.minus) + " \\par ";
    }
    return d + "\\par\\par ";
}

std::string StandardisierungsBericht(const Trainingsdaten& t) {
    std::string d = std::string(PlanungsKopf) + RtfText(TextOder(928, "Standardisation test of the enumerators")) +
                    "\\b0\\fs24\\par\\par\\par ";
    d += Trainingwh(t, "Weight");
    d += Trainingwh(t, "Height");
    d += RtfText(Text(929)) + " \\par " + RtfText(Text(930)) + " \\par " + RtfText(Text(931)) + " \\par " +
         RtfText(Text(932)) + "\\par\\pard\\par ";
    return d;
}

std::pair<int, int> TrainingEnter(int spalte, int zeile) {
    const int letzteZeile = TrainingKinder + 1, letzteSpalte = 4 * (TrainingEnumeratoren + 1);
    if (zeile < letzteZeile) return {spalte, zeile + 1};
    if (spalte < letzteSpalte) return {spalte + 1, 2};
    return {spalte, zeile};
}

}  // namespace kestrum
