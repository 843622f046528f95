#include "fenster/Fenster.h"
#include "core/Global.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace kestrum {

QString Beschriftung(int n, const char* vorgabe) {
    const std::string& t = n > 0 ? Text(n) : std::string();
    return t.empty() ? QString::fromUtf8(vorgabe) : VonCp1252(t);
}

std::string Meldungstext(int n, const char* vorgabe) {
    const std::string& t = n > 0 ? Text(n) : std::string();
    return t.empty() ? ZuCp1252(QString::fromUtf8(vorgabe)) : t;
}

namespace {
QString GeometrieDatei() { return QString::fromLocal8Bit((Programmordner + "fenster.ini").c_str()); }
}  // namespace

Fenster::Fenster(const char* name, QSize standardgroesse, QWidget* eltern)
    : QWidget(eltern, Qt::Window), standardgroesse_(standardgroesse) {
    setObjectName(QString::fromLatin1(name));
    resize(standardgroesse);
}

Fenster::~Fenster() = default;

Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }

void Fenster::Zeigen() {
    if (geometrieGeladen_ && !isVisible()) BeimOeffnen();
    if (!geometrieGeladen_) {
        geometrieGeladen_ = true;
        QSettings s(GeometrieDatei(), QSettings::IniFormat);
        QByteArray g = s.value(objectName() + "/geometrie").toByteArray();
        if (g.isEmpty() || !restoreGeometry(g)) {
            // Never open larger than the screen, never smaller than the content needs.
            QSize groesse = standardgroesse_.expandedTo(minimumSizeHint());
            if (QScreen* sc = QGuiApplication::primaryScreen())
                groesse = groesse.boundedTo(sc->availableGeometry().size());
            resize(groesse);
        }
    }
    show();
    raise();
    activateWindow();
}

void Fenster::MerkeGeometrie() const {
    if (Programmordner.empty()) return;
    QSettings s(GeometrieDatei(), QSettings::IniFormat);
    s.setValue(objectName() + "/geometrie", saveGeometry());
}

void Fenster::hideEvent(QHideEvent* e) {
    if (!e->spontaneous()) MerkeGeometrie();
    QWidget::hideEvent(e);
}

void Fenster::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted()) emit Geschlossen();
}

}  // namespace kestrum
