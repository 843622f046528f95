// The heading window offscreen: the keys choose a heading as the mouse does.
#include "PlanFixture.h"
#include "plan/Ueberschriften.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace kestrum::test {

class Ueberschriften : public PlanTest {};

TEST_F(Ueberschriften, EnterTakesTheHeadingChosenWithTheArrowsAsADoubleClickDoes) {
    Ueberschriftstexte[1] = "Breakfast";
    Ueberschriftstexte[2] = "Lunch";
    TUberschriften w;
    w.show();
    auto taste = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.Uberschr, &e);
    };
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_EQ(NeueUeberschrift, "Lunch");
    EXPECT_FALSE(w.isVisible());
}

}  // namespace kestrum::test
