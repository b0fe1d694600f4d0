// Synthetic clicks received by a real window, waits, window helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "TestImages.h"
#include "TestWindow.h"
#include "toolkit/Input.h"

using testimg::Picture;
using testwin::Window;

namespace {

// Where a move aimed at screen point p lands: the absolute coordinates that
// MoveCursorAbsolute sends, mapped back the way the system maps them over
// the desktop (x = left + (dx * width >> 16), rounding down).
POINT Landing(POINT p, RECT desktop) {
    const POINT d = AbsoluteMouseCoords(p.x, p.y, desktop);
    const long long w = desktop.right - desktop.left, h = desktop.bottom - desktop.top;
    return POINT{desktop.left + static_cast<LONG>((d.x * w) >> 16),
                 desktop.top + static_cast<LONG>((d.y * h) >> 16)};
}
POINT Landing(POINT p) { return Landing(p, VirtualDesktopRect()); }

// The point ClickInRect will pick after srand(seed): the same two draws.
POINT PredictedPoint(unsigned seed, RECT r) {
    std::srand(seed);
    POINT p;
    const int w = r.right - r.left, h = r.bottom - r.top;
    p.x = (w > 0 ? std::rand() % w : 0) + r.left;
    p.y = (h > 0 ? std::rand() % h : 0) + r.top;
    std::srand(seed);
    return p;
}

const int kWinX = 100, kWinY = 120;

class Clicks : public ::testing::Test {
protected:
    void SetUp() override { SetSwap(false); }
    void TearDown() override { SetSwap(false); }
    static void SetSwap(bool on) {
        SystemParametersInfoA(SPI_SETMOUSEBUTTONSWAP, on ? TRUE : FALSE, nullptr, 0);
    }
};

}  // namespace

