#pragma once
// Windows-1252 <-> Unicode at the widget edge. File text stays CP1252 bytes in std::string;
// only widgets see QString. Every byte round-trips (the five undefined bytes map to the C1
// control code points of the same value).
#include <QString>
#include <string>

namespace kestrum {

QString VonCp1252(const std::string& bytes);
// Characters outside CP1252 become '?'.
std::string ZuCp1252(const QString& text);

}  // namespace kestrum
