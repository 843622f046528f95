#include "core/Rezeptdatei.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kestrum {

namespace {

bool Leer(const std::string& z) { return z.find_first_not_of(" \t") == std::string::npos; }

std::string OhneRandLeer(const std::string& s) { return OhneEndLeer(OhneAnfLeer(s)); }

// Columns a..b (1-based, inclusive) of a line, clamped to the line.
std::string Spalten(const std::string& z, size_t von, size_t bis) {
    if (von > z.size()) return {};
    return z.substr(von - 1, bis - von + 1);
}

std::string RezeptPfad() { return Programmordner + Rezeptdateiname; }
std::string BakPfad() { return Programmordner + RezeptBakname; }

}  // namespace

float Rezeptblock::Gewicht() const { return StrToZahlLeer0(gewicht); }

bool IstRezeptcode(const std::string& code) {
    return code.size() == 7 && (code[0] == '_' || code[0] == 'X' || code[0] == 'Y');
}

namespace {
// The line from the TAB before field n on; empty when the line has fewer fields.
std::string AbFeld(const std::string& zeile, int n) {
    size_t tab = std::string::npos;
    for (int i = 1; i < n; ++i) {
        tab = zeile.find('\t', tab == std::string::npos ? 0 : tab + 1);
        if (tab == std::string::npos) return {};
    }
    return zeile.substr(tab);
}
}  // namespace

std::string TabFeld(const std::string& zeile, int n) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        size_t tab = zeile.find('\t', start);
        if (tab == std::string::npos) return {};
        start = tab + 1;
    }
    size_t ende = zeile.find('\t', start);
    return zeile.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
}

std::string RezeptGewichtText(double gramm) { return OhneAnfLeer(OhneEndNullen(ZahlToStr(gramm, 9, 3))); }

RecipeFile RecipeFile::Lade(const std::string& pfad) { return RecipeFile(LiesZeilen(pfad)); }

bool RecipeFile::IstKopfLose(size_t i) const { return i < z_.size() && IstRezeptcode(TabFeld(z_[i], 2)); }

bool RecipeFile::IstKopf(size_t i) const {
    return IstKopfLose(i) && i + 1 < z_.size() && OhneEndLeer(z_[i + 1]) == Zusammensetzungszeile;
}

std::optional<size_t> RecipeFile::FindeNachFeld2(const std::string& code) const {
    for (size_t i = 0; i < z_.size(); ++i)
        if (TabFeld(z_[i], 2) == code) return i;
    return std::nullopt;
}

std::optional<size_t> RecipeFile::FindeRezept(const std::string& code, bool mitSuche) const {
    if (code.empty()) return std::nullopt;
    std::optional<size_t> lose;
    for (size_t i = 0; i < z_.size(); ++i) {
        if (TabFeld(z_[i], 2) != code) continue;
        if (IstKopf(i)) return i;
        if (!lose && !IstZutatenzeile(i)) lose = i;
    }
    if (lose) return lose;
    if (mitSuche)
        for (size_t i = 0; i < z_.size(); ++i)
            if (z_[i].find(code) != std::string::npos && IstFremderKopf(i)) return i;
    return std::nullopt;
}

std::unordered_map<std::string, size_t> RecipeFile::Koepfe() const {
    // The same preference as FindeRezept: a header of this program's layout anywhere before a
    // looser one.
    std::unordered_map<std::string, size_t> fest, lose;
    for (size_t i = 0; i < z_.size(); ++i) {
        if (!IstKopfLose(i)) continue;
        std::string code = TabFeld(z_[i], 2);
        if (IstKopf(i)) fest.emplace(std::move(code), i);
        else if (!lose.count(code) && !IstZutatenzeile(i)) lose.emplace(std::move(code), i);
    }
    for (auto& [code, i] : lose) fest.emplace(code, i);
    return fest;
}

bool RecipeFile::IstFremderKopf(size_t i) const {
    // A header whose code field is not the bare code (blanks around it) still stands before the
    // composition line. An ingredient or notes line that merely mentions the code, or another
    // recipe's header, would hand that recipe's lines to this one.
    return i + 1 < z_.size() && OhneEndLeer(z_[i + 1]) == Zusammensetzungszeile && !IstKopfLose(i) &&
           !IstZutatenzeile(i);
}

bool RecipeFile::IstZutatenzeile(size_t i) const {
    // An ingredient list holds no empty line and follows its header and composition line.
    for (size_t k = i; k-- > 0;) {
        if (Leer(z_[k])) return false;
        if (IstKopfLose(k)) return i >= k + 2;
    }
    return false;
}

