// Test entry point: one guarded application for the whole program (windows need it), offscreen.
#include "platform/Anwendung.h"
#include "platform/Dialoge.h"
#include "platform/Locale.h"
#include "platform/Programme.h"
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kestrum::Anwendung app(argc, argv);
    kestrum::SetzeCLocale();
    ::testing::InitGoogleTest(&argc, argv);
    // No real dialog in a test: one nobody scripted fails with its text instead of blocking.
    kestrum::SetzeGrundDialoge([]() -> std::unique_ptr<kestrum::Dialoge> {
        return std::make_unique<kestrum::SkriptDialoge>();
    });
    // No program of the machine either (the office suite, the mail or web handler): every start
    // is recorded, whatever is installed. A test that starts one on purpose does it itself.
    kestrum::ZeichneStartsAuf(true);
    return RUN_ALL_TESTS();
}
