/*
 * Builds the multi-plan analysis in memory as each plan is fed to Plan: it appends one
 * tab-separated line per plan to the result and subgroup texts, and optional lines to the food
 * listing (plain and recipe-split) and the meal text. It also adds the plan's per-day values to a
 * running total. Bericht, Tabelle and SchreibeArbeitsdateien only read that accumulated state, so
 * every Plan call must come before them. Bericht briefly swaps the shared person, totals and
 * document globals through FremdePerson, so the shared report and letter builders see the mean.
 */
#include "diets/Mehrplananalyse.h"

#include "core/Einstellungen.h"
#include "core/Empfehlung.h"
#include "core/Energie.h"
#include "core/Fehler.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"
#include "diets/Diaetplan.h"
#include "plan/Beratungsbrief.h"
#include "plan/Planbericht.h"
#include "platform/Datei.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace kestrum {

namespace {

// Rules of 69 '=' and 78 '_' characters that frame the report's title and listing heading.
const std::string kGleich(69, '=');
const std::string kStrich(78, '_');
constexpr const char* kRtfKopf =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\marglsxn1133"
    "\\margrsxn1133\\margtsxn1133\\margbsxn1133";
constexpr int kBuchstaben = 21;
constexpr int kZiffern = 10;

// Protein, fat, carbohydrate and alcohol are the only nutrients that get a following "%" column in
// every table.
bool Energietraeger(int k) { return k == 3 || k == 4 || k == 5 || k == 9; }

// Any index other than 3, 4 or 5 falls to the alcohol factor, so callers pass only indices that
// pass Energietraeger.
float Faktor(int k) {
    switch (k) {
        case 3: return EnergiefaktorEiweiss;
        case 4: return EnergiefaktorFett;
        case 5: return EnergiefaktorKohlenhydrate;
        default: return EnergiefaktorAlkohol;
    }
}

// Protein, fat, carbohydrate and alcohol as energy (kJ).
template <typename V>
double Makroenergie(const V& s) {
    return s[3] * EnergiefaktorEiweiss + s[4] * EnergiefaktorFett + s[5] * EnergiefaktorKohlenhydrate +
           s[9] * EnergiefaktorAlkohol;
}

// A share of energy in whole per cent, empty when there is no energy to share.
std::string Anteil(double energie, double gesamt) {
    // The negated test also rejects NaN. For example, energie 500 of gesamt 2000 gives "25".
    if (!(gesamt > 0.0001)) return {};
    return OhneAnfLeer(ZahlToStr(energie / gesamt * 100.0, 3, 0));
}

std::string Kopfzelle(int k) { return NaehrstoffTabelle[k].kurzname + " (" + NaehrstoffTabelle[k].einheit + ")"; }

// The subgroup cell of a food code: -1 when its letter is not one of the 21.
int Untergruppe(const std::string& code) {
    if (code.empty()) return -1;
    // strchr also matches the terminating null, so a leading '\0' must be rejected separately or
    // it would index past the 21 letters.
    const char* p = std::strchr(Untergruppenbuchstaben, code[0]);
    if (!p || code[0] == '\0') return -1;
    // A missing or non-digit second character counts as subgroup 0. For example, "C1x" gives
    // letter index 1 and cell 1*10+1 = 11, and "B" alone gives cell 0.
    int ziffer = code.size() > 1 && std::isdigit(static_cast<unsigned char>(code[1])) ? code[1] - '0' : 0;
    return static_cast<int>(p - Untergruppenbuchstaben) * kZiffern + ziffer;
}

// CRLF lines as LF lines, appended.
void MitLf(std::string& ziel, const std::string& text) {
    size_t start = 0;
    // Each CRLF-ended piece and any unterminated tail gets a single '\n'. A text ending in CRLF
    // adds no extra empty line, so "a\r\nb" appends "a\nb\n".
    while (start < text.size()) {
        size_t ende = text.find("\r\n", start);
        if (ende == std::string::npos) ende = text.size();
        ziel.append(text, start, ende - start);
        ziel += '\n';
        start = ende + 2;
    }
}

// The analysis section and the letter read the person, the totals and the reference from the
// shared state: the last plan's person and the mean stand in for that one build, and the plan
// window's own come back afterwards, however the build ends.
class FremdePerson {
public:
    // Saves all seven globals, including the reference and energy values that the analysis section
    // may overwrite, but replaces only the person and the totals.
    FremdePerson(const person_typ& person, const Naehrstoffvektor& summe)
        : person_(Personendaten), summe_(Naehrstoffsumme), empfehlung_(AktuelleEmpfehlung),
          grund_(Grundumsatzwert), leistung_(Leistungsumsatzwert), bedarf_(Energiebedarfswert),
          dokument_(Dokument) {
        Personendaten = person;
        Naehrstoffsumme = summe;
    }
    ~FremdePerson() {
        Personendaten = person_;
        Naehrstoffsumme = summe_;
        AktuelleEmpfehlung = empfehlung_;
        Grundumsatzwert = grund_;
        Leistungsumsatzwert = leistung_;
        Energiebedarfswert = bedarf_;
        Dokument = dokument_;
    }
    // Copying is barred so that the saved state is restored exactly once.
    FremdePerson(const FremdePerson&) = delete;
    FremdePerson& operator=(const FremdePerson&) = delete;

private:
    person_typ person_;
    Naehrstoffvektor summe_;
    empfehlung_typ empfehlung_;
    float grund_, leistung_, bedarf_;
    std::string dokument_;
};

}  // namespace

