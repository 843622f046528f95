#include "clients/Serienbrief.h"

#include "core/Global.h"
#include "core/Rtf.h"

#include <cctype>
#include <optional>
#include <unordered_map>

namespace kestrum {

namespace {

bool IstBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Whether the character at pos follows an odd run of backslashes (is escaped).
bool Maskiert(const std::string& s, size_t pos) {
    size_t n = 0;
    while (pos > n && s[pos - n - 1] == '\\') ++n;
    return n % 2 == 1;
}

// Position of the backslash of the next escaped brace `klammer` at or after ab.
size_t FindeMaskiert(const std::string& s, char klammer, size_t ab) {
    for (size_t p = s.find(klammer, ab + 1); p != std::string::npos; p = s.find(klammer, p + 1))
        if (p >= 1 && p - 1 >= ab && Maskiert(s, p)) return p - 1;
    return std::string::npos;
}

// The text with its \'hh escapes turned back into bytes.
std::string OhneHexEscapes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == '\'' && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The braces of s[a, e) that do not pair up inside it: the closing ones, then the opening ones.
// Escaped braces are text, not groups.
std::string Klammergeruest(const std::string& s, size_t a, size_t e) {
    size_t zu = 0, auf = 0;
    for (size_t i = a; i < e; ++i) {
        if (s[i] == '\\') {
            ++i;  // the escaped character
        } else if (s[i] == '{') {
            ++auf;
        } else if (s[i] == '}') {
            if (auf > 0) --auf;
            else ++zu;
        }
    }
    return std::string(zu, '}') + std::string(auf, '{');
}

bool HatSteuerzeichen(const std::string& s) { return s.find_first_of("\\{}") != std::string::npos; }

// The next bracket `zeichen` at or after ab that is not escaped ("\[" is text), npos when none.
size_t FindeUnmaskiert(const std::string& s, char zeichen, size_t ab) {
    for (size_t p = s.find(zeichen, ab); p != std::string::npos; p = s.find(zeichen, p + 1))
        if (!Maskiert(s, p)) return p;
    return std::string::npos;
}

struct Block {
    size_t anfang = 0, ende = 0;  // "\{" .. "\}" inclusive: [anfang, ende)
    std::string text;
    std::string schluessel;       // the bracket up to and including its last "="; empty when malformed
    std::string wert;
};

std::optional<Block> NaechsterBlock(const std::string& s, size_t ab) {
    size_t a = FindeMaskiert(s, '{', ab);
    if (a == std::string::npos) return std::nullopt;
    size_t e = FindeMaskiert(s, '}', a + 2);
    if (e == std::string::npos) return std::nullopt;
    Block b;
    b.anfang = a;
    b.ende = e + 2;
    std::string innen = s.substr(a + 2, e - a - 2);
    size_t auf = FindeUnmaskiert(innen, '[', 0);
    b.text = innen.substr(0, auf);
    if (auf == std::string::npos) return b;
    size_t zu = FindeUnmaskiert(innen, ']', auf + 1);
    if (zu == std::string::npos) return b;
    std::string klammer = OhneHexEscapes(innen.substr(auf + 1, zu - auf - 1));
    size_t gleich = klammer.rfind('=');
    if (gleich == std::string::npos) return b;
    b.schluessel = klammer.substr(0, gleich + 1).substr(0, 60);
    b.wert = klammer.substr(gleich + 1);
    return b;
}

bool EndetMitSteuerwort(const std::string& s) {
    size_t j = s.size();
    while (j > 0 && IstZiffer(s[j - 1])) --j;
    if (j < s.size() && j > 0 && s[j - 1] == '-') --j;
    size_t k = j;
    while (k > 0 && IstBuchstabe(s[k - 1])) --k;
    if (k == j || k == 0 || s[k - 1] != '\\') return false;
    return !Maskiert(s, k - 1);
}

std::string Feldname(int n, const char* vorgabe) { return TextOder(n, vorgabe); }

// Appends text[ab, ab + n). Where the letter so far ends in a control word and the piece begins
// with what RTF would read as part of it (a letter, a digit, a "-") or as its delimiter (a blank),
// a blank goes between them: "\par" + "Brennan" must not become the unknown word "\parBrennan".
void HaengeAn(std::string& s, const std::string& text, size_t ab = 0, size_t n = std::string::npos) {
    if (ab >= text.size() || n == 0) return;
    const char c = text[ab];
    if ((IstBuchstabe(c) || IstZiffer(c) || c == '-' || c == ' ') && EndetMitSteuerwort(s)) s += ' ';
    s.append(text, ab, n);
}

}  // namespace

std::string Namenstabelle::WertNiedrigster(const std::string& n) const {
    if (n.empty()) return {};
    for (int i = 1; i <= MaxBriefnamen; ++i)
        if (name[static_cast<size_t>(i)] == n) return wert[static_cast<size_t>(i)];
    return {};
}

Namenstabelle BaueNamenstabelle(const klient_typ& k, const Briefkontext& ctx) {
    Namenstabelle t;
    auto setze = [&](int i, const std::string& n, const std::string& w) {
        t.name[static_cast<size_t>(i)] = n;
        t.wert[static_cast<size_t>(i)] = w;
    };
    for (int i = 1; i <= AllgemeineFelder; ++i) setze(i, Feldnamen[i], AllgemeinerWert(k, i, ctx.geschlechter));
    for (int i = 0; i < SpezifischeFelder; ++i) setze(16 + i, Feldnamen[16 + i], k.spezifisch[static_cast<size_t>(i)]);
    std::string notizen;
    for (size_t i = 0; i < k.notizen.size(); ++i) {
        if (i) notizen += ' ';
        notizen += k.notizen[i];
    }
    setze(28, ctx.notizenName, notizen);
    for (int c = 0; c < MaxVerlaufsspalten; ++c) {
        std::string w;
        if (!k.verlauf.empty() && static_cast<size_t>(c) < k.verlauf[0].size()) w = k.verlauf[0][static_cast<size_t>(c)];
        setze(101 + c, Verlaufsspalten[c + 1], w);
    }
    std::vector<std::string> werte;
    if (!k.plaene.empty()) {
        const Planverweis& p = k.plaene[0];
        werte = {p.datum, p.pfad, p.text};
        if (!p.pfad.empty()) {
            Planauswertung a = WertePlanAus(p.pfad);
            if (a.gelesen) {
                std::vector<std::string> z = PlanZellen(a, ctx.auswahl);
                werte.insert(werte.end(), z.begin(), z.end());
            }
        }
    }
    for (int c = 0; c < MaxVerlaufsspalten; ++c) {
        std::string n = static_cast<size_t>(c) < ctx.planKoepfe.size() ? ctx.planKoepfe[static_cast<size_t>(c)] : "";
        std::string w = static_cast<size_t>(c) < werte.size() ? werte[static_cast<size_t>(c)] : "";
        setze(401 + c, n, w);
    }
    return t;
}

std::string VerbindeVorlagenzeilen(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\r' || text[i] == '\n') {
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
            if (i < text.size() && EndetMitSteuerwort(out)) out += ' ';
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string OhneSchlussklammer(std::string rtf) {
    while (!rtf.empty() && (rtf.back() == ' ' || rtf.back() == '\t' || rtf.back() == '\r' || rtf.back() == '\n' ||
                            rtf.back() == '\0'))
        rtf.pop_back();
    // Only a template that closes its own document loses its last brace. One written to have text
    // appended (the survey forms, the model report) ends inside its group, and its last "}"
    // closes an inner one; groups it leaves open inside the document are closed here.
    long tiefe = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++tiefe;
        else if (rtf[i] == '}') --tiefe;
    }
    if (tiefe <= 0) {
        if (!rtf.empty() && rtf.back() == '}') rtf.pop_back();
    } else if (tiefe > 1) {
        // A lone backslash at the end would escape the first of them.
        if (Maskiert(rtf, rtf.size())) rtf += ' ';
        rtf.append(static_cast<size_t>(tiefe - 1), '}');
    }
    return rtf;
}

std::string LoeseAuswahlbloeckeAuf(const std::string& text, const Namenstabelle& t) {
    // One pass over the template: each block is cut out where it stood and the chosen texts go in
    // at the first block's place, so the work grows with the template, not with its blocks.
    std::string s;
    s.reserve(text.size());
    size_t gelesen = 0;  // text[0, gelesen) is in s
    while (std::optional<Block> erster = NaechsterBlock(text, gelesen)) {
        // The run: the first block and the following ones under the same key, text between them
        // allowed; each is cut out, what lies between them stays.
        std::vector<Block> lauf{*erster};
        size_t weiter = erster->ende;
        while (std::optional<Block> b = NaechsterBlock(text, weiter)) {
            if (b->schluessel != erster->schluessel) break;
            lauf.push_back(*b);
            weiter = b->ende;
        }
        HaengeAn(s, text, gelesen, erster->anfang - gelesen);
        if (!erster->schluessel.empty()) {
            std::string feld = erster->schluessel.substr(0, erster->schluessel.size() - 1);
            std::string wert = t.WertNiedrigster(feld);
            // Each chosen text goes in at the place of the first block, before the ones chosen
            // earlier; an empty value chooses every block.
            for (auto b = lauf.rbegin(); b != lauf.rend(); ++b)
                if (wert.empty() || b->wert == wert) HaengeAn(s, RtfAusgeglichen(b->text));
        }
        for (size_t i = 0; i < lauf.size(); ++i) {
            // A block's formatting may open a group in it that closes after it (or the reverse);
            // those braces stay where the block stood, so the letter's groups still match.
            s += Klammergeruest(text, lauf[i].anfang, lauf[i].ende);
            const size_t bis = i + 1 < lauf.size() ? lauf[i + 1].anfang : lauf[i].ende;
            HaengeAn(s, text, lauf[i].ende, bis - lauf[i].ende);
        }
        gelesen = lauf.back().ende;
    }
    HaengeAn(s, text, gelesen);
    return s;
}

std::string SetzePlatzhalterEin(const std::string& text, const Namenstabelle& t) {
    // The highest number of each name (by its first 80 characters), looked up once per letter.
    std::unordered_map<std::string, int> nummern;
    for (int i = 1; i <= MaxBriefnamen; ++i) {
        const std::string& n = t.name[static_cast<size_t>(i)];
        if (!n.empty()) nummern[n.substr(0, MaxPlatzhalterlaenge)] = i;
    }
    std::string s;
    s.reserve(text.size());
    size_t gelesen = 0;  // text[0, gelesen) is in s
    size_t ab = 0;
    while (true) {
        size_t auf = FindeUnmaskiert(text, '[', ab);
        if (auf == std::string::npos) break;
        const size_t zu = FindeUnmaskiert(text, ']', auf + 1);
        if (zu == std::string::npos) break;
        // "[" inside: the placeholder starts at the last one before the "]".
        for (size_t p = FindeUnmaskiert(text, '[', auf + 1); p < zu; p = FindeUnmaskiert(text, '[', p + 1)) auf = p;
        const std::string name = OhneHexEscapes(text.substr(auf + 1, zu - auf - 1));
        // RTF control characters inside: a word processor's group, not a placeholder; removing it
        // would break the document.
        if (HatSteuerzeichen(name)) {
            ab = auf + 1;
            continue;
        }
        const auto nr = name.empty() ? nummern.end() : nummern.find(name.substr(0, MaxPlatzhalterlaenge));
        HaengeAn(s, text, gelesen, auf - gelesen);
        if (nr != nummern.end()) HaengeAn(s, RtfText(t.wert[static_cast<size_t>(nr->second)]));
        gelesen = ab = zu + 1;
    }
    HaengeAn(s, text, gelesen);
    return s;
}

std::string Serienbrief(const std::string& vorlage, const Namenstabelle& t) {
    return SetzePlatzhalterEin(LoeseAuswahlbloeckeAuf(vorlage, t), t);
}

std::string VerbindeBriefe(const std::vector<std::string>& briefe) {
    std::string d;
    for (size_t i = 0; i < briefe.size(); ++i) {
        std::string b = OhneSchlussklammer(briefe[i]);
        if (i == 0) {
            d = b;
            continue;
        }
        size_t a = b.find_first_not_of(" \t\r\n");
        b.erase(0, a == std::string::npos ? b.size() : a);
        if (b.compare(0, 5, "{\\rtf") == 0) b.erase(0, 1);
        // The blank only where it ends a control word: after a closing brace it would be text, an
        // empty-looking paragraph that a letter filling its page pushes onto a page of its own.
        d += EndetMitSteuerwort(d) ? " \\page " : "\\page ";
        d += b;
    }
    return d;
}

std::string Briefgeruest(const Briefkontext& ctx) {
    std::string d = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}}\\f0\\fs24 ";
    static const Feldtext hinweise[] = {
        {443, "This skeleton lists every placeholder of the open client database."},
        {444, "Copy the placeholders you need into your letter, square brackets included."},
        {445, "When the letters are made, each placeholder is replaced by the client's own value."},
        {446, "A choice block such as {Dear Ms [Sex=female]}{Dear Mr [Sex=male]} keeps the one text that fits the "
              "client."},
        {447, "Save your letter as an RTF file in the program folder; it then appears in the list of templates."},
    };
    for (size_t i = 0; i < std::size(hinweise); ++i) {
        std::string h = Feldname(hinweise[i].text, hinweise[i].vorgabe);
        if (i) d += ' ';
        d += RtfText(h);
    }
    d += " \\par\\par\\par ";
    auto platz = [&](const std::string& n) {
        d += '[';
        d += RtfText(n);
        d += "] \\par ";
    };
    for (int i = 1; i <= 27; ++i)
        if (!Feldnamen[i].empty()) platz(Feldnamen[i]);
    platz(ctx.notizenName);
    for (int c = 1; c <= MaxVerlaufsspalten && !Verlaufsspalten[c].empty(); ++c) platz(Verlaufsspalten[c]);
    for (const auto& k : ctx.planKoepfe) {
        if (k.empty()) break;
        platz(k);
    }
    d += "\\pard\\par\\par";
    return d;
}

}  // namespace kestrum
