#pragma once
// A temporary folder for one test, removed with everything in it when the test ends. By default
// it is also the program folder (Programmordner), and the previous one comes back afterwards.
#include "core/Global.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kestrum::test {

class Testordner {
public:
    explicit Testordner(bool alsProgrammordner = true) : vorher_(Programmordner), gesetzt_(alsProgrammordner) {
        std::string vorlage = (std::filesystem::temp_directory_path() / "kestrum-testXXXXXX").string();
        if (!mkdtemp(vorlage.data())) throw std::runtime_error("cannot make a temporary folder");
        pfad_ = vorlage;
        if (gesetzt_) Programmordner = pfad_ + "/";
    }
    ~Testordner() {
        if (gesetzt_) Programmordner = vorher_;
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    Testordner(const Testordner&) = delete;
    Testordner& operator=(const Testordner&) = delete;

    // The folder, without a trailing slash.
    const std::string& Pfad() const { return pfad_; }
    // The full name of a file in the folder.
    std::string Datei(const std::string& name) const { return pfad_ + "/" + name; }
    // Writes bytes as they are (Windows-1252, CRLF where the test writes them) to a file of the folder.
    std::string Schreibe(const std::string& name, const std::string& bytes) const {
        std::string p = Datei(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Lies(const std::string& pfad) {
        std::ifstream in(pfad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string pfad_, vorher_;
    bool gesetzt_;
};

// The program search path (PATH) set to one folder for a test, so that only the programs a test
// puts there are found (the office suite search); the previous path comes back afterwards.
class Suchpfad {
public:
    explicit Suchpfad(const std::string& ordner) {
        const char* alt = std::getenv("PATH");
        vorher_ = alt ? alt : "";
        setenv("PATH", ordner.c_str(), 1);
    }
    ~Suchpfad() { setenv("PATH", vorher_.c_str(), 1); }
    Suchpfad(const Suchpfad&) = delete;
    Suchpfad& operator=(const Suchpfad&) = delete;

private:
    std::string vorher_;
};

}  // namespace kestrum::test
