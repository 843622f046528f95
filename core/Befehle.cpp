#include "core/Befehle.h"
#include <map>

namespace kestrum {

static std::map<std::string, Befehl>& befehle() {
    static std::map<std::string, Befehl> tabelle;
    return tabelle;
}

BefehlsRegistrierung::BefehlsRegistrierung(const std::string& name, Befehl befehl) {
    RegistriereBefehl(name, std::move(befehl));
}

void RegistriereBefehl(const std::string& name, Befehl befehl) { befehle()[name] = std::move(befehl); }

bool BefehlVorhanden(const std::string& name) { return befehle().count(name) != 0; }

bool FuehreBefehlAus(const std::string& name) {
    auto it = befehle().find(name);
    if (it == befehle().end()) return false;
    it->second();
    return true;
}

}  // namespace kestrum
