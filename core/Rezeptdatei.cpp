#include "core/Rezeptdatei.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "core/Lebensmittel.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

#include <charconv>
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

size_t RecipeFile::ZutatenEnde(size_t kopf) const {
    size_t i = ZutatenAnfang(kopf);
    // A header that follows the list without an empty line starts its own block; read as
    // ingredients it would belong to two blocks.
    while (i < z_.size() && !Leer(z_[i]) && !IstKopf(i)) ++i;
    return std::min(i, z_.size());
}

size_t RecipeFile::BlockEnde(size_t kopf) const {
    // Any line with a recipe code as its second field after the ingredient list starts the next
    // block, so a rewrite never swallows a following block (the writer keeps notes lines from
    // looking like that).
    for (size_t i = ZutatenEnde(kopf); i < z_.size(); ++i)
        if (IstKopfLose(i)) return i;
    return z_.size();
}

std::vector<RezeptZutat> RecipeFile::Zutaten(size_t kopf) const {
    std::vector<RezeptZutat> v;
    size_t ende = ZutatenEnde(kopf);
    for (size_t i = ZutatenAnfang(kopf); i < ende; ++i) {
        const std::string& z = z_[i];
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

std::vector<std::string> BlockZeilen(const Rezeptblock& b) {
    std::vector<std::string> z;
    z.push_back(b.gewicht + "\t" + b.code + "\t" + b.name + b.kopfWeitere);
    z.push_back(Zusammensetzungszeile);
    for (const auto& i : b.zutaten)
        z.push_back(i.menge + "\t" + i.code + "\t" + i.name + "\t" + i.portion + i.weitere);
    z.push_back("");
    size_t n = std::min(b.notizen.size(), MaxNotizzeilen);
    while (n > 0 && Leer(b.notizen[n - 1])) --n;
    if (n == 0) z.push_back("");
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

bool BrauchtUmstellung(const std::string& inhalt) {
    if (inhalt.size() < 128) return false;
    std::vector<std::string> z = TeileZeilen(inhalt);
    size_t i = 0;
    while (i < z.size() && z[i].empty()) ++i;
    if (i + 1 >= z.size()) return false;
    return z[i].find('\t') == std::string::npos;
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
        size_t ende = f.BlockEnde(*kopf);
        aus.insert(aus.end(), zeilen.begin() + static_cast<std::ptrdiff_t>(*kopf),
                   zeilen.begin() + static_cast<std::ptrdiff_t>(ende));
    }
    return aus;
}

namespace {
void SchreibeRezeptdatei(const std::vector<std::string>& zeilen) {
    SchreibeDateiMitBak(RezeptPfad(), VerbindeZeilen(zeilen), BakPfad());
}
}  // namespace

RecipeFile LadeRezeptdatei() { return RecipeFile::Lade(RezeptPfad()); }

bool RezepteUmstellen() {
    if (!DateiExistiert(RezeptPfad())) return false;
    std::string inhalt;
    try {
        inhalt = LiesDateiText(RezeptPfad());
    } catch (const EinAusgabeFehler&) {
        return false;
    }
    if (!BrauchtUmstellung(inhalt)) return false;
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

}  // namespace kestrum
