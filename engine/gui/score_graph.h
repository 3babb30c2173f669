#pragma once
// TScoreGraph: a game's scores move by move as a strip, White's chance to win above the
// middle line and Black's below it; the current move is marked, and a click on a move's
// column asks for that move.

#include <QWidget>
#include <optional>
#include <vector>

class TScoreGraph : public QWidget {
    Q_OBJECT
public:
    explicit TScoreGraph(QWidget* parent = nullptr);

    // White's chance to win after each main-line move, in percent; none where the move
    // has no score.
    void SetPoints(std::vector<std::optional<double>> points);
    const std::vector<std::optional<double>>& Points() const { return points_; }
    // The current move's index among them; -1 before the first move or off the main line.
    void SetCurrent(int index);
    // The move whose column holds x; -1 when there are no moves.
    int MoveAt(int x) const;

    QSize sizeHint() const override { return {300, 64}; }

signals:
    void moveClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double xOf(int index) const;
    std::vector<std::optional<double>> points_;
    int current_ = -1;
};
