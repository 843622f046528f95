#pragma once
// The failure kinds live in platform/ so that the file layer can raise them too.
#include "platform/Fehler.h"
