/*
 * Reads files into bytes, text or lines, and writes them so that a failed write never leaves a
 * half-written file under the real name. Each write goes to a temporary file named after the path
 * and the process number, is flushed to disk, and is then renamed over the target. MitBak also
 * moves the old file to its .bak copy first, and moves it back if the final rename fails. Renames
 * go through a replaceable function, and EntferneTempReste clears temporary files left by
 * processes no longer running.
 */
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <unistd.h>

namespace kestrum {

namespace fs = std::filesystem;

// With an error_code this returns false instead of throwing, so directories, missing paths and
// unreadable ones all count as absent.
bool DateiExistiert(const std::string& pfad) {
    std::error_code ec;
    return fs::is_regular_file(pfad, ec);
}

Bytes LiesDateiBytes(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    if (!in) throw EinAusgabeFehler("Cannot open file \"" + pfad + "\".");
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EinAusgabeFehler("Cannot read file \"" + pfad + "\".");
    return b;
}

std::string LiesDateiText(const std::string& pfad) {
    Bytes b = LiesDateiBytes(pfad);
    return std::string(b.begin(), b.end());
}

std::vector<std::string> TeileZeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    // A spreadsheet saving "UTF-8 text" puts a byte-order mark before the first field.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Example: "a\r\nb\n\nc" gives "a", "b", "", "c"; a final line break adds no empty line, and a
    // lone \r ends a line too.
    while (start < text.size()) {
        const size_t ende = text.find_first_of("\r\n", start);
        if (ende == std::string::npos) {
            zeilen.emplace_back(text, start);
            break;
        }
        zeilen.emplace_back(text, start, ende - start);
        start = ende + (text[ende] == '\r' && ende + 1 < text.size() && text[ende + 1] == '\n' ? 2 : 1);
    }
    return zeilen;
}

std::vector<std::string> LiesZeilen(const std::string& pfad) { return TeileZeilen(LiesDateiText(pfad)); }

// Every line, the last one too, gets the ending, so TeileZeilen gives back the same lines when
// none holds a line break or starts with the byte-order mark.
std::string VerbindeZeilen(const std::vector<std::string>& zeilen, const char* zeilenende) {
    std::string s;
    for (const auto& z : zeilen) {
        s += z;
        s += zeilenende;
    }
    return s;
}

namespace {

constexpr const char* TempMarke = ".kestrum-";
constexpr const char* TempEndung = ".tmp";

UmbenennenFunktion umbenennen = std::rename;

// Writes the temporary file completely and flushes it to disk; throws with the file removed.
std::string SchreibeTemp(const std::string& pfad, const void* daten, size_t n) {
    std::string tmp = TempName(pfad);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw EinAusgabeFehler("Cannot write file \"" + pfad + "\": " + std::strerror(errno) + ".");
    // Skipping fwrite when n is 0 still leaves an empty file to rename.
    bool ok = (n == 0 || std::fwrite(daten, 1, n, f) == n);
    // Each call stands to the left of && ok, so flush, fsync and close all run even after an
    // earlier step has failed, and the file is always closed.
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(::fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        int e = errno;
        std::remove(tmp.c_str());
        throw EinAusgabeFehler("Cannot write file \"" + pfad + "\": " + std::strerror(e) + ".");
    }
    return tmp;
}

// Gives the temporary file its final name; on failure it is removed and, when the old file
// had been moved to its .bak copy, that copy takes the name back.
void Umbenennen(const std::string& von, const std::string& nach, const std::string& zurueck = {}) {
    if (umbenennen(von.c_str(), nach.c_str()) != 0) {
        int e = errno;
        std::remove(von.c_str());
        if (!zurueck.empty()) umbenennen(zurueck.c_str(), nach.c_str());
        throw EinAusgabeFehler("Cannot write file \"" + nach + "\": " + std::strerror(e) + ".");
    }
}

void Sicher(const std::string& pfad, const void* daten, size_t n) {
    std::string tmp = SchreibeTemp(pfad, daten, n);
    // On POSIX, rename replaces an existing target in one step, so the path holds either the old
    // or the new content, never part of it.
    Umbenennen(tmp, pfad);
}

void MitBak(const std::string& pfad, const void* daten, size_t n, const std::string& bak) {
    // The temporary file is written before anything is renamed, so a failed write leaves the old
    // file and its .bak untouched.
    std::string tmp = SchreibeTemp(pfad, daten, n);
    std::string bakPfad = bak.empty() ? BakName(pfad) : bak;
    bool alt = DateiExistiert(pfad);
    // An empty file never goes over a .bak that holds something: after a lost or failed write the
    // .bak may be the only copy left.
    std::error_code ec;
    // Example: the file has 0 bytes and the .bak has 500, so alt turns false and the empty file is
    // replaced in place, keeping the .bak. A missing .bak sets ec, so alt stays true.
    if (alt && fs::file_size(pfad, ec) == 0 && !ec && fs::file_size(bakPfad, ec) > 0 && !ec) alt = false;
    if (alt) {
        std::remove(bakPfad.c_str());
        if (umbenennen(pfad.c_str(), bakPfad.c_str()) != 0) {
            int e = errno;
            std::remove(tmp.c_str());
            throw EinAusgabeFehler("Cannot rename \"" + pfad + "\" to \"" + bakPfad + "\": " + std::strerror(e) + ".");
        }
    }
    // The .bak path is passed only when the old file was moved there, so only then does a failed
    // rename move it back.
    Umbenennen(tmp, pfad, alt ? bakPfad : std::string());
}

}  // namespace

