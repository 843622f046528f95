/*
 * Keeps the yield file, in which each recipe food has one TAB line with its weight yield and a
 * retention factor per nutrient. It also turns a recipe's ingredients into the food's values per
 * 100 g. Rohwerte mixes the ingredients' values by their share of the weight. WendeAusbeuteAn
 * divides by the yield, multiplies by each factor and sets water from the difference, and
 * UnmoeglicherWert rejects results out of range. SpeichereOffenesRezept checks a recipe from the
 * window and computes everything before its first write. It then changes the recipe file, the
 * yield file and the food table, and if storing fails it puts back the files and the food's
 * values. BerechneRezepte recomputes every block of the recipe file in the in-memory table and
 * gathers a text report; BerechneAlleRezepte then stores the table and writes that report and a
 * comparison with a reference table.
 */
#include "fooddb/Rezeptrechnung.h"

#include "core/Befehle.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <cmath>
#include <filesystem>
#include <unordered_set>

namespace kestrum {

namespace {

// Plain concatenation: no separator is added between the folder and the name.
std::string Pfad(const char* name) { return Programmordner + name; }

std::string OhneRand(const std::string& s) { return OhneEndLeer(OhneAnfLeer(s)); }

// Language text n, or the English wording when the description file has none.
std::string Meldung(int n, const char* vorgabe) { return TextOder(n, vorgabe); }

// The fields of a TAB-separated line (a line ending in TAB has no empty last field).
std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> f;
    size_t start = 0;
    // Example: "a\t\tb" gives a, "", b; "a\tb\t" gives a, b; an empty line gives no fields at all.
    while (start < zeile.size()) {
        size_t tab = zeile.find('\t', start);
        if (tab == std::string::npos) {
            f.push_back(zeile.substr(start));
            break;
        }
        f.push_back(zeile.substr(start, tab - start));
        start = tab + 1;
    }
    return f;
}

// An empty code is never an own recipe.
bool IstEigenesRezept(const std::string& code) { return !code.empty() && code[0] == '_'; }

}  // namespace

// Any text whose value is not above 0 counts as 1, so the divisor in WendeAusbeuteAn is never 0 or
// negative.
float AusbeuteWert(const std::string& text) {
    float v = StrToZahlLeer0(text);
    return v > 0 ? v : 1.0f;
}

// A factor of 0 or less counts as 1, so it leaves the nutrient unchanged rather than clearing it,
// although Zulaessig lets 0 be stored.
float FaktorWert(const std::string& text) {
    float v = StrToZahlLeer0(text);
    return v > 0 ? v : 1.0f;
}

// Field 0 is the code, 1 the name, 2 the yield, and 3 onward the factors by nutrient number;
// fields past the last factor are kept in weitere in their order. A missing field becomes an empty
// string, which FaktorWert reads as 1.
Ausbeutezeile Ausbeutezeile::AusText(const std::string& zeile) {
    Ausbeutezeile z;
    std::vector<std::string> f = Felder(zeile);
    auto feld = [&f](size_t n) { return n < f.size() ? f[n] : std::string(); };
    z.code = feld(0);
    z.name = feld(1);
    z.ausbeute = feld(2);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) z.faktor[k] = feld(static_cast<size_t>(k) + 2);
    if (f.size() > 3 + static_cast<size_t>(MaxNaehrstoffe))
        z.weitere.assign(f.begin() + 3 + MaxNaehrstoffe, f.end());
    return z;
}

// Every field is followed by a TAB, the last one too; Felder drops that final TAB again, so
// AusText of this text gives back the same fields.
std::string Ausbeutezeile::Text() const {
    std::string s = code + "\t" + name + "\t" + ausbeute + "\t";
    for (const std::string& f : faktor) s += f + "\t";
    for (const std::string& f : weitere) s += f + "\t";
    return s;
}

