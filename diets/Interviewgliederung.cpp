#include "diets/Interviewgliederung.h"

#include "core/Einstellungen.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "plan/PlanModell.h"
#include "platform/Datei.h"

#include <algorithm>

namespace kestrum {

namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

std::string AufBreite(const std::string& text, size_t breite) {
    std::string s = text.substr(0, std::min(text.size(), breite));
    s.resize(breite, ' ');
    return s;
}

// A number as the item writes it; 0 when the field holds none.
double FeldZahl(const std::string& feld) {
    if (OhneAnfLeer(OhneEndLeer(feld)).empty()) return 0;
    const float z = StrToZahl(feld);
    return z == Ungueltig ? 0.0 : static_cast<double>(z);
}

std::string MitHaeufigkeit(const std::string& text, const std::string& f) { return AufBreite(text, Punktbreite) + f; }

}  // namespace

Gliederung LiesGliederung(const std::string& inhalt) {
    Gliederung g;
    int vorige = 0;  // level of the item before; 0 before the first
    size_t nummer = 0;
    for (const std::string& zeile : TeileZeilen(inhalt)) {
        ++nummer;
        size_t tabs = zeile.find_first_not_of('\t');
        if (tabs == std::string::npos) continue;  // empty, or TABs only
        const int gewuenscht = static_cast<int>(tabs) + 1;
        // The deepest level this item can take: one below the item before it.
        const int ebene = std::min(gewuenscht, vorige + 1);
        if (ebene != gewuenscht && g.problem.empty())
            g.problem = "line " + std::to_string(nummer) + ": level " + std::to_string(gewuenscht) + " after " +
                        (vorige == 0 ? std::string("the start of the file") : "level " + std::to_string(vorige));
        g.punkte.push_back({ebene, zeile.substr(tabs)});
        vorige = ebene;
    }
    return g;
}

