#include "app/widgets/elided_label.h"

#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int Margin = 8;

}  // namespace

TElidedLabel::TElidedLabel(QWidget* parent, double share) : QWidget(parent), share_(share) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    parent->installEventFilter(this);
}

void TElidedLabel::setText(const QString& text) {
    text_ = text;
    setToolTip(text);
    updateGeometry();
    update();
}

QSize TElidedLabel::sizeHint() const {
    // The whole text's width rounded up: the whole pixels of horizontalAdvance can fall
    // short of what the eliding finds it needs, which cut "Notation" to "Notati…".
    const int full = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 2 * Margin;
    const int most = parentWidget() != nullptr ? int(parentWidget()->width() * share_) : full;
    return {std::min(full, most), fontMetrics().height() + 4};
}

QSize TElidedLabel::minimumSizeHint() const { return {2 * Margin, fontMetrics().height() + 4}; }

void TElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(Margin, 0, -Margin, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}

bool TElidedLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) updateGeometry();
    return false;
}
