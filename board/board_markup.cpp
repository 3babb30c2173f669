// The shown move's markup on the board: marked squares (painted with the other marks,
// under the pieces) and arrows over everything, both scaled with the squares; and the
// right button that draws them.
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "board/brett.h"
#include "rules/squares.h"

TMarkColour TBrett::MarkColourOf(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) return TMarkColour::Red;
    if (modifiers & Qt::AltModifier) return TMarkColour::Blue;
    if (modifiers & Qt::ControlModifier) return TMarkColour::Yellow;
    return TMarkColour::Green;
}

QColor TBrett::MarkColour(TMarkColour colour, int alpha) {
    QColor shade;
    switch (colour) {
        case TMarkColour::Green: shade = QColor(21, 130, 40); break;
        case TMarkColour::Red: shade = QColor(205, 30, 30); break;
        case TMarkColour::Yellow: shade = QColor(235, 180, 0); break;
        case TMarkColour::Blue: shade = QColor(25, 85, 210); break;
    }
    shade.setAlpha(alpha);
    return shade;
}

void TBrett::SetMarkup(const TMarkup& markup) {
    if (markup == markup_) return;
    markup_ = markup;
    // The marked squares are painted with the other marks; a moving piece lands on its
    // own square, painted when it arrives.
    if (Animating()) PaintChanges(false, animation_.Target);
    else Redraw(false);
    update();  // the arrows
}

// Each arrow from the centre of its square to the point of its head on the other centre.
void TBrett::PaintArrows(QPainter& painter) const {
    if (markup_.Arrows.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal head = groesse_ * 0.45;
    const qreal width = groesse_ * 0.16;
    for (const TArrow& arrow : markup_.Arrows) {
        const int from = IndexOfSquare(arrow.From);
        const int to = IndexOfSquare(arrow.To);
        if (from < 0 || to < 0 || from == to) continue;
        const QPointF start = QRectF(SquareRect(from)).center();
        const QPointF point = QRectF(SquareRect(to)).center();
        const QLineF line(start, point);
        const QPointF along = (point - start) / line.length();
        const QPointF across(-along.y(), along.x());
        const QPointF base = point - along * head;
        const QColor colour = MarkColour(arrow.Colour, 190);
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(start, base));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF{point, base + across * head * 0.55, base - across * head * 0.55});
    }
}

void TBrett::MarkupPressed(QMouseEvent* event) { markFrom_ = OnMarkup ? IndexAt(event->position().toPoint()) : -1; }

void TBrett::MarkupReleased(QMouseEvent* event) {
    const int from = markFrom_;
    markFrom_ = -1;
    const int to = IndexAt(event->position().toPoint());
    if (from < 0 || to < 0 || !OnMarkup || HidePieces) return;
    OnMarkup(*this, MarkColourOf(event->modifiers()), Index64ToSquare(std::uint8_t(from)), Index64ToSquare(std::uint8_t(to)));
}

// The right button draws on the squares; the pop-up menu comes by the keyboard.
void TBrett::contextMenuEvent(QContextMenuEvent* event) {
    if (OnMarkup && event->reason() == QContextMenuEvent::Mouse && IndexAt(event->pos()) >= 0) return;
    if (!actions().isEmpty()) QMenu::exec(actions(), event->globalPos(), nullptr, this);
}