// Indexes each line by the text before its first TAB, or the whole line when it has none. emplace
// keeps the first line of a code, so for a code given twice Finde always returns its earliest
// line.
AusbeuteDatei::AusbeuteDatei(std::vector<std::string> zeilen) : z_(std::move(zeilen)) {
    for (size_t i = 0; i < z_.size(); ++i) {
        size_t tab = z_[i].find('\t');
        erste_.emplace(z_[i].substr(0, tab), i);
    }
}

// A missing file gives an empty object; Setze and Speichere then create it.
AusbeuteDatei AusbeuteDatei::Lade() {
    const std::string p = Pfad(Ausbeutedateiname);
    if (!DateiExistiert(p)) return {};
    return AusbeuteDatei(LiesZeilen(p));
}

std::optional<size_t> AusbeuteDatei::Finde(const std::string& code) const {
    // Blank lines are indexed under "", and this check keeps them from ever being found.
    if (code.empty()) return std::nullopt;
    // By the first field alone: users type codes, and "_PIZZA" is part of "_PIZZA2"'s line.
    if (auto it = erste_.find(code); it != erste_.end()) return it->second;
    return std::nullopt;
}

// The free function is named with its namespace because the member constant Felder hides it here.
// An index past the end counts 0 fields.
size_t AusbeuteDatei::Feldzahl(size_t i) const { return i < z_.size() ? kestrum::Felder(z_[i]).size() : 0; }

bool AusbeuteDatei::Intakt(size_t i) const { return Feldzahl(i) == Felder; }

// True only when the code has a line and that line is damaged. No line and an intact line both
// give false. The report counts lines from 1.
bool AusbeuteDatei::Pruefe(const std::string& code, Lesebericht& bericht) const {
    const auto i = Finde(code);
    if (!i || Intakt(*i)) return false;
    bericht.Zeile(Ausbeutedateiname, static_cast<long>(*i) + 1, Gesehen(z_[*i]),
                  Ersetze(Meldung(362, "a line of %1 fields where the file has %2: its yield and retention factors "
                                       "are not used, the dish keeps its values"),
                          {std::to_string(Feldzahl(*i)), std::to_string(Felder)}),
                  true);
    return true;
}

// Blank lines are skipped. Only the line of ausser that Finde returns is left to Pruefe; a second
// line with that code is still checked here. An intact line whose first field is not a recipe code
// is reported but kept.
void AusbeuteDatei::PruefeDatei(Lesebericht& bericht, const std::string& ausser) const {
    for (size_t i = 0; i < z_.size(); ++i) {
        if (OhneRand(z_[i]).empty()) continue;
        const std::string code = z_[i].substr(0, z_[i].find('\t'));
        if (!ausser.empty() && code == ausser && Finde(ausser) == i) continue;  // Pruefe names it
        if (!Intakt(i))
            bericht.Zeile(Ausbeutedateiname, static_cast<long>(i) + 1, Gesehen(z_[i]),
                          Ersetze(Meldung(362, "a line of %1 fields where the file has %2: its yield and retention "
                                               "factors are not used, the dish keeps its values"),
                                  {std::to_string(Feldzahl(i)), std::to_string(Felder)}),
                          false);
        else if (!IstRezeptcode(code))
            bericht.Zeile(Ausbeutedateiname, static_cast<long>(i) + 1, Gesehen(z_[i]),
                          Meldung(369, "not in the form this file's lines have: kept as it stands"), false);
    }
}

// Parses damaged lines as well; the callers below check Intakt themselves.
std::optional<Ausbeutezeile> AusbeuteDatei::Zeile(const std::string& code) const {
    auto i = Finde(code);
    if (!i) return std::nullopt;
    return Ausbeutezeile::AusText(z_[*i]);
}

// Replaces the first line of the code in place, or appends a line and indexes it; nothing reaches
// disk until Speichere.
void AusbeuteDatei::Setze(const Ausbeutezeile& z) {
    if (auto i = Finde(z.code)) {
        z_[*i] = z.Text();
        return;
    }
    z_.push_back(z.Text());
    erste_.emplace(z.code, z_.size() - 1);
}

void AusbeuteDatei::Speichere() const {
    SchreibeDateiMitBak(Pfad(Ausbeutedateiname), VerbindeZeilen(z_), Pfad(AusbeuteBakname));
}

