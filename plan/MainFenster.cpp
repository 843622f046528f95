// The windows the plan window opens for its own rows: the pick list, the portion window, the
// picture window, and the recipe a window left pending.
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rezeptdatei.h"
#include "core/Start.h"
#include "platform/Dialoge.h"
#include "plan/LM_bild.h"
#include "plan/Lebensmittelwahl.h"
#include "plan/Main.h"
#include "plan/Portionen.h"
#include "plan/Portionsrechnung.h"
#include "platform/StringGrid.h"

#include <algorithm>
#include <optional>

namespace kestrum {

// The chosen food or amount is applied as soon as the window closes: focus changes alone are
// not reliable enough to trigger the activation handler.
// The choice goes into the row the window was opened for, wherever the cursor went meanwhile.
void TMain::OeffneLebensmittelwahl() {
    const int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    const std::string name = plan_.Zelle(2, r);
    // While the list is open the row waits for its choice, and its text is still a search: a
    // save, a report or a row command meanwhile ends it as any typing ends. Closed without a
    // choice, a food row shows its food again (as after a name that matches nothing).
    getippt_ = plan_.Lebensmittel(r) != 0 ? r : 0;
    getipptName_ = name;
    const std::string vorher = ZeilenInhalt(r);
    ZeigeLebensmittelwahl(this, [this, r, vorher, name] {
        if (GewaehltesLebensmittel != 0 && !AufGewaehlteZeile(r, vorher)) GewaehltesLebensmittel = 0;
        if (getippt_ == r && getipptName_ == name) {
            getippt_ = 0;
            if (GewaehltesLebensmittel == 0) NameDesLebensmittels(r, name);
        }
        FormActivate();
    });
}

void TMain::OeffnePortionen() {
    const int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    int i = plan_.Lebensmittel(r);
    if (i == 0) return;
    LebensmittelPuffer = LebensmittelTabelle[i];
    const std::string vorher = ZeilenInhalt(r);
    ZeigePortionen(this, [this, r, vorher] {
        if (GewaehlteMenge != 0 && !AufGewaehlteZeile(r, vorher)) GewaehlteMenge = 0;
        FormActivate();
    });
}

bool TMain::AufGewaehlteZeile(int r, const std::string& vorher) {
    // Moved, deleted or another food: one food's choice must not land in another food's row.
    if (ZeilenInhalt(r) != vorher) {
        ZeigeMeldung(TextOder(256, "The row this choice was made for has changed since the window was opened (it "
                                   "was moved, deleted or holds another food). Nothing was changed: open the window "
                                   "again from that row."));
        return false;
    }
    if (StringGrid1->Row() != r) StringGrid1->SetCurrent(StringGrid1->Col(), r);
    return true;
}

void TMain::Bild1Click() {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    Uebergabetext2 = plan_.Zelle(1, r);
    ZeigeLM_bild(this);
}
void TMain::Rezeptladen() {
    RecipeFile datei;
    try {
        datei = LadeRezeptdatei();
    } catch (const Fehler&) {
        // Reported once, not again at every activation.
        RezeptZumLaden.clear();
        throw;
    }
    std::optional<Rezeptblock> block = datei.Rezept(RezeptZumLaden);
    AngezeigteEnergie = -1;
    if (!block) return;  // stays pending
    std::vector<std::pair<int, const RezeptZutat*>> zutaten;
    for (const RezeptZutat& z : block->zutaten) {
        int i = SucheCode(z.code);
        if (CodeGefunden(i)) zutaten.emplace_back(i, &z);
    }
    RezeptZumLaden.clear();
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) r = 1;
    int n = static_cast<int>(zutaten.size());
    if (n == 0) return;
    // The ingredients are inserted at the cursor row; rows below move down, none is lost.
    if (std::max(plan_.LetzteZeile(), r - 1) + n > PlanZeilen) {
        ZeigeMeldung(Text(1197).empty() ? std::string("The recipe does not fit into the plan.") : Text(1197));
        return;
    }
    for (int k = 0; k < n; ++k) {
        int zeile = r + k;
        if (!plan_.ZeileEinfuegen(zeile)) return;
        plan_.SetzeLebensmittel(zeile, zutaten[static_cast<size_t>(k)].first);
        const RezeptZutat& z = *zutaten[static_cast<size_t>(k)].second;
        plan_.SetzeZelle(3, zeile, OhneEndLeer(OhneAnfLeer(z.menge)));
        plan_.SetzeZelle(4, zeile, z.portion);
        plan_.BerechneZeile(zeile);
    }
    ZeigePlan();
    SetzeGeaendert(true);
}

}  // namespace kestrum
