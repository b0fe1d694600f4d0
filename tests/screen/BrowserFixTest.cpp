// The browser fixes: Ctrl+0 once per newly taken browser window, only after
// it has been the game window for 3000 ms and is in front; no keys for any
// other window; and the page-size fix that brings the stand-in's Chrome page
// to 848 x 600 and its Edge page to 520 px below the page marker, after which
// a page already right gets no resize; and none of it carried over to the
// next window taken once the game window is lost.
#include "tests/screen/OwnWindow.h"
#include "tests/screen/ScreenFixture.h"

namespace {

using namespace screentest;

// Locates with the window taken `sinceTaken` ms ago.
void LocateTakenAgo(GameScreen& screen, DWORD sinceTaken) {
    gameWndChangeTick = GetTickCount() - sinceTaken;
    screen.LocateGame();
    WaitPumping(80);
}

TEST_F(ScreenTest, ZoomResetOnlyForBrowsersOnlyOnceDueAndInFront) {
    const struct {
        const char* className;
        const char* childText;  // a descendant's text, or none
        bool browser;
    } cases[] = {
        {"IEFrame", nullptr, true},
        {"MozillaWindowClass", nullptr, true},
        {"Chrome_WidgetWin_1", nullptr, true},
        {"ApplicationFrameWindow", "Microsoft Edge", true},
        {"ApplicationFrameWindow", "Photos", false},
        {"KorrNotABrowser", nullptr, false},
    };
    const RECT at{80, 80, 80 + 600, 80 + 500};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        ResetScreenValues();
        OwnWindow frame(c.className, "A page", at);
        std::unique_ptr<OwnWindow> child;
        if (c.childText)
            child.reset(new OwnWindow("KorrTitleBar", c.childText, RECT{0, 0, 500, 30}, WS_CHILD | WS_VISIBLE,
                                      frame.hwnd()));
        SetFocus(frame.hwnd());
        GameScreen screen;
        screen.LocateGame();  // takes the window: its zoom reset is pending
        EXPECT_TRUE(browserFixPending);
        LocateTakenAgo(screen, 2900);
        EXPECT_TRUE(browserFixPending);
        EXPECT_EQ(frame.zooms(), 0) << "before 3000 ms";
        {
            // Another window in front: not yet.
            OwnWindow front("KorrSmallFront", "Front", RECT{900, 80, 1100, 280});
            LocateTakenAgo(screen, 5000);
            EXPECT_TRUE(browserFixPending);
        }
        SetForegroundWindow(frame.hwnd());
        SetFocus(frame.hwnd());
        LocateTakenAgo(screen, 3000);
        EXPECT_FALSE(browserFixPending);
        EXPECT_EQ(frame.zooms(), c.browser ? 1 : 0);
        LocateTakenAgo(screen, 60000);
        EXPECT_EQ(frame.zooms(), c.browser ? 1 : 0) << "a second time";
    }
}

// Key-down events of the 0 key that the stand-in recorded.
int ZeroKeys(Game& game) {
    int n = 0;
    for (const std::string& k : game.All("key"))
        if (FieldInt(k, "vk") == '0' && Field(k, "down") == "true") ++n;
    return n;
}

