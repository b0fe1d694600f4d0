// The running korrsim.exe as the assistant meets it on the screen: browser
// look-alike windows, the page zoom that only Ctrl+0 undoes, the page marker
// at the right edge and the resize to an 848 x 600 page, the lighter look of
// a button under the mouse, Blitz games ending on time, the fixed-screen
// mode, and the game picture shifted inside its page on request.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "sim/Bmp.h"
#include "tests/sim/Locate.h"
#include "tests/sim/SimProcess.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace {

using namespace simtest;

// Both strings are lowered through unsigned char so that bytes above 127 are not passed to tolower
// as negative values; an empty needle matches any text.
bool ContainsNoCase(const std::string& hay, const std::string& needle) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(hay).find(lower(needle)) != std::string::npos;
}

// Passed to EnumChildWindows through its LPARAM; found stays null when no child's text matches.
struct ChildQuery {
    std::string text;
    HWND found = nullptr;
};

// Children without text are skipped; returning FALSE stops the enumeration at the first match, so
// found holds the first matching descendant in enumeration order.
BOOL CALLBACK FindByText(HWND child, LPARAM lp) {
    auto* q = reinterpret_cast<ChildQuery*>(lp);
    char buf[512] = {};
    GetWindowTextA(child, buf, sizeof buf);
    if (buf[0] && ContainsNoCase(buf, q->text)) {
        q->found = child;
        return FALSE;
    }
    return TRUE;
}

// Class names longer than the buffer are cut short, which would make the equality checks against
// the frame class fail.
std::string ClassOf(HWND w) {
    char buf[128] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

// Returns the most recent line of that event, or an empty string when the record holds none, so
// field reads on it find nothing.
std::string LastEvent(RunningSim& sim, const std::string& event) {
    auto found = Events(sim.Lines(), event);
    return found.empty() ? std::string() : found.back();
}

// Captures the window from the screen, as the assistant does, and searches
// a template resource over the rectangle (window coordinates, edges included).
bool FindOnScreen(HWND w, int id, RECT rect, int tolerance, POINT& out, int fuzzyPercent = -1) {
    // The whole-window capture is stored in lastCapture before the search so that the search works
    // on what the screen shows.
    CaptureWholeWindow(w, lastCapture);
    // The colour tolerance is global; it is set for this search only and put back to 0 afterwards
    // so it does not carry into other searches.
    colourTolerance = tolerance;
    bool found = fuzzyPercent < 0
                     ? FindResourceInWindow(w, static_cast<WORD>(id), out, rect, false, false)
                     : FindResourceInWindowFuzzy(w, static_cast<WORD>(id), out, rect, false, false, fuzzyPercent);
    colourTolerance = 0;
    return found;
}

// The common start of a browser-mode test: the window is there, titled,
// visible, large enough, zoomed, and shows the page marker at its right edge.
HWND StartBrowser(RunningSim& sim, const std::string& mode, const char* frameClass) {
    // Failures here are EXPECTs because the function must still return a handle; the calling test
    // asserts IsWindow on it.
    EXPECT_TRUE(sim.Start("--window " + mode + " --x 10 --y 10", "sim_" + mode + "_record.jsonl"));
    std::string start = sim.WaitFor("start", 1);
    EXPECT_FALSE(start.empty());
    EXPECT_FALSE(sim.WaitFor("screen", 1).empty());
    HWND w = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    sim.hwnd_ = w;
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(ClassOf(w), frameClass);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetParent(w), nullptr);
    char title[256] = {};
    GetWindowTextA(w, title, sizeof title);
    EXPECT_NE(title[0], '\0');
    RECT r = WindowRect(w);
    EXPECT_GT(r.right - r.left, 450);
    EXPECT_GT(r.bottom - r.top, 400);
    // Browser modes start zoomed to 125, which is what ZoomResetShowsTheGame then undoes.
    EXPECT_EQ(FieldInt(LastEvent(sim, "layout"), "zoom"), 125);
    // The window is brought to the foreground so that the Ctrl+0 keystrokes sent later reach it.
    SetForegroundWindow(w);
    Sleep(300);
    return w;
}

// The title screen's template over the whole window; its centre is the origin.
bool TitleTemplate(HWND w, POINT& at) {
    RECT r = WindowRect(w);
    // The search rectangle spans the whole window, its edges included.
    return FindOnScreen(w, 171, RECT{0, 0, r.right - r.left, r.bottom - r.top}, 25, at);
}

