// The ways of playing besides plain auto play: Play Hint's single move,
// auto play that stops at the game-over screen when "Always play again" is
// off, and the fruit-gem mode, whose moves each take two searches and which
// holds off after a game-over screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/e2e/RecordExpect.h"
#include "tests/e2e/Session.h"

namespace {

using namespace e2e;

// The fruit-gem mode's hold after a game-over screen before the next search.
constexpr long kGameOverHoldMs = 4000;
// Two play periods at play speed 1, less the spread of where in its step a
// click lands.
constexpr long kTwoPlayPeriodsMs = 2 * 301 - 50;

TEST(PlayModes, PlayHintPlaysOneMoveAndStops) {
    Session s;
    ASSERT_TRUE(s.StartGame("mode_play_hint", "--window plain --start board --moves 200 --seed 31"));
    ASSERT_TRUE(s.StartAssistant("mode_play_hint", IniSettings().Text()));
    ASSERT_TRUE(s.WaitForStatus("Monitoring game...", 15000)) << "pane 0: " << s.Status();
    ASSERT_TRUE(s.app.Press(kPlayHintButton));
    ASSERT_FALSE(s.sim.WaitFor("rotate", 1, 10000).empty()) << "Play Hint played nothing";
    Sleep(3000);
    RecordFacts f = s.Facts();
    EXPECT_EQ(f.rotates.size(), 1u);
    EXPECT_EQ(f.clicks.size(), 1u);
    EXPECT_EQ(f.UnturnedBlocks(), 0);
}

TEST(PlayModes, WithoutPlayAgainAutoPlayStopsAtTheFirstGameOver) {
    Session s;
    ASSERT_TRUE(s.StartGame("mode_no_play_again", "--window plain --start board --moves 3 --seed 32"));
    IniSettings ini;
    ini.alwaysPlayAgain = 0;
    ASSERT_TRUE(s.StartAssistant("mode_no_play_again", ini.Text()));
    ASSERT_TRUE(s.StartAutoPlay()) << "pane 0: " << s.Status();
    ASSERT_FALSE(s.sim.WaitFor("game", 1, 20000).empty()) << "the game was not finished";
    Sleep(3500);
    RecordFacts f = s.Facts();
    EXPECT_EQ(f.rotates.size(), 3u);
    EXPECT_EQ(f.ClicksOn("play_again"), 0);
    EXPECT_EQ(f.clicks.size(), 3u);
    ASSERT_FALSE(f.screens.empty());
    EXPECT_EQ(f.screens.back().screen, "gameover");
    // The game was counted all the same.
    EXPECT_EQ(s.panes->Number(2, "Games: ", 5), 1);
}

TEST(PlayModes, FruitGemModeSearchesEveryMoveTwice) {
    Session s;
    ASSERT_TRUE(s.StartGame("mode_fruit_gems", "--window plain --moves 4 --interstitials none --seed 33"));
    ASSERT_TRUE(s.StartAssistant("mode_fruit_gems", IniSettings().Text()));
    ASSERT_TRUE(s.WaitForStatus("Monitoring game...", 15000)) << "pane 0: " << s.Status();

    // The mode is switched on the user's way: Options, the check box, OK.
    s.app.Command(kOptionsCommand);
    HWND options = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (options = FindProcessWindow(s.app.Pid(), "Program options")) != nullptr; }, 5000));
    Sleep(300);
    ASSERT_TRUE(ClickControl(options, kFruitGemsCheck));
    EXPECT_EQ(SendMessageA(GetDlgItem(options, kFruitGemsCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(ClickControl(options, kOptionsOk));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, 5000));

    ASSERT_TRUE(s.StartAutoPlay()) << "pane 0: " << s.Status();
    const bool played = WaitUntil([&] { return s.Facts().games.size() >= 2; }, 60000);
    s.app.Press(kAutoPlayButton);
    RecordFacts f = s.Facts();
    ASSERT_TRUE(played) << f.games.size() << " games, " << f.rotates.size() << " moves";
    ExpectNoStrayClicks(f);
    ExpectEveryBoardClickTurned(f);

    // Each move needs a search that finds it and one that confirms it, one
    // per play step; the first move of a game waits out the hold after the
    // last game-over screen.
    long lastGameOver = -1, previousMove = -1;
    size_t next = 0;
    auto movesUntil = [&](long until) {
        for (; next < f.rotates.size() && f.rotates[next].t <= until; ++next) {
            const long t = f.rotates[next].t;
            if (previousMove >= 0) {
                EXPECT_GE(t - previousMove, kTwoPlayPeriodsMs) << "move at " << t;
            }
            if (lastGameOver >= 0) {
                EXPECT_GE(t - lastGameOver, kGameOverHoldMs) << "move at " << t;
            }
            previousMove = t;
            lastGameOver = -1;
        }
    };
    for (const auto& shown : f.screens) {
        movesUntil(shown.t);
        if (shown.screen == "gameover") lastGameOver = shown.t;
        if (shown.screen == "board") previousMove = -1;
    }
    movesUntil(LONG_MAX);
}

}  // namespace
