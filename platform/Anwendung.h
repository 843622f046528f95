#pragma once
// The application object. Every event handler runs inside notify(), which is the one guard: a
// failure of one of the four kinds ends the command with the error's message box and leaves the
// window usable (what the command changed before stays changed). No exception crosses the event loop.
#include <QApplication>
#include <functional>

namespace kestrum {

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// The same guard for code that runs outside an event (start-up steps, direct calls).
// Returns false when the code ended with a failure that was reported.
bool Bewacht(const std::function<void()>& code);

// Closes every shown window of the program but `bleibt`, each through its own closing, so a
// window with unsaved work asks its question; each is brought to the front first and its
// question is titled with its name. False as soon as one stays open (Cancel, a failed
// save); the windows not reached by then stay as they are.
bool SchliesseAndereFenster(const QWidget* bleibt);

}  // namespace kestrum
