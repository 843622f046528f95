#pragma once
// Documents as the office suite lays them out: converted to PDF in one run of the suite with a
// profile of its own, then read back page by page as text (pdftotext -layout). For tests that
// check a printout's pages; they skip where the suite or pdftotext is missing.
#include <QDir>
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
// suite with a fresh profile is slow, the more on a busy machine: it may take `sekunden`.
inline Bueroseiten AlsSeiten(const QString& ordner, const std::vector<std::pair<std::string, std::string>>& dateien,
                             int sekunden = 900) {
    Bueroseiten s;
    const QString suite = QStandardPaths::findExecutable("soffice");
    const QString text = QStandardPaths::findExecutable("pdftotext");
    if (suite.isEmpty() || text.isEmpty()) {
        s.fehlt = "no office suite or pdftotext installed";
        return s;
    }
    QStringList argumente{"--headless", "--norestore", "-env:UserInstallation=file://" + ordner + "/profil",
                          "--convert-to", "pdf", "--outdir", ordner};
    for (const auto& [name, rtf] : dateien) {
        const std::string pfad = (ordner + "/").toStdString() + name + ".rtf";
        std::ofstream(pfad, std::ios::binary) << rtf;
        argumente << QString::fromStdString(pfad);
    }
    QProcess lauf;
    lauf.start(suite, argumente);
    if (!lauf.waitForFinished(sekunden * 1000)) {
        lauf.kill();
        lauf.waitForFinished(10000);
        s.fehlt = "the office suite did not finish in time";
        return s;
    }
    for (const auto& d : dateien) {
        QProcess p;
        p.start(text, {"-layout", ordner + "/" + QString::fromStdString(d.first) + ".pdf", "-"});
        p.waitForFinished(60000);
        std::vector<QStringList> seiten;
        const QStringList teile = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        // The text ends with a form feed after the last page.
        for (int i = 0; i + 1 < teile.size() || (i == 0 && teile.size() == 1); ++i) seiten.push_back(teile[i].split('\n'));
        s.dokumente.push_back(std::move(seiten));
    }
    return s;
}

}  // namespace kestrum::test
