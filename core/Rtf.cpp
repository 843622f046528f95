/*
 * Converts between RTF bytes, an RtfDokument model of paragraphs made of formatted runs, and a
 * QTextDocument used for editing. LiesRtf either parses RTF with RtfLeser, a one-pass reader that
 * keeps a stack of group states (destination, character format, paragraph format to restore), or
 * turns plain text into one paragraph per line. SchreibeRtf writes the model back out: font table,
 * colour table and page setup first, then each paragraph as a \pard with its settings, writing
 * only the character-format changes between runs. RtfInTextDokument and TextDokumentInRtf map the
 * model to Qt block and character formats, and store the RTF settings the editor has no field for
 * as user properties so they survive a round trip. RtfText, RtfAusgeglichen and RtfMitNaechstem
 * work on RTF fragments as plain strings.
 */
#include "core/Rtf.h"
#include "platform/Cp1252.h"
#include "platform/Datei.h"
#include "platform/Locale.h"
#include <QBuffer>
#include <QLocale>
#include <QPixmap>
#include <QTextFragment>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace kestrum {

namespace {
// Lowercase hex digits, shared by HexByte and the picture writer HexBild.
const char* const kHex = "0123456789abcdef";

// Appends the RTF escape for one byte, e.g. 0xE4 becomes "\'e4".
void HexByte(std::string& out, unsigned char c) {
    out += "\\'";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}
}  // namespace

// Escapes CP1252 text for RTF. Backslash and braces get a leading backslash, and bytes above 0x7F
// become \'hh escapes, so the result can never open a group or start a control word. For example
// "{ä}" becomes "\{\'e4\}".
std::string RtfText(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size() + 8);
    for (unsigned char c : cp1252) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c > 0x7F) {
            HexByte(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Balances the braces of an RTF fragment: closing braces with no open group are dropped and
// missing closers are appended. A backslash and the character after it are copied as a pair, so
// "\{" and "\}" never count. For example "{\b x}}" becomes "{\b x}" and "{\b x" becomes "{\b x}".
std::string RtfAusgeglichen(const std::string& rtf) {
    std::string s;
    s.reserve(rtf.size() + 2);
    size_t offen = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            s += c;
            // The escaped character is copied even when it is a brace, which keeps it out of the
            // counting below.
            if (i + 1 < rtf.size()) s += rtf[++i];
            continue;
        }
        if (c == '}') {
            // A stray closing brace would end a group the fragment never opened, so it is left
            // out.
            if (offen == 0) continue;
            --offen;
        } else if (c == '{') {
            ++offen;
        }
        s += c;
    }
    // An odd run of trailing backslashes ends in one that escapes nothing. Without the blank it
    // would escape the first appended brace, and that group would stay open. This is only needed
    // when braces are appended.
    if (offen > 0) {
        size_t n = 0;
        while (n < s.size() && s[s.size() - n - 1] == '\\') ++n;
        if (n % 2 == 1) s += ' ';
    }
    s.append(offen, '}');
    return s;
}

// Wraps RTF paragraphs in a group that starts with \keepn, and adds \keepn again after every \pard
// so that each paragraph is kept with the next one. Traced: "\pard\qc A\par" becomes "{\keepn
// \pard\keepn\qc A\par}".
std::string RtfMitNaechstem(const std::string& absaetze) {
    std::string out = "{\\keepn ";
    out.reserve(absaetze.size() + 32);
    for (size_t i = 0; i < absaetze.size();) {
        // Plain characters, and a lone backslash at the very end, are copied unchanged.
        if (absaetze[i] != '\\' || i + 1 >= absaetze.size()) {
            out += absaetze[i++];
            continue;
        }
        if (!IstAsciiBuchstabe(absaetze[i + 1])) {  // a control symbol or an escaped character
            out.append(absaetze, i, 2);
            i += 2;
            continue;
        }
        // The comparison uses the word's full length, so only the exact word \pard matches; \par
        // or longer words such as \pardirnatural do not.
        size_t e = i + 1;
        while (e < absaetze.size() && IstAsciiBuchstabe(absaetze[e])) ++e;
        const bool pard = absaetze.compare(i + 1, e - i - 1, "pard") == 0;
        while (e < absaetze.size() && (IstAsciiZiffer(absaetze[e]) || absaetze[e] == '-')) ++e;
        out.append(absaetze, i, e - i);
        // \pard resets the paragraph's properties, \keepn with them.
        if (pard) out += "\\keepn";
        i = e;
    }
    return out + "}";
}

// Linear search by font number that returns the first entry with that number, or nullptr when
// there is none.
const RtfSchrift* RtfDokument::Schrift(int nummer) const {
    for (const auto& s : schriften)
        if (s.nummer == nummer) return &s;
    return nullptr;
}

// A negative number stands for the document's default font. An unknown number or an empty name
// falls back to Times New Roman.
QString RtfDokument::SchriftName(int nummer) const {
    const RtfSchrift* s = Schrift(nummer < 0 ? standardSchrift : nummer);
    if (s && !s->name.empty()) return VonCp1252(s->name);
    return QStringLiteral("Times New Roman");
}

// Concatenates the text of all runs, with '\n' between paragraphs and none after the last one.
QString RtfDokument::Klartext() const {
    QString t;
    for (size_t i = 0; i < absaetze.size(); ++i) {
        if (i) t += '\n';
        for (const auto& l : absaetze[i].laeufe) t += l.text;
    }
    return t;
}

// ---------------------------------------------------------------------------------------
// Reader