bool RecipeFile::IstZutatenform(size_t i) const {
    // A recipe code after an empty line starts the next block, as BlockEnde reads it.
    if (i >= z_.size() || IstKopfLose(i)) return false;
    const std::string menge = OhneRandLeer(TabFeld(z_[i], 1));
    if (menge.empty() || menge.find_first_not_of("0123456789,.") != std::string::npos) return false;
    const std::string code = TabFeld(z_[i], 2);
    return code.size() == 7 && code.find_first_of(" \t") == std::string::npos && !TabFeld(z_[i], 3).empty();
}

size_t RecipeFile::ZutatenEnde(size_t kopf) const {
    size_t i = ZutatenAnfang(kopf);
    // A header that follows the list without an empty line starts its own block; read as
    // ingredients it would belong to two blocks.
    auto bisLeer = [&] {
        while (i < z_.size() && !Leer(z_[i]) && !IstKopf(i)) ++i;
    };
    bisLeer();
    // An empty line that slipped into the list: ingredient lines after it, while the lines so far
    // do not reach the header's weight, still belong to the recipe, or Save would recompute the
    // dish from part of it.
    const double kopfGewicht = kopf < z_.size() ? StrToZahlLeer0(TabFeld(z_[kopf], 1)) : 0.0;
    for (;;) {
        size_t j = i;
        while (j < z_.size() && Leer(z_[j])) ++j;
        if (j == i || !IstZutatenform(j)) break;
        double g = 0;
        for (size_t k = ZutatenAnfang(kopf); k < i; ++k)
            if (!Leer(z_[k])) g += std::max(0.0f, StrToZahlLeer0(TabFeld(z_[k], 1)));
        if (!(g < kopfGewicht - RezeptGewichtToleranz)) break;
        i = j;
        bisLeer();
    }
    return std::min(i, z_.size());
}

double RecipeFile::ZutatenGewicht(size_t kopf) const {
    double g = 0;
    const size_t ende = ZutatenEnde(kopf);
    for (size_t i = ZutatenAnfang(kopf); i < ende; ++i)
        if (!Leer(z_[i])) g += std::max(0.0f, StrToZahlLeer0(TabFeld(z_[i], 1)));
    return g;
}

size_t RecipeFile::BlockEnde(size_t kopf) const {
    // Any line with a recipe code as its second field after the ingredient list starts the next
    // block, so a rewrite never swallows a following block (the writer keeps notes lines from
    // looking like that).
    for (size_t i = ZutatenEnde(kopf); i < z_.size(); ++i)
        if (IstKopfLose(i)) return i;
    return z_.size();
}

std::vector<size_t> RecipeFile::AlleKoepfe(const std::string& code) const {
    std::vector<size_t> v;
    for (size_t i = 0; i < z_.size(); ++i)
        if (IstKopf(i) && TabFeld(z_[i], 2) == code) v.push_back(i);
    return v;
}

std::vector<RezeptZutat> RecipeFile::Zutaten(size_t kopf) const {
    std::vector<RezeptZutat> v;
    size_t ende = ZutatenEnde(kopf);
    for (size_t i = ZutatenAnfang(kopf); i < ende; ++i) {
        const std::string& z = z_[i];
        if (Leer(z)) continue;
        v.push_back({TabFeld(z, 1), TabFeld(z, 2), TabFeld(z, 3), TabFeld(z, 4), AbFeld(z, 5)});
    }
    return v;
}

std::vector<std::string> RecipeFile::Notizen(size_t kopf) const {
    size_t ende = ZutatenEnde(kopf);
    size_t von = ende < z_.size() && Leer(z_[ende]) ? ende + 1 : ende, bis = BlockEnde(kopf);
    std::vector<std::string> n;
    for (size_t i = von; i < bis && i < z_.size(); ++i) n.push_back(z_[i]);
    while (!n.empty() && Leer(n.back())) n.pop_back();
    // Older files put an empty line between the list's end and the notes; the writer adds one
    // before notes that begin with an empty line, so such notes keep theirs.
    if (!n.empty() && Leer(n.front())) n.erase(n.begin());
    return n;
}

Rezeptblock RecipeFile::Block(size_t kopf) const {
    Rezeptblock b;
    if (kopf >= z_.size()) return b;
    b.gewicht = TabFeld(z_[kopf], 1);
    b.code = TabFeld(z_[kopf], 2);
    b.name = TabFeld(z_[kopf], 3);
    b.kopfWeitere = AbFeld(z_[kopf], 4);
    b.zutaten = Zutaten(kopf);
    b.notizen = Notizen(kopf);
    return b;
}