TEST_F(ScreenTest, StandInZoomResetAndPageFix) {
    for (const std::string mode : {"chrome", "edge"}) {
        SCOPED_TRACE(mode);
        ResetScreenValues();
        Game game;
        ASSERT_TRUE(game.Start("--window " + mode + " --start board --fixed", "screen_fix_" + mode + ".jsonl"));
        const size_t startResizes = game.Count("resize");
        GameScreen screen;
        screen.LocateGame();
        EXPECT_EQ(screen.m_hGameWnd, game.hwnd());
        LocateTakenAgo(screen, 2900);
        Settle(150);
        EXPECT_EQ(ZeroKeys(game), 0);
        SetForegroundWindow(game.hwnd());
        LocateTakenAgo(screen, 3000);
        ASSERT_FALSE(game.WaitFor("zoom", 1).empty()) << "no zoom reset reached the stand-in";
        EXPECT_EQ(FieldInt(game.All("zoom").back(), "percent"), 100);
        Settle(150);

        // The page fix follows from the marker seen at the right edge; a few
        // calls settle it, after which nothing is resized any more.
        for (int i = 0; i < 6; ++i) {
            screen.LocateGame();
            Settle(120);
        }
        std::vector<std::string> resizes = game.All("resize");
        resizes.erase(resizes.begin(), resizes.begin() + static_cast<long>(startResizes));
        ASSERT_FALSE(resizes.empty());
        ASSERT_TRUE(pageMarkerSeen);
        const POINT page = FieldPair(resizes.back(), "page");
        EXPECT_EQ(page.x, 848);
        if (mode == "chrome") {
            EXPECT_EQ(page.y, 600);
            EXPECT_EQ(resizes.size(), 2u) << "height (5 px too wide), then width";
            EXPECT_EQ(FieldPair(resizes.front(), "page").x, 853);
        } else {
            const POINT pageAt = FieldPair(game.All("layout").back(), "page_at");
            EXPECT_EQ(page.y, pageMarkerPoint.y - pageAt.y + 520);
        }
        const size_t settled = game.Count("resize");
        for (int i = 0; i < 3; ++i) {
            screen.LocateGame();
            Settle(60);
        }
        EXPECT_EQ(game.Count("resize"), settled) << "a page already right was resized";
        EXPECT_EQ(ZeroKeys(game), 1);
        EXPECT_TRUE(gameLocated);
        EXPECT_EQ(currentScreenKind, SCREEN_BOARD);
        game.Stop();
    }
}

// What the locator saw of the game's page belongs to the game's window: once
// the stand-in's Chrome window (its page marker seen) is closed or minimised,
// or another window is taken before the game was found in it, the next
// Chrome window taken is not resized to the game's page size.
TEST_F(ScreenTest, PageFixIsNotCarriedToTheNextWindowTaken) {
    enum class Loss { Closed, Minimised, Covered };
    const struct {
        const char* name;
        Loss loss;
        const char* args;
    } cases[] = {
        {"game window closed", Loss::Closed, "--zoom 100"},
        {"game window minimised", Loss::Minimised, "--zoom 100"},
        // Still zoomed: the page marker shows, the game is not found yet.
        {"another window taken before the game was found", Loss::Covered, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScreenValues();
        Game game;
        ASSERT_TRUE(game.Start(std::string("--window chrome --start board --fixed ") + c.args,
                               "screen_fix_lost.jsonl"));
        GameScreen screen;
        const bool findGame = c.loss != Loss::Covered;
        for (int i = 0; i < 12 && !(pageMarkerSeen && gameLocated == findGame); ++i) {
            screen.LocateGame();
            Settle(60);
        }
        ASSERT_TRUE(pageMarkerSeen);
        ASSERT_EQ(screen.m_hGameWnd, game.hwnd());
        ASSERT_EQ(gameLocated, findGame);

        if (c.loss == Loss::Closed) game.Stop();
        if (c.loss == Loss::Minimised) {
            ShowWindow(game.hwnd(), SW_MINIMIZE);
            for (const DWORD start = GetTickCount(); !IsIconic(game.hwnd()) && GetTickCount() - start < 5000;)
                Settle(20);
        }
        Settle(150);
        if (c.loss != Loss::Covered) {
            EXPECT_FALSE(screen.LocateGame());
        }

        OwnWindow other("Chrome_WidgetWin_1", "Another page", RECT{60, 60, 760, 620});
        OwnWindow page("Chrome_RenderWidgetHostHWND", "Another page", RECT{0, 60, 680, 500}, WS_CHILD | WS_VISIBLE,
                       other.hwnd());
        const RECT before = simtest::WindowRect(other.hwnd());
        for (int i = 0; i < 3; ++i) {
            screen.LocateGame();
            Settle(60);
        }
        EXPECT_EQ(screen.m_hGameWnd, other.hwnd());
        const RECT after = simtest::WindowRect(other.hwnd());
        EXPECT_EQ(after.right - after.left, before.right - before.left) << "resized to the game's page";
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << "resized to the game's page";
        game.Stop();
    }
}

}  // namespace
