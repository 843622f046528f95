/*
 * Keeps two process-wide tables: command names mapped to handlers, and event names mapped to lists
 * of callbacks. Each table is a static inside a function, so it is built on first use and static
 * registration objects in any translation unit can fill it, whatever the initialization order.
 * Registering a name again replaces its handler. Running a command looks it up and reports whether
 * it was found. BefehleSichern copies the command table when it is constructed and moves that copy
 * back when it is destroyed.
 */
#include "core/Befehle.h"
#include <map>

namespace kestrum {

struct Befehlstabelle {
    std::map<std::string, Befehl> befehle;
};

static std::map<std::string, Befehl>& befehlstabelle() {
    static Befehlstabelle tabelle;
    return tabelle.befehle;
}

static std::map<std::string, std::vector<std::function<void()>>>& beobachter() {
    static std::map<std::string, std::vector<std::function<void()>>> tabelle;
    return tabelle;
}

BefehlsRegistrierung::BefehlsRegistrierung(const std::string& name, Befehl befehl) {
    RegistriereBefehl(name, std::move(befehl));
}

BefehlsRegistrierung::BefehlsRegistrierung(const std::string& name, std::function<void()> befehl) {
    RegistriereBefehl(name, std::move(befehl));
}

void RegistriereBefehl(const std::string& name, std::function<void()> befehl) {
    // The argument-less form is wrapped, so callers may pass arguments that it ignores.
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

BefehleSichern::BefehleSichern() : gesichert_(new Befehlstabelle{befehlstabelle()}) {}

BefehleSichern::~BefehleSichern() {
    // Commands registered while the guard lived are dropped together with the rest of the table.
    befehlstabelle() = std::move(gesichert_->befehle);
    delete gesichert_;
}

BeobachterRegistrierung::BeobachterRegistrierung(const std::string& ereignis, std::function<void()> folge) {
    beobachter()[ereignis].push_back(std::move(folge));
}

void Melde(const std::string& ereignis) {
    auto it = beobachter().find(ereignis);
    if (it == beobachter().end()) return;
    for (const auto& f : it->second) f();
}

}  // namespace kestrum
