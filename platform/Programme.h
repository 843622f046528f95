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

}  // namespace kestrum
