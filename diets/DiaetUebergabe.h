#pragma once
// Handing a composed plan file to the plan window. The plan window opens it as the pending plan
// file; a plan there that has unsaved changes is not replaced before the user was asked (save
// first, or drop the changes). Every diet window that makes a plan hands it over this way.
#include <string>

namespace kestrum {

// Asks the save question when the open plan is modified (Yes: save as, No: drop the changes).
// Then, when the plan is no longer marked modified, the file becomes the pending plan file and
// the plan window takes it up at once. False when the user kept the open plan (the save was
// cancelled): nothing is handed over.
bool UebergibPlan(const std::string& pfad);

// The same question before the plan file is written: saved afterwards, the open plan could take
// the very name just written (the plan window suggests its own file, which is the diet plan after
// an earlier hand-over) and the new plan would be lost. True when the open plan may be replaced.
bool PlanDarfWeichen();

}  // namespace kestrum
