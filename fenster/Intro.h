#pragma once
// The intro window: shown modally at the start, its OK button opens the plan window. The plan
// window's about command shows it again (Programmstatus "Programm"); OK then only closes it.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace kestrum {

class TIntro : public QDialog {
    Q_OBJECT
public:
    explicit TIntro(QWidget* parent = nullptr);

    // What OK does at the start: create the plan window (set by the program body).
    static std::function<void()> ErzeugeHauptfenster;

    // True when FormCreate took OK at once because a plan file was named on the command line.
    bool Uebersprungen() const { return uebersprungen_; }

    void FormCreate();
    void Button1Click();
    void Label7Click();
    void Label8Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QPushButton* BitBtn3;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool uebersprungen_ = false;
};

// The program body's use: skips the intro when a plan was named on the command line, else
// shows it modally. Returns after the plan window was created.
void ZeigeIntro();

}  // namespace kestrum
