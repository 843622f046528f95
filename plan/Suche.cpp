#include "plan/Suche.h"
#include "core/Global.h"
#include "core/Lebensmittel.h"
#include "core/Zustand.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kestrum {

std::string Suchwort1;
std::string Suchwort2;

namespace {

constexpr size_t MaxWortlaenge = 31;
constexpr size_t MaxSchluessel = 20;

char Gross(char z) { return (z >= 'a' && z <= 'z') ? static_cast<char>(z - 'a' + 'A') : z; }

std::string GrossText(std::string s) {
    for (char& z : s) z = Gross(z);
    return s;
}

bool IstZiffer(char z) { return z >= '0' && z <= '9'; }

void SetzeTreffer(int von, int bis) {
    int n = 0;
    for (int i = von; i <= bis; ++i) Trefferliste[++n] = static_cast<uint16_t>(i);
    Trefferzahl = n + 1;
}

// The food number typed as a whole number, or 0 when the word is none (or out of range).
int AlsNummer(const std::string& wort) {
    if (wort.empty()) return 0;
    for (char z : wort)
        if (!IstZiffer(z)) return 0;
    int wert = 0;
    auto [p, ec] = std::from_chars(wort.data(), wort.data() + wort.size(), wert);
    if (ec != std::errc() || p != wort.data() + wort.size()) return 0;
    return (wert >= 1 && wert <= LebensmittelAnzahl) ? wert : 0;
}

void Codesuche() {
    std::string wort = GrossText(Suchwort1);
    int gefunden = 0;
    for (;;) {
        for (int i = 1; i <= LebensmittelAnzahl; ++i) {
            if (LebensmittelTabelle[i].code.find(wort) != std::string::npos) {
                gefunden = i;
                break;
            }
        }
        if (gefunden || wort.empty()) break;
        wort.pop_back();
    }
    Suchwort2 = wort;
    if (wort.empty()) {
        SetzeTreffer(1, LebensmittelAnzahl);
    } else if (LebensmittelTabelle[gefunden].code == wort) {
        SetzeTreffer(gefunden, gefunden);
    } else {
        SetzeTreffer(gefunden, LebensmittelAnzahl);
    }
}

void Namenssuche(const std::string& text) {
    // The second word counts only where it lies within the first 31 characters.
    std::string_view vorne(text.data(), std::min(text.size(), MaxWortlaenge));
    size_t blank = vorne.find(' ');
    if (blank != std::string_view::npos) {
        std::string_view rest = vorne.substr(blank + 1);
        Suchwort2 = std::string(rest.substr(0, rest.find(' ')));
    }
    if (Suchwort1.empty()) {
        SetzeTreffer(1, LebensmittelAnzahl);
        return;
    }
    std::string schluessel = Suchwort1.substr(0, MaxSchluessel);
    schluessel[0] = Gross(schluessel[0]);

    // The words hold no blank, so a match in name + " " + second name lies wholly in one of
    // the two: both are searched in place instead of joining them for every food.
    auto enthaelt = [](const lebensmittel_typ& lm, std::string_view w) {
        return lm.name.find(w) != std::string::npos || lm.name2.find(w) != std::string::npos;
    };
    // When the key is the word itself with a capital, one scan finds both: look for the rest
    // of the word and check the character before it.
    const bool einPass = Suchwort1.size() > 1 && Suchwort1.size() <= MaxSchluessel;
    const std::string_view rest = std::string_view(Suchwort1).substr(1);
    const char klein = Suchwort1[0], gross = schluessel[0];
    auto erstesWort = [&](const std::string& t) {
        for (size_t p = t.find(rest, 1); p != std::string::npos; p = t.find(rest, p + 1))
            if (t[p - 1] == klein || t[p - 1] == gross) return true;
        return false;
    };
    int n = 0;
    for (int i = 1; i <= LebensmittelAnzahl; ++i) {
        const lebensmittel_typ& lm = LebensmittelTabelle[i];
        bool treffer = einPass ? (erstesWort(lm.name) || erstesWort(lm.name2))
                               : (enthaelt(lm, Suchwort1) || enthaelt(lm, schluessel));
        if (!treffer) continue;
        if (!Suchwort2.empty() && !enthaelt(lm, Suchwort2)) continue;
        Trefferliste[++n] = static_cast<uint16_t>(i);
    }
    Trefferzahl = n + 1;
}

Startwerte startwerte(Suchwort1, Suchwort2);

}  // namespace

bool IstCodeWort(const std::string& w) {
    const size_t n = w.size();
    if (n == 1) return w[0] != 'I' && w[0] != 'O' && w[0] != 'i' && w[0] != 'o';
    if ((n == 2 || n == 3) && Gross(w[0]) == 'Z') return true;
    if ((n == 2 || n == 3 || n == 4 || n == 7) && IstZiffer(w[n - 1]))
        return std::string_view("ABCDEFGHJKLMNPQRSTUVWXYZ_").find(Gross(w[0])) != std::string_view::npos;
    return false;
}

void SucheLebensmittel(const std::string& text) {
    Suchwort1.clear();
    Suchwort2.clear();
    Suchwort1 = text.substr(0, std::min(text.find(' '), MaxWortlaenge));

    if (int nr = AlsNummer(Suchwort1)) {
        SetzeTreffer(nr, nr);
        return;
    }
    if (IstCodeWort(Suchwort1))
        Codesuche();
    else
        Namenssuche(text);
}

}  // namespace kestrum
