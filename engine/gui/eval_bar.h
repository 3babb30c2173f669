#pragma once
// TEvalBar: the evaluation bar beside the board. White's share of its height is White's
// chance to win by the best line's score (WhiteWinPercent), from the bottom up, or from
// the top down when the board shows Black below. The score is written at the end of the
// side it favours.

#include <QWidget>
#include <optional>

#include "engine/engine_score.h"

class TEvalBar : public QWidget {
    Q_OBJECT
public:
    explicit TEvalBar(QWidget* parent = nullptr);

    // No score: the bar stands even and shows no text.
    void SetScore(std::optional<TEngineScore> score, bool blackToMove);
    void SetFlipped(bool flipped);
    // White's share of the bar, 0 to 1.
    double WhiteShare() const;
    QString ScoreText() const { return text_; }

    QSize sizeHint() const override { return {22, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TEngineScore> score_;
    bool blackToMove_ = false;
    bool flipped_ = false;
    QString text_;
};
