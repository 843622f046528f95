#pragma once
// Documents as the office suite lays them out: converted to PDF in one run of the suite with a
// profile of its own, then read back page by page as text (pdftotext -layout). For tests that
// check a printout's pages; they skip where the suite or pdftotext is missing.
#include "tests/Bueropaket.h"

#include <QDir>
#include <algorithm>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kestrum::test {

struct Bueroseiten {
    std::string fehlt;  // why nothing was converted: no suite, no pdftotext, no time
    // Per document in the order given, its pages, each page its lines.
    std::vector<std::vector<QStringList>> dokumente;
};

// `dateien`: name without extension and RTF bytes, written into `ordner`. The first start of the
// suite with a fresh profile is slow, the more on a busy machine (tests/Bueropaket.h).
inline Bueroseiten AlsSeiten(const QString& ordner, const std::vector<std::pair<std::string, std::string>>& dateien) {
    Bueroseiten s;
    if (Bueroprogramm().empty() || !PdfTextDa()) {
        s.fehlt = "no office suite or pdftotext installed";
        return s;
    }
    std::vector<std::string> pfade;
    for (const auto& [name, rtf] : dateien) {
        pfade.push_back((ordner + "/").toStdString() + name + ".rtf");
        std::ofstream(pfade.back(), std::ios::binary) << rtf;
    }
    if (!MitBueropaketUmwandelnAlle(pfade, "pdf", ordner.toStdString(), ordner.toStdString(), s.fehlt)) return s;
    for (const auto& d : dateien) {
        std::vector<QStringList> seiten;
        const QStringList teile =
            QString::fromStdString(PdfText((ordner + "/").toStdString() + d.first + ".pdf")).split('\f');
        // The text ends with a form feed after the last page.
        for (int i = 0; i + 1 < teile.size() || (i == 0 && teile.size() == 1); ++i) seiten.push_back(teile[i].split('\n'));
        s.dokumente.push_back(std::move(seiten));
    }
    return s;
}

// The lines of a converted document that begin (blanks dropped) with one of `anfaenge`, and of
// those the ones that do not end with `ende`: a row of a listing whose last value the layout
// pushed onto a line of its own. The whole text goes with the second list for a failure message.
struct Zeilenpruefung {
    int gefunden = 0;
    std::vector<std::string> ohneEnde;
    std::string text;
};
inline Zeilenpruefung ZeilenMitEnde(const std::vector<QStringList>& seiten, const QStringList& anfaenge,
                                    const QString& ende) {
    Zeilenpruefung p;
    for (const QStringList& seite : seiten)
        for (const QString& zeile : seite) {
            p.text += zeile.toStdString() + "\n";
            const QString z = zeile.trimmed();
            if (std::none_of(anfaenge.begin(), anfaenge.end(), [&](const QString& a) { return z.startsWith(a); })) continue;
            ++p.gefunden;
            if (!z.endsWith(ende)) p.ohneEnde.push_back(z.toStdString());
        }
    return p;
}

}  // namespace kestrum::test
