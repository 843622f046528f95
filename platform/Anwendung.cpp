#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "platform/FragendesFenster.h"
#include "platform/Fehler.h"

#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace kestrum {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
// A dialog a test did not expect is a test failure, not a user error: say so and stop.
[[noreturn]] void TestAbbruch(const UnerwarteterDialog& e) {
    std::fprintf(stderr, "FATAL (test): %s\n", e.what());
    std::fflush(stderr);
    std::abort();
}

void Melde(const std::string& text) {
    try {
        ZeigeFehler(text);
    } catch (const UnerwarteterDialog& e) {
        TestAbbruch(e);
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}
}  // namespace

bool Bewacht(const std::function<void()>& code) {
    try {
        code();
        return true;
    } catch (const UnerwarteterDialog& e) {
        TestAbbruch(e);
    } catch (const Fehler& e) {
        Melde(e.what());
    } catch (const std::bad_alloc&) {
        Melde("Out of memory.");
    } catch (const std::exception& e) {
        Melde(std::string("Internal error: ") + e.what());
    }
    return false;
}

bool SchliesseAndereFenster(const QWidget* bleibt) {
    // A window may open or close another while it closes: look again until none is left, and
    // give up on one that keeps coming back.
    for (int runde = 0; runde < 8; ++runde) {
        QList<QPointer<QWidget>> offen;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType art = w->windowType();
            if (w == bleibt || !w->isVisible() || art == Qt::Popup || art == Qt::ToolTip || art == Qt::Desktop)
                continue;
            offen.append(w);
        }
        if (offen.isEmpty()) return true;
        for (const QPointer<QWidget>& w : offen) {
            if (!w || !w->isVisible()) continue;
            // The question that may come is about this window's work: it stands in front, and
            // the question names it.
            if (w->isMinimized()) w->showNormal();
            w->raise();
            w->activateWindow();
            FragendesFenster fragend(w);
            if (!w->close()) return false;
        }
    }
    return false;
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    bool ergebnis = false;
    Bewacht([&] { ergebnis = QApplication::notify(empfaenger, ereignis); });
    return ergebnis;
}

}  // namespace kestrum
