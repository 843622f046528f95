/*
 * Builds the modal start dialog with controls at fixed pixel positions, then either skips it or
 * runs it until OK or Escape. ZeigeIntro constructs the dialog, calls FormCreate to fill the
 * texts, and runs exec() only when FormCreate did not already take OK because a plan file was
 * named. Button1Click is the single way out: it calls the ErzeugeHauptfenster hook unless
 * Programmstatus is already "Programm", then accepts the dialog, or only records Accepted when it
 * was never shown. The two address labels behave as links through a small event filter owned by
 * each label.
 */
#include "fenster/Intro.h"
#include "fenster/Fenster.h"
#include "core/Global.h"
#include "platform/Cp1252.h"
#include "platform/Hilfe.h"
#include "platform/Programme.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kestrum {

// Empty until the program body sets it; Button1Click tests it before the call, so an unset hook
// only closes the dialog.
std::function<void()> TIntro::ErzeugeHauptfenster;

namespace {
constexpr const char* kMail = "support@kestrum.example";
constexpr const char* kWeb = "www.kestrum.example";

// One centred, wrapping row spanning the fixed 497-pixel width with 8 pixels on each side (8 + 481
// + 8 = 497); punkte 0 keeps the inherited font size.
QLabel* Textzeile(QWidget* eltern, int oben, int hoehe, int punkte = 0) {
    auto* l = new QLabel(eltern);
    l->setGeometry(8, oben, 481, hoehe);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    l->setWordWrap(true);
    if (punkte > 0) {
        QFont f = l->font();
        f.setPointSize(punkte);
        l->setFont(f);
    }
    return l;
}

// Runs the action when the label is pressed.
class Klick : public QObject {
public:
    // Parented to the label, so the filter is deleted with it and watches that label alone.
    Klick(QLabel* l, std::function<void()> f) : QObject(l), f_(std::move(f)) { l->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Any mouse button counts, on release; returning true consumes the event so the label does
        // nothing else with it.
        if (e->type() == QEvent::MouseButtonRelease) {
            f_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> f_;
};

// Looks like a link (underlined, blue, hand cursor); FormCreate shrinks it to its text and sets
// its x position.
QLabel* Verweis(QWidget* eltern, int oben) {
    auto* l = new QLabel(eltern);
    l->setGeometry(0, oben, 160, 20);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->setStyleSheet("color: blue;");
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
}  // namespace

TIntro::TIntro(QWidget* parent) : QDialog(parent) {
    setObjectName("Intro");
    // Dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("   ");
    setFixedSize(497, 338);
    // Without auto-fill the palette's Window colour set below would not be painted behind the
    // labels.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);

    Label1 = Textzeile(this, 24, 40);
    QFont titel("Times New Roman");
    titel.setPixelSize(27);
    titel.setBold(true);
    Label1->setFont(titel);
    Label2 = Textzeile(this, 72, 36);
    Label4 = Textzeile(this, 124, 24, 12);
    Label6 = Textzeile(this, 152, 24, 12);
    Label5 = Textzeile(this, 178, 20);
    // Captions and links all share the row at y 206 and start at x 0; FormCreate spreads them once
    // their texts are known.
    Label10 = new QLabel(this);
    Label10->setGeometry(0, 206, 60, 20);
    Label7 = Verweis(this, 206);
    Label9 = new QLabel(this);
    Label9->setGeometry(0, 206, 60, 20);
    Label8 = Verweis(this, 206);
    Label11 = Textzeile(this, 236, 40);
    Label12 = Textzeile(this, 276, 10);
    BitBtn3 = new QPushButton("OK", this);
    BitBtn3->setGeometry(211, 292, 75, 28);
    BitBtn3->setDefault(true);
    // Through Verbinde a failure inside Button1Click ends in its message box, not in Qt.
    Verbinde(BitBtn3, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Clickable addresses: the mail program or the browser.
    new Klick(Label7, [this] { Label7Click(); });
    new Klick(Label8, [this] { Label8Click(); });
}

void TIntro::FormCreate() {
    if (!DateiZumOeffnen.empty()) {
        // A plan was named on the command line: straight to the plan window.
        uebersprungen_ = true;
        // The dialog is not shown yet, so Button1Click only records the result and ZeigeIntro
        // skips exec().
        Button1Click();
        return;
    }
    Label1->setText("Kestrum");
    Label2->setText("Edition for nutrition counselling services and dietetic practices");
    // The window adapts to the screen: no advice on screen sizes or fonts.
    Label4->clear();
    Label6->setText("Please visit the webpage for the newest version");
    Label10->setText("E-Mail:");
    Label7->setText(kMail);
    Label9->setText("Internet:");
    Label8->setText(kWeb);
    Label11->setText("Food data: USDA National Nutrient Database for Standard Reference, Release 28. "
                     "Growth reference: WHO Child Growth Standards 2006.");
    Label5->clear();
    Label12->clear();
    // Each label shrinks to its text first, then the fixed x positions pair them: caption at 27
    // with its link at 82, caption at 252 with its link at 307.
    for (QLabel* l : {Label10, Label7, Label9, Label8}) l->adjustSize();
    Label10->move(27, Label10->y());
    Label7->move(82, Label7->y());
    Label9->move(252, Label9->y());
    Label8->move(307, Label8->y());
    // Screen centre minus own centre gives the top-left corner: on a 1920x1040 area the centre is
    // (959, 519), the 497x338 rect's centre is (248, 168), so the dialog moves to (711, 351).
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TIntro::Button1Click() {
    if (Programmstatus != "Programm" && ErzeugeHauptfenster) ErzeugeHauptfenster();
    // When called from FormCreate the dialog is not running yet, so setResult records Accepted
    // without accept() hiding anything.
    if (isVisible())
        accept();
    else
        setResult(QDialog::Accepted);
}

// The label text is turned back into Windows-1252 bytes before the scheme prefix is added.
void TIntro::Label7Click() { OeffneAdresse("MAILTO:" + ZuCp1252(Label7->text())); }
void TIntro::Label8Click() { OeffneAdresse("http://" + ZuCp1252(Label8->text())); }

void TIntro::keyPressEvent(QKeyEvent* e) {
    // F1 opens the help page and consumes the key.
    if (e->key() == Qt::Key_F1) {
        ZeigeHilfe("intro.html");
        return;
    }
    // The intro has only its OK button: Escape does what OK does, so the program never
    // ends up without a window.
    if (e->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The dialog lives on the stack: exec() blocks until OK, and the dialog is destroyed when this
// returns.
void ZeigeIntro() {
    TIntro intro;
    intro.FormCreate();
    if (!intro.Uebersprungen()) intro.exec();
}

}  // namespace kestrum
