/*
 * Turns the child window's cell texts into dates, thousandths, engine records and display strings.
 * A row's cells go through KindDatum and Tausendstel into an anthro_typ, BerechneAnthroIndizes
 * fills its z-scores, and BerechneKindzeile formats them; Ergebnisse reads the same record again
 * for the result panel. Every date passes through KindDatum or KindDatumText with the separator
 * from Trenner. KindAusdruck combines the others: it orders the rows with ZeilenNachDatum and
 * computes each one with BerechneKindzeile before writing it as an RTF table row.
 */
#include "anthro/Kindrechnung.h"

#include "core/Hilfen.h"
#include "core/Rtf.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kestrum {

namespace {

// An empty system separator falls back to ".", so the substr(0, 1) and [0] callers always get one
// character.
std::string Trenner() { return SystemDatumstrenner.empty() ? std::string(".") : SystemDatumstrenner; }

bool NurZiffern(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Delphi's Insert: before the 1-based position p, at the end when the text is shorter.
void FuegeEin(std::string& s, const std::string& was, size_t p) { s.insert(std::min(p - 1, s.size()), was); }
// Delphi's Delete of one character at the 1-based position p.
void Entferne(std::string& s, size_t p) {
    // Position 0 or one past the end removes nothing.
    if (p >= 1 && p <= s.size()) s.erase(p - 1, 1);
}

// Takes away the leading blanks of ZahlToStr's padded output.
std::string Ohne(const std::string& s) { return OhneAnfLeer(s); }

}  // namespace

Kind KindVorgaben(const Kalenderdatum& heute) {
    Kind k;
    Kalenderdatum geburt{heute.jahr - 4, heute.monat, heute.tag};
    const bool schaltjahr = (geburt.jahr % 4 == 0 && geburt.jahr % 100 != 0) || geburt.jahr % 400 == 0;
    if (geburt.monat == 2 && geburt.tag == 29 && !schaltjahr) geburt.tag = 28;
    k.geburtsdatum = KindDatumText(geburt);
    Messzeile z;
    z.datum = KindDatumText(heute);
    // 16000 / 1000.0 goes through MesswertText, which trims "16.000" to "16"; the height becomes
    // "102".
    z.gewicht = MesswertText(ZahlToStr(16000 / 1000.0, 6, 3));
    z.groesse = MesswertText(ZahlToStr(102000 / 1000.0, 4, 1));
    k.zeilen.push_back(z);
    return k;
}

// ---- Dates -----------------------------------------------------------------------------------

std::optional<Kalenderdatum> KindDatum(const std::string& text, int aktuellesJahr) {
    // Zero or a negative year stands for this year, which also decides two-digit years.
    const int jetzt = aktuellesJahr > 0 ? aktuellesJahr : AktuellesJahr();
    const std::optional<Kalenderdatum> d = LiesKurzdatum(text, SystemDatumsformat, Trenner(), jetzt);
    // No visit or birth lies beyond next year; the date picker refuses such a year too.
    if (d && d->jahr > jetzt + 1) return std::nullopt;
    return d;
}

std::string KindDatumText(const Kalenderdatum& d) { return Kurzdatum(d, SystemDatumsformat, Trenner(), true); }

std::string RepariertesDatum(const std::string& text) {
    // Trace of "11.22.005": "011.22.005", removing the 4th character gives "01122.005", removing
    // the 6th gives "01122005", then the separator goes in before the 3rd and the 6th, giving
    // "01.12.2005".
    if (text.size() != 9) return text;
    std::string s = "0" + text;
    Entferne(s, 4);
    Entferne(s, 6);
    const std::string t = Trenner().substr(0, 1);
    FuegeEin(s, t, 3);
    FuegeEin(s, t, 6);
    return s;
}

std::string VervollstaendigtesDatum(const std::string& text) {
    if (!NurZiffern(text) || text.size() < 5) return text;
    // Seven digits get no padding: "1122005" becomes "11.22.005", which BerechneKindzeile then
    // repairs through RepariertesDatum.
    std::string s = text.size() == 5 ? "0" + text : text;
    const std::string t = Trenner().substr(0, 1);
    // Eight digits with the year first are yyyy MM dd: the year takes four of them.
    const size_t erster = SystemDatumsformat == "ymd" && s.size() == 8 ? 5 : 3;
    FuegeEin(s, t, erster);
    FuegeEin(s, t, erster + 3);
    return s;
}

char DatumsTaste(char taste) {
    const auto k = static_cast<unsigned char>(taste);
    // 32 to 47 are the blank and the punctuation up to '/'; above 57 is everything after '9',
    // letters and bytes above 127 included, because of the unsigned cast.
    if ((k >= 32 && k <= 47) || k > 57) return Trenner()[0];
    return taste;
}

// ---- Numbers ---------------------------------------------------------------------------------

int32_t Tausendstel(const std::string& zelle) {
    if (zelle.empty()) return 0;
    const double v = static_cast<double>(StrToZahl(zelle)) * 1000.0;
    // Beyond what the record holds: not measured, never a value cut to the limit.
    if (!std::isfinite(v) || std::fabs(v) > MaxTausendstel) return -1;
    return static_cast<int32_t>(RundeHalbGerade(v));
}

bool MesswertUngueltig(const std::string& zelle) {
    if (zelle.empty()) return false;
    const float v = StrToZahl(zelle);
    if (v == Ungueltig) return true;
    const double t = static_cast<double>(v) * 1000.0;
    // Unlike Tausendstel, a negative value counts as invalid here, so MesswertText keeps "-5" as
    // typed while Tausendstel gives -5000.
    return !std::isfinite(t) || t < 0 || t > MaxTausendstel;
}

std::string MesswertText(const std::string& zelle) {
    // What cannot be a measurement stays as typed, to be corrected.
    if (zelle.empty() || MesswertUngueltig(zelle)) return zelle;
    // Goes through Tausendstel so the grid shows exactly what the engine is given: "3.4567" gives
    // 3457, shown as "3.457".
    return OhneEndNullen(Ohne(ZahlToStr(Tausendstel(zelle) / 1000.0, 7, 3)));
}

// ---- One row ---------------------------------------------------------------------------------

Zeilenergebnis BerechneKindzeile(const Messzeile& zeile, const std::optional<Kalenderdatum>& geburt, bool junge,
                                 char referenz, int aktuellesJahr) {
    Zeilenergebnis r;
    r.datum = zeile.datum;
    r.datumGegeben = !zeile.datum.empty();
    // A row without a date keeps alterTage at -1 and every result text empty.
    if (!r.datumGegeben) return r;
    std::optional<Kalenderdatum> mess = KindDatum(zeile.datum, aktuellesJahr);
    // The repair is tried only on a 9-character text that failed; r.datum stays as typed unless
    // the repaired text parses.
    if (!mess && zeile.datum.size() == 9) {
        std::string repariert = RepariertesDatum(zeile.datum);
        if ((mess = KindDatum(repariert, aktuellesJahr))) r.datum = repariert;
    }
    r.datumGueltig = mess.has_value();
    // Either date missing leaves -1, which also reaches the engine through a.alterTage.
    if (mess && geburt) r.alterTage = static_cast<double>(TagesNummer(*mess) - TagesNummer(*geburt));

    anthro_typ& a = r.daten;
    if (geburt) {
        a.gebTag = static_cast<uint16_t>(geburt->tag);
        a.gebMonat = static_cast<uint16_t>(geburt->monat);
        a.gebJahr = static_cast<uint16_t>(geburt->jahr);
    }
    if (mess) {
        a.messTag = static_cast<uint16_t>(mess->tag);
        a.messMonat = static_cast<uint16_t>(mess->monat);
        a.messJahr = static_cast<uint16_t>(mess->jahr);
    }
    // The engine record uses 'w' for a girl.
    a.geschlecht = junge ? 'm' : 'w';
    // An invalid cell's -1 reaches the engine as not measured.
    a.gewicht = Tausendstel(zeile.gewicht);
    a.laenge = Tausendstel(zeile.groesse);
    a.oedem = zeile.oedem ? 'y' : ' ';
    a.alterTage = r.alterTage;
    BerechneAnthroIndizes(a, referenz, r.kurven);

    // An index not computed reads "NA", as in the result panel, not as the engine's 99.
    auto z = [](float wert) { return KlasseVon(wert) == ZKlasse::NA ? std::string("NA") : Ohne(ZahlToStr(wert, 4, 3)); };
    r.waz = z(a.zWA);
    r.haz = z(a.zHA);
    r.whz = z(a.zWH);
    r.bmiz = z(a.zBMI);
    if (a.gewicht > 0 && a.laenge > 0) {
        // The BMI needs no reference: the WHO computation gives it, for NCHS it is worked here.
        double bmi = a.bmi > 0 ? a.bmi : (a.gewicht / 1000.0) / std::pow(a.laenge / 100000.0, 2);
        r.bmi = Ohne(ZahlToStr(bmi, 4, 1));
    }
    return r;
}

// ---- The result panel ------------------------------------------------------------------------

ZKlasse KlasseVon(float z) {
    const float b = std::fabs(z);
    // A b of 98 or more, such as the engine's 99, or a NaN makes the comparison false.
    if (!(b < 98)) return ZKlasse::NA;  // also a z that is no number
    if (b < 1) return ZKlasse::Gruen;
    if (b < 2) return ZKlasse::Orange;
    return ZKlasse::Rot;
}

namespace {

Indexergebnis Index(float z, double perzentil, double median) {
    Indexergebnis e;
    e.klasse = KlasseVon(z);
    if (e.klasse == ZKlasse::NA) {
        e.z = "NA";
        return e;
    }
    e.z = Ohne(ZahlToStr(z, 4, 2));
    e.perzentil = Ohne(ZahlToStr(perzentil, 3, 0));
    // The per cent of median is rounded half to even to a whole number.
    e.median = " " + std::to_string(static_cast<long>(RundeHalbGerade(median)));
    e.warnung = z < -2;
    // A percentile of 50 puts the diamond at x 75, and 100 puts it at 150.
    e.raute = static_cast<int>(RundeHalbGerade(perzentil * 1.5));
    return e;
}

}  // namespace

Ergebnisanzeige Ergebnisse(const Zeilenergebnis& z) {
    Ergebnisanzeige e;
    if (!z.datumGegeben) {
        // Without a date the three z texts read "NA"; everything else stays at its default, with
        // raute unset.
        e.wa.z = e.ha.z = e.wh.z = "NA";
        return e;
    }
    const anthro_typ& a = z.daten;
    e.wa = Index(a.zWA, a.perzentilWA, a.medianWA);
    e.ha = Index(a.zHA, a.perzentilHA, a.medianHA);
    e.wh = Index(a.zWH, a.perzentilWH, a.medianWH);
    // Example: 731 days / 30.4375000001 gives "24.02".
    if (z.datumGueltig && z.alterTage != -1 && std::isfinite(z.alterTage))
        e.monate = Ohne(ZahlToStr(z.alterTage / KindTageProMonat, 5, 2));
    e.lage = a.lage;
    // The NCHS computation decides no position; both references change at 731 days.
    if (e.lage == ' ' && z.alterTage >= 0) e.lage = RundeHalbGerade(z.alterTage) < 731 ? 'l' : 'h';
    return e;
}

std::vector<Punkt> Raute(int x) { return {{x, 1}, {x + 5, 8}, {x, 15}, {x - 5, 8}}; }

// ---- The decimal spin edit -------------------------------------------------------------------

float SpinWert(const std::string& text, float minWert) {
    const float v = StrToZahl(text);
    // Zero, negative and NaN values all give the minimum.
    if (!(v > 0)) return minWert;
    const double r = RundeHalbGerade(static_cast<long double>(v) * 100) / 100;
    return std::isfinite(r) ? static_cast<float>(r) : minWert;
}

std::string SpinText(float wert) { return Ohne(ZahlToStr(wert, 8, 1)); }

float SpinSchritt(float wert, bool hoch) {
    // Exactly 40 still steps by 0.1; stepping down from 40.5 gives 40.0.
    const float schritt = wert > 40 ? 0.5f : 0.1f;
    return hoch ? wert + schritt : wert - schritt;
}

bool SpinSchrittSchreiben(float vorwert, float wert, float grenze) {
    const double gerundet = RundeHalbGerade(static_cast<long double>(wert) * 10) / 10;
    // Example: vorwert 10.0, wert 10.1, grenze 0.1 gives a difference near 0, which is below
    // 0.0001, so true; the tolerance absorbs float error.
    return std::fabs(vorwert - gerundet) - grenze < 0.0001;
}

std::string SpinZellwert(float wert) {
    const double gerundet = RundeHalbGerade(static_cast<long double>(wert) * 10) / 10;
    return OhneEndNullen(Ohne(ZahlToStr(gerundet, 8, 1)));
}

// ---- Row commands ----------------------------------------------------------------------------

void ZeileEinfuegen(std::vector<Messzeile>& zeilen, size_t vor) {
    // An index past the end appends; inserting at 0 gives a row with no date.
    vor = std::min(vor, zeilen.size());
    Messzeile neu;
    if (vor > 0) neu.datum = zeilen[vor - 1].datum;
    zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(vor), neu);
}

