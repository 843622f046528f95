/*
 * Builds a one-day diet plan from one chosen meal per meal type. StelleZusammen starts the RTF
 * listing with DiaetRtfKopf. MahlzeitZusammenstellen then appends each meal's heading, components
 * and hints to the shared Diaetplan: it adds plan rows and nutrient totals for codes found in the
 * food table and records the other codes as unknown. Angebot gathers the types and meal lists the
 * dialog offers. Plantext joins the plan rows with the person lines. DiaetAnalyse runs the
 * analysis on the day's totals, with the global person, totals and recommendation swapped in and
 * restored by a guard object.
 */
#include "diets/Diaetplan.h"

#include "core/Anthro.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"
#include "core/Start.h"
#include "platform/Datei.h"
#include "plan/Planbericht.h"

#include <QDate>

namespace kestrum {

namespace {

std::string Getrimmt(const std::string& s) { return OhneAnfLeer(OhneEndLeer(s)); }

void MahlzeitZusammenstellen(const Diaetmahlzeit& m, const std::string& typ, bool mitBeschreibung, Diaetplan& p) {
    std::string ueberschrift = typ;
    if (mitBeschreibung) ueberschrift += ": " + m.name;
    // The heading stays on the page of its first food.
    p.rtf += "\\par" + RtfMitNaechstem("\\i\\b " + RtfText(ueberschrift) + "\\i0\\b0\\par\\par ");
    // The heading sits in the third tab column, between two rows that are empty in all four
    // columns (amount, code, name, portion).
    p.planzeilen.push_back("\t\t\t");
    p.planzeilen.push_back("\t\t" + ueberschrift);
    p.planzeilen.push_back("\t\t\t");

    for (const Diaetkomponente& k : m.komponenten) {
        const std::string menge = Getrimmt(k.menge);
        // The code is trimmed for the lookup, but unbekannteCodes keeps it as the file wrote it,
        // while unbekannt shows it trimmed.
        const int i = SucheCode(Getrimmt(k.code));
        std::string name = k.name;
        if (CodeGefunden(i)) {
            const lebensmittel_typ& lm = LebensmittelTabelle[i];
            p.planzeilen.push_back(menge + "\t" + lm.code + "\t" + lm.name + "\t" + k.portion);
            // A component without its own name takes the table's name. A component with an unknown
            // code keeps the file's name, which may be empty.
            if (Getrimmt(name).empty()) name = lm.name;
            const float a = StrToZahlLeer0(menge);
            // Only a positive amount adds to the totals, and table values are scaled by
            // amount/100: 250 g of a food with 4 in nutrient n adds 4 / 100 * 250 = 10. The sum is
            // done in double and stored back as float.
            if (a > 0)
                for (int n = 1; n <= MaxNaehrstoffe; ++n)
                    p.summe[n] = static_cast<float>(p.summe[n] + static_cast<double>(lm.wert[n]) / 100.0 * a);
        } else {
            // An unknown component gets no plan row and adds nothing to the totals, yet it is
            // still listed in the RTF below.
            p.unbekannteCodes.push_back(k.code);
            p.unbekannt.push_back((Getrimmt(name).empty() ? std::string() : Getrimmt(name) + " ") + "(" +
                                  Getrimmt(k.code) + ")");
        }
        // The amount goes to the right tab at 600 twips and the name to the left tab at 700, both
        // set in DiaetRtfKopf.
        p.rtf += "\\tab " + RtfText(menge) + " g\\tab ";
        if (!OhneAnfLeer(k.portion).empty())
            p.rtf += RtfText(OhneEndLeer(name)) + " (" + RtfText(k.portion) + ")\\par ";
        else
            p.rtf += RtfText(name) + "\\par ";
    }

    // Without a hint label, the hints are not listed at all, even if some are present.
    if (m.hinweislabel.empty()) return;  // a block that ends after its components
    p.rtf += "\\par\\b " + RtfText(m.hinweislabel) + "\\b0\\par ";
    for (const std::string& h : m.hinweise) {
        if (h.empty()) break;  // the listing shows a hint up to its first empty line
        p.rtf += RtfText(h) + "\\par ";
    }
    p.rtf += "\\par ";
}

}  // namespace

// At most AngeboteneTypen (6) types are taken, in the file's order. Each meal list gets an empty
// entry appended, and choosing that entry leaves the type out.
Diaetangebot Angebot(const Diaetdatei& datei) {
    Diaetangebot a;
    for (const std::string& typ : datei.Typen()) {
        if (a.typen.size() == AngeboteneTypen) break;
        a.typen.push_back(typ);
        std::vector<std::string> liste = datei.Mahlzeiten(typ);
        liste.emplace_back();
        a.mahlzeiten.push_back(std::move(liste));
    }
    return a;
}

// Sets up A4 paper (11906 x 16838 twips) with 1133-twip margins, then the title bold at 15 pt and
// the body at 12 pt with the two tab stops the meal lines use. The opening brace is left unclosed
// for the caller.
std::string DiaetRtfKopf(const std::string& titel) {
    return "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
           "\\margtsxn1133\\margbsxn1133\\f0\\fs30\\b " +
           RtfText(titel) + "\\b0\\fs24\\par\\tqr\\tx600\\tql\\tx700 ";
}

Diaetplan StelleZusammen(const Diaetdatei& datei, const std::vector<Diaetwahl>& wahl, bool mitBeschreibung) {
    Diaetplan p;
    // The totals start from zero, so only the chosen meals' foods count.
    p.summe.fuellen(0);
    p.rtf = DiaetRtfKopf(datei.Titel());
    for (const Diaetwahl& w : wahl) {
        // An empty meal name means the type was left out.
        if (w.mahlzeit.empty()) continue;
        if (std::optional<Diaetmahlzeit> m = datei.Mahlzeit(w.typ, w.mahlzeit))
            MahlzeitZusammenstellen(*m, w.typ, mitBeschreibung, p);
    }
    // \pard drops the tab stops of the head before anything that follows.
    p.rtf += "\\pard\\par ";
    return p;
}

AnthroFelder NeuesPlankind() {
    // A girl of four measured today, as a new plan starts.
    const QDate heute = QDate::currentDate();
    AnthroFelder a;
    a.messTag = heute.day();
    a.messMonat = heute.month();
    a.messJahr = heute.year();
    a.geburtTag = heute.day();
    a.geburtMonat = heute.month();
    a.geburtJahr = heute.year() - 4;
    a.laenge = 102000;
    a.gewicht = 16000;
    a.geschlecht = "w";
    a.alterTage = -1;
    return a;
}

std::string Plantext(const Diaetplan& plan, const person_typ& person, const AnthroFelder& kind) {
    std::string text = VerbindeZeilen(plan.planzeilen);
    SchreibePersonZeilen(text, person, kind);
    return text;
}

void DiaetAnalyse(const Naehrstoffvektor& summe, const person_typ& person) {
    // The guard saves the three globals on construction and writes them back in its destructor,
    // also when RtfAnalyse throws, so whatever the analysis leaves in them is undone.
    struct Zurueck {
        person_typ person = Personendaten;
        Naehrstoffvektor summe = Naehrstoffsumme;
        empfehlung_typ empfehlung = AktuelleEmpfehlung;
        ~Zurueck() {
            Personendaten = person;
            Naehrstoffsumme = summe;
            AktuelleEmpfehlung = empfehlung;
        }
    } zurueck;
    Personendaten = person;
    Naehrstoffsumme = summe;
    RtfAnalyse();
}

}  // namespace kestrum
