// The action player: clicks the marker regions and the move of an action
// list, pausing between actions while messages are still dispatched, and
// stopping as soon as auto play is off or the game window is not in front.
// A move is pressed only when the board still shows right before the press.
#include "screen/GameScreen.h"

#include <iterator>

#include "settings/Settings.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace {

// Region actions are marker positions 0 to 8; 9 and 10 have no region to
// click, and no other id means anything.
bool IsRegionAction(ActionId action) { return action >= STATUS_MARKER0 && action <= STATUS_CLASSIC; }

// Both corners in the window and a rectangle with room to click in.
bool CanClick(HWND window, const RECT& r)
{
    return r.right > r.left && r.bottom > r.top && IsPointInWindow(window, r.left, r.top) &&
           IsPointInWindow(window, r.right, r.bottom);
}

}  // namespace

bool GameScreen::BoardStillShows()
{
    RECT window;
    if (currentScreenKind != SCREEN_BOARD || !GetWindowRect(m_hGameWnd, &window)) return false;
    // The square the locator tracks the game in, on the screen.
    const POINT at{window.left + lastMatchPoint.x, window.top + lastMatchPoint.y};
    const RECT around{at.x - TRACK_HALF_SIDE, at.y - TRACK_HALF_SIDE, at.x + TRACK_HALF_SIDE, at.y + TRACK_HALF_SIDE};
    HBITMAP look = nullptr;
    HBITMAP corner = LoadResourceBitmap(IDB_BOARD_CORNER);
    const bool captured = CaptureScreenRegion(GetDesktopWindow(), around, look, false);
    const int tolerance = colourTolerance;
    colourTolerance = TOLERANCE_COMMON;
    POINT match{};
    const bool shows = captured && corner && FindTemplate(look, corner, match);
    colourTolerance = tolerance;
    if (look) DeleteObject(look);
    if (corner) DeleteObject(corner);
    return shows;
}

bool GameScreen::PlayActions(const ActionList& actions)
{
    if (!IsLocated() || IsMouseButtonDown(MOUSE_PRIMARY)) return true;
    const size_t count = actions.size();
    for (size_t i = 0; i < count; ++i) {
        const ActionId action = actions[i];
        if (!autoPlayOn) return true;
        if (action == STATUS_GAME_OVER && !alwaysPlayAgain && !playHintMode) return true;
        if (!IsForeground()) return true;

        if (IsRegionAction(action)) {
            const RECT r = m_regions[action];
            if (CanClick(m_hGameWnd, r)) ClickInWindowRect(m_hGameWnd, r, MOUSE_PRIMARY, TRUE, CLICK_WAIT_RESTORE_MS, 0);
        } else if (action == ACTION_PLAY_MOVE) {
            for (int m = 0; m < static_cast<int>(std::size(movePoints)); ++m) {
                // Where the board shows now: it may have moved since the search.
                const POINT p = MovePointNow(m);
                if (IsSamePoint(p, NO_POINT)) continue;
                const RECT r{p.x - MOVE_CLICK_HALF, p.y - MOVE_CLICK_HALF, p.x + MOVE_CLICK_HALF,
                             p.y + MOVE_CLICK_HALF};
                // The board may have gone since the scan (a Blitz clock ran
                // out): the press waits for a fresh look at it.
                if (CanClick(m_hGameWnd, r))
                    ClickInWindowRect(m_hGameWnd, r, MOUSE_PRIMARY, TRUE, CLICK_WAIT_RESTORE_MS,
                                      MOVE_CLICK_WAIT_PRESS_MS, [this] { return BoardStillShows(); });
            }
        }
        if (i + 1 < count) WaitPumping(static_cast<DWORD>(playSpeed) * PLAY_SPEED_UNIT_MS);
    }
    return true;
}
