// The action player on the stand-in's game-over screen (shown fixed, so a
// click is recorded and changes nothing): which lists click, the stop checks
// that drop the rest of a list, the pause between actions with messages
// still dispatched, and ids that have no region refused without a click; and
// on a live board, a move found before the game moved inside its window
// clicked where the board shows now.
#include "tests/screen/OwnWindow.h"
#include "tests/screen/ScreenFixture.h"

namespace {

using namespace screentest;

struct PlayCase {
    const char* name;
    ActionList actions;
    uint8_t autoPlay, playAgain, hintMode;
    bool inFront;
    int clicks;
};

const PlayCase kPlayCases[] = {
    {"auto play off", {6, 6}, 0, 1, 0, true, 0},
    {"one action", {6}, 1, 1, 0, true, 1},
    {"game over without play again or hint", {6}, 1, 0, 0, true, 0},
    {"game over in hint mode", {6}, 1, 0, 1, true, 1},
    {"game window not in front", {6}, 1, 1, 0, false, 0},
    {"region 9, which has no place", {9}, 1, 1, 0, true, 0},
    {"unknown ids", {11, -1, 100}, 1, 1, 0, true, 0},
    {"a move with no point", {ACTION_PLAY_MOVE}, 1, 1, 0, true, 0},
};

// A stand-in started for each test, and a list played on it.
class PlayingTest : public ScreenTest {
protected:
    void TearDown() override {
        game_.Stop();
        ScreenTest::TearDown();
    }
    // Clicks the stand-in recorded while the list was played.
    int Play(const ActionList& actions, DWORD* elapsed = nullptr) {
        const size_t before = game_.Count("click");
        const DWORD start = GetTickCount();
        EXPECT_TRUE(screen_.PlayActions(actions));
        if (elapsed) *elapsed = GetTickCount() - start;
        Settle(150);
        ParkCursor();
        return static_cast<int>(game_.Count("click") - before);
    }
    Game game_;
    GameScreen screen_;
};

class Actions : public PlayingTest {
protected:
    void SetUp() override {
        PlayingTest::SetUp();
        ASSERT_TRUE(game_.Start("--fixed --window plain --start gameover", "screen_actions.jsonl"));
        ASSERT_EQ(ScanUntilLocated(screen_), "......X....");
    }
};

// Moves on a board in play (long enough not to end by itself), in front:
// where the click lands, and no press once the board has gone.
class MoveActions : public PlayingTest {
protected:
    void SetUp() override {
        PlayingTest::SetUp();
        ASSERT_TRUE(game_.Start("--window plain --start board --moves 1000 --seed 23", "screen_move_actions.jsonl"));
        ASSERT_EQ(ScanUntilLocated(screen_), "...........");
        ASSERT_EQ(currentScreenKind, SCREEN_BOARD);
        ASSERT_EQ(gameBoard.size(), 64u);
        autoPlayOn = 1;
        SetForegroundWindow(game_.hwnd());
        Settle(50);
    }
    // The centre of the 2 x 2 block whose top-left cell is at (row, col),
    // as the move search gives it.
    static POINT BlockCentre(int row, int col) {
        const crystals& cell = gameBoard[static_cast<size_t>(row * 8 + col)];
        return POINT{cell.m_x + BLOCK_CENTRE_OFFSET, cell.m_y + BLOCK_CENTRE_OFFSET};
    }
};

TEST_F(Actions, ListsAndStopChecks) {
    for (const PlayCase& c : kPlayCases) {
        SCOPED_TRACE(c.name);
        autoPlayOn = c.autoPlay;
        alwaysPlayAgain = c.playAgain;
        playHintMode = c.hintMode;
        std::unique_ptr<OwnWindow> front;
        if (!c.inFront) front.reset(new OwnWindow("KorrSmallFront", "Front", RECT{1000, 700, 1200, 900}));
        else SetForegroundWindow(game_.hwnd());
        Settle(50);
        EXPECT_EQ(Play(c.actions), c.clicks);
    }
    // Every click hit the play-again button.
    for (const std::string& click : game_.All("click")) EXPECT_EQ(Field(click, "hit"), "play_again");
}

TEST_F(Actions, PauseBetweenActionsKeepsMessagesFlowing) {
    autoPlayOn = 1;
    playSpeed = 2;
    SetForegroundWindow(game_.hwnd());
    DWORD elapsed = 0;
    EXPECT_EQ(Play({6, 6}, &elapsed), 2);
    EXPECT_GE(elapsed, 2u * PLAY_SPEED_UNIT_MS) << "the pause between two actions";
    EXPECT_EQ(Play({6}, &elapsed), 1);
    EXPECT_LT(elapsed, 2u * PLAY_SPEED_UNIT_MS) << "a single action waits";

    // A timer that switches auto play off fires inside the pause: the second
    // action is dropped.
    static bool fired;
    fired = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
        fired = true;
        autoPlayOn = 0;
    });
    EXPECT_EQ(Play({6, 6}), 1);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(fired);

    // The game window losing the front between two actions drops the rest.
    autoPlayOn = 1;
    SetForegroundWindow(game_.hwnd());
    static HWND other;
    OwnWindow front("KorrSmallFront", "Front", RECT{1000, 700, 1200, 900});
    other = front.hwnd();
    SetForegroundWindow(game_.hwnd());
    Settle(50);
    const UINT_PTR away = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { SetForegroundWindow(other); });
    EXPECT_EQ(Play({6, 6}), 1);
    KillTimer(nullptr, away);
}

