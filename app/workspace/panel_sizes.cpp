#include "app/workspace/panel_sizes.h"

#include <algorithm>

#include "app/board_panel/board_layout.h"

namespace {

constexpr double ListShare = 0.26;      // of the room's height, in the default layout
constexpr int LeastListHeight = 110;    // the header and four rows
constexpr double LeastRightShare = 0.3;  // of the room's width, for the notation
constexpr int LeastRightWidth = 260;
constexpr double NotationShare = 0.6;   // of the right column, the rest for the analysis

// The largest board side up to side that holds whole squares, so that no band is left.
int WholeSquares(int side) {
    const int squares = std::max((side - BoardMargin) / 8, SmallestSquareSize);
    return 8 * squares + BoardMargin;
}

int LeastRight(QSize room) { return std::max(LeastRightWidth, int(room.width() * LeastRightShare)); }

void SplitRightColumn(TPanelSizes& sizes, int height) {
    sizes.NotationHeight = int((height - PanelGap) * NotationShare);
    sizes.AnalysisHeight = std::max(0, height - PanelGap - sizes.NotationHeight);
}

}  // namespace

TPanelSizes DefaultPanelSizes(QSize room) {
    TPanelSizes sizes;
    const int list = std::max(LeastListHeight, int(room.height() * ListShare));
    const int side = std::min(room.height() - list - PanelGap, room.width() - LeastRight(room) - PanelGap);
    sizes.BoardSide = WholeSquares(side);
    // What the board does not take goes to the list and the notation.
    sizes.ListHeight = std::max(LeastListHeight, room.height() - sizes.BoardSide - PanelGap);
    sizes.RightWidth = std::max(0, room.width() - sizes.BoardSide - PanelGap);
    SplitRightColumn(sizes, sizes.BoardSide);
    return sizes;
}

TPanelSizes TabbedPanelSizes(QSize room) {
    TPanelSizes sizes;
    sizes.BoardSide = WholeSquares(std::min(room.height(), room.width() - LeastRight(room) - PanelGap));
    sizes.RightWidth = std::max(0, room.width() - sizes.BoardSide - PanelGap);
    SplitRightColumn(sizes, room.height());
    return sizes;
}