std::string GliederungText(const std::vector<Gliederungspunkt>& punkte) {
    std::string text;
    // A first item whose text begins with the bytes of a UTF-8 byte-order mark would lose them
    // to the next read; an empty line before it carries no item and keeps them inside the file.
    if (!punkte.empty() && punkte.front().ebene <= 1 && punkte.front().text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text += "\r\n";
    for (const Gliederungspunkt& p : punkte) {
        text.append(static_cast<size_t>(std::max(p.ebene, 1) - 1), '\t');
        text += p.text;
        text += "\r\n";
    }
    return text;
}

void SchneideVorlage(std::vector<Gliederungspunkt>& punkte) {
    for (Gliederungspunkt& p : punkte)
        if (p.text.size() > Punktbreite) p.text.resize(Punktbreite);
}

bool IstLebensmittelpunkt(const std::string& text) { return text.size() >= 2 && IstZiffer(text[1]); }

std::string Punktcode(const std::string& text) { return OhneEndLeer(text.substr(0, std::min<size_t>(text.size(), 7))); }

int PunktLebensmittel(const std::string& text) {
    if (!IstLebensmittelpunkt(text)) return 0;
    const int i = SucheCode(Punktcode(text));
    return CodeGefunden(i) ? i : 0;
}

std::string Haeufigkeitsfeld(const std::string& text) {
    if (text.size() <= Punktbreite) return {};
    return text.substr(Punktbreite, std::min<size_t>(4, text.size() - Punktbreite));
}

double Haeufigkeit(const std::string& text) { return FeldZahl(Haeufigkeitsfeld(text)); }

double GrammProPortion(const std::string& text) {
    return text.size() > Haeufigkeitsende ? FeldZahl(text.substr(Haeufigkeitsende)) : 0.0;
}

std::string NeuerPunkt(const lebensmittel_typ& lm) {
    std::string s = lm.code + " " + lm.name;
    if (s.size() > Punktbreite) s.resize(Punktbreite);
    return s;
}

Haeufigkeitswahl WaehleHaeufigkeit(const std::string& text, char taste) {
    Haeufigkeitswahl w;
    std::string f;
    if (taste == 'v' || taste == 'V') {
        const std::string feld = Haeufigkeitsfeld(text);
        if (!feld.empty() && feld != "0.00") {
            // Only the frequency columns count: a name or grams holding "0.00" are no frequency.
            w.text = text;
            const float z = StrToZahl(feld);
            if (z == Ungueltig || z >= HoechsteViertelstufe) return w;
            std::string neu = FestZahl(static_cast<double>(z) + 0.25, 3, 2, '.');
            neu = OhneAnfLeer(neu);
            neu.resize(4, ' ');
            w.text.replace(Punktbreite, std::min<size_t>(4, w.text.size() - Punktbreite), neu);
            w.geaendert = true;
            return w;
        }
        f = "0.25";
    } else if (taste >= '0' && taste <= '7') {
        f = std::string(1, taste) + ".00";
    } else {
        w.text = text;
        return w;
    }
    w.text = MitHaeufigkeit(text, f);
    w.geaendert = true;
    w.grammFragen = f != "0.00";
    return w;
}

std::string MitGramm(const std::string& text, int gramm) {
    if (text.size() <= Punktbreite) return text;
    return AufBreite(text, Haeufigkeitsende) + FuelleLinks(std::to_string(gramm), 5);
}

std::string Aufgeklappt(const std::string& text) {
    if (text.size() < 2 || IstZiffer(text[1]) || text[0] == '#') return text;
    return "#" + text;
}

std::string InterviewMenge(double gramm, double haeufigkeit) {
    return OhneAnfLeer(ZahlToStr(gramm * haeufigkeit / 7.0, 4, 0));
}

std::vector<std::string> InterviewPlanzeilen(const std::vector<Gliederungspunkt>& punkte) {
    std::vector<std::string> z;
    // A group's heading is written with its first answer: groups nobody answered stay out of the
    // plan, and the outline's mark of an opened group is no part of the heading.
    std::string gruppe;
    bool offen = false;
    for (const Gliederungspunkt& p : punkte) {
        if (p.ebene <= 1) {
            gruppe = !p.text.empty() && p.text[0] == '#' ? p.text.substr(1) : p.text;
            offen = true;
            continue;
        }
        if (p.text.size() <= Punktbreite) continue;
        const int i = PunktLebensmittel(p.text);
        if (i == 0) continue;
        if (offen) {
            z.push_back("\t\t");
            z.push_back("\t\t" + gruppe);
            z.push_back("\t\t");
            offen = false;
        }
        const lebensmittel_typ& lm = LebensmittelTabelle[i];
        z.push_back(InterviewMenge(GrammProPortion(p.text), Haeufigkeit(p.text)) + "\t" + lm.code + "\t" + lm.name);
    }
    return z;
}

namespace {

std::string Naehrstoffzeile(int k, double wert) {
    const naehrstoff_typ& n = NaehrstoffTabelle[k];
    return AufBreite(n.kurzname, 16) + ZahlToStrMinus(wert, 5, 1) + " " + n.einheit;
}

}  // namespace

std::vector<std::string> Naehrstoffzeilen(const lebensmittel_typ& lm, const std::string& ueberschrift) {
    std::vector<std::string> z{ueberschrift, lm.name, ""};
    const float e = lm.wert[1];
    const float faktor = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f;
    z.push_back(Naehrstoffzeile(1, e < 0 ? static_cast<double>(e) : static_cast<double>(e) / faktor));
    const std::vector<int> auswahl = AktuelleAuswahl();
    // The selection's first entry stands for energy, shown above in the display unit.
    for (size_t i = 1; i < auswahl.size(); ++i) {
        const int k = auswahl[i];
        if (k >= 1 && k <= MaxNaehrstoffe) z.push_back(Naehrstoffzeile(k, lm.wert[k]));
    }
    return z;
}

std::vector<std::string> Rezeptzeilen(const lebensmittel_typ& lm, const RecipeFile& rezepte,
                                      const std::string& ueberschrift) {
    std::vector<std::string> z{ueberschrift, lm.name, ""};
    std::optional<Rezeptblock> b = rezepte.Rezept(lm.code);
    if (!b) return z;
    std::vector<std::string> fehlen;
    for (const RezeptZutat& zutat : b->zutaten) {
        const std::string code = OhneAnfLeer(OhneEndLeer(zutat.code));
        const int i = code.empty() ? 0 : SucheCode(code);
        const std::string menge = OhneAnfLeer(OhneEndLeer(zutat.menge)) + " g ";
        // Named below the list: the interviewer asks about every ingredient the recipe holds.
        if (!CodeGefunden(i)) fehlen.push_back(menge + zutat.name + (code.empty() ? "" : " (" + code + ")"));
        else z.push_back(menge + LebensmittelTabelle[i].name);
    }
    if (!fehlen.empty()) {
        z.push_back("");
        z.push_back(TextOder(314, "Not in the food table:"));
        z.insert(z.end(), fehlen.begin(), fehlen.end());
    }
    return z;
}

}  // namespace kestrum