// q is each ingredient's share of the weight, so the sum is per 100 g of the mix. Example: 200 g
// at 10 and 300 g at 20 over 500 g gives 0.4·10 + 0.6·20 = 16. gewicht must be above 0; both
// callers check that first. The loop walks both arrays by raw position.
Feld<float, 1, MaxNaehrstoffe> Rohwerte(const std::vector<Rezeptanteil>& anteile, float gewicht) {
    Feld<float, 1, MaxNaehrstoffe> s{};
    s.fuellen(0.0f);
    for (const Rezeptanteil& a : anteile) {
        const float q = a.menge / gewicht;
        const float* v = a.lm->wert.data();
        float* ziel = s.data();
        for (int k = 0; k < MaxNaehrstoffe; ++k) ziel[k] += q * v[k];
    }
    return s;
}

// Negative values are not subtracted. Example: positive values summing to 35 give water 65; a sum
// of 120 gives 0, never a negative amount.
float WasserAusDifferenz(const Feld<float, 1, MaxNaehrstoffe>& werte) {
    float w = 100.0f;
    for (int k : WasserDifferenz)
        if (werte[k] > 0) w -= werte[k];
    return w > 0 ? w : 0.0f;
}

// Returns the first nutrient number out of range, or 0 when there is none. Water is skipped
// because it comes from the difference. The negated comparison also catches NaN and infinite
// values.
int UnmoeglicherWert(const Feld<float, 1, MaxNaehrstoffe>& werte) {
    for (int k = 1; k <= MaxNaehrstoffe; ++k)
        if (k != Wassernummer && !(std::fabs(werte[k]) < RezeptWertGrenze)) return k;
    return 0;
}

// Example: value 10, yield 0.8, factor 0.9 gives 10 / 0.8 · 0.9 = 11.25. Water is overwritten
// afterward, so its own factor has no effect.
void WendeAusbeuteAn(Feld<float, 1, MaxNaehrstoffe>& werte, const Ausbeutezeile& z) {
    const float y = AusbeuteWert(z.ausbeute);
    for (int k = 1; k <= MaxNaehrstoffe; ++k) werte[k] = werte[k] / y * FaktorWert(z.faktor[k]);
    werte[Wassernummer] = WasserAusDifferenz(werte);
}

// --- Saving ---

namespace {

// A yield or factor text that may be stored: empty, or a number of 0 or more.
bool Zulaessig(const std::string& text) { return OhneRand(text).empty() || StrToZahlLeer0(text) >= 0; }

// A grid row with nothing in it; a row without a code but with a name or amount is a line of the
// recipe that no food stands behind.
bool OhneZutat(const OffenesRezept::Zutat& z) {
    return z.code.empty() && OhneRand(z.name).empty() && OhneRand(z.menge).empty();
}

}  // namespace

// Returns "" when the recipe may be saved, else the first message, in this order: the food is
// gone, a negative amount, too heavy, weighing nothing, a bad yield, a bad factor. gesamt sums
// every non-empty row, including rows whose food is unknown.
std::string PruefeOffenesRezept(const OffenesRezept& r, double& gesamt) {
    gesamt = 0;
    if (!CodeGefunden(SucheCode(r.code)))
        return Meldung(1174, "This recipe is no longer in the food table, so it cannot be saved.");
    for (const OffenesRezept::Zutat& z : r.zutaten) {
        if (OhneZutat(z)) continue;
        const float a = StrToZahlLeer0(z.menge);
        if (a < 0) {
            int i = SucheCode(z.code);
            const std::string name = CodeGefunden(i) ? LebensmittelTabelle[i].name : z.name.empty() ? z.code : z.name;
            return Meldung(1167, "This amount is not a number of grams, so the recipe was not saved:") + " " + name +
                   " (" + OhneRand(z.menge) + ")";
        }
        gesamt += a;
    }
    if (gesamt > RezeptHoechstgewicht)
        return Ersetze(Meldung(888, "The ingredients of this recipe weigh %1 g in all; a recipe can weigh at most "
                                    "99999 g. Please correct the amounts. The recipe was not saved."),
                       {RezeptGewichtText(gesamt)});
    // The weight as the header holds it must be above 0 too, or no reader would take the block.
    if (!(gesamt > 0) || !(StrToZahlLeer0(RezeptGewichtText(gesamt)) > 0))
        return Meldung(1164,
                       "The ingredients of this recipe weigh nothing yet. Enter their amounts in grams, then save.");
    if (!Zulaessig(r.ausbeute))
        return Meldung(1165, "The weight yield must be a number above 0 (empty means 1). The recipe was not saved.");
    // A nutrient number outside 1..MaxNaehrstoffe is named by its number.
    for (const auto& [k, text] : r.faktoren)
        if (!Zulaessig(text)) {
            const std::string name = k >= 1 && k <= MaxNaehrstoffe ? NaehrstoffTabelle[k].name : std::to_string(k);
            return Meldung(1166, "A retention factor must be a number above 0 (empty means 1). The recipe was not "
                                 "saved; please correct the factor of:") +
                   " " + name;
        }
    return {};
}

