// Which window the reader takes for the game: the candidate filter, the
// child-window finders, the assistant's own dialog and dialog boxes skipped,
// a confirmed window kept while covered, a contradicted one dropped, and
// nothing located where the game is not.
#include "tests/screen/OwnWindow.h"
#include "tests/screen/ScreenFixture.h"

#include <algorithm>

namespace {

using namespace screentest;

const RECT kAt{60, 60, 60 + 600, 60 + 500};

bool IsCandidate(HWND w) {
    CandidateList list;
    ListCandidateWindows(list);
    return std::find(list.begin(), list.end(), w) != list.end();
}

TEST_F(ScreenTest, CandidateFilter) {
    const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    const struct {
        const char* className;
        const char* title;
        int width, height;
        DWORD style;
        bool candidate;
    } cases[] = {
        {"KorrTestFrame", "A game", 451, 401, shown, true},
        {"KorrTestFrame", "A game", 450, 401, shown, false},                      // not wider than 450
        {"KorrTestFrame", "A game", 451, 400, shown, false},                      // not higher than 400
        {"KorrTestButtonFrame", "A game", 600, 500, shown, false},                // "Button" inside the class
        {"KorrLowerbuttonFrame", "A game", 600, 500, shown, true},                // case-sensitive
        {"KorrTestFrame", "Microsoft Store", 600, 500, shown, false},             // the title entry
        {"KorrMicrosoft Store Frame", "Shop", 600, 500, shown, true},             // only the title counts
        {"KorrtSkMainFormX", "Messenger", 600, 500, shown, false},                // entry 23
        {"KorrTestFrame", "", 600, 500, shown, false},                            // untitled
        {"KorrTestFrame", "A game", 600, 500, shown | WS_MINIMIZE, false},        // minimised
        {"KorrTestFrame", "A game", 600, 500, WS_OVERLAPPEDWINDOW, false},        // hidden
        {"#32770", "A dialog box", 600, 500, WS_POPUP | WS_CAPTION | WS_VISIBLE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " / " + c.title + " / " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        OwnWindow w(c.className, c.title, RECT{50, 50, 50 + c.width, 50 + c.height}, c.style);
        ASSERT_NE(w.hwnd(), nullptr);
        EXPECT_EQ(IsCandidate(w.hwnd()), c.candidate);
    }
}

TEST_F(ScreenTest, ChildFinders) {
    OwnWindow parent("KorrTestFrame", "Frame", kAt);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    OwnWindow empty("KorrChildEmpty", "", RECT{0, 0, 50, 20}, child, parent.hwnd());
    OwnWindow bar("KorrChildBar", "the microsoft edge bar", RECT{0, 20, 50, 40}, child, parent.hwnd());
    OwnWindow page("Chrome_RenderWidgetHostHWND", "Page", RECT{0, 40, 50, 60}, child, parent.hwnd());
    const HWND p = parent.hwnd();
    EXPECT_EQ(FindChildWindowByText(p, "Microsoft Edge", false), bar.hwnd());
    EXPECT_EQ(FindChildWindowByText(p, "Microsoft Edge", true), nullptr);
    EXPECT_EQ(FindChildWindowByClass(p, "chrome_renderwidgethosthwnd", false), page.hwnd());
    EXPECT_EQ(FindChildByTextLists(p, {"the", "EDGE"}, {}, false), bar.hwnd());
    EXPECT_EQ(FindChildByTextLists(p, {"edge"}, {"bar"}, false), nullptr);
    EXPECT_EQ(FindChildByClassLists(p, {"Korr"}, {"Bar"}, false), empty.hwnd());
    // An empty text is never matched, even when nothing is asked of it.
    const HWND any = FindChildByTextLists(p, {}, {}, false);
    EXPECT_NE(any, nullptr);
    EXPECT_NE(any, empty.hwnd());
    EXPECT_EQ(FindChildWindowByText(p, "nowhere", false), nullptr);
}

TEST_F(ScreenTest, OwnDialogAndDialogBoxesAreSkipped) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start title", "screen_skip.jsonl"));
    GameScreen screen;
    {
        // Over the game, the assistant's own dialog is taken until it is known as such.
        OwnWindow dialog("KorrTestFrame", "Korrindel Varnok 1.8 - Diva version", kAt);
        ASSERT_TRUE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, dialog.hwnd());
        mainDialogWnd = dialog.hwnd();
        ASSERT_TRUE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, game.hwnd());
        mainDialogWnd = nullptr;
    }
    {
        OwnWindow box("#32770", "Some dialog box", kAt, WS_POPUP | WS_CAPTION | WS_VISIBLE);
        ASSERT_TRUE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, game.hwnd());
    }
    game.Stop();
}

