/*
 * TEvalBar keeps the score, the side to move, the flip flag and a short score text, and each
 * setter repaints only when something changed. paintEvent fills the bar dark and then paints
 * White's part light, sized by WhiteShare. White's part grows from the bottom, or from the top
 * when the bar is flipped. The short text is written at the end of the side that leads.
 */
#include "engine/gui/eval_bar.h"

#include <QPainter>

TEvalBar::TEvalBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EvalBar"));
    setFixedWidth(22);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TEvalBar::SetScore(std::optional<TEngineScore> score, bool blackToMove) {
    // Returns early when nothing changed, so a repeated score triggers no repaint.
    if (score == score_ && blackToMove == blackToMove_) return;
    score_ = score;
    blackToMove_ = blackToMove;
    // Short: the bar is narrow. "#3", "+1.2", "−0.4"; the panel has the whole score.
    text_.clear();
    if (score) {
        const QString whole = QString::fromStdString(::ScoreText(*score, TScoreView::White, blackToMove));
        // A score that is not a mate and is at least 5 characters long loses its last digit:
        // "+12.35" becomes "+12.3", while "+0.4" stays as it is.
        text_ = score->Mate || whole.size() < 5 ? whole : whole.left(whole.size() - 1);
    }
    setToolTip(score ? QString::fromStdString(::ScoreText(*score, TScoreView::White, blackToMove)) : QString());
    update();
}

void TEvalBar::SetFlipped(bool flipped) {
    if (flipped == flipped_) return;
    flipped_ = flipped;
    update();
}

// With no score the bar stands at 0.5, even.
double TEvalBar::WhiteShare() const { return score_ ? WhiteWinPercent(*score_, blackToMove_) / 100.0 : 0.5; }

void TEvalBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    // Rounds to the nearest pixel: a height of 199 at a share of 0.75 gives 149.25 + 0.5, which
    // truncates to 149.
    const int whiteHeight = static_cast<int>(area.height() * WhiteShare() + 0.5);
    painter.fillRect(area, QColor(0x40, 0x40, 0x40));
    // The width is widened by 1 because area was shrunk by a pixel for the border; the light part
    // must still reach the right edge.
    const QRect white = flipped_ ? QRect(area.left(), area.top(), area.width() + 1, whiteHeight)
                                 : QRect(area.left(), area.bottom() + 1 - whiteHeight, area.width() + 1, whiteHeight);
    painter.fillRect(white, QColor(0xf4, 0xf4, 0xf4));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(area);
    painter.drawLine(area.left(), area.center().y(), area.right(), area.center().y());
    if (text_.isEmpty()) return;
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    const bool whiteAhead = WhiteShare() >= 0.5;
    // At the favoured side's end of the bar, in the colour that reads on it.
    const bool atBottom = whiteAhead != flipped_;
    painter.setPen(whiteAhead ? Qt::black : Qt::white);
    const QRect textBox(area.left(), atBottom ? area.bottom() - 14 : area.top() + 2, area.width(), 12);
    painter.drawText(textBox, Qt::AlignCenter, text_);
}