MehrplanOptionen NachKlick(MehrplanOptionen o, MehrplanKlick k) {
    // Table output has no report listing or comment, so both are cleared.
    auto zurTabelle = [&] {
        o.ausgabe = MehrplanAusgabe::Tabelle;
        o.lmRtf = o.kommentar = false;
    };
    // Text output has no meal analysis or unknown-share line, so both are cleared.
    auto zumText = [&] {
        o.ausgabe = MehrplanAusgabe::Text;
        o.mahlzeiten = o.unbekannt = false;
    };
    switch (k) {
        case MehrplanKlick::Tabelle:
            // The output choices act only when their button is now the selected one.
            if (o.ausgabe == MehrplanAusgabe::Tabelle) zurTabelle();
            break;
        case MehrplanKlick::Text:
            if (o.ausgabe == MehrplanAusgabe::Text) zumText();
            break;
        case MehrplanKlick::Grafik:
            if (o.ausgabe == MehrplanAusgabe::Grafik) o.mahlzeiten = o.unbekannt = o.lmRtf = o.kommentar = false;
            break;
        case MehrplanKlick::LmRtf:
            if (o.lmRtf) zumText();
            break;
        case MehrplanKlick::Kommentar:
            if (o.kommentar) zumText();
            break;
        case MehrplanKlick::Mahlzeiten:
            if (o.mahlzeiten) zurTabelle();
            break;
        case MehrplanKlick::Unbekannt:
            if (o.unbekannt) zurTabelle();
            break;
        case MehrplanKlick::LmTabelle:
            if (o.lmTabelle) zurTabelle();
            else o.rezepte = false;
            break;
        case MehrplanKlick::Rezepte:
            if (o.rezepte) {
                o.lmTabelle = true;
                zurTabelle();
            }
            break;
    }
    return o;
}