// An unnamed row without a code is listed by its amount, e.g. "50 g"; a row whose code is not in
// the table is listed as "name (code)", or "(code)" when unnamed.
std::vector<std::string> UnbekannteZutaten(const OffenesRezept& r) {
    std::vector<std::string> v;
    for (const OffenesRezept::Zutat& z : r.zutaten) {
        if (OhneZutat(z) || (!z.code.empty() && CodeGefunden(SucheCode(z.code)))) continue;
        if (z.code.empty()) v.push_back(OhneRand(z.name).empty() ? OhneRand(z.menge) + " g" : OhneRand(z.name));
        else v.push_back((OhneRand(z.name).empty() ? std::string() : OhneRand(z.name) + " ") + "(" + z.code + ")");
    }
    return v;
}

std::string ZutatenListe(const std::vector<std::string>& namen) {
    std::string s;
    for (const std::string& n : namen) s += (s.empty() ? "" : "; ") + n;
    return s;
}

// With ohneWerte the recipe and yield lines are stored even when ingredients are unknown, but the
// food's values and the table are left alone.
Rezeptspeicherung SpeichereOffenesRezept(const OffenesRezept& r, bool ohneWerte) {
    double gesamt = 0;
    std::string fehler = PruefeOffenesRezept(r, gesamt);
    if (!fehler.empty()) return {false, fehler};
    // Their grams would count as grams without nutrients: the dish's values would silently fall.
    const std::vector<std::string> unbekannt = UnbekannteZutaten(r);
    if (!unbekannt.empty() && !ohneWerte)
        return {false, Ersetze(Meldung(947, "These ingredients are not in the food table, so the dish's values cannot "
                                            "be computed from this recipe. The recipe was not saved: %1"),
                               {ZutatenListe(unbekannt)})};
    const bool mitWerten = unbekannt.empty();

    // The check above has found this code, so the index is valid.
    lebensmittel_typ& lm = LebensmittelTabelle[SucheCode(r.code)];

    // Everything is read and computed before the first write.
    const std::string rezeptpfad = Pfad(Rezeptdateiname);
    const bool rezeptdateiDa = DateiExistiert(rezeptpfad);
    // This copy only decides between replacing and appending, and whether a blank line is needed
    // first.
    const RecipeFile rezepte = rezeptdateiDa ? LadeRezeptdatei() : RecipeFile{};
    const bool blockDa = rezepte.FindeRezept(lm.code, false).has_value();
    AusbeuteDatei ausbeute = AusbeuteDatei::Lade();

    Rezeptblock b;
    b.gewicht = RezeptGewichtText(gesamt);
    b.code = lm.code;
    b.name = lm.name;
    b.notizen = r.notizen;
    std::vector<Rezeptanteil> anteile;
    for (const OffenesRezept::Zutat& z : r.zutaten) {
        if (OhneZutat(z)) continue;
        // A known food is stored under the table's current code and name. An unknown row is kept
        // word for word and adds no share to the values.
        const int j = z.code.empty() ? 0 : SucheCode(z.code);
        if (z.code.empty() || !CodeGefunden(j)) {
            // Kept as the user has it, until the food is back or the line is deleted.
            b.zutaten.push_back({z.menge, z.code, z.name, z.portion});
            continue;
        }
        const lebensmittel_typ& zl = LebensmittelTabelle[j];
        b.zutaten.push_back({z.menge, zl.code, zl.name, z.portion});
        anteile.push_back({StrToZahlLeer0(z.menge), &zl});
    }

    Ausbeutezeile zeile;
    std::optional<Ausbeutezeile> alt = ausbeute.Zeile(lm.code);
    // A damaged line's fields belong to no nutrient (the window asked before it replaces it).
    if (const auto a = ausbeute.Finde(lm.code); a && !ausbeute.Intakt(*a)) alt.reset();
    zeile.code = lm.code;
    zeile.name = lm.name;
    zeile.ausbeute = OhneRand(r.ausbeute);
    // Factors of nutrients that the window did not send keep their stored text, or "1" when there
    // is no line.
    for (int k = 1; k <= MaxNaehrstoffe; ++k) zeile.faktor[k] = alt ? alt->faktor[k] : std::string("1");
    if (alt) zeile.weitere = alt->weitere;
    // A nutrient shown twice in the selection takes its first row.
    std::vector<bool> gesetzt(MaxNaehrstoffe + 1, false);
    for (const auto& [k, text] : r.faktoren) {
        if (k < 1 || k > MaxNaehrstoffe || gesetzt[static_cast<size_t>(k)]) continue;
        gesetzt[static_cast<size_t>(k)] = true;
        zeile.faktor[k] = OhneRand(text);
    }

    // The weight as the recompute reads it back from the header, so both give the same values.
    const Feld<float, 1, MaxNaehrstoffe> roh = Rohwerte(anteile, StrToZahlLeer0(b.gewicht));
    Feld<float, 1, MaxNaehrstoffe> werte = roh;
    WendeAusbeuteAn(werte, zeile);
    // Only checked when values will be stored; without them the table is not touched.
    if (const int k = mitWerten ? UnmoeglicherWert(werte) : 0) {
        // The yield when it alone gives such values, else the factor of that nutrient.
        Feld<float, 1, MaxNaehrstoffe> ohneFaktoren = roh;
        for (float& v : ohneFaktoren) v /= AusbeuteWert(zeile.ausbeute);
        const std::string name = NaehrstoffTabelle[k].name;
        if (!UnmoeglicherWert(roh) && UnmoeglicherWert(ohneFaktoren))
            return {false, Ersetze(Meldung(1193, "With this weight yield the values per 100 g would be more than any "
                                                 "food can hold (%1). The recipe was not saved; please correct the "
                                                 "weight yield."),
                                   {name})};
        return {false, Meldung(1194, "With this retention factor the value per 100 g would be more than any food can "
                                     "hold. The recipe was not saved; please correct the factor of:") +
                           " " + name};
    }

    // The three files make one recipe: when the food table cannot be stored, the recipe and
    // yield files get their old content back and the table its old values.
    const std::string ausbeutepfad = Pfad(Ausbeutedateiname);
    const bool ausbeuteDa = DateiExistiert(ausbeutepfad);
    // The old contents are taken before the first write so they can be restored.
    const std::string rezepteVorher = rezeptdateiDa ? LiesDateiText(rezeptpfad) : std::string();
    const std::string ausbeuteVorher = ausbeuteDa ? LiesDateiText(ausbeutepfad) : std::string();
    if (blockDa) {
        ErsetzeRezept(lm.code, b);
    } else {
        std::vector<std::string> neu;
        // A blank line separates the new block from a last line that is not blank.
        if (!rezepte.Zeilen().empty() && !OhneRand(rezepte.Zeilen().back()).empty()) neu.push_back("");
        std::vector<std::string> block = BlockZeilen(b);
        neu.insert(neu.end(), block.begin(), block.end());
        HaengeRezeptzeilenAn(neu, true);
    }
    // A copy of the food for the restore below.
    const lebensmittel_typ vorher = lm;
    // The recipe file is already written here. If the yield file or the table throws
    // EinAusgabeFehler, the food gets its values back, each file gets its old text back or is
    // deleted if it did not exist, and the first error is rethrown.
    try {
        ausbeute.Setze(zeile);
        ausbeute.Speichere();
        if (mitWerten) {
            lm.wert = werte;
            SpeichereBls();
        }
    } catch (const EinAusgabeFehler&) {
        lm = vorher;
        auto zurueck = [](const std::string& pfad, bool warDa, const std::string& inhalt) {
            std::error_code ec;
            try {
                if (warDa) SchreibeDateiSicher(pfad, inhalt);
                else std::filesystem::remove(pfad, ec);
            } catch (const std::exception&) {
                // The first failure is the one to report.
            }
        };
        zurueck(rezeptpfad, rezeptdateiDa, rezepteVorher);
        zurueck(ausbeutepfad, ausbeuteDa, ausbeuteVorher);
        throw;
    }
    // With no values stored the table is unchanged, so neither the flag nor the event follows.
    if (!mitWerten) return {true, {}};
    // Set only after every write has succeeded.
    AllesNeuBerechnen = "ja";
    Melde(ereignisse::LebensmittelGeaendert);
    return {true, {}};
}

