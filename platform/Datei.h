#pragma once
// File access shared by every reader and writer. Text files are CP1252 bytes with CRLF line
// ends; reading also accepts LF or CR alone and skips a leading UTF-8 byte-order mark. Writes
// never lose the old content: the new content goes to a temporary file in the same folder, is
// flushed, and only then takes the file's name.
#include "platform/BinIO.h"
#include <string>
#include <vector>

namespace kestrum {

bool DateiExistiert(const std::string& pfad);
// Whole file; throws EinAusgabeFehler naming the file when it cannot be read.
Bytes LiesDateiBytes(const std::string& pfad);
std::string LiesDateiText(const std::string& pfad);
// Lines without their line ends: CRLF, LF and CR alone each end a line (files may mix them). A
// UTF-8 byte-order mark at the start is skipped. A last line without line end counts; a file
// ending in a line end has no empty last line. Every reader of a text file splits through here.
std::vector<std::string> LiesZeilen(const std::string& pfad);
std::vector<std::string> TeileZeilen(const std::string& text);
// Joins lines, each followed by CRLF.
std::string VerbindeZeilen(const std::vector<std::string>& zeilen, const char* zeilenende = "\r\n");

// Rewritten in place: temporary file, then rename over the old one. Throws EinAusgabeFehler;
// on failure the old file is untouched.
void SchreibeDateiSicher(const std::string& pfad, const std::string& inhalt);
void SchreibeDateiSicher(const std::string& pfad, const Bytes& inhalt);
// Rewritten through a ".bak" copy: as above, then the old file becomes name.bak (an older
// .bak is replaced) and the new content takes the name; when that last step fails, the old
// file gets its name back, so the name never disappears. bakPfad empty: name with its
// extension replaced by ".bak". An empty (0-byte) file is not moved over a .bak that holds
// something: that .bak stays, and the new content simply takes the name.
void SchreibeDateiMitBak(const std::string& pfad, const std::string& inhalt, const std::string& bakPfad = {});
void SchreibeDateiMitBak(const std::string& pfad, const Bytes& inhalt, const std::string& bakPfad = {});
std::string BakName(const std::string& pfad);

// The temporary file a write of pfad uses until it takes the file's name: it carries the
// process number, so a save killed mid-write leaves "name.kestrum-<pid>.tmp" behind.
std::string TempName(const std::string& pfad);
// Removes such leftovers in the folder whose process no longer runs; returns how many.
int EntferneTempReste(const std::string& ordner);

// Tests only: the rename the writes use (nullptr: the system's).
using UmbenennenFunktion = int (*)(const char* von, const char* nach);
void SetzeUmbenennen(UmbenennenFunktion f);

// The program folder with a trailing "/": the executable's folder, or KESTRUM_HOME.
std::string ErmittleProgrammordner();

}  // namespace kestrum
