#include "survey/Zeilenrechnung.h"
#include "core/Hilfen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrum {

namespace {

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

// Round(x * 1000) of a measurement in grams or thousandths of a centimetre; 0 when empty.
int32_t Tausendstel(const std::string& text) {
    if (text.empty()) return 0;
    const long double x = static_cast<long double>(StrToZahl(text)) * 1000;
    const long double r = RundeHalbGerade(x);
    // A value no int32 holds is as good as not measured.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(r);
}

std::string ZZelle(float z) { return std::fabs(z) >= 20.0f ? std::string() : ZahlToStr(z, 4, 3); }

bool SchrankeGegeben(const std::string& s) { return !Getrimmt(s).empty(); }

}  // namespace

std::optional<Kalenderdatum> SystemDatum(const std::string& text, int aktuellesJahr) {
    const int jetzt = aktuellesJahr ? aktuellesJahr : AktuellesJahr();
    const std::optional<Kalenderdatum> d = LiesKurzdatum(text, SystemDatumsformat, SurveyDatumstrenner(), jetzt);
    // No survey day or birth lies beyond next year; the date picker refuses such a year too.
    if (d && d->jahr > jetzt + 1) return std::nullopt;
    return d;
}

std::string DatumVervollstaendigt(const std::string& text) {
    const char sep = SurveyDatumstrenner()[0];
    // Only digits and separators can be a date being typed; a name, a code or a date in another
    // form stays as it is (and shows as no date) however often the row is computed.
    const bool ziffern = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool nurDatumszeichen = std::all_of(text.begin(), text.end(), [sep](char c) {
        return (c >= '0' && c <= '9') || c == sep || c == ' ';
    });
    if (!ziffern || !nurDatumszeichen) return text;
    std::string s = text;
    if (s.size() == 5) s.insert(0, 1, '0');
    if (s.find(sep) == std::string::npos) {
        // Position 3, then 6 of the grown text; past the end the separator is appended. Eight
        // digits with the year first are yyyy MM dd: the year takes four of them.
        const bool jahrVierstellig = SystemDatumsformat == "ymd" && s.size() == 8 && s.find(' ') == std::string::npos;
        const size_t erster = jahrVierstellig ? 4 : 2;
        s.insert(std::min<size_t>(erster, s.size()), 1, sep);
        s.insert(std::min<size_t>(erster + 3, s.size()), 1, sep);
        // Three digits grow to five characters, which the next computation would pad: pad now,
        // so that a completed text stays as it is.
        if (s.size() == 5) s.insert(0, 1, '0');
    }
    return s;
}

std::string GetipptesDatum(int c, const std::string& text) {
    if (c == spalte::SURVDATE && !text.empty()) return DatumVervollstaendigt(text);
    if (c == spalte::BIRTHDAT && text.size() > 4) return DatumVervollstaendigt(text);
    return text;
}