// --- Recomputing ---

namespace {

// The code test counts only when its field names a food in the table.
bool IstBlockkopf(const RecipeFile& f, size_t i) {
    if (!f.IstKopfLose(i)) return false;
    // A header of this program's layout, or, in older files, a line with the code of a recipe food.
    return f.IstKopf(i) || CodeGefunden(SucheCode(TabFeld(f.Zeilen()[i], 2)));
}

std::vector<size_t> Bloecke(const RecipeFile& f) {
    std::vector<size_t> k;
    for (size_t i = 0; i < f.size();) {
        if (IstBlockkopf(f, i)) {
            k.push_back(i);
            // Lines inside a block are never taken as headers. The max steps at least one line, so
            // the loop always moves on.
            i = std::max(f.ZutatenEnde(i), i + 1);
        } else {
            ++i;
        }
    }
    return k;
}

}  // namespace

// Writes new values straight into LebensmittelTabelle without storing them. Header fields 1, 2 and
// 3 hold weight, code and name. Progress is reported every 100 blocks and once at the end as (n,
// n).
Rezeptpruefung BerechneRezepte(const RecipeFile& rezepte, const AusbeuteDatei& ausbeute,
                               const std::function<void(int, int)>& fortschritt) {
    Rezeptpruefung p;
    const std::vector<std::string>& z = rezepte.Zeilen();
    const std::vector<size_t> bloecke = Bloecke(rezepte);
    // The block the window, the plan and the save use; a second one for the code is only named.
    const std::unordered_map<std::string, size_t> koepfe = rezepte.Koepfe();
    const int n = static_cast<int>(bloecke.size());
    std::vector<Rezeptanteil> anteile;
    for (int b = 0; b < n; ++b) {
        if (fortschritt && b % 100 == 0) fortschritt(b, n);
        const size_t kopf = bloecke[static_cast<size_t>(b)];
        const float w = StrToZahlLeer0(TabFeld(z[kopf], 1));
        const std::string code = TabFeld(z[kopf], 2);
        const std::string name = TabFeld(z[kopf], 3);
        // Koepfe gives the block used for each code; any other block under that code is only
        // reported.
        if (auto k = koepfe.find(code); k != koepfe.end() && k->second != kopf) {
            p.bericht += "Another recipe for the same food in rezepte.dat, not used: " + name + "\n";
            continue;
        }
        // Two blocks under one code, the first naming another food: a code given twice, and the
        // block may be the other recipe's (a save in the window makes it this food's).
        if (const int i = SucheCode(code); CodeGefunden(i) && rezepte.AlleKoepfe(code).size() > 1 &&
                                           OhneRand(name) != OhneRand(LebensmittelTabelle[i].name)) {
            p.bericht += "Recipe in rezepte.dat under the code of another food, recipe not recomputed: " + name + " (" +
                         code + ", " + LebensmittelTabelle[i].name + ")\n";
            continue;
        }

        anteile.clear();
        double g = 0;
        std::vector<std::string> unbekannt;
        const size_t ende = rezepte.ZutatenEnde(kopf);
        for (size_t i = rezepte.ZutatenAnfang(kopf); i < ende; ++i) {
            if (OhneRand(z[i]).empty()) continue;
            const std::string zcode = TabFeld(z[i], 2);
            const int j = SucheCode(zcode);
            // An amount that is no number counts as nothing; the weight check then names the recipe.
            float a = StrToZahlLeer0(TabFeld(z[i], 1));
            if (!(a > 0)) a = 0;
            if (!CodeGefunden(j)) {
                // Its grams stay in the weight check: they are part of the recipe.
                unbekannt.push_back(OhneRand(TabFeld(z[i], 3)) + (OhneRand(zcode).empty() ? "" : " (" + zcode + ")"));
                g += a;
                continue;
            }
            g += a;
            anteile.push_back({a, &LebensmittelTabelle[j]});
        }
        // Example: header 500 g, ingredients 480 g gives -20. Past the tolerance it is reported,
        // and the recipe is also skipped below. Ingredients heavier than the header are only
        // reported, and the values still divide by the header's weight.
        const double differenz = g - static_cast<double>(w);
        if (std::fabs(differenz) > RezeptGewichtToleranz)
            p.bericht += "Weight of recipe not identical with weights of food in recipe: " + name + " " +
                         std::to_string(static_cast<long long>(std::nearbyint(differenz))) + " g\n";
        // Placed after the weight report, so a header of weight 0 is still named in it.
        if (!(w > 0)) continue;
        const int i = SucheCode(code);
        if (!CodeGefunden(i)) continue;
        // Lines short of the header's weight were lost from the block: its values would come from a part.
        if (differenz < -RezeptGewichtToleranz) {
            p.bericht += "Ingredients do not reach the weight of the recipe, recipe not recomputed: " + name + "\n";
            continue;
        }
        if (!unbekannt.empty()) {
            p.bericht += "Ingredient not in food database, recipe not recomputed: " + name + ": " +
                         ZutatenListe(unbekannt) + "\n";
            continue;
        }
        if (const auto a = ausbeute.Finde(code); a && !ausbeute.Intakt(*a)) {
            p.bericht += "Line of ausbeute.dat damaged (" + std::to_string(ausbeute.Feldzahl(*a)) + " fields instead of " +
                         std::to_string(AusbeuteDatei::Felder) + "), recipe not recomputed: " + name + "\n";
            continue;
        }
        Feld<float, 1, MaxNaehrstoffe> werte = Rohwerte(anteile, w);
        // Without a yield line the raw mix is kept, water included, with no difference step.
        if (std::optional<Ausbeutezeile> zeile = ausbeute.Zeile(code)) WendeAusbeuteAn(werte, *zeile);
        // An absurd yield or factor in a file the window did not write: the food keeps its values.
        if (const int k = UnmoeglicherWert(werte)) {
            p.bericht += "Yield or retention factor in ausbeute.dat gives an impossible value, recipe not recomputed: " +
                         name + " (" + NaehrstoffTabelle[k].name + ")\n";
            continue;
        }
        LebensmittelTabelle[i].wert = werte;
        ++p.berechnet;
    }
    if (fortschritt) fortschritt(n, n);

    // The second field of every line, headers and ingredients alike: an own recipe used only as an
    // ingredient counts as documented.
    std::unordered_set<std::string> belegt;
    for (const std::string& zeile : z) belegt.insert(TabFeld(zeile, 2));
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& l = LebensmittelTabelle[i];
        if (IstEigenesRezept(l.code) && !belegt.count(l.code))
            p.bericht += "No documentation for recipe in rezepte.dat: " + l.name + "\n";
    }
    // Checked per line, so a code on several lines is reported once for each of them.
    for (const std::string& zeile : z) {
        const std::string code = TabFeld(zeile, 2);
        if (code.size() >= 7 && IstEigenesRezept(code) && !CodeGefunden(SucheCode(code)))
            p.bericht += "No food in food database for the following recipe: " + TabFeld(zeile, 3) + "\n";
    }
    return p;
}