TEST(InputMaths, AbsoluteCoordinatesAndGeometry) {
    // A single 1920 x 1080 monitor: the desktop is the primary screen.
    struct Case { int x, y, dx, dy; };
    for (Case c : {Case{960, 540, 32784, 32797}, Case{0, 0, 0, 0}, Case{1919, 1079, 65535, 65535}}) {
        const POINT d = AbsoluteMouseCoords(c.x, c.y, RECT{0, 0, 1920, 1080});
        EXPECT_EQ(d.x, c.dx);
        EXPECT_EQ(d.y, c.dy);
    }
    const POINT one = AbsoluteMouseCoords(0, 0, RECT{0, 0, 1, 1});  // no division by zero
    EXPECT_EQ(one.x, 0);

    EXPECT_TRUE(IsSamePoint(POINT{3, -4}, POINT{3, -4}));
    EXPECT_FALSE(IsSamePoint(POINT{3, -4}, POINT{3, 4}));
    EXPECT_FALSE(IsSamePoint(POINT{2, 4}, POINT{3, 4}));
    EXPECT_FLOAT_EQ(GetPointDistance(POINT{0, 0}, POINT{3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(GetPointDistance(POINT{10, 10}, POINT{10, 10}), 0.0f);
    EXPECT_FLOAT_EQ(GetPointDistance(POINT{-1, -1}, POINT{0, 0}), 1.4142135f);

    const RECT o = MoveRectToOrigin(RECT{10, 20, 30, 45});
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, 0);
    EXPECT_EQ(o.right, 20);
    EXPECT_EQ(o.bottom, 25);
    const RECT x = OffsetRectX(RECT{1, 2, 3, 4}, -5);
    EXPECT_EQ(x.left, -4);
    EXPECT_EQ(x.right, -2);
    EXPECT_EQ(x.top, 2);
    const RECT y = OffsetRectY(RECT{1, 2, 3, 4}, 7);
    EXPECT_EQ(y.top, 9);
    EXPECT_EQ(y.bottom, 11);
    EXPECT_EQ(y.left, 1);
}

TEST(InputMaths, AbsoluteCoordinatesReachEveryMonitor) {
    // Monitors in screen coordinates, the primary first at (0, 0).
    struct Layout {
        const char* name;
        std::vector<RECT> monitors;
    };
    const Layout layouts[] = {
        {"single", {{0, 0, 1920, 1080}}},
        {"second left", {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}}},
        {"second right", {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}},
        {"second above", {{0, 0, 1920, 1080}, {0, -1024, 1280, 0}}},
        {"second above, off to the left", {{0, 0, 1280, 1024}, {-400, -768, 624, 0}}},
        {"left and right", {{0, 0, 1280, 1024}, {-1024, 100, 0, 868}, {1280, -200, 2560, 824}}},
    };
    for (const Layout& l : layouts) {
        RECT desk = l.monitors[0];
        for (const RECT& m : l.monitors) UnionRect(&desk, &desk, &m);
        // The desktop's top-left pixel is the start of the range.
        const POINT first = AbsoluteMouseCoords(desk.left, desk.top, desk);
        EXPECT_EQ(first.x, 0) << l.name;
        EXPECT_EQ(first.y, 0) << l.name;
        for (const RECT& m : l.monitors) {
            // Every column and row of the monitor lands on itself or, by the
            // system's rounding down, one pixel before it.
            for (int x = m.left; x < m.right; ++x) {
                const POINT at = Landing(POINT{x, m.top}, desk);
                ASSERT_TRUE(at.x == x || at.x == x - 1) << l.name << ": x " << x << " -> " << at.x;
            }
            for (int y = m.top; y < m.bottom; ++y) {
                const POINT at = Landing(POINT{m.left, y}, desk);
                ASSERT_TRUE(at.y == y || at.y == y - 1) << l.name << ": y " << y << " -> " << at.y;
            }
        }
    }
}

TEST_F(Clicks, LandInsideTheRectangleNeverOnItsRightOrBottomEdge) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    ASSERT_NE(win.hwnd(), nullptr);
    struct Case { RECT r; };
    const Case cases[] = {
        {{100, 50, 106, 56}}, {{0, 0, 2, 2}}, {{250, 150, 251, 151}},  // 1 x 1: only (250, 150)
        {{10, 120, 290, 190}}, {{37, 41, 40, 44}},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        for (int k = 0; k < 6; ++k, ++seed) {
            const POINT aim = PredictedPoint(seed, c.r);
            ASSERT_GE(aim.x, c.r.left);
            ASSERT_LT(aim.x, c.r.right);
            ASSERT_GE(aim.y, c.r.top);
            ASSERT_LT(aim.y, c.r.bottom);
            win.clicks.clear();
            ASSERT_TRUE(ClickInWindowRect(win.hwnd(), c.r, MOUSE_PRIMARY, FALSE, 0, 0));
            ASSERT_TRUE(win.WaitForClicks(1)) << "no click arrived, seed " << seed;
            const testwin::Click got = win.clicks.front();
            EXPECT_EQ(got.message, UINT(WM_LBUTTONDOWN));
            // The system may round the absolute position down by one pixel.
            const POINT land = Landing(POINT{kWinX + aim.x, kWinY + aim.y});
            EXPECT_EQ(got.at.x, land.x - kWinX) << "seed " << seed;
            EXPECT_EQ(got.at.y, land.y - kWinY) << "seed " << seed;
            EXPECT_LT(got.at.x, c.r.right);
            EXPECT_LT(got.at.y, c.r.bottom);
            EXPECT_GE(got.at.x, c.r.left - 1);
            EXPECT_GE(got.at.y, c.r.top - 1);
        }
    }
}

namespace {

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT r, LPARAM list) {
    reinterpret_cast<std::vector<RECT>*>(list)->push_back(*r);
    return TRUE;
}

}  // namespace

// A window on each monitor gets the click where it was aimed, also on
// monitors left of or above the primary one (negative coordinates). With
// KORR_EXPECT_MONITORS set, the display must show at least that many.
TEST_F(Clicks, LandOnTheWindowOnEveryMonitor) {
    std::vector<RECT> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    ASSERT_FALSE(monitors.empty());
    if (const char* expected = std::getenv("KORR_EXPECT_MONITORS")) {
        ASSERT_GE(static_cast<int>(monitors.size()), std::atoi(expected))
            << "the display shows fewer monitors";
    }
    // Away from the left and top edge, which the rounding down may miss by a pixel.
    const RECT rects[] = {{1, 1, 3, 3}, {150, 100, 151, 101}, {10, 10, 290, 190}, {296, 196, 300, 200}};
    unsigned seed = 100;
    for (const RECT& m : monitors) {
        const POINT origin = {m.left + 50, m.top + 40};
        Window win(origin.x, origin.y, Picture(300, 200, RGB(200, 200, 200)));
        ASSERT_NE(win.hwnd(), nullptr);
        for (const RECT& r : rects) {
            for (int k = 0; k < 3; ++k, ++seed) {
                const POINT aim = PredictedPoint(seed, r);
                win.clicks.clear();
                ASSERT_TRUE(ClickInWindowRect(win.hwnd(), r, MOUSE_PRIMARY, FALSE, 0, 0));
                ASSERT_TRUE(win.WaitForClicks(1)) << "no click on the monitor at " << m.left << "," << m.top;
                const POINT got = win.clicks.front().at;
                const POINT land = Landing(POINT{origin.x + aim.x, origin.y + aim.y});
                EXPECT_EQ(got.x, land.x - origin.x) << "monitor " << m.left << "," << m.top << ", seed " << seed;
                EXPECT_EQ(got.y, land.y - origin.y) << "monitor " << m.left << "," << m.top << ", seed " << seed;
                EXPECT_NEAR(got.x, aim.x, 1) << "monitor " << m.left << "," << m.top;
                EXPECT_NEAR(got.y, aim.y, 1) << "monitor " << m.left << "," << m.top;
            }
        }
    }
}

