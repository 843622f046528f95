#include "platform/Hilfe.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace kestrum {

namespace {
std::string& Ordner() {
    static std::string o;
    return o;
}
std::string& Seite() {
    static std::string s;
    return s;
}
QPointer<QTextBrowser>& Fenster() {
    static QPointer<QTextBrowser> f;
    return f;
}
}  // namespace

void SetzeHilfeOrdner(const std::string& ordner) {
    Ordner() = ordner;
    if (!Ordner().empty() && Ordner().back() != '/') Ordner() += '/';
}

void ZeigeHilfe(const std::string& seite) {
    std::string s = seite.empty() ? "index.html" : seite;
    QString pfad = QString::fromLocal8Bit((Ordner() + s).c_str());
    if (!QFileInfo::exists(pfad)) {
        s = "index.html";
        pfad = QString::fromLocal8Bit((Ordner() + s).c_str());
    }
    Seite() = s;
    auto& f = Fenster();
    if (!f) {
        f = new QTextBrowser();
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setWindowTitle(QStringLiteral("Kestrum Help"));
        f->setOpenExternalLinks(true);
        f->resize(640, 560);
    }
    if (QFileInfo::exists(pfad))
        f->setSource(QUrl::fromLocalFile(pfad));
    else
        f->setHtml(QStringLiteral("<p>The help pages are not installed.</p>"));
    f->show();
    f->raise();
}

void SchliesseHilfe() {
    if (Fenster()) Fenster()->close();
}

std::string AktuelleHilfeseite() { return Seite(); }

}  // namespace kestrum
