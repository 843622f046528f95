#include "plan/PlanAlsRezept.h"

#include "core/Befehle.h"
#include "core/Dokumentausgabe.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Rtf.h"
#include "core/Start.h"
#include "plan/Auswertungen.h"
#include "plan/Main.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Dialoge.h"
#include "platform/StringGrid.h"

#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <vector>

namespace kestrum {

namespace {

bool IstRezeptOderGericht(const std::string& code) {
    return !code.empty() && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

// A menu caption as a message names it: without its access key mark and its dots.
std::string Menuepunkt(const std::string& beschriftung) {
    std::string s;
    for (char c : beschriftung)
        if (c != '&') s += c;
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string OhneLeerzeichen(const std::string& s) {
    std::string t;
    for (char c : s)
        if (c != ' ') t += c;
    return t;
}

}  // namespace

PlanRezept PlanAlsRezept(const PlanModell& plan) {
    PlanRezept r;
    int letzte = 0;
    for (int z = 1; z <= PlanZeilen; ++z)
        if (!plan[z].code.empty()) letzte = z;
    double alle = 0;
    for (int z = 1; z <= PlanZeilen; ++z) {
        if (z <= letzte && IstRezeptOderGericht(plan[z].code)) r.abgelehnt = true;
        alle += StrToZahlLeer0(plan[z].menge);
    }
    if (alle > MaxRezeptgewicht) r.abgelehnt = true;
    if (r.abgelehnt) return r;

    std::vector<double> summe(MaxNaehrstoffe + 1, 0.0);
    for (int z = 1; z <= PlanZeilen; ++z) {
        const int i = plan.Lebensmittel(z);
        if (i == 0) {
            if (!plan[z].code.empty())
                r.ausgelassen.push_back((plan[z].name.empty() ? std::string() : plan[z].name + " ") + "(" +
                                        plan[z].code + ")");
            continue;
        }
        const double a = StrToZahlLeer0(plan[z].menge);
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        r.zutaten.push_back({plan[z].menge, l.code, l.name, plan[z].portion});
        r.gewicht += a;
        for (int k = 1; k <= MaxNaehrstoffe; ++k) summe[static_cast<size_t>(k)] += a * l.wert[k] / 100.0;
    }
    // The weight is that of the rows written, so the header and its ingredients agree.
    if (r.gewicht > 0)
        for (int k = 1; k <= MaxNaehrstoffe; ++k)
            r.wert[k] = static_cast<float>(summe[static_cast<size_t>(k)] * 100.0 / r.gewicht);
    return r;
}

std::string Rezeptname(const std::string& eingabe) {
    std::string s = eingabe.substr(0, MaxRezeptname);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

bool EigenesRezeptVorhanden(const std::string& name) {
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        if (!l.code.empty() && l.code[0] == '_' && l.name == name) return true;
    }
    return false;
}

std::string SpeichereRezept(const PlanRezept& rezept, const std::string& name) {
    if (rezept.abgelehnt || !(rezept.gewicht > 0)) return {};
    if (LebensmittelAnzahl >= MaxLebensmittel)
        throw BereichsFehler("The food table is full (" + std::to_string(MaxLebensmittel) + " foods).");
    // The code first: a name whose code cannot be made must leave the recipe file as it was.
    const std::string code = NeuerRezeptCode(name);
    if (code.empty()) return {};

    // Two files make one recipe: when the food table cannot be stored, the recipe file gets its
    // old content back, so no block names a food that the table does not hold.
    const std::string rezepte = Programmordner + Rezeptdateiname;
    const bool warDa = DateiExistiert(rezepte);
    const std::string vorher = warDa ? LiesDateiText(rezepte) : std::string();
    HaengeRezeptzeilenAn(PlanRezeptZeilen(rezept.gewicht, code, name, rezept.zutaten), true);

    lebensmittel_typ l;
    l.code = code;
    l.name = name;
    l.wert = rezept.wert;
    LebensmittelTabelle[++LebensmittelAnzahl] = l;
    SortiereLebensmittel(LebensmittelAnzahl);
    try {
        SpeichereBls();
    } catch (const EinAusgabeFehler&) {
        // The table was sorted with one new code in it: taking it out gives the old order.
        const int i = SucheCode(code);
        for (int k = i; k < LebensmittelAnzahl; ++k) LebensmittelTabelle[k] = std::move(LebensmittelTabelle[k + 1]);
        LebensmittelTabelle[LebensmittelAnzahl--] = lebensmittel_typ{};
        try {
            if (warDa) SchreibeDateiSicher(rezepte, vorher);
            else std::filesystem::remove(rezepte);
        } catch (const std::exception&) {
            // The first failure is the one to report; the block then stays without its food.
        }
        throw;
    }
    Melde(ereignisse::LebensmittelGeaendert);
    return code;
}

std::vector<std::string> Rezeptzusammensetzung(const RecipeFile& datei, int i) {
    const lebensmittel_typ& l = LebensmittelTabelle[i];
    std::vector<std::string> z = {Text(109), l.name, ""};
    std::optional<size_t> kopf = datei.FindeRezept(l.code);
    if (!kopf) return z;
    std::vector<std::string> fehlen;
    for (const RezeptZutat& zutat : datei.Zutaten(*kopf)) {
        const int j = zutat.code.empty() ? 0 : SucheCode(zutat.code);
        const std::string menge = OhneLeerzeichen(zutat.menge) + " g ";
        // Named below the list, so the composition shows every line the recipe holds.
        if (!CodeGefunden(j)) fehlen.push_back(menge + zutat.name + (zutat.code.empty() ? "" : " (" + zutat.code + ")"));
        else z.push_back(menge + LebensmittelTabelle[j].name);
    }
    if (!fehlen.empty()) {
        z.push_back("");
        z.push_back(TextOder(314, "Not in the food table:"));
        z.insert(z.end(), fehlen.begin(), fehlen.end());
    }
    return z;
}

namespace {

// Each group is a table of its own, so that a long portion text wraps inside its cell instead of
// pushing the answer scales out of their columns. Its title, its heads and every row but the last
// keep with the next (\keepn in each cell), so that the word processor moves a group that does
// not fit to the next page whole; the head rows are also marked as heads (\trhdr) for a word
// processor that repeats them when a group is longer than a page. Cell edges in twips from the
// left margin; the last ends at the text width (11906 - 2 x 1133). The answer columns are
// centred where the earlier tab stops were.
constexpr int FragebogenSpalten[] = {5250, 6750, 8250, 9640};

struct FragebogenZeile {
    std::vector<std::string> zellen;  // one cell: the title across the table
    bool kopf = false, rahmen = true;
};

// Top and bottom rules on every cell, the outer edges on the first and last: the box with a
// line between rows, no rules between the columns.
std::string FragebogenRtf(const FragebogenZeile& z, bool mitNaechster) {
    std::string d = "\\trowd\\trgaph108\\trleft-108\\trkeep";
    if (z.kopf) d += "\\trhdr";
    const std::string linie = "\\brdrs\\brdrw15 ";
    const bool titel = z.zellen.size() == 1;
    for (size_t i = titel ? std::size(FragebogenSpalten) - 1 : 0; i < std::size(FragebogenSpalten); ++i) {
        if (z.rahmen && !titel) {
            d += "\\clbrdrt" + linie + "\\clbrdrb" + linie;
            if (i == 0) d += "\\clbrdrl" + linie;
            if (i + 1 == std::size(FragebogenSpalten)) d += "\\clbrdrr" + linie;
        }
        d += "\\clvertalc\\cellx" + std::to_string(FragebogenSpalten[i]);
    }
    d += " ";
    for (size_t i = 0; i < z.zellen.size(); ++i)
        d += std::string("\\pard\\intbl") + (mitNaechster ? "\\keepn" : "") + (i == 0 && !titel ? "\\ql " : "\\qc ") +
             z.zellen[i] + "\\cell ";
    return d + "\\row ";
}

}  // namespace

std::string Fragebogen(const std::vector<std::string>& zeilen) {
    std::string d = std::string(AuswertungRtfKopf) + "\\fs24 \\qc\\b " + Text(403) + "\\b0\\par\\par \\pard \\qc " +
                    Text(404);
    // The rows of the table being built; a paragraph after a table needs a \pard first, or it
    // would join the table.
    std::vector<FragebogenZeile> tabelle;
    bool inGruppe = false;
    auto ausgeben = [&] {
        for (size_t i = 0; i < tabelle.size(); ++i) d += FragebogenRtf(tabelle[i], inGruppe && i + 1 < tabelle.size());
        if (!tabelle.empty()) d += "\\pard ";
        tabelle.clear();
    };
    for (const std::string& zeile : zeilen) {
        if (!zeile.empty() && zeile[0] == 'a') break;
        const std::string menge = OhneEndLeer(OhneAnfLeer(TabFeld(zeile, 1)));
        const std::string code = TabFeld(zeile, 2);
        const std::string name = TabFeld(zeile, 3);
        const std::string portion = TabFeld(zeile, 4);
        if (name.empty()) {
            // A blank line is a blank row of its group, so the group stays one table.
            if (inGruppe) {
                tabelle.push_back({{"", "", "", ""}});
            } else {
                ausgeben();
                d += "\\par ";
            }
        } else if (menge != "0") {
            ausgeben();
            d += "\\par \\pard \\par ";
            // The title is the first head row, with the blank line under it.
            tabelle.push_back({{"\\b " + RtfText(name) + "\\b0\\par"}, true, false});
            tabelle.push_back({{Text(405), TextOder(364, "per day"), TextOder(365, "per week"), TextOder(366, "per month")}, true});
            inGruppe = true;
        } else {
            std::string text = RtfText(portion.empty() ? name : portion);
            const int i = SucheCode(code);
            if (CodeGefunden(i))
                text += " (" + FestZahl(std::nearbyint(LebensmittelTabelle[i].normalportion), 0, 0, '.') + " g)";
            tabelle.push_back({{text, "1 2 3 4 5 6", "1 2 3 4 5 6", "1 2 3"}, false, inGruppe});
        }
    }
    const bool tabelleAmEnde = !tabelle.empty();
    ausgeben();
    if (tabelleAmEnde) d += "\\par ";
    // The closing keeps the document's braces balanced; ZeigeRtf adds the final one.
    return d + Text(407) + "\\line " + Text(408) + "\\line " + Text(409) + " \\par \\pard \\par \\pard\\par \\pard\\par ";
}

std::string FoodFrequencyArbeitskopie() {
    const std::string vorlage = Programmordner + FoodFrequencyDateiname;
    const std::string kopie = Programmordner + FoodFrequencyKopie;
    std::string inhalt = DateiExistiert(vorlage) ? LiesDateiText(vorlage) : std::string();
    std::error_code ec;
    std::filesystem::remove(kopie, ec);
    SchreibeDateiSicher(kopie, inhalt);
    return kopie;
}

// --- Plan-window commands ---

namespace {

void PlanAlsRezeptBefehl() {
    if (!Main) return;
    // Worked on a copy: the open plan, its headings and its modified mark stay as they are
    // whatever the user answers.
    PlanModell kopie = Main->Plan();
    kopie.LeereZeilenLoeschen(false);
    const PlanRezept rezept = PlanAlsRezept(kopie);
    if (rezept.abgelehnt) {
        ZeigeMeldung(Text(101));
        return;
    }
    if (!(rezept.gewicht > 0)) return;
    auto eingabe = Dlg().Eingabe(Text(103), Text(104), "");
    if (!eingabe) return;
    // Blanks alone are no name, as for every food of the table.
    auto ohneName = [](const std::string& n) { return n.find_first_not_of(' ') == std::string::npos; };
    std::string name = Rezeptname(*eingabe);
    if (!ohneName(name) && EigenesRezeptVorhanden(name)) {
        ZeigeMeldung(Text(498));
        eingabe = Dlg().Eingabe(Text(103), Text(104), name);
        if (!eingabe) return;
        name = Rezeptname(*eingabe);
    }
    if (ohneName(name)) return;
    const std::string code = SpeichereRezept(rezept, name);
    // The recipe window is not opened from here: its menu command starts a new plan first, which
    // would replace this one unasked. The message names that command by the menu's captions.
    if (code.empty()) return;
    std::string meldung = Ersetze(TextOder(1137, "The plan was saved as a recipe: %1 %2. It is a food of the table "
                                                 "now; the recipe window under %3 shows its ingredients."),
                                  {code, name, Menuepunkt(TextOder(531, "F&oods")) + " > " +
                                                   Menuepunkt(TextOder(539, "Change a re&cipe..."))});
    // Rows of foods the table lacks have no values to give the recipe; they are not in it.
    if (!rezept.ausgelassen.empty()) {
        meldung += "\n" + TextOder(314, "Not in the food table:");
        for (const std::string& a : rezept.ausgelassen) meldung += "\n" + a;
    }
    ZeigeMeldung(meldung);
}

void RezeptzusammensetzungBefehl() {
    if (!Main) return;
    const int r = Main->StringGrid1->Row();
    if (r < 1 || r > PlanZeilen) return;
    const int i = Main->Plan().Lebensmittel(r);
    if (i == 0 || !IstRezeptOderGericht(LebensmittelTabelle[i].code)) return;
    const std::vector<std::string> zeilen = Rezeptzusammensetzung(LadeRezeptdatei(), i);
    Main->ListBox2->clear();
    for (const std::string& z : zeilen) Main->ListBox2->addItem(VonCp1252(z));
    Main->ListBox2->show();
    Main->ListBox2->raise();
    Main->BitBtn1->show();
    Main->BitBtn1->raise();
}

void FoodFrequency(bool arbeitskopie) {
    if (!Main) return;
    if (Main->FrageSpeichernRegelA()) {
        // New clears every cell, puts the cursor on row 1 and sets the new-plan defaults.
        Main->Neu1Click();
        const std::string pfad = arbeitskopie ? FoodFrequencyArbeitskopie() : Programmordner + FoodFrequencyDateiname;
        Main->OeffnenDateiname = pfad;
        if (DateiExistiert(pfad)) Main->Dateilesen();
        ZeigeMeldung(Text(arbeitskopie ? 272 : 273));
        if (arbeitskopie) Main->StringGrid1->SetCurrent(3, 3);
    }
    Main->FormActivate();
}

void FoodFrequencyDrucken() {
    const std::string pfad = Programmordner + FoodFrequencyDateiname;
    Dokument = Fragebogen(DateiExistiert(pfad) ? LiesZeilen(pfad) : std::vector<std::string>{});
    ZeigeRtf();
}

BefehlsRegistrierung rezept(befehle::PlanAlsRezept, [] { PlanAlsRezeptBefehl(); });
BefehlsRegistrierung zusammensetzung(befehle::Rezeptzusammensetzung, [] { RezeptzusammensetzungBefehl(); });
BefehlsRegistrierung eingeben(befehle::FoodFrequencyEingeben, [] { FoodFrequency(true); });
BefehlsRegistrierung aendern(befehle::FoodFrequencyAendern, [] { FoodFrequency(false); });
BefehlsRegistrierung drucken(befehle::FoodFrequencyDrucken, [] { FoodFrequencyDrucken(); });

}  // namespace

}  // namespace kestrum
