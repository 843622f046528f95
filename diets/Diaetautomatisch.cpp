/*
 * Reads the automatic diet template and composes diets from it. The template holds six meal lines
 * with their energy shares, a carbohydrate line, and one block per used meal. Each block has
 * variant weights and foods in groups, with one amount column per variant. Composition first draws
 * a weighted variant per meal and picks one acceptable food per group. Every meal is then scaled
 * to its energy share, the amounts are optionally shifted toward a nutrient target, and minimum
 * and step rules are applied. The result is written as an RTF listing and as plan lines. All
 * chance goes through a passed Diaetzufall.
 */
#include "diets/Diaetautomatisch.h"

#include "core/Anthro.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "core/Rtf.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace kestrum {

// ---------------------------------------------------------------- random numbers

namespace {

class Programmgenerator : public Diaetzufall {
public:
    // Seeded once from random_device; Unter(n) yields 0..n-1 and gives 0 for n of 1 or less.
    Programmgenerator() : gen_(std::random_device{}()) {}
    double Real01() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    int Unter(int n) override { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace

// One generator for the whole run, created on the first call.
Diaetzufall& ProgrammZufall() {
    static Programmgenerator g;
    return g;
}

// ---------------------------------------------------------------- template

namespace {

std::string Zeilenangabe(size_t zeile, const std::string& grund, const std::string& text) {
    // The message names the template file and the 1-based line, then gives the reason, then the
    // line's own text when there is one.
    return Ersetze(TextOder(715, "The template of the automatic diet cannot be used (%1, line %2):"),
                   {Diaetvorlagendatei, std::to_string(zeile)}) +
           "\n" + grund + (text.empty() ? std::string() : "\n" + text);
}

// Columns von..bis (1-based) of the line, as far as they lie within it.
std::string Spalten(const std::string& zeile, size_t von, size_t bis) {
    // A line shorter than von gives an empty text, and bis past the end is cut: "abcdef" with 2..8
    // gives "bcdef".
    if (zeile.size() < von) return {};
    return zeile.substr(von - 1, std::min(bis, zeile.size()) - von + 1);
}

// Only blanks or an empty text count as blank; a tab does not.
bool Leer(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A whole number of 0 or more; a blank field is 0.
int Zahl(const std::string& feld, size_t zeile, const std::string& text) {
    const std::string s = OhneAnfLeer(OhneEndLeer(feld));
    if (s.empty()) return 0;
    int wert = 0;
    // The whole trimmed field must be read as the number: "12a" or "-3" throws with the line
    // number and text.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (ec != std::errc() || p != s.data() + s.size() || wert < 0)
        throw Vorlagenfehler(zeile, Ersetze(TextOder(724, "\"%1\" is no whole number of 0 or more."), {s}), text);
    return wert;
}

// Variant v occupies four columns from 51+4v, so variant 1 takes columns 55..58 and variant 2
// takes 59..62.
size_t VarianteVon(int v) { return 51 + 4 * static_cast<size_t>(v); }  // first column of variant v

// The groups that hold a food of variant v.
int GruppenInVariante(const Vorlagenmahlzeit& m, int v) {
    int n = 0;
    for (const Vorlagengruppe& g : m.gruppen)
        if (std::any_of(g.lebensmittel.begin(), g.lebensmittel.end(),
                        [v](const Vorlagenlebensmittel& l) { return l.menge[static_cast<size_t>(v - 1)] > 0; }))
            ++n;
    return n;
}

// The most groups a drawn variant of the meal can bring.
int GroessteVariante(const Vorlagenmahlzeit& m) {
    // With no positive weight WaehleVariante always returns 1, so only variant 1 counts; otherwise
    // only variants with a positive weight can be drawn.
    const bool alleNull = std::all_of(m.gewichte.begin(), m.gewichte.end(), [](int w) { return w <= 0; });
    int n = 0;
    for (int v = 1; v <= Varianten; ++v)
        if (alleNull ? v == 1 : m.gewichte[static_cast<size_t>(v - 1)] > 0) n = std::max(n, GruppenInVariante(m, v));
    return n;
}

void LiesBlock(const std::vector<std::string>& zeilen, Vorlagenmahlzeit& m, size_t mahlzeitZeile) {
    size_t kopf = zeilen.size();
    // The header is the first line anywhere in the file that holds the meal name and no '%'. The
    // meal lines themselves carry '%' and are skipped. The name is compared as cut from its meal
    // line, trailing blanks included.
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].find(m.name) != std::string::npos && zeilen[i].find('%') == std::string::npos) {
            kopf = i;
            break;
        }
    if (kopf == zeilen.size())
        throw Vorlagenfehler(mahlzeitZeile, TextOder(716, "The block of this meal is missing."), zeilen[mahlzeitZeile - 1]);
    m.kopfzeile = kopf + 1;
    // The weights stand two lines below the header, in the same four-column positions as the food
    // amounts.
    const size_t gewichtszeile = kopf + 2;
    if (gewichtszeile >= zeilen.size())
        throw Vorlagenfehler(kopf + 1, TextOder(729, "The block ends before the weights of its variants."), zeilen[kopf]);
    const std::string& g = zeilen[gewichtszeile];
    for (int v = 1; v <= Varianten; ++v) {
        const size_t von = VarianteVon(v);
        // A weight whose four columns do not all lie within the line is 0.
        m.gewichte[static_cast<size_t>(v - 1)] = g.size() >= von + 3 ? Zahl(g.substr(von - 1, 4), gewichtszeile + 1, g) : 0;
    }
    // Foods of the current group in each variant, counted as the lines come.
    std::array<int, Varianten> inVariante{};
    // Foods start four lines below the header and run up to the first blank line or the end of the
    // file.
    for (size_t i = kopf + 4; i < zeilen.size() && !Leer(zeilen[i]); ++i) {
        const std::string& z = zeilen[i];
        const size_t nr = i + 1;
        Vorlagenlebensmittel l;
        l.zeile = nr;
        // Column 1 is the group mark; the code is in columns 2..8, the flags in 36..46, the
        // minimum in 48..50 and the step in 51..53.
        l.code = OhneAnfLeer(OhneEndLeer(Spalten(z, 2, 8)));
        l.flags = Spalten(z, 36, 46);
        l.minimum = Zahl(Spalten(z, 48, 50), nr, z);
        l.schritt = Zahl(Spalten(z, 51, 53), nr, z);
        for (int v = 1; v <= Varianten; ++v)
            l.menge[static_cast<size_t>(v - 1)] = Zahl(Spalten(z, VarianteVon(v), VarianteVon(v) + 3), nr, z);
        // A new group starts whenever the first character differs from the previous line, so a
        // mark that returns later starts another group. The line is never empty here, because
        // blank lines end the loop.
        if (m.gruppen.empty() || m.gruppen.back().zeichen != z[0]) {
            if (m.gruppen.size() == static_cast<size_t>(MaxGruppen))
                throw Vorlagenfehler(nr, TextOder(744, "This meal has more than 20 groups of foods."), z);
            m.gruppen.push_back({z[0], {}});
            inVariante.fill(0);
        }
        for (int v = 1; v <= Varianten; ++v) {
            const size_t iv = static_cast<size_t>(v - 1);
            // Only foods with a positive amount in a variant count toward that variant's limit in
            // the current group.
            if (l.menge[iv] > 0 && ++inVariante[iv] > MaxGruppenLebensmittel)
                throw Vorlagenfehler(nr,
                                     Ersetze(TextOder(725, "This group has more than 30 foods in variant %1."),
                                             {std::to_string(v)}),
                                     z);
        }
        m.gruppen.back().lebensmittel.push_back(std::move(l));
    }
}

}  // namespace

Vorlagenfehler::Vorlagenfehler(size_t zeile_, const std::string& grund_, const std::string& text_)
    : KonvertierungsFehler(Zeilenangabe(zeile_, grund_, text_)), zeile(zeile_), grund(grund_), text(text_) {}

// Unlike LiesDiaetvorlage this never throws: too few lines, an unreadable field or a value of 0 or
// less all give 0.
int KohlenhydratAnteil(const std::vector<std::string>& zeilen) {
    if (zeilen.size() < 7) return 0;
    const std::string s = OhneAnfLeer(OhneEndLeer(Spalten(zeilen[6], 1, 2)));
    int wert = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return ec == std::errc() && p == s.data() + s.size() && wert > 0 ? wert : 0;
}

Diaetvorlage LiesDiaetvorlage(const std::vector<std::string>& zeilen) {
    Diaetvorlage v;
    if (zeilen.size() < 7)
        throw Vorlagenfehler(zeilen.size() + 1, TextOder(727, "The template needs six meal lines and the carbohydrate line."), {});
    for (size_t m = 0; m < static_cast<size_t>(VorlagenMahlzeiten); ++m) {
        const std::string& z = zeilen[m];
        Vorlagenmahlzeit& mz = v.mahlzeiten[m];
        // The share is in columns 1..2 and the name in columns 6..45.
        mz.anteil = Zahl(Spalten(z, 1, 2), m + 1, z);
        mz.name = z.size() > 5 ? z.substr(5, 40) : std::string();
        // Every meal line needs a '%'; a name is required only when the share is above 0, and a
        // share of 0 means the meal is not used.
        if (z.find('%') == std::string::npos || (mz.anteil > 0 && Leer(mz.name)))
            throw Vorlagenfehler(m + 1, TextOder(728, "A meal line needs its share, a \"%\" and the meal's name."), z);
    }
    v.khAnteil = Zahl(Spalten(zeilen[6], 1, 2), 7, zeilen[6]);
    // Counts the worst case the same way as Automatikplan::Eintraege: 1, plus, for each used meal,
    // its largest drawable group count plus one empty entry. For example, meals bringing 3 and 4
    // groups need 1+4+5 = 10.
    int eintraege = 1;
    for (size_t m = 0; m < static_cast<size_t>(VorlagenMahlzeiten); ++m) {
        Vorlagenmahlzeit& mz = v.mahlzeiten[m];
        if (mz.anteil == 0) continue;
        LiesBlock(zeilen, mz, m + 1);
        eintraege += GroessteVariante(mz) + 1;
        if (eintraege > MaxPlaneintraege)
            throw Vorlagenfehler(mz.kopfzeile,
                                 TextOder(726, "With this meal a plan could need more than 40 entries (its foods and "
                                               "one empty entry per meal)."),
                                 zeilen[mz.kopfzeile - 1]);
    }
    return v;
}

// ---------------------------------------------------------------- choices

std::string Flagwort(const Diaetwunsch& w, float energieFaktor) {
    // Eight positions, where a blank makes no demand. A factor of 0 or less counts as 1 in the
    // energy limit.
    std::string wort(8, ' ');
    const double faktor = energieFaktor > 0 ? energieFaktor : 1.0;
    if (w.energie < EnergieGrenzeR / faktor) wort[0] = 'R';
    // Position 2 gets 'P' only for nutrient 3 with a target under 60, or 'D' for nutrient 5.
    if (w.naehrstoff == 3 && w.menge < 60) wort[2] = 'P';
    else if (w.naehrstoff == 5) wort[2] = 'D';
    // The diet type letter is set only when no gluten-free plan is wanted.
    if (!w.glutenfrei) {
        switch (w.art) {
            case Diaetart::Optimal: wort[3] = 'O'; break;
            case Diaetart::Moderat: wort[3] = 'M'; break;
            case Diaetart::Ueblich: wort[3] = 'U'; break;
            case Diaetart::Keine: break;
        }
    }
    if (w.vegetarisch) wort[4] = 'V';
    if (w.cholesterinarm) wort[5] = 'C';
    if (w.tierEiweissfrei) wort[6] = 'T';
    if (w.glutenfrei) wort[7] = 'G';
    return wort;
}

bool Waehlbar(const std::string& flags, const std::string& wort, bool glutenfrei) {
    // Every character of the word, blanks included, must occur somewhere in the flags. A food
    // marked 'L' passes only when gluten-free is requested.
    for (char c : wort)
        if (flags.find(c) == std::string::npos) return false;
    return glutenfrei || flags.find('L') == std::string::npos;
}

// Cumulative draw over the positive weights, where negative weights count as 0. With weights 2,0,3
// and r=0.5: x=2.5, variant 1 reaches 2 (not above), variant 2 is skipped, variant 3 reaches 5 and
// is returned. An r of 1.0 returns the last variant with a positive weight.
int WaehleVariante(const std::array<int, Varianten>& gewichte, double r) {
    double summe = 0;
    for (int g : gewichte) summe += std::max(g, 0);
    if (summe <= 0) return 1;
    const double x = r * summe;
    double lauf = 0;
    int letzte = 1;
    for (int v = 1; v <= Varianten; ++v) {
        const int g = std::max(gewichte[static_cast<size_t>(v - 1)], 0);
        if (g == 0) continue;
        lauf += g;
        letzte = v;
        if (lauf > x) return v;
    }
    return letzte;
}

double EnergieDerBroteinheiten(int b, float energieFaktor, int khAnteil) {
    // The energy of b bread units' carbohydrate, divided by the energy factor, then scaled up by
    // 100/khAnteil so that this carbohydrate makes up khAnteil percent of it.
    return b * static_cast<double>(GrammProBE) * EnergiefaktorKohlenhydrate / energieFaktor * 100.0 / khAnteil;
}

double KohlenhydratDerBroteinheiten(int b) { return b * static_cast<double>(GrammProBE); }

// ---------------------------------------------------------------- composition

int Automatikplan::Eintraege(const Diaetvorlage& v) const {
    // One entry, plus, per used meal, its foods and one empty entry.
    int n = 1;
    for (size_t m = 0; m < mahlzeiten.size(); ++m)
        if (v.mahlzeiten[m].anteil > 0) n += static_cast<int>(mahlzeiten[m].size()) + 1;
    return n;
}

std::vector<Planeintrag> StelleMahlzeitZusammen(const Vorlagenmahlzeit& m, const std::string& wort, bool glutenfrei,
                                                Diaetzufall& zufall) {
    // Up to Versuche variant draws. Within each, a group gets up to Versuche random picks, which
    // may repeat the same food. A group with no food in the drawn variant is skipped. A group
    // where no pick has acceptable flags and a known code fails the whole variant. When every draw
    // fails the meal is empty.
    for (int versuch = 1; versuch <= Versuche; ++versuch) {
        const int v = WaehleVariante(m.gewichte, zufall.Real01());
        const size_t vi = static_cast<size_t>(v - 1);
        std::vector<Planeintrag> e;
        bool gelungen = true;
        for (const Vorlagengruppe& g : m.gruppen) {
            std::vector<const Vorlagenlebensmittel*> auswahl;
            for (const Vorlagenlebensmittel& l : g.lebensmittel)
                if (l.menge[vi] > 0) auswahl.push_back(&l);
            if (auswahl.empty()) continue;
            bool gefunden = false;
            for (int t = 1; t <= Versuche && !gefunden; ++t) {
                // The clamp keeps a Diaetzufall that returns out of range from indexing past the
                // candidates.
                const int k = std::clamp(zufall.Unter(static_cast<int>(auswahl.size())), 0,
                                         static_cast<int>(auswahl.size()) - 1);
                const Vorlagenlebensmittel& l = *auswahl[static_cast<size_t>(k)];
                if (!Waehlbar(l.flags, wort, glutenfrei)) continue;
                const int i = SucheCode(l.code);
                if (!CodeGefunden(i)) continue;
                e.push_back({i, static_cast<double>(l.menge[vi]), l.minimum, l.schritt});
                gefunden = true;
            }
            if (!gefunden) {
                gelungen = false;
                break;
            }
        }
        if (gelungen) return e;
    }
    return {};
}

namespace {

double Wert(int lebensmittel, int naehrstoff) {
    // A table value counts per 100 g, as the callers divide by 100 and multiply by the amount.
    const float w = LebensmittelTabelle[lebensmittel].wert[naehrstoff];
    return w > 0 ? static_cast<double>(w) : 0.0;  // a missing value counts as 0
}

}  // namespace

// The meal's table energy is divided by the energy factor, and then every amount is multiplied by
// target/meal. With energy 2000 and share 25 the target is 500, so a meal worth 250 is doubled.
// False, with amounts unchanged, when the meal has no energy.
bool SkaliereMahlzeit(std::vector<Planeintrag>& m, double energie, int anteil, float energieFaktor) {
    double summe = 0;
    for (const Planeintrag& e : m) summe += Wert(e.lebensmittel, 1) / 100.0 * e.menge;
    const double mahlzeit = summe / (energieFaktor > 0 ? energieFaktor : 1.0f);
    if (!(mahlzeit > 0)) return false;
    const double faktor = energie * anteil / 100.0 / mahlzeit;
    for (Planeintrag& e : m) e.menge *= faktor;
    return true;
}

// Shifts amounts g toward a total of v equal to ziel while holding the total of e at its start e0.
// Each pass changes g by the food's v/e ratio times the starting gap d, then rescales all amounts
// to e0. For example, with s=80, ziel=60, e0=2000 and v/e=0.5, the first factor is
// 1-0.5*(2000/80)*20/800 = 0.6875. Returns the pass on which the target is reached or crossed, 0
// when it is already met exactly, and -1 otherwise.
int NaehrstoffPaesse(std::vector<Passwert>& werte, double ziel) {
    auto summe = [&](auto wert) {
        double s = 0;
        for (const Passwert& w : werte) s += wert(w) * w.g / 100.0;
        return s;
    };
    double s = summe([](const Passwert& w) { return w.v; });
    const double e0 = summe([](const Passwert& w) { return w.e; });
    const double d = s - ziel;
    if (d == 0) return 0;
    double r = e0;
    for (int pass = 1; pass <= MaxPaesse; ++pass) {
        if (!(s > 0)) return -1;  // no food carries the nutrient: nothing to shift
        const std::vector<Passwert> vorher = werte;
        for (Passwert& w : werte) {
            // Foods with almost no v, no e or no amount skip the shift, but the rescaling still
            // changes them.
            if (w.v <= 0.001 || w.e <= 0 || w.g <= 0) continue;
            w.g = std::max(0.0, w.g * (1.0 - (w.v / w.e) * (r / s) * d / (10.0 * s)));
        }
        r = summe([](const Passwert& w) { return w.e; });
        if (!(r > 0)) {
            // The pass would leave no energy at all: keep the plan of the pass before.
            werte = vorher;
            return -1;
        }
        // Rescaling brings the total of e back to e0, so the shift moves the nutrient and not the
        // energy.
        for (Passwert& w : werte) w.g *= e0 / r;
        s = summe([](const Passwert& w) { return w.v; });
        // Stops as soon as the total reaches or passes the target from the side it started on.
        if ((d < 0 && s - ziel >= 0) || (d > 0 && s - ziel <= 0)) return pass;
    }
    return -1;
}

double MinimumUndSchritt(double menge, int minimum, int schritt) {
    // The amount is raised to the minimum, then rounded to a whole number of steps, and a result
    // of 0 becomes one step. For example, 37 g with step 5 becomes 35, and 2 g with step 5 becomes
    // 5.
    if (minimum > menge) menge = minimum;
    if (schritt != 0) {
        menge = RundeHalbGerade(static_cast<long double>(menge) / schritt) * schritt;
        if (menge == 0) menge = schritt;
    }
    return menge;
}

// ---------------------------------------------------------------- output

std::string AutomatikRtfKopf() {
    // A4 paper in twips, 1133-twip margins, 12 pt text, a right tab at 600 for the amounts and a
    // left tab at 730 for the names.
    return "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\paperw11906\\paperh16838\\margl1133\\margrsxn1133"
           "\\margtsxn1133\\margbsxn1133\\f0\\fs24\\tqr\\tx600\\tql\\tx730 ";
}

namespace {

std::string Einheit(int k) { return OhneEndLeer(NaehrstoffTabelle[k].einheit); }

// " and 60.0 g Protein" when there is a target, else nothing.
std::string Zieltext(const Diaetwunsch& w) {
    // The same test as the nutrient step in ErstelleAutomatischeDiaet: empty without a target or
    // with a nutrient outside 1..MaxNaehrstoffe.
    if (w.menge == 0 || w.naehrstoff < 1 || w.naehrstoff > MaxNaehrstoffe) return {};
    return " " + TextOder(735, "and") + " " + OhneAnfLeer(ZahlToStr(w.menge, 5, 1)) + " " + Einheit(w.naehrstoff) + " " +
           NaehrstoffTabelle[w.naehrstoff].kurzname;
}

std::string Planzeile(const Planeintrag& e) {
    const lebensmittel_typ& lm = LebensmittelTabelle[e.lebensmittel];
    // Plan line: whole grams, tab, code, tab, name.
    const long long gramm = static_cast<long long>(RundeHalbGerade(static_cast<long double>(e.menge)));
    return std::to_string(gramm) + "\t" + lm.code + "\t" + lm.name;
}

// The amount stands at a right tab, which aligns it; leading blanks would only push it past the
// name's tab in viewers that do not right-align.
std::string Listenzeile(const Planeintrag& e, int breite) {
    return "\\tab " + OhneAnfLeer(ZahlToStr(e.menge, breite, 0)) + " g\\tab " +
           RtfText(LebensmittelTabelle[e.lebensmittel].name) + "\\par ";
}

}  // namespace

Automatikergebnis ErstelleAutomatischeDiaet(const Diaetvorlage& v, const Diaetwunsch& w, float energieFaktor,
                                            Diaetzufall& zufall) {
    Automatikergebnis r;
    const std::string wort = Flagwort(w, energieFaktor);
    // The number of plans is held to 1..MaxAutomatikplaene.
    const int n = std::clamp(w.plaene, 1, MaxAutomatikplaene);
    r.plaene.resize(static_cast<size_t>(n));

    for (int p = 1; p <= n; ++p)
        for (int m = 1; m <= VorlagenMahlzeiten; ++m) {
            const Vorlagenmahlzeit& mz = v.mahlzeiten[static_cast<size_t>(m - 1)];
            if (mz.anteil == 0) continue;
            std::vector<Planeintrag> e = StelleMahlzeitZusammen(mz, wort, w.glutenfrei, zufall);
            // A failure is reported only when the meal could bring foods; a meal with nothing
            // drawable stays empty without a message.
            if (e.empty() && GroessteVariante(mz) > 0) r.meldungen.push_back({Automatikmeldung::MahlzeitFehlt, p, m});
            r.plaene[static_cast<size_t>(p - 1)].mahlzeiten[static_cast<size_t>(m - 1)] = std::move(e);
        }

    for (int p = 1; p <= n; ++p)
        for (int m = 1; m <= VorlagenMahlzeiten; ++m) {
            std::vector<Planeintrag>& e = r.plaene[static_cast<size_t>(p - 1)].mahlzeiten[static_cast<size_t>(m - 1)];
            if (e.empty()) continue;
            // A meal without energy is reported and keeps its drawn amounts.
            if (!SkaliereMahlzeit(e, w.energie, v.mahlzeiten[static_cast<size_t>(m - 1)].anteil, energieFaktor))
                r.meldungen.push_back({Automatikmeldung::MahlzeitOhneEnergie, p, m});
        }

    if (w.menge != 0 && w.naehrstoff >= 1 && w.naehrstoff <= MaxNaehrstoffe) {
        for (int p = 1; p <= n; ++p) {
            Automatikplan& plan = r.plaene[static_cast<size_t>(p - 1)];
            std::vector<Passwert> werte;
            // All meals' foods are flattened in order and written back in that same order through
            // k.
            for (const auto& mz : plan.mahlzeiten)
                for (const Planeintrag& e : mz) werte.push_back({Wert(e.lebensmittel, 1), Wert(e.lebensmittel, w.naehrstoff), e.menge});
            if (werte.empty()) continue;
            const int passe = NaehrstoffPaesse(werte, w.menge);
            size_t k = 0;
            for (auto& mz : plan.mahlzeiten)
                for (Planeintrag& e : mz) e.menge = werte[k++].g;
            // The amounts are written back even on -1: those of the last pass, or of the pass
            // before when a pass would have left no energy.
            if (passe < 0) r.meldungen.push_back({Automatikmeldung::ZielVerfehlt, p, 0});
        }
    }

    // Minimum and step come last, so the final amounts can move off the energy share and the
    // nutrient target.
    for (Automatikplan& plan : r.plaene)
        for (auto& mz : plan.mahlzeiten)
            for (Planeintrag& e : mz) e.menge = MinimumUndSchritt(e.menge, e.minimum, e.schritt);

    const std::string energie = std::to_string(w.energie) + " " + Einheit(1);
    const std::string ziel = Zieltext(w);
    r.rtf = AutomatikRtfKopf();
    // Day plans list each plan meal by meal. Otherwise one heading is written, and for each meal
    // the foods of all plans follow one another, each plan ending in a blank line.
    if (w.tagesplaene) {
        for (int p = 1; p <= n; ++p) {
            r.rtf += "\\b " + std::to_string(p) + ". " + RtfText(TextOder(714, "Day plan with")) + " " +
                     RtfText(energie + ziel) + ".\\b0\\par ";
            const Automatikplan& plan = r.plaene[static_cast<size_t>(p - 1)];
            for (size_t m = 0; m < plan.mahlzeiten.size(); ++m) {
                if (plan.mahlzeiten[m].empty()) continue;
                const std::string& name = v.mahlzeiten[m].name;
                r.rtf += "\\par " + RtfText(name) + "\\par ";
                // A meal opens with an empty plan entry and an entry holding its name, both with
                // amount 0 and no code.
                r.planzeilen.push_back("0\t\t");
                r.planzeilen.push_back("0\t\t" + name);
                for (const Planeintrag& e : plan.mahlzeiten[m]) {
                    r.rtf += Listenzeile(e, 5);
                    r.planzeilen.push_back(Planzeile(e));
                }
            }
            r.rtf += "\\par\\par ";
        }
    } else {
        r.rtf += "\\b " + RtfText(TextOder(734, "Diet with")) + " " + RtfText(energie + ziel) + ".\\b0\\par ";
        for (size_t m = 0; m < v.mahlzeiten.size(); ++m) {
            if (v.mahlzeiten[m].anteil == 0) continue;
            const std::string& name = v.mahlzeiten[m].name;
            r.rtf += "\\par " + RtfText(name) + "\\par\\par ";
            r.planzeilen.push_back("0\t\t");
            r.planzeilen.push_back("0\t\t" + name);
            r.planzeilen.push_back("0\t\t");
            for (const Automatikplan& plan : r.plaene) {
                for (const Planeintrag& e : plan.mahlzeiten[m]) {
                    r.rtf += Listenzeile(e, 4);
                    r.planzeilen.push_back(Planzeile(e));
                }
                r.rtf += "\\par ";
                r.planzeilen.push_back("0\t\t");
            }
        }
    }
    return r;
}

}  // namespace kestrum
