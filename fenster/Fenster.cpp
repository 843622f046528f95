#include "fenster/Fenster.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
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

// The remembered geometry of the window `name`, or the standard size: never larger than the
// screen, never smaller than the content needs.
void StelleGeometrieHer(QWidget* w, const QString& name, QSize standardgroesse) {
    QSettings s(GeometrieDatei(), QSettings::IniFormat);
    QByteArray g = s.value(name + "/geometrie").toByteArray();
    if (!g.isEmpty() && w->restoreGeometry(g)) return;
    QSize groesse = standardgroesse.expandedTo(w->minimumSizeHint());
    if (QScreen* sc = QGuiApplication::primaryScreen()) groesse = groesse.boundedTo(sc->availableGeometry().size());
    w->resize(groesse);
}

void MerkeGeometrie(const QWidget* w, const QString& name) {
    if (Programmordner.empty()) return;
    QSettings s(GeometrieDatei(), QSettings::IniFormat);
    s.setValue(name + "/geometrie", w->saveGeometry());
}
}  // namespace

Fenstergeometrie::Fenstergeometrie(QWidget* fenster, const char* name, QSize standardgroesse)
    : QObject(fenster), fenster_(fenster), name_(QString::fromLatin1(name)), standardgroesse_(standardgroesse) {
    fenster->resize(standardgroesse);
    fenster->installEventFilter(this);
}

bool Fenstergeometrie::eventFilter(QObject* o, QEvent* e) {
    if (o == fenster_) {
        if (e->type() == QEvent::Show && !geladen_) {
            geladen_ = true;
            StelleGeometrieHer(fenster_, name_, standardgroesse_);
        } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
            MerkeGeometrie(fenster_, name_);
        }
    }
    return false;
}

Fenster::Fenster(const char* name, QSize standardgroesse, QWidget* eltern)
    : QWidget(eltern, Qt::Window), standardgroesse_(standardgroesse) {
    setObjectName(QString::fromLatin1(name));
    resize(standardgroesse);
}

Fenster::~Fenster() {
    // The derived window's members are gone here, yet QWidget's destructor still closes a shown
    // window and its grids then read their cells and may commit an open editor: no grid may reach
    // back into the window any more.
    for (StringGrid* g : findChildren<StringGrid*>()) g->Abkoppeln();
}

Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }

void Fenster::Zeigen() {
    if (geometrieGeladen_ && !isVisible()) BeimOeffnen();
    if (!geometrieGeladen_) {
        geometrieGeladen_ = true;
        StelleGeometrieHer(this, objectName(), standardgroesse_);
    }
    show();
    raise();
    activateWindow();
}

void Fenster::showEvent(QShowEvent* e) {
    // Every text field of a window refuses, and names, a character the files cannot hold;
    // fields with a validator of their own (numbers, spin boxes) keep it.
    for (QLineEdit* feld : findChildren<QLineEdit*>())
        if (!feld->validator() && !feld->isReadOnly()) PruefeCp1252(feld);
    QWidget::showEvent(e);
}

void Fenster::hideEvent(QHideEvent* e) {
    if (!e->spontaneous()) MerkeGeometrie(this, objectName());
    QWidget::hideEvent(e);
}

void Fenster::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted()) emit Geschlossen();
}

void Auswahlliste::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && currentItem() && isSignalConnected(QMetaMethod::fromSignal(&Auswahlliste::Bestaetigt))) {
        e->accept();
        emit Bestaetigt();
        return;
    }
    const QPersistentModelIndex vorher = currentIndex();
    const QItemSelection auswahl = selectionModel()->selection();
    QListWidget::keyPressEvent(e);
    if (QModelIndex(vorher) != currentIndex() || selectionModel()->selection() != auswahl) emit Gewaehlt();
}

}  // namespace kestrum
