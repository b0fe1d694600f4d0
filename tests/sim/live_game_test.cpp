// A short game played on the running korrsim.exe with synthetic clicks, as
// the assistant would play it: the record must show every screen, click and
// rotation, and the game with its score.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "sim/Options.h"
#include "tests/sim/SimProcess.h"

namespace {

using namespace simtest;

// The record is read by counts: WaitFor(event, n) is given a running total, so each later wait for
// "screen" asks for exactly one more screen than has been seen so far (title 1, inter1 2, mode 3,
// board 4, game over 5).
TEST(SimLive, ScriptedClassicGameIsRecorded) {
    RunningSim sim;
    // Three moves and the single interstitial inter1 give the screen order checked at the end:
    // title, inter1, mode, board, gameover, inter1, mode.
    ASSERT_TRUE(sim.Start("--seed 11 --moves 3 --locked 0 --interstitials inter1 --x 40 --y 30"))
        << "cannot start " << KORRSIM_EXE;
    // The layout line carries both the window's desktop position ("screen") and the game picture's
    // top-left in window coordinates ("origin"); every later click is placed through it.
    std::string layoutLine = sim.WaitFor("layout", 1);
    ASSERT_FALSE(layoutLine.empty()) << "korrsim wrote no layout";
    std::string startLine = sim.WaitFor("start", 1);
    // The record writes the window handle as an integer; casting through INT_PTR turns it back
    // into an HWND of the right width.
    sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(startLine, "hwnd")));
    ASSERT_TRUE(IsWindow(sim.hwnd_));
    char cls[64] = {};
    GetClassNameA(sim.hwnd_, cls, sizeof cls);
    EXPECT_STREQ(cls, sim::kPlainWindowClass);
    RECT wr;
    GetWindowRect(sim.hwnd_, &wr);
    EXPECT_GT(wr.right - wr.left, 450);
    EXPECT_GT(wr.bottom - wr.top, 400);
    ASSERT_FALSE(sim.WaitFor("screen", 1).empty());

    // The layout's screen position must equal the window rectangle's top-left, or PictureToScreen
    // would place every click off target.
    Layout l{FieldPair(layoutLine, "screen"), FieldPair(layoutLine, "origin")};
    EXPECT_EQ(l.screen.x, wr.left);
    EXPECT_EQ(l.screen.y, wr.top);

    // A screenshot of the running program on each screen, kept as an artefact.
    auto shot = [&](const std::string& name) {
        // The file is named after the screen count before the click, so the first call
        // (screensAfter 2) writes sim_live_1_title.bmp; the size passed includes the terminating
        // null.
        std::string path = CurrentDir() + "\\sim_live_" + name + ".bmp";
        EXPECT_TRUE(sim.Request(sim::kCopyScreenshot, path.c_str(), static_cast<DWORD>(path.size() + 1))) << name;
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    };
    // screensAfter is the screen count expected once the click has taken effect; the assertion
    // fails when the click leads to no new screen.
    auto clickButton = [&](sim::Screen screen, sim::Button what, size_t screensAfter) {
        shot(std::to_string(screensAfter - 1) + "_" + sim::ScreenName(screen));
        POINT pic;
        ASSERT_TRUE(ButtonCentre(screen, what, pic));
        ClickScreen(PictureToScreen(l, pic));
        ASSERT_FALSE(sim.WaitFor("screen", screensAfter).empty()) << "no screen " << screensAfter;
    };
    clickButton(sim::Screen::Title, sim::Button::Next, 2);
    clickButton(sim::Screen::Inter1, sim::Button::Next, 3);
    clickButton(sim::Screen::ModeChoice, sim::Button::Classic, 4);
    std::string gameStart = sim.WaitFor("game_start", 1);
    ASSERT_FALSE(gameStart.empty());

    const int blocks[3][2] = {{3, 3}, {0, 0}, {6, 6}};
    for (int i = 0; i < 3; ++i) {
        ClickScreen(PictureToScreen(l, BlockPoint(blocks[i][0], blocks[i][1])));
        // Each block click must produce its own rotate event before the next is sent, so the i-th
        // click is matched to the i-th rotation.
        ASSERT_FALSE(sim.WaitFor("rotate", i + 1).empty()) << "rotation " << i;
        if (i == 0) shot("board");
    }
    std::string game = sim.WaitFor("game", 1);
    ASSERT_FALSE(game.empty()) << "the game did not end after its 3 moves";
    // The game over screen is the fifth screen of the run.
    ASSERT_FALSE(sim.WaitFor("screen", 5).empty());
    clickButton(sim::Screen::GameOver, sim::Button::PlayAgain, 6);
    clickButton(sim::Screen::Inter1, sim::Button::Next, 7);
    sim.Stop();
    EXPECT_EQ(sim.ExitCode(), 0u);

    const auto lines = sim.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Field(lines.back(), "event"), "exit");

    std::vector<std::string> screens;
    for (const auto& s : Events(lines, "screen")) screens.push_back(Field(s, "screen"));
    EXPECT_EQ(screens, (std::vector<std::string>{"title", "inter1", "mode", "board", "gameover", "inter1", "mode"}));

    std::vector<std::string> hits;
    for (const auto& c : Events(lines, "click")) hits.push_back(Field(c, "hit"));
    EXPECT_EQ(hits, (std::vector<std::string>{"next", "next", "classic", "block", "block", "block", "play_again",
                                              "next"}));

    // Each block click turned the block that was clicked; the points add up to the score.
    auto rotations = Events(lines, "rotate");
    // For example, points of 4, 6 and 3 must show running scores of 4, 10 and 13, while moves_left
    // counts down 2, 1, 0.
    ASSERT_EQ(rotations.size(), 3u);
    long points = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FieldInt(rotations[i], "row"), blocks[i][0]);
        EXPECT_EQ(FieldInt(rotations[i], "col"), blocks[i][1]);
        EXPECT_EQ(Field(rotations[i], "turned"), "true");
        EXPECT_EQ(FieldInt(rotations[i], "moves_left"), 2 - i);
        points += FieldInt(rotations[i], "points");
        EXPECT_EQ(FieldInt(rotations[i], "score"), points);
    }
    // Where the clicks landed, in the assistant's window coordinates.
    auto clicks = Events(lines, "click");
    // clicks[3] is the first block click, after next, next and classic; px/py are picture
    // coordinates and x/y the same point offset by the picture origin.
    POINT p0 = BlockPoint(3, 3);
    EXPECT_EQ(FieldInt(clicks[3], "px"), p0.x);
    EXPECT_EQ(FieldInt(clicks[3], "py"), p0.y);
    EXPECT_EQ(FieldInt(clicks[3], "x"), l.origin.x + p0.x);
    EXPECT_EQ(FieldInt(clicks[3], "y"), l.origin.y + p0.y);

    EXPECT_EQ(Field(game, "mode"), "classic");
    EXPECT_EQ(FieldInt(game, "score"), points);
    EXPECT_EQ(FieldInt(game, "moves"), 3);
    // Index 4 of the screen events is the game over screen (title, inter1, mode, board, gameover).
    auto over = Events(lines, "screen")[4];
    EXPECT_EQ(FieldInt(over, "score"), points);
    EXPECT_EQ(FieldInt(over, "tokens"), FieldInt(game, "tokens"));
}

// An unknown window mode must produce an error line naming the window option and exit code 2.
TEST(SimLive, BadOptionsEndTheProgramWithAnErrorLine) {
    RunningSim sim;
    ASSERT_TRUE(sim.Start("--window opera", "sim_bad_options_record.jsonl"));
    std::string err = sim.WaitFor("error", 1);
    EXPECT_NE(Field(err, "message").find("window"), std::string::npos) << err;
    sim.Stop();
    EXPECT_EQ(sim.ExitCode(), 2u);
}

}  // namespace