anthro_typ BerechneZeile(SurveyTabelle& t, int r, char referenz, Oedemcodierung c, int aktuellesJahr) {
    if (aktuellesJahr == 0) aktuellesJahr = AktuellesJahr();
    anthro_typ a;
    a.alterTage = -1;

    std::string& sex = t.Bezug(spalte::SEX, r);
    if (sex == "1" || sex == "M") sex = "m";
    else if (sex == "2" || sex == "0" || sex == "F") sex = "f";
    std::string& oedem = t.Bezug(spalte::EDEMA, r);
    if (oedem == "N") oedem = "n";
    else if (oedem == "Y") oedem = "y";
    // The engine knows oedema as 'y' only; a grade is oedema by the survey's coding.
    a.oedem = IstOedem(oedem, c) ? 'y' : oedem.empty() ? ' ' : 'n';

    // The dates: a text that is no date ends this block; weight, height and sex still count. The
    // dates are read as they stand: only typing completes them (GetipptesDatum).
    [&] {
        const std::string& sd = t.Zelle(spalte::SURVDATE, r);
        const std::string& gd = t.Zelle(spalte::BIRTHDAT, r);
        std::string& monate = t.Bezug(spalte::MONTHS, r);
        if (gd.size() > 4) {
            if (!sd.empty()) {
                auto d1 = SystemDatum(sd, aktuellesJahr), d2 = SystemDatum(gd, aktuellesJahr);
                if (!d1 || !d2) return;
                monate = ZahlToStr((TagesNummer(*d1) - TagesNummer(*d2)) / TageProMonat, 5, 2);
            }
        }
        if (!sd.empty() && !gd.empty()) {
            auto d1 = SystemDatum(sd, aktuellesJahr), d2 = SystemDatum(gd, aktuellesJahr);
            if (!d1 || !d2) return;
            a.alterTage = static_cast<double>(TagesNummer(*d1) - TagesNummer(*d2));
        }
        if (!monate.empty()) a.alterTage = static_cast<double>(StrToZahl(monate)) * TageProMonat;
    }();

    a.gewicht = Tausendstel(t.Zelle(spalte::WEIGHT, r));
    a.laenge = Tausendstel(t.Zelle(spalte::HEIGHT, r));
    const std::string& s = t.Zelle(spalte::SEX, r);
    a.geschlecht = s.empty() ? ' ' : static_cast<char>(s[0] >= 'A' && s[0] <= 'Z' ? s[0] - 'A' + 'a' : s[0]);

    referenzkurven_typ kurven;
    BerechneAnthroIndizes(a, referenz, kurven);
    t.Setze(spalte::WHZ, r, ZZelle(a.zWH));
    t.Setze(spalte::HAZ, r, ZZelle(a.zHA));
    t.Setze(spalte::WAZ, r, ZZelle(a.zWA));
    return a;
}

void BerechneAlleZeilen(Survey& s) {
    const int jahr = AktuellesJahr();
    const Oedemcodierung c = Codierung(s.optionen);
    for (int r = 1; r < s.daten.Zeilen(); ++r) BerechneZeile(s.daten, r, s.referenz, c, jahr);
}

std::vector<int> UnplausibleZellen(const SurveyTabelle& t, const Variablentabelle& v, int r, Oedemcodierung oedem,
                                   int aktuellesJahr) {
    std::vector<int> falsch;
    for (int k = 1; k < vsg::Zeilen && !v.Name(k).empty(); ++k) {
        const std::string& wert = t.Zelle(k, r);
        if (wert.empty()) continue;
        const std::string& typ = v.Typ(k);
        bool unplausibel = false;
        if (typ == vsg::Numerisch) {
            const float x = StrToZahl(wert);
            const bool mit = SchrankeGegeben(v.Minimum(k)), mx = SchrankeGegeben(v.Maximum(k));
            unplausibel = (x == Ungueltig && (mit || mx)) || (mit && StrToZahl(v.Minimum(k)) > x) ||
                          (mx && StrToZahl(v.Maximum(k)) < x);
        } else if (typ == vsg::Datum) {
            unplausibel = !SystemDatum(wert, aktuellesJahr);
        }
        if (unplausibel) falsch.push_back(k);
    }
    const std::string& sex = t.Zelle(spalte::SEX, r);
    if ((!t.Zelle(spalte::WEIGHT, r).empty() || !t.Zelle(spalte::HEIGHT, r).empty()) && sex != "f" && sex != "m" &&
        std::find(falsch.begin(), falsch.end(), spalte::SEX) == falsch.end()) {
        falsch.insert(std::upper_bound(falsch.begin(), falsch.end(), spalte::SEX), spalte::SEX);
    }
    if (!OedemDefiniert(t.Zelle(spalte::EDEMA, r), oedem) &&
        std::find(falsch.begin(), falsch.end(), spalte::EDEMA) == falsch.end())
        falsch.insert(std::upper_bound(falsch.begin(), falsch.end(), spalte::EDEMA), spalte::EDEMA);
    return falsch;
}

void Plausibilitaet::PruefeAlle(const Survey& s) {
    const int jahr = AktuellesJahr();
    const Oedemcodierung c = Codierung(s.optionen);
    zeilen_.assign(static_cast<size_t>(s.daten.Zeilen()), {});
    for (int r = 1; r < s.daten.Zeilen(); ++r)
        zeilen_[static_cast<size_t>(r)] = UnplausibleZellen(s.daten, s.variablen, r, c, jahr);
}

