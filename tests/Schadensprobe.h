#pragma once
// The damage sweep: every stored format, damaged the ways users' files get damaged (a hand edit,
// a spreadsheet, a text editor saving UTF-8, a cut copy), then read and saved through the
// functions the windows call. One parameterised test (tests/app/test_schadensprobe.cpp) runs
// every damage at every place of every registered format and holds the reader and the save to:
//   (a) the read report names the damage, or the saved file has the records of the undamaged
//       file or of the damaged file as it stands (read faithfully, written back alike);
//   (b) every record the damage did not touch is in the saved file;
//   (c) a .bak that held more was not replaced by less: a missing or empty file leaves the .bak
//       as it was, and a file read without a word never rotates fewer records over it.
// Records are counted by the format's own `saetze`, written for the test, never by the reader
// under test. A format registers itself from a file of its own, tests/app/schaden_<format>.cpp:
//
//   const Registrierung r({.name = "deficit-coverage lists", .datei = "deckung.dat", ...});
//
// Every question the save asks is answered with the answer that keeps the file (No, Cancel);
// a format whose keeping answer is another sets `antwort`.
#include "core/Lebensmittel.h"
#include "core/Lesebericht.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "tests/Testordner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrum::test::schaden {

enum class Art {
    ByteGeaendert,   // one byte changed ("q" for a letter or a mark, a length byte +-1)
    Leerzeile,       // an empty line inserted at the next line start
    Tab,             // a stray TAB (in a binary file: one byte inserted)
    CrWeg,           // the next CR removed
    Abgeschnitten,   // the file cut at the place (inside a line)
    Utf8,            // the whole file re-encoded as UTF-8 without byte-order mark
    ZeileDoppelt,    // the line holding the place written twice
    Fehlt,           // the file missing
    Leer,            // the file empty (0 bytes)
};

inline const char* Name(Art a) {
    switch (a) {
        case Art::ByteGeaendert: return "one byte changed";
        case Art::Leerzeile: return "an empty line inserted";
        case Art::Tab: return "a stray TAB inserted";
        case Art::CrWeg: return "a CR removed";
        case Art::Abgeschnitten: return "cut inside a line";
        case Art::Utf8: return "re-encoded as UTF-8";
        case Art::ZeileDoppelt: return "a line doubled";
        case Art::Fehlt: return "missing";
        case Art::Leer: return "empty";
    }
    return "?";
}

// Damages that need no place: done once per format.
inline bool Ortlos(Art a) { return a == Art::Utf8 || a == Art::Fehlt || a == Art::Leer; }
// Damages that only make sense in a text file.
inline bool NurText(Art a) {
    return a == Art::Leerzeile || a == Art::CrWeg || a == Art::Utf8 || a == Art::ZeileDoppelt;
}

inline const std::vector<Art>& AlleArten() {
    static const std::vector<Art> alle = {Art::ByteGeaendert, Art::Leerzeile, Art::Tab,   Art::CrWeg, Art::Abgeschnitten,
                                          Art::Utf8,          Art::ZeileDoppelt, Art::Fehlt, Art::Leer};
    return alle;
}

// A place to damage: its name ("section mark", "line start", "length byte", "middle",
// "last line") and its byte offset in the undamaged file.
struct Stelle {
    std::string name;
    size_t byte = 0;
};

inline size_t Zeilenanfang(const std::string& b, size_t p) {
    while (p > 0 && b[p - 1] != '\n') --p;
    return p;
}
inline size_t NaechsterZeilenanfang(const std::string& b, size_t p) {
    if (p == 0 || b[p - 1] == '\n') return p;
    size_t n = b.find('\n', p);
    return n == std::string::npos ? b.size() : n + 1;
}

// The damaged bytes; nullopt for a missing file.
inline std::optional<std::string> Beschaedige(const std::string& b, Art art, size_t p) {
    p = std::min(p, b.size());
    std::string s = b;
    switch (art) {
        case Art::ByteGeaendert: {
            if (s.empty()) return s;
            if (p >= s.size()) p = s.size() - 1;
            const unsigned char c = static_cast<unsigned char>(s[p]);
            if (c == '\t' || c == '\r' || c == '\n')
                s[p] = 'q';
            else if (c < 0x20)
                s[p] = static_cast<char>(c ^ 0x01);
            else
                s[p] = (c == 'q') ? 'x' : 'q';
            return s;
        }
        case Art::Leerzeile: s.insert(NaechsterZeilenanfang(s, p), "\r\n"); return s;
        case Art::Tab: s.insert(p, 1, '\t'); return s;
        case Art::CrWeg: {
            const size_t cr = s.find('\r', p);
            if (cr != std::string::npos) s.erase(cr, 1);
            return s;
        }
        case Art::Abgeschnitten: {
            // Inside a line: a few bytes past the place when it is a line start.
            size_t q = p;
            if (q < s.size() && (q == 0 || s[q - 1] == '\n')) {
                const size_t ende = s.find_first_of("\r\n", q);
                const size_t rest = (ende == std::string::npos ? s.size() : ende) - q;
                q += std::min<size_t>(3, rest / 2 + 1);
            }
            s.resize(std::max<size_t>(1, std::min(q, s.size())));
            return s;
        }
        case Art::Utf8: {
            const QByteArray u = VonCp1252(s).toUtf8();
            return std::string(u.constData(), static_cast<size_t>(u.size()));
        }
        case Art::ZeileDoppelt: {
            const size_t a = Zeilenanfang(s, std::min(p, s.empty() ? 0 : s.size() - 1));
            const size_t e = NaechsterZeilenanfang(s, a + 1);
            s.insert(e, s.substr(a, e - a));
            return s;
        }
        case Art::Fehlt: return std::nullopt;
        case Art::Leer: return std::string();
    }
    return s;
}