namespace {

// Font and colour numbers of a document: tables never hold more, and code that numbers new
// entries after the largest one read must not overflow.
constexpr int MaxRtfNummer = 32767;
// Limits font and colour numbers to 0..MaxRtfNummer; a negative number becomes 0.
int Nummer(int n) { return std::clamp(n, 0, MaxRtfNummer); }

// Callers pass only hex digits (checked with IstHexZiffer). Anything that is not 0-9 or a-f is
// treated as an uppercase letter.
int HexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Where the text of the current group goes; each group takes this from the group it is nested in.
enum class Ziel {
    Text,        // document text
    Ueberspringen,
    Schrifttabelle,
    Schrifteintrag,
    Farbtabelle,
    Bild,
    Aufzaehlung,  // \pn: only its bullet kind matters
};

// The paragraph properties gathered from control words until the paragraph ends. \pard resets them
// and a closing brace restores them.
struct Absatzformat {
    RtfAusrichtung ausrichtung = RtfAusrichtung::Links;
    int links = 0, erste = 0, rechts = 0, vorher = 0, nachher = 0;
    std::vector<RtfTab> tabs;
    bool zusammen = false, mitNaechstem = false, rahmen = false, aufzaehlung = false, umbruchDavor = false;
};

// The state of one group. Oeffne pushes a copy of the enclosing state, so formats are inherited,
// and Schliesse pops it, so whatever the group set ends with it.
struct Zustand {
    Ziel ziel = Ziel::Text;
    RtfZeichen zeichen;
    int uc = 1;  // characters to skip after \uN
    // The paragraph's format when the group opened: like the character format, what a group sets
    // ends with it ("{\pard\qc Title\par}" centres the title only).
    Absatzformat absatzDavor;
};

// Destinations whose text never belongs to the document.
const std::set<std::string>& SkipZiele() {
    // Destination names that are only tested on the first control word of a group (see Wort); the
    // same word later in a group has no effect.
    static const std::set<std::string> s = {
        "author", "buptim", "comment", "creatim", "doccomm", "footer", "footerf", "footerl",
        "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "header", "headerf", "headerl",
        "headerr", "info", "keywords", "operator", "printim", "private", "revtim", "rxe",
        "stylesheet", "subject", "tc", "title", "txe", "xe", "pntext", "pntxta", "pntxtb",
        "listtext", "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "fldinst", "pgdsctbl",
        "revtbl", "objdata", "objclass", "objname", "nonshppict", "bkmkstart", "bkmkend",
        "filetbl", "docvar", "userprops", "mmathPr", "wgrffmtfilter", "pnseclvl", "falt",
        "panose", "company", "hlinkbase", "formfield", "template", "blipuid"};
    return s;
}

// Single-pass RTF reader. b_ is a reference, so the byte string must outlive the reader.
class RtfLeser {
public:
    explicit RtfLeser(const std::string& b) : b_(b) {}