void ZoomResetShowsTheGame(RunningSim& sim, HWND w) {
    POINT m;
    // At 125 percent the title template is drawn larger than its resource, so an exact search over
    // the window must fail.
    EXPECT_FALSE(TitleTemplate(w, m)) << "the zoomed page must not show the template at its size";
    SendCtrl0();
    ASSERT_FALSE(sim.WaitFor("zoom", 1).empty()) << "Ctrl+0 not received";
    Sleep(200);
    std::string layout = LastEvent(sim, "layout");
    EXPECT_EQ(FieldInt(layout, "zoom"), 100);
    ASSERT_TRUE(TitleTemplate(w, m));
    // A default-constructed ScreenState is used as the title screen's state to get the title
    // origin offset inside the picture.
    sim::ScreenState title;
    POINT origin = FieldPair(layout, "origin"), o = sim::GameOrigin(title);
    EXPECT_EQ(m.x, origin.x + o.x);
    EXPECT_EQ(m.y, origin.y + o.y);
}

TEST(SimWindow, ChromeLookAlikeZoomsUntilCtrl0AndTakesThePageFix) {
    RunningSim sim;
    HWND w = StartBrowser(sim, "chrome", "Chrome_WidgetWin_1");
    ASSERT_TRUE(IsWindow(w));
    HWND page = FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    POINT marker;
    ASSERT_TRUE(FindPageMarker(w, marker));
    ZoomResetShowsTheGame(sim, w);

    // The assistant's page-size fix: height first (5 px wider), then the width.
    for (int step = 0; step < 3; ++step) {
        // The return value is ignored; three calls are made and the page must end up exactly 848 x
        // 600.
        ChromePageFixStep(w, page);
        Sleep(100);
    }
    // The size is read from the render child, not from the frame, because the fix aims at the page
    // size.
    RECT P = WindowRect(page);
    EXPECT_EQ(P.right - P.left, 848);
    EXPECT_EQ(P.bottom - P.top, 600);
    std::string resize = LastEvent(sim, "resize");
    POINT recorded = FieldPair(resize, "page");
    EXPECT_EQ(recorded.x, 848);
    EXPECT_EQ(recorded.y, 600);
    // The game and the marker are still where the assistant looks for them.
    Sleep(200);
    POINT m;
    EXPECT_TRUE(FindPageMarker(w, m));
    EXPECT_TRUE(TitleTemplate(w, m));
    sim.Stop();
    EXPECT_EQ(sim.ExitCode(), 0u);
}

TEST(SimWindow, EdgeLookAlikeHasItsChildrenAndTakesThePageFix) {
    RunningSim sim;
    HWND w = StartBrowser(sim, "edge", "ApplicationFrameWindow");
    ASSERT_TRUE(IsWindow(w));
    // The text is matched case-insensitively, so any descendant whose title holds these words
    // counts.
    ChildQuery q{"microsoft edge"};
    EnumChildWindows(w, FindByText, reinterpret_cast<LPARAM>(&q));
    EXPECT_NE(q.found, nullptr) << "no descendant whose text holds Microsoft Edge";
    HWND core = FindWindowExA(w, nullptr, "Windows.UI.Core.CoreWindow", nullptr);
    ASSERT_NE(core, nullptr);
    // With no Chrome render child, the Edge path of the page fix is the one that applies to this
    // window.
    EXPECT_EQ(FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr), nullptr);
    ZoomResetShowsTheGame(sim, w);

    for (int step = 0; step < 3; ++step) {
        POINT marker;
        // The marker is found anew before each step because each step takes its current y, which
        // can move as the window is resized.
        ASSERT_TRUE(FindPageMarker(w, marker));
        EdgePageFixStep(w, core, marker.y);
        Sleep(150);
    }
    POINT marker;
    ASSERT_TRUE(FindPageMarker(w, marker));
    RECT W = WindowRect(w), Q = WindowRect(core);
    EXPECT_EQ(Q.right - Q.left, 848);
    // Both sides are desktop coordinates: the window top plus the marker's y inside the window
    // gives the marker's desktop y.
    EXPECT_EQ(Q.bottom, W.top + marker.y + 520) << "the page reaches 520 px below the marker";
    POINT m;
    EXPECT_TRUE(TitleTemplate(w, m)) << "the whole game still shows in the resized page";
}

