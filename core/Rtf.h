#pragma once
// Rich text as the reports, letters and the built-in editor exchange it. The reader takes
// what this program writes and what a word processor saves (unknown control words and
// destinations are skipped) into a small document model; the writer turns the model back into
// RTF that both this reader and office programs read. The built-in window converts the model
// to and from a QTextDocument.
#include <QColor>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

class QTextDocument;

namespace kestrum {

// Data text (food, person and file names, notes, headings) put into a report: "\", "{" and
// "}" escaped, bytes above 0x7F written as \'hh. Language texts and fragments that are RTF on
// purpose are appended without it.
std::string RtfText(const std::string& cp1252);

// Paragraphs that belong with the paragraph after them (a heading and the blank line under it,
// the heads of a table): each gets \keepn, so that a page never ends right after them. They
// stand in a group of their own, so nothing after them inherits it (a \pard inside keeps it);
// what they set inside ends with them.
std::string RtfMitNaechstem(const std::string& absaetze);

// An RTF fragment that can stand anywhere without changing the document's groups: closing
// braces it has no group for are dropped, groups it leaves open are closed at its end (after a
// blank where it ends in a lone backslash, which would escape that brace). Escaped braces are
// text.
std::string RtfAusgeglichen(const std::string& rtf);

enum class RtfTabArt { Links, Mitte, Rechts, Dezimal };
struct RtfTab {
    int position = 0;  // twips from the left margin
    RtfTabArt art = RtfTabArt::Links;
    bool operator==(const RtfTab&) const = default;
};

struct RtfZeichen {
    int schrift = -1;    // font number of the font table; -1 the default font
    int groesse = 24;    // half points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int farbe = 0;       // index into the colour table; 0 automatic
    bool operator==(const RtfZeichen&) const = default;
};

// A run of text in one format. Tabs are '\t', line breaks within a paragraph U+2028. A run
// with a picture holds no text.
struct RtfLauf {
    RtfZeichen format;
    QString text;
    QImage bild;
    int bildBreite = 0;  // twips; 0 the picture's own size
    int bildHoehe = 0;
};

enum class RtfAusrichtung { Links, Mitte, Rechts, Block };

struct RtfAbsatz {
    RtfAusrichtung ausrichtung = RtfAusrichtung::Links;
    int links = 0;    // left indent, twips
    int erste = 0;    // first line, relative to the left indent
    int rechts = 0;
    int vorher = 0;   // space before and after, twips
    int nachher = 0;
    std::vector<RtfTab> tabs;
    bool seitenumbruch = false;   // starts on a new page
    bool zusammen = false;        // \keep
    bool mitNaechstem = false;    // \keepn: on the same page as the paragraph after it
    bool rahmen = false;          // \box
    bool aufzaehlung = false;     // bullet
    std::vector<RtfLauf> laeufe;
    RtfZeichen ende;              // format of the paragraph mark (height of an empty line)
};

struct RtfSchrift {
    int nummer = 0;
    std::string familie = "fnil";  // fnil, froman, fswiss, fmodern, fscript, fdecor, ftech
    int zeichensatz = -1;          // \fcharset; -1 none
    std::string name;              // CP1252
};

struct RtfDokument {
    int papierBreite = 11906;  // A4 in twips
    int papierHoehe = 16838;
    int randLinks = 1134, randRechts = 1134, randOben = 1134, randUnten = 1134;
    int standardSchrift = 0;   // \deff
    std::vector<RtfSchrift> schriften;
    std::vector<QColor> farben;  // entry 0 automatic
    std::vector<RtfAbsatz> absaetze;
    bool klartext = false;       // the bytes were not RTF but plain text

    const RtfSchrift* Schrift(int nummer) const;
    QString SchriftName(int nummer) const;  // the font's name, or "Times New Roman"
    QString Klartext() const;               // paragraphs joined by "\n"
};

// Any byte sequence: text that does not start with "{\rtf" is taken as plain text, one
// paragraph per line. Never throws.
RtfDokument LiesRtf(const std::string& bytes);
std::string SchreibeRtf(const RtfDokument& dok);

// The model in the editor and back. Lengths become pixels at 96 dpi (1 pixel = 15 twips),
// the unit the editor's ruler and tab stops work in.
void RtfInTextDokument(const RtfDokument& dok, QTextDocument& ziel);
RtfDokument TextDokumentInRtf(const QTextDocument& quelle);

}  // namespace kestrum
