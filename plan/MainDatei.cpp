// The plan window's file commands: New, Open, Save, Save as, the recent files and the plan
// information text. A plan is read into a new model and adopted only when the whole file was
// read, so a failed open leaves the open plan, its name and its modified mark as they were.
#include "core/Anthro.h"
#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lesebericht.h"
#include "core/Person.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "fenster/Fenster.h"
#include "plan/Plandatei.h"
#include "platform/Anwendung.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <filesystem>

namespace kestrum {

namespace {
constexpr const char* kPlanFilter = "Plan (*.epl);;All files (*)";

std::string Dialogtitel(int n, const char* vorgabe) {
    std::string t = Meldungstext(n, vorgabe);
    std::string s;
    for (char c : t)
        if (c != '&') s += c;
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

namespace {
// File names come from the file system in its own encoding, not in the code page of the texts.
QString Pfadtext(const std::string& pfad) { return QString::fromLocal8Bit(pfad.c_str()); }
}  // namespace

void TMain::SetzeTitel() {
    setWindowTitle(VonCp1252(Text(48) + " ") + Pfadtext(dateiname_) + VonCp1252("  " + Personendaten.PlanInfo));
}

void TMain::DateiListe() {
    for (int i = 1; i <= 4; ++i) {
        QAction* a = Zuletzt[static_cast<size_t>(i - 1)];
        const std::string& pfad = Einstellungen.planDateien[i];
        a->setText(Pfadtext(DateiListeBeschriftung(i, pfad)));
        a->setData(VonCp1252(pfad));
        a->setVisible(!pfad.empty());
    }
}

void TMain::Dateilesen() {
    // Fields the file does not give are a new plan's (the reader's), never those of the plan
    // open before.
    Planinhalt neu{PlanModell(plan_.Auswahl()), {}, {}, false, false, 0, {}};
    LiesPlan(OeffnenDateiname, neu);
    plan_ = std::move(neu.plan);
    Personendaten = neu.person;
    if (neu.mitAnthro) UebernehmeAnthro(neu.anthro);
    // Another plan's child must not pass for this plan's one.
    else StandardKind();
    dateiname_ = OeffnenDateiname;
    lesebericht_ = std::move(neu.bericht);
    {
        QSignalBlocker b(Edit1);
        Edit1->setValue(std::clamp<int>(Personendaten.Tage, 1, 99));
    }
    {
        QSignalBlocker b(ComboBox1);
        int g = Personendaten.Empfehlungsgruppe;
        if (g >= 1 && g <= ComboBox1->count()) ComboBox1->setCurrentIndex(g - 1);
    }
    AllesNeuBerechnen = "ja";
    AngezeigteEnergie = -1;
    fuehrung_ = false;
    ZeigePlan();
    SetzeGeaendert(false);
    StringGrid1->SetCurrent(StringGrid1->Col(), 1);
    SetzeTitel();
    Melde(ereignisse::PlanGewechselt);
    if (neu.anthroUnlesbar && lesebericht_.Anzahl() == 1)
        ZeigeMeldung(Ersetze(TextOder(254, "The child data (measurements) of the plan file \"%1\" cannot be read. "
                                           "The plan was opened with the child data of a new plan."),
                             {ZuCp1252(Pfadtext(dateiname_))}));
    else
        ZeigeLesebericht(lesebericht_);
}

void TMain::ZeigeTageUndGruppe() {
    {
        QSignalBlocker b(Edit1);
        Edit1->setValue(std::clamp<int>(Personendaten.Tage, 1, 99));
    }
    QSignalBlocker b(ComboBox1);
    int g = Personendaten.Empfehlungsgruppe;
    if (g >= 1 && g <= ComboBox1->count()) ComboBox1->setCurrentIndex(g - 1);
}

void TMain::LiesPlanDatei(const std::string& pfad) {
    std::string alt = OeffnenDateiname;
    OeffnenDateiname = pfad;
    try {
        Dateilesen();
    } catch (...) {
        OeffnenDateiname = alt;
        throw;
    }
    if (dateiname_ != pfad) OeffnenDateiname = alt;  // cancelled
}

void TMain::SpeichereNach(const std::string& pfad) {
    TippenBeenden();  // the file gets the food's name, not a search text
    // Over the file it was read from, what the plan could not hold as it stood goes only when
    // the user says so; No writes nothing and the plan stays marked.
    if (pfad == dateiname_ && !DarfWenigerSchreiben(lesebericht_, ZuCp1252(Pfadtext(pfad)))) return;
    SchreibePlan(pfad, plan_, Personendaten, AnthroZeilenFelder());
    lesebericht_.Leeren();
    dateiname_ = pfad;
    SetzeGeaendert(false);
    SetzeTitel();
    NeuerLetzterPlan(Einstellungen.planDateien, pfad);
    DateiListe();
    Bewacht([] { SpeichereEinstellungen(); });
}

void TMain::Speichern2Click() {
    if (dateiname_.empty()) {
        Speichernunter1Click();
        return;
    }
    SpeichereNach(dateiname_);
}

void TMain::Speichernunter1Click() {
    std::string vorschlag = dateiname_.empty() ? Einstellungen.letzterOrdner : dateiname_;
    auto pfad = Dlg().DateiSpeichern(Dialogtitel(505, "Save &as..."), vorschlag, kPlanFilter);
    if (!pfad || pfad->empty()) return;
    std::string p = *pfad;
    if (std::filesystem::path(p).extension().empty()) p += ".epl";
    SpeichereNach(p);
}

void TMain::Neu1Click() {
    if (FrageSpeichernRegelA()) {
        plan_.Leeren();
        SetzeGeaendert(false);
        // The empty plan guides as at start-up.
        fuehrung_ = true;
        ZeigePlan();
        StringGrid1->SetCurrent(StringGrid1->Col(), 1);
        dateiname_.clear();
        lesebericht_.Leeren();
        StandardPerson();
        DateiListe();
        setWindowTitle(VonCp1252(Text(46)));
        {
            QSignalBlocker b(Edit1);
            Edit1->setValue(std::clamp<int>(Personendaten.Tage, 1, 99));
        }
        Personendaten.PlanInfo.clear();
        {
            QSignalBlocker b(ComboBox1);
            if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
        }
        ListBox1->clear();
        gezeigteBox_ = Analysebox{};
        // An open chart shows the plan's totals: now those of the empty plan.
        if (GrafikOffen == 'y') FuehreBefehlAus(befehle::GrafikNeuZeichnen);
        if (GrafikNOffen == 'y') FuehreBefehlAus(befehle::RankingNeuZeichnen);
        Melde(ereignisse::PlanGewechselt);
    }
    StringGrid1->setFocus();
}

void TMain::ffnen1Click() {
    if (!FrageSpeichernRegelA()) return;
    auto pfad = Dlg().DateiOeffnen(Dialogtitel(503, "&Open..."), Einstellungen.letzterOrdner, kPlanFilter);
    if (!pfad || pfad->empty()) return;
    SetzeLetztenOrdner(Einstellungen.letzterOrdner, std::filesystem::path(*pfad).parent_path().string());
    LiesPlanDatei(*pfad);
    if (dateiname_ == *pfad) {
        NeuerLetzterPlan(Einstellungen.planDateien, *pfad);
        DateiListe();
    }
    FormActivate();
}

void TMain::NClick(int n) {
    if (n < 1 || n > 4 || Einstellungen.planDateien[n].empty()) return;
    const std::string gewaehlt = Einstellungen.planDateien[n];
    TippenBeenden();
    // Replacing a changed plan asks first, and, as Exit and Close, lets the user keep it. No
    // keeps the mark until the chosen plan has really replaced this one.
    if (Geaendert()) {
        const Knopf k = FrageJaNeinAbbrechen(Text(45));
        if (k == Knopf::Abbrechen) return;
        if (k == Knopf::Ja) {
            Speichern2Click();
            if (Geaendert()) return;  // the save failed or was cancelled
        }
    }
    // Only a plan that was opened goes to the top of the list; a save put its own file first,
    // so the chosen one is found by its name again.
    LiesPlanDatei(gewaehlt);
    if (dateiname_ == gewaehlt) {
        int i = 1;
        while (i <= 4 && Einstellungen.planDateien[i] != gewaehlt) ++i;
        if (i <= 4) WaehleLetztenPlan(Einstellungen.planDateien, i);
        else NeuerLetzterPlan(Einstellungen.planDateien, gewaehlt);
        DateiListe();
    }
    FormActivate();
}

void TMain::TextzumPlan1Click() {
    auto text = Dlg().Eingabe(Text(248), Text(249), Personendaten.PlanInfo);
    if (!text || *text == Personendaten.PlanInfo) return;
    Personendaten.PlanInfo = *text;
    SetzeTitel();
    SetzeGeaendert(true);
    MeldePerson();
}

}  // namespace kestrum
