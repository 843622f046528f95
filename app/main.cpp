// Start-up sequence and message loop.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel l("Kestrum");
    l.show();
    return app.exec();
}