TEST_F(MoveActions, MoveClickLandsAroundThePoint) {
    // A block's centre: the click lands within 3 px left or above and 2 px
    // right or below it.
    const POINT p = BlockCentre(3, 4);
    movePoints[0] = p;
    movePoints[1] = NO_POINT;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Play({ACTION_PLAY_MOVE}), 1);
        const std::string click = game_.All("click").back();
        EXPECT_EQ(Field(click, "hit"), "block");
        // Wine may land one pixel short of the aimed point.
        EXPECT_GE(FieldInt(click, "x"), p.x - 4);
        EXPECT_LE(FieldInt(click, "x"), p.x + 2);
        EXPECT_GE(FieldInt(click, "y"), p.y - 4);
        EXPECT_LE(FieldInt(click, "y"), p.y + 2);
    }
    // A point whose square reaches outside the window is not clicked.
    movePoints[0] = POINT{2, 2};
    EXPECT_EQ(Play({ACTION_PLAY_MOVE}), 0);
}

// The game ends while a move is on its way: the cursor's arrival on the
// block ends it (the stand-in draws the game-over screen at once), and the
// look at the board's place after the wait before the press drops the press.
TEST_F(MoveActions, MoveWhoseBoardWentBeforeThePressIsNotPressed) {
    movePoints[0] = BlockCentre(2, 2);
    movePoints[1] = NO_POINT;
    ASSERT_EQ(Play({ACTION_PLAY_MOVE}), 1) << "played while the board shows";
    ASSERT_EQ(screen_.Scan(), "...........");
    ASSERT_EQ(currentScreenKind, SCREEN_BOARD);
    ASSERT_TRUE(game_.sim().Request(sim::kCopyEndGameOnBlock));
    EXPECT_EQ(Play({ACTION_PLAY_MOVE}), 0);
    EXPECT_EQ(game_.Count("game"), 1u) << "the game ended when the cursor came over the block";
    for (const std::string& click : game_.All("click")) EXPECT_EQ(Field(click, "screen"), "board") << click;
}

TEST_F(Actions, NothingWhileNotLocatedOrForAnEmptyList) {
    autoPlayOn = 1;
    SetForegroundWindow(game_.hwnd());
    const POINT origin = screen_.m_origin;
    screen_.m_origin = POINT{0, 0};
    EXPECT_EQ(Play({6}), 0);
    screen_.m_origin = origin;
    EXPECT_EQ(Play({}), 0);
}

