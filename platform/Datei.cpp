#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kestrum {

namespace fs = std::filesystem;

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
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t ende = lf == std::string::npos ? text.size() : lf;
        size_t len = ende - start;
        if (len > 0 && text[start + len - 1] == '\r') --len;
        zeilen.emplace_back(text, start, len);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return zeilen;
}

std::vector<std::string> LiesZeilen(const std::string& pfad) { return TeileZeilen(LiesDateiText(pfad)); }

std::string VerbindeZeilen(const std::vector<std::string>& zeilen, const char* zeilenende) {
    std::string s;
    for (const auto& z : zeilen) {
        s += z;
        s += zeilenende;
    }
    return s;
}

namespace {

std::string TempName(const std::string& pfad) {
    return pfad + ".tmp" + std::to_string(::getpid());
}

// Writes the temporary file completely and flushes it to disk; throws with the file removed.
std::string SchreibeTemp(const std::string& pfad, const void* daten, size_t n) {
    std::string tmp = TempName(pfad);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw EinAusgabeFehler("Cannot write file \"" + pfad + "\": " + std::strerror(errno) + ".");
    bool ok = (n == 0 || std::fwrite(daten, 1, n, f) == n);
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

void Umbenennen(const std::string& von, const std::string& nach, const std::string& fuer) {
    if (std::rename(von.c_str(), nach.c_str()) != 0) {
        int e = errno;
        std::remove(von.c_str());
        throw EinAusgabeFehler("Cannot write file \"" + fuer + "\": " + std::strerror(e) + ".");
    }
}

void Sicher(const std::string& pfad, const void* daten, size_t n) {
    std::string tmp = SchreibeTemp(pfad, daten, n);
    Umbenennen(tmp, pfad, pfad);
}

void MitBak(const std::string& pfad, const void* daten, size_t n, const std::string& bak) {
    std::string tmp = SchreibeTemp(pfad, daten, n);
    std::string bakPfad = bak.empty() ? BakName(pfad) : bak;
    if (DateiExistiert(pfad)) {
        std::remove(bakPfad.c_str());
        if (std::rename(pfad.c_str(), bakPfad.c_str()) != 0) {
            int e = errno;
            std::remove(tmp.c_str());
            throw EinAusgabeFehler("Cannot rename \"" + pfad + "\" to \"" + bakPfad + "\": " + std::strerror(e) + ".");
        }
    }
    Umbenennen(tmp, pfad, pfad);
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

std::string BakName(const std::string& pfad) {
    fs::path p(pfad);
    p.replace_extension(".bak");
    return p.string();
}

std::string ErmittleProgrammordner() {
    std::string ordner;
    if (const char* home = std::getenv("KESTRUM_HOME"); home && *home) {
        ordner = home;
    } else if (QCoreApplication::instance()) {
        ordner = QCoreApplication::applicationDirPath().toStdString();
    } else {
        std::error_code ec;
        ordner = fs::read_symlink("/proc/self/exe", ec).parent_path().string();
    }
    if (ordner.empty() || ordner.back() != '/') ordner += '/';
    return ordner;
}

}  // namespace kestrum
