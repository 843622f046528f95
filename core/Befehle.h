#pragma once
// Commands that one module offers to the windows of another (the plan window's menu opens
// the windows of every subsystem). A module registers its commands from a static object;
// the caller runs them by name (a constant of core/Befehlsnamen.h, used on both sides) and
// learns whether the command exists yet. A command that needs inputs takes them as arguments.
#include "core/Befehlsnamen.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrum {

using Befehlsargumente = std::vector<std::string>;
using Befehl = std::function<void(const Befehlsargumente&)>;

struct BefehlsRegistrierung {
    BefehlsRegistrierung(const std::string& name, Befehl befehl);
    BefehlsRegistrierung(const std::string& name, std::function<void()> befehl);
};

void RegistriereBefehl(const std::string& name, Befehl befehl);
void RegistriereBefehl(const std::string& name, std::function<void()> befehl);
bool BefehlVorhanden(const std::string& name);
// Runs the command and returns true, or returns false when no module offers it.
bool FuehreBefehlAus(const std::string& name, const Befehlsargumente& argumente = {});
// Every registered name, sorted (for the test that every menu entry leads somewhere).
std::vector<std::string> RegistrierteBefehle();

// The whole table, to be put back later: a test stands in for commands and restores them.
struct Befehlstabelle;
class BefehleSichern {
public:
    BefehleSichern();
    ~BefehleSichern();
    BefehleSichern(const BefehleSichern&) = delete;
    BefehleSichern& operator=(const BefehleSichern&) = delete;

private:
    Befehlstabelle* gesichert_;
};

// Announcements: a module says that something changed, without knowing who cares; every module
// that registered for it follows (in the order of registration).
namespace ereignisse {
// The settings record changed (energy unit, portion column, selection): the windows that show
// nutrients rebuild.
inline constexpr const char* EinstellungenGeaendert = "EinstellungenGeaendert";
// The plan window started a new plan or opened one: person data and rows are another plan's,
// so windows that show the person or the plan take them up.
inline constexpr const char* PlanGewechselt = "PlanGewechselt";
// A window changed the person data of the open plan (age, height, weight, sex, activity).
inline constexpr const char* PersonGeaendert = "PersonGeaendert";
// The food table was replaced or changed (editor saved, imports, recipes saved or recomputed):
// windows that show foods or values computed from them recompute.
inline constexpr const char* LebensmittelGeaendert = "LebensmittelGeaendert";
}  // namespace ereignisse
struct BeobachterRegistrierung {
    BeobachterRegistrierung(const std::string& ereignis, std::function<void()> folge);
};
void Melde(const std::string& ereignis);

}  // namespace kestrum
