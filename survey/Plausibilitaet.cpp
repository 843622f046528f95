#include "survey/Plausibilitaet.h"
#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kestrum {

namespace {

// Language texts are data the user may edit: escaped like every other inserted text.
std::string T(int n) { return RtfText(Text(n)); }

// A heading and the blank line under it stay on the page of what follows them.
std::string Abschnitt(const std::string& text) {
    return "\\par\\par" + RtfMitNaechstem("\\b " + text + " \\b0\\par\\par ");
}

// A short table (a head and its rows) stays on one page: every line but the last keeps with the next.
std::string Beisammen(const std::vector<std::string>& zeilen) {
    std::string d;
    for (size_t i = 0; i < zeilen.size(); ++i) d += i + 1 < zeilen.size() ? RtfMitNaechstem(zeilen[i]) : zeilen[i];
    return d;
}

std::string Balken(int anzahl, int skala) {
    const long n = static_cast<long>(RundeHalbGerade(static_cast<long double>(anzahl) / skala));
    return std::string(static_cast<size_t>(std::max(0L, n)), '#');
}

int Skala(const int* anzahl, int n) { return *std::max_element(anzahl, anzahl + n) / 65 + 1; }

// A z-score, or nothing (empty, no number, not computed).
bool ZWert(const Analysekopie& k, int c, int r, float& z) {
    z = k.Wert(c, r);
    return z > -20;
}

// Flags, the age distribution and the cases over clusters read every row of the survey: a copy
// of all rows, nothing excluded.
void Flaggen(std::string& d, const SurveyTabelle& t, const Analysekopie& alle, const Analyseoptionen& o) {
    d += Abschnitt(T(894) + " (mean " + ZahlToStr(o.zMin, 2, 1) + ", mean +" + ZahlToStr(o.zMax, 2, 1) + "):");
    // One tab stop past the widest "Line 30000:", so every row's text starts at the same place;
    // the report goes back to the default stops after the list.
    d += "\\pard\\tx1600 ";
    const int spalten[3] = {spalte::WAZ, spalte::HAZ, spalte::WHZ};
    const char* namen[3] = {"WAZ", "HAZ", "WHZ"};
    double mittel[3];
    for (int i = 0; i < 3; ++i) {
        double summe = 0;
        int n = 0;
        for (int r = 1; r < t.Zeilen(); ++r) {
            float z;
            if (ZWert(alle, spalten[i], r, z)) summe += z, ++n;
        }
        if (n == 0) return;
        mittel[i] = summe / n;
    }
    for (int r = 1; r < t.Zeilen(); ++r) {
        if (t.Zelle(spalte::SEX, r).empty()) continue;
        bool flagge[3] = {false, false, false};
        double abstand[3] = {0, 0, 0};
        std::string text;
        for (int i = 0; i < 3; ++i) {
            float z;
            if (!ZWert(alle, spalten[i], r, z)) continue;
            abstand[i] = std::fabs(z - mittel[i]);
            flagge[i] = z > mittel[i] + o.zMax || z < mittel[i] + o.zMin;
            if (flagge[i]) text += std::string(namen[i]) + " (" + RtfText(t.Zelle(spalten[i], r)) + "), ";
        }
        if (text.empty()) continue;
        text.resize(text.size() - 2);
        d += "Line " + std::to_string(r) + ":\t " + text;
        if (const int h = Hinweis(flagge[0], flagge[1], flagge[2], abstand[0], abstand[1], abstand[2])) d += ", " + T(h);
        d += " \\par ";
    }
}

// EDEMA codes the oedema coding does not define (shaded in the grid): each with its row, so that
// the child's oedema is checked before the analysis counts it as none.
void Oedemcodes(std::string& d, const SurveyTabelle& t, Oedemcodierung c) {
    std::string liste;
    for (int r = 1; r < t.Zeilen(); ++r) {
        const std::string& e = t.Zelle(spalte::EDEMA, r);
        if (!OedemDefiniert(e, c)) liste += "Line " + std::to_string(r) + ":\t EDEMA (" + RtfText(e) + ") \\par ";
    }
    if (liste.empty()) return;
    d += Abschnitt(RtfText(TextOder(0, "EDEMA codes that the oedema coding does not define")) + ":") + liste;
}

void Altersverteilung(std::string& d, const SurveyTabelle& t) {
    d += Abschnitt(T(898));
    const std::array<int, 73> m = Monatszaehlung(t);
    const int skala = Skala(m.data() + 1, 72);
    int erster = 0, letzter = 1;
    for (int i = 1; i <= 72; ++i)
        if (m[static_cast<size_t>(i)] > 0) {
            if (!erster) erster = i;
            letzter = i;
        }
    erster = erster ? std::min(erster, 6) : 1;
    for (int i = erster; i <= letzter; ++i)
        d += "Month " + FuelleRechts(std::to_string(i), 2) + ": " + Balken(m[static_cast<size_t>(i)], skala) + "\\par ";
}

void Ziffernpraeferenz(std::string& d, const SurveyTabelle& t, int spalte) {
    d += Abschnitt(std::string("Digit preference ") + (spalte == spalte::WEIGHT ? "Weight" : "Height") + ":");
    const Ziffernzaehlung z = Ziffern(t, spalte);
    const int skala = Skala(z.anzahl.data(), 10);
    for (int i = 0; i < 10; ++i)
        d += "Digit ." + FuelleRechts(std::to_string(i), 2) + ": " + Balken(z.anzahl[static_cast<size_t>(i)], skala) +
             "\\par ";
}

void Streuzeilen(std::string& d, const Statistikergebnis& s, const std::string& sollText) {
    if (!(s.standardabweichung > 0)) {
        d += T(1113) + " \\par ";
        return;
    }
    const float sd = static_cast<float>(s.standardabweichung), m = static_cast<float>(s.mittelwert);
    d += T(900) + " " + ZahlToStr(s.standardabweichung, 4, 3) + sollText + " \\par ";
    d += T(902) + " " + ZahlToStr(s.anteilUnterMinus2, 4, 1) + "% \\par ";
    d += T(903) + " " + ZahlToStr(NormalFlaeche(sd, m, -2), 4, 1) + "% \\par ";
    d += T(904) + " " + ZahlToStr(NormalFlaeche(1, m, -2), 4, 1) + "% \\par ";
}

void Streuung(std::string& d, const Analysekopie& k, const Statistikergebnis& whz) {
    d += Abschnitt(T(899));
    if (whz.anzahl == 0) return;
    Streuzeilen(d, whz, T(901));
    d += Abschnitt(T(905));
    const Statistikergebnis haz = DeskripStatCont(k, spalte::HAZ);
    if (haz.anzahl > 0) Streuzeilen(d, haz, " (The SD should be between 1.10 and 1.30)");
}

void Schiefe(std::string& d, const Statistikergebnis& s) {
    d += Abschnitt(T(906));
    if (s.anzahl <= 3) return;
    const Momente m = SchiefeUndWoelbung(s.werte, s.mittelwert, s.standardabweichung);
    if (!m.berechenbar) {
        d += T(1113) + " \\par ";
        return;
    }
    const std::string schief = (std::fabs(m.g1) > m.grenzeSchiefe ? T(907) : T(908)) + " \\par ";
    d += T(909) + " " + ZahlToStr(m.g1, 5, 3) + " => " + schief + T(910) + " \\par ";
    const std::string woelb = (std::fabs(m.g2) > m.grenzeWoelbung ? T(911) : T(912)) + " \\par";
    d += T(913) + " " + ZahlToStr(m.g2, 5, 3) + " => " + woelb + T(914) + " \\par\\par ";
}

// Columns of one team line: more would run past the right margin at the default tab stops, and
// a row's last values would wrap under its label.
constexpr size_t TeamsJeZeile = 10;

void Teams(std::string& d, const SurveyTabelle& t, const Analysekopie& k) {
    // The teams in order of appearance, and each row's team (-1 none).
    std::vector<std::string> teams;
    std::vector<int> team(static_cast<size_t>(t.Zeilen()), -1);
    std::unordered_map<std::string, int> nummer;
    for (int r = 1; r < t.Zeilen(); ++r) {
        const std::string& s = t.Zelle(spalte::TEAM, r);
        if (s.empty()) continue;
        auto [it, neu] = nummer.try_emplace(s, static_cast<int>(teams.size()));
        if (neu) teams.push_back(s);
        team[static_cast<size_t>(r)] = it->second;
    }
    if (teams.size() < 2) return;

    // Each team's cell of every row of the four tables, in print order.
    std::vector<std::array<std::string, 28>> zellen(teams.size());
    size_t zeile = 0;
    for (int spalte : {spalte::WEIGHT, spalte::HEIGHT}) {
        std::vector<Ziffernzaehlung> jeTeam(teams.size());
        for (int r = 1; r < t.Zeilen(); ++r) {
            const int tm = team[static_cast<size_t>(r)];
            const int ziffer = tm < 0 ? -1 : Ziffer(t.Zelle(spalte, r));
            if (ziffer < 0) continue;
            ++jeTeam[static_cast<size_t>(tm)].anzahl[static_cast<size_t>(ziffer)];
            ++jeTeam[static_cast<size_t>(tm)].gesamt;
        }
        for (size_t tm = 0; tm < teams.size(); ++tm) {
            const Ziffernzaehlung& z = jeTeam[tm];
            for (size_t i = 0; i < 10; ++i)
                zellen[tm][zeile + i] =
                    z.gesamt > 0 ? OhneAnfLeer(ZahlToStr(100.0 * z.anzahl[i] / z.gesamt, 3, 0)) : std::string("-");
        }
        zeile += 10;
    }
    for (int spalte : {spalte::WHZ, spalte::HAZ}) {
        // The children of the age restriction per team, in one pass.
        std::vector<std::vector<double>> werte(teams.size());
        for (int r = 1; r < t.Zeilen(); ++r) {
            const int tm = team[static_cast<size_t>(r)];
            const float x = tm < 0 || !k.Gewaehlt(r) ? Ungueltig : k.Wert(spalte, r);
            if (x != Ungueltig) werte[static_cast<size_t>(tm)].push_back(x);
        }
        for (size_t tm = 0; tm < teams.size(); ++tm) {
            const Statistikergebnis s = StatistikAus(std::move(werte[tm]));
            auto& z = zellen[tm];
            if (s.anzahl == 0) {
                for (size_t i = 0; i < 4; ++i) z[zeile + i] = "-";
                continue;
            }
            const float sd = static_cast<float>(s.standardabweichung), m = static_cast<float>(s.mittelwert);
            z[zeile] = ZahlToStr(s.standardabweichung, 4, 2);
            z[zeile + 1] = ZahlToStr(s.anteilUnterMinus2, 4, 1);
            z[zeile + 2] = ZahlToStr(NormalFlaeche(sd, m, -2), 4, 1);
            z[zeile + 3] = ZahlToStr(NormalFlaeche(1, m, -2), 4, 1);
        }
        zeile += 4;
    }

    // Many teams are cut into groups, each with the four tables under its own team line.
    for (size_t von = 0; von < teams.size(); von += TeamsJeZeile) {
        const size_t bis = std::min(teams.size(), von + TeamsJeZeile);
        auto reihe = [&](size_t z) {
            std::string r;
            for (size_t tm = von; tm < bis; ++tm) r += zellen[tm][z] + " \\tab ";
            return r;
        };
        std::string kopf = von == 0 ? "\\b " + T(915) + " \\b0\\par \\par\\b Team \\tab\\tab " : "\\b Team \\tab\\tab ";
        for (size_t tm = von; tm < bis; ++tm) kopf += RtfText(teams[tm]) + " \\tab ";
        d += "\\par\\par" + RtfMitNaechstem(kopf + " \\b0\\par ");
        for (size_t tabelle = 0; tabelle < 2; ++tabelle) {
            std::vector<std::string> zeilen = {"\\b " + T(tabelle == 0 ? 916 : 917) + " (%): \\b0\\par "};
            for (size_t i = 0; i < 10; ++i)
                zeilen.push_back("." + FuelleRechts(std::to_string(i), 2) + ": \\tab\\tab " + reihe(tabelle * 10 + i) +
                                 "\\par ");
            d += Beisammen(zeilen);
        }
        for (size_t tabelle = 0; tabelle < 2; ++tabelle) {
            const size_t z = 20 + tabelle * 4;
            d += Beisammen({"\\b " + T(tabelle == 0 ? 918 : 922) + " \\b0\\par ", "SD \\tab\\tab " + reihe(z) + " \\par ",
                            T(902) + " \\par ", "%\\tab\\tab " + reihe(z + 1) + " \\par ", T(903) + " \\par ",
                            "%\\tab\\tab " + reihe(z + 2) + " \\par ", T(904) + " \\par ",
                            "%\\tab\\tab " + reihe(z + 3) + " \\par "});
        }
    }
}

void Clusterverteilung(std::string& d, const SurveyTabelle& t, const Analysekopie& alle) {
    // The column head stays with the heading and the first line.
    d += "\\par\\par" + RtfMitNaechstem("\\b " + T(919) + " \\b0\\par\\par \t\t\t\t\t" + T(920) + " \\par ");
    std::vector<int> faelle(static_cast<size_t>(MaxCluster) + 1, 0);
    for (int r = 1; r < t.Zeilen(); ++r) {
        float z;
        if (!ZWert(alle, spalte::WHZ, r, z) || !(z < -2)) continue;
        const int c = ClusterNummer(t.Zelle(spalte::CLUSTER, r));
        if (c > 0) ++faelle[static_cast<size_t>(c)];
    }
    const int hoechstens = *std::max_element(faelle.begin(), faelle.end());
    for (int j = 1; j <= hoechstens; ++j)
        d += FuelleRechts(std::to_string(j), 2) + T(921) + "\t" +
             std::string(static_cast<size_t>(std::count(faelle.begin(), faelle.end(), j)), '#') + "\\par ";
    d += "\\par ";
}

}  // namespace

