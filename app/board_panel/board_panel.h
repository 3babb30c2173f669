#pragma once
// The board panel: a framed panel holding the board at 16,16 with the 32 coordinate
// labels around it, centred in the panel; the square size follows the panel's room both
// ways, up to what the screen holds.

#include <QFrame>
#include <QLabel>
#include <array>

#include "board/brett.h"

class TBoardPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBoardPanel(QWidget* parent = nullptr);

    TBrett* Tablero = nullptr;
    QFrame* PanelFondo = nullptr;

    // Square size, piece set by size (a user strip stays), framed panel and labels.
    void SetSquareSize(int size);
    // The largest board the panel's room takes, centred; a user strip goes in the
    // splitter's steps.
    void FitToRoom();
    // Board at 16,16, framed panel around it, painting suspended meanwhile.
    void LayoutBoard();
    void PlaceCoordinateLabels(bool visible);
    // Label 1..16 of the first set (left and below) or the second (right and above).
    QLabel* CoordinateLabel(bool secondSet, int i) const { return labels_[std::size_t((secondSet ? 16 : 0) + i - 1)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QLabel*, 32> labels_{};
};
