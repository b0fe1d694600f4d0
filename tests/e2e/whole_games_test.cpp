// Whole games hands-free: the assistant, started beside the stand-in and
// switched to auto play with a real click on AutoPlay, plays game after game
// through every screen in each kind of window, and its statistics panes agree
// with the games the stand-in recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/RecordExpect.h"
#include "tests/e2e/Session.h"

namespace {

using namespace e2e;

struct WholeGames {
    const char* name;
    const char* simArgs;
    int classic;        // the settings' game mode
    const char* mode;   // the mode the stand-in must record
    bool listScreen;    // the list screen comes between games
    bool browser;       // zoom reset and page fix are due
};

// Short games: four moves of Classic, four seconds of Blitz. The browser
// windows start at 125 % zoom and larger than the page size the assistant
// wants.
const WholeGames kWholeGames[] = {
    // every interstitial and the list screen between games
    {"PlainClassic", "--window plain --moves 4 --interstitials inter1,inter2,list,inter3,inter5 --seed 11", 1,
     "classic", true, false},
    {"PlainBlitz", "--window plain --seconds 4 --interstitials list --seed 12", 0, "blitz", true, false},
    // two list entries, the lower one marked
    {"ChromeClassic", "--window chrome --moves 4 --interstitials inter1,list --list-copies 2 --list-mark 1 --seed 13",
     1, "classic", true, true},
    {"ChromeBlitz", "--window chrome --seconds 4 --interstitials inter2 --seed 14", 0, "blitz", false, true},
    // the game-over and list marks change from game to game
    {"EdgeClassic", "--window edge --moves 4 --interstitials list,inter5 --vary --seed 15", 1, "classic", true, true},
    {"EdgeBlitz", "--window edge --seconds 4 --interstitials inter3 --seed 16", 0, "blitz", false, true},
};

class WholeGamesTest : public ::testing::TestWithParam<WholeGames> {};

TEST_P(WholeGamesTest, PlaysGamesThroughEveryScreenAndCountsThem) {
    const WholeGames& c = GetParam();
    Session s;
    ASSERT_TRUE(s.StartGame(std::string("whole_") + c.name, c.simArgs));
    IniSettings ini;
    ini.classic = c.classic;
    ASSERT_TRUE(s.StartAssistant(std::string("whole_") + c.name, ini.Text()));
    ASSERT_TRUE(s.StartAutoPlay()) << "never located the game; pane 0 shows '" << s.Status() << "'";

    // Two games to their game-over screens, each followed by play again.
    const bool played = WaitUntil(
        [&] {
            RecordFacts f = s.Facts();
            return f.games.size() >= 2 && f.ClicksOn("play_again") >= 2;
        },
        90000);
    ASSERT_TRUE(s.app.Press(kAutoPlayButton));
    Sleep(1000);
    RecordFacts f = s.Facts();
    ASSERT_TRUE(played) << f.games.size() << " games, " << f.ClicksOn("play_again") << " play-again clicks, "
                        << f.rotates.size() << " moves";

    std::printf("[ observed ] %zu games, %zu moves, %zu late moves on a game-over screen\n", f.games.size(),
                f.rotates.size(), f.LateMoves().size());
    ExpectNoStrayClicks(f);
    // A Blitz game whose clock runs out in the few milliseconds between the
    // last look at the board and a move's press gets that move on its
    // game-over screen: rare (none in 100 five-second games), so at most one
    // in a case's games.
    EXPECT_LE(f.LateMoves().size(), 1u);
    ExpectEveryBoardClickTurned(f);
    for (const auto& g : f.games) EXPECT_EQ(g.mode, c.mode);
    if (c.listScreen) {
        EXPECT_TRUE(f.Saw("list"));
    }
    if (c.browser) {
        EXPECT_GE(f.zooms, 1) << "the browser's zoom was never reset";
        EXPECT_GE(f.resizes, 1) << "the browser's page was never resized";
    }

    // The panes hold what the record holds (a Blitz game may end on its own
    // meanwhile and a pane be caught while it is redrawn, so the record and
    // the panes are read again until they agree).
    PaneNumbers shown;
    RecordFacts now;
    const bool agree = WaitUntil(
        [&] {
            now = s.Facts();
            shown = ReadStatistics(*s.panes, now.HighScore(), now.TokensWon());
            return shown.games == static_cast<long>(now.games.size()) && shown.highScore == now.HighScore() &&
                   shown.tokens == now.TokensWon() && shown.worstDifference <= kPaneMatchSlack;
        },
        5000);
    EXPECT_TRUE(agree) << "panes: games " << shown.games << ", best " << shown.highScore << ", tokens "
                       << shown.tokens << "; record: games " << now.games.size() << ", best " << now.HighScore()
                       << ", tokens " << now.TokensWon();
    EXPECT_LE(shown.worstDifference, kPaneMatchSlack) << "pane " << shown.worstPane << " is drawn otherwise";
    if (!agree || shown.worstDifference > kPaneMatchSlack) Session::SaveScreen(std::string("whole_") + c.name);
    EXPECT_TRUE(s.app.Alive());
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeGamesTest, ::testing::ValuesIn(kWholeGames),
                         [](const ::testing::TestParamInfo<WholeGames>& i) { return std::string(i.param.name); });

}  // namespace