bool VonObenUebernehmen(std::vector<Messzeile>& zeilen, size_t r, int spalte) {
    // Even the weight and height columns copy only when the row above has a date.
    if (r == 0 || r >= zeilen.size() || zeilen[r - 1].datum.empty()) return false;
    auto zelle = [](Messzeile& z, int s) -> std::string* {
        switch (s) {
        case 0: return &z.datum;
        case 1: return &z.gewicht;
        case 2: return &z.groesse;
        default: return nullptr;
        }
    };
    std::string* hier = zelle(zeilen[r], spalte);
    std::string* oben = zelle(zeilen[r - 1], spalte);
    // A column outside 0..2 gives null for both rows; hier is tested first, so oben is never
    // dereferenced as null.
    if (!hier || !hier->empty() || oben->empty()) return false;
    *hier = *oben;
    return true;
}

namespace {

struct Datiert {
    size_t zeile;
    long tag;
};

// Only dates that KindDatum accepts without repair count; the stable sort keeps grid order among
// equal days.
std::vector<Datiert> DatierteZeilen(const std::vector<Messzeile>& zeilen, int aktuellesJahr) {
    std::vector<Datiert> d;
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (auto t = KindDatum(zeilen[i].datum, aktuellesJahr)) d.push_back({i, TagesNummer(*t)});
    std::stable_sort(d.begin(), d.end(), [](const Datiert& a, const Datiert& b) { return a.tag < b.tag; });
    return d;
}

}  // namespace

