#pragma once
// Text files of the program are Windows-1252. An editor that re-saves one as UTF-8 without a
// byte-order mark turns every byte above 0x7F into two or three: a reader that looks for a marker
// byte (0xA5) then finds none. This turns such text back, when it is that.
#include <optional>
#include <string>

namespace kestrum {

// The text in Windows-1252 when it is UTF-8 that holds at least one character above 0x7F and
// only characters Windows-1252 has; nothing when it is anything else (plain ASCII included).
std::optional<std::string> Utf8NachCp1252(const std::string& text);
// The same for UTF-8 that also holds characters Windows-1252 lacks: each becomes '?' and `fehlt`
// gets the first of them (its UTF-8 bytes), so that a reader can refuse the file naming it.
std::optional<std::string> Utf8NachCp1252(const std::string& text, std::string& fehlt);

}  // namespace kestrum