std::optional<Rezeptblock> RecipeFile::Rezept(const std::string& code) const {
    auto k = FindeRezept(code);
    if (!k) return std::nullopt;
    return Block(*k);
}

void PruefeRezeptdateiEnde(const std::string& inhalt, Lesebericht& bericht, const std::string& datei) {
    // Every writer ends the file with a line end: a last line without one was cut.
    if (inhalt.empty() || inhalt.back() == '\n') return;
    const size_t anfang = inhalt.find_last_of('\n');
    const std::string letzte = anfang == std::string::npos ? inhalt : inhalt.substr(anfang + 1);
    bericht.Zeile(datei, static_cast<long>(TeileZeilen(inhalt).size()), Gesehen(letzte),
                  TextOder(369, "not in the form this file's lines have: kept as it stands"), false);
}

bool GewichtWeicht(const RecipeFile& f, size_t kopf) {
    if (kopf >= f.size()) return false;
    return std::fabs(f.ZutatenGewicht(kopf) - StrToZahlLeer0(TabFeld(f.Zeilen()[kopf], 1))) > RezeptGewichtToleranz;
}

bool PruefeRezeptblock(const RecipeFile& f, size_t kopf, Lesebericht& bericht, const std::string& datei) {
    const std::vector<std::string>& z = f.Zeilen();
    if (kopf >= z.size()) return false;
    bool frage = false;
    const size_t ende = f.ZutatenEnde(kopf);
    for (size_t i = f.ZutatenAnfang(kopf); i < ende; ++i) {
        const long zeile = static_cast<long>(i) + 1;
        if (Leer(z[i])) {
            if (i > 0 && !Leer(z[i - 1]))
                bericht.Zeile(datei, zeile, {},
                              TextOder(317, "an empty line inside the ingredient list: the ingredient lines after it "
                                            "were read as part of the recipe"),
                              false);
            continue;
        }
        if (OhneRandLeer(TabFeld(z[i], 2)).empty()) {
            bericht.Zeile(datei, zeile, Gesehen(z[i]),
                          TextOder(327, "an ingredient line without a food code: kept as it stands; the dish's values "
                                        "are not recomputed from this recipe without a question"),
                          false);
            frage = true;
        }
    }
    if (!f.IstKopf(kopf))
        bericht.Zeile(datei, static_cast<long>(kopf) + 1, Gesehen(z[kopf]),
                      TextOder(369, "not in the form this file's lines have: kept as it stands"), false);
    if (GewichtWeicht(f, kopf)) {
        bericht.Zeile(datei, static_cast<long>(kopf) + 1, Gesehen(z[kopf]),
                      Ersetze(TextOder(353, "the ingredient lines weigh %1 g, the recipe %2 g: a line may be missing, "
                                            "doubled or changed; the dish's values are not recomputed from them "
                                            "without a question"),
                              {RezeptGewichtText(f.ZutatenGewicht(kopf)),
                               RezeptGewichtText(StrToZahlLeer0(TabFeld(z[kopf], 1)))}),
                      false);
        frage = true;
    }
    const std::string code = TabFeld(z[kopf], 2);
    for (size_t k : f.AlleKoepfe(code)) {
        if (k == kopf) continue;
        bericht.Zeile(datei, static_cast<long>(k) + 1, Gesehen(z[k]),
                      Ersetze(TextOder(363, "another recipe under the same code %1: kept in the file, but not used; "
                                            "this window shows and saves the first one"),
                              {code}),
                      false);
    }
    return frage;
}

std::vector<std::string> BlockZeilen(const Rezeptblock& b) {
    std::vector<std::string> z;
    z.push_back(b.gewicht + "\t" + b.code + "\t" + b.name + b.kopfWeitere);
    z.push_back(Zusammensetzungszeile);
    for (const auto& i : b.zutaten)
        z.push_back(i.menge + "\t" + i.code + "\t" + i.name + "\t" + i.portion + i.weitere);
    z.push_back("");
    size_t n = b.notizen.size();
    while (n > 0 && Leer(b.notizen[n - 1])) --n;
    if (n == 0 || Leer(b.notizen[0])) z.push_back("");
    for (size_t i = 0; i < n; ++i) {
        std::string zeile = b.notizen[i];
        // A notes line would otherwise read as the header of the next recipe.
        if (IstRezeptcode(TabFeld(zeile, 2)))
            for (char& c : zeile)
                if (c == '\t') c = ' ';
        z.push_back(zeile);
    }
    z.push_back("");
    return z;
}

