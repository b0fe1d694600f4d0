// GoogleTest checks shared by the end-to-end tests' judgements of a record.
#pragma once
#include <gtest/gtest.h>

#include "tests/e2e/RecordFacts.h"

namespace e2e {

// One failure per click that hit neither a button nor the board.
inline void ExpectNoStrayClicks(const RecordFacts& f) {
    for (const auto& stray : f.StrayClicks())
        ADD_FAILURE() << "stray click at (" << stray.x << ", " << stray.y << ") on " << stray.screen << " at "
                      << stray.t << " ms";
}

// Every board click turned its block, and every turn came from a click.
inline void ExpectEveryBoardClickTurned(const RecordFacts& f) {
    EXPECT_EQ(f.UnturnedBlocks(), 0) << "board clicks that turned nothing";
    EXPECT_EQ(static_cast<int>(f.rotates.size()), f.ClicksOn("block"));
}

}  // namespace e2e
