/*
 * Replaces the whole food table. UebernimmTabelle checks the size and can carry each old entry's
 * source mark and picture flag over to the new entry with the same code. It writes the file before
 * touching memory, then moves the entries into slots 1..n and clears the old slots beyond n.
 * TabelleGewechselt then closes the pick list and resets the chosen food and hit count, because
 * food numbers held elsewhere still index the old table.
 */
#include "fooddb/ReferenzWechsel.h"

#include "core/Fehler.h"
#include "core/Global.h"
#include "plan/Lebensmittelwahl.h"

#include <unordered_map>

namespace kestrum {

std::vector<lebensmittel_typ> TabellenKopie() {
    return std::vector<lebensmittel_typ>(LebensmittelTabelle.begin(),
                                         LebensmittelTabelle.begin() + std::max(LebensmittelAnzahl, 0));
}

void UebernimmTabelle(std::vector<lebensmittel_typ> neu, bool markenBehalten) {
    // Checked before the file is written, so an oversized table leaves both file and memory
    // unchanged.
    if (neu.size() > static_cast<size_t>(MaxLebensmittel))
        throw BereichsFehler("The food table holds at most " + std::to_string(MaxLebensmittel) + " foods.");
    if (markenBehalten) {
        std::unordered_map<std::string, const lebensmittel_typ*> alt;
        alt.reserve(static_cast<size_t>(std::max(LebensmittelAnzahl, 0)));
        for (int i = 1; i <= LebensmittelAnzahl; ++i) alt.emplace(LebensmittelTabelle[i].code, &LebensmittelTabelle[i]);
        for (auto& l : neu) {
            auto it = alt.find(l.code);
            if (it == alt.end()) continue;
            l.quelle = it->second->quelle;
            l.bild = it->second->bild;
        }
    }
    SchreibeLebensmitteldatei(Programmordner + "bls.dat", neu, Programmordner + "bls.bak");
    // The file now holds the table in memory whole.
    BlsLueckeHinnehmen();
    const int alt = LebensmittelAnzahl;
    LebensmittelAnzahl = static_cast<int>(neu.size());
    for (int i = 1; i <= LebensmittelAnzahl; ++i) LebensmittelTabelle[i] = std::move(neu[static_cast<size_t>(i - 1)]);
    // Without this, a shorter new table would leave old foods in the slots past
    // LebensmittelAnzahl.
    for (int i = LebensmittelAnzahl + 1; i <= alt; ++i) LebensmittelTabelle[i] = lebensmittel_typ{};
    LebensmittelstandErhoehen();
    TabelleGewechselt();
    Melde(ereignisse::LebensmittelGeaendert);
}

void TabelleGewechselt() {
    if (TLebensmittelwahl* w = Einzelfenster<TLebensmittelwahl>::Instanz()) {
        // Its opener no longer waits for a choice from the old table.
        w->BeimSchliessen = nullptr;
        w->close();
    }
    GewaehltesLebensmittel = 0;
    Trefferzahl = 1;
}

}  // namespace kestrum
