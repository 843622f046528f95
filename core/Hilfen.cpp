#include "core/Hilfen.h"
#include "core/Global.h"
#include "core/Zustand.h"
#include "platform/Cp1252.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrum {

char Dezimalzeichen = ',';
std::string SystemDatumsformat = "dmy";
std::string SystemDatumstrenner = ".";
std::string DateiDatumsformat = "dmy";

namespace {

void LocaleZuruecksetzen() {
    Dezimalzeichen = ',';
    SystemDatumsformat = "dmy";
    SystemDatumstrenner = ".";
    DateiDatumsformat = "dmy";
}
ResetRegistrierung reg(LocaleZuruecksetzen);

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

std::string Getrimmt(const std::string& text) { return OhneAnfLeer(OhneEndLeer(text)); }

// Optional sign, digits with at most one point, optional exponent; at least one mantissa digit.
// Checked here because from_chars would also take "inf", "nan" and reject a leading "+".
bool IstZahlSyntax(const std::string& s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    bool ziffern = false, punkt = false;
    for (; i < n; ++i) {
        if (IstZiffer(s[i])) ziffern = true;
        else if (s[i] == '.' && !punkt) punkt = true;
        else break;
    }
    if (!ziffern) return false;
    if (i == n) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == n) return false;
    for (; i < n; ++i)
        if (!IstZiffer(s[i])) return false;
    return true;
}

// Decimal exponent of the leading non-zero digit, enough to tell overflow from underflow.
long GroessenOrdnung(const std::string& s) {
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    long ganzStellen = 0, bruchStelle = 0, fuehrend = 0;
    bool gefunden = false, punkt = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') { punkt = true; continue; }
        if (punkt) ++bruchStelle; else ++ganzStellen;
        if (!gefunden && s[i] != '0') {
            gefunden = true;
            fuehrend = punkt ? -bruchStelle : ganzStellen;
        }
    }
    if (!gefunden) return std::numeric_limits<long>::min();
    long exp = 0;
    if (i < s.size()) {
        ++i;
        bool neg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
        for (; i < s.size(); ++i) exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
        if (neg) exp = -exp;
    }
    long ordnung = fuehrend > 0 ? ganzStellen - fuehrend : fuehrend;
    return ordnung + exp;
}

bool ParseSingle(const std::string& s, float& wert) {
    if (!IstZahlSyntax(s)) return false;
    const char* anfang = s.data() + (s[0] == '+' ? 1 : 0);
    const char* ende = s.data() + s.size();
    float f = 0;
    auto [p, ec] = std::from_chars(anfang, ende, f, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a Single is zero; too large is no number at all.
        if (GroessenOrdnung(s) >= 0) return false;
        wert = s[0] == '-' ? -0.0f : 0.0f;
        return true;
    }
    if (ec != std::errc() || p != ende || !std::isfinite(f)) return false;
    wert = f;
    return true;
}

float ParseZahl(const std::string& text, bool leerIstNull) {
    std::string s = Getrimmt(text);
    if (s.empty()) return leerIstNull ? 0.0f : Ungueltig;
    float f;
    if (ParseSingle(s, f)) return f;
    size_t komma = s.find(',');
    if (komma != std::string::npos) {
        s[komma] = '.';
        if (ParseSingle(s, f)) return f;
    }
    return Ungueltig;
}

std::string MitBlanksLinks(std::string text, int breite) {
    if (breite >= 0 && text.size() <= static_cast<size_t>(breite))
        text.insert(0, static_cast<size_t>(breite) + 1 - text.size(), ' ');
    return text;
}

// Adds one unit at the last of the digits (ASCII), carrying; returns true when a new leading
// digit was needed.
bool Aufrunden(std::string& ziffern) {
    for (size_t i = ziffern.size(); i-- > 0;) {
        if (ziffern[i] != '9') { ++ziffern[i]; return false; }
        ziffern[i] = '0';
    }
    ziffern.insert(ziffern.begin(), '1');
    return true;
}

