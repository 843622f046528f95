#include "diets/DiaetUebergabe.h"

#include "core/Global.h"
#include "plan/Main.h"

namespace kestrum {

bool UebergibPlan(const std::string& pfad) {
    if (Main && !Main->FrageSpeichernRegelA()) return false;
    DateiZumOeffnen = pfad;
    if (Main) Main->FormActivate();
    return true;
}

}  // namespace kestrum