std::vector<size_t> DatumsOrdnung(const std::vector<Messzeile>& zeilen, int aktuellesJahr) {
    std::vector<size_t> ordnung;
    std::vector<bool> genommen(zeilen.size(), false);
    // Three passes, each index taken once: rows [5.1.2024, empty, no date, 1.1.2024] give the
    // order 3, 0, 2, 1.
    for (const Datiert& d : DatierteZeilen(zeilen, aktuellesJahr)) {
        ordnung.push_back(d.zeile);
        genommen[d.zeile] = true;
    }
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (!genommen[i] && !zeilen[i].Leer()) {
            ordnung.push_back(i);
            genommen[i] = true;
        }
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (!genommen[i]) ordnung.push_back(i);
    return ordnung;
}

std::vector<Messzeile> ZeilenNachDatum(const std::vector<Messzeile>& zeilen, int aktuellesJahr) {
    std::vector<Datiert> d = DatierteZeilen(zeilen, aktuellesJahr);
    std::vector<Messzeile> ergebnis;
    for (size_t i = 0; i < d.size(); ++i) {
        // Of equal dates the stable sort left the one further down the grid last.
        if (i + 1 < d.size() && d[i + 1].tag == d[i].tag) continue;
        ergebnis.push_back(zeilen[d[i].zeile]);
    }
    return ergebnis;
}