std::string RezeptfehlerInhalt(const std::string& bericht) { return bericht + "\r\n"; }

std::string Vergleichstext(const std::vector<lebensmittel_typ>& referenz, const std::vector<int>& naehrstoffe) {
    std::vector<std::string> zeilen;
    std::string kopf = "BLS\t" + Meldung(111, "Name") + "\t";
    for (int k : naehrstoffe) kopf += NaehrstoffTabelle[k].name + "\tnew\t";
    zeilen.push_back(kopf);
    for (const lebensmittel_typ& r : referenz) {
        const int j = SucheCode(r.code);
        if (!CodeGefunden(j)) continue;
        const lebensmittel_typ& l = LebensmittelTabelle[j];
        std::string s = r.code + "\t" + r.name + "\t";
        for (int k : naehrstoffe) {
            const float ref = r.wert[k];
            const float neu = l.wert[k];
            s += ZahlToStr(ref, 10, 3) + "\t";
            if (ref > 0.00001f && std::fabs(neu - ref) > 0.01f * ref) s += ZahlToStr(neu, 10, 3);
            s += "\t";
        }
        zeilen.push_back(s);
    }
    return VerbindeZeilen(zeilen);
}

// If storing the table fails, the recipe foods get their earlier values back and the error is
// rethrown before any report file is written.
Neuberechnung BerechneAlleRezepte(const std::vector<int>& naehrstoffe,
                                  const std::function<void(int, int)>& fortschritt) {
    Neuberechnung e;
    const RecipeFile rezepte = DateiExistiert(Pfad(Rezeptdateiname)) ? LadeRezeptdatei() : RecipeFile{};
    const AusbeuteDatei ausbeute = AusbeuteDatei::Lade();
    // The recipe foods' values as they were, for a food table that cannot be stored.
    std::vector<std::pair<int, Feld<float, 1, MaxNaehrstoffe>>> vorher;
    for (int i = 1; i <= LebensmittelAnzahl; ++i)
        if (IstRezeptcode(LebensmittelTabelle[i].code)) vorher.emplace_back(i, LebensmittelTabelle[i].wert);
    e.pruefung = BerechneRezepte(rezepte, ausbeute, fortschritt);
    try {
        SpeichereBls();
    } catch (const EinAusgabeFehler&) {
        for (const auto& [i, w] : vorher) LebensmittelTabelle[i].wert = w;
        throw;
    }
    AllesNeuBerechnen = "ja";
    Melde(ereignisse::LebensmittelGeaendert);
    SchreibeDateiSicher(Pfad(Rezeptfehlerdateiname), RezeptfehlerInhalt(e.pruefung.bericht));

    const std::string referenzpfad = Pfad(Referenztabellenname);
    std::string vergleich;
    // A missing or unreadable reference table still gives a comparison file, with one line saying
    // why; vergleichMitReferenz is set only when it was read.
    if (!DateiExistiert(referenzpfad)) {
        vergleich = VerbindeZeilen({std::string("The reference table ") + Referenztabellenname +
                                    " is not in the program folder, so no comparison was made."});
    } else {
        try {
            std::vector<lebensmittel_typ> referenz;
            LiesLebensmitteldatei(referenzpfad, referenz);
            vergleich = Vergleichstext(referenz, naehrstoffe);
            e.vergleichMitReferenz = true;
        } catch (const EinAusgabeFehler& f) {
            vergleich = VerbindeZeilen({std::string("The reference table ") + Referenztabellenname +
                                        " could not be read, so no comparison was made: " + f.what()});
        }
    }
    SchreibeDateiSicher(Pfad(Vergleichsdateiname), vergleich);
    return e;
}

}  // namespace kestrum
