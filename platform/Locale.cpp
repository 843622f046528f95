#include "platform/Locale.h"
#include <QDate>
#include <QLocale>

namespace kestrum {

char SystemDezimalzeichen() {
    QString s = QLocale::system().decimalPoint();
    if (s.size() == 1 && s[0].unicode() < 0x80) return static_cast<char>(s[0].unicode());
    return ',';
}

std::string SystemKurzdatum3August1994() {
    return QLocale::system().toString(QDate(1994, 8, 3), QLocale::ShortFormat).toStdString();
}

std::string SystemDatumsmuster() { return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString(); }

}  // namespace kestrum
