/*
 * Size and position arithmetic for the board panel, working on plain numbers and sizes without
 * touching a widget.
 */
#include "app/board_panel/board_layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/brett.h"

int SquareSizeForSplitter(int splitterLeft) {
    static constexpr std::array<int, 13> sizes = {80, 72, 64, 58, 54, 49, 45, 40, 37, 33, 29, 25, 21};
    // The distance is taken as absolute and split into eight squares: 400 gives |400-32|/8 = 46,
    // and the first step not above it is 45.
    const int fit = std::abs(splitterLeft - BoardMargin) / 8;
    for (const int size : sizes)
        if (size <= fit) return size;
    return 16;
}

int SquareSizeForRoom(QSize room, int largest, bool stepped) {
    const int side = std::min(room.width(), room.height());
    // The side handed on is at least BoardMargin, so a tiny room cannot turn into a large distance
    // through the absolute value.
    if (stepped) return SquareSizeForSplitter(std::max(side, BoardMargin));
    // Room 500×600 gives (500-32)/8 = 58, kept between 16 and the larger of largest and 16.
    return std::clamp((side - BoardMargin) / 8, SmallestSquareSize, std::max(largest, SmallestSquareSize));
}

int LargestSquareSizeForScreen(QSize screen) {
    const int side = std::min(screen.width(), screen.height());
    return std::clamp((side - BoardMargin) / 8, SmallestSquareSize, TBrett::MaxGroesse);
}

TFigurenset PieceSetForSquareSize(int size) {
    // Sets are scanned in enum order from F32 to WinboardF80; the first whose piece size matches
    // is returned.
    for (int set = int(TFigurenset::F32); set <= int(TFigurenset::WinboardF80); ++set)
        if (PieceSizeOf(TFigurenset(set)) == size)
            return TFigurenset(set);
    return TFigurenset::WinboardF40;
}

QPoint CoordinateLabelPos(bool secondSet, int i, int s, QSize boardSize, QSize labelSize) {
    constexpr int m = BoardMargin;
    const int w = labelSize.width(), h = labelSize.height();
    // Labels 1 to 8 are centred on row i-1, left of the board or right of it; labels 9 to 16 are
    // centred on column i-9, below or above.
    if (i <= 8) {
        const int top = m / 2 + (i - 1) * s + s / 2 - h / 2;
        return {secondSet ? boardSize.width() + m / 2 + m / 4 - w / 2 : m / 4 - w / 2, top};
    }
    const int left = m / 2 + (i - 9) * s + s / 2 - w / 2;
    return {left, secondSet ? m / 4 - h / 2 : boardSize.height() + m / 2 + m / 4 - h / 2};
}

QVector<int> ListHeaderWidths(int headerWidth) {
    // Fixed fractions of the width: 840 gives 70, 168, 168, 280, 60 and 93.
    return {headerWidth / 12, headerWidth / 5, headerWidth / 5, headerWidth / 3, headerWidth / 14, headerWidth / 9};
}