TEST(SimWindow, ButtonUnderTheMouseShowsItsLighterLook) {
    RunningSim sim;
    ASSERT_TRUE(sim.Start("--x 30 --y 30", "sim_hover_record.jsonl"));
    std::string start = sim.WaitFor("start", 1);
    ASSERT_FALSE(sim.WaitFor("screen", 1).empty());
    sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    std::string layout = LastEvent(sim, "layout");
    Layout l{FieldPair(layout, "screen"), FieldPair(layout, "origin")};
    sim::ScreenState title;
    sim::ButtonArea areas[4];
    // Buttons fills at most four areas and returns their count; the first button of the title
    // screen is the one watched.
    ASSERT_GE(sim::Buttons(title, areas, 4), 1);
    RECT b = areas[0].rect;
    // The rectangle is made inclusive for GrabRegion; a button spanning 100 to 160 in picture x
    // becomes origin.x + 100 to origin.x + 159.
    RECT inWindow{l.origin.x + b.left, l.origin.y + b.top, l.origin.x + b.right - 1, l.origin.y + b.bottom - 1};

    // Each grab captures the window again, crops the button area and returns its raw pixels,
    // releasing the cropped bitmap.
    auto grab = [&]() {
        CaptureWholeWindow(sim.hwnd_, lastCapture);
        HBITMAP crop = nullptr;
        GrabRegion(sim.hwnd_, inWindow, crop, false);
        std::vector<unsigned char> px;
        int w = 0, h = 0;
        sim::ReadPixels(crop, w, h, px);
        if (crop) DeleteObject(crop);
        return px;
    };
    // The point (2, 2) lies on the picture but off every button, so the button is drawn in its
    // plain look.
    MoveScreen(PictureToScreen(l, POINT{2, 2}));  // on the picture, off every button
    Sleep(200);
    auto plain = grab();
    MoveScreen(PictureToScreen(l, POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    Sleep(200);
    auto hovered = grab();
    MoveScreen(PictureToScreen(l, POINT{2, 2}));
    Sleep(200);
    auto after = grab();
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(plain, hovered) << "no lighter look under the mouse";
    // Moving back off the button must restore the exact plain pixels, not only some different
    // ones.
    EXPECT_EQ(plain, after) << "the lighter look stays after the mouse left";
    // The hovered title screen is still the title screen to the assistant.
    POINT m;
    MoveScreen(PictureToScreen(l, POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    Sleep(200);
    // The search runs with the mouse over the button, so template matching must survive the
    // lighter look.
    EXPECT_TRUE(TitleTemplate(sim.hwnd_, m));
}

TEST(SimWindow, BlitzGameEndsWhenItsTimeRunsOut) {
    RunningSim sim;
    // Starting on the mode choice with no interstitials and a 100 ms tick makes the three-second
    // Blitz game end within a few seconds.
    ASSERT_TRUE(sim.Start("--start mode --seconds 3 --blitz-tick-ms 100 --interstitials none --x 30 --y 30",
                          "sim_blitz_record.jsonl"));
    std::string start = sim.WaitFor("start", 1);
    ASSERT_FALSE(sim.WaitFor("screen", 1).empty());
    sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    std::string layout = LastEvent(sim, "layout");
    Layout l{FieldPair(layout, "screen"), FieldPair(layout, "origin")};
    POINT blitz;
    ASSERT_TRUE(ButtonCentre(sim::Screen::ModeChoice, sim::Button::Blitz, blitz));
    ClickScreen(PictureToScreen(l, blitz));
    // The wait is given 5000 ms because the game ends on its own timer rather than on a move.
    std::string game = sim.WaitFor("game", 1, 5000);
    ASSERT_FALSE(game.empty()) << "the Blitz game did not end";
    EXPECT_EQ(Field(game, "mode"), "blitz");
    // No block was clicked, so the game ends with zero moves.
    EXPECT_EQ(FieldInt(game, "moves"), 0);
    ASSERT_FALSE(sim.WaitFor("screen", 3).empty());
    // After play again with no interstitials: straight to the mode choice.
    POINT again;
    ASSERT_TRUE(ButtonCentre(sim::Screen::GameOver, sim::Button::PlayAgain, again));
    ClickScreen(PictureToScreen(l, again));
    ASSERT_FALSE(sim.WaitFor("screen", 4).empty());
    sim.Stop();
    std::vector<std::string> screens;
    for (const auto& s : Events(sim.Lines(), "screen")) screens.push_back(Field(s, "screen"));
    EXPECT_EQ(screens, (std::vector<std::string>{"mode", "board", "gameover", "mode"}));
}

TEST(SimWindow, FixedScreenShowsItsContentsAndIgnoresClicks) {
    RunningSim sim;
    // A fixed game over screen with the given score and tokens, which the screen event must
    // report.
    ASSERT_TRUE(sim.Start("--start gameover --fixed --score 4321 --tokens 12 --x 30 --y 30",
                          "sim_fixed_record.jsonl"));
    std::string start = sim.WaitFor("start", 1);
    std::string screen = sim.WaitFor("screen", 1);
    ASSERT_FALSE(screen.empty());
    sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    EXPECT_EQ(Field(screen, "screen"), "gameover");
    EXPECT_EQ(FieldInt(screen, "score"), 4321);
    EXPECT_EQ(FieldInt(screen, "tokens"), 12);
    std::string layout = LastEvent(sim, "layout");
    Layout l{FieldPair(layout, "screen"), FieldPair(layout, "origin")};
    POINT again;
    ASSERT_TRUE(ButtonCentre(sim::Screen::GameOver, sim::Button::PlayAgain, again));
    ClickScreen(PictureToScreen(l, again));
    // The click is still recorded with the button it hit, even though the screen does not change.
    std::string click = sim.WaitFor("click", 1);
    EXPECT_EQ(Field(click, "hit"), "play_again");
    // The pause leaves time for any screen change to appear in the record before the count is
    // taken.
    Sleep(300);
    sim.Stop();
    EXPECT_EQ(Events(sim.Lines(), "screen").size(), 1u) << "a fixed screen never changes";
}

// A shift request moves the picture inside the page: the record's origin,
// the picture on the screen and where clicks are taken all follow, and
// shifts add up.
TEST(SimWindow, ShiftRequestMovesThePictureAndWhereClicksLand) {
    // Zoom 100 is given so that the chrome window needs no Ctrl+0 before the picture can be found.
    for (const std::string mode : {"plain", "chrome"}) {
        SCOPED_TRACE(mode);
        RunningSim sim;
        ASSERT_TRUE(sim.Start("--window " + mode + " --zoom 100 --start board --fixed --x 30 --y 30",
                              "sim_shift_record.jsonl"));
        std::string start = sim.WaitFor("start", 1);
        ASSERT_FALSE(sim.WaitFor("screen", 1).empty());
        sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
        const POINT first = FieldPair(LastEvent(sim, "layout"), "origin");
        const struct {
            int dx, dy;
            POINT total;
        } shifts[] = {{-7, 18, {-7, 18}}, {30, -4, {23, 14}}};
        sim::ScreenState board;
        board.screen = sim::Screen::Board;
        const POINT anchor = sim::GameOrigin(board);
        // The layout lines so far are counted so that each shift is matched to exactly one new
        // layout line.
        size_t layouts = Events(sim.Lines(), "layout").size();
        for (const auto& s : shifts) {
            EXPECT_TRUE(sim.ShiftPage(s.dx, s.dy));
            const std::string layout = sim.WaitFor("layout", ++layouts);
            ASSERT_FALSE(layout.empty());
            EXPECT_EQ(Field(layout, "why"), "shift");
            const Layout l{FieldPair(layout, "screen"), FieldPair(layout, "origin")};
            EXPECT_EQ(l.origin.x, first.x + s.total.x);
            EXPECT_EQ(l.origin.y, first.y + s.total.y);
            Sleep(200);

            // The board's corner template (its centre 12, 27 short of the
            // origin) shows at the new place.
            const RECT wr = WindowRect(sim.hwnd_);
            POINT corner;
            ASSERT_TRUE(FindOnScreen(sim.hwnd_, 157, RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top}, 25, corner));
            EXPECT_EQ(corner.x, l.origin.x + anchor.x - 12);
            EXPECT_EQ(corner.y, l.origin.y + anchor.y - 27);

            // The click count before the click lets the wait pick out the one new click event.
            const size_t clicks = Events(sim.Lines(), "click").size();
            ClickScreen(PictureToScreen(l, BlockPoint(2, 3)));
            const std::string click = sim.WaitFor("click", clicks + 1);
            EXPECT_EQ(Field(click, "hit"), "block");
            EXPECT_EQ(FieldInt(click, "row"), 2);
            EXPECT_EQ(FieldInt(click, "col"), 3);
        }
        sim.Stop();
    }
}

}  // namespace
