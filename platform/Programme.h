#pragma once
// Starting other programs: always an argument vector, never a shell command line, so a file
// name can never change what is run.
#include <string>
#include <vector>

namespace kestrum {

// Full path of the first of the names found on PATH, or empty.
std::string SucheAufPfad(const std::vector<std::string>& namen);
// Starts the program detached; true when it started. Remembers the process so that
// BeendeGestartete can end it later.
bool StarteProgramm(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& arbeitsordner = {});
// Ends the programs this process started whose file name (without folder) is one of the names;
// programs started by anyone else are never touched.
void BeendeGestartete(const std::vector<std::string>& programmNamen);
// Opens a web address or mail address with the desktop's handler.
bool OeffneAdresse(const std::string& url);

// A recording stand-in for the machine's programs, so that a test starts none of them whatever
// is installed. While recording is on, StarteProgramm and OeffneAdresse start nothing: they add
// the call to the record and answer true, as a start that worked.
struct Startaufruf {
    std::string programm;                // empty for an address
    std::vector<std::string> argumente;  // an address is the one argument
    std::string arbeitsordner;
};
void ZeichneStartsAuf(bool an);
bool StartsWerdenAufgezeichnet();
// The calls recorded since recording was last switched on (or the record cleared).
std::vector<Startaufruf>& AufgezeichneteStarts();

}  // namespace kestrum