    // The bottom state is pushed first, and Schliesse never pops it, so Z() always has a state.
    // Text before the first brace is skipped.
    RtfDokument Lies() {
        stapel_.push_back({});
        size_t i = 0;
        // Skip to the opening brace ("{\rtf" was checked by the caller, blanks may precede it).
        while (i < b_.size() && b_[i] != '{') ++i;
        while (i < b_.size()) {
            // Any other byte is document text in CP1252. Raw CR and LF are not text in RTF and are
            // ignored.
            unsigned char c = static_cast<unsigned char>(b_[i]);
            if (c == '{') {
                Oeffne();
                ++i;
            } else if (c == '}') {
                Schliesse();
                ++i;
            } else if (c == '\\') {
                i = Steuerwort(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                // Text means a later \* or control word is no longer the first thing in its group.
                gruppeNeu_ = false;
                sternGruppe_ = false;
                Zeichen(VonCp1252(std::string(1, static_cast<char>(c))));
                ++i;
            }
        }
        // Keeps trailing text that no \par ended, as a last paragraph.
        AbsatzEnde(false);
        return std::move(dok_);
    }

private:
    Zustand& Z() { return stapel_.back(); }

    // Opens a group by copying the current state and remembering the paragraph format for the
    // restore. From a depth of 512 on, braces are only counted in zuTief_ and matched in
    // Schliesse, so the stack stops growing and the state stays as it is.
    void Oeffne() {
        if (stapel_.size() >= 512) {  // absurd nesting: count it, keep the state
            ++zuTief_;
            return;
        }
        Zustand neu = Z();
        neu.absatzDavor = absatz_;
        stapel_.push_back(std::move(neu));
        gruppeNeu_ = true;
    }

    // Closes a group. A font entry or a picture is finished before the pop, because both still
    // need the group's state (BildFertig reads the enclosing group's format).
    void Schliesse() {
        gruppeNeu_ = false;
        if (zuTief_ > 0) {
            --zuTief_;
            return;
        }
        if (stapel_.size() <= 1) return;  // stray closing brace
        Ziel alt = Z().ziel;
        if (alt == Ziel::Schrifteintrag) SchriftFertig();
        if (alt == Ziel::Bild) BildFertig();
        // A bullet's \pn group describes the paragraph it stands in.
        const bool aufzaehlung = absatz_.aufzaehlung;
        absatz_ = std::move(Z().absatzDavor);
        if (alt == Ziel::Aufzaehlung) absatz_.aufzaehlung = aufzaehlung;
        stapel_.pop_back();
        // A font entry without its own group ends at the table's end.
        if (alt == Ziel::Schrifttabelle && Z().ziel != Ziel::Schrifttabelle && schriftOffen_) SchriftFertig();
    }

    // i points after the backslash; returns the index after the control word or symbol.
    size_t Steuerwort(size_t i) {
        // Whether this control word is the first thing in its group, which is what makes it a
        // destination name.
        bool anfang = gruppeNeu_;
        gruppeNeu_ = false;
        if (i >= b_.size()) return i;
        unsigned char c = static_cast<unsigned char>(b_[i]);
        // Control symbols: a backslash followed by one character that is not a letter.
        if (!IstAsciiBuchstabe(static_cast<char>(c))) {
            // \'hh is a CP1252 byte. A malformed escape skips only the quote, and the following
            // characters are read as text.
            if (c == '\'') {
                if (i + 2 < b_.size() && IstHexZiffer(b_[i + 1]) &&
                    IstHexZiffer(b_[i + 2])) {
                    int v = HexWert(b_[i + 1]) * 16 + HexWert(b_[i + 2]);
                    Zeichen(VonCp1252(std::string(1, static_cast<char>(v))));
                    return i + 3;
                }
                return i + 1;
            }
            // \* counts only when it opens the group. gruppeNeu_ is set again so that the
            // destination name after it still counts as first.
            if (c == '*') {
                if (anfang) {
                    sternGruppe_ = true;
                    gruppeNeu_ = true;  // the destination's name follows
                }
                return i + 1;
            }
            switch (c) {
                case '\\': case '{': case '}': Zeichen(QString(QChar(c))); break;
                case '~': Zeichen(QString(QChar(0x00A0))); break;
                case '_': Zeichen(QStringLiteral("-")); break;
                case '\t': Zeichen(QStringLiteral("\t")); break;
                case '\r': case '\n': AbsatzEnde(true); break;  // "\<newline>" is \par
                default: break;  // \- and unknown symbols
            }
            return i + 1;
        }
        // Only the first 32 letters of a control word are kept; the rest of an overlong word is
        // consumed, so it cannot be read as text.
        size_t s = i;
        while (i < b_.size() && IstAsciiBuchstabe(b_[i]) && i - s < 32) ++i;
        while (i < b_.size() && IstAsciiBuchstabe(b_[i])) ++i;  // overlong word
        std::string wort = b_.substr(s, std::min<size_t>(i - s, 32));
        bool hatZahl = false;
        bool minus = false;
        int64_t zahl = 0;
        // A minus counts only when a digit follows it; otherwise it is text.
        if (i < b_.size() && b_[i] == '-' && i + 1 < b_.size() && IstAsciiZiffer(b_[i + 1])) {
            minus = true;
            ++i;
        }
        while (i < b_.size() && IstAsciiZiffer(b_[i])) {
            hatZahl = true;
            // The number stops growing from 1e11 on, so the int64 cannot overflow, and it is then
            // clamped to INT32_MAX. For example "\fs99999999999999" gives INT32_MAX, and a minus
            // gives -INT32_MAX.
            if (zahl < 100000000000LL) zahl = zahl * 10 + (b_[i] - '0');
            ++i;
        }
        if (zahl > INT32_MAX) zahl = INT32_MAX;
        int n = static_cast<int>(minus ? -zahl : zahl);
        if (i < b_.size() && b_[i] == ' ') ++i;  // the delimiting blank belongs to the word
        // \binN is followed by N raw bytes, limited to what remains of the input. They are kept
        // only inside a picture, and binaer_ then stops any hex text in that picture from being
        // added.
        if (wort == "bin" && hatZahl) {
            // Binary data: skip it whatever the destination.
            size_t rest = b_.size() - i;
            size_t len = n < 0 ? 0 : static_cast<size_t>(n);
            if (Z().ziel == Ziel::Bild) bildDaten_.append(b_.substr(i, std::min(len, rest)));
            binaer_ = Z().ziel == Ziel::Bild;
            return i + std::min(len, rest);
        }
        // The \* mark belongs only to the word that directly follows it.
        bool stern = sternGruppe_;
        sternGruppe_ = false;
        Wort(wort, hatZahl, n, anfang, stern);
        return i;
    }

    // Applies one control word according to the current destination. A skipped group ignores
    // everything, including nested groups, which inherit Ueberspringen.
    void Wort(const std::string& w, bool hatZahl, int n, bool anfang, bool stern) {
        Zustand& z = Z();
        if (z.ziel == Ziel::Ueberspringen) return;
        // Destination words are recognised only as the first word of a group, and the ones below
        // only in document text.
        if (anfang) {
            if (z.ziel == Ziel::Text) {
                if (w == "pict") { z.ziel = Ziel::Bild; BildStart(); return; }
                if (w == "pn") { z.ziel = Ziel::Aufzaehlung; return; }
                // For these groups the text of the group is the content, so the group simply stays
                // in Text.
                if (w == "shppict" || w == "fldrslt" || w == "result") return;  // their text is the content
                if (w == "fonttbl") { z.ziel = Ziel::Schrifttabelle; return; }
                // A colour table begins with an entry that has no components yet; farbeStart_
                // records this so that an empty entry is stored as the automatic colour.
                if (w == "colortbl") { z.ziel = Ziel::Farbtabelle; farbeStart_ = true; farbe_ = QColor(0, 0, 0); return; }
            }
            // Any \* destination, and the listed ones, are skipped, also inside the font table
            // (for example "{\*\panose ...}").
            if (stern || SkipZiele().count(w)) { z.ziel = Ziel::Ueberspringen; return; }
        }
        if (z.ziel == Ziel::Bild) { BildWort(w, n); return; }
        if (z.ziel == Ziel::Aufzaehlung) {
            if (w == "pnlvlblt") absatz_.aufzaehlung = true;
            return;
        }
        if (z.ziel == Ziel::Schrifttabelle || z.ziel == Ziel::Schrifteintrag) { SchriftWort(w, hatZahl, n); return; }
        if (z.ziel == Ziel::Farbtabelle) {
            // Any colour component means the entry is no longer the automatic colour.
            if (w == "red" || w == "green" || w == "blue") farbeStart_ = false;
            if (w == "red") farbe_.setRed(std::clamp(n, 0, 255));
            else if (w == "green") farbe_.setGreen(std::clamp(n, 0, 255));
            else if (w == "blue") farbe_.setBlue(std::clamp(n, 0, 255));
            return;
        }
        if (stern) { z.ziel = Ziel::Ueberspringen; return; }
        RtfZeichen& f = z.zeichen;
        // A toggle without a number means on; "\b0" turns it off.
        int wert = hatZahl ? n : 1;
        if (w == "par") AbsatzEnde(true);
        else if (w == "sect") AbsatzEnde(true);
        else if (w == "row") AbsatzEnde(true);
        // Cells become tab-separated text; the last cell of a row leaves no tab at its end.
        else if (w == "cell") zelle_ = Z().ziel == Ziel::Text;
        else if (w == "tab") Zeichen(QStringLiteral("\t"));
        else if (w == "line") Zeichen(QString(QChar(0x2028)));
        else if (w == "page") {
            // The break starts the next paragraph on a new page; blanks before it are dropped.
            LaufAbschliessen();
            // A paragraph that holds only blanks before the break is dropped; otherwise it is
            // ended. Either way the next paragraph carries the page break.
            bool nurLeer = std::all_of(lauf_.begin(), lauf_.end(),
                                       [](const RtfLauf& l) { return l.bild.isNull() && l.text.trimmed().isEmpty(); });
            if (nurLeer) lauf_.clear();
            else AbsatzEnde(true);
            umbruch_ = true;
        }
        else if (w == "pard") absatz_ = Absatzformat{};
        else if (w == "plain") { f = RtfZeichen{}; }
        else if (w == "b") f.fett = wert != 0;
        else if (w == "i") f.kursiv = wert != 0;
        else if (w == "ul") f.unterstrichen = wert != 0;
        else if (w == "ulnone") f.unterstrichen = false;
        else if (w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") f.unterstrichen = wert != 0;
        else if (w == "fs") f.groesse = std::clamp(hatZahl ? n : 24, 2, 3276);
        else if (w == "f") f.schrift = Nummer(n);
        else if (w == "cf") f.farbe = Nummer(n);
        else if (w == "ql") absatz_.ausrichtung = RtfAusrichtung::Links;
        else if (w == "qc") absatz_.ausrichtung = RtfAusrichtung::Mitte;
        else if (w == "qr") absatz_.ausrichtung = RtfAusrichtung::Rechts;
        else if (w == "qj") absatz_.ausrichtung = RtfAusrichtung::Block;
        else if (w == "li") absatz_.links = n;
        else if (w == "fi") absatz_.erste = n;
        else if (w == "ri") absatz_.rechts = n;
        else if (w == "sb") absatz_.vorher = std::max(0, n);
        else if (w == "sa") absatz_.nachher = std::max(0, n);
        else if (w == "keep") absatz_.zusammen = true;
        else if (w == "keepn") absatz_.mitNaechstem = true;
        else if (w == "box") absatz_.rahmen = true;
        else if (w == "pagebb") absatz_.umbruchDavor = true;
        else if (w == "ls" && n > 0) absatz_.aufzaehlung = true;
        else if (w == "tqc") tabArt_ = RtfTabArt::Mitte;
        else if (w == "tqr") tabArt_ = RtfTabArt::Rechts;
        else if (w == "tqdec") tabArt_ = RtfTabArt::Dezimal;
        else if (w == "tql") tabArt_ = RtfTabArt::Links;
        else if (w == "tx" || w == "tb") {
            // At most 64 tab stops per paragraph. A tab kind word applies to the next stop only
            // and then resets to left.
            if (absatz_.tabs.size() < 64) absatz_.tabs.push_back({std::max(0, n), tabArt_});
            tabArt_ = RtfTabArt::Links;
        }
        else if (w == "paperw" && n > 0) dok_.papierBreite = n;
        else if (w == "paperh" && n > 0) dok_.papierHoehe = n;
        else if ((w == "margl" || w == "marglsxn") && n >= 0) dok_.randLinks = n;
        else if ((w == "margr" || w == "margrsxn") && n >= 0) dok_.randRechts = n;
        else if ((w == "margt" || w == "margtsxn") && n >= 0) dok_.randOben = n;
        else if ((w == "margb" || w == "margbsxn") && n >= 0) dok_.randUnten = n;
        else if (w == "deff") dok_.standardSchrift = Nummer(n);
        else if (w == "uc") z.uc = std::clamp(n, 0, 10);
        else if (w == "u" && hatZahl) {
            int code = n < 0 ? n + 65536 : n;
            if (code > 0 && code < 0x10000) Zeichen(QString(QChar(static_cast<char16_t>(code))));
            ueberspringe_ = z.uc;
            return;
        }
        else if (w == "bullet") Zeichen(QString(QChar(0x2022)));
        else if (w == "emdash") Zeichen(QString(QChar(0x2014)));
        else if (w == "endash") Zeichen(QString(QChar(0x2013)));
        else if (w == "lquote") Zeichen(QString(QChar(0x2018)));
        else if (w == "rquote") Zeichen(QString(QChar(0x2019)));
        else if (w == "ldblquote") Zeichen(QString(QChar(0x201C)));
        else if (w == "rdblquote") Zeichen(QString(QChar(0x201D)));
        else if (w == "emspace" || w == "enspace") Zeichen(QStringLiteral(" "));
        // anything else: a control word this reader does not need
    }

    void Zeichen(const QString& t) {
        if (ueberspringe_ > 0) {  // the fallback text after \uN
            --ueberspringe_;
            return;
        }
        Zustand& z = Z();
        switch (z.ziel) {
            case Ziel::Text: break;
            case Ziel::Schrifttabelle:
            case Ziel::Schrifteintrag:
                // In the font table ';' ends the entry and other characters add to the name of the
                // open entry.
                for (QChar ch : t) {
                    if (ch == ';') SchriftFertig();
                    else if (schriftOffen_) schrift_.name += ZuCp1252(QString(ch));
                }
                return;
            case Ziel::Farbtabelle:
                // ';' stores the colour entry; an entry without components is stored as an invalid
                // QColor, the automatic colour. At most MaxRtfNummer+1 entries are kept.
                if (t == ";") {
                    if (dok_.farben.size() <= static_cast<size_t>(MaxRtfNummer))
                        dok_.farben.push_back(farbeStart_ ? QColor() : farbe_);
                    farbeStart_ = true;
                    farbe_ = QColor(0, 0, 0);
                }
                return;
            case Ziel::Bild:
                // Picture data in hex arrives as text and is collected unless the picture has
                // already had \bin data.
                if (!binaer_) bildDaten_.append(ZuCp1252(t));
                return;
            default: return;
        }
        if (t.isEmpty()) return;
        // The held-back cell tab goes through this same path, so it takes the current character
        // format.
        if (zelle_) {
            zelle_ = false;
            Zeichen(QStringLiteral("\t"));
        }
        const RtfZeichen& f = z.zeichen;
        // A new run starts when the format changes, or when no text is pending, so that aktFormat_
        // follows the current format.
        if (!(f == aktFormat_) || aktText_.isEmpty()) {
            LaufAbschliessen();
            aktFormat_ = f;
        }
        aktText_ += t;
    }

    // Moves the pending text into the last run when that run is text in the same format; otherwise
    // it starts a new run.
    void LaufAbschliessen() {
        if (aktText_.isEmpty()) return;
        if (!lauf_.empty() && lauf_.back().bild.isNull() && lauf_.back().format == aktFormat_) {
            lauf_.back().text += aktText_;
        } else {
            RtfLauf l;
            l.format = aktFormat_;
            l.text = aktText_;
            lauf_.push_back(std::move(l));
        }
        aktText_.clear();
    }

    // mitMarke: a \par ended it; otherwise the end of the document (kept only with content).
    void AbsatzEnde(bool mitMarke) {
        zelle_ = false;
        LaufAbschliessen();
        if (!mitMarke && lauf_.empty()) return;
        // A \par inside a font table, a picture or another non-text group does not end a
        // paragraph. The runs already collected stay for the paragraph that continues.
        if (Z().ziel != Ziel::Text && mitMarke) {
            return;
        }
        RtfAbsatz a;
        a.ausrichtung = absatz_.ausrichtung;
        a.links = absatz_.links;
        a.erste = absatz_.erste;
        a.rechts = absatz_.rechts;
        a.vorher = absatz_.vorher;
        a.nachher = absatz_.nachher;
        a.tabs = absatz_.tabs;
        a.zusammen = absatz_.zusammen;
        a.mitNaechstem = absatz_.mitNaechstem;
        a.rahmen = absatz_.rahmen;
        a.aufzaehlung = absatz_.aufzaehlung;
        // A page break comes either from a \page before the paragraph or from its own \pagebb.
        a.seitenumbruch = umbruch_ || absatz_.umbruchDavor;
        a.laeufe = std::move(lauf_);
        // The character format at the end of the paragraph, written again before \par.
        a.ende = Z().zeichen;
        lauf_.clear();
        umbruch_ = false;
        dok_.absaetze.push_back(std::move(a));
    }

    // \fN starts a new font entry and finishes any open one. When the \f stands in a group nested
    // directly in the table, that group becomes Schrifteintrag, so its closing brace finishes the
    // entry.
    void SchriftWort(const std::string& w, bool hatZahl, int n) {
        if (w == "f" && hatZahl) {
            if (schriftOffen_) SchriftFertig();
            schrift_ = RtfSchrift{};
            schrift_.nummer = Nummer(n);
            schriftOffen_ = true;
            if (Z().ziel == Ziel::Schrifttabelle && stapel_.size() >= 2 &&
                stapel_[stapel_.size() - 2].ziel == Ziel::Schrifttabelle)
                Z().ziel = Ziel::Schrifteintrag;
        } else if (w == "fcharset" && schriftOffen_) {
            schrift_.zeichensatz = n;
        } else if (schriftOffen_ && (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" ||
                                     w == "fscript" || w == "fdecor" || w == "ftech" || w == "fbidi")) {
            schrift_.familie = w;
        }
        // \fprq, \panose, \falt and others: not needed
    }

    // Trims blanks from the name. An entry with a number already in the list replaces it, so the
    // later definition wins; at most 1000 fonts are kept.
    void SchriftFertig() {
        if (!schriftOffen_) return;
        schriftOffen_ = false;
        while (!schrift_.name.empty() && schrift_.name.back() == ' ') schrift_.name.pop_back();
        while (!schrift_.name.empty() && schrift_.name.front() == ' ') schrift_.name.erase(0, 1);
        for (auto& s : dok_.schriften)
            if (s.nummer == schrift_.nummer) {
                s = schrift_;
                return;
            }
        if (dok_.schriften.size() < 1000) dok_.schriften.push_back(schrift_);
    }

    // Resets the data of the picture, because each \pict group starts a new one.
    void BildStart() {
        bildDaten_.clear();
        bildArt_.clear();
        bildB_ = bildH_ = bildSx_ = bildSy_ = 0;
        binaer_ = false;
    }

    // Only PNG and JPEG are decoded later; the other formats are marked "anders" so that
    // BildFertig drops them.
    void BildWort(const std::string& w, int n) {
        if (w == "pngblip" || w == "jpegblip") bildArt_ = w;
        else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "dibitmap" || w == "wbitmap") bildArt_ = "anders";
        else if (w == "picwgoal") bildB_ = std::max(0, n);
        else if (w == "pichgoal") bildH_ = std::max(0, n);
        else if (w == "picscalex") bildSx_ = std::max(0, n);
        else if (w == "picscaley") bildSy_ = std::max(0, n);
    }

    // Decodes the collected data. In hex data every non-hex character (line breaks, blanks) is
    // skipped. A picture that fails to decode adds no run.
    void BildFertig() {
        if (bildArt_ != "pngblip" && bildArt_ != "jpegblip") return;
        QByteArray roh;
        if (binaer_) {
            roh = QByteArray(bildDaten_.data(), static_cast<qsizetype>(bildDaten_.size()));
        } else {
            std::string hex;
            for (char c : bildDaten_)
                if (IstHexZiffer(c)) hex += c;
            roh = QByteArray::fromHex(QByteArray(hex.data(), static_cast<qsizetype>(hex.size())));
        }
        QImage img;
        if (!img.loadFromData(roh, bildArt_ == "pngblip" ? "PNG" : "JPEG")) return;
        LaufAbschliessen();
        RtfLauf l;
        // The picture's group is still on the stack here, so the run takes the format of the
        // enclosing group.
        l.format = stapel_.size() >= 2 ? stapel_[stapel_.size() - 2].zeichen : RtfZeichen{};
        l.bild = img;
        // The goal size is scaled by the percentages, with 0 meaning 100, and int64 keeps the
        // product from overflowing. For example a picwgoal of 1500 with a picscalex of 50 gives
        // 750 twips.
        int sx = bildSx_ > 0 ? bildSx_ : 100, sy = bildSy_ > 0 ? bildSy_ : 100;
        l.bildBreite = static_cast<int>(static_cast<int64_t>(bildB_) * sx / 100);
        l.bildHoehe = static_cast<int>(static_cast<int64_t>(bildH_) * sy / 100);
        lauf_.push_back(std::move(l));
        bildDaten_.clear();
    }

    const std::string& b_;
    RtfDokument dok_;
    std::vector<Zustand> stapel_;
    int zuTief_ = 0;
    bool gruppeNeu_ = false;
    bool sternGruppe_ = false;
    int ueberspringe_ = 0;
    Absatzformat absatz_;
    RtfTabArt tabArt_ = RtfTabArt::Links;
    bool umbruch_ = false;
    bool zelle_ = false;  // a cell ended: a tab before the next text of its row
    std::vector<RtfLauf> lauf_;
    QString aktText_;
    RtfZeichen aktFormat_;
    RtfSchrift schrift_;
    bool schriftOffen_ = false;
    QColor farbe_;
    bool farbeStart_ = true;
    std::string bildDaten_, bildArt_;
    int bildB_ = 0, bildH_ = 0, bildSx_ = 0, bildSy_ = 0;
    bool binaer_ = false;
};

// Skips a UTF-8 byte-order mark and leading whitespace, then checks for "{\rtf".
bool IstRtf(const std::string& b) {
    size_t i = 0;
    if (b.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\r' || b[i] == '\n' || b[i] == '\t')) ++i;
    return b.compare(i, 5, "{\\rtf") == 0;
}

// Plain text gives one paragraph per line from TeileZeilen, in Courier New (font 0) at size 20
// half-points, i.e. 10 pt. An empty line gives a paragraph without runs.
RtfDokument LiesKlartext(const std::string& b) {
    // A byte-order mark says UTF-8 (a table written for the spreadsheet); other text is Windows-1252.
    const bool utf8 = b.compare(0, 3, "\xEF\xBB\xBF") == 0;
    RtfDokument d;
    d.klartext = true;
    RtfSchrift s;
    s.nummer = 0;
    s.familie = "fmodern";
    s.name = "Courier New";
    d.schriften.push_back(s);
    for (const std::string& zeile : TeileZeilen(b)) {
        RtfAbsatz a;
        a.ende.schrift = 0;
        a.ende.groesse = 20;
        if (!zeile.empty()) {
            RtfLauf l;
            l.format = a.ende;
            l.text = utf8 ? QString::fromUtf8(zeile.data(), static_cast<qsizetype>(zeile.size())) : VonCp1252(zeile);
            a.laeufe.push_back(std::move(l));
        }
        d.absaetze.push_back(std::move(a));
    }
    return d;
}

}  // namespace

// Input that does not start like RTF is read as plain text instead of being rejected.
RtfDokument LiesRtf(const std::string& bytes) {
    if (!IstRtf(bytes)) return LiesKlartext(bytes);
    RtfLeser leser(bytes);
    return leser.Lies();
}

// ---------------------------------------------------------------------------------------
// Writer

namespace {

void TextSchreiben(std::string& out, const QString& t) {
    for (QChar ch : t) {
        char16_t u = ch.unicode();
        if (u == '\t') { out += "\\tab "; continue; }
        if (u == 0x2028 || u == '\n') { out += "\\line "; continue; }
        if (u == '\r') continue;
        std::string b = ZuCp1252(QString(ch));
        if (b == "?" && u != '?') {
            // Outside the code page: Unicode with a question mark for older readers.
            out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
            continue;
        }
        out += RtfText(b);
    }
}

// Writes only the properties that differ between two formats; negative font numbers are compared
// as the default font. For example going from plain 24 to bold 28 writes "\fs28\b ". The trailing
// blank delimits the last word.
void Zeichenwechsel(std::string& out, const RtfZeichen& von, const RtfZeichen& nach, int standard) {
    std::string w;
    int fv = von.schrift < 0 ? standard : von.schrift, fn = nach.schrift < 0 ? standard : nach.schrift;
    if (fv != fn) w += "\\f" + std::to_string(fn);
    if (von.groesse != nach.groesse) w += "\\fs" + std::to_string(nach.groesse);
    if (von.fett != nach.fett) w += nach.fett ? "\\b" : "\\b0";
    if (von.kursiv != nach.kursiv) w += nach.kursiv ? "\\i" : "\\i0";
    if (von.unterstrichen != nach.unterstrichen) w += nach.unterstrichen ? "\\ul" : "\\ulnone";
    if (von.farbe != nach.farbe) w += "\\cf" + std::to_string(nach.farbe);
    if (!w.empty()) out += w + " ";
}

// Encodes the picture as PNG and writes it in hex, with a CRLF after every 64 bytes (128 hex
// digits).
std::string HexBild(const QImage& img) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    img.save(&puffer, "PNG");
    std::string out;
    out.reserve(static_cast<size_t>(png.size()) * 2 + png.size() / 64 + 4);
    for (qsizetype i = 0; i < png.size(); ++i) {
        auto c = static_cast<unsigned char>(png[i]);
        out += kHex[c >> 4];
        out += kHex[c & 15];
        if (i % 64 == 63) out += "\r\n";
    }
    return out;
}

}  // namespace

// Writes the whole document. When the default font has no entry, a Times New Roman entry with its
// number is put first, so the \deff in the header refers to an existing entry.
std::string SchreibeRtf(const RtfDokument& dok) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff" + std::to_string(dok.standardSchrift) + "{\\fonttbl";
    std::vector<RtfSchrift> schriften = dok.schriften;
    if (!dok.Schrift(dok.standardSchrift)) {
        RtfSchrift s;
        s.nummer = dok.standardSchrift;
        s.name = "Times New Roman";
        schriften.insert(schriften.begin(), s);
    }
    for (const auto& s : schriften) {
        out += "{\\f" + std::to_string(s.nummer) + "\\" + s.familie;
        if (s.zeichensatz >= 0) out += "\\fcharset" + std::to_string(s.zeichensatz);
        out += " " + RtfText(s.name) + ";}";
    }
    out += "}";
    if (!dok.farben.empty()) {
        out += "{\\colortbl";
        for (const auto& f : dok.farben) {
            // An invalid colour writes an empty entry ";", which the reader reads back as the
            // automatic colour.
            if (f.isValid())
                out += "\\red" + std::to_string(f.red()) + "\\green" + std::to_string(f.green()) + "\\blue" +
                       std::to_string(f.blue());
            out += ";";
        }
        out += "}";
    }
    out += "\\paperw" + std::to_string(dok.papierBreite) + "\\paperh" + std::to_string(dok.papierHoehe) +
           "\\margl" + std::to_string(dok.randLinks) + "\\margr" + std::to_string(dok.randRechts) + "\\margt" +
           std::to_string(dok.randOben) + "\\margb" + std::to_string(dok.randUnten) + "\r\n";

    // Runs are written as changes from the previous format, starting from a default RtfZeichen.
    RtfZeichen akt;  // the reader's start state
    for (const auto& a : dok.absaetze) {
        // The break stands before the paragraph's \pard, where the reader expects a \page that
        // comes before the paragraph.
        if (a.seitenumbruch) out += "\\page ";
        // Every paragraph starts with \pard, so no paragraph property carries over, and zero
        // values can be left out.
        std::string p = "\\pard";
        switch (a.ausrichtung) {
            case RtfAusrichtung::Mitte: p += "\\qc"; break;
            case RtfAusrichtung::Rechts: p += "\\qr"; break;
            case RtfAusrichtung::Block: p += "\\qj"; break;
            default: break;
        }
        if (a.links) p += "\\li" + std::to_string(a.links);
        if (a.erste) p += "\\fi" + std::to_string(a.erste);
        if (a.rechts) p += "\\ri" + std::to_string(a.rechts);
        if (a.vorher) p += "\\sb" + std::to_string(a.vorher);
        if (a.nachher) p += "\\sa" + std::to_string(a.nachher);
        if (a.zusammen) p += "\\keep";
        if (a.mitNaechstem) p += "\\keepn";
        if (a.rahmen) p += "\\box\\brdrs\\brdrw15\\brsp20";
        for (const auto& t : a.tabs) {
            switch (t.art) {
                case RtfTabArt::Mitte: p += "\\tqc"; break;
                case RtfTabArt::Rechts: p += "\\tqr"; break;
                case RtfTabArt::Dezimal: p += "\\tqdec"; break;
                default: break;
            }
            p += "\\tx" + std::to_string(t.position);
        }
        out += p;
        // After a group no blank is needed before the text (and one would be text).
        if (a.aufzaehlung) out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}{\\pntext\\'95\\tab}";
        else out += " ";
        for (const auto& l : a.laeufe) {
            Zeichenwechsel(out, akt, l.format, dok.standardSchrift);
            akt = l.format;
            if (!l.bild.isNull()) {
                // Without a goal size, each image pixel counts as 15 twips.
                int bw = l.bildBreite > 0 ? l.bildBreite : l.bild.width() * 15;
                int bh = l.bildHoehe > 0 ? l.bildHoehe : l.bild.height() * 15;
                out += "{\\pict\\pngblip\\picw" + std::to_string(l.bild.width()) + "\\pich" +
                       std::to_string(l.bild.height()) + "\\picwgoal" + std::to_string(bw) + "\\pichgoal" +
                       std::to_string(bh) + "\r\n" + HexBild(l.bild) + "}";
                continue;
            }
            TextSchreiben(out, l.text);
        }
        // The end format is written before \par. akt carries into the next paragraph because \pard
        // does not reset the character format.
        Zeichenwechsel(out, akt, a.ende, dok.standardSchrift);
        akt = a.ende;
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

// ---------------------------------------------------------------------------------------
// Editor model

namespace {

// 15 twips per pixel, i.e. 1440 twips per inch at 96 pixels per inch.
constexpr double kTwipsProPixel = 15.0;
// User properties that carry RTF settings which Qt formats do not have, so that TextDokumentInRtf
// can write them back.
constexpr int kEigenschaftZusammen = QTextFormat::UserProperty + 1;
constexpr int kEigenschaftRahmen = QTextFormat::UserProperty + 2;
constexpr int kEigenschaftBildBreite = QTextFormat::UserProperty + 3;
constexpr int kEigenschaftBildHoehe = QTextFormat::UserProperty + 4;
constexpr int kEigenschaftTabArten = QTextFormat::UserProperty + 5;  // the kinds as read, "lcrd"
constexpr int kEigenschaftMitNaechstem = QTextFormat::UserProperty + 6;

double Px(int twips) { return twips / kTwipsProPixel; }
// Rounds half away from zero, so Twips(Px(n)) gives back n for whole twips.
int Twips(double px) { return static_cast<int>(px * kTwipsProPixel + (px >= 0 ? 0.5 : -0.5)); }

// Builds a Qt character format; the size goes from half-points to points. Colour 0, an
// out-of-range number or an invalid entry leaves the default foreground.
QTextCharFormat Zeichenformat(const RtfDokument& dok, const RtfZeichen& z) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{dok.SchriftName(z.schrift)});
    f.setFontPointSize(z.groesse / 2.0);
    f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(z.kursiv);
    f.setFontUnderline(z.unterstrichen);
    if (z.farbe > 0 && static_cast<size_t>(z.farbe) < dok.farben.size() && dok.farben[static_cast<size_t>(z.farbe)].isValid())
        f.setForeground(dok.farben[static_cast<size_t>(z.farbe)]);
    return f;
}

// The text between the i-th tab and the next one (i from 1), or after the last.
QString Tababschnitt(const RtfAbsatz& a, size_t i) {
    // Joins the text of all runs and splits it at tabs; index 0 is the text before the first tab.
    QString t;
    for (const auto& l : a.laeufe) t += l.text;
    QStringList teile = t.split('\t');
    return i < static_cast<size_t>(teile.size()) ? teile[static_cast<qsizetype>(i)] : QString();
}

// Converts paragraph settings from twips to pixels and RTF tab stops to Qt tabs, and stores the
// tab kinds as a string property.
QTextBlockFormat Absatzformat(const RtfAbsatz& a) {
    QTextBlockFormat f;
    switch (a.ausrichtung) {
        case RtfAusrichtung::Mitte: f.setAlignment(Qt::AlignHCenter); break;
        case RtfAusrichtung::Rechts: f.setAlignment(Qt::AlignRight); break;
        case RtfAusrichtung::Block: f.setAlignment(Qt::AlignJustify); break;
        default: f.setAlignment(Qt::AlignLeft); break;
    }
    f.setLeftMargin(Px(a.links));
    f.setTextIndent(Px(a.erste));
    f.setRightMargin(Px(a.rechts));
    f.setTopMargin(Px(a.vorher));
    f.setBottomMargin(Px(a.nachher));
    QList<QTextOption::Tab> tabs;
    for (const auto& t : a.tabs) {
        QTextOption::Tab tab;
        tab.position = Px(t.position);
        switch (t.art) {
            case RtfTabArt::Mitte: tab.type = QTextOption::CenterTab; break;
            case RtfTabArt::Rechts: tab.type = QTextOption::RightTab; break;
            case RtfTabArt::Dezimal: {
                // The editor's delimiter tab looks for the delimiter beyond its own column; a
                // column without one is right-aligned instead, as word processors show it.
                QString punkt = QLocale::system().decimalPoint();
                tab.delimiter = punkt.isEmpty() ? QChar('.') : punkt.at(0);
                // The index is the stop's own position plus one, so this is the text that follows
                // this stop.
                bool mitPunkt = Tababschnitt(a, static_cast<size_t>(tabs.size()) + 1).contains(tab.delimiter);
                tab.type = mitPunkt ? QTextOption::DelimiterTab : QTextOption::RightTab;
                break;
            }
            default: tab.type = QTextOption::LeftTab; break;
        }
        tabs.append(tab);
    }
    f.setTabPositions(tabs);
    QString arten;
    // One letter per stop, picked from "lcrd" by the numeric value of its RtfTabArt;
    // TextDokumentInRtf reads 'd' from this string.
    for (const auto& t : a.tabs) arten += QChar("lcrd"[static_cast<int>(t.art)]);
    if (!arten.isEmpty()) f.setProperty(kEigenschaftTabArten, arten);
    if (a.seitenumbruch) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (a.zusammen) f.setProperty(kEigenschaftZusammen, true);
    if (a.mitNaechstem) f.setProperty(kEigenschaftMitNaechstem, true);
    if (a.rahmen) f.setProperty(kEigenschaftRahmen, true);
    return f;
}

}  // namespace

// Rebuilds the editor document. The first paragraph formats the block that the cleared document
// already has, and each later one inserts a block. Consecutive bullet paragraphs share one list,
// and any other paragraph ends it. Images become resources named "rtfbild:N". The result counts as
// unmodified.
void RtfInTextDokument(const RtfDokument& dok, QTextDocument& ziel) {
    ziel.clear();
    QTextCursor c(&ziel);
    int bildNr = 0;
    QTextList* liste = nullptr;
    for (size_t i = 0; i < dok.absaetze.size(); ++i) {
        const RtfAbsatz& a = dok.absaetze[i];
        QTextBlockFormat bf = Absatzformat(a);
        QTextCharFormat endeFormat = Zeichenformat(dok, a.ende);
        if (i == 0) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(endeFormat);
        } else {
            c.insertBlock(bf, endeFormat);
        }
        if (a.aufzaehlung) {
            if (liste) {
                liste->add(c.block());
            } else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                liste = c.createList(lf);
            }
        } else {
            liste = nullptr;
        }
        for (const auto& l : a.laeufe) {
            if (!l.bild.isNull()) {
                QString name = QStringLiteral("rtfbild:%1").arg(++bildNr);
                ziel.addResource(QTextDocument::ImageResource, QUrl(name), l.bild);
                QTextImageFormat img;
                img.merge(Zeichenformat(dok, l.format));
                img.setName(name);
                double bw = l.bildBreite > 0 ? Px(l.bildBreite) : l.bild.width();
                double bh = l.bildHoehe > 0 ? Px(l.bildHoehe) : l.bild.height();
                img.setWidth(bw);
                img.setHeight(bh);
                // The twips goal sizes as read are stored, so writing back gives the same numbers
                // instead of pixel sizes rounded to twips.
                img.setProperty(kEigenschaftBildBreite, l.bildBreite);
                img.setProperty(kEigenschaftBildHoehe, l.bildHoehe);
                c.insertImage(img);
                continue;
            }
            c.insertText(l.text, Zeichenformat(dok, l.format));
        }
    }
    ziel.setModified(false);
}