// ---- Printout --------------------------------------------------------------------------------

std::string KindAusdruck(const Kind& k, char referenz, const Ausdrucktexte& t, int aktuellesJahr) {
    // The paper is A4 in twips (11906 by 16838), with 1133-twip margins on every side.
    std::string d =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
        "\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30\\b ";
    // The texts from t go in as they are, RTF included, while the names and the birth date are
    // escaped by RtfText.
    d += t.titel + "\\b0\\fs24\\par " + "\\par \\tql\\tx3000 ";
    d += t.vorname + ": \\tab " + RtfText(OhneEndLeer(k.vorname)) + "\\par ";
    d += t.familienname + ": \\tab " + RtfText(OhneEndLeer(k.familienname)) + "\\par ";
    d += t.geburtsdatum + ": \\tab " + RtfText(k.geburtsdatum) + "\\par ";
    if (!t.referenz.empty()) d += t.referenz + "\\par ";
    std::string geschlecht = t.geschlecht;
    // Every '&' of the sex text is removed before printing.
    geschlecht.erase(std::remove(geschlecht.begin(), geschlecht.end(), '&'), geschlecht.end());
    d += geschlecht + "\\par\\par\\pard ";
    // The heading and the heads of the table stay on the page of its first row.
    d += RtfMitNaechstem("\\f0\\fs26\\b " + t.messungen + ":\\b0\\fs24\\par\\par ") +
         "\\f0\\fs24\\b0 \\tqc\\tx2300\\tqc\\tx3700\\tqc\\tx4800\\tqc\\tx5800\\tqc\\tx6800\\tqc\\tx7800\\tqc\\tx8800 ";
    // With daten true each cell is escaped; the headings go in unescaped. Each row ends with a tab
    // and a paragraph.
    auto zellen = [](const std::vector<std::string>& zellen, bool daten) {
        std::string z;
        for (size_t i = 0; i < zellen.size(); ++i) {
            if (i > 0) z += "\\tab ";
            z += daten ? RtfText(zellen[i]) : zellen[i];
        }
        return z + "\\tab\\par ";
    };
    d += RtfMitNaechstem(zellen(t.spalten, false));
    // The birth date is parsed once, without the 9-character repair.
    const std::optional<Kalenderdatum> geburt = KindDatum(k.geburtsdatum, aktuellesJahr);
    for (const Messzeile& m : ZeilenNachDatum(k.zeilen, aktuellesJahr)) {
        Zeilenergebnis e = BerechneKindzeile(m, geburt, k.junge, referenz, aktuellesJahr);
        // The oedema column reads "y" or stays empty; neither the BMI nor its z-score is printed.
        d += zellen({m.datum, m.gewicht, m.groesse, m.oedem ? "y" : "", e.waz, e.haz, e.whz}, true);
    }
    d += "\\par\\pard\\par ";
    return d;
}

}  // namespace kestrum
