// The program body: the start-up in its fixed order, the intro, the plan window, the message loop.
//
// Command line: Qt takes its own options (-style, -platform, ...) out of argv when the
// application object is created; what remains are the program's arguments: the first names a
// plan file to open, the second the survey window's layout.
#include "core/Global.h"
#include "fenster/Intro.h"
#include "core/Start.h"
#include "plan/Main.h"
#include "platform/Anwendung.h"
#include "platform/Cp1252.h"
#include "platform/Dialoge.h"
#include "platform/Locale.h"

#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace kestrum;

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    SetzeCLocale();
    std::string startordner = std::filesystem::current_path().string();
    std::vector<std::string> argumente;
    QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) argumente.push_back(args[i].toLocal8Bit().toStdString());

    try {
        StarteSprachdatei();
        bool ok = Bewacht([&] { Programmstart(argumente, startordner); });
        if (!ok) return 1;
    } catch (const StartAbbruch& e) {
        Bewacht([&] { ZeigeFehler(e.what()); });
        return 1;
    }

    QApplication::setApplicationName("Kestrum");
    TIntro::ErzeugeHauptfenster = [] {
        auto* fenster = new TMain;
        Bewacht([fenster] { fenster->FormCreate(); });
    };
    Bewacht([] { ZeigeIntro(); });
    if (!Main) return 0;
    return app.exec();
}