namespace {

// Numbers fonts by their first family name, in order of first use, and adds each new name to the
// document's font table as CP1252. A format without a family is Times New Roman.
class Schriftliste {
public:
    explicit Schriftliste(RtfDokument& d) : d_(d) {}
    int Nummer(const QTextCharFormat& f) {
        QString name;
        QStringList fam = f.fontFamilies().toStringList();
        if (!fam.isEmpty()) name = fam.first();
        if (name.isEmpty()) name = QStringLiteral("Times New Roman");
        auto it = nr_.find(name);
        if (it != nr_.end()) return it->second;
        int n = static_cast<int>(d_.schriften.size());
        RtfSchrift s;
        s.nummer = n;
        s.name = ZuCp1252(name);
        d_.schriften.push_back(s);
        nr_[name] = n;
        return n;
    }
private:
    RtfDokument& d_;
    std::map<QString, int> nr_;
};

// Colour 0 is the automatic colour, an invalid QColor added on first use. No foreground or black
// gives 0, and a repeated RGB value reuses its entry.
int Farbe(RtfDokument& d, const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::ForegroundBrush)) return 0;
    QColor c = f.foreground().color();
    if (!c.isValid() || c == QColor(Qt::black)) return 0;
    if (d.farben.empty()) d.farben.push_back(QColor());
    for (size_t i = 1; i < d.farben.size(); ++i)
        if (d.farben[i].rgb() == c.rgb()) return static_cast<int>(i);
    d.farben.push_back(QColor(c.rgb()));
    return static_cast<int>(d.farben.size() - 1);
}