std::vector<std::string> PlanRezeptZeilen(double gramm, const std::string& code, const std::string& name,
                                          const std::vector<RezeptZutat>& zutaten) {
    // Right-aligned in 10 characters with 2 decimals and a point, whatever the locale says.
    char buf[64];
    auto [ende, ec] = std::to_chars(buf, buf + sizeof buf, gramm, std::chars_format::fixed, 2);
    std::string gewicht = ec == std::errc() ? std::string(buf, ende) : std::string("0.00");
    if (gewicht.size() < 10) gewicht.insert(0, 10 - gewicht.size(), ' ');
    std::vector<std::string> z = {"", "", "", gewicht + "\t" + code + "\t" + name, Zusammensetzungszeile};
    for (const auto& i : zutaten) z.push_back(i.menge + "\t" + i.code + "\t" + i.name + "\t" + i.portion);
    z.push_back("");
    return z;
}

namespace {

bool IstAlterKopf(const std::string& z) {
    if (z.size() < 14 || z.find('\t') != std::string::npos || z[12] != ' ') return false;
    if (!IstRezeptcode(z.substr(5, 7))) return false;
    const std::string gewicht = OhneRandLeer(z.substr(0, 5));
    return !gewicht.empty() && gewicht.find_first_not_of("0123456789,.") == std::string::npos;
}

// The first non-empty line holds no TAB, so the file is not plainly in the current layout.
bool ErsteZeileOhneTab(const std::vector<std::string>& z, size_t& i) {
    i = 0;
    while (i < z.size() && z[i].empty()) ++i;
    return i + 1 < z.size() && z[i].find('\t') == std::string::npos;
}

}  // namespace

bool BrauchtUmstellung(const std::string& inhalt) {
    if (inhalt.size() < 128) return false;
    std::vector<std::string> z = TeileZeilen(inhalt);
    size_t i = 0;
    if (!ErsteZeileOhneTab(z, i)) return false;
    // A current file with a line put above it, or a header whose TABs became blanks, is not an old
    // one: converting it would cut its codes and names apart.
    if (!IstAlterKopf(z[i]) || OhneEndLeer(z[i + 1]) != Zusammensetzungszeile) return false;
    RecipeFile f(z);
    for (size_t k = 0; k < z.size(); ++k)
        if (f.IstKopf(k)) return false;
    return true;
}

std::vector<std::string> KonvertiereAlteRezepte(const std::vector<std::string>& zeilen) {
    std::vector<std::string> aus;
    auto teile = [](const std::string& z, bool zutat) {
        std::string menge = OhneRandLeer(Spalten(z, 1, 5));
        std::string code = Spalten(z, 6, 12);
        std::string name = z.size() >= 14 ? z.substr(13) : std::string();
        if (zutat) {
            size_t at = name.find('@');
            if (at != std::string::npos) name[at] = '\t';
        }
        return menge + "\t" + code + "\t" + name;
    };
    auto istKopf = [](const std::string& z) {
        return z.size() >= 13 && (z[5] == '_' || z[5] == 'X' || z[5] == 'Y') && z[12] == ' ';
    };
    size_t i = 0;
    while (i < zeilen.size() && zeilen[i].empty()) aus.push_back(zeilen[i++]);
    while (i < zeilen.size()) {
        aus.push_back(teile(zeilen[i++], false));               // header
        if (i < zeilen.size()) aus.push_back(zeilen[i++]);      // composition line
        while (i < zeilen.size() && !Leer(zeilen[i]))           // ingredients
            aus.push_back(teile(zeilen[i++], true));
        while (i < zeilen.size() && !istKopf(zeilen[i]))        // list end and notes
            aus.push_back(zeilen[i++]);
    }
    return aus;
}

bool ErsetzeBlock(std::vector<std::string>& zeilen, const std::string& code, const std::vector<std::string>& neu) {
    RecipeFile f(zeilen);
    auto kopf = f.FindeRezept(code, false);
    if (!kopf) return false;
    size_t ende = f.BlockEnde(*kopf);
    std::vector<std::string> aus(zeilen.begin(), zeilen.begin() + static_cast<std::ptrdiff_t>(*kopf));
    aus.insert(aus.end(), neu.begin(), neu.end());
    aus.insert(aus.end(), zeilen.begin() + static_cast<std::ptrdiff_t>(ende), zeilen.end());
    zeilen = std::move(aus);
    return true;
}