void SchreibeDateiSicher(const std::string& pfad, const std::string& inhalt) { Sicher(pfad, inhalt.data(), inhalt.size()); }
void SchreibeDateiSicher(const std::string& pfad, const Bytes& inhalt) { Sicher(pfad, inhalt.data(), inhalt.size()); }
void SchreibeDateiMitBak(const std::string& pfad, const std::string& inhalt, const std::string& bak) {
    MitBak(pfad, inhalt.data(), inhalt.size(), bak);
}
void SchreibeDateiMitBak(const std::string& pfad, const Bytes& inhalt, const std::string& bak) {
    MitBak(pfad, inhalt.data(), inhalt.size(), bak);
}

std::string TempName(const std::string& pfad) {
    // Example: "/d/plan.kdb" in process 4711 gives "/d/plan.kdb.kestrum-4711.tmp".
    return pfad + TempMarke + std::to_string(::getpid()) + TempEndung;
}

int EntferneTempReste(const std::string& ordner) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t marke = name.rfind(TempMarke);
        const size_t laenge = std::strlen(TempEndung);
        // Only names that have text before the last marker and end in .tmp qualify.
        if (marke == std::string::npos || marke == 0 || name.size() < laenge ||
            name.compare(name.size() - laenge, laenge, TempEndung) != 0)
            continue;
        // Takes what lies between the marker and .tmp: for "plan.kdb.kestrum-4711.tmp" that is 4
        // characters from index 17, "4711".
        const std::string zahl = name.substr(marke + std::strlen(TempMarke),
                                             name.size() - laenge - marke - std::strlen(TempMarke));
        // At most nine digits keeps stol and the pid_t cast in range.
        if (zahl.empty() || zahl.size() > 9 || zahl.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(zahl));
        // A process of that number still running may be another copy of the program saving.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
        std::error_code ec2;
        if (it->is_regular_file(ec2) && fs::remove(it->path(), ec2)) ++n;
    }
    return n;
}

void SetzeUmbenennen(UmbenennenFunktion f) { umbenennen = f ? f : std::rename; }

// Example: "/d/plan.kdb" gives "/d/plan.bak", and "/d/plan" gives "/d/plan.bak" too.
std::string BakName(const std::string& pfad) {
    fs::path p(pfad);
    p.replace_extension(".bak");
    return p.string();
}

std::string ErmittleProgrammordner() {
    std::string ordner;
    // The environment variable wins when it is set and not empty; without a Qt application object,
    // the folder of the running executable is read from /proc/self/exe.
    if (const char* home = std::getenv("KESTRUM_HOME"); home && *home) {
        ordner = home;
    } else if (QCoreApplication::instance()) {
        ordner = QCoreApplication::applicationDirPath().toStdString();
    } else {
        std::error_code ec;
        ordner = fs::read_symlink("/proc/self/exe", ec).parent_path().string();
    }
    // The result always ends in '/'; if every source failed, it is just "/".
    if (ordner.empty() || ordner.back() != '/') ordner += '/';
    return ordner;
}

}  // namespace kestrum
