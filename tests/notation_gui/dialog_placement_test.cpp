// The insert and continuation dialogs open over the notation and wholly on the screen,
// title bar included, above the analysis window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "notation/gui/continuation_dialog.h"
#include "notation/gui/dialog_placement.h"
#include "notation/gui/insert_dialog.h"
#include "view_test_support.h"

namespace {

TEST(DialogPlacement, OverTheAnchorAndInsideTheRoomWithItsFrame) {
    const QRect room(0, 0, 1024, 600);  // a small laptop screen
    const QMargins frame(4, 30, 4, 4);
    const QSize dialog(255, 200);
    const struct {
        const char* what;
        QRect anchor;
    } cases[] = {
        {"in the middle", QRect(100, 100, 600, 300)},
        {"notation at the bottom edge", QRect(0, 500, 600, 100)},
        {"notation partly below the screen", QRect(0, 560, 600, 300)},
        {"notation at the right edge", QRect(900, 100, 300, 400)},
        {"notation above and left of the screen", QRect(-200, -100, 400, 300)},
    };
    for (const auto& c : cases) {
        const QRect placed = PlacedOver(dialog, c.anchor, room, frame);
        EXPECT_EQ(placed.size(), dialog) << c.what;
        EXPECT_TRUE(room.contains(placed.marginsAdded(frame))) << c.what;
        EXPECT_TRUE(placed.intersects(c.anchor)) << c.what;
    }
    // A room smaller than the dialog keeps the title bar on the screen.
    const QRect tiny = PlacedOver(dialog, QRect(0, 0, 100, 100), QRect(0, 0, 200, 150), frame);
    EXPECT_EQ(tiny.topLeft(), QPoint(4, 30));
}

// The dialogs as the notation opens them: the notation in the middle of the screen and
// at its bottom edge.
TEST(DialogPlacement, InsertAndContinuationDialogsOpenOverTheNotationOnTop) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int top : {room.top() + 60, room.bottom() - 120}) {
        auto view = ShownView("[Event \"t\"]\n\n1. e4 e5 2. Nf3 *\n", 500, 110);
        view->move(room.left() + 40, top);
        const QRect notation(view->mapToGlobal(QPoint(0, 0)), view->size());
        TInsertDialog insert(*view, view->Notation().Traduccion, {"A) 1...e5"});
        TContinuationDialog choose(*view, QStringLiteral("Select move"), {"A) 2.Nf3", "B) 2.Bc4"});
        for (QDialog* dialog : {static_cast<QDialog*>(&insert), static_cast<QDialog*>(&choose)}) {
            const QRect placed = dialog->geometry();
            EXPECT_TRUE(placed.intersects(notation)) << top;
            // Room for a title bar above and a border below.
            EXPECT_GE(placed.top(), room.top() + 24) << top;
            EXPECT_LT(placed.bottom(), room.bottom()) << top;
            EXPECT_LE(placed.right(), room.right()) << top;
            EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
    }
}

}  // namespace
