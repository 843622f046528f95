#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"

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

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    bool ergebnis = false;
    Bewacht([&] { ergebnis = QApplication::notify(empfaenger, ereignis); });
    return ergebnis;
}

}  // namespace kestrum