// The value in fixed notation with `dezimalen` decimals and at most `stellen` significant
// digits, rounded once, half away from zero, from the exact binary value; exponent notation when
// the integer part needs more than `stellen` digits: `stellen` significant digits without
// trailing zeros, "E", sign, at least two exponent digits ("1,23457E+06"). A value that rounds
// to zero has no minus sign.
std::string Formatiere(float wert, int stellen, int dezimalen) {
    if (std::isnan(wert)) return "NAN";
    if (std::isinf(wert)) return wert < 0 ? "-INF" : "INF";
    bool negativ = std::signbit(wert);
    // A double holds every Single exactly, and 149 decimals hold its whole expansion.
    char buf[256];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(wert)),
                             std::chars_format::fixed, 149);
    std::string exakt(buf, res.ptr);
    size_t punkt = exakt.find('.');
    std::string ziffern = exakt.substr(0, punkt) + exakt.substr(punkt + 1);
    long ganz = static_cast<long>(punkt);  // digits before the point, at least one
    size_t erste = ziffern.find_first_not_of('0');

    if (erste == std::string::npos) {
        std::string s = "0";
        if (dezimalen > 0) s += Dezimalzeichen + std::string(static_cast<size_t>(dezimalen), '0');
        return s;
    }
    long stelleDez = ganz + dezimalen;
    long stelleSig = static_cast<long>(erste) + stellen;
    long behalten = std::min(stelleDez, stelleSig);
    bool hoch = behalten < static_cast<long>(ziffern.size()) && ziffern[static_cast<size_t>(behalten)] >= '5';
    ziffern.resize(static_cast<size_t>(behalten));
    if (hoch && Aufrunden(ziffern)) ++ganz;
    // Integer digits without leading zeros decide between fixed and exponent form.
    size_t fuehrend = ziffern.find_first_not_of('0');
    long ganzStellen = fuehrend == std::string::npos ? 0 : ganz - static_cast<long>(fuehrend);
    bool null = fuehrend == std::string::npos;

    if (ganzStellen > stellen) {
        std::string m = ziffern.substr(fuehrend, static_cast<size_t>(stellen));
        long exp = ganzStellen - 1;
        while (m.size() > 1 && m.back() == '0') m.pop_back();
        std::string s = negativ ? "-" : "";
        s += m[0];
        if (m.size() > 1) s += Dezimalzeichen + m.substr(1);
        std::string e = std::to_string(exp);
        if (e.size() < 2) e.insert(0, 1, '0');
        return s + "E+" + e;
    }
    if (static_cast<long>(ziffern.size()) < stelleDez)
        ziffern.append(static_cast<size_t>(stelleDez) - ziffern.size(), '0');
    std::string intTeil = ziffern.substr(0, static_cast<size_t>(ganz));
    size_t nz = intTeil.find_first_not_of('0');
    intTeil = nz == std::string::npos ? "0" : intTeil.substr(nz);
    std::string s = (negativ && !null) ? "-" : "";
    s += intTeil;
    if (dezimalen > 0) s += Dezimalzeichen + ziffern.substr(static_cast<size_t>(ganz));
    return s;
}

}  // namespace

float StrToZahl(const std::string& text) { return ParseZahl(text, false); }

float StrToZahlLeer0(const std::string& text) { return ParseZahl(text, true); }

std::string FestZahl(double wert, int breite, int dezimalen, char zeichen) {
    if (!std::isfinite(wert)) wert = 0;
    // The number-to-text helper's own rounding, with digits enough never to need an exponent.
    std::string s = OhneAnfLeer(ZahlToStr(wert, 18, std::clamp(dezimalen, 0, 18)));
    for (char& c : s)
        if (c == Dezimalzeichen) c = zeichen;
    if (static_cast<int>(s.size()) <= breite) s.insert(0, static_cast<size_t>(breite + 1) - s.size(), ' ');
    return s;
}

std::string ZahlToStr(double wert, int breite, int dezimalen) {
    // The digits kept follow the long-standing limits: 1..18 significant, 0..18 decimals.
    int stellen = std::clamp(breite, 1, 18);
    int dez = std::clamp(dezimalen, 0, 18);
    return MitBlanksLinks(Formatiere(static_cast<float>(wert), stellen, dez), breite);
}

std::string ZahlToStrMinus(double wert, int breite, int dezimalen) {
    float f = static_cast<float>(wert);
    if (!(f >= 0)) return MitBlanksLinks("   -", breite);
    return ZahlToStr(f, breite, dezimalen);
}

std::string FuelleRechts(const std::string& text, int laenge) {
    std::string s = text;
    if (laenge >= 0 && s.size() <= static_cast<size_t>(laenge))
        s.append(static_cast<size_t>(laenge) + 1 - s.size(), ' ');
    return s;
}

std::string FuelleLinks(const std::string& text, int laenge) { return MitBlanksLinks(text, laenge); }

std::string OhneEndLeer(const std::string& text) {
    size_t n = text.find_last_not_of(' ');
    return n == std::string::npos ? std::string() : text.substr(0, n + 1);
}

std::string OhneAnfLeer(const std::string& text) {
    size_t n = text.find_first_not_of(' ');
    return n == std::string::npos ? std::string() : text.substr(n);
}

