#pragma once
// The arithmetic of the board panel: square size from the room it has, the piece set for
// a square size, where the coordinate labels stand, and the game list's column widths.

#include <QPoint>
#include <QSize>
#include <QVector>

#include "board/piece_set.h"

// Margin around the board inside its framed panel; the board sits at half of it.
inline constexpr int BoardMargin = 32;

// The smallest square size the panel shows.
inline constexpr int SmallestSquareSize = 16;

// The square size for a splitter at splitterLeft: the largest standard size whose eight
// squares fit into |splitterLeft - 32|, or 16. These steps are the sizes a user strip
// bitmap is drawn at.
int SquareSizeForSplitter(int splitterLeft);

// The largest square size whose board and coordinate margin fit into room (both ways),
// from SmallestSquareSize up to largest; stepped: one of the splitter's steps instead.
int SquareSizeForRoom(QSize room, int largest, bool stepped);

// The largest square size for a board on a screen of that size: the board with its
// margin as tall as the screen's shorter side, within what the board widget takes.
int LargestSquareSizeForScreen(QSize screen);

// The set of that size; F32 for 32; WinboardF40 for sizes without a set of their own.
TFigurenset PieceSetForSquareSize(int size);

// Top-left of coordinate label i (1..16: "8".."1", then "A".."H") of the first set
// (left and below the board) or the second (right and above), for square size s, a board
// of boardSize and a label of labelSize.
QPoint CoordinateLabelPos(bool secondSet, int i, int s, QSize boardSize, QSize labelSize);

// The six column widths of the game list header for a header of that width.
QVector<int> ListHeaderWidths(int headerWidth);