Mehrplananalyse::Mehrplananalyse(const MehrplanOptionen& o, const Rezeptaufloesung& rezepte, std::string personName,
                                 std::string einleitung)
    : o_(o), rezepte_(rezepte), auswahl_(AktuelleAuswahl()), letztePerson_(NeuePlanperson()) {
    // A non-positive setting falls back to 1, so the divisions that convert energy into the
    // display unit never divide by zero.
    faktor_ = Einstellungen.energieFaktor > 0 ? Einstellungen.energieFaktor : 1.0f;
    summe_.fuellen(0);
    const std::string tab = "\t";

    // result.txt
    result_ = Text(147) + "\r\n";
    result_ += "Plan\t\t" + Text(425) + tab + Text(148) + tab;
    // One column per selected nutrient, plus a "%" column after each energy carrier, matching the
    // order of the per-plan lines built in Plan.
    for (int k : auswahl_) {
        result_ += Kopfzelle(k) + tab;
        if (Energietraeger(k)) result_ += "%\t";
    }
    result_ += "Name\t" + Text(562) + tab + Text(563) + tab + Text(564) + tab + Text(307) + tab + Text(567) + " (kJ)\t" +
               Text(568) + " (kJ)\tSum (kJ)\r\n";

    // group.txt
    group_ = Text(149) + "\r\nPlans\t";
    // 210 subgroup headings from B0 to Z9; column b*10+z matches the cell Untergruppe returns.
    for (int b = 0; b < kBuchstaben; ++b)
        for (int z = 0; z < kZiffern; ++z) {
            group_ += Untergruppenbuchstaben[b];
            group_ += static_cast<char>('0' + z);
            group_ += tab;
        }
    group_ += "\r\n";

    // lm.txt
    if (o_.lmTabelle) {
        std::string kopf = "\t\t\tg\t";
        for (int k : auswahl_) {
            kopf += Kopfzelle(k) + tab;
            if (Energietraeger(k)) kopf += "%\t";
        }
        lm_ = kopf + "\r\n";
        // The split listing starts with the same heading, because the two files differ only in
        // their rows.
        lmAufgeloest_ = lm_;
    }
    if (o_.mahlzeiten) meals_ = Text(36) + "\r\n";

    // The report's head and title.
    if (o_.kommentar) {
        rtf_ = std::string(kRtfKopf) + "\\pard\\f0\\fs30\\b " + Text(66) +
               (personName.empty() ? std::string() : ": " + RtfText(personName)) + "\\b0\\fs24\\par\\par " + einleitung +
               "\\par\\par ";
    } else {
        rtf_ = std::string(kRtfKopf) + "\\f0\\fs24";
    }
    // The report's own title: language text 150 titles the client report's linked plans.
    const std::string titel = TextOder(154, "Analysis of several plans");
    // The tab stops at 4670 or 5670 twips must match the stopp value Plan uses to cut names and
    // portions.
    if (o_.lmRtf) {
        rtf_ += kGleich + "\\par \\b\\fs30\\qc " + titel + "\\fs24\\b0\\par\\ql \\ql " + kGleich + "\\par ";
        rtf_ += "\\tqc\\tx5670\\tqc\\tx7938 " + Text(151) + "\\tab " + Text(152) + "\\tab " + NaehrstoffTabelle[1].einheit +
                " \\par\\pard " + kStrich + "\\par ";
        rtf_ += Einstellungen.portionsSpalte != 0 ? "\\tqdec\\tx4670\\tqdec\\tx7938 " : "\\tqdec\\tx5670\\tqdec\\tx7938 ";
    } else {
        rtf_ += "\\b\\fs30\\qc " + titel + "\\fs24\\b0\\par\\ql ";
    }
}

// Two decimals in the system decimal sign, with leading padding removed.
std::string Mehrplananalyse::Zahl2(double wert) const { return OhneAnfLeer(ZuDezimalZeichen(ZahlToStr(wert, 9, 2))); }

// The values columns of a listing line: energy in the display unit, then each further selected
// nutrient, and after 3, 4, 5, 9 their share of the food's energy (or an empty column).
std::string Mehrplananalyse::LmZeile(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& menge, double gramm, int lm, bool mitAnteil) const {
    const auto& w = LebensmittelTabelle[lm].wert;
    std::string z;
    z.reserve(a.size() + b.size() + c.size() + menge.size() + 12 * auswahl_.size());
    for (const std::string* t : {&a, &b, &c, &menge}) {
        z += *t;
        z += '\t';
    }
    // The energy column always shows w[1], so the loop below starts at the second selected entry.
    z += ZahlToStr(w[1] * gramm / 100.0 / faktor_, 6, 1);
    const double energie = w[1] * gramm / 100.0;
    for (size_t i = 1; i < auswahl_.size(); ++i) {
        const int k = auswahl_[i];
        const double v = w[k] * gramm / 100.0;
        z += '\t';
        z += ZahlToStr(v, 6, 1);
        if (Energietraeger(k)) {
            z += '\t';
            // Without the share, the tab is still written so the columns stay aligned. For
            // example, a part worth 170 kJ of a food with 680 kJ gives 25.
            if (mitAnteil) z += Anteil(v * Faktor(k), energie);
        }
    }
    return z;
}

