#pragma once
// Whose question a message box asks. At program end each window asks in turn about its own
// unsaved work; the user must see which window that is.
#include <string>

class QWidget;

namespace kestrum {

// The title of a message box: `titel`, or when it names none, "Kestrum" and, while a
// FragendesFenster lives, the name of the window whose question it is.
std::string Meldungstitel(const std::string& titel = {});

// While it lives, message boxes without a title of their own name this window and stand over it.
class FragendesFenster {
public:
    explicit FragendesFenster(QWidget* fenster);
    ~FragendesFenster();
    FragendesFenster(const FragendesFenster&) = delete;
    FragendesFenster& operator=(const FragendesFenster&) = delete;
    // The window now asking, or nullptr.
    static QWidget* Aktuell();
};

}  // namespace kestrum
