/*
 * Shows the HTML help pages in one help window that is made on demand and reused while it exists.
 * SetzeHilfeOrdner sets the folder, and ZeigeHilfe loads a page from it into the window's text
 * browser and remembers the page name. SchliesseHilfe, AktuelleHilfeseite and OffeneHilfe end or
 * report on that same window. The window deletes itself when closed, and the guarded pointer that
 * holds it then reads as null, so the next ZeigeHilfe builds a fresh one.
 */
#include "platform/Hilfe.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kestrum {

namespace {

// The help window: the page, and a Close button; Esc closes it as well.
class Hilfefenster : public QWidget {
public:
    Hilfefenster() : QWidget(nullptr, Qt::Window) {
        setObjectName(QStringLiteral("Hilfe"));
        // Closing deletes the window, after which the QPointer in Fenster() reads as null.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Kestrum Help"));
        browser = new QTextBrowser(this);
        // Links to outside addresses open with the desktop's handler instead of inside this
        // browser.
        browser->setOpenExternalLinks(true);
        schliessen = new QPushButton(QStringLiteral("&Close"), this);
        schliessen->setObjectName(QStringLiteral("Schliessen"));
        QObject::connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        knoepfe->addWidget(schliessen);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(browser, 1);
        layout->addLayout(knoepfe);
        resize(720, 640);
    }
    QTextBrowser* browser;
    QPushButton* schliessen;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

std::string& Ordner() {
    static std::string o;
    return o;
}
std::string& Seite() {
    static std::string s;
    return s;
}
QPointer<Hilfefenster>& Fenster() {
    static QPointer<Hilfefenster> f;
    return f;
}
}  // namespace

void SetzeHilfeOrdner(const std::string& ordner) {
    Ordner() = ordner;
    // A trailing slash is added so page names can be joined by plain concatenation: "help" becomes
    // "help/". An empty folder stays empty, so pages are then looked up relative to the working
    // folder.
    if (!Ordner().empty() && Ordner().back() != '/') Ordner() += '/';
}

void ZeigeHilfe(const std::string& seite) {
    std::string s = seite.empty() ? "index.html" : seite;
    QString pfad = QString::fromLocal8Bit((Ordner() + s).c_str());
    // A page that does not exist falls back to the index page.
    if (!QFileInfo::exists(pfad)) {
        s = "index.html";
        pfad = QString::fromLocal8Bit((Ordner() + s).c_str());
    }
    // The name is recorded even when the index page is missing as well and only the notice below
    // is shown.
    Seite() = s;
    auto& f = Fenster();
    // A window closed earlier has deleted itself, so a new one is built here.
    if (!f) f = new Hilfefenster();
    if (QFileInfo::exists(pfad))
        f->browser->setSource(QUrl::fromLocalFile(pfad));
    else
        f->browser->setHtml(QStringLiteral("<p>The help pages are not installed.</p>"));
    f->show();
    f->raise();
    f->activateWindow();
}

void SchliesseHilfe() {
    if (Fenster()) Fenster()->close();
}

std::string AktuelleHilfeseite() { return Seite(); }

// A window that still exists but is hidden counts as not open.
QWidget* OffeneHilfe() { return Fenster() && Fenster()->isVisible() ? Fenster().data() : nullptr; }

}  // namespace kestrum