std::string SurveyRtfKopf() {
    return "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f40\\froman\\fcharset162\\fprq2 Times New Roman Tur;}}"
           "\\paperw11906\\paperh16838\\pard\\f0\\fs30\\b ";
}

int Ziffer(const std::string& zelle) {
    // Only a measurement has a digit: a code such as "-" or "n/a" is none.
    if (StrToZahl(zelle) == Ungueltig) return -1;
    const size_t p = zelle.find_first_of(".,");
    // "12" and "12." are 12.0.
    if (p == std::string::npos || p + 1 >= zelle.size()) return 0;
    const char c = zelle[p + 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

Ziffernzaehlung Ziffern(const SurveyTabelle& t, int spalte, const std::string* team) {
    Ziffernzaehlung z;
    for (int r = 1; r < t.Zeilen(); ++r) {
        if (team && t.Zelle(spalte::TEAM, r) != *team) continue;
        const int d = Ziffer(t.Zelle(spalte, r));
        if (d < 0) continue;
        ++z.anzahl[static_cast<size_t>(d)];
        ++z.gesamt;
    }
    return z;
}

std::array<int, 73> Monatszaehlung(const SurveyTabelle& t) {
    std::array<int, 73> m{};
    for (int r = 1; r < t.Zeilen(); ++r) {
        const float x = ZellenZahl(t.Zelle(spalte::MONTHS, r));
        if (x == Ungueltig || x < 0 || x > 73) continue;
        const long monat = static_cast<long>(RundeHalbGerade(x));
        if (monat >= 1 && monat <= 72) ++m[static_cast<size_t>(monat)];
    }
    return m;
}

Momente SchiefeUndWoelbung(const std::vector<double>& werte, double mittel, double sd) {
    Momente m;
    const double n = static_cast<double>(werte.size());
    if (werte.size() <= 3 || !(sd > 0)) return m;
    double s3 = 0, s4 = 0;
    for (double x : werte) {
        const double z = (x - mittel) / sd;
        s3 += z * z * z;
        s4 += z * z * z * z;
    }
    m.berechenbar = true;
    m.g1 = n / ((n - 1) * (n - 2)) * s3;
    m.g2 = n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * s4 - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
    m.grenzeSchiefe = 2 * std::sqrt(6 / n);
    m.grenzeWoelbung = 2 * std::sqrt(24 / n);
    return m;
}

int Hinweis(bool waz, bool haz, bool whz, double dWAZ, double dHAZ, double dWHZ) {
    constexpr int Gewicht = 895, Alter = 896, Groesse = 897;
    if (waz && haz && whz) return 0;
    if (waz && haz) return Alter;
    if (waz && whz) return Gewicht;
    if (haz && whz) return Groesse;
    if (waz) return dWHZ > dHAZ ? Gewicht : Alter;
    if (haz) return dWHZ > dWAZ ? Groesse : Alter;
    if (whz) return dHAZ > dWAZ ? Groesse : Gewicht;
    return 0;
}

std::string Plausibilitaetsbericht(const SurveyTabelle& t, const Variablentabelle& v, const Analyseoptionen& o) {
    // The title ends its bold, or every line of the report would print in it.
    std::string d = SurveyRtfKopf() + T(893) + " \\b0\\fs24\\par";
    const Analysekopie alle = SG6_uebergabe(t, v, Analyseoptionen(), -1, std::string(), -1);
    Flaggen(d, t, alle, o);
    Oedemcodes(d, t, o.oedem);
    d += "\\pard ";
    Altersverteilung(d, t);
    Ziffernpraeferenz(d, t, spalte::WEIGHT);
    Ziffernpraeferenz(d, t, spalte::HEIGHT);
    // Spread, moments and the team tables take the children of the age restriction, nothing
    // excluded.
    const Analysekopie k = SG6_uebergabe(t, v, o, -1, std::string(), -1);
    const Statistikergebnis whz = DeskripStatCont(k, spalte::WHZ);
    Streuung(d, k, whz);
    Schiefe(d, whz);
    Teams(d, t, k);
    Clusterverteilung(d, t, alle);
    return d;
}

}  // namespace kestrum
