// The reader against the running stand-in in each window mode, screen after
// screen the way auto play goes: every screen located from cold and then
// tracked, the scan's status, the click the action player makes (the
// stand-in's record says what it hit), the board read against the board the
// stand-in holds, a move played, and the game-over numbers.
#include "tests/screen/ScreenFixture.h"

#include "sim/ScreenArt.h"

namespace {

using namespace screentest;

// One screen of the flow: what the locator must recognise, the status the
// scan must return, and the action that leaves the screen.
struct FlowStep {
    const char* name;
    sim::Screen screen;
    ScreenKind kind;
    const char* status;
    ActionId action;
    const char* hit;  // what the stand-in records the click as hitting
};

const FlowStep kFlow[] = {
    {"title", sim::Screen::Title, SCREEN_MARKER0, "X..........", 0, "next"},
    {"inter1", sim::Screen::Inter1, SCREEN_MARKER1, ".X.........", 1, "next"},
    {"inter2", sim::Screen::Inter2, SCREEN_MARKER2, "..X........", 2, "next"},
    {"list", sim::Screen::List, SCREEN_MARKER4, "....X......", 4, "next"},
    {"inter3", sim::Screen::Inter3, SCREEN_MARKER3, "...X.......", 3, "next"},
    {"inter5", sim::Screen::Inter5, SCREEN_MARKER5, ".....X.....", 5, "next"},
    {"mode", sim::Screen::ModeChoice, SCREEN_MODE_CHOICE, ".......XX..", 8, "classic"},
    {"board", sim::Screen::Board, SCREEN_BOARD, "...........", ACTION_PLAY_MOVE, "block"},
    {"gameover", sim::Screen::GameOver, SCREEN_GAME_OVER, "......X....", 6, "play_again"},
    {"again", sim::Screen::Inter1, SCREEN_MARKER1, ".X.........", 1, "next"},
};

// Compares the board read with the stand-in's own, cell by cell.
void ExpectBoardIsTrue(Game& game, const POINT& origin) {
    std::string colours, flags;
    ASSERT_TRUE(game.TrueBoard(colours, flags));
    ASSERT_EQ(gameBoard.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const crystals& c = gameBoard[i];
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(c.m_colour, static_cast<uint32_t>(colours[i] - '0'));
        EXPECT_EQ(c.m_bonus, flags[i] == 'b' ? 1 : 0);
        EXPECT_EQ(c.m_locked, flags[i] == 'L' ? 1 : 0);
        EXPECT_EQ(c.m_x, origin.x + 108 + CELL_PITCH * (i % 8));
        EXPECT_EQ(c.m_y, origin.y - 296 + CELL_PITCH * (i / 8));
    }
}

// The top-left cell of a block with no locked gem.
int FreeBlock(const std::string& flags) {
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (flags[r * 8 + c] != 'L' && flags[r * 8 + c + 1] != 'L' && flags[r * 8 + c + 8] != 'L' &&
                flags[r * 8 + c + 9] != 'L')
                return r * 8 + c;
    return -1;
}

class Flow : public ScreenTest, public testing::WithParamInterface<const char*> {};

TEST_P(Flow, EveryScreenLocatedScannedAndClicked) {
    const std::string mode = GetParam();
    Game game;
    ASSERT_TRUE(game.Start("--window " + mode +
                               " --zoom 100 --moves 1 --locked 4 --bonus 25 --seed 7"
                               " --interstitials inter1,inter2,list,inter3,inter5",
                           "screen_flow_" + mode + ".jsonl"));
    GameScreen screen;
    autoPlayOn = 1;
    const POINT picture = game.PictureAt();
    for (const FlowStep& step : kFlow) {
        SCOPED_TRACE(step.name);
        const size_t screens = game.Count("screen");
        // Cold: a new screen is not where the last match was; the search
        // cycles the six parts of the window until one holds the template.
        gameLocated = false;
        int calls = 0;
        const std::string status = ScanUntilLocated(screen, &calls);
        ASSERT_FALSE(status.empty()) << "not located in six calls";
        EXPECT_GE(searchRegionCounter, 1);
        EXPECT_LE(searchRegionCounter, 6);
        EXPECT_EQ(currentScreenKind, step.kind);
        EXPECT_EQ(status, step.status);
        sim::ScreenState state;
        state.screen = step.screen;
        const POINT o = sim::GameOrigin(state);
        EXPECT_EQ(screen.m_origin.x, picture.x + o.x);
        EXPECT_EQ(screen.m_origin.y, picture.y + o.y);

        // Tracked: the square around the last match.
        const std::string tracked = screen.Scan().GetString();
        EXPECT_EQ(searchRegionCounter, 7);
        EXPECT_EQ(currentScreenKind, step.kind);
        EXPECT_EQ(tracked, step.status);
        if (step.action != ACTION_PLAY_MOVE) {
            EXPECT_NE(gMarkerImages[step.action].GetSafeHandle(), nullptr) << "no marker picture";
        }

        if (step.screen == sim::Screen::Board) {
            EXPECT_EQ(boardThumbRect.left, screen.m_origin.x + 86);
            EXPECT_EQ(boardThumbRect.bottom, screen.m_origin.y + 56);
            EXPECT_NE(gBoardThumb.GetSafeHandle(), nullptr);
            ExpectBoardIsTrue(game, screen.m_origin);
            std::string colours, flags;
            ASSERT_TRUE(game.TrueBoard(colours, flags));
            const int cell = FreeBlock(flags);
            ASSERT_GE(cell, 0);
            movePoints[0] = POINT{gameBoard[cell].m_x + BLOCK_CENTRE_OFFSET, gameBoard[cell].m_y + BLOCK_CENTRE_OFFSET};
            const size_t rotations = game.Count("rotate");
            screen.PlayActions(ActionList{ACTION_PLAY_MOVE});
            const std::string turn = game.WaitFor("rotate", rotations + 1);
            ASSERT_FALSE(turn.empty());
            EXPECT_EQ(FieldInt(turn, "row"), cell / 8);
            EXPECT_EQ(FieldInt(turn, "col"), cell % 8);
        } else {
            EXPECT_TRUE(gameBoard.empty());
            if (step.screen == sim::Screen::GameOver) {
                const std::string result = game.All("game").back();
                EXPECT_EQ(screen.ReadScore(), FieldInt(result, "score"));
                EXPECT_EQ(screen.ReadTokens(), FieldInt(result, "tokens"));
                EXPECT_FALSE(gameOverAtLeft);
            }
            const size_t clicks = game.Count("click");
            screen.PlayActions(ActionList{step.action});
            const std::string click = game.WaitFor("click", clicks + 1);
            ASSERT_FALSE(click.empty()) << "no click";
            EXPECT_EQ(Field(click, "hit"), step.hit);
        }
        ASSERT_FALSE(game.WaitFor("screen", screens + 1).empty()) << "the screen did not change";
        Settle(150);
        ParkCursor();
    }
    game.Stop();
}

INSTANTIATE_TEST_SUITE_P(Modes, Flow, testing::Values("plain", "chrome", "edge"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
