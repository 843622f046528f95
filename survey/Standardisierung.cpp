#include "survey/Standardisierung.h"
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "survey/Planung.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kestrum {

namespace {

// A measurement of child `kind` (1..10) in grid column `spalte` (1..84) as its text.
const std::string& Zelle(const Trainingsdaten& t, int kind, int spalte) {
    return t.zellen[static_cast<size_t>(kind - 1)][static_cast<size_t>(spalte - 1)];
}

// The measurement as a number; -99999 when empty or invalid.
float Messung(const Trainingsdaten& t, int kind, int spalte) {
    const std::string& s = Zelle(t, kind, spalte);
    return s.empty() ? Ungueltig : StrToZahl(s);
}

// The decimals a measurement was typed with ("8.004" 3, "12,6" 1, "80" 0), at most 6.
int Dezimalen(const std::string& text) {
    const std::string s = OhneEndLeer(text);
    const size_t zeichen = s.find_last_of(".,");
    if (zeichen == std::string::npos) return 0;
    size_t n = 0;
    while (zeichen + 1 + n < s.size() && std::isdigit(static_cast<unsigned char>(s[zeichen + 1 + n]))) ++n;
    return static_cast<int>(std::min<size_t>(n, 6));
}

// A plain decimal text ("-12.6", "8,004", "80") in units of 10^-dezimalen, exactly; nothing for
// any other text or more decimals than that.
std::optional<long long> Einheiten(const std::string& text, int dezimalen) {
    const std::string s = OhneEndLeer(OhneAnfLeer(text));
    size_t i = 0;
    const bool negativ = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    long long ganz = 0, bruch = 0;
    int ziffern = 0, nachkomma = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++ziffern) {
        if (ziffern >= 9) return std::nullopt;
        ganz = ganz * 10 + (s[i] - '0');
    }
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++nachkomma) {
            if (nachkomma >= dezimalen) return std::nullopt;
            bruch = bruch * 10 + (s[i] - '0');
        }
    }
    if (i != s.size() || ziffern + nachkomma == 0) return std::nullopt;
    for (int k = nachkomma; k < dezimalen; ++k) bruch *= 10;
    long long skala = 1;
    for (int k = 0; k < dezimalen; ++k) skala *= 10;
    const long long v = ganz * skala + bruch;
    return negativ ? -v : v;
}

// Adds d^2 to the sum (single precision). The sign of the difference is taken from the texts
// at the precision they were typed with, so that 8.004 + 8.000 against 8.000 + 8.000 differs
// while 12.6 + 12.8 against 12.7 + 12.7, 1.9e-6 apart in single precision, does not. `plus` and
// `minus` are the texts whose sum is subtracted from the other's.
void Addiere(Quadratsumme& q, float d, std::initializer_list<const std::string*> plus,
             std::initializer_list<const std::string*> minus) {
    q.summe = static_cast<float>(static_cast<double>(q.summe) + static_cast<double>(d) * d);
    int dezimalen = 0;
    for (auto l : {plus, minus})
        for (const std::string* t : l) dezimalen = std::max(dezimalen, Dezimalen(*t));
    long long genau = 0;
    bool exakt = true;
    for (auto [l, vorzeichen] : {std::pair{plus, 1}, std::pair{minus, -1}})
        for (const std::string* t : l) {
            const std::optional<long long> e = Einheiten(*t, dezimalen);
            if (!e) exakt = false;
            else genau += vorzeichen * *e;
        }
    // A text that is no plain decimal (an error value): the single-precision difference.
    const long double einheiten =
        exakt ? static_cast<long double>(genau) : RundeHalbGerade(static_cast<long double>(d) * std::pow(10.0L, dezimalen));
    if (einheiten > 0) ++q.plus;
    if (einheiten < 0) ++q.minus;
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
        Addiere(e.supervisor, Messung(t, kind, versatz) - Messung(t, kind, versatz + 1),
                {&Zelle(t, kind, versatz)}, {&Zelle(t, kind, versatz + 1)});
    for (int k = 1; k <= TrainingEnumeratoren; ++k) {
        const int erste = 4 * k + versatz;
        if (t.zellen[0][static_cast<size_t>(erste - 1)].empty()) continue;
        Enumeratorergebnis en;
        en.nummer = k;
        for (int kind = 1; kind <= e.kinder; ++kind) {
            const float e1 = Messung(t, kind, erste), e2 = Messung(t, kind, erste + 1);
            const float s1 = Messung(t, kind, versatz), s2 = Messung(t, kind, versatz + 1);
            const std::string &te1 = Zelle(t, kind, erste), &te2 = Zelle(t, kind, erste + 1);
            const std::string &ts1 = Zelle(t, kind, versatz), &ts2 = Zelle(t, kind, versatz + 1);
            Addiere(en.praezision, e1 - e2, {&te1}, {&te2});
            const float enumerator = e1 + e2, supervisor = s1 + s2;
            Addiere(en.genauigkeit, enumerator - supervisor, {&te1, &te2}, {&ts1, &ts2});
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