void Mehrplananalyse::Plan(const Mehrplan& p) {
    ++plaene_;
    const int tage = p.Tage();
    tage_.push_back(tage);
    letztePerson_ = p.person;
    const std::string name = Tabellentext(p.name);
    // Must match the tab stops written by the constructor's listing heading.
    const int stopp = Einstellungen.portionsSpalte != 0 ? 4670 : 5670;

    // Indexed directly by nutrient number 1 to MaxNaehrstoffe; index 0 stays unused.
    std::array<double, 225> s{};
    std::array<double, 225> fehlend{};  // energy of rows whose value of the nutrient is unknown
    std::array<double, kBuchstaben * kZiffern> gruppen{};
    double energie = 0;

    if (o_.lmRtf) rtf_ += "\\par\\b " + RtfText(p.name) + "\\b0\\par\\par ";
    else namen_ += p.name + ", ";

    // Food index and amount of each row, looked up once for the plan and its meals.
    std::vector<std::pair<int, float>> posten;
    posten.reserve(p.zeilen.size());
    for (const Mehrplanzeile& z : p.zeilen) {
        const int lm = z.code.empty() ? 0 : SucheCode(z.code);
        // A row whose code is empty or not found gets food index 0. Both the main loop and
        // Mahlzeiten treat that as unknown.
        posten.emplace_back(lm > 0 && CodeGefunden(lm) ? lm : 0, Planmenge(z.menge));
    }

    for (size_t zi = 0; zi < p.zeilen.size(); ++zi) {
        const Mehrplanzeile& z = p.zeilen[zi];
        const auto [lm, a] = posten[zi];
        const bool bekannt = lm > 0;
        // Only rows with an amount are reported as unknown; headings and zero-amount rows are
        // skipped silently.
        if (!bekannt && a != 0) unbekannt_.push_back(Text(314) + " " + p.name + " " + z.name);
        if (a == 0 || !bekannt) {
            // In the report listing, skipped rows that are not blank, such as meal headings, are
            // still printed as plain lines.
            if (o_.lmRtf && z.name.find_first_not_of(' ') != std::string::npos) rtf_ += RtfText(z.name) + "\\par ";
            continue;
        }
        const lebensmittel_typ& f = LebensmittelTabelle[lm];
        // Table values are per 100 g. For example, 250 per 100 g with a = 40 g adds 100.
        for (int k = 1; k <= MaxNaehrstoffe; ++k) s[static_cast<size_t>(k)] += f.wert[k] / 100.0 * a;
        const double e = f.wert[1] / 100.0 * a;
        energie += e;
        for (int k : auswahl_)
            if (f.wert[k] < 0) fehlend[static_cast<size_t>(k)] += e;

        if (o_.lmRtf) {
            std::string menge = OhneAnfLeer(z.menge) + " g";
            // A long portion text is cut before the energy column, as in the plan report.
            if (!z.portion.empty()) menge += " (" + PortionFuerSpalte(menge, z.portion, stopp, 7938, 24) + ")";
            const Spaltenname n = NameFuerSpalte(OhneEndLeer(z.name), stopp, menge, 24);
            rtf_ += n.Zeile("\\tab " + RtfText(menge) + "\\tab " + ZahlToStr(e / faktor_, 6, 1) + " " +
                                NaehrstoffTabelle[1].einheit,
                            " \\par ");
        }
        if (o_.lmTabelle) {
            const std::string zeile = LmZeile(name, f.code, Tabellentext(f.name), Tabellentext(z.menge), a, lm, true);
            lm_ += zeile + "\r\n";
            const Listenposten posten{f.code, Tabellentext(z.menge), a};
            posten_.push_back(posten);
            // Only a recipe or dish code whose recipe resolves is split; any other row goes into
            // the split listing unchanged.
            const Mehrplanrezept* r = IstRezeptOderGerichtCode(f.code) ? rezepte_.Rezept(f.code) : nullptr;
            if (!r) {
                lmAufgeloest_ += zeile + "\r\n";
                postenAufgeloest_.push_back(posten);
            } else {
                const double y = rezepte_.Ausbeute(f.code);
                for (const Mehrplanzutat& i : r->zutaten) {
                    if (i.lebensmittel == 0) continue;
                    // The ingredient's share of the recipe weight, scaled to the eaten amount and
                    // divided by the yield. For example, 200 g of an 800 g recipe with a = 100 g
                    // and yield 1 gives 25 g, or 50 g with yield 0.5.
                    const double g = static_cast<double>(i.menge) / r->gewicht * a / y;
                    const std::string menge = ZahlToStr(g, 8, 2);
                    lmAufgeloest_ += LmZeile(name, Tabellentext(i.code), Tabellentext(i.name), menge, g,
                                             i.lebensmittel, false) +
                                     "\r\n";
                    postenAufgeloest_.push_back({Tabellentext(i.code), menge, g});
                }
            }
        }

        // Grams per subgroup; a recipe or dish by its ingredients.
        if (IstRezeptOderGerichtCode(f.code)) {
            // A recipe or dish code whose recipe does not resolve adds nothing to any subgroup.
            if (const Mehrplanrezept* r = rezepte_.Rezept(f.code)) {
                const double y = rezepte_.Ausbeute(f.code);
                for (const Mehrplanzutat& i : r->zutaten) {
                    if (i.lebensmittel == 0) continue;
                    int g = Untergruppe(i.code);
                    if (g >= 0) gruppen[static_cast<size_t>(g)] += static_cast<double>(i.menge) / r->gewicht * a / y;
                }
            }
        } else if (int g = Untergruppe(f.code); g >= 0) {
            gruppen[static_cast<size_t>(g)] += a;
        }
    }

    // Per day, into the total of the mean.
    std::array<double, 225> t{};
    for (int k = 1; k <= MaxNaehrstoffe; ++k) {
        // Per-day values go into the total, so Mittel averages days rather than plan lengths.
        t[static_cast<size_t>(k)] = s[static_cast<size_t>(k)] / tage;
        summe_[k] += static_cast<float>(t[static_cast<size_t>(k)]);
    }

    // result.txt
    Energieergebnis bedarf;
    if (p.person.Gewicht > 0) {
        try {
            // Only a positive weight is used; an arithmetic failure leaves the default result,
            // whose values then fill the requirement columns.
            bedarf = BerechneEnergiebedarf(p.person, static_cast<float>(p.person.Gewicht));
        } catch (const ArithmetikFehler&) {
            bedarf = Energieergebnis{};
        }
    }
    // Shares in this line relate to the per-day macro energy. In LmZeile they relate to the food's
    // tabled energy instead.
    const double makro = Makroenergie(t);
    std::string zeile = name + "\t\t" + std::to_string(tage) + "\t" + Zahl2(bedarf.Energiebedarfswert / faktor_) + "\t";
    for (int k : auswahl_) {
        const double v = t[static_cast<size_t>(k)];
        zeile += Zahl2(k == 1 ? v / faktor_ : v) + "\t";
        if (Energietraeger(k)) zeile += Anteil(v * Faktor(k), makro) + "\t";
    }
    const person_typ& q = p.person;
    zeile += Tabellentext(q.PersonName) + "\t" + std::to_string(q.Alter) + "\t" + std::to_string(q.Groesse) + "\t" +
             std::to_string(q.Gewicht) + "\t" + Tabellentext(q.Geschlecht) + "\t" +
             ZahlToStr(bedarf.Grundumsatzwert, 5, 0) + "\t" + ZahlToStr(bedarf.Leistungsumsatzwert, 5, 0) + "\t" +
             ZahlToStr(bedarf.Energiebedarfswert, 5, 0) + "\t";
    result_ += zeile + "\r\n";
    if (o_.unbekannt) {
        std::string u = Text(230) + "\t\t\t\t";
        for (int k : auswahl_) {
            // Per cent of the plan's energy from rows that lack this nutrient, blank when the plan
            // has no energy. For example, 400 of 2000 kJ gives 20. The extra tab keeps the "%"
            // column aligned.
            if (energie > 0.0001) u += ZahlToStr(100.0 * fehlend[static_cast<size_t>(k)] / energie, 3, 0);
            u += "\t";
            if (Energietraeger(k)) u += "\t";
        }
        result_ += u + "\r\n";
    }

    // group.txt
    std::string g = name + "\t";
    // Grams per day, rounded to whole grams, in the same 210-cell order as the header.
    for (double gramm : gruppen) g += ZahlToStr(gramm / tage, 4, 0) + "\t";
    group_ += g + "\r\n";

    if (o_.mahlzeiten) Mahlzeiten(p, posten);
}