TEST_F(Clicks, EmptyRectangleClicksItsCorner) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    for (RECT r : {RECT{40, 60, 40, 60}, RECT{40, 60, 30, 50}}) {
        win.clicks.clear();
        ASSERT_TRUE(ClickInWindowRect(win.hwnd(), r, MOUSE_PRIMARY, FALSE, 0, 0));
        ASSERT_TRUE(win.WaitForClicks(1));
        const POINT land = Landing(POINT{kWinX + 40, kWinY + 60});
        EXPECT_EQ(win.clicks[0].at.x, land.x - kWinX);
        EXPECT_EQ(win.clicks[0].at.y, land.y - kWinY);
    }
}

TEST_F(Clicks, ButtonsAndDoubleClick) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    struct Case { int button; UINT down, up; };
    for (Case c : {Case{MOUSE_PRIMARY, WM_LBUTTONDOWN, WM_LBUTTONUP},
                   Case{MOUSE_SECONDARY, WM_RBUTTONDOWN, WM_RBUTTONUP},
                   Case{MOUSE_MIDDLE, WM_MBUTTONDOWN, WM_MBUTTONUP},
                   Case{7, WM_RBUTTONDOWN, WM_RBUTTONUP}}) {
        win.clicks.clear();
        win.ups.clear();
        ASSERT_TRUE(ClickInWindowRect(win.hwnd(), RECT{50, 50, 60, 60}, c.button, FALSE, 0, 0));
        ASSERT_TRUE(win.WaitForClicks(1)) << "button " << c.button;
        testwin::Window::Settle(30);
        EXPECT_EQ(win.clicks[0].message, c.down) << "button " << c.button;
        ASSERT_EQ(win.ups.size(), 1u);
        EXPECT_EQ(win.ups[0], c.up);
    }
    win.clicks.clear();
    ASSERT_TRUE(ClickInRect(win.hwnd(), RECT{50, 50, 60, 60}, MOUSE_PRIMARY, FALSE, TRUE, 0, 0));
    win.WaitForClicks(2);
    // The second press of a double click may arrive as WM_LBUTTONDBLCLK (no
    // CS_DBLCLKS here, so it stays a press).
    EXPECT_EQ(win.clicks.size(), 2u);
}

TEST_F(Clicks, RestoreReturnsTheCursor) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    const int homeX = 700, homeY = 600;
    MoveCursorAbsolute(homeX, homeY);
    testwin::Window::Settle(50);
    POINT before;
    GetCursorPos(&before);
    ASSERT_TRUE(ClickInWindowRect(win.hwnd(), RECT{10, 10, 20, 20}, MOUSE_PRIMARY, TRUE, 5, 0));
    ASSERT_TRUE(win.WaitForClicks(1));
    testwin::Window::Settle(50);
    POINT after;
    GetCursorPos(&after);
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
    EXPECT_NEAR(before.x, homeX, 1);
}