// Records as lines (CRLF, LF or CR ends), empty lines left out: the count of most text formats.
inline std::vector<std::string> Zeilen(const std::string& b) {
    std::vector<std::string> z;
    std::string zeile;
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            if (!zeile.empty()) z.push_back(zeile);
            zeile.clear();
        } else {
            zeile += b[i];
        }
    }
    if (!zeile.empty()) z.push_back(zeile);
    return z;
}

// Records of a binary file of fixed-size records; a rest shorter than a record is one more.
inline std::vector<std::string> Festsaetze(const std::string& b, size_t groesse) {
    std::vector<std::string> s;
    for (size_t p = 0; p < b.size(); p += groesse) s.push_back(b.substr(p, groesse));
    return s;
}

// The foods of the food-table fixtures: 30 foods with codes <gruppe>000010 .. <gruppe>000300,
// names, 30 values each and a portion.
inline std::vector<lebensmittel_typ> Spielfoods(char gruppe) {
    std::vector<lebensmittel_typ> t;
    for (int i = 1; i <= 30; ++i) {
        lebensmittel_typ l;
        char code[8];
        std::snprintf(code, sizeof code, "%c%06d", gruppe, i * 10);
        l.code = code;
        l.name = "Food number " + std::to_string(i);
        l.name2 = i % 3 ? "raw" : "";
        l.wert.fuellen(Fehlwert);
        for (int k = 1; k <= 30; ++k) l.wert[k] = static_cast<float>(i * k) / 7.0f;
        l.normalportion = 100;
        l.portion[1] = 50;
        l.portionsname[1] = 3;
        t.push_back(l);
    }
    return t;
}

// Common places of a text file: its first line, the start of line n (1-based), the middle
// (the start of the line holding the middle byte), the last line, and the first byte of a text.
inline Stelle ZeileNr(const std::string& b, int n, std::string name = {}) {
    size_t p = 0;
    for (int i = 1; i < n && p < b.size(); ++i) p = NaechsterZeilenanfang(b, p + 1);
    return {name.empty() ? "line " + std::to_string(n) : name, p};
}
inline Stelle Mitte(const std::string& b) { return {"middle", Zeilenanfang(b, b.size() / 2)}; }
inline Stelle LetzteZeile(const std::string& b) {
    size_t e = b.size();
    while (e > 0 && (b[e - 1] == '\r' || b[e - 1] == '\n')) --e;
    return {"last line", Zeilenanfang(b, e)};
}
inline Stelle Bei(const std::string& b, const std::string& text, std::string name) {
    const size_t p = b.find(text);
    return {std::move(name), p == std::string::npos ? 0 : p};
}

// What the read and the save left.
struct Ergebnis {
    Lesebericht bericht;     // the reader's report (empty: it saw nothing wrong)
    bool gespeichert = true; // false: the save refused, or asked and was told to keep the file
};

struct Format {
    std::string name;   // "plan file"
    std::string datei;  // its name in the program folder ("plan.epl")
    bool text = true;   // a text format; else binary (text-only damages are skipped)
    bool mitBak = false; // rewritten through name.bak (the sweep lays the undamaged file there first)
    std::function<std::string()> vorlage;                           // the undamaged bytes
    std::function<std::vector<Stelle>(const std::string&)> stellen; // places to damage
    std::function<void(const Testordner&)> vorbereiten;             // other files the reader needs (optional)
    // Reads datei from the folder (the program folder) and saves it through the functions the
    // windows call.
    std::function<Ergebnis(const Testordner&)> lesenUndSpeichern;
    std::function<std::vector<std::string>(const std::string&)> saetze = Zeilen; // records, counted by the test
    // The answer to a question the save asks (default: the one that keeps the file).
    std::function<Knopf(const std::string& text, Knoepfe knoepfe)> antwort;
    std::vector<Art> ohne; // damages that do not apply to this format (say why where it is set)
};

inline std::vector<Format>& Formate() {
    static std::vector<Format> f;
    return f;
}
struct Registrierung {
    explicit Registrierung(Format f) { Formate().push_back(std::move(f)); }
};

// Every dialog answered so that the file is kept; the texts are recorded.
class BewahrendeDialoge : public Dialoge {
public:
    explicit BewahrendeDialoge(std::function<Knopf(const std::string&, Knoepfe)> antwort) : antwort_(std::move(antwort)) {}
    Knopf Meldung(const std::string& text, MeldungsArt, Knoepfe k, const std::string&) override {
        gezeigt.push_back(text);
        if (antwort_) return antwort_(text, k);
        switch (k) {
            case Knoepfe::Ok: return Knopf::Ok;
            case Knoepfe::JaNein: return Knopf::Nein;
            case Knoepfe::JaNeinAbbrechen: return Knopf::Abbrechen;
            case Knoepfe::OkAbbrechen: return Knopf::Abbrechen;
        }
        return Knopf::Abbrechen;
    }
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> DateiOeffnen(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> DateiSpeichern(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> OrdnerWaehlen(const std::string&, const std::string&) override { return std::nullopt; }
    bool Drucken(const std::string&) override { return false; }
    std::vector<std::string> gezeigt;

private:
    std::function<Knopf(const std::string&, Knoepfe)> antwort_;
};

}  // namespace kestrum::test::schaden
