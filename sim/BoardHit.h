// Where a click on the board screen lands: which 2 x 2 block it turns.
#pragma once
#include <windows.h>

namespace sim {

// How far (each axis, in pixels) a click may land from the point where the
// four cells of a block meet and still turn that block.
const int kBlockHitReach = 10;

// The block (top-left cell row and column, 0..6) whose meeting point lies
// within kBlockHitReach of the picture point; false when none does.
bool BlockAt(POINT picture, int& row, int& col);

}  // namespace sim
