/*
 * Reads the desktop's number and date conventions through QLocale, and resets the C library's
 * numeric and character-class rules to "C".
 */
#include "platform/Locale.h"
#include <QDate>
#include <QLocale>
#include <clocale>

namespace kestrum {

char SystemDezimalzeichen() {
    QString s = QLocale::system().decimalPoint();
    // Only a single ASCII character is accepted; a separator of several characters or outside
    // ASCII gives ','.
    if (s.size() == 1 && s[0].unicode() < 0x80) return static_cast<char>(s[0].unicode());
    return ',';
}

std::string SystemKurzdatum3August1994() {
    return QLocale::system().toString(QDate(1994, 8, 3), QLocale::ShortFormat).toStdString();
}

std::string SystemDatumsmuster() { return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString(); }

void SetzeCLocale() {
    std::setlocale(LC_NUMERIC, "C");
    // Other locale categories, such as LC_TIME, are left as they are.
    std::setlocale(LC_CTYPE, "C");
}

std::string AsciiGross(std::string s) {
    for (char& c : s) c = AsciiGross(c);
    return s;
}

std::string AsciiKlein(std::string s) {
    for (char& c : s) c = AsciiKlein(c);
    return s;
}

}  // namespace kestrum
