/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, and checks typed text against the code
 * page. Bytes 0x80 to 0x9F go through kHoch, and every other byte is its own code point. The
 * reverse map is built once from the same table, and HatByte, ZuCp1252 and ErstesFremdzeichen all
 * use it. A refused character is reported through the Anzeige hook when one is set, and as a tool
 * tip otherwise.
 */
#include "platform/Cp1252.h"
#include <QFile>
#include <QLineEdit>
#include <QToolTip>
#include <array>
#include <unordered_map>

namespace kestrum {

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Built on the first call and then kept; maps each of the 32 code points of kHoch back to its
// byte.
const std::unordered_map<char16_t, unsigned char>& rueckwaerts() {
    static const auto tabelle = [] {
        std::unordered_map<char16_t, unsigned char> t;
        for (int i = 0; i < 32; ++i) t[kHoch[static_cast<size_t>(i)]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return tabelle;
}

// True exactly when ZuCp1252 would store this unit as a byte rather than '?'.
bool HatByte(char16_t u) { return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || rueckwaerts().count(u) > 0; }

std::function<void(QWidget*, const QString&)>& Anzeige() {
    static std::function<void(QWidget*, const QString&)> a;
    return a;
}
}  // namespace

QString VonCp1252(const std::string& bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    // Iterating as unsigned char keeps bytes from 0x80 up positive, so they index kHoch or become
    // U+00A0 to U+00FF.
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c < 0xA0)
            s.append(QChar(kHoch[c - 0x80]));
        else
            s.append(QChar(static_cast<char16_t>(c)));
    }
    return s;
}

std::string ZuCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        // Works on each UTF-16 unit, so a character beyond the basic plane becomes two '?' and the
        // output always has text.size() bytes.
        char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
        } else {
            auto it = rueckwaerts().find(u);
            out.push_back(it != rueckwaerts().end() ? static_cast<char>(it->second) : '?');
        }
    }
    return out;
}

QString VonDateisystem(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string InsDateisystem(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString ErstesFremdzeichen(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A complete surrogate pair is returned as its two units; a lone surrogate fails HatByte
        // and is returned alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return text.mid(i, 2);
        if (!HatByte(c.unicode())) return QString(c);
    }
    return {};
}

QString FremdzeichenMeldung(const QString& zeichen) {
    const char32_t u = zeichen.isEmpty() ? 0 : zeichen.toUcs4().value(0);
    // Example: "Ş" is U+015E; arg gives "015e", and toUpper makes "U+015E". Empty input shows
    // U+0000.
    const QString nummer = QStringLiteral("U+%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("The character \u201C%1\u201D (%2) cannot be kept: the program's files hold "
                          "Western European (Windows-1252) characters only. Please type a similar letter "
                          "instead, for example without its accent.")
        .arg(zeichen, nummer);
}

void MeldeFremdzeichen(QWidget* feld, const QString& zeichen) {
    const QString meldung = FremdzeichenMeldung(zeichen);
    if (Anzeige()) {
        Anzeige()(feld, meldung);
        return;
    }
    // With no hook and no widget, nothing is shown.
    if (feld) QToolTip::showText(feld->mapToGlobal(QPoint(0, feld->height())), meldung, feld);
}

void SetzeFremdzeichenAnzeige(std::function<void(QWidget*, const QString&)> anzeige) { Anzeige() = std::move(anzeige); }

Cp1252Validator::Cp1252Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1252Validator::validate(QString& text, int&) const {
    const QString fremd = ErstesFremdzeichen(text);
    if (fremd.isEmpty()) return Acceptable;
    // A parent that is not a widget gives null here, and then only a hook shows the message.
    MeldeFremdzeichen(qobject_cast<QWidget*>(parent()), fremd);
    return Invalid;
}

void PruefeCp1252(QLineEdit* feld) {
    if (feld) feld->setValidator(new Cp1252Validator(feld));
}

}  // namespace kestrum