// The question before the press is asked once, after the wait, with the
// cursor on the point; a "no" presses nothing and still puts the cursor back.
TEST_F(Clicks, PressOnlyWhenStillWanted) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "wanted" : "not wanted");
        win.clicks.clear();
        MoveCursorAbsolute(700, 600);
        testwin::Window::Settle(50);
        POINT before;
        GetCursorPos(&before);
        const RECT r{40, 30, 46, 36};
        const POINT p = PredictedPoint(77, r);
        int asked = 0;
        POINT cursor{};
        DWORD waited = 0;
        const DWORD start = GetTickCount();
        EXPECT_EQ(ClickInWindowRect(win.hwnd(), r, MOUSE_PRIMARY, TRUE, 5, 50,
                                    [&] {
                                        ++asked;
                                        waited = GetTickCount() - start;
                                        GetCursorPos(&cursor);
                                        return wanted;
                                    }),
                  wanted);
        EXPECT_EQ(asked, 1);
        EXPECT_GE(waited, 45u) << "asked after the wait before pressing";
        RECT wr;
        GetWindowRect(win.hwnd(), &wr);
        EXPECT_NEAR(cursor.x, wr.left + p.x, 1);
        EXPECT_NEAR(cursor.y, wr.top + p.y, 1);
        if (wanted) {
            EXPECT_TRUE(win.WaitForClicks(1));
        } else {
            testwin::Window::Settle(150);
            EXPECT_TRUE(win.clicks.empty());
        }
        testwin::Window::Settle(50);
        POINT after;
        GetCursorPos(&after);
        EXPECT_NEAR(after.x, before.x, 1);
        EXPECT_NEAR(after.y, before.y, 1);
    }
}

TEST_F(Clicks, ClosedWindowSendsNothing) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    Window other(kWinX, kWinY, Picture(300, 200, RGB(100, 100, 100)));  // would catch a stray click
    const HWND gone = win.hwnd();
    win.Destroy();
    MoveCursorAbsolute(900, 700);
    testwin::Window::Settle(50);
    POINT before;
    GetCursorPos(&before);
    // The point's two random numbers are drawn before the window is tested.
    std::srand(4242);
    std::rand();
    std::rand();
    const int third = std::rand();
    std::srand(4242);
    EXPECT_FALSE(ClickInWindowRect(gone, RECT{10, 10, 20, 20}, MOUSE_PRIMARY, FALSE, 0, 0));
    EXPECT_EQ(std::rand(), third);
    testwin::Window::Settle(100);
    POINT after;
    GetCursorPos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_TRUE(other.clicks.empty());
}

TEST_F(Clicks, SwappedButtonsKeepButtonZeroPrimary) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    SetSwap(true);
    ASSERT_NE(GetSystemMetrics(SM_SWAPBUTTON), 0) << "the swap setting did not take";

    // Record the physical button flags that reach the system.
    static std::vector<WPARAM> raw;
    raw.clear();
    HHOOK hook = SetWindowsHookExA(
        WH_MOUSE_LL,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            if (code == HC_ACTION && wp != WM_MOUSEMOVE) raw.push_back(wp);
            return CallNextHookEx(nullptr, code, wp, lp);
        },
        GetModuleHandleA(nullptr), 0);
    ASSERT_NE(hook, nullptr);

    struct Case { int button; WPARAM physicalDown; };
    for (Case c : {Case{MOUSE_PRIMARY, WM_RBUTTONDOWN}, Case{MOUSE_SECONDARY, WM_LBUTTONDOWN},
                   Case{MOUSE_MIDDLE, WM_MBUTTONDOWN},
                   Case{7, WM_LBUTTONDOWN}}) {  // any other button becomes 0 first
        raw.clear();
        win.clicks.clear();
        ASSERT_TRUE(ClickInWindowRect(win.hwnd(), RECT{30, 30, 40, 40}, c.button, FALSE, 0, 0));
        win.WaitForClicks(1);
        testwin::Window::Settle(30);
        ASSERT_FALSE(raw.empty()) << "button " << c.button;
        EXPECT_EQ(raw.front(), c.physicalDown) << "button " << c.button;
    }
    UnhookWindowsHookEx(hook);
    SetSwap(false);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
}

TEST_F(Clicks, MouseButtonStateFollowsTheSwap) {
    Window win(kWinX, kWinY, Picture(300, 200, RGB(200, 200, 200)));
    MoveCursorAbsolute(kWinX + 20, kWinY + 20);
    auto send = [](DWORD flags) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof(INPUT));
        testwin::Window::Settle(30);
    };
    struct Case { bool swap; DWORD down, up; bool primary; };
    for (Case c : {Case{false, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true},
                   Case{false, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false},
                   Case{true, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, true},
                   Case{true, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false}}) {
        SetSwap(c.swap);
        EXPECT_FALSE(IsMouseButtonDown(0));
        EXPECT_FALSE(IsMouseButtonDown(1));
        send(c.down);
        EXPECT_EQ(IsMouseButtonDown(0), c.primary) << "swap " << c.swap;
        EXPECT_EQ(IsMouseButtonDown(1), !c.primary) << "swap " << c.swap;
        send(c.up);
        EXPECT_FALSE(IsMouseButtonDown(0));
    }
}

