#pragma once
// Commands that one module offers to the windows of another (the plan window's menu opens
// the windows of every subsystem). A module registers its commands from a static object;
// the caller runs them by name and learns whether the command exists yet.
#include <functional>
#include <string>

namespace kestrum {

using Befehl = std::function<void()>;

struct BefehlsRegistrierung {
    BefehlsRegistrierung(const std::string& name, Befehl befehl);
};

void RegistriereBefehl(const std::string& name, Befehl befehl);
bool BefehlVorhanden(const std::string& name);
// Runs the command and returns true, or returns false when no module offers it.
bool FuehreBefehlAus(const std::string& name);

}  // namespace kestrum
