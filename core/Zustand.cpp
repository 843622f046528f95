#include "core/Zustand.h"
#include <vector>

namespace kestrum {

static std::vector<ResetFunktion>& resets() {
    static std::vector<ResetFunktion> liste;
    return liste;
}

ResetRegistrierung::ResetRegistrierung(ResetFunktion f) { resets().push_back(f); }

void ResetGlobalState() {
    for (auto f : resets()) f();
}

}  // namespace kestrum
