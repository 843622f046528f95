/*
 * Gates the hand-over on the plan window's save question, which passes when no plan window exists,
 * then stores the path as the pending file and activates the window so it takes the file up.
 */
#include "diets/DiaetUebergabe.h"

#include "core/Global.h"
#include "plan/Main.h"

namespace kestrum {

bool PlanDarfWeichen() { return !Main || Main->FrageSpeichernRegelA(); }

bool UebergibPlan(const std::string& pfad) {
    if (!PlanDarfWeichen()) return false;
    DateiZumOeffnen = pfad;
    if (Main) Main->FormActivate();
    return true;
}

}  // namespace kestrum
