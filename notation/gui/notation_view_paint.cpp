// Painting of the notation view: the text into a picture kept between paints, the
// highlight of the current move over it.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <exception>

#include "notation/gui/notation_paintbox.h"
#include "notation/gui/notation_view.h"

namespace {

const QColor kHighlightColor(253, 205, 100);
const QColor kHighlightText(0, 0, 128);

}  // namespace

// Every visible line, run by run; comments centred on the line's text height.
void TNotationView::paintText(QPainter& painter) {
    ++textPaints_;
    painter.fillRect(QRect(QPoint(0, 0), paintBox_->size()), palette().color(QPalette::Window));
    const auto& lines = layout_.Lines();
    const QFontMetrics commentMetrics(fontComment_.Font);
    for (int line = firstLine_ - 1; line < lastLine_ && line < int(lines.size()); ++line) {
        const TLineFont lineFont = lines[std::size_t(line)].Font;
        const QFont& font = layoutFonts_.Of(lineFont);
        const QFontMetrics metrics(font);
        const QColor colour = lineFont == TLineFont::HeadLine ? fontHeadLine_.Color
                              : lineFont == TLineFont::Variation1 ? fontVar_[1].Color
                              : lineFont == TLineFont::Variation2 ? fontVar_[2].Color
                                                                  : fontVar_[0].Color;
        const int top = rowTop(line);
        for (const TLayoutRun& run : layout_.Runs(line)) {
            if (run.Clock) {
                painter.setFont(layoutFonts_.Clock);
                painter.setPen(ClockColour);
                painter.drawText(QPointF(run.Cells.front().X, top + metrics.ascent()), run.Text());
            } else if (run.Comment) {
                painter.setFont(fontComment_.Font);
                painter.setPen(fontComment_.Color);
                const int y = top + (metrics.height() - commentMetrics.height()) / 2 + commentMetrics.ascent();
                painter.drawText(QPointF(run.Cells.front().X, y), run.Text());
            } else {
                painter.setFont(font);
                painter.setPen(colour);
                painter.drawText(QPointF(run.Cells.front().X, top + metrics.ascent()), run.Text());
            }
        }
    }
}

void TNotationView::paint(QPainter& painter, const QRegion& region) {
    lastPaintRegion_ = region;
    const qreal ratio = paintBox_->devicePixelRatioF();
    if (textDirty_ || textPicture_.size() != paintBox_->size() * ratio) {
        textPicture_ = QPixmap(paintBox_->size() * ratio);
        textPicture_.setDevicePixelRatio(ratio);
        QPainter text(&textPicture_);
        text.setRenderHint(QPainter::TextAntialiasing);
        paintText(text);
        textDirty_ = false;
    }
    painter.setClipRegion(region);
    painter.drawPixmap(0, 0, textPicture_);
    if (highlight_.Rect.isEmpty() || !region.intersects(highlight_.Rect)) return;
    painter.fillRect(highlight_.Rect, kHighlightColor);
    painter.setFont(highlight_.Font);
    painter.setPen(kHighlightText);
    painter.drawText(QPointF(highlight_.TextX, highlight_.Baseline), highlight_.Text);
}

TNotatPaintbox::TNotatPaintbox(TNotationView& view) : QWidget(&view), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNotatPaintbox::paintEvent(QPaintEvent* event) {
    // A damaged layout must never stop the program.
    try {
        QPainter painter(this);
        view_.paint(painter, event->region());
    } catch (const std::exception&) {
    }
}

void TNotatPaintbox::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    view_.ClickAt(int(event->position().x()), int(event->position().y()));
}
