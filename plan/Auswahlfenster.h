#pragma once
// The pick list and the portion window exist once at a time, like every window of the system
// (their one instance is Einzelfenster<W>::instanz), but each opening makes a new one for its
// opener: opening one closes the previous one without running its close callback (its opener
// no longer waits for it); then the pending value the new window will produce is cleared
// (`ausstehend` = 0).
#include "fenster/Fenster.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kestrum {

// The base of both: a top-level window over its opener. Closing it (its Cancel, Esc, the close
// button) runs the callback once (it may close other windows), then the window goes for good.
class Auswahlfenster : public QWidget {
    Q_OBJECT
public:
    explicit Auswahlfenster(QWidget* opener) : QWidget(opener, Qt::Window) {}

    std::function<void()> BeimSchliessen;

signals:
    void Geschlossen();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

template <typename W, typename Wert>
W* ZeigeEinzelfenster(QPointer<W>& offen, Wert& ausstehend, QWidget* opener, std::function<void()> beimSchliessen) {
    if (offen) {
        offen->BeimSchliessen = nullptr;
        offen->close();
    }
    ausstehend = 0;
    auto* w = new W(opener);
    w->BeimSchliessen = std::move(beimSchliessen);
    offen = w;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The same with the window's one instance.
template <typename W, typename Wert>
W* ZeigeEinzelfenster(Wert& ausstehend, QWidget* opener, std::function<void()> beimSchliessen) {
    return ZeigeEinzelfenster(Einzelfenster<W>::instanz, ausstehend, opener, std::move(beimSchliessen));
}

}  // namespace kestrum
