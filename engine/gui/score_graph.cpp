/*
 * TScoreGraph keeps one optional percentage per move and the current move's index. xOf spreads the
 * moves across the width with 2-pixel margins, and MoveAt inverts that mapping for clicks.
 * paintEvent draws a light shape that rises from the bottom edge to each move's height, then the
 * middle line at 50 percent and the current move's marker.
 */
#include "engine/gui/score_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TScoreGraph::TScoreGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScoreGraph"));
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
    setCursor(Qt::PointingHandCursor);
}

void TScoreGraph::SetPoints(std::vector<std::optional<double>> points) {
    points_ = std::move(points);
    update();
}

void TScoreGraph::SetCurrent(int index) {
    if (index == current_) return;
    current_ = index;
    update();
}

double TScoreGraph::xOf(int index) const {
    const int count = static_cast<int>(points_.size());
    // Example: with a width of 305 and 4 points the step is 100, so the points sit at x 2, 102,
    // 202 and 302. With one point, or none, the point sits at the centre.
    return count <= 1 ? width() / 2.0 : 2.0 + index * (width() - 5.0) / (count - 1);
}

int TScoreGraph::MoveAt(int x) const {
    const int count = static_cast<int>(points_.size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    const double step = (width() - 5.0) / (count - 1);
    // Rounds to the nearest column: with a step of 100, x = 60 gives 0.58 + 0.5, which is move 1.
    // Clicks past either end are clamped to the first or the last move.
    return std::clamp(static_cast<int>((x - 2.0) / step + 0.5), 0, count - 1);
}

void TScoreGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(area, QColor(0x40, 0x40, 0x40));
    const double middle = area.center().y();
    // 100 percent maps to the top, 0 to the bottom and 50 to the middle line.
    const auto yOf = [&area](double percent) { return area.bottom() - percent / 100.0 * area.height(); };
    // White's share as a light area over the dark one; a move without a score keeps the
    // last known value, so a gap shows as a flat stretch.
    QPainterPath white;
    white.moveTo(area.left(), area.bottom());
    // Moves before the first scored one are drawn at 50, even.
    double last = 50.0;
    for (std::size_t index = 0; index < points_.size(); ++index) {
        if (points_[index]) last = *points_[index];
        white.lineTo(xOf(static_cast<int>(index)), yOf(last));
    }
    // Drops back to the bottom at the last move's x so the shape closes. With no points the path
    // collapses at the left edge.
    white.lineTo(points_.empty() ? area.left() : xOf(static_cast<int>(points_.size()) - 1), area.bottom());
    white.closeSubpath();
    painter.fillPath(white, QColor(0xf4, 0xf4, 0xf4));
    painter.setPen(QPen(QColor(0xe0, 0x80, 0x20), 1));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));
    // The marker is skipped for -1 and for any index beyond the points.
    if (current_ >= 0 && current_ < static_cast<int>(points_.size())) {
        painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 2));
        painter.drawLine(QPointF(xOf(current_), area.top()), QPointF(xOf(current_), area.bottom()));
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(area);
}

void TScoreGraph::mousePressEvent(QMouseEvent* event) {
    const int index = MoveAt(static_cast<int>(event->position().x()));
    // Only a left-button click on a graph that has moves asks for a move.
    if (index >= 0 && event->button() == Qt::LeftButton) emit moveClicked(index);
}