// Waits (dispatching messages) until no search worker runs.
bool SearchEnded(DWORD ms = 20000) {
    const DWORD start = GetTickCount();
    while (searchRunning.load()) {
        if (GetTickCount() - start > ms) return false;
        Settle(5);
    }
    return true;
}

// The page scrolls or re-centres after a move was found: the same gems show
// elsewhere, so the engine starts no new search, and the move must be
// clicked on its block at the board's new place (not where it was found).
TEST_F(ScreenTest, MoveFoundBeforeTheGameMovedIsClickedOnItsBlock) {
    Game game;
    ASSERT_TRUE(game.Start("--window plain --start board --locked 0 --seed 5", "screen_moved_board.jsonl"));
    fruitsBadge.store(0);
    optionsChanged = 0;
    candidatePending.store(0);
    lastSearchStatus.Empty();
    lastSearchBoard.clear();
    GameScreen screen;
    Engine engine;
    const std::string status = ScanUntilLocated(screen);
    ASSERT_EQ(status, "...........");
    engine.GetActions(status);
    ASSERT_TRUE(SearchEnded());
    ASSERT_EQ(engine.GetActions(status), ActionList{ACTION_PLAY_MOVE});
    const POINT found = movePoints[0].load();
    int anchor = -1;
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (gameBoard[i].m_x + BLOCK_CENTRE_OFFSET == found.x && gameBoard[i].m_y + BLOCK_CENTRE_OFFSET == found.y)
            anchor = i;
    ASSERT_GE(anchor, 0) << "the move is not a block of the board";
    const POINT foundAt{gameBoard[0].m_x, gameBoard[0].m_y};

    // 20 px right and 13 down: the old place is off every block's reach.
    const POINT before = game.PictureAt();
    const size_t layouts = game.Count("layout");
    ASSERT_TRUE(game.sim().ShiftPage(20, 13));
    ASSERT_FALSE(game.WaitFor("layout", layouts + 1).empty());
    const POINT after = game.PictureAt();
    ASSERT_EQ(after.x, before.x + 20);
    ASSERT_EQ(after.y, before.y + 13);

    // Scans until the board is read at its new place (once the stand-in has
    // painted it there).
    bool moved = false;
    for (const DWORD start = GetTickCount(); !moved && GetTickCount() - start < 5000;) {
        Settle(50);
        moved = ScanUntilLocated(screen) == status && gameBoard.size() == BOARD_CELLS &&
                gameBoard[0].m_x == foundAt.x + 20 && gameBoard[0].m_y == foundAt.y + 13;
    }
    ASSERT_TRUE(moved) << "the board is not read at its new place";
    EXPECT_EQ(engine.GetActions(status), ActionList{ACTION_PLAY_MOVE});
    EXPECT_EQ(searchRunning.load(), 0) << "a moved board started a search";
    EXPECT_TRUE(IsSamePoint(movePoints[0].load(), found));

    autoPlayOn = 1;
    SetForegroundWindow(game.hwnd());
    Settle(50);
    const size_t clicks = game.Count("click");
    const size_t turns = game.Count("rotate");
    screen.PlayActions(ActionList{ACTION_PLAY_MOVE});
    const std::string click = game.WaitFor("click", clicks + 1);
    ASSERT_FALSE(click.empty()) << "no click";
    EXPECT_EQ(Field(click, "hit"), "block");
    const std::string turn = game.WaitFor("rotate", turns + 1, 2000);
    ASSERT_FALSE(turn.empty()) << "no block turned";
    EXPECT_EQ(FieldInt(turn, "row"), anchor / BOARD_COLUMNS);
    EXPECT_EQ(FieldInt(turn, "col"), anchor % BOARD_COLUMNS);
    Settle(100);
    ParkCursor();
    game.Stop();
}

}  // namespace
