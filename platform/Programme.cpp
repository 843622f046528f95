/*
 * Starts other programs detached through QProcess, passing the arguments as separate elements.
 * Their process ids are kept in a multimap keyed by the program's file name, so BeendeGestartete
 * can later send them SIGTERM. A recording switch diverts StarteProgramm and OeffneAdresse into a
 * list of calls instead of starting anything.
 */
#include "platform/Programme.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <map>
#include <sys/types.h>
#include <sys/wait.h>

namespace kestrum {

namespace {
std::multimap<std::string, qint64>& Gestartet() {
    static std::multimap<std::string, qint64> m;
    return m;
}
// Recording is off at start, so calls start real programs.
bool aufzeichnen = false;
}  // namespace

void ZeichneStartsAuf(bool an) {
    aufzeichnen = an;
    // Switching either way empties the record.
    AufgezeichneteStarts().clear();
}

bool StartsWerdenAufgezeichnet() { return aufzeichnen; }

std::vector<Startaufruf>& AufgezeichneteStarts() {
    static std::vector<Startaufruf> v;
    return v;
}

std::string SucheAufPfad(const std::vector<std::string>& namen) {
    // The names are tried in the given order, and the first one found wins.
    for (const auto& n : namen) {
        QString p = QStandardPaths::findExecutable(QString::fromStdString(n));
        if (!p.isEmpty()) return p.toStdString();
    }
    return {};
}

bool StarteProgramm(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& arbeitsordner) {
    if (aufzeichnen) {
        AufgezeichneteStarts().push_back({programm, argumente, arbeitsordner});
        return true;
    }
    QStringList args;
    // Arguments are converted from the local 8-bit encoding and passed one per element; no shell
    // is involved.
    for (const auto& a : argumente) args << QString::fromLocal8Bit(a.c_str());
    qint64 pid = 0;
    bool ok = QProcess::startDetached(QString::fromLocal8Bit(programm.c_str()), args,
                                      QString::fromLocal8Bit(arbeitsordner.c_str()), &pid);
    // Only starts that worked and gave a pid are remembered. The key is the file name without its
    // folder, so "/usr/bin/viewer" and "viewer" are both kept under "viewer".
    if (ok && pid > 0) Gestartet().emplace(QFileInfo(QString::fromLocal8Bit(programm.c_str())).fileName().toStdString(), pid);
    return ok;
}

void BeendeGestartete(const std::vector<std::string>& programmNamen) {
    auto& m = Gestartet();
    for (const auto& n : programmNamen) {
        auto [a, b] = m.equal_range(n);
        // The entries for a name are erased after the signal whether or not kill succeeded, so
        // each process is signalled at most once. Names with no entry do nothing.
        for (auto it = a; it != b; ++it) ::kill(static_cast<pid_t>(it->second), SIGTERM);
        m.erase(a, b);
    }
}

bool OeffneAdresse(const std::string& url) {
    if (aufzeichnen) {
        // An address is recorded with an empty program, the address as the one argument and no
        // working folder.
        AufgezeichneteStarts().push_back({{}, {url}, {}});
        return true;
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace kestrum