TEST_F(ScreenTest, ConfirmedWindowKeptWhileCoveredAndDroppedWhenContradicted) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start title", "screen_confirm.jsonl"));
    GameScreen screen;
    ASSERT_FALSE(ScanUntilLocated(screen).empty());
    // The origin is known: the next search confirms the window under it.
    EXPECT_EQ(confirmedGameWnd, nullptr);
    ASSERT_TRUE(screen.LocateGame());
    EXPECT_EQ(confirmedGameWnd, game.hwnd());
    RECT r = simtest::WindowRect(game.hwnd());
    {
        OwnWindow cover("KorrTestFrame", "Cover", r);
        ASSERT_TRUE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, game.hwnd());
    }
    {
        // Unconfirmed, a window on top that does not show the pixel at the
        // game origin (too small to reach it) contradicts the origin.
        const int w = 460, h = 410;
        ASSERT_GT(screen.m_origin.y, h);
        OwnWindow top("KorrTestFrame", "Other", RECT{r.right + 5, r.top, r.right + 5 + w, r.top + h});
        confirmedGameWnd = nullptr;
        EXPECT_FALSE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, nullptr);
        EXPECT_EQ(confirmedGameWnd, nullptr);
        // The locate then forgets the origin, and the next search takes the top window.
        EXPECT_FALSE(screen.LocateGame());
        EXPECT_FALSE(screen.IsLocated());
        ASSERT_TRUE(screen.FindGameWindow());
        EXPECT_EQ(screen.m_hGameWnd, top.hwnd());
    }
    game.Stop();
}

TEST_F(ScreenTest, NothingLocatedWithoutTheGame) {
    GameScreen screen;
    OwnWindow other("KorrTestFrame", "Some program", kAt);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::string(screen.Scan().GetString()), "...........");
        EXPECT_FALSE(gameLocated);
        EXPECT_EQ(currentScreenKind, SCREEN_NONE);
        EXPECT_EQ(colourTolerance, 0);
    }
    // Before the main dialog has set the default status, a status still has
    // all its positions.
    defaultStatus = StatusString();
    EXPECT_EQ(std::string(screen.Scan().GetString()), "...........");
    EXPECT_TRUE(screen.HasWindow());
    EXPECT_FALSE(screen.IsLocated());
    EXPECT_FALSE(screen.IsForeground());
    EXPECT_TRUE(lastScanStatus.IsEmpty());
    // A failing game-over detector leaves its search rectangle in region 6.
    screen.m_origin = POINT{400, 300};
    EXPECT_EQ(screen.DetectGameOver(), '.');
    EXPECT_EQ(screen.m_regions[6].left, 318);
    EXPECT_EQ(screen.m_regions[6].top, 234);
    EXPECT_EQ(screen.m_regions[6].right, 616);
    EXPECT_EQ(screen.m_regions[6].bottom, 386);
}

TEST_F(ScreenTest, RegionsLaidOutFromTheOrigin) {
    GameScreen screen;
    screen.m_origin = POINT{212, 427};  // the board template's centre at (200, 400)
    screen.LayoutRegions();
    const RECT r0 = screen.m_regions[0];
    EXPECT_EQ(r0.left, 285);
    EXPECT_EQ(r0.top, 308);
    EXPECT_EQ(r0.right, 482);
    EXPECT_EQ(r0.bottom, 429);
    for (int i : {9, 10}) {
        EXPECT_EQ(screen.m_regions[i].left, 0);
        EXPECT_EQ(screen.m_regions[i].top, 10);
        EXPECT_EQ(screen.m_regions[i].right, 0);
        EXPECT_EQ(screen.m_regions[i].bottom, 10);
    }
}

}  // namespace
