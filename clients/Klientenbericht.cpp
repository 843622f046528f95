/*
 * Builds the client documents as strings. Klientenbericht writes the RTF report: general fields,
 * named specific fields, notes and the progress table. With plans, it reads each linked plan
 * through WertePlanAus, may list its foods, and averages the plans' totals. It then runs
 * RtfAnalyse on the shared Dokument with its own person and totals. Klientenexport lays a database
 * out as TAB lines, with fixed cells, progress rows and plan rows side by side. Fragebogen fills
 * the placeholders of a template.
 */
#include "clients/Klientenbericht.h"

#include "clients/Planauswertung.h"
#include "clients/Serienbrief.h"
#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Person.h"
#include "core/Rtf.h"
#include "plan/Analyse.h"
#include "plan/Planbericht.h"

namespace kestrum {

namespace {

// A factor of zero or less counts as 1, so the energy division below never divides by zero or
// flips the sign.
float Energiefaktor() {
    float f = Einstellungen.energieFaktor;
    return f > 0 ? f : 1.0f;
}

std::string R(const std::string& s) { return RtfText(s); }

// The analysis section reads the person, the totals and the reference from the shared state;
// the report puts its own in for that one call and gives the plan window's back afterwards.
class EigeneAnalyse {
public:
    // The reference is only saved here, not set; the destructor restores all three, so whatever
    // the analysis puts into AktuelleEmpfehlung is undone as well.
    EigeneAnalyse(const person_typ& person, const Naehrstoffvektor& summe)
        : person_(Personendaten), summe_(Naehrstoffsumme), empfehlung_(AktuelleEmpfehlung) {
        Personendaten = person;
        Naehrstoffsumme = summe;
    }
    ~EigeneAnalyse() {
        Personendaten = person_;
        Naehrstoffsumme = summe_;
        AktuelleEmpfehlung = empfehlung_;
    }
    // Not copyable, so that only one object restores the saved state.
    EigeneAnalyse(const EigeneAnalyse&) = delete;
    EigeneAnalyse& operator=(const EigeneAnalyse&) = delete;

private:
    person_typ person_;
    Naehrstoffvektor summe_;
    empfehlung_typ empfehlung_;
};

void Ersetze(std::string& s, size_t pos, size_t n, const std::string& durch) { s.replace(pos, n, durch); }

// 7 gives "07" and 12 gives "12", so the placeholders found are "SD07:" or "VD03".
std::string Zweistellig(int i) {
    std::string s = std::to_string(i);
    if (s.size() < 2) s.insert(0, 1, '0');
    return s;
}

}  // namespace

int VergleichsgruppeNummer(const std::string& name) {
    if (name.empty()) return 0;
    int nr = 0;
    // The loop does not stop at a match, so of two groups with the same name the higher number
    // wins.
    for (int g = 1; g <= MaxEmpfehlungsgruppen; ++g)
        if (EmpfehlungsTabelle[g].name == name) nr = g;
    return nr;
}

std::string Klientenbericht(const klient_typ& k, const Datenbankkopf& kopf,
                            const std::array<std::string, 2>& geschlechter, const Berichtsoptionen& o) {
    // The page width and the two side margins here (in twips) must match textbreite below, which
    // is 11906 - 2*1133 = 9640.
    std::string d =
        "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133\\margrsxn1133"
        "\\margtsxn1133\\margbsxn1133\\pard\\f0\\fs30 ";
    d += "\\b " + R(TextOder(460, "Client report")) + "\\b0\\par ";
    d += "\\fs24\\tql\\tx3000\\par ";
    for (int nr = 1; nr <= AllgemeineFelder; ++nr)
        d += R(Feldnamen[nr]) + "\\tab " + R(AllgemeinerWert(k, nr, geschlechter)) + "\\par ";
    // A specific field whose header name is empty is left out together with its value.
    for (int i = 0; i < SpezifischeFelder; ++i) {
        const std::string& n = kopf.spezifischeNamen[static_cast<size_t>(i)];
        if (!n.empty()) d += R(n) + "\\tab " + R(k.spezifisch[static_cast<size_t>(i)]) + "\\par ";
    }
    d += R(TextOder(448, "Notes")) + "\\tab ";
    for (const auto& n : k.notizen) d += R(n) + " ";
    d += "\\par\\par\\par\\pard";

    // Progress table: the names up to the last named column, each row with one cell more, in
    // columns of equal width across the text and a smaller type, so that they stay aligned.
    int letzte = 0;
    // letzte becomes c when name c-1 is set: names at indices 0 and 2 give letzte = 3. With no
    // name set it stays 0, and no tab stop is set.
    for (int c = MaxVerlaufsspalten - 1; c >= 1; --c)
        if (!kopf.verlaufsspalten[static_cast<size_t>(c - 1)].empty()) {
            letzte = c;
            break;
        }
    // Each column as wide as its longest text (about 90 twips a character at 9 points), all of
    // them narrowed alike when they would not fit the 9640 twips of text.
    std::vector<long> breiten(static_cast<size_t>(letzte) + 1, 0);
    // Each width counts the characters of the longest text plus 2. The extra entry at letzte is
    // measured only from the rows' cells.
    auto messe = [&](size_t c, const std::string& t) { breiten[c] = std::max<long>(breiten[c], static_cast<long>(t.size()) + 2); };
    for (int c = 0; c < letzte; ++c) messe(static_cast<size_t>(c), kopf.verlaufsspalten[static_cast<size_t>(c)]);
    for (const auto& reihe : k.verlauf)
        for (size_t c = 0; c < reihe.size() && c <= static_cast<size_t>(letzte); ++c) messe(c, reihe[c]);
    long summe = 0;
    // Widths of 10, 8 and 12 characters become 900, 720 and 1080 twips, summing to 2700, which
    // fits. A sum of 19280 would halve each stop's step, since each is scaled by 9640/19280.
    for (long& b : breiten) summe += b *= 90;
    const long textbreite = 11906 - 2 * 1133;
    d += "\\fs18";
    long stopp = 0;
    for (int c = 0; c < letzte; ++c) {
        stopp += summe > textbreite ? breiten[static_cast<size_t>(c)] * textbreite / summe : breiten[static_cast<size_t>(c)];
        d += "\\tx" + std::to_string(stopp);
    }
    d += " ";
    std::string namen;
    for (int c = 0; c < letzte; ++c) namen += R(kopf.verlaufsspalten[static_cast<size_t>(c)]) + "\\tab ";
    // The heads stay on the page of the first row.
    d += RtfMitNaechstem(namen + "\\par ");
    for (const auto& reihe : k.verlauf) {
        // A row whose first cell is empty is left out of the report.
        if (reihe.empty() || reihe[0].empty()) continue;
        for (int c = 0; c <= letzte; ++c)
            d += R(static_cast<size_t>(c) < reihe.size() ? reihe[static_cast<size_t>(c)] : std::string()) + "\\tab ";
        d += "\\par ";
    }
    d += "\\pard\\fs24\\par\\par";

    if (o.mitPlaenen) {
        const float f = Energiefaktor();
        const std::string einheit = NaehrstoffTabelle[1].einheit;
        const std::string gleich(69, '=');
        // With the portion column set, the amount's decimal stop sits 1000 twips further left.
        const int stopp = Einstellungen.portionsSpalte != 0 ? 4670 : 5670;
        // Headings and the table's heads stay on the page of what follows them.
        if (o.mitLebensmitteln) {
            d += RtfMitNaechstem(gleich + "\\par \\b\\fs30\\qc " + R(TextOder(150, "Linked nutrition plans")) +
                                 "\\fs24\\b0\\par\\ql \\ql " + gleich + "\\par \\tqc\\tx5670\\tqc\\tx7938 " +
                                 R(TextOder(151, "Food")) + "\\tab " + R(TextOder(152, "Amount")) + "\\tab " +
                                 R(NaehrstoffTabelle[1].kurzname) + " \\par\\pard " + std::string(78, '_') + "\\par ");
            d += "\\pard\\fs24\\b0 ";
            d += "\\tqdec\\tx" + std::to_string(stopp) + "\\tqdec\\tx7938 ";
        } else {
            // The list of plans under it stays centred.
            d += RtfMitNaechstem("\\b\\fs30\\qc " + R(TextOder(150, "Linked nutrition plans")) + "\\fs24\\b0\\par ") +
                 "\\qc\\fs24\\b0 ";
        }
        Naehrstoffvektor mittel{};
        std::string planliste, fehlend, ungelesen;
        int gelesen = 0;
        Lesebericht bericht;
        // The analysis runs only when a plan was read, so by then this always holds the person of
        // the last plan read.
        person_typ letztePerson = Personendaten;
        for (const Planverweis& p : k.plaene) {
            // A plan row without a path is neither listed as unread nor counted.
            if (p.pfad.empty()) continue;
            Planauswertung a = WertePlanAus(p.pfad);
            // The reading reports of all plans, read or not, are gathered and shown once at the
            // end.
            bericht.Uebernimm(a.auswertungsbericht);
            if (!a.gelesen) {
                ungelesen += R(p.pfad) + "\\par ";
                continue;
            }
            ++gelesen;
            const std::string datei = Plandateiname(p.pfad);
            if (o.mitLebensmitteln)
                d += RtfMitNaechstem("\\par\\b " + R(p.datum) + " " + R(datei) + " " + R(p.text) + "\\b0\\par\\par ");
            else
                planliste += p.datum + " " + datei + ", ";
            for (const Planposten& z : a.posten) {
                // An amount with food number 0 is listed as missing, and no energy line is written
                // for it.
                if (z.gramm != 0 && z.lebensmittel == 0) {
                    fehlend += R(TextOder(455, "Not in the food table:") + " " + p.pfad + " " + z.name) + "\\par ";
                } else if (z.gramm != 0) {
                    if (!o.mitLebensmitteln) continue;
                    std::string menge = " " + OhneAnfLeer(OhneEndLeer(z.menge)) + " g";
                    // A long portion text is cut before the energy column, as in the plan report.
                    if (!z.portion.empty()) menge += " (" + PortionFuerSpalte(menge, z.portion, stopp, 7938, 24) + ")";
                    // Value per 100 g times grams over 100, divided by the factor. For example,
                    // 250 per 100 g and 80 g with factor 1 give 200.
                    const float e = LebensmittelTabelle[z.lebensmittel].wert[1] * z.gramm / 100.0f / f;
                    // A long name wraps within its column, as in the plan report.
                    const Spaltenname name = NameFuerSpalte(OhneEndLeer(z.name), stopp, menge, 24);
                    d += name.Zeile("\\tab " + R(menge) + "\\tab  " + ZahlToStr(e, 6, 1) + " " + R(einheit), " \\par ");
                } else if (o.mitLebensmitteln) {
                    d += R(z.name) + "\\par ";
                }
            }
            // The totals are summed whether or not the foods are listed.
            for (int n = 1; n <= MaxNaehrstoffe; ++n) mittel[n] += a.summe[n];
            letztePerson = a.person;
        }
        if (gelesen > 0) {
            // Two plans with 1800 and 2200 give a mean of 2000.
            for (int n = 1; n <= MaxNaehrstoffe; ++n) mittel[n] /= static_cast<float>(gelesen);
            if (!o.mitLebensmitteln) {
                // "d1 a, d2 b, " loses its blank and then its comma, giving "d1 a, d2 b".
                planliste = OhneEndLeer(planliste);
                if (!planliste.empty()) planliste.pop_back();
                d += R(planliste) + "\\par ";
            }
            if (!fehlend.empty()) d += "\\pard\\par " + fehlend;
        }
        if (!ungelesen.empty())
            d += "\\pard\\par " + R(TextOder(0, "These linked plans could not be read:")) + "\\par " + ungelesen;
        if (gelesen > 0) {
            // A comparison group named in the record replaces the plan person's group; an unknown
            // or empty name leaves it as it is.
            int gruppe = VergleichsgruppeNummer(k.weitere[Vergleichsgruppe]);
            if (gruppe > 0) letztePerson.Empfehlungsgruppe = static_cast<uint8_t>(gruppe);
            std::string vorher;
            // RtfAnalyse appends to the shared Dokument, so the report text is put there and the
            // plan window's document is held in vorher. It is swapped back afterwards, and also
            // before an exception is passed on.
            vorher.swap(Dokument);
            Dokument = d;
            {
                EigeneAnalyse eigene(letztePerson, mittel);
                try {
                    RtfAnalyse();
                } catch (...) {
                    Dokument.swap(vorher);
                    throw;
                }
            }
            d = Dokument;
            Dokument.swap(vorher);
        }
        ZeigeLesebericht(bericht);
    }
    return d;
}

std::string Klientenexport(const Klientendatenbank& db, const std::vector<std::string>& schluessel,
                           const std::array<std::string, 2>& geschlechter, const std::vector<int>& auswahl) {
    const Datenbankkopf& kopf = db.Kopf();
    std::vector<size_t> spezifisch;  // positions of the named specific fields
    for (size_t i = 0; i < kopf.spezifischeNamen.size(); ++i)
        if (!kopf.spezifischeNamen[i].empty()) spezifisch.push_back(i);
    // The progress columns up to the last named one, unnamed ones too, so that every cell stands
    // under the heading it has in the file.
    const std::vector<std::string> verlauf(kopf.verlaufsspalten.begin(),
                                           kopf.verlaufsspalten.begin() + (kopf.LetzteBenannteSpalte() + 1));
    // p is the number of progress columns up to the last named one, unnamed ones included.
    const size_t p = verlauf.size();
    // Plan heads count up to the first empty one; each plan row is cut or padded to that number
    // below.
    std::vector<std::string> koepfe = PlanSpaltenkoepfe(auswahl);
    size_t planSpalten = 0;
    while (planSpalten < koepfe.size() && !koepfe[planSpalten].empty()) ++planSpalten;

    std::string d;
    // The header follows the cell layout of each record: general, specific, an empty cell, Notes
    // with two more, progress names with one more, then the plan heads.
    for (int i = 1; i <= AllgemeineFelder; ++i) d += Feldnamen[i] + "\t";
    for (size_t i : spezifisch) d += kopf.spezifischeNamen[i] + "\t";
    d += "\t" + TextOder(448, "Notes") + "\t\t";
    for (const auto& n : verlauf) d += n + "\t";
    d += "\t";
    for (const auto& n : koepfe)
        if (!n.empty()) d += n + "\t";
    d += "\n";

    // erste holds one TAB per general and specific field plus three around the notes. With 15
    // general fields that is spezifisch.size() + 18, so that each later line starts under the
    // progress columns. Three named specific fields give 21 TABs.
    const size_t fest = spezifisch.size() + 18;
    for (const std::string& s : schluessel) {
        std::optional<klient_typ> gefunden = db.Lies(s);
        if (!gefunden) continue;
        const klient_typ& k = *gefunden;
        std::string erste;
        for (int i = 1; i <= AllgemeineFelder; ++i) erste += AllgemeinerWert(k, i, geschlechter) + "\t";
        for (size_t i : spezifisch) erste += k.spezifisch[i] + "\t";
        erste += "\t";
        std::string notizen;
        for (const auto& n : k.notizen) notizen += n + " ";
        erste += notizen + "\t\t";

        std::vector<std::string> plaene;
        for (const Planverweis& v : k.plaene) {
            // Plans after the first one without a path are not exported.
            if (v.pfad.empty()) break;
            std::vector<std::string> z{v.datum, v.pfad, v.text};
            std::vector<std::string> w = PlanZellen(WertePlanAus(v.pfad), auswahl);
            z.insert(z.end(), w.begin(), w.end());
            // Date, path and text come first, then the evaluation cells, cut or padded to the plan
            // columns.
            z.resize(planSpalten);
            std::string zeile;
            for (const auto& c : z) zeile += c + "\t";
            plaene.push_back(zeile);
        }
        // Each client found gets at least one line, even with no progress row and no plan.
        const size_t zeilen = std::max<size_t>({k.verlauf.size(), plaene.size(), 1});
        for (size_t z = 0; z < zeilen; ++z) {
            d += z == 0 ? erste : std::string(fest, '\t');
            if (z < k.verlauf.size()) {
                for (size_t c = 0; c < p; ++c) d += (c < k.verlauf[z].size() ? k.verlauf[z][c] : std::string()) + "\t";
                d += "\t";
            } else if (z < plaene.size()) {
                // A line with a plan but no progress row skips the p progress cells and the empty
                // one after them. With p = 3 that is 4 TABs, so the plan stands under the plan
                // heads.
                d += std::string(p + 1, '\t');
            }
            if (z < plaene.size()) d += plaene[z];
            d += "\n";
        }
    }
    return d;
}

std::string Fragebogen(const std::string& vorlage, const std::array<std::string, SpezifischeFelder>& spezifisch,
                       const std::array<std::string, MaxVerlaufsspalten>& verlauf) {
    // The template lines are joined and its final brace removed, as for every RTF text here.
    std::string d = OhneSchlussklammer(VerbindeVorlagenzeilen(vorlage));
    for (int i = 1; i <= SpezifischeFelder; ++i) {
        // Only the first occurrence of each placeholder is filled. "SD07" is replaced and the
        // colon stays, so a name "Weight" reads "Weight:". Without a name, 17 characters go, which
        // is the placeholder's 5 and the answer line's 12.
        size_t p = d.find("SD" + Zweistellig(i) + ":");
        if (p == std::string::npos) continue;
        const std::string& n = spezifisch[static_cast<size_t>(i - 1)];
        if (!n.empty())
            Ersetze(d, p, 4, RtfText(n));
        else
            d.erase(p, 17);
    }
    // Only the first 8 progress names are used. "VD" placeholders have no colon, and all 4 of
    // their characters are replaced.
    for (int i = 1; i <= 8; ++i) {
        size_t p = d.find("VD" + Zweistellig(i));
        if (p == std::string::npos) continue;
        Ersetze(d, p, 4, RtfText(verlauf[static_cast<size_t>(i - 1)]));
    }
    return d;
}

}  // namespace kestrum
