#include "sim/BoardHit.h"

#include "sim/ScreenArt.h"

namespace sim {

bool BlockAt(POINT pic, int& row, int& col) {
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kCols; ++c) {
            POINT a = CellCentre(r, c);
            POINT b = CellCentre(r + 1, c + 1);
            // Twice the distance to the meeting point, to stay in integers
            // (the meeting point lies between pixels when the pitch is odd).
            int dx = 2 * pic.x - (a.x + b.x);
            int dy = 2 * pic.y - (a.y + b.y);
            if (dx >= -2 * kBlockHitReach && dx <= 2 * kBlockHitReach && dy >= -2 * kBlockHitReach &&
                dy <= 2 * kBlockHitReach) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

}  // namespace sim