// Point size times two, rounded, gives half-points; without a size it is 24. A weight of DemiBold
// or more counts as bold.
RtfZeichen VonFormat(RtfDokument& d, Schriftliste& s, const QTextCharFormat& f) {
    RtfZeichen z;
    z.schrift = s.Nummer(f);
    double pt = f.fontPointSize();
    z.groesse = pt > 0 ? static_cast<int>(pt * 2 + 0.5) : 24;
    z.fett = f.fontWeight() >= QFont::DemiBold;
    z.kursiv = f.fontItalic();
    z.unterstrichen = f.fontUnderline();
    z.farbe = Farbe(d, f);
    return z;
}

}  // namespace

// Reads the editor document back into the model, one paragraph per block, merging adjacent text
// fragments of the same format into one run.
RtfDokument TextDokumentInRtf(const QTextDocument& quelle) {
    RtfDokument d;
    Schriftliste schriften(d);
    schriften.Nummer(QTextCharFormat());  // font 0: Times New Roman unless the text says otherwise
    for (QTextBlock b = quelle.begin(); b.isValid(); b = b.next()) {
        RtfAbsatz a;
        QTextBlockFormat bf = b.blockFormat();
        Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (al & Qt::AlignHCenter) a.ausrichtung = RtfAusrichtung::Mitte;
        else if (al & Qt::AlignRight) a.ausrichtung = RtfAusrichtung::Rechts;
        else if (al & Qt::AlignJustify) a.ausrichtung = RtfAusrichtung::Block;
        a.links = Twips(bf.leftMargin());
        a.erste = Twips(bf.textIndent());
        a.rechts = Twips(bf.rightMargin());
        a.vorher = Twips(bf.topMargin());
        a.nachher = Twips(bf.bottomMargin());
        const QString arten = bf.stringProperty(kEigenschaftTabArten);
        const auto positionen = bf.tabPositions();
        for (const auto& t : positionen) {
            RtfTab tab;
            tab.position = Twips(t.position);
            switch (t.type) {
                case QTextOption::CenterTab: tab.art = RtfTabArt::Mitte; break;
                case QTextOption::RightTab: tab.art = RtfTabArt::Rechts; break;
                case QTextOption::DelimiterTab: tab.art = RtfTabArt::Dezimal; break;
                default: tab.art = RtfTabArt::Links; break;
            }
            // A decimal stop shown right-aligned stays a decimal stop.
            if (arten.size() == positionen.size() && t.type != QTextOption::LeftTab &&
                arten[a.tabs.size()] == QChar('d'))
                tab.art = RtfTabArt::Dezimal;
            a.tabs.push_back(tab);
        }
        a.seitenumbruch = (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
        a.zusammen = bf.boolProperty(kEigenschaftZusammen);
        a.mitNaechstem = bf.boolProperty(kEigenschaftMitNaechstem);
        a.rahmen = bf.boolProperty(kEigenschaftRahmen);
        // A block that belongs to any Qt list is written as a bullet paragraph.
        a.aufzaehlung = b.textList() != nullptr;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            QTextCharFormat cf = fr.charFormat();
            RtfZeichen z = VonFormat(d, schriften, cf);
            if (cf.isImageFormat()) {
                QTextImageFormat img = cf.toImageFormat();
                QVariant res = quelle.resource(QTextDocument::ImageResource, QUrl(img.name()));
                QImage bild = res.value<QImage>();
                if (bild.isNull()) bild = QImage(res.value<QPixmap>().toImage());
                if (bild.isNull()) continue;
                // One fragment may hold several copies of the same picture.
                for (int k = 0; k < fr.length(); ++k) {
                    RtfLauf l;
                    l.format = z;
                    l.bild = bild;
                    // Goal sizes stored by RtfInTextDokument are used as they are; an image added
                    // in the editor takes its size from its pixel width and height.
                    l.bildBreite = img.hasProperty(kEigenschaftBildBreite) ? img.intProperty(kEigenschaftBildBreite)
                                                                          : Twips(img.width());
                    l.bildHoehe = img.hasProperty(kEigenschaftBildHoehe) ? img.intProperty(kEigenschaftBildHoehe)
                                                                        : Twips(img.height());
                    a.laeufe.push_back(std::move(l));
                }
                continue;
            }
            QString t = fr.text();
            // Object replacement characters stand for images and are handled above, so they are
            // removed from text fragments.
            t.replace(QChar(QChar::ObjectReplacementCharacter), QString());
            if (t.isEmpty()) continue;
            if (!a.laeufe.empty() && a.laeufe.back().bild.isNull() && a.laeufe.back().format == z)
                a.laeufe.back().text += t;
            else {
                RtfLauf l;
                l.format = z;
                l.text = t;
                a.laeufe.push_back(std::move(l));
            }
        }
        // The block's character format becomes the format at the end of the paragraph, which
        // SchreibeRtf writes before \par.
        a.ende = VonFormat(d, schriften, b.charFormat());
        d.absaetze.push_back(std::move(a));
    }
    return d;
}

}  // namespace kestrum
