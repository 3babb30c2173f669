#pragma once
// The sizes of the two arrangements of the window's panels around the board, for the room
// between the toolbar and the status bar. The default: the board on the left, the
// notation right of it with the analysis under it, the game list below both. The tabs:
// the list and the notation as tabs right of the board, the analysis under them.

#include <QSize>

struct TPanelSizes {
    int BoardSide = 0;       // the board's room, both ways, its coordinates included
    int ListHeight = 0;      // the list below the board and the right column (default only)
    int RightWidth = 0;      // the column right of the board
    int NotationHeight = 0;  // the notation (or the tabs) in that column
    int AnalysisHeight = 0;  // the analysis under it
};

// Room the dock separators take between two panels.
inline constexpr int PanelGap = 6;

TPanelSizes DefaultPanelSizes(QSize room);
TPanelSizes TabbedPanelSizes(QSize room);
