#pragma once
// Starting the office suite from a test that checks what it makes of our documents. Such a test
// has "OfficeSuite" in its name: ctest runs those one at a time with a long limit (see
// tests/CMakeLists.txt), and KESTRUM_OFFICE_WAIT is the part of that limit a test may wait.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kestrum::test {

#ifndef KESTRUM_OFFICE_WAIT
#define KESTRUM_OFFICE_WAIT 600
#endif
inline constexpr std::chrono::seconds kBueroWartezeit{KESTRUM_OFFICE_WAIT};

// The office suite run for one test: in a process group of its own, with its own profile (so a
// suite already open on the desktop is not asked to do the work), waited for with a time limit,
// and ended with everything it started on every way out of the test, a failed assertion included.
class Buerolauf {
public:
    Buerolauf() {
        // Orphans of the suite (its launcher starts the real program) come back to this process,
        // so they can be waited for here and none is left behind as a zombie.
        prctl(PR_GET_CHILD_SUBREAPER, &vorherSammler_);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~Buerolauf() {
        if (gruppe_ > 0) {
            ::kill(-gruppe_, SIGKILL);
            const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < bis) {
                pid_t r = ::waitpid(-gruppe_, nullptr, WNOHANG);
                if (r < 0) break;  // nobody of the group is left
                if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        prctl(PR_SET_CHILD_SUBREAPER, vorherSammler_);
    }
    Buerolauf(const Buerolauf&) = delete;
    Buerolauf& operator=(const Buerolauf&) = delete;

    // Starts the program with its output into `protokoll`; false when it could not be started.
    bool Starte(const std::string& programm, const std::vector<std::string>& argumente, const std::string& protokoll) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(programm.c_str()));
        for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&aktionen, 1, protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
        pid_t pid = 0;
        const int fehler = posix_spawn(&pid, programm.c_str(), &aktionen, &attr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&aktionen);
        posix_spawnattr_destroy(&attr);
        if (fehler != 0) return false;
        pid_ = gruppe_ = pid;
        return true;
    }
    // Waits for the program to end by itself; false when it did not within the time.
    bool Warte(std::chrono::seconds zeit) {
        const auto bis = std::chrono::steady_clock::now() + zeit;
        while (std::chrono::steady_clock::now() < bis) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_ || r < 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    pid_t pid_ = -1, gruppe_ = -1;
    int vorherSammler_ = 0;
};


// The suite's program on PATH, empty without one.
inline std::string Bueroprogramm() { return QStandardPaths::findExecutable("soffice").toStdString(); }

// Converts every file of `dateien` into `format` ("pdf", "rtf", "txt:Text") in `ausgabeordner`, in
// one start of the suite with a profile of its own in `arbeitsordner` (the first start with a fresh
// profile is the slow part). False, with the reason in `meldung`, when the suite could not be
// started or did not finish in time; which files it converted the caller sees in the folder.
inline bool MitBueropaketUmwandelnAlle(const std::vector<std::string>& dateien, const std::string& format,
                                       const std::filesystem::path& ausgabeordner,
                                       const std::filesystem::path& arbeitsordner, std::string& meldung) {
    const std::string programm = Bueroprogramm();
    if (programm.empty()) {
        meldung = "no office suite installed";
        return false;
    }
    std::filesystem::create_directories(ausgabeordner);
    const std::string protokoll = (arbeitsordner / "soffice.log").string();
    std::vector<std::string> argumente = {"--headless", "--norestore",
                                          "-env:UserInstallation=file://" + (arbeitsordner / "profile").string(),
                                          "--convert-to", format, "--outdir", ausgabeordner.string()};
    argumente.insert(argumente.end(), dateien.begin(), dateien.end());
    Buerolauf suite;
    if (!suite.Starte(programm, argumente, protokoll)) {
        meldung = "the office suite could not be started";
        return false;
    }
    if (!suite.Warte(kBueroWartezeit)) {
        meldung = "the office suite did not finish the conversion in time";
        return false;
    }
    return true;
}

// Converts `datei` as above. Returns the converted file's path, or an empty path with the
// suite's words in `meldung`.
inline std::filesystem::path MitBueropaketUmwandeln(const std::filesystem::path& datei, const std::string& format,
                                                    const std::filesystem::path& ausgabeordner,
                                                    const std::filesystem::path& arbeitsordner, std::string& meldung) {
    if (!MitBueropaketUmwandelnAlle({datei.string()}, format, ausgabeordner, arbeitsordner, meldung)) return {};
    const std::string endung = format.substr(0, format.find(':'));
    std::filesystem::path ergebnis = ausgabeordner / datei.filename().replace_extension(endung);
    if (!std::filesystem::exists(ergebnis)) {
        std::stringstream s;
        s << std::ifstream((arbeitsordner / "soffice.log").string()).rdbuf();
        meldung = "no converted file; the suite said: " + s.str();
        return {};
    }
    return ergebnis;
}

// The PDF tools that read a rendered page back as text.
inline bool PdfTextDa() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

// The text of a PDF as laid out on its pages (pdftotext -layout), each page ended by a form feed;
// empty when the file or the tool is missing.
inline std::string PdfText(const std::string& pdf) {
    const QString werkzeug = QStandardPaths::findExecutable("pdftotext");
    if (werkzeug.isEmpty() || !std::filesystem::exists(pdf)) return {};
    QProcess p;
    p.start(werkzeug, {"-layout", QString::fromStdString(pdf), "-"});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().toStdString();
}

}  // namespace kestrum::test
