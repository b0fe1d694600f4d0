// Statistics against the stand-in's game-over screens: a screen counted
// once however many scans see it, re-armed only by a scan of another screen
// with the game in front, a panel at the left counted as no game but its
// numbers added, the high score kept and the tokens summed.
#include <string>

#include "LiveSim.h"

using namespace apptest;

class StatisticsTest : public MainDialogTest {};

TEST_F(StatisticsTest, CountsEachGameOverScreenOnce)
{
    struct Step {
        const char* simArgs;
        int games, hiScore, tokens;   // after the step
    } steps[] = {
        {"--start gameover --fixed --score 1500 --tokens 12", 1, 1500, 12},   // the first one counts
        {"--start gameover --fixed --score 900 --tokens 30", 1, 1500, 12},    // no other screen between: not counted
        {"--start board --fixed", 1, 1500, 12},                               // another screen in front re-arms
        {"--start gameover --fixed --score 900 --tokens 30", 2, 1500, 42},    // a lower score keeps the high score
        {"--start board --fixed", 2, 1500, 42},
        {"--start gameover --fixed --panel-left --score 2000 --tokens 5", 2, 2000, 47},   // at the left: no game
    };
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        for (const Step& s : steps) {
            LiveSim sim;
            ASSERT_TRUE(sim.Launch(s.simArgs)) << s.simArgs;
            ASSERT_TRUE(WaitMonitoring(probe)) << s.simArgs;
            Pump(1500);   // several scans of the same screen
            EXPECT_EQ(gamesPlayed, s.games) << s.simArgs;
            EXPECT_EQ(highScore, s.hiScore) << s.simArgs;
            EXPECT_EQ(tokensWon, s.tokens) << s.simArgs;
            EXPECT_STREQ(probe.Pane(PANE_GAMES), ("Games: " + std::to_string(s.games)).c_str());
            EXPECT_STREQ(probe.Pane(PANE_HISCORE), ("HiScore: " + std::to_string(s.hiScore)).c_str());
            EXPECT_STREQ(probe.Pane(PANE_TOKENS), ("Tokens: " + std::to_string(s.tokens)).c_str());
            sim.Stop();
            // Not located while no game shows: no re-arming in between.
            ASSERT_TRUE(WaitUntil([&] { return !probe.Screen().IsLocated(); }, 3000));
        }
    });
}
