#include "notation/gui/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Close to the notation's corner, so that the dialog covers the lines it is about.
constexpr int Inset = 8;

// The frame a window manager adds cannot be read before the window is shown; the style's
// title bar height and a thin border stand for it.
QMargins ExpectedFrame(const QWidget& dialog) {
    if (dialog.isVisible() && dialog.frameGeometry() != dialog.geometry()) {
        const QRect outer = dialog.frameGeometry();
        const QRect inner = dialog.geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    const int border = 4;
    const int title = std::max(24, dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog));
    return {border, title + border, border, border};
}

}  // namespace

QRect PlacedOver(QSize dialog, const QRect& anchor, const QRect& room, const QMargins& frame) {
    const QRect inside = room.marginsRemoved(frame);
    QPoint at = anchor.topLeft() + QPoint(Inset, Inset);
    // The right and bottom limits first, so that a room too small keeps the title bar on it.
    at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - dialog.width())));
    at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - dialog.height())));
    return QRect(at, dialog);
}

void PlaceOverOnScreen(QWidget& dialog, QWidget& anchor) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    const QScreen* screen = anchor.screen() != nullptr ? anchor.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        dialog.move(anchorRect.topLeft());
        return;
    }
    dialog.move(PlacedOver(dialog.size(), anchorRect, screen->availableGeometry(), ExpectedFrame(dialog)).topLeft());
}
