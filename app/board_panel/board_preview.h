#pragma once
// A small board with its rank numbers and file letters that shows a look before it is
// taken: a sample position with its last move and a check, in the chosen colours.

#include <QWidget>
#include <array>

#include "app/board_panel/board_appearance.h"

class QLabel;
class TBrett;

class TBoardPreview : public QWidget {
public:
    explicit TBoardPreview(QWidget* parent = nullptr);

    void Show(const TBoardAppearance& appearance);
    TBrett& Board() { return *board_; }
    // File letter 0..7 (a..h) below the board.
    const QLabel& FileLetter(int file) const { return *files_[std::size_t(file)]; }

private:
    TBrett* board_ = nullptr;
    std::array<QLabel*, 8> files_{};
};