void Mehrplananalyse::Mahlzeiten(const Mehrplan& p, const std::vector<std::pair<int, float>>& posten) {
    struct Block {
        std::string name;
        std::array<double, 225> s{};
    };
    std::vector<Block> bloecke;
    for (size_t zi = 0; zi < p.zeilen.size(); ++zi) {
        const Mehrplanzeile& z = p.zeilen[zi];
        if (IstUeberschrift(z)) {
            // A heading opens a new meal block; later food rows add to the newest block.
            bloecke.push_back({OhneAnfLeer(z.name), {}});
            continue;
        }
        if (bloecke.empty()) continue;  // foods before the first heading belong to no meal
        const auto [lm, a] = posten[zi];
        if (a == 0 || lm == 0) continue;
        const auto& w = LebensmittelTabelle[lm].wert;
        for (int k : auswahl_) bloecke.back().s[static_cast<size_t>(k)] += w[k] / 100.0 * a;
        // The energy carriers are always summed even when not selected, because the share columns
        // need the macro energy.
        for (int k : {3, 4, 5, 9}) {
            if (std::find(auswahl_.begin(), auswahl_.end(), k) == auswahl_.end())
                bloecke.back().s[static_cast<size_t>(k)] += w[k] / 100.0 * a;
        }
    }
    // With no heading, a single unnamed block of zeros still gives the plan one meal line.
    if (bloecke.empty()) bloecke.push_back({});
    const int tage = p.Tage();
    const std::string name = Tabellentext(p.name);
    for (const Block& b : bloecke) {
        const double makro = Makroenergie(b.s);
        std::string z = name + "\t\t" + Tabellentext(b.name) + "\t\t";
        for (int k : auswahl_) {
            const double v = b.s[static_cast<size_t>(k)] / tage;
            z += Zahl2(k == 1 ? v / faktor_ : v) + "\t";
            // Block totals are used unscaled; dividing both parts by the days would give the same
            // ratio.
            if (Energietraeger(k)) z += Anteil(b.s[static_cast<size_t>(k)] * Faktor(k), makro) + "\t";
        }
        meals_ += z + "\r\n";
    }
    meals_ += "\r\n";
}