// ------------------------------------------------------------------- waits

TEST(Waits, WaitPumpingDispatchesTimers) {
    Window win(300, 300, Picture(40, 40, RGB(1, 1, 1)));
    SetTimer(win.hwnd(), 1, 10, nullptr);
    const DWORD start = GetTickCount();
    WaitPumping(120);
    const DWORD elapsed = GetTickCount() - start;
    KillTimer(win.hwnd(), 1);
    EXPECT_GE(elapsed, 120u);
    EXPECT_GE(win.timerTicks, 1);
}

TEST(Waits, ZeroWaitReturnsWithoutPumping) {
    Window win(300, 300, Picture(40, 40, RGB(1, 1, 1)));
    PostMessageA(win.hwnd(), WM_APP, 0, 0);
    WaitPumping(0);
    EXPECT_EQ(win.appMessages, 0);
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, win.hwnd(), WM_APP, WM_APP, PM_NOREMOVE));
    PumpMessages();
    EXPECT_EQ(win.appMessages, 1);
}

TEST(Waits, PumpMessagesEmptiesTheQueueIncludingQuit) {
    Window win(300, 300, Picture(40, 40, RGB(1, 1, 1)));
    for (int i = 0; i < 3; ++i) PostMessageA(win.hwnd(), WM_APP, 0, 0);
    PostQuitMessage(0);
    PumpMessages();
    EXPECT_EQ(win.appMessages, 3);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
}

// ----------------------------------------------------------- window helpers

TEST(WindowHelpers, PointInWindowCountsTheExtraColumnAndRow) {
    Window win(200, 200, Picture(300, 200, RGB(5, 5, 5)));
    struct Case { int x, y; bool inside; };
    for (Case c : {Case{300, 200, true}, Case{0, 0, true}, Case{150, 100, true},
                   Case{301, 0, false}, Case{0, 201, false}, Case{-1, 0, false},
                   Case{0, -1, false}}) {
        EXPECT_EQ(IsPointInWindow(win.hwnd(), c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    const HWND h = win.hwnd();
    win.Destroy();
    EXPECT_FALSE(IsPointInWindow(h, 10, 10));
    EXPECT_FALSE(IsPointInWindow(nullptr, 0, 0));
}

TEST(WindowHelpers, TopLevelAncestor) {
    Window top(200, 200, Picture(100, 100, RGB(5, 5, 5)));
    const HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20,
                                       top.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    const HWND grandchild = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5,
                                            child, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(grandchild, nullptr);
    Window owned(250, 250, Picture(30, 30, RGB(5, 5, 5)), WS_POPUP, top.hwnd());
    EXPECT_EQ(GetTopLevelAncestor(grandchild), top.hwnd());
    EXPECT_EQ(GetTopLevelAncestor(child), top.hwnd());
    EXPECT_EQ(GetTopLevelAncestor(top.hwnd()), top.hwnd());
    EXPECT_EQ(GetTopLevelAncestor(owned.hwnd()), top.hwnd());  // climbs to the owner
    EXPECT_EQ(GetTopLevelAncestor(nullptr), nullptr);
    EXPECT_EQ(GetTopLevelAncestor(GetDesktopWindow()), GetDesktopWindow());
}

TEST(WindowHelpers, WindowCoordinatesToScreen) {
    // A framed window: window coordinates start at the frame, not the client area.
    Window win(210, 160, Picture(200, 150, RGB(5, 5, 5)), WS_OVERLAPPEDWINDOW);
    RECT r;
    ASSERT_TRUE(GetWindowRect(win.hwnd(), &r));
    POINT p = {5, 6};
    WindowToScreen(win.hwnd(), p);
    EXPECT_EQ(p.x, r.left + 5);
    EXPECT_EQ(p.y, r.top + 6);
    const POINT q = WindowPointToScreen(win.hwnd(), POINT{-2, 30});
    EXPECT_EQ(q.x, r.left - 2);
    EXPECT_EQ(q.y, r.top + 30);
}
