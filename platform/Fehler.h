#pragma once
// The four failure kinds a command can end with. The event guard turns each into the
// error's message box and leaves the window usable.
#include <stdexcept>
#include <string>

namespace kestrum {

struct Fehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Input/output: a file that cannot be opened, read or written.
struct EinAusgabeFehler : Fehler { using Fehler::Fehler; };
// Conversion: a text that is not a number where a strict conversion is required.
struct KonvertierungsFehler : Fehler { using Fehler::Fehler; };
// Range: an index beyond a fixed table.
struct BereichsFehler : Fehler { using Fehler::Fehler; };
// Arithmetic: division by zero, invalid operation, overflow.
struct ArithmetikFehler : Fehler { using Fehler::Fehler; };

}  // namespace kestrum