Naehrstoffvektor Mehrplananalyse::Mittel() const {
    Naehrstoffvektor m{};
    m.fuellen(0);
    // With no plans, a zero vector is returned and no division happens.
    if (plaene_ == 0) return m;
    // For example, plans of 8000 and 10000 kJ per day give 9000.
    for (int k = 1; k <= MaxNaehrstoffe; ++k) m[k] = summe_[k] / static_cast<float>(plaene_);
    return m;
}

const std::string& Mehrplananalyse::Listendatei() const { return MitAufloesung() ? lmAufgeloest_ : lm_; }
// The unsplit listing is a file of its own only when the split version takes the place of the main
// listing.
std::string Mehrplananalyse::Listendatei1() const { return MitAufloesung() ? lm_ : std::string(); }
std::string Mehrplananalyse::Mahlzeitendatei() const { return MitMahlzeiten() ? meals_ : std::string(); }

void Mehrplananalyse::SchreibeArbeitsdateien(const std::string& ordner) const {
    SchreibeDateiSicher(ordner + Ergebnisdateiname, result_);
    SchreibeDateiSicher(ordner + Untergruppendateiname, group_);
    if (o_.lmTabelle) {
        // With the split, "lm1.txt" keeps the unsplit listing and "lm.txt" gets the split one.
        if (MitAufloesung()) SchreibeDateiSicher(ordner + Listendateiname1, lm_);
        SchreibeDateiSicher(ordner + Listendateiname, Listendatei());
    }
    if (MitMahlzeiten()) SchreibeDateiSicher(ordner + Mahlzeitendateiname, meals_);
}