void Plausibilitaet::PruefeZeile(const Survey& s, int r) {
    if (r < 1 || r >= s.daten.Zeilen()) return;
    if (zeilen_.size() < static_cast<size_t>(s.daten.Zeilen())) zeilen_.resize(static_cast<size_t>(s.daten.Zeilen()));
    zeilen_[static_cast<size_t>(r)] = UnplausibleZellen(s.daten, s.variablen, r, Codierung(s.optionen));
}

bool Plausibilitaet::Unplausibel(int c, int r) const {
    if (r < 0 || static_cast<size_t>(r) >= zeilen_.size()) return false;
    const auto& z = zeilen_[static_cast<size_t>(r)];
    return std::binary_search(z.begin(), z.end(), c);
}

const std::vector<int>& Plausibilitaet::Spalten(int r) const {
    static const std::vector<int> keine;
    if (r < 0 || static_cast<size_t>(r) >= zeilen_.size()) return keine;
    return zeilen_[static_cast<size_t>(r)];
}

namespace {

Indexanzeige Anzeige(float z, double perzentil, double median, const Variablentabelle& v, int k) {
    Indexanzeige a;
    if (std::fabs(z) >= 20.0f) {
        a.z = a.median = a.perzentil = "NA";
    } else {
        a.berechnet = true;
        a.z = ZahlToStr(z, 4, 2);
        a.median = std::to_string(static_cast<long long>(RundeHalbGerade(median))) + " ";
        a.perzentil = ZahlToStr(perzentil, 3, 1);
        a.markerX = static_cast<int>(RundeHalbGerade(1.5L * perzentil));
    }
    // An index that was not computed is not out of range.
    const bool unten = !SchrankeGegeben(v.Minimum(k)) || StrToZahl(v.Minimum(k)) <= z;
    const bool oben = !SchrankeGegeben(v.Maximum(k)) || StrToZahl(v.Maximum(k)) >= z;
    a.imBereich = !a.berechnet || (unten && oben);
    return a;
}

}  // namespace

Ergebnisbox BerechneErgebnisbox(const anthro_typ& a, const Variablentabelle& v) {
    Ergebnisbox b;
    b.wa = Anzeige(a.zWA, a.perzentilWA, a.medianWA, v, spalte::WAZ);
    b.ha = Anzeige(a.zHA, a.perzentilHA, a.medianHA, v, spalte::HAZ);
    b.wh = Anzeige(a.zWH, a.perzentilWH, a.medianWH, v, spalte::WHZ);
    return b;
}

std::string GewichtKorrigiert(const std::string& gewicht, const std::string& kleidungGramm) {
    float w = StrToZahl(gewicht);
    if (w > 33) w /= 10;
    if (!(w > 0)) return {};
    const float c = StrToZahl(kleidungGramm);
    if (kleidungGramm != "0" && c > 0) w -= c / 1000;
    return OhneAnfLeer(ZahlToStr(w, 6, 1));
}

std::string GroesseKorrigiert(const std::string& groesse) {
    float h = StrToZahl(groesse);
    if (!(h > 0)) return groesse;
    if (h > 220) h /= 10;
    return OhneAnfLeer(ZahlToStr(h, 6, 1));
}

double OedemFaktor(const std::string& oedem) {
    std::string o = oedem;
    for (char& c : o)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (o == "y") return 0.964;
    if (o == "1") return 0.9732;
    if (o == "2") return 0.9569;
    if (o == "3") return 0.9162;
    return 1.0;
}

std::optional<std::string> OedemKorrigiert(const std::string& gewicht, const std::string& oedem, bool korrekturAn) {
    const float w = StrToZahl(gewicht);
    if (!(w > 0) || !korrekturAn) return std::nullopt;
    const double f = OedemFaktor(oedem);
    if (f == 1.0) return std::nullopt;
    return OhneAnfLeer(ZahlToStr(static_cast<float>(w * f), 6, 1));
}

}  // namespace kestrum
