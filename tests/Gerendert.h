#pragma once
// Documents as the office suite lays them out: each RTF is converted to PDF by the suite and
// read back page by page as text (pdftotext -layout). Layouts that only a word processor makes
// (page breaks, wrapping in table cells) are checked on what it really renders.
#include "tests/Bueropaket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestrum::test {

// Pages of one document, each a list of its text lines (blank lines dropped, trailing blanks cut).
using GerenderteSeiten = std::vector<std::vector<std::string>>;

// True when the suite and the PDF tools are installed; a test skips otherwise.
inline bool BuerosuiteDa() {
    return !Bueroprogramm().empty() && PdfTextDa();
}

// Converts all documents in one start of the suite (a first start with a fresh profile is the
// slow part; tests/Bueropaket.h says how long it may take). A document the suite did not convert
// gives no pages; nullopt when the suite could not be started or did not finish.
// A run of text on a rendered page and whether its font is a bold one (as pdftohtml tells it).
struct GerenderterLauf {
    std::string text;
    bool fett = false;
};
using GerenderteLaeufe = std::vector<GerenderterLauf>;

// The text runs of a PDF, all pages in order; empty when the tool or the file is missing.
inline GerenderteLaeufe PdfLaeufe(const QString& pdf) {
    GerenderteLaeufe l;
    const QString werkzeug = QStandardPaths::findExecutable("pdftohtml");
    if (werkzeug.isEmpty() || !QFile::exists(pdf)) return l;
    QProcess p;
    p.start(werkzeug, {"-xml", "-i", "-stdout", "-q", pdf});
    p.waitForFinished(-1);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& zeile : xml.split('\n')) {
        if (!zeile.startsWith("<text ")) continue;
        const qsizetype a = zeile.indexOf('>');
        const qsizetype e = zeile.lastIndexOf("</text>");
        if (a < 0 || e < a) continue;
        QString inhalt = zeile.mid(a + 1, e - a - 1);
        GerenderterLauf lauf;
        lauf.fett = inhalt.contains("<b>");
        inhalt.remove(QRegularExpression("<[^>]*>"));
        inhalt.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&amp;", "&");
        lauf.text = inhalt.trimmed().toStdString();
        if (!lauf.text.empty()) l.push_back(std::move(lauf));
    }
    return l;
}

// As Gerendert below, and with `laeufe` set (when given) to each document's text runs with their weight.
inline std::optional<std::vector<GerenderteSeiten>> Gerendert(const std::vector<std::string>& rtfs,
                                                             std::vector<GerenderteLaeufe>* laeufe) {
    QTemporaryDir dir;
    const QString ein = dir.path() + "/in", aus = dir.path() + "/out";
    QDir().mkpath(ein);
    QDir().mkpath(aus);
    std::vector<std::string> argumente;
    for (size_t i = 0; i < rtfs.size(); ++i) {
        const QString pfad = ein + QString("/d%1.rtf").arg(i);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly)) return std::nullopt;
        f.write(rtfs[i].data(), static_cast<qint64>(rtfs[i].size()));
        f.close();
        argumente.push_back(pfad.toStdString());
    }
    std::string meldung;
    if (!MitBueropaketUmwandelnAlle(argumente, "pdf",
                                    aus.toStdString(), dir.path().toStdString(), meldung))
        return std::nullopt;
    std::vector<GerenderteSeiten> ergebnis;
    for (size_t i = 0; i < rtfs.size(); ++i) {
        GerenderteSeiten seiten;
        const QString pdf = aus + QString("/d%1.pdf").arg(i);
        if (QFile::exists(pdf)) {
            const std::string alles = PdfText(pdf.toStdString());
            std::vector<std::string> seite;
            std::string zeile;
            auto zeileEnde = [&] {
                while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\r')) zeile.pop_back();
                if (!zeile.empty()) seite.push_back(zeile);
                zeile.clear();
            };
            for (char c : alles) {
                if (c == '\n') {
                    zeileEnde();
                } else if (c == '\f') {
                    zeileEnde();
                    seiten.push_back(seite);
                    seite.clear();
                } else {
                    zeile += c;
                }
            }
            zeileEnde();
            if (!seite.empty()) seiten.push_back(seite);
        }
        ergebnis.push_back(seiten);
        if (laeufe) laeufe->push_back(PdfLaeufe(pdf));
    }
    return ergebnis;
}

inline std::optional<std::vector<GerenderteSeiten>> Gerendert(const std::vector<std::string>& rtfs) {
    return Gerendert(rtfs, nullptr);
}

// Where a page ends, for a failure message: its last lines and the next page's first ones.
inline std::string Seitenwechsel(const GerenderteSeiten& s, size_t seite, size_t zeilen = 4) {
    std::string t;
    const auto& a = s[seite];
    for (size_t i = a.size() > zeilen ? a.size() - zeilen : 0; i < a.size(); ++i) t += "  | " + a[i] + "\n";
    t += "  ---- page " + std::to_string(seite + 2) + "\n";
    if (seite + 1 < s.size())
        for (size_t i = 0; i < std::min(zeilen, s[seite + 1].size()); ++i) t += "  | " + s[seite + 1][i] + "\n";
    return t;
}

// Every page but the last whose last line (blanks before it dropped) `istKopf` takes for a
// heading, each told with where it ends; empty when no page ends with one.
template <class IstKopf>
std::string SeitenMitKopfAmEnde(const GerenderteSeiten& seiten, IstKopf istKopf) {
    std::string t;
    for (size_t p = 0; p + 1 < seiten.size(); ++p) {
        if (seiten[p].empty()) continue;
        std::string letzte = seiten[p].back();
        letzte.erase(0, letzte.find_first_not_of(' '));
        if (istKopf(letzte)) t += "page " + std::to_string(p + 1) + " ends with a heading:\n" + Seitenwechsel(seiten, p);
    }
    return t;
}

}  // namespace kestrum::test
