/*
 * Collects read findings in one vector and turns them into message text. The four recording
 * methods each build a Lesebefund with its kind of place and pass it to Hinzu; Uebernimm appends
 * another report's findings in order. Text and VerlustText pick all findings, or only those marked
 * lost, and hand them to Aufzaehlung, which uses Ortstext and Gesehen for each line.
 * ZeigeLesebericht shows a non-empty report once. DarfWenigerSchreiben asks only when some finding
 * is lost.
 */
#include "core/Lesebericht.h"

#include "core/Hilfen.h"
#include "platform/Dialoge.h"

#include <algorithm>

namespace kestrum {

namespace {

// Builds one line per finding: the place, then the seen text in quotes when present, then " - "
// and what was done when present. Only the first hoechstens findings get lines; e.g. 25 findings
// with hoechstens 20 give 20 lines and then "and 5 more".
std::string Aufzaehlung(const std::vector<const Lesebefund*>& liste, size_t hoechstens) {
    std::string text;
    const size_t n = std::min(liste.size(), hoechstens);
    for (size_t i = 0; i < n; ++i) {
        const Lesebefund& b = *liste[i];
        std::string zeile = Ortstext(b);
        if (!b.gesehen.empty()) zeile += ": \"" + Gesehen(b.gesehen) + "\"";
        if (!b.getan.empty()) zeile += " - " + b.getan;
        text += zeile + "\n";
    }
    if (liste.size() > n)
        text += Ersetze(TextOder(118, "and %1 more"), {std::to_string(liste.size() - n)}) + "\n";
    // Drops the final line break; an empty list therefore gives an empty string.
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

void Lesebericht::Zeile(const std::string& datei, long zeile, const std::string& gesehen, const std::string& getan,
                        bool verloren) {
    Hinzu({datei, Lesebefund::Ort::Zeile, zeile, gesehen, getan, verloren});
}

void Lesebericht::Satz(const std::string& datei, long satz, const std::string& gesehen, const std::string& getan,
                       bool verloren) {
    Hinzu({datei, Lesebefund::Ort::Satz, satz, gesehen, getan, verloren});
}

void Lesebericht::Byte(const std::string& datei, long offset, const std::string& gesehen, const std::string& getan,
                       bool verloren) {
    Hinzu({datei, Lesebefund::Ort::Byte, offset, gesehen, getan, verloren});
}

// A whole-file finding has stelle 0 and no seen text, so Ortstext shows only the name and
// Aufzaehlung adds no quoted part.
void Lesebericht::Datei(const std::string& datei, const std::string& getan, bool verloren) {
    Hinzu({datei, Lesebefund::Ort::Datei, 0, {}, getan, verloren});
}

void Lesebericht::Hinzu(Lesebefund b) { befunde_.push_back(std::move(b)); }

void Lesebericht::Uebernimm(const Lesebericht& anderer) {
    befunde_.insert(befunde_.end(), anderer.befunde_.begin(), anderer.befunde_.end());
}

bool Lesebericht::Verlust() const {
    return std::any_of(befunde_.begin(), befunde_.end(), [](const Lesebefund& b) { return b.verloren; });
}

// The pointers point into befunde_ and are used only within this call, while the vector is not
// changed.
std::string Lesebericht::Text(size_t hoechstens) const {
    std::vector<const Lesebefund*> alle;
    for (const auto& b : befunde_) alle.push_back(&b);
    return Aufzaehlung(alle, hoechstens);
}

std::string Lesebericht::VerlustText(size_t hoechstens) const {
    std::vector<const Lesebefund*> verloren;
    for (const auto& b : befunde_)
        if (b.verloren) verloren.push_back(&b);
    return Aufzaehlung(verloren, hoechstens);
}

// Fills the numbered text with the file name and stelle; Datei, like any other value, yields the
// bare file name.
std::string Ortstext(const Lesebefund& b) {
    switch (b.ort) {
        case Lesebefund::Ort::Zeile:
            return Ersetze(TextOder(112, "%1, line %2"), {b.datei, std::to_string(b.stelle)});
        case Lesebefund::Ort::Satz:
            return Ersetze(TextOder(113, "%1, record %2"), {b.datei, std::to_string(b.stelle)});
        case Lesebefund::Ort::Byte:
            return Ersetze(TextOder(127, "%1, byte %2"), {b.datei, std::to_string(b.stelle)});
        case Lesebefund::Ort::Datei:
            break;
    }
    return b.datei;
}

// The length test runs before each byte is added, so the cut counts output bytes and a TAB counts
// as five. Example, laenge 3 and "a\tbc": "a", then "a<TAB>" (6 bytes), then "..." is added,
// giving "a<TAB>...". Bytes from 0x80 up pass unchanged.
std::string Gesehen(const std::string& roh, size_t laenge) {
    std::string text;
    for (size_t i = 0; i < roh.size(); ++i) {
        if (text.size() >= laenge) {
            text += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(roh[i]);
        if (c == '\t')
            text += "<TAB>";
        else if (c < 0x20 || c == 0x7F)
            text += '?';
        else
            text += static_cast<char>(c);
    }
    return text;
}

void PruefeZeilenende(const std::string& inhalt, const std::string& datei, Lesebericht& bericht) {
    if (inhalt.empty() || inhalt.back() == '\n' || inhalt.back() == '\r') return;
    long zeile = 1;
    size_t anfang = 0;
    for (size_t i = 0; i < inhalt.size(); ++i) {
        if (inhalt[i] == '\n' || (inhalt[i] == '\r' && (i + 1 >= inhalt.size() || inhalt[i + 1] != '\n'))) {
            ++zeile;
            anfang = i + 1;
        }
    }
    // The raw last line is stored; Gesehen makes it readable only when the report is listed. The
    // finding is not marked lost, since the line is still read.
    bericht.Zeile(datei, zeile, inhalt.substr(anfang),
                  TextOder(631, "the last line has no line end, so the file may have been cut off here"), false);
}

void ZeigeLesebericht(const Lesebericht& bericht, const std::string& vorspann) {
    if (bericht.Leer()) return;
    std::string kopf = vorspann;
    // Checked after Leer, so front() exists; only the first finding's file is named, even when
    // findings from several files were merged.
    if (kopf.empty())
        kopf = Ersetze(TextOder(135, "Not everything in \"%1\" could be read as it stands:"),
                       {bericht.Befunde().front().datei});
    ZeigeMeldung(kopf + "\n" + bericht.Text());
}

bool DarfWenigerSchreiben(const Lesebericht& bericht, const std::string& was) {
    if (!bericht.Verlust()) return true;
    const std::string frage =
        Ersetze(TextOder(136, "Saving now writes \"%1\" without what could not be read when it was opened, and "
                              "that is then lost from the file. Save anyway? What would go:"),
                {was}) +
        "\n" + bericht.VerlustText();
    // Any answer other than Yes stops the save; the list names at most 20 lost findings.
    return Dlg().Meldung(frage, MeldungsArt::Warnung, Knoepfe::JaNein) == Knopf::Ja;
}

}  // namespace kestrum
