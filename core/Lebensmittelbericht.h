#pragma once
// The read report of "bls.dat" as the last LadeBls left it: what it showed at loading (damaged
// or cut records, a missing or empty file whose copy holds a table), for a caller that keeps a
// read report of its own.
#include "core/Lesebericht.h"

namespace kestrum {

const Lesebericht& BlsBericht();

}  // namespace kestrum
