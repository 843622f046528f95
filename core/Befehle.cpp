#include "core/Befehle.h"
#include <map>

namespace kestrum {

static std::map<std::string, Befehl>& befehlstabelle() {
    static std::map<std::string, Befehl> tabelle;
    return tabelle;
}

BefehlsRegistrierung::BefehlsRegistrierung(const std::string& name, Befehl befehl) {
    RegistriereBefehl(name, std::move(befehl));
}

BefehlsRegistrierung::BefehlsRegistrierung(const std::string& name, std::function<void()> befehl) {
    RegistriereBefehl(name, std::move(befehl));
}

void RegistriereBefehl(const std::string& name, std::function<void()> befehl) {
    RegistriereBefehl(name, Befehl([f = std::move(befehl)](const Befehlsargumente&) { f(); }));
}

void RegistriereBefehl(const std::string& name, Befehl befehl) { befehlstabelle()[name] = std::move(befehl); }

bool BefehlVorhanden(const std::string& name) { return befehlstabelle().count(name) != 0; }

bool FuehreBefehlAus(const std::string& name, const Befehlsargumente& argumente) {
    auto it = befehlstabelle().find(name);
    if (it == befehlstabelle().end()) return false;
    it->second(argumente);
    return true;
}

std::vector<std::string> RegistrierteBefehle() {
    std::vector<std::string> namen;
    for (const auto& [name, befehl] : befehlstabelle()) namen.push_back(name);
    return namen;
}

}  // namespace kestrum
