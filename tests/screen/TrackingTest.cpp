// A located game followed as its window moves and resizes, and the user's
// held mouse button taking precedence over locating, scanning and clicking.
#include "tests/screen/ScreenFixture.h"

namespace {

using namespace screentest;

void PrimaryButton(bool down) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(INPUT));
    Settle(50);
}

TEST_F(ScreenTest, MovedWindowIsTrackedAndAResizeStartsAColdSearch) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start title", "screen_tracking.jsonl"));
    GameScreen screen;
    ASSERT_EQ(ScanUntilLocated(screen), "X..........");
    const POINT origin = screen.m_origin;
    RECT r = simtest::WindowRect(game.hwnd());
    const POINT moves[] = {{37, 23}, {-20, 41}};
    for (const POINT m : moves) {
        r = simtest::WindowRect(game.hwnd());
        SetWindowPos(game.hwnd(), nullptr, r.left + m.x, r.top + m.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Settle(150);
        ASSERT_TRUE(screen.LocateGame());
        EXPECT_EQ(searchRegionCounter, 7);
        // Window coordinates: the origin stays where it was in the window,
        // so on the screen it follows the window.
        EXPECT_EQ(screen.m_origin.x, origin.x);
        EXPECT_EQ(screen.m_origin.y, origin.y);
        EXPECT_EQ(gameWndRect.left, r.left + m.x);
        EXPECT_EQ(gameWndRect.top, r.top + m.y);
    }
    // One pixel wider or higher: that very call searches one of the six parts.
    for (const SIZE grow : {SIZE{1, 0}, SIZE{0, 1}}) {
        for (int i = 0; i < 7 && !gameLocated; ++i) screen.LocateGame();
        ASSERT_TRUE(screen.LocateGame());
        ASSERT_EQ(searchRegionCounter, 7);
        r = simtest::WindowRect(game.hwnd());
        SetWindowPos(game.hwnd(), nullptr, 0, 0, r.right - r.left + grow.cx, r.bottom - r.top + grow.cy,
                     SWP_NOMOVE | SWP_NOZORDER);
        Settle(150);
        screen.LocateGame();
        EXPECT_GE(searchRegionCounter, 1);
        EXPECT_LE(searchRegionCounter, 6);
    }
    game.Stop();
}

TEST_F(ScreenTest, HeldButtonRepeatsTheLastAnswersAndChangesNothing) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start inter1", "screen_held.jsonl"));
    GameScreen screen;
    autoPlayOn = 1;
    ASSERT_EQ(ScanUntilLocated(screen), ".X.........");
    const POINT origin = screen.m_origin;
    const RECT region = screen.m_regions[1];
    const HBITMAP capture = lastCapture;
    const int counter = searchRegionCounter;
    const HGDIOBJ picture = gMarkerImages[1].GetSafeHandle();
    const size_t clicks = game.Count("click");

    PrimaryButton(true);
    EXPECT_TRUE(screen.LocateGame());
    EXPECT_EQ(currentScreenKind, SCREEN_NONE);
    EXPECT_EQ(std::string(screen.Scan().GetString()), ".X.........");
    EXPECT_EQ(lastCapture, capture) << "a capture was made";
    EXPECT_EQ(searchRegionCounter, counter);
    EXPECT_EQ(screen.m_origin.x, origin.x);
    EXPECT_EQ(screen.m_regions[1].left, region.left);
    EXPECT_EQ(gMarkerImages[1].GetSafeHandle(), picture);
    SetForegroundWindow(game.hwnd());
    EXPECT_TRUE(screen.PlayActions({1}));
    // Held over a cold search, the answer stays "not located".
    gameLocated = false;
    EXPECT_FALSE(screen.LocateGame());
    gameLocated = true;
    PrimaryButton(false);
    Settle(100);
    EXPECT_EQ(game.Count("click"), clicks) << "clicked while the button was held";

    // Released, the scan reads the screen again.
    EXPECT_EQ(std::string(screen.Scan().GetString()), ".X.........");
    EXPECT_NE(lastCapture, capture);
    game.Stop();
}

}  // namespace