std::vector<std::string> BehalteBloecke(const std::vector<std::string>& zeilen, const std::vector<std::string>& codes) {
    RecipeFile f(zeilen);
    std::vector<std::string> aus;
    for (const auto& code : codes) {
        auto kopf = f.FindeRezept(code, false);
        if (!kopf) continue;
        std::vector<size_t> koepfe = f.AlleKoepfe(code);
        if (std::find(koepfe.begin(), koepfe.end(), *kopf) == koepfe.end()) koepfe.insert(koepfe.begin(), *kopf);
        for (size_t k : koepfe) {
            size_t ende = f.BlockEnde(k);
            aus.insert(aus.end(), zeilen.begin() + static_cast<std::ptrdiff_t>(k),
                       zeilen.begin() + static_cast<std::ptrdiff_t>(ende));
        }
    }
    return aus;
}

namespace {
void SchreibeRezeptdatei(const std::vector<std::string>& zeilen) {
    SchreibeDateiMitBak(RezeptPfad(), VerbindeZeilen(zeilen), BakPfad());
}
}  // namespace

RecipeFile LadeRezeptdatei() { return RecipeFile::Lade(RezeptPfad()); }

bool RezepteUmstellen(Lesebericht* bericht) {
    if (!DateiExistiert(RezeptPfad())) return false;
    std::string inhalt;
    try {
        inhalt = LiesDateiText(RezeptPfad());
    } catch (const EinAusgabeFehler&) {
        return false;
    }
    if (!BrauchtUmstellung(inhalt)) {
        const std::vector<std::string> z = TeileZeilen(inhalt);
        size_t i = 0;
        if (bericht && inhalt.size() >= 128 && ErsteZeileOhneTab(z, i) && !RecipeFile(z).IstKopf(i))
            bericht->Zeile(Rezeptdateiname, static_cast<long>(i) + 1, Gesehen(z[i]),
                           TextOder(361, "no recipe header, and the file is not in the old layout either: it was "
                                         "left as it stands, not converted"),
                           false);
        return false;
    }
    SchreibeRezeptdatei(KonvertiereAlteRezepte(TeileZeilen(inhalt)));
    return true;
}

bool ErsetzeRezept(const std::string& code, const Rezeptblock& neu) {
    std::vector<std::string> zeilen = LiesZeilen(RezeptPfad());
    float g = neu.Gewicht();
    if (!(g > 0) || g > 99999) return false;
    if (!ErsetzeBlock(zeilen, code, BlockZeilen(neu))) return false;
    SchreibeRezeptdatei(zeilen);
    return true;
}

void BehalteRezepte(const std::vector<std::string>& codes) {
    SchreibeRezeptdatei(BehalteBloecke(LiesZeilen(RezeptPfad()), codes));
}

void BehalteRezepteDerTabelle() {
    std::vector<std::string> codes;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const std::string& c = LebensmittelTabelle[i].code;
        if (!c.empty() && (c[0] == '_' || c[0] == 'X' || c[0] == 'Y')) codes.push_back(c);
    }
    BehalteRezepte(codes);
}

void HaengeRezeptzeilenAn(const std::vector<std::string>& zeilen, bool mitBak) {
    if (mitBak) {
        std::vector<std::string> alt;
        if (DateiExistiert(RezeptPfad())) alt = LiesZeilen(RezeptPfad());
        alt.insert(alt.end(), zeilen.begin(), zeilen.end());
        SchreibeRezeptdatei(alt);
        return;
    }
    // The whole file goes through a temporary file, so a failed append leaves it as it was.
    std::string inhalt = DateiExistiert(RezeptPfad()) ? LiesDateiText(RezeptPfad()) : std::string();
    // A last line without its line end gets one, so the appended lines start on a line of their own.
    if (!inhalt.empty() && inhalt.back() != '\n') inhalt += "\r\n";
    SchreibeDateiSicher(RezeptPfad(), inhalt + VerbindeZeilen(zeilen));
}

bool RezeptcodeInDateien(const std::string& code) {
    if (DateiExistiert(RezeptPfad()))
        for (const std::string& z : LiesZeilen(RezeptPfad()))
            if (TabFeld(z, 2) == code) return true;
    // The notes follow their code: a new recipe under an old code would show another food's notes.
    const std::string notizen = Programmordner + "lm_info.dat";
    if (DateiExistiert(notizen)) {
        const std::string kopf = "\xB0" + code + "\t";
        for (const std::string& z : LiesZeilen(notizen))
            if (z.rfind(kopf, 0) == 0) return true;
    }
    return false;
}

}  // namespace kestrum
