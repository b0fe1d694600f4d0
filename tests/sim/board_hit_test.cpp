// Where clicks on the board screen land: the assistant clicks within a few
// pixels of the point where four cells meet, and that must turn exactly
// the block it meant.
#include <gtest/gtest.h>

#include "sim/BoardHit.h"
#include "sim/ScreenArt.h"

namespace {

TEST(BoardHit, EveryPointTheAssistantMayClickTurnsItsBlock) {
    // The move point is the anchor cell's centre + (23, 23); the click lands
    // from 3 px left of / above it to 2 px right of / below it.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            POINT anchor = sim::CellCentre(r, c);
            for (int dy = -3; dy <= 2; ++dy) {
                for (int dx = -3; dx <= 2; ++dx) {
                    int row = -1, col = -1;
                    POINT p{anchor.x + 23 + dx, anchor.y + 23 + dy};
                    ASSERT_TRUE(sim::BlockAt(p, row, col)) << r << "," << c << " +" << dx << "," << dy;
                    EXPECT_EQ(row, r);
                    EXPECT_EQ(col, c);
                }
            }
        }
    }
}

TEST(BoardHit, PointsAwayFromAMeetingPointTurnNothing) {
    struct Case {
        int dx, dy;   // from the anchor cell's centre
        bool hit;
    } cases[] = {
        {0, 0, false},    // a cell centre
        {13, 23, false},  // 10.5 px left of the meeting point
        {14, 23, true},   // 9.5 px left
        {33, 23, true},   // 9.5 px right
        {34, 23, false},  // 10.5 px right
        {23, 13, false},  {23, 34, false}, {14, 33, true},
    };
    POINT anchor = sim::CellCentre(3, 4);
    for (const Case& k : cases) {
        int row = -1, col = -1;
        bool hit = sim::BlockAt(POINT{anchor.x + k.dx, anchor.y + k.dy}, row, col);
        EXPECT_EQ(hit, k.hit) << k.dx << "," << k.dy;
        if (hit) {
            EXPECT_EQ(row, 3);
            EXPECT_EQ(col, 4);
        }
    }
    // Beyond the last row and column there is no block.
    POINT last = sim::CellCentre(7, 7);
    int row, col;
    EXPECT_FALSE(sim::BlockAt(POINT{last.x + 23, last.y + 23}, row, col));
    POINT first = sim::CellCentre(0, 0);
    EXPECT_FALSE(sim::BlockAt(POINT{first.x - 24, first.y - 24}, row, col));
}

}  // namespace