std::string Mehrplananalyse::Bericht(Kommentardatei* kommentare) const {
    std::string d = rtf_;
    // With no plans, only the head and title are returned.
    if (plaene_ == 0) return d;
    if (!o_.lmRtf) {
        std::string namen = OhneEndLeer(namen_);
        // For example, "a, b, " trims to "a, b," and then loses the comma, giving "a, b".
        if (!namen.empty()) namen.pop_back();  // the final comma
        d += Text(49) + " " + std::to_string(plaene_) + ": " + RtfText(namen) + "\\par ";
    }
    if (!unbekannt_.empty()) {
        d += "\\pard\\par ";
        for (const std::string& u : unbekannt_) d += RtfText(u) + "\\par ";
    }
    const Naehrstoffvektor mittel = Mittel();
    // The swap comes before Dokument is set, so the window's own document is also restored. The
    // return value is copied out before the destructor runs.
    FremdePerson fremd(letztePerson_, mittel);
    Dokument = d;
    RtfAnalyse();
    if (kommentare) BaueBeratungsbrief(*kommentare, mittel, {});
    return Dokument;
}

std::vector<std::string> Mehrplananalyse::ZusammengefassteListe() const {
    std::vector<std::string> aus;
    const std::string& lm = Listendatei();
    if (lm.empty()) return aus;
    // The heading is the listing's first line, up to its CRLF.
    aus.push_back(lm.substr(0, lm.find("\r\n")));
    struct Posten {
        const std::string* menge;
        double summe = 0;
        int anzahl = 0;
    };
    std::vector<std::pair<const std::string*, Posten>> posten;
    // Keys view the codes held in the entry vectors, which stay unchanged while the map is used;
    // first-seen order is kept in posten.
    std::unordered_map<std::string_view, size_t> index;
    for (const Listenposten& l : MitAufloesung() ? postenAufgeloest_ : posten_) {
        auto [it, neu] = index.emplace(l.code, posten.size());
        if (neu) posten.push_back({&l.code, {&l.menge, 0, 0}});
        Posten& p = posten[it->second].second;
        p.summe += l.gramm;
        ++p.anzahl;
    }
    for (const auto& [code, p] : posten) {
        const int i = SucheCode(*code);
        if (!CodeGefunden(i)) continue;
        // A food listed once keeps its amount text as written; several occurrences show the summed
        // grams. For example, rows of 50 and 30 give 80 with one decimal.
        const std::string menge = p.anzahl == 1 ? *p.menge : ZahlToStr(p.summe, 6, 1);
        // Here the code fills the plan column and the name the code column, so merged lines have
        // one column fewer of text.
        aus.push_back(LmZeile(*code, Tabellentext(LebensmittelTabelle[i].name), "", menge, p.summe, i, true));
    }
    return aus;
}

std::string Mehrplananalyse::Tabelle(const std::vector<std::string>& gruppen) const {
    std::string d;
    d.reserve(result_.size() + meals_.size() + Listendatei().size() + group_.size() + 4096);
    const size_t ende = result_.find("\r\n");
    d += result_.substr(0, ende);
    // Unknown entries join the title line, separated by spaces, with tabs and line breaks
    // replaced.
    if (!unbekannt_.empty()) {
        d += " ";
        for (size_t i = 0; i < unbekannt_.size(); ++i) {
            if (i) d += ' ';
            d += Tabellentext(unbekannt_[i]);
        }
    }
    d += "\n";
    // The result's remaining lines follow with CRLF turned into LF.
    if (ende != std::string::npos) MitLf(d, result_.substr(ende + 2));
    d += "\n";
    if (MitMahlzeiten()) {
        MitLf(d, meals_);
        d += "\n";
    }
    if (o_.lmTabelle) {
        // The merged listing is rebuilt on each call; otherwise the listing chosen by Listendatei
        // is used.
        if (o_.zusammengefasst)
            for (const std::string& z : ZusammengefassteListe()) d += z + "\n";
        else
            MitLf(d, Listendatei());
        d += "\n";
    }
    MitLf(d, group_);
    d += "\n\n";
    for (const std::string& z : gruppen) d += z + "\n";
    return d;
}

}  // namespace kestrum
