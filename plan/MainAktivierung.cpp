// The plan window's activation handler: takes up what other windows left in the pending values,
// in a fixed order, and brings the analysis box and the open charts up to date.
#include "core/Befehle.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "plan/Plandatei.h"
#include "fenster/Fenster.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>
#include <cctype>

namespace kestrum {

void TMain::FormActivate() {
    // A message box inside the handler re-activates the window: apply nothing twice.
    if (inAktivierung_) return;
    const QScopedValueRollback<bool> ende(inAktivierung_, true);

    // 1. The current recommendation file, without its extension.
    std::string rcd = Einstellungen.empfehlungsDatei;
    rcd = rcd.size() > 4 ? rcd.substr(0, rcd.size() - 4) : std::string();
    for (char& ch : rcd) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Label2->setText(VonCp1252(rcd));

    try {
        // 2. Group names.
        if (GruppennamenGeaendert == 'y') {
            QSignalBlocker b(ComboBox1);
            ComboBox1->clear();
            for (int i = 1; i <= AngeboteneGruppen(); ++i)
                ComboBox1->addItem(VonCp1252(EmpfehlungsTabelle[i].name));
            GruppennamenGeaendert = 'n';
        }
        {
            QSignalBlocker b(ComboBox1);
            int g = Personendaten.Empfehlungsgruppe;
            if (g >= 1 && g <= ComboBox1->count()) ComboBox1->setCurrentIndex(g - 1);
        }
        // 3. Days (at least 1: the totals divide by them).
        Personendaten.Tage = static_cast<uint16_t>(std::clamp(StrToIntVorgabe(ZuCp1252(Edit1->text()), 1), 1, 99));
        // 4.
        Sanduhr sanduhr;
        // 5. Portion column.
        if (StringGrid1->ColWidth(4) != Einstellungen.portionsSpalte)
            StringGrid1->SetColWidth(4, Einstellungen.portionsSpalte);
        // What another window left moves rows, fills the cursor row or replaces the plan: the
        // typing ends first.
        if (!RezeptZumLaden.empty() || !NeueUeberschrift.empty() || GewaehltesLebensmittel != 0 ||
            GewaehlteMenge != 0 || !DateiZumOeffnen.empty())
            TippenBeenden();
        // 6. Pending recipe.
        if (!RezeptZumLaden.empty()) Rezeptladen();
        // 7. Nutrient columns, after a change of the selection.
        std::vector<int> auswahl = AktuelleAuswahl();
        if (static_cast<int>(auswahl.size()) != SpaltenNaehrstoffe || auswahl != plan_.Auswahl()) {
            plan_.SetzeAuswahl(auswahl);
            SpaltenNaehrstoffe = plan_.AnzahlNaehrstoffe();
            BaueSpalten();
            AngezeigteEnergie = -1;
            AllesNeuBerechnen = "ja";
            gezeigteBox_ = Analysebox{};
            ListBox1->clear();
            StringGrid1->SetCurrent(StringGrid1->Col(), 1);
        }
        int r = StringGrid1->Row();
        if (r < 1 || r > PlanZeilen) r = 1;
        // 8. Pending heading, inserted at the cursor row.
        if (!NeueUeberschrift.empty()) {
            std::string u = NeueUeberschrift;
            NeueUeberschrift.clear();
            if (plan_.UeberschriftEinfuegen(r, u)) {
                ZeigePlan();
                SetzeGeaendert(true);
            }
        }
        // 9. Pending food: name and code, and the row's values for the amount it holds.
        if (GewaehltesLebensmittel != 0) {
            int i = GewaehltesLebensmittel;
            GewaehltesLebensmittel = 0;
            if (CodeGefunden(i)) {
                // The row's own food found again is no change: its amount and portion text stay.
                const std::string vorher = ZeilenInhalt(r);
                const std::string portion = plan_.Zelle(4, r);
                const bool derselbe = plan_.Zelle(1, r) == LebensmittelTabelle[i].code;
                plan_.SetzeLebensmittel(r, i);
                if (FoodFrequencyModus()) {
                    std::string g = OhneAnfLeer(ZahlToStr(LebensmittelTabelle[i].normalportion, 6, 0));
                    plan_.SetzeZelle(2, r, LebensmittelTabelle[i].name + " (" + g + " g)");
                    plan_.SetzeZelle(3, r, "0");
                    plan_.BerechneZeile(r);
                } else if (derselbe) {
                    plan_.SetzeZelle(4, r, portion);
                }
                ZeigeZeile(r);
                StringGrid1->SetCurrent(3, r);
                if (ZeilenInhalt(r) != vorher) SetzeGeaendert(true);
            }
        }
        // 10. Pending amount with its portion text.
        if (GewaehlteMenge != 0) {
            std::string alt = plan_.Zelle(3, r);
            plan_.SetzeZelle(3, r, std::to_string(GewaehlteMenge));
            plan_.SetzeZelle(4, r, Uebergabetext2);
            plan_.BerechneZeile(r);
            GewaehlteMenge = 0;
            ZeigeZeile(r);
            StringGrid1->SetCurrent(alt == "0" ? 3 : 2, std::min(r + 1, PlanZeilen));
            SetzeGeaendert(true);
        }
        // 11. Pending plan file.
        if (!DateiZumOeffnen.empty()) {
            std::string pfad = DateiZumOeffnen;
            DateiZumOeffnen.clear();
            // A plan that cannot be read is reported here, and the box below still shows the
            // plan in the window (a missing file named on the command line left it empty).
            try {
                LiesPlanDatei(pfad);
            } catch (const Fehler& e) {
                ZeigeFehler(e.what());
            }
        }
        // 12. Recompute every row.
        if (AllesNeuBerechnen == "ja") {
            plan_.BerechneAlle();
            ZeigePlan();
            AllesNeuBerechnen = "nein";
        }
        // 13. Analysis box and charts.
        Anzeige();
    } catch (const Fehler& e) {
        // What was applied stays applied; the user learns why the rest was not.
        ZeigeFehler(e.what());
    }
    // 14. (Not while the days are being typed: the next digit belongs to the days field.)
    if (!Edit1->hasFocus()) StringGrid1->setFocus();
}

void TMain::Anzeige() {
    int r = StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) r = 1;
    if (Anzeigemodus == "ZA") AktuelleZeile = static_cast<uint16_t>(r);
    for (size_t i = 0; i < modusKnoepfe_.size(); ++i) {
        static const char* const modi[] = {"GA", "G%", "EA", "ZA", "NA"};
        modusKnoepfe_[i]->setChecked(Anzeigemodus == modi[i]);
    }
    Analysebox box = BaueAnalysebox(Anzeigemodus, plan_, r);
    int feste = box.sichtbar ? 1 : 4;
    if (StringGrid1->FixedCols() != feste) {
        int c = StringGrid1->Col();
        StringGrid1->SetFixedCols(feste);
        StringGrid1->SetCurrent(c, r);
    }
    ListBox1->setVisible(box.sichtbar);
    // The charts show the plan totals, which change with the box hidden too.
    if (!MussNeuAufbauen(box, gezeigteBox_, AngezeigteEnergie)) return;
    if (box.sichtbar) {
        ListBox1->clear();
        for (const std::string& z : box.zeilen) ListBox1->addItem(VonCp1252(z));
    }
    if (GrafikOffen == 'y') FuehreBefehlAus(befehle::GrafikNeuZeichnen);
    if (GrafikNOffen == 'y') FuehreBefehlAus(befehle::RankingNeuZeichnen);
}

}  // namespace kestrum
