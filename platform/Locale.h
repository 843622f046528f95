#pragma once
// What the desktop says about numbers and dates.
#include <string>

namespace kestrum {

// The system decimal separator ('.' or ','; ',' when the desktop names none).
char SystemDezimalzeichen();
// 3 August 1994 in the system's short date format, e.g. "03.08.1994" or "8/3/94".
std::string SystemKurzdatum3August1994();
// The system short date format pattern as Qt gives it (e.g. "dd.MM.yy").
std::string SystemDatumsmuster();

}  // namespace kestrum
