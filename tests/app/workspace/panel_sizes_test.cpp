// The sizes of the two arrangements for rooms from a small laptop to a portrait screen:
// whole squares for the board, what is left to the list and the notation, nothing lost.
#include <gtest/gtest.h>

#include "app/board_panel/board_layout.h"
#include "app/workspace/panel_sizes.h"

namespace {

struct Case {
    QSize room;
    TPanelSizes sizes;
};

void ExpectSizes(const TPanelSizes& got, const TPanelSizes& want, QSize room) {
    const std::string at = std::to_string(room.width()) + "x" + std::to_string(room.height());
    EXPECT_EQ(got.BoardSide, want.BoardSide) << at;
    EXPECT_EQ(got.ListHeight, want.ListHeight) << at;
    EXPECT_EQ(got.RightWidth, want.RightWidth) << at;
    EXPECT_EQ(got.NotationHeight, want.NotationHeight) << at;
    EXPECT_EQ(got.AnalysisHeight, want.AnalysisHeight) << at;
    EXPECT_EQ((got.BoardSide - BoardMargin) % 8, 0) << at << ": whole squares";
}

TEST(PanelSizes, DefaultLayoutForEachRoom) {
    const Case cases[] = {
        {{1024, 480}, {344, 130, 674, 202, 136}},      // 1024 x 600 less menus and status bar
        {{1280, 680}, {496, 178, 778, 294, 196}},      // 1280 x 800
        {{1920, 960}, {704, 250, 1210, 418, 280}},     // 1920 x 1080
        {{2560, 1320}, {968, 346, 1586, 577, 385}},    // 2560 x 1440
        {{1080, 1800}, {744, 1050, 330, 442, 296}},    // portrait: the width decides
        {{600, 300}, {184, 110, 410, 106, 72}},        // smaller than any screen
    };
    for (const Case& c : cases) {
        const TPanelSizes sizes = DefaultPanelSizes(c.room);
        ExpectSizes(sizes, c.sizes, c.room);
        // The board, the list and the notation share the room between them.
        EXPECT_EQ(sizes.BoardSide + PanelGap + sizes.RightWidth, c.room.width());
        if (sizes.ListHeight > 110) {
            EXPECT_EQ(sizes.BoardSide + PanelGap + sizes.ListHeight, c.room.height());
        }
        EXPECT_EQ(sizes.NotationHeight + PanelGap + sizes.AnalysisHeight, sizes.BoardSide);
    }
}

TEST(PanelSizes, TabbedLayoutGivesTheBoardTheWholeHeight) {
    const Case cases[] = {
        {{1024, 480}, {480, 0, 538, 284, 190}},
        {{1920, 960}, {960, 0, 954, 572, 382}},
        {{1080, 1800}, {744, 0, 330, 1076, 718}},
    };
    for (const Case& c : cases) ExpectSizes(TabbedPanelSizes(c.room), c.sizes, c.room);
}

}  // namespace
