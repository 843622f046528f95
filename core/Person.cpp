/*
 * Defines the single program-wide person record and registers its reset.
 */
#include "core/Person.h"
#include "core/Zustand.h"

namespace kestrum {

person_typ Personendaten;

namespace {
ResetRegistrierung reset([] { Personendaten = person_typ{}; });
}

}  // namespace kestrum