std::string OhneEndNullen(const std::string& text) {
    // Exponent text keeps its digits: "1.5E+10" must not lose the zero of its exponent.
    if (text.find_first_of("eE") != std::string::npos) return text;
    std::string s = text;
    bool dezimal = s.find_first_of(",.") != std::string::npos;
    while (dezimal && !s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == ',') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string NaechstesFeld() {
    size_t tab = Zeile.find('\t');
    std::string feld;
    if (tab == std::string::npos) {
        feld.swap(Zeile);
        Zeile.clear();
    } else {
        feld = Zeile.substr(0, tab);
        Zeile.erase(0, tab + 1);
    }
    return feld;
}

std::string ZuDezimalZeichen(const std::string& text) {
    std::string s = text;
    if (Dezimalzeichen == ',')
        std::replace(s.begin(), s.end(), '.', ',');
    else
        std::replace(s.begin(), s.end(), ',', Dezimalzeichen);
    return s;
}

namespace {

bool IstOrdnung(const std::string& o) { return o == "dmy" || o == "mdy" || o == "ymd"; }

std::string ErsetzeAlle(const std::string& s, char zeichen, const std::string& durch) {
    std::string r;
    for (char c : s) {
        if (c == zeichen) r += durch;
        else r += c;
    }
    return r;
}

std::string OhneEineNull(const std::string& teil) {
    return (!teil.empty() && teil[0] == '0') ? teil.substr(1) : teil;
}

}  // namespace

std::string DatumUmwandeln(const std::string& datum) {
    if (datum.empty()) return std::string();
    const std::string& sep = SystemDatumstrenner;
    // Without a known system order and separator there is nothing sound to convert to.
    if (sep.empty() || !IstOrdnung(SystemDatumsformat)) return datum;
    std::string s = datum;
    for (char marke : {',', '.', '-', '/'}) {
        if (s.find(sep) != std::string::npos) break;
        s = ErsetzeAlle(s, marke, sep);
    }
    if (s == sep + sep) return std::string();
    const size_t t1 = s.find(sep);
    const size_t t2 = t1 == std::string::npos ? t1 : s.find(sep, t1 + sep.size());
    // A text without three parts ("12/03", "3/2020", "1.6.") is no whole date: kept as it came,
    // in every order, so that saving and opening again gives back the same text.
    if (t2 == std::string::npos || s.find(sep, t2 + sep.size()) != std::string::npos || t1 == 0 ||
        t2 == t1 + sep.size() || t2 + sep.size() == s.size())
        return datum;
    // Nor is a text of three parts that are not all numbers ("12/03/20x"): kept as it came too.
    {
        const std::string teile = s.substr(0, t1) + s.substr(t1 + sep.size(), t2 - t1 - sep.size()) + s.substr(t2 + sep.size());
        if (teile.find_first_not_of("0123456789 ") != std::string::npos) return datum;
    }
    if (DateiDatumsformat != SystemDatumsformat) {
        if (!IstOrdnung(DateiDatumsformat)) return datum;
        std::string p1 = s.substr(0, t1);
        std::string p2 = s.substr(t1 + sep.size(), t2 - t1 - sep.size());
        std::string p3 = s.substr(t2 + sep.size());
        const std::string& d = DateiDatumsformat;
        if (d != "ymd") p1 = OhneEineNull(p1);
        p2 = OhneEineNull(p2);
        if (d != "dmy" && d != "mdy") p3 = OhneEineNull(p3);
        const std::string& z = SystemDatumsformat;
        const std::string *a, *b, *c;
        if (d == "dmy" && z == "mdy") { a = &p2; b = &p1; c = &p3; }
        else if (d == "dmy" && z == "ymd") { a = &p3; b = &p2; c = &p1; }
        else if (d == "mdy" && z == "dmy") { a = &p2; b = &p1; c = &p3; }
        else if (d == "mdy" && z == "ymd") { a = &p3; b = &p1; c = &p2; }
        else if (d == "ymd" && z == "dmy") { a = &p3; b = &p2; c = &p1; }
        else { a = &p2; b = &p3; c = &p1; }  // ymd -> mdy
        s = *a + sep + *b + sep + *c;
    }
    return s;
}

int StrToIntVorgabe(const std::string& text, int vorgabe) {
    if (text.empty()) return vorgabe;
    std::string s = Getrimmt(text);
    if (s.empty()) return vorgabe;
    const char* anfang = s.data();
    const char* ende = s.data() + s.size();
    if (*anfang == '+') {
        ++anfang;
        if (anfang == ende || *anfang == '-') return vorgabe;
    }
    int wert = 0;
    auto [p, ec] = std::from_chars(anfang, ende, wert, 10);
    if (ec != std::errc() || p != ende) return vorgabe;
    return wert;
}

int StrToInt0(const std::string& text) { return StrToIntVorgabe(text, 0); }

std::string TextOder(int n, const std::string& vorgabe) {
    const std::string& t = Text(n);
    return t.empty() ? ZuCp1252(QString::fromStdString(vorgabe)) : t;
}

std::string Ersetze(std::string text, const std::vector<std::string>& werte) {
    for (size_t i = werte.size(); i-- > 0;) {
        const std::string marke = "%" + std::to_string(i + 1);
        for (size_t p = text.find(marke); p != std::string::npos; p = text.find(marke, p + werte[i].size())) {
            text.replace(p, marke.size(), werte[i]);
        }
    }
    return text;
}

}  // namespace kestrum
