#pragma once
// The pick list and the portion window exist once at a time: opening one closes the previous
// one without running its close callback (its opener no longer waits for it); then the pending
// value the new window will produce is cleared (`ausstehend` = 0).
#include <QPointer>
#include <functional>

class QWidget;

namespace kestrum {

template <typename Fenster, typename Wert>
Fenster* ZeigeEinzelfenster(QPointer<Fenster>& offen, Wert& ausstehend, QWidget* opener,
                            std::function<void()> beimSchliessen) {
    if (offen) {
        offen->BeimSchliessen = nullptr;
        offen->close();
    }
    ausstehend = 0;
    auto* w = new Fenster(opener);
    w->BeimSchliessen = std::move(beimSchliessen);
    offen = w;
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The close of such a window: the callback runs once (it may close other windows), then the
// window goes for good.
template <typename Fenster>
void SchliesseEinzelfenster(Fenster* w) {
    auto rueckruf = std::move(w->BeimSchliessen);
    w->BeimSchliessen = nullptr;
    emit w->Geschlossen();
    if (rueckruf) rueckruf();
    w->deleteLater();
}

}  // namespace kestrum
