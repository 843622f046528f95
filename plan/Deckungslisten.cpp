/*
 * Turns the lines of the coverage file into lists and looks one up by name. LiesDeckungslisten
 * walks the lines once: it skips everything up to a header, then collects codes up to an empty
 * line, the next header or the end. LadeDeckungslisten feeds it the program folder's file, and
 * FindeDeckungsliste searches its result.
 */
#include "plan/Deckungslisten.h"
#include "core/Global.h"
#include "core/Hilfen.h"
#include "platform/Datei.h"
#include "platform/Fehler.h"

namespace kestrum {

bool IstDeckungskopf(const std::string& z) { return !z.empty() && static_cast<unsigned char>(z[0]) == Deckungsmarke; }

std::vector<Deckungsliste> LiesDeckungslisten(const std::vector<std::string>& zeilen) {
    std::vector<Deckungsliste> listen;
    for (size_t i = 0; i < zeilen.size();) {
        if (!IstDeckungskopf(zeilen[i])) {
            ++i;
            continue;
        }
        Deckungsliste l;
        l.anfang = i;
        l.name = OhneEndLeer(zeilen[i].substr(1));
        ++i;
        // The guard lets a header that directly follows a header start its own list instead of
        // being passed over.
        if (i < zeilen.size() && !IstDeckungskopf(zeilen[i])) ++i;  // the unused line
        for (; i < zeilen.size() && !IstDeckungskopf(zeilen[i]); ++i) {
            std::string code = OhneAnfLeer(OhneEndLeer(zeilen[i]));
            if (code.empty()) {
                // Counts the empty line into [anfang, ende) before leaving, because break skips
                // the loop's own ++i.
                ++i;
                break;
            }
            l.codes.push_back(std::move(code));
        }
        l.ende = i;
        listen.push_back(std::move(l));
    }
    return listen;
}

std::vector<Deckungsliste> LadeDeckungslisten() {
    const std::string pfad = Programmordner + Deckungsdateiname;
    try {
        if (DateiExistiert(pfad)) return LiesDeckungslisten(LiesZeilen(pfad));
    } catch (const EinAusgabeFehler&) {
    }
    return {};
}

const Deckungsliste* FindeDeckungsliste(const std::vector<Deckungsliste>& listen, const std::string& langname) {
    const std::string name = OhneEndLeer(langname);
    // An empty or all-blank name never matches, not even a header with an empty name.
    if (name.empty()) return nullptr;
    for (const auto& l : listen)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace kestrum
