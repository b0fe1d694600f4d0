// The running stand-in in its Chrome look-alike, played the assistant's way
// from the screen alone: zoom reset, page fix, then on every screen a
// capture, the template cascade, the screen's detector and a click inside
// the area the assistant would click, through every interstitial, a game
// and play again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/sim/Locate.h"
#include "tests/sim/SimProcess.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace {

using namespace simtest;

POINT WindowToScreenPoint(HWND w, POINT p) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{r.left + p.x, r.top + p.y};
}

TEST(SimFlow, ChromeGamePlayedFromTheScreenAlone) {
    RunningSim sim;
    ASSERT_TRUE(sim.Start("--window chrome --x 10 --y 10 --moves 2 --locked 0 --seed 4 "
                          "--interstitials inter1,inter2,list,inter3,inter5 --list-copies 2",
                          "sim_flow_record.jsonl"));
    std::string start = sim.WaitFor("start", 1);
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(sim.WaitFor("screen", 1).empty());
    HWND w = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
    sim.hwnd_ = w;
    SetForegroundWindow(w);
    Sleep(300);

    // Zoom reset and page fix, as the assistant makes them.
    SendCtrl0();
    ASSERT_FALSE(sim.WaitFor("zoom", 1).empty());
    HWND page = FindWindowExA(w, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    for (int step = 0; step < 2; ++step) {
        ChromePageFixStep(w, page);
        Sleep(100);
    }

    const std::vector<std::string> kinds = {"marker0", "marker1", "marker2", "marker4", "marker3",
                                            "marker5", "mode",    "board",   "gameover", "marker1"};
    size_t screensSeen = 1;
    int rotations = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        Sleep(200);  // let the new screen paint
        WindowShot shot;
        ASSERT_TRUE(CaptureShot(w, shot));
        ShotOwner own{shot};
        Located l;
        ASSERT_TRUE(Locate(shot, RECT{0, 0, shot.w - 1, shot.h - 1}, l)) << "nothing located";
        ASSERT_EQ(l.kind, kinds[i]);
        if (i + 1 == kinds.size()) break;
        if (l.kind == "board") {
            // Two moves: the centre of a block is its anchor cell's centre + (23, 23).
            const int blocks[2][2] = {{2, 5}, {6, 0}};
            for (const auto& b : blocks) {
                POINT p{l.origin.x + 108 + 47 * b[1] + 23, l.origin.y - 296 + 47 * b[0] + 23};
                ClickScreen(WindowToScreenPoint(w, p));
                ASSERT_FALSE(sim.WaitFor("rotate", ++rotations).empty());
            }
        } else {
            RECT click;
            ASSERT_TRUE(AssistantClick(shot, l, true, click)) << "the screen's detector found no marker";
            ClickScreen(WindowToScreenPoint(w, POINT{(click.left + click.right) / 2, (click.top + click.bottom) / 2}));
        }
        ASSERT_FALSE(sim.WaitFor("screen", ++screensSeen).empty()) << "the click led nowhere";
    }
    sim.Stop();
    auto lines = sim.Lines();
    std::vector<std::string> screens;
    for (const auto& s : Events(lines, "screen")) screens.push_back(Field(s, "screen"));
    EXPECT_EQ(screens, (std::vector<std::string>{"title", "inter1", "inter2", "list", "inter3", "inter5", "mode",
                                                 "board", "gameover", "inter1"}));
    // Every click hit what it aimed at: the list screen's lower entry too.
    for (const auto& c : Events(lines, "click")) EXPECT_NE(Field(c, "hit"), "none") << c;
    auto game = Events(lines, "game");
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(Field(game[0], "mode"), "classic");
    EXPECT_EQ(FieldInt(game[0], "moves"), 2);
}

}  // namespace
