/*
 * Collects reset functions in a list built on first use, so registrations from static objects in
 * any file find it; ResetGlobalState runs them in registration order.
 */
#include "core/Zustand.h"
#include <vector>

namespace kestrum {

static std::vector<ResetFunktion>& resets() {
    static std::vector<ResetFunktion> liste;
    return liste;
}

ResetRegistrierung::ResetRegistrierung(ResetFunktion f) { resets().push_back(std::move(f)); }

void ResetGlobalState() {
    for (const auto& f : resets()) f();
}

}  // namespace kestrum
