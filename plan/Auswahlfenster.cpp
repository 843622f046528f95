/*
 * Acts only on an accepted close: the callback is moved out so it runs once, Geschlossen is
 * emitted, then the window deletes itself; Esc closes too.
 */
#include "plan/Auswahlfenster.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace kestrum {

void Auswahlfenster::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    auto rueckruf = std::move(BeimSchliessen);
    BeimSchliessen = nullptr;
    emit Geschlossen();
    if (rueckruf) rueckruf();
    deleteLater();
}

void Auswahlfenster::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace kestrum
