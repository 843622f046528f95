/*
 * Splits TAB text from the clipboard into rows of cells and writes them into the survey table, the
 * mortality grid or the cluster table, and builds the TAB text that the spreadsheet program gets.
 * TabellentextZellen does the splitting for all three pastes. Each paste trims cells with Zelle,
 * clamps the start cell, grows its target and sets the mark with
 * MarkeNach(SurveyEreignis::Einfuegen). Only the survey paste also recodes SEX, dates and numeric
 * cells and then recomputes every row. The output side reads the saved survey text, adds the per
 * cent of median through BerechneAnthroIndizes, and TabelleFuerTabellenprogramm turns the result
 * into UTF-8 with CR LF line ends.
 */
#include "survey/ImportTabellen.h"
#include "core/Anthro.h"
#include "core/Hilfen.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "survey/SurveyDatei.h"
#include "survey/Zeilenrechnung.h"

#include <algorithm>

namespace kestrum {

namespace {

// Every byte below 0x20, a stray CR or TAB among them, becomes a blank before both ends are
// trimmed, so " 12\r" gives "12".
std::string Zelle(const std::string& roh) {
    std::string s = roh;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return OhneAnfLeer(OhneEndLeer(s));
}

// Lower-cases only ASCII A to Z; Windows-1252 letters above 0x7F stay as they are.
std::string Klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The single-letter codes compare case-sensitively, and only the words "male" and "female" ignore
// case. "m" and "f" already pass through unchanged, and any other code such as "3" is returned as
// pasted.
std::string Geschlecht(const std::string& w) {
    const std::string k = Klein(w);
    if (w == "1" || w == "M" || k == "male") return "m";
    if (w == "2" || w == "0" || w == "F" || k == "female") return "f";
    return w;
}

// A whole date pasted with another of the date marks ("12/03/2023" on a "." system) in the
// system's separator, as opening the saved survey would give it, so that MONTHS and the z-scores
// are computed at once; a partial date or any other text stays as pasted.
std::string EingefuegtesDatum(const std::string& w) {
    // DatumUmwandeln reads dates in the order of the global DateiDatumsformat. It is switched to
    // the system order for this one call and put back at once, so that later file reads keep their
    // own order.
    const std::string vorher = DateiDatumsformat;
    DateiDatumsformat = SystemDatumsformat;
    std::string d = DatumUmwandeln(w);
    DateiDatumsformat = vorher;
    return d;
}

// A value of 12.3456 gives 12345.6, which is rounded half to even to 12346. Empty text gives 0.
int32_t Tausendstel(const std::string& text) {
    if (OhneAnfLeer(text).empty()) return 0;
    const long double r = RundeHalbGerade(static_cast<long double>(StrToZahl(text)) * 1000);
    // Written as a negation so that a NaN, which fails every comparison, also gives 0, like any
    // value outside the int32 range.
    if (!(r >= -2147483647.0L && r <= 2147483647.0L)) return 0;
    return static_cast<int32_t>(r);
}

}  // namespace

// A line "a\t\tb" gives the cells "a", "", "b"; a line without a TAB, an empty one too, gives one
// cell. Lines beyond MaxEinfuegeZeilen are dropped.
std::vector<std::vector<std::string>> TabellentextZellen(const std::string& text) {
    std::vector<std::vector<std::string>> zeilen;
    for (const std::string& z : TeileZeilen(text)) {
        if (zeilen.size() == MaxEinfuegeZeilen) break;
        std::vector<std::string> zellen;
        size_t a = 0;
        for (size_t t; (t = z.find('\t', a)) != std::string::npos; a = t + 1) zellen.push_back(z.substr(a, t - a));
        zellen.push_back(z.substr(a));
        zeilen.push_back(std::move(zellen));
    }
    return zeilen;
}

Einfuegeergebnis FuegeInSurveyEin(Survey& s, const std::string& text, int spalte, int zeile) {
    Einfuegeergebnis e;
    const auto zellen = TabellentextZellen(text);
    // Compares the line counts, so this is true exactly when the line limit dropped lines.
    e.abgeschnitten = TeileZeilen(text).size() > zellen.size();
    SurveyTabelle& t = s.daten;
    const int c0 = std::max(1, spalte), r0 = std::max(1, zeile);
    size_t breite = 0;
    for (const auto& z : zellen) breite = std::max(breite, z.size());
    // Columns c0 up to MaxSurveySpalten - 1 are the room left; when c0 is already past that, the
    // width becomes 0 and nothing is written.
    const int maxBreite = MaxSurveySpalten - c0;
    if (static_cast<int>(breite) > maxBreite) {
        breite = static_cast<size_t>(std::max(0, maxBreite));
        e.abgeschnitten = true;
    }
    e.zeilen = static_cast<int>(zellen.size());
    e.spalten = static_cast<int>(breite);
    // Row 0 holds the names, so r0 + zeilen rows are needed for the pasted rows r0 .. r0 + zeilen
    // - 1; the same holds for the columns.
    if (t.Spalten() < c0 + e.spalten) t.SetzeSpalten(c0 + e.spalten);
    if (t.Zeilen() < r0 + e.zeilen) t.SetzeZeilen(r0 + e.zeilen);

    // Values in a column without a name would not be saved, and a column without a name before
    // named ones would part them from their Variable View rows: up to the last column that gets a
    // value, every column without a name gets one, "VAR" + its number, and its type by what it
    // holds.
    std::vector<std::vector<std::string>> werte(breite);
    // Stays 0 when every pasted cell is empty after trimming, and then no column is named.
    int letzte = 0;
    for (size_t k = 0; k < breite; ++k)
        for (const auto& z : zellen)
            if (k < z.size()) {
                werte[k].push_back(Zelle(z[k]));
                if (!werte[k].back().empty()) letzte = c0 + static_cast<int>(k);
            }
    // Starts at column 1, so unnamed columns left of the paste that already hold data are named
    // too; their type comes from their existing cells in rows 1 and on.
    for (int c = 1; c <= letzte; ++c) {
        if (!t.Name(c).empty()) continue;
        const std::string name = "VAR" + std::to_string(c);
        t.Setze(c, 0, name);
        // The name goes into row 0 of the table and into the variable table, so that both agree.
        s.variablen.Setze(vsg::Name, c, name);
        std::vector<std::string> w;
        if (c >= c0) w = werte[static_cast<size_t>(c - c0)];
        else
            for (int r = 1; r < t.Zeilen(); ++r) w.push_back(t.Zelle(c, r));
        // The type must be set before the write loop below, which picks NumerischeZelle by this
        // type.
        s.variablen.Setze(vsg::Typ, c, TypNachWerten(w));
    }
    for (size_t i = 0; i < zellen.size(); ++i) {
        // Every pasted row is marked, also one whose cells are all empty.
        t.Bearbeitet(r0 + static_cast<int>(i));  // the row is pasted data now
        for (size_t k = 0; k < zellen[i].size() && k < breite; ++k) {
            const int c = c0 + static_cast<int>(k);
            std::string w = Zelle(zellen[i][k]);
            // The column tests come before the type test, so SEX and the two dates are never
            // reformatted as numbers. Cells of a row beyond breite are dropped.
            if (c == spalte::SEX) w = Geschlecht(w);
            else if (c == spalte::SURVDATE || c == spalte::BIRTHDAT) w = EingefuegtesDatum(w);
            else if (s.variablen.Typ(c) == vsg::Numerisch) w = NumerischeZelle(w);
            t.Setze(c, r0 + static_cast<int>(i), std::move(w));
        }
    }

    t.SetzeZeilen(t.Zeilen() + 20);
    // Up to 244 columns the table grows by 10; from 245 on it takes MaxSurveySpalten at once.
    t.SetzeSpalten(t.Spalten() > 244 ? MaxSurveySpalten : t.Spalten() + 10);
    t.Nummerieren();
    // Runs after every cell is written and numbered, so computed values see the recoded SEX and
    // dates.
    BerechneAlleZeilen(s);
    s.geaendert = MarkeNach(SurveyEreignis::Einfuegen, s.geaendert);
    return e;
}

Einfuegeergebnis FuegeInMortalitaetEin(Survey& s, const std::string& text, int spalte, int zeile) {
    Einfuegeergebnis e;
    const auto zellen = TabellentextZellen(text);
    auto& h = s.mortalitaet.haushalte;
    // Grid row 2 is household 0 and columns 1..11 are cells 0..10: zeile 5, spalte 3 gives
    // household 3, cell 2.
    const size_t r0 = static_cast<size_t>(std::max(2, zeile) - 2);
    const size_t c0 = static_cast<size_t>(std::clamp(spalte, 1, 11) - 1);
    for (size_t i = 0; i < zellen.size(); ++i) {
        // Rows past MaxHaushalte end the paste; a row too wide for 11 cells loses only its own
        // surplus.
        if (r0 + i >= MaxHaushalte) {
            e.abgeschnitten = true;
            break;
        }
        // Missing households are appended empty, and existing ones are overwritten only in the
        // pasted cells. Unlike the survey paste, nothing is recomputed.
        if (h.size() <= r0 + i) h.resize(r0 + i + 1);
        for (size_t k = 0; k < zellen[i].size(); ++k) {
            if (c0 + k >= 11) {
                e.abgeschnitten = true;
                break;
            }
            h[r0 + i][c0 + k] = Zelle(zellen[i][k]);
            e.spalten = std::max(e.spalten, static_cast<int>(k) + 1);
        }
        ++e.zeilen;
    }
    s.geaendert = MarkeNach(SurveyEreignis::Einfuegen, s.geaendert);
    return e;
}

Einfuegeergebnis FuegeInClustertabelleEin(Survey& s, const std::string& text, int spalte, int zeile) {
    Einfuegeergebnis e;
    const auto zellen = TabellentextZellen(text);
    auto& t = s.planung.clustertabelle;
    // Grid row 1 is entry 0, and columns 0..2 are used as they are; a negative spalte starts at 0.
    const size_t r0 = static_cast<size_t>(std::max(1, zeile) - 1);
    const size_t c0 = static_cast<size_t>(std::clamp(spalte, 0, 2));
    for (size_t i = 0; i < zellen.size(); ++i) {
        if (r0 + i >= MaxClusterZeilen) {
            e.abgeschnitten = true;
            break;
        }
        if (t.size() <= r0 + i) t.resize(r0 + i + 1);
        for (size_t k = 0; k < zellen[i].size(); ++k) {
            if (c0 + k >= 3) {
                e.abgeschnitten = true;
                break;
            }
            t[r0 + i][c0 + k] = Zelle(zellen[i][k]);
            e.spalten = std::max(e.spalten, static_cast<int>(k) + 1);
        }
        ++e.zeilen;
    }
    s.geaendert = MarkeNach(SurveyEreignis::Einfuegen, s.geaendert);
    return e;
}

std::string SurveyFuerTabellenprogramm(const std::string& dateiinhalt, const Variablentabelle& v, char referenz,
                                       Oedemcodierung oedem) {
    std::string out;
    const std::vector<std::string> zeilen = TeileZeilen(dateiinhalt);
    for (size_t i = 1; i < zeilen.size() && zeilen[i].find(SurveyMarke) == std::string::npos; ++i) {
        std::vector<std::string> f = SurveyFelder(zeilen[i]);
        // Padding to LetzteStandard makes every standard column exist for feld(); a longer line
        // keeps its extra fields for the loop at the end.
        if (f.size() < static_cast<size_t>(spalte::LetzteStandard)) f.resize(spalte::LetzteStandard);
        const bool kopf = i == 1;
        for (size_t k = 0; k < f.size(); ++k) {
            const int c = static_cast<int>(k) + 1;
            if (!kopf && c >= spalte::MONTHS && v.Typ(c) == vsg::Numerisch) f[k] = NumerischeZelle(f[k]);
        }
        for (size_t k = 0; k < static_cast<size_t>(spalte::LetzteStandard); ++k) out += f[k] + '\t';
        if (kopf) {
            for (const char* n : ProzentMedianNamen) out += std::string(n) + '\t';
        } else {
            auto feld = [&](int c) -> const std::string& { return f[static_cast<size_t>(c - 1)]; };
            anthro_typ a;
            const std::string sex = OhneAnfLeer(feld(spalte::SEX));
            a.geschlecht = sex.empty() ? ' ' : sex[0];
            a.oedem = IstOedem(feld(spalte::EDEMA), oedem) ? 'y' : ' ';
            // An empty MONTHS gives an age of -1 days; otherwise the months are converted to days
            // with TageProMonat.
            a.alterTage = OhneAnfLeer(feld(spalte::MONTHS)).empty()
                              ? -1.0
                              : static_cast<double>(StrToZahl(feld(spalte::MONTHS))) * TageProMonat;
            a.gewicht = Tausendstel(feld(spalte::WEIGHT));
            a.laenge = Tausendstel(feld(spalte::HEIGHT));
            referenzkurven_typ kurven;
            BerechneAnthroIndizes(a, referenz, kurven);
            // A median of 1 or less is left as an empty cell; otherwise it is rounded half to
            // even, so 92.5 gives "92".
            for (double m : {a.medianWA, a.medianHA, a.medianWH}) {
                if (m > 1) out += std::to_string(static_cast<long long>(RundeHalbGerade(m)));
                out += '\t';
            }
        }
        for (size_t k = spalte::LetzteStandard; k < f.size(); ++k) out += f[k] + '\t';
        out += '\n';
    }
    // The reference line comes after all rows, in the same text as the survey lines.
    out += TextOder(803, "Reference:") + " " +
           (referenz == 'W' ? TextOder(964, "WHO standards 2005") : TextOder(963, "NCHS reference 1977")) + "\n";
    return out;
}

std::string TabelleFuerTabellenprogramm(const std::string& text) {
    QString t = VonCp1252(text);
    // CR LF and a lone CR first become LF, then every LF becomes CR LF, so no line end is doubled:
    // "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return "\xEF\xBB\xBF" + t.toUtf8().toStdString();
}

std::string ClustertabelleFuerTabellenprogramm(const Planungsdaten& p, const std::array<std::string, 3>& kopf) {
    size_t bis = p.clustertabelle.size();
    while (bis > 0 && p.clustertabelle[bis - 1][1].empty() && p.clustertabelle[bis - 1][2].empty()) --bis;
    std::string out;
    for (const auto& k : kopf) out += k + '\t';
    out += '\n';
    for (size_t r = 0; r < bis; ++r) {
        for (const auto& z : p.clustertabelle[r]) out += z + '\t';
        out += '\n';
    }
    return out;
}

}  // namespace kestrum
